/*
 * Turns a typed card or phone number into the bill's member and recalculates the bill for that
 * member. IdentifyMember runs the refusals first, then reads the member's row again, prices the
 * scratch list, applies the minimum charge and derives the amounts from the new list sum. The
 * helpers share the data module's queries and copy what they need into plain structs, so that a
 * query can be closed before the next step uses it. The credit-bill window uses the card, level
 * and bill-member helpers too.
 */
#include "cashier/member_identification.h"

#include "cashier/card_items_window.h"
#include "cashier/checkout_settings.h"
#include "cashier/settlement_rules.h"
#include "cashier/settlement_window.h"
#include "core/card_password_prompt.h"
#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/prompt.h"

namespace {

// A refusal: the warning, the member edit emptied and focused.
void Refuse(TsyjzForm& window, const QString& text) {
    ShowPrompt(text, PromptKind::Warning, kPromptCaption, &window);
    // The entry is cleared before ShowBill, which brings the edit in line with the bill; the focus
    // then goes back for another try.
    window.Bill.memberEntry.clear();
    window.ShowBill();
    window.FocusInput(BillInput::MemberEntry);
}

// The [会员信息] row of a member number, else the first one of a phone
// number (in the order the members were entered); eof when neither.
Query& FindMember(const QString& typed, bool* byPhone) {
    // The member number is tried first, so an entry that matches one member's number and another's
    // phone finds the number. The query comes back open, and the caller closes it.
    Query& byNumber = vexmorDMForm->ADOQ_hybhxx;
    byNumber.close();
    byNumber.bindText(QStringLiteral("hybh"), typed);
    byNumber.open();
    *byPhone = false;
    if (!byNumber.eof()) return byNumber;
    byNumber.close();
    Query& phone = vexmorDMForm->ADOQ_hydhxx;
    phone.close();
    phone.bindText(QStringLiteral("dh"), typed);
    phone.open();
    *byPhone = true;
    return phone;
}

// What the member pricing leaves for the amounts: R shown, F reduction.
struct MemberPricing {
    double rate = 1;
    double reduction = 0;
};

MemberPricing PriceForMember(TsyjzForm& window, const CheckoutSettings& settings,
                             const TillMemberCard& card, double total) {
    Query& list = vexmorDMForm->ADODS_tmpjzd;
    // A discount rule that applies decides alone; the member's level is looked at only when no
    // rule branch was taken.
    const DiscountOutcome rule = ApplyDiscountRule(settings, DiscountScope::Member, total, list);
    if (rule.branch != DiscountBranch::None) return {rule.rate, rule.reduction};

    window.GoodsDiscountRate = 1;
    window.RoomDiscountRate = 1;
    const MemberLevel level = ReadMemberLevel(card.level);
    if (level.found) {
        window.GoodsDiscountRate = level.goodsRate;
        window.RoomDiscountRate = level.roomRate;
    }
    // A card other than the discount card gets level prices only if its own flag allows it;
    // otherwise the list stays as it is, with rate 1 and no reduction.
    if (card.kind != kDiscountCardKind && !card.levelPricing) return {};
    ApplyLevelPricing(window.GoodsDiscountRate, window.RoomDiscountRate, list);
    // The reduction is 0 because level prices are already in the lines: the caller finds them as
    // total minus list sum and would otherwise count them twice.
    return {window.GoodsDiscountRate, 0};
}

}  // namespace

bool CardValidOn(bool permanent, const QDate& validUntil, const QDate& today) {
    // The last day itself counts: a card valid until today passes, one valid until yesterday does
    // not.
    return permanent || !validUntil.isValid() || validUntil >= today;
}

qint64 SettlementsOfDay(const QString& memberNumber, const QDate& day) {
    Query& q = ChangeQuery(
        QStringLiteral("select count([帐单号]) from [结帐单] where [会员编号]=:hybh and "
                       "[收款时间]>=:time1 and [收款时间]<=:time2 and [结帐状态]<>:jzzt"));
    q.bindText(QStringLiteral("hybh"), memberNumber);
    // Both bounds are inclusive and cover the day from 00:00:00 to 23:59:59.
    q.bindDateTime(QStringLiteral("time1"), QDateTime(day, QTime(0, 0, 0)));
    q.bindDateTime(QStringLiteral("time2"), QDateTime(day, QTime(23, 59, 59)));
    q.bindText(QStringLiteral("jzzt"), QStringLiteral("充值卡充值"));
    q.open();
    const qint64 count = q.eof() ? 0 : q.field(0).asInt();
    q.close();
    return count;
}

TillMemberCard ReadTillMemberCard(const Query& member) {
    TillMemberCard card;
    card.name = member.field(QStringLiteral("会员姓名")).asString();
    card.kind = member.field(QStringLiteral("会员卡类型")).asString();
    card.level = member.field(QStringLiteral("会员等级")).asString();
    card.balance = member.field(QStringLiteral("储值卡余额")).asDouble();
    card.points = member.field(QStringLiteral("当前积分")).asInt();
    card.levelPricing = member.field(QStringLiteral("储值卡打折")).asBool();
    card.password = member.field(QStringLiteral("密码")).asString();
    return card;
}

