/*
 * Works out the figures of the running shift, shows them, checks the amounts handed up and down,
 * and records the handover. Prepare fills Figures through ReadShiftFigures, and the labels, the
 * limit on the amount handed up and the printed slip all draw on it. ConfirmHandover only opens
 * the login; after a correct password the login calls HandOverAmountsStand, RecordHandover and
 * accept() on this window, in that order. The log query ADODS_jbxx is shared, so it is reopened
 * without a filter on entry and closed on the way out.
 */
#include "settings/shift_handover.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

#include "core/money.h"
#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/handover_reports.h"
#include "settings/shift_change_login.h"
#include "ui_shift_handover.h"

namespace {

const QList<int> kLogWidths{120, 60, 60, 60, 80, 80, 80, 60};
const QString kShownTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kSlipTime = QStringLiteral("yy-MM-dd hh:mm");
const QString kOperators = QStringLiteral("select [操作人员] from [操作人员] order by rowid");

// A function and not a constant, so that vexmorDMForm is looked up at each use and need not exist
// when this file's constants are initialised.
Query& HandoverLog() { return vexmorDMForm->ADODS_jbxx; }

}  // namespace

// rowid breaks the tie between handovers with the same time, so the later insert wins. The columns
// are read by position in ReadShiftFigures.
const QString kLatestHandoverSql = QStringLiteral(
    "select [交班时间],[接班员工],[交接金额] from [交班信息] "
    "order by [交班时间] DESC, rowid DESC limit 1");
// The same sums with the fixed term of the index that holds them
// (ix_结帐单_首班收款): after the start of the first shift.
const QString kFirstShiftTakingsSql =
    QStringLiteral(
        "select sum([现金]),sum([储值卡]),sum([代金券]),sum([银行卡]),sum([签单/抹零]),sum([微信]),"
        "sum([支付宝]) from [结帐单] where [收款时间]>:sksj and [收款时间]>'%1'")
        .arg(FirstShiftStartText);

// Stored-value card, signed amounts and deposits are left out. With a carry of 500, cash 1000,
// bank card 200 and WeChat 300 the total is 2000, and 400 paid by stored-value card does not
// change it.
double ShiftFigures::shiftTotal() const {
    return carry + cash + voucher + bankCard + weChat + alipay;
}

// Adds the deposits to what stays in the till. With a total of 2000, deposits of 300, 1500 handed
// up and 100 handed down it gives 900.
double ShiftFigures::shownHandoverAmount(double handedUp, double handedDown) const {
    return shiftTotal() + deposits - handedUp + handedDown;
}

// The same sum without the deposits: 600 for the example above. This value becomes the next
// shift's carry, and the deposits are read afresh for each shift, so storing them here would count
// them twice in the next shown amount.
double ShiftFigures::storedHandoverAmount(double handedUp, double handedDown) const {
    return shiftTotal() - handedUp + handedDown;
}

ShiftFigures ReadShiftFigures() {
    ShiftFigures figures;
    // These two values stand when no handover has been recorded yet; the latest record, if there
    // is one, replaces them.
    figures.start = FirstShiftStart();
    figures.handingOver = SuperUserName;
    Query& latest = ChangeQuery(kLatestHandoverSql);
    latest.open();
    if (!latest.eof()) {
        figures.start = latest.field(0).asDateTime();
        // Whoever took over last time is the one handing over now, so the incoming name of the
        // latest record is read here.
        figures.handingOver = latest.field(1).asString();
        figures.carry = latest.field(2).asDouble();
    }
    latest.close();

    // Before the first handover the shift takes every settled bill since
    // ever: the sums are read from an index that holds them, where the index
    // on [收款时间] alone would look every bill up on its own. The added term
    // is the start itself, so the figures are the same.
    const bool firstShift = figures.start == FirstShiftStart();
    // Whichever query is chosen, the code below binds :sksj and reads seven sums by position. Both
    // must therefore keep the same parameter and column order.
    Query& takings = firstShift ? ChangeQuery(kFirstShiftTakingsSql) : vexmorDMForm->ADOQ_jzdjexx;
    takings.close();
    takings.bindDateTime(QStringLiteral("sksj"), figures.start);
    takings.open();
    figures.cash = takings.field(0).asDouble();
    figures.storedValue = takings.field(1).asDouble();
    figures.voucher = takings.field(2).asDouble();
    figures.bankCard = takings.field(3).asDouble();
    figures.signedAmount = takings.field(4).asDouble();
    figures.weChat = takings.field(5).asDouble();
    figures.alipay = takings.field(6).asDouble();
    takings.close();

    // No time limit applies: the deposits of all rows in [顾客开单] count, whichever shift took them.
    // A sum without grouping returns one row even for an empty table, so there is no eof test.
    Query& deposits = ChangeQuery(QStringLiteral("select sum([押金金额]) from [顾客开单]"));
    deposits.open();
    figures.deposits = deposits.field(0).asDouble();
    deposits.close();
    return figures;
}

