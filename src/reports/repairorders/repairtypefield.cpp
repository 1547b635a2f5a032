/*
 * Turns typed text or a lookup choice into an accepted repair order type. Leaving the field and
 * choosing from the lookup both end in CheckROTYPE, which either takes over code, tag and name
 * together or goes through refuse. Text the code itself writes is set while bolSearching is up, so
 * that textChanged does not open the lookup again.
 */
#include "reports/repairorders/repairtypefield.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/form.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Value;

RepairTypeField::RepairTypeField(Form& form, TextBox* box, CommandButton* button, Label* name,
                                 std::function<QString()> dataPath, std::function<bool()> ready)
    : QObject(&form), txtROTYPE(box), cmdROTYPESearch(button), lblROTNAME(name), dataPath_(std::move(dataPath)),
      ready_(std::move(ready))
{
    setTabStop(cmdROTYPESearch, false);
    form.onKeyPress(txtROTYPE, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    form.connect(txtROTYPE, &QLineEdit::textChanged, this, [this] {
        if (!bolSearching && qvIsSearchRequest(txtROTYPE->text(), ready_())) SearchROTYPE();
    });
    form.connect(cmdROTYPESearch, &QPushButton::clicked, this, [this] {
        if (ready_()) SearchROTYPE();
    });
}

void RepairTypeField::entered()
{
    strEntryText = txtROTYPE->text();
    qvSelectAll(txtROTYPE);
}

void RepairTypeField::SearchROTYPE()
{
    bolSearching = true;
    const QString found = cvlRGTROTYPESSearch(dataPath_());
    if (qvIsNotBlank(found) && qvGoToBookmark(rsROTYPES, found)) {
        strEntryText = qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString();
        txtROTYPE->setText(strEntryText);
        bolSearching = false;
        CheckROTYPE();
    } else {
        // Without a usable choice the text from before the lookup returns, and the accepted type
        // is left as it was.
        txtROTYPE->setText(strEntryText);
        bolSearching = false;
    }
    FieldChecks::refocus(txtROTYPE);
}

// Clears the tag and the name but leaves strROTYPE alone, so a tag of 0, not an empty code, tells
// that no type is accepted.
void RepairTypeField::refuse(const QString& text, bool refocus)
{
    MsgBox(text, vbCritical, QStringLiteral("Cannot Continue"));
    lblROTNAME->setCaption(QStringLiteral(" "));
    lngROTTAG = 0;
    if (refocus) FieldChecks::refocus(txtROTYPE);
}

void RepairTypeField::CheckROTYPE()
{
    // Text that asks for the lookup is no code: it is not refused, and a type accepted earlier
    // stays in force.
    if (!ready_() || !rsROTYPES.isOpen() || qvIsSearchRequest(txtROTYPE->text(), true)) return;
    if (qvIsBlank(txtROTYPE->text())) {
        refuse(QStringLiteral("Target Repair Order Type is Blank."), blankRefocuses_);
        return;
    }
    // Typed "ab" is shown, sought and reported as "AB".
    const QString code = txtROTYPE->text().toUpper();
    bolSearching = true;
    txtROTYPE->setText(code);
    bolSearching = false;
    const QString found = qvSeek(rsROTYPES, QStringLiteral("ROTYPE"),
                                 {{Value(code), rsROTYPES[QStringLiteral("ROTYPE")]}});
    if (qvIsBlank(found)) {
        refuse(QStringLiteral("Cannot Find Repair Order Type: ") + code, true);
        return;
    }
    strROTYPE = code;
    lngROTTAG = qvNullCheck(rsROTYPES[QStringLiteral("ROTTAG")]).toLong();
    lblROTNAME->setCaption(qvNullCheck(rsROTYPES[QStringLiteral("ROTNAME")]).toString());
}
