/*
 * Drives the reservation entry window against the fixture's database and checks what it shows,
 * asks and writes. The tests open the window through PrepareNew or PrepareChange, work its
 * controls by object name, and then compare the recorded prompts, the database rows, the unit
 * states and the calls noted by the board. The entry window points at a list window owned by the
 * same fixture, and both use the shared datasets of dm(), so a save must leave the list usable
 * too. PrepareNew has to come before any picking, because it resets the controls and drops the
 * units picked earlier.
 */
#include "frontdesk/reservation_entry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "frontdesk/reservation_list.h"
#include "frontdesk_fixture.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/time_mask_edit.h"

namespace {

class ReservationEntryTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        list = std::make_unique<TydglForm>();
        entry = std::make_unique<TyddjlrForm>();
        // The entry window gets only the address of the list. Ownership stays with the fixture, so
        // a test that replaced list would have to set this pointer again.
        entry->YdglForm = list.get();
    }
    // Looks only inside the entry window. The list window has a DBGrid1 of its own, so tests that
    // mean that one call control with list.get() instead.
    template <class T>
    T* c(const char* name) {
        return control<T>(entry.get(), name);
    }
    QLineEdit* edit(int n) {
        // The temporary byte array lives until the end of the full expression, which covers the
        // whole lookup.
        return control<QLineEdit>(entry.get(), QStringLiteral("Edit%1").arg(n).toLatin1());
    }
    // The number pairs MaskEdit with the DateEdit of the same number: 1 is the arrival, 2 the hold
    // time and 3 the departure.
    TimeMaskEdit* time(int n) {
        return control<TimeMaskEdit>(entry.get(), QStringLiteral("MaskEdit%1").arg(n).toLatin1());
    }
    DateEdit* date(int n) {
        return control<DateEdit>(entry.get(), QStringLiteral("DateEdit%1").arg(n).toLatin1());
    }
    // "yyyy-MM-dd hh:mm:ss" of a date and time pair.
    QString shownTime(int n) { return date(n)->text() + " " + time(n)->text(); }
    // The type must be set before the unit, since choosing a type is what fills the unit list. A
    // text that is not in the list gives index -1, which clears the selection without failing the
    // test here.
    void choose(const QString& type, const QString& unit) {
        auto* types = c<QComboBox>("ComboBox1");
        types->setCurrentIndex(types->findText(type));
        auto* units = c<QComboBox>("ComboBox2");
        units->setCurrentIndex(units->findText(unit));
    }
    void pickUnit(const QString& type, const QString& unit) {
        choose(type, unit);
        // click() does nothing on a disabled button, so this helper adds nothing while a
        // reservation is being changed.
        c<QToolButton>("SpeedButton1")->click();
    }
    // Sets the arrival controls only. Tests that depend on the derived hold and departure times
    // run ArrivalExit, or send a focus-out event, afterwards.
    void setArrival(const QString& day, const QString& hhmmss) {
        date(1)->setDate(QDate::fromString(day, Qt::ISODate));
        time(1)->setTimeText(hhmmss);
    }
    // Column 1 of the picked list holds the unit number and column 0 its type label.
    QStringList pickedUnits() { return GridColumnTexts(c<QTableView>("DBGrid2"), 1); }
    QStringList unitChoices() {
        QStringList out;
        auto* units = c<QComboBox>("ComboBox2");
        for (int i = 0; i < units->count(); ++i) out << units->itemText(i);
        return out;
    }
    // Reads the given columns of one reservation as text, so expected lists hold strings even for
    // times. The column list is pasted into the statement and must be valid SQL, while the key is
    // bound.
    QVariantList row(qint64 key, const QString& columns) {
        Query q(db(), QStringLiteral("select %1 from [预订包间] where [编号]=:bh").arg(columns));
        q.bindInt("bh", key);
        q.open();
        QVariantList out;
        for (int i = 0; i < q.fieldCount(); ++i) out << q.field(i).asString();
        return out;
    }

    // Members are destroyed in reverse order: entry goes first, while the list it points at still
    // exists, and the board outlives both windows. The board notes a changed unit as
    // "icon:A01:预订".
    RecordingBoard board;
    std::unique_ptr<TydglForm> list;
    std::unique_ptr<TyddjlrForm> entry;
};

