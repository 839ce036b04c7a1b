#pragma once
#include <exception>

#include "platform/ui/error_report.h"

// Work after a sale or settlement was committed (its receipt, its message)
// reports its own failure and never stops the window from finishing.
template <class Work>
void RunAfterCommit(Work work) {
    try {
        work();
    } catch (...) {
        ReportUncaught(std::current_exception());
    }
}
