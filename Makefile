# make run:  installs what is missing, builds, creates the database when it is missing, starts the program
# make test: installs what is missing, builds, runs every test
# make bench: builds and runs the benchmark suite (BENCH_ARGS passes Google Benchmark flags)
BUILD ?= build
JOBS  ?= $(shell nproc)
BIN    = $(BUILD)/bin

.PHONY: deps configure build test bench run clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@$(BUILD)/bench/club_bench $(BENCH_ARGS)

run: build
	@scripts/run.sh $(BIN)

clean:
	rm -rf $(BUILD)
