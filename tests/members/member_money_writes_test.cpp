// Money the member windows write is rounded to cents at the write and shown
// with two decimals; what follows a committed write runs step by step, so a
// failing step is reported and the window still closes on the one booking.
#include <gtest/gtest.h>

#include <stdexcept>

#include "member_operations_fixture.h"
#include "members/member_recharge.h"
#include "members/points_redemption_window.h"
#include "members/recharge_window.h"
#include "members/transfer_window.h"
#include "support/loopback_http_server.h"

namespace membertest {
namespace {

// The two window helpers register a script for the window, run the command that opens it and hand
// back the dialog, so a test can read its result() after it closed. The pointer stays null when
// the script never ran, which is why callers assert on it first.
class MemberMoneyWritesTest : public MemberOperationsFixture {
  protected:
    void SetUp() override {
        MemberOperationsFixture::SetUp();
        // The right goes in after the base SetUp, which provides the database and names the
        // cashier who holds it. Without the right the stored-value window refuses at "确定" and
        // books nothing.
        grantRechargeRight();
    }
    // "充值" for the member with the paid amount typed (and the credit typed
    // over it when given), "确定" pressed; the window that was shown.
    QDialog* recharge(const QString& number, const QString& paid, const QString& credited = {}) {
        QDialog* shown = nullptr;
        // The card type is read back from the member row, so one helper serves all three windows:
        // a card that is neither "储值卡" nor "浴资卡", such as "十次卡", is recharged in TjckczForm.
        const QString card = memberValue(number, "会员卡类型").toString();
        const QString window = card == "储值卡"   ? "ThyczForm"
                               : card == "浴资卡" ? "TyzkczForm"
                                                  : "TjckczForm";
        // The script must be in place before RechargeMember, because the window opens and closes
        // inside that call. This also keeps the captured references valid while the script runs.
        modals.on(window, [&](QWidget* w) {
            shown = static_cast<QDialog*>(w);
            control<QLineEdit>(w, "CurrencyEdit1")->setText(paid);
            // The credit is typed last: typing the paid amount fills the credited one by the ratio
            // and would overwrite it. When no credit is given, the derived one stands.
            if (!credited.isEmpty()) control<QLineEdit>(w, "CurrencyEdit2")->setText(credited);
            control<QPushButton>(w, "BitBtn1")->click();
            // Visibility is checked inside the script, straight after the click, where a refused
            // "确定" would still leave the window open.
            EXPECT_FALSE(w->isVisible()) << "the window closed";
        });
        RechargeMember(recharges(), number);
        return shown;
    }
    // The transfer window for the payer (no card password), "确定" pressed.
    QDialog* transfer(const QString& from, const QString& to, const QString& amount) {
        QDialog* shown = nullptr;
        modals.on("ThyzzForm", [&](QWidget* w) {
            shown = static_cast<QDialog*>(w);
            control<QLineEdit>(w, "CurrencyEdit1")->setText(amount);
            control<QLineEdit>(w, "Edit2")->setText(to);
            control<QPushButton>(w, "BitBtn1")->click();
            EXPECT_FALSE(w->isVisible()) << "the window closed";
        });
        windows->HyzzForm->ShowForMember(from);
        return shown;
    }
    // Whether the stored value equals `value` as SQL compares it.
    bool storedAs(const QString& table, const QString& column, const QString& where,
                  const char* value) {
        // The value stands in the statement as a bare number, so SQL compares doubles exactly: a
        // stored 0.30000000000000004 does not equal 0.3. A count of exactly 1 also fails when no
        // row matches or when the same amount was written twice.
        return scalar(QStringLiteral("select count(*) from [%1] where %2 and [%3]=%4")
                          .arg(table, where, column, QString::fromLatin1(value)))
                   .toLongLong() == 1;
    }
    bool balanceIs(const QString& number, const char* value) {
        return storedAs("会员信息", "储值卡余额", QStringLiteral("[会员编号]='%1'").arg(number),
                        value);
    }
};

TEST_F(MemberMoneyWritesTest, BalancesAreStoredToTheCent) {
    enum Kind { Recharge, PaysOut, Receives };
    struct Step {
        Kind kind;
        const char* amount;
    };
    struct Case {
        const char* title;
        double start;
        std::vector<Step> steps;
        const char* stored;       // the card's balance, as SQL compares it
        const char* otherStored;  // the other card of the transfers, which starts at 100
    };
    // In the first case the card goes 0.30, 0.20, 0 while the other card goes 100, 100.1, 100.3.
    // In the second the other card pays 0.10 and 0.20 and is left with 99.7. A recharge does not
    // touch the other card, which stays at 100.
    const Case cases[] = {
        {"0.30 - 0.10 - 0.20 paid out", 0.30, {{PaysOut, "0.10"}, {PaysOut, "0.20"}}, "0", "100.3"},
        {"0.10 + 0.20 received", 0, {{Receives, "0.10"}, {Receives, "0.20"}}, "0.3", "99.7"},
        {"0.10 + 0.20 recharged", 0, {{Recharge, "0.10"}, {Recharge, "0.20"}}, "0.3", "100"},
        {"0.1 + 71.25 recharged", 0.1, {{Recharge, "71.25"}}, "71.35", "100"},
        {"0.1 + 71.25 received", 0.1, {{Receives, "71.25"}}, "71.35", "28.75"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Every case gets its own pair of cards in the one database, C1 with O1 up to C5 with O5.
        // The checks after the loop rely on this numbering: C1 is the card that paid out and C3
        // the one recharged twice.
        const QString card = QStringLiteral("C%1").arg(++n);
        const QString other = QStringLiteral("O%1").arg(n);
        test_rows::AddMember(db(),
                             {.number = card, .name = "卡", .card = "储值卡", .balance = c.start});
        test_rows::AddMember(db(),
                             {.number = other, .name = "对方", .card = "储值卡", .balance = 100});
        // Each step opens a window of its own and commits before the next begins, so an error left
        // by the first write would be carried into the second.
        for (const Step& step : c.steps) {
            if (step.kind == Recharge) recharge(card, step.amount);
            if (step.kind == PaysOut) transfer(card, other, step.amount);
            // Receiving is the same transfer with the two cards swapped; the window is opened for
            // the payer.
            if (step.kind == Receives) transfer(other, card, step.amount);
        }
        EXPECT_TRUE(balanceIs(card, c.stored))
            << memberValue(card, "储值卡余额").toString().toStdString();
        EXPECT_TRUE(balanceIs(other, c.otherStored))
            << memberValue(other, "储值卡余额").toString().toStdString();
    }
    // What the window shows of the card left at 0.
    modals.on("ThyzzForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "0.00");
        // BitBtn2 leaves the window without booking, so the journal checks below still see the
        // loop's transfers alone.
        control<QPushButton>(w, "BitBtn2")->click();
    });
    windows->HyzzForm->ShowForMember("C1");
    // The journals hold the amounts as typed.
    EXPECT_TRUE(storedAs("会员转帐", "转帐金额", "[会员编号]='C1' and [转帐类型]='转出'", "-0.2"));
    // C3 was recharged with 0.10 and then 0.20, which makes two journal rows; exactly one may hold
    // 0.2. Likewise C1 has two "转出" rows, stored as negative amounts, and one of them is -0.2.
    EXPECT_TRUE(storedAs("会员充值", "折兑后金额", "[会员编号]='C3'", "0.2"));
}

TEST_F(MemberMoneyWritesTest, TheRechargeBillsDiscountIsStoredToTheCent) {
    test_rows::AddMember(db(), {.number = "S1", .name = "储值", .card = "储值卡"});
    // The bill's discount is the credit less the amount paid: 0.30 - 0.10, which is
    // 0.19999999999999998 in doubles and has to be stored as 0.2. The consumed amount is the
    // credit, 0.3, and the received amount is what was paid, 0.1.
    recharge("S1", "0.10", "0.30");
    EXPECT_TRUE(storedAs("结帐单", "优惠金额", "[会员编号]='S1'", "0.2"));
    EXPECT_TRUE(storedAs("结帐单", "消费金额", "[会员编号]='S1'", "0.3"));
    EXPECT_TRUE(storedAs("结帐单", "实收金额", "[会员编号]='S1'", "0.1"));
    EXPECT_TRUE(balanceIs("S1", "0.3"));
}

// A balance some earlier write left a hair below 0 shows as money, never in
// exponent form; so does the value of one count.
TEST_F(MemberMoneyWritesTest, MoneyLabelsShowTwoDecimals) {
    // This balance is what 0.30 - 0.10 - 0.20 leaves in doubles. Printed as it is, it would show
    // an exponent; merely cut to two decimals it could still show "-0.00", and the labels must
    // read "0.00".
    test_rows::AddMember(
        db(),
        {.number = "S1", .name = "储值", .card = "储值卡", .balance = -2.7755575615628914e-17});
    // The value of a count is 0.30000000000000004 here, and its window has to show "0.30".
    test_rows::AddCountCardType(db(), {.name = "角卡", .value = 0.1 + 0.2});
    test_rows::AddMember(db(), {.number = "C1", .name = "计次", .card = "角卡"});
    modals.on("ThyzzForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "0.00");
        control<QPushButton>(w, "BitBtn2")->click();
    });
    windows->HyzzForm->ShowForMember("S1");
    modals.on("ThyczForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "0.00");
        control<QPushButton>(w, "BitBtn2")->click();
    });
    modals.on("TjckczForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "0.30");
        control<QPushButton>(w, "BitBtn2")->click();
    });
    RechargeMember(recharges(), "S1");
    RechargeMember(recharges(), "C1");
    // The expectations above sit inside scripts, so they would pass unseen if a window never
    // opened. The list of windows shown proves that all three ran.
    EXPECT_EQ(modals.shown(), (QStringList{"ThyzzForm", "ThyczForm", "TjckczForm"}));
}

