// The handover window prepared on a year of data (100 000 settled bills,
// 300 open bills) with 2 000 handovers in its log, and before the first
// handover ever: the log listed newest first, the latest handover, the
// takings since it and the deposits held, and the operator list; beside the
// same statements through raw sqlite3. Each side's figures are checked
// against the other's.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "platform/data/sqlite.h"
#include "settings/shift_handover.h"

namespace {

const QString kStoredTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// `count` handovers spread evenly over the history, the last one in the
// evening before today, written in one transaction; gives the last one's time.
QString AddHandovers(const QString& path, const DatasetSpec& sizes, int count) {
    RawDatabase raw(path, kDatasetKey);
    raw.exec("begin");
    RawStatement insert(raw, QStringLiteral("insert into [交班信息] ([交班时间],[交班员工],"
                                            "[接班员工],[交接金额],[本班收款金额],[上交营业款],"
                                            "[下放营业款],[签单金额]) values(?,?,?,?,?,?,?,?)"));
    const QDateTime first(kDatasetToday.addDays(-sizes.historyDays), QTime(0, 0));
    const qint64 interval = qint64(sizes.historyDays) * 86400 / count;
    QDateTime at;
    for (int i = 0; i < count; ++i) {
        at = first.addSecs(i * interval + interval / 2);
        insert.bindText(1, at.toString(kStoredTime));
        insert.bindText(2, i % 2 ? QStringLiteral("超级用户") : QStringLiteral("收银员"));
        insert.bindText(3, i % 2 ? QStringLiteral("收银员") : QStringLiteral("超级用户"));
        insert.bindText(4, QString::number(200 + i % 50));
        insert.bindText(5, QString::number(3000 + i % 700));
        insert.bindText(6, QString::number(2800 + i % 700));
        insert.bindText(7, QStringLiteral("0"));
        insert.bindText(8, QString::number(i % 30));
        insert.run();
    }
    raw.exec("commit");
    return at.toString(kStoredTime);
}

// What one side read: the log's rows, the takings, the deposits, the operators.
struct HandoverRead {
    qint64 logRows = -1;
    double takings[7] = {};
    double deposits = 0;
    qint64 operators = -1;
};

bool SameCents(double a, double b) { return std::llround(a * 100) == std::llround(b * 100); }

bool SameRead(const HandoverRead& a, const HandoverRead& b) {
    if (a.logRows != b.logRows || a.operators != b.operators) return false;
    if (!SameCents(a.deposits, b.deposits)) return false;
    for (int i = 0; i < 7; ++i) {
        if (!SameCents(a.takings[i], b.takings[i])) return false;
    }
    return true;
}

// `handovers` in the log (none: the first handover ever, whose shift starts
// on 2010-01-01 and takes every settled bill).
void PrepareHandover(benchmark::State& state, const DatasetSpec& sizes, int handovers) {
    QTemporaryDir dir;
    const QString path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
    const QString start = handovers > 0 ? AddHandovers(path, sizes, handovers)
                                        : FirstShiftStart().toString(kStoredTime);
    TvexmorDMForm module;
    module.open(path, kDatasetKey);
    vexmorDMForm = &module;
    ThbdlForm window;

    // The statements Prepare runs, in its order.
    RawDatabase raw(path, kDatasetKey);
    RawStatement log(raw, module.ADODS_jbxx.sql());
    RawStatement latest(raw, kLatestHandoverSql);
    RawStatement takings(raw, handovers > 0 ? module.ADOQ_jzdjexx.sql() : kFirstShiftTakingsSql);
    RawStatement deposits(raw, QStringLiteral("select sum([押金金额]) from [顾客开单]"));
    RawStatement operators(raw, QStringLiteral("select [操作人员] from [操作人员] order by rowid"));

    HandoverRead theirs;
    HandoverRead mine;
    BesideYardstick work;
    work.yardstick = [&] {
        theirs.logRows = log.readAll();
        latest.readAll();
        takings.bindText(1, start);
        if (sqlite3_step(takings.get()) == SQLITE_ROW) {
            for (int i = 0; i < 7; ++i) theirs.takings[i] = sqlite3_column_double(takings.get(), i);
        }
        sqlite3_reset(takings.get());
        if (sqlite3_step(deposits.get()) == SQLITE_ROW) {
            theirs.deposits = sqlite3_column_double(deposits.get(), 0);
        }
        sqlite3_reset(deposits.get());
        theirs.operators = operators.readAll();
    };
    work.ours = [&] {
        window.Prepare();
        const ShiftFigures& f = window.Figures;
        mine.logRows = module.ADODS_jbxx.recordCount();
        const double read[7] = {f.cash,         f.storedValue, f.voucher, f.bankCard,
                                f.signedAmount, f.weChat,      f.alipay};
        std::copy(std::begin(read), std::end(read), std::begin(mine.takings));
        mine.deposits = f.deposits;
        mine.operators = window.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count() - 1;
    };
    Measure(state, work);
    if (theirs.logRows != handovers || theirs.takings[0] <= 0 || theirs.operators <= 0) {
        state.SkipWithError("the yardstick read no log, takings or operators");
    } else if (!SameRead(mine, theirs)) {
        state.SkipWithError("the window's figures differ from the statements'");
    }
    window.reject();  // the log closed before its module
    vexmorDMForm = nullptr;
}

void BM_ShiftHandoverPrepare_Day(benchmark::State& state) {
    PrepareHandover(state, DatasetSpec::Day(), 3);
}
void BM_ShiftHandoverPrepare_Year(benchmark::State& state) {
    PrepareHandover(state, DatasetSpec::Year(), 2000);
}
// Target: at most 50 ms.
void BM_ShiftHandoverPrepare_NoHandoverYet_Year(benchmark::State& state) {
    PrepareHandover(state, DatasetSpec::Year(), 0);
}

}  // namespace

BENCHMARK(BM_ShiftHandoverPrepare_Day)->Apply(Timed);
BENCHMARK(BM_ShiftHandoverPrepare_Year)->Apply(Timed);
BENCHMARK(BM_ShiftHandoverPrepare_NoHandoverYet_Year)->Apply(Timed);
