/*
 * Checks that the console's panel for the selected unit follows changes made through other
 * windows. Each PanelCase selects a unit, makes one change and compares the panel both with a
 * stated label and with what a fresh click shows. Handlers for the windows are registered in
 * `modals` before the console command that opens them, because the command does not return until
 * they are done. The last test covers the timing: a refresh waits for the commit and is dropped on
 * rollback.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <functional>
#include <ostream>

#include "consumption_fixture.h"
#include "core/board.h"
#include "frontdesk/bill_merge.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/line_move.h"
#include "frontdesk/line_refund.h"
#include "frontdesk/registration_change.h"
#include "frontdesk/room_opening.h"
#include "frontdesk/unit_state.h"
#include "frontdesk/unit_swap.h"
#include "platform/data/connection.h"
#include "support/table_rows.h"
#include "with_console.h"

namespace {

// Declared ahead because PanelCase points to functions that take the fixture, while the fixture
// takes PanelCase as its parameter.
class ConsolePanelTest;

// A change to the unit the panel shows, made through the windows, and what
// the panel then shows: `label` with `shows`, or (without a label) nothing,
// the unit no longer being selected.
struct PanelCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* change;
    // kRoomBoard also makes the test occupy R02 and switch to the rooms before selecting.
    int board;
    const char* unit;
    void (*act)(ConsolePanelTest&);
    const char* label;
    const char* shows;
};

// GoogleTest finds this by the argument's type and prints the change in messages instead of the
// raw bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.change; }

// The console and the front desk's windows over the consumption club: A04
// and A01 occupied on KD01, A04 with its ticket of 20 and a deposit of 100,
// B01 occupied on KD02 with a tea of 5; the goods "G3" 果盘 68.
class ConsolePanelTest : public WithConsole<ConsumptionFixture>,
                         public ::testing::WithParamInterface<PanelCase> {
  protected:
    void SetUp() override {
        WithConsole<ConsumptionFixture>::SetUp();
        execute("update [手牌房间] set [状态]='占用' where [编号] in ('A01','B01')");
        test_rows::AddGoods(db(), {.code = "G3", .category = "饮料", .name = "果盘", .price = 68});
        test_rows::AddLine(
            db(), {.bill = "KD01", .wristband = "A04", .code = "001", .item = "门票", .price = 20});
        test_rows::AddOpenBill(
            db(), {.bill = "KD02", .wristband = "B01", .total = 5, .arrival = clock.now()});
        test_rows::AddLine(
            db(), {.bill = "KD02", .wristband = "B01", .code = "G2", .item = "红 茶", .price = 5});
        // The rows above were written directly to the database, so the board has to be built again
        // to show them.
        console->RebuildBoard();
    }

    QString text(const char* name) { return control<QLabel>(console.get(), name)->text(); }
    QTableView* grid() { return control<QTableView>(console.get(), "DBGrid1"); }
    // What the panel shows: the unit's labels, the list's caption and its lines.
    QStringList panel() {
        QStringList shown;
        // The order is fixed because the test compares with a literal list: seven labels first,
        // then one entry for each line with its cells joined by '|'. An empty grid therefore gives
        // exactly seven entries.
        for (const char* label :
             {"Label1", "Label11", "Label12", "Label13", "Label14", "Label15", "Panel12"})
            shown << text(label);
        for (int row = 0; row < grid()->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid()->model()->columnCount(); ++column)
                cells << grid()->model()->index(row, column).data().toString();
            shown << cells.join('|');
        }
        return shown;
    }
    // The panel as a fresh click on the selected unit shows it.
    QStringList clickedAgain() {
        // Loads the selected item anew, so the caller must first make sure that something is
        // selected.
        console->ShowUnitInfo(console->SelectedBoardItem);
        return panel();
    }
    // R02 held by A04 with its room line, the board showing the rooms.
    void occupyTheRoom() {
        // The guest's wristband is stored with a closing semicolon, which is why the expected room
        // captions end in "A04;".
        execute(
            "update [手牌房间] set [状态]='占用',[来宾手牌]='A04;',[人数]=1 where "
            "[编号]='R02'");
        // The line's number is needed to set its way of charging in the update that follows.
        const qint64 room = test_rows::AddLine(
            db(),
            {.bill = "KD01", .wristband = "A04", .code = "R02", .item = "R02包间", .price = 100});
        execute(QStringLiteral("update [顾客消费] set [计费方式]='大厅计时' where [编号]=%1")
                    .arg(room));
        // Comes after the writes, so that the rooms are listed with R02 already occupied.
        console->Image1MouseDown(300);
    }

    // The consumption window of the selected wristband runs `work`, then closes.
    void inConsumptionWindow(std::function<void(TzjxfForm*)> work) {
        // Runs when the command below opens the window. A failed ASSERT inside `work` leaves only
        // that function, so the window is still closed and the command can return.
        modals.on<TzjxfForm>([work](TzjxfForm* w) {
            work(w);
            w->BitBtn6Click();
        });
        console->RunConsoleCommand("ToolButton4Click");
    }
    // In that window, the ticket line picked and a correction button pressed.
    void onTheTicket(void (TzjxfForm::*button)()) {
        // The correction buttons act on the current line, so the ticket is picked first; if it is
        // not found, the button is not pressed.
        inConsumptionWindow([button](TzjxfForm* w) {
            ASSERT_TRUE(PickGridRow(control<QTableView>(w, "DBGrid2"), 3, "门票"));
            (w->*button)();
        });
    }
    // An entry that is missing gives index -1, which leaves the box without a choice.
    static void chooseIn(QWidget* w, const QString& entry) {
        auto* list = control<QComboBox>(w, "ComboBox1");
        list->setCurrentIndex(list->findText(entry));
    }

  public:
    // The changes of the table.
    static void AddConsumption(ConsolePanelTest& t) {
        // One 果盘 at 68 on top of the ticket of 20 makes the 88 expected on the panel.
        t.inConsumptionWindow([&t](TzjxfForm* w) {
            auto* goods = control<QTableView>(w, "DBGrid1");
            const int row = FindGridRow(goods, 0, "G3");
            ASSERT_GE(row, 0);
            w->DBGrid1CellClick(goods->model()->index(row, 0));
            control<QLineEdit>(w, "Edit2")->setText("1");
            w->BitBtn1Click();
            // Already while the window is still open.
            EXPECT_EQ(t.text("Label15"), "￥88.00");
        });
    }
    // The refund window opens from inside the consumption window, so its handler has to be
    // registered before that one is opened.
    static void RefundTheTicket(ConsolePanelTest& t) {
        t.modals.on<TgktcForm>([](TgktcForm* w) { w->BitBtn1Click(); });
        t.onTheTicket(&TzjxfForm::BitBtn2Click);
    }
    static void CompTheTicket(ConsolePanelTest& t) { t.onTheTicket(&TzjxfForm::BitBtn3Click); }
    // The ticket goes to B01, so the panel for A04 falls from 20 to 0. As with the refund, the
    // inner window's handler is registered first.
    static void MoveTheTicket(ConsolePanelTest& t) {
        t.modals.on<TxfzdForm>([](TxfzdForm* w) {
            chooseIn(w, "B01");
            w->BitBtn1Click();
        });
        t.onTheTicket(&TzjxfForm::BitBtn5Click);
    }
    // The guest leaves A04 for A02, but A04 stays selected, so its caption must become empty and
    // not follow the guest.
    static void SwapTheWristband(ConsolePanelTest& t) {
        t.modals.on<TthspForm>([](TthspForm* w) {
            chooseIn(w, "A02");
            w->BitBtn1Click();
        });
        t.console->RunConsoleCommand("N17Click");
    }
    // A04 is added first and so is the main one. The panel shows B01, the wristband whose bill
    // number changes from KD02 to KD01.
    static void MergeTheBills(ConsolePanelTest& t) {
        t.modals.on<TbtjsForm>([](TbtjsForm* w) {
            auto* left = control<QTableView>(w, "DBGrid1");
            for (const char* wristband : {"A04", "B01"}) {
                ASSERT_TRUE(PickGridRow(left, 1, wristband));
                w->SpeedButton1Click();
            }
            w->BitBtn1Click();
        });
        t.console->RunConsoleCommand("N22Click");
    }
    // The amount entered is added to the deposit: 100 and 50 give the 150 expected.
    static void PayMoreDeposit(ConsolePanelTest& t) {
        t.modals.on<TxgdjForm>([](TxgdjForm* w) {
            control<QLineEdit>(w, "CurrencyEdit2")->setText("50");
            w->BitBtn1Click();
        });
        t.console->RunConsoleCommand("N18Click");
    }
    static void CheckOutTheRoom(ConsolePanelTest& t) { t.console->RunConsoleCommand("N36Click"); }
    static void RegisterTheWristband(ConsolePanelTest& t) {
        t.modals.on<TlbdjForm>([](TlbdjForm* w) { w->BitBtn1Click(); });
        t.console->RunConsoleCommand("N25Click");
    }
    // "变为占用" in the state window, which opens the registration.
    static void CheckInFromTheStateWindow(ConsolePanelTest& t) {
        // Both handlers are registered before the command because the state window itself opens
        // the registration.
        t.modals.on<TspztForm>([](TspztForm* w) { w->SpeedButton2Click(); });
        t.modals.on<TlbdjForm>([](TlbdjForm* w) { w->BitBtn1Click(); });
        t.console->RunConsoleCommand("N19Click");
    }
    static void OpenTheRoom(ConsolePanelTest& t) {
        t.modals.on<TkfjForm>([](TkfjForm* w) {
            control<QLineEdit>(w, "Edit2")->setText("A02");
            // Setting the text sends no key, so Return is passed by hand to enter the wristband
            // before confirming.
            w->Edit2KeyPress(QLatin1Char('\r'));
            w->BitBtn1Click();
        });
        t.console->RunConsoleCommand("N35Click");
    }
    // The expected caption only shows that A04 still holds R02; whether the lines are up to date
    // comes from the comparison with a fresh click.
    static void ChangeTheTechnician(ConsolePanelTest& t) {
        t.modals.on<TxzjsForm>([](TxzjsForm* w) {
            ASSERT_TRUE(PickGridRow(control<QTableView>(w, "DBGrid1"), 0, "T02"));
            w->BitBtn1Click();
        });
        t.console->RunConsoleCommand("N40Click");
    }
    // The room checked out keeps its stopped line; disabled, the line shows
    // again.
    static void DisableTheLeftRoom(ConsolePanelTest& t) {
        // The check-out must come first: it takes the wristband off the room, so the caption
        // expected after disabling ends in spaces without a number.
        t.console->RunConsoleCommand("N36Click");
        t.modals.on<TspztForm>([](TspztForm* w) { w->SpeedButton4Click(); });
        t.console->RunConsoleCommand("N19Click");
    }
    // As the settings pages do after their writes.
    static void RebuildTheBoard(ConsolePanelTest& t) {
        // Removes A03 while A04 is the selected unit, so the selection is lost through the rebuild
        // and not because its own unit is gone. The rebuild is hung on the commit and therefore
        // reads the saved rows.
        TransactionGuard guard(t.db());
        t.execute("delete from [手牌房间] where [编号]='A03'");
        guard.afterCommit(RebuildBoardIfLinked);
        guard.commit();
    }
    static void ListTheTabAgain(ConsolePanelTest& t) {
        TransactionGuard guard(t.db());
        test_rows::AddUnit(
            t.db(),
            {.number = "A07", .type = "男宾", .nature = "男", .state = "可供", .kind = "手牌类"});
        // Lists again only the tab that A07 was added to. A04 still exists, yet the new listing
        // drops the selection and the panel must be emptied with it.
        guard.afterCommit([] {
            RefreshBoardTabIfShown(UnitTypeKey{"男宾", "男", kWristbandKind});
        });
        guard.commit();
    }
};

TEST_P(ConsolePanelTest, ThePanelShowsWhatTheChangeLeftInTheDatabase) {
    const PanelCase& c = GetParam();
    // Needed even for the case that opens R01, because this also brings the rooms onto the board.
    if (c.board == kRoomBoard) occupyTheRoom();
    console->ShowUnitInfo(QString::fromLatin1(c.unit));
    ASSERT_NE(console->SelectedBoardItem, nullptr);

    c.act(*this);
    // Taken before clickedAgain, whose click reloads the panel and would hide that it had not been
    // refreshed.
    const QStringList after = panel();
    if (!c.label) {
        EXPECT_EQ(console->SelectedBoardItem, nullptr);
        // Seven entries and no more: the default caption, six empty labels and no lines.
        EXPECT_EQ(after, (QStringList{"手牌信息", "", "", "", "", "", ""}));
        return;
    }
    ASSERT_NE(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(console->SelectedBoardItem->text(), c.unit);
    EXPECT_EQ(text(c.label), QString::fromUtf8(c.shows));
    // Also finds old values in labels or lines that the case does not name.
    EXPECT_EQ(after, clickedAgain()) << "the panel as the database now holds it";
}

// The amounts start from the fixture's ticket of 20 and deposit of 100. Spaces in the captions
// count, including those at the end of the one for the disabled room.
const PanelCase kChanges[] = {
    {"AddConsumption", "增加消费", kWristbandBoard, "A04", &ConsolePanelTest::AddConsumption,
     "Label15", "￥88.00"},
    {"Refund", "退单", kWristbandBoard, "A04", &ConsolePanelTest::RefundTheTicket, "Label15",
     "￥0.00"},
    {"Comp", "赠单", kWristbandBoard, "A04", &ConsolePanelTest::CompTheTicket, "Label15", "￥0.00"},
    {"Move", "转单", kWristbandBoard, "A04", &ConsolePanelTest::MoveTheTicket, "Label15", "￥0.00"},
    {"Swap", "调换手牌", kWristbandBoard, "A04", &ConsolePanelTest::SwapTheWristband, "Panel12",
     ""},
    {"Merge", "合并帐单", kWristbandBoard, "B01", &ConsolePanelTest::MergeTheBills, "Panel12",
     "B01手牌  消费清单"},
    {"RegistrationChange", "修改登记", kWristbandBoard, "A04", &ConsolePanelTest::PayMoreDeposit,
     "Label14", "￥150.00"},
    {"RoomCheckOut", "退房间", kRoomBoard, "R02", &ConsolePanelTest::CheckOutTheRoom, "Panel12",
     ""},
    {"Registration", "顾客开单", kWristbandBoard, "A02", &ConsolePanelTest::RegisterTheWristband,
     "Panel12", "A02手牌  消费清单"},
    {"StateWindowCheckIn", "手牌状态 (变为占用)", kWristbandBoard, "A02",
     &ConsolePanelTest::CheckInFromTheStateWindow, "Panel12", "A02手牌  消费清单"},
    {"RoomOpening", "开房间", kRoomBoard, "R01", &ConsolePanelTest::OpenTheRoom, "Panel12",
     "R01包间  消费清单    A02;"},
    {"TechnicianChange", "换服务生", kRoomBoard, "R02", &ConsolePanelTest::ChangeTheTechnician,
     "Panel12", "R02包间  消费清单    A04;"},
    {"StateWindowDisable", "手牌状态 (变为停用)", kRoomBoard, "R02",
     &ConsolePanelTest::DisableTheLeftRoom, "Panel12", "R02包间  消费清单    "},
    {"SettingsRebuild", "the settings windows' board rebuild", kWristbandBoard, "A04",
     &ConsolePanelTest::RebuildTheBoard, nullptr, nullptr},
    {"SettingsTabRefresh", "the settings windows' refresh of one tab", kWristbandBoard, "A04",
     &ConsolePanelTest::ListTheTabAgain, nullptr, nullptr},
};

// Without this function the cases would be named by their index and not by `name`.
INSTANTIATE_TEST_SUITE_P(EveryChange, ConsolePanelTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             return std::string(info.param.name);
                         });

// Uses the fixture without a parameter, so nothing it calls may use GetParam.
TEST_F(ConsolePanelTest, AChangeRolledBackLeavesThePanelAndTheNextSaveShowsItsOwnOnce) {
    console->ShowUnitInfo(QStringLiteral("A04"));
    const QStringList before = panel();
    {
        // Without a commit the guard rolls back at the end of the block, and the refresh asked for
        // inside must be dropped with the line.
        TransactionGuard guard(db());
        test_rows::AddLine(
            db(), {.bill = "KD01", .wristband = "A04", .code = "G3", .item = "果盘", .price = 68});
        RefreshBoardDetailAfterCommit();
    }  // rolled back
    EXPECT_EQ(panel(), before);
    EXPECT_EQ(text("Label15"), "￥20.00");

    // The same line again, this time saved. The result is 20 + 68 = 88; had the line that was
    // rolled back stayed, it would be 156.
    TransactionGuard guard(db());
    test_rows::AddLine(
        db(), {.bill = "KD01", .wristband = "A04", .code = "G3", .item = "果盘", .price = 68});
    RefreshBoardDetailAfterCommit();
    // Asked for twice in one transaction, the refresh must still wait for the commit and show the
    // line once.
    RefreshBoardDetailAfterCommit();
    EXPECT_EQ(text("Label15"), "￥20.00") << "not before the commit";
    guard.commit();
    EXPECT_EQ(text("Label15"), "￥88.00");
}

}  // namespace