TEST_F(ReservationEntryTest, TheWindowNamesEveryFieldAsTheDeskKnowsIt) {
    entry->PrepareNew("A01");
    EXPECT_EQ(entry->windowTitle(), "预订登记");
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(entry->minimumSize(), entry->maximumSize());
    const std::vector<std::pair<const char*, QString>> labels{
        {"Label13", "基本预订信息"}, {"Label1", "会员编号："},
        {"Label2", "宾客姓名："},    {"Label3", "联系电话："},
        {"Label4", "公司名称："},    {"Label5", "房间类型："},
        {"Label6", "房间编号："},    {"Label7", "点击右边的按钮添加预订"},
        {"Label8", "预抵时间："},    {"Label9", "保留时间："},
        {"Label10", "预离时间："},   {"Label11", "预订单号："},
        {"Label12", "备    注："}};
    for (const auto& [name, text] : labels) {
        EXPECT_EQ(c<QLabel>(name)->text(), text) << name;
    }
    EXPECT_EQ(c<QToolButton>("SpeedButton1")->toolTip(), "添加到预订列表");
    EXPECT_EQ(c<QGroupBox>("GroupBox2")->title(), "本次预订的房间");
    EXPECT_EQ(c<QPushButton>("BitBtn1")->text(), "确定");
    EXPECT_EQ(c<QPushButton>("BitBtn2")->text(), "取消");
    EXPECT_FALSE(c<QComboBox>("ComboBox1")->isEditable());
    EXPECT_FALSE(c<QComboBox>("ComboBox2")->isEditable());
    EXPECT_EQ(GridColumnTexts(c<QTableView>("DBGrid1")).size(), 0);
    auto* booked = c<QTableView>("DBGrid1");
    QStringList titles;
    // The titles come from the model, so the number and order of the columns are checked although
    // the grid has no rows.
    for (int i = 0; i < booked->model()->columnCount(); ++i) {
        titles << booked->model()->headerData(i, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titles, (QStringList{"宾客姓名", "预抵时间", "预离时间"}));
    choose("男宾(男)", "A06");
}

TEST_F(ReservationEntryTest, ANewReservationOpensOnTheClockWithTheUnitPickedInAdvance) {
    for (const auto& [unit, label] :
         {std::pair<QString, QString>{"A05", "男宾(男)"}, {"R01", "豪华包"}, {"", ""}}) {
        SCOPED_TRACE(unit.toStdString());
        // Leftovers are planted before each opening: the wrong mode here and a guest name below.
        // The same window is reused for all rounds, so PrepareNew has to clear them itself.
        entry->AddMode = false;
        edit(2)->setText("留下的");
        entry->PrepareNew(unit);
        EXPECT_TRUE(edit(2)->text().isEmpty());
        EXPECT_TRUE(entry->AddMode);
        auto* types = c<QComboBox>("ComboBox1");
        ASSERT_EQ(types->count(), 3);
        EXPECT_EQ(types->itemText(0), "男宾(男)");
        EXPECT_EQ(types->itemText(2), "豪华包");
        // A unit picked in advance goes straight into the picked list and does not select its
        // type, so the unit list stays empty as well.
        EXPECT_EQ(types->currentIndex(), -1);
        EXPECT_EQ(c<QComboBox>("ComboBox2")->count(), 0);
        // The three times are derived from the fixture's clock at 10:30: arrival one hour later,
        // hold two hours later and departure three hours later.
        EXPECT_EQ(shownTime(1), "2024-03-15 11:30:00");
        EXPECT_EQ(shownTime(2), "2024-03-15 12:30:00");
        EXPECT_EQ(shownTime(3), "2024-03-15 13:30:00");
        EXPECT_EQ(c<QTableView>("DBGrid1")->model()->rowCount(), 0);
        EXPECT_EQ(c<QTableView>("DBGrid1")->columnWidth(1), 120);
        EXPECT_EQ(c<QTableView>("DBGrid2")->columnWidth(0), 110);
        EXPECT_TRUE(c<QToolButton>("SpeedButton1")->isEnabled());
        EXPECT_EQ(c<QGroupBox>("GroupBox1")->title(), "已预订的宾客");
        // Exactly one unit is expected even in the second round: R01 must replace A05 from the
        // first round and not join it.
        EXPECT_EQ(pickedUnits(), unit.isEmpty() ? QStringList{} : QStringList{unit});
        if (!unit.isEmpty()) {
            EXPECT_EQ(GridColumnTexts(c<QTableView>("DBGrid2"), 0), QStringList{label});
        }
    }
    // The last round opened without a unit, so the rows that the two earlier rounds put into the
    // temporary table must be gone.
    EXPECT_EQ(count("临时预订单"), 0);
}

TEST_F(ReservationEntryTest, ChoosingATypeListsItsUnitsWhateverTheirStateAndAUnitItsGuests) {
    entry->PrepareNew();
    choose("男宾(男)", "A06");
    // A04 is occupied and A06 is reserved, yet both are offered, because a unit in use now can
    // still be booked for later.
    EXPECT_EQ(unitChoices(), (QStringList{"A01", "A02", "A03", "A04", "A05", "A06"}));
    EXPECT_EQ(c<QGroupBox>("GroupBox1")->title(), "已预订 A06 的宾客");
    EXPECT_EQ(GridColumnTexts(c<QTableView>("DBGrid1"), 0), QStringList{"王先生"});
    choose("豪华包", "R01");
    EXPECT_EQ(unitChoices(), QStringList{"R01"});
    // R01 has no reservation, so 王先生 from the A06 selection must disappear from the guest grid.
    EXPECT_EQ(c<QTableView>("DBGrid1")->model()->rowCount(), 0);
}

TEST_F(ReservationEntryTest, LeavingTheMemberNumberFillsTheGuestWhenFound) {
    execute("insert into [会员信息] ([会员编号],[会员姓名],[电话]) values('M01','赵会员','1381')");
    entry->PrepareNew();
    // An unknown number is not an error: the name stays empty and no prompt appears. The second
    // try has spaces around M01 and must still find the member.
    edit(1)->setText("M99");
    entry->Edit1Exit();
    EXPECT_TRUE(edit(2)->text().isEmpty());
    EXPECT_TRUE(prompts.empty());
    edit(1)->setText(" M01 ");
    entry->Edit1Exit();
    EXPECT_EQ(edit(2)->text(), "赵会员");
    EXPECT_EQ(edit(3)->text(), "1381");
}

TEST_F(ReservationEntryTest, LeavingTheArrivalSetsHoldAndDepartureUnlessHalfTyped) {
    entry->PrepareNew();
    setArrival("2024-03-16", "20:30:00");
    entry->ArrivalExit();
    EXPECT_EQ(shownTime(2), "2024-03-16 21:30:00");
    EXPECT_EQ(shownTime(3), "2024-03-16 22:30:00");
    // Crosses midnight: 23:30 plus one hour is 00:30 and plus two hours is 01:30, both on the
    // 17th, so the date controls have to move along with the times.
    setArrival("2024-03-16", "23:30:00");
    entry->ArrivalExit();
    EXPECT_EQ(shownTime(3), "2024-03-17 01:30:00");
    time(1)->clear();
    // Three digits are not a complete time. The handler must then leave hold and departure as
    // computed from 23:30, and stay silent, since the check with a message belongs to saving.
    time(1)->setTimeText("203");
    entry->ArrivalExit();
    EXPECT_EQ(shownTime(2), "2024-03-17 00:30:00");
    EXPECT_TRUE(prompts.empty());
}

// The leave handlers run when the focus leaves their controls, and Enter moves
// on from every control, the remark included.
TEST_F(ReservationEntryTest, LeavingAControlRunsItsCheckAndEnterMovesOn) {
    execute("insert into [会员信息] ([会员编号],[会员姓名],[电话]) values('M01','赵会员','1381')");
    entry->PrepareNew();
    // The event is sent straight to the control, so the handler runs without the window being
    // shown or holding the real keyboard focus.
    const auto leave = [](QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    };
    edit(1)->setText("M01");
    leave(edit(1));
    EXPECT_EQ(edit(2)->text(), "赵会员");
    time(1)->setTimeText("20:30:00");
    leave(time(1));
    EXPECT_EQ(time(2)->text(), "21:30:00");
    // Changing only the date also recomputes: the arrival time is still 20:30, so the departure
    // becomes 22:30 on the 20th.
    date(1)->setDate(QDate(2024, 3, 20));
    leave(date(1));
    EXPECT_EQ(shownTime(3), "2024-03-20 22:30:00");

    entry->show();
    auto* memo = c<QPlainTextEdit>("Memo1");
    memo->setFocus();
    memo->setPlainText("靠窗");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(memo, &enter);
    // A plain text edit would normally insert a line break on Enter. Unchanged text shows that the
    // key was taken before it got there.
    EXPECT_EQ(memo->toPlainText(), "靠窗");
    // focusWidget reports the child that holds the focus within this window, so the check does not
    // need the window to be active.
    EXPECT_NE(entry->focusWidget(), memo);
    entry->hide();

    for (const char* grid : {"DBGrid1", "DBGrid2"}) {
        auto* delegate = qobject_cast<GridLookDelegate*>(c<QTableView>(grid)->itemDelegate());
        // The cast gives null for a delegate of another class, and the assertion stops the test
        // before it is dereferenced.
        ASSERT_TRUE(delegate) << grid;
        EXPECT_EQ(delegate->look().selectedText, QColor(50, 50, 50)) << grid;
    }
}

TEST_F(ReservationEntryTest, AddingRefusesMissingChoicesAndTwiceTheSameUnit) {
    entry->PrepareNew();
    // Four clicks lead to three prompts. This one has no type, the next has a type but no unit,
    // the first pick of A01 succeeds silently and the second is refused as a duplicate.
    c<QToolButton>("SpeedButton1")->click();
    c<QComboBox>("ComboBox1")->setCurrentIndex(0);
    c<QToolButton>("SpeedButton1")->click();
    pickUnit("男宾(男)", "A01");
    pickUnit("男宾(男)", "A01");
    EXPECT_EQ(prompts.texts(),
              (QStringList{"请选择预订房间类型！", "请选择预订房间编号！", "此房间已添加！"}));
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.prompts()[1].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.prompts()[2].kind, PromptKind::Error);
    EXPECT_EQ(pickedUnits(), QStringList{"A01"});
    EXPECT_EQ(GridColumnTexts(c<QTableView>("DBGrid2"), 0), QStringList{"男宾(男)"});
}

