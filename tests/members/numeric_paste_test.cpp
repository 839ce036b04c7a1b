/*
 * Checks what numeric edits of the member windows do with a pasted text that does not fit: they
 * refuse it whole, tell the operator and keep what they held. The first test runs one table over
 * the edits. The other two follow a refused paste through "确定" into the database, where the booked
 * or saved number must be the one typed.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "member_operations_fixture.h"
#include "members/bath_fee_recharge_window.h"
#include "members/count_card_recharge_window.h"
#include "members/member_editor_window.h"
#include "members/member_management_window.h"
#include "members/member_recharge.h"
#include "members/points_redemption_window.h"
#include "members/recharge_window.h"
#include "members/recipient_filter_window.h"
#include "members/transfer_window.h"
#include "platform/ui/numeric_text.h"
#include "support/operator_paste.h"

namespace membertest {
namespace {

class NumericPasteTest : public MemberOperationsFixture {};

// Every numeric edit of the member windows refuses, whole, a paste that does
// not fit, with the message its window gives a value it cannot take.
TEST_F(NumericPasteTest, EveryNumericEditRefusesAPasteThatDoesNotFit) {
    // A window that appears in several rows is made anew for each, so no edit starts with what an
    // earlier paste left. Edits for counts and points answer with kNotANumberText, edits for money
    // with kNotAnAmountText.
    ExpectUnfitPastesRefused(
        prompts,
        {
            {"浴资卡 visits", MakeWindow<TyzkczForm>(), "Edit1", kNotANumberText},
            {"浴资卡 paid", MakeWindow<TyzkczForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"会员信息 points", MakeWindow<ThyxxForm>(), "Edit4", kNotANumberText},
            {"高级查询 points", MakeWindow<TgjcxForm>(), "Edit1", kNotANumberText},
            {"高级查询 balance", MakeWindow<TgjcxForm>(), "Edit2", kNotAnAmountText},
            {"兑换商品 quantity", MakeWindow<TxzdhspForm>(), "Edit1", kNotANumberText},
            {"储值卡充值 paid", MakeWindow<ThyczForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"储值卡充值 credited", MakeWindow<ThyczForm>(), "CurrencyEdit2", kNotAnAmountText},
            {"计次卡充值 paid", MakeWindow<TjckczForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"会员转帐 amount", MakeWindow<ThyzzForm>(), "CurrencyEdit1", kNotAnAmountText},
        });
}

// "浴资卡" recharge kept 999 999 999 visits for 100 元 of a pasted count.
TEST_F(NumericPasteTest, ABathFeeRechargeBooksTheVisitsTypedNotACutPaste) {
    test_rows::AddMember(db(), {.number = "B1", .name = "浴客", .card = "浴资卡", .balance = 3});
    modals.on("TyzkczForm", [this](QWidget* w) {
        control<QLineEdit>(w, "CurrencyEdit1")->setText("100");
        auto* visits = control<QLineEdit>(w, "Edit1");
        OperatorPaste(visits, kElevenNines);
        // The edit is still empty: the paste was not shortened to the digits that would fit. The
        // second paste, "10", is short enough and goes in.
        EXPECT_EQ(visits->text(), QString());
        EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});
        OperatorPaste(visits, QStringLiteral("10"));
        control<QPushButton>(w, "BitBtn1")->click();
    });
    RechargeMember({windows->HyczForm.get(), windows->YzkczForm.get(), windows->JckczForm.get()},
                   "B1");
    // A bath-fee card keeps its visits in the balance column: 3 + 10 = 13.
    EXPECT_EQ(memberValue("B1", "储值卡余额").toDouble(), 13);
    // The amount is joined to the text as a real number, hence "100.0" beside the whole count 10.
    EXPECT_EQ(scalar("select [本次开卡次数]||' '||[本次充值金额] from [会员计次充值]").toString(),
              QStringLiteral("10 100.0"));
}

// The member editor kept 999 999 999 points of a pasted number.
TEST_F(NumericPasteTest, TheMemberEditorKeepsThePointsItHad) {
    SetCurrentOperatorName(SuperUserName);
    windows->HyglForm->PrepareForOpening();
    modals.on<ThyxxForm>([this](ThyxxForm* w) {
        control<QLineEdit>(w, "Edit1")->setText("P1");
        control<QLineEdit>(w, "Edit2")->setText("积分客");
        auto* points = control<QLineEdit>(w, "Edit4");
        // The edit holds 120 before the paste, so a refusal that cleared it would be noticed.
        points->setText("120");
        OperatorPaste(points, kElevenNines);
        EXPECT_EQ(points->text(), QStringLiteral("120"));
        control<QPushButton>(w, "BitBtn1")->click();
    });
    // This click opens the editor, so the script has to be registered above it.
    control<QPushButton>(windows->HyglForm.get(), "SpeedButton1")->click();
    EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});
    EXPECT_EQ(memberValue("P1", "当前积分").toLongLong(), 120);
}

}  // namespace
}  // namespace membertest
