/*
 * Recharges a stored-value card, opened either from member management or from the settlement at
 * the till. Both openers go through Fill and set CallerMode and the settlement callback before the
 * window is shown. BitBtn1Click runs its checks, books balance, journal and bill in one
 * transaction and queues the follow-up steps for after the commit, where CallerMode decides which
 * opener is told. The balance on the window is for display only; the booking reads the stored one.
 */
#include "members/recharge_window.h"

#include "core/money.h"
#include "core/operator_rights.h"
#include "core/recharge_ratio.h"
#include "db/data_module.h"
#include "members/recharge_receipt.h"
#include "members/recharge_rules.h"
#include "platform/data/connection.h"
#include "platform/data/values.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_recharge_window.h"

ThyczForm::ThyczForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThyczForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    ui->ComboBox1->addItems(RechargeMethods());
    connect(ui->CurrencyEdit1, &MoneyEdit::valueChanged, this, &ThyczForm::CurrencyEdit1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ThyczForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

ThyczForm::~ThyczForm() { delete ui; }

void ThyczForm::Fill(const QString& memberNumber, const QString& memberName,
                     const QString& balanceText, const QString& ratioText) {
    ui->Label7->setText(memberNumber);
    ui->Label8->setText(memberName);
    ui->Label9->setText(balanceText);
    ui->Label10->setText(ratioText);
    ui->CurrencyEdit1->setValue(0);
    // Cleared separately because the credited amount can differ from paid times ratio, so a paid
    // amount that is already 0 says nothing about it.
    ui->CurrencyEdit2->setValue(0);
    ui->ComboBox1->setCurrentIndex(0);
}

void ThyczForm::ShowForMember(const QString& memberNumber) {
    const MemberCard card = ReadMemberCard(memberNumber);
    if (!card.found) return;
    Fill(memberNumber, card.name, FormatMoney(card.balance), dbvalue::numberText(RechargeRatio()));
    // Drops the callback of an earlier settlement, so that it can't outlive the visit it was made
    // for.
    settlementRecharged_ = nullptr;
    CallerMode = RechargeCaller::MemberManagement;
    PrepareAndShow(this);
}

// Shows the texts handed over by the till without reading the member. `recharged` receives the new
// balance after the commit.
void ThyczForm::ShowForSettlement(const QString& memberNumber, const QString& memberName,
                                  const QString& balanceText, const QString& ratioText,
                                  std::function<void(double balance)> recharged) {
    Fill(memberNumber, memberName, balanceText, ratioText);
    settlementRecharged_ = std::move(recharged);
    CallerMode = RechargeCaller::Settlement;
    PrepareAndShow(this);
}

// Proposes the credited amount: 100 paid at a ratio of 1.2 gives 120. A ratio text that isn't a
// number counts as 0. What is booked is the content of CurrencyEdit2 at the time of saving.
void ThyczForm::CurrencyEdit1Change() {
    ui->CurrencyEdit2->setValue(ui->CurrencyEdit1->value() * ui->Label10->text().toDouble());
}

void ThyczForm::BitBtn1Click() {
    // The till's detour opens this window without the member window's check,
    // so the recharge checks its right whichever way it was opened.
    if (!CheckOperatorRight(QStringLiteral("会员充值"))) return;
    const double paid = ui->CurrencyEdit1->value();
    const double credited = ui->CurrencyEdit2->value();
    // The paid amount is tested first, so at most one warning appears and the focus lands on the
    // edit it concerns.
    if (RefuseNegativeAmount(paid, ui->CurrencyEdit1, this) ||
        RefuseNegativeAmount(credited, ui->CurrencyEdit2, this)) {
        return;
    }
    if (RechargeTextRefused(MainForm, this)) return;

    // These are copied so that the steps after the commit use the values that were booked,
    // whatever the window shows by then.
    const QString number = ui->Label7->text();
    const QString name = ui->Label8->text();
    const QString method = ui->ComboBox1->currentText();
    const RechargeCaller callerMode = CallerMode;

    TransactionGuard guard(vexmorDMForm->mainADOC);
    // The balance as stored now, not as the window shows it.
    const MemberCard card = ReadMemberCard(number);
    // With 50.00 stored and 120.00 credited this is 170.00. The same rounded figure goes to the
    // database, the till, the message and the receipt, so they agree.
    const double balance = RoundToCents(card.balance + credited);
    WriteStoredBalance(number, balance);
    InsertRechargeJournal(number, name, paid, credited);
    // The credited amount counts as consumed and its surplus over the paid one as discount: 100
    // paid and 120 credited give 120 consumed, 20 discount and 100 received.
    InsertRechargeBill(
        {number, name, credited, credited - paid, paid, ui->ComboBox1->currentIndex()});
    // Each step after the commit runs on its own: a failed one is reported
    // and the window still closes, so the recharge cannot be booked twice.
    if (callerMode == RechargeCaller::Settlement) {
        guard.afterCommit([this, balance] {
            if (settlementRecharged_) settlementRecharged_(balance);
        });
    }
    guard.afterCommit([] { ReopenForToday(vexmorDMForm->ADOQ_hycz); });
    // The till has its own callback above, so RechargeBooked is left to the recharges from member
    // management.
    if (callerMode != RechargeCaller::Settlement) {
        guard.afterCommit([this] {
            if (RechargeBooked) RechargeBooked();
        });
    }
    guard.afterCommit([this, balance] {
        ShowPrompt(QStringLiteral("充值成功！当前卡内总金额为：") + FormatMoney(balance) +
                       QStringLiteral("元！"),
                   PromptKind::Warning, kPromptCaption, this);
    });
    // The check box is read before the commit; without a receipt form the print is skipped and the
    // recharge still stands.
    if (ui->CheckBox1->isChecked() && HyczreportForm) {
        guard.afterCommit([this, number, name, method, paid, credited, balance] {
            PreviewRechargeReceipt(*HyczreportForm,
                                   {number, name,
                                    QStringLiteral("本次充值：") + FormatMoneyWithSign(paid) +
                                        QLatin1Char('(') + method + QLatin1Char(')'),
                                    QStringLiteral("折兑后金额：") + FormatMoneyWithSign(credited),
                                    QStringLiteral("卡内总金额：") + FormatMoneyWithSign(balance)});
        });
    }
    // The text names the credited amount, not the paid one, and goes to the phone number read
    // inside the transaction.
    guard.afterCommit([this, name, number, credited, phone = card.phone] {
        SendRechargeSms(MainForm, name, number, credited, phone);
    });
    // Queued last, because the success message before it uses this window as its parent.
    guard.afterCommit([this] { accept(); });
    guard.commit();
}
