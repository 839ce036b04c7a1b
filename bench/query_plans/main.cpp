// Prints SQLite's plan (EXPLAIN QUERY PLAN) of every named statement of the
// data module and of the console's own statements on a benchmark data set,
// marking each plan that scans a table:
//   club_query_plans [day|year] [settled|open]
// An opened data module adds the indexes a file lacks, so the plans are those
// the program runs with.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "bench/dataset.h"
#include "db/data_module.h"
#include "platform/data/sqlite.h"

namespace {

// Statements the console runs beside the data module's own.
const char* const kConsoleStatements[] = {
    "select [计费单位(分钟)],[单位价格(元)] from [钟点计费] where [包厢计费类型]=:jffs",
    "select sum([消费金额]) from [顾客消费] where [手牌号]=:sph",
    "select [状态] from [手牌房间] where [编号]=:bh",
    "update [手牌房间] set [状态]=:zt where [编号]=:bh",
    "select [编号] from [预订包间] where [房间编号]=:fjbh and [预订状态]=:zt",
    "select * from [操作人员] where [操作人员]=:czry",
};

bool PrintPlan(sqlite3* db, const QString& name, const QString& sql) {
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        std::printf("%s: %s\n", qPrintable(name), sqlite3_errmsg(db));
        return false;
    }
    QStringList details;
    bool scans = false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString detail =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        // Walking an index (in its order, or only a partial index's rows) is
        // index use; walking the table is a scan. Walking the rows of a
        // subquery (its own plan is listed) scans no table.
        if (detail.startsWith(QStringLiteral("SCAN ")) &&
            !detail.contains(QStringLiteral(" USING ")) &&
            !detail.startsWith(QStringLiteral("SCAN SUBQUERY ")))
            scans = true;
        details << detail;
    }
    sqlite3_finalize(statement);
    std::printf("%s %s: %s\n", scans ? "SCAN " : "index", qPrintable(name),
                qPrintable(details.join(QStringLiteral(" | "))));
    return scans;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool day = argc > 1 && std::strcmp(argv[1], "day") == 0;
    const bool open = argc > 2 && std::strcmp(argv[2], "open") == 0;
    QTemporaryDir dir;
    TvexmorDMForm module;
    module.open(CopyOfDataset(day ? DatasetSpec::Day() : DatasetSpec::Year(),
                              open ? HistoryShape::LeftOpen : HistoryShape::Settled,
                              dir.filePath("club.cld")),
                kDatasetKey);
    sqlite3* db = module.mainADOC.handle();
    int scans = 0;
    for (const auto& [name, query] : module.namedQueries())
        scans += PrintPlan(db, name, query->sql());
    for (const char* sql : kConsoleStatements) {
        scans += PrintPlan(db, QStringLiteral("console"), QString::fromUtf8(sql));
    }
    std::printf("%d plans scan a table\n", scans);
    return 0;
}
