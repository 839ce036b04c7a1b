#pragma once
#include <QString>
#include <memory>

#include "core/console_window.h"
#include "platform/report/report_preview.h"
#include "reports/reports_windows.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

// A database with the reports window set on a console, the operator
// "超级用户", the clock on 2024-03-15 10:30:00 and every seam recording.
class ReportsFixture : public DatabaseFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a script of statements (the rows registration, settlement and
    // stock documents write).
    void seed(const QString& sql);

    RecordingPrompts prompts;
    ScriptedModals modals;
    FixedClock clock;
    PreviewRecorder previews;
    RecordingErrorReports errors;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<ReportsWindows> reports;
};

// A trigger that fails the third insert into `table` (and every later one),
// to show that a rebuild lands whole or not at all.
void FailThirdInsert(Connection& db, const QString& table);
