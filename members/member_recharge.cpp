/*
 * Picks the recharge window by the card type that ReadMemberCard returns and opens it on that
 * member. A number without a card ends silently, and a window pointer left null makes its branch
 * do nothing.
 */
#include "members/member_recharge.h"

#include "members/bath_fee_recharge_window.h"
#include "members/count_card_recharge_window.h"
#include "members/recharge_rules.h"
#include "members/recharge_window.h"
#include "platform/ui/prompt.h"

void RechargeMember(const RechargeWindows& windows, const QString& memberNumber) {
    const MemberCard card = ReadMemberCard(memberNumber);
    if (!card.found) return;
    // Types not named in this chain fall through to the count-card window.
    if (card.cardType == QStringLiteral("折扣卡")) {
        ShowPrompt(QStringLiteral("折扣卡不能进行充值！"), PromptKind::Warning);
    } else if (card.cardType == QStringLiteral("储值卡")) {
        if (windows.storedValue) windows.storedValue->ShowForMember(memberNumber);
    } else if (card.cardType == QStringLiteral("浴资卡")) {
        if (windows.bathFee) windows.bathFee->ShowForMember(memberNumber);
    } else if (windows.countCard) {
        windows.countCard->ShowForMember(memberNumber);
    }
}
