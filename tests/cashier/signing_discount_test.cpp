/*
 * Tests the signing discount, where an operator signs with a password for a reduction of the bill
 * in the cashier window. The sign helper prepares the bill, presses 优惠 and runs a script in the
 * signing window; afterwards cashierState reads what was handed back. The discount can be an
 * amount to take off, a rate or a final amount, chosen by RadioButton1, 2 and 3. A confirmed
 * discount changes the cashier's amounts, records signer and reduction and disables 优惠, while a
 * cancelled or refused one must leave all of that untouched.
 */
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "cashier/signing_discount_window.h"
#include "cashier_fixture.h"
#include "db/password_form.h"

namespace {

using namespace cashiertest;

// A bill of 100.00 to collect in the cashier window, and three operators
// (the super user of a new database first) of whom 张三 is logged in.
class SigningDiscountTest : public CashierFixture {
  protected:
    // The bill is 30 × 2 + 40 = 100 without a deposit, so the amount due and the receivable are
    // equal and move together in the tests.
    void SetUp() override {
        CashierFixture::SetUp();
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 30,
                       .quantity = 2});
        AddLine(db(),
                {.bill = "KD1", .wristband = "A01", .code = "G2", .item = "果盘", .price = 40});
        // The table gets what StoreOperatorPassword returns, so the signing window checks typed
        // passwords against the form the program itself stores.
        for (const auto& [name, password] :
             {std::pair{"张三", "zs-123"}, std::pair{"李四", "ls-456"}}) {
            InsertRow(db(), "操作人员",
                      {{"操作人员", QString::fromUtf8(name)},
                       {"操作密码", StoreOperatorPassword(QString::fromUtf8(password))}});
        }
        // The operator logged in is preselected as signer, which is why the default password in
        // confirm is the one of 张三.
        SetCurrentOperatorName("张三");
    }

    // Prepares the bill, presses "优惠" in the cashier window and runs
    // `script` in the signing window; the test reads the cashier window after.
    void sign(std::function<void(TjdyhForm*)> script) {
        // The script must be registered before the button is clicked, because the signing window
        // opens and closes within that click.
        modals.on<TjdyhForm>(std::move(script));
        prepare("A01", false, [](QWidget* w) {
            EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "100.00");
            control<QToolButton>(w, "SpeedButton1")->click();
        });
    }

    static QString label(QWidget* w, const char* name) { return control<QLabel>(w, name)->text(); }
    static QLineEdit* edit(QWidget* w, const char* name) { return control<QLineEdit>(w, name); }
    // The button is clicked because setChecked would not send the clicked signal.
    static void mode(QWidget* w, int n) {
        control<QRadioButton>(w, QStringLiteral("RadioButton%1").arg(n))->click();
    }
    // The password is entered last, right before 确定, so a test can set mode and input first. The
    // default fits 张三, and other passwords are passed to provoke a refusal.
    static void confirm(QWidget* w, const QString& password = "zs-123") {
        edit(w, "Edit1")->setText(password);
        control<QPushButton>(w, "BitBtn1")->click();
    }

    // The cashier window after the signing window closed: amount due,
    // receivable, discount, the pay edit, the signer, the reduction and
    // whether "优惠" can be pressed again.
    QString cashierState() {
        // An empty signer leaves two spaces in a row, as in "100.00  0 enabled". The reduction is
        // formatted as a plain number, so it reads 20 or 12.5 and not 20.00.
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(text("Label3"), text("Label25"), text("Label27"),
                 control<MoneyEdit>(&form(), "CurrencyEdit2")->text(), form().SignerName)
            .arg(form().SigningReduction)
            .arg(control<QToolButton>(&form(), "SpeedButton1")->isEnabled() ? "enabled"
                                                                            : "disabled");
    }
};

