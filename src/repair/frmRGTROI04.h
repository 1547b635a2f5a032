#pragma once
// "Print Repair Order Invoices": one invoice (strINVBookmark a bookmark of RGTROILIST) or every
// tagged invoice (" ", in ascending invoice tag; "Cannot Find Tagged Repair Order Invoice. Index
// File is Corrupt." for each tagged invoice that is gone), each through PrintRepairOrderInvoice,
// followed by its repair orders when strPrintOption is "Y". The document is built while the
// window loads; it opens on the finished preview.
//
// openRepairOrderInvoicePrint is the invoice register's Print: the current invoice's tag noted as
// the register's hot tag, then the tagged invoices (else the current one) after the question
// frmRGTROI05, and the invoice tags removed after a run that printed to its end.

#include "print/invoiceprintwindow.h"

#include <cstdint>

class frmRGTROI04 : public InvoicePrintWindow {
    Q_OBJECT
public:
    frmRGTROI04();
};

// "Invoice Print Option": "Print Related Repair Orders Along with Invoices?".
class frmRGTROI05 : public PrintOptionDialog {
    Q_OBJECT
public:
    frmRGTROI05();
};

// Opens the print of the tagged invoices ("ROI" tags of the job site lngDBTAG in the user's
// TAGLIST) or of the invoice at `bookmark` (blank: the register's empty row). Nothing happens
// with neither, when the current invoice's tag cannot be noted as the hot tag of the register's
// window row intWINTAG, or on Cancel. The window opens modeless, centred on the main window's
// client area (mainHeight, mainWidth in twips; 0 leaves it centred in the frame). Answers the
// window opened, or null.
frmRGTROI04* openRepairOrderInvoicePrint(const QString& strDATAPATH, const QString& strUSERPATH,
                                         std::int32_t lngDBTAG, std::int16_t intWINTAG, const QString& bookmark,
                                         int mainHeight = 0, int mainWidth = 0);
