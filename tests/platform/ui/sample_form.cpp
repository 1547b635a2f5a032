/*
 * Builds two small windows whose constructors create the controls, set the tab order and wire the
 * events, while Form_Load fills in what is shown at the start. Typing marks the entry window as
 * changed, and leaving the name field runs a check that adds or clears error 1 in the error list.
 * The update button reads that list and refuses while it holds errors; otherwise it asks for
 * confirmation. The pick button runs the chooser modally and shows its public result. Unloading a
 * changed window asks first and can be refused.
 */
#include "sample_form.h"

#include "platform/ui/entry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <stdexcept>

using namespace rt::ui;

namespace sample {

frmSampleChooser::frmSampleChooser() : Form(QStringLiteral("frmSampleChooser"))
{
    setCaption(QStringLiteral("Choose"));
    setClientSize(3000, 2400);
    lstItems = addListBox(QStringLiteral("lstItems"), {120, 120, 2700, 1500});
    cmdSelect = addButton(QStringLiteral("cmdSelect"), {120, 1800, 1200, 375}, QStringLiteral("&Select"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {1560, 1800, 1200, 375}, QStringLiteral("&Cancel"));
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        // The choice is stored before unload, so it is in place when showModal returns to the
        // opener.
        strSelected = lstItems->text();
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strSelected = QStringLiteral(" ");
        unload();
    });
}

void frmSampleChooser::Form_Load()
{
    for (const char* item : {"Alpha", "Beta", "Gamma"}) lstItems->addItem(QString::fromLatin1(item));
}

frmSample::frmSample() : Form(QStringLiteral("frmSample"))
{
    setCaption(QStringLiteral("Sample Entry"));
    setClientSize(6000, 3600);
    lblStatus = addLabel(QStringLiteral("lblStatus"), {120, 120, 5700, 285}, QStringLiteral("Ready"));
    lblStatus->setBorderStyle(1);
    setBackColor(lblStatus, RGB(224, 224, 224));
    txtName = addTextBox(QStringLiteral("txtName"), {120, 480, 2400, 285}, 10);
    txtCity = addTextBox(QStringLiteral("txtCity"), {120, 840, 2400, 285});
    cmdOK = addButton(QStringLiteral("cmdOK"), {120, 3000, 1200, 375}, QStringLiteral("&OK"));
    cmdPick = addButton(QStringLiteral("cmdPick"), {1440, 3000, 1200, 375}, QStringLiteral("&Pick"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {4680, 3000, 1200, 375}, QStringLiteral("E&xit"));
    // The rows start at 480, 750 and 1020, for i from 0 to 2.
    lblRow = addArray<Label>(QStringLiteral("lblRow"), 3, [](int i) { return Tw{2760, 480 + 270 * i, 1500, 285}; });
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {120, 1800, 4000, 900});
    tmrClock = addTimer(QStringLiteral("tmrClock"), 500);

    setKeyPreview(true);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    // The two buttons left out of this order are also taken out of the tab stops below, so Tab
    // moves among the name, the city and OK.
    setTabOrder({txtName, txtCity, cmdOK});
    setTabStop(cmdPick, false);
    setTabStop(cmdCancel, false);

    for (TextBox* t : {txtName, txtCity}) {
        onGotFocus(t, [t] { selectAll(t); });
        // Qt emits textEdited for the user's typing but not for setText, so filling the field from
        // code does not mark the window as changed.
        connect(t, &QLineEdit::textEdited, this, [this] { bolDirty = true; });
    }
    onKeyPress(txtName, [](int& k) {
        if (k == 13) {
            // Enter moves on like Tab, and the zero swallows the key so that the field does not
            // handle it too.
            sendTab();
            k = 0;
        }
    });
    onKeyPress(txtCity, [](int& k) {
        if (k == 13) {
            sendTab();
            k = 0;
        } else if (k >= 'a' && k <= 'z') {
            // Turns a small ASCII letter into its capital, for example 'a' 97 into 'A' 65. Letters
            // outside a to z pass unchanged.
            k -= 32;
        }
    });
    onLostFocus(txtName, [this] { CheckName(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSample::Update);
    connect(cmdPick, &QPushButton::clicked, this, &frmSample::Pick);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(tmrClock, &Timer::timer, this, [this] {
        ++ticks;
        lblStatus->setCaption(now().toString(QStringLiteral("hh:mm:ss.zzz")));
    });
}

void frmSample::Form_Load()
{
    // Set by the opener before loading; the exception leaves the load before any row or the error
    // box is touched.
    if (bolFailLoad) throw std::runtime_error("File not found.");
    for (int i = 0; i < lblRow.count(); ++i) lblRow[i]->setCaption(QString::number(i));
    bwErrorBox1->ClearAll();
    bwErrorBox1->hide();
}

void frmSample::Form_QueryUnload(int& cancel, int)
{
    // The question is put only when something was typed. No sets cancel and keeps the window open;
    // Yes leaves cancel as it came.
    if (bolDirty &&
        MsgBox(QStringLiteral("Abandon Changes?"), vbYesNo | vbQuestion, QStringLiteral("Verify Exit")) == vbNo)
        cancel = 1;
}

void frmSample::Form_KeyDown(int& keyCode, int shift)
{
    // Recorded before the test below may set the code to 0, so the list also holds the keys this
    // window uses up.
    keyDowns << keyCode;
    // This is F2, and only without Shift, Ctrl or Alt; with one of them the key goes on unchanged.
    if (keyCode == vbKeyF1 + 1 && shift == 0) {
        lblStatus->setCaption(QStringLiteral("F2"));
        keyCode = 0;
    }
}

void frmSample::Form_KeyPress(int& keyAscii)
{
    keyPresses << keyAscii;
    if (keyAscii == '*') keyAscii = 0;
}

void frmSample::CheckName()
{
    if (txtName->text().trimmed().isEmpty()) {
        bwErrorBox1->show();
        // The 1 is the field's number in the error list: ClearError takes the same number, and
        // Update compares ErrorField with it to send the focus back here.
        bwErrorBox1->AddError(QStringLiteral("Blank Name Detected."), 1);
        playErrorSound();
        markFieldError(txtName);
    } else {
        bwErrorBox1->ClearError(1);
        // The box goes away only when no other error is left in it.
        if (!bwErrorBox1->HasErrors()) bwErrorBox1->hide();
        unmarkFieldError(txtName, kWhite);
    }
}

void frmSample::Update()
{
    if (bwErrorBox1->HasErrors()) {
        MsgBox(QStringLiteral("Errors Detected: \r\n\r\n") + bwErrorBox1->ErrorList(), vbCritical,
               QStringLiteral("Cannot Update"));
        if (bwErrorBox1->ErrorField() == 1) txtName->setFocus();
        return;
    }
    // The second button, No, is the default, so pressing Enter at once does not confirm.
    const int a = MsgBox(QStringLiteral("Save?"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirm"));
    lblStatus->setCaption(a == vbYes ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void frmSample::Pick()
{
    frmSampleChooser chooser;
    chooser.showModal();
    // Still readable after the chooser has unloaded, because the object lives on this function's
    // stack.
    lblStatus->setCaption(chooser.strSelected);
}

}   // namespace sample
