// The repair-order earnings report of all customers (frmRGTROEARNINGSB, Detailed) on job sites of
// 10,000 and 100,000 repair orders, beside its floor.
//
// Run: the window made and loaded outside the timing, then Begin until the document is finished:
// the customers in name order, each one's orders by unit (index RGTROCUSTAG), every order of the
// range costed (its labor lines, each line's time card with its job cost constant, position code
// and dated union rates, compensation code and dated rates; its material lines), one line of
// twelve small cells drawn per order, the totals line at the end.
//
// Floor: the same reads and sums done directly on SQLite with prepared statements, on plain copies
// of the site's files (bench/floortables.h: every table, field, row and index), each job cost
// constant, code and code's dated rates read once per run as the costing keeps them, the same
// rounding (each card's cost and each material line to cents), and the same lines
// drawn as framed cells of Courier New 6 into a report document (drawfloor.h), landscape pages of
// 11500 twips of lines, each page with its title, date range and two title rows.
//
// Each order has two labor lines with their time cards and two material lines. The sites are built
// once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-earnings-<orders>) and reused;
// $RIGTALLY_BENCH_REPS repetitions (default 3).

#include "benchreps.h"
#include "reports/repairorders/frmRGTROEARNINGSB.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"
#include "drawfloor.h"
#include "floortables.h"
#include "rosite.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <optional>
#include <cstring>
#include <memory>
#include <vector>

using rt::db::Value;

