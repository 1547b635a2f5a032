/*
 * Translates key codes both ways between Qt and the Windows virtual-key numbers, using number
 * ranges where the two run in parallel and small constant tables elsewhere. Several Qt keys can
 * share one virtual-key number, so going from Qt is a plain lookup, while going back has to choose
 * a key from the shift state or the table order. The shift bits are converted separately, and the
 * way back builds on that conversion. Nothing here keeps state between calls.
 */
#include "keys.h"

#include <array>

namespace rt::ui {

namespace {

// Searched by qt for one direction and by vb for the other. Where a vb value repeats, the first
// row wins the search by vb, so Return must stay ahead of Enter and Tab ahead of Backtab.
struct KeyPair {
    int vb;
    int qt;
};

// Keys whose number does not follow from Qt's own code.
constexpr std::array kTable{
    KeyPair{vbKeyBack, Qt::Key_Backspace},
    KeyPair{vbKeyTab, Qt::Key_Tab},
    KeyPair{vbKeyTab, Qt::Key_Backtab},
    KeyPair{vbKeyReturn, Qt::Key_Return},
    KeyPair{vbKeyReturn, Qt::Key_Enter},
    KeyPair{vbKeyShift, Qt::Key_Shift},
    KeyPair{vbKeyControl, Qt::Key_Control},
    KeyPair{vbKeyMenu, Qt::Key_Alt},
    KeyPair{vbKeyPause, Qt::Key_Pause},
    KeyPair{vbKeyCapital, Qt::Key_CapsLock},
    KeyPair{vbKeyEscape, Qt::Key_Escape},
    KeyPair{vbKeySpace, Qt::Key_Space},
    KeyPair{vbKeyPageUp, Qt::Key_PageUp},
    KeyPair{vbKeyPageDown, Qt::Key_PageDown},
    KeyPair{vbKeyEnd, Qt::Key_End},
    KeyPair{vbKeyHome, Qt::Key_Home},
    KeyPair{vbKeyLeft, Qt::Key_Left},
    KeyPair{vbKeyUp, Qt::Key_Up},
    KeyPair{vbKeyRight, Qt::Key_Right},
    KeyPair{vbKeyDown, Qt::Key_Down},
    KeyPair{vbKeyInsert, Qt::Key_Insert},
    KeyPair{vbKeyDelete, Qt::Key_Delete},
    // punctuation keys, unshifted and shifted
    KeyPair{186, Qt::Key_Semicolon},
    KeyPair{186, Qt::Key_Colon},
    KeyPair{187, Qt::Key_Equal},
    KeyPair{187, Qt::Key_Plus},
    KeyPair{188, Qt::Key_Comma},
    KeyPair{188, Qt::Key_Less},
    KeyPair{189, Qt::Key_Minus},
    KeyPair{189, Qt::Key_Underscore},
    KeyPair{190, Qt::Key_Period},
    KeyPair{190, Qt::Key_Greater},
    KeyPair{191, Qt::Key_Slash},
    KeyPair{191, Qt::Key_Question},
    KeyPair{192, Qt::Key_QuoteLeft},
    KeyPair{192, Qt::Key_AsciiTilde},
    KeyPair{219, Qt::Key_BracketLeft},
    KeyPair{219, Qt::Key_BraceLeft},
    KeyPair{220, Qt::Key_Backslash},
    KeyPair{220, Qt::Key_Bar},
    KeyPair{221, Qt::Key_BracketRight},
    KeyPair{221, Qt::Key_BraceRight},
    KeyPair{222, Qt::Key_Apostrophe},
    KeyPair{222, Qt::Key_QuoteDbl},
    // shifted digits give their digit key
    KeyPair{48, Qt::Key_ParenRight},
    KeyPair{49, Qt::Key_Exclam},
    KeyPair{50, Qt::Key_At},
    KeyPair{51, Qt::Key_NumberSign},
    KeyPair{52, Qt::Key_Dollar},
    KeyPair{53, Qt::Key_Percent},
    KeyPair{54, Qt::Key_AsciiCircum},
    KeyPair{55, Qt::Key_Ampersand},
    KeyPair{56, Qt::Key_Asterisk},
    KeyPair{57, Qt::Key_ParenLeft},
};

// The keypad's operators (with the keypad modifier).
constexpr std::array kKeypad{
    KeyPair{vbKeyMultiply, Qt::Key_Asterisk},
    KeyPair{vbKeyAdd, Qt::Key_Plus},
    KeyPair{vbKeySubtract, Qt::Key_Minus},
    KeyPair{vbKeyDecimal, Qt::Key_Period},
    KeyPair{vbKeyDivide, Qt::Key_Slash},
    KeyPair{vbKeyReturn, Qt::Key_Enter},
};

// Unshifted and shifted characters of the punctuation keys and the digit row.
struct Chars {
    int vb;
    char plain;
    char shifted;
};
// Serves only the way from virtual key to Qt. The shifted and punctuation keys are also listed in
// kTable for the other direction, so a change to one table needs the same change in the other or a
// key no longer maps back to its own code.
constexpr std::array kChars{
    Chars{186, ';', ':'},
    Chars{187, '=', '+'},
    Chars{188, ',', '<'},
    Chars{189, '-', '_'},
    Chars{190, '.', '>'},
    Chars{191, '/', '?'},
    Chars{192, '`', '~'},
    Chars{219, '[', '{'},
    Chars{220, '\\', '|'},
    Chars{221, ']', '}'},
    Chars{222, '\'', '"'},
    Chars{48, '0', ')'},
    Chars{49, '1', '!'},
    Chars{50, '2', '@'},
    Chars{51, '3', '#'},
    Chars{52, '4', '$'},
    Chars{53, '5', '%'},
    Chars{54, '6', '^'},
    Chars{55, '7', '&'},
    Chars{56, '8', '*'},
    Chars{57, '9', '('},
};

int qtKeyOfChar(char c)
{
    // Qt's keys for printable ASCII equal the upper-cased character code.
    return QChar(QLatin1Char(c)).toUpper().unicode();
}

}   // namespace

// The keypad test has to come first, because Qt gives keypad and main keys the same code: Key_5 is
// 101 with the keypad modifier and 53 without, and Key_Asterisk is 106 or 56. A keypad key found
// in neither keypad step, such as Home, falls through to the general lookups.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vbKeyNumpad0 + (qtKey - Qt::Key_0);
        for (const auto& p : kKeypad)
            if (p.qt == qtKey) return p.vb;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vbKeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vbKey0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vbKeyF1 + (qtKey - Qt::Key_F1);
    for (const auto& p : kTable)
        if (p.qt == qtKey) return p.vb;
    return 0;
}

