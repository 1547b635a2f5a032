// The engine's file layer under SQLite (see sessionfiles.h): the default VFS, with the recovery
// record of a commit over several databases found from any path to its folder and kept until
// nothing needs it, and the test hook that counts the calls that change files.
//
// SQLite rolls back a journal that names a record only while that record exists; a journal
// whose record is gone belongs to a commit that went through. After rolling one back it reads
// the record, looks at each journal listed there (by its writer's paths) and deletes the record
// when none still names it. So, on a machine that mounts the folder elsewhere, the record is
// looked for beside the journal being rolled back, and the journals it lists beside itself are
// looked at there; a journal listed in another folder, which only the writer's machine may see,
// keeps the record from being deleted by anyone else.
//
// A rollback journal's record is written by SQLite in three writes (the page's number, the page,
// its checksum) and a statement journal's in two, one record after another: here a write to a
// journal waits, and the writes that follow it in the file join it (up to kWaitingMax), so that
// the records go to the system in a few writes. Only that waits: a call that changes any file or
// that another process may see (see settle), and a read of the journal itself, sends what waits
// first, so the system gets the same bytes in the same order as SQLite wrote them, in fewer calls,
// and a process that dies leaves what it could have left by dying a moment earlier. The counted
// files below (enableFileSteps) write as SQLite does.

#include "sessionfiles.h"
#include "sessionpool.h"
#include "store.h"

#include <QFile>
#include <QSet>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace rt::db::detail {

namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;       // files are the default VFS's own
sqlite3_vfs g_stepVfs;   // files wrapped to count the calls that change them
sqlite3_io_methods g_stepMethods;
std::once_flag g_registered;

bool g_stepsEnabled = false;
int g_stopAt = 0;
int g_fullAt = 0;
int g_steps = 0;
std::function<void(int, const char*, const char*)> g_trace;

// Records this process made and has not deleted yet, by SQLite's name of them.
std::mutex g_ownMutex;
QSet<QByteArray> g_own;

// The database files SQLite has open in this process, by device and inode, with how many times
// (see unlessOpen). Each open file carries its identity after SQLite's own part of it.
std::mutex g_openMutex;
std::map<std::pair<std::uint64_t, std::uint64_t>, int> g_openFiles;
std::vector<int> g_keptOpen;   // descriptors that could not be closed without dropping locks

// The most bytes of a journal's writes that wait for the next (see the top of the file): some 30
// records of 4 KiB pages, one of 64 KiB.
constexpr int kWaitingMax = 128 << 10;

struct Held {
    std::uint64_t dev = 0, ino = 0;
    bool counted = false;
    const sqlite3_io_methods* real = nullptr;   // the default VFS's methods of the file
    bool journal = false;                       // its writes may wait
    sqlite3_int64 waitingAt = 0;
    std::vector<unsigned char> waiting;         // writes one after another; while any, the file is g_waiting
    std::atomic<int> failed{SQLITE_OK};         // what waited could not be written: told at its next call
};

void noteOpened(const char* name, Held& held)
{
    struct stat st {};
    if (!name || ::stat(name, &st) != 0) return;
    held.dev = std::uint64_t(st.st_dev);
    held.ino = std::uint64_t(st.st_ino);
    held.counted = true;
    const std::lock_guard<std::mutex> lock(g_openMutex);
    ++g_openFiles[{held.dev, held.ino}];
}

void noteClosed(Held& held)
{
    if (!std::exchange(held.counted, false)) return;
    const std::lock_guard<std::mutex> lock(g_openMutex);
    const auto it = g_openFiles.find({held.dev, held.ino});
    if (it != g_openFiles.end() && --it->second <= 0) g_openFiles.erase(it);
}

// Per thread: a connection is used by one thread at a time, and SQLite rolls back a journal and
// checks its record within one call.
// The folder of the journal last opened: the one a rollback plays back.
thread_local QByteArray t_journalFolder;
// The record SQLite is checking after a rollback, with the journals it lists.
struct Checking {
    QByteArray name;   // SQLite's (the writer's path)
    QByteArray path;   // where it lies here
    QByteArray writerFolder, folder;
    QList<QByteArray> listed;
};
thread_local Checking t_checking;
// The last paths handed to the default VFS for a record and for a journal it lists: SQLite's
// files keep the pointer while they are open.
thread_local QByteArray t_openedRecord, t_openedListed;

