#pragma once
#include <QString>
#include <functional>

#include "core/recharge_ratio.h"

// The member recharge window as settlement reaches it: the members subsystem
// implements it and installs it on the cashier windows. Settlement sends the
// cashier there when the stored value does not cover the bill.
class SettlementRechargeWindow {
  public:
    virtual ~SettlementRechargeWindow() = default;

    struct Request {
        QString memberNumber;  // trimmed
        QString memberLabel;   // name and card kind, as the cashier window shows it
        QString balanceText;   // the balance the cashier window shows
        QString ratioText;     // the conversion ratio, shortest decimal text
    };
    // Given the member's new balance after a recharge.
    using Recharged = std::function<void(double balance)>;

    // Fills the window for a recharge from the till (Label7 to Label10 from the
    // request, both amounts 0, the first payment method, CallerMode Settlement) and
    // shows it modally. A recharge hands the member's new balance to
    // `recharged`.
    virtual void ShowForSettlement(const Request& request, const Recharged& recharged) = 0;
};

// The recharge detour of a settlement whose stored value is too low: fills
// and shows the recharge window (nothing without one installed). The
// settlement itself is not carried out; the cashier settles again.
void RechargeBeforeSettlement(SettlementRechargeWindow* window, const QString& memberNumber,
                              const QString& memberLabel, const QString& balanceText,
                              const SettlementRechargeWindow::Recharged& recharged);
