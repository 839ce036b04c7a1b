/*
 * Turns the basket and the entries of the payment window into a settled sale. CommitCounterSale
 * first refuses bad entries without touching the database, then writes the number, the bill, the
 * lines and the member's figures under one transaction guard. What follows the commit (receipt,
 * message, reset, closing) stands outside the try block, so it cannot lead to the prompt that asks
 * for a new checkout. The receipt reads the same basket table that the reset empties, which fixes
 * the order of those two steps.
 */
#include "cashier/counter_sale_commit.h"

#include "cashier/counter_payment_window.h"
#include "cashier/counter_receipt.h"
#include "cashier/counter_sales_window.h"
#include "cashier/settlement_routines.h"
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

// Counter sales have no wristband of their own; the bill and its lines share this fixed value in
// that column.
const QString kCounterWristband = QStringLiteral("possp");

// One amount per payment column of the settled bill, of which PaymentOf fills at most one; the
// others stay 0.
struct CounterPayment {
    QString method;
    double cash = 0, storedValue = 0, wechat = 0, alipay = 0, bankCard = 0;
};

// The whole amount goes to the chosen method's column.
CounterPayment PaymentOf(int methodIndex, const QString& method, double amount) {
    CounterPayment pay;
    pay.method = method;
    // The order of these pointers must follow the numeric values of PayMethod, because the caller
    // passes int(method) as the index. With index 1 and 31.88, storedValue becomes 31.88 and the
    // rest stay 0. An index outside 0 to 4 leaves the five columns at 0.
    double* columns[] = {&pay.cash, &pay.storedValue, &pay.wechat, &pay.alipay, &pay.bankCard};
    if (methodIndex >= 0 && methodIndex < 5) *columns[methodIndex] = amount;
    return pay;
}

void InsertCounterBill(const QString& number, double amount, const CounterPayment& pay,
                       const QString& member, const QString& memberName) {
    SettledBillRow row;
    row.number = number;
    row.wristband = kCounterWristband;
    // Consumed and received are both the sale's amount; the money handed over and the change are
    // not stored in this row.
    row.consumed = amount;
    row.received = amount;
    row.method = pay.method;
    row.cash = pay.cash;
    row.storedValue = pay.storedValue;
    row.bankCard = pay.bankCard;
    row.paidAt = Now();
    // Copied from paidAt, and not read from the clock again, so that both times of the bill are
    // identical.
    row.arrivedAt = row.paidAt;
    row.state = QStringLiteral("已结帐");
    row.memberNumber = member;
    row.memberName = memberName;
    row.wechat = pay.wechat;
    row.alipay = pay.alipay;
    InsertSettledBillRow(row);
}

// One settled line per basket line, in the basket's order, each with its
// goods' sold total and stock.
void WriteCounterLines(const QString& number) {
    Query basket(vexmorDMForm->mainADOC,
                 QStringLiteral("select * from [临时销售单] order by rowid"));
    basket.open();
    for (; !basket.eof(); basket.next()) {
        SettledLine line;
        line.billNumber = number;
        line.wristband = kCounterWristband;
        line.code = basket.field(QStringLiteral("项目编码")).asString();
        line.item = basket.field(QStringLiteral("项目名称")).asString();
        // Price, rate and amount are taken as the basket holds them. Nothing is recalculated here,
        // so the lines add up to what the cashier saw.
        line.price = basket.field(QStringLiteral("单价")).asDouble();
        line.rate = basket.field(QStringLiteral("打折比例")).asDouble();
        line.quantity = basket.field(QStringLiteral("数量")).asDouble();
        line.amount = basket.field(QStringLiteral("金额")).asDouble();
        line.bookedAt = Now();
        line.bookedBy = basket.field(QStringLiteral("记帐人")).asString();
        line.waiter = EmptyTextMarker;
        InsertSettledLine(line);
        // Package contents are basket lines of their own with amount 0, so they are counted here
        // by their quantity like the goods sold singly.
        CountGoodsSold(line.code, line.quantity, WarehouseEffect::EveryLine);
    }
    basket.close();
}

struct MemberCard {
    QString phone;
    double balance = 0;
};

