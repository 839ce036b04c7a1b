/*
 * Drives a background worker that asks for board passes at an interval, and checks when those
 * passes reach the user-interface thread. The fixture owns what the worker is handed: the running
 * flag, the first-pass flag, the receiver object and a callback that counts passes. A test starts
 * the worker, handles events so that passes can arrive, then stops it and looks at the count. Open
 * modal windows and message boxes must hold a pass back until they close.
 */
#include "core/board_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <thread>

#include "platform/ui/modal.h"
#include "platform/ui/open_modals.h"
#include "platform/ui/prompt.h"
#include "support/window_seams.h"

namespace {

// Handles events until `done` holds or a generous limit passes.
template <typename Done>
bool ProcessEventsUntil(Done done, int limitMs = 5000) {
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the clock, so one that already holds costs no wait. It is
    // asked again on return, so a condition met during the last sleep still counts as success.
    while (!done() && elapsed.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

void ProcessEventsFor(int ms) {
    // The condition never holds, so the whole time is spent. Tests use this to show that nothing
    // happens.
    ProcessEventsUntil([] { return false; }, ms);
}

class BoardWorkerTest : public ::testing::Test {
  protected:
    // The worker works on the fixture's own flags and counter. It is a local of the test body, so
    // it is destroyed before they are.
    std::unique_ptr<BoardWorkerThread> worker(int intervalMs) {
        return std::make_unique<BoardWorkerThread>(
            running, firstPassDone, &gui, [this] { ++passes; }, intervalMs);
    }

    std::atomic<bool> running{false};
    bool firstPassDone = false;
    QObject gui;
    int passes = 0;
};

TEST_F(BoardWorkerTest, TheFirstPassRunsAtOnceAndTheNextAfterTheInterval) {
    auto w = worker(200);
    ASSERT_TRUE(w->StartWorker());
    EXPECT_FALSE(w->StartWorker());  // a second start is refused
    ASSERT_TRUE(ProcessEventsUntil([&] { return passes >= 1; }));
    EXPECT_TRUE(firstPassDone);
    // Three passes need two intervals of 200 ms, about 400 ms in all, well inside the 5000 ms
    // limit.
    ASSERT_TRUE(ProcessEventsUntil([&] { return passes >= 3; }));
    w->StopWorker();
    EXPECT_FALSE(running);
    EXPECT_TRUE(w->isFinished());
}

TEST_F(BoardWorkerTest, TheStopDuringTheWaitEndsTheThreadWithoutWaitingOutTheInterval) {
    auto w = worker(60 * 60 * 1000);
    ASSERT_TRUE(w->StartWorker());
    ASSERT_TRUE(ProcessEventsUntil([&] { return passes == 1; }));
    w->StopWorker();  // an hour's interval: returning at all is the proof
    EXPECT_TRUE(w->isFinished());
    EXPECT_EQ(passes, 1);
}

TEST_F(BoardWorkerTest, APassWaitingBehindAModalWindowIsDroppedByTheStop) {
    auto w = worker(60 * 60 * 1000);
    {
        OpenModalScope modal;  // as while a PrepareAndShow is open
        ASSERT_TRUE(w->StartWorker());
        ProcessEventsFor(300);
        EXPECT_EQ(passes, 0);
        w->StopWorker();
    }
    // The window is closed by now, so a pass still queued after the stop would be counted here.
    ProcessEventsFor(300);
    EXPECT_EQ(passes, 0);
}

TEST_F(BoardWorkerTest, APassAskedForInsideAModalWindowRunsAfterItReturns) {
    ScriptedModals modals;
    auto w = worker(60 * 60 * 1000);
    // Starts at -1 so that a callback that never ran, or gave up at its ASSERT, is not mistaken
    // for zero passes.
    int passesInside = -1;
    modals.on("QDialog", [&](QWidget*) {
        ASSERT_TRUE(w->StartWorker());
        ProcessEventsFor(400);  // the operator works in the window
        passesInside = passes;
    });
    QDialog dialog;
    PrepareAndShow(&dialog);
    EXPECT_EQ(passesInside, 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return passes == 1; }));
    w->StopWorker();
}

// A message box that stays open while the user-interface thread handles
// events, as a real one would.
class SlowPrompt : public PromptSeam {
  public:
    // Installing the seam returns the one before it, which the destructor puts back.
    SlowPrompt() : previous_(SetPromptSeam(this)) {}
    ~SlowPrompt() override { SetPromptSeam(previous_); }
    bool show(const QString&, PromptKind, const QString&, QWidget*) override {
        if (whileOpen) whileOpen();
        return true;
    }
    std::function<void()> whileOpen;

  private:
    PromptSeam* previous_;
};

TEST_F(BoardWorkerTest, APassAskedForUnderAMessageBoxRunsAfterItCloses) {
    SlowPrompt prompt;
    auto w = worker(60 * 60 * 1000);
    int passesInside = -1;
    prompt.whileOpen = [&] {
        ASSERT_TRUE(w->StartWorker());
        ProcessEventsFor(400);
        passesInside = passes;
    };
    ShowPrompt(QStringLiteral("提示"), PromptKind::Warning);
    EXPECT_EQ(passesInside, 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return passes == 1; }));
    w->StopWorker();
}

TEST(WaitWithMessagesTest, ReturnsEarlyOnceTheFlagIsCleared) {
    std::atomic<bool> running{true};
    // Clears the flag from another thread after 150 ms. False means the wait was cut short, true
    // that it ran its full time, as the 120 ms wait below does.
    std::thread clear([&] {
        QThread::msleep(150);
        running = false;
    });
    EXPECT_FALSE(WaitWithMessages(running, 60 * 60 * 1000));
    clear.join();
    running = true;
    EXPECT_TRUE(WaitWithMessages(running, 120));
}

}  // namespace
