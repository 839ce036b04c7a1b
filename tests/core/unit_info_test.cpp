/*
 * Checks the texts that describe a wristband or a room: heading, billing, arrival, elapsed time,
 * two amounts or counts, and the caption of the bill's lines. The fixture stores billing modes and
 * unit types and fixes the clock; each test adds its units, bills and lines and then reads the
 * finished UnitInfo. The meaning of fifthValue and sixthValue depends on the unit: deposit and
 * total for a wristband, total and number of guests for a room.
 */
#include "core/unit_info.h"

#include <gtest/gtest.h>

#include "core/sentinels.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_seams.h"

namespace {

using namespace test_rows;

// The 40 seconds are there to show that elapsed time is cut to whole minutes, not rounded.
const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 40));

class UnitInfoTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        AddHourlyBilling(db(), {.name = "包厢A", .unitMinutes = 60, .unitPrice = 30});
        // A price with a decimal part, to check that 12.5 is shown as it is, while 30 gets no
        // decimals.
        AddHourlyBilling(db(), {.name = "半点", .unitMinutes = 45, .unitPrice = 12.5});
        AddUnitType(db(),
                    {.name = "男宾", .kind = kWristbands, .nature = "男", .billing = "包厢A"});
        AddUnitType(db(), {.name = "女宾", .kind = kWristbands, .nature = "女", .billing = "半点"});
        AddUnitType(
            db(), {.name = "儿童", .kind = kWristbands, .nature = "其它", .billing = "按全天计费"});
        // This type and 大厅 below have no billing mode, which must read as 不计费.
        AddUnitType(db(), {.name = "普通", .kind = kWristbands, .nature = "男"});
        AddUnitType(db(), {.name = "VIP", .kind = kRooms, .nature = "房间", .billing = "包厢A"});
        AddUnitType(db(), {.name = "大厅", .kind = kRooms, .nature = "台位"});
    }

    // Elapsed times are counted up to this fixed time, so the expected texts don't depend on the
    // day of the run.
    FixedClock clock{kNow};
};

TEST_F(UnitInfoTest, BillingTextByTheTypesBillingMode) {
    // Name and nature must both match: 男宾 with the nature 女 finds no type and reads 不计费, just like
    // an unknown name.
    const struct {
        const char* name;
        const char* nature;
        const char* text;
    } cases[] = {
        {"男宾", "男", "60分钟30元"},   {"女宾", "女", "45分钟12.5元"},
        {"儿童", "其它", "按全天计费"}, {"普通", "男", "不计费"},
        {"VIP", "房间", "60分钟30元"},  {"大厅", "台位", "不计费"},
        {"男宾", "女", "不计费"},       {"无此类", "男", "不计费"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitBillingText(QString::fromUtf8(c.name), QString::fromUtf8(c.nature)),
                  QString::fromUtf8(c.text))
            << c.name << "/" << c.nature;
    }
}

TEST(UnitInfoTime, ElapsedMinutesAsHoursAndMinutes) {
    const struct {
        qint64 minutes;
        // Hours go on past 24 and never become days: 1501 = 25 × 60 + 1.
        const char* text;
    } cases[] = {{0, "0小时0分"},
                 {59, "0小时59分"},
                 {60, "1小时0分"},
                 {145, "2小时25分"},
                 {1501, "25小时1分"}};
    for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.minutes), QString::fromUtf8(c.text));
    const QDateTime start(QDate(2024, 3, 15), QTime(8, 5, 50));
    EXPECT_EQ(WholeMinutesBetween(start, start.addSecs(59)), 0);
    // From 08:05:50 to 10:30:40 is 144 minutes and 50 seconds. Subtracting only the clock's hours
    // and minutes would give 145.
    EXPECT_EQ(WholeMinutesBetween(start, kNow), 144);
    // 24 hours and 10 seconds: the change of date counts, the seconds don't.
    EXPECT_EQ(WholeMinutesBetween(start, QDateTime(QDate(2024, 3, 16), QTime(8, 6, 0))), 1440);
}

TEST_F(UnitInfoTest, AWristbandWithAnOpenBill) {
    AddUnit(db(), {.number = "A01", .type = "男宾", .nature = "男", .state = "占用"});
    AddOpenBill(db(), {.bill = "KD202403150001",
                       .wristband = "A01",
                       .deposit = 100,
                       .total = 42.5,
                       .arrival = QDateTime(QDate(2024, 3, 15), QTime(8, 5, 0))});
    AddBareLine(db(), {.bill = "KD202403150001", .wristband = "A01", .item = "门票", .price = 30});
    AddBareLine(db(),
                {.bill = "KD202403150001", .wristband = "A01", .item = "可乐", .price = 12.5});
    // A line of the same wristband left on an older bill counts in the click's total.
    AddBareLine(db(), {.bill = "KD202403140009", .wristband = "A01", .item = "茶水", .price = 7});

    // With true, the total is the sum of the wristband's lines over all bills: 30 + 12.5 + 7 =
    // 49.50. With false, it is the 42.50 stored in the open bill. The other values come from the
    // open bill in both cases.
    const UnitInfo click = WristbandUnitInfo("A01", true);
    EXPECT_EQ(click.heading, "男宾(男) A01");
    EXPECT_EQ(click.billing, "60分钟30元");
    EXPECT_EQ(click.arrival, "03-15 08:05");
    // 08:05:00 to 10:30:40 is 145 whole minutes.
    EXPECT_EQ(click.elapsed, "2小时25分");
    EXPECT_EQ(click.fifthValue, "￥100.00");
    EXPECT_EQ(click.sixthValue, "￥49.50");
    EXPECT_EQ(click.listCaption, "A01手牌  消费清单");
    EXPECT_TRUE(click.listsLines);
    EXPECT_EQ(click.billNumber, "KD202403150001");
    EXPECT_EQ(click.wristband, "A01");

    const UnitInfo found = WristbandUnitInfo("A01", false);
    EXPECT_EQ(found.sixthValue, "￥42.50") << "the quick search keeps the bill's own total";
    EXPECT_EQ(found.arrival, click.arrival);
}

