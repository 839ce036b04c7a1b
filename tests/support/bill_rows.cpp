/*
 * Builds parameterised inserts from lists of column and value pairs, so each helper names just the
 * columns its table needs. The rows are tied together by plain values: a line carries the bill
 * number given to OpenBill, and the id returned by AddLine goes to AddBusyTechnician. Nothing here
 * checks those links, so a test has to pass matching values itself.
 */
#include "support/bill_rows.h"

#include <QStringList>

#include "platform/data/query.h"

namespace billrows {

// Table and column names become part of the SQL text, as only values can be bound. Two columns a
// and b give ([a],[b]) values(:p0,:p1).
qint64 InsertRow(Connection& db, const QString& table, const Columns& columns) {
    QStringList names;
    QStringList params;
    for (size_t i = 0; i < columns.size(); ++i) {
        names << QLatin1Char('[') + columns[i].first + QLatin1Char(']');
        params << QStringLiteral(":p%1").arg(i);
    }
    // The three texts are filled in by one arg call, so a %1 inside a name is not replaced again.
    Query q(db, QStringLiteral("insert into [%1] (%2) values(%3)")
                    .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    for (size_t i = 0; i < columns.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), columns[i].second);
    q.exec();
    // Read straight after the insert, before another one can change it.
    return db.lastInsertId();
}

void OpenBill(Connection& db, const QString& bill, const QString& wristband, double deposit,
              const QDateTime& arrival) {
    InsertRow(db, QStringLiteral("顾客开单"),
              {{"手牌号", wristband},
               {"帐单号", bill},
               {"押金金额", deposit},
               {"进店时间", arrival},
               {"当前状态", QStringLiteral("消费中")}});
}

// The amount is derived, not passed: price 30, quantity 2 and rate 0.8 give 48. The fixed time is
// half an hour after OpenBill's default arrival.
qint64 AddLine(Connection& db, const QString& bill, const QString& wristband, const Line& line) {
    return InsertRow(db, QStringLiteral("顾客消费"),
                     {{"帐单号", bill},
                      {"手牌号", wristband},
                      {"项目编码", line.code},
                      {"消费项目", line.item},
                      {"项目单价", line.price},
                      {"打折比例", line.rate},
                      {"消费数量", line.quantity},
                      {"消费金额", line.price * line.quantity * line.rate},
                      {"消费时间", QDateTime(QDate(2024, 3, 15), QTime(9, 30))},
                      {"服务生", line.waiter},
                      {"记帐人", QStringLiteral("超级用户")}});
}

void AddGoods(Connection& db, const Goods& g) {
    InsertRow(db, QStringLiteral("商品信息"),
              {{"项目编码", g.code},
               {"项目名称", g.name},
               {"进货标记", g.stocked},
               {"当前库存", g.onHand},
               {"销售总数", g.sold},
               {"不最低消费", g.noMinimum},
               {"不打折", g.noDiscount},
               {"免门票", g.freeTicket}});
}

void AddUnitType(Connection& db, const QString& name, const QString& kind, const QString& nature) {
    InsertRow(db, QStringLiteral("房间类型"),
              {{"项目名称", name}, {"项目类型", kind}, {"项目性质", nature}});
}

// typeName has to equal the name given to AddUnitType. The unit's own [类型] is not filled in.
void AddUnit(Connection& db, const QString& number, const QString& typeName, const QString& nature,
             const QString& state, const QString& guestWristband, int guests) {
    InsertRow(db, QStringLiteral("手牌房间"),
              {{"编号", number},
               {"名称", typeName},
               {"性质", nature},
               {"状态", state},
               {"来宾手牌", guestWristband},
               {"人数", guests}});
}

// The number also serves as the name, and the served guest is A01 whatever wristband the line
// belongs to.
void AddBusyTechnician(Connection& db, const QString& number, qint64 lineId) {
    InsertRow(db, QStringLiteral("技师"),
              {{"编号", number}, {"姓名", number}, {"当前状态", "忙"}, {"当前服务对象", "A01"}});
    InsertRow(db, QStringLiteral("员工提成"),
              {{"技师编号", number}, {"技师姓名", number}, {"标记编号", lineId}});
}

void AddReservation(Connection& db, const QString& room, const QString& state) {
    InsertRow(db, QStringLiteral("预订包间"), {{"房间编号", room}, {"预订状态", state}});
}

// The member's state is fixed at 可用.
void AddMember(Connection& db, const Member& m) {
    InsertRow(db, QStringLiteral("会员信息"),
              {{"会员编号", m.number},
               {"会员姓名", m.name},
               {"会员卡类型", m.card},
               {"储值卡余额", m.balance},
               {"消费积分", m.earnsPoints},
               {"当前积分", m.points},
               {"累计消费金额", m.total},
               {"电话", m.phone},
               {"当前状态", QStringLiteral("可用")}});
}

}  // namespace billrows
