// The rental agreement earnings report (frmRGTRAEARNINGS, Summary), run as its window runs it:
// Begin walks every piece of equipment by number, costs each of its repair orders of the date
// range that is not voided (the burdened time cards of its labor lines, its parts lines, its other
// charges), takes every rental line of the equipment with its agreement and invoice number,
// prices a line still running by the day tiers at the customer's rates (else the default rates),
// writes one row per repair order and per rental line into RGTRAEARNINGS, then prints one line per
// equipment and the totals from it.
//
// Run / Floor, for $RIGTALLY_BENCH_EQUIPMENT pieces of equipment (default 20,000) and a tenth of
// that: per piece 2 repair orders (2 labor lines with their time cards and 2 parts lines each;
// one in ten second orders voided, one in eight dated before the range) and 2 rental lines (one in
// four second lines running, half of those on customer rates), on agreements of 50 customers, half
// of them invoiced. The floor does the same reads and look-ups directly on SQLite with prepared
// statements on plain copies of the run's own tables (bench/floortables.h: every field, row and
// index; bench/burdenfloor.h for the time cards), writes the
// same rows into a work table, each committed on its own as the engine commits it, then reads the
// work table by equipment number and draws the same summary lines as framed cells
// (bench/drawfloor.h). The arithmetic of a running line's fee is the program's own on both sides.
//
// Each site is built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-raearn-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5). The window is made and loaded outside the
// timing.

#include "benchside.h"
#include "benchreps.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "burdenfloor.h"
#include "drawfloor.h"
#include "floortables.h"

#include "platform/report/reportcontrol.h"
#include "rental/rentalfee.h"
#include "reports/rentalagreements/frmRGTRAEARNINGS.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>

using rt::db::Value;

namespace {

// The variable reads as 0 when it is unset or is not a number, so that case and a negative value
// both fall back to the default. main also runs a tenth of whatever comes back.
int equipmentCount()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_EQUIPMENT");
    return n > 0 ? n : rtbench::sized(20000, 100);
}

// Paths of one built site. The user directory lies beside the site directory, not inside it, and
// db() turns a bare name such as MAIN into its .mdb path. The registered benchmarks take a Site by
// value, so it holds only strings and a count.
struct Site {
    QString dir;
    int equipment = 0;
    QString site() const { return dir + QStringLiteral("/site"); }
    QString db(const char* name) const { return site() + u'/' + QLatin1String(name) + QStringLiteral(".mdb"); }
    QString user() const { return dir + QStringLiteral("/user"); }
};

// The floor's files: plain copies of the site's CVLRGT.mdb and MAIN.mdb with the tables the run
// reads and of the user's CVLUSER.mdb with the work table, each with every field, row and index
// (bench/floortables.h).
QString plainCopy(const Site& site, const char* name)
{
    // buildFloor writes these files and runFloor opens them, both through this function, so the
    // names can't drift apart.
    return site.dir + QStringLiteral("/rae-%1.sqlite").arg(QLatin1String(name));
}

