// One background-worker pass on a year of data: 300 open bills with 2 000
// lines, 300 of them billed by the hour, and nothing else due; beside the same
// statements through raw sqlite3 in one transaction with a savepoint per
// priced line (console_yardsticks.h). Each side works on a copy of its own
// at the same fixed time, and each checks its own copy after each run: its
// 300 lines priced from nothing, every open bill's total the sum of its
// lines; at the end both copies hold the same figures.
//   BM_WorkerPass_300TimeBilledLines_Year    the pass alone; target ratio <= 1.5
//   BM_WorkerPassWithBoardRefresh_Year       the console's pass (RunBoardPass) with
//                                            its board of 2 000 wristbands in 96 types
//                                            and a selected wristband's panel
//                                            refreshed; target <= 50 ms
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QListWidgetItem>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/console_yardsticks.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/board_link.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "core/worker_pass.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"
#include "platform/ui/clock.h"

namespace {

constexpr int kTimeBilled = 300;
constexpr double kTargetRatio = 1.5;
constexpr double kTargetWithBoardMs = 50;
// The pass runs at the day's end, so every line has hours to price.
const QDateTime kPassTime(kDatasetToday, QTime(18, 0, 0));

class FixedTime : public ClockSeam {
  public:
    QDateTime now() const override { return kPassTime; }
};

// The first lines, one on each open bill, become billed by the hour and are
// cleared, so only a pass gives them an amount.
void BillTheFirstLinesByTheHour(RawDatabase& raw) {
    raw.exec(
        "update [顾客消费] set [计费方式]=(select [包厢计费类型] from [钟点计费] order by "
        "rowid limit 1),[项目单价]=30,[消费金额]=0,[消费数量]=0 where [编号] in (select [编号] "
        "from [顾客消费] order by [编号] limit 300)");
}

// "id amount quantity" of every time-billed line, in order.
QStringList PricedLines(Connection& db) {
    Query q(db, QStringLiteral("select [编号],[消费金额],[消费数量] from [顾客消费] where "
                               "[计费方式]<>'' order by [编号]"));
    QStringList lines;
    for (q.open(); !q.eof(); q.next()) {
        lines << QStringLiteral("%1 %2 %3")
                     .arg(q.field(0).asInt())
                     .arg(q.field(1).asDouble())
                     .arg(q.field(2).asDouble());
    }
    return lines;
}

// What a pass leaves on a copy; empty when it holds up, else the fault.
QString PassFault(Connection& db) {
    Query priced(db, QStringLiteral("select count(*) from [顾客消费] where [计费方式]<>'' and "
                                    "[消费金额]>0 and [消费数量]>0"));
    priced.open();
    if (priced.field(0).asInt() != kTimeBilled) return QStringLiteral("lines left unpriced");
    Query totals(db, QStringLiteral("select count(*) from [顾客开单] b where abs(b.[消费金额]-"
                                    "coalesce((select sum(l.[消费金额]) from [顾客消费] l where "
                                    "l.[帐单号]=b.[帐单号] and l.[手牌号]=b.[手牌号]),0))>0.001"));
    totals.open();
    if (totals.field(0).asInt() != 0) return QStringLiteral("totals not recounted");
    return {};
}

// Two copies of the year: ours through the data module, the yardstick's
// through raw sqlite3.
struct Copies {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    Connection rawCheck;  // the yardstick's copy as the data layer reads it
    std::atomic<bool> running{true};

    Copies() {
        const QString ours =
            CopyOfDataset(DatasetSpec::Year(), HistoryShape::Settled, dir.filePath("ours.cld"));
        const QString yardstickPath =
            CopyOfDataset(DatasetSpec::Year(), HistoryShape::Settled, dir.filePath("raw.cld"));
        {
            RawDatabase prepare(ours, kDatasetKey);
            BillTheFirstLinesByTheHour(prepare);
        }
        raw = std::make_unique<RawDatabase>(yardstickPath, kDatasetKey);
        BillTheFirstLinesByTheHour(*raw);
        module.open(ours, kDatasetKey);
        vexmorDMForm = &module;
        rawCheck.open(yardstickPath, kDatasetKey);
    }
    ~Copies() {
        rawCheck.close();
        raw.reset();
        vexmorDMForm = nullptr;
    }

