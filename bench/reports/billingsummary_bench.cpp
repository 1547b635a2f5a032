// A three-level billing summary over one job's usage lines, run as the period-ending window runs
// it (CostCodeSummary::run: the lines priced into RGTIJC1BUF in batches of 256 rows, each
// committed before a yield to the window system, then the sheet drawn from the buffer), beside the
// floor: the same work done directly on SQLite with prepared statements (the lines by period
// ending, the non-reimbursable test, the hourly rate with its dated sets, the buffer rows inserted
// and committed every 256 rows, then the buffer read in code order, summed by group, each group's
// description looked up, and its line and the subtotal lines drawn as framed cells with their
// texts, recorded as a document's operations).
//
// The job has $RIGTALLY_BENCH_LINES usage lines (default 100,000) over 10 period endings, with
// 10 x 10 x 10 cost codes (1,000 printed groups) and 50 subcategories of one rate row with two
// dated sets each. The site is built once into $RIGTALLY_BENCH_DIR/billing (default
// /dev/shm/rigtally-bench-billing, else the temp folder) and reused. Each benchmark runs
// $RIGTALLY_BENCH_REPS repetitions (default 5); the counters give the process's peak memory
// before and after.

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
#include "reports/frame/billingsummary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <cstdio>

using rt::db::Value;

namespace {

// Prepares a synthetic billing site, then times CostCodeSummary on it beside a hand-written SQLite
// version of the same work. main builds the site first and copies it into plain tables second,
// both before timing starts, because runSummary reads the site and runFloor reads the copies. Both
// runs fill a RGTIJC1BUF buffer in their own user database and hand back a RunResult for the
// counters. The job number, the company number and the period range are repeated in the site
// builder, the selection and the floor's SQL, so they must be changed together.
constexpr int kPeriods = 10;
constexpr int kSubcats = 50;
constexpr int kCommit = 256;   // the run ends its batch and yields every 256 rows

// An unset, unreadable, zero or negative setting falls back to the default, since
// qEnvironmentVariableIntValue answers 0 when it finds no number.
int lineCount()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_LINES");
    return n > 0 ? n : rtbench::sized(100000, 300);
}

