#pragma once
// Stands in for the member recharge window: records the request and
// recharges 100.

#include <QLabel>
#include <vector>

#include "cashier/member_recharge_link.h"
#include "db/data_module.h"
#include "platform/data/query.h"

namespace cashiertest {

class RecordingRecharge : public SettlementRechargeWindow {
  public:
    void ShowForSettlement(const Request& request, QLabel* balanceLabel) override {
        requests.push_back(request);
        Query q(vexmorDMForm->mainADOC,
                "update [会员信息] set [储值卡余额]=[储值卡余额]+100 where [会员编号]=:hybh");
        q.bindText("hybh", request.memberNumber);
        q.exec();
        balanceLabel->setText(QString::number(balanceLabel->text().toDouble() + 100, 'f', 2));
    }
    std::vector<Request> requests;
};

}  // namespace cashiertest