TEST_F(ReservationEntryTest, OnlyAnArrivalInsideAnActiveReservationWarns) {
    // The active reservation covers 18:00 to 22:00, the span the arrivals below are tested
    // against.
    const qint64 booked = addReservation("A02", "预订中", "钱", "2024-03-15 18:00:00");
    execute(QStringLiteral("update [预订包间] set [预离时间]='2024-03-15 22:00:00' where [编号]=%1")
                .arg(booked));
    // Arrives at exactly 22:01, like the second case, which must pass without a question because a
    // cancelled reservation does not count.
    addReservation("A02", "已取消", "孙", "2024-03-15 22:01:00");
    struct Case {
        const char* arrival;
        bool warns;
        // Where a question is expected this is the reply to it. In the other cases it stays true,
        // because the unit must then be added without asking.
        bool answer;
    };
    // Both ends count as inside, so 18:00 and 22:00 warn and 22:01 does not. An arrival at 16:00
    // with departure at 23:00 spans the whole booking and still passes, since only the arrival is
    // compared.
    const Case cases[] = {{"22:00:00", true, true},
                          {"22:01:00", false, true},
                          {"16:00:00", false, true},
                          {"18:00:00", true, false},
                          {"20:00:00", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.arrival);
        entry->PrepareNew();
        setArrival("2024-03-15", k.arrival);
        date(3)->setDate(QDate(2024, 3, 15));
        time(3)->setTimeText("23:00:00");
        prompts.clear();
        if (k.warns) prompts.answer(k.answer);
        pickUnit("男宾(男)", "A02");
        EXPECT_EQ(prompts.texts(), k.warns ? QStringList{"此时间段已有人预订！还要预订此时间段吗？"}
                                           : QStringList{});
        EXPECT_EQ(pickedUnits().size(), k.answer ? 1 : 0);
    }
}

