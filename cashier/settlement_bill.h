#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "core/money.h"

// The bill at the till as the cashier window holds it: the settlement's
// figures, the member and the payment as chosen. The preparation and the
// credit-bill hand-over fill it, the member card, the signing discount, the
// status boxes and the line discount change it, and the commits, the
// combined payment and the receipt read it; the window's labels only show it
// (TsyjzForm::ShowBill).

// An amount of the bill, rounded to cents whenever it is set, as its "0.00"
// label rounds it: reading the figure gives the amount as shown.
class CentAmount {
  public:
    CentAmount(double amount = 0) : value_(RoundToCents(amount)) {}
    operator double() const { return value_; }

  private:
    double value_;
};

inline const QString kGuestLabel = QStringLiteral("普通宾客");
inline const QString kDiscountCardKind = QStringLiteral("折扣卡");
inline const QString kStoredValueCardKind = QStringLiteral("储值卡");

// How the payment field reads: the guest hands money over ("宾客支付："), or
// the amount is deducted from the member's stored-value card ("扣除储值：").
enum class PayMode { GuestPays, DeductStoredValue };

// The payment methods, in the order of the method list.
enum class PayMethod { Cash = 0, StoredValue = 1, WeChat = 2, Alipay = 3, BankCard = 4 };
// "现金", "储值卡", "微信", "支付宝", "银行卡".
const QStringList& PayMethodNames();
QString PayMethodName(PayMethod method);

// The status box ticked: "挂账离店", "免费招待", "客户退单" (at most one).
enum class StatusBox { None, Credit, Complimentary, Cancelled };

// The member identified at the till.
struct BillMember {
    QString number;  // as handed over; the writes trim it
    QString name;
    QString cardKind;    // [会员卡类型]
    QString level;       // [会员等级]
    double balance = 0;  // [储值卡余额]: money on a stored-value card, else the uses left
    qint64 points = 0;   // [当前积分]
    // The name followed by the card kind in parentheses, as shown and stored.
    QString label() const;
};

// A member's balance as the till shows it: "无" without a member, the points
// of a discount card, the money of a stored-value card ("0.00"), the uses
// of any other card; the caption before it ("当前积分：", "卡内余额：",
// "  卡次数："); and that balance as a figure (0 without a member, the money
// in cents).
QString MemberBalanceText(const std::optional<BillMember>& member);
QString MemberBalanceCaption(const std::optional<BillMember>& member);
double MemberShownBalance(const std::optional<BillMember>& member);

struct SettlementBill {
    QString number;          // the settlement number shown; a credit bill's own
    QString shownWristband;  // "多个手牌" when several
    CentAmount minimum;      // L
    CentAmount total;        // T, before discounts (消费金额)
    CentAmount listSum;      // 应收金额
    CentAmount deposits;     // 已收押金
    CentAmount discount;     // 优惠金额
    CentAmount due;          // 实收金额
    // What the payment edit holds (宾客支付 or the deduction); the edit shows
    // it with two decimals and the bill takes it back as shown.
    double received = 0;
    CentAmount change;  // 找零
    double rate = 1;    // the discount rate shown, "无" at 1

    std::optional<BillMember> member;  // none: "普通宾客"
    // The member edit's text while no member is identified.
    QString memberEntry;
    PayMode payMode = PayMode::GuestPays;
    PayMethod method = PayMethod::Cash;
    StatusBox status = StatusBox::None;
    // The payment edit takes input; a ticked status box disables it.
    bool paymentEnabled = true;
    QString remark;  // 结账备注 as typed

    QString signer;  // who granted the signing discount
    double signingReduction = 0;
    bool signingGranted = false;  // one signing discount per bill

    // The list's title: the shown wristband, then "消费清单  合计：" and this
    // sum; the credit-bill hand-over puts two spaces before "消费清单".
    CentAmount listTitleSum;
    bool wideListTitle = false;

    bool statusTicked() const { return status != StatusBox::None; }
    // "普通宾客", or the member's name and card kind.
    QString memberLabel() const;
    // The member number the writes use: the member's, or the member edit's
    // text, trimmed.
    QString memberNumber() const;
    // The member's balance as shown, and as a figure (MemberBalanceText).
    QString balanceText() const { return MemberBalanceText(member); }
    double shownBalance() const { return MemberShownBalance(member); }
    // The list's title bar.
    QString listTitle() const;
};
