/*
 * Drives the settlement window through its own widgets, which are looked up by object name, and
 * compares the labels, the temporary list and the window's Bill. Most tests call prepare, which
 * opens the window for a wristband and runs a script inside it; the last one goes through the
 * console commands instead. Discounts change the temporary list and the figures shown, while the
 * open bill in 顾客消费 stays as it was until a settlement is committed.
 */
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "cashier_fixture.h"

namespace {

using namespace cashiertest;

// The bill KD1 spans two wristbands. A01 has 60 + 20 + 50 = 130 with a deposit of 10, and A02 has
// 30 with a deposit of 5, so the whole bill is 160 and 145 remain to be paid. prepare with true
// takes A01 alone, with false the whole bill.
class SettlementWindowTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        AddGoods(db(), {.code = "G1", .name = "啤酒"});
        AddGoods(db(), {.code = "G5", .name = "香烟", .noDiscount = true});
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01", .deposit = 10});
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 30,
                       .quantity = 2});
        AddLine(db(),
                {.bill = "KD1", .wristband = "A01", .code = "G5", .item = "香烟", .price = 20});
        AddLine(
            db(),
            {.bill = "KD1", .wristband = "A01", .code = "bcd234", .item = "包间费", .price = 50});
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A02", .deposit = 5});
        AddLine(db(),
                {.bill = "KD1", .wristband = "A02", .code = "G1", .item = "啤酒", .price = 30});
        // This setting permits line discounts. With 0 the menu action is refused, which the end of
        // LineDiscount checks.
        setting("消费设置", "[任意打折]=1");
    }
    // Selects a line of the list and discounts it at `rate` as typed.
    void discount(QWidget* w, int row, const QString& rate) {
        // The menu action works on the current row of the list, so the row must be selected first.
        // Rows count from 1, while listLines() is indexed from 0.
        vexmorDMForm->ADODS_tmpjzd.moveTo(row);
        w->findChild<QMenu*>()->findChild<QAction*>("N1")->trigger();
        // Panel4 opens only if the line may be discounted. Returning here leaves the refusal in
        // prompts for the caller to check.
        if (!control<QWidget>(w, "Panel4")->isVisible()) return;  // refused
        control<QLineEdit>(w, "Edit3")->setText(rate);
        control<QPushButton>(w, "BitBtn5")->click();
    }
    static QString label(QWidget* w, const char* name) { return control<QLabel>(w, name)->text(); }
};

