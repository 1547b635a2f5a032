// The fill of the period download database beside its floor.
//
// - Fill: runPeriodCopy (the copy window's run) from a module database of $RIGTALLY_BENCH_ROWS
//   (default 1,000,000) usage lines over 20 periods (a twentieth each) and a twentieth as many rows
//   in its other tables (at a million: 25,000 equipment, 12,500 categories, 12,500 subcategories)
//   into a download database that holds the previous fill: every
//   download table emptied and filled again, the usage table with one period, all in one
//   transaction over both files, a row callback after every row read as the window has.
// - FillFloor: the same copy done directly on SQLite, on plain copies of the same two files (every
//   table with every field, row and index; none of the storage's key columns or triggers, as the
//   engine writes with triggers off and keeps its key columns itself): the download file attached
//   to the module file's connection, then in one transaction DELETE and INSERT ... SELECT of the
//   fields both tables have, table by table (the usage table WHERE PETAG = the period, through
//   its index).
//
// Every benchmark runs 5 repetitions; the counters give the rows copied and the process's peak
// memory before and after. The files are built once into $RIGTALLY_BENCH_DIR/periodcopy/<lines>
// (default /dev/shm/rigtally-bench-periodcopy/<lines>, else the temp folder).

#include "benchreps.h"
#include "equipment/periodcopy.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"
#include "floortables.h"
#include "platform/ui/seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using rt::db::Value;

namespace {

int lines()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_ROWS");
    return n > 0 ? n : rtbench::sized(1000000, 2000);
}

const int kLines = lines();
constexpr int kPeriods = 20;
constexpr int kPeriod = 7;
const int kEquipment = std::max(1, kLines / 40);
const int kCategories = std::max(1, kLines / 80);
const int kSubcats = std::max(1, kLines / 80);

QString pathOf(const char* folder, const char* file)
{
    static const QString dir = rtbench::benchDir(QStringLiteral("periodcopy/%1").arg(kLines));
    QDir().mkpath(dir + QStringLiteral("/floor"));
    return dir + QStringLiteral("/%1/%2").arg(QLatin1String(folder), QLatin1String(file));
}

void buildSite()
{
    if (rtbench::holdsRows(pathOf("site", "CVLRGT.mdb"), QStringLiteral("ETLIST"), kLines)) return;
    rtbench::createSite(pathOf("site", "").chopped(1), {"CVLRGT", "RGTDL"});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto db = ws.openDatabase(pathOf("site", "CVLRGT.mdb"));
    ws.beginTrans();
    auto et = db.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < kLines; ++i) {
        const int day = 1 + i % 7;
        et.addNew();
        et[QStringLiteral("ETTAG")].setValue(Value::longValue(i + 1));
        et[QStringLiteral("EQTAG")].setValue(Value::longValue(1 + i % kEquipment));
        et[QStringLiteral("CONO")].setValue(Value::integer(1 + i % 2));
        et[QStringLiteral("JOBNO")].setValue(QStringLiteral("%1").arg(100 * (1 + (i / 7) % 5), 5));
        et[QStringLiteral("CREW")].setValue(Value::integer(1 + i % 20));
        et[QStringLiteral("COSTCODEA")].setValue(QStringLiteral("%1").arg(i % 40, 6));
        et[QStringLiteral("CATTAG")].setValue(Value::integer(1 + i % kCategories));
        et[QStringLiteral("SCTAG")].setValue(Value::integer(1 + i % kSubcats));
        et[QStringLiteral("RATECODE")].setValue(QStringLiteral("A"));
        et[QStringLiteral("ET")].setValue(Value::single(float(1 + i % 9) * 0.5f));
        et[QStringLiteral("FDATE")].setValue(QStringLiteral("01/%1/2024").arg(day, 2, 10, QLatin1Char('0')));
        et[QStringLiteral("LDATE")].setValue(QStringLiteral("202401%1").arg(day, 2, 10, QLatin1Char('0')));
        et[QStringLiteral("PETAG")].setValue(Value::integer(1 + i % kPeriods));
        et.update();
    }
    auto eq = db.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int i = 1; i <= kEquipment; ++i) {
        eq.addNew();
        eq[QStringLiteral("EQTAG")].setValue(Value::longValue(i));
        eq[QStringLiteral("EQNO")].setValue(QStringLiteral("EQ-%1").arg(i));
        eq[QStringLiteral("RNAME")].setValue(QStringLiteral("Machine %1").arg(i));
        eq.update();
    }
    auto cat = db.openRecordset(QStringLiteral("CATCODES"));
    for (int i = 1; i <= kCategories; ++i) {
        cat.addNew();
        cat[QStringLiteral("CATTAG")].setValue(Value::integer(i));
        cat[QStringLiteral("CONO")].setValue(Value::integer(1));
        cat[QStringLiteral("CATCODE")].setValue(QStringLiteral("C%1").arg(i));
        cat.update();
    }
    auto sub = db.openRecordset(QStringLiteral("SUBCATS"));
    for (int i = 1; i <= kSubcats; ++i) {
        sub.addNew();
        sub[QStringLiteral("SCTAG")].setValue(Value::integer(i));
        sub[QStringLiteral("CATTAG")].setValue(Value::integer(1 + i % kCategories));
        sub[QStringLiteral("SUBCAT")].setValue(QStringLiteral("S%1").arg(i));
        sub.update();
    }
    ws.commitTrans(true);
    ws.close();
}

