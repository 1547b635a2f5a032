// Takes numbers from a counter row the way the program's tag routine does: a workspace of its
// own, a pessimistic recordset, a transaction around read, edit and update, commit with flush.
// With "outside", the way a window edits a row instead: Edit, the number read from the edit,
// Update, with no transaction and the default lock.
// Usage: rt_db_counter_helper <database> <attempts> [milliseconds to hold the lock] [outside [lock wait ms]]
// Prints "OK <number>" for each number taken and "FAIL <error> <milliseconds>" for each refusal,
// timed from the edit (from the start of the attempt when it failed earlier).

#include "platform/db/engine.h"
#include "platform/db/store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace rt::db;

static int editOutside(const QString& file, int attempts, int holdMs, int lockWaitMs)
{
    Workspace ws = Workspace::create(QStringLiteral("wksMAIN"));
    Recordset rs;
    // Other writers at short waits may keep the file busy past an open's own wait.
    for (int tries = 1;; ++tries) {
        try {
            rs = ws.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
            break;
        } catch (const Error& e) {
            if (e.number != errc::CouldNotUpdate || tries == 20) throw;
        }
    }
    if (lockWaitMs >= 0) rt::db::detail::setLockWait(lockWaitMs);   // the edits' wait, not the open's
    for (int i = 0; i < attempts; ++i) {
        const auto start = std::chrono::steady_clock::now();
        try {
            rs.moveFirst();
            rs.edit();
            const int value = rs[QStringLiteral("NEXTTAG")].value().toLong();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            rs[QStringLiteral("NEXTTAG")].setValue(value + 1);
            rs.update();
            std::printf("OK %d\n", value);
        } catch (const Error& e) {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            std::printf("FAIL %d %lld\n", e.number, static_cast<long long>(ms));
        }
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int attempts = std::atoi(argv[2]);
    const int holdMs = argc > 3 ? std::atoi(argv[3]) : 0;
    if (argc > 4 && std::strcmp(argv[4], "outside") == 0)
        return editOutside(file, attempts, holdMs, argc > 5 ? std::atoi(argv[5]) : -1);
    for (int i = 0; i < attempts; ++i) {
        Workspace ws = Workspace::create(QStringLiteral("wksMAIN"));
        auto start = std::chrono::steady_clock::now();
        try {
            Database db = ws.openDatabase(file);
            Recordset rs = db.openRecordset(QStringLiteral("TAGS"), Table, SeeChanges, Pessimistic);
            ws.beginTrans();
            if (rs.recordCount() == 0) {
                rs.addNew();
                rs.update();
            }
            rs.moveFirst();
            int value = rs[QStringLiteral("NEXTTAG")].value().toLong();
            if (value == 0) value = 1;
            start = std::chrono::steady_clock::now();   // a refusal is timed from the edit
            rs.edit();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            rs[QStringLiteral("NEXTTAG")].setValue(value + 1);
            rs.update();
            ws.commitTrans(true);
            std::printf("OK %d\n", value);
        } catch (const Error& e) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            std::printf("FAIL %d %lld\n", e.number, static_cast<long long>(ms));
            ws.close();
            // Let the holder finish, waiting a little longer each time: two processes that wait
            // alike can keep missing the lock in step.
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs + (i % 4) * holdMs / 2));
        }
        ws.close();
        std::fflush(stdout);
    }
    return 0;
}
