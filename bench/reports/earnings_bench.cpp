// The repair-order earnings report of all customers (frmRGTROEARNINGSB, Detailed) on job sites of
// 10,000 and 100,000 repair orders, beside its floor.
//
// Run: the window made and loaded outside the timing, then Begin until the document is finished:
// the customers in name order, each one's orders by unit (index RGTROCUSTAG), every order of the
// range costed (its labor lines, each line's time card with its job cost constant, position code
// and dated union rates, compensation code and dated rates; its material lines), one line of
// twelve small cells drawn per order, the totals line at the end.
//
// Floor: the same reads and sums done directly on SQLite with prepared statements, on copies of the
// site's tables with plain indexes on the keys sought (built once by ATTACH from the site's
// files), the same rounding (each card's cost and each material line to cents), and the same lines
// drawn as framed cells of Courier New 6 into a report document (drawfloor.h), landscape pages of
// 11500 twips of lines, each page with its title, date range and two title rows.
//
// Each order has two labor lines with their time cards and two material lines. The sites are built
// once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-earnings-<orders>) and reused;
// $RIGTALLY_BENCH_REPS repetitions (default 3).

#include "benchreps.h"
#include "reports/frmRGTROEARNINGSB.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"
#include "drawfloor.h"
#include "rosite.h"

#include <QDate>
#include <QFileInfo>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using rt::db::Value;

