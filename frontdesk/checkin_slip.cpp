#include "frontdesk/checkin_slip.h"

#include "core/money.h"
#include "platform/report/report_preview.h"

namespace {

const QString kFont = QStringLiteral("宋体");
// The tops of lines 1 to 5 in the band, in millimetres.
constexpr double kLineTops[] = {10.6, 15.9, 21.2, 26.5, 33.9};
constexpr int kLineCount = 5;

QString LineName(int line) { return QStringLiteral("QRLabel%1").arg(line + 1); }

}  // namespace

TkdxxreportForm::TkdxxreportForm() {
    layout.caption = QStringLiteral("开单信息");
    layout.page = PageSetup::custom(58.0, 53.18);
    layout.page.marginsMm = QMarginsF(5, 5, 5, 5);
    layout.font = ReportFont::of(kFont, 9);

    ReportBand& title = layout.addBand(BandKind::Title, 42.3);
    title.addLabel(QStringLiteral("开单信息"), QRectF(0, 2.1, 0, 0))
        .centred()
        .withFont(kFont, 11, true)
        .named(QStringLiteral("QRLabel1"));
    const QString designed[kLineCount] = {
        QStringLiteral("主单手牌："), QStringLiteral("其它手牌："), QStringLiteral("押金金额："),
        QStringLiteral("进场时间："), QStringLiteral("宾客确认：")};
    for (int i = 0; i < kLineCount; ++i) {
        title.addLabel(designed[i], QRectF(0, kLineTops[i], 0, 0))
            .withFont(kFont, 9)
            .named(LineName(i + 1));
    }
}

void TkdxxreportForm::SetLine(int line, const QString& text) {
    if (line >= 1 && line <= kLineCount) layout.setText(LineName(line), text);
}

QString TkdxxreportForm::Line(int line) const {
    const ReportElement* e = layout.element(LineName(line));
    return e ? e->text : QString();
}

void TkdxxreportForm::Preview() { PreviewReport(layout); }

void FillGuestRegistrationSlip(TkdxxreportForm& slip, const QString& mainWristband,
                               const QString& otherWristbands, double deposit,
                               const QDateTime& arrival) {
    slip.SetLine(1, QStringLiteral("主单手牌：") + mainWristband);
    slip.SetLine(2, QStringLiteral("其它手牌：") + otherWristbands);
    slip.SetLine(3, QStringLiteral("押金金额：") + FormatMoney(deposit));
    slip.SetLine(4,
                 QStringLiteral("进场时间：") + arrival.toString(QStringLiteral("yy-MM-dd hh:mm")));
}
