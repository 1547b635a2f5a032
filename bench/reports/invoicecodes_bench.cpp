// The billing summary with invoice codes over one job's usage lines, run as its window runs it
// (ClientBilling::invoiceCodes: EBS7BUFFER emptied; every usage line of the dates qualified (no
// non-reimbursable code in any group, the single cost code, the job's target list), priced at the
// client hourly rate of its subcategory and rate code on its date, and merged into its invoice line,
// in batches of 256 lines each committed before a yield to the window system; then the invoice lines
// printed, nineteen cells a line, on legal landscape pages), beside the floor: the same lines read,
// qualified, priced and merged (a prepared look-up of the invoice line, then an UPDATE or an INSERT)
// with prepared statements on plain copies of the run's own tables (bench/floortables.h: every
// field, row and index), committed every 256 lines, then read back
// in the buffer's order and drawn as the same cells (recorded as a document's operations).
//
// Two jobs of 10,000 and of $RIGTALLY_BENCH_LINES usage lines (default 100,000), each over 100
// pieces of equipment, 10 period endings, 5 categories and 50 subcategories of one rate row with two
// dated sets each; 5 codes of group A (the single cost code is one of them), 400 of group B (the
// target-list group, its list of 300 rows) and 10 of group C (one non-reimbursable). The sites are
// built once below $RIGTALLY_BENCH_DIR (default /dev/shm) and reused; each benchmark runs
// $RIGTALLY_BENCH_REPS repetitions (default 3); the counters give the time per line and the
// process's peak memory.

#include "benchside.h"
#include "benchreps.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "drawfloor.h"
#include "floortables.h"

#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "reports/frame/clientbilling.h"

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

// The periods are seven days apart from 4 January 2021, so this count also fixes the last date a
// line can bear. The selection in runInvoice and the two date literals in runFloor end at 13 March
// 2021 to cover ten of them; raising the count means moving those dates too.
constexpr int kPeriods = 10;
constexpr int kSubcats = 50;
constexpr int kEquipment = 100;
constexpr int kCodesA = 5;
constexpr int kCodesB = 400;
constexpr int kTargetRows = 300;
constexpr int kCodesC = 10;
// Used by the floor alone; the batch length of the measured run is its own. The two must stay
// equal, or the commits weigh differently on each side.
constexpr int kCommit = 256;
// Six characters wide like the cost codes. The floor's SQL spells the same text out as a literal
// in its WHERE clauses, so a change here must be made there as well.
const QString kJob = QStringLiteral("   100");

// An unset or non-numeric variable reads as 0, so the default takes over for it as well as for a
// zero or negative number.
int bigJob()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_LINES");
    return n > 0 ? n : rtbench::sized(100000, 400);
}

// The line count is part of the path, so the two jobs keep separate sites, user folders and plain
// copies.
QString dir(int lines) { return rtbench::benchDir(QStringLiteral("invoice/%1").arg(lines)); }
QString siteDb(int lines, const char* name)
{
    return dir(lines) + QStringLiteral("/site/") + QLatin1String(name) + QStringLiteral(".mdb");
}
QString userFolder(int lines) { return dir(lines) + QStringLiteral("/user"); }
QString plainCopy(int lines, const char* name)
{
    return dir(lines) + QStringLiteral("/ebs-%1.sqlite").arg(QLatin1String(name));
}
// Codes as the job stores them: type "C", six characters, right-justified.
QString code(const QString& c) { return c.rightJustified(6, u' '); }
QString codeA(int k) { return code(QStringLiteral("A%1").arg(10 + k)); }
QString codeB(int k) { return code(QStringLiteral("B%1").arg(k, 3, 10, QLatin1Char('0'))); }
QString codeC(int k) { return code(QStringLiteral("C%1").arg(k)); }
// The first code of group A, which is written to the lines, the selection and the floor's own test
// from this one place.
const QString kSingle = codeA(0);

// ------------------------------------------------------------------ the site

