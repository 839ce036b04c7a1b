/*
 * Builds list reports and checks, in millimetres, where their texts and rules land on the page. A
 * test fills a ListDesign, and BuildListLayout turns it into a ReportLayout whose elements are
 * found by name. The label texts and detail rows are then set, and must be in place before
 * RenderReport makes the pages. One test covers the boxed style and one the ruled style, both with
 * the same rows and column widths. The expected positions add up from margins, band heights and
 * column widths, so changing one of these moves everything after it.
 */
#include "platform/report/list_layout.h"

#include <gtest/gtest.h>

#include "platform/report/report_renderer.h"

namespace {

using Foot = ListColumn::Foot;

// Columns "编号", "姓名", "金额" and "备注", three rows.
std::shared_ptr<MemoryRowSource> ThreeRows() {
    auto rows = std::make_shared<MemoryRowSource>(
        QStringList{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额"),
                    QStringLiteral("备注")});
    // The amounts 1.5, 2.25 and 10 add up to the 13.75 both tests look for. The last one is an
    // int, so the sum has to take mixed number types.
    rows->addRow({QStringLiteral("A1"), QStringLiteral("张三"), 1.5, QStringLiteral("甲")});
    rows->addRow({QStringLiteral("A2"), QStringLiteral("李四"), 2.25, QStringLiteral("乙")});
    rows->addRow({QStringLiteral("A3"), QStringLiteral("王五"), 10, QStringLiteral("丙")});
    return rows;
}

// Widths of 20, 30, 25 and 40 mm put the left edges of the columns 0, 20, 50 and 75 mm from the
// left margin. The rectangles expected in both tests follow from these.
std::vector<ListColumn> FourColumns() {
    return {{QStringLiteral("编号"), QStringLiteral("编号"), 20, {}, Foot::Count},
            {QStringLiteral("姓名"), QStringLiteral("姓名"), 30, {}, Foot::Count},
            {QStringLiteral("金额"), QStringLiteral("金额"), 25, QStringLiteral("0.00"), Foot::Sum},
            {QStringLiteral("备注"),
             QStringLiteral("备注"),
             40,
             {},
             Foot::Text,
             QStringLiteral("----")}};
}

// Throws because a reference can't stand for "not found"; gtest reports the exception as a failure
// of the test. The reference points into the page, which must outlive it.
const TextRun& RunOf(const RenderedPage& page, const QString& text) {
    const TextRun* run = page.findText(text);
    if (!run) throw std::runtime_error("no run " + text.toStdString());
    return *run;
}

// The tolerance absorbs rounding, since values such as 30.8 have no exact binary form. The last
// argument names the text in a failure message.
void ExpectRect(const QRectF& actual, const QRectF& expected, const QString& what) {
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9) << what.toStdString();
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9) << what.toStdString();
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what.toStdString();
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what.toStdString();
}

