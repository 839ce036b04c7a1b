#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

// The birthday reminder list [生日提醒], rebuilt by the login. Kept in this
// header so the login window can run it without the members library.

// The day of `year` on which a birthday is remembered: the same month and
// day; 29 February in a common year is remembered on 28 February. Nothing
// for a member without a birthday.
inline std::optional<QDate> BirthdayInYear(const QDate& birthday, int year) {
    if (!birthday.isValid()) return std::nullopt;
    const QDate day(year, birthday.month(), birthday.day());
    if (day.isValid()) return day;
    return QDate(year, 2, 28);
}

// Whether a birthday falls from today up to today plus `daysAhead` days,
// taken in today's year: the window does not run over the year's end.
inline bool BirthdayIsDue(const QDate& birthday, const QDate& today, int daysAhead) {
    const std::optional<QDate> day = BirthdayInYear(birthday, today.year());
    if (!day) return false;
    const qint64 ahead = today.daysTo(*day);
    return ahead >= 0 && ahead <= daysAhead;
}

// When [会员设置].[启用提醒] is on: empties [生日提醒], refills it with the
// members whose birthday is due within [会员设置].[生日提醒] days (in member
// number order), and opens ADODS_srtx on it; returns true. When it is off,
// nothing is touched (the old rows stay) and false is returned. The refill is
// one transaction, so a failure leaves the old list.
inline bool RebuildBirthdayReminders(TvexmorDMForm& dm, const QDate& today) {
    Query& settings = dm.ADODS_hysz;
    settings.close();
    settings.open();
    const bool enabled = settings.recordCount() > 0 && settings.field("启用提醒").asBool();
    const int daysAhead =
        settings.recordCount() > 0 ? static_cast<int>(settings.field("生日提醒").asInt()) : 0;
    settings.close();
    if (!enabled) return false;

    dm.ADODS_srtx.close();
    TransactionGuard transaction(dm.mainADOC);
    Query& change = dm.ADOQ_change;
    change.close();
    change.setSql(QStringLiteral("delete from [生日提醒]"));
    change.exec();

    Query& members = dm.ADODS_hyxx;
    members.close();
    members.open();
    for (members.first(); !members.eof(); members.next()) {
        const QDateTime birthday = members.field("生日").asDateTime();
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
    members.close();
    transaction.commit();

    dm.ADODS_srtx.open();
    return true;
}

// The phone numbers of the list that are not empty, one per row, in list
// order (the "短信" button hands them to the SMS window).
inline QStringList BirthdayPhoneNumbers(Query& list) {
    QStringList numbers;
    if (!list.isOpen()) return numbers;
    for (list.first(); !list.eof(); list.next()) {
        const QString phone = list.field("会员电话").asString().trimmed();
        if (!phone.isEmpty()) numbers << phone;
    }
    return numbers;
}