namespace {

// None of these is VOIDED, the one status runFloor drops, so an order built with them is not left
// out for its status.
const char* const kStatuses[4] = {"Open", "Closed", "Invoiced", "Pending"};
// Highest period that periodOf gives for 2025. December 31 lies 361 days after January 4, so (361
// + 6) / 7 = 52 and the period is 53; January 1 to 4 fall in period 1 and January 5 opens period
// 2.
constexpr int kPeriods = 53;

// One built site: its order count and the paths below its folder. The paths are worked out from
// dir on each call, so a copy of the struct is enough for a benchmark to find the databases.
struct Site {
    int orders = 0;
    QString dir;
    QString site() const { return dir + QStringLiteral("/site"); }
    QString db(const char* name) const { return site() + u'/' + QLatin1String(name) + QStringLiteral(".mdb"); }
    QString user() const { return dir + QStringLiteral("/user"); }
    // The floor's plain copies of the two files (bench/floortables.h).
    QString floorDb() const { return dir + QStringLiteral("/floor-rgt.sqlite"); }
    QString floorMain() const { return dir + QStringLiteral("/floor-main.sqlite"); }
};

// Order i's date: spread over the days of 2025, all inside the report's range.
QDate dateOf(int i) { return QDate(2025, 1, 1).addDays(i % 365); }
// The period ending (weeks from the first Saturday of 2025) of a date.
int periodOf(const QDate& d) { return 1 + int(QDate(2025, 1, 4).daysTo(d) + 6) / 7; }

// Returns the site of that size, building it only if RGTROMAT does not already hold two rows per
// order. MAIN's lookup rows go in first, then the orders with their lines and time cards, then the
// user's date range. A change to the rows written here does not reach a site already on disk; its
// folder has to be removed first.
Site buildSite(int orders)
{
    Site s{orders, rtbench::benchDir(QStringLiteral("earnings-%1").arg(orders))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("RGTROMAT"), std::int64_t(orders) * 2)) return s;
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT"}, s.user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    ws.beginTrans();
    auto addRow = [](rt::db::Recordset& rs, const rtbench::RowFields& f) { rtbench::addRow(rs, f); };
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    // JOBNO carries three leading blanks here, in the orders, the cards and JCLIST. The floor
    // finds a card's job cost constant by this text, so the padding must be the same in all of
    // them.
    addRow(job, {{"CONO", Value::integer(1)},
                 {"JOBNO", QStringLiteral("   100")},
                 {"JOBNAME", QStringLiteral("Shop")},
                 {"TAXCOST", 7.5}});
    auto jc = main.openRecordset(QStringLiteral("JCLIST"));
    // Fills periods 1, 3 and so on up to 53, which gives 27 of them a constant. In the floor a
    // card of January 1 (period 1) adds 10 percent of its wages, while one of January 5 (period 2)
    // finds no row and adds 0.
    for (int t = 1; t <= kPeriods; t += 2)   // the other periods take the report's default
        addRow(jc, {{"CONO", Value::integer(1)},
                    {"JOBNO", QStringLiteral("   100")},
                    {"PETAG", Value::integer(t)},
                    {"TAXCOST", 10.0}});
    auto pc = main.openRecordset(QStringLiteral("PCLIST"));
    auto cc = main.openRecordset(QStringLiteral("CCLIST"));
    auto cu = main.openRecordset(QStringLiteral("CCUNION"));
    auto wc = main.openRecordset(QStringLiteral("WCLIST"));
    auto wr = main.openRecordset(QStringLiteral("WCRATES"));
    // Tag t names a position, a class and a compensation code alike, so one number per card picks
    // all three. The dated sets begin on June 1, 2025: earlier cards take the base rates (BENHR
    // 0.25, PERHR 2.5), later ones the dated rates (0.30 and 2.75).
    for (int t = 1; t <= 5; ++t) {
        addRow(pc, {{"CONO", Value::integer(1)},
                    {"JOBNO", QStringLiteral("   100")},
                    {"PCTAG", Value::integer(t)},
                    {"BENHR", Value::single(0.25)},
                    {"BENGR", Value::single(3.75)}});
        addRow(cc, {{"PCTAG", Value::integer(t)}, {"CCTAG", Value::integer(t)}, {"WCTAG", Value::integer(t)}});
        addRow(cu, {{"CCTAG", Value::integer(t)},
                    {"LDATE", QStringLiteral("20250601")},
                    {"BENHR", Value::single(0.30)},
                    {"BENGR", Value::single(4.0)}});
        addRow(wc, {{"WCTAG", Value::integer(t)},
                    {"PERHR", Value::single(2.5)},
                    {"PERGR", Value::single(1.25)},
                    {"GENLIB", Value::single(1.5)}});
        addRow(wr, {{"WCTAG", Value::integer(t)},
                    {"LDATE", QStringLiteral("20250601")},
                    {"PERHR", Value::single(2.75)},
                    {"PERGR", Value::single(1.25)},
                    {"GENLIB", Value::single(1.5)}});
    }
    ws.commitTrans();
    auto lab = rgt.openRecordset(QStringLiteral("RGTROLAB"));
    auto mat = rgt.openRecordset(QStringLiteral("RGTROMAT"));
    auto tc = main.openRecordset(QStringLiteral("TCLIST"));
    // The first callback adds fields to the order's row, the second writes the rows that hang on
    // the order. Both take the day from dateOf(i), so an order and its cards agree on it.
    rtbench::addRepairOrders(
        ws, rgt, orders, kStatuses,
        [](int i, rtbench::RowFields& f) {
            const QDate d = dateOf(i);
            // The fields are appended, which keeps what the row already holds. FDATE is the text
            // drawn on the page; LDATE, year first, compares as plain text in date order, which
            // the range test and the choice of dated rates depend on.
            f.insert(f.end(), {{"FDATE", d.toString(QStringLiteral("MM/dd/yyyy"))},
                               {"LDATE", d.toString(QStringLiteral("yyyyMMdd"))},
                               {"UNITNO", QStringLiteral("U%1").arg(i / rtbench::kRoCustomers % 20)},
                               {"MAKE", QStringLiteral("Caterpillar")},
                               {"MODEL", QStringLiteral("D%1").arg(i % 9)},
                               {"CUSPONO", QStringLiteral("PO-%1").arg(i % 300)},
                               {"CONO", Value::integer(1)},
                               {"JOBNO", QStringLiteral("   100")},
                               {"LABOR", 180.0 + i % 50},
                               {"PARTS", 20.125 + i % 7}});
        },
        [&](int i) {
            const QDate d = dateOf(i);
            const QString key = d.toString(QStringLiteral("yyyyMMdd"));
            for (int k = 0; k < 2; ++k) {
                // Numbers the lines without gaps: order 0 has 1 and 2, order 1 has 3 and 4. The
                // same number is the key of the labor line, the time card and the material line,
                // so a labor line has exactly one card.
                const int card = 2 * i + k + 1;
                const int t = 1 + card % 5;
                addRow(lab, {{"RGTROLTAG", Value::longValue(card)},
                             {"RGTROTAG", Value::longValue(i + 1)},
                             {"TCTAG", Value::longValue(card)},
                             {"LDATE", key}});
                // Pay and hours vary with the card number. Card 7 (i = 3, January 4) gets t = 3, a
                // rate of 18.125, 6 straight hours, 1 overtime hour and 1 double-time hour; the
                // comments in runFloor trace this card.
                addRow(tc, {{"TCTAG", Value::longValue(card)},
                            {"RGTROLTAG", Value::longValue(card)},
                            {"CONO", Value::integer(1)},
                            {"JOBNO", QStringLiteral("   100")},
                            {"PETAG", Value::integer(periodOf(d))},
                            {"PCTAG", Value::integer(t)},
                            {"CCTAG", Value::integer(t)},
                            {"WCTAG", Value::integer(t)},
                            {"PAYRATE", Value::single(18 + card % 7 + 0.125f)},
                            {"ST", Value::single(4 + card % 5)},
                            {"OT", Value::single(card % 3)},
                            {"DT", Value::single(card % 2)},
                            {"FDATE", d.toString(QStringLiteral("MM/dd/yyyy"))},
                            {"LDATE", key}});
                // The first material line has a wholesale price and the second has 0, so each
                // order takes both branches of the floor's price choice.
                addRow(mat, {{"RGTROMTAG", Value::longValue(card)},
                             {"RGTROTAG", Value::longValue(i + 1)},
                             {"QTY", double(1 + card % 4)},
                             {"WHOLESALE", Value::single(k == 0 ? 12.125f : 0.0f)},
                             {"UNITPRICE", 15.375 + i % 11}});
            }
        });
    ws.close();
    auto wu = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto st = wu.openDatabase(s.user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    // The range is the whole of 2025, the limits runFloor holds as constants, and DBTAG 1 is the
    // number Run gives the window as lngDBTAG. Both sides must cover one range, or their nets no
    // longer compare.
    addRow(st, {{"DBTAG", Value::longValue(1)},
                {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 1, 1)))},
                {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 12, 31)))},
                {"RGTMAKEEXCELCUSROCR", Value::integer(0)}});
    wu.close();
    return s;
}

