// The invoice print window over 100 tagged invoices of 20 invoice lines each, every invoice
// followed by its agreement of 20 lines in the rental layout (about 500 pages): the document built
// as the window loads and written as PDF, beside the floor of the report control's benchmark: the
// same pages painted straight onto a QPdfWriter with QPainter (no tables read, no document kept,
// no measuring through the control). Every benchmark runs 5 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/raprint (default /dev/shm/rigtally-bench-raprint,
// else the temp folder) and reused.

#include "rental/frmRGTRAI05.h"

#include "benchdesk.h"
#include "benchmain.h"
#include "benchsite.h"
#include "reportfloor.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"

#include <benchmark/benchmark.h>

#include <memory>

using rt::db::Value;

namespace {

constexpr int kInvoices = 100;
constexpr int kLines = 20;
const QString kJobNo = QStringLiteral("     100");

QString benchDir() { return rtbench::benchDir(QStringLiteral("raprint")); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }

using rtbench::addRow;

void buildSite()
{
    const QString rgtPath = site() + QStringLiteral("/CVLRGT.mdb");
    if (rtbench::holdsRows(rgtPath, QStringLiteral("RGTRAILLIST"), kInvoices * kLines)) return;
    rtbench::createSite(site(), {"CVLRGT", "MAIN", "CVLSYS"}, user());

    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb"));
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", "Acme Builders"}, {"ADDRESS1", "12 Quarry Road"},
                {"CITY", "Springfield"}, {"State", "IL"}, {"ZIP", "62701"}});
    auto sys = ws.openDatabase(site() + QStringLiteral("/CVLSYS.mdb")).openRecordset(QStringLiteral("SYSSETTINGS"));
    addRow(sys, {{"RGTRAMETHOD", Value::integer(1)}, {"JOBNOSIZE", Value::integer(8)}});
    auto tags = ws.openDatabase(user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("TAGLIST"));
    auto rgt = ws.openDatabase(rgtPath);
    ws.beginTrans();
    auto cus = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    auto rates = rgt.openRecordset(QStringLiteral("RGTRARDBLIST"));
    auto ra = rgt.openRecordset(QStringLiteral("RGTRALIST"));
    auto rad = rgt.openRecordset(QStringLiteral("RGTRADLIST"));
    auto inv = rgt.openRecordset(QStringLiteral("RGTRAIBLIST"));
    auto aid = rgt.openRecordset(QStringLiteral("RGTRAIDLIST"));
    auto lines = rgt.openRecordset(QStringLiteral("RGTRAILLIST"));
    addRow(cus, {{"CUSTAG", 7}, {"CUSNO", "C7"}, {"Name", "Seven Paving"}, {"ADDRESS1", "1 Main St"},
                 {"CITY", "Joliet"}, {"State", "IL"}});
    for (int e = 1; e <= kLines; ++e) {
        addRow(eq, {{"EQTAG", e}, {"EQNO", QStringLiteral("EX%1").arg(e)}, {"RNAME", "Excavator"}});
        addRow(rates, {{"RATETAG", e}, {"EQTAG", e}, {"CONO", Value::integer(1)}, {"JOBNO", kJobNo},
                       {"RATE24D", Value::single(100)}, {"RATE24W", Value::single(500)},
                       {"RATE24M", Value::single(1500)}});
    }
    for (int i = 1; i <= kInvoices; ++i) {
        const QString number = QString::number(1000 + i);
        addRow(inv, {{"RGTRAITAG", i}, {"INVNO", number}, {"FDATE", "04/01/2024"}, {"FSTART", "03/01/2024"},
                     {"FSTOP", "03/31/2024"}, {"CUSTAG", 7}, {"CONO", Value::integer(1)}, {"JOBNO", kJobNo}});
        addRow(ra, {{"RGTRATAG", i}, {"RGTRANO", number}, {"FDATE", "03/01/2024"}, {"CUSTAG", 7},
                    {"CONO", Value::integer(1)}, {"JOBNO", kJobNo}, {"CUSPONO", "PO-1"}, {"RGTRAITAG", i}});
        addRow(aid, {{"RGTRAIDTAG", i}, {"RGTRAITAG", i}, {"RGTRATAG", i}});
        for (int l = 1; l <= kLines; ++l) {
            const int tag = i * 100 + l;
            addRow(rad, {{"RGTRATAG", i}, {"RGTRADTAG", tag}, {"EQTAG", l}, {"RATETAG", l}, {"RATYPE", "24"},
                         {"FSTART", "03/01/2024"}, {"FSTOP", "04/03/2024"}, {"NOOFMONTHS", Value::integer(1)},
                         {"NOOFDAYS", Value::integer(3)}});
            addRow(lines, {{"RGTRAILTAG", tag}, {"RGTRAIDTAG", i}, {"RGTRADTAG", tag}, {"EQTAG", l},
                           {"RATYPE", "24"}, {"FSTART", "03/01/2024"}, {"FSTOP", "03/31/2024"},
                           {"NOOFMONTHS", Value::integer(1)}, {"AMOUNT", 1500.0}});
        }
        addRow(tags, {{"DBTAG", 1}, {"DOCCODE", "RGT"}, {"DOCTAG", 1}, {"ITEMCODE", "RAI"}, {"ITEMTAG", i}});
    }
    ws.commitTrans(true);
    ws.close();
}

// The print window's run: every tagged invoice and its agreement, as the window loads.
std::unique_ptr<frmRGTRAI05> buildDocument()
{
    auto w = std::make_unique<frmRGTRAI05>();
    w->strDATAPATH = site();
    w->strUSERPATH = user();
    w->lngDBTAG = 1;
    w->strINVBookmark = QStringLiteral(" ");
    w->strPrintOption = QStringLiteral("Y");
    w->load();
    return w;
}

void BM_InvoicesBuiltAndWrittenAsPdf(benchmark::State& state)
{
    rtbench::documentAsPdf(state, buildDocument);
}

void BM_FloorDirectQPainterPdf(benchmark::State& state)
{
    rtbench::floorOf(state, buildDocument);
}

BENCHMARK(BM_InvoicesBuiltAndWrittenAsPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorDirectQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv, buildSite); }
