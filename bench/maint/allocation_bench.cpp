// The work-order activity allocation report, run as its window runs it (frmRGTWOR5 loaded, Begin
// clicked: every work order of the job walked by number, each time card within the dates costed with
// its burden look-ups, each material line within the dates added, one row per active work order
// into RGTWOALBUF, then the report drawn from the buffer by allocation number).
//
// Run / Floor: one job of $RIGTALLY_BENCH_WOS work orders (default 5,000) with 20 time cards and 2
// material lines each (100,000 cards), 50 allocation numbers, 500 pieces of equipment, beside the
// floor: the same reads and look-ups done directly on SQLite with prepared statements on copies of
// the site's tables (the work orders by job, per work order its equipment, cards and lines; per
// card the job cost constant, the position code, the class code's dated union rates, the
// compensation code and its dated rates, the class code; one buffer row per work order committed
// as the engine commits it, on its own), then the buffer read by allocation number and its rows,
// subtotals and totals drawn as ten framed cells each (bench/drawfloor.h) on pages headed and
// broken as the report heads and breaks them. The site keeps a job cost constant for every period
// ending, so neither side asks a box.
//
// The site is built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-alloc-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5).

#include "benchside.h"
#include "benchreps.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "burdenfloor.h"
#include "benchsite.h"
#include "drawfloor.h"

#include "platform/report/reportcontrol.h"
#include "reports/maintenance/frmRGTWOR5.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>

using rt::db::Value;

namespace {

// Also sets the row count by which buildSite knows a finished site (work orders times kCards), so
// a new value here makes it build afresh.
constexpr int kCards = 20;
// Counts the weeks the cards spread over. The site gets one period row more than this, because the
// last card day falls after the tenth period's end.
constexpr int kPeriods = 10;

// An unset, non-numeric, zero or negative variable reads as not above 0 and falls through to the
// sized default.
int workOrders()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_WOS");
    return n > 0 ? n : rtbench::sized(5000, 20);
}

// Holds only the directory; the paths are put together on each call and nothing is opened or
// created here. The floor's file lies beside the site's directory, not in it.
struct Site {
    QString dir;
    QString site() const { return dir + QStringLiteral("/site"); }
    QString db(const char* name) const { return site() + u'/' + QLatin1String(name) + QStringLiteral(".mdb"); }
    QString user() const { return dir + QStringLiteral("/user"); }
    QString floorDb() const { return dir + QStringLiteral("/floor.sqlite"); }
};

// The day of the i-th card or line, wrapping after 70 days: 0 gives 4 January, 69 gives 14 March,
// 70 is 4 January again. The report's dates end on 8 March, which is 63, so indexes 64 to 69 fall
// outside and the date tests have rows to turn away.
QDate cardDay(int i) { return QDate(2025, 1, 4).addDays(i % (7 * kPeriods)); }

