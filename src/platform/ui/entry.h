#pragma once
// The common behaviour of entry fields: Enter as Tab, select-all on entering a field, and the
// field-error colouring. The shared key filter, select-all and field-error routines of the windows
// are built on these.

#include "geometry.h"

#include <QList>

class QWidget;

namespace rt::ui {

class Form;

// Moves the focus to the next control in tab order, as a Tab key pressed after the current
// handler returns (the keystroke is queued, not handled at once).
void sendTab();

// For a text box (one- or multi-line): selects its whole text. Any other control: nothing.
void selectAll(QWidget* control);

// True for the text boxes of a window (one- and multi-line).
bool isTextBox(const QWidget* w);
// The text boxes of a window, in control order.
QList<QWidget*> textBoxes(const Form& form);

// The failing-field colour on a field (light red unless another is given); its colour before is
// kept so that unmarkFieldError() without a colour restores it.
void markFieldError(QWidget* field, int errorColour = kFieldErrorColor);
// Gives the field its normal colour back: `normalColour`, or the colour it had before it was marked.
void unmarkFieldError(QWidget* field, int normalColour = -1);

}   // namespace rt::ui
