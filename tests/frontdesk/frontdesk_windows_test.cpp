/*
 * Tests the path from a console command or a double click on the board to the front desk window it
 * opens, and back to the database and the board. Handlers registered on the scripted modals act as
 * the user while a window is open, and the order of the windows shown is checked as well. Most
 * cases select a unit first, because the commands work on the board's selection. The last part
 * follows reservation entry through each of its openers and checks that they share one window.
 */
#include "frontdesk/frontdesk_windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "core/console_window.h"
#include "core/input_method.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/reservation_entry.h"
#include "frontdesk/reservation_list.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk_fixture.h"
#include "with_console.h"

namespace {

class FrontdeskWindowsTest : public WithConsole<FrontdeskFixture> {
  protected:
    // Both steps are needed: the right is stored by operator name, so the denial has no effect
    // until that operator is the current one.
    void denyCheckIn() {
        SetCurrentOperatorName("收银员");
        test_rows::GiveRight(db(),
                             {.operatorName = "收银员", .right = "顾客开单", .allowed = false});
    }
    // Searches every board view, because the unit may sit in any of them. A missing item gives -2,
    // while an item without icon data would give 0 from toInt(), so the two cases stay apart.
    int iconOf(const QString& number) {
        for (QListWidget* view : console->BoardListViews) {
            const QList<QListWidgetItem*> found = view->findItems(number, Qt::MatchExactly);
            if (!found.isEmpty()) return found.first()->data(kBoardIconRole).toInt();
        }
        return -2;
    }
};

TEST_F(FrontdeskWindowsTest, EveryCommandTheSetOwnsHasATarget) {
    for (const QString& handler : FrontdeskWindows::CommandHandlers()) {
        EXPECT_TRUE(console->HasCommandTarget(handler)) << handler.toStdString();
    }
    EXPECT_TRUE(console->HasCommandTarget("N16Click"));
    EXPECT_TRUE(console->HasCommandTarget("N20Click"));
}

TEST_F(FrontdeskWindowsTest, TheToolBarAndTheMenuOpenRegistrationAndReservationsPrepared) {
    QString heading;
    modals.always<TlbdjForm>([&](TlbdjForm* w) {
        heading = control<QLabel>(w, "Label7")->text();
        // Two groups, one for each wristband type that has a free wristband.
        EXPECT_EQ(control<QTreeWidget>(w, "TreeView1")->topLevelItemCount(), 2);
    });
    int lists = 0;
    modals.always<TydglForm>([&](TydglForm* w) {
        ++lists;
        EXPECT_EQ(control<QTableView>(w, "DBGrid1")->model()->rowCount(), 1);
    });
    for (const char* handler : {"ToolButton1Click", "N16Click"}) {
        // Cleared for each handler, so that the second cannot pass on the text the first one left
        // behind.
        heading.clear();
        console->RunConsoleCommand(handler);
        EXPECT_EQ(heading, "预备开单手牌") << handler;
    }
    console->RunConsoleCommand("ToolButton2Click");
    console->RunConsoleCommand("N20Click");
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(modals.shown(), (QStringList{"TlbdjForm", "TlbdjForm", "TydglForm", "TydglForm"}));
}

TEST_F(FrontdeskWindowsTest, ThePopUpAndTheDoubleClickCheckInTheUnitUnderTheMouse) {
    // Confirms every registration at once with what the command staged, so the states below depend
    // on the right unit having been handed over.
    modals.always<TlbdjForm>([&](TlbdjForm* w) { w->BitBtn1Click(); });
    console->RunConsoleCommand("N25Click");  // nothing selected: the table refuses
    EXPECT_EQ(prompts.texts(), QStringList{"请选择手牌后开单！"});

    selectOnBoard("A01");
    console->RunConsoleCommand("N25Click");
    EXPECT_EQ(stateOf("A01"), "占用");
    EXPECT_EQ(iconOf("A01"), 1);

    console->NewListViewDblClick(selectOnBoard("A02"));
    EXPECT_EQ(stateOf("A02"), "占用");
    // The check-in must leave the double-clicked unit selected on the board.
    EXPECT_EQ(console->SelectedBoardItem->text(), "A02");
    EXPECT_EQ(count("顾客开单"), 2);
    EXPECT_EQ(previews.count(), 2);
}

TEST_F(FrontdeskWindowsTest, AReservedWristbandPicksItsArrivalsFirstAndACancelKeepsThem) {
    // Read while the fixture's reservation is still the only row, so the query needs no condition.
    const qint64 first = scalar("select [编号] from [预订包间]").toLongLong();
    addReservation("A06", "预订中", "李女士", "2024-03-15 13:00:00");
    modals.always<TxzydbkForm>([&](TxzydbkForm* w) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        w->DBGrid1CellClick(grid->model()->index(0, 0));
        w->BitBtn1Click();
    });
    modals.on<TlbdjForm>([&](TlbdjForm* w) {
        // The reservation picked in the first window must reach registration by its id, and no
        // other id with it.
        EXPECT_EQ(w->PickedReservations, QList<qint64>{first});
        w->BitBtn2Click();  // the check-in is cancelled
    });
    console->NewListViewDblClick(selectOnBoard("A06"));
    // Picking alone deletes nothing: after the cancel both reservations and the state 预订 are still
    // there.
    EXPECT_EQ(count("预订包间"), 2);
    EXPECT_EQ(stateOf("A06"), "预订");

