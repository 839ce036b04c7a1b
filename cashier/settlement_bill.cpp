/*
 * Turns the bill's figures into the texts the till shows. The three balance functions branch on
 * the card kind in the same way, so a new kind has to be handled in each of them for caption, text
 * and figure to agree.
 */
#include "cashier/settlement_bill.h"

#include "platform/data/values.h"

const QStringList& PayMethodNames() {
    static const QStringList names{QStringLiteral("现金"), QStringLiteral("储值卡"),
                                   QStringLiteral("微信"), QStringLiteral("支付宝"),
                                   QStringLiteral("银行卡")};
    return names;
}

// The enum value is the index into the list, so both have to keep the same order; an index outside
// the list gives an empty string.
QString PayMethodName(PayMethod method) { return PayMethodNames().value(int(method)); }

QString BillMember::label() const { return name + QLatin1Char('(') + cardKind + QLatin1Char(')'); }

QString SettlementBill::memberLabel() const { return member ? member->label() : kGuestLabel; }

QString SettlementBill::memberNumber() const {
    // An identified member takes precedence over whatever the member edit still holds.
    return (member ? member->number : memberEntry).trimmed();
}

QString MemberBalanceText(const std::optional<BillMember>& member) {
    if (!member) return QStringLiteral("无");
    if (member->cardKind == kDiscountCardKind) return QString::number(member->points);
    if (member->cardKind == kStoredValueCardKind) return FormatMoney(member->balance);
    return dbvalue::numberText(member->balance);
}

QString MemberBalanceCaption(const std::optional<BillMember>& member) {
    if (!member || member->cardKind == kDiscountCardKind) return QStringLiteral("当前积分：");
    if (member->cardKind == kStoredValueCardKind) return QStringLiteral("卡内余额：");
    return QStringLiteral("  卡次数：");
}

double MemberShownBalance(const std::optional<BillMember>& member) {
    if (!member) return 0;
    if (member->cardKind == kDiscountCardKind) return double(member->points);
    // Rounded to cents so that the figure equals the "0.00" text; points and uses need no such
    // rounding.
    if (member->cardKind == kStoredValueCardKind) return RoundToCents(member->balance);
    return member->balance;
}

QString SettlementBill::listTitle() const {
    return shownWristband + (wideListTitle ? QStringLiteral("  ") : QStringLiteral(" ")) +
           QStringLiteral("消费清单  合计：") + FormatMoney(listTitleSum);
}
