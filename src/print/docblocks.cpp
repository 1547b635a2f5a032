/*
 * Reads the rows a printed document needs and draws its common parts on a report control. The
 * readers seek a table by key and copy the row found into plain structs, which the drawing
 * functions take without going back to the database. Position, font, pen, fill and alignment
 * belong to the control and outlive a call, so what one function leaves set reaches the next.
 * Widths are measured in the font in force, so a font is set before its text is centred.
 */
#include "print/docblocks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

#include <QDir>

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace rt::print {

PrintWorkspaces::~PrintWorkspaces()
{
    // Each close has its own try, so that one failure does not leave the later workspaces open. An
    // Error must not get out: a destructor is noexcept by default and the program would end.
    for (rt::db::Workspace& ws : workspaces_) {
        try {
            ws.close();
        } catch (const rt::db::Error&) {
            // Closing after a failure: the failure itself is what the caller reports.
        }
    }
}

rt::db::Database PrintWorkspaces::open(const QString& workspace, const QString& path)
{
    // Stored before the database is opened, so that the destructor closes the workspace even when
    // openDatabase throws.
    workspaces_.push_back(rt::db::Workspace::create(workspace));
    return workspaces_.back().openDatabase(path);
}

QString field(Recordset& rs, const char* name)
{
    return qvNullCheck(rs[QString::fromLatin1(name)]).toString();
}

std::int32_t longField(Recordset& rs, const char* name)
{
    return qvNullCheck(rs[QString::fromLatin1(name)]).toLong();
}

Recordset table(rt::db::Database& db, const char* name)
{
    return db.openRecordset(QString::fromLatin1(name));
}

QString cityLine(Recordset& rs)
{
    // CITY "Tulsa", State "OK", ZIP "74101" and PLUS4 "1234" give "Tulsa, OK  74101-1234". Without
    // a city the line starts at the state, with no comma; with all four blank it is empty.
    QString line = field(rs, "CITY").trimmed();
    const QString state = field(rs, "State"), zip = field(rs, "ZIP"), plus4 = field(rs, "PLUS4");
    if (qvIsNotBlank(state)) line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + state;
    if (qvIsNotBlank(zip)) line += QStringLiteral("  ") + zip;
    if (qvIsNotBlank(plus4)) line += QStringLiteral("-") + plus4;
    return line;
}

Company readCompany(Recordset& coList, std::int16_t cono)
{
    Company c;
    // A blank answer means no such row: the struct goes back with its printable defaults and
    // `found` still false. Otherwise the reads below depend on coList standing on the row just
    // sought.
    if (qvIsBlank(qvSeek(coList, QStringLiteral("CONO"), {{Value::integer(cono), coList[QStringLiteral("CONO")]}})))
        return c;
    c.found = true;
    c.name = field(coList, "CONAME").trimmed();
    c.address1 = field(coList, "ADDRESS1").trimmed();
    c.address2 = field(coList, "ADDRESS2").trimmed();
    c.city = cityLine(coList);
    c.info1 = field(coList, "INFOLINE1").trimmed();
    c.info2 = field(coList, "INFOLINE2").trimmed();
    c.logo = field(coList, "LOGOFILENAME").trimmed();
    c.voice = field(coList, "VOICE").trimmed();
    c.fax = field(coList, "FAX").trimmed();
    return c;
}

Customer readCustomer(Recordset& customers, std::int32_t cusTag)
{
    Customer c;
    if (qvIsBlank(qvSeek(customers, QStringLiteral("CUSTAG"),
                         {{Value::longValue(cusTag), customers[QStringLiteral("CUSTAG")]}})))
        return c;
    // Number, name and address lines are copied untrimmed, unlike the company's;
    // printCustomerBoxes trims the address lines as it draws them.
    c.found = true;
    c.number = field(customers, "CUSNO");
    c.name = field(customers, "Name");
    c.address1 = field(customers, "ADDRESS1");
    c.address2 = field(customers, "ADDRESS2");
    c.city = cityLine(customers);
    return c;
}

void textAt(ReportControl& vsp, int x, int y, const QString& s)
{
    vsp.setCurrentX(x);
    vsp.setCurrentY(y);
    vsp.Text(s);
}

void font(ReportControl& vsp, const QString& name, double size, bool bold)
{
    vsp.setFontName(name);
    vsp.setFontSize(size);
    vsp.setFontBold(bold);
}

QStringList breakLines(const QString& text, int limit, int floor)
{
    // A lone line feed (as the program's own editors keep line breaks) breaks like CR + LF.
    QString t = text;
    // With the pair made one line feed, the loop looks for a single character and the pair's
    // carriage return never ends up in a printed line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    while (qvIsNotBlank(t)) {
        const qsizetype p = t.indexOf(u'\n') + 1;   // 1-based, 0 when none
        if (p >= 1 && p < limit) {
            lines << t.left(p - 1);
            t = t.mid(p);
        } else if (p == 0 && t.size() < limit) {
            lines << t;
            break;
        } else {
            // At least `limit` characters are left here, so t.at(k - 1) starts in range. With
            // limit 10 and floor 5, "abcdefg hijkl" has its blank at k = 8: "abcdefg" is the line
            // and "hijkl" goes on. "abcdefghijklm" has none down to k = 4, so "abc" is cut off and
            // the rest tried again. `floor` must be at least 3, or that cut would take nothing and
            // the loop would not end.
            qsizetype k = limit;
            while (k >= floor - 1 && t.at(k - 1) != u' ') --k;
            if (k >= floor - 1) {
                lines << t.left(k - 1);
                t = t.mid(k);
            } else {
                lines << t.left(floor - 2);
                t = t.mid(floor - 2);
            }
        }
    }
    return lines;
}

