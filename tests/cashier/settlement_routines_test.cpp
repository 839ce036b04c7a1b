/*
 * Checks the routines that write a settlement to the database, by filling tables, running one
 * routine and reading the rows back with SQL. The lines to settle go into 临时结帐单 through listLine,
 * and WriteSettledLines turns them into 结帐清单 rows, stock changes and released rooms and
 * technicians. ReleaseSettledWristbands and AccrueMemberTotals are tested the same way for open
 * bills and member totals. The routines run inside a TransactionGuard, and what they tell the
 * board reaches RecordingBoard after the commit, so a test that needs the state in between opens
 * the guard itself.
 */
#include "cashier/settlement_routines.h"

#include <gtest/gtest.h>

#include "core/stock.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "support/database_fixture.h"
#include "support/recording_board.h"
#include "support/table_rows.h"
#include "support/window_seams.h"

namespace {

using namespace test_rows;

class SettlementRoutinesTest : public DatabaseFixture {
  protected:
    // A line of the settlement list, as the preparation writes it.
    void listLine(qint64 id, const QString& wristband, const QString& code, const QString& item,
                  double quantity, double amount) {
        // The unit price is worked back from the amount, so 300 for a quantity of 3 gives 100. A
        // quantity of 0 or less takes the amount itself, which avoids a division by zero.
        InsertRow(db(), "临时结帐单",
                  {{"编号", id},
                   {"手牌号", wristband},
                   {"项目编码", code},
                   {"消费项目", item},
                   {"项目单价", quantity > 0 ? amount / quantity : amount},
                   {"打折比例", 1},
                   {"消费数量", quantity},
                   {"消费金额", amount},
                   {"服务生", "T1"},
                   {"消费时间", QDateTime(QDate(2024, 3, 15), QTime(9, 30))},
                   {"记帐人", "超级用户"}});
    }
    // The work and the commit share one guard. Leaving the scope without commit rolls everything
    // back, which the ZD3 case below relies on.
    void settle(const std::function<void()>& work) {
        TransactionGuard guard(db());
        work();
        guard.commit();
    }
    // Results are compared as text, so counts, amounts and joined columns can stand in one table
    // of expectations.
    QString value(const QString& sql) { return scalar(sql).toString(); }

    // The clock stands one hour after the 09:30 that listLine writes, so 入帐时间 and 消费结束时间 can be
    // told apart in the settled row.
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30))};
    RecordingBoard board;
};

TEST_F(SettlementRoutinesTest, LinesChangeGoodsStockAndTechnicians) {
    AddGoods(db(), {.code = "G1", .name = "啤酒", .stocked = true, .onHand = 10, .sold = 4});
    AddGoods(db(), {.code = "G2", .name = "红酒", .stocked = true, .onHand = 8});
    // G2 already has a warehouse row, which must be updated and not doubled: 5 - 3 = 2 there, 8 -
    // 3 = 5 in 商品信息, and still one row.
    InsertRow(db(), "商品库存", {{"项目编码", "G2"}, {"仓库名称", kMainWarehouse}, {"数量", 5}});
    // A service is not stocked: its sales count rises from 1 to 2, but its stock stays 0 and no
    // warehouse row appears.
    AddGoods(db(), {.code = "S1", .name = "足疗", .onHand = 0, .sold = 1});
    AddTechnician(db(), {.number = "T1", .name = "T1", .state = "忙", .serving = "A01"});
    AddCommission(db(), {.technician = "T1", .name = "T1", .line = 41});
    listLine(40, "A01", "G1", "啤酒", 1, 10);
    listLine(41, "A01", "S1", "足疗", 1, 98);
    listLine(42, "A01", "G1", "啤酒", 2, 20);
    listLine(43, "A01", "G2", "红酒", 3, 300);
    // These two codes belong to no goods. Their lines are still copied to 结帐清单, which makes six
    // rows, but they must leave the stock tables alone.
    listLine(44, "A01", "abc123", "最低消费补差", 1, 50);
    listLine(45, "A01", "bcd234", "包间费", 1, 30);

    settle([] { WriteSettledLines("ZD202403150001"); });

    const struct {
        const char* sql;
        const char* expected;
    } checks[] = {
        {"select [销售总数] from [商品信息] where [项目编码]='G1'", "7"},
        {"select [当前库存] from [商品信息] where [项目编码]='G1'", "7"},
        {"select [数量] from [商品库存] where [项目编码]='G1' and [仓库名称]='主仓库'", "-3"},
        {"select [当前库存] from [商品信息] where [项目编码]='G2'", "5"},
        {"select [数量] from [商品库存] where [项目编码]='G2' and [仓库名称]='主仓库'", "2"},
        {"select count(*) from [商品库存] where [项目编码]='G2'", "1"},
        {"select [销售总数] from [商品信息] where [项目编码]='S1'", "2"},
        {"select [当前库存] from [商品信息] where [项目编码]='S1'", "0"},
        {"select count(*) from [商品库存] where [项目编码] in ('S1','abc123','bcd234')", "0"},
        {"select [当前状态]||'|'||[当前服务对象] from [技师] where [编号]='T1'", "闲|"},
        {"select count(*) from [结帐清单] where [帐单号]='ZD202403150001'", "6"},
        {"select [应收金额] from [结帐清单] where [消费项目]='最低消费补差'", "50"},
        {"select [入帐时间]||'|'||[消费结束时间]||'|'||[服务生]||'|'||[记帐人] from [结帐清单] "
         "where [消费项目]='足疗'",
         "2024-03-15 09:30:00|2024-03-15 10:30:00|T1|超级用户"},
    };
    for (const auto& c : checks) EXPECT_EQ(value(c.sql), c.expected) << c.sql;
    EXPECT_TRUE(board.calls.isEmpty()) << "包间费 releases nothing";
}

