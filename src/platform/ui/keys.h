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
    vbKey0 = 48,
    vbKey1 = 49,
    vbKey2 = 50,
    vbKey3 = 51,
    vbKey4 = 52,
    vbKey5 = 53,
    vbKey6 = 54,
    vbKey7 = 55,
    vbKey8 = 56,
    vbKey9 = 57,
    vbKeyA = 65,
    vbKeyB = 66,
    vbKeyC = 67,
    vbKeyD = 68,
    vbKeyE = 69,
    vbKeyF = 70,
    vbKeyG = 71,
    vbKeyH = 72,
    vbKeyI = 73,
    vbKeyJ = 74,
    vbKeyK = 75,
    vbKeyL = 76,
    vbKeyM = 77,
    vbKeyN = 78,
    vbKeyO = 79,
    vbKeyP = 80,
    vbKeyQ = 81,
    vbKeyR = 82,
    vbKeyS = 83,
    vbKeyT = 84,
    vbKeyU = 85,
    vbKeyV = 86,
    vbKeyW = 87,
    vbKeyX = 88,
    vbKeyY = 89,
    vbKeyZ = 90,
    vbKeyNumpad0 = 96,
    vbKeyNumpad1 = 97,
    vbKeyNumpad2 = 98,
    vbKeyNumpad3 = 99,
    vbKeyNumpad4 = 100,
    vbKeyNumpad5 = 101,
    vbKeyNumpad6 = 102,
    vbKeyNumpad7 = 103,
    vbKeyNumpad8 = 104,
    vbKeyNumpad9 = 105,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySeparator = 108,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF3 = 114,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF6 = 117,
    vbKeyF7 = 118,
    vbKeyF8 = 119,
    vbKeyF9 = 120,
    vbKeyF10 = 121,
    vbKeyF11 = 122,
    vbKeyF12 = 123,
};

// Shift-state bits, added together.
enum : int { vbShiftMask = 1,
             vbCtrlMask = 2,
             vbAltMask = 4 };

// The virtual-key number of a Qt key event (keypad digits and operators by the keypad modifier,
// shifted punctuation by its unshifted key); 0 when it has none.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int vbShift(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(int shift);

// What a US keyboard sends for a virtual key and shift state.
struct QtKeyStroke {
    int key = 0;   // Qt::Key, 0 when the code has none
    Qt::KeyboardModifiers modifiers;
    QString text;   // the character typed, empty for none
};
QtKeyStroke qtKeyFor(int vbCode, int shift = 0);

}   // namespace rt::ui
