/*
 * Turns a ListDesign into the bands of a ReportLayout and hands the filled layout to the preview.
 * A caller can start from RuledListDesign, add columns and title lines to it, and pass the result
 * to BuildListLayout, which draws the columns either boxed or ruled. The design's count name ties
 * the steps together: the label is created under it here and found by it again when the real count
 * is known.
 */
#include "platform/report/list_layout.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

const QString kFont = QStringLiteral("宋体");
const QString kMoney = QStringLiteral("0.00");

// Works from the design alone, so the printable width can be measured before a layout exists;
// orientation and margins must be set by then.
PageSetup PageOf(const ListDesign& design) {
    PageSetup page = PageSetup::a4(design.orientation);
    page.marginsMm = design.marginsMm;
    return page;
}

// The width of the count cell that opens at `index`: the run of Count
// columns from there.
double CountWidth(const std::vector<ListColumn>& columns, size_t index) {
    double width = 0;
    // Count columns of 20 and 15 mm followed by a Sum column give 35 from index 0. The size test
    // comes first, so a run that reaches the last column ends there.
    while (index < columns.size() && columns[index].foot == ListColumn::Foot::Count) {
        width += columns[index++].widthMm;
    }
    return width;
}

// True at the first column of a run of Count columns, so the run gets one wide label instead of
// one per column. The index must lie within the columns.
bool OpensCount(const std::vector<ListColumn>& columns, size_t index) {
    return columns[index].foot == ListColumn::Foot::Count &&
           (index == 0 || columns[index - 1].foot != ListColumn::Foot::Count);
}

void AddBoxedColumns(ReportLayout& layout, const ListDesign& design) {
    ReportBand& header = layout.addBand(BandKind::ColumnHeader, design.headerMm);
    ReportBand& detail = layout.addBand(BandKind::Detail, design.rowMm);
    ReportBand& summary = layout.addBand(BandKind::Summary, design.summaryMm);
    // A footMm of zero or less makes the summary cells as tall as their band; a positive one sets
    // the cell height apart from it.
    const double footMm = design.footMm > 0 ? design.footMm : design.summaryMm;
    double x = 0;
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const ListColumn& column = design.columns[i];
        ReportElement& heading =
            header.addLabel(column.title, QRectF(x, 0, column.widthMm, design.headerMm))
                .aligned(HAlign::Center, VAlign::Center)
                .boxed();
        if (design.boldHeadings) heading.bold();
        detail.addField(column.field, QRectF(x, 0, column.widthMm, design.rowMm), column.format)
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        const QRectF cell(x, 0, column.widthMm, footMm);
        switch (column.foot) {
            // No cell and no box here, yet x still moves on below, so later feet stay under their
            // own headings.
            case ListColumn::Foot::None:
                break;
            case ListColumn::Foot::Count:
                // The other columns of the run add nothing, as the label of the first already
                // spans their width.
                if (OpensCount(design.columns, i)) {
                    summary
                        .addLabel(design.countText,
                                  QRectF(x, 0, CountWidth(design.columns, i), footMm))
                        .aligned(HAlign::Left, VAlign::Center)
                        .clipped(design.clipFootTexts)
                        .boxed()
                        .named(design.countName);
                }
                break;
            case ListColumn::Foot::Sum:
                summary.addSum(column.field, cell, column.format)
                    .aligned(HAlign::Left, VAlign::Center)
                    .clipped(design.clipSums)
                    .boxed();
                break;
            case ListColumn::Foot::Text:
                summary.addLabel(column.footText, cell)
                    .aligned(design.footTextAlign, VAlign::Center)
                    .clipped(design.clipFootTexts)
                    .boxed();
                break;
        }
        x += column.widthMm;
    }
}

// Draws horizontal rules across the printable width in place of cell boxes. Band heights and text
// positions are fixed here, so the design's header, row, summary and foot heights and its bold,
// clip and foot alignment settings have no effect on a ruled list.
void AddRuledColumns(ReportLayout& layout, const ListDesign& design) {
    const double width = layout.page.printableWidthMm();
    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 7);
    ReportBand& detail = layout.addBand(BandKind::Detail, 6);
    ReportBand& summary = layout.addBand(BandKind::Summary, 7);
    header.addHLine(0, 0, width);
    header.addHLine(0, 6.8, width);
    summary.addHLine(0, 0.2, width);
    double x = 0;
    // Left edge of the column before the current one, where the sum caption starts.
    double previousX = 0;
    bool firstSum = true;
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const ListColumn& column = design.columns[i];
        header.addLabel(column.title, QRectF(x, 1, column.widthMm, 5)).centred().bold().clipped();
        // Amounts stand right, a millimetre clear of the next column.
        const bool amount = column.format == kMoney;
        const QRectF cell(x, 0.5, column.widthMm - 1, 5);
        ReportElement& field = detail.addField(column.field, cell, column.format).clipped();
        // Only a format of exactly "0.00" makes an amount; a column with another number format
        // keeps the default alignment, and so does its sum.
        if (amount) field.rightAligned();
        switch (column.foot) {
            case ListColumn::Foot::None:
                break;
            case ListColumn::Foot::Count:
                if (OpensCount(design.columns, i)) {
                    summary
                        .addLabel(design.countText, QRectF(x, 1, CountWidth(design.columns, i), 5))
                        .named(design.countName);
                }
                break;
            case ListColumn::Foot::Sum: {
                // The caption fills the column just left of the first sum: after columns of 30 and
                // 25 mm it runs from 30 to 55. A first sum at x 0 has no column to its left and
                // gets no caption, and neither do later sums, since firstSum is cleared in both
                // cases.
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
                break;
            }
            case ListColumn::Foot::Text:
                summary.addLabel(column.footText, QRectF(x, 1, column.widthMm, 5)).clipped();
                break;
        }
        previousX = x;
        x += column.widthMm;
    }
}

}  // namespace

