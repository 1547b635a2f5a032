/*
 * Prompts for a number and leaves the answer in strFindText, which both buttons set before they
 * unload the form.
 */
#include "repair/frmRGTPONOFIND.h"

#include "core/qvkeys.h"

using namespace rt::ui;

frmRGTPONOFIND::frmRGTPONOFIND() : Form(QStringLiteral("frmRGTPONOFIND"))
{
    setCaption(QStringLiteral("Find a PO Number"));
    setClientSize(4500, 1300);
    Label* caption = addLabel(QStringLiteral("lblFind"), {120, 240, 1100, 255}, QStringLiteral("PO Number:"));
    caption->setTextAlign(vbRightJustify);
    txtFind = addTextBox(QStringLiteral("txtFind"), {1300, 210, 2600, 285}, 20);
    cmdFind = addButton(QStringLiteral("cmdFind"), {1900, 720, 1100, 375}, QStringLiteral("&Find"));
    Command1 = addButton(QStringLiteral("Command1"), {3120, 720, 1100, 375}, QStringLiteral("&Cancel"));
    setTabOrder({txtFind, cmdFind, Command1});
    setKeyPreview(true);
    setCancelButton(Command1);
    // Selecting the whole text lets the first key typed replace the blanks that the load puts in.
    onGotFocus(txtFind, [this] { qvSelectAll(txtFind); });
    onKeyPress(txtFind, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        strFindText = txtFind->text().toUpper();
        unload();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        strFindText = QStringLiteral(" ");
        unload();
    });
}

// Find on an untouched box therefore answers twenty blanks, while Cancel answers one; a caller
// testing for no entry must allow for both.
void frmRGTPONOFIND::Form_Load() { txtFind->setText(QString(20, u' ')); }
