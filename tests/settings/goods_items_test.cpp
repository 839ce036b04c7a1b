// Goods categories and goods items of the page "商品项目设置", with the
// dialogs "商品类别设置" and "商品项目设置".
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/money_edit.h"
#include "settings_window_fixture.h"

namespace {

using settings_test::PickRow;

// The tests build on the starting data of three categories (基础类, 套票, 服务类) and three items (001,
// 002, 003). The totals they expect include these, so a change to the starting data changes many
// of the numbers below.
class GoodsItemsTest : public settings_test::SettingsWindowTest {
  protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        Prepare(kGoodsPage);
    }

    // The 0-based row of a code in the goods list as shown.
    int goodsRow(const QString& code) {
        return FindGridRow(control<QTableView>("DBGrid4"), 0, code);
    }
    // Adding and deleting can shift the rows, so tests look up the row again right before they
    // pick it.
    int categoryRow(const QString& name) {
        return FindGridRow(control<QTableView>("DBGrid3"), 0, name);
    }

    // Creates a category through the dialog. RadioButton1 stores 需要 in the flag column, the value
    // that marks a category as needing a technician.
    void addCategory(const QString& name, bool needsTechnician) {
        modals.on("TsplbForm", [=](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(name);
            control<QRadioButton>(d, needsTechnician ? "RadioButton1" : "RadioButton2")
                ->setChecked(true);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        window->BitBtn10Click();
    }

    // The tests fill this by position, so the order of the members matters: a member added in the
    // middle would shift the values in every initialiser that reaches that far. The defaults let a
    // test give just code, name and category.
    struct Item {
        QString code = {}, name = {}, category = {};
        double price = 10;
        QString billing = QStringLiteral("预设单价");
        QString alarm = {}, points = {};
        bool redeemable = false;
    };
    // Fills the whole dialog but does not press a button, so a test can tick further boxes or look
    // at the dialog before saving.
    static void fillItem(QWidget* d, const Item& item) {
        control<QLineEdit>(d, "Edit1")->setText(item.code);
        control<QLineEdit>(d, "Edit2")->setText(item.name);
        // The unit is typed with blanks on purpose; the check that 单位 holds 瓶 then shows that it
        // is trimmed.
        control<QLineEdit>(d, "Edit3")->setText(QStringLiteral(" 瓶 "));
        auto* category = control<QComboBox>(d, "ComboBox2");
        // For a category that does not exist findText returns -1, which clears the selection. The
        // case with 无此类别 uses this to reach the message about an empty category.
        category->setCurrentIndex(category->findText(item.category));
        auto* billing = control<QComboBox>(d, "ComboBox1");
        billing->setCurrentIndex(billing->findText(item.billing));
        // The numbers of the two fields run against what one might expect: CurrencyEdit2 is the
        // selling price and CurrencyEdit1 the unit cost, which is 2.5 for every item made here.
        control<MoneyEdit>(d, "CurrencyEdit2")->setValue(item.price);
        control<MoneyEdit>(d, "CurrencyEdit1")->setValue(2.5);
        // The box is set before the points because it governs their field: Edit5 is disabled while
        // the box is clear, and unticking it puts the points back to 0.
        control<QCheckBox>(d, "CheckBox2")->setChecked(item.redeemable);
        control<QLineEdit>(d, "Edit4")->setText(item.alarm);
        control<QLineEdit>(d, "Edit5")->setText(item.points);
    }
    void addItem(const Item& item) {
        modals.on("TspszForm", [=](QWidget* d) {
            fillItem(d, item);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        window->BitBtn13Click();
    }
    void answerDeleteWith(bool ok) { prompts.answer(ok); }
};

TEST_F(GoodsItemsTest, ACategoryIsAddedOnceAndAnEditChangesOnlyItsNeedFlag) {
    // The blanks around the name must be gone in the table, since the query below looks for 按摩
    // exactly.
    addCategory(QStringLiteral(" 按摩 "), true);
    EXPECT_EQ(scalar("select [是否需要服务生提供服务] from [商品类别] where [商品类别]='按摩'")
                  .toString(),
              QStringLiteral("需要"));
    // Three starting categories and the new one make four rows. The four entries expected in the
    // filter combo are a different sum: 所有项目 and the three categories it was filled with.
    EXPECT_EQ(control<QTableView>("DBGrid3")->model()->rowCount(), 4);
    EXPECT_EQ(control<QTableView>("DBGrid3")->columnWidth(1), 310);
    // The filter combo is not refilled until the next opening.
    EXPECT_EQ(control<QComboBox>("ComboBox3")->count(), 4);

    // An empty name and a name already in use are both refused with the dialog left open and the
    // focus on the name, so the entry can be corrected. The handler then leaves through BitBtn2.
    for (const QString& name : {QString(), QStringLiteral("按摩")}) {
        prompts.clear();
        modals.on("TsplbForm", [&](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(name);
            control<QPushButton>(d, "BitBtn1")->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), control<QWidget>(d, "Edit1"));
            control<QPushButton>(d, "BitBtn2")->click();
        });
        window->BitBtn10Click();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, name.isEmpty() ? QStringLiteral("商品类别名称不能为空！")
                                                      : QStringLiteral("该商品类别名称已存在！"));
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    }
    EXPECT_EQ(count("select count(*) from [商品类别]"), 4);

    // "基础类" can be edited: its name stays, its flag changes.
    PickRow(window.get(), "DBGrid3", categoryRow(QStringLiteral("基础类")));
    modals.on("TsplbForm", [&](QWidget* d) {
        // Goods hold their category by name in 项目类别, and on an edit the name field is locked, so
        // the link between the two stays whole.
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(d, "RadioButton2")->isChecked());
        control<QRadioButton>(d, "RadioButton1")->setChecked(true);
        control<QPushButton>(d, "BitBtn1")->click();
    });
    window->BitBtn11Click();
    EXPECT_EQ(scalar("select [是否需要服务生提供服务] from [商品类别] where [商品类别]='基础类'")
                  .toString(),
              QStringLiteral("需要"));
}

