#pragma once
// "Print Rental Agreement Invoices": one invoice (strINVBookmark a bookmark of RGTRAIBLIST) or
// every tagged invoice (" ", in TAGLIST order; one "Index Error" box for each tagged invoice that
// is gone), each through PrintRentalAgreementInvoice, followed by its agreements when
// strPrintOption is "Y", each after the first on a new page. The job site's fee method is read and
// its tables are opened once for the run and closed after it. The document is built while the
// window loads; an invoice print that answers false ends the run there, as an incomplete report.
//
// "Invoice Print Option" (frmRGTRAI06) is the modal question asked before: Yes "Y", No "N",
// Cancel "C" in strOPTION (empty when closed without a button). Cancel holds the focus.
//
// openInvoicePrint is the invoice list's Print: the tagged invoices when any invoice of the job
// site is tagged, else the invoice given; the question; the print window; and, when tagged
// invoices were printed to the end, their tags removed.

#include "print/invoiceprintwindow.h"

#include <cstdint>
#include <memory>

namespace rt::rental::print {
class RentalSite;
}

class frmRGTRAI05 : public InvoicePrintWindow {
    Q_OBJECT
public:
    frmRGTRAI05();
    ~frmRGTRAI05() override;

protected:
    void Report_Run() override;

private:
    std::unique_ptr<rt::rental::print::RentalSite> site_;   // open during a run
};

class frmRGTRAI06 : public PrintOptionDialog {
    Q_OBJECT
public:
    frmRGTRAI06();
};

// Opens the print of the tagged invoices (any "RAI" tag of the job site lngDBTAG in the user's
// TAGLIST) or of the invoice at `bookmark` after asking frmRGTRAI06; nothing with neither or on
// Cancel. The window opens modeless, centred on the main window's client area (mainHeight,
// mainWidth in twips; 0 leaves it centred in the frame). The invoice tags are removed only when
// the run printed every tagged invoice. Answers the window opened, or null.
frmRGTRAI05* openInvoicePrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                              const QString& bookmark, int mainHeight = 0, int mainWidth = 0);
