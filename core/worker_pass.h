#pragma once
#include <QDateTime>
#include <QStringList>
#include <atomic>
#include <functional>

#include "core/time_billing.h"

// One pass of the background worker over the open business, on the
// user-interface thread and the data module's connection, in one transaction
// with each row in a savepoint of its own:
//  A. every time-billed consumption line priced now and its wristband's total
//     recounted;
//  B. each due technician reminder: the technician free, the line no longer
//     billed, its room free, the reminder flagged and listed;
//  C. each due room reminder flagged and listed;
//  D. each reservation past its hold time deleted and its unit released;
//  E. the board's items and counters listed again (the selected unit stays
//     selected while it is still on the board).
// `running` is checked before each row; when it is false the pass ends and
// keeps the rows already handled. A row that fails is rolled back alone and
// its error kept; board changes and the reminder window follow the commit.

struct WorkerPassHooks {
    // Whether the reminder window shows now (the instant list then grows).
    std::function<bool()> reminderWindowShown;
    // Brings up the reminder window after the commit.
    std::function<void()> showReminders;
};

struct WorkerPassResult {
    bool completed = false;  // false when `running` turned false on the way
    int remindersShown = 0;
    QStringList errors;  // one text per failed row
};

// The pass's pieces, each on its own for the tests of one step.

// Whether a line with this billing mode and item is priced by the worker:
// not empty, "预设单价", "不计费" or "停止计费", and no comp "(赠)" or refund
// "(退)" line (they keep the mode of the line they copy).
bool IsTimeBilledLine(const QString& billingMode, const QString& item);
// The unit whose time a line bills: the wristband for "包间费", else the
// item without its last two characters (a room line is number + "包间").
QString TimeBilledUnit(const QString& item, const QString& wristband);
// The quantity booked for a fee at a unit price ≠ 0: fee × 100 / price
// rounded to a whole number, ties to the even one, / 100.
double TimeBilledQuantity(double fee, double unitPrice);

WorkerPassResult RunWorkerPass(const std::atomic<bool>& running, const WorkerPassHooks& hooks,
                               const QDateTime& now);
