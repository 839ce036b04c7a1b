/*
 * Builds repeatable input for printing tests: row makers fill in-memory tables with values
 * computed from the row number, and layout makers place labels, fields and totals in bands, then
 * attach a row source. Fields and sums name their column, so those names must match the ones the
 * row maker declares. Positions are millimetres within a band. Each call builds a new table or
 * layout, and a layout shares ownership of the rows handed to it.
 */
#include "sample_layouts.h"

#include <QDateTime>

std::shared_ptr<MemoryRowSource> MakeGuestRows(int count) {
    auto rows = std::make_shared<MemoryRowSource>(
        QStringList{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额"),
                    QStringLiteral("时间")});
    const QDateTime start(QDate(2024, 3, 15), QTime(8, 0));
    for (int i = 1; i <= count; ++i) {
        // The number is padded to at least four digits, not cut to four: 7 gives "NO0007", 12345
        // gives "NO12345". Amounts are multiples of 1.25, which a double holds exactly, so three
        // rows add up to exactly 7.5.
        rows->addRow({QStringLiteral("NO%1").arg(i, 4, 10, QChar(u'0')),
                      QStringLiteral("宾客%1").arg(i), i * 1.25, start.addSecs(60 * i)});
    }
    return rows;
}

// A4 leaves 277 mm between the margins. Title, column header and footer take 20 + 8 + 8 on the
// first page, so 241 / 6 gives 40 rows; later pages have no title, so 261 / 6 gives 43. A changed
// margin or band height must be matched in kListRowsOnFirstPage.
ReportLayout MakeSampleList(std::shared_ptr<const RowSource> rows) {
    ReportLayout layout;
    layout.caption = QStringLiteral("宾客消费清单");
    layout.page = PageSetup::a4();
    layout.page.marginsMm = QMarginsF(10, 10, 10, 10);
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);

    ReportBand& title = layout.addBand(BandKind::Title, 20);
    title.addLabel(QStringLiteral("宾客消费清单"), QRectF(0, 2, 190, 8))
        .centred()
        .withFont(QStringLiteral("宋体"), 15, true)
        .named(QStringLiteral("QRLabel1"));
    title.addLabel(QStringLiteral("打印时间："), QRectF(0, 13, 120, 5))
        .named(QStringLiteral("QRLabel2"));

    // Five edges bound four columns, 30, 60, 40 and 60 mm wide; the last edge is the printable
    // width, 210 - 10 - 10. Header and detail boxes both run from x[c] to x[c + 1], so they stay
    // in line when an edge moves.
    const double x[] = {0, 30, 90, 130, 190};
    const QString heads[] = {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额"),
                             QStringLiteral("时间")};
    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 8);
    for (int c = 0; c < 4; ++c) {
        // The boxes end at the band's bottom, 2 + 6 = 8, and so meet the detail boxes, which fill
        // their 6 mm band.
        header.addLabel(heads[c], QRectF(x[c], 2, x[c + 1] - x[c], 6))
            .centred()
            .aligned(HAlign::Center, VAlign::Center)
            .bold()
            .boxed();
    }

    ReportBand& detail = layout.addBand(BandKind::Detail, 6);
    detail.addField(QStringLiteral("编号"), QRectF(x[0], 0, x[1] - x[0], 6))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed();
    detail.addField(QStringLiteral("姓名"), QRectF(x[1], 0, x[2] - x[1], 6))
        .aligned(HAlign::Left, VAlign::Center)
        .boxed();
    detail.addField(QStringLiteral("金额"), QRectF(x[2], 0, x[3] - x[2], 6), QStringLiteral("0.00"))
        .aligned(HAlign::Right, VAlign::Center)
        .boxed();
    // In this pattern mm stands in the month's place and nn in the minutes', unlike QDateTime's
    // own patterns, which use MM and mm.
    detail
        .addField(QStringLiteral("时间"), QRectF(x[3], 0, x[4] - x[3], 6),
                  QStringLiteral("yyyy-mm-dd hh:nn"))
        .aligned(HAlign::Center, VAlign::Center)
        .boxed();

    ReportBand& summary = layout.addBand(BandKind::Summary, 10);
    summary.addCount(QRectF(x[0], 2, 30, 5), QStringLiteral("记录数："))
        .named(QStringLiteral("QRLabel10"));
    summary.addLabel(QStringLiteral("--------"), QRectF(x[1], 2, x[2] - x[1], 5)).centred();
    summary.addSum(QStringLiteral("金额"), QRectF(x[2], 2, x[3] - x[2], 5), QStringLiteral("0.00"))
        .rightAligned()
        .named(QStringLiteral("QRExpr1"));

    ReportBand& footer = layout.addBand(BandKind::PageFooter, 8);
    // The text comes from a function of the context because the page numbers are not known while
    // the layout is built. The first arg fills %1, the second %2: 41 rows give "第1页 共2页" on the
    // first page.
    footer
        .addExpression(
            [](const ReportContext& c) {
                return QStringLiteral("第%1页 共%2页").arg(c.pageNumber()).arg(c.pageCount());
            },
            QRectF(0, 2, 190, 5))
        .centred();

    layout.setDetailRows(std::move(rows));
    return layout;
}

