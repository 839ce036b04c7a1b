/*
 * Builds the counter-sale receipt in two stages. The constructor lays out the slip once, with
 * labels that have a name but as yet no text. FillCounterReceipt then sets those texts by name for
 * one sale, takes the detail rows from the basket table, fits the page length to their number and
 * opens the preview. A label renamed in one stage must be renamed in the other. The basket must
 * still hold the sold lines when the receipt is filled.
 */
#include "cashier/counter_receipt.h"

#include "cashier/settlement_receipt.h"
#include "core/current_operator.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/report/slip_layout.h"
#include "platform/ui/clock.h"

// One line gives 78 mm and ten lines give 132 mm. A detail band is 5.3 mm high, so 0.7 mm of the 6
// mm per line is spare.
double CounterReceiptLengthMm(int rows) { return 6.0 * rows + 72.0; }

TposjzreportForm::TposjzreportForm() {
    // The length for one row is a starting value; SetPageLength replaces it as soon as the basket
    // is counted.
    SetUpSlip(layout, QStringLiteral("POS结账单"), SlipPage(58, CounterReceiptLengthMm(1), 5));
    const double width = layout.page.printableWidthMm();

    AddSlipTitleBand(
        layout,
        {QStringLiteral("QRLabel1"), QStringLiteral("QRLabel25"), QStringLiteral("QRLabel5"),
         QStringLiteral("QRLabel6"), QStringLiteral("QRLabel3")},
        width);

    // The amount's cell holds the largest amount either way (-99999999.99);
    // the name and the quantity give way to it.
    AddSlipColumns(layout.addBand(BandKind::ColumnHeader, 5.3),
                   layout.addBand(BandKind::Detail, 5.3),
                   {{QStringLiteral("项目名称"), QStringLiteral("项目名称"), 0, 20},
                    {QStringLiteral("数量"), QStringLiteral("数量"), 20.5, 6.8},
                    {QStringLiteral("金额"), QStringLiteral("金额"), 27.8, 20.2, {}, FormatMoney}},
                   0.5);

    // The last label starts at 22.1 mm, which leaves it 4.9 mm of the band's 27. A further line
    // here needs a taller band and a larger fixed part in CounterReceiptLengthMm.
    ReportBand& summary = layout.addBand(BandKind::Summary, 27);
    summary.addHLine(0, 0.5, width, ReportPen::of(LineStyle::DashDotDot));
    // The total with its method is wider than 48 mm at the largest amount, so
    // it runs on towards the paper's edge.
    AddSlipLabels(summary, {{QString(), 2.1, QStringLiteral("QRLabel4")}},
                  SlipWideLineMm(layout.page));
    AddSlipLabels(summary,
                  {{QString(), 6.9, QStringLiteral("QRLabel14")},
                   {QStringLiteral("谢谢光临，欢迎再次惠顾！"), 12.5, QStringLiteral("QRLabel2")},
                   {QString(), 17.3, QStringLiteral("QRLabel15")},
                   {QString(), 22.1, QStringLiteral("QRLabel16")}},
                  width);
}

void TposjzreportForm::SetPageLength(int rows) {
    layout.page.widthMm = 58;
    layout.page.heightMm = CounterReceiptLengthMm(rows);
}

void FillCounterReceipt(TposjzreportForm& report, const CounterReceipt& sale) {
    ReportLayout& layout = report.layout;
    FillVenueLabels(layout, QStringLiteral("QRLabel1"), QStringLiteral("QRLabel15"),
                    QStringLiteral("QRLabel16"));

    layout.setText(QStringLiteral("QRLabel25"),
                   QStringLiteral("收银时间：") + Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    layout.setText(QStringLiteral("QRLabel5"), QStringLiteral("流水单号：") + sale.number);
    layout.setText(QStringLiteral("QRLabel6"),
                   QStringLiteral("收 银 员：") + CurrentOperatorName());
    // A member prints as name, backslash, number; the marker in the number alone decides that the
    // guest text is used.
    layout.setText(QStringLiteral("QRLabel3"), sale.memberNumber == EmptyTextMarker
                                                   ? QStringLiteral("会员姓名：普通宾客")
                                                   : QStringLiteral("会员姓名：") +
                                                         sale.memberName + QLatin1Char('\\') +
                                                         sale.memberNumber);
    layout.setText(QStringLiteral("QRLabel4"),
                   QStringLiteral("合计金额：") + FormatMoneyWithSign(sale.total) +
                       QLatin1Char('(') + sale.method + QLatin1Char(')'));
    layout.setText(QStringLiteral("QRLabel14"),
                   QStringLiteral("卡内余额：") + FormatMoneyWithSign(sale.balanceAfter));

    // The lines come from the scratch table and not from the settled lines, so this has to run
    // before the counter-sales window is reset.
    Query basket(vexmorDMForm->mainADOC,
                 QStringLiteral("select * from [临时销售单] order by rowid"));
    basket.open();
    // The count needs the opened query, and the page must have its final length before the preview
    // is made.
    report.SetPageLength(basket.recordCount());
    layout.setDetailRows(basket);
    PreviewReport(layout);
}
