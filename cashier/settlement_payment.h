#pragma once
#include <QString>

// What a direct settlement writes to the payment columns of [结帐单], by the
// method (its index in the method list: 0 "现金", 1 "储值卡", 2 "微信", 3 "支付宝",
// 4 "银行卡") and whether a status box is ticked, from the amount due A, the
// deposit P and the payment entered X. Only a stored-value payment counts X
// (the deduction); the others write A + P whatever was handed over. A status
// box writes "现金" and zeros. Every amount is in cents, as it is written.
struct SettlementPayment {
    QString method;
    double cash = 0;
    double storedValue = 0;
    double wechat = 0;
    double alipay = 0;
    double bankCard = 0;
    double voucher = 0;    // [代金券]
    double countCard = 0;  // [计次卡]
    double deposit = 0;    // [押金] of a new row
    double received = 0;   // [实收金额]
};

SettlementPayment SettlementPaymentValues(int methodIndex, bool statusTicked, double amountDue,
                                          double deposit, double entered, bool creditBill);

// [结帐状态] by the ticked status box: "挂帐", "免费", "退单", else "已结帐".
QString SettlementState(bool credit, bool complimentary, bool cancelled);

// The parts of a combined payment: cash K, vouchers V, bank card B and stored
// value S as entered, and the count-card part C; which of the four method
// boxes are ticked.
struct CombinedParts {
    double cash = 0;
    double voucher = 0;
    double bankCard = 0;
    double storedValue = 0;
    double countCard = 0;
    bool cashTicked = false;
    bool voucherTicked = false;
    bool bankCardTicked = false;
    bool storedValueTicked = false;
};

// [收款方式] of a combined payment: the name of the one ticked method box,
// else (none or several) "联合". The count-card part never counts.
QString CombinedPaymentMethod(const CombinedParts& parts);

// What a combined payment writes for the amount D, in cents: [现金] K less
// the change handed back, plus the deposit on a new row; [押金] of a new row the deposit unless a
// stored-value card pays (`storedValueMember`). [实收金额] is counted as the
// direct settlement counts it, the money taken in at the amount due: D less
// the count-card and stored-value parts, plus the deposit that [现金] holds,
// so it adds up with the payment columns the shift's takings are read from.
SettlementPayment CombinedPaymentValues(const CombinedParts& parts, double amount, double deposit,
                                        bool storedValueMember, bool creditBill);
