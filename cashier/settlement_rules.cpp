/*
 * Prices the bill by walking the open settlement list and rewriting its rows in place. The passes
 * share the list's cursor: each starts with first() and moves it, so callers must not expect to be
 * on the same row afterwards. A rate of 0 marks a line as free and shuts it to later rates.
 * ApplyMinimumCharge measures the amounts as they stand, so repricing lines after it would leave
 * its top-up out of date.
 */
#include "cashier/settlement_rules.h"

#include <QHash>

#include "core/money.h"
#include "db/change_query.h"
#include "platform/data/query.h"

namespace {

const QString kCode = QStringLiteral("项目编码");
const QString kItem = QStringLiteral("消费项目");
const QString kPrice = QStringLiteral("项目单价");
const QString kRate = QStringLiteral("打折比例");
const QString kQuantity = QStringLiteral("消费数量");
const QString kAmount = QStringLiteral("消费金额");

// Goods flags by code, read once per pass over the list.
class GoodsFlagCache {
  public:
    // The reference points into the hash, and a later lookup may insert and move entries, so
    // callers take the flag they need at once. Each pass has its own cache, so a change to the
    // goods is seen by the next pass.
    const GoodsFlags& operator()(const QString& code) {
        auto it = flags_.find(code);
        if (it == flags_.end()) it = flags_.insert(code, ReadGoodsFlags(code));
        return *it;
    }

  private:
    QHash<QString, GoodsFlags> flags_;
};

// An invalid variant leaves the price as it is.
void SetLine(Query& list, const QVariant& price, double amount) {
    list.edit();
    if (price.isValid()) list.setField(kPrice, price);
    list.setField(kAmount, FormatMoney(amount));
    list.post();
}

// A line a rate may change: not made free, and goods that allow a discount.
bool OpenToRate(Query& list, GoodsFlagCache& goods) {
    if (MoneyEquals(list.field(kRate).asDouble(), 0)) return false;
    return !goods(list.field(kCode).asString()).noDiscount;
}

// Every line open to a rate, minimum lines left out, rewritten at `rate`.
void RateOrdinaryLines(Query& list, double rate) {
    GoodsFlagCache goods;
    for (list.first(); !list.eof(); list.next()) {
        if (IsMinimumChargeLine(list.field(kItem).asString())) continue;
        if (OpenToRate(list, goods)) RepriceCurrentLine(list, rate);
    }
}

// A scheme marked for both groups, or for neither, applies to everyone; one marked for a single
// group applies to that group alone.
bool SchemeInScope(bool forMembers, bool forNonMembers, DiscountScope scope) {
    if (!forMembers && !forNonMembers) return true;  // marked for nobody: for everyone
    return scope == DiscountScope::Member ? forMembers : forNonMembers;
}

// The scheme of the highest [消费金额] not above the total, in scope.
QString ChooseScheme(double total, DiscountScope scope) {
    Query& q = ChangeQuery(
        QStringLiteral("select * from [优惠方案] where [消费金额]<=:xfje order by [消费金额] "
                       "DESC, rowid"));
    q.bindDouble(QStringLiteral("xfje"), total);
    q.open();
    QString scheme;
    for (; !q.eof(); q.next()) {
        if (SchemeInScope(q.field(QStringLiteral("会员方案")).asBool(),
                          q.field(QStringLiteral("非会员方案")).asBool(), scope)) {
            scheme = q.field(QStringLiteral("方案名称")).asString();
            break;
        }
    }
    q.close();
    return scheme;
}

// Every line open to a rate at the scheme's rate for its item, or its own.
void ApplyScheme(const QString& scheme, Query& list) {
    GoodsFlagCache goods;
    for (list.first(); !list.eof(); list.next()) {
        if (!OpenToRate(list, goods)) continue;
        Query& rate = ChangeQuery(
            QStringLiteral("select [打折比例] from [优惠明细] where [方案名称]=:famc and "
                           "[项目名称]=:xmmc order by rowid"));
        rate.bindText(QStringLiteral("famc"), scheme);
        rate.bindText(QStringLiteral("xmmc"), list.field(kItem).asString());
        rate.open();
        const double r = rate.eof() ? list.field(kRate).asDouble() : rate.field(0).asDouble();
        rate.close();
        RepriceCurrentLine(list, r);
    }
}

}  // namespace

bool IsMinimumChargeLine(const QString& item) {
    return item == kMinimumChargeItem || item == kMinimumTopUpItem;
}

// The amount is worked out from the unit price and not from the old amount, so rates replace each
// other: 2 × 50.00 at 0.9 is 90.00, and at 0.8 afterwards 80.00, not 72.00.
void RepriceCurrentLine(Query& list, double rate) {
    const double amount = list.field(kPrice).asDouble() * list.field(kQuantity).asDouble() * rate;
    list.edit();
    list.setField(kRate, FormatMoney(rate));
    list.setField(kAmount, FormatMoney(amount));
    list.post();
}

