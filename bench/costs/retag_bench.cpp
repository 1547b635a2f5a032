// The period-ending re-tag utilities over a job site of $RIGTALLY_BENCH_ROWS (default 200,000)
// time cards and as many usage lines, with 1,000 weekly periods: "Reset Period Endings" (time
// cards and usage lines) and "Refresh Equipment Usage Database" (usage lines), each run through
// its window as a user would (load, Begin, the closing box answered), beside the floor: the same
// logical work done directly on SQLite with prepared statements, on tables of the same rows and
// indexes, each row's change committed on its own as the utilities commit it. Every benchmark
// runs 5 repetitions; the counters give the process's peak memory before and after.
//
// The site is built once into $RIGTALLY_BENCH_DIR/costs (default /dev/shm/rigtally-bench-costs,
// else the temp folder) and reused; the tags are cleared again before each run, outside the timing.

#include "benchreps.h"
#include "costs/frmRGTUTILETREF.h"
#include "costs/frmUtilRPE.h"
#include "platform/db/engine.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include <QDate>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using rt::db::Value;

namespace {

const int kPeriods = rtbench::sized(1000, 10);
// Periods run on from here without gaps: period 1 covers 01/02/2000 to 01/08/2000, and 1,000
// periods cover 7,000 days. dayOf stays within that span, so each generated date belongs to
// exactly one period.
const QDate kFirstDay(2000, 1, 2);   // the first day of period 1, which ends a week later

int rows()
{
    // An unset or non-numeric variable reads as 0, so it falls back to the default just as zero or
    // a negative number does.
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_ROWS");
    return n > 0 ? n : rtbench::sized(200000, 200);
}

// The row count is part of the path, so runs of different sizes keep separate sites and floors and
// don't overwrite each other's data.
QString benchDir() { return rtbench::benchDir(QStringLiteral("costs/%1").arg(rows())); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString siteDb(const char* name) { return site() + QStringLiteral("/%1.mdb").arg(QLatin1String(name)); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }

// Row i's date, spread over all periods so that neighbouring rows fall in different ones.
QDate dayOf(int i) { return kFirstDay.addDays((std::int64_t(i) * 7919) % (kPeriods * 7)); }
// floorWalk parses FDATE text with this same format; change one without the other and its dates
// turn invalid, leaving rows untagged.
QString textOf(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

using rtbench::bindText;
using rtbench::exec;
using rtbench::maxRssMb;

// ------------------------------------------------------------------ the site

void buildSite()
{
    const int n = rows();
    // Both files must pass the check. If either does not hold n rows, the whole site is built
    // again, so cards and usage lines come from the same build.
    if (rtbench::holdsRows(siteDb("CVLRGT"), QStringLiteral("ETLIST"), n) &&
        rtbench::holdsRows(siteDb("MAIN"), QStringLiteral("TCLIST"), n))
        return;
    rtbench::createSite(site(), {"MAIN", "CVLSYS", "CVLRGT"});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(siteDb("MAIN"));
    auto rgt = ws.openDatabase(siteDb("CVLRGT"));
    // Both databases are opened in this one workspace, so a single transaction covers the periods,
    // the cards and the usage lines up to commitTrans below.
    ws.beginTrans();
    auto pe = main.openRecordset(QStringLiteral("PELIST"));
    for (int p = 0; p < kPeriods; ++p) {
        const QDate end = kFirstDay.addDays(7 * p + 6);
        pe.addNew();
        // Tags start at 1 because 0 marks a row that has no period yet.
        pe[QStringLiteral("PETAG")].setValue(Value::integer(p + 1));
        pe[QStringLiteral("FBDATE")].setValue(textOf(end.addDays(-6)));
        pe[QStringLiteral("FEDATE")].setValue(textOf(end));
        // The period's end as sortable text, 20000108 for period 1. buildFloor stores the same
        // form, and floorWalk looks periods up by it.
        pe[QStringLiteral("LDATE")].setValue(end.toString(QStringLiteral("yyyyMMdd")));
        pe.update();
    }
    auto tc = main.openRecordset(QStringLiteral("TCLIST"));
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < n; ++i) {
        tc.addNew();
        tc[QStringLiteral("TCTAG")].setValue(Value::longValue(i + 1));
        tc[QStringLiteral("CONO")].setValue(Value::integer(1));
        tc[QStringLiteral("JOBNO")].setValue(QStringLiteral("J%1").arg(i % 50));
        // With 1,000 periods, row 0 falls on 01/02/2000 in period 1, while row 1 is 7919 % 7000 =
        // 919 days later, 07/09/2002, in period 132.
        tc[QStringLiteral("FDATE")].setValue(textOf(dayOf(i)));
        tc[QStringLiteral("PETAG")].setValue(Value::integer(0));
        tc.update();
        et.addNew();
        et[QStringLiteral("ETTAG")].setValue(Value::longValue(i + 1));
        et[QStringLiteral("EQTAG")].setValue(Value::longValue(i % 300));
        et[QStringLiteral("CONO")].setValue(Value::integer(1));
        et[QStringLiteral("JOBNO")].setValue(QStringLiteral("J%1").arg(i % 50));
        et[QStringLiteral("COSTCODEA")].setValue(QStringLiteral("A%1").arg(i % 20));
        // The shift by 3 gives usage line i a different date from time card i. FDATE and LDATE
        // must use the same shift, as they are two forms of one date.
        et[QStringLiteral("FDATE")].setValue(textOf(dayOf(i + 3)));
        et[QStringLiteral("LDATE")].setValue(dayOf(i + 3).toString(QStringLiteral("yyyyMMdd")));
        et[QStringLiteral("PETAG")].setValue(Value::integer(0));
        et.update();
    }
    ws.commitTrans(true);
    ws.close();
}

// ------------------------------------------------------------------ the floor

void buildFloor()
{
    const int n = rows();
    // The expected total is 2n because tc and et get n rows each, 400,000 at the default size. A
    // null handle ends the build and leaves the floor file as it is.
    sqlite3* db = rtbench::openFloorToBuild(
        site(), floorPath(), "SELECT (SELECT count(*) FROM tc)+(SELECT count(*) FROM et)", 2 * std::int64_t(n));
    if (!db) return;
    // Six of the et indexes contain petag, so each tag written there also changes six index
    // entries, while no tc index contains it; adding or dropping one changes what the floor
    // measures. pe_ldate is NOCASE to match the lookup in floorWalk, which could not use the index
    // under another collation. The closing BEGIN opens the transaction that holds all the inserts
    // below.
    exec(db,
         "DROP TABLE IF EXISTS pe; DROP TABLE IF EXISTS tc; DROP TABLE IF EXISTS et;"
         "CREATE TABLE pe(id INTEGER PRIMARY KEY, petag INTEGER, fbdate TEXT, fedate TEXT, ldate TEXT);"
         "CREATE UNIQUE INDEX pe_ldate ON pe(ldate COLLATE NOCASE);"
         "CREATE UNIQUE INDEX pe_petag ON pe(petag);"
         "CREATE TABLE tc(id INTEGER PRIMARY KEY, tctag INTEGER, cono INTEGER, jobno TEXT, fdate TEXT, petag INTEGER);"
         "CREATE INDEX tc_cojob ON tc(cono, jobno COLLATE NOCASE);"
         "CREATE INDEX tc_tctag ON tc(tctag);"
         "CREATE TABLE et(id INTEGER PRIMARY KEY, ettag INTEGER, eqtag INTEGER, cono INTEGER, jobno TEXT,"
         " costcodea TEXT, costcodeb TEXT, costcodec TEXT, cattag INTEGER, fdate TEXT, ldate TEXT, petag INTEGER);"
         "CREATE INDEX et_ettag ON et(ettag);"
         "CREATE INDEX et_f1 ON et(eqtag, petag);"
         "CREATE INDEX et_list ON et(petag, cono, jobno, costcodea, costcodeb, costcodec);"
         "CREATE INDEX et_eq ON et(eqtag, cono, jobno, petag);"
         "CREATE INDEX et_eqa ON et(eqtag, cono, petag, ldate);"
         "CREATE INDEX et_eqb ON et(eqtag, cono, jobno, petag, ldate);"
         "CREATE INDEX et_equdate ON et(eqtag, ldate);"
         "CREATE INDEX et_ddr ON et(petag, cono, jobno, cattag);"
         "CREATE INDEX et_inv ON et(cono, jobno);"
         "BEGIN");
    sqlite3_stmt *pe = nullptr, *tc = nullptr, *et = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO pe(petag,fbdate,fedate,ldate) VALUES(?,?,?,?)", -1, &pe, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO tc(tctag,cono,jobno,fdate,petag) VALUES(?,1,?,?,0)", -1, &tc, nullptr);
    // costcodeb, costcodec and cattag are left out and stay NULL, although some of the indexes
    // include them.
    sqlite3_prepare_v2(db,
                       "INSERT INTO et(ettag,eqtag,cono,jobno,costcodea,fdate,ldate,petag) VALUES(?,?,1,?,?,?,?,0)", -1,
                       &et, nullptr);
    for (int p = 0; p < kPeriods; ++p) {
        const QDate end = kFirstDay.addDays(7 * p + 6);
        sqlite3_bind_int(pe, 1, p + 1);
        bindText(pe, 2, textOf(end.addDays(-6)));
        bindText(pe, 3, textOf(end));
        bindText(pe, 4, end.toString(QStringLiteral("yyyyMMdd")));
        sqlite3_step(pe);
        // A stepped statement has to be reset before it takes new bindings for the next row.
        sqlite3_reset(pe);
    }
    for (int i = 0; i < n; ++i) {
        sqlite3_bind_int(tc, 1, i + 1);
        bindText(tc, 2, QStringLiteral("J%1").arg(i % 50));
        bindText(tc, 3, textOf(dayOf(i)));
        sqlite3_step(tc);
        sqlite3_reset(tc);
        sqlite3_bind_int(et, 1, i + 1);
        sqlite3_bind_int(et, 2, i % 300);
        bindText(et, 3, QStringLiteral("J%1").arg(i % 50));
        bindText(et, 4, QStringLiteral("A%1").arg(i % 20));
        bindText(et, 5, textOf(dayOf(i + 3)));
        bindText(et, 6, dayOf(i + 3).toString(QStringLiteral("yyyyMMdd")));
        sqlite3_step(et);
        sqlite3_reset(et);
    }
    // Statements are finalized before the close, since sqlite3_close refuses a connection that
    // still has some open.
    for (auto* s : {pe, tc, et}) sqlite3_finalize(s);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Clears every tag, so that each run writes every row.
void clearTags(const QString& file, const char* sql)
{
    // The site's files are opened here as plain SQLite databases, without going through the
    // engine. The single UPDATE commits as a whole, unlike the row by row commits being timed.
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, sql);
    sqlite3_close(db);
}
void clearSite()
{
    clearTags(siteDb("MAIN"), "UPDATE \"TCLIST\" SET \"PETAG\"=0");
    clearTags(siteDb("CVLRGT"), "UPDATE \"ETLIST\" SET \"PETAG\"=0");
}

// Walks one table in stored order: each row's date to its period (the date or one of the six
// days after it ending a period), and the tag written by row id, each write committed alone.
std::int64_t floorWalk(sqlite3* db, const char* table)
{
    sqlite3_stmt *scan = nullptr, *seek = nullptr, *upd = nullptr;
    // A table name can't be a bound parameter, so it is joined into the text; the callers pass
    // only "tc" or "et". Walking by id keeps the open scan steady while rows are updated, because
    // the update never changes id.
    sqlite3_prepare_v2(db, QByteArray("SELECT id, fdate FROM ") + table + " ORDER BY id", -1, &scan, nullptr);
    sqlite3_prepare_v2(db, "SELECT petag FROM pe WHERE ldate=? COLLATE NOCASE", -1, &seek, nullptr);
    sqlite3_prepare_v2(db, QByteArray("UPDATE ") + table + " SET petag=? WHERE id=?", -1, &upd, nullptr);
    std::int64_t done = 0;
    while (sqlite3_step(scan) == SQLITE_ROW) {
        const std::int64_t id = sqlite3_column_int64(scan, 0);
        const QDate day = QDate::fromString(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, 1))), QStringLiteral("MM/dd/yyyy"));
        int tag = 0;
        // Tries the day itself, then up to six days on. Time card row 1, dated 07/09/2002, matches
        // at i = 4, when the key is 20020713, the end of period 132. An invalid date skips the
        // loop and leaves the tag at 0.
        for (int i = 0; i < 7 && tag == 0 && day.isValid(); ++i) {
            const QByteArray key = day.addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            sqlite3_bind_text(seek, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(seek) == SQLITE_ROW) tag = sqlite3_column_int(seek, 0);
            // Reset on a hit and on a miss alike, because the next key can't be bound while the
            // statement is still active.
            sqlite3_reset(seek);
        }
        // A row without a period is neither written nor counted, so the result is the number of
        // rows given a tag.
        if (tag != 0) {
            sqlite3_bind_int(upd, 1, tag);
            sqlite3_bind_int64(upd, 2, id);
            // No BEGIN surrounds the walk, so each update is its own commit. Wrapping the loop in
            // a transaction would remove the very cost the floor is there to show.
            sqlite3_step(upd);
            sqlite3_reset(upd);
            ++done;
        }
    }
    for (auto* s : {scan, seek, upd}) sqlite3_finalize(s);
    return done;
}

