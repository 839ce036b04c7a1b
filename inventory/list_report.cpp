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
    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 8);
    ReportBand& detail = layout.addBand(BandKind::Detail, 6);
    ReportBand& summary = layout.addBand(BandKind::Summary, 7);
    double x = 0;
    bool first = true;
    for (const GoodsListColumn& c : columns) {
        header.addLabel(c.title, QRectF(x, 0, c.widthMm, 8))
            .aligned(HAlign::Center, VAlign::Center)
            .bold()
            .boxed();
        detail.addField(c.field, QRectF(x, 0, c.widthMm, 6), c.format)
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        const QRectF cell(x, 0, c.widthMm, 7);
        if (first) {
            summary.addLabel(QStringLiteral("记录数："), cell)
                .aligned(HAlign::Left, VAlign::Center)
                .boxed()
                .named(kCount);
        } else if (c.summed) {
            summary.addSum(c.field, cell, c.format)
                .aligned(HAlign::Left, VAlign::Center)
                .clipped()
                .boxed();
        } else {
            summary.addLabel(QStringLiteral("----"), cell)
                .aligned(HAlign::Left, VAlign::Center)
                .boxed();
        }
        first = false;
        x += c.widthMm;
    }
}

void PreviewGoodsListReport(ReportLayout& layout, const QString& headerLine, const Query& rows) {
    layout.setText(kHeaderLine, headerLine);
    layout.setText(kPrinted, QStringLiteral("打印时间：") +
                                 Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                                 QStringLiteral("    "));
    layout.setText(kCount, QStringLiteral("记录数：") +
                               QString::number(rows.isOpen() ? rows.recordCount() : 0));
    layout.setDetailRows(rows);
    PreviewReport(layout);
}
