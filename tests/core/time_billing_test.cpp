/*
 * Checks the fees for time spent, from the pure rules up to the priced bill line. Table-driven
 * tests pass settings and billing types directly to DayCount, HourlyFee and SwitchesToAllDay. The
 * TimedFeeTest fixture then stores the same kind of data in the database and calls TimedFee, which
 * charges by the hour until the switch to all-day billing and at that point also rewrites the bill
 * line. Because of that rewrite, the order of calls within a fixture test matters.
 */
#include "core/time_billing.h"

#include <gtest/gtest.h>

#include "platform/data/query.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"

namespace {

QDateTime At(int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

// The case names call these times F (06:00), H (12:00) and D (18:00). A timeToAllDay of 00:00
// turns the switch by time of day off.
AllDayBillingSettings SixNoonSix() {
    AllDayBillingSettings s;
    s.fullFirstDayBefore = QTime(6, 0);
    s.halfDayAfter = QTime(12, 0);
    s.wholeDayAfter = QTime(18, 0);
    s.timeToAllDay = QTime(0, 0);
    return s;
}

struct DayCase {
    const char* name;
    QDateTime start;
    QDateTime now;
    // Minutes added to H and D before the current time counts as past them.
    int grace;
    // Raises a result of 0.5 to 1 but leaves 1.5 as it is.
    bool halfBillsWhole;
    double days;
};

TEST(DayCountTest, CountsDaysByTheTimesOfDay) {
    // The expected values fit one sum: the dates between start and now, plus 1 for a start before
    // F, plus 0.5 once now is past H or 1 once past D, and at least 0.5 in all. From the 13th at
    // 10:00 to the 15th at 19:00 that is 2 + 1 = 3; from 05:00 to 13:00 on one day it is 1 + 0.5 =
    // 1.5. A grace of 24 hours moves H and D beyond the day's end, so only the minimum of 0.5
    // remains.
    const DayCase cases[] = {
        {"within the morning", At(15, 10, 0), At(15, 11, 0), 0, false, 0.5},
        {"before F and after H", At(15, 5, 0), At(15, 13, 0), 0, false, 1.5},
        {"overnight", At(14, 20, 0), At(15, 10, 0), 0, false, 1},
        {"half day billed whole", At(15, 10, 0), At(15, 11, 0), 0, true, 1},
        {"1.5 stays with half billed whole", At(15, 5, 0), At(15, 13, 0), 0, true, 1.5},
        {"after D", At(15, 10, 0), At(15, 18, 0, 1), 0, false, 1},
        {"exactly H is not after it", At(15, 10, 0), At(15, 12, 0), 0, false, 0.5},
        {"inside H's grace", At(15, 5, 0), At(15, 12, 30), 30, false, 1},
        {"past H's grace", At(15, 5, 0), At(15, 12, 30, 1), 30, false, 1.5},
        {"inside D's grace counts the half", At(15, 5, 0), At(15, 18, 20), 30, false, 1.5},
        {"exactly F is not before it", At(15, 6, 0), At(15, 7, 0), 0, false, 0.5},
        {"one second before F", At(15, 5, 59, 59), At(15, 7, 0), 0, false, 1},
        {"two whole days and the evening", At(13, 10, 0), At(15, 19, 0), 0, false, 3},
        {"grace past midnight never passes", At(15, 10, 0), At(15, 23, 59, 59), 24 * 60, false,
         0.5},
    };
    for (const DayCase& c : cases) {
        // Fresh settings for each case, so one case's grace or rounding can't reach the next.
        AllDayBillingSettings s = SixNoonSix();
        s.graceMinutes = c.grace;
        s.halfDayBillsWhole = c.halfBillsWhole;
        EXPECT_DOUBLE_EQ(DayCount(c.start, c.now, s), c.days) << c.name;
    }
}

TEST(DayCountTest, MillisecondsAreDropped) {
    AllDayBillingSettings s = SixNoonSix();
    // 12:00:00.900 is still 12:00:00, not after H.
    EXPECT_DOUBLE_EQ(DayCount(At(15, 10, 0), At(15, 12, 0).addMSecs(900), s), 0.5);
}

// The base tariff is 50 for the first 60 minutes, then 30 per 60-minute unit. A 15-minute slice
// costs 30 × 15 / 60 = 7.5. A cap of 0 means no cap.
HourlyBillingType Hourly(const QString& method, double cap = 0) {
    HourlyBillingType t;
    t.unitMinutes = 60;
    t.unitPrice = 30;
    t.sliceMinutes = 15;
    t.firstMinutes = 60;
    t.firstFee = 50;
    t.partUnitMethod = method;
    t.cap = cap;
    return t;
}

struct HourlyCase {
    const char* name;
    HourlyBillingType type;
    qint64 minutes;
    double fee;
};

TEST(HourlyFeeTest, PricesPeriodsUnitsSlicesAndTheCap) {
    const QString slices = QStringLiteral("按最小计费单位计费");
    HourlyBillingType shortTier = Hourly(slices);
    shortTier.shortMinutes = 20;
    shortTier.shortFee = 10;
    // The short tier ends at 90 minutes, after the first period's 60, so 75 minutes fits both
    // rules. The expected 10 shows that the short tier wins; the normal rules would give 50 + 7.5.
    HourlyBillingType shortAfterFirst = Hourly(slices);
    shortAfterFirst.shortMinutes = 90;
    shortAfterFirst.shortFee = 10;
    // Time can't be divided into units of 0 minutes, so only the first period's 50 is left.
    HourlyBillingType noUnit = Hourly(kWholeUnitMethod);
    noUnit.unitMinutes = 0;
    HourlyBillingType noSlice = Hourly(slices);
    noSlice.sliceMinutes = 0;
    HourlyBillingType noSliceWhole = Hourly(kWholeUnitMethod);
    noSliceWhole.sliceMinutes = 0;
    // Worked for 150 minutes: 90 remain after the first period, which is one unit and 30 minutes.
    // By slices that is 50 + 30 + 2 × 7.5 = 95; by whole units the rest counts as a full unit, 50
    // + 30 + 30 = 110. At 130 minutes the rest is 10, too short for a slice, so the slice method
    // gives 80. The short tier covers less than its limit: 19 minutes cost 10, but 20 already cost
    // 50.
    const HourlyCase cases[] = {
        {"first period", Hourly(slices), 30, 50},
        {"first period's end", Hourly(slices), 60, 50},
        {"one minute of a unit, slices", Hourly(slices), 61, 50},
        {"one minute of a unit, whole", Hourly(kWholeUnitMethod), 61, 80},
        {"slices", Hourly(slices), 150, 95},
        {"slice not reached", Hourly(slices), 130, 80},
        {"whole unit", Hourly(kWholeUnitMethod), 150, 110},
        {"whole unit from 10 minutes", Hourly(kWholeUnitMethod), 130, 110},
        {"capped", Hourly(kWholeUnitMethod, 100), 150, 100},
        {"under the cap, slices", Hourly(slices, 100), 150, 95},
        {"under the cap, short slice", Hourly(slices, 100), 130, 80},
        {"short tier", shortTier, 19, 10},
        {"short tier's end", shortTier, 20, 50},
        {"short tier tested first", shortAfterFirst, 75, 10},
        {"units after the short tier", shortAfterFirst, 90, 50 + 30 * 0 + 7.5 * 2},
        {"unit of 0 adds nothing", noUnit, 150, 50},
        {"slice of 0 adds no slice", noSlice, 150, 80},
        {"slice of 0, whole unit still billed", noSliceWhole, 150, 110},
        {"missing type", HourlyBillingType{}, 150, 0},
    };
    for (const HourlyCase& c : cases) {
        EXPECT_DOUBLE_EQ(HourlyFee(c.minutes, c.type), c.fee) << c.name;
    }
}

struct SwitchCase {
    const char* name;
    int hours;
    QTime time;
    QDateTime start;
    QDateTime now;
    bool switches;
};

TEST(SwitchesToAllDayTest, ByHoursAndByTimeOfDayWithStrictEnds) {
    // The two rules treat their limits differently. The hours rule includes its limit, so exactly
    // 300 minutes switches at 5 hours. The time of day must lie strictly between start and now, so
    // a start or a current time of exactly 02:00 doesn't switch. The "hours off" case passes
    // midnight without switching, which shows that 00:00 is no cutoff.
    const SwitchCase cases[] = {
        {"299 minutes", 5, QTime(0, 0), At(15, 10, 0), At(15, 14, 59), false},
        {"300 minutes", 5, QTime(0, 0), At(15, 10, 0), At(15, 15, 0), true},
        {"hours off", 0, QTime(0, 0), At(14, 10, 0), At(15, 15, 0), false},
        {"before 02:00", 0, QTime(2, 0), At(14, 22, 0), At(15, 1, 59), false},
        {"exactly 02:00", 0, QTime(2, 0), At(14, 22, 0), At(15, 2, 0), false},
        {"past 02:00", 0, QTime(2, 0), At(14, 22, 0), At(15, 2, 30), true},
        {"started exactly at 02:00", 0, QTime(2, 0), At(15, 2, 0), At(15, 3, 0), false},
        {"02:00 on the start's date", 0, QTime(2, 0), At(15, 1, 0), At(15, 2, 0, 1), true},
        {"started after 02:00", 0, QTime(2, 0), At(15, 3, 0), At(15, 23, 0), false},
    };
    for (const SwitchCase& c : cases) {
        AllDayBillingSettings s = SixNoonSix();
        s.hoursToAllDay = c.hours;
        s.timeToAllDay = c.time;
        EXPECT_EQ(SwitchesToAllDay(c.start, c.now, s), c.switches) << c.name;
    }
}

class TimedFeeTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // Without grace and with a limit of 5 hours, the tests below switch at exactly 300
        // minutes.
        execute("update [全天计费] set [宽限时间]=0,[小时转全天]=5");
        Query q(db(), QStringLiteral(
                          "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)],"
                          "[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],"
                          "[不足计费单位的计费方法],[费用1],[开单时间2],[费用2]) values "
                          "('小时',60,30,15,60,0,'按最小计费单位计费',50,0,0)"));
        q.exec();
        test_rows::AddUnitType(
            db(),
            {.name = "豪华包", .kind = test_rows::kRooms, .nature = "包厢", .billing = "小时"});
        execute("update [房间类型] set [全天房价]=288 where [项目名称]='豪华包'");
        test_rows::AddUnit(db(),
                           {.number = "V01", .type = "豪华包", .nature = "包厢", .state = "占用"});
        // No room type of this name is added, so V02 has no all-day price to find.
        test_rows::AddUnit(db(),
                           {.number = "V02", .type = "无类型", .nature = "包厢", .state = "占用"});
        test_rows::AddOpenBill(
            db(), {.bill = "B1", .wristband = "001", .deposit = 100, .arrival = At(15, 10, 0)});
        test_rows::AddBareLine(
            db(),
            {.bill = "B1", .wristband = "001", .item = "V01包间", .price = 0, .at = At(15, 10, 0)});
        execute("update [顾客消费] set [计费方式]='小时'");
        // The number of the only bill line, which TimedFee needs to rewrite it.
        line_ = scalar("select max([编号]) from [顾客消费]").toLongLong();
    }

