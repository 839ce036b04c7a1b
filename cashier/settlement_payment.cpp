#include "cashier/settlement_payment.h"

SettlementPayment SettlementPaymentValues(int methodIndex, bool statusTicked, double amountDue,
                                          double deposit, double entered, bool creditBill) {
    SettlementPayment p;
    p.method = QStringLiteral("现金");
    if (statusTicked) return p;
    const double paid = amountDue + deposit;
    p.deposit = deposit;
    p.received = paid;
    switch (methodIndex) {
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
        default:
            p.cash = paid;
            break;
    }
    return p;
}

QString SettlementState(bool credit, bool complimentary, bool cancelled) {
    if (credit) return QStringLiteral("挂帐");
    if (complimentary) return QStringLiteral("免费");
    if (cancelled) return QStringLiteral("退单");
    return QStringLiteral("已结帐");
}