bool exists(const QByteArray& path) { return ::access(path.constData(), F_OK) == 0; }

bool isRecord(const char* name)
{
    if (!name) return false;
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    return std::strncmp(base, kSessionPrefix, sizeof kSessionPrefix - 1) == 0 && std::strstr(base, "-mj") != nullptr;
}

// Where the record of that name lies here: beside the journal being rolled back, under its own
// name, else under its writer's path.
QByteArray recordPath(const char* name)
{
    const QByteArray n(name);
    if (!t_journalFolder.isEmpty()) {
        const QByteArray beside = t_journalFolder + '/' + basePart(n);
        if (beside != n && exists(beside)) return beside;
    }
    return n;
}

QList<QByteArray> listedJournals(const QByteArray& record)
{
    QFile f(QFile::decodeName(record));
    QList<QByteArray> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& j : f.readAll().split('\0'))
        if (!j.isEmpty()) out.append(j);
    return out;
}

void startChecking(const char* name)
{
    t_checking = Checking();
    t_checking.name = name;
    t_checking.path = recordPath(name);
    t_checking.writerFolder = folderPart(t_checking.name);
    t_checking.folder = folderPart(t_checking.path);
    t_checking.listed = listedJournals(t_checking.path);
}

// A journal the record being checked lists beside itself, as its path here; null for any other
// name (which also ends the check: SQLite looks at nothing else meanwhile).
const char* listedHere(const char* name)
{
    if (t_checking.name.isEmpty()) return nullptr;
    const QByteArray n(name);
    if (!t_checking.listed.contains(n)) {
        t_checking = Checking();
        return nullptr;
    }
    if (t_checking.folder == t_checking.writerFolder || folderPart(n) != t_checking.writerFolder) return nullptr;
    t_openedListed = t_checking.folder + '/' + basePart(n);
    return t_openedListed.constData();
}

// The name to open: a record found as above, a journal it lists where it lies here.
const char* openName(sqlite3_filename name, int flags)
{
    if (!name) return name;
    if (flags & SQLITE_OPEN_SUPER_JOURNAL) {
        if (isRecord(name)) {
            if (flags & SQLITE_OPEN_CREATE) {
                t_checking = Checking();
                const std::lock_guard<std::mutex> lock(g_ownMutex);
                g_own.insert(QByteArray(name));
                return name;
            }
            startChecking(name);   // read after a rollback
            t_openedRecord = t_checking.path;
            return t_openedRecord.constData();
        }
        if (const char* here = listedHere(name)) return here;
        return name;
    }
    t_checking = Checking();
    if (flags & SQLITE_OPEN_MAIN_JOURNAL) t_journalFolder = folderPart(QByteArray(name));
    return name;
}

// A database file of the engine's VFS: the default VFS's file, then its identity, with the
// default methods but for xClose, which notes the close.
std::size_t heldOffset() { return (std::size_t(g_real->szOsFile) + 15) & ~std::size_t(15); }
Held* heldOf(sqlite3_file* f) { return reinterpret_cast<Held*>(reinterpret_cast<char*>(f) + heldOffset()); }

// The file whose writes wait, at most one in the process; under g_waitingMutex, read without it
// only to see whether one waits.
std::mutex g_waitingMutex;
std::atomic<sqlite3_file*> g_waiting{nullptr};

// Writes what waits (under g_waitingMutex). A failure is told to the call that sent it and, once,
// to the next call on the file that waited.
int sendWaiting()
{
    sqlite3_file* f = g_waiting.load(std::memory_order_relaxed);
    if (!f) return SQLITE_OK;
    g_waiting.store(nullptr, std::memory_order_release);
    Held* held = heldOf(f);
    const int rc = held->real->xWrite(f, held->waiting.data(), int(held->waiting.size()), held->waitingAt);
    held->waiting.clear();
    if (rc != SQLITE_OK && held->failed.load() == SQLITE_OK) held->failed = rc;
    return rc;
}

// Before a call that changes a file, or that another process may see (a write, a sync, a
// truncation, an unlock, a close, an open or delete, a file control, the shared memory of a WAL):
// what waits is written first.
int settle()
{
    if (!g_waiting.load(std::memory_order_acquire)) return SQLITE_OK;
    const std::lock_guard<std::mutex> lock(g_waitingMutex);
    return sendWaiting();
}

