#include "reports/revenue_report_layouts.h"

namespace {

using Foot = ListReportColumn::Foot;
const QString kMoney = QStringLiteral("0.00");
const QString kTime = QStringLiteral("yyyy-mm-dd hh:nn:ss");

ListReportColumn Money(const QString& name, double width) {
    return {name, name, width, kMoney, Foot::Sum};
}

ListReportDesign DailyDesign() {
    ListReportDesign design;
    design.title = QStringLiteral("日营业报表");
    design.sideMarginMm = 9;
    design.leftLabel = design.rightLabel = true;
    design.columns = {
        {QStringLiteral("帐单号"), QStringLiteral("帐单号"), 28},
        {QStringLiteral("手牌号"), QStringLiteral("手牌号"), 12},
        {QStringLiteral("进店时间"), QStringLiteral("进店时间"), 32, kTime, Foot::Dashes},
        {QStringLiteral("离店时间"), QStringLiteral("收款时间"), 32, kTime, Foot::Dashes},
        Money(QStringLiteral("消费金额"), 17),
        Money(QStringLiteral("优惠金额"), 17),
        Money(QStringLiteral("实收金额"), 17),
        Money(QStringLiteral("签单/抹零"), 17),
        {QStringLiteral("结帐状态"), QStringLiteral("结帐状态"), 20, {}, Foot::Dashes}};
    return design;
}

ListReportDesign MonthlyDesign() {
    ListReportDesign design;
    design.title = QStringLiteral("月营业报表");
    design.sideMarginMm = 10;
    design.leftLabel = design.rightLabel = true;
    design.columns.push_back({QStringLiteral("结算日期"), QStringLiteral("结算日期"), 22});
    for (const char* name : {"消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡",
                             "微信", "支付宝", "计次卡"}) {
        design.columns.push_back(Money(QString::fromUtf8(name), 18.6));
    }
    return design;
}

}  // namespace

TryybbreportForm::TryybbreportForm() : ListReport(DailyDesign()) {}
TyyybbreportForm::TyyybbreportForm() : ListReport(MonthlyDesign()) {}
