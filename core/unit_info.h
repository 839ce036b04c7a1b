#pragma once
#include <QDateTime>
#include <QString>

// The console's information panel for one wristband or room: what its labels
// show and which consumption lines its grid lists. Read from the data module
// (vexmorDMForm); the clock is Now().
struct UnitInfo {
    QString heading;      // Label1
    QString billing;      // Label11, "计费标准："
    QString arrival;      // Label12, "登记时间："
    QString elapsed;      // Label13, "已用时间："
    QString fifthValue;   // Label14: "已交押金：" (wristbands), "应收金额：" (rooms)
    QString sixthValue;   // Label15: "应收金额：" (wristbands), "当前人数：" (rooms)
    QString listCaption;  // Panel12
    // The lines the grid lists (ADOQ_xfxm :zdh and :sph); when false the grid
    // stays empty.
    bool listsLines = false;
    QString billNumber;
    QString wristband;
};

// The billing text of a unit type: the hourly billing type's unit and price
// ("60分钟30元"); the billing mode itself when no hourly type has that name
// ("按全天计费"); "不计费" when the type has no billing mode (or is missing).
QString UnitBillingText(const QString& typeName, const QString& nature);

// Whole minutes as "h小时m分".
QString ElapsedText(qint64 minutes);
// Whole minutes from `start` to `now` (seconds dropped).
qint64 WholeMinutesBetween(const QDateTime& start, const QDateTime& now);

// A wristband: its heading and billing text, and for an open bill its arrival,
// time used, deposit, total and lines. With `withAllLinesTotal` (a click) the
// total is the sum of every consumption line of the wristband number, on any
// bill ("￥0.00" without lines); without it (the quick search) the open bill's
// own total stays, and nothing is shown without an open bill.
UnitInfo WristbandUnitInfo(const QString& number, bool withAllLinesTotal);

// A room: its heading and billing text; when a wristband holds it (a line
// named number + "包间") and it is not free, also the holder's arrival, time
// used and total, the room's number of guests, and the holder's lines.
UnitInfo RoomUnitInfo(const QString& number);
