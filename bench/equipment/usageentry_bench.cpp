// Usage entry on a large usage table, beside its floor: the same reads and writes done directly on
// SQLite with prepared statements, on a table of the same rows and indexes.
//
// - Browse/N: the usage window's list on N site lines (10,000 and 1,000,000): opened at its end,
//   End, Home, ten Page Downs (each page drawn: sixteen lines with their rate-code names), then one
//   line added and written with Update (its usage item number drawn, the equipment's assignment and
//   the defaults row written). Floor: the same moves as cursors in ETTAG order (the last three
//   lines, the last and the first line; a Page Down starts the page at the last line drawn, as the
//   model does), every page drawn as sixteen lines with its rate-code name and the current line's
//   equipment, category and subcategory, then the counter advanced, the line inserted, the
//   equipment updated and the defaults row written, each committed on its own as the engine
//   commits them.
//
// Every benchmark runs 5 repetitions; the counters give the process's peak memory before and
// after. The sites and the floors are built once into $RIGTALLY_BENCH_DIR/usageentry
// (default /dev/shm/rigtally-bench-usageentry, else the temp folder) and reused.

#include "benchreps.h"
#include "equipment/usagemodel.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "benchdesk.h"
#include "platform/ui/seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using rt::db::Value;
using rt::equipment::UsageModel;
using rt::equipment::UsageTables;
using rtbench::Desk;
using rtbench::maxRssMb;

