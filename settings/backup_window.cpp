/*
 * Resolves the typed path against the program folder, has BackUpDatabaseToFolder write the copy
 * and closes with accept only when that succeeds. An empty path or a failed copy keeps the dialog
 * open and puts the focus back in Edit1. The folder picker is a separate form that receives a
 * pointer to this dialog, with SetBackupPath and BackupPath giving outside code access to the
 * edit.
 */
#include "settings/backup_window.h"

#include <QDir>

#include "db/data_module.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "settings/backup_folder_window.h"
#include "settings/database_maintenance.h"
#include "settings/disabled_while_working.h"
#include "ui_backup_window.h"

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent), ui(new Ui::TbackupForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TbackupForm::BitBtn3Click);
}

TbackupForm::~TbackupForm() { delete ui; }

void TbackupForm::SetBackupPath(const QString& path) { ui->Edit1->setText(path); }

QString TbackupForm::BackupPath() const { return ui->Edit1->text(); }

void TbackupForm::BitBtn1Click() {
    // A direct call of this public slot is not stopped by a disabled button as a click is, so the
    // state is tested here.
    if (!ui->BitBtn1->isEnabled()) return;
    if (ui->Edit1->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("备份路径不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    const QString folder = ResolveFromProgramFolder(MaintainedProgramFolder(), ui->Edit1->text());
    bool copied = false;
    {
        // The inner scope ends busy before the prompts below, so it covers only the copying.
        DisabledWhileWorking busy{ui->BitBtn1, ui->BitBtn2, ui->BitBtn3};
        copied = BackUpDatabaseToFolder(*vexmorDMForm, folder);
    }
    if (!copied) {
        ShowPrompt(QStringLiteral("数据备份失败，不能写入：") + QDir::toNativeSeparators(folder),
                   PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    ShowPrompt(QStringLiteral("恭喜，您已经备份数据成功！"), PromptKind::Warning, kPromptCaption,
               this);
    accept();
}

void TbackupForm::BitBtn2Click() { reject(); }

void TbackupForm::BitBtn3Click() {
    if (!SelctdirectoryForm) return;
    // The pointer has to be set before the picker is shown. The picker gets the edit's folder
    // resolved the same way as for the backup itself.
    SelctdirectoryForm->BackupForm = this;
    SelctdirectoryForm->PrepareForOpening(
        ResolveFromProgramFolder(MaintainedProgramFolder(), ui->Edit1->text()));
    PrepareAndShow(SelctdirectoryForm);
}