// The line count is part of the path, so sites of different sizes lie side by side and none is
// taken for another. mkpath succeeds on an existing folder, which lets the path helpers below call
// this freely.
QString benchDir()
{
    QString d = rtbench::benchFolder(QStringLiteral("billing"));
    d += QStringLiteral("/%1").arg(lineCount());
    QDir().mkpath(d + QStringLiteral("/site"));
    QDir().mkpath(d + QStringLiteral("/user"));
    return d;
}
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }
QString siteDb(const char* name) { return site() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".mdb"); }
// The floor's plain copies of the site's files and the user's (bench/floortables.h).
QString floorDb() { return benchDir() + QStringLiteral("/floor-rgt.sqlite"); }
QString floorMain() { return benchDir() + QStringLiteral("/floor-main.sqlite"); }
QString floorUser() { return benchDir() + QStringLiteral("/floor-user.sqlite"); }
// Pads to three digits, 7 becoming 007, so that text order and number order agree for the codes
// used here.
QString code(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// ------------------------------------------------------------------ the site

void buildSite()
{
    const int n = lineCount();
    // ETLIST is filled last, after the job, the code lists and the rates, so its row count can
    // stand for the whole site when deciding whether to build again.
    if (rtbench::holdsRows(siteDb("CVLRGT"), QStringLiteral("ETLIST"), n)) return;
    rtbench::createSite(site(), {"MAIN", "CVLRGT"});
    QFile::remove(user() + QStringLiteral("/CVLUSER.mdb"));
    rt::schema::createDatabase(user() + QStringLiteral("/CVLUSER.mdb"), QStringLiteral("CVLUSER"));

    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(siteDb("MAIN"));
    auto rgt = ws.openDatabase(siteDb("CVLRGT"));
    ws.beginTrans();
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    job.addNew();
    job[QStringLiteral("CONO")].setValue(Value::integer(1));
    // The leading spaces are part of the key. The same six characters appear in the code lists,
    // the usage lines, the selection and the floor's SQL, and NOCASE comparison does not ignore
    // spaces.
    job[QStringLiteral("JOBNO")].setValue(QStringLiteral("   100"));
    job[QStringLiteral("JOBNAME")].setValue(QStringLiteral("North Tunnel"));
    job[QStringLiteral("CCNAMEA")].setValue(QStringLiteral("Phase"));
    job[QStringLiteral("CCNAMEB")].setValue(QStringLiteral("Area"));
    job[QStringLiteral("CCNAMEC")].setValue(QStringLiteral("Item"));
    job.update();
    // The letter picks both the table and its field names: B fills CCBLIST with COSTCODEB 000 to
    // 009 and DESCB texts such as "Code 3 of B".
    for (const char* g : {"A", "B", "C"}) {
        auto list = main.openRecordset(QStringLiteral("CC%1LIST").arg(QLatin1String(g)));
        for (int c = 0; c < 10; ++c) {
            list.addNew();
            list[QStringLiteral("CONO")].setValue(Value::integer(1));
            list[QStringLiteral("JOBNO")].setValue(QStringLiteral("   100"));
            list[QStringLiteral("COSTCODE%1").arg(QLatin1String(g))].setValue(code(c));
            list[QStringLiteral("DESC%1").arg(QLatin1String(g))].setValue(
                QStringLiteral("Code %1 of %2").arg(c).arg(QLatin1String(g)));
            list.update();
        }
    }
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rate = rgt.openRecordset(QStringLiteral("SCRATES"));
    auto dated = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    // SCTAG and SCDTAG share the number s, which ties a subcategory to its rate row and its dated
    // sets. Subcategory 7 gets a base rate of 47, then 57 dated 20200101 and 58 dated 20210201.
    // The second date is the first day of period 5, so usage lines fall on both sides of it.
    for (int s = 1; s <= kSubcats; ++s) {
        sub.addNew();
        sub[QStringLiteral("SCTAG")].setValue(Value::integer(s));
        sub[QStringLiteral("CATTAG")].setValue(Value::integer(1));
        sub.update();
        rate.addNew();
        rate[QStringLiteral("SCTAG")].setValue(Value::integer(s));
        rate[QStringLiteral("RATECODE")].setValue(QStringLiteral("A"));
        rate[QStringLiteral("SCDTAG")].setValue(Value::integer(s));
        rate[QStringLiteral("HOURLY")].setValue(Value::single(40 + s));
        rate.update();
        for (int k = 0; k < 2; ++k) {
            dated.addNew();
            dated[QStringLiteral("SCDTAG")].setValue(Value::integer(s));
            dated[QStringLiteral("LDATE")].setValue(k == 0 ? QStringLiteral("20200101") : QStringLiteral("20210201"));
            dated[QStringLiteral("HOURLY")].setValue(Value::single(50 + s + k));
            dated.update();
        }
    }
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < n; ++i) {
        // Line i = 23 lands in period 4 on 01/30/2021 (21 days for the period, 5 for 23 % 6) with
        // codes 003, 002 and 000. Period and first code both follow i % 10, so a period holds a
        // single COSTCODEA. The codes repeat after 1,000 lines; a smaller site has fewer groups,
        // 300 lines giving 300.
        const int pe = 1 + i % kPeriods;
        const QDate day = QDate(2021, 1, 4).addDays(7 * (pe - 1) + i % 6);
        et.addNew();
        et[QStringLiteral("ETTAG")].setValue(Value::longValue(i + 1));
        et[QStringLiteral("PETAG")].setValue(Value::integer(pe));
        et[QStringLiteral("CONO")].setValue(Value::integer(1));
        et[QStringLiteral("JOBNO")].setValue(QStringLiteral("   100"));
        et[QStringLiteral("COSTCODEA")].setValue(code(i % 10));
        et[QStringLiteral("COSTCODEB")].setValue(code(i / 10 % 10));
        et[QStringLiteral("COSTCODEC")].setValue(code(i / 100 % 10));
        et[QStringLiteral("EQTAG")].setValue(Value::longValue(1 + i % 500));
        et[QStringLiteral("SCTAG")].setValue(Value::integer(1 + i % kSubcats));
        et[QStringLiteral("RATECODE")].setValue(QStringLiteral("A"));
        et[QStringLiteral("ET")].setValue(Value::single(0.5 * (1 + i % 16)));
        et[QStringLiteral("FDATE")].setValue(day.toString(QStringLiteral("MM/dd/yyyy")));
        // Kept as yyyyMMdd beside the displayed date because this form sorts by date when compared
        // as text.
        et[QStringLiteral("LDATE")].setValue(day.toString(QStringLiteral("yyyyMMdd")));
        et.update();
        // Commits after every 50,000 lines to bound the size of a transaction. A new one is opened
        // at once, so the closing commitTrans below has a transaction to end even when the count
        // is an exact multiple.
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
    // Number of rows in the buffer after the run, not a sum of money; it lets the two benchmarks
    // be checked against each other.
    double total = 0;
    // Document pages when filled by runSummary, printed lowest-level groups when filled by
    // runFloor; the counters are labelled to match.
    int pages = 0;
};

// Creates the control and opens the databases and recordsets itself, so these costs are part of
// the timed run, as opening the connection and preparing the statements are part of the floor's.
RunResult runSummary()
{
    rt::report::ReportControl vsp;
    // Each database gets its own workspace, and the summary is handed all three along with the
    // recordsets opened from them.
    auto wsMain = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    auto wsRgt = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto wsUser = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    auto main = wsMain.openDatabase(siteDb("MAIN"));
    auto rgt = wsRgt.openDatabase(siteDb("CVLRGT"));
    rt::reports::Sources s;
    s.userWorkspace = wsUser;
    s.rgtWorkspace = wsRgt;
    s.mainWorkspace = wsMain;
    s.user = wsUser.openDatabase(user() + QStringLiteral("/CVLUSER.mdb"));
    s.userFolder = user();
    s.ETLIST = rgt.openRecordset(QStringLiteral("ETLIST"));
    s.SUBCATS = rgt.openRecordset(QStringLiteral("SUBCATS"));
    s.SCRATES = rgt.openRecordset(QStringLiteral("SCRATES"));
    s.SCRDETAIL = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    s.CCALIST = main.openRecordset(QStringLiteral("CCALIST"));
    s.CCBLIST = main.openRecordset(QStringLiteral("CCBLIST"));
    s.CCCLIST = main.openRecordset(QStringLiteral("CCCLIST"));
    rt::reports::Selection sel;
    sel.cono = 1;
    sel.jobNo = QStringLiteral("   100");
    sel.firstPETag = 1;
    sel.lastPETag = kPeriods;
    sel.groups = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    sel.groupNames = {QStringLiteral("Phase"), QStringLiteral("Area"), QStringLiteral("Item")};
    sel.coName = QStringLiteral("Acme Builders");
    sel.jobName = QStringLiteral("North Tunnel");
    sel.periodLine = QStringLiteral("From 01/03/2021 to 03/13/2021");
    vsp.StartDoc();
    // The first callback does nothing; the second lets the application process its pending events
    // and answers true each time.
    rt::reports::CostCodeSummary summary(
        vsp, [] {}, [] {
        rt::ui::doEvents();
        return true; });
    summary.run(s, sel, rt::reports::Variant());
    vsp.EndDoc();
    RunResult r;
    r.pages = vsp.document().pageCount();
    // Counted from the buffer table itself, and before the workspaces are closed.
    auto buf = s.user.openRecordset(QStringLiteral("RGTIJC1BUF"));
    r.total = double(buf.recordCount());
    wsMain.close();
    wsRgt.close();
    wsUser.close();
    return r;
}

// ------------------------------------------------------------------ the floor

void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    // An error is printed and the run goes on. The message is allocated by SQLite, so it has to be
    // released with sqlite3_free.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", err);
        sqlite3_free(err);
    }
}

