/*
 * Fixes the rules for money held in doubles: rounding to cents, rounding the amount due at
 * checkout, turning amounts into text and back, and comparing them. Most cases are tables of
 * inputs and expected values, chosen where binary fractions and ties make the result easy to get
 * wrong. The functions have to agree with one another, so that a shown amount reads back as the
 * rounded amount and equality means equal cents. The last fixture needs a database because the
 * checkout mode is read from a settings table.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/database_fixture.h"

namespace {

TEST(RoundToCents, TiesGoToTheEvenCentAndOtherValuesToTheNearest) {
    struct Case {
        double x;
        double expected;
    };
    // The tie is judged after multiplying by 100 in binary. 2.675 is stored slightly below its
    // decimal value, yet the product is exactly 267.5 and goes to the even 268.
    const Case cases[] = {
        {0.125, 0.12},    // 12.5 exactly: down to the even 12
        {0.375, 0.38},    // 37.5 exactly: up to the even 38
        {0.135, 0.14},    // 13.5 in binary as well
        {1.115, 1.12},    // 111.5
        {2.675, 2.68},    // 267.5 after the multiplication
        {12.345, 12.34},  // 1234.5
        {1.005, 1.00},    // 100.4999...: the double decides, not the decimal text
        {-0.125, -0.12}, {-0.375, -0.38}, {-2.344, -2.34},        {-2.346, -2.35},
        {3.14159, 3.14}, {2.999, 3.00},   {0.004, 0.00},          {0.0, 0.0},
        {7.0, 7.0},      {-12.0, -12.0},  {123456.78, 123456.78},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundToCents(c.x), c.expected) << "x = " << c.x;
    }
}

TEST(RoundToCents, LeavesNotFiniteValuesAlone) {
    // NaN is unequal even to itself, so isnan is needed where infinity can be compared directly.
    EXPECT_TRUE(std::isnan(RoundToCents(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundToCents(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

TEST(RoundProductAndQuotient, ApplyTheHundredFirstThenLeftToRight) {
    struct Case {
        const char* what;
        double a;
        double b;
        double product;
        double quotient;
    };
    // The first amount is turned into cents before the second operand is applied: 1.25 gives 125,
    // times 0.5 is 62.5, a tie that goes to the even 62, so 0.62. For the quotient 0.35 / 3, 35 /
    // 3 is 11.67, which rounds to 0.12.
    const Case cases[] = {
        {"tie to even", 1.25, 0.5, 0.62, 2.50}, {"negative quantity", 5.0, -2.0, -10.00, -2.50},
        {"whole", 3.0, 1.0, 3.00, 3.00},        {"a third", 10.0, 3.0, 30.00, 3.33},
        {"0.35 x 3", 0.35, 3.0, 1.05, 0.12},    {"zero", 0.0, 7.0, 0.00, 0.00},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundProductToCents(c.a, c.b), c.product) << c.what;
        EXPECT_DOUBLE_EQ(RoundQuotientToCents(c.a, c.b), c.quotient) << c.what;
    }
    // Division by zero is not caught inside the function; the result is not finite, and a caller
    // has to check for it.
    EXPECT_FALSE(std::isfinite(RoundQuotientToCents(1.0, 0.0)));
}

TEST(RoundAmountDue, FollowsTheThreeCheckoutModes) {
    struct Case {
        double x;
        bool truncate;
        bool roundHalfUp;
        double expected;
    };
    // Half up adds 0.5 and cuts: 12.5 becomes 13.0 and gives 13, while 12.49 becomes 12.99 and
    // gives 12. Cutting -3.7 gives -3, not the -4 that rounding down would give.
    const Case cases[] = {
        // cut to whole units, towards zero
        {12.99, true, false, 12.0},
        {12.01, true, false, 12.0},
        {12.0, true, false, 12.0},
        {-3.7, true, false, -3.0},
        // cutting wins when both are on
        {12.99, true, true, 12.0},
        // x + 0.5 cut
        {12.5, false, true, 13.0},
        {12.49, false, true, 12.0},
        {12.51, false, true, 13.0},
        {0.0, false, true, 0.0},
        // neither: unchanged, cents included
        {12.34, false, false, 12.34},
        {0.005, false, false, 0.005},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundAmountDue(c.x, c.truncate, c.roundHalfUp), c.expected)
            << "x = " << c.x << " truncate = " << c.truncate << " halfUp = " << c.roundHalfUp;
    }
}

TEST(RoundAmountDue, ASumOfCentsJustShortOfAWholeCentIsNotCutBelowIt) {
    const double one = 0.06 + 0.57 + 0.37;       // three line amounts making 1.00
    const double twoFifty = 0.01 + 2.01 + 0.48;  // making 2.50
    // If the sums did not fall short, the checks below would pass even without any tolerance, so
    // this is asserted first.
    ASSERT_LT(one, 1.0);                         // the binary sum really falls short
    ASSERT_LT(twoFifty, 2.5);
    // A plain cut of a sum just below 1 would give 0, and a customer would be charged a whole unit
    // too little.
    EXPECT_DOUBLE_EQ(RoundAmountDue(one, true, false), 1.0);
    EXPECT_DOUBLE_EQ(RoundAmountDue(twoFifty, false, true), 3.0);
    // A real fraction below the unit is still cut.
    EXPECT_DOUBLE_EQ(RoundAmountDue(0.996, true, false), 0.0);
    // The tolerance must be much finer than a cent. Rounding to cents first would turn 0.996 into
    // 1.00 and 2.496 into 2.50, giving 1 and 3 instead of 0 and 2.
    EXPECT_DOUBLE_EQ(RoundAmountDue(2.496, false, true), 2.0);
}

TEST(MoneyText, FormatsTwoDecimalsWithoutSeparators) {
    struct Case {
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {-0.001, "0.00"},  // rounds to zero cents: no minus sign
        {5.0, "5.00"},
        {12.5, "12.50"},
        {0.1 + 0.2, "0.30"},
        {3.14159, "3.14"},
        {0.125, "0.12"},  // rounded as RoundToCents rounds
        {0.375, "0.38"},
        {-5.0, "-5.00"},
        {-0.07, "-0.07"},
        {1234567.89, "1234567.89"},
        {100000000.0, "100000000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(c.x), QString::fromUtf8(c.expected)) << "x = " << c.x;
    }
    // The signed form puts the currency sign in front of the same two-decimal text.
    EXPECT_EQ(FormatMoneyWithSign(12.5), QStringLiteral("￥12.50"));
    EXPECT_EQ(FormatMoneyWithSign(0.0), QStringLiteral("￥0.00"));
}

TEST(MoneyText, ParsesNumbersAndRefusesWhatIsNone) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Accepted are surrounding blanks, one leading sign, and digits with at most one point that
    // has a digit on at least one side. Exponents, thousands separators and currency signs are
    // refused.
    const Case cases[] = {
        {"12.50", true, 12.5}, {"  3 ", true, 3.0},    {"0", true, 0.0},    {".5", true, 0.5},
        {"5.", true, 5.0},     {"-2.25", true, -2.25}, {"+4", true, 4.0},   {"007.10", true, 7.1},
        {"", false, 0.0},      {"   ", false, 0.0},    {".", false, 0.0},   {"-", false, 0.0},
        {"-.", false, 0.0},    {"+", false, 0.0},      {"abc", false, 0.0}, {"1,000", false, 0.0},
        {"1e3", false, 0.0},   {"1.2.3", false, 0.0},  {"--1", false, 0.0}, {"1-", false, 0.0},
        {"1 2", false, 0.0},   {"￥5", false, 0.0},    {"nan", false, 0.0}, {"inf", false, 0.0},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a parser that left the flag untouched
        // would fail.
        bool ok = !c.ok;
        const double value = ParseMoney(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << "text = \"" << c.text << "\"";
        // Refused text yields 0, so the value alone cannot tell "0" from "abc"; the flag does.
        EXPECT_DOUBLE_EQ(value, c.value) << "text = \"" << c.text << "\"";
    }
    EXPECT_DOUBLE_EQ(ParseMoney(QStringLiteral("8.8")), 8.8);  // ok may be left out
}

TEST(MoneyText, AShownAmountReadsBackAsTheRoundedAmount) {
    for (double x : {0.0, 0.125, 0.375, 2.675, 1.005, -7.335, 19.99, 0.1 + 0.2, 88888.885}) {
        bool ok = false;
        const double back = ParseMoney(FormatMoney(x), &ok);
        ASSERT_TRUE(ok) << x;
        // For 2.675 the text is "2.68", which reads back as the same double that RoundToCents
        // gives.
        EXPECT_TRUE(MoneyEquals(back, RoundToCents(x))) << x;
        EXPECT_DOUBLE_EQ(back, RoundToCents(x)) << x;
    }
}

TEST(MoneyCompare, ComparesAtCentPrecision) {
    struct Case {
        double a;
        double b;
        int expected;
    };
    // Both sides are taken to cents first: 10.001 and 10.0 are both 1000 and count as equal, while
    // 1.00 and 1.01 are 100 and 101 and give -1.
    const Case cases[] = {
        {0.1 + 0.2, 0.3, 0}, {0.06 + 0.57 + 0.37, 1.0, 0},
        {-0.0, 0.0, 0},      {10.001, 10.0, 0},
        {1.00, 1.01, -1},    {1.01, 1.00, 1},
        {-5.0, -4.99, -1},   {100.0, 99.99, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareMoney(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(MoneyEquals(c.a, c.b), c.expected == 0) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(MoneyToCents(12.34), 1234);
    // -12.5 cents is a tie and goes to the even -12, the same rule as in RoundToCents.
    EXPECT_EQ(MoneyToCents(-0.125), -12);
}

class AmountDueSettingsTest : public DatabaseFixture {};

TEST_F(AmountDueSettingsTest, ReadsTheTwoCheckoutSettings) {
    struct Case {
        int truncate;
        int roundHalfUp;
        double expected;
    };
    // An amount of 12.5 tells the modes apart: 12 when cut, 13 when rounded half up, 12.5 when
    // left alone.
    const Case cases[] = {{1, 0, 12.0}, {1, 1, 12.0}, {0, 1, 13.0}, {0, 0, 12.5}};
    for (const Case& c : cases) {
        execute(QStringLiteral("update [消费设置] set [结帐取整]=%1,[结帐四舍五入]=%2")
                    .arg(c.truncate)
                    .arg(c.roundHalfUp));
        const AmountDueRounding rounding = ReadAmountDueRounding();
        EXPECT_EQ(rounding.truncate, c.truncate == 1);
        EXPECT_EQ(rounding.roundHalfUp, c.roundHalfUp == 1);
        // The form with one argument takes its mode from the settings. They change in each round,
        // so a mode kept from an earlier round would show up here.
        EXPECT_DOUBLE_EQ(RoundAmountDue(12.5), c.expected)
            << "truncate = " << c.truncate << " halfUp = " << c.roundHalfUp;
    }
}

}  // namespace
