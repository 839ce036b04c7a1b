/*
 * Defines the printed layouts of four finance lists: summary, detail, operating statement and
 * receivables with payables. Each design function starts from Base, which supplies the ruled page
 * and title lines, and adds its own columns and foot. The constructors at the end hand the
 * finished design to ListReport, so the report classes add no behaviour of their own here.
 */
#include "reports/finance_report_layouts.h"

namespace {

using Foot = ListColumn::Foot;
const QString kMoney = QStringLiteral("0.00");
const QString kDate = QStringLiteral("yyyy-mm-dd");

// Shared start of the four designs, so a change here reaches them all. The second of the three
// label places stays empty; the others take the left label and the print time.
ListDesign Base(const QString& title) {
    ListDesign design = RuledListDesign(title);
    AddRuledTitleLines(design, kLeftLabel, {}, kPrintTimeLabel);
    return design;
}

ListDesign SummaryDesign() {
    ListDesign design = Base(QStringLiteral("费用及收入统计表"));
    // The widths add up to 190 (50 + 35 + 30 + 75), as they do in the other three designs;
    // widening one column means narrowing another.
    design.columns = {{QStringLiteral("项目名称"), QStringLiteral("项目名称"), 50, {}, Foot::Count},
                      {QStringLiteral("总金额"), QStringLiteral("总金额"), 35, kMoney, Foot::Sum},
                      {QStringLiteral("项目类型"), QStringLiteral("项目类型"), 30},
                      {QStringLiteral("附加说明"), QStringLiteral("附加说明"), 75}};
    design.sumCaption = QStringLiteral("金额合计：");
    return design;
}

ListDesign DetailDesign() {
    ListDesign design = Base(QStringLiteral("费用及收入明细表"));
    // The first text of a column is the printed heading and the second the field it reads, which
    // is why 备    注 may be spaced out while the field name 备注 may not.
    design.columns = {{QStringLiteral("日期"), QStringLiteral("日期"), 30, kDate, Foot::Count},
                      {QStringLiteral("金额"), QStringLiteral("金额"), 30, kMoney, Foot::Sum},
                      {QStringLiteral("经办人"), QStringLiteral("经办人"), 30},
                      {QStringLiteral("操作员"), QStringLiteral("操作员"), 30},
                      {QStringLiteral("备    注"), QStringLiteral("备注"), 70}};
    design.sumCaption = QStringLiteral("合计：");
    return design;
}

// No count: the rows are the statement's fixed lines.
ListDesign StatementDesign() {
    ListDesign design = Base(QStringLiteral("经营情况统计表"));
    // The amounts carry neither a money format nor a sum: the statement stores them as finished
    // texts, and its profit rates are percentages that could not be added to amounts.
    design.columns = {{QStringLiteral("项目名称"), QStringLiteral("项目名称"), 80},
                      {QStringLiteral("发生金额(元)"), QStringLiteral("发生金额(元)"), 55},
                      {QStringLiteral("累计金额(元)"), QStringLiteral("累计金额(元)"), 55}};
    return design;
}

ListDesign DocumentsDesign() {
    ListDesign design = Base(QStringLiteral("应收应付汇总表"));
    // The four account columns are each summed on their own. The dashes after Foot::Text are the
    // fixed text for the foot of 类型 and 备注信息, columns with nothing to add up.
    design.columns = {
        {QStringLiteral("日期"), QStringLiteral("日期"), 22, kDate, Foot::Count},
        {QStringLiteral("单位名称"), QStringLiteral("单位名称"), 32},
        {QStringLiteral("类型"),
         QStringLiteral("类型"),
         14,
         {},
         Foot::Text,
         QStringLiteral("----")},
        {QStringLiteral("应付帐款"), QStringLiteral("应付帐款"), 20, kMoney, Foot::Sum},
        {QStringLiteral("已付帐款"), QStringLiteral("已付帐款"), 20, kMoney, Foot::Sum},
        {QStringLiteral("应收帐款"), QStringLiteral("应收帐款"), 20, kMoney, Foot::Sum},
        {QStringLiteral("已收帐款"), QStringLiteral("已收帐款"), 20, kMoney, Foot::Sum},
        {QStringLiteral("备注信息"),
         QStringLiteral("备注"),
         42,
         {},
         Foot::Text,
         QStringLiteral("------------------")}};
    return design;
}

}  // namespace

// Each class differs from the others only in the design it passes on.
TfysrhzreportForm::TfysrhzreportForm() : ListReport(SummaryDesign()) {}
TfysrmxreportForm::TfysrmxreportForm() : ListReport(DetailDesign()) {}
TjyqkreportForm::TjyqkreportForm() : ListReport(StatementDesign()) {}
TysyfhzreportForm::TysyfhzreportForm() : ListReport(DocumentsDesign()) {}