TEST_F(UnitInfoTest, AWristbandWithoutBill) {
    AddUnit(db(), {.number = "C01", .type = "儿童", .nature = "其它", .state = "可供"});
    const UnitInfo click = WristbandUnitInfo("C01", true);
    EXPECT_EQ(click.heading, "儿童(其它) C01");
    EXPECT_EQ(click.billing, "按全天计费");
    EXPECT_TRUE(click.arrival.isEmpty());
    EXPECT_TRUE(click.elapsed.isEmpty());
    EXPECT_TRUE(click.fifthValue.isEmpty());
    // The click shows a sum even when there are no lines, while the quick search below leaves the
    // field empty.
    EXPECT_EQ(click.sixthValue, "￥0.00");
    EXPECT_TRUE(click.listCaption.isEmpty());
    // Without an open bill the number is this sentinel, so code that looks up lines by it must
    // expect a value that belongs to no bill.
    EXPECT_EQ(click.billNumber, NoMatchKey);

    EXPECT_TRUE(WristbandUnitInfo("C01", false).sixthValue.isEmpty());

    // A number without a unit still gets a heading, with type and nature left empty.
    const UnitInfo missing = WristbandUnitInfo("Q9", true);
    EXPECT_EQ(missing.heading, "() Q9");
    EXPECT_EQ(missing.billing, "不计费");
}

TEST_F(UnitInfoTest, ARoomHeldByAWristband) {
    AddUnit(db(), {.number = "A01", .type = "男宾", .nature = "男", .state = "占用"});
    AddUnit(db(), {.number = "888",
                   .type = "VIP",
                   .nature = "房间",
                   .state = "占用",
                   .guests = 3,
                   .guestWristbands = "A01,A02,A03"});
    AddOpenBill(db(), {.bill = "KD202403150002",
                       .wristband = "A01",
                       .total = 180,
                       .arrival = QDateTime(QDate(2024, 3, 15), QTime(9, 0, 0))});
    // The item is the room number followed by 包间; this line links room 888 to wristband A01 and
    // its bill.
    AddBareLine(db(),
                {.bill = "KD202403150002", .wristband = "A01", .item = "888包间", .price = 150});
    AddBareLine(db(), {.bill = "KD202403150002", .wristband = "A01", .item = "啤酒", .price = 30});

    const UnitInfo info = RoomUnitInfo("888");
    EXPECT_EQ(info.heading, "VIP 888");
    EXPECT_EQ(info.billing, "60分钟30元");
    EXPECT_EQ(info.arrival, "03-15 09:00");
    EXPECT_EQ(info.elapsed, "1小时30分");
    // The whole bill's total, 150 for the room and 30 for the beer, not the room's price alone.
    EXPECT_EQ(info.fifthValue, "￥180.00");
    EXPECT_EQ(info.sixthValue, "3");
    // The wristbands of all guests follow the caption, while info.wristband names only the holder.
    EXPECT_EQ(info.listCaption, "888包间  消费清单    A01,A02,A03");
    EXPECT_TRUE(info.listsLines);
    EXPECT_EQ(info.billNumber, "KD202403150002");
    EXPECT_EQ(info.wristband, "A01");
}

TEST_F(UnitInfoTest, ARoomWithoutHolderOrFreeShowsOnlyNameAndBilling) {
    // T1 is occupied, but no bill line names it, so there is no holder whose bill could be shown.
    AddUnit(db(), {.number = "T1", .type = "大厅", .nature = "台位", .state = "占用"});
    AddUnit(db(), {.number = "889", .type = "VIP", .nature = "房间", .state = "可供"});
    // A stale room line still names the free room.
    AddBareLine(db(),
                {.bill = "KD202403100001", .wristband = "A09", .item = "889包间", .price = 60});

    // Both rooms must leave the bill's fields empty, for different reasons: one has no holder, the
    // other is free despite its old line.
    for (const char* number : {"T1", "889"}) {
        const UnitInfo info = RoomUnitInfo(QString::fromUtf8(number));
        EXPECT_FALSE(info.listsLines) << number;
        EXPECT_TRUE(info.arrival.isEmpty()) << number;
        EXPECT_TRUE(info.fifthValue.isEmpty()) << number;
        EXPECT_TRUE(info.sixthValue.isEmpty()) << number;
        EXPECT_TRUE(info.listCaption.isEmpty()) << number;
    }
    EXPECT_EQ(RoomUnitInfo("T1").heading, "大厅 T1");
    EXPECT_EQ(RoomUnitInfo("T1").billing, "不计费");
    EXPECT_EQ(RoomUnitInfo("889").billing, "60分钟30元");
}

}  // namespace
