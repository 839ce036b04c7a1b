/*
 * Carries a settlement through the tables: settled lines are copied to [结帐清单], goods and stock are
 * counted, technicians and units are freed, open rows are deleted and the member's totals are
 * raised. WriteSettledLines drives the work for each line through the smaller routines, while
 * ReleaseSettledWristbands clears the open bill. [临时结帐单] is the shared input and must stay filled
 * until the lines are written. ChangeQuery returns a reference the caller does not own, so results
 * are copied out and closed before another routine runs its own statement.
 */
#include "cashier/settlement_routines.h"

#include <QStringList>
#include <cmath>

#include "cashier/settlement_rules.h"
#include "core/board.h"
#include "core/money.h"
#include "core/stock.h"
#include "core/technician_state.h"
#include "core/unit_reservations.h"
#include "core/unit_state_change.h"
#include "core/unit_type_key.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"

namespace {

// Two characters long, which WriteSettledLines relies on when it compares the last two characters
// of an item; a longer suffix needs that number changed too.
const QString kRoomLineSuffix = QStringLiteral("包间");

// Whether an open line of the room, not among the lines being settled, still
// holds it.
bool RoomHeldElsewhere(const QString& room, const QString& roomItem) {
    // The lines being settled may still be in [顾客消费], so they are excluded by their [编号];
    // otherwise a room would appear held by its own settlement. The inner "is not null" matters
    // because in SQL one null inside "not in" keeps the condition from ever being true, and every
    // room would then look free.
    Query& q = ChangeQuery(
        QStringLiteral("select [编号] from [顾客消费] where [项目编码]=:bh and [消费项目]=:xm "
                       "and [编号] not in (select [编号] from [临时结帐单] where [编号] is not "
                       "null)"));
    q.bindText(QStringLiteral("bh"), room);
    q.bindText(QStringLiteral("xm"), roomItem);
    return OpenFindsRow(q);
}

}  // namespace

// Reads the sold total, adds in code and writes the sum back. Each call reads afresh, so two lines
// of the same goods add up: 40 sold, then lines of 3 and 2, gives 43 and then 45. The stock
// routines take a signed change, hence the minus.
void CountGoodsSold(const QString& code, double quantity, WarehouseEffect effect) {
    Query& read =
        ChangeQuery(QStringLiteral("select [进货标记],[当前库存],[销售总数] from [商品信息] where "
                                   "[项目编码]=:xmbm order by rowid"));
    read.bindText(QStringLiteral("xmbm"), code);
    read.open();
    // A code without a goods row counts as not stocked, and the update below then matches nothing.
    const bool stocked = !read.eof() && read.field(0).asBool();
    const double sold = read.eof() ? 0.0 : read.field(2).asDouble();
    read.close();

    Query& write = ChangeQuery(
        QStringLiteral("update [商品信息] set [销售总数]=:xszs where [项目编码]=:xmbm"));
    write.bindDouble(QStringLiteral("xszs"), sold + quantity);
    write.bindText(QStringLiteral("xmbm"), code);
    write.exec();
    if (stocked) AdjustStockTotal(code, -quantity);
    if (stocked || effect == WarehouseEffect::EveryLine)
        AdjustWarehouseStock(code, kMainWarehouse, -quantity);
}

// Price and amount are rounded to cents on the way in, while rate and quantity are stored as
// given. The booking time is bound as the variant read from the list, without conversion.
void InsertSettledLine(const SettledLine& line) {
    Query& insert = ChangeQuery(QStringLiteral(
        "insert into [结帐清单] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
        "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
        "values(:zdh,:sph,:xmbm,:xfxm,:xmdj,:dzbl,:xfsl,:ysje,:rzsj,:jssj,:jzr,:fws)"));
    insert.bindText(QStringLiteral("zdh"), line.billNumber);
    insert.bindText(QStringLiteral("sph"), line.wristband);
    insert.bindText(QStringLiteral("xmbm"), line.code);
    insert.bindText(QStringLiteral("xfxm"), line.item);
    insert.bindDouble(QStringLiteral("xmdj"), RoundToCents(line.price));
    insert.bindDouble(QStringLiteral("dzbl"), line.rate);
    insert.bindDouble(QStringLiteral("xfsl"), line.quantity);
    insert.bindDouble(QStringLiteral("ysje"), RoundToCents(line.amount));
    insert.bind(QStringLiteral("rzsj"), line.bookedAt);
    insert.bindDateTime(QStringLiteral("jssj"), Now());
    insert.bindText(QStringLiteral("jzr"), line.bookedBy);
    insert.bindText(QStringLiteral("fws"), line.waiter);
    insert.exec();
}

