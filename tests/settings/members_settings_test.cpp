// The page "会员设置": member settings, member levels ("会员等级设置") and
// count-card types ("计次卡设置").
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "platform/ui/money_edit.h"
#include "platform/ui/spin_edit.h"
#include "units_pages_fixture.h"

namespace {

// Drives the member page through its own buttons. A dialog is handled by a function registered
// under its class name with modals.on, which must be done before the click that opens the dialog,
// because the click does not return until the dialog is finished.
class MemberSettingsTest : public units_test::PagesTest {
  protected:
    void SetUp() override {
        PagesTest::SetUp();
        // Fills the page from the database. A test that inserts rows by itself has to call it
        // again to see them in the lists.
        members->Prepare();
    }
    // Joins the settings row into one text, so that one comparison covers all six columns. For
    // example "0/1.0/0/1.0/0/7" reads: points off, amount 1, ratio off, ratio 1, reminder off, 7
    // days.
    QString settings() {
        return text(QStringLiteral(
            "select [启用积分]||'/'||[消费积分]||'/'||[启用比例]||'/'||[折对比例]||'/'||"
            "[启用提醒]||'/'||[生日提醒] from [会员设置]"));
    }
    // The add, change and delete buttons are shared by both tabs and act on the one in front, so
    // without this call BitBtn28Click would open the dialog for levels.
    void showCountCards() { control<QTabWidget>("PageControl2")->setCurrentIndex(1); }

