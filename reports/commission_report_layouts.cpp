/*
 * Describes the two commission printouts as ListDesign values, which the report constructors build
 * and pass to ListReport. The forms that own the reports fill in the labels and supply the rows at
 * preview time.
 */
#include "reports/commission_report_layouts.h"

namespace {

using Foot = ListColumn::Foot;
const QString kMoney = QStringLiteral("0.00");

ListDesign TotalsDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("服务生提成统计表"), 25);
    AddRuledTitleLines(design, kLeftLabel, kRightLabel, {});
    // The widths add up to 160, which with 25 on each side makes 210, the width of an A4 sheet in
    // millimetres.
    design.columns = {
        {QStringLiteral("技师编号"), QStringLiteral("技师编号"), 50, {}, Foot::Count},
        {QStringLiteral("技师姓名"), QStringLiteral("技师姓名"), 55},
        {QStringLiteral("提成金额"), QStringLiteral("提成金额"), 55, kMoney, Foot::Sum}};
    design.sumCaption = QStringLiteral("提成合计：");
    return design;
}

ListDesign DetailDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("员工提成明细表"), 28);
    // The widths make 154, plus twice 28 again 210, so a wider column must take its room from
    // another. The rate has no format, since "0.00" would cut a ratio of 0.125 to two decimals.
    design.columns = {
        {QStringLiteral("服务时间"), QStringLiteral("服务时间"), 34,
         QStringLiteral("yyyy-mm-dd hh:nn:ss"), Foot::Count},
        {QStringLiteral("服务项目"), QStringLiteral("服务项目"), 30, {}, Foot::Text},
        {QStringLiteral("提成类型"), QStringLiteral("提成类型"), 22, {}, Foot::Text},
        {QStringLiteral("消费总额"), QStringLiteral("消费总额"), 24, kMoney, Foot::Sum},
        {QStringLiteral("提成比例"), QStringLiteral("提成比例"), 20, {}, Foot::Text},
        {QStringLiteral("提成金额"), QStringLiteral("提成金额"), 24, kMoney, Foot::Sum}};
    return design;
}

}  // namespace

TygtctjreportForm::TygtctjreportForm() : ListReport(TotalsDesign()) {}
TygtcmxreportForm::TygtcmxreportForm() : ListReport(DetailDesign()) {}
