#pragma once
// The pictures of the navigation strips beside the list and search windows (first, page up, up,
// down, page down, last): solid shapes drawn alike on every strip, dark while the button is enabled
// and greyed by the style only when it is not. And the page's place in its list, drawn on the tall
// button between the arrows.

#include <QRect>

#include <optional>

class QPushButton;

namespace rt::ui {

enum class StripPicture { First,
                          PageUp,
                          Up,
                          Down,
                          PageDown,
                          Last };

// Gives the button its picture in place of a caption.
void setStripPicture(QPushButton* button, StripPicture picture);

// Where a page stands in its list: it shows `shown` rows from row `first` (from 0) of `total`.
struct StripPlace {
    int first = 0;
    int shown = 0;
    int total = 0;
    bool operator==(const StripPlace&) const = default;
};
// Draws the place on a strip's action button as a scroll bar draws its thumb in its trough: a
// strip reads as a scroll bar (arrows at both ends, the tall button between), so a thumb at the
// top over a page at the end of its list would tell of rows that are not there. The thumb fills
// the button when the page shows the whole list; the button keeps every click.
void setStripPlace(QPushButton* action, const StripPlace& place);
// Makes the thumb with the window's other controls, hidden until its first place is drawn, so
// that a window's first page makes no widget.
void prepareStripPlace(QPushButton* action);
// The place last drawn on the button (none before the first), and the thumb's rectangle in it.
std::optional<StripPlace> stripPlace(const QPushButton* action);
QRect stripThumb(const QPushButton* action);

}   // namespace rt::ui