    // The points and rates are texts and not numbers, so that a test can also leave an edit empty.
    struct Level {
        QString name, points, goodsRate, roomRate;
        bool limited;
        int limit;
    };
    void addLevel(const Level& level) {
        modals.on("ThydjForm", [level](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(level.name);
            control<QLineEdit>(d, "Edit2")->setText(level.points);
            control<QLineEdit>(d, "Edit3")->setText(level.goodsRate);
            control<QLineEdit>(d, "Edit4")->setText(level.roomRate);
            // A click flips the box, so it is made just when the state differs. setChecked would
            // not send the clicked signal.
            if (control<QCheckBox>(d, "CheckBox1")->isChecked() != level.limited) {
                control<QCheckBox>(d, "CheckBox1")->click();
            }
            // Set after the box, because clearing the box puts the limit back to 0.
            control<SpinEdit>(d, "RxSpinEdit1")->setValue(level.limit);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        members->BitBtn28Click();
    }
};

TEST_F(MemberSettingsTest, TheSettingsShowTheRowAndPointsNeedAnAmount) {
    EXPECT_FALSE(control<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_FALSE(control<QLineEdit>("Edit2")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("Edit2")->text(), "1");
    EXPECT_EQ(control<QLineEdit>("Edit9")->text(), "7");
    EXPECT_EQ(control<QTabWidget>("PageControl2")->currentIndex(), 0);

    control<QCheckBox>("CheckBox3")->click();
    EXPECT_TRUE(control<QLineEdit>("Edit2")->isEnabled());
    // The empty text, "0" and "000" are refused alike, so it is the value that counts and not the
    // spelling.
    for (const QString& amount : {QString(), QStringLiteral("0"), QStringLiteral("000")}) {
        prompts.clear();
        control<QLineEdit>("Edit2")->setText(amount);
        members->BitBtn9Click();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text,
                  QStringLiteral("如果启用会员积分制，则消费基数不能为空或零！"));
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        // The box is ticked on the page, yet the stored row still has points off: the refusal
        // comes before anything is written.
        EXPECT_EQ(settings(), "0/1.0/0/1.0/0/7");
    }

    control<QLineEdit>("Edit2")->setText("10");
    control<QCheckBox>("CheckBox4")->click();
    control<QLineEdit>("Edit3")->setText("1.2");
    control<QCheckBox>("CheckBox5")->click();
    // An empty number of days is not refused; it is saved as 0, and the edit then shows that 0.
    control<QLineEdit>("Edit9")->setText("");
    members->BitBtn9Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("设置保存成功！"));
    EXPECT_EQ(settings(), "1/10.0/1/1.2/1/0");
    EXPECT_EQ(control<QLineEdit>("Edit9")->text(), "0");
}

TEST_F(MemberSettingsTest, WithPointsOffAZeroAmountIsSavedAndAnEmptyOneKept) {
    // Zero is refused only while points are on. Here they are off, so 0 goes into the row as 0.0,
    // while the emptied ratio stays at 1.0.
    control<QLineEdit>("Edit2")->setText("0");
    control<QLineEdit>("Edit3")->setText("");
    members->BitBtn9Click();
    EXPECT_EQ(settings(), "0/0.0/0/1.0/0/7");
    // Saves 25 first, so that the empty amount after it has a value to keep that is neither 0 nor
    // the initial 1.
    control<QLineEdit>("Edit2")->setText("25");
    members->BitBtn9Click();
    control<QLineEdit>("Edit2")->setText("");
    members->BitBtn9Click();
    EXPECT_EQ(settings(), "0/25.0/0/1.0/0/7");
    // A ratio that is no number is refused before anything is written.
    control<QLineEdit>("Edit3")->setText(".");
    prompts.clear();
    members->BitBtn9Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("请输入有效的数值！"));
    EXPECT_EQ(settings(), "0/25.0/0/1.0/0/7");
}

TEST_F(MemberSettingsTest, LevelsAreAddedRefusedChangedAndDeleted) {
    addLevel({QStringLiteral("金卡"), "100", "0.8", "0.9", true, 3});
    // Empty points are stored as 0 and an empty room rate as 1.0, which means no discount.
    addLevel({QStringLiteral("银卡"), "", "1.5", "", true, 0});
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(text(QStringLiteral("select [初始积分]||'/'||[商品打折]||'/'||[房间费打折]||'/'||"
                                  "[限制使用]||'/'||[限制次数] from [会员等级] where "
                                  "[会员等级]='金卡'")),
              "100/0.8/0.9/1/3");
    // A limit of 0 is stored without the limit; a rate above 1 is taken.
    EXPECT_EQ(text(QStringLiteral("select [初始积分]||'/'||[商品打折]||'/'||[房间费打折]||'/'||"
                                  "[限制使用]||'/'||[限制次数] from [会员等级] where "
                                  "[会员等级]='银卡'")),
              "0/1.5/1.0/0/0");
    EXPECT_EQ(column("DBGrid8", 0), (QStringList{QStringLiteral("金卡"), QStringLiteral("银卡")}));

    addLevel({QStringLiteral("金卡"), "1", "1", "1", false, 0});
    EXPECT_EQ(prompts.last().text, QStringLiteral("该会员等级已存在！"));
    // A name of spaces counts as empty.
    addLevel({QStringLiteral(" "), "1", "1", "1", false, 0});
    EXPECT_EQ(prompts.last().text, QStringLiteral("会员等级不能为空！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);

    pick("DBGrid8", 0, QStringLiteral("金卡"));
    modals.on("ThydjForm", [](QWidget* d) {
        // The name of a level is fixed once it exists; the dialog shows it but does not let it be
        // edited.
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(d, "CheckBox1")->isChecked());
        EXPECT_EQ(control<SpinEdit>(d, "RxSpinEdit1")->value(), 3);
        // Clearing the box must both disable the limit and put it back from 3 to 0, so no stale
        // number is saved with a level that has no limit.
        control<QCheckBox>(d, "CheckBox1")->click();
        EXPECT_FALSE(control<SpinEdit>(d, "RxSpinEdit1")->isEnabled());
        EXPECT_EQ(control<SpinEdit>(d, "RxSpinEdit1")->value(), 0);
        control<QLineEdit>(d, "Edit3")->setText("0.75");
        control<QPushButton>(d, "BitBtn1")->click();
    });
    members->BitBtn29Click();
    EXPECT_EQ(text(QStringLiteral("select [商品打折]||'/'||[限制使用] from [会员等级] where "
                                  "[会员等级]='金卡'")),
              "0.75/0");

    // A member who holds the level does not prevent its deletion, and the member's row keeps the
    // name of the deleted level.
    execute(QStringLiteral("insert into [会员信息] ([会员编号],[会员等级]) values ('M1','金卡')"));
    pick("DBGrid8", 0, QStringLiteral("金卡"));
    members->BitBtn30Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该等级信息吗？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(column("DBGrid8", 0), QStringList{QStringLiteral("银卡")});
    EXPECT_EQ(text(QStringLiteral("select [会员等级] from [会员信息]")), QStringLiteral("金卡"));
}

TEST_F(MemberSettingsTest, ACountCardTypeIsSavedWithItsItemsInOneGo) {
    showCountCards();
    auto pickGoods = [](QWidget* d, const QString& code) {
        PickGridRow(control<QTableView>(d, "DBGrid1"), 0, code);
    };
    QStringList texts;
    // Captures by reference are fine here, since the dialog runs and ends inside BitBtn28Click
    // while the locals still live.
    modals.on("TjckszForm", [&](QWidget* d) {
        auto* save = control<QPushButton>(d, "BitBtn2");
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("K1"));
        control<QLineEdit>(d, "Edit3")->setText(QStringLiteral("十次浴卡"));
        // A refused save leaves the dialog open with its contents, so the same dialog is filled in
        // step by step: first the amount is missing, then the items.
        save->click();  // amount 0
        control<MoneyEdit>(d, "CurrencyEdit1")->setValue(38);
        save->click();  // no items
        pickGoods(d, "002");
        control<QPushButton>(d, "BitBtn1")->click();
        control<QPushButton>(d, "BitBtn1")->click();  // the same item again
        // The search narrows the goods list.
        control<QLineEdit>(d, "Edit1")->setText(QStringLiteral("女宾"));
        // One row is left after the search, and the goods already added to the card are not
        // affected by it.
        EXPECT_EQ(control<QTableView>(d, "DBGrid1")->model()->rowCount(), 1);
        pickGoods(d, "003");
        control<QPushButton>(d, "BitBtn1")->click();
        // The second button stands for "所有项目", the first for "按实际消费"; the text itself is what gets
        // stored.
        control<QRadioButton>(d, "RadioButton2")->setChecked(true);
        // Taken before the last save, so the list holds the three refusals and nothing that the
        // successful save might add.
        texts = prompts.texts();
        save->click();
    });
    members->BitBtn28Click();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("充值金额不能为零！"),
                                  QStringLiteral("请添加计次卡所包含的项目！"),
                                  QStringLiteral("此商品项目已添加！")}));
    EXPECT_EQ(text(QStringLiteral("select [卡名称]||'/'||[扣除类型]||'/'||[单次刷卡对应的储值金额] "
                                  "from [计次卡类型]")),
              QStringLiteral("十次浴卡/所有项目/38.0"));
    // group_concat follows the order in which it gets the rows, so the inner query sorts them by
    // rowid. The goods 002 appear once although they were added twice.
    EXPECT_EQ(text(QStringLiteral("select group_concat([项目编号]||[项目名称]) from (select * "
                                  "from [计次卡信息] order by rowid)")),
              QStringLiteral("002男宾浴资,003女宾浴资"));
    EXPECT_EQ(column("DBGrid12", 0), QStringList{"K1"});
    // The goods list is closed and its filter removed with the dialog, so the search text does not
    // narrow the list the next time.
    EXPECT_FALSE(dm().ADODS_jcksp.isOpen());
    EXPECT_TRUE(dm().ADODS_jcksp.filter().isEmpty());

    // The same code or name again is refused when adding.
    for (const auto& [code, name, refusal] : {std::tuple{"K1", "别的卡", "重复的计次卡编号！"},
                                              std::tuple{"K2", "十次浴卡", "重复的计次卡名称！"}}) {
        // In C++17 a lambda cannot capture a structured binding directly, hence the copies under
        // the same names.
        modals.on("TjckszForm", [&, code = code, name = name](QWidget* d) {
            control<QLineEdit>(d, "Edit2")->setText(QString::fromUtf8(code));
            control<QLineEdit>(d, "Edit3")->setText(QString::fromUtf8(name));
            control<MoneyEdit>(d, "CurrencyEdit1")->setValue(10);
            pickGoods(d, "001");
            control<QPushButton>(d, "BitBtn1")->click();
            control<QPushButton>(d, "BitBtn2")->click();
            // The refused save keeps the dialog open, so it has to be left by its other button for
            // the click below to return.
            control<QPushButton>(d, "BitBtn3")->click();
        });
        members->BitBtn28Click();
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(refusal));
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    }
    // Still one type with its two items: a refused type leaves neither its own row nor its item
    // behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [计次卡类型]")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [计次卡信息]")), 2);
}

