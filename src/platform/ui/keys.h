#pragma once
// Key codes of the windows' logic: the Windows virtual-key numbers and shift states, mapped from
// and to Qt's keys in one table (keys.cpp).
//
// Contract: vbKeyCode() gives 0 for a Qt key that has no virtual-key number; qtKeyFor() gives the
// Qt key, modifiers and text that a US keyboard produces for a code and shift state (the window
// test driver presses keys through it).

#include <Qt>
#include <QString>

namespace rt::ui {

enum : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,   // .. vbKey0 + 9
    vbKeyA = 65,   // .. vbKeyA + 25
    vbKeyNumpad0 = 96,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySeparator = 108,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,  // .. vbKeyF1 + 11 (F12 = 123)
};

// Shift-state bits, added together.
enum : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The virtual-key number of a Qt key event (keypad digits and operators by the keypad modifier,
// shifted punctuation by its unshifted key); 0 when it has none.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int vbShift(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(int shift);

// What a US keyboard sends for a virtual key and shift state.
struct QtKeyStroke {
    int key = 0;                     // Qt::Key, 0 when the code has none
    Qt::KeyboardModifiers modifiers;
    QString text;                    // the character typed, empty for none
};
QtKeyStroke qtKeyFor(int vbCode, int shift = 0);

}  // namespace rt::ui