ThbdlForm::ThbdlForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThbdlForm) {
    ui->setupUi(this);
    setFixedSize(size());
    BindQueryGrid(ui->DBGrid1, &HandoverLog());
    ui->CurrencyEdit1->installEventFilter(this);
    ui->CurrencyEdit2->installEventFilter(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ThbdlForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ThbdlForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &ThbdlForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &ThbdlForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &ThbdlForm::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &ThbdlForm::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &ThbdlForm::BitBtn7Click);
}

ThbdlForm::~ThbdlForm() { delete ui; }

bool ThbdlForm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving an edit is the operator moving on inside this window; a message
    // box or the login window coming up over it is not (the refusal's own
    // message box would otherwise ask again and again).
    const auto leaves = [event] {
        if (event->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    };
    // refusing_ is tested first, so focus changes caused by a refusal are ignored. The filter runs
    // before the edit handles the event itself.
    if (!refusing_ && leaves()) {
        if (watched == ui->CurrencyEdit1) CurrencyEdit1Exit();
        if (watched == ui->CurrencyEdit2) CurrencyEdit2Exit();
    }
    // The event is passed on in every case, so the edit still does its own work on losing the
    // focus, even after a refusal.
    return QDialog::eventFilter(watched, event);
}

// Brings the window to a fresh state on each opening: the whole log, new figures, both amounts at
// zero and the first page. It has to run before the window is shown, since done() leaves the log
// closed.
void ThbdlForm::Prepare() {
    Query& log = HandoverLog();
    log.close();
    log.clearFilter();
    log.open();
    ReloadQueryGrid(ui->DBGrid1, kLogWidths);

    Figures = ReadShiftFigures();
    ShiftEnd = Now();
    ui->Label16->setText(Figures.start.toString(kShownTime) + QStringLiteral(" 至 ") +
                         ShiftEnd.toString(kShownTime));
    ui->Label17->setText(FormatMoney(Figures.carry));
    ui->Label18->setText(FormatMoney(Figures.cash));
    ui->Label19->setText(FormatMoney(Figures.storedValue));
    ui->Label20->setText(FormatMoney(Figures.voucher));
    ui->Label21->setText(FormatMoney(Figures.bankCard));
    ui->Label22->setText(FormatMoney(Figures.shiftTotal()));
    ui->Label23->setText(FormatMoney(Figures.signedAmount));
    ui->Label24->setText(FormatMoney(Figures.deposits));
    ui->Label29->setText(FormatMoney(Figures.weChat));
    ui->Label30->setText(FormatMoney(Figures.alipay));
    ui->Label26->setText(Figures.handingOver);

    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(QStringLiteral("所有收银员"));
    AppendFirstColumn(ui->ComboBox1, kOperators);
    ui->ComboBox1->setCurrentIndex(0);
    ui->DateEdit1->setDate(Today());
    ui->CurrencyEdit1->setValue(0);
    ui->CurrencyEdit2->setValue(0);
    // Comes after both edits are set to zero, because it reads them. The first amount shown is
    // thus the shift total plus the deposits.
    ShowHandoverAmount();
    ui->PageControl1->setCurrentIndex(0);
}

double ThbdlForm::HandedUp() const { return ui->CurrencyEdit1->value(); }
double ThbdlForm::HandedDown() const { return ui->CurrencyEdit2->value(); }

void ThbdlForm::ShowHandoverAmount() {
    ui->Label25->setText(FormatMoney(Figures.shownHandoverAmount(HandedUp(), HandedDown())));
}

