/*
 * Builds the two printed revenue lists. Each design function starts from a ruled list, adds the
 * title lines with a left and a right label, and appends the columns; the two classes just pass
 * the finished design to ListReport.
 */
#include "reports/revenue_report_layouts.h"

namespace {

using Foot = ListColumn::Foot;
const QString kMoney = QStringLiteral("0.00");
const QString kTime = QStringLiteral("yyyy-mm-dd hh:nn:ss");

ListColumn Money(const QString& name, double width) {
    return {name, name, width, kMoney, Foot::Sum};
}

// The widths 28+12+32+32+4×17+20 make 192, exactly what a 210 mm page leaves between two 9 mm
// margins, so widening one column means narrowing another.
ListDesign DailyDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("日营业报表"), 9);
    AddRuledTitleLines(design, kLeftLabel, kRightLabel, {});
    // Heading first, then data column: the fourth prints [收款时间] under "离店时间".
    design.columns = {
        {QStringLiteral("帐单号"), QStringLiteral("帐单号"), 28, {}, Foot::Count},
        {QStringLiteral("手牌号"), QStringLiteral("手牌号"), 12},
        {QStringLiteral("进店时间"), QStringLiteral("进店时间"), 32, kTime, Foot::Text},
        {QStringLiteral("离店时间"), QStringLiteral("收款时间"), 32, kTime, Foot::Text},
        Money(QStringLiteral("消费金额"), 17),
        Money(QStringLiteral("优惠金额"), 17),
        Money(QStringLiteral("实收金额"), 17),
        Money(QStringLiteral("签单/抹零"), 17),
        {QStringLiteral("结帐状态"), QStringLiteral("结帐状态"), 20, {}, Foot::Text}};
    return design;
}

// 22 + 9×18.6 = 189.4, just inside the 190 left by 10 mm margins.
ListDesign MonthlyDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("月营业报表"));
    AddRuledTitleLines(design, kLeftLabel, kRightLabel, {});
    design.columns.push_back(
        {QStringLiteral("结算日期"), QStringLiteral("结算日期"), 22, {}, Foot::Count});
    for (const char* name : {"消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡",
                             "微信", "支付宝", "计次卡"}) {
        design.columns.push_back(Money(QString::fromUtf8(name), 18.6));
    }
    return design;
}

}  // namespace

TryybbreportForm::TryybbreportForm() : ListReport(DailyDesign()) {}
TyyybbreportForm::TyyybbreportForm() : ListReport(MonthlyDesign()) {}
