#pragma once
// The printed repair-order invoice (module cvlRGTROIPRINT): one invoice of RGTROILIST drawn into a
// document that the caller has started on its report control (portrait, margins 500, 500, 700,
// 500) and will end.
//
// The invoice pages carry the page header (frame, logo, company block, invoice boxes, the
// "INVOICE" band, customer boxes); then one row per repair order of the invoice (RGTROLIST in the
// order of RGTRORGTROINVTAG) with "Total Charges:", one row per credit (RGTROICREDITS, amounts
// printed negative) with "Total Credits:", and the balance ("Credit Balance:" below 0, else
// "Balance Due:"). Totals are summed afresh, unrounded; the stored AMOUNT is not read. The last
// invoice page ends with the remittance footer (three columns of six lines at fixed places from
// y 12700, the TERMS, notice and DATE DUE boxes at 14870); an addendum page may follow, then, on
// request, the invoice's repair orders through PrintRepairOrder, each on a new page.
//
// Pages: the page header is drawn before the first row and again before the row after one that
// filled the page (a row ending at 14500 or below); every invoice gets its page header, also one
// without any row. A section's headings that would leave no room for its first row start a new
// page; so does the balance when it would reach the remittance footer, so the footer never
// overprints the body.
//
// Contract:
// - Opens "MAIN.mdb" and "CVLRGT.mdb" of the job site in workspaces of its own and closes them
//   before it returns, also when it fails; engine failures (a bookmark that names no row any more,
//   a missing database, the invoice row held by another user's edit) reach the caller as
//   rt::db::Error, the pages drawn so far staying in the document.
// - All drawing state lives in the call: one call's positions never carry over to the next.
// - bolNewPage False draws the first page header on the page the document is on; True starts a
//   new page first. Every later page of the call starts a new page.
// - The only writes: an invoice without a remittance block (REMTAG 0) takes the default block's
//   tag (the last RGTREMTEXT row marked default, in stored order), and one without an addendum
//   (ROINTAG 0) the default addendum's; both are stored on the invoice, so later changes of the
//   defaults leave a printed invoice as it was. An invoice's addendum prints only while some
//   addendum is marked default.
// - The logo is a plain file name inside "CVLMedia" of the current folder; a name with a folder
//   part, or a file that is not there, prints "(Cannot Find Logo File)".
// - The progress label (may be null) is not written; it is handed on to PrintRepairOrder.

#include <QString>

namespace rt::report {
class ReportControl;
}
namespace rt::ui {
class Label;
}

void PrintRepairOrderInvoice(const QString& strDATAPATH, const QString& strINVBookmark,
                             rt::report::ReportControl& vsp, rt::ui::Label* lblProcess, bool bolNewPage,
                             bool bolPrintRelated);
