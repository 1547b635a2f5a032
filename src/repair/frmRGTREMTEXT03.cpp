/*
 * Gives the shared TextPreview the remittance kind; adds no behaviour here.
 */
#include "repair/frmRGTREMTEXT03.h"

#include "repair/frmRGTREMTEXT01.h"

frmRGTREMTEXT03::frmRGTREMTEXT03() : TextPreview(QStringLiteral("frmRGTREMTEXT03"), remittanceText()) {}