// Makes the site's databases, or returns at once when the card table and the job cost constants
// already hold the expected rows. Only those two counts are looked at: a change to other seeded
// values leaves a kept site as it was until its directory is deleted.
Site buildSite(int wos)
{
    Site s{rtbench::benchDir(QStringLiteral("alloc-%1").arg(wos))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("STLIST"), std::int64_t(wos) * kCards) &&
        rtbench::holdsRows(s.db("MAIN"), QStringLiteral("JCLIST"), kPeriods + 1))
        return s;
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT", "CVLBNW", "CVLSYS"}, s.user());
    // The floor's file is derived from the site, so a copy of an earlier site must not outlive it.
    QFile::remove(s.floorDb());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    auto sys = ws.openDatabase(s.db("CVLSYS"));
    // The rows go in under one open transaction, renewed every 500 work orders below, rather than
    // being committed one at a time.
    ws.beginTrans();
    auto settings = sys.openRecordset(QStringLiteral("SYSSETTINGS"));
    // The job number size of 6 is why the job is written "   100" throughout, three blanks and
    // three digits. The queries of runFloor compare it with the blanks in place.
    rtbench::addRow(settings, {{"JOBNOSIZE", Value::integer(6)}, {"JOBNOTYPE", QStringLiteral("C")}});
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    // runFloor passes the same 7.5 to BurdenFloor as a literal; change the two together.
    rtbench::addRow(job, {{"CONO", Value::integer(1)},
                          {"JOBNO", QStringLiteral("   100")},
                          {"JOBNAME", QStringLiteral("North")},
                          {"TAXCOST", 7.5}});
    auto pe = main.openRecordset(QStringLiteral("PELIST"));
    auto jc = main.openRecordset(QStringLiteral("JCLIST"));
    // Eleven period endings a week apart, from 4 January to 15 March. The job's constant
    // alternates, 10.0 for odd tags and 8.25 for even ones, so neighbouring weeks are costed
    // differently.
    for (int t = 1; t <= kPeriods + 1; ++t) {
        const QDate end = QDate(2025, 1, 4).addDays(7 * (t - 1));
        rtbench::addRow(pe, {{"PETAG", Value::integer(t)},
                             {"FEDATE", end.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", end.toString(QStringLiteral("yyyyMMdd"))}});
        // A kept site has the job's constant for every period ending: a period without one would
        // ask its question on every card of the period, answered with the default Yes.
        rtbench::addRow(jc, {{"CONO", Value::integer(1)},
                             {"JOBNO", QStringLiteral("   100")},
                             {"PETAG", Value::integer(t)},
                             {"TAXCOST", t % 2 == 1 ? 10.0 : 8.25}});
    }
    auto pc = main.openRecordset(QStringLiteral("PCLIST"));
    auto cc = main.openRecordset(QStringLiteral("CCLIST"));
    auto cu = main.openRecordset(QStringLiteral("CCUNION"));
    auto wc = main.openRecordset(QStringLiteral("WCLIST"));
    auto wr = main.openRecordset(QStringLiteral("WCRATES"));
    // One number serves as position code, class code and compensation code, so the tags 1 to 5
    // that the cards carry find a row in each of these tables. The dated rates stand at 1
    // February, inside the span of the card days, so there are cards on both sides of that date.
    for (int t = 1; t <= 5; ++t) {
        rtbench::addRow(pc, {{"CONO", Value::integer(1)},
                             {"JOBNO", QStringLiteral("   100")},
                             {"PCTAG", Value::integer(t)},
                             {"BENHR", Value::single(0.25)},
                             {"BENGR", Value::single(3.75)}});
        rtbench::addRow(cc, {{"PCTAG", Value::integer(t)}, {"CCTAG", Value::integer(t)}, {"WCTAG", Value::integer(t)}});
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
    // Tags run from 1 to 500 without a gap; the work orders pick theirs as 1 + w % 500 (499 gives
    // 500, 500 gives 1), so the look-up finds its machine for each of them.
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int e = 1; e <= 500; ++e)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(e)},
                             {"EQNO", QStringLiteral("E%1").arg(e, 4, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Machine %1").arg(e)}});
    auto wo = rgt.openRecordset(QStringLiteral("RGTWOLIST"));
    auto st = rgt.openRecordset(QStringLiteral("STLIST"));
    auto mat = rgt.openRecordset(QStringLiteral("RGTWOMAT"));
    // Runs on across the work orders instead of starting again at 0, which keeps STTAG unique and
    // moves the days along: the first work order has cards 0 to 19, the second starts at card 20,
    // on 24 January.
    int card = 0;
    for (int w = 1; w <= wos; ++w) {
        // Every fiftieth work order gets a blank allocation number and the others AL1 to AL49,
        // which makes 50 groups once there are 50 work orders. The blank one is printed as
        // "(none)".
        rtbench::addRow(wo, {{"RGTWOTAG", Value::longValue(w)},
                             {"RGTWONO", QStringLiteral("W%1").arg(w, 6, 10, QLatin1Char('0'))},
                             {"EQTAG", Value::longValue(1 + w % 500)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", QStringLiteral("   100")},
                             {"ALLOCATIONNO", w % 50 == 0 ? QStringLiteral(" ") : QStringLiteral("AL%1").arg(w % 50)},
                             {"FSTART", QStringLiteral("01/04/2025")}});
        for (int c = 0; c < kCards; ++c, ++card) {
            // At most 6 of any 20 days in a row lie outside the report's dates, so each work order
            // keeps at least 14 cards within them and is active. The report should therefore give
            // as many rows as there are work orders.
            const QDate day = cardDay(card);
            const int t = 1 + card % 5;
            // PETAG counts whole weeks from 4 January: daysTo is zero or negative here, and
            // dividing by -7 turns it round. 10 January gives 1 + 6/7 = 1, 11 January gives 2, and
            // 14 March gives 1 + 69/7 = 10. As an example of the hours, card 5 has 8 straight, 2
            // overtime and 1 double time at a rate of 23.
            rtbench::addRow(st, {{"STTAG", Value::longValue(card + 1)},
                                 {"RGTWOTAG", Value::longValue(w)},
                                 {"TCTAG", Value::longValue(card + 1)},
                                 {"PETAG", Value::integer(1 + day.daysTo(QDate(2025, 1, 4)) / -7)},
                                 {"PCTAG", Value::integer(t)},
                                 {"CCTAG", Value::integer(t)},
                                 {"WCTAG", Value::integer(t)},
                                 {"PAYRATE", Value::single(18 + card % 7)},
                                 {"ST", Value::single(8)},
                                 {"OT", Value::single(card % 3)},
                                 {"DT", Value::single(card % 2)},
                                 {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                                 {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
        }
        // The tags w * 2 + m do not collide (2 and 3, then 4 and 5). Work order 9 has its lines on
        // days 63 and 64, so the first, on 8 March, counts and the second does not.
        for (int m = 0; m < 2; ++m) {
            const QDate day = cardDay(w * 7 + m);
            rtbench::addRow(mat, {{"RGTWOMTAG", Value::longValue(w * 2 + m)},
                                  {"RGTWOTAG", Value::longValue(w)},
                                  {"AMOUNT", 12.5 * (1 + m)},
                                  {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
        }
        if (w % 500 == 0) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    // Commits what was added since the last multiple of 500; without it a count such as 5,250
    // would lose its last 250 work orders.
    ws.commitTrans(true);
    ws.close();
    auto wsUser = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto set = wsUser.openDatabase(s.user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    // The dates and the job the window starts from. runFloor has the same two dates as text in its
    // own constants, so both places must change together or the two sides do different work.
    rtbench::addRow(set, {{"DBTAG", Value::longValue(1)},
                          {"CONOPAIR", Value::integer(1)},
                          {"JOBNOPAIR", QStringLiteral("   100")},
                          {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 1, 4)))},
                          {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 3, 8)))}});
    wsUser.close();
    return s;
}

// ------------------------------------------------------------------ the run

double runReport(const Site& site, int& pages, int& boxes)
{
    // Declared before the window, so it is destroyed after it and is there for as long as the
    // window lives.
    rtbench::InstalledDesk desk;
    frmRGTWOR5 w;
    w.strDATAPATH = site.site();
    w.strUSERPATH = site.user();
    w.strUSERNAME = QStringLiteral("BENCH");
    w.lngDBTAG = 1;
    // A failed load shows as -1 in the rows counter; pages and boxes then keep the values they had
    // before the call.
    if (!w.load()) return -1;
    // click() runs directly connected slots before it returns, which is why the report can be read
    // on the next line. The button is found by its object name.
    w.findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
    // Taken before unload(), while the window still has its document.
    pages = w.reportControl()->document().pageCount();
    boxes = desk.boxes;
    w.unload();
    // The rows are counted from the buffer the window filled, not from the pages, through a
    // workspace of its own. This is part of the timed call.
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCOUNT"));
    const double rows = double(ws.openDatabase(site.user() + QStringLiteral("/CVLUSER.mdb"))
                                   .openRecordset(QStringLiteral("RGTWOALBUF"))
                                   .recordCount());
    ws.close();
    return rows;
}

// ------------------------------------------------------------------ the floor

using rtbench::exec;
using rtbench::Stmt;

// Copies only the columns the floor reads, under lower-case names. Each index begins with the
// columns runFloor looks up by and goes on with those it sorts by, e.g. st(rgtwotag, ldate,
// sttag), so SQLite can deliver the rows in order without a sort. The burden tables are made in
// the same batch because the site's files are attached only until the DETACH at its end.
void makeFloor(const Site& site)
{
    sqlite3* db = rtbench::openFloorFile(site.floorDb());
    const QByteArray sql =
        "ATTACH '" + site.db("CVLRGT").toUtf8() + "' AS r; ATTACH '" + site.db("MAIN").toUtf8() +
        "' AS m;"
        "CREATE TABLE wo AS SELECT CONO cono, JOBNO jobno, RGTWONO rgtwono, RGTWOTAG rgtwotag, EQTAG eqtag,"
        " ALLOCATIONNO allocationno, FSTART fstart, FSTOP fstop FROM r.RGTWOLIST;"
        "CREATE INDEX wo_job ON wo(cono, jobno, rgtwono);"
        "CREATE TABLE eq AS SELECT EQTAG eqtag, EQNO eqno, RNAME rname FROM r.EQUIPMENT; CREATE INDEX eq_tag ON eq(eqtag);"
        "CREATE TABLE st AS SELECT RGTWOTAG rgtwotag, LDATE ldate, STTAG sttag, PETAG petag, PCTAG pctag, CCTAG cctag,"
        " WCTAG wctag, TCTAG tctag, PAYRATE payrate, ST st, OT ot, DT dt FROM r.STLIST;"
        "CREATE INDEX st_wo ON st(rgtwotag, ldate, sttag);"
        "CREATE TABLE mat AS SELECT RGTWOTAG rgtwotag, RGTWOMTAG rgtwomtag, LDATE ldate, AMOUNT amount FROM r.RGTWOMAT;"
        "CREATE INDEX mat_wo ON mat(rgtwotag, rgtwomtag);" +
        rtbench::kBurdenTablesSql +
        "CREATE TABLE cc AS SELECT CCTAG cctag, WCTAG wctag FROM m.CCLIST; CREATE INDEX cc_tag ON cc(cctag);"
        "CREATE TABLE buf (allocationno TEXT, rgtwono TEXT, eqno TEXT, rname TEXT, fstart TEXT, fstop TEXT, hrs REAL,"
        " lbrdol REAL, matdol REAL);"
        "CREATE INDEX buf_key ON buf(allocationno, rgtwono);"
        "DETACH r; DETACH m;";
    exec(db, sql.constData());
    sqlite3_close(db);
}

// Made once (rtbench::makeOnce: under the site's lock held alone).
void buildFloor(const Site& site)
{
    rtbench::makeOnce(site.site(), {site.floorDb()}, [&] { makeFloor(site); });
}

// Works in two passes, as the report does: the first fills buf with a row per active work order,
// the second reads buf back in allocation order and draws it. Returns the number of detail rows
// drawn, without subtotals and totals.
double runFloor(const Site& site, int& pages)
{
    sqlite3* db = rtbench::openFloor(site.floorDb());
    // The file is kept between repetitions, so the rows of the last one would otherwise be added
    // to and printed again.
    exec(db, "DELETE FROM buf");
    Stmt wos(db, "SELECT rgtwotag, eqtag, allocationno, rgtwono, fstart, fstop FROM wo WHERE cono = 1 AND jobno = '   100'"
                 " ORDER BY rgtwono");
    Stmt eq(db, "SELECT eqno, rname FROM eq WHERE eqtag = ?");
    // No date condition here: the loop reads all of a work order's cards and tests the dates
    // itself.
    Stmt cards(db, "SELECT ldate, petag, pctag, cctag, wctag, tctag, payrate, st, ot, dt FROM st WHERE rgtwotag = ?"
                   " ORDER BY ldate, sttag");
    Stmt lines(db, "SELECT ldate, amount FROM mat WHERE rgtwotag = ? ORDER BY rgtwomtag");
    Stmt insert(db, "INSERT INTO buf VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Dates as yyyyMMdd text sort as they fall in the calendar, so strcmp is enough to compare
    // them. Both ends are included.
    const char* begin = "20250104";
    const char* end = "20250308";
    rtbench::BurdenFloor burden(db, 7.5, {.fourDecimalTax = true, .readsClassCode = true});
    while (wos.step()) {
        // Blanks stand in when no equipment row matches.
        QString eqNo = QStringLiteral(" "), rName = QStringLiteral(" ");
        sqlite3_bind_int(eq.s, 1, sqlite3_column_int(wos.s, 1));
        if (eq.step()) eqNo = QString::fromUtf8(eq.text(0)), rName = QString::fromUtf8(eq.text(1));
        // The texts are copied into QStrings first, because SQLite's pointers end with the reset.
        // The reset itself must come before the next work order: SQLite refuses a new binding on a
        // statement that is still on a row.
        eq.reset();
        float hours = 0;
        double labor = 0, materials = 0;
        // Whether a row is written hangs on a card or line lying within the dates, not on its
        // amounts, so one that adds up to zero would still be listed.
        bool activity = false;
        sqlite3_bind_int(cards.s, 1, sqlite3_column_int(wos.s, 0));
        while (cards.step()) {
            // Points into the statement's current row and is good only until the next step, so the
            // card must be costed within this turn of the loop.
            const char* day = cards.text(0);
            if (std::strcmp(day, begin) < 0 || std::strcmp(day, end) > 0) continue;
            activity = true;
            rtbench::BurdenCard c;
            c.jobNo = "   100";
            c.peTag = sqlite3_column_int(cards.s, 1);
            c.pcTag = sqlite3_column_int(cards.s, 2);
            c.ccTag = sqlite3_column_int(cards.s, 3);
            c.wcTag = sqlite3_column_int(cards.s, 4);
            c.payRate = float(sqlite3_column_double(cards.s, 6));
            c.st = float(sqlite3_column_double(cards.s, 7));
            c.ot = float(sqlite3_column_double(cards.s, 8));
            c.dt = float(sqlite3_column_double(cards.s, 9));
            c.day = day;
            hours += c.st + c.ot + c.dt;
            labor += burden.cost(c);
        }
        cards.reset();
        sqlite3_bind_int(lines.s, 1, sqlite3_column_int(wos.s, 0));
        while (lines.step()) {
            const char* day = lines.text(0);
            if (std::strcmp(day, begin) < 0 || std::strcmp(day, end) > 0) continue;
            activity = true;
            materials += sqlite3_column_double(lines.s, 1);
        }
        lines.reset();
        if (activity) {
            // Binds the column as it stands, type and Null included, with no detour through a
            // string. The outer statement is still on its row, since the loops above stepped only
            // their own statements.
            sqlite3_bind_value(insert.s, 1, sqlite3_column_value(wos.s, 2));
            sqlite3_bind_value(insert.s, 2, sqlite3_column_value(wos.s, 3));
            rtbench::bindText(insert.s, 3, eqNo);
            rtbench::bindText(insert.s, 4, rName);
            sqlite3_bind_value(insert.s, 5, sqlite3_column_value(wos.s, 4));
            sqlite3_bind_value(insert.s, 6, sqlite3_column_value(wos.s, 5));
            sqlite3_bind_double(insert.s, 7, hours);
            sqlite3_bind_double(insert.s, 8, labor);
            sqlite3_bind_double(insert.s, 9, materials);
            insert.step();
            insert.reset();
        }
    }
    // The print pass: the buffer by allocation number, a row each, a subtotal and an empty row per
    // group and the totals, each ten framed cells in 6 points, landscape pages with the footer
    // strip, the title lines and the column titles, rows from 2700 until one reaches 10600. As the
    // report keeps them, the empty row of a group and the totals stay on the page of the row above.
    rtbench::DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 15840, 12240);
    // Together 12300 wide, so a row starting at 1800 ends at 14100 on a page of 15840. The last
    // four are equal, and row() relies on it by using widths[6] for all the amounts.
    const int widths[10] = {1000, 1000, 1000, 3500, 900, 900, 1000, 1000, 1000, 1000};
    const char* titles[10] = {"Allocation #", "W/O Number", "Equip. #", "Description", "Start", "Complete", "Hours",
                              "Labor", "Materials", "Amount"};
    const QString range = QStringLiteral("From 01/04/2025 thru  03/08/2025");
    int y = 0, pageNo = 0;
    // `due` asks for a heading before the next row that may begin a page; it starts true so that
    // the first row gets one.
    bool due = true, showLabel = true;
    auto heading = [&] {
        // Tests the number before raising it: the first heading draws on the page already there,
        // later ones start a new page.
        if (pageNo++) draw.newPage();
        int x = 500;
        for (const QString& f : {QStringLiteral("Module:"), QStringLiteral("Rigtally"), QStringLiteral("Report:"),
                                 QStringLiteral("Equipment W/0 Activity Allocation Report"), QStringLiteral("Date:"),
                                 QStringLiteral("12/18/2026"), QStringLiteral("Time:"), QStringLiteral("01:00 AM"),
                                 QStringLiteral("Page:"), QString::number(pageNo)})
            x = draw.cell(x, 11500, 1400, 250, f, rtbench::DrawFloor::Place::Left);
        draw.text(7920, 500, QStringLiteral("Acme Builders"), rtbench::DrawFloor::Place::Centre);
        draw.text(7920, 1000, QStringLiteral("Equipment W/0 Activity Allocation Report"),
                  rtbench::DrawFloor::Place::Centre);
        draw.text(7920, 1450, QStringLiteral("Job Number: 100  North"), rtbench::DrawFloor::Place::Centre);
        draw.text(7920, 1850, range, rtbench::DrawFloor::Place::Centre);
        x = 1800;
        for (int i = 0; i < 10; ++i)
            x = draw.cell(x, 2450, widths[i], 250, QString::fromLatin1(titles[i]), rtbench::DrawFloor::Place::Centre);
        y = 2700;
        due = false;
        showLabel = true;   // each page names the group of its first row
    };
    // Draws one row and moves y down. From 2700 in steps of 250 the 32nd row lies at 10450 and
    // leaves y at 10700, past 10600, so a page is full after 32 rows. With mayBegin false the row
    // is drawn on the current page even then, e.g. at 10700.
    auto row = [&](const QString(&t)[6], double h, double l, double m, bool mayBegin) {
        if (due && mayBegin) heading();
        int x = 1800;
        for (int i = 0; i < 6; ++i)
            x = draw.cell(x, y, widths[i], 250, t[i],
                          i == 4 || i == 5 ? rtbench::DrawFloor::Place::Centre : rtbench::DrawFloor::Place::Left);
        // The amount column is labor plus materials, worked out here; the buffer does not hold it.
        for (double v : {h, l, m, l + m})
            x = draw.cell(x, y, widths[6], 250, rtbench::amountText(v), rtbench::DrawFloor::Place::Right95);
        y += 250;
        if (y >= 10600) due = true;
    };
    // The blank allocation number sorts before the AL ones, so the "(none)" group is printed
    // first. Numbers sort as text: AL1, AL10, AL11, then later AL2.
    Stmt read(db, "SELECT allocationno, rgtwono, eqno, rname, fstart, fstop, hrs, lbrdol, matdol FROM buf"
                  " ORDER BY allocationno, rgtwono");
    QString group, label;
    bool first = true;
    double gh = 0, gl = 0, gm = 0, th = 0, tl = 0, tm = 0;
    // Closes the group just read, so it must run while `label` still names that group. It draws
    // the subtotal and the empty row, then moves the group's sums into the report totals and
    // clears them for the next group.
    auto subtotal = [&] {
        const QString s[6] = {QStringLiteral(" "), QStringLiteral(" "),
                              QStringLiteral(" "), label.trimmed() + QStringLiteral(" Subtotals: "),
                              QStringLiteral(" "), QStringLiteral(" ")};
        row(s, gh, gl, gm, true);
        const QString e[6] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                              QStringLiteral(" "), QStringLiteral(" ")};
        row(e, 0, 0, 0, false);
        th += gh, tl += gl, tm += gm;
        gh = gl = gm = 0;
    };
    double rows = 0;
    while (read.step()) {
        const QString g = QString::fromUtf8(read.text(0));
        // `first` is needed beside the comparison: an empty allocation number would equal the
        // empty starting value of `group`, and no subtotal may be drawn before the first group.
        if (first || g != group) {
            if (!first) subtotal();
            group = g;
            label = g.trimmed().isEmpty() ? QStringLiteral("(none)") : g;
            showLabel = true;
            first = false;
        }
        // Has to come before the texts are put together. heading() sets showLabel, and if the page
        // were left to row(), the label cell would already be blank on the first row of a page
        // that continues a group.
        if (due) heading();
        const QString t[6] = {showLabel ? label : QStringLiteral(" "), QString::fromUtf8(read.text(1)),
                              QString::fromUtf8(read.text(2)),         QString::fromUtf8(read.text(3)),
                              QString::fromUtf8(read.text(4)),         QString::fromUtf8(read.text(5))};
        showLabel = false;
        gh += sqlite3_column_double(read.s, 6);
        gl += sqlite3_column_double(read.s, 7);
        gm += sqlite3_column_double(read.s, 8);
        row(t, sqlite3_column_double(read.s, 6), sqlite3_column_double(read.s, 7), sqlite3_column_double(read.s, 8),
            true);
        ++rows;
    }
    // The loop closes a group only when the next one begins, so the last is closed here. With an
    // empty buffer `first` is still true and there is nothing to close.
    if (!first) subtotal();
    const QString t[6] = {QStringLiteral(" "), QStringLiteral(" "),
                          QStringLiteral(" "), QStringLiteral("Report Totals: "),
                          QStringLiteral(" "), QStringLiteral(" ")};
    // With no rows in the buffer no page has been headed and y is still 0; the totals row may not
    // begin a page itself, so the heading is drawn for it.
    if (pageNo == 0) heading();
    row(t, th, tl, tm, false);
    pages = draw.pageCount();
    sqlite3_close(db);
    return rows;
}

// Each repetition makes one call, and the counters hold what that call returned. The memory
// reading is taken before the loop so that it serves as the starting point for the peak.
void Run(benchmark::State& state, Site site)
{
    double rows = 0;
    int pages = 0, boxes = 0;
    const double before = rtbench::maxRssMb();
    for (auto _ : state) rows = runReport(site, pages, boxes);
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["boxes"] = boxes;
    rtbench::peakMemoryCounters(state, before);
}

// Reports rows and pages under the same names as Run, so that the two sides can be compared:
// different figures would mean that they did not do the same work.
void Floor(benchmark::State& state, Site site)
{
    double rows = 0;
    int pages = 0;
    for (auto _ : state) rows = runFloor(site, pages);
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
}

}   // namespace

int main(int argc, char** argv)
{
    rtbench::announceSide();
    // Must be set before QApplication is made, as its constructor chooses the platform plugin.
    // With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The site comes first, since the floor's tables are copied from it. Both are built before
    // anything is registered, so their cost stays out of the timings.
    const Site site = buildSite(workOrders());
    buildFloor(site);
    // One iteration per repetition, so a repetition is one whole report and the library does not
    // choose a count of its own. The site is handed on to each benchmark as an argument.
    auto reg = [](const char* name, auto fn, const Site& s) {
        benchmark::RegisterBenchmark(name, fn, s)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(rtbench::repetitions());
    };
    reg("Run", Run, site);
    reg("Floor", Floor, site);
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}
