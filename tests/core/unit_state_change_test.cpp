/*
 * Checks that a unit's row is written at once while the board's icons, counters and detail panel
 * wait for the outermost commit. Changes are described by a UnitStateChange, passed to
 * ChangeUnitState inside or outside a TransactionGuard, and compared with the ordered list of
 * calls a recording board received. Work that is rolled back must leave neither a row change nor a
 * board call. Without a transaction the board moves immediately, and without a board only the row
 * changes.
 */
#include "core/unit_state_change.h"

#include <gtest/gtest.h>

#include <QSet>
#include <ostream>

#include "core/board.h"
#include "platform/data/connection.h"
#include "support/database_fixture.h"
#include "support/recording_board.h"

namespace {

// A recording board that shows only some units, so an icon can miss, and
// records when its panel is shown again.
class PartialBoard : public RecordingBoard {
  public:
    // A2 and A3 are left out, so a request to move their icons reports a miss.
    QSet<QString> shown{QStringLiteral("A1"), QStringLiteral("R1")};
    bool SetBoardItemIcon(const QString& unitNumber, const QString& state) override {
        // The base class records the call first, so a missed icon still appears in calls; the
        // result returned here is what says whether an item moved.
        RecordingBoard::SetBoardItemIcon(unitNumber, state);
        return shown.contains(unitNumber);
    }
    void RefreshBoardDetail() override { calls << QStringLiteral("panel"); }
};

class UnitStateChangeTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        for (const char* unit : {"A1", "A2", "A3"}) addUnit(unit, kWristbandKind);
        addUnit("R1", kRoomKind);
    }
    // Every unit starts with guests "A9;" and a count of 3, so a test can tell kept guests from
    // rewritten ones.
    void addUnit(const QString& number, const QString& kind) {
        execute(QStringLiteral("insert into [手牌房间] ([编号],[类型],[状态],[来宾手牌],[人数]) "
                               "values('%1','%2','可供','A9;',3)")
                    .arg(number, kind));
    }
    // Joins state, guests and head count into one string such as "可供 A9; 3", which lets a single
    // comparison cover the whole write.
    QString row(const QString& unit) {
        return scalar(QStringLiteral("select [状态]||' '||[来宾手牌]||' '||[人数] from [手牌房间] "
                                     "where [编号]='%1'")
                          .arg(unit))
            .toString();
    }
    // Carries no guests and no counters and leaves the icon rule at its default, which moves the
    // icon only on the board that shows the unit's kind.
    static UnitStateChange occupy(const QString& unit) {
        return {.unit = unit, .kind = kWristbandKind, .newState = kUnitOccupied};
    }

    PartialBoard board;
};

// One change committed beside a board of one kind, and the board's calls.
struct MoveCase {
    const char* name;
    // The board's mode during the commit: 1 shows wristbands, 2 shows rooms.
    int board;
    UnitStateChange change;
    QStringList calls;
};

// GoogleTest finds this overload by argument lookup and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class BoardMovesTest : public UnitStateChangeTest,
                       public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BoardMovesTest, TheCommitMovesWhatTheChangeAsksFor) {
    const MoveCase& c = GetParam();
    board.mode = c.board;
    TransactionGuard save(db());
    ChangeUnitState(c.change);
    // Nothing may move before the commit, because a rollback could not take back an icon already
    // changed.
    EXPECT_EQ(board.calls, QStringList{});
    save.commit();
    EXPECT_EQ(board.calls, c.calls);
}