void WriteSettledLines(const QString& settlementNumber) {
    // The list has a query object of its own because the loop body runs other statements through
    // ChangeQuery while the list stays open.
    Query list(vexmorDMForm->mainADOC, QStringLiteral("select * from [临时结帐单] order by rowid"));
    list.open();
    for (; !list.eof(); list.next()) {
        const QString code = list.field(QStringLiteral("项目编码")).asString();
        const QString item = list.field(QStringLiteral("消费项目")).asString();
        const double quantity = list.field(QStringLiteral("消费数量")).asDouble();
        // Minimum lines are charges and not goods, so they skip stock and technicians, yet they
        // still get their row in [结帐清单].
        if (!IsMinimumChargeLine(item)) {
            CountGoodsSold(code, quantity, WarehouseEffect::StockedGoodsOnly);
            // [编号] is the number of the consumption line, which [员工提成] carries as [标记编号].
            ReleaseTechnician(list.field(QStringLiteral("编号")).asInt());
        }
        SettledLine line;
        line.billNumber = settlementNumber;
        line.wristband = list.field(QStringLiteral("手牌号")).asString();
        line.code = code;
        line.item = item;
        line.price = list.field(QStringLiteral("项目单价")).asDouble();
        line.rate = list.field(QStringLiteral("打折比例")).asDouble();
        line.quantity = quantity;
        line.amount = list.field(QStringLiteral("消费金额")).asDouble();
        line.bookedAt = list.field(QStringLiteral("消费时间")).value();
        line.bookedBy = list.field(QStringLiteral("记帐人")).asString();
        line.waiter = list.field(QStringLiteral("服务生")).asString();
        InsertSettledLine(line);
        // On a room line the item code is the room number, so the same value serves to look for
        // other holders and to name the unit released.
        if (item.size() >= 2 && item.right(2) == kRoomLineSuffix &&
            !RoomHeldElsewhere(code, item)) {
            ReleaseUnit(code, kRoomKind);
        }
    }
    list.close();
}

void ReleaseTechnician(qint64 lineId) {
    Query& read = ChangeQuery(
        QStringLiteral("select [技师编号] from [员工提成] where [标记编号]=:bj order by rowid"));
    read.bindInt(QStringLiteral("bj"), lineId);
    read.open();
    // Copied before the query is closed, because FreeTechnician is called afterwards. An empty
    // string stands both for no commission row and for a row without a technician.
    const QString technician = read.eof() ? QString() : read.field(0).asString();
    read.close();
    if (!technician.isEmpty()) FreeTechnician(technician);
}

// The state is looked up first and then handed over with the rest as one change. Rooms pass a
// default RoomGuests, which clears their guest data; wristbands pass nullopt, as they have none to
// clear.
void ReleaseUnit(const QString& unitNumber, const QString& kind) {
    const QString state = ReleasedUnitState(unitNumber);
    ChangeUnitState(
        {.unit = unitNumber,
         .kind = kind,
         .newState = state,
         .counters = BoardCounterMove::WhenKindShown,
         .countedFrom = kUnitOccupied,
         .guests = kind == kRoomKind ? std::optional<RoomGuests>(RoomGuests{}) : std::nullopt});
}