TEST_F(ReservationEntryTest, SavingWritesOneRowPerUnitWithNoneForEmptyFieldsAndReservesFreeUnits) {
    entry->PrepareNew("A04");  // occupied: its row is written, it stays occupied
    pickUnit("男宾(男)", "A01");
    pickUnit("豪华包", "R01");
    edit(3)->setText("  1390 ");
    // Mixes both kinds of quotes with 500 further characters, so the name is stored intact only if
    // it is neither pasted into the SQL nor cut to a length.
    const QString quoted = QStringLiteral("O'Brien \"老\" ") + QString(500, QChar(u'长'));
    edit(2)->setText(quoted);
    // Moves the clock between opening and saving. The booking time must be 10:45, the moment of
    // the save, while the arrival stays at 11:30 as computed on opening.
    clock.set(QDateTime(QDate(2024, 3, 15), QTime(10, 45, 0)));
    entry->BitBtn1Click();
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(entry->result(), QDialog::Accepted);
    // Leaves out the fixture's own reservation. The keys rise with each insert, so sorting by them
    // gives the order in which the units were picked.
    Query rows(db(), "select [编号],[房间编号] from [预订包间] where [编号]>1 order by [编号]");
    rows.open();
    QStringList units;
    QList<qint64> keys;
    for (; !rows.eof(); rows.next()) {
        keys << rows.field(0).asInt();
        units << rows.field(1).asString();
    }
    EXPECT_EQ(units, (QStringList{"A04", "A01", "R01"}));
    // The type last chosen was 豪华包, but A04 must carry 男宾(男), so each row takes the type of its
    // picked unit and not of the list box. Fields left empty are stored as 无.
    EXPECT_EQ(
        row(keys[0],
            "[预订状态],[房间类型],[会员编号],[宾客姓名],[联系电话],[公司名称],"
            "[预订单号],[备注]"),
        (QVariantList{"预订中", "男宾(男)", "无", quoted.trimmed(), "1390", "无", "无", "无"}));
    EXPECT_EQ(row(keys[2], "[房间类型],[预抵时间],[保留时间],[预离时间],[预订时间]"),
              (QVariantList{"豪华包", "2024-03-15 11:30:00", "2024-03-15 12:30:00",
                            "2024-03-15 13:30:00", "2024-03-15 10:45:00"}));
    EXPECT_EQ(stateOf("A04"), "占用");
    EXPECT_EQ(stateOf("A01"), "预订");
    EXPECT_EQ(stateOf("R01"), "预订");
    // Only units whose state changed are reported. A04 stays occupied and must not appear.
    EXPECT_EQ(board.calls, (QStringList{"icon:A01:预订", "icon:R01:预订"}));
    // The placeholder is also put into the control itself, not only into the row.
    EXPECT_EQ(edit(1)->text(), "无");
    EXPECT_TRUE(dm().ADODS_ydbj.isOpen());
    EXPECT_FALSE(dm().ADODS_tmpydd.isOpen());
}

