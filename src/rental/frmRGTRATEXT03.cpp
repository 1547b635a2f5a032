/*
 * Sets up the shared text preview with the rental addendum kind.
 */
#include "rental/frmRGTRATEXT03.h"

#include "rental/frmRGTRATEXT01.h"

frmRGTRATEXT03::frmRGTRATEXT03() : TextPreview(QStringLiteral("frmRGTRATEXT03"), rentalAddendumText()) {}
