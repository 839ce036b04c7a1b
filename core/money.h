#pragma once
#include <QString>
#include <QtGlobal>

#include "platform/ui/numeric_text.h"

// Money is held in doubles and rounded only where the system says so.

// x * 100 rounded to the nearest whole number, ties to the even one, / 100.
// The tie is judged on the double that x * 100 really is: 0.125 * 100 is
// exactly 12.5 and gives 0.12, 2.675 * 100 also comes out as exactly 267.5 and
// gives 2.68, while 1.005 * 100 is 100.49999... and gives 1.00. Not-finite
// values come back unchanged.
double RoundToCents(double x);

// The cents of a product and of a quotient, rounded as RoundToCents rounds,
// with the 100 applied first and then left to right: a line amount is
// (price * 100 * quantity) rounded / 100, an average price
// (amount * 100 / quantity) rounded / 100. The order matters for the double
// that decides a tie: 1.25 * 100 * 0.5 is exactly 62.5 and gives 0.62. A
// divisor of 0 gives a value that is not finite (callers decide what a zero
// divisor means).
double RoundProductToCents(double a, double b);
double RoundQuotientToCents(double amount, double divisor);

// The amount due at checkout, by the two checkout settings:
//  - truncate ([结帐取整]): cut to whole units, the fraction dropped towards zero;
//  - otherwise roundHalfUp ([结帐四舍五入]): x + 0.5 cut to whole units;
//  - otherwise x unchanged.
// A sum of cent amounts that falls a hair short of a whole cent through the
// doubles' binary error (0.06 + 0.57 + 0.37 is 0.99999...) counts as that
// cent before cutting, so 1.00 is not cut to 0.
double RoundAmountDue(double x, bool truncate, bool roundHalfUp);
// The same with the two settings read from [消费设置] through the data
// module's connection.
double RoundAmountDue(double x);

struct AmountDueRounding {
    bool truncate = false;     // [结帐取整]
    bool roundHalfUp = false;  // [结帐四舍五入]
};
// The single row of [消费设置]; both off when the row is missing.
AmountDueRounding ReadAmountDueRounding();

// Whole cents of an amount, rounded as RoundToCents rounds.
qint64 MoneyToCents(double x);

// Compares two amounts at cent precision (each rounded as RoundToCents
// rounds): -1, 0 or 1. Money is never compared with == on doubles.
int CompareMoney(double a, double b);
inline bool MoneyEquals(double a, double b) { return CompareMoney(a, b) == 0; }

// Money text "0.00": two decimals, no thousands separator, rounded as
// RoundToCents rounds, so that reading a shown amount back gives the amount
// as the system rounds it. Negative zero shows as "0.00". The same text as a
// money column of a grid (MoneyText).
QString FormatMoney(double x);
// "￥" + FormatMoney(x).
QString FormatMoneyWithSign(double x);

// ParseMoney (reading money text) is with the edits: platform/ui/numeric_text.h.
