/*
 * Edits the unit cost and quantity of one line and stores the result where LineMode says. An
 * opening method loads the fields, the mode and the old amount and then shows the dialog;
 * confirming parses the quantity, works out the rounded amount, checks the limits and only then
 * writes. A new line is appended to the picker's staged query, while a changed one is posted to
 * the document's working lines and the payable is moved by the difference.
 */
#include "inventory/line_editor_window.h"

#include "core/money.h"
#include "db/data_module.h"
#include "inventory/stock_document_limits.h"
#include "inventory/stock_document_window.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_line_editor_window.h"

namespace {
const QString kOne = QStringLiteral("1");
}

TcgjhxgspForm::TcgjhxgspForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcgjhxgspForm) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    EnterMovesFocus(this);
    // The filter works on keys, and text such as "1-2" can still come about, so BitBtn1Click
    // parses the whole text again.
    FilterNumericKey(ui->Edit1, NumericKind::SignedQuantity, kNotANumberText);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TcgjhxgspForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TcgjhxgspForm::BitBtn2Click);
    connect(ui->Edit1, &QLineEdit::editingFinished, this, &TcgjhxgspForm::Edit1Exit);
}

TcgjhxgspForm::~TcgjhxgspForm() { delete ui; }

// The modal call comes last because it returns only after the dialog is closed; everything that
// BitBtn1Click reads must be in place before it.
void TcgjhxgspForm::OpenForNewLine(double unitCost, const QString& quantity, const QString& name,
                                   const QString& code, const QString& unit) {
    ui->CurrencyEdit1->setValue(unitCost);
    ui->Edit1->setText(quantity);
    ui->Label4->setText(name);
    ItemCode = code;
    ItemUnit = unit;
    LineMode = 1;
    OldAmount = 0;
    PrepareAndShow(this);
}

// Values are read from `lines`, but BitBtn1Click writes to the current row of ADODS_tmphd. The
// caller must therefore pass that query, and its current row must not move while the dialog is
// open.
void TcgjhxgspForm::OpenForLine(const Query& lines, int lineMode) {
    ui->CurrencyEdit1->setValue(lines.field(QStringLiteral("单价")).asDouble());
    ui->Edit1->setText(lines.field(QStringLiteral("数量")).asString());
    ui->Label4->setText(lines.field(QStringLiteral("项目名称")).asString());
    ItemCode = lines.field(QStringLiteral("项目编码")).asString();
    ItemUnit = lines.field(QStringLiteral("单位")).asString();
    LineMode = lineMode;
    // Kept from before the edit, because both the limit check and the payable correction take the
    // old amount out again.
    OldAmount = lines.field(QStringLiteral("金额")).asDouble();
    PrepareAndShow(this);
}

void TcgjhxgspForm::Edit1Exit() {
    if (ui->Edit1->text().isEmpty()) ui->Edit1->setText(kOne);
}

void TcgjhxgspForm::BitBtn1Click() {
    if (ui->Edit1->text().isEmpty()) ui->Edit1->setText(kOne);
    // "." or "-" or "1-2" hold no number: refused, nothing changes.
    const std::optional<double> quantity = NumberInEdit(ui->Edit1);
    if (!quantity) {
        ShowPrompt(kNotANumberText, PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    const double unitCost = ui->CurrencyEdit1->value();
    // Example: 2.50 times 3 gives 7.50. With working lines of 100.00 and staged lines of 20.00, a
    // new line is checked against 127.50; changing a 20.00 line in the same document is checked
    // against 100.00 - 20.00 + 7.50 = 87.50.
    const double amount = RoundProductToCents(unitCost, *quantity);
    // The document's total with this line: a new line joins the working and
    // the staged lines, a changed one replaces its old amount.
    const double others =
        LineMode == 1 ? WorkingLinesTotal() + StagedLinesTotal() : WorkingLinesTotal() - OldAmount;
    // Both limits are tested before anything is written, so a refusal leaves the dialog open and
    // the data as it was.
    if (!StockLineFits(unitCost, *quantity) || !StockTotalFits(others + amount)) {
        ShowPrompt(kNotAQuantityText, PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }

    if (LineMode == 1) {
        // The values go in by position, so their order has to match the columns of the staged
        // query.
        vexmorDMForm->ADODS_tmpxzhd.appendRow(
            {ItemCode, ui->Label4->text(), ItemUnit, unitCost, *quantity, amount, Now()});
    } else {
        // The line is written before the total moves, so a failure leaves both as they were.
        Query& lines = vexmorDMForm->ADODS_tmphd;
        lines.edit();
        lines.setField(QStringLiteral("单价"), unitCost);
        lines.setField(QStringLiteral("数量"), *quantity);
        lines.setField(QStringLiteral("金额"), amount);
        lines.post();
        // LineMode 4 gets no window here: the line is changed and no payable moves.
        StockDocumentWindow* window =
            LineMode == 2 ? CgjhForm : (LineMode == 3 ? CgthForm : nullptr);
        if (window) {
            MoneyEdit* payable = window->PayableEdit();
            // Only the difference is applied, so whatever else the payable holds is kept: 100.00
            // with a line going from 20.00 to 7.50 becomes 87.50.
            payable->setValue(payable->value() - OldAmount + amount);
        }
    }
    accept();
}

void TcgjhxgspForm::BitBtn2Click() { reject(); }
