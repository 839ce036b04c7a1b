#include "inventory/stock_document_report.h"

#include "core/current_operator.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

struct Column {
    QString title;
    double widthMm;
};

const Column kColumns[] = {
    {QStringLiteral("项目编码"), 30}, {QStringLiteral("项目名称"), 50},
    {QStringLiteral("单位"), 20},     {QStringLiteral("单价"), 28},
    {QStringLiteral("数量"), 28},     {QStringLiteral("金额"), 34},
};
constexpr double kWidthMm = 190;
const QString kFourBlanks = QStringLiteral("    ");

}  // namespace

TcgjhreportForm::TcgjhreportForm() {
    layout.caption = QStringLiteral("进货单");
    layout.page = PageSetup::a4();
    layout.font = ReportFont::of(QStringLiteral("宋体"), 10);

    ReportBand& title = layout.addBand(BandKind::Title, 24);
    title.addLabel(QStringLiteral("采购进货单据"), QRectF(0, 2, kWidthMm, 10))
        .centred()
        .withFont(QStringLiteral("宋体"), 15, true)
        .named(QStringLiteral("QRLabel1"));
    title.addLabel(QStringLiteral("填单日期："), QRectF(0, 16, 90, 6))
        .named(QStringLiteral("QRLabel2"));
    title.addLabel(QStringLiteral("货单编号："), QRectF(90, 16, 100, 6))
        .rightAligned()
        .named(QStringLiteral("QRLabel3"));

    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 8);
    ReportBand& detail = layout.addBand(BandKind::Detail, 7);
    ReportBand& summary = layout.addBand(BandKind::Summary, 22);
    double x = 0;
    for (const Column& column : kColumns) {
        header.addLabel(column.title, QRectF(x, 0, column.widthMm, 8))
            .aligned(HAlign::Center, VAlign::Center)
            .bold()
            .boxed();
        const bool money =
            column.title == QStringLiteral("单价") || column.title == QStringLiteral("金额");
        detail
            .addField(column.title, QRectF(x, 0, column.widthMm, 7),
                      money ? QStringLiteral("0.00") : QString())
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        x += column.widthMm;
    }
    const auto cell = [](int index) {
        double left = 0;
        for (int i = 0; i < index; ++i) left += kColumns[i].widthMm;
        return QRectF(left, 0, kColumns[index].widthMm, 7);
    };
    summary.addLabel(QStringLiteral("记录数："), cell(0))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed()
        .named(QStringLiteral("QRLabel10"));
    summary.addLabel(QStringLiteral("--------"), cell(1))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed();
    summary.addLabel(QStringLiteral("----"), cell(2)).aligned(HAlign::Left, VAlign::Center).boxed();
    summary.addLabel(QStringLiteral("----"), cell(3)).aligned(HAlign::Left, VAlign::Center).boxed();
    summary.addSum(QStringLiteral("数量"), cell(4)).aligned(HAlign::Left, VAlign::Center).boxed();
    summary.addSum(QStringLiteral("金额"), cell(5), QStringLiteral("0.00"))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed();
    summary.addLabel(QStringLiteral("制 表 人："), QRectF(0, 12, 90, 6))
        .named(QStringLiteral("QRLabel14"));
    summary.addLabel(QStringLiteral("制表时间："), QRectF(90, 12, 100, 6))
        .rightAligned()
        .named(QStringLiteral("QRLabel15"));
}

void TcgjhreportForm::Preview(const QString& title, const QString& dateText,
                              const QString& numberText, const Query& lines) {
    layout.setText(QStringLiteral("QRLabel1"), title);
    layout.setText(QStringLiteral("QRLabel2"), QStringLiteral("填单日期：") + dateText);
    layout.setText(QStringLiteral("QRLabel3"),
                   QStringLiteral("货单编号：") + numberText + kFourBlanks);
    layout.setText(QStringLiteral("QRLabel14"),
                   QStringLiteral("制 表 人：") + CurrentOperatorName());
    layout.setText(QStringLiteral("QRLabel15"),
                   QStringLiteral("制表时间：") +
                       Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + kFourBlanks);
    layout.setText(
        QStringLiteral("QRLabel10"),
        QStringLiteral("记录数：") + QString::number(lines.isOpen() ? lines.recordCount() : 0));
    layout.setDetailRows(lines);
    PreviewReport(layout);
}