// System categories are recognised by name and system items by code. Exactly one prompt appears
// each time, the refusal, so the question whether to delete is not asked first.
TEST_F(GoodsItemsTest, TheSystemCategoriesAndItemsAreNeverDeleted) {
    for (const QString& category :
         {QStringLiteral("基础类"), QStringLiteral("套票"), QStringLiteral("服务类")}) {
        prompts.clear();
        PickRow(window.get(), "DBGrid3", categoryRow(category));
        window->BitBtn12Click();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, QStringLiteral("此项目为系统项目类型，不能删除！"));
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    }
    for (const QString& code :
         {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}) {
        prompts.clear();
        PickRow(window.get(), "DBGrid4", goodsRow(code));
        window->BitBtn15Click();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, QStringLiteral("此项目为系统项目名称，不能删除！"));
    }
    // No attempt may have removed a row, so the totals are still those of the starting data.
    EXPECT_EQ(count("select count(*) from [商品类别]"), 3);
    EXPECT_EQ(count("select count(*) from [商品信息]"), 3);
}

// The category has two items, and rows in three other tables name their codes: 101 has a
// commission rule and a stock row, 102 is part of a package. Item 201 belongs to another category
// and must stay.
TEST_F(GoodsItemsTest, DeletingACategoryTakesItsItemsButLeavesWhatNamesThem) {
    addCategory(QStringLiteral("饮料"), false);
    addItem({QStringLiteral("101"), QStringLiteral("可乐"), QStringLiteral("饮料")});
    addItem({QStringLiteral("102"), QStringLiteral("雪碧"), QStringLiteral("饮料")});
    addItem({QStringLiteral("201"), QStringLiteral("足疗"), QStringLiteral("服务类")});
    execute(
        "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],"
        "[提成类别]) values ('饮料','101','A',1,2,1)");
    execute("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values ('101','主仓库',5)");
    execute(
        "insert into [套票商品] ([套票编号],[项目编号],[项目名称],[单价]) "
        "values ('T1','102','雪碧',5)");

    PickRow(window.get(), "DBGrid3", categoryRow(QStringLiteral("饮料")));
    // The first attempt is answered with no and must leave both items in place. The second sets no
    // answer and goes through.
    answerDeleteWith(false);
    window->BitBtn12Click();
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("删除此商品类型将连同属于此商品类型的商品全部删除！真的要删除？"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(prompts.last().caption, kDeleteCaption);
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目类别]='饮料'"), 2);

    PickRow(window.get(), "DBGrid3", categoryRow(QStringLiteral("饮料")));
    window->BitBtn12Click();
    EXPECT_EQ(count("select count(*) from [商品类别] where [商品类别]='饮料'"), 0);
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目类别]='饮料'"), 0);
    // Six items existed, three from the start and three added here. The two of 饮料 go, so four
    // remain.
    EXPECT_EQ(count("select count(*) from [商品信息]"), 4);
    // The deletion stops at the category and its goods. The commission, stock and package rows
    // stay even though the codes they name are gone.
    EXPECT_EQ(count("select count(*) from [提成设置]"), 1);
    EXPECT_EQ(count("select count(*) from [商品库存]"), 1);
    EXPECT_EQ(count("select count(*) from [套票商品]"), 1);
    EXPECT_EQ(control<QTableView>("DBGrid4")->model()->rowCount(), 4);
}

