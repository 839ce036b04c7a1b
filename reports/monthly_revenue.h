#pragma once
#include <QDate>
#include <QString>

// Rebuilds [月营业报表] from the bills paid on the days `from` to `to` (whole
// days) in the state `state` (empty: every state): one row per day of payment
// with the plain, unrounded sums of the 11 money columns, each bill added in
// the order the bills were written. One insert of the day sums after the
// delete, in one transaction, so a failure keeps the previous report whole.
// Leaves ADODS_yyybb closed.
void RebuildMonthlyRevenue(const QDate& from, const QDate& to, const QString& state);
