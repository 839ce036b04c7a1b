#include "settings/technician_list_report.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"

namespace {

struct Column {
    QString title;
    QString field;
    double widthMm;
};

const Column kColumns[] = {
    {QStringLiteral("编号"), QStringLiteral("编号"), 20},
    {QStringLiteral("姓名"), QStringLiteral("姓名"), 22},
    {QStringLiteral("性别"), QStringLiteral("性别"), 12},
    {QStringLiteral("服务等级"), QStringLiteral("技师类型"), 24},
    {QStringLiteral("联系方式"), QStringLiteral("联系方式"), 30},
    {QStringLiteral("身份证号"), QStringLiteral("身份证号"), 40},
    {QStringLiteral("描    述"), QStringLiteral("描述"), 42},
};

const QString kSummaryLabel = QStringLiteral("QRLabel9");

}  // namespace

TfwsxxreportForm::TfwsxxreportForm() {
    layout.caption = QStringLiteral("服务生信息");
    layout.page = PageSetup::a4();
    layout.page.marginsMm = QMarginsF(10, 10, 10, 10);
    layout.font = ReportFont::of(QStringLiteral("宋体"), 10);

    ReportBand& title = layout.addBand(BandKind::Title, 16);
    title.addLabel(QStringLiteral("服务生信息"), QRectF(0, 2, 190, 10))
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

void TfwsxxreportForm::SetSummaryText(const QString& text) { layout.setText(kSummaryLabel, text); }

void TfwsxxreportForm::Preview(const Query& technicians) {
    layout.setDetailRows(technicians);
    PreviewReport(layout);
}
