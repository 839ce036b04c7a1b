#pragma once
#include <QDateTime>
#include <QString>

// The average unit price of an item's summary row: the amount over the
// quantity rounded to cents, or the amount itself when the quantity is 0.
double AverageUnitPrice(double amount, double quantity);

// Rebuilds [商品消费汇总] from the settled lines booked in the period (minimum
// charges left out) whose item name contains `keyword` (trimmed; blank adds
// no condition): one row per item name with the quantity sum (kept to 6
// decimals), the unrounded amount sum and the average unit price. Rows whose
// quantity comes to 0 stay in the table; the list leaves them out. One
// transaction: a failure keeps the previous summary whole. Leaves
// ADODS_spxfhz closed.
void RebuildGoodsSummary(const QDateTime& begin, const QDateTime& end, const QString& keyword);
