#pragma once
// The printed rental agreement (module cvlRGTRAPRINT): one agreement drawn into a document that the
// caller has started on its report control and will end.
//
// The job site's rental fee method chooses the layout: method 1 the "Rental Agreement" (every line
// broken into months, weeks and days priced at the rates in force now, with subtotals and the
// agreement total); any other method the "Equipment Lease Agreement" (contract text, the list of
// equipment with its rates, notes and signature blocks on page 1, continuation pages of 21 rows,
// and a page with the agreement's addendum text). A method of 0 (no settings database) shows
// "Error: cvlRGTRAPRINT Sub: PrintRentalAgreement" and prints nothing.
//
// Contract:
// - Each call opens "MAIN.mdb" and "CVLRGT.mdb" of the job site in workspaces of its own and closes
//   them before it returns, also when it fails. Failures of the engine (a bookmark that names no
//   row any more, a missing database) reach the caller as rt::db::Error; nothing is caught here.
// - bolNewPage False draws on the page the document is on (the first document of a run); True
//   starts a new page first. Every later page of the agreement starts a new page.
// - A line priced from a rate row other than the one it was last priced from gets the box
//   "Rates Have Changed ..." (titled "Warning") before it is drawn, once per such line.
// - The lease print is the only one that writes: an agreement without an addendum text (RANTAG 0)
//   is stamped with the tag of the default text (the last row marked default in stored order), so
//   that later prints show that text even after the default changes.
// - The progress label (may be null) reads "Now Printing..." and then "Printing Page: n".
// - The layouts leave the orientation and top margin as they found them.

#include <QString>

namespace rt::report {
class ReportControl;
}
namespace rt::ui {
class Label;
}

void PrintRentalAgreement(const QString& strDATAPATH, const QString& strRGTRABookmark,
                          rt::report::ReportControl& VSPrinter, rt::ui::Label* lblProcess, bool bolNewPage);

// The two layouts, for callers that already know the fee method.
void PrintRentalLayout(const QString& strDATAPATH, const QString& strRGTRABookmark,
                       rt::report::ReportControl& VSPrinter, rt::ui::Label* lblProcess, bool bolNewPage);
void PrintLeaseLayout(const QString& strDATAPATH, const QString& strRGTRABookmark,
                      rt::report::ReportControl& VSPrinter, rt::ui::Label* lblProcess, bool bolNewPage);
