/*
 * Drives the report preview window through its real widgets, found by object name, and checks
 * paging, zoom, printing and window lifetime. Sample reports arrive either through PreviewReport,
 * which a PreviewRecorder can intercept, or through ShowPreviewWindow, which returns the window.
 * The windows delete themselves on close, so the fixture closes those still visible after each
 * test and then flushes the deferred deletes. Without that, one test's windows would be counted by
 * the next one's OpenPreviews.
 */
#include "platform/report/mavo_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "platform/report/report_preview.h"
#include "platform/report/report_preview_area.h"
#include "platform/report/report_renderer.h"
#include "sample_layouts.h"

namespace {

// Closed windows can remain among the top-level widgets until their deferred delete runs, so
// visibility is tested too.
QList<TMavoPreview*> OpenPreviews() {
    QList<TMavoPreview*> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<TMavoPreview*>(w); preview && preview->isVisible()) {
            open << preview;
        }
    }
    return open;
}

// Lets windows closed with WA_DeleteOnClose go.
void FlushDeletes() {
    // processEvents() alone does not run deferred deletes, so they are sent by type first; a null
    // receiver means every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The QAbstractButton type covers both the tool buttons and the push button BitBtn1. ASSERT_NE
// leaves only this helper when the name is unknown, so the calling test carries on.
void Click(TMavoPreview* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

ReportPreviewArea* Area(TMavoPreview* window) {
    return window->findChild<ReportPreviewArea*>(QStringLiteral("QRPreview1"));
}

class PreviewWindowTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (TMavoPreview* w : OpenPreviews()) w->close();
        FlushDeletes();
    }
};

// The recorder works by scope: while one lives, PreviewReport hands it rendered reports instead of
// opening windows.
TEST(PreviewSeamTest, RecorderKeepsTheRenderedPagesAndOpensNoWindow) {
    auto rows = MakeGuestRows(60);
    {
        PreviewRecorder recorder;
        PreviewReport(MakeSampleList(rows));
        rows->clear();  // the caller empties its scratch table right away
        PreviewReport(MakeSampleReceipt(MakeReceiptLines(3)));

        ASSERT_EQ(recorder.count(), 2);
        EXPECT_EQ(recorder.reports()[0].pageCount(), 2);
        EXPECT_TRUE(recorder.reports()[0].hasText(QStringLiteral("记录数：60")));
        EXPECT_TRUE(recorder.last().hasText(QStringLiteral("合计：60.00")));
        EXPECT_EQ(recorder.last().caption, QStringLiteral("结帐单"));
        FlushDeletes();
        EXPECT_TRUE(OpenPreviews().isEmpty());
    }
    // Gone with the recorder: the real seam is back.
    PreviewRecorder outer;
    {
        // With nested recorders the innermost takes the report, and its end hands the seam back to
        // the outer one, whose count of 1 covers only the later report.
        PreviewRecorder inner;
        PreviewReport(MakeSampleReceipt(MakeReceiptLines(1)));
        EXPECT_EQ(inner.count(), 1);
    }
    PreviewReport(MakeSampleReceipt(MakeReceiptLines(1)));
    EXPECT_EQ(outer.count(), 1);
}

TEST_F(PreviewWindowTest, OpensMaximisedAt66PercentOnPageOne) {
    PreviewReport(MakeSampleList(MakeGuestRows(60)));  // the real seam
    const QList<TMavoPreview*> open = OpenPreviews();
    ASSERT_EQ(open.size(), 1);
    TMavoPreview* window = open.front();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));

    auto* track = window->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->minimum(), 0);
    EXPECT_EQ(track->maximum(), 100);
    // The slider holds half the zoom percentage: 33 stands for 66 %.
    EXPECT_EQ(track->value(), 33);
    ReportPreviewArea* area = Area(window);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->zoom(), 66);
    EXPECT_EQ(area->pageNumber(), 1);
    EXPECT_EQ(area->pageCount(), 2);

    const struct {
        const char* button;
        const char* hint;
    } controls[] = {
        {"ToolButton1", "按页面高度显示"}, {"ToolButton2", "按页面宽度显示"},
        {"ToolButton3", "按实际大小显示"}, {"ToolButton5", "第一页"},
        {"ToolButton6", "前一页"},         {"ToolButton7", "后一页"},
        {"ToolButton8", "最后一页"},       {"ToolButton10", "打印机和页面设置"},
        {"ToolButton11", "打印"},
    };
    for (const auto& c : controls) {
        auto* b = window->findChild<QToolButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.button;
    }
    auto* close = window->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("关闭"));
}

