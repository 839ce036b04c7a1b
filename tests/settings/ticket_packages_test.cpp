// The package editor "套票设置", opened from the goods page.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "platform/data/database_error.h"
#include "platform/ui/money_edit.h"
#include "settings/ticket_package_dialog.h"
#include "settings_window_fixture.h"

namespace {

using settings_test::PickGoods;
using settings_test::PickRow;
using settings_test::StagedRows;

// Runs the package editor from the goods page and compares the saved goods row, the package's
// contents and the prompts. `BitBtn1Click` of the window opens an empty editor, and
// `BitBtn14Click` opens it on the row picked in `DBGrid4`. Inside the editor goods are first
// staged in a list; its `BitBtn2` saves them with the package and `BitBtn3` leaves without saving.
// Most scripts start from the package TP1, which `addPackage` makes through the editor itself.
class TicketPackagesTest : public settings_test::SettingsWindowTest {
  protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        // Adds one item of the basic category and one service. Item "001", which the tests stage
        // too, is already in the database.
        execute(
            "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[预设单价]) values "
            "('101','基础类','可乐','瓶',5),('201','服务类','足疗','次',88)");
        Prepare(kGoodsPage);
    }

    // Picks an item in the editor's goods list and presses the button that adds it. A refusal
    // shows only as a prompt and an unchanged `StagedRows`.
    static void Stage(QWidget* d, const QString& code) {
        PickGoods(d, code);
        control<QPushButton>(d, "BitBtn1")->click();
    }
    // Looks the row up by its code each time, so no test relies on a fixed position in the goods
    // list.
    int goodsRow(const QString& code) {
        return FindGridRow(control<QTableView>("DBGrid4"), 0, code);
    }
    // Gives each content row as code/name/price, for instance "001/门票/20". Ordering by `rowid`
    // returns the rows as they were inserted, so the tests can check the order of staging.
    QStringList contents(const QString& package) {
        return slashedRows(
            "select [项目编号],[项目名称],[单价] from [套票商品] where [套票编号]=:tpbh "
            "order by rowid",
            "tpbh", package);
    }

    // Also checks the state of a new editor: the code can be typed and nothing is staged. The code
    // has blanks around it and is stored as "TP1". The price 98 differs from the sum of the
    // contents, 20 + 88 = 108, so the package's own price can be told from a total.
    void addPackage() {
        modals.on("TtpszForm", [&](QWidget* d) {
            EXPECT_TRUE(control<QLineEdit>(d, "Edit2")->isEnabled());
            EXPECT_EQ(StagedRows(d), 0);
            control<QLineEdit>(d, "Edit2")->setText(QStringLiteral(" TP1 "));
            control<QLineEdit>(d, "Edit3")->setText(QStringLiteral("洗浴套餐"));
            control<MoneyEdit>(d, "CurrencyEdit1")->setValue(98);
            Stage(d, QStringLiteral("001"));
            Stage(d, QStringLiteral("201"));
            control<QPushButton>(d, "BitBtn2")->click();
        });
        window->BitBtn1Click();
    }
};

// Category, unit and billing mode are not entered in the editor; the save supplies them.
TEST_F(TicketPackagesTest, APackageIsSavedAsAFixedItemWithItsContentsInOrder) {
    addPackage();
    EXPECT_TRUE(prompts.empty());
    Query row(db(), "select * from [商品信息] where [项目编码]='TP1'");
    row.open();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("项目类别").asString(), QStringLiteral("套票"));
    EXPECT_EQ(row.field("项目名称").asString(), QStringLiteral("洗浴套餐"));
    EXPECT_EQ(row.field("单位").asString(), QStringLiteral("次"));
    EXPECT_EQ(row.field("计费方式").asString(), QStringLiteral("预设单价"));
    EXPECT_DOUBLE_EQ(row.field("预设单价").asDouble(), 98);
    EXPECT_EQ(contents("TP1"),
              (QStringList{QStringLiteral("001/门票/20"), QStringLiteral("201/足疗/88")}));
    // The goods page shows the new package.
    EXPECT_GE(goodsRow(QStringLiteral("TP1")), 0);
}

