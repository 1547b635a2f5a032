#pragma once
// Keyboard handling and field-error display shared by every entry window: Enter as Tab in the key
// filter, key-down codes as typed characters, select-all on entering a field, the two lookup tests,
// and the field errors shown in the window's error box with colour and sound.
//
// None of these keeps state, shows a message or reports failure; each acts on the controls the
// caller passes, inside the caller's event handler on the user-interface thread. A null control
// is passed over.

#include <QString>

class QWidget;

namespace rt::ui {
class Form;
class bwErrorBox;
}   // namespace rt::ui

// The key filter that ends the key-press handlers of text boxes. Enter (13) without `allowEnter`
// queues one Tab keystroke (the focus moves to the next control in tab order once the handler has
// returned) and gives 0, so the field receives nothing. Any other character: with `upperCase` a to z
// become A to Z, also in `keyAscii`; the character is returned. The caller assigns the result to
// its key-press character.
int qvFilterKey(int& keyAscii, bool upperCase = false, bool allowEnter = false);

// The character a key-down code gives on a US keyboard with the shift state (1 Shift, 2 Ctrl,
// 4 Alt, added), as text; empty for a key that gives none. Letters are lower case only without any
// modifier; shifted digits and punctuation need exactly Shift.
QString qvKeyToChar(int keyCode, int shift);

// Selects the whole text of a text box; any other control is left alone.
void qvSelectAll(QWidget* control);

// True when searching is enabled and the field's text starts (untrimmed) with "?" or "/": the user
// asks for the field's lookup.
bool qvIsSearchRequest(const QString& fieldText, bool searchEnabled);

// True when the control's name contains "SEARCH" in any letter case (a lookup button).
bool qvIsSearchControl(const QWidget* control);

// Files `message` under `fieldNumber` in the error box (replacing that field's earlier message),
// shows the box, plays "CVLMedia\ErrorSound.wav" of the current folder when that file exists, and
// gives the field the error colour.
void qvShowFieldError(rt::ui::bwErrorBox* box, int errorColour, QWidget* field, int fieldNumber,
                      const QString& message);

// Removes the field's message, hides the box when no message is left, and gives the field the
// normal colour.
void qvClearFieldError(rt::ui::bwErrorBox* box, int normalColour, QWidget* field, int fieldNumber);

// Removes every message and gives every text box of the window the normal colour. The box keeps its
// visibility: the window hides it itself.
void qvClearAllErrors(rt::ui::bwErrorBox* box, int normalColour, const rt::ui::Form& window);

// Starts playing a wave file and returns at once; a file that cannot be played is silence.
void qvPlaySound(const QString& path);