// Neighbouring columns made this way share a single count cell. The values follow the member order
// of ListColumn.
ListColumn CountedColumn(const QString& title, const QString& field, double widthMm,
                         const QString& format) {
    return {title, field, widthMm, format, ListColumn::Foot::Count};
}

void BuildListLayout(ReportLayout& layout, const ListDesign& design) {
    layout.caption = design.caption;
    // Must come before the columns, because the ruled form takes the length of its lines from
    // layout.page.
    layout.page = PageOf(design);
    layout.font = ReportFont::of(kFont, design.fontPointSize);

    ReportBand& title = layout.addBand(BandKind::Title, design.titleBandMm);
    title.addLabel(design.title, design.titleRect)
        .centred()
        .withFont(kFont, design.titlePointSize, true)
        .named(design.titleName);
    for (const ListLabel& label : design.labels) {
        ReportElement& e = title.addLabel(label.text, label.rect).named(label.name);
        if (label.rightAligned) e.rightAligned();
    }

    if (design.rules == ListRules::Boxed) {
        AddBoxedColumns(layout, design);
    } else {
        AddRuledColumns(layout, design);
    }
}

// Sets no columns; the caller adds them before BuildListLayout.
ListDesign RuledListDesign(const QString& title, double sideMarginMm,
                           QPageLayout::Orientation orientation) {
    ListDesign design;
    design.caption = title;
    design.title = title;
    design.orientation = orientation;
    design.marginsMm = QMarginsF(sideMarginMm, 10, sideMarginMm, 10);
    design.titleBandMm = 13;
    // Needs the orientation and margins set above. Changing either afterwards leaves the title at
    // its old width.
    design.titleRect = QRectF(0, 1, PageOf(design).printableWidthMm(), 9);
    design.titleName = kTitleLabel;
    design.rules = ListRules::Ruled;
    design.countName = kCountLabel;
    // Reads as zero records until PreviewListRows replaces it.
    design.countText = RecordCountText(0);
    return design;
}

// Stacks the optional lines under the title in steps of 6 mm and sizes the title band to fit; an
// empty name or note leaves its label out. Positions start from 12 mm on each call, so a second
// call on the same design would lay its labels over those of the first.
void AddRuledTitleLines(ListDesign& design, const QString& leftName, const QString& rightName,
                        const QString& printTimeName, const QString& note) {
    const double width = PageOf(design).printableWidthMm();
    double height = 12;
    if (!leftName.isEmpty() || !rightName.isEmpty() || !printTimeName.isEmpty()) {
        const double y = height;
        height += 6;
        if (!leftName.isEmpty())
            design.labels.push_back({{}, QRectF(0, y, width / 2, 5), leftName});
        // The right half of the first line goes to the right label, or to the print time when
        // there is none. With both, the print time moves to a line of its own below.
        if (!rightName.isEmpty()) {
            design.labels.push_back({{}, QRectF(width / 2, y, width / 2, 5), rightName, true});
        } else if (!printTimeName.isEmpty()) {
            design.labels.push_back({{}, QRectF(width / 2, y, width / 2, 5), printTimeName, true});
        }
        if (!rightName.isEmpty() && !printTimeName.isEmpty()) {
            design.labels.push_back(
                {{}, QRectF(width / 2, y + 6, width / 2, 5), printTimeName, true});
            height += 6;
        }
    }
    if (!note.isEmpty()) {
        design.labels.push_back({note, QRectF(0, height, width, 5)});
        height += 6;
    }
    // With all three names and a note, the labels stand at 12, 18 and 24 mm and the band is 31 mm
    // high; with none of them it is 13 mm.
    design.titleBandMm = height + 1;
}

// The clock is read at the call, so a text kept for a later preview shows the earlier time.
QString PrintTimeText() {
    return QStringLiteral("打印时间：") + Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral("    ");
}

QString RecordCountText(int count) { return QStringLiteral("记录数：") + QString::number(count); }

// The layout must already hold a label named countName, so BuildListLayout comes first. Count and
// rows both go in before the preview opens on the layout.
void PreviewListRows(ReportLayout& layout, const QString& countName, const Query& rows) {
    layout.setText(countName, RecordCountText(rows.recordCount()));
    layout.setDetailRows(rows);
    PreviewReport(layout);
}

// Unlike PreviewListRows, this leaves the count label as it stands; a caller that shows a count
// sets its text beforehand.
void ListReport::Preview(const Query& rows) {
    layout.setDetailRows(rows);
    PreviewReport(layout);
}
