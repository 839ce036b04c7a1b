/*
 * Checks the ListFilter conditions in two ways: on their own against one row held in a hash, and
 * as the filter of an open Query over a scratch table. The first part pins down how text, numbers,
 * dates and nulls compare and how and/or combine, without touching a database. The second part
 * then shows what a filter does to a query: the record count, the cursor, the refusal of a bad
 * column name, and its life through refresh and a new text.
 */
#include "platform/data/list_filter.h"

#include <gtest/gtest.h>

#include <QHash>

#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "scratch_database.h"

namespace {

using Op = ListFilter::Op;

// The filter fetches values through the callback by column name. QHash::value gives an invalid
// QVariant for a key it lacks, so an absent column reaches the filter as null instead of failing.
bool matchesRow(const ListFilter& filter, const QHash<QString, QVariant>& row) {
    return filter.matches([&](const QString& column) { return row.value(column); });
}

}  // namespace

TEST(ListFilter, ConditionsOnOneRow) {
    // Dates are held as full date-time text, the form in which a query hands them back, so the
    // date cases compare text with QDate and QDateTime operands.
    const QHash<QString, QVariant> row{
        {"名称", QString("O'Brien *VIP* Tea")},
        {"编号", qint64(12)},
        {"金额", 12.5},
        {"进店时间", QString("2024-05-01 09:30:00")},
        {"开单日期", QString("2024-05-01 00:00:00")},
        {"备注", QVariant()},
    };
    // A bare QDate counts as midnight: 09:30 on 2024-05-01 is greater than QDate(2024, 5, 1),
    // while a midnight value equals it. Contains searches the shown text, and midnight is not
    // shown, so "2024-05-01 00" is not found. Null fails equals and contains even for an empty
    // text, yet passes notEquals.
    const struct {
        const char* what;
        ListFilter filter;
        bool expected;
    } cases[] = {
        {"empty filter", ListFilter(), true},
        {"equals ignores case", ListFilter::equals("名称", "o'brien *vip* TEA"), true},
        {"equals is whole", ListFilter::equals("名称", "O'Brien"), false},
        {"contains with a quote", ListFilter::contains("名称", "o'b"), true},
        {"asterisk is a character", ListFilter::contains("名称", "*vip*"), true},
        {"asterisk is no wildcard", ListFilter::contains("名称", "O*Tea"), false},
        {"contains ignores case", ListFilter::contains("名称", "TEA"), true},
        {"empty text contains", ListFilter::contains("名称", ""), true},
        {"number equals text", ListFilter::equals("编号", "12"), true},
        {"number equals double", ListFilter::equals("编号", 12.0), true},
        {"number contains digits", ListFilter::contains("编号", "2"), true},
        {"money shown without zeros", ListFilter::contains("金额", "12.5"), true},
        {"number compares numerically", ListFilter::compare("编号", Op::Greater, 9), true},
        {"numeric text as number", ListFilter::compare("编号", Op::Less, "100"), true},
        {"money less", ListFilter::compare("金额", Op::LessOrEqual, 12.5), true},
        {"money greater", ListFilter::compare("金额", Op::Greater, 12.5), false},
        {"date-time in day range",
         ListFilter::compare("进店时间", Op::GreaterOrEqual, "2024-05-01 00:00:00") &&
             ListFilter::compare("进店时间", Op::LessOrEqual, "2024-05-01 23:59:59"),
         true},
        {"date-time after the range",
         ListFilter::compare("进店时间", Op::LessOrEqual, "2024-04-30 23:59:59"), false},
        {"date-time against QDate", ListFilter::compare("进店时间", Op::Greater, QDate(2024, 5, 1)),
         true},
        {"date against QDateTime",
         ListFilter::compare("开单日期", Op::Less, QDateTime(QDate(2024, 5, 1), QTime(0, 0, 1))),
         true},
        {"date equals QDate", ListFilter::equals("开单日期", QDate(2024, 5, 1)), true},
        {"date equals date text", ListFilter::equals("开单日期", "2024-05-01"), true},
        {"date contains as shown", ListFilter::contains("开单日期", "2024-05-01 00"), false},
        {"null fails equals", ListFilter::equals("备注", ""), false},
        {"null fails contains", ListFilter::contains("备注", ""), false},
        {"null passes not equals", ListFilter::notEquals("备注", "x"), true},
        {"null equals null", ListFilter::equals("备注", QVariant()), true},
        {"not equals ignores case", ListFilter::notEquals("名称", "O'BRIEN *VIP* TEA"), false},
        {"and", ListFilter::contains("名称", "tea") && ListFilter::equals("编号", 13), false},
        {"or", ListFilter::contains("名称", "coffee") || ListFilter::equals("编号", 12), true},
        {"and binds inside or",
         (ListFilter::equals("编号", 1) && ListFilter::equals("编号", 2)) ||
             ListFilter::equals("金额", 12.5),
         true},
        {"empty side of and", ListFilter() && ListFilter::equals("编号", 1), false},
        {"missing column reads null", ListFilter::equals("没有", "x"), false},
    };
    // EXPECT lets the remaining cases run after a failure, and the label tells which one failed.
    for (const auto& c : cases) {
        EXPECT_EQ(matchesRow(c.filter, row), c.expected) << c.what;
    }
}

