#pragma once
#include <QString>

// The single row of [消费设置] as settlement reads it; every switch off and
// every rate 1 when the row is missing.
struct CheckoutSettings {
    bool truncate = false;     // [结帐取整]
    bool roundHalfUp = false;  // [结帐四舍五入]
    bool wholeHouse = false;   // [启用全场打折]
    double wholeHouseRate = 1;
    bool consumptionRate = false;  // [启用消费打折]
    double consumptionRateThreshold = 0;
    double consumptionRateValue = 1;
    bool rateForMembers = false;     // [会员打折]
    bool rateForNonMembers = false;  // [非会员打折]
    bool reduction = false;          // [启用消费优惠]
    double reductionThreshold = 0;
    double reductionAmount = 0;
    bool reductionForMembers = false;     // [会员优惠]
    bool reductionForNonMembers = false;  // [非会员优惠]
    bool schemes = false;                 // [启用消费打折方案]
    bool anyLineDiscount = false;         // [任意打折]
};

CheckoutSettings ReadCheckoutSettings();

// The flags of the goods row of a code; all false when no goods has it
// (minimum, room and surcharge lines).
struct GoodsFlags {
    bool noMinimum = false;   // [不最低消费]
    bool noDiscount = false;  // [不打折]
    bool freeTicket = false;  // [免门票]
};
GoodsFlags ReadGoodsFlags(const QString& goodsCode);
