/*
 * Asks for one repair-order number and leaves the answer in strRGTRONO, which Find or Cancel sets
 * before unloading the window.
 */
#include "repair/frmRGTRO10.h"

#include "core/qvkeys.h"

using namespace rt::ui;

frmRGTRO10::frmRGTRO10() : Form(QStringLiteral("frmRGTRO10"))
{
    setCaption(QStringLiteral("Find a R/O Number"));
    setClientSize(4080, 1440);
    addLabel(QStringLiteral("Label1"), {240, 285, 1815, 255}, QStringLiteral("Repair Order Number:"));
    txtFind = addTextBox(QStringLiteral("txtFind"), {2160, 240, 1200, 285}, 7);
    auto* cmdFind = addButton(QStringLiteral("cmdFind"), {1080, 840, 1095, 375}, QStringLiteral("&Find"));
    auto* cmdCancel = addButton(QStringLiteral("cmdCancel"), {2280, 840, 1095, 375}, QStringLiteral("&Cancel"));
    setTabOrder({txtFind, cmdFind, cmdCancel});
    setCancelButton(cmdCancel);
    onKeyPress(txtFind, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        // Trimming keeps the results apart: an empty box or typed blanks give an empty string,
        // which cannot be confused with the single space that stands for Cancel.
        strRGTRONO = txtFind->text().trimmed();
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strRGTRONO = QStringLiteral(" ");
        unload();
    });
}