TEST(ListFilter, NamesItsColumnsOnce) {
    const ListFilter f = (ListFilter::contains("a", "x") || ListFilter::contains("B", "y")) &&
                         ListFilter::equals("A", 1);
    // Three conditions name two columns: "A" repeats "a" apart from case, so the first spelling
    // stays, in order of first use.
    EXPECT_EQ(f.columns(), (QStringList{"a", "B"}));
    EXPECT_TRUE(ListFilter().columns().isEmpty());
}

TEST_F(ScratchDatabase, FilterNarrowsTheOpenedRowsWithoutQueryingAgain) {
    db().executeScript(R"(
        create table [会员信息] ([会员编号] text collate nocase, [会员姓名] text collate nocase);
        insert into [会员信息] values ('001', '张三');
        insert into [会员信息] values ('002', 'O''Neil');
        insert into [会员信息] values ('010', 'star*');
        insert into [会员信息] values ('100', '李四');
    )");
    Query q(db(), "select * from [会员信息] order by [会员编号]");
    q.open();
    // Leaving the first row here lets the bof() check below show that setting a filter returns to
    // the start.
    q.next();
    const auto keyword = [](const QString& text) {
        return ListFilter::contains("会员编号", text) || ListFilter::contains("会员姓名", text);
    };

    q.setFilter(keyword("o'n"));
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.field("会员编号").asString(), "002");

    // The rows are filtered in memory: a row deleted meanwhile is still there.
    execute("delete from [会员信息]");
    // "0" occurs in 001, 002, 010 and 100, so all four rows pass although the table is now empty.
    q.setFilter(keyword("0"));
    EXPECT_EQ(q.recordCount(), 4);
    q.setFilter(keyword("*"));
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("会员姓名").asString(), "star*");
    // "1" occurs in 001, 010 and 100; taking out 010 leaves two, with 100 last.
    q.setFilter(keyword("1") && ListFilter::notEquals("会员编号", "010"));
    EXPECT_EQ(q.recordCount(), 2);
    q.last();
    EXPECT_EQ(q.field(0).asString(), "100");
    q.next();
    EXPECT_TRUE(q.eof());

    q.setFilter(keyword("nobody"));
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.eof());
    // With no row passing, recNo() is 0 and a field reads as null instead of throwing.
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.field("会员编号").isNull());

    q.clearFilter();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.recNo(), 1);

    // On an open query the column names are checked when the filter is set, so a wrong name throws
    // here.
    EXPECT_THROW(q.setFilter(ListFilter::equals("会员号", "1")), DatabaseError);
    EXPECT_EQ(q.recordCount(), 4);  // the refused filter changed nothing
}

TEST_F(ScratchDatabase, FilterStaysThroughRefresh) {
    db().executeScript(R"(
        create table t (a text collate nocase);
        insert into t values ('x1'); insert into t values ('y1');
    )");
    Query q(db(), "select a from t");
    // Set before the first open, the filter takes effect once rows arrive: x1 passes "X" with case
    // ignored, y1 does not.
    q.setFilter(ListFilter::contains("a", "X"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    execute("insert into t values ('x2')");
    q.refresh();
    EXPECT_EQ(q.recordCount(), 2);
    q.setSql("select a from t");
    q.open();
    EXPECT_EQ(q.recordCount(), 3);  // a new text starts without a filter
}
