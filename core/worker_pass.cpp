/*
 * Prices running lines, handles due reminders and expires reservations inside one transaction,
 * with a single PassState handed from step to step. Each step first reads its work list into
 * memory, then takes it row by row through InSavepoint, which turns a failure into an error text
 * and goes on. Pricing has to come before the technician reminders, because those set a line to
 * stopped billing, which IsTimeBilledLine rejects. Helpers that use ChangeQuery share one
 * statement, so each must be done with it before the next one starts.
 */
#include "core/worker_pass.h"

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/board.h"
#include "core/board_link.h"
#include "core/instant_reminders.h"
#include "core/money.h"
#include "core/open_bill.h"
#include "core/technician_state.h"
#include "core/time_billing.h"
#include "core/unit_reservations.h"
#include "core/unit_state_change.h"
#include "core/unit_type_key.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/error_report.h"

namespace {

Connection& Db() { return vexmorDMForm->mainADOC; }

// `now` is fixed for the pass, so every row is priced and tested against the same instant however
// long the work takes. `running` and `hooks` are references and must outlive the pass.
// RunWorkerPass fills the fields by position, so their order matters.
struct PassState {
    const std::atomic<bool>& running;
    const WorkerPassHooks& hooks;
    const QDateTime now;
    WorkerPassResult result;

