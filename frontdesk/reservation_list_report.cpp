/*
 * Lays out the printed reservation list once, in the constructor, and keeps that layout for later
 * previews. The record text is a label inside the same layout, so it has to be set before the
 * preview is opened; the rows are handed over from the caller's query at each preview.
 */
#include "frontdesk/reservation_list_report.h"

#include "platform/data/query.h"
#include "platform/report/list_layout.h"
#include "platform/report/report_preview.h"

namespace {

// In this pattern "mm" is the month and "nn" the minutes.
const QString kDateTime = QStringLiteral("yyyy-mm-dd hh:nn");
const QString kRecordLabel = QStringLiteral("QRLabel9");

}  // namespace

TydbjreportForm::TydbjreportForm() {
    ListDesign design;
    design.caption = QStringLiteral("宾客预订信息表");
    design.fontPointSize = 10;
    design.title = QStringLiteral("宾客预订信息表");
    // The count spans the whole summary line.
    design.columns = {
        CountedColumn(QStringLiteral("宾客姓名"), QStringLiteral("宾客姓名"), 24),
        CountedColumn(QStringLiteral("联系电话"), QStringLiteral("联系电话"), 28),
        CountedColumn(QStringLiteral("预订规格"), QStringLiteral("房间类型"), 26),
        CountedColumn(QStringLiteral("预订包间"), QStringLiteral("房间编号"), 19),
        CountedColumn(QStringLiteral("预抵时间"), QStringLiteral("预抵时间"), 31, kDateTime),
        CountedColumn(QStringLiteral("保留时间"), QStringLiteral("保留时间"), 31, kDateTime),
        CountedColumn(QStringLiteral("预订时间"), QStringLiteral("预订时间"), 31, kDateTime)};
    // SetRecordText finds the label by this same name, so both must use the one constant.
    design.countName = kRecordLabel;
    BuildListLayout(layout, design);
}

void TydbjreportForm::SetRecordText(const QString& text) { layout.setText(kRecordLabel, text); }

void TydbjreportForm::Preview(const Query& reservations) {
    layout.setDetailRows(reservations);
    PreviewReport(layout);
}
