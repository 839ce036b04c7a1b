/*
 * Describes four printed lists as data: each design function names the columns, widths, formats
 * and feet, and a small report class passes the finished design to ListReport. Column positions
 * follow from the order of the entries. The field names must match the columns of the dataset
 * being printed, while the titles are free text. In all four the first column carries the row
 * count.
 */
#include "reports/query_list_layouts.h"

namespace {

using Foot = ListColumn::Foot;
const QString kMoney = QStringLiteral("0.00");
// Here mm is the month and nn the minute. It cannot be swapped with a QDateTime::toString pattern,
// where mm means minutes.
const QString kTime = QStringLiteral("yyyy-mm-dd hh:nn:ss");

// Title and field come as plain narrow literals and are decoded as UTF-8, so the source must be
// compiled with UTF-8 literals or the field names will not match.
ListColumn Col(const char* title, const char* field, double width, const QString& format = {},
               Foot foot = Foot::None, const QString& dashes = QStringLiteral("--------")) {
    return {QString::fromUtf8(title), QString::fromUtf8(field), width, format, foot, dashes};
}

// The widths add up to 190 mm, the width of an upright A4 sheet less 10 mm at each side; widening
// one column means narrowing another.
ListDesign GuestDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("来 宾 信 息"));
    AddRuledTitleLines(design, kLeftLabel, {}, {});
    design.columns = {Col("手牌号", "手牌号", 18, {}, Foot::Count),
                      Col("进店时间", "进店时间", 32, kTime),
                      Col("押金金额", "押金金额", 20, kMoney, Foot::Sum),
                      Col("消费金额", "消费金额", 20, kMoney, Foot::Sum),
                      Col("离店时间", "离店时间", 32, kTime, Foot::Text),
                      Col("当前状态", "当前状态", 20, {}, Foot::Text),
                      Col("结帐单号", "结帐单号", 28, {}, Foot::Text),
                      Col("开单员工", "开单员工", 20, {}, Foot::Text)};
    return design;
}

// Landscape gives 297 - 2 x 10 = 277 mm, which the columns use up exactly: 22 + 9 x 20 + 22 + 33 +
// 20. A further column needs room taken from these.
ListDesign TakingsDesign() {
    ListDesign design =
        RuledListDesign(QStringLiteral("收款员收款明细"), 10, QPageLayout::Landscape);
    AddRuledTitleLines(
        design, kLeftLabel, kRightLabel, {},
        QStringLiteral("注：储值卡消费金额不包含在实收金额中，签单金额已包含在优惠金额中！"));
    design.columns.push_back(Col("收款人", "收款人", 22, {}, Foot::Count));
    // Each name serves as both title and field, so rewording a heading here would also change the
    // column that is read.
    for (const char* name : {"消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡",
                             "微信", "支付宝", "计次卡"}) {
        design.columns.push_back(Col(name, name, 20, kMoney, Foot::Sum));
    }
    design.columns.push_back(Col("会员编号", "会员编号", 22, {}, Foot::Text));
    design.columns.push_back(Col("收款时间", "收款时间", 33, kTime, Foot::Text));
    design.columns.push_back(Col("帐单号", "帐单号", 20, {}, Foot::Text, QStringLiteral("------")));
    return design;
}

// The two variants differ in the report title and in the fields behind amount and time; the
// headings stay the same, so the column headed 消费金额 prints 应收金额 for settled bills. The widths
// total 190 mm in both.
ListDesign ConsumptionDesign(bool settled) {
    ListDesign design = RuledListDesign(settled ? QStringLiteral("离店宾客消费明细")
                                                : QStringLiteral("在店宾客消费明细"));
    const char* amount = settled ? "应收金额" : "消费金额";
    const char* time = settled ? "入帐时间" : "消费时间";
    design.columns = {Col("消费项目", "消费项目", 28, {}, Foot::Count),
                      Col("单价", "项目单价", 14, kMoney, Foot::Text),
                      Col("折扣", "打折比例", 12, {}, Foot::Text),
                      Col("数量", "消费数量", 12, {}, Foot::Text),
                      Col("消费金额", amount, 18, kMoney, Foot::Sum),
                      Col("消费时间", time, 32, kTime, Foot::Text),
                      Col("手牌号", "手牌号", 16, {}, Foot::Text),
                      Col("服务生", "服务生", 16, {}, Foot::Text),
                      Col("记帐人", "记帐人", 16, {}, Foot::Text),
                      Col("帐单号", "帐单号", 26, {}, Foot::Text)};
    return design;
}

// Four money columns of 18 mm are summed; with the others the widths again total 190 mm.
ListDesign BillsDesign() {
    ListDesign design = RuledListDesign(QStringLiteral("结帐状态表"));
    design.columns = {Col("帐单号", "帐单号", 24, {}, Foot::Count),
                      Col("宾客姓名", "宾客姓名", 22),
                      Col("手牌号", "手牌号", 16, {}, Foot::Text, QStringLiteral("------")),
                      Col("已收押金", "已收押金", 18, kMoney, Foot::Sum),
                      Col("消费金额", "消费金额", 18, kMoney, Foot::Sum),
                      Col("实收金额", "实收金额", 18, kMoney, Foot::Sum),
                      Col("优惠金额", "优惠金额", 18, kMoney, Foot::Sum),
                      Col("结算时间", "结算时间", 34, kTime, Foot::Text),
                      Col("结算状态", "结算状态", 22, {}, Foot::Text)};
    return design;
}

}  // namespace

TlbxxreportForm::TlbxxreportForm() : ListReport(GuestDesign()) {}
TskmxreportForm::TskmxreportForm() : ListReport(TakingsDesign()) {}
// The variant is fixed at construction, so the in-house and settled lists need an object each.
TbkxfmxreportForm::TbkxfmxreportForm(bool settled) : ListReport(ConsumptionDesign(settled)) {}
TjzdcxreportForm::TjzdcxreportForm() : ListReport(BillsDesign()) {}
