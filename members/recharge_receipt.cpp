#include "members/recharge_receipt.h"

#include "core/current_operator.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

const QString kLabelNames[8] = {
    QStringLiteral("QRLabel1"), QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"),
    QStringLiteral("QRLabel4"), QStringLiteral("QRLabel5"), QStringLiteral("QRLabel6"),
    QStringLiteral("QRLabel7"), QStringLiteral("QRLabel8"),
};

}  // namespace

ThyczreportForm::ThyczreportForm() {
    layout.caption = QStringLiteral("会员充值报表");
    layout.page = PageSetup::custom(58, 69);
    layout.page.marginsMm = QMarginsF(5, 5, 5, 5);
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);

    // The band fills the page inside its margins; it prints with no rows.
    ReportBand& title = layout.addBand(BandKind::Title, 59);
    title.addLabel(QStringLiteral("会员充值"), QRectF(0, 0, 0, 0))
        .centred()
        .withFont(QStringLiteral("华文中宋"), 16, true)
        .named(kLabelNames[0]);
    // The design texts stand in until a recharge fills the lines.
    const QString designTexts[7] = {
        QStringLiteral("会员编号："),   QStringLiteral("会员姓名："),
        QStringLiteral("充值时间："),   QStringLiteral("本次充值金额："),
        QStringLiteral("折兑后金额："), QStringLiteral("卡内总金额："),
        QStringLiteral("收款人："),
    };
    // Each line keeps inside the slip's width. Line 7 names the card type
    // the operator chose, so it wraps into the room above the last line.
    const double width = layout.page.printableWidthMm();
    const double tops[8] = {12.7, 19.05, 25.4, 31.75, 38.1, 44.45, 52.9, 59};
    for (int i = 0; i < 7; ++i) {
        ReportElement& line =
            title.addLabel(designTexts[i], QRectF(0, tops[i], width, tops[i + 1] - tops[i]))
                .named(kLabelNames[i + 1])
                .clipped();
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
