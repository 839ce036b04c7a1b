/*
 * Drives the stock query, stock alarm and cost analysis windows through their real controls, on
 * rows written straight into the tables. Each test calls Prepare, which loads the window afresh,
 * then searches or filters and reads the grid, the labels and the text of the print preview. The
 * cost analysis also writes its result to the table 成本分析, which is checked row by row. The clock
 * is fixed because the periods under test are the day it shows.
 */
#include <QCheckBox>
#include <QDateEdit>

#include "inventory/cost_analysis_window.h"
#include "inventory/stock_alarm_window.h"
#include "inventory/stock_query_window.h"
#include "inventory_fixture.h"
#include "platform/data/database_error.h"
#include "platform/ui/grid_look.h"

namespace inventory_test {
namespace {

const QDate kToday(2024, 3, 15);

class StockViewsTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        clock.set(QDateTime(kToday, QTime(10, 30, 0)));
    }
    // Writes the movement line alone and leaves the stock as it is, so a test sets stock and
    // movements independently of each other.
    void AddMovement(const QString& code, const QString& type, double quantity,
                     const QDateTime& at) {
        Query q(db(),
                "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[数量],[时间]) "
                "values('X',:t,:c,:q,:s)");
        q.bindText("t", type);
        q.bindText("c", code);
        q.bindDouble("q", quantity);
        q.bindDateTime("s", at);
        q.exec();
    }
    QString label(QWidget* w, const char* name) { return control<QLabel>(w, name)->text(); }
    // In the order of the labels; purchases come first and transfers third.
    QStringList sums(QWidget* w) {
        QStringList all;
        for (const char* n : {"Label16", "Label17", "Label18", "Label19", "Label20"})
            all << label(w, n);
        return all;
    }
    // The amount is stored as given, not worked out, so the caller keeps it in step with the rest:
    // 10 x 0.8 x 3 = 24.
    void SettledLine(const QString& code, const QString& item, double price, double rate,
                     double quantity, double amount, const QDateTime& at) {
        Query q(db(),
                "insert into [结帐清单] ([帐单号],[项目编码],[消费项目],[项目单价],[打折比例],"
                "[消费数量],[应收金额],[入帐时间]) values('ZD1',:c,:i,:p,:r,:q,:a,:t)");
        q.bindText("c", code);
        q.bindText("i", item);
        q.bindDouble("p", price);
        q.bindDouble("r", rate);
        q.bindDouble("q", quantity);
        q.bindDouble("a", amount);
        q.bindDateTime("t", at);
        q.exec();
    }
};

TEST_F(StockViewsTest, StockQuerySumsTheMovementsOfThePeriodAndSwitchesWarehouses) {
    TdqkccxForm* w = windows->DqkccxForm.get();
    // With no goods there is no current row; the labels must still be set, to blank and 0.00.
    w->Prepare();  // no goods yet
    EXPECT_EQ(GridRows(w, "DBGrid1"), 0);
    EXPECT_EQ(label(w, "Label14"), "");
    EXPECT_EQ(sums(w), QStringList(5, "0.00"));

    AddGoods("G1", "可乐", 2.5, 7.5);
    AddGoods("G2", "雪碧", 3, 4);
    AddGoods("S1", "按摩", 0, 0, false);
    test_rows::AddWarehouse(db(), {.code = "001", .name = "二号库"});
    test_rows::AddWarehouseStock(db(), {.code = "G1", .warehouse = "主仓库", .quantity = 5});
    test_rows::AddWarehouseStock(db(), {.code = "G2", .warehouse = "二号库", .quantity = 4});
    // The first and last second of the day both count, giving 10 + 2.5 = 12.50. The 报溢 line at
    // midnight of the next day is already outside, so its sum stays 0.00.
    AddMovement("G1", "进货", 10, QDateTime(kToday, QTime(0, 0, 0)));
    AddMovement("G1", "进货", 2.5, QDateTime(kToday, QTime(23, 59, 59)));
    AddMovement("G1", "调拨", 3, QDateTime(kToday, QTime(12, 0, 0)));
    AddMovement("G1", "报溢", 1, QDateTime(kToday.addDays(1), QTime(0, 0, 0)));
    w->Prepare();
    EXPECT_EQ(GridRows(w, "DBGrid1"), 2);
    EXPECT_EQ(label(w, "Label14"), "可乐");
    // The total from the goods record, not the 5 held in 主仓库. Once a warehouse is chosen the label
    // shows that warehouse's quantity.
    EXPECT_EQ(label(w, "Label15"), "7.5");
    EXPECT_EQ(sums(w), (QStringList{"12.50", "0.00", "3.00", "0.00", "0.00"}));
    EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->itemText(0), "所有仓库");
    EXPECT_EQ(control<QComboBox>(w, "ComboBox2")->itemText(0), "所有项目");

    auto* warehouse = control<QComboBox>(w, "ComboBox1");
    warehouse->setCurrentIndex(2);  // 二号库
    // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would not
    // reload the list.
    emit warehouse->activated(2);
    EXPECT_EQ(GridRows(w, "DBGrid1"), 1);
    EXPECT_EQ(label(w, "Label14"), "雪碧");
    EXPECT_EQ(label(w, "Label15"), "4");

    PreviewRecorder previews;
    control<QPushButton>(w, "BitBtn3")->click();
    EXPECT_TRUE(previews.last().hasText("仓库名称：二号库"));
    EXPECT_TRUE(previews.last().hasText("记录数：1"));
    // 4 in stock at a price of 3.
    EXPECT_TRUE(previews.last().hasText("12.00"));

    warehouse->setCurrentIndex(0);
    // A keyword without a match has to clear the labels of the item shown before, as in the empty
    // start.
    control<QLineEdit>(w, "Edit1")->setText("zzz");
    control<QPushButton>(w, "BitBtn1")->click();
    EXPECT_EQ(GridRows(w, "DBGrid1"), 0);
    EXPECT_EQ(label(w, "Label14"), "");
    EXPECT_EQ(sums(w), QStringList(5, "0.00"));
}

