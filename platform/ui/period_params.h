#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

class QDateEdit;
class Query;
class TimeMaskEdit;

// A query period (PeriodParams): a date edit and a time mask edit for each
// end, bound as date-times to :time1 (start) and :time2 (end).

// The date-time of one end. A time that is incomplete or no time of day
// ("12:3_:__", "25:00:00") is a failed conversion: it throws
// std::invalid_argument, which reaches the default error report, and
// nothing is bound.
QDateTime PeriodEnd(const QDateEdit* date, const TimeMaskEdit* time);
// The same as text, "yyyy-mm-dd hh:nn:ss" (for the printed period labels).
QString PeriodText(const QDateEdit* date, const TimeMaskEdit* time);

// Binds :time1 and :time2.
void BindPeriod(Query& query, const QDateEdit* date1, const TimeMaskEdit* time1,
                const QDateEdit* date2, const TimeMaskEdit* time2);

// What openers do for the current day: both dates `day` (today by default,
// from the clock seam), the times "00:00:00" and "23:59:59".
void PresetPeriod(QDateEdit* date1, TimeMaskEdit* time1, QDateEdit* date2, TimeMaskEdit* time2,
                  const QDate& day = {});