// A system item protects the whole category it is in. The ordinary item 301 is there to show that
// the refusal comes before any item is deleted: both are still counted at the end.
TEST_F(GoodsItemsTest, ACategoryHoldingASystemItemIsNotDeleted) {
    addCategory(QStringLiteral("门票类"), false);
    addItem({QStringLiteral("301"), QStringLiteral("儿童票"), QStringLiteral("门票类")});
    // The entry ticket moved into the new category by an edit.
    PickRow(window.get(), "DBGrid4", goodsRow(QStringLiteral("001")));
    // Only the category is changed and the other fields keep what the dialog loaded. Item 001 can
    // thus be edited, although it cannot be deleted.
    modals.on("TspszForm", [](QWidget* d) {
        auto* category = control<QComboBox>(d, "ComboBox2");
        category->setCurrentIndex(category->findText(QStringLiteral("门票类")));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    window->BitBtn14Click();
    // Without this move the rest of the test would prove nothing, so it stops here if the edit had
    // no effect.
    ASSERT_EQ(scalar("select [项目类别] from [商品信息] where [项目编码]='001'").toString(),
              QStringLiteral("门票类"));

    prompts.clear();
    PickRow(window.get(), "DBGrid3", categoryRow(QStringLiteral("门票类")));
    window->BitBtn12Click();
    // The refusal is the only prompt, so the question about deleting the category's goods was not
    // asked.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("此项目为系统项目名称，不能删除！")});
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目类别]='门票类'"), 2);
    EXPECT_EQ(count("select count(*) from [商品类别] where [商品类别]='门票类'"), 1);
}

TEST_F(GoodsItemsTest, AnItemIsSavedWithAllItsColumnsAndRefusedWhenIncompleteOrTaken) {
    // The dialog offers 预设单价 and the types stored in this table. With one row added the combo
    // holds two entries, and 按时 can be chosen for the item below.
    execute(
        "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)],"
        "[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],[不足计费单位的计费方法]) "
        "values ('按时',60,30,15,0,0,'按一个计费单位计费')");
    modals.on("TspszForm", [&](QWidget* d) {
        EXPECT_EQ(control<QComboBox>(d, "ComboBox1")->count(), 2);
        EXPECT_EQ(control<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("预设单价"));
        EXPECT_EQ(control<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("基础类"));
        EXPECT_FALSE(control<QLineEdit>(d, "Edit5")->isEnabled());
        // Code and name carry blanks to show that they are trimmed. The stock alarm is left empty,
        // and the points are given together with the box that allows them.
        fillItem(d, {QStringLiteral(" 501 "), QStringLiteral(" 桑拿 "), QStringLiteral("服务类"),
                     68, QStringLiteral("按时"), QString(), QStringLiteral("30"), true});
        // fillItem leaves these two boxes alone. Together with CheckBox2 they account for the
        // three flags found true below, while 免门票 stays false because its box is not ticked.
        control<QCheckBox>(d, "CheckBox1")->setChecked(true);
        control<QCheckBox>(d, "CheckBox4")->setChecked(true);
        control<QPushButton>(d, "BitBtn1")->click();
    });
    window->BitBtn13Click();
    Query row(db(), "select * from [商品信息] where [项目编码]='501'");
    row.open();
    // ASSERT because the lines below read the fields of this row.
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("项目名称").asString(), QStringLiteral("桑拿"));
    EXPECT_EQ(row.field("单位").asString(), QStringLiteral("瓶"));
    EXPECT_EQ(row.field("计费方式").asString(), QStringLiteral("按时"));
    EXPECT_DOUBLE_EQ(row.field("预设单价").asDouble(), 68);
    EXPECT_DOUBLE_EQ(row.field("单位成本").asDouble(), 2.5);
    EXPECT_EQ(row.field("兑换积分").asInt(), 30);
    EXPECT_DOUBLE_EQ(row.field("报警库存").asDouble(), 0);  // empty became 0
    EXPECT_TRUE(row.field("进货标记").asBool());
    EXPECT_TRUE(row.field("允许兑换").asBool());
    EXPECT_TRUE(row.field("不打折").asBool());
    EXPECT_FALSE(row.field("免门票").asBool());
    // The dialog is given no stock or sales figures; a new item starts with both at 0.
    EXPECT_DOUBLE_EQ(row.field("当前库存").asDouble(), 0);
    EXPECT_DOUBLE_EQ(row.field("销售总数").asDouble(), 0);

    struct Case {
        Item item;
        QString message;
    };
    // Each case has one thing wrong, so the message tells which check refused it. The last one
    // uses 501, the code saved above, and so depends on the first half of the test.
    const Case cases[] = {
        {{QStringLiteral("  "), QStringLiteral("甲"), QStringLiteral("基础类")},
         QStringLiteral("项目编码不能为空！")},
        {{QStringLiteral("601"), QStringLiteral(" "), QStringLiteral("基础类")},
         QStringLiteral("项目名称不能为空！")},
        {{QStringLiteral("601"), QStringLiteral("甲"), QStringLiteral("无此类别")},
         QStringLiteral("项目类别不能为空！")},
        {{QStringLiteral("501"), QStringLiteral("甲"), QStringLiteral("基础类")},
         QStringLiteral("该项目编码已存在！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        prompts.clear();
        modals.on("TspszForm", [&](QWidget* d) {
            fillItem(d, c.item);
            control<QPushButton>(d, "BitBtn1")->click();
            // A refused save keeps the dialog open, so the handler has to leave it through
            // BitBtn2.
            EXPECT_TRUE(d->isVisible());
            control<QPushButton>(d, "BitBtn2")->click();
        });
        window->BitBtn13Click();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    }
    // The three starting items and 501 make four; none of the refused cases added a row.
    EXPECT_EQ(count("select count(*) from [商品信息]"), 4);

    // A stock alarm that holds no number is refused before anything is written.
    prompts.clear();
    // An empty stock alarm is stored as 0, as shown above, but a lone point is text that is not a
    // number and is refused with the focus on its field.
    modals.on("TspszForm", [&](QWidget* d) {
        fillItem(d, {QStringLiteral("602"), QStringLiteral("乙"), QStringLiteral("基础类"), 1,
                     QStringLiteral("预设单价"), QStringLiteral(".")});
        control<QPushButton>(d, "BitBtn1")->click();
        EXPECT_EQ(d->focusWidget(), control<QWidget>(d, "Edit4"));
        control<QPushButton>(d, "BitBtn2")->click();
    });
    window->BitBtn13Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("报警库存必须是有效的数字！")});
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目编码]='602'"), 0);
}

