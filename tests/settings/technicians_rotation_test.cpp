// The daily shift rotation at the console's start.
#include <gtest/gtest.h>

#include "platform/data/query.h"
#include "settings/shift_rotation.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

namespace {

// The expected value is (current + days) modulo count: 2 + 1 of 3 wraps to 0, and -1 + 3 of 3
// gives 2. With a count of zero there is nothing to divide by, and the result is -1.
TEST(RotatedShiftIndex, CountsTheDaysAroundTheRotatingShifts) {
    const struct {
        int current;
        qint64 days;
        int count;
        int expected;
    } cases[] = {
        {0, 1, 3, 1},
        {2, 1, 3, 0},
        {1, 3, 3, 1},
        {0, 2, 3, 2},
        {-1, 3, 3, 2},  // a shift outside the list: as from before its first
                        // entry
        {-1, 1, 2, 0},
        {0, 365, 2, 1},
        {0, 7, 1, 0},
        {1, 100000, 4, 1},
        {0, 1, 0, -1},  // nothing rotates
        {-1, 5, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RotatedShiftIndex(c.current, c.days, c.count), c.expected)
            << c.current << " + " << c.days << " of " << c.count;
    }
}

// Each technician gets a record and a rota row with the same shift and the marker times 'x' and
// 'y'. A row that was rotated shows real shift times instead, so an untouched row is easy to
// recognise.
class ShiftRotationTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // Rotation needs both switches on; the last test turns off each in turn.
        execute("update [技师状态] set [启用状态]=1,[自动排班]=1");
        // 值班 is flagged as not rotating and deliberately stands between the others. If it were
        // counted, J1 would move two places from 早班 to 中班 instead of 晚班.
        execute(
            "insert into [班次] values ('早班','08:00:00','16:00:00',0),"
            "('值班','00:00:00','23:59:59',1),('中班','12:00:00','20:00:00',0),"
            "('晚班','16:00:00','23:59:59',0)");
        addTechnician("J1", "早班", QDate(2024, 3, 13));  // two days ago
        addTechnician("J2", "晚班", QDate(2024, 3, 14));  // yesterday
        addTechnician("J3", "", QDate(2024, 3, 12));      // no shift yet, three days ago
        addTechnician("J4", "值班", QDate(2024, 3, 1));   // a shift that does not rotate
        addTechnician("J5", "早班", QDate(2024, 3, 15));  // dated today
        addTechnician("J6", "旧班", QDate(2024, 3, 14));  // a deleted shift rotates
    }
    void addTechnician(const QString& number, const QString& shift, const QDate& dated) {
        Query t(db(),
                "insert into [技师] ([编号],[服务班次],[起始时间],[终止时间]) values "
                "(:bh,:bc,'x','y')");
        t.bindText("bh", number);
        t.bindText("bc", shift);
        t.exec();
        Query r(db(),
                "insert into [技师排班] ([排班时间],[技师编号],[服务班次],[起始时间],"
                "[终止时间]) values (:d,:bh,:bc,'x','y')");
        r.bindDate("d", dated);
        r.bindText("bh", number);
        r.bindText("bc", shift);
        r.exec();
    }
    // Joins shift, start, end and date, so one comparison also catches a row whose shift moved but
    // whose times or date did not.
    QString rota(const QString& number) {
        Query q(db(),
                "select [服务班次],[起始时间],[终止时间],[排班时间] from [技师排班] where "
                "[技师编号]=:bh");
        q.bindText("bh", number);
        q.open();
        return q.field(0).asString() + " " + q.field(1).asString() + " " + q.field(2).asString() +
               " " + q.field(3).asDate().toString("yyyy-MM-dd");
    }
    QString technician(const QString& number) {
        Query q(db(), "select [服务班次],[起始时间],[终止时间] from [技师] where [编号]=:bh");
        q.bindText("bh", number);
        q.open();
        return q.field(0).asString() + " " + q.field(1).asString() + " " + q.field(2).asString();
    }

    // The days each row has to catch up are counted to this date, so J1, dated the 13th, moves by
    // two.
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
};

TEST_F(ShiftRotationTest, EachRowMovesByItsDaysThroughTheRotatingShifts) {
    // With indexes 0 to 2, J1 goes 0 + 2 to 晚班, J2 goes 2 + 1 and wraps to 早班, J3 goes -1 + 3 to
    // 晚班 and J6 goes -1 + 1 to 早班. J4 keeps even its old date, and J5 has zero days to move.
    RotateShifts();
    // Rotating shifts in table order: 早班, 中班, 晚班.
    EXPECT_EQ(rota("J1"), "晚班 16:00:00 23:59:59 2024-03-15");
    EXPECT_EQ(technician("J1"), "晚班 16:00:00 23:59:59");
    EXPECT_EQ(rota("J2"), "早班 08:00:00 16:00:00 2024-03-15");
    EXPECT_EQ(rota("J3"), "晚班 16:00:00 23:59:59 2024-03-15");
    EXPECT_EQ(rota("J4"), "值班 x y 2024-03-01");
    EXPECT_EQ(technician("J4"), "值班 x y");
    EXPECT_EQ(rota("J5"), "早班 x y 2024-03-15");
    EXPECT_EQ(rota("J6"), "早班 08:00:00 16:00:00 2024-03-15");

    // A second start on the same day moves nobody.
    RotateShifts();
    EXPECT_EQ(rota("J1"), "晚班 16:00:00 23:59:59 2024-03-15");
    // One day later J1 moves a single place, from the last shift round to the first.
    clock.set(QDateTime(QDate(2024, 3, 16), QTime(9, 0)));
    RotateShifts();
    EXPECT_EQ(rota("J1"), "早班 08:00:00 16:00:00 2024-03-16");
}

TEST_F(ShiftRotationTest, NothingMovesWhenSwitchedOffOrWhenNoShiftRotates) {
    for (const char* setup :
         {"update [技师状态] set [自动排班]=0", "update [技师状态] set [启用状态]=0,[自动排班]=1",
          "update [技师状态] set [启用状态]=1; update [班次] set [不自动轮班]=1"}) {
        // All rounds share one database, so both switches and the shift flags are restored before
        // each set-up; otherwise an earlier round could be what stops the rotation.
        execute("update [技师状态] set [启用状态]=1,[自动排班]=1");
        execute("update [班次] set [不自动轮班]=0 where [班次]<>'值班'");
        // The third set-up holds two statements, which are run one at a time.
        for (const QString& part : QString::fromUtf8(setup).split(';')) execute(part);
        RotateShifts();
        // The old date and marker times show that nothing was written, so the next round starts
        // from the same rows. J3's text begins with a space because its shift is empty.
        EXPECT_EQ(rota("J1"), "早班 x y 2024-03-13") << setup;
        EXPECT_EQ(rota("J3"), " x y 2024-03-12") << setup;
    }
}

}  // namespace