TEST_F(SettlementRoutinesTest, ARoomLineReleasesTheRoomAfterTheCommit) {
    // Three occupied rooms cover the three outcomes: 888 has a live reservation, 889 a cancelled
    // one, and 890 is in use again by another party.
    AddUnit(db(), {.number = "888",
                   .type = "VIP",
                   .nature = "房间",
                   .state = "占用",
                   .guests = 2,
                   .guestWristbands = "A01"});
    AddUnit(db(), {.number = "889",
                   .type = "VIP",
                   .nature = "房间",
                   .state = "占用",
                   .guests = 1,
                   .guestWristbands = "A02"});
    AddUnit(db(), {.number = "890",
                   .type = "VIP",
                   .nature = "房间",
                   .state = "占用",
                   .guests = 1,
                   .guestWristbands = "A03"});
    AddReservation(db(), {.room = "888"});
    AddReservation(db(), {.room = "889", .state = "已取消"});
    // The item code is the room number, and that is how a settled line finds its room. The code of
    // 包间费 in the test above matches no room.
    listLine(101, "A01", "888", "888包间", 1, 100);
    listLine(102, "A02", "889", "889包间", 1, 100);
    listLine(103, "A03", "890", "890包间", 1, 100);
    // Room 890 was checked out early and opened again by another party.
    AddOpenBill(db(), {.bill = "KD9", .wristband = "A09"});
    // This unsettled line carries the code 890 under another bill, so settling A03's line must
    // leave the room at 占用.
    AddLine(db(),
            {.bill = "KD9", .wristband = "A09", .code = "890", .item = "890包间", .price = 80});

    board.mode = 2;
    {
        // The guard is opened by hand instead of through settle, so the board can be checked after
        // the rows are written and before they are committed.
        TransactionGuard guard(db());
        WriteSettledLines("ZD1");
        EXPECT_TRUE(board.calls.isEmpty()) << "the board waits for the commit";
        guard.commit();
    }
    // Releasing a room also clears its wristbands and sets the guests from 2 to 0, whether it
    // becomes 预订 or 可供.
    EXPECT_EQ(
        value("select [状态]||'|'||[来宾手牌]||'|'||[人数] from [手牌房间] where [编号]='888'"),
        "预订||0");
    EXPECT_EQ(value("select [状态] from [手牌房间] where [编号]='889'"), "可供");
    EXPECT_EQ(value("select [状态] from [手牌房间] where [编号]='890'"), "占用");
    // A released room gives two calls, first its icon and then the move between the counters. Room
    // 890 gives none because its state did not change.
    EXPECT_EQ(board.calls, (QStringList{"icon:888:预订", "counters:占用>预订", "icon:889:可供",
                                        "counters:占用>可供"}));

    // With the wristband board shown, nothing on the board changes; a
    // rollback leaves board and rooms as they were.
    execute("update [手牌房间] set [状态]='占用'");
    // The three list lines are still in 临时结帐单, so setting the rooms back to 占用 is enough to run
    // the same settlement again.
    board.calls.clear();
    board.mode = 1;
    settle([] { WriteSettledLines("ZD2"); });
    EXPECT_TRUE(board.calls.isEmpty());
    execute("update [手牌房间] set [状态]='占用'");
    board.mode = 2;
    {
        // The guard ends without a commit. The board calls that were waiting for it must be
        // dropped along with the rows, or the board would show rooms as free that are still
        // occupied.
        TransactionGuard guard(db());
        WriteSettledLines("ZD3");
    }
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(value("select count(*) from [手牌房间] where [状态]='占用'"), "3");
    EXPECT_EQ(value("select count(*) from [结帐清单] where [帐单号]='ZD3'"), "0");
}