// The net amount of the totals line (the seventh text after "Totals: ") as a number, so that the
// run's and the floor's sums can be compared.
double lastAmount(const rt::report::Document& doc)
{
    // The totals line is drawn last, so only the last page is searched. The document must have at
    // least one page.
    const auto& ops = doc.page(doc.pageCount() - 1).ops;
    // Counts text operations since the label: -1 until it is met, 0 on the label itself, then one
    // more for each text. A page without the label gives 0, as does a text that is no number.
    int after = -1;
    for (const auto& op : ops) {
        if (op.kind != rt::report::OpKind::Text) continue;
        const QString t = doc.text(op).toString();
        if (t.trimmed() == QLatin1String("Totals:")) after = 0;
        else if (after >= 0 && ++after == 7) return QString(t).remove(u',').toDouble();
    }
    return 0;
}

// ---- the run -------------------------------------------------------------------------------------------

void Run(benchmark::State& state, Site site)
{
    // The desk is in place before the first window is made and outlives the loop, since its count
    // of boxes is read afterwards.
    rtbench::InstalledDesk desk;
    const double before = rtbench::maxRssMb();
    int pages = 0;
    double net = 0;
    for (auto _ : state) {
        // The clock stands while the window is made, pointed at the site and loaded, so that only
        // the click on Begin is measured.
        state.PauseTiming();
        auto w = std::make_unique<frmRGTROEARNINGSB>();
        w->strDATAPATH = site.site();
        w->strUSERPATH = site.user();
        w->strUSERNAME = QStringLiteral("BENCH");
        w->lngDBTAG = 1;
        w->bolSummaryMode = false;
        w->load();
        auto* begin = w->findChild<QPushButton*>(QStringLiteral("cmdBegin"));
        state.ResumeTiming();
        begin->click();
        state.PauseTiming();
        // The document is reached through the window, so the page count and the net are taken
        // before the window is unloaded and destroyed.
        pages = w->reportControl()->document().pageCount();
        net = lastAmount(w->reportControl()->document());
        w->unload();
        w.reset();
        // The pass has to end with the clock running, because the library stops it itself when the
        // loop is over.
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["net"] = net;
    state.counters["boxes"] = desk.boxes;
    // An inverted rate, that is seconds per order: 10,000 orders in 2 seconds show as 200
    // microseconds.
    state.counters["per_order"] =
        benchmark::Counter(site.orders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    rtbench::peakMemoryCounters(state, before);
}

// ---- the floor -----------------------------------------------------------------------------------------

using rtbench::exec;
using rtbench::Stmt;

// The floor's tables: plain copies of the site's CVLRGT.mdb and MAIN.mdb, every table with every
// field, row and index.
void buildFloor(const Site& site)
{
    // Copies what is on disk at this moment, so buildSite must have finished for the same site.
    rtbench::makeOnce(site.site(), {site.floorDb(), site.floorMain()}, [&] {
        rtbench::copyAsPlainTables(site.db("CVLRGT"), site.floorDb());
        rtbench::copyAsPlainTables(site.db("MAIN"), site.floorMain());
    });
}

// To cents, halves to even (the report arithmetic's rounding).
double cents(double v) { return std::nearbyint(v * 100) / 100; }
// SQLite returns reals as doubles. Narrowing brings back the single the site stored, so products
// such as perHr * hours are rounded in single precision before they widen. A NULL column reads as
// 0.
float single(sqlite3_stmt* s, int i) { return float(sqlite3_column_double(s, i)); }

// The report's amounts on the page: "##,###,###.00", ".00" for 0.
QString pageAmount(double v)
{
    const QString s = rtbench::amountText(v);
    return v == 0 ? QStringLiteral(".00") : s;
}

// Used for one order and for the report's totals alike. The index is also the column: v[k] is
// drawn in cell 5 + k, so the order of the seven must follow the headings.
struct Amounts {
    double v[7] = {0, 0, 0, 0, 0, 0, 0};   // retail labor, parts, amount; in-house labor, parts, amount; net
    void add(const Amounts& o)
    {
        for (int k = 0; k < 7; ++k) v[k] += o.v[k];
    }
};

// A code's rates and its dated rates, read once per run as the report's costing keeps them.
struct Rates {
    float v[3] = {0, 0, 0};
    // Stays false for a code that has no row. Such an entry is kept too, so a missing code is
    // looked up once and not again for each card.
    bool found = false;
    std::vector<std::pair<QByteArray, std::array<float, 3>>> dated;   // by date, ascending
    // Returns the rates valid on a day, given as yyyyMMdd: the last dated set that is not later,
    // or the base rates when none applies. With a set of 20250601, day 20250531 gets v and day
    // 20250601 gets the set.
    std::array<float, 3> asOf(const char* day) const
    {
        std::array<float, 3> r{v[0], v[1], v[2]};
        // The loop runs on without a break and lets later sets replace earlier ones, so it is
        // right only while dated is in ascending order.
        for (const auto& [date, rates] : dated)
            if (std::strcmp(date.constData(), day) <= 0) r = rates;
        return r;
    }
};

// Makes one whole report: customers by name, their orders by unit, each order costed from its
// cards and materials, added to the totals and drawn at once. Returns the page count and puts the
// net read back from the drawn totals line into net.
int runFloor(const Site& site, double& net)
{
    sqlite3* db = rtbench::openFloor(site.floorDb());
    // MAIN's tables become reachable as m on the same connection, so one set of statements reads
    // both files.
    exec(db, ("ATTACH '" + site.floorMain().toUtf8() + "' AS m").constData());
    // The block below confines the statements, so that they are gone before sqlite3_close; SQLite
    // refuses to close a connection that still has unfinalized ones.
    int pages = 0;
    {
        Stmt customers(db, "SELECT CUSTAG, CUSNO, Name FROM CUSTOMERS ORDER BY Name COLLATE NOCASE");
        // CUSTAG is constant within one customer and changes nothing in the order. Units sort as
        // text, which puts U10 before U2.
        Stmt orders(db, "SELECT RGTROTAG, UNITNO, LDATE, ROSTATUS, MAKE, MODEL, FDATE, RGTRONO, CUSPONO, LABOR, PARTS"
                        " FROM RGTROLIST WHERE CUSTAG = ? ORDER BY CUSTAG, UNITNO COLLATE NOCASE");
        Stmt labor(db,
                   "SELECT TCTAG FROM RGTROLAB WHERE RGTROTAG = ? ORDER BY RGTROTAG, LDATE COLLATE NOCASE, RGTROLTAG");
        // The costing reads these columns by number (pay at 6, the hours at 7 to 9, the day at
        // 10), so a change to the list means changing those numbers as well.
        Stmt card(db, "SELECT CONO, JOBNO, PETAG, PCTAG, CCTAG, WCTAG, PAYRATE, ST, OT, DT, LDATE, TIMECODE FROM m.TCLIST"
                      " WHERE TCTAG = ?");
        Stmt jc(db, "SELECT TAXCOST FROM m.JCLIST WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE AND PETAG = ?");
        // The three rates must come in the same order here and in the CCUNION query, where the
        // date stands before them, because both end up in the same three places of a Rates.
        Stmt pc(db, "SELECT BENHR, BENGR, FOUR01KHR FROM m.PCLIST WHERE PCTAG = ?");
        Stmt cu(
            db,
            "SELECT LDATE, BENHR, BENGR, FOUR01KHR FROM m.CCUNION WHERE CCTAG = ? ORDER BY CCTAG, LDATE COLLATE NOCASE");
        Stmt wc(db, "SELECT PERHR, PERGR, GENLIB FROM m.WCLIST WHERE WCTAG = ?");
        Stmt wr(db,
                "SELECT LDATE, PERHR, PERGR, GENLIB FROM m.WCRATES WHERE WCTAG = ? ORDER BY WCTAG, LDATE COLLATE NOCASE");
        Stmt parts(db, "SELECT WHOLESALE, UNITPRICE, QTY FROM RGTROMAT WHERE RGTROTAG = ? ORDER BY RGTROTAG, RGTROMTAG");
        // What the costing keeps for the whole run: each job cost constant, position code with the
        // union rates of its class code, and compensation code with its dated rates, read once.
        QHash<QByteArray, std::optional<double>> jobCosts;
        QHash<int, Rates> positions, unions, comps;
        // Looks a tag up in its cache and reads it from the tables on the first request. A null
        // statement skips that half: positions have no dated sets, union entries have no base
        // rates. The reference points into the hash and may not outlast the next insertion there;
        // the caller holds at most one per hash.
        auto rates = [](QHash<int, Rates>& kept, Stmt* code, Stmt* dated, int tag) -> const Rates& {
            auto it = kept.constFind(tag);
            if (it != kept.cend()) return *it;
            Rates r;
            if (code) {
                sqlite3_bind_int(code->s, 1, tag);
                if (code->step()) {
                    r.found = true;
                    for (int k = 0; k < 3; ++k) r.v[k] = single(code->s, k);
                }
                // A statement must be reset before it can be bound again, so each lookup ends with
                // this.
                code->reset();
            }
            if (dated) {
                sqlite3_bind_int(dated->s, 1, tag);
                // The rows arrive in date order from the query, which is what asOf needs. The date
                // is copied into a QByteArray because SQLite's text pointer dies with the next
                // step.
                while (dated->step())
                    r.dated.push_back(
                        {QByteArray(dated->text(0)), {single(dated->s, 1), single(dated->s, 2), single(dated->s, 3)}});
                dated->reset();
            }
            return *kept.insert(tag, r);
        };
        const char* begin = "20250101";
        const char* end = "20251231";

        // The page: landscape, rows of 250 twips from 2800 to 11500, each page headed by the title,
        // the date range and the two title rows.
        constexpr int widths[12] = {1000, 1100, 1400, 1200, 1600, 1200, 1200, 1200, 1200, 1200, 1200, 1200};
        // Lines start at 2500 and stop before 11500, which makes 36 of 250 twips on a page. A
        // report of 10,000 orders and its totals line, 10,001 lines, thus needs 278 pages.
        constexpr int row = 250, top = 2500, limit = 11500, left = 720;
        rtbench::DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 15840, 12240);
        // Starting at the limit makes the first line draw its heading, with no special case. Even
        // a report without orders gets a headed page for its totals.
        int y = limit;
        bool first = true;
        const QString blank = QStringLiteral(" ");
        const QString title = QStringLiteral("Repair Order Earnings Report - Detailed");
        const QString range = QStringLiteral("Date Range: From 01/01/2025 thru  12/31/2025");
        const QString spans[4] = {blank, QStringLiteral("Retail"), QStringLiteral("In House Cost"), blank};
        // Each span covers the columns beneath it: 1000 + 1100 + 1400 + 1200 + 1600 = 6300, then
        // twice three of 1200, then the net. A change to widths has to be carried over here.
        constexpr int spanWidths[4] = {6300, 3600, 3600, 1200};
        const QString heads[12] = {QStringLiteral("Cus. #"), QStringLiteral("Date"), QStringLiteral("Unit No."),
                                   QStringLiteral("R/O Number"), QStringLiteral("Cust. PO #"), QStringLiteral("Labor"),
                                   QStringLiteral("Parts"), QStringLiteral("Amount"), QStringLiteral("Labor"),
                                   QStringLiteral("Parts"), QStringLiteral("Amount"), QStringLiteral("Net")};
        // Begins a page and leaves y at its first line. The first call skips newPage, since the
        // drawing already stands on its first page.
        auto heading = [&] {
            if (!first) draw.newPage();
            first = false;
            draw.cell(left, 800, 14400, 400, title, rtbench::DrawFloor::Place::Centre);
            draw.cell(left, 1600, 14400, 300, range, rtbench::DrawFloor::Place::Left);
            int x = left;
            for (int k = 0; k < 4; ++k)
                x = draw.cell(x, top - 2 * row, spanWidths[k], row, spans[k], rtbench::DrawFloor::Place::Centre);
            x = left;
            for (int k = 0; k < 12; ++k)
                x = draw.cell(x, top - row, widths[k], row, heads[k], rtbench::DrawFloor::Place::Centre);
            y = top;
        };
        // The break is made before a line that no longer fits and not after the last one that did,
        // so a full last page is not followed by an empty one.
        auto line = [&](const QString(&texts)[5], const Amounts& a) {
            if (y >= limit) heading();
            int x = left;
            for (int c = 0; c < 5; ++c) x = draw.cell(x, y, widths[c], row, texts[c], rtbench::DrawFloor::Place::Left);
            for (int k = 0; k < 7; ++k)
                x = draw.cell(x, y, widths[5 + k], row, pageAmount(a.v[k]), rtbench::DrawFloor::Place::Right95);
            y += row;
        };

        Amounts total;
        while (customers.step()) {
            const QString cusNo = QString::fromUtf8(customers.text(1));
            sqlite3_bind_int(orders.s, 1, sqlite3_column_int(customers.s, 0));
            while (orders.step()) {
                const char* date = orders.text(2);
                // Both limits belong to the range. The order is skipped before its cards are read,
                // so it costs nothing beyond its own row.
                if (std::strcmp(date, begin) < 0 || std::strcmp(date, end) > 0) continue;
                if (QString::fromUtf8(orders.text(3)).trimmed().toUpper() == QLatin1String("VOIDED")) continue;
                const int roTag = sqlite3_column_int(orders.s, 0);
                Amounts a;
                sqlite3_bind_int(labor.s, 1, roTag);
                while (labor.step()) {
                    sqlite3_bind_int(card.s, 1, sqlite3_column_int(labor.s, 0));
                    if (card.step()) {
                        // Company, job and period with bars between them, such as "1|   100|1" for
                        // card 7. The bars keep different triples from running together into one
                        // key.
                        const QByteArray jobKey = QByteArray::number(sqlite3_column_int(card.s, 0)) + '|' +
                                                  card.text(1) + '|' + QByteArray::number(sqlite3_column_int(card.s, 2));
                        auto kept = jobCosts.constFind(jobKey);
                        if (kept == jobCosts.cend()) {
                            sqlite3_bind_int(jc.s, 1, sqlite3_column_int(card.s, 0));
                            sqlite3_bind_value(jc.s, 2, sqlite3_column_value(card.s, 1));
                            sqlite3_bind_int(jc.s, 3, sqlite3_column_int(card.s, 2));
                            // A period without a row is stored as an empty optional, so it too is
                            // asked for once. The value is taken before the reset ends the row.
                            kept = jobCosts.insert(jobKey, jc.step()
                                                               ? std::optional<double>(sqlite3_column_double(jc.s, 0))
                                                               : std::nullopt);
                            jc.reset();
                        }
                        const double tax = kept->value_or(0);
                        const float pay = single(card.s, 6), st = single(card.s, 7), ot = single(card.s, 8),
                                    dt = single(card.s, 9);
                        const char* day = card.text(10);
                        const float hours = st + ot + dt;
                        // Overtime counts 1.5 times, double time twice. Card 7: (1.5 + 6 + 2) *
                        // 18.125 = 172.1875, rounded to 172.19; the later percentages are taken
                        // from this rounded amount.
                        const double wages = cents((double(ot) * 1.5 + double(st) + double(dt) * 2) * double(pay));
                        double unionCost = 0;
                        const Rates& position = rates(positions, &pc, nullptr, sqlite3_column_int(card.s, 3));
                        if (position.found) {
                            const Rates& dated = rates(unions, nullptr, &cu, sqlite3_column_int(card.s, 4));
                            // The base rates come from the position code, the dated sets from the
                            // class code. They are joined in a copy because both originals are
                            // cached and shared by other cards.
                            Rates merged = dated;
                            std::copy(std::begin(position.v), std::end(position.v), merged.v);
                            const auto [benHr, benGr, kHr] = merged.asOf(day);
                            // Each part is rounded before it is added, and rounding the sum
                            // instead could differ by a cent. Card 7 has 8 hours before June: 0.25
                            // * 8 = 2.00 and 3.75 percent of 172.19 = 6.46, together 8.46.
                            if (benHr != 0) unionCost += cents(double(benHr * hours));
                            if (benGr != 0) unionCost += cents(wages * double(benGr) * 0.01);
                            if (kHr != 0) unionCost += cents(double(kHr * hours));
                        }
                        double insurance = 0;
                        const Rates& comp = rates(comps, &wc, &wr, sqlite3_column_int(card.s, 5));
                        if (comp.found) {
                            const auto [perHr, perGr, genLib] = comp.asOf(day);
                            // Straight-time wages as money (four decimals).
                            const double straight = std::nearbyint(double(hours * pay) * 10000) / 10000;
                            // Card 7: 2.5 * 8 = 20.00, 1.25 percent of the straight 145.00 = 1.81
                            // and 1.5 percent of 172.19 = 2.58, together 24.39.
                            insurance = cents(double(perHr * hours)) + cents(straight * double(perGr) * 0.01) +
                                        cents(wages * double(genLib) * 0.01);
                        }
                        // The tax is a percentage of wages and is rounded only within the sum.
                        // Card 7 in period 1: 8.46 + 172.19 + 24.39 + 17.219 = 222.259, so 222.26.
                        a.v[3] += cents(unionCost + wages + insurance + tax * wages * 0.01);
                    }
                    card.reset();
                }
                labor.reset();
                sqlite3_bind_int(parts.s, 1, roTag);
                while (parts.step()) {
                    const float wholesale = single(parts.s, 0);
                    // A wholesale price of 0 means the unit price is taken. For i = 3 the lines
                    // cost 12.125 * 4 = 48.50 and 18.375 * 1 = 18.38.
                    const float unit = wholesale != 0 ? wholesale : single(parts.s, 1);
                    a.v[4] += cents(double(unit) * sqlite3_column_double(parts.s, 2));
                }
                parts.reset();
                a.v[0] = sqlite3_column_double(orders.s, 9);
                // Halves go to the even cent: the 23.125 of i = 3 becomes 23.12, not 23.13.
                a.v[1] = cents(sqlite3_column_double(orders.s, 10));
                a.v[2] = a.v[0] + a.v[1];
                a.v[5] = a.v[3] + a.v[4];
                a.v[6] = a.v[2] - a.v[5];
                total.add(a);
                const QString texts[5] = {cusNo, QString::fromUtf8(orders.text(6)), QString::fromUtf8(orders.text(1)),
                                          QString::fromUtf8(orders.text(7)), QString::fromUtf8(orders.text(8))};
                line(texts, a);
            }
            // Ends this customer's rows so that the next CUSTAG can be bound.
            orders.reset();
        }
        const QString totals[5] = {QStringLiteral("Totals: "), blank, blank, blank, blank};
        line(totals, total);
        pages = draw.pageCount();
        // Read from the drawn document, as Run does, and before the drawing goes out of scope.
        net = lastAmount(draw.document());
    }
    sqlite3_close(db);
    return pages;
}

// The whole of runFloor is timed, with opening and closing the files.
void Floor(benchmark::State& state, Site site)
{
    int pages = 0;
    double net = 0;
    for (auto _ : state) pages = runFloor(site, net);
    state.counters["pages"] = pages;
    state.counters["net"] = net;
    state.counters["per_order"] =
        benchmark::Counter(site.orders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}   // namespace

int main(int argc, char** argv)
{
    return rtbench::runBenchmarks(argc, argv, [] {
        // $RIGTALLY_BENCH_ORDERS: one site of that many orders instead (to profile a small one).
        const int only = qEnvironmentVariableIntValue("RIGTALLY_BENCH_ORDERS");
        const std::vector<int> sizes = only > 0
                                           ? std::vector<int>{only}
                                           : std::vector<int>{rtbench::sized(10000, 20), rtbench::sized(100000, 40)};
        for (int orders : sizes) {
            // Sites and copies are made while the benchmarks are being registered, so their cost
            // is in no measurement.
            const Site site = buildSite(orders);
            buildFloor(site);
            const std::string n = std::to_string(orders);
            // One iteration is one full report; the spread between reports shows through the
            // repetitions.
            benchmark::RegisterBenchmark(("EarningsAllCustomers/Run/" + n).c_str(), Run, site)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1)
                ->Repetitions(rtbench::repetitions(3));
            benchmark::RegisterBenchmark(("EarningsAllCustomers/Floor/" + n).c_str(), Floor, site)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1)
                ->Repetitions(rtbench::repetitions(3));
        }
    });
}
