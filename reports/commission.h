#pragma once
#include <QDateTime>
#include <QString>

// One commission row of [员工提成] as the commission query reads it.
struct CommissionQueryRow {
    int kind = 2;         // [提成类别]: 1 a fixed amount per unit, any other a ratio
    double rate = 0;      // [提成比例]: the amount per unit, or the ratio as a fraction
    double quantity = 0;  // [数量]
    double price = 0;     // [消费金额]: the unit price, 0 once comped
    double discount = 1;  // [打折比例]
};

// The commission of one row, unrounded: quantity × rate for kind 1,
// price × quantity × discount × rate otherwise.
double CommissionOf(const CommissionQueryRow& row);
// "按金额提成" for kind 1, "按比例提成" otherwise.
QString CommissionKindText(int kind);
// The rate the detail shows: 0 for kind 1, the ratio otherwise.
double CommissionRateShown(const CommissionQueryRow& row);
// The amount the service was sold for: RoundToCents(price × quantity × discount).
double CommissionSalesAmount(const CommissionQueryRow& row);

// Rebuilds [员工提成汇总] from the commission rows served in the period: one
// row per technician number, named after the first row met (in the order the
// rows were written), its total rounded to cents after each addition. The
// delete and the inserts are one transaction, so a failure keeps the previous
// totals whole. Leaves ADODS_ygtchz closed.
void RebuildCommissionTotals(const QDateTime& begin, const QDateTime& end);

// Rebuilds [员工提成明细] with the commission rows of one technician served in
// the period, in one transaction. Leaves ADODS_ygtcmx closed.
void RebuildCommissionDetail(const QString& technicianNumber, const QDateTime& begin,
                             const QDateTime& end);
