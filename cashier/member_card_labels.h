#pragma once

class Query;
namespace Ui {
class TsyjzForm;
}

// The member's card as the cashier window shows it, from the member's
// [会员信息] row (the current row of `member`): Label21 the name followed by
// the card kind in parentheses (the text the settlement stores and the SMS
// names), Label22 the level, and by card kind
//   "折扣卡": "当前积分：" with the points, the payment typed ("宾客支付：");
//   "储值卡": "卡内余额：" with the balance in "0.00", the payment deducted
//             from the card ("扣除储值："), read-only, the method locked on
//             "储值卡";
//   other (bath-fee and count cards): "  卡次数：" with the uses left as the
//             shortest decimal text, the payment typed.
void ShowMemberCard(Ui::TsyjzForm& ui, const Query& member);

inline constexpr int kStoredValueMethodIndex = 1;  // "储值卡" in ComboBox1
