/*
 * Builds the pieces that narrow receipts share. The page helpers return a PageSetup for SetUpSlip
 * to store in the layout, and the rest add elements to bands the caller owns. Elements are given
 * height 0, which the renderer replaces with the font's line height.
 */
#include "platform/report/slip_layout.h"

PageSetup SlipPage(double widthMm, double lengthMm, const QMarginsF& marginsMm) {
    PageSetup page = PageSetup::custom(widthMm, lengthMm);
    page.marginsMm = marginsMm;
    return page;
}

PageSetup SlipPage(double widthMm, double lengthMm, double marginMm) {
    return SlipPage(widthMm, lengthMm, QMarginsF(marginMm, marginMm, marginMm, marginMm));
}

void SetUpSlip(ReportLayout& layout, const QString& caption, const PageSetup& page) {
    layout.caption = caption;
    layout.page = page;
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);
}

double SlipWideLineMm(const PageSetup& page) {
    // On 80 mm paper with a 5 mm left margin this is 80 - 5 - 2 = 73 mm. The page's own right
    // margin plays no part.
    return page.orientedSizeMm().width() - page.marginsMm.left() - kSlipRightEdgeMm;
}

ReportElement& AddSlipHeading(ReportBand& band, const QString& text, double topMm, double pointSize,
                              const QString& family) {
    // With width 0 the renderer stretches a centred text's box to the right margin, so the heading
    // centres between the margins.
    return band.addLabel(text, QRectF(0, topMm, 0, 0))
        .centred()
        .clipped()
        .withFont(family, pointSize, true)
        .named(QStringLiteral("QRLabel1"));
}

void AddSlipColumns(ReportBand& header, ReportBand& detail, const std::vector<SlipColumn>& columns,
                    double topMm) {
    for (const SlipColumn& column : columns) {
        if (column.centredTitle) {
            header.addLabel(column.title, QRectF(column.x, topMm, column.widthMm, 0)).centred();
        } else {
            // Width 0 gives a left-aligned heading its natural width, even beyond column.widthMm.
            header.addLabel(column.title, QRectF(column.x, topMm, 0, 0));
        }
    }
    for (const SlipColumn& column : columns) {
        // The renderer prefers numberText when it is set and the value is not null; otherwise the
        // format applies.
        detail.addField(column.field, QRectF(column.x, topMm, column.widthMm, 0), column.format)
            .withNumberText(column.numberText)
            .clipped();
    }
}

void AddSlipLabels(ReportBand& band, const std::vector<SlipLabel>& lines, double widthMm) {
    for (const SlipLabel& line : lines) {
        band.addLabel(line.text, QRectF(0, line.topMm, widthMm, 0)).clipped().named(line.name);
    }
}
