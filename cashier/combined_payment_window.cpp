/*
 * Splits one bill over cash, voucher, bank card and stored value, beside a part a card may already
 * cover. Both ways of opening go through Prepare, which clears the last payment and takes the
 * amount due from the cashier window's bill. Ticking a box or leaving an amount then recalculates
 * figures_, which ShowFigures puts on screen. BitBtn3Click checks the parts, gathers them into a
 * SettlementWrite and hands it over, with the card debit as a callback.
 */
#include "cashier/combined_payment_window.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QScopedValueRollback>

#include "cashier/card_uses.h"
#include "cashier/settlement_commit.h"
#include "cashier/settlement_payment.h"
#include "cashier/settlement_window.h"
#include "core/money.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/prompt.h"
#include "ui_combined_payment_window.h"

namespace {}  // namespace

TlhjzForm::TlhjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TlhjzForm) {
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    EnterMovesFocus(this);
    // `clicked` comes only from the user's action, not from setChecked, so Prepare can clear the
    // boxes without running MethodBoxClick.
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TlhjzForm::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &TlhjzForm::CheckBox2Click);
    connect(ui->CheckBox3, &QCheckBox::clicked, this, &TlhjzForm::CheckBox3Click);
    connect(ui->CheckBox4, &QCheckBox::clicked, this, &TlhjzForm::CheckBox4Click);
    // Leaving one of these edits is noticed in eventFilter, which starts the recalculation.
    for (MoneyEdit* edit : methodEdits()) edit->installEventFilter(this);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TlhjzForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TlhjzForm::BitBtn4Click);
    FormCreate();
}

TlhjzForm::~TlhjzForm() { delete ui; }

void TlhjzForm::FormCreate() {
    CreditBillMode = false;
    CardMode = CardUse::None;
    CardAmount = 0;
    // Set once here and left alone by Prepare, so the cashier's choice carries over from one
    // payment to the next.
    ui->CheckBox6->setChecked(true);
}

std::array<MoneyEdit*, 4> TlhjzForm::methodEdits() const {
    return {ui->CurrencyEdit2, ui->CurrencyEdit3, ui->CurrencyEdit4, ui->CurrencyEdit5};
}

bool TlhjzForm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a method amount for another control of this window; a focus
    // lost to another window or a pop-up (the refusal's own message box) is
    // no leaving, nor is the focus a refusal puts back.
    if (event->type() == QEvent::FocusOut && !refusing_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (MoneyEdit* edit : methodEdits())
                if (watched == edit) MethodAmountLeft(edit);
        }
    }
    // The filter only watches: the event still goes on to the edit.
    return QDialog::eventFilter(watched, event);
}

bool TlhjzForm::PartsStand(std::initializer_list<MoneyEdit*> edits) {
    // A refusal moves the focus, which would bring eventFilter back here for the same edit. The
    // flag is held during the whole check and restored on either return.
    const QScopedValueRollback refusing(refusing_, true);
    for (MoneyEdit* edit : edits)
        if (!AmountsAreValid({{edit, AmountSign::NotNegative}})) return false;
    return true;
}

void TlhjzForm::MethodAmountLeft(MoneyEdit* edit) {
    // A negative part would lower what the other methods took in.
    if (!PartsStand({edit})) return;
    MethodAmountExit();
}

void TlhjzForm::OpenForCombinedPayment() {
    if (!SyjzForm) return;
    const SettlementBill& bill = SyjzForm->Bill;
    const QString covered = QStringLiteral("押金已足够支付消费金额，不用采取联合结帐！");
    // The deposit is compared with listSum, not with the amount due: a deposit of 200 against a
    // list sum of 180 is refused, and so is an equal one.
    if (CompareMoney(bill.deposits, bill.listSum) >= 0 || bill.statusTicked()) {
        ShowPrompt(covered, PromptKind::Warning, kPromptCaption, SyjzForm);
        return;
    }
    const bool storedValue = bill.payMode == PayMode::DeductStoredValue;
    // "\n": a message box draws a carriage return as a space, not a new line.
    if (storedValue && CompareMoney(bill.deposits, 0) != 0 &&
        !ShowPrompt(QStringLiteral("采用储值卡联合结帐时，押金必须被加回到结算金额中！\n"
                                   "是否将押金加回到结算金额中？"),
                    PromptKind::Question, kPromptCaption, SyjzForm))
        return;
    // Without a card part the whole amount due starts as still to cover. The credit-bill mode is
    // taken over from the cashier window, and the stored-value box is offered only when the bill
    // deducts stored value.
    Prepare(storedValue, 0, SyjzForm->CreditBillMode, CardUse::None);
    PrepareAndShow(this);
}