void buildSite(int n)
{
    // ETLIST is filled last, so its row count tells a finished site from one whose build stopped
    // part way, for instance after the first 50,000 of 100,000 lines. The count says nothing of
    // the contents: after a change to the rows below, the old site must be deleted by hand, or it
    // is used again.
    if (rtbench::holdsRows(siteDb(n, "CVLRGT"), QStringLiteral("ETLIST"), n)) return;
    rtbench::createSite(dir(n) + QStringLiteral("/site"), {"MAIN", "CVLRGT"}, userFolder(n));
    // The floor's copies are judged by their ETLIST count too. A copy of an earlier site of the
    // same size would pass that test, so the copies go whenever the site is built anew.
    for (const char* copy : {"MAIN", "CVLRGT", "CVLUSER"}) QFile::remove(plainCopy(n, copy));
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(siteDb(n, "MAIN"));
    auto rgt = ws.openDatabase(siteDb(n, "CVLRGT"));
    ws.beginTrans();
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    rtbench::addRow(job, {{"CONO", Value::integer(1)}, {"JOBNO", kJob}, {"JOBNAME", QStringLiteral("North Tunnel")}});
    auto cca = main.openRecordset(QStringLiteral("CCALIST"));
    // No row here or in CCBLIST sets NONREIM; the flag is set on a single code of group C, so the
    // first two look-ups of a line do not turn it away.
    for (int k = 0; k < kCodesA; ++k)
        rtbench::addRow(cca, {{"CONO", Value::integer(1)},
                              {"JOBNO", kJob},
                              {"COSTCODEA", codeA(k)},
                              {"DESCA", QStringLiteral("Phase %1").arg(k)},
                              {"CUSTCODEA1", QStringLiteral("Client entity %1").arg(k)},
                              {"APCODE", QStringLiteral("AP%1").arg(k)},
                              {"POLIREF", QStringLiteral("10")},
                              {"REVIEWER", QStringLiteral("Reviewer")},
                              {"PLANTCODE", QStringLiteral("PL1")},
                              {"Location", QStringLiteral("North portal")}});
    auto ccb = main.openRecordset(QStringLiteral("CCBLIST"));
    for (int k = 0; k < kCodesB; ++k)
        rtbench::addRow(ccb, {{"CONO", Value::integer(1)},
                              {"JOBNO", kJob},
                              {"COSTCODEB", codeB(k)},
                              {"DESCB", QStringLiteral("Item %1").arg(k)}});
    auto ccc = main.openRecordset(QStringLiteral("CCCLIST"));
    for (int k = 0; k < kCodesC; ++k)
        rtbench::addRow(ccc, {{"CONO", Value::integer(1)},
                              {"JOBNO", kJob},
                              {"COSTCODEC", codeC(k)},
                              {"DESCC", QStringLiteral("Area %1").arg(k)},
                              {"NONREIM", k == kCodesC - 1}});
    // The target list holds the first 300 codes of group B; some are not to be billed.
    auto tl = main.openRecordset(QStringLiteral("CVLTLCC"));
    // A listed code is billed when PRINTME is set and ARCHIVED is not. Of the 300 rows, 30 are
    // archived (3, 13, 23 and so on) and 20 are not printed (7, 22, 37 and so on), with no code in
    // both, so 250 stay billable. Codes 300 to 399 have no row and are billed as well, which makes
    // 350.
    for (int k = 0; k < kTargetRows; ++k)
        rtbench::addRow(tl, {{"CONO", Value::integer(1)},
                             {"JOBNO", kJob},
                             {"COSTCODE", codeB(k)},
                             {"GROUPID", QStringLiteral("B")},
                             {"Desc", QStringLiteral("Item %1").arg(k)},
                             {"PRINTME", k % 15 != 7},
                             {"ARCHIVED", k % 10 == 3}});
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int e = 1; e <= kEquipment; ++e)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(e)},
                             {"EQNO", QStringLiteral("EQ%1").arg(e, 5, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Excavator number %1").arg(e)}});
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    for (int c = 1; c <= 5; ++c)
        rtbench::addRow(cat, {{"CATTAG", Value::integer(c)},
                              {"CONO", Value::integer(1)},
                              {"JOBNO", kJob},
                              {"CATCODE", QStringLiteral("CAT%1").arg(c)},
                              {"CATNAME", QStringLiteral("Category %1").arg(c)}});
    auto rc = rgt.openRecordset(QStringLiteral("RATECODES"));
    rtbench::addRow(
        rc,
        {{"CONO", Value::integer(1)}, {"RATECODE", QStringLiteral("A")}, {"RCNAME", QStringLiteral("Hourly rental")}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rate = rgt.openRecordset(QStringLiteral("SCRATES"));
    auto dated = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    for (int s = 1; s <= kSubcats; ++s) {
        rtbench::addRow(sub, {{"SCTAG", Value::integer(s)},
                              {"CATTAG", Value::integer(1 + s % 5)},
                              {"SUBCAT", QStringLiteral("SC%1").arg(s)},
                              {"SCNAME", QStringLiteral("Subcategory %1").arg(s)},
                              {"SERVICEDESC", QStringLiteral("Rental of subcategory %1").arg(s)}});
        // The undated rate differs from both dated ones: subcategory 1 has 41 here and 51.25 and
        // 52.25 below. A price taken from the wrong row would therefore show in the amounts.
        rtbench::addRow(rate, {{"SCTAG", Value::integer(s)},
                               {"RATECODE", QStringLiteral("A")},
                               {"SCDTAG", Value::integer(s)},
                               {"ETYPE", QStringLiteral("VS-%1").arg(s)},
                               {"HOURLY", Value::single(40 + s)}});
        // The second set starts on 1 February 2021, the first day of period 5, so periods 1 to 4
        // are priced from the first set and periods 5 to 10 from the second. The quarter in the
        // rate is exact in a float, which keeps the rate fit for an equality test in the merge.
        for (int k = 0; k < 2; ++k)
            rtbench::addRow(dated, {{"SCDTAG", Value::integer(s)},
                                    {"LDATE", k == 0 ? QStringLiteral("20200101") : QStringLiteral("20210201")},
                                    {"HOURLY", Value::single(50 + s + k + 0.25f)}});
    }
    // Line i: its period ending from i / 400, so that each pair of equipment and group-B code has
    // lines in every period (two rates, a merge over many dates); one line in five off the single
    // code, one in ten on the non-reimbursable code of group C.
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < n; ++i) {
        const int pe = 1 + (i / kCodesB) % kPeriods;
        // Offsets of 0 to 5 days from the period's Monday. The latest date is 63 + 5 = 68 days
        // after 4 January, which is 13 March 2021, so every line lies within the dates asked for.
        const QDate day = QDate(2021, 1, 4).addDays(7 * (pe - 1) + i % 6);
        const int e = 1 + i % kEquipment;
        // Equipment 1 and 51 share subcategory 1, and so on up to 50 and 100. Since 400 is a
        // multiple of 100, a code of group B always meets the same equipment: code 101 goes with
        // equipment 2.
        const int s = 1 + (e - 1) % kSubcats;
        rtbench::addRow(et, {{"ETTAG", Value::longValue(i + 1)},
                             {"TCTAG", Value::longValue(i + 1)},
                             {"PETAG", Value::integer(pe)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", kJob},
                             {"COSTCODEA", codeA(i / 7 % kCodesA)},
                             {"COSTCODEB", codeB(i % kCodesB)},
                             {"COSTCODEC", codeC(i / 3 % kCodesC)},
                             {"EQTAG", Value::longValue(e)},
                             {"CATTAG", Value::integer(1 + s % 5)},
                             {"SCTAG", Value::integer(s)},
                             {"RATECODE", QStringLiteral("A")},
                             {"ET", Value::single(0.5 * (1 + i % 16))},
                             {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
        // Commits after every 50,000 lines, so that the build of a large job does not hold all its
        // rows in one transaction.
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
    double rows = 0;
    int pages = 0;
};

RunResult runInvoice(int n)
{
    rt::report::ReportControl vsp;
    // As the window starts its report: legal landscape, half-inch margins.
    vsp.setOrientation(1);
    vsp.setPaperSize(5);
    vsp.setMarginLeft(500);
    vsp.setMarginRight(500);
    vsp.setMarginTop(500);
    vsp.setMarginBottom(500);
    vsp.setPenWidth(10);
    // One workspace for each database, so the user's buffer has transactions apart from those of
    // the two databases that are read.
    auto wsMain = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    auto wsRgt = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto wsUser = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    rt::reports::ClientSources s;
    s.mainWorkspace = wsMain;
    s.rgtWorkspace = wsRgt;
    s.userWorkspace = wsUser;
    s.main = wsMain.openDatabase(siteDb(n, "MAIN"));
    auto rgt = wsRgt.openDatabase(siteDb(n, "CVLRGT"));
    s.user = wsUser.openDatabase(userFolder(n) + QStringLiteral("/CVLUSER.mdb"));
    s.userFolder = userFolder(n);
    // Pairs each recordset member with its table name, and opens all seven on the one CVLRGT
    // database.
    for (auto [rs, name] : {std::pair{&s.ETLIST, "ETLIST"},
                            {&s.EQUIPMENT, "EQUIPMENT"},
                            {&s.CATCODES, "CATCODES"},
                            {&s.SUBCATS, "SUBCATS"},
                            {&s.SCRATES, "SCRATES"},
                            {&s.SCRDETAIL, "SCRDETAIL"},
                            {&s.RATECODES, "RATECODES"}})
        *rs = rgt.openRecordset(QLatin1String(name));
    s.CCALIST = s.main.openRecordset(QStringLiteral("CCALIST"));
    s.CCBLIST = s.main.openRecordset(QStringLiteral("CCBLIST"));
    s.CCCLIST = s.main.openRecordset(QStringLiteral("CCCLIST"));
    s.PELIST = s.main.openRecordset(QStringLiteral("PELIST"));
    rt::reports::ClientSelection sel;
    sel.cono = 1;
    sel.jobNo = kJob;
    sel.firstPETag = 1;
    sel.lastPETag = kPeriods;
    // The dates are given twice, as yyyymmdd keys and as mm/dd/yyyy text, and the two forms must
    // name the same days. The keys are repeated as literals in runFloor.
    sel.beginKey = QStringLiteral("20210103");
    sel.endKey = QStringLiteral("20210313");
    sel.beginDate = QStringLiteral("01/03/2021");
    sel.endDate = QStringLiteral("03/13/2021");
    sel.coName = QStringLiteral("Acme Builders");
    sel.jobName = QStringLiteral("North Tunnel");
    sel.ccName = {QStringLiteral("Phase"), QStringLiteral("Item"), QStringLiteral("Area")};
    sel.ccType = {QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    sel.ccSize = {6, 6, 6};
    // Groups are numbered from 0: the single code is in group A, and the target list in group B,
    // as the GROUPID of its rows says.
    sel.singleGroup = 0;
    sel.singleCode = kSingle;
    sel.singleDesc = QStringLiteral("Phase 0");
    sel.targetGroup = 1;
    bool warningsOff = false;
    vsp.StartDoc();
    // The last callback handles the waiting window events and answers true each time, so the cost
    // of the yields is part of the measured time.
    rt::reports::ClientBilling billing(
        vsp, [] {}, [] {
        rt::ui::doEvents();
        return true; }, warningsOff);
    billing.invoiceCodes(s, sel);
    vsp.EndDoc();
    RunResult r;
    r.pages = vsp.document().pageCount();
    // Counted before the workspaces are closed below, while the user database is still open.
    r.rows = double(s.user.openRecordset(QStringLiteral("EBS7BUFFER")).recordCount());
    wsMain.close();
    wsRgt.close();
    wsUser.close();
    return r;
}

// ------------------------------------------------------------------ the floor

using rtbench::Stmt;

// The floor's files: plain copies of the site's MAIN.mdb and CVLRGT.mdb with the tables the run
// reads and of the user's CVLUSER.mdb with the buffer, each with every field, row and index
// (bench/floortables.h).
void buildFloor(int n)
{
    // made once (rtbench::makeOnce: under the site's lock held alone)
    rtbench::makeOnce(
        dir(n) + QStringLiteral("/site"), {plainCopy(n, "MAIN"), plainCopy(n, "CVLRGT"), plainCopy(n, "CVLUSER")},
        [n] {
            // Only the tables that runFloor queries are named; a new query there on another table
            // needs its name added here.
            rtbench::copyAsPlainTables(siteDb(n, "MAIN"), plainCopy(n, "MAIN"),
                                       {"CCALIST", "CCBLIST", "CCCLIST", "CVLTLCC"});
            rtbench::copyAsPlainTables(
                siteDb(n, "CVLRGT"), plainCopy(n, "CVLRGT"),
                {"ETLIST", "EQUIPMENT", "CATCODES", "SUBCATS", "SCRATES", "SCRDETAIL", "RATECODES"});
            rtbench::copyAsPlainTables(userFolder(n) + QStringLiteral("/CVLUSER.mdb"), plainCopy(n, "CVLUSER"),
                                       {"EBS7BUFFER"});
        },
        [n] { return rtbench::floorHolds(plainCopy(n, "CVLRGT"), "SELECT count(*) FROM ETLIST", n); });
}

QString textOf(sqlite3_stmt* s, int i)
{
    // A NULL column gives a null pointer, from which fromUtf8 makes a null string. The text is
    // copied, so the result outlives the next step or reset of the statement.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}

// mm/dd/yyyy as yyyymmdd, to compare dates.
QString dateKey(const QString& fdate) { return fdate.mid(6, 4) + fdate.left(2) + fdate.mid(3, 2); }

RunResult runFloor(int n)
{
    sqlite3* db = rtbench::openFloor(plainCopy(n, "MAIN"));
    // Runs before BEGIN because SQLite does not change the journal mode or the synchronous setting
    // inside a transaction. With a rollback journal and full syncing, each commit to the buffer
    // pays for reaching the disk. The DELETE clears what the previous repetition left; without it
    // the lines would merge into old totals.
    rtbench::exec(db,
                  ("ATTACH '" + plainCopy(n, "CVLRGT").toUtf8() + "' AS r; ATTACH '" + plainCopy(n, "CVLUSER").toUtf8() +
                   "' AS u; PRAGMA u.journal_mode=DELETE; PRAGMA u.synchronous=FULL; DELETE FROM u.EBS7BUFFER")
                      .constData());
    // Text keys compared in their indexes' collation (NOCASE), so that SQLite seeks as the engine does.
    Stmt lines(
        db,
        "SELECT COSTCODEA, COSTCODEB, COSTCODEC, EQTAG, CATTAG, SCTAG, RATECODE, ET, FDATE, LDATE FROM r.ETLIST"
        " WHERE PETAG = ? AND CONO = 1 AND JOBNO = '   100' COLLATE NOCASE ORDER BY PETAG, CONO, JOBNO COLLATE NOCASE,"
        " COSTCODEA COLLATE NOCASE, COSTCODEB COLLATE NOCASE, COSTCODEC COLLATE NOCASE");
    Stmt nonreimA(
        db,
        "SELECT NONREIM FROM CCALIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE AND COSTCODEA = ? COLLATE NOCASE");
    Stmt nonreimB(
        db,
        "SELECT NONREIM FROM CCBLIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE AND COSTCODEB = ? COLLATE NOCASE");
    Stmt nonreimC(
        db,
        "SELECT NONREIM FROM CCCLIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE AND COSTCODEC = ? COLLATE NOCASE");
    // Indexed by group, 0 to 2, which is also the column of that group's code in the lines
    // statement.
    Stmt* const nonreim[3] = {&nonreimA, &nonreimB, &nonreimC};
    Stmt invoice(db,
                 "SELECT APCODE, POLIREF, REVIEWER, PLANTCODE, Location, CUSTCODEA1 FROM CCALIST"
                 " WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE AND COSTCODEA = ? COLLATE NOCASE");
    Stmt target(db,
                "SELECT COSTCODE, PRINTME, ARCHIVED FROM CVLTLCC WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                " ORDER BY CONO, JOBNO COLLATE NOCASE, COSTCODE COLLATE NOCASE");
    Stmt eq(db, "SELECT EQNO, RNAME FROM r.EQUIPMENT WHERE EQTAG = ?");
    Stmt cat(db, "SELECT CATCODE FROM r.CATCODES WHERE CATTAG = ?");
    Stmt rc(db, "SELECT RCNAME FROM r.RATECODES WHERE CONO = 1 AND RATECODE = ? COLLATE NOCASE");
    Stmt sub(db, "SELECT SUBCAT, SCNAME, SERVICEDESC FROM r.SUBCATS WHERE SCTAG = ?");
    Stmt rate(db, "SELECT SCDTAG, ETYPE, HOURLY FROM r.SCRATES WHERE SCTAG = ? AND RATECODE = ? COLLATE NOCASE");
    Stmt dated(db, "SELECT LDATE, HOURLY FROM r.SCRDETAIL WHERE SCDTAG = ? ORDER BY SCDTAG, LDATE COLLATE NOCASE");
    // The columns that make two usage lines one invoice line. The rate is among them, so the same
    // equipment and code give two invoice lines when the dated rate changes. TIMECODE is the
    // constant that the INSERT writes.
    Stmt find(
        db,
        "SELECT rowid, QTY, AMOUNT, BEGINDATE, ENDDATE FROM u.EBS7BUFFER WHERE EQNO = ? COLLATE NOCASE"
        " AND RNAME = ? COLLATE NOCASE AND EQTAG = ? AND CATTAG = ? AND SCTAG = ? AND LINEITEMREF = ? COLLATE NOCASE"
        " AND TIMECODE = 'B' COLLATE NOCASE AND BILLINGRATE = ? AND VENDORSERVICENO = ? COLLATE NOCASE"
        " AND COMPTYPE = ? COLLATE NOCASE");
    Stmt merge(db, "UPDATE u.EBS7BUFFER SET QTY = ?, AMOUNT = ?, BEGINDATE = ?, ENDDATE = ? WHERE rowid = ?");
    // Twenty-five columns but twenty-three parameters, because TIMECODE and UOM are literals.
    // After each literal the parameter number falls one further behind the column: BILLINGRATE is
    // column 11 and parameter 10, BEGINDATE column 15 and parameter 13.
    Stmt insert(
        db,
        "INSERT INTO u.EBS7BUFFER(EQNO, RNAME, EQTAG, CATTAG, SCTAG, CATCODE, SUBCAT, SCNAME, LINEITEMREF, TIMECODE,"
        " BILLINGRATE, QTY, AMOUNT, UOM, BEGINDATE, ENDDATE, VENDORSERVICENO, COMPTYPE, APCODE, POLIREF, REVIEWER,"
        " PLANTCODE, Location, SERVICEDESC, CHARGEENTITY)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'B', ?, ?, ?, 'Hours', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

    // The job's target list read once, as the run reads it: whether each code's first row lets it be
    // billed (a code the list does not hold is billed).
    QHash<QString, bool> targetList;
    while (target.step()) {
        const QString c = textOf(target.s, 0);
        // The statement sorts by code and only the first row of a code is kept; later rows of the
        // same code are passed over.
        if (!targetList.contains(c))
            targetList.insert(c, sqlite3_column_int(target.s, 2) == 0 && sqlite3_column_int(target.s, 1) != 0);
    }
    target.reset();

    // The single code's invoice fields.
    QString fields[6];
    rtbench::bindText(invoice.s, 1, kSingle);
    // The six columns are read in the order of the SELECT. The first five go to INSERT parameters
    // 17 to 21 in that same order, and the sixth, cut to 24 characters, to parameter 23.
    if (invoice.step())
        for (int i = 0; i < 6; ++i) fields[i] = textOf(invoice.s, i);
    invoice.reset();
    fields[5] = fields[5].left(24);

    // What the run keeps for the whole run, kept here too: each code's flag, equipment's names,
    // category's code, rate code's name, subcategory, rate row and rate as of a date, read once.
    QHash<QString, bool> nonReimbursable;
    // One shape for several caches: t holds the columns of the look-up in SELECT order, except for
    // rate rows, where t[0] is the ETYPE and the two numbers are filled.
    struct Texts {
        bool found = false;
        QString t[3];
        double rate = 0;   // a rate row's undated rate
        int dated = 0;     // and its dated sets' tag
    };
    QHash<std::int64_t, Texts> eqNames, catCodes, subcats;
    QHash<QString, QString> rateNames;
    QHash<QString, Texts> rateRows;   // found, the vendor service number (ETYPE), the rates
    QHash<QString, float> hourlyRates;
    // Looks a tag up once and keeps the answer, even when no row was found, so a missing tag is
    // not queried again. The reference points into the hash and should not be held past the next
    // insert into that same hash; the loop asks each of the three hashes at most once a line.
    auto named = [](QHash<std::int64_t, Texts>& kept, Stmt& look, std::int64_t tag, int columns) -> const Texts& {
        auto it = kept.constFind(tag);
        if (it != kept.cend()) return *it;
        Texts t;
        sqlite3_bind_int64(look.s, 1, tag);
        if ((t.found = look.step()))
            for (int i = 0; i < columns; ++i) t.t[i] = textOf(look.s, i);
        look.reset();
        return *kept.insert(tag, t);
    };
    // A row that was not found is written as NULL rather than as empty text. The merge relies on
    // every equipment tag having its row, since NULL in an equality test of the find statement
    // matches nothing.
    auto bindKept = [](sqlite3_stmt* st, int i, const Texts& t, int k) {
        if (t.found) rtbench::bindText(st, i, t.t[k]);
        else sqlite3_bind_null(st, i);
    };

    int pending = 0;
    rtbench::exec(db, "BEGIN");
    for (int pe = 1; pe <= kPeriods; ++pe) {
        sqlite3_bind_int(lines.s, 1, pe);
        while (lines.step()) {
            // Called exactly once on every path through the loop, so skipped lines count towards a
            // batch as well. A job of 100,000 lines commits 390 times here and once more after the
            // loop for the remaining 160.
            auto walked = [&] {
                if (++pending >= kCommit) {
                    // The lines statement is still open in mid-read when this commits; SQLite
                    // allows that and the read goes on.
                    rtbench::exec(db, "COMMIT; BEGIN");
                    pending = 0;
                }
            };
            // Points into the current row and is good until the lines statement steps again, so it
            // is used within this pass only. The comparison needs a non-null LDATE, which the
            // built site gives every line. As yyyymmdd text, the dates compare in calendar order.
            const char* ldate = reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 9));
            if (std::strcmp(ldate, "20210103") < 0 || std::strcmp(ldate, "20210313") > 0) {
                walked();
                continue;
            }
            // Qualification: reimbursable in every group, the single code, not excluded by the list.
            bool skip = false;
            // Stops at the first group whose code is not reimbursable, so the codes after it are
            // not looked up for that line.
            for (int g = 0; g < 3 && !skip; ++g) {
                const char grp[2] = {char('A' + g), 0};
                // The group letter comes first so that the same code text in two groups keeps two
                // separate flags.
                const QString key = QLatin1Char(grp[0]) + textOf(lines.s, g);
                auto flag = nonReimbursable.constFind(key);
                if (flag == nonReimbursable.cend()) {
                    Stmt& look = *nonreim[g];
                    // Hands the column's own value to the look-up without a detour through a
                    // string. The flag must be read before the reset, which ends the row.
                    sqlite3_bind_value(look.s, 1, sqlite3_column_value(lines.s, g));
                    flag = nonReimbursable.insert(key, look.step() && sqlite3_column_int(look.s, 0) != 0);
                    look.reset();
                }
                skip = *flag;
            }
            const QString single = textOf(lines.s, 0);
            if (skip || single != kSingle) {
                walked();
                continue;
            }
            // The second argument is the answer for a code that the list does not hold.
            if (!targetList.value(textOf(lines.s, 1), true)) {
                walked();
                continue;
            }
            // Pricing: the subcategory, its rate row and the dated rate in force.
            const int sctag = sqlite3_column_int(lines.s, 5);
            const Texts& subcat = named(subcats, sub, sctag, 3);
            const bool subFound = subcat.found;
            // Stays so when the subcategory or its rate row is missing. The rate is then 0 too, so
            // the line falls out at the test of the amount.
            QString vendor = QStringLiteral("?????");
            float hourly = 0;
            if (subFound) {
                const QString rateCode = textOf(lines.s, 6);
                // Keys are built up in steps: 1|A names the rate row of subcategory 1, and
                // 1|A|20210104 its rate on that date. The dated sets are therefore searched once
                // for each subcategory, rate code and date, not once for each line.
                const QString rowKey = QString::number(sctag) + u'|' + rateCode;
                auto row = rateRows.constFind(rowKey);
                if (row == rateRows.cend()) {
                    Texts r;
                    sqlite3_bind_int(rate.s, 1, sctag);
                    sqlite3_bind_value(rate.s, 2, sqlite3_column_value(lines.s, 6));
                    if ((r.found = rate.step())) {
                        r.t[0] = textOf(rate.s, 1);
                        r.rate = sqlite3_column_double(rate.s, 2);
                        r.dated = sqlite3_column_int(rate.s, 0);
                    }
                    rate.reset();
                    row = rateRows.insert(rowKey, r);
                }
                if (row->found) {
                    vendor = row->t[0];
                    const QString rateKey = rowKey + u'|' + QString::fromLatin1(ldate);
                    auto kept = hourlyRates.constFind(rateKey);
                    if (kept == hourlyRates.cend()) {
                        kept = hourlyRates.insert(rateKey,
                                                  rtbench::rateAsOf(float(row->rate), dated.s, row->dated, ldate));
                    }
                    hourly = *kept;
                }
            }
            const float et = float(sqlite3_column_double(lines.s, 7));
            const double amount = std::nearbyint(double(hourly * et) * 100) / 100;
            // Nothing is written for a zero amount, neither a new invoice line nor added hours on
            // an existing one.
            if (amount == 0) {
                walked();
                continue;
            }
            // The merge: the invoice line of the same equipment, subcategory, reference, rate,
            // vendor service number and comp type takes the line; else a new one.
            const Texts& equipment = named(eqNames, eq, sqlite3_column_int64(lines.s, 3), 2);
            const QString rateCode = textOf(lines.s, 6);
            auto name = rateNames.constFind(rateCode);
            if (name == rateNames.cend()) {
                sqlite3_bind_value(rc.s, 1, sqlite3_column_value(lines.s, 6));
                name = rateNames.insert(rateCode, rc.step() ? textOf(rc.s, 0).trimmed() : QStringLiteral("????????"));
                rc.reset();
            }
            const QString& compType = *name;
            const QString fdate = textOf(lines.s, 8);
            bindKept(find.s, 1, equipment, 0);
            bindKept(find.s, 2, equipment, 1);
            // EQTAG, CATTAG and SCTAG are columns 3 to 5 of the lines statement, counted from 0,
            // and parameters 3 to 5 here, counted from 1. The one index serves both only while the
            // SELECT and the WHERE keep their present order; the INSERT below depends on it as
            // well.
            for (int i = 3; i <= 5; ++i) sqlite3_bind_value(find.s, i, sqlite3_column_value(lines.s, i));
            sqlite3_bind_value(find.s, 6, sqlite3_column_value(lines.s, 1));
            // The same float widened to double is bound here and in the INSERT, so the equality
            // test on BILLINGRATE compares like with like.
            sqlite3_bind_double(find.s, 7, hourly);
            rtbench::bindText(find.s, 8, vendor);
            rtbench::bindText(find.s, 9, compType);
            if (find.step()) {
                // Copied out because the reset below ends the found row; the old hours, amount and
                // rowid are likewise bound to the UPDATE before it.
                const QString begin = textOf(find.s, 3), end = textOf(find.s, 4);
                // Hours are summed in single precision, while the amount is summed in double and
                // rounded to cents again after each addition.
                sqlite3_bind_double(merge.s, 1, double(float(float(sqlite3_column_double(find.s, 1)) + et)));
                sqlite3_bind_double(merge.s, 2, std::nearbyint((sqlite3_column_double(find.s, 2) + amount) * 100) / 100);
                // Lines come in order of period and cost codes, not of date, so a later line can
                // be earlier in the calendar. Both ends of the span are therefore tested on every
                // merge.
                rtbench::bindText(merge.s, 3, dateKey(fdate) < dateKey(begin) ? fdate : begin);
                rtbench::bindText(merge.s, 4, dateKey(fdate) > dateKey(end) ? fdate : end);
                sqlite3_bind_int64(merge.s, 5, sqlite3_column_int64(find.s, 0));
                find.reset();
                merge.step();
                merge.reset();
            } else {
                find.reset();
                // Looked up only for a new invoice line, since a merge does not touch the category
                // code.
                const Texts& category = named(catCodes, cat, sqlite3_column_int64(lines.s, 4), 1);
                bindKept(insert.s, 1, equipment, 0);
                bindKept(insert.s, 2, equipment, 1);
                for (int i = 3; i <= 5; ++i) sqlite3_bind_value(insert.s, i, sqlite3_column_value(lines.s, i));
                bindKept(insert.s, 6, category, 0);
                bindKept(insert.s, 7, subcat, 0);
                bindKept(insert.s, 8, subcat, 1);
                sqlite3_bind_value(insert.s, 9, sqlite3_column_value(lines.s, 1));
                sqlite3_bind_double(insert.s, 10, hourly);
                sqlite3_bind_double(insert.s, 11, et);
                sqlite3_bind_double(insert.s, 12, amount);
                rtbench::bindText(insert.s, 13, fdate);
                rtbench::bindText(insert.s, 14, fdate);
                rtbench::bindText(insert.s, 15, vendor);
                rtbench::bindText(insert.s, 16, compType);
                for (int i = 0; i < 5; ++i) rtbench::bindText(insert.s, 17 + i, fields[i]);
                bindKept(insert.s, 22, subcat, 2);
                rtbench::bindText(insert.s, 23, fields[5]);
                insert.step();
                insert.reset();
            }
            // Comes after the write, so a commit always falls between two usage lines and never
            // between a line and its merge.
            walked();
        }
        // The statement must be reset before the next period can be bound to it.
        lines.reset();
    }
    rtbench::exec(db, "COMMIT");

    // The printout: the invoice lines in the buffer's order, nineteen cells a line (Courier New 6,
    // legal landscape), the column heads on every page, 31 lines a page, numbered on.
    Stmt read(db,
              "SELECT LINEITEMREF, SERVICEDESC, VENDORSERVICENO, QTY, UOM, BILLINGRATE, AMOUNT, APCODE, REVIEWER,"
              " PLANTCODE, RNAME, Location, BEGINDATE, ENDDATE, COMPTYPE, CHARGEENTITY, EQNO FROM u.EBS7BUFFER"
              " ORDER BY EQNO COLLATE NOCASE, RNAME COLLATE NOCASE, EQTAG, CATTAG, SCTAG, LINEITEMREF COLLATE NOCASE,"
              " TIMECODE COLLATE NOCASE, BILLINGRATE, VENDORSERVICENO COLLATE NOCASE, COMPTYPE COLLATE NOCASE");
    // The page is 20,160 by 12,240 twips, at 1,440 to the inch 14 by 8.5 inches.
    rtbench::DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 20160, 12240);
    using Place = rtbench::DrawFloor::Place;
    // The widths add up to 19,200, so a row that starts at 500 ends at 19,700, inside the page.
    // Widths, alignment letters, heads and the cell texts below share one index and must change
    // together.
    static const int widths[19] = {600, 600, 2200, 1200, 800, 600, 800,  900,  900, 800,
                                   900, 800, 2000, 1000, 900, 900, 1200, 1200, 900};
    static const char align[20] = "CLLLRCRRRLLLLLCCLLL";
    static const char* const heads[19] = {
        "Inv. Line", "L/I Ref",    "Description",      "Vendor Service #", "Qty",
        "UOM",       "Rate",       "Amount",           "Total Amount",     "Approver ID",
        "Reviewer",  "Plant Code", "Unit Description", "Location",         "Begin Date",
        "End Date",  "Comp. Type", "Charge Entity",    "Equip. ID"};
    auto place = [](char a) { return a == 'C' ? Place::Centre : a == 'R' ? Place::Right95
                                                                         : Place::Left; };
    auto line = [&](int y, const QString(&texts)[19]) {
        int x = 500;
        for (int i = 0; i < 19; ++i) x = draw.cell(x, y, widths[i], 250, texts[i], place(align[i]));
    };
    // Starts at the page limit so that the first invoice line brings the heads with it; the flag
    // keeps that from adding an empty page in front. Rows then begin at 3,290 and step by 250, and
    // the 31st, at 10,790, is the last below 11,000.
    int y = 11000;
    bool first = true;
    int lineNo = 1;
    while (read.step()) {
        if (y >= 11000) {
            if (!first) draw.newPage();
            first = false;
            QString t[19];
            for (int i = 0; i < 19; ++i) t[i] = QLatin1String(heads[i]);
            line(3040, t);
            y = 3290;
        }
        const QString amount = rtbench::amountText(sqlite3_column_double(read.s, 6));
        // Seventeen columns fill nineteen cells: the running number is added in front, and the
        // amount stands under both Amount and Total Amount. Hours and rate are narrowed to float
        // again before they are formatted.
        const QString t[19] = {QString::number(lineNo),
                               textOf(read.s, 0),
                               textOf(read.s, 1),
                               textOf(read.s, 2),
                               rtbench::amountText(float(sqlite3_column_double(read.s, 3))),
                               textOf(read.s, 4),
                               QString::number(float(sqlite3_column_double(read.s, 5)), 'f', 4),
                               amount,
                               amount,
                               textOf(read.s, 7),
                               textOf(read.s, 8),
                               textOf(read.s, 9),
                               textOf(read.s, 10),
                               textOf(read.s, 11),
                               textOf(read.s, 12),
                               textOf(read.s, 13),
                               textOf(read.s, 14),
                               textOf(read.s, 15),
                               textOf(read.s, 16)};
        line(y, t);
        y += 250;
        ++lineNo;
    }
    RunResult r;
    r.pages = draw.pageCount();
    Stmt count(db, "SELECT count(*) FROM u.EBS7BUFFER");
    count.step();
    r.rows = sqlite3_column_double(count.s, 0);
    sqlite3_close(db);
    return r;
}

// ------------------------------------------------------------------ the benchmarks

template <RunResult (*Run)(int)>
void Measure(benchmark::State& state)
{
    const int n = int(state.range(0));
    // Taken before the loop, because the peak of a process only rises and may already hold the
    // mark of an earlier benchmark.
    const double before = rtbench::maxRssMb();
    RunResult r;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        r = Run(n);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = r.rows;
    state.counters["pages"] = r.pages;
    // Seconds for one run, spread over all usage lines including those that do not qualify: 2
    // seconds over 100,000 lines is 20 microseconds a line.
    state.counters["us_per_line"] = seconds / double(state.iterations()) / n * 1e6;
    rtbench::peakMemoryCounters(state, before);
}

}   // namespace

int main(int argc, char** argv)
{
    rtbench::announceSide();
    // Must be set before the QApplication is made, since Qt picks its platform plugin there. No
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rtbench::Desk desk;
    // Set before any site is built or run. The desk lives in main, so it outlasts every benchmark
    // and its count of boxes can be printed at the end.
    rt::ui::setSeams(&desk);
    // Sites and copies are made while the benchmarks are being registered, so building them is
    // outside the measured time.
    for (int n : {rtbench::sized(10000, 200), bigJob()}) {
        buildSite(n);
        buildFloor(n);
        // One iteration a repetition, so each repetition times one whole invoice from an emptied
        // buffer.
        benchmark::RegisterBenchmark("InvoiceCodesRun", Measure<runInvoice>)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(rtbench::repetitions(3));
        benchmark::RegisterBenchmark("InvoiceCodesFloor", Measure<runFloor>)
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
