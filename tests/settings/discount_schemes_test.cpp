// The discount-scheme panel of the page "消费、计费设置" and its dialog
// "按消费金额优惠".
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/discount_rate.h"
#include "platform/data/database_error.h"
#include "platform/ui/money_edit.h"
#include "settings/discount_scheme_dialog.h"
#include "settings_window_fixture.h"
#include "support/table_rows.h"

namespace {

using settings_test::PickGoods;
using settings_test::PickRow;
using settings_test::StagedRows;

// Every test starts with the panel open and two goods to choose from. Schemes are made through the
// dialog and checked in the tables 优惠方案 and 优惠明细.
class DiscountSchemesTest : public settings_test::SettingsWindowTest {
  protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        test_rows::AddGoods(db(),
                            {.code = "101", .category = "基础类", .name = "可乐", .price = 5});
        test_rows::AddGoods(db(),
                            {.code = "201", .category = "服务类", .name = "足疗", .price = 88});
        Prepare(QStringLiteral("消费、计费设置"));
        // This call toggles the panel, so exactly one click is needed here; a second one would
        // hide it again.
        window->Label50Click();  // the panel shown
    }

    // Puts one item with its rate on the dialog's own list; the tables are not written until
    // BitBtn2 saves the scheme. The outcome is left unchecked, so refused rates and duplicates can
    // be tried with it too.
    static void Stage(QWidget* d, const QString& code, const QString& rate) {
        PickGoods(d, code);
        control<QLineEdit>(d, "Edit3")->setText(rate);
        control<QPushButton>(d, "BitBtn1")->click();
    }

    void addScheme(const QString& name, double amount, bool membersOnly,
                   std::initializer_list<std::pair<QString, QString>> items) {
        // An initializer_list does not own its elements, and they are gone once the calling
        // statement ends. The vector copies them and the handler copies the vector, so the handler
        // holds no reference to the caller's data.
        std::vector<std::pair<QString, QString>> list(items);
        modals.on("TyhfaForm", [=](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(name);
            control<MoneyEdit>(d, "CurrencyEdit1")->setValue(amount);
            control<QCheckBox>(d, "CheckBox1")->setChecked(membersOnly);
            for (const auto& [code, rate] : list) Stage(d, code, rate);
            control<QPushButton>(d, "BitBtn2")->click();
        });
        window->BitBtn31Click();
    }
    // Reads the saved items in the order they were added, for example 101/可乐/0.8.
    QStringList items(const QString& scheme) {
        return slashedRows(
            "select [项目编码],[项目名称],[打折比例] from [优惠明细] where [方案名称]=:famc "
            "order by rowid",
            "famc", scheme);
    }
};

