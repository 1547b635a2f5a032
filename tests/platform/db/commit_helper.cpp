// Commits one transaction over two databases and, when asked, dies at a given file step of the
// commit, as a crash would. In each file the transaction sets the counter row (the first row of
// TAGS) to the run number and adds a row of 1000 + the run number.
// Usage: rt_db_commit_helper [options] <first database> <second database> <run number> <step, 0 for none>
// Prints "COMMITTED" when the commit finished. Options:
//   --private <folder>  the folder is this user's own (setPrivateFolders)
//   --trace             prints "STEP <n> <call> <file>" for each file step of the commit
//   --lock-wait <ms>    how long a write waits for another user's lock (setLockWait)
//   --as-another-user   runs as the user "nobody" when started by root, for whom folder
//                       permissions hold
//   --full              the disk fills at the step instead: every write from it on fails; the
//                       helper then closes its session as the program does and prints
//                       "FAIL <number> ..." for the commit refused
// Or: rt_db_commit_helper hold <database>: opens the database, prints "OPEN" and waits to be killed.
// Or: rt_db_commit_helper park <database>: opens the database and prints "OPEN"; then, at each
// line read, closes the workspace ("CLOSED") and then the idle sessions ("ENDED"), and ends.
// Or: rt_db_commit_helper make <database>: makes the database with the table TAGS (NEXTTAG Long)
// holding the counter row 0.
// Or: rt_db_commit_helper lock <database> <ms>: takes the file's write lock with plain SQLite,
// prints "LOCKED" and lets it go after ms milliseconds (0: when killed); with "line" for ms, lets
// it go at a line read and prints "RELEASED".
// Or: rt_db_commit_helper [--trace] convert <database> <step>: opens the database, which converts a
// file of an earlier layout, dying at the given file step of the open (0: none) as a crash would;
// prints "OPEN <rows of TAGS>".
// Or: rt_db_commit_helper grow <database> <rows> <commit|die|full>: in one transaction writes each
// note of the table BULK (made first where missing: NOTE Text) again, in the next letter, and adds
// the rows, each with a note of 200 letters: more than the write's page cache holds, so that
// changed pages reach the file before the commit; then commits
// and prints "COMMITTED" (commit), or dies without committing (die), as a crash would; full lets
// the database and its journal grow by 1 MiB at most, so that a write finds no room, and prints
// "FAIL <number> ..." for the rows refused. Nothing is closed before the process ends.
// Or: rt_db_commit_helper [--other-machine] read <database>...: opens the databases in one
// workspace, as another machine and user with --other-machine (which rolls back what a writer
// that died left), prints "<counter> <rows>" of each one's TAGS, then closes them and prints
// each one's integrity check by plain SQLite.

#include "platform/db/engine.h"
#include "platform/db/store.h"

#include <QFileInfo>

#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <tuple>

#include <unistd.h>

using namespace rt::db;

namespace {

QString integrity(const QString& file)
{
    sqlite3* db = nullptr;
    QString out = QStringLiteral("ERROR");
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

int read(const QStringList& files)
{
    try {
        Workspace ws = Workspace::create(QStringLiteral("wksREAD"));
        for (const QString& f : files) {
            Recordset rs = ws.openDatabase(f).openRecordset(QStringLiteral("TAGS"));
            rs.moveFirst();
            std::printf("%ld %ld\n", long(rs[QStringLiteral("NEXTTAG")].value().toLong()), long(rs.recordCount()));
        }
        ws.close();
    } catch (const Error& e) {
        std::printf("FAIL %s\n", e.what());
        return 1;
    }
    closeIdleSessions();
    for (const QString& f : files) std::printf("%s\n", qPrintable(integrity(f)));
    return 0;
}

}   // namespace

int park(const QString& file)
{
    Workspace ws = Workspace::create(QStringLiteral("wksPARK"));
    Database db = ws.openDatabase(file);
    char line[64];
    std::printf("OPEN\n");
    std::fflush(stdout);
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    db.close();
    ws.close();
    std::printf("CLOSED\n");
    std::fflush(stdout);
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    closeIdleSessions();
    std::printf("ENDED\n");
    return 0;
}

int lock(const QString& file, const QString& until)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    std::printf("LOCKED\n");
    std::fflush(stdout);
    const bool atLine = until == QLatin1String("line");
    if (atLine) {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) return 1;
    } else {
        const int ms = until.toInt();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 60000));
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (atLine) {
        std::printf("RELEASED\n");
        std::fflush(stdout);
    }
    return 0;
}

int make(const QString& file)
{
    try {
        Workspace ws = Workspace::create(QStringLiteral("wksMAKE"));
        Database db = ws.createDatabase(file);
        TableDef td = db.createTableDef(QStringLiteral("TAGS"));
        td.fields().append(td.createField(QStringLiteral("NEXTTAG"), FieldType::Long));
        db.tableDefs().append(td);
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        rs.addNew();
        rs[QStringLiteral("NEXTTAG")].setValue(0);
        rs.update();
        // keys a layout may change: a Single's and a text's, each under an index
        TableDef keys = db.createTableDef(QStringLiteral("KEYS"));
        keys.fields().append(keys.createField(QStringLiteral("N"), FieldType::Long));
        keys.fields().append(keys.createField(QStringLiteral("ET"), FieldType::Single));
        keys.fields().append(keys.createField(QStringLiteral("NOTE"), FieldType::Text, 20));
        for (const char* f : {"ET", "NOTE"}) {
            Index ix = keys.createIndex(QLatin1String(f));
            ix.fields().append(ix.createField(QLatin1String(f)));
            keys.indexes().append(ix);
        }
        db.tableDefs().append(keys);
        Recordset k = db.openRecordset(QStringLiteral("KEYS"));
        for (const auto& [n, et, note] : {std::tuple{1, 7.65, "abc"}, std::tuple{2, 1.1, "5"}}) {
            k.addNew();
            k[QStringLiteral("N")].setValue(n);
            k[QStringLiteral("ET")].setValue(et);
            k[QStringLiteral("NOTE")].setValue(QString::fromLatin1(note));
            k.update();
        }
        k.close();
        rs.close();
        ws.close();
    } catch (const Error& e) {
        std::printf("FAIL %s\n", e.what());
        return 1;
    }
    return 0;
}