TEST_F(SettlementRoutinesTest, ReleasingWristbandsByMode) {
    for (const char* w : {"A11", "A12", "A13", "B01"})
        AddUnit(db(), {.number = w, .type = "男宾", .nature = "男", .state = "占用"});
    AddReservation(db(), {.room = "A12"});
    // Each case starts from the same state, because a release deletes open bills and lines: KD1
    // holds A11 and A12, KD2 holds A13 and B01, and all four units are occupied.
    auto openBills = [this] {
        execute("delete from [顾客开单]");
        execute("delete from [顾客消费]");
        for (const char* w : {"A11", "A12"}) {
            AddOpenBill(db(), {.bill = "KD1", .wristband = w});
            AddLine(db(),
                    {.bill = "KD1", .wristband = w, .code = "G1", .item = "啤酒", .price = 10});
        }
        AddOpenBill(db(), {.bill = "KD2", .wristband = "A13"});
        AddLine(db(),
                {.bill = "KD2", .wristband = "A13", .code = "G1", .item = "啤酒", .price = 10});
        AddOpenBill(db(), {.bill = "KD2", .wristband = "B01"});
        AddLine(db(),
                {.bill = "KD2", .wristband = "B01", .code = "G1", .item = "啤酒", .price = 10});
        execute("update [手牌房间] set [状态]='占用'");
    };
    auto states = [this] {
        return value(
            "select group_concat([编号]||':'||[状态], ' ') from (select * from [手牌房间] "
            "order by [编号])");
    };
    auto open = [this] {
        return value(
            "select group_concat([手牌号], ' ') from (select [手牌号] from [顾客开单] "
            "order by rowid)");
    };

    openBills();
    // With kSeveralWristbands the whole bill KD1 is released, not just the A11 passed as the third
    // argument. A12 becomes 预订 because of its reservation.
    settle(
        [] { ReleaseSettledWristbands(SettleScope::OneBill, "KD1", "A11", kSeveralWristbands); });
    EXPECT_EQ(states(), "A11:可供 A12:预订 A13:占用 B01:占用");
    EXPECT_EQ(open(), "A13 B01");
    EXPECT_EQ(value("select count(*) from [顾客消费] where [帐单号]='KD1'"), "0");

    openBills();
    // Naming one wristband limits the release to it, so A11 stays open although it is on the same
    // bill.
    settle([] { ReleaseSettledWristbands(SettleScope::OneBill, "KD1", "A12", "A12"); });
    EXPECT_EQ(states(), "A11:占用 A12:预订 A13:占用 B01:占用");
    EXPECT_EQ(open(), "A11 A13 B01");

    openBills();
    // The chosen wristbands are read from 结帐手牌区 and may lie on different bills, here A11 on KD1
    // and A13 on KD2.
    InsertRow(db(), "结帐手牌区", {{"手牌号", "A11"}});
    InsertRow(db(), "结帐手牌区", {{"手牌号", "A13"}});
    board.calls.clear();
    // No open bill has the number 123, yet both wristbands are released, so the choice does not
    // depend on the bill number in this mode.
    settle([] {
        ReleaseSettledWristbands(SettleScope::ChosenWristbands, "123", "A13", kSeveralWristbands);
    });
    EXPECT_EQ(states(), "A11:可供 A12:占用 A13:可供 B01:占用");
    EXPECT_EQ(open(), "A12 B01");
    EXPECT_EQ(value("select group_concat([手牌号], ' ') from [顾客消费]"), "A12 B01");
    EXPECT_EQ(board.calls, (QStringList{"icon:A11:可供", "counters:占用>可供", "icon:A13:可供",
                                        "counters:占用>可供"}));

    openBills();
    // With SettleScope::None nothing is released, although the bill and wristband passed do exist.
    settle([] { ReleaseSettledWristbands(SettleScope::None, "KD1", "A11", kSeveralWristbands); });
    EXPECT_EQ(open(), "A11 A12 A13 B01");
}

TEST_F(SettlementRoutinesTest, MemberTotalsAndPoints) {
    // With 10 per point, 259.6 gives 25.96, cut to 25, and 120 + 25 = 145. The other cases must
    // leave the points at 120; without a check, 0 would be a divisor and -5 would take points
    // away.
    const struct {
        const char* name;
        bool pointsOn;
        double perPoint;
        bool earns;
        const char* points;
    } cases[] = {
        {"points on", true, 10, true, "145"},
        {"the member earns none", true, 10, false, "120"},
        {"points switched off", false, 10, true, "120"},
        {"an amount per point of 0", true, 0, true, "120"},
        {"a negative amount per point", true, -5, true, "120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from [会员信息]");
        AddMember(db(), {.number = "M001",
                         .name = "张三",
                         .earnsPoints = c.earns,
                         .points = 120,
                         .total = 1000});
        execute(QStringLiteral("update [会员设置] set [启用积分]=%1,[消费积分]=%2")
                    .arg(c.pointsOn ? 1 : 0)
                    .arg(c.perPoint));
        settle([] { AccrueMemberTotals("M001", 259.6); });
        EXPECT_EQ(value("select [当前积分] from [会员信息]"), c.points);
        // The spending total grows in every case, with or without points: 1000 + 259.6 = 1259.6.
        EXPECT_DOUBLE_EQ(scalar("select [累计消费金额] from [会员信息]").toDouble(), 1259.6);
    }
    // The quotient is -2.5; rounding down would give -3 and take one point too many from a refund.
    EXPECT_EQ(PointsEarned(-25, 10), -2) << "cut towards zero";
}

}  // namespace
