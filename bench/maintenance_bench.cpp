// The database care of the menu on a year of data: the clean-up beside
// exactly the same statements (checked on a traced run) through raw sqlite3
// in one transaction, the compaction beside its steps through raw sqlite3
// (a sqlcipher_export of the same file, both files' rows and schema
// compared, the copy quick-checked, renamed and opened again), and the manual
// backup (its time and MB/s) beside SQLite's online backup through raw calls,
// checked the same way. Each run works on a fresh copy of the data set, made
// untimed; each side checks the file it left.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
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

// What the clean-up leaves: no row in the tables it empties, every unit free
// and every technician idle; -1 when the file cannot be read.
qint64 LeftAfterCleanUp(const QString& path) {
    RawDatabase db(path, kDatasetKey);
    qint64 left = 0;
    for (const QString& table : CleanedTables()) {
        // The names are the program's fixed list.
        left += db.scalar(QStringLiteral("select count(*) from [%1]").arg(table));
    }
    left += db.scalar(QStringLiteral("select count(*) from [手牌房间] where [状态]<>'可供'"));
    left += db.scalar(QStringLiteral("select count(*) from [技师] where [当前状态]<>'闲'"));
    return left;
}

void BM_CleanUp_Year(benchmark::State& state) {
    Installation site;
    std::unique_ptr<RawDatabase> raw;
    BesideYardstick work;
    work.prepareYardstick = [&] {
        raw.reset();
        FreshCopy(site.rawFile);
        raw = std::make_unique<RawDatabase>(site.rawFile, kDatasetKey);
    };
    // The clean-up's statements as the program runs them, in one transaction.
    work.yardstick = [&] {
        raw->exec("BEGIN");
        for (const QString& table : CleanedTables()) {
            raw->statement(QStringLiteral("delete from [%1]").arg(table)).run();
        }
        RawStatement& units = raw->statement(
            QStringLiteral("update [手牌房间] set [状态]=:zt, [来宾手牌]='', [人数]=0"));
        units.bind(":zt", QStringLiteral("可供"));
        units.run();
        RawStatement& technicians =
            raw->statement(QStringLiteral("update [技师] set [当前状态]=:zt, [当前服务对象]=''"));
        technicians.bind(":zt", QStringLiteral("闲"));
        technicians.run();
        raw->statement(QStringLiteral("delete from [即时提醒]")).run();
        raw->exec("COMMIT");
    };
    work.prepareOurs = [&] { site.openFresh(); };
    work.ours = [&] { CleanUpDatabase(site.module.mainADOC, {}); };
    work.oursConnection = ConnectionOf(site.module.mainADOC);
    work.yardstickConnection = [&] { return raw->handle(); };
    work.checkOurs = [&] {
        return ExpectCount(QStringLiteral("rows left"), LeftAfterCleanUp(site.database), 0);
    };
    work.checkYardstick = [&] {
        return ExpectCount(QStringLiteral("rows left"), LeftAfterCleanUp(site.rawFile), 0);
    };
    Measure(state, work);
}

// Every table of a file with its rows, and its schema, as the program's
// compaction compares them.
struct FileFacts {
    QMap<QString, qint64> rows;
    QStringList schema;
    bool operator==(const FileFacts&) const = default;
};

FileFacts FactsOf(RawDatabase& db) {
    FileFacts facts;
    QStringList tables;
    RawStatement names(db, QStringLiteral("select name from sqlite_master where type='table' "
                                          "order by name"));
    while (names.next()) tables << names.text(0);
    for (const QString& table : tables) {
        // The names come from the file's own catalogue, quoted as identifiers.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        facts.rows.insert(table,
                          db.scalar(QStringLiteral("select count(*) from \"%1\"").arg(quoted)));
    }
    RawStatement schema(db, QStringLiteral("select type, name, sql from sqlite_master "
                                           "order by type, name"));
    while (schema.next()) {
        facts.schema << schema.text(0) + QLatin1Char('|') + schema.text(1) + QLatin1Char('|') +
                            schema.text(2);
    }
    return facts;
}

// A file opened as the data layer opens one: its key, its settings, then the
// first read of the schema.
std::unique_ptr<RawDatabase> Opened(const QString& path) {
    auto db = std::make_unique<RawDatabase>(path, kDatasetKey);
    db->exec("SELECT count(*) FROM sqlite_master");
    return db;
}

