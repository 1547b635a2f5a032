/*
 * Describes the remittance text as a variant of the addendum kind and opens the shared text list
 * window on it. The list, editor and preview behaviour follows from the fields set here.
 */
#include "repair/frmRGTREMTEXT01.h"

#include "repair/frmRGTREMTEXT02.h"
#include "repair/frmRGTREMTEXT03.h"

// The lambda runs once, on the first call; every later call returns the same object.
const TextKind& remittanceText()
{
    // An addendum's twin: remarks in place of the title, and 18 lines in place of the text.
    static const TextKind kind = [] {
        TextKind k = addendumKind(QStringLiteral("REM"), QStringLiteral("RGTREMTEXT"),
                                  QStringLiteral("Repair Order Invoice Remittance Text"));
        k.titleField = QStringLiteral("REMARKS");
        // The addendum's own body fields are dropped first, since the loop below appends.
        k.bodyFields.clear();
        // Names run column by column: REMTEXT11 to REMTEXT16, then REMTEXT21, up to REMTEXT36.
        // This order must agree with linesPerColumn and the three headings.
        for (int column = 1; column <= 3; ++column)
            for (int line = 1; line <= 6; ++line) k.bodyFields << QStringLiteral("REMTEXT%1%2").arg(column).arg(line);
        k.linesPerColumn = 6;
        k.columnHeadings = {QStringLiteral("Remittance by ACH (Preferred)"), QStringLiteral("Remittance by Wire"),
                            QStringLiteral("Remittance by Check")};
        k.listCaption = QStringLiteral("Repair Order Invoice RemittanceText");
        k.titleCaption = QStringLiteral("Remarks:");
        k.titleHeading = QStringLiteral(" Remarks");
        k.titleEmpty = QStringLiteral("Remittance Text Title is Empty.");
        k.blankTitle.clear();
        k.cellNames[0] = QStringLiteral("REMREMARKS");
        k.defaultToggles = true;
        k.editorWidth = 10800;
        k.editorHeight = 4455;
        k.list = &kInvoiceTextList;
        k.newEditor = []() -> TextEditor* { return new frmRGTREMTEXT02(); };
        k.newPreview = []() -> TextPreview* { return new frmRGTREMTEXT03(); };
        return k;
    }();
    return kind;
}

frmRGTREMTEXT01::frmRGTREMTEXT01() : TextListWindow(QStringLiteral("frmRGTREMTEXT01"), remittanceText()) {}