    bool stopped() const { return !running.load(); }
};

// Runs one row's work in a savepoint; a failure rolls back that row alone.
template <typename Work>
void InSavepoint(PassState& pass, Work work) {
    try {
        TransactionGuard row(Db());
        work(row);
        // A throw in the work skips this line; the guard then goes out of scope uncommitted, which
        // undoes the row's writes and drops the board changes that ChangeUnitState recorded at
        // this level.
        row.commit();
    } catch (...) {
        pass.result.errors << UncaughtErrorText(std::current_exception());
    }
}

// -- A: time-billed lines

struct BilledLine {
    qint64 id = 0;
    QString bill;
    QString wristband;
    QString item;
    double unitPrice = 0;
    QDateTime start;
    QString startText;
    QString mode;
};

// Returns a finished list so that the select, local to this function, is gone before PriceLine
// updates the same table.
std::vector<BilledLine> ReadBilledLines() {
    // A line without a billing mode is never priced, so the statement leaves
    // those out; the rest are tested one by one.
    Query q(Db(), QStringLiteral("select [编号],[帐单号],[手牌号],[消费项目],[项目单价],"
                                 "[消费时间],[计费方式] from [顾客消费] where [计费方式]<>'' "
                                 "order by rowid"));
    q.open();
    // Columns by position, in the order selected.
    enum { kId, kBill, kWristband, kItem, kPrice, kStart, kMode };
    std::vector<BilledLine> lines;
    for (; !q.eof(); q.next()) {
        const QString mode = q.field(kMode).asString();
        const QString item = q.field(kItem).asString();
        if (!IsTimeBilledLine(mode, item)) continue;
        BilledLine line;
        line.id = q.field(kId).asInt();
        line.bill = q.field(kBill).asString();
        line.wristband = q.field(kWristband).asString();
        line.item = item;
        line.unitPrice = q.field(kPrice).asDouble();
        // Kept beside the parsed time so that PriceLine can quote the stored text when it is not a
        // valid time.
        line.startText = q.field(kStart).asString();
        line.start = q.field(kStart).asDateTime();
        line.mode = mode;
        lines.push_back(line);
    }
    return lines;
}

// What pricing the lines of one pass shares: the billing rules, read once,
// and the line's write, prepared once.
struct LinePricing {
    TimeBillingRules rules;
    Query write{Db(), QStringLiteral("update [顾客消费] set [消费金额]=:xfje,[消费数量]=:xfsl,"
                                     "[项目单价]=:xmdj where [编号]=:bh")};
};

void PriceLine(const BilledLine& line, const QDateTime& now, LinePricing& pricing) {
    TimeBillingRules& rules = pricing.rules;
    if (!line.start.isValid()) {
        throw std::runtime_error(QStringLiteral("消费记录%1的消费时间无法识别：%2")
                                     .arg(line.id)
                                     .arg(line.startText)
                                     .toStdString());
    }
    double fee = 0;
    double unitPrice = line.unitPrice;
    if (line.mode == kAllDayBilling) {
        fee = AllDayFee(line.start, line.unitPrice, now, rules);
    } else {
        std::optional<double> switchedPrice;
        fee = TimedFee(TimeBilledUnit(line.item, line.wristband), line.mode, line.start, line.id,
                       now, &switchedPrice, rules);
        // A price reported by TimedFee replaces the line's own, both for the quantity and in the
        // written row.
        if (switchedPrice) unitPrice = *switchedPrice;
    }
    double quantity = 1;
    // With a price, the quantity follows from the fee: 57 at 38 gives 1.5. A price of 0 cannot be
    // divided by, so the line is booked as quantity 1 at the fee itself; a fee of 38 is then
    // stored as price 38, which the next pass reads as the line's unit price.
    if (!MoneyEquals(unitPrice, 0)) {
        quantity = TimeBilledQuantity(fee, unitPrice);
    } else {
        unitPrice = RoundToCents(fee);
    }
    Query& write = pricing.write;
    write.bindDouble(QStringLiteral("xfje"), RoundToCents(fee));
    write.bindDouble(QStringLiteral("xfsl"), quantity);
    write.bindDouble(QStringLiteral("xmdj"), unitPrice);
    write.bindInt(QStringLiteral("bh"), line.id);
    write.exec();
    // Comes after the write so that the recount includes the new amount, and inside the row's
    // savepoint so that line and total are kept or undone together.
    RecalcWristbandTotal(line.bill, line.wristband);
}

void PassA(PassState& pass) {
    LinePricing pricing;
    for (const BilledLine& line : ReadBilledLines()) {
        if (pass.stopped()) return;
        InSavepoint(pass, [&](TransactionGuard&) { PriceLine(line, pass.now, pricing); });
    }
}

// -- B and C: due reminders

struct DueReminder {
    qint64 rowId = 0;
    QString time;
    QString text;
    QString technician;
    QString room;
    qint64 lineId = 0;
};

std::vector<DueReminder> ReadDueReminders(const QString& table, const QDateTime& now) {
    // The table name is one of the two reminder tables, never input.
    Query q(Db(), QStringLiteral("select rowid as [rid],* from [%1] where [提醒标志]=0 and "
                                 "[详细时间]<:now order by rowid")
                      .arg(table));
    q.bindDateTime(QStringLiteral("now"), now);
    q.open();
    // The technician columns are read only where the table has them; otherwise those texts stay
    // empty and lineId stays 0.
    const bool technicians = q.fieldIndex(QStringLiteral("提醒技师")) >= 0;
    std::vector<DueReminder> due;
    for (; !q.eof(); q.next()) {
        DueReminder r;
        r.rowId = q.field(QStringLiteral("rid")).asInt();
        r.time = q.field(QStringLiteral("提醒时间")).asString();
        r.text = q.field(QStringLiteral("提醒内容")).asString();
        if (technicians) {
            r.technician = q.field(QStringLiteral("提醒技师")).asString();
            r.room = q.field(QStringLiteral("包间编号")).asString();
            r.lineId = q.field(QStringLiteral("消费编号")).asInt();
        }
        due.push_back(r);
    }
    return due;
}

bool IsRoom(const QString& unit) {
    Query& q = ChangeQuery(
        QStringLiteral("select [类型] from [手牌房间] where [编号]=:bh order by rowid"));
    q.bindText(QStringLiteral("bh"), unit);
    q.open();
    const bool room =
        q.recordCount() > 0 && q.field(QStringLiteral("类型")).asString() == kRoomKind;
    // Closed before the caller goes on to ChangeUnitState, which puts a new text into this same
    // shared statement.
    q.close();
    return room;
}

void ListReminder(PassState& pass, const DueReminder& r) {
    // An earlier reminder of this pass, from either table, counts as shown although the window
    // comes up only after the commit. With the window hidden, the first reminder is added with
    // false and the second with true. An unset hook counts as hidden.
    const bool shown = pass.result.remindersShown > 0 ||
                       (pass.hooks.reminderWindowShown && pass.hooks.reminderWindowShown());
    AddInstantReminder(r.time, r.text, shown);
}

void EndTechnicianService(const DueReminder& r) {
    FreeTechnician(r.technician);
    Query& line =
        ChangeQuery(QStringLiteral("update [顾客消费] set [计费方式]=:xfxm where [编号]=:bh"));
    line.bindText(QStringLiteral("xfxm"), kStoppedBilling);
    line.bindInt(QStringLiteral("bh"), r.lineId);
    line.exec();
    // For a service outside a room the number is the item name cut short and
    // may be a wristband in use: only a room is freed. The counters move
    // only when the room board shows the room's item.
    if (!r.room.isEmpty() && IsRoom(r.room)) {
        // Inside the pass's transaction this writes only [状态], as no guests are given; icon and
        // counters follow the outer commit, and a rollback of this row drops them.
        ChangeUnitState({.unit = r.room,
                         .kind = kRoomKind,
                         .newState = kUnitFree,
                         .counters = BoardCounterMove::WhenIconMoved,
                         .countedFrom = kUnitOccupied});
    }
}

// Takes the row out of ReadDueReminders' select, so later passes skip it. Flag and listing share
// one savepoint: if either step throws, the flag stays 0 and the next pass tries the reminder
// again.
void FlagReminder(const QString& table, qint64 rowId) {
    Query& flag =
        ChangeQuery(QStringLiteral("update [%1] set [提醒标志]=1 where rowid=:rid").arg(table));
    flag.bindInt(QStringLiteral("rid"), rowId);
    flag.exec();
}

void PassReminders(PassState& pass, const QString& table, bool technicians) {
    for (const DueReminder& r : ReadDueReminders(table, pass.now)) {
        if (pass.stopped()) return;
        bool listed = false;
        InSavepoint(pass, [&](TransactionGuard&) {
            if (technicians) EndTechnicianService(r);
            FlagReminder(table, r.rowId);
            ListReminder(pass, r);
            listed = true;
        });
        if (listed) ++pass.result.remindersShown;
    }
}

// -- D: expired reservations

struct ExpiredReservation {
    qint64 id = 0;
    QString unit;
};

// A hold time equal to `now` has not expired yet, and a null one is not selected at all, since the
// comparison is then not true.
std::vector<ExpiredReservation> ReadExpiredReservations(const QDateTime& now) {
    Query q(Db(), QStringLiteral("select [编号],[房间编号] from [预订包间] where [保留时间]<:now "
                                 "order by rowid"));
    q.bindDateTime(QStringLiteral("now"), now);
    q.open();
    std::vector<ExpiredReservation> expired;
    for (; !q.eof(); q.next()) {
        expired.push_back({q.field(QStringLiteral("编号")).asInt(),
                           q.field(QStringLiteral("房间编号")).asString()});
    }
    return expired;
}

void PassD(PassState& pass) {
    for (const ExpiredReservation& r : ReadExpiredReservations(pass.now)) {
        if (pass.stopped()) return;
        InSavepoint(pass, [&](TransactionGuard&) {
            Query& del = ChangeQuery(QStringLiteral("delete from [预订包间] where [编号]=:bh"));
            del.bindInt(QStringLiteral("bh"), r.id);
            del.exec();
            // The counters move from "预订" whatever the unit was.
            ReleaseUnitIfUnreserved(r.unit, BoardCounterMove::Always);
        });
    }
}

}  // namespace

