/*
 * Tests the board that shows wristbands or rooms as one tab per type, with an icon for each unit's
 * state and five counters. The fixture gives a ConsoleBoard plain controls and a test database;
 * tests change rows, call one of the board's methods and read the result back through tabs, items
 * and counterTexts. The methods differ in how much they redo: a rebuild renews tabs, items and
 * counters and drops the selection, a refresh keeps the tabs and recounts on request, and the
 * others touch one tab, one item or only the counters. BoardMode decides which kind is shown, but
 * takes effect only at the next rebuild.
 */
#include "core/board.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <memory>

#include "support/database_fixture.h"
#include "support/table_rows.h"

namespace {

using namespace test_rows;

// The board on plain controls, as the console gives it its own.
class BoardTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The board gets pointers to the fixture's own controls, so these must outlive it.
        ConsoleBoard::Widgets w;
        w.pages = &pages;
        w.heading = &heading;
        for (size_t i = 0; i < counters.size(); ++i) w.counters[i] = &counters[i];
        w.wristbandMenu = &wristbandMenu;
        w.roomMenu = &roomMenu;
        board = std::make_unique<ConsoleBoard>();
        board->AttachBoard(w, nullptr, nullptr);
    }
    void TearDown() override {
        // The board goes first, while the database and the controls it points to still exist.
        board.reset();
        DatabaseFixture::TearDown();
    }

    // Tab captions in order.
    QStringList tabs() const {
        QStringList captions;
        for (int i = 0; i < pages.count(); ++i) captions << pages.tabText(i);
        return captions;
    }
    // "number:icon" of every item of a tab.
    QStringList items(int tab) const {
        QStringList list;
        QListWidget* view = board->BoardListViews.at(tab);
        for (int row = 0; row < view->count(); ++row) {
            // Text and icon number together, such as "A01:0" for a free unit or "A05:-1" for one
            // whose state has no icon.
            list << view->item(row)->text() + ":" +
                        QString::number(view->item(row)->data(kBoardIconRole).toInt());
        }
        return list;
    }
    QStringList counterTexts() const {
        QStringList texts;
        for (const QLabel& label : counters) texts << label.text();
        return texts;
    }

    // Two wristband types (one without units), one room type; units in every
    // state and one in a state outside the four.
    void addHouse() {
        AddUnitType(db(), {.name = "男宾", .kind = kWristbands, .nature = "男"});
        AddUnitType(db(), {.name = "VIP", .kind = kRooms, .nature = "房间"});
        AddUnitType(db(), {.name = "女宾", .kind = kWristbands, .nature = "女"});
        AddUnitType(db(), {.name = "贵宾", .kind = kWristbands, .nature = "男"});
        // A03 is added before A01 and A02 so that the expected lists show sorting by number and
        // not by insertion.
        AddUnit(db(), {.number = "A03", .type = "男宾", .nature = "男", .state = "占用"});
        AddUnit(db(), {.number = "A01", .type = "男宾", .nature = "男", .state = "可供"});
        AddUnit(db(), {.number = "A02", .type = "男宾", .nature = "男", .state = "预订"});
        AddUnit(db(), {.number = "A04", .type = "男宾", .nature = "男", .state = "停用"});
        AddUnit(db(), {.number = "A05", .type = "男宾", .nature = "男", .state = "维修"});
        AddUnit(db(), {.number = "A06", .type = "男宾", .nature = "男", .state = "可供"});
        AddUnit(db(), {.number = "B01", .type = "贵宾", .nature = "男", .state = "占用"});
        AddUnit(db(), {.number = "801", .type = "VIP", .nature = "房间", .state = "占用"});
        AddUnit(db(), {.number = "802", .type = "VIP", .nature = "房间", .state = "可供"});
    }

    QTabWidget pages;
    QLabel heading;
    std::array<QLabel, 5> counters;
    QMenu wristbandMenu;
    QMenu roomMenu;
    // Declared after the controls, so it is also destroyed before them.
    std::unique_ptr<ConsoleBoard> board;
};