namespace {

const QString kJob = QStringLiteral("  100");

QString benchDir()
{
    const QString d = rtbench::benchFolder(QStringLiteral("usageentry"));
    QDir().mkpath(d);
    return d;
}
QString siteDir(int lines) { return benchDir() + QStringLiteral("/site%1").arg(lines); }
QString siteDb(int lines, const char* name) { return siteDir(lines) + QStringLiteral("/%1.mdb").arg(QLatin1String(name)); }
QString floorPath(int lines) { return benchDir() + QStringLiteral("/floor%1.sqlite").arg(lines); }

void addRow(rt::db::Recordset& rs, const QList<QPair<const char*, Value>>& fields)
{
    rs.addNew();
    for (const auto& [name, value] : fields) rs[QString::fromLatin1(name)].setValue(value);
    rs.update();
}

bool siteReady(int lines)
{
    bool ready = false;
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCHECK"));
    try {
        auto u = ws.openDatabase(siteDb(lines, "CVLRGT")).openRecordset(QStringLiteral("ETLIST"));
        u.setIndex(QStringLiteral("ETTAG"));
        u.seek(QStringLiteral("="), {Value::longValue(lines)});
        ready = !u.noMatch();
    } catch (const rt::db::Error&) {
    }
    ws.close();
    return ready;
}

// A job site of `lines` usage lines of 100 pieces of equipment, one company and job, one period.
void buildSite(int lines)
{
    if (siteReady(lines)) return;
    std::fprintf(stderr, "building %s\n", qPrintable(siteDir(lines)));
    QDir().mkpath(siteDir(lines));
    for (const char* name : {"CVLRGT", "MAIN"}) {
        QFile::remove(siteDb(lines, name));
        rt::schema::createDatabase(siteDb(lines, name), QLatin1String(name));
    }
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto rgt = ws.openDatabase(siteDb(lines, "CVLRGT"));
    auto main = ws.openDatabase(siteDb(lines, "MAIN"));
    ws.beginTrans();
    auto colist = main.openRecordset(QStringLiteral("COLIST"));
    addRow(colist, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme")}});
    auto joblist = main.openRecordset(QStringLiteral("JOBLIST"));
    addRow(joblist, {{"CONO", Value::integer(1)}, {"JOBNO", kJob}, {"JOBNAME", QStringLiteral("Dam")},
                     {"UPDEMPCC", Value(true)}});
    auto pelist = main.openRecordset(QStringLiteral("PELIST"));
    addRow(pelist, {{"PETAG", Value::integer(1)}, {"FEDATE", QStringLiteral("01/07/2024")},
                    {"LDATE", QStringLiteral("20240107")}, {"TDATE", QStringLiteral("Week ending January 7th")}});
    auto equipment = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int e = 1; e <= 100; ++e)
        addRow(equipment, {{"EQTAG", Value::longValue(e)}, {"EQNO", QStringLiteral("EQ-%1").arg(e)},
                           {"RNAME", QStringLiteral("Item %1").arg(e)}, {"CONO", Value::integer(1)}, {"JOBNO", kJob},
                           {"CATTAG", Value::integer(1)}, {"SCTAG", Value::integer(1)},
                           {"RATECODE", QStringLiteral("A")}});
    auto catcodes = rgt.openRecordset(QStringLiteral("CATCODES"));
    addRow(catcodes,
           {{"CATTAG", Value::integer(1)}, {"CONO", Value::integer(1)}, {"JOBNO", kJob},
            {"CATCODE", QStringLiteral("    EX")}, {"CATNAME", QStringLiteral("Excavators")}});
    auto subcats = rgt.openRecordset(QStringLiteral("SUBCATS"));
    addRow(subcats, {{"SCTAG", Value::integer(1)}, {"CATTAG", Value::integer(1)}, {"SUBCAT", QStringLiteral("    10")},
                     {"SCNAME", QStringLiteral("Small")}});
    auto ratecodes = rgt.openRecordset(QStringLiteral("RATECODES"));
    addRow(ratecodes, {{"CONO", Value::integer(1)}, {"RATECODE", QStringLiteral("A")},
                       {"RCNAME", QStringLiteral("Standard")}});
    auto tags = rgt.openRecordset(QStringLiteral("RGTTAGS"));
    addRow(tags, {{"ETTAG", Value::longValue(lines + 1)}});
    auto u = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 1; i <= lines; ++i) {
        addRow(u, {{"ETTAG", Value::longValue(i)}, {"EQTAG", Value::longValue(1 + i % 100)}, {"CONO", Value::integer(1)},
                   {"JOBNO", kJob}, {"CREW", Value::integer(i % 50)}, {"COSTCODEA", QStringLiteral("    10")},
                   {"CATCODE", QStringLiteral("EX")}, {"CATTAG", Value::integer(1)}, {"SUBCAT", QStringLiteral("10")},
                   {"SCTAG", Value::integer(1)}, {"RATECODE", QStringLiteral("A")}, {"ET", Value::single(8)},
                   {"FDATE", QStringLiteral("01/05/2024")}, {"LDATE", QStringLiteral("20240105")},
                   {"PETAG", Value::integer(1)}, {"DLOTAG", Value::longValue(0)}});
        if (i % 50000 == 0) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
    ws.close();
}

// ------------------------------------------------------------------ the floor

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void buildFloor(int lines)
{
    if (QFileInfo::exists(floorPath(lines))) return;
    std::fprintf(stderr, "building %s\n", qPrintable(floorPath(lines)));
    sqlite3* db = nullptr;
    sqlite3_open(floorPath(lines).toUtf8().constData(), &db);
    exec(db,
         "CREATE TABLE etlist(id INTEGER PRIMARY KEY, ettag INTEGER, eqtag INTEGER, cono INTEGER, jobno TEXT,"
         " crew INTEGER, costcodea TEXT, costcodeb TEXT, costcodec TEXT, catcode TEXT, cattag INTEGER, subcat TEXT,"
         " sctag INTEGER, ratecode TEXT, shiftcode TEXT, et REAL, fdate TEXT, ldate TEXT, petag INTEGER,"
         " dlotag INTEGER);"
         "CREATE INDEX etlist_ettag ON etlist(ettag);"
         "CREATE INDEX etlist_filter ON etlist(eqtag, petag);"
         "CREATE INDEX etlist_list ON etlist(petag, cono, jobno COLLATE NOCASE, costcodea COLLATE NOCASE,"
         " costcodeb COLLATE NOCASE, costcodec COLLATE NOCASE);"
         "CREATE INDEX etlist_eqtag ON etlist(eqtag, cono, jobno COLLATE NOCASE, petag);"
         "CREATE INDEX etlist_equdate ON etlist(eqtag, ldate COLLATE NOCASE);"
         "CREATE TABLE ratecodes(id INTEGER PRIMARY KEY, cono INTEGER, ratecode TEXT, rcname TEXT);"
         "CREATE INDEX ratecodes_key ON ratecodes(cono, ratecode COLLATE NOCASE);"
         "INSERT INTO ratecodes(cono, ratecode, rcname) VALUES(1, 'A', 'Standard');"
         "CREATE TABLE equipment(id INTEGER PRIMARY KEY, eqtag INTEGER, eqno TEXT, rname TEXT, cono INTEGER,"
         " jobno TEXT, costcodea TEXT);"
         "CREATE TABLE catcodes(id INTEGER PRIMARY KEY, cattag INTEGER, catname TEXT);"
         "CREATE INDEX catcodes_cattag ON catcodes(cattag);"
         "INSERT INTO catcodes(cattag, catname) VALUES(1, 'Excavators');"
         "CREATE TABLE subcats(id INTEGER PRIMARY KEY, sctag INTEGER, scname TEXT);"
         "CREATE INDEX subcats_sctag ON subcats(sctag);"
         "INSERT INTO subcats(sctag, scname) VALUES(1, 'Small');"
         "CREATE INDEX equipment_eqtag ON equipment(eqtag);"
         "CREATE TABLE etdefaults(id INTEGER PRIMARY KEY, eqtag INTEGER, cono INTEGER, jobno TEXT, crew INTEGER,"
         " costcodea TEXT);"
         "CREATE INDEX etdefaults_key ON etdefaults(eqtag, cono, jobno COLLATE NOCASE);"
         "CREATE TABLE rgttags(id INTEGER PRIMARY KEY, ettag INTEGER);"
         "BEGIN");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO etlist(ettag,eqtag,cono,jobno,crew,costcodea,catcode,cattag,subcat,sctag,ratecode,"
                       "et,fdate,ldate,petag,dlotag) VALUES(?,?,1,'  100',?,'    10','EX',1,'10',1,'A',8,'01/05/2024',"
                       "'20240105',1,0)",
                       -1, &s, nullptr);
    for (int i = 1; i <= lines; ++i) {
        sqlite3_bind_int(s, 1, i);
        sqlite3_bind_int(s, 2, 1 + i % 100);
        sqlite3_bind_int(s, 3, i % 50);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    for (int e = 1; e <= 100; ++e)
        exec(db, QStringLiteral("INSERT INTO equipment(eqtag, eqno, rname, cono, jobno) VALUES(%1, 'EQ-%1', 'Item %1', 1,"
                                " '  100');")
                     .arg(e)
                     .toUtf8()
                     .constData());
    const QByteArray tag = QByteArray::number(lines + 1);
    exec(db, ("INSERT INTO rgttags(ettag) VALUES(" + tag + ");COMMIT").constData());
    sqlite3_close(db);
}

void memoryCounters(benchmark::State& state, double before)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
}

// ------------------------------------------------------------------ the runs

void Browse(benchmark::State& state)
{
    const int lines = int(state.range(0));
    buildSite(lines);
    Desk desk;
    rt::ui::setSeams(&desk);
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBENCH"));
    auto rgt = ws.openDatabase(siteDb(lines, "CVLRGT"));
    auto main = ws.openDatabase(siteDb(lines, "MAIN"));
    UsageTables t = rt::equipment::openUsageTables(rgt, rgt, main);
    const double before = maxRssMb();
    for (auto _ : state) {
        UsageModel m(t, siteDir(lines), 5, QStringLiteral("C"), true);
        m.resetToEnd();
        m.moveCursor(35);
        m.moveCursor(36);
        for (int i = 0; i < 10; ++i) m.moveCursor(34);
        m.add();
        m.setBox(rt::equipment::boxEQTAG, QStringLiteral("1"));
        m.check(rt::equipment::boxEQTAG);
        m.setBox(rt::equipment::boxET, QStringLiteral("8"));
        m.setBox(rt::equipment::boxFDATE, QStringLiteral("01/05/2024"));
        m.check(rt::equipment::boxFDATE);
        if (!m.update()) state.SkipWithError("the line was not written");
    }
    state.counters["boxes"] = desk.boxes;
    memoryCounters(state, before);
    ws.close();
    rt::ui::setSeams(nullptr);
}

void BrowseFloor(benchmark::State& state)
{
    const int lines = int(state.range(0));
    buildFloor(lines);
    sqlite3* db = nullptr;
    sqlite3_open(floorPath(lines).toUtf8().constData(), &db);
    exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* lastThree = prepare("SELECT ettag FROM etlist ORDER BY ettag DESC LIMIT 3");
    sqlite3_stmt* first = prepare("SELECT ettag FROM etlist ORDER BY ettag LIMIT 1");
    sqlite3_stmt* last = prepare("SELECT ettag FROM etlist ORDER BY ettag DESC LIMIT 1");
    sqlite3_stmt* page = prepare("SELECT * FROM etlist WHERE ettag >= ? ORDER BY ettag LIMIT 16");
    sqlite3_stmt* rate = prepare("SELECT rcname FROM ratecodes WHERE cono = ? AND ratecode = ? COLLATE NOCASE");
    sqlite3_stmt* equipment = prepare("SELECT eqno, rname FROM equipment WHERE eqtag = ?");
    sqlite3_stmt* category = prepare("SELECT catname FROM catcodes WHERE cattag = ?");
    sqlite3_stmt* subcat = prepare("SELECT scname FROM subcats WHERE sctag = ?");
    sqlite3_stmt* counter = prepare("SELECT ettag FROM rgttags");
    sqlite3_stmt* advance = prepare("UPDATE rgttags SET ettag = ettag + 1");
    sqlite3_stmt* insert = prepare(
        "INSERT INTO etlist(ettag,eqtag,cono,jobno,crew,costcodea,catcode,cattag,subcat,sctag,ratecode,et,fdate,ldate,"
        "petag,dlotag) VALUES(?,1,1,'  100',0,'    10','EX',1,'10',1,'A',8,'01/05/2024','20240105',1,0)");
    sqlite3_stmt* equip = prepare("UPDATE equipment SET cono = 1, jobno = '  100', costcodea = '    10' WHERE eqtag = 1");
    sqlite3_stmt* defaults =
        prepare("UPDATE etdefaults SET crew = 0, costcodea = '    10' WHERE eqtag = 1 AND cono = 1 AND jobno = '  100'");
    sqlite3_stmt* defaultsAdd = prepare("INSERT INTO etdefaults(eqtag, cono, jobno, crew, costcodea) SELECT 1, 1, "
                                        "'  100', 0, '    10' WHERE changes() = 0");
    auto lookup = [](sqlite3_stmt* s, int key) {
        sqlite3_bind_int(s, 1, key);
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    // The tag the cursor stops on: the last row it reads (the given tag when it reads none).
    auto scan = [](sqlite3_stmt* s, int from) {
        if (from >= 0) sqlite3_bind_int(s, 1, from);
        int tag = from;
        while (sqlite3_step(s) == SQLITE_ROW) tag = sqlite3_column_int(s, 0);
        sqlite3_reset(s);
        return tag;
    };
    // A page: sixteen lines from the top one, their rate-code name, the current line's details;
    // answers the last line drawn.
    auto draw = [&](int top) {
        sqlite3_bind_int(page, 1, top);
        int eqTag = 0;
        int bottom = top;
        bool named = false;
        while (sqlite3_step(page) == SQLITE_ROW) {
            bottom = sqlite3_column_int(page, 1);
            if (!named) {
                eqTag = sqlite3_column_int(page, 2);
                sqlite3_bind_int(rate, 1, sqlite3_column_int(page, 3));
                sqlite3_bind_text(rate, 2, reinterpret_cast<const char*>(sqlite3_column_text(page, 13)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_step(rate);
                sqlite3_reset(rate);
                named = true;
            }
        }
        sqlite3_reset(page);
        lookup(equipment, eqTag);
        lookup(category, 1);
        lookup(subcat, 1);
        return bottom;
    };
    const double before = maxRssMb();
    for (auto _ : state) {
        const int end = scan(last, -1);
        draw(scan(lastThree, -1));
        draw(end);
        // Page Down: the last line drawn is the new page's top.
        int bottom = draw(scan(first, -1));
        for (int i = 0; i < 10; ++i) bottom = draw(bottom);
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_step(counter);
        const int next = sqlite3_column_int(counter, 0);
        sqlite3_reset(counter);
        sqlite3_step(advance);
        sqlite3_reset(advance);
        exec(db, "COMMIT");
        sqlite3_bind_int(insert, 1, next);
        for (sqlite3_stmt* s : {insert, equip, defaults, defaultsAdd}) {
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }
    for (sqlite3_stmt* s : {lastThree, first, last, page, rate, equipment, category, subcat, counter, advance,
                            insert, equip, defaults, defaultsAdd})
        sqlite3_finalize(s);
    sqlite3_close(db);
    memoryCounters(state, before);
}

}  // namespace

BENCHMARK(BrowseFloor)->Arg(rtbench::sized(10000, 200))->Arg(rtbench::sized(1000000, 400))->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(Browse)->Arg(rtbench::sized(10000, 200))->Arg(rtbench::sized(1000000, 400))->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
