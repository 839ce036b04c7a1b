// The database care of the menu on a year of data: the clean-up against the
// same statements through raw sqlite3 in one transaction, the compaction
// against a raw sqlcipher_export of the same file, and the manual backup
// (its time and MB/s) beside SQLite's online backup through raw calls. Each run works
// on a fresh copy of the data set, made untimed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "db/data_module.h"
#include "platform/data/database_sidecars.h"
#include "platform/data/sqlite.h"
#include "settings/database_maintenance.h"

namespace {

constexpr int kStockDocumentLines = 100000;  // [单据明细]

DatasetSpec MaintenanceSpec() {
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.commissions = 300000;
    sizes.goods = 2000;
    return sizes;
}

// The year's data set with a year of stock-document lines, cached beside it.
QString MaintenanceDataset() {
    const QString base = Dataset(MaintenanceSpec(), HistoryShape::Settled);
    const QString path = base + QStringLiteral(".stock-documents.cld");
    if (QFileInfo::exists(path)) return path;
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(base, part)) throw std::runtime_error("maintenance: cannot copy the data set");
    {
        RawDatabase raw(part, kDatasetKey);
        raw.exec("BEGIN");
        RawStatement insert(
            raw, QStringLiteral("insert into [单据明细] ([货单编号],[单据类型],[项目编码],"
                                "[项目名称],[单位],[单价],[数量],[金额],[时间]) "
                                "values(?,'进货单',?,?,'个',2.5,4,10,?)"));
        for (int i = 0; i < kStockDocumentLines; ++i) {
            const QDate day = kDatasetToday.addDays(-1 - (i % 365));
            insert.bindText(1, QStringLiteral("JH%1%2")
                                   .arg(day.toString(QStringLiteral("yyyyMMdd")))
                                   .arg(i / 365 % 10000, 4, 10, QLatin1Char('0')));
            insert.bindText(2, GoodsCode(i % MaintenanceSpec().goods));
            insert.bindText(3, QStringLiteral("商品%1").arg(i % MaintenanceSpec().goods));
            insert.bindText(4, day.toString(QStringLiteral("yyyy-MM-dd 10:00:00")));
            insert.run();
        }
        raw.exec("COMMIT");
        raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    RemoveDatabaseSidecars(part);
    if (!QFile::rename(part, path))
        throw std::runtime_error("maintenance: cannot keep the data set");
    return path;
}

void FreshCopy(const QString& path) {
    QFile::remove(path);
    RemoveDatabaseSidecars(path);
    if (!QFile::copy(MaintenanceDataset(), path)) {
        throw std::runtime_error("maintenance: cannot copy the data set");
    }
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A data module on a file of the program-folder layout, as the windows use it.
struct Installation {
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("data/club.cld"));
    QString rawFile = dir.filePath(QStringLiteral("raw/club.cld"));
    TvexmorDMForm module;

    Installation() {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        QDir().mkpath(dir.filePath(QStringLiteral("raw")));
    }
    ~Installation() {
        if (vexmorDMForm == &module) vexmorDMForm = nullptr;
    }
    void openFresh() {
        module.close();
        FreshCopy(database);
        module.open(database, kDatasetKey);
        vexmorDMForm = &module;
    }
};

void BM_CleanUp_Year(benchmark::State& state) {
    Installation site;
    std::unique_ptr<RawDatabase> raw;
    BesideYardstick work;
    work.prepareYardstick = [&] {
        raw.reset();
        FreshCopy(site.rawFile);
        raw = std::make_unique<RawDatabase>(site.rawFile, kDatasetKey);
    };
    work.yardstick = [&] {
        raw->exec("BEGIN");
        for (const QString& table : CleanedTables()) {
            raw->exec(QStringLiteral("delete from [%1]").arg(table).toUtf8().constData());
        }
        raw->exec("update [手牌房间] set [状态]='可供', [来宾手牌]='', [人数]=0");
        raw->exec("update [技师] set [当前状态]='闲', [当前服务对象]=''");
        raw->exec("delete from [即时提醒]");
        raw->exec("COMMIT");
    };
    work.prepareOurs = [&] { site.openFresh(); };
    work.ours = [&] { CleanUpDatabase(site.module.mainADOC, {}); };
    Measure(state, work);
}

void BM_Compaction_Year(benchmark::State& state) {
    Installation site;
    const QString rawCompacted = site.dir.filePath(QStringLiteral("raw/club1.cld"));
    BesideYardstick work;
    work.prepareYardstick = [&] {
        FreshCopy(site.rawFile);
        QFile::remove(rawCompacted);
        QFile empty(rawCompacted);
        if (!empty.open(QIODevice::WriteOnly)) throw std::runtime_error("compaction: no file");
    };
    work.yardstick = [&] {
        RawDatabase raw(site.rawFile, kDatasetKey);
        RawStatement attach(raw, QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
        attach.bindText(1, rawCompacted);
        attach.bindText(2, kDatasetKey);
        attach.run();
        raw.exec("SELECT sqlcipher_export('compacted')");
        raw.exec("DETACH DATABASE compacted");
    };
    work.prepareOurs = [&] { site.openFresh(); };
    work.ours = [&] {
        if (!CompactLiveDatabase(site.module, site.database, kDatasetKey)) {
            throw std::runtime_error("compaction failed");
        }
    };
    Measure(state, work);
}

void BM_Backup_Year(benchmark::State& state) {
    Installation site;
    const QString folder = site.dir.filePath(QStringLiteral("backup"));
    const QString rawTarget = site.dir.filePath(QStringLiteral("raw/club.clb"));
    site.openFresh();
    FreshCopy(site.rawFile);
    RawDatabase source(site.rawFile, kDatasetKey);
    BesideYardstick work;
    work.prepareYardstick = [&] { QFile::remove(rawTarget); };
    work.yardstick = [&] { RawOnlineBackup(source, rawTarget, kDatasetKey); };
    work.ours = [&] {
        if (!BackUpDatabaseToFolder(site.module, folder)) throw std::runtime_error("backup failed");
    };
    Measure(state, work);
    const double megabytes = double(QFileInfo(site.database).size()) / (1024.0 * 1024.0);
    state.counters["MB"] = megabytes;
    state.counters["MB_per_s"] =
        benchmark::Counter(megabytes * double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_CleanUp_Year)->Apply(Timed);
BENCHMARK(BM_Compaction_Year)->Apply(Timed);
BENCHMARK(BM_Backup_Year)->Apply(Timed);
