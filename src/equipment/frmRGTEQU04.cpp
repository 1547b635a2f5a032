#include "equipment/frmRGTEQU04.h"

#include "core/qvkeys.h"

using namespace rt::ui;

frmRGTEQU04::frmRGTEQU04() : Form(QStringLiteral("frmRGTEQU04"))
{
    setCaption(QStringLiteral("Find a Tag Number"));
    setClientSize(3000, 1245);
    setBackColor(this, RGB(128, 255, 255));
    addLabel(QStringLiteral("lblInstruct"), {135, 240, 1740, 255}, QStringLiteral("Equipment Tag Number:"));
    txtFind = addTextBox(QStringLiteral("txtFind"), {1950, 225, 825, 285}, 5);
    cmdFind = addButton(QStringLiteral("cmdFind"), {1185, 660, 735, 345}, QStringLiteral("&Find"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {2025, 660, 735, 345}, QStringLiteral("&Cancel"));
    setTabOrder({txtFind, cmdFind, cmdCancel});
    setDefaultButton(cmdFind);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    onKeyPress(txtFind, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        strFindText = txtFind->text().toUpper();
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strFindText = QStringLiteral(" ");
        unload();
    });
}

void frmRGTEQU04::Form_Load()
{
    txtFind->clear();
    strFindText = QStringLiteral(" ");
    txtFind->setFocus();
}

void frmRGTEQU04::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // Closed by its frame: nothing was asked for.
    if (unloadMode == vbFormControlMenu) strFindText = QStringLiteral(" ");
}