TEST(ListLayout, BoxedListPrintsTitleLabelsCellsAndTheSharedCountCell) {
    ListDesign design;
    design.caption = QStringLiteral("宾客名单");
    design.title = QStringLiteral("宾 客 名 单");
    design.titleBandMm = 20;
    // These rectangles are relative to the title band. The band starts at 10, 10 on the page, so
    // (0, 13) is expected at (10, 23) below. The trailing true aligns the second label right.
    design.labels = {{QStringLiteral("截止时间："), QRectF(0, 13, 100, 6), QStringLiteral("Cut")},
                     {QString(), QRectF(100, 13, 90, 6), QStringLiteral("Maker"), true}};
    design.columns = FourColumns();
    design.countName = QStringLiteral("Count");
    design.footTextAlign = HAlign::Center;
    ReportLayout layout;
    BuildListLayout(layout, design);

    EXPECT_EQ(layout.caption, QStringLiteral("宾客名单"));
    EXPECT_EQ(layout.font, ReportFont::of(QStringLiteral("宋体"), 9));
    ASSERT_TRUE(layout.element(QStringLiteral("QRLabel1")));
    EXPECT_EQ(*layout.element(QStringLiteral("QRLabel1"))->font,
              ReportFont::of(QStringLiteral("宋体"), 16, true));
    EXPECT_TRUE(layout.element(QStringLiteral("Maker"))->align == HAlign::Right);
    // Until a number is set, the count cell holds just its caption; RecordCountText supplies
    // caption and number together.
    EXPECT_EQ(layout.element(QStringLiteral("Count"))->text, QStringLiteral("记录数："));

    layout.setText(QStringLiteral("Count"), RecordCountText(3));
    layout.setText(QStringLiteral("Maker"), QStringLiteral("制表人：管理员"));
    layout.setDetailRows(ThreeRows());
    const RenderedReport report = RenderReport(layout);
    ASSERT_EQ(report.pageCount(), 1);
    const RenderedPage& page = report.page(0);

    // Title band at the top margin; headings 8 mm, rows 7 mm, summary 8 mm.
    ExpectRect(RunOf(page, QStringLiteral("宾 客 名 单")).rectMm, QRectF(10, 12, 190, 10),
               QStringLiteral("title"));
    ExpectRect(RunOf(page, QStringLiteral("截止时间：")).rectMm, QRectF(10, 23, 100, 6),
               QStringLiteral("cut-off"));
    ExpectRect(RunOf(page, QStringLiteral("制表人：管理员")).rectMm, QRectF(110, 23, 90, 6),
               QStringLiteral("maker"));
    const TextRun& heading = RunOf(page, QStringLiteral("姓名"));
    // The column starts at 10 + 20 = 30 and its text is inset 0.8 on both sides, giving 30.8 and
    // 30 - 1.6 = 28.4. The top is the 10 mm margin plus the 20 mm title band.
    ExpectRect(heading.rectMm, QRectF(30.8, 30, 28.4, 8), QStringLiteral("heading"));
    EXPECT_TRUE(heading.font.bold());
    EXPECT_TRUE(heading.align == HAlign::Center);
    // The second row starts below the headings and one row: 30 + 8 + 7 = 45.
    ExpectRect(RunOf(page, QStringLiteral("李四")).rectMm, QRectF(30.8, 45, 28.4, 7),
               QStringLiteral("row 2"));
    EXPECT_TRUE(RunOf(page, QStringLiteral("李四")).clip);
    // The two Count columns share one cell; the sum and the fixed foot follow.
    ExpectRect(RunOf(page, QStringLiteral("记录数：3")).rectMm, QRectF(10.8, 59, 48.4, 8),
               QStringLiteral("count"));
    // The summary starts at 30 + 8 + 3 * 7 = 59. The shared count cell covers 20 + 30 = 50 mm, so
    // the sum starts at 10 + 50 + 0.8 = 60.8 and is 25 - 1.6 = 23.4 wide.
    ExpectRect(RunOf(page, QStringLiteral("13.75")).rectMm, QRectF(60.8, 59, 23.4, 8),
               QStringLiteral("sum"));
    const TextRun& dashes = RunOf(page, QStringLiteral("----"));
    ExpectRect(dashes.rectMm, QRectF(85.8, 59, 38.4, 8), QStringLiteral("foot"));
    // The centring comes from footTextAlign in the design.
    EXPECT_TRUE(dashes.align == HAlign::Center);
    // One match shows that the second Count column doesn't print a count of its own.
    EXPECT_EQ(page.texts().filter(QStringLiteral("记录数")).size(), 1);
}

