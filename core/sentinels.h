#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Constants of the system, used with exactly these texts.

// Bound to a key parameter so that a query opens with no rows (an empty grid
// that still shows its column titles).
inline const QString NoMatchKey = QStringLiteral("XXXYYYZZZ");

// The same for a date or a period: no row is dated on this day.
inline const QString NoRowDateText = QStringLiteral("2010-01-01");
inline QDate NoRowDate() { return QDate(2010, 1, 1); }

// Start of the current shift while no handover has been recorded yet.
inline const QString FirstShiftStartText = QStringLiteral("2010-01-01 00:00:00");
inline QDateTime FirstShiftStart() { return QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0)); }

// Stored in an optional text column to mean "none".
inline const QString EmptyTextMarker = QStringLiteral("*");

// The built-in operator that passes every rights check.
inline const QString SuperUserName = QStringLiteral("超级用户");
