#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;
class Query;
class TmainForm;

// What the three card recharges share: the payment methods, the journals,
// the recharge bill of [结帐单], the conversion of money into counts, the
// text-message gate and the automatic text after the commit.

// The methods of every recharge, in the order of their bill columns.
const QStringList& RechargeMethods();

// The value of one count of a count-card type ([计次卡类型].[单次刷卡对应的储值金额]
// by [卡名称]); 10 when no type has that name.
double CountValueOf(const QString& cardType);

// The counts that `paid` buys at `countValue` each: whole cents divided by
// whole cents, the rest dropped (0.30 at 0.10 is 3). 0 for a value of 0 or
// less or a negative amount; callers refuse those before.
qint64 CountsForAmount(double paid, double countValue);

// While the recharge text is switched on and the gateway is not logged in:
// the warning "请先登录再发短信！" and true (the recharge is refused).
bool RechargeTextRefused(const TmainForm* console, QWidget* parent);

// A paid or credited amount below 0: the warning "充值金额不能为负数！", focus
// on that edit and true. 0 is bookable.
bool RefuseNegativeAmount(double amount, QWidget* edit, QWidget* parent);

// The member's row as stored now (read inside the transaction that writes
// it); not found: empty texts and 0.
struct MemberCard {
    bool found = false;
    QString name;
    QString cardType;
    double balance = 0;  // [储值卡余额]
    QString phone;
    QString password;  // the stored one-way form
    qint64 points = 0;
};
MemberCard ReadMemberCard(const QString& memberNumber);

// update [会员信息] set [储值卡余额]=balance by member number, the balance
// rounded to cents (so 0.30 - 0.10 - 0.20 is stored as 0).
void WriteStoredBalance(const QString& memberNumber, double balance);

// One row of the recharge journal [会员充值], stamped now by the operator; the
// amounts rounded to cents, as every amount written here.
void InsertRechargeJournal(const QString& memberNumber, const QString& memberName, double paid,
                           double credited);

// One row of the journal of visit and count top-ups [会员计次充值].
void InsertCountRechargeJournal(const QString& memberNumber, const QString& memberName,
                                qint64 count, double paid);

struct RechargeBill {
    QString memberNumber;
    QString memberName;
    double consumed = 0;  // [消费金额]
    double discount = 0;  // [优惠金额]
    double paid = 0;      // [实收金额] and the method's column
    int methodIndex = 0;  // position in RechargeMethods()
};
// Takes the next "ZD" number and inserts the recharge bill under it with all
// 25 columns, its amounts rounded to cents; returns the number.
QString InsertRechargeBill(const RechargeBill& bill);

// Closes the list, binds today 00:00:00 to 23:59:59 to :time1 and :time2 and
// opens it again.
void ReopenForToday(Query& list);

// The automatic recharge text when it is switched on (SendMemberSms with the
// action word "充值"); nothing without a console.
void SendRechargeSms(TmainForm* console, const QString& name, const QString& number, double amount,
                     const QString& phone);