namespace {

const char* const kStatuses[4] = {"Open", "Closed", "Invoiced", "Pending"};
constexpr int kPeriods = 53;

struct Site {
    int orders = 0;
    QString dir;
    QString site() const { return dir + QStringLiteral("/site"); }
    QString db(const char* name) const { return site() + u'/' + QLatin1String(name) + QStringLiteral(".mdb"); }
    QString user() const { return dir + QStringLiteral("/user"); }
    QString floorDb() const { return dir + QStringLiteral("/floor.sqlite"); }
};

// Order i's date: spread over the days of 2025, all inside the report's range.
QDate dateOf(int i) { return QDate(2025, 1, 1).addDays(i % 365); }
// The period ending (weeks from the first Saturday of 2025) of a date.
int periodOf(const QDate& d) { return 1 + int(QDate(2025, 1, 4).daysTo(d) + 6) / 7; }

Site buildSite(int orders)
{
    Site s{orders, rtbench::benchDir(QStringLiteral("earnings-%1").arg(orders))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("RGTROMAT"), std::int64_t(orders) * 2)) return s;
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT"}, s.user());
    QFile::remove(s.floorDb());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    ws.beginTrans();
    auto addRow = [](rt::db::Recordset& rs, const rtbench::RowFields& f) { rtbench::addRow(rs, f); };
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    addRow(job, {{"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")}, {"JOBNAME", QStringLiteral("Shop")},
                 {"TAXCOST", 7.5}});
    auto jc = main.openRecordset(QStringLiteral("JCLIST"));
    for (int t = 1; t <= kPeriods; t += 2)   // the other periods take the report's default
        addRow(jc, {{"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")}, {"PETAG", Value::integer(t)},
                    {"TAXCOST", 10.0}});
    auto pc = main.openRecordset(QStringLiteral("PCLIST"));
    auto cc = main.openRecordset(QStringLiteral("CCLIST"));
    auto cu = main.openRecordset(QStringLiteral("CCUNION"));
    auto wc = main.openRecordset(QStringLiteral("WCLIST"));
    auto wr = main.openRecordset(QStringLiteral("WCRATES"));
    for (int t = 1; t <= 5; ++t) {
        addRow(pc, {{"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")}, {"PCTAG", Value::integer(t)},
                    {"BENHR", Value::single(0.25)}, {"BENGR", Value::single(3.75)}});
        addRow(cc, {{"PCTAG", Value::integer(t)}, {"CCTAG", Value::integer(t)}, {"WCTAG", Value::integer(t)}});
        addRow(cu, {{"CCTAG", Value::integer(t)}, {"LDATE", QStringLiteral("20250601")}, {"BENHR", Value::single(0.30)},
                    {"BENGR", Value::single(4.0)}});
        addRow(wc, {{"WCTAG", Value::integer(t)}, {"PERHR", Value::single(2.5)}, {"PERGR", Value::single(1.25)},
                    {"GENLIB", Value::single(1.5)}});
        addRow(wr, {{"WCTAG", Value::integer(t)}, {"LDATE", QStringLiteral("20250601")}, {"PERHR", Value::single(2.75)},
                    {"PERGR", Value::single(1.25)}, {"GENLIB", Value::single(1.5)}});
    }
    ws.commitTrans();
    auto lab = rgt.openRecordset(QStringLiteral("RGTROLAB"));
    auto mat = rgt.openRecordset(QStringLiteral("RGTROMAT"));
    auto tc = main.openRecordset(QStringLiteral("TCLIST"));
    rtbench::addRepairOrders(
        ws, rgt, orders, kStatuses,
        [](int i, rtbench::RowFields& f) {
            const QDate d = dateOf(i);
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
                const int card = 2 * i + k + 1;
                const int t = 1 + card % 5;
                addRow(lab, {{"RGTROLTAG", Value::longValue(card)}, {"RGTROTAG", Value::longValue(i + 1)},
                             {"TCTAG", Value::longValue(card)}, {"LDATE", key}});
                addRow(tc, {{"TCTAG", Value::longValue(card)}, {"RGTROLTAG", Value::longValue(card)},
                            {"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")},
                            {"PETAG", Value::integer(periodOf(d))}, {"PCTAG", Value::integer(t)},
                            {"CCTAG", Value::integer(t)}, {"WCTAG", Value::integer(t)},
                            {"PAYRATE", Value::single(18 + card % 7 + 0.125f)}, {"ST", Value::single(4 + card % 5)},
                            {"OT", Value::single(card % 3)}, {"DT", Value::single(card % 2)},
                            {"FDATE", d.toString(QStringLiteral("MM/dd/yyyy"))}, {"LDATE", key}});
                addRow(mat, {{"RGTROMTAG", Value::longValue(card)}, {"RGTROTAG", Value::longValue(i + 1)},
                             {"QTY", double(1 + card % 4)}, {"WHOLESALE", Value::single(k == 0 ? 12.125f : 0.0f)},
                             {"UNITPRICE", 15.375 + i % 11}});
            }
        });
    ws.close();
    auto wu = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto st = wu.openDatabase(s.user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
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
    const auto& ops = doc.page(doc.pageCount() - 1).ops;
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
    rtbench::InstalledDesk desk;
    const double before = rtbench::maxRssMb();
    int pages = 0;
    double net = 0;
    for (auto _ : state) {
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
        pages = w->reportControl()->document().pageCount();
        net = lastAmount(w->reportControl()->document());
        w->unload();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["net"] = net;
    state.counters["boxes"] = desk.boxes;
    state.counters["per_order"] =
        benchmark::Counter(site.orders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    rtbench::peakMemoryCounters(state, before);
}

// ---- the floor -----------------------------------------------------------------------------------------

using rtbench::exec;
using rtbench::Stmt;

void buildFloor(const Site& site)
{
    if (QFileInfo::exists(site.floorDb())) return;
    std::fprintf(stderr, "building %s\n", qPrintable(site.floorDb()));
    sqlite3* db = nullptr;
    sqlite3_open(site.floorDb().toUtf8().constData(), &db);
    const QByteArray sql =
        "ATTACH '" + site.db("CVLRGT").toUtf8() + "' AS r; ATTACH '" + site.db("MAIN").toUtf8() + "' AS m;"
        "CREATE TABLE cus AS SELECT CUSTAG custag, CUSNO cusno, Name name FROM r.CUSTOMERS;"
        "CREATE INDEX cus_name ON cus(name COLLATE NOCASE);"
        "CREATE TABLE ro AS SELECT CUSTAG custag, UNITNO unitno, RGTROTAG rgtrotag, LDATE ldate, ROSTATUS rostatus,"
        " MAKE make, MODEL model, FDATE fdate, RGTRONO rgtrono, CUSPONO cuspono, LABOR labor, PARTS parts"
        " FROM r.RGTROLIST ORDER BY rowid;"
        "CREATE INDEX ro_cus ON ro(custag, unitno COLLATE NOCASE);"
        "CREATE TABLE lab AS SELECT RGTROTAG rgtrotag, LDATE ldate, RGTROLTAG rgtroltag, TCTAG tctag FROM r.RGTROLAB;"
        "CREATE INDEX lab_ro ON lab(rgtrotag, ldate, rgtroltag);"
        "CREATE TABLE mat AS SELECT RGTROTAG rgtrotag, RGTROMTAG rgtromtag, QTY qty, WHOLESALE wholesale,"
        " UNITPRICE unitprice FROM r.RGTROMAT;"
        "CREATE INDEX mat_ro ON mat(rgtrotag, rgtromtag);"
        "CREATE TABLE tc AS SELECT TCTAG tctag, CONO cono, JOBNO jobno, PETAG petag, PCTAG pctag, CCTAG cctag,"
        " WCTAG wctag, PAYRATE payrate, ST st, OT ot, DT dt, LDATE ldate, TIMECODE timecode FROM m.TCLIST;"
        "CREATE INDEX tc_tag ON tc(tctag);"
        "CREATE TABLE jc AS SELECT CONO cono, JOBNO jobno, PETAG petag, TAXCOST taxcost FROM m.JCLIST;"
        "CREATE INDEX jc_key ON jc(cono, jobno COLLATE NOCASE, petag);"
        "CREATE TABLE pc AS SELECT PCTAG pctag, BENHR benhr, BENGR bengr, FOUR01KHR k401hr, FOUR01KGR k401gr"
        " FROM m.PCLIST; CREATE INDEX pc_tag ON pc(pctag);"
        "CREATE TABLE cu AS SELECT CCTAG cctag, LDATE ldate, BENHR benhr, BENGR bengr, FOUR01KHR k401hr,"
        " FOUR01KGR k401gr FROM m.CCUNION; CREATE INDEX cu_tag ON cu(cctag, ldate);"
        "CREATE TABLE wc AS SELECT WCTAG wctag, PERHR perhr, PERGR pergr, GENLIB genlib FROM m.WCLIST;"
        "CREATE INDEX wc_tag ON wc(wctag);"
        "CREATE TABLE wr AS SELECT WCTAG wctag, LDATE ldate, PERHR perhr, PERGR pergr, GENLIB genlib FROM m.WCRATES;"
        "CREATE INDEX wr_tag ON wr(wctag, ldate);"
        "DETACH r; DETACH m;";
    exec(db, sql.constData());
    sqlite3_close(db);
}

// To cents, halves to even (the report arithmetic's rounding).
double cents(double v) { return std::nearbyint(v * 100) / 100; }
float single(sqlite3_stmt* s, int i) { return float(sqlite3_column_double(s, i)); }

// The report's amounts on the page: "##,###,###.00", ".00" for 0.
QString pageAmount(double v)
{
    const QString s = rtbench::amountText(v);
    return v == 0 ? QStringLiteral(".00") : s;
}

struct Amounts {
    double v[7] = {0, 0, 0, 0, 0, 0, 0};   // retail labor, parts, amount; in-house labor, parts, amount; net
    void add(const Amounts& o)
    {
        for (int k = 0; k < 7; ++k) v[k] += o.v[k];
    }
};

int runFloor(const Site& site, double& net)
{
    sqlite3* db = rtbench::openFloor(site.floorDb());
    int pages = 0;
    {
        Stmt customers(db, "SELECT custag, cusno, name FROM cus ORDER BY name COLLATE NOCASE");
        Stmt orders(db, "SELECT rgtrotag, unitno, ldate, rostatus, make, model, fdate, rgtrono, cuspono, labor, parts"
                        " FROM ro WHERE custag = ? ORDER BY unitno COLLATE NOCASE");
        Stmt labor(db, "SELECT tctag FROM lab WHERE rgtrotag = ? ORDER BY ldate, rgtroltag");
        Stmt card(db, "SELECT cono, jobno, petag, pctag, cctag, wctag, payrate, st, ot, dt, ldate, timecode FROM tc"
                      " WHERE tctag = ?");
        Stmt jc(db, "SELECT taxcost FROM jc WHERE cono = ? AND jobno = ? COLLATE NOCASE AND petag = ?");
        Stmt pc(db, "SELECT benhr, bengr, k401hr, k401gr FROM pc WHERE pctag = ?");
        Stmt cu(db, "SELECT ldate, benhr, bengr, k401hr, k401gr FROM cu WHERE cctag = ? ORDER BY ldate");
        Stmt wc(db, "SELECT perhr, pergr, genlib FROM wc WHERE wctag = ?");
        Stmt wr(db, "SELECT ldate, perhr, pergr, genlib FROM wr WHERE wctag = ? ORDER BY ldate");
        Stmt parts(db, "SELECT wholesale, unitprice, qty FROM mat WHERE rgtrotag = ? ORDER BY rgtromtag");
        const char* begin = "20250101";
        const char* end = "20251231";

        // The page: landscape, rows of 250 twips from 2800 to 11500, each page headed by the title,
        // the date range and the two title rows.
        constexpr int widths[12] = {1000, 1100, 1400, 1200, 1600, 1200, 1200, 1200, 1200, 1200, 1200, 1200};
        constexpr int row = 250, top = 2500, limit = 11500, left = 720;
        rtbench::DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 15840, 12240);
        int y = limit;
        bool first = true;
        const QString blank = QStringLiteral(" ");
        const QString title = QStringLiteral("Repair Order Earnings Report - Detailed");
        const QString range = QStringLiteral("Date Range: From 01/01/2025 thru  12/31/2025");
        const QString spans[4] = {blank, QStringLiteral("Retail"), QStringLiteral("In House Cost"), blank};
        constexpr int spanWidths[4] = {6300, 3600, 3600, 1200};
        const QString heads[12] = {QStringLiteral("Cus. #"), QStringLiteral("Date"),      QStringLiteral("Unit No."),
                                   QStringLiteral("R/O Number"), QStringLiteral("Cust. PO #"), QStringLiteral("Labor"),
                                   QStringLiteral("Parts"), QStringLiteral("Amount"),    QStringLiteral("Labor"),
                                   QStringLiteral("Parts"), QStringLiteral("Amount"),    QStringLiteral("Net")};
        auto heading = [&] {
            if (!first) draw.newPage();
            first = false;
            draw.cell(left, 800, 14400, 400, title, rtbench::DrawFloor::Place::Centre);
            draw.cell(left, 1600, 14400, 300, range, rtbench::DrawFloor::Place::Left);
            int x = left;
            for (int k = 0; k < 4; ++k) x = draw.cell(x, top - 2 * row, spanWidths[k], row, spans[k], rtbench::DrawFloor::Place::Centre);
            x = left;
            for (int k = 0; k < 12; ++k) x = draw.cell(x, top - row, widths[k], row, heads[k], rtbench::DrawFloor::Place::Centre);
            y = top;
        };
        auto line = [&](const QString (&texts)[5], const Amounts& a) {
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
                if (std::strcmp(date, begin) < 0 || std::strcmp(date, end) > 0) continue;
                if (QString::fromUtf8(orders.text(3)).trimmed().toUpper() == QLatin1String("VOIDED")) continue;
                const int roTag = sqlite3_column_int(orders.s, 0);
                Amounts a;
                sqlite3_bind_int(labor.s, 1, roTag);
                while (labor.step()) {
                    sqlite3_bind_int(card.s, 1, sqlite3_column_int(labor.s, 0));
                    if (card.step()) {
                        sqlite3_bind_int(jc.s, 1, sqlite3_column_int(card.s, 0));
                        sqlite3_bind_value(jc.s, 2, sqlite3_column_value(card.s, 1));
                        sqlite3_bind_int(jc.s, 3, sqlite3_column_int(card.s, 2));
                        const double tax = jc.step() ? sqlite3_column_double(jc.s, 0) : 0;
                        jc.reset();
                        const float pay = single(card.s, 6), st = single(card.s, 7), ot = single(card.s, 8),
                                    dt = single(card.s, 9);
                        const char* day = card.text(10);
                        const float hours = st + ot + dt;
                        const double wages = cents((double(ot) * 1.5 + double(st) + double(dt) * 2) * double(pay));
                        float benHr = 0, benGr = 0, kHr = 0, kGr = 0;
                        sqlite3_bind_int(pc.s, 1, sqlite3_column_int(card.s, 3));
                        double unionCost = 0;
                        if (pc.step()) {
                            benHr = single(pc.s, 0), benGr = single(pc.s, 1), kHr = single(pc.s, 2), kGr = single(pc.s, 3);
                            sqlite3_bind_int(cu.s, 1, sqlite3_column_int(card.s, 4));
                            while (cu.step())
                                if (std::strcmp(cu.text(0), day) <= 0)
                                    benHr = single(cu.s, 1), benGr = single(cu.s, 2), kHr = single(cu.s, 3),
                                    kGr = single(cu.s, 4);
                            cu.reset();
                            if (benHr != 0) unionCost += cents(double(benHr * hours));
                            if (benGr != 0) unionCost += cents(wages * double(benGr) * 0.01);
                            if (kHr != 0) unionCost += cents(double(kHr * hours));
                            (void)kGr;   // of a 401K gross of 0
                        }
                        pc.reset();
                        double insurance = 0;
                        sqlite3_bind_int(wc.s, 1, sqlite3_column_int(card.s, 5));
                        if (wc.step()) {
                            float perHr = single(wc.s, 0), perGr = single(wc.s, 1), genLib = single(wc.s, 2);
                            sqlite3_bind_int(wr.s, 1, sqlite3_column_int(card.s, 5));
                            while (wr.step())
                                if (std::strcmp(wr.text(0), day) <= 0)
                                    perHr = single(wr.s, 1), perGr = single(wr.s, 2), genLib = single(wr.s, 3);
                            wr.reset();
                            // Straight-time wages as money (four decimals).
                            const double straight = std::nearbyint(double(hours * pay) * 10000) / 10000;
                            insurance = cents(double(perHr * hours)) + cents(straight * double(perGr) * 0.01) +
                                        cents(wages * double(genLib) * 0.01);
                        }
                        wc.reset();
                        a.v[3] += cents(unionCost + wages + insurance + tax * wages * 0.01);
                    }
                    card.reset();
                }
                labor.reset();
                sqlite3_bind_int(parts.s, 1, roTag);
                while (parts.step()) {
                    const float wholesale = single(parts.s, 0);
                    const float unit = wholesale != 0 ? wholesale : single(parts.s, 1);
                    a.v[4] += cents(double(unit) * sqlite3_column_double(parts.s, 2));
                }
                parts.reset();
                a.v[0] = sqlite3_column_double(orders.s, 9);
                a.v[1] = cents(sqlite3_column_double(orders.s, 10));
                a.v[2] = a.v[0] + a.v[1];
                a.v[5] = a.v[3] + a.v[4];
                a.v[6] = a.v[2] - a.v[5];
                total.add(a);
                const QString texts[5] = {cusNo, QString::fromUtf8(orders.text(6)), QString::fromUtf8(orders.text(1)),
                                          QString::fromUtf8(orders.text(7)), QString::fromUtf8(orders.text(8))};
                line(texts, a);
            }
            orders.reset();
        }
        const QString totals[5] = {QStringLiteral("Totals: "), blank, blank, blank, blank};
        line(totals, total);
        pages = draw.pageCount();
        net = lastAmount(draw.document());
    }
    sqlite3_close(db);
    return pages;
}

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

}  // namespace

int main(int argc, char** argv)
{
    return rtbench::runBenchmarks(argc, argv, [] {
        // $RIGTALLY_BENCH_ORDERS: one site of that many orders instead (to profile a small one).
        const int only = qEnvironmentVariableIntValue("RIGTALLY_BENCH_ORDERS");
        const std::vector<int> sizes = only > 0 ? std::vector<int>{only} : std::vector<int>{10000, 100000};
        for (int orders : sizes) {
            const Site site = buildSite(orders);
            buildFloor(site);
            const std::string n = std::to_string(orders);
            benchmark::RegisterBenchmark(("EarningsAllCustomers/Run/" + n).c_str(), Run, site)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(rtbench::repetitions(3));
            benchmark::RegisterBenchmark(("EarningsAllCustomers/Floor/" + n).c_str(), Floor, site)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(rtbench::repetitions(3));
        }
    });
}
