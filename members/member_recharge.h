#pragma once
#include <QString>

class ThyczForm;
class TyzkczForm;
class TjckczForm;

// The three recharge windows that "充值" chooses from by card type.
struct RechargeWindows {
    ThyczForm* storedValue = nullptr;  // "储值卡"
    TyzkczForm* bathFee = nullptr;     // "浴资卡"
    TjckczForm* countCard = nullptr;   // the name of a count-card type
};

// "充值" for the member of the number (the right and the list were checked by
// the caller): "折扣卡不能进行充值！" for a discount card, else the window of
// the card type. The card's state and validity are not looked at.
void RechargeMember(const RechargeWindows& windows, const QString& memberNumber);
