/*
 * Lays out the list of credit bills and previews it. The constructor describes the columns and
 * their footers once in a ListDesign, from which BuildListLayout fills the layout. After that,
 * SetRecordText changes the text of the count label, and Preview attaches the rows of the query it
 * is given.
 */
#include "cashier/credit_bill_report.h"

#include "platform/data/query.h"
#include "platform/report/list_layout.h"
#include "platform/report/report_preview.h"

namespace {

using Foot = ListColumn::Foot;
const QString kMoney = QStringLiteral("0.00");
// Shared by the design's count label and SetRecordText, which finds the label by this name.
const QString kRecordLabel = QStringLiteral("QRLabel12");

// Puts the arguments into the order of ListColumn's fields, so that format and footer text can be
// left out in the table below.
ListColumn Column(const QString& title, const QString& field, double widthMm, Foot foot,
                  const QString& format = {}, const QString& footText = {}) {
    return {title, field, widthMm, format, foot, footText};
}

}  // namespace

TgzdreportForm::TgzdreportForm() {
    ListDesign design;
    design.caption = QStringLiteral("宾客挂帐表");
    design.title = QStringLiteral("挂  帐  单");
    // 190 mm, the printable width of the page; the count spans the member
    // number and name columns.
    const QString dashes = QStringLiteral("------");
    const QString longDashes = QStringLiteral("--------");
    // The four money columns are summed; text columns carry dashes instead. The time column is
    // titled "结算时间" but shows the field "挂帐日期".
    design.columns = {
        Column(QStringLiteral("会员编号"), QStringLiteral("会员编号"), 16, Foot::Count),
        Column(QStringLiteral("会员姓名"), QStringLiteral("会员姓名"), 26, Foot::Count),
        Column(QStringLiteral("帐单号"), QStringLiteral("帐单号"), 28, Foot::Text, {}, dashes),
        Column(QStringLiteral("手牌号"), QStringLiteral("手牌号"), 14, Foot::Text, {}, dashes),
        Column(QStringLiteral("已收押金"), QStringLiteral("已收押金"), 16, Foot::Sum, kMoney),
        Column(QStringLiteral("消费金额"), QStringLiteral("消费金额"), 16, Foot::Sum, kMoney),
        Column(QStringLiteral("优惠金额"), QStringLiteral("优惠金额"), 16, Foot::Sum, kMoney),
        Column(QStringLiteral("实收金额"), QStringLiteral("实收金额"), 16, Foot::Sum, kMoney),
        Column(QStringLiteral("结算时间"), QStringLiteral("挂帐日期"), 28, Foot::Text,
               QStringLiteral("yyyy-mm-dd hh:nn"), longDashes),
        Column(QStringLiteral("结算状态"), QStringLiteral("结算状态"), 14, Foot::Text, {},
               longDashes)};
    design.countName = kRecordLabel;
    design.footTextAlign = HAlign::Center;
    BuildListLayout(layout, design);
}

void TgzdreportForm::SetRecordText(const QString& text) { layout.setText(kRecordLabel, text); }

// The query is not opened here, so the caller hands it over ready to read.
void TgzdreportForm::Preview(const Query& creditBills) {
    layout.setDetailRows(creditBills);
    PreviewReport(layout);
}
