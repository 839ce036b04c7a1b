/*
 * Exercises editing through an open Query: changing, appending and deleting rows, and telling
 * which selects allow it. The tests change rows through the query and then read the table through
 * a second one, so both the rows held in memory and those in the database are checked. Edits
 * follow the order edit, setField, then post or cancel, and moving the cursor posts what is
 * pending. Rows are addressed by rowid, which is why duplicates, filtered lists and a changed
 * integer key get tests of their own.
 */
#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "scratch_database.h"

namespace {

class QueryEditing : public ScratchDatabase {
  protected:
    // The base SetUp must run first, since the script needs the connection it prepares. The
    // inserts leave out 班次 and 工时, so those columns hold their defaults, and the times carry the
    // date 1899-12-30, which is dropped when shown.
    void SetUp() override {
        ScratchDatabase::SetUp();
        db().executeScript(R"(
            create table [技师排班] (
                [编号] text collate nocase,
                [姓名] text collate nocase,
                [班次] text collate nocase default '早班',
                [起始时间] datetime,
                [工时] real default 0);
            insert into [技师排班] ([编号],[姓名],[起始时间]) values ('01','甲','1899-12-30 08:00:00');
            insert into [技师排班] ([编号],[姓名],[起始时间]) values ('02','乙','1899-12-30 09:00:00');
            insert into [技师排班] ([编号],[姓名],[起始时间]) values ('03','丙','1899-12-30 10:00:00');
        )");
    }

    // Reads through a query of its own, so the result is what the table holds and not what the
    // edited query remembers. Fields are joined as shown text: a null gives an empty part, as in
    // "04|丁|早班|".
    QStringList rowsAsText(const QString& sql) {
        Query q(db(), sql);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i) fields << q.field(i).asString();
            rows << fields.join('|');
        }
        return rows;
    }
};

}  // namespace

TEST_F(QueryEditing, EditPostWritesChangedColumnsAtOnce) {
    Query q(db(), "select [编号],[姓名] as [技师],[工时] from [技师排班] order by [编号]");
    q.open();
    ASSERT_TRUE(q.isEditable());
    EXPECT_EQ(q.editTable(), "技师排班");
    // Row numbers for moveTo() start at 1, so this is row 02.
    q.moveTo(2);
    q.edit();
    q.setField("技师", "乙乙");                     // through its alias
    q.setField("工时", "7.5");                      // text into a real column is stored as a number
    EXPECT_EQ(q.field("技师").asString(), "乙乙");  // the edit shows before posting
    q.post();
    EXPECT_FALSE(q.isEditing());
    EXPECT_EQ(q.field("工时").value().typeId(), QMetaType::Double);
    EXPECT_EQ(q.field("工时").asDouble(), 7.5);
    EXPECT_EQ(rowsAsText("select [编号],[姓名],[工时] from [技师排班] order by rowid"),
              (QStringList{"01|甲|0", "02|乙乙|7.5", "03|丙|0"}));

    // Cancel drops the change; moving on posts a pending one.
    q.first();
    q.edit();
    q.setField("技师", "不要");
    q.cancel();
    EXPECT_EQ(q.field("技师").asString(), "甲");
    q.edit();
    q.setField("工时", 1);
    q.next();
    // The value is read from the table, which proves that next() wrote the pending edit and did
    // not merely keep it in memory.
    EXPECT_EQ(scalar("select [工时] from [技师排班] where [编号]='01'").toDouble(), 1.0);

    EXPECT_THROW(q.setField("工时", 2), DatabaseError);  // not editing
}

TEST_F(QueryEditing, AppendRowByTablePositionAndRecordByName) {
    Query q(db(), "select [姓名],[编号],[班次] from [技师排班] where [编号]<:bh");
    // The bound "03" selects rows 01 and 02 only. Rows appended later do not meet the condition
    // but still join the open list, because appending does not run the select again.
    q.bindText("bh", "03");
    q.open();
    EXPECT_EQ(q.recordCount(), 2);

    // Positions are the table's (编号, 姓名, 班次, ...), not the select's.
    q.appendRow({QString("04"), QString("丁")});
    EXPECT_EQ(q.recordCount(), 3);
    // The appended row goes last and becomes current, so its fields can be read at once.
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_EQ(q.field("姓名").asString(), "丁");
    EXPECT_EQ(q.field("班次").asString(), "早班");  // the default fills the rest

    q.appendRecord({{"编号", QString("05")}, {"起始时间", QTime(11, 0)}, {"姓名", "戊"}});
    EXPECT_EQ(q.field("编号").asString(), "05");
    EXPECT_EQ(q.recordCount(), 4);

    // The table has five columns, so six values are refused even though all are null.
    EXPECT_THROW(q.appendRow(std::vector<QVariant>(6, QVariant())), DatabaseError);
    EXPECT_THROW(q.appendRecord({{"没有", 1}}), DatabaseError);

    EXPECT_EQ(rowsAsText("select [编号],[姓名],[班次],[起始时间] from [技师排班] order by rowid"),
              (QStringList{"01|甲|早班|08:00:00", "02|乙|早班|09:00:00", "03|丙|早班|10:00:00",
                           "04|丁|早班|", "05|戊|早班|11:00:00"}));
}

