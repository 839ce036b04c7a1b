// Wristband and room types on the page "基础项目设置" with the dialog
// "房间类型": adding, refusing, changing and deleting them with their goods
// category, goods items, commission rules and the console's board.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/money_edit.h"
#include "settings/unit_type_dialog.h"
#include "units_pages_fixture.h"

namespace {

// Carries one set of dialog values through the tests of wristband and room types. `addType` and
// the edit scripts hand it to `fill`, which enters it and confirms, and the tests then read
// tables, grids, prompts and the recorded board calls. Types of the kind "手牌类" stand alone, while
// those of "区域类" own a goods category of the same name, and most of the tests turn on that
// difference. A script has to be registered before the button handler that opens its dialog.
struct TypeInput {
    TypeInput(QString name, QString kind, QString nature, QString billing = {},
              double allDayPrice = 0, bool freeTicket = false)
        : name(std::move(name)),
          kind(std::move(kind)),
          nature(std::move(nature)),
          billing(std::move(billing)),
          allDayPrice(allDayPrice),
          freeTicket(freeTicket) {}
    QString name;
    QString kind;
    QString nature;
    QString billing;  // empty: "指定计费方式：" left unticked
    double allDayPrice;
    bool freeTicket;
};

// Adds two billing modes and the helpers for types and rooms to the pages fixture.
class UnitTypesTest : public units_test::PagesTest {
  protected:
    void SetUp() override {
        PagesTest::SetUp();
        // The dialog offers these modes for selection. "小时计费" comes first and is therefore the one
        // proposed when the billing box is ticked.
        execute(QStringLiteral(
            "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)]) values "
            "('小时计费',60,30),('半小时计费',30,20)"));
        units->Prepare();
    }

    // Fills the open dialog as the operator would and presses "确定".
    static void fill(QWidget* d, const TypeInput& in) {
        // The kind goes first, because changing it replaces the list of natures and decides
        // whether the free-ticket box is enabled. A nature set earlier would be lost.
        auto* kind = control<QComboBox>(d, "ComboBox1");
        if (kind->isEnabled() && kind->currentText() != in.kind) {
            kind->setCurrentIndex(kind->findText(in.kind));
            // `setCurrentIndex` alone does not emit `activated`, so the dialog would not learn of
            // the new kind.
            emit kind->activated(kind->currentIndex());
        }
        // Locked fields are skipped, which lets the same helper serve the edit dialog; the name
        // given for an edit is then ignored.
        if (control<QLineEdit>(d, "Edit1")->isEnabled())
            control<QLineEdit>(d, "Edit1")->setText(in.name);
        auto* nature = control<QComboBox>(d, "ComboBox3");
        if (nature->isEnabled()) nature->setCurrentIndex(nature->findText(in.nature));
        auto* useBilling = control<QCheckBox>(d, "CheckBox1");
        // Clicks only if the box differs from what is wanted. With the box ticked and no billing
        // given, true is compared with false and one click unticks it; with both alike nothing
        // happens.
        if (useBilling->isChecked() != !in.billing.isEmpty()) useBilling->click();
        if (!in.billing.isEmpty()) {
            auto* billing = control<QComboBox>(d, "ComboBox2");
            // Has to follow the click, since ticking the box enables this list and selects its
            // first entry.
            billing->setCurrentIndex(billing->findText(in.billing));
        }
        control<MoneyEdit>(d, "CurrencyEdit2")->setValue(in.allDayPrice);
        auto* freeTicket = control<QCheckBox>(d, "CheckBox2");
        // A disabled box is left as it is, even if it is ticked.
        if (freeTicket->isEnabled()) freeTicket->setChecked(in.freeTicket);
        control<QPushButton>(d, "BitBtn1")->click();
    }

