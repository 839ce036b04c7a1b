// The commission editor "提成设置", opened from the goods page.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/discount_rate.h"
#include "platform/data/database_error.h"
#include "settings/commission_rules_dialog.h"
#include "settings_window_fixture.h"

namespace {

// Each test writes its rows, picks an item in DBGrid4 and opens the dialog through BitBtn17Click.
// The steps taken inside the dialog are registered with modals.on first, because the click opens
// the dialog and the checks after it count on those steps being done.
class CommissionRulesTest : public settings_test::SettingsWindowTest {
  protected:
    // The rows go in before Prepare, so the goods page is loaded with them. The four items cover
    // the cases the tests need: two in 服务类, one in 基础类, and one in 无类别, which has no category row.
    void SetUp() override {
        SettingsWindowTest::SetUp();
        execute(
            "insert into [技师类型] ([类型编号],[技师类型]) values ('01','初级'),('02','高级')");
        execute(
            "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[预设单价]) values "
            "('201','服务类','足疗',88),('202','服务类','按摩',120),"
            "('101','基础类','可乐',5),('301','无类别','散项',1)");
        Prepare(kGoodsPage);
    }
    // Finds the item by its code, so no test depends on the order in which the page lists the
    // goods.
    void pickGoods(const QString& code) { PickGridRow(control<QTableView>("DBGrid4"), 0, code); }
    // Enters one rule and presses BitBtn1 without checking the outcome, so it serves accepted and
    // refused input alike. The type has to be in the combo: for an unknown one findText gives -1,
    // which clears the selection.
    static void Rule(QWidget* d, const QString& type, const QString& inTurn, const QString& asked,
                     bool ratio) {
        auto* types = control<QComboBox>(d, "ComboBox1");
        types->setCurrentIndex(types->findText(type));
        control<QLineEdit>(d, "Edit1")->setText(inTurn);
        control<QLineEdit>(d, "Edit2")->setText(asked);
        // The button chosen here ends up as the stored kind: RadioButton1 gives 1 and RadioButton2
        // gives 2. Entering 0.25 and 1 with ratio set is saved as 服务类/高级/0.25/1/2.
        control<QRadioButton>(d, ratio ? "RadioButton2" : "RadioButton1")->setChecked(true);
        control<QPushButton>(d, "BitBtn1")->click();
    }
    // Reads the saved table and not the dialog's list, so it shows what a save really wrote.
    // Ordering by rowid makes the order of insertion part of each comparison, and numbers are
    // compared as text, 12 and not 12.00.
    QStringList rules(const QString& code) {
        Query q(db(),
                "select [项目类别],[技师类型],[轮单提成],[点单提成],[提成类别] from [提成设置] "
                "where [项目编码]=:xmbm order by rowid");
        q.bindText("xmbm", code);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < 5; ++i) cells << q.field(i).asString();
            rows << cells.join('/');
        }
        return rows;
    }
};

