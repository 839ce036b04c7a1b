/*
 * Checks the reservation list, with its filters, search, printing and state changes, and the
 * dialog that picks reservations for a check-in. The list tests open the list with
 * PrepareForOpening, move the shared dataset dm().ADODS_ydbj to a row where one matters, and
 * trigger an action that works on that current row. Results are read from the database, the grid,
 * the recorded prompts and the board. Dialogs block until closed, so their handlers are installed
 * before the call that opens them, and replies to questions are queued before the action that
 * asks.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "frontdesk/arrival_pick.h"
#include "frontdesk/reservation_list.h"
#include "frontdesk/reservation_list_report.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk/time_range_dialog.h"
#include "frontdesk_fixture.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/time_mask_edit.h"

namespace {

class ReservationListTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        list = std::make_unique<TydglForm>();
        list->SjcxForm = &range;
        list->YdbjreportForm = &report;
    }
    QTableView* grid() { return control<QTableView>(list.get(), "DBGrid1"); }
    // The [房间编号] column of the rows shown.
    QStringList unitsShown() { return GridColumnTexts(grid(), 3); }
    // Makes the row of this reservation current.
    void pick(qint64 key) {
        // The loop leaves the dataset standing on the row found. If none matches, the failure is
        // recorded but the test runs on with the dataset at its end.
        Query& q = dm().ADODS_ydbj;
        for (q.first(); !q.eof(); q.next()) {
            if (q.field("编号").asInt() == key) return;
        }
        ADD_FAILURE() << "no reservation " << key;
    }
    QString reservationState(qint64 key) {
        return scalar(QStringLiteral("select [预订状态] from [预订包间] where [编号]=%1").arg(key))
            .toString();
    }

    RecordingBoard board;
    // The list keeps plain pointers to these two windows. Being declared before it, they are
    // destroyed after it.
    TsjcxForm range;
    TydbjreportForm report;
    std::unique_ptr<TydglForm> list;
};

TEST_F(ReservationListTest, OpeningListsEveryReservationLatestArrivalFirst) {
    addReservation("B01", "已取消", "李女士", "2024-03-16 09:00:00");
    list->PrepareForOpening();
    // The order follows the arrival: B01 on the 16th precedes the fixture's A06 on the 15th. A
    // cancelled reservation is listed too.
    EXPECT_EQ(unitsShown(), (QStringList{"B01", "A06"}));
    EXPECT_TRUE(grid()->isColumnHidden(0));
    EXPECT_EQ(grid()->columnWidth(1), 80);
    EXPECT_EQ(grid()->columnWidth(6), 120);
    EXPECT_EQ(grid()->columnWidth(13), 200);
}

TEST_F(ReservationListTest, CancelDeleteAndRestoreSetTheUnitsByTheRules) {
    const qint64 a06 = scalar("select [编号] from [预订包间] where [房间编号]='A06'").toLongLong();
    // A02: reserved twice; A05: disabled with a cancelled reservation; A04 occupied.
    execute("update [手牌房间] set [状态]='预订' where [编号]='A02'");
    const qint64 a02first = addReservation("A02", "预订中", "甲", "2024-03-15 13:00:00");
    const qint64 a02second = addReservation("A02", "预订中", "乙", "2024-03-15 14:00:00");
    const qint64 a05 = addReservation("A05", "已取消", "丙", "2024-03-15 15:00:00");
    const qint64 a04 = addReservation("A04", "已取消", "丁", "2024-03-15 16:00:00");
    const qint64 a01 = addReservation("A01", "已取消", "戊", "2024-03-15 17:00:00");
    list->PrepareForOpening();

    struct Step {
        qint64 key;
        // A pointer to member lets the table name the menu action before it is applied to the list
        // object.
        QAction* TydglForm::*action;  // nullptr: "删除"
        QString unit, unitAfter;
        QStringList boardCalls;
    };
    // The steps share one database, so their order matters. Cancelling the first A02 reservation
    // leaves the unit reserved because the second is still active. When the last step deletes that
    // one, only the cancelled one remains and the unit becomes free.
    const Step steps[] = {
        {a06, &TydglForm::N4, "A06", "可供", {"icon:A06:可供"}},  // the only active one
        {a02first, &TydglForm::N4, "A02", "预订", {}},            // one of two
        {a05, nullptr, "A05", "可供", {"icon:A05:可供"}},         // cancelled, disabled unit
        {a04, &TydglForm::N5, "A04", "占用", {}},                 // restored on an occupied unit
        {a01, &TydglForm::N5, "A01", "预订", {"icon:A01:预订"}},  // restored on a free unit
        {a02second, nullptr, "A02", "可供", {"icon:A02:可供"}},   // the last active one deleted
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.unit.toStdString());
        // The board is cleared for every step, while the prompts pile up and are compared as one
        // sequence after the loop.
        board.calls.clear();
        pick(s.key);
        prompts.answer(true);
        if (s.action) {
            ((*list).*(s.action))->trigger();
        } else {
            control<QPushButton>(list.get(), "BitBtn3")->click();
        }
        EXPECT_EQ(stateOf(s.unit), s.unitAfter);
        EXPECT_EQ(board.calls, s.boardCalls);
    }
    EXPECT_EQ(prompts.texts(),
              (QStringList{"确认[取消]该预订吗？", "确认[取消]该预订吗？",
                           "删除后将不能恢复，真的要删除？", "确认[还原]该预订吗？",
                           "确认[还原]该预订吗？", "删除后将不能恢复，真的要删除？"}));
    EXPECT_EQ(reservationState(a06), "已取消");
    EXPECT_EQ(reservationState(a04), "预订中");
    // Six reservations existed, and two of the steps delete one each.
    EXPECT_EQ(count("预订包间"), 4);
    EXPECT_EQ(unitsShown().size(), 4);
}

TEST_F(ReservationListTest, RefusalsAndCancelledQuestionsChangeNothing) {
    const qint64 active = scalar("select [编号] from [预订包间]").toLongLong();
    const qint64 cancelled = addReservation("B01", "已取消", "李", "2024-03-15 09:00:00");
    list->PrepareForOpening();
    pick(cancelled);
    // The wrong state is refused with a warning before any question, so no reply is queued here.
    list->N4->trigger();
    pick(active);
    list->N5->trigger();
    EXPECT_EQ(prompts.texts(),
              (QStringList{"只能取消预订状态的记录！", "该预订没有取消，不需要还原！"}));
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Warning);
    prompts.clear();
    // Two replies of no, used in turn by the cancel action and the delete button.
    prompts.answer({false, false});
    list->N4->trigger();
    control<QPushButton>(list.get(), "BitBtn3")->click();
    EXPECT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(reservationState(active), "预订中");
    EXPECT_EQ(count("预订包间"), 2);
    EXPECT_EQ(stateOf("A06"), "预订");

    // Without rows there is no current reservation, and each of the three handlers must stop
    // before it asks anything.
    execute("delete from [预订包间]");
    list->PrepareForOpening();
    prompts.clear();
    list->N4->trigger();
    list->N5->trigger();
    control<QPushButton>(list.get(), "BitBtn3")->click();
    EXPECT_TRUE(prompts.empty());  // an empty list: silent stop
}

TEST_F(ReservationListTest, AFailedDeleteKeepsTheRowAndTheUnit) {
    // Any update of a unit now fails. Deleting a reservation also releases its unit, so both must
    // be undone together, or the row would be gone while A06 stayed reserved.
    execute(
        "create trigger fail_release before update on [手牌房间] "
        "begin select raise(abort, 'forced'); end");
    list->PrepareForOpening();
    prompts.answer(true);
    // The handler is called directly, because an exception must not travel through Qt's signal
    // delivery.
    EXPECT_ANY_THROW(list->BitBtn3Click());
    EXPECT_EQ(count("预订包间"), 1);
    EXPECT_EQ(stateOf("A06"), "预订");
    EXPECT_TRUE(board.calls.isEmpty());
}

TEST_F(ReservationListTest, SearchMatchesUnitOrGuestAsTyped) {
    addReservation("R20", "预订中", "张三", "2024-03-14 09:00:00");
    addReservation("B01", "预订中", "李20号", "2024-03-13 09:00:00");
    addReservation("A02", "预订中", "O'Neil *%", "2024-03-12 09:00:00");
    list->PrepareForOpening();
    auto* edit = control<QLineEdit>(list.get(), "Edit1");
    struct Case {
        QString text;
        QStringList units;
    };
    // Surrounding spaces are dropped, so 20 finds unit R20 and guest 李20号. The quote, the star and
    // the percent sign count as plain characters: % finds only the guest with a percent sign in
    // the name, not all four. Empty text shows everything, and 300 characters simply match
    // nothing.
    const Case cases[] = {
        {" 20 ", {"R20", "B01"}},           {"'Neil *", {"A02"}},           {"%", {"A02"}},
        {"", {"A06", "R20", "B01", "A02"}}, {QString(300, QChar('x')), {}},
    };
    for (const Case& c : cases) {
        edit->setText(c.text);
        control<QPushButton>(list.get(), "BitBtn4")->click();
        EXPECT_EQ(unitsShown(), c.units) << c.text.toStdString();
    }
    edit->setText("20");
    list->BitBtn4Click();
    // The search for 20 left two rows, and the refresh must bring back all four.
    list->BitBtn6Click();  // "刷新"
    EXPECT_EQ(unitsShown().size(), 4);
}

TEST_F(ReservationListTest, ArrivalFiltersIncludeBothEnds) {
    // The fixture's own reservation would turn up among today's rows, so the table starts empty.
    execute("delete from [预订包间]");
    // The rows sit on the edges of the filters: first and last second of today and tomorrow, the
    // last second of yesterday, and both ends of the time range with one row a second beyond it.
    addReservation("T0", "预订中", "a", "2024-03-15 00:00:00");
    addReservation("T1", "预订中", "b", "2024-03-15 23:59:59");
    addReservation("M0", "预订中", "c", "2024-03-16 00:00:00");
    addReservation("M1", "预订中", "d", "2024-03-16 23:59:59");
    addReservation("Y1", "预订中", "e", "2024-03-14 23:59:59");
    addReservation("R0", "预订中", "f", "2024-03-15 04:30:00");
    addReservation("R1", "预订中", "g", "2024-03-15 10:30:00");
    addReservation("R2", "预订中", "h", "2024-03-15 10:30:01");
    list->PrepareForOpening();
    list->N1->trigger();
    EXPECT_EQ(unitsShown(), (QStringList{"T1", "R2", "R1", "R0", "T0"}));
    list->N2->trigger();
    EXPECT_EQ(unitsShown(), (QStringList{"M1", "M0"}));

    QString caption, heading, start, end;
    // Runs while the dialog opened by N3 is on screen. It copies the texts for checking later and
    // then confirms, which lets the blocked call return.
    modals.on<TsjcxForm>([&](TsjcxForm* w) {
        caption = w->windowTitle();
        heading = control<QLabel>(w, "Label1")->text();
        start = control<DateEdit>(w, "DateEdit1")->text() + " " +
                control<TimeMaskEdit>(w, "MaskEdit1")->text();
        end = control<DateEdit>(w, "DateEdit2")->text() + " " +
              control<TimeMaskEdit>(w, "MaskEdit2")->text();
        w->BitBtn1Click();
    });
    list->N3->trigger();
    EXPECT_EQ(caption, "预订时间在....");
    EXPECT_EQ(heading, "预订时间：");
    // The proposed range runs from six hours before the clock's 10:30 up to that time.
    EXPECT_EQ(start, "2024-03-15 04:30:00");
    EXPECT_EQ(end, "2024-03-15 10:30:00");
    // Both ends are included and 10:30:01 is not. These are rows of the 15th although tomorrow's
    // filter was active just before, so a new filter replaces the old one.
    EXPECT_EQ(unitsShown(), (QStringList{"R1", "R0"}));
}

TEST_F(ReservationListTest, TheTimeRangeRefusesIncompleteAndReversedTimes) {
    list->PrepareForOpening();
    // A filter is set first, so that a refused and cancelled range can be shown to leave it in
    // place.
    list->N1->trigger();
    const QStringList filtered = unitsShown();
    // 12:3 is incomplete, and 11:00:00 is complete but later than the proposed end of 10:30.
    for (const auto& [startTime, expected] :
         {std::pair<QString, QString>{"12:3", "请输入完整有效的时间！"},
          std::pair<QString, QString>{"11:00:00", "起始时间不能晚于终止时间！"}}) {
        prompts.clear();
        modals.on<TsjcxForm>([&, startTime](TsjcxForm* w) {
            auto* edit = control<TimeMaskEdit>(w, "MaskEdit1");
            edit->clear();
            edit->setFocus();
            // Types the digits as a user would. The colons are removed because the mask supplies
            // them.
            QTest::keyClicks(edit, QString(startTime).remove(':'));
            w->BitBtn1Click();
            // A refusal must keep the dialog open. Cancelling afterwards is needed for N3's
            // trigger to return.
            EXPECT_TRUE(w->isVisible());
            w->BitBtn2Click();
        });
        list->N3->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{expected});
        EXPECT_EQ(unitsShown(), filtered);
    }
}

TEST_F(ReservationListTest, ThePrintedListShowsTheFilteredRowsAndTheirCount) {
    addReservation("B01", "预订中", "李女士", "2024-03-16 09:00:00");
    list->PrepareForOpening();
    // Leaves only B01 on the 16th, so the report must count one record and not mention A06.
    list->N2->trigger();
    list->BitBtn7Click();
    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& printed = previews.last();
    EXPECT_EQ(printed.caption, "宾客预订信息表");
    // 210 mm is the width of an A4 page in portrait.
    EXPECT_NEAR(printed.page(0).sizeMm.width(), 210, 0.1);
    for (const char* head : {"宾客预订信息表", "宾客姓名", "联系电话", "预订规格", "预订包间",
                             "预抵时间", "保留时间", "预订时间", "李女士", "B01", "记录数：1"}) {
        EXPECT_TRUE(printed.hasText(QString::fromUtf8(head))) << head;
    }
    EXPECT_FALSE(printed.hasText("A06"));

    // A search without matches must still print a page, with its heading and a count of zero.
    control<QLineEdit>(list.get(), "Edit1")->setText("nobody");
    list->BitBtn4Click();
    list->BitBtn7Click();
    EXPECT_TRUE(previews.last().hasText("记录数：0"));
    EXPECT_TRUE(previews.last().hasText("宾客预订信息表"));
}

TEST_F(ReservationListTest, EntryButtonsCallTheInstalledOpenersOnly) {
    list->PrepareForOpening();
    list->BitBtn1Click();  // nothing installed: nothing happens
    list->BitBtn2Click();
    int added = 0, edited = 0;
    list->OpenNewReservation = [&] { ++added; };
    list->OpenReservationForEdit = [&] { ++edited; };
    list->BitBtn1Click();
    list->BitBtn2Click();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(edited, 1);
    execute("delete from [预订包间]");
    list->PrepareForOpening();
    // With no row to change, the installed opener must not be called, so the counter stays at 1.
    list->BitBtn2Click();
    EXPECT_EQ(edited, 1);
    list->BitBtn9Click();
    EXPECT_FALSE(dm().ADODS_ydbj.isOpen());
}

class ArrivalPickTest : public FrontdeskFixture {
  protected:
    QTableView* grid() { return control<QTableView>(pick.get(), "DBGrid1"); }
    // Emits the grid's clicked signal for the first column, the one that ticks a row. No mouse
    // event is needed.
    void tick(int row) { grid()->clicked(grid()->model()->index(row, 0)); }
    void SetUp() override {
        FrontdeskFixture::SetUp();
        pick = std::make_unique<TxzydbkForm>();
    }
    std::unique_ptr<TxzydbkForm> pick;
};

TEST_F(ArrivalPickTest, ListsTheActiveReservationsOfTheUnitByArrival) {
    addReservation("A06", "预订中", "李女士", "2024-03-15 11:00:00", "138");
    addReservation("A06", "已取消", "赵", "2024-03-15 09:00:00");
    // Another unit's reservation, which must not be listed for A06 any more than the cancelled one
    // above it.
    addReservation("A01", "预订中", "钱", "2024-03-15 09:00:00");
    QStringList names;
    QList<bool> hidden;
    modals.on<TxzydbkForm>([&](TxzydbkForm* w) {
        names = GridColumnTexts(control<QTableView>(w, "DBGrid1"), 1);
        auto* g = control<QTableView>(w, "DBGrid1");
        // The first entry tells whether column 4 is hidden, and the other two are width checks
        // packed into the same list.
        hidden = {g->isColumnHidden(4), g->columnWidth(0) == 110, g->columnWidth(3) == 100};
        w->BitBtn1Click();
    });
    // Confirming without a tick gives an empty result and leaves the reservations and the unit
    // untouched.
    EXPECT_TRUE(RunArrivalPick(pick.get(), "A06").isEmpty());  // nobody ticked
    EXPECT_EQ(names, (QStringList{"李女士", "王先生"}));
    EXPECT_EQ(hidden, (QList<bool>{true, true, true}));
    EXPECT_EQ(count("预订包间"), 4);
    EXPECT_EQ(stateOf("A06"), "预订");
}

TEST_F(ArrivalPickTest, TickedRowsAreHandedOverAndOnlyDeletedByTheCheckIn) {
    const qint64 second = addReservation("A06", "预订中", "李女士", "2024-03-15 11:00:00");
    const qint64 third = addReservation("A06", "预订中", "孙", "2024-03-15 13:00:00");
    modals.on<TxzydbkForm>([&](TxzydbkForm*) {
        // The rows are sorted by arrival: 李女士 at 11:00 is row 0, 王先生 at 12:00 row 1 and 孙 at 13:00
        // row 2. Row 1 ends up unticked, so its key must be missing from the result.
        tick(0);
        tick(2);
        tick(1);
        tick(1);                                        // ticked twice: not ticked
        grid()->clicked(grid()->model()->index(1, 2));  // another column: nothing
        pick->BitBtn1Click();
    });
    const QList<qint64> picked = RunArrivalPick(pick.get(), "A06");
    EXPECT_EQ(picked, (QList<qint64>{second, third}));
    EXPECT_EQ(count("预订包间"), 3);  // nothing deleted yet
    // The dialog only returns keys, and the rows disappear with this separate call. A check-in
    // given up in between therefore loses no reservation.
    DeletePickedReservations(picked);
    EXPECT_EQ(count("预订包间"), 1);
    EXPECT_EQ(scalar("select [宾客姓名] from [预订包间]").toString(), "王先生");
}

TEST_F(ArrivalPickTest, CancellingThePickHandsNothingOver) {
    modals.on<TxzydbkForm>([&](TxzydbkForm*) {
        // A row is ticked before cancelling, so the empty result comes from the cancel and not
        // from a lack of ticks.
        tick(0);
        pick->BitBtn2Click();
    });
    EXPECT_TRUE(RunArrivalPick(pick.get(), "A06").isEmpty());
    EXPECT_EQ(count("预订包间"), 1);
}

}  // namespace