// Other modifiers, the keypad one included, are dropped. Ctrl with Alt gives 2 | 4 = 6.
int vbShift(Qt::KeyboardModifiers modifiers)
{
    int s = 0;
    if (modifiers & Qt::ShiftModifier) s |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) s |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) s |= vbAltMask;
    return s;
}

Qt::KeyboardModifiers qtModifiers(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    return m;
}

// The steps run from the most specific to the general table, and the first match returns. kChars
// must be tried before kTable, which holds the same punctuation codes but would give the unshifted
// key whatever the shift state.
QtKeyStroke qtKeyFor(int vbCode, int shift)
{
    QtKeyStroke k;
    k.modifiers = qtModifiers(shift);
    const bool shifted = (shift & vbShiftMask) != 0;
    const bool plainOrShift = (shift & (vbCtrlMask | vbAltMask)) == 0;

    if (vbCode >= vbKeyA && vbCode < vbKeyA + 26) {
        k.key = Qt::Key_A + (vbCode - vbKeyA);
        const QChar c(QLatin1Char(char('a' + (vbCode - vbKeyA))));
        if (plainOrShift) k.text = shifted ? c.toUpper() : c;
        else if (shift & vbCtrlMask) k.text = QChar(char16_t(vbCode - vbKeyA + 1));
        return k;
    }
    for (const auto& c : kChars) {
        if (c.vb != vbCode) continue;
        const char ch = shifted ? c.shifted : c.plain;
        // The key follows the shifted character too: code 49 with Shift gives Key_Exclam and "!",
        // which vbKeyCode() turns back into 49.
        k.key = qtKeyOfChar(ch);
        if (plainOrShift) k.text = QString(QLatin1Char(ch));
        return k;
    }
    if (vbCode >= vbKeyNumpad0 && vbCode <= vbKeyNumpad0 + 9) {
        k.key = Qt::Key_0 + (vbCode - vbKeyNumpad0);
        // Without this modifier vbKeyCode() would read the stroke as a digit of the main row.
        k.modifiers |= Qt::KeypadModifier;
        k.text = QString(QChar(char16_t('0' + (vbCode - vbKeyNumpad0))));
        return k;
    }
    for (const auto& p : kKeypad) {
        // Return is skipped here so that code 13 reaches kTable and becomes the main Return key,
        // not the keypad's Enter.
        if (p.vb != vbCode || vbCode == vbKeyReturn) continue;
        k.key = p.qt;
        k.modifiers |= Qt::KeypadModifier;
        // Qt's codes for these operators equal their ASCII characters, so the key doubles as the
        // text.
        k.text = QString(QChar(char16_t(p.qt)));
        return k;
    }
    if (vbCode >= vbKeyF1 && vbCode <= vbKeyF1 + 11) {
        k.key = Qt::Key_F1 + (vbCode - vbKeyF1);
        return k;
    }
    for (const auto& p : kTable) {
        if (p.vb != vbCode) continue;
        k.key = p.qt;
        // The search stops at the Key_Tab row, so Shift+Tab has to be switched to Backtab by hand.
        if (vbCode == vbKeyTab && shifted) k.key = Qt::Key_Backtab;
        switch (vbCode) {
        case vbKeyBack: k.text = QStringLiteral("\b"); break;
        case vbKeyTab: k.text = QStringLiteral("\t"); break;
        case vbKeyReturn: k.text = QStringLiteral("\r"); break;
        case vbKeyEscape: k.text = QStringLiteral("\x1b"); break;
        case vbKeySpace: k.text = QStringLiteral(" "); break;
        default: break;
        }
        return k;
    }
    // An unknown code, such as 108, keeps key 0 and empty text but still carries the modifiers.
    return k;
}

}   // namespace rt::ui
