// The repair-order revenue report of all items (frmRGTROREV02) on one job of 100,000 repair orders,
// beside its floor: the same reads done directly on SQLite on a plain copy of the site's file
// (bench/floortables.h: the job's orders in the order of the index RGTROREV, each customer looked
// up once per run as the report keeps them, a type name per type group) and the same
// lines drawn as the report draws them (ten framed cells per line in Courier New 6, subtotal lines
// per status and type group, landscape pages of 10600 twips of lines), recorded as the operations of
// a report document (drawfloor.h).
//
// Run: the window made and loaded outside the timing, then Begin until the document is finished.
// The site is built once into $RIGTALLY_BENCH_DIR/revenue (default /dev/shm/rigtally-bench-revenue)
// and reused; 5 repetitions.

#include "benchreps.h"
#include "reports/repairorders/frmRGTROREV02.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"
#include "rosite.h"
#include "drawfloor.h"
#include "floortables.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>

using rt::db::Value;

namespace {

// $RIGTALLY_BENCH_ORDERS orders (default 100,000), for a smaller site to profile.
const int kOrders = [] {
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_ORDERS");
    return n > 0 ? n : rtbench::sized(100000, 200);
}();
const char* const kStatuses[4] = {"Open", "Pending", "Closed", "Uninvoiced"};

QString benchDir()
{
    return rtbench::benchDir(kOrders == 100000 ? QStringLiteral("revenue") : QStringLiteral("revenue-%1").arg(kOrders));
}
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }
using rtbench::roNo;
// Order i's date: spread over the 365 days of 2025, all inside the report's range.
QDate dateOf(int i) { return QDate(2025, 1, 1).addDays(i % 365); }

using rtbench::addRow;
using rtbench::bindText;
using rtbench::exec;

void buildSite()
{
    if (rtbench::holdsRows(site() + QStringLiteral("/CVLRGT.mdb"), QStringLiteral("RGTROLIST"), kOrders) &&
        QFileInfo::exists(site() + QStringLiteral("/CVLSYS.mdb")))
        return;
    rtbench::createSite(site(), {"MAIN", "CVLRGT", "CVLSYS"}, user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb"));
    auto rgt = ws.openDatabase(site() + QStringLiteral("/CVLRGT.mdb"));
    auto sys = ws.openDatabase(site() + QStringLiteral("/CVLSYS.mdb"));
    ws.beginTrans();
    // The job-number form of the site (six characters, right-aligned), which the selector checks.
    auto settings = sys.openRecordset(QStringLiteral("SYSSETTINGS"));
    addRow(settings, {{"JOBNOSIZE", Value::integer(6)}, {"JOBNOTYPE", "C"}});
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", "Acme Builders"}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    addRow(job, {{"CONO", Value::integer(1)}, {"JOBNO", "   100"}, {"JOBNAME", "North Tunnel"}});
    ws.commitTrans();
    rtbench::addRepairOrders(ws, rgt, kOrders, kStatuses, [](int i, rtbench::RowFields& f) {
        const QDate d = dateOf(i);
        f.insert(f.end(), {{"FDATE", d.toString(QStringLiteral("MM/dd/yyyy"))},
                           {"LDATE", d.toString(QStringLiteral("yyyyMMdd"))},
                           {"CUSPONO", QStringLiteral("PO-%1").arg(i % 300)},
                           {"CONO", Value::integer(1)},
                           {"JOBNO", "   100"},
                           {"LABOR", 100.0 + i % 50},
                           {"PARTS", 20.5 + i % 7},
                           {"TOTAL", 120.5 + i % 57}});
    });
    ws.close();
    auto wu = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto st = wu.openDatabase(user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    addRow(st, {{"DBTAG", Value::longValue(1)},
                {"CONOPAIR", Value::integer(1)},
                {"JOBNOPAIR", "   100"},
                {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 1, 1)))},
                {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2025, 12, 31)))}});
    wu.close();
}

