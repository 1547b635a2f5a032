#pragma once
// Twips, colours and the common properties of every control, in the units the windows use.
//
// Contract:
// - Positions and sizes are twips: 1440 to the inch at the screen's logical resolution (15 twips
//   to the pixel at 96 dpi). Values read back are whole pixels turned into twips, as on the
//   original platform.
// - Colours are the platform's colour numbers: red + green * 256 + blue * 65536 (RGB()).
// - top/left/width/height of a window shown inside the MDI frame are those of its outer frame.

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

class QObject;
class QWidget;

namespace rt::ui {

class Label;

// One control's place: left, top, width, height in twips.
struct Tw {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

double twipsPerPixel();
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QRect toPixels(const Tw& place);

// Colour numbers.
constexpr int RGB(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
QColor toQColor(int colour);
int fromQColor(const QColor& c);

// Colours the entry windows share.
constexpr int kFieldErrorColor = RGB(255, 128, 128);   // a field that failed its check
constexpr int kWhite = RGB(255, 255, 255);
constexpr int kBlack = RGB(0, 0, 0);
constexpr int kYellow = RGB(255, 255, 0);
constexpr int kLightYellow = RGB(255, 255, 192);

// Place of any control or window, in twips.
int top(const QWidget* w);
int left(const QWidget* w);
int width(const QWidget* w);
int height(const QWidget* w);
void setTop(QWidget* w, int twips);
void setLeft(QWidget* w, int twips);
void setWidth(QWidget* w, int twips);
void setHeight(QWidget* w, int twips);
// Moves and, when width/height are not negative, sizes. A child window of the MDI frame moved by
// setTop, setLeft or move stays within the frame's client area (top-left first when it is larger).
void move(QWidget* w, int left, int top, int width = -1, int height = -1);

// Windows of their own (modal or not) about to be shown: one that its code has not placed is
// centred on the program's main window (its owner, else the active window; the screen while the
// main window is hidden, as at start-up); any window is then
// moved so that its frame lies on the screen's available area (top-left first when it is larger).
void placeWindow(QWidget* window);
// True once code has moved the window (setTop, setLeft, move).
bool placedByCode(const QWidget* window);

// A sizable window takes the size it is given when the child windows are arranged; every other
// window keeps its design size (see arrange.h).
bool sizable(const QWidget* window);
void setSizable(QWidget* window, bool on);

// Back and fore colour of any control: labels and frames paint their background, text and list
// boxes their field, buttons their face. The value set is the value read back.
int backColor(const QWidget* w);
void setBackColor(QWidget* w, int colour);
int foreColor(const QWidget* w);
void setForeColor(QWidget* w, int colour);
// The back and text colours a control does not have yet set at once (either left out): a label
// that paints its caption itself asks one repaint for both.
void setColors(QWidget* w, std::optional<int> back, std::optional<int> fore);
void setColors(Label* l, std::optional<int> back, std::optional<int> fore);
// How many back and fore colours the program has set so far, on any widget: a caller that knows
// the colours it gave some widgets knows they still have them while this has not moved since
// (other than by its own sets).
unsigned long long colourChanges();

// The control's own Visible flag (true even while its window is not shown yet).
bool visible(const QWidget* w);

// TabStop: false keeps the control out of the Tab order; a click still gives it the focus.
bool tabStop(const QWidget* w);
void setTabStop(QWidget* w, bool on);

// The free text every control carries for the window's own use (Tag).
QString tag(const QObject* o);
void setTag(QObject* o, const QString& text);

// Font of a control by name, size in points and weight. A symbol font ("Wingdings", "Wingdings 3")
// keeps its name; labels show its characters as Unicode symbols (see Label).
void setFont(QWidget* w, const QString& name, double points = 0, bool bold = false);
QString fontName(const QWidget* w);

// The family that stands in for a font name of the original platform ("Arial" -> "Liberation Sans").
QString fontFamilyFor(const QString& name);
// Text in a symbol font as Unicode symbols; other fonts' text unchanged.
QString symbolText(const QString& fontName, const QString& text);

}   // namespace rt::ui
