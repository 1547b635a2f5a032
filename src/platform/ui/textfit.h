#pragma once
// Texts measured against their controls at the fonts the program uses.
//
// Contract:
// - fitText() lays `text` out in `room` (pixels) from `font`: on one line when it fits, else wrapped
//   at blanks (when `wrap`), else in a smaller size of the same font, half a point at a time down
//   to kMinFitPoints. The answer's `fits` is false when not even that fits; `text` then holds the
//   lines at the smallest size. With `accessKeys`, "&" marks take no room ("&&" shows one "&").
// - clippedControls() names every control of a window whose caption does not fit its control
//   (labels, command, check and option buttons, frames), each as "name: caption"; hidden controls
//   and empty captions are passed over.
// - fitTitle() widens a message box so that its title shows whole on the window's title bar.

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QLineEdit;
class QMessageBox;
class QWidget;

namespace rt::ui {

constexpr double kMinFitPoints = 6.5;

struct FittedText {
    QFont font;
    QString text;   // lines separated by "\n", access-key marks kept
    bool fits = true;
    bool changed = false;   // the text is wrapped or the font smaller than asked
};

FittedText fitText(const QString& text, const QFont& font, const QSize& room, bool wrap = true,
                   bool accessKeys = true);

// The room a command button gives its caption, inside its frame.
QSize buttonTextRoom(const QWidget* button);
// The room a text box gives its text, inside its frame, its text margins and the line edit's own.
QSize textBoxTextRoom(const QLineEdit* box);

QStringList clippedControls(const QWidget* window);

void fitTitle(QMessageBox& box);

}   // namespace rt::ui
