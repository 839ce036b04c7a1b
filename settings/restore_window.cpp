/*
 * Replaces the current database with a backup file picked by the operator. BitBtn1Click runs the
 * whole chain: resolve the typed path, check the candidate, ask, write a safety copy of the
 * current data, then swap the files. A failed step or a refusal returns at once, so the swap is
 * reached only with a checked file and a written safety copy. Only a successful restore closes the
 * dialog with accept(); after a failure it stays open for another try.
 */
#include "settings/restore_window.h"

#include <QDir>
#include <QFileInfo>

#include "core/board_link.h"
#include "core/instant_reminders.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "platform/data/database_sidecars.h"
#include "platform/shell/shell.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "settings/database_maintenance.h"
#include "settings/disabled_while_working.h"
#include "ui_restore_window.h"

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent), ui(new Ui::TrestoreForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
}

TrestoreForm::~TrestoreForm() { delete ui; }

void TrestoreForm::SetRestorePath(const QString& path) { ui->Edit1->setText(path); }

QString TrestoreForm::RestorePath() const { return ui->Edit1->text(); }

void TrestoreForm::BitBtn1Click() {
    // The slot is public and can be called without a click, so a call made while the button is
    // disabled ends here.
    if (!ui->BitBtn1->isEnabled()) return;
    if (ui->Edit1->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("还原文件名称不能为空！"), PromptKind::Error, kPromptCaption,
                   this);
        ui->Edit1->setFocus();
        return;
    }
    // A local object, so its hold on the three buttons ends with the slot, whichever return is
    // taken.
    DisabledWhileWorking busy{ui->BitBtn1, ui->BitBtn2, ui->BitBtn3};
    TvexmorDMForm& dataModule = *vexmorDMForm;
    const QString programFolder = MaintainedProgramFolder();
    const QString database = dataModule.mainADOC.path();
    const QString key = ReadDatabasePassword(programFolder);
    const QString candidate = ResolveFromProgramFolder(programFolder, ui->Edit1->text());

    const RestoreCandidate checked = PrepareRestoreCandidate(candidate, database, key);
    if (!checked.message.isEmpty()) {
        ShowPrompt(checked.message, PromptKind::Error, kPromptCaption, this);
        return;
    }
    // The path is fixed before the question, so the operator is shown the very name the safety
    // copy is then written to.
    const QString kept = SafetyCopyPath(QStringLiteral("club_before_restore_"), Now());
    const QString shownKept = QDir::toNativeSeparators(kept);
    if (!ShowPrompt(QStringLiteral("恢复后当前数据将被替换，当前数据先备份为：") + shownKept +
                        QStringLiteral("\n确定要恢复数据吗？"),
                    PromptKind::Question, kPromptCaption, this)) {
        // Nothing will use the checked copy after a refusal. Both returns between the check and
        // the swap delete it, and a new one added there must do the same.
        RemoveDatabaseFile(checked.checkedFile);
        return;
    }
    if (!WriteSafetyCopy(dataModule, kept)) {
        RemoveDatabaseFile(checked.checkedFile);
        ShowPrompt(QStringLiteral("当前数据备份失败，未做任何更改：") + shownKept,
                   PromptKind::Error, kPromptCaption, this);
        return;
    }

    const SwapOutcome outcome =
        SwapInDatabaseFile(dataModule, database, checked.checkedFile, key, kept);
    // The connection was closed and opened again, whatever the outcome: the
    // console's lists are reopened on the file that is now in place.
    ClearBoardDetailIfLinked();
    if (outcome == SwapOutcome::FileInUse) {
        dataModule.ADODS_jstx.open();
        ShowPrompt(
            QStringLiteral("恢复失败，可能是其它程序也打开了此数据库，请退出其它程序后再试。"),
            PromptKind::Warning, kPromptCaption, this);
        return;
    }
    RebuildBoardIfLinked();
    EmptyInstantReminders();
    // Tested only after the board and reminders are renewed, because putting the kept copy back
    // also changed the file under them.
    if (outcome == SwapOutcome::RestoredKeptCopy) {
        ShowPrompt(QStringLiteral("恢复失败，已还原为恢复前的数据。"), PromptKind::Error,
                   kPromptCaption, this);
        return;
    }
    ShowPrompt(QStringLiteral("恭喜，您已经恢复数据成功！"), PromptKind::Warning, kPromptCaption,
               this);
    accept();
}

void TrestoreForm::BitBtn2Click() { reject(); }

void TrestoreForm::BitBtn3Click() {
    const QString typed = ResolveFromProgramFolder(MaintainedProgramFolder(), ui->Edit1->text());
    QString start = typed.isEmpty() ? MaintenanceBackupFolder() : typed;
    // The chooser needs a folder to start in: a typed D:\bak\a.clb is no folder, so it becomes
    // D:/bak, while a typed folder is used as it is.
    if (!QFileInfo(start).isDir()) start = QFileInfo(start).absolutePath();
    const QString chosen =
        ChooseFile(this, QStringLiteral("选择文件"), QStringLiteral("备份文件 (*.clb)"), start);
    if (chosen.isEmpty()) return;
    ui->Edit1->setText(QDir::toNativeSeparators(chosen));
}
