/*
 * Paints one tally picture with QPainter at whatever pixel size is asked for. The icon collects a
 * separate rounded drawing per size, while the single picture is drawn with square corners.
 */
#include "icon.h"

#include "geometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace rt::ui {

namespace {

QPixmap draw(int pixels, bool rounded)
{
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Positions are fractions of the side, so the picture keeps its proportions at every size.
    const qreal s = pixels;
    QPainterPath field;
    if (rounded) field.addRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    else field.addRect(QRectF(0, 0, s, s));
    p.fillPath(field, toQColor(RGB(0, 64, 128)));
    // A lighter band behind the strokes.
    p.fillRect(QRectF(0, s * 0.62, s, s * 0.14), toQColor(RGB(0, 96, 176)));
    // At 16 pixels 0.085 of the side is only 1.36, so the 1.5 minimum applies; from 24 pixels up
    // the fraction wins.
    QPen stroke(Qt::white, std::max(1.5, s * 0.085), Qt::SolidLine, Qt::RoundCap);
    p.setPen(stroke);
    for (int i = 0; i < 4; ++i) {
        const qreal x = s * (0.26 + 0.16 * i);
        p.drawLine(QPointF(x, s * 0.2), QPointF(x, s * 0.8));
    }
    stroke.setColor(QColor(255, 200, 40));
    p.setPen(stroke);
    p.drawLine(QPointF(s * 0.14, s * 0.72), QPointF(s * 0.86, s * 0.28));
    return pm;
}

}   // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(draw(size, true));
    return icon;
}

// Zero or negative sizes become 1, since a painter cannot draw on an empty pixmap.
QPixmap programPicture(int pixels) { return draw(std::max(1, pixels), false); }

}   // namespace rt::ui
