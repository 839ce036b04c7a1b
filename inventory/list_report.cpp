/*
 * Builds an A4 goods list and previews it with the rows of a query. The build step places named
 * labels with fixed or empty text and adds the boxed columns; the preview step finds those labels
 * by name, sets their texts, attaches the rows and opens the preview. A layout must therefore be
 * built before it is previewed.
 */
#include "inventory/list_report.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

const QString kHeaderLine = QStringLiteral("QRLabel2");
const QString kPrinted = QStringLiteral("QRLabel3");
const QString kCount = QStringLiteral("QRLabel10");

}  // namespace

void BuildGoodsListReport(ReportLayout& layout, const QString& caption, const QString& title,
                          const std::vector<GoodsListColumn>& columns) {
    layout.caption = caption;
    layout.page = PageSetup::a4();
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);
    ReportBand& top = layout.addBand(BandKind::Title, 22);
    top.addLabel(title, QRectF(0, 2, 190, 10))
        .centred()
        .withFont(QStringLiteral("宋体"), 15, true)
        .named(QStringLiteral("QRLabel1"));
    top.addLabel(QString(), QRectF(0, 15, 100, 6)).named(kHeaderLine);
    top.addLabel(QStringLiteral("打印时间："), QRectF(100, 15, 90, 6))
        .rightAligned()
        .named(kPrinted);
    AddBoxedListColumns(layout, columns, kCount, QStringLiteral("----"));
}

void PreviewGoodsListReport(ReportLayout& layout, const QString& headerLine, const Query& rows) {
    layout.setText(kHeaderLine, headerLine);
    // setText replaces the label's text, so the caption given at build time is repeated here. In
    // the format, MM is the month and mm the minutes, and hh runs from 00 to 23.
    layout.setText(kPrinted, QStringLiteral("打印时间：") +
                                 Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                                 QStringLiteral("    "));
    // Twelve rows give "记录数：12"; a query that is not open gives 0 and is not asked for its count.
    layout.setText(kCount, QStringLiteral("记录数：") +
                               QString::number(rows.isOpen() ? rows.recordCount() : 0));
    layout.setDetailRows(rows);
    PreviewReport(layout);
}
