#pragma once
#include <QString>

#include "cashier/checkout_settings.h"

class Query;

// The pricing rules of a bill at the till, on the rows of the settlement list
// [临时结帐单] as an opened dataset shows them (in list order). A rewritten
// line gets [打折比例] = rate and [消费金额] = [项目单价] × [消费数量] × rate,
// both as "0.00" text, so every later sum reads the rounded values back.

inline const QString kMinimumChargeItem = QStringLiteral("最低消费");
inline const QString kMinimumTopUpItem = QStringLiteral("最低消费补差");
inline const QString kTicketCode = QStringLiteral("001");

// "最低消费" or "最低消费补差".
bool IsMinimumChargeLine(const QString& item);

// Whose rules apply: the preparation prices every bill as a non-member's; a
// member identified at the till has the member rules.
enum class DiscountScope { NonMember, Member };

enum class DiscountBranch { None, WholeHouse, ConsumptionRate, FixedReduction, Scheme };

struct DiscountOutcome {
    DiscountBranch branch = DiscountBranch::None;  // the branch whose switch was on
    double rate = 1;                               // R, the rate shown
    double reduction = 0;                          // F, the fixed reduction
};

// The first enabled discount rule of [消费设置] in the order whole house,
// consumption rate, fixed reduction, scheme; exactly one branch runs, and a
// branch whose condition fails (threshold, scope) does nothing and stops the
// search. `total` is T. Lines whose rate is 0 (made free, such as a room's
// free ticket) and goods marked [不打折] keep their price. For members the
// whole-house branch changes nothing (the preparation priced the lines
// already); None tells the member rules to go on with level pricing.
DiscountOutcome ApplyDiscountRule(const CheckoutSettings& settings, DiscountScope scope,
                                  double total, Query& list);

// A member's level pricing: every line open to a rate (not made free, goods
// not [不打折]) is rewritten, a line whose name contains "包间" (the room line
// and room fees) at `roomRate`, any other line but the minimum lines at
// `goodsRate`.
void ApplyLevelPricing(double goodsRate, double roomRate, Query& list);

// When a line's goods have [免门票], every "001" line gets rate and amount 0
// (its price stays).
void ApplyFreeTicket(Query& list);

// The minimum charge L against D, the amounts of the lines that are not
// minimum lines and whose goods count towards the minimum: every minimum line
// is zeroed, and when L > D the first "最低消费补差" line, or else the first
// "最低消费" line (renamed "最低消费补差"), gets price and amount L − D.
void ApplyMinimumCharge(double minimum, Query& list);

// A, the sum of [消费金额] of the list.
double ListSum(Query& list);

// Rewrites the current line at a rate (see above) and posts it.
void RepriceCurrentLine(Query& list, double rate);