TEST_F(PreviewWindowTest, PagingStaysBetweenTheFirstAndTheLastPage) {
    // 100 rows take three pages: 40 on the first, 43 on the second (261 mm left at 6 mm a row) and
    // 17 on the last.
    TMavoPreview* window = ShowPreviewWindow(RenderReport(MakeSampleList(MakeGuestRows(100))));
    ReportPreviewArea* area = Area(window);
    ASSERT_EQ(area->pageCount(), 3);

    // The steps build on each other: the page expected is counted from where the previous click
    // left the area.
    const struct {
        const char* button;
        int page;
    } steps[] = {
        {"ToolButton6", 1},  // "前一页" on page 1 stays on page 1
        {"ToolButton7", 2},
        {"ToolButton7", 3},
        {"ToolButton7", 3},  // "后一页" on the last page
                             // stays there
        {"ToolButton6", 2},
        {"ToolButton5", 1},
        {"ToolButton8", 3},
        {"ToolButton5", 1},
        {"ToolButton6", 1},
    };
    for (const auto& s : steps) {
        Click(window, s.button);
        EXPECT_EQ(area->pageNumber(), s.page) << s.button;
    }
}

TEST_F(PreviewWindowTest, ZoomFollowsTheTrackBarAndTheZoomButtons) {
    TMavoPreview* window = ShowPreviewWindow(RenderReport(MakeSampleList(MakeGuestRows(10))));
    ReportPreviewArea* area = Area(window);
    auto* track = window->findChild<QSlider*>(QStringLiteral("TrackBar1"));

    // The zoom is twice the position, except that 0 gives 1 and not 0. The slider opens at 33 and
    // reports only changes, so 33 comes after other positions to be a real move back.
    const struct {
        int position;
        int zoom;
    } positions[] = {{50, 100}, {100, 200}, {10, 20}, {33, 66}, {0, 1}};
    for (const auto& p : positions) {
        track->setValue(p.position);
        EXPECT_EQ(area->zoom(), p.zoom) << p.position;
    }

    Click(window, "ToolButton3");
    EXPECT_EQ(area->zoom(), 100);

    // A whole page in view, then the page's width in view.
    const double perMm100 = area->logicalDpiX() / 25.4;
    // maximumViewportSize() is the viewport without scroll bars, so the bounds do not depend on
    // whether bars are showing at the time.
    const QSize view = area->maximumViewportSize();
    Click(window, "ToolButton1");
    // At 96 dpi a millimetre is 3.78 pixels, so A4 at 100 % is about 1123 pixels high and 794
    // wide; the fitted zoom must bring both within the view.
    EXPECT_LE(297 * perMm100 * area->zoom() / 100.0, view.height());
    EXPECT_LE(210 * perMm100 * area->zoom() / 100.0, view.width());
    // Guards against a zoom far too small: two points more must bring the page to within 40 pixels
    // of the view's height, or beyond it.
    EXPECT_GT(297 * perMm100 * (area->zoom() + 2) / 100.0, view.height() - 40);
    const int fit = area->zoom();
    Click(window, "ToolButton2");
    EXPECT_LE(210 * perMm100 * area->zoom() / 100.0, view.width());
    EXPECT_GT(area->zoom(), fit);  // a portrait page is wider in view by its width
}

TEST_F(PreviewWindowTest, PrinterButtonsGoThroughThePrinterSeam) {
    // Stands in for the printer for as long as it lives, so it is created before a button is
    // clicked.
    PrinterRecorder printer;
    TMavoPreview* window = ShowPreviewWindow(RenderReport(MakeSampleReceipt(MakeReceiptLines(3))));
    Click(window, "ToolButton10");
    EXPECT_EQ(printer.setUpCount(), 1);
    EXPECT_TRUE(printer.printed().empty());
    Click(window, "ToolButton11");
    ASSERT_EQ(printer.printed().size(), 1u);
    EXPECT_TRUE(printer.printed().front().hasText(QStringLiteral("合计：60.00")));
    // The window's printer was set to the receipt's paper.
    const QPageLayout paper = window->Printer->pageLayout();
    EXPECT_NEAR(paper.pageSize().size(QPageSize::Millimeter).width(), 58.0, 0.1);
}

