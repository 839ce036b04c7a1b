#include "inventory/cost_analysis.h"
#include "inventory_fixture.h"

namespace inventory_test {
namespace {

class CostAnalysisRebuildTest : public InventoryTest {};

// Lines of one item under two spellings of its code, written in one order and
// booked in the other: the row takes the code of the line written first, and
// its quantity is kept to six decimals after each addition, as a row updated
// line by line is (0.999999, where a sum of the three would give 1).
TEST_F(CostAnalysisRebuildTest, AddsTheLinesUpInTheOrderTheyWereWritten) {
    AddGoods("G1", "可乐", 1.5, 0);
    execute(
        "insert into [结帐清单] ([帐单号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
        "[应收金额],[入帐时间]) values "
        "('ZD1','g1','可乐',10,1,0.3333333,3.33,'2024-03-15 12:00:00'),"
        "('ZD1','G1','可乐',10,1,0.3333333,3.33,'2024-03-15 11:00:00'),"
        "('ZD1','G1','可乐',10,1,0.3333333,2.67,'2024-03-15 10:00:00')");
    RebuildCostAnalysis(QDateTime(QDate(2024, 3, 15), QTime(0, 0, 0)),
                        QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59)));
    ASSERT_EQ(count("select count(*) from [成本分析]"), 1);
    Query row(
        db(),
        "select [项目编码],[销售数量],[销售金额],[平均售价],[销售成本],[毛利] from [成本分析]");
    row.open();
    EXPECT_EQ(row.field(0).asString(), "g1");
    EXPECT_DOUBLE_EQ(row.field(1).asDouble(), 0.999999);
    EXPECT_NEAR(row.field(2).asDouble(), 9.33, 1e-9);
    EXPECT_DOUBLE_EQ(row.field(3).asDouble(), 9.33);  // 9.33 / 0.999999
    EXPECT_DOUBLE_EQ(row.field(4).asDouble(), 1.5);   // 0.999999 x 1.50
    EXPECT_DOUBLE_EQ(row.field(5).asDouble(), 7.83);
}

}  // namespace
}  // namespace inventory_test
