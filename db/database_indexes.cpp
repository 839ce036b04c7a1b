/*
 * Compares the index names written in the schema script with those in the open database, and runs
 * the whole script again when one or more are absent.
 */
#include "db/database_indexes.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "db/new_database.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

QStringList IndexNames() {
    // A name is found only where the script spells the statement exactly this way, bracketed name
    // included.
    static const QRegularExpression created(
        QStringLiteral(R"(CREATE INDEX IF NOT EXISTS \[([^\]]+)\])"));
    QStringList names;
    const QString script = IndexesScript();
    for (auto it = created.globalMatch(script); it.hasNext();) names << it.next().captured(1);
    return names;
}

void AddMissingIndexes(Connection& connection) {
    Query present(connection,
                  QStringLiteral("select [name] from sqlite_master where [type]='index'"));
    present.open();
    QSet<QString> names;
    for (present.first(); !present.eof(); present.next()) names.insert(present.field(0).asString());
    present.close();

    const QStringList wanted = IndexNames();
    const bool missing = std::any_of(wanted.begin(), wanted.end(),
                                     [&](const QString& name) { return !names.contains(name); });
    if (!missing) return;
    TransactionGuard transaction(connection);
    // IF NOT EXISTS lets indexes already there pass, so the script needs no filtering.
    connection.executeScript(IndexesScript());
    transaction.commit();
}