// Walks through the refusals in one open editor, adding one missing value at a time so that each
// save gets as far as the next check.
TEST_F(TicketPackagesTest, TheEditorRefusesDuplicatesPackagesAndIncompletePackages) {
    // TP1 serves twice below: as a package that may not go into another one, and as a code that is
    // taken.
    addPackage();
    prompts.clear();
    modals.on("TtpszForm", [&](QWidget* d) {
        auto* code = control<QLineEdit>(d, "Edit2");
        auto* name = control<QLineEdit>(d, "Edit3");
        auto* price = control<MoneyEdit>(d, "CurrencyEdit1");
        auto* save = control<QPushButton>(d, "BitBtn2");
        // The four saves meet, in turn, an empty code, an empty name, a price of zero and an empty
        // content list.
        save->click();
        code->setText(QStringLiteral("TP2"));
        save->click();
        name->setText(QStringLiteral("双人套餐"));
        save->click();
        price->setValue(150);
        save->click();
        Stage(d, QStringLiteral("101"));
        Stage(d, QStringLiteral("101"));  // already in the list
        Stage(d, QStringLiteral("TP1"));  // a package
        // Of the three staging attempts only the first "101" counts.
        EXPECT_EQ(StagedRows(d), 1);
        code->setText(QStringLiteral("tp1"));  // taken, whatever the case
        save->click();
        // A refused save keeps the editor open, so the script has to close it with `BitBtn3`.
        EXPECT_TRUE(d->isVisible());
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn1Click();
    // Compares the complete list in order, so an extra prompt, such as one for the accepted "101",
    // would fail here as well.
    EXPECT_EQ(
        prompts.texts(),
        (QStringList{
            QStringLiteral("套票编号不能为空！"), QStringLiteral("套票名称不能为空！"),
            QStringLiteral("套票价格不能为零！"), QStringLiteral("请添加套票所包含的项目！"),
            QStringLiteral("此商品项目已添加！"), QStringLiteral("不能将套票项目再添加为套票！"),
            QStringLiteral("该项目编码已存在！")}));
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::Error);
    EXPECT_EQ(prompts.prompts()[3].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.prompts()[6].kind, PromptKind::Warning);
    // One package with two content rows is what `addPackage` stored; nothing of TP2 was written.
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目类别]='套票'"), 1);
    EXPECT_EQ(count("select count(*) from [套票商品]"), 2);
}

// Saving an edit replaces the content rows and rewrites the fixed values, but leaves the stock
// figure alone.
TEST_F(TicketPackagesTest, EditingReplacesTheContentsAndResetsTheFixedValues) {
    addPackage();
    // Moves three columns away from what a save writes. Unit and purchase flag have to return to
    // "次" and false, while the stock of 4 has to survive.
    execute("update [商品信息] set [单位]='套', [进货标记]=1, [当前库存]=4 where [项目编码]='TP1'");
    Prepare(kGoodsPage);
    PickRow(window.get(), "DBGrid4", goodsRow(QStringLiteral("TP1")));
    modals.on("TtpszForm", [&](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit2")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(d, "Edit3")->text(), QStringLiteral("洗浴套餐"));
        EXPECT_EQ(StagedRows(d), 2);
        // The package's own row is listed among the goods and refused.
        Stage(d, QStringLiteral("TP1"));
        EXPECT_EQ(prompts.last().text, QStringLiteral("不能将套票项目再添加为套票！"));
        // Remove "001" (the first row), answering the question.
        control<QTableView>(d, "DBGrid2")
            ->setCurrentIndex(control<QTableView>(d, "DBGrid2")->model()->index(0, 0));
        static_cast<TtpszForm*>(d)->N1->trigger();
        EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除吗？"));
        EXPECT_EQ(prompts.last().caption, kDeleteCaption);
        // Staged last, so it has to come after "201" in the saved contents.
        Stage(d, QStringLiteral("101"));
        control<MoneyEdit>(d, "CurrencyEdit1")->setValue(120);
        control<QPushButton>(d, "BitBtn2")->click();
    });
    window->BitBtn14Click();
    EXPECT_EQ(contents("TP1"),
              (QStringList{QStringLiteral("201/足疗/88"), QStringLiteral("101/可乐/5")}));
    Query row(db(), "select * from [商品信息] where [项目编码]='TP1'");
    row.open();
    EXPECT_EQ(row.field("单位").asString(), QStringLiteral("次"));
    EXPECT_FALSE(row.field("进货标记").asBool());
    EXPECT_DOUBLE_EQ(row.field("当前库存").asDouble(), 4);
    EXPECT_DOUBLE_EQ(row.field("预设单价").asDouble(), 120);
    // The edit changed the existing goods row and did not add a second one.
    EXPECT_EQ(count("select count(*) from [商品信息] where [项目编码]='TP1'"), 1);
}

