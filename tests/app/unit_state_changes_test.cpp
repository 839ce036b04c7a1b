// Every save that changes a unit's state, against a recording board: the
// board's icon and counter moves follow the commit, in the order each save
// has always made them, and a rollback leaves the board as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStringList>
#include <atomic>
#include <ostream>

#include "cashier/settlement_routines.h"
#include "core/current_operator.h"
#include "core/unit_row.h"
#include "core/unit_type_key.h"
#include "core/worker_pass.h"
#include "frontdesk/consumption_booking.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/room_checkout.h"
#include "frontdesk/room_opening.h"
#include "frontdesk/unit_state.h"
#include "frontdesk/unit_swap.h"
#include "platform/data/connection.h"
#include "support/database_fixture.h"
#include "support/recording_board.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

using test_rows::InsertRow;

// The other times hang on this one: the holds are offsets from it, and the reminder and the
// expired hold below are written to lie before it. Moving it means checking those too.
const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 0));

// Declared ahead because ChangeCase points to functions that take the fixture, while the fixture
// is itself parameterised on ChangeCase.
class UnitStateChangeTest;

// One save, the board it runs beside, the board's calls once it is
// committed, and the unit whose state it changes.
struct ChangeCase {
    const char* name;
    // Copied to the recording board's mode before the save: 1 is the wristband board and 2 the
    // room board.
    int board;
    // A plain function pointer, so the saves are static members that receive the fixture as an
    // argument. They are public because the table outside the class takes their addresses.
    void (*save)(UnitStateChangeTest&);
    // Compared in exact order. An empty list means that the save changes the unit's state while
    // the board is left alone.
    QStringList calls;
    const char* unit;
    const char* stateAfter;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// The club: the wristband type 男宾(男) with A01 free, A02 occupied on KD01,
// A03 reserved (held until 12:00) and A04 disabled; the room type 豪华包 with
// R01 free and R02 occupied by A02, whose room line T1 serves and which is
// reserved for later. The clock stands at 10:30.
class UnitStateChangeTest : public DatabaseFixture,
                            public ::testing::WithParamInterface<std::tuple<ChangeCase, bool>> {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(QStringLiteral("前台甲"));
        InsertRow(db(), "房间类型",
                  {{"项目名称", "男宾"}, {"项目类型", kWristbandKind}, {"项目性质", "男"}});
        InsertRow(db(), "房间类型",
                  {{"项目名称", "豪华包"},
                   {"项目类型", kRoomKind},
                   {"项目性质", "包间"},
                   {"容纳人数", 4}});
        unit("A01", "可供");
        unit("A02", "占用");
        unit("A03", "预订");
        unit("A04", "停用");
        unit("R01", "可供", kRoomKind);
        unit("R02", "占用", kRoomKind);
        test_rows::AddOpenBill(db(), {.bill = "KD01", .wristband = "A02"});
        // The new line's id is kept, because the commission row below and the reminder in
        // EndTechnicianService both refer to it. The line therefore has to be inserted before
        // either of them.
        roomLine = test_rows::AddLine(
            db(),
            {.bill = "KD01", .wristband = "A02", .code = "R02", .item = "R02包间", .price = 100});
        InsertRow(db(), "技师", {{"编号", "T1"}, {"姓名", "小李"}, {"当前状态", "忙"}});
        InsertRow(db(), "员工提成",
                  {{"技师编号", "T1"}, {"服务项目", "R02包间"}, {"标记编号", roomLine}});
        // 5400 seconds after 10:30 is 12:00, so a worker pass at kNow finds this hold still
        // running unless a test moves it.
        reservation("A03", kNow.addSecs(5400));
        // Held until 12:30. This is why ReleaseUnit is expected to leave R02 at "预订", whereas a
        // room checkout and the end of the technician's service are expected to leave it at "可供".
        reservation("R02", kNow.addSecs(7200));
    }
    void TearDown() override {
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }

