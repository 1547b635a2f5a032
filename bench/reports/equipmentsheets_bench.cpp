// The summary sheet by equipment number over one job's usage lines, run as its window runs it
// (EquipmentSheets::byEquipment: every line of the dates tested for a non-reimbursable group-A
// code, named (equipment, category, subcategory), priced at its hourly rate and written into
// EBSBUFFER in batches of 256 rows, each committed before a yield to the window system; then the
// sheet drawn from the buffer in equipment order, thirteen cells a line, with equipment and report
// totals), beside the floor: the same lines selected, named, priced, inserted and committed every
// 256 rows with prepared statements on plain copies of the tables, then read back in equipment
// order, summed, and drawn as the same cells (recorded as a document's operations).
//
// Two jobs of 10,000 and of $RIGTALLY_BENCH_LINES usage lines (default 100,000), both over 500
// pieces of equipment, 10 period endings and 50 subcategories of one rate row with two dated sets
// each. The sites are built once below $RIGTALLY_BENCH_DIR (default /dev/shm) and reused; each
// benchmark runs $RIGTALLY_BENCH_REPS repetitions (default 3); the counters give the time per line
// and the process's peak memory.

#include "benchside.h"
#include "benchreps.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "drawfloor.h"
#include "floortables.h"

#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "platform/schema/builder.h"
#include "reports/frame/equipmentsheets.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHash>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>

using rt::db::Value;

namespace {

constexpr int kPeriods = 10;
constexpr int kSubcats = 50;
constexpr int kEquipment = 500;
// Counts rows written to the buffer, not usage lines read: skipped lines do not bring a commit
// nearer.
constexpr int kCommit = 256;

// Size of the larger job. An unset, unreadable or negative variable falls back to the default.
int bigJob()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_LINES");
    return n > 0 ? n : rtbench::sized(100000, 400);
}

