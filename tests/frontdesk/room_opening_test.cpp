/*
 * Drives the room opening window from preparation to save and reads the results back from the
 * database. A test opens a room, stages wristbands in [开房手牌区], fills in deposit, minutes and
 * billing mode, and confirms with BitBtn1Click. The first staged wristband is the main one and
 * carries the room's lines and the deposit, while each wristband new to the house also gets its
 * own ticket and room fee lines. Later tests cover refusals, a failed save with a retry, the board
 * counters and the ways into the window.
 */
#include "frontdesk/room_opening.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include "core/unit_row.h"
#include "frontdesk/checkin_slip.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk_fixture.h"
#include "platform/data/database_error.h"
#include "with_console.h"

namespace {

// Beside the front desk's club: the room type "VIP" (capacity 2, minimum
// charge 100, all-day price 288, overcapacity fee 30, billed by "大厅计时"),
// the free room V01, V02 occupied by A04 (its bill KD0, deposit 50, one guest),
// the reserved room V03 and the disabled room V04.
class RoomOpeningTest : public WithConsole<FrontdeskFixture> {
  protected:
    void SetUp() override {
        WithConsole<FrontdeskFixture>::SetUp();
        execute(
            "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],[容纳人数],"
            "[最低消费],[全天房价],[超员费],[免门票]) values "
            "('VIP','区域类','包厢','大厅计时',2,100,288,30,0)");
        test_rows::AddUnit(
            db(),
            {.number = "V01", .type = "VIP", .nature = "包厢", .state = "可供", .kind = "区域类"});
        test_rows::AddUnit(
            db(),
            {.number = "V02", .type = "VIP", .nature = "包厢", .state = "占用", .kind = "区域类"});
        test_rows::AddUnit(
            db(),
            {.number = "V03", .type = "VIP", .nature = "包厢", .state = "预订", .kind = "区域类"});
        test_rows::AddUnit(
            db(),
            {.number = "V04", .type = "VIP", .nature = "包厢", .state = "停用", .kind = "区域类"});
        execute("update [手牌房间] set [来宾手牌]='A04;',[人数]=1 where [编号]='V02'");
        // The deposit of 50 is there so that a later test can tell adding to it from overwriting
        // it.
        test_rows::AddOpenBill(db(), {.bill = "KD0",
                                      .wristband = "A04",
                                      .deposit = 50,
                                      .arrival = QDateTime(QDate(2024, 3, 15), QTime(9, 0))});
        addReservation("V03", "预订中", "赵先生", "2024-03-15 12:00:00");
        window = windows->KfjForm.get();
        console->Image1MouseDown(300);  // the room board
    }

    // The window works on the row as read here, so a test that needs another room state or guest
    // count must update the table before calling this.
    void open(const QString& room) { window->PrepareForRoom(ReadUnitRow(room)); }
    // Takes the operator's path of typing a number and pressing Enter. It may raise the staging
    // question, which is answered through prompts, so a test that wants a refusal sets the answer
    // first.
    void stage(const QString& wristband) {
        edit("Edit2")->setText(wristband);
        window->Edit2KeyPress(QLatin1Char('\r'));
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(window, name); }
    QString label(const char* name) { return control<QLabel>(window, name)->text(); }
    QStringList listed() {
        QStringList items;
        auto* list = control<QListWidget>(window, "ListBox1");
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
    // Sorted by rowid and not by [序号], so that a gap or a wrong order in the numbering shows up in
    // the result.
    QStringList stagedRows() {
        Query q(db(), "select [序号],[开房手牌] from [开房手牌区] order by rowid");
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) rows << q.field(0).asString() + ":" + q.field(1).asString();
        return rows;
    }
    // Every line as "bill wristband code item price quantity amount mode".
    QStringList lines() {
        Query q(db(),
                "select [帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[消费数量],"
                "[消费金额],[计费方式] from [顾客消费] order by [编号]");
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            // An empty mode still adds its separator, which is why expected lines without a
            // billing mode end in a space.
            for (int c = 0; c < 8; ++c) cells << q.field(c).asString();
            rows << cells.join(' ');
        }
        return rows;
    }
    QString roomRow(const QString& room) {
        return scalar(QStringLiteral("select [状态]||' '||[来宾手牌]||' '||[人数] from [手牌房间] "
                                     "where [编号]='%1'")
                          .arg(room))
            .toString();
    }

