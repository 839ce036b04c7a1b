#include "frontdesk/consumption_slip.h"

#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

const QString kFont = QStringLiteral("宋体");
constexpr double kPageWidthMm = 58;
constexpr double kMarginMm = 5;
constexpr double kRowMm = 6;
// Title 16 + column header 6 + summary 12 + both margins 10 = 44.
constexpr double kTitleMm = 16;
constexpr double kHeaderMm = 6;
constexpr double kSummaryMm = 12;
constexpr double kItemMm = 24;
constexpr double kQuantityMm = 10;
constexpr double kAmountMm = 14;
const ReportPen kDashed = ReportPen::of(LineStyle::Dash);

}  // namespace

double TxfdjreportForm::PageLengthMm(int rows) { return rows * kRowMm + 44; }

TxfdjreportForm::TxfdjreportForm() {
    layout.caption = QStringLiteral("消费单据");
    layout.page = PageSetup::custom(kPageWidthMm, PageLengthMm(0));
    layout.page.marginsMm = QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    layout.font = ReportFont::of(kFont, 9);
    const double width = kPageWidthMm - 2 * kMarginMm;

    ReportBand& title = layout.addBand(BandKind::Title, kTitleMm);
    title.addLabel(QStringLiteral("顾客新增消费单"), QRectF(0, 1, 0, 0))
        .centred()
        .withFont(kFont, 11, true)
        .named(QStringLiteral("QRLabel1"));
    title.addLabel(QStringLiteral("手牌号："), QRectF(0, 8, 0, 0))
        .named(QStringLiteral("QRLabel2"));
    title.addHLine(0, kTitleMm - 1, width, kDashed);

    ReportBand& header = layout.addBand(BandKind::ColumnHeader, kHeaderMm);
    header.addLabel(QStringLiteral("消费项目"), QRectF(0, 1, kItemMm, 0));
    header.addLabel(QStringLiteral("数量"), QRectF(kItemMm, 1, kQuantityMm, 0));
    header.addLabel(QStringLiteral("金额"), QRectF(kItemMm + kQuantityMm, 1, kAmountMm, 0));

    ReportBand& detail = layout.addBand(BandKind::Detail, kRowMm);
    detail.addField(QStringLiteral("消费项目"), QRectF(0, 1, kItemMm, 0)).clipped();
    detail.addField(QStringLiteral("数量"), QRectF(kItemMm, 1, kQuantityMm, 0));
    detail.addField(QStringLiteral("金额"), QRectF(kItemMm + kQuantityMm, 1, kAmountMm, 0),
                    QStringLiteral("0.00"));

    ReportBand& summary = layout.addBand(BandKind::Summary, kSummaryMm);
    summary.addHLine(0, 0.5, width, kDashed);
    summary.addLabel(QStringLiteral("合计"), QRectF(0, 1.5, kItemMm, 0));
    summary.addSum(QStringLiteral("数量"), QRectF(kItemMm, 1.5, kQuantityMm, 0));
    summary.addSum(QStringLiteral("金额"), QRectF(kItemMm + kQuantityMm, 1.5, kAmountMm, 0),
                   QStringLiteral("0.00"));
    summary.addLabel(QStringLiteral("消费时间："), QRectF(0, 6.5, 0, 0))
        .named(QStringLiteral("QRLabel8"));
}

void TxfdjreportForm::Preview(const Query& bookings, const QString& wristband) {
    layout.page = PageSetup::custom(kPageWidthMm, PageLengthMm(bookings.recordCount()));
    layout.page.marginsMm = QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    layout.setText(QStringLiteral("QRLabel2"), QStringLiteral("手牌号：") + wristband);
    layout.setText(QStringLiteral("QRLabel8"),
                   QStringLiteral("消费时间：") + Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    layout.setDetailRows(bookings);
    PreviewReport(layout);
}
