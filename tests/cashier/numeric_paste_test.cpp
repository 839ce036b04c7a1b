/*
 * Pastes values that do not fit into the numeric edits of six cashier windows and expects each
 * paste to be refused with that edit's message. The test itself only builds the windows and a
 * table of label, window, edit name and message; ExpectUnfitPastesRefused goes through the rows.
 */
#include <gtest/gtest.h>

#include "cashier/combined_payment_window.h"
#include "cashier/counter_payment_window.h"
#include "cashier/counter_sales_window.h"
#include "cashier/settlement_window.h"
#include "cashier/signing_discount_window.h"
#include "cashier/voucher_dialog.h"
#include "platform/ui/numeric_text.h"
#include "support/operator_paste.h"

namespace {

using NumericPasteTest = NumericPasteFixture;

// Every numeric edit of the cashier windows refuses, whole, a paste that does
// not fit, with the message its window gives a value it cannot take.
TEST_F(NumericPasteTest, EveryNumericEditRefusesAPasteThatDoesNotFit) {
    // Each of these three has several edits in the table, and its rows share one window; the other
    // rows build theirs in place.
    const auto settlement = MakeWindow<TsyjzForm>();
    const auto combined = MakeWindow<TlhjzForm>();
    const auto voucher = MakeWindow<TffdjqForm>();
    const QString tooLargeNumber = QStringLiteral("代金券编号过大！");
    // The message follows from what the edit takes, such as a rate, an amount or a quantity. A new
    // numeric edit is covered only once it has a row here.
    ExpectUnfitPastesRefused(
        prompts,
        {
            {"收银结账 rate", settlement, "Edit3", kRateAboveOneMessage},
            {"收银结账 paid", settlement, "CurrencyEdit2", kNotAnAmountText},
            {"签单优惠 input", MakeWindow<TjdyhForm>(), "Edit3", kNotANumberText},
            {"超市销售 quantity", MakeWindow<TcsxsForm>(), "Edit5", kNotAQuantityText},
            {"超市销售 line quantity", MakeWindow<TcsxsForm>(), "Edit6", kNotAQuantityText},
            {"超市销售 paid", MakeWindow<TposjzForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"发放代金券 first", voucher, "Edit1", tooLargeNumber},
            {"发放代金券 last", voucher, "Edit2", tooLargeNumber},
            {"发放代金券 face value", voucher, "CurrencyEdit1", kNotAnAmountText},
            {"联合结账 method 1", combined, "CurrencyEdit2", kNotAnAmountText},
            {"联合结账 method 2", combined, "CurrencyEdit3", kNotAnAmountText},
            {"联合结账 method 3", combined, "CurrencyEdit4", kNotAnAmountText},
            {"联合结账 method 4", combined, "CurrencyEdit5", kNotAnAmountText},
        });
}

}  // namespace
