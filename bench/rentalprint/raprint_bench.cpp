// The invoice print window over 100 tagged invoices of 20 invoice lines each, every invoice
// followed by its agreement of 20 lines in the rental layout (about 500 pages): the document built
// as the window loads and written as PDF, beside the floor: the same tables read with prepared
// statements from plain copies of the files, the same pages laid out and drawn into a report
// document (bench/drawfloor.h) and painted into a PDF. Every benchmark runs 5 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/raprint (default /dev/shm/rigtally-bench-raprint,
// else the temp folder) and reused.

#include "benchreps.h"
#include "rental/frmRGTRAI05.h"

#include "benchdesk.h"
#include "benchmain.h"
#include "benchsite.h"
#include "benchfloor.h"
#include "drawfloor.h"
#include "floortables.h"
#include "reportfloor.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using rt::db::Value;

namespace {

const int kInvoices = rtbench::sized(100, 3);
// With the site's data the 20 lines end on the invoice's first page, while the agreement takes 6
// lines a page and so four pages (6, 6, 6 and 2). That makes five pages an invoice, 500 for 100
// invoices. A change here moves the page count as well as the number of rows read.
constexpr int kLines = 20;
const QString kJobNo = QStringLiteral("     100");

QString benchDir() { return rtbench::benchDir(QStringLiteral("raprint")); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }

using rtbench::addRow;

// Builds nothing when the invoice line table already holds kInvoices * kLines rows, 2,000 for 100
// invoices. The check looks at that count alone, so changing other values written here leaves it
// satisfied and a site already on disk keeps its old values until its folder is removed.
void buildSite()
{
    const QString rgtPath = site() + QStringLiteral("/CVLRGT.mdb");
    if (rtbench::holdsRows(rgtPath, QStringLiteral("RGTRAILLIST"), kInvoices * kLines)) return;
    rtbench::createSite(site(), {"CVLRGT", "MAIN", "CVLSYS"}, user());

    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb"));
    // The company and settings rows are added before ws.beginTrans(), so they are not part of the
    // transaction that carries the invoices.
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    addRow(co, {{"CONO", Value::integer(1)},
                {"CONAME", "Acme Builders"},
                {"ADDRESS1", "12 Quarry Road"},
                {"CITY", "Springfield"},
                {"State", "IL"},
                {"ZIP", "62701"}});
    auto sys = ws.openDatabase(site() + QStringLiteral("/CVLSYS.mdb")).openRecordset(QStringLiteral("SYSSETTINGS"));
    addRow(sys, {{"RGTRAMETHOD", Value::integer(1)}, {"JOBNOSIZE", Value::integer(8)}});
    // The user's tags in a workspace of their own: one save covers the databases of one folder.
    auto userWs = rt::db::Workspace::create(QStringLiteral("wksBUILDUSER"));
    auto tags = userWs.openDatabase(user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("TAGLIST"));
    userWs.beginTrans();
    auto rgt = ws.openDatabase(rgtPath);
    ws.beginTrans();
    auto cus = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    auto rates = rgt.openRecordset(QStringLiteral("RGTRARDBLIST"));
    auto ra = rgt.openRecordset(QStringLiteral("RGTRALIST"));
    auto rad = rgt.openRecordset(QStringLiteral("RGTRADLIST"));
    auto inv = rgt.openRecordset(QStringLiteral("RGTRAIBLIST"));
    auto aid = rgt.openRecordset(QStringLiteral("RGTRAIDLIST"));
    auto lines = rgt.openRecordset(QStringLiteral("RGTRAILLIST"));
    addRow(cus, {{"CUSTAG", 7},
                 {"CUSNO", "C7"},
                 {"Name", "Seven Paving"},
                 {"ADDRESS1", "1 Main St"},
                 {"CITY", "Joliet"},
                 {"State", "IL"}});
    for (int e = 1; e <= kLines; ++e) {
        addRow(eq, {{"EQTAG", e}, {"EQNO", QStringLiteral("EX%1").arg(e)}, {"RNAME", "Excavator"}});
        // Only the 24 hour rates are filled, because every line below has the rate type 24. No
        // customer rates are written at all, so the floor's lookup for each agreement line tries
        // the customer's table first, finds nothing, and goes on to this row.
        addRow(rates, {{"RATETAG", e},
                       {"EQTAG", e},
                       {"CONO", Value::integer(1)},
                       {"JOBNO", kJobNo},
                       {"RATE24D", Value::single(100)},
                       {"RATE24W", Value::single(500)},
                       {"RATE24M", Value::single(1500)}});
    }
    for (int i = 1; i <= kInvoices; ++i) {
        const QString number = QString::number(1000 + i);
        addRow(inv, {{"RGTRAITAG", i},
                     {"INVNO", number},
                     {"FDATE", "04/01/2024"},
                     {"FSTART", "03/01/2024"},
                     {"FSTOP", "03/31/2024"},
                     {"CUSTAG", 7},
                     {"CONO", Value::integer(1)},
                     {"JOBNO", kJobNo}});
        addRow(ra, {{"RGTRATAG", i},
                    {"RGTRANO", number},
                    {"FDATE", "03/01/2024"},
                    {"CUSTAG", 7},
                    {"CONO", Value::integer(1)},
                    {"JOBNO", kJobNo},
                    {"CUSPONO", "PO-1"},
                    {"RGTRAITAG", i}});
        // This row is the link the floor follows from an invoice to its agreement, and its
        // RGTRAIDTAG is what the invoice lines refer to. Invoice, agreement and link all carry the
        // same number i, which gives each invoice exactly one agreement.
        addRow(aid, {{"RGTRAIDTAG", i}, {"RGTRAITAG", i}, {"RGTRATAG", i}});
        for (int l = 1; l <= kLines; ++l) {
            // One number serves as the tag of both the agreement line and the invoice line.
            // Invoice 1 takes 101 to 120 and invoice 2 starts at 201, so the tags stay unique as
            // long as kLines does not pass 100.
            const int tag = i * 100 + l;
            // The agreement line runs one month and three days, the invoice line below only the
            // one month. At the rates above that prints 1 * 1500 + 3 * 100 = 1800 on the agreement
            // against 1500 on the invoice, so the two totals of a pair differ by design of the
            // data: 36,000 and 30,000 for 20 lines.
            addRow(rad, {{"RGTRATAG", i},
                         {"RGTRADTAG", tag},
                         {"EQTAG", l},
                         {"RATETAG", l},
                         {"RATYPE", "24"},
                         {"FSTART", "03/01/2024"},
                         {"FSTOP", "04/03/2024"},
                         {"NOOFMONTHS", Value::integer(1)},
                         {"NOOFDAYS", Value::integer(3)}});
            addRow(lines, {{"RGTRAILTAG", tag},
                           {"RGTRAIDTAG", i},
                           {"RGTRADTAG", tag},
                           {"EQTAG", l},
                           {"RATYPE", "24"},
                           {"FSTART", "03/01/2024"},
                           {"FSTOP", "03/31/2024"},
                           {"NOOFMONTHS", Value::integer(1)},
                           {"AMOUNT", 1500.0}});
        }
        // The fixed values here must agree with the WHERE clause of the floor's tag query and with
        // lngDBTAG in buildDocument. If they drift apart, the floor selects no invoices and draws
        // nothing.
        addRow(tags, {{"DBTAG", 1}, {"DOCCODE", "RGT"}, {"DOCTAG", 1}, {"ITEMCODE", "RAI"}, {"ITEMTAG", i}});
    }
    // The two workspaces hold separate transactions, so each needs its own commit before it is
    // closed.
    ws.commitTrans(true);
    ws.close();
    userWs.commitTrans(true);
    userWs.close();
}

// The print window's run: every tagged invoice and its agreement, as the window loads.
std::unique_ptr<frmRGTRAI05> buildDocument()
{
    auto w = std::make_unique<frmRGTRAI05>();
    w->strDATAPATH = site();
    w->strUSERPATH = user();
    w->lngDBTAG = 1;
    w->strINVBookmark = QStringLiteral(" ");
    w->strPrintOption = QStringLiteral("Y");
    w->load();
    return w;
}

void BM_InvoicesBuiltAndWrittenAsPdf(benchmark::State& state)
{
    rtbench::documentAsPdf(state, buildDocument);
}

// ---- the floor ---------------------------------------------------------------------------------

using rtbench::DrawFloor;
using rtbench::Stmt;
using Place = DrawFloor::Place;

// The names rgt, main, sys and user are used twice, by buildFloor to write the copies and by the
// floor benchmark to open and attach them, so both must use the same spelling.
QString floorFile(const char* name) { return benchDir() + QStringLiteral("/floor-%1.sqlite").arg(QLatin1String(name)); }

// Plain copies of the site's and the user's files (bench/floortables.h), made once
// (rtbench::makeOnce: under the site's lock held alone).
void buildFloor()
{
    rtbench::makeOnce(site(), {floorFile("rgt"), floorFile("main"), floorFile("sys"), floorFile("user")}, [] {
        rtbench::copyAsPlainTables(site() + QStringLiteral("/CVLRGT.mdb"), floorFile("rgt"));
        rtbench::copyAsPlainTables(site() + QStringLiteral("/MAIN.mdb"), floorFile("main"));
        rtbench::copyAsPlainTables(site() + QStringLiteral("/CVLSYS.mdb"), floorFile("sys"));
        rtbench::copyAsPlainTables(user() + QStringLiteral("/CVLUSER.mdb"), floorFile("user"));
    });
}

// SQLite's text pointer lasts only until the statement is stepped or reset, so the text is copied
// into a QString at once. A null column gives a null QString, which counts as empty in the blank
// tests further down.
QString textOf(sqlite3_stmt* s, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? QString::fromUtf8(t) : QString();
}

// Right-aligns the number in four places, so 1 becomes three blanks and a 1. Zero is printed as a
// digit, not left blank, and a number of more than four digits is not cut.
QString padded(int n) { return QStringLiteral("%1").arg(n, 4); }

// The tagged invoices read and laid out as the invoice print window reads and lays them out: the
// fee method from the settings, the invoices of the user's tag list in tag order, each with its
// company and customer, its agreements with their lines and each line's equipment, its other
// charges and credits, then each related agreement in the rental layout with each line's
// equipment and rates (the customer's, else the default ones); drawn as the printouts draw them
// (the letterhead, the field boxes and band, the customer boxes, the section heading, eleven cells
// a line, the subtotal, total and balance rows, the terms; the agreement's page header, each
// line's equipment, period, column heads, unit rows and subtotal, page breaks at the same rows)
// into a report document (bench/drawfloor.h), then the document painted into a PDF.
class InvoiceFloor {
public:
    // All statements are prepared once here and reused for every invoice. Preparing resolves the
    // table names, so the databases m, s and u must already be attached to db; unprefixed tables
    // belong to the file db was opened on. In the tag query the leading sort columns are fixed by
    // the WHERE clause, so the invoices come out by ITEMTAG.
    explicit InvoiceFloor(sqlite3* db)
        : method_(db, "SELECT RGTRAMETHOD FROM s.SYSSETTINGS LIMIT 1"),
          tags_(db, "SELECT ITEMTAG FROM u.TAGLIST WHERE DBTAG = 1 AND DOCCODE = 'RGT' COLLATE NOCASE AND DOCTAG = 1"
                    " AND ITEMCODE = 'RAI' COLLATE NOCASE ORDER BY DBTAG, DOCCODE COLLATE NOCASE, DOCTAG,"
                    " ITEMCODE COLLATE NOCASE, ITEMTAG"),
          invoice_(
              db, "SELECT INVNO, FDATE, FSTART, FSTOP, JOBNO, TERMS, CONO, CUSTAG FROM RGTRAIBLIST WHERE RGTRAITAG = ?"),
          company_(
              db,
              "SELECT CONAME, ADDRESS1, ADDRESS2, CITY, State, ZIP, INFOLINE1, INFOLINE2 FROM m.COLIST WHERE CONO = ?"),
          customer_(db, "SELECT CUSNO, Name, ADDRESS1, ADDRESS2, CITY, State, ZIP FROM CUSTOMERS WHERE CUSTAG = ?"),
          agreements_(db, "SELECT RGTRAIDTAG, RGTRATAG FROM RGTRAIDLIST WHERE RGTRAITAG = ? ORDER BY RGTRAITAG"),
          agreement_(db, "SELECT RGTRANO, FDATE, CUSPONO, CONO, JOBNO, CUSTAG FROM RGTRALIST WHERE RGTRATAG = ?"),
          lines_(db, "SELECT AMOUNT, EQTAG, RATYPE, FSTART, FSTOP, NOOFDAYS, NOOFWEEKS, NOOFMONTHS FROM RGTRAILLIST"
                     " WHERE RGTRAIDTAG = ? ORDER BY RGTRAIDTAG"),
          equipment_(db, "SELECT EQNO, RNAME FROM EQUIPMENT WHERE EQTAG = ?"),
          others_(db, "SELECT AMOUNT, FDATE, ITEMDESC FROM RGTRAIOLIST WHERE RGTRAITAG = ? ORDER BY RGTRAITAG"),
          credits_(db, "SELECT AMOUNT, FDATE, ITEMDESC FROM RGTRAICLIST WHERE RGTRAITAG = ? ORDER BY RGTRAITAG"),
          raLines_(db, "SELECT RATYPE, EQTAG, RATETAG, FSTART, FSTOP, NOOFMONTHS, NOOFWEEKS, NOOFDAYS FROM RGTRADLIST"
                       " WHERE RGTRATAG = ? ORDER BY RGTRATAG"),
          customerRates_(db, "SELECT RATETAG, RATE12D, RATE12W, RATE12M, RATE24D, RATE24W, RATE24M FROM RGTRARCBLIST"
                             " WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE AND CUSTAG = ? AND EQTAG = ?"),
          defaultRates_(db, "SELECT RATETAG, RATE12D, RATE12W, RATE12M, RATE24D, RATE24W, RATE24M FROM RGTRARDBLIST"
                            " WHERE EQTAG = ? AND CONO = ? AND JOBNO = ? COLLATE NOCASE"),
          draw_(QStringLiteral("Courier New"), 8, 80, true, 12240, 15840)
    {
    }

