/*
 * Checks the plain functions behind booking, without a database or a window. They convert between
 * displayed texts and values: goods leaves, typed quantities, room names, and the serving and
 * reminder texts of technicians. Several come in pairs where one reads what the other writes, so a
 * change of format has to be made on both sides.
 */
#include "frontdesk/consumption_rules.h"

#include <gtest/gtest.h>

#include "frontdesk/technician_service.h"

namespace {

TEST(ConsumptionRulesTest, GoodsLeavesReadBackAsTheyAreWritten) {
    EXPECT_EQ(GoodsLeafText("G2", "红 茶", 5), "G2:红 茶 ￥5.00");
    // The name ends at the first blank, so "红 茶" reads back as "红" while the price is still found.
    // The price is the one displayed, already rounded to cents. Texts without code and price are
    // group nodes and give no leaf.
    const struct {
        const char* text;
        bool leaf;
        const char* code;
        const char* name;
        double price;
    } cases[] = {
        {"G1:可乐 ￥0.13", true, "G1", "可乐", 0.13},
        {"G2:红 茶 ￥5.00", true, "G2", "红", 5},
        {"R02:R02包间 ￥100.00", true, "R02", "R02包间", 100},
        {"饮料", false, "", "", 0},
        {"全部商品", false, "", "", 0},
    };
    for (const auto& c : cases) {
        const std::optional<GoodsLeaf> leaf = ParseGoodsLeaf(c.text);
        ASSERT_EQ(leaf.has_value(), c.leaf) << c.text;
        if (!leaf) continue;
        EXPECT_EQ(leaf->code, c.code);
        EXPECT_EQ(leaf->name, c.name);
        EXPECT_DOUBLE_EQ(leaf->price, c.price);
    }
}

TEST(ConsumptionRulesTest, QuantitiesAndRoomNames) {
    // Empty text counts as zero, whereas a lone point or a second point is no number at all.
    const struct {
        const char* text;
        std::optional<double> quantity;
    } quantities[] = {{"", 0.0},           {"0", 0.0},
                      {"2.5", 2.5},        {"12345678", 12345678.0},
                      {".", std::nullopt}, {"1.2.", std::nullopt}};
    for (const auto& c : quantities) EXPECT_EQ(ParseQuantityText(c.text), c.quantity) << c.text;

    EXPECT_TRUE(EndsWithRoomSuffix("R02包间"));
    EXPECT_FALSE(EndsWithRoomSuffix("包间茶水"));
    EXPECT_TRUE(ContainsRoomSuffix("包间茶水"));
    EXPECT_EQ(RoomNumberOfItem("R02包间"), "R02");
    // A repeated suffix is dropped completely, not just once.
    EXPECT_EQ(RoomNumberOfItem("V1包间包间"), "V1");
}

TEST(TechnicianServiceTest, StatesServingTextsAndReminders) {
    EXPECT_EQ(ServingText("A04", "足疗"), "正在为A04:做足疗服务");
    EXPECT_EQ(ServingWristband("正在为A04:做足疗服务"), "A04");
    // A free technician can be chosen in any case. A busy one needs continuous service and must
    // already be serving the same wristband; A041 guards against comparing only the beginning of
    // the number. Other states, the empty one included, are refused.
    const struct {
        const char* state;
        const char* serving;
        bool continuous;
        bool choosable;
    } cases[] = {
        {"闲", "", false, true},
        {"忙", "正在为A04:做足疗服务", true, true},
        {"忙", "正在为A04:做足疗服务", false, false},
        {"忙", "正在为A041:做足疗服务", true, false},
        {"忙", "正在为A01:做足疗服务", true, false},
        {"停工", "", true, false},
        {"", "", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TechnicianChoosable(c.state, c.serving, c.continuous, "A04"), c.choosable)
            << c.state << c.serving << c.continuous;
    }

    // Ten minutes before midnight, so that 30 minutes carry over into the next day.
    const QDateTime at(QDate(2024, 3, 15), QTime(23, 50));
    EXPECT_EQ(ReminderDue(at, 30), QDateTime(QDate(2024, 3, 16), QTime(0, 20)));
    EXPECT_EQ(ReminderDue(at, 0), at);
    EXPECT_EQ(ReminderText("A04", "足疗", 45, "T01"), "A04:足疗 已计时45分钟！服务生:T01");
    EXPECT_EQ(ReminderUnitNumber("R02包间"), "R02");
    // A single character leaves no unit number, and the result is empty.
    EXPECT_EQ(ReminderUnitNumber("足"), "");
}

}  // namespace
