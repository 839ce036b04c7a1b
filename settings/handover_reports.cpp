/*
 * Lays out two printouts about shift handovers, a narrow slip with one figure per line and a table
 * of many handovers. Each constructor builds its complete layout without data. The slip is then
 * filled label by label through SetValue before Preview, while the table takes its rows from the
 * query handed to Preview.
 */
#include "settings/handover_reports.h"

#include "platform/data/query.h"
#include "platform/report/list_layout.h"
#include "platform/report/report_preview.h"
#include "platform/report/slip_layout.h"

namespace {

const QString kMoney = QStringLiteral("0.00");

// The caption is printed as it stands; the label is the name by which SetValue and Value find the
// figure beside it. Position on paper follows the array order, not the label numbers: QRLabel34
// and QRLabel35 stand between QRLabel23 and QRLabel24.
struct SlipLine {
    QString caption;
    QString label;
};

// Top to bottom; the two mobile payments follow the bank card, beside the
// other takings that make up the total.
const SlipLine kSlipLines[] = {
    {QStringLiteral("起始时间："), QStringLiteral("QRLabel17")},
    {QStringLiteral("终止时间："), QStringLiteral("QRLabel18")},
    {QStringLiteral("前班结余："), QStringLiteral("QRLabel19")},
    {QStringLiteral("现金收入："), QStringLiteral("QRLabel20")},
    {QStringLiteral("储值卡收入："), QStringLiteral("QRLabel21")},
    {QStringLiteral("代金券收入："), QStringLiteral("QRLabel22")},
    {QStringLiteral("银行卡收入："), QStringLiteral("QRLabel23")},
    {QStringLiteral("微信收入："), QStringLiteral("QRLabel34")},
    {QStringLiteral("支付宝收入："), QStringLiteral("QRLabel35")},
    {QStringLiteral("营业款总额："), QStringLiteral("QRLabel24")},
    {QStringLiteral("签单金额："), QStringLiteral("QRLabel25")},
    {QStringLiteral("上交营业款："), QStringLiteral("QRLabel26")},
    {QStringLiteral("下放营业款："), QStringLiteral("QRLabel27")},
    {QStringLiteral("账面押金："), QStringLiteral("QRLabel28")},
    {QStringLiteral("交接金额："), QStringLiteral("QRLabel29")},
    {QStringLiteral("交班员工："), QStringLiteral("QRLabel30")},
    {QStringLiteral("交班时间："), QStringLiteral("QRLabel31")},
};

// Line n, counted from 0, starts at 9.0 + n * 4.9 mm. The last of the 17 lines starts at 87.4 and
// its pitch ends at 92.3, inside the 97 mm title band; an 18th would end at 97.2, beyond it.
constexpr double kSlipFirstLineMm = 9.0;
constexpr double kSlipLinePitchMm = 4.9;
constexpr double kSlipCaptionMm = 21.0;

ListColumn HandoverColumn(const QString& name, double widthMm, ListColumn::Foot foot,
                          const QString& format = {}) {
    return {name, name, widthMm, format, foot, QString()};
}

// Shared by the constructor, which gives the count element this name, and Preview, which passes it
// on with the rows; the two must agree.
const QString kHandoverCountLabel = QStringLiteral("QRLabel10");

}  // namespace

TjbxxreportForm::TjbxxreportForm() {
    SetUpSlip(layout, QStringLiteral("交班信息"), SlipPage(57.9, 103.2, 3));

    ReportBand& title = layout.addBand(BandKind::Title, 97.0);
    AddSlipHeading(title, QStringLiteral("交班信息"), 1, 12);
    // A value runs from its caption to the printable edge and is cut there.
    const double valueWidth = layout.page.printableWidthMm() - kSlipCaptionMm;
    double y = kSlipFirstLineMm;
    for (const SlipLine& line : kSlipLines) {
        title.addLabel(line.caption, QRectF(0, y, kSlipCaptionMm, 0));
        // Starts empty but named, so that SetValue can reach it later.
        title.addLabel(QString(), QRectF(kSlipCaptionMm, y, valueWidth, 0))
            .clipped()
            .named(line.label);
        y += kSlipLinePitchMm;
    }
}

void TjbxxreportForm::SetValue(const QString& label, const QString& text) {
    layout.setText(label, text);
}

// An unknown label gives an empty text, the same as a label that has not been filled yet.
QString TjbxxreportForm::Value(const QString& label) const {
    const ReportElement* e = layout.element(label);
    return e ? e->text : QString();
}

void TjbxxreportForm::Preview() { PreviewReport(layout); }

TjbxxhzreportForm::TjbxxhzreportForm() {
    using Foot = ListColumn::Foot;
    ListDesign design;
    design.caption = QStringLiteral("交班信息汇总表");
    design.title = QStringLiteral("交班信息汇总表");
    design.titleRect = QRectF(0, 2, 190, 10);
    design.titlePointSize = 15;
    // The widths add up to 190 mm (36 + 20 + 20 + 22 + 26 + 22 + 22 + 22), the width of the title
    // above, so a wider column has to take its space from another.
    design.columns = {HandoverColumn(QStringLiteral("交班时间"), 36, Foot::Count,
                                     QStringLiteral("yyyy-mm-dd hh:nn:ss")),
                      HandoverColumn(QStringLiteral("交班员工"), 20, Foot::Text),
                      HandoverColumn(QStringLiteral("接班员工"), 20, Foot::Text),
                      HandoverColumn(QStringLiteral("交接金额"), 22, Foot::Sum, kMoney),
                      HandoverColumn(QStringLiteral("本班收款金额"), 26, Foot::Sum, kMoney),
                      HandoverColumn(QStringLiteral("上交营业款"), 22, Foot::Sum, kMoney),
                      HandoverColumn(QStringLiteral("下放营业款"), 22, Foot::Sum, kMoney),
                      HandoverColumn(QStringLiteral("签单金额"), 22, Foot::Sum, kMoney)};
    design.countName = kHandoverCountLabel;
    design.rowMm = 6;
    design.summaryMm = 7;
    BuildListLayout(layout, design);
}

void TjbxxhzreportForm::Preview(const Query& handovers) {
    PreviewListRows(layout, kHandoverCountLabel, handovers);
}
