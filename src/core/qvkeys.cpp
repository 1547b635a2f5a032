/*
 * Turns raw key codes into field input and keeps a field's error message, colour and sound in
 * step. The key routines work on plain numbers and text, with Enter handed on as a queued Tab. The
 * error routines treat the box as optional: without one, the sound and the colouring still happen.
 */
#include "qvkeys.h"

#include "platform/ui/entry.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/form.h"
#include "platform/ui/seams.h"

namespace {

// Punctuation keys of a US keyboard: the character without and with Shift.
struct Punct {
    int code;
    char plain;
    char shifted;
};
constexpr Punct kPunctuation[] = {
    {186, ';', ':'},
    {187, '=', '+'},
    {188, ',', '<'},
    {189, '-', '_'},
    {190, '.', '>'},
    {191, '/', '?'},
    {219, '[', '{'},
    {220, '\\', '|'},
    {221, ']', '}'},
    {222, '\'', '"'},
};

}   // namespace

// On Enter turned into Tab, `keyAscii` itself stays 13; only the returned 0 swallows the key, so
// the caller must use the result.
int qvFilterKey(int& keyAscii, bool upperCase, bool allowEnter)
{
    if (keyAscii == 13) {
        if (allowEnter) return 13;
        rt::ui::sendTab();
        return 0;
    }
    // Only a to z shift down by 32 (97 becomes 65); accented letters pass unchanged.
    if (upperCase && keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 32;
    return keyAscii;
}

QString qvKeyToChar(int keyCode, int shift)
{
    // Punctuation is looked up first because its codes, 186 to 222, would fail the range test
    // below.
    for (const Punct& p : kPunctuation) {
        if (p.code != keyCode) continue;
        if (shift == 0) return QString(QLatin1Char(p.plain));
        if (shift == 1) return QString(QLatin1Char(p.shifted));
        return QString();
    }
    if (keyCode < 32 || keyCode > 111) return QString();

    QString out;
    if (keyCode >= 96 && keyCode <= 105) {
        // Keypad digits start at 96: code 101 gives '0' + 5, "5".
        out = QString(QLatin1Char(char('0' + keyCode - 96)));
    } else if (keyCode >= 106) {
        switch (keyCode) {
        case 106: out = QStringLiteral("*"); break;
        case 107: out = QStringLiteral("+"); break;
        case 109: out = QStringLiteral("-"); break;
        case 110: out = QStringLiteral("."); break;
        case 111: out = QStringLiteral("/"); break;
        default: break;   // 108, the separator key, types nothing
        }
    } else if (keyCode >= 48 && keyCode <= 57 && shift == 1) {
        static const char kShiftedDigits[] = ")!@#$%^&*(";
        // Indexed by the digit: Shift with code 50 takes entry 2, "@".
        out = QString(QLatin1Char(kShiftedDigits[keyCode - 48]));
    } else {
        out = QString(QChar(char16_t(keyCode)));
    }
    // Letter codes arrive as capitals: 65 gives "a" with shift 0, "A" with any modifier. Digits
    // and signs have no case and pass through.
    return shift == 0 ? out.toLower() : out.toUpper();
}

void qvSelectAll(QWidget* control) { rt::ui::selectAll(control); }

bool qvIsSearchRequest(const QString& fieldText, bool searchEnabled)
{
    // The empty test must precede at(0), which needs at least one character.
    if (!searchEnabled || fieldText.isEmpty()) return false;
    const QChar first = fieldText.at(0);
    return first == QLatin1Char('?') || first == QLatin1Char('/');
}

bool qvIsSearchControl(const QWidget* control)
{
    return control && control->objectName().toUpper().contains(QLatin1String("SEARCH"));
}

void qvShowFieldError(rt::ui::bwErrorBox* box, int errorColour, QWidget* field, int fieldNumber,
                      const QString& message)
{
    if (box) {
        if (!box->Visible()) box->setVisible(true);
        box->AddError(message, fieldNumber);
    }
    rt::ui::playErrorSound();
    rt::ui::markFieldError(field, errorColour);
}

void qvClearFieldError(rt::ui::bwErrorBox* box, int normalColour, QWidget* field, int fieldNumber)
{
    if (box) {
        box->ClearError(fieldNumber);
        // Another field's message keeps the box open.
        if (!box->HasErrors()) box->setVisible(false);
    }
    rt::ui::unmarkFieldError(field, normalColour);
}

void qvClearAllErrors(rt::ui::bwErrorBox* box, int normalColour, const rt::ui::Form& window)
{
    if (box) box->ClearAll(true);
    for (QWidget* t : rt::ui::textBoxes(window)) rt::ui::unmarkFieldError(t, normalColour);
}

void qvPlaySound(const QString& path) { rt::ui::playSound(path); }
