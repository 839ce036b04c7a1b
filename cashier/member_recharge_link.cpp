#include "cashier/member_recharge_link.h"

#include <QLabel>

#include "platform/data/values.h"

void RechargeBeforeSettlement(SettlementRechargeWindow* window, const QString& memberNumber,
                              const QString& memberLabel, QLabel* balanceLabel) {
    if (!window) return;
    SettlementRechargeWindow::Request request;
    request.memberNumber = memberNumber.trimmed();
    request.memberLabel = memberLabel;
    request.balanceText = balanceLabel->text();
    request.ratioText = dbvalue::numberText(RechargeRatio());
    window->ShowForSettlement(request, balanceLabel);
}
