// Wristbands and rooms on the page "基础项目设置": one at a time
// ("增加手牌、房间"), in numbered ranges ("批量增加手牌、房间"), their room goods
// items, the in-use refusals, deleting and the type filter.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

#include "settings/batch_unit_numbers.h"
#include "settings/unit_batch_dialog.h"
#include "units_pages_fixture.h"

namespace {

// The range 8 to 12 crosses from one digit to two, so the expected lists pin numeric order without
// zero padding: A8, A9, A10. A start above the end gives an empty list, not an error. The last
// case ends at the largest int, where a counter that steps past the end before it is compared
// would overflow.
TEST(BatchUnitNumbers, MarksGoBeforeOrAfterTheNumbers) {
    const struct {
        int from, to;
        QString mark;
        bool markFirst;
        QStringList expected;
    } cases[] = {
        {8, 12, "A", true, {"A8", "A9", "A10", "A11", "A12"}},
        {8, 12, "A", false, {"8A", "9A", "10A", "11A", "12A"}},
        {8, 12, "", true, {"8", "9", "10", "11", "12"}},
        {7, 7, "VIP-", true, {"VIP-7"}},
        {0, 2, "号", false, {"0号", "1号", "2号"}},
        {5, 4, "A", true, {}},
        {2147483646, 2147483647, "", true, {"2147483646", "2147483647"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BatchUnitNumbers(c.from, c.to, c.mark, c.markFirst), c.expected)
            << c.from << ".." << c.to << " " << c.mark.toStdString();
    }
}

// Both ends count, so 1 to 10000 is exactly 10000 numbers and still allowed. From 0 to 2147483647
// there are 2147483648 numbers, one more than an int holds, so the size cannot be worked out in
// int. The last range has 2147483647 - 2147473648 + 1 = 10000 numbers and passes.
TEST(BatchUnitNumbers, AtMostTenThousandNumbersInOneBatch) {
    EXPECT_FALSE(UnitBatchTooLarge(1, 10000));
    EXPECT_TRUE(UnitBatchTooLarge(1, 10001));
    EXPECT_TRUE(UnitBatchTooLarge(0, 2147483647));
    EXPECT_FALSE(UnitBatchTooLarge(2147473648, 2147483647));
}

// Drives the page through its button handlers. The helpers register what to do in the dialog first
// and only then click, because the click is what opens the dialog.
class UnitsTest : public units_test::PagesTest {
  protected:
    // The base class goes first, since the inserts need its open database. Prepare runs last so
    // that the page works with the types inserted here.
    void SetUp() override {
        PagesTest::SetUp();
        // The tariff that the room type 豪华包间 names as its billing method. Its price of 30 differs
        // from the type's 188, so a test can tell which of the two was copied.
        execute(QStringLiteral(
            "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)]) values "
            "('小时计费',60,30)"));
        execute(QStringLiteral(
            "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],[全天房价]) "
            "values ('普通手牌','手牌类','男','',0),('豪华包间','区域类','房间','小时计费',188),"
            "('VIP(大)','区域类','床位','',66)"));
        // Goods categories named after the two 区域类 types, because a room's goods item is filed
        // under its type's name. The wristband type has none.
        execute(
            QStringLiteral("insert into [商品类别] values ('豪华包间','不需要'),"
                           "('VIP(大)','不需要')"));
        units->Prepare();
    }

    // typeEntry is the full text of the combo box, name and nature together, such as 普通手牌(男). An
    // entry that is not in the list gives index -1 and leaves no type chosen.
    void addUnit(const QString& typeEntry, const QString& number, const QString& location = {}) {
        modals.on("TspfjForm", [=](QWidget* d) {
            auto* types = control<QComboBox>(d, "ComboBox1");
            types->setCurrentIndex(types->findText(typeEntry));
            control<QLineEdit>(d, "Edit1")->setText(number);
            control<QLineEdit>(d, "Edit2")->setText(location);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        units->BitBtn5Click();
    }
    // The limits are passed as text, so a test can also enter blanks. Without a mark the plain
    // numbers are added.
    void addBatch(const QString& typeEntry, const QString& from, const QString& to,
                  const QString& mark = {}, bool markFirst = true) {
        modals.on("TplspfjForm", [=](QWidget* d) {
            auto* types = control<QComboBox>(d, "ComboBox1");
            types->setCurrentIndex(types->findText(typeEntry));
            control<QLineEdit>(d, "Edit1")->setText(from);
            control<QLineEdit>(d, "Edit2")->setText(to);
            control<QLineEdit>(d, "Edit3")->setText(mark);
            control<QRadioButton>(d, markFirst ? "RadioButton1" : "RadioButton2")->setChecked(true);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        units->BitBtn6Click();
    }
    // Sorted by [ID] to show the order of insertion; sorting by the number's text would put A10
    // before A8.
    QStringList numbers() {
        QStringList result;
        Query q(db(), QStringLiteral("select [编号] from [手牌房间] order by [ID]"));
        q.open();
        for (q.first(); !q.eof(); q.next()) result << q.field(0).asString();
        return result;
    }
    qint64 goods(const QString& code) {
        Query q(db(), QStringLiteral("select count(*) from [商品信息] where [项目编码]=:c"));
        q.bindText("c", code);
        q.open();
        return q.field(0).asInt();
    }
};

// With board.mode at 2 the board shows rooms, so adding the wristband afterwards must leave no
// refresh call.
TEST_F(UnitsTest, ARoomGetsItsGoodsItemAndAWristbandNone) {
    board.mode = 2;
    // The blanks around number and location must be trimmed before storing: the query below looks
    // for exactly 208.
    addUnit(QStringLiteral("豪华包间(房间)"), QStringLiteral(" 208 "), QStringLiteral(" 二楼 "));
    addUnit(QStringLiteral("普通手牌(男)"), QStringLiteral("A1"));
    EXPECT_TRUE(prompts.empty());
    Query room(db(), QStringLiteral("select * from [手牌房间] where [编号]='208'"));
    room.open();
    ASSERT_EQ(room.recordCount(), 1);
    EXPECT_EQ(room.field("类型").asString(), QStringLiteral("区域类"));
    EXPECT_EQ(room.field("名称").asString(), QStringLiteral("豪华包间"));
    EXPECT_EQ(room.field("性质").asString(), QStringLiteral("房间"));
    EXPECT_EQ(room.field("状态").asString(), QStringLiteral("可供"));
    EXPECT_EQ(room.field("所在区域").asString(), QStringLiteral("二楼"));
    EXPECT_EQ(room.field("人数").asInt(), 0);

    // The goods item takes the room number as its code and is linked to the room by that alone.
    // Its name is built from the number, 208 giving 208包间.
    Query item(db(), QStringLiteral("select * from [商品信息] where [项目编码]='208'"));
    item.open();
    ASSERT_EQ(item.recordCount(), 1);
    EXPECT_EQ(item.field("项目类别").asString(), QStringLiteral("豪华包间"));
    EXPECT_EQ(item.field("项目名称").asString(), QStringLiteral("208包间"));
    EXPECT_EQ(item.field("计费方式").asString(), QStringLiteral("小时计费"));
    // The price is the type's [全天房价], not the 30 of the hourly tariff.
    EXPECT_DOUBLE_EQ(item.field("预设单价").asDouble(), 188);
    EXPECT_FALSE(item.field("进货标记").asBool());
    EXPECT_EQ(goods(QStringLiteral("A1")), 0);
    // Only the shown kind's tab is reloaded.
    EXPECT_EQ(board.calls, QStringList{QStringLiteral("refresh:豪华包间")});
    // The list shows both units although the test has not called Prepare again, so adding a unit
    // must refresh it.
    EXPECT_EQ(column("DBGrid2", 1), (QStringList{QStringLiteral("208"), QStringLiteral("A1")}));
}

// Numbers are unique across wristbands and rooms together, and a room number must also differ from
// the goods codes, because the room's own goods item will use it as its code.
TEST_F(UnitsTest, ANumberIsNeverRepeatedAndARoomNeverTakesAGoodsCode) {
    addUnit(QStringLiteral("普通手牌(男)"), QStringLiteral("A1"));
    EXPECT_TRUE(prompts.empty());
    // The second spelling shows that the comparison ignores case and outer blanks. The message
    // quotes the trimmed entry, a1, and not the stored A1.
    for (const QString& again : {QStringLiteral("A1"), QStringLiteral(" a1 ")}) {
        prompts.clear();
        addUnit(QStringLiteral("豪华包间(房间)"), again);
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text,
                  QStringLiteral("编号“%1”已存在，包间编号必须保持唯一！").arg(again.trimmed()));
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    }
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("A1")});
    prompts.clear();

    addUnit(QStringLiteral("豪华包间(房间)"), QStringLiteral("208"));
    // 001 is a goods code already present in the test database; 208 is both a unit and the code of
    // its own goods item. For 208 the goods message is the one expected, not the message about a
    // repeated unit.
    for (const QString& taken : {QStringLiteral("001"), QStringLiteral("208")}) {
        prompts.clear();
        modals.on("TspfjForm", [=](QWidget* d) {
            auto* types = control<QComboBox>(d, "ComboBox1");
            types->setCurrentIndex(types->findText(QStringLiteral("豪华包间(房间)")));
            control<QLineEdit>(d, "Edit1")->setText(taken);
            control<QPushButton>(d, "BitBtn1")->click();
            // A refusal leaves the dialog open, so the entry can be corrected.
            EXPECT_TRUE(d->isVisible());
        });
        units->BitBtn5Click();
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts.last().text,
                  QStringLiteral("编号“%1”已是商品项目的编码，不能作为包间编号！").arg(taken));
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    }
    EXPECT_EQ(numbers().size(), 2);
    // The refused room must not have replaced or refiled the existing goods row.
    EXPECT_EQ(text(QStringLiteral("select [项目类别] from [商品信息] where [项目编码]='001'")),
              QStringLiteral("基础类"));
}

// Cutting the entry at its first bracket would give VIP and 大 instead of VIP(大) and 床位. The stored
// fields therefore have to come from the type row behind the entry, or from a split at the last
// bracket.
TEST_F(UnitsTest, ATypeNameHoldingABracketIsTakenFromItsOwnEntry) {
    addUnit(QStringLiteral("VIP(大)(床位)"), QStringLiteral("V1"));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(text(QStringLiteral("select [名称] from [手牌房间]")), QStringLiteral("VIP(大)"));
    EXPECT_EQ(text(QStringLiteral("select [性质] from [手牌房间]")), QStringLiteral("床位"));
    EXPECT_EQ(text(QStringLiteral("select [类型] from [手牌房间]")), QStringLiteral("区域类"));
    EXPECT_EQ(text(QStringLiteral("select [项目类别] from [商品信息] where [项目编码]='V1'")),
              QStringLiteral("VIP(大)"));

    // The filter finds the type by its entry too.
    addUnit(QStringLiteral("普通手牌(男)"), QStringLiteral("A1"));
    auto* filter = control<QComboBox>("ComboBox2");
    units->Prepare();
    filter->setCurrentIndex(filter->findText(QStringLiteral("VIP(大)(床位)")));
    // Qt sends activated only for a choice made by the user, so after setCurrentIndex the test has
    // to emit it itself.
    emit filter->activated(filter->currentIndex());
    EXPECT_EQ(column("DBGrid2", 1), QStringList{QStringLiteral("V1")});
    // Index 0 is the entry that shows units of all types.
    filter->setCurrentIndex(0);
    emit filter->activated(0);
    EXPECT_EQ(column("DBGrid2", 1).size(), 2);
}

// A8 and 8A are different numbers, so the second batch does not clash with the first. The third
// has equal limits and no mark, and adds the single number 5.
TEST_F(UnitsTest, ABatchAddsTheRangeWithItsMarkAndEachRoomsGoodsItem) {
    addBatch(QStringLiteral("普通手牌(男)"), "8", "12", "A", true);
    addBatch(QStringLiteral("普通手牌(男)"), "8", "9", "A", false);
    addBatch(QStringLiteral("普通手牌(男)"), "5", "5");
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(numbers(), (QStringList{"A8", "A9", "A10", "A11", "A12", "8A", "9A", "5"}));
    // One refresh for each batch, not for each unit: eight units were added by three calls.
    EXPECT_EQ(board.calls.size(), 3);
    EXPECT_EQ(board.calls.first(), QStringLiteral("refresh:普通手牌(男)"));

    board.calls.clear();
    addBatch(QStringLiteral("豪华包间(房间)"), "301", "303");
    EXPECT_EQ(goods("301") + goods("302") + goods("303"), 3);
    // The batch copies category and price into each room's item, just as adding a single room
    // does.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品信息] where [项目类别]='豪华包间' "
                                   "and [预设单价]=188")),
              3);
    // The board shows wristbands: the room tab is not touched.
    EXPECT_TRUE(board.calls.isEmpty());
}