TEST_F(SettlementWindowTest, LineDiscount) {
    prepare("A01", true, [this](QWidget* w) {
        EXPECT_EQ(label(w, "Label25"), "130.00");
        EXPECT_EQ(label(w, "Label3"), "120.00");
        // 60 × 0.8 = 48, so the total falls by 12 to 118, and less the deposit of 10 leaves 108 to
        // pay.
        discount(w, 1, "0.8");
        EXPECT_EQ(listLines().first(), "啤酒@0.8=48");
        EXPECT_EQ(label(w, "Label25"), "118.00");
        EXPECT_EQ(label(w, "Label3"), "108.00");
        EXPECT_EQ(label(w, "Label27"), "12.00");
        EXPECT_EQ(label(w, "Label28"), "0.00");
        EXPECT_EQ(control<MoneyEdit>(w, "CurrencyEdit2")->text(), "108.00");
        EXPECT_EQ(label(w, "Panel9"), "A01 消费清单  合计：118.00");
        EXPECT_FALSE(control<QWidget>(w, "Panel4")->isVisible());

        // The rate applies to 30 × 2 = 60 and gives 30. Applied to the 48 already discounted it
        // would give 24, so repeated discounts do not pile up.
        discount(w, 1, "0.5");
        EXPECT_EQ(listLines().first(), "啤酒@0.5=30") << "from price and quantity";
        EXPECT_EQ(label(w, "Label25"), "100.00");

        // Two texts that are no number and two rates above 1, with 1.01 just past the limit. A
        // refused rate leaves the panel open, so BitBtn6 is pressed before the next one.
        for (const char* bad : {"1.5", ".", "1.2.3", "1.01"}) {
            prompts.clear();
            discount(w, 1, bad);
            EXPECT_EQ(prompts.texts(),
                      QStringList{"不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"})
                << bad;
            EXPECT_TRUE(control<QWidget>(w, "Panel4")->isVisible());
            control<QPushButton>(w, "BitBtn6")->click();
        }
        EXPECT_EQ(listLines().first(), "啤酒@0.5=30");
        EXPECT_EQ(label(w, "Label25"), "100.00");
        auto* rate = control<QLineEdit>(w, "Edit3");
        rate->clear();
        // QLineEdit::insert checks the text against a validator as typing does, while setText goes
        // past it. That is why the helper can enter bad rates and this step cannot.
        rate->insert("0.a8");
        EXPECT_EQ(rate->text(), "") << "a paste with letters is refused whole";
        rate->insert("0.8");
        EXPECT_EQ(rate->text(), "0.8");

        // A rate of 0 is the lowest one allowed and brings the amount to 0.
        discount(w, 3, "0");
        EXPECT_EQ(listLines().last(), "包间费@0=0") << "lines without goods may be discounted";

        prompts.clear();
        // G5 is marked noDiscount, so the refusal comes before the panel opens and the rate is
        // never entered.
        discount(w, 2, "0.5");
        EXPECT_EQ(prompts.texts(), QStringList{"该商品不允许打折！"});
        EXPECT_EQ(listLines()[1], "香烟@1=20");

        // A blank rate closes the panel without a message and keeps the earlier 0.5.
        discount(w, 1, "  ");
        EXPECT_FALSE(control<QWidget>(w, "Panel4")->isVisible());
        EXPECT_EQ(listLines().first(), "啤酒@0.5=30");

        // The setting changes while the window is open and must count at the next click. Row 1 is
        // a line that may be discounted, so the missing permission is the only reason left to
        // refuse.
        setting("消费设置", "[任意打折]=0");
        prompts.clear();
        vexmorDMForm->ADODS_tmpjzd.moveTo(1);
        w->findChild<QMenu*>()->findChild<QAction*>("N1")->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{"您没有此打折权限！"});
        control<QPushButton>(w, "BitBtn4")->click();
    });
    EXPECT_EQ(form().result(), QDialog::Rejected);
    // The discounts above went into the temporary list alone, so leaving the window keeps the
    // original amounts and writes no 结帐单.
    EXPECT_EQ(
        scalar("select group_concat([消费金额]) from [顾客消费] where [手牌号]='A01'").toString(),
        "60.0,20.0,50.0")
        << "the open bill is unchanged";
    EXPECT_EQ(count("结帐单"), 0);
}

TEST_F(SettlementWindowTest, StatusBoxesAndChange) {
    prepare("A01", false, [this](QWidget* w) {
        auto* credit = control<QCheckBox>(w, "CheckBox2");
        auto* free = control<QCheckBox>(w, "CheckBox3");
        auto* pay = control<MoneyEdit>(w, "CurrencyEdit2");
        // This 5 is there to show that it is not taken off again when a box is cleared: the amount
        // due is worked out anew as 160 - 15 = 145, not 140.
        form().Bill.discount = 5;  // a reduction counted before
        form().ShowBill();
        QTest::mouseClick(credit, Qt::LeftButton);
        EXPECT_TRUE(credit->isChecked());
        // The status boxes exclude each other, so ticking this one clears the other. While it is
        // ticked nothing is due and no payment can be entered.
        QTest::mouseClick(free, Qt::LeftButton);
        EXPECT_FALSE(credit->isChecked());
        EXPECT_TRUE(free->isChecked());
        EXPECT_EQ(label(w, "Label3"), "0.00");
        EXPECT_FALSE(pay->isEnabled());
        QTest::mouseClick(free, Qt::LeftButton);
        EXPECT_FALSE(free->isChecked());
        EXPECT_EQ(label(w, "Label3"), "145.00") << "应收 − 押金";
        EXPECT_TRUE(pay->isEnabled());
        EXPECT_EQ(pay->text(), "145.00");
        EXPECT_EQ(label(w, "Label28"), "0.00");

        // The amount due is set directly to give uneven figures. The change is the payment less
        // 123: 150 gives 27 and 100 gives -23, so a shortfall shows as a negative amount.
        form().Bill.due = 123;
        form().ShowBill();
        pay->setText("150");
        EXPECT_EQ(label(w, "Label28"), "27.00");
        pay->setText("100");
        EXPECT_EQ(label(w, "Label28"), "-23.00");
        pay->setText("");
        EXPECT_EQ(label(w, "Label28"), "-123.00") << "an empty payment is 0";
        pay->clear();
        pay->insert("12abc");
        EXPECT_EQ(pay->text(), "") << "pasted text that is no amount is refused";
    });
}

