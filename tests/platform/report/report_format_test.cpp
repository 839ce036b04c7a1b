/*
 * Checks FormatReportValue against a table of values, display formats and expected texts, one
 * comparison per entry.
 */
#include "platform/report/report_format.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// The variant's type matters as much as the format: a moment can come as a QDateTime, a QDate or
// text. Both strings are UTF-8.
struct FormatCase {
    QVariant value;
    const char* format;
    const char* expected;
};

// Numbers and dates as the layouts' display formats print them.
TEST(ReportFormat, PrintsValuesUnderTheLayoutsFormats) {
    // Month, day, minute and second are single digits, so padding shows: "mm" gives 03 where "m"
    // gives 3.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Halves round away from zero, so 2.5 prints 3 and -2.5 prints -3. A "#" digit appears only
    // when needed: 3.10 gives 3.1 and 3.0 gives 3. Null prints as an empty text, and text that is
    // no number passes through a number format unchanged.
    const FormatCase cases[] = {
        {12.5, "0.00", "12.50"},
        {1.005, "0.00", "1.01"},  // binary 1.00499999… still prints the cent a cashier expects
        {2.675, "0.00", "2.68"},
        {-3.456, "0.00", "-3.46"},
        {-0.001, "0.00", "0.00"},  // no "-0.00"
        {0.0, "0.00", "0.00"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.0, "#,##0.00", "999.00"},
        {3.10, "0.##", "3.1"},
        {3.0, "0.##", "3"},
        {8, "￥0.00", "￥8.00"},
        {QStringLiteral("7.5"), "0.00", "7.50"},  // stored as text
        {QStringLiteral("abc"), "0.00", "abc"},
        {QVariant(), "0.00", ""},
        {afternoon, "yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {afternoon, "yy-mm-dd hh:nn", "24-03-05 14:07"},
        {afternoon, "mm-dd", "03-05"},
        {afternoon, "hh:mm", "14:07"},  // "mm" after the hour is minutes
        {afternoon, "yyyy\"年\"m\"月\"d\"日\"", "2024年3月5日"},
        {QStringLiteral("2024-03-05 14:07:09"), "yyyy-mm-dd", "2024-03-05"},
        {QDate(2024, 12, 31), "yyyy-mm-dd hh:nn:ss", "2024-12-31 00:00:00"},
        {QVariant(), "yyyy-mm-dd", ""},
        // No format: as the data layer shows values.
        {12.5, "", "12.5"},
        {0.1 + 0.2, "", "0.3"},
        {7, "", "7"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "", "2024-03-05"},
        {QTime(23, 59, 59), "", "23:59:59"},
        {afternoon, "", "2024-03-05 14:07:09"},
        {QStringLiteral("普通宾客"), "", "普通宾客"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatReportValue(c.value, QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.expected))
            << "value " << c.value.toString().toStdString() << " format " << c.format;
    }
}

}  // namespace
