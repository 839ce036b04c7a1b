/*
 * Opens the registration change window on a wristband, pays a further deposit, edits the remark
 * and checks what the open-bill row then holds. The window runs as a modal dialog, so a test
 * queues the operator's actions first and then calls OpenRegistrationChange, which plays them.
 * Accepted changes add the payment to the stored deposit and close the window. Refused ones leave
 * the row alone and keep the window open until the handler cancels it.
 */
#include "frontdesk/registration_change.h"

#include <QLabel>
#include <QLineEdit>

#include "frontdesk_fixture.h"
#include "platform/ui/money_edit.h"

namespace {

// A04 opened on KD01 with a deposit of 100 and a remark; A01 its companion
// without deposit.
class RegistrationChangeTest : public FrontdeskFixture {
  protected:
    // Both wristbands share KD01, which lets a test see whether a change to one of them touches
    // the other.
    void SetUp() override {
        FrontdeskFixture::SetUp();
        test_rows::AddOpenBill(
            db(), {.bill = "KD01", .wristband = "A04", .deposit = 100, .arrival = clock.now()});
        test_rows::AddOpenBill(db(), {.bill = "KD01", .wristband = "A01", .arrival = clock.now()});
        execute("update [顾客开单] set [备注]='老客' where [手牌号]='A04'");
        window = std::make_unique<TxgdjForm>();
    }
    // The window is destroyed before the base takes down what it works on.
    void TearDown() override {
        window.reset();
        FrontdeskFixture::TearDown();
    }
    // Opens the window for the wristband, pays `now` with the remark and confirms.
    void change(const QString& wristband, const QString& now, const QString& remark) {
        // Captures by value, so the handler has its own copies of the payment and remark.
        modals.on<TxgdjForm>([=](TxgdjForm* w) {
            control<QLineEdit>(w, "CurrencyEdit2")->setText(now);
            control<QLineEdit>(w, "Edit1")->setText(remark);
            w->BitBtn1Click();
        });
        OpenRegistrationChange(window.get(), wristband);
    }
    // Joins deposit and remark with a bar so one comparison covers both. SQLite prints the real
    // number with a decimal, as in "150.0|老客".
    QString row(const QString& wristband) {
        return scalar(QStringLiteral("select [押金金额]||'|'||[备注] from [顾客开单] where "
                                     "[手牌号]='%1'")
                          .arg(wristband))
            .toString();
    }
    std::unique_ptr<TxgdjForm> window;
};

// The cases build on one another: A04 goes from 100 to 150, then a payment of 0 keeps 150 while
// the empty remark clears the old one. A01 goes from 0 to 30.5.
TEST_F(RegistrationChangeTest, TheDepositGrowsByWhatIsPaidAndTheRemarkIsStoredTrimmed) {
    const QString longRemark = QString(500, QChar(u'长'));
    const struct {
        const char* wristband;
        const char* now;
        QString remark;
        // Null for the long remark, whose expected text is built at run time and compared after
        // the loop.
        const char* stored;
    } cases[] = {
        {"A04", "50", QStringLiteral("  换柜'*\" "), "150.0|换柜'*\""},
        {"A04", "0", QStringLiteral(""), "150.0|"},
        {"A01", "30.5", longRemark, nullptr},
    };
    for (const auto& c : cases) {
        prompts.clear();
        change(c.wristband, c.now, c.remark);
        EXPECT_EQ(prompts.texts(), QStringList{"修改信息成功！"}) << c.now;
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_FALSE(window->isVisible());
        if (c.stored) {
            EXPECT_EQ(row(c.wristband), QString::fromUtf8(c.stored));
        }
    }
    EXPECT_EQ(row("A01"), "30.5|" + longRemark);

    // On reopening, the stored deposit appears in a disabled field and the payment starts again at
    // 0.00.
    window->PrepareFor("A04");
    EXPECT_EQ(control<QLabel>(window.get(), "Label1")->text(), "A04");
    EXPECT_EQ(control<MoneyEdit>(window.get(), "CurrencyEdit1")->text(), "150.00");
    EXPECT_FALSE(control<MoneyEdit>(window.get(), "CurrencyEdit1")->isEnabled());
    EXPECT_EQ(control<MoneyEdit>(window.get(), "CurrencyEdit2")->text(), "0.00");
}

// The new deposit is written in cents, and one no money field holds is refused.
TEST_F(RegistrationChangeTest, TheDepositIsWrittenInCentsAndMustFitAMoneyField) {
    // As doubles, 0.1 + 0.2 gives slightly more than 0.3. The exact comparison in the query below
    // finds the row only if the sum was rounded to cents before it was written.
    execute("update [顾客开单] set [押金金额]=0.1 where [手牌号]='A01'");
    change("A01", "0.2", "");
    EXPECT_EQ(
        scalar("select count(*) from [顾客开单] where [手牌号]='A01' and [押金金额]=0.3").toInt(),
        1);

    // The payment of 5 is fine by itself; it is the sum, 100000004, that is refused. Deposit and
    // remark must then both be unchanged.
    execute("update [顾客开单] set [押金金额]=99999999 where [手牌号]='A04'");
    prompts.clear();
    modals.on<TxgdjForm>([this](TxgdjForm* w) {
        control<QLineEdit>(w, "CurrencyEdit2")->setText("5");
        w->BitBtn1Click();
        EXPECT_TRUE(w->isVisible());
        w->BitBtn2Click();
    });
    OpenRegistrationChange(window.get(), "A04");
    EXPECT_EQ(prompts.texts(), QStringList{"请输入有效的金额！"});
    EXPECT_EQ(row("A04"), "99999999.0|老客");
}

// Tries two refusals in one opening of the window, a negative payment and then a bill that has
// disappeared.
TEST_F(RegistrationChangeTest, ANegativePaymentOrAMissingBillSavesNothingAndKeepsTheWindow) {
    modals.on<TxgdjForm>([this](TxgdjForm* w) {
        control<QLineEdit>(w, "CurrencyEdit2")->setText("-5");
        control<QLineEdit>(w, "Edit1")->setText("新");
        w->BitBtn1Click();
        EXPECT_TRUE(w->isVisible());
        // The typed remark survives the refusal, so it need not be entered again.
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "新");
        // Removes the row while the window is open, so saving finds nothing to update and must
        // report that instead of success.
        execute("delete from [顾客开单] where [手牌号]='A04'");
        control<QLineEdit>(w, "CurrencyEdit2")->setText("5");
        w->BitBtn1Click();
        EXPECT_TRUE(w->isVisible());
        w->BitBtn2Click();
    });
    OpenRegistrationChange(window.get(), "A04");
    EXPECT_EQ(prompts.texts(),
              (QStringList{"续交押金不能为负数！", "此手牌没有开单记录，修改未保存！"}));
    // A01 is on the same bill and still has its row; the payment meant for A04 must not land
    // there.
    EXPECT_DOUBLE_EQ(scalar("select [押金金额] from [顾客开单] where [手牌号]='A01'").toDouble(),
                     0);
}

}  // namespace