void printLogo(ReportControl& vsp, const QString& logoFile, int x, int y, int textX, int textY)
{
    if (qvIsBlank(logoFile)) return;
    // The stored name never leads out of the media folder.
    const bool plainName = rt::paths::isBareName(logoFile);
    const QString path = rt::paths::join(rt::paths::join(QDir::currentPath(), QStringLiteral("CVLMedia")), logoFile);
    // The name test comes first, so a name with a folder or drive part is not even looked for on
    // disk.
    if (plainName && qvIsNotBlank(qvFindFile(path))) {
        vsp.DrawPicture(ReportControl::LoadPicture(path), x, y);
        return;
    }
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(12);
    textAt(vsp, textX, textY, QStringLiteral("(Cannot Find Logo File)"));
}

int printHeadingCell(ReportControl& vsp, int left, int top, int height, int width, const QString& line1,
                     const QString& line2, bool leftAligned, bool large)
{
    // Bold is not among the values kept: it is simply turned off at the end, so a caller writing
    // in bold must set it again.
    const std::uint32_t fill = vsp.BrushColor();
    const QString fontName = vsp.FontName();
    const double size = vsp.FontSize();
    const int pen = vsp.PenWidth(), align = vsp.TextAlign();
    vsp.setBrushColor(rt::report::rgb(230, 230, 230));
    vsp.setPenWidth(5);
    font(vsp, QStringLiteral("Arial"), large ? 14 : 8, true);
    vsp.setTextAlign(rt::report::taLeftTop);
    const bool two = qvIsNotBlank(line2);
    vsp.DrawRectangle(left, top, left + width, top + (two ? 2 * height : height));
    const QString first = rt::report::oneLine(line1), second = rt::report::oneLine(line2);
    // Needs the cell's font already set, since TextWidth goes by the current one. In a cell 1200
    // wide at left 500, a text 400 wide starts at 500 + 400 = 900.
    auto centred = [&](const QString& text) { return left + qvRound((width - vsp.TextWidth(text)) / 2.0); };
    textAt(vsp, leftAligned ? left + 40 : centred(first), top + 40, first);
    if (two) textAt(vsp, centred(second), top + 240, second);
    vsp.setFontBold(false);
    vsp.setBrushColor(fill);
    vsp.setFontName(fontName);
    vsp.setFontSize(size);
    vsp.setPenWidth(pen);
    vsp.setTextAlign(align);
    return left + width;
}

void printInvoiceLetterhead(ReportControl& vsp, const Company& company)
{
    vsp.setTextAlign(rt::report::taCenterTop);
    vsp.setBrushStyle(1);
    vsp.setPenWidth(30);
    vsp.DrawRectangle(500, 600, 11600, vsp.PageHeight() - 500);
    vsp.setPenWidth(10);
    vsp.setBrushStyle(0);
    printLogo(vsp, company.logo, 900, 700, 1000, 800);
    vsp.setTextAlign(rt::report::taLeftTop);
    const QString address = company.found ? company.address1 + QStringLiteral(" ") + company.address2
                                          : QStringLiteral(" ");
    // The `text` members are references, so `address` has to stay a named local that outlives the
    // loop below.
    const struct {
        const QString& text;
        double size;
        bool bold;
        int y;
    } lines[] = {{company.name, 16, true, 700},
                 {address, 12, false, 1100},
                 {company.city, 12, false, 1360},
                 {company.info1, 8, true, 1800},
                 {company.info2, 8, true, 2000}};
    for (const auto& line : lines) {
        font(vsp, QStringLiteral("Arial"), line.size, line.bold);
        const QString text = rt::report::oneLine(line.text);
        // The alignment is left by now, so the centring is worked out by hand: a text 1400 wide
        // starts at 3800 + 1800 = 5600.
        textAt(vsp, 3800 + qvRound((5000 - vsp.TextWidth(text)) / 2.0), line.y, text);
    }
    vsp.setFontBold(false);
}

