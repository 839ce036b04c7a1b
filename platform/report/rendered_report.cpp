#include "platform/report/rendered_report.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "platform/report/report_renderer.h"

QStringList RenderedPage::texts() const {
    QStringList out;
    for (const TextRun& run : textRuns) out << run.text;
    return out;
}

bool RenderedPage::containsText(const QString& part) const {
    for (const TextRun& run : textRuns) {
        if (run.text.contains(part)) return true;
    }
    return false;
}

bool RenderedPage::hasText(const QString& text) const { return findText(text) != nullptr; }

const TextRun* RenderedPage::findText(const QString& text) const {
    for (const TextRun& run : textRuns) {
        if (run.text == text) return &run;
    }
    return nullptr;
}

QPageLayout RenderedPage::pageLayout() const {
    // Printers know paper by its upright size; a landscape page is that paper
    // turned, not a wide custom paper.
    const QSizeF upright =
        orientation == QPageLayout::Landscape ? QSizeF(sizeMm.height(), sizeMm.width()) : sizeMm;
    const QPageSize size(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QStringList RenderedReport::texts() const {
    QStringList out;
    for (const RenderedPage& p : pages) out << p.texts();
    return out;
}

bool RenderedReport::containsText(const QString& part) const {
    for (const RenderedPage& p : pages) {
        if (p.containsText(part)) return true;
    }
    return false;
}

bool RenderedReport::hasText(const QString& text) const { return pageOfText(text) > 0; }

int RenderedReport::pageOfText(const QString& text) const {
    for (int i = 0; i < pageCount(); ++i) {
        if (pages[static_cast<size_t>(i)].hasText(text)) return i + 1;
    }
    return 0;
}

namespace {

Qt::PenStyle ToQtStyle(LineStyle style) {
    switch (style) {
        case LineStyle::Dash:
            return Qt::DashLine;
        case LineStyle::Dot:
            return Qt::DotLine;
        case LineStyle::DashDot:
            return Qt::DashDotLine;
        case LineStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case LineStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

QPen ToQPen(const ReportPen& pen, double pixelsPerMm) {
    // At least one device pixel, so a hairline still shows at small zooms.
    QPen p(pen.color, std::max(1.0, pen.widthMm * pixelsPerMm), ToQtStyle(pen.style));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// The layouts place their texts for 宋体, whose ideographs fill the em box
// with the baseline 0.86 em below its top. The Noto faces that print here have
// a taller ascent; a line is therefore set on that baseline rather than on
// the face's own, so a text sits where its layout put it and clears the rules
// drawn right under it.
constexpr double kSongBaselineEm = 0.86;

QRectF Scaled(const QRectF& mm, double k) {
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

}  // namespace

void PaintPage(QPainter& painter, const RenderedPage& page, double pixelsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Point sizes resolve against the device's resolution; the scale that
    // turns its pixels per mm at 100 % into the ones asked for is the zoom.
    const QPaintDevice* device = painter.device();
    const double deviceDpi = device ? device->logicalDpiY() : 96.0;
    const double zoom = pixelsPerMm / (deviceDpi / 25.4);

    for (const BoxRun& box : page.boxes) {
        const QRectF r = Scaled(box.rectMm, pixelsPerMm);
        if (box.fill.isValid()) painter.fillRect(r, box.fill);
        if (box.pen.widthMm > 0) {
            painter.setPen(ToQPen(box.pen, pixelsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
    }
    for (const PictureRun& picture : page.pictures) {
        if (picture.image.isNull()) continue;
        QRectF target = Scaled(picture.rectMm, pixelsPerMm);
        if (picture.keepAspect) {
            QSizeF fitted = QSizeF(picture.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.topLeft(), fitted);
        }
        painter.drawImage(target, picture.image);
    }
    for (const LineRun& line : page.lines) {
        painter.setPen(ToQPen(line.pen, pixelsPerMm));
        painter.drawLine(QLineF(line.lineMm.p1() * pixelsPerMm, line.lineMm.p2() * pixelsPerMm));
    }
    for (const TextRun& run : page.textRuns) {
        const QFont font = ToQFont(run.font, zoom);
        painter.setFont(font);
        painter.setPen(run.color);
        const QRectF rect = Scaled(run.rectMm, pixelsPerMm);
        // Every line is placed on a baseline of its own (see kSongBaselineEm),
        // wrapped lines one line height (1.2 em) under each other.
        const QStringList lines = run.wordWrap
                                      ? ReportTextLines(run.font, run.text, run.rectMm.width())
                                      : QStringList{run.text};
        const QFontMetricsF metrics(font, painter.device());
        const double em = run.font.pointSize * 25.4 / 72.0 * pixelsPerMm;
        const double pitch = ReportLineHeightMm(run.font) * pixelsPerMm;
        const double block = em + pitch * static_cast<double>(lines.size() - 1);
        double emTop = rect.top();
        if (run.valign == VAlign::Center) emTop = rect.center().y() - block / 2.0;
        if (run.valign == VAlign::Bottom) emTop = rect.bottom() - block;
        if (run.clip) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
        }
        for (const QString& line : lines) {
            // A clipped text shows the lines that fit its rectangle whole.
            if (run.clip && run.wordWrap && emTop + pitch > rect.bottom() + 1e-6 * pitch) break;
            const double advance = metrics.horizontalAdvance(line);
            double x = rect.left();
            // A clipped text too wide for its rectangle shows its beginning.
            const bool cutAtRight = run.clip && advance > rect.width();
            if (run.align == HAlign::Center && !cutAtRight) x = rect.center().x() - advance / 2.0;
            if (run.align == HAlign::Right && !cutAtRight) x = rect.right() - advance;
            painter.drawText(QPointF(x, emTop + kSongBaselineEm * em), line);
            emTop += pitch;
        }
        if (run.clip) painter.restore();
    }
    painter.restore();
}

void PaintPageAtDeviceResolution(QPainter& painter, const RenderedPage& page) {
    const QPaintDevice* device = painter.device();
    const double dpi = device ? device->logicalDpiX() : 96.0;
    PaintPage(painter, page, dpi / 25.4);
}