    TkfjForm* window = nullptr;
};

// The prefix KD, the fixture's day 20240315 and the counter 0001. All wristbands newly opened in
// one save share this one bill number.
const QString kNew = QStringLiteral("KD202403150001");

TEST_F(RoomOpeningTest, ThePreparationShowsTheRoomItsTypeAndTheWristbandsNotInIt) {
    open("V02");
    EXPECT_EQ(label("Label11"), "V02");
    EXPECT_EQ(label("Label12"), "2");
    EXPECT_EQ(label("Label13"), "1");
    EXPECT_EQ(label("Label14"), "100.00");
    EXPECT_EQ(label("Label15"), "288.00");
    EXPECT_EQ(label("Label16"), "30.00");
    auto* combo = control<QComboBox>(window, "ComboBox1");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "不计费");
    EXPECT_EQ(combo->itemText(1), "大厅计时");
    EXPECT_EQ(combo->itemText(2), "按全天计费");
    EXPECT_EQ(combo->currentText(), "大厅计时");
    // A04 is in the room already and is left out.
    EXPECT_EQ(listed(), (QStringList{"A01", "A02", "A03", "A05", "A06", "B01"}));
    EXPECT_EQ(window->RoomState, "占用");
    EXPECT_EQ(window->RoomWristbands, "A04;");
    EXPECT_EQ(window->RoomGuestCount, 1);
    EXPECT_TRUE(control<QCheckBox>(window, "CheckBox1")->isChecked());
    auto* grid = control<QTableView>(window, "DBGrid1");
    // The widths are read after PrepareForRoom, so they hold for the grid once it is bound to the
    // staged rows.
    EXPECT_EQ(grid->columnWidth(0), 40);
    EXPECT_EQ(grid->columnWidth(1), 120);

    // A room without a type row: empty labels, counted as 0.
    test_rows::AddUnit(
        db(),
        {.number = "X01", .type = "无此类型", .nature = "包厢", .state = "可供", .kind = "区域类"});
    // The window is reused after V02, so empty labels also prove that the values of the earlier
    // room do not linger.
    open("X01");
    EXPECT_EQ(label("Label12"), "");
    EXPECT_EQ(label("Label16"), "");
    EXPECT_EQ(combo->currentText(), "不计费");
    stage("A01");
    window->BitBtn1Click();
    // One guest in a room whose capacity counts as 0 does not raise the capacity question. Without
    // a type row there is no limit to exceed.
    EXPECT_EQ(prompts.texts().size(), 1);  // the staging question alone
    EXPECT_EQ(roomRow("X01"), "占用 A01; 1");
}

