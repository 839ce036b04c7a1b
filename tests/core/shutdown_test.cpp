/*
 * Leaving the program is followed from the question to the last window, with each stage noting
 * itself in one shared list of steps. After a confirmation the background work stops, the backup
 * runs and the login window closes, in that order; after a cancel nothing happens at all.
 * ExitSystem, closing the console and its menu item must all behave this way.
 */
#include "core/shutdown.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QWidget>

#include "core/console_window.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

namespace {

// Stands in for the login window: records that it was closed.
class RecordingLogin : public QWidget {
  public:
    explicit RecordingLogin(QStringList* steps) : steps_(steps) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
        *steps_ << QStringLiteral("login closed");
        event->accept();
    }

  private:
    QStringList* steps_;
};

class ExitPathTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // Registered afresh for each test, because a stop is dropped once it has run.
        AddBackgroundStop([this] { steps << QStringLiteral("worker stopped"); });
        // Notes whether the database was still open when the backup ran; a backup that came too
        // late would record "backup closed" and break the expected list.
        SetExitBackup([this] {
            steps << (db().isOpen() ? QStringLiteral("backup") : QStringLiteral("backup closed"));
            vexmorDMForm->close();
        });
        console.LoginForm = &login;
        console.show();
    }
    void TearDown() override {
        // Both callbacks capture this fixture. The backup is unset and the stops are run off now,
        // so that neither is called after the fixture is gone.
        SetExitBackup(nullptr);
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    RecordingPrompts prompts;
    // Declared before the login, which keeps a pointer to it and must be destroyed first.
    QStringList steps;
    RecordingLogin login{&steps};
    TmainForm console;
};

TEST_F(ExitPathTest, CancelLeavesEverythingRunning) {
    prompts.answer(false);
    // A cancel must return false with no step recorded and the database still open, so that work
    // can simply go on.
    EXPECT_FALSE(ExitSystem(&login));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("您确定退出本系统吗？"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("提示信息"));
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(db().isOpen());
}

TEST_F(ExitPathTest, OkStopsTheWorkerThenBacksUpThenClosesTheLogin) {
    prompts.answer(true);
    EXPECT_TRUE(ExitSystem(&login));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("worker stopped"), QStringLiteral("backup"),
                                  QStringLiteral("login closed")}));
    EXPECT_FALSE(db().isOpen());
}

TEST_F(ExitPathTest, TheConsoleCloseIsAbandonedOnCancel) {
    prompts.answer(false);
    // The first close is refused and the window stays; the second passes through all three steps.
    console.close();
    EXPECT_TRUE(console.isVisible());
    EXPECT_TRUE(steps.isEmpty());

    prompts.answer(true);
    console.close();
    EXPECT_FALSE(console.isVisible());
    EXPECT_EQ(steps.size(), 3);
    EXPECT_EQ(prompts.prompts().size(), 2) << "one question per attempt";
}

TEST_F(ExitPathTest, TheMenuItemTakesTheSamePath) {
    // The menu item is found by its object name, so renaming it breaks this lookup.
    auto* item = console.findChild<QAction*>(QStringLiteral("N7"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("退出系统"));
    prompts.answer(false);
    item->trigger();
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(console.isVisible());
    prompts.answer(true);
    item->trigger();
    EXPECT_EQ(steps.last(), QStringLiteral("login closed"));
}

TEST_F(ExitPathTest, EachBackgroundStopRunsOnce) {
    // The second call finds an empty list of stops, leaving a single "worker stopped".
    StopBackgroundWork();
    StopBackgroundWork();
    EXPECT_EQ(steps, QStringList{QStringLiteral("worker stopped")});
}

}  // namespace