// The floor's tables: plain copies of the site's CVLRGT.mdb and MAIN.mdb and of the user's
// CVLUSER.mdb, every table with every field, row and index, so that the lines read are as wide as
// the usage table's and every buffer row keeps the buffer's two indexes.
void buildFloor()
{
    rtbench::makeOnce(site(), {floorDb(), floorMain(), floorUser()}, [] {
        rtbench::copyAsPlainTables(siteDb("CVLRGT"), floorDb());
        rtbench::copyAsPlainTables(siteDb("MAIN"), floorMain());
        // A separate, newly made user database serves as the model for the copy, so the floor gets
        // the buffer's table and indexes without the rows that earlier runs left in CVLUSER.mdb.
        QFile::remove(user() + QStringLiteral("/floor-user.mdb"));
        rt::schema::createDatabase(user() + QStringLiteral("/floor-user.mdb"), QStringLiteral("CVLUSER"));
        rtbench::copyAsPlainTables(user() + QStringLiteral("/floor-user.mdb"), floorUser());
    });
}

// Owns one prepared statement and finalizes it on destruction. It must not be copied, since both
// copies would finalize the same handle; the desc array below is initialised in place from
// temporaries. Finalizing a null handle does nothing, which runFloor relies on when it releases
// statements early.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    // True means a row is ready to read; both the end of the rows and an error answer false.
    bool step() { return sqlite3_step(s) == SQLITE_ROW; }
    void reset() { sqlite3_reset(s); }
};