    qint64 line_ = 0;
};

TEST_F(TimedFeeTest, PricesByTheHourUntilTheSwitchThenRewritesTheLine) {
    // 150 minutes by slices: 50 + 30 + 2 × 7.5 = 95.
    EXPECT_DOUBLE_EQ(TimedFee("V01", "小时", At(15, 10, 0), line_, At(15, 12, 30)), 95);
    EXPECT_EQ(scalar("select [计费方式] from [顾客消费]").toString(), "小时");
    // 299 minutes: still hourly (50 + 3 × 30 + 7.5 × 3).
    EXPECT_DOUBLE_EQ(TimedFee("V01", "小时", At(15, 10, 0), line_, At(15, 14, 59)), 162.5);
    // 300 minutes: the type's all-day price × half a day (after noon).
    EXPECT_DOUBLE_EQ(TimedFee("V01", "小时", At(15, 10, 0), line_, At(15, 15, 0)), 144);
    // The switch stores the new billing mode and the full day price of 288 in the line, not the
    // 144 charged.
    EXPECT_EQ(scalar("select [计费方式] from [顾客消费]").toString(), kAllDayBilling);
    EXPECT_DOUBLE_EQ(scalar("select [项目单价] from [顾客消费]").toDouble(), 288);
    // The stored price and the same times give the fee that TimedFee returned at the switch.
    EXPECT_DOUBLE_EQ(AllDayFee(At(15, 10, 0), 288, At(15, 15, 0)), 144);
}

