/*
 * Supplies the checks, reads and writes from which a card recharge is put together. None of the
 * writers opens a transaction: the caller holds one, reads the member's row, calculates the new
 * balance and then writes balance, journal and bill, so that they stand or fall together. Refusal
 * checks come before that transaction, while reopening a list and sending the text belong after
 * the commit. Amounts are rounded to cents on their way into the database.
 */
#include "members/recharge_rules.h"

#include <QWidget>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/daily_number.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "core/settled_bill_row.h"
#include "core/sms_gateway.h"
#include "db/change_query.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/prompt.h"

// The position in this list is also the index into byMethod in InsertRechargeBill, so order and
// length have to change in both places together.
const QStringList& RechargeMethods() {
    static const QStringList methods{QStringLiteral("现金"), QStringLiteral("微信"),
                                     QStringLiteral("支付宝"), QStringLiteral("银行卡")};
    return methods;
}

double CountValueOf(const QString& cardType) {
    Query& q = ChangeQuery(
        QStringLiteral("select [单次刷卡对应的储值金额] from [计次卡类型] where [卡名称]=:kmc "
                       "order by rowid"));
    // Of several types with the same name, the one with the lowest rowid supplies the value.
    q.bindText(QStringLiteral("kmc"), cardType);
    q.open();
    const double value = q.eof() ? 10.0 : q.field(0).asDouble();
    q.close();
    return value;
}

qint64 CountsForAmount(double paid, double countValue) {
    const qint64 paidCents = MoneyToCents(paid);
    const qint64 valueCents = MoneyToCents(countValue);
    // A value of zero cents would otherwise divide by zero.
    if (valueCents <= 0 || paidCents < 0) return 0;
    return paidCents / valueCents;
}

bool RechargeTextRefused(const TmainForm* console, QWidget* parent) {
    // Only the exact state "未登录" refuses; with any other state, without a console or with the text
    // switched off, the recharge goes on.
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

// Callers have to look at `found`, because a missing member otherwise looks like one with an empty
// name and a balance of 0.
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

// Replaces the whole balance, so the caller has to calculate it from a ReadMemberCard in the same
// transaction.
void WriteStoredBalance(const QString& memberNumber, double balance) {
    Query& q = ChangeQuery(
        QStringLiteral("update [会员信息] set [储值卡余额]=:czkye where [会员编号]=:hybh"));
    q.bindDouble(QStringLiteral("czkye"), RoundToCents(balance));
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
    q.bindDouble(QStringLiteral("bcczje"), RoundToCents(paid));
    q.bindDouble(QStringLiteral("zdhje"), RoundToCents(credited));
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
    q.bindDouble(QStringLiteral("bcczje"), RoundToCents(paid));
    q.bindText(QStringLiteral("czyg"), CurrentOperatorName());
    q.bindDateTime(QStringLiteral("czsj"), Now());
    q.exec();
}

// Runs inside the caller's transaction, which then covers both the number and the bill.
QString InsertRechargeBill(const RechargeBill& bill) {
    const QString number = TakeDailyNumber(DailyNumberKind::SettledBill);
    // The paid amount goes to the column of the method's position.
    const double paid = RoundToCents(bill.paid);
    double byMethod[4] = {0, 0, 0, 0};
    // Index 1 with 50.00 puts 50.00 into `wechat` and leaves the other three at 0. An index out of
    // range, such as the -1 of a combo box without a selection, leaves all four at 0 and the
    // method empty, while `received` still holds the amount.
    if (bill.methodIndex >= 0 && bill.methodIndex < 4) byMethod[bill.methodIndex] = paid;
    SettledBillRow row;
    row.number = number;
    row.consumed = RoundToCents(bill.consumed);
    row.discount = RoundToCents(bill.discount);
    row.received = paid;
    row.method = bill.methodIndex >= 0 && bill.methodIndex < RechargeMethods().size()
                     ? RechargeMethods().at(bill.methodIndex)
                     : QString();
    row.cash = byMethod[0];
    row.wechat = byMethod[1];
    row.alipay = byMethod[2];
    row.bankCard = byMethod[3];
    row.paidAt = Now();
    // Copied rather than read from the clock again, so both times are identical.
    row.arrivedAt = row.paidAt;
    row.state = QStringLiteral("充值卡充值");
    row.memberNumber = bill.memberNumber;
    row.memberName = bill.memberName;
    InsertSettledBillRow(row);
    return number;
}

void ReopenForToday(Query& list) {
    // Read once, so that both limits lie on the same day even around midnight.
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
