/*
 * Turns the bill shown in the cashier window into database writes and the steps that follow them.
 * CommitSettlement checks the entered payment, packs the outcome into a SettlementWrite and hands
 * it to WriteSettlement, which writes inside one transaction. A returned number means the commit
 * went through, and only then do the message and the receipt follow. The functions share their
 * state through the window: its Bill supplies the figures, its fields the wristband, signer and
 * arrival time. Message, receipt and closing come after the transaction, so a failure there cannot
 * undo a settled bill.
 */
#include "cashier/settlement_commit.h"

#include "cashier/member_recharge_link.h"
#include "cashier/settlement_payment.h"
#include "cashier/settlement_receipt.h"
#include "cashier/settlement_routines.h"
#include "cashier/settlement_window.h"
#include "core/board_link.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/daily_number.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "core/settled_bill_row.h"
#include "core/sms_gateway.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/clock.h"
#include "platform/ui/prompt.h"

namespace {

// Text columns of a settled bill hold the marker instead of an empty string, so optional text
// passes through here before it is bound.
QString OrMarker(const QString& text) { return text.isEmpty() ? EmptyTextMarker : text; }

// The result is false in every case, which lets a refusal in PaymentFits be written as one return
// statement. The focus moves after the prompt is answered, so the cashier lands on the input to
// correct.
bool Warn(TsyjzForm& window, const QString& text, BillInput focus) {
    ShowPrompt(text, PromptKind::Warning, kPromptCaption, &window);
    window.FocusInput(focus);
    return false;
}

// The refusals of a confirmed settlement, in their order; false when one
// stopped it (the recharge detour included).
bool PaymentFits(TsyjzForm& window) {
    const SettlementBill& bill = window.Bill;
    const bool guest = !bill.member;
    const bool storedValueMethod = bill.method == PayMethod::StoredValue;
    const bool statusTicked = bill.statusTicked();
    const bool guestPays = bill.payMode == PayMode::GuestPays;
    const bool deduct = bill.payMode == PayMode::DeductStoredValue;
    const double entered = bill.received;

    // A credit bill is owed by somebody, so it needs a member. This check comes first because a
    // ticked status box switches off the amount checks further down.
    if (bill.status == StatusBox::Credit && guest)
        return Warn(window, QStringLiteral("请输入要挂帐的会员编号后再选择挂帐！"),
                    BillInput::MemberEntry);
    if (storedValueMethod && guest)
        return Warn(window, QStringLiteral("普通宾客不能选择储值卡支付方式！"),
                    BillInput::PayMethod);
    if (storedValueMethod && guestPays)
        return Warn(window,
                    QStringLiteral("该会员不能选择储值卡支付，请选择其它结帐方式或者联合结帐！"),
                    BillInput::PayMethod);
    // With 88.00 due, an entry of 80.00 stops here, while 88.00 or 100.00 passes. A ticked status
    // box skips the comparison because such a bill is written with zero amounts.
    if (!statusTicked && guestPays && CompareMoney(entered, bill.due) < 0)
        return Warn(window, QStringLiteral("付款金额不足，不能结帐！"), BillInput::Payment);
    // A deduction below 0 would credit the card with what the deposit leaves over.
    if (!statusTicked && deduct && CompareMoney(entered, 0) < 0)
        return Warn(window, QStringLiteral("押金已足够支付消费金额，不用采取储值卡结帐！"),
                    BillInput::Payment);
    // Only a deduction larger than the balance is refused: taking 120.00 from a card holding
    // 120.00 passes and leaves 0.
    if (!statusTicked && deduct && CompareMoney(entered, bill.shownBalance()) > 0) {
        if (ShowPrompt(QStringLiteral("储值卡余额不足，不能结帐，要充值吗？"), PromptKind::Question,
                       kPromptCaption, &window)) {
            RechargeBillMember(window);
        }
        // Even a successful recharge ends this attempt. The cashier has to confirm the settlement
        // again, and the checks then run from the top.
        return false;
    }
    return true;
}

// Updates the existing row found by its bill number. The deposit column is not among the
// assignments, so the row keeps the deposit it was stored with.
void PayCreditBill(TsyjzForm& window, const SettlementWrite& write) {
    const SettlementBill& bill = window.Bill;
    const SettlementPayment& pay = write.pay;
    // The statement is fixed text; only whether it sets the card number varies.
    const QString cardNumber =
        write.creditBillTakesCardNumber ? QStringLiteral(",[银行卡号]=:yhkh") : QString();
    Query& q = ChangeQuery(
        QStringLiteral("update [结帐单] set [优惠金额]=:yhje,[实收金额]=:ssje,[签单/抹零]=:qdml,"
                       "[签单人]=:qdr,[收款方式]=:skfs,[现金]=:xj,[储值卡]=:czk,[银行卡]=:yhk,"
                       "[代金券]=:djq,[计次卡]=:jck,[收款时间]=:sksj,[收款人]=:skr,"
                       "[结帐状态]=:jzzt,[结帐备注]=:jzbz,[微信]=:wx,[支付宝]=:zfb") +
        cardNumber + QStringLiteral(" where [帐单号]=:zdh"));
    q.bindDouble(QStringLiteral("yhje"), bill.discount);
    q.bindDouble(QStringLiteral("ssje"), pay.received);
    // The signing reduction comes straight from the window and not from the SettlementPayment,
    // whose amounts are already in cents, so it is rounded here.
    q.bindDouble(QStringLiteral("qdml"), RoundToCents(window.SigningReduction));
    q.bindText(QStringLiteral("qdr"), window.SignerName);
    q.bindText(QStringLiteral("skfs"), pay.method);
    q.bindDouble(QStringLiteral("xj"), pay.cash);
    q.bindDouble(QStringLiteral("czk"), pay.storedValue);
    q.bindDouble(QStringLiteral("yhk"), pay.bankCard);
    q.bindDouble(QStringLiteral("djq"), pay.voucher);
    q.bindDouble(QStringLiteral("jck"), pay.countCard);
    q.bindDateTime(QStringLiteral("sksj"), Now());
    q.bindText(QStringLiteral("skr"), CurrentOperatorName());
    q.bindText(QStringLiteral("jzzt"), write.state);
    q.bindText(QStringLiteral("jzbz"), OrMarker(write.remark.trimmed()));
    q.bindDouble(QStringLiteral("wx"), pay.wechat);
    q.bindDouble(QStringLiteral("zfb"), pay.alipay);
    // The placeholder exists only when the same flag added it to the statement, so the two
    // conditions must change together.
    if (write.creditBillTakesCardNumber) q.bindText(QStringLiteral("yhkh"), write.bankCardNumber);
    q.bindText(QStringLiteral("zdh"), bill.number);
    q.exec();
}

// Builds the new row from three sources: the payment columns from write.pay, the consumption
// figures from the bill, and wristband, signer and arrival from the window. The number is a
// separate parameter because bill.number still holds the one shown before the write.
void InsertSettledBill(TsyjzForm& window, const QString& number, const SettlementWrite& write) {
    const SettlementBill& bill = window.Bill;
    const SettlementPayment& pay = write.pay;
    const bool guest = !bill.member;
    SettledBillRow row;
    row.number = number;
    row.wristband = window.WristbandNumber;
    row.deposit = pay.deposit;
    // This is the full consumption before any discount or deposit, not the amount due.
    row.consumed = bill.total;
    row.discount = bill.discount;
    row.received = pay.received;
    row.signingReduction = RoundToCents(window.SigningReduction);
    row.signer = window.SignerName;
    row.method = pay.method;
    row.cash = pay.cash;
    row.storedValue = pay.storedValue;
    row.voucher = pay.voucher;
    row.bankCard = pay.bankCard;
    row.countCard = pay.countCard;
    row.paidAt = Now();
    row.arrivedAt = window.ArrivalTime;
    row.state = write.state;
    row.bankCardNumber = write.bankCardNumber;
    // A guest bill has no member to read, so both member columns get the marker.
    row.memberNumber = guest ? EmptyTextMarker : bill.memberNumber();
    row.memberName = guest ? EmptyTextMarker : bill.memberLabel();
    row.remark = OrMarker(write.remark.trimmed());
    row.wechat = pay.wechat;
    row.alipay = pay.alipay;
    InsertSettledBillRow(row);
}

// Takes the first matching row in rowid order and gives an empty string when the member has no
// row. The text is copied out before the query is closed.
QString MemberPhone(const QString& member) {
    Query& q = ChangeQuery(
        QStringLiteral("select [电话] from [会员信息] where [会员编号]=:hybh order by rowid"));
    q.bindText(QStringLiteral("hybh"), member);
    q.open();
    const QString phone = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return phone;
}

}  // namespace

