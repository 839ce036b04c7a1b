#pragma once
#include <QDateTime>

// Rebuilds [成本分析] from the settled lines of the period (both ends
// included; "最低消费" and "最低消费补差" and codes not in [商品信息] left
// out): one row per item code with its sales quantity and amount, its
// average price, cost of sales and gross profit at the item's present unit
// cost. A new row's average price is its line's price after discount; later
// lines give amount / quantity. Quantity sums are kept to 6 decimals, so
// lines that cancel give 0 and an average price of 0. In one transaction: a
// failure keeps the previous result. One pass over the lines, one look-up
// per item and one insert per row.
void RebuildCostAnalysis(const QDateTime& begin, const QDateTime& end);