// The cases vary three choices: whether the icon moves, whether the counters move, and which goes
// first. WhenKindShown needs a board of the unit's kind, Always ignores the kind, and
// WhenIconMoved needs the icon call to succeed. A2 shows the last rule: its icon call is recorded
// but returns false, so no counters follow.
const MoveCase kMoves[] = {
    {"IconOnItsBoard",
     1,
     {.unit = "A1", .kind = kWristbandKind, .newState = "占用"},
     {"icon:A1:占用"}},
    {"NoIconOnTheOtherBoard", 2, {.unit = "A1", .kind = kWristbandKind, .newState = "占用"}, {}},
    {"IconOnAnyBoard",
     2,
     {.unit = "A1", .kind = kWristbandKind, .newState = "占用", .icon = BoardIconMove::Always},
     {"icon:A1:占用"}},
    {"CountersOnItsBoard",
     2,
     {.unit = "R1",
      .kind = kRoomKind,
      .newState = "可供",
      .counters = BoardCounterMove::WhenKindShown,
      .countedFrom = "占用"},
     {"icon:R1:可供", "counters:占用>可供"}},
    {"NoCountersOnTheOtherBoard",
     1,
     {.unit = "R1",
      .kind = kRoomKind,
      .newState = "可供",
      .counters = BoardCounterMove::WhenKindShown,
      .countedFrom = "占用"},
     {}},
    {"CountersOnAnyBoard",
     2,
     {.unit = "A1",
      .kind = kWristbandKind,
      .newState = "停用",
      .counters = BoardCounterMove::Always,
      .countedFrom = "可供"},
     {"counters:可供>停用"}},
    {"CountersBeforeTheIcon",
     1,
     {.unit = "A1",
      .kind = kWristbandKind,
      .newState = "占用",
      .counters = BoardCounterMove::WhenKindShown,
      .countedFrom = "预订",
      .countersFirst = true},
     {"counters:预订>占用", "icon:A1:占用"}},
    {"CountersAfterAnIconThatMoved",
     2,
     {.unit = "R1",
      .kind = kRoomKind,
      .newState = "可供",
      .counters = BoardCounterMove::WhenIconMoved,
      .countedFrom = "占用"},
     {"icon:R1:可供", "counters:占用>可供"}},
    {"NoCountersWhenNoItemShowsTheUnit",
     1,
     {.unit = "A2",
      .kind = kWristbandKind,
      .newState = "可供",
      .counters = BoardCounterMove::WhenIconMoved,
      .countedFrom = "占用"},
     {"icon:A2:可供"}},
};