TEST_F(TicketPackagesTest, CancellingAnEditLeavesTheContentsExactlyAsTheyWere) {
    addPackage();
    Prepare(kGoodsPage);
    PickRow(window.get(), "DBGrid4", goodsRow(QStringLiteral("TP1")));
    modals.on("TtpszForm", [&](QWidget* d) {
        // Removes "201" this time and stages "101", so the list on screen differs from the stored
        // one when the editor is cancelled.
        control<QTableView>(d, "DBGrid2")
            ->setCurrentIndex(control<QTableView>(d, "DBGrid2")->model()->index(1, 0));
        static_cast<TtpszForm*>(d)->N1->trigger();
        Stage(d, QStringLiteral("101"));
        // Searching narrows the goods list by code or name.
        control<QLineEdit>(d, "Edit1")->setText(QStringLiteral("可"));
        // Only "可乐" contains the text. The search is left in place on purpose, so that closing the
        // editor has a filter to clear.
        EXPECT_EQ(control<QTableView>(d, "DBGrid1")->model()->rowCount(), 1);
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn14Click();
    EXPECT_EQ(contents("TP1"),
              (QStringList{QStringLiteral("001/门票/20"), QStringLiteral("201/足疗/88")}));
    // The editor's lists are closed and unfiltered again.
    EXPECT_FALSE(dm().ADODS_tmpjckxx.isOpen());
    EXPECT_FALSE(dm().ADODS_jcksp.isOpen());
    EXPECT_TRUE(dm().ADODS_jcksp.filter().isEmpty());
}

}  // namespace

namespace {

// Deleting, inserting and renaming have to succeed or fail together, so a database error has to
// undo them all.
TEST_F(TicketPackagesTest, ASaveThatFailsHalfWayLeavesThePackageAndItsContentsAsTheyWere) {
    addPackage();
    // Refuses item "101" alone. The package's two old items can still be written, so the failure
    // comes from the added item and not from the first write as such.
    execute(
        "create trigger [refuse_cola] before insert on [套票商品] when new.[项目编号]='101' "
        "begin select raise(abort, 'refused'); end");
    Prepare(kGoodsPage);
    PickRow(window.get(), "DBGrid4", goodsRow(QStringLiteral("TP1")));
    modals.on("TtpszForm", [&](QWidget* d) {
        Stage(d, QStringLiteral("101"));
        control<QLineEdit>(d, "Edit3")->setText(QStringLiteral("新名称"));
        // Calls the handler directly so that the exception reaches `EXPECT_THROW`; Qt does not
        // support exceptions that pass through a signal's delivery, as a click would require.
        EXPECT_THROW(static_cast<TtpszForm*>(d)->BitBtn2Click(), DatabaseError);
        // The editor is still open after the failed save, and `BitBtn14Click` returns only once it
        // is closed.
        control<QPushButton>(d, "BitBtn3")->click();
    });
    window->BitBtn14Click();
    EXPECT_EQ(contents("TP1"),
              (QStringList{QStringLiteral("001/门票/20"), QStringLiteral("201/足疗/88")}));
    // The name typed in the editor was not kept either, so the goods row was undone along with the
    // contents.
    EXPECT_EQ(scalar("select [项目名称] from [商品信息] where [项目编码]='TP1'").toString(),
              QStringLiteral("洗浴套餐"));
}

}  // namespace