TEST(BoardIcons, EachStateHasItsIconAndAnyOtherTextNone) {
    // The match is exact: "占用" with a trailing blank has no icon, just like an empty or unknown
    // state.
    const struct {
        const char* state;
        int icon;
    } cases[] = {{"可供", 0}, {"占用", 1},  {"预订", 2},  {"停用", 3},
                 {"", -1},    {"维修", -1}, {"占用 ", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(BoardIconIndex(QString::fromUtf8(c.state)), c.icon) << c.state;
    }
}

TEST_F(BoardTest, RebuildListsTheShownKindsTypesWithIconsAndTheFiveCounters) {
    addHouse();
    board->SelectedBoardItem = nullptr;
    board->RebuildBoard();

    // Tabs follow the order in which the types were added. A wristband tab shows its nature in
    // brackets, a room tab only its name.
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "女宾(女)", "贵宾(男)"}));
    EXPECT_EQ(board->BoardTabCount, 3);
    ASSERT_EQ(board->BoardListViews.size(), 3);
    EXPECT_EQ(items(0), (QStringList{"A01:0", "A02:2", "A03:1", "A04:3", "A05:-1", "A06:0"}));
    EXPECT_TRUE(items(1).isEmpty()) << "a type without units gives an empty tab";
    EXPECT_EQ(items(2), QStringList{"B01:1"});
    EXPECT_TRUE(board->BoardListViews[0]->item(4)->icon().isNull());
    EXPECT_FALSE(board->BoardListViews[0]->item(0)->icon().isNull());
    // Total, occupied, free, reserved, disabled: the unknown state only in the total.
    EXPECT_EQ(counterTexts(), (QStringList{"7", "2", "2", "1", "1"}));
    EXPECT_EQ(heading.text(), "手牌信息");
    EXPECT_EQ(board->SelectedBoardItem, nullptr);

    // Changing the mode alone does not redraw anything; the rebuild after it swaps the tabs,
    // items, counters and heading.
    board->BoardMode = kRoomBoard;
    board->RebuildBoard();
    EXPECT_EQ(tabs(), QStringList{"VIP"});
    EXPECT_EQ(items(0), (QStringList{"801:1", "802:0"}));
    EXPECT_EQ(counterTexts(), (QStringList{"2", "1", "1", "0", "0"}));
    EXPECT_EQ(heading.text(), "房间信息");
}

TEST_F(BoardTest, ASwitchOfKindShowsWhatChangedWhileTheOtherKindWasShown) {
    addHouse();
    board->RebuildBoard();
    // Kept to compare the pointer later: a type that still exists must get back the same list
    // widget after the switch to rooms and back.
    QListWidget* men = board->BoardListViews.at(0);
    board->BoardMode = kRoomBoard;
    board->RebuildBoard();
    EXPECT_EQ(tabs(), QStringList{"VIP"});

    // Meanwhile: a state, a unit, a new type and a type gone.
    execute("update [手牌房间] set [状态]='占用' where [编号]='A01'");
    AddUnit(db(), {.number = "A07", .type = "男宾", .nature = "男", .state = "停用"});
    AddUnitType(db(), {.name = "儿童", .kind = kWristbands, .nature = "其它"});
    AddUnit(db(), {.number = "C01", .type = "儿童", .nature = "其它", .state = "可供"});
    execute("delete from [房间类型] where [项目名称]='女宾'");

    board->BoardMode = kWristbandBoard;
    board->RebuildBoard();
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "贵宾(男)", "儿童(其它)"}));
    EXPECT_EQ(board->BoardTabCount, 3);
    EXPECT_EQ(board->BoardListViews.at(0), men) << "the tab of a type still there stays";
    EXPECT_EQ(items(0),
              (QStringList{"A01:1", "A02:2", "A03:1", "A04:3", "A05:-1", "A06:0", "A07:3"}));
    EXPECT_EQ(items(1), QStringList{"B01:1"});
    EXPECT_EQ(items(2), QStringList{"C01:0"});
    // A07 and C01 raise the total from 7 to 9. A01, now occupied, joins A03 and B01; A06 and C01
    // are free; A04 and A07 are disabled.
    EXPECT_EQ(counterTexts(), (QStringList{"9", "3", "2", "1", "2"}));
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_EQ(board->SelectedBoardItem, nullptr);
    EXPECT_EQ(board->FindBoardItem("801"), nullptr) << "the rooms are not on the board";
}

