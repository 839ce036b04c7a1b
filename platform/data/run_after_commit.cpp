/*
 * Hands the failure of a step run after a commit to one program-wide report function, or to the
 * warning output while none is installed. RunAfterCommit catches the exception and passes it here.
 */
#include "platform/data/run_after_commit.h"

#include <QtGlobal>
#include <stdexcept>

#include "platform/data/database_error.h"

namespace {

AfterCommitReport installedReport = nullptr;

void WarnAfterCommitFailure(std::exception_ptr error) {
    try {
        // Rethrowing recovers the exception's type, so a DatabaseError can give its own message().
        std::rethrow_exception(error);
    } catch (const DatabaseError& e) {
        qWarning("after the commit: %s", qPrintable(e.message()));
    } catch (const std::exception& e) {
        qWarning("after the commit: %s", e.what());
    } catch (...) {
        qWarning("after the commit: an unknown failure");
    }
}

}  // namespace

AfterCommitReport SetAfterCommitReport(AfterCommitReport report) {
    AfterCommitReport previous = installedReport;
    installedReport = report;
    return previous;
}

void ReportAfterCommitFailure(std::exception_ptr error) {
    // Rethrowing a null exception_ptr is undefined, so it stops here.
    if (!error) return;
    (installedReport ? installedReport : &WarnAfterCommitFailure)(error);
}
