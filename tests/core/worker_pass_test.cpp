/*
 * Checks one run of the background worker against a fixed time. A pass prices the lines billed by
 * time, ends services whose reminder is due, lists reminders, deletes expired reservations and
 * finally updates the board. Each test puts rows into the database, calls pass(), which supplies
 * the window hooks and the stop flag, and reads the rows and the recorded board calls afterwards.
 * The last test covers the billing rules as plain functions, with no database.
 */
#include "core/worker_pass.h"

#include <gtest/gtest.h>

#include "platform/data/query.h"
#include "support/database_fixture.h"
#include "support/recording_board.h"
#include "support/table_rows.h"
#include "support/window_seams.h"

namespace {

using test_rows::InsertRow;

// All times in the tests are offsets from this instant, so billed minutes and due times do not
// depend on when the tests run.
const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 0));

class WorkerPassTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The tariff behind the expected amounts: 50 covers the first 60 minutes, then 30 is
        // charged per 60 minutes. A line of 150 minutes costs 50 + 90/60 * 30 = 95, and one of 30
        // minutes costs 50.
        InsertRow(db(), "钟点计费",
                  {{"包厢计费类型", "小时"},
                   {"计费单位(分钟)", 60},
                   {"单位价格(元)", 30},
                   {"计费时间片(分钟)", 15},
                   {"进店后多久开始计费(分钟)", 60},
                   {"最高消费", 0},
                   {"不足计费单位的计费方法", "按最小计费单位计费"},
                   {"费用1", 50},
                   {"开单时间2", 0},
                   {"费用2", 0}});
        test_rows::AddUnitType(
            db(), {.name = "豪华包", .kind = "区域类", .nature = "包厢", .billing = std::nullopt});
        // Every line made by line() belongs to this bill, and its total is checked after the
        // pricing.
        test_rows::AddOpenBill(db(), {.bill = "B1", .wristband = "001"});
    }

    // Returns the new row's id for later lookups. The start is a QVariant so that a test can store
    // text that is no time at all, and the amount can be preset to show whether the pass touched
    // the line.
    qint64 line(const QString& item, const QString& mode, double price, const QVariant& start,
                double amount = 0) {
        return InsertRow(db(), "顾客消费",
                         {{"帐单号", "B1"},
                          {"手牌号", "001"},
                          {"消费项目", item},
                          {"项目单价", price},
                          {"消费数量", 1},
                          {"消费金额", amount},
                          {"消费时间", start},
                          {"计费方式", mode}});
    }
    // The column name goes into the statement as text because an SQL parameter can stand for a
    // value but not for a column.
    QVariant column(qint64 id, const QString& name) {
        return scalar(
            QStringLiteral("select [%1] from [顾客消费] where [编号]=%2").arg(name).arg(id));
    }
    QStringList reminderList() {
        // Reads in rowid order and not by 序号, so wrong numbering shows in the result and is not
        // sorted away.
        Query q(db(), QStringLiteral("select [序号],[提醒内容] from [即时提醒] order by rowid"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            rows << q.field(0).asString() + QStringLiteral(":") + q.field(1).asString();
        }
        return rows;
    }
    // windowShown plays the part of the reminder window, which decides whether the list is
    // continued or begun anew. shows may be null when a test does not count how often the window
    // is asked for.
    WorkerPassResult pass(bool windowShown = false, int* shows = nullptr) {
        WorkerPassHooks hooks;
        hooks.reminderWindowShown = [windowShown] { return windowShown; };
        hooks.showReminders = [shows] {
            if (shows) ++*shows;
        };
        return RunWorkerPass(running, hooks, kNow);
    }

    // Handed to each pass as its permission to run; a test sets it to false beforehand to stop the
    // pass.
    std::atomic<bool> running{true};
    // Holds the same instant that pass() hands over, so code that reads the clock and code that is
    // given the time agree.
    FixedClock clock{kNow};
};

