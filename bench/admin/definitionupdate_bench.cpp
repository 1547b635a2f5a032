// The definition update on a table of 1,000,000 rows: a text field shrunk from 20 to 10 (size
// change) and a text field of digits turned into a Long (type conversion), each made by the
// update of the database as a run makes it (snapshot, table pass, the index rebuilt by the index
// pass), beside the floor: the same work directly on SQLite (the index dropped, every row's value
// read with a raw cursor, converted and written back with a prepared update, the index built
// again, in one committed transaction). Each runs 3 repetitions on a fresh copy of the table.
//
// The files are built once into $RIGTALLY_BENCH_DIR/dbu (default /dev/shm/rigtally-bench-dbu).

#include "benchreps.h"
#include "admin/definitionupdate.h"
#include "core/qvfunctions.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include "platform/schema/builder.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using rt::db::FieldType;
using rt::db::Value;

namespace {

const int kRows = rtbench::sized(1000000, 1000);

QString benchDir() { return rtbench::benchDir(QStringLiteral("dbu")); }
QString program() { return benchDir() + QStringLiteral("/program"); }
QString basePath() { return benchDir() + QStringLiteral("/BASE.mdb"); }
QString targetPath() { return benchDir() + QStringLiteral("/TESTDB.mdb"); }
QString floorBase() { return benchDir() + QStringLiteral("/floor-base.sqlite"); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }

QString code(int i) { return QStringLiteral("CODE%1").arg(i, 12, 10, QLatin1Char('0')); }   // 16 characters

void copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

// T: K Long (indexed), C Text 20, N Text 10 holding digits.
void build()
{
    QDir().mkpath(program());
    QDir::setCurrent(program());
    // the program folder, the base file and the floor's made once (rtbench::makeOnce: under the
    // folder's lock held alone)
    rtbench::makeOnce(
        benchDir(), {program() + QStringLiteral("/CVLDEF.mdb")}, [] { rt::schema::createProgramFolder(program()); }, {},
        rtbench::Made::ofOwnRows);
    auto makeBase = [] {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
        auto db = ws.createDatabase(basePath());
        auto td = db.createTableDef(QStringLiteral("T"));
        td.fields().append(td.createField(QStringLiteral("K"), FieldType::Long));
        td.fields().append(td.createField(QStringLiteral("C"), FieldType::Text, 20));
        td.fields().append(td.createField(QStringLiteral("N"), FieldType::Text, 10));
        auto ix = td.createIndex(QStringLiteral("T"));
        ix.fields().append(ix.createField(QStringLiteral("K")));
        td.indexes().append(ix);
        db.tableDefs().append(td);
        ws.beginTrans();
        auto rs = db.openRecordset(QStringLiteral("T"));
        for (int i = 0; i < kRows; ++i) {
            rs.addNew();
            rs[QStringLiteral("K")].setValue(i);
            rs[QStringLiteral("C")].setValue(code(i));
            rs[QStringLiteral("N")].setValue(QString::number(i));
            rs.update();
        }
        ws.commitTrans(true);
        ws.close();
    };
    rtbench::makeOnce(
        benchDir(), {basePath()}, makeBase,
        [] { return rtbench::holdsRows(basePath(), QStringLiteral("T"), kRows); }, rtbench::Made::ofOwnRows);
    if (sqlite3* f = rtbench::openFloorToBuild(benchDir(), floorBase(), "SELECT count(*) FROM t", kRows)) {
        rtbench::exec(f, "DROP TABLE IF EXISTS t; CREATE TABLE t(k INTEGER, c TEXT, n TEXT); BEGIN");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f, "INSERT INTO t VALUES(?,?,?)", -1, &s, nullptr);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int(s, 1, i);
            rtbench::bindText(s, 2, code(i));
            rtbench::bindText(s, 3, QString::number(i));
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        rtbench::exec(f, "COMMIT; CREATE INDEX t_k ON t(k)");
        sqlite3_close(f);
    }
}

