// The deletion of one job with 200,000 time cards, 200,000 usage lines and 50,000 requisition
// items (500 requisitions of 100 items), as the deletion window runs it (rt::admin::JobDeletion:
// every table of the three databases scanned through its index, row by row, in one transaction
// over the three files, committed with the flush), beside the floor: the same rows deleted
// directly on SQLite, three files attached to one connection, each table's rows found with a raw
// cursor over an index on its keys and deleted by a prepared DELETE by row id, children before
// parents, in one committed transaction. Another job of the same number under a second company
// keeps as many rows again in each table. Each runs 3 repetitions on fresh copies of the files.
//
// The files are built once into $RIGTALLY_BENCH_DIR/deljob (default /dev/shm/rigtally-bench-deljob).

#include "benchreps.h"
#include "admin/jobdeletion.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using rt::db::Value;

namespace {

const int kTimeCards = rtbench::sized(200000, 200);
const int kUsage = rtbench::sized(200000, 200);
const int kRequisitions = rtbench::sized(500, 5);
constexpr int kItemsEach = 100;
const QString kJob = QStringLiteral("      42");

QString dir() { return rtbench::benchDir(QStringLiteral("deljob")); }
QString base(const char* name)
{
    return dir() + QStringLiteral("/site/") + QLatin1String(name) + QStringLiteral(".base");
}
QString file(const char* name)
{
    return dir() + QStringLiteral("/site/") + QLatin1String(name) + QStringLiteral(".mdb");
}
QString floorBase(const char* name)
{
    return dir() + QStringLiteral("/floor-") + QLatin1String(name) + QStringLiteral(".base");
}
QString floorFile(const char* name)
{
    return dir() + QStringLiteral("/floor-") + QLatin1String(name) + QStringLiteral(".sqlite");
}

void copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

void buildSite()
{
    if (rtbench::holdsRows(base("MAIN"), QStringLiteral("TCLIST"), 2 * kTimeCards)) return;
    rtbench::createSite(dir() + QStringLiteral("/site"), {"MAIN", "CVLBNW", "CVLRGT"});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto m = ws.openDatabase(file("MAIN"));
    auto b = ws.openDatabase(file("CVLBNW"));
    auto r = ws.openDatabase(file("CVLRGT"));
    ws.beginTrans();
    for (int co : {1, 2}) {
        auto jobs = m.openRecordset(QStringLiteral("JOBLIST"));
        rtbench::addRow(jobs, {{"CONO", Value::integer(co)}, {"JOBNO", kJob}, {"JOBNAME", "Bench"}});
        auto tc = m.openRecordset(QStringLiteral("TCLIST"));
        for (int i = 0; i < kTimeCards; ++i)
            rtbench::addRow(
                tc, {{"TCTAG", Value::longValue(co * 1000000 + i)}, {"CONO", Value::integer(co)}, {"JOBNO", kJob}});
        auto et = r.openRecordset(QStringLiteral("ETLIST"));
        for (int i = 0; i < kUsage; ++i)
            rtbench::addRow(
                et, {{"ETTAG", Value::longValue(co * 1000000 + i)}, {"CONO", Value::integer(co)}, {"JOBNO", kJob}});
        auto req = b.openRecordset(QStringLiteral("REQLIST"));
        auto rqi = b.openRecordset(QStringLiteral("RQILIST"));
        for (int q = 0; q < kRequisitions; ++q) {
            const int reqTag = co * 1000000 + q;
            rtbench::addRow(req, {{"REQTAG", Value::longValue(reqTag)}, {"CONO", Value::integer(co)}, {"JOBNO", kJob}});
            for (int i = 0; i < kItemsEach; ++i)
                rtbench::addRow(rqi, {{"RQITAG", Value::longValue(reqTag * 100 + i)},
                                      {"REQTAG", Value::longValue(reqTag)},
                                      {"POTAG", Value::longValue(0)}});
        }
    }
    ws.commitTrans(true);
    ws.close();
    for (const char* name : {"MAIN", "CVLBNW", "CVLRGT"}) copyFresh(file(name), base(name));
}

// The floor's tables hold the fields the site's rows are given and those the tables' indexes
// cover, with every index of the table's definition, so that each delete keeps as many indexes as
// the program's does (texts compared without case, as the engine's indexes compare them).
void makeFloor()
{
    sqlite3* db = rtbench::openFloorFile(floorBase("main"));
    rtbench::exec(db, ("ATTACH '" + floorBase("bnw").toUtf8() + "' AS bnw").constData());
    rtbench::exec(db, ("ATTACH '" + floorBase("rgt").toUtf8() + "' AS rgt").constData());
    rtbench::exec(db,
                  "CREATE TABLE tc(tctag INTEGER, cono INTEGER, jobno TEXT);"
                  "CREATE TABLE rgt.et(ettag INTEGER, cono INTEGER, jobno TEXT, eqtag INTEGER, petag INTEGER,"
                  " costcodea TEXT, costcodeb TEXT, costcodec TEXT, ldate TEXT, cattag INTEGER, sctag INTEGER);"
                  "CREATE TABLE bnw.req(reqtag INTEGER, cono INTEGER, jobno TEXT);"
                  "CREATE TABLE bnw.rqi(rqitag INTEGER, reqtag INTEGER, potag INTEGER, rgtromtag INTEGER);"
                  "CREATE TABLE job(cono INTEGER, jobno TEXT, jobname TEXT); BEGIN");
    rtbench::Stmt tc(db, "INSERT INTO tc VALUES(?,?,?)"), et(db, "INSERT INTO et(ettag,cono,jobno) VALUES(?,?,?)"),
        req(db, "INSERT INTO req VALUES(?,?,?)"), rqi(db, "INSERT INTO rqi(rqitag,reqtag,potag) VALUES(?,?,0)"),
        job(db, "INSERT INTO job VALUES(?,?,'Bench')");
    auto row3 = [](rtbench::Stmt& s, std::int64_t a, std::int64_t b) {
        sqlite3_bind_int64(s.s, 1, a);
        sqlite3_bind_int64(s.s, 2, b);
        rtbench::bindText(s.s, 3, kJob);
        s.step();
        s.reset();
    };
    for (int co : {1, 2}) {
        sqlite3_bind_int(job.s, 1, co);
        rtbench::bindText(job.s, 2, kJob);
        job.step();
        job.reset();
        for (int i = 0; i < kTimeCards; ++i) row3(tc, co * 1000000 + i, co);
        for (int i = 0; i < kUsage; ++i) row3(et, co * 1000000 + i, co);
        for (int q = 0; q < kRequisitions; ++q) {
            const std::int64_t reqTag = co * 1000000 + q;
            row3(req, reqTag, co);
            for (int i = 0; i < kItemsEach; ++i) {
                sqlite3_bind_int64(rqi.s, 1, reqTag * 100 + i);
                sqlite3_bind_int64(rqi.s, 2, reqTag);
                rqi.step();
                rqi.reset();
            }
        }
    }
    rtbench::exec(db,
                  "COMMIT;"
                  // TCLIST: TCCOJOB, TCLIST, TCTAG
                  "CREATE INDEX tc_cojob ON tc(cono, jobno COLLATE NOCASE);"
                  "CREATE INDEX tc_list ON tc(cono, jobno COLLATE NOCASE, tctag);"
                  "CREATE INDEX tc_tag ON tc(tctag);"
                  // ETLIST: ETTAG, ETFILTER1, ETLIST, ETEQTAG, ETEQTAGA, ETEQTAGB, ETEQUDATE, ETDDR, ETINV, SCTAG
                  "CREATE INDEX rgt.et_tag ON et(ettag);"
                  "CREATE INDEX rgt.et_filter1 ON et(eqtag, petag);"
                  "CREATE INDEX rgt.et_list ON et(petag, cono, jobno COLLATE NOCASE, costcodea COLLATE NOCASE,"
                  " costcodeb COLLATE NOCASE, costcodec COLLATE NOCASE);"
                  "CREATE INDEX rgt.et_eqtag ON et(eqtag, cono, jobno COLLATE NOCASE, petag);"
                  "CREATE INDEX rgt.et_eqtaga ON et(eqtag, cono, petag, ldate COLLATE NOCASE);"
                  "CREATE INDEX rgt.et_eqtagb ON et(eqtag, cono, jobno COLLATE NOCASE, petag, ldate COLLATE NOCASE);"
                  "CREATE INDEX rgt.et_equdate ON et(eqtag, ldate COLLATE NOCASE);"
                  "CREATE INDEX rgt.et_ddr ON et(petag, cono, jobno COLLATE NOCASE, cattag, ldate COLLATE NOCASE, eqtag);"
                  "CREATE INDEX rgt.et_inv ON et(cono, jobno COLLATE NOCASE);"
                  "CREATE INDEX rgt.et_sctag ON et(sctag);"
                  // REQLIST: REQTAG, REQLIST
                  "CREATE INDEX bnw.req_tag ON req(reqtag);"
                  "CREATE INDEX bnw.req_list ON req(cono, jobno COLLATE NOCASE, reqtag);"
                  // RQILIST: RQIPO, RQITAG, RQIRGTROMTAG, RQIREQLINENO, RQIPOITEMNO
                  "CREATE INDEX bnw.rqi_po ON rqi(potag, rqitag);"
                  "CREATE INDEX bnw.rqi_tag ON rqi(rqitag);"
                  "CREATE INDEX bnw.rqi_rom ON rqi(rgtromtag);"
                  "CREATE INDEX bnw.rqi_line ON rqi(reqtag, rqitag);"
                  "CREATE INDEX bnw.rqi_poitem ON rqi(potag, rqitag);"
                  // JOBLIST: JOBLIST, JOBNAME
                  "CREATE INDEX job_k ON job(cono, jobno COLLATE NOCASE);"
                  "CREATE INDEX job_name ON job(cono, jobname COLLATE NOCASE)");
    sqlite3_close(db);
}

// Made once (rtbench::makeOnce: under the site's lock held alone).
void buildFloor()
{
    // an index of the definitions names the floor as built now; an older floor lacks it
    rtbench::makeOnce(
        dir() + QStringLiteral("/site"), {floorBase("bnw"), floorBase("rgt"), floorBase("main")}, makeFloor,
        [] {
            return rtbench::floorHolds(floorBase("main"), "SELECT count(*) FROM tc INDEXED BY tc_tag", 2 * kTimeCards);
        },
        rtbench::Made::ofOwnRows);
}

void BM_DeleteJob(benchmark::State& state)
{
    const rtbench::Turn turn(dir());   // the working copies: one run's at a time
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* name : {"MAIN", "CVLBNW", "CVLRGT"}) copyFresh(base(name), file(name));
        state.ResumeTiming();
        auto ws = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        auto m = ws.openDatabase(file("MAIN"));
        auto b = ws.openDatabase(file("CVLBNW"));
        auto r = ws.openDatabase(file("CVLRGT"));
        rt::admin::JobDeletion deletion(m, b, r);
        QString label;
        deletion.setProgress([&](const QString& t) { label = t; });
        ws.beginTrans();
        const auto lines = deletion.deleteJob(1, kJob, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        ws.commitTrans(true);
        ws.close();
        if (lines.first().count != kTimeCards) state.SkipWithError("the time cards were not all deleted");
    }
}

