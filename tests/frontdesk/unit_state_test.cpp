/*
 * Checks what the unit state window does for each pairing of a unit's state with its four buttons,
 * and which window a double-click on the board opens. The first tests run the window alone, with a
 * recording board and a callback that notes the rooms to be opened. The wiring and dispatch tests
 * use the real console, where the double-click goes by the unit's current row, its board and the
 * operator's right. Switching between free and disabled writes the row and informs the board,
 * while registration, reservation and room opening are handed to their own windows.
 */
#include "frontdesk/unit_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QToolButton>

#include "frontdesk/arrival_pick.h"
#include "frontdesk/frontdesk_windows.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/reservation_entry.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk/room_opening.h"
#include "frontdesk_fixture.h"
#include "with_console.h"

namespace {

class UnitStateTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        // The super user passes the rights checks, so these tests see the state rules alone. The
        // test of rights switches to another operator.
        SetCurrentOperatorName(SuperUserName);
        test_rows::AddUnit(db(), {.number = "R02",
                                  .type = "豪华包",
                                  .nature = "包间",
                                  .state = "停用",
                                  .kind = "区域类"});
        test_rows::AddUnit(db(), {.number = "R03",
                                  .type = "豪华包",
                                  .nature = "包间",
                                  .state = "预订",
                                  .kind = "区域类"});
        registration = std::make_unique<TlbdjForm>();
        pick = std::make_unique<TxzydbkForm>();
        entry = std::make_unique<TyddjlrForm>();
        window = std::make_unique<TspztForm>();
        // The window only borrows these pointers; the fixture keeps the ownership.
        window->LbdjForm = registration.get();
        window->XzydbkForm = pick.get();
        window->YddjlrForm = entry.get();
        // Replaces room opening with a list, so a test can tell that a room was handed over
        // without the real window.
        window->OpenRoomOpening = [this](const QString& unit) { roomsOpened << unit; };
        // The handlers reject each of these windows as soon as it opens, so a press returns at
        // once. A test that needs to look inside adds its own handler for the next one.
        for (const char* name : {"TlbdjForm", "TxzydbkForm", "TyddjlrForm"}) {
            modals.always(QString::fromLatin1(name), [](QWidget* w) {
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            });
        }
    }
    void press(const QString& unit, int button) {
        window->PrepareFor(unit);
        // Differs from both Accepted and Rejected, so a result still at -1 afterwards means that
        // the button left the window open.
        window->setResult(-1);
        control<QToolButton>(window.get(), QStringLiteral("SpeedButton%1").arg(button).toLatin1())
            ->click();
    }

    RecordingBoard board;
    std::unique_ptr<TlbdjForm> registration;
    std::unique_ptr<TxzydbkForm> pick;
    std::unique_ptr<TyddjlrForm> entry;
    // Declared after the three windows it points to. Members are destroyed in reverse order, so
    // this one goes first and never holds a dangling pointer.
    std::unique_ptr<TspztForm> window;
    QStringList roomsOpened;
};

TEST_F(UnitStateTest, TheWindowShowsTheUnitAndFourFlatButtons) {
    window->PrepareFor("A05");
    EXPECT_EQ(window->windowTitle(), "手牌状态");
    // Equal limits mean that the operator cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    for (const auto& [name, text] :
         std::vector<std::pair<const char*, QString>>{{"Label1", "所选手牌："},
                                                      {"Label2", "当前状态："},
                                                      {"Label3", "A05"},
                                                      {"Label4", "停用"}}) {
        auto* label = control<QLabel>(window.get(), name);
        EXPECT_EQ(label->text(), text) << name;
        EXPECT_TRUE(label->font().bold()) << name;
    }
    // Qt applies style sheet colours when a widget is polished. Without this call the palette of a
    // window not yet shown could still hold the default colour.
    window->ensurePolished();
    for (const char* name : {"Label3", "Label4"}) {
        control<QLabel>(window.get(), name)->ensurePolished();
        EXPECT_EQ(control<QLabel>(window.get(), name)->palette().color(QPalette::WindowText),
                  QColor(0, 0, 255))
            << name;
    }
    const QStringList captions{"变为可供", "变为占用", "变为预订", "变为停用"};
    for (int i = 0; i < captions.size(); ++i) {
        // The buttons count from 1 in the order of the captions: free, occupied, reserved,
        // disabled. The tables below use the same numbers.
        auto* button = control<QToolButton>(window.get(),
                                            QStringLiteral("SpeedButton%1").arg(i + 1).toLatin1());
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_TRUE(button->autoRaise());
        EXPECT_FALSE(button->icon().isNull());
    }
}

