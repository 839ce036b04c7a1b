/*
 * Tests the window in which the cashier picks wristbands to settle, moving them from the tree of
 * guests in the house to the tree of those to be settled. SetUp writes one party and one single
 * guest, open shows the picker through the console command, and the helpers then move nodes by
 * button, double click or typed number. TreeText turns both trees into short strings, so one
 * comparison covers order, nesting and what was left behind. Most tests drive the picker after
 * open has returned; those that need it visible or closing pass a script instead.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "cashier/wristband_picker_window.h"
#include "cashier_fixture.h"
#include "core/exclusive_thread.h"
#include "support/recording_sound.h"
#include "support/table_rows.h"

namespace {

using namespace cashiertest;

// A tree as text: each node's text, its children in brackets.
QString TreeText(const QTreeWidgetItem* node) {
    QString text = node->text(0);
    if (node->childCount() == 0) return text;
    QStringList children;
    // A head 10 with companions 12 and 9 becomes "10[12 9]", at any depth.
    for (int i = 0; i < node->childCount(); ++i) children << TreeText(node->child(i));
    return text + "[" + children.join(' ') + "]";
}
// An empty tree gives an empty string, which is how the tests see that the right side has lost its
// root.
QString TreeText(const QTreeWidget* tree) {
    QStringList tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tops << TreeText(tree->topLevelItem(i));
    return tops.join(' ');
}

class WristbandPickerTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        // One party of three wristbands, one guest alone.
        AddOpenBill(db(), {.bill = "KD1", .wristband = "9"});
        // The party is written as 9, 10, 12, but in text order it is 10, 12, 9. So 10 becomes the
        // head although 9 came first.
        AddOpenBill(db(), {.bill = "KD1", .wristband = "10", .deposit = 20});
        AddOpenBill(db(), {.bill = "KD2", .wristband = "11"});
        AddOpenBill(db(), {.bill = "KD1", .wristband = "12"});
        // The two lines come to 80; less the deposit of 20 that leaves the 60.00 expected when all
        // four wristbands are settled.
        AddLine(db(),
                {.bill = "KD2", .wristband = "11", .code = "G1", .item = "啤酒", .price = 50});
        AddLine(db(), {.bill = "KD1", .wristband = "9", .code = "G1", .item = "啤酒", .price = 30});
    }

    TjzspForm& picker() { return *windows->JzspForm; }
    QTreeWidget* left() { return control<QTreeWidget>(&picker(), "TreeView1"); }
    QTreeWidget* right() { return control<QTreeWidget>(&picker(), "TreeView2"); }
    QLineEdit* edit() { return control<QLineEdit>(&picker(), "Edit1"); }
    QString caption() { return control<QLabel>(&picker(), "Panel5")->text(); }

    // Opens the picker from the console; `script` runs while it is shown
    // (none: it stays as the opening left it, for the test to drive).
    bool open(ScriptedModals::Script script = [](QWidget*) {}) {
        // Must come before the command, which shows the picker and runs the script.
        modals.on("TjzspForm", std::move(script));
        return console->RunConsoleCommand("ToolButton3Click");
    }
    QTreeWidgetItem* node(QTreeWidget* tree, const QString& text) {
        // Searches all levels for the exact text, so a text must occur once in the tree. Without a
        // match the check fails and the result is null.
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    void select(QTreeWidget* tree, const QString& text) { tree->setCurrentItem(node(tree, text)); }
    void moveRight(const QString& text) {
        // The button's handler takes no argument and works on the tree's current node, so the node
        // is selected first.
        select(left(), text);
        picker().SpeedButton1Click();
    }
    void moveBack(const QString& text) {
        select(right(), text);
        picker().SpeedButton2Click();
    }
    void type(const QString& text) {
        edit()->setText(text);
        QTest::keyClick(edit(), Qt::Key_Return);
    }
};

TEST_F(WristbandPickerTest, GroupsTheWristbandsInTheHouseByBillInTextOrder) {
    console->SelectBoardItem("A03");
    ASSERT_TRUE(open());
    EXPECT_EQ(modals.shown(), QStringList{"TjzspForm"});
    EXPECT_EQ(picker().windowTitle(), "选择要结账的手牌");
    EXPECT_EQ(TreeText(left()), "在店宾客[10[12 9] 11]");
    EXPECT_EQ(TreeText(right()), "");
    EXPECT_EQ(picker().InHouseNode, left()->topLevelItem(0));
    // The right-hand root does not exist until something is moved, and the caption shows no count
    // until then.
    EXPECT_EQ(picker().ToSettleNode, nullptr);
    EXPECT_EQ(picker().ChosenCount, 0);
    EXPECT_EQ(caption(), "待结帐手牌");
    EXPECT_EQ(edit()->text(), "A03") << "the board's selected unit";
    EXPECT_TRUE(node(left(), "12")->parent()->isExpanded());

    // The root holds the same fixed text in both roles instead of a wristband and a bill, while
    // each wristband carries its own number and the bill it belongs to.
    const struct {
        const char* node;
        const char* wristband;
        const char* bill;
    } records[] = {{"在店宾客", "XXXYYYZZZ", "XXXYYYZZZ"},
                   {"10", "10", "KD1"},
                   {"12", "12", "KD1"},
                   {"11", "11", "KD2"}};
    for (const auto& r : records) {
        const QTreeWidgetItem* n = node(left(), r.node);
        EXPECT_EQ(n->data(0, TjzspForm::kWristbandRole).toString(), r.wristband) << r.node;
        EXPECT_EQ(n->data(0, TjzspForm::kBillRole).toString(), r.bill) << r.node;
    }

    // A second opening starts afresh, without a selection on the board.
    moveRight("11");
    // Selecting an unknown unit leaves the board without a selection, so the picker's edit must
    // open empty.
    console->SelectBoardItem("no such unit");
    ASSERT_TRUE(open());
    EXPECT_EQ(TreeText(left()), "在店宾客[10[12 9] 11]");
    EXPECT_EQ(TreeText(right()), "");
    EXPECT_EQ(edit()->text(), "");
}

TEST_F(WristbandPickerTest, TheCommandNeedsTheRight) {
    test_rows::GiveRight(db(), {.operatorName = "收银员", .right = "宾客结帐", .allowed = false});
    SetCurrentOperatorName("收银员");
    EXPECT_FALSE(open());
    EXPECT_FALSE(console->RunConsoleCommand("N21Click")) << "the menu item runs the same command";
    // Two copies of the text, one for each refused command; the picker was not shown for either.
    EXPECT_EQ(prompts.texts(), QStringList(2, "对不起，您无权进行宾客结帐操作！"));
    EXPECT_TRUE(modals.shown().isEmpty());
    SetCurrentOperatorName(SuperUserName);
    EXPECT_TRUE(console->RunConsoleCommand("N21Click"));
    EXPECT_EQ(modals.shown(), QStringList{"TjzspForm"});
}

TEST_F(WristbandPickerTest, ACompanionMovesWithItsPartyOrAlone) {
    ASSERT_TRUE(open());
    // Queued before the move because the question is asked during it. Moving 9, a companion,
    // raises the question; yes takes the head 10 and 12 along.
    prompts.answer(true);
    moveRight("9");
    EXPECT_EQ(prompts.texts(), QStringList{"是否和同伴一起结帐？"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(TreeText(left()), "在店宾客[11]");
    EXPECT_EQ(TreeText(right()), "待结手牌[10[12 9]]");
    // Counts wristbands only: 10, 12 and 9, not the root above them.
    EXPECT_EQ(picker().ChosenCount, 3);
    EXPECT_EQ(caption(), "待结帐手牌：(共3个)");
    EXPECT_TRUE(node(right(), "10")->isExpanded()) << "every level is expanded";
    EXPECT_TRUE(node(right(), "12")->data(0, TjzspForm::kBillRole).isNull())
        << "moved nodes carry only their text";

    ASSERT_TRUE(open());
    prompts.clear();
    prompts.answer(false);
    // With no, 9 goes alone and stands directly under the right-hand root, while 10 keeps 12 on
    // the left.
    moveRight("9");
    EXPECT_EQ(prompts.texts(), QStringList{"是否和同伴一起结帐？"});
    EXPECT_EQ(TreeText(left()), "在店宾客[10[12] 11]");
    EXPECT_EQ(TreeText(right()), "待结手牌[9]");
    EXPECT_EQ(caption(), "待结帐手牌：(共1个)");

    // A head and a single guest move without a question; the root stays.
    prompts.clear();
    moveRight("10");
    moveRight("11");
    select(left(), "在店宾客");
    picker().SpeedButton1Click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(TreeText(left()), "在店宾客");
    EXPECT_EQ(TreeText(right()), "待结手牌[9 10[12] 11]");
    // 9 from before, 10 with 12, and 11; the press on the root added nothing.
    EXPECT_EQ(picker().ChosenCount, 4);
}

TEST_F(WristbandPickerTest, ADoubleClickMovesANodeEitherWay) {
    // Runs as a script because the mouse needs a visible tree with laid-out items to hit.
    ASSERT_TRUE(open([&](QWidget*) {
        picker().resize(560, 470);
        auto doubleClick = [](QTreeWidget* tree, QTreeWidgetItem* item) {
            tree->scrollToItem(item);
            QCoreApplication::processEvents();  // lays the items out
            ASSERT_TRUE(tree->visualItemRect(item).isValid());
            const QPoint at = tree->visualItemRect(item).center();
            // The view takes a double click on the item it saw pressed.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        };
        doubleClick(left(), node(left(), "11"));
        EXPECT_EQ(TreeText(right()), "待结手牌[11]");
        doubleClick(right(), node(right(), "11"));
        EXPECT_EQ(TreeText(right()), "");
        EXPECT_EQ(TreeText(left()), "在店宾客[10[12 9] 11]");
    }));
}

TEST_F(WristbandPickerTest, MovingBackReturnsTheWholePartyAndTheLastRemovesTheRoot) {
    ASSERT_TRUE(open());
    moveRight("10");
    moveRight("11");
    EXPECT_EQ(TreeText(right()), "待结手牌[10[12 9] 11]");
    // The root is selected and the button pressed directly, to show that it is ignored in this
    // direction too.
    select(right(), "待结手牌");
    picker().SpeedButton2Click();
    EXPECT_EQ(picker().ChosenCount, 4) << "the root does not move";

    // Choosing a companion on the right brings back the whole party, so 10 and 9 return with 12.
    moveBack("12");
    EXPECT_EQ(TreeText(right()), "待结手牌[11]");
    EXPECT_EQ(TreeText(left()), "在店宾客[10[12 9]]");
    EXPECT_EQ(caption(), "待结帐手牌：(共1个)");

    moveBack("11");
    EXPECT_EQ(picker().ChosenCount, 0);
    EXPECT_EQ(caption(), "待结帐手牌：(共0个)");
    EXPECT_EQ(picker().ToSettleNode, nullptr);
    EXPECT_EQ(right()->topLevelItemCount(), 0);
    EXPECT_EQ(TreeText(left()), "在店宾客[10[12 9] 11]");

    // A companion moved alone comes back directly under the root.
    prompts.answer(false);
    // 9 does not rejoin its party on return: it becomes the last child of the root, and moving 10
    // afterwards takes only 12. That move also creates the right-hand root again, which went when
    // its last wristband left.
    moveRight("9");
    moveBack("9");
    EXPECT_EQ(TreeText(left()), "在店宾客[10[12] 11 9]");
    moveRight("10");
    EXPECT_EQ(TreeText(right()), "待结手牌[10[12]]");
}

TEST_F(WristbandPickerTest, EnterMovesTheTypedWristband) {
    ASSERT_TRUE(open());
    // Blanks around the number are ignored, and the edit is emptied after a successful move.
    type(" 11 ");
    EXPECT_EQ(TreeText(right()), "待结手牌[11]");
    EXPECT_EQ(edit()->text(), "");
    EXPECT_TRUE(prompts.empty());

    // A typed head brings its party, as the button does, but only the root is opened here; the
    // button opens every level.
    type("10");
    EXPECT_EQ(TreeText(right()), "待结手牌[11 10[12 9]]");
    EXPECT_TRUE(picker().ToSettleNode->isExpanded());
    EXPECT_FALSE(node(right(), "10")->isExpanded()) << "one level only";
    EXPECT_EQ(caption(), "待结帐手牌：(共4个)");

    // An unknown number, one already moved, the root's own text, and texts with a quote or a star,
    // which must be taken literally and not as patterns. The typed text stays in the edit.
    for (const char* typed : {"99", "10", "在店宾客", "1\"*", "*"}) {
        prompts.clear();
        type(typed);
        EXPECT_EQ(prompts.texts(),
                  QStringList{QString("手牌\"") + typed + QString("\"没有发牌或无此手牌！")})
            << typed;
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_EQ(edit()->text(), typed);
    }
    EXPECT_EQ(picker().ChosenCount, 4) << "nothing moved";

    prompts.clear();
    // Blanks alone count as nothing typed, so there is no warning.
    type("   ");
    EXPECT_TRUE(prompts.empty());
}

TEST_F(WristbandPickerTest, SettlesTheChosenWristbandsInTreeOrderAndSpeaksTheAmount) {
    RecordingSound sound;
    console->VoicePromptEnabled = true;
    QString settling;
    ASSERT_TRUE(open([&](QWidget* w) {
        // Pressed with nothing chosen: the prompt appears and the picker stays open.
        picker().BitBtn1Click();
        EXPECT_EQ(prompts.texts(),
                  QStringList{"请选择要结帐的手牌，并将其添加到\n“待结帐手牌”区后再进行结帐！"});
        EXPECT_TRUE(w->isVisible()) << "the picker stays for the choice";

        moveRight("11");
        moveRight("10");
        // The cashier window opens from inside the picker's handler, so its script has to be
        // registered while the picker's own script is still running.
        modals.on("TsyjzForm", [&](QWidget*) { settling = text("Label18"); });
        picker().BitBtn1Click();
        EXPECT_FALSE(w->isVisible()) << "closed after the cashier window";
    }));
    EXPECT_EQ(modals.shown(), (QStringList{"TjzspForm", "TsyjzForm"}));
    EXPECT_EQ(settling, "多个手牌");
    EXPECT_EQ(form().SettleMode, SettleScope::ChosenWristbands);
    // rowid gives the order of writing: 11 was moved first, then the head 10 followed by its
    // companions 12 and 9.
    Query staged(db(), "select [手牌号] from [结帐手牌区] order by rowid");
    staged.open();
    QStringList order;
    for (; !staged.eof(); staged.next()) order << staged.field(0).asString();
    EXPECT_EQ(order, (QStringList{"11", "10", "12", "9"}));
    EXPECT_EQ(text("Label3"), "60.00");

    // The amount is spoken on another thread; without waiting, the list of sounds could be
    // compared before it is complete. 60 is spoken as 陆, 拾, 元, 整.
    console->obthrd_JzYyts->wait();
    EXPECT_EQ(sound.playedNames(),
              (QStringList{"tc.wav", "qf.wav", "陆.wav", "拾.wav", "元.wav", "整.wav"}));
}

TEST_F(WristbandPickerTest, CancelClosesAndWritesNothing) {
    ASSERT_TRUE(open([&](QWidget* w) {
        // A choice lives only in the trees, so cancelling after a move must leave both settlement
        // tables empty.
        moveRight("11");
        control<QPushButton>(&picker(), "BitBtn2")->click();
        EXPECT_FALSE(w->isVisible());
    }));
    EXPECT_EQ(modals.shown(), QStringList{"TjzspForm"});
    EXPECT_EQ(count("结帐手牌区"), 0);
    EXPECT_EQ(count("临时结帐单"), 0);
}

}  // namespace