// Padded on the left to six characters, in line with the JOBNOSIZE of 6 written by buildSite.
// Every row with a JOBNO carries exactly this text, and the floor's look-ups by job compare the
// blanks too.
const QString kJob = QStringLiteral("   100");
QString mdy(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
// Year first, so comparing two keys as text also compares the dates. The range test in runFloor
// relies on this; the MM/dd/yyyy form would not sort that way.
QString key(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
// The date of line j of equipment k, inside 2025 unless `before`.
QDate dayOf(int k, int j, bool before = false)
{
    // The offset runs from 0 to 364, which keeps every date in its year: 2025 ends on December 31,
    // and the leap year 2024 stops at December 30. Piece 1 with j = 1 gives (7 + 131) % 365 = 138,
    // so May 19, 2025. Repair orders use j 0 and 1, and rental lines use 2 and 3. No random
    // numbers are involved, so a rebuilt site has the same dates.
    return QDate(before ? 2024 : 2025, 1, 1).addDays((k * 7 + j * 131) % 365);
}
// Period endings: weekly from 01/04/2025, one per card's week (1 to 53).
int periodOf(const QDate& d) { return 1 + int(std::max<qint64>(0, QDate(2024, 12, 29).daysTo(d)) / 7) % 53; }

// Writes the whole data set from the piece number k alone, so any row can be worked out by hand.
// The settings that the window and the floor share (range, job, tax figure) are also fixed here; a
// change to one of them needs the matching change in runReport or runFloor.
Site buildSite(int n)
{
    Site s{rtbench::benchDir(QStringLiteral("raearn-%1").arg(n)), n};
    // RGTRADLIST gets two lines per piece, so 2n rows there mark a site that is already built.
    // Changing the data below without changing this count leaves an old site in use until its
    // directory is removed.
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("RGTRADLIST"), std::int64_t(n) * 2)) return s;
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT", "CVLSYS"}, s.user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    auto sys = ws.openDatabase(s.db("CVLSYS"));
    // The rows are added inside transactions that are renewed every 1,000 pieces further down,
    // instead of being committed one by one.
    ws.beginTrans();
    auto settings = sys.openRecordset(QStringLiteral("SYSSETTINGS"));
    rtbench::addRow(settings, {{"JOBNOSIZE", Value::integer(6)}, {"JOBNOTYPE", QStringLiteral("C")}});
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    // The job's TAXCOST of 7.5 is repeated as a constant in runFloor, because the floor's copy of
    // MAIN leaves out JOBLIST. The two figures must stay equal.
    rtbench::addRow(
        job, {{"CONO", Value::integer(1)}, {"JOBNO", kJob}, {"JOBNAME", QStringLiteral("North")}, {"TAXCOST", 7.5}});
    auto jc = main.openRecordset(QStringLiteral("JCLIST"));
    // One row for each value periodOf can return, 1 to 53, so every time card finds its period.
    // Orders dated in 2024 are clamped to period 1.
    for (int t = 1; t <= 53; ++t)
        rtbench::addRow(jc,
                        {{"CONO", Value::integer(1)}, {"JOBNO", kJob}, {"PETAG", Value::integer(t)}, {"TAXCOST", 10.0}});
    auto pc = main.openRecordset(QStringLiteral("PCLIST"));
    auto cc = main.openRecordset(QStringLiteral("CCLIST"));
    auto cu = main.openRecordset(QStringLiteral("CCUNION"));
    auto wc = main.openRecordset(QStringLiteral("WCLIST"));
    auto wr = main.openRecordset(QStringLiteral("WCRATES"));
    // Five sets of rates under the tags 1 to 5. Each time card uses one tag for its PCTAG, CCTAG
    // and WCTAG together, so all three look-ups find a row.
    for (int t = 1; t <= 5; ++t) {
        rtbench::addRow(pc, {{"CONO", Value::integer(1)},
                             {"JOBNO", kJob},
                             {"PCTAG", Value::integer(t)},
                             {"BENHR", Value::single(0.25)},
                             {"BENGR", Value::single(3.75)}});
        rtbench::addRow(cc, {{"PCTAG", Value::integer(t)}, {"CCTAG", Value::integer(t)}, {"WCTAG", Value::integer(t)}});
        // Dated February 1, inside the range, so there are cards on both sides of this date. The
        // WCRATES rows below use the same day.
        rtbench::addRow(cu, {{"CCTAG", Value::integer(t)},
                             {"LDATE", QStringLiteral("20250201")},
                             {"BENHR", Value::single(0.30)},
                             {"BENGR", Value::single(4.0)}});
        rtbench::addRow(wc,
                        {{"WCTAG", Value::integer(t)}, {"PERHR", Value::single(2.5)}, {"GENLIB", Value::single(1.5)}});
        rtbench::addRow(wr, {{"WCTAG", Value::integer(t)},
                             {"LDATE", QStringLiteral("20250201")},
                             {"PERHR", Value::single(2.75)},
                             {"GENLIB", Value::single(1.5)}});
    }
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    auto ro = rgt.openRecordset(QStringLiteral("RGTROLIST"));
    auto lab = rgt.openRecordset(QStringLiteral("RGTROLAB"));
    auto mat = rgt.openRecordset(QStringLiteral("RGTROMAT"));
    auto tc = main.openRecordset(QStringLiteral("TCLIST"));
    auto ra = rgt.openRecordset(QStringLiteral("RGTRALIST"));
    auto ib = rgt.openRecordset(QStringLiteral("RGTRAIBLIST"));
    auto dl = rgt.openRecordset(QStringLiteral("RGTRADLIST"));
    auto rd = rgt.openRecordset(QStringLiteral("RGTRARDBLIST"));
    auto rc = rgt.openRecordset(QStringLiteral("RGTRARCBLIST"));
    // At least one agreement, since the count is used as a divisor below and a site of under four
    // pieces would otherwise give 0. With 20,000 pieces there are 5,000 agreements, and the 40,000
    // rental lines spread evenly, eight to each.
    const int agreements = std::max(1, n / 4);
    // Customers 1 to 50 in turn: agreement 49 belongs to customer 50 and agreement 50 to customer
    // 1. The customer rates below use the same function, so a rate always names the customer of
    // the line's own agreement.
    auto customerOf = [](int a) { return 1 + a % 50; };
    for (int a = 1; a <= agreements; ++a) {
        // Even agreements are invoiced, with a / 2 as the invoice tag, which numbers the invoices
        // 1, 2, 3 without gaps. Tag 0 means no invoice, and runFloor skips the look-up for it.
        const bool invoiced = a % 2 == 0;
        rtbench::addRow(ra, {{"RGTRATAG", Value::longValue(a)},
                             {"RGTRANO", QStringLiteral("A%1").arg(a, 6, 10, QLatin1Char('0'))},
                             {"CUSTAG", Value::longValue(customerOf(a))},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", kJob},
                             {"RGTRAITAG", Value::longValue(invoiced ? a / 2 : 0)},
                             {"RASTATUS", QStringLiteral("Open")}});
        if (invoiced)
            rtbench::addRow(ib, {{"RGTRAITAG", Value::longValue(a / 2)},
                                 {"INVNO", QStringLiteral("I%1").arg(a / 2, 6, 10, QLatin1Char('0'))}});
    }
    // Counts on across all pieces and orders. The same number plus one is the tag of a labor line,
    // its time card and a parts line, so the three stay paired and unique.
    int card = 0;
    for (int k = 1; k <= n; ++k) {
        const QString eqNo = QStringLiteral("E%1").arg(k, 6, 10, QLatin1Char('0'));
        rtbench::addRow(
            eq, {{"EQTAG", Value::longValue(k)}, {"EQNO", eqNo}, {"RNAME", QStringLiteral("Machine %1").arg(k)}});
        // Every piece has default rates, so a running line without customer rates still finds a
        // price. The RATE12 and RATE24 figures differ, which would make a mix-up of the two show
        // in the amounts.
        rtbench::addRow(rd, {{"RATETAG", Value::longValue(k)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", kJob},
                             {"EQTAG", Value::longValue(k)},
                             {"RATE12D", Value::single(60)},
                             {"RATE12W", Value::single(300)},
                             {"RATE12M", Value::single(1800)},
                             {"RATE24D", Value::single(100)},
                             {"RATE24W", Value::single(490)},
                             {"RATE24M", Value::single(3000)}});
        for (int j = 0; j < 2; ++j) {
            // Two consecutive tags per piece: piece 3 gets orders 5 and 6. The rental lines below
            // are numbered the same way.
            const int roTag = 2 * k - 1 + j;
            // The second order of every eighth piece falls in 2024 and is dropped by the date
            // test. Piece 40 is both voided and out of range, so of 40 pieces 8 second orders drop
            // out, not 9.
            const QDate d = dayOf(k, j, j == 1 && k % 8 == 0);
            rtbench::addRow(ro,
                            {{"RGTROTAG", Value::longValue(roTag)},
                             {"RGTRONO", QStringLiteral("R%1").arg(roTag, 7, 10, QLatin1Char('0'))},
                             {"ROSTATUS", j == 1 && k % 10 == 0 ? QStringLiteral("Voided") : QStringLiteral("Closed")},
                             {"UNITNO", eqNo},
                             {"FDATE", mdy(d)},
                             {"LDATE", key(d)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", kJob},
                             {"OTHERCHARGES", 12.5},
                             {"GASOILGREASE", 3.25},
                             {"ACCESSORIES", double(k % 5)}});
            for (int c = 0; c < 2; ++c, ++card) {
                // Cycles through the five rate tags, so neighbouring cards seldom need the same
                // rates.
                const int t = 1 + card % 5;
                rtbench::addRow(lab, {{"RGTROLTAG", Value::longValue(card + 1)},
                                      {"RGTROTAG", Value::longValue(roTag)},
                                      {"TCTAG", Value::longValue(card + 1)},
                                      {"LDATE", key(d)}});
                rtbench::addRow(tc, {{"TCTAG", Value::longValue(card + 1)},
                                     {"CONO", Value::integer(1)},
                                     {"JOBNO", kJob},
                                     {"PETAG", Value::integer(periodOf(d))},
                                     {"PCTAG", Value::integer(t)},
                                     {"CCTAG", Value::integer(t)},
                                     {"WCTAG", Value::integer(t)},
                                     {"PAYRATE", Value::single(18 + card % 7)},
                                     {"ST", Value::single(8)},
                                     {"OT", Value::single(card % 3)},
                                     {"DT", Value::single(card % 2)},
                                     {"FDATE", mdy(d)},
                                     {"LDATE", key(d)}});
                // The first parts line has a wholesale price; the second has 0 there and so is
                // priced from UNITPRICE. Both branches of the parts cost are therefore taken on
                // every order.
                rtbench::addRow(mat, {{"RGTROMTAG", Value::longValue(card + 1)},
                                      {"RGTROTAG", Value::longValue(roTag)},
                                      {"QTY", 1.0 + c},
                                      {"WHOLESALE", Value::single(c == 0 ? 12.75 : 0)},
                                      {"UNITPRICE", 19.99}});
            }
            const int line = 2 * k - 1 + j;
            // Consecutive lines go to consecutive agreements, wrapping round at the end. With
            // 5,000 agreements, the lines of piece 1 go to agreements 3 and 4. The tag is always
            // between 1 and the count, so each line finds its agreement.
            const int a = 1 + (2 * k + j) % agreements;
            const bool running = j == 1 && k % 4 == 0;
            const QDate start = dayOf(k, j + 2);
            // Three to 42 days after the start, so a line begun late in the year stops in 2026.
            // The floor does not test the dates of rental lines, and such a line is reported as
            // well.
            const QDate stop = start.addDays(3 + k % 40);
            // A running line holds a single blank in both stop fields, not an empty or null value.
            // Readers have to trim before testing, as runFloor does.
            rtbench::addRow(dl, {{"RGTRADTAG", Value::longValue(line)},
                                 {"RGTRATAG", Value::longValue(a)},
                                 {"EQTAG", Value::longValue(k)},
                                 {"RATYPE", QStringLiteral("24")},
                                 {"FSTART", mdy(start)},
                                 {"LSTART", key(start)},
                                 {"FSTOP", running ? QStringLiteral(" ") : mdy(stop)},
                                 {"LSTOP", running ? QStringLiteral(" ") : key(stop)},
                                 {"AMOUNT", 250.0 + k % 100}});
            // Every eighth piece is also a fourth piece, so this picks half of the running lines.
            // These rates are lower than the defaults, so the amount shows which table was used.
            if (running && k % 8 == 0)
                rtbench::addRow(rc, {{"CONO", Value::integer(1)},
                                     {"JOBNO", kJob},
                                     {"CUSTAG", Value::longValue(customerOf(a))},
                                     {"EQTAG", Value::longValue(k)},
                                     {"RATE24D", Value::single(90)},
                                     {"RATE24W", Value::single(450)},
                                     {"RATE24M", Value::single(2800)}});
        }
        // Keeps a transaction to 1,000 pieces. A new one is opened at once, so the commit after
        // the loop always has one to close, even when n is a multiple of 1,000.
        if (k % 1000 == 0) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
    ws.close();
    // The settings live in the user's own database, so a second workspace writes them after the
    // first is closed. DBTAG 1 is the number runReport gives the window, and the two dates are the
    // range runFloor has as constants.
    auto wsUser = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto set = wsUser.openDatabase(s.user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    rtbench::addRow(set, {{"DBTAG", Value::longValue(1)},
                          {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 1, 1)))},
                          {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 12, 31)))},
                          {"RGTMAKEEXCELRAEARN", Value::integer(0)}});
    wsUser.close();
    return s;
}

