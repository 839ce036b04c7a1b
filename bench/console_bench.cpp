// The console on a year of data: a click on a wristband with an open bill and
// the switch of the board to the rooms and back, with history left in the
// open-bill tables measured beside the same with history settled.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"

namespace {

// A data module on a copy of a data set and a console on it. The console
// reads vexmorDMForm, so each side points it at its own module while it runs.
struct ConsoleOn {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<TmainForm> console;

    ConsoleOn(const DatasetSpec& sizes, HistoryShape shape) {
        module.open(CopyOfDataset(sizes, shape, dir.filePath("club.cld")), kDatasetKey);
        use();
        console = std::make_unique<TmainForm>();
        console->resize(1000, 700);
        console->show();
        QCoreApplication::processEvents();
    }
    ~ConsoleOn() {
        use();
        console.reset();
        StopBackgroundWork();
        vexmorDMForm = nullptr;
    }
    void use() { vexmorDMForm = &module; }
};

struct Consoles {
    ConsoleOn settled;
    ConsoleOn leftOpen;
    explicit Consoles(const DatasetSpec& sizes)
        : settled(sizes, HistoryShape::Settled), leftOpen(sizes, HistoryShape::LeftOpen) {}
};

void Click(ConsoleOn& side) {
    side.use();
    // A wristband with an open bill and lines, as a click on its icon shows it.
    side.console->ShowUnitInfo(WristbandNumber(7));
}

void SwitchBoard(ConsoleOn& side) {
    side.use();
    side.console->Image1MouseDown(300);  // the rooms half of the banner
    side.console->Image1MouseDown(0);    // back to the wristbands
}

void RunBesideSettled(benchmark::State& state, const DatasetSpec& sizes, void (*work)(ConsoleOn&)) {
    SetCurrentOperatorName(SuperUserName);
    Consoles consoles(sizes);
    BesideYardstick measured;
    measured.yardstick = [&] { work(consoles.settled); };
    measured.ours = [&] { work(consoles.leftOpen); };
    Measure(state, measured);
    SetCurrentOperatorName(QString());
}

void BM_ConsoleClick_HistoryLeftOpen_Day(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Day(), Click);
}
void BM_ConsoleClick_HistoryLeftOpen_Year(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Year(), Click);
}
void BM_BoardSwitch_HistoryLeftOpen_Day(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Day(), SwitchBoard);
}
void BM_BoardSwitch_HistoryLeftOpen_Year(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Year(), SwitchBoard);
}

}  // namespace

BENCHMARK(BM_ConsoleClick_HistoryLeftOpen_Day)->Apply(Timed);
BENCHMARK(BM_ConsoleClick_HistoryLeftOpen_Year)->Apply(Timed);
BENCHMARK(BM_BoardSwitch_HistoryLeftOpen_Day)->Apply(Timed);
BENCHMARK(BM_BoardSwitch_HistoryLeftOpen_Year)->Apply(Timed);