// A refusal leaves the operator in the edit, on the page that shows it. The
// focus going back there takes it from wherever it had gone: that is no leave
// of the operator's, so the other edit is not checked or counted meanwhile.
bool ThbdlForm::Refuse(MoneyEdit* edit, const QString& message) {
    // The rollback restores the earlier value, not simply false. When a caller has already raised
    // the flag, it stays raised until that caller's own block ends.
    const QScopedValueRollback refusing(refusing_, true);
    // An empty message means no prompt from here; only the page and the focus are set.
    if (!message.isEmpty()) ShowPrompt(message, PromptKind::Warning);
    // The page is switched before the focus is set, so that the edit is visible when it receives
    // it.
    ui->PageControl1->setCurrentIndex(0);
    edit->setFocus();
    return false;
}

// Checks the form of the amount first, then its range. With a shift total of 2000, handing up 2000
// stands, while 2100 and -1 are refused. The limit is shiftTotal(), so deposits cannot be handed
// up as takings.
bool ThbdlForm::HandedUpStands() {
    {
        // The flag also covers the validity check: a focus change during it would come back
        // through eventFilter and start the same check again.
        const QScopedValueRollback refusing(refusing_, true);
        if (!AmountsAreValid({{ui->CurrencyEdit1, AmountSign::MayBeNegative}}))
            return Refuse(ui->CurrencyEdit1, {});
    }
    if (CompareMoney(HandedUp(), 0) < 0)
        return Refuse(ui->CurrencyEdit1, QStringLiteral("上交营业款不能为负数！"));
    if (CompareMoney(HandedUp(), Figures.shiftTotal()) > 0)
        return Refuse(ui->CurrencyEdit1, QStringLiteral("上交营业款不能大于营业款总额！"));
    return true;
}

// Unlike the amount handed up, this one has no upper limit; only its form and its sign are
// checked.
bool ThbdlForm::HandedDownStands() {
    {
        const QScopedValueRollback refusing(refusing_, true);
        if (!AmountsAreValid({{ui->CurrencyEdit2, AmountSign::MayBeNegative}}))
            return Refuse(ui->CurrencyEdit2, {});
    }
    if (CompareMoney(HandedDown(), 0) < 0)
        return Refuse(ui->CurrencyEdit2, QStringLiteral("下放营业款不能为负数！"));
    return true;
}

// The shown amount is renewed only for a value that stands; after a refusal Label25 keeps the last
// accepted result.
void ThbdlForm::CurrencyEdit1Exit() {
    if (!HandedUpStands()) return;
    ShowHandoverAmount();
}

void ThbdlForm::CurrencyEdit2Exit() {
    if (!HandedDownStands()) return;
    ShowHandoverAmount();
}

// Stops at the first amount refused, so the operator gets one refusal at a time. It runs before
// the question in ConfirmHandover and again in the login, just before the record is written.
bool ThbdlForm::HandOverAmountsStand() {
    if (!HandedUpStands() || !HandedDownStands()) return false;
    ShowHandoverAmount();
    return true;
}

// Nothing is recorded here. The login window completes the handover, so cancelling it leaves the
// log as it was and this window open.
void ThbdlForm::ConfirmHandover() {
    if (!HandOverAmountsStand()) return;
    if (!ShowPrompt(QStringLiteral("确定交班吗？"), PromptKind::Question)) return;
    if (!ReloginForm) return;
    ReloginForm->Prepare();
    PrepareAndShow(ReloginForm);
}

void ThbdlForm::BitBtn1Click() { ConfirmHandover(); }
void ThbdlForm::BitBtn4Click() { ConfirmHandover(); }

// Writes the record without checking the amounts; the caller must have had true from
// HandOverAmountsStand first.
void ThbdlForm::RecordHandover(const QString& incoming) {
    const double up = HandedUp();
    const double down = HandedDown();
    Query& insert = ChangeQuery(QStringLiteral(
        "insert into [交班信息] ([交班时间],[交班员工],[接班员工],[交接金额],[本班收款金额],"
        "[上交营业款],[下放营业款],[签单金额]) "
        "values(:jbsj,:jaobyg,:jiebyg,:jjje,:skje,:sjyyk,:xfyyk,:jdje)"));
    insert.bindDateTime(QStringLiteral("jbsj"), Now());
    // The label was filled from Figures.handingOver in Prepare, so the outgoing name recorded is
    // the one on the screen.
    insert.bindText(QStringLiteral("jaobyg"), ui->Label26->text());
    insert.bindText(QStringLiteral("jiebyg"), incoming);
    // The amounts as the window shows them, to the cent.
    insert.bindDouble(QStringLiteral("jjje"), RoundToCents(Figures.storedHandoverAmount(up, down)));
    insert.bindDouble(QStringLiteral("skje"), RoundToCents(Figures.shiftTotal()));
    insert.bindDouble(QStringLiteral("sjyyk"), RoundToCents(up));
    insert.bindDouble(QStringLiteral("xfyyk"), RoundToCents(down));
    insert.bindDouble(QStringLiteral("jdje"), RoundToCents(Figures.signedAmount));
    insert.exec();
}