// What the cashier enters goes into the window's bill as it changes, which
// is what the commits read; the bill's figures hold cents, as shown.
TEST_F(SettlementWindowTest, TheInputsGoIntoTheBill) {
    prepare("A01", false, [this](QWidget* w) {
        // A reference to the live bill, so each check sees what the widget signals have just
        // written, with no button pressed in between.
        const SettlementBill& bill = form().Bill;
        EXPECT_DOUBLE_EQ(bill.received, 145);
        // The change follows at once: 150.5 - 145 = 5.5.
        child<MoneyEdit>("CurrencyEdit2")->setText("150.5");
        EXPECT_DOUBLE_EQ(bill.received, 150.5);
        EXPECT_DOUBLE_EQ(bill.change, 5.5);
        child<QComboBox>("ComboBox1")->setCurrentIndex(2);
        EXPECT_EQ(bill.method, PayMethod::WeChat);
        child<QLineEdit>("Edit2")->setText("靠窗");
        EXPECT_EQ(bill.remark, "靠窗");
        // Spaces around the number are dropped. Typing sets the number but not bill.member, which
        // needs an identified member.
        child<QLineEdit>("Edit1")->setText(" M9 ");
        EXPECT_EQ(bill.memberNumber(), "M9");
        EXPECT_FALSE(bill.member) << "typed, not identified";
        // A cancelled bill takes no money, so the amounts due and received both drop to 0,
        // although 150.5 had been entered.
        QTest::mouseClick(child<QCheckBox>("CheckBox4"), Qt::LeftButton);
        EXPECT_EQ(bill.status, StatusBox::Cancelled);
        EXPECT_DOUBLE_EQ(bill.due, 0);
        EXPECT_DOUBLE_EQ(bill.received, 0);
        EXPECT_FALSE(bill.paymentEnabled);

        // The value reads back as 33.33 with no ShowBill in between, so the rounding to cents
        // happens on assignment.
        form().Bill.discount = 100.0 / 3;
        EXPECT_DOUBLE_EQ(bill.discount, 33.33);
        static_cast<QDialog*>(w)->reject();
    });
}

TEST_F(SettlementWindowTest, TheConsoleCommandsOpenTheWindow) {
    // Each handler name that CashierWindows lists must be known to the console; otherwise a menu
    // entry would lead nowhere.
    for (const QString& handler : CashierWindows::CommandHandlers())
        EXPECT_TRUE(console->HasCommandTarget(handler)) << handler.toStdString();
    console->SelectBoardItem("A02");
    QString shown;
    // The script is registered before the command runs, because the window opens and closes inside
    // RunConsoleCommand.
    modals.on("TsyjzForm",
              [&shown](QWidget* w) { shown = label(w, "Label18") + "/" + label(w, "Label20"); });
    // Started from A02, this command takes the whole bill, 130 + 30 = 160, while N34Click below
    // takes A02 alone with 30. Both amounts are shown before the deposits are taken off.
    EXPECT_TRUE(console->RunConsoleCommand("N27Click"));
    EXPECT_EQ(shown, "多个手牌/160.00");
    modals.on("TsyjzForm",
              [&shown](QWidget* w) { shown = label(w, "Label18") + "/" + label(w, "Label20"); });
    EXPECT_TRUE(console->RunConsoleCommand("N34Click"));
    EXPECT_EQ(shown, "A02/30.00");
    EXPECT_EQ(modals.shown(), (QStringList{"TsyjzForm", "TsyjzForm"}));

    // The grid hides the ids and codes and shows the lines in list order.
    auto* grid = control<QTableView>(&form(), "DBGrid1");
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_EQ(grid->columnWidth(3), 100);
    EXPECT_EQ(grid->columnWidth(9), 120);
}

}  // namespace