TEST_F(UnitStateTest, PreparingReadsTheUnitOrLeavesEverythingEmpty) {
    window->PrepareFor("R02");
    EXPECT_EQ(control<QLabel>(window.get(), "Label3")->text(), "R02");
    EXPECT_EQ(control<QLabel>(window.get(), "Label4")->text(), "停用");
    EXPECT_EQ((QStringList{window->UnitKind, window->UnitTypeName, window->UnitNature}),
              (QStringList{"区域类", "豪华包", "包间"}));
    // Prepared right after R02, so the empty fields also show that nothing is left over from the
    // earlier unit.
    window->PrepareFor("X99");
    EXPECT_EQ(control<QLabel>(window.get(), "Label4")->text(), "");
    EXPECT_EQ(window->UnitKind, "");
    for (int button = 1; button <= 4; ++button) {
        press("X99", button);
        EXPECT_EQ(window->result(), QDialog::Accepted) << button;  // closed, no effect
    }
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(board.calls.isEmpty());
}

TEST_F(UnitStateTest, EachStateAndButtonDoesWhatTheTableSays) {
    const QString refused = "没有可寄托的主单，不能改变其状态！";
    struct Case {
        QString unit;
        int button;
        bool closes;
        QString prompt;
        QStringList shown;
        QStringList calls;
        QString stateAfter;
        QStringList rooms;
    };
    // All rows share one database, so their order matters. A01 is disabled by its last row and A05
    // is freed by its first, and no later row may count on their old state. The button of the
    // state a unit already has just closes the window. Leaving the occupied or reserved state is
    // refused, because only a bill or a reservation may end it.
    const Case cases[] = {
        // free
        {"A01", 1, true, "", {}, {}, "可供", {}},
        {"A01", 2, true, "", {"TlbdjForm"}, {}, "可供", {}},
        {"R01", 2, true, "", {}, {}, "可供", {"R01"}},
        {"A01", 3, true, "", {"TyddjlrForm"}, {}, "可供", {}},
        {"A01", 4, true, "", {}, {"counters:可供>停用", "icon:A01:停用"}, "停用", {}},
        // occupied
        {"A04", 1, false, refused, {}, {}, "占用", {}},
        {"A04", 2, true, "", {}, {}, "占用", {}},
        {"A04", 3, false, refused, {}, {}, "占用", {}},
        {"A04", 4, false, refused, {}, {}, "占用", {}},
        // reserved
        {"A06", 1, false, refused, {}, {}, "预订", {}},
        {"A06", 2, true, "", {"TxzydbkForm", "TlbdjForm"}, {}, "预订", {}},
        {"R03", 2, true, "", {}, {}, "预订", {"R03"}},
        {"A06", 3, true, "", {}, {}, "预订", {}},
        {"A06", 4, false, refused, {}, {}, "预订", {}},
        // disabled
        {"A05", 1, true, "", {}, {"state:A05:可供", "counters:停用>可供"}, "可供", {}},
        {"R02", 2, false, refused, {}, {}, "停用", {}},
        {"R02", 3, false, refused, {}, {}, "停用", {}},
        {"R02", 4, true, "", {}, {}, "停用", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 button %2").arg(k.unit).arg(k.button).toStdString());
        prompts.clear();
        board.calls.clear();
        roomsOpened.clear();
        // The list of shown windows grows over the whole test, so only the part added by this
        // press is compared.
        const int shownBefore = modals.shown().size();
        press(k.unit, k.button);
        // A refusal keeps the window open for another button; every other outcome closes it, even
        // when nothing changes.
        EXPECT_EQ(window->result(), k.closes ? QDialog::Accepted : -1);
        EXPECT_EQ(prompts.texts(), k.prompt.isEmpty() ? QStringList{} : QStringList{k.prompt});
        if (!k.prompt.isEmpty()) {
            EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Warning);
        }
        EXPECT_EQ(modals.shown().mid(shownBefore), k.shown);
        EXPECT_EQ(board.calls, k.calls);
        EXPECT_EQ(stateOf(k.unit), k.stateAfter);
        EXPECT_EQ(roomsOpened, k.rooms);
    }
}

TEST_F(UnitStateTest, ARoomIsDisabledWithoutAnIconWhileTheWristbandsAreShown) {
    // The recording board starts out showing the wristbands, so a disabled room moves the counters
    // but has no icon there to repaint.
    press("R01", 4);
    EXPECT_EQ(stateOf("R01"), "停用");
    EXPECT_EQ(board.calls, QStringList{"counters:可供>停用"});
    board.calls.clear();
    board.mode = 2;
    press("R02", 1);  // freed: the icon and the counters whatever the board shows
    EXPECT_EQ(board.calls, (QStringList{"state:R02:可供", "counters:停用>可供"}));
}

