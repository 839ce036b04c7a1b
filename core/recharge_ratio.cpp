/*
 * Reads the ratio from the first settings row by rowid; without a row it is 1.
 */
#include "core/recharge_ratio.h"

#include "db/change_query.h"
#include "platform/data/query.h"

double RechargeRatio() {
    Query& q =
        ChangeQuery(QStringLiteral("select [启用比例],[折对比例] from [会员设置] order by rowid"));
    q.open();
    const double ratio = !q.eof() && q.field(0).asBool() ? q.field(1).asDouble() : 1.0;
    q.close();
    return ratio;
}
