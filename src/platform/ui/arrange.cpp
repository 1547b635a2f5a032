/*
 * Lays out the child windows of an MDI area in overlapping steps or in equal strips. Both layouts
 * take their windows from arranged(), measure the viewport and hand each window a rectangle
 * through place(). Nothing is kept between calls.
 */
#include "arrange.h"

#include "geometry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace rt::ui {

namespace {

QList<QMdiSubWindow*> arranged(QMdiArea* area)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->isVisible() && !s->isMinimized()) out << s;
    // Restoring comes before placing, so the size cascade() reads from a fixed-size window is its
    // normal one, not the maximised one.
    for (QMdiSubWindow* s : out)
        if (s->isMaximized()) s->showNormal();
    return out;
}

// Places one window; only a sizable one takes the size of the place.
void place(QMdiSubWindow* s, const QRect& r)
{
    if (sizable(s->widget())) s->setGeometry(r);
    else s->move(r.topLeft());
}

}   // namespace

void cascade(QMdiArea* area)
{
    const QList<QMdiSubWindow*> subs = arranged(area);
    if (subs.isEmpty()) return;
    const QSize room = area->viewport()->size();
    const int step = std::max(16, subs.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.first()));
    // A sizable window takes two thirds of the area, as far as its minimum allows.
    const QSize sizableSize(room.width() * 2 / 3, room.height() * 2 / 3);
    QPoint at(0, 0);
    for (QMdiSubWindow* s : subs) {
        const QSize size = sizable(s->widget()) ? sizableSize.expandedTo(s->minimumSize()) : s->size();
        // With a 900 x 600 area, 600 x 400 windows and a step of 20, the eleventh sits at (200,
        // 200) and the twelfth restarts. A window too big even at the origin stays there.
        if (at != QPoint(0, 0) && (at.x() + size.width() > room.width() || at.y() + size.height() > room.height()))
            at = QPoint(0, 0);
        place(s, QRect(at, size));
        s->raise();
        at += QPoint(step, step);
    }
}

void tile(QMdiArea* area, Qt::Orientation stacking)
{
    const QList<QMdiSubWindow*> subs = arranged(area);
    if (subs.isEmpty()) return;
    const QSize room = area->viewport()->size();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        // Integer division drops the remainder: three windows in a height of 500 get 166 each,
        // leaving 2 pixels free.
        const QRect r = stacking == Qt::Vertical
                            ? QRect(0, i * (room.height() / n), room.width(), room.height() / n)
                            : QRect(i * (room.width() / n), 0, room.width() / n, room.height());
        place(subs[i], r);
    }
}

}   // namespace rt::ui
