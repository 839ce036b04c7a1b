#include "inventory/document_query_reports.h"

#include <vector>

#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/clock.h"

namespace {

struct Column {
    QString title;
    QString field;
    double widthMm;
    bool summed;
    QString format;
};

const QString kMoney = QStringLiteral("0.00");
const QString kPeriod = QStringLiteral("QRLabel2");
const QString kPrinted = QStringLiteral("QRLabel3");
const QString kCount = QStringLiteral("QRLabel10");

// Title, the two header lines, boxed columns and the summary row: the count
// under the first column, sums under the summed ones, dashes elsewhere.
void BuildList(ReportLayout& layout, const QString& caption, const QString& title,
               const std::vector<Column>& columns) {
    layout.caption = caption;
    layout.page = PageSetup::a4();
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);
    ReportBand& top = layout.addBand(BandKind::Title, 22);
    top.addLabel(title, QRectF(0, 2, 190, 10))
        .centred()
        .withFont(QStringLiteral("宋体"), 15, true)
        .named(QStringLiteral("QRLabel1"));
    top.addLabel(QStringLiteral("查询日期："), QRectF(0, 15, 100, 6)).named(kPeriod);
    top.addLabel(QStringLiteral("打印时间："), QRectF(100, 15, 90, 6))
        .rightAligned()
        .named(kPrinted);
    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 8);
    ReportBand& detail = layout.addBand(BandKind::Detail, 6);
    ReportBand& summary = layout.addBand(BandKind::Summary, 7);
    double x = 0;
    bool first = true;
    for (const Column& c : columns) {
        const QRectF cell(x, 0, c.widthMm, 8);
        const QRectF row(x, 0, c.widthMm, 6);
        header.addLabel(c.title, cell).aligned(HAlign::Center, VAlign::Center).bold().boxed();
        detail.addField(c.field, row, c.format)
            .aligned(HAlign::Left, VAlign::Center)
            .clipped()
            .boxed();
        const QRectF sum(x, 0, c.widthMm, 7);
        if (first) {
            summary.addLabel(QStringLiteral("记录数："), sum)
                .aligned(HAlign::Left, VAlign::Center)
                .boxed()
                .named(kCount);
        } else if (c.summed) {
            summary.addSum(c.field, sum, c.format)
                .aligned(HAlign::Left, VAlign::Center)
                .clipped()
                .boxed();
        } else {
            summary.addLabel(QStringLiteral("----"), sum)
                .aligned(HAlign::Left, VAlign::Center)
                .boxed();
        }
        first = false;
        x += c.widthMm;
    }
}

void PreviewList(ReportLayout& layout, const QString& startDate, const QString& endDate,
                 const Query& rows) {
    layout.setText(kPeriod,
                   QStringLiteral("查询日期：") + startDate + QStringLiteral(" 至 ") + endDate);
    layout.setText(kPrinted, QStringLiteral("打印时间：") +
                                 Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                                 QStringLiteral("    "));
    layout.setText(kCount, QStringLiteral("记录数：") +
                               QString::number(rows.isOpen() ? rows.recordCount() : 0));
    layout.setDetailRows(rows);
    PreviewReport(layout);
}

}  // namespace

TdjhzreportForm::TdjhzreportForm() {
    BuildList(
        layout, QStringLiteral("单据信息表"), QStringLiteral("单据信息报表"),
        {{QStringLiteral("日期"), QStringLiteral("日期"), 18, false, QStringLiteral("yyyy-mm-dd")},
         {QStringLiteral("单据号"), QStringLiteral("单号"), 27, false, {}},
         {QStringLiteral("类型"), QStringLiteral("类型"), 10, false, {}},
         {QStringLiteral("单位名称"), QStringLiteral("单位名称"), 25, false, {}},
         {QStringLiteral("经手员工"), QStringLiteral("经手员工"), 16, false, {}},
         {QStringLiteral("应付帐款"), QStringLiteral("应付帐款"), 18, true, kMoney},
         {QStringLiteral("已付帐款"), QStringLiteral("已付帐款"), 18, true, kMoney},
         {QStringLiteral("应收帐款"), QStringLiteral("应收帐款"), 18, true, kMoney},
         {QStringLiteral("已收帐款"), QStringLiteral("已收帐款"), 18, true, kMoney},
         {QStringLiteral("记录人"), QStringLiteral("记录人"), 22, false, {}}});
}

void TdjhzreportForm::Preview(const QString& startDate, const QString& endDate,
                              const Query& documents) {
    PreviewList(layout, startDate, endDate, documents);
}

TdjmxreportForm::TdjmxreportForm() {
    BuildList(layout, QStringLiteral("单据明细报表"), QStringLiteral("商品明细查询报表"),
              {{QStringLiteral("货单编号"), QStringLiteral("货单编号"), 28, false, {}},
               {QStringLiteral("类型"), QStringLiteral("单据类型"), 12, false, {}},
               {QStringLiteral("项目编码"), QStringLiteral("项目编码"), 18, false, {}},
               {QStringLiteral("项目名称"), QStringLiteral("项目名称"), 30, false, {}},
               {QStringLiteral("单位"), QStringLiteral("单位"), 12, false, {}},
               {QStringLiteral("单价"), QStringLiteral("单价"), 16, false, kMoney},
               {QStringLiteral("数量"), QStringLiteral("数量"), 16, true, {}},
               {QStringLiteral("金额"), QStringLiteral("金额"), 20, true, kMoney},
               {QStringLiteral("发生时间"), QStringLiteral("时间"), 38, false,
                QStringLiteral("yyyy-mm-dd hh:nn:ss")}});
}

void TdjmxreportForm::Preview(const QString& startDate, const QString& endDate,
                              const Query& lines) {
    PreviewList(layout, startDate, endDate, lines);
}
