/*
 * Lends out one shared statement, so each ChangeQuery call replaces the text behind references
 * handed out earlier.
 */
#include "db/change_query.h"

#include "db/data_module.h"

Query& ChangeQuery(const QString& sql) {
    Query& change = vexmorDMForm->ADOQ_change;
    change.setSql(sql);
    return change;
}

bool OpenFindsRow(Query& query) {
    query.open();
    const bool found = query.recordCount() > 0;
    query.close();
    return found;
}
