#include "members/recharge_receipt.h"

#include "core/current_operator.h"
#include "platform/report/report_preview.h"
#include "platform/report/slip_layout.h"
#include "platform/ui/clock.h"

namespace {

const QString kLabelNames[8] = {
    QStringLiteral("QRLabel1"), QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"),
    QStringLiteral("QRLabel4"), QStringLiteral("QRLabel5"), QStringLiteral("QRLabel6"),
    QStringLiteral("QRLabel7"), QStringLiteral("QRLabel8"),
};

}  // namespace

ThyczreportForm::ThyczreportForm() {
    SetUpSlip(layout, QStringLiteral("会员充值报表"), SlipPage(58, 69, 5));

    // The band fills the page inside its margins; it prints with no rows.
    ReportBand& title = layout.addBand(BandKind::Title, 59);
    AddSlipHeading(title, QStringLiteral("会员充值"), 0, 16, QStringLiteral("华文中宋"));
    // The design texts stand in until a recharge fills the lines.
    const QString designTexts[7] = {
        QStringLiteral("会员编号："),   QStringLiteral("会员姓名："),
        QStringLiteral("充值时间："),   QStringLiteral("本次充值金额："),
        QStringLiteral("折兑后金额："), QStringLiteral("卡内总金额："),
        QStringLiteral("收款人："),
    };
    const double tops[7] = {12.7, 19.05, 25.4, 31.75, 38.1, 44.45, 52.9};
    // Each line keeps inside the slip's width, down to the next line, and is
    // cut there. Line 5 may hold the paid amount with its method, wider than
    // the printable width at the largest amount, so it runs on towards the
    // paper's edge. Line 7 may name the card type the operator chose, so it
    // wraps into the room above the last line.
    const double width = layout.page.printableWidthMm();
    std::vector<SlipLabel> lines;
    for (int i = 0; i < 7; ++i) lines.push_back({designTexts[i], tops[i], kLabelNames[i + 1]});
    AddSlipLabels(title, lines, width);
    for (int i = 0; i < 7; ++i) {
        ReportElement& line = *layout.element(kLabelNames[i + 1]);
        const double next = i + 1 < 7 ? tops[i + 1] : title.heightMm();
        line.rect.setHeight(next - tops[i]);
        if (i == 3) line.rect.setWidth(SlipWideLineMm(layout.page));
        if (i == 5) line.wrapped();
    }
}

void PreviewRechargeReceipt(ThyczreportForm& report, const RechargeReceiptLines& lines) {
    ReportLayout& layout = report.layout;
    const QString texts[8] = {
        report.CompanyName,
        QStringLiteral("会员编号：") + lines.memberNumber,
        QStringLiteral("会员姓名：") + lines.memberName,
        QStringLiteral("充值时间：") + Now().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
        lines.line5,
        lines.line6,
        lines.line7,
        QStringLiteral("充值员工：") + CurrentOperatorName(),
    };
    for (int i = 0; i < 8; ++i) layout.setText(kLabelNames[i], texts[i]);
    PreviewReport(layout);
}