void ReleaseSettledWristbands(SettleScope settleMode, const QString& billNumber,
                              const QString& wristband, const QString& shownWristband) {
    if (settleMode == SettleScope::OneBill) {
        // The text shown at the till, not the wristband parameter, decides between the whole bill
        // and a single wristband. Both the statements and their bindings follow this flag, since
        // :sph exists only in the narrower form.
        const bool wholeBill = shownWristband == kSeveralWristbands;
        Query& read = ChangeQuery(
            wholeBill ? QStringLiteral("select [手牌号] from [顾客开单] where [帐单号]=:zdh order "
                                       "by rowid")
                      : QStringLiteral("select [手牌号] from [顾客开单] where [帐单号]=:zdh and "
                                       "[手牌号]=:sph order by rowid"));
        read.bindText(QStringLiteral("zdh"), billNumber);
        if (!wholeBill) read.bindText(QStringLiteral("sph"), wristband);
        read.open();
        // The wristbands are collected before anything is deleted, because the open bill rows that
        // name them are removed below.
        QStringList wristbands;
        for (; !read.eof(); read.next()) wristbands << read.field(0).asString();
        read.close();
        for (const QString& w : wristbands) ReleaseUnit(w, kWristbandKind);
        // A table name cannot be a bound parameter, so it is put into the text with arg(); the
        // values are still bound.
        for (const char* table : {"顾客开单", "顾客消费"}) {
            Query& q = ChangeQuery(
                wholeBill ? QStringLiteral("delete from [%1] where [帐单号]=:zdh")
                                .arg(QString::fromUtf8(table))
                          : QStringLiteral("delete from [%1] where [帐单号]=:zdh and [手牌号]=:sph")
                                .arg(QString::fromUtf8(table)));
            q.bindText(QStringLiteral("zdh"), billNumber);
            if (!wholeBill) q.bindText(QStringLiteral("sph"), wristband);
            q.exec();
        }
    } else if (settleMode == SettleScope::ChosenWristbands) {
        Query& read =
            ChangeQuery(QStringLiteral("select [手牌号] from [结帐手牌区] order by rowid"));
        read.open();
        QStringList chosen;
        for (; !read.eof(); read.next()) chosen << read.field(0).asString();
        read.close();
        // Here the wristband alone selects the rows, so one settlement can cover wristbands from
        // several bills.
        for (const QString& w : chosen) {
            ReleaseUnit(w, kWristbandKind);
            for (const char* table : {"顾客开单", "顾客消费"}) {
                Query& q = ChangeQuery(QStringLiteral("delete from [%1] where [手牌号]=:sph")
                                           .arg(QString::fromUtf8(table)));
                q.bindText(QStringLiteral("sph"), w);
                q.exec();
            }
        }
    }
}

// The negated test also turns away NaN, and it prevents a division by zero. The fraction is
// dropped, not rounded: 99.90 at 10 per point earns 9.
qint64 PointsEarned(double amount, double amountPerPoint) {
    if (!(amountPerPoint > 0)) return 0;
    return static_cast<qint64>(std::trunc(amount / amountPerPoint));
}

// [消费积分] has two meanings here: in [会员设置] it is the money needed per point, in [会员信息] the member's
// own switch. Points are cut per settlement, so two settlements of 15 at 10 per point earn 1 + 1,
// not 3. For an unknown number the update matches no row. Calling this twice for one settlement
// counts it twice.
void AccrueMemberTotals(const QString& memberNumber, double amount) {
    Query& settings =
        ChangeQuery(QStringLiteral("select [启用积分],[消费积分] from [会员设置] order by rowid"));
    settings.open();
    const bool pointsOn = !settings.eof() && settings.field(0).asBool();
    const double perPoint = settings.eof() ? 0.0 : settings.field(1).asDouble();
    settings.close();

    Query& read = ChangeQuery(
        QStringLiteral("select [当前积分],[消费积分],[累计消费金额] from [会员信息] where "
                       "[会员编号]=:hybh order by rowid"));
    read.bindText(QStringLiteral("hybh"), memberNumber);
    read.open();
    const qint64 points = read.eof() ? 0 : read.field(0).asInt();
    const bool earns = !read.eof() && read.field(1).asBool();
    const double total = read.eof() ? 0.0 : read.field(2).asDouble();
    read.close();

    const bool addPoints = pointsOn && earns;
    // The statement has the :dqjf parameter only when points are added, so the same flag guards
    // its binding below.
    Query& write = ChangeQuery(
        addPoints ? QStringLiteral("update [会员信息] set [累计消费金额]=:ljxf,[当前积分]=:dqjf "
                                   "where [会员编号]=:hybh")
                  : QStringLiteral("update [会员信息] set [累计消费金额]=:ljxf where "
                                   "[会员编号]=:hybh"));
    write.bindDouble(QStringLiteral("ljxf"), RoundToCents(total + amount));
    if (addPoints) write.bindInt(QStringLiteral("dqjf"), points + PointsEarned(amount, perPoint));
    write.bindText(QStringLiteral("hybh"), memberNumber);
    write.exec();
}

// Writes the final balance and not a change to it, so the caller works out what remains after
// payment.
void SetStoredValueBalance(const QString& memberNumber, double balance) {
    Query& q = ChangeQuery(
        QStringLiteral("update [会员信息] set [储值卡余额]=:czkye where [会员编号]=:hybh"));
    q.bindDouble(QStringLiteral("czkye"), RoundToCents(balance));
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.exec();
}
