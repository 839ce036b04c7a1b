/*
 * Paints the console's pictures with QPainter at run time, so no image files are loaded: board
 * state tiles, the two-part banner, round tool-bar badges and the frames of a looping animation.
 * Painting starts from a freshly filled pixmap, and the result is returned by value; what calls
 * share is constant colours and one table of tool looks. The small glyph helpers set the painter's
 * pen and brush themselves and don't restore them, so whoever draws next has to set its own.
 * Coordinates are pixels with y growing downwards.
 */
#include "core/console_icons.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace {

const QColor kWhite(255, 255, 255);

// Base colours of one board tile; the edge colour paints both the outline and the tag hole. The
// table of looks is indexed directly by the icon index, so its order must agree with the switch in
// BoardStatePixmap.
struct StateLook {
    QColor fill;
    QColor edge;
};

// Free, occupied, reserved, disabled.
const StateLook kStateLooks[] = {
    {QColor(76, 175, 80), QColor(46, 125, 50)},
    {QColor(239, 108, 0), QColor(191, 54, 12)},
    {QColor(30, 136, 229), QColor(13, 71, 161)},
    {QColor(144, 153, 160), QColor(96, 104, 110)},
};

// A round cap adds half the pen width beyond each end of a line, so an 8 px stroke with a 2.6 pen
// covers 10.6 px. Leave room for that when placing a glyph near an edge.
QPen GlyphPen(qreal width, const QColor& color = kWhite) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A new QPixmap holds undefined pixels, so the fill is needed before anything is painted; it also
// leaves the area around a badge or cup see-through.
QPixmap TransparentPixmap(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A person: head and shoulders, centred on (cx, cy), `size` high.
void DrawPerson(QPainter& p, qreal cx, qreal cy, qreal size, const QColor& color) {
    // The figure is filled without an outline, and the pen is still off on return: a caller that
    // goes on with lines must set a pen again.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal head = size * 0.36;
    p.drawEllipse(QPointF(cx, cy - size * 0.22), head / 2 + 0.5, head / 2 + 0.5);
    QPainterPath body;
    const qreal w = size * 0.74;
    const qreal top = cy + size * 0.04;
    const qreal bottom = cy + size * 0.5;
    body.moveTo(cx - w / 2, bottom);
    // Both control points lie at `top`, and such a curve climbs only three quarters of the way to
    // them. With size 30 and cy 28, as on the occupied tile, bottom is 43 and top 29.2, so the
    // shoulders peak near 32.7, while the head ends at 27.3. That keeps a gap between the two.
    body.cubicTo(cx - w / 2, top, cx + w / 2, top, cx + w / 2, bottom);
    body.closeSubpath();
    p.drawPath(body);
}

// The points and the stroke are fractions of the rectangle, so the tick scales with it; in a 32 px
// box the stroke is about 4.5 px wide.
void DrawCheck(QPainter& p, const QRectF& r) {
    p.setPen(GlyphPen(r.width() * 0.14));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.18, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.75);
    path.lineTo(r.left() + r.width() * 0.82, r.top() + r.height() * 0.28);
    p.drawPath(path);
}

void DrawClock(QPainter& p, const QRectF& r) {
    p.setPen(GlyphPen(r.width() * 0.09));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // The hands are fractions of this radius, so they stay inside the dial at any size: a 32 px
    // box gives a radius of 11.5 and an upright hand of 7.1.
    const qreal radius = r.width() * 0.36;
    p.drawEllipse(c, radius, radius);
    p.drawLine(c, c + QPointF(0, -radius * 0.62));
    p.drawLine(c, c + QPointF(radius * 0.5, radius * 0.18));
}

void DrawBan(QPainter& p, const QRectF& r) {
    p.setPen(GlyphPen(r.width() * 0.1));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const qreal radius = r.width() * 0.34;
    p.drawEllipse(c, radius, radius);
    // 0.7071 is the cosine of 45 degrees, so both ends of the bar fall on the circle: a radius of
    // 10.88 gives 7.69 px each way.
    const qreal d = radius * 0.7071;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
}

}  // namespace

