#pragma once
// What the printed documents of the rental and repair modules share: the fields of the current
// row as the documents read them, the company and customer blocks, the logo, and text written at
// a place in a font, and the breaking of long texts into lines.

#include "platform/db/engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace rt::report {
class ReportControl;
}

namespace rt::print {

// The workspaces a document's print opens on the job site's databases, each closed when this goes
// (quietly: after a failure, the failure itself is what reaches the caller). Declared before the
// recordsets opened on it, so that they go first.
class PrintWorkspaces {
public:
    PrintWorkspaces() = default;
    PrintWorkspaces(const PrintWorkspaces&) = delete;
    PrintWorkspaces& operator=(const PrintWorkspaces&) = delete;
    ~PrintWorkspaces();
    // Opens `path` in a new workspace named `workspace`; failures as rt::db::Error.
    rt::db::Database open(const QString& workspace, const QString& path);

private:
    std::vector<rt::db::Workspace> workspaces_;
};

// A field of the current row through qvNullCheck, as text and as a Long.
QString field(rt::db::Recordset& rs, const char* name);
std::int32_t longField(rt::db::Recordset& rs, const char* name);

// A table of the job site opened on its database; the caller keeps the database open.
rt::db::Recordset table(rt::db::Database& db, const char* name);

// The city line: trimmed CITY, then ", " State, two blanks and ZIP, "-" PLUS4, each only when set.
QString cityLine(rt::db::Recordset& rs);

// The company of COLIST by CONO: "Commpany Number Not Found" and blanks when there is none.
struct Company {
    bool found = false;
    QString name = QStringLiteral("Commpany Number Not Found");
    QString address1 = QStringLiteral(" ");   // trimmed
    QString address2 = QStringLiteral(" ");   // trimmed
    QString city = QStringLiteral(" ");
    QString info1 = QStringLiteral(" ");
    QString info2 = QStringLiteral(" ");
    QString logo = QStringLiteral(" ");    // trimmed file name in "CVLMedia"
    QString voice = QStringLiteral(" ");   // trimmed
    QString fax = QStringLiteral(" ");     // trimmed
};
Company readCompany(rt::db::Recordset& coList, std::int16_t cono);

// The customer of CUSTOMERS by CUSTAG: "????" and blanks when there is none. Address lines as stored.
struct Customer {
    bool found = false;
    QString number = QStringLiteral("????");
    QString name = QStringLiteral(" ");
    QString address1 = QStringLiteral(" ");
    QString address2 = QStringLiteral(" ");
    QString city = QStringLiteral(" ");
};
Customer readCustomer(rt::db::Recordset& customers, std::int32_t cusTag);

// The logo of "CVLMedia" in the current folder at (x, y) in its own size. The stored name is a
// plain file name: one with a folder or drive part, or a file that is not there, writes "(Cannot
// Find Logo File)" in Arial 12 at (textX, textY) in the caller's bold state. A blank name draws
// nothing.
void printLogo(rt::report::ReportControl& vsp, const QString& logoFile, int x, int y, int textX, int textY);

// The lines of a text as the printed documents break it: every line break starts a new line; a
// line longer than `limit` - 1 characters breaks at the last blank among positions `limit` down
// to `floor` - 1 (counted from 1; the blank is dropped), else after `floor` - 2 characters. What
// is left once only blanks remain is not printed. A blank text gives no lines.
QStringList breakLines(const QString& text, int limit, int floor);

// Text written at a position.
void textAt(rt::report::ReportControl& vsp, int x, int y, const QString& text);
void font(rt::report::ReportControl& vsp, const QString& name, double size, bool bold);

// A grey (230, 230, 230) heading cell with a pen of 5: the text in Arial bold, 14 points when
// `large` else 8, at top + 40 and left + 40 or centred; a second line, when not blank, doubles
// the cell's height and stands centred at top + 240. Fill, font, pen and text alignment are put
// back and bold is off afterwards. Answers left + width.
int printHeadingCell(rt::report::ReportControl& vsp, int left, int top, int height, int width, const QString& line1,
                     const QString& line2 = QString(), bool leftAligned = false, bool large = false);

// The top of an invoice page: the page frame from (500, 600) to (11600, page height - 500), the
// logo at (900, 700), and the company block (name, address, city line, two information lines)
// each line centred in the 5000 twips from x 3800. Leaves the text alignment left, bold off,
// pen 10 and a solid fill.
void printInvoiceLetterhead(rt::report::ReportControl& vsp, const Company& company);

// The light grey band from (left, top) to (11590, top + 500) with "INVOICE" in Arial 18 bold
// centred between x 9900 and the right margin, 40 below its top.
void printInvoiceBand(rt::report::ReportControl& vsp, int left, int top);

// The tag (field `tag`) of the last row of `texts` whose Yes/No field `flag` is True, in stored
// order, yielding to the window system after each row; 0 when no row is marked.
std::int32_t lastMarkedTag(rt::db::Recordset& texts, const char* flag, const char* tag);

// A text of a document (an addendum, a remittance block) that a print takes from the default text
// for a document without one, kept on the document from now on: inside one write, the document's
// row (`bookmark` of `documents`) still holding `read` in `field`, as the print read it, takes
// `tag`; a text another user gave it meanwhile stays theirs, and a document gone meanwhile stays
// gone. Answers the tag that stands on the document (theirs, else `tag`). Throws rt::db::Error.
std::int32_t keepDocumentText(rt::db::Recordset& documents, const QString& bookmark, const QString& field,
                              std::int32_t read, std::int32_t tag);

// An addendum page: portrait, a new page; `title` in Arial 14 bold centred at y 110; `text` in
// Arial 8 with the alignment `textAlign` from (left margin, 540), wrapping between the margins and
// going on over pages that start at a top margin of 500. The orientation and top margin in force
// before are put back, the alignment left.
void printAddendumPage(rt::report::ReportControl& vsp, const QString& title, const QString& text, int textAlign);

// The customer's boxes from `top` down, 450 high and 5000 wide at `left`: number, name, address,
// the second address line only when there is one, and the city line. Answers the top of the last.
int printCustomerBoxes(rt::report::ReportControl& vsp, int left, int top, const Customer& customer);

}   // namespace rt::print
