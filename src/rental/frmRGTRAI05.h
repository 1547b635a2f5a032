#pragma once
// "Print Rental Agreement Invoices": one invoice (strINVBookmark a bookmark of RGTRAIBLIST) or
// every tagged invoice (" ", in TAGLIST order; one "Index Error" box for each tagged invoice that
// is gone), each through PrintRentalAgreementInvoice, followed by its agreements when
// strPrintOption is "Y", each after the first on a new page. The document is built while the
// window loads; an invoice print that answers false ends the run there, as an incomplete report.
//
// "Invoice Print Option" (frmRGTRAI06) is the modal question asked before: Yes "Y", No "N",
// Cancel "C" in strOPTION (empty when closed without a button). Cancel holds the focus.
//
// openInvoicePrint is the invoice list's Print: the tagged invoices when any invoice of the job
// site is tagged, else the invoice given; the question; the print window; and, when tagged
// invoices were printed to the end, their tags removed.

#include "print/documentprintwindow.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class frmRGTRAI05 : public DocumentPrintWindow {
    Q_OBJECT
public:
    frmRGTRAI05();

    QString strINVBookmark = QStringLiteral(" ");   // in: the invoice, or " " for the tagged ones
    QString strPrintOption = QStringLiteral("N");   // in: "Y" prints each invoice's agreements after it

protected:
    void Report_Run() override;
};

class frmRGTRAI06 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRAI06();

    QString strOPTION;   // out: "Y", "N" or "C"; empty until a button is pressed

protected:
    void Form_Load() override;

private:
    void answer(const QString& option);

    rt::ui::CommandButton* cmdYES;
    rt::ui::CommandButton* cmdNO;
    rt::ui::CommandButton* cmdCANCEL;
};

// Opens the print of the tagged invoices (any "RAI" tag of the job site lngDBTAG in the user's
// TAGLIST) or of the invoice at `bookmark` after asking frmRGTRAI06; nothing with neither or on
// Cancel. The window opens modeless, centred on the main window's client area (mainHeight,
// mainWidth in twips; 0 leaves it centred in the frame). The invoice tags are removed only when
// the run printed every tagged invoice. Answers the window opened, or null.
frmRGTRAI05* openInvoicePrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                              const QString& bookmark, int mainHeight = 0, int mainWidth = 0);
