# make run:  installs what is missing, builds, creates the database when it is missing, starts the program
# make test: installs what is missing, builds, runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
BIN    = $(BUILD)/bin

.PHONY: deps configure build test run clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

run: build
	@scripts/run.sh $(BIN)

clean:
	rm -rf $(BUILD)
