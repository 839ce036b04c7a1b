/*
 * Describes two printed lists, one of documents and one of document lines, and previews them. Each
 * constructor builds its layout once, and Preview reuses it with a fresh period line and the rows
 * of the query it is given. Neither report runs a query of its own, so the caller must have it
 * opened and filtered beforehand.
 */
#include "inventory/document_query_reports.h"

#include "inventory/goods_list_design.h"

// Each column names its printed heading first and the query's field second: the heading 单据号 prints
// [单号]. The widths add up to 190 here and in the lines report below, so a column made wider should
// take the space from another to keep the total.
TdjhzreportForm::TdjhzreportForm() {
    BuildGoodsListReport(layout, QStringLiteral("单据信息表"), QStringLiteral("单据信息报表"),
                         {GoodsColumn(QStringLiteral("日期"), QStringLiteral("日期"), 18,
                                      QStringLiteral("yyyy-mm-dd")),
                          GoodsColumn(QStringLiteral("单据号"), QStringLiteral("单号"), 27),
                          GoodsColumn(QStringLiteral("类型"), QStringLiteral("类型"), 10),
                          GoodsColumn(QStringLiteral("单位名称"), QStringLiteral("单位名称"), 25),
                          GoodsColumn(QStringLiteral("经手员工"), QStringLiteral("经手员工"), 16),
                          SummedGoodsColumn(QStringLiteral("应付帐款"), QStringLiteral("应付帐款"),
                                            18, kMoneyFormat),
                          SummedGoodsColumn(QStringLiteral("已付帐款"), QStringLiteral("已付帐款"),
                                            18, kMoneyFormat),
                          SummedGoodsColumn(QStringLiteral("应收帐款"), QStringLiteral("应收帐款"),
                                            18, kMoneyFormat),
                          SummedGoodsColumn(QStringLiteral("已收帐款"), QStringLiteral("已收帐款"),
                                            18, kMoneyFormat),
                          GoodsColumn(QStringLiteral("记录人"), QStringLiteral("记录人"), 22)});
}

void TdjhzreportForm::Preview(const QString& startDate, const QString& endDate,
                              const Query& documents) {
    PreviewGoodsListReport(
        layout, QStringLiteral("查询日期：") + startDate + QStringLiteral(" 至 ") + endDate,
        documents);
}

// [单价] is a plain column because a sum of unit prices would mean nothing; [数量] and [金额] carry the
// totals.
TdjmxreportForm::TdjmxreportForm() {
    BuildGoodsListReport(
        layout, QStringLiteral("单据明细报表"), QStringLiteral("商品明细查询报表"),
        {GoodsColumn(QStringLiteral("货单编号"), QStringLiteral("货单编号"), 28),
         GoodsColumn(QStringLiteral("类型"), QStringLiteral("单据类型"), 12),
         GoodsColumn(QStringLiteral("项目编码"), QStringLiteral("项目编码"), 18),
         GoodsColumn(QStringLiteral("项目名称"), QStringLiteral("项目名称"), 30),
         GoodsColumn(QStringLiteral("单位"), QStringLiteral("单位"), 12),
         GoodsColumn(QStringLiteral("单价"), QStringLiteral("单价"), 16, kMoneyFormat),
         SummedGoodsColumn(QStringLiteral("数量"), QStringLiteral("数量"), 16),
         SummedGoodsColumn(QStringLiteral("金额"), QStringLiteral("金额"), 20, kMoneyFormat),
         GoodsColumn(QStringLiteral("发生时间"), QStringLiteral("时间"), 38,
                     QStringLiteral("yyyy-mm-dd hh:nn:ss"))});
}

// The two dates are only printed text here and select no rows.
void TdjmxreportForm::Preview(const QString& startDate, const QString& endDate,
                              const Query& lines) {
    PreviewGoodsListReport(
        layout, QStringLiteral("查询日期：") + startDate + QStringLiteral(" 至 ") + endDate, lines);
}
