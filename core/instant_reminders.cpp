#include "core/instant_reminders.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"

void EmptyInstantReminders() {
    Query& reminders = vexmorDMForm->ADODS_jstx;
    reminders.close();
    Query& change = ChangeQuery(QStringLiteral("delete from [即时提醒]"));
    change.exec();
    reminders.open();
}