TEST_F(QueryEditing, DeleteCurrentRemovesTheRowByRowid) {
    // Two rows with the same values: the rowid tells them apart.
    execute("insert into [技师排班] ([编号],[姓名]) values ('02','乙')");
    Query q(db(), "select * from [技师排班] where [编号]='02'");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    q.deleteCurrent();
    EXPECT_EQ(q.recordCount(), 1);
    // The row after the deleted one moves up and becomes current.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(scalar("select count(*) from [技师排班] where [编号]='02'").toInt(), 1);
    q.deleteCurrent();
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.eof());
    EXPECT_THROW(q.deleteCurrent(), DatabaseError);
    EXPECT_EQ(rowsAsText("select [编号] from [技师排班] order by rowid"),
              (QStringList{"01", "03"}));
}

// The filtered list and the full list number their rows differently: 02 is first in the one and
// second in the other. A delete has to remove the same row from both, or clearing the filter would
// bring back the wrong rows.
TEST_F(QueryEditing, DeleteInAFilteredListKeepsTheRestInStep) {
    Query q(db(), "select [编号],[姓名] from [技师排班] order by [编号]");
    q.open();
    q.setFilter(ListFilter::notEquals("编号", "01"));
    ASSERT_EQ(q.recordCount(), 2);
    q.deleteCurrent();  // 02
    EXPECT_EQ(q.field("编号").asString(), "03");
    q.clearFilter();
    EXPECT_EQ(q.recordCount(), 2);
    q.last();
    EXPECT_EQ(q.field("姓名").asString(), "丙");
}

TEST_F(QueryEditing, OnlySelectsOfOneTableAreEditable) {
    execute("create table other ([编号] text, x integer)");
    // Each of these breaks the link from a shown row to one table row: an aggregate, distinct, a
    // computed column, a join and a union.
    const char* readOnly[] = {
        "select count(*) from [技师排班]",
        "select distinct [班次] from [技师排班]",
        "select [编号], [工时]*2 as [双倍] from [技师排班]",
        "select a.[编号], b.x from [技师排班] a, other b where a.[编号]=b.[编号]",
        "select [班次] from [技师排班] union select [编号] from other",
    };
    for (const char* sql : readOnly) {
        Query q(db(), sql);
        q.open();
        EXPECT_FALSE(q.isEditable()) << sql;
        EXPECT_THROW(q.appendRow({}), DatabaseError) << sql;
    }
    // A star, a table alias, a quoted table name and a subquery in the condition leave that link
    // intact.
    const char* editable[] = {
        "select * from [技师排班]",
        "select t.[姓名] from [技师排班] t where t.[编号]='01'",
        "select [姓名] from \"技师排班\" where [姓名] in (select [姓名] from [技师排班]) "
        "order by 1",
    };
    for (const char* sql : editable) {
        Query q(db(), sql);
        q.open();
        EXPECT_TRUE(q.isEditable()) << sql;
        // This compares pointers, not text. It works because sql is copied from the same array,
        // and it picks out the star select, which shows all five columns.
        EXPECT_EQ(q.fieldCount(), sql == editable[0] ? 5 : 1) << sql;
    }
}

// In SQLite an integer primary key is the rowid itself, so setting ID to 40 moves the row to rowid
// 40. The second post and the delete succeed only if the query takes up the new rowid after the
// first post.
TEST_F(QueryEditing, ChangingTheIntegerKeyKeepsTheRowAddressable) {
    execute("create table keyed ([ID] integer primary key autoincrement, [名称] text)");
    execute("insert into keyed ([名称]) values ('a')");
    Query q(db(), "select * from keyed");
    q.open();
    q.edit();
    q.setField("ID", 40);
    q.post();
    q.edit();
    q.setField("名称", "b");
    q.post();
    EXPECT_EQ(rowsAsText("select * from keyed"), (QStringList{"40|b"}));
    q.deleteCurrent();
    EXPECT_EQ(scalar("select count(*) from keyed").toInt(), 0);
}
