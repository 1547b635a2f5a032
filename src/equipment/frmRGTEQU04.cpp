/*
 * Builds the small prompt for an equipment tag number and gives it an empty box and a blank answer
 * on each load.
 */
#include "equipment/frmRGTEQU04.h"

#include "core/qvkeys.h"

using namespace rt::ui;

frmRGTEQU04::frmRGTEQU04() : FindDialog(QStringLiteral("frmRGTEQU04"))
{
    setCaption(QStringLiteral("Find a Tag Number"));
    setClientSize(3000, 1245);
    setBackColor(this, RGB(128, 255, 255));
    addLabel(QStringLiteral("lblInstruct"), {135, 240, 1740, 255}, QStringLiteral("Equipment Tag Number:"));
    addFindControls({1950, 225, 825, 285}, 5, {1185, 660, 735, 345}, {2025, 660, 735, 345},
                    [](const QString& typed) { return typed.toUpper(); });
    setTabOrder({txtFind, cmdFind, cmdCancel});
    setDefaultButton(cmdFind);
    setExitButton(cmdCancel);
}

void frmRGTEQU04::Form_Load()
{
    txtFind->clear();
    // The opener takes a blank as no answer, so a text from before must not remain here.
    strFindText = QStringLiteral(" ");
    txtFind->setFocus();
}
