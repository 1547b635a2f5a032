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

#include "sessionfiles.h"
#include "sessionpool.h"
#include "store.h"

#include <QFile>
#include <QSet>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

struct Held {
    std::uint64_t dev = 0, ino = 0;
    bool counted = false;
    const sqlite3_io_methods* real = nullptr;   // the default VFS's methods of the file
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

int heldClose(sqlite3_file* f)
{
    Held* held = heldOf(f);
    f->pMethods = held->real;
    const int rc = held->real->xClose(f);
    noteClosed(*held);
    return rc;
}

// The methods of each kind of file the default VFS makes, with heldClose (a few kinds at most).
const sqlite3_io_methods* heldMethods(const sqlite3_io_methods* real)
{
    static std::mutex mutex;
    static auto* made = new std::deque<std::pair<const sqlite3_io_methods*, sqlite3_io_methods>>;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [from, methods] : *made)
        if (from == real) return &methods;
    sqlite3_io_methods methods = *real;
    methods.xClose = heldClose;
    made->emplace_back(real, methods);
    return &made->back().second;
}

int engineOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    Held* held = new (heldOf(f)) Held();
    const char* real = openName(name, flags);
    const int rc = g_real->xOpen(g_real, real, f, flags, outFlags);
    if (rc == SQLITE_OK && f->pMethods && (flags & SQLITE_OPEN_MAIN_DB)) {
        held->real = f->pMethods;
        f->pMethods = heldMethods(held->real);
        noteOpened(real, *held);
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
