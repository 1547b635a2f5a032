/*
 * Describes the invoice addendum texts once, in a TextKind that the list, editor and preview
 * constructors all take, so the three windows share one table and one set of options.
 */
#include "repair/frmRGTROITEXT01.h"

#include "repair/frmRGTROITEXT02.h"
#include "repair/frmRGTROITEXT03.h"

const TextKind& invoiceAddendumText()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TextKind kind = [] {
        TextKind k = addendumKind(QStringLiteral("ROIN"), QStringLiteral("RGTROIADDENDUM"),
                                  QStringLiteral("Repair Order Invoice Addendum Text"));
        k.defaultToggles = true;
        k.editorWidth = 12120;
        k.editorHeight = 7560;
        k.list = &kInvoiceTextList;
        k.newEditor = []() -> TextEditor* { return new frmRGTROITEXT02(); };
        k.newPreview = []() -> TextPreview* { return new frmRGTROITEXT03(); };
        return k;
    }();
    return kind;
}

frmRGTROITEXT01::frmRGTROITEXT01() : TextListWindow(QStringLiteral("frmRGTROITEXT01"), invoiceAddendumText()) {}
