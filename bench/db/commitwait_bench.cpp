// Another user's commit while readers page a list: 8 readers, each a session of its own on its own
// thread, read pages of 16 rows in batches of reads (ReadScope's beginReads/endReads); half of
// them stay inside each batch for a while after its page (a window computing or drawing, no call
// of the engine). A writer session on another thread changes one row and commits every 20 ms and
// times how long each commit took: the wait it met from the readers' locks. The summary gives the
// median, the 99th percentile and the worst wait; the goal is a 99th percentile under 100 ms.
//
// Environment: RIGTALLY_BENCH_SECONDS (default 10) how long the writer commits;
// RIGTALLY_BENCH_PAUSE_MS (default 50) how long a pausing reader stays in its batch.
// The table (10,000 rows) is built into a temporary folder.

#include "benchenv.h"
#include "platform/db/engine.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

using namespace rt::db;
using Clock = std::chrono::steady_clock;

namespace {

const int kRows = rtbench::sized(10000, 200);
constexpr int kReaders = 8;
constexpr int kPage = 16;

int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

void build(const QString& file)
{
    Workspace ws = Workspace::create(QStringLiteral("wksBUILD"));
    Database db = ws.createDatabase(file);
    TableDef td = db.createTableDef(QStringLiteral("LIST"));
    td.fields().append(td.createField(QStringLiteral("K"), FieldType::Long));
    td.fields().append(td.createField(QStringLiteral("NAME"), FieldType::Text, 30));
    td.fields().append(td.createField(QStringLiteral("AMT"), FieldType::Currency));
    Index ix = td.createIndex(QStringLiteral("LIST"));
    ix.fields().append(ix.createField(QStringLiteral("K")));
    td.indexes().append(ix);
    db.tableDefs().append(td);
    Recordset rs = db.openRecordset(QStringLiteral("LIST"));
    ws.beginTrans();
    for (int k = 0; k < kRows; ++k) {
        rs.addNew();
        rs[QStringLiteral("K")].setValue(k);
        rs[QStringLiteral("NAME")].setValue(QStringLiteral("Equipment item %1").arg(k));
        rs[QStringLiteral("AMT")].setValue(Currency::fromScaled(k * 125));
        rs.update();
    }
    ws.commitTrans(true);
    ws.close();
}

std::atomic<int> g_readFailures = 0;

void reader(const QString& file, int number, int pauseMs, const std::atomic<bool>& stop)
{
    Workspace ws = Workspace::create(QStringLiteral("wksREADER"));
    Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("LIST"));
    rs.setIndex(QStringLiteral("LIST"));
    std::mt19937 random(number);
    const bool pauses = number % 2 == 1;
    long sink = 0;
    while (!stop) {
        ws.beginReads();
        try {
            rs.seek(QStringLiteral(">="), {Value(int(random() % (kRows - kPage)))});
            for (int i = 0; i < kPage && !rs.eof(); ++i, rs.moveNext())
                sink += rs[QStringLiteral("NAME")].value().toString().size();
        } catch (const Error&) {
            ++g_readFailures;   // the page refused: the writer held the file too long
        }
        if (pauses) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        ws.endReads();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));   // the user's next key
    }
    if (sink < 0) std::puts("");
    ws.close();
}

}   // namespace

int main()
{
    const int seconds = envInt("RIGTALLY_BENCH_SECONDS", rtbench::sized(10, 1));
    const int pauseMs = envInt("RIGTALLY_BENCH_PAUSE_MS", 50);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("LIST.mdb"));
    build(file);

    std::atomic<bool> stop = false;
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) readers.emplace_back(reader, file, r, pauseMs, std::cref(stop));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    std::vector<double> waits;
    int failures = 0;
    {
        Workspace ws = Workspace::create(QStringLiteral("wksWRITER"));
        Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("LIST"));
        rs.setIndex(QStringLiteral("LIST"));
        std::mt19937 random(99);
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until) {
            rs.seek(QStringLiteral("="), {Value(int(random() % kRows))});
            const auto start = Clock::now();
            try {
                ws.beginTrans();
                rs.edit();
                rs[QStringLiteral("AMT")].setValue(Currency::fromScaled(int(random() % 100000)));
                rs.update();
                ws.commitTrans();
                waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            } catch (const Error&) {
                if (ws.inTransaction()) ws.rollback();
                ++failures;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ws.close();
    }
    stop = true;
    for (std::thread& t : readers) t.join();

    std::sort(waits.begin(), waits.end());
    auto at = [&](double q) {
        return waits.empty() ? 0.0 : waits[std::min(waits.size() - 1, std::size_t(q * waits.size()))];
    };
    std::printf(
        "commit wait, %d readers paging %d-row pages (%d staying %d ms in each batch): "
        "%zu commits, %d failed, %d pages refused; median %.1f ms, 99th percentile %.1f ms, worst %.1f ms (goal: 99th under 100 ms)\n",
        kReaders, kPage, kReaders / 2, pauseMs, waits.size(), failures, int(g_readFailures), at(0.5), at(0.99),
        waits.empty() ? 0.0 : waits.back());
    return 0;
}
