/*
 * Checks the steps that open a bill for a wristband: taking a bill number, writing the open-bill
 * row, booking the first consumption lines and summing them up. The prices and terms behind those
 * lines come from the tables for unit types, hourly billing and goods. Booked lines are read back
 * as joined text, so one comparison covers the columns of interest in a row. The clock and the
 * operator name are fixed in the fixture because both are written into the rows.
 */
#include "core/open_bill.h"

#include <gtest/gtest.h>

#include "core/current_operator.h"
#include "core/daily_number.h"
#include "db/change_query.h"
#include "platform/data/query.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

namespace {

class OpenBillTest : public DatabaseFixture {
  protected:
    // The operator name set here is the one expected in the rows of the cases below.
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(QStringLiteral("前台甲"));
    }
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};

    // Every line as "code|item|price|rate|quantity|amount|waiter|operator|mode", by [编号].
    QStringList lines() {
        // Ordering by the row id gives the lines in the order they were booked, which the expected
        // lists rely on.
        Query q(db(), QStringLiteral("select * from [顾客消费] order by [编号]"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList row;
            // This order must match the expected strings below; a column added or moved here
            // changes all of them.
            for (const char* c :
                 {"帐单号", "手牌号", "项目编码", "消费项目", "项目单价", "打折比例", "消费数量",
                  "消费金额", "服务生", "记帐人", "计费方式"}) {
                row << q.field(QString::fromUtf8(c)).asString();
            }
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(OpenBillTest, BillNumbersCountTheDayAndStopAfterTheLast) {
    struct Case {
        const char* earlierRows;  // counter rows present before the take
        const char* expected;     // empty: refused
    };
    const Case cases[] = {
        {"", "KD202403150001"},
        {"('2024-03-14 00:00:00','KD202403140007')", "KD202403150001"},
        {"('2024-03-15 00:00:00','KD202403150041')", "KD202403150042"},
        {"('2024-03-15 00:00:00','KD202403159998')", "KD202403159999"},
        {"('2024-03-15 00:00:00','KD202403159999')", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        execute("delete from [开单帐号]");  // the clean-up empties the counter
        // With no earlier rows the insert is skipped, since a values clause without rows is not
        // valid SQL.
        if (*c.earlierRows) {
            execute(QStringLiteral("insert into [开单帐号] ([开单日期],[单据号]) values ") +
                    QString::fromUtf8(c.earlierRows));
        }
        // Counted after the seeding, so that a difference of one can come only from the take
        // itself.
        const int before = scalar("select count(*) from [开单帐号]").toInt();
        if (*c.expected) {
            EXPECT_EQ(TakeOpenBillNumber(), QString::fromUtf8(c.expected));
            EXPECT_EQ(scalar("select count(*) from [开单帐号]").toInt(), before + 1);
            EXPECT_EQ(scalar("select max([单据号]) from [开单帐号]").toString(),
                      QString::fromUtf8(c.expected));
        } else {
            // At 9999 the take throws, and the unchanged row count shows that nothing was stored.
            EXPECT_THROW(TakeOpenBillNumber(), DailyNumberExhausted);
            EXPECT_EQ(scalar("select count(*) from [开单帐号]").toInt(), before);
        }
    }
}

TEST_F(OpenBillTest, OpenWristbandWritesEveryColumnOfTheOpenBillRow) {
    // The note holds a quote, a percent sign and a double quote, which would break or change a
    // statement built by joining text. It has to come back unchanged.
    OpenWristband("A01", "KD202403150001", 100, "靠窗 '*%\"");
    Query q(db(), QStringLiteral("select * from [顾客开单]"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("手牌号")).asString(), "A01");
    // No guest name is passed in, and the row then holds a star; the settlement number below is
    // filled the same way.
    EXPECT_EQ(q.field(QStringLiteral("宾客姓名")).asString(), "*");
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("押金金额")).asDouble(), 100);
    // The deposit of 100 is kept apart and does not count as consumption, which starts at zero.
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("消费金额")).asDouble(), 0);
    EXPECT_EQ(q.field(QStringLiteral("帐单号")).asString(), "KD202403150001");
    EXPECT_EQ(q.field(QStringLiteral("进店时间")).asDateTime(), clock.now());
    EXPECT_TRUE(q.field(QStringLiteral("离店时间")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("当前状态")).asString(), "正在消费");
    EXPECT_EQ(q.field(QStringLiteral("结帐单号")).asString(), "*");
    EXPECT_EQ(q.field(QStringLiteral("开单员工")).asString(), "前台甲");
    EXPECT_EQ(q.field(QStringLiteral("备注")).asString(), "靠窗 '*%\"");
}