// Before a call that only reads a file (its bytes, its size, a lock of its own): what waits is
// written first where it waits for this file; a write to another file may wait past it.
int settleOwn(sqlite3_file* f)
{
    if (g_waiting.load(std::memory_order_acquire) != f) return SQLITE_OK;
    const std::lock_guard<std::mutex> lock(g_waitingMutex);
    return g_waiting.load(std::memory_order_relaxed) == f ? sendWaiting() : SQLITE_OK;
}

// Settles as told, then answers a failure of this file's waiting write not yet told.
int told(sqlite3_file* f, int sent)
{
    if (sent != SQLITE_OK) return sent;
    Held* held = heldOf(f);
    if (held->failed.load() == SQLITE_OK) return SQLITE_OK;
    return held->failed.exchange(SQLITE_OK);
}

int heldClose(sqlite3_file* f)
{
    const int sent = settle();
    Held* held = heldOf(f);
    f->pMethods = held->real;
    const int rc = held->real->xClose(f);
    noteClosed(*held);
    held->~Held();
    return sent != SQLITE_OK ? sent : rc;
}

int heldWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    Held* held = heldOf(f);
    const std::lock_guard<std::mutex> lock(g_waitingMutex);
    sqlite3_file* waiting = g_waiting.load(std::memory_order_relaxed);
    if (waiting && waiting != f) {
        const int rc = sendWaiting();
        if (rc != SQLITE_OK) return rc;
        waiting = nullptr;
    }
    if (held->failed.load() != SQLITE_OK) return held->failed.exchange(SQLITE_OK);
    const auto* bytes = static_cast<const unsigned char*>(b);
    if (waiting == f) {
        const auto size = sqlite3_int64(held->waiting.size());
        if (o == held->waitingAt + size && size + n <= kWaitingMax) {
            held->waiting.insert(held->waiting.end(), bytes, bytes + n);
            return SQLITE_OK;
        }
        const int rc = sendWaiting();
        if (rc != SQLITE_OK) return rc;
    }
    if (!held->journal || n > kWaitingMax) return held->real->xWrite(f, b, n, o);
    held->waiting.assign(bytes, bytes + n);
    held->waitingAt = o;
    g_waiting.store(f, std::memory_order_release);
    return SQLITE_OK;
}

const sqlite3_io_methods* realMethods(sqlite3_file* f) { return heldOf(f)->real; }

// The other calls: what waits goes first (settle, settleOwn); where it fails, the call is not
// made (but for the unlock, which lets go of a lock whatever happened before it).
int heldRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    const int rc = told(f, settleOwn(f));
    return rc != SQLITE_OK ? rc : realMethods(f)->xRead(f, b, n, o);
}
int heldTruncate(sqlite3_file* f, sqlite3_int64 n)
{
    const int rc = told(f, settle());
    return rc != SQLITE_OK ? rc : realMethods(f)->xTruncate(f, n);
}
int heldSync(sqlite3_file* f, int flags)
{
    const int rc = told(f, settle());
    return rc != SQLITE_OK ? rc : realMethods(f)->xSync(f, flags);
}
int heldSize(sqlite3_file* f, sqlite3_int64* n)
{
    const int rc = told(f, settleOwn(f));
    return rc != SQLITE_OK ? rc : realMethods(f)->xFileSize(f, n);
}
int heldLock(sqlite3_file* f, int level)
{
    const int rc = settleOwn(f);
    return rc != SQLITE_OK ? rc : realMethods(f)->xLock(f, level);
}
int heldUnlock(sqlite3_file* f, int level)
{
    const int rc = settle();
    const int unlocked = realMethods(f)->xUnlock(f, level);
    return rc != SQLITE_OK ? rc : unlocked;
}
int heldReserved(sqlite3_file* f, int* out)
{
    const int rc = settleOwn(f);
    return rc != SQLITE_OK ? rc : realMethods(f)->xCheckReservedLock(f, out);
}
int heldControl(sqlite3_file* f, int op, void* arg)
{
    const int rc = settle();
    return rc != SQLITE_OK ? rc : realMethods(f)->xFileControl(f, op, arg);
}
int heldShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    const int rc = settle();
    return rc != SQLITE_OK ? rc : realMethods(f)->xShmMap(f, region, size, extend, out);
}
int heldShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    const int rc = settle();
    return rc != SQLITE_OK ? rc : realMethods(f)->xShmLock(f, offset, n, flags);
}
void heldShmBarrier(sqlite3_file* f)
{
    settle();
    realMethods(f)->xShmBarrier(f);
}
int heldShmUnmap(sqlite3_file* f, int deleteFlag)
{
    const int rc = settle();
    return rc != SQLITE_OK ? rc : realMethods(f)->xShmUnmap(f, deleteFlag);
}
int heldFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out)
{
    *out = nullptr;
    const int rc = settleOwn(f);
    return rc != SQLITE_OK ? rc : realMethods(f)->xFetch(f, o, n, out);
}
int heldUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p)
{
    const int rc = settleOwn(f);
    return rc != SQLITE_OK ? rc : realMethods(f)->xUnfetch(f, o, p);
}

