/*
 * Works out which amounts go into the payment columns of a settled bill, without touching the
 * database or the window. One path serves a payment by a single method, the other a payment split
 * over several, and both finish by rounding every amount to cents. The state and method names are
 * chosen here too, so that the text stored in those columns has one source.
 */
#include "cashier/settlement_payment.h"

#include <algorithm>

#include "core/money.h"

namespace {

// The payment as it is written: every amount rounded to cents.
SettlementPayment InCents(SettlementPayment p) {
    // The list has to name every amount of SettlementPayment; one left out would be written
    // unrounded. The parameter is a copy, so the caller's values stay as they were.
    for (double* amount : {&p.cash, &p.storedValue, &p.wechat, &p.alipay, &p.bankCard, &p.voucher,
                           &p.countCard, &p.deposit, &p.received})
        *amount = RoundToCents(*amount);
    return p;
}

}  // namespace

SettlementPayment SettlementPaymentValues(int methodIndex, bool statusTicked, double amountDue,
                                          double deposit, double entered, bool creditBill) {
    SettlementPayment p;
    p.method = QStringLiteral("现金");
    // Returns before any amount is set, so the deposit is zero as well.
    if (statusTicked) return p;
    // The deposit was taken earlier and is already subtracted from the amount due, so adding it
    // back gives the whole payment: 70.00 due with a 30.00 deposit makes 100.00.
    const double paid = RoundToCents(amountDue + deposit);
    p.deposit = deposit;
    p.received = paid;
    switch (methodIndex) {
        // The card covers what was entered and the deposit counts as cash. With 70.00 entered and
        // a 30.00 deposit, a new row gets 70.00 stored value, 30.00 cash and 30.00 received.
        case 1:
            p.method = QStringLiteral("储值卡");
            p.cash = deposit;
            p.storedValue = entered;
            p.received = creditBill ? 0 : deposit;
            break;
        case 2:
            p.method = QStringLiteral("微信");
            p.wechat = paid;
            break;
        case 3:
            p.method = QStringLiteral("支付宝");
            p.alipay = paid;
            break;
        case 4:
            p.method = QStringLiteral("银行卡");
            p.bankCard = paid;
            break;
        // Index 0 and any index without a case of its own are written as cash.
        default:
            p.cash = paid;
            break;
    }
    return InCents(p);
}

// The first true flag wins, in the order credit, complimentary, cancelled.
QString SettlementState(bool credit, bool complimentary, bool cancelled) {
    if (credit) return QStringLiteral("挂帐");
    if (complimentary) return QStringLiteral("免费");
    if (cancelled) return QStringLiteral("退单");
    return QStringLiteral("已结帐");
}

QString CombinedPaymentMethod(const CombinedParts& parts) {
    const int ticked = int(parts.cashTicked) + int(parts.voucherTicked) +
                       int(parts.bankCardTicked) + int(parts.storedValueTicked);
    // Past this line exactly one box is ticked, which is why the last return needs no test.
    if (ticked != 1) return QStringLiteral("联合");
    if (parts.cashTicked) return QStringLiteral("现金");
    if (parts.voucherTicked) return QStringLiteral("代金券");
    if (parts.bankCardTicked) return QStringLiteral("银行卡");
    return QStringLiteral("储值卡");
}

// For 100.00 due and a 20.00 deposit on a new row, 80.00 cash and a 50.00 voucher make 130.00 paid
// and 30.00 change. Cash becomes 50.00 + 20.00 = 70.00 and received 120.00, which equals cash plus
// voucher.
SettlementPayment CombinedPaymentValues(const CombinedParts& parts, double amount, double deposit,
                                        bool storedValueMember, bool creditBill) {
    SettlementPayment p;
    p.method = CombinedPaymentMethod(parts);
    const double depositInCash = creditBill ? 0 : deposit;
    // The change goes back in cash: [现金] keeps what stays in the till, as
    // the direct settlement's does, so the shift's cash agrees with the bills.
    const double paid =
        parts.cash + parts.voucher + parts.bankCard + parts.storedValue + parts.countCard;
    // An underpayment gives no change instead of a negative one, which would raise the cash
    // column.
    const double change = std::max(0.0, RoundToCents(paid - amount));
    // Change can exceed the cash handed over, for instance when a voucher alone is worth more than
    // the bill; the cash part then stops at 0.
    p.cash = std::max(0.0, parts.cash - change) + depositInCash;
    p.storedValue = parts.storedValue;
    p.voucher = parts.voucher;
    p.bankCard = parts.bankCard;
    p.countCard = parts.countCard;
    p.deposit = storedValueMember ? 0 : deposit;
    p.received = amount - parts.countCard - parts.storedValue + depositInCash;
    return InCents(p);
}