TEST_F(StockViewsTest, StockAlarmMarksItemsAtOrBelowTheirLevel) {
    AddGoods("G1", "可乐", 2, 5, true, 5);    // at the level: red
    AddGoods("G2", "雪碧", 2, 6, true, 5);    // above: black
    AddGoods("G3", "果汁", 2, -1, true, 0);   // negative: red
    AddGoods("S1", "按摩", 0, -9, false, 0);  // not kept: never listed
    TkcbjForm* w = windows->KcbjForm.get();
    w->Prepare();
    ASSERT_EQ(GridRows(w, "DBGrid1"), 3);
    // The row colours are held by the grid's delegate, so they are asked for there by row number;
    // rows 0 to 2 are G1 to G3.
    auto* delegate =
        qobject_cast<GridLookDelegate*>(control<QTableView>(w, "DBGrid1")->itemDelegate());
    EXPECT_EQ(delegate->look().rowTextColor(0), QColor(255, 0, 0));
    EXPECT_EQ(delegate->look().rowTextColor(1), QColor(Qt::black));
    EXPECT_EQ(delegate->look().rowTextColor(2), QColor(255, 0, 0));

    control<QLineEdit>(w, "Edit1")->setText("可");
    control<QPushButton>(w, "BitBtn1")->click();
    EXPECT_EQ(GridRows(w, "DBGrid1"), 1);
    // Leaves the two red items, G1 and G3. Had the keyword 可 stayed in force, G1 alone would
    // remain.
    control<QCheckBox>(w, "CheckBox1")->setChecked(true);  // drops the keyword
    EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "");
    EXPECT_EQ(GridRows(w, "DBGrid1"), 2);
    PreviewRecorder previews;
    control<QPushButton>(w, "BitBtn3")->click();
    EXPECT_TRUE(previews.last().hasText("库存报警商品"));
    EXPECT_TRUE(previews.last().hasText("记录数：2"));
    w->Prepare();  // the opening restores the full list
    EXPECT_FALSE(control<QCheckBox>(w, "CheckBox1")->isChecked());
    EXPECT_EQ(GridRows(w, "DBGrid1"), 3);
}

