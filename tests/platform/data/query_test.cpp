/*
 * Covers the basic life of a Query: binding parameters, running a statement, walking the rows and
 * reading fields as text, numbers, dates or booleans. Most tests put rows into one scratch table
 * with bound inserts and read them back through another query, so binding and reading are checked
 * against each other. Values bound to a parameter last until the text changes, and fields can be
 * read only while the query is open. Failures are expected as DatabaseError.
 */
#include "platform/data/query.h"

#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "scratch_database.h"

namespace {

// Shares one table whose columns cover the kinds of value under test: an autoincrement key, text
// that ignores case, a real, several date-times and a boolean.
class QueryTest : public ScratchDatabase {
  protected:
    void SetUp() override {
        ScratchDatabase::SetUp();
        db().executeScript(R"(
            create table [顾客消费] (
                [编号] integer primary key autoincrement,
                [帐单号] text collate nocase,
                [消费项目] text collate nocase,
                [消费金额] real,
                [消费时间] datetime,
                [开单日期] datetime,
                [起始时间] datetime,
                [选中] boolean default 0);
        )");
    }

    // Names are bound both with and without the leading colon, since either form is accepted. The
    // time is a QVariant so that a test can choose which type goes through bind().
    void insertLine(const QString& bill, const QString& item, double amount, const QVariant& when) {
        Query q(db(),
                "insert into [顾客消费] ([帐单号],[消费项目],[消费金额],[消费时间]) "
                "values (:zdh,:xfxm,:xfje,:xfsj)");
        q.bindText("zdh", bill);
        q.bindText(":xfxm", item);
        q.bindDouble("xfje", amount);
        q.bind("xfsj", when);
        EXPECT_EQ(q.exec(), 1);
    }

    // A column name cannot be a bound parameter in SQL, so it is joined into the text, while the
    // two limits go through bind() to test each type they arrive in. Both ends are inclusive.
    int countBetween(const QString& column, const QVariant& from, const QVariant& to) {
        Query q(db(), "select count(*) from [顾客消费] where [" + column + "]>=:time1 and [" +
                          column + "]<=:time2");
        q.bind("time1", from);
        q.bind("time2", to);
        q.open();
        return int(q.field(0).asInt());
    }
};

}  // namespace

TEST_F(QueryTest, TodayIsInsideTheDayRangeForDateAndDateTimeColumns) {
    const QDate today = QDate::currentDate();
    // The seconds are not zero, so the exact-moment case below would fail if binding dropped them.
    const QDateTime noon(today, QTime(12, 30, 5));
    insertLine("KD1", "茶", 10, noon);  // date-time bound as QDateTime
    {
        Query q(db(), "update [顾客消费] set [开单日期]=:kdrq");
        q.bindDate("kdrq", today);  // date alone, stored at midnight
        EXPECT_EQ(q.exec(), 1);
    }
    const QString day = today.toString("yyyy-MM-dd");
    // The limits come as text, QDateTime and QDate, and must all compare correctly with what was
    // stored. A QDate binds as midnight, so the range from today to today is a single moment: it
    // finds the date stored alone but not the one at 12:30:05.
    const struct {
        const char* column;
        QVariant from;
        QVariant to;
        int expected;
    } cases[] = {
        {"消费时间", day + " 00:00:00", day + " 23:59:59", 1},
        {"开单日期", day + " 00:00:00", day + " 23:59:59", 1},
        {"开单日期", QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)), 1},
        {"消费时间", QDateTime(today, QTime(12, 30, 5)), QDateTime(today, QTime(12, 30, 5)), 1},
        {"消费时间", QDate(today), QDate(today), 0},  // midnight to midnight misses noon
        {"开单日期", QDate(today), QDate(today), 1},
        {"消费时间", today.addDays(1).toString("yyyy-MM-dd") + " 00:00:00",
         today.addDays(1).toString("yyyy-MM-dd") + " 23:59:59", 0},
        {"消费时间", "2010-01-01", "2010-01-01", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countBetween(c.column, c.from, c.to), c.expected)
            << c.column << " " << c.from.toString().toStdString();
    }

    Query q(db(), "select [消费时间],[开单日期] from [顾客消费]");
    q.open();
    // value() gives the stored text in full, while asString() leaves out a midnight time, so 开单日期
    // shows as the day alone.
    EXPECT_EQ(q.field("消费时间").value().toString(), day + " 12:30:05");
    EXPECT_EQ(q.field("消费时间").asDateTime(), noon);
    EXPECT_EQ(q.field("开单日期").asString(), day);
    EXPECT_EQ(q.field("开单日期").asDate(), today);
    EXPECT_TRUE(q.isDateColumn(0));
}

