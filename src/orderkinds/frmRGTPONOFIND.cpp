/*
 * Builds a small prompt on FindDialog for a PO number: its controls, their tab order and the
 * upper-casing of what is typed.
 */
#include "orderkinds/frmRGTPONOFIND.h"

#include "core/qvkeys.h"

using namespace rt::ui;

frmRGTPONOFIND::frmRGTPONOFIND() : FindDialog(QStringLiteral("frmRGTPONOFIND"))
{
    setCaption(QStringLiteral("Find a PO Number"));
    setClientSize(4500, 1300);
    Label* caption = addLabel(QStringLiteral("lblFind"), {120, 240, 1100, 255}, QStringLiteral("PO Number:"));
    caption->setTextAlign(vbRightJustify);
    addFindControls(
        {1300, 210, 2600, 285}, 20, {1900, 720, 1100, 375}, {3120, 720, 1100, 375},
        [](const QString& typed) { return typed.toUpper(); }, QStringLiteral("Command1"));
    setTabOrder({txtFind, cmdFind, cmdCancel});
    setKeyPreview(true);
    onGotFocus(txtFind, [this] { qvSelectAll(txtFind); });
}

// The box opens with twenty blanks, which are selected when it gets the focus, so typing replaces
// them.
void frmRGTPONOFIND::Form_Load() { txtFind->setText(QString(20, u' ')); }
