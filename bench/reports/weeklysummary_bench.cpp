// The weekly summary sheets window (frmRGTWSS01) as a user runs it: the window loaded, which looks up
// the selection and compiles the crews with usage in the period into RGTDTSBUFF1, then Begin, which
// compiles them again for its own selection and prints one sheet per crew (each piece of equipment's
// hours of the crew per day from seven keyed seeks on ETEQTAGB) and the recap.
//
// WeeklyRun/10000 and WeeklyRun/1000000: the same selection (one company, job and period ending of
// 700 usage lines, 100 pieces of equipment in 5 crews) on usage tables of 10,000 and 1,000,000
// lines, the rest in other period endings of another job: the run is to depend on the lines of its
// selection, not on the size of the table.
//
// WeeklyFloor/1000000: the same reads and writes done directly on SQLite with prepared statements,
// on a copy of the large site's usage lines with plain indexes on the keys sought: the selection's
// lines read twice, each (equipment, crew) pair sought in the work table and inserted when new, then
// per crew and pair the equipment row and its category and subcategory, seven keyed reads of the
// day's lines, and the row's thirteen cells recorded as document operations (bench/drawfloor.h).
//
// The sites are built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-wss-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5).

#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "drawfloor.h"

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "reports/frmRGTWSS01.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>

using rt::db::Value;