// Takes the first row by rowid if several carry the number. If there is none, the phone is empty
// and the balance 0.
MemberCard ReadMemberCard(const QString& member) {
    Query& q = ChangeQuery(QStringLiteral(
        "select [电话],[储值卡余额] from [会员信息] where [会员编号]=:hybh order by rowid"));
    q.bindText(QStringLiteral("hybh"), member);
    q.open();
    MemberCard card;
    if (!q.eof()) {
        card.phone = q.field(0).asString();
        card.balance = q.field(1).asDouble();
    }
    q.close();
    return card;
}

}  // namespace

void CommitCounterSale(TposjzForm& window) {
    const double amount = window.Figures.amount;
    // Compared as money; an exact payment passes.
    if (CompareMoney(window.HandedOver(), amount) < 0) {
        ShowPrompt(QStringLiteral("支付金额不足！"), PromptKind::Warning, kPromptCaption, &window);
        window.FocusHandedOver();
        return;
    }
    const PayMethod method = window.Method();
    const bool byStoredValue = method == PayMethod::StoredValue;
    if (!window.StoredValueMember && byStoredValue) {
        ShowPrompt(QStringLiteral("非储值卡会员不能选择储值卡支付方式！"), PromptKind::Warning,
                   kPromptCaption, &window);
        window.FocusMethod();
        return;
    }
    // The counter-sales window hands over the guest label for a walk-in guest. It is turned into
    // the marker here, and the member steps below depend on that marker.
    const QString member = window.MemberNumber.isEmpty() || window.MemberNumber == kGuestLabel
                               ? EmptyTextMarker
                               : window.MemberNumber;
    const QString memberName =
        window.MemberName == kGuestLabel ? EmptyTextMarker : window.MemberName;
    const CounterPayment pay = PaymentOf(int(method), PayMethodName(method), amount);
    const bool isMember = member != EmptyTextMarker;

    CounterReceipt receipt;
    receipt.memberNumber = member;
    receipt.memberName = memberName;
    receipt.total = amount;
    receipt.method = pay.method;
    MemberCard card;
    // Only the writes can fail here: commit() returns as after success.
    try {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // The number shown so far was a preview. The number taken here is the one that the bill,
        // the lines and the receipt carry, so it has to come first.
        receipt.number = TakeDailyNumber(DailyNumberKind::CounterSale);
        InsertCounterBill(receipt.number, amount, pay, member, memberName);
        WriteCounterLines(receipt.number);
        if (isMember) {
            AccrueMemberTotals(member, amount);
            // Read inside the transaction, so the debit below starts from the balance the database
            // holds now and not from the one shown when the member was identified.
            card = ReadMemberCard(member);
            receipt.balanceAfter = card.balance;
            if (byStoredValue) {
                // A balance of 100.00 and a sale of 31.88 leave 68.12, both on the receipt and on
                // the card. With another method the receipt shows the balance as read.
                receipt.balanceAfter = RoundToCents(card.balance - amount);
                SetStoredValueBalance(member, receipt.balanceAfter);
            }
        }
        guard.commit();
    } catch (...) {
        ShowPrompt(QStringLiteral("操作失败，请重新结账！"), PromptKind::Warning, kPromptCaption,
                   &window);
        return;
    }

    // Replaces the previewed number, which can differ from the number taken.
    window.Figures.number = receipt.number;
    window.ShowFigures();
    if (window.PrintsReceipt() && window.PosjzreportForm) {
        RunAfterCommit([&] { FillCounterReceipt(*window.PosjzreportForm, receipt); });
    }
    TmainForm* console = window.MainForm;
    if (isMember && console && console->SmsOnConsumption &&
        console->SmsLoginState == QStringLiteral("已登录")) {
        // The lambda holds references to locals of this function, among them the phone read during
        // the transaction, so it must not outlive this call.
        RunAfterCommit([&] {
            SendMemberSms(*console, SmsKind::Consumption, window.MemberName, member,
                          FormatMoney(amount), card.phone);
        });
    }
    // Comes after the receipt because the reset empties the basket that the receipt reads its rows
    // from.
    if (window.CsxsForm) RunAfterCommit([&] { window.CsxsForm->ResetForNextSale(); });
    RunAfterCommit([&window] { window.accept(); });
}
