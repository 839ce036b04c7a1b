/*
 * Lays out the bill-opening slip once in the constructor and then only swaps the texts of its
 * numbered lines. Both fill functions put their own captions on the first two lines and pass
 * everything to FillSlip, which adds the deposit and arrival lines. Preview shows whatever texts
 * the layout holds at that moment.
 */
#include "frontdesk/checkin_slip.h"

#include "core/money.h"
#include "platform/report/report_preview.h"
#include "platform/report/slip_layout.h"

namespace {

// The tops of lines 1 to 5 in the band, in millimetres.
constexpr double kLineTops[] = {10.6, 15.9, 21.2, 26.5, 33.9};
// Must match the entries of kLineTops and of the designed texts, since one loop index reads both.
constexpr int kLineCount = 5;

QString LineName(int line) { return QStringLiteral("QRLabel%1").arg(line + 1); }

}  // namespace

TkdxxreportForm::TkdxxreportForm() {
    SetUpSlip(layout, QStringLiteral("开单信息"), SlipPage(58.0, 53.18, 5));

    ReportBand& title = layout.addBand(BandKind::Title, 42.3);
    AddSlipHeading(title, QStringLiteral("开单信息"), 2.1, 11);
    const QString designed[kLineCount] = {
        QStringLiteral("主单手牌："), QStringLiteral("其它手牌："), QStringLiteral("押金金额："),
        QStringLiteral("进场时间："), QStringLiteral("宾客确认：")};
    std::vector<SlipLabel> lines;
    for (int i = 0; i < kLineCount; ++i)
        lines.push_back({designed[i], kLineTops[i], LineName(i + 1)});
    AddSlipLabels(title, lines, layout.page.printableWidthMm());
}

void TkdxxreportForm::SetLine(int line, const QString& text) {
    // A number outside 1 to 5 is ignored, so no other label can be overwritten through here.
    if (line >= 1 && line <= kLineCount) layout.setText(LineName(line), text);
}

QString TkdxxreportForm::Line(int line) const {
    const ReportElement* e = layout.element(LineName(line));
    // A line without an element in the layout reads as an empty string.
    return e ? e->text : QString();
}

void TkdxxreportForm::Preview() { PreviewReport(layout); }

namespace {

// The texts go in whole, caption included, because they replace the designed text of the line.
void FillSlip(TkdxxreportForm& slip, const QString& first, const QString& second, double deposit,
              const QDateTime& arrival) {
    slip.SetLine(1, first);
    slip.SetLine(2, second);
    slip.SetLine(3, QStringLiteral("押金金额：") + FormatMoney(deposit));
    // In Qt patterns MM is the month and mm the minutes, so 5 March 2024, 14:07 gives "24-03-05
    // 14:07".
    slip.SetLine(4,
                 QStringLiteral("进场时间：") + arrival.toString(QStringLiteral("yy-MM-dd hh:mm")));
}

}  // namespace

void FillGuestRegistrationSlip(TkdxxreportForm& slip, const QString& mainWristband,
                               const QString& otherWristbands, double deposit,
                               const QDateTime& arrival) {
    FillSlip(slip, QStringLiteral("主单手牌：") + mainWristband,
             QStringLiteral("其它手牌：") + otherWristbands, deposit, arrival);
}

void FillRoomOpeningSlip(TkdxxreportForm& slip, const QString& room, const QString& wristbands,
                         double deposit, const QDateTime& arrival) {
    FillSlip(slip, QStringLiteral("房间编号：") + room, QStringLiteral("开单手牌：") + wristbands,
             deposit, arrival);
}
