/*
 * Lays the header, detail and summary cells of each column in one pass, so the three share a left
 * edge and width and their boxes line up.
 */
#include "platform/report/boxed_list.h"

void AddBoxedListColumns(ReportLayout& layout, const std::vector<BoxedListColumn>& columns,
                         const QString& countLabel, const QString& unsummedText) {
    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 8);
    ReportBand& detail = layout.addBand(BandKind::Detail, 6);
    ReportBand& summary = layout.addBand(BandKind::Summary, 7);
    double x = 0;
    bool first = true;
    for (const BoxedListColumn& c : columns) {
        header.addLabel(c.title, QRectF(x, 0, c.widthMm, 8))
            .aligned(HAlign::Center, VAlign::Center)
            .bold()
            .boxed();
        detail.addField(c.field, QRectF(x, 0, c.widthMm, 6), c.format)
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        const QRectF cell(x, 0, c.widthMm, 7);
        // The first column takes the count label even when it is marked summed, so a sum wanted on
        // the report has to stand in a later column.
        if (first) {
            summary.addLabel(QStringLiteral("记录数："), cell)
                .aligned(HAlign::Left, VAlign::Center)
                .boxed()
                .named(countLabel);
        } else if (c.summed) {
            summary.addSum(c.field, cell, c.format)
                .aligned(HAlign::Left, VAlign::Center)
                .clipped()
                .boxed();
        } else {
            summary.addLabel(unsummedText, cell).aligned(HAlign::Left, VAlign::Center).boxed();
        }
        first = false;
        // Cells touch without a gap: widths of 20 and 30 mm start at 0 and 20, and a third column
        // at 50.
        x += c.widthMm;
    }
}