// ------------------------------------------------------------------ the run

// One run from Begin to the finished document; the load and unload are not timed.
void runReport(benchmark::State& state, const Site& site, double& rows, int& pages, int& boxes)
{
    // Making and loading the window must not count, so the clock stands still until just before
    // the click.
    state.PauseTiming();
    rtbench::InstalledDesk desk;
    auto w = std::make_unique<frmRGTRAEARNINGS>();
    w->strDATAPATH = site.site();
    w->strUSERPATH = site.user();
    w->strUSERNAME = QStringLiteral("BENCH");
    w->lngDBTAG = 1;
    w->bolSummaryMode = true;
    w->load();
    // Found by object name. A renamed button gives null here, and the click below would crash.
    auto* begin = w->findChild<QPushButton*>(QStringLiteral("cmdBegin"));
    state.ResumeTiming();
    // click() returns only after the slots connected directly have run, so the work they do lies
    // between the two timing calls. A disabled button would do nothing and leave a run of almost
    // no time; the rows and pages counters would show it.
    begin->click();
    state.PauseTiming();
    // Both figures are read while the window still exists, since its document goes away with it.
    pages = w->reportControl()->document().pageCount();
    boxes = desk.boxes;
    w->unload();
    w.reset();
    // The count comes from the work table the run has left behind, in a new workspace opened after
    // the window is destroyed.
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCOUNT"));
    rows = double(ws.openDatabase(site.user() + QStringLiteral("/CVLUSER.mdb"))
                      .openRecordset(QStringLiteral("RGTRAEARNINGS"))
                      .recordCount());
    ws.close();
    // The clock has to be running when the function returns, because the benchmark library stops
    // it itself after the last iteration.
    state.ResumeTiming();
}