int grow(const QString& file, int rows, const QString& then)
{
    const bool full = then == QLatin1String("full");
    try {
        Workspace ws = Workspace::create(QStringLiteral("wksGROW"));
        Database db = ws.openDatabase(file);
        if (!db.tableDefs().contains(QStringLiteral("BULK"))) {
            TableDef td = db.createTableDef(QStringLiteral("BULK"));
            td.fields().append(td.createField(QStringLiteral("NOTE"), FieldType::Text, 255));
            db.tableDefs().append(td);
        }
        Recordset rs = db.openRecordset(QStringLiteral("BULK"));
        if (full) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit room{rlim_t(QFileInfo(file).size() + (1 << 20)), RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &room);
        }
        ws.beginTrans();
        for (; !rs.eof(); rs.moveNext()) {
            const QString note = rs[QStringLiteral("NOTE")].value().toString();
            rs.edit();
            rs[QStringLiteral("NOTE")].setValue(QString(200, QChar(u'a' + (note.at(0).unicode() - u'a' + 1) % 26)));
            rs.update();
        }
        for (int i = 0; i < rows; ++i) {
            rs.addNew();
            rs[QStringLiteral("NOTE")].setValue(QString(200, QChar(u'a' + i % 26)));
            rs.update();
        }
        if (then == QLatin1String("die")) std::_Exit(0);
        ws.commitTrans();
    } catch (const Error& e) {
        std::printf("FAIL %d %s\n", e.number, e.what());
        std::fflush(stdout);
        std::_Exit(1);
    }
    std::printf("COMMITTED\n");
    std::fflush(stdout);
    std::_Exit(0);
}

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    bool trace = false, full = false;
    while (!args.isEmpty() && args[0].startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--private") && !args.isEmpty()) setPrivateFolders({args.takeFirst()});
        else if (option == QLatin1String("--other-machine")) detail::actAsAnotherMachine(true);
        else if (option == QLatin1String("--trace")) trace = true;
        else if (option == QLatin1String("--full")) full = true;
        else if (option == QLatin1String("--lock-wait") && !args.isEmpty())
            detail::setLockWait(args.takeFirst().toInt());
        else if (option == QLatin1String("--as-another-user")) {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        } else return 2;
    }
    if (args.size() == 2 && args[0] == QLatin1String("park")) return park(args[1]);
    if (args.size() == 2 && args[0] == QLatin1String("make")) return make(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("lock")) return lock(args[1], args[2]);
    if (args.size() == 4 && args[0] == QLatin1String("grow")) return grow(args[1], args[2].toInt(), args[3]);
    if (args.size() == 2 && args[0] == QLatin1String("hold")) {
        Workspace ws = Workspace::create(QStringLiteral("wksHOLD"));
        Database db = ws.openDatabase(args[1]);
        std::printf("OPEN\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    if (!args.isEmpty() && args[0] == QLatin1String("read")) return read(args.mid(1));
    if (args.size() == 3 && args[0] == QLatin1String("convert")) {
        detail::enableFileSteps();
        if (trace)
            detail::traceFileSteps([](int step, const char* call, const char* file) {
                std::printf("STEP %d %s %s\n", step, call, file);
            });
        detail::stopAtFileStep(args[2].toInt());
        try {
            Workspace ws = Workspace::create(QStringLiteral("wksCONVERT"));
            const std::int64_t rows = ws.openDatabase(args[1]).openRecordset(QStringLiteral("TAGS")).recordCount();
            detail::stopAtFileStep(0);
            detail::traceFileSteps({});
            std::printf("OPEN %lld\n", static_cast<long long>(rows));
            ws.close();
        } catch (const Error& e) {
            std::printf("FAIL %d %s\n", e.number, e.what());
            return 1;
        }
        return 0;
    }
    if (args.size() < 4) return 2;
    const int run = args[2].toInt();
    const int stopAt = args[3].toInt();
    detail::enableFileSteps();
    try {
        Workspace ws = Workspace::create(QStringLiteral("wksCRASH"));
        QList<Recordset> sets;
        for (int i = 0; i < 2; ++i) sets << ws.openDatabase(args[i]).openRecordset(QStringLiteral("TAGS"));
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
        if (trace)
            detail::traceFileSteps([](int step, const char* call, const char* file) {
                std::printf("STEP %d %s %s\n", step, call, file);
            });
        if (full) detail::fullAtFileStep(stopAt);
        else detail::stopAtFileStep(stopAt);
        try {
            ws.commitTrans(true);
        } catch (const Error&) {
            detail::fullAtFileStep(0);   // the disk has room again for the close
            ws.close();
            closeIdleSessions();
            throw;
        }
        detail::stopAtFileStep(0);
        detail::traceFileSteps({});
        ws.close();
    } catch (const Error& e) {
        std::printf("FAIL %d %s\n", e.number, e.what());
        return 1;
    }
    std::printf("COMMITTED\n");
    return 0;
}