// A receipt preview that fails.
class FailingPreview : public PreviewSeam {
  public:
    // The constructor puts this seam in place and keeps the one it replaced; the destructor puts
    // that one back. The object's lifetime is therefore the span in which previews fail.
    FailingPreview() : previous_(SetPreviewSeam(this)) {}
    ~FailingPreview() override { SetPreviewSeam(previous_); }
    void show(RenderedReport) override { throw std::runtime_error("打印预览不能打开"); }

  private:
    // Borrowed, not owned: it has to outlive this object, since the destructor hands it back.
    PreviewSeam* previous_;
};

// A list that cannot be read again: its statement names a table that is not
// there, until the list goes out of scope.
class BrokenList {
  public:
    explicit BrokenList(Query& list) : list_(list), sql_(list.sql()) {
        // The original statement is saved in the initializer before it is replaced here. The
        // replacement keeps the parameters :time1 and :time2, so the missing table is what fails
        // and its name can be looked for in the report.
        list_.setSql("select * from [不存在的表] where :time1<:time2");
    }
    ~BrokenList() { list_.setSql(sql_); }

  private:
    // A reference to the data module's own query, not a copy, so the window's reload meets the
    // broken statement. The query must outlive this object.
    Query& list_;
    QString sql_;
};

// Adds what follows a committed recharge: a gateway that answers with success, a console logged in
// to it, and a recorder of reported errors. A test then breaks one step and checks that the later
// ones still ran.
class AfterTheCommitTest : public MemberMoneyWritesTest {
  protected:
    void SetUp() override {
        MemberMoneyWritesTest::SetUp();
        server.reply(200, "<r><message>操作成功</message></r>");
        loggedInGateway(server);
    }
    LoopbackHttpServer server;
    RecordingErrorReports errors;
};

