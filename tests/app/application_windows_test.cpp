/*
 * Starts the whole program in a temporary folder and checks how its parts are joined: console
 * commands, the board link, the shared bill-lines print, a start under a foreign write lock and
 * the two ways to the credit bills. Each test puts the template database and its password into the
 * folder, then calls Start, which makes the login and the console. The window sets follow behind
 * the login, so checks on them come after WindowSetsMadeBehindTheLogin. The prompt recorder is
 * made before the windows and outlives them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>

#include "app/club_application_windows.h"
#include "cashier/cashier_windows.h"
#include "core/board_link.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/login_window.h"
#include "core/sentinels.h"
#include "db/installation.h"
#include "frontdesk/frontdesk_windows.h"
#include "inventory/inventory_windows.h"
#include "members/members_windows.h"
#include "platform/data/connection.h"
#include "platform/data/sqlite.h"
#include "platform/report/report_preview.h"
#include "program_fixture.h"
#include "reports/cashier_takings.h"
#include "reports/reports_windows.h"
#include "reports/settled_bill_query.h"
#include "settings/settings_windows.h"
#include "support/database_fixture.h"
#include "support/temp_program_folder.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

// The whole start-up on a new database: every window the console opens is
// given to it, and the settings windows reach the console's board.
TEST(ApplicationWindowsTest, StartUpWiresTheAdministrationWindowsToTheConsole) {
    TempProgramFolder folder;
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    RecordingPrompts prompts;

    {
        // The inner scope destroys the windows before the board link is checked for null. The
        // recorder stays outside it, so a message raised during the teardown would still fail the
        // last check.
        ClubApplicationWindows windows;
        ASSERT_TRUE(windows.Start(folder.path(), folder.file("club.INI")));
        ASSERT_TRUE(windows.MainForm);
        ASSERT_TRUE(WindowSetsMadeBehindTheLogin(windows));
        for (const char* handler : {"ToolButton7Click", "ToolButton12Click", "N11Click"}) {
            EXPECT_TRUE(windows.MainForm->HasCommandTarget(handler)) << handler;
        }
        // The expected names come from the set's own list, so a handler added to that list is
        // checked here without a change to the test. The streamed name tells which one has no
        // target.
        for (const QString& handler : SettingsWindows::CommandHandlers()) {
            EXPECT_TRUE(windows.MainForm->HasCommandTarget(handler)) << handler.toStdString();
        }
        for (const QString& handler : MembersWindows::CommandHandlers()) {
            EXPECT_TRUE(windows.MainForm->HasCommandTarget(handler)) << handler.toStdString();
        }
        for (const QString& handler : FrontdeskWindows::CommandHandlers()) {
            EXPECT_TRUE(windows.MainForm->HasCommandTarget(handler)) << handler.toStdString();
        }
        for (const QString& handler : CashierWindows::CommandHandlers()) {
            EXPECT_TRUE(windows.MainForm->HasCommandTarget(handler)) << handler.toStdString();
        }
        for (const QString& handler : InventoryWindows::CommandHandlers()) {
            EXPECT_TRUE(windows.MainForm->HasCommandTarget(handler)) << handler.toStdString();
        }
        for (const QString& handler : ReportsWindows::CommandHandlers()) {
            EXPECT_TRUE(windows.MainForm->HasCommandTarget(handler)) << handler.toStdString();
        }
        // Fatal on null, because the next line calls through the pointer.
        ASSERT_NE(CurrentBoardLink(), nullptr);
        EXPECT_EQ(CurrentBoardLink()->ShownBoardMode(), windows.MainForm->BoardMode);
        windows.LoginForm->hide();
    }
    // The application object takes its board link away with the console.
    EXPECT_EQ(CurrentBoardLink(), nullptr);
    EXPECT_TRUE(prompts.prompts().empty());
}

// The business queries' "列清单" prints the member windows' bill-lines layout.
TEST(ApplicationWindowsTest, TheBusinessQueriesPrintBillLinesWithTheMemberLayout) {
    TempProgramFolder folder;
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    RecordingPrompts prompts;
    PreviewRecorder previews;
    ClubApplicationWindows windows;
    ASSERT_TRUE(windows.Start(folder.path(), folder.file("club.INI")));
    ASSERT_TRUE(WindowSetsMadeBehindTheLogin(windows));
    Query& lines = windows.DataModule.ADOQ_grxfmx;
    // The parameter is bound before the query opens. The new database holds no lines of bill ZD1,
    // so the print below must show its title and a count of 0 rather than fail on an empty query.
    lines.bindText(QStringLiteral("zdh"), QStringLiteral("ZD1"));
    lines.open();
    int installed = 0;
    // Two window classes carry a PrintLines callback. For other windows, and for one whose
    // callback was left unset, print stays empty and the loop moves on.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        BillLinesPrint print;
        if (auto* takings = qobject_cast<TsymxcxForm*>(window)) print = takings->PrintLines;
        if (auto* bills = qobject_cast<TjzdcxForm*>(window)) print = bills->PrintLines;
        if (!print) continue;
        ++installed;
        print(lines);
        ASSERT_GT(previews.count(), 0);
        EXPECT_TRUE(previews.last().hasText(QStringLiteral("个人消费明细")));
        EXPECT_TRUE(previews.last().hasText(QStringLiteral("记录数：0")));
    }
    // An unset callback is skipped silently above, so this count is what catches it: one for the
    // takings window and one for the bill query.
    EXPECT_EQ(installed, 2);
    lines.close();
    windows.LoginForm->hide();
}

// Another program holding the write lock: every window is created and the
// login shows without a write, so nothing waits for the lock or fails on it.
TEST(ApplicationWindowsTest, StartsWhileAnotherProgramHoldsTheWriteLock) {
    TempProgramFolder folder;
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    RecordingPrompts prompts;
    Connection other;
    other.open(folder.databasePath(), kTestDatabaseKey);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, before any change, while other
    // connections may still read. It is fatal if refused, since without the lock the test would
    // prove nothing.
    ASSERT_EQ(sqlite3_exec(other.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        ClubApplicationWindows windows;
        QElapsedTimer timer;
        // Only Start is timed. A write that waits for the lock shows up as lost time, and one that
        // gives up can show as a failed start or as a message.
        timer.start();
        ASSERT_TRUE(windows.Start(folder.path(), folder.file("club.INI")));
        EXPECT_LT(timer.elapsed(), 4000) << "a write waited for the other program's lock";
        EXPECT_TRUE(windows.LoginForm->isVisible());
        windows.LoginForm->hide();
    }
    EXPECT_TRUE(prompts.prompts().empty()) << prompts.texts().join('|').toStdString();
    sqlite3_exec(other.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// The business queries' "挂账单查询" and the console's "已挂帐单结帐" open the
// one credit-bill window of the cashier.
TEST(ApplicationWindowsTest, TheCreditBillsOpenFromTheConsoleAndTheBusinessQueries) {
    TempProgramFolder folder;
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    RecordingPrompts prompts;
    ScriptedModals modals;
    {
        ClubApplicationWindows windows;
        ASSERT_TRUE(windows.Start(folder.path(), folder.file("club.INI")));
        ASSERT_TRUE(WindowSetsMadeBehindTheLogin(windows));
        windows.LoginForm->hide();
        // The console's credit-bill command depends on the current operator's rights, so the super
        // user is set before either command runs.
        SetCurrentOperatorName(SuperUserName);
        modals.on("TyycxForm", [](QWidget* launcher) {
            control<QPushButton>(launcher, QStringLiteral("BitBtn6"))->click();
        });
        // The list opens from the click inside the launcher's script, so its own script must be in
        // place before the command runs. An empty one is enough, as only the opening matters.
        modals.on("TgzdjzForm", [](QWidget*) {});
        EXPECT_TRUE(windows.MainForm->RunConsoleCommand(QStringLiteral("ToolButton6Click")));
        modals.on("TgzdjzForm", [](QWidget*) {});
        EXPECT_TRUE(windows.MainForm->RunConsoleCommand(QStringLiteral("N23Click")));
        // The first command shows the launcher and then the list; the second adds the list alone,
        // so it did not pass through the launcher.
        EXPECT_EQ(modals.shown(), (QStringList{"TyycxForm", "TgzdjzForm", "TgzdjzForm"}));
        // The operator's name is kept outside the windows object, so it is cleared here to keep it
        // from reaching the next test.
        SetCurrentOperatorName(QString());
    }
    EXPECT_TRUE(prompts.prompts().empty()) << prompts.texts().join('|').toStdString();
}

}  // namespace
