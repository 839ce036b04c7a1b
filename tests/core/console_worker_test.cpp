/*
 * Checks the console's board pass: due reminders reach the reminder window, broken rows are
 * reported, and the worker thread starts and stops. The pass tests call RunBoardPass on the test's
 * own thread, so results can be checked at once. The last test starts the real worker and waits
 * for the database flag that its pass sets.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QThread>
#include <memory>

#include "core/board_worker.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/reminder_window.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_seams.h"

namespace {

using test_rows::InsertRow;

const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 0));

class ConsoleWorkerTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
        console->resize(1024, 768);
        // The passes run only while the worker is meant to run.
        console->WorkerRunning = true;
    }
    // The worker is stopped before the console it works on is destroyed, and both before the
    // database goes.
    void TearDown() override {
        StopBackgroundWork();
        console.reset();
        DatabaseFixture::TearDown();
    }
    // Dated one minute before the fixed clock, 10:29 against 10:30, so the next pass finds it due.
    // That pass turns the flag to 1.
    void roomReminder(const QString& text) {
        InsertRow(db(), "开房提醒",
                  {{"详细时间", kNow.addSecs(-60)},
                   {"提醒时间", "10:29:00"},
                   {"提醒内容", text},
                   {"提醒标志", false}});
    }

    FixedClock clock{kNow};
    RecordingPrompts prompts;
    RecordingErrorReports reports;
    std::unique_ptr<TmainForm> console;
};

TEST_F(ConsoleWorkerTest, ThePassBringsUpTheReminderWindowAtTheConsolesBottomRight) {
    roomReminder("V01房间已计时:60分钟！");
    TtxckForm& window = *console->txckForm;
    EXPECT_FALSE(window.isVisible());
    console->RunBoardPass();
    ASSERT_TRUE(window.isVisible());
    // The gaps are 5 on the right and 10 at the bottom: x is 637 and y is 612.
    EXPECT_EQ(window.x(), 1024 - 382 - 5);
    EXPECT_EQ(window.y(), 768 - 146 - 10);
    QTableView* grid = window.DBGrid1();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "V01房间已计时:60分钟！");
    EXPECT_EQ(grid->columnWidth(0), 30);
    EXPECT_EQ(grid->columnWidth(1), 60);
    EXPECT_EQ(grid->columnWidth(2), 250);
    EXPECT_EQ(grid->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);

    // A second reminder while it shows is appended; after a close the list
    // starts again.
    roomReminder("V02房间已计时:30分钟！");
    // The first reminder was flagged by the earlier pass, so only the new one is added: two rows,
    // not three.
    console->RunBoardPass();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    window.close();
    EXPECT_FALSE(window.isVisible());
    roomReminder("V03房间已计时:30分钟！");
    console->RunBoardPass();
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_TRUE(reports.messages().isEmpty());
}

TEST_F(ConsoleWorkerTest, TheReminderWindowIsFixedOnTopWithOnlyItsSystemMenu) {
    TtxckForm& window = *console->txckForm;
    EXPECT_EQ(window.windowTitle(), "提醒窗口");
    EXPECT_EQ(window.minimumSize(), QSize(382, 146));
    EXPECT_EQ(window.maximumSize(), QSize(382, 146));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST_F(ConsoleWorkerTest, RowErrorsAreReportedOnceAfterThePassAndTheWorkerGoesOn) {
    test_rows::AddOpenBill(db(), {.bill = "B1", .wristband = "001"});
    for (const char* broken : {"坏时间1", "坏时间2"}) {
        InsertRow(db(), "顾客消费",
                  {{"帐单号", "B1"},
                   {"手牌号", "001"},
                   {"消费项目", "包间费"},
                   {"项目单价", 100},
                   {"消费时间", broken},
                   {"计费方式", "按全天计费"}});
    }
    roomReminder("提醒");
    // Two broken times give one report that names both. The reminder's flag of 1 shows that the
    // pass still did its other work.
    console->RunBoardPass();
    ASSERT_EQ(reports.messages().size(), 1);
    EXPECT_TRUE(reports.messages()[0].contains("坏时间1"));
    EXPECT_TRUE(reports.messages()[0].contains("坏时间2"));
    EXPECT_EQ(scalar("select [提醒标志] from [开房提醒]").toInt(), 1);
    EXPECT_TRUE(prompts.prompts().empty());
}

TEST_F(ConsoleWorkerTest, TheStartedWorkerMakesItsFirstPassAndTheExitStopsIt) {
    // SetUp raised this flag for passes called by hand; here the worker's own start takes over. A
    // second start while it runs returns false.
    console->WorkerRunning = false;
    roomReminder("提醒");
    ASSERT_TRUE(console->StartBoardWorker(60 * 60 * 1000));
    EXPECT_FALSE(console->StartBoardWorker());
    QElapsedTimer elapsed;
    elapsed.start();
    // Waits five seconds at most, so a worker that makes no pass ends in a failed check and not a
    // hang. Processing events lets work queued for this thread run meanwhile.
    while (scalar("select [提醒标志] from [开房提醒]").toInt() == 0 && elapsed.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_EQ(scalar("select [提醒标志] from [开房提醒]").toInt(), 1);
    EXPECT_TRUE(console->WorkerFirstPassDone);
    StopBackgroundWork();
    EXPECT_FALSE(console->WorkerRunning);
    EXPECT_TRUE(console->obthrd_ChangeCdje->isFinished());
}

}  // namespace