// Breaks the receipt, the reload of the recharge list, or both, for the kinds of card in the
// table. Whatever fails, there must be one bill, one journal row, one report per failure, the
// notice, the text and an accepted window.
TEST_F(AfterTheCommitTest, EveryRechargeClosesOnItsOneBookingWhateverStepFails) {
    struct Case {
        const char* title;
        const char* card;
        bool receiptFails;
        bool reloadFails;
        const char* notice;
    };
    // Every card starts at 0 and is paid 50. Stored value becomes 50.00; a bath-fee card with no
    // visits typed gets one visit.
    const Case cases[] = {
        {"stored value, the receipt", "储值卡", true, false,
         "充值成功！当前卡内总金额为：50.00元！"},
        {"stored value, the reload", "储值卡", false, true,
         "充值成功！当前卡内总金额为：50.00元！"},
        {"stored value, both", "储值卡", true, true, "充值成功！当前卡内总金额为：50.00元！"},
        {"bath fee, the receipt", "浴资卡", true, false, "充值成功！当前可用次数为：1次！"},
        {"bath fee, the reload", "浴资卡", false, true, "充值成功！当前可用次数为：1次！"},
        {"count card, the receipt", "十次卡", true, false, "计次卡充值成功！"},
        {"count card, the reload", "十次卡", false, true, "计次卡充值成功！"},
    };
    test_rows::AddCountCardType(db(), {.name = "十次卡", .value = 25});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString number = QStringLiteral("R%1").arg(++n);
        test_rows::AddMember(db(), {.number = number,
                                    .name = "会员",
                                    .card = QString::fromUtf8(c.card),
                                    .phone = "13800000000"});
        test_rows::AddCountItem(db(), {.member = number, .code = "002", .item = "搓澡"});
        prompts.clear();
        // Reports and requests pile up over the whole table, so their sizes are noted here and the
        // checks look at what this case added. The prompts are cleared instead.
        const qsizetype reported = errors.messages().size();
        const qsizetype sent = server.requests().size();
        // Held by pointer so that each fault is optional and can be ended at a chosen moment.
        std::unique_ptr<FailingPreview> receipt;
        std::unique_ptr<BrokenList> reload;
        if (c.receiptFails) receipt = std::make_unique<FailingPreview>();
        if (c.reloadFails) reload = std::make_unique<BrokenList>(vexmorDMForm->ADOQ_hycz);
        QDialog* window = recharge(number, "50");
        // Both faults end as soon as the window has closed, so the next case starts with the
        // recorder of previews and a readable list.
        receipt.reset();
        reload.reset();

        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        // The bill table is never emptied, so after the n-th case it holds n bills; a second
        // booking or a lost one breaks the count.
        EXPECT_EQ(count("结帐单"), n) << "booked once";
        EXPECT_EQ(
            scalar(
                QStringLiteral("select count(*) from [会员充值] where [会员编号]='%1'").arg(number))
                .toLongLong(),
            1);
        // The failure is reported; the notice and the text still follow.
        const QStringList failures = errors.messages().mid(reported);
        // Each flag counts as 0 or 1, so the case with both faults expects two reports: the first
        // failure must not swallow the second.
        EXPECT_EQ(failures.size(), int(c.receiptFails) + int(c.reloadFails))
            << failures.join("\n").toStdString();
        EXPECT_EQ(failures.join("\n").contains("打印预览不能打开"), c.receiptFails);
        EXPECT_EQ(failures.join("\n").contains("不存在的表"), c.reloadFails);
        EXPECT_EQ(prompts.texts(), (QStringList{QString::fromUtf8(c.notice), "短信发送成功！"}));
        EXPECT_EQ(server.requests().size(), sent + 1);
    }
}

