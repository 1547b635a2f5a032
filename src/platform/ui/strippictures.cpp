#include "strippictures.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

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

// The thumb: a child of the action button that clicks pass through, kept to the button's size.
class StripThumb : public QWidget {
public:
    explicit StripThumb(QPushButton* button) : QWidget(button), button_(button)
    {
        setObjectName(QStringLiteral("stripThumb"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
    }

    StripPlace place;
    bool placed = false;   // made with its strip, it shows from the first place drawn

    // As a scroll bar places its thumb: its length the page's share of the list (never shorter
    // than the button is wide), its travel from the top at the first row to the bottom at the end.
    QRect thumbRect() const
    {
        constexpr int kMargin = 2;
        const QRect trough = button_->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
        if (trough.height() <= 0 || place.total <= 0 || place.shown >= place.total) return trough;
        const int length =
            qBound(qMin(trough.width(), trough.height()), int(qint64(trough.height()) * place.shown / place.total),
                   trough.height());
        const int travel = trough.height() - length;
        const int rest = place.total - place.shown;
        const int offset = int(qint64(travel) * qBound(0, place.first, rest) / rest);
        return QRect(trough.left(), trough.top() + offset, trough.width(), length);
    }

    void follow()
    {
        setGeometry(thumbRect());
        show();
        update();
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj == button_ && ev->type() == QEvent::Resize && placed) follow();
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        // Drawn as the window style draws a scroll bar's slider: a raised grey bar, outlined.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor face = palette().color(QPalette::Button).darker(115);
        p.setPen(face.darker(150));
        p.setBrush(face);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }

private:
    QPushButton* button_;
};

StripThumb* thumbOf(const QPushButton* button)
{
    return button->findChild<StripThumb*>(QStringLiteral("stripThumb"), Qt::FindDirectChildrenOnly);
}

}   // namespace

void prepareStripPlace(QPushButton* action)
{
    if (!thumbOf(action)) (new StripThumb(action))->hide();
}

void setStripPlace(QPushButton* action, const StripPlace& place)
{
    StripThumb* thumb = thumbOf(action);
    if (!thumb)
        thumb = new StripThumb(action);
    else if (thumb->placed && thumb->place == place)
        return;
    thumb->place = place;
    thumb->placed = true;
    thumb->follow();
}

std::optional<StripPlace> stripPlace(const QPushButton* action)
{
    const StripThumb* thumb = thumbOf(action);
    if (!thumb || !thumb->placed) return std::nullopt;
    return thumb->place;
}

QRect stripThumb(const QPushButton* action)
{
    const StripThumb* thumb = thumbOf(action);
    return thumb && thumb->placed ? thumb->geometry() : QRect();
}

void setStripPicture(QPushButton* button, StripPicture picture)
{
    const QColor colour = button->palette().color(QPalette::Active, QPalette::ButtonText);
    QIcon icon;
    for (qreal scale : {1.0, 2.0}) icon.addPixmap(drawStrip(picture, colour, scale));
    button->setText(QString());
    button->setIcon(icon);
    button->setIconSize(QSize(kSize, kSize));
}

}   // namespace rt::ui