TEST_F(OpenBillTest, InsertConsumptionLineStampsTimeAndOperatorAndGivesTheId) {
    // Rate, quantity, waiter and billing mode are left at their defaults, which appear in the
    // expected line as 1, 1, a star and an empty end.
    ConsumptionLine line;
    line.bill = "B";
    line.wristband = "A01";
    line.code = "X1";
    line.item = "茶";
    line.price = 8;
    line.amount = 8;
    const qint64 first = InsertConsumptionLine(line);
    const qint64 second = InsertConsumptionLine(line);
    // The returned value is the id of the new row, used below to find it again.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(
        scalar(QStringLiteral("select [消费时间] from [顾客消费] where [编号]=%1").arg(second))
            .toString(),
        "2024-03-15 10:30:00");
    EXPECT_EQ(lines().last(), "B|A01|X1|茶|8|1|1|8|*|前台甲|");
}

TEST_F(OpenBillTest, OpeningLinesFollowTicketMinimumChargeAndBillingMode) {
    execute(
        "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)]) "
        "values('大厅计时',60,30)");
    struct Case {
        double ticket;
        double minimum;
        QString mode;
        QStringList expected;
    };
    const QString ticket20 = "B|A01|001|门票|20|1|1|20|*|前台甲|";
    const QString minimum50 = "B|A01|abc123|最低消费|50|1|1|50|*|前台甲|";
    // The order is ticket, minimum charge, room charge. A billing mode adds a room line that
    // carries the unit price but quantity and amount 0, so 30 is noted and nothing is charged yet.
    // An unknown mode still gets its line, with price 0.
    const Case cases[] = {
        {0, 0, "", {}},
        {20, 0, "", {ticket20}},
        {0, 50, "", {minimum50}},
        {20, 50, "", {ticket20, minimum50}},
        {0, 0, "大厅计时", {"B|A01|bcd234|包间费|30|1|0|0|*|前台甲|大厅计时"}},
        {20,
         50,
         "没有此类型",
         {ticket20, minimum50, "B|A01|bcd234|包间费|0|1|0|0|*|前台甲|没有此类型"}},
        {0.001, 0.004, "", {}},  // below a cent counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1/%2/%3").arg(c.ticket).arg(c.minimum).arg(c.mode).toStdString());
        // Lines of the previous case would otherwise appear in this comparison.
        execute("delete from [顾客消费]");
        UnitTypeTerms type;
        type.found = true;
        type.minimumCharge = c.minimum;
        type.billingMode = c.mode;
        BookWristbandOpeningLines("B", "A01", c.ticket, type, true);
        EXPECT_EQ(lines(), c.expected);
    }
    execute("delete from [顾客消费]");
    UnitTypeTerms type;
    type.minimumCharge = 50;
    BookWristbandOpeningLines("B", "A01", 20, type, false);  // room opening: no wristband minimum
    EXPECT_EQ(lines(), QStringList{ticket20});
}

TEST_F(OpenBillTest, UnitTypeTermsComeFromTheTypeOfNameAndNature) {
    execute(
        "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],[容纳人数],[最低消费],"
        "[全天房价],[超员费],[免门票]) values('男宾','手牌类','男','按全天计费',0,50,0,0,0),"
        "('男宾','手牌类','贵宾','',0,80,0,0,1)");
    // Both rows share the name, so the nature has to decide: one has a minimum charge of 50, the
    // other 80 and a free ticket.
    const UnitTypeTerms male = ReadUnitTypeTerms("男宾", "男");
    EXPECT_TRUE(male.found);
    EXPECT_EQ(male.billingMode, "按全天计费");
    EXPECT_DOUBLE_EQ(male.minimumCharge, 50);
    const UnitTypeTerms vip = ReadUnitTypeTerms("男宾", "贵宾");
    EXPECT_DOUBLE_EQ(vip.minimumCharge, 80);
    EXPECT_TRUE(vip.freeTicket);
    // A missing type does not throw. It comes back with found unset and with empty or zero terms,
    // so callers can tell it from a real type without charges.
    const UnitTypeTerms missing = ReadUnitTypeTerms("女宾", "女");
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.billingMode.isEmpty());
    EXPECT_DOUBLE_EQ(missing.minimumCharge, 0);
}

