// The recharge text through a gateway that holds the till: the window closes
// within the console's time-out plus a second, with the failure notice, and
// the recharge is booked once.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "member_operations_fixture.h"
#include "members/member_recharge.h"
#include "members/recharge_window.h"
#include "support/misbehaving_gateways.h"

namespace membertest {
namespace {

constexpr int kTimeOutSeconds = 1;

class RechargeSmsTest : public MemberOperationsFixture {
  protected:
    void SetUp() override {
        MemberOperationsFixture::SetUp();
        grantRechargeRight();
        test_rows::AddMember(db(), {.number = "M001",
                                    .name = "张三",
                                    .card = "储值卡",
                                    .balance = 50,
                                    .phone = "13800000000"});
        console->SmsOnRecharge = true;
        console->SmsLoginState = QStringLiteral("已登录");
        console->SmsTimeoutSeconds = kTimeOutSeconds;
        console->SmsRemaining = QStringLiteral("9");
    }
    // "充值" of 100 in cash for M001, no receipt; the window that opened.
    QDialog* recharge() {
        QDialog* shown = nullptr;
        // The handler has to be registered before RechargeMember opens the window. The pointer it
        // keeps is still usable after closing because the forms belong to windows, and it stays
        // null if ThyczForm never opens.
        modals.on("ThyczForm", [&shown](QWidget* w) {
            shown = static_cast<QDialog*>(w);
            control<QLineEdit>(w, "CurrencyEdit1")->setText("100");
            control<QCheckBox>(w, "CheckBox1")->setChecked(false);
            // The booking and the text both follow from this click, so a timer around recharge()
            // includes the wait for the gateway.
            control<QPushButton>(w, "BitBtn1")->click();
        });
        RechargeMember(
            {windows->HyczForm.get(), windows->YzkczForm.get(), windows->JckczForm.get()},
            QStringLiteral("M001"));
        return shown;
    }
};

TEST_F(RechargeSmsTest, AGatewayThatHoldsTheTillFailsInTimeAndTheRechargeIsBookedOnce) {
    int booked = 0;
    // The database is not reset between gateways, so the results add up: a third round would
    // expect a balance of 50 + 100 * 3 = 350 and three rows in each table.
    for (const MisbehavingGateway& gateway : MisbehavingGateways()) {
        SCOPED_TRACE(gateway.title);
        LoopbackHttpServer server;
        gateway.behave(server);
        console->SmsGatewayUrl = QString::fromLatin1(server.url());
        prompts.clear();

        QElapsedTimer timer;
        timer.start();
        QDialog* window = recharge();
        // The limit is (1 + 1) * 1000 = 2000 ms, measured over the whole recharge and not just the
        // request.
        EXPECT_LT(timer.elapsed(), (kTimeOutSeconds + 1) * 1000);

        // The booking stands although the text fails, so every round counts and the success prompt
        // comes before the failure notice.
        ++booked;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(
            prompts.texts(),
            (QStringList{
                QStringLiteral("充值成功！当前卡内总金额为：%1.00元！").arg(50 + 100 * booked),
                "短信发送失败！"}));
        EXPECT_EQ(count("会员充值"), booked);
        EXPECT_EQ(count("结帐单"), booked);
        EXPECT_DOUBLE_EQ(memberValue("M001", "储值卡余额").toDouble(), 50 + 100.0 * booked);
        // A failed send must leave the remaining count at the value set in SetUp.
        EXPECT_EQ(console->SmsRemaining, "9");
    }
}

}  // namespace
}  // namespace membertest