    // The reference points into this object's own drawing, so it must not be used after the
    // InvoiceFloor is gone.
    const rt::report::Document& document() const { return draw_.document(); }
    int pages() const { return draw_.pageCount(); }

    // The fee method is read for the cost of the read and its value goes unused. The tags are all
    // collected before the first invoice is printed, so the tag statement is already reset while
    // the others run. Only the first invoice is told not to start a new page, as it goes on the
    // page the document opens with.
    void printAll()
    {
        method_.step();
        method_.reset();
        std::vector<int> tags;
        while (tags_.step()) tags.push_back(sqlite3_column_int(tags_.s, 0));
        tags_.reset();
        for (size_t i = 0; i < tags.size(); ++i) printInvoice(tags[i], i > 0);
    }

private:
    // The ten widths add up to 9700, and with kAmount's 1370 to 11070, which is kBar. The charge
    // sections reach the same sum with 2100 + 7600 + 1370. Change one width and another must give
    // way, or the amount column no longer lines up with the closing rows and the heading bar.
    static constexpr int kColumns[10] = {1000, 1100, 1600, 1300, 400, 1100, 1100, 600, 700, 800};
    // Two limits keep rows off the terms box. An ordinary row that leaves the next row at 13500 or
    // lower (kPageLimit less two rows) asks for a new page, while a closing row may still be drawn
    // as long as its bottom stays at or above kTermsTop, so totals can stay under their last line.
    static constexpr int kAmount = 1370, L = 500, kIndent = 10, kPageLimit = 14000, kBox = 450, kTermsTop = 14870,
                         kBar = 11070, kDescription = 7600, kDate = 2100, kRow = 250;