// The branch is recorded before its conditions are tested, so the caller can tell a rule that was
// on but did not apply from no rule at all. A threshold is met when the total equals it.
DiscountOutcome ApplyDiscountRule(const CheckoutSettings& s, DiscountScope scope, double total,
                                  Query& list) {
    DiscountOutcome out;
    const bool member = scope == DiscountScope::Member;
    if (s.wholeHouse) {
        out.branch = DiscountBranch::WholeHouse;
        if (!member) {
            out.rate = s.wholeHouseRate;
            RateOrdinaryLines(list, out.rate);
        }
    } else if (s.consumptionRate) {
        out.branch = DiscountBranch::ConsumptionRate;
        // The same scope logic as SchemeInScope: a rule is closed to a group only when it is
        // marked for the other group alone.
        const bool inScope = member ? s.rateForMembers || !s.rateForNonMembers
                                    : s.rateForNonMembers || !s.rateForMembers;
        if (inScope && CompareMoney(total, s.consumptionRateThreshold) >= 0) {
            out.rate = s.consumptionRateValue;
            RateOrdinaryLines(list, out.rate);
        }
    } else if (s.reduction) {
        out.branch = DiscountBranch::FixedReduction;
        const bool inScope = member ? s.reductionForMembers || !s.reductionForNonMembers
                                    : s.reductionForNonMembers || !s.reductionForMembers;
        if (inScope && CompareMoney(total, s.reductionThreshold) >= 0) {
            // No line is changed here; the reduction is only returned, and taking it off the bill
            // is left to the caller.
            out.reduction = s.reductionAmount;
        }
    } else if (s.schemes) {
        out.branch = DiscountBranch::Scheme;
        const QString scheme = ChooseScheme(total, scope);
        // The returned rate stays 1, because a scheme sets rates line by line.
        if (!scheme.isEmpty()) ApplyScheme(scheme, list);
    }
    return out;
}

void ApplyLevelPricing(double goodsRate, double roomRate, Query& list) {
    GoodsFlagCache goods;
    for (list.first(); !list.eof(); list.next()) {
        if (!OpenToRate(list, goods)) continue;
        const QString item = list.field(kItem).asString();
        if (item.contains(QStringLiteral("包间"))) {
            RepriceCurrentLine(list, roomRate);
        } else if (!IsMinimumChargeLine(item)) {
            RepriceCurrentLine(list, goodsRate);
        }
    }
}

void ApplyFreeTicket(Query& list) {
    GoodsFlagCache goods;
    bool free = false;
    // A separate search comes first because the ticket line may stand before the goods that make
    // it free.
    for (list.first(); !list.eof() && !free; list.next()) {
        free = goods(list.field(kCode).asString()).freeTicket;
    }
    if (!free) return;
    for (list.first(); !list.eof(); list.next()) {
        if (list.field(kCode).asString() != kTicketCode) continue;
        list.edit();
        // The rate must be 0 as well as the amount, or a later pass would compute the amount again
        // from the price that was kept.
        list.setField(kRate, FormatMoney(0));
        list.setField(kAmount, FormatMoney(0));
        list.post();
    }
}

// With a minimum of 200 and 150 counted, the chosen line gets 50.00; with 200 counted, all minimum
// lines stay at 0. Without a minimum line nothing is added. Running it again gives the same
// result, since old top-ups are not counted and the renamed line is found as the top-up row.
void ApplyMinimumCharge(double minimum, Query& list) {
    GoodsFlagCache goods;
    double counted = 0;  // D
    int topUpRow = 0;    // record numbers, 0 for none
    int minimumRow = 0;
    for (list.first(); !list.eof(); list.next()) {
        const QString item = list.field(kItem).asString();
        if (item == kMinimumTopUpItem) {
            if (topUpRow == 0) topUpRow = list.recNo();
        } else if (item == kMinimumChargeItem) {
            if (minimumRow == 0) minimumRow = list.recNo();
        } else if (!goods(list.field(kCode).asString()).noMinimum) {
            counted += list.field(kAmount).asDouble();
        }
    }
    // Zeroing comes before the comparison, so a top-up from an earlier run disappears once the
    // bill reaches the minimum. No rows are added or removed, so the record numbers noted above
    // still hold.
    for (list.first(); !list.eof(); list.next()) {
        if (IsMinimumChargeLine(list.field(kItem).asString())) SetLine(list, FormatMoney(0), 0);
    }
    if (CompareMoney(minimum, counted) <= 0) return;
    const int row = topUpRow != 0 ? topUpRow : minimumRow;
    if (row == 0) return;
    list.moveTo(row);
    list.edit();
    list.setField(kItem, kMinimumTopUpItem);
    list.setField(kPrice, FormatMoney(minimum - counted));
    list.setField(kAmount, FormatMoney(minimum - counted));
    list.post();
}

// Adds the stored amounts, rounded line by line: three lines of 1.11 at 0.9 are 1.00 each and sum
// to 3.00, not 2.997. Minimum lines are included, and an empty list gives 0.
double ListSum(Query& list) {
    double sum = 0;
    for (list.first(); !list.eof(); list.next()) sum += list.field(kAmount).asDouble();
    return sum;
}
