#include <gtest/gtest.h>

#include "inventory/document_query_window.h"
#include "inventory/goods_picker_window.h"
#include "inventory/line_editor_window.h"
#include "inventory/stock_document_window.h"
#include "platform/ui/numeric_text.h"
#include "support/operator_paste.h"

namespace {

using NumericPasteTest = NumericPasteFixture;

// Every numeric edit of the stock windows refuses, whole, a paste that does
// not fit, with the message its window gives a value it cannot take.
TEST_F(NumericPasteTest, EveryNumericEditRefusesAPasteThatDoesNotFit) {
    ExpectUnfitPastesRefused(
        prompts,
        {
            {"修改商品 quantity", MakeWindow<TcgjhxgspForm>(), "Edit1", kNotANumberText},
            {"修改商品 price", MakeWindow<TcgjhxgspForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"增加商品 quantity", MakeWindow<TcgjhzjspForm>(), "Edit2", kNotANumberText},
            {"增加商品 price", MakeWindow<TcgjhzjspForm>(), "CurrencyEdit1", kNotAnAmountText},
            {"采购进货 paid", MakeWindow<TcgjhForm>(), "CurrencyEdit2", kNotAnAmountText},
            {"应付应收 payment", MakeWindow<TyfysForm>(), "CurrencyEdit1", kNotAnAmountText},
        });
}

}  // namespace
