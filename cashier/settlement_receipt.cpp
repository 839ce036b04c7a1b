/*
 * Lays out the till's settlement slip, fills it and opens its preview. The constructor places the
 * bands and mostly empty labels under fixed names, and FillSettlementReceipt later writes the
 * venue, bill and card texts into the labels by those names, so a name changed on one side must
 * change on the other. The detail rows come straight from [临时结帐单], which must still hold the
 * settlement's lines when the receipt is filled.
 */
#include "cashier/settlement_receipt.h"

#include "cashier/settlement_bill.h"
#include "core/current_operator.h"
#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/values.h"
#include "platform/report/report_preview.h"
#include "platform/report/slip_layout.h"
#include "platform/ui/clock.h"

// The first name goes to the heading and the other four to the lines below it, in array order. The
// texts start empty and are set later by name. The page must be set up before this call, since the
// lines take their width from it.
void AddSlipTitleBand(ReportLayout& layout, const std::array<QString, 5>& labelNames,
                      double ruleMm) {
    ReportBand& title = layout.addBand(BandKind::Title, 28.8);
    AddSlipHeading(title, QString(), 2, 12, QStringLiteral("华文中宋")).named(labelNames[0]);
    const double tops[] = {9.5, 14.3, 19.1, 23.8};
    std::vector<SlipLabel> lines;
    for (int i = 0; i < 4; ++i) lines.push_back({QString(), tops[i], labelNames[i + 1]});
    AddSlipLabels(title, lines, layout.page.printableWidthMm());
    // Midway between the last line and the column titles, clear of both.
    title.addHLine(0, 28.4, ruleMm, ReportPen::of(LineStyle::DashDotDot));
}

// The summary holds one figure per line, since two of the largest amounts do
// not fit side by side: two lines of 4.8 mm more than the design's 31.8 mm,
// and the paper as much longer than the design's 6 mm a row + 76 mm.
constexpr double kSummaryMm = 41.4;

// One row gives 6 + 76 + 9.6 = 91.6 mm. The bands then need 28.8 + 5.3 + 5.3 + 41.4 mm, and the
// top and bottom margins 10 mm: 90.8 mm together. Each further row adds 6 mm of paper for a 5.3 mm
// band, so the content keeps fitting. A taller band or margin has to be matched here.
double ReceiptLengthMm(int rows) { return 6.0 * rows + 76.0 + (kSummaryMm - 31.8); }

// The length for one row is provisional; FillSettlementReceipt sets the real one once it has
// counted the lines.
TjzdreportForm::TjzdreportForm() {
    SetUpSlip(layout, QStringLiteral("结帐单"),
              SlipPage(58, ReceiptLengthMm(1), QMarginsF(5, 5, 2, 5)));
    // 58 mm less the side margins of 5 and 2 mm leaves 51 mm, which the last column fills exactly
    // (41.4 + 9.6).
    const double width = layout.page.printableWidthMm();

    AddSlipTitleBand(
        layout,
        {QStringLiteral("QRLabel1"), QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"),
         QStringLiteral("QRLabel4"), QStringLiteral("QRLabel5")},
        width);

    // The amount's cell holds the largest amount either way (-99999999.99);
    // the wristband and the item give way to it, the waiter keeps its title;
    // its heading stands over the middle of the cell, clear of "消费项目".
    AddSlipColumns(
        layout.addBand(BandKind::ColumnHeader, 5.3), layout.addBand(BandKind::Detail, 5.3),
        {{QStringLiteral("手牌"), QStringLiteral("手牌号"), 0, 7.8},
         {QStringLiteral("消费项目"), QStringLiteral("消费项目"), 8.0, 12.8},
         {QStringLiteral("金额"), QStringLiteral("消费金额"), 21.0, 20.2, {}, FormatMoney, true},
         {QStringLiteral("服务生"), QStringLiteral("服务生"), 41.4, 9.6}},
        0.5);

    ReportBand& summary = layout.addBand(BandKind::Summary, kSummaryMm);
    summary.addHLine(0, 0.5, width, ReportPen::of(LineStyle::DashDotDot));
    // The label numbers do not follow the order on paper: QRLabel8 (discount) stands above
    // QRLabel7 (deposit). Look at the top offsets, not the names, when moving a line.
    AddSlipLabels(summary,
                  {{QString(), 2.1, QStringLiteral("QRLabel6")},
                   {QString(), 6.9, QStringLiteral("QRLabel8")},
                   {QString(), 11.6, QStringLiteral("QRLabel7")},
                   {QString(), 16.4, QStringLiteral("QRLabel9")},
                   {QString(), 21.2, QStringLiteral("QRLabel10")},
                   {QStringLiteral("谢谢光临，欢迎再次惠顾！"), 27.1, QStringLiteral("QRLabel11")},
                   {QString(), 31.8, QStringLiteral("QRLabel12")},
                   {QString(), 36.6, QStringLiteral("QRLabel13")}},
                  width);
}

