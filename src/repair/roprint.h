#pragma once
// The printed repair order (module cvlRGTROPRINT): one repair order drawn into a document that the
// caller has started on its report control (portrait Letter, margins 500, 500, 700, 500) and will
// end.
//
// Every page carries the page header (frame, "REPAIR ORDER", logo, company block and the eighteen
// header boxes); then the lubrication row and the comments, the parts table, the labor table of
// the lines with a billing rate, and the closing block with the retain/discard marks, the lien
// text and eight totals summed from the printed lines (the stored totals are not read).
//
// Contract:
// - Each call opens "CVLRGT.mdb", "CVLBNW.mdb" and "MAIN.mdb" of the job site in workspaces of its
//   own and closes them before it returns, also when it fails. Engine failures (a bookmark that
//   names no row any more, a missing database) reach the caller as rt::db::Error.
// - The drawing state lives in the call: nothing of one order's positions carries over to the
//   next, so callers may draw any number of orders into one document, in any order.
// - bolNewPage False draws the first page header on the page the document is on; True starts a
//   new page first. Every later page of the order starts a new page.
// - The logo is a plain file name inside "CVLMedia" of the current folder; a name with a folder
//   part, or a file that is not there, prints "(Cannot Find Logo File)".
// - The progress label (may be null) is not touched. Nothing is written to any table.

#include <QString>
#include <QStringList>

namespace rt::report {
class ReportControl;
}
namespace rt::ui {
class Label;
}

namespace rt::repair::print {
// The lien and liability text printed under the parts boxes, a line each (empty lines kept).
const QStringList& lienLines();
}   // namespace rt::repair::print

void PrintRepairOrder(const QString& strDATAPATH, const QString& strRGTROBookmark,
                      rt::report::ReportControl& vsp, rt::ui::Label* lblProcess, bool bolNewPage);
