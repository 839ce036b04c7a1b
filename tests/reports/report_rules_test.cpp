/*
 * Feeds fixed rows and amounts through the report rules that need no database: commission, average
 * unit price, quantity rounding, profit rate, statement row styling and text keys. Most tests walk
 * a table of inputs and expected results, so a new edge case is one more entry. The expected
 * values pin down where each rule rounds, how it treats halves and zero, and what leading spaces
 * or letter case mean.
 */
#include <gtest/gtest.h>

#include "core/money.h"
#include "core/quantity.h"
#include "reports/business_statement.h"
#include "reports/commission.h"
#include "reports/goods_statistics.h"
#include "reports/scratch_key.h"

namespace {

TEST(CommissionRule, ByKind) {
    struct Case {
        CommissionQueryRow row;
        double commission;
        double rateShown;
        double sales;
        const char* kind;
    };
    const Case cases[] = {
        // A fixed amount per unit, whatever the price; a comp still earns it.
        {{1, 15, 2, 198, 1}, 30, 0, 396, "按金额提成"},
        {{1, 15, 1, 0, 1}, 15, 0, 0, "按金额提成"},
        // A ratio of the amount sold; a comp earns nothing.
        {{2, 0.1, 1, 198, 1}, 19.8, 0.1, 198, "按比例提成"},
        {{2, 0.1, 1, 0, 1}, 0, 0.1, 0, "按比例提成"},
        {{2, 0.5, 2, 99.99, 0.8}, 79.992, 0.5, 159.98, "按比例提成"},
        // Any kind but 1 is a ratio.
        {{0, 0.2, 1, 50, 1}, 10, 0.2, 50, "按比例提成"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CommissionOf(c.row), c.commission);
        EXPECT_DOUBLE_EQ(CommissionRateShown(c.row), c.rateShown);
        EXPECT_DOUBLE_EQ(CommissionSalesAmount(c.row), c.sales);
        EXPECT_EQ(CommissionKindText(c.row.kind), QString::fromUtf8(c.kind));
    }
}

TEST(GoodsRule, AverageUnitPrice) {
    struct Case {
        double amount;
        double quantity;
        double price;
    };
    const Case cases[] = {
        {29.99, 3, 10.00},                    // 9.9966... to cents
        {30, 3, 10},       {0.125, 1, 0.12},  // halves to even
        {-10, -1, 10},                        // a refund row of its own
        {0, 2, 0},                            // a comp row
        {5.5, 0, 5.5},                        // quantities that cancel: the amount itself
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(AverageUnitPrice(c.amount, c.quantity), c.price)
            << c.amount << " / " << c.quantity;
    }
}

TEST(GoodsRule, QuantitySumsCancelToZero) {
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, and a test for a zero quantity would miss
    // it. The exact comparison demands a true zero.
    EXPECT_EQ(RoundQuantity(0.1 + 0.2 - 0.3), 0.0);
    EXPECT_EQ(RoundQuantity(RoundQuantity(1.1 + 2.2) - 3.3), 0.0);
    EXPECT_DOUBLE_EQ(RoundQuantity(0.3333333333), 0.333333);
    // Minus zero compares equal to zero, so only the sign bit shows that the minus sign is gone.
    EXPECT_FALSE(std::signbit(RoundQuantity(-0.0000001)));
}

TEST(StatementRule, ProfitRate) {
    struct Case {
        double income;
        double profit;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "暂时无法统计"},  {0.004, 0.004, "暂时无法统计"},  // 0 at cents
        {1000, 600, "60.00%"},   {400, -100, "-25.00%"},
        {500, 0, "0.00%"},       {10000, 2.5, "0.02%"},  // 2.5 to the even 2
        {10000, 3.5, "0.04%"},                           // 3.5 to the even 4
        {1000, -0.004, "0.00%"},                         // never "-0.00%"
        {1250, 1102, "88.16%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfitRateText(c.income, c.profit), QString::fromUtf8(c.text))
            << c.income << " " << c.profit;
    }
}

TEST(StatementRule, RowColoursAndDetails) {
    EXPECT_EQ(StatementRowColor(QStringLiteral("[收入类]")), QColor(255, 0, 0));
    EXPECT_EQ(StatementRowColor(QStringLiteral("[总利润]")), QColor(255, 0, 0));
    // The indent sets the level: a bracketed heading is red, two spaces give navy, four give
    // black. Trimming a name before the call would change its colour and its detail.
    EXPECT_EQ(StatementRowColor(QStringLiteral("  利润率")), QColor(0, 0, 128));
    EXPECT_EQ(StatementRowColor(QStringLiteral("  其它支出")), QColor(0, 0, 128));
    EXPECT_EQ(StatementRowColor(QStringLiteral("    房租")), QColor(0, 0, 0));
    EXPECT_EQ(StatementDetailOf(QStringLiteral("  销售收入")), StatementDetail::SalesIncome);
    EXPECT_EQ(StatementDetailOf(QStringLiteral("    房租")), StatementDetail::TypeRow);
    EXPECT_EQ(StatementDetailOf(QStringLiteral("[总利润]")), StatementDetail::None);
    EXPECT_EQ(StatementDetailOf(QStringLiteral("  利润率")), StatementDetail::None);
}

TEST(ScratchKeyRule, MeetsAsTheNoCaseKeyDoes) {
    EXPECT_EQ(ScratchKey(QStringLiteral("Ab")), ScratchKey(QStringLiteral("aB")));
    EXPECT_NE(ScratchKey(QStringLiteral("啤酒")), ScratchKey(QStringLiteral("啤酒(退)")));
    // Only ASCII letters fold, as in SQLite's NOCASE collation, so these two stay different keys.
    EXPECT_NE(ScratchKey(QStringLiteral("Ä")), ScratchKey(QStringLiteral("ä")));
}

}  // namespace