TEST_F(BoardTest, TheBoardHoldsEveryTypeBeyondNinetyOne) {
    // One unit for each type, so that the total counter and the last tab show whether any type was
    // left out.
    for (int i = 1; i <= 95; ++i) {
        const QString name = QStringLiteral("类型%1").arg(i);
        AddUnitType(db(), {.name = name, .kind = kWristbands, .nature = "男"});
        AddUnit(db(), {.number = QStringLiteral("N%1").arg(i),
                       .type = name,
                       .nature = "男",
                       .state = "可供"});
    }
    board->RebuildBoard();
    EXPECT_EQ(board->BoardTabCount, 95);
    EXPECT_EQ(pages.count(), 95);
    EXPECT_EQ(counterTexts().first(), "95");
    QListWidgetItem* last = board->SelectBoardItem("N95");
    ASSERT_NE(last, nullptr);
    // Index 94 is the 95th tab, so selecting an item also brings its tab to the front.
    EXPECT_EQ(pages.currentIndex(), 94);

    AddUnitType(db(), {.name = "类型96", .kind = kWristbands, .nature = "男"});
    // Adding a single tab must also work at this size, without a rebuild.
    board->AddBoardTab("类型96", "男", kWristbands);
    EXPECT_EQ(board->BoardTabCount, 96);
    EXPECT_EQ(pages.tabText(95), "类型96(男)");
}

TEST_F(BoardTest, RefreshKeepsTheTabsAndRecountsOnlyWhenAsked) {
    addHouse();
    board->RebuildBoard();
    QListWidgetItem* a01 = board->FindBoardItem("A01");
    // Selected before the rows change, to see whether the refresh keeps the selection on the same
    // item.
    board->SelectedBoardItem = a01;
    execute("update [手牌房间] set [状态]='占用' where [编号]='A01'");
    // A00 sorts before A01, so the refresh has to insert at the front and not merely append.
    AddUnit(db(), {.number = "A00", .type = "男宾", .nature = "男", .state = "可供"});

    // Without a recount the items follow the database while the counters keep their old values.
    board->RefreshBoardItems(false);
    EXPECT_EQ(board->SelectedBoardItem, a01) << "its unit is still in its tab";
    EXPECT_EQ(items(0).first(), "A00:0");
    EXPECT_EQ(items(0).at(1), "A01:1");
    EXPECT_EQ(counterTexts(), (QStringList{"7", "2", "2", "1", "1"})) << "no recount";

    board->RefreshBoardItems(true);
    // A00 makes 8 units; A01 has moved from free to occupied, giving 3, and A00 replaces it among
    // the free ones, which stay at 2.
    EXPECT_EQ(counterTexts(), (QStringList{"8", "3", "2", "1", "1"}));
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "女宾(女)", "贵宾(男)"}));

    // A selected unit that left its tab is no longer selected.
    execute("delete from [手牌房间] where [编号]='A01'");
    board->RefreshBoardItems(true);
    EXPECT_EQ(board->SelectedBoardItem, nullptr);
    EXPECT_EQ(board->FindBoardItem("A01"), nullptr);
    EXPECT_EQ(counterTexts(), (QStringList{"7", "2", "2", "1", "1"}));
}

TEST_F(BoardTest, RoomTabsRefreshByNameAloneWhileARebuildKeepsTheNature) {
    AddUnitType(db(), {.name = "VIP", .kind = kRooms, .nature = "房间"});
    AddUnit(db(), {.number = "801", .type = "VIP", .nature = "房间", .state = "可供"});
    // Same type name but another nature. The rebuild matches on both and leaves T01 out, while the
    // refresh of a room tab matches on the name alone and lists it, which also raises the total to
    // 2.
    AddUnit(db(), {.number = "T01", .type = "VIP", .nature = "台位", .state = "可供"});
    board->BoardMode = kRoomBoard;
    board->RebuildBoard();
    EXPECT_EQ(items(0), QStringList{"801:0"});
    board->RefreshBoardItems(true);
    EXPECT_EQ(items(0), (QStringList{"801:0", "T01:0"}));
    EXPECT_EQ(counterTexts().first(), "2");
}

TEST_F(BoardTest, TypeNamesWithABracketKeepTheirUnitsOnRefreshAndFilter) {
    // The caption of a room tab is the bare name, so the brackets here belong to the name and are
    // not a nature to be cut off.
    AddUnitType(db(), {.name = "豪华(大)", .kind = kRooms, .nature = "房间"});
    AddUnit(db(), {.number = "901", .type = "豪华(大)", .nature = "房间", .state = "占用"});
    // The caption becomes "A(1)(男)". Cutting it at the first bracket would look for a type "A" and
    // find no units.
    AddUnitType(db(), {.name = "A(1)", .kind = kWristbands, .nature = "男"});
    AddUnit(db(), {.number = "X1", .type = "A(1)", .nature = "男", .state = "占用"});

    board->RebuildBoard();
    EXPECT_EQ(tabs(), QStringList{"A(1)(男)"});
    board->RefreshBoardItems(true);
    EXPECT_EQ(items(0), QStringList{"X1:1"});
    board->FilterBoardByState("占用");
    EXPECT_EQ(items(0), QStringList{"X1:1"});

    board->BoardMode = kRoomBoard;
    board->RebuildBoard();
    EXPECT_EQ(tabs(), QStringList{"豪华(大)"});
    board->RefreshBoardItems(true);
    EXPECT_EQ(items(0), QStringList{"901:1"});
    board->FilterBoardByState("占用");
    EXPECT_EQ(items(0), QStringList{"901:1"});
}

