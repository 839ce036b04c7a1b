/*
 * Judges whether a database file can stand in for the live one, and lists what a database holds so
 * that two can be compared. CheckDatabaseCopy opens the file, runs the integrity check and then
 * looks for the tables named by SchemaTableNames, stopping at the first problem. TableRowCounts
 * and SchemaObjects work on a connection the caller has opened; equal results from both mean the
 * same structure and the same number of rows, not the same contents.
 */
#include "settings/database_check.h"

#include "db/new_database.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/database_file_problem.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"
#include "platform/data/statement.h"

namespace {

QStringList TableNames(Connection& db) {
    QStringList names;
    Query tables(db, QStringLiteral("select name from sqlite_master where type='table' "
                                    "order by name"));
    tables.open();
    for (tables.first(); !tables.eof(); tables.next()) names << tables.field(0).asString();
    return names;
}

// Missing and Busy join Unreadable, as the result type has no finer value for them.
DatabaseCopyProblem CopyProblemOf(DatabaseFileProblem problem) {
    switch (problem) {
        case DatabaseFileProblem::WrongPassword:
            return DatabaseCopyProblem::WrongPassword;
        case DatabaseFileProblem::Damaged:
            return DatabaseCopyProblem::Damaged;
        case DatabaseFileProblem::Missing:
        case DatabaseFileProblem::Unreadable:
        case DatabaseFileProblem::Busy:
            break;
    }
    return DatabaseCopyProblem::Unreadable;
}

}  // namespace

// The expected names come from running the program's own schema script in a memory database, so a
// table added to the script is at once required of copies, with no second list to maintain. The
// work is done once, at the first call.
QStringList SchemaTableNames() {
    static const QStringList names = [] {
        sqlite3* memory = nullptr;
        sqlite3_open(":memory:", &memory);
        const QByteArray script = SchemaScript().toUtf8();
        sqlite3_exec(memory, script.constData(), nullptr, nullptr, nullptr);
        QStringList found;
        sqlite3_stmt* stmt = nullptr;
        // Tables with SQLite's own prefix are left out, so a copy is not refused for lacking one
        // of them.
        sqlite3_prepare_v2(memory,
                           "select name from sqlite_master where type='table' and name not like "
                           "'sqlite_%' order by name",
                           -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(memory);
        return found;
    }();
    return names;
}

DatabaseCopyProblem CheckDatabaseCopy(const QString& path, const QString& key) {
    Connection copy;
    if (const auto problem = OpenDiagnosed(copy, path, key)) return CopyProblemOf(*problem);
    try {
        Query check(copy, QStringLiteral("PRAGMA quick_check"));
        check.open();
        // A sound file gives one row reading ok. A damaged one gives a row for each problem, which
        // may also be a single row, so both the count and the text are tested.
        if (check.recordCount() != 1 || check.field(0).asString() != QStringLiteral("ok")) {
            return DatabaseCopyProblem::Damaged;
        }
        check.close();
        const QStringList present = TableNames(copy);
        for (const QString& table : SchemaTableNames()) {
            // SQLite matches table names without regard to case, so this does too. Further tables
            // in the copy do not matter.
            if (!present.contains(table, Qt::CaseInsensitive)) return DatabaseCopyProblem::Damaged;
        }
    } catch (const DatabaseError&) {
        return DatabaseCopyProblem::Damaged;
    }
    return DatabaseCopyProblem::None;
}

QMap<QString, qint64> TableRowCounts(Connection& db) {
    QMap<QString, qint64> counts;
    for (const QString& table : TableNames(db)) {
        // The names come from the file's own catalogue, quoted as identifiers.
        Query rows(db, QStringLiteral("select count(*) from ") + quoteIdentifier(table));
        rows.open();
        counts.insert(table, rows.field(0).asInt());
    }
    return counts;
}

QStringList SchemaObjects(Connection& db) {
    QStringList objects;
    Query schema(db, QStringLiteral("select type, name, sql from sqlite_master "
                                    "order by type, name"));
    schema.open();
    for (schema.first(); !schema.eof(); schema.next()) {
        // A table made by CREATE TABLE t(a) gives the entry table|t|CREATE TABLE t(a), so a
        // changed column shows up as a different text.
        objects << schema.field(0).asString() + QLatin1Char('|') + schema.field(1).asString() +
                       QLatin1Char('|') + schema.field(2).asString();
    }
    return objects;
}