// An edit may change what the dialog shows and nothing else. Stock and sales are given values
// other than 0 here, so a save that reset them would be noticed.
TEST_F(GoodsItemsTest, AnEditKeepsCodeStockAndSalesAndAMissingBillingTypeIsStoredEmpty) {
    addItem({QStringLiteral("701"), QStringLiteral("毛巾"), QStringLiteral("基础类")});
    // Written straight to the table because the dialog has no such fields. 已删类型 has no row in
    // 钟点计费, as if the billing type had been deleted after the item was saved.
    execute(
        "update [商品信息] set [当前库存]=12, [销售总数]=7, [计费方式]='已删类型', "
        "[允许兑换]=0, [兑换积分]=0 where [项目编码]='701'");
    // Prepares the page again so that its goods list holds the values just written to the table.
    Prepare(kGoodsPage);
    PickRow(window.get(), "DBGrid4", goodsRow(QStringLiteral("701")));
    modals.on("TspszForm", [&](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        // The stored billing type is not among the entries, so nothing is selected. Saving in this
        // state replaces the old name with an empty text.
        EXPECT_EQ(control<QComboBox>(d, "ComboBox1")->currentIndex(), -1);
        EXPECT_EQ(control<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("基础类"));
        EXPECT_FALSE(control<QLineEdit>(d, "Edit5")->isEnabled());
        // Ticking "允许兑换" opens the points; unticking closes it at 0.
        auto* redeem = control<QCheckBox>(d, "CheckBox2");
        redeem->setChecked(true);
        EXPECT_TRUE(control<QLineEdit>(d, "Edit5")->isEnabled());
        control<QLineEdit>(d, "Edit5")->setText(QStringLiteral("9"));
        redeem->setChecked(false);
        EXPECT_EQ(control<QLineEdit>(d, "Edit5")->text(), QStringLiteral("0"));
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("大毛巾"));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    window->BitBtn14Click();
    Query row(db(), "select * from [商品信息] where [项目编码]='701'");
    row.open();
    EXPECT_EQ(row.field("项目名称").asString(), QStringLiteral("大毛巾"));
    EXPECT_EQ(row.field("计费方式").asString(), QString());
    // The values 12 and 7 must come through the save unchanged.
    EXPECT_DOUBLE_EQ(row.field("当前库存").asDouble(), 12);
    EXPECT_DOUBLE_EQ(row.field("销售总数").asDouble(), 7);
}

TEST_F(GoodsItemsTest, TheCategoryFilterStaysThroughChangesUntilAllItemsIsChosen) {
    addCategory(QStringLiteral("饮料"), false);
    // The filter combo is filled when the page is prepared, so a second call is needed before 饮料
    // can be found in it. Without it findText would give -1.
    Prepare(kGoodsPage);
    auto* filter = control<QComboBox>("ComboBox3");
    ASSERT_EQ(filter->itemText(0), QStringLiteral("所有项目"));
    filter->setCurrentIndex(filter->findText(QStringLiteral("饮料")));
    window->ComboBox3Change();
    auto* grid = control<QTableView>("DBGrid4");
    EXPECT_EQ(grid->model()->rowCount(), 0);

    // Two of the three new items belong to 饮料. The grid shows two rows afterwards, so the filter
    // is still in force after each save.
    addItem({QStringLiteral("101"), QStringLiteral("可乐"), QStringLiteral("饮料")});
    addItem({QStringLiteral("102"), QStringLiteral("啤酒"), QStringLiteral("饮料")});
    addItem({QStringLiteral("201"), QStringLiteral("小吃"), QStringLiteral("基础类")});
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // Row 1 is counted within the filtered list, where 101 comes first and 102 second. The check
    // by code below confirms that 102 was the one deleted.
    PickRow(window.get(), "DBGrid4", 1);
    window->BitBtn15Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该商品信息吗？"));
    EXPECT_EQ(prompts.last().caption, kDeleteCaption);
    // One row and not four: the filter also survives a deletion.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目编码]='102'"), 0);

    // The layout: seven columns shown.
    int shown = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) shown += grid->isColumnHidden(c) ? 0 : 1;
    EXPECT_EQ(shown, 7);
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_EQ(grid->columnWidth(2), 120);

    filter->setCurrentIndex(0);
    window->ComboBox3Change();
    // With the filter lifted the list holds the three starting items, 101 and 201.
    EXPECT_EQ(grid->model()->rowCount(), 5);
}