    // Fills the company and customer texts that both page headers read. They are cleared first, so
    // a tag without a row leaves blanks and not the texts of the invoice or agreement printed
    // before. The company's texts are trimmed here, the customer's are kept as stored and trimmed
    // where they are used.
    void customerAndCompany(int cono, int cusTag)
    {
        for (QString& t : co_) t.clear();
        for (QString& t : cus_) t.clear();
        sqlite3_bind_int(company_.s, 1, cono);
        if (company_.step())
            for (int i = 0; i < 8; ++i) co_[i] = textOf(company_.s, i).trimmed();
        company_.reset();
        sqlite3_bind_int(customer_.s, 1, cusTag);
        if (customer_.step())
            for (int i = 0; i < 7; ++i) cus_[i] = textOf(customer_.s, i);
        customer_.reset();
    }
    // Gives for example "Springfield, IL  62701". The comma is there even when all the parts are
    // empty, so the blank-line tests in the two headers never drop this line.
    QString companyCity() const { return co_[3] + QStringLiteral(", ") + co_[4] + QStringLiteral("  ") + co_[5]; }
    QString customerCity() const { return cus_[4] + QStringLiteral(", ") + cus_[5] + QStringLiteral("  ") + cus_[6]; }

    // ---- the invoice

    void header()
    {
        if (newPage_) draw_.newPage();
        draw_.frame(500, 600, 11100, 15840 - 500 - 600, 30);
        const QString address = co_[1] + QStringLiteral(" ") + co_[2];
        const std::tuple<QString, double, bool, int> lines[] = {{co_[0], 16, true, 700},
                                                                {address, 12, false, 1100},
                                                                {companyCity(), 12, false, 1360},
                                                                {co_[6], 8, true, 1800},
                                                                {co_[7], 8, true, 2000}};
        for (const auto& [text, size, bold, y] : lines)
            if (!text.trimmed().isEmpty()) draw_.text(3800 + 2500, y, text, QStringLiteral("Arial"), size, bold, true);
        const int boxLeft = L + 8280;
        draw_.fieldBox(boxLeft, 610, 2800, kBox, QStringLiteral("INVOICE NUMBER"), QStringLiteral(" ") + inv_[0], true);
        draw_.fieldBox(boxLeft, 1060, 2800, kBox, QStringLiteral("DATE"), QStringLiteral(" ") + inv_[1]);
        draw_.fieldBox(boxLeft, 1510, 2800, kBox, QStringLiteral("INVOICE PERIOD"),
                       QStringLiteral(" ") + inv_[2] + QStringLiteral("-") + inv_[3]);
        draw_.fieldBox(boxLeft, 1960, 2800, kBox, QStringLiteral("JOB NUMBER"), QStringLiteral(" ") + inv_[4]);
        draw_.headingBox(L, 2950, 11590 - L, 500, QStringLiteral("INVOICE"), 18, false);
        int top = 3450, last = top;
        auto box = [&](const QString& caption, const QString& value) {
            draw_.fieldBox(L, top, 5000, kBox, caption, value);
            last = top;
            top += kBox;
        };
        box(QStringLiteral("CUSTOMER NO."), cus_[0]);
        box(QStringLiteral("CUSTOMER NAME"), cus_[1]);
        box(QStringLiteral("ADDRESS"), cus_[2].trimmed());
        if (!cus_[3].trimmed().isEmpty()) box(QStringLiteral(" "), cus_[3].trimmed());
        box(QStringLiteral("CITY/STATE/ZIP"), customerCity());
        // This is the top of the last customer box, not its bottom; sectionHeading adds the box
        // height itself. With four boxes it is 3450 + 3 * 450 = 4800, and a second address line
        // moves it, and everything under it, down by 450.
        sectionTop_ = last;
        breakPending_ = false;
        headingPending_ = true;
        newPage_ = true;
        headerDrawn_ = true;
    }