// The definitions of TESTDB: K and the index as they are, C and N as given.
void define(int cSize, FieldType nType, int nSize)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksDEF"));
    auto def = ws.openDatabase(program() + QStringLiteral("/CVLDEF.mdb"));
    qvWriteTogether(ws, [&] {
        for (const char* table : {"NEWDEF", "NEWINDEXES"}) {
            auto rs = def.openRecordset(QString::fromLatin1(table));
            rs.setIndex(QString::fromLatin1(table));
            for (rs.seek(QStringLiteral(">="), {QStringLiteral("TESTDB")});
                 !rs.eof() && rs[QStringLiteral("DBNAME")].value().toString().trimmed() == QStringLiteral("TESTDB");
                 rs.moveNext())
                rs.remove();
        }
        auto nd = def.openRecordset(QStringLiteral("NEWDEF"));
        const struct {
            const char* f;
            FieldType t;
            int size, opos;
        } fields[] = {{"K", FieldType::Long, 4, 1}, {"C", FieldType::Text, cSize, 2}, {"N", nType, nSize, 3}};
        for (const auto& f : fields) {
            nd.addNew();
            nd[QStringLiteral("DBNAME")].setValue(QStringLiteral("TESTDB"));
            nd[QStringLiteral("TNAME")].setValue(QStringLiteral("T"));
            nd[QStringLiteral("FNAME")].setValue(QString::fromLatin1(f.f));
            nd[QStringLiteral("FSIZE")].setValue(Value::integer(f.size));
            nd[QStringLiteral("FTYPE")].setValue(Value::integer(int(f.t)));
            nd[QStringLiteral("OPOS")].setValue(Value::integer(f.opos));
            nd.update();
        }
        auto ni = def.openRecordset(QStringLiteral("NEWINDEXES"));
        ni.addNew();
        ni[QStringLiteral("DBNAME")].setValue(QStringLiteral("TESTDB"));
        ni[QStringLiteral("TNAME")].setValue(QStringLiteral("T"));
        ni[QStringLiteral("IName")].setValue(QStringLiteral("T"));
        ni[QStringLiteral("KEYSTRING")].setValue(QStringLiteral("K"));
        ni[QStringLiteral("IKEY01")].setValue(QStringLiteral("K"));
        for (int k = 2; k <= 10; ++k)
            ni[QStringLiteral("IKEY%1").arg(k, 2, 10, QLatin1Char('0'))].setValue(QString(20, u' '));
        ni[QStringLiteral("IUNIQUE")].setValue(false);
        ni.update();
    });
    ws.close();
}

void runUpdate(benchmark::State& state)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksDEF"));
    auto def = ws.openDatabase(program() + QStringLiteral("/CVLDEF.mdb"));
    bool cont = true;
    int lines = 0;
    rt::dbu::UpdateHost host;
    host.log = [&](const QString&, const QString&, const QString&, const QString&) { ++lines; };
    rt::dbu::DefinitionUpdate u(def, QStringLiteral("TESTDB"), targetPath(), host, cont);
    u.UpdateDatabaseDefinition();
    ws.close();
    if (!u.success || !u.changed) state.SkipWithError("the update did not change the table");
}

void BM_SizeChange(benchmark::State& state)
{
    const rtbench::Turn turn(benchDir());   // the working copies: one run's at a time
    define(10, FieldType::Text, 10);
    for (auto _ : state) {
        state.PauseTiming();
        copyFresh(basePath(), targetPath());
        state.ResumeTiming();
        runUpdate(state);
    }
}

void BM_TypeConversion(benchmark::State& state)
{
    const rtbench::Turn turn(benchDir());   // the working copies: one run's at a time
    define(20, FieldType::Long, 4);
    for (auto _ : state) {
        state.PauseTiming();
        copyFresh(basePath(), targetPath());
        state.ResumeTiming();
        runUpdate(state);
    }
}

// The floor: every row's value read, converted and written back in one transaction, the index
// dropped before and built after; a conversion reads every row once more before (the check that
// asks its questions).
void floorRun(benchmark::State& state, const char* column, bool convert)
{
    const rtbench::Turn turn(benchDir());   // the working copies: one run's at a time
    for (auto _ : state) {
        state.PauseTiming();
        copyFresh(floorBase(), floorPath());
        state.ResumeTiming();
        sqlite3* f = rtbench::openFloor(floorPath());
        const QByteArray select = QByteArray("SELECT rowid, ") + column + " FROM t ORDER BY rowid";
        sqlite3_stmt* s = nullptr;
        if (convert) {
            std::int64_t sum = 0;
            sqlite3_prepare_v2(f, select.constData(), -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW)
                sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).toLongLong();
            sqlite3_finalize(s);
            benchmark::DoNotOptimize(sum);
        }
        rtbench::exec(f, "BEGIN; DROP INDEX t_k");
        sqlite3_stmt* u = nullptr;
        const QByteArray update = QByteArray("UPDATE t SET ") + column + "=? WHERE rowid=?";
        sqlite3_prepare_v2(f, update.constData(), -1, &u, nullptr);
        sqlite3_prepare_v2(f, select.constData(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            if (convert)
                sqlite3_bind_int64(u, 1, v.toLongLong());
            else
                rtbench::bindText(u, 1, v.left(10));
            sqlite3_bind_int64(u, 2, sqlite3_column_int64(s, 0));
            sqlite3_step(u);
            sqlite3_reset(u);
        }
        sqlite3_finalize(s);
        sqlite3_finalize(u);
        rtbench::exec(f, "CREATE INDEX t_k ON t(k); COMMIT");
        sqlite3_close(f);
    }
}

void BM_SizeChangeFloor(benchmark::State& state) { floorRun(state, "c", false); }
void BM_TypeConversionFloor(benchmark::State& state) { floorRun(state, "n", true); }

}   // namespace

BENCHMARK(BM_SizeChange)->Repetitions(rtbench::repetitions(3))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SizeChangeFloor)->Repetitions(rtbench::repetitions(3))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypeConversion)->Repetitions(rtbench::repetitions(3))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypeConversionFloor)
    ->Repetitions(rtbench::repetitions(3))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv, build); }
