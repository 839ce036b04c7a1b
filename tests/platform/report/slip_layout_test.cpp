#include "platform/report/slip_layout.h"

#include <gtest/gtest.h>

#include "platform/report/report_renderer.h"

namespace {

TEST(SlipLayout, HeadingAndLinesStandAtTheirTopsInsideTheMargins) {
    ReportLayout layout;
    SetUpSlip(layout, QStringLiteral("开单信息"), SlipPage(58, 40, QMarginsF(5, 4, 2, 3)));
    ReportBand& title = layout.addBand(BandKind::Title, 33);
    AddSlipHeading(title, QStringLiteral("开单信息"), 2, 11, QStringLiteral("华文中宋"));
    AddSlipLabels(title, {{QStringLiteral("主单手牌："), 10, QStringLiteral("Line1")},
                          {QStringLiteral("押金金额："), 15.5, QStringLiteral("Line2")}});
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
        EXPECT_EQ(run->font, layout.font);
        EXPECT_TRUE(run->align == HAlign::Left);
    }
}

}  // namespace
