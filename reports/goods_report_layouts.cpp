#include "reports/goods_report_layouts.h"

namespace {

using Foot = ListReportColumn::Foot;
const QString kMoney = QStringLiteral("0.00");

ListReportDesign SummaryDesign() {
    ListReportDesign design;
    design.title = QStringLiteral("商品消费汇总表");
    design.sideMarginMm = 25;
    design.leftLabel = true;
    design.columns = {
        {QStringLiteral("消费项目"), QStringLiteral("消费项目"), 58},
        {QStringLiteral("销售数量"), QStringLiteral("销售数量"), 34, {}, Foot::Sum},
        {QStringLiteral("销售单价"), QStringLiteral("销售单价"), 34, kMoney, Foot::Dashes},
        {QStringLiteral("销售金额"), QStringLiteral("销售金额"), 34, kMoney, Foot::Sum}};
    return design;
}

ListReportDesign DetailDesign() {
    ListReportDesign design;
    design.title = QStringLiteral("商品消费明细表");
    design.sideMarginMm = 20;
    design.leftLabel = true;
    design.columns = {
        {QStringLiteral("消费项目"), QStringLiteral("消费项目"), 36},
        {QStringLiteral("项目单价"), QStringLiteral("项目单价"), 18, kMoney, Foot::Dashes},
        {QStringLiteral("打折比例"), QStringLiteral("打折比例"), 16, {}, Foot::Dashes},
        {QStringLiteral("消费数量"), QStringLiteral("消费数量"), 16, {}, Foot::Dashes},
        {QStringLiteral("应收金额"), QStringLiteral("应收金额"), 20, kMoney, Foot::Sum},
        {QStringLiteral("消费时间"), QStringLiteral("入帐时间"), 34,
         QStringLiteral("yyyy-mm-dd hh:nn:ss"), Foot::Dashes},
        {QStringLiteral("记帐人"),
         QStringLiteral("记帐人"),
         30,
         {},
         Foot::Dashes,
         QStringLiteral("------")}};
    return design;
}

}  // namespace

TspxfhzreportForm::TspxfhzreportForm() : ListReport(SummaryDesign()) {}
TspxfmxreportForm::TspxfmxreportForm() : ListReport(DetailDesign()) {}