TEST_F(RoomOpeningTest, StagingAsksForWristbandsNotInTheHouseAndUnstagingRenumbers) {
    open("V01");
    stage("A01");
    EXPECT_EQ(prompts.texts(), QStringList{"此手牌未开单，确定开房间时\n同时发手牌吗？"});
    // Holds for the next question only. A02 is refused, A04 asks nothing and A03 is accepted
    // again, which with A01's question makes three.
    prompts.answer(false);
    stage("A02");  // cancelled
    stage("A04");  // occupied: no question
    stage("A03");
    EXPECT_EQ(prompts.texts().size(), 3);
    EXPECT_EQ(stagedRows(), (QStringList{"1:A01", "2:A04", "3:A03"}));
    EXPECT_EQ(edit("Edit3")->text(), "A01");
    EXPECT_EQ(label("Label13"), "3");
    EXPECT_EQ(edit("Edit2")->text(), "");

    prompts.clear();
    // A staged wristband has left the list of those on offer, so it gets the "not in this list"
    // message. The text stays in the field, whereas a successful staging empties it.
    stage("A01");  // staged already
    EXPECT_EQ(prompts.texts(), QStringList{"手牌“A01”不在此列表中！"});
    EXPECT_EQ(edit("Edit2")->text(), "A01");

    // The main wristband unstaged: the first remaining one becomes main.
    Query& staged = vexmorDMForm->ADODS_kfspq;
    // Unstaging acts on the current record of the shared dataset, so the cursor is put on A01
    // first.
    staged.first();
    window->SpeedButton2Click();
    // The remaining rows move up from 2 and 3 to 1 and 2, keeping their order.
    EXPECT_EQ(stagedRows(), (QStringList{"1:A04", "2:A03"}));
    EXPECT_EQ(edit("Edit3")->text(), "A04");
    EXPECT_EQ(label("Label13"), "2");
    // The wristband returns to the end of the list, not to its place in the number order.
    EXPECT_EQ(listed().last(), "A01");
}

TEST_F(RoomOpeningTest, AFreeRoomOverCapacityBooksItsLinesOnTheMainWristband) {
    open("V01");
    for (const char* w : {"A01", "A02", "A03"}) stage(w);
    edit("CurrencyEdit1")->setText("100");
    edit("Edit1")->setText("15");
    prompts.clear();
    window->BitBtn1Click();
    EXPECT_EQ(prompts.texts(), QStringList{"追加手牌的数量超出了可容纳的人数，超出的\n"
                                           "人数将增加超员费！确定追加吗？"});
    // Three guests against a capacity of 2 are one too many, so the last line charges 1 × 30. The
    // minimum charge and the overcapacity fee are each written once, on the main wristband. Timed
    // lines start with quantity and amount 0, as nothing has been used yet.
    EXPECT_EQ(lines(), (QStringList{
                           kNew + " A01 abc123 最低消费 100 1 100 ",
                           kNew + " A01 V01 V01包间 30 0 0 大厅计时",
                           kNew + " A01 001 门票 20 1 20 ",
                           kNew + " A01 bcd234 包间费 30 0 0 大厅计时",
                           kNew + " A02 001 门票 20 1 20 ",
                           kNew + " A02 bcd234 包间费 30 0 0 大厅计时",
                           kNew + " A03 001 门票 20 1 20 ",
                           kNew + " A03 bcd234 包间费 30 0 0 大厅计时",
                           kNew + " A01 cde345 超员费 30 1 30 ",
                       }));
    EXPECT_DOUBLE_EQ(scalar("select [押金金额] from [顾客开单] where [手牌号]='A01'").toDouble(),
                     100);
    EXPECT_EQ(roomRow("V01"), "占用 A01;A02;A03; 3");
    for (const char* w : {"A01", "A02", "A03"}) EXPECT_EQ(stateOf(w), "占用") << w;
    // The 15 minutes are counted from the fixture's 10:30, which gives 10:45. The flag starts at
    // 0.
    EXPECT_EQ(scalar("select [详细时间]||' '||[提醒时间]||' '||[提醒内容]||' '||[提醒标志] "
                     "from [开房提醒]")
                  .toString(),
              "2024-03-15 10:45:00 10:45:00 V01房间已计时:15分钟！ 0");
    // CheckBox1 is ticked by the preparation, so saving without touching it prints exactly one
    // slip.
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(windows->KdxxreportForm->Line(1), "房间编号：V01");
    EXPECT_EQ(windows->KdxxreportForm->Line(2), "开单手牌：A01;A02;A03;");
    EXPECT_EQ(windows->KdxxreportForm->Line(3), "押金金额：100.00");
    EXPECT_EQ(windows->KdxxreportForm->Line(4), "进场时间：24-03-15 10:30");
}