    // The second pass confirms. Only the picked reservation goes, so the one of 李女士 stays although
    // A06 is now occupied.
    modals.on<TlbdjForm>([&](TlbdjForm* w) { w->BitBtn1Click(); });
    selectOnBoard("A06");
    console->RunConsoleCommand("N25Click");
    EXPECT_EQ(modals.shown(),
              (QStringList{"TxzydbkForm", "TlbdjForm", "TxzydbkForm", "TlbdjForm"}));
    EXPECT_EQ(scalar("select [宾客姓名] from [预订包间]").toString(), "李女士");
    EXPECT_EQ(stateOf("A06"), "占用");
}

TEST_F(FrontdeskWindowsTest, TheDoubleClickRefusesWithoutTheRightAndIgnoresOtherStates) {
    denyCheckIn();
    console->NewListViewDblClick(selectOnBoard("A01"));
    EXPECT_EQ(prompts.texts(), QStringList{"对不起，您无权进行顾客开单操作！"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    prompts.clear();
    // The state of the unit decides which right is asked for: a free one asks for 顾客开单, a disabled
    // one for 手牌状态. Only the first was written as denied, yet the second is refused too.
    console->NewListViewDblClick(selectOnBoard("A05"));  // disabled: its own right
    EXPECT_EQ(prompts.texts(), QStringList{"对不起，您无权进行手牌状态操作！"});
    prompts.clear();
    QListWidget* view = selectOnBoard("A01");
    // Clearing the selection leaves the view's current item in place, so the double click has to
    // go by the selection to find nothing here.
    view->clearSelection();
    console->NewListViewDblClick(view);  // beside the items
    EXPECT_EQ(console->SelectedBoardItem, nullptr);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(count("顾客开单"), 0);
}

TEST_F(FrontdeskWindowsTest, RegistrationVerifiesAMemberAndStagesByDoubleClick) {
    TlbdjForm* registration = windows->LbdjForm.get();
    // The window is used directly, without a modal run, so the test itself has to prepare it as a
    // command would.
    registration->PrepareEmpty();
    auto* free = control<QTreeWidget>(registration, "TreeView1");
    QTreeWidgetItem* a01 = free->topLevelItem(0)->child(0);
    // Emitting the signal by hand does not move the current item as a real double click does, so
    // it is set first.
    free->setCurrentItem(a01);
    free->itemDoubleClicked(a01, 0);
    EXPECT_EQ(control<QLineEdit>(registration, "Edit2")->text(), "A01");
    auto* staged = control<QTreeWidget>(registration, "TreeView2");
    // Looked up only now, since the group in the second tree does not exist until a wristband is
    // staged.
    QTreeWidgetItem* node = staged->topLevelItem(0)->child(0);
    staged->setCurrentItem(node);
    staged->itemDoubleClicked(node, 0);
    EXPECT_EQ(staged->topLevelItemCount(), 0);
    EXPECT_EQ(registration->StagedCount, 0);

    // The starting text tells a handler that never ran from a window that opened with an empty
    // number.
    QString number = "unchanged";
    modals.on("TyzhyForm", [&](QWidget* w) { number = control<QLineEdit>(w, "Edit1")->text(); });
    QTest::mouseClick(control<QLabel>(registration, "Label8"), Qt::LeftButton);
    EXPECT_EQ(modals.shown(), QStringList{"TyzhyForm"});
    EXPECT_EQ(number, "");
}

}  // namespace

namespace {

class ReservationEntryWiringTest : public WithConsole<FrontdeskFixture> {};

TEST_F(ReservationEntryWiringTest, ThePopUpsAndTheListOpenReservationEntryPrepared) {
    QStringList picked;
    QList<bool> modes;
    // Collects the window behind each opening; a set of one at the end proves that all five used
    // the same object.
    QSet<TyddjlrForm*> instances;
    modals.always<TyddjlrForm>([&](TyddjlrForm* w) {
        instances << w;
        modes << w->AddMode;
        picked << GridColumnTexts(control<QTableView>(w, "DBGrid2"), 1).join(",");
        w->reject();
    });
    for (const char* handler : {"N28Click", "N41Click"}) {
        // N28Click gets the disabled A05 and N41Click the occupied A04, so neither command
        // requires a free unit.
        selectOnBoard(QString::fromLatin1(handler) == "N28Click" ? "A05" : "A04");
        console->RunConsoleCommand(handler);
    }
    modals.always<TydglForm>([&](TydglForm* w) {
        // The first button opens entry for a new reservation with no unit picked; the second
        // button and the double click open it in change mode.
        control<QPushButton>(w, "BitBtn1")->click();
        control<QPushButton>(w, "BitBtn2")->click();
        // The index is invalid, yet the window ends up on the reservation of A06, so the index
        // passed is not what chooses the row.
        control<QTableView>(w, "DBGrid1")->doubleClicked(QModelIndex());
    });
    console->RunConsoleCommand("ToolButton2Click");
    EXPECT_EQ(picked, (QStringList{"A05", "A04", "", "", ""}));
    EXPECT_EQ(modes, (QList<bool>{true, true, true, false, false}));
    EXPECT_EQ(windows->YddjlrForm->ReservationId,
              scalar("select [编号] from [预订包间] where [房间编号]='A06'").toLongLong());
    // One window for every opener, a top-level one whose free-text fields get
    // the input method at the start.
    EXPECT_EQ(instances, QSet<TyddjlrForm*>{windows->YddjlrForm.get()});
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(windows->YddjlrForm.get()));
    // The returned number is the count of fields that were given the input method, here the six
    // named below.
    EXPECT_EQ(ApplyInputMethod("ibus", {windows->YddjlrForm.get()}), 6);
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Memo1"}) {
        EXPECT_EQ(control<QWidget>(windows->YddjlrForm.get(), name)
                      ->property(kInputMethodProperty)
                      .toString(),
                  "ibus")
            << name;
    }
}

}  // namespace