// The width repeats the constructor's 58 mm, so the label and column widths worked out there stay
// valid; the length is what changes.
void TjzdreportForm::SetPageLength(int rows) {
    layout.page.widthMm = 58;
    layout.page.heightMm = ReceiptLengthMm(rows);
}

namespace {

// "卡内余额：" for a stored-value card, "剩余次数：" for the uses of a count or
// bath-fee card, nothing for a discount card or a member not found.
QString CardLine(const QString& memberNumber) {
    // With several rows for one number, the oldest rowid decides.
    Query& q = ChangeQuery(
        QStringLiteral("select [会员卡类型],[储值卡余额] from [会员信息] where [会员编号]=:hybh "
                       "order by rowid"));
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.open();
    QString line;
    if (!q.eof()) {
        const QString kind = q.field(0).asString();
        const double balance = q.field(1).asDouble();
        if (kind == QStringLiteral("储值卡")) {
            line = QStringLiteral("卡内余额：") + FormatMoney(balance);
        } else if (kind != QStringLiteral("折扣卡")) {
            // The balance column holds a count of uses for these cards, so it is printed as a
            // plain number and not as money.
            line = QStringLiteral("剩余次数：") + dbvalue::numberText(balance);
        }
    }
    q.close();
    return line;
}

}  // namespace

// The texts come from the first row of [用户信息]. The label names are parameters, so slips with other
// label numbering can share this.
void FillVenueLabels(ReportLayout& layout, const QString& nameLabel, const QString& phoneLabel,
                     const QString& addressLabel) {
    Query& venue = ChangeQuery(QStringLiteral("select * from [用户信息] order by rowid"));
    venue.open();
    layout.setText(nameLabel, venue.field(QStringLiteral("用户名称")).asString());
    layout.setText(phoneLabel,
                   QStringLiteral("电话：") + venue.field(QStringLiteral("联系电话")).asString());
    layout.setText(addressLabel,
                   QStringLiteral("地址：") + venue.field(QStringLiteral("联系地址")).asString());
    venue.close();
}

// The card line is read from the database during this call, so a settlement that changes the
// balance must write it first for the slip to show the new figure.
void FillSettlementReceipt(TjzdreportForm& report, const SettlementBill& bill,
                           const QString& amount, const QString& method, const QString& number) {
    ReportLayout& layout = report.layout;
    FillVenueLabels(layout, QStringLiteral("QRLabel1"), QStringLiteral("QRLabel12"),
                    QStringLiteral("QRLabel13"));

    const QString member = bill.memberLabel();
    const bool isMember = bill.member.has_value();
    layout.setText(QStringLiteral("QRLabel5"),
                   QStringLiteral("宾客姓名：") + (isMember ? member : kGuestLabel));
    layout.setText(QStringLiteral("QRLabel2"),
                   QStringLiteral("收银时间：") + Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    layout.setText(QStringLiteral("QRLabel3"), QStringLiteral("结帐单号：") + number);
    layout.setText(QStringLiteral("QRLabel4"),
                   QStringLiteral("收 银 员：") + CurrentOperatorName());
    layout.setText(QStringLiteral("QRLabel6"), QStringLiteral("合计：") + FormatMoney(bill.total));
    layout.setText(QStringLiteral("QRLabel7"),
                   QStringLiteral("押金：") + FormatMoney(bill.deposits));
    layout.setText(QStringLiteral("QRLabel8"),
                   QStringLiteral("优惠：") + FormatMoney(bill.discount));
    layout.setText(QStringLiteral("QRLabel9"), QStringLiteral("实收：") + amount +
                                                   QLatin1Char('(') + method + QLatin1Char(')'));
    // For a guest who is no member the label is emptied, not left alone, so a text from an earlier
    // filling cannot remain.
    layout.setText(QStringLiteral("QRLabel10"),
                   isMember ? CardLine(bill.memberNumber()) : QString());

    Query list(vexmorDMForm->mainADOC, QStringLiteral("select * from [临时结帐单] order by rowid"));
    list.open();
    // The row count is known only after the list is open, and the length must be set before the
    // preview; an empty list gives 85.6 mm.
    report.SetPageLength(list.recordCount());
    layout.setDetailRows(list);
    PreviewReport(layout);
}