// Item 201 starts with a rule under 旧类别, which the save has to remove although the item now
// belongs to 服务类. The rule of item 202 is there to show that a save is limited to one item.
TEST_F(CommissionRulesTest, RulesArePutInPerTypeAndReplaceAllRulesOfTheItem) {
    execute(
        "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],"
        "[提成类别]) values ('服务类','202','初级',9,9,1),('旧类别','201','初级',1,1,1)");
    pickGoods(QStringLiteral("201"));
    modals.on("TtcszForm", [&](QWidget* d) {
        EXPECT_EQ(control<QLabel>(d, "Label2")->text(), QStringLiteral("足疗"));
        EXPECT_EQ(control<QLabel>(d, "Label4")->text(), QStringLiteral("88.00元"));
        EXPECT_EQ(control<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("初级"));
        EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), QStringLiteral("0.00"));
        // The rule saved under an older category is loaded by code.
        EXPECT_EQ(control<QTableView>(d, "DBGrid1")->model()->rowCount(), 1);
        EXPECT_TRUE(control<QTableView>(d, "DBGrid1")->isColumnHidden(3));
        EXPECT_TRUE(control<QRadioButton>(d, "RadioButton1")->isChecked());
        Rule(d, QStringLiteral("初级"), QStringLiteral("10"), QStringLiteral("15"), false);
        Rule(d, QStringLiteral("高级"), QStringLiteral("0.25"), QStringLiteral("1"), true);
        // A type holds one rule, so this entry replaces the 10 and 15 given for 初级 above and the
        // list stays at two rows. The empty second amount is saved as 0, which gives
        // 服务类/初级/12/0/1.
        Rule(d, QStringLiteral("初级"), QStringLiteral("12"), QString(), false);
        EXPECT_EQ(control<QTableView>(d, "DBGrid1")->model()->rowCount(), 2);
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn17Click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(window->TcszForm->ItemCode, QStringLiteral("201"));
    EXPECT_EQ(window->TcszForm->ItemCategory, QStringLiteral("服务类"));
    // One row per type, the kind taken per row; the old-category rule is gone,
    // the other item's rule untouched.
    EXPECT_EQ(rules("201"), (QStringList{QStringLiteral("服务类/初级/12/0/1"),
                                         QStringLiteral("服务类/高级/0.25/1/2")}));
    EXPECT_EQ(rules("202"), QStringList{QStringLiteral("服务类/初级/9/9/1")});

    // Opening again follows the kind of the last rule; deleting every row and
    // saving removes every rule of the item.
    pickGoods(QStringLiteral("201"));
    modals.on("TtcszForm", [&](QWidget* d) {
        // 初级 was saved with kind 1 and 高级 after it with kind 2, so the later row decides and
        // RadioButton2 is checked.
        EXPECT_TRUE(control<QRadioButton>(d, "RadioButton2")->isChecked());
        control<QPushButton>(d, "BitBtn2")->click();
        control<QPushButton>(d, "BitBtn2")->click();
        control<QPushButton>(d, "BitBtn2")->click();  // empty list: nothing
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn17Click();
    EXPECT_TRUE(rules("201").isEmpty());
    EXPECT_TRUE(prompts.empty());
}

// The upper limit of 1 holds for ratios only, and both amounts are tested against it separately. A
// refused entry must leave the list as it was.
TEST_F(CommissionRulesTest, ARatioAboveOneIsRefusedAndAFixedAmountIsNot) {
    pickGoods(QStringLiteral("202"));
    modals.on("TtcszForm", [&](QWidget* d) {
        // Only one of the two values is out of range in each of these entries, so the focus shows
        // which field was refused: Edit1 for 1.5 here, Edit2 for 2 in the next one.
        Rule(d, QStringLiteral("初级"), QStringLiteral("1.5"), QStringLiteral("0.5"), true);
        EXPECT_EQ(d->focusWidget(), control<QWidget>(d, "Edit1"));
        Rule(d, QStringLiteral("初级"), QStringLiteral("0.5"), QStringLiteral("2"), true);
        EXPECT_EQ(d->focusWidget(), control<QWidget>(d, "Edit2"));
        EXPECT_EQ(control<QTableView>(d, "DBGrid1")->model()->rowCount(), 0);
        Rule(d, QStringLiteral("初级"), QStringLiteral("150"), QStringLiteral("2"), false);
        // Exactly 1 is the largest ratio accepted.
        Rule(d, QStringLiteral("高级"), QStringLiteral("1"), QStringLiteral("1"), true);
        // The field takes a lone point, but it is not a number. The refusal leaves the 高级 rule
        // entered just before at 1 and 1, and that is what the save writes.
        Rule(d, QStringLiteral("高级"), QStringLiteral("."), QStringLiteral("1"), true);
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn17Click();
    // Two prompts come from the ratios and one from the lone point; the accepted entries and the
    // save add none. ASSERT stops the test here if the count differs, since the lines below index
    // into the list.
    ASSERT_EQ(prompts.prompts().size(), 3);
    EXPECT_EQ(prompts.prompts()[0].text, kInvalidDiscountRateText);
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.prompts()[1].text, kInvalidDiscountRateText);
    EXPECT_EQ(prompts.prompts()[2].text, QStringLiteral("提成数值必须是有效的数字！"));
    EXPECT_EQ(rules("202"), (QStringList{QStringLiteral("服务类/初级/150/2/1"),
                                         QStringLiteral("服务类/高级/1/1/2")}));
}

// Whether the dialog opens depends on the category of the item, so one item is picked from a
// category that needs no technician and one from a category that is not stored.
TEST_F(CommissionRulesTest, OnlyItemsOfACategoryNeedingATechnicianGetRules) {
    pickGoods(QStringLiteral("101"));
    window->BitBtn17Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("当前的消费项目不能设置项目提成！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    // A category without a row opens nothing and says nothing.
    prompts.clear();
    pickGoods(QStringLiteral("301"));
    window->BitBtn17Click();
    EXPECT_TRUE(prompts.empty());
    // Covers both attempts above: neither the refused item nor the one without a category row got
    // as far as opening a dialog.
    EXPECT_TRUE(modals.shown().isEmpty());

    // Without technician types the type is refused.
    execute("delete from [技师类型]");
    pickGoods(QStringLiteral("201"));
    modals.on("TtcszForm", [&](QWidget* d) {
        // The types were deleted after the page was prepared, so the dialog has no type to select
        // and BitBtn1 is refused. BitBtn4 then leaves without saving.
        control<QPushButton>(d, "BitBtn1")->click();
        control<QPushButton>(d, "BitBtn4")->click();
    });
    window->BitBtn17Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("技师类型不能为空！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    // The dialog's working data set must be closed again once it is left, also when nothing was
    // saved.
    EXPECT_FALSE(dm().ADODS_tmptcsz.isOpen());
    EXPECT_TRUE(rules("201").isEmpty());
}

}  // namespace

namespace {

// A save replaces the old rules, so a failure between the removal and the last insert could lose
// them. The old 9/9 rule must still be there afterwards, and the new 初级 rule must not.
TEST_F(CommissionRulesTest, ASaveThatFailsHalfWayKeepsTheRulesTheItemHad) {
    execute(
        "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],"
        "[提成类别]) values ('服务类','201','初级',9,9,1)");
    // Only 高级 is refused, and it is entered second, so the failure comes after the 初级 row has gone
    // in. In SQLite raise(abort) undoes just the failing statement and leaves the transaction
    // open, so undoing the earlier steps is up to the save.
    execute(
        "create trigger [refuse_senior] before insert on [提成设置] when new.[技师类型]='高级' "
        "begin select raise(abort, 'refused'); end");
    pickGoods(QStringLiteral("201"));
    modals.on("TtcszForm", [&](QWidget* d) {
        Rule(d, QStringLiteral("初级"), QStringLiteral("10"), QStringLiteral("10"), false);
        Rule(d, QStringLiteral("高级"), QStringLiteral("20"), QStringLiteral("20"), false);
        // The method is called directly because an exception must not travel through Qt's signal
        // delivery, which a click would make it do.
        EXPECT_THROW(static_cast<TtcszForm*>(d)->BitBtn3Click(), DatabaseError);
        control<QPushButton>(d, "BitBtn4")->click();
    });
    window->BitBtn17Click();
    EXPECT_EQ(rules("201"), QStringList{QStringLiteral("服务类/初级/9/9/1")});
}

}  // namespace
