/*
 * Takes one markup from the user and leaves it, with the flag that says whether it was accepted,
 * in public members for the opener to read once the window has closed. The constructor lays out
 * the controls and wires the handlers, and loading the form resets the box and the flag. Both
 * button handlers fill in the members before they unload the window.
 */
#include "repair/frmRGTRO04C.h"

#include "core/arith.h"
#include "core/typednumber.h"
#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"

using namespace rt::ui;

frmRGTRO04C::frmRGTRO04C() : Form(QStringLiteral("frmRGTRO04C"))
{
    setCaption(QStringLiteral("Enter Default Mark Up"));
    setClientSize(5200, 2100);
    Label* instruct = addLabel(QStringLiteral("lblINSTRUCT"), {120, 120, 4900, 700},
                               QStringLiteral("Enter the Optional Default Mark Up Below.  Only those Purchase Order "
                                              "Items where the Markup is Zero will use this default mark up."));
    instruct->setWordWrap(true);
    Label* caption = addLabel(QStringLiteral("lblMARKUP"), {120, 960, 1600, 255}, QStringLiteral("Default Mark Up:"));
    caption->setTextAlign(vbRightJustify);
    txtMARKUP = addTextBox(QStringLiteral("txtMARKUP"), {1800, 930, 600, 285}, 3);
    addLabel(QStringLiteral("lblPercent"), {2460, 960, 200, 255}, QStringLiteral("%"));
    cmdOK = addButton(QStringLiteral("cmdOK"), {2700, 1560, 1100, 375}, QStringLiteral("&OK"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {3920, 1560, 1100, 375}, QStringLiteral("&Cancel"));
    setTabOrder({txtMARKUP, cmdOK, cmdCancel});
    setKeyPreview(true);
    setCancelButton(cmdCancel);
    onGotFocus(txtMARKUP, [this] { qvSelectAll(txtMARKUP); });
    onKeyPress(txtMARKUP, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        const auto typed = boxNumber(txtMARKUP, rt::db::FieldType::Single, QStringLiteral("Invalid Markup"));
        // Text that yields no number ends the handler here, with the dialog still open and
        // bolGoForIt still false.
        if (!typed) return;
        const float markup = qvSingle(*typed);
        // The number is narrowed to single precision first, then written as plain text: 7.5
        // becomes "7.5".
        sngDEFAULTMARKUP = QString::number(double(markup));
        if (markup < 0) {
            MsgBox(QStringLiteral("Markup Must Be Greater than Zero."), vbOKOnly | vbExclamation,
                   QStringLiteral("Invalid Markup"));
            txtMARKUP->setFocus();
            return;
        }
        bolGoForIt = true;
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        sngDEFAULTMARKUP = QStringLiteral("0");
        bolGoForIt = false;
        unload();
    });
}

void frmRGTRO04C::Form_Load()
{
    // Only an accepted OK sets this to true, so closing the window in some other way reads as no
    // answer.
    bolGoForIt = false;
    txtMARKUP->setText(QString(3, u' '));
}