TEST_F(AfterTheCommitTest, ATransferAndARedemptionCloseOnTheirOneBooking) {
    test_rows::AddMember(db(), {.number = "P1", .name = "付款", .card = "储值卡", .balance = 80});
    test_rows::AddMember(db(), {.number = "P2", .name = "收款", .card = "储值卡", .points = 300});
    {
        // The inner block ends the fault on the transfer list before the redemption starts. The
        // redemption breaks a list of its own.
        BrokenList reload(vexmorDMForm->ADOQ_hyzz);
        QDialog* window = transfer("P1", "P2", "30");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
    // One transfer writes two journal rows, one for each card. The balances go from 80 to 50 and
    // from 0 to 30.
    EXPECT_EQ(count("会员转帐"), 2);
    EXPECT_TRUE(balanceIs("P1", "50"));
    EXPECT_TRUE(balanceIs("P2", "30"));
    EXPECT_EQ(prompts.texts(), (QStringList{"确定转帐吗？", "会员转帐成功！"}));
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages().first().contains("不存在的表"));

    test_rows::AddGoods(db(), {.code = "G1", .name = "毛巾", .stocked = true, .onHand = 10});
    // The goods can be redeemed at 100 points each, so the two pieces below cost 200 of the
    // member's 300 points.
    execute("update [商品信息] set [允许兑换]=1,[兑换积分]=100 where [项目编码]='G1'");
    BrokenList reload(vexmorDMForm->ADOQ_dhspjl);
    QDialog* shown = nullptr;
    modals.on<TxzdhspForm>([&](TxzdhspForm* w) {
        shown = w;
        ASSERT_TRUE(PickGridRow(control<QTableView>(w, "DBGrid1"), 1, "毛巾"));
        control<QLineEdit>(w, "Edit1")->setText("2");
        control<QPushButton>(w, "BitBtn1")->click();
        control<QPushButton>(w, "BitBtn3")->click();
        EXPECT_FALSE(w->isVisible());
    });
    windows->XzdhspForm->ShowForMember("P2");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->result(), QDialog::Accepted);
    EXPECT_EQ(count("兑换商品记录"), 1);
    EXPECT_EQ(memberValue("P2", "当前积分").toLongLong(), 100);
    // One report from the transfer and one from the redemption; the recorder was not cleared in
    // between.
    EXPECT_EQ(errors.messages().size(), 2);
}

}  // namespace
}  // namespace membertest
