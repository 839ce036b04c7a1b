#include "members/recharge_rules.h"

#include <QWidget>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/daily_number.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "core/sms_gateway.h"
#include "db/change_query.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/prompt.h"

const QStringList& RechargeMethods() {
    static const QStringList methods{QStringLiteral("现金"), QStringLiteral("微信"),
                                     QStringLiteral("支付宝"), QStringLiteral("银行卡")};
    return methods;
}

double CountValueOf(const QString& cardType) {
    Query& q = ChangeQuery(
        QStringLiteral("select [单次刷卡对应的储值金额] from [计次卡类型] where [卡名称]=:kmc "
                       "order by rowid"));
    q.bindText(QStringLiteral("kmc"), cardType);
    q.open();
    const double value = q.eof() ? 10.0 : q.field(0).asDouble();
    q.close();
    return value;
}

qint64 CountsForAmount(double paid, double countValue) {
    const qint64 paidCents = MoneyToCents(paid);
    const qint64 valueCents = MoneyToCents(countValue);
    if (valueCents <= 0 || paidCents < 0) return 0;
    return paidCents / valueCents;
}

bool RechargeTextRefused(const TmainForm* console, QWidget* parent) {
    if (!console || !console->SmsOnRecharge || console->SmsLoginState != QStringLiteral("未登录")) {
        return false;
    }
    ShowPrompt(QStringLiteral("请先登录再发短信！"), PromptKind::Warning, kPromptCaption, parent);
    return true;
}

bool RefuseNegativeAmount(double amount, QWidget* edit, QWidget* parent) {
    if (CompareMoney(amount, 0) >= 0) return false;
    ShowPrompt(QStringLiteral("充值金额不能为负数！"), PromptKind::Warning, kPromptCaption, parent);
    if (edit) edit->setFocus();
    return true;
}

MemberCard ReadMemberCard(const QString& memberNumber) {
    Query& q = ChangeQuery(QStringLiteral(
        "select [会员姓名],[会员卡类型],[储值卡余额],[电话],[密码],[当前积分] from [会员信息] "
        "where [会员编号]=:hybh order by rowid"));
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.open();
    MemberCard card;
    if (!q.eof()) {
        card.found = true;
        card.name = q.field(0).asString();
        card.cardType = q.field(1).asString();
        card.balance = q.field(2).asDouble();
        card.phone = q.field(3).asString();
        card.password = q.field(4).asString();
        card.points = q.field(5).asInt();
    }
    q.close();
    return card;
}

void WriteStoredBalance(const QString& memberNumber, double balance) {
    Query& q = ChangeQuery(
        QStringLiteral("update [会员信息] set [储值卡余额]=:czkye where [会员编号]=:hybh"));
    q.bindDouble(QStringLiteral("czkye"), balance);
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.exec();
}

void InsertRechargeJournal(const QString& memberNumber, const QString& memberName, double paid,
                           double credited) {
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [会员充值] ([会员编号],[会员姓名],[充值时间],[本次充值金额],[折兑后金额],"
        "[收款人]) values(:hybh,:hyxm,:czsj,:bcczje,:zdhje,:skr)"));
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.bindText(QStringLiteral("hyxm"), memberName);
    q.bindDateTime(QStringLiteral("czsj"), Now());
    q.bindDouble(QStringLiteral("bcczje"), paid);
    q.bindDouble(QStringLiteral("zdhje"), credited);
    q.bindText(QStringLiteral("skr"), CurrentOperatorName());
    q.exec();
}

void InsertCountRechargeJournal(const QString& memberNumber, const QString& memberName,
                                qint64 count, double paid) {
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [会员计次充值] ([会员编号],[会员姓名],[本次开卡次数],[本次充值金额],"
        "[充值员工],[充值时间]) values(:hybh,:hyxm,:bckkcs,:bcczje,:czyg,:czsj)"));
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.bindText(QStringLiteral("hyxm"), memberName);
    q.bindInt(QStringLiteral("bckkcs"), count);
    q.bindDouble(QStringLiteral("bcczje"), paid);
    q.bindText(QStringLiteral("czyg"), CurrentOperatorName());
    q.bindDateTime(QStringLiteral("czsj"), Now());
    q.exec();
}

QString InsertRechargeBill(const RechargeBill& bill) {
    const QString number = TakeDailyNumber(DailyNumberKind::SettledBill);
    // The paid amount goes to the column of the method's position.
    double byMethod[4] = {0, 0, 0, 0};
    if (bill.methodIndex >= 0 && bill.methodIndex < 4) byMethod[bill.methodIndex] = bill.paid;
    const QString method = bill.methodIndex >= 0 && bill.methodIndex < RechargeMethods().size()
                               ? RechargeMethods().at(bill.methodIndex)
                               : QString();
    const QDateTime now = Now();
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
        "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[银行卡],[计次卡],[收款时间],"
        "[进店时间],[收款人],[结帐状态],[当前状态],[银行卡号],[会员编号],[会员姓名],[结帐备注],"
        "[微信],[支付宝]) values(:zdh,:sph,0,:xfje,:yhje,:ssje,0,:qdr,:skfs,:xj,0,0,:yhk,0,"
        ":sksj,:jdsj,:skr,:jzzt,:dqzt,:yhkh,:hybh,:hyxm,:jzbz,:wx,:zfb)"));
    q.bindText(QStringLiteral("zdh"), number);
    q.bindText(QStringLiteral("sph"), EmptyTextMarker);
    q.bindDouble(QStringLiteral("xfje"), bill.consumed);
    q.bindDouble(QStringLiteral("yhje"), bill.discount);
    q.bindDouble(QStringLiteral("ssje"), bill.paid);
    q.bindText(QStringLiteral("qdr"), EmptyTextMarker);
    q.bindText(QStringLiteral("skfs"), method);
    q.bindDouble(QStringLiteral("xj"), byMethod[0]);
    q.bindDouble(QStringLiteral("yhk"), byMethod[3]);
    q.bindDateTime(QStringLiteral("sksj"), now);
    q.bindDateTime(QStringLiteral("jdsj"), now);
    q.bindText(QStringLiteral("skr"), CurrentOperatorName());
    q.bindText(QStringLiteral("jzzt"), QStringLiteral("充值卡充值"));
    q.bindText(QStringLiteral("dqzt"), QStringLiteral("已离店"));
    q.bindText(QStringLiteral("yhkh"), EmptyTextMarker);
    q.bindText(QStringLiteral("hybh"), bill.memberNumber);
    q.bindText(QStringLiteral("hyxm"), bill.memberName);
    q.bindText(QStringLiteral("jzbz"), EmptyTextMarker);
    q.bindDouble(QStringLiteral("wx"), byMethod[1]);
    q.bindDouble(QStringLiteral("zfb"), byMethod[2]);
    q.exec();
    return number;
}

void ReopenForToday(Query& list) {
    const QDate today = Today();
    list.close();
    list.bindDateTime(QStringLiteral("time1"), QDateTime(today, QTime(0, 0, 0)));
    list.bindDateTime(QStringLiteral("time2"), QDateTime(today, QTime(23, 59, 59)));
    list.open();
}

void SendRechargeSms(TmainForm* console, const QString& name, const QString& number, double amount,
                     const QString& phone) {
    if (!console || !console->SmsOnRecharge) return;
    SendMemberSms(*console, SmsKind::Recharge, name, number, FormatMoney(amount), phone);
}