TEST_F(BoardTest, TheStateFilterShowsOneStatePerTabAndLeavesTheCounters) {
    addHouse();
    board->RebuildBoard();
    const QStringList before = counterTexts();
    const struct {
        const char* state;
        QStringList first;
        QStringList third;
    } cases[] = {
        {"可供", {"A01:0", "A06:0"}, {}},
        {"占用", {"A03:1"}, {"B01:1"}},
        {"预订", {"A02:2"}, {}},
        {"停用", {"A04:3"}, {}},
    };
    // Sets a selection before each filter, because the filter must clear it. Each state starts
    // from the previous filter's result, so the lists have to come from the database and not from
    // the items still shown.
    for (const auto& c : cases) {
        board->SelectedBoardItem = board->BoardListViews[0]->item(0);
        board->FilterBoardByState(QString::fromUtf8(c.state));
        EXPECT_EQ(items(0), c.first) << c.state;
        EXPECT_EQ(items(2), c.third) << c.state;
        EXPECT_EQ(board->SelectedBoardItem, nullptr);
        // The counters keep describing the whole house while only one state is listed.
        EXPECT_EQ(counterTexts(), before);
    }
    // A plain refresh lifts the filter: all six units of the first tab are back.
    board->RefreshBoardItems(false);
    EXPECT_EQ(items(0).size(), 6);
}

TEST_F(BoardTest, SetUnitStateWritesTheRowAndPatchesTheFirstItem) {
    addHouse();
    board->RebuildBoard();
    // Writes the database and changes the item in place; the counters are not touched here.
    board->SetUnitState("A01", "占用");
    EXPECT_EQ(scalar("select [状态] from [手牌房间] where [编号]='A01'").toString(), "占用");
    EXPECT_EQ(items(0).first(), "A01:1");
    EXPECT_EQ(counterTexts(), (QStringList{"7", "2", "2", "1", "1"}))
        << "counters are the caller's";

    // From a state without an icon to one with an icon, then below the opposite way: the old
    // picture has to be removed, not only the number set to -1.
    board->SetUnitState("A05", "可供");
    EXPECT_EQ(items(0).at(4), "A05:0");
    EXPECT_FALSE(board->BoardListViews[0]->item(4)->icon().isNull());
    board->SetUnitState("A06", "清扫");
    EXPECT_EQ(items(0).at(5), "A06:-1");
    EXPECT_TRUE(board->BoardListViews[0]->item(5)->icon().isNull());

    // A room while the board shows wristbands: the database only.
    const QStringList before = items(0);
    // 802 has no item among the wristband tabs, yet its row must still be written.
    board->SetUnitState("802", "占用");
    EXPECT_EQ(scalar("select [状态] from [手牌房间] where [编号]='802'").toString(), "占用");
    EXPECT_EQ(items(0), before);
}

