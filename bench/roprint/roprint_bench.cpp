// The repair-order print window over 300 tagged orders of 20 lines each (10 material lines and 10
// labor lines): the document built as the window loads and written as PDF, beside the floor (the
// same tables read with prepared statements from plain copies of the files, the same pages laid
// out and drawn into a report document, bench/drawfloor.h, and painted into a PDF), and the time of
// the first and the last 30 orders drawn into one document. Every benchmark runs 5 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/roprint (default /dev/shm/rigtally-bench-roprint,
// else the temp folder) and reused.

#include "benchreps.h"
#include "repair/frmRGTRO05.h"
#include "repair/roprint.h"

#include "benchdesk.h"
#include "benchmain.h"
#include "benchsite.h"
#include "benchfloor.h"
#include "drawfloor.h"
#include "floortables.h"
#include "reportfloor.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using rt::db::Value;

namespace {

using rtbench::Stmt;

// Each site table and tag count scales with this, and so does the reuse check in buildSite. It has
// to stay at least twice kEnds, because BM_FirstAndLastOrders restarts its one timer for the last
// orders and must have read the first span by then: 6 orders with 3 at each end just fit.
const int kOrders = rtbench::sized(300, 6);
constexpr int kLines = 10;                 // of each kind
const int kEnds = rtbench::sized(30, 3);   // orders timed at each end

QString benchDir() { return rtbench::benchDir(QStringLiteral("roprint")); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }

using rtbench::addRow;

// Fills the site's three databases and the user's tag list through the database engine. The early
// return skips all of it when the labor table already holds its kOrders * kLines rows, 300 * 10 =
// 3000 at full size.
void buildSite()
{
    const QString rgtPath = site() + QStringLiteral("/CVLRGT.mdb");
    if (rtbench::holdsRows(rgtPath, QStringLiteral("RGTROLAB"), kOrders * kLines)) return;
    rtbench::createSite(site(), {"CVLRGT", "MAIN", "CVLBNW"}, user());

    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto co = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb")).openRecordset(QStringLiteral("COLIST"));
    addRow(co, {{"CONO", Value::integer(1)},
                {"CONAME", "Acme Builders"},
                {"ADDRESS1", "12 Quarry Road"},
                {"CITY", "Springfield"},
                {"State", "IL"},
                {"ZIP", "62701"},
                {"INFOLINE1", "Repairs and Rentals"}});
    auto inv = ws.openDatabase(site() + QStringLiteral("/CVLBNW.mdb")).openRecordset(QStringLiteral("INVENTORY"));
    // Tags 1 to kLines match the ISNTAG of the material lines below, so every part lookup finds a
    // row and prints P-1 to P-10.
    for (int l = 1; l <= kLines; ++l) addRow(inv, {{"ISNTAG", l}, {"PARTNO", QStringLiteral("P-%1").arg(l)}});
    // The user's tags in a workspace of their own: one save covers the databases of one folder.
    auto userWs = rt::db::Workspace::create(QStringLiteral("wksBUILDUSER"));
    auto tags = userWs.openDatabase(user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("TAGLIST"));
    userWs.beginTrans();
    auto rgt = ws.openDatabase(rgtPath);
    // All rows of the repair-order database go in under one transaction, committed after the loop,
    // instead of being saved order by order.
    ws.beginTrans();
    auto cus = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
    auto ro = rgt.openRecordset(QStringLiteral("RGTROLIST"));
    auto mat = rgt.openRecordset(QStringLiteral("RGTROMAT"));
    auto lab = rgt.openRecordset(QStringLiteral("RGTROLAB"));
    addRow(cus, {{"CUSTAG", 7},
                 {"CUSNO", "C7"},
                 {"Name", "Seven Paving"},
                 {"ADDRESS1", "1 Main St"},
                 {"CITY", "Joliet"},
                 {"State", "IL"}});
    for (int o = 1; o <= kOrders; ++o) {
        addRow(ro, {{"RGTROTAG", o},
                    {"RGTRONO", QString::number(1000 + o)},
                    {"FDATE", "03/01/2025"},
                    {"CUSTAG", 7},
                    {"CONO", Value::integer(1)},
                    {"JOBNO", "   100"},
                    {"UNITNO", "T-12"},
                    {"MAKE", "Mack"},
                    {"MODEL", "Granite"},
                    {"VIN", "1M2AX07C0AM000001"},
                    {"LUBRICATE", "Yes"},
                    {"INSTRUCTIONS", "Check brakes, replace pads and rotors as needed; road test before release "
                                     "and note anything else found during the inspection."},
                    {"OTHERCHARGES", 25.0},
                    {"TAX", 12.5}});
        for (int l = 1; l <= kLines; ++l) {
            addRow(mat, {{"RGTROMTAG", o * 100 + l},
                         {"RGTROTAG", o},
                         {"ISNTAG", l},
                         {"QTY", 2.0},
                         {"UNIT", "EA"},
                         {"Desc", "Brake pad set, front axle"},
                         {"UNITPRICE", 42.5},
                         {"AMOUNT", 85.0}});
            addRow(lab, {{"RGTROLTAG", o * 100 + l},
                         {"RGTROTAG", o},
                         {"LDATE", "20250301"},
                         {"LABORRATE", Value::single(65)},
                         {"BT", Value::single(1.5)},
                         {"TASK", "Replace pads and rotors"}});
        }
        // These values are the key that finds the tags again: DBTAG 1 is what buildDocument puts
        // in lngDBTAG, and OrderFloor's first query repeats all four constants. The trailing blank
        // in "RO " counts, because SQLite compares it like any other character.
        addRow(tags, {{"DBTAG", 1}, {"DOCCODE", "RGT"}, {"DOCTAG", 1}, {"ITEMCODE", "RO "}, {"ITEMTAG", o}});
    }
    ws.commitTrans(true);
    ws.close();
    userWs.commitTrans(true);
    userWs.close();
}

// The print window's run: every tagged order, as the window loads.
std::unique_ptr<frmRGTRO05> buildDocument()
{
    // The paths, the tag and the bookmark are set before load(), as load() takes no arguments and
    // builds the document from what the window holds at that moment.
    auto w = std::make_unique<frmRGTRO05>();
    w->strDATAPATH = site();
    w->strUSERPATH = user();
    w->lngDBTAG = 1;
    w->strRGTROBookmark = QStringLiteral(" ");
    w->load();
    return w;
}

// Hands over the function and not a finished window, so the helper decides when, and how often,
// the document is built.
void BM_OrdersBuiltAndWrittenAsPdf(benchmark::State& state)
{
    rtbench::documentAsPdf(state, buildDocument);
}

// ---- the floor ---------------------------------------------------------------------------------

QString floorFile(const char* name) { return benchDir() + QStringLiteral("/floor-%1.sqlite").arg(QLatin1String(name)); }

// Plain copies of the site's and the user's files (bench/floortables.h), made once
// (rtbench::makeOnce: under the site's lock held alone).
void buildFloor()
{
    // The list names the files the lambda creates, and both have to change together. The site and
    // user databases must already be filled, since the copies are taken from them.
    rtbench::makeOnce(site(), {floorFile("rgt"), floorFile("bnw"), floorFile("main"), floorFile("user")}, [] {
        rtbench::copyAsPlainTables(site() + QStringLiteral("/CVLRGT.mdb"), floorFile("rgt"));
        rtbench::copyAsPlainTables(site() + QStringLiteral("/CVLBNW.mdb"), floorFile("bnw"));
        rtbench::copyAsPlainTables(site() + QStringLiteral("/MAIN.mdb"), floorFile("main"));
        rtbench::copyAsPlainTables(user() + QStringLiteral("/CVLUSER.mdb"), floorFile("user"));
    });
}

using rtbench::DrawFloor;
using Place = DrawFloor::Place;

// Copies the column into a QString, which is needed because SQLite's own pointer dies at the next
// step or reset of the statement. NULL gives an empty string.
QString textOf(sqlite3_stmt* s, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? QString::fromUtf8(t) : QString();
}

// An amount as the documents show it ("##,###.00" and its kind): blank for 0.

// The lines of a text of at most `limit` characters, each broken at the last blank past `floor`.
QStringList brokenLines(const QString& text, int limit, int floor)
{
    QStringList out;
    QString rest = text.trimmed();
    while (rest.size() > limit) {
        // The search starts at index `limit` itself, so a line may be exactly `limit` characters
        // long with the blank right after it. With 90 and 50, the site's instructions have blanks
        // at 82 and 91: the first line takes 82 characters and the remaining 42 form the second.
        qsizetype cut = rest.lastIndexOf(u' ', limit);
        // Covers both a blank too far left and no blank at all (-1): the text is then cut hard at
        // `limit`. As `floor` is above 0 in the calls here, each pass removes something and the
        // loop ends.
        if (cut < floor) cut = limit;
        out << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    if (!rest.isEmpty()) out << rest;
    return out;
}

// The printed orders read and laid out as the print window reads and lays them out: the tagged
// orders of the user's tag list in tag order, each with its type, company and customer, its
// material lines with their part numbers and its labor lines through their indexes, drawn as the
// printout draws an order (the page frame and header with its eighteen field boxes, the
// lubrication row and the comments, the parts and labor tables with their headings and totals,
// page breaks at the same rows, the closing block with the notice and the eight total lines) into
// a report document (bench/drawfloor.h), then the document painted into a PDF.
class OrderFloor {
public:
    // The schema names u, m and b are the attached user, company and inventory files. SQLite
    // resolves table names when it prepares a statement, so the connection must have them attached
    // before this runs. The page is 12240 by 15840 twips, Letter paper at 1440 to the inch.
    explicit OrderFloor(sqlite3* db)
        : tags_(db, "SELECT ITEMTAG FROM u.TAGLIST WHERE DBTAG = 1 AND DOCCODE = 'RGT' COLLATE NOCASE AND DOCTAG = 1"
                    " AND ITEMCODE = 'RO ' COLLATE NOCASE ORDER BY DBTAG, DOCCODE COLLATE NOCASE, DOCTAG,"
                    " ITEMCODE COLLATE NOCASE, ITEMTAG"),
          order_(db, "SELECT CONO, JOBNO, RGTRONO, FDATE, WRITTENBY, INSTRUCTIONS, UNITNO, MAKE, MODEL, MODELYEAR, VIN,"
                     " HOURMETER, SPEEDOMETER, TOWDOCNO, CONTACT, LUBRICATE, CHANGEOIL, RETAINPARTS, DISCARDPARTS,"
                     " OTHERCHARGES, GASOILGREASE, ACCESSORIES, TAX, ROTYPE, ROTTAG, ALLOCATIONNO, CUSPONO, CUSTAG"
                     " FROM RGTROLIST WHERE RGTROTAG = ?"),
          type_(db, "SELECT ISINTERNAL FROM ROTYPES WHERE ROTTAG = ?"),
          company_(db, "SELECT CONAME, ADDRESS1, ADDRESS2, CITY, State, ZIP, INFOLINE1, INFOLINE2 FROM m.COLIST"
                       " WHERE CONO = ?"),
          customer_(db, "SELECT CUSNO, Name, ADDRESS1, ADDRESS2, CITY, State, ZIP FROM CUSTOMERS WHERE CUSTAG = ?"),
          parts_s(db, "SELECT AMOUNT, ISNTAG, QTY, UNIT, UNITPRICE, Desc FROM RGTROMAT WHERE RGTROTAG = ?"
                      " ORDER BY RGTROTAG, RGTROMTAG"),
          part_(db, "SELECT PARTNO FROM b.INVENTORY WHERE ISNTAG = ?"),
          labor_s(db, "SELECT LABORRATE, BT, TASKMEMO, TASK FROM RGTROLAB WHERE RGTROTAG = ?"
                      " ORDER BY RGTROTAG, LDATE COLLATE NOCASE, RGTROLTAG"),
          draw_(QStringLiteral("Courier New"), 8, 80, true, 12240, 15840)
    {
    }

    const rt::report::Document& document() const { return draw_.document(); }
    int pages() const { return draw_.pageCount(); }

    // Reads the whole tag list and resets its statement before anything is drawn. The first order
    // uses the page the document already has; the later ones each begin a new one.
    void printAll()
    {
        std::vector<int> tags;
        while (tags_.step()) tags.push_back(sqlite3_column_int(tags_.s, 0));
        tags_.reset();
        for (size_t i = 0; i < tags.size(); ++i) print(tags[i], i > 0);
    }

private:
    // One table's look plus its state on the current page. `columns` holds width and text
    // placement, and both tables' widths add up to kFull (1800 + 900 + 700 + 5560 + 1000 + 1100 =
    // 11060). `headingStep` is the distance sectionTop_ moves before the heading is drawn;
    // `pending` means this page has no heading for the table yet.
    struct Table {
        QString title;
        std::vector<std::pair<int, Place>> columns;
        std::vector<QString> captions;
        int headingStep = 0;
        bool pending = true;
    };
    // All measures are twips. kRight is x0 + kFull, 520 + 11060. A row that ends at or past
    // kRowLimit fills the page; a total row may run on to kTotalLimit, as it follows the last row
    // without a page check.
    static constexpr int kRow = 250, kBox = 450, kFull = 11060, kRowLimit = 14000, kTotalLimit = 14250,
                         kHeadingRoom = 13000, kRight = 11580, x0 = 520;

    // Copies everything it needs from the order's row, resets the statement, then looks up company
    // and customer and draws the sections from top to bottom. The sections pass positions on
    // through the members, so their order matters. A tag without an order draws nothing.
    void print(int roTag, bool newPage)
    {
        Stmt& r = order_;
        sqlite3_bind_int(r.s, 1, roTag);
        if (!r.step()) {
            // The reset is needed on this path too: SQLite refuses to bind a new value to a
            // statement that has been stepped and not reset.
            r.reset();
            return;
        }
        auto f = [&](int i) { return textOf(r.s, i); };
        const int cono = sqlite3_column_int(r.s, 0);
        QString no = f(2), date = f(3), writtenBy = f(4), instructions = f(5);
        // Here the query's order is not the order of the boxes: column 10 (VIN) comes before
        // column 9 (MODELYEAR), as pageHeader reads b[3] as VIN and b[4] as model year. Nine
        // entries are filled and the other five stay empty.
        const QString boxes[14] = {f(6), f(7), f(8), f(10), f(9), f(11), f(12), f(13), f(14)};
        auto mark = [](const QString& flag) {
            return flag.trimmed() == QLatin1String("Yes") ? QStringLiteral("X") : QStringLiteral(" ");
        };
        lubricate_ = mark(f(15));
        changeOil_ = mark(f(16));
        retain_ = mark(f(17));
        discard_ = mark(f(18));
        other_ = sqlite3_column_double(r.s, 19);
        gas_ = sqlite3_column_double(r.s, 20);
        freight_ = sqlite3_column_double(r.s, 21);
        tax_ = sqlite3_column_double(r.s, 22);
        bool allocation = f(23).trimmed() == QLatin1String("I");
        const int rotTag = sqlite3_column_int(r.s, 24);
        // An order counts as an allocation if its own ROTYPE is "I" or if its type row has
        // ISINTERNAL set. The type is looked up only when the first test fails and the order has a
        // type tag. The result picks both the caption and the column, 25 or 26, of one header box.
        if (!allocation && rotTag != 0) {
            sqlite3_bind_int(type_.s, 1, rotTag);
            if (type_.step()) allocation = sqlite3_column_int(type_.s, 0) != 0;
            type_.reset();
        }
        const QString poCaption = allocation ? QStringLiteral("ALLOCATION NO.") : QStringLiteral("CUSTOMER PO");
        const QString poValue = f(allocation ? 25 : 26);
        const int cusTag = sqlite3_column_int(r.s, 27);
        r.reset();
        QString co[8], cus[7];
        sqlite3_bind_int(company_.s, 1, cono);
        if (company_.step())
            for (int i = 0; i < 8; ++i) co[i] = textOf(company_.s, i).trimmed();
        company_.reset();
        sqlite3_bind_int(customer_.s, 1, cusTag);
        if (customer_.step())
            for (int i = 0; i < 7; ++i) cus[i] = textOf(customer_.s, i);
        customer_.reset();
        // Captures the strings and arrays by value, since the same header is drawn again at every
        // page break, long after the order's row is gone. Only the page state is reached through
        // `this`.
        header_ = [=, this] {
            pageHeader(no, date, boxes, poCaption, poValue, writtenBy, co, cus);
        };
        newPage_ = newPage;
        partsTotal_ = laborTotal_ = 0;
        tableRow_ = 0;
        header_();
        comments(instructions);
        partsTable(roTag);
        laborTable(roTag);
        totals();
    }

    // Starts a page and resets what belongs to it: the section position, the full flag and both
    // tables' pending headings. newPage_ is taken from the caller just for an order's first
    // header; it is set to true at the end, so each later call for that order opens another page.
    void pageHeader(const QString& no, const QString& date, const QString (&b)[14], const QString& poCaption,
                    const QString& poValue, const QString& writtenBy, const QString (&co)[8], const QString (&cus)[7])
    {
        if (newPage_) draw_.newPage();
        draw_.frame(500, 600, 11100, 15840 - 500 - 600, 30);
        draw_.text(12240 / 2, 200, QStringLiteral("REPAIR ORDER"), QStringLiteral("Arial"), 12, true, true);
        auto centred = [&](const QString& line, double size, bool bold, int y) {
            if (line.trimmed().isEmpty()) return;
            draw_.text(3400 + 2500, y, line, QStringLiteral("Arial"), size, bold, true);
        };
        centred(co[0], 16, true, 700);
        centred(co[1] + QStringLiteral(" ") + co[2], 12, false, 1100);
        centred(co[3] + QStringLiteral(", ") + co[4] + QStringLiteral("  ") + co[5], 12, false, 1360);
        centred(co[6], 8, true, 1800);
        centred(co[7], 8, true, 2000);
        const QString city = cus[4] + QStringLiteral(", ") + cus[5] + QStringLiteral("  ") + cus[6];
        struct Box {
            int top, left, width;
            QString caption, value;
        };
        // The boxes form a grid with rows kBox apart, from 620 down to 3320, so the header ends at
        // 3770. The widths in each of the three full rows add up to kFull; the narrower boxes on
        // the right begin at 8180, which is x0 + 7660.
        const Box boxes[] = {
            {1070, 8180, 3400, QStringLiteral("DATE"), QStringLiteral("        ") + date},
            {1520, 8180, 3400, QStringLiteral("CUSTOMER NO."), cus[0]},
            {1970, 8180, 3400, QStringLiteral("CUSTOMER NAME"), cus[1]},
            {2420, x0, 1600, QStringLiteral("UNIT NUMBER"), b[0]},
            {2420, x0 + 1600, 2060, QStringLiteral("MAKE"), b[1]},
            {2420, x0 + 3660, 4000, QStringLiteral("MODEL"), b[2]},
            {2420, x0 + 7660, 3400, QStringLiteral("ADDRESS"), cus[2].trimmed()},
            {2870, x0, 3060, QStringLiteral("VIN"), b[3]},
            {2870, x0 + 3060, 1000, QStringLiteral("MODEL YEAR"), b[4]},
            {2870, x0 + 4060, 1200, QStringLiteral("HOUR METER"), b[5]},
            {2870, x0 + 5260, 1200, QStringLiteral("ODOMETER"), b[6]},
            {2870, x0 + 6460, 1200, QStringLiteral("TOW DOC. #"), b[7]},
            {2870, x0 + 7660, 3400, QStringLiteral(" "), cus[3].trimmed()},
            {3320, x0, 3000, QStringLiteral("CONTACT"), b[8]},
            {3320, x0 + 3000, 2460, poCaption, poValue},
            {3320, x0 + 5460, 2200, QStringLiteral("WRITTEN BY"), writtenBy},
            {3320, x0 + 7660, 3400, QStringLiteral("CITY/STATE/ZIP"), city},
        };
        draw_.fieldBox(8180, 620, 3400, kBox, QStringLiteral("REPAIR ORDER NO."), QString(20, u' ') + no, true);
        for (const Box& box : boxes) draw_.fieldBox(box.left, box.top, box.width, kBox, box.caption, box.value);
        sectionTop_ = 3320;
        lastBottom_ = sectionTop_ + kBox;
        pageFull_ = false;
        parts_.pending = labor_.pending = true;
        newPage_ = true;
    }

    // Draws the row's frame and two empty squares, each 200 wide and set 50 below the row's top.
    // The callers write the X themselves, 40 to the right of the square's edge (1800 and 1840), so
    // the two offsets have to move together.
    void markRow(int y, int square1, int square2)
    {
        draw_.frame(x0, y, kRight - x0, 300, 10);
        for (int square : {square1, square2}) draw_.frame(x0 + square, y + 50, 200, 200, 20);
    }

    void commentsHeading()
    {
        draw_.headingBox(x0, textLine_, kFull, 400, QStringLiteral("COMMENTS"), 14, true);
        textLine_ += 420;
        lastBottom_ = textLine_;
    }

    // Draws the lubrication row only if one of its two flags is marked, then the heading and the
    // broken text. With the row, the text begins at 3770 + 300 + 420 = 4490; the site's two lines
    // end at 5090 and leave sectionTop_ at 5190.
    void comments(const QString& instructions)
    {
        textLine_ = sectionTop_ + kBox;
        if (lubricate_ == QLatin1String("X") || changeOil_ == QLatin1String("X")) {
            const int y = textLine_;
            markRow(y, 1800, 3900);
            const QString arial = QStringLiteral("Arial");
            draw_.text(x0 + 500, y + 40, QStringLiteral("LUBRICATE"), arial, 10, true);
            draw_.text(x0 + 1840, y + 40, lubricate_, arial, 10, true);
            draw_.text(x0 + 2500, y + 40, QStringLiteral("CHANGE OIL"), arial, 10, true);
            draw_.text(x0 + 3940, y + 40, changeOil_, arial, 10, true);
            textLine_ += 300;
        }
        commentsHeading();
        for (const QString& line : brokenLines(instructions, 90, 50)) {
            // The break waits until another line really comes, so text that ends just at the limit
            // opens no empty page. The new page repeats the heading but not the lubrication row.
            if (pageFull_) {
                header_();
                textLine_ = sectionTop_ + kBox;
                commentsHeading();
            }
            draw_.text(600, textLine_, line, QStringLiteral("Courier New"), 10);
            textLine_ += 300;
            lastBottom_ = textLine_;
            if (textLine_ >= kRowLimit) pageFull_ = true;
        }
        sectionTop_ = textLine_ + 100;
    }

    // Draws the title bar, 400 high, and the captions, 250 high, so the first row sits 650 below
    // the top. In the site's orders sectionTop_ goes from 5190 to 5640 for the parts, and
    // tableRow_ becomes 6290.
    void heading(Table& t)
    {
        sectionTop_ += t.headingStep;
        const int top = sectionTop_;
        draw_.headingBox(x0, top, kFull, 400, t.title, 14, true);
        int x = x0;
        for (size_t c = 0; c < t.columns.size(); ++c)
            x = draw_.headingBox(x, top + 400, t.columns[c].first, kRow, t.captions[c], 8, false);
        tableRow_ = top + 650;
        t.pending = false;
    }

    // The one place where a table breaks across pages. A full page gets its new header first; that
    // marks the heading pending, so the heading is drawn next and sets tableRow_ anew. Swapping
    // the two checks would put the row at the old page's position. Missing texts print as empty
    // cells.
    void row(Table& t, const std::vector<QString>& texts)
    {
        if (pageFull_) header_();
        if (t.pending) heading(t);
        int x = x0;
        for (size_t c = 0; c < t.columns.size(); ++c)
            x = draw_.cellIn(x, tableRow_, t.columns[c].first, kRow, c < texts.size() ? texts[c] : QString(),
                             t.columns[c].second, QStringLiteral("Courier New"), 8, false);
        lastTextY_ = tableRow_ + kRow / 4;
        tableRow_ += kRow;
        // Moves along with tableRow_ so that the next table's heading can be placed from it.
        // totalRow leaves it alone: after ten parts and their total, tableRow_ is 9040 and
        // sectionTop_ 8140, and the labor step of 1350 puts that heading at 9490, 450 below the
        // total.
        sectionTop_ += kRow;
        lastBottom_ = tableRow_;
        if (tableRow_ >= kRowLimit) pageFull_ = true;
    }

    // Prints one entry as as many rows as its text needs. The other cells are filled on the first
    // row only, and a page break may fall between two rows of the same entry. An empty text still
    // gives one row, so its amounts are not lost.
    void item(Table& t, const std::vector<QString>& first, int textColumn, const QString& text, int limit, int floor)
    {
        QStringList lines = brokenLines(text, limit, floor);
        if (lines.isEmpty()) lines << QString();
        const std::vector<QString> blank(first.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            std::vector<QString> cells = i == 0 ? first : blank;
            cells[size_t(textColumn)] = lines[i];
            row(t, cells);
        }
    }

    // Draws in bold right under the last row without looking at pageFull_, so a total is never
    // parted from that row by a page break. Both callers pick an offset that makes the cells end
    // at the table's right edge: 8160 + 1800 + 1100 = 11060.
    void totalRow(const std::vector<std::pair<int, Place>>& cells, int offset, const std::vector<QString>& texts)
    {
        int x = x0 + offset;
        for (size_t c = 0; c < cells.size(); ++c)
            x = draw_.cellIn(x, tableRow_, cells[c].first, kRow, texts[c], cells[c].second,
                             QStringLiteral("Courier New"), 8, true);
        lastTextY_ = tableRow_ + kRow / 4;
        tableRow_ += kRow;
        lastBottom_ = tableRow_;
        if (tableRow_ >= kTotalLimit) pageFull_ = true;
    }

    // Keeps parts_s open while rows are drawn and pages break; the part number comes from a
    // statement of its own, so the loop's position is not disturbed. At least one row is drawn for
    // every order, which also gives totals() a lastTextY_ that belongs to this order.
    void partsTable(int roTag)
    {
        bool any = false;
        sqlite3_bind_int(parts_s.s, 1, roTag);
        while (parts_s.step()) {
            any = true;
            const double amount = sqlite3_column_double(parts_s.s, 0);
            const int isnTag = sqlite3_column_int(parts_s.s, 1);
            QString partNo = QStringLiteral(" ");
            if (isnTag != 0) {
                sqlite3_bind_int(part_.s, 1, isnTag);
                // A line without an inventory tag shows a blank part number; a tag that has no
                // inventory row shows ten question marks.
                partNo = part_.step() ? textOf(part_.s, 0) : QString(10, u'?');
                part_.reset();
            }
            partsTotal_ += amount;
            item(parts_,
                 {partNo, rtbench::amountText(sqlite3_column_double(parts_s.s, 2)), textOf(parts_s.s, 3), QString(),
                  rtbench::amountText(sqlite3_column_double(parts_s.s, 4)), rtbench::amountText(amount)},
                 3, textOf(parts_s.s, 5), 60, 30);
        }
        parts_s.reset();
        if (any) {
            totalRow({{1800, Place::Left}, {1100, Place::Right95}}, 8160,
                     {QStringLiteral("Total Materials:"), rtbench::amountText(partsTotal_)});
            return;
        }
        // An order without material lines still prints the parts heading and one empty row, with
        // no total. Past kHeadingRoom they move to a new page together.
        if (parts_.pending && sectionTop_ > kHeadingRoom) pageFull_ = true;
        row(parts_, {});
    }

    void laborTable(int roTag)
    {
        bool any = false;
        sqlite3_bind_int(labor_s.s, 1, roTag);
        while (labor_s.step()) {
            const float rate = float(sqlite3_column_double(labor_s.s, 0));
            // Lines without a rate, NULL included as SQLite reads it as 0, are neither printed nor
            // counted. An order with only such lines gets no labor table at all.
            if (rate == 0) continue;
            any = true;
            const float hours = float(sqlite3_column_double(labor_s.s, 1));
            const float charge = float(std::nearbyint(double(hours) * double(rate) * 100) / 100);
            laborTotal_ += double(charge);
            // Keeps the labor heading from starting at the foot of a page. If the parts total
            // ended at 13250, the heading would come at 13700 and its first row at 14350, beyond
            // kRowLimit.
            if (labor_.pending && tableRow_ > kHeadingRoom) pageFull_ = true;
            const QString memo = textOf(labor_s.s, 2);
            item(labor_, {rtbench::amountText(hours), QString(), rtbench::amountText(rate), rtbench::amountText(charge)},
                 1, memo.trimmed().isEmpty() ? textOf(labor_s.s, 3) : memo, 56, 30);
        }
        labor_s.reset();
        if (!any) return;
        totalRow({{1400, Place::Left}, {1400, Place::Right95}}, 8260,
                 {QStringLiteral("Total Labor:"), rtbench::amountText(laborTotal_)});
        sectionTop_ += 2 * kRow;
    }

    void totals()
    {
        const QString arial = QStringLiteral("Arial"), courier = QStringLiteral("Courier New");
        // The closing block has a fixed place at the foot of the page, so it needs a page whose
        // text ends above it. In the site's orders the labor total is written at 12640 + 62 =
        // 12702, which is past 12040, so each of them takes a second page.
        if (lastTextY_ > 12040) {
            draw_.text(600, lastBottom_ + 60, QStringLiteral("Continued Next Page."), courier, 10);
            header_();
        }
        // The mark row is 300 high and the eight total lines are 300 each: 12640 + 300 + 8 * 300 =
        // 15340, exactly the bottom of the page frame (600 + 14740). Another line would run out of
        // the frame.
        textLine_ = 12240 + 400;
        const int y = textLine_;
        markRow(y, 3350, 5500);
        draw_.text(x0 + 50, y + 40, QStringLiteral("RETAIN PARTS FOR INSPECTION"), arial, 10, true);
        draw_.text(x0 + 3390, y + 40, retain_, arial, 10, true);
        draw_.text(x0 + 3800, y + 40, QStringLiteral("DISCARD PARTS"), arial, 10, true);
        draw_.text(x0 + 5540, y + 40, discard_, arial, 10, true);
        int ly = y + 440;
        for (const QString& line : rt::repair::print::lienLines()) {
            if (!line.isEmpty()) draw_.text(x0 + 100, ly, line, arial, 8);
            // Advances for empty lines as well, which keeps the blank spacing inside the notice.
            ly += 184;
        }
        // Tax stays out of the subtotal and is added only in the last line. For a site order: 850
        // parts + 975 labor + 25 other = 1850, and with 12.50 tax 1862.50.
        const double subtotal = partsTotal_ + laborTotal_ + other_ + gas_ + freight_;
        textLine_ += 300;
        const std::pair<const char*, double> lines[8] = {{"TOTAL LABOR", laborTotal_},
                                                         {"TOTAL PARTS", partsTotal_},
                                                         {"OTHER CHARGES", other_},
                                                         {"TOTAL GAS/OIL/GREASE", gas_},
                                                         {"TOTAL FREIGHT", freight_},
                                                         {"SUBTOTAL", subtotal},
                                                         {"TAX", tax_},
                                                         {"TOTAL AMOUNT", tax_ + subtotal}};
        for (int k = 0; k < 8; ++k) {
            const bool bold = k >= 5;
            draw_.frame(x0 + 6270, textLine_, 3000, 300);
            draw_.frame(x0 + 9270, textLine_, 1800, 300);
            draw_.text(x0 + 6370, textLine_ + 40, QString::fromLatin1(lines[k].first), arial, 10, bold);
            const QString t = rtbench::amountText(lines[k].second).trimmed();
            if (!t.isEmpty()) {
                const double w = rt::report::FontMeasure::get(courier, bold, false).width(t, 10);
                // Right-aligns the amount by subtracting its measured width from a fixed right
                // edge. The measuring must use the same font, size and boldness as the drawing, or
                // the amounts no longer line up. An amount shown as blank leaves its box empty.
                draw_.text(x0 + 10980 - int(std::lround(w)), textLine_ + 40, t, courier, 10, bold);
            }
            textLine_ += 300;
        }
    }

    Stmt tags_, order_, type_, company_, customer_, parts_s, part_, labor_s;
    DrawFloor draw_;
    Table parts_{QStringLiteral("PARTS"),
                 {{1800, Place::Centre},
                  {900, Place::Right95},
                  {700, Place::Centre},
                  {5560, Place::Left},
                  {1000, Place::Right95},
                  {1100, Place::Right95}},
                 {QStringLiteral("Part Number"), QStringLiteral("Qty."), QStringLiteral("Unit"),
                  QStringLiteral("Description"), QStringLiteral("Unit Price"), QStringLiteral("Amount")},
                 kBox};
    Table labor_{QStringLiteral("LABOR"),
                 {{1200, Place::Right95}, {7060, Place::Left}, {1400, Place::Right95}, {1400, Place::Right95}},
                 {QStringLiteral("Hours"), QStringLiteral("Task"), QStringLiteral("Rate"), QStringLiteral("Labor Charge")},
                 3 * kBox};
    // Redraws the current order's header with the values captured in print(), which replaces it
    // for each order.
    std::function<void()> header_;
    // pageFull_ is a request, not an action: whoever draws the next line or row sees it and calls
    // header_, which clears it.
    bool newPage_ = false, pageFull_ = false;
    // Vertical positions on the current page. textLine_ serves the free text and the closing
    // block, tableRow_ the next table row, sectionTop_ the next heading, lastBottom_ the end of
    // what was drawn, and lastTextY_ the last table text, which decides whether the closing block
    // still fits.
    int sectionTop_ = 0, lastBottom_ = 0, textLine_ = 0, tableRow_ = 0, lastTextY_ = 0;
    double partsTotal_ = 0, laborTotal_ = 0, other_ = 0, gas_ = 0, freight_ = 0, tax_ = 0;
    QString lubricate_, changeOil_, retain_, discard_;
};

void BM_FloorReadLaidOutAsPdf(benchmark::State& state)
{
    buildFloor();
    // The repair-order copy is the main database, so its tables need no prefix; the names b, m and
    // u given here are the ones OrderFloor's queries use.
    rtbench::floorAsPdf<OrderFloor>(state, floorFile("rgt"),
                                    ("ATTACH '" + floorFile("bnw").toUtf8() + "' AS b; ATTACH '" +
                                     floorFile("main").toUtf8() + "' AS m; ATTACH '" + floorFile("user").toUtf8() +
                                     "' AS u"));
}

// The first and the last kEnds orders drawn into one document: the later orders of a long run
// must cost what the first did.
void BM_FirstAndLastOrders(benchmark::State& state)
{
    rtbench::InstalledDesk desk;
    QStringList bookmarks;
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksLIST"));
        auto rs = ws.openDatabase(site() + QStringLiteral("/CVLRGT.mdb")).openRecordset(QStringLiteral("RGTROLIST"));
        rs.setIndex(QStringLiteral("RGTROTAG"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) bookmarks << rs.bookmark();
        // Lets go of the recordset before its workspace is closed. The bookmarks gathered so far
        // are kept for the timed loop.
        rs = rt::db::Recordset();
        ws.close();
    }
    double first = 0, last = 0;
    for (auto _ : state) {
        rt::report::ReportControl vsp;
        vsp.setMarginLeft(500);
        vsp.setMarginRight(500);
        vsp.setMarginTop(700);
        vsp.setMarginBottom(500);
        vsp.StartDoc();
        QElapsedTimer t;
        for (int i = 0; i < bookmarks.size(); ++i) {
            // One timer measures both ends: it starts at order 0 and again at the first of the
            // last kEnds, index 270 of 300. The first span is read at index 29, the last after the
            // loop and before EndDoc, so neither includes finishing the document.
            if (i == 0 || i == bookmarks.size() - kEnds) t.start();
            PrintRepairOrder(site(), bookmarks[i], vsp, nullptr, i > 0);
            if (i == kEnds - 1) first = double(t.nsecsElapsed()) / 1e6;
        }
        last = double(t.nsecsElapsed()) / 1e6;
        vsp.EndDoc();
    }
    // Milliseconds, taken from the most recent pass of the loop; the registration below allows
    // just one pass per repetition.
    state.counters["first30_ms"] = first;
    state.counters["last30_ms"] = last;
}

// One iteration is a whole run over all orders, so the spread comes from the repetitions, and only
// their aggregates are reported.
BENCHMARK(BM_OrdersBuiltAndWrittenAsPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorReadLaidOutAsPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstAndLastOrders)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);

}   // namespace

// buildSite goes to the runner as a setup function; none of the benchmarks here calls it, though
// all of them read the site it makes.
int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv, buildSite); }