    // Moves sectionTop_ past the last box or row and a gap, then sets rowTop_ to the first row
    // under the column captions. On a page with four customer boxes the bar is at 4800 + 950 =
    // 5750, the captions at 6150 and the first row at 6400.
    void sectionHeading(const char* title, bool agreements)
    {
        sectionTop_ += kBox + 500;
        draw_.headingBox(L + kIndent, sectionTop_, kBar, 420, QString::fromLatin1(title), 14, true);
        rowTop_ = sectionTop_ + 40 + 360;
        int x = L + kIndent;
        auto heading = [&](const char* caption, int width) {
            x = draw_.headingBox(x, rowTop_, width, kRow, QString::fromLatin1(caption), 8, false);
        };
        if (agreements) {
            const char* const captions[10] = {"R/A No.", "Date", "Customer PO", "Equip. #", "R/T",
                                              "Start",   "Stop", "Days",        "Weeks",    "Months"};
            for (int c = 0; c < 10; ++c) heading(captions[c], kColumns[c]);
        } else {
            heading("Date", kDate);
            heading("Description", kDescription);
        }
        heading("Amount", kAmount);
        rowTop_ += kRow;
        headingPending_ = false;
    }

    // Has to run before each row is drawn, as it settles which page the row goes on and where. The
    // header comes first because it asks for the heading again. A section that would start too
    // low, with no room for its heading, captions and two rows above the terms box, is moved to a
    // new page whole; that happens once sectionTop_ is over 13020.
    void beforeRow(const char* title, bool agreements)
    {
        if (breakPending_) header();
        if (headingPending_ && sectionTop_ + kBox + 500 + 400 + 2 * kRow > kTermsTop) header();
        if (headingPending_) sectionHeading(title, agreements);
    }
    void afterRow()
    {
        // The two tops move together, so sectionTop_ stays 650 above the next free row. The next
        // section's heading then falls 300 below the last row drawn. Moving only one of them would
        // make sections overlap or drift apart.
        rowTop_ += kRow;
        sectionTop_ += kRow;
        // The break is only noted here and carried out by the next beforeRow, so a section that
        // ends exactly at the limit does not leave an empty page behind it. From a first row at
        // 6400, the 29th row is the one that sets it.
        if (rowTop_ >= kPageLimit - 2 * kRow) breakPending_ = true;
    }
    // Draws a bold caption and amount under the last two columns. It ignores breakPending_ and
    // checks only that its own row fits above the terms box. If it has to start a page, or no row
    // was drawn since the header, the section heading is drawn first, so an invoice without
    // agreement lines still shows the heading above its zero totals.
    void closingRow(const QString& caption, double value, const char* title, bool agreements)
    {
        if (!headerDrawn_ || rowTop_ + kRow > kTermsTop) header();
        if (headingPending_) sectionHeading(title, agreements);
        int x = L + kIndent + kDescription;
        x = draw_.cellIn(x, rowTop_, kDate, kRow, caption, Place::Left, QStringLiteral("Courier New"), 8, true);
        draw_.cellIn(x, rowTop_, kAmount, kRow, rtbench::amountText(value), Place::Right95,
                     QStringLiteral("Courier New"), 8, true);
        rowTop_ += kRow;
        sectionTop_ += kRow;
    }

