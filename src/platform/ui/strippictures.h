#pragma once
// The pictures of the navigation strips beside the list and search windows (first, page up, up,
// down, page down, last): solid shapes drawn alike on every strip, dark while the button is enabled
// and greyed by the style only when it is not.

class QPushButton;

namespace rt::ui {

enum class StripPicture { First, PageUp, Up, Down, PageDown, Last };

// Gives the button its picture in place of a caption.
void setStripPicture(QPushButton* button, StripPicture picture);

}  // namespace rt::ui
