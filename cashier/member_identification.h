#pragma once
#include <QDate>
#include <QString>

class Query;
class TsyjzForm;
struct SettlementBill;

// The member card typed (number or phone) into the cashier window's member
// edit, on Enter: refused when disabled, expired, over its level's daily limit or
// when its password is not given; otherwise the window shows the member,
// the payment field follows the card kind, the list is priced again by the
// member rules or the member's level, the minimum charge and every amount
// are recomputed, and the member edit is disabled holding the member number. A card
// paying in uses goes on to the card-paid items and the combined payment.
// Nothing is written to the database.
void IdentifyMember(TsyjzForm& window);

// A member's card as the till reads it from a [会员信息] row. (Named apart
// from the members' own card record: both live in one program.)
struct TillMemberCard {
    QString name;
    QString kind;  // [会员卡类型]
    QString level;
    double balance = 0;  // [储值卡余额]: money, or the uses left
    qint64 points = 0;
    bool levelPricing = false;  // [储值卡打折]: level pricing for any card
    QString password;           // the stored one-way form
};
// The card of the current row of an open [会员信息] query.
TillMemberCard ReadTillMemberCard(const Query& member);

// The bill becomes the member's of `number` with this card: the payment is
// deducted from a stored-value card ("储值卡" the method), typed for any
// other card.
void SetBillMember(SettlementBill& bill, const QString& number, const TillMemberCard& card);

// A member level's rates and daily limit ([会员等级] by name); rates 1 and no
// limit when the level is missing.
struct MemberLevel {
    bool found = false;
    double goodsRate = 1;  // [商品打折]
    double roomRate = 1;   // [房间费打折]
    bool limited = false;  // [限制使用]
    qint64 limit = 0;      // [限制次数]: settlements a day
};
MemberLevel ReadMemberLevel(const QString& level);

// Whether a card may be used on `today`: permanent, or its last valid day not
// before today (a card without a date does not expire).
bool CardValidOn(bool permanent, const QDate& validUntil, const QDate& today);

// The member's settlements of a day that count against a daily limit: every
// [结帐单] row of the member paid that day, recharges ("充值卡充值") left out.
qint64 SettlementsOfDay(const QString& memberNumber, const QDate& day);