    // Copies `in` into the script, so that a temporary passed by the test is not needed later.
    void addType(const TypeInput& in) {
        modals.on("TfjlxForm", [in](QWidget* d) { fill(d, in); });
        units->BitBtn2Click();
    }
    // `typeEntry` is the text shown in the room dialog, the type's name with its nature in
    // brackets, such as "豪华包间(房间)". It has to match exactly, or `findText` gives -1 and no type is
    // chosen.
    void addRoom(const QString& number, const QString& typeEntry) {
        modals.on("TspfjForm", [=](QWidget* d) {
            auto* types = control<QComboBox>(d, "ComboBox1");
            types->setCurrentIndex(types->findText(typeEntry));
            control<QLineEdit>(d, "Edit1")->setText(number);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        units->BitBtn5Click();
    }
    // Counts both kinds together, as wristband and room types share one table.
    qint64 types() { return count(QStringLiteral("select count(*) from [房间类型]")); }
};

// Two wristband types may share a name if their natures differ; the pair of both has to be unique.
TEST_F(UnitTypesTest, WristbandTypesAreUniqueByNameAndNatureAndTheShownKindGetsTabs) {
    addType({QStringLiteral("普通手牌"), QStringLiteral("手牌类"), QStringLiteral("男")});
    addType({QStringLiteral("普通手牌"), QStringLiteral("手牌类"), QStringLiteral("女"),
             QStringLiteral("小时计费")});
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(types(), 2);
    // Each new type adds its own tab, and the nature in the tab's name tells the two apart.
    EXPECT_EQ(board.calls, (QStringList{QStringLiteral("add:普通手牌(男)"),
                                        QStringLiteral("add:普通手牌(女)")}));
    // The first type was added without a billing mode, which is stored as an empty text.
    EXPECT_EQ(text(QStringLiteral("select [计费方式] from [房间类型] where [项目性质]='男'")), "");
    EXPECT_EQ(text(QStringLiteral("select [计费方式] from [房间类型] where [项目性质]='女'")),
              QStringLiteral("小时计费"));
    // A wristband type makes no goods category.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品类别] where [商品类别]='普通手牌'")),
              0);
    EXPECT_EQ(column("DBGrid1", 1),
              (QStringList{QStringLiteral("普通手牌"), QStringLiteral("普通手牌")}));

    // The same name and nature again is refused, and the dialog stays open.
    modals.on("TfjlxForm", [](QWidget* d) {
        fill(d, {QStringLiteral("普通手牌"), QStringLiteral("手牌类"), QStringLiteral("男")});
        // `fill` has already pressed the confirm button, so a visible dialog means that the input
        // was refused.
        EXPECT_TRUE(d->isVisible());
    });
    units->BitBtn2Click();
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.last().text, QStringLiteral("重复的项目名称和性质！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_EQ(types(), 2);
    // The refused type added no third tab.
    EXPECT_EQ(board.calls.size(), 2);
}

// For a room type the name alone has to be unique, among all types and also among the goods
// categories.
TEST_F(UnitTypesTest, ARoomTypeMakesItsCategoryAndIsRefusedAnyNameInUse) {
    addType({QStringLiteral("普通手牌"), QStringLiteral("手牌类"), QStringLiteral("男")});
    // Drops the call made for the wristband type, so the check below sees only what the room type
    // causes.
    board.calls.clear();
    // The board shows wristbands: a room type adds no tab.
    addType({QStringLiteral("豪华包间"), QStringLiteral("区域类"), QStringLiteral("房间"),
             QStringLiteral("半小时计费"), 188, true});
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select [免门票] from [房间类型] where [项目名称]='豪华包间'")),
              1);
    // The category made along with the type is marked as needing no attendant.
    EXPECT_EQ(text(QStringLiteral(
                  "select [是否需要服务生提供服务] from [商品类别] where [商品类别]='豪华包间'")),
              QStringLiteral("不需要"));
    EXPECT_TRUE(column("DBGrid3", 0).contains(QStringLiteral("豪华包间")));

    // The rows cover a type of the other kind, a type of the same kind, two existing categories
    // and an empty name.
    const struct {
        QString name;
        QString refusal;
    } refused[] = {
        // any type of either kind with the name
        {QStringLiteral("普通手牌"), QStringLiteral("重复的项目名称！")},
        {QStringLiteral("豪华包间"), QStringLiteral("重复的项目名称！")},
        // a goods category that the type's delete would take with it
        {QStringLiteral("基础类"), QStringLiteral("已有同名的商品类别，请使用其它项目名称！")},
        {QStringLiteral("服务类"), QStringLiteral("已有同名的商品类别，请使用其它项目名称！")},
        {QString(), QStringLiteral("项目名称不能为空！")},
    };
    for (const auto& r : refused) {
        prompts.clear();
        // Uses the nature "床位", while the stored room type has "房间". The name "豪华包间" is refused
        // all the same, unlike a wristband type with another nature.
        addType({r.name, QStringLiteral("区域类"), QStringLiteral("床位")});
        ASSERT_FALSE(prompts.empty()) << r.name.toStdString();
        EXPECT_EQ(prompts.last().text, r.refusal) << r.name.toStdString();
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    }
    EXPECT_EQ(types(), 2);
    // The room type added one category to the three there from the start. Neither the wristband
    // type nor a refused input made one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品类别]")), 4);
}

// A wristband type makes no goods category, so an existing one of the same name does not stand in
// its way.
TEST_F(UnitTypesTest, AWristbandTypeIsStoredWithoutFreeTicketAndMayShareACategoryName) {
    execute(QStringLiteral("insert into [商品类别] values ('VIP','不需要')"));
    modals.on("TfjlxForm", [](QWidget* d) {
        EXPECT_FALSE(control<QCheckBox>(d, "CheckBox2")->isEnabled());
        control<QCheckBox>(d, "CheckBox2")->setChecked(true);  // forced, as no operator can
        // The box is disabled, so `fill` does not touch it and the forced tick is still there when
        // the dialog is confirmed.
        fill(d, {QStringLiteral("VIP"), QStringLiteral("手牌类"), QStringLiteral("女")});
    });
    units->BitBtn2Click();
    EXPECT_TRUE(prompts.empty());
    // Reads the stored flag: the save wrote 0 although the box was ticked.
    EXPECT_EQ(count(QStringLiteral("select [免门票] from [房间类型] where [项目名称]='VIP'")), 0);
}

// Price and billing of a room type apply to all goods of its category, not only to those made for
// its rooms.
TEST_F(UnitTypesTest, EditingARoomTypeRepricesEveryItemOfItsCategoryButKeepsItsName) {
    addType({QStringLiteral("豪华包间"), QStringLiteral("区域类"), QStringLiteral("房间"),
             QStringLiteral("小时计费"), 188});
    // Adding the room also makes a goods item with the room's number, the "208" looked up in the
    // goods list below.
    addRoom(QStringLiteral("208"), QStringLiteral("豪华包间(房间)"));
    // A second item of the category, entered by hand with its own price 5 and billing mode. The
    // edit has to overwrite both.
    execute(
        QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[计费方式],"
                       "[预设单价]) values ('H1','豪华包间','手加的项目','预设单价',5)"));
    pick("DBGrid1", 1, QStringLiteral("豪华包间"));
    modals.on("TfjlxForm", [](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_FALSE(control<QComboBox>(d, "ComboBox1")->isEnabled());
        EXPECT_FALSE(control<QComboBox>(d, "ComboBox3")->isEnabled());
        EXPECT_EQ(control<QComboBox>(d, "ComboBox3")->currentText(), QStringLiteral("房间"));
        EXPECT_TRUE(control<QCheckBox>(d, "CheckBox1")->isChecked());
        EXPECT_EQ(control<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("小时计费"));
        EXPECT_TRUE(control<QCheckBox>(d, "CheckBox2")->isEnabled());
        // Billing switched off: the type is stored without a billing mode.
        fill(d, {QStringLiteral("改名"), QStringLiteral("区域类"), QStringLiteral("房间"),
                 QString(), 288});
    });
    units->BitBtn3Click();
    EXPECT_TRUE(prompts.empty());
    // The name "改名" was not taken over: the name field is locked and `fill` passed over it.
    EXPECT_EQ(text(QStringLiteral("select [项目名称] from [房间类型]")),
              QStringLiteral("豪华包间"));
    EXPECT_EQ(text(QStringLiteral("select [计费方式] from [房间类型]")), "");
    // The room's item and H1 both have the new price 288 and an empty billing mode.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品信息] where [项目类别]='豪华包间' "
                                   "and [预设单价]=288 and [计费方式]=''")),
              2);
    // The goods page's list shows the new prices.
    const int row = column("DBGrid4", 0).indexOf(QStringLiteral("208"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(column("DBGrid4", 6).at(row), QStringLiteral("288.00"));
}

// A delete is refused while a room of the type is occupied. Otherwise it asks first and then
// removes what belongs to the type, leaving other types and rules alone.
TEST_F(UnitTypesTest, DeletingARoomTypeTakesItsRoomsGoodsCategoryAndRulesAndRebuildsTheBoard) {
    addType({QStringLiteral("豪华包间"), QStringLiteral("区域类"), QStringLiteral("房间")});
    addType({QStringLiteral("普通手牌"), QStringLiteral("手牌类"), QStringLiteral("男")});
    addRoom(QStringLiteral("208"), QStringLiteral("豪华包间(房间)"));
    addRoom(QStringLiteral("209"), QStringLiteral("豪华包间(房间)"));
    addRoom(QStringLiteral("A1"), QStringLiteral("普通手牌(男)"));
    // One rule belongs to the type's category and one to another category, so the count of 1 at
    // the end shows that only the first was removed.
    execute(
        QStringLiteral("insert into [提成设置] ([项目类别],[项目编码],[技师类型]) values "
                       "('豪华包间','208','高级'),('服务类','S1','高级')"));
    // One occupied room out of two is enough to block the delete.
    execute(QStringLiteral("update [手牌房间] set [状态]='占用' where [编号]='209'"));
    board.calls.clear();

    pick("DBGrid1", 1, QStringLiteral("豪华包间"));
    units->BitBtn4Click();
    // Exactly one prompt: the refusal comes before the question, so the operator is not asked
    // about a delete that cannot happen.
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("此包间类型正在使用，不能删除！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);

    // A room out of use does not block the delete, so the next press gets as far as the question.
    execute(QStringLiteral("update [手牌房间] set [状态]='停用' where [编号]='209'"));
    prompts.clear();
    // Applies to one question. The press after it has no answer queued and carries the delete out.
    prompts.answer(false);
    units->BitBtn4Click();
    EXPECT_EQ(prompts.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(types(), 2);

    units->BitBtn4Click();
    EXPECT_EQ(types(), 1);
    // Rooms 208 and 209 are gone and A1, of the wristband type, is left.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [手牌房间]")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品信息] where [项目类别]='豪华包间'")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品类别] where [商品类别]='豪华包间'")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [提成设置]")), 1);
    // The items left are the three that were there from the start, so the wristband A1 had no
    // goods item of its own.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品信息]")), 3);
    // The whole board is rebuilt once, not once for each deleted room.
    EXPECT_EQ(board.calls, QStringList{QStringLiteral("rebuild")});
    EXPECT_EQ(column("DBGrid2", 1), QStringList{QStringLiteral("A1")});
    EXPECT_FALSE(column("DBGrid3", 0).contains(QStringLiteral("豪华包间")));
}

// The category "VIP" here was not made by the type, so its goods and rules have to survive the
// type's delete.
TEST_F(UnitTypesTest, DeletingAWristbandTypeLeavesTheGoodsOfALikeNamedCategory) {
    execute(QStringLiteral("insert into [商品类别] values ('VIP','需要')"));
    execute(
        QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称]) values "
                       "('V1','VIP','贵宾按摩')"));
    execute(
        QStringLiteral("insert into [提成设置] ([项目类别],[项目编码],[技师类型]) values "
                       "('VIP','V1','高级')"));
    // Accepted although the category exists, as the kind is "手牌类". A room type of this name would
    // be refused.
    addType({QStringLiteral("VIP"), QStringLiteral("手牌类"), QStringLiteral("男")});
    pick("DBGrid1", 1, QStringLiteral("VIP"));
    units->BitBtn4Click();
    EXPECT_EQ(types(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品类别] where [商品类别]='VIP'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品信息] where [项目编码]='V1'")), 1);
    // The rule is stored under the same name as the deleted type, so a delete by name alone would
    // have taken it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [提成设置]")), 1);
}

