/*
 * Wires a find box so that strFindText is settled before the window unloads: Find stores what the
 * caller's function makes of the typed text, while Cancel and closing by the frame store one
 * blank.
 */
#include "core/finddialog.h"

#include "core/qvkeys.h"

using namespace rt::ui;

void FindDialog::addFindControls(const Tw& box, int maxLength, const Tw& find, const Tw& cancel,
                                 std::function<QString(const QString&)> answer, const QString& cancelName)
{
    txtFind = addTextBox(QStringLiteral("txtFind"), box, maxLength);
    cmdFind = addButton(QStringLiteral("cmdFind"), find, QStringLiteral("&Find"));
    cmdCancel = addButton(cancelName, cancel, QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    onKeyPress(txtFind, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdFind, &QPushButton::clicked, this, [this, answer = std::move(answer)] {
        // The text box is read before unload, while the window still holds what was typed.
        strFindText = answer(txtFind->text());
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strFindText = QStringLiteral(" ");
        unload();
    });
}

void FindDialog::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // Closed by its frame: nothing was asked for.
    if (unloadMode == vbFormControlMenu) strFindText = QStringLiteral(" ");
}