TEST_F(QueryTest, TimeOfDayReadsBackAsTimeAndShowsAlone) {
    Query insert(db(), "insert into [顾客消费] ([帐单号],[起始时间]) values ('a', :qssj)");
    insert.bindTime("qssj", QTime(8, 5, 9));
    insert.exec();
    Query q(db(), "select [起始时间], max([起始时间]) as [最晚] from [顾客消费]");
    q.open();
    // A time alone is stored on the date 1899-12-30. asString() takes that date as the sign of a
    // pure time and shows 08:05:09 only.
    EXPECT_EQ(q.field("起始时间").value().toString(), "1899-12-30 08:05:09");
    EXPECT_EQ(q.field("起始时间").asTime(), QTime(8, 5, 9));
    EXPECT_EQ(q.field("起始时间").asString(), "08:05:09");
    // An aggregate has no declared type; its stored date-time text shows the same way.
    EXPECT_EQ(q.field("最晚").asString(), "08:05:09");
}

// An aggregate without group by returns one row even when nothing matches, so the count is 1 and
// the value is null. Null then reads as 0 or an empty text; callers that must tell it from a real
// zero need isNull().
TEST_F(QueryTest, AggregateOverNoRowsIsNullAndReadsZero) {
    Query q(db(), "select sum([消费金额]), max([帐单号]) from [顾客消费] where [帐单号]=:zdh");
    q.bindText("zdh", "XXXYYYZZZ");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_TRUE(q.field(0).isNull());
    EXPECT_EQ(q.field(0).asDouble(), 0.0);
    EXPECT_EQ(q.field(0).asInt(), 0);
    EXPECT_EQ(q.field(0).asString(), "");
    // A result column without an alias is found by its expression as written in the select.
    EXPECT_TRUE(q.field("max([帐单号])").isNull());
}

// The collation declared on the columns does the work here, both for the bound value and for the
// literal 'TEA'.
TEST_F(QueryTest, TextEqualityIgnoresCase) {
    insertLine("kd20240101abc", "Tea", 1, QDateTime::currentDateTime());
    Query q(db(), "select [消费项目] from [顾客消费] where [帐单号]=:zdh and [消费项目]='TEA'");
    q.bindText("zdh", "KD20240101ABC");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("消费项目").asString(), "Tea");
}

