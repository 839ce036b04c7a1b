// A member's text after a settlement and after a counter sale, through a
// gateway that holds the till: the till is free again within the console's
// time-out plus a second, with the failure notice, and the money is written
// once.
#include <QElapsedTimer>
#include <QPushButton>

#include "counter_sale_fixture.h"
#include "support/misbehaving_gateways.h"

namespace cashiertest {
namespace {

// Serves both as the console's time-out and as the base of the limit checked: with 1 second, a
// checkout must finish in under 2000 ms.
constexpr int kTimeOutSeconds = 1;

class SettlementSmsTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        AddGoods(db(), {.code = "G1", .name = "啤酒", .stocked = true, .onHand = 10});
        AddMember(db(), {.number = "M001", .name = "张三", .balance = 50, .phone = "13800000000"});
        console->SmsTimeoutSeconds = kTimeOutSeconds;
        // A marker value: a failed message must not change the remaining count, so 9 is expected
        // after each gateway.
        console->SmsRemaining = "9";
    }
    // The member's bill on A01 settled in cash, 100 handed over.
    void settle() {
        prepare("A01", false, [](QWidget* w) {
            // The member is put straight into the bill, which skips the identification and keeps
            // the test to the settlement and its message.
            changeBill(w, [](SettlementBill& bill) {
                bill.member = BillMember{.number = "M001", .name = "张三", .cardKind = "储值卡"};
            });
            control<QComboBox>(w, "ComboBox1")->setCurrentIndex(0);
            // 100 is handed over for a bill of 60. The checks expect 60 in 现金, so the change is
            // not booked as income.
            control<MoneyEdit>(w, "CurrencyEdit2")->setValue(100);
            control<QPushButton>(w, "BitBtn1")->click();
        });
    }
};

TEST_F(SettlementSmsTest, AGatewayThatHoldsTheTillFailsInTimeAndTheBillIsSettledOnce) {
    // The database is kept from one gateway to the next, so the expected counts, sums and stock
    // all grow with this number. A bill written twice would break them.
    int settled = 0;
    for (const MisbehavingGateway& gateway : MisbehavingGateways()) {
        SCOPED_TRACE(gateway.title);
        const QString bill = QStringLiteral("KD%1").arg(settled + 1);
        AddOpenBill(db(), {.bill = bill,
                           .wristband = "A01",
                           .arrival = QDateTime(QDate(2024, 3, 15), QTime(9, 0))});
        AddLine(db(), {.bill = bill,
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 30,
                       .quantity = 2});
        // Each gateway gets its own server, which must have its behaviour before the console is
        // pointed at it.
        LoopbackHttpServer server;
        gateway.behave(server);
        sendSmsThrough(server);
        prompts.clear();

        // The time covers the whole checkout, from preparing the bill to the closed window, since
        // that is how long the till is held.
        QElapsedTimer timer;
        timer.start();
        settle();
        EXPECT_LT(timer.elapsed(), (kTimeOutSeconds + 1) * 1000);

        ++settled;
        // The order matters: the cashier confirms first, and the notice about the message follows
        // as the last prompt.
        EXPECT_EQ(prompts.texts(), (QStringList{"确定要结帐吗？", "短信发送失败！"}));
        EXPECT_EQ(count("结帐单"), settled);
        EXPECT_EQ(count("结帐清单"), settled);
        // After the second gateway this reads 2/120.0/120.0. The one decimal matches the way the
        // database writes a real number as text.
        EXPECT_EQ(scalar(QStringLiteral("select count(*)||'/'||sum([现金])||'/'||sum([实收金额]) "
                                        "from [结帐单] where [会员编号]='M001'"))
                      .toString(),
                  QStringLiteral("%1/%2/%2").arg(settled).arg(60.0 * settled, 0, 'f', 1));
        EXPECT_EQ(count("顾客开单"), 0);
        // The bill was paid in cash, so the balance of 50 must stay, although the member holds a
        // 储值卡.
        EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 50);
        EXPECT_EQ(scalar("select [当前库存] from [商品信息] where [项目编码]='G1'").toDouble(),
                  10 - 2 * settled);
        EXPECT_EQ(console->SmsRemaining, "9");
        EXPECT_FALSE(form().isVisible());
    }
}

// The same promise for the counter sale, where the stored value pays: two pieces at 12.5 make 25
// per sale, taken from a balance of 200.
class CounterSaleSmsTest : public CounterSaleFixture {
  protected:
    void SetUp() override {
        CounterSaleFixture::SetUp();
        goods("G1", "可乐", 12.5, "商品类", true);
        member("M001", "张三", "储值卡", 200);
        console->SmsTimeoutSeconds = kTimeOutSeconds;
        console->SmsRemaining = "9";
    }
};

TEST_F(CounterSaleSmsTest, AGatewayThatHoldsTheTillFailsInTimeAndTheSaleIsWrittenOnce) {
    int sold = 0;
    for (const MisbehavingGateway& gateway : MisbehavingGateways()) {
        SCOPED_TRACE(gateway.title);
        LoopbackHttpServer server;
        gateway.behave(server);
        sendSmsThrough(server);
        // The member and the goods are entered before prompts is cleared, so the check below sees
        // the checkout's messages alone.
        identify("M001");
        add("G1", "2");
        prompts.clear();

        QElapsedTimer timer;
        timer.start();
        checkout([](TposjzForm* w) {
            control<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);  // the stored value
            control<QCheckBox>(w, "CheckBox1")->setChecked(false);
            confirm(w);
        });
        EXPECT_LT(timer.elapsed(), (kTimeOutSeconds + 1) * 1000);

        ++sold;
        // Unlike the settlement, this checkout asks no question first, so the failure notice is
        // the one prompt.
        EXPECT_EQ(prompts.texts(), QStringList{"短信发送失败！"});
        EXPECT_EQ(count("结帐单"), sold);
        EXPECT_EQ(count("结帐清单"), sold);
        EXPECT_EQ(scalar("select sum([储值卡]) from [结帐单]").toDouble(), 25.0 * sold);
        // Payment and balance must agree: after two sales 50 is booked under 储值卡 and 150 is left
        // on the card.
        EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 200 - 25.0 * sold);
        EXPECT_EQ(scalar("select [当前库存] from [商品信息] where [项目编码]='G1'").toDouble(),
                  10 - 2 * sold);
        EXPECT_EQ(console->SmsRemaining, "9");
        EXPECT_FALSE(payment().isVisible());
        EXPECT_EQ(count("临时销售单"), 0) << "ready for the next sale";
    }
}

}  // namespace
}  // namespace cashiertest