    // Prints one section of charges or credits and returns its signed sum. A section without rows
    // draws nothing, neither heading nor total, and returns 0. The sign is applied before drawing,
    // so a credit stored as 200 is printed and summed as -200.
    double charges(Stmt& rows, int invTag, double sign, const char* title, const QString& total)
    {
        double sum = 0;
        bool any = false;
        sqlite3_bind_int(rows.s, 1, invTag);
        while (rows.step()) {
            // Asks for this section's own heading on its first row only. Without it the rows would
            // go on under the heading and columns of the section before.
            if (!any) headingPending_ = true;
            any = true;
            const double value = sqlite3_column_double(rows.s, 0) * sign;
            sum += value;
            beforeRow(title, false);
            int x = L + kIndent;
            x = draw_.cellIn(x, rowTop_, kDate, kRow, textOf(rows.s, 1), Place::Centre, QStringLiteral("Courier New"),
                             8, false);
            x = draw_.cellIn(x, rowTop_, kDescription, kRow, textOf(rows.s, 2).trimmed(), Place::Left,
                             QStringLiteral("Courier New"), 8, false);
            draw_.cellIn(x, rowTop_, kAmount, kRow, rtbench::amountText(value), Place::Right95,
                         QStringLiteral("Courier New"), 8, false);
            afterRow();
        }
        rows.reset();
        if (any) closingRow(total, sum, title, false);
        return sum;
    }

