/*
 * Checks how reserving and releasing a unit change its state in the database, what the caller gets
 * back, and which changes reach the board. A written change returns the new state and a refused
 * one returns an empty string. Tests insert units and reservations with plain SQL, call the
 * functions, and read the state back from the same database.
 */
#include "core/unit_reservations.h"

#include <gtest/gtest.h>

#include "core/board.h"
#include "support/database_fixture.h"
#include "support/recording_board.h"

namespace {

class UnitReservationsTest : public DatabaseFixture {
  protected:
    void addUnit(const QString& number, const QString& state) {
        execute(QStringLiteral("insert into [手牌房间] ([编号],[名称],[性质],[状态]) "
                               "values('%1','男宾','男','%2')")
                    .arg(number, state));
    }
    void addReservation(const QString& unit, const QString& state) {
        execute(QStringLiteral("insert into [预订包间] ([预订状态],[房间编号]) values('%1','%2')")
                    .arg(state, unit));
    }
    QString stateOf(const QString& unit) {
        return scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]='%1'").arg(unit))
            .toString();
    }
};

TEST_F(UnitReservationsTest, ReservingMarksOnlyUnitsThatAreNeitherOccupiedNorReserved) {
    struct Case {
        QString state, written, after;
    };
    const Case cases[] = {
        {"可供", "预订", "预订"},
        {"停用", "预订", "预订"},
        {"占用", "", "占用"},
        {"预订", "", "预订"},
    };
    // Constructed before the loop so that it hears each call; the later check finds A1 and A2
    // alone, so the refused A3 and A4 never reached it.
    RecordingBoard board;
    int n = 0;
    for (const Case& c : cases) {
        const QString unit = QStringLiteral("A%1").arg(++n);
        addUnit(unit, c.state);
        EXPECT_EQ(ReserveUnitIfFree(unit), c.written) << c.state.toStdString();
        EXPECT_EQ(stateOf(unit), c.after) << c.state.toStdString();
    }
    EXPECT_EQ(board.calls, (QStringList{"state:A1:预订", "state:A2:预订"}));
    // A number without a row is answered like a refusal, with an empty string.
    EXPECT_EQ(ReserveUnitIfFree("nobody"), QString());
}

TEST_F(UnitReservationsTest, ReleasingFreesAUnitOnlyWhenNoActiveReservationIsLeft) {
    addUnit("B1", "预订");
    addReservation("B1", "预订中");
    // A cancelled row beside the active one shows that the status decides, not the mere presence
    // of a reservation.
    addReservation("B1", "已取消");
    EXPECT_TRUE(UnitHasActiveReservation("B1"));
    EXPECT_EQ(ReleaseUnitIfUnreserved("B1"), QString());
    // The answer follows the reservations: 预订 while one is active, 可供 after both rows are
    // cancelled below.
    EXPECT_EQ(ReleasedUnitState("B1"), "预订");

    execute("update [预订包间] set [预订状态]='已取消' where [房间编号]='B1'");
    EXPECT_FALSE(UnitHasActiveReservation("B1"));
    EXPECT_EQ(ReleasedUnitState("B1"), "可供");
    EXPECT_EQ(ReleaseUnitIfUnreserved("B1"), "可供");
    EXPECT_EQ(stateOf("B1"), "可供");

    // An occupied unit keeps its guests whatever happens to its reservations.
    addUnit("B2", "占用");
    EXPECT_EQ(ReleaseUnitIfUnreserved("B2"), QString());
    EXPECT_EQ(stateOf("B2"), "占用");
    // A reservation of another unit with a similar number does not count.
    addReservation("b3", "预订中");
    EXPECT_TRUE(UnitHasActiveReservation("B3")) << "unit numbers compare without case";
    EXPECT_FALSE(UnitHasActiveReservation("B33"));
}

}  // namespace