// A unit picked in advance is not tested for overlap and still needs a type
// and a unit chosen; the row saved is the picked one. A past hold passes.
TEST_F(ReservationEntryTest, AnAdvancePickNeedsTheChoicesAndAPastHoldIsAccepted) {
    entry->PrepareNew("A06");  // 王先生 arrives at 12:00
    // This is 王先生's own arrival time, which would raise the overlap question if the unit were
    // added with the button.
    setArrival("2024-03-15", "12:00:00");
    date(2)->setDate(QDate(2024, 3, 15));
    time(2)->setTimeText("09:00:00");  // before the clock's 10:30
    edit(3)->setText("1390");
    // -1 is neither Accepted nor Rejected, so a refused save can be told from a closed window.
    entry->setResult(-1);
    entry->BitBtn1Click();
    EXPECT_EQ(prompts.texts(), QStringList{"请选择预订房间类型！"});
    EXPECT_EQ(entry->result(), -1);
    choose("男宾(男)", "A01");  // chosen, not added
    prompts.clear();
    entry->BitBtn1Click();
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(entry->result(), QDialog::Accepted);
    // group_concat joins all units saved under this phone, so A01 would show up here if the chosen
    // unit were written as well.
    EXPECT_EQ(scalar("select group_concat([房间编号]) from [预订包间] where [联系电话]='1390'")
                  .toString(),
              "A06");
    EXPECT_EQ(scalar("select [保留时间] from [预订包间] where [联系电话]='1390'").toString(),
              "2024-03-15 09:00:00");
    EXPECT_EQ(stateOf("A01"), "可供");
    EXPECT_EQ(stateOf("A06"), "预订");
}

