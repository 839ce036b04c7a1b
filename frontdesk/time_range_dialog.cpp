/*
 * Lets the operator enter a period as two dates with times of day and hands it back through
 * RangeStart and RangeEnd. The opener calls Prepare, shows the dialog and reads the two fields
 * once it was accepted.
 */
#include "frontdesk/time_range_dialog.h"

#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "ui_time_range_dialog.h"

TsjcxForm::TsjcxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsjcxForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TsjcxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TsjcxForm::BitBtn2Click);
}

TsjcxForm::~TsjcxForm() { delete ui; }

void TsjcxForm::Prepare(const QString& caption, const QString& heading, const QDateTime& start,
                        const QDateTime& end) {
    setWindowTitle(caption);
    ui->Label1->setText(heading);
    ui->DateEdit1->setDate(start.date());
    ui->MaskEdit1->setTime(start.time());
    ui->DateEdit2->setDate(end.date());
    ui->MaskEdit2->setTime(end.time());
    // Emptied so that after a cancel the opener finds null values, not the period of an earlier
    // showing.
    RangeStart = QDateTime();
    RangeEnd = QDateTime();
}

void TsjcxForm::BitBtn1Click() {
    const QTime startTime = ui->MaskEdit1->time();
    const QTime endTime = ui->MaskEdit2->time();
    if (!startTime.isValid() || !endTime.isValid()) {
        ShowPrompt(QStringLiteral("请输入完整有效的时间！"), PromptKind::Warning, kPromptCaption,
                   this);
        (startTime.isValid() ? ui->MaskEdit2 : ui->MaskEdit1)->setFocus();
        return;
    }
    const QDateTime start(ui->DateEdit1->date(), startTime);
    const QDateTime end(ui->DateEdit2->date(), endTime);
    // Date and time are compared together, so 22:00 to 06:00 of the next day passes. Equal ends
    // pass as well.
    if (start > end) {
        ShowPrompt(QStringLiteral("起始时间不能晚于终止时间！"), PromptKind::Warning,
                   kPromptCaption, this);
        return;
    }
    RangeStart = start;
    RangeEnd = end;
    accept();
}

void TsjcxForm::BitBtn2Click() { reject(); }
