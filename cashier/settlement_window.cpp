/*
 * Runs the cashier's settlement dialog around one shared object, Bill. ShowBill writes Bill into
 * the controls, while TakeInputs and CurrencyEdit2Change carry what the cashier enters back into
 * it; the flag showing_ keeps the two directions from feeding each other. Handlers that
 * recalculate amounts, such as the status boxes and the line discount, change Bill first and then
 * call ShowBill. Identifying a member, committing, the receipt and the signing discount are done
 * by helpers that get this window or its bill. The bill's lines live in the dataset ADODS_tmpjzd,
 * shown in DBGrid1 and closed when the dialog ends.
 */
#include "cashier/settlement_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopedValueRollback>

#include "cashier/checkout_settings.h"
#include "cashier/combined_payment_window.h"
#include "cashier/member_identification.h"
#include "cashier/settlement_commit.h"
#include "cashier/settlement_receipt.h"
#include "cashier/settlement_rules.h"
#include "cashier/signing_discount_window.h"
#include "core/money.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/data/values.h"
#include "platform/image/picture.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_settlement_window.h"

namespace {

// A line edit shows `text`; one that shows it already keeps its cursor.
void ShowText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

// The status box ticked, the first of them when several are.
StatusBox TickedStatus(const QCheckBox* credit, const QCheckBox* complimentary,
                       const QCheckBox* cancelled) {
    // The order of the tests is the precedence: with credit and cancelled both ticked, the bill
    // counts as credit.
    if (credit->isChecked()) return StatusBox::Credit;
    if (complimentary->isChecked()) return StatusBox::Complimentary;
    if (cancelled->isChecked()) return StatusBox::Cancelled;
    return StatusBox::None;
}

}  // namespace

