/*
 * Runs the cleanup as a fixed sequence: the operator confirms, a safety copy is written, and only
 * then does CleanUpDatabase empty the tables. A refusal or a failed copy returns before anything
 * is changed and leaves the dialog open. The progress window is optional and is closed on success
 * and on an exception alike.
 */
#include "settings/cleanup_window.h"

#include <QDir>

#include "core/board_link.h"
#include "core/instant_reminders.h"
#include "db/data_module.h"
#include "platform/ui/clock.h"
#include "platform/ui/prompt.h"
#include "settings/database_maintenance.h"
#include "settings/disabled_while_working.h"
#include "settings/progress_window.h"
#include "ui_cleanup_window.h"

TsjqlForm::TsjqlForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsjqlForm) {
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

TsjqlForm::~TsjqlForm() { delete ui; }

void TsjqlForm::BitBtn1Click() {
    if (!ui->BitBtn1->isEnabled()) return;
    DisabledWhileWorking busy{ui->BitBtn1};
    TvexmorDMForm& dataModule = *vexmorDMForm;
    // The path contains the time, so it is built once: the question, the copy and the failure
    // message all have to name the same file.
    const QString kept = SafetyCopyPath(QStringLiteral("club_before_cleanup_"), Now());
    const QString shownKept = QDir::toNativeSeparators(kept);
    if (!ShowPrompt(QStringLiteral("数据清理后不能恢复，当前数据先备份为：") + shownKept +
                        QStringLiteral("\n确定要清理数据吗？"),
                    PromptKind::Question, kPromptCaption, this)) {
        return;
    }
    if (!WriteSafetyCopy(dataModule, kept)) {
        ShowPrompt(QStringLiteral("当前数据备份失败，未做任何更改：") + shownKept,
                   PromptKind::Error, kPromptCaption, this);
        return;
    }
    if (YsgcForm) {
        YsgcForm->ShowProgress(QStringLiteral("清理数据"),
                               QStringLiteral("正在清理，请稍候......"));
    }
    try {
        // The board and reminder updates are handed in as a callback, so CleanUpDatabase decides
        // when they run. Running them before the call would leave the board showing free units
        // after a rollback.
        CleanUpDatabase(dataModule.mainADOC, [] {
            ShowAllUnitsFreeIfLinked();
            ClearBoardDetailIfLinked();
            EmptyInstantReminders();
        });
    } catch (...) {
        // Rolled back: every table and the board as they were; the error
        // goes on to the error report.
        if (YsgcForm) YsgcForm->CloseProgress();
        // Rethrowing skips the success prompt and accept, so the dialog stays open.
        throw;
    }
    if (YsgcForm) YsgcForm->CloseProgress();
    ShowPrompt(QStringLiteral("数据清理完毕！"), PromptKind::Warning, kPromptCaption, this);
    accept();
}
