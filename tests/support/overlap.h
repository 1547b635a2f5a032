#pragma once
// What a control covers of its window: for a list that shows over the window when it has
// something to say (a field-error list), none of the names, boxes and values may lie under it.

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

namespace rt::test {

// The names of the shown controls beside `w` (buttons aside, which stay on top of it) that `w`
// lies over.
inline QStringList coveredBy(const QWidget& w)
{
    QStringList names;
    if (!w.parentWidget()) return names;
    for (QObject* o : w.parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(o);
        if (!other || other == &w || !other->isVisible() || qobject_cast<QAbstractButton*>(other)) continue;
        if (other->geometry().intersects(w.geometry())) names << other->objectName();
    }
    return names;
}

}   // namespace rt::test
