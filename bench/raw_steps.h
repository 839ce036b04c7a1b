#pragma once
// The program's shared steps as it runs them, statement for statement and in
// its texts, through raw sqlite3 calls: the yardsticks of the settlement, the
// counter sale, the registration and the consumption booking. Each reads what
// the program reads and branches where it branches (stocked goods, a line's
// technician, a room still held), so a yardstick runs exactly the program's
// statements. They take the program's own records of a row.
#include <QString>

#include "cashier/settlement_routines.h"
#include "core/open_bill.h"
#include "core/settled_bill_row.h"

class RawDatabase;

// The next number of today's series ("ZD" in [结帐单号]), and that number
// taken (recorded) as the program takes it.
QString RawNextDailyNumber(RawDatabase& raw, const QString& prefix, const QString& table);
QString RawTakeDailyNumber(RawDatabase& raw, const QString& prefix, const QString& table);

// A row of [结帐单] as the program fills it, [收款人] the operator ("超级用户").
void RawInsertSettledBill(RawDatabase& raw, const SettledBillRow& bill);
// A row of [结帐清单], its [消费结束时间] now.
void RawInsertSettledLine(RawDatabase& raw, const SettledLine& line);

// A line of [顾客消费], booked now by the operator ("超级用户"); its [编号].
qint64 RawInsertConsumptionLine(RawDatabase& raw, const ConsumptionLine& line);

// The goods' sold total, and its stock (always the warehouse's with
// `everyLine`, as a counter sale does; else of stocked goods only).
void RawCountGoodsSold(RawDatabase& raw, const QString& code, double quantity, bool everyLine);
// The line's technician, when it has one, freed.
void RawReleaseTechnician(RawDatabase& raw, qint64 lineId);
// The unit "预订" while a reservation names it, else "可供"; a room also
// loses its guest.
void RawReleaseUnit(RawDatabase& raw, const QString& unit, bool room);
// The member's total spent grows by `amount` (points off in the data sets).
void RawAccrueMemberTotals(RawDatabase& raw, const QString& member, double amount);
void RawSetStoredValueBalance(RawDatabase& raw, const QString& member, double balance);

// A time, now and today as the program stores them.
QString RawStored(const QDateTime& time);
QString RawNow();
QString RawToday();