    // Prints the invoice to its end and then its agreements. An invoice tag with no row is passed
    // over without starting a page.
    void printInvoice(int invTag, bool newPage)
    {
        sqlite3_bind_int(invoice_.s, 1, invTag);
        if (!invoice_.step()) {
            invoice_.reset();
            return;
        }
        for (int i = 0; i < 5; ++i) inv_[i] = textOf(invoice_.s, i);
        // Terms that are null or only blanks are replaced by the standard wording. The site writes
        // no terms, so its invoices take this path. The column must be read before the reset
        // below, which gives up the row.
        const QString terms = textOf(invoice_.s, 5).trimmed().isEmpty() ? QStringLiteral("NET 30 DAYS")
                                                                        : textOf(invoice_.s, 5);
        const int cono = sqlite3_column_int(invoice_.s, 6), cusTag = sqlite3_column_int(invoice_.s, 7);
        invoice_.reset();
        customerAndCompany(cono, cusTag);
        // header() reads this flag and then sets it, so the caller's choice counts for the first
        // page of the invoice only.
        newPage_ = newPage;
        headerDrawn_ = false;
        breakPending_ = true;
        header();
        // The agreements with their lines.
        const char* title = " Rental Agreements";
        double total = 0;
        // The pairs are kept because they are walked twice: here for the invoice's lines and, once
        // the invoice is finished, for printing the agreements themselves.
        std::vector<std::pair<int, int>> agreements;
        sqlite3_bind_int(agreements_.s, 1, invTag);
        while (agreements_.step())
            agreements.push_back({sqlite3_column_int(agreements_.s, 0), sqlite3_column_int(agreements_.s, 1)});
        agreements_.reset();
        for (const auto& [aidTag, raTag] : agreements) {
            // Question marks stand in for the number, date and purchase order when the agreement
            // row is not found; its lines are printed and counted all the same.
            QString no = QStringLiteral("????????"), date = no, po = no;
            sqlite3_bind_int(agreement_.s, 1, raTag);
            if (agreement_.step())
                no = textOf(agreement_.s, 0), date = textOf(agreement_.s, 1), po = textOf(agreement_.s, 2);
            agreement_.reset();
            // The number, date and purchase order appear on the agreement's first line only. The
            // flag is per agreement and not per page, so they are not repeated after a page break.
            bool first = true;
            double subtotal = 0;
            sqlite3_bind_int(lines_.s, 1, aidTag);
            while (lines_.step()) {
                const double value = sqlite3_column_double(lines_.s, 0);
                // The equipment is looked up while the line statement is still on its row. That
                // works because they are separate statements, and the equipment's is reset after
                // each lookup so it can be bound again for the next line.
                sqlite3_bind_int(equipment_.s, 1, sqlite3_column_int(lines_.s, 1));
                const QString eqNo = equipment_.step() ? textOf(equipment_.s, 0) : QStringLiteral("?????");
                equipment_.reset();
                beforeRow(title, true);
                const QString texts[11] = {first ? no : QStringLiteral(" "),
                                           first ? date : QStringLiteral(" "),
                                           first ? po : QStringLiteral(" "),
                                           eqNo,
                                           textOf(lines_.s, 2),
                                           textOf(lines_.s, 3),
                                           textOf(lines_.s, 4),
                                           padded(sqlite3_column_int(lines_.s, 5)),
                                           padded(sqlite3_column_int(lines_.s, 6)),
                                           padded(sqlite3_column_int(lines_.s, 7)),
                                           rtbench::amountText(value)};
                static constexpr Place kPlaces[11] = {Place::Left, Place::Left, Place::Left, Place::Left,
                                                      Place::Centre, Place::Centre, Place::Centre, Place::Centre,
                                                      Place::Centre, Place::Centre, Place::Right95};
                int x = L + kIndent;
                for (int c = 0; c < 11; ++c)
                    x = draw_.cellIn(x, rowTop_, c < 10 ? kColumns[c] : kAmount, kRow, texts[c], kPlaces[c],
                                     QStringLiteral("Courier New"), 8, false);
                first = false;
                afterRow();
                subtotal += value;
            }
            lines_.reset();
            // The subtotal is drawn for each agreement, also for one without lines, where it is 0.
            closingRow(QStringLiteral("Subtotal:"), subtotal, title, true);
            total += subtotal;
        }
        closingRow(QStringLiteral("Total Charges:"), total, title, true);
        const double other = charges(others_, invTag, 1.0, " Other Charges", QStringLiteral("Other Charges:"));
        const double credits = charges(credits_, invTag, -1.0, " Credits", QStringLiteral("Total Credits:"));
        // The credits already carry their minus sign, so they are added. A total of 30,000 with
        // other charges of 500 and a credit of 200 leaves 30,300. Exactly zero is captioned as a
        // balance due.
        const double balance = other + total + credits;
        // Leaves one empty row above the balance. Only rowTop_ moves, as no further section is
        // placed on this invoice from sectionTop_.
        rowTop_ += kRow;
        closingRow(balance < 0 ? QStringLiteral("Credit Balance:") : QStringLiteral("Balance Due:"), balance, title,
                   true);
        // Drawn after the last closing row, so the terms stand on the invoice's last page only, at
        // a fixed height that the row limits keep free.
        draw_.fieldBox(L + kIndent, kTermsTop, 2200, kBox, QStringLiteral("TERMS"), terms);
        draw_.fieldBox(L + kIndent + 2200, kTermsTop, 8880, kBox, QStringLiteral(" "),
                       QStringLiteral("Please remit to the address referenced on this invoice."));
        // The related agreements, each in the rental layout.
        for (const auto& [aidTag, raTag] : agreements) {
            (void)aidTag;
            printAgreement(raTag);
        }
    }

    // ---- the agreement, rental layout

    int pair(int x, int top, const QString& caption, int captionWidth, bool fromLeft, const QString& value, int valueWidth)
    {
        x = draw_.headingBox(x, top, captionWidth, kRow, caption, 8, fromLeft);
        return draw_.cellIn(x, top, valueWidth, kRow, value, Place::Left, QStringLiteral("Courier New"), 8, false);
    }