// The methods of each kind of file the default VFS makes, each call through the above (a few
// kinds at most).
const sqlite3_io_methods* heldMethods(const sqlite3_io_methods* real)
{
    static std::mutex mutex;
    static auto* made = new std::deque<std::pair<const sqlite3_io_methods*, sqlite3_io_methods>>;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [from, methods] : *made)
        if (from == real) return &methods;
    sqlite3_io_methods methods = *real;
    methods.xClose = heldClose;
    methods.xRead = heldRead;
    methods.xWrite = heldWrite;
    methods.xTruncate = heldTruncate;
    methods.xSync = heldSync;
    methods.xFileSize = heldSize;
    methods.xLock = heldLock;
    methods.xUnlock = heldUnlock;
    methods.xCheckReservedLock = heldReserved;
    methods.xFileControl = heldControl;
    if (real->iVersion >= 2) {
        if (real->xShmMap) methods.xShmMap = heldShmMap;
        if (real->xShmLock) methods.xShmLock = heldShmLock;
        if (real->xShmBarrier) methods.xShmBarrier = heldShmBarrier;
        if (real->xShmUnmap) methods.xShmUnmap = heldShmUnmap;
    }
    if (real->iVersion >= 3) {
        if (real->xFetch) methods.xFetch = heldFetch;
        if (real->xUnfetch) methods.xUnfetch = heldUnfetch;
    }
    made->emplace_back(real, methods);
    return &made->back().second;
}

int engineOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    settle();
    Held* held = new (heldOf(f)) Held();
    const char* real = openName(name, flags);
    const int rc = g_real->xOpen(g_real, real, f, flags, outFlags);
    if (rc == SQLITE_OK && f->pMethods) {
        held->real = f->pMethods;
        held->journal = (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUBJOURNAL)) != 0;
        f->pMethods = heldMethods(held->real);
        if (flags & SQLITE_OPEN_MAIN_DB) noteOpened(real, *held);
    }
    return rc;
}

int engineAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    if (isRecord(name)) return g_real->xAccess(g_real, recordPath(name).constData(), flags, out);
    if (const char* here = listedHere(name)) return g_real->xAccess(g_real, here, flags, out);
    return g_real->xAccess(g_real, name, flags, out);
}

// Whether the step finds the disk full (see fullAtFileStep).
bool step(const char* call, const char* file)
{
    if (g_stopAt <= 0 && g_fullAt <= 0 && !g_trace) return false;
    ++g_steps;
    if (g_trace) g_trace(g_steps, call, file);
    if (g_stopAt > 0 && g_steps >= g_stopAt) ::_Exit(0);
    return g_fullAt > 0 && g_steps >= g_fullAt;
}

int engineDelete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    settle();
    if (vfs == &g_stepVfs) step("delete", name);
    if (isRecord(name)) {
        bool own = false;
        {
            const std::lock_guard<std::mutex> lock(g_ownMutex);
            own = g_own.remove(QByteArray(name));
        }
        if (!own) {
            // SQLite found no journal that still names it; one this process cannot see may.
            const QByteArray path = t_checking.name == name ? t_checking.path : recordPath(name);
            t_checking = Checking();
            if (!sessionName(basePart(path)).who.isEmpty() && recordNeeded(path)) return SQLITE_OK;
            return g_real->xDelete(g_real, path.constData(), syncDir);
        }
    }
    t_checking = Checking();
    return g_real->xDelete(g_real, name, syncDir);
}

// ---------------------------------------------------------------- counted files

struct StepFile {
    sqlite3_file base;
    sqlite3_file* real;
    char name[512];   // for the trace
    Held held;
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<StepFile*>(f)->real; }

