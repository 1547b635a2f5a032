// The repair-order print window over 300 tagged orders of 20 lines each (10 material lines and 10
// labor lines): the document built as the window loads and written as PDF, beside the floor (the
// same pages painted straight onto a QPdfWriter with QPainter), and the time of the first and the
// last 30 orders drawn into one document. Every benchmark runs 5 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/roprint (default /dev/shm/rigtally-bench-roprint,
// else the temp folder) and reused.

#include "repair/frmRGTRO05.h"
#include "repair/roprint.h"

#include "benchdesk.h"
#include "benchmain.h"
#include "benchsite.h"
#include "reportfloor.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

using rt::db::Value;

namespace {

constexpr int kOrders = 300;
constexpr int kLines = 10;   // of each kind
constexpr int kEnds = 30;    // orders timed at each end

QString benchDir() { return rtbench::benchDir(QStringLiteral("roprint")); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }

using rtbench::addRow;

void buildSite()
{
    const QString rgtPath = site() + QStringLiteral("/CVLRGT.mdb");
    if (rtbench::holdsRows(rgtPath, QStringLiteral("RGTROLAB"), kOrders * kLines)) return;
    rtbench::createSite(site(), {"CVLRGT", "MAIN", "CVLBNW"}, user());

    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto co = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb")).openRecordset(QStringLiteral("COLIST"));
    addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", "Acme Builders"}, {"ADDRESS1", "12 Quarry Road"},
                {"CITY", "Springfield"}, {"State", "IL"}, {"ZIP", "62701"}, {"INFOLINE1", "Repairs and Rentals"}});
    auto inv = ws.openDatabase(site() + QStringLiteral("/CVLBNW.mdb")).openRecordset(QStringLiteral("INVENTORY"));
    for (int l = 1; l <= kLines; ++l) addRow(inv, {{"ISNTAG", l}, {"PARTNO", QStringLiteral("P-%1").arg(l)}});
    auto tags = ws.openDatabase(user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("TAGLIST"));
    auto rgt = ws.openDatabase(rgtPath);
    ws.beginTrans();
    auto cus = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
    auto ro = rgt.openRecordset(QStringLiteral("RGTROLIST"));
    auto mat = rgt.openRecordset(QStringLiteral("RGTROMAT"));
    auto lab = rgt.openRecordset(QStringLiteral("RGTROLAB"));
    addRow(cus, {{"CUSTAG", 7}, {"CUSNO", "C7"}, {"Name", "Seven Paving"}, {"ADDRESS1", "1 Main St"},
                 {"CITY", "Joliet"}, {"State", "IL"}});
    for (int o = 1; o <= kOrders; ++o) {
        addRow(ro, {{"RGTROTAG", o}, {"RGTRONO", QString::number(1000 + o)}, {"FDATE", "03/01/2025"},
                    {"CUSTAG", 7}, {"CONO", Value::integer(1)}, {"JOBNO", "   100"}, {"UNITNO", "T-12"},
                    {"MAKE", "Mack"}, {"MODEL", "Granite"}, {"VIN", "1M2AX07C0AM000001"}, {"LUBRICATE", "Yes"},
                    {"INSTRUCTIONS", "Check brakes, replace pads and rotors as needed; road test before release "
                                     "and note anything else found during the inspection."},
                    {"OTHERCHARGES", 25.0}, {"TAX", 12.5}});
        for (int l = 1; l <= kLines; ++l) {
            addRow(mat, {{"RGTROMTAG", o * 100 + l}, {"RGTROTAG", o}, {"ISNTAG", l}, {"QTY", 2.0}, {"UNIT", "EA"},
                         {"Desc", "Brake pad set, front axle"}, {"UNITPRICE", 42.5}, {"AMOUNT", 85.0}});
            addRow(lab, {{"RGTROLTAG", o * 100 + l}, {"RGTROTAG", o}, {"LDATE", "20250301"},
                         {"LABORRATE", Value::single(65)}, {"BT", Value::single(1.5)},
                         {"TASK", "Replace pads and rotors"}});
        }
        addRow(tags, {{"DBTAG", 1}, {"DOCCODE", "RGT"}, {"DOCTAG", 1}, {"ITEMCODE", "RO "}, {"ITEMTAG", o}});
    }
    ws.commitTrans(true);
    ws.close();
}

// The print window's run: every tagged order, as the window loads.
std::unique_ptr<frmRGTRO05> buildDocument()
{
    auto w = std::make_unique<frmRGTRO05>();
    w->strDATAPATH = site();
    w->strUSERPATH = user();
    w->lngDBTAG = 1;
    w->strRGTROBookmark = QStringLiteral(" ");
    w->load();
    return w;
}

void BM_OrdersBuiltAndWrittenAsPdf(benchmark::State& state)
{
    rtbench::documentAsPdf(state, buildDocument);
}

void BM_FloorDirectQPainterPdf(benchmark::State& state)
{
    rtbench::floorOf(state, buildDocument);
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
            if (i == 0 || i == bookmarks.size() - kEnds) t.start();
            PrintRepairOrder(site(), bookmarks[i], vsp, nullptr, i > 0);
            if (i == kEnds - 1) first = double(t.nsecsElapsed()) / 1e6;
        }
        last = double(t.nsecsElapsed()) / 1e6;
        vsp.EndDoc();
    }
    state.counters["first30_ms"] = first;
    state.counters["last30_ms"] = last;
}

BENCHMARK(BM_OrdersBuiltAndWrittenAsPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorDirectQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstAndLastOrders)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv, buildSite); }
