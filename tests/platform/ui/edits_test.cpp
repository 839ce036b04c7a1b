/*
 * Checks the time, date and money edits and the clock they can depend on, by setting values or
 * sending key presses and reading back text and value. FixedClock replaces the current time for as
 * long as it lives, so results that depend on today stay repeatable.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/clock.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/time_mask_edit.h"
#include "support/window_seams.h"

namespace {

TEST(TimeMaskEdit, CompleteOnlyWhenEveryDigitIsTyped) {
    struct Case {
        QString text;
        bool complete;
        QTime time;
    };
    // Completeness asks only whether all six digits are there, not whether they form a time. A
    // caller must therefore also check time(), which is invalid both for "12:3" and for
    // "25:00:00".
    const Case cases[] = {
        {QStringLiteral("00:00:00"), true, QTime(0, 0, 0)},
        {QStringLiteral("23:59:59"), true, QTime(23, 59, 59)},
        {QStringLiteral("08:05:00"), true, QTime(8, 5, 0)},
        {QStringLiteral("12:3"), false, QTime()},
        {QString(), false, QTime()},
        {QStringLiteral("25:00:00"), true, QTime()},  // complete, but no time of day
        {QStringLiteral("12:60:00"), true, QTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TimeMaskEdit edit;
        edit.setTimeText(c.text);
        EXPECT_EQ(edit.isCompleteTime(), c.complete);
        EXPECT_EQ(edit.time(), c.time);
    }
}

TEST(TimeMaskEdit, TypingFillsTheDigitsAroundTheColons) {
    TimeMaskEdit edit;
    edit.clear();
    EXPECT_EQ(edit.displayText(), QStringLiteral("__:__:__"));
    edit.setCursorPosition(0);
    // The mask supplies the colons, so four typed digits fill hours and minutes and leave the
    // seconds blank.
    QTest::keyClicks(&edit, QStringLiteral("0930"));
    EXPECT_FALSE(edit.isCompleteTime());
    EXPECT_EQ(edit.displayText(), QStringLiteral("09:30:__"));
    QTest::keyClicks(&edit, QStringLiteral("00"));
    EXPECT_EQ(edit.text(), QStringLiteral("09:30:00"));
    EXPECT_EQ(edit.time(), QTime(9, 30, 0));
}

TEST(TimeMaskEdit, PresetsAndSetTime) {
    TimeMaskEdit edit;
    edit.setEndOfDay();
    EXPECT_EQ(edit.text(), QStringLiteral("23:59:59"));
    edit.setStartOfDay();
    EXPECT_EQ(edit.text(), QStringLiteral("00:00:00"));
    // The milliseconds are dropped, not rounded: 9.500 s shows as 09.
    edit.setTime(QTime(7, 8, 9, 500));
    EXPECT_EQ(edit.text(), QStringLiteral("07:08:09"));
}

TEST(DateEdit, ShowsTheDateAsYearMonthDayAndStartsToday) {
    // The clock must be fixed before the edit is constructed, since the edit takes its starting
    // date then.
    FixedClock clock(QDateTime(QDate(2024, 2, 9), QTime(18, 0, 0)));
    DateEdit edit;
    EXPECT_EQ(edit.text(), QStringLiteral("2024-02-09"));
    EXPECT_TRUE(edit.calendarPopup());
}

TEST(MoneyEdit, ShowsTwoDecimalsAndReadsAnEmptiedEditAsZero) {
    MoneyEdit edit;
    EXPECT_EQ(edit.text(), QStringLiteral("0.00"));
    edit.setValue(12.5);
    EXPECT_EQ(edit.text(), QStringLiteral("12.50"));
    edit.clear();
    // The letter, the second point and the third decimal are refused one by one, while the keys
    // around them still count: 3 . 4 5 remains.
    QTest::keyClicks(&edit, QStringLiteral("3a.4.56"));
    EXPECT_EQ(edit.text(), QStringLiteral("3.45"));
    EXPECT_DOUBLE_EQ(edit.value(), 3.45);
    for (const QString& emptied : {QString(), QStringLiteral("."), QStringLiteral("-")}) {
        edit.setText(emptied);
        EXPECT_EQ(edit.value(), 0.0);
    }
    // Rounding to two decimals leaves zero, which must not keep its minus sign and show as
    // "-0.00".
    edit.setValue(-0.001);
    EXPECT_EQ(edit.text(), QStringLiteral("0.00"));
}

TEST(Clock, NowIsToTheSecondAndFollowsTheFixedClock) {
    EXPECT_EQ(Now().time().msec(), 0);
    {
        FixedClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30, 700)));
        EXPECT_EQ(Now(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30)));
        // 23:59:30 plus 45 seconds is 00:00:15 on the next day, so Today() has to move into the
        // new year.
        clock.advance(45);
        EXPECT_EQ(Today(), QDate(2025, 1, 1));
        clock.set(QDateTime(QDate(2023, 6, 1), QTime(8, 0, 0)));
        EXPECT_EQ(Now(), QDateTime(QDate(2023, 6, 1), QTime(8, 0, 0)));
    }
    EXPECT_GT(Now().date().year(), 2023);  // the system clock again
}

}  // namespace
