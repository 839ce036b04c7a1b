/*
 * Packs the trimmed member number, the label and balance shown, and the current recharge ratio
 * into a request for the installed recharge window, and passes on the callback that receives the
 * new balance.
 */
#include "cashier/member_recharge_link.h"

#include "platform/data/values.h"

void RechargeBeforeSettlement(SettlementRechargeWindow* window, const QString& memberNumber,
                              const QString& memberLabel, const QString& balanceText,
                              const SettlementRechargeWindow::Recharged& recharged) {
    if (!window) return;
    SettlementRechargeWindow::Request request;
    request.memberNumber = memberNumber.trimmed();
    request.memberLabel = memberLabel;
    request.balanceText = balanceText;
    request.ratioText = dbvalue::numberText(RechargeRatio());
    window->ShowForSettlement(request, recharged);
}