QPixmap BoardStatePixmap(int index) {
    // The index goes straight into kStateLooks, so anything outside 0 to 3 has to leave here.
    // BoardStateIcon recognises the null pixmap and passes on a null icon.
    if (index < 0 || index > 3) return {};
    QPixmap pixmap = TransparentPixmap(kBoardIconSize, kBoardIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const StateLook& look = kStateLooks[index];
    // The 1.5 px outline is centred on this border and reaches 0.75 px beyond it. The tile runs
    // from 2.5 to 51.5, so the outline ends at 52.25 and isn't cut off by the 54 px pixmap.
    const QRectF tile(2.5, 2.5, kBoardIconSize - 5, kBoardIconSize - 5);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, look.fill.lighter(112));
    fill.setColorAt(1, look.fill);
    p.setBrush(fill);
    p.setPen(QPen(look.edge, 1.5));
    p.drawRoundedRect(tile, 9, 9);
    // A small hole at the top, as on a key tag.
    p.setBrush(look.edge);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(kBoardIconSize / 2.0, 8.5), 2.4, 2.4);

    // The box starts at y 12, just below the hole, which ends at 10.9.
    const QRectF glyph(11, 12, 32, 32);
    switch (index) {
        case 0:
            DrawCheck(p, glyph);
            break;
        case 1:
            DrawPerson(p, glyph.center().x(), glyph.center().y(), 30, kWhite);
            break;
        case 2:
            DrawClock(p, glyph);
            break;
        case 3:
            DrawBan(p, glyph);
            break;
    }
    return pixmap;
}

