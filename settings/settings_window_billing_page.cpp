// The lower part of the page "消费、计费设置": the hourly billing types
// ([钟点计费]) and the all-day billing settings ([全天计费]).
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/billing_type_dialog.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_window.h"
#include "ui_settings_window.h"

void TxtszForm::ConnectBillingPage() {
    connect(ui->BitBtn34, &QPushButton::clicked, this, &TxtszForm::BitBtn34Click);
    connect(ui->BitBtn35, &QPushButton::clicked, this, &TxtszForm::BitBtn35Click);
    // A double click takes the same path as the edit button, including the right and row checks;
    // the clicked index is dropped.
    connect(ui->DBGrid10, &QAbstractItemView::doubleClicked, this, &TxtszForm::BitBtn35Click);
    connect(ui->BitBtn36, &QPushButton::clicked, this, &TxtszForm::BitBtn36Click);
    connect(ui->BitBtn37, &QPushButton::clicked, this, &TxtszForm::BitBtn37Click);
    connect(ui->BitBtn38, &QPushButton::clicked, this, &TxtszForm::BitBtn38Click);
}

void TxtszForm::BitBtn34Click() {
    if (!CheckSystemSettingsRight()) return;
    JflxForm->PrepareAdd();
    PrepareAndShow(JflxForm);
    // The editor's result is not looked at, so the list is laid out again after a cancel as well.
    LayoutBillingTypesGrid();
}

void TxtszForm::BitBtn35Click() {
    if (!CheckSystemSettingsRight()) return;
    // Stops on a closed or empty list, where PrepareEdit would have no row to load.
    if (!HasCurrentRow(vexmorDMForm->ADODS_zdjf)) return;
    JflxForm->PrepareEdit();
    PrepareAndShow(JflxForm);
    LayoutBillingTypesGrid();
}

void TxtszForm::BitBtn36Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& types = vexmorDMForm->ADODS_zdjf;
    if (!HasCurrentRow(types)) return;
    if (!ShowPrompt(QStringLiteral("确定删除该类型信息吗？"), PromptKind::Question, kDeleteCaption,
                    this)) {
        return;
    }
    // Deletes the row under the dataset's cursor, which follows the grid selection, so the row
    // picked by the operator is the one removed. The question comes first because the deletion is
    // carried out directly.
    types.deleteCurrent();
    LayoutBillingTypesGrid();
}

// On a visible dialog close() leads through reject() to done(), so FormClose runs here just as it
// does for the close box.
void TxtszForm::BitBtn37Click() { close(); }

void TxtszForm::BitBtn38Click() {
    if (!CheckSystemSettingsRight()) return;
    // The worker compares these as times of day: an edit that holds no
    // complete, real time is refused before anything is written.
    if (!TimesAreValid({ui->MaskEdit2, ui->MaskEdit3, ui->MaskEdit4, ui->MaskEdit5})) return;
    // There is no where clause because the table serves as a single settings row: the update
    // reaches every row, and it inserts nothing if the table is empty.
    Query& change = ChangeQuery(QStringLiteral(
        "update [全天计费] set [全天计费]=:qtjf,[半天计费]=:btjf,[一天计费]=:ytjf,"
        "[时间转全天]=:sjzqt,[宽限时间]=:kxsj,[小时转全天]=:xszqt,[不足一天计费]=:bzytjf"));
    // Each bound name must match a placeholder in the statement above: qtjf takes MaskEdit2 and
    // ends in [全天计费], sjzqt takes MaskEdit5 and ends in [时间转全天].
    change.bindTime(QStringLiteral("qtjf"), ui->MaskEdit2->time());
    change.bindTime(QStringLiteral("btjf"), ui->MaskEdit3->time());
    change.bindTime(QStringLiteral("ytjf"), ui->MaskEdit4->time());
    change.bindTime(QStringLiteral("sjzqt"), ui->MaskEdit5->time());
    change.bindInt(QStringLiteral("kxsj"), ui->RxSpinEdit1->value());
    change.bindInt(QStringLiteral("xszqt"), ui->RxSpinEdit2->value());
    change.bindBool(QStringLiteral("bzytjf"), ui->CheckBox20->isChecked());
    change.exec();
    change.close();
    ShowPrompt(QStringLiteral("设置保存成功！"), PromptKind::Warning);
}