TEST_F(MemberSettingsTest, EditingACountCardTypeReplacesItsItemsAndADeleteTakesThem) {
    execute(
        QStringLiteral("insert into [计次卡类型] values ('K1','十次浴卡','按实际消费',38),"
                       "('K2','足疗卡','所有项目',50)"));
    execute(
        QStringLiteral("insert into [计次卡信息] values ('K1','002','男宾浴资',38),"
                       "('K2','001','门票',20)"));
    // The rows were inserted past the page, so it has to load them before one can be picked.
    members->Prepare();
    showCountCards();
    pick("DBGrid12", 0, "K1");
    modals.on("TjckszForm", [](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit2")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(d, "RadioButton1")->isChecked());
        auto* items = control<QTableView>(d, "DBGrid2");
        ASSERT_EQ(items->model()->rowCount(), 1);
        EXPECT_EQ(items->model()->index(0, 0).data().toString(), "002");
        auto* goods = control<QTableView>(d, "DBGrid1");
        goods->setCurrentIndex(goods->model()->index(2, 0));  // 003
        // A double click on the goods adds the item just as the button does. The current row is
        // set first, because sending the signal does not move it.
        emit goods->doubleClicked(goods->model()->index(2, 0));
        // Renamed like another type: accepted when editing.
        control<QLineEdit>(d, "Edit3")->setText(QStringLiteral("足疗卡"));
        control<QPushButton>(d, "BitBtn2")->click();
    });
    members->BitBtn29Click();
    EXPECT_TRUE(prompts.empty());
    // The old item 002 is kept and 003 comes after it, with no second row for 002.
    EXPECT_EQ(text(QStringLiteral("select group_concat([项目编号]) from [计次卡信息] where "
                                  "[卡编号]='K1'")),
              QStringLiteral("002,003"));
    EXPECT_EQ(text(QStringLiteral("select [卡名称] from [计次卡类型] where [卡编号]='K1'")),
              QStringLiteral("足疗卡"));

    pick("DBGrid12", 0, "K1");
    members->BitBtn30Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该计次卡类型吗？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("删除"));
    // The one item left belongs to K2, so the deletion took the items of K1 and no others.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [计次卡信息]")), 1);
    EXPECT_EQ(column("DBGrid12", 0), QStringList{"K2"});
}

}  // namespace
