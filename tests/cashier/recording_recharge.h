#pragma once
// Stands in for the member recharge window: records the request and
// recharges 100.

#include <vector>

#include "cashier/member_recharge_link.h"
#include "db/data_module.h"
#include "platform/data/query.h"

namespace cashiertest {

class RecordingRecharge : public SettlementRechargeWindow {
  public:
    void ShowForSettlement(const Request& request, const Recharged& recharged) override {
        requests.push_back(request);
        Query q(vexmorDMForm->mainADOC,
                "update [会员信息] set [储值卡余额]=[储值卡余额]+100 where [会员编号]=:hybh");
        q.bindText("hybh", request.memberNumber);
        q.exec();
        recharged(request.balanceText.toDouble() + 100);
    }
    std::vector<Request> requests;
};

}  // namespace cashiertest
