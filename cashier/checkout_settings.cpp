/*
 * Reads the checkout switches and the per-goods flags from the database into plain structs. Each
 * call queries anew and keeps nothing, so a changed setting counts from the next read. Without a
 * row the struct's own defaults are returned.
 */
#include "cashier/checkout_settings.h"

#include "db/change_query.h"
#include "platform/data/query.h"

CheckoutSettings ReadCheckoutSettings() {
    Query& q = ChangeQuery(QStringLiteral("select * from [消费设置] order by rowid"));
    q.open();
    CheckoutSettings s;
    if (!q.eof()) {
        // The column names are narrow literals holding Chinese text, hence the conversion from
        // UTF-8 before the lookup by name.
        auto flag = [&q](const char* name) { return q.field(QString::fromUtf8(name)).asBool(); };
        auto number = [&q](const char* name) {
            return q.field(QString::fromUtf8(name)).asDouble();
        };
        s.truncate = flag("结帐取整");
        s.roundHalfUp = flag("结帐四舍五入");
        s.wholeHouse = flag("启用全场打折");
        s.wholeHouseRate = number("全场打折比率");
        s.consumptionRate = flag("启用消费打折");
        // Three column names differ by a few characters: 启用消费打折 is the switch, 消费打折金额 the
        // threshold and 消费打折 the rate.
        s.consumptionRateThreshold = number("消费打折金额");
        s.consumptionRateValue = number("消费打折");
        s.rateForMembers = flag("会员打折");
        s.rateForNonMembers = flag("非会员打折");
        s.reduction = flag("启用消费优惠");
        s.reductionThreshold = number("消费优惠金额");
        s.reductionAmount = number("优惠金额");
        s.reductionForMembers = flag("会员优惠");
        s.reductionForNonMembers = flag("非会员优惠");
        s.schemes = flag("启用消费打折方案");
        s.anyLineDiscount = flag("任意打折");
    }
    q.close();
    return s;
}

GoodsFlags ReadGoodsFlags(const QString& goodsCode) {
    Query& q =
        ChangeQuery(QStringLiteral("select [不最低消费],[不打折],[免门票] from [商品信息] where "
                                   "[项目编码]=:xmbm order by rowid"));
    q.bindText(QStringLiteral("xmbm"), goodsCode);
    q.open();
    GoodsFlags flags;
    if (!q.eof()) {
        // Read by position, so these indexes must stay in step with the select list above.
        flags.noMinimum = q.field(0).asBool();
        flags.noDiscount = q.field(1).asBool();
        flags.freeTicket = q.field(2).asBool();
    }
    q.close();
    return flags;
}
