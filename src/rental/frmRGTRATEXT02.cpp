/*
 * Sets up the shared text editor with the rental addendum kind.
 */
#include "rental/frmRGTRATEXT02.h"

#include "rental/frmRGTRATEXT01.h"

frmRGTRATEXT02::frmRGTRATEXT02() : TextEditor(QStringLiteral("frmRGTRATEXT02"), rentalAddendumText()) {}
