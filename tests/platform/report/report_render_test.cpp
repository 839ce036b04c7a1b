/*
 * Renders sample and hand-built layouts and checks the resulting pages as data: text runs, lines,
 * boxes and pictures with their positions in millimetres from the paper's corner. Positions are
 * therefore written as sums of margin, band heights and the element's offset in its band. Later
 * tests measure text breaking and fonts, and the last ones paint pages into images and measure the
 * ink. The font checks need Noto faces installed.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "platform/report/report_renderer.h"
#include "sample_layouts.h"

namespace {

// Pads to four digits, 41 becoming NO0041, to match the numbers in the guest rows.
QString RowNumber(int i) { return QStringLiteral("NO%1").arg(i, 4, 10, QChar(u'0')); }

// Records a failure and returns null when the text is missing, so callers assert the pointer
// before using it. It refers into the page, which has to outlive it.
const TextRun* RunOf(const RenderedPage& page, const QString& text) {
    const TextRun* run = page.findText(text);
    EXPECT_NE(run, nullptr) << text.toStdString();
    return run;
}

// The list's geometry in millimetres: A4 is 297 high with margins of 10, the title takes 20, the
// column header 8, each row 6 and the footer 8. Page 1 therefore has 297 - 20 - 20 - 8 - 8 = 241
// for rows, which is 40 rows with 1 mm to spare.
TEST(ReportRender, A4ListBreaksToASecondPageAndRepeatsItsColumnHeader) {
    const RenderedReport report = RenderReport(MakeSampleList(MakeGuestRows(60)));

    ASSERT_EQ(report.pageCount(), 2);
    const RenderedPage& first = report.page(0);
    const RenderedPage& second = report.page(1);
    EXPECT_DOUBLE_EQ(first.sizeMm.width(), 210.0);
    EXPECT_DOUBLE_EQ(first.sizeMm.height(), 297.0);

    // The title only on the first page; the column header on both.
    EXPECT_TRUE(first.hasText(QStringLiteral("宾客消费清单")));
    EXPECT_FALSE(second.hasText(QStringLiteral("宾客消费清单")));
    for (const QString& head : {QStringLiteral("编号"), QStringLiteral("姓名"),
                                QStringLiteral("金额"), QStringLiteral("时间")}) {
        EXPECT_TRUE(first.hasText(head)) << head.toStdString();
        EXPECT_TRUE(second.hasText(head)) << head.toStdString();
    }
    // On page 2 the header stands at the top margin, above the first row there.
    const TextRun* head2 = RunOf(second, QStringLiteral("姓名"));
    const TextRun* row41 = RunOf(second, RowNumber(kListRowsOnFirstPage + 1));
    ASSERT_TRUE(head2 && row41);
    // Top margin 10 plus the label's 2 within its band; without a title above, the header starts
    // right at the margin.
    EXPECT_NEAR(head2->rectMm.top(), 10 + 2, 1e-9);
    // The row follows the 8 mm header and has no offset of its own.
    EXPECT_NEAR(row41->rectMm.top(), 10 + 8, 1e-9);

    // Every row once, in order, split 40 / 20.
    for (int i = 1; i <= 60; ++i) {
        const int expectedPage = i <= kListRowsOnFirstPage ? 1 : 2;
        // pageOfText() counts pages from 1, while page() takes an index from 0.
        EXPECT_EQ(report.pageOfText(RowNumber(i)), expectedPage) << i;
        EXPECT_EQ(report.texts().count(RowNumber(i)), 1) << i;
    }
    // Rows follow each other at the detail band's height.
    const TextRun* r1 = RunOf(first, RowNumber(1));
    const TextRun* r2 = RunOf(first, RowNumber(2));
    ASSERT_TRUE(r1 && r2);
    // Margin 10, title 20 and column header 8 put the first row at 38.
    EXPECT_NEAR(r1->rectMm.top(), 10 + 20 + 8, 1e-9);
    EXPECT_NEAR(r2->rectMm.top() - r1->rectMm.top(), 6.0, 1e-9);

    // Fields under their formats.
    EXPECT_TRUE(first.hasText(QStringLiteral("1.25")));
    // Row i costs 1.25 × i, so row 60 comes to 75.00; its time is i minutes after 08:00, hence
    // 09:00.
    EXPECT_TRUE(second.hasText(QStringLiteral("75.00")));
    EXPECT_TRUE(first.hasText(QStringLiteral("2024-03-15 08:01")));
    EXPECT_TRUE(second.hasText(QStringLiteral("2024-03-15 09:00")));

    // The summary after the last row: count and sum (1.25 × (1 + … + 60)).
    EXPECT_EQ(report.pageOfText(QStringLiteral("记录数：60")), 2);
    // 1 + … + 60 is 1830, and 1830 × 1.25 = 2287.50.
    EXPECT_EQ(report.pageOfText(QStringLiteral("2287.50")), 2);
    const TextRun* sum = RunOf(second, QStringLiteral("2287.50"));
    const TextRun* last = RunOf(second, RowNumber(60));
    ASSERT_TRUE(sum && last);
    EXPECT_GT(sum->rectMm.top(), last->rectMm.top());
    EXPECT_EQ(sum->elementName, QStringLiteral("QRExpr1"));
    EXPECT_EQ(sum->band, BandKind::Summary);

    // The footer on each page knows the page count.
    EXPECT_TRUE(first.hasText(QStringLiteral("第1页 共2页")));
    EXPECT_TRUE(second.hasText(QStringLiteral("第2页 共2页")));
    const TextRun* footer = RunOf(first, QStringLiteral("第1页 共2页"));
    ASSERT_TRUE(footer);
    // The footer hangs from the bottom margin rather than following the content: its band starts
    // at 279, the label 2 lower at 281.
    EXPECT_NEAR(footer->rectMm.top(), 297 - 10 - 8 + 2, 1e-9);
}

TEST(ReportRender, ASummaryThatDoesNotFitUnderTheLastRowGoesToTheNextPage) {
    // Page 1 has 241 mm for rows and summary above its footer: 40 rows fill it
    // exactly, 38 rows leave room for the 10 mm summary, 39 rows do not.
    const struct {
        int rows;
        int pages;
        int summaryPage;
    } cases[] = {{38, 1, 1}, {39, 2, 2}, {40, 2, 2}, {41, 2, 2}};
    // With 6 mm rows and the 10 mm summary, 38 rows need 228 + 10 = 238 of the 241, and 39 need
    // 244. At 41 the last row has moved to page 2 as well.
    for (const auto& c : cases) {
        const RenderedReport report = RenderReport(MakeSampleList(MakeGuestRows(c.rows)));
        EXPECT_EQ(report.pageCount(), c.pages) << c.rows;
        EXPECT_EQ(report.pageOfText(QStringLiteral("记录数：%1").arg(c.rows)), c.summaryPage)
            << c.rows;
        // For 41 rows this looks at row 40, the last one that page 1 holds.
        EXPECT_EQ(report.pageOfText(RowNumber(std::min(c.rows, 40))), 1) << c.rows;
        // The summary never reaches into the footer.
        const RenderedPage& page = report.page(c.summaryPage - 1);
        const TextRun* count = page.findText(QStringLiteral("记录数：%1").arg(c.rows));
        ASSERT_NE(count, nullptr);
        // The label sits 2 mm into the summary, so taking 2 off gives the band's top and adding 10
        // its bottom; the footer begins at 279.
        EXPECT_LE(count->rectMm.top() - 2 + 10, 297 - 10 - 8 + 1e-9) << c.rows;
    }
}

TEST(ReportRender, TitleHeaderAndSummaryPrintWithoutRows) {
    // An empty source and a null pointer must give the same page.
    for (const auto& rows : {MakeGuestRows(0), std::shared_ptr<MemoryRowSource>()}) {
        const RenderedReport report = RenderReport(MakeSampleList(rows));
        ASSERT_EQ(report.pageCount(), 1);
        const RenderedPage& page = report.page(0);
        EXPECT_TRUE(page.hasText(QStringLiteral("宾客消费清单")));
        EXPECT_TRUE(page.hasText(QStringLiteral("姓名")));
        EXPECT_TRUE(page.hasText(QStringLiteral("记录数：0")));
        EXPECT_TRUE(page.hasText(QStringLiteral("0.00")));
        // Searches for part of a text, so a row number starting this way would be found inside a
        // longer run too.
        EXPECT_FALSE(page.containsText(QStringLiteral("NO0")));
        // The summary sits right under the column header.
        const TextRun* count = page.findText(QStringLiteral("记录数：0"));
        ASSERT_NE(count, nullptr);
        EXPECT_NEAR(count->rectMm.top(), 10 + 20 + 8 + 2, 1e-9);
    }
}

TEST(ReportRender, ReceiptLengthFollowsItsLines) {
    const RenderedReport three = RenderReport(MakeSampleReceipt(MakeReceiptLines(3)));
    const RenderedReport ten = RenderReport(MakeSampleReceipt(MakeReceiptLines(10)));
    ASSERT_EQ(three.pageCount(), 1);
    ASSERT_EQ(ten.pageCount(), 1);

    EXPECT_DOUBLE_EQ(three.page(0).sizeMm.width(), 58.0);
    // Margins 5 + 5, title 28.8, column header 5.3, three lines of 5.3 and the summary 31.8 make
    // 91.8; ten lines make 128.9.
    EXPECT_NEAR(three.page(0).sizeMm.height(), 10 + 28.8 + 5.3 + 3 * 5.3 + 31.8, 1e-9);
    EXPECT_NEAR(ten.page(0).sizeMm.height(), 10 + 28.8 + 5.3 + 10 * 5.3 + 31.8, 1e-9);
    EXPECT_NEAR(ten.page(0).sizeMm.height() - three.page(0).sizeMm.height(), 7 * 5.3, 1e-9);

    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(ten.hasText(QStringLiteral("项目%1").arg(i))) << i;
    }
    EXPECT_TRUE(three.hasText(QStringLiteral("合计：60.00")));
    // Line i costs 10 × i: 10 + … + 100 = 550, and the tenth line alone is 100.00.
    EXPECT_TRUE(ten.hasText(QStringLiteral("合计：550.00")));
    EXPECT_TRUE(ten.hasText(QStringLiteral("100.00")));

    // The last text of the summary still lies on the paper, above the bottom margin.
    const RenderedPage& page = ten.page(0);
    const TextRun* address = page.findText(QStringLiteral("地址："));
    ASSERT_NE(address, nullptr);
    // Bottom margin 5 and summary height 31.8 taken off 128.9 give the band's top at 92.1; the
    // label lies 27 below it, at 119.1.
    EXPECT_NEAR(address->rectMm.top(), page.sizeMm.height() - 5 - 31.8 + 27, 1e-9);

    // Dash-dot-dot rules across the strip, under the title and over the summary.
    int rules = 0;
    for (const LineRun& line : page.lines) {
        if (line.pen.style == LineStyle::DashDotDot) ++rules;
    }
    EXPECT_EQ(rules, 2);
    // The first line recorded is the title's, 28 below the 5 mm top margin, running from 5 to 56.
    EXPECT_NEAR(page.lines.front().lineMm.y1(), 5 + 28, 1e-9);
    EXPECT_NEAR(page.lines.front().lineMm.x1(), 5, 1e-9);
    EXPECT_NEAR(page.lines.front().lineMm.x2(), 5 + 51, 1e-9);
}

TEST(ReportRender, ReceiptLengthSetByTheCallerStaysFixed) {
    // The settlement receipt sets 6 mm per line + 76 mm itself.
    for (int lines : {3, 10}) {
        ReportLayout layout = MakeSampleReceipt(MakeReceiptLines(lines));
        // Has to be switched off for heightMm to count. The fixed 94 and 136 are more than the
        // 91.8 and 128.9 the content needs, so one page is still enough.
        layout.page.lengthFollowsContent = false;
        layout.page.heightMm = 6.0 * lines + 76.0;
        const RenderedReport report = RenderReport(layout);
        ASSERT_EQ(report.pageCount(), 1) << lines;
        EXPECT_DOUBLE_EQ(report.page(0).sizeMm.height(), lines == 3 ? 94.0 : 136.0);
        EXPECT_TRUE(report.hasText(QStringLiteral("谢谢光临，欢迎再次惠顾！")));
    }
}

TEST(ReportRender, PagesAreASnapshotOfTheRows) {
    // The test keeps its own handle on the rows the layout uses, so the clear() below changes what
    // the layout would see.
    auto rows = MakeGuestRows(5);
    ReportLayout layout = MakeSampleList(rows);
    layout.setText(QStringLiteral("QRLabel2"), QStringLiteral("打印时间：2024-03-15 10:30:00"));
    const RenderedReport report = RenderReport(layout);

    // The caller empties its scratch table and changes its labels at once.
    rows->clear();
    layout.setText(QStringLiteral("QRLabel2"), QStringLiteral("打印时间："));

    EXPECT_TRUE(report.hasText(QStringLiteral("打印时间：2024-03-15 10:30:00")));
    EXPECT_TRUE(report.hasText(RowNumber(5)));
    EXPECT_TRUE(report.hasText(QStringLiteral("记录数：5")));
}

TEST(ReportRender, NamedElementsTakeTheCallersTexts) {
    ReportLayout layout = MakeSampleList(MakeGuestRows(2));
    EXPECT_TRUE(layout.setText(QStringLiteral("QRLabel1"), QStringLiteral("日营业报表")));
    // An unknown name is reported by false.
    EXPECT_FALSE(layout.setText(QStringLiteral("QRLabel99"), QStringLiteral("x")));
    // A count's text is the text before its number.
    EXPECT_TRUE(layout.setText(QStringLiteral("QRLabel10"), QStringLiteral("共计：")));
    const RenderedReport report = RenderReport(layout);
    EXPECT_TRUE(report.hasText(QStringLiteral("日营业报表")));
    EXPECT_FALSE(report.hasText(QStringLiteral("宾客消费清单")));
    EXPECT_TRUE(report.hasText(QStringLiteral("共计：2")));
}

TEST(ReportRender, ElementsLandAtTheirMillimetres) {
    ReportLayout layout;
    layout.page = PageSetup::custom(100, 80);
    // Left 4 and top 6: an element at (x, y) in this first band ends up at (x + 4, y + 6) on the
    // paper.
    layout.page.marginsMm = QMarginsF(4, 6, 4, 6);
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ReportBand& title = layout.addBand(BandKind::Title, 40);
    title.addLabel(QStringLiteral("左"), QRectF(0, 0, 92, 5));
    title.addLabel(QStringLiteral("中"), QRectF(0, 6, 0, 5)).centred();  // to the right edge
    title.addLabel(QStringLiteral("右"), QRectF(10, 12, 30, 5)).rightAligned();
    title.addLabel(QStringLiteral("框"), QRectF(10, 20, 30, 6))
        .boxed(ReportPen::of(LineStyle::Solid, 0.5));
    title.addVLine(50, 20, 10, ReportPen::of(LineStyle::Dash, 0.3));
    title.addBox(QRectF(60, 20, 20, 10), ReportPen::of(LineStyle::Dot), QColor(200, 200, 200));
    title.addPicture(logo, QRectF(60, 32, 20, 10));

    const RenderedReport report = RenderReport(layout);
    ASSERT_EQ(report.pageCount(), 1);
    const RenderedPage& page = report.page(0);
    EXPECT_EQ(page.sizeMm, QSizeF(100, 80));

    const TextRun* left = page.findText(QStringLiteral("左"));
    const TextRun* centre = page.findText(QStringLiteral("中"));
    const TextRun* right = page.findText(QStringLiteral("右"));
    ASSERT_TRUE(left && centre && right);
    EXPECT_EQ(left->rectMm, QRectF(4, 6, 92, 5));
    // The width of 0 became 100 - 4 - 4 = 92.
    EXPECT_EQ(centre->rectMm, QRectF(4, 12, 92, 5));
    EXPECT_EQ(centre->align, HAlign::Center);
    EXPECT_EQ(right->rectMm, QRectF(14, 18, 30, 5));
    EXPECT_EQ(right->align, HAlign::Right);

    // The boxed label: four rules on its edges, then the dashed vertical line.
    ASSERT_EQ(page.lines.size(), 5u);
    // Lines keep the order in which the elements were added, so the border's four come before the
    // vertical line.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(page.lines[static_cast<size_t>(i)].pen.widthMm, 0.5);
    // The top edge: it starts at (10 + 4, 20 + 6) and is 30 long.
    EXPECT_EQ(page.lines[0].lineMm, QLineF(QPointF(14, 26), QPointF(44, 26)));
    EXPECT_EQ(page.lines[4].lineMm, QLineF(QPointF(54, 26), QPointF(54, 36)));
    EXPECT_EQ(page.lines[4].pen.style, LineStyle::Dash);

    // The box is kept apart from the lines, which is why only five of those were counted.
    ASSERT_EQ(page.boxes.size(), 1u);
    EXPECT_EQ(page.boxes[0].rectMm, QRectF(64, 26, 20, 10));
    EXPECT_EQ(page.boxes[0].pen.style, LineStyle::Dot);
    ASSERT_EQ(page.pictures.size(), 1u);
    // The 20 by 10 here are millimetres; the image keeps its own 20 by 10 pixels.
    EXPECT_EQ(page.pictures[0].rectMm, QRectF(64, 38, 20, 10));
    EXPECT_EQ(page.pictures[0].image.size(), QSize(20, 10));
}

TEST(ReportRender, PageHeaderRepeatsAndABandTallerThanThePageStillEnds) {
    auto rows = MakeGuestRows(3);
    ReportLayout layout;
    layout.page = PageSetup::a4();
    layout.addBand(BandKind::PageHeader, 10).addLabel(QStringLiteral("页眉"), QRectF(0, 0, 50, 5));
    // Taller than the printable height: one row per page, never an endless break.
    layout.addBand(BandKind::Detail, 300).addField(QStringLiteral("姓名"), QRectF(0, 0, 50, 5));
    layout.setDetailRows(rows);
    const RenderedReport report = RenderReport(layout);
    ASSERT_EQ(report.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(report.page(p).hasText(QStringLiteral("页眉"))) << p;
        EXPECT_TRUE(report.page(p).hasText(QStringLiteral("宾客%1").arg(p + 1))) << p;
    }
}

TEST(ReportRender, LandscapeTurnsThePaper) {
    ReportLayout layout;
    layout.page = PageSetup::a4(QPageLayout::Landscape);
    layout.addBand(BandKind::Title, 10)
        .addLabel(QStringLiteral("收款员收款明细"), QRectF(0, 0, 0, 0))
        .centred();
    const RenderedReport report = RenderReport(layout);
    const RenderedPage& page = report.page(0);
    EXPECT_EQ(page.sizeMm, QSizeF(297, 210));
    const TextRun* title = page.findText(QStringLiteral("收款员收款明细"));
    ASSERT_NE(title, nullptr);
    // A label rectangle without width reaches the right margin of the turned page, at 287.
    EXPECT_DOUBLE_EQ(title->rectMm.right(), 297 - 10);
    const QPageLayout paper = page.pageLayout();
    // The paper is still A4 with a landscape orientation, not a custom 297 × 210 size.
    EXPECT_EQ(paper.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(paper.pageSize().id(), QPageSize::A4);
}

TEST(ReportRender, ExpressionsSeeTheirRowAndTheSums) {
    auto rows = MakeGuestRows(4);
    ReportLayout layout;
    layout.page = PageSetup::strip(58);
    layout.addBand(BandKind::Detail, 5)
        .addExpression(
            [](const ReportContext& c) {
                // row() counts from 0, so 1 is added for print.
                return QStringLiteral("%1/%2 %3")
                    .arg(c.row() + 1)
                    .arg(c.rowCount())
                    .arg(c.text(QStringLiteral("金额"), QStringLiteral("0.00")));
            },
            QRectF(0, 0, 40, 5));
    layout.addBand(BandKind::Summary, 5)
        .addExpression(
            [](const ReportContext& c) {
                // In the summary the sum covers all four rows: 12.5 / 4 = 3.125.
                return QStringLiteral("均价：%1").arg(c.sum(QStringLiteral("金额")) / c.rowCount());
            },
            QRectF(0, 0, 40, 5));
    layout.setDetailRows(rows);
    const RenderedReport report = RenderReport(layout);
    EXPECT_EQ(report.texts(), (QStringList{QStringLiteral("1/4 1.25"), QStringLiteral("2/4 2.50"),
                                           QStringLiteral("3/4 3.75"), QStringLiteral("4/4 5.00"),
                                           QStringLiteral("均价：3.125")}));
}

TEST(ReportRender, WrappedTextTakesTheLinesItNeeds) {
    ReportLayout layout = MakeSampleReceipt(MakeReceiptLines(1));
    const QString address =
        QStringLiteral("地址：某某省某某市某某区某某路一百二十三号某某大厦五楼");
    layout.setText(QStringLiteral("QRLabel16"), address);
    layout.setText(QStringLiteral("QRLabel15"), QStringLiteral("电话：12345678"));
    // A copy, since the rendered report is a temporary gone after this line.
    const RenderedPage page = RenderReport(layout).page(0);
    const TextRun* wrapped = page.findText(address);
    const TextRun* single = page.findText(QStringLiteral("电话：12345678"));
    ASSERT_TRUE(wrapped && single);
    EXPECT_TRUE(wrapped->wordWrap);
    // Wrapping leaves the width alone and only the height grows: 16 characters take 50.8 mm, and
    // the other 11 go to a second line.
    EXPECT_DOUBLE_EQ(wrapped->rectMm.width(), 51.0);
    // 27 characters of 9 pt (3.175 mm) need two lines in 51 mm.
    EXPECT_GT(wrapped->rectMm.height(), 1.5 * single->rectMm.height());
    EXPECT_NEAR(single->rectMm.height(),
                ReportLineHeightMm(ReportFont::of(QStringLiteral("宋体"), 9)), 1e-9);
    // Set one line height under each other, as single lines are.
    EXPECT_NEAR(wrapped->rectMm.height(), 2 * single->rectMm.height(), 1e-9);
}

TEST(ReportRender, WrappedTextBreaksWhereTheWidthEnds) {
    const ReportFont font = ReportFont::of(QStringLiteral("宋体"), 9);
    const QString address =
        QStringLiteral("地址：某某省某某市某某区某某路一百二十三号某某大厦五楼");
    // An empty expected list means that the exact breaks depend on the digits' width; such a case
    // goes through the general checks only.
    const struct {
        QString text;
        double widthMm;
        QStringList lines;
    } cases[] = {
        // Sixteen ideographs of 3.175 mm fill 51 mm.
        {address, 51, {address.left(16), address.mid(16)}},
        {QStringLiteral("短"), 51, {QStringLiteral("短")}},
        // A number longer than the width breaks inside it.
        {QStringLiteral("9999999999"), 10, {}},
        {QStringLiteral("第一行\n第二行"),
         51,
         {QStringLiteral("第一行"), QStringLiteral("第二行")}},
    };
    for (const auto& c : cases) {
        const QStringList lines = ReportTextLines(font, c.text, c.widthMm);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines) << c.text.toStdString();
        }
        // Joined again, the lines give back the text: breaking drops nothing but the newlines.
        EXPECT_EQ(lines.join(QString()), QString(c.text).remove(QLatin1Char('\n')));
        for (const QString& line : lines) {
            EXPECT_LE(ReportTextWidthMm(font, line), c.widthMm + 1e-6) << line.toStdString();
        }
    }
}

TEST(ReportRender, NumbersPrintThroughTheLayoutsNumberText) {
    auto rows = MakeGuestRows(2);
    // A row without an amount, next to 1.25 and 2.50.
    rows->addRow({QStringLiteral("NO0003"), QStringLiteral("宾客3"), QVariant(), QVariant()});
    ReportLayout layout;
    layout.page = PageSetup::strip(58);
    // Two decimals here against one in the field's format show which of them is applied: 1.25 must
    // not turn into 1.3.
    const auto money = [](double v) { return QStringLiteral("￥") + QString::number(v, 'f', 2); };
    layout.addBand(BandKind::Detail, 5)
        .addField(QStringLiteral("金额"), QRectF(0, 0, 40, 5), QStringLiteral("0.0"))
        .withNumberText(money)
        .withPrefix(QStringLiteral("金额："));
    // The null amount adds nothing: 1.25 + 2.50 = 3.75.
    layout.addBand(BandKind::Summary, 5)
        .addSum(QStringLiteral("金额"), QRectF(0, 0, 40, 5), QStringLiteral("0.0"))
        .withNumberText(money);
    layout.setDetailRows(rows);
    // The function stands in for the format; a null still prints nothing.
    EXPECT_EQ(RenderReport(layout).texts(),
              (QStringList{QStringLiteral("金额：￥1.25"), QStringLiteral("金额：￥2.50"),
                           QStringLiteral("金额："), QStringLiteral("￥3.75")}));
}

TEST(ReportFonts, WindowsFamiliesFallBackToInstalledChineseFaces) {
    // The second entry is the one checked; value() gives an empty string if the list is too short,
    // so the check fails instead of crashing.
    EXPECT_EQ(ReportFontFamilies(QStringLiteral("宋体")).value(1),
              QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(ReportFontFamilies(QStringLiteral("华文中宋")).value(1),
              QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(ReportFontFamilies(QStringLiteral("黑体")).value(1),
              QStringLiteral("Noto Sans CJK SC"));

    for (const QString& family :
         {QStringLiteral("宋体"), QStringLiteral("华文中宋"), QStringLiteral("Arial")}) {
        const QFont font = ToQFont(ReportFont::of(family, 9));
        // QFontInfo tells the face really chosen, where QFont only repeats what was asked for.
        const QFontInfo info(font);
        EXPECT_TRUE(info.family().startsWith(QStringLiteral("Noto")))
            << info.family().toStdString();
        // The face must hold Chinese glyphs, even for Arial.
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x8BB0)));  // 记
    }
}

// Paints a page into an image at `dpi` and returns the box around the dark
// pixels, in mm.
QRectF InkMm(const RenderedPage& page, double dpi) {
    // Pixels per millimetre: 11.8 at 300 dpi, 3.78 at 96.
    const double k = dpi / 25.4;
    QImage image(qRound(page.sizeMm.width() * k), qRound(page.sizeMm.height() * k),
                 QImage::Format_RGB32);
    // The resolution is set before painting starts, because PaintPageAtDeviceResolution gets no
    // dpi argument and can learn it from the device alone.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        // The scope ends the painter before the pixels are read.
        QPainter painter(&image);
        PaintPageAtDeviceResolution(painter, page);
    }
    // The box starts inside out, so the first dark pixel sets all four edges; right stays at -1 on
    // a blank page.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) return {};
    // Both ends are included, hence the + 1: one dark column is one pixel wide, not zero.
    return QRectF(left / k, top / k, (right - left + 1) / k, (bottom - top + 1) / k);
}

// A text cut at its rectangle shows its beginning, whatever its alignment:
// it paints as the same text aligned left. Of a wrapped text, only the lines
// the rectangle holds whole show.
TEST(ReportPaint, ACutTextShowsItsBeginningAndWholeLines) {
    // 20 characters of 3.175 mm come to 63.5 mm, far over the 20 mm label; wrapped at 6 to a line
    // they need four lines, more than any height below offers.
    const QString name = QStringLiteral("法国波尔多进口干红葡萄酒七百五十毫升礼盒");
    const double lineMm = ReportLineHeightMm(ReportFont::of(QStringLiteral("宋体"), 9));
    auto page = [&](HAlign align, bool wrap, double heightMm) {
        ReportLayout layout;
        layout.page = PageSetup::custom(40, 30);
        layout.addBand(BandKind::Title, 20)
            .addLabel(name, QRectF(0, 0, 20, heightMm))
            .aligned(align)
            .wrapped(wrap)
            .clipped();
        return RenderReport(layout).page(0);
    };
    auto image = [](const RenderedPage& p) {
        // 40 × 30 mm at 10 pixels per millimetre, the scale given to PaintPage.
        QImage out(400, 300, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        PaintPage(painter, p, 10);
        return out;
    };
    // Left alignment gives the reference picture; the others must match it pixel for pixel.
    const QImage left = image(page(HAlign::Left, false, 0));
    EXPECT_EQ(image(page(HAlign::Center, false, 0)), left);
    EXPECT_EQ(image(page(HAlign::Right, false, 0)), left);

    // A height of 2.5 lines shows 2, not a cut third one; exactly 3 lines still show 3.
    const struct {
        double heightMm;
        int lines;
    } wrapped[] = {{2.5 * lineMm, 2}, {1.5 * lineMm, 1}, {3 * lineMm, 3}};
    for (const auto& c : wrapped) {
        const RenderedPage p = page(HAlign::Left, true, c.heightMm);
        const QRectF box = p.textRuns.at(0).rectMm;
        const QRectF ink = InkMm(p, 300);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(ink.right(), box.right() + 0.1) << c.lines;
        // The glyphs of a line take about one em of its 1.2 em.
        EXPECT_NEAR(ink.bottom() - box.top(), (c.lines - 1) * lineMm + 3.175, 0.5) << c.lines;
    }
}

TEST(ReportPaint, TextKeepsItsSizeInMillimetresOnEveryDevice) {
    ReportLayout layout;
    layout.page = PageSetup::custom(60, 20);
    layout.page.marginsMm = QMarginsF(5, 5, 5, 5);
    layout.addBand(BandKind::Title, 10)
        .addLabel(QStringLiteral("结帐单结帐单"), QRectF(0, 0, 50, 10))
        .withFont(QStringLiteral("宋体"), 18);
    const RenderedPage page = RenderReport(layout).page(0);

    // One page is painted at two resolutions: pixel sizes differ about threefold, millimetres must
    // not.
    const QRectF at96 = InkMm(page, 96);
    const QRectF at300 = InkMm(page, 300);
    ASSERT_FALSE(at96.isEmpty());
    ASSERT_FALSE(at300.isEmpty());
    // Six characters of 18 pt (6.35 mm) come to about 38 mm, starting at the margin.
    EXPECT_NEAR(at300.width(), 6 * 6.35, 3.0);
    EXPECT_NEAR(at300.left(), 5.0, 1.0);
    // A pixel at 96 dpi is 0.26 mm, so the two agree only within a tolerance.
    EXPECT_NEAR(at96.width(), at300.width(), 1.0);
    EXPECT_NEAR(at96.top(), at300.top(), 0.5);
}

}  // namespace
