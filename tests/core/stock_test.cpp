/*
 * Checks that a stock change reaches both the goods item's total and the row of the named
 * warehouse, and that AdjustWarehouseStock changes only the row. The steps build on each other in
 * one database, so each expected number depends on the calls before it.
 */
#include "core/stock.h"

#include <gtest/gtest.h>

#include "support/database_fixture.h"

namespace {

class StockTest : public DatabaseFixture {
  protected:
    double onHand(const QString& code) {
        return scalar(QStringLiteral("select [当前库存] from [商品信息] where [项目编码]='%1'")
                          .arg(code))
            .toDouble();
    }
    QVariant inWarehouse(const QString& code, const QString& warehouse) {
        return scalar(QStringLiteral("select [数量] from [商品库存] where [项目编码]='%1' and "
                                     "[仓库名称]='%2'")
                          .arg(code, warehouse));
    }
};

TEST_F(StockTest, ChangesChainAndMissingRowsAreInsertedWithTheChange) {
    execute(
        "insert into [商品信息] ([项目编码],[项目名称],[当前库存],[进货标记]) "
        "values('G1','可乐',10,1)");
    execute("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values('G1','主仓库',4)");

    // Both changes must add up: the total goes 10 - 3 - 2 = 5 and the warehouse 4 - 3 - 2 = -1.
    AdjustStock("G1", kMainWarehouse, -3);
    AdjustStock("g1", kMainWarehouse, -2);  // codes compare without case, as on the desk
    EXPECT_DOUBLE_EQ(onHand("G1"), 5);
    EXPECT_DOUBLE_EQ(inWarehouse("G1", "主仓库").toDouble(), -1) << "stock may go negative";

    // This warehouse has no row yet, so one is inserted with 7, and the total rises from 5 to 12.
    AdjustStock("G1", "二号仓", 7);
    EXPECT_DOUBLE_EQ(onHand("G1"), 12);
    EXPECT_DOUBLE_EQ(inWarehouse("G1", "二号仓").toDouble(), 7);

    // A code without a goods item still keeps its warehouse row.
    AdjustStock("NONE", kMainWarehouse, -1);
    EXPECT_DOUBLE_EQ(inWarehouse("NONE", "主仓库").toDouble(), -1);

    // The warehouse alone leaves the total alone.
    AdjustWarehouseStock("G1", kMainWarehouse, -5);
    EXPECT_DOUBLE_EQ(onHand("G1"), 12);
    EXPECT_DOUBLE_EQ(inWarehouse("G1", "主仓库").toDouble(), -6);
    // Two rows for G1 and one for NONE; the lower-case g1 made no row of its own.
    EXPECT_EQ(scalar("select count(*) from [商品库存]").toInt(), 3);
}

}  // namespace
