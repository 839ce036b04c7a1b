#pragma once
#include <QDateTime>
#include <QString>

#include "core/sentinels.h"

// One [结帐单] row as a settlement, a counter sale or a member recharge
// writes it. Every writer fills this record and inserts it with one
// statement, so the 25 columns keep one order and one shape.
struct SettledBillRow {
    QString number;                            // [帐单号]
    QString wristband = EmptyTextMarker;       // [手牌号]
    double deposit = 0;                        // [押金]
    double consumed = 0;                       // [消费金额]
    double discount = 0;                       // [优惠金额]
    double received = 0;                       // [实收金额]
    double signingReduction = 0;               // [签单/抹零]
    QString signer = EmptyTextMarker;          // [签单人]
    QString method;                            // [收款方式]
    double cash = 0;                           // [现金]
    double storedValue = 0;                    // [储值卡]
    double voucher = 0;                        // [代金券]
    double bankCard = 0;                       // [银行卡]
    double countCard = 0;                      // [计次卡]
    QDateTime paidAt;                          // [收款时间]
    QDateTime arrivedAt;                       // [进店时间]: null when invalid
    QString state;                             // [结帐状态]
    QString bankCardNumber = EmptyTextMarker;  // [银行卡号]
    QString memberNumber = EmptyTextMarker;    // [会员编号]
    QString memberName = EmptyTextMarker;      // [会员姓名]
    QString remark = EmptyTextMarker;          // [结帐备注]
    double wechat = 0;                         // [微信]
    double alipay = 0;                         // [支付宝]
};

// Inserts the row with [收款人] the logged-in operator and [当前状态]
// "已离店", through the data module's connection (the caller's transaction).
void InsertSettledBillRow(const SettledBillRow& row);
