/*
 * Checks how grid cells turn into text and alignment, from the plain number formatting of
 * MoneyText up to a QTableView over a QueryTableModel. The fixture fills a few tables whose
 * columns need different treatment, and shown() runs a select and returns what the grid would
 * display. Money is recognised by its right alignment and two decimals; other values are expected
 * without that alignment.
 */
#include "platform/data/grid_columns.h"

#include <gtest/gtest.h>

#include <QTableView>

#include "platform/data/query.h"
#include "platform/data/query_table_model.h"
#include "scratch_database.h"

namespace {

// Halves go to the even cent: 0.125 and 0.375 are exact in binary, so they are true ties and
// become 0.12 and 0.38. A value that rounds to zero loses its sign, so -0.001 gives 0.00, and
// large amounts are written out in full.
TEST(MoneyText, TwoDecimalsCentsHalfToEvenNoExponentNoMinusZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {50, "50.00"},
        {150.5, "150.50"},
        {0, "0.00"},
        {-30, "-30.00"},
        {-2.7755575615628914e-17, "0.00"},  // what 0.30 - 0.10 - 0.20 leaves
        {0.1 + 0.2, "0.30"},
        {0.125, "0.12"},
        {0.375, "0.38"},
        {-0.001, "0.00"},
        {356.5, "356.50"},
        {99999999.99, "99999999.99"},
        {-99999999.99, "-99999999.99"},
        {1234567890123.45, "1234567890123.45"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// A few tables shaped as the club's, one row of each, shown in a grid.
class GridColumnsTest : public ScratchDatabase {
  protected:
    void SetUp() override {
        // The base class has to run first, as the statements below need its db().
        ScratchDatabase::SetUp();
        db().executeScript(R"(
            create table [结帐清单] ([帐单号] text, [消费项目] text, [项目单价] real,
                [打折比例] real, [消费数量] real, [应收金额] real, [入帐时间] datetime);
            insert into [结帐清单] values ('ZD1', '可乐', 20, 0.8, 1.5, 24, '2026-12-27 00:00:00');
            insert into [结帐清单] values ('ZD1', '毛巾', 20.5, 1, 2, -30, '2026-12-27 13:05:09');
            create table [会员信息] ([会员编号] text, [会员卡类型] text, [储值卡余额] real,
                [当前积分] integer, [生日] datetime);
            insert into [会员信息] values ('M1', '储值卡', 150.5, 1200, '1990-07-08 00:00:00');
            insert into [会员信息] values ('M2', '浴资卡', 13, 0, '1990-07-08 00:00:00');
            create table [经营情况] ([项目名称] text, [发生金额(元)] text);
            insert into [经营情况] values ('销售收入', '268');
            insert into [经营情况] values ('毛利率', '12.5%');
            create table [全天计费] ([全天计费] time);
            insert into [全天计费] values ('1899-12-30 12:00:00');
        )");
    }

    // The texts and the alignments of a select's cells, as the grid shows
    // them: "text|R" where the cell is right aligned.
    QStringList shown(const QString& sql) {
        // The model keeps a pointer to the query and the view one to the model. Declared in this
        // order, they are destroyed in reverse and none outlives what it points to.
        Query q(db(), sql);
        q.open();
        QueryTableModel model(&q);
        QTableView view;
        view.setModel(&model);
        QStringList cells;
        // Cells are collected row by row, so two rows of five columns give ten strings in reading
        // order.
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = view.model()->index(row, column);
                // A cell without an alignment of its own returns an invalid value, which toInt()
                // turns into 0, so it gets no mark.
                const int alignment = index.data(Qt::TextAlignmentRole).toInt();
                cells << index.data().toString() +
                             (alignment == int(Qt::AlignRight | Qt::AlignVCenter) ? "|R" : "");
            }
        }
        return cells;
    }
};

TEST_F(GridColumnsTest, MoneyByWhereTheColumnComesFromAndTheRestAsStored) {
    // A column taken straight from a table keeps its treatment under an alias, while a computed
    // one has only its name: 24 and -30 sum to -6.00 as [金额], but the count stays 2. The card
    // balance is decided row by row, 150.50 for one card type and a plain 13 for the other. Text
    // that is no number, such as 12.5%, stays as it is but is aligned with its column. Midnight is
    // shown for [入帐时间] and left out for [生日].
    const struct {
        const char* what;
        const char* sql;
        QStringList cells;
    } cases[] = {
        {"money, rate, quantity and a date-time at midnight",
         "select [项目单价],[打折比例],[消费数量],[应收金额],[入帐时间] from [结帐清单] "
         "order by rowid",
         {"20.00|R", "0.8", "1.5", "24.00|R", "2026-12-27 00:00:00", "20.50|R", "1", "2",
          "-30.00|R", "2026-12-27 13:05:09"}},
        {"money under another name",
         "select [项目单价] as [单价],[应收金额] as [消费金额] from [结帐清单] where "
         "[消费项目]='可乐'",
         {"20.00|R", "24.00|R"}},
        {"computed money by its name, a computed count as it is",
         "select sum([应收金额]) as [金额],count(*) as [笔数],max([入帐时间]) as [最后] from "
         "[结帐清单]",
         {"-6.00|R", "2", "2026-12-27 13:05:09"}},
        {"a card balance is money on a stored-value card only, points as they are",
         "select [会员卡类型],[储值卡余额],[当前积分],[生日] from [会员信息] order by rowid",
         {"储值卡", "150.50|R", "1200", "1990-07-08", "浴资卡", "13", "0", "1990-07-08"}},
        {"money kept as text",
         "select * from [经营情况] order by rowid",
         {"销售收入", "268.00|R", "毛利率", "12.5%|R"}},
        {"a time of day", "select * from [全天计费]", {"12:00:00"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(QString::fromUtf8(c.sql)), c.cells) << c.what;
}

// The same dataset given another statement shows by its new columns.
TEST_F(GridColumnsTest, ANewStatementOnTheDatasetIsShownByItsOwnColumns) {
    Query q(db(), "select [应收金额] from [结帐清单] order by rowid");
    q.open();
    QueryTableModel model(&q);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "24.00");
    // Both statements have a single column at index 0, so anything remembered by position from the
    // first would show 1.5 as 1.50, right aligned.
    q.setSql("select [消费数量] from [结帐清单] order by rowid");
    q.open();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1.5");
    // An invalid value leaves the alignment to the view's default.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::TextAlignmentRole).isValid());
}

}  // namespace
