#pragma once
#include "cashier/member_recharge_link.h"
#include "members/recharge_window.h"

// The settlement's recharge detour reaches the members' stored-value
// recharge through this: the cashier offers the interface, the members
// subsystem the window, and neither includes the other.
class MemberRechargeDetour : public SettlementRechargeWindow {
  public:
    explicit MemberRechargeDetour(ThyczForm* window) : window_(window) {}

    void ShowForSettlement(const Request& request, const Recharged& recharged) override {
        window_->ShowForSettlement(request.memberNumber, request.memberLabel, request.balanceText,
                                   request.ratioText, recharged);
    }

  private:
    ThyczForm* window_;
};
