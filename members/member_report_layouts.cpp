/*
 * Describes the printed member lists as tables of columns and turns each into the design that
 * ListReport draws. A report's constructor passes its MemberReportDesign to MemberListReport,
 * where ListDesignOf works out column widths, summary cells and header labels. The labels start
 * without text under fixed names; SetPeriod, SetMaker and SetCount fill them by those names, so
 * they have to run before the list is printed.
 */
#include "members/member_report_layouts.h"

namespace {

// In these patterns mm is the month, so minutes are written nn.
const QString kMoney = QStringLiteral("0.00");
const QString kDateTime = QStringLiteral("yyyy-mm-dd hh:nn:ss");
const QString kDate = QStringLiteral("yyyy-mm-dd");

// An amount with two decimals that stays out of the summary line, as for a unit price, where a
// total would mean nothing.
MemberReportColumn Money(const QString& heading, const QString& field = {}, double share = 1) {
    return {heading, field, share, kMoney, false};
}
MemberReportColumn SummedMoney(const QString& heading, const QString& field = {},
                               double share = 1) {
    return {heading, field, share, kMoney, true};
}
// Totalled but without a number format, for points and quantities rather than money.
MemberReportColumn Summed(const QString& heading, const QString& field = {}, double share = 1) {
    return {heading, field, share, {}, true};
}
MemberReportColumn Text(const QString& heading, const QString& field = {}, double share = 1,
                        const QString& format = {}) {
    return {heading, field, share, format, false};
}

}  // namespace

namespace {

// The columns share the printable width; the count opens the summary line,
// under the first column.
ListDesign ListDesignOf(const MemberReportDesign& member) {
    ListDesign design = RuledListDesign(member.title, member.sideMarginMm);
    design.caption = member.caption;
    design.titleName.clear();
    const double width = design.titleRect.width();
    // Both labels share one row from 13 to 18, and the title band of 19 leaves room for it. The
    // period takes the left 70 percent of the width, the maker the remaining 30.
    if (member.headerLabels) {
        design.titleBandMm = 19;
        design.labels = {{{}, QRectF(0, 13, width * 0.7, 5), kReportPeriodLabel},
                         {{}, QRectF(width * 0.7, 13, width * 0.3, 5), kReportMakerLabel, true}};
    }
    // Shares are relative weights and need not add up to a round number. In the member list they
    // total 10.8, so on a width of 108 the share 0.5 of 性别 gives 5 and the share 1.1 of 会员编号 gives
    // 11. Adding a column therefore narrows the others. At least one column with a positive share
    // is needed, or the division below has no valid divisor.
    double shares = 0;
    for (const MemberReportColumn& column : member.columns) shares += column.share;
    for (const MemberReportColumn& column : member.columns) {
        // The list is empty only for the first column, which gets the count even if it is marked
        // as summed. The designs below each open with a text column, so no total is lost to this.
        const ListColumn::Foot foot = design.columns.empty() ? ListColumn::Foot::Count
                                      : column.summed        ? ListColumn::Foot::Sum
                                                             : ListColumn::Foot::None;
        // Without a field of its own a column reads the field named like its heading, so rewording
        // such a heading also changes what is read. To change only the printed word, pass the old
        // name as the field.
        design.columns.push_back({column.heading,
                                  column.field.isEmpty() ? column.heading : column.field,
                                  width * column.share / shares, column.format, foot});
    }
    // Ties the summary line's count to the name that SetCount and PreviewLines use; the three must
    // stay the same.
    design.countName = kReportCountLabel;
    return design;
}

}  // namespace

MemberListReport::MemberListReport(const MemberReportDesign& design)
    : ListReport(ListDesignOf(design)) {}

// The label exists only in designs with headerLabels set, which here are the bills, transfer,
// recharge and count-card recharge lists. The same holds for SetMaker.
void MemberListReport::SetPeriod(const QString& from, const QString& to) {
    layout.setText(kReportPeriodLabel,
                   QStringLiteral("统计时间：") + from + QStringLiteral(" 至 ") + to);
}

void MemberListReport::SetMaker(const QString& operatorName) {
    layout.setText(kReportMakerLabel, QStringLiteral("制表人：") + operatorName);
}

void MemberListReport::SetCount(int count) {
    layout.setText(kReportCountLabel, RecordCountText(count));
}

// Several headings are shorter than their fields: 卡余额 reads 储值卡余额 and 消费额 reads 累计消费金额. Points are
// totalled without decimals being forced on them.
ThyxxreportForm::ThyxxreportForm()
    : MemberListReport(
          {QStringLiteral("会员信息报表"),
           QStringLiteral("会员信息表"),
           6.5,
           false,
           {Text(QStringLiteral("会员编号"), {}, 1.1), Text(QStringLiteral("会员姓名")),
            Text(QStringLiteral("性别"), {}, 0.5), Text(QStringLiteral("生日"), {}, 1.1, kDate),
            Text(QStringLiteral("电话"), {}, 1.2),
            Text(QStringLiteral("卡类型"), QStringLiteral("会员卡类型")),
            SummedMoney(QStringLiteral("卡余额"), QStringLiteral("储值卡余额")),
            SummedMoney(QStringLiteral("消费额"), QStringLiteral("累计消费金额")),
            Text(QStringLiteral("会员等级")),
            Summed(QStringLiteral("积分"), QStringLiteral("当前积分"), 0.8),
            Text(QStringLiteral("登记日期"), {}, 1.1, kDate)}}) {}