    void unit(const QString& number, const QString& state, const QString& kind = kWristbandKind) {
        // Type and nature follow from the kind and have to match the names of the two 房间类型 rows
        // inserted in SetUp.
        const bool room = kind == kRoomKind;
        test_rows::AddUnit(db(), {.number = number,
                                  .type = room ? "豪华包" : "男宾",
                                  .nature = room ? "包间" : "男",
                                  .state = state,
                                  .kind = kind});
    }
    void reservation(const QString& unit, const QDateTime& heldUntil) {
        test_rows::AddReservation(db(), {.room = unit, .heldUntil = heldUntil});
    }
    QString stateOf(const QString& unit) {
        return scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]='%1'").arg(unit))
            .toString();
    }
    void runWorkerPass() {
        // The flag stays true throughout, so nothing asks the pass to stop early. The time is
        // handed in as kNow, which decides what counts as due or expired.
        const std::atomic<bool> running{true};
        RunWorkerPass(running, {}, kNow);
    }
    static void type(QWidget* window, const char* edit, const QString& text) {
        control<QLineEdit>(window, QString::fromLatin1(edit))->setText(text);
    }

  public:
    // The saves of the table.
    static void SettleWristband(UnitStateChangeTest&) {
        ReleaseSettledWristbands(SettleScope::OneBill, "KD01", "A02", "A02");
    }
    static void SettleReservedRoom(UnitStateChangeTest&) { ReleaseUnit("R02", kRoomKind); }
    static void EndTechnicianService(UnitStateChangeTest& t) {
        // The reminder fell due at 10:29, a minute before the pass, so the pass takes it up. It
        // names the technician, the room and the bill line that SetUp created.
        InsertRow(t.db(), "技师提醒",
                  {{"详细时间", kNow.addSecs(-60)},
                   {"提醒时间", "10:29:00"},
                   {"提醒内容", "T1到钟"},
                   {"提醒技师", "T1"},
                   {"包间编号", "R02"},
                   {"消费编号", t.roomLine},
                   {"提醒标志", false}});
        t.runWorkerPass();
    }
    static void ExpireReservation(UnitStateChangeTest& t) {
        // Moves the hold on A03 from 12:00 back to 10:00, half an hour before the pass, so that it
        // has run out.
        t.execute("update [预订包间] set [保留时间]='2024-03-15 10:00:00' where [房间编号]='A03'");
        t.runWorkerPass();
    }
    // The leading :: is needed because the member of the same name hides the free function.
    static void CheckOutRoom(UnitStateChangeTest&) { ::CheckOutRoom("R02"); }
    static void RegisterGuests(UnitStateChangeTest& t) {
        // The window opens on the reserved A03 and then takes the free A01 through the edit and
        // the Enter key, so one save occupies two wristbands. That is where the two pairs of board
        // calls in GuestsRegistered come from.
        t.registration.PrepareWithWristband("A03", "男宾", "男");
        type(&t.registration, "Edit1", "A01");
        t.registration.Edit1KeyPress(QLatin1Char('\r'));
        t.registration.BitBtn1Click();
    }
    void openRoom(const QString& room) {
        // A01 goes into whichever room is opened. R01 turns from free to occupied with it, while
        // R02 is occupied already, so there the wristband is the unit whose state changes.
        roomOpening.PrepareForRoom(ReadUnitRow(room));
        type(&roomOpening, "Edit2", "A01");
        roomOpening.Edit2KeyPress(QLatin1Char('\r'));
        roomOpening.BitBtn1Click();
    }
    static void OpenFreeRoom(UnitStateChangeTest& t) { t.openRoom("R01"); }
    static void AddToOccupiedRoom(UnitStateChangeTest& t) { t.openRoom("R02"); }
    static void SwapWristband(UnitStateChangeTest&) { SwapUnit(kWristbandKind, "A02", "A01"); }
    static void SwapRoom(UnitStateChangeTest&) { SwapUnit(kRoomKind, "R02", "R01"); }
    static void BookRoomItem(UnitStateChangeTest&) { OccupyRoom("R01", "A02"); }
    static void FreeDisabledUnit(UnitStateChangeTest& t) {
        t.unitState.PrepareFor("A04");
        t.unitState.SpeedButton1Click();
    }
    static void DisableFreeUnit(UnitStateChangeTest& t) {
        t.unitState.PrepareFor("A01");
        t.unitState.SpeedButton4Click();
    }

    RecordingPrompts prompts;
    ScriptedModals modals;
    FixedClock clock{kNow};
    RecordingBoard board;
    qint64 roomLine = 0;
    // The windows outlive the saves, whose work after the commit closes them.
    TlbdjForm registration;
    TkfjForm roomOpening;
    TspztForm unitState;
};

TEST_P(UnitStateChangeTest, TheBoardFollowsTheCommitAndNothingOfARollback) {
    const auto& [c, committed] = GetParam();
    board.mode = c.board;
    // Read before the save, so that a rollback is measured against the state the unit really had.
    const QString before = stateOf(c.unit);
    {
        // The save runs inside this outer transaction, so the test and not the save decides
        // whether the changes last. Leaving the block without commit() rolls them back.
        TransactionGuard save(db());
        c.save(*this);
        EXPECT_EQ(board.calls, QStringList{}) << "nothing before the commit";
        if (committed) save.commit();
    }
    // Checked after the block has closed, when the guard has either committed or rolled back and
    // any board calls held for the commit have been made.
    EXPECT_EQ(board.calls, committed ? c.calls : QStringList{});
    EXPECT_EQ(stateOf(c.unit), committed ? QString::fromUtf8(c.stateAfter) : before);
}

