#pragma once
// The whole program started over a new club database in a temporary program
// folder and the super user logged in at the login window (the windows the
// console opens and its board made, the console shown), with the recording
// seams and a clock standing on 2024-03-15 10:30. A fixture changes the
// database before the start in BeforeStart, through its own connection.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QString>
#include <QVariant>

#include "app/club_application_windows.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/login_window.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/installation.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "support/database_fixture.h"
#include "support/temp_program_folder.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

// The rest of the start-up, behind the login: the event loop paints the login,
// then makes the window sets, one a turn. True once all exist.
inline bool WindowSetsMadeBehindTheLogin(ClubApplicationWindows& program) {
    QElapsedTimer waited;
    waited.start();
    while (!program.WindowSetsCreated() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return program.WindowSetsCreated();
}

// The super user (the first in the list) logs in at the login window.
inline void LogInAsSuperUser(ClubApplicationWindows& program) {
    TLoginForm* login = program.LoginForm.get();
    control<QLineEdit>(login, QStringLiteral("Edit1"))->setText(kTestSuperUserPassword);
    control<QAbstractButton>(login, QStringLiteral("BitBtn1"))->click();
}

class ProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        StartProgram();
        if (HasFatalFailure()) return;
        LogInAsSuperUser(app);
        ASSERT_EQ(CurrentOperatorName(), SuperUserName);
        ASSERT_TRUE(app.WindowSetsCreated());
        console = app.MainForm.get();
    }
    void TearDown() override {
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
    }
    // Settings the program reads when it starts.
    virtual void BeforeStart(Connection&) {}
    // The start-up up to the login window, over the new database.
    void StartProgram() {
        CopyTemplateDatabase(folder.databasePath());
        WriteDatabasePassword(folder.path(), kTestDatabaseKey);
        {
            Connection setup;
            setup.open(folder.databasePath(), kTestDatabaseKey);
            BeforeStart(setup);
        }
        ASSERT_TRUE(app.Start(folder.path(), folder.file("club.INI")));
    }

    static void click(QWidget* window, const char* button) {
        control<QAbstractButton>(window, button)->click();
    }

    Connection& db() { return app.DataModule.mainADOC; }
    void execute(const QString& sql) { Query(db(), sql).exec(); }
    QVariant scalar(const QString& sql) {
        Query q(db(), sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }

    TempProgramFolder folder;
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    RecordingPrompts prompts;
    ScriptedModals modals;
    PreviewRecorder previews;
    ClubApplicationWindows app;
    TmainForm* console = nullptr;
};
