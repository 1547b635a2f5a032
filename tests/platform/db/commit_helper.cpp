// Commits one transaction over two databases and, when asked, dies at a given file step of the
// commit, as a crash would. In each file the transaction sets the counter row (the first row of
// TAGS) to the run number and adds a row of 1000 + the run number.
// Usage: rt_db_commit_helper <first database> <second database> <run number> <step, 0 for none>
// Prints "COMMITTED" when the commit finished.
// Or: rt_db_commit_helper hold <database>: opens the database, prints "OPEN" and waits to be killed.

#include "platform/db/engine.h"
#include "platform/db/store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace rt::db;

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
        Workspace ws = Workspace::create(QStringLiteral("wksHOLD"));
        Database db = ws.openDatabase(QString::fromLocal8Bit(argv[2]));
        std::printf("OPEN\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    if (argc < 5) return 2;
    const int run = std::atoi(argv[3]);
    const int stopAt = std::atoi(argv[4]);
    detail::enableFileSteps();
    try {
        Workspace ws = Workspace::create(QStringLiteral("wksCRASH"));
        QList<Recordset> sets;
        for (int i = 1; i <= 2; ++i)
            sets << ws.openDatabase(QString::fromLocal8Bit(argv[i])).openRecordset(QStringLiteral("TAGS"));
        ws.beginTrans();
        for (Recordset& rs : sets) {
            rs.moveFirst();
            rs.edit();
            rs[QStringLiteral("NEXTTAG")].setValue(run);
            rs.update();
            rs.addNew();
            rs[QStringLiteral("NEXTTAG")].setValue(1000 + run);
            rs.update();
        }
        detail::stopAtFileStep(stopAt);
        ws.commitTrans(true);
        detail::stopAtFileStep(0);
        ws.close();
    } catch (const Error& e) {
        std::printf("FAIL %d %s\n", e.number, e.what());
        return 1;
    }
    std::printf("COMMITTED\n");
    return 0;
}
