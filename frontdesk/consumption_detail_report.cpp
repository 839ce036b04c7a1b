#include "frontdesk/consumption_detail_report.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

const QString kFont = QStringLiteral("宋体");
constexpr double kRowMm = 7;

struct Column {
    QString title;
    QString field;
    double widthMm;
    QString format;
    QString summary;  // the summary cell: a sum of the field when empty
};

const Column kColumns[] = {
    {QStringLiteral("消费项目"), QStringLiteral("消费项目"), 36, {}, QStringLiteral("记录数：")},
    {QStringLiteral("单价"), QStringLiteral("项目单价"), 16, QStringLiteral("0.00"),
     QStringLiteral("----")},
    {QStringLiteral("折扣"), QStringLiteral("打折比例"), 14, {}, QStringLiteral("----")},
    {QStringLiteral("数量"), QStringLiteral("消费数量"), 14, {}, {}},
    {QStringLiteral("金额"), QStringLiteral("消费金额"), 18, QStringLiteral("0.00"), {}},
    {QStringLiteral("消费时间"), QStringLiteral("消费时间"), 36, QStringLiteral("yyyy-mm-dd hh:nn"),
     QStringLiteral("--------")},
    {QStringLiteral("手牌号"), QStringLiteral("手牌号"), 18, {}, QStringLiteral("------")},
    {QStringLiteral("服务生"), QStringLiteral("服务生"), 18, {}, QStringLiteral("------")},
    {QStringLiteral("记帐人"), QStringLiteral("记帐人"), 18, {}, QStringLiteral("------")},
};

const QString kCutOffLabel = QStringLiteral("QRLabel2");
const QString kRecordLabel = QStringLiteral("QRLabel3");

}  // namespace

TxfmxreportForm::TxfmxreportForm() {
    layout.caption = QStringLiteral("个人消费明细");
    layout.page = PageSetup::a4();
    layout.page.marginsMm = QMarginsF(10, 10.5, 10.5, 10);
    layout.font = ReportFont::of(kFont, 9);

    ReportBand& title = layout.addBand(BandKind::Title, 20);
    title.addLabel(QStringLiteral("个人消费明细"), QRectF(0, 2, 0, 10))
        .centred()
        .withFont(kFont, 16, true)
        .named(QStringLiteral("QRLabel1"));
    title.addLabel(QStringLiteral("截止时间："), QRectF(0, 13, 0, 6)).named(kCutOffLabel);

    ReportBand& header = layout.addBand(BandKind::ColumnHeader, kRowMm);
    ReportBand& detail = layout.addBand(BandKind::Detail, kRowMm);
    ReportBand& summary = layout.addBand(BandKind::Summary, kRowMm);
    double x = 0;
    for (const Column& column : kColumns) {
        const QRectF cell(x, 0, column.widthMm, kRowMm);
        header.addLabel(column.title, cell).aligned(HAlign::Center, VAlign::Center).boxed();
        detail.addField(column.field, cell, column.format)
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        ReportElement& total = column.summary.isEmpty()
                                   ? summary.addSum(column.field, cell, column.format)
                                   : summary.addLabel(column.summary, cell);
        total.aligned(HAlign::Left, VAlign::Center).clipped().boxed();
        if (column.field == QStringLiteral("消费项目")) total.named(kRecordLabel);
        x += column.widthMm;
    }
}

void TxfmxreportForm::Preview(const Query& lines) {
    layout.setText(kCutOffLabel, QStringLiteral("截止时间：") +
                                     Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    layout.setText(kRecordLabel, QStringLiteral("记录数：") + QString::number(lines.recordCount()));
    layout.setDetailRows(lines);
    PreviewReport(layout);
}
