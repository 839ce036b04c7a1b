/*
 * Checks a counter sale from the empty basket to the opening of the payment window: how a line is
 * priced, how package contents, member rates and unusable quantities are treated, which cards are
 * taken and when checkout is refused. A test typically stores goods and members, acts through the
 * fixture's helpers, then compares the basket rows with SaleTotal, because the table and the
 * running total have to agree after a change. A member has to be identified before the goods that
 * should get the member's rate are added.
 */
#include <QPushButton>
#include <QTest>

#include "cashier/counter_sale_rules.h"
#include "core/card_password_prompt.h"
#include "counter_sale_fixture.h"
#include "platform/ui/numeric_text.h"

namespace cashiertest {
namespace {

TEST(CounterLineAmountTest, RoundsHalfToEvenAfterMultiplyingInOrder) {
    struct Case {
        double price, quantity, rate, amount;
    };
    const Case cases[] = {
        {12.50, 3, 0.85, 31.88},  // 3187.5 goes to the even 3188
        {2.50, 1, 0.85, 2.12},    // 212.5 goes to the even 212
        {60, 2, 1, 120},         {9.9, -1, 1, -9.9}, {9.9, 0, 0.8, 0}, {0.10, 1, 1, 0.10},
    };
    // Besides the two ties, the cases cover a negative quantity, which gives a negative amount,
    // and a zero quantity, which gives 0 whatever the rate.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CounterLineAmount(c.price, c.quantity, c.rate), c.amount)
            << c.price << " x " << c.quantity << " x " << c.rate;
}

class CounterSalesWindowTest : public CounterSaleFixture {};

TEST_F(CounterSalesWindowTest, TheOpeningPreviewsTheNumberAndEmptiesTheBasket) {
    // A leftover row and a leftover total of 5 give the reset something to clear; on a fresh
    // window the checks below would pass without it.
    execute("insert into [临时销售单] ([项目名称]) values('旧的')");
    sales().SaleTotal = 5;
    sales().ResetForNextSale();
    EXPECT_EQ(own("Edit3")->text(), "PK202403150001");
    // The previewed number is not used up, so a sale that is abandoned leaves no gap and the next
    // opening previews the same number.
    EXPECT_EQ(count("销售单号"), 0) << "previewed, not recorded";
    EXPECT_EQ(own("Edit1")->text(), "普通宾客");
    EXPECT_EQ(own("Edit2")->text(), "无");
    EXPECT_EQ(own("Edit5")->text(), "1");
    EXPECT_EQ(own<QLabel>("Label4")->text(), "当前积分：");
    EXPECT_EQ(count("临时销售单"), 0);
    EXPECT_EQ(sales().SaleTotal, 0);
    QTableView* grid = own<QTableView>("DBGrid1");
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->columnWidth(1), 110);
    EXPECT_EQ(grid->columnWidth(7), 100);
}

TEST_F(CounterSalesWindowTest, LinesArePricedAsTheyAreAdded) {
    goods("G1", "可乐", 12.5);
    goods("G2", "毛巾", 2.5);
    goods("T1", "双人套票", 60, "套票");
    packageItem("T1", "S1", "搓澡");
    packageItem("T1", "S2", "桑拿");
    packageItem("T1", "S3", "果盘");
    add("G1", "-1");
    add("G2", "0");
    add("T1", "2");
    // The contents of a package come first, each with the package's quantity and amount 0; the
    // package line then carries the whole price, 60 x 2 = 120.
    EXPECT_EQ(basket(), (QStringList{"可乐@1x-1=-12.5", "毛巾@1x0=0", "搓澡@1x2=0", "桑拿@1x2=0",
                                     "果盘@1x2=0", "双人套票@1x2=120"}));
    // -12.5 + 0 + 120 = 107.5: the negative line lowers the total and the contents add nothing.
    EXPECT_DOUBLE_EQ(sales().SaleTotal, 107.5);
    EXPECT_FALSE(own<QWidget>("Panel1")->isVisible());
    EXPECT_EQ(own("Edit4")->text(), "");
}

TEST_F(CounterSalesWindowTest, AMembersRateAppliesToGoodsAddedAfterwardsOnly) {
    level("金卡", 0.85);
    member("M001", "张三", "折扣卡", 0);
    goods("G1", "可乐", 12.5);
    goods("G2", "烟", 2.5);
    // The last argument marks the goods as not discountable, so this line stays at rate 1 although
    // the member has 0.85.
    goods("G3", "门票", 30, "基础类", false, true);
    add("G1", "1");
    identify("M001");
    EXPECT_EQ(own("Edit2")->text(), "0.85");
    EXPECT_EQ(own<QLabel>("Label6")->text(), "张三(折扣卡)");
    EXPECT_FALSE(own("Edit1")->isEnabled());
    add("G1", "3");
    add("G2", "1");
    add("G3", "1");
    EXPECT_EQ(basket(),
              (QStringList{"可乐@1x1=12.5", "可乐@0.85x3=31.88", "烟@0.85x1=2.12", "门票@1x1=30"}));
    // 12.5 + 31.88 + 2.12 + 30 = 76.5: the total adds up line amounts that are already rounded.
    EXPECT_DOUBLE_EQ(sales().SaleTotal, 76.5);

    // The first line, changed to 2, keeps its rate of 1.
    ASSERT_TRUE(PickGridRow(own<QTableView>("DBGrid1"), 1, "可乐"));
    click("BitBtn1");
    EXPECT_EQ(own("Edit6")->text(), "1");
    own("Edit6")->setText("2");
    click("BitBtn7");
    EXPECT_EQ(basket().first(), "可乐@1x2=25");
    // The changed line goes from 12.5 to 25, so the total rises by 12.5 from 76.5; the member's
    // 0.85 is not applied to it afterwards.
    EXPECT_DOUBLE_EQ(sales().SaleTotal, 89);
}

TEST_F(CounterSalesWindowTest, DeletingAPackageLineKeepsItsContents) {
    goods("T1", "套票", 60, "套票");
    packageItem("T1", "S1", "搓澡");
    add("T1", "1");
    ASSERT_TRUE(PickGridRow(own<QTableView>("DBGrid1"), 1, "套票"));
    // The answer has to be set before the click, because the question is asked and answered while
    // the click runs.
    prompts.answer(false);
    click("BitBtn2");
    EXPECT_EQ(basket().size(), 2) << "cancelled";
    prompts.answer(true);
    // The row is not picked again: the refused deletion left it current.
    click("BitBtn2");
    EXPECT_EQ(prompts.texts(),
              (QStringList{"真的要删除此消费项目吗？", "真的要删除此消费项目吗？"}));
    // The content line stays because it is a basket row of its own; its amount is 0, so the total
    // falls from 60 to 0.
    EXPECT_EQ(basket(), QStringList{"搓澡@1x1=0"});
    EXPECT_DOUBLE_EQ(sales().SaleTotal, 0);
}

TEST_F(CounterSalesWindowTest, AQuantityThatIsNoNumberChangesNothing) {
    goods("G1", "可乐", 5);
    add("G1", "2");
    for (const char* bad : {"-", "1-2", "."}) {
        // Text set with setText is not checked by a line edit's validator, so these strings reach
        // the window's own check when the button is clicked.
        own("Edit5")->setText(bad);
        own("Edit4")->setText("G1");
        ASSERT_TRUE(PickGridRow(own<QTableView>("DBGrid2"), 0, "G1"));
        click("BitBtn5");
        EXPECT_EQ(prompts.texts().last(), "请输入有效的数量！") << bad;
        // Closes the picker, so that each bad quantity starts from a closed one.
        click("BitBtn6");
    }
    ASSERT_TRUE(PickGridRow(own<QTableView>("DBGrid1"), 1, "可乐"));
    click("BitBtn1");
    own("Edit6")->setText("--");
    click("BitBtn7");
    EXPECT_EQ(basket(), QStringList{"可乐@1x2=10"});
    EXPECT_DOUBLE_EQ(sales().SaleTotal, 10);
    // The quantity editor is still open on the same line after the refusal, so a corrected
    // quantity can be entered without choosing the line again.
    own("Edit6")->clear();
    click("BitBtn7");
    EXPECT_EQ(basket(), QStringList{"可乐@1x1=5"}) << "an empty quantity is 1";
}

// A quantity whose line, or the sale it joins, would pass 99 999 999.99 (the
// most a money field holds) is refused before the basket changes; negative
// lines stay allowed down to the same bound.
TEST_F(CounterSalesWindowTest, AQuantityWhoseAmountNoMoneyFieldHoldsIsRefused) {
    // At a price of 10 the bound lies between quantities 9999999 (99 999 990.00) and 10000000 (100
    // 000 000.00). With 9999999 already in the basket, one more makes 99 999 990 + 10 = 100 000
    // 000.00, so a small line is refused because of the sale it joins.
    goods("G1", "可乐", 10);
    const struct {
        const char* name;
        QStringList before;  // quantities of G1 already in the basket
        bool change;         // the line changed in the quantity editor, else a line added
        const char* quantity;
        bool accepted;
    } cases[] = {
        {"99 999 999 999 added", {}, false, "99999999999", false},
        {"a line of 100 000 000.00 added", {}, false, "10000000", false},
        {"a line of 99 999 990.00 added", {}, false, "9999999", true},
        {"a line that takes the sale past the bound", {"9999999"}, false, "1", false},
        {"a line of -99 999 990.00 added", {}, false, "-9999999", true},
        {"a line of -100 000 000.00 added", {}, false, "-10000000", false},
        {"a line changed to 99 999 999 999", {"2"}, true, "99999999999", false},
        {"a line changed to 9 999 999", {"2"}, true, "9999999", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so the basket and total of the previous case have to go
        // before this one is prepared.
        sales().ResetForNextSale();
        for (const QString& quantity : c.before) add("G1", quantity);
        const QStringList basketBefore = basket();
        const double totalBefore = sales().SaleTotal;
        // Drops anything asked while the basket was being prepared, so that the checks see just
        // the prompts of the step under test.
        prompts.clear();
        if (!c.change) {
            add("G1", c.quantity);
        } else {
            ASSERT_TRUE(PickGridRow(own<QTableView>("DBGrid1"), 1, "可乐"));
            click("BitBtn1");
            own("Edit6")->setText(c.quantity);
            click("BitBtn7");
        }
        if (c.accepted) {
            EXPECT_TRUE(prompts.empty());
            EXPECT_NE(basket(), basketBefore);
            EXPECT_TRUE(IsValidAmount(sales().SaleTotal, AmountSign::MayBeNegative));
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{"请输入有效的数量！"});
            EXPECT_EQ(basket(), basketBefore);
            // Compared exactly, not within a tolerance: a refused quantity must not even add to
            // the total and take it off again.
            EXPECT_EQ(sales().SaleTotal, totalBefore);
            // The focus goes back to the edit with the refused quantity: Edit6 when a line is
            // changed, Edit5 when one is added.
            EXPECT_EQ(own<QWidget>(c.change ? "Edit6" : "Edit5"), sales().focusWidget());
        }
    }
    // Neither accepted nor refused lines write a bill; nothing here goes through checkout.
    EXPECT_EQ(count("结帐单"), 0);
}

// A stored-value balance shows in cents at both tills, also one that
// arithmetic left a hair off a cent (0.30 - 0.10 - 0.20).
TEST_F(CounterSalesWindowTest, ABalanceShowsInCentsAtBothTills) {
    // The second till needs an open bill with a line on wristband A01 before its window can be
    // prepared below.
    AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
    AddLine(db(), {.bill = "KD1", .wristband = "A01", .code = "G1", .item = "啤酒", .price = 30});
    // In binary floating point the first balance is about -2.8e-17, which plain two-decimal
    // formatting can show as "-0.00", and 0.10 + 0.20 lies slightly above 0.30. The last case is
    // the largest amount a money field holds.
    const struct {
        double balance;
        const char* shown;
    } cases[] = {
        {0.30 - 0.10 - 0.20, "0.00"},
        {0.10 + 0.20, "0.30"},
        {99999999.99, "99999999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case stores M1 again with another balance, so the earlier row has to go first.
        execute("delete from [会员信息]");
        member("M1", "张三", "储值卡", c.balance);
        sales().ResetForNextSale();
        identify("M1");
        EXPECT_EQ(own<QLabel>("Label8")->text(), c.shown);
        prepare("A01", false, [&](QWidget* w) {
            auto* edit = control<QLineEdit>(w, "Edit1");
            edit->setText("M1");
            // The cashier window looks the member up on Return; setting the text alone would leave
            // the balance label as it was.
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_EQ(control<QLabel>(w, "Label23")->text(), c.shown);
        });
    }
}

TEST_F(CounterSalesWindowTest, TheSearchTakesQuotesAndAsterisksLiterally) {
    goods("G1", "可乐", 5);
    goods("G2", "O'Neil*", 5);
    // The quote would end an SQL string if it were pasted in unescaped. The match is inside the
    // name, so a part of it is enough.
    own("Edit4")->setText("'N");
    EXPECT_EQ(GridColumnTexts(own<QTableView>("DBGrid2")), QStringList{"G2"});
    // As a wildcard the asterisk would list G1 as well; taken literally it is found just in the
    // name of G2.
    own("Edit4")->setText("*");
    EXPECT_EQ(GridColumnTexts(own<QTableView>("DBGrid2")), QStringList{"G2"});
    click("BitBtn6");
    EXPECT_FALSE(own<QWidget>("Panel1")->isVisible());
}

TEST_F(CounterSalesWindowTest, CardsAreRefusedOrAcceptedAsTheyStand) {
    // The members below have this level, so the "无" in Edit2 comes from the kind of card and not
    // from a level without a rate.
    level("金卡", 0.9);
    struct Case {
        const char* number;
        const char* state;
        int expiryDays;  // from today
        bool permanent;
        bool accepted;
    };
    // M1 shows that a stopped card is refused even when it is permanent. M3 expires today and is
    // still taken, M2 expired yesterday and is not, and M4 expired 30 days ago but is permanent,
    // so its date does not count.
    const Case cases[] = {
        {"X404", "可用", 0, false, false},  // no such member
        {"M1", "停用", 10, true, false},   {"M2", "可用", -1, false, false},
        {"M3", "可用", 0, false, true},    {"M4", "可用", -30, true, true},
    };
    for (const Case& c : cases) {
        if (QString(c.number) != "X404") {
            member(c.number, "李四", "储值卡", 50);
            execute(QStringLiteral("update [会员信息] set [当前状态]='%1',[永久会员]=%2,"
                                   "[有效日期]='%3' where [会员编号]='%4'")
                        .arg(c.state)
                        .arg(c.permanent ? 1 : 0)
                        .arg(kNow.date().addDays(c.expiryDays).toString("yyyy-MM-dd 00:00:00"),
                             c.number));
        }
        sales().ResetForNextSale();
        prompts.clear();
        identify(c.number);
        if (c.accepted) {
            EXPECT_TRUE(prompts.texts().isEmpty()) << c.number;
            EXPECT_EQ(own<QLabel>("Label6")->text(), "李四(储值卡)") << c.number;
            EXPECT_EQ(own<QLabel>("Label4")->text(), "卡内余额：");
            EXPECT_EQ(own<QLabel>("Label8")->text(), "50.00");
            EXPECT_EQ(own("Edit2")->text(), "无") << "no discount on stored value";
            EXPECT_TRUE(sales().StoredValueMember);
        } else {
            EXPECT_EQ(prompts.texts(),
                      QStringList{"没有此会员或此会员卡已经停用，请\r查看会员输入是否有误！"})
                << c.number;
            EXPECT_EQ(own("Edit1")->text(), "普通宾客");
            EXPECT_EQ(own<QLabel>("Label6")->text(), "普通宾客");
            EXPECT_TRUE(own("Edit1")->isEnabled());
            EXPECT_FALSE(sales().StoredValueMember);
        }
    }
}

// Records each stored password it is asked about and refuses until a test sets `answer`, so one
// object can play both a wrong and a right entry.
class RefusingPasswordPrompt : public CardPasswordPrompt {
  public:
    bool ConfirmCardPassword(const QString& stored) override {
        asked << stored;
        return answer;
    }
    QStringList asked;
    bool answer = false;
};

TEST_F(CounterSalesWindowTest, ACardWithAPasswordIsOnlyTakenWithIt) {
    member("M1", "王五", "计次卡", 3);
    member("M2", "赵六", "储值卡", 3);
    // Just M1 gets a password; M2 stays without one for the last check.
    execute("update [会员信息] set [密码]='$argon2id$x' where [会员编号]='M1'");
    RefusingPasswordPrompt prompt;
    windows->SetCardPasswordPrompt(&prompt);
    identify("M1");
    EXPECT_EQ(prompt.asked, QStringList{"$argon2id$x"});
    EXPECT_EQ(own("Edit1")->text(), "普通宾客");
    // The edit stays enabled after a refusal, so the same card can be tried again, as the next
    // step does.
    EXPECT_TRUE(own("Edit1")->isEnabled());
    prompt.answer = true;
    identify("M1");
    EXPECT_EQ(own<QLabel>("Label4")->text(), "  卡次数：");
    EXPECT_EQ(own<QLabel>("Label8")->text(), "3");
    sales().ResetForNextSale();
    identify("M2");
    EXPECT_EQ(prompt.asked.size(), 2) << "a card without a password is not asked";
    // The prompt is a local of this test, so the windows have to let go of it before it is
    // destroyed.
    windows->SetCardPasswordPrompt(nullptr);
}

// In binary floating point 0.1 + 0.2 is slightly more than 0.3, so a plain comparison would refuse
// a card that covers the sale exactly. The first checkout has to open the payment window all the
// same.
TEST_F(CounterSalesWindowTest, AStoredValueMemberShortOfBalanceCannotCheckOut) {
    member("M1", "张三", "储值卡", 0.3);
    goods("G1", "糖", 0.1);
    goods("G2", "盐", 0.2);
    identify("M1");
    add("G1");
    add("G2");
    checkout([](TposjzForm* w) {
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "0.30");
        EXPECT_FALSE(control<QLineEdit>(w, "CurrencyEdit1")->isEnabled());
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "储值卡");
        EXPECT_EQ(w->MemberNumber, "M1");
        EXPECT_EQ(w->MemberName, "张三");
    });
    EXPECT_EQ(modals.shown(), QStringList{"TposjzForm"}) << "0.10 + 0.20 is 0.30";
    // The first payment was not confirmed, so its lines are still in the basket and this one makes
    // 0.40, more than the 0.30 on the card.
    add("G1");
    // The balance is checked before the payment window opens, so this script must not run.
    checkout([](TposjzForm*) { ADD_FAILURE() << "shown"; });
    EXPECT_EQ(prompts.texts(), QStringList{"储值卡余额不足！"});
}

TEST_F(CounterSalesWindowTest, LeavingKeepsTheBasketUntilTheNextOpening) {
    goods("G1", "可乐", 5);
    add("G1");
    click("BitBtn4");
    EXPECT_EQ(count("临时销售单"), 1);
    EXPECT_FALSE(vexmorDMForm->ADODS_tmpxsd.isOpen());
    // Leaving closes the window's data but keeps its console command registered, so the window can
    // be opened again.
    EXPECT_TRUE(console->HasCommandTarget("N45Click"));
    modals.on<TcsxsForm>([](TcsxsForm* w) {
        // The same number as at the first opening, since the abandoned sale recorded none.
        EXPECT_EQ(control<QLineEdit>(w, "Edit3")->text(), "PK202403150001");
        control<QPushButton>(w, "BitBtn4")->click();
    });
    EXPECT_TRUE(console->RunConsoleCommand("N45Click"));
    EXPECT_EQ(modals.shown(), QStringList{"TcsxsForm"});
    EXPECT_EQ(count("临时销售单"), 0) << "the next opening empties it";
}

}  // namespace
}  // namespace cashiertest