namespace {

constexpr int kSelectionLines = 700;
constexpr int kPieces = 100;
constexpr int kCrews = 5;

struct Site {
    QString dir;
    QString db(const char* name) const { return dir + QStringLiteral("/site/") + QLatin1String(name) + QStringLiteral(".mdb"); }
    QString site() const { return dir + QStringLiteral("/site"); }
    QString user() const { return dir + QStringLiteral("/user"); }
    QString floorDb() const { return dir + QStringLiteral("/floor.sqlite"); }
};

// Period ending t ends on Saturday 01/09/2021 + 7 (t - 1); the selection is period 2 of job "   100".
Site buildSite(int lines)
{
    Site s{rtbench::benchDir(QStringLiteral("wss-%1").arg(lines))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("ETLIST"), lines)) return s;
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT", "CVLSYS"}, s.user());
    QFile::remove(s.floorDb());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    auto sys = ws.openDatabase(s.db("CVLSYS"));
    ws.beginTrans();
    auto settings = sys.openRecordset(QStringLiteral("SYSSETTINGS"));
    rtbench::addRow(settings, {{"CWLDTSSTYLE", Value::integer(1)}, {"RGTETUOM", QStringLiteral("Hours")}});
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    rtbench::addRow(job, {{"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")}, {"JOBNAME", QStringLiteral("North")}});
    auto pe = main.openRecordset(QStringLiteral("PELIST"));
    for (int t = 1; t <= 60; ++t) {
        const QDate end = QDate(2021, 1, 9).addDays(7 * (t - 1));
        rtbench::addRow(pe, {{"PETAG", Value::integer(t)}, {"FEDATE", end.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", end.toString(QStringLiteral("yyyyMMdd"))}});
    }
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    rtbench::addRow(cat, {{"CATTAG", Value::integer(1)}, {"CATCODE", QStringLiteral("EXC")}, {"CATNAME", QStringLiteral("Excavators")}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    rtbench::addRow(sub, {{"SCTAG", Value::integer(1)}, {"CATTAG", Value::integer(1)}, {"SUBCAT", QStringLiteral("EX1")},
                          {"SCNAME", QStringLiteral("Small")}});
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int t = 1; t <= kPieces; ++t)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(t)}, {"EQNO", QStringLiteral("EQ%1").arg(t, 4, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Piece %1").arg(t)}, {"CONO", Value::integer(1)},
                             {"JOBNO", QStringLiteral("   100")}, {"CREW", Value::integer(1 + t % kCrews)},
                             {"CATTAG", Value::integer(1)}, {"SCTAG", Value::integer(1)},
                             {"EQDRIVER", QStringLiteral("Driver")}, {"MOBEDATE", QStringLiteral("01/02/2021")}});
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < lines; ++i) {
        const bool ours = i < kSelectionLines;
        const int tag = ours ? 2 : 3 + i % 50;
        const QDate day = QDate(2021, 1, 10).addDays(7 * (tag - 2) + i % 7);
        const int piece = 1 + (i / 7) % kPieces;
        rtbench::addRow(et, {{"ETTAG", Value::longValue(i + 1)},
                             {"PETAG", Value::integer(tag)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", ours ? QStringLiteral("   100") : QStringLiteral("   200")},
                             {"EQTAG", Value::longValue(piece)},
                             {"CREW", Value::integer(1 + piece % kCrews)},
                             {"CATTAG", Value::integer(1)},
                             {"SCTAG", Value::integer(1)},
                             {"RATECODE", QStringLiteral("A")},
                             {"ET", Value::single(0.5 * (1 + i % 16))},
                             {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
        if (i % 50000 == 49999) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
    ws.close();
    auto wsu = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto st = wsu.openDatabase(s.user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    rtbench::addRow(st, {{"DBTAG", Value::longValue(1)}, {"CONOPAIR", Value::integer(1)}, {"JOBNOPAIR", QStringLiteral("   100")},
                         {"PETAG", Value::integer(2)}});
    wsu.close();
    return s;
}

// ------------------------------------------------------------------ the run

// Loads the window (its compilation) and runs Begin; answers the pages printed.
double runWindow(const Site& site)
{
    auto w = std::make_unique<frmRGTWSS01>();
    w->strDATAPATH = site.site();
    w->strUSERPATH = site.user();
    w->strUSERNAME = QStringLiteral("BENCH");
    w->strMODULEID = QStringLiteral("E");
    w->lngDBTAG = 1;
    w->strMode = QStringLiteral("I");
    w->load();
    w->findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
    const double pages = w->reportControl()->document().pageCount();
    w->unload();
    return pages;
}

// ------------------------------------------------------------------ the floor

using rtbench::exec;
using rtbench::Stmt;

void buildFloor(const Site& site)
{
    sqlite3* db = rtbench::openFloorToBuild(site.floorDb(), "SELECT count(*) FROM et", kSelectionLines);
    if (!db) return;
    exec(db, "DROP TABLE IF EXISTS et; DROP TABLE IF EXISTS eq; DROP TABLE IF EXISTS cat; DROP TABLE IF EXISTS sub;"
             "DROP TABLE IF EXISTS buf");
    const QByteArray sql =
        "ATTACH '" + site.db("CVLRGT").toUtf8() + "' AS r;"
        "CREATE TABLE et AS SELECT PETAG petag, CONO cono, JOBNO jobno, EQTAG eqtag, CREW crew, CATTAG cattag,"
        " SCTAG sctag, RATECODE ratecode, ET et, FDATE fdate, LDATE ldate FROM r.ETLIST;"
        "CREATE INDEX et_pe ON et(petag, cono, jobno);"
        "CREATE INDEX et_eq ON et(eqtag, cono, jobno, petag, ldate);"
        "CREATE TABLE eq AS SELECT EQTAG eqtag, EQNO eqno, RNAME rname, EQDRIVER driver, MOBEDATE mobe, CATTAG cattag,"
        " SCTAG sctag FROM r.EQUIPMENT; CREATE INDEX eq_tag ON eq(eqtag);"
        "CREATE TABLE cat AS SELECT CATTAG cattag, CATCODE code, CATNAME name FROM r.CATCODES; CREATE INDEX cat_tag ON cat(cattag);"
        "CREATE TABLE sub AS SELECT SCTAG sctag, SUBCAT code, SCNAME name FROM r.SUBCATS; CREATE INDEX sub_tag ON sub(sctag);"
        "CREATE TABLE buf (eqtag INTEGER, crew INTEGER, rname TEXT, cattag INTEGER, sctag INTEGER, ratecode TEXT,"
        " fdate TEXT, eqno TEXT);"
        "CREATE INDEX buf_key ON buf(eqtag, crew); CREATE INDEX buf_crew ON buf(crew, eqno, eqtag);"
        "DETACH r;";
    exec(db, sql.constData());
    sqlite3_close(db);
}

void compileFloor(sqlite3* db)
{
    exec(db, "DELETE FROM buf");
    Stmt lines(db, "SELECT eqtag, crew, cattag, sctag, ratecode, fdate FROM et WHERE petag = 2 AND cono = 1 AND jobno = '   100'");
    Stmt seek(db, "SELECT 1 FROM buf WHERE eqtag = ? AND crew = ?");
    Stmt named(db, "SELECT rname, eqno FROM eq WHERE eqtag = ?");
    Stmt insert(db, "INSERT INTO buf VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    while (lines.step()) {
        sqlite3_bind_value(seek.s, 1, sqlite3_column_value(lines.s, 0));
        sqlite3_bind_value(seek.s, 2, sqlite3_column_value(lines.s, 1));
        const bool present = seek.step();
        seek.reset();
        if (present) continue;
        sqlite3_bind_value(named.s, 1, sqlite3_column_value(lines.s, 0));
        named.step();
        for (int i = 0; i < 2; ++i) sqlite3_bind_value(insert.s, 1 + i, sqlite3_column_value(lines.s, i));
        sqlite3_bind_value(insert.s, 3, sqlite3_column_value(named.s, 0));
        for (int i = 2; i < 6; ++i) sqlite3_bind_value(insert.s, 2 + i, sqlite3_column_value(lines.s, i));
        sqlite3_bind_value(insert.s, 8, sqlite3_column_value(named.s, 1));
        insert.step();
        insert.reset();
        named.reset();
    }
}

double runFloor(const Site& site)
{
    sqlite3* db = rtbench::openFloor(site.floorDb());
    compileFloor(db);   // the window's load
    compileFloor(db);   // Begin
    rtbench::DrawFloor draw(QStringLiteral("Arial"), 8, 50, false, 15840, 12240);
    Stmt crews(db, "SELECT eqtag, crew FROM buf ORDER BY crew, eqno, eqtag");
    Stmt piece(db, "SELECT eqno, rname, driver, mobe, cattag, sctag FROM eq WHERE eqtag = ?");
    Stmt cat(db, "SELECT code, name FROM cat WHERE cattag = ?");
    Stmt sub(db, "SELECT code, name FROM sub WHERE sctag = ?");
    Stmt day(db, "SELECT et, crew FROM et WHERE eqtag = ? AND cono = 1 AND jobno = '   100' AND petag = 2 AND ldate = ?");
    QString keys[7];
    for (int i = 0; i < 7; ++i) keys[i] = QDate(2021, 1, 10).addDays(i).toString(QStringLiteral("yyyyMMdd"));
    int y = 2440, rows = 0;
    double total = 0;
    while (crews.step()) {
        const int tag = sqlite3_column_int(crews.s, 0);
        const int crew = sqlite3_column_int(crews.s, 1);
        sqlite3_bind_int(piece.s, 1, tag);
        if (!piece.step()) {
            piece.reset();
            continue;
        }
        sqlite3_bind_int(cat.s, 1, sqlite3_column_int(piece.s, 4));
        cat.step();
        sqlite3_bind_int(sub.s, 1, sqlite3_column_int(piece.s, 5));
        sub.step();
        float hours[8] = {};
        for (int i = 0; i < 7; ++i) {
            sqlite3_bind_int(day.s, 1, tag);
            rtbench::bindText(day.s, 2, keys[i]);
            while (day.step())
                if (sqlite3_column_int(day.s, 1) == crew) {
                    hours[i] += float(sqlite3_column_double(day.s, 0));
                    hours[7] += float(sqlite3_column_double(day.s, 0));
                }
            day.reset();
        }
        total += hours[7];
        int x = 800;
        x = draw.cell(x, y, 600, 720, QString::number(tag), rtbench::DrawFloor::Place::Centre);
        x = draw.cell(x, y, 1000, 720, QString::fromUtf8(piece.text(0)), rtbench::DrawFloor::Place::Left);
        x = draw.cell(x, y, 4000, 720,
                      QString::fromUtf8(piece.text(1)) + QString::fromUtf8(cat.text(0)) + QString::fromUtf8(sub.text(0)),
                      rtbench::DrawFloor::Place::Left);
        x = draw.cell(x, y, 1200, 720, QString::fromUtf8(piece.text(2)), rtbench::DrawFloor::Place::Left);
        x = draw.cell(x, y, 1000, 720, QString::fromUtf8(piece.text(3)), rtbench::DrawFloor::Place::Left);
        for (float h : hours) x = draw.cell(x, y, 800, 720, QString::number(double(h), 'g', 7), rtbench::DrawFloor::Place::Centre);
        piece.reset();
        cat.reset();
        sub.reset();
        y += 720;
        if (++rows % 10 == 0) {
            draw.newPage();
            y = 2440;
        }
    }
    benchmark::DoNotOptimize(total);
    sqlite3_close(db);
    return draw.pageCount();
}

int repetitions()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_REPS");
    return n > 0 ? n : 5;
}

void WeeklyRun(benchmark::State& state, Site site)
{
    double pages = 0;
    for (auto _ : state) pages = runWindow(site);
    state.counters["pages"] = pages;
    state.counters["maxrss_MB"] = rtbench::maxRssMb();
}

void WeeklyFloor(benchmark::State& state, Site site)
{
    double pages = 0;
    for (auto _ : state) pages = runFloor(site);
    state.counters["pages"] = pages;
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
    buildFloor(big);
    auto reg = [](const char* name, auto fn, const Site& site) {
        benchmark::RegisterBenchmark(name, fn, site)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions());
    };
    reg("WeeklyRun/10000", WeeklyRun, small);
    reg("WeeklyRun/1000000", WeeklyRun, big);
    reg("WeeklyFloor/1000000", WeeklyFloor, big);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "boxes asked: %d\n", desk.boxes);
    return 0;
}