TEST_F(UnitStateTest, CountersMoveOnEitherBoardAndTheDisabledIconOnlyOnTheUnitsOwn) {
    struct Case {
        QString unit;
        int button;
        int boardMode;
        QStringList calls;
    };
    // In mode 1 the board shows wristbands, in mode 2 rooms. Disabling repaints the icon only when
    // the unit belongs to the board shown, as for A01 in mode 1 and R01 in mode 2. Freeing reports
    // the state in both modes. The order of calls differs as well: disabling moves the counters
    // first, freeing moves them last.
    const Case cases[] = {
        {"A01", 4, 1, {"counters:可供>停用", "icon:A01:停用"}},
        {"A01", 4, 2, {"counters:可供>停用"}},
        {"R01", 4, 1, {"counters:可供>停用"}},
        {"R01", 4, 2, {"counters:可供>停用", "icon:R01:停用"}},
        {"A05", 1, 1, {"state:A05:可供", "counters:停用>可供"}},
        {"A05", 1, 2, {"state:A05:可供", "counters:停用>可供"}},
        {"R02", 1, 1, {"state:R02:可供", "counters:停用>可供"}},
        {"R02", 1, 2, {"state:R02:可供", "counters:停用>可供"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 button %2 board %3")
                         .arg(k.unit)
                         .arg(k.button)
                         .arg(k.boardMode)
                         .toStdString());
        // Every unit appears twice, so its starting state is restored first: free for button 4,
        // disabled for button 1. Writing straight to the table adds no board calls.
        execute(QStringLiteral("update [手牌房间] set [状态]='%1' where [编号]='%2'")
                    .arg(k.button == 4 ? "可供" : "停用", k.unit));
        board.mode = k.boardMode;
        board.calls.clear();
        press(k.unit, k.button);
        EXPECT_EQ(board.calls, k.calls);
        EXPECT_EQ(stateOf(k.unit), k.button == 4 ? "停用" : "可供");
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
}

TEST_F(UnitStateTest, RightsComeBeforeTheState) {
    SetCurrentOperatorName("收银员");
    test_rows::GiveRight(db(), {.operatorName = "收银员", .right = "顾客开单", .allowed = false});
    test_rows::GiveRight(db(), {.operatorName = "收银员", .right = "预订管理", .allowed = false});
    // With the right this press would close the window without a word. The refusal therefore shows
    // that the right is checked before the state is looked at.
    press("A04", 2);  // occupied: would only close
    press("A01", 3);
    EXPECT_EQ(prompts.texts(),
              (QStringList{"对不起，您无权进行顾客开单操作！", "对不起，您无权进行预订管理！"}));
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Error);
    EXPECT_EQ(window->result(), -1);
    EXPECT_TRUE(modals.shown().isEmpty());
}

TEST_F(UnitStateTest, TheReservationEntryGetsTheUnitPickedAndTheWristbandIsStaged) {
    QStringList picked;
    // Runs once, ahead of the standing handler, and reads the grid while the window is still open.
    // The single entry in each column shows that only the chosen unit was handed over.
    modals.on<TyddjlrForm>([&](TyddjlrForm* w) {
        picked << GridColumnTexts(control<QTableView>(w, "DBGrid2"), 0).join(",")
               << GridColumnTexts(control<QTableView>(w, "DBGrid2"), 1).join(",");
        w->reject();
    });
    press("R01", 3);
    EXPECT_EQ(picked, (QStringList{"豪华包", "R01"}));
    QString main;
    modals.on<TlbdjForm>([&](TlbdjForm* w) {
        main = control<QLineEdit>(w, "Edit2")->text();
        w->reject();
    });
    press("A01", 2);
    EXPECT_EQ(main, "A01");
    // Read after the window was rejected. One staged wristband means that the unit was staged
    // once, by the press itself.
    EXPECT_EQ(registration->StagedCount, 1);
}

// Uses the console and its windows as wired in the program, so these tests cover the connections
// that UnitStateTest replaces.
class UnitStateWiringTest : public WithConsole<FrontdeskFixture> {};

TEST_F(UnitStateWiringTest, TheMenuAndTheDoubleClickOnADisabledUnitOpenIt) {
    QStringList seen;
    modals.always<TspztForm>([&](TspztForm* w) {
        seen << control<QLabel>(w, "Label3")->text() + ":" + control<QLabel>(w, "Label4")->text();
        w->reject();
    });
    console->RunConsoleCommand("N19Click");  // nothing selected: the table refuses
    // From the menu the window opens for an occupied unit too; the double-click opens it only for
    // a disabled one.
    selectOnBoard("A04");
    console->RunConsoleCommand("N32Click");
    console->NewListViewDblClick(selectOnBoard("A05"));
    EXPECT_EQ(console->SelectedBoardItem->text(), "A05");
    EXPECT_EQ(seen, (QStringList{"A04:占用", "A05:停用"}));
    EXPECT_EQ(prompts.texts(), QStringList{"请选定手牌调整状态！"});

    SetCurrentOperatorName("收银员");
    test_rows::GiveRight(db(), {.operatorName = "收银员", .right = "手牌状态", .allowed = false});
    prompts.clear();
    // The missing right stops the window before it is prepared, so the handler does not run and
    // the list stays at two.
    console->NewListViewDblClick(selectOnBoard("A05"));
    EXPECT_EQ(prompts.texts(), QStringList{"对不起，您无权进行手牌状态操作！"});
    EXPECT_EQ(seen.size(), 2);
    // The test itself double-clicks only a wristband, so this confirms that disabled rooms have an
    // entry as well.
    EXPECT_TRUE(windows->DoubleClick.HasRow(kRoomBoard, "停用"));
}

// "变为占用" on a room opens the real room opening: a reserved room after the
// arrival pick, also when the pick is cancelled.
TEST_F(UnitStateWiringTest, ARoomIsOpenedAfterThePickWhateverIsDoneThere) {
    test_rows::AddUnit(
        db(),
        {.number = "R03", .type = "豪华包", .nature = "包间", .state = "预订", .kind = "区域类"});
    addReservation("R03", "预订中", "孙", "2024-03-15 12:00:00");
    // A leftover from an earlier opening that was not finished. Preparing the window must clear
    // it, or A09 would be let into the next room.
    execute("insert into [开房手牌区] ([序号],[开房手牌]) values(1,'A09')");
    QStringList states;
    modals.always<TxzydbkForm>([](TxzydbkForm* w) { w->reject(); });
    modals.always<TkfjForm>([&](TkfjForm* w) {
        // Counted while the window is open, so a 0 shows that the clearing happens on preparation
        // and not on closing.
        states << w->RoomState + ":" + QString::number(count("开房手牌区"));
        w->reject();
    });
    TspztForm* window = windows->SpztForm.get();
    for (const char* room : {"R03", "R01"}) {
        window->PrepareFor(room);
        window->setResult(-1);
        control<QToolButton>(window, "SpeedButton2")->click();
        EXPECT_EQ(window->result(), QDialog::Accepted) << room;
    }
    EXPECT_EQ(modals.shown(), (QStringList{"TxzydbkForm", "TkfjForm", "TkfjForm"}));
    EXPECT_EQ(states, (QStringList{"预订:0", "可供:0"}));
    // Cancelling both windows leaves the reservation in force.
    EXPECT_EQ(stateOf("R03"), "预订");
}

}  // namespace

