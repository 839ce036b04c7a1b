#include "cashier/credit_bill_report.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"

namespace {

enum class Foot { Count, Dashes, LongDashes, Sum };

struct Column {
    QString title;
    QString field;
    double widthMm;
    QString format;
    Foot foot;
};

const QString kMoney = QStringLiteral("0.00");

// 190 mm, the printable width of the page.
const Column kColumns[] = {
    {QStringLiteral("会员编号"), QStringLiteral("会员编号"), 16, {}, Foot::Count},
    {QStringLiteral("会员姓名"), QStringLiteral("会员姓名"), 26, {}, Foot::Count},
    {QStringLiteral("帐单号"), QStringLiteral("帐单号"), 28, {}, Foot::Dashes},
    {QStringLiteral("手牌号"), QStringLiteral("手牌号"), 14, {}, Foot::Dashes},
    {QStringLiteral("已收押金"), QStringLiteral("已收押金"), 16, kMoney, Foot::Sum},
    {QStringLiteral("消费金额"), QStringLiteral("消费金额"), 16, kMoney, Foot::Sum},
    {QStringLiteral("优惠金额"), QStringLiteral("优惠金额"), 16, kMoney, Foot::Sum},
    {QStringLiteral("实收金额"), QStringLiteral("实收金额"), 16, kMoney, Foot::Sum},
    {QStringLiteral("结算时间"), QStringLiteral("挂帐日期"), 28, QStringLiteral("yyyy-mm-dd hh:nn"),
     Foot::LongDashes},
    {QStringLiteral("结算状态"), QStringLiteral("结算状态"), 14, {}, Foot::LongDashes},
};

const QString kRecordLabel = QStringLiteral("QRLabel12");

}  // namespace

TgzdreportForm::TgzdreportForm() {
    layout.caption = QStringLiteral("宾客挂帐表");
    layout.page = PageSetup::a4();
    layout.page.marginsMm = QMarginsF(10, 10, 10, 10);
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);

    ReportBand& title = layout.addBand(BandKind::Title, 16);
    title.addLabel(QStringLiteral("挂  帐  单"), QRectF(0, 2, 0, 10))
        .centred()
        .withFont(QStringLiteral("宋体"), 16, true)
        .named(QStringLiteral("QRLabel1"));

    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 8);
    ReportBand& detail = layout.addBand(BandKind::Detail, 7);
    ReportBand& summary = layout.addBand(BandKind::Summary, 8);
    double x = 0;
    double countWidth = 0;
    for (const Column& column : kColumns) {
        header.addLabel(column.title, QRectF(x, 0, column.widthMm, 8))
            .aligned(HAlign::Center, VAlign::Center)
            .bold()
            .boxed();
        detail.addField(column.field, QRectF(x, 0, column.widthMm, 7), column.format)
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        const QRectF cell(x, 0, column.widthMm, 8);
        switch (column.foot) {
            case Foot::Count:
                countWidth += column.widthMm;
                break;
            case Foot::Dashes:
            case Foot::LongDashes:
                summary
                    .addLabel(column.foot == Foot::Dashes ? QStringLiteral("------")
                                                          : QStringLiteral("--------"),
                              cell)
                    .aligned(HAlign::Center, VAlign::Center)
                    .boxed();
                break;
            case Foot::Sum:
                summary.addSum(column.field, cell, column.format)
                    .aligned(HAlign::Left, VAlign::Center)
                    .clipped()
                    .boxed();
                break;
        }
        x += column.widthMm;
    }
    // The count spans the member number and name columns.
    summary.addLabel(QStringLiteral("记录数："), QRectF(0, 0, countWidth, 8))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed()
        .named(kRecordLabel);
}

void TgzdreportForm::SetRecordText(const QString& text) { layout.setText(kRecordLabel, text); }

void TgzdreportForm::Preview(const Query& creditBills) {
    layout.setDetailRows(creditBills);
    PreviewReport(layout);
}
