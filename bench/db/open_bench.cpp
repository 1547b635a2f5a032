// What a window's first open of a file costs: Workspace::openDatabase of the user file and of the
// rental file of a site built from the table definitions (CVLUSER.mdb, CVLRGT.mdb), each open in
// a fresh session with no idle session to take over, so that SQLite parses the file's schema and
// the engine loads and checks its catalogue every time. For instructions, run one iteration under
// callgrind with --toggle-collect='rt::db::Workspace::openDatabase*'.
//
// The files are built once into $RIGTALLY_BENCH_DIR/db-open (bench/benchenv.h).

#include "benchenv.h"
#include "benchside.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

using namespace rt::db;

namespace {

QString fileOf(const QString& dbName)
{
    const QString path = QDir(rtbench::benchFolder(QStringLiteral("db-open"))).filePath(dbName + QStringLiteral(".mdb"));
    if (!QFileInfo::exists(path)) rt::schema::createDatabase(path, dbName);
    closeIdleSessions();
    return path;
}

void openOnce(benchmark::State& state, const QString& dbName)
{
    const QString path = fileOf(dbName);
    for (auto _ : state) {
        Workspace ws = Workspace::create(QStringLiteral("wksOPEN"));
        Database db = ws.openDatabase(path);
        benchmark::DoNotOptimize(db);
        state.PauseTiming();
        db.close();
        ws.close();
        closeIdleSessions();
        state.ResumeTiming();
    }
}

void BM_OpenUserFile(benchmark::State& state) { openOnce(state, QStringLiteral("CVLUSER")); }
void BM_OpenRentalFile(benchmark::State& state) { openOnce(state, QStringLiteral("CVLRGT")); }

}   // namespace

BENCHMARK(BM_OpenUserFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenRentalFile)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}