// Covers the limits first and then clashes inside a valid range. In both groups nothing may be
// stored.
TEST_F(UnitsTest, ABatchIsRefusedBeforeAnythingIsWritten) {
    const struct {
        QString from, to;
        QString refusal;
        PromptKind kind;
    } cases[] = {
        {"", "5", QStringLiteral("起始编号不能为空！"), PromptKind::Error},
        {"1", " ", QStringLiteral("终止编号不能为空！"), PromptKind::Error},
        {"9", "8", QStringLiteral("起始编号不能大于终止编号！"), PromptKind::Warning},
    };
    for (const auto& c : cases) {
        prompts.clear();
        addBatch(QStringLiteral("普通手牌(男)"), c.from, c.to);
        // Exactly one prompt: the first refusal ends the attempt. A limit of one blank counts as
        // empty.
        ASSERT_EQ(prompts.prompts().size(), 1) << c.refusal.toStdString();
        EXPECT_EQ(prompts.last().text, c.refusal);
        EXPECT_EQ(prompts.last().kind, c.kind);
    }
    // One number of the range is a goods code: no room of the range is added.
    execute(
        QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称]) values "
                       "('305','基础类','毛巾')"));
    prompts.clear();
    // 303 and 304 come before the clash at 305, so inserting while checking would leave them
    // behind. The two checks below look for such leftovers among the units and the goods.
    addBatch(QStringLiteral("豪华包间(房间)"), "303", "306");
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("编号“305”已是商品项目的编码，不能作为包间编号！"));
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(goods("303"), 0);

    // One number of the range is another unit's: the whole batch is refused,
    // naming the first clash.
    addUnit(QStringLiteral("普通手牌(男)"), QStringLiteral("a12"));
    addUnit(QStringLiteral("普通手牌(男)"), QStringLiteral("A14"));
    prompts.clear();
    // The range runs from A10 to A15 and meets both a12 and A14. Only the first clash is reported,
    // spelled as the batch builds it, A12, and not as stored.
    addBatch(QStringLiteral("普通手牌(男)"), "10", "15", "A", true);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("编号“A12”已存在，包间编号必须保持唯一！")});
    EXPECT_EQ(numbers(), (QStringList{"a12", "A14"}));
}