INSTANTIATE_TEST_SUITE_P(EveryMove, BoardMovesTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// Absent guests and empty guests differ: A1 carries none and keeps "A9; 3", while A2 carries an
// empty RoomGuests and ends with no text and a count of 0, hence the two spaces in its expected
// row.
TEST_F(UnitStateChangeTest, TheRowIsWrittenWithTheGuestsOnlyWhenTheChangeCarriesThem) {
    ChangeUnitState(occupy("A1"));
    ChangeUnitState({.unit = "R1",
                     .kind = kRoomKind,
                     .newState = kUnitOccupied,
                     .guests = RoomGuests{"A1;A2;", 2}});
    ChangeUnitState(
        {.unit = "A2", .kind = kWristbandKind, .newState = kUnitFree, .guests = RoomGuests{}});
    EXPECT_EQ(row("A1"), "占用 A9; 3");
    EXPECT_EQ(row("R1"), "占用 A1;A2; 2");
    EXPECT_EQ(row("A2"), "可供  0");
}

TEST_F(UnitStateChangeTest, OneStepAfterTheOutermostCommitMovesEveryCommittedChangeInOrder) {
    TransactionGuard save(db());
    ChangeUnitState(occupy("A1"));
    {
        TransactionGuard inner(db());
        ChangeUnitState(occupy("A2"));
        inner.commit();
    }
    {
        // Leaves its scope without a commit, which rolls back A3 alone; the outer transaction and
        // its earlier changes go on.
        TransactionGuard undone(db());
        ChangeUnitState(occupy("A3"));
    }
    // Registered before the last change to A1, yet "next" is expected after it: the first change
    // set up one step that carries out all committed moves, including those added later.
    save.afterCommit([this] { board.calls << "next"; });
    ChangeUnitState({.unit = "A1", .kind = kWristbandKind, .newState = kUnitFree});
    EXPECT_EQ(board.calls, QStringList{});
    save.commit();
    EXPECT_EQ(board.calls, (QStringList{"icon:A1:占用", "icon:A2:占用", "icon:A1:可供", "next"}));
    EXPECT_EQ(row("A3"), "可供 A9; 3");
}

// The step that moves the board must not be lost when the change that first asked for it is rolled
// back; otherwise A2 would be committed in the database and never shown.
TEST_F(UnitStateChangeTest, ChangesAfterARolledBackFirstOneStillFollowTheCommit) {
    TransactionGuard save(db());
    {
        TransactionGuard undone(db());
        ChangeUnitState(occupy("A1"));
    }
    ChangeUnitState(occupy("A2"));
    save.commit();
    EXPECT_EQ(board.calls, QStringList{"icon:A2:占用"});

    {
        // Starts after the earlier commit has emptied the list of moves, so a repeated or leftover
        // call would show up as a second entry.
        TransactionGuard again(db());
        ChangeUnitState(occupy("A3"));
    }  // rolled back
    EXPECT_EQ(board.calls, QStringList{"icon:A2:占用"});
    EXPECT_EQ(row("A1"), "可供 A9; 3");
    EXPECT_EQ(row("A3"), "可供 A9; 3");
}

TEST_F(UnitStateChangeTest, OutsideATransactionTheBoardFollowsAtOnce) {
    ChangeUnitState({.unit = "A1",
                     .kind = kWristbandKind,
                     .newState = kUnitDisabled,
                     .counters = BoardCounterMove::Always,
                     .countedFrom = kUnitFree,
                     .countersFirst = true});
    // An icon on any board is the board's own SetUnitState, row and icon in one.
    ChangeUnitState({.unit = "A2",
                     .kind = kWristbandKind,
                     .newState = kUnitReserved,
                     .icon = BoardIconMove::Always,
                     .counters = BoardCounterMove::Always,
                     .countedFrom = kUnitFree});
    // For A1 countersFirst puts the counters ahead of the icon; A2 keeps the default order. A2
    // also gives "state:" here, whereas the same Always rule inside a transaction gives "icon:",
    // as in IconOnAnyBoard.
    EXPECT_EQ(board.calls, (QStringList{"counters:可供>停用", "icon:A1:停用", "state:A2:预订",
                                        "counters:可供>预订"}));
    EXPECT_EQ(row("A1"), "停用 A9; 3");
    EXPECT_EQ(row("A2"), "预订 A9; 3");
}

TEST_F(UnitStateChangeTest, ThePanelOfAChangedUnitIsShownAgainOnceAfterTheMoves) {
    // The panel is showing A2, so only changes to A2 call for it to be shown again.
    board.selected = "A2";
    {
        TransactionGuard save(db());
        ChangeUnitState(occupy("A1"));
        ChangeUnitState(occupy("A2"));
        RefreshBoardDetailAfterCommit();  // asked by the save as well: still once
        ChangeUnitState({.unit = "A2", .kind = kWristbandKind, .newState = kUnitFree});
        save.commit();
    }
    // Two changes to A2 and one explicit request end in a single "panel", placed after the last
    // icon so that the panel is drawn from the final state.
    EXPECT_EQ(board.calls, (QStringList{"icon:A1:占用", "icon:A2:占用", "icon:A2:可供", "panel"}));

    board.calls.clear();
    {
        TransactionGuard other(db());
        ChangeUnitState(occupy("A3"));
        other.commit();
    }
    {
        TransactionGuard undone(db());
        ChangeUnitState(occupy("A2"));
    }
    EXPECT_EQ(board.calls, QStringList{"icon:A3:占用"}) << "another unit; a rollback";

    board.calls.clear();
    ChangeUnitState({.unit = "A2",
                     .kind = kWristbandKind,
                     .newState = kUnitDisabled,
                     .counters = BoardCounterMove::Always,
                     .countedFrom = kUnitFree});
    EXPECT_EQ(board.calls, (QStringList{"icon:A2:停用", "counters:可供>停用", "panel"}))
        << "outside a transaction";
}

class UnitStateChangeWithoutBoardTest : public DatabaseFixture {};

// Derives from the database fixture directly, so no recording board is created.
TEST_F(UnitStateChangeWithoutBoardTest, OnlyTheRowIsWritten) {
    // A board left registered by another test would make the rest meaningless, so the test stops
    // here if there is one.
    ASSERT_EQ(CurrentBoardLink(), nullptr);
    execute("insert into [手牌房间] ([编号],[状态]) values('A1','可供')");
    // Always would hand row and icon to the board outside a transaction; with no board the row
    // still has to be written.
    ChangeUnitState({.unit = "A1",
                     .kind = kWristbandKind,
                     .newState = kUnitOccupied,
                     .icon = BoardIconMove::Always});
    EXPECT_EQ(scalar("select [状态] from [手牌房间] where [编号]='A1'").toString(), "占用");
}

}  // namespace
