/*
 * Runs CheckOutRoom against a fixture database and checks how the room's line, its technician, the
 * room row and the board change together. The room number leads to its newest room line, and the
 * technician is reached through the commission row whose [标记编号] holds that line's number. A
 * missing line or commission row still leaves the room free. A failed write undoes the others and
 * keeps the board silent.
 */
#include "frontdesk/room_checkout.h"

#include "frontdesk_fixture.h"
#include "support/table_rows.h"

namespace {

// Room R01 occupied by A04 (two guests) on KD01 with its room line billed so
// far at 60, served by technician T01.
class RoomCheckoutTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        execute(
            "update [手牌房间] set [状态]='占用',[来宾手牌]='A04;',[人数]=2 where "
            "[编号]='R01'");
        test_rows::AddOpenBill(
            db(), {.bill = "KD01", .wristband = "A04", .total = 60, .arrival = clock.now()});
        line = test_rows::AddLine(db(), {.bill = "KD01",
                                         .wristband = "A04",
                                         .code = "R01",
                                         .item = "R01包间",
                                         .price = 30,
                                         .quantity = 2});
        execute("update [顾客消费] set [计费方式]='包间计时'");
        test_rows::InsertRow(db(), QStringLiteral("技师"),
                             {{"编号", "T01"}, {"当前状态", "忙"}, {"当前服务对象", "正在为A04"}});
        // Has to follow AddLine, because the commission row stores the number of the line and
        // check-out finds T01 through it.
        test_rows::InsertRow(db(), QStringLiteral("员工提成"),
                             {{"技师编号", "T01"}, {"服务项目", "R01包间"}, {"标记编号", line}});
    }
    QString lineRow(qint64 id) {
        return scalar(QStringLiteral("select [计费方式]||'|'||[消费金额] from [顾客消费] where "
                                     "[编号]=%1")
                          .arg(id))
            .toString();
    }
    QString technician() {
        return scalar("select [当前状态]||'|'||coalesce([当前服务对象],'') from [技师]").toString();
    }
    QString room() {
        return scalar(
                   "select [状态]||'|'||[来宾手牌]||'|'||[人数] from [手牌房间] where "
                   "[编号]='R01'")
            .toString();
    }

    qint64 line = 0;
    RecordingBoard board;
};

TEST_F(RoomCheckoutTest, TheLineStopsTheTechnicianIsFreedAndTheRoomBoardShowsItFree) {
    // In mode 2 the board must be told of the change; in mode 1 the rows change just the same but
    // the board gets no call.
    const struct {
        int mode;
        QStringList calls;
    } cases[] = {{2, {"icon:R01:可供", "counters:占用>可供"}}, {1, {}}};
    for (const auto& c : cases) {
        execute("update [手牌房间] set [状态]='占用' where [编号]='R01'");
        board.mode = c.mode;
        board.calls.clear();
        CheckOutRoom("R01");
        EXPECT_EQ(lineRow(line), "停止计费|60.0") << c.mode;
        EXPECT_EQ(technician(), "闲|");
        EXPECT_EQ(room(), "可供||0");
        EXPECT_EQ(board.calls, c.calls) << c.mode;
    }
    EXPECT_DOUBLE_EQ(scalar("select [消费金额] from [顾客开单]").toDouble(), 60);
}

TEST_F(RoomCheckoutTest, TheNewestRoomLineStopsAndMissingRowsOnlyFreeTheRoom) {
    // The room opened again for B01 after an earlier check-out.
    const qint64 newer = test_rows::AddLine(
        db(), {.bill = "KD02", .wristband = "B01", .code = "R01", .item = "R01包间", .price = 30});
    CheckOutRoom("R01");
    EXPECT_EQ(lineRow(line), "包间计时|60.0");
    // Only the mode is compared, since the newer line was added without a quantity.
    EXPECT_EQ(lineRow(newer).section('|', 0, 0), "停止计费");
    EXPECT_EQ(technician(), "忙|正在为A04");  // its row names the older line

    execute("delete from [员工提成]");
    execute("update [手牌房间] set [状态]='占用' where [编号]='R01'");
    CheckOutRoom("R01");
    EXPECT_EQ(technician(), "忙|正在为A04");

    execute("delete from [顾客消费]");
    execute("update [手牌房间] set [状态]='占用' where [编号]='R01'");
    CheckOutRoom("R01");
    EXPECT_EQ(room(), "可供||0");
}

TEST_F(RoomCheckoutTest, AFailingTechnicianUpdateLeavesEveryRowAsBefore) {
    // Whatever the order of the writes, the abort on the technician must also take back those to
    // the line and the room. Mode 2 is set because in mode 1 the call list would be empty even
    // after a success.
    execute("create trigger refuse before update on [技师] begin select raise(abort,'拒绝'); end");
    board.mode = 2;
    EXPECT_ANY_THROW(CheckOutRoom("R01"));
    EXPECT_EQ(lineRow(line), "包间计时|60.0");
    EXPECT_EQ(room(), "占用|A04;|2");
    EXPECT_TRUE(board.calls.isEmpty());
}

}  // namespace