TEST_F(PreviewWindowTest, SeveralPreviewsAreIndependent) {
    // QPointer turns null when its window is destroyed, which is how the deletion is observed
    // below.
    QPointer<TMavoPreview> list =
        ShowPreviewWindow(RenderReport(MakeSampleList(MakeGuestRows(60))));
    QPointer<TMavoPreview> receipt =
        ShowPreviewWindow(RenderReport(MakeSampleReceipt(MakeReceiptLines(3))));
    ASSERT_EQ(OpenPreviews().size(), 2);

    Click(list, "ToolButton7");
    EXPECT_EQ(Area(list)->pageNumber(), 2);
    EXPECT_EQ(Area(receipt)->pageNumber(), 1);
    // Position 50 takes the list to 100 % while the receipt keeps its opening 66 %.
    list->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(50);
    EXPECT_EQ(Area(receipt)->zoom(), 66);

    Click(list, "BitBtn1");  // "关闭"
    FlushDeletes();
    EXPECT_TRUE(list.isNull());
    ASSERT_FALSE(receipt.isNull());
    EXPECT_TRUE(receipt->isVisible());
    EXPECT_TRUE(receipt->Report->hasText(QStringLiteral("合计：60.00")));

    receipt->close();  // the title bar's close frees the window too
    FlushDeletes();
    EXPECT_TRUE(receipt.isNull());
}

// A list printed from a modal window: the preview takes the mouse while the
// modal window is still open, and outlives it.
TEST_F(PreviewWindowTest, APreviewFromAModalWindowTakesInput) {
    QDialog modal;
    QPointer<TMavoPreview> preview;
    int pageAfterClick = 0;
    bool ownedByTheModalWindow = false;
    // Fires once exec() runs its event loop, so the body runs with the modal window open. With the
    // window as context object, the call is dropped if the window goes first.
    QTimer::singleShot(0, &modal, [&] {
        preview = ShowPreviewWindow(RenderReport(MakeSampleList(MakeGuestRows(60))));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        // Qt blocks every window but the modal one and those it owns.
        ownedByTheModalWindow = preview->windowHandle() &&
                                preview->windowHandle()->transientParent() == modal.windowHandle();
        QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("ToolButton7")),
                          Qt::LeftButton);
        pageAfterClick = Area(preview)->pageNumber();
        // Ends exec(); without it the test would hang here.
        modal.accept();
    });
    modal.exec();
    EXPECT_TRUE(ownedByTheModalWindow);
    EXPECT_EQ(pageAfterClick, 2);
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(preview->isWindow());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
}

TEST_F(PreviewWindowTest, ShowsTheWhitePageOnTheGreenGround) {
    TMavoPreview* window = ShowPreviewWindow(RenderReport(MakeSampleList(MakeGuestRows(60))));
    window->resize(1280, 900);
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Saved for a look by eye when asked for.
    const QString keep = qEnvironmentVariable("CLUB_PREVIEW_SCREENSHOT");
    if (!keep.isEmpty()) shot.save(keep);

    ReportPreviewArea* area = Area(window);
    // The grab covers the whole window, so the area's origin is converted to window coordinates.
    const QPoint areaTopLeft = area->mapTo(window, QPoint(0, 0));
    // The ground near the area's corner, the page in its middle.
    const QColor ground = shot.pixelColor(areaTopLeft + QPoint(3, 3));
    EXPECT_EQ(ground, QColor(0, 128, 0));
    int white = 0;
    int dark = 0;
    // Samples every third pixel both ways, one in nine; 1000 white samples stand for about 9000
    // pixels.
    for (int y = areaTopLeft.y(); y < shot.height(); y += 3) {
        for (int x = areaTopLeft.x(); x < shot.width(); x += 3) {
            const QColor c = shot.pixelColor(x, y);
            if (c == Qt::white) ++white;
            // The ground (0, 128, 0) has a gray value of 64 and would pass as dark, so green must
            // be below 100 as well.
            if (qGray(c.rgb()) < 100 && c.green() < 100) ++dark;
        }
    }
    EXPECT_GT(white, 1000);
    EXPECT_GT(dark, 50);  // text and rules on the page
}

}  // namespace
