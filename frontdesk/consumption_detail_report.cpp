/*
 * Builds the printed list of one wristband's lines. The constructor describes title, columns and
 * foot cells in a ListDesign and turns it into the layout once. Each Preview then only sets the
 * cut-off time and passes the caller's open query on for the rows.
 */
#include "frontdesk/consumption_detail_report.h"

#include "platform/report/list_layout.h"
#include "platform/ui/clock.h"

namespace {

// These names tie the design to Preview; the labels must carry them in both places.
const QString kCutOffLabel = QStringLiteral("QRLabel2");
const QString kRecordLabel = QStringLiteral("QRLabel3");

// For columns where a sum makes no sense: the foot shows fixed dashes instead.
ListColumn Column(const QString& title, const QString& field, double widthMm, const QString& format,
                  const QString& foot) {
    return {title, field, widthMm, format, ListColumn::Foot::Text, foot};
}
ListColumn Summed(const QString& title, const QString& field, double widthMm,
                  const QString& format = {}) {
    return {title, field, widthMm, format, ListColumn::Foot::Sum};
}

}  // namespace

TxfmxreportForm::TxfmxreportForm() {
    ListDesign design;
    design.caption = QStringLiteral("个人消费明细");
    // Left, top, right and bottom. On A4, 210 - 10 - 10.5 leaves 189.5 mm across, and the column
    // widths below add up to 188, so a wider column needs another made narrower.
    design.marginsMm = QMarginsF(10, 10.5, 10.5, 10);
    design.titleBandMm = 20;
    design.title = QStringLiteral("个人消费明细");
    design.labels = {{QStringLiteral("截止时间："), QRectF(0, 13, 0, 6), kCutOffLabel}};
    design.columns = {
        {QStringLiteral("消费项目"), QStringLiteral("消费项目"), 36, {}, ListColumn::Foot::Count},
        Column(QStringLiteral("单价"), QStringLiteral("项目单价"), 16, QStringLiteral("0.00"),
               QStringLiteral("----")),
        Column(QStringLiteral("折扣"), QStringLiteral("打折比例"), 14, {}, QStringLiteral("----")),
        Summed(QStringLiteral("数量"), QStringLiteral("消费数量"), 14),
        Summed(QStringLiteral("金额"), QStringLiteral("消费金额"), 18, QStringLiteral("0.00")),
        Column(QStringLiteral("消费时间"), QStringLiteral("消费时间"), 36,
               QStringLiteral("yyyy-mm-dd hh:nn"), QStringLiteral("--------")),
        Column(QStringLiteral("手牌号"), QStringLiteral("手牌号"), 18, {},
               QStringLiteral("------")),
        Column(QStringLiteral("服务生"), QStringLiteral("服务生"), 18, {},
               QStringLiteral("------")),
        Column(QStringLiteral("记帐人"), QStringLiteral("记帐人"), 18, {},
               QStringLiteral("------"))};
    design.countName = kRecordLabel;
    design.headerMm = design.rowMm = design.summaryMm = 7;
    design.boldHeadings = false;
    design.clipFootTexts = true;
    BuildListLayout(layout, design);
}

void TxfmxreportForm::Preview(const Query& lines) {
    // The time is that of the preview, not of loading the lines. This is a Qt pattern with mm for
    // minutes, whereas the column format above writes them as nn.
    layout.setText(kCutOffLabel, QStringLiteral("截止时间：") +
                                     Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    PreviewListRows(layout, kRecordLabel, lines);
}
