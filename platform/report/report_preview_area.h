#pragma once
#include <QScrollArea>
#include <memory>

#include "platform/report/rendered_report.h"

class ReportPageCanvas;

// The preview area of the preview window: one page of a rendered report at a
// zoom, on a green ground, inside scroll bars that track while dragged.
// Page numbers are 1-based and stay between 1 and the page count.
class ReportPreviewArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit ReportPreviewArea(QWidget* parent = nullptr);
    ~ReportPreviewArea() override;

    void setReport(std::shared_ptr<const RenderedReport> report);
    // Lets go of the report; the area then shows its ground only.
    void detach();
    const RenderedReport* report() const { return report_.get(); }

    int pageCount() const;
    int pageNumber() const { return pageNumber_; }
    void setPageNumber(int page);

    int zoom() const { return zoom_; }  // per cent
    void setZoom(int percent);          // at least 1 %
    void zoomToFit();                   // a whole page in view
    void zoomToWidth();                 // the page's width in view
    double pixelsPerMm() const;         // at the current zoom on this screen

  signals:
    void pageNumberChanged(int page);
    void zoomChanged(int percent);

  private:
    QSizeF pageSizeMm() const;
    void updateCanvas();
    std::shared_ptr<const RenderedReport> report_;
    ReportPageCanvas* canvas_;
    int pageNumber_ = 1;
    int zoom_ = 100;
};