// The table itself accepts equal numbers, so uniqueness is kept by the dialogs alone. Changing
// only the location must not run into the check for repeated numbers.
TEST_F(UnitsTest, ADatabaseThatAlreadyRepeatsANumberStillListsAndEditsItsUnits) {
    for (int i = 0; i < 2; ++i) {
        execute(
            QStringLiteral("insert into [手牌房间] ([编号],[类型],[名称],[性质],[状态],[所在区域]) "
                           "values('A1','手牌类','普通手牌','男','可供','一楼')"));
    }
    units->Prepare();
    EXPECT_EQ(numbers(), (QStringList{"A1", "A1"}));
    modals.on("TspfjForm", [](QWidget* d) {
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("二楼"));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    units->BitBtn7Click();
    EXPECT_TRUE(prompts.empty());
    // One row, not two: the update has to find its unit by something other than [编号], which both
    // rows share.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [手牌房间] where [所在区域]='二楼'")), 1);
}

// The numbers entered are valid in both dialogs, so the missing type is the only reason left to
// refuse.
TEST_F(UnitsTest, WithoutAnyTypeTheChosenTypeIsRefused) {
    execute(QStringLiteral("delete from [房间类型]"));
    modals.on("TplspfjForm", [](QWidget* d) {
        control<QLineEdit>(d, "Edit1")->setText("1");
        control<QLineEdit>(d, "Edit2")->setText("2");
        control<QPushButton>(d, "BitBtn1")->click();
    });
    units->BitBtn6Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("所属项目不合法！"));
    modals.on("TspfjForm", [](QWidget* d) {
        control<QLineEdit>(d, "Edit1")->setText("1");
        control<QPushButton>(d, "BitBtn1")->click();
    });
    units->BitBtn5Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("所属项目不合法！"));
    EXPECT_TRUE(numbers().isEmpty());
}