std::shared_ptr<MemoryRowSource> MakeReceiptLines(int count) {
    auto rows = std::make_shared<MemoryRowSource>(
        QStringList{QStringLiteral("消费项目"), QStringLiteral("数量"), QStringLiteral("金额")});
    for (int i = 1; i <= count; ++i) {
        rows->addRow({QStringLiteral("项目%1").arg(i), 1, 10.0 * i});
    }
    return rows;
}

ReportLayout MakeSampleReceipt(std::shared_ptr<const RowSource> lines) {
    ReportLayout layout;
    layout.caption = QStringLiteral("结帐单");
    layout.page = PageSetup::strip(58);
    // The printable width becomes 58 - 5 - 2 = 51 mm, which is the length of both dashed lines and
    // the right edge of the amount column, 34 + 17.
    layout.page.marginsMm = QMarginsF(5, 5, 2, 5);
    layout.font = ReportFont::of(QStringLiteral("宋体"), 9);

    ReportBand& title = layout.addBand(BandKind::Title, 28.8);
    title.addLabel(QStringLiteral("蔚川休闲会所"), QRectF(0, 2, 0, 0))
        .centred()
        .withFont(QStringLiteral("华文中宋"), 12, true)
        .named(QStringLiteral("QRLabel1"));
    title.addLabel(QStringLiteral("收银时间："), QRectF(0, 9.5, 0, 0))
        .named(QStringLiteral("QRLabel2"));
    title.addLabel(QStringLiteral("结帐单号："), QRectF(0, 14.3, 0, 0))
        .named(QStringLiteral("QRLabel3"));
    title.addLabel(QStringLiteral("收 银 员："), QRectF(0, 19.1, 0, 0))
        .named(QStringLiteral("QRLabel4"));
    title.addLabel(QStringLiteral("宾客姓名：普通宾客"), QRectF(0, 23.8, 0, 0))
        .named(QStringLiteral("QRLabel5"));
    title.addHLine(0, 28, 51, ReportPen::of(LineStyle::DashDotDot));

    ReportBand& header = layout.addBand(BandKind::ColumnHeader, 5.3);
    header.addLabel(QStringLiteral("消费项目"), QRectF(0, 0.5, 0, 0));
    header.addLabel(QStringLiteral("数量"), QRectF(24, 0.5, 0, 0));
    header.addLabel(QStringLiteral("金额"), QRectF(34, 0.5, 0, 0));

    ReportBand& detail = layout.addBand(BandKind::Detail, 5.3);
    detail.addField(QStringLiteral("消费项目"), QRectF(0, 0.5, 24, 0));
    detail.addField(QStringLiteral("数量"), QRectF(24, 0.5, 10, 0));
    detail.addField(QStringLiteral("金额"), QRectF(34, 0.5, 17, 0), QStringLiteral("0.00"))
        .rightAligned();

    ReportBand& summary = layout.addBand(BandKind::Summary, 31.8);
    summary.addHLine(0, 0.5, 51, ReportPen::of(LineStyle::DashDotDot));
    // Three lines from MakeReceiptLines add up to 10 + 20 + 30 and print as "合计：60.00".
    summary.addSum(QStringLiteral("金额"), QRectF(0, 2.1, 0, 0), QStringLiteral("0.00"))
        .withPrefix(QStringLiteral("合计："));
    summary.addLabel(QStringLiteral("谢谢光临，欢迎再次惠顾！"), QRectF(0, 17.5, 0, 0));
    summary.addLabel(QStringLiteral("电话："), QRectF(0, 22.2, 0, 0))
        .named(QStringLiteral("QRLabel15"));
    summary.addLabel(QStringLiteral("地址："), QRectF(0, 27, 51, 0))
        .wrapped()
        .named(QStringLiteral("QRLabel16"));

    layout.setDetailRows(std::move(lines));
    return layout;
}
