#include "frontdesk/reservation_list_report.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"

namespace {

struct Column {
    QString title;
    QString field;
    double widthMm;
    QString format;
};

const QString kDateTime = QStringLiteral("yyyy-mm-dd hh:nn");

const Column kColumns[] = {
    {QStringLiteral("宾客姓名"), QStringLiteral("宾客姓名"), 24, {}},
    {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 28, {}},
    {QStringLiteral("预订规格"), QStringLiteral("房间类型"), 26, {}},
    {QStringLiteral("预订包间"), QStringLiteral("房间编号"), 19, {}},
    {QStringLiteral("预抵时间"), QStringLiteral("预抵时间"), 31, kDateTime},
    {QStringLiteral("保留时间"), QStringLiteral("保留时间"), 31, kDateTime},
    {QStringLiteral("预订时间"), QStringLiteral("预订时间"), 31, kDateTime},
};

const QString kRecordLabel = QStringLiteral("QRLabel9");

}  // namespace

TydbjreportForm::TydbjreportForm() {
    layout.caption = QStringLiteral("宾客预订信息表");
    layout.page = PageSetup::a4();
    layout.page.marginsMm = QMarginsF(10, 10, 10, 10);
    layout.font = ReportFont::of(QStringLiteral("宋体"), 10);

    ReportBand& title = layout.addBand(BandKind::Title, 16);
    title.addLabel(QStringLiteral("宾客预订信息表"), QRectF(0, 2, 0, 10))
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
        detail.addField(column.field, QRectF(x, 0, column.widthMm, 7), column.format)
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        x += column.widthMm;
    }

    ReportBand& summary = layout.addBand(BandKind::Summary, 8);
    summary.addLabel(QStringLiteral("记录数："), QRectF(0, 0, x, 8))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed()
        .named(kRecordLabel);
}

void TydbjreportForm::SetRecordText(const QString& text) { layout.setText(kRecordLabel, text); }

void TydbjreportForm::Preview(const Query& reservations) {
    layout.setDetailRows(reservations);
    PreviewReport(layout);
}
