/*
 * Lays out a printed goods list and previews it with rows. The two column helpers decide what
 * stands in the summary row, the build step puts the columns under a title band, and the preview
 * step fills in the texts that change from one print to the next. Build and preview meet only
 * through the label names below, so a layout must be built before it is previewed.
 */
#include "inventory/goods_list_design.h"

#include "platform/ui/clock.h"

namespace {

const QString kHeaderLine = QStringLiteral("QRLabel2");
const QString kPrinted = QStringLiteral("QRLabel3");
const QString kCount = QStringLiteral("QRLabel10");

}  // namespace

ListColumn GoodsColumn(const QString& title, const QString& field, double widthMm,
                       const QString& format) {
    return {title, field, widthMm, format, ListColumn::Foot::Text, QStringLiteral("----")};
}

ListColumn SummedGoodsColumn(const QString& title, const QString& field, double widthMm,
                             const QString& format) {
    return {title, field, widthMm, format, ListColumn::Foot::Sum};
}

void BuildGoodsListReport(ReportLayout& layout, const QString& caption, const QString& title,
                          std::vector<ListColumn> columns) {
    ListDesign design;
    design.caption = caption;
    design.titleBandMm = 22;
    design.title = title;
    design.titleRect = QRectF(0, 2, 190, 10);
    design.titlePointSize = 15;
    // The labels share one line, 0 to 100 mm and 100 to 190 mm, as wide as the title; they end at
    // 15 + 6 = 21 mm, inside the 22 mm band.
    design.labels = {{QString(), QRectF(0, 15, 100, 6), kHeaderLine},
                     {QStringLiteral("打印时间："), QRectF(100, 15, 90, 6), kPrinted, true}};
    // This overwrites the first column's own foot, so a summed column placed first would print the
    // count and no sum.
    if (!columns.empty()) columns.front().foot = ListColumn::Foot::Count;
    design.columns = std::move(columns);
    design.countName = kCount;
    design.rowMm = 6;
    design.summaryMm = 7;
    BuildListLayout(layout, design);
}

void PreviewGoodsListReport(ReportLayout& layout, const QString& headerLine, const Query& rows) {
    layout.setText(kHeaderLine, headerLine);
    layout.setText(kPrinted, PrintTimeText());
    PreviewListRows(layout, kCount, rows);
}
