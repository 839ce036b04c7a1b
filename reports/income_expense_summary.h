#pragma once
#include <QDate>
#include <QString>

// The entries of the finance window's type box "项目类型：".
inline const QString kAllTypes = QStringLiteral("全部项目");
inline const QString kExpenseType = QStringLiteral("费用");
inline const QString kIncomeType = QStringLiteral("收入");

// Rebuilds [费用收入汇总] from the journal rows dated `from` to `to` (both
// days included), newest first, restricted to one [项目类型] when `typeChoice`
// is "费用" or "收入" (kept on ADOQ_fysrxx as its filter): one row per type
// name with the signed, unrounded sum of [金额], the [项目类型] of the first
// row met and the remark of its type. One transaction: a failure keeps the
// previous summary whole. Reopens ADODS_fysrhz.
void RebuildIncomeExpenseSummary(const QDate& from, const QDate& to, const QString& typeChoice);

// Opens the journal rows of one type name in the period for the finance
// window's detail list (ADOQ_fysrmx), newest first.
void OpenIncomeExpenseDetail(const QString& typeName, const QDate& from, const QDate& to);