QIcon BoardStateIcon(int index) {
    const QPixmap pixmap = BoardStatePixmap(index);
    if (pixmap.isNull()) return {};
    // The board marks a selected unit by its caption; the picture keeps its
    // state colour.
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    // Without a pixmap of its own for this mode, Qt would derive one from the normal picture
    // through the style, which may tint it.
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

namespace {

QPixmap Banner(bool roomsActive) {
    QPixmap pixmap(kBannerWidth, kBannerHeight);
    pixmap.fill(QColor(243, 247, 241));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int half = kBannerWidth / 2;
    const QString texts[] = {QStringLiteral("手  牌"), QStringLiteral("房  间")};
    for (int side = 0; side < 2; ++side) {
        // True for exactly one side: with roomsActive false, side 0 compares false with false and
        // is active, while side 1 compares true with false and is not.
        const bool active = (side == 1) == roomsActive;
        // Each half is 233 px wide and its button 230: from 1.5 to 231.5 on the left and from
        // 234.5 to 464.5 on the right, which leaves 3 px between them.
        const QRectF r(side * half + 1.5, 2.5, half - 3, kBannerHeight - 4);
        if (active) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor(102, 187, 106));
            g.setColorAt(1, QColor(56, 142, 60));
            p.setBrush(g);
            p.setPen(QPen(QColor(46, 125, 50), 1));
        } else {
            p.setBrush(QColor(228, 238, 224));
            p.setPen(QPen(QColor(185, 205, 178), 1));
        }
        p.drawRoundedRect(r, 6, 6);

        const QColor ink = active ? kWhite : QColor(86, 122, 79);
        // The kind's glyph: a tag for wristbands, a door for rooms.
        const QRectF glyph(r.left() + 60, r.top() + 5, 18, r.height() - 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(GlyphPen(2, ink));
        if (side == 0) {
            p.drawRoundedRect(glyph.adjusted(2, 2, -2, 0), 3, 3);
            p.drawEllipse(QPointF(glyph.center().x(), glyph.top() + 6), 1.6, 1.6);
        } else {
            p.drawRect(glyph.adjusted(2, 1, -2, 0));
            p.setBrush(ink);
            p.drawEllipse(QPointF(glyph.right() - 6, glyph.center().y() + 1), 1.3, 1.3);
        }
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        // A size in pixels, unlike one in points, doesn't follow the screen's DPI, so the text
        // keeps its proportion to the fixed banner height.
        font.setPixelSize(16);
        font.setBold(true);
        p.setFont(font);
        p.setPen(ink);
        // Cutting 30 px off the left moves the centre of the text 15 px to the right, away from
        // the glyph, which takes up 60 to 78 px from the button's left edge.
        p.drawText(r.adjusted(30, 0, 0, 0), Qt::AlignCenter, texts[side]);
    }
    return pixmap;
}

// The glyphs of the tool-bar icons, drawn white on a round badge.
using Glyph = std::function<void(QPainter&, const QRectF&)>;

// The glyph function receives the badge's rectangle shrunk by 5 px on each side, which is 28 x 28.
// Its fixed pixel offsets count on that size, so a different badge size means revising the glyphs
// too.
struct ToolLook {
    QColor badge;
    Glyph glyph;
};

// Sets its own pen, so it can follow DrawPerson, which turns the pen off. `size` is the full
// length of an arm: 8 reaches 4 px each way from `c`.
void PlusSign(QPainter& p, const QPointF& c, qreal size) {
    p.setPen(GlyphPen(2.6));
    p.drawLine(c + QPointF(-size / 2, 0), c + QPointF(size / 2, 0));
    p.drawLine(c + QPointF(0, -size / 2), c + QPointF(0, size / 2));
}

// Built on the first call and kept for the rest of the run. The keys must equal the buttons'
// object names exactly, including case, or the lookup in ConsoleToolIcon ends in a blank picture.
const QHash<QString, ToolLook>& ToolLooks() {
    static const QHash<QString, ToolLook> looks = {
        // "顾客开单": a guest and a plus.
        {QStringLiteral("ToolButton1"),
         {QColor(67, 160, 71),
          [](QPainter& p, const QRectF& r) {
              DrawPerson(p, r.center().x() - 3, r.center().y() + 1, 20, kWhite);
              PlusSign(p, QPointF(r.right() - 6, r.top() + 8), 8);
          }}},
        // "增加消费": a cup with a plus.
        {QStringLiteral("ToolButton4"),
         {QColor(251, 140, 0),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.2));
              p.setBrush(Qt::NoBrush);
              QPainterPath cup;
              cup.moveTo(r.left() + 6, r.top() + 11);
              cup.lineTo(r.left() + 22, r.top() + 11);
              cup.lineTo(r.left() + 20, r.top() + 25);
              cup.lineTo(r.left() + 8, r.top() + 25);
              cup.closeSubpath();
              p.drawPath(cup);
              // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three
              // o'clock. Starting at -90 and sweeping 180 draws the right half of the circle, from
              // bottom to top, as the cup's handle.
              p.drawArc(QRectF(r.left() + 19, r.top() + 13, 7, 7), -90 * 16, 180 * 16);
              PlusSign(p, QPointF(r.right() - 6, r.top() + 8), 8);
          }}},
        // "宾客结账": a bank note.
        {QStringLiteral("ToolButton3"),
         {QColor(229, 57, 53),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.2));
              p.setBrush(Qt::NoBrush);
              // In the 28 px box the note is 20 x 8, so the circle of radius 3.5 nearly fills its
              // height.
              const QRectF note(r.left() + 4, r.top() + 10, r.width() - 8, r.height() - 20);
              p.drawRoundedRect(note, 2, 2);
              p.drawEllipse(note.center(), 3.5, 3.5);
              p.drawLine(QPointF(note.left() + 3, note.top() + 3),
                         QPointF(note.left() + 5, note.top() + 3));
              p.drawLine(QPointF(note.right() - 5, note.bottom() - 3),
                         QPointF(note.right() - 3, note.bottom() - 3));
          }}},
        // "预订管理": a calendar.
        {QStringLiteral("ToolButton2"),
         {QColor(30, 136, 229),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.2));
              p.setBrush(Qt::NoBrush);
              const QRectF page(r.left() + 6, r.top() + 8, r.width() - 12, r.height() - 14);
              p.drawRoundedRect(page, 2, 2);
              p.drawLine(QPointF(page.left(), page.top() + 5),
                         QPointF(page.right(), page.top() + 5));
              p.drawLine(QPointF(page.left() + 5, page.top() - 3),
                         QPointF(page.left() + 5, page.top() + 2));
              p.drawLine(QPointF(page.right() - 5, page.top() - 3),
                         QPointF(page.right() - 5, page.top() + 2));
              // The squares are 3 px wide with 2 px between them. A 2.2 px outline would close
              // those gaps, so they are filled with the pen off.
              p.setPen(Qt::NoPen);
              p.setBrush(kWhite);
              for (int row = 0; row < 2; ++row) {
                  for (int col = 0; col < 3; ++col) {
                      p.drawRect(QRectF(page.left() + 3 + col * 5, page.top() + 8 + row * 5, 3, 3));
                  }
              }
          }}},
        // "会员管理": a member card.
        {QStringLiteral("ToolButton5"),
         {QColor(142, 36, 170),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.2));
              p.setBrush(Qt::NoBrush);
              const QRectF card(r.left() + 3, r.top() + 9, r.width() - 6, r.height() - 18);
              p.drawRoundedRect(card, 3, 3);
              DrawPerson(p, card.left() + 7, card.center().y(), 11, kWhite);
              // DrawPerson has switched the pen off; without a new one the two text lines would
              // not appear.
              p.setPen(GlyphPen(2));
              p.drawLine(QPointF(card.left() + 14, card.top() + 5),
                         QPointF(card.right() - 3, card.top() + 5));
              p.drawLine(QPointF(card.left() + 14, card.top() + 10),
                         QPointF(card.right() - 6, card.top() + 10));
          }}},
        // "短信群发": an envelope.
        {QStringLiteral("ToolButton8"),
         {QColor(0, 172, 193),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.2));
              p.setBrush(Qt::NoBrush);
              const QRectF env(r.left() + 4, r.top() + 9, r.width() - 8, r.height() - 18);
              p.drawRoundedRect(env, 2, 2);
              QPainterPath flap;
              flap.moveTo(env.topLeft() + QPointF(1, 1));
              flap.lineTo(env.center().x(), env.center().y() + 1);
              flap.lineTo(env.topRight() + QPointF(-1, 1));
              p.drawPath(flap);
          }}},
        // "营业查询": a magnifier over bars.
        {QStringLiteral("ToolButton6"),
         {QColor(0, 137, 123),
          [](QPainter& p, const QRectF& r) {
              p.setPen(Qt::NoPen);
              p.setBrush(kWhite);
              p.drawRect(QRectF(r.left() + 5, r.top() + 18, 3.5, 8));
              p.drawRect(QRectF(r.left() + 10, r.top() + 13, 3.5, 13));
              p.setPen(GlyphPen(2.4));
              p.setBrush(Qt::NoBrush);
              const QPointF lens(r.left() + 20, r.top() + 13);
              p.drawEllipse(lens, 5.5, 5.5);
              // The handle starts about 5.7 px from the lens centre, just past the ring's radius
              // of 5.5, so it joins the ring without crossing the glass.
              p.drawLine(lens + QPointF(4, 4), lens + QPointF(9, 9));
          }}},
        // "商品管理": a parcel.
        {QStringLiteral("ToolButton9"),
         {QColor(141, 110, 99),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.2));
              p.setBrush(Qt::NoBrush);
              const QPointF c = r.center();
              QPainterPath box;
              box.moveTo(c + QPointF(0, -10));
              box.lineTo(c + QPointF(10, -5));
              box.lineTo(c + QPointF(10, 7));
              box.lineTo(c + QPointF(0, 12));
              box.lineTo(c + QPointF(-10, 7));
              box.lineTo(c + QPointF(-10, -5));
              box.closeSubpath();
              p.drawPath(box);
              // Two upper edges and one vertical edge meet at the centre and turn the hexagon into
              // a box seen from a corner.
              p.drawLine(c + QPointF(-10, -5), c + QPointF(0, 0));
              p.drawLine(c + QPointF(10, -5), c + QPointF(0, 0));
              p.drawLine(c, c + QPointF(0, 12));
          }}},
        // "技师管理": a person with a star.
        {QStringLiteral("ToolButton12"),
         {QColor(216, 27, 96),
          [](QPainter& p, const QRectF& r) {
              DrawPerson(p, r.center().x() - 3, r.center().y() + 1, 20, kWhite);
              QPainterPath star;
              const QPointF c(r.right() - 6, r.top() + 8);
              for (int i = 0; i < 10; ++i) {
                  const qreal radius = (i % 2 == 0) ? 5.5 : 2.3;
                  // Ten points, 36 degrees apart, alternate between the outer and inner radius.
                  // Starting at -90 degrees puts the first tip straight up, since y grows
                  // downwards: i = 0 gives (0, -5.5) and i = 1 about (1.35, -1.86).
                  const qreal a = -M_PI / 2 + i * M_PI / 5;
                  const QPointF pt = c + QPointF(radius * qCos(a), radius * qSin(a));
                  if (i == 0) {
                      star.moveTo(pt);
                  } else {
                      star.lineTo(pt);
                  }
              }
              star.closeSubpath();
              p.setPen(Qt::NoPen);
              p.setBrush(kWhite);
              p.drawPath(star);
          }}},
        // "财务管理": a yuan sign.
        {QStringLiteral("ToolButton10"),
         {QColor(253, 168, 0),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.6));
              p.setBrush(Qt::NoBrush);
              const QPointF c = r.center();
              p.drawLine(c + QPointF(-7, -10), c + QPointF(0, -1));
              p.drawLine(c + QPointF(7, -10), c + QPointF(0, -1));
              p.drawLine(c + QPointF(0, -1), c + QPointF(0, 11));
              p.drawLine(c + QPointF(-6, 1), c + QPointF(6, 1));
              p.drawLine(c + QPointF(-6, 6), c + QPointF(6, 6));
          }}},
        // "系统设置": a gear.
        {QStringLiteral("ToolButton7"),
         {QColor(84, 110, 122),
          [](QPainter& p, const QRectF& r) {
              const QPointF c = r.center();
              QPainterPath gear;
              const int teeth = 8;
              for (int i = 0; i < teeth * 2; ++i) {
                  const qreal a0 = i * M_PI / teeth;
                  const qreal a1 = (i + 1) * M_PI / teeth;
                  // Sixteen steps of 22.5 degrees alternate between tooth (11) and gap (8.5). Each
                  // step begins at the angle where the last one ended but at the other radius, so
                  // the line to p0 draws the flank of a tooth.
                  const qreal radius = (i % 2 == 0) ? 11 : 8.5;
                  const QPointF p0 = c + QPointF(radius * qCos(a0), radius * qSin(a0));
                  const QPointF p1 = c + QPointF(radius * qCos(a1), radius * qSin(a1));
                  if (i == 0) gear.moveTo(p0);
                  gear.lineTo(p0);
                  gear.lineTo(p1);
              }
              gear.closeSubpath();
              QPainterPath hole;
              hole.addEllipse(c, 3.8, 3.8);
              p.setPen(Qt::NoPen);
              p.setBrush(kWhite);
              // Taking the hole out of the path lets the badge's own gradient show through, with
              // no need to repaint it.
              p.drawPath(gear.subtracted(hole));
          }}},
        // "换班登录": two arrows turning round.
        {QStringLiteral("ToolButton11"),
         {QColor(57, 73, 171),
          [](QPainter& p, const QRectF& r) {
              p.setPen(GlyphPen(2.4));
              p.setBrush(Qt::NoBrush);
              const QRectF ring = QRectF(0, 0, 20, 20).translated(r.center() - QPointF(10, 10));
              // The arcs cover 20 to 160 and 200 to 340 degrees, which leaves a 40-degree gap on
              // the right and on the left.
              p.drawArc(ring, 20 * 16, 140 * 16);
              p.drawArc(ring, 200 * 16, 140 * 16);
              // Arrow heads at the ends of the two arcs.
              const QPointF c = ring.center();
              auto head = [&](qreal degrees, qreal direction) {
                  const qreal a = qDegreesToRadians(degrees);
                  // The sine is negated because arc angles run counter-clockwise while y grows
                  // downwards: 160 degrees gives about (-9.4, -3.4), the end of the upper arc.
                  const QPointF tip = c + QPointF(10 * qCos(a), -10 * qSin(a));
                  const QPointF along(direction * qSin(a), direction * qCos(a));
                  const QPointF across(qCos(a), -qSin(a));
                  p.drawLine(tip, tip - along * 4 + across * 3);
                  p.drawLine(tip, tip - along * 4 - across * 3);
              };
              head(160, 1);
              head(340, 1);
          }}},
    };
    return looks;
}

}  // namespace