bool IsTimeBilledLine(const QString& billingMode, const QString& item) {
    if (billingMode.isEmpty() || billingMode == kPresetPrice || billingMode == kNoBilling ||
        billingMode == kStoppedBilling) {
        return false;
    }
    return !item.contains(QStringLiteral("(赠)")) && !item.contains(QStringLiteral("(退)"));
}

QString TimeBilledUnit(const QString& item, const QString& wristband) {
    if (item == kTimeFeeItem) return wristband;
    // "305包间" has five characters and gives "305". The floor of 0 matters for a one-character
    // item, because left() with a negative count returns the whole text.
    return item.left(std::max<qsizetype>(0, item.size() - 2));
}

double TimeBilledQuantity(double fee, double unitPrice) {
    // 50 at 30 makes 166.67, rounded to 167, so 1.67; 1 at 8 makes 12.5, a tie that goes to 12, so
    // 0.12. nearbyint follows the current rounding mode, whose default sends ties to even.
    return std::nearbyint(fee * 100 / unitPrice) / 100;
}

WorkerPassResult RunWorkerPass(const std::atomic<bool>& running, const WorkerPassHooks& hooks,
                               const QDateTime& now) {
    PassState pass{running, hooks, now, {}};
    // The steps read their lists outside any row's savepoint, so an error there leaves this
    // function with the guard uncommitted and undoes the whole pass, not just one row.
    TransactionGuard guard(Db());
    PassA(pass);
    PassReminders(pass, QStringLiteral("技师提醒"), true);
    PassReminders(pass, QStringLiteral("开房提醒"), false);
    PassD(pass);
    // The flag is read once more here, so a stop that arrives after the last row still reports the
    // pass as incomplete. After a stop in an early step the later ones still run their select, but
    // return at their first row.
    pass.result.completed = !pass.stopped();
    if (pass.result.completed) guard.afterCommit([] { RefreshBoardItemsIfLinked(true); });
    if (pass.result.remindersShown > 0 && hooks.showReminders) {
        guard.afterCommit(hooks.showReminders);
    }
    guard.commit();
    return pass.result;
}
