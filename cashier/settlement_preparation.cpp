/*
 * Collects the consumption lines to be settled, prices them and opens the cashier window on the
 * result. BillScope or ChosenScope first gathers lines, deposits and arrival time into a Scope.
 * Prepare then takes totals from those raw lines, copies them into the scratch list and lets the
 * discount, free ticket and minimum charge rules change that copy. The difference between the raw
 * total and the changed list becomes part of the discount. The queries of the data module are
 * shared, so each is closed before it is bound again.
 */
#include "cashier/settlement_preparation.h"

#include <algorithm>
#include <vector>

#include "cashier/checkout_settings.h"
#include "cashier/settlement_routines.h"
#include "cashier/settlement_rules.h"
#include "cashier/settlement_window.h"
#include "core/console_window.h"
#include "core/daily_number.h"
#include "core/money.h"
#include "core/scratch_table.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

namespace {

// One consumption line of the scope, as [顾客消费] holds it.
struct ScopeLine {
    // Kept as a variant, like the booking time, so the value goes into the scratch list as it was
    // read.
    QVariant id;
    QString wristband;
    QString code;
    QString item;
    double price = 0;
    double rate = 1;
    double quantity = 0;
    double amount = 0;
    QString waiter;
    QVariant bookedAt;
    QString bookedBy;
};

// Everything Prepare needs to know about what is being settled, so that it works the same way for
// one bill, one wristband or a picked set.
struct Scope {
    QString billNumber;
    QString shownWristband;
    QString wristbandNumber;
    QDateTime arrival;
    // Settling one wristband of a bill also keeps this default; only ChosenScope changes it.
    SettleScope settleMode = SettleScope::OneBill;
    double deposits = 0;
    // Entry 3 stages its wristbands in [结帐手牌区]; the lines follow each one.
    QStringList chosen;
    std::vector<ScopeLine> lines;
    // Parallel to chosen, with one entry per wristband even if it has no lines.
    std::vector<int> firstLineOfChosen;  // index into lines where each chosen wristband starts
};

// Parameters must be bound before the call. The query is opened and closed here, and the lines are
// copies that outlive it.
std::vector<ScopeLine> ReadLines(Query& q) {
    q.open();
    std::vector<ScopeLine> lines;
    for (; !q.eof(); q.next()) {
        ScopeLine l;
        l.id = q.field(QStringLiteral("编号")).value();
        l.wristband = q.field(QStringLiteral("手牌号")).asString();
        l.code = q.field(QStringLiteral("项目编码")).asString();
        l.item = q.field(QStringLiteral("消费项目")).asString();
        l.price = q.field(QStringLiteral("项目单价")).asDouble();
        l.rate = q.field(QStringLiteral("打折比例")).asDouble();
        l.quantity = q.field(QStringLiteral("消费数量")).asDouble();
        l.amount = q.field(QStringLiteral("消费金额")).asDouble();
        l.waiter = q.field(QStringLiteral("服务生")).asString();
        l.bookedAt = q.field(QStringLiteral("消费时间")).value();
        l.bookedBy = q.field(QStringLiteral("记帐人")).asString();
        lines.push_back(l);
    }
    q.close();
    return lines;
}

// The first open-bill row of a wristband: its bill, deposit and arrival.
struct FirstOpenRow {
    // When no row is found the bill stays empty, the deposit 0 and the arrival invalid.
    bool found = false;
    QString bill;
    double deposit = 0;
    QDateTime arrival;
};
FirstOpenRow ReadFirstOpenRow(const QString& wristband) {
    Query& q = vexmorDMForm->ADOQ_gkkdsph;
    // This query is reused for one wristband after another, so an earlier result is closed before
    // the new number is bound.
    q.close();
    q.bindText(QStringLiteral("sph"), wristband);
    q.open();
    FirstOpenRow row;
    if (!q.eof()) {
        row.found = true;
        row.bill = q.field(QStringLiteral("帐单号")).asString();
        row.deposit = q.field(QStringLiteral("押金金额")).asDouble();
        row.arrival = q.field(QStringLiteral("进店时间")).asDateTime();
    }
    q.close();
    return row;
}

// The wristband leads to its bill, and the bill to the rows and lines. For a split settlement both
// are narrowed to the given wristband, while the bill number stays that of the whole bill.
Scope BillScope(const QString& wristband, bool oneWristband) {
    Scope scope;
    const FirstOpenRow first = ReadFirstOpenRow(wristband);
    scope.billNumber = first.bill;
    scope.arrival = first.arrival;
    scope.wristbandNumber = wristband;

    Query rows(vexmorDMForm->mainADOC,
               QStringLiteral("select [手牌号],[押金金额] from [顾客开单] where [帐单号]=:zdh "
                              "order by rowid"));
    rows.bindText(QStringLiteral("zdh"), scope.billNumber);
    rows.open();
    QStringList distinct;
    for (; !rows.eof(); rows.next()) {
        const QString w = rows.field(0).asString();
        if (!distinct.contains(w, Qt::CaseInsensitive)) distinct << w;
        // With deposits of 100.00 on the given wristband and 50.00 on another, the whole bill
        // counts 150.00 and the split only 100.00. Case is ignored, as in the list of distinct
        // wristbands.
        if (!oneWristband || w.compare(wristband, Qt::CaseInsensitive) == 0)
            scope.deposits += rows.field(1).asDouble();
    }
    rows.close();
    // The general label appears only when the whole bill is settled and does not belong to exactly
    // one wristband.
    scope.shownWristband = oneWristband || distinct.size() == 1 ? wristband : kSeveralWristbands;

    if (oneWristband) {
        Query lines(vexmorDMForm->mainADOC,
                    QStringLiteral("select * from [顾客消费] where [帐单号]=:zdh and [手牌号]=:sph "
                                   "order by rowid"));
        lines.bindText(QStringLiteral("zdh"), scope.billNumber);
        lines.bindText(QStringLiteral("sph"), wristband);
        scope.lines = ReadLines(lines);
    } else {
        Query& lines = vexmorDMForm->ADOQ_zdhxf;
        lines.close();
        lines.bindText(QStringLiteral("zdh"), scope.billNumber);
        scope.lines = ReadLines(lines);
    }
    return scope;
}

// The chosen wristbands may belong to different bills, so lines and deposits are gathered per
// wristband and the bill number is a fixed text instead of one read from a row.
Scope ChosenScope(const QStringList& chosen) {
    Scope scope;
    scope.billNumber = QStringLiteral("123");
    scope.settleMode = SettleScope::ChosenWristbands;
    scope.chosen = chosen;
    // Starts at the current time and moves back to the earliest valid arrival found; if there is
    // none, the current time remains.
    scope.arrival = Now();
    for (const QString& w : chosen) {
        const FirstOpenRow first = ReadFirstOpenRow(w);
        if (first.found) {
            scope.deposits += first.deposit;
            if (first.arrival.isValid() && first.arrival < scope.arrival)
                scope.arrival = first.arrival;
        }
        // Recorded before the lines are added, whether or not an open row was found. Wristbands
        // with 2, 0 and 3 lines give starts 0, 2 and 2, so the second has an empty range.
        scope.firstLineOfChosen.push_back(static_cast<int>(scope.lines.size()));
        Query& lines = vexmorDMForm->ADOQ_gkxfsph;
        lines.close();
        lines.bindText(QStringLiteral("sph"), w);
        for (ScopeLine& l : ReadLines(lines)) scope.lines.push_back(l);
    }
    scope.shownWristband = chosen.size() == 1 ? chosen.first() : kSeveralWristbands;
    scope.wristbandNumber = chosen.isEmpty() ? QString() : chosen.last();
    return scope;
}

// Needs two passes: whether a line counts inside the minimum depends on there being a minimum,
// which is known only after all lines have been seen.
BillTotals Totals(const Scope& scope) {
    BillTotals t;
    for (const ScopeLine& l : scope.lines) {
        if (l.item == kMinimumChargeItem) t.minimum += l.amount;
    }
    double inside = 0;
    double outside = 0;
    for (const ScopeLine& l : scope.lines) {
        // The minimum charge line is a threshold and not consumption, so adding it to either sum
        // would count it twice.
        if (l.item == kMinimumChargeItem) continue;
        // Without a minimum the goods flags are not read at all, because the first condition
        // already decides.
        if (MoneyEquals(t.minimum, 0) || ReadGoodsFlags(l.code).noMinimum) {
            outside += l.amount;
        } else {
            inside += l.amount;
        }
    }
    t.total = ConsumptionTotal(t.minimum, inside, outside);
    t.deposits = scope.deposits;
    return t;
}

// The values are positional and must follow the column order of the scratch list. Price, rate,
// quantity and amount go in as formatted text.
void AppendLine(Query& list, const ScopeLine& l) {
    list.appendRow({l.id, l.wristband, l.code, l.item, FormatMoney(l.price), FormatMoney(l.rate),
                    FormatMoney(l.quantity), FormatMoney(l.amount), l.waiter, l.bookedAt,
                    l.bookedBy});
}

// The list is not closed at the end because the pricing rules and the list sum still work on it;
// the staged wristbands are complete here and are closed.
void FillScratchLists(const Scope& scope) {
    Query& list = vexmorDMForm->ADODS_tmpjzd;
    list.close();
    ResetScratchTable(QStringLiteral("临时结帐单"), list);
    if (scope.settleMode != SettleScope::ChosenWristbands) {
        for (const ScopeLine& l : scope.lines) AppendLine(list, l);
        return;
    }
    Query& staged = vexmorDMForm->ADODS_jzspq;
    staged.close();
    ResetScratchTable(QStringLiteral("结帐手牌区"), staged);
    for (qsizetype i = 0; i < scope.chosen.size(); ++i) {
        staged.appendRow({scope.chosen[i]});
        // A wristband's lines end where the next one's begin, and the last one's at the end of all
        // lines.
        const size_t end = i + 1 < scope.chosen.size()
                               ? static_cast<size_t>(scope.firstLineOfChosen[i + 1])
                               : scope.lines.size();
        for (size_t k = static_cast<size_t>(scope.firstLineOfChosen[i]); k < end; ++k)
            AppendLine(list, scope.lines[k]);
    }
    staged.close();
}

// The steps depend on their order: totals come from the untouched lines, the rules then change the
// scratch list, and only after that is the list summed.
void Prepare(TsyjzForm& window, const Scope& scope) {
    const BillTotals totals = Totals(scope);
    // This number is for display. Settling the bill takes its own, which then replaces it.
    const QString number = NextDailyNumber(DailyNumberKind::SettledBill);
    FillScratchLists(scope);
    Query& list = vexmorDMForm->ADODS_tmpjzd;

    const CheckoutSettings settings = ReadCheckoutSettings();
    const DiscountOutcome discount =
        ApplyDiscountRule(settings, DiscountScope::NonMember, totals.total, list);
    ApplyFreeTicket(list);
    ApplyMinimumCharge(totals.minimum, list);
    const double listSum = ListSum(list);
    // Combines what the rules took off the lines with what they took off as a lump sum. A total of
    // 200.00, a list of 180.00 and a lump sum of 10.00 give 30.00.
    const double reduction = totals.total - listSum + discount.reduction;
    // Continuing that example, a deposit of 50.00 leaves 200.00 - 50.00 - 30.00 = 120.00 before
    // rounding. A deposit larger than the remaining bill makes the amount negative. What rounding
    // changes is not added to the discount.
    const double due = RoundAmountDue(totals.total - totals.deposits - reduction, settings.truncate,
                                      settings.roundHalfUp);
    // The rules and the sum have worked through the list, so the cursor goes back to the first
    // line before the window shows it.
    list.first();
    window.SetUpList();

    // A new bill: a non-member's, nothing ticked, no signing discount.
    SettlementBill bill;
    bill.rate = discount.rate;
    bill.number = number;
    bill.shownWristband = scope.shownWristband;
    bill.minimum = totals.minimum;
    bill.total = totals.total;
    bill.listSum = listSum;
    bill.deposits = totals.deposits;
    bill.discount = reduction;
    bill.memberEntry = kGuestLabel;
    bill.due = due;
    // The entry starts equal to the amount due, so a cashier who changes nothing passes the check
    // for an insufficient payment.
    bill.received = due;
    bill.listTitleSum = listSum;
    window.Bill = bill;
    window.GoodsDiscountRate = 1;
    window.RoomDiscountRate = 1;
    // This is the open bill being settled; bill.number above is the number of the settled bill.
    window.BillNumber = scope.billNumber;

    // The console sets AnnouncePending and AnnounceAmount when the voice
    // accepts the start; a prompt still speaking refuses it.
    if (TmainForm* console = window.MainForm; console && console->VoicePromptEnabled) {
        if (window.StartAmountAnnouncement) window.StartAmountAnnouncement(due);
    }

    window.setWindowTitle(QStringLiteral("收银结账（结账单号：") + number + QStringLiteral("）"));
    // The window may have been used for a credit bill before; with the flag left set, the commit
    // would update an old row instead of inserting a new one.
    window.CreditBillMode = false;
    window.ShowBill();
    window.HideSidePanels();
    window.WristbandNumber = scope.wristbandNumber;
    window.ArrivalTime = scope.arrival;
    // Wristband, arrival and mode are read again when the settlement is written, so they must be
    // set before the window is shown below.
    window.SettleMode = scope.settleMode;

    PrepareAndShow(&window);
}

}  // namespace

// With a minimum of 100.00, 60.00 inside and 30.00 outside give 130.00; with 120.00 inside the
// minimum no longer matters and the total is 150.00.
double ConsumptionTotal(double minimum, double insideSum, double outsideSum) {
    return std::max(insideSum, minimum) + outsideSum;
}

void PrepareBillSettlement(TsyjzForm& window, const QString& wristband, bool oneWristband) {
    Prepare(window, BillScope(wristband, oneWristband));
}

void PrepareChosenSettlement(TsyjzForm& window, const QStringList& chosen) {
    // Refused before any query runs or any scratch table is reset, so the window keeps its state.
    if (chosen.isEmpty()) {
        ShowPrompt(QStringLiteral("请选择要结帐的手牌，并将其添加到\n“待结帐手牌”区后再进行结帐！"),
                   PromptKind::Warning);
        return;
    }
    Prepare(window, ChosenScope(chosen));
}
