/*
 * Turns a column description into a printable layout with title, header, detail and summary bands.
 * The constructor builds everything once, stacking the title lines downwards and placing the
 * columns from left to right with one running x shared by header, detail and summary. Named labels
 * start empty or with a placeholder, so callers fill them with SetText before Preview attaches the
 * rows and shows the report.
 */
#include "reports/list_report.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

QString PrintTimeText() {
    return QStringLiteral("打印时间：") + Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral("    ");
}

QString RecordCountText(int count) { return QStringLiteral("记录数：") + QString::number(count); }

ListReport::ListReport(const ListReportDesign& design) {
    layout.caption = design.title;
    layout.page = PageSetup::a4(design.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    layout.page.marginsMm = QMarginsF(design.sideMarginMm, 10, design.sideMarginMm, 10);
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);
    const double width = layout.page.printableWidthMm();

    // Running height in millimetres, which is also the y of the next line. The bare title takes
    // 12, one label line makes 18 and a note 24, so the band ends at 25 with its spare millimetre.
    double titleHeight = 12;
    ReportBand& title = layout.addBand(BandKind::Title, titleHeight);
    title.addLabel(design.title, QRectF(0, 1, width, 9))
        .centred()
        .withFont(QStringLiteral("宋体"), 16, true)
        .named(kTitleLabel);
    if (design.leftLabel || design.rightLabel || design.printTime) {
        const double y = titleHeight;
        titleHeight += 6;
        if (design.leftLabel) title.addLabel({}, QRectF(0, y, width / 2, 5)).named(kLeftLabel);
        // The right half of the first line goes to the right label, or to the print time if there
        // is no right label. With both, the print time drops to a second line at y + 6, which is
        // 18, and the band grows by another 6.
        if (design.rightLabel) {
            title.addLabel({}, QRectF(width / 2, y, width / 2, 5))
                .rightAligned()
                .named(kRightLabel);
        } else if (design.printTime) {
            title.addLabel({}, QRectF(width / 2, y, width / 2, 5))
                .rightAligned()
                .named(kPrintTimeLabel);
        }
        if (design.rightLabel && design.printTime) {
            title.addLabel({}, QRectF(width / 2, y + 6, width / 2, 5))
                .rightAligned()
                .named(kPrintTimeLabel);
            titleHeight += 6;
        }
    }
    if (!design.note.isEmpty()) {
        title.addLabel(design.note, QRectF(0, titleHeight, width, 5));
        titleHeight += 6;
    }
    // Set last, because the height is known only after the optional lines are placed.
    title.setHeightMm(titleHeight + 1);

    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 7);
    ReportBand& detail = layout.addBand(BandKind::Detail, 6);
    ReportBand& summary = layout.addBand(BandKind::Summary, 7);
    header.addHLine(0, 0, width);
    header.addHLine(0, 6.8, width);
    summary.addHLine(0, 0.2, width);
    if (design.countLabel) {
        // Kept to the first column's width so that the count does not run into the feet of the
        // columns after it.
        const double countWidth = design.columns.empty() ? width : design.columns.front().widthMm;
        summary.addLabel(RecordCountText(0), QRectF(0, 1, countWidth, 5)).named(kCountLabel);
    }
    double x = 0;
    double previousX = 0;
    bool firstSum = true;
    for (const ListReportColumn& column : design.columns) {
        header.addLabel(column.title, QRectF(x, 1, column.widthMm, 5)).centred().bold().clipped();
        // Amounts stand right, a millimetre clear of the next column.
        const bool amount = column.format == QLatin1String("0.00");
        const QRectF cell(x, 0.5, column.widthMm - 1, 5);
        ReportElement& field = detail.addField(column.field, cell, column.format).clipped();
        if (amount) field.rightAligned();
        if (column.foot == ListReportColumn::Foot::Sum) {
            // The caption fills the cell of the column before the first sum: with widths 30 and 20
            // ahead of it, it starts at 30 and is 20 wide. A sum in the very first column has no
            // room to its left, and since firstSum is cleared all the same, later sums get no
            // caption either.
            if (firstSum && !design.sumCaption.isEmpty() && x > 0) {
                summary.addLabel(design.sumCaption, QRectF(previousX, 1, x - previousX, 5))
                    .rightAligned()
                    .named(QStringLiteral("SumCaption"));
            }
            firstSum = false;
            ReportElement& sum =
                summary.addSum(column.field, QRectF(x, 1, column.widthMm - 1, 5), column.format)
                    .clipped();
            if (amount) sum.rightAligned();
        } else if (column.foot == ListReportColumn::Foot::Dashes) {
            summary.addLabel(column.dashes, QRectF(x, 1, column.widthMm, 5)).clipped();
        }
        // Must be saved before x moves on, as the caption needs the left edge of the preceding
        // column.
        previousX = x;
        x += column.widthMm;
    }
}

void ListReport::Preview(const Query& rows) {
    layout.setDetailRows(rows);
    PreviewReport(layout);
}