TsyjzForm::TsyjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsyjzForm) {
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ui->Panel4->hide();
    ui->Panel5->hide();
    FilterNumericKey(ui->Edit3, NumericKind::Money, kRateAboveOneMessage);

    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_tmpjzd);
    ApplyGridLook(ui->DBGrid1, GridLook::striped());

    // The menu is a child of the window, so Qt deletes it with the window and the destructor has
    // only ui to free.
    PopupMenu1 = new QMenu(this);
    QAction* discount = PopupMenu1->addAction(QStringLiteral("打折"));
    discount->setObjectName(QStringLiteral("N1"));
    connect(discount, &QAction::triggered, this, &TsyjzForm::N1Click);
    // A scroll area reports this position in viewport coordinates, so the viewport, not the grid,
    // maps it to the screen.
    connect(ui->DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(ui->DBGrid1->viewport()->mapToGlobal(at));
    });

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TsyjzForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TsyjzForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TsyjzForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TsyjzForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TsyjzForm::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TsyjzForm::BitBtn6Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TsyjzForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TsyjzForm::SpeedButton2Click);
    connect(ui->CurrencyEdit2, &QLineEdit::textChanged, this, &TsyjzForm::CurrencyEdit2Change);
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &TsyjzForm::CheckBox2Click);
    connect(ui->CheckBox3, &QCheckBox::clicked, this, &TsyjzForm::CheckBox3Click);
    connect(ui->CheckBox4, &QCheckBox::clicked, this, &TsyjzForm::CheckBox4Click);
    // These four need the raw mouse press, which comes before the widget's own click; eventFilter
    // hands it on to the MouseDown and Click methods.
    for (QWidget* w : {static_cast<QWidget*>(ui->CheckBox2), static_cast<QWidget*>(ui->CheckBox3),
                       static_cast<QWidget*>(ui->CheckBox4), static_cast<QWidget*>(ui->Edit1)}) {
        w->installEventFilter(this);
    }
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TsyjzForm::TakeInputs);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TsyjzForm::TakeInputs);
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TsyjzForm::TakeInputs);
    // toggled fires for changes made by code as well as by the user, and before clicked.
    // Bill.status is therefore up to date when StatusBoxClick calls ShowBill, which would
    // otherwise set the boxes back to the old status.
    for (QCheckBox* box : {ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        connect(box, &QCheckBox::toggled, this, &TsyjzForm::TakeInputs);
    // Runs after the connects, so filling ComboBox1 can already reach TakeInputs; the handlers
    // must cope with a bill that nobody has filled yet.
    FormCreate();
}

TsyjzForm::~TsyjzForm() { delete ui; }

void TsyjzForm::ShowBill() {
    // Setting the controls below emits the same signals as typing does. While showing_ is true the
    // input handlers return at once, so a half-written form cannot overwrite Bill. The previous
    // value comes back on every way out, an exception included.
    const QScopedValueRollback showing(showing_, true);
    const SettlementBill& bill = Bill;
    const std::optional<BillMember>& member = bill.member;
    const bool deduct = bill.payMode == PayMode::DeductStoredValue;
    ui->Label17->setText(bill.number);
    ui->Label18->setText(bill.shownWristband);
    ui->Label19->setText(FormatMoney(bill.minimum));
    ui->Label20->setText(FormatMoney(bill.total));
    ui->Label21->setText(bill.memberLabel());
    ui->Label22->setText(member ? member->level : QStringLiteral("无"));
    ui->Label8->setText(MemberBalanceCaption(member));
    ui->Label23->setText(bill.balanceText());
    ui->Label24->setText(MoneyEquals(bill.rate, 1) ? QStringLiteral("无")
                                                   : dbvalue::numberText(bill.rate));
    ui->Label25->setText(FormatMoney(bill.listSum));
    ui->Label26->setText(FormatMoney(bill.deposits));
    ui->Label27->setText(FormatMoney(bill.discount));
    ui->Label3->setText(FormatMoney(bill.due));
    ui->Label14->setText(deduct ? QStringLiteral("扣除储值：") : QStringLiteral("宾客支付："));
    ui->Panel9->setText(bill.listTitle());
    ShowText(ui->Edit2, bill.remark);
    // The enum value serves as the row number, so PayMethodNames has to list the names in the
    // order of PayMethod. TakeInputs makes the same cast the other way.
    ui->ComboBox1->setCurrentIndex(int(bill.method));
    ui->ComboBox1->setEnabled(!deduct);
    // Boxes that say the bill's status already stay as the cashier ticked
    // them (the keyboard can tick a second one).
    if (TickedStatus(ui->CheckBox2, ui->CheckBox3, ui->CheckBox4) != bill.status) {
        ui->CheckBox2->setChecked(bill.status == StatusBox::Credit);
        ui->CheckBox3->setChecked(bill.status == StatusBox::Complimentary);
        ui->CheckBox4->setChecked(bill.status == StatusBox::Cancelled);
    }
    // A credit bill cannot go on credit again.
    ui->CheckBox2->setEnabled(!CreditBillMode);
    ui->SpeedButton1->setEnabled(!bill.signingGranted);
    ui->CurrencyEdit2->setReadOnly(deduct);
    ui->CurrencyEdit2->setEnabled(bill.paymentEnabled);
    // A payment typed stays as typed while it is the bill's figure.
    if (!MoneyEquals(ui->CurrencyEdit2->value(), bill.received))
        ui->CurrencyEdit2->setValue(bill.received);
    // Read back so that Bill holds the edit's own value, also where the two were merely equal as
    // money and the edit was left alone. CurrencyEdit2Change does not run here, so Bill.change
    // stays as the caller set it.
    Bill.received = ui->CurrencyEdit2->value();
    ui->Label28->setText(FormatMoney(bill.change));
    // The member edit last: disabled once a member is identified, it hands
    // its focus on to the controls as the member's card has set them.
    ShowText(ui->Edit1, member ? member->number : bill.memberEntry);
    ui->Edit1->setEnabled(!member);
}

void TsyjzForm::SetUpList() {
    // The widths go by column position, the first and third being hidden. A change to the order of
    // the dataset's columns needs the same change here.
    ReloadQueryGrid(ui->DBGrid1,
                    {kHiddenColumn, 60, kHiddenColumn, 100, 60, 60, 60, 60, 60, 120, 60});
    CenterTitles(ui->DBGrid1);
}

void TsyjzForm::ReloadList() { ReloadQueryGrid(ui->DBGrid1); }

void TsyjzForm::HideSidePanels() {
    ui->Panel4->hide();
    ui->Panel5->hide();
}

void TsyjzForm::ShowMemberPhoto(const QString& path) {
    // Cleared first, so that a member without a usable picture does not appear with the photo of
    // the one before.
    ui->Image1->clear();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QImage picture = LoadPicture(path);
        if (!picture.isNull()) ui->Image1->setPixmap(QPixmap::fromImage(picture));
    }
    ui->Panel5->show();
    ui->Panel5->raise();
}

void TsyjzForm::FocusInput(BillInput input) {
    switch (input) {
        case BillInput::MemberEntry:
            ui->Edit1->setFocus();
            break;
        case BillInput::PayMethod:
            ui->ComboBox1->setFocus();
            break;
        case BillInput::Payment:
            ui->CurrencyEdit2->setFocus();
            break;
    }
}

bool TsyjzForm::PrintsReceipt() const { return ui->CheckBox1->isChecked(); }

