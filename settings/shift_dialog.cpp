/*
 * Edits one service shift, either new or taken from the current row of ADODS_bc. The caller runs
 * PrepareAdd or PrepareEdit before showing the dialog; they fill the controls and set AddMode,
 * which later decides between insert and update. A successful save reopens the shared shift list
 * and accepts.
 */
#include "settings/shift_dialog.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "platform/ui/time_mask_edit.h"
#include "ui_shift_dialog.h"

TfwbcForm::TfwbcForm(QWidget* parent) : QDialog(parent), ui(new Ui::TfwbcForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfwbcForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfwbcForm::BitBtn2Click);
}

TfwbcForm::~TfwbcForm() { delete ui; }

void TfwbcForm::PrepareAdd() {
    ui->Edit1->clear();
    ui->MaskEdit1->setStartOfDay();
    ui->MaskEdit2->setEndOfDay();
    ui->CheckBox1->setChecked(false);
    // Lifts the lock that an earlier PrepareEdit may have left on the name.
    ui->Edit1->setEnabled(true);
    AddMode = true;
}

// Reads the current row without testing for one, so the caller must make sure that a shift is
// selected.
void TfwbcForm::PrepareEdit() {
    Query& shifts = vexmorDMForm->ADODS_bc;
    ui->Edit1->setText(shifts.field(QStringLiteral("班次")).asString());
    ui->MaskEdit1->setTimeText(shifts.field(QStringLiteral("上班时间")).asString());
    ui->MaskEdit2->setTimeText(shifts.field(QStringLiteral("下班时间")).asString());
    ui->CheckBox1->setChecked(shifts.field(QStringLiteral("不自动轮班")).asBool());
    // The name is the key in the update's where clause; a changed name would match another shift
    // or none.
    ui->Edit1->setEnabled(false);
    AddMode = false;
}

void TfwbcForm::BitBtn1Click() {
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("班次名称不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (AddMode) {
        // Only an added shift can clash: in edit mode the name is expected to be in the table. The
        // trimmed name is compared and stored, so " A " counts as "A".
        Query& exists = ChangeQuery(QStringLiteral("select [班次] from [班次] where [班次]=:bc"));
        exists.bindText(QStringLiteral("bc"), name);
        if (OpenFindsRow(exists)) {
            ShowPrompt(QStringLiteral("该班次名称已存在！"), PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
    }
    // The rotation compares these as times of day.
    if (!TimesAreValid({ui->MaskEdit1, ui->MaskEdit2})) return;
    // Both statements use the same four placeholders, so one set of binds serves either. In the
    // insert :bc is the new name, in the update it selects the row.
    Query& change = ChangeQuery(
        AddMode ? QStringLiteral("insert into [班次] ([班次],[上班时间],[下班时间],[不自动轮班]) "
                                 "values (:bc,:sbsj,:xbsj,:bzdlb)")
                : QStringLiteral("update [班次] set [上班时间]=:sbsj,[下班时间]=:xbsj,"
                                 "[不自动轮班]=:bzdlb where [班次]=:bc"));
    change.bindText(QStringLiteral("bc"), name);
    change.bindText(QStringLiteral("sbsj"), ui->MaskEdit1->text());
    change.bindText(QStringLiteral("xbsj"), ui->MaskEdit2->text());
    change.bindBool(QStringLiteral("bzdlb"), ui->CheckBox1->isChecked());
    change.exec();
    change.close();
    // Reopened before accept(), so the caller already finds the saved shift in the list.
    Query& shifts = vexmorDMForm->ADODS_bc;
    shifts.close();
    shifts.open();
    accept();
}

void TfwbcForm::BitBtn2Click() { reject(); }
