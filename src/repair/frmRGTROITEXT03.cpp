/*
 * Hands the shared invoice addendum description to the stored-text preview.
 */
#include "repair/frmRGTROITEXT03.h"

#include "repair/frmRGTROITEXT01.h"

frmRGTROITEXT03::frmRGTROITEXT03() : TextPreview(QStringLiteral("frmRGTROITEXT03"), invoiceAddendumText()) {}
