/*
 * Checks QueryTableModel as the view's side of a Query: it shows the query's filtered rows as text
 * or check marks and writes edits back through it. The model does not follow the query by itself
 * in these tests, so each open or change of filter is followed by reload(). Model rows count from
 * 0 within the filtered rows, and an edit must still reach the right table row.
 */
#include "platform/data/query_table_model.h"

#include <gtest/gtest.h>

#include "platform/data/query.h"
#include "scratch_database.h"

namespace {

class TableModel : public ScratchDatabase {
  protected:
    // The rows cover the cases shown below: whole and broken amounts, a midnight and a timed date,
    // and both states of the boolean.
    void SetUp() override {
        ScratchDatabase::SetUp();
        db().executeScript(R"(
            create table [代金券] ([代金券编号] text collate nocase, [票面金额] real,
                                  [发放时间] datetime, [是否有效] boolean);
            insert into [代金券] values ('A01', 50, '2024-05-01 00:00:00', 1);
            insert into [代金券] values ('A02', 12.5, '2024-05-02 10:20:30', 0);
            insert into [代金券] values ('B01', 100, '2024-05-03 00:00:00', 1);
        )");
    }
};

}  // namespace

TEST_F(TableModel, ShowsTheFilteredRowsAsText) {
    Query q(db(), "select * from [代金券] order by rowid");
    QueryTableModel model(&q);
    EXPECT_EQ(model.rowCount(), 0);  // closed
    q.open();
    // The query was closed when the model was made, so the model has to be told that rows have
    // arrived.
    model.reload();
    model.setCheckColumns({"是否有效"});
    model.setTitle("代金券编号", "编号");
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "编号");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "票面金额");
    // Money with two decimals, a date-time in full also at midnight.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "12.50");
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "2024-05-01 00:00:00");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "2024-05-02 10:20:30");
    EXPECT_EQ(model.data(model.index(0, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(1, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // A check column gives no display text; otherwise the stored 1 would stand beside the check
    // mark.
    EXPECT_FALSE(model.data(model.index(0, 3)).isValid());
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    // Without setEditable(true) the model refuses the write itself, whatever the query would
    // allow.
    EXPECT_FALSE(model.setData(model.index(0, 0), "X"));

    q.setFilter(ListFilter::contains("代金券编号", "a"));
    model.reload();
    EXPECT_EQ(model.rowCount(), 2);
    q.setFilter(ListFilter::equals("代金券编号", "b01"));
    model.reload();
    // The filter ignores case, so "b01" finds B01, which is now model row 0.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "100.00");
}

TEST_F(TableModel, EditsPostThroughTheQuery) {
    Query q(db(), "select * from [代金券] order by rowid");
    q.open();
    QueryTableModel model(&q);
    model.setCheckColumns({"是否有效"});
    model.setEditable(true);
    // Hiding A01 shifts the rows: model row 0 is A02 and row 1 is B01, so an edit that took the
    // model row for a table row would hit the wrong voucher.
    q.setFilter(ListFilter::notEquals("代金券编号", "A01"));
    model.reload();
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsUserCheckable);

    EXPECT_TRUE(model.setData(model.index(1, 1), 80.0));                             // B01
    EXPECT_TRUE(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));  // A02
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "80.00");

    // A second query reads the table, which shows that setData() has already posted without a
    // separate save. It holds all three rows, so A01 can be seen to be untouched.
    Query check(db(), "select [代金券编号],[票面金额],[是否有效] from [代金券] order by rowid");
    check.open();
    QStringList rows;
    // No first() is needed, since a newly opened query stands on its first row.
    for (; !check.eof(); check.next()) {
        rows << check.field(0).asString() + "|" + check.field(1).asString() + "|" +
                    check.field(2).asString();
    }
    EXPECT_EQ(rows, (QStringList{"A01|50|1", "A02|12.5|1", "B01|80|1"}));
}
