#pragma once
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/report_layout.h"

class QPainter;

// What a rendered page holds: every text with its place, and the rules,
// boxes and pictures, all in millimetres from the paper's top-left corner.
struct TextRun {
    QRectF rectMm;
    QString text;
    ReportFont font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    bool clip = false;
    QColor color = Qt::black;
    QString elementName;
    BandKind band = BandKind::Title;
};

struct LineRun {
    QLineF lineMm;
    ReportPen pen;
};

struct BoxRun {
    QRectF rectMm;
    ReportPen pen;
    QColor fill;  // invalid: not filled
};

struct PictureRun {
    QRectF rectMm;
    QImage image;
    bool keepAspect = true;
};

class RenderedPage {
  public:
    QSizeF sizeMm;  // as the paper lies
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<TextRun> textRuns;  // in the order they were laid out, top to bottom
    std::vector<LineRun> lines;
    std::vector<BoxRun> boxes;
    std::vector<PictureRun> pictures;

    QStringList texts() const;
    bool containsText(const QString& part) const;        // some run contains `part`
    bool hasText(const QString& text) const;             // some run is exactly `text`
    const TextRun* findText(const QString& text) const;  // the first run exactly `text`
    // The page as a printer takes it: the paper and its orientation, no margins
    // (the layout's margins are inside the page already).
    QPageLayout pageLayout() const;
};

// A report rendered once, when its preview was asked for: a snapshot that no
// longer depends on the rows it was made from.
class RenderedReport {
  public:
    QString caption;
    std::vector<RenderedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    const RenderedPage& page(int index) const { return pages.at(static_cast<size_t>(index)); }
    QStringList texts() const;  // every page, in order
    bool containsText(const QString& part) const;
    bool hasText(const QString& text) const;
    // 1-based number of the first page with a run exactly `text`; 0 when none.
    int pageOfText(const QString& text) const;
};

// Paints a page with its top-left corner at the painter's origin, at
// `pixelsPerMm` device pixels per millimetre (a printer's resolution / 25.4,
// or the screen's times the zoom). Fonts scale with it, so a page looks the
// same on every device.
void PaintPage(QPainter& painter, const RenderedPage& page, double pixelsPerMm);
// Paints at the painter's device resolution, at 100 %.
void PaintPageAtDeviceResolution(QPainter& painter, const RenderedPage& page);