int stepClose(sqlite3_file* f)
{
    const int rc = realOf(f)->pMethods ? realOf(f)->pMethods->xClose(realOf(f)) : SQLITE_OK;
    noteClosed(reinterpret_cast<StepFile*>(f)->held);
    reinterpret_cast<StepFile*>(f)->held.~Held();
    return rc;
}
int stepRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
}
const char* nameOf(sqlite3_file* f) { return reinterpret_cast<StepFile*>(f)->name; }

int stepWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (step("write", nameOf(f))) return SQLITE_FULL;
    return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
}
int stepTruncate(sqlite3_file* f, sqlite3_int64 n)
{
    step("truncate", nameOf(f));
    return realOf(f)->pMethods->xTruncate(realOf(f), n);
}
int stepSync(sqlite3_file* f, int flags)
{
    step("sync", nameOf(f));
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int stepSize(sqlite3_file* f, sqlite3_int64* n) { return realOf(f)->pMethods->xFileSize(realOf(f), n); }
int stepLock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); }
int stepUnlock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); }
int stepReserved(sqlite3_file* f, int* r) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r); }
int stepControl(sqlite3_file* f, int op, void* a) { return realOf(f)->pMethods->xFileControl(realOf(f), op, a); }
int stepSector(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int stepDevice(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }

int stepOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* sf = reinterpret_cast<StepFile*>(f);
    sf->real = reinterpret_cast<sqlite3_file*>(sf + 1);
    const char* real = openName(name, flags);
    std::snprintf(sf->name, sizeof sf->name, "%s", real ? real : "");
    new (&sf->held) Held();
    int rc = g_real->xOpen(g_real, real, sf->real, flags, outFlags);
    f->pMethods = sf->real->pMethods ? &g_stepMethods : nullptr;
    if (rc == SQLITE_OK && f->pMethods && (flags & SQLITE_OPEN_MAIN_DB)) noteOpened(real, sf->held);
    return rc;
}

void registerVfs()
{
    std::call_once(g_registered, [] {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs = *g_real;
        g_vfs.zName = "rt";
        g_vfs.pNext = nullptr;
        g_vfs.xOpen = engineOpen;
        g_vfs.xAccess = engineAccess;
        g_vfs.xDelete = engineDelete;
        g_vfs.szOsFile = int(heldOffset() + sizeof(Held));
        g_stepVfs = g_vfs;
        g_stepVfs.zName = "rt-steps";
        g_stepVfs.szOsFile = int(sizeof(StepFile)) + g_real->szOsFile;
        g_stepVfs.xOpen = stepOpen;
        g_stepMethods = sqlite3_io_methods{1, stepClose, stepRead, stepWrite, stepTruncate,
                                           stepSync, stepSize, stepLock, stepUnlock, stepReserved,
                                           stepControl, stepSector, stepDevice};
        sqlite3_vfs_register(&g_vfs, 0);
        sqlite3_vfs_register(&g_stepVfs, 0);
    });
}

}   // namespace

const char* engineVfs()
{
    registerVfs();
    return g_stepsEnabled ? g_stepVfs.zName : g_vfs.zName;
}

QByteArray sqlitePath(const QString& path)
{
    registerVfs();
    const QByteArray in = QFile::encodeName(path);
    QByteArray out(g_real->mxPathname + 1, '\0');
    const int rc = g_real->xFullPathname(g_real, in.constData(), int(out.size()), out.data());
    if ((rc & 0xff) != SQLITE_OK) return in;
    out.truncate(int(std::strlen(out.constData())));
    return out;
}

void enableFileSteps()
{
    g_stepsEnabled = true;
    SessionPool::process().closeAll();   // their connections were opened without the counting
}

void stopAtFileStep(int n)
{
    g_steps = 0;
    g_stopAt = n;
}

void fullAtFileStep(int n)
{
    g_steps = 0;
    g_fullAt = n;
}

void traceFileSteps(std::function<void(int step, const char* call, const char* file)> fn) { g_trace = std::move(fn); }

void countFileStep(const char* call, const char* file) { (void)step(call, file); }

bool unlessOpen(std::uint64_t dev, std::uint64_t ino, const std::function<int()>& look)
{
    const std::lock_guard<std::mutex> lock(g_openMutex);
    if (g_openFiles.count({dev, ino})) return false;
    const int fd = look();
    if (fd < 0) return true;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && g_openFiles.count({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}))
        g_keptOpen.push_back(fd);
    else
        ::close(fd);
    return true;
}

}   // namespace rt::db::detail
