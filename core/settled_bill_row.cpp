/*
 * Stores one settled bill as a row of [结帐单]. The caller fills the record, and a single statement
 * with named parameters carries it to the table. The operator and the current state are supplied
 * here, not by the record. Nothing is returned, so a caller gets no result to test.
 */
#include "core/settled_bill_row.h"

#include "core/current_operator.h"
#include "db/change_query.h"
#include "platform/data/query.h"

void InsertSettledBillRow(const SettledBillRow& row) {
    // Each value is bound by its parameter name, so the bind calls may come in any order. The list
    // in values(...) must follow the column list: a new column needs its name, its parameter and
    // its bind call added together.
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
        "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[银行卡],[计次卡],[收款时间],"
        "[进店时间],[收款人],[结帐状态],[当前状态],[银行卡号],[会员编号],[会员姓名],[结帐备注],"
        "[微信],[支付宝]) values(:zdh,:sph,:yj,:xfje,:yhje,:ssje,:qdml,:qdr,:skfs,:xj,:czk,:djq,"
        ":yhk,:jck,:sksj,:jdsj,:skr,:jzzt,:dqzt,:yhkh,:hybh,:hyxm,:jzbz,:wx,:zfb)"));
    q.bindText(QStringLiteral("zdh"), row.number);
    q.bindText(QStringLiteral("sph"), row.wristband);
    q.bindDouble(QStringLiteral("yj"), row.deposit);
    q.bindDouble(QStringLiteral("xfje"), row.consumed);
    q.bindDouble(QStringLiteral("yhje"), row.discount);
    q.bindDouble(QStringLiteral("ssje"), row.received);
    q.bindDouble(QStringLiteral("qdml"), row.signingReduction);
    q.bindText(QStringLiteral("qdr"), row.signer);
    q.bindText(QStringLiteral("skfs"), row.method);
    q.bindDouble(QStringLiteral("xj"), row.cash);
    q.bindDouble(QStringLiteral("czk"), row.storedValue);
    q.bindDouble(QStringLiteral("djq"), row.voucher);
    q.bindDouble(QStringLiteral("yhk"), row.bankCard);
    q.bindDouble(QStringLiteral("jck"), row.countCard);
    // Unlike arrivedAt, paidAt has no null branch and no default in the record, so the caller sets
    // it.
    q.bindDateTime(QStringLiteral("sksj"), row.paidAt);
    // A record whose arrivedAt was left unset stores null here, not an invalid date.
    if (row.arrivedAt.isValid()) {
        q.bindDateTime(QStringLiteral("jdsj"), row.arrivedAt);
    } else {
        q.bindNull(QStringLiteral("jdsj"));
    }
    q.bindText(QStringLiteral("skr"), CurrentOperatorName());
    q.bindText(QStringLiteral("jzzt"), row.state);
    q.bindText(QStringLiteral("dqzt"), QStringLiteral("已离店"));
    q.bindText(QStringLiteral("yhkh"), row.bankCardNumber);
    q.bindText(QStringLiteral("hybh"), row.memberNumber);
    q.bindText(QStringLiteral("hyxm"), row.memberName);
    q.bindText(QStringLiteral("jzbz"), row.remark);
    q.bindDouble(QStringLiteral("wx"), row.wechat);
    q.bindDouble(QStringLiteral("zfb"), row.alipay);
    q.exec();
}
