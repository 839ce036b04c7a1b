/*
 * Reuses one shared query, closed first to drop an earlier statement, and appends after the
 * combo's existing entries.
 */
#include "db/pick_list_fill.h"

#include <QComboBox>

#include "db/data_module.h"

void AppendFirstColumn(QComboBox* combo, const QString& sql) {
    Query& list = vexmorDMForm->ADODS_list;
    list.close();
    list.setSql(sql);
    list.open();
    for (list.first(); !list.eof(); list.next()) combo->addItem(list.field(0).asString());
    list.close();
}
