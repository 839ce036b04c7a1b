/*
 * Raises the visits stored on a bath-fee card and books the payment for them. ShowForMember puts
 * the member into the labels, and the confirm handler takes number and name back from there, so
 * the labels carry the member from opening to confirming. The handler makes its checks first and
 * opens the transaction only afterwards; inside it the stored visits are read again, raised and
 * written, and the payment is booked.
 */
#include "members/bath_fee_recharge_window.h"

#include "core/money.h"
#include "db/data_module.h"
#include "members/recharge_receipt.h"
#include "members/recharge_rules.h"
#include "platform/data/connection.h"
#include "platform/data/values.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/prompt.h"
#include "ui_bath_fee_recharge_window.h"

TyzkczForm::TyzkczForm(QWidget* parent) : VisitRechargeWindow(parent), ui(new Ui::TyzkczForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    ui->ComboBox1->addItems(RechargeMethods());
    FilterNumericKey(ui->Edit1, NumericKind::WholeNumber);
    // Nine digits hold the count to 999999999 at most, well inside the qint64 it is converted to.
    ui->Edit1->setMaxLength(9);
    EmptyBecomesOnLeave(ui->Edit1, QStringLiteral("1"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TyzkczForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TyzkczForm::~TyzkczForm() { delete ui; }

void TyzkczForm::ShowForMember(const QString& memberNumber) {
    const MemberCard card = ReadMemberCard(memberNumber);
    // An unknown number leaves the window shut and its old contents alone.
    if (!card.found) return;
    ui->Label7->setText(memberNumber);
    ui->Label8->setText(card.name);
    ui->Label9->setText(dbvalue::numberText(card.balance));
    MemberPhone = card.phone;
    ui->CurrencyEdit1->setValue(0);
    ui->Edit1->clear();
    ui->ComboBox1->setCurrentIndex(0);
    PrepareAndShow(this);
}

void TyzkczForm::Edit1Exit() {
    if (ui->Edit1->text().isEmpty()) ui->Edit1->setText(QStringLiteral("1"));
}

void TyzkczForm::BitBtn1Click() {
    const double paid = ui->CurrencyEdit1->value();
    if (RefuseNegativeAmount(paid, ui->CurrencyEdit1, this)) return;
    if (RechargeTextRefused(MainForm, this)) return;
    // Confirming need not take the focus from the edit, so the empty-becomes-1 rule is applied
    // once more; otherwise an empty text would convert to 0 visits.
    Edit1Exit();
    const QString typed = ui->Edit1->text().trimmed();
    const qint64 visits = typed.toLongLong();

    const QString number = ui->Label7->text();
    const QString name = ui->Label8->text();
    const QString method = ui->ComboBox1->currentText();

    TransactionGuard guard(vexmorDMForm->mainADOC);
    // The visits as stored now, not as the window shows them.
    const double total = RoundToCents(ReadMemberCard(number).balance + static_cast<double>(visits));
    // With 12 visits stored and 3 typed, 15 is written.
    WriteStoredBalance(number, total);
    BookVisitRecharge(number, name, visits, paid, ui->ComboBox1->currentIndex());
    const QString totalText = dbvalue::numberText(total);
    FinishVisitRecharge(
        guard, QStringLiteral("充值成功！当前可用次数为：") + totalText + QStringLiteral("次！"),
        ui->CheckBox1->isChecked(),
        {number, name,
         QStringLiteral("本次充值：") + FormatMoneyWithSign(paid) + QLatin1Char('(') + method +
             QLatin1Char(')'),
         QStringLiteral("本次开卡次数：") + typed + QStringLiteral("次"),
         QStringLiteral("卡内总次数：") + totalText + QStringLiteral("次（浴资卡）")},
        paid);
    // Balance and booking become permanent together here.
    guard.commit();
}
