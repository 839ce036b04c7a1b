/*
 * Gathers the texts of the information panel by following the unit to its type's billing rule and
 * to the open bill of a wristband. A wristband leads to its bill directly; a room first needs the
 * consumption line that names it, which gives the wristband holding it. Several lookups use query
 * components of the data module, which are closed before new parameters are bound and closed again
 * once the values are copied out. A part that finds nothing leaves its fields at their defaults.
 */
#include "core/unit_info.h"

#include <cstdlib>

#include "core/money.h"
#include "core/sentinels.h"
#include "core/unit_row.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/values.h"
#include "platform/ui/clock.h"

namespace {

// The data module must exist before a lookup here runs, as the pointer is dereferenced unchecked.
TvexmorDMForm& Dm() { return *vexmorDMForm; }

struct OpenBillRow {
    // Tells a missing bill from an open one whose amounts are 0.
    bool found = false;
    QDateTime arrival;
    double deposit = 0;
    double total = 0;
    QString billNumber;
};

OpenBillRow ReadOpenBill(const QString& wristband) {
    Query& q = Dm().ADOQ_gkkdsph;
    // The component belongs to the data module and may still be open; closing it makes the open
    // below run with the new wristband.
    q.close();
    q.bindText(QStringLiteral("sph"), wristband);
    q.open();
    OpenBillRow row;
    if (q.recordCount() > 0) {
        row.found = true;
        row.arrival = q.field(QStringLiteral("进店时间")).asDateTime();
        row.deposit = q.field(QStringLiteral("押金金额")).asDouble();
        row.total = q.field(QStringLiteral("消费金额")).asDouble();
        row.billNumber = q.field(QStringLiteral("帐单号")).asString();
    }
    q.close();
    return row;
}

// Called for a found bill only, so the arrival comes from a row.
void ShowStay(UnitInfo& info, const OpenBillRow& bill) {
    info.arrival = bill.arrival.toString(QStringLiteral("MM-dd hh:mm"));
    info.elapsed = ElapsedText(WholeMinutesBetween(bill.arrival, Now()));
}

}  // namespace

QString ElapsedText(qint64 minutes) {
    // Hours run on past a day and minutes are not padded: 1500 minutes show as "25小时0分".
    return QString::number(minutes / 60) + QStringLiteral("小时") + QString::number(minutes % 60) +
           QStringLiteral("分");
}

qint64 WholeMinutesBetween(const QDateTime& start, const QDateTime& now) {
    // A missing arrival counts as no time used.
    if (!start.isValid() || !now.isValid()) return 0;
    return std::llabs(start.secsTo(now)) / 60;
}

QString UnitBillingText(const QString& typeName, const QString& nature) {
    Query& type = Dm().ADOQ_fjlxxx;
    type.close();
    type.bindText(QStringLiteral("xmmc"), typeName);
    type.bindText(QStringLiteral("xmxz"), nature);
    type.open();
    const QString mode =
        type.recordCount() > 0 ? type.field(QStringLiteral("计费方式")).asString() : QString();
    type.close();
    // An empty mode covers both a missing type and a type without one, and ends the lookup before
    // the hourly table is asked.
    if (mode.isEmpty()) return QStringLiteral("不计费");

    Query& change = ChangeQuery(QStringLiteral(
        "select [计费单位(分钟)],[单位价格(元)] from [钟点计费] where [包厢计费类型]=:jffs"));
    change.bindText(QStringLiteral("jffs"), mode);
    change.open();
    QString text = mode;
    if (change.recordCount() > 0) {
        text = QString::number(change.field(0).asInt()) + QStringLiteral("分钟") +
               dbvalue::numberText(change.field(1).asDouble()) + QStringLiteral("元");
    }
    change.close();
    return text;
}

UnitInfo WristbandUnitInfo(const QString& number, bool withAllLinesTotal) {
    UnitInfo info;
    const UnitRow unit = ReadUnitRow(number);
    info.heading = unit.name + QStringLiteral("(") + unit.nature + QStringLiteral(") ") + number;
    info.billing = UnitBillingText(unit.name, unit.nature);

    const OpenBillRow bill = ReadOpenBill(number);
    // Stays in place when no bill is open: the lines are still asked for below, but under this key
    // instead of a bill number.
    info.billNumber = NoMatchKey;
    if (bill.found) {
        info.listCaption = number + QStringLiteral("手牌  消费清单");
        ShowStay(info, bill);
        info.fifthValue = FormatMoneyWithSign(bill.deposit);
        info.sixthValue = FormatMoneyWithSign(bill.total);
        info.billNumber = bill.billNumber;
    }
    info.listsLines = true;
    info.wristband = number;

    if (withAllLinesTotal) {
        Query& change = ChangeQuery(
            QStringLiteral("select sum([消费金额]) from [顾客消费] where [手牌号]=:sph"));
        change.bindText(QStringLiteral("sph"), number);
        change.open();
        // sum() returns one row even when no line matches, so the row count does not show whether
        // there were lines.
        const double sum = change.recordCount() > 0 ? change.field(0).asDouble() : 0.0;
        change.close();
        // Replaces the open bill's total set above, and fills the field even without an open bill.
        info.sixthValue = FormatMoneyWithSign(sum);
    }
    return info;
}

UnitInfo RoomUnitInfo(const QString& number) {
    UnitInfo info;
    const UnitRow unit = ReadUnitRow(number);
    info.heading = unit.name + QStringLiteral(" ") + number;
    info.billing = UnitBillingText(unit.name, unit.nature);

    Query& line = Dm().ADOQ_gkxfxmxx;
    line.close();
    // Room lines are found by name: room 301 is looked up as "301包间".
    line.bindText(QStringLiteral("xfxm"), number + QStringLiteral("包间"));
    line.open();
    if (line.recordCount() == 0) {
        line.close();
        return info;
    }
    // Both values are taken before the close; the holder is the key to the bill further down.
    const QString billNumber = line.field(QStringLiteral("帐单号")).asString();
    const QString holder = line.field(QStringLiteral("手牌号")).asString();
    line.close();

    // A free room may still be named by a stale room line: only its name and
    // billing text are shown.
    if (unit.state == QStringLiteral("可供")) return info;
    // For a room this field holds the number of guests, and the total goes into the fifth; a
    // wristband has its total here.
    info.sixthValue = QString::number(unit.guests);
    info.listCaption = number + QStringLiteral("包间  消费清单    ") + unit.guestWristbands;

    const OpenBillRow bill = ReadOpenBill(holder);
    if (bill.found) {
        ShowStay(info, bill);
        info.fifthValue = FormatMoneyWithSign(bill.total);
    }
    // Set even when the holder has no open bill; the list then rests on the bill number and
    // wristband of the room line.
    info.listsLines = true;
    info.billNumber = billNumber;
    info.wristband = holder;
    return info;
}