// Nothing is written until both the question and PaymentFits have let the settlement through;
// either one stopping it leaves the window open with the bill unchanged, apart from a balance
// brought back by a recharge.
void CommitSettlement(TsyjzForm& window) {
    if (!ShowPrompt(QStringLiteral("确定要结帐吗？"), PromptKind::Question, kPromptCaption,
                    &window))
        return;
    if (!PaymentFits(window)) return;

    const SettlementBill& bill = window.Bill;
    const bool guest = !bill.member;
    const bool statusTicked = bill.statusTicked();
    SettlementWrite write;
    write.creditBill = window.CreditBillMode;
    write.state =
        SettlementState(bill.status == StatusBox::Credit, bill.status == StatusBox::Complimentary,
                        bill.status == StatusBox::Cancelled);
    // The method is passed as its plain index, so the order of PayMethod has to match the cases in
    // SettlementPaymentValues.
    write.pay = SettlementPaymentValues(int(bill.method), statusTicked, bill.due, bill.deposits,
                                        bill.received, window.CreditBillMode);
    write.remark = bill.remark;
    write.bankCardNumber = EmptyTextMarker;
    // The write carries the new balance itself, not the amount taken: 500.00 shown and 120.00
    // entered gives 380.00. Without a deduction the optional stays empty and the card is left
    // alone.
    if (!statusTicked && bill.payMode == PayMode::DeductStoredValue)
        write.storedValueBalance = bill.shownBalance() - bill.received;
    // A bill with a status box ticked adds nothing to the member's totals, since no payment is
    // written for it.
    write.accrueMember = !statusTicked && !guest;

    if (const std::optional<QString> number = WriteSettlement(window, write)) {
        // The number actually written replaces the one on screen before the window is redrawn and
        // the receipt is filled. For a credit bill it is the same number as before.
        window.Bill.number = *number;
        window.ShowBill();
        AnnounceSettlement(window, window.CreditBillMode, window.PrintsReceipt(),
                           FormatMoney(bill.due), PayMethodName(bill.method), *number);
    }
    // Reached after a failed write too, because a failure skips only the block above.
    CloseSettlementWindow(window);
}

