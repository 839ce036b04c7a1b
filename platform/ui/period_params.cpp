/*
 * Turns a date edit and a masked time edit into one end of a query period. The label text and the
 * query binding both go through PeriodEnd, so they read the fields the same way and refuse the
 * same input.
 */
#include "platform/ui/period_params.h"

#include <QDateEdit>
#include <stdexcept>

#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/time_mask_edit.h"

QDateTime PeriodEnd(const QDateEdit* date, const TimeMaskEdit* time) {
    const QTime t = time->time();
    if (!t.isValid()) {
        // The message quotes displayText(), which still shows the blanks that text() leaves out.
        throw std::invalid_argument(
            QStringLiteral("“%1”不是有效的时间").arg(time->displayText()).toStdString());
    }
    return QDateTime(date->date(), t);
}

QString PeriodText(const QDateEdit* date, const TimeMaskEdit* time) {
    return PeriodEnd(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void BindPeriod(Query& query, const QDateEdit* date1, const TimeMaskEdit* time1,
                const QDateEdit* date2, const TimeMaskEdit* time2) {
    // Both ends are converted before the first bind, so a bad end time throws while the query
    // still has its old parameters.
    const QDateTime start = PeriodEnd(date1, time1);
    const QDateTime end = PeriodEnd(date2, time2);
    query.bindDateTime(QStringLiteral("time1"), start);
    query.bindDateTime(QStringLiteral("time2"), end);
}

void PresetPeriod(QDateEdit* date1, TimeMaskEdit* time1, QDateEdit* date2, TimeMaskEdit* time2,
                  const QDate& day) {
    const QDate d = day.isValid() ? day : Today();
    date1->setDate(d);
    date2->setDate(d);
    time1->setStartOfDay();
    time2->setEndOfDay();
}