void build()
{
    buildSite();
    // The floor works on plain copies of its own of the two files (bench/floortables.h: every
    // table with every field, row and index, none of the storage's key columns or triggers), so
    // that neither run changes the other's files and the floor keeps the indexes the copy writes.
    // They are made once (rtbench::makeOnce: under the site's lock held alone).
    rtbench::makeOnce(pathOf("site", "").chopped(1),
                      {pathOf("floor", "CVLRGT.sqlite"), pathOf("floor", "RGTDL.sqlite")}, [] {
                          rtbench::copyAsPlainTables(pathOf("site", "CVLRGT.mdb"), pathOf("floor", "CVLRGT.sqlite"));
                          rtbench::copyAsPlainTables(pathOf("site", "RGTDL.mdb"), pathOf("floor", "RGTDL.sqlite"));
                      });
}

void Fill(benchmark::State& state)
{
    rtbench::InstalledDesk desk;
    const double before = rtbench::maxRssMb();
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto module = ws.openDatabase(pathOf("site", "CVLRGT.mdb"));
    auto download = ws.openDatabase(pathOf("site", "RGTDL.mdb"));
    std::int64_t rows = 0;
    PeriodCopyEvents events;
    events.row = [&rows](std::int64_t) {
        ++rows;
        return true;
    };
    for (auto _ : state) {
        rows = 0;
        if (!runPeriodCopy(ws, module, download, true, kPeriod, events)) state.SkipWithError("stopped");
    }
    ws.close();
    state.counters["rows_read"] = double(rows);
    state.counters["lines_copied"] = double(rt::db::Workspace::create(QStringLiteral("wksCOUNT"))
                                                .openDatabase(pathOf("site", "RGTDL.mdb"))
                                                .openRecordset(QStringLiteral("ETLIST"))
                                                .recordCount());
    state.counters["boxes"] = desk.boxes;
    rtbench::peakMemoryCounters(state, before);
}

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", err ? err : "?");
        sqlite3_free(err);
    }
}

QStringList columnsOf(sqlite3* db, const QString& schema, const QString& table)
{
    QStringList out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(schema, table).toUtf8().constData(), -1,
                       &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    return out;
}

void FillFloor(benchmark::State& state)
{
    // The tables and the fields both sides have, found outside the timing.
    QStringList tables;
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksLIST"));
        tables = periodCopyTables(ws.openDatabase(pathOf("site", "CVLRGT.mdb")));
        ws.close();
    }
    sqlite3* db = rtbench::openFloorFile(pathOf("floor", "CVLRGT.sqlite"));
    exec(db, QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL"));
    exec(db, QStringLiteral("ATTACH '%1' AS dl").arg(pathOf("floor", "RGTDL.sqlite")));
    exec(db, QStringLiteral("PRAGMA dl.journal_mode=DELETE; PRAGMA dl.synchronous=FULL"));
    QStringList statements;
    for (const QString& t : tables) {
        const QStringList theirs = columnsOf(db, QStringLiteral("dl"), t);
        QStringList common;
        for (const QString& c : columnsOf(db, QStringLiteral("main"), t))
            if (theirs.contains(c, Qt::CaseInsensitive)) common << QStringLiteral("\"%1\"").arg(c);
        const QString list = common.join(',');
        statements << QStringLiteral("DELETE FROM dl.\"%1\"").arg(t);
        // The usage lines of the period through the index on it (PETAG leads the usage table's).
        statements << QStringLiteral("INSERT INTO dl.\"%1\"(%2) SELECT %2 FROM main.\"%1\"%3")
                          .arg(t, list,
                               t == QLatin1String("ETLIST") ? QStringLiteral(" WHERE \"PETAG\"=%1").arg(kPeriod)
                                                            : QString());
    }
    const double before = rtbench::maxRssMb();
    for (auto _ : state) {
        exec(db, QStringLiteral("BEGIN"));
        for (const QString& s : statements) exec(db, s);
        exec(db, QStringLiteral("COMMIT"));
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM dl.\"ETLIST\"", -1, &s, nullptr);
    sqlite3_step(s);
    state.counters["lines_copied"] = double(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    rtbench::peakMemoryCounters(state, before);
}

}   // namespace

BENCHMARK(FillFloor)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->Iterations(1)->UseRealTime();
BENCHMARK(Fill)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->Iterations(1)->UseRealTime();

int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv, build); }
