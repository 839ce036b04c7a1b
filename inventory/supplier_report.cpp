#include "inventory/supplier_report.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"

namespace {

struct Column {
    QString title;
    QString field;
    double widthMm;
};

const Column kColumns[] = {
    {QStringLiteral("单位编号"), QStringLiteral("单位编号"), 22},
    {QStringLiteral("单位名称"), QStringLiteral("单位名称"), 36},
    {QStringLiteral("联系人"), QStringLiteral("联系人"), 22},
    {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 30},
    {QStringLiteral("联系地址"), QStringLiteral("联系地址"), 40},
    {QStringLiteral("备注信息"), QStringLiteral("备注"), 40},
};

const QString kSummaryLabel = QStringLiteral("QRLabel9");

}  // namespace

TghsxxreportForm::TghsxxreportForm() {
    layout.caption = QStringLiteral("供货商信息");
    layout.page = PageSetup::a4();
    layout.font = ReportFont::of(QStringLiteral("宋体"), 10);

    ReportBand& title = layout.addBand(BandKind::Title, 16);
    title.addLabel(QStringLiteral("供货商信息"), QRectF(0, 2, 190, 10))
        .centred()
        .withFont(QStringLiteral("宋体"), 16, true)
        .named(QStringLiteral("QRLabel1"));
    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 8);
    ReportBand& detail = layout.addBand(BandKind::Detail, 7);
    double x = 0;
    for (const Column& column : kColumns) {
        header.addLabel(column.title, QRectF(x, 0, column.widthMm, 8))
            .aligned(HAlign::Center, VAlign::Center)
            .bold()
            .boxed();
        detail.addField(column.field, QRectF(x, 0, column.widthMm, 7))
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        x += column.widthMm;
    }
    ReportBand& summary = layout.addBand(BandKind::Summary, 8);
    summary.addLabel(QStringLiteral("记录数："), QRectF(0, 0, x, 8))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed()
        .named(kSummaryLabel);
}

void TghsxxreportForm::Preview(const Query& suppliers) {
    const int rows = suppliers.isOpen() ? suppliers.recordCount() : 0;
    layout.setText(kSummaryLabel, QStringLiteral("记录数：") + QString::number(rows));
    layout.setDetailRows(suppliers);
    PreviewReport(layout);
}
