// The rate lookup and the inventory recomputation, each beside its floor: the same seeks and
// reads done directly on SQLite with prepared statements, on tables of the same rows and indexes.
//
// - HourlyRate: cvlRGTFindHourlyRate for 10,000 usage lines, over 2,000 rate rows of 1,000
//   subcategories with ten dated sets each (20,000 SCRDETAIL rows); each line's date falls
//   somewhere among its rate row's sets. Floor per line: the subcategory by tag, the rate row by
//   tag and code, then the rate row's dated sets in date order, the last one on or before the
//   date winning.
// - InvTotals: cvlInvTotalsUpdate of one item with 10,000 transactions (among 50,000 of five
//   items), its totals written. Floor: the item's transactions in date order through one prepared
//   statement, the same posting rules, one UPDATE of the item.
//
// Every benchmark runs 5 repetitions; the counters give the process's peak memory before and
// after. The site and the floor are built once into $RIGTALLY_BENCH_DIR/routines (default
// /dev/shm/rigtally-bench-routines, else the temp folder) and reused.

#include "benchside.h"
#include "benchreps.h"
#include "equipment/inventory.h"
#include "equipment/raterlookup.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "platform/ui/seams.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>

using rt::db::Value;

namespace {

// The table sizes hang on this count. At 1,000 subcategories there are 2,000 rate rows and 20,000
// dated sets, and buildSite and buildFloor both test for those totals, so a new value here leads
// to a rebuild.
const int kSubcats = rtbench::sized(1000, 10);
constexpr int kRateCodes = 2;                    // rate rows per subcategory
constexpr int kSets = 10;                        // dated sets per rate row
// Lookups per pass of the timed loop. With 2,000 rate rows, 10,000 lines visit each row five
// times.
const int kLines = rtbench::sized(10000, 100);   // lookups per run
constexpr int kItems = 5;
// Rows go to items by i % kItems, so a table of kItems * kPerItem rows gives each item exactly
// this many.
const int kPerItem = rtbench::sized(10000, 100);   // transactions per item
constexpr int kItem = 3;                           // the item recomputed
// The ten sets start on days 0, 90, up to 810 counted from here. lineOf draws its dates from a
// slightly wider range, so the first date and the 90-day step must agree in setDate and lineOf.
const QDate kFirstSet(2015, 1, 1);                 // rate sets start every 90 days from here

// Creates the folder on each call. mkpath also makes missing parents and succeeds when the path is
// already there, so any path helper below may be the first one called.
QString benchDir()
{
    const QString d = rtbench::benchFolder(QStringLiteral("routines"));
    QDir().mkpath(d + QStringLiteral("/site"));
    return d;
}
QString site() { return benchDir() + QStringLiteral("/site"); }
QString siteDb(const char* name) { return site() + QStringLiteral("/%1.mdb").arg(QLatin1String(name)); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }

// Year, month and day in fixed width make text order the same as date order. The indexes on LDATE
// and the plain string comparison in HourlyRateFloor both rely on that.
QString key(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
QString setDate(int set) { return key(kFirstSet.addDays(90 * set)); }
QString rateCode(int r) { return QString(QChar(u'A' + r)); }
// Values are multiples of 0.25 and small, so float holds them exactly and the checksums of both
// sides can be compared to the last digit. Row 0 gives 10.0 for set 0 and 12.25 for set 9. Set -1
// stands for the rate row's own HOURLY, 9.75 there, which differs from every dated set of the row.
float rateOf(int row, int set) { return float(row % 97) + float(set) * 0.25f + 10.0f; }

// Line i: its subcategory, rate code and a date among the rate row's sets.
struct Line {
    // Tags count from 1, while rate counts from 0 and becomes a letter through rateCode.
    int scTag;
    int rate;
    QString date;
};
// Spreads the lookups without random numbers, so both sides ask for the same lines in the same
// order. The result depends on i alone.
Line lineOf(int i)
{
    const int row = int((std::int64_t(i) * 7919) % (kSubcats * kRateCodes));
    return {row / kRateCodes + 1, row % kRateCodes,
            key(kFirstSet.addDays(((std::int64_t(i) * 131) % (90 * kSets + 60)) - 30))};
}

// Both pointers refer to string literals, which live as long as the program, so a Posting can be
// copied freely.
struct Posting {
    const char* docType;
    const char* itemType;
};
// Cycles through eight document and item type pairs. Items cycle by five, which shares no factor
// with eight, so each item receives all the pairs and not just a few of them.
Posting postingOf(int i)
{
    // InvTotalsFloor has a branch for each of these pairs. A pair added here without a posting
    // rule there ends in its "invalid code" error.
    static const Posting kinds[] = {{"PO", "RQI"}, {"PO", "REC"}, {"RO", "ROI"}, {"IA", ""},
                                    {"MT", "MTD"}, {"MT", "MTC"}, {"MR", ""},    {"MI", ""}};
    return kinds[i % 8];
}
// Five consecutive transactions share a day, one for each of the five items. Within one item the
// dates therefore never repeat, and date order is fully determined. The divisor has to match
// kItems for this to hold.
QString transDate(int i) { return key(QDate(2010, 1, 1).addDays(i / 5)); }

using rtbench::Desk;
using rtbench::maxRssMb;

// ------------------------------------------------------------------ the site

// Built once (rtbench::siteBuilt, createSite: under the site's lock held alone).
void buildSite()
{
    // The test handed to siteBuilt counts rows in both databases, 20,000 dated sets and 50,000
    // transactions at full size. Folders filled with other sizes fail it, which keeps a small
    // trial run's tables from being timed as the full ones.
    if (rtbench::siteBuilt(site(), [] {
            return rtbench::tableHolds(siteDb("CVLRGT"), QStringLiteral("SCRDETAIL"), kSubcats * kRateCodes * kSets) &&
                   rtbench::tableHolds(siteDb("CVLBNW"), QStringLiteral("INVTRANS"), kItems * kPerItem);
        }))
        return;
    rtbench::createSite(site(), {"CVLRGT", "CVLBNW"});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto rgt = ws.openDatabase(siteDb("CVLRGT"));
    auto bnw = ws.openDatabase(siteDb("CVLBNW"));
    // One transaction on the workspace covers both databases, so about 73,000 rows go in without a
    // commit for each.
    ws.beginTrans();
    auto sc = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rates = rgt.openRecordset(QStringLiteral("SCRATES"));
    auto detail = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    for (int s = 1; s <= kSubcats; ++s) {
        sc.addNew();
        sc[QStringLiteral("SCTAG")].setValue(Value::integer(s));
        // Groups the subcategories by category: tags 1 to 49 get category 1, 50 to 99 get 2, and
        // 1000 gets 21.
        sc[QStringLiteral("CATTAG")].setValue(Value::integer(1 + s / 50));
        // Right-aligned in six characters, so subcategory 7 is stored with five leading spaces.
        // buildFloor pads in the same way.
        sc[QStringLiteral("SUBCAT")].setValue(QStringLiteral("%1").arg(s, 6));
        sc.update();
        for (int r = 0; r < kRateCodes; ++r) {
            // Numbers the rate rows from 0 across all subcategories. Subcategory 960 with r = 1 is
            // row 1919, the same row lineOf works back from, and its sets hang on SCDTAG 1920.
            const int row = (s - 1) * kRateCodes + r;
            rates.addNew();
            rates[QStringLiteral("SCTAG")].setValue(Value::integer(s));
            rates[QStringLiteral("RATECODE")].setValue(rateCode(r));
            rates[QStringLiteral("SCDTAG")].setValue(Value::integer(row + 1));
            // The rate for dates before the first set. It lies 0.25 below set 0, so a lookup that
            // took the wrong one would shift the checksum.
            rates[QStringLiteral("HOURLY")].setValue(rateOf(row, -1));
            rates.update();
            // Added newest first, so that only the index puts them in date order.
            for (int set = kSets - 1; set >= 0; --set) {
                detail.addNew();
                detail[QStringLiteral("SCDTAG")].setValue(Value::integer(row + 1));
                detail[QStringLiteral("LDATE")].setValue(setDate(set));
                detail[QStringLiteral("HOURLY")].setValue(rateOf(row, set));
                detail.update();
            }
        }
    }
    auto inv = bnw.openRecordset(QStringLiteral("INVENTORY"));
    auto trans = bnw.openRecordset(QStringLiteral("INVTRANS"));
    for (int item = 1; item <= kItems; ++item) {
        // Only the tag is written here. The totals come from the recomputation that InvTotals
        // times.
        inv.addNew();
        inv[QStringLiteral("ISNTAG")].setValue(Value::longValue(item));
        inv.update();
    }
    // Quantities are whole numbers from 1 to 7. One item's sums stay below 70,001, well inside
    // what float holds exactly, so engine and floor can reach identical totals.
    for (int i = 0; i < kItems * kPerItem; ++i) {
        const Posting p = postingOf(i);
        trans.addNew();
        trans[QStringLiteral("DOCTAG")].setValue(Value::longValue(i / 10));
        trans[QStringLiteral("DOCTYPE")].setValue(QString::fromLatin1(p.docType));
        trans[QStringLiteral("ITEMTAG")].setValue(Value::longValue(i));
        trans[QStringLiteral("ITEMTYPE")].setValue(QString::fromLatin1(p.itemType));
        trans[QStringLiteral("ISNTAG")].setValue(Value::longValue(i % kItems + 1));
        trans[QStringLiteral("LDATE")].setValue(transDate(i));
        trans[QStringLiteral("QUANTITY")].setValue(float(1 + i % 7));
        trans.update();
    }
    // The commit covers the rows of both databases and has to come before the workspace is closed.
    ws.commitTrans(true);
    ws.close();
}

// ------------------------------------------------------------------ the floor

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// SQLITE_TRANSIENT makes SQLite take its own copy at once. It is needed because the UTF-8 buffer
// is gone when this function returns, before the statement is stepped. Parameter numbers start at
// 1.
void bindText(sqlite3_stmt* s, int i, const QString& v)
{
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Rows of its own, made once (rtbench::openFloorToBuild: under the site's lock held alone).
void buildFloor()
{
    // The query adds the two large tables together, 20,000 + 50,000 = 70,000 rows at full size. A
    // null connection means there is nothing to fill, and the function ends there.
    sqlite3* db = rtbench::openFloorToBuild(site(), floorPath(),
                                            "SELECT (SELECT count(*) FROM scrdetail)+(SELECT count(*) FROM invtrans)",
                                            kSubcats * kRateCodes * kSets + kItems * kPerItem);
    if (!db) return;
    // Dropping the tables first, and their indexes with them, lets the build start over on a
    // partly filled file. The last statement opens the transaction that the COMMIT below ends. The
    // text indexes are COLLATE NOCASE, and a query must name the same collation to walk them in
    // order.
    exec(db,
         "DROP TABLE IF EXISTS subcats; DROP TABLE IF EXISTS scrates; DROP TABLE IF EXISTS scrdetail;"
         "DROP TABLE IF EXISTS inventory; DROP TABLE IF EXISTS invtrans;"
         "CREATE TABLE subcats(id INTEGER PRIMARY KEY, sctag INTEGER, cattag INTEGER, subcat TEXT);"
         "CREATE INDEX subcats_sctag ON subcats(sctag);"
         "CREATE TABLE scrates(id INTEGER PRIMARY KEY, sctag INTEGER, ratecode TEXT, scdtag INTEGER, hourly REAL);"
         "CREATE INDEX scrates_key ON scrates(sctag, ratecode COLLATE NOCASE);"
         "CREATE TABLE scrdetail(id INTEGER PRIMARY KEY, scdtag INTEGER, ldate TEXT, hourly REAL);"
         "CREATE INDEX scrdetail_key ON scrdetail(scdtag, ldate COLLATE NOCASE);"
         "CREATE TABLE inventory(id INTEGER PRIMARY KEY, isntag INTEGER, icntag INTEGER, available REAL, onorder REAL,"
         " issued REAL, invadjustments REAL);"
         "CREATE INDEX inventory_isntag ON inventory(isntag);"
         "CREATE TABLE invtrans(id INTEGER PRIMARY KEY, ilctag INTEGER, doctag INTEGER, doctype TEXT, itemtag INTEGER,"
         " itemtype TEXT, isntag INTEGER, fdate TEXT, ldate TEXT, quantity REAL, icntag INTEGER);"
         "CREATE INDEX invtrans_isntag ON invtrans(isntag, ldate COLLATE NOCASE);"
         "CREATE INDEX invtrans_line ON invtrans(doctype COLLATE NOCASE, doctag, itemtype COLLATE NOCASE, itemtag,"
         " isntag);"
         "BEGIN");
    // Prepared only after the tables have been created, since SQLite resolves table and column
    // names while preparing.
    sqlite3_stmt *sc = nullptr, *rates = nullptr, *detail = nullptr, *inv = nullptr, *trans = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO subcats(sctag,cattag,subcat) VALUES(?,?,?)", -1, &sc, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO scrates(sctag,ratecode,scdtag,hourly) VALUES(?,?,?,?)", -1, &rates, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO scrdetail(scdtag,ldate,hourly) VALUES(?,?,?)", -1, &detail, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO inventory(isntag) VALUES(?)", -1, &inv, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO invtrans(doctag,doctype,itemtag,itemtype,isntag,ldate,quantity) "
                       "VALUES(?,?,?,?,?,?,?)",
                       -1, &trans, nullptr);
    // Follows buildSite loop for loop with the same formulas. A change to the data in one must be
    // made in the other, or the counters of the two sides stop matching.
    for (int s = 1; s <= kSubcats; ++s) {
        sqlite3_bind_int(sc, 1, s);
        sqlite3_bind_int(sc, 2, 1 + s / 50);
        bindText(sc, 3, QStringLiteral("%1").arg(s, 6));
        sqlite3_step(sc);
        // A statement that has been stepped must be reset before its parameters can be bound
        // again. The old bindings survive a reset, so each row binds all of its own.
        sqlite3_reset(sc);
        for (int r = 0; r < kRateCodes; ++r) {
            const int row = (s - 1) * kRateCodes + r;
            sqlite3_bind_int(rates, 1, s);
            bindText(rates, 2, rateCode(r));
            sqlite3_bind_int(rates, 3, row + 1);
            sqlite3_bind_double(rates, 4, rateOf(row, -1));
            sqlite3_step(rates);
            sqlite3_reset(rates);
            // Newest first here too, so rowid order is the reverse of date order and the dated
            // sets come out right only through the index or a sort.
            for (int set = kSets - 1; set >= 0; --set) {
                sqlite3_bind_int(detail, 1, row + 1);
                bindText(detail, 2, setDate(set));
                sqlite3_bind_double(detail, 3, rateOf(row, set));
                sqlite3_step(detail);
                sqlite3_reset(detail);
            }
        }
    }
    for (int item = 1; item <= kItems; ++item) {
        sqlite3_bind_int(inv, 1, item);
        sqlite3_step(inv);
        sqlite3_reset(inv);
    }
    // The row number i fixes everything about a transaction. Row 12, for instance, belongs to item
    // 3, is an MT with MTD, has quantity 1 + 5 = 6 and is dated 20100103.
    for (int i = 0; i < kItems * kPerItem; ++i) {
        const Posting p = postingOf(i);
        sqlite3_bind_int(trans, 1, i / 10);
        bindText(trans, 2, QLatin1String(p.docType));
        sqlite3_bind_int(trans, 3, i);
        bindText(trans, 4, QLatin1String(p.itemType));
        sqlite3_bind_int(trans, 5, i % kItems + 1);
        bindText(trans, 6, transDate(i));
        sqlite3_bind_double(trans, 7, 1 + i % 7);
        sqlite3_step(trans);
        sqlite3_reset(trans);
    }
    // Statements are finalized before the close, because sqlite3_close refuses with SQLITE_BUSY
    // while any is still open.
    for (auto* s : {sc, rates, detail, inv, trans}) sqlite3_finalize(s);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Makes sure the file is filled, then hands out a new connection that the caller must close. The
// synchronous setting belongs to the connection and not to the file, so it is set on each open.
// With FULL and a rollback journal, each commit pays for its syncs.
sqlite3* openFloor()
{
    buildFloor();
    sqlite3* db = rtbench::openFloorFile(floorPath());
    exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    return db;
}

// The length is given in UTF-8 bytes, which is what column_bytes returns. The QString is a copy,
// so it outlives the next step or reset of the statement. A NULL column comes back as an empty
// string.
QString columnText(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// ------------------------------------------------------------------ the runs

// The routine's side of a run: the site built, the desktop installed, and the database opened in
// a workspace of the run's own, as a calling window holds it.
struct EngineRun {
    // Declared first and so destroyed last of the members. The seams hold a pointer to it for as
    // long as the run exists.
    Desk desk;
    rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksBENCH"));
    rt::db::Database db;
    // The site must exist before it can be opened, so it is built first. The seams are in place
    // before this run's own database is opened.
    explicit EngineRun(const char* dbName)
    {
        buildSite();
        rt::ui::setSeams(&desk);
        db = ws.openDatabase(siteDb(dbName));
    }
    // Runs before the members go. The workspace is closed while the desk is still installed, then
    // the pointer is cleared so that none to a destroyed Desk remains. Recordsets declared after
    // the EngineRun in a benchmark are destroyed before this.
    ~EngineRun()
    {
        ws.close();
        rt::ui::setSeams(nullptr);
    }
};

// A process's peak never falls, so the difference shows only growth beyond what earlier benchmarks
// in the same process already reached. Comparing the memory of two sides needs a process for each.
void memoryCounters(benchmark::State& state, double before)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
}

void HourlyRate(benchmark::State& state)
{
    EngineRun run("CVLRGT");
    // The three recordsets are opened once, outside the timing, and reused by every lookup. The
    // measured time is that of the lookups and not of opening tables.
    auto subcats = run.db.openRecordset(QStringLiteral("SUBCATS"));
    auto scrates = run.db.openRecordset(QStringLiteral("SCRATES"));
    auto scrdetail = run.db.openRecordset(QStringLiteral("SCRDETAIL"));
    const double before = maxRssMb();
    double sum = 0;
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i) {
            // Working out the line and its code is part of the timed loop on both sides, so it
            // does not favour either.
            const Line l = lineOf(i);
            sum += cvlRGTFindHourlyRate(subcats, scrates, scrdetail, l.scTag, rateCode(l.rate), l.date, false, false);
        }
    state.SetItemsProcessed(state.iterations() * kLines);
    // Each iteration adds the same sum, so dividing by the iteration count gives a figure that
    // does not depend on how many the library chose to run. It should equal the floor's checksum.
    state.counters["checksum"] = sum / double(state.iterations());
    state.counters["boxes"] = run.desk.boxes;
    memoryCounters(state, before);
}

void HourlyRateFloor(benchmark::State& state)
{
    sqlite3* db = openFloor();
    sqlite3_stmt *sc = nullptr, *rate = nullptr, *sets = nullptr;
    // ORDER BY with LIMIT 1 asks for the first match in index order, the counterpart of a seek on
    // an indexed table.
    sqlite3_prepare_v2(db, "SELECT subcat FROM subcats WHERE sctag=? ORDER BY sctag LIMIT 1", -1, &sc, nullptr);
    // The NOCASE collation is named in both the condition and the order, so that the index
    // scrates_key serves the whole query.
    sqlite3_prepare_v2(db,
                       "SELECT scdtag, hourly FROM scrates WHERE sctag=? AND ratecode=? COLLATE NOCASE "
                       "ORDER BY sctag, ratecode COLLATE NOCASE LIMIT 1",
                       -1, &rate, nullptr);
    sqlite3_prepare_v2(db, "SELECT ldate, hourly FROM scrdetail WHERE scdtag=? ORDER BY scdtag, ldate COLLATE NOCASE",
                       -1, &sets, nullptr);
    const double before = maxRssMb();
    double sum = 0;
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i) {
            const Line l = lineOf(i);
            sqlite3_bind_int(sc, 1, l.scTag);
            if (sqlite3_step(sc) == SQLITE_ROW) {
                const QString subcat = columnText(sc, 0);
                // Nothing else uses the text that was read. Without this the compiler could drop
                // the work, and the floor would be cheaper than the read it stands for.
                benchmark::DoNotOptimize(subcat);
                sqlite3_bind_int(rate, 1, l.scTag);
                bindText(rate, 2, rateCode(l.rate));
                if (sqlite3_step(rate) == SQLITE_ROW) {
                    float r = float(sqlite3_column_double(rate, 1));
                    sqlite3_bind_int(sets, 1, sqlite3_column_int(rate, 0));
                    while (sqlite3_step(sets) == SQLITE_ROW)
                        if (columnText(sets, 0).compare(l.date) <= 0) r = float(sqlite3_column_double(sets, 1));
                    sqlite3_reset(sets);
                    sum += r;
                }
                // The rate row has to stay current until its tag has been bound for the dated
                // sets, so its reset comes after the inner walk.
                sqlite3_reset(rate);
            }
            sqlite3_reset(sc);
        }
    for (auto* s : {sc, rate, sets}) sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["checksum"] = sum / double(state.iterations());
    memoryCounters(state, before);
}

void InvTotals(benchmark::State& state)
{
    EngineRun run("CVLBNW");
    auto inventory = run.db.openRecordset(QStringLiteral("INVENTORY"));
    auto invtrans = run.db.openRecordset(QStringLiteral("INVTRANS"));
    const double before = maxRssMb();
    // An empty string is the success result, and any text marks the benchmark as failed. The
    // transactions do not change between iterations, so each one recomputes the same totals.
    for (auto _ : state)
        if (!cvlInvTotalsUpdate(inventory, invtrans, kItem).isEmpty()) state.SkipWithError("the totals failed");
    // After the timing, the item is found again by its tag and its total read back from the table.
    // The counter therefore shows what was stored. The index has to be chosen before the seek that
    // uses it.
    inventory.setIndex(QStringLiteral("INVISNTAG"));
    inventory.seek(QStringLiteral("="), {Value::longValue(kItem)});
    state.counters["available"] = inventory[QStringLiteral("AVAILABLE")].value().toDouble();
    state.SetItemsProcessed(state.iterations() * kPerItem);
    state.counters["boxes"] = run.desk.boxes;
    memoryCounters(state, before);
}

void InvTotalsFloor(benchmark::State& state)
{
    sqlite3* db = openFloor();
    sqlite3_stmt *walk = nullptr, *write = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT doctype, itemtype, quantity FROM invtrans WHERE isntag=? "
                       "ORDER BY isntag, ldate COLLATE NOCASE",
                       -1, &walk, nullptr);
    // The subquery picks a single row id, so one item row is written even if several carried the
    // tag. No BEGIN surrounds it, so each execution is a transaction of its own.
    sqlite3_prepare_v2(db,
                       "UPDATE inventory SET available=?, onorder=?, issued=?, invadjustments=? WHERE id="
                       "(SELECT id FROM inventory WHERE isntag=? ORDER BY isntag LIMIT 1)",
                       -1, &write, nullptr);
    const double before = maxRssMb();
    // Lives outside the loop because it is reported after it, and is set back to zero in each
    // iteration so that totals do not pile up.
    float available = 0;
    for (auto _ : state) {
        float onOrder = 0, issued = 0, adjustments = 0;
        available = 0;
        sqlite3_bind_int(walk, 1, kItem);
        while (sqlite3_step(walk) == SQLITE_ROW) {
            const QString doc = columnText(walk, 0), type = columnText(walk, 1);
            const float q = float(sqlite3_column_double(walk, 2));
            // This case replaces the available quantity and clears the other three totals, while
            // the others add or subtract. That makes the result depend on the order of the rows,
            // which is why the walk is by date.
            if (doc == QLatin1String("PI")) available = q, onOrder = issued = adjustments = 0;
            else if (doc == QLatin1String("PO") && type == QLatin1String("RQI")) onOrder += q;
            else if (doc == QLatin1String("PO") && type == QLatin1String("REC")) available += q, onOrder -= q;
            else if (doc == QLatin1String("IA")) available += q, adjustments += q;
            else if (doc == QLatin1String("MT") && type == QLatin1String("MTD")) available -= q;
            else if (doc == QLatin1String("MT") && type == QLatin1String("MTC")) available += q;
            else if (doc == QLatin1String("MR") || doc == QLatin1String("MI")) available -= q;
            else if (doc == QLatin1String("RO")) available -= q, issued += q;
            else state.SkipWithError("invalid code");
        }
        sqlite3_reset(walk);
        sqlite3_bind_double(write, 1, available);
        sqlite3_bind_double(write, 2, onOrder);
        sqlite3_bind_double(write, 3, issued);
        sqlite3_bind_double(write, 4, adjustments);
        sqlite3_bind_int(write, 5, kItem);
        // This step commits by itself, so each iteration includes one synced write of the item.
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    for (auto* s : {walk, write}) sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kPerItem);
    state.counters["available"] = available;
    memoryCounters(state, before);
}

}   // namespace

// Real time is reported because waiting for the disk to sync does not count as processor time. The
// iteration count is left to the library, since a pass leaves its tables ready for the next.
BENCHMARK(HourlyRateFloor)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(HourlyRate)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(InvTotalsFloor)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(InvTotals)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();

int main(int argc, char** argv)
{
    rtbench::announceSide();
    // Qt reads this variable when the application object is constructed, so it is set beforehand.
    // A value already in the environment is kept, and otherwise offscreen lets the program run
    // without a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Constructed before the benchmarks run and alive until they have finished. It also takes Qt's
    // own options out of argv before the rest is passed on.
    QApplication app(argc, argv);
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}
