/*
 * Empties a working table and refreshes the dataset that shows it, after checking the table name.
 */
#include "core/scratch_table.h"

#include <stdexcept>

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"

namespace {

bool IsPlainIdentifier(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QChar c : name) {
        // Letters of any script pass, so Chinese table names are accepted.
        if (!c.isLetterOrNumber() && c != QLatin1Char('_')) return false;
    }
    return true;
}

}  // namespace

void ResetScratchTable(const QString& table, Query& dataset) {
    if (!IsPlainIdentifier(table)) {
        throw std::invalid_argument("ResetScratchTable: not a plain table name: " +
                                    table.toStdString());
    }
    // A table name cannot be a bound parameter, so it goes into the text; a "]" in it would end
    // the brackets early.
    Query& change = ChangeQuery(QStringLiteral("delete from [%1]").arg(table));
    change.exec();
    dataset.close();
    dataset.open();
}
