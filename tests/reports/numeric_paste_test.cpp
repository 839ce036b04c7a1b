/*
 * Pastes an oversized number into the amount field of the income and the expense entry window, and
 * checks that the old text stays and one message appears.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/numeric_text.h"
#include "reports/income_expense_entry.h"
#include "support/operator_paste.h"

namespace {

using NumericPasteTest = NumericPasteFixture;

// The amount of an income or an expense refuses, whole, a paste that does
// not fit.
TEST_F(NumericPasteTest, TheJournalAmountRefusesAPasteThatDoesNotFit) {
    std::unique_ptr<QWidget> windows[] = {std::make_unique<TsrszForm>(),
                                          std::make_unique<TfyszForm>()};
    for (const auto& window : windows) {
        SCOPED_TRACE(window->metaObject()->className());
        // Cleared for each window, since the check below expects exactly one message.
        prompts.clear();
        auto* amount = control<QLineEdit>(window.get(), QStringLiteral("Edit1"));
        // A known starting value reveals even a partly accepted paste.
        amount->setText(QStringLiteral("7"));
        OperatorPaste(amount, kElevenNines);
        EXPECT_EQ(amount->text(), QStringLiteral("7"));
        EXPECT_EQ(prompts.texts(), QStringList{kNotAnAmountText});
    }
}

}  // namespace