    void agreementHeader(const QString& no, const QString& date, const QString& po, int cono, const QString& job)
    {
        if (newPage_) draw_.newPage();
        const int T = 700;
        draw_.text(L + 2600, T, co_[0], QStringLiteral("Times New Roman"), 18, true, true);
        int y = T, step = 400;
        // Blank lines take no height. The first line is 400 under the name and later ones 300
        // apart, so without a second address line the street is at 1100 and the city at 1400.
        for (const QString& line : {co_[1], co_[2], companyCity()}) {
            if (!line.trimmed().isEmpty()) {
                y += step;
                draw_.text(L + 2600, y, line, QStringLiteral("Times New Roman"), 12, false, true);
            }
            step = 300;
        }
        draw_.headingBox(L + 6000, T + 100, 5100, 600, QStringLiteral("Rental Agreement"), 18, false);
        int top = T + 1700;
        pair(L, top, QStringLiteral("Account Number:"), 1400, true, cus_[0], 4000);
        pair(L, top + kRow, QStringLiteral("Customer:"), 1400, true, cus_[1], 4000);
        top += kRow;
        for (const QString& line : {cus_[2], cus_[3], customerCity()}) {
            if (line.trimmed().isEmpty()) continue;
            top += kRow;
            draw_.cellIn(L + 1400, top, 4000, kRow, line, Place::Left, QStringLiteral("Courier New"), 8, false);
        }
        top = T + 1700;
        pair(L + 6000, top, QStringLiteral("R/A Number:"), 1200, true, no, 3900);
        pair(L + 6000, top + kRow, QStringLiteral("Customer PO #:"), 1200, true, po, 3900);
        top += 2 * kRow;
        int x = pair(L + 6000, top, QStringLiteral("Date:"), 1200, true, date, 1400);
        x = pair(x, top, QStringLiteral("Co."), 400, false, QString::number(cono), 400);
        pair(x, top, QStringLiteral("Job:"), 500, false, job, 1200);
        // The body starts at 3500 whatever the length of the customer's address. The first
        // equipment row is then at 3750, just clear of the longest address block, which has two
        // address lines and ends at 3650.
        curTop_ = top + 600;
        draw_.frame(8000, 15000, 3600, 0, 10);
        draw_.text(8000, 15000, QStringLiteral("Customer Approval"), QStringLiteral("Arial"), 8);
        headerPending_ = false;
        newPage_ = true;
    }

    // Prints one agreement from its own row, company and customer. An agreement that is not found
    // draws nothing. Each line is a block of equipment, period, unit rows and subtotal, and page
    // breaks fall only between blocks.
    void printAgreement(int raTag)
    {
        sqlite3_bind_int(agreement_.s, 1, raTag);
        if (!agreement_.step()) {
            agreement_.reset();
            return;
        }
        const QString no = textOf(agreement_.s, 0), date = textOf(agreement_.s, 1), po = textOf(agreement_.s, 2);
        const int cono = sqlite3_column_int(agreement_.s, 3), cusTag = sqlite3_column_int(agreement_.s, 5);
        const QString job = textOf(agreement_.s, 4);
        // The job's bytes are held for the whole function because they are bound as SQLITE_STATIC:
        // SQLite reads them in place and does not copy them, so a temporary would be gone by the
        // time of the step.
        const QByteArray jobBytes = job.toUtf8();
        agreement_.reset();
        customerAndCompany(cono, cusTag);
        // The header is drawn by the first line, or by the total at the end if there are no lines,
        // so every agreement found gets at least one page.
        headerPending_ = true;
        double total = 0;
        sqlite3_bind_int(raLines_.s, 1, raTag);
        while (raLines_.step()) {
            const QString raType = textOf(raLines_.s, 0);
            const int eqTag = sqlite3_column_int(raLines_.s, 1);
            sqlite3_bind_int(equipment_.s, 1, eqTag);
            QString eqNo = QStringLiteral("??????????"), eqName = QStringLiteral("????????????????????");
            if (equipment_.step()) eqNo = textOf(equipment_.s, 0), eqName = textOf(equipment_.s, 1).left(20);
            equipment_.reset();
            // The customer's rates, else the default ones, of the rate type.
            Stmt* found = nullptr;
            sqlite3_bind_int(customerRates_.s, 1, cono);
            sqlite3_bind_text(customerRates_.s, 2, jobBytes.constData(), int(jobBytes.size()), SQLITE_STATIC);
            sqlite3_bind_int(customerRates_.s, 3, cusTag);
            sqlite3_bind_int(customerRates_.s, 4, eqTag);
            if (customerRates_.step()) found = &customerRates_;
            if (!found) {
                sqlite3_bind_int(defaultRates_.s, 1, eqTag);
                sqlite3_bind_int(defaultRates_.s, 2, cono);
                sqlite3_bind_text(defaultRates_.s, 3, jobBytes.constData(), int(jobBytes.size()), SQLITE_STATIC);
                if (defaultRates_.step()) found = &defaultRates_;
            }
            // Columns 1 to 3 are the 12 hour rates by day, week and month, columns 4 to 6 the 24
            // hour ones. Only the exact text 12 selects the first group; every other rate type
            // takes the second. The site's type 24 reads 100, 500 and 1500.
            const int base = raType == QLatin1String("12") ? 1 : 4;
            const float daily = found ? float(sqlite3_column_double(found->s, base)) : 0.0f;
            const float weekly = found ? float(sqlite3_column_double(found->s, base + 1)) : 0.0f;
            const float monthly = found ? float(sqlite3_column_double(found->s, base + 2)) : 0.0f;
            // Without a rate row the three rates are 0 and the shift column says so, but the unit
            // rows are still drawn with zero amounts.
            const QString shift = found ? raType.trimmed() + QStringLiteral(" hr") : QStringLiteral("No Rates!");
            // The resets come after the rates are copied out, since they give up the row that
            // found points to. Both are reset whichever was used, so both can be bound again for
            // the next line.
            customerRates_.reset();
            defaultRates_.reset();
            if (headerPending_) agreementHeader(no, date, po, cono, job);
            double subtotal = 0;
            curTop_ += kRow;
            int x = pair(L, curTop_, QStringLiteral("Equipment Number:"), 1600, false, eqNo, 1400);
            pair(x, curTop_, QStringLiteral("Description:"), 1100, false, eqName, 7000);
            curTop_ += kRow + kRow / 2;
            // The caption and value take 1600 + 3100 = 4700, so the unit columns start at L +
            // 4700. The unit rows, the subtotal and the agreement's total below rely on that same
            // start.
            x = pair(L, curTop_, QStringLiteral("Period:"), 1600, true,
                     textOf(raLines_.s, 3) + QStringLiteral(" - ") + textOf(raLines_.s, 4), 3100);
            for (const auto& [caption, width] :
                 {std::pair{"Quantity", 1200}, {"Unit", 1000}, {"Shift", 1200}, {"Rate", 1600}, {"Amount", 1400}})
                x = draw_.headingBox(x, curTop_, width, kRow, QString::fromLatin1(caption), 8, false);
            const std::tuple<int, const char*, float> units[] = {
                {5, "Months", monthly}, {6, "Weeks", weekly}, {7, "Days", daily}};
            for (const auto& [column, unit, rate] : units) {
                const int count = sqlite3_column_int(raLines_.s, column);
                // Units with a count of 0 get no row, and a null count also reads as 0. The site's
                // lines have months and days, so two rows are drawn: 1 * 1500 and 3 * 100, for a
                // subtotal of 1800.
                if (count == 0) continue;
                const double amount = count * double(rate);
                curTop_ += kRow;
                x = L + 4700;
                x = draw_.cellIn(x, curTop_, 1200, kRow, QString::number(count), Place::Centre,
                                 QStringLiteral("Courier New"), 8, false);
                x = draw_.cellIn(x, curTop_, 1000, kRow, QString::fromLatin1(unit), Place::Centre,
                                 QStringLiteral("Courier New"), 8, false);
                x = draw_.cellIn(x, curTop_, 1200, kRow, shift, Place::Centre, QStringLiteral("Courier New"), 8, false);
                x = draw_.cellIn(x, curTop_, 1600, kRow, rtbench::amountText(rate), Place::Right95,
                                 QStringLiteral("Courier New"), 8, false);
                draw_.cellIn(x, curTop_, 1400, kRow, rtbench::amountText(amount), Place::Right95,
                             QStringLiteral("Courier New"), 8, false);
                subtotal += amount;
            }
            curTop_ += kRow;
            // The width of 5000 covers the quantity, unit, shift and rate columns (1200 + 1000 +
            // 1200 + 1600), which puts the amount right under the amounts above.
            x = draw_.headingBox(L + 4700, curTop_, 5000, kRow, QStringLiteral("Sub Total:"), 8, false);
            draw_.cellIn(x, curTop_, 1400, kRow, rtbench::amountText(subtotal), Place::Right95,
                         QStringLiteral("Courier New"), 8, true);
            total += subtotal;
            curTop_ += 2 * kRow;
            // Tested after a whole block, so a block that starts above the limit may run past it.
            // With two unit rows a block takes 1875: five end at 12875 and a sixth still goes on
            // the page, its subtotal row ending at 14500, above the approval line at 15000.
            if (curTop_ >= 13000) headerPending_ = true;
        }
        raLines_.reset();
        // When the last block filled the page, the total moves to a new page under a header of its
        // own.
        if (headerPending_) agreementHeader(no, date, po, cono, job);
        curTop_ += kRow;
        const int x = draw_.headingBox(L + 4700, curTop_, 5000, kRow, QStringLiteral("Rental Agreement Total:"), 8,
                                       false);
        draw_.cellIn(x, curTop_, 1400, kRow, rtbench::amountText(total), Place::Right95, QStringLiteral("Courier New"),
                     8, true);
    }