TEST_F(ReservationEntryTest, ARefusedSaveKeepsTheWindowAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QString message;
    };
    // Each case spoils one thing in an entry that could otherwise be saved. Exactly one message is
    // expected, so the checks must stop at the first failure.
    const Case cases[] = {
        {"blank phone", [&] { edit(3)->setText("   "); }, "请输入联系电话！"},
        {"no type", [&] { c<QComboBox>("ComboBox1")->setCurrentIndex(-1); },
         "请选择预订房间类型！"},
        {"no unit", [&] { c<QComboBox>("ComboBox2")->setCurrentIndex(-1); },
         "请选择预订房间编号！"},
        {"nothing picked",
         [&] {
             execute("delete from [临时预订单]");
             // The rows were deleted behind the dataset's back, so it has to be read again before
             // the window can see an empty list.
             dm().ADODS_tmpydd.refresh();
         },
         "请先选择房间再预订！"},
        {"half-typed time",
         [&] {
             time(2)->clear();
             time(2)->setTimeText("20:3");
         },
         "请输入完整有效的时间（时:分:秒）！"},
        {"departure first", [&] { time(3)->setTimeText("11:00:00"); },
         "预离时间不能早于预抵时间！"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        entry->PrepareNew();
        pickUnit("男宾(男)", "A01");
        edit(3)->setText("1390");
        edit(4)->setText("公司");
        k.setUp();
        prompts.clear();
        entry->setResult(-1);
        entry->BitBtn1Click();
        EXPECT_EQ(prompts.texts(), QStringList{k.message});
        EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Warning);
        EXPECT_EQ(entry->result(), -1);
        EXPECT_EQ(edit(4)->text(), "公司");
        // The one row left is the fixture's own reservation.
        EXPECT_EQ(count("预订包间"), 1);
        EXPECT_EQ(stateOf("A01"), "可供");
    }
    EXPECT_TRUE(board.calls.isEmpty());
}

TEST_F(ReservationEntryTest, AFailingSecondInsertLeavesNoRowNoStateAndNoIcon) {
    // Lets A01 through and aborts on A02, so the first insert has already happened when the
    // failure comes. The row count stays at 1 only if the whole save is rolled back.
    execute(
        "create trigger fail_second before insert on [预订包间] when new.[房间编号]='A02' "
        "begin select raise(abort, 'forced'); end");
    entry->PrepareNew();
    pickUnit("男宾(男)", "A01");
    pickUnit("男宾(男)", "A02");
    edit(3)->setText("1390");
    // Opens the list as it would be behind the window, so that its dataset and grid can be
    // compared after the failure.
    list->PrepareForOpening();
    EXPECT_ANY_THROW(entry->BitBtn1Click());
    EXPECT_EQ(count("预订包间"), 1);
    // The list behind the window is back, not left closed by the failed save.
    EXPECT_TRUE(dm().ADODS_ydbj.isOpen());
    EXPECT_EQ(control<QTableView>(list.get(), "DBGrid1")->model()->rowCount(), 1);
    EXPECT_EQ(stateOf("A01"), "可供");
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(pickedUnits().size(), 2);  // a retry finds the picked units still there
}

