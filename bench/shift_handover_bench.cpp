// The handover window prepared on a year of data (100 000 settled bills,
// 300 open bills) with 2 000 handovers in its log, and before the first
// handover ever: the log listed newest first, the latest handover, the
// takings since it and the deposits held, and the operator list; beside the
// same statements through raw sqlite3. Each side checks the figures it read
// after each run against those read straight from the file.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>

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

// Empty when `read` holds the figures `wanted` holds, else the first that
// differs.
QString ExpectRead(const HandoverRead& read, const HandoverRead& wanted) {
    static const char* const kTakings[7] = {"cash",   "stored value", "vouchers", "bank card",
                                            "signed", "WeChat",       "Alipay"};
    QString problem = FirstProblem(
        {ExpectCount(QStringLiteral("handovers listed"), read.logRows, wanted.logRows),
         ExpectRows(QStringLiteral("operators listed"), read.operators, wanted.operators),
         ExpectAmount(QStringLiteral("deposits"), read.deposits, wanted.deposits)});
    for (int i = 0; problem.isEmpty() && i < 7; ++i) {
        problem = ExpectAmount(QString::fromUtf8(kTakings[i]), read.takings[i], wanted.takings[i]);
    }
    return problem;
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
    const QString takingsSql = handovers > 0 ? module.ADOQ_jzdjexx.sql() : kFirstShiftTakingsSql;
    RawStatement takings(raw, takingsSql);
    RawStatement deposits(raw, QStringLiteral("select sum([押金金额]) from [顾客开单]"));
    RawStatement operators(raw, QStringLiteral("select [操作人员] from [操作人员] order by rowid"));

    // The figures read straight from the file, untimed: the log's rows, the
    // takings since the shift's start (some), the deposits, the operators.
    HandoverRead wanted;
    wanted.logRows = raw.scalar(QStringLiteral("select count(*) from [交班信息]"));
    {
        RawStatement sums(raw, takingsSql);
        sums.bindText(1, start);
        if (sums.next()) {
            for (int i = 0; i < 7; ++i) wanted.takings[i] = sums.real(i);
        }
    }
    wanted.deposits = raw.real(QStringLiteral("select total([押金金额]) from [顾客开单]"));
    wanted.operators = raw.scalar(QStringLiteral("select count(*) from [操作人员]"));

    HandoverRead theirs;
    HandoverRead mine;
    BesideYardstick work;
    work.yardstick = [&] {
        theirs.logRows = log.holdAll();
        latest.holdAll();
        takings.bindText(1, start);
        if (takings.next()) {
            for (int i = 0; i < 7; ++i) theirs.takings[i] = takings.real(i);
        }
        takings.reset();
        theirs.deposits = deposits.next() ? deposits.real(0) : 0;
        deposits.reset();
        // The operators' names, as the choice lists them.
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
    work.checkOurs = [&] { return ExpectRead(mine, wanted); };
    work.checkYardstick = [&] { return ExpectRead(theirs, wanted); };
    if (handovers > 0 && wanted.logRows != handovers) {
        Fail(state, QStringLiteral("the log holds other handovers"));
    } else if (wanted.takings[0] <= 0) {
        Fail(state, QStringLiteral("no takings to read"));
    } else {
        Measure(state, work);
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