namespace {

// Checks the double-click table as a whole, with and without rights, on the wristband board and on
// the room board.
class BoardDispatchTest : public WithConsole<FrontdeskFixture> {};

TEST_F(BoardDispatchTest, EachBoardStateAndRightOpensItsWindow) {
    test_rows::AddUnit(
        db(),
        {.number = "R02", .type = "豪华包", .nature = "包间", .state = "停用", .kind = "区域类"});
    test_rows::AddUnit(
        db(),
        {.number = "R03", .type = "豪华包", .nature = "包间", .state = "预订", .kind = "区域类"});
    test_rows::AddUnit(
        db(),
        {.number = "R04", .type = "豪华包", .nature = "包间", .state = "占用", .kind = "区域类"});
    // Free when the board is built; in a state the board does not know when
    // double-clicked.
    test_rows::AddUnit(
        db(),
        {.number = "R05", .type = "豪华包", .nature = "包间", .state = "可供", .kind = "区域类"});
    test_rows::AddUnit(
        db(), {.number = "A07", .type = "男宾", .nature = "男", .state = "可供", .kind = "手牌类"});
    addReservation("R03", "预订中", "孙", "2024-03-15 12:00:00");
    QStringList roomsOpened;
    windows->SetRoomOpening([&](const QString& room) {
        // As room opening will: the arrival pick first on a reserved room.
        if (stateOf(room) == "预订") RunArrivalPick(windows->XzydbkForm.get(), room);
        roomsOpened << room;
    });
    // TkfjForm is not in the list because room opening is replaced above and never shows it.
    for (const char* name : {"TlbdjForm", "TxzydbkForm", "TzjxfForm", "TspztForm"}) {
        modals.always(QString::fromLatin1(name), [](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
    }
    struct Case {
        int board;
        QString unit;
        bool rights;
        QStringList shown;
        QString prompt;
        QStringList rooms;
    };
    const QString noCheckIn = "对不起，您无权进行顾客开单操作！";
    const QString noState = "对不起，您无权进行手牌状态操作！";
    // Rows stay grouped by board, wristbands first. An occupied wristband opens its window even
    // without rights, whereas an occupied room needs the check-in right. A reserved wristband goes
    // on to registration although the pick is rejected.
    const Case cases[] = {
        {kWristbandBoard, "A01", true, {"TlbdjForm"}, "", {}},
        {kWristbandBoard, "A01", false, {}, noCheckIn, {}},
        {kWristbandBoard, "A06", true, {"TxzydbkForm", "TlbdjForm"}, "", {}},
        {kWristbandBoard, "A06", false, {}, noCheckIn, {}},
        {kWristbandBoard, "A04", true, {"TzjxfForm"}, "", {}},
        {kWristbandBoard, "A04", false, {"TzjxfForm"}, "", {}},
        {kWristbandBoard, "A05", true, {"TspztForm"}, "", {}},
        {kWristbandBoard, "A05", false, {}, noState, {}},
        // Any other state: nothing, and no right is asked for.
        {kWristbandBoard, "A07", true, {}, "", {}},
        {kWristbandBoard, "A07", false, {}, "", {}},
        {kRoomBoard, "R02", true, {"TspztForm"}, "", {}},
        {kRoomBoard, "R02", false, {}, noState, {}},
        {kRoomBoard, "R01", true, {}, "", {"R01"}},
        {kRoomBoard, "R03", true, {"TxzydbkForm"}, "", {"R03"}},
        {kRoomBoard, "R04", true, {}, "", {"R04"}},
        {kRoomBoard, "R04", false, {}, noCheckIn, {}},
        // Any other state of a room: room opening, with the right.
        {kRoomBoard, "R05", true, {}, "", {"R05"}},
        {kRoomBoard, "R05", false, {}, noCheckIn, {}},
    };
    // The units were added after the console had been set up, so the board does not show them
    // until it is rebuilt.
    console->RebuildBoard();
    for (const Case& k : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(k.board).arg(k.unit).arg(k.rights).toStdString());
        SetCurrentOperatorName(k.rights ? SuperUserName : QStringLiteral("收银员"));
        // Rebuilds only on a change of board. The two rows of A07, and those of R05, thus run on
        // the board built while the unit was still free.
        if (console->BoardMode != k.board) {
            console->BoardMode = k.board;
            console->RebuildBoard();
        }
        prompts.clear();
        roomsOpened.clear();
        const int before = modals.shown().size();
        QListWidget* view = selectOnBoard(k.unit);
        // Changed after the item is selected: the board still shows a free unit, but the
        // double-click must go by the row as it is now.
        if (k.unit == "A07" || k.unit == "R05") {
            execute(QStringLiteral("update [手牌房间] set [状态]='维修' where [编号]='%1'")
                        .arg(k.unit));
        }
        console->NewListViewDblClick(view);
        // The clicked item becomes the selected one even if the operator is refused or the state
        // opens nothing.
        EXPECT_EQ(console->SelectedBoardItem ? console->SelectedBoardItem->text() : "", k.unit);
        EXPECT_EQ(modals.shown().mid(before), k.shown);
        EXPECT_EQ(prompts.texts(), k.prompt.isEmpty() ? QStringList{} : QStringList{k.prompt});
        EXPECT_EQ(roomsOpened, k.rooms);
    }

    // A wristband whose row went after the board was built: nothing opens.
    SetCurrentOperatorName(SuperUserName);
    console->BoardMode = kWristbandBoard;
    console->RebuildBoard();
    QListWidget* view = selectOnBoard("A02");
    // The item stays on the board and can still be double-clicked. With no row to read a state
    // from, the click must end without a window or a message, even for the super user.
    execute("delete from [手牌房间] where [编号]='A02'");
    prompts.clear();
    const int before = modals.shown().size();
    console->NewListViewDblClick(view);
    EXPECT_EQ(console->SelectedBoardItem ? console->SelectedBoardItem->text() : "", "A02");
    EXPECT_EQ(modals.shown().size(), before);
    EXPECT_TRUE(prompts.empty());
}

}  // namespace
