/*
 * Pastes numbers into the front desk's numeric edits and checks that one which does not fit is
 * refused whole, with a message, while the earlier value stays. The first test covers the edits of
 * several windows through a shared helper. The other two follow one edit each through to the
 * database, to show that the kept or newly pasted value is the one that gets saved.
 */
#include <QCheckBox>
#include <QLabel>
#include <QTableView>

#include "consumption_fixture.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/line_refund.h"
#include "frontdesk/registration_change.h"
#include "frontdesk/room_opening.h"
#include "platform/ui/numeric_text.h"
#include "support/operator_paste.h"

namespace {

class NumericPasteTest : public ConsumptionFixture {};

// Every numeric edit of the front desk refuses, whole, a paste that does not
// fit, with the message its window gives a value it cannot take.
TEST_F(NumericPasteTest, EveryNumericEditRefusesAPasteThatDoesNotFit) {
    // Each entry gives a name for failures, a window of its own, the edit to paste into and the
    // message expected. The two deposits of 修改登记 are the ones that expect the amount text.
    ExpectUnfitPastesRefused(
        prompts,
        {
            {"增加消费 quantity", MakeWindow<TzjxfForm>(), "Edit2", kNotANumberText},
            {"选择技师 minutes", MakeWindow<TxzjsForm>(), "Edit2", kNotANumberText},
            {"开房间 minutes", MakeWindow<TkfjForm>(), "Edit1", kNotANumberText},
            {"开房间 deposit", MakeWindow<TkfjForm>(), "CurrencyEdit1", kNotANumberText},
            {"顾客开单 deposit", MakeWindow<TlbdjForm>(), "CurrencyEdit1", kNotANumberText},
            {"退单 quantity", MakeWindow<TgktcForm>(), "Edit1", kNotANumberText},
            {"修改登记 deposit", MakeWindow<TxgdjForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"修改登记 second deposit", MakeWindow<TxgdjForm>(), "CurrencyEdit2", kNotAnAmountText},
        });
}

// "增加消费" kept 99 999 999 of a pasted eleven-digit quantity.
TEST_F(NumericPasteTest, TheConsumptionWindowKeepsItsQuantityAndBooksIt) {
    window->PrepareFor(QStringLiteral("A04"));
    pickGoods("G2");
    auto* quantity = control<QLineEdit>(window.get(), "Edit2");
    // Picking goods sets the quantity to 1, the value the refused paste must leave.
    EXPECT_EQ(quantity->text(), QStringLiteral("1"));
    OperatorPaste(quantity, kElevenNines);
    EXPECT_EQ(quantity->text(), QStringLiteral("1"));
    EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});
    // Books with the quantity still at 1: one tea at 5 gives the amount 5.
    window->BitBtn1Click();
    EXPECT_EQ(lines(), QStringList{"红 茶 5 1 5"});

    // After the refusal and the booking the edit must still take a paste that fits, without a
    // message.
    prompts.clear();
    OperatorPaste(quantity, QStringLiteral("12"));
    EXPECT_EQ(quantity->text(), QStringLiteral("12"));
    EXPECT_TRUE(prompts.empty());
}

// "选择技师" kept 999 999 minutes, a reminder 694 days ahead.
TEST_F(NumericPasteTest, TheTechnicianChoiceKeepsItsMinutesAndRemindsOnTime) {
    window->PrepareFor(QStringLiteral("A04"));
    // Queued before add() below, which opens this dialog and runs the handler inside it.
    modals.on<TxzjsForm>([this](TxzjsForm* w) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        // Column 0 holds the technician numbers, so the position of T01 in that list is its row.
        grid->selectRow(GridColumnTexts(grid, 0).indexOf(QStringLiteral("T01")));
        control<QCheckBox>(w, "CheckBox1")->setChecked(true);
        auto* minutes = control<QLineEdit>(w, "Edit2");
        OperatorPaste(minutes, QStringLiteral("9999999"));
        // The minutes stay at their starting 0 and do not keep the leading digits of the paste.
        EXPECT_EQ(minutes->text(), QStringLiteral("0"));
        EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});
        OperatorPaste(minutes, QStringLiteral("45"));
        EXPECT_EQ(minutes->text(), QStringLiteral("45"));
        w->BitBtn1Click();
    });
    add("M1");
    // Still one message, so the paste of 45 and the confirmation raised none.
    EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});
    // The fixture's clock stands at 10:30, and 45 minutes later is 11:15.
    EXPECT_EQ(scalar("select [详细时间] from [技师提醒]").toString(),
              QStringLiteral("2024-03-15 11:15:00"));
}

}  // namespace
