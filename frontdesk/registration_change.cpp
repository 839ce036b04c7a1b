/*
 * Adds a further payment to the deposit of an occupied wristband and replaces its remark.
 * PrepareFor loads the stored deposit and remark into the controls, and the wristband number in
 * Label1 then serves as the key of the update. BitBtn1Click checks the amounts, writes the new
 * total and closes the window only when a row was changed, after the board's detail has been
 * refreshed.
 */
#include "frontdesk/registration_change.h"

#include "core/board_link.h"
#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_registration_change.h"

TxgdjForm::TxgdjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxgdjForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxgdjForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TxgdjForm::BitBtn2Click);
}

TxgdjForm::~TxgdjForm() { delete ui; }

// The controls are emptied before the query, so a wristband without a bill shows zero and an empty
// remark instead of the values of the one opened before.
void TxgdjForm::PrepareFor(const QString& wristband) {
    ui->Label1->setText(wristband);
    ui->Edit1->clear();
    ui->CurrencyEdit1->setValue(0);
    ui->CurrencyEdit2->setValue(0);
    Query q(vexmorDMForm->mainADOC, QStringLiteral("select [押金金额],[备注] from [顾客开单] "
                                                   "where [手牌号]=:sph order by rowid limit 1"));
    q.bindText(QStringLiteral("sph"), wristband);
    q.open();
    if (q.eof()) return;
    ui->CurrencyEdit1->setValue(q.field(0).asDouble());
    ui->Edit1->setText(q.field(1).asString());
}

void TxgdjForm::BitBtn1Click() {
    const double paidNow = ui->CurrencyEdit2->value();
    // Zero is accepted, so the remark can be changed without a payment.
    if (paidNow < 0) {
        ShowPrompt(QStringLiteral("续交押金不能为负数！"), PromptKind::Warning, kPromptCaption,
                   this);
        ui->CurrencyEdit2->setFocus();
        return;
    }
    // The stored value is the new total, not the payment: 100.00 already paid and 50.50 paid now
    // write 150.50. The sum is checked again because it can fail as an amount even when the
    // payment alone is acceptable.
    const double deposit = RoundToCents(ui->CurrencyEdit1->value() + paidNow);
    if (!IsValidAmount(deposit, AmountSign::NotNegative)) {
        ShowPrompt(kNotAnAmountText, PromptKind::Warning, kPromptCaption, this);
        ui->CurrencyEdit2->setFocus();
        return;
    }
    Query& q = ChangeQuery(
        QStringLiteral("update [顾客开单] set [押金金额]=:yjje,[备注]=:bz where [手牌号]=:sph"));
    q.bindDouble(QStringLiteral("yjje"), deposit);
    q.bindText(QStringLiteral("bz"), ui->Edit1->text().trimmed());
    q.bindText(QStringLiteral("sph"), ui->Label1->text());
    // The bill may have been settled while the window was open.
    if (q.exec() == 0) {
        ShowPrompt(QStringLiteral("此手牌没有开单记录，修改未保存！"), PromptKind::Warning,
                   kPromptCaption, this);
        // The window stays open here, and the board is not refreshed because nothing was written.
        return;
    }
    RefreshBoardDetailAfterCommit();
    ShowPrompt(QStringLiteral("修改信息成功！"), PromptKind::Warning, kPromptCaption, this);
    accept();
}

void TxgdjForm::BitBtn2Click() { reject(); }

void OpenRegistrationChange(TxgdjForm* window, const QString& wristband) {
    window->PrepareFor(wristband);
    PrepareAndShow(window);
}