TEST_F(SigningDiscountTest, OpeningListsTheOperatorsAndResetsTheInputs) {
    sign([](TjdyhForm* w) {
        auto* signers = control<QComboBox>(w, "ComboBox1");
        QStringList names;
        for (int i = 0; i < signers->count(); ++i) names << signers->itemText(i);
        EXPECT_EQ(names, (QStringList{"超级用户", "张三", "李四"})) << "in table order";
        EXPECT_EQ(signers->currentText(), "张三");
        EXPECT_EQ(w->windowTitle(), "签单优惠");
        EXPECT_EQ(edit(w, "Edit1")->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(control<QRadioButton>(w, "RadioButton1")->isChecked());
        EXPECT_EQ(label(w, "Label6"), "签单扣减金额：");
        EXPECT_EQ(label(w, "Label8"), "100.00");
        EXPECT_EQ(label(w, "Label9"), "100.00");
        EXPECT_EQ(label(w, "Label10"), "0.00");
        EXPECT_FALSE(control<QLabel>(w, "Label11")->isVisible());
        // All three inputs are filled before 取消, so that the second opening below can show that
        // they are emptied.
        edit(w, "Edit1")->setText("typed");
        edit(w, "Edit2")->setText("老顾客");
        edit(w, "Edit3")->setText("5");
        control<QPushButton>(w, "BitBtn2")->click();
    });
    EXPECT_EQ(cashierState(), "100.00 100.00 0.00 100.00  0 enabled") << "取消 hands nothing back";

    // A second opening starts afresh; an operator who is not listed leaves
    // no signer chosen, and "确定" then does nothing.
    SetCurrentOperatorName("王五");
    // 王五 is not in 操作人员, so the list has nothing to select and the index is -1.
    sign([](TjdyhForm* w) {
        EXPECT_EQ(edit(w, "Edit1")->text(), "");
        EXPECT_EQ(edit(w, "Edit2")->text(), "");
        EXPECT_EQ(edit(w, "Edit3")->text(), "");
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentIndex(), -1);
        edit(w, "Edit3")->setText("10");
        // The amount of 10 would be valid, so the missing signer alone keeps the window open. No
        // message appears either, as the empty prompts show.
        confirm(w);
        EXPECT_TRUE(w->isVisible());
        control<QPushButton>(w, "BitBtn2")->click();
    });
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(cashierState(), "100.00 100.00 0.00 100.00  0 enabled");
}

TEST_F(SigningDiscountTest, EachModeRecalculatesAndHandsBack) {
    // Worked from 100: a rate of 0.8 leaves 80 and takes off 20, an amount of 12.5 leaves 87.50,
    // and a final amount of 90 takes off 10. A rate of 0 and an amount of 100 are the allowed ends
    // and leave 0. An empty input takes off nothing, but it still records the signer and uses up
    // the one discount.
    const struct {
        int mode;
        const char* input;
        const char* after;      // Label9
        const char* reduction;  // Label10
        const char* cashier;    // cashierState() after "确定"
    } cases[] = {
        {2, "0.8", "80.00", "20.00", "80.00 80.00 20.00 80.00 张三 20 disabled"},
        {2, "0", "0.00", "100.00", "0.00 0.00 100.00 0.00 张三 100 disabled"},
        {1, "100", "0.00", "100.00", "0.00 0.00 100.00 0.00 张三 100 disabled"},
        {1, "12.5", "87.50", "12.50", "87.50 87.50 12.50 87.50 张三 12.5 disabled"},
        {3, "90", "90.00", "10.00", "90.00 90.00 10.00 90.00 张三 10 disabled"},
        {1, "", "100.00", "0.00", "100.00 100.00 0.00 100.00 张三 0 disabled"},
    };
    for (const auto& c : cases) {
        // The bill is prepared again for each case, which enables 优惠 once more and clears the
        // signer left by the case before.
        sign([&c](TjdyhForm* w) {
            mode(w, c.mode);
            edit(w, "Edit3")->setText(QString::fromUtf8(c.input));
            EXPECT_EQ(label(w, "Label9"), c.after) << c.mode << c.input;
            EXPECT_EQ(label(w, "Label10"), c.reduction) << c.mode << c.input;
            confirm(w);
            EXPECT_FALSE(w->isVisible()) << "closed after the hand-back";
        });
        EXPECT_TRUE(prompts.empty()) << c.input << prompts.texts().join("|").toStdString();
        EXPECT_EQ(cashierState(), QString::fromUtf8(c.cashier)) << c.mode << c.input;
    }
}