// ------------------------------------------------------------------ the floor

using rtbench::exec;
using rtbench::Stmt;

void buildFloor(const Site& site)
{
    // made once (rtbench::makeOnce: under the site's lock held alone)
    rtbench::makeOnce(site.site(), {plainCopy(site, "CVLRGT"), plainCopy(site, "MAIN"), plainCopy(site, "CVLUSER")}, [&] {
        // Only the tables the floor's statements read are copied. A new look-up in runFloor or in
        // BurdenFloor needs its table added here, and copies that already exist have to be removed
        // before it appears in them.
        rtbench::copyAsPlainTables(site.db("CVLRGT"), plainCopy(site, "CVLRGT"),
                                   {"EQUIPMENT", "RGTROLIST", "RGTROLAB", "RGTROMAT", "RGTRALIST", "RGTRAIBLIST",
                                    "RGTRADLIST", "RGTRARCBLIST", "RGTRARDBLIST"});
        rtbench::copyAsPlainTables(site.db("MAIN"), plainCopy(site, "MAIN"),
                                   {"TCLIST", "JCLIST", "PCLIST", "CCUNION", "WCLIST", "WCRATES"});
        rtbench::copyAsPlainTables(site.user() + QStringLiteral("/CVLUSER.mdb"), plainCopy(site, "CVLUSER"),
                                   {"RGTRAEARNINGS"});
    });
}

QString textOf(const Stmt& s, int i)
{
    // A null column becomes an empty string, so callers can trim and compare without a test of
    // their own.
    const char* t = s.text(i);
    return t ? QString::fromUtf8(t) : QString();
}

