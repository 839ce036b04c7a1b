#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Query;
class TvexmorDMForm;

// The birthday reminder list [生日提醒], rebuilt after each login.

// The day of `year` on which a birthday is remembered: the same month and
// day; 29 February in a common year is remembered on 28 February. Nothing
// for a member without a birthday.
std::optional<QDate> BirthdayInYear(const QDate& birthday, int year);

// Whether a birthday falls from today up to today plus `daysAhead` days,
// taken in today's year: the window does not run over the year's end.
bool BirthdayIsDue(const QDate& birthday, const QDate& today, int daysAhead);

// When [会员设置].[启用提醒] is on: empties [生日提醒], refills it with the
// members whose birthday is due within [会员设置].[生日提醒] days (in member
// number order), and opens ADODS_srtx on it; returns true. When it is off,
// nothing is touched (the old rows stay) and false is returned. The refill is
// one transaction, so a failure leaves the old list.
bool RebuildBirthdayReminders(TvexmorDMForm& dm, const QDate& today);

// The phone numbers of the list that are not empty, one per row, in list
// order (the "短信" button hands them to the SMS window).
QStringList BirthdayPhoneNumbers(Query& list);
