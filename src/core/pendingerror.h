#pragma once
// The pending field error of the entry windows whose checks run as a field is left: a failing
// check does not show its message at once but records it here, and the next field's focus-in, or
// the window's Update or Next, shows it in the window's error box (qvShowFieldError: the box
// appears, the error sound plays, the field turns the error colour).
//
// Contract:
// - One error waits at a time: SetPendingError replaces one not yet shown.
// - ShowPendingError shows the waiting error on the control of its field number and lowers the
//   flag; a number without a control only lowers the flag. Nothing waiting: nothing happens.
// - Drop() forgets a waiting error without showing it (a lookup that settled the field, Cancel).
// - A passing check clears its own message at once (qvClearFieldError); that is the window's.

#include <QString>

#include <functional>

class QWidget;

namespace rt::ui {
class bwErrorBox;
}

class PendingFieldError {
public:
    // `fieldControl` names the control of a field number (null when there is none).
    PendingFieldError(rt::ui::bwErrorBox* box, int errorColour, std::function<QWidget*(int)> fieldControl);

    void SetPendingError(int fieldNumber, const QString& message);
    void ShowPendingError();
    void Drop() { bolErrorPending = false; }
    bool pending() const { return bolErrorPending; }

private:
    rt::ui::bwErrorBox* box_;
    int lngErrorColor;
    std::function<QWidget*(int)> fieldControl_;
    bool bolErrorPending = false;
    int intPendingField = 0;
    QString strPendingMessage;
};
