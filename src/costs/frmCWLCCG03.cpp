/*
 * Asks for one cost code and turns the typed text into the padded form the code lists store. The
 * caller sets intFindSize and strFindType before the form loads, and leaving the box rewrites its
 * text through storedForm.
 */
#include "costs/frmCWLCCG03.h"

#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "platform/ui/geometry.h"

#include <cmath>

using namespace rt::ui;

frmCWLCCG03::frmCWLCCG03() : FindDialog(QStringLiteral("frmCWLCCG03"))
{
    setCaption(QStringLiteral("Find a Cost Code"));
    setClientSize(3600, 1965);
    setBackColor(this, RGB(192, 255, 255));
    lblInstruct = addLabel(QStringLiteral("lblInstruct"), {240, 240, 2895, 255},
                           QStringLiteral("Enter a String up to 15 Characters Long"));
    Label* label1 = addLabel(QStringLiteral("Label1"), {210, 840, 1215, 255}, QStringLiteral("Find Cost Code:"));
    for (Label* l : {lblInstruct, label1}) setBackColor(l, RGB(128, 255, 255));
    addFindControls({1440, 840, 1935, 285}, 15, {1545, 1380, 855, 375}, {2505, 1380, 855, 375},
                    [](const QString& typed) { return typed.toUpper(); });
    onLostFocus(txtFind, [this] { txtFind->setText(storedForm(txtFind->text(), strFindType, intFindSize)); });
}

void frmCWLCCG03::Form_Load()
{
    // The limit of 15 given in the constructor is provisional; the size set by the caller is
    // applied here.
    txtFind->setMaxLength(intFindSize);
    const QString size = qvPadInt(intFindSize, 2);
    if (strFindType == QLatin1String("C"))
        lblInstruct->setCaption(QStringLiteral("Enter a String up to ") + size + QStringLiteral(" Characters Long"));
    else if (strFindType == QLatin1String("N"))
        lblInstruct->setCaption(QStringLiteral("Enter a Number up to ") + size + QStringLiteral(" Digits Long"));
}

// A numeric code is the whole number its text begins with ("12A" is code 12), as the code lists
// take it.
QString frmCWLCCG03::storedForm(const QString& text, const QString& type, int size)
{
    const QString trimmed = text.trimmed();
    if (type == QLatin1String("C")) return trimmed.toUpper().rightJustified(size, u' ');
    // An empty number stays empty instead of becoming 0, while an empty character code becomes a
    // full width of blanks. At size 5, "12A" gives three blanks and 12 as a number, two blanks and
    // 12A as characters.
    if (trimmed.isEmpty()) return trimmed;
    return QString::number(std::llround(std::nearbyint(qvVal(trimmed)))).rightJustified(size, u' ');
}