TEST_F(QueryTest, FieldsByNameAliasAndPosition) {
    insertLine("KD1", "茶", 12.5, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    Query q(db(),
            "select [帐单号], [消费金额] as [金额], [消费项目] as \"项目\", "
            "[消费金额]*2 as [双倍] from [顾客消费]");
    q.open();
    EXPECT_EQ(q.fieldNames(), (QStringList{"帐单号", "金额", "项目", "双倍"}));
    // Brackets around a name are ignored in the lookup, so names can be written as in the SQL.
    EXPECT_EQ(q.field("[帐单号]").asString(), "KD1");
    EXPECT_EQ(q.field("金额").asDouble(), 12.5);
    EXPECT_EQ(q.field("金额").asString(), "12.5");
    EXPECT_EQ(q.field(2).asString(), "茶");
    EXPECT_EQ(q.field("双倍").asInt(), 25);
    EXPECT_EQ(q.fieldIndex("项目"), 2);
    // An unknown name gives -1 from fieldIndex() but throws from field(), so fieldIndex() is the
    // way to ask whether a column exists.
    EXPECT_EQ(q.fieldIndex("nothing"), -1);
    EXPECT_THROW(q.field("nothing"), DatabaseError);
    // Four columns have positions 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(q.field(4), DatabaseError);
}

TEST_F(QueryTest, FieldNamesIgnoreCase) {
    execute("create table t (Name text, [Amount] real)");
    execute("insert into t values ('x', 2)");
    Query q(db(), "select * from t");
    q.open();
    EXPECT_EQ(q.field("NAME").asString(), "x");
    EXPECT_EQ(q.field("amount").asDouble(), 2.0);
}

TEST_F(QueryTest, FieldConversions) {
    // Fields are built directly, without a database. The sum 0.1 + 0.2 is slightly more than 0.3
    // as a double; its text is rounded to "0.3" but asDouble() keeps the exact value. Halves round
    // to the even neighbour, so 2.5 gives 2 and the text "12.5" gives 12. " 7 " keeps its spaces
    // as text but still reads as 7.
    const struct {
        QVariant stored;
        QString text;
        qint64 whole;
        double number;
        bool flag;
    } cases[] = {
        {QVariant(), "", 0, 0, false},
        {qint64(0), "0", 0, 0, false},
        {qint64(1), "1", 1, 1, true},
        {3.0, "3", 3, 3, true},
        {2.5, "2.5", 2, 2.5, true},  // ties to even, as the platform rounds
        {0.1 + 0.2, "0.3", 0, 0.1 + 0.2, true},
        {-0.0, "0", 0, 0, false},
        {QString("12.5"), "12.5", 12, 12.5, true},
        {QString(" 7 "), " 7 ", 7, 7, true},
        {QString(""), "", 0, 0, false},
        {QString("true"), "true", 1, 1, true},
    };
    for (const auto& c : cases) {
        const QString what = c.stored.toString();
        // An invalid QVariant may have no type name, so the null pointer is replaced before it
        // becomes a label.
        const QString type = c.stored.typeName() ? c.stored.typeName() : "null";
        Field f("f", c.stored, false);
        EXPECT_EQ(f.asString(), c.text) << what.toStdString() << " " << type.toStdString();
        // For "true" only the text and the boolean are checked; the numbers in that row of the
        // table are not used.
        if (c.stored.toString() != "true") {
            EXPECT_EQ(f.asInt(), c.whole) << what.toStdString();
            EXPECT_DOUBLE_EQ(f.asDouble(), c.number) << what.toStdString();
        }
        EXPECT_EQ(f.asBool(), c.flag) << what.toStdString();
    }
    // Text that is not a number throws instead of reading as 0, unlike null and the empty text.
    EXPECT_THROW(Field("f", QString("abc"), false).asDouble(), DatabaseError);
    EXPECT_THROW(Field("f", QString("abc"), false).asInt(), DatabaseError);
}

TEST_F(QueryTest, BindingAnUnknownNameOrLeavingOneUnboundThrows) {
    Query q(db(), "select * from [顾客消费] where [帐单号]=:zdh and [消费时间]>=:time1");
    // The names come without their colon, in the order in which the statement first uses them.
    EXPECT_EQ(q.parameterNames(), (QStringList{"zdh", "time1"}));
    EXPECT_THROW(q.bindText("zhd", "typo"), DatabaseError);
    q.bindText("ZDH", "KD1");  // names are matched without regard to case
    // A plain try block is used because the message is checked too: it has to name the parameter
    // left unbound.
    try {
        q.open();
        FAIL() << "opened with :time1 unbound";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(":time1"));
    }
    // The failed open() has not lost the earlier value of zdh, so binding the missing one is
    // enough.
    q.bindDateTime("time1", QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 0);

    // Bound values stay for the next run; a new text drops them.
    q.open();
    q.setSql("select * from [顾客消费] where [帐单号]=:zdh");
    // The new text has the same parameter name, yet its old value is not carried over.
    EXPECT_THROW(q.open(), DatabaseError);
}

TEST_F(QueryTest, BadStatementThrowsWithItsText) {
    const QString sql = "select [不存在] from [顾客消费]";
    Query q(db(), sql);
    try {
        q.open();
        FAIL() << "a bad statement opened";
    } catch (const DatabaseError& e) {
        // The error carries the statement apart from the message, and what() includes it as well.
        EXPECT_EQ(e.statement(), sql);
        EXPECT_TRUE(e.message().contains("不存在")) << e.message().toStdString();
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(sql));
    }
    // Text with a second statement after the first is refused, and the lookup in sqlite_master
    // shows that the drop did not run.
    Query two(db(), "delete from [顾客消费]; drop table [顾客消费]");
    EXPECT_THROW(two.exec(), DatabaseError);
    EXPECT_EQ(scalar("select count(*) from sqlite_master where name='顾客消费'").toInt(), 1);
    Query constraint(db(), "insert into [顾客消费] ([编号]) values (1)");
    // The first run inserts key 1 and the second breaks the primary key, so the error arises while
    // running a statement that was prepared without trouble.
    constraint.exec();
    EXPECT_THROW(constraint.exec(), DatabaseError);
}

