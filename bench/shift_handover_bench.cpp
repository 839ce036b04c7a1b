// The handover window prepared on a year of data (100 000 settled bills,
// 300 open bills) with 2 000 handovers in its log: the log listed newest
// first, the latest handover, the takings since it and the deposits held,
// and the operator list; beside the same statements through raw sqlite3.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "db/data_module.h"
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

void PrepareHandover(benchmark::State& state, const DatasetSpec& sizes, int handovers) {
    QTemporaryDir dir;
    const QString path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
    const QString start = AddHandovers(path, sizes, handovers);
    TvexmorDMForm module;
    module.open(path, kDatasetKey);
    vexmorDMForm = &module;
    ThbdlForm window;

    RawDatabase raw(path, kDatasetKey);
    RawStatement log(raw, module.ADODS_jbxx.sql());
    RawStatement latest(raw,
                        QStringLiteral("select [交班时间],[接班员工],[交接金额] from [交班信息] "
                                       "order by [交班时间] DESC, rowid DESC limit 1"));
    RawStatement takings(raw, module.ADOQ_jzdjexx.sql());
    RawStatement deposits(raw, QStringLiteral("select sum([押金金额]) from [顾客开单]"));
    RawStatement operators(raw, QStringLiteral("select [操作人员] from [操作人员] order by rowid"));

    BesideYardstick work;
    work.yardstick = [&] {
        benchmark::DoNotOptimize(log.readAll());
        benchmark::DoNotOptimize(latest.readAll());
        takings.bindText(1, start);
        benchmark::DoNotOptimize(takings.readAll());
        benchmark::DoNotOptimize(deposits.readAll());
        benchmark::DoNotOptimize(operators.readAll());
    };
    work.ours = [&] {
        window.Prepare();
        benchmark::DoNotOptimize(window.Figures.cash);
    };
    Measure(state, work);
    window.reject();  // the log closed before its module
    vexmorDMForm = nullptr;
}

void BM_ShiftHandoverPrepare_Day(benchmark::State& state) {
    PrepareHandover(state, DatasetSpec::Day(), 3);
}
void BM_ShiftHandoverPrepare_Year(benchmark::State& state) {
    PrepareHandover(state, DatasetSpec::Year(), 2000);
}

}  // namespace

BENCHMARK(BM_ShiftHandoverPrepare_Day)->Apply(Timed);
BENCHMARK(BM_ShiftHandoverPrepare_Year)->Apply(Timed);