// Works in two passes over one connection: price the usage lines into the buffer, then read the
// buffer back in code order and draw the sheet. The statements are prepared once and reused
// through reset and bind, so the loops do no SQL parsing apart from the batch commits.
RunResult runFloor()
{
    sqlite3* db = rtbench::openFloorFile(floorDb());
    exec(db, ("ATTACH '" + floorMain().toUtf8() + "' AS m; ATTACH '" + floorUser().toUtf8() + "' AS u;").constData());
    // Runs ahead of BEGIN because SQLite does not change the synchronous level inside a
    // transaction. A rollback journal with full syncing makes every batch commit pay for reaching
    // the disk. Emptying the buffer keeps the final count to this run's rows.
    exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA u.journal_mode=DELETE;"
             " PRAGMA u.synchronous=FULL; DELETE FROM u.RGTIJC1BUF;");
    Stmt lines(db, "SELECT COSTCODEA, COSTCODEB, COSTCODEC, EQTAG, CATTAG, SCTAG, RATECODE, SHIFTCODE, ET, FDATE, LDATE"
                   " FROM ETLIST WHERE PETAG = ? AND CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                   " ORDER BY PETAG, CONO, JOBNO COLLATE NOCASE, COSTCODEA COLLATE NOCASE, COSTCODEB COLLATE NOCASE,"
                   " COSTCODEC COLLATE NOCASE");
    Stmt nonreim(db, "SELECT NONREIM FROM m.CCALIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                     " AND COSTCODEA = ? COLLATE NOCASE");
    Stmt subcat(db, "SELECT 1 FROM SUBCATS WHERE SCTAG = ?");
    Stmt rate(db, "SELECT SCDTAG, HOURLY FROM SCRATES WHERE SCTAG = ? AND RATECODE = ? COLLATE NOCASE");
    Stmt dated(db, "SELECT LDATE, HOURLY FROM SCRDETAIL WHERE SCDTAG = ? ORDER BY SCDTAG, LDATE COLLATE NOCASE");
    // Fourteen values are bound, numbered from 1 in column order; the remaining nine columns are
    // written as 0. A column added in the middle shifts the parameter numbers used in the loop.
    Stmt insert(db, "INSERT INTO u.RGTIJC1BUF(COSTCODEA, COSTCODEB, COSTCODEC, EQTAG, CATTAG, SCTAG, RATECODE,"
                    " SHIFTCODE, ET, HOURLY, EQRATE, AMOUNT, FDATE, LDATE, RATE12D, RATE12W, RATE12M, RATE24D, RATE24W,"
                    " RATE24M, STANDBY, NOOFDAYS, IHWORKING)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    int pending = 0;
    exec(db, "BEGIN");
    for (int pe = 1; pe <= kPeriods; ++pe) {
        sqlite3_bind_int(lines.s, 1, pe);
        while (lines.step()) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, as the text belongs to the current
            // row of `lines` and goes away when that statement moves on.
            sqlite3_bind_text(nonreim.s, 1, reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 0)), -1,
                              SQLITE_TRANSIENT);
            const bool skip = nonreim.step() && sqlite3_column_int(nonreim.s, 0) != 0;
            // Reset before the skip is acted on: a stepped statement refuses new bindings until it
            // is reset. A code with no row in CCALIST counts as reimbursable.
            nonreim.reset();
            if (skip) continue;
            const int sctag = sqlite3_column_int(lines.s, 5);
            const char* ldate = reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 10));
            // Stays 0 when the subcategory or its rate row is not found; the line is still written
            // to the buffer, with an amount of 0.
            float hourly = 0;
            sqlite3_bind_int(subcat.s, 1, sctag);
            if (subcat.step()) {
                sqlite3_bind_int(rate.s, 1, sctag);
                sqlite3_bind_text(rate.s, 2, reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 6)), -1,
                                  SQLITE_TRANSIENT);
                if (rate.step())
                    hourly = rtbench::rateAsOf(float(sqlite3_column_double(rate.s, 1)), dated.s,
                                               sqlite3_column_int(rate.s, 0), ldate);
                rate.reset();
            }
            subcat.reset();
            const float et = float(sqlite3_column_double(lines.s, 8));
            // The product is narrowed to single precision before rounding to cents. nearbyint
            // rounds halves to even in the default mode, so 0.5 hours at 0.25 is 0.125, then 12.5
            // cents, then 0.12. An ordinary line of 1.5 hours at 57 gives 85.50.
            const double amount = std::nearbyint(double(float(double(et) * double(hourly))) * 100) / 100;
            // Result columns count from 0 and parameters from 1, hence the shift by one. Binding
            // the value itself carries its type over, including NULL, without a conversion.
            for (int i = 0; i < 3; ++i) sqlite3_bind_value(insert.s, 1 + i, sqlite3_column_value(lines.s, i));
            for (int i = 3; i < 8; ++i) sqlite3_bind_value(insert.s, 1 + i, sqlite3_column_value(lines.s, i));
            sqlite3_bind_double(insert.s, 9, et);
            sqlite3_bind_double(insert.s, 10, hourly);
            // The same rate goes into both HOURLY and EQRATE, parameters 10 and 11.
            sqlite3_bind_double(insert.s, 11, hourly);
            sqlite3_bind_double(insert.s, 12, amount);
            sqlite3_bind_value(insert.s, 13, sqlite3_column_value(lines.s, 9));
            sqlite3_bind_value(insert.s, 14, sqlite3_column_value(lines.s, 10));
            insert.step();
            insert.reset();
            if (++pending >= kCommit) {
                // SQLite allows a commit while `lines` is still being read, so the scan carries on
                // across batches.
                exec(db, "COMMIT; BEGIN");
                pending = 0;
            }
        }
        lines.reset();
    }
    // Writes the last, partly filled batch: 100,000 rows make 390 full batches of 256 and leave
    // 160 rows for this commit.
    exec(db, "COMMIT");
    // The sheet: groups in code order, each group's description looked up once, a line of four
    // framed cells (code, description, hours, amount) per group of the lowest level and a subtotal
    // line at the end of each group above it, drawn as the run draws them (portrait pages).
    Stmt read(db, "SELECT COSTCODEA, COSTCODEB, COSTCODEC, ET, AMOUNT FROM u.RGTIJC1BUF ORDER BY COSTCODEA COLLATE NOCASE,"
                  " COSTCODEB COLLATE NOCASE, COSTCODEC COLLATE NOCASE, LDATE COLLATE NOCASE");
    Stmt desc[3] = {Stmt(db, "SELECT DESCA FROM m.CCALIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                             " AND COSTCODEA = ? COLLATE NOCASE"),
                    Stmt(db, "SELECT DESCB FROM m.CCBLIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                             " AND COSTCODEB = ? COLLATE NOCASE"),
                    Stmt(db, "SELECT DESCC FROM m.CCCLIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                             " AND COSTCODEC = ? COLLATE NOCASE")};
    // 12240 by 15840 is a Letter page in portrait at 1440 units to the inch.
    rtbench::DrawFloor draw(QStringLiteral("Courier New"), 8, 80, true, 12240, 15840);
    int y = 2450;
    auto printLine = [&](const QString& code, const QString& text, double lineHours, double lineMoney) {
        if (y >= 14000) {
            draw.newPage();
            y = 2450;
        }
        int x = 1360;
        x = draw.cell(x, y, 1200, 250, code, rtbench::DrawFloor::Place::Left);
        x = draw.cell(x, y, 5000, 250, text, rtbench::DrawFloor::Place::Left);
        x = draw.cell(x, y, 1500, 250, rtbench::amountText(lineHours), rtbench::DrawFloor::Place::Right95);
        draw.cell(x, y, 1500, 250, rtbench::amountText(lineMoney), rtbench::DrawFloor::Place::Right95);
        y += 250;
    };
    // Index 0 is the outermost group and 2 the innermost, in step with the first three columns of
    // `read` and with the desc statements.
    QString current[3], described[3];
    double hours[3] = {0, 0, 0}, money[3] = {0, 0, 0};
    int groups = 0;
    bool any = false;
    // Ends the groups from `level` down: the lowest one's line, a subtotal line for each above it.
    auto endGroups = [&](int level) {
        // Goes from the innermost level outwards, because a subtotal is complete once the level
        // below has been added to it.
        for (int k = 2; k >= level; --k) {
            if (k == 2)
                printLine(current[2], described[2], hours[2], money[2]);
            else
                printLine(QStringLiteral(" "), current[k].trimmed() + QStringLiteral(" Subtotals:"), hours[k], money[k]);
            if (k > 0) {
                hours[k - 1] += hours[k];
                money[k - 1] += money[k];
            }
            hours[k] = money[k] = 0;
        }
    };
    while (read.step()) {
        for (int i = 0; i < 3; ++i) {
            const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.s, i)));
            // Finds the outermost level whose code changed. Going from 003/002/009 to 003/003/000
            // stops at level 1, which prints the line for 009 and the subtotal for 002, then loads
            // levels 1 and 2 anew. On the first row `any` is still false, so level 0 is opened
            // without ending a group.
            if (c == current[i] && any) continue;
            if (any) endGroups(i);
            for (int k = i; k < 3; ++k) {
                current[k] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.s, k)));
                const QByteArray key = current[k].toUtf8();
                sqlite3_bind_text(desc[k].s, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                // A code without a description row is printed with question marks in place of its
                // text.
                described[k] = desc[k].step()
                                   ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(desc[k].s, 0)))
                                   : QStringLiteral("????????????????????");
                desc[k].reset();
            }
            // Reached once per change at any level, so it counts distinct combinations of the
            // three codes. The break follows because the inner levels have just been loaded.
            ++groups;
            break;
        }
        any = true;
        // Rows are added at the innermost level alone; endGroups carries the sums outwards.
        hours[2] += sqlite3_column_double(read.s, 3);
        money[2] += sqlite3_column_double(read.s, 4);
    }
    if (any) {
        endGroups(0);
        printLine(QStringLiteral(" "), QStringLiteral("Totals:"), hours[0], money[0]);
    }
    // Uses the drawn document's page count so that the compiler cannot drop the drawing as unused
    // work.
    benchmark::DoNotOptimize(draw.pageCount());
    RunResult r;
    r.pages = groups;
    {
        // Lives in its own block so that it is finalized before the connection is closed.
        Stmt count(db, "SELECT count(*) FROM u.RGTIJC1BUF");
        count.step();
        r.total = sqlite3_column_double(count.s, 0);
    }
    // sqlite3_close refuses to close a connection that still has statements, and the destructors
    // run after it, so the statements are finalized here and nulled to turn those destructors into
    // no-ops. A statement added to this function's outer scope belongs in this list too.
    for (Stmt* st : {&lines, &nonreim, &subcat, &rate, &dated, &insert, &read, &desc[0], &desc[1], &desc[2]}) {
        sqlite3_finalize(st->s);
        st->s = nullptr;
    }
    sqlite3_close(db);
    return r;
}

