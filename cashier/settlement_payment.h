#pragma once
#include <QString>

// What a direct settlement writes to the payment columns of [结帐单], by the
// method (ComboBox1's index: 0 "现金", 1 "储值卡", 2 "微信", 3 "支付宝",
// 4 "银行卡") and whether a status box is ticked, from the amount due A, the
// deposit P and the payment entered X. Only a stored-value payment counts X
// (the deduction); the others write A + P whatever was handed over. A status
// box writes "现金" and zeros.
struct SettlementPayment {
    QString method;
    double cash = 0;
    double storedValue = 0;
    double wechat = 0;
    double alipay = 0;
    double bankCard = 0;
    double deposit = 0;   // [押金] of a new row
    double received = 0;  // [实收金额]
};

SettlementPayment SettlementPaymentValues(int methodIndex, bool statusTicked, double amountDue,
                                          double deposit, double entered, bool creditBill);

// [结帐状态] by the ticked status box: "挂帐", "免费", "退单", else "已结帐".
QString SettlementState(bool credit, bool complimentary, bool cancelled);
