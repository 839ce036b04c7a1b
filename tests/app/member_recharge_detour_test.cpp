/*
 * Drives the recharge detour by itself, without a till: a label stands in for the till's balance,
 * and a script plays the operator in the recharge window. The member number, name and balance text
 * go in as arguments, the window writes to the database, and the callback brings the new balance
 * back to the label.
 */
#include "app/member_recharge_detour.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cashier/member_recharge_link.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "members/members_windows.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class MemberRechargeDetourTest : public DatabaseFixture {
  protected:
    void TearDown() override {
        // The operator name is held outside the fixture, so it would carry over into the next test
        // if it were not cleared here.
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }
    RecordingPrompts prompts;
    ScriptedModals modals;
};

// The till's detour opens the members' stored-value recharge from the
// settlement: the labels as the till gives them, CallerMode Settlement, and the new
// balance back in the till's label.
TEST_F(MemberRechargeDetourTest, TheTillsDetourRechargesByNumber) {
    SetCurrentOperatorName(SuperUserName);
    test_rows::AddMember(db(), {.number = "M001", .name = "张三", .balance = 50});
    execute("update [会员设置] set [启用比例]=1,[折对比例]=1.2");
    TmainForm console;
    MembersWindows members(console);
    MemberRechargeDetour detour(members.HyczForm.get());
    // The label's 40.00 differs from the 50 stored for M001, so the result tells which one the
    // recharge adds to: 50 + 100 × 1.2 = 170, where the label's figure would give 160.
    QLabel tillBalance("40.00");
    modals.on("ThyczForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label7")->text(), "M001");
        EXPECT_EQ(control<QLabel>(w, "Label8")->text(), "张三(储值卡)");
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "40.00");
        EXPECT_EQ(control<QLabel>(w, "Label10")->text(), "1.2");
        control<QLineEdit>(w, "CurrencyEdit1")->setText("100");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    RechargeBeforeSettlement(
        &detour, " M001 ", "张三(储值卡)", tillBalance.text(),
        [&tillBalance](double balance) { tillBalance.setText(FormatMoney(balance)); });
    // The checks inside the script run only if the window opens, so this line keeps them from
    // being skipped unnoticed.
    EXPECT_EQ(modals.shown(), QStringList{"ThyczForm"});
    EXPECT_EQ(tillBalance.text(), "170.00");
    EXPECT_DOUBLE_EQ(
        scalar("select [储值卡余额] from [会员信息] where [会员编号]='M001'").toDouble(), 170);
    EXPECT_EQ(scalar("select [结帐状态] from [结帐单]").toString(), "充值卡充值");
}

}  // namespace
