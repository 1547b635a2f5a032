#pragma once
// Arranging the child windows of the MDI frame (Window > Cascade and Tile, a click on the empty
// background).
//
// Contract:
// - Only shown child windows that are not minimised take part, in the frame's window order; a
//   maximised one is restored first.
// - A sizable window (rt::ui::sizable) takes the size of its place; any other window keeps its size
//   and only moves, so that a fixed-size window is never cut.
// - cascade(): each window one title bar lower and to the right of the one before, starting again
//   at the top-left when the next would leave the client area.
// - tile(): Qt::Vertical stacks the windows top to bottom, each the full width and an equal share
//   of the height; Qt::Horizontal sets them side by side, each the full height.

#include <Qt>

class QMdiArea;

namespace rt::ui {

void cascade(QMdiArea* area);
void tile(QMdiArea* area, Qt::Orientation stacking);

}   // namespace rt::ui
