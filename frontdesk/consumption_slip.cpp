/*
 * Builds the slip's bands once in the constructor and fills them for each preview. Preview sizes
 * the page from the row count, replaces the two named texts, hands over the booking list as detail
 * rows and shows the result. The constructor and Preview share the names "QRLabel2" and
 * "QRLabel8", so a label renamed in one place must be renamed in the other.
 */
#include "frontdesk/consumption_slip.h"

#include "core/money.h"
#include "frontdesk/slip_metrics.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/report/slip_layout.h"
#include "platform/ui/clock.h"

namespace {

constexpr double kRowMm = 6;
// Title 16 + column header 6 + summary 12 + both margins 10 = 44.
constexpr double kTitleMm = 16;
constexpr double kHeaderMm = 6;
constexpr double kSummaryMm = 12;

}  // namespace

// Three rows give 3 * 6 + 44 = 62 mm. The 44 is written out, so a change of a band height or the
// margin must be carried over to it.
double TxfdjreportForm::PageLengthMm(int rows) { return rows * kRowMm + 44; }

TxfdjreportForm::TxfdjreportForm() {
    SetUpSlip(layout, QStringLiteral("消费单据"),
              SlipPage(kSlipWidthMm, PageLengthMm(0), kSlipMarginMm));
    const double width = kSlipWidthMm - 2 * kSlipMarginMm;

    ReportBand& title = layout.addBand(BandKind::Title, kTitleMm);
    AddSlipHeading(title, QStringLiteral("顾客新增消费单"), 1, 11);
    AddSlipLabels(title, {{QStringLiteral("手牌号："), 8, QStringLiteral("QRLabel2")}}, width);
    title.addHLine(0, kTitleMm - 1, width, kSlipDashed);

    ReportBand& header = layout.addBand(BandKind::ColumnHeader, kHeaderMm);
    const SlipItemCells titles = SlipItemCellsAt(1);
    header.addLabel(QStringLiteral("消费项目"), titles.item);
    header.addLabel(QStringLiteral("数量"), titles.quantity);
    header.addLabel(QStringLiteral("金额"), titles.amount);

    // The band height is the same kRowMm that PageLengthMm multiplies by the row count; a taller
    // row here alone would outgrow the page.
    ReportBand& detail = layout.addBand(BandKind::Detail, kRowMm);
    const SlipItemCells row = SlipItemCellsAt(1);
    detail.addField(QStringLiteral("消费项目"), row.item).clipped();
    detail.addField(QStringLiteral("数量"), row.quantity).clipped();
    detail.addField(QStringLiteral("金额"), row.amount).withNumberText(FormatMoney).clipped();

    ReportBand& summary = layout.addBand(BandKind::Summary, kSummaryMm);
    summary.addHLine(0, 0.5, width, kSlipDashed);
    const SlipItemCells totals = SlipItemCellsAt(1.5);
    summary.addLabel(QStringLiteral("合计"), totals.item);
    summary.addSum(QStringLiteral("数量"), totals.quantity).clipped();
    summary.addSum(QStringLiteral("金额"), totals.amount).withNumberText(FormatMoney).clipped();
    AddSlipLabels(summary, {{QStringLiteral("消费时间："), 6.5, QStringLiteral("QRLabel8")}},
                  width);
}

void TxfdjreportForm::Preview(const Query& bookings, const QString& wristband) {
    // The constructor could only size a page for no rows, 44 mm, so the length is set again for
    // each list.
    layout.page = SlipPage(kSlipWidthMm, PageLengthMm(bookings.recordCount()), kSlipMarginMm);
    layout.setText(QStringLiteral("QRLabel2"), QStringLiteral("手牌号：") + wristband);
    layout.setText(QStringLiteral("QRLabel8"),
                   QStringLiteral("消费时间：") + Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    layout.setDetailRows(bookings);
    PreviewReport(layout);
}