using rtbench::maxRssMb;

// With $RIGTALLY_BENCH_EMPTY set, every run starts on an empty buffer (a fresh user database,
// made outside the timing), so that the peak memory is the run's own and not the emptying of the
// previous run's million rows.
void ThreeLevelRun(benchmark::State& state)
{
    const bool fresh = qEnvironmentVariableIsSet("RIGTALLY_BENCH_EMPTY");
    if (fresh) {
        QFile::remove(user() + QStringLiteral("/CVLUSER.mdb"));
        rt::schema::createDatabase(user() + QStringLiteral("/CVLUSER.mdb"), QStringLiteral("CVLUSER"));
    }
    // A peak never falls, so this figure already includes building the site and any benchmark that
    // ran earlier in the process.
    const double before = maxRssMb();
    RunResult r;
    for (auto _ : state) {
        r = runSummary();
        if (fresh) {
            // By now runSummary has closed its workspaces, so the user database can be replaced;
            // the pause keeps that work out of the result.
            state.PauseTiming();
            QFile::remove(user() + QStringLiteral("/CVLUSER.mdb"));
            rt::schema::createDatabase(user() + QStringLiteral("/CVLUSER.mdb"), QStringLiteral("CVLUSER"));
            state.ResumeTiming();
        }
    }
    state.counters["rows"] = r.total;
    state.counters["pages"] = r.pages;
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
}

void ThreeLevelFloor(benchmark::State& state)
{
    const double before = maxRssMb();
    RunResult r;
    for (auto _ : state) r = runFloor();
    state.counters["rows"] = r.total;
    state.counters["groups"] = r.pages;
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
}

}   // namespace

int main(int argc, char** argv)
{
    rtbench::announceSide();
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rtbench::Desk desk;
    // Installed before the summary runs and pumps events. The desk is a local of main, so it
    // outlives every benchmark, and its box count is printed at the end.
    rt::ui::setSeams(&desk);
    buildSite();
    buildFloor();
    // One iteration is one complete run over the job; the spread comes from the repetitions.
    benchmark::RegisterBenchmark("ThreeLevelRun", ThreeLevelRun)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(rtbench::repetitions());
    benchmark::RegisterBenchmark("ThreeLevelFloor", ThreeLevelFloor)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(rtbench::repetitions());
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    std::fprintf(stderr, "boxes asked: %d\n", desk.boxes);
    return 0;
}
