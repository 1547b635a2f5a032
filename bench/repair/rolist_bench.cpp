// The repair-order list over 100,000 orders: opening it (load and first page), Page Down, and a
// status filter turned on (a quarter of the orders: its refresh finds the first and the last order
// of the status and fills the page), beside the floor: the same reads done directly on SQLite with
// prepared statements on tables of the same rows and indexes: the rows of a page read in number
// order with their customer, invoice and type looked up and their tag tested, and for the filter
// the last order of the status looked up. Every benchmark runs 5 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/repair (default /dev/shm/rigtally-bench-repair,
// else the temp folder) and reused.

#include "repair/frmRGTRO01.h"
#include "platform/db/engine.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using rt::db::Value;

namespace {

constexpr int kOrders = 100000;
const char* const kStatuses[4] = {"Open", "Pending", "Closed", "On Order"};

QString benchDir() { return rtbench::benchDir(QStringLiteral("repair")); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }
QString siteDb() { return site() + QStringLiteral("/CVLRGT.mdb"); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }
// Order i (0-based): numbers of six digits, so text order is number order.
QString roNo(int i) { return QString::number(100000 + i); }

using rtbench::addRow;
using rtbench::bindText;
using rtbench::exec;

void buildSite()
{
    if (rtbench::holdsRows(siteDb(), QStringLiteral("RGTROLIST"), kOrders)) return;
    rtbench::createSite(site(), {"CVLRGT"}, user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto rgt = ws.openDatabase(siteDb());
    ws.beginTrans();
    auto ro = rgt.openRecordset(QStringLiteral("RGTROLIST"));
    auto cus = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
    auto typ = rgt.openRecordset(QStringLiteral("ROTYPES"));
    for (int c = 1; c <= 500; ++c)
        addRow(cus, {{"CUSTAG", Value::longValue(c)}, {"CUSNO", QStringLiteral("C%1").arg(c)},
                     {"Name", QStringLiteral("Customer %1").arg(c)}});
    for (int t = 1; t <= 5; ++t)
        addRow(typ, {{"ROTTAG", Value::longValue(t)}, {"ROTYPE", QStringLiteral("T%1").arg(t)}});
    for (int i = 0; i < kOrders; ++i)
        addRow(ro, {{"RGTROTAG", Value::longValue(i + 1)}, {"RGTRONO", roNo(i)},
                    {"ROSTATUS", QString::fromLatin1(kStatuses[i % 4])}, {"ROTTAG", Value::longValue(i % 5 + 1)},
                    {"CUSTAG", Value::longValue(i % 500 + 1)}, {"FDATE", "03/01/2025"},
                    {"UNITNO", QStringLiteral("U%1").arg(i % 997)},
                    {"INSTRUCTIONS", QStringLiteral("Replace the hydraulic hose of order %1").arg(i)}});
    ws.commitTrans(true);
    ws.close();
    rtbench::addUserSettings(user());
}

void buildFloor()
{
    sqlite3* db = rtbench::openFloorToBuild(floorPath(), "SELECT count(*) FROM ro", kOrders);
    if (!db) return;
    exec(db,
         "DROP TABLE IF EXISTS ro; DROP TABLE IF EXISTS cus; DROP TABLE IF EXISTS typ; DROP TABLE IF EXISTS tag;"
         "CREATE TABLE ro(id INTEGER PRIMARY KEY, tag INTEGER, rono TEXT, status TEXT, rottag INTEGER, custag INTEGER,"
         " invtag INTEGER, fdate TEXT, unitno TEXT, cuspono TEXT, contact TEXT, make TEXT, writtenby TEXT, cono INTEGER,"
         " jobno TEXT, instructions TEXT);"
         "CREATE INDEX ro_no ON ro(rono COLLATE NOCASE);"
         "CREATE INDEX ro_status ON ro(status COLLATE NOCASE, rono COLLATE NOCASE);"
         "CREATE TABLE cus(id INTEGER PRIMARY KEY, custag INTEGER, cusno TEXT, name TEXT);"
         "CREATE INDEX cus_tag ON cus(custag);"
         "CREATE TABLE typ(id INTEGER PRIMARY KEY, rottag INTEGER, rotype TEXT);"
         "CREATE INDEX typ_tag ON typ(rottag);"
         "CREATE TABLE tag(id INTEGER PRIMARY KEY, dbtag INTEGER, doccode TEXT, doctag INTEGER, itemcode TEXT,"
         " itemtag INTEGER);"
         "CREATE INDEX tag_key ON tag(dbtag, doccode, doctag, itemcode, itemtag);"
         "BEGIN");
    sqlite3_stmt *ro = nullptr, *cus = nullptr, *typ = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ro(tag,rono,status,rottag,custag,invtag,fdate,unitno,instructions)"
                           " VALUES(?,?,?,?,?,0,'03/01/2025',?,?)", -1, &ro, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO cus(custag,cusno,name) VALUES(?,?,?)", -1, &cus, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO typ(rottag,rotype) VALUES(?,?)", -1, &typ, nullptr);
    for (int c = 1; c <= 500; ++c) {
        sqlite3_bind_int(cus, 1, c);
        bindText(cus, 2, QStringLiteral("C%1").arg(c));
        bindText(cus, 3, QStringLiteral("Customer %1").arg(c));
        sqlite3_step(cus);
        sqlite3_reset(cus);
    }
    for (int t = 1; t <= 5; ++t) {
        sqlite3_bind_int(typ, 1, t);
        bindText(typ, 2, QStringLiteral("T%1").arg(t));
        sqlite3_step(typ);
        sqlite3_reset(typ);
    }
    for (int i = 0; i < kOrders; ++i) {
        sqlite3_bind_int(ro, 1, i + 1);
        bindText(ro, 2, roNo(i));
        bindText(ro, 3, QString::fromLatin1(kStatuses[i % 4]));
        sqlite3_bind_int(ro, 4, i % 5 + 1);
        sqlite3_bind_int(ro, 5, i % 500 + 1);
        bindText(ro, 6, QStringLiteral("U%1").arg(i % 997));
        bindText(ro, 7, QStringLiteral("Replace the hydraulic hose of order %1").arg(i));
        sqlite3_step(ro);
        sqlite3_reset(ro);
    }
    sqlite3_finalize(ro);
    sqlite3_finalize(cus);
    sqlite3_finalize(typ);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The floor's page: `rows` orders from the cursor, each with its customer, type and tag looked up.
struct Floor {
    sqlite3* db = nullptr;
    sqlite3_stmt *cus = nullptr, *typ = nullptr, *tag = nullptr;
    Floor()
    {
        sqlite3_open_v2(floorPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "SELECT cusno, name FROM cus WHERE custag = ?", -1, &cus, nullptr);
        sqlite3_prepare_v2(db, "SELECT rotype FROM typ WHERE rottag = ?", -1, &typ, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT 1 FROM tag WHERE dbtag = 1 AND doccode = 'RGT' AND doctag = 1 AND itemcode = 'RO '"
                           " AND itemtag = ?",
                           -1, &tag, nullptr);
    }
    ~Floor()
    {
        for (sqlite3_stmt* s : {cus, typ, tag}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    static std::int64_t look(sqlite3_stmt* s, int key)
    {
        sqlite3_bind_int(s, 1, key);
        std::int64_t n = 0;
        if (sqlite3_step(s) == SQLITE_ROW) n += sqlite3_column_bytes(s, 0);
        sqlite3_reset(s);
        return n;
    }
    // Reads up to `rows` orders of the statement, every shown column and the three look-ups.
    std::int64_t page(sqlite3_stmt* s, int rows)
    {
        std::int64_t n = 0;
        for (int r = 0; r < rows && sqlite3_step(s) == SQLITE_ROW; ++r) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) n += sqlite3_column_bytes(s, c);
            n += look(cus, sqlite3_column_int(s, 1)) + look(typ, sqlite3_column_int(s, 2)) +
                 look(tag, sqlite3_column_int(s, 0));
        }
        sqlite3_reset(s);
        return n;
    }
};

const char* const kColumns =
    "SELECT tag, custag, rottag, rono, status, invtag, fdate, unitno, cuspono, contact, make, writtenby, cono, jobno,"
    " instructions FROM ro ";

std::unique_ptr<frmRGTRO01> openList()
{
    auto list = std::make_unique<frmRGTRO01>();
    list->strDATAPATH = site();
    list->strUSERPATH = user();
    list->strUSERNAME = QStringLiteral("BENCH");
    list->lngDBTAG = 1;
    list->load();
    return list;
}

// A click and the calls it posted, as the event loop would deliver them before the next key
// (painting is left out: the offscreen window is not drawn).
void press(frmRGTRO01& list, const char* button)
{
    list.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    QCoreApplication::sendPostedEvents(&list, QEvent::MetaCall);
}

void BM_Open(benchmark::State& state)
{
    for (auto _ : state) {
        auto list = openList();
        benchmark::DoNotOptimize(list.get());
        state.PauseTiming();
        list->unload();
        list.reset();
        state.ResumeTiming();
    }
}

void BM_OpenFloor(benchmark::State& state)
{
    Floor f;
    sqlite3_stmt* last = nullptr;
    sqlite3_stmt* pageOf = nullptr;
    sqlite3_prepare_v2(f.db, "SELECT rono FROM ro ORDER BY rono COLLATE NOCASE DESC LIMIT 3", -1, &last, nullptr);
    sqlite3_prepare_v2(f.db, (QByteArray(kColumns) + "WHERE rono >= ? ORDER BY rono COLLATE NOCASE").constData(), -1,
                       &pageOf, nullptr);
    for (auto _ : state) {
        QByteArray top;
        while (sqlite3_step(last) == SQLITE_ROW)
            top = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(last, 0)));
        sqlite3_reset(last);
        sqlite3_bind_text(pageOf, 1, top.constData(), int(top.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(f.page(pageOf, 16));
    }
    sqlite3_finalize(last);
    sqlite3_finalize(pageOf);
}

void BM_PageDown(benchmark::State& state)
{
    auto list = openList();
    press(*list, "cmdQVBHOME");
    for (auto _ : state) press(*list, "cmdQVBPGDN");
    list->unload();
}

void BM_PageDownFloor(benchmark::State& state)
{
    Floor f;
    sqlite3_stmt* pageOf = nullptr;
    sqlite3_prepare_v2(f.db, (QByteArray(kColumns) + "WHERE rono >= ? ORDER BY rono COLLATE NOCASE").constData(), -1,
                       &pageOf, nullptr);
    int top = 0;
    for (auto _ : state) {
        top += 15;
        const QByteArray key = roNo(top).toUtf8();
        sqlite3_bind_text(pageOf, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        // The walk of fifteen orders on and the page read from there.
        benchmark::DoNotOptimize(f.page(pageOf, 16) + f.page(pageOf, 16));
    }
    sqlite3_finalize(pageOf);
}

void BM_StatusFilter(benchmark::State& state)
{
    auto list = openList();
    press(*list, "cmdQVBHOME");
    press(*list, "cmdQVBDNARROW");   // a "Pending" order
    for (auto _ : state) {
        press(*list, "cmdFilterbyROStatus");
        state.PauseTiming();
        press(*list, "cmdFilterbyROStatus");   // off again
        state.ResumeTiming();
    }
    list->unload();
}

void BM_StatusFilterFloor(benchmark::State& state)
{
    Floor f;
    sqlite3_stmt* walk = nullptr;
    sqlite3_stmt* pageOf = nullptr;
    sqlite3_prepare_v2(f.db,
                       "SELECT id FROM ro WHERE status = 'Pending' ORDER BY status COLLATE NOCASE DESC, rono COLLATE NOCASE"
                       " DESC LIMIT 1",
                       -1, &walk, nullptr);
    sqlite3_prepare_v2(f.db,
                       (QByteArray(kColumns) + "WHERE status = 'Pending' ORDER BY status COLLATE NOCASE, rono COLLATE NOCASE")
                           .constData(),
                       -1, &pageOf, nullptr);
    for (auto _ : state) {
        std::int64_t n = 0;
        while (sqlite3_step(walk) == SQLITE_ROW) n += sqlite3_column_int64(walk, 0);
        sqlite3_reset(walk);
        benchmark::DoNotOptimize(n + f.page(pageOf, 16));
    }
    sqlite3_finalize(walk);
    sqlite3_finalize(pageOf);
}

BENCHMARK(BM_Open)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenFloor)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageDown)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageDownFloor)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusFilter)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusFilterFloor)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    rtbench::InstalledDesk desk;
    return rtbench::runBenchmarks(argc, argv, [] {
        buildSite();
        buildFloor();
    });
}
