/*
 * Builds the layout of the printed technician list once, in the constructor, and fills it for each
 * print. The caller sets the summary text and then passes its open query to Preview, which loads
 * the rows and shows the result.
 */
#include "settings/technician_list_report.h"

#include "platform/data/query.h"
#include "platform/report/list_layout.h"
#include "platform/report/report_preview.h"

namespace {

// The layout is built with this name and SetSummaryText finds the label by it, so both must use
// the same constant.
const QString kSummaryLabel = QStringLiteral("QRLabel9");

}  // namespace

TfwsxxreportForm::TfwsxxreportForm() {
    ListDesign design;
    design.caption = QStringLiteral("服务生信息");
    design.fontPointSize = 10;
    design.title = QStringLiteral("服务生信息");
    // The column widths below add up to the title's 190: 20 + 22 + 12 + 24 + 30 + 40 + 42.
    // Widening one means narrowing another.
    design.titleRect = QRectF(0, 2, 190, 10);
    // The count spans the whole summary line.
    design.columns = {CountedColumn(QStringLiteral("编号"), QStringLiteral("编号"), 20),
                      CountedColumn(QStringLiteral("姓名"), QStringLiteral("姓名"), 22),
                      CountedColumn(QStringLiteral("性别"), QStringLiteral("性别"), 12),
                      CountedColumn(QStringLiteral("服务等级"), QStringLiteral("技师类型"), 24),
                      CountedColumn(QStringLiteral("联系方式"), QStringLiteral("联系方式"), 30),
                      CountedColumn(QStringLiteral("身份证号"), QStringLiteral("身份证号"), 40),
                      CountedColumn(QStringLiteral("描    述"), QStringLiteral("描述"), 42)};
    design.countName = kSummaryLabel;
    BuildListLayout(layout, design);
}

void TfwsxxreportForm::SetSummaryText(const QString& text) { layout.setText(kSummaryLabel, text); }

void TfwsxxreportForm::Preview(const Query& technicians) {
    layout.setDetailRows(technicians);
    PreviewReport(layout);
}
