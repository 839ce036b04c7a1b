#pragma once
#include <QColor>
#include <QDate>
#include <QString>

// The profit rate of a statement column: "暂时无法统计" when the income
// (sales plus other income) is 0 at cents; otherwise profit × 10000 / income
// taken to the nearest whole number (halves to even), shown as that number /
// 100 in "0.00" and "%".
QString ProfitRateText(double income, double profit);

// The font colour of a statement row by its label: the three section rows
// red, the five sub-total rows and the rate navy, type rows black.
QColor StatementRowColor(const QString& label);

// Rebuilds [经营情况] for the days `from` to `to`: the income, cost and profit
// rows with the period and all-time amounts as "0.00" texts, a row per
// income or expense type whose all-time amount is not 0, and the profit
// rates. One transaction: a failure keeps the previous statement whole.
// Leaves ADODS_jyqk closed.
void RebuildBusinessStatement(const QDate& from, const QDate& to);

// Which detail a statement row shows, by its label.
enum class StatementDetail { None, SalesIncome, OtherIncome, CostOfSales, OtherExpenses, TypeRow };
StatementDetail StatementDetailOf(const QString& label);
