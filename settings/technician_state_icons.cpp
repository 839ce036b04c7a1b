/*
 * Draws the state figures of the technicians and translates a state text into the index of its
 * figure: "停工" gives 2, and 2 gives the grey one.
 */
#include "settings/technician_state_icons.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

QIcon DrawFigure(const QColor& colour) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(150), 1.2));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(10.5, 2.5, 11, 11));            // head
    painter.drawRoundedRect(QRectF(5.5, 15.5, 21, 15), 7, 7);  // shoulders and body
    painter.end();
    return QIcon(picture);
}

}  // namespace

QIcon TechnicianStateIcon(int index) {
    // Static inside the function, so the figures are drawn once, on the first call; a QPixmap
    // needs the running GUI application, which a global would precede.
    static const QIcon icons[] = {DrawFigure(QColor(40, 170, 60)), DrawFigure(QColor(220, 40, 40)),
                                  DrawFigure(QColor(140, 140, 140))};
    return icons[index >= 0 && index <= 2 ? index : 0];
}

int TechnicianStateIconIndex(const QString& state) {
    if (state == QStringLiteral("忙")) return 1;
    if (state == QStringLiteral("停工")) return 2;
    return 0;
}