void TsyjzForm::ShowChange() { ui->Label28->setText(FormatMoney(Bill.change)); }

// Copies the inputs without recalculating any amount and without calling ShowBill. The payment is
// missing here because CurrencyEdit2Change takes it together with the change.
void TsyjzForm::TakeInputs() {
    if (showing_) return;
    // Once a member is identified, Edit1 shows the member's number and no longer what was typed,
    // so the entry is left alone.
    if (!Bill.member) Bill.memberEntry = ui->Edit1->text();
    Bill.remark = ui->Edit2->text();
    // An emptied combo box reports index -1, as when FormCreate clears it for refilling; the
    // method then stays as it was.
    if (ui->ComboBox1->currentIndex() >= 0) Bill.method = PayMethod(ui->ComboBox1->currentIndex());
    Bill.status = TickedStatus(ui->CheckBox2, ui->CheckBox3, ui->CheckBox4);
}

void TsyjzForm::FormCreate() {
    // SignerName and SigningReduction are references into Bill, so these resets change the bill
    // itself. The other members of Bill are not reset here.
    SignerName.clear();
    BillNumber.clear();
    WristbandNumber.clear();
    SigningReduction = 0;
    GoodsDiscountRate = 1;
    RoomDiscountRate = 1;
    CreditBillMode = false;
    SettleMode = SettleScope::None;
    ui->CheckBox1->setChecked(true);
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(PayMethodNames());
}

// Returning true for Enter ends the key press here; passed on, it could reach the dialog and press
// its default button. Mouse presses go on to the base class, so the box still toggles and the edit
// still takes the cursor.
bool TsyjzForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1KeyPress();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->CheckBox2) CheckBox2MouseDown();
        if (watched == ui->CheckBox3) CheckBox3MouseDown();
        if (watched == ui->CheckBox4) CheckBox4MouseDown();
        if (watched == ui->Edit1) Edit1Click();
    }
    return QDialog::eventFilter(watched, event);
}

// For a visible dialog the base class answers with reject(), which runs done() as well, so the
// dataset can be closed twice on this path.
void TsyjzForm::closeEvent(QCloseEvent* event) {
    vexmorDMForm->ADODS_tmpjzd.close();
    QDialog::closeEvent(event);
}

// accept() and reject() both end here. The dataset is closed before the grid is reloaded, and each
// is a step of its own.
void TsyjzForm::done(int result) {
    // The window closes whatever its list does, also over a settled bill.
    RunAfterCommit([] { vexmorDMForm->ADODS_tmpjzd.close(); });
    RunAfterCommit([this] { ReloadQueryGrid(ui->DBGrid1); });
    QDialog::done(result);
}

void TsyjzForm::BitBtn4Click() { reject(); }

void TsyjzForm::Edit1Click() {
    // An event filter sees presses on a disabled widget too. Edit1 is disabled while a member is
    // identified, and that number must not be wiped by a click.
    if (ui->Edit1->isEnabled()) ui->Edit1->clear();
}

void TsyjzForm::Edit1KeyPress() { IdentifyMember(*this); }

void TsyjzForm::CurrencyEdit2Change() {
    // While ShowBill writes the edit, the change is the bill's own.
    if (showing_) return;
    // The change is the payment less the amount due: 200 paid on 180 gives 20, and 150 paid gives
    // -30. Only the change label is rewritten, so the edit being typed in is not touched.
    Bill.received = ui->CurrencyEdit2->value();
    Bill.change = Bill.received - Bill.due;
    ShowChange();
}

// The press clears the other two boxes, and the click that follows toggles this one, which makes
// the three exclusive for the mouse. A box toggled by keyboard does not come through here.
void TsyjzForm::CheckBox2MouseDown() {
    ui->CheckBox3->setChecked(false);
    ui->CheckBox4->setChecked(false);
}
void TsyjzForm::CheckBox3MouseDown() {
    ui->CheckBox2->setChecked(false);
    ui->CheckBox4->setChecked(false);
}
void TsyjzForm::CheckBox4MouseDown() {
    ui->CheckBox2->setChecked(false);
    ui->CheckBox3->setChecked(false);
}
// clicked comes from the user alone, so the setChecked calls in ShowBill do not recalculate the
// amounts.
void TsyjzForm::CheckBox2Click() { StatusBoxClick(ui->CheckBox2->isChecked()); }
void TsyjzForm::CheckBox3Click() { StatusBoxClick(ui->CheckBox3->isChecked()); }
void TsyjzForm::CheckBox4Click() { StatusBoxClick(ui->CheckBox4->isChecked()); }