TEST_F(RoomOpeningTest, AnOccupiedRoomGainsAWristbandAndItsOvercapacityFeeOnly) {
    // Fills V02 to its capacity of 2 before the window reads it. The one added guest then makes 3
    // and costs a single fee of 30.
    execute("update [手牌房间] set [人数]=2 where [编号]='V02'");
    open("V02");
    stage("A01");
    control<QCheckBox>(window, "CheckBox1")->setChecked(false);
    window->BitBtn1Click();
    EXPECT_EQ(prompts.texts().size(), 2);  // staging and capacity
    // An occupied room gets no second minimum charge and no second room line. The fee goes to A01,
    // the main wristband of this staging, and not to A04, who was there before.
    EXPECT_EQ(lines(), (QStringList{kNew + " A01 001 门票 20 1 20 ",
                                    kNew + " A01 bcd234 包间费 30 0 0 大厅计时",
                                    kNew + " A01 cde345 超员费 30 1 30 "}));
    EXPECT_EQ(roomRow("V02"), "占用 A04;A01; 3");
    EXPECT_EQ(count("开房提醒"), 0);
    EXPECT_EQ(previews.count(), 0);
}

TEST_F(RoomOpeningTest, AMainWristbandInTheHouseKeepsItsBillAndGainsTheDeposit) {
    open("V01");
    stage("A04");
    stage("A01");
    edit("CurrencyEdit1")->setText("100");
    auto* combo = control<QComboBox>(window, "ComboBox1");
    combo->setCurrentText("按全天计费");
    window->BitBtn1Click();
    // A04 is already in the house, so its lines go to the existing bill KD0 and it pays no new
    // ticket. The chosen all-day mode sets price and mode of the room line alone; A01's room fee
    // keeps the mode of the room type.
    EXPECT_EQ(lines(),
              (QStringList{
                  "KD0 A04 abc123 最低消费 100 1 100 ", "KD0 A04 V01 V01包间 288 0 0 按全天计费",
                  kNew + " A01 001 门票 20 1 20 ", kNew + " A01 bcd234 包间费 30 0 0 大厅计时"}));
    // The deposit is added to what the bill holds, 50 + 100 = 150, while the other wristband
    // starts at 0.
    EXPECT_DOUBLE_EQ(scalar("select [押金金额] from [顾客开单] where [手牌号]='A04'").toDouble(),
                     150);
    EXPECT_DOUBLE_EQ(scalar("select [押金金额] from [顾客开单] where [手牌号]='A01'").toDouble(),
                     0);
}

TEST_F(RoomOpeningTest, RefusalsAndCancelsWriteNothing) {
    open("V01");
    window->BitBtn1Click();
    EXPECT_EQ(prompts.texts(), QStringList{"没有发现预备开单的手牌！"});
    stage("A01");
    stage("A02");
    stage("A03");
    // Three wristbands already exceed the capacity, yet only the number message appears. The
    // deposit is therefore checked before the capacity question is asked.
    edit("CurrencyEdit1")->setText("abc");
    prompts.clear();
    window->BitBtn1Click();
    EXPECT_EQ(prompts.texts(), QStringList{"请输入有效的数值！"});
    edit("CurrencyEdit1")->setText("10");
    prompts.answer(false);
    window->BitBtn1Click();  // the capacity question cancelled
    window->BitBtn2Click();
    EXPECT_EQ(count("顾客开单"), 1);  // KD0 alone
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(count("开房提醒"), 0);
    // No bill number may be drawn either; a cancelled opening would otherwise leave a gap in the
    // day's numbering.
    EXPECT_EQ(count("开单帐号"), 0);
    // The wristband column is empty, hence the two spaces between the state and the count.
    EXPECT_EQ(roomRow("V01"), "可供  0");
}

