#include "cashier/member_recharge_link.h"

#include <QLabel>

#include "db/change_query.h"
#include "platform/data/query.h"
#include "platform/data/values.h"

double RechargeRatio() {
    Query& q =
        ChangeQuery(QStringLiteral("select [启用比例],[折对比例] from [会员设置] order by rowid"));
    q.open();
    const double ratio = !q.eof() && q.field(0).asBool() ? q.field(1).asDouble() : 1.0;
    q.close();
    return ratio;
}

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
