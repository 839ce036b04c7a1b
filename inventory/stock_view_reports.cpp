#include "inventory/stock_view_reports.h"

#include "inventory/list_report.h"

TdqkcreportForm::TdqkcreportForm() {
    BuildGoodsListReport(
        layout, QStringLiteral("当前库存报表"), QStringLiteral("当前库存报表"),
        {{QStringLiteral("项目编码"), QStringLiteral("项目编码"), 28},
         {QStringLiteral("项目名称"), QStringLiteral("项目名称"), 50},
         {QStringLiteral("单位"), QStringLiteral("单位"), 16},
         {QStringLiteral("单位成本"), QStringLiteral("单位成本"), 28, false, kMoneyFormat},
         {QStringLiteral("当前库存"), QStringLiteral("当前库存"), 32, true},
         {QStringLiteral("库存总额"), QStringLiteral("库存总额"), 36, true, kMoneyFormat}});
}

void TdqkcreportForm::Preview(const QString& warehouse, const Query& stock) {
    PreviewGoodsListReport(layout, QStringLiteral("仓库名称：") + warehouse, stock);
}

TkcbjreportForm::TkcbjreportForm() {
    BuildGoodsListReport(
        layout, QStringLiteral("库存报警商品"), QStringLiteral("库存报警商品"),
        {{QStringLiteral("项目编码"), QStringLiteral("项目编码"), 26},
         {QStringLiteral("项目名称"), QStringLiteral("项目名称"), 44},
         {QStringLiteral("单位"), QStringLiteral("单位"), 14},
         {QStringLiteral("当前库存"), QStringLiteral("当前库存"), 26, true},
         {QStringLiteral("报警库存"), QStringLiteral("报警库存"), 26, true},
         {QStringLiteral("单位成本"), QStringLiteral("单位成本"), 24, false, kMoneyFormat},
         {QStringLiteral("库存总额"), QStringLiteral("库存总额"), 30, true, kMoneyFormat}});
}

void TkcbjreportForm::Preview(const Query& goods) {
    PreviewGoodsListReport(layout, QString(), goods);
}

TcbfxreportForm::TcbfxreportForm() {
    BuildGoodsListReport(
        layout, QStringLiteral("成本分析报表"), QStringLiteral("成本分析报表"),
        {{QStringLiteral("项目编码"), QStringLiteral("项目编码"), 20},
         {QStringLiteral("项目名称"), QStringLiteral("项目名称"), 34},
         {QStringLiteral("单位"), QStringLiteral("单位"), 12},
         {QStringLiteral("单位成本"), QStringLiteral("单位成本"), 18, false, kMoneyFormat},
         {QStringLiteral("平均售价"), QStringLiteral("平均售价"), 18, false, kMoneyFormat},
         {QStringLiteral("销售数量"), QStringLiteral("销售数量"), 18, true},
         {QStringLiteral("销售成本"), QStringLiteral("销售成本"), 22, true, kMoneyFormat},
         {QStringLiteral("销售金额"), QStringLiteral("销售金额"), 24, true, kMoneyFormat},
         {QStringLiteral("毛利"), QStringLiteral("毛利"), 24, true, kMoneyFormat}});
}

void TcbfxreportForm::Preview(const QString& startDate, const QString& endDate, const Query& rows) {
    PreviewGoodsListReport(
        layout, QStringLiteral("统计日期：") + startDate + QStringLiteral(" 至 ") + endDate, rows);
}
