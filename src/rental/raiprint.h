#pragma once
// The printed rental-agreement invoice (module cvlRGTRAIPRINT): one invoice drawn into a document
// that the caller has started on its report control and will end.
//
// Every page carries the page header (border, logo, company, invoice boxes, the "INVOICE" band and
// the customer boxes); then the agreements with their invoice lines and subtotals, the other
// charges, the credits (negative), the balance ("Credit Balance:" below 0, else "Balance Due:"),
// and the terms line at the foot of the last page. Figures are summed afresh from the invoice
// lines, other charges and credits, unrounded; the stored totals are not read. A detail row whose
// bottom reaches 13500 ends its page; a section heading or a closing row that would reach the terms
// line (14870) goes to a new page as well, and an invoice without any row still gets its header.
//
// Contract:
// - Opens "MAIN.mdb" and "CVLRGT.mdb" of the job site in workspaces of its own and closes them
//   before it returns, also when it fails; engine failures reach the caller as rt::db::Error.
// - bolNewPage False draws the first page header on the page the document is on; every later page
//   starts a new page. With bolPrintRelated the invoice's agreements follow (PrintRentalAgreement),
//   each on a page of its own, in agreement-tag order; one that is gone is passed over.
// - Answers false only when the fee method reads 0 (no settings database), after the box
//   "Error: cvlRGTRAPRINT Sub: PrintRentalAgreement"; nothing is drawn then.

#include <QString>

namespace rt::report {
class ReportControl;
}
namespace rt::ui {
class Label;
}

bool PrintRentalAgreementInvoice(const QString& strDATAPATH, const QString& strINVBookmark,
                                 rt::report::ReportControl& VSPrinter, rt::ui::Label* lblProcess, bool bolNewPage,
                                 bool bolPrintRelated);
