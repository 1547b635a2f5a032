#pragma once
// The floor of the table benchmarks: the same logical work done directly on SQLite, in a database
// file of plain tables that a benchmark builds once and reuses.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtbench {

inline void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Binds `v` as UTF-8 text (copied) to parameter `i` of `s`.
inline void bindText(sqlite3_stmt* s, int i, const QString& v)
{
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// A prepared statement, finalized with the object.
// A rate row's rate as of `day`: `rate` (the row's own) until one of its dated sets is dated on or
// before the day; `dated` answers the sets of the row bound first (date, rate), in date order.
inline float rateAsOf(float rate, sqlite3_stmt* dated, int row, const char* day)
{
    sqlite3_bind_int(dated, 1, row);
    while (sqlite3_step(dated) == SQLITE_ROW)
        if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(dated, 0)), day) <= 0)
            rate = float(sqlite3_column_double(dated, 1));
    sqlite3_reset(dated);
    return rate;
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool step() { return sqlite3_step(s) == SQLITE_ROW; }
    void reset() { sqlite3_reset(s); }
    const char* text(int i) const { return reinterpret_cast<const char*>(sqlite3_column_text(s, i)); }
};

// How far the table engine maps a file on a local disk into memory (src/platform/db/store.cpp):
// a page outside the page cache is then read without a read call. Every floor reads its files so.
inline constexpr sqlite3_int64 kFloorMapBytes = sqlite3_int64(256) << 20;

// A floor's connection to `path`, opened with `flags`, its files read through a memory map as the
// engine reads its own: the file opened and each file attached to the connection later.
inline sqlite3* openFloorFile(const QString& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    // Without a schema name the size holds for every file of the connection, attached ones too.
    const QByteArray map = "PRAGMA mmap_size=" + QByteArray::number(kFloorMapBytes);
    exec(db, map.constData());
    return db;
}

// Whether the floor file `path` exists and `countSql` answers `count` there, so that an earlier
// run built it.
inline bool floorHolds(const QString& path, const char* countSql, std::int64_t count)
{
    if (!QFileInfo::exists(path)) return false;
    sqlite3* db = openFloorFile(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* s = nullptr;
    std::int64_t c = -1;
    if (sqlite3_prepare_v2(db, countSql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        c = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return c == count;
}

// The floor file `path` opened for the run, writing as the table engine writes: rollback journal,
// full synchronous commits.
inline sqlite3* openFloor(const QString& path)
{
    sqlite3* db = openFloorFile(path);
    exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    return db;
}

// A floor's read outside a transaction that lets its read lock go and takes it again as the table
// engine must for a batch of reads (src/platform/db/README.md, "Visibility and read holds"): once
// the lock has stood 2 ms, looked at every 16th row as the engine looks at its clock, so that
// other users' commits get their turn. The caller resets its statement when `due` says so (the
// lock goes with it) and reads on from the row after the last it read (`taken` then).
class ReadTurns {
public:
    ReadTurns() { taken(); }
    bool due()
    {
        if (++rows_ % kRowsPerClock != 0) return false;
        return std::chrono::steady_clock::now() - since_ >= kHold;
    }
    void taken()
    {
        since_ = std::chrono::steady_clock::now();
        rows_ = 0;
    }

private:
    static constexpr auto kHold = std::chrono::milliseconds(2);   // the engine's setReadHold
    static constexpr int kRowsPerClock = 16;
    std::chrono::steady_clock::time_point since_;
    int rows_ = 0;
};

// A floor's files kept open from one run to the next, as the engine keeps a closed file's session
// idle for the next open of it (its connection, parsed schema and attached files). Each take does
// what the engine does on taking an idle session: every file checked to be the one it was (its
// name's device and inode) and of the same schema (its cookie), and marked in use (a mark file
// beside it under a shared lock, checked to be still there once locked, so that work alone such as
// a compaction sees it); each release lets the marks go, as the window's unload does.
class KeptFiles {
public:
    // `schema` is the connection's name of the file at `path` ("main", or the name it is attached as).
    void add(sqlite3* db, const QByteArray& schema, const QString& path)
    {
        File f;
        f.path = QFile::encodeName(path);
        f.mark = f.path + ".inuse";
        sqlite3_prepare_v2(db, ("PRAGMA " + schema + ".schema_version").constData(), -1, &f.cookie, nullptr);
        files_.push_back(f);
    }
    ~KeptFiles()
    {
        release();
        for (File& f : files_) sqlite3_finalize(f.cookie);
    }
    // Answers a sum of what the checks found, for the caller to keep from being optimized away.
    std::int64_t take()
    {
        std::int64_t n = 0;
        for (File& f : files_) {
            struct stat st {};
            n += ::stat(f.path.constData(), &st) + std::int64_t(st.st_ino);
            f.fd = ::open(f.mark.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            struct flock shared {};
            shared.l_type = F_RDLCK;
            shared.l_whence = SEEK_SET;
            n += ::fcntl(f.fd, F_SETLK, &shared);
            struct stat held {};
            struct stat named {};
            n += ::fstat(f.fd, &held) + ::stat(f.mark.constData(), &named) + (held.st_ino == named.st_ino);
            if (sqlite3_step(f.cookie) == SQLITE_ROW) n += sqlite3_column_int64(f.cookie, 0);
            sqlite3_reset(f.cookie);
        }
        return n;
    }
    // The marks let go: each removed where no one else holds it.
    void release()
    {
        for (File& f : files_) {
            if (f.fd < 0) continue;
            struct flock alone {};
            alone.l_type = F_WRLCK;
            alone.l_whence = SEEK_SET;
            if (::fcntl(f.fd, F_SETLK, &alone) == 0) ::unlink(f.mark.constData());
            ::close(f.fd);
            f.fd = -1;
        }
    }

private:
    struct File {
        QByteArray path, mark;
        sqlite3_stmt* cookie = nullptr;
        int fd = -1;
    };
    std::vector<File> files_;
};

}   // namespace rtbench