QString dir(int lines) { return rtbench::benchDir(QStringLiteral("equipment/%1").arg(lines)); }
QString siteDb(int lines, const char* name)
{
    return dir(lines) + QStringLiteral("/site/") + QLatin1String(name) + QStringLiteral(".mdb");
}
QString userFolder(int lines) { return dir(lines) + QStringLiteral("/user"); }
// The floor's plain copies of the site's files and the user's (bench/floortables.h).
QString floorDb(int lines) { return dir(lines) + QStringLiteral("/floor-rgt.sqlite"); }
QString floorMain(int lines) { return dir(lines) + QStringLiteral("/floor-main.sqlite"); }
QString floorUser(int lines) { return dir(lines) + QStringLiteral("/floor-user.sqlite"); }
// Three digits with leading zeros, so 7 gives "007". The code list and the usage lines both build
// their codes here and therefore match as text.
QString code(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// ------------------------------------------------------------------ the site

void buildSite(int n)
{
    // ETLIST is the last table filled, and its full count of n is reached only with the final
    // commit, so a build that was broken off is not taken for a finished one.
    if (rtbench::holdsRows(siteDb(n, "CVLRGT"), QStringLiteral("ETLIST"), n)) return;
    rtbench::createSite(dir(n) + QStringLiteral("/site"), {"MAIN", "CVLRGT"}, userFolder(n));
    // The floor's copies belong to the rows of the former site and have to go with it, or the two
    // sides would measure different data.
    for (const QString& f : {floorDb(n), floorMain(n), floorUser(n)}) QFile::remove(f);
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(siteDb(n, "MAIN"));
    auto rgt = ws.openDatabase(siteDb(n, "CVLRGT"));
    ws.beginTrans();
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    rtbench::addRow(job, {{"CONO", Value::integer(1)},
                          {"JOBNO", QStringLiteral("   100")},
                          {"JOBNAME", QStringLiteral("North Tunnel")}});
    auto cca = main.openRecordset(QStringLiteral("CCALIST"));
    // Only code 009 is non-reimbursable. One usage line in ten carries it, so 9,000 of 10,000
    // lines are left for the sheet.
    for (int c = 0; c < 10; ++c)
        rtbench::addRow(cca, {{"CONO", Value::integer(1)},
                              {"JOBNO", QStringLiteral("   100")},
                              {"COSTCODEA", code(c)},
                              {"DESCA", QStringLiteral("Code %1").arg(c)},
                              {"NONREIM", c == 9}});
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int e = 1; e <= kEquipment; ++e)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(e)},
                             {"EQNO", QStringLiteral("EQ%1").arg(e, 5, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Excavator number %1").arg(e)}});
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    for (int c = 1; c <= 5; ++c)
        rtbench::addRow(cat, {{"CATTAG", Value::integer(c)},
                              {"CATCODE", QStringLiteral("CAT%1").arg(c)},
                              {"CATNAME", QStringLiteral("Category %1").arg(c)}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rate = rgt.openRecordset(QStringLiteral("SCRATES"));
    auto dated = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    // The category is 1 + s % 5 here and in the usage lines, so a line's own CATTAG agrees with
    // that of its subcategory.
    for (int s = 1; s <= kSubcats; ++s) {
        rtbench::addRow(sub, {{"SCTAG", Value::integer(s)},
                              {"CATTAG", Value::integer(1 + s % 5)},
                              {"SUBCAT", QStringLiteral("SC%1").arg(s)},
                              {"SCNAME", QStringLiteral("Subcategory %1").arg(s)}});
        rtbench::addRow(rate, {{"SCTAG", Value::integer(s)},
                               {"RATECODE", QStringLiteral("A")},
                               {"SCDTAG", Value::integer(s)},
                               {"HOURLY", Value::single(40 + s)}});
        // The usage days run from January 4 to March 13, 2021, so the second set takes effect
        // within them. Subcategory 8 has 58 in the first set and 59 from February 1.
        for (int k = 0; k < 2; ++k)
            rtbench::addRow(dated, {{"SCDTAG", Value::integer(s)},
                                    {"LDATE", k == 0 ? QStringLiteral("20200101") : QStringLiteral("20210201")},
                                    {"HOURLY", Value::single(50 + s + k)}});
    }
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < n; ++i) {
        const int pe = 1 + i % kPeriods;
        const QDate day = QDate(2021, 1, 4).addDays(7 * (pe - 1) + i % 6);
        const int s = 1 + i % kSubcats;
        rtbench::addRow(et, {{"ETTAG", Value::longValue(i + 1)},
                             {"PETAG", Value::integer(pe)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", QStringLiteral("   100")},
                             {"COSTCODEA", code(i % 10)},
                             {"EQTAG", Value::longValue(1 + i % kEquipment)},
                             {"CATTAG", Value::integer(1 + s % 5)},
                             {"SCTAG", Value::integer(s)},
                             {"RATECODE", QStringLiteral("A")},
                             {"ET", Value::single(0.5 * (1 + i % 16))},
                             {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
        // Commits in portions of 50,000 lines so that no single transaction has to hold the whole
        // of a large job.
        if (i % 50000 == 49999) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
    ws.close();
}

// ------------------------------------------------------------------ the run

struct RunResult {
    // What a side reports about its work, so that the two can be compared: buffer rows and pages.
    // The count is a double because benchmark counters are.
    double rows = 0;
    int pages = 0;
};

// Does what is timed for the window's side, from opening the databases through filling the buffer
// and drawing to closing them. The usage tables come from CVLRGT, the three cost code lists from
// MAIN, and the buffer lies in the user's database.
RunResult runSheet(int n)
{
    rt::report::ReportControl vsp;
    vsp.setOrientation(1);
    auto wsMain = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    auto wsRgt = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto wsUser = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    rt::reports::EquipmentSources s;
    s.mainWorkspace = wsMain;
    s.rgtWorkspace = wsRgt;
    s.userWorkspace = wsUser;
    s.main = wsMain.openDatabase(siteDb(n, "MAIN"));
    auto rgt = wsRgt.openDatabase(siteDb(n, "CVLRGT"));
    s.user = wsUser.openDatabase(userFolder(n) + QStringLiteral("/CVLUSER.mdb"));
    s.userFolder = userFolder(n);
    for (auto [rs, name] : {std::pair{&s.ETLIST, "ETLIST"},
                            {&s.EQUIPMENT, "EQUIPMENT"},
                            {&s.CATCODES, "CATCODES"},
                            {&s.SUBCATS, "SUBCATS"},
                            {&s.SCRATES, "SCRATES"},
                            {&s.SCRDETAIL, "SCRDETAIL"}})
        *rs = rgt.openRecordset(QLatin1String(name));
    s.CCALIST = s.main.openRecordset(QStringLiteral("CCALIST"));
    s.CCBLIST = s.main.openRecordset(QStringLiteral("CCBLIST"));
    s.CCCLIST = s.main.openRecordset(QStringLiteral("CCCLIST"));
    rt::reports::EquipmentSelection sel;
    sel.cono = 1;
    sel.jobNo = QStringLiteral("   100");
    // Periods and dates both cover the whole job, so the selection drops no line by itself. The
    // floor has the same limits written into its loop and its date test, and the two must be
    // changed together.
    sel.firstPETag = 1;
    sel.lastPETag = kPeriods;
    sel.beginKey = QStringLiteral("20210103");
    sel.endKey = QStringLiteral("20210313");
    sel.beginDate = QStringLiteral("01/03/2021");
    sel.endDate = QStringLiteral("03/13/2021");
    sel.coName = QStringLiteral("Acme Builders");
    sel.jobName = QStringLiteral("North Tunnel");
    vsp.StartDoc();
    // The first callback does nothing. The second handles the waiting window events and returns
    // true each time, so the run also pays for the yields between its batches.
    rt::reports::EquipmentSheets sheets(
        vsp, [] {}, [] {
        rt::ui::doEvents();
        return true; });
    sheets.byEquipment(s, sel);
    vsp.EndDoc();
    RunResult r;
    // The pages are counted after EndDoc has closed the document, and the buffer rows while the
    // user's workspace is still open.
    r.pages = vsp.document().pageCount();
    r.rows = double(s.user.openRecordset(QStringLiteral("EBSBUFFER")).recordCount());
    wsMain.close();
    wsRgt.close();
    wsUser.close();
    return r;
}

// ------------------------------------------------------------------ the floor

struct Stmt {
    // Owns one prepared statement and finalizes it at the end of its scope, so it is passed on by
    // reference or pointer. runFloor may set s to null after finalizing it by hand, since SQLite
    // ignores a null here.
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    // True only while there is a row to read. An insert returns no row, so its step gives false
    // although it ran.
    bool step() { return sqlite3_step(s) == SQLITE_ROW; }
    void reset() { sqlite3_reset(s); }
    // A NULL column gives a null QString, which differs from an empty one; bindText depends on
    // this difference.
    QString text(int i) const { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i))); }
};

// The floor's tables: plain copies of the site's CVLRGT.mdb and MAIN.mdb and of an empty user
// CVLUSER.mdb, every table with every field, row and index (the work table's four).
void buildFloor(int n)
{
    rtbench::makeOnce(dir(n) + QStringLiteral("/site"), {floorDb(n), floorMain(n), floorUser(n)}, [n] {
        rtbench::copyAsPlainTables(siteDb(n, "CVLRGT"), floorDb(n));
        rtbench::copyAsPlainTables(siteDb(n, "MAIN"), floorMain(n));
        // The work table's copy is made from a newly created user database and not from the one
        // the run writes to, so it starts without rows.
        const QString empty = dir(n) + QStringLiteral("/floor-user.mdb");
        QFile::remove(empty);
        rt::schema::createDatabase(empty, QStringLiteral("CVLUSER"));
        rtbench::copyAsPlainTables(empty, floorUser(n));
    });
}

QString textOf(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}

void bindText(sqlite3_stmt* s, int i, const QString& t)
{
    // Turns a null QString back into NULL, so a name that was not found is stored as missing and
    // not as an empty text.
    if (t.isNull()) sqlite3_bind_null(s, i);
    else rtbench::bindText(s, i, t);
}

// Does the sheet in two passes: the usage lines are filtered, named, priced and inserted into the
// buffer, then the buffer is read back in equipment order and drawn with its totals. The names and
// rates are resolved in the first pass only; the second reads nothing but the buffer.
RunResult runFloor(int n)
{
    sqlite3* db = rtbench::openFloor(floorDb(n));
    // The buffer file is used again by each repetition, so old rows must be deleted or they would
    // be drawn twice. With a rollback journal and FULL synchronisation each commit is brought to
    // disk, which makes the batches cost what a durable commit costs. The settings come before
    // BEGIN because synchronous cannot change inside a transaction.
    rtbench::exec(db, ("ATTACH '" + floorMain(n).toUtf8() + "' AS m; ATTACH '" + floorUser(n).toUtf8() +
                       "' AS u; PRAGMA u.journal_mode=DELETE; PRAGMA u.synchronous=FULL; DELETE FROM u.EBSBUFFER")
                          .constData());
    // Run once per period. The line loop takes its columns by number, with the date at 8.
    Stmt lines(db, "SELECT COSTCODEA, EQTAG, CATTAG, SCTAG, RATECODE, SHIFTCODE, ET, FDATE, LDATE FROM ETLIST"
                   " WHERE PETAG = ? AND CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                   " ORDER BY PETAG, CONO, JOBNO COLLATE NOCASE, COSTCODEA COLLATE NOCASE, COSTCODEB COLLATE NOCASE,"
                   " COSTCODEC COLLATE NOCASE");
    Stmt nonreim(db, "SELECT NONREIM FROM m.CCALIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                     " AND COSTCODEA = ? COLLATE NOCASE");
    Stmt eq(db, "SELECT EQNO, RNAME FROM EQUIPMENT WHERE EQTAG = ?");
    Stmt cat(db, "SELECT CATCODE, CATNAME FROM CATCODES WHERE CATTAG = ?");
    Stmt sub(db, "SELECT SUBCAT, SCNAME FROM SUBCATS WHERE SCTAG = ?");
    Stmt rate(db, "SELECT SCDTAG, HOURLY FROM SCRATES WHERE SCTAG = ? AND RATECODE = ? COLLATE NOCASE");
    Stmt dated(db, "SELECT LDATE, HOURLY FROM SCRDETAIL WHERE SCDTAG = ? ORDER BY SCDTAG, LDATE COLLATE NOCASE");
    // Of the 24 columns 15 are bound; the other rates, STANDBY and st are 0 and COSTCODEA is NULL.
    // The parameter numbers therefore part from the column numbers after EQRATE: ET is parameter
    // 13, FDATE 14 and LDATE 15.
    Stmt insert(db,
                "INSERT INTO u.EBSBUFFER(EQNO, RNAME, EQTAG, CATTAG, CATCODE, CATNAME, SCTAG, SUBCAT, SCNAME, RATECODE,"
                " SHIFTCODE, EQRATE, RATE12D, RATE12W, RATE12M, RATE24D, RATE24W, RATE24M, STANDBY, ET, st, COSTCODEA,"
                " FDATE, LDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, 0, NULL, ?, ?)");
    // What the run keeps for the whole run, kept here too: each equipment's, category's and
    // subcategory's names, each code's flag and each rate as of a date, looked up once.
    struct Names {
        QString code, name;
        // A tag without a row is kept as well, with found false, so it is not looked up again.
        bool found = false;
    };
    QHash<std::int64_t, Names> eqNames, catNames, subNames;
    QHash<QString, bool> nonReimbursable;
    QHash<QString, float> rates;
    // Returns the names of a tag, read from the table on first use. The reference lies in the hash
    // and can become invalid with the next insertion into it; the line loop holds one from each of
    // three hashes, so they do not disturb one another.
    auto named = [](QHash<std::int64_t, Names>& kept, Stmt& look, std::int64_t tag) -> const Names& {
        auto it = kept.constFind(tag);
        if (it != kept.cend()) return *it;
        Names nm;
        sqlite3_bind_int64(look.s, 1, tag);
        if (look.step()) nm = {textOf(look.s, 0), textOf(look.s, 1), true};
        look.reset();
        return *kept.insert(tag, nm);
    };
    int pending = 0;
    rtbench::exec(db, "BEGIN");
    for (int pe = 1; pe <= kPeriods; ++pe) {
        sqlite3_bind_int(lines.s, 1, pe);
        while (lines.step()) {
            const char* ldate = reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 8));
            // Dates in year-first form compare correctly as text, and both limits belong to the
            // range.
            if (std::strcmp(ldate, "20210103") < 0 || std::strcmp(ldate, "20210313") > 0) continue;
            const QString code = textOf(lines.s, 0);
            auto flag = nonReimbursable.constFind(code);
            if (flag == nonReimbursable.cend()) {
                sqlite3_bind_value(nonreim.s, 1, sqlite3_column_value(lines.s, 0));
                // A code without a row in the list counts as reimbursable, because the step then
                // finds nothing and the flag stays false.
                flag = nonReimbursable.insert(code, nonreim.step() && sqlite3_column_int(nonreim.s, 0) != 0);
                nonreim.reset();
            }
            if (*flag) continue;
            const Names& e = named(eqNames, eq, sqlite3_column_int64(lines.s, 1));
            const Names& c = named(catNames, cat, sqlite3_column_int64(lines.s, 2));
            const int sctag = sqlite3_column_int(lines.s, 3);
            const Names& sb = named(subNames, sub, sctag);
            const QString rateCode = textOf(lines.s, 4);
            // The day is part of the key because the rate depends on it, for instance
            // "8|A|20210223". Lines with the same subcategory, rate code and day share one lookup.
            const QString key = QString::number(sctag) + u'|' + rateCode + u'|' + QString::fromLatin1(ldate);
            auto kept = rates.constFind(key);
            if (kept == rates.cend()) {
                // Stays 0 when the subcategory or its rate row is missing; the line is still
                // written, only without a price.
                float hourly = 0;
                if (sb.found) {
                    sqlite3_bind_int(rate.s, 1, sctag);
                    sqlite3_bind_value(rate.s, 2, sqlite3_column_value(lines.s, 4));
                    // The row's own HOURLY goes in as the starting rate, beside the dated sets of
                    // its SCDTAG and the line's day.
                    if (rate.step())
                        hourly = rtbench::rateAsOf(float(sqlite3_column_double(rate.s, 1)), dated.s,
                                                   sqlite3_column_int(rate.s, 0), ldate);
                    rate.reset();
                }
                kept = rates.insert(key, hourly);
            }
            bindText(insert.s, 1, e.found ? e.code : QString());
            bindText(insert.s, 2, e.found ? e.name : QString());
            // The value is handed on as it is, type and NULL included. A value straight from a
            // column may only be used this way, as the argument of another bind.
            sqlite3_bind_value(insert.s, 3, sqlite3_column_value(lines.s, 1));
            sqlite3_bind_value(insert.s, 4, sqlite3_column_value(lines.s, 2));
            bindText(insert.s, 5, c.found ? c.code : QString());
            bindText(insert.s, 6, c.found ? c.name : QString());
            sqlite3_bind_int(insert.s, 7, sctag);
            bindText(insert.s, 8, sb.found ? sb.code : QString());
            bindText(insert.s, 9, sb.found ? sb.name : QString());
            sqlite3_bind_value(insert.s, 10, sqlite3_column_value(lines.s, 4));
            sqlite3_bind_value(insert.s, 11, sqlite3_column_value(lines.s, 5));
            sqlite3_bind_double(insert.s, 12, *kept);
            sqlite3_bind_value(insert.s, 13, sqlite3_column_value(lines.s, 6));
            sqlite3_bind_value(insert.s, 14, sqlite3_column_value(lines.s, 7));
            sqlite3_bind_value(insert.s, 15, sqlite3_column_value(lines.s, 8));
            insert.step();
            // The reset keeps the old bindings. Since all 15 parameters are bound again for each
            // line, nothing of the previous one is carried over.
            insert.reset();
            // SQLite lets a commit pass while the query over the usage lines is still open, so the
            // loop goes on reading after it.
            if (++pending >= kCommit) {
                rtbench::exec(db, "COMMIT; BEGIN");
                pending = 0;
            }
        }
        lines.reset();
    }
    // Commits the incomplete last batch. With 9,000 rows, 35 full batches make 8,960 and 40 remain
    // for this.
    rtbench::exec(db, "COMMIT");

    // The sheet: the buffer in equipment order, each line priced and drawn as thirteen cells
    // (Courier New 6, landscape), a totals line per equipment and one for the report.
    Stmt read(db, "SELECT EQNO, EQTAG, RNAME, CATCODE, CATNAME, SUBCAT, SCNAME, RATECODE, SHIFTCODE, EQRATE, ET, FDATE"
                  " FROM u.EBSBUFFER ORDER BY EQNO COLLATE NOCASE, EQTAG, LDATE COLLATE NOCASE");
    rtbench::DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 15840, 12240);
    using Place = rtbench::DrawFloor::Place;
    // The widths add up to 14,700 twips from a left edge of 500, so the line ends at 15,200 on a
    // page 15,840 wide.
    static const int widths[13] = {800, 1000, 2400, 800, 2000, 800, 2400, 400, 800, 800, 800, 700, 1000};
    // Lines begin at 2700, and one that would start at 10600 or below goes to a new page, which
    // gives 32 lines a page.
    int y = 2700;
    // Draws ten texts and three amounts. The page break is made before drawing, so no empty page
    // follows a full last one.
    auto line = [&](const QString(&texts)[10], double rate, double qty, double amount) {
        if (y >= 10600) {
            draw.newPage();
            y = 2700;
        }
        int x = 500;
        static const Place places[10] = {Place::Centre, Place::Centre, Place::Left, Place::Centre, Place::Left,
                                         Place::Centre, Place::Left, Place::Centre, Place::Centre, Place::Centre};
        for (int i = 0; i < 10; ++i) x = draw.cell(x, y, widths[i], 250, texts[i], places[i]);
        x = draw.cell(x, y, widths[10], 250, rtbench::amountText(rate), Place::Right95);
        x = draw.cell(x, y, widths[11], 250, rtbench::amountText(qty), Place::Right95);
        draw.cell(x, y, widths[12], 250, rtbench::amountText(amount), Place::Right95);
        y += 250;
    };
    QString eqNo;
    std::int64_t eqTag = -1;
    double eqQty = 0, eqAmount = 0, qty = 0, amount = 0;
    bool any = false;
    // A totals line is an ordinary line with its label in the third, wide cell and 0 as its rate.
    auto totals = [&](const QString& label, double q, double a) {
        QString t[10];
        t[2] = label;
        line(t, 0, q, a);
    };
    QString prevCat, prevSub;
    while (read.step()) {
        const QString no = read.text(0);
        const std::int64_t tag = sqlite3_column_int64(read.s, 1);
        // Compares number and tag, so two pieces of equipment that share a number still get
        // separate totals. The test on any makes the very first row start a group.
        const bool first = !any || no != eqNo || tag != eqTag;
        // The former group is closed only when its successor appears: its totals, a spacer line,
        // then its sums pass to the report's and start again from 0.
        if (first && any) {
            totals(QStringLiteral("Equipment Totals:"), eqQty, eqAmount);
            QString blank[10];
            line(blank, 0, 0, 0);
            qty += eqQty;
            amount += eqAmount;
            eqQty = eqAmount = 0;
        }
        // Forgets the last category, so that new equipment shows its own even when it equals the
        // one above.
        if (first) prevCat = prevSub = QString();
        any = true;
        eqNo = no;
        eqTag = tag;
        const float r = float(sqlite3_column_double(read.s, 9));
        const float et = float(sqlite3_column_double(read.s, 10));
        const double lineAmount = std::nearbyint(double(r * et) * 100) / 100;
        QString t[10] = {read.text(11),         no.trimmed(),          first ? read.text(2) : QString(),
                         read.text(3),          read.text(4).left(25), read.text(5),
                         read.text(6).left(25), read.text(7),          QStringLiteral("1 to 1"),
                         read.text(8)};
        // A category equal to the one above is left blank. The subcategory is left blank only
        // together with it, because under a new category it is shown even if it repeats.
        if (t[3] == prevCat) {
            t[3] = t[4] = QString();
            if (t[5] == prevSub) t[5] = t[6] = QString();
            else prevSub = t[5];
        } else {
            prevCat = t[3];
            prevSub = t[5];
        }
        line(t, r, et, lineAmount);
        eqQty += et;
        eqAmount += lineAmount;
    }
    // The last group has no following row to close it, so it is closed here. An empty buffer has
    // no group and gets the report totals alone.
    if (any) totals(QStringLiteral("Equipment Totals:"), eqQty, eqAmount);
    // The last group's sums were not yet passed to the report's, so they are added here.
    totals(QStringLiteral("Report Totals:"), qty + eqQty, amount + eqAmount);
    RunResult r;
    r.pages = draw.pageCount();
    {
        Stmt count(db, "SELECT count(*) FROM u.EBSBUFFER");
        count.step();
        r.rows = sqlite3_column_double(count.s, 0);
    }
    // The destructors run only at the end of the function, after sqlite3_close, which would refuse
    // a connection with open statements. They are finalized here by hand and set to null, which
    // leaves the destructors nothing to do.
    for (Stmt* st : {&lines, &nonreim, &eq, &cat, &sub, &rate, &dated, &insert, &read}) {
        sqlite3_finalize(st->s);
        st->s = nullptr;
    }
    sqlite3_close(db);
    return r;
}

// ------------------------------------------------------------------ the benchmarks

template <RunResult (*Run)(int)>
void Measure(benchmark::State& state)
{
    // The line count given to Arg at registration. One template measures both sides, so they are
    // timed and counted alike.
    const int n = int(state.range(0));
    const double before = rtbench::maxRssMb();
    RunResult r;
    double seconds = 0;
    for (auto _ : state) {
        // Own clock beside the library's, because the time per line is worked out here: 2 seconds
        // for one pass over 10,000 lines give 200 microseconds.
        const auto start = std::chrono::steady_clock::now();
        r = Run(n);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = r.rows;
    state.counters["pages"] = r.pages;
    state.counters["us_per_line"] = seconds / double(state.iterations()) / n * 1e6;
    rtbench::peakMemoryCounters(state, before);
}

}   // namespace

int main(int argc, char** argv)
{
    rtbench::announceSide();
    // Must be set before QApplication is made, which picks its platform then; offscreen lets the
    // benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rtbench::Desk desk;
    // Only the address is passed, so desk has to live until the benchmarks are done; its count of
    // boxes is printed at the end.
    rt::ui::setSeams(&desk);
    // Site and copies are finished before a benchmark of that size is registered, so building them
    // is not timed.
    for (int n : {rtbench::sized(10000, 200), bigJob()}) {
        buildSite(n);
        buildFloor(n);
        benchmark::RegisterBenchmark("ByEquipmentRun", Measure<runSheet>)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(rtbench::repetitions(3));
        benchmark::RegisterBenchmark("ByEquipmentFloor", Measure<runFloor>)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(rtbench::repetitions(3));
    }
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    std::fprintf(stderr, "boxes asked: %d\n", desk.boxes);
    return 0;
}