MemberLevel ReadMemberLevel(const QString& level) {
    Query& q = vexmorDMForm->ADOQ_hydjxx;
    q.close();
    q.bindText(QStringLiteral("hydj"), level);
    q.open();
    // A missing level returns the struct's defaults, with found false for callers that need to
    // tell the difference.
    MemberLevel out;
    if (!q.eof()) {
        out.found = true;
        out.goodsRate = q.field(QStringLiteral("商品打折")).asDouble();
        out.roomRate = q.field(QStringLiteral("房间费打折")).asDouble();
        out.limited = q.field(QStringLiteral("限制使用")).asBool();
        out.limit = q.field(QStringLiteral("限制次数")).asInt();
    }
    q.close();
    return out;
}

void SetBillMember(SettlementBill& bill, const QString& number, const TillMemberCard& card) {
    // The initialisers follow the field order of BillMember. The password and the level-pricing
    // flag stay out of the bill.
    bill.member = BillMember{number, card.name, card.kind, card.level, card.balance, card.points};
    const bool storedValue = card.kind == kStoredValueCardKind;
    bill.payMode = storedValue ? PayMode::DeductStoredValue : PayMode::GuestPays;
    // For other cards the method chosen earlier is kept; only the payment mode changes.
    if (storedValue) bill.method = PayMethod::StoredValue;
}

void IdentifyMember(TsyjzForm& window) {
    SettlementBill& bill = window.Bill;
    const QString typed = bill.memberNumber();
    if (typed.isEmpty() || typed == kGuestLabel) return;
    const CheckoutSettings settings = ReadCheckoutSettings();

    bool byPhone = false;
    Query& found = FindMember(typed, &byPhone);
    if (found.eof()) {
        found.close();
        Refuse(window, QStringLiteral("该会员编号或联系电话不存在！"));
        return;
    }
    if (found.field(QStringLiteral("当前状态")).asString() == QStringLiteral("停用")) {
        found.close();
        Refuse(window, QStringLiteral("此会员卡已经停用！"));
        return;
    }
    if (!CardValidOn(found.field(QStringLiteral("永久会员")).asBool(),
                     found.field(QStringLiteral("有效日期")).asDate(), Today())) {
        found.close();
        Refuse(window, QStringLiteral("此会员卡已经过期！"));
        return;
    }
    const QString photo = found.field(QStringLiteral("照片")).asString();
    // After a phone match the number comes from the row, since the typed text is the phone number.
    const QString number =
        byPhone ? found.field(QStringLiteral("会员编号")).asString().trimmed() : typed;
    const TillMemberCard looked = ReadTillMemberCard(found);
    found.close();
    window.ShowMemberPhoto(photo);
    // The edit holds the member number from here on, as the commit reads it.
    bill.memberEntry = number;
    window.ShowBill();

    const MemberLevel level = ReadMemberLevel(looked.level);
    if (level.limited) {
        const qint64 used = SettlementsOfDay(number, Today());
        // With a limit of 2, a card with one settlement today passes and a card with two is
        // refused.
        if (used >= level.limit) {
            Refuse(window, QStringLiteral("此卡每天限制使用") + QString::number(level.limit) +
                               QStringLiteral("次，今天已使用") + QString::number(used) +
                               QStringLiteral("次！"));
            return;
        }
    }

    // A card with a password needs it typed; without a prompt to ask it the
    // card is not opened.
    if (!looked.password.isEmpty() &&
        !(window.PasswordPrompt && window.PasswordPrompt->ConfirmCardPassword(looked.password))) {
        bill.memberEntry = kGuestLabel;
        window.ShowBill();
        return;
    }

    // The row is read again by member number after the password prompt, so the balance and points
    // are current and a phone match ends up on the same query.
    Query& member = vexmorDMForm->ADOQ_hybhxx;
    member.close();
    member.bindText(QStringLiteral("hybh"), number);
    member.open();
    const TillMemberCard card = member.eof() ? TillMemberCard() : ReadTillMemberCard(member);
    member.close();
    SetBillMember(bill, number, card);

    // Under this setting the member is recorded but nothing is priced again: the amount due stays
    // and is taken as received.
    if (settings.wholeHouse) {
        bill.received = bill.due;
        bill.change = 0;
        window.ShowBill();
        return;
    }

    const double total = bill.total;
    const MemberPricing pricing = PriceForMember(window, settings, card, total);
    Query& list = vexmorDMForm->ADODS_tmpjzd;
    // The order matters: member prices first, then the minimum charge, and only then the sum,
    // which has to include both.
    ApplyMinimumCharge(bill.minimum, list);
    const double listSum = ListSum(list);
    // With total 300, a list sum of 270 and a signing reduction of 20, the reduction is 50; after
    // 100 deposit, 150 is due before rounding. A list sum above the total makes the reduction
    // smaller, even negative.
    const double reduction = total - listSum + window.SigningReduction + pricing.reduction;
    const double due =
        RoundAmountDue(total - bill.deposits - reduction, settings.truncate, settings.roundHalfUp);
    list.first();
    window.ReloadList();

    bill.rate = pricing.rate;
    // A signing discount granted before came off 应收 as well as 实收; the
    // list sum alone would show 应收 above 实收 + 押金 by that amount.
    bill.listSum = listSum - window.SigningReduction;
    bill.discount = reduction;
    bill.change = 0;
    // A ticked status box collects nothing: the member's prices change the
    // bill, not the 0.00 to collect nor the disabled payment.
    const double collect = bill.statusTicked() ? 0 : due;
    bill.due = collect;
    bill.received = collect;
    bill.listTitleSum = listSum;
    bill.wideListTitle = false;
    window.ShowBill();

    // Comes last because the item choice works on the window, whose bill must already hold the new
    // amounts.
    if (PaysInUses(card.kind)) ChooseCardItems(window, card.kind, window.CreditBillMode);
}
