/*
 * Builds the layout of the printed stock document once and fills it again for each preview. The
 * constructor describes a list design, has BuildListLayout turn it into bands, and then adds two
 * labels to the summary band. Preview finds the labels by name, so a name changed in the
 * constructor must be changed there as well.
 */
#include "inventory/stock_document_report.h"

#include "core/current_operator.h"
#include "platform/data/query.h"
#include "platform/report/list_layout.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

// Appended to right-aligned text so that it ends a little short of the right edge.
const QString kFourBlanks = QStringLiteral("    ");

// The titles used below are also column names of [临时货单]. Only the two money columns get a fixed
// two-decimal format; the quantity is passed without one.
ListColumn Column(const QString& title, double widthMm, ListColumn::Foot foot,
                  const QString& footText = {}) {
    const bool money = title == QStringLiteral("单价") || title == QStringLiteral("金额");
    return {title, title, widthMm, money ? QStringLiteral("0.00") : QString(), foot, footText};
}

}  // namespace

TcgjhreportForm::TcgjhreportForm() {
    using Foot = ListColumn::Foot;
    ListDesign design;
    design.caption = QStringLiteral("进货单");
    design.fontPointSize = 10;
    design.titleBandMm = 24;
    design.title = QStringLiteral("采购进货单据");
    design.titleRect = QRectF(0, 2, 190, 10);
    design.titlePointSize = 15;
    design.labels = {
        {QStringLiteral("填单日期："), QRectF(0, 16, 90, 6), QStringLiteral("QRLabel2")},
        {QStringLiteral("货单编号："), QRectF(90, 16, 100, 6), QStringLiteral("QRLabel3"), true}};
    // The widths add up to 30 + 50 + 20 + 28 + 28 + 34 = 190 mm, the same as the title and as the
    // two header labels (90 + 100), so widening one column means narrowing another.
    design.columns = {
        Column(QStringLiteral("项目编码"), 30, Foot::Count),
        Column(QStringLiteral("项目名称"), 50, Foot::Text, QStringLiteral("--------")),
        Column(QStringLiteral("单位"), 20, Foot::Text, QStringLiteral("----")),
        Column(QStringLiteral("单价"), 28, Foot::Text, QStringLiteral("----")),
        Column(QStringLiteral("数量"), 28, Foot::Sum),
        Column(QStringLiteral("金额"), 34, Foot::Sum)};
    design.countName = QStringLiteral("QRLabel10");
    // The summary band holds the maker and the time of making under the
    // cells.
    design.summaryMm = 22;
    // The labels added below reach from 12 to 18 mm, past these 7 mm and within the band's 22 mm.
    design.footMm = 7;
    design.clipSums = false;
    BuildListLayout(layout, design);

    // The band pointer is used unchecked, so this has to stay after BuildListLayout.
    ReportBand& summary = *layout.band(BandKind::Summary);
    summary.addLabel(QStringLiteral("制 表 人："), QRectF(0, 12, 90, 6))
        .named(QStringLiteral("QRLabel14"));
    summary.addLabel(QStringLiteral("制表时间："), QRectF(90, 12, 100, 6))
        .rightAligned()
        .named(QStringLiteral("QRLabel15"));
}

// The layout outlives a single preview, so each variable text is set again here; one left out
// would still show the previous document. The maker and the time are those of the preview, not of
// the save.
void TcgjhreportForm::Preview(const QString& title, const QString& dateText,
                              const QString& numberText, const Query& lines) {
    layout.setText(QStringLiteral("QRLabel1"), title);
    layout.setText(QStringLiteral("QRLabel2"), QStringLiteral("填单日期：") + dateText);
    layout.setText(QStringLiteral("QRLabel3"),
                   QStringLiteral("货单编号：") + numberText + kFourBlanks);
    layout.setText(QStringLiteral("QRLabel14"),
                   QStringLiteral("制 表 人：") + CurrentOperatorName());
    layout.setText(QStringLiteral("QRLabel15"),
                   QStringLiteral("制表时间：") +
                       Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + kFourBlanks);
    PreviewListRows(layout, QStringLiteral("QRLabel10"), lines);
}
