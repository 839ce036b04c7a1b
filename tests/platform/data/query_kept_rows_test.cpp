// A long list kept in step with its table row by row: rows kept over a close,
// and rows read again into the places the caller gives them.
#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "scratch_database.h"

namespace {

// The rows go in as M2, M1, M4, so rowid order differs from the order by 编号 that most of the tests
// select, and a mix-up of the two would show.
class QueryKeptRowsTest : public ScratchDatabase {
  protected:
    void SetUp() override {
        ScratchDatabase::SetUp();
        db().executeScript(R"(
            create table [会员] ([编号] text collate nocase, [姓名] text collate nocase,
                                 [余额] real);
            insert into [会员] values ('M2', '乙', 20);
            insert into [会员] values ('M1', '甲', 10);
            insert into [会员] values ('M4', '丁', 40);
        )");
    }
    // Looks in the table as it is now, so a rowid must be fetched before its row is deleted or
    // renumbered.
    qint64 rowidOf(const QString& number) {
        return scalar("select rowid from [会员] where [编号]='" + number + "'").toLongLong();
    }
    // Walks the rows that pass the filter and leaves the cursor at the end, so checks of recNo()
    // have to come before it.
    static QStringList numbers(Query& q) {
        QStringList shown;
        for (q.first(); !q.eof(); q.next()) shown << q.field("编号").asString();
        return shown;
    }
};

TEST_F(QueryKeptRowsTest, AClosedQueryReopensOnTheRowsItKept) {
    Query q(db(), "select * from [会员] order by [编号]");
    q.open();
    // 丁 is M4 and 甲 is M1, so M2 is hidden.
    q.setFilter(ListFilter::contains("姓名", "丁") || ListFilter::contains("姓名", "甲"));
    q.last();
    q.closeKeepingRows();
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.eof());
    // A write after the close is not seen: the caller brings the rows in.
    execute("update [会员] set [姓名]='丙' where [编号]='M4'");
    ASSERT_TRUE(q.reopenKeptRows());
    EXPECT_EQ(q.recNo(), 1) << "the first row is current";
    EXPECT_EQ(numbers(q), (QStringList{"M1", "M4"})) << "the filter stays";
    // fieldAt() counts rows and columns from 0 within the filtered rows: this is the 姓名 of M4,
    // still 丁 although the table now says 丙.
    EXPECT_EQ(q.fieldAt(1, 1).asString(), "丁");
    EXPECT_TRUE(q.reopenKeptRows()) << "an open query is open";
    q.clearFilter();
    EXPECT_EQ(numbers(q), (QStringList{"M1", "M2", "M4"}));
}

