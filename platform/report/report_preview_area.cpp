/*
 * Shows one page of a rendered report as a canvas inside a scroll area. The canvas keeps no copy
 * of the state: when it paints, it asks the area for the report, the page number and the scale. A
 * change to these therefore ends in updateCanvas, which fits the canvas to the scaled page and
 * requests a repaint. The page and zoom setters clamp, store, update and only then emit, so a slot
 * already sees the new state.
 */
#include "platform/report/report_preview_area.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kGapPx = 12;  // ground around the page
const QColor kGround(0, 128, 0);
}  // namespace

// Paints the current page on a white sheet with a shadow.
class ReportPageCanvas : public QWidget {
  public:
    explicit ReportPageCanvas(ReportPreviewArea* area) : QWidget(area), area_(area) {
        // Qt no longer clears the background with this set, so paintEvent must fill the whole
        // widget before it may return early.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kGround);
        const RenderedReport* report = area_->report();
        if (!report || report->pageCount() == 0) return;
        const RenderedPage& page = report->page(area_->pageNumber() - 1);
        const double k = area_->pixelsPerMm();
        const QRectF sheet(kGapPx, kGapPx, page.sizeMm.width() * k, page.sizeMm.height() * k);
        painter.fillRect(sheet.translated(4, 4), QColor(0, 0, 0, 90));
        painter.fillRect(sheet, Qt::white);
        // The clip is set before the origin moves, while coordinates still count from the widget's
        // corner. It cuts whatever runs over the paper's edge.
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        PaintPage(painter, page, k);
    }

  private:
    ReportPreviewArea* area_;
};

ReportPreviewArea::ReportPreviewArea(QWidget* parent)
    : QScrollArea(parent), canvas_(new ReportPageCanvas(this)) {
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kGround);
    setPalette(ground);
    setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(ground);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    setWidget(canvas_);
    updateCanvas();
}

ReportPreviewArea::~ReportPreviewArea() = default;

void ReportPreviewArea::setReport(std::shared_ptr<const RenderedReport> report) {
    report_ = std::move(report);
    pageNumber_ = 1;
    updateCanvas();
    emit pageNumberChanged(pageNumber_);
}

void ReportPreviewArea::detach() {
    report_.reset();
    pageNumber_ = 1;
    updateCanvas();
}

int ReportPreviewArea::pageCount() const { return report_ ? report_->pageCount() : 0; }

void ReportPreviewArea::setPageNumber(int page) {
    // The inner max keeps the upper bound at 1 without pages, because std::clamp needs low <=
    // high.
    const int clamped = std::clamp(page, 1, std::max(1, pageCount()));
    // An unchanged page emits nothing, so a control that both sets and follows the page number
    // cannot loop.
    if (clamped == pageNumber_) return;
    pageNumber_ = clamped;
    updateCanvas();
    verticalScrollBar()->setValue(0);
    emit pageNumberChanged(pageNumber_);
}

void ReportPreviewArea::setZoom(int percent) {
    const int clamped = std::max(1, percent);
    if (clamped == zoom_) return;
    zoom_ = clamped;
    updateCanvas();
    emit zoomChanged(zoom_);
}

// At 96 dpi and 100 % this is 96 / 25.4 = 3.78, so a 210 mm page is about 794 pixels wide.
double ReportPreviewArea::pixelsPerMm() const { return logicalDpiX() / 25.4 * zoom_ / 100.0; }

QSizeF ReportPreviewArea::pageSizeMm() const {
    if (!report_ || report_->pageCount() == 0) return QSizeF(210, 297);
    return report_->page(pageNumber_ - 1).sizeMm;
}

void ReportPreviewArea::zoomToFit() {
    const QSizeF mm = pageSizeMm();
    const double perMmAt100 = logicalDpiX() / 25.4;
    // The viewport is taken as if no scroll bars showed, so bars visible now do not affect the
    // result. The 28 pixels taken off are those updateCanvas adds round the page.
    const QSize room = maximumViewportSize() - QSize(2 * kGapPx + 4, 2 * kGapPx + 4);
    const double byWidth = room.width() / (mm.width() * perMmAt100);
    const double byHeight = room.height() / (mm.height() * perMmAt100);
    // Rounded down: a ratio of 0.837 gives 83 %, where 84 % would overflow the view.
    setZoom(static_cast<int>(std::floor(std::min(byWidth, byHeight) * 100.0)));
}

void ReportPreviewArea::zoomToWidth() {
    const QSizeF mm = pageSizeMm();
    const double perMmAt100 = logicalDpiX() / 25.4;
    // Leave room for the vertical scroll bar that a long page brings.
    const int room =
        maximumViewportSize().width() - 2 * kGapPx - 4 - verticalScrollBar()->sizeHint().width();
    setZoom(static_cast<int>(std::floor(room / (mm.width() * perMmAt100) * 100.0)));
}

void ReportPreviewArea::updateCanvas() {
    const QSizeF mm = pageSizeMm();
    const double k = pixelsPerMm();
    canvas_->resize(static_cast<int>(std::ceil(mm.width() * k)) + 2 * kGapPx + 4,
                    static_cast<int>(std::ceil(mm.height() * k)) + 2 * kGapPx + 4);
    canvas_->update();
}
