/*
 * Rebuilds the stored birthday list from the member table and reads phone numbers out of it.
 * RebuildBirthdayReminders reads the switch and the number of days, empties the table, tests each
 * member with BirthdayIsDue and inserts the hits, then opens the list that the birthday window
 * shows. The date rules sit in two functions without database access, which take the day or year
 * as a parameter.
 */
#include "members/birthday_reminders.h"

#include <QDateTime>

#include "db/data_module.h"
#include "members/member_list_upkeep.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

std::optional<QDate> BirthdayInYear(const QDate& birthday, int year) {
    if (!birthday.isValid()) return std::nullopt;
    const QDate day(year, birthday.month(), birthday.day());
    if (day.isValid()) return day;
    return QDate(year, 2, 28);
}

bool BirthdayIsDue(const QDate& birthday, const QDate& today, int daysAhead) {
    const std::optional<QDate> day = BirthdayInYear(birthday, today.year());
    if (!day) return false;
    // With today 10 March and 7 days ahead, 17 March gives 7 and is due, 18 March gives 8 and is
    // not, 9 March gives -1 and is past.
    const qint64 ahead = today.daysTo(*day);
    return ahead >= 0 && ahead <= daysAhead;
}

bool RebuildBirthdayReminders(TvexmorDMForm& dm, const QDate& today) {
    Query& settings = dm.ADODS_hysz;
    settings.close();
    settings.open();
    const bool enabled = settings.recordCount() > 0 && settings.field("启用提醒").asBool();
    const int daysAhead =
        settings.recordCount() > 0 ? static_cast<int>(settings.field("生日提醒").asInt()) : 0;
    settings.close();
    if (!enabled) return false;

    // Closed before its table is emptied and refilled; reopened below once the new rows are
    // committed.
    dm.ADODS_srtx.close();
    TransactionGuard transaction(dm.mainADOC);
    Query& change = dm.ADOQ_change;
    change.close();
    change.setSql(QStringLiteral("delete from [生日提醒]"));
    change.exec();

    // The member list as the member window keeps it: read in full once a run.
    Query& members = dm.ADODS_hyxx;
    OpenMemberList(members);
    for (members.first(); !members.eof(); members.next()) {
        const QDateTime birthday = members.field("生日").asDateTime();
        // A member without a valid birthday drops out here too, as BirthdayInYear gives nothing
        // for it.
        if (!BirthdayIsDue(birthday.date(), today, daysAhead)) continue;
        change.close();
        change.setSql(QStringLiteral(
            "insert into [生日提醒] ([会员生日],[会员编号],[会员姓名],[会员电话],[会员等级]) "
            "values(:hysr,:hybh,:hyxm,:hydh,:hydj)"));
        change.bindDateTime("hysr", birthday);
        change.bind("hybh", members.field("会员编号").value());
        change.bind("hyxm", members.field("会员姓名").value());
        change.bind("hydh", members.field("电话").value());
        change.bind("hydj", members.field("会员等级").value());
        change.exec();
    }
    CloseMemberList(members);
    transaction.commit();

    dm.ADODS_srtx.open();
    return true;
}

QStringList BirthdayPhoneNumbers(Query& list) {
    QStringList numbers;
    if (!list.isOpen()) return numbers;
    // The walk moves the list's own cursor and leaves it past the last row.
    for (list.first(); !list.eof(); list.next()) {
        const QString phone = list.field("会员电话").asString().trimmed();
        if (!phone.isEmpty()) numbers << phone;
    }
    return numbers;
}
