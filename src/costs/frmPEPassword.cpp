/*
 * Builds a small masked prompt whose one result is strPASSWORD. Both buttons set it before they
 * unload the window, so the opener finds the answer there once the prompt is gone. Loading empties
 * the box but does not touch strPASSWORD.
 */
#include "frmPEPassword.h"

#include "core/qvkeys.h"

using namespace rt::ui;

frmPEPassword::frmPEPassword() : Form(QStringLiteral("frmPEPassword"))
{
    setCaption(QStringLiteral("PE Lock/Unlock Password"));
    setClientSize(4320, 1380);
    lblHPASSWORD = addLabel(QStringLiteral("lblHPASSWORD"), {240, 270, 1080, 285}, QStringLiteral("Password:"));
    txtPASSWORD = addTextBox(QStringLiteral("txtPASSWORD"), {1380, 240, 2700, 315}, 10);
    txtPASSWORD->setEchoMode(QLineEdit::Password);
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {1380, 780, 1260, 375}, QStringLiteral("&OK"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {2820, 780, 1260, 375}, QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setTabOrder({txtPASSWORD, cmdUpdate, cmdCancel});

    onGotFocus(txtPASSWORD, [this] { qvSelectAll(txtPASSWORD); });
    onKeyPress(txtPASSWORD, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        // Only leading blanks go: "  ab " is passed on as "AB ". An empty box, or one with nothing
        // but blanks, gives an empty text, which the opener can tell from the single blank of
        // Cancel.
        QString word = txtPASSWORD->text();
        while (word.startsWith(u' ')) word.remove(0, 1);
        strPASSWORD = word.toUpper();
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strPASSWORD = QStringLiteral(" ");
        unload();
    });
}

void frmPEPassword::Form_Load()
{
    setKeyPreview(true);
    // The box never starts from the preset; a prompt closed by its frame leaves the preset.
    txtPASSWORD->clear();
    txtPASSWORD->setFocus();
}
