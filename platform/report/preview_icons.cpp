/*
 * Paints each tool-bar picture on a transparent square pixmap and returns it as an icon.
 * MakePreviewIcon() chooses the drawing by kind and builds it from the shared sheet, arrow head,
 * triangle and printer shapes. Later shapes cover earlier ones, so the order of the drawing calls
 * is part of each picture.
 */
#include "platform/report/preview_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The coordinates below are plain numbers for a 24-pixel square; another size would change the
// canvas without scaling the drawings.
constexpr int kSize = 24;
const QColor kInk(40, 60, 90);
const QColor kAccent(20, 120, 200);

void DrawSheet(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 160, 175), 1));
    // The lines stop short of the bottom edge: a sheet from 5 to 19 gets them at 9, 12 and 15.
    for (double y = r.top() + 4; y < r.bottom() - 2; y += 3) {
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
    }
}

// `direction` must have length 1, since it sets the head's size. Tip (20, 1.5) with direction (0,
// -1) puts the base corners at (23, 5.5) and (17, 5.5).
void DrawArrowHead(QPainter& p, const QPointF& tip, const QPointF& direction) {
    const QPointF side(-direction.y(), direction.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - direction * 4 + side * 3);
    head.lineTo(tip - direction * 4 - side * 3);
    head.closeSubpath();
    p.fillPath(head, kAccent);
}

// `x` is the left edge whichever way the triangle points; it is 7 wide and centred on y = 12.
void DrawTriangle(QPainter& p, double x, bool pointsLeft) {
    QPainterPath t;
    if (pointsLeft) {
        t.moveTo(x, 12);
        t.lineTo(x + 7, 6);
        t.lineTo(x + 7, 18);
    } else {
        t.moveTo(x + 7, 12);
        t.lineTo(x, 6);
        t.lineTo(x, 18);
    }
    t.closeSubpath();
    p.fillPath(t, kAccent);
}

void DrawPrinter(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 3, 10, 7));  // paper going in
    // The body goes over the lower edge of the first sheet, and the second sheet goes over the
    // body, so the paper seems to pass through.
    p.setBrush(QColor(200, 210, 225));
    p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 14, 10, 7));  // paper coming out
    p.fillRect(QRectF(16, 11, 2, 2), kAccent);
}

}  // namespace

QIcon MakePreviewIcon(PreviewIcon kind) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
        case PreviewIcon::FitPage:
            DrawSheet(p, QRectF(7, 5, 10, 14));
            p.setPen(QPen(kAccent, 1.5));
            p.drawLine(QPointF(20, 6), QPointF(20, 18));
            DrawArrowHead(p, QPointF(20, 1.5), QPointF(0, -1));
            DrawArrowHead(p, QPointF(20, 22.5), QPointF(0, 1));
            break;
        case PreviewIcon::FitWidth:
            DrawSheet(p, QRectF(6, 4, 12, 13));
            p.setPen(QPen(kAccent, 1.5));
            p.drawLine(QPointF(5, 20.5), QPointF(19, 20.5));
            DrawArrowHead(p, QPointF(1.5, 20.5), QPointF(-1, 0));
            DrawArrowHead(p, QPointF(22.5, 20.5), QPointF(1, 0));
            break;
        case PreviewIcon::ActualSize: {
            DrawSheet(p, QRectF(4, 3, 16, 18));
            QFont f = p.font();
            f.setPixelSize(10);
            f.setBold(true);
            p.setFont(f);
            p.setPen(kAccent);
            // Blanks the sheet's lines behind the text; fillRect() leaves the pen set above
            // untouched.
            p.fillRect(QRectF(5.5, 7, 13, 10), Qt::white);
            p.drawText(QRectF(4, 3, 16, 18), Qt::AlignCenter, QStringLiteral("1:1"));
            break;
        }
        case PreviewIcon::FirstPage:
            p.fillRect(QRectF(5, 6, 2, 12), kAccent);
            // The triangles span 8 to 15 and 14 to 21, overlapping by one pixel so that they read
            // as one sign. LastPage is the exact mirror image.
            DrawTriangle(p, 8, true);
            DrawTriangle(p, 14, true);
            break;
        case PreviewIcon::PriorPage:
            DrawTriangle(p, 8, true);
            break;
        case PreviewIcon::NextPage:
            DrawTriangle(p, 9, false);
            break;
        case PreviewIcon::LastPage:
            DrawTriangle(p, 3, false);
            DrawTriangle(p, 9, false);
            p.fillRect(QRectF(17, 6, 2, 12), kAccent);
            break;
        case PreviewIcon::PrinterSetup:
            DrawPrinter(p);
            // The ring covers the printer's lower right corner, and the same 2-pixel pen makes the
            // single point a visible dot.
            p.setPen(QPen(kAccent, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(18, 18), 4, 4);
            p.drawPoint(QPointF(18, 18));
            break;
        case PreviewIcon::Print:
            DrawPrinter(p);
            break;
        case PreviewIcon::Close:
            p.setPen(QPen(QColor(190, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
    }
    // Painting must be finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}
