#pragma once
// A subsystem's window set as the console has it, over a test database: the
// console, the set, the recording seams and a clock standing on
// 2024-03-15 10:30. A fixture puts its own rows in before the windows are
// made (BeforeWindows) or after (its SetUp, after this one's).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <memory>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/shutdown.h"
#include "platform/report/report_preview.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

template <class WindowSet>
class WindowSetFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        BeforeWindows();
        console = std::make_unique<TmainForm>();
        windows = std::make_unique<WindowSet>(*console);
    }
    void TearDown() override {
        windows.reset();
        console.reset();
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }
    // Rows and settings the windows read when they are made.
    virtual void BeforeWindows() {}

    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    RecordingPrompts prompts;
    ScriptedModals modals;
    PreviewRecorder previews;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<WindowSet> windows;
};
