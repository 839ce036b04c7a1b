#pragma once
#include <QString>
#include <QVariant>

// How a report prints a value under a display format, the way the system's
// layouts write them:
// - number formats with "0" and "#" placeholders ("0.00", "0", "#,##0.00",
//   "0.##"), rounded half away from zero; text around the placeholders stays;
// - date and time formats with the tokens yyyy yy mm m dd d hh h nn n ss s zzz
//   ("mm" right after an hour token, or right before a seconds token, is
//   minutes), text in quotes kept as it stands;
// - no format: numbers in their shortest form, a date-time as the data layer
//   shows it (the date alone at midnight, the time alone on 1899-12-30).
// A null value prints as empty text under any format.
QString FormatReportValue(const QVariant& value, const QString& format = {});

// The number formats alone, for sums: FormatReportNumber(12.5, "0.00") is "12.50".
QString FormatReportNumber(double value, const QString& format);

// Reads a value as a date-time: QDateTime, QDate (at midnight), QTime (on
// 1899-12-30) or stored text "yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd", "hh:nn:ss".
// Invalid when it is none of these.
QDateTime ReportValueAsDateTime(const QVariant& value);
