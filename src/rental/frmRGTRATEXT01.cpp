/*
 * Describes the rental addendum texts once, in a kind that the list, editor and preview windows
 * all start from. Its two factories tie the list to its editor and preview.
 */
#include "rental/frmRGTRATEXT01.h"

#include "rental/frmRGTRATEXT02.h"
#include "rental/frmRGTRATEXT03.h"

const TextKind& rentalAddendumText()
{
    // A function-local static is built on the first call, so later callers share the same object.
    static const TextKind kind = [] {
        TextKind k = addendumKind(QStringLiteral("RAN"), QStringLiteral("RGTRAADDENDUM"),
                                  QStringLiteral("Rental Agreement Addendum Text"));
        k.centredTitle = true;
        k.editorWidth = 12015;
        k.editorHeight = 7800;
        k.list = &kRentalTextList;
        k.newEditor = []() -> TextEditor* { return new frmRGTRATEXT02(); };
        k.newPreview = []() -> TextPreview* { return new frmRGTRATEXT03(); };
        return k;
    }();
    return kind;
}

frmRGTRATEXT01::frmRGTRATEXT01() : TextListWindow(QStringLiteral("frmRGTRATEXT01"), rentalAddendumText()) {}
