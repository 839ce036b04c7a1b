/*
 * Asks how much of one consumption line to refund and books it. The line's fields are set from
 * outside before Prepare, which shows RowQuantity as the limit; confirming tests the typed number
 * against that same value, packs the fields into a BookedLine and calls RefundLine. RowQuantity
 * therefore has to be what is still refundable, since it is not worked out again here.
 */
#include "frontdesk/line_refund.h"

#include "frontdesk/consumption_rules.h"
#include "frontdesk/line_corrections.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_line_refund.h"

namespace {

QString QuantityText(double quantity) { return QString::number(quantity, 'f', 2); }

}  // namespace

TgktcForm::TgktcForm(QWidget* parent) : QDialog(parent), ui(new Ui::TgktcForm) {
    ui->setupUi(this);
    FilterNumericKey(ui->Edit1, NumericKind::Money, kNotANumberText);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TgktcForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TgktcForm::BitBtn2Click);
}

TgktcForm::~TgktcForm() { delete ui; }

void TgktcForm::Prepare() {
    // The proposal is 1 even when less is left; with 0.50 refundable, confirming it unchanged is
    // refused by the limit check.
    ui->Edit1->setText(QStringLiteral("1"));
    ui->Label3->setText(QStringLiteral("可退数量：") + QuantityText(RowQuantity));
    ui->Edit1->setFocus();
}

void TgktcForm::BitBtn1Click() {
    const std::optional<double> typed = ParseQuantityText(ui->Edit1->text());
    if (!typed) {
        ShowPrompt(QStringLiteral("请输入有效的数值！"), PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    // "0.0" too: a refund line of 0 would only block a later comp.
    if (*typed <= 0) {
        ShowPrompt(QStringLiteral("退单数量不能为空或零！"), PromptKind::Error, kPromptCaption,
                   this);
        ui->Edit1->setFocus();
        return;
    }
    // Refunding exactly what is left is allowed: with 2 left, 2 passes and 2.5 is refused.
    if (*typed > RowQuantity) {
        ShowPrompt(QStringLiteral("退单数量有误，可退数量为：") + QuantityText(RowQuantity),
                   PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    BookedLine line;
    line.id = RowId;
    line.bill = BillNumber;
    line.wristband = WristbandNumber;
    line.code = ItemCode;
    line.item = ItemName;
    line.technician = TechnicianName;
    line.billingMode = BillingMethod;
    line.price = UnitPrice;
    line.quantity = RowQuantity;
    // The typed quantity goes in positive and separately from line.quantity; RefundLine turns the
    // sign.
    RefundLine(line, *typed);
    accept();
}

void TgktcForm::BitBtn2Click() { reject(); }
