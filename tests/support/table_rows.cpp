/*
 * Turns each struct of test values into one insert statement. A builder chains calls on a
 * temporary Row, which gathers column and value pairs, and insertInto hands them to InsertRow,
 * where the SQL is made and run. Each builder writes a single table and leaves related tables
 * alone, so a test adds the related rows itself, passing on returned ids where a row refers to
 * another. SetBirthdayReminder differs: it updates settings that must already have a row.
 */
#include "support/table_rows.h"

#include <QStringList>

#include "platform/data/query.h"

namespace test_rows {

namespace {

// The columns of one row; an optional text that is std::nullopt is left out.
class Row {
  public:
    template <class Value>
    Row& operator()(const QString& column, const Value& value) {
        columns_.emplace_back(column, QVariant::fromValue(value));
        return *this;
    }
    // Preferred over the template for an optional text, being an equally good match that is not a
    // template. It tests for a value, not for emptiness, so an optional holding an empty QString
    // is still written.
    Row& operator()(const QString& column, const std::optional<QString>& value) {
        if (value) columns_.emplace_back(column, *value);
        return *this;
    }
    qint64 insertInto(Connection& db, const QString& table) const {
        return InsertRow(db, table, columns_);
    }

  private:
    Columns columns_;
};

}  // namespace

// Columns named A and B give "([A],[B]) values(:p0,:p1)". Parameters are numbered instead of named
// after their columns because some column names contain parentheses, as in [计费单位(分钟)]; the
// brackets let those names stand in the SQL. Both loops must count alike, since the index alone
// ties a value to its column.
qint64 InsertRow(Connection& db, const QString& table, const Columns& columns) {
    QStringList names;
    QStringList params;
    for (size_t i = 0; i < columns.size(); ++i) {
        names << QLatin1Char('[') + columns[i].first + QLatin1Char(']');
        params << QStringLiteral(":p%1").arg(i);
    }
    Query q(db, QStringLiteral("insert into [%1] (%2) values(%3)")
                    .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    for (size_t i = 0; i < columns.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), columns[i].second);
    q.exec();
    // Read straight after the insert, before another one on this connection can replace the id.
    return db.lastInsertId();
}

void AddUnitType(Connection& db, const UnitType& t) {
    Row()("项目名称", t.name)("项目类型", t.kind)("项目性质", t.nature)("计费方式", t.billing)
        .insertInto(db, QStringLiteral("房间类型"));
}

// The names cross over here: u.type goes to [名称] and u.kind to [类型].
void AddUnit(Connection& db, const Unit& u) {
    Row()("编号", u.number)("类型", u.kind)("名称", u.type)("性质", u.nature)("状态", u.state)(
        "人数", u.guests)("来宾手牌", u.guestWristbands)
        .insertInto(db, QStringLiteral("手牌房间"));
}

// The slice of 1 minute and the start after 0 minutes are fixed; a test that needs others can call
// InsertRow itself.
void AddHourlyBilling(Connection& db, const HourlyBilling& b) {
    Row()("包厢计费类型", b.name)("计费单位(分钟)", b.unitMinutes)("单位价格(元)", b.unitPrice)(
        "计费时间片(分钟)", 1)("进店后多久开始计费(分钟)", 0)
        .insertInto(db, QStringLiteral("钟点计费"));
}

void AddOpenBill(Connection& db, const OpenBill& b) {
    Row()("手牌号", b.wristband)("帐单号", b.bill)("进店时间", b.arrival)("押金金额", b.deposit)(
        "消费金额", b.total)("当前状态", QStringLiteral("消费中"))
        .insertInto(db, QStringLiteral("顾客开单"));
}

// The amount is worked out here without rounding: price 30, quantity 2 and rate 0.8 store 48. An
// invalid time is bound as an explicit null, whereas an optional text without a value drops its
// column from the insert.
qint64 AddLine(Connection& db, const Line& l) {
    return Row()("帐单号", l.bill)("手牌号", l.wristband)("项目编码", l.code)("消费项目", l.item)(
               "项目单价", l.price)("打折比例", l.rate)("消费数量", l.quantity)(
               "消费金额", l.price * l.quantity * l.rate)(
               "消费时间", l.at.isValid() ? QVariant(l.at) : QVariant())("服务生", l.waiter)(
               "记帐人", l.clerk)
        .insertInto(db, QStringLiteral("顾客消费"));
}

// The std::nullopt values must be spelled out, because Line's own defaults would write an empty
// code and waiter and "超级用户" as the clerk.
qint64 AddBareLine(Connection& db, const BareLine& l) {
    return AddLine(db, {.bill = l.bill,
                        .wristband = l.wristband,
                        .code = std::nullopt,
                        .item = l.item,
                        .price = l.price,
                        .quantity = l.quantity,
                        .rate = l.rate,
                        .waiter = std::nullopt,
                        .clerk = std::nullopt,
                        .at = l.at});
}

// g.onHand sets only the total on the goods row. Stock per warehouse comes from AddWarehouseStock,
// and nothing here keeps the two in step.
void AddGoods(Connection& db, const Goods& g) {
    Row()("项目编码", g.code)("项目类别", g.category)("项目名称", g.name)("预设单价", g.price)(
        "单位", g.unit)("单位成本", g.cost)("进货标记", g.stocked)("当前库存", g.onHand)(
        "销售总数", g.sold)("报警库存", g.alarm)("不最低消费", g.noMinimum)("不打折", g.noDiscount)(
        "免门票", g.freeTicket)
        .insertInto(db, QStringLiteral("商品信息"));
}

void AddWarehouse(Connection& db, const Warehouse& w) {
    Row()("仓库编号", w.code)("仓库名称", w.name).insertInto(db, QStringLiteral("仓库信息"));
}

void AddWarehouseStock(Connection& db, const WarehouseStock& s) {
    Row()("项目编码", s.code)("仓库名称", s.warehouse)("数量", s.quantity)
        .insertInto(db, QStringLiteral("商品库存"));
}

// The amount is stored as given, unlike in AddLine: price 2 and quantity 3 with no amount set
// store 0.
void AddWorkingLine(Connection& db, const WorkingLine& l) {
    Row()("项目编码", l.code)("项目名称", l.name)("单位", l.unit)("单价", l.price)(
        "数量", l.quantity)("金额", l.amount)("当前时间", l.at)
        .insertInto(db, QStringLiteral("临时货单"));
}

void AddTechnician(Connection& db, const Technician& t) {
    Row()("编号", t.number)("姓名", t.name)("技师类型", t.type)("当前状态", t.state)(
        "当前服务对象", t.serving)("起始时间", t.from)("终止时间", t.to)
        .insertInto(db, QStringLiteral("技师"));
}

// c.line is the id AddLine or AddBareLine returned, so the consumption line has to be added first.
void AddCommission(Connection& db, const Commission& c) {
    Row()("技师编号", c.technician)("技师姓名", c.name)("标记编号", c.line)
        .insertInto(db, QStringLiteral("员工提成"));
}

// The four times are QVariants, so one left unset is written as an explicit null, while unset
// optional texts are left out.
qint64 AddReservation(Connection& db, const Reservation& r) {
    return Row()("预订状态", r.state)("房间类型", r.roomType)("房间编号", r.room)(
               "会员编号", r.member)("宾客姓名", r.guest)("联系电话", r.phone)(
               "公司名称", r.company)("预订单号", r.number)("预抵时间", r.arrival)(
               "预离时间", r.leaving)("保留时间", r.heldUntil)("预订时间", r.booked)("备注", r.note)
        .insertInto(db, QStringLiteral("预订包间"));
}

void AddOperator(Connection& db, const Operator& o) {
    Row()("操作人员", o.name)("操作密码", o.password).insertInto(db, QStringLiteral("操作人员"));
}

void GiveRight(Connection& db, const Right& r) {
    Row()("操作人员", r.operatorName)("系统功能类别", r.category)("系统功能名称", r.right)(
        "操作权限", r.allowed)
        .insertInto(db, QStringLiteral("工作人员操作权限"));
}

// Validity is not derived: the date is written whatever the permanent flag says, and that flag is
// true unless the test clears it.
void AddMember(Connection& db, const Member& m) {
    Row()("会员编号", m.number)("会员姓名", m.name)("会员卡类型", m.card)("储值卡余额", m.balance)(
        "消费积分", m.earnsPoints)("当前积分", m.points)("累计消费金额", m.total)("电话", m.phone)(
        "密码", m.password)("生日", m.birthday)("生日格式", m.birthdayFormat)("会员等级", m.level)(
        "当前状态", m.state)("永久会员", m.permanent)("有效日期", m.validUntil)
        .insertInto(db, QStringLiteral("会员信息"));
}

void AddCountCardType(Connection& db, const CountCardType& t) {
    Row()("卡名称", t.name)("单次刷卡对应的储值金额", t.value)
        .insertInto(db, QStringLiteral("计次卡类型"));
}

void AddCountItem(Connection& db, const CountItem& i) {
    Row()("会员编号", i.member)("项目编号", i.code)("充值项目", i.item)("当前可用次数", i.left)
        .insertInto(db, QStringLiteral("会员计次信息"));
}

// There is no where clause, so each settings row changes, and with no row nothing does. Switching
// on with 3 days gives "[启用提醒]=1,[生日提醒]=3".
void SetBirthdayReminder(Connection& db, bool on, int daysAhead) {
    Query q(db, QStringLiteral("update [会员设置] set [启用提醒]=%1,[生日提醒]=%2")
                    .arg(on ? 1 : 0)
                    .arg(daysAhead));
    q.exec();
}

}  // namespace test_rows