TEST_F(WorkerPassTest, PricesTimeBilledLinesAndLeavesTheOthers) {
    const qint64 hourly = line("V01包间", "小时", 30, kNow.addSecs(-150 * 60));
    const qint64 allDay = line("包间费", "按全天计费", 100, kNow.addSecs(-60 * 60));
    // With a price of zero there is nothing to divide by, so the line ends with its amount of 50
    // as the price and a quantity of 1.
    const qint64 priceZero = line("V02包间", "小时", 0, kNow.addSecs(-30 * 60));
    QList<qint64> untouched;
    // These modes are not billed by time. The preset amount of 7 would change if the pass priced
    // one of them.
    for (const char* mode : {"预设单价", "停止计费", "不计费", ""}) {
        untouched << line("啤酒", mode, 7, kNow.addSecs(-150 * 60), 7);
    }
    // A gift or a return is left alone even in hourly mode, because the ending of the item name
    // excludes it.
    untouched << line("V01包间(赠)", "小时", 30, kNow.addSecs(-150 * 60), 7);
    untouched << line("V01包间(退)", "小时", 30, kNow.addSecs(-150 * 60), 7);

    const WorkerPassResult result = pass();
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(result.errors.isEmpty());

    EXPECT_DOUBLE_EQ(column(hourly, "消费金额").toDouble(), 95);
    // The quantity is derived from the amount, 95 / 30 = 3.1666..., rounded to two places.
    EXPECT_DOUBLE_EQ(column(hourly, "消费数量").toDouble(), 3.17);
    EXPECT_DOUBLE_EQ(column(hourly, "项目单价").toDouble(), 30);
    EXPECT_DOUBLE_EQ(column(allDay, "消费金额").toDouble(), 50);
    EXPECT_DOUBLE_EQ(column(allDay, "消费数量").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(column(priceZero, "消费金额").toDouble(), 50);
    EXPECT_DOUBLE_EQ(column(priceZero, "消费数量").toDouble(), 1);
    EXPECT_DOUBLE_EQ(column(priceZero, "项目单价").toDouble(), 50);
    for (qint64 id : untouched) {
        EXPECT_DOUBLE_EQ(column(id, "消费金额").toDouble(), 7) << id;
        EXPECT_DOUBLE_EQ(column(id, "消费数量").toDouble(), 1) << id;
    }
    // The bill's total includes the lines the pass did not price: 95 + 50 + 50 + 42 = 237.
    EXPECT_DOUBLE_EQ(scalar("select [消费金额] from [顾客开单] where [帐单号]='B1'").toDouble(),
                     95 + 50 + 50 + 6 * 7);
}

TEST_F(WorkerPassTest, ALineThatSwitchesIsBookedAtTheNewPrice) {
    // The line has run for 2.5 hours, past this limit of 2, so the pass turns it into a whole-day
    // line.
    execute("update [全天计费] set [小时转全天]=2");
    execute("update [房间类型] set [全天房价]=200 where [项目名称]='豪华包'");
    // The item name V01包间 leads to unit V01, whose type 豪华包 has the whole-day price of 200;
    // without this row there would be no way from the line to that price.
    test_rows::AddUnit(db(), {.number = "V01",
                              .type = "豪华包",
                              .nature = "包厢",
                              .state = "占用",
                              .guests = 1,
                              .guestWristbands = "001"});
    const qint64 hourly = line("V01包间", "小时", 30, kNow.addSecs(-150 * 60));
    pass();
    EXPECT_EQ(column(hourly, "计费方式").toString(), "按全天计费");
    EXPECT_DOUBLE_EQ(column(hourly, "项目单价").toDouble(), 200);
    // The new price has to apply in the same pass: 200 * 0.5 = 100, not the 95 of the hourly
    // tariff.
    EXPECT_DOUBLE_EQ(column(hourly, "消费金额").toDouble(), 100);  // half a day
    EXPECT_DOUBLE_EQ(column(hourly, "消费数量").toDouble(), 0.5);
}

TEST_F(WorkerPassTest, AFailingRowIsRolledBackAloneAndReportedAsOneError) {
    // Comes before the good line, so the test also shows that a failure does not keep later rows
    // from being priced.
    const qint64 broken = line("V01包间", "小时", 30, "不是时间", 7);
    const qint64 hourly = line("V02包间", "小时", 30, kNow.addSecs(-150 * 60));
    WorkerPassResult result = pass();
    ASSERT_EQ(result.errors.size(), 1);
    // The message carries the line's id, which lets the reader find the row that failed.
    EXPECT_TRUE(result.errors[0].contains(QString::number(broken)));
    EXPECT_DOUBLE_EQ(column(broken, "消费金额").toDouble(), 7);
    EXPECT_DOUBLE_EQ(column(hourly, "消费金额").toDouble(), 95);
    // The next pass runs as well.
    execute(QStringLiteral("update [顾客消费] set [消费金额]=0 where [编号]=%1").arg(hourly));
    // The amount was set back to 0, so reaching 95 again proves that the second pass did its own
    // work. The error count is again 1 because each result starts empty.
    result = pass();
    EXPECT_EQ(result.errors.size(), 1);
    EXPECT_DOUBLE_EQ(column(hourly, "消费金额").toDouble(), 95);
}

TEST_F(WorkerPassTest, DueTechnicianRemindersEndTheServiceAndFreeOnlyARoom) {
    RecordingBoard board;
    // The board shows rooms, so freeing V01 moves its icon and counters.
    board.mode = 2;
    InsertRow(db(), "手牌房间",
              {{"编号", "V01"},
               {"类型", "区域类"},
               {"名称", "豪华包"},
               {"性质", "包厢"},
               {"状态", "占用"}});
    InsertRow(db(), "手牌房间", {{"编号", "002"}, {"类型", "手牌类"}, {"状态", "占用"}});
    const qint64 inRoom = line("按摩", "小时", 30, kNow.addSecs(-600));
    const qint64 outside = line("足疗", "小时", 30, kNow.addSecs(-600));
    const qint64 later = line("推拿", "小时", 30, kNow.addSecs(-600));
    test_rows::AddTechnician(db(), {.number = "T1", .name = "T1", .state = "忙", .serving = "A01"});
    // The commission row ties the technician to the consumption line whose billing has to stop.
    test_rows::AddCommission(db(), {.technician = "T1", .name = "T1", .line = inRoom});
    test_rows::AddTechnician(db(), {.number = "T2", .name = "T2", .state = "忙", .serving = "A01"});
    test_rows::AddCommission(db(), {.technician = "T2", .name = "T2", .line = outside});
    test_rows::AddTechnician(db(), {.number = "T3", .name = "T3", .state = "忙", .serving = "A01"});
    test_rows::AddCommission(db(), {.technician = "T3", .name = "T3", .line = later});
    // Fills in both the full time and the time of day; moving 详细时间 alone is enough later to make
    // T3's reminder due.
    auto remind = [&](const QString& tech, const QString& room, qint64 lineId,
                      const QDateTime& at) {
        InsertRow(db(), "技师提醒",
                  {{"详细时间", at},
                   {"提醒时间", at.time().toString("hh:mm:ss")},
                   {"提醒内容", tech + "到钟"},
                   {"提醒技师", tech},
                   {"包间编号", room},
                   {"消费编号", lineId},
                   {"提醒标志", false}});
    };
    remind("T1", "V01", inRoom, kNow.addSecs(-1));
    remind("T2", "002", outside, kNow.addSecs(-1));
    remind("T3", "V01", later, kNow);  // due only after now

    int shows = 0;
    const WorkerPassResult result = pass(false, &shows);
    EXPECT_TRUE(result.errors.isEmpty());
    EXPECT_EQ(result.remindersShown, 2);
    // Two reminders are due, but the window is asked for once per pass.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(scalar("select [当前状态] from [技师] where [编号]='T1'").toString(), "闲");
    EXPECT_EQ(scalar("select [当前服务对象] from [技师] where [编号]='T2'").toString(), "");
    EXPECT_EQ(scalar("select [当前状态] from [技师] where [编号]='T3'").toString(), "忙");
    EXPECT_EQ(column(inRoom, "计费方式").toString(), "停止计费");
    EXPECT_EQ(column(outside, "计费方式").toString(), "停止计费");
    EXPECT_EQ(column(later, "计费方式").toString(), "小时");
    EXPECT_EQ(scalar("select [状态] from [手牌房间] where [编号]='V01'").toString(), "可供");
    // 002 is a wristband and stays occupied: its guest is still in the house when the service
    // ends, while a room becomes free.
    EXPECT_EQ(scalar("select [状态] from [手牌房间] where [编号]='002'").toString(), "占用");
    EXPECT_EQ(scalar("select count(*) from [技师提醒] where [提醒标志]=1").toInt(), 2);
    EXPECT_EQ(reminderList(), QStringList({"1:T1到钟", "2:T2到钟"}));
    EXPECT_EQ(board.calls, QStringList({"icon:V01:可供", "counters:占用>可供", "items+count"}));

    // On the wristband board the room changes in the database only; the
    // recount sets the counters.
    board.mode = 1;
    board.calls.clear();
    // Occupied again, so that the second pass has a room to free.
    execute("update [手牌房间] set [状态]='占用' where [编号]='V01'");
    execute("update [技师提醒] set [详细时间]='2024-03-15 10:29:59' where [提醒技师]='T3'");
    // The window counts as shown this time, so T3 is added as number 3 and the first two entries
    // stay.
    pass(true);
    EXPECT_EQ(scalar("select [状态] from [手牌房间] where [编号]='V01'").toString(), "可供");
    EXPECT_EQ(board.calls, QStringList({"items+count"}));
    EXPECT_EQ(reminderList(), QStringList({"1:T1到钟", "2:T2到钟", "3:T3到钟"}));
}

TEST_F(WorkerPassTest, TheReminderListGrowsWhileShownAndStartsAgainAfterItClosed) {
    auto roomReminder = [&](const QString& text) {
        InsertRow(db(), "开房提醒",
                  {{"详细时间", kNow.addSecs(-60)},
                   {"提醒时间", "10:29:00"},
                   {"提醒内容", text},
                   {"提醒标志", false}});
    };
    roomReminder("A");
    // With the window closed the list starts at 1; the next pass finds it open and numbers B as 2.
    pass(false);
    roomReminder("B");
    pass(true);
    EXPECT_EQ(reminderList(), QStringList({"1:A", "2:B"}));
    roomReminder("C");
    pass(false);
    // A and B are gone because the window had closed before this pass, and numbering starts again.
    EXPECT_EQ(reminderList(), QStringList({"1:C"}));
    EXPECT_EQ(scalar("select count(*) from [开房提醒] where [提醒标志]=0").toInt(), 0);
}

TEST_F(WorkerPassTest, ExpiredReservationsAreDeletedAndTheirUnitsReleased) {
    RecordingBoard board;
    struct Case {
        const char* unit;
        const char* unitState;
        const char* reservation;
        int holdSeconds;  // relative to now
        bool deleted;
        const char* stateAfter;
    };
    // An expired reservation is deleted whether active or cancelled, but its unit is not always
    // freed: V02 is occupied and V03 has another active reservation. V05 ends exactly now and is
    // kept, since only a time before now counts as expired.
    const Case cases[] = {
        {"V01", "预订", "预订中", -60, true, "可供"}, {"V02", "占用", "预订中", -60, true, "占用"},
        {"V03", "预订", "已取消", -60, true, "预订"}, {"V04", "停用", "预订中", -60, true, "可供"},
        {"V05", "预订", "预订中", 0, false, "预订"},
    };
    for (const Case& c : cases) {
        test_rows::AddUnit(
            db(), {.number = c.unit, .type = "豪华包", .nature = "包厢", .state = c.unitState});
        InsertRow(db(), "预订包间",
                  {{"房间编号", c.unit},
                   {"预订状态", c.reservation},
                   {"保留时间", kNow.addSecs(c.holdSeconds)}});
    }
    // V03 is still held by an active reservation beside the cancelled one.
    InsertRow(db(), "预订包间",
              {{"房间编号", "V03"}, {"预订状态", "预订中"}, {"保留时间", kNow.addSecs(3600)}});
    EXPECT_TRUE(pass().errors.isEmpty());
    for (const Case& c : cases) {
        // The status is part of the condition so that V03's second, active reservation is not
        // counted as the cancelled one that should be gone.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from [预订包间] where [房间编号]='%1' "
                                        "and [预订状态]='%2'")
                             .arg(c.unit, c.reservation))
                      .toInt(),
                  c.deleted ? 0 : 1)
            << c.unit;
        EXPECT_EQ(
            scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]='%1'").arg(c.unit))
                .toString(),
            c.stateAfter)
            << c.unit;
    }
    EXPECT_EQ(board.calls, QStringList({"icon:V01:可供", "counters:预订>可供", "icon:V04:可供",
                                        "counters:预订>可供", "items+count"}));
}

