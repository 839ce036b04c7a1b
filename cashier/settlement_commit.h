#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "cashier/settlement_payment.h"

class TsyjzForm;

// "直接结账": asks, refuses payments that do not fit (or sends the cashier to
// the member recharge), then writes the whole settlement in one transaction:
// the stored-value debit, the settled bill (or the credit bill's payment),
// its lines with their effects, the released wristbands and the member's
// totals. Any database error rolls it all back with "操作失败，请重新结账！".
// After the commit: the member's text message, the receipt with the number
// taken, and the window closes; a rolled-back settlement closes the window
// with neither.
void CommitSettlement(TsyjzForm& window);

// What a settlement of the cashier window's bill writes beyond the bill's
// figures and the window's fields, built from the bill by the direct
// settlement and the combined payment, which differ only here.
struct SettlementWrite {
    // An existing credit bill is paid: its row is updated, nothing else of
    // the bill is written again.
    bool creditBill = false;
    SettlementPayment pay;
    QString state;           // [结帐状态]
    QString remark;          // [结帐备注] as typed; trimmed, "*" when empty
    QString bankCardNumber;  // [银行卡号] of a new row
    // A paid credit bill gets `bankCardNumber` too (else it keeps its own).
    bool creditBillTakesCardNumber = false;
    // The member's [储值卡余额] after a stored-value debit, written first.
    std::optional<double> storedValueBalance;
    // The member's totals and points grow by 应收金额.
    bool accrueMember = false;
    // Further writes after the member's totals (a card's uses), in the same
    // transaction.
    std::function<void()> memberDebits;
};

// The transaction of a settlement: the stored-value debit; the credit bill's
// row updated (its lists reopened after the commit) or a new number taken,
// the [结帐单] row inserted, the lines written and the wristbands released;
// the member's totals, then `memberDebits`. Gives the settled-bill number;
// nothing when a statement failed, after the rollback and the warning
// "操作失败，请重新结账！".
std::optional<QString> WriteSettlement(TsyjzForm& window, const SettlementWrite& write);

// After the commit: the member's consumption message (not for a credit bill,
// when the console sends them and is logged in) and, when `print`, the
// receipt with "实收：" + amount + "(" + method + ")" and the number given.
void AnnounceSettlement(TsyjzForm& window, bool creditBill, bool print, const QString& amount,
                        const QString& method, const QString& number);

// The recharge detour for the member of the cashier window's bill: the
// recharge window shows the bill's member and balance, and a recharge's new
// balance comes back into the bill. Nothing is settled.
void RechargeBillMember(TsyjzForm& window);

// The settlement list closed and the cashier window closed, after a commit as
// after a rollback; each step on its own, so a failing one leaves no window
// open over a settled bill.
void CloseSettlementWindow(TsyjzForm& window);