TEST(ListLayout, RuledListPutsPeriodLinesAndRightAlignedAmountsBetweenRules) {
    ListDesign design = RuledListDesign(QStringLiteral("收款明细"), 25);
    AddRuledTitleLines(design, kLeftLabel, kRightLabel, kPrintTimeLabel,
                       QStringLiteral("注：金额为实收。"));
    design.columns = FourColumns();
    // Leaves the second column's foot free; the caption of the sum is expected there.
    design.columns[1].foot = Foot::None;
    design.sumCaption = QStringLiteral("合计：");
    ReportLayout layout;
    BuildListLayout(layout, design);

    // 12 mm for the title, two label lines and the note, 6 mm each, and 1 mm.
    EXPECT_DOUBLE_EQ(layout.band(BandKind::Title)->heightMm(), 31);
    // The 25 passed to RuledListDesign is the side margin: 210 - 2 * 25 = 160 on a page 210 mm
    // wide.
    EXPECT_DOUBLE_EQ(layout.page.printableWidthMm(), 160);
    // Unlike the boxed list, this one shows a zero count before a number is set.
    EXPECT_EQ(layout.element(kCountLabel)->text, QStringLiteral("记录数：0"));

    layout.setText(kLeftLabel, QStringLiteral("起始时间：2024-03-01"));
    layout.setText(kRightLabel, QStringLiteral("终止时间：2024-03-31"));
    layout.setText(kPrintTimeLabel, QStringLiteral("打印时间：2024-04-01 08:00:00"));
    layout.setText(kCountLabel, RecordCountText(3));
    layout.setDetailRows(ThreeRows());
    const RenderedReport report = RenderReport(layout);
    ASSERT_EQ(report.pageCount(), 1);
    const RenderedPage& page = report.page(0);

    ExpectRect(RunOf(page, QStringLiteral("收款明细")).rectMm, QRectF(25, 11, 160, 9),
               QStringLiteral("title"));
    // The band starts at 10 and its title takes 12, so the label lines and the note are expected
    // at 22, 28 and 34, 6 mm apart. Left and right labels share the 160 mm equally, so the right
    // one starts at 25 + 80 = 105.
    ExpectRect(RunOf(page, QStringLiteral("起始时间：2024-03-01")).rectMm, QRectF(25, 22, 80, 5),
               QStringLiteral("left"));
    const TextRun& right = RunOf(page, QStringLiteral("终止时间：2024-03-31"));
    ExpectRect(right.rectMm, QRectF(105, 22, 80, 5), QStringLiteral("right"));
    EXPECT_TRUE(right.align == HAlign::Right);
    ExpectRect(RunOf(page, QStringLiteral("打印时间：2024-04-01 08:00:00")).rectMm,
               QRectF(105, 28, 80, 5), QStringLiteral("print time"));
    ExpectRect(RunOf(page, QStringLiteral("注：金额为实收。")).rectMm, QRectF(25, 34, 160, 5),
               QStringLiteral("note"));
    // Headings 1 mm under the top rule; fields a millimetre narrower than the
    // column, amounts right.
    ExpectRect(RunOf(page, QStringLiteral("金额")).rectMm, QRectF(75, 42, 25, 5),
               QStringLiteral("heading"));
    const TextRun& amount = RunOf(page, QStringLiteral("2.25"));
    // The column starts at 25 + 20 + 30 = 75. The height fits 7 mm for the headings, 6 mm for the
    // first row and 0.5 mm above the text: 41 + 7 + 6 + 0.5 = 54.5.
    ExpectRect(amount.rectMm, QRectF(75, 54.5, 24, 5), QStringLiteral("amount"));
    EXPECT_TRUE(amount.align == HAlign::Right);
    EXPECT_TRUE(RunOf(page, QStringLiteral("李四")).align == HAlign::Left);
    // Summary: the count under the first column, the caption before the sum.
    ExpectRect(RunOf(page, QStringLiteral("记录数：3")).rectMm, QRectF(25, 67, 20, 5),
               QStringLiteral("count"));
    // Takes the whole second column, from 45 to 75, and so ends where the sum begins.
    ExpectRect(RunOf(page, QStringLiteral("合计：")).rectMm, QRectF(45, 67, 30, 5),
               QStringLiteral("caption"));
    ExpectRect(RunOf(page, QStringLiteral("13.75")).rectMm, QRectF(75, 67, 24, 5),
               QStringLiteral("sum"));
    // A fixed foot text keeps the full 40 mm of its column, without the millimetre taken off the
    // amounts.
    ExpectRect(RunOf(page, QStringLiteral("----")).rectMm, QRectF(100, 67, 40, 5),
               QStringLiteral("foot"));
    // The rules over the printable width: above and under the headings, above
    // the summary.
    std::vector<double> ruleTops;
    // The length check covers all lines on the page, so a box line around a single cell would fail
    // here.
    for (const LineRun& line : page.lines) {
        EXPECT_NEAR(line.lineMm.length(), 160, 1e-9);
        ruleTops.push_back(line.lineMm.y1());
    }
    // ASSERT, because the lines below index the vector and would read past its end if a rule were
    // absent.
    ASSERT_EQ(ruleTops.size(), 3u);
    // The first rule lies where the title band ends: 10 + 31 = 41. The checks rely on the page
    // listing its rules from top to bottom.
    EXPECT_NEAR(ruleTops[0], 41, 1e-9);
    EXPECT_NEAR(ruleTops[1], 47.8, 1e-9);
    EXPECT_NEAR(ruleTops[2], 66.2, 1e-9);
}

}  // namespace