void printInvoiceBand(ReportControl& vsp, int left, int top)
{
    // This grey and the Arial 18 below are still in force on return; what is drawn next has to set
    // its own fill and font.
    vsp.setBrushColor(rt::report::rgb(225, 225, 225));
    vsp.setPenWidth(20);
    vsp.DrawRectangle(left, top, 11590, top + 500);
    vsp.setPenWidth(10);
    font(vsp, QStringLiteral("Arial"), 18, true);
    vsp.setTextAlign(rt::report::taCenterMiddle);
    textAt(vsp, 9900, top + 40, QStringLiteral("INVOICE"));
    vsp.setTextAlign(rt::report::taLeftTop);
    vsp.setFontBold(false);
}

int printCustomerBoxes(ReportControl& vsp, int left, int top, const Customer& customer)
{
    int last = top;
    // `top` is the function's own copy and moves down box by box, while `last` keeps the top of
    // the box just drawn. From 3000, a customer with a second address line ends at 4800, one
    // without at 4350; the next free place is 450 below the answer.
    auto box = [&](const QString& caption, const QString& value) {
        qvPrintFieldBox(vsp, top, left, 450, 5000, caption, value, false, false, false);
        last = top;
        top += 450;
    };
    box(QStringLiteral("CUSTOMER NO."), customer.number);
    box(QStringLiteral("CUSTOMER NAME"), customer.name);
    box(QStringLiteral("ADDRESS"), customer.address1.trimmed());
    if (qvIsNotBlank(customer.address2)) box(QStringLiteral(" "), customer.address2.trimmed());
    box(QStringLiteral("CITY/STATE/ZIP"), customer.city);
    return last;
}

std::int32_t lastMarkedTag(Recordset& texts, const char* flag, const char* tag)
{
    std::int32_t found = 0;
    if (texts.recordCount() == 0) return found;
    texts.moveFirst();
    while (qvInbounds(texts)) {
        // There is no early exit: a later marked row replaces an earlier one, so the walk has to
        // reach the end.
        if (qvNullCheck(texts[QString::fromLatin1(flag)]).toBool()) found = longField(texts, tag);
        texts.moveNext();
        rt::ui::doEvents();
    }
    return found;
}

std::int32_t keepDocumentText(Recordset& documents, const QString& bookmark, const QString& field, std::int32_t read,
                              std::int32_t tag)
{
    std::int32_t standing = tag;
    rt::core::runUtilityWrite(
        documents.workspace(), rt::core::failureThrownOn(),
        [&] {
            if (!rt::core::standOnRow(documents, bookmark)) return true;
            const std::int32_t stored = qvNullCheck(documents[field]).toLong();
            // Read again inside the write, because `read` may be out of date by now. With read 0
            // and tag 7, a stored 0 becomes 7 and 7 is answered; a stored 9 is left alone and 9 is
            // answered.
            if (stored != read) {
                standing = stored;
                return true;
            }
            documents.edit();
            documents[field].setValue(Value::longValue(tag));
            documents.update();
            return true;
        },
        {.flush = false, .edits = {&documents}});
    return standing;
}

void printAddendumPage(ReportControl& vsp, const QString& title, const QString& text, int textAlign)
{
    const int orientation = vsp.Orientation(), marginTop = vsp.MarginTop();
    // Set before NewPage so that the page it starts is portrait. The old orientation comes back
    // only after the text, whose further pages are to be portrait too.
    vsp.setOrientation(0);
    vsp.NewPage();
    vsp.setMarginTop(100);
    vsp.setTextAlign(rt::report::taCenterTop);
    font(vsp, QStringLiteral("Arial"), 14, true);
    textAt(vsp, vsp.MarginLeft(), vsp.MarginTop() + 10, title);
    vsp.setTextAlign(textAlign);
    font(vsp, QStringLiteral("Arial"), 8, false);
    // Raised from the title's 100 before the text is written, since the pages the text runs on to
    // start at this margin.
    vsp.setMarginTop(500);
    textAt(vsp, vsp.MarginLeft(), vsp.MarginTop() + 40, text);
    vsp.setTextAlign(rt::report::taLeftTop);
    vsp.setOrientation(orientation);
    vsp.setMarginTop(marginTop);
}

}   // namespace rt::print