TEST_F(DiscountSchemesTest, ASchemeIsSavedWithItsItemsAndDeletedWithThem) {
    // isVisibleTo asks whether the panel would show if the window did, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(control<QWidget>("Panel21")->isVisibleTo(window.get()));
    // The blanks around the name are dropped on saving, which is why the checks below find the
    // scheme as 满200.
    addScheme(QStringLiteral(" 满200 "), 200, true,
              {{QStringLiteral("101"), QStringLiteral("0.8")},
               {QStringLiteral("201"), QStringLiteral("1")}});
    // An empty rate is accepted without a prompt and saved as 0, as 201/足疗/0 shows below.
    addScheme(QStringLiteral("满500"), 500, false, {{QStringLiteral("201"), QString()}});
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(items(QStringLiteral("满200")),
              (QStringList{QStringLiteral("101/可乐/0.8"), QStringLiteral("201/足疗/1")}));
    EXPECT_EQ(items(QStringLiteral("满500")), QStringList{QStringLiteral("201/足疗/0")});
    // Here the query selects a flag and not a number of rows, so 1 and 0 are the flag's values:
    // the scheme holds for members and not for others.
    EXPECT_EQ(count("select [会员方案] from [优惠方案] where [方案名称]='满200'"), 1);
    EXPECT_EQ(count("select [非会员方案] from [优惠方案] where [方案名称]='满200'"), 0);
    EXPECT_DOUBLE_EQ(
        scalar("select [消费金额] from [优惠方案] where [方案名称]='满500'").toDouble(), 500);

    auto* schemes = control<QTableView>("DBGrid9");
    auto* schemeItems = control<QTableView>("DBGrid11");
    ASSERT_EQ(schemes->model()->rowCount(), 2);
    EXPECT_EQ(schemes->columnWidth(0), 170);
    EXPECT_EQ(schemeItems->model()->rowCount(), 2);  // the first scheme's items
    // Picking the row is followed by the cell click, which brings the item list in line with the
    // scheme: two items for 满200, one for 满500.
    PickRow(window.get(), "DBGrid9", 1);
    window->DBGrid9CellClick();
    EXPECT_EQ(schemeItems->model()->rowCount(), 1);
    EXPECT_EQ(schemeItems->columnWidth(2), 100);

    // Deleting the first scheme removes its items; the panel then shows the
    // items of the scheme now current.
    PickRow(window.get(), "DBGrid9", 0);
    // The answer holds for one question. The deletions further down set none and go through.
    prompts.answer(false);
    window->BitBtn32Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该方案信息吗？"));
    EXPECT_EQ(prompts.last().caption, kDeleteCaption);
    EXPECT_EQ(count("select count(*) from [优惠方案]"), 2);
    PickRow(window.get(), "DBGrid9", 0);
    window->BitBtn32Click();
    EXPECT_EQ(count("select count(*) from [优惠方案]"), 1);
    EXPECT_TRUE(items(QStringLiteral("满200")).isEmpty());
    EXPECT_EQ(items(QStringLiteral("满500")).size(), 1);
    EXPECT_EQ(schemeItems->model()->rowCount(), 1);

    PickRow(window.get(), "DBGrid9", 0);
    window->BitBtn32Click();
    // Removing the last scheme must leave no item rows behind in the table or on the panel.
    EXPECT_EQ(count("select count(*) from [优惠明细]"), 0);
    EXPECT_EQ(schemeItems->model()->rowCount(), 0);
    prompts.clear();
    window->BitBtn32Click();  // nothing left: no question
    EXPECT_TRUE(prompts.empty());
}

TEST_F(DiscountSchemesTest, TheDialogRefusesBadRatesDuplicatesAndEmptySchemes) {
    // One saved scheme is needed first: it gives the name check something to collide with, and it
    // shows that the staged list does not carry over to the next opening.
    addScheme(QStringLiteral("满200"), 200, false,
              {{QStringLiteral("101"), QStringLiteral("0.9")}});
    prompts.clear();
    modals.on("TyhfaForm", [&](QWidget* d) {
        EXPECT_EQ(StagedRows(d), 0);  // emptied at every opening
        EXPECT_TRUE(control<QLineEdit>(d, "Edit1")->text().isEmpty());
        auto* save = control<QPushButton>(d, "BitBtn2");
        // The three saves get one step further each time: no name, then a name already in use,
        // then a free name without items. No items are staged in the first two either, so the name
        // is checked before the items.
        save->click();
        control<QLineEdit>(d, "Edit1")->setText(QStringLiteral("满200"));
        save->click();
        control<QLineEdit>(d, "Edit1")->setText(QStringLiteral("满300"));
        save->click();
        // 1.01 lies just above the limit and is refused with the focus on the rate; the same item
        // with exactly 1 is then accepted.
        Stage(d, QStringLiteral("101"), QStringLiteral("1.01"));
        EXPECT_EQ(d->focusWidget(), control<QWidget>(d, "Edit3"));
        Stage(d, QStringLiteral("101"), QStringLiteral("1"));
        // An item counts as a duplicate by its code alone, so another rate makes no difference and
        // the list stays at one row.
        Stage(d, QStringLiteral("101"), QStringLiteral("0.5"));
        EXPECT_EQ(StagedRows(d), 1);
        // The keyword narrows the goods list by code or name.
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("足"));
        EXPECT_EQ(control<QTableView>(d, "DBGrid1")->model()->rowCount(), 1);
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn31Click();
    EXPECT_EQ(
        prompts.texts(),
        (QStringList{QStringLiteral("方案名称不能为空！"), QStringLiteral("此方案名称已存在！"),
                     QStringLiteral("请添加相应优惠项目！"), kInvalidDiscountRateText,
                     QStringLiteral("此商品项目已添加！")}));
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Error);
    EXPECT_EQ(prompts.prompts()[1].kind, PromptKind::Error);
    EXPECT_EQ(prompts.prompts()[2].kind, PromptKind::Warning);
    EXPECT_EQ(count("select count(*) from [优惠方案]"), 1);
    EXPECT_EQ(count("select count(*) from [优惠明细]"), 1);
    // The goods list is closed and its filter cleared when the dialog is left, so the keyword
    // typed here cannot narrow the list at the next opening.
    EXPECT_FALSE(dm().ADODS_xfyhsp.isOpen());
    EXPECT_TRUE(dm().ADODS_xfyhsp.filter().isEmpty());
    // Two schemes of the same amount are both accepted.
    addScheme(QStringLiteral("同额"), 200, false, {{QStringLiteral("201"), QStringLiteral("0.7")}});
    EXPECT_EQ(count("select count(*) from [优惠方案] where [消费金额]=200"), 2);
}

