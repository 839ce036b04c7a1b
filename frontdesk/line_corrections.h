#pragma once
#include <QString>

// Corrections of a booked consumption line: a refund adds a "(退)" line
// that cancels part of it, a comp gives it away in place, a move hands it to
// another wristband's bill. Each keeps the new-consumption list, the
// wristband totals and the line's commission row ([标记编号] = its [编号]) in
// step, and writes all of it in one transaction.

// Room lines (a name containing "包间", the check-in's "包间费" too) and the
// minimum charge take no correction.
bool LineTakesNoCorrection(const QString& item);

// The booked line a refund or comp starts from.
struct BookedLine {
    qint64 id = 0;  // [编号]
    QString bill;
    QString wristband;
    QString code;
    QString item;
    QString technician;  // [服务生]
    QString billingMode;
    double price = 0;
    double quantity = 0;
};

// What is left to refund of a line: its quantity, capped by the item's lines
// of that code and name on the bill and wristband less their earlier refund
// lines; never below 0.
double RefundableQuantity(const BookedLine& line);

// A refund of `quantity` (above 0): for a package first its items as
// name + "(退)" at price 0, then the refund line at the line's price, one
// new-consumption row, the wristband's total, and the commission row's
// quantity lowered by `quantity` (never below 0).
void RefundLine(const BookedLine& line, double quantity);

// Whether the bill's wristband has a line of exactly that name.
bool WristbandHasLineNamed(const QString& bill, const QString& wristband, const QString& item);

// A comp: the line named + "(赠)" at price and amount 0, one new-consumption
// row at 0, the wristband's total, the commission row's amount 0.
void CompLine(const BookedLine& line);

// A move of the line to the target's bill and wristband, with its commission
// rows; both wristbands' totals recomputed.
void MoveLine(qint64 lineId, const QString& fromBill, const QString& fromWristband,
              const QString& toBill, const QString& toWristband);
