#include "core/instant_reminders.h"

#include <QTableView>
#include <QWidget>

#include "core/reminder_window.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/reopen_after_write.h"
#include "platform/ui/query_grid.h"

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

void AddInstantReminder(const QString& time, const QString& text, bool listShown) {
    qint64 number = 1;
    if (listShown) {
        Query& count = ChangeQuery(QStringLiteral("select count(*) from [即时提醒]"));
        count.open();
        number = count.field(0).asInt() + 1;
        count.close();
    } else {
        ChangeQuery(QStringLiteral("delete from [即时提醒]")).exec();
    }
    Query& add = ChangeQuery(QStringLiteral(
        "insert into [即时提醒] ([序号],[提醒时间],[提醒内容]) values(:xh,:txsj,:txnr)"));
    add.bindInt(QStringLiteral("xh"), number);
    add.bindText(QStringLiteral("txsj"), time);
    add.bindText(QStringLiteral("txnr"), text);
    add.exec();
}

void ShowReminders(TtxckForm& window, const QWidget& console) {
    if (Query* list = GridQuery(window.DBGrid1())) {
        list->close();
        list->open();
    }
    ReloadQueryGrid(window.DBGrid1(), {30, 60, 250});
    const int left = console.width() - window.width() - 5;
    const int lowest = console.height() - window.height() - 10;
    for (int top = console.height(); top >= lowest; top -= 5) {
        window.move(left, top);
        window.show();
    }
    if (window.y() != lowest) {
        window.move(left, lowest);
        window.show();
    }
}