// Calls read "icon:unit:state" and "counters:from>to". Several saves appear twice, once for each
// board: the unit's state has to come out the same while the calls differ. The order is part of
// the expectation, as registering guests moves the counters before the icon and opening a room
// does the reverse. Disabling a free wristband moves the counters even on the room board, where
// its icon stays untouched.
const ChangeCase kChanges[] = {
    {"SettledWristband",
     1,
     &UnitStateChangeTest::SettleWristband,
     {"icon:A02:可供", "counters:占用>可供"},
     "A02",
     "可供"},
    {"SettledWristbandOnTheRoomBoard", 2, &UnitStateChangeTest::SettleWristband, {}, "A02", "可供"},
    {"SettledReservedRoom",
     2,
     &UnitStateChangeTest::SettleReservedRoom,
     {"icon:R02:预订", "counters:占用>预订"},
     "R02",
     "预订"},
    {"SettledRoomOnTheWristbandBoard",
     1,
     &UnitStateChangeTest::SettleReservedRoom,
     {},
     "R02",
     "预订"},
    {"TechnicianServiceEnded",
     2,
     &UnitStateChangeTest::EndTechnicianService,
     {"icon:R02:可供", "counters:占用>可供", "items+count"},
     "R02",
     "可供"},
    {"TechnicianServiceEndedOnTheWristbandBoard",
     1,
     &UnitStateChangeTest::EndTechnicianService,
     {"items+count"},
     "R02",
     "可供"},
    {"ReservationExpired",
     2,
     &UnitStateChangeTest::ExpireReservation,
     {"icon:A03:可供", "counters:预订>可供", "items+count"},
     "A03",
     "可供"},
    {"RoomCheckedOut",
     2,
     &UnitStateChangeTest::CheckOutRoom,
     {"icon:R02:可供", "counters:占用>可供"},
     "R02",
     "可供"},
    {"RoomCheckedOutOnTheWristbandBoard", 1, &UnitStateChangeTest::CheckOutRoom, {}, "R02", "可供"},
    {"GuestsRegistered",
     1,
     &UnitStateChangeTest::RegisterGuests,
     {"counters:预订>占用", "icon:A03:占用", "counters:可供>占用", "icon:A01:占用"},
     "A03",
     "占用"},
    {"GuestsRegisteredOnTheRoomBoard", 2, &UnitStateChangeTest::RegisterGuests, {}, "A01", "占用"},
    {"FreeRoomOpened",
     2,
     &UnitStateChangeTest::OpenFreeRoom,
     {"icon:R01:占用", "counters:可供>占用"},
     "R01",
     "占用"},
    {"FreeRoomOpenedOnTheWristbandBoard",
     1,
     &UnitStateChangeTest::OpenFreeRoom,
     {"icon:A01:占用"},
     "A01",
     "占用"},
    {"WristbandAddedToAnOccupiedRoom",
     2,
     &UnitStateChangeTest::AddToOccupiedRoom,
     {"icon:R02:占用"},
     "A01",
     "占用"},
    {"WristbandsSwapped",
     1,
     &UnitStateChangeTest::SwapWristband,
     {"icon:A02:可供", "icon:A01:占用"},
     "A01",
     "占用"},
    {"WristbandsSwappedOnTheRoomBoard", 2, &UnitStateChangeTest::SwapWristband, {}, "A02", "可供"},
    {"RoomsSwapped",
     2,
     &UnitStateChangeTest::SwapRoom,
     {"icon:R02:可供", "icon:R01:占用"},
     "R01",
     "占用"},
    {"RoomItemBooked", 2, &UnitStateChangeTest::BookRoomItem, {"icon:R01:占用"}, "R01", "占用"},
    {"RoomItemBookedOnTheWristbandBoard", 1, &UnitStateChangeTest::BookRoomItem, {}, "R01", "占用"},
    {"DisabledUnitFreed",
     2,
     &UnitStateChangeTest::FreeDisabledUnit,
     {"icon:A04:可供", "counters:停用>可供"},
     "A04",
     "可供"},
    {"FreeUnitDisabled",
     1,
     &UnitStateChangeTest::DisableFreeUnit,
     {"counters:可供>停用", "icon:A01:停用"},
     "A01",
     "停用"},
    {"FreeUnitDisabledOnTheRoomBoard",
     2,
     &UnitStateChangeTest::DisableFreeUnit,
     {"counters:可供>停用"},
     "A01",
     "停用"},
};

// Combine pairs each of the 22 changes with false and true, which makes 44 tests.
INSTANTIATE_TEST_SUITE_P(EverySave, UnitStateChangeTest,
                         ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ChangeCase, bool>>& info) {
                             // GoogleTest needs unique names made of letters and digits, so a new
                             // case needs a name of its own in that form. The flag adds the
                             // ending, as in "RoomCheckedOutRolledBack".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Committed" : "RolledBack");
                         });

}  // namespace
