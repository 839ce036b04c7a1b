/*
 * Rounds amounts to cents or whole units, compares them and turns them into text. The cent
 * functions share RoundHalfEven, so a stored, a compared and a computed amount agree on ties. The
 * rounding of the amount due is separate and depends on two settings in the database.
 */
#include "core/money.h"

#include <cmath>
#include <limits>

#include "db/data_module.h"
#include "platform/data/grid_columns.h"
#include "platform/data/query.h"

namespace {

// Nearest whole number, ties to the even one, without relying on the
// floating-point environment's rounding mode.
double RoundHalfEven(double y) {
    const double below = std::floor(y);
    const double fraction = y - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    // On a tie, 12.5 stays at the even 12, while 267.5 goes up from the odd 267 to 268.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// Far below half a cent and far above the binary error of summing cent
// amounts of any size a till sees.
constexpr double kCentNoise = 1e-6;

double SnapToCentNoise(double x) {
    const double cents = RoundToCents(x);
    return std::fabs(cents - x) < kCentNoise ? cents : x;
}

}  // namespace

double RoundToCents(double x) {
    if (!std::isfinite(x)) return x;
    return RoundHalfEven(x * 100.0) / 100.0;
}

double RoundProductToCents(double a, double b) {
    const double y = a * 100.0 * b;
    if (!std::isfinite(y)) return y;
    return RoundHalfEven(y) / 100.0;
}

double RoundQuotientToCents(double amount, double divisor) {
    const double y = amount * 100.0 / divisor;
    if (!std::isfinite(y)) return y;
    return RoundHalfEven(y) / 100.0;
}

double RoundAmountDue(double x, bool truncate, bool roundHalfUp) {
    if (!std::isfinite(x)) return x;
    // Truncation is tested first and wins when both settings are on.
    if (truncate) return std::trunc(SnapToCentNoise(x));
    if (roundHalfUp) return std::trunc(SnapToCentNoise(x) + 0.5);
    return x;
}

AmountDueRounding ReadAmountDueRounding() {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [结帐取整],[结帐四舍五入] from [消费设置] order by rowid"));
    q.open();
    AmountDueRounding rounding;
    if (q.recordCount() == 0) return rounding;
    q.first();
    rounding.truncate = q.field(0).asBool();
    rounding.roundHalfUp = q.field(1).asBool();
    return rounding;
}

// Reads the settings on each call; for many amounts, read them once and use the other overload.
double RoundAmountDue(double x) {
    const AmountDueRounding rounding = ReadAmountDueRounding();
    return RoundAmountDue(x, rounding.truncate, rounding.roundHalfUp);
}

qint64 MoneyToCents(double x) {
    if (std::isnan(x)) return 0;
    const double cents = RoundHalfEven(x * 100.0);
    // Converting a double outside the range of qint64 is undefined, so the result is clamped just
    // below that limit.
    constexpr double kLimit = 9.0e18;
    if (cents >= kLimit) return std::numeric_limits<qint64>::max();
    if (cents <= -kLimit) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(cents);
}

int CompareMoney(double a, double b) {
    const qint64 ca = MoneyToCents(a);
    const qint64 cb = MoneyToCents(b);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

QString FormatMoney(double x) { return MoneyText(x); }

QString FormatMoneyWithSign(double x) { return QStringLiteral("￥") + FormatMoney(x); }
