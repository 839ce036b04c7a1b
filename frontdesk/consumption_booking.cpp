/*
 * Looks up bills, units, item facts and prices in the main database and writes the rows that
 * booking an item produces. The lookups answer a missing row with an empty text, a default or the
 * preset price instead of an error. What they find feeds the writes: the bill number, for
 * instance, is needed to comp tickets, book package contents and record new consumption. Each
 * write is a separate statement or call, so keeping several of them together is up to the caller.
 */
#include "frontdesk/consumption_booking.h"

#include "core/board.h"
#include "core/current_operator.h"
#include "core/open_bill.h"
#include "core/unit_state_change.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/consumption_rules.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"

namespace {

Connection& Db() { return vexmorDMForm->mainADOC; }

}  // namespace

QString BillOfWristband(const QString& wristband) {
    // The lowest rowid wins, so a wristband with several rows gives the same bill on each call
    // while the table stays unchanged.
    Query q(Db(), QStringLiteral("select [帐单号] from [顾客开单] where [手牌号]=:sph "
                                 "order by rowid limit 1"));
    q.bindText(QStringLiteral("sph"), wristband);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

namespace {

// Opens the query itself; the callers must have bound their parameters but not opened it.
QStringList UnitNumbers(Query& q) {
    QStringList numbers;
    for (q.open(); !q.eof(); q.next()) numbers << q.field(0).asString();
    return numbers;
}

}  // namespace

QStringList UnitsOfKindInState(const QString& kind, const QString& state) {
    Query q(Db(), QStringLiteral("select [编号] from [手牌房间] where [状态]=:zt and [类型]=:lx "
                                 "order by [编号]"));
    q.bindText(QStringLiteral("zt"), state);
    q.bindText(QStringLiteral("lx"), kind);
    return UnitNumbers(q);
}

QStringList OccupiedUnitsOfKind(const QString& kind) {
    return UnitsOfKindInState(kind, kUnitOccupied);
}

QStringList OccupiedUnitsOfType(const QString& name, const QString& nature) {
    Query q(Db(), QStringLiteral("select [编号] from [手牌房间] where [状态]=:zt and [名称]=:mc "
                                 "and [性质]=:xz order by [编号]"));
    q.bindText(QStringLiteral("zt"), kUnitOccupied);
    q.bindText(QStringLiteral("mc"), name);
    q.bindText(QStringLiteral("xz"), nature);
    return UnitNumbers(q);
}

// Works in two steps: the code gives the category and billing mode, then the category gives the
// technician flag. The second query depends on the first one's result and cannot run before it.
ItemFacts ReadItemFacts(const QString& code) {
    ItemFacts facts;
    {
        Query q(Db(), QStringLiteral("select [项目类别],[计费方式] from [商品信息] where "
                                     "[项目编码]=:xmbm order by rowid limit 1"));
        q.bindText(QStringLiteral("xmbm"), code);
        q.open();
        // An unknown code leaves the defaults: empty texts and no technician needed.
        if (q.eof()) return facts;
        facts.category = q.field(0).asString();
        facts.billingMode = q.field(1).asString();
    }
    Query q(Db(), QStringLiteral("select [是否需要服务生提供服务] from [商品类别] where "
                                 "[商品类别]=:splb order by rowid limit 1"));
    q.bindText(QStringLiteral("splb"), facts.category);
    q.open();
    // A category without a row counts as needing no technician; only the exact text "需要" sets the
    // flag.
    facts.needsTechnician = !q.eof() && q.field(0).asString() == QStringLiteral("需要");
    return facts;
}

RoomItemFacts ReadRoomItemFacts(const QString& category) {
    Query q(Db(),
            QStringLiteral("select [最低消费],[免门票] from [房间类型] where "
                           "[项目名称]=:xmmc and [项目类型]='区域类' order by rowid limit 1"));
    q.bindText(QStringLiteral("xmmc"), category);
    q.open();
    RoomItemFacts facts;
    // Finding the row is itself what makes the item a room; otherwise the charge stays 0 and the
    // ticket is not free.
    if (!q.eof()) {
        facts.isRoom = true;
        facts.minimumCharge = q.field(0).asDouble();
        facts.freeTicket = q.field(1).asBool();
    }
    return facts;
}

// Follows a chain from room number to unit type to billing mode to hourly price, and each missing
// link falls back to the preset price. For code "305", name "305包间" and preset 100, an hourly row
// of 68 gives 68; without that row the price stays 100.
double PickedItemPrice(const QString& code, const QString& name, double presetPrice) {
    if (!EndsWithRoomSuffix(name)) return presetPrice;
    QString unitName;
    QString nature;
    {
        Query unit(Db(), QStringLiteral("select [名称],[性质] from [手牌房间] where [编号]=:bh "
                                        "order by [编号] limit 1"));
        unit.bindText(QStringLiteral("bh"), code);
        unit.open();
        if (unit.eof()) return presetPrice;
        unitName = unit.field(0).asString();
        nature = unit.field(1).asString();
    }
    const UnitTypeTerms type = ReadUnitTypeTerms(unitName, nature);
    if (type.billingMode.isEmpty()) return presetPrice;
    Query hourly(Db(), QStringLiteral("select [单位价格(元)] from [钟点计费] where "
                                      "[包厢计费类型]=:jffs order by rowid limit 1"));
    hourly.bindText(QStringLiteral("jffs"), type.billingMode);
    hourly.open();
    return hourly.eof() ? presetPrice : hourly.field(0).asDouble();
}

QString LineHolder(const QString& itemName) {
    // This query object belongs to the data module and is reused, so it is closed before binding
    // and again after reading. The holder is copied out before the second close.
    Query& q = vexmorDMForm->ADOQ_gkxfxmxx;
    q.close();
    q.bindText(QStringLiteral("xfxm"), itemName);
    q.open();
    const QString holder = q.eof() ? QString() : q.field(QStringLiteral("手牌号")).asString();
    q.close();
    return holder;
}

// The instr condition makes a repeat harmless: "门票" becomes "门票(赠)" on the first run, and the
// second run no longer matches that line. One bound :zs serves both as the text appended and as
// the text searched for.
void CompWristbandTickets(const QString& bill, const QString& wristband) {
    // instr, not like: the marker's brackets and the name are plain text.
    Query& q = ChangeQuery(QStringLiteral(
        "update [顾客消费] set [项目单价]=0,[消费金额]=0,[消费项目]=[消费项目]||:zs where "
        "[帐单号]=:zdh and [手牌号]=:sph and [项目编码]=:xmbm and instr([消费项目],:zs)=0"));
    q.bindText(QStringLiteral("zs"), kCompSuffix);
    q.bindText(QStringLiteral("zdh"), bill);
    q.bindText(QStringLiteral("sph"), wristband);
    q.bindText(QStringLiteral("xmbm"), kTicketCode);
    q.exec();
}

// The contents carry no money of their own; price and amount are 0 while the quantity is kept.
// Each line gets the full package quantity, so a refund of 2 packages passes -2 and writes -2 on
// every item, named with "(退)". A package without items writes nothing.
void BookPackageContents(const QString& bill, const QString& wristband, const QString& packageCode,
                         double quantity, const QString& nameSuffix) {
    Query items(Db(), QStringLiteral("select [项目编号],[项目名称] from [套票商品] where "
                                     "[套票编号]=:tpbh order by rowid"));
    items.bindText(QStringLiteral("tpbh"), packageCode);
    items.open();
    for (; !items.eof(); items.next()) {
        ConsumptionLine line;
        line.bill = bill;
        line.wristband = wristband;
        line.code = items.field(0).asString();
        line.item = items.field(1).asString() + nameSuffix;
        line.price = 0;
        line.quantity = quantity;
        line.amount = 0;
        InsertConsumptionLine(line);
    }
}

// The guest text is a list with ";" after each wristband, so wristband "88" is stored as "88;"
// with a guest count of 1.
void OccupyRoom(const QString& roomNumber, const QString& wristband) {
    // The icon on the room board; the counters wait for the recount.
    ChangeUnitState({.unit = roomNumber,
                     .kind = kRoomKind,
                     .newState = kUnitOccupied,
                     .guests = RoomGuests{wristband + QStringLiteral(";"), 1}});
}

// The amount is stored as passed and not worked out from price and quantity, so the caller must
// keep the three consistent. Time and operator are taken at the moment of the call.
void RecordNewConsumption(const QString& bill, const QString& wristband, const QString& item,
                          double price, double quantity, double amount, const QString& waiter) {
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [新增消费] ([帐单号],[手牌号],[消费项目],[单价],[数量],[金额],[服务生],"
        "[消费时间],[记帐人]) values(:zdh,:sph,:xfxm,:dj,:sl,:je,:fws,:xfsj,:jzr)"));
    q.bindText(QStringLiteral("zdh"), bill);
    q.bindText(QStringLiteral("sph"), wristband);
    q.bindText(QStringLiteral("xfxm"), item);
    q.bindDouble(QStringLiteral("dj"), price);
    q.bindDouble(QStringLiteral("sl"), quantity);
    q.bindDouble(QStringLiteral("je"), amount);
    q.bindText(QStringLiteral("fws"), waiter);
    q.bindDateTime(QStringLiteral("xfsj"), Now());
    q.bindText(QStringLiteral("jzr"), CurrentOperatorName());
    q.exec();
}