void TlhjzForm::OpenAfterCardChoice(CardUse cardMode, double cardAmount, bool creditBillMode) {
    if (!SyjzForm) return;
    Prepare(false, cardAmount, creditBillMode, cardMode);
    PrepareAndShow(this);
}

// The window is reused for the whole run, so amounts, texts, ticks and enabled states of the last
// payment must all be reset here, before the window is shown.
void TlhjzForm::Prepare(bool storedValueOffered, double cardAmount, bool creditBillMode,
                        CardUse cardMode) {
    for (QCheckBox* box :
         {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5})
        box->setChecked(false);
    ui->CheckBox4->setEnabled(storedValueOffered);
    // The method amounts stay locked until their box is ticked. CurrencyEdit6 and CurrencyEdit7
    // only display and are not unlocked later.
    for (MoneyEdit* edit : {ui->CurrencyEdit2, ui->CurrencyEdit3, ui->CurrencyEdit4,
                            ui->CurrencyEdit5, ui->CurrencyEdit6, ui->CurrencyEdit7})
        edit->setEnabled(false);
    ui->Edit1->setEnabled(false);
    const double due = SyjzForm->Bill.due;
    // The amount due is copied once; the later calculations and the settlement use this copy, not
    // the bill.
    figures_.amount = due;
    for (MoneyEdit* edit : methodEdits()) edit->setValue(0);
    // With 180 due and a card covering 50, the window opens with 130 still to cover.
    figures_.stillDue = due - cardAmount;
    figures_.card = cardAmount;
    ui->Edit1->clear();
    ui->Edit2->clear();
    figures_.change = 0;
    ShowFigures();
    CreditBillMode = creditBillMode;
    CardMode = cardMode;
    CardAmount = cardAmount;
}

void TlhjzForm::CheckBox1Click() { MethodBoxClick(0); }
void TlhjzForm::CheckBox2Click() { MethodBoxClick(1); }
void TlhjzForm::CheckBox3Click() { MethodBoxClick(2); }
void TlhjzForm::CheckBox4Click() { MethodBoxClick(3); }

// `method` is the index shared by the boxes and methodEdits(), so both arrays must keep the same
// order; index 2 is the bank card, which has a card number as well.
void TlhjzForm::MethodBoxClick(int method) {
    const std::array<QCheckBox*, 4> boxes{ui->CheckBox1, ui->CheckBox2, ui->CheckBox3,
                                          ui->CheckBox4};
    const std::array<MoneyEdit*, 4> edits = methodEdits();
    MoneyEdit* edit = edits[method];
    const bool bankCard = method == 2;
    const double due = figures_.amount;
    const double card = figures_.card;
    if (boxes[method]->isChecked()) {
        double others = 0;
        for (int i = 0; i < 4; ++i)
            if (i != method) others += edits[i]->value();
        // The ticked method takes all that the others leave: 100 due, 20 by card and 30 in cash
        // puts 50 here, so nothing is still due.
        edit->setValue(due - card - others);
        edit->setEnabled(true);
        if (bankCard) ui->Edit1->setEnabled(true);
        figures_.stillDue = 0;
    } else {
        // Emptied before PartsCovered runs below, so that this part no longer counts. With 100
        // due, 20 by card and 30 in cash, unticking a voucher of 50 leaves 50 still due.
        edit->setValue(0);
        edit->setEnabled(false);
        if (bankCard) {
            ui->Edit1->setEnabled(false);
            // The number goes into the settlement whatever the bank amount is, so it must not stay
            // behind once the bank card is dropped.
            ui->Edit1->clear();
        }
        figures_.stillDue = due - PartsCovered();
        figures_.change = 0;
    }
    ShowFigures();
}

double TlhjzForm::PartsCovered() const {
    double covered = figures_.card;
    for (MoneyEdit* edit : methodEdits()) covered += edit->value();
    return covered;
}

// Sets both figures each time, and at most one of them is above zero. With 100 due and 20 by card,
// cash of 90 gives 10 change and cash of 60 leaves 20 due; an exact payment takes the second
// branch and gives zero for both.
void TlhjzForm::MethodAmountExit() {
    const double due = figures_.amount;
    const double covered = PartsCovered();
    if (CompareMoney(covered, due) > 0) {
        figures_.stillDue = 0;
        figures_.change = covered - due;
    } else {
        figures_.stillDue = due - covered;
        figures_.change = 0;
    }
    ShowFigures();
}