void clearFloor(sqlite3* db) { exec(db, "BEGIN; UPDATE tc SET petag=0; UPDATE et SET petag=0; COMMIT"); }

// ------------------------------------------------------------------ the runs

template <class Window>
void engineRun(benchmark::State& state, std::int64_t perRun)
{
    buildSite();
    rtbench::InstalledDesk desk;
    // Read after the build, so memory the build needed is already in the first figure.
    const double before = maxRssMb();
    for (auto _ : state) {
        state.PauseTiming();
        clearSite();
        state.ResumeTiming();
        // A new window is made for each pass, so its construction, loading and unloading are timed
        // along with the work itself.
        Window w;
        w.strDATAPATH = site();
        if (!w.load()) state.SkipWithError("the window did not load");
        // The button is found by object name, so a window type used here must have a QPushButton
        // called cmdBegin. click() runs directly connected handlers before it returns, so their
        // work is done before unload.
        w.template findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
        w.unload();
    }
    // The count is taken from perRun, not measured: the rows a full pass is expected to cover.
    // floorRun reports the rows it really wrote.
    state.SetItemsProcessed(state.iterations() * perRun);
    rtbench::peakMemoryCounters(state, before);
    state.counters["boxes"] = desk.boxes;
}

void floorRun(benchmark::State& state, bool timeCards)
{
    buildFloor();
    sqlite3* db = rtbench::openFloor(floorPath());
    const double before = maxRssMb();
    std::int64_t done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearFloor(db);
        state.ResumeTiming();
        // Resetting period endings walks the cards and then the usage lines; refreshing usage
        // walks the usage lines alone.
        if (timeCards) done += floorWalk(db, "tc");
        done += floorWalk(db, "et");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(done);
    rtbench::peakMemoryCounters(state, before);
}

// perRun is twice the row count here because this window handles both tables, against one table
// for RefreshUsage.
void ResetPeriodEndings(benchmark::State& st) { engineRun<frmUtilRPE>(st, 2 * std::int64_t(rows())); }
void ResetPeriodEndingsFloor(benchmark::State& st) { floorRun(st, true); }
void RefreshUsage(benchmark::State& st) { engineRun<frmRGTUTILETREF>(st, rows()); }
void RefreshUsageFloor(benchmark::State& st) { floorRun(st, false); }

}   // namespace

// One iteration per repetition makes each reported time a full pass over freshly cleared tags.
// Real time is used so that waiting on the disk at each commit counts, which CPU time would miss.
BENCHMARK(ResetPeriodEndingsFloor)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(ResetPeriodEndings)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(RefreshUsageFloor)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(RefreshUsage)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();

int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv); }
