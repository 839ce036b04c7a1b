// The console on a year of data (2 000 wristbands in 96 types, 200 rooms in
// 10 types):
//   BM_ConsoleClick_HistoryLeftOpen_*     a click on a wristband with an open bill and
//                                         lines, with history left in the open-bill
//                                         tables beside the same with history settled;
//   BM_BoardSwitch_HistoryLeftOpen_*      the switch of the board to the rooms and
//                                         back, measured the same way;
//   BM_BoardSwitchBackToWristbands_Year   the switch back to the wristbands beside its
//                                         statements through raw sqlite3; target <= 30 ms.
// Each side checks what it shows: the panel of the wristband clicked, or the
// board of every type and unit with its counters.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/console_yardsticks.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"

namespace {

constexpr double kSwitchTargetMs = 30;
constexpr int kBannerRooms = 300;     // x on the banner's rooms half
constexpr int kBannerWristbands = 0;  // x on its wristbands half

// A data module on a copy of a data set and a console on it. The console
// reads vexmorDMForm, so each side points it at its own module while it runs.
struct ConsoleOn {
    QTemporaryDir dir;
    QString path;
    TvexmorDMForm module;
    std::unique_ptr<TmainForm> console;

    ConsoleOn(const DatasetSpec& sizes, HistoryShape shape) {
        path = CopyOfDataset(sizes, shape, dir.filePath("club.cld"));
        module.open(path, kDatasetKey);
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

    QString label(const char* name) const {
        auto* label = console->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    int listedLines() const {
        auto* grid = console->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        return grid && grid->model() ? grid->model()->rowCount() : 0;
    }
    // Empty when the panel shows the wristband with its lines, else the fault.
    QString panelFault(const QString& wristband) const {
        if (!label("Label1").endsWith(wristband)) return QStringLiteral("no panel");
        if (listedLines() == 0) return QStringLiteral("no lines listed");
        return {};
    }
    // Empty when the wristband board shows every type and unit, else the fault.
    QString wristbandBoardFault(const DatasetSpec& sizes) const {
        if (console->BoardMode != 1 || console->BoardTabCount != sizes.wristbandTypes) {
            return QStringLiteral("not the wristband tabs");
        }
        if (label("Label22") != QString::number(sizes.wristbands)) {
            return QStringLiteral("not every wristband counted");
        }
        int listed = 0;
        for (QListWidget* view : console->BoardListViews) listed += view->count();
        if (listed != sizes.wristbands) return QStringLiteral("not every wristband listed");
        if (!console->FindBoardItem(WristbandNumber(sizes.wristbands - 1))) {
            return QStringLiteral("the last wristband is missing");
        }
        return {};
    }
};

struct Consoles {
    ConsoleOn settled;
    ConsoleOn leftOpen;
    explicit Consoles(const DatasetSpec& sizes)
        : settled(sizes, HistoryShape::Settled), leftOpen(sizes, HistoryShape::LeftOpen) {}
};

const QString kClicked = WristbandNumber(7);

void Click(ConsoleOn& side) {
    side.use();
    // A wristband with an open bill and lines, as a click on its icon shows it.
    side.console->ShowUnitInfo(kClicked);
}

void SwitchBoard(ConsoleOn& side) {
    side.use();
    side.console->Image1MouseDown(kBannerRooms);
    side.console->Image1MouseDown(kBannerWristbands);
}

void RunBesideSettled(benchmark::State& state, const DatasetSpec& sizes, void (*work)(ConsoleOn&),
                      bool clicks) {
    SetCurrentOperatorName(SuperUserName);
    {
        Consoles consoles(sizes);
        // What a side's console shows after its run.
        auto shows = [&](ConsoleOn& side) {
            return clicks ? side.panelFault(kClicked) : side.wristbandBoardFault(sizes);
        };
        BesideYardstick measured;
        measured.yardstick = [&] { work(consoles.settled); };
        measured.ours = [&] { work(consoles.leftOpen); };
        measured.checkYardstick = [&] { return shows(consoles.settled); };
        measured.checkOurs = [&] { return shows(consoles.leftOpen); };
        Measure(state, measured);
    }
    SetCurrentOperatorName(QString());
}

void BM_ConsoleClick_HistoryLeftOpen_Day(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Day(), Click, true);
}
void BM_ConsoleClick_HistoryLeftOpen_Year(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Year(), Click, true);
}
void BM_BoardSwitch_HistoryLeftOpen_Day(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Day(), SwitchBoard, false);
}
void BM_BoardSwitch_HistoryLeftOpen_Year(benchmark::State& state) {
    RunBesideSettled(state, DatasetSpec::Year(), SwitchBoard, false);
}

// The switch back from the rooms, as the operator clicks the banner's
// wristband half; the rooms are shown again before each run, untimed.
void BM_BoardSwitchBackToWristbands_Year(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    const DatasetSpec sizes = DatasetSpec::Year();
    {
        ConsoleOn side(sizes, HistoryShape::Settled);
        RawDatabase raw(side.path, kDatasetKey);
        qint64 rawUnits = 0;
        BesideYardstick work;
        work.prepareOurs = [&] { side.console->Image1MouseDown(kBannerRooms); };
        work.ours = [&] { side.console->Image1MouseDown(kBannerWristbands); };
        work.yardstick = [&] { rawUnits = RawBoardSwitch(raw, QStringLiteral("手牌类")); };
        work.checkOurs = [&] { return side.wristbandBoardFault(sizes); };
        work.checkYardstick = [&] {
            return ExpectRows(QStringLiteral("wristbands read"), rawUnits, sizes.wristbands);
        };
        Measure(state, work);
        state.counters["target_ms"] = kSwitchTargetMs;
    }
    SetCurrentOperatorName(QString());
}

}  // namespace

BENCHMARK(BM_ConsoleClick_HistoryLeftOpen_Day)->Apply(Timed);
BENCHMARK(BM_ConsoleClick_HistoryLeftOpen_Year)->Apply(Timed);
BENCHMARK(BM_BoardSwitch_HistoryLeftOpen_Day)->Apply(Timed);
BENCHMARK(BM_BoardSwitch_HistoryLeftOpen_Year)->Apply(Timed);
BENCHMARK(BM_BoardSwitchBackToWristbands_Year)->Apply(Timed);
