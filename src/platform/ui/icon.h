#pragma once
// The program's own picture: a tally (four strokes and the fifth across them) in white on the
// program's dark blue. Drawn here rather than loaded, so that it is the same wherever it shows.

#include <QIcon>
#include <QPixmap>

namespace rt::ui {

// The window icon, at the sizes title bars and task bars ask for (rounded corners).
QIcon programIcon();
// The picture filling a square of `pixels` (square corners), for the splash and the about box.
QPixmap programPicture(int pixels);

}   // namespace rt::ui