TEST_F(QueryKeptRowsTest, KeptRowsGoWhenTheyNoLongerMatchTheQuery) {
    // The change runs between closeKeepingRows() and reopenKeptRows(), the span in which the kept
    // rows may become out of date.
    struct Case {
        const char* title;
        std::function<void(Query&)> change;
    };
    // "opened again" is the counter-example: it keeps rows afresh from a new run, so reopening
    // succeeds. After the others the kept rows may no longer answer the text, the values or the
    // file.
    const Case cases[] = {
        {"closed", [](Query& q) { q.close(); }},
        {"opened again",
         [](Query& q) {
             q.open();
             q.closeKeepingRows();
         }},
        {"a value bound", [](Query& q) { q.bindText("x", "M4"); }},
        {"bound values cleared", [](Query& q) { q.clearBindings(); }},
        {"a new text", [](Query& q) { q.setSql("select * from [会员] where [编号]<>:x"); }},
        {"another file",
         [this](Query&) {
             db().close();
             db().open(folder().databasePath(), kScratchKey);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new query for each case keeps one change from affecting the next.
        Query q(db(), "select * from [会员] where [编号]<>:x order by [编号]");
        q.bindText("x", "M2");
        q.open();
        q.closeKeepingRows();
        c.change(q);
        if (QString(c.title) == "opened again") {
            ASSERT_TRUE(q.reopenKeptRows());
            EXPECT_EQ(numbers(q), (QStringList{"M1", "M4"}));
            continue;
        }
        // A refusal is a false return, not an exception, and leaves the query closed, so the
        // caller can fall back on open().
        EXPECT_FALSE(q.reopenKeptRows());
        EXPECT_FALSE(q.isOpen());
    }
    // A select that cannot be edited keeps nothing.
    Query sums(db(), "select sum([余额]) from [会员]");
    sums.open();
    sums.closeKeepingRows();
    EXPECT_FALSE(sums.reopenKeptRows());
}

TEST_F(QueryKeptRowsTest, RowsReadAgainTakeTheirPlacesAndGoneRowsDropOut) {
    Query q(db(), "select * from [会员] order by [编号]");
    q.open();
    ASSERT_EQ(numbers(q), (QStringList{"M1", "M2", "M4"}));
    // Both rowids are taken now because below M1 is renumbered to M9 and M2 is deleted, after
    // which neither can be found by its number.
    const qint64 m1 = rowidOf("M1");
    const qint64 m2 = rowidOf("M2");
    execute("insert into [会员] values ('M3', '丙', 30)");
    execute("insert into [会员] values ('M0', '零', 0)");
    execute("update [会员] set [编号]='M9', [余额]=99 where [编号]='M1'");
    execute("delete from [会员] where [编号]='M2'");
    // Places in the order the select gives now: M0, M3, M4, M9.
    q.rereadRows({{m1, 3}, {rowidOf("M3"), 1}, {m2, -1}, {rowidOf("M0"), 0}});
    // M1 and M2 leave their old places, so only M4 remains. M0 then goes to 0, M3 to 1 and the
    // renumbered M1 to 3, which leaves M4 at 2. The pairs need not come in order of place.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(numbers(q), (QStringList{"M0", "M3", "M4", "M9"}));
    q.last();
    EXPECT_DOUBLE_EQ(q.field("余额").asDouble(), 99);
    // A row read again stays editable under its rowid.
    q.edit();
    q.setField("姓名", "九");
    q.post();
    EXPECT_EQ(scalar("select [姓名] from [会员] where [编号]='M9'").toString(), "九");

    // A rowid the table no longer has is left out, wherever it was placed;
    // places past the end go last.
    const qint64 m3 = rowidOf("M3");
    execute("delete from [会员] where [编号]='M3'");
    q.rereadRows({{m3, 1}, {m1, 40}, {rowidOf("M0"), 7}});
    // M3 is gone from the table and drops out. Places 7 and 40 both lie past the end, so M0 and M9
    // follow M4 in the order of their places.
    EXPECT_EQ(numbers(q), (QStringList{"M4", "M0", "M9"}));
    // The refusal does not depend on the rows asked for: an empty list throws as well.
    EXPECT_THROW(Query(db(), "select sum([余额]) from [会员]").rereadRows({}), DatabaseError);
}

TEST_F(QueryKeptRowsTest, RowsReadAgainPassTheFilter) {
    Query q(db(), "select * from [会员] order by [编号]");
    q.open();
    q.setFilter(ListFilter::contains("姓名", "甲"));
    ASSERT_EQ(numbers(q), QStringList{"M1"});
    execute("update [会员] set [姓名]='乙甲' where [编号]='M2'");
    execute("update [会员] set [姓名]='一' where [编号]='M1'");
    // The places count in the whole list, not the filtered one: M1 is hidden by its new name but
    // still holds place 0, and M2 has place 1.
    q.rereadRows({{rowidOf("M1"), 0}, {rowidOf("M2"), 1}});
    // The filter is applied to the new values: 乙甲 contains 甲 and 一 does not.
    EXPECT_EQ(numbers(q), QStringList{"M2"});
    q.clearFilter();
    EXPECT_EQ(numbers(q), (QStringList{"M1", "M2", "M4"}));
}

}  // namespace