TEST_F(UnitsTest, OnlyTheLocationOfAFreeOrDisabledUnitChanges) {
    addUnit(QStringLiteral("普通手牌(男)"), QStringLiteral("A1"), QStringLiteral("一楼"));
    // An occupied or reserved unit is refused before any dialog opens, which is why no dialog step
    // is registered here. The state is changed directly in the database, so Prepare has to reload
    // the page before the click.
    for (const QString& state : {QStringLiteral("占用"), QStringLiteral("预订")}) {
        prompts.clear();
        execute(QStringLiteral("update [手牌房间] set [状态]='%1'").arg(state));
        units->Prepare();
        units->BitBtn7Click();
        EXPECT_EQ(prompts.last().text, QStringLiteral("此手牌正在使用，不能修改！"));
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    }
    execute(QStringLiteral("update [手牌房间] set [状态]='停用'"));
    units->Prepare();
    // Number and type are locked but still filled in, so the user sees which unit is being edited.
    modals.on("TspfjForm", [](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_FALSE(control<QComboBox>(d, "ComboBox1")->isEnabled());
        EXPECT_EQ(control<QComboBox>(d, "ComboBox1")->currentText(),
                  QStringLiteral("普通手牌(男)"));
        EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), QStringLiteral("A1"));
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("二楼"));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    units->BitBtn7Click();
    EXPECT_EQ(text(QStringLiteral("select [所在区域] from [手牌房间]")), QStringLiteral("二楼"));
    // Saving must not turn a disabled unit back into an available one.
    EXPECT_EQ(text(QStringLiteral("select [状态] from [手牌房间]")), QStringLiteral("停用"));
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("A1")});
    // Editing reloads no board tab.
    EXPECT_EQ(board.calls, QStringList{QStringLiteral("refresh:普通手牌(男)")});
}