TEST_F(OpenBillTest, TicketPriceIsTheGoodsPriceOrZero) {
    EXPECT_DOUBLE_EQ(TicketPrice(), 20);  // the ticket that comes with a new database
    execute("delete from [商品信息] where [项目编码]='001'");
    // Without the goods row the price is 0 and no error is raised.
    EXPECT_DOUBLE_EQ(TicketPrice(), 0);
}

TEST_F(OpenBillTest, RoomLinesFollowTheChosenModeAndTheCapacity) {
    execute(
        "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)]) "
        "values('包间计时',60,88)");
    UnitTypeTerms room;
    room.allDayPrice = 388;
    // An empty mode and the one for no charge cost nothing, the all-day mode takes the room's own
    // 388, and other names are looked up in the hourly table. A name no longer listed there gives
    // 0.
    const std::pair<QString, double> prices[] = {
        {"", 0}, {"不计费", 0}, {"按全天计费", 388}, {"包间计时", 88}, {"已删除的计费", 0}};
    for (const auto& [mode, price] : prices) {
        EXPECT_DOUBLE_EQ(RoomLinePrice(mode, room), price) << mode.toStdString();
    }
    BookRoomLine("B", "A01", "208", "包间计时", 88);
    BookOvercapacityLine("B", "A01", 30);
    // A fee of zero books no line, so two lines are expected from three calls.
    BookOvercapacityLine("B", "A01", 0);
    EXPECT_EQ(lines(), (QStringList{"B|A01|208|208包间|88|1|0|0|*|前台甲|包间计时",
                                    "B|A01|cde345|超员费|30|1|1|30|*|前台甲|"}));

    struct Case {
        qint64 capacity, guests;
        int position;
        bool above;
    };
    // The room is above capacity when guests plus position exceed it: 3 + 1 fits into 4, 3 + 2
    // does not. A capacity of 0 does not mean unlimited, as the first guest is already above it.
    const Case cases[] = {
        {4, 0, 4, false}, {4, 0, 5, true}, {4, 3, 1, false},
        {4, 3, 2, true},  {0, 0, 1, true}, {4, 6, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BringsRoomAboveCapacity(c.capacity, c.guests, c.position), c.above)
            << c.capacity << "/" << c.guests << "/" << c.position;
    }
}

TEST_F(OpenBillTest, FreeTicketZeroesOnlyTheTicketsOfTheNewBill) {
    BookTicketLine("OLD", "A01", 20);
    BookTicketLine("NEW", "A02", 20);
    BookMinimumChargeLine("NEW", "A02", 50);
    ApplyFreeTicket("NEW");
    // The ticket line stays, with its price of 20, but rate and amount become 0. The ticket on the
    // other bill and the minimum charge on the same bill keep their amounts.
    EXPECT_EQ(lines(), (QStringList{"OLD|A01|001|门票|20|1|1|20|*|前台甲|",
                                    "NEW|A02|001|门票|20|0|1|0|*|前台甲|",
                                    "NEW|A02|abc123|最低消费|50|1|1|50|*|前台甲|"}));
}

TEST_F(OpenBillTest, RecalcWristbandTotalSumsTheLinesOfItsBillOnly) {
    OpenWristband("A01", "NEW", 0, "*");
    auto total = [&] {
        return scalar("select [消费金额] from [顾客开单] where [手牌号]='A01'").toDouble();
    };
    // In SQL a sum over no rows is null, yet the total has to be 0.
    RecalcWristbandTotal("NEW", "A01");
    EXPECT_DOUBLE_EQ(total(), 0);
    BookTicketLine("NEW", "A01", 20);
    BookMinimumChargeLine("NEW", "A01", 50.5);
    BookTicketLine("OLD", "A01", 99);  // a line left on another bill does not count
    // 20 and 50.5 make 70.5; the 99 belongs to the same wristband but to another bill.
    RecalcWristbandTotal("NEW", "A01");
    EXPECT_DOUBLE_EQ(total(), 70.5);
    execute("delete from [顾客消费] where [帐单号]='NEW'");
    // The total falls back to 0, so it is computed anew from the lines and not added to the
    // earlier value.
    RecalcWristbandTotal("NEW", "A01");
    EXPECT_DOUBLE_EQ(total(), 0);
}

}  // namespace