ThyxfqkreportForm::ThyxfqkreportForm()
    : MemberListReport(
          {QStringLiteral("会员消费情况"),
           QStringLiteral("会员消费情况"),
           9,
           true,
           {Text(QStringLiteral("会员编号")), Text(QStringLiteral("会员姓名")),
            Text(QStringLiteral("结帐单号"), QStringLiteral("帐单号"), 1.5),
            SummedMoney(QStringLiteral("消费金额")), SummedMoney(QStringLiteral("计次卡消费")),
            SummedMoney(QStringLiteral("储值卡消费")), SummedMoney(QStringLiteral("实收金额")),
            Text(QStringLiteral("结算时间"), {}, 1.8, kDateTime),
            Text(QStringLiteral("结算状态"))}}) {}

// The shares add up to 10, so each tenth is one percent of the width: 1.4 gives the item name 14
// percent and 1.8 gives the time 18. Only 应收金额 is totalled; the quantity is plain text and gets no
// sum.
TgrxfmxreportForm::TgrxfmxreportForm()
    : MemberListReport(
          {QStringLiteral("个人消费明细"),
           QStringLiteral("个人消费明细"),
           9,
           false,
           {Text(QStringLiteral("项目名称"), QStringLiteral("消费项目"), 1.4),
            Money(QStringLiteral("单价"), QStringLiteral("项目单价"), 0.8),
            Text(QStringLiteral("数量"), QStringLiteral("消费数量"), 0.6),
            SummedMoney(QStringLiteral("金额"), QStringLiteral("应收金额"), 0.9),
            Text(QStringLiteral("消费时间"), QStringLiteral("入帐时间"), 1.8, kDateTime),
            Text(QStringLiteral("手牌号"), {}, 0.8), Text(QStringLiteral("服务生"), {}, 0.8),
            Text(QStringLiteral("记帐人"), {}, 0.8), Text(QStringLiteral("帐单号"), {}, 1.5),
            Text(QStringLiteral("折扣"), QStringLiteral("打折比例"), 0.6)}}) {}

// The count label's name goes along so that the number of lines is filled in as part of the
// preview; callers need no SetCount first.
void TgrxfmxreportForm::PreviewLines(const Query& lines) {
    PreviewListRows(layout, kReportCountLabel, lines);
}

// The amount is deliberately a Money column and not a SummedMoney one, so the summary line shows
// just the count.
ThyzzhzreportForm::ThyzzhzreportForm()
    : MemberListReport(
          {QStringLiteral("会员转帐汇总表"),
           QStringLiteral("会员转帐汇总表"),
           35.5,
           true,
           {Text(QStringLiteral("会员编号")), Text(QStringLiteral("会员姓名")),
            Text(QStringLiteral("转帐类型"), {}, 0.8), Money(QStringLiteral("转帐金额")),
            Text(QStringLiteral("转帐时间"), {}, 1.8, kDateTime),
            Text(QStringLiteral("经手人"))}}) {}

ThyczhzreportForm::ThyczhzreportForm()
    : MemberListReport(
          {QStringLiteral("会员充值汇总报表"),
           QStringLiteral("会员充值汇总表"),
           33,
           true,
           {Text(QStringLiteral("会员编号")), Text(QStringLiteral("会员姓名")),
            Text(QStringLiteral("充值时间"), {}, 1.8, kDateTime),
            SummedMoney(QStringLiteral("本次充值金额")), SummedMoney(QStringLiteral("折兑后金额")),
            Text(QStringLiteral("收款人"))}}) {}

// Counts and money are totalled separately, the counts without the two-decimal format.
ThyjcczhzreportForm::ThyjcczhzreportForm()
    : MemberListReport(
          {QStringLiteral("会员计次充值报表"),
           QStringLiteral("会员计次充值汇总表"),
           33,
           true,
           {Text(QStringLiteral("会员编号")), Text(QStringLiteral("会员姓名")),
            Text(QStringLiteral("充值时间"), {}, 1.8, kDateTime),
            Summed(QStringLiteral("本次开卡次数")), SummedMoney(QStringLiteral("本次充值金额")),
            Text(QStringLiteral("充值员工"))}}) {}

// Quantity and redeemed points are totalled, but 剩余积分 is a balance per row, and adding balances of
// the same member would count points twice.
TdhspjlreportForm::TdhspjlreportForm()
    : MemberListReport(
          {QStringLiteral("兑换商品记录"),
           QStringLiteral("兑换商品记录"),
           12,
           false,
           {Text(QStringLiteral("会员编号")), Text(QStringLiteral("会员姓名")),
            Text(QStringLiteral("兑换时间"), {}, 1.8, kDateTime), Text(QStringLiteral("项目编码")),
            Text(QStringLiteral("项目名称"), {}, 1.3), Summed(QStringLiteral("兑换数量")),
            Summed(QStringLiteral("兑换分数")), Text(QStringLiteral("剩余积分"))}}) {}
