/*
 * Lets the user choose an occupied wristband and hands one consumption line over to it. Prepare
 * fills the labels and the target list, while BillNumber, RowId and XfzdreportForm are set
 * separately and have to be in place before the user confirms. Confirming checks the target,
 * offers a printed note and leaves the database work to MoveLine. The source wristband is read
 * back from Label5, so that label is state as well as display.
 */
#include "frontdesk/line_move.h"

#include "core/board.h"
#include "core/money.h"
#include "db/data_module.h"
#include "frontdesk/consumption_booking.h"
#include "frontdesk/line_corrections.h"
#include "frontdesk/line_move_note.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "ui_line_move.h"

namespace {

Connection& Db() { return vexmorDMForm->mainADOC; }

}  // namespace

TxfzdForm::TxfzdForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxfzdForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxfzdForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TxfzdForm::BitBtn2Click);
}

TxfzdForm::~TxfzdForm() { delete ui; }

void TxfzdForm::Prepare(const QString& wristband, const QString& item, double amount) {
    ui->Label5->setText(wristband);
    ui->Label6->setText(item);
    ui->Label7->setText(FormatMoney(amount));
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(OccupiedUnitsOfKind(kWristbandKind));
    // Filling an empty combo box selects its first entry, so the choice is taken back; otherwise a
    // careless confirm would move the line to whichever wristband comes first.
    ui->ComboBox1->setCurrentIndex(-1);
}

void TxfzdForm::BitBtn1Click() {
    const QString target = ui->ComboBox1->currentText().trimmed();
    const QString current = ui->Label5->text();
    if (target.isEmpty()) {
        ShowPrompt(QStringLiteral("目标手牌不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->ComboBox1->setFocus();
        return;
    }
    if (target == current) {
        ShowPrompt(QStringLiteral("目标手牌不能和当前手牌相同！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->ComboBox1->setFocus();
        return;
    }
    // Without an open-bill row the line would belong to no bill at all.
    const QString targetBill = BillOfWristband(target);
    if (targetBill.isEmpty()) {
        ShowPrompt(QStringLiteral("目标手牌没有未结帐单，不能转单！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->ComboBox1->setFocus();
        return;
    }
    if (ShowPrompt(QStringLiteral("您需要打印转单项目清单吗？"), PromptKind::Question,
                   kPromptCaption, this)) {
        // Read from the table because the window does not keep the quantity. If the row is not
        // found, no note is shown.
        Query line(Db(), QStringLiteral("select [消费项目],[消费数量],[消费金额] from [顾客消费] "
                                        "where [编号]=:bh"));
        line.bindInt(QStringLiteral("bh"), RowId);
        line.open();
        if (!line.eof()) {
            XfzdreportForm->Preview(current, target, line.field(0).asString(),
                                    line.field(1).asDouble(), line.field(2).asDouble());
        }
    }
    // Reached whether or not a note was wanted: the answer decides only about the note. The bill
    // found above is passed on, so the target is not looked up again.
    MoveLine(RowId, BillNumber, current, targetBill, target);
    accept();
}

void TxfzdForm::BitBtn2Click() { reject(); }