TEST_F(ReservationEntryTest, AChangeRewritesGuestAndTimesOnlyAndStampsTheTimeOfChange) {
    // The type name itself ends in a bracket, so the label becomes "VIP(A)(男)". Only the last
    // bracket is the nature; splitting at the first one would not find V01.
    execute(
        "insert into [房间类型] ([项目名称],[项目类型],[项目性质]) values('VIP(A)','手牌类','男')");
    test_rows::AddUnit(
        db(),
        {.number = "V01", .type = "VIP(A)", .nature = "男", .state = "占用", .kind = "手牌类"});
    // Same type but the other nature, so it must not be offered when "VIP(A)(男)" is selected.
    test_rows::AddUnit(
        db(),
        {.number = "V02", .type = "VIP(A)", .nature = "女", .state = "可供", .kind = "手牌类"});
    const qint64 key = addReservation("V01", "预订中", "周", "2024-03-15 18:00:00");
    execute(QStringLiteral("update [预订包间] set [房间类型]='VIP(A)(男)',[备注]='靠窗' where "
                           "[编号]=%1")
                .arg(key));
    Query& rows = dm().ADODS_ydbj;
    list->PrepareForOpening();
    // Moves the shared dataset to the reservation and stops there. PrepareChange takes its data
    // from this current row.
    for (rows.first(); !rows.eof() && rows.field("编号").asInt() != key; rows.next()) {
    }
    entry->PrepareChange();
    EXPECT_FALSE(entry->AddMode);
    EXPECT_EQ(entry->ReservationId, key);
    EXPECT_EQ(c<QComboBox>("ComboBox1")->currentText(), "VIP(A)(男)");
    EXPECT_EQ(unitChoices(), QStringList{"V01"});
    EXPECT_EQ(c<QComboBox>("ComboBox2")->currentText(), "V01");
    EXPECT_EQ(edit(2)->text(), "周");
    EXPECT_EQ(c<QPlainTextEdit>("Memo1")->toPlainText(), "靠窗");
    EXPECT_EQ(shownTime(1), "2024-03-15 18:00:00");
    EXPECT_FALSE(c<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_EQ(c<QGroupBox>("GroupBox1")->title(), "已预订 V01 的宾客");
    EXPECT_EQ(GridColumnTexts(c<QTableView>("DBGrid1"), 0), QStringList{"周"});
    EXPECT_EQ(pickedUnits(), QStringList{});

    choose("女宾(女)", "B01");  // the lists do not move the reservation
    edit(2)->setText("周先生");
    setArrival("2024-03-15", "19:00:00");
    entry->ArrivalExit();
    entry->BitBtn1Click();
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(row(key,
                  "[预订状态],[房间类型],[房间编号],[宾客姓名],[预抵时间],[预离时间],"
                  "[预订时间],[公司名称]"),
              (QVariantList{"预订中", "VIP(A)(男)", "V01", "周先生", "2024-03-15 19:00:00",
                            "2024-03-15 21:00:00", "2024-03-15 10:30:00", "无"}));
    // Two rows are the fixture's own and this one, so the change updated the row and inserted
    // none.
    EXPECT_EQ(count("预订包间"), 2);
    EXPECT_EQ(stateOf("V01"), "占用");
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(control<QTableView>(list.get(), "DBGrid1")->model()->rowCount(), 2);
}

TEST_F(ReservationEntryTest, CancelSavesNothing) {
    entry->PrepareNew("A01");
    edit(3)->setText("1390");
    c<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(entry->result(), QDialog::Rejected);
    EXPECT_EQ(count("预订包间"), 1);
    EXPECT_EQ(stateOf("A01"), "可供");
    EXPECT_FALSE(dm().ADOQ_bjydbk.isOpen());
}

}  // namespace
