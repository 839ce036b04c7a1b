/*
 * Describes the two printed goods lists as data: each function builds a ruled design with title,
 * period line and columns, and the report constructor hands it to ListReport, which does the
 * printing. Column order here is the printed order.
 */
#include "reports/goods_report_layouts.h"

namespace {

using Foot = ListColumn::Foot;
const QString kMoney = QStringLiteral("0.00");

ListDesign SummaryDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("商品消费汇总表"), 25);
    AddRuledTitleLines(design, kLeftLabel, {}, {});
    // Widths add up to the page: 58 + 3 × 34 = 160 mm, with two 25 mm margins 210 mm. The unit
    // price has no sum, as adding averages means nothing.
    design.columns = {
        {QStringLiteral("消费项目"), QStringLiteral("消费项目"), 58, {}, Foot::Count},
        {QStringLiteral("销售数量"), QStringLiteral("销售数量"), 34, {}, Foot::Sum},
        {QStringLiteral("销售单价"), QStringLiteral("销售单价"), 34, kMoney, Foot::Text},
        {QStringLiteral("销售金额"), QStringLiteral("销售金额"), 34, kMoney, Foot::Sum}};
    return design;
}

ListDesign DetailDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("商品消费明细表"), 20);
    AddRuledTitleLines(design, kLeftLabel, {}, {});
    // Here 170 mm of columns and two 20 mm margins make 210 mm, so widening one column means
    // narrowing another.
    design.columns = {
        {QStringLiteral("消费项目"), QStringLiteral("消费项目"), 36, {}, Foot::Count},
        {QStringLiteral("项目单价"), QStringLiteral("项目单价"), 18, kMoney, Foot::Text},
        {QStringLiteral("打折比例"), QStringLiteral("打折比例"), 16, {}, Foot::Text},
        {QStringLiteral("消费数量"), QStringLiteral("消费数量"), 16, {}, Foot::Text},
        {QStringLiteral("应收金额"), QStringLiteral("应收金额"), 20, kMoney, Foot::Sum},
        {QStringLiteral("消费时间"), QStringLiteral("入帐时间"), 34,
         QStringLiteral("yyyy-mm-dd hh:nn:ss"), Foot::Text},
        {QStringLiteral("记帐人"),
         QStringLiteral("记帐人"),
         30,
         {},
         Foot::Text,
         QStringLiteral("------")}};
    return design;
}

}  // namespace

TspxfhzreportForm::TspxfhzreportForm() : ListReport(SummaryDesign()) {}
TspxfmxreportForm::TspxfmxreportForm() : ListReport(DetailDesign()) {}