// Works in two passes over one connection. The first fills the work table, one row per repair
// order and rental line; the second reads it back in equipment order and draws the lines. Returns
// the number of work rows read back and sets pages to the pages drawn.
double runFloor(const Site& site, int& pages)
{
    sqlite3* db = rtbench::openFloor(plainCopy(site, "CVLRGT"));
    // Rows left by the last repetition are deleted first. The journal mode and full
    // synchronisation apply to the work table's file only; with them each insert pays for its own
    // journal and disk sync, and any relaxed setting would make the floor look faster than the
    // engine's row-by-row commits allow.
    exec(db,
         ("ATTACH '" + plainCopy(site, "MAIN").toUtf8() + "' AS m; ATTACH '" + plainCopy(site, "CVLUSER").toUtf8() +
          "' AS u; PRAGMA u.journal_mode=DELETE; PRAGMA u.synchronous=FULL; DELETE FROM u.RGTRAEARNINGS")
             .constData());
    // Both ends belong to the range. The same last day appears in three forms: as a key for the
    // comparison, as text for the stop column and as a date for counting days.
    const char* begin = "20250101";
    const char* end = "20251231";
    const QString endText = QStringLiteral("12/31/2025");
    const QDate endDate(2025, 12, 31);
    // Text keys compared in their indexes' collation (NOCASE), so that SQLite seeks as the engine does.
    Stmt eq(db, "SELECT EQTAG, EQNO, RNAME FROM EQUIPMENT ORDER BY EQNO COLLATE NOCASE");
    // Repair orders refer to equipment by its number in UNITNO, not by EQTAG as the rental lines
    // do. Within one piece they come in rowid order.
    Stmt ro(db,
            "SELECT LDATE, ROSTATUS, RGTROTAG, OTHERCHARGES, GASOILGREASE, ACCESSORIES, RGTRONO, FDATE FROM RGTROLIST"
            " WHERE UNITNO = ? COLLATE NOCASE ORDER BY UNITNO COLLATE NOCASE, rowid");
    Stmt lab(db, "SELECT TCTAG FROM RGTROLAB WHERE RGTROTAG = ? ORDER BY RGTROTAG, LDATE COLLATE NOCASE, RGTROLTAG");
    Stmt tc(db,
            "SELECT CONO, JOBNO, PETAG, PCTAG, CCTAG, WCTAG, PAYRATE, ST, OT, DT, LDATE FROM m.TCLIST WHERE TCTAG = ?");
    Stmt mat(db, "SELECT WHOLESALE, UNITPRICE, QTY FROM RGTROMAT WHERE RGTROTAG = ? ORDER BY RGTROTAG, RGTROMTAG");
    Stmt dl(db,
            "SELECT RGTRATAG, RATYPE, FSTART, LSTART, FSTOP, LSTOP, AMOUNT FROM RGTRADLIST WHERE EQTAG = ?"
            " ORDER BY EQTAG, RGTRADTAG");
    Stmt ra(db, "SELECT RGTRAITAG, CUSTAG, RGTRANO, CONO, JOBNO FROM RGTRALIST WHERE RGTRATAG = ?");
    Stmt ib(db, "SELECT INVNO FROM RGTRAIBLIST WHERE RGTRAITAG = ?");
    // This statement and the next must list their columns in the same order, since one lambda
    // reads both: the tag, then the three RATE24 columns at 1 to 3, then the RATE12 columns at 4
    // to 6.
    Stmt rc(db,
            "SELECT RATETAG, RATE24D, RATE24W, RATE24M, RATE12D, RATE12W, RATE12M FROM RGTRARCBLIST"
            " WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE AND CUSTAG = ? AND EQTAG = ?");
    Stmt rd(db,
            "SELECT RATETAG, RATE24D, RATE24W, RATE24M, RATE12D, RATE12W, RATE12M FROM RGTRARDBLIST"
            " WHERE EQTAG = ? AND CONO = ? AND JOBNO = ? COLLATE NOCASE");
    // Values are bound below by position, 1 for SEQNO to 21 for NEEDBOLD. Moving a column in this
    // list means renumbering every bind after it.
    Stmt ins(db,
             "INSERT INTO u.RGTRAEARNINGS (SEQNO, EQTAG, EQNO, RNAME, FSTART, LSTART, FSTOP, LSTOP, RGTROTAG, RGTRONO,"
             " ROCOSTLBR, ROCOSTMAT, ROCOSTOTHER, SUBLETREPAIRS, GASOILGREASE, ACCESSORIES, RGTRATAG, RGTRANO,"
             " INVNO, RAAMOUNT, NEEDBOLD) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    rtbench::BurdenFloor burden(db, 7.5, {.ownTables = true});
    int seq = 0;
    // Must come before the other binds of a row. Resetting a statement keeps its old values, so
    // without the clearing a rental row would carry the costs of the repair order written before
    // it. Columns a row does not bind are stored as null.
    auto startRow = [&](int eqTag, const QString& eqNo, const QString& name) {
        sqlite3_clear_bindings(ins.s);
        sqlite3_bind_int(ins.s, 1, ++seq);
        sqlite3_bind_int(ins.s, 2, eqTag);
        rtbench::bindText(ins.s, 3, eqNo);
        rtbench::bindText(ins.s, 4, name);
    };
    // No transaction is opened here, so each insert commits on its own. The reset has to follow,
    // because SQLite refuses new values on a statement that has been stepped and not reset.
    auto write = [&] {
        ins.step();
        ins.reset();
    };
    while (eq.step()) {
        const int eqTag = sqlite3_column_int(eq.s, 0);
        const QString eqNo = textOf(eq, 1).trimmed();
        const QString name = textOf(eq, 2).trimmed();
        rtbench::bindText(ro.s, 1, eqNo);
        while (ro.step()) {
            // Points into SQLite's own memory and holds only until ro is stepped or reset, which
            // is why the insert below takes a copy of it.
            const char* date = ro.text(0);
            // Voided is tested without regard to case or surrounding blanks. The dates compare as
            // text: 20241215 sorts before 20250101, so that order is left out.
            if (QString::fromUtf8(ro.text(1)).trimmed().toUpper() == QLatin1String("VOIDED") ||
                std::strcmp(date, begin) < 0 || std::strcmp(date, end) > 0)
                continue;
            const int roTag = sqlite3_column_int(ro.s, 2);
            double labor = 0, parts = 0;
            sqlite3_bind_int(lab.s, 1, roTag);
            while (lab.step()) {
                sqlite3_bind_int(tc.s, 1, sqlite3_column_int(lab.s, 0));
                // A labor line whose card is not found adds nothing to the labor cost.
                if (tc.step()) {
                    rtbench::BurdenCard c;
                    c.cono = sqlite3_column_int(tc.s, 0);
                    c.jobNo = tc.text(1);
                    c.peTag = sqlite3_column_int(tc.s, 2);
                    c.pcTag = sqlite3_column_int(tc.s, 3);
                    c.ccTag = sqlite3_column_int(tc.s, 4);
                    c.wcTag = sqlite3_column_int(tc.s, 5);
                    c.payRate = float(sqlite3_column_double(tc.s, 6));
                    c.st = float(sqlite3_column_double(tc.s, 7));
                    c.ot = float(sqlite3_column_double(tc.s, 8));
                    c.dt = float(sqlite3_column_double(tc.s, 9));
                    c.day = tc.text(10);
                    // Rounded card by card before adding, so the total is a sum of rounded
                    // amounts. The cost is taken before tc is reset, because the text read from
                    // the card is valid only until then.
                    labor += rtbench::cents(burden.cost(c));
                }
                tc.reset();
            }
            lab.reset();
            sqlite3_bind_int(mat.s, 1, roTag);
            while (mat.step()) {
                const float wholesale = float(sqlite3_column_double(mat.s, 0));
                // A wholesale price of 0 means none, and the unit price takes its place. Each
                // order in this data costs 12.75 x 1 + 19.99 x 2 = 52.73 in parts.
                const float unit = wholesale != 0 ? wholesale : float(sqlite3_column_double(mat.s, 1));
                parts += rtbench::cents(double(unit) * sqlite3_column_double(mat.s, 2));
            }
            mat.reset();
            // OTHERCHARGES goes into SUBLETREPAIRS. The three figures are stored singly and also
            // as their sum in ROCOSTOTHER: piece 7 gives 12.5 + 3.25 + 2 = 17.75.
            const double sublet = sqlite3_column_double(ro.s, 3), gas = sqlite3_column_double(ro.s, 4),
                         accessories = sqlite3_column_double(ro.s, 5);
            startRow(eqTag, eqNo, name);
            sqlite3_bind_value(ins.s, 5, sqlite3_column_value(ro.s, 7));
            sqlite3_bind_text(ins.s, 6, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(ins.s, 9, roTag);
            sqlite3_bind_value(ins.s, 10, sqlite3_column_value(ro.s, 6));
            sqlite3_bind_double(ins.s, 11, labor);
            sqlite3_bind_double(ins.s, 12, parts);
            sqlite3_bind_double(ins.s, 13, sublet + gas + accessories);
            sqlite3_bind_double(ins.s, 14, sublet);
            sqlite3_bind_double(ins.s, 15, gas);
            sqlite3_bind_double(ins.s, 16, accessories);
            write();
        }
        ro.reset();
        sqlite3_bind_int(dl.s, 1, eqTag);
        while (dl.step()) {
            const int raTag = sqlite3_column_int(dl.s, 0);
            // The question marks stay when the agreement is not found, and also stand for an
            // invoice whose tag leads nowhere. An agreement without an invoice shows a blank
            // instead.
            QString raType = textOf(dl, 1), raNo = QStringLiteral("????????"), invNo = QStringLiteral(" ");
            int cusTag = 0, cono = 0;
            QByteArray jobNo;
            sqlite3_bind_int(ra.s, 1, raTag);
            if (ra.step()) {
                const int invTag = sqlite3_column_int(ra.s, 0);
                cusTag = sqlite3_column_int(ra.s, 1);
                raNo = textOf(ra, 2);
                cono = sqlite3_column_int(ra.s, 3);
                // Copied into a byte array because the rate look-ups use it after ra has been
                // reset.
                jobNo = ra.text(4);
                if (invTag != 0) {
                    sqlite3_bind_int(ib.s, 1, invTag);
                    invNo = ib.step() ? textOf(ib, 0) : QStringLiteral("????????");
                    ib.reset();
                }
            } else {
                raType = QStringLiteral(" ");
            }
            ra.reset();
            const QString fstart = textOf(dl, 2);
            QString fstop = textOf(dl, 4);
            double amount = sqlite3_column_double(dl.s, 6);
            // From here on a line without a stop date is priced anew and its stored AMOUNT is
            // ignored; a finished line keeps the stored amount.
            const bool open = fstop.trimmed().isEmpty();
            if (open) {
                // Only the displayed stop date becomes the end of the range. LSTOP is written
                // further down just as it was stored, blank.
                fstop = endText;
                // Moves the three column numbers from the RATE24 group to the RATE12 group. Any
                // type other than 12, including the blank of a missing agreement, uses the RATE24
                // columns.
                const int shift = raType.trimmed() == QLatin1String("12") ? 3 : 0;
                rt::rental::RentalRates rates;
                auto take = [&](Stmt& s) {
                    rates.rateTag = sqlite3_column_int(s.s, 0);
                    rates.daily = float(sqlite3_column_double(s.s, 1 + shift));
                    rates.weekly = float(sqlite3_column_double(s.s, 2 + shift));
                    rates.monthly = float(sqlite3_column_double(s.s, 3 + shift));
                };
                // Customer rates are tried first, and the defaults only when there is no such row.
                // The second line of piece 8 gets 90, 450 and 2,800 this way, and that of piece 4
                // the default 100, 490 and 3,000. The parameters stand in a different order in the
                // two statements.
                sqlite3_bind_int(rc.s, 1, cono);
                // Passed without a copy, which holds because jobNo outlives both look-ups and is
                // bound again before the next one.
                sqlite3_bind_text(rc.s, 2, jobNo.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_int(rc.s, 3, cusTag);
                sqlite3_bind_int(rc.s, 4, eqTag);
                if (rc.step()) {
                    take(rc);
                } else {
                    sqlite3_bind_int(rd.s, 1, eqTag);
                    sqlite3_bind_int(rd.s, 2, cono);
                    sqlite3_bind_text(rd.s, 3, jobNo.constData(), -1, SQLITE_STATIC);
                    if (rd.step()) take(rd);
                    rd.reset();
                }
                rc.reset();
                const QDate start = QDate::fromString(fstart.trimmed(), QStringLiteral("MM/dd/yyyy"));
                amount = rt::rental::feeByTiers(rt::rental::rentalDays(start, endDate), rates).amount;
            }
            startRow(eqTag, eqNo, name);
            rtbench::bindText(ins.s, 5, fstart);
            sqlite3_bind_value(ins.s, 6, sqlite3_column_value(dl.s, 3));
            rtbench::bindText(ins.s, 7, fstop);
            sqlite3_bind_value(ins.s, 8, sqlite3_column_value(dl.s, 5));
            sqlite3_bind_int(ins.s, 17, raTag);
            rtbench::bindText(ins.s, 18, raNo);
            rtbench::bindText(ins.s, 19, invNo);
            sqlite3_bind_double(ins.s, 20, amount);
            // Marks the lines that were still running and so were priced here.
            sqlite3_bind_int(ins.s, 21, open ? 1 : 0);
            write();
        }
        dl.reset();
    }
    eq.reset();

    // The printout: one line per equipment from the work table by number, then the totals; eight
    // framed cells per line in Courier New 6, landscape pages, the column titles on every page.
    rtbench::DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 15840, 12240);
    const int widths[8] = {1100, 4000, 1200, 1200, 1200, 1200, 1200, 1200};
    const QString titles[8] = {QStringLiteral("Equip. #"), QStringLiteral("Description"), QStringLiteral("Labor"),
                               QStringLiteral("Parts"), QStringLiteral("Other"), QStringLiteral("Total Cost"),
                               QStringLiteral("Amount"), QStringLiteral("Net")};
    constexpr int kTitleY = 2170, kLimit = 11500, kRow = 250;
    // Starting at the limit makes the first call draw the titles, while firstPage keeps it from
    // adding an empty page in front.
    int y = kLimit;
    bool firstPage = true;
    auto line = [&](const QString& a, const QString& b, const double(&n)[6]) {
        // Rows begin at 2420 and a new one is started while y is below 11500, which gives 37 lines
        // a page. 20,000 pieces and the totals line therefore take 541 pages.
        if (y >= kLimit) {
            if (!firstPage) draw.newPage();
            firstPage = false;
            int x = 500;
            for (int c = 0; c < 8; ++c)
                x = draw.cell(x, kTitleY, widths[c], kRow, titles[c], rtbench::DrawFloor::Place::Centre);
            y = kTitleY + kRow;
        }
        int x = 500;
        x = draw.cell(x, y, widths[0], kRow, a, rtbench::DrawFloor::Place::Left);
        x = draw.cell(x, y, widths[1], kRow, b, rtbench::DrawFloor::Place::Left);
        for (int c = 0; c < 6; ++c)
            x = draw.cell(x, y, widths[2 + c], kRow, rtbench::amountText(n[c]), rtbench::DrawFloor::Place::Right95);
        y += kRow;
    };
    // Sorting by number puts all rows of one piece together, which the grouping below depends on.
    // SEQNO then keeps them in the order they were written.
    Stmt read(db,
              "SELECT EQNO, RNAME, ROCOSTLBR, ROCOSTMAT, ROCOSTOTHER, RAAMOUNT FROM u.RGTRAEARNINGS"
              " ORDER BY EQNO COLLATE NOCASE, SEQNO");
    double grand[6] = {0, 0, 0, 0, 0, 0};
    double sums[6] = {0, 0, 0, 0, 0, 0};
    QString group, groupName;
    bool any = false;
    // Closes one piece: net is the rental amount less the total cost, then the line is drawn,
    // added to the totals and cleared for the next piece. The net must be set first, as both the
    // line and the totals use it.
    auto flush = [&] {
        sums[5] = sums[4] - sums[3];
        line(group, groupName, sums);
        for (int i = 0; i < 6; ++i) grand[i] += sums[i], sums[i] = 0;
    };
    double rows = 0;
    while (read.step()) {
        const QString eqNo = textOf(read, 0);
        // The first row only opens a group. After that, a change of number prints the finished one
        // before the new name is taken.
        if (!any || eqNo != group) {
            if (any) flush();
            group = eqNo;
            groupName = textOf(read, 1);
            any = true;
        }
        // Rental rows have null costs and repair rows a null amount. SQLite returns 0 for these,
        // so both kinds can be added without telling them apart.
        const double labor = sqlite3_column_double(read.s, 2), parts = sqlite3_column_double(read.s, 3),
                     other = sqlite3_column_double(read.s, 4);
        sums[0] += labor;
        sums[1] += parts;
        sums[2] += other;
        sums[3] += labor + parts + other;
        sums[4] += sqlite3_column_double(read.s, 5);
        // With this data, 40 pieces give 72 repair orders and 80 rental lines, so 20,000 pieces
        // come to 76,000 rows.
        ++rows;
    }
    // The loop prints a piece only when the next one begins, so the last is still pending here.
    // With no rows at all, just the totals line of zeros is drawn.
    if (any) flush();
    line(QStringLiteral("Totals: "), QStringLiteral(" "), grand);
    pages = draw.pageCount();
    // Keeps the compiler from dropping the drawing as work whose result nobody uses.
    benchmark::DoNotOptimize(draw.document());
    sqlite3_close(db);
    return rows;
}

// ------------------------------------------------------------------ registration

void Run(benchmark::State& state, Site site)
{
    // Overwritten in each iteration, so the counters report the last one. Equal rows and pages in
    // Run and Floor are the quick check that both sides did the same work.
    double rows = 0;
    int pages = 0, boxes = 0;
    // Taken before the first run, so that the memory counters have a starting point to compare
    // with.
    const double before = rtbench::maxRssMb();
    for (auto _ : state) runReport(state, site, rows, pages, boxes);
    state.counters["equipment"] = site.equipment;
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["boxes"] = boxes;
    // The two flags turn the count into time per piece: 20,000 pieces in 10 seconds show as 500
    // microseconds.
    state.counters["time_per_equipment"] =
        benchmark::Counter(site.equipment, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    rtbench::peakMemoryCounters(state, before);
}

void Floor(benchmark::State& state, Site site)
{
    double rows = 0;
    int pages = 0;
    // The clock is never paused here, so opening the files, attaching them and emptying the work
    // table all count towards the floor.
    for (auto _ : state) rows = runFloor(site, pages);
    state.counters["equipment"] = site.equipment;
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["time_per_equipment"] =
        benchmark::Counter(site.equipment, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}   // namespace

int main(int argc, char** argv)
{
    rtbench::announceSide();
    // Has to be set before QApplication is made, which is when Qt picks its platform plugin. A
    // value already in the environment wins.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = equipmentCount();
    // Two sizes show whether the time per piece stays level as the tables grow. Sites and copies
    // are made during registration, so no benchmark includes them.
    for (int size : {n / 10, n}) {
        const Site site = buildSite(size);
        buildFloor(site);
        auto reg = [&](const char* what, auto fn) {
            const std::string name =
                QStringLiteral("RentalEarnings/%1/%2").arg(QLatin1String(what)).arg(size).toStdString();
            // The site is handed over by value, because this loop's own one is gone by the time
            // the benchmarks run. One iteration per repetition makes each reported time a single
            // whole report.
            benchmark::RegisterBenchmark(name.c_str(), fn, site)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseRealTime()
                ->Repetitions(rtbench::repetitions());
        };
        reg("Run", Run);
        reg("Floor", Floor);
    }
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}
