#pragma once
#include <exception>

// Work after a commit (list reloads, the notice, the receipt, the text
// message, closing the window, the board) must never undo or repeat the
// commit: each step runs on its own, a failing step is reported and the
// steps after it still run, so the window finishes as after success.

// Where a failed step is reported. The window layer installs the default
// error report (platform/ui/error_report.cpp); without one a failure goes to
// the warning output.
using AfterCommitReport = void (*)(std::exception_ptr error);
// Installs `report` (nullptr restores the warning output); returns the previous one.
AfterCommitReport SetAfterCommitReport(AfterCommitReport report);
void ReportAfterCommitFailure(std::exception_ptr error);

template <class Work>
void RunAfterCommit(Work&& work) {
    try {
        work();
    } catch (...) {
        ReportAfterCommitFailure(std::current_exception());
    }
}