TEST_F(StockViewsTest, CostAnalysisBuildsOneRowPerItemFromTheSettledLines) {
    AddGoods("G1", "可乐", 5, 0);
    AddGoods("G2", "雪碧", 1, 0);
    AddGoods("G3", "果汁", 2, 0);
    AddGoods("S1", "按摩", 30, 0, false);
    const QDateTime at(kToday, QTime(12, 0, 0));
    SettledLine("G1", "可乐", 10, 0.8, 3, 24, at);  // 8.00 x 3: price after rate
    SettledLine("G1", "可乐", 10, 1, 1, 10, at);    // then 34 / 4
    // In doubles 0.1 + 0.2 - 0.3 is about 5.6e-17, not 0. The quantity has to be brought to an
    // exact 0 before the division, or the average would be a meaningless quotient of two tiny
    // remainders.
    SettledLine("G2", "雪碧", 1.1, 1, 0.1, 0.11, at);
    SettledLine("G2", "雪碧", 1.1, 1, 0.2, 0.22, at);
    SettledLine("G2", "雪碧", 1.1, 1, -0.3, -0.33, at);  // refund to 0
    SettledLine("G3", "果汁", 0, 1, 2, 0, at);           // complimentary
    SettledLine("S1", "按摩", 50, 1, 1, 50, QDateTime(kToday, QTime(0, 0, 0)));
    // Neither this line without a code nor the one for G9, which is not in the goods, gets a row;
    // that leaves the four items added above.
    SettledLine("", "最低消费", 100, 1, 1, 100, at);
    SettledLine("G9", "未知", 5, 1, 1, 5, at);
    SettledLine("G1", "可乐", 10, 1, 1, 10, QDateTime(kToday.addDays(1), QTime(0, 0, 0)));

    TcbfxForm* w = windows->CbfxForm.get();
    // A leftover of an earlier analysis: opening the window must not show it and the rebuild must
    // not keep it, hence 0 rows and then 4.
    execute("insert into [成本分析] ([项目编码]) values('old')");
    w->Prepare();
    EXPECT_EQ(GridRows(w, "DBGrid1"), 0);
    control<QPushButton>(w, "BitBtn1")->click();
    ASSERT_EQ(GridRows(w, "DBGrid1"), 4);

    struct Row {
        const char* code;
        double average, quantity, cost, amount, profit;
    };
    // For G1 the average is (24 + 10) / 4 = 8.5, the cost 4 x 5 = 20 and the profit 34 - 20 = 14;
    // the line of the next day is left out. G3 was given away, so its cost of 2 x 2 becomes a loss
    // of 4. S1 is not kept in stock but is still analysed.
    const Row rows[] = {
        {"G1", 8.5, 4, 20, 34, 14},
        {"G2", 0, 0, 0, 0, 0},
        {"G3", 0, 2, 4, 0, -4},
        {"S1", 50, 1, 30, 50, 20},
    };
    for (const Row& r : rows) {
        Query q(db(),
                "select [平均售价],[销售数量],[销售成本],[销售金额],[毛利] from [成本分析] "
                "where [项目编码]=:c");
        q.bindText("c", QString::fromUtf8(r.code));
        q.open();
        ASSERT_FALSE(q.eof()) << r.code;
        EXPECT_DOUBLE_EQ(q.field(0).asDouble(), r.average) << r.code;
        EXPECT_DOUBLE_EQ(q.field(1).asDouble(), r.quantity) << r.code;
        EXPECT_DOUBLE_EQ(q.field(2).asDouble(), r.cost) << r.code;
        // Amounts are sums of doubles, so the refunded G2 may end a hair away from 0.
        EXPECT_NEAR(q.field(3).asDouble(), r.amount, 1e-9) << r.code;
        EXPECT_DOUBLE_EQ(q.field(4).asDouble(), r.profit) << r.code;
    }
    // A single line's average is its price after its rate.
    execute("delete from [结帐清单] where [项目编码]='G1' and [打折比例]=1");
    // Only the line at rate 0.8 is left for G1, so the average is 10 x 0.8 = 8.
    control<QPushButton>(w, "BitBtn1")->click();
    EXPECT_DOUBLE_EQ(scalar("select [平均售价] from [成本分析] where [项目编码]='G1'").toDouble(),
                     8);

    auto* kept = control<QCheckBox>(w, "CheckBox1");
    control<QLineEdit>(w, "Edit1")->setText("可");
    // Drops S1, which is not kept in stock, and clears the keyword; with 可 still applied there
    // would be one row, not three.
    kept->setChecked(true);
    EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "");
    EXPECT_EQ(GridRows(w, "DBGrid1"), 3);
    PreviewRecorder previews;
    control<QPushButton>(w, "BitBtn3")->click();
    EXPECT_TRUE(previews.last().hasText("统计日期：2024-03-15 至 2024-03-15"));
    EXPECT_TRUE(previews.last().hasText("记录数：3"));

    // A failing rebuild keeps the previous result.
    const qint64 before = count("select count(*) from [成本分析]");
    // Stops the rebuild at G3. The abort undoes only that insert, so the old rows survive only if
    // clearing and refilling the table share one transaction.
    execute(
        "create trigger [fail] before insert on [成本分析] when new.[项目编码]='G3' "
        "begin select raise(abort,'x'); end");
    // Here the error comes out of the click itself, so the test catches it instead of reading a
    // reported message.
    EXPECT_THROW(control<QPushButton>(w, "BitBtn1")->click(), DatabaseError);
    EXPECT_EQ(count("select count(*) from [成本分析]"), before);
    EXPECT_EQ(GridRows(w, "DBGrid1"), 3);
}

}  // namespace
}  // namespace inventory_test
