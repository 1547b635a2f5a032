/*
 * Gives the shared TextEditor the remittance kind; adds no behaviour here.
 */
#include "repair/frmRGTREMTEXT02.h"

#include "repair/frmRGTREMTEXT01.h"

frmRGTREMTEXT02::frmRGTREMTEXT02() : TextEditor(QStringLiteral("frmRGTREMTEXT02"), remittanceText()) {}
