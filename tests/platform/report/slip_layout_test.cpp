/*
 * Checks the slip helpers mostly by their printed result: a layout is filled through them and
 * rendered in memory, then text runs are looked up by their text and compared in position, width
 * and clipping. A run's expected place on paper is the page margin, plus the heights of the bands
 * above, plus the offset given to the helper. SetUpSlip comes first, since it sets the page whose
 * printable width later steps read.
 */
#include "platform/report/slip_layout.h"

#include <gtest/gtest.h>

#include "platform/report/report_renderer.h"

namespace {

TEST(SlipLayout, HeadingAndLinesStandAtTheirTopsInsideTheMargins) {
    ReportLayout layout;
    // The margins leave 40 - 4 - 3 = 33 mm, exactly the title band's height, so everything must
    // fit on a single page.
    SetUpSlip(layout, QStringLiteral("开单信息"), SlipPage(58, 40, QMarginsF(5, 4, 2, 3)));
    ReportBand& title = layout.addBand(BandKind::Title, 33);
    AddSlipHeading(title, QStringLiteral("开单信息"), 2, 11, QStringLiteral("华文中宋"));
    AddSlipLabels(title,
                  {{QStringLiteral("主单手牌："), 10, QStringLiteral("Line1")},
                   {QStringLiteral("押金金额："), 15.5, QStringLiteral("Line2")}},
                  layout.page.printableWidthMm());
    // Replaces the text of the element AddSlipLabels named "Line1"; its place and width must stay,
    // while "Line2" keeps its first text.
    layout.setText(QStringLiteral("Line1"), QStringLiteral("主单手牌：A01"));

    EXPECT_EQ(layout.caption, QStringLiteral("开单信息"));
    EXPECT_EQ(layout.font, ReportFont::of(QStringLiteral("宋体"), 9));
    const RenderedReport report = RenderReport(layout);
    ASSERT_EQ(report.pageCount(), 1);
    const RenderedPage& page = report.page(0);
    EXPECT_DOUBLE_EQ(page.sizeMm.width(), 58);
    EXPECT_DOUBLE_EQ(page.sizeMm.height(), 40);

    const TextRun* heading = page.findText(QStringLiteral("开单信息"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->elementName, QStringLiteral("QRLabel1"));
    EXPECT_EQ(heading->font, ReportFont::of(QStringLiteral("华文中宋"), 11, true));
    EXPECT_TRUE(heading->align == HAlign::Center);
    // Centred across the printable width, 58 - 5 - 2 mm.
    EXPECT_NEAR(heading->rectMm.left(), 5, 1e-9);
    EXPECT_NEAR(heading->rectMm.width(), 51, 1e-9);
    EXPECT_NEAR(heading->rectMm.top(), 4 + 2, 1e-9);
    EXPECT_TRUE(heading->clip);

    const struct {
        QString text;
        double top;
    } lines[] = {{QStringLiteral("主单手牌：A01"), 4 + 10},
                 {QStringLiteral("押金金额："), 4 + 15.5}};
    for (const auto& line : lines) {
        const TextRun* run = page.findText(line.text);
        ASSERT_TRUE(run) << line.text.toStdString();
        EXPECT_NEAR(run->rectMm.left(), 5, 1e-9);
        EXPECT_NEAR(run->rectMm.top(), line.top, 1e-9);
        // Cut at the width given, the printable width here.
        EXPECT_NEAR(run->rectMm.width(), 51, 1e-9);
        EXPECT_TRUE(run->clip);
        EXPECT_EQ(run->font, layout.font);
        EXPECT_TRUE(run->align == HAlign::Left);
    }
}

TEST(SlipLayout, ItemColumnsPutHeadingAndFieldAtOneLeftEdge) {
    ReportLayout layout;
    SetUpSlip(layout, QStringLiteral("结帐单"), SlipPage(58, 60, 5));
    // C++ leaves the order of the two addBand calls in this argument list open, and the first
    // reference must stay valid through the second call. The last two columns read the same field:
    // one formats it with "0.00", the other passes the number to a function, so 12.5 becomes 12.5
    // × 0.8 and prints "10元".
    AddSlipColumns(
        layout.addBand(BandKind::ColumnHeader, 5.3), layout.addBand(BandKind::Detail, 5.3),
        {{QStringLiteral("项目"), QStringLiteral("消费项目"), 0, 23.5},
         {QStringLiteral("金额"), QStringLiteral("消费金额"), 24, 13, QStringLiteral("0.00")},
         {QStringLiteral("折后"), QStringLiteral("消费金额"), 37, 14, QString(),
          [](double v) { return QStringLiteral("%1元").arg(v * 0.8); }}},
        0.5);
    auto rows = std::make_shared<MemoryRowSource>(
        QStringList{QStringLiteral("消费项目"), QStringLiteral("消费金额")});
    rows->addRow({QStringLiteral("桑拿"), 38});
    rows->addRow({QStringLiteral("足疗"), 12.5});
    layout.setDetailRows(rows);
    // The page is held by value because the rendered report is a temporary that ends with this
    // statement; a reference into it could dangle.
    const RenderedPage page = RenderReport(layout).page(0);

    // Tops are 5 + 0.5 = 5.5 for the headings, 5 + 5.3 + 0.5 = 10.8 for the first row and 5.3
    // more, 16.1, for the second. Headings keep their own width uncut, while fields are cut at the
    // column's width.
    const struct {
        QString text;
        double left;
        double top;
        double width;  // 0: the text's own
        bool clip;
    } runs[] = {{QStringLiteral("项目"), 5, 5.5, 0, false},
                {QStringLiteral("金额"), 29, 5.5, 0, false},
                {QStringLiteral("桑拿"), 5, 10.8, 23.5, true},
                {QStringLiteral("38.00"), 29, 10.8, 13, true},
                {QStringLiteral("12.50"), 29, 16.1, 13, true},
                {QStringLiteral("10元"), 42, 16.1, 14, true}};
    for (const auto& r : runs) {
        const TextRun* run = page.findText(r.text);
        ASSERT_TRUE(run) << r.text.toStdString();
        EXPECT_NEAR(run->rectMm.left(), r.left, 1e-9) << r.text.toStdString();
        EXPECT_NEAR(run->rectMm.top(), r.top, 1e-9) << r.text.toStdString();
        if (r.width > 0) {
            EXPECT_NEAR(run->rectMm.width(), r.width, 1e-9) << r.text.toStdString();
        }
        EXPECT_EQ(run->clip, r.clip) << r.text.toStdString();
    }
}

// Lines that must hold more than a 5 mm margin leaves run on to 2 mm before
// the paper's right edge, the settlement receipt's right margin.
TEST(SlipLayout, AWideLineEndsTwoMillimetresBeforeThePapersEdge) {
    // The right margin plays no part: 58 - 5 - 2 is 51 whether it is 5 or 2. A left margin of 3
    // gives 57.9 - 3 - 2 = 52.9.
    const struct {
        PageSetup page;
        double widthMm;
    } cases[] = {{SlipPage(58, 60, 5), 51},
                 {SlipPage(58, 60, QMarginsF(5, 5, 2, 5)), 51},
                 {SlipPage(57.9, 103.2, 3), 52.9}};
    for (const auto& c : cases) {
        EXPECT_NEAR(SlipWideLineMm(c.page), c.widthMm, 1e-9);
    }
}

}  // namespace