TEST_F(TimedFeeTest, AUnitWithoutATypeSwitchesAtPriceZero) {
    // A unit with an unknown type, a unit that isn't in the table and an empty number must all end
    // the same way.
    for (const QString& unit : {QStringLiteral("V02"), QStringLiteral("X99"), QString()}) {
        // Each round switches the line, so it is set back to hourly first. The price of 5 makes it
        // visible that 0 is really written.
        execute("update [顾客消费] set [计费方式]='小时',[项目单价]=5");
        EXPECT_DOUBLE_EQ(TimedFee(unit, "小时", At(15, 10, 0), line_, At(15, 16, 0)), 0)
            << unit.toStdString();
        EXPECT_DOUBLE_EQ(scalar("select [项目单价] from [顾客消费]").toDouble(), 0);
    }
}

TEST_F(TimedFeeTest, AMissingTypePricesNothingAndRewritesNothing) {
    // 150 minutes is below the switch, so the fee depends on the hourly type alone, and no type
    // has this name.
    EXPECT_DOUBLE_EQ(TimedFee("V01", "没有", At(15, 10, 0), line_, At(15, 12, 30)), 0);
    EXPECT_EQ(scalar("select [计费方式] from [顾客消费]").toString(), "小时");
}

TEST_F(TimedFeeTest, DayCountReadsTheStoredSettings) {
    // The two-argument DayCount takes its settings from this table, so the update changes the
    // results below.
    execute("update [全天计费] set [宽限时间]=30,[不足一天计费]=1");
    EXPECT_DOUBLE_EQ(DayCount(At(15, 10, 0), At(15, 12, 20)), 1);   // 0.5 billed whole
    EXPECT_DOUBLE_EQ(DayCount(At(15, 5, 0), At(15, 12, 40)), 1.5);  // past H + 30
    EXPECT_DOUBLE_EQ(AllDayFee(At(15, 5, 0), 100, At(15, 12, 40)), 150);
}

}  // namespace