TEST_F(WorkerPassTest, AStoppedPassEndsAtOnceAndLeavesTheBoard) {
    RecordingBoard board;
    const qint64 hourly = line("V01包间", "小时", 30, kNow.addSecs(-150 * 60));
    // Set before the pass begins, so no step may run: the line keeps its amount of 0, and even the
    // closing "items+count" call is missing.
    running = false;
    const WorkerPassResult result = pass();
    EXPECT_FALSE(result.completed);
    EXPECT_DOUBLE_EQ(column(hourly, "消费金额").toDouble(), 0);
    EXPECT_TRUE(board.calls.isEmpty());
}

struct LineRuleCase {
    const char* mode;
    const char* item;
    bool billed;
};

TEST(WorkerPassRulesTest, WhichLinesAreBilledByTimeAndTheirUnitsAndQuantities) {
    const LineRuleCase cases[] = {
        {"小时", "V01包间", true},      {"按全天计费", "包间费", true},
        {"", "V01包间", false},         {"预设单价", "啤酒", false},
        {"不计费", "V01包间", false},   {"停止计费", "按摩", false},
        {"小时", "V01包间(赠)", false}, {"按全天计费", "包间费(退)", false},
    };
    for (const LineRuleCase& c : cases) {
        EXPECT_EQ(IsTimeBilledLine(c.mode, c.item), c.billed) << c.mode << " " << c.item;
    }
    // The plain room fee names no unit, so the wristband number is used; otherwise the text before
    // 包间 is the unit. A name too short to hold both gives an empty string.
    EXPECT_EQ(TimeBilledUnit("包间费", "001"), "001");
    EXPECT_EQ(TimeBilledUnit("V01包间", "001"), "V01");
    EXPECT_EQ(TimeBilledUnit("V", "001"), "");
    EXPECT_DOUBLE_EQ(TimeBilledQuantity(95, 30), 3.17);
    EXPECT_DOUBLE_EQ(TimeBilledQuantity(50, 100), 0.5);
    // 0.125 is exact in binary, so this is a true tie: rounding half up would give 0.13, while
    // rounding to even gives 0.12.
    EXPECT_DOUBLE_EQ(TimeBilledQuantity(0.125, 1), 0.12);  // ties to even
}

}  // namespace
