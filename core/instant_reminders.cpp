#include "core/instant_reminders.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/reopen_after_write.h"

void EmptyInstantReminders() {
    ReopenAfterWrite reminders{&vexmorDMForm->ADODS_jstx};
    // An empty list needs no write: the console's creation then waits for no
    // other program that is writing to the database.
    if (OpenFindsRow(ChangeQuery(QStringLiteral("select 1 from [即时提醒]")))) {
        Query& change = ChangeQuery(QStringLiteral("delete from [即时提醒]"));
        change.exec();
    }
    reminders.reopen();
}