// The floor's tables: a plain copy of the site's CVLRGT.mdb, every table with every field, row and
// index (bench/floortables.h).
void buildFloor()
{
    // made once (rtbench::makeOnce: under the site's lock held alone)
    rtbench::makeOnce(
        site(), {floorPath()}, [] { rtbench::copyAsPlainTables(site() + QStringLiteral("/CVLRGT.mdb"), floorPath()); },
        [] { return rtbench::floorHolds(floorPath(), "SELECT count(*) FROM RGTROLIST", kOrders); });
}

// ---- the run -------------------------------------------------------------------------------------------

void Run(benchmark::State& state)
{
    rtbench::InstalledDesk desk;
    const double before = rtbench::maxRssMb();
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<frmRGTROREV02>();
        w->strDATAPATH = site();
        w->strUSERPATH = user();
        w->lngDBTAG = 1;
        w->load();
        auto* begin = w->findChild<QPushButton*>(QStringLiteral("cmdBegin"));
        state.ResumeTiming();
        begin->click();
        state.PauseTiming();
        pages = w->reportControl()->document().pageCount();
        w->unload();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["boxes"] = desk.boxes;
    rtbench::peakMemoryCounters(state, before);
}

// ---- the floor -----------------------------------------------------------------------------------------

void Floor(benchmark::State& state)
{
    constexpr int widths[10] = {1400, 1000, 1000, 1000, 1000, 4000, 1600, 1200, 1200, 1200};
    constexpr int row = 250, limit = 10600, top = 3100;
    int pages = 0;
    for (auto _ : state) {
        sqlite3* db = rtbench::openFloor(floorPath());
        {
            rtbench::Stmt walk(db, "SELECT ROTTAG, ROSTATUS, LDATE, CUSTAG, RGTRONO, FDATE, CUSPONO, LABOR, PARTS, TOTAL"
                                   " FROM RGTROLIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE ORDER BY CONO,"
                                   " JOBNO COLLATE NOCASE, ROTTAG, ROSTATUS COLLATE NOCASE, LDATE COLLATE NOCASE,"
                                   " RGTRONO COLLATE NOCASE");
            rtbench::Stmt cus(db, "SELECT CUSNO, Name FROM CUSTOMERS WHERE CUSTAG = ?");
            rtbench::Stmt typ(db, "SELECT ROTNAME FROM ROTYPES WHERE ROTTAG = ?");
            // Each customer read once per run, as the report keeps them.
            QHash<int, std::pair<QString, QString>> customers;
            rtbench::DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 15840, 12240);
            // Each page's heading as the report draws it: the company, the title, the job and the
            // dates, then the ten column headings.
            static const char* const headings[10] = {"R/O Type", "R/O Status", "Date", "R/O Number", "Cust. #",
                                                     "Customer Name", "Cust. PO #", "Labor", "Parts", "Amount"};
            const QString titles[4] = {QStringLiteral("Acme Builders"), QStringLiteral("Repair Order Revenue Report"),
                                       QStringLiteral("Job Number: 100  North Tunnel"),
                                       QStringLiteral("From 01/01/2025 thru  12/31/2025")};
            bool firstPage = true;
            int y = limit;
            auto heading = [&] {
                if (!firstPage) draw.newPage();
                firstPage = false;
                for (int k = 0; k < 4; ++k)
                    draw.cell(500, 500 + 450 * k, 14800, 400, titles[k], rtbench::DrawFloor::Place::Centre);
                int x = 500;
                for (int c = 0; c < 10; ++c)
                    x = draw.cell(x, top - row, widths[c], row, QString::fromLatin1(headings[c]),
                                  rtbench::DrawFloor::Place::Left);
                y = top;
            };
            auto line = [&](const QString* texts, const double* amounts) {
                if (y >= limit) heading();
                int x = 500;
                for (int c = 0; c < 7; ++c)
                    x = draw.cell(x, y, widths[c], row, texts[c],
                                  c == 2 ? rtbench::DrawFloor::Place::Centre : rtbench::DrawFloor::Place::Left);
                for (int k = 0; k < 3; ++k)
                    x = draw.cell(x, y, widths[7 + k], row, rtbench::amountText(amounts[k]),
                                  rtbench::DrawFloor::Place::Right95);
                y += row;
            };
            int type = -1;
            QString status, typeName;
            double statusSums[3] = {0, 0, 0}, typeSums[3] = {0, 0, 0}, reportSums[3] = {0, 0, 0};
            const QString blank = QStringLiteral(" ");
            auto sumLine = [&](const QString& caption, double* sums) {
                const QString texts[7] = {blank, blank, blank, blank, blank, caption, blank};
                line(texts, sums);
                sums[0] = sums[1] = sums[2] = 0;
            };
            while (walk.step()) {
                // Every order of the job is in the range; the dates are still compared, as the run does.
                const char* day = walk.text(2);
                if (std::strcmp(day, "20250101") < 0 || std::strcmp(day, "20251231") > 0) continue;
                const int t = sqlite3_column_int(walk.s, 0);
                const QString st = QString::fromUtf8(walk.text(1));
                if (t != type || st != status) {
                    if (type >= 0)
                        sumLine(QStringLiteral("R/O Status '") + status + QStringLiteral("' Subtotal: "), statusSums);
                    if (t != type) {
                        if (type >= 0) {
                            sumLine(QStringLiteral("R/O Type '") + typeName + QStringLiteral("' Subtotal: "), typeSums);
                            y += row;
                        }
                        sqlite3_bind_int(typ.s, 1, t);
                        typeName = typ.step() ? QString::fromUtf8(typ.text(0)) : blank;
                        typ.reset();
                        type = t;
                    }
                    status = st;
                }
                const int cusTag = sqlite3_column_int(walk.s, 3);
                auto known = customers.constFind(cusTag);
                if (known == customers.cend()) {
                    std::pair<QString, QString> c{blank, blank};
                    sqlite3_bind_int(cus.s, 1, cusTag);
                    if (cus.step()) c = {QString::fromUtf8(cus.text(0)), QString::fromUtf8(cus.text(1))};
                    cus.reset();
                    known = customers.insert(cusTag, c);
                }
                const QString& cusNo = known->first;
                const QString& cusName = known->second;
                const QString texts[7] = {
                    typeName, st,      QString::fromUtf8(walk.text(5)), QString::fromUtf8(walk.text(4)),
                    cusNo,    cusName, QString::fromUtf8(walk.text(6))};
                const double amounts[3] = {sqlite3_column_double(walk.s, 7), sqlite3_column_double(walk.s, 8),
                                           sqlite3_column_double(walk.s, 9)};
                line(texts, amounts);
                for (int k = 0; k < 3; ++k) {
                    statusSums[k] += amounts[k];
                    typeSums[k] += amounts[k];
                    reportSums[k] += amounts[k];
                }
            }
            if (type >= 0) {
                sumLine(QStringLiteral("R/O Status '") + status + QStringLiteral("' Subtotal: "), statusSums);
                sumLine(QStringLiteral("R/O Type '") + typeName + QStringLiteral("' Subtotal: "), typeSums);
                y += row;
            }
            sumLine(QStringLiteral("Report Total: "), reportSums);
            pages = draw.pageCount();
            benchmark::DoNotOptimize(draw.document());
        }
        sqlite3_close(db);
    }
    state.counters["pages"] = pages;
}

}   // namespace

int main(int argc, char** argv)
{
    return rtbench::runBenchmarks(argc, argv, [] {
        buildSite();
        buildFloor();
        // One report per repetition.
        const int reps = rtbench::repetitions();
        benchmark::RegisterBenchmark("RevenueAllItems/Run", Run)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(reps);
        benchmark::RegisterBenchmark("RevenueAllItems/Floor", Floor)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(reps);
    });
}
