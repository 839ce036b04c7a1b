/*
 * Checks how text in an edit becomes a number, which amounts are acceptable, and how input is
 * quoted in an error message. Unreadable text gives an empty optional from the two reading
 * functions but an exception from DecimalFromEdit. The tables include values just inside and just
 * outside the limits.
 */
#include "platform/ui/numeric_text.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <limits>

#include "platform/ui/error_report.h"

namespace {

// Each text is read twice, as a decimal and as a whole number, and the second is stricter: "12."
// and "-5" are numbers but not whole ones here. 2147483647 is the largest int, so 99999999999 is
// read as a decimal alone. Ten thousand nines exceed even a double.
TEST(NumericText, ReadsOnlyWhatIsANumberTheFieldCanHold) {
    const struct {
        QString text;
        std::optional<double> number;
        std::optional<int> whole;
    } cases[] = {
        {QStringLiteral("12"), 12, 12},
        {QStringLiteral("008"), 8, 8},
        {QStringLiteral(" 12 "), 12, 12},
        {QStringLiteral("0.8"), 0.8, std::nullopt},
        {QStringLiteral(".5"), 0.5, std::nullopt},
        {QStringLiteral("12."), 12, std::nullopt},
        {QStringLiteral("-5"), -5, std::nullopt},
        {QString(), std::nullopt, std::nullopt},
        {QStringLiteral("."), std::nullopt, std::nullopt},
        {QStringLiteral("1e308"), std::nullopt, std::nullopt},
        {QStringLiteral("1,000"), std::nullopt, std::nullopt},
        {QStringLiteral("５"), std::nullopt, std::nullopt},
        {QStringLiteral("99999999999"), 99999999999.0, std::nullopt},
        {QStringLiteral("2147483647"), 2147483647.0, 2147483647},
        {QString(10000, QLatin1Char('9')), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Shortened so that the row of ten thousand digits does not flood the trace.
        SCOPED_TRACE(c.text.left(20).toStdString());
        QLineEdit edit(c.text);
        EXPECT_EQ(NumberInEdit(&edit), c.number);
        EXPECT_EQ(WholeNumberInEdit(&edit), c.whole);
    }
}

TEST(NumericText, AnAmountIsFiniteAtMostNinetyNineMillionAndSignedOnlyWhereAllowed) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double amount;
        // The expected answers for MayBeNegative and NotNegative. They differ for -5 alone;
        // infinity, NaN and amounts of 100000000 in either direction fail under both.
        bool anySign, notNegative;
    } cases[] = {
        {0, true, true},           {12.5, true, true},           {-5, true, false},
        {99999999.99, true, true}, {100000000, false, false},    {-100000000, false, false},
        {inf, false, false},       {std::nan(""), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(IsValidAmount(c.amount, AmountSign::MayBeNegative), c.anySign);
        EXPECT_EQ(IsValidAmount(c.amount, AmountSign::NotNegative), c.notNegative);
    }
}

TEST(NumericText, AnEchoedInputIsCutToFortyCharacters) {
    // Exactly 40 characters come back unchanged; a longer text becomes 40 characters plus the
    // ellipsis, 41 in all.
    EXPECT_EQ(EchoedInput(QString(40, QChar(0x5B57))), QString(40, QChar(0x5B57)));
    EXPECT_EQ(EchoedInput(QString(10000, QChar(0x5B57))),
              QString(40, QChar(0x5B57)) + QStringLiteral("…"));
    // Two points make this 10002-character text unreadable as a number, and it still fits a line
    // edit's default maximum length.
    QLineEdit edit(QString(10000, QLatin1Char('x')) + QLatin1Char('.') + QLatin1Char('.'));
    try {
        DecimalFromEdit(&edit);
        ADD_FAILURE() << "no number, no value";
    } catch (const std::invalid_argument& e) {
        // A message that quoted the input in full would be thousands of characters long.
        EXPECT_LT(QString::fromUtf8(e.what()).size(), 60);
    }
}

}  // namespace