    // Each side checks its own copy after each of its runs.
    void checkEach(BesideYardstick& work, const int& rawPriced) {
        work.checkOurs = [this] { return PassFault(module.mainADOC); };
        work.checkYardstick = [this, &rawPriced] {
            return FirstProblem(
                {ExpectCount(QStringLiteral("lines priced"), rawPriced, kTimeBilled),
                 PassFault(rawCheck)});
        };
    }
    // At the end, the two copies agree.
    void compare(benchmark::State& state) {
        if (PricedLines(module.mainADOC) != PricedLines(rawCheck))
            Fail(state, QStringLiteral("the two sides priced the lines differently"));
    }
};

void BM_WorkerPass_300TimeBilledLines_Year(benchmark::State& state) {
    Copies c;
    int rawPriced = 0;
    BesideYardstick work;
    work.ours = [&] { RunWorkerPass(c.running, {}, kPassTime); };
    work.yardstick = [&] { rawPriced = RawWorkerPass(*c.raw, kPassTime); };
    c.checkEach(work, rawPriced);
    Measure(state, work);
    c.compare(state);
    state.counters["target_ratio"] = kTargetRatio;
}

// The console's pass: the pass, then the board refreshed with its counters
// and the selected wristband's panel shown again; beside the pass's
// statements, the refresh's unit reads and the panel's.
void BM_WorkerPassWithBoardRefresh_Year(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    FixedTime clock;
    ClockSeam* previousClock = SetClockSeam(&clock);
    Copies c;
    auto console = std::make_unique<TmainForm>();
    console->resize(1000, 700);
    console->show();
    QCoreApplication::processEvents();
    BoardLink* previousBoard = SetBoardLink(console.get());
    console->WorkerRunning = true;
    const QString shown = WristbandNumber(7);
    console->ShowUnitInfo(shown);
    const QList<RawBoardType> types = RawBoardTypes(*c.raw, QStringLiteral("手牌类"));

    int rawPriced = 0;
    qint64 rawUnits = 0;
    BesideYardstick work;
    work.ours = [&] { console->RunBoardPass(); };
    work.yardstick = [&] {
        rawPriced = RawWorkerPass(*c.raw, kPassTime);
        rawUnits = RawBoardUnits(*c.raw, types);
        RawWristbandPanel(*c.raw, shown);
    };
    c.checkEach(work, rawPriced);
    const DatasetSpec sizes = DatasetSpec::Year();
    auto* total = console->findChild<QLabel*>(QStringLiteral("Label22"));
    const auto passChecked = work.checkOurs;
    work.checkOurs = [&] {
        return FirstProblem(
            {Expect(console->SelectedBoardItem && console->SelectedBoardItem->text() == shown,
                    QStringLiteral("the selected wristband was dropped")),
             Expect(total && total->text() == QString::number(sizes.wristbands) &&
                        console->BoardTabCount == sizes.wristbandTypes,
                    QStringLiteral("the board was not refreshed")),
             passChecked()});
    };
    const auto yardstickPassChecked = work.checkYardstick;
    work.checkYardstick = [&] {
        return FirstProblem(
            {ExpectRows(QStringLiteral("wristbands read"), rawUnits, sizes.wristbands),
             yardstickPassChecked()});
    };
    Measure(state, work);
    c.compare(state);
    state.counters["target_ms"] = kTargetWithBoardMs;

    SetBoardLink(previousBoard);
    console.reset();
    StopBackgroundWork();
    SetClockSeam(previousClock);
    SetCurrentOperatorName(QString());
}

}  // namespace

BENCHMARK(BM_WorkerPass_300TimeBilledLines_Year)->Apply(Timed);
BENCHMARK(BM_WorkerPassWithBoardRefresh_Year)->Apply(Timed);