TEST_F(QueryTest, CursorWalksTheRows) {
    for (int i = 1; i <= 3; ++i) insertLine("KD", QString::number(i), i, QDateTime());
    Query q(db(), "select [消费项目] from [顾客消费] order by [编号]");
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    QStringList seen;
    for (q.first(); !q.eof(); q.next()) seen << q.field(0).asString();
    EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));
    // next() past the last row sets eof() but does not move off the row, so the prior() below goes
    // to row 2 and not back to row 3.
    EXPECT_EQ(q.recNo(), 3);  // the last row stays current at the end
    q.prior();
    EXPECT_EQ(q.field(0).asString(), "2");
    q.moveTo(1);
    q.prior();
    // In the same way, prior() on the first row sets bof() and stays there.
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    q.last();
    EXPECT_EQ(q.field(0).asString(), "3");
    q.moveTo(99);
    // A row number past the end stops at the last row.
    EXPECT_EQ(q.recNo(), 3);

    // Opening again shows only what the new run returns.
    execute("delete from [顾客消费] where [消费项目]<>'2'");
    // refresh() runs the select again, so the two deleted rows disappear and the cursor stands on
    // the first row that is left.
    q.refresh();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.recNo(), 1);
    q.close();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_THROW(q.field(0), DatabaseError);
}

// Autoincrement makes SQLite remember the highest key ever given. With a plain integer primary
// key, deleting row 2 of 2 would let the next insert take 2 again; here it gets 3, so an old
// number never points to a new line.
TEST_F(QueryTest, AutonumberIsNeverReusedAfterDeletingTheLastRow) {
    insertLine("KD", "a", 1, QDateTime());
    insertLine("KD", "b", 1, QDateTime());
    const qint64 last = db().lastInsertId();
    EXPECT_EQ(execute("delete from [顾客消费] where [编号]=" + QString::number(last)), 1);
    insertLine("KD", "c", 1, QDateTime());
    EXPECT_EQ(db().lastInsertId(), last + 1);
    EXPECT_EQ(scalar("select max([编号]) from [顾客消费]").toLongLong(), last + 1);
}

TEST_F(QueryTest, ExecCountsChangedRowsOnly) {
    insertLine("KD", "a", 1, QDateTime());
    insertLine("KD", "b", 1, QDateTime());
    EXPECT_EQ(execute("update [顾客消费] set [消费金额]=2"), 2);
    // SQLite's own change counter keeps the number from the last insert, update or delete, which
    // is 2 here. exec() must give 0 for a statement that changes no rows.
    EXPECT_EQ(execute("create table other (x integer)"), 0);
    EXPECT_EQ(execute("update [顾客消费] set [消费金额]=3 where 0"), 0);
}

TEST_F(QueryTest, BoolAndNullBindings) {
    Query insert(db(), "insert into [顾客消费] ([帐单号],[选中],[消费金额]) values (:a,:b,:c)");
    insert.bindText("a", QString());  // an empty edit is text, not null
    // The boolean is stored as the integer 1, so the condition in the select below has to bind
    // true in the same form to find the row.
    insert.bindBool("b", true);
    insert.bindNull("c");
    insert.exec();
    Query q(db(), "select [帐单号],[选中],[消费金额] from [顾客消费] where [选中]=:on");
    q.bindBool("on", true);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // The null QString bound above comes back as an empty text; bindNull() is the way to store a
    // null.
    EXPECT_FALSE(q.field(0).isNull());
    EXPECT_EQ(q.field(1).value().toLongLong(), 1);
    EXPECT_TRUE(q.field(1).asBool());
    EXPECT_TRUE(q.field(2).isNull());
}

// A query may outlive the connection's open file: closing the connection closes the query too, and
// it can be opened again once the connection has a file.
TEST_F(QueryTest, ClosingTheConnectionClosesItsQueries) {
    insertLine("KD", "a", 1, QDateTime());
    Query q(db(), "select * from [顾客消费]");
    q.open();
    // The path is taken before close(), while the connection still has its file open.
    const QString path = db().path();
    db().close();
    EXPECT_FALSE(q.isOpen());
    EXPECT_THROW(q.edit(), DatabaseError);
    db().open(path, kScratchKey);
    q.open();  // the same query works on the reopened file
    EXPECT_EQ(q.recordCount(), 1);
}