// Three cases: 208 still has its own item, 209's code now belongs to a drink, and wristband 001
// shares its number with an ordinary goods item. The wristband is accepted because only rooms are
// checked against goods codes.
TEST_F(UnitsTest, DeletingARoomDeletesItsOwnGoodsItemOnly) {
    board.mode = 2;
    addUnit(QStringLiteral("豪华包间(房间)"), QStringLiteral("208"));
    addUnit(QStringLiteral("豪华包间(房间)"), QStringLiteral("209"));
    addUnit(QStringLiteral("普通手牌(男)"), QStringLiteral("001"));
    // Room 209's item was replaced by a drink under the same code.
    execute(QStringLiteral("delete from [商品信息] where [项目编码]='209'"));
    execute(
        QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称]) values "
                       "('209','基础类','可乐')"));
    execute(QStringLiteral("update [手牌房间] set [状态]='占用' where [编号]='208'"));
    units->Prepare();
    // Drops the refreshes caused by adding, so the final check counts only those from deleting.
    board.calls.clear();

    pick("DBGrid2", 1, QStringLiteral("208"));
    units->BitBtn8Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("此手牌正在使用，不能删除！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);

    execute(QStringLiteral("update [手牌房间] set [状态]='可供' where [编号]='208'"));
    units->Prepare();
    pick("DBGrid2", 1, QStringLiteral("208"));
    // Declining the confirmation must leave all three units in place.
    prompts.answer(false);
    units->BitBtn8Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("删除后将不能恢复，真的要删除？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(numbers().size(), 3);

    // Room 208 is still selected after the declined attempt, and this time the deletion goes
    // through.
    units->BitBtn8Click();
    EXPECT_EQ(goods("208"), 0);
    pick("DBGrid2", 1, QStringLiteral("209"));
    units->BitBtn8Click();
    EXPECT_EQ(goods("209"), 1);
    pick("DBGrid2", 1, QStringLiteral("001"));
    units->BitBtn8Click();
    EXPECT_EQ(goods("001"), 1);
    EXPECT_TRUE(numbers().isEmpty());
    // The wristband's tab is not shown; each room's was reloaded.
    EXPECT_EQ(board.calls, (QStringList{QStringLiteral("refresh:豪华包间"),
                                        QStringLiteral("refresh:豪华包间")}));
}

}  // namespace