    // Each statement must be reset after use before it is bound again. The invoice and the
    // agreement share agreement_ and equipment_, which works because neither holds a row of them
    // open while the other runs.
    Stmt method_, tags_, invoice_, company_, customer_, agreements_, agreement_, lines_, equipment_, others_, credits_,
        raLines_, customerRates_, defaultRates_;
    DrawFloor draw_;
    QString co_[8], cus_[7], inv_[5];
    // These flags carry decisions from one step to the next: a row sets them and the next row or
    // header acts on them. newPage_ is shared by both kinds of page, while headerPending_ belongs
    // to the agreement and the others to the invoice.
    bool newPage_ = false, breakPending_ = true, headingPending_ = true, headerDrawn_ = false, headerPending_ = true;
    int sectionTop_ = 0, rowTop_ = 0, curTop_ = 0;
};

// The copies are made before the state is handed on, which keeps their cost out of the measured
// loop. The attached names m, s and u are the prefixes written in the statements of InvoiceFloor,
// and the rental copy is the file opened itself.
void BM_FloorReadLaidOutAsPdf(benchmark::State& state)
{
    buildFloor();
    rtbench::floorAsPdf<InvoiceFloor>(state, floorFile("rgt"),
                                      ("ATTACH '" + floorFile("main").toUtf8() + "' AS m; ATTACH '" +
                                       floorFile("sys").toUtf8() + "' AS s; ATTACH '" + floorFile("user").toUtf8() +
                                       "' AS u"));
}

// Each repetition makes the whole document once, and the report shows the aggregates over the
// repetitions in place of the single runs. Both benchmarks use the same settings so that their
// figures can be set side by side.
BENCHMARK(BM_InvoicesBuiltAndWrittenAsPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorReadLaidOutAsPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);

}   // namespace

// The site's builder is passed in here because neither benchmark calls it, though both need the
// site: one opens its files and the other copies them.
int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv, buildSite); }
