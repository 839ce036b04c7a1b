/*
 * Compacts the open database and then brings the rest of the console in line with the result.
 * CompactDatabaseFile does the work and handles the progress window, while BitBtn1Click reports
 * the outcome. The board detail is cleared after success and failure alike, but the reminders are
 * emptied and the dialog accepted only after success.
 */
#include "settings/compaction_window.h"

#include "core/board_link.h"
#include "core/instant_reminders.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "platform/ui/prompt.h"
#include "settings/database_maintenance.h"
#include "settings/disabled_while_working.h"
#include "settings/progress_window.h"
#include "ui_compaction_window.h"

TsjysForm::TsjysForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsjysForm) {
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

TsjysForm::~TsjysForm() { delete ui; }

bool TsjysForm::CompactDatabaseFile() {
    TvexmorDMForm& dataModule = *vexmorDMForm;
    // Path and key are collected before the compaction starts, since it closes the connection that
    // the path is read from.
    const QString database = dataModule.mainADOC.path();
    const QString key = ReadDatabasePassword(MaintainedProgramFolder());
    if (YsgcForm) {
        YsgcForm->ShowProgress(QStringLiteral("压缩数据"),
                               QStringLiteral("正在压缩，请稍候......"));
    }
    bool compacted = false;
    try {
        compacted = CompactLiveDatabase(dataModule, database, key);
    } catch (...) {
        // Without this an exception would leave the progress window on the screen; the error
        // itself goes on to the caller.
        if (YsgcForm) YsgcForm->CloseProgress();
        throw;
    }
    if (YsgcForm) YsgcForm->CloseProgress();
    return compacted;
}

void TsjysForm::BitBtn1Click() {
    if (!ui->BitBtn1->isEnabled()) return;
    DisabledWhileWorking busy{ui->BitBtn1};
    const bool compacted = CompactDatabaseFile();
    // The connection was closed and opened again either way.
    ClearBoardDetailIfLinked();
    if (!compacted) {
        // On failure the reminders are not emptied: this query is opened again and the dialog
        // stays for another try.
        vexmorDMForm->ADODS_jstx.open();
        ShowPrompt(
            QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"),
            PromptKind::Warning, kPromptCaption, this);
        return;
    }
    EmptyInstantReminders();
    ShowPrompt(QStringLiteral("恭喜，您已经压缩数据成功！"), PromptKind::Warning, kPromptCaption,
               this);
    accept();
}
