#include "strippictures.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace rt::ui {

namespace {

constexpr int kSize = 11;   // pixels, at 96 dpi

// Pointing up: a bar over one triangle (First), two triangles (PageUp) or one (Up); the downward
// pictures are the same turned over.
QPixmap drawStrip(StripPicture picture, const QColor& colour, qreal scale)
{
    QPixmap pm(QSize(kSize, kSize) * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const bool down = picture == StripPicture::Down || picture == StripPicture::PageDown || picture == StripPicture::Last;
    if (down) {
        p.translate(0, kSize);
        p.scale(1, -1);
    }
    auto triangle = [&p](qreal top, qreal height) {
        QPainterPath t;
        t.moveTo(kSize / 2.0, top);
        t.lineTo(kSize, top + height);
        t.lineTo(0, top + height);
        t.closeSubpath();
        p.drawPath(t);
    };
    switch (picture) {
    case StripPicture::First:
    case StripPicture::Last:
        p.drawRect(QRectF(0, 0.5, kSize, 2));
        triangle(3.5, 6.5);
        break;
    case StripPicture::PageUp:
    case StripPicture::PageDown:
        triangle(0.5, 5);
        triangle(5.5, 5);
        break;
    default: triangle(2, 7); break;
    }
    return pm;
}

}  // namespace

void setStripPicture(QPushButton* button, StripPicture picture)
{
    const QColor colour = button->palette().color(QPalette::Active, QPalette::ButtonText);
    QIcon icon;
    for (qreal scale : {1.0, 2.0}) icon.addPixmap(drawStrip(picture, colour, scale));
    button->setText(QString());
    button->setIcon(icon);
    button->setIconSize(QSize(kSize, kSize));
}

}  // namespace rt::ui