// A ticked status leaves nothing to pay and locks the payment edit. With a listSum of 300 and
// deposits of 100, ticking sets due and received to 0, and unticking sets both to 200.
void TsyjzForm::StatusBoxClick(bool ticked) {
    // Unticked, the amount due is 应收 − 押金 again, whatever reduction
    // counted before.
    const double due = ticked ? 0.0 : Bill.listSum - Bill.deposits;
    Bill.due = due;
    Bill.received = due;
    Bill.paymentEnabled = !ticked;
    Bill.change = 0;
    ShowBill();
}

// Only opens the panel for the rate; BitBtn5Click does the pricing. The goods' own ban is tested
// before the cashier's permission, so a banned item gives the first message whoever is at the
// till.
void TsyjzForm::N1Click() {
    Query& list = vexmorDMForm->ADODS_tmpjzd;
    if (!HasCurrentRow(list)) return;
    if (ReadGoodsFlags(list.field(QStringLiteral("项目编码")).asString()).noDiscount) {
        ShowPrompt(QStringLiteral("该商品不允许打折！"), PromptKind::Warning, kPromptCaption, this);
        return;
    }
    if (!ReadCheckoutSettings().anyLineDiscount) {
        ShowPrompt(QStringLiteral("您没有此打折权限！"), PromptKind::Warning, kPromptCaption, this);
        return;
    }
    ui->Edit3->clear();
    ui->Panel4->show();
    ui->Panel4->raise();
    ui->Edit3->setFocus();
}

void TsyjzForm::BitBtn5Click() {
    const QString text = ui->Edit3->text().trimmed();
    // Confirming an empty rate closes the panel and leaves the bill as it is.
    if (text.isEmpty()) {
        ui->Panel4->hide();
        return;
    }
    bool ok = false;
    const double rate = ParseMoney(text, &ok);
    // The rate is the share still to be paid: 0.8 charges 80 percent, 1 the full price and 0
    // nothing. Both ends are accepted.
    if (!ok || rate < 0 || rate > 1) {
        ShowPrompt(kRateAboveOneMessage, PromptKind::Warning, kPromptCaption, this);
        ui->Edit3->setFocus();
        return;
    }
    Query& list = vexmorDMForm->ADODS_tmpjzd;
    // The row is looked up again on confirming, so the discount goes to the line that is current
    // now.
    if (!HasCurrentRow(list)) {
        ui->Panel4->hide();
        return;
    }
    const double oldAmount = list.field(QStringLiteral("消费金额")).asDouble();
    // The new amount starts from quantity times unit price and not from the old amount, so an
    // earlier discount on the line does not multiply with this one.
    const double newAmount = RoundToCents(list.field(QStringLiteral("消费数量")).asDouble() *
                                          list.field(QStringLiteral("项目单价")).asDouble() * rate);
    // The sums move by the difference of this one line. For 2 pieces at 50, an old amount of 100
    // and a rate of 0.8, the new amount is 80: listSum and due fall by 20 and discount rises by
    // 20. A higher rate later moves them back the same way.
    Bill.listSum = Bill.listSum + newAmount - oldAmount;
    Bill.listTitleSum = Bill.listSum;
    Bill.wideListTitle = false;
    Bill.discount = Bill.discount - newAmount + oldAmount;
    Bill.due = Bill.due - oldAmount + newAmount;
    // A payment typed earlier is replaced by the new amount due, so the change starts at 0 again.
    Bill.received = Bill.due;
    Bill.change = 0;
    ShowBill();
    RepriceCurrentLine(list, rate);
    ReloadQueryGrid(ui->DBGrid1);
    ui->Panel4->hide();
}

void TsyjzForm::BitBtn6Click() { ui->Panel4->hide(); }

void TsyjzForm::SpeedButton1Click() {
    // OpenFor works on this window's Bill and calls ShowBill itself when a discount is granted, so
    // nothing has to be refreshed here. Without the window the button does nothing.
    if (JdyhForm) JdyhForm->OpenFor(*this);
}

void TsyjzForm::SpeedButton2Click() { ui->Panel5->hide(); }

void TsyjzForm::BitBtn3Click() {
    if (!JzdreportForm) return;
    // The receipt is filled from Bill as it stands and shows the amount due, not the payment
    // received.
    FillSettlementReceipt(*JzdreportForm, Bill, FormatMoney(Bill.due), PayMethodName(Bill.method),
                          Bill.number);
}

// The whole window is passed because the commit is not given the bill alone; Bill must therefore
// be current, which the input handlers see to as the cashier types.
void TsyjzForm::BitBtn1Click() { CommitSettlement(*this); }

void TsyjzForm::BitBtn2Click() {
    if (LhjzForm) LhjzForm->OpenForCombinedPayment();
}
