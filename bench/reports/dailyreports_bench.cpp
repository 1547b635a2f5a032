// The input edit report by crew (frmRGTIER1) and the daily deployment report (frmRGTDDR), each run
// as the user runs it (the window loaded, Begin clicked, the document drawn), for one period ending
// of one job on usage tables of 10,000 and 1,000,000 lines: the selected period holds the same
// 2,000 lines in both (100 items of the job, 20 lines each over the seven days, 10 categories),
// the rest lie in other period endings and another job. A run's time is to depend on the lines it
// reads, not on the size of the table.
//
// Beside each run its floor: the same reads done directly on SQLite with prepared statements on
// plain copies of the tables with indexes on the keys sought (the job's items by crew, each item's
// lines of the period, the three descriptions of each line; the job's categories, each category's
// lines of the period in date and item order).
//
// The sites are built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-daily-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5).

#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"

#include "reports/frmRGTDDR.h"
#include "reports/frmRGTIER1.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <set>

using rt::db::Value;

namespace {

constexpr int kItems = 100;        // the job's items
constexpr int kPeriodLines = 2000; // their lines in period ending 1
constexpr int kCategories = 10;

struct Site {
    QString dir;
    QString db(const char* name) const { return dir + QStringLiteral("/site/") + QLatin1String(name) + QStringLiteral(".mdb"); }
    QString site() const { return dir + QStringLiteral("/site"); }
    QString user() const { return dir + QStringLiteral("/user"); }
    QString floorDb() const { return dir + QStringLiteral("/floor.sqlite"); }
};

Site buildSite(int lines)
{
    Site s{rtbench::benchDir(QStringLiteral("daily-%1").arg(lines))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("ETLIST"), lines)) return s;
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT", "CVLSYS"}, s.user());
    QFile::remove(s.floorDb());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    ws.beginTrans();
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    for (const char* no : {"   100", "   200"})
        rtbench::addRow(job, {{"CONO", Value::integer(1)}, {"JOBNO", QString::fromLatin1(no)}, {"JOBNAME", QStringLiteral("North")},
                              {"CCNAMEA", QStringLiteral("Phase")}, {"CCNAMEB", QStringLiteral("Area")}, {"CCNAMEC", QStringLiteral("Item")}});
    auto pe = main.openRecordset(QStringLiteral("PELIST"));
    for (int t = 1; t <= 52; ++t) {
        const QDate end = QDate(2021, 1, 10).addDays(7 * (t - 1));
        rtbench::addRow(pe, {{"PETAG", Value::integer(t)}, {"FEDATE", end.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"TDATE", end.toString(QStringLiteral("MM/dd/yyyy"))}, {"LDATE", end.toString(QStringLiteral("yyyyMMdd"))}});
    }
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    for (int c = 1; c <= kCategories; ++c)
        rtbench::addRow(cat, {{"CATTAG", Value::integer(c)}, {"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")},
                              {"CATCODE", QStringLiteral("C%1").arg(c)}, {"CATNAME", QStringLiteral("Category %1").arg(c, 2, 10, QLatin1Char('0'))}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    for (int c = 1; c <= kCategories; ++c)
        rtbench::addRow(sub, {{"SCTAG", Value::integer(c)}, {"CATTAG", Value::integer(c)}, {"SUBCAT", QStringLiteral("S%1").arg(c)},
                              {"SCNAME", QStringLiteral("Subcategory %1").arg(c)}});
    auto rc = rgt.openRecordset(QStringLiteral("RATECODES"));
    rtbench::addRow(rc, {{"CONO", Value::integer(1)}, {"RATECODE", QStringLiteral("A")}, {"RCNAME", QStringLiteral("Operating")}});
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int t = 1; t <= 500; ++t)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(t)}, {"EQNO", QStringLiteral("EQ%1").arg(t, 4, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Item %1").arg(t)}, {"CONO", Value::integer(1)},
                             {"JOBNO", t <= kItems ? QStringLiteral("   100") : QStringLiteral("   200")},
                             {"CREW", Value::integer(1 + t % 5)}});
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < lines; ++i) {
        const bool ours = i < kPeriodLines;
        const int petag = ours ? 1 : 2 + i % 51;
        const bool job100 = ours || i % 2 == 0;
        const int tag = ours ? 1 + i % kItems : 1 + i % 500;
        const int category = 1 + (tag % kCategories);
        const QDate day = QDate(2021, 1, 4).addDays(7 * (petag - 1) + i % 7);
        rtbench::addRow(et, {{"ETTAG", Value::longValue(i + 1)},
                             {"PETAG", Value::integer(petag)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", job100 ? QStringLiteral("   100") : QStringLiteral("   200")},
                             {"CREW", Value::integer(1 + i % 5)},
                             {"COSTCODEA", QStringLiteral("%1").arg(i % 10, 4, 10, QLatin1Char('0'))},
                             {"EQTAG", Value::longValue(tag)},
                             {"CATCODE", QStringLiteral("C%1").arg(category)},
                             {"CATTAG", Value::integer(category)},
                             {"SUBCAT", QStringLiteral("S%1").arg(category)},
                             {"SCTAG", Value::integer(category)},
                             {"RATECODE", QStringLiteral("A")},
                             {"ET", Value::single(0.25 * (1 + i % 16))},
                             {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
        if (i % 50000 == 49999) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
    ws.close();
    auto wsys = rt::db::Workspace::create(QStringLiteral("wksSYSBUILD"));
    auto sys = wsys.openDatabase(s.db("CVLSYS")).openRecordset(QStringLiteral("SYSSETTINGS"));
    rtbench::addRow(sys, {{"JOBNOSIZE", Value::integer(6)}, {"JOBNOTYPE", QStringLiteral("C")}});
    wsys.close();
    auto wu = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto st = wu.openDatabase(s.user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    rtbench::addRow(st, {{"DBTAG", Value::longValue(1)}, {"CONO", Value::integer(1)}, {"CONOPAIR", Value::integer(1)},
                         {"JOBNOPAIR", QStringLiteral("   100")}, {"PETAG", Value::integer(1)}, {"RGTDDROPT", Value::integer(6)}});
    wu.close();
    return s;
}

// ------------------------------------------------------------------ the runs

template <class W>
int runWindow(const Site& site)
{
    W w;
    w.strDATAPATH = site.site();
    w.strUSERPATH = site.user();
    w.lngDBTAG = 1;
    if (!w.load()) return -1;
    w.template findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
    const int pages = w.finished() ? w.reportControl()->document().pageCount() : -1;
    w.unload();
    return pages;
}

template <class W>
void Run(benchmark::State& state, Site site)
{
    int pages = 0;
    for (auto _ : state) pages = runWindow<W>(site);
    if (pages < 0) state.SkipWithError("the report did not run");
    state.counters["pages"] = pages;
}

// ------------------------------------------------------------------ the floor

using rtbench::exec;
using rtbench::Stmt;

void buildFloor(const Site& site)
{
    if (QFileInfo::exists(site.floorDb())) return;
    std::fprintf(stderr, "building %s\n", qPrintable(site.floorDb()));
    sqlite3* db = nullptr;
    sqlite3_open(site.floorDb().toUtf8().constData(), &db);
    const QByteArray sql =
        "ATTACH '" + site.db("CVLRGT").toUtf8() + "' AS r;"
        "CREATE TABLE et AS SELECT PETAG petag, CONO cono, JOBNO jobno, CREW crew, COSTCODEA a, COSTCODEB b, COSTCODEC c,"
        " EQTAG eqtag, CATCODE catcode, CATTAG cattag, SUBCAT subcat, SCTAG sctag, RATECODE ratecode, ET et, FDATE fdate,"
        " LDATE ldate FROM r.ETLIST;"
        "CREATE INDEX et_item ON et(eqtag, cono, jobno, petag);"
        "CREATE INDEX et_ddr ON et(petag, cono, jobno, cattag, ldate, eqtag);"
        "CREATE TABLE eq AS SELECT EQTAG eqtag, EQNO eqno, RNAME rname, CONO cono, JOBNO jobno, CREW crew FROM r.EQUIPMENT;"
        "CREATE INDEX eq_crew ON eq(cono, jobno, crew);"
        "CREATE TABLE cat AS SELECT CATTAG cattag, CONO cono, JOBNO jobno, CATCODE catcode, CATNAME catname FROM r.CATCODES;"
        "CREATE INDEX cat_tag ON cat(cattag); CREATE INDEX cat_names ON cat(cono, jobno, catname);"
        "CREATE TABLE sub AS SELECT SCTAG sctag, SCNAME scname FROM r.SUBCATS; CREATE INDEX sub_tag ON sub(sctag);"
        "CREATE TABLE rc AS SELECT CONO cono, RATECODE ratecode, RCNAME rcname FROM r.RATECODES;"
        "CREATE INDEX rc_key ON rc(cono, ratecode);"
        "DETACH r;";
    exec(db, sql.constData());
    sqlite3_close(db);
}

// The input edit report's reads: the job's items by crew, each item's lines of the period, and the
// category, subcategory and rate code names of each line.
int floorIER1(const Site& site)
{
    sqlite3* db = rtbench::openFloor(site.floorDb());
    int lines = 0;
    {
        Stmt items(db, "SELECT eqtag, eqno, rname, crew FROM eq WHERE cono = 1 AND jobno = '   100' ORDER BY cono, jobno, crew");
        Stmt ofItem(db, "SELECT crew, a, b, c, catcode, cattag, subcat, sctag, ratecode, et, fdate FROM et"
                        " WHERE eqtag = ? AND cono = 1 AND jobno = '   100' AND petag = 1");
        Stmt cat(db, "SELECT catname FROM cat WHERE cattag = ?");
        Stmt sub(db, "SELECT scname FROM sub WHERE sctag = ?");
        Stmt rc(db, "SELECT rcname FROM rc WHERE cono = 1 AND ratecode = ?");
        double total = 0;
        while (items.step()) {
            sqlite3_bind_int(ofItem.s, 1, sqlite3_column_int(items.s, 0));
            while (ofItem.step()) {
                sqlite3_bind_int(cat.s, 1, sqlite3_column_int(ofItem.s, 5));
                cat.step();
                cat.reset();
                sqlite3_bind_int(sub.s, 1, sqlite3_column_int(ofItem.s, 7));
                sub.step();
                sub.reset();
                sqlite3_bind_text(rc.s, 1, ofItem.text(8), -1, SQLITE_TRANSIENT);
                rc.step();
                rc.reset();
                total += sqlite3_column_double(ofItem.s, 9);
                ++lines;
            }
            ofItem.reset();
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
    return lines;
}

// The deployment report's reads: the job's categories, each one's lines of the period in date and
// item order, an item counted once per day.
int floorDDR(const Site& site)
{
    sqlite3* db = rtbench::openFloor(site.floorDb());
    int units = 0;
    {
        Stmt cats(db, "SELECT cattag, catcode, catname FROM cat WHERE cono = 1 AND jobno = '   100' ORDER BY cono, jobno, catname");
        Stmt ofCat(db, "SELECT ldate, eqtag, et FROM et WHERE petag = 1 AND cono = 1 AND jobno = '   100' AND cattag = ?"
                       " ORDER BY petag, cono, jobno, cattag, ldate, eqtag");
        double hours = 0;
        while (cats.step()) {
            sqlite3_bind_int(ofCat.s, 1, sqlite3_column_int(cats.s, 0));
            std::string day;
            int item = -1;
            while (ofCat.step()) {
                const std::string d = ofCat.text(0);
                const int tag = sqlite3_column_int(ofCat.s, 1);
                if (d != day || tag != item) ++units;
                day = d;
                item = tag;
                hours += sqlite3_column_double(ofCat.s, 2);
            }
            ofCat.reset();
        }
        benchmark::DoNotOptimize(hours);
    }
    sqlite3_close(db);
    return units;
}

template <int (*F)(const Site&)>
void Floor(benchmark::State& state, Site site)
{
    int n = 0;
    for (auto _ : state) n = F(site);
    state.counters["rows"] = n;
}

int repetitions()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_REPS");
    return n > 0 ? n : 5;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rtbench::Desk desk;
    rt::ui::setSeams(&desk);
    const Site small = buildSite(10000);
    const Site big = buildSite(1000000);
    buildFloor(small);
    buildFloor(big);
    auto reg = [](const char* name, auto fn, const Site& site) {
        benchmark::RegisterBenchmark(name, fn, site)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions());
    };
    reg("IER1Run/10000", Run<frmRGTIER1>, small);
    reg("IER1Run/1000000", Run<frmRGTIER1>, big);
    reg("IER1Floor/10000", Floor<floorIER1>, small);
    reg("IER1Floor/1000000", Floor<floorIER1>, big);
    reg("DDRRun/10000", Run<frmRGTDDR>, small);
    reg("DDRRun/1000000", Run<frmRGTDDR>, big);
    reg("DDRFloor/10000", Floor<floorDDR>, small);
    reg("DDRFloor/1000000", Floor<floorDDR>, big);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "boxes asked: %d\n", desk.boxes);
    return 0;
}
