/*
 * Lays out the transfer note once in the constructor and fills in its changing texts at each
 * preview. The two halves are tied together by the label names QRLabel2 to QRLabel7, so a name
 * changed in one has to be changed in the other. The captions of the wristband and time labels
 * also appear in both, because Preview sets the whole text and not just the part after the
 * caption.
 */
#include "frontdesk/line_move_note.h"

#include "core/money.h"
#include "frontdesk/slip_metrics.h"
#include "platform/data/values.h"
#include "platform/report/report_preview.h"
#include "platform/report/slip_layout.h"
#include "platform/ui/clock.h"

namespace {

constexpr double kPageLengthMm = 53.4;

}  // namespace

TxfzdreportForm::TxfzdreportForm() {
    SetUpSlip(layout, QStringLiteral("消费转单"),
              SlipPage(kSlipWidthMm, kPageLengthMm, kSlipMarginMm));
    const double width = kSlipWidthMm - 2 * kSlipMarginMm;

    // The band takes the full height between the margins: 53.4 less twice 5 leaves 43.4 mm, and
    // the positions below must stay within it.
    ReportBand& title = layout.addBand(BandKind::Title, kPageLengthMm - 2 * kSlipMarginMm);
    AddSlipHeading(title, QStringLiteral("顾客转单"), 1, 11);
    AddSlipLabels(title,
                  {{QStringLiteral("当前手牌："), 8, QStringLiteral("QRLabel2")},
                   {QStringLiteral("目标手牌："), 13, QStringLiteral("QRLabel3")}},
                  width);
    title.addHLine(0, 18.5, width, kSlipDashed);
    const SlipItemCells titles = SlipItemCellsAt(20);
    title.addLabel(QStringLiteral("消费项目"), titles.item);
    title.addLabel(QStringLiteral("数量"), titles.quantity);
    title.addLabel(QStringLiteral("金额"), titles.amount);
    // Headings and values take their cells from the same helper, at 20 and at 25, so the columns
    // line up.
    const SlipItemCells row = SlipItemCellsAt(25);
    // Created empty; Preview supplies the text.
    title.addLabel(QString(), row.item).clipped().named(QStringLiteral("QRLabel4"));
    title.addLabel(QString(), row.quantity).clipped().named(QStringLiteral("QRLabel5"));
    title.addLabel(QString(), row.amount).clipped().named(QStringLiteral("QRLabel6"));
    title.addHLine(0, 30.5, width, kSlipDashed);
    AddSlipLabels(title, {{QStringLiteral("打印时间："), 32, QStringLiteral("QRLabel7")}}, width);
}

void TxfzdreportForm::Preview(const QString& fromWristband, const QString& toWristband,
                              const QString& item, double quantity, double amount) {
    layout.setText(QStringLiteral("QRLabel2"), QStringLiteral("当前手牌：") + fromWristband);
    layout.setText(QStringLiteral("QRLabel3"), QStringLiteral("目标手牌：") + toWristband);
    layout.setText(QStringLiteral("QRLabel4"), item);
    layout.setText(QStringLiteral("QRLabel5"), dbvalue::numberText(quantity));
    layout.setText(QStringLiteral("QRLabel6"), FormatMoney(amount));
    // The time is taken at each preview, on a 24-hour clock: five past three in the afternoon ends
    // in 15:05.
    layout.setText(QStringLiteral("QRLabel7"),
                   QStringLiteral("打印时间：") + Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    PreviewReport(layout);
}
