// One background-worker pass on a year of data: 300 open bills with 2 000
// lines, 300 of them billed by the hour, and nothing else due; beside the same
// statements through raw sqlite3 in one transaction.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/worker_pass.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

namespace {

constexpr int kTimeBilled = 300;

struct Bench {
    QTemporaryDir dir;
    QString path;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    std::atomic<bool> running{true};

    explicit Bench(const DatasetSpec& sizes) {
        path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
        // The first lines, one on each open bill, are billed by the hour.
        raw->exec(
            "update [顾客消费] set [计费方式]=(select [包厢计费类型] from [钟点计费] order by "
            "rowid limit 1),[项目单价]=30 where [编号] in (select [编号] from [顾客消费] order "
            "by [编号] limit 300)");
        module.open(path, kDatasetKey);
        vexmorDMForm = &module;
    }
    ~Bench() { vexmorDMForm = nullptr; }

    void pass() { RunWorkerPass(running, {}, QDateTime::currentDateTime()); }

    // The statements of a quiet pass the plainest way: every line read, each
    // time-billed one priced from its settings and hourly type and written,
    // its wristband's total recounted; the due reminders and expired
    // reservations selected.
    void rawPass() {
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
        raw->exec("begin");
        RawStatement lines(*raw, QStringLiteral("select [编号],[帐单号],[手牌号],[消费项目],"
                                                "[项目单价],[消费时间],[计费方式] from [顾客消费] "
                                                "order by rowid"));
        RawStatement settings(*raw,
                              QStringLiteral("select * from [全天计费] order by rowid limit 1"));
        RawStatement hourly(*raw, QStringLiteral("select * from [钟点计费] where "
                                                 "[包厢计费类型]=? order by rowid"));
        RawStatement write(*raw, QStringLiteral("update [顾客消费] set [消费金额]=?,[消费数量]=?,"
                                                "[项目单价]=? where [编号]=?"));
        RawStatement sum(*raw, QStringLiteral("select sum([消费金额]) from [顾客消费] where "
                                              "[帐单号]=? and [手牌号]=?"));
        RawStatement total(*raw, QStringLiteral("update [顾客开单] set [消费金额]=? where "
                                                "[帐单号]=? and [手牌号]=?"));
        sqlite3_stmt* l = lines.get();
        int priced = 0;
        while (sqlite3_step(l) == SQLITE_ROW) {
            const QString mode =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l, 6)));
            const QString item =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l, 3)));
            if (mode.isEmpty() || mode == QStringLiteral("预设单价") || item.contains("(赠)")) {
                continue;
            }
            const QDateTime start = QDateTime::fromString(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l, 5))),
                "yyyy-MM-dd hh:mm:ss");
            settings.readAll();
            hourly.bindText(1, mode);
            double unitPrice = 0, first = 0;
            int unit = 1, firstMinutes = 0;
            if (sqlite3_step(hourly.get()) == SQLITE_ROW) {
                unit = std::max(1, sqlite3_column_int(hourly.get(), 1));
                unitPrice = sqlite3_column_double(hourly.get(), 2);
                firstMinutes = sqlite3_column_int(hourly.get(), 4);
                first = sqlite3_column_double(hourly.get(), 7);
            }
            sqlite3_reset(hourly.get());
            const qint64 minutes = start.secsTo(QDateTime::currentDateTime()) / 60;
            const double fee = first + double((minutes - firstMinutes) / unit) * unitPrice;
            const double price = sqlite3_column_double(l, 4);
            sqlite3_bind_double(write.get(), 1, fee);
            sqlite3_bind_double(write.get(), 2, price != 0 ? fee / price : 1);
            sqlite3_bind_double(write.get(), 3, price);
            sqlite3_bind_int64(write.get(), 4, sqlite3_column_int64(l, 0));
            write.run();
            const QString bill =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l, 1)));
            const QString wristband =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l, 2)));
            sum.bindText(1, bill);
            sum.bindText(2, wristband);
            double amount = 0;
            if (sqlite3_step(sum.get()) == SQLITE_ROW) amount = sqlite3_column_double(sum.get(), 0);
            sqlite3_reset(sum.get());
            sqlite3_bind_double(total.get(), 1, amount);
            total.bindText(2, bill);
            total.bindText(3, wristband);
            total.run();
            ++priced;
        }
        sqlite3_reset(l);
        for (const char* table : {"技师提醒", "开房提醒"}) {
            RawStatement due(*raw, QStringLiteral("select rowid,* from [%1] where [提醒标志]=0 "
                                                  "and [详细时间]<? order by rowid")
                                       .arg(QString::fromUtf8(table)));
            due.bindText(1, now);
            due.readAll();
        }
        RawStatement expired(*raw, QStringLiteral("select [编号],[房间编号] from [预订包间] where "
                                                  "[保留时间]<? order by rowid"));
        expired.bindText(1, now);
        expired.readAll();
        raw->exec("commit");
        benchmark::DoNotOptimize(priced);
    }
};

void BM_WorkerPass_300TimeBilledLines_Year(benchmark::State& state) {
    Bench b(DatasetSpec::Year());
    BesideYardstick work;
    work.ours = [&] { b.pass(); };
    work.yardstick = [&] { b.rawPass(); };
    Measure(state, work);
    // A fast pass that priced nothing is no result.
    Query billed(b.module.mainADOC,
                 QStringLiteral("select count(*) from [顾客消费] where [计费方式]<>'' and "
                                "[消费金额]>0 and [项目单价]=30"));
    billed.open();
    if (billed.field(0).asInt() != kTimeBilled) state.SkipWithError("the pass priced other lines");
}

}  // namespace

BENCHMARK(BM_WorkerPass_300TimeBilledLines_Year)->Apply(Timed);
