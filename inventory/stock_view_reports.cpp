/*
 * Defines three goods reports, for current stock, stock alarms and cost analysis. Each constructor
 * builds its layout once from a title and a row of columns, and each Preview hands that layout, a
 * line of text and the caller's query to the shared preview function. The objects hold no rows, so
 * one object can serve repeated previews with different data.
 */
#include "inventory/stock_view_reports.h"

#include "inventory/goods_list_design.h"

// A column takes its heading, its field name and its width. The widths add up to 190 here
// (28+50+16+28+32+36) and in the other two reports, so widening one column means narrowing
// another. Unit cost is a plain column because a sum of prices of different goods has no meaning.
TdqkcreportForm::TdqkcreportForm() {
    BuildGoodsListReport(
        layout, QStringLiteral("当前库存报表"), QStringLiteral("当前库存报表"),
        {GoodsColumn(QStringLiteral("项目编码"), QStringLiteral("项目编码"), 28),
         GoodsColumn(QStringLiteral("项目名称"), QStringLiteral("项目名称"), 50),
         GoodsColumn(QStringLiteral("单位"), QStringLiteral("单位"), 16),
         GoodsColumn(QStringLiteral("单位成本"), QStringLiteral("单位成本"), 28, kMoneyFormat),
         SummedGoodsColumn(QStringLiteral("当前库存"), QStringLiteral("当前库存"), 32),
         SummedGoodsColumn(QStringLiteral("库存总额"), QStringLiteral("库存总额"), 36,
                           kMoneyFormat)});
}

void TdqkcreportForm::Preview(const QString& warehouse, const Query& stock) {
    PreviewGoodsListReport(layout, QStringLiteral("仓库名称：") + warehouse, stock);
}

// The alarm quantity sits beside the current stock so that the two can be compared row by row;
// both are summed.
TkcbjreportForm::TkcbjreportForm() {
    BuildGoodsListReport(
        layout, QStringLiteral("库存报警商品"), QStringLiteral("库存报警商品"),
        {GoodsColumn(QStringLiteral("项目编码"), QStringLiteral("项目编码"), 26),
         GoodsColumn(QStringLiteral("项目名称"), QStringLiteral("项目名称"), 44),
         GoodsColumn(QStringLiteral("单位"), QStringLiteral("单位"), 14),
         SummedGoodsColumn(QStringLiteral("当前库存"), QStringLiteral("当前库存"), 26),
         SummedGoodsColumn(QStringLiteral("报警库存"), QStringLiteral("报警库存"), 26),
         GoodsColumn(QStringLiteral("单位成本"), QStringLiteral("单位成本"), 24, kMoneyFormat),
         SummedGoodsColumn(QStringLiteral("库存总额"), QStringLiteral("库存总额"), 30,
                           kMoneyFormat)});
}

// There is no warehouse or period to name here, so the text argument is empty.
void TkcbjreportForm::Preview(const Query& goods) {
    PreviewGoodsListReport(layout, QString(), goods);
}

// Quantity, cost, amount and gross profit are summed, while unit cost and average price are
// per-item values and are not. Nine columns share the 190 of width, which is why each is narrower
// than in the other reports.
TcbfxreportForm::TcbfxreportForm() {
    BuildGoodsListReport(
        layout, QStringLiteral("成本分析报表"), QStringLiteral("成本分析报表"),
        {GoodsColumn(QStringLiteral("项目编码"), QStringLiteral("项目编码"), 20),
         GoodsColumn(QStringLiteral("项目名称"), QStringLiteral("项目名称"), 34),
         GoodsColumn(QStringLiteral("单位"), QStringLiteral("单位"), 12),
         GoodsColumn(QStringLiteral("单位成本"), QStringLiteral("单位成本"), 18, kMoneyFormat),
         GoodsColumn(QStringLiteral("平均售价"), QStringLiteral("平均售价"), 18, kMoneyFormat),
         SummedGoodsColumn(QStringLiteral("销售数量"), QStringLiteral("销售数量"), 18),
         SummedGoodsColumn(QStringLiteral("销售成本"), QStringLiteral("销售成本"), 22,
                           kMoneyFormat),
         SummedGoodsColumn(QStringLiteral("销售金额"), QStringLiteral("销售金额"), 24,
                           kMoneyFormat),
         SummedGoodsColumn(QStringLiteral("毛利"), QStringLiteral("毛利"), 24, kMoneyFormat)});
}

// The dates arrive as text and are printed in the form the caller gives them.
void TcbfxreportForm::Preview(const QString& startDate, const QString& endDate, const Query& rows) {
    PreviewGoodsListReport(
        layout, QStringLiteral("统计日期：") + startDate + QStringLiteral(" 至 ") + endDate, rows);
}