TEST_F(BoardTest, AdjustBoardCountersMovesOneUnitBetweenStateCounters) {
    // Starting from 10, 4, 3, 2, 1, a move from free to occupied gives 10, 5, 2, 2, 1. A text
    // outside the four states has no counter, so only the other side changes: from 维修 to occupied
    // raises occupied to 5 and lowers nothing. Equal states cancel out, and the total never moves.
    const struct {
        const char* from;
        const char* to;
        QStringList after;  // total, occupied, free, reserved, disabled
    } cases[] = {
        {"可供", "占用", {"10", "5", "2", "2", "1"}}, {"占用", "可供", {"10", "3", "4", "2", "1"}},
        {"预订", "停用", {"10", "4", "3", "1", "2"}}, {"停用", "预订", {"10", "4", "3", "3", "0"}},
        {"维修", "占用", {"10", "5", "3", "2", "1"}}, {"占用", "", {"10", "3", "3", "2", "1"}},
        {"可供", "可供", {"10", "4", "3", "2", "1"}},
    };
    for (const auto& c : cases) {
        // Writes the same starting values for each case, so that the cases do not build on each
        // other.
        board->WriteBoardCounters(BoardCounts{10, 4, 3, 2, 1});
        board->AdjustBoardCounters(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(counterTexts(), c.after) << c.from << " -> " << c.to;
    }
}

TEST_F(BoardTest, AddAndRefreshOneTabForTheSettingsWindows) {
    addHouse();
    board->RebuildBoard();
    // Kept from before the new type and its units, to show that neither adding nor listing one tab
    // recounts.
    const QStringList counts = counterTexts();

    AddUnitType(db(), {.name = "儿童", .kind = kWristbands, .nature = "其它"});
    board->AddBoardTab("儿童", "其它", kWristbands);
    EXPECT_EQ(tabs().last(), "儿童(其它)");
    EXPECT_EQ(board->BoardTabCount, 4);
    // The type has no units yet, so its tab starts empty and is filled by the refresh below.
    EXPECT_TRUE(items(3).isEmpty());

    AddUnit(db(), {.number = "C01", .type = "儿童", .nature = "其它", .state = "可供"});
    AddUnit(db(), {.number = "C02", .type = "儿童", .nature = "其它", .state = "停用"});
    board->SelectedBoardItem = nullptr;
    // Finds the tab by name, nature and kind and lists only that one again.
    board->RefreshBoardTab("儿童", "其它", kWristbands);
    EXPECT_EQ(items(3), (QStringList{"C01:0", "C02:3"}));
    EXPECT_EQ(counterTexts(), counts) << "counters are left to the next recount";

    // The selected item of a tab that is listed again is no longer selected.
    board->SelectedBoardItem = board->FindBoardItem("C01");
    board->RefreshBoardTab("儿童", "其它", kWristbands);
    EXPECT_EQ(board->SelectedBoardItem, nullptr);

    // The other kind, or a type without tab: nothing happens.
    AddUnit(db(), {.number = "803", .type = "VIP", .nature = "房间", .state = "可供"});
    board->RefreshBoardTab("VIP", "房间", kRooms);
    board->RefreshBoardTab("无此类", "男", kWristbands);
    EXPECT_EQ(board->BoardTabCount, 4);
    EXPECT_EQ(items(3), (QStringList{"C01:0", "C02:3"}));
}

TEST_F(BoardTest, SelectBoardItemFindsTheFirstItemAcrossTabs) {
    addHouse();
    board->RebuildBoard();
    QListWidgetItem* found = board->SelectBoardItem("B01");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(board->SelectedBoardItem, found);
    // B01 is in the third tab: the search goes across tabs, turns to the one with the match and
    // makes the item current and selected there.
    EXPECT_EQ(pages.currentIndex(), 2);
    EXPECT_TRUE(found->isSelected());
    EXPECT_EQ(board->BoardListViews[2]->currentItem(), found);

    // An unknown number also clears the earlier selection, so a caller cannot go on working with
    // B01 by mistake.
    EXPECT_EQ(board->SelectBoardItem("Z99"), nullptr);
    EXPECT_EQ(board->SelectedBoardItem, nullptr);
}

TEST_F(BoardTest, TheSettingsWindowsReachTheBoardThroughTheLink) {
    addHouse();
    board->RebuildBoard();
    // Used through the base reference, as the settings windows would: the calls take one
    // UnitTypeKey instead of name, nature and kind apart, and must have the same effect as the
    // board's own methods.
    BoardLink& settingsView = *board;
    EXPECT_EQ(settingsView.ShownBoardMode(), 1);

    AddUnitType(db(), {.name = "儿童", .kind = kWristbands, .nature = "其它"});
    settingsView.AddBoardTab(UnitTypeKey{"儿童", "其它", kWristbands});
    EXPECT_EQ(tabs().last(), "儿童(其它)");
    AddUnit(db(), {.number = "C01", .type = "儿童", .nature = "其它", .state = "预订"});
    settingsView.RefreshBoardTab(UnitTypeKey{"儿童", "其它", kWristbands});
    EXPECT_EQ(items(3), QStringList{"C01:2"});

    // C01 and its tab survive the rebuild, but the selection does not. A refresh would have kept
    // it, as the test of A01 shows.
    board->SelectedBoardItem = board->FindBoardItem("C01");
    execute("delete from [房间类型] where [项目名称]='女宾'");
    settingsView.RebuildBoard();
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "贵宾(男)", "儿童(其它)"}));
    EXPECT_EQ(board->SelectedBoardItem, nullptr);
    // C01 raises the total to 8 and joins A02 among the reserved; the deleted type had no units,
    // so nothing else changes.
    EXPECT_EQ(counterTexts(), (QStringList{"8", "2", "2", "2", "1"}));
}

}  // namespace
