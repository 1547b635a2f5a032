/*
 * Hands the shared invoice addendum description to the stored-text editor.
 */
#include "repair/frmRGTROITEXT02.h"

#include "repair/frmRGTROITEXT01.h"

frmRGTROITEXT02::frmRGTROITEXT02() : TextEditor(QStringLiteral("frmRGTROITEXT02"), invoiceAddendumText()) {}