// The floor: per table, a raw cursor over the index on the keys collects the row ids, each row is
// deleted by a prepared DELETE (a requisition's items first), one transaction, committed.
void BM_DeleteJobFloor(benchmark::State& state)
{
    const rtbench::Turn turn(dir());   // the working copies: one run's at a time
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* name : {"main", "bnw", "rgt"}) copyFresh(floorBase(name), floorFile(name));
        state.ResumeTiming();
        sqlite3* db = rtbench::openFloor(floorFile("main"));
        rtbench::exec(db, ("ATTACH '" + floorFile("bnw").toUtf8() + "' AS bnw").constData());
        rtbench::exec(db, ("ATTACH '" + floorFile("rgt").toUtf8() + "' AS rgt").constData());
        rtbench::exec(db, "PRAGMA bnw.journal_mode=DELETE; PRAGMA rgt.journal_mode=DELETE; BEGIN");
        auto scan = [&](const char* select, const char* remove, const std::function<void(sqlite3_stmt*)>& children) {
            rtbench::Stmt s(db, select), d(db, remove);
            sqlite3_bind_int(s.s, 1, 1);
            rtbench::bindText(s.s, 2, kJob);
            while (s.step()) {
                if (children) children(s.s);
                sqlite3_bind_int64(d.s, 1, sqlite3_column_int64(s.s, 0));
                sqlite3_step(d.s);
                sqlite3_reset(d.s);
            }
        };
        scan("SELECT rowid FROM tc INDEXED BY tc_cojob WHERE cono=? AND jobno=? COLLATE NOCASE",
             "DELETE FROM tc WHERE rowid=?", {});
        rtbench::Stmt items(db, "SELECT rowid FROM rqi INDEXED BY rqi_line WHERE reqtag=?"),
            dropItem(db, "DELETE FROM rqi WHERE rowid=?");
        scan("SELECT rowid, reqtag FROM req INDEXED BY req_list WHERE cono=? AND jobno=? COLLATE NOCASE",
             "DELETE FROM req WHERE rowid=?", [&](sqlite3_stmt* s) {
                 sqlite3_bind_int64(items.s, 1, sqlite3_column_int64(s, 1));
                 while (items.step()) {
                     sqlite3_bind_int64(dropItem.s, 1, sqlite3_column_int64(items.s, 0));
                     sqlite3_step(dropItem.s);
                     sqlite3_reset(dropItem.s);
                 }
                 items.reset();
             });
        scan("SELECT rowid FROM et INDEXED BY et_inv WHERE cono=? AND jobno=? COLLATE NOCASE",
             "DELETE FROM et WHERE rowid=?", {});
        scan("SELECT rowid FROM job INDEXED BY job_k WHERE cono=? AND jobno=? COLLATE NOCASE",
             "DELETE FROM job WHERE rowid=?", {});
        rtbench::exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

BENCHMARK(BM_DeleteJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(rtbench::repetitions(3));
BENCHMARK(BM_DeleteJobFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(rtbench::repetitions(3));

}   // namespace

int main(int argc, char** argv)
{
    return rtbench::runBenchmarks(argc, argv, [] {
        QDir().mkpath(dir() + QStringLiteral("/program"));
        QDir::setCurrent(dir() + QStringLiteral("/program"));
        buildSite();
        buildFloor();
    });
}