// A member identified after the signing discount keeps it counted in 应收,
// 优惠 and 实收 alike.
TEST_F(SigningDiscountTest, AMemberIdentifiedAfterwardsKeepsTheDiscountInEveryAmount) {
    AddMember(db(), {.number = "M001", .name = "王五", .card = "折扣卡"});
    // The member holds a 折扣卡. With these settings off, its own discounts stay out of the sums, and
    // any difference would come from the signing discount.
    setting("消费设置", "[启用全场打折]=0,[启用消费打折]=0,[启用消费优惠]=0,[启用消费打折方案]=0");
    // The sign helper is not used here, because the cashier window has more to do after the
    // signing window has closed.
    modals.on<TjdyhForm>([](TjdyhForm* w) {
        edit(w, "Edit3")->setText("10");
        confirm(w);
    });
    prepare("A01", false, [](QWidget* w) {
        // The click returns once the discount of 10 has been handed back, so the member is
        // identified on a bill that already stands at 90.
        control<QToolButton>(w, "SpeedButton1")->click();
        auto* member = edit(w, "Edit1");
        member->setText("M001");
        QTest::keyClick(member, Qt::Key_Return);
    });
    EXPECT_EQ(text("Label21"), "王五(折扣卡)");
    // Identifying the member recalculates the bill. The 10 must survive that in all amounts, and
    // be counted once: 90, not 100 or 80.
    EXPECT_EQ(cashierState(), "90.00 90.00 10.00 90.00 张三 10 disabled");
}

TEST_F(SigningDiscountTest, RefusalsHandNothingBack) {
    const QString rateMessage = "不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！";
    // The password must be the chosen signer's, so 李四's valid one is refused for 张三. 100.01 is one
    // cent above the bill, and 1.01 is just above the highest rate. Text that is no number gets a
    // message of its own, even in rate mode.
    const struct {
        int mode;
        const char* input;
        const char* password;
        QString message;
        const char* focus;
    } cases[] = {
        {2, "0.8", "zs-12", "签单密码不正确！", "Edit1"},
        {2, "0.8", "ls-456", "签单密码不正确！", "Edit1"},  // another signer's password
        {2, "0.8", "", "签单密码不正确！", "Edit1"},
        {1, "100.01", "zs-123", "签单金额最多不能超过100.00！", "Edit3"},
        {2, "1.5", "zs-123", rateMessage, "Edit3"},
        {2, "1.01", "zs-123", rateMessage, "Edit3"},
        {1, ".", "zs-123", "请输入有效的数值！", "Edit3"},
        {2, "1.2.", "zs-123", "请输入有效的数值！", "Edit3"},
    };
    for (const auto& c : cases) {
        prompts.clear();
        sign([&c](TjdyhForm* w) {
            mode(w, c.mode);
            edit(w, "Edit3")->setText(QString::fromUtf8(c.input));
            confirm(w, QString::fromUtf8(c.password));
            EXPECT_TRUE(w->isVisible()) << c.input;
            // The focus moves to the field that caused the refusal, so the operator can correct it
            // at once.
            EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(w, c.focus)) << c.input;
            if (QString(c.focus) == "Edit1") {
                EXPECT_EQ(edit(w, "Edit1")->text(), "") << "the typed password is emptied";
            }
            // A refusal keeps the window open, so the script has to cancel it before sign can
            // return.
            control<QPushButton>(w, "BitBtn2")->click();
        });
        // An assertion that stops the test is needed, as last() below has nothing to return when
        // no prompt was shown.
        ASSERT_EQ(prompts.prompts().size(), 1) << c.input;
        EXPECT_EQ(prompts.last().text, c.message) << c.input;
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        // Any string contains the empty string, so the case with an empty password has to be left
        // out of this check.
        EXPECT_FALSE(prompts.last().text.contains(QString::fromUtf8(c.password)) &&
                     *c.password != '\0')
            << "the password is never shown";
        EXPECT_EQ(cashierState(), "100.00 100.00 0.00 100.00  0 enabled") << c.input;
    }
}