QPixmap WristbandBanner() { return Banner(false); }

QPixmap RoomBanner() { return Banner(true); }

QIcon ConsoleToolIcon(const QString& buttonName) {
    QPixmap pixmap = TransparentPixmap(kToolIconWidth, kToolIconHeight);
    // This copies only a shared handle, as QHash duplicates its data on a change and constFind
    // makes none. `it` stays valid as long as this copy lives.
    const auto looks = ToolLooks();
    const auto it = looks.constFind(buttonName);
    if (it == looks.constEnd()) return QIcon(pixmap);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the badge: (60 - 38) / 2 puts it from 11 to 49 across, and it runs from 1 to 39
    // down, so the 1 px outline stays inside the picture.
    const QRectF badge((kToolIconWidth - 38) / 2.0, 1, 38, 38);
    QLinearGradient fill(badge.topLeft(), badge.bottomLeft());
    fill.setColorAt(0, it->badge.lighter(115));
    fill.setColorAt(1, it->badge);
    p.setPen(QPen(it->badge.darker(125), 1));
    p.setBrush(fill);
    p.drawEllipse(badge);
    it->glyph(p, badge.adjusted(5, 5, -5, -5));
    return QIcon(pixmap);
}

QPixmap ConsoleAnimationFrame(int frame, int width, int height) {
    QPixmap pixmap = TransparentPixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One full turn over the frames, so the loop has no jump: frame 4 gives a quarter turn and
    // frame 16 equals frame 0. A caller may therefore keep counting up without wrapping the number
    // itself.
    const qreal phase = 2 * M_PI * (frame % kAnimationFrames) / kAnimationFrames;

    // The cup and its saucer, at the bottom centre.
    const qreal cupWidth = qMin(width * 0.42, height * 0.62);
    const qreal cupHeight = cupWidth * 0.55;
    const qreal cx = width / 2.0;
    const qreal bottom = height - 8;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(185, 205, 178));
    p.drawEllipse(QPointF(cx, bottom), cupWidth * 0.72, 4);
    QPainterPath cup;
    cup.moveTo(cx - cupWidth / 2, bottom - cupHeight);
    cup.lineTo(cx + cupWidth / 2, bottom - cupHeight);
    // Two mirrored curves meet at the bottom centre, where their control points share one height,
    // so the base is smooth. The second ends at the left rim, where the path began.
    cup.cubicTo(cx + cupWidth / 2, bottom - 2, cx + cupWidth * 0.2, bottom - 2, cx, bottom - 2);
    cup.cubicTo(cx - cupWidth * 0.2, bottom - 2, cx - cupWidth / 2, bottom - 2, cx - cupWidth / 2,
                bottom - cupHeight);
    p.setBrush(QColor(67, 160, 71));
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(67, 160, 71), 3));
    p.drawArc(QRectF(cx + cupWidth / 2 - 6, bottom - cupHeight + 3, 14, cupHeight * 0.55), -90 * 16,
              180 * 16);

    // Three wisps of steam that rise and fade.
    const qreal steamTop = 4;
    const qreal steamBottom = bottom - cupHeight - 3;
    for (int wisp = 0; wisp < 3; ++wisp) {
        const qreal x0 = cx + (wisp - 1) * cupWidth * 0.28;
        QPainterPath path;
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const qreal t = static_cast<qreal>(i) / steps;
            const qreal y = steamBottom - t * (steamBottom - steamTop);
            // Each wisp sways up to 4 px around x0 and bends through one full wave from bottom to
            // top. The offset of 2.1 radians, about a third of a turn, keeps the three out of
            // step.
            const qreal x = x0 + 4 * qSin(phase + wisp * 2.1 + t * 2 * M_PI);
            if (i == 0) {
                path.moveTo(x, y);
            } else {
                path.lineTo(x, y);
            }
        }
        // Swings between 30 and 190 as the phase turns: the first wisp has 110 at frame 0, 190 at
        // frame 4 and 30 at frame 12. The bound applied below therefore matters only if these
        // numbers are changed.
        const int alpha = 110 + static_cast<int>(80 * qSin(phase + wisp * 2.1));
        // The gradient runs along the wisp's height and serves as the pen's brush, so the stroke
        // itself thins out to nothing at the top.
        QLinearGradient fade(0, steamBottom, 0, steamTop);
        fade.setColorAt(0, QColor(120, 150, 115, qBound(0, alpha, 255)));
        fade.setColorAt(1, QColor(120, 150, 115, 0));
        p.setPen(QPen(QBrush(fade), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
    return pixmap;
}
