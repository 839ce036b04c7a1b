#pragma once
#include <QDate>
#include <QStringList>

#include "platform/data/list_filter.h"

// The 11 money columns of [月营业报表], in table order.
const QStringList& MonthlyRevenueColumns();

// Rebuilds [月营业报表] from the bills paid on the days `from` to `to` (whole
// days) that pass `billFilter` (a state filter, or empty for every state):
// one row per day of payment with the plain, unrounded sums of the 11 money
// columns. The delete and the inserts are one transaction, so a failure keeps
// the previous report whole. Leaves ADODS_yyybb closed.
void RebuildMonthlyRevenue(const QDate& from, const QDate& to, const ListFilter& billFilter);