TEST_F(SigningDiscountTest, AFinalAmountAboveTheBillAsksFirst) {
    // The first question is answered with Cancel. The second has no prepared answer and counts as
    // OK.
    prompts.answer(false);
    sign([](TjdyhForm* w) {
        mode(w, 3);
        edit(w, "Edit3")->setText("120");
        // The reduction is what the bill loses: 100 - 120 = -20. A final amount above the bill is
        // therefore possible, but it raises the amount due.
        EXPECT_EQ(label(w, "Label9"), "120.00");
        EXPECT_EQ(label(w, "Label10"), "-20.00");
        confirm(w);
        EXPECT_TRUE(w->isVisible()) << "Cancel stays";
        confirm(w);  // OK this time
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(prompts.texts(), (QStringList{"实际优惠金额是负数，确定优惠吗？",
                                            "实际优惠金额是负数，确定优惠吗？"}));
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    // Once confirmed, the negative reduction is handed back like any other, and the cashier now
    // collects 120.
    EXPECT_EQ(cashierState(), "120.00 120.00 -20.00 120.00 张三 -20 disabled");
}

TEST_F(SigningDiscountTest, SwitchingModesAndInputThatIsNoNumber) {
    sign([](TjdyhForm* w) {
        auto* input = edit(w, "Edit3");
        // In the opening mode the input is an amount to take off: 100 - 30 = 70.
        input->setText("30");
        EXPECT_EQ(label(w, "Label9"), "70.00");
        EXPECT_EQ(label(w, "Label10"), "30.00");

        // A text that is no number leaves the results as they were.
        input->setText("30.");
        EXPECT_EQ(label(w, "Label9"), "70.00");
        // The labels keep the last valid result while the input is half typed. Pressing 确定 with
        // such a text is refused, as the refusal cases show, so the old result cannot be handed
        // back by mistake.
        input->setText(".");
        EXPECT_EQ(label(w, "Label9"), "70.00");
        EXPECT_EQ(label(w, "Label10"), "30.00");
        input->setText("1.2.");
        EXPECT_EQ(label(w, "Label10"), "30.00");

        // Pasted text with letters is refused whole; digits are taken.
        input->clear();
        // insert passes the field's input check, which setText does not, so the refusal of letters
        // shows here. Taking 12 afterwards gives 100 - 12 = 88.
        input->insert("12abc");
        EXPECT_EQ(input->text(), "");
        input->insert("12");
        EXPECT_EQ(input->text(), "12");
        EXPECT_EQ(label(w, "Label9"), "88.00");

        // The window opens in mode 1, so the order 2, 3, 1 makes each click a real change of mode.
        // The note in Label11 belongs to the rate alone.
        const struct {
            int mode;
            const char* caption;
            bool note;
        } modes[] = {{2, "签单打折比例：", true},
                     {3, "最终收取金额：", false},
                     {1, "签单扣减金额：", false}};
        for (const auto& m : modes) {
            // A value is entered before each switch so that there is something to empty. A 0.5
            // kept across modes would mean half an amount in one and half the bill in another.
            input->setText("0.5");
            mode(w, m.mode);
            EXPECT_EQ(label(w, "Label6"), m.caption);
            EXPECT_EQ(control<QLabel>(w, "Label11")->isVisible(), m.note) << m.mode;
            EXPECT_EQ(input->text(), "") << "switching empties the input";
            EXPECT_EQ(label(w, "Label9"), "100.00");
            EXPECT_EQ(label(w, "Label10"), "0.00");
        }
        control<QPushButton>(w, "BitBtn2")->click();
    });
}

TEST_F(SigningDiscountTest, OneSigningDiscountPerBill) {
    sign([](TjdyhForm* w) {
        edit(w, "Edit3")->setText("10");
        confirm(w);
    });
    // The disabled button is what keeps a second reduction off the same bill.
    EXPECT_FALSE(control<QToolButton>(&form(), "SpeedButton1")->isEnabled());
    EXPECT_EQ(form().SignerName, "张三");
    // The next bill prepared enables "优惠" again and forgets the signer.
    prepare("A01");
    // Preparing a bill resets all three together. A signer or reduction left over would otherwise
    // be recorded with the next customer's bill.
    EXPECT_TRUE(control<QToolButton>(&form(), "SpeedButton1")->isEnabled());
    EXPECT_EQ(form().SignerName, "");
    EXPECT_EQ(form().SigningReduction, 0);
}

}  // namespace