// The program's compaction step by step through raw sqlite3: the live file
// exported into a new one, the rows and schema of both compared, the copy
// quick-checked, the copy renamed over the live file and that opened again
// with its index check. (The statement trace cannot follow sqlcipher_export:
// SQLCipher crashes with a trace on the exporting connection; so these steps
// are read from the program, not traced.)
void RawCompaction(const QString& live, const QString& compacted) {
    FileFacts before;
    {
        std::unique_ptr<RawDatabase> source = Opened(live);
        QFile empty(compacted);
        if (!empty.open(QIODevice::WriteOnly)) throw std::runtime_error("compaction: no file");
        empty.close();
        RawStatement attach(*source, QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
        attach.bindText(1, compacted);
        attach.bindText(2, kDatasetKey);
        attach.run();
        source->exec("SELECT sqlcipher_export('compacted')");
        source->exec("DETACH DATABASE compacted");
        before = FactsOf(*source);
    }
    {
        std::unique_ptr<RawDatabase> copy = Opened(compacted);
        RawStatement check(*copy, QStringLiteral("PRAGMA quick_check"));
        if (!check.next() || check.text(0) != QStringLiteral("ok"))
            throw std::runtime_error("compaction: the copy fails its check");
        check.reset();
        RawStatement(*copy, QStringLiteral("select name from sqlite_master where type='table' "
                                           "order by name"))
            .readAll();
    }
    {
        std::unique_ptr<RawDatabase> result = Opened(compacted);
        if (!(FactsOf(*result) == before)) throw std::runtime_error("compaction: not the same");
    }
    RemoveDatabaseSidecars(compacted);
    RemoveDatabaseSidecars(live);
    if (std::rename(QFile::encodeName(compacted).constData(), QFile::encodeName(live).constData()))
        throw std::runtime_error("compaction: cannot rename");
    std::unique_ptr<RawDatabase> reopened = Opened(live);
    RawStatement(*reopened, QStringLiteral("select [name] from sqlite_master where [type]='index'"))
        .readAll();
}

void BM_Compaction_Year(benchmark::State& state) {
    Installation site;
    const QString rawCompacted = site.dir.filePath(QStringLiteral("raw/club1.cld"));
    const qint64 lines = RowsInFile(MaintenanceDataset(), kDatasetKey, QStringLiteral("结帐清单"));
    BesideYardstick work;
    work.prepareYardstick = [&] {
        FreshCopy(site.rawFile);
        QFile::remove(rawCompacted);
    };
    work.yardstick = [&] { RawCompaction(site.rawFile, rawCompacted); };
    work.prepareOurs = [&] { site.openFresh(); };
    work.ours = [&] {
        if (!CompactLiveDatabase(site.module, site.database, kDatasetKey)) {
            throw std::runtime_error("compaction failed");
        }
    };
    // The compacted file, now the live one, holds every settled line.
    work.checkOurs = [&] { return ExpectSettledLines(site.database, kDatasetKey, lines); };
    work.checkYardstick = [&] { return ExpectSettledLines(site.rawFile, kDatasetKey, lines); };
    Measure(state, work);
}

void BM_Backup_Year(benchmark::State& state) {
    Installation site;
    const QString folder = site.dir.filePath(QStringLiteral("backup"));
    const QString ourTarget = folder + QStringLiteral("/club.clb");
    const QString rawTarget = site.dir.filePath(QStringLiteral("raw/club.clb"));
    site.openFresh();
    FreshCopy(site.rawFile);
    RawDatabase source(site.rawFile, kDatasetKey);
    const qint64 lines = source.scalar(QStringLiteral("select count(*) from [结帐清单]"));
    BesideYardstick work;
    work.prepareYardstick = [&] { QFile::remove(rawTarget); };
    work.yardstick = [&] { RawOnlineBackup(source, rawTarget, kDatasetKey); };
    work.prepareOurs = [&] { QFile::remove(ourTarget); };
    work.ours = [&] {
        if (!BackUpDatabaseToFolder(site.module, folder)) throw std::runtime_error("backup failed");
    };
    work.oursConnection = ConnectionOf(site.module.mainADOC);
    work.yardstickConnection = ConnectionOf(source);
    // Each copy opens with the key and holds every settled line.
    work.checkOurs = [&] { return ExpectSettledLines(ourTarget, kDatasetKey, lines); };
    work.checkYardstick = [&] { return ExpectSettledLines(rawTarget, kDatasetKey, lines); };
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