// A room type can bear the name of a system category; deleting it has to remove the type and
// nothing of that category.
TEST_F(UnitTypesTest, ARoomTypeNamedLikeASystemCategoryNeverTakesTheSystemGoods) {
    // A type from before names were checked against the categories.
    execute(
        QStringLiteral("insert into [房间类型] ([项目名称],[项目类型],[项目性质]) values "
                       "('基础类','区域类','房间')"));
    // A rule on a system item, which has to be kept along with the item.
    execute(
        QStringLiteral("insert into [提成设置] ([项目类别],[项目编码],[技师类型]) values "
                       "('基础类','002','高级')"));
    // Reloads the lists so that the row inserted past the page can be picked.
    units->Prepare();
    pick("DBGrid1", 1, QStringLiteral("基础类"));
    units->BitBtn4Click();
    EXPECT_EQ(types(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [商品类别] where [商品类别]='基础类'")),
              1);
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from [商品信息] where [项目编码] in ('001','002','003')")),
              3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [提成设置]")), 1);
}

// Edit and delete need a current row. With an empty list they return without opening a dialog or
// showing a prompt.
TEST_F(UnitTypesTest, ButtonsOnTheCurrentTypeDoNothingWithoutTypes) {
    units->BitBtn3Click();
    units->BitBtn4Click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(modals.shown().isEmpty());
}

// The choice of kind and the billing tick control what the other fields of the dialog offer.
TEST_F(UnitTypesTest, ChangingTheKindOffersItsNaturesAndTheFreeTicketBox) {
    modals.on("TfjlxForm", [](QWidget* d) {
        auto* kind = control<QComboBox>(d, "ComboBox1");
        auto* natures = control<QComboBox>(d, "ComboBox3");
        // A new dialog starts with the natures of wristbands, of which there are three.
        EXPECT_EQ(natures->count(), 3);
        EXPECT_EQ(natures->itemText(2), QStringLiteral("其它"));
        kind->setCurrentIndex(1);
        // Emitted by hand, as setting the index does not count as a choice by the user.
        emit kind->activated(1);
        EXPECT_EQ(natures->itemText(0), QStringLiteral("房间"));
        EXPECT_EQ(natures->itemText(2), QStringLiteral("台位"));
        // The new list starts at its first entry, so a nature of the former kind cannot stay
        // selected.
        EXPECT_EQ(natures->currentIndex(), 0);
        EXPECT_TRUE(control<QCheckBox>(d, "CheckBox2")->isEnabled());
        control<QCheckBox>(d, "CheckBox1")->click();
        EXPECT_TRUE(control<QComboBox>(d, "ComboBox2")->isEnabled());
        // Ticking the box selects the first billing mode at once, so the operator does not face an
        // empty choice.
        EXPECT_EQ(control<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("小时计费"));
        control<QCheckBox>(d, "CheckBox1")->click();
        // Unticking clears the selection to -1 and does not keep the mode chosen before.
        EXPECT_EQ(control<QComboBox>(d, "ComboBox2")->currentIndex(), -1);
        control<QPushButton>(d, "BitBtn2")->click();
    });
    units->BitBtn2Click();
    // The dialog was left through `BitBtn2`, so none of the choices above was stored.
    EXPECT_EQ(types(), 0);
}

}  // namespace
