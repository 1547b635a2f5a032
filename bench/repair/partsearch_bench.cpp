// The part text search over 100,000 inventory items: the part-number search for "12" (about one
// item in twenty matches) with its buffer emptied first, as the routine walks (PartSearch) and as
// the search window runs it with its progress bar and the window system served after every item
// (PartSearchWindow), beside the floor: the same walk done directly on SQLite on tables of the
// same rows and indexes: the buffer emptied, a raw cursor over the items in tag order, the part
// number tested, the vendor of each match looked up with a prepared statement and the match
// written into the buffer with a prepared insert, each committed on its own as the engine commits
// outside a transaction. Every benchmark runs 5 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/partsearch (default
// /dev/shm/rigtally-bench-partsearch, else the temp folder) and reused.

#include "benchreps.h"
#include "repair/frmRGTRO06.h"
#include "orderkinds/materiallines.h"

#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using rt::db::Value;

namespace {

// Both builders compare their stored rows with this count to decide whether to reuse what is on
// disk. partNo multiplies an index by 7919 in int, so the count must stay below about 271,000 or
// the product overflows. At 100,000 the largest product is 99,999 * 7919 = 791,892,081, which
// fits.
const int kItems = rtbench::sized(100000, 200);
constexpr int kVendors = 50;   // vendor tags 1 to 49 exist; 50 does not, and 0 is no vendor

QString benchDir() { return rtbench::benchDir(QStringLiteral("partsearch")); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }
QString bnwDb() { return site() + QStringLiteral("/CVLBNW.mdb"); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }

// Item i (0-based): part numbers of six digits in a scattered order.
QString partNo(int i) { return QStringLiteral("P%1").arg((i * 7919) % 1000000, 6, 10, QLatin1Char('0')); }
QString description(int i) { return QStringLiteral("Hydraulic hose fitting, size %1").arg(i % 40); }
// The remainder by 51 gives tags 0 to 50 in turn, so the rows cover all three vendor cases: item 0
// has no vendor, items 1 to 49 have an existing one, item 50 names a missing one, and item 51
// starts again at 0.
int vendorOf(int i) { return i % (kVendors + 1); }

using rtbench::addRow;
using rtbench::bindText;
using rtbench::exec;

void buildSite()
{
    if (rtbench::holdsRows(bnwDb(), QStringLiteral("INVENTORY"), kItems)) return;
    rtbench::createSite(site(), {"CVLBNW"}, user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto bnw = ws.openDatabase(bnwDb());
    // One transaction spans vendors and items; outside one, the engine would commit each added row
    // on its own.
    ws.beginTrans();
    auto ven = bnw.openRecordset(QStringLiteral("VENDORS"));
    // Stops at 49, so that tag 50 on the items finds no vendor row.
    for (int v = 1; v < kVendors; ++v)
        addRow(ven, {{"VENTAG", Value::longValue(v)}, {"Name", QStringLiteral("Vendor %1").arg(v)}});
    auto inv = bnw.openRecordset(QStringLiteral("INVENTORY"));
    for (int i = 0; i < kItems; ++i)
        addRow(inv, {{"ISNTAG", Value::longValue(i + 1)},
                     {"ILCTAG", Value::longValue(1)},
                     {"PARTNO", partNo(i)},
                     {"Desc", description(i)},
                     {"SHORTDESC", description(i)},
                     {"VENTAG", Value::longValue(vendorOf(i))}});
    ws.commitTrans(true);
    ws.close();
    rtbench::addUserSettings(user());
}

void buildFloor()
{
    // A null handle means there is nothing to build. Otherwise the tables are dropped and filled
    // from scratch.
    sqlite3* db = rtbench::openFloorToBuild(site(), floorPath(), "SELECT count(*) FROM inv", kItems);
    if (!db) return;
    // The closing BEGIN opens the transaction that the COMMIT after the inserts ends. The buf
    // table stays empty here, but its index has to be kept up on every insert of the timed walk,
    // which is part of the cost measured.
    exec(db,
         "DROP TABLE IF EXISTS inv; DROP TABLE IF EXISTS ven; DROP TABLE IF EXISTS buf;"
         "CREATE TABLE inv(id INTEGER PRIMARY KEY, isntag INTEGER, ilctag INTEGER, partno TEXT, descr TEXT,"
         " shortdesc TEXT, ventag INTEGER);"
         "CREATE INDEX inv_tag ON inv(isntag);"
         "CREATE INDEX inv_partno ON inv(ilctag, partno COLLATE NOCASE);"
         "CREATE TABLE ven(id INTEGER PRIMARY KEY, ventag INTEGER, name TEXT);"
         "CREATE INDEX ven_tag ON ven(ventag);"
         "CREATE TABLE buf(id INTEGER PRIMARY KEY, isntag INTEGER, ventag INTEGER, mfgtag INTEGER, partno TEXT,"
         " venname TEXT, descr TEXT);"
         "CREATE INDEX buf_key ON buf(partno COLLATE NOCASE, isntag);"
         "BEGIN");
    sqlite3_stmt *inv = nullptr, *ven = nullptr;
    // ilctag is the literal 1, so parameter 2 is already the part number.
    sqlite3_prepare_v2(db, "INSERT INTO inv(isntag,ilctag,partno,descr,shortdesc,ventag) VALUES(?,1,?,?,?,?)", -1, &inv,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ven(ventag,name) VALUES(?,?)", -1, &ven, nullptr);
    for (int v = 1; v < kVendors; ++v) {
        sqlite3_bind_int(ven, 1, v);
        bindText(ven, 2, QStringLiteral("Vendor %1").arg(v));
        sqlite3_step(ven);
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(ven);
    }
    for (int i = 0; i < kItems; ++i) {
        sqlite3_bind_int(inv, 1, i + 1);
        bindText(inv, 2, partNo(i));
        bindText(inv, 3, description(i));
        bindText(inv, 4, description(i));
        sqlite3_bind_int(inv, 5, vendorOf(i));
        sqlite3_step(inv);
        sqlite3_reset(inv);
    }
    sqlite3_finalize(inv);
    sqlite3_finalize(ven);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Two given digits can stand at five places in a six-digit number, each with a chance of 1 in 100,
// which gives the one match in twenty: near 5,000 of 100,000 items.
const QString kText = QStringLiteral("12");

// Items and vendors are opened once, outside the timing; opening, emptying and closing the buffer
// falls inside it.
void BM_PartSearch(benchmark::State& state)
{
    auto wb = rt::db::Workspace::create(QStringLiteral("wksBNW"));
    auto bnw = wb.openDatabase(bnwDb());
    auto wu = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    auto usr = wu.openDatabase(user() + QStringLiteral("/CVLUSER.mdb"));
    auto inv = bnw.openRecordset(QStringLiteral("INVENTORY"));
    auto ven = bnw.openRecordset(QStringLiteral("VENDORS"));
    int found = 0;
    for (auto _ : state) {
        auto buf = usr.openRecordset(QStringLiteral("RGTROSEARCH"));
        qvZap(user(), QStringLiteral("CVLUSER.mdb"), buf);
        // Opened again after the emptying, so the search writes through a recordset made on the
        // emptied table.
        buf = usr.openRecordset(QStringLiteral("RGTROSEARCH"));
        // The callback only returns true, so no progress bar or event handling enters this time.
        found = rt::kinds::searchPartText(inv, ven, buf, kText, true, [] { return true; });
        buf.close();
    }
    // The floor sets the same counter, so the two walks can be checked for equal numbers of
    // matches.
    state.counters["found"] = found;
    wb.close();
    wu.close();
}

void BM_PartSearchWindow(benchmark::State& state)
{
    frmRGTRO06 w;
    w.strDATAPATH = site();
    w.strUSERPATH = user();
    w.lngDBTAG = 1;
    w.load();
    w.control<rt::ui::TextBox>(QStringLiteral("txtSEARCHTEXT"))->setText(kText);
    auto* begin = w.control<QPushButton>(QStringLiteral("cmdBegin"));
    auto* again = w.control<QPushButton>(QStringLiteral("cmdNewSearch"));
    for (auto _ : state) {
        begin->click();
        // Only the Begin click is timed; the New Search click that follows it is kept off the
        // clock.
        state.PauseTiming();
        again->click();
        state.ResumeTiming();
    }
    w.unload();
}

void BM_PartSearchFloor(benchmark::State& state)
{
    sqlite3* db = rtbench::openFloor(floorPath());
    sqlite3_stmt *scan = nullptr, *ven = nullptr, *put = nullptr;
    // The order comes from the inv_tag index, which lacks the other columns, so every item also
    // costs a lookup of its table row.
    sqlite3_prepare_v2(db, "SELECT isntag, ventag, partno, shortdesc FROM inv ORDER BY isntag", -1, &scan, nullptr);
    sqlite3_prepare_v2(db, "SELECT name FROM ven WHERE ventag = ?", -1, &ven, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO buf(isntag,ventag,mfgtag,partno,venname,descr) VALUES(?,?,0,?,?,?)", -1, &put,
                       nullptr);
    // Both sides are trimmed and uppercased, so case does not matter; the wanted text is prepared
    // once, before the loop.
    const QString wanted = kText.trimmed().toUpper();
    int found = 0;
    for (auto _ : state) {
        exec(db, "DELETE FROM buf");
        found = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const QString tested =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, 2))).trimmed().toUpper();
            if (tested.isEmpty() || !tested.contains(wanted)) continue;
            const int vendor = sqlite3_column_int(scan, 1);
            // Tag 0 keeps the single blank without a query; a tag with no vendor row, such as 50,
            // gets 32 question marks.
            QByteArray name = " ";
            if (vendor != 0) {
                sqlite3_bind_int(ven, 1, vendor);
                name = sqlite3_step(ven) == SQLITE_ROW
                           ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(ven, 0)))
                           : QByteArray(32, '?');
                // The name must be copied before this reset, because the text pointer from the
                // column is no longer valid afterwards.
                sqlite3_reset(ven);
            }
            // The buffer receives the trimmed, uppercased part number, not the stored text.
            const QByteArray part = tested.toUtf8();
            sqlite3_bind_int(put, 1, sqlite3_column_int(scan, 0));
            sqlite3_bind_int(put, 2, vendor);
            sqlite3_bind_text(put, 3, part.constData(), int(part.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(put, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            // This pointer belongs to the scan's current row, so SQLite is told to take its own
            // copy.
            sqlite3_bind_text(put, 5, reinterpret_cast<const char*>(sqlite3_column_text(scan, 3)),
                              sqlite3_column_bytes(scan, 3), SQLITE_TRANSIENT);
            // No transaction is open, so each insert commits here while the scan is still reading;
            // it writes only to buf, so the scan's rows do not change.
            sqlite3_step(put);
            sqlite3_reset(put);
            ++found;
        }
        // Rewinds the cursor, so another iteration would start at the first item.
        sqlite3_reset(scan);
    }
    state.counters["found"] = found;
    // SQLite refuses to close a connection that still has unfinalized statements.
    for (sqlite3_stmt* s : {scan, ven, put}) sqlite3_finalize(s);
    sqlite3_close(db);
}

// One iteration is one complete search. Real time is reported, so waiting on commits counts as
// well as processor time.
BENCHMARK(BM_PartSearch)->Repetitions(rtbench::repetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartSearchWindow)->Repetitions(rtbench::repetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartSearchFloor)->Repetitions(rtbench::repetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace

int main(int argc, char** argv)
{
    rtbench::InstalledDesk desk;
    return rtbench::runBenchmarks(argc, argv, [] {
        buildSite();
        buildFloor();
    });
}