// Two package lines name item 101, one in T9 and one in T8. T8 exists only in the contents table,
// which makes it a check that deleting T9 touches no other package.
TEST_F(GoodsItemsTest, DeletingAPackageTakesItsContentsAndAnOrdinaryItemLeavesPackagesAlone) {
    addItem({QStringLiteral("T9"), QStringLiteral("空套票"), QStringLiteral("套票")});
    addItem({QStringLiteral("101"), QStringLiteral("可乐"), QStringLiteral("基础类")});
    execute(
        "insert into [套票商品] ([套票编号],[项目编号],[项目名称],[单价]) values "
        "('T9','101','可乐',5),('T8','101','可乐',5)");
    Prepare(kGoodsPage);
    PickRow(window.get(), "DBGrid4", goodsRow(QStringLiteral("101")));
    window->BitBtn15Click();
    // Item 101 is gone from the goods, yet both package lines that name it remain.
    EXPECT_EQ(count("select count(*) from [套票商品]"), 2);
    PickRow(window.get(), "DBGrid4", goodsRow(QStringLiteral("T9")));
    window->BitBtn15Click();
    // Deleting a package removes the lines that carry its code in 套票编号, here the one of T9, and
    // then the item itself is gone too.
    EXPECT_EQ(count("select count(*) from [套票商品] where [套票编号]='T9'"), 0);
    EXPECT_EQ(count("select count(*) from [套票商品] where [套票编号]='T8'"), 1);
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目编码]='T9'"), 0);
}

}  // namespace