// Most values are copied from the labels, so the slip repeats what the window shows. Only the two
// amounts are formatted from the edits, and the times use the shorter slip format. Without a
// report window the button does nothing.
void ThbdlForm::BitBtn2Click() {
    if (!JbxxreportForm) return;
    TjbxxreportForm& slip = *JbxxreportForm;
    slip.SetValue(QStringLiteral("QRLabel17"), Figures.start.toString(kSlipTime));
    slip.SetValue(QStringLiteral("QRLabel18"), ShiftEnd.toString(kSlipTime));
    slip.SetValue(QStringLiteral("QRLabel19"), ui->Label17->text());
    slip.SetValue(QStringLiteral("QRLabel20"), ui->Label18->text());
    slip.SetValue(QStringLiteral("QRLabel21"), ui->Label19->text());
    slip.SetValue(QStringLiteral("QRLabel22"), ui->Label20->text());
    slip.SetValue(QStringLiteral("QRLabel23"), ui->Label21->text());
    slip.SetValue(QStringLiteral("QRLabel24"), ui->Label22->text());
    slip.SetValue(QStringLiteral("QRLabel25"), ui->Label23->text());
    slip.SetValue(QStringLiteral("QRLabel26"), FormatMoney(HandedUp()));
    slip.SetValue(QStringLiteral("QRLabel27"), FormatMoney(HandedDown()));
    slip.SetValue(QStringLiteral("QRLabel28"), ui->Label24->text());
    slip.SetValue(QStringLiteral("QRLabel29"), ui->Label25->text());
    slip.SetValue(QStringLiteral("QRLabel30"), ui->Label26->text());
    slip.SetValue(QStringLiteral("QRLabel31"), Now().toString(kSlipTime));
    slip.SetValue(QStringLiteral("QRLabel34"), ui->Label29->text());
    slip.SetValue(QStringLiteral("QRLabel35"), ui->Label30->text());
    slip.Preview();
}

void ThbdlForm::BitBtn3Click() { reject(); }
void ThbdlForm::BitBtn6Click() { reject(); }

// Both bounds are inclusive, from 00:00:00 to 23:59:59 of the chosen day, and are joined with the
// choice of cashier. Each search replaces the filter on the shared log.
void ThbdlForm::BitBtn5Click() {
    const QDate day = ui->DateEdit1->date();
    Query& log = HandoverLog();
    log.setFilter(ListFilter::compare(QStringLiteral("交班时间"), ListFilter::Op::GreaterOrEqual,
                                      QDateTime(day, QTime(0, 0, 0))) &&
                  ListFilter::compare(QStringLiteral("交班时间"), ListFilter::Op::LessOrEqual,
                                      QDateTime(day, QTime(23, 59, 59))) &&
                  ComboFilter(QStringLiteral("交班员工"), ui->ComboBox1));
    ReloadQueryGrid(ui->DBGrid1, kLogWidths);
}

// Hands over the same query the grid shows, so a filter set by BitBtn5Click is still on it.
void ThbdlForm::BitBtn7Click() {
    if (JbxxhzreportForm) JbxxhzreportForm->Preview(HandoverLog());
}

// accept() and reject() both end here, so every way of closing the dialog removes the filter and
// closes the log. Clearing it only in the button slots would miss the Esc key and the accept()
// from the login.
void ThbdlForm::done(int result) {
    Query& log = HandoverLog();
    log.clearFilter();
    log.close();
    ReloadQueryGrid(ui->DBGrid1, kLogWidths);
    QDialog::done(result);
}

// Prepare comes first: it opens the log and computes the figures that the window shows.
void OpenShiftHandover(ThbdlForm* window) {
    window->Prepare();
    PrepareAndShow(window);
}