TEST_F(RoomOpeningTest, AFailureMidSaveLeavesNothingAndARetryWritesOneSet) {
    // Lets the other tables be written and fails only when the row of V01 is updated, so the save
    // breaks off in the middle.
    execute(
        "create trigger [fail_room] before update on [手牌房间] when new.[编号]='V01' "
        "begin select raise(abort, 'forced'); end");
    open("V01");
    stage("A01");
    edit("Edit1")->setText("10");
    EXPECT_THROW(window->BitBtn1Click(), DatabaseError);
    EXPECT_EQ(count("顾客开单"), 1);
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(count("开房提醒"), 0);
    EXPECT_EQ(stateOf("A01"), "可供");
    EXPECT_EQ(previews.count(), 0);
    execute("drop trigger [fail_room]");
    // Nothing is staged again: the staged wristband and the minutes must survive the failure for
    // the retry to succeed.
    window->BitBtn1Click();
    EXPECT_EQ(count("顾客开单"), 2);
    // Minimum charge, room line, ticket and room fee for the one guest. More than four would mean
    // that the failed attempt left something behind.
    EXPECT_EQ(count("顾客消费"), 4);
    EXPECT_EQ(count("开房提醒"), 1);
    EXPECT_EQ(roomRow("V01"), "占用 A01; 1");
}

TEST_F(RoomOpeningTest, TheBoardAndItsCountersFollowOnTheRoomBoard) {
    const QString before = control<QLabel>(console.get(), "Label24")->text();
    const QString occupied = control<QLabel>(console.get(), "Label23")->text();
    open("V01");
    stage("A01");
    control<QCheckBox>(window, "CheckBox1")->setChecked(false);
    window->BitBtn1Click();
    // The labels are compared with their values from before the save, so the test does not depend
    // on how many rooms the fixture holds.
    EXPECT_EQ(control<QLabel>(console.get(), "Label24")->text().toInt(), before.toInt() - 1);
    EXPECT_EQ(control<QLabel>(console.get(), "Label23")->text().toInt(), occupied.toInt() + 1);
}

TEST_F(RoomOpeningTest, ThePopUpAndTheDoubleClickOpenTheRoom) {
    int shown = 0;
    modals.always<TkfjForm>([&](TkfjForm* w) {
        ++shown;
        // Reads the room number from the window itself, so this standing handler can check
        // whichever room is opened.
        EXPECT_EQ(w->RoomState, stateOf(control<QLabel>(w, "Label11")->text()));
        w->BitBtn2Click();
    });
    console->RunConsoleCommand("N35Click");  // nothing selected
    EXPECT_EQ(prompts.texts(), QStringList{"请选择手牌后开房间！"});
    selectOnBoard("V01");
    console->RunConsoleCommand("N35Click");
    EXPECT_EQ(shown, 1);

    // An occupied room hands over its wristbands and guests.
    modals.on<TkfjForm>([&](TkfjForm* w) {
        EXPECT_EQ(w->RoomWristbands, "A04;");
        EXPECT_EQ(w->RoomGuestCount, 1);
        w->BitBtn2Click();
    });
    console->NewListViewDblClick(selectOnBoard("V02"));

    // A reserved room: the pick first, cancelled or not.
    modals.on<TxzydbkForm>([](TxzydbkForm* w) { w->reject(); });
    console->NewListViewDblClick(selectOnBoard("V03"));
    // The list covers the whole test so far: V01 from the menu, V02 by double-click, then the pick
    // and the opening for V03. Rejecting the pick does not stop the room from opening.
    EXPECT_EQ(modals.shown(), (QStringList{"TkfjForm", "TkfjForm", "TxzydbkForm", "TkfjForm"}));

    // A disabled room opens the state window, not room opening.
    modals.on("TspztForm", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    console->NewListViewDblClick(selectOnBoard("V04"));
    // Skips the four windows checked above.
    EXPECT_EQ(modals.shown().mid(4), QStringList{"TspztForm"});
}

TEST_F(RoomOpeningTest, TheWindowAsTheOperatorSeesIt) {
    open("V01");
    stage("A01");
    stage("A02");
    // Showing the window once lets Qt apply the layout before the size is compared.
    window->show();
    window->hide();
    EXPECT_EQ(window->windowTitle(), "开房间");
    EXPECT_EQ(window->size(), QSize(730, 432));
}

}  // namespace