// These controls only mirror figures_; the settlement reads the figures, while the four method
// amounts live in their edits alone.
void TlhjzForm::ShowFigures() {
    ui->CurrencyEdit1->setValue(figures_.amount);
    ui->CurrencyEdit6->setValue(figures_.stillDue);
    ui->CurrencyEdit7->setValue(figures_.card);
    ui->Label12->setText(FormatMoney(figures_.change));
}

void TlhjzForm::BitBtn4Click() { reject(); }

void TlhjzForm::BitBtn3Click() {
    if (!SyjzForm) return;
    TsyjzForm& window = *SyjzForm;
    const SettlementBill& bill = window.Bill;
    if (!ShowPrompt(QStringLiteral("确定要结帐吗？"), PromptKind::Question, kPromptCaption, this))
        return;
    const std::array<MoneyEdit*, 4> edits = methodEdits();
    // All four are checked again, because ticking a box fills an amount without its edit ever
    // being left.
    if (!PartsStand({edits[0], edits[1], edits[2], edits[3]})) return;
    // An overpayment passes, since MethodAmountExit then sets stillDue to 0 and shows the rest as
    // change.
    if (CompareMoney(figures_.stillDue, 0) != 0) {
        ShowPrompt(QStringLiteral("付款金额不足，不能结帐！"), PromptKind::Warning, kPromptCaption,
                   this);
        return;
    }
    const QString cardNumber = ui->Edit1->text().trimmed();
    // The number is asked for only when the bank card really pays something; a ticked box with an
    // amount of 0 needs none.
    if (CompareMoney(ui->CurrencyEdit4->value(), 0) != 0 && cardNumber.isEmpty()) {
        ShowPrompt(QStringLiteral("请填写银行卡卡号！"), PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    const bool storedValue = ui->CheckBox4->isChecked();
    // Paying exactly the whole balance is allowed.
    if (storedValue && CompareMoney(ui->CurrencyEdit5->value(), bill.shownBalance()) > 0) {
        if (ShowPrompt(QStringLiteral("储值卡余额不足，不能结帐，要充值吗？"), PromptKind::Question,
                       kPromptCaption, this)) {
            RechargeBillMember(window);
        }
        // Ends here whether or not a recharge was made, so the cashier has to confirm again and
        // every check runs against the balance of that moment.
        return;
    }

    CombinedParts parts;
    parts.cash = ui->CurrencyEdit2->value();
    parts.voucher = ui->CurrencyEdit3->value();
    parts.bankCard = ui->CurrencyEdit4->value();
    parts.storedValue = ui->CurrencyEdit5->value();
    parts.countCard = figures_.card;
    parts.cashTicked = ui->CheckBox1->isChecked();
    parts.voucherTicked = ui->CheckBox2->isChecked();
    parts.bankCardTicked = ui->CheckBox3->isChecked();
    parts.storedValueTicked = storedValue;
    const double due = figures_.amount;
    // The member number and card mode are copied into locals so that the debit callback holds its
    // own values and does not rely on the bill or this window when it runs.
    const QString member = bill.memberNumber();
    const CardUse cardMode = CardMode;

    SettlementWrite write;
    write.creditBill = CreditBillMode;
    write.pay = CombinedPaymentValues(parts, due, bill.deposits,
                                      bill.payMode == PayMode::DeductStoredValue, CreditBillMode);
    write.state = QStringLiteral("已结帐");
    write.remark = ui->Edit2->text();
    write.bankCardNumber = cardNumber;
    write.creditBillTakesCardNumber = true;
    // Set only when stored value pays, and as the new balance rather than the amount taken: 300
    // shown less 80 paid gives 220.
    if (storedValue) write.storedValueBalance = bill.shownBalance() - parts.storedValue;
    write.accrueMember = bill.member.has_value();
    if (cardMode != CardUse::None) {
        // StoredBalance is called inside the callback, so the card's balance is read when the
        // debit runs, not when the settlement is put together. DebitCardUses needs it that fresh
        // because it writes back a total.
        write.memberDebits = [member, cardMode] {
            DebitCardUses(member, cardMode, StoredBalance(member));
        };
    }

    // Announced only when a settlement number came back. The amount leaves out the card part: 180
    // due with 50 by card is announced as 130.
    if (const std::optional<QString> number = WriteSettlement(window, write)) {
        AnnounceSettlement(window, CreditBillMode, ui->CheckBox6->isChecked(),
                           FormatMoney(due - parts.countCard), write.pay.method, *number);
    }
    CloseSettlementWindow(window);
    // The dialog's own close waits for the commit too. The captured `this` stays valid because the
    // window lives for the whole run.
    RunAfterCommit([this] { accept(); });
}