// The boxes exclude each other through the mouse press and not through their state. A click on the
// second clears the first, but the space key sets the first again and leaves both ticked.
TEST_F(DiscountSchemesTest, TheScopeBoxesExcludeEachOtherOnAMousePress) {
    modals.on("TyhfaForm", [&](QWidget* d) {
        auto* members = control<QCheckBox>(d, "CheckBox1");
        auto* others = control<QCheckBox>(d, "CheckBox2");
        EXPECT_FALSE(members->isChecked());
        EXPECT_FALSE(others->isChecked());
        QTest::mouseClick(members, Qt::LeftButton);
        QTest::mouseClick(others, Qt::LeftButton);
        EXPECT_FALSE(members->isChecked());
        EXPECT_TRUE(others->isChecked());
        QTest::keyClick(members, Qt::Key_Space);
        EXPECT_TRUE(members->isChecked());
        EXPECT_TRUE(others->isChecked());
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn31Click();
}

// SetUp left the panel open, so the first click hides it. BitBtn33 is a second way to hide it and
// must close the scheme list as well.
TEST_F(DiscountSchemesTest, TheLinkAndCloseHideThePanelAndCloseItsLists) {
    window->Label50Click();
    EXPECT_FALSE(control<QWidget>("Panel21")->isVisibleTo(window.get()));
    EXPECT_FALSE(dm().ADODS_yhfa.isOpen());
    EXPECT_FALSE(dm().ADOQ_yhmx.isOpen());
    window->Label50Click();
    EXPECT_TRUE(control<QWidget>("Panel21")->isVisibleTo(window.get()));
    EXPECT_TRUE(dm().ADODS_yhfa.isOpen());
    EXPECT_TRUE(dm().ADOQ_yhmx.isOpen());  // opened with no scheme to show
    window->BitBtn33Click();
    EXPECT_FALSE(control<QWidget>("Panel21")->isVisibleTo(window.get()));
    EXPECT_FALSE(dm().ADODS_yhfa.isOpen());
}

}  // namespace

namespace {

TEST_F(DiscountSchemesTest, ASaveThatFailsHalfWayLeavesNoSchemeWithoutItsItems) {
    // The item 201 is staged second, so the save fails after 101 has been written. The scheme's
    // own row and the first item must then both be taken back, which the two zero counts at the
    // end confirm.
    execute(
        "create trigger [refuse_massage] before insert on [优惠明细] when new.[项目编码]='201' "
        "begin select raise(abort, 'refused'); end");
    modals.on("TyhfaForm", [&](QWidget* d) {
        control<QLineEdit>(d, "Edit1")->setText(QStringLiteral("满300"));
        Stage(d, QStringLiteral("101"), QStringLiteral("0.9"));
        Stage(d, QStringLiteral("201"), QStringLiteral("0.8"));
        // Called directly so that the exception reaches EXPECT_THROW without passing through a
        // button's signal. The handler then leaves the dialog through BitBtn3.
        EXPECT_THROW(static_cast<TyhfaForm*>(d)->BitBtn2Click(), DatabaseError);
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn31Click();
    EXPECT_EQ(count("select count(*) from [优惠方案]"), 0);
    EXPECT_EQ(count("select count(*) from [优惠明细]"), 0);
}

}  // namespace
