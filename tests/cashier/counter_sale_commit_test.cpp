/*
 * Drives counter sales through the real sale and payment windows, then reads the database, the
 * receipt preview and the prompts to see what a checkout left behind. The fixture seeds the goods,
 * a package and a member with a balance of 200; a test fills the basket with add(), optionally
 * after identify(), and settles through pay() or its own checkout() callback. Checks placed inside
 * the callback run while the payment window is still open, those after it once the window is done.
 * Expected amounts follow from the seeded prices, so changing a price or the points rate shifts
 * figures in several tests.
 */
#include <QCheckBox>
#include <QComboBox>

#include "counter_sale_fixture.h"
#include "platform/ui/money_edit.h"
#include "support/loopback_http_server.h"

namespace cashiertest {
namespace {

class CounterSaleCommitTest : public CounterSaleFixture {
  protected:
    void SetUp() override {
        CounterSaleFixture::SetUp();
        // The base SetUp has to run first, since these statements update tables that must already
        // exist.
        execute(
            "update [用户信息] set "
            "[用户名称]='蔚川会所',[联系电话]='0571-1',[联系地址]='湖滨路1号'");
        // G1 is the only item created with the final flag, and the only one whose own stock falls
        // on a sale: it starts at 10, while S1 and T1 stay at 0.
        goods("G1", "可乐", 12.5, "商品类", true);
        goods("S1", "搓澡", 25, "服务类");
        goods("T1", "套票", 60, "套票");
        packageItem("T1", "G1", "可乐");
        packageItem("T1", "S1", "搓澡");
        member("M001", "张三", "储值卡", 200);
        // The update has no where clause and touches only existing rows, so it must follow
        // member().
        execute("update [会员信息] set [消费积分]=1");
        // One point is earned per 10 spent: a sale of 80 gives 8 points.
        execute("update [会员设置] set [启用积分]=1,[消费积分]=10");
    }
    // Pays with the method and money given, then "确定结账".
    void pay(int method, double handed, bool receipt = true) {
        // The method is chosen before the amount because the amount field's enabled state is read
        // afterwards; when it is disabled, handed is ignored.
        checkout([=](TposjzForm* w) {
            control<QComboBox>(w, "ComboBox1")->setCurrentIndex(method);
            MoneyEdit* money = control<MoneyEdit>(w, "CurrencyEdit1");
            if (money->isEnabled()) money->setValue(handed);
            control<QCheckBox>(w, "CheckBox1")->setChecked(receipt);
            confirm(w);
        });
    }
    // Callers join columns with '|' to compare many fields at once. A NULL in any of them makes
    // the whole SQL result NULL, so the comparison fails. There is no where clause, so the table
    // should hold a single bill.
    QString bill(const char* columns) {
        return scalar(QStringLiteral("select %1 from [结帐单]").arg(columns)).toString();
    }
    // Returns stock on hand, total sold and the "主仓库" quantity as "a/b/c". A "-" in the last place
    // means that no warehouse row exists, which differs from a row holding 0.
    QString goodsRow(const char* code) {
        return scalar(QStringLiteral("select [当前库存]||'/'||[销售总数]||'/'||ifnull((select "
                                     "[数量] from [商品库存] where [项目编码]='%1' and "
                                     "[仓库名称]='主仓库'),'-') from [商品信息] where "
                                     "[项目编码]='%1'")
                          .arg(code))
            .toString();
    }
};

TEST_F(CounterSaleCommitTest, CashWithChangeIsWrittenAsOneSettledBill) {
    add("G1", "3");  // 37.5
    checkout([](TposjzForm* w) {
        control<MoneyEdit>(w, "CurrencyEdit1")->setValue(100);
        // Change is 100 - 37.5 = 62.50, shown before anything is confirmed.
        EXPECT_EQ(control<QLabel>(w, "Label12")->text(), "62.50");
        EXPECT_EQ(control<QLabel>(w, "Label8")->text(), "PK202403150001");
        confirm(w);
    });
    EXPECT_EQ(
        bill("[帐单号]||'|'||[手牌号]||'|'||[消费金额]||'|'||[实收金额]||'|'||[现金]||'|'||"
             "[储值卡]||'|'||[收款方式]||'|'||[会员编号]||'|'||[会员姓名]||'|'||[签单人]||'|'||"
             "[结帐状态]||'|'||[当前状态]||'|'||[收款人]||'|'||[收款时间]"),
        "PK202403150001|possp|37.5|37.5|37.5|0.0|现金|*|*|*|已结帐|已离店|超级用户|"
        "2024-03-15 10:30:00");
    EXPECT_EQ(scalar("select [帐单号]||'|'||[手牌号]||'|'||[项目编码]||'|'||[消费项目]||'|'||"
                     "[应收金额]||'|'||[服务生]||'|'||[记帐人] from [结帐清单]")
                  .toString(),
              "PK202403150001|possp|G1|可乐|37.5|*|超级用户");
    EXPECT_EQ(count("销售单号"), 1);
    // Stock goes 10 - 3 = 7. The warehouse row did not exist before the sale, so it is created
    // below zero at -3.
    EXPECT_EQ(goodsRow("G1"), "7.0/3.0/-3.0");
    ASSERT_EQ(previews.count(), 1);
    const QStringList texts = previews.last().texts();
    EXPECT_TRUE(texts.contains("会员姓名：普通宾客"));
    EXPECT_TRUE(texts.contains("卡内余额：￥0.00"));
    EXPECT_TRUE(texts.contains("合计金额：￥37.50(现金)"));
    EXPECT_TRUE(texts.contains("流水单号：PK202403150001"));
    // The page grows by 6 mm per bill line on a base of 72 mm, so one line gives 78 mm.
    EXPECT_DOUBLE_EQ(previews.last().page(0).sizeMm.height(), 6 * 1 + 72);
    EXPECT_DOUBLE_EQ(previews.last().page(0).sizeMm.width(), 58);
    // The window is ready for the next sale.
    EXPECT_EQ(own("Edit3")->text(), "PK202403150002");
    EXPECT_EQ(count("临时销售单"), 0);
    EXPECT_EQ(sales().SaleTotal, 0);
    EXPECT_EQ(scalar("select [累计消费金额] from [会员信息]").toDouble(), 0) << "no member";
}

TEST_F(CounterSaleCommitTest, AStoredValueMemberPaysFromTheCard) {
    identify("M001");
    add("G1", "4");
    add("S1", "1");
    add("S1", "-1");  // 50 + 25 - 25 = 50 ... and 30 more below
    add("T1", "1");
    // 50 + 25 - 25 + 60 = 110; the package's contents add lines but no money.
    ASSERT_DOUBLE_EQ(sales().SaleTotal, 110);
    ASSERT_TRUE(PickGridRow(own<QTableView>("DBGrid1"), 1, "套票"));
    prompts.answer(true);
    click("BitBtn2");  // 50 left; the package's contents stay
    own("Edit5")->setText("3");
    add("S1", "1.2");  // 30
    pay(1, 0);
    EXPECT_EQ(bill("[储值卡]||'|'||[现金]||'|'||[会员编号]||'|'||[会员姓名]||'|'||[收款方式]"),
              "80.0|0.0|M001|张三|储值卡");
    // The card pays 50 + 30 = 80, leaving 200 - 80 = 120 and earning 80 / 10 = 8 points.
    EXPECT_EQ(scalar("select [储值卡余额]||'|'||[累计消费金额]||'|'||[当前积分] from [会员信息]")
                  .toString(),
              "120.0|80.0|8");
    const QStringList texts = previews.last().texts();
    EXPECT_TRUE(texts.contains("会员姓名：张三\\M001"));
    EXPECT_TRUE(texts.contains("卡内余额：￥120.00"));
    // Every line lowers its "主仓库" row; only stocked goods their total.
    EXPECT_EQ(goodsRow("G1"), "5.0/5.0/-5.0") << "4 sold and 1 in the package";
    EXPECT_EQ(goodsRow("S1"), "0.0/2.2/-2.2") << "1 - 1 + 1 (package) + 1.2";
    EXPECT_EQ(goodsRow("T1"), "0.0/0.0/-") << "its line was deleted";
    // Two G1 and four S1 lines remain, counting the package's contents; the returned S1 keeps its
    // own line instead of cancelling the earlier one.
    EXPECT_EQ(count("结帐清单"), 6);
    EXPECT_DOUBLE_EQ(previews.last().page(0).sizeMm.height(), 6 * 6 + 72);
}

TEST_F(CounterSaleCommitTest, AMemberPayingCashKeepsTheBalance) {
    identify("M001");
    sales().StoredValueMember = true;
    add("S1", "2");
    pay(0, 50, false);
    EXPECT_EQ(bill("[现金]||'|'||[会员编号]"), "50.0|M001");
    // Paying 50 in cash still earns 5 points, so points depend on the member and not on the card
    // being charged.
    EXPECT_EQ(scalar("select [储值卡余额]||'|'||[当前积分] from [会员信息]").toString(), "200.0|5");
    EXPECT_EQ(previews.count(), 0) << "receipt unticked";
}

// The return is added first, so the total passes through -25 before reaching 0. Both lines are
// still written, and the warehouse row exists with 0 instead of being absent.
TEST_F(CounterSaleCommitTest, ABasketOfZeroIsPaidWithZero) {
    add("S1", "-1");
    add("S1", "1");
    pay(2, 0);
    EXPECT_EQ(bill("[实收金额]||'|'||[微信]||'|'||[收款方式]"), "0.0|0.0|微信");
    EXPECT_EQ(goodsRow("S1"), "0.0/0.0/0.0");
    EXPECT_EQ(count("结帐清单"), 2);
}

TEST_F(CounterSaleCommitTest, PaymentsThatDoNotFitWriteNothing) {
    add("G1", "3");
    checkout([](TposjzForm* w) {
        // One cent under the 37.5 due. The exact amount is set before the second attempt, so only
        // the payment method can cause that refusal.
        control<MoneyEdit>(w, "CurrencyEdit1")->setValue(37.49);
        confirm(w);
        control<MoneyEdit>(w, "CurrencyEdit1")->setValue(37.5);
        control<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
        confirm(w);
        EXPECT_TRUE(control<QComboBox>(w, "ComboBox1")->hasFocus() || !w->isActiveWindow());
        control<QPushButton>(w, "BitBtn2")->click();
    });
    EXPECT_EQ(prompts.texts(),
              (QStringList{"支付金额不足！", "非储值卡会员不能选择储值卡支付方式！"}));
    EXPECT_EQ(count("结帐单") + count("销售单号") + count("结帐清单"), 0);
    EXPECT_EQ(basket().size(), 1) << "the basket stays";
}

TEST_F(CounterSaleCommitTest, AFailedWriteRollsBackAndARetrySellsOnce) {
    identify("M001");
    add("G1", "2");
    // The trigger fails the insert of the bill's lines, so the zero counts below show that the
    // bill, sale number, stock and balance changes are undone together with it.
    execute(
        "create trigger [fail] before insert on [结帐清单] begin select raise(abort, 'disk "
        "full'); end");
    checkout([this](TposjzForm* w) {
        confirm(w);
        EXPECT_EQ(prompts.texts(), QStringList{"操作失败，请重新结账！"});
        EXPECT_EQ(count("结帐单") + count("销售单号") + count("商品库存"), 0);
        EXPECT_EQ(scalar("select [储值卡余额]||'|'||[累计消费金额] from [会员信息]").toString(),
                  "200.0|0.0");
        EXPECT_EQ(goodsRow("G1"), "10.0/0.0/-");
        EXPECT_EQ(basket().size(), 1);
        EXPECT_EQ(previews.count(), 0);
        EXPECT_TRUE(w->isVisible()) << "the payment window stays for a retry";
        execute("drop trigger [fail]");
        // The retry happens in the same window with nothing re-entered. The bill keeps number
        // 0001, and the balance drops once, 200 - 25 = 175, which also shows that the card was
        // already the selected method for this member.
        confirm(w);
    });
    EXPECT_EQ(count("结帐单"), 1);
    EXPECT_EQ(count("结帐清单"), 1);
    EXPECT_EQ(count("销售单号"), 1);
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 175);
    EXPECT_EQ(bill("[帐单号]"), "PK202403150001");
    EXPECT_EQ(previews.count(), 1);
}

TEST_F(CounterSaleCommitTest, TheMembersMessageGoesOutAfterTheSale) {
    LoopbackHttpServer gateway;
    gateway.reply(200, "<r><message>操作成功</message><overage>9</overage></r>");
    console->SmsGatewayUrl = QString::fromLatin1(gateway.url());
    console->SmsSignature = "蔚川会所";
    console->SmsOnConsumption = true;
    console->SmsLoginState = "已登录";
    console->SmsRemaining = "9";
    identify("M001");
    add("G1", "3");
    pay(1, 0, false);
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_TRUE(gateway.requests()[0].body.contains("mobile=13800000000&"));
    // The result is one less than the 9 set above, although the reply also reports 9, so the
    // figure is counted down and not copied from the reply.
    EXPECT_EQ(console->SmsRemaining, "8");
    EXPECT_EQ(prompts.texts(), QStringList{"短信发送成功！"});

    // A walk-in guest gets none.
    add("G1", "1");
    // Nobody is identified again, so the unchanged request count also shows that the previous
    // sale's member was cleared.
    pay(0, 20, false);
    EXPECT_EQ(gateway.requests().size(), 1);
}

TEST_F(CounterSaleCommitTest, WithTheGatewayDownTheSaleStillFinishes) {
    int closedPort;
    {
        // The probe borrows a free port and gives it up at the end of the scope, before the sale,
        // so that the connection is refused quickly.
        LoopbackHttpServer probe;
        closedPort = probe.port();
    }
    console->SmsGatewayUrl = QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(closedPort);
    console->SmsOnConsumption = true;
    console->SmsLoginState = "已登录";
    identify("M001");
    add("G1", "1");
    pay(1, 0);
    EXPECT_EQ(count("结帐单"), 1);
    // The message fails only after the sale is stored, so the bill, receipt and reset must all be
    // complete despite the prompt.
    EXPECT_EQ(prompts.texts(), QStringList{"短信发送失败！"});
    EXPECT_EQ(previews.count(), 1);
    EXPECT_FALSE(payment().isVisible());
    EXPECT_EQ(count("临时销售单"), 0) << "reset";
    EXPECT_TRUE(own("Edit1")->isEnabled());
}

}  // namespace
}  // namespace cashiertest