// The order inside the transaction matters: the number comes before the row and lines that carry
// it, and the commit comes after every write. An exception from any of them leads to the empty
// result.
std::optional<QString> WriteSettlement(TsyjzForm& window, const SettlementWrite& write) {
    const SettlementBill& bill = window.Bill;
    const QString member = bill.memberNumber();
    Connection& db = vexmorDMForm->mainADOC;
    // A credit bill keeps this number; a new bill overwrites it below.
    QString number = bill.number;
    // Only the writes can fail here: the work registered on the guard runs
    // after the commit on its own, and commit() returns as after success.
    try {
        // The guard lives inside the try block, so it is destroyed, and an uncommitted transaction
        // ended, before the handler opens its prompt. Moved outside, the transaction would stay
        // open while the cashier reads the warning.
        TransactionGuard guard(db);
        if (write.storedValueBalance) SetStoredValueBalance(member, *write.storedValueBalance);
        // Done before the branch because both the update and the insert read the signer from the
        // window.
        if (window.SignerName.isEmpty()) window.SignerName = EmptyTextMarker;
        if (write.creditBill) {
            PayCreditBill(window, write);
            // The callback is optional, so it is tested before being registered; an unset one must
            // not be called after the commit.
            if (window.ReopenCreditBillLists) guard.afterCommit(window.ReopenCreditBillLists);
        } else {
            // The number shown during preparation is not reused. A fresh one is taken as part of
            // the write, and the row and its lines both get it.
            number = TakeDailyNumber(DailyNumberKind::SettledBill);
            InsertSettledBill(window, number, write);
            WriteSettledLines(number);
            ReleaseSettledWristbands(window.SettleMode, window.BillNumber, window.WristbandNumber,
                                     bill.shownWristband);
            // The console's panel may show a bill that is no longer open.
            guard.afterCommit(ClearBoardDetailIfLinked);
        }
        if (write.accrueMember) {
            // The totals grow by the sum of the list lines after discounts, not by the amount due,
            // from which deposits are already subtracted.
            AccrueMemberTotals(member, bill.listSum);
            // The direct settlement leaves this callback unset. Since it runs before the commit,
            // an exception in it rolls back the whole settlement.
            if (write.memberDebits) write.memberDebits();
        }
        guard.commit();
    } catch (...) {
        ShowPrompt(QStringLiteral("操作失败，请重新结账！"), PromptKind::Warning, kPromptCaption,
                   &window);
        return std::nullopt;
    }
    return number;
}

// Called once a settlement is committed. Message and receipt are separate steps, each with its own
// conditions, so one can run without the other.
void AnnounceSettlement(TsyjzForm& window, bool creditBill, bool print, const QString& amount,
                        const QString& method, const QString& number) {
    const SettlementBill& bill = window.Bill;
    const QString member = bill.memberNumber();
    TmainForm* console = window.MainForm;
    if (!creditBill && bill.member && console && console->SmsOnConsumption &&
        console->SmsLoginState == QStringLiteral("已登录")) {
        // The lambda captures locals and parameters by reference, so it has to run before this
        // function returns. The phone number is looked up inside it, which keeps that query away
        // from bills that send no message.
        RunAfterCommit([&] {
            SendMemberSms(*console, SmsKind::Consumption, bill.memberLabel(), member,
                          FormatMoney(bill.total), MemberPhone(member));
        });
    }
    // Without a report form there is nothing to fill, so a requested receipt is skipped.
    if (print && window.JzdreportForm) {
        RunAfterCommit(
            [&] { FillSettlementReceipt(*window.JzdreportForm, bill, amount, method, number); });
    }
}

// The recharge reports its result through the callback, which stores the new balance in the bill
// and redraws it, so the next balance check starts from current figures. The member is tested
// again there because the callback writes through it.
void RechargeBillMember(TsyjzForm& window) {
    const SettlementBill& bill = window.Bill;
    RechargeBeforeSettlement(window.HyczForm, bill.memberNumber(), bill.memberLabel(),
                             bill.balanceText(), [&window](double balance) {
                                 if (window.Bill.member) window.Bill.member->balance = balance;
                                 window.ShowBill();
                             });
}

void CloseSettlementWindow(TsyjzForm& window) {
    // Closing the list is a step of its own, ahead of accept(), so that the window still closes if
    // this one fails.
    RunAfterCommit([] { vexmorDMForm->ADODS_tmpjzd.close(); });
    RunAfterCommit([&window] { window.accept(); });
}
