/*
 * Tests two helpers of list windows: filters that decide whether a row is shown, and the pair of
 * date and time edits that bound a period. Filters are run in memory against a single row given as
 * a map from column name to text. Periods are bound to a query that merely selects its own
 * parameters, so the bound values can be read back as text.
 */
#include "platform/ui/list_filters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMap>
#include <QTemporaryDir>

#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/period_params.h"
#include "platform/ui/time_mask_edit.h"
#include "support/window_seams.h"

namespace {

using Row = QMap<QString, QString>;

// The filter asks for values by column name through the callback. A column the row lacks yields an
// invalid QVariant, which differs from an empty string.
bool Passes(const ListFilter& filter, const Row& row) {
    return filter.matches([&row](const QString& column) -> QVariant {
        return row.contains(column) ? QVariant(row[column]) : QVariant();
    });
}

TEST(ListFilters, ComboOnItsFirstEntryAddsNoCondition) {
    QComboBox combo;
    combo.addItems({QStringLiteral("所有班次"), QStringLiteral("早班"), QStringLiteral("晚班")});
    const Row early{{QStringLiteral("班次"), QStringLiteral("早班")}};
    const Row late{{QStringLiteral("班次"), QStringLiteral("晚班")}};

    combo.setCurrentIndex(0);
    EXPECT_TRUE(ComboFilter(QStringLiteral("班次"), &combo).isEmpty());
    combo.setCurrentIndex(2);
    // Built anew after the index changes, from the entry that is current now.
    const ListFilter lateOnly = ComboFilter(QStringLiteral("班次"), &combo);
    EXPECT_FALSE(Passes(lateOnly, early));
    EXPECT_TRUE(Passes(lateOnly, late));
}

TEST(ListFilters, KeywordsAreTrimmedLiteralAndJoin) {
    const Row row{{QStringLiteral("编码"), QStringLiteral("A012")},
                  {QStringLiteral("名称"), QStringLiteral("O'Neil 足疗")},
                  {QStringLiteral("类别"), QStringLiteral("技师")}};
    struct Case {
        ListFilter filter;
        bool passes;
        const char* what;
    };
    // The row is fixed and the filter varies. "  a01 " is trimmed to "a01" and found in "A012"
    // whatever the case; "A0" matches too, but joined with a category that does not match the
    // whole fails, while a blank keyword leaves the other side to decide.
    const Case cases[] = {
        {KeywordFilter(QStringLiteral("编码"), QStringLiteral("  a01 ")), true,
         "trimmed, any case"},
        {KeywordFilter(QStringLiteral("编码"), QStringLiteral("B")), false, "no match"},
        {KeywordFilter(QStringLiteral("名称"), QStringLiteral("o'neil")), true,
         "quote is a character"},
        {KeywordFilter(QStringLiteral("名称"), QStringLiteral("*")), false, "asterisk too"},
        {CodeOrNameFilter(QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("足疗")),
         true, "code or name"},
        {KeywordFilter(QStringLiteral("编码"), QStringLiteral("A0")) &&
             KeywordFilter(QStringLiteral("类别"), QStringLiteral("商品")),
         false, "and"},
        {KeywordFilter(QStringLiteral("编码"), QStringLiteral("A0")) &&
             KeywordFilter(QStringLiteral("类别"), QStringLiteral("  ")),
         true, "empty keyword drops out"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Passes(c.filter, row), c.passes) << c.what;
    }
    EXPECT_TRUE(KeywordFilter(QStringLiteral("编码"), QStringLiteral(" ")).isEmpty());
}

TEST(PeriodParams, BindsBothEndsAsDateTimes) {
    // Declared before the connection, so the connection is destroyed first and the folder is
    // removed after it.
    QTemporaryDir dir;
    Connection db;
    db.create(dir.filePath(QStringLiteral("period.cld")), QStringLiteral("key"));
    DateEdit d1, d2;
    TimeMaskEdit t1, t2;
    PresetPeriod(&d1, &t1, &d2, &t2, QDate(2024, 3, 15));
    // Moves the start date alone: the preset times 00:00:00 and 23:59:59 stay, and the end stays
    // on the 15th.
    d1.setDate(QDate(2024, 3, 1));

    Query q(db, QStringLiteral("select :time1, :time2"));
    BindPeriod(q, &d1, &t1, &d2, &t2);
    q.open();
    EXPECT_EQ(q.field(0).value().toString(), QStringLiteral("2024-03-01 00:00:00"));
    EXPECT_EQ(q.field(1).value().toString(), QStringLiteral("2024-03-15 23:59:59"));
    EXPECT_EQ(PeriodText(&d2, &t2), QStringLiteral("2024-03-15 23:59:59"));
}

TEST(PeriodParams, TodayComesFromTheClockAndABrokenTimeIsAFailedConversion) {
    // Has to exist before PresetPeriod, which is given no date here and takes the clock's day.
    FixedClock clock(QDateTime(QDate(2024, 7, 4), QTime(9, 0, 0)));
    DateEdit d1, d2;
    TimeMaskEdit t1, t2;
    PresetPeriod(&d1, &t1, &d2, &t2);
    EXPECT_EQ(PeriodText(&d1, &t1), QStringLiteral("2024-07-04 00:00:00"));
    // The minutes lack a digit, so reading the end of the period throws instead of falling back to
    // some default time.
    t2.setTimeText(QStringLiteral("12:3"));
    EXPECT_THROW(PeriodEnd(&d2, &t2), std::invalid_argument);
}

}  // namespace
