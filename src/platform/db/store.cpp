#include "store.h"

#include "catalogue.h"
#include "error.h"
#include "layouts.h"
#include "store_p.h"
#include "storedvalue.h"
#include "salvage.h"
#include "sessionfiles.h"
#include "sessionpool.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <QVarLengthArray>

#include <sqlite3.h>
#include <fcntl.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace rt::db::detail {

const QString kDamagedLead = QStringLiteral("The database is damaged. ");

namespace {

constexpr int kChunk = 10000;
// Page cache per file, in KiB, and the changed pages it may hold before spilling (see attach);
// larger while a transaction writes to the file.
constexpr int kCacheKiB = 1024;
constexpr int kSpillPages = 511;
// A file on a local disk is read through a memory map of up to this much: a page not in the
// page cache is then found without a read call. Files in shared network folders are never
// mapped (another machine's writes need not show in a map, and a lost connection would end the
// program instead of failing a read).
constexpr std::int64_t kMapBytes = std::int64_t(256) << 20;
constexpr int kWriteCacheKiB = 2048;
// The same for a transaction that copies a table inside the storage (see copyRows): a copy of
// many rows changes pages all over every index at once.
constexpr int kCopyCacheKiB = 16384;
// The writes to a file in one transaction after which its cache grows to kWriteCacheKiB: fewer
// change fewer pages (a row and its index entries each) than the cache holds at its own size.
constexpr int kWidenAfter = 8;
// How long an open waits at least for another user's commit (see attach).
constexpr int kOpenWaitMs = 1000;
// A slot's cookie read in no count of definitions of its session (see Store::noteCookie).
constexpr std::uint64_t kNoCookie = ~std::uint64_t(0);

// ---------------------------------------------------------------- process-wide state

// How long a write waits for another session's lock before it fails (see setLockWait).
int g_lockWaitMs = 5000;
std::function<void(const QString&)> g_beforeWrite;

// The sessions with a transaction open, other users' stand-ins left out: the windows ask at every
// box and yield, so it is kept as transactions begin and end rather than counted on each ask.
std::atomic<int> g_openTransactions{0};

}  // namespace

// ---------------------------------------------------------------- failures

// ---------------------------------------------------------------- failures

[[noreturn]] void fail(sqlite3* db, int rc, const QString& context)
{
    const int primary = rc & 0xff;
    QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (!context.isEmpty()) msg = context + QStringLiteral(": ") + msg;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(errc::CouldNotUpdate,
                    QStringLiteral("Could not update; currently locked by another user."));
    case SQLITE_CONSTRAINT:
        throw Error(errc::Duplicate,
                    QStringLiteral("The changes you requested to the table were not successful "
                                   "because they would create duplicate values in the index."));
    case SQLITE_NOTADB:
        throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format. ") + msg);
    case SQLITE_CORRUPT:
        throw Error(errc::Corrupt, kDamagedLead + msg);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw Error(errc::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    case SQLITE_FULL:
        throw Error(errc::DiskFull, QStringLiteral("Not enough space on disk."));
    case SQLITE_CANTOPEN:
        throw Error(errc::CannotOpenFile, QStringLiteral("Cannot open the file. ") + msg);
    default:
        break;
    }
    if (msg.contains(QStringLiteral("no such table"))) throw Error(errc::TableNotFound, msg);
    throw Error(errc::ReservedError, msg);
}

// ---------------------------------------------------------------- connections

sqlite3* openConnection(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db, flags, engineVfs());
    if (rc != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw Error(errc::CannotOpenFile, QStringLiteral("Cannot open '%1'. %2").arg(path, msg));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, g_lockWaitMs);
    return db;
}

void execOn(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        fail(db, rc, msg);
    }
}

// The first column of a prepared statement's first row, empty when none; rc is SQLite's answer,
// SQLITE_OK for a row or for none.
QByteArray firstValue(sqlite3_stmt* s, int& rc)
{
    QByteArray out;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    return out;
}

// The first column of the first row of a query on a connection of its own; empty when none.
QByteArray scalar(sqlite3* db, const QByteArray& sql, int* rcOut)
{
    sqlite3_stmt* s = nullptr;
    QByteArray out;
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
    if (rc == SQLITE_OK) out = firstValue(s, rc);
    sqlite3_finalize(s);
    if (rcOut) *rcOut = rc;
    return out;
}
namespace {

// The packing function of the statements of long batches (see Store::readBatch). Only the
// engine's own statements may call it: not triggers or views that a file brings.
constexpr const char* kAheadFunction = "_rt_ahead";

// Where it packs the rows while a batch is read on this thread. Per thread, not per session:
// sessions hand their connections on (see adoptIdle), and one thread uses a session at a time.
struct AheadSink {
    RowsAhead* rows = nullptr;
    std::int64_t count = 0;
    int until = 0;              // the batch is full once it holds this many rows
    std::exception_ptr error;   // what packing a row threw, thrown again past SQLite
};
thread_local AheadSink g_aheadSink;

// Answers true once the batch is full, which the statement's one row then ends; else nothing
// (Null, which its WHERE takes for false), which costs no call.
void aheadFunction(sqlite3_context* c, int, sqlite3_value** values)
{
    AheadSink* sink = &g_aheadSink;
    if (!sink->rows) {
        sqlite3_result_error(c, "rows read ahead without a batch", -1);
        return;
    }
    try {
        sink->rows->add(values, sink->count);
        if (sink->rows->size() >= sink->until) sqlite3_result_int(c, 1);
    } catch (...) {   // nothing may be thrown through SQLite
        sink->error = std::current_exception();
        sqlite3_result_error(c, "a row read ahead could not be kept", -1);
    }
}

// A connection on a new session file in folder; null when the folder cannot hold one.
sqlite3* openSession(const QString& folder, QString& file, int& mark)
{
    mark = createSessionFile(folder, file);
    if (mark < 0) return nullptr;
    sqlite3* db = nullptr;
    try {
        // One workspace is used by one thread at a time: no locking inside SQLite.
        db = openConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
        execOn(db, "PRAGMA main.journal_mode=DELETE; PRAGMA main.synchronous=FULL; BEGIN IMMEDIATE; COMMIT");
        // The files' triggers serve other tools; this session keeps row counts and numbers
        // itself, once per transaction.
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        const int rc = sqlite3_create_function_v2(db, kAheadFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                                                  aheadFunction, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(db, rc);
        return db;
    } catch (const Error&) {
        if (db) sqlite3_close_v2(db);
        endSessionFile(mark, file);
        return nullptr;
    }
}

}  // namespace

QByteArray quote(const QString& name)
{
    QByteArray u = name.toUtf8();
    u.replace('"', "\"\"");
    return '"' + u + '"';
}

QString columnText(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

bool damageMet(int rc, bool reading)
{
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
        return true;
    case SQLITE_TOOBIG:
        return reading;
    default:
        return false;
    }
}

bool unreadable(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_TOOBIG:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
    case SQLITE_ERROR:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- test hooks

void setLockWait(int ms) { g_lockWaitMs = ms; }

void setBeforeWrite(std::function<void(const QString& file)> fn) { g_beforeWrite = std::move(fn); }

void Store::beforeWrite(int slot)
{
    // The hook may write through sessions of its own; it never sees those writes.
    static bool running = false;
    if (!g_beforeWrite || running) return;
    running = true;
    const auto hook = g_beforeWrite;   // a copy: the hook may replace or clear itself
    try {
        hook(slots_.value(slot));
    } catch (...) {
        running = false;
        throw;
    }
    running = false;
}

int openTransactionCount() { return g_openTransactions.load(std::memory_order_relaxed); }

void Store::countOpen()
{
    const bool open = depth_ > 0 && !otherUser_;
    if (open == counted_) return;
    counted_ = open;
    g_openTransactions.fetch_add(open ? 1 : -1, std::memory_order_relaxed);
}

void Store::setOtherUser(bool other)
{
    const Busy busy(this);
    otherUser_ = other;
    countOpen();
}

// ---------------------------------------------------------------- statements

// A prepared statement borrowed from the cache; reset on release so that no read lock stays.
struct Store::Stmt {
    Store* store;
    sqlite3_stmt* s;
    Stmt(Store* st, const QByteArray& sql) : store(st), s(st->prepare(sql)) {}
    Stmt(Store* st, CachedSql& sql) : store(st), s(st->prepare(sql)) {}
    BindKeep keep;   // texts bound without a copy live here until the statement is done
    bool bindsAll = false;   // every use binds every parameter: all may be cleared at once
    ~Stmt()
    {
        sqlite3_reset(s);
        // nothing may point into keep; one call clears several texts for less than a call each
        if (bindsAll && keep.params.size() > 1) sqlite3_clear_bindings(s);
        else for (int i : keep.params) sqlite3_bind_null(s, i);
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK) fail(store->db_, rc);   // a bind reads no page: never damage
    }
    void bind(int i, const Value& v, FieldType t) { check(bindValue(s, i, v, t, keep)); }
    void bindKey(int i, const Value& v, FieldType t) { check(detail::bindStoredKey(s, i, v, t, keep)); }
    void bindStoredKey(int i, const Value& v, FieldType t) { check(detail::bindStoredKey(s, i, v, t, keep)); }
    void bindInt(int i, std::int64_t n) { sqlite3_bind_int64(s, i, n); }
    // A key as its index stored it (readStoredKey): bound again as it was.
    void bindStored(int i, const Value& v)
    {
        if (const Currency* n = v.get<Currency>()) sqlite3_bind_int64(s, i, n->scaled);
        else if (const double* d = v.get<double>()) sqlite3_bind_double(s, i, *d);
        else if (const QString* t = v.get<QString>()) bindText(i, *t);
        else if (const QByteArray* b = v.get<QByteArray>())
            sqlite3_bind_blob64(s, i, b->constData(), sqlite3_uint64(b->size()), SQLITE_TRANSIENT);
        else sqlite3_bind_null(s, i);
    }
    void bindText(int i, const QString& t)
    {
        QByteArray u = t.toUtf8();
        sqlite3_bind_text64(s, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    bool step()
    {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        sqlite3_reset(s);
        store->failed(rc, sqlite3_sql(s), sqlite3_stmt_readonly(s) != 0);
    }
    void run() { while (step()) {} }
    std::int64_t integer(int i) { return sqlite3_column_int64(s, i); }
    QString text(int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                 sqlite3_column_bytes(s, i));
    }
};

void Store::run(CachedSql& sql) { Stmt(this, sql).run(); }

// SQLite's own schedule of waits for a lock (as sqlite3_busy_timeout waits), in ms.
int Store::busyWait(void* store, int count)
{
    auto* self = static_cast<Store*>(store);
    if (self->waitMs_ <= 0) return 0;
    if (count == 0) {
        // About to wait: the other sessions of this thread let go of their pins first, since the
        // user we wait for may be waiting for one of them (this session's went before it wrote).
        self->holds_.beforeWait();
    }
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int totals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int n = int(std::size(delays));
    int delay = count < n ? delays[count] : delays[n - 1];
    const int prior = count < n ? totals[count] : totals[n - 1] + delay * (count - (n - 1));
    if (prior + delay > self->waitMs_) {
        delay = self->waitMs_ - prior;
        if (delay <= 0) return 0;
    }
    sqlite3_sleep(delay);
    return 1;
}

void Store::waitFor(int ms)
{
    waitMs_ = ms;
    if (db_) sqlite3_busy_handler(db_, &Store::busyWait, this);
}

Store::Store() = default;

Store::~Store()
{
    holds_.forget();
    depth_ = 0;
    countOpen();
    clearStatements();
    if (db_) {
        sqlite3_close_v2(db_);
        // The main file only ever carries the records of commits in flight.
        endSessionFile(mark_, mainFile_);
        sweepDeadSessions(folder_);
    }
}

void Store::connect(const QString& near)
{
    if (db_) return;
    // Beside the databases, so that whoever opens them next finds the record of a commit cut
    // short; a folder that cannot hold it (read-only) leaves it to the temporary folder.
    QStringList folders;
    if (!near.isEmpty()) folders << QFileInfo(near).absolutePath();
    folders << QDir::tempPath();
    for (const QString& folder : folders) {
        db_ = openSession(folder, mainFile_, mark_);
        if (db_) {
            folder_ = folder;
            busyMs_ = g_lockWaitMs;
            waitFor(busyMs_);
            return;
        }
    }
    throw Error(errc::CannotOpenFile, QStringLiteral("Cannot open a session beside '%1'.").arg(near));
}

void Store::placeMain(const QString& path)
{
    if (!db_ || started_) return;
    const QString folder = QFileInfo(path).absolutePath();
    if (folder == folder_) return;
    if (!sameFolder(folder_, tempFolder())) {
        // Any folder this machine sees serves the databases of this user's own folders.
        if (privateFolder(folder) || sameFolder(folder, folder_)) return;
        // A shared folder's: the record of a commit over its databases and others lies beside
        // them, unless the main file stands by another shared folder's databases already (a
        // commit over both is refused, see checkRecordPlace).
        if (!privateFolder(folder_))
            for (const QString& s : std::as_const(slots_))
                if (!s.isEmpty() && sameFolder(QFileInfo(s).absolutePath(), folder_)) return;
    }
    misplaced_ = !remake(folder);
    if (misplaced_) unplaced_ = folder;
}

bool Store::remake(const QString& folder)
{
    QString file;
    int mark = -1;
    sqlite3* db = openSession(folder, file, mark);
    if (!db) return false;
    for (int i = 0; i < slots_.size(); ++i) {
        if (slots_[i].isEmpty()) continue;
        const QByteArray p = slots_[i].toUtf8();
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, ("ATTACH ? AS " + schema(i)).constData(), -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(s, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
        sqlite3_finalize(s);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, filePragmas(schema(i), slots_[i]).constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(db);
            endSessionFile(mark, file);
            return false;
        }
    }
    // Files kept idle are let go rather than attached again.
    clearStatements();
    for (int i = 0; i < kept_.size(); ++i) {
        if (kept_[i].isEmpty()) continue;
        kept_[i].clear();
        ids_[i] = FileId();
        cats_[i] = Catalogue();
    }
    sqlite3_close_v2(db_);
    endSessionFile(mark_, mainFile_);
    db_ = db;
    mainFile_ = file;
    folder_ = folder;
    mark_ = mark;
    busyMs_ = g_lockWaitMs;
    waitFor(busyMs_);
    writeHeld_.clear();
    return true;
}

namespace {
Error recordFolderUnwritable(const QString& folder)
{
    return Error(errc::ReadOnly,
                 QStringLiteral("The changes were not saved: the folder '%1' must be writable to hold the record "
                                "of a save over several databases. Try again when it is.")
                     .arg(QDir::toNativeSeparators(folder)));
}

// The identity of a folder by its text, unknown (0, 0) when it cannot be looked at.
std::pair<std::uint64_t, std::uint64_t> folderIdentity(const QByteArray& folder)
{
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0) return {0, 0};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}
}  // namespace

bool Store::PlaceSeen::stands(const QStringList& written, const QString& folder, const QString& temp) const
{
    if (files != written || mainFolder != folder || tempFolder != temp || privateFolders != privateFoldersGeneration())
        return false;
    for (const auto& [text, id] : folders)
        if ((id.first == 0 && id.second == 0) || folderIdentity(text) != id) return false;
    return true;
}

void Store::checkRecordPlace()
{
    QStringList written;
    for (int i = 0; i < slots_.size(); ++i)
        if (!slots_[i].isEmpty() && sqlite3_txn_state(db_, schemaName(i).constData()) == SQLITE_TXN_WRITE)
            written.append(slots_[i]);
    if (written.size() < 2) return;   // a commit of one file goes through its own journal
    // The verdict depends on the files written, the folders they and the main file lie in, the
    // temporary folder and the user's own folders: while none of these changed, nor any folder's
    // identity under its text, it stands, and resolving every folder again at every commit
    // would only find the same. The main file still there under its name shows its folder's.
    const bool mainThere = holdsSessionFile(mark_, mainFile_);
    const QString temp = tempFolder();
    if (!mainThere || !placeSeen_.stands(written, folder_, temp)) {
        placeSeen_ = PlaceSeen();
        placeRecord(written);   // throws when the record cannot lie where it must
        placeSeen_.files = written;
        placeSeen_.mainFolder = folder_;
        placeSeen_.tempFolder = temp;
        placeSeen_.privateFolders = privateFoldersGeneration();
        QStringList texts;
        for (const QString& w : std::as_const(written)) texts.append(QFileInfo(w).absolutePath());
        texts.removeDuplicates();
        for (const QString& t : std::as_const(texts)) {
            if (t == folder_) continue;
            const QByteArray text = QFile::encodeName(t);
            placeSeen_.folders.append({text, folderIdentity(text)});
        }
    }
    if (!mainThere) {
        // made again where it was removed meanwhile (by the idle pool, or by hand)
        if (mark_ >= 0) ::close(mark_);
        mark_ = recreateSessionFile(mainFile_);
    }
    if (mark_ < 0) {
        placeSeen_ = PlaceSeen();
        misplaced_ = true;   // the next transaction tries again
        throw recordFolderUnwritable(recordFolder_);
    }
}

void Store::placeRecord(const QStringList& written)
{
    QStringList shared;
    for (const QString& w : std::as_const(written)) {
        const QString folder = QFileInfo(w).absolutePath();
        if (privateFolder(folder)) continue;
        bool known = false;
        for (const QString& f : std::as_const(shared)) known = known || sameFolder(f, folder);
        if (!known) shared.append(folder);
    }
    if (shared.size() > 1)
        throw Error(errc::InvalidOperation,
                    QStringLiteral("The changes were not saved: they go to databases in the folders '%1' and '%2', "
                                   "and one save can only cover several databases of one shared folder.")
                        .arg(QDir::toNativeSeparators(shared[0]), QDir::toNativeSeparators(shared[1])));
    // The user's own databases alone: a record that this machine sees, not one the temporary folder
    // may lose at a restart (unless they lie there).
    bool placed = shared.isEmpty() ? !sameFolder(folder_, tempFolder()) : sameFolder(shared[0], folder_);
    for (const QString& w : std::as_const(written))
        placed = placed || (shared.isEmpty() && sameFolder(QFileInfo(w).absolutePath(), folder_));
    recordFolder_ = shared.isEmpty() ? QFileInfo(written[0]).absolutePath() : shared[0];
    if (!placed) {
        misplaced_ = true;   // the next transaction places the main file beside them
        if (unplaced_.isEmpty() || !sameFolder(unplaced_, recordFolder_))
            throw Error(errc::InvalidOperation,
                        QStringLiteral("The changes were not saved: the record of a save over several databases "
                                       "stood beside the databases of the folder '%1', and they go to the folder "
                                       "'%2'. Save again: the record now goes beside them.")
                            .arg(QDir::toNativeSeparators(folder_), QDir::toNativeSeparators(recordFolder_)));
        throw recordFolderUnwritable(recordFolder_);
    }
}

inline sqlite3_stmt* Store::readsEndBefore(sqlite3_stmt* s)
{
    if (holds_.inReadTransaction() && !sqlite3_stmt_readonly(s)) holds_.letGo();
    return s;
}

sqlite3_stmt* Store::prepare(const QByteArray& sql)
{
    touch();
    auto it = stmts_.constFind(sql);
    if (it != stmts_.constEnd()) return readsEndBefore(it.value());
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                                nullptr);
    if (rc != SQLITE_OK) fail(db_, rc);
    stmts_.insert(sql, s);
    return readsEndBefore(s);
}

sqlite3_stmt* Store::prepare(CachedSql& sql)
{
    if (sql.generation == generation_ && sql.stmt) {
        touch();
        return readsEndBefore(sql.stmt);
    }
    sql.stmt = prepare(sql.sql);
    sql.generation = generation_;
    return sql.stmt;
}

void Store::exec(const QByteArray& sql)
{
    touch();
    if (holds_.inReadTransaction()) holds_.letGo();   // what it runs may write: not inside the batch's read transaction
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &err);
    if (rc == SQLITE_OK) return;
    const QString msg = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    if (damageMet(rc, false)) failed(rc, sql.constData(), false);
    fail(db_, rc, msg);
}

void Store::refuseDamaged(int slot)
{
    if (damageGeneration() == 0) [[likely]]
        return;   // nothing was ever found damaged in this process
    refuseIfDamaged(slot);
}

[[gnu::noinline]] void Store::refuseIfDamaged(int slot)
{
    const std::uint64_t generation = damageGeneration();
    if (damageSeen_ != generation || damaged_.size() != slots_.size()) {
        damaged_.fill(false, slots_.size());
        for (int i = 0; i < slots_.size(); ++i)
            damaged_[i] = !slots_[i].isEmpty() && damageOf(slots_[i], ids_[i]).has_value();
        damageSeen_ = generation;
    }
    if (!damaged_.value(slot)) return;
    const std::optional<QString> text = damageOf(slots_.value(slot), ids_.value(slot));
    if (text) throw Error(errc::Corrupt, *text);
}

void Store::touch()
{
    if (!db_) connect(QString());
    if (busyMs_ != g_lockWaitMs) {
        busyMs_ = g_lockWaitMs;
        waitFor(busyMs_);
    }
    if (depth_ > 0 && !started_) {
        started_ = true;
        try {
            Stmt(this, beginSql_).run();   // kept prepared: read scopes begin often
        } catch (...) {
            started_ = false;
            throw;
        }
        ++transactions_;
    }
}

std::uint64_t Store::readHold() const
{
    // A transaction that the file gave up on a severe failure holds nothing any more.
    return started_ && db_ && !sqlite3_get_autocommit(db_) ? transactions_ : 0;
}

void Store::wrote(int slot, std::uint64_t hold)
{
    if (hold == 0 || slot < 0) return;
    if (slot >= writeHeld_.size() || slot >= writes_.size() || writeHeld_.at(slot) != hold) [[unlikely]]
        holdWrites(slot, hold);
    if (++writes_.data()[slot] == kWidenAfter) [[unlikely]]
        widenCache(slot);
}

[[gnu::noinline]] void Store::holdWrites(int slot, std::uint64_t hold)
{
    if (writeHeld_.size() <= slot) writeHeld_.resize(slot + 1);
    if (writes_.size() <= slot) writes_.resize(slot + 1);
    if (writeHeld_[slot] != hold) {
        writeHeld_[slot] = hold;
        writes_[slot] = 0;
    }
}

[[gnu::noinline]] void Store::widenCache(int slot)
{
    // Writes reach pages all over an index. A cache smaller than the changed pages it may hold
    // lets go of every page it reads at once, so each write reads its index pages again: for
    // the transaction the cache takes the room its changed pages may take anyway, and spills
    // when full (a spill threshold of 1 page means the cache's own size). A transaction of a few
    // writes changes fewer pages than the cache holds anyway: its cache stays as it is.
    setCache(slot, kWriteCacheKiB, 1);
    widened_.append(slot);
}

void Store::setCache(int slot, int kib, int spill)
{
    const QByteArray sc = "PRAGMA " + schema(slot);
    const QByteArray sql = sc + ".cache_size=-" + num(kib) + ";" + sc + ".cache_spill=" + num(spill);
    sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
}

void Store::endWrites()
{
    tallies_.clear();
    for (int slot : std::as_const(widened_))
        if (!slots_.value(slot).isEmpty()) setCache(slot, kCacheKiB, kSpillPages);
    widened_.clear();
}

void Store::clearStatements()
{
    holds_.letGo();   // the pins' statements go, and the read transaction would stand without them
    ++changes_;
    ++definitions_;
    for (sqlite3_stmt* s : std::as_const(stmts_)) sqlite3_finalize(s);
    stmts_.clear();
    holds_.statementsGone();
    plans_.clear();
    ++generation_;
}

namespace {
// The schema names of the first slots, made once: statements of every write name them.
constexpr int kNamedSlots = 64;
struct SlotNames {
    QByteArray plain[kNamedSlots], quoted[kNamedSlots];
    SlotNames()
    {
        for (int i = 0; i < kNamedSlots; ++i) {
            plain[i] = "d" + num(i);
            quoted[i] = "\"" + plain[i] + "\"";
        }
    }
};
const SlotNames& slotNames()
{
    static const SlotNames names;
    return names;
}
}  // namespace

QByteArray Store::schema(int slot) const
{
    if (slot >= 0 && slot < kNamedSlots) return slotNames().quoted[slot];
    return "\"d" + num(slot) + "\"";
}

QByteArray Store::schemaName(int slot)
{
    if (slot >= 0 && slot < kNamedSlots) return slotNames().plain[slot];
    return "d" + num(slot);
}

void Store::unit(int slot, const std::function<void()>& f)
{
    refuseDamaged(slot);
    writingHere();
    // Reads and writes meet damaged pages as they reach them; a definition change may touch none
    // of them, so the file is checked once before its first one.
    if (!intact_.value(slot)) {
        touch();
        int rc = SQLITE_OK;
        const QByteArray verdict = scalar(db_, "PRAGMA " + schema(slot) + ".quick_check(1)", &rc);
        // Another user's lock keeps the check from reading: no verdict on the pages.
        if (lockedOut(rc)) fail(db_, rc);
        if (verdict != "ok") damagedSlots({slot}, QStringLiteral("a check of its pages failed"));
        intact_[slot] = true;
    }
    // A table's number may be given again to a new table within the transaction.
    settle();
    tallies_.clear();
    exec("SAVEPOINT rt_unit");
    try {
        f();
    } catch (...) {
        try {
            execOn(db_, "ROLLBACK TO rt_unit");
            execOn(db_, "RELEASE rt_unit");
        } catch (...) {
        }
        clearStatements();
        throw;
    }
    execOn(db_, "RELEASE rt_unit");
}

void Store::bumpCatalogue(int slot)
{
    ++definitions_;
    exec("UPDATE " + schema(slot) + "._rt_meta SET v=v+1 WHERE k='catver'");
}

bool Store::hasColumn(int slot, const QString& table, const QByteArray& column)
{
    Stmt s(this, "SELECT 1 FROM pragma_table_xinfo(?, 'd" + num(slot) + "') WHERE '\"'||name||'\"'=?");
    s.bindText(1, table);
    s.bindText(2, QString::fromUtf8(column));
    return s.step();
}

// ---------------------------------------------------------------- files

Store::FileId Store::checkFile(const QString& path)
{
    // Looked at without a descriptor first: a file SQLite has open in this process is not opened
    // beside it (closing that descriptor would let go of every lock the process holds on it, and
    // another user could write under ours); it was a database when it was opened, and SQLite
    // reads its header itself. Any other is opened once, for its first bytes (never waiting on a
    // pipe of that name).
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Error(errc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    bool database = st.st_size > 0;
    if (database)
        unlessOpen(std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), [&] {
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            struct stat now {};
            if (fd < 0 || ::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) return fd;   // the open reports it
            char head[16];
            database = now.st_size > 0 && ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head) &&
                       std::memcmp(head, "SQLite format 3\0", sizeof head) == 0;
            return fd;
        });
    if (!database)
        throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

// ---------------------------------------------------------------- attach

namespace {
// Whether a file lies on a local disk of a kind known to be safe to map (see kMapBytes).
bool onLocalDisk(const QString& path)
{
#ifdef __linux__
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:       // ext2, ext3, ext4
    case 0x58465342UL:   // xfs
    case 0x9123683EUL:   // btrfs
    case 0x01021994UL:   // tmpfs
        return true;
    default:
        return false;
    }
#else
    (void)path;
    return false;
#endif
}
}  // namespace

// Throws what an open that SQLite refused with rc says when the file cannot be read now: another
// user's commit holds it (once the wait is over), or a writer that died left a journal that the
// file's folder does not let be rolled back (SQLite's "disk I/O error").
void checkOpen(int rc, const QString& path)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw Error(errc::CouldNotUpdate,
                    QStringLiteral("Could not open '%1': another user is saving changes to it. Try again in a moment.").arg(path));
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_PERM) return;
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(path + QStringLiteral("-journal")) && ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        throw Error(errc::CannotOpenFile,
                    QStringLiteral("Cannot open '%1': a save to it was cut short and must be undone first, which needs the "
                                   "folder '%2' to be writable. Make the folder writable and try again.")
                        .arg(path, folder));
}

QByteArray filePragmas(const QByteArray& sc, const QString& path)
{
    // A page cache of 1 MiB per file bounds what a long scan holds; writes may still keep
    // 511 pages (2 MiB) in memory before they spill to the file, since a spill takes the
    // file's exclusive lock before the commit. SQLite also reads the number as the
    // connection's on/off switch through its low byte: 512 would turn spilling off, and a
    // large delete (freed pages are zeroed) would then hold every page until the commit.
    QByteArray pragmas = "PRAGMA " + sc + ".synchronous=FULL; PRAGMA " + sc + ".cache_size=-" + num(kCacheKiB) + "; PRAGMA " + sc +
                         ".cache_spill=" + num(kSpillPages);
    if (onLocalDisk(path)) pragmas += "; PRAGMA " + sc + ".mmap_size=" + num(kMapBytes);
    return pragmas;
}

Store::FileId Store::identify(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

QByteArray Store::stamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    const std::int64_t parts[] = {std::int64_t(st.st_dev),        std::int64_t(st.st_ino),
                                  std::int64_t(st.st_size),       std::int64_t(st.st_mtim.tv_sec),
                                  std::int64_t(st.st_mtim.tv_nsec), std::int64_t(st.st_ctim.tv_sec),
                                  std::int64_t(st.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
}

int Store::attach(const QString& path, const FileId* checked)
{
    const Busy busy(this);
    if (started_)
        throw Error(errc::NotInTransactions,
                    QStringLiteral("Operation not supported in transactions: a database cannot be "
                                   "opened after the transaction has begun its work."));
    const FileId id = checked ? *checked : checkFile(path);
    writing();   // what a pin stands on is not attached or detached under it
    if (!db_ && id.known()) adoptIdle(path, id);
    placeMain(path);
    // An open waits for another user's commit longer than a write does: a commit holds the file
    // for a moment only, and an open that met that moment would fail for nothing.
    struct OpenWait {
        Store* store;
        bool set = false;
        void start()
        {
            if (set || !store->db_) return;
            set = true;
            store->waitFor(std::max(store->busyMs_, kOpenWaitMs));
        }
        ~OpenWait()
        {
            if (set && store->db_) store->waitFor(store->busyMs_);
        }
    } wait{this};
    wait.start();
    // A file kept attached since its last user closed it is taken again while it is still the
    // file under that name and still of the present layout (another tool may have written it
    // meanwhile); else it is let go and attached anew, which converts or refuses it as it is.
    for (int i = 0; i < kept_.size(); ++i) {
        if (kept_[i] != path) continue;
        // A file written over in place keeps its name, device and inode; the schema cookie tells
        // it from the one that went idle, whose parsed schema and catalogue are kept with it.
        int rc = SQLITE_ERROR, cookieRc = SQLITE_ERROR;
        bool same = id.known() && ids_[i] == id;
        if (same) {
            // The cookie and the layout are read under one read lock of the file.
            bool pinned = false;
            try {
                pinned = holds_.pin(i);
            } catch (const Error&) {
                // read again below without the pin, which tells what is wrong
            }
            same = keptScalar("PRAGMA " + schema(i) + ".schema_version", &cookieRc) == cookies_[i] && cookieRc == SQLITE_OK &&
                   keptScalar("SELECT v FROM " + schema(i) + "._rt_meta WHERE k='format'", &rc) == kFormat && rc == SQLITE_OK;
            if (pinned) holds_.unpin(i);
        }
        if (same) {
            slots_[i] = path;
            kept_[i].clear();
            intact_[i] = false;
            damageSeen_ = 0;
            ++changes_;
            noteCookie(i, cookies_[i]);
            return i;
        }
        dropKept(i);
    }
    connect(path);
    wait.start();
    int slot = -1;
    for (int i = 0; i < slots_.size(); ++i)
        if (slots_[i].isEmpty() && kept_[i].isEmpty()) { slot = i; break; }
    if (slot < 0) {
        if (attachedCount() >= 10) throw Error(errc::TooManyDatabases, QStringLiteral("Can't open any more databases."));
        if (slots_.size() < 10) {
            slot = int(slots_.size());
            slots_.append(QString());
            kept_.append(QString());
            ids_.append(FileId());
            cookies_.append(QByteArray());
            cats_.append(Catalogue());
            intact_.append(false);
        } else {
            // Every slot is taken, some by idle files: the first of those goes.
            for (int i = 0; i < kept_.size() && slot < 0; ++i)
                if (!kept_[i].isEmpty()) slot = i;
            dropKept(slot);
        }
    }
    auto attachFile = [&] {
        sqlite3_stmt* s = nullptr;
        QByteArray sql = "ATTACH ? AS " + schema(slot);
        int rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr);
        if (rc != SQLITE_OK) fail(db_, rc);
        QByteArray p = path.toUtf8();
        sqlite3_bind_text(s, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
            const QString msg = QStringLiteral("Cannot open '%1'. %2").arg(path, detail);
            sqlite3_finalize(s);
            const int primary = rc & 0xff;
            if (primary == SQLITE_CORRUPT) throw Error(errc::Corrupt, markDamaged(path, id, detail));
            if (primary == SQLITE_NOTADB) {
                // a file whose header was damaged while open stays the damaged file it was
                if (const std::optional<QString> damage = damageOf(path, id)) throw Error(errc::Corrupt, *damage);
                throw Error(errc::UnrecognizedFormat, msg);
            }
            checkOpen(rc, path);
            throw Error(errc::CannotOpenFile, msg);
        }
        sqlite3_finalize(s);
    };
    auto format = [&] {
        int rc = SQLITE_OK;
        const QByteArray f = scalar(db_, "SELECT v FROM " + schema(slot) + "._rt_meta WHERE k='format'", &rc);
        // a file that reads as no database at all is not one, rather than damaged
        if ((rc & 0xff) != SQLITE_NOTADB && damageMet(rc, true)) damagedSlots({slot}, QString::fromUtf8(sqlite3_errmsg(db_)));
        checkOpen(rc, path);
        return f;
    };
    auto detachFile = [&] {
        QByteArray d = "DETACH " + schema(slot);
        sqlite3_exec(db_, d.constData(), nullptr, nullptr, nullptr);
    };
    attachFile();
    slots_[slot] = path;
    ids_[slot] = id;
    intact_[slot] = false;
    damageSeen_ = 0;
    cats_[slot] = Catalogue();
    try {
        QByteArray f = format();
        if (earlierFormat(f)) {
            // Files of an earlier layout are converted on first use; a conversion is a commit,
            // which a file found damaged takes none of until it is repaired.
            const std::optional<QString> damage = damageOf(path, id);
            if (damage && !readsAsItIs(f)) throw Error(errc::Corrupt, *damage);
            if (!damage) {
                detachFile();
                convertOnOpen(path, id, f);
                attachFile();
                f = format();
            }
        }
        if (f != kFormat && !readsAsItIs(f))
            throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        // Known again only as the file that was under the name before and after it was attached.
        ids_[slot] = identify(path) == id ? id : FileId();
        const QByteArray sc = schema(slot);
        execOn(db_, filePragmas(sc, path).constData());
        int cookieRc = SQLITE_ERROR;
        const QByteArray cookie = keptScalar("PRAGMA " + sc + ".schema_version", &cookieRc);
        if (cookieRc == SQLITE_OK) noteCookie(slot, cookie);
    } catch (...) {
        detachFile();
        slots_[slot].clear();
        ids_[slot] = FileId();
        throw;
    }
    return slot;
}

void Store::detach(int slot)
{
    const Busy busy(this);
    if (slot < 0 || slot >= slots_.size() || slots_[slot].isEmpty()) return;
    holds_.letGo();
    if (started_) {
        pendingDetach_.append(slot);
        return;
    }
    int rc = SQLITE_ERROR;
    QByteArray cookie;
    if (ids_.value(slot).known()) {
        // The cookie read at the attach still stands unless this session changed a definition
        // since; another session's change makes the next attach find another cookie, and read the
        // file afresh, as it would for any cookie older than the file's.
        if (slot < cookieAt_.size() && cookieAt_[slot] == definitions_ && !cookies_[slot].isEmpty()) {
            cookie = cookies_[slot];
            rc = SQLITE_OK;
        } else {
            cookie = keptScalar("PRAGMA " + schema(slot) + ".schema_version", &rc);
        }
    }
    if (rc == SQLITE_OK) {
        // Kept attached, idle, for the next user of the file; nothing stands on it.
        kept_[slot] = slots_[slot];
        cookies_[slot] = cookie;
        slots_[slot].clear();
        ++changes_;
        ++definitions_;
        return;
    }
    clearStatements();
    QByteArray d = "DETACH " + schema(slot);
    sqlite3_exec(db_, d.constData(), nullptr, nullptr, nullptr);
    slots_[slot].clear();
    cats_[slot] = Catalogue();
}

QByteArray Store::keptScalar(const QByteArray& sql, int* rcOut)
{
    sqlite3_stmt* s = stmts_.value(sql);
    int rc = SQLITE_OK;
    if (!s) {
        rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc == SQLITE_OK) stmts_.insert(sql, s);
    }
    QByteArray out;
    if (rc == SQLITE_OK) {
        out = firstValue(s, rc);
        sqlite3_reset(s);
    }
    if (rcOut) *rcOut = rc;
    return out;
}

void Store::noteCookie(int slot, const QByteArray& cookie)
{
    if (cookieAt_.size() < slots_.size()) cookieAt_.resize(slots_.size(), kNoCookie);
    cookies_[slot] = cookie;
    cookieAt_[slot] = definitions_;
}

void Store::dropKept(int slot)
{
    holds_.letGo();
    clearStatements();
    QByteArray d = "DETACH " + schema(slot);
    const int rc = sqlite3_exec(db_, d.constData(), nullptr, nullptr, nullptr);
    kept_[slot].clear();
    ids_[slot] = FileId();
    cats_[slot] = Catalogue();
    if (rc != SQLITE_OK) fail(db_, rc);
}

void Store::keepCatalogue(int slot, Catalogue cat)
{
    const Busy busy(this);
    if (slot >= 0 && slot < cats_.size()) cats_[slot] = std::move(cat);
}

Catalogue Store::takeCatalogue(int slot)
{
    const Busy busy(this);
    return slot >= 0 && slot < cats_.size() ? std::exchange(cats_[slot], Catalogue()) : Catalogue();
}

bool Store::keepsIdle(const QString& path, const FileId& id, const QString* folder) const
{
    if (folder && folder_ != *folder) return false;
    for (int i = 0; i < kept_.size(); ++i)
        if (kept_[i] == path && ids_[i] == id) return true;
    return false;
}

bool Store::adoptIdle(const QString& path, const FileId& id)
{
    SessionPool::Stamps stamps;
    const std::unique_ptr<Store> idle = SessionPool::process().take(path, id, stamps);
    if (!idle) return false;
    // The connection and all that belongs to it change hands; this session had none.
    std::swap(db_, idle->db_);
    std::swap(mainFile_, idle->mainFile_);
    std::swap(folder_, idle->folder_);
    std::swap(mark_, idle->mark_);
    std::swap(stmts_, idle->stmts_);
    std::swap(generation_, idle->generation_);
    std::swap(slots_, idle->slots_);
    std::swap(kept_, idle->kept_);
    std::swap(ids_, idle->ids_);
    std::swap(cookies_, idle->cookies_);
    cookieAt_.fill(kNoCookie);   // read in the other session's count of definitions
    std::swap(cats_, idle->cats_);
    std::swap(plans_, idle->plans_);
    std::swap(intact_, idle->intact_);
    holds_.takeStatements(idle->holds_);
    std::swap(versions_, idle->versions_);
    // SQLite tells its own writes from the file's change counter; a file written otherwise while
    // the session was idle is read afresh.
    for (const auto& [file, was] : std::as_const(stamps)) {
        if (was.isEmpty() || stamp(file) != was) {
            sqlite3_db_release_memory(db_);
            break;
        }
    }
    busyMs_ = idle->busyMs_;
    waitFor(busyMs_);   // the handler answers for this session now
    transactions_ = std::max(transactions_, idle->transactions_);
    ++changes_;
    ++definitions_;
    writeHeld_.clear();
    // The main file was removed when the session went idle: made again, it marks the session live.
    if (mark_ < 0) mark_ = recreateSessionFile(mainFile_);
    reused_ = true;
    return true;
}

bool Store::parkable()
{
    holds_.close();   // its workspace is closed: nothing reads in it any more
    if (!db_ || otherUser_ || depth_ > 0 || started_ || !pendingDetach_.isEmpty()) return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    return sqlite3_get_autocommit(db_) != 0;
}

bool Store::goIdle(qsizetype keepStatements, QVector<std::pair<QString, QByteArray>>& stamps)
{
    if (!parkable()) return false;
    bool any = false;
    try {
        for (int i = 0; i < slots_.size(); ++i)
            if (!slots_[i].isEmpty()) detach(i);
        // Files replaced or deleted since they were attached are let go now.
        stamps.clear();
        for (int i = 0; i < kept_.size(); ++i) {
            if (kept_[i].isEmpty()) continue;
            QByteArray now = stamp(kept_[i]);
            if (!now.isEmpty() && identify(kept_[i]) == ids_[i]) {
                any = true;
                stamps.append({kept_[i], std::move(now)});
            } else {
                dropKept(i);
            }
        }
    } catch (const Error&) {
        return false;
    }
    if (!any) return false;
    if (stmts_.size() > keepStatements) clearStatements();
    // The pages read stay cached for the next user, who lets them go when a file was written
    // meanwhile without SQLite's notice (see adoptIdle).
    // The main file is removed as at a clean close: an idle session commits nothing. The
    // connection keeps its name, under which the record of a later commit over several files is
    // made beside them, and makes it again when it is taken over. A folder that does not let it
    // go now (read-only for a while) keeps it, held, until the session is taken over or closes.
    removeSessionFile(mark_, mainFile_);
    return true;
}

int Store::attachedCount() const
{
    int n = 0;
    for (const auto& s : slots_)
        if (!s.isEmpty()) ++n;
    return n;
}

void Store::finishDetaches()
{
    QVector<int> pending = pendingDetach_;
    pendingDetach_.clear();
    for (int slot : pending) detach(slot);
}

// ---------------------------------------------------------------- transactions

void Store::begin()
{
    const Busy busy(this);
    writingHere();   // the transaction keeps its own locks, and may write
    if (depth_ == 0 && misplaced_ && db_ && !started_ && !recordFolder_.isEmpty() && !sameFolder(recordFolder_, folder_)) {
        // beside the databases the refused commit wrote, wherever the first database lies
        misplaced_ = !remake(recordFolder_);
        if (misplaced_) unplaced_ = recordFolder_;
    }
    if (depth_ == 0 && misplaced_)   // a folder that could not hold the main file may now
        for (int i = 0; i < slots_.size() && misplaced_; ++i)
            if (!slots_[i].isEmpty()) placeMain(slots_[i]);
    if (depth_ > 0) {
        touch();
        settle();   // a rollback of the inner transaction then drops only its own tallies
        execOn(db_, ("SAVEPOINT rt_t" + num(depth_)).constData());
    }
    ++depth_;
    countOpen();
}

void Store::commit()
{
    const Busy busy(this);
    if (depth_ == 0) return;
    if (depth_ > 1) {
        --depth_;
        execOn(db_, ("RELEASE rt_t" + num(depth_)).constData());
        return;
    }
    if (started_ && sqlite3_get_autocommit(db_)) {
        // The file gave up the transaction on a severe failure; its work is gone.
        depth_ = 0;
        countOpen();
        started_ = false;
        endWrites();
        finishDetaches();
        throw Error(errc::ReservedError,
                    QStringLiteral("The transaction was rolled back after a failure; nothing was committed."));
    }
    if (started_) {
        // Nothing is committed to a file found damaged, also when it was found so after the
        // transaction wrote to it; the transaction stays open to be rolled back.
        const std::uint64_t hold = readHold();
        for (int slot = 0; slot < writeHeld_.size(); ++slot)
            if (writeHeld_[slot] == hold) refuseDamaged(slot);
        settle();
        writingHere();
        checkRecordPlace();   // throws when it cannot be made; the transaction stays open
        Stmt(this, commitSql_).run();   // throws while locked; the transaction stays open
    }
    endWrites();   // other sessions may write before the next transaction
    depth_ = 0;
    countOpen();
    started_ = false;
    finishDetaches();
}

void Store::rollback()
{
    const Busy busy(this);
    if (depth_ == 0) return;
    ++changes_;
    plans_.clear();   // definitions rolled back may come again, other ones under the same version
    if (depth_ > 1) {
        --depth_;
        QByteArray n = num(depth_);
        execOn(db_, ("ROLLBACK TO rt_t" + n + "; RELEASE rt_t" + n).constData());
        // the numbers given stay given; the counts go with the rows
        tallies_.forgetCounts();
        return;
    }
    for (auto it = stmts_.begin(); it != stmts_.end(); ++it) sqlite3_reset(it.value());
    if (db_ && started_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    endWrites();
    depth_ = 0;
    countOpen();
    started_ = false;
    finishDetaches();
}

// ---------------------------------------------------------------- catalogue

std::int64_t Store::catalogueVersion(int slot)
{
    const Busy busy(this);
    reading(slot);
    if (versions_.size() <= slot) versions_.resize(slot + 1);
    CachedSql& sql = versions_[slot];   // asked before every open of a table
    if (sql.sql.isEmpty()) sql.sql = "SELECT v FROM " + schema(slot) + "._rt_meta WHERE k='catver'";
    Stmt s(this, sql);
    return s.step() ? s.integer(0) : 0;
}

Catalogue Store::loadCatalogue(int slot)
{
    const Busy busy(this);
    reading(slot);
    Catalogue cat;
    const QByteArray sc = schema(slot);
    {
        Stmt s(this, "SELECT v FROM " + sc + "._rt_meta WHERE k='catver'");
        cat.version = s.step() ? s.integer(0) : 0;
    }
    {
        Stmt s(this, "SELECT id, name FROM " + sc + "._rt_tables ORDER BY id");
        while (s.step()) {
            TableMeta t;
            t.id = int(s.integer(0));
            t.name = s.text(1);
            cat.tables.append(t);
        }
    }
    {
        Stmt s(this, "SELECT tid, " + QByteArray(kFieldColumns) + " FROM " + sc + "._rt_fields ORDER BY tid, ord, col");
        while (s.step()) {
            for (auto& t : cat.tables) {
                if (t.id != s.integer(0)) continue;
                t.fields.append(fieldRow(s.s, 1));
                break;
            }
        }
    }
    {
        Stmt s(this, "SELECT tid, " + QByteArray(kIndexColumns) + " FROM " + sc + "._rt_indexes ORDER BY tid, idx");
        while (s.step()) {
            for (auto& t : cat.tables) {
                if (t.id != s.integer(0)) continue;
                t.indexes.append(indexRow(s.s, 1));
                break;
            }
        }
    }
    for (int i = 0; i < cat.tables.size(); ++i) {
        TableMeta& t = cat.tables[i];
        const QString folded = t.name.trimmed().toCaseFolded();
        if (!cat.byName.contains(folded)) cat.byName.insert(folded, i);   // the first of a name, as a walk finds it
        for (int f = 0; f < t.fields.size(); ++f) {
            t.positions.insert(t.fields[f].name.toUpper(), f);
            t.positions.insert(t.fields[f].name, f);
        }
    }
    return cat;
}

// ---------------------------------------------------------------- definitions


int Store::createTable(int slot, const QString& name, QVector<FieldMeta>& fields,
                       QVector<IndexMeta>& indexes)
{
    const Busy busy(this);
    const QByteArray sc = schema(slot);
    int id = 0;
    unit(slot, [&] {
        {
            Stmt s(this, tableRowSql(sc));
            bindTableRow(s.s, 0, name, int(fields.size()) + 1, 1, 0);
            if (!s.step()) throw Error(errc::ReservedError, QStringLiteral("Cannot create the table."));
            id = int(s.integer(0));
            s.run();
        }
        QByteArray ddl = tableDdl(qualified(sc, name));
        int col = 0;
        for (auto& f : fields) {
            f.col = ++col;
            ddl += ", " + quote(f.name);
        }
        // The order keys of the indexes given now, in the order adding the indexes would append
        // them: SQLite re-reads a file's whole schema after every ADD COLUMN, which made creating
        // a database of many indexed tables quadratic.
        QVector<int> keyed;
        for (const auto& ix : indexes)
            for (int c : ix.cols)
                if (c >= 1 && c <= col && !keyed.contains(c)) {
                    keyed.append(c);
                    ddl += ", " + keyColumn(c);
                }
        exec(ddl + ")");
        // the indexes added below find their key columns there, and the triggers setting them
        exec(numberTriggers(sc, id, name, fields) + rowTriggers(sc, id, name, fields, keyed));
        for (const auto& f : fields) {
            Stmt s(this, fieldRowSql(sc));
            bindFieldRow(s.s, id, f);
            s.run();
        }
        TableMeta t;
        t.id = id;
        t.name = name;
        t.fields = fields;
        for (auto& ix : indexes) addIndex(slot, t, ix);
        bumpCatalogue(slot);
    });
    clearStatements();
    return id;
}

void Store::dropTable(int slot, const TableMeta& table)
{
    const Busy busy(this);
    const QByteArray sc = schema(slot);
    clearStatements();
    unit(slot, [&] {
        exec("DROP TABLE " + qualified(sc, table.name));
        // a table of an earlier layout may have left its number in SQLite's counters
        if (Stmt t(this, "SELECT 1 FROM " + sc + ".sqlite_schema WHERE name='sqlite_sequence'"); t.step()) {
            Stmt q(this, "DELETE FROM " + sc + ".sqlite_sequence WHERE name=?");
            q.bindText(1, table.name);
            q.run();
        }
        exec("DELETE FROM " + sc + "._rt_fields WHERE tid=" + num(table.id));
        exec("DELETE FROM " + sc + "._rt_indexes WHERE tid=" + num(table.id));
        exec("DELETE FROM " + sc + "._rt_tables WHERE id=" + num(table.id));
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::renameTable(int slot, const TableMeta& table, const QString& name)
{
    const Busy busy(this);
    const QByteArray sc = schema(slot);
    clearStatements();
    unit(slot, [&] {
        if (table.name != name) {
            if (table.name.compare(name, Qt::CaseInsensitive) == 0) {
                // SQLite sees the two spellings as one name.
                exec("ALTER TABLE " + qualified(sc, table.name) + " RENAME TO \"_rt_renaming\"");
                exec("ALTER TABLE " + sc + ".\"_rt_renaming\" RENAME TO " + quote(name));
            } else {
                exec("ALTER TABLE " + qualified(sc, table.name) + " RENAME TO " + quote(name));
            }
        }
        Stmt s(this, "UPDATE " + sc + "._rt_tables SET name=? WHERE id=?");
        s.bindText(1, name);
        s.bindInt(2, table.id);
        s.run();
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::addField(int slot, const TableMeta& table, FieldMeta& field)
{
    const Busy busy(this);
    const QByteArray sc = schema(slot);
    clearStatements();
    unit(slot, [&] {
        {
            Stmt s(this, "SELECT nextcol FROM " + sc + "._rt_tables WHERE id=?");
            s.bindInt(1, table.id);
            if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
            field.col = int(s.integer(0));
        }
        exec("ALTER TABLE " + qualified(sc, table.name) + " ADD COLUMN " + quote(field.name));
        exec("UPDATE " + sc + "._rt_tables SET nextcol=nextcol+1 WHERE id=" + num(table.id));
        Stmt s(this, fieldRowSql(sc));
        bindFieldRow(s.s, table.id, field);
        s.run();
        if (numericType(field.type)) exec(numberTriggers(sc, table.id, table.name, table.fields + QVector<FieldMeta>{field}));
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::dropField(int slot, const TableMeta& table, int col)
{
    const Busy busy(this);
    const QByteArray sc = schema(slot);
    const FieldMeta* f = table.fieldByCol(col);
    if (!f) throw Error(errc::ItemNotFound, QStringLiteral("Item not found in this collection."));
    clearStatements();
    unit(slot, [&] {
        // no trigger may name the columns that go
        QVector<FieldMeta> rest = table.fields;
        rest.removeIf([col](const FieldMeta& g) { return g.col == col; });
        QVector<int> keyed = keyColumns(slot, table.name);
        if (keyed.removeAll(col) > 0)
            exec(rowTriggers(sc, table.id, table.name, rest, keyed) + "ALTER TABLE " + qualified(sc, table.name) +
                 " DROP COLUMN " + keyColumn(col));
        if (numericType(f->type)) exec(numberTriggers(sc, table.id, table.name, rest));
        exec("ALTER TABLE " + qualified(sc, table.name) + " DROP COLUMN " + quote(f->name));
        exec("DELETE FROM " + sc + "._rt_fields WHERE tid=" + num(table.id) + " AND col=" + num(col));
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::setFieldProperties(int slot, int table, const FieldMeta& f)
{
    const Busy busy(this);
    unit(slot, [&] {
        Stmt s(this, "UPDATE " + schema(slot) +
                         "._rt_fields SET type=?, size=?, azl=?, req=?, ord=? WHERE tid=? AND col=?");
        s.bindInt(1, int(f.type));
        s.bindInt(2, f.size);
        s.bindInt(3, f.allowZeroLength);
        s.bindInt(4, f.required);
        s.bindInt(5, f.ordinal);
        s.bindInt(6, table);
        s.bindInt(7, f.col);
        s.run();
        bumpCatalogue(slot);
    });
}

void Store::changeField(int slot, const TableMeta& table, const FieldMeta& field,
                        const std::function<Value(const Value&)>& convert)
{
    const Busy busy(this);
    const FieldMeta* old = table.fieldByCol(field.col);
    if (!old) throw Error(errc::ItemNotFound, QStringLiteral("Item not found in this collection."));
    const FieldType oldType = old->type;
    const QByteArray sc = schema(slot);
    const QByteArray tn = qualified(sc, table.name);
    const QByteArray cn = quote(old->name);
    ++changes_;
    unit(slot, [&] {
        RowId last = std::numeric_limits<RowId>::min();
        for (;;) {
            QVector<RowId> ids;
            QVector<Value> values;
            {
                Stmt s(this, "SELECT " + QByteArray(kRid) + ", " + cn + " FROM " + tn + " WHERE " + kRid +
                                 ">? ORDER BY " + kRid + " LIMIT " + num(kChunk));
                s.bindInt(1, last);
                while (s.step()) {
                    ids.append(s.integer(0));
                    values.append(read(s.s, 1, oldType));
                }
            }
            if (ids.isEmpty()) break;
            Stmt u(this, "UPDATE " + tn + " SET " + cn + "=? WHERE " + kRid + "=?");
            for (int i = 0; i < ids.size(); ++i) {
                u.bind(1, convert(values[i]), field.type);
                u.bindInt(2, ids[i]);
                u.run();
                sqlite3_reset(u.s);
            }
            last = ids.last();
        }
        // the order key follows the converted values (this session writes no keys by trigger),
        // and the triggers other tools fire follow the new type
        const bool keyed = hasColumn(slot, table.name, keyColumn(field.col));
        if (keyed) exec(keyColumnDdl(sc, table.name, field.col, old->name, field.type, true));
        Stmt s(this, "UPDATE " + sc + "._rt_fields SET type=?, size=? WHERE tid=? AND col=?");
        s.bindInt(1, int(field.type));
        s.bindInt(2, field.size);
        s.bindInt(3, table.id);
        s.bindInt(4, field.col);
        s.run();
        if (numericType(oldType) != numericType(field.type)) {
            QVector<FieldMeta> now = table.fields;
            for (FieldMeta& g : now)
                if (g.col == field.col) g.type = field.type;
            exec(numberTriggers(sc, table.id, table.name, now));
            if (keyed) exec(rowTriggers(sc, table.id, table.name, now, keyColumns(slot, table.name)));
        }
        bumpCatalogue(slot);
    });
}

bool Store::ensureKeyColumn(int slot, const TableMeta& table, const FieldMeta& field)
{
    const bool present = hasColumn(slot, table.name, keyColumn(field.col));
    clearStatements();
    exec(keyColumnDdl(schema(slot), table.name, field.col, field.name, field.type, present));
    return !present;
}

QVector<int> Store::keyColumns(int slot, const QString& table)
{
    Stmt s(this, keyColumnsSql("d" + num(slot)));
    s.bindText(1, table);
    QVector<int> cols;
    while (s.step()) cols.append(int(s.integer(0)));
    return cols;
}

void Store::addIndex(int slot, const TableMeta& table, IndexMeta& index)
{
    const Busy busy(this);
    const QByteArray sc = schema(slot);
    unit(slot, [&] {
        {
            Stmt s(this, "SELECT nextidx FROM " + sc + "._rt_tables WHERE id=?");
            s.bindInt(1, table.id);
            if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
            index.id = int(s.integer(0));
        }
        bool added = false;
        for (int c : index.cols)
            if (const FieldMeta* f = table.fieldByCol(c)) added = ensureKeyColumn(slot, table, *f) || added;
        if (added) exec(rowTriggers(sc, table.id, table.name, table.fields, keyColumns(slot, table.name)));
        exec(indexDdl(sc, table, index));
        exec("UPDATE " + sc + "._rt_tables SET nextidx=nextidx+1 WHERE id=" + num(table.id));
        Stmt s(this, indexRowSql(sc));
        bindIndexRow(s.s, table.id, index);
        s.run();
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::dropIndex(int slot, const TableMeta& table, int index)
{
    const Busy busy(this);
    const QByteArray sc = schema(slot);
    clearStatements();
    unit(slot, [&] {
        exec("DROP INDEX IF EXISTS " + sc + "." + indexName(table.id, index));
        exec("DROP INDEX IF EXISTS " + sc + "." + uniqueName(table.id, index));
        exec("DELETE FROM " + sc + "._rt_indexes WHERE tid=" + num(table.id) + " AND idx=" + num(index));
        bumpCatalogue(slot);
    });
    clearStatements();
}

// ---------------------------------------------------------------- rows

std::shared_ptr<ReadPlan> Store::plan(int slot, const TableMeta& table, const QVector<int>& cols, const IndexMeta* index,
                     const QVector<bool>& skip, std::int64_t version)
{
    const Busy busy(this);
    // A plan is the same for the same table of the same catalogue version (other sessions' changes
    // of definitions raise it; this session's own clear the plans), columns, index and skips.
    QByteArray key;
    if (version >= 0) {
        key.reserve(int(sizeof(std::int64_t)) * 4 + int(sizeof(int)) * cols.size() + skip.size() + 1);
        for (const std::int64_t n : {std::int64_t(slot), std::int64_t(table.id), version,
                                     std::int64_t(index ? index->id : -1)})
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
        key.append(reinterpret_cast<const char*>(cols.constData()), qsizetype(sizeof(int)) * cols.size());
        key.append('/');
        for (bool b : skip) key.append(b ? '1' : '0');
        auto it = plans_.constFind(key);
        if (it != plans_.constEnd()) return it.value();
        if (plans_.size() >= 256) plans_.clear();
    }
    auto made = std::make_shared<ReadPlan>();
    ReadPlan& p = *made;
    p.slot = slot;
    p.tableId = table.id;
    p.table = qualified(schema(slot), table.name);
    p.cols = cols;
    p.skip = skip;
    QByteArray list = kRid;
    // A key field left out is read as its column of the index, first: SQLite reads those from the
    // index before it reads the row from the table.
    if (index)
        for (int c : index->cols) {
            const int i = int(cols.indexOf(c));
            if (i >= 0 && !skip.isEmpty() && skip[i] && !p.read.contains(i)) {
                p.read.append(i);
                p.readTypes.append(kStoredKey);
                ++p.storedKeys;
                list += "," + keyColumn(c);
            }
        }
    for (int i = 0; i < cols.size(); ++i) {
        const FieldMeta* f = table.fieldByCol(cols[i]);
        p.types.append(f ? f->type : FieldType::Text);
        p.names.append(quote(f ? f->name : QString()));
        if (skip.isEmpty() || !skip[i]) {
            p.read.append(i);
            p.readTypes.append(p.types.back());
            list += "," + p.names.back();
        }
    }
    const QByteArray columns = list;   // without the count
    // The row count comes with every row read, so counting after a move costs nothing.
    list += ",(SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=" + num(table.id) + ")";
    QByteArray from = p.table;
    const QByteArray rid = kRid;
    QByteArray same, sameMarks, greater, less;
    if (index) {
        from += " INDEXED BY " + indexName(table.id, index->id);
        QByteArray keys, asc, desc, marks;
        for (int c : index->cols) {
            const QByteArray k = keyColumn(c);
            if (!keys.isEmpty()) {
                keys += ',';
                marks += ',';
                same += " AND ";
            }
            keys += k;
            marks += '?';
            same += k + "=?";
            asc += k + ",";
            desc += k + " DESC,";
            p.keys.append(int(cols.indexOf(c)));
            p.keyCols.append(k);
        }
        if (index->cols.size() > 1) {
            keys = "(" + keys + ")";
            marks = "(" + marks + ")";
        }
        p.order = " ORDER BY " + asc + rid;
        p.orderDesc = " ORDER BY " + desc + rid + " DESC";
        greater = keys + ">" + marks;
        less = keys + "<" + marks;
    } else {
        from += " NOT INDEXED";
        p.order = " ORDER BY " + rid;
        p.orderDesc = " ORDER BY " + rid + " DESC";
    }
    p.list = list;
    p.columns = columns;
    p.from = from;
    p.select = "SELECT " + list + " FROM " + from;
    p.selectColumns = "SELECT " + columns + " FROM " + from;
    // the walks in long batches, which ask the row count apart (see fetchNext)
    p.packed = db_ && int(p.read.size()) + 1 <= sqlite3_limit(db_, SQLITE_LIMIT_FUNCTION_ARG, -1);
    // A packed walk's statement answers no row until the packing function has taken as many as
    // the batch wants: the function is the last term of its WHERE, so that SQLite tests the walk's
    // own terms on a row first and steps on to the next without answering each (see readBatch).
    auto batchSql = [&](const QByteArray& where, const QByteArray& order) {
        if (!p.packed) return CachedSql("SELECT " + columns + " FROM " + from + " WHERE " + where + order + " LIMIT ?");
        return CachedSql("SELECT 1 FROM " + from + " WHERE " + where + " AND " + kAheadFunction + "(" + columns + ")" +
                         order + " LIMIT ?");
    };
    p.first = CachedSql(p.select + p.order + " LIMIT ?");
    p.last = CachedSql(p.select + p.orderDesc + " LIMIT ?");
    // Among equal keys rows follow their numbers; SQLite seeks a key and a row number together
    // only when the two are asked for apart.
    const QByteArray prefix = same.isEmpty() ? QByteArray() : same + " AND ";
    p.nextSame = CachedSql(p.select + " WHERE " + prefix + rid + ">?" + p.order + " LIMIT ?");
    p.prevSame = CachedSql(p.select + " WHERE " + prefix + rid + "<?" + p.orderDesc + " LIMIT ?");
    p.nextSameBatch = batchSql(prefix + rid + ">?", p.order);
    p.prevSameBatch = batchSql(prefix + rid + "<?", p.orderDesc);
    // the row number and the key columns are all the index holds: SQLite walks it alone
    const QByteArray ids = "SELECT " + rid + " FROM " + from;
    QByteArray stored = p.keyCols.join(',');
    p.keysById = CachedSql("SELECT " + (stored.isEmpty() ? rid : stored) + " FROM " + p.table + " WHERE " + rid + "=?");
    p.idsNextSame = CachedSql(ids + " WHERE " + prefix + rid + ">?" + p.order + " LIMIT ?");
    p.idsPrevSame = CachedSql(ids + " WHERE " + prefix + rid + "<?" + p.orderDesc + " LIMIT ?");
    if (index) {
        p.idsNext = CachedSql(ids + " WHERE " + greater + p.order + " LIMIT ?");
        p.idsPrev = CachedSql(ids + " WHERE " + less + p.orderDesc + " LIMIT ?");
        p.next = CachedSql(p.select + " WHERE " + greater + p.order + " LIMIT ?");
        p.prev = CachedSql(p.select + " WHERE " + less + p.orderDesc + " LIMIT ?");
        p.nextBatch = batchSql(greater, p.order);
        p.prevBatch = batchSql(less, p.orderDesc);
        if (p.keyCols.size() > 1) {
            QByteArray equal;
            for (const QByteArray& k : std::as_const(p.keyCols)) {
                p.nextPast.append(batchSql(equal + k + ">?", p.order));
                p.prevPast.append(batchSql(equal + k + "<?", p.orderDesc));
                equal += k + "=? AND ";
            }
        }
    }
    p.count = CachedSql("SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=" + num(table.id));
    p.byId = CachedSql("SELECT " + columns + " FROM " + p.table + " WHERE " + rid + "=?");
    // the values, the order keys of indexed fields, the row number (see Store::insert)
    QByteArray ins = "INSERT INTO " + p.table + "(";
    QByteArray values;
    for (const QByteArray& n : std::as_const(p.names)) {
        ins += n + ",";
        values += "?,";
    }
    for (int i = 0; i < cols.size(); ++i) {
        for (const IndexMeta& ix : table.indexes) {
            if (!ix.cols.contains(cols[i])) continue;
            p.stored.append(i);
            ins += keyColumn(cols[i]) + ",";
            values += "?,";
            break;
        }
    }
    p.insert = CachedSql(ins + rid + ") VALUES(" + values + "?)");
    values.chop(1);
    ins.chop(1);
    p.append = CachedSql(ins + ") VALUES(" + values + ")");
    p.remove = CachedSql("DELETE FROM " + p.table + " WHERE " + rid + "=?");
    if (!key.isEmpty()) plans_.insert(key, made);
    return made;
}

namespace {
// The row count of rows read by a statement that does not ask it (see Row::count).
constexpr std::int64_t kNoCount = -1;

// `pending`: rows this transaction added to the table (less those it removed) that the stored
// count does not hold yet.
// `count`: the row count a row read before in the same run of the statement carried (its
// subquery runs once per run), or the count read beside a statement without it (kNoCount for a
// statement that reads none); null to read it.
void readRow(sqlite3_stmt* s, const ReadPlan& p, Row& out, std::int64_t pending, const std::int64_t* count = nullptr)
{
    out.id = sqlite3_column_int64(s, 0);
    const int n = int(p.cols.size());
    if (out.values.size() != n) out.values.resize(n);
    Value* values = out.values.data();   // detached once for the row, not per value
    const FieldType* types = p.readTypes.constData();
    const int* read = p.read.constData();
    const int m = int(p.read.size());
    // One thread uses a session at a time, so the column values are read directly.
    const int stored = p.storedKeys;
    for (int c = 0; c < stored; ++c) readStoredKey(values[read[c]], sqlite3_column_value(s, c + 1));
    for (int c = stored; c < m; ++c) readInto(values[read[c]], sqlite3_column_value(s, c + 1), types[c]);
    out.count = count ? *count : sqlite3_column_int64(s, m + 1) + pending;
    if (out.skipped.constData() != p.skip.constData()) out.skipped = p.skip;
}
}  // namespace

namespace {
// Batches of at least this many rows ask the row count apart (see fetchNext); so do shorter ones
// of many values (a list's page of a wide table), whose rows the packing function then takes at
// much less than a call for each value (a page of sixteen rows of twelve fields is one: read
// alone, without the rows a walk to it read in the same batch, it is the whole batch).
constexpr int kCountApart = 64;
constexpr int kWideApart = 16;
constexpr int kWideValues = 192;

bool countApart(const ReadPlan& p, int rows)
{
    return rows >= kCountApart || (rows >= kWideApart && rows * int(p.read.size()) >= kWideValues);
}
// The storage a batch of rows read ahead may fill, estimated from its fields, about what a
// core's second-level cache holds: the caller reads the rows back from it, and far past that the
// misses of both cost more than the statements (and outside a transaction the read locks) a
// longer batch saves.
constexpr std::size_t kBatchBytes = 512 * 1024;

int batchRows(const ReadPlan& p)
{
    // a row's number, count and list of values, then each value and a short text's storage
    const std::size_t row = 64 + 40 * std::size_t(p.read.size());
    return int(std::max<std::size_t>(kCountApart, kBatchBytes / row));
}

// Storage of rows read ahead by recordsets gone (see RowsAhead::keep), for those of a report
// that come and go together.
struct SpareAhead {
    static constexpr int kKept = 8;
    std::vector<RowsAhead::Slot> rows[kKept];
    int count = 0;
};
thread_local SpareAhead g_spareAhead;

// Reads the rows a statement has left into out; answers the rows out holds in all.
// `count`: as for readRow, of a row the statement gave before.
template <class S>
int readRest(S& s, const ReadPlan& p, RowsAhead& out, std::int64_t pending, const std::int64_t* count = nullptr)
{
    std::int64_t known = 0;
    while (s.step()) {
        if (!count) {
            known = sqlite3_column_int64(s.s, int(p.read.size()) + 1) + pending;
            count = &known;
        }
        out.add(s.s, *count);
    }
    return out.size();
}
}  // namespace

void RowsAhead::clear() noexcept
{
    rows_ = taken_ = 0;
}

void RowsAhead::keep() noexcept
{
    clear();
    SpareAhead& spare = g_spareAhead;
    if (slots_.empty() || spare.count == SpareAhead::kKept) return;
    spare.rows[spare.count++] = std::move(slots_);
    slots_.clear();
    made_ = 0;
}

void RowsAhead::start(const ReadPlan& p)
{
    if (slots_.empty() && g_spareAhead.count > 0) {
        SpareAhead& spare = g_spareAhead;
        slots_ = std::move(spare.rows[--spare.count]);
        spare.rows[spare.count].clear();
        made_ = int(slots_.size());
    }
    clear();
    if (read_.constData() != p.read.constData()) read_ = p.read;
    if (types_.constData() != p.readTypes.constData()) types_ = p.readTypes;
    storedKeys_ = p.storedKeys;
    if (skip_.constData() != p.skip.constData()) skip_ = p.skip;
    cols_ = int(p.cols.size());
    // A row of all or nearly all its fields is kept at its full width, the positions left out
    // unread, so that it is handed over as one list; a row of a few fields of many, as those
    // fields alone, each handed over by itself.
    const int left = cols_ - int(read_.size());
    full_ = left <= 2 || left * 4 <= cols_;
}

// Each value as readInto reads it, into the storage of the value the slot held for the same
// field in the batch before.
template <class Column> Q_ALWAYS_INLINE void RowsAhead::addRow(std::int64_t id, std::int64_t count, Column column)
{
    if (rows_ == made_) {
        slots_.emplace_back();
        ++made_;
    }
    Slot& slot = slots_[std::size_t(rows_)];
    slot.id = id;
    slot.count = count;
    const int m = int(read_.size());
    const int width = full_ ? cols_ : m;
    if (slot.values.size() != width) slot.values.resize(width);
    Value* values = slot.values.data();   // detached once for the row, not per value
    const int* read = read_.constData();
    const FieldType* types = types_.constData();
    const int stored = storedKeys_;
    if (full_) {
        for (int c = 0; c < stored; ++c) readStoredKey(values[read[c]], column(c));
        for (int c = stored; c < m; ++c) readInto(values[read[c]], column(c), types[c]);
    } else {
        for (int c = 0; c < stored; ++c) readStoredKey(values[c], column(c));
        for (int c = stored; c < m; ++c) readInto(values[c], column(c), types[c]);
    }
    ++rows_;   // a row whose conversion failed is no row
}

void RowsAhead::add(sqlite3_stmt* s, std::int64_t count)
{
    addRow(sqlite3_column_int64(s, 0), count, [s](int c) { return sqlite3_column_value(s, c + 1); });
}

void RowsAhead::add(sqlite3_value** values, std::int64_t count)
{
    addRow(sqlite3_value_int64(values[0]), count, [values](int c) { return values[c + 1]; });
}

// A long batch's statement hands each row to the packing function, which gets all its values in
// one call, where reading them back from the statement costs a call for each; the statement
// answers no row until the batch is full (then one) or the walk's end. Rows are packed as SQLite
// visits them: a walk sorted apart from its index would visit them all before sorting, which
// SQLite counts as a sort.
int Store::readBatch(Stmt& s, RowsAhead& out, std::int64_t count, int rows)
{
    AheadSink& sink = g_aheadSink;
    sink.rows = &out;
    sink.count = count;
    sink.until = out.size() + rows;
    try {
        s.step();
    } catch (...) {
        sink.rows = nullptr;
        if (sink.error) std::rethrow_exception(std::exchange(sink.error, nullptr));
        throw;
    }
    sink.rows = nullptr;
    if (sqlite3_stmt_status(s.s, SQLITE_STMTSTATUS_SORT, 1) != 0 || out.size() > sink.until)
        throw Error(errc::ReservedError, QStringLiteral("Rows read ahead came out of order."));
    return out.size();
}

int Store::fetchFirst(ReadPlan& p, bool last, Row& out, int more, RowsAhead& ahead)
{
    const Busy busy(this);
    reading(p.slot);
    const std::int64_t pending = unsettled(p);   // rows carry the row count
    ahead.start(p);
    Stmt s(this, last ? p.last : p.first);
    s.bindInt(1, 1 + std::max(more, 0));
    if (!s.step()) return -1;
    readRow(s.s, p, out, pending);
    return readRest(s, p, ahead, pending, &out.count);
}

int Store::fetchNext(ReadPlan& p, const Row& from, bool backwards, int limit, RowsAhead& out, bool* ended)
{
    const Busy busy(this);
    reading(p.slot);
    const std::int64_t pending = unsettled(p);   // rows carry the row count
    // A longer batch is read in several: the recordset's next move reads on from its last row.
    limit = std::min(limit, batchRows(p));
    if (ended) *ended = false;
    // fewer rows than asked for: the walk's end was read with them
    auto done = [&](int n) {
        if (ended) *ended = n < limit;
        return n;
    };
    out.start(p);
    // Binds the first `count` keys of the row moved from; answers the next parameter's number.
    auto bindKeys = [&](Stmt& s, qsizetype count) {
        int i = 1;
        for (qsizetype j = 0; j < count; ++j, ++i) {
            const int k = p.keys.at(j);
            if (k >= 0 && !from.whole() && from.skipped.at(k)) s.bindStored(i, from.values.at(k));
            else s.bindKey(i, k >= 0 ? from.values.at(k) : Value(), k >= 0 ? p.types.at(k) : FieldType::Text);
        }
        return i;
    };
    // A long batch asks the row count once, under the same read lock as its rows, instead of
    // reading it with every row; in index order the rows after equal keys come from a second
    // statement.
    const bool batch = countApart(p, limit);
    std::optional<ReadPin> pin;
    if (!p.keys.isEmpty() || batch) pin.emplace(this, p.slot);
    std::int64_t count = pending;
    if (batch) {
        Stmt c(this, p.count);
        if (c.step()) count += c.integer(0);
    }
    const std::int64_t* known = batch ? &count : nullptr;
    auto readOn = [&](Stmt& s, int rows) {
        return batch && p.packed ? readBatch(s, out, count, rows) : readRest(s, p, out, pending, known);
    };
    int n = 0;
    {
        Stmt s(this, backwards ? (batch ? p.prevSameBatch : p.prevSame) : (batch ? p.nextSameBatch : p.nextSame));
        const int at = bindKeys(s, p.keys.size());
        s.bindInt(at, from.id);
        s.bindInt(at + 1, limit);
        n = readOn(s, limit);
    }
    if (p.keys.isEmpty() || n >= limit) return done(n);
    if (batch && !p.nextPast.isEmpty()) {
        // Past the key, deepest first: the rows after the last key under the same leading keys
        // come before those after the key before it, and so on (index order).
        QVector<CachedSql>& past = backwards ? p.prevPast : p.nextPast;
        for (int depth = int(past.size()) - 1; depth >= 0 && n < limit; --depth) {
            Stmt s(this, past[depth]);
            s.bindInt(bindKeys(s, depth + 1), limit - n);
            n = readOn(s, limit - n);
        }
        return done(n);
    }
    Stmt s(this, backwards ? (batch ? p.prevBatch : p.prev) : (batch ? p.nextBatch : p.next));
    s.bindInt(bindKeys(s, p.keys.size()), limit - n);
    return done(readOn(s, limit - n));
}

int Store::fetchIds(ReadPlan& p, RowId from, bool backwards, int limit, QVector<RowId>& out)
{
    const Busy busy(this);
    reading(p.slot);
    out.clear();
    // The row's stored keys, then the rows after equal keys and those of the keys that follow,
    // under one read lock: the keys are bound as stored, never read back into values.
    const ReadPin pin(this, p.slot);
    Stmt keys(this, p.keysById);
    keys.bindInt(1, from);
    if (!keys.step()) return -1;
    const int n = int(p.keyCols.size());
    auto bindKeys = [&](Stmt& s) {
        for (int i = 0; i < n; ++i) s.check(sqlite3_bind_value(s.s, i + 1, sqlite3_column_value(keys.s, i)));
        return n + 1;
    };
    auto readOn = [&](Stmt& s) {
        while (s.step()) out.append(s.integer(0));
    };
    if (limit <= 0) return 0;
    out.reserve(std::min(limit, 256));   // a page or so, as the walks of a list ask
    {
        Stmt s(this, backwards ? p.idsPrevSame : p.idsNextSame);
        const int at = bindKeys(s);
        s.bindInt(at, from);
        s.bindInt(at + 1, limit);
        readOn(s);
    }
    if (n == 0 || out.size() >= limit) return int(out.size());
    Stmt s(this, backwards ? p.idsPrev : p.idsNext);
    s.bindInt(bindKeys(s), limit - out.size());
    readOn(s);
    return int(out.size());
}

int Store::fetchSeek(ReadPlan& p, Cmp cmp, const QVector<Value>& keys, Row& out, int more, RowsAhead& ahead)
{
    const Busy busy(this);
    reading(p.slot);
    // a look-up reads its row alone: the rows before go, and no batch is set up for none
    if (more > 0) ahead.start(p);
    else ahead.clear();
    const int n = int(keys.size());
    // "=" reading ahead asks for ">=" and tells from a column of its own whether the first row
    // is equal: the rows after it follow in index order whatever their keys.
    const bool equalAhead = cmp == Cmp::Eq && more > 0;
    const bool counted = p.seeksCount;
    const int slotKey = int(cmp) * 100 + n + (equalAhead ? 1000 : 0) + (counted ? 10000 : 0);
    CachedSql* sought = nullptr;
    for (auto& [key, sql] : p.seeks)
        if (key == slotKey) {
            sought = &sql;
            break;
        }
    if (!sought) {
        QByteArray lhs, rhs;
        for (int i = 0; i < n; ++i) {
            if (i) {
                lhs += ',';
                rhs += ',';
            }
            lhs += p.keyCols[i];
            rhs += '?' + num(i + 1);
        }
        if (n > 1) {
            lhs = "(" + lhs + ")";
            rhs = "(" + rhs + ")";
        }
        static const char* ops[] = {"=", ">=", ">", "<=", "<"};
        const bool desc = cmp == Cmp::Le || cmp == Cmp::Lt;
        const QByteArray order = (desc ? p.orderDesc : p.order) + " LIMIT ?" + num(n + 1);
        const QByteArray sql = equalAhead ? "SELECT " + (counted ? p.list : p.columns) + "," + lhs + "=" + rhs +
                                                " FROM " + p.from + " WHERE " + lhs + ">=" + rhs + order
                                          : (counted ? p.select : p.selectColumns) + " WHERE " + lhs + ops[int(cmp)] +
                                                rhs + order;
        sought = &p.seeks.emplace_back(slotKey, CachedSql(sql)).second;
    }
    Stmt s(this, *sought);
    const FieldType* types = p.types.constData();   // never a copy of the plan's list
    for (int i = 0; i < n; ++i) s.bindKey(i + 1, keys[i], types[p.keys.at(i)]);
    s.bindInt(n + 1, 1 + std::max(more, 0));
    if (!s.step()) return -1;
    if (equalAhead && sqlite3_column_int(s.s, sqlite3_column_count(s.s) - 1) == 0) return -1;
    const std::int64_t pending = counted ? unsettled(p) : 0;   // counted rows carry the row count
    readRow(s.s, p, out, pending, counted ? nullptr : &kNoCount);
    // the statement's limit ends it after the rows asked for: with none beyond this one, it is
    // reset as it stands
    return more > 0 ? readRest(s, p, ahead, pending, counted ? &out.count : &kNoCount) : 0;
}

bool Store::fetchById(ReadPlan& p, RowId id, Row& out)
{
    const Busy busy(this);
    reading(p.slot);
    const bool counted = p.seeksCount;
    if (counted && p.byIdCounted.sql.isEmpty()) p.byIdCounted.sql = "SELECT " + p.list + " FROM " + p.table + " WHERE " + kRid + "=?";
    const std::int64_t pending = counted ? unsettled(p) : 0;
    Stmt s(this, counted ? p.byIdCounted : p.byId);
    s.bindInt(1, id);
    if (!s.step()) return false;
    readRow(s.s, p, out, pending, counted ? nullptr : &kNoCount);
    return true;
}

bool Store::inTransaction() const
{
    // a transaction the file gave up on a severe failure no longer covers the writes
    return depth_ > 0 && !(started_ && sqlite3_get_autocommit(db_));
}

// Another session may have indexed a field since the plan was made; the keys the plan does not
// write are then written from SQL. Indexing a field adds its key column, which moves the file's
// schema cookie: the catalogue is asked again only when the cookie or this session's definitions
// moved since it was last asked. The cookie is read once per table and transaction, after a write
// took the file's write lock (no definition changes before the transaction ends), and on every
// write outside a transaction, unless the write's statement ran as prepared when the keys were
// last known right: SQLite prepares a statement again at its first step after any definition
// change in its file, so the write met the same definitions, whose key columns were found then.
void Store::checkKeys(ReadPlan& p, RowId id, bool always, sqlite3_stmt* wrote, std::uint64_t hold)
{
    if (always || p.keysSeen != hold || p.keysDefinitions != definitions_) [[unlikely]]
        learnKeys(p, wrote, hold);
    if (!p.otherKeys.sql.isEmpty()) writeOtherKeys(p, id);
}

[[gnu::noinline]] void Store::learnKeys(ReadPlan& p, sqlite3_stmt* wrote, std::uint64_t hold)
{
    const int prepared = sqlite3_stmt_status(wrote, SQLITE_STMTSTATUS_REPREPARE, 0);
    const bool unchanged = p.keysDefinitions == definitions_ && wrote == p.keysStmt && prepared == p.keysPrepared &&
                           p.keysGeneration == generation_;
    if (!unchanged) {
        std::int64_t cookie = -1;
        {
            if (p.cookie.sql.isEmpty()) p.cookie.sql = "PRAGMA " + schema(p.slot) + ".schema_version";
            Stmt c(this, p.cookie);
            if (c.step()) cookie = c.integer(0);
        }
        if (cookie != p.keysCookie || p.keysDefinitions != definitions_) {
            const QByteArray sc = schema(p.slot);
            // The table's columns are listed once, each key column then finds its field by number:
            // joined the other way round, SQLite lists the columns again (a PRAGMA compiled
            // anew) for every field of the table.
            Stmt s(this, "SELECT f.col, f.name, f.type FROM " + sc + "._rt_tables t CROSS JOIN pragma_table_xinfo(t.name, '" +
                             sc.mid(1, sc.size() - 2) + "') x CROSS JOIN " + sc +
                             "._rt_fields f ON f.tid=t.id AND f.col=CAST(substr(x.name,6) AS INTEGER) AND x.name='_rt_k'||f.col"
                             " WHERE t.id=?");
            s.bindInt(1, p.tableId);
            QByteArray set;
            while (s.step()) {
                const int col = int(s.integer(0));
                bool planned = false;
                for (int i : std::as_const(p.stored)) planned = planned || p.cols[i] == col;
                if (!planned) set += (set.isEmpty() ? "" : ",") + keyColumn(col) + "=" +
                                                           keyExpression(quote(s.text(1)), FieldType(s.integer(2)));
            }
            p.otherKeys = set.isEmpty() ? CachedSql() : CachedSql("UPDATE " + p.table + " SET " + set + " WHERE " + kRid + "=?");
            p.keysCookie = cookie;
        }
    }
    p.keysSeen = hold;
    p.keysDefinitions = definitions_;
    p.keysStmt = wrote;
    p.keysPrepared = prepared;
    p.keysGeneration = generation_;
}

void Store::writeOtherKeys(ReadPlan& p, RowId id)
{
    Stmt s(this, p.otherKeys);
    s.bindInt(1, id);
    s.run();
}

void Store::rowWritten(const ReadPlan& p)
{
    ++changes_;
    ++rowWrites_;
    const std::int64_t key = (std::int64_t(p.slot) << 32) | std::uint32_t(p.tableId);
    if (!lastWrite_ || lastWriteKey_ != key) {
        lastWrite_ = &lastWrites_[key];   // an insertion may move the others, never the one it answers
        lastWriteKey_ = key;
    }
    *lastWrite_ = changes_;
}

std::uint64_t Store::changesOf(int slot, int table)
{
    const Busy busy(this);
    // Every change but a row write moves it past every count answered before.
    if (changes_ - rowWrites_ != othersSeen_) {
        othersSeen_ = changes_ - rowWrites_;
        othersAt_ = changes_;
    }
    const std::int64_t key = (std::int64_t(slot) << 32) | std::uint32_t(table);
    const std::uint64_t written = lastWrite_ && lastWriteKey_ == key ? *lastWrite_ : lastWrites_.value(key, 0);
    return std::max(othersAt_, written);
}

std::int64_t Store::unsettled(const ReadPlan& p) const
{
    return tallies_.unsettled(p.slot, p.tableId);
}

// After a row was added under the number SQLite gave it (the highest present plus one): counts it
// and gives it the next number of the table, which is that one unless rows were deleted from the
// top, or added by something that skipped the triggers, since the table's highest number was
// written. The row comes first: it takes the write lock as any write does (waiting for other
// writers), and a row refused takes no number. Answers the row's number.
RowId Store::claim(ReadPlan& p, RowId given)
{
    // Mostly the number given follows the table's highest: then one plain statement counts the
    // row and keeps its number (an UPDATE with RETURNING costs SQLite several times as much).
    if (p.claim.sql.isEmpty())
        p.claim.sql = "UPDATE " + schema(p.slot) + "._rt_tables SET nrows=nrows+1, lastrid=?1 WHERE id=?2 AND lastrid<?1";
    {
        Stmt s(this, p.claim);
        s.bindInt(1, given);
        s.bindInt(2, p.tableId);
        s.run();
    }
    if (sqlite3_changes(db_) > 0) return given;
    if (p.claimNext.sql.isEmpty())
        p.claimNext.sql = "UPDATE " + schema(p.slot) + "._rt_tables SET nrows=nrows+1, lastrid=lastrid+1 WHERE id=?1";
    {
        Stmt s(this, p.claimNext);
        s.bindInt(1, p.tableId);
        s.run();
    }
    if (sqlite3_changes(db_) == 0) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
    if (p.highest.sql.isEmpty()) p.highest.sql = "SELECT lastrid FROM " + schema(p.slot) + "._rt_tables WHERE id=?1";
    RowId last = 0;
    {
        Stmt s(this, p.highest);
        s.bindInt(1, p.tableId);
        if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
        last = s.integer(0);
    }
    renumber(p, given, last);
    return last;
}

void Store::renumber(ReadPlan& p, RowId from, RowId to)
{
    if (p.renumber.sql.isEmpty()) p.renumber.sql = "UPDATE " + p.table + " SET " + kRid + "=? WHERE " + kRid + "=?";
    Stmt s(this, p.renumber);
    s.bindInt(1, to);
    s.bindInt(2, from);
    s.run();
}

void Store::recount(int slot, int table, std::int64_t added, RowId last)
{
    if (recounts_.size() <= slot) recounts_.resize(slot + 1);
    CachedSql& sql = recounts_[slot];   // at every commit that added or removed rows
    if (sql.sql.isEmpty()) sql.sql = "UPDATE " + schema(slot) + "._rt_tables SET nrows=nrows+?1, lastrid=max(lastrid,?2) WHERE id=?3";
    Stmt s(this, sql);
    s.bindInt(1, added);
    s.bindInt(2, last);
    s.bindInt(3, table);
    s.run();
}

void Store::settle()
{
    tallies_.settle([this](int slot, int table, std::int64_t added, RowId last) { recount(slot, table, added, last); });
}

void Store::alone(const std::function<void()>& f)
{
    // BEGIN and COMMIT stay prepared: every write outside a transaction runs them.
    Stmt(this, beginSql_).run();
    try {
        f();
        Stmt(this, commitSql_).run();
    } catch (...) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

RowId Store::insert(ReadPlan& p, const QVector<Value>& values)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    writingHere();
    rowWritten(p);
    // id 0: the number SQLite gives, the highest present plus one (see Tally::append)
    sqlite3_stmt* added = nullptr;
    auto put = [&](RowId id) {
        Stmt s(this, id != 0 ? p.insert : p.append);
        s.bindsAll = true;
        added = s.s;
        const int n = int(p.cols.size());
        for (int i = 0; i < n; ++i) s.bind(i + 1, values[i], p.types[i]);
        int at = n + 1;
        for (int i : std::as_const(p.stored)) s.bindStoredKey(at++, values[i], p.types[i]);
        if (id != 0) s.bindInt(at, id);
        s.run();
    };
    if (!inTransaction()) {
        RowId id = 0;
        alone([&] {
            put(0);
            id = claim(p, sqlite3_last_insert_rowid(db_));
            checkKeys(p, id, true, added);
        });
        return id;
    }
    Tally& t = tally(p);
    if (t.next == 0) {
        // The transaction's first row of the table is counted and numbered at once: a commit
        // that adds only it writes the count no second time.
        put(0);
        const RowId given = sqlite3_last_insert_rowid(db_);
        const RowId id = claim(p, given);
        t.next = id + 1;
        t.append = true;   // the row's number is the highest present now
        const std::uint64_t hold = readHold();
        checkKeys(p, id, false, added, hold);
        wrote(p.slot, hold);
        return id;
    }
    if (t.append) {
        put(0);
        if (const RowId given = sqlite3_last_insert_rowid(db_); given != t.next) {
            t.append = false;
            renumber(p, given, t.next);
        }
    } else {
        put(t.next);
        t.append = true;   // the highest number given is the highest present now
    }
    const std::uint64_t hold = readHold();   // a write that went through leaves the transaction as it was
    checkKeys(p, t.next, false, added, hold);
    wrote(p.slot, hold);
    ++t.added;
    tallies_.mark(t);
    return t.next++;
}

Store::Write Store::update(ReadPlan& p, RowId id, const QVector<Value>& values, const QVector<bool>& written,
                          const QVector<Value>* asRead, LoadCheck* asLoaded)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    // One statement per set of columns written, kept with the plan; a walk that edits writes
    // the same fields of every row, and finds its statement and positions as the last update left them.
    if (!p.lastUpdate || p.lastMarks != written) [[unlikely]] {
        if (!chooseUpdate(p, written)) return presence(p, id);
    }
    rowWritten(p);
    writingHere();
    const QVector<int>& positions = p.lastPositions;
    const QVector<int>& keyed = p.lastKeyed;
    Write done = Write::Gone;
    sqlite3_stmt* changed = nullptr;
    auto write = [&] {
        if (asRead) {
            done = compareAsRead(p, id, *asRead);
            if (done != Write::Done) return;
            done = Write::Gone;
        }
        if (asLoaded) {
            done = compareAsLoaded(p, id, values, written, *asLoaded);
            if (done != Write::Done) return;
            done = Write::Gone;
        }
        Stmt s(this, *p.lastUpdate);
        s.bindsAll = true;
        changed = s.s;
        int at = 1;
        for (int i : positions) s.bind(at++, values[i], p.types[i]);
        for (int i : keyed) s.bindStoredKey(at++, values[i], p.types[i]);
        s.bindInt(at, id);
        s.run();
        if (sqlite3_changes(db_) > 0) done = Write::Done;
    };
    if (!inTransaction()) {
        alone([&] {
            write();
            if (done == Write::Done) checkKeys(p, id, true, changed);
        });
        return done;
    }
    write();
    const std::uint64_t hold = readHold();
    if (done == Write::Done) checkKeys(p, id, false, changed, hold);
    wrote(p.slot, hold);
    return done;
}

[[gnu::noinline]] bool Store::chooseUpdate(ReadPlan& p, const QVector<bool>& written)
{
    QVarLengthArray<int, 32> positions;
    QVarLengthArray<char, 64> keyChars;
    for (int i = 0; i < written.size(); ++i) {
        if (!written[i]) continue;
        positions.append(i);
        keyChars.append(char(i & 0xff));
        keyChars.append(char(i >> 8));
    }
    if (positions.isEmpty()) return false;
    // the values written, then the order keys of the indexed fields among them
    QVarLengthArray<int, 8> keyed;
    for (int i : std::as_const(positions))
        if (p.stored.contains(i)) keyed.append(i);
    // looked up without a copy; copied only when a new set of columns is stored
    const QByteArray key = QByteArray::fromRawData(keyChars.constData(), keyChars.size());
    auto it = p.updates.find(key);
    if (it == p.updates.end()) {
        QByteArray sql = "UPDATE " + p.table + " SET ";
        for (int i = 0; i < positions.size(); ++i) {
            if (i) sql += ',';
            sql += p.names[positions[i]] + "=?";
        }
        for (int i : keyed) sql += "," + keyColumn(p.cols[i]) + "=?";
        sql += QByteArray(" WHERE ") + kRid + "=?";
        it = p.updates.insert(QByteArray(key.constData(), key.size()), CachedSql(sql));
    }
    p.lastUpdate = &it.value();   // stands until the next insert, which sets it again
    p.lastMarks = QVector<bool>(written.cbegin(), written.cend());   // storage of its own: the edit buffer's marks change
    p.lastPositions = QVector<int>(positions.cbegin(), positions.cend());
    p.lastKeyed = QVector<int>(keyed.cbegin(), keyed.cend());
    return true;
}

[[gnu::noinline]] Store::Write Store::presence(ReadPlan& p, RowId id)
{
    reading(p.slot);
    if (p.present.sql.isEmpty()) p.present.sql = "SELECT 1 FROM " + p.table + " WHERE " + kRid + "=?";
    Stmt s(this, p.present);
    s.bindInt(1, id);
    return s.step() ? Write::Done : Write::Gone;
}

[[gnu::noinline]] Store::Write Store::compareAsRead(ReadPlan& p, RowId id, const QVector<Value>& asRead)
{
    // The write lock first: a read lock taken first could not wait for another writer's
    // (SQLite refuses that upgrade at once), and under the write lock the row read is the
    // row written over.
    if (p.writeLock.sql.isEmpty()) p.writeLock.sql = "DELETE FROM " + p.table + " WHERE 0";
    Stmt(this, p.writeLock).run();
    Row now;
    if (!fetchById(p, id, now)) return Write::Gone;
    return now.values != asRead ? Write::Changed : Write::Done;
}

[[gnu::noinline]] Store::Write Store::compareAsLoaded(ReadPlan& p, RowId id, const QVector<Value>& values,
                                                     const QVector<bool>& written, LoadCheck& check)
{
    // under the write lock, as compareAsRead
    if (p.writeLock.sql.isEmpty()) p.writeLock.sql = "DELETE FROM " + p.table + " WHERE 0";
    Stmt(this, p.writeLock).run();
    Row now;
    if (!fetchById(p, id, now)) return Write::Gone;
    check.conflicts.clear();
    check.theirs.clear();
    const QVector<Value>& loaded = *check.loaded;
    for (int i = 0; i < written.size() && i < loaded.size() && i < now.values.size(); ++i) {
        if (check.keepLast && check.keepLast->value(i)) continue;
        const bool declared = check.declared && check.declared->value(i);
        if (!written[i] && !declared) continue;
        const Value& is = now.values.at(i);
        if (is == loaded.at(i) || (written[i] && is == values.at(i))) continue;
        if (!check.declared && check.asShown && check.asShown->value(i) && check.buffer) {
            (*check.buffer)[i] = is;   // values is the same vector: their value is what is written
            check.theirs.append(i);
        } else
            check.conflicts.append(i);
    }
    check.now = std::move(now.values);
    return check.conflicts.isEmpty() ? Write::Done : Write::Changed;
}

bool Store::remove(ReadPlan& p, RowId id)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    writingHere();
    rowWritten(p);
    bool gone = false;
    auto drop = [&] {
        Stmt s(this, p.remove);
        s.bindInt(1, id);
        s.run();
        gone = sqlite3_changes(db_) > 0;
    };
    if (!inTransaction()) {
        alone([&] {
            drop();
            if (gone) recount(p.slot, p.tableId, -1, 0);
        });
        return gone;
    }
    drop();
    wrote(p.slot);
    if (gone) {
        Tally& t = tally(p);
        --t.added;
        tallies_.mark(t);
        t.append = false;   // the highest row may be gone, and with it SQLite's next number
    }
    return gone;
}

void Store::removeAll(ReadPlan& p)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    writingHere();
    rowWritten(p);
    auto clear = [&] {
        // The numbers given stay given: the highest is kept before the rows go.
        if (p.emptied.sql.isEmpty())
            p.emptied.sql = "UPDATE " + schema(p.slot) + "._rt_tables SET nrows=0, lastrid=max(lastrid,coalesce((SELECT max(" +
                            kRid + ") FROM " + p.table + "),0)) WHERE id=?1";
        {
            Stmt s(this, p.emptied);
            s.bindInt(1, p.tableId);
            s.run();
        }
        // Without a condition (and with the triggers off) SQLite lets the table's pages go
        // instead of deleting row by row.
        if (p.clear.sql.isEmpty()) p.clear.sql = "DELETE FROM " + p.table;
        Stmt(this, p.clear).run();
    };
    if (!inTransaction()) {
        alone(clear);
        return;
    }
    clear();
    wrote(p.slot);
    // What the transaction added is gone with the rest; the numbers it gave are kept at the commit.
    Tally& t = tally(p);
    t.added = 0;
    t.append = false;
    t.dirty = t.next != 0;
    if (t.dirty) tallies_.mark(t);
}

std::int64_t Store::copyRows(ReadPlan& p, ReadPlan& from, const QVector<int>& sourceOf, const QVector<Value>& nullAs,
                             const QVector<Value>& equal)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    refuseDamaged(from.slot);
    beforeWrite(p.slot);
    writingHere();
    reading(from.slot);
    rowWritten(p);
    Tally& t = tally(p);
    if (t.next == 0) {
        // The write lock first, by a write that changes nothing, so that no other writer comes
        // between the numbers read and the rows added; the count is written at the commit.
        Stmt(this, "DELETE FROM " + schema(p.slot) + "._rt_tables WHERE 0").run();
        Stmt s(this, "SELECT max(t.lastrid,coalesce(m.r,0)),m.r FROM " + schema(p.slot) + "._rt_tables t,(SELECT max(" +
                         kRid + ") AS r FROM " + p.table + ") m WHERE t.id=?1");
        s.bindInt(1, p.tableId);
        if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
        const RowId last = s.integer(0);
        t.next = last + 1;
        t.append = sqlite3_column_type(s.s, 1) == SQLITE_NULL ? last == 0 : s.integer(1) == last;
    }
    // What each column takes; the values bound in turn (a value, or the order key of one).
    struct Bound {
        Value v;
        FieldType type;
        bool key;
    };
    QVector<Bound> bound;
    QByteArray columns, values;
    auto take = [&](const QByteArray& column, const QByteArray& expression) {
        columns += (columns.isEmpty() ? "" : ",") + column;
        values += (values.isEmpty() ? "" : ",") + expression;
    };
    for (int i = 0; i < p.cols.size(); ++i) {
        const int j = sourceOf.value(i, -1);
        if (j < 0) continue;
        if (nullAs.value(i).isNull()) {
            take(p.names[i], from.names[j]);
        } else {
            take(p.names[i], "coalesce(" + from.names[j] + ",?)");
            bound.append({nullAs[i], p.types[i], false});
        }
    }
    // The keys of the source where it keeps them for an index, else worked out from its values.
    for (int i : std::as_const(p.stored)) {
        const int j = sourceOf.value(i, -1);
        if (j < 0) {
            take(keyColumn(p.cols[i]), "?");
            bound.append({Value(), p.types[i], true});
            continue;
        }
        const QByteArray key = from.stored.contains(j) ? keyColumn(from.cols[j]) : keyExpression(from.names[j], from.types[j]);
        take(keyColumn(p.cols[i]), "CASE WHEN " + from.names[j] + " IS NULL THEN ? ELSE " + key + " END");
        bound.append({nullAs.value(i), p.types[i], true});
    }
    QByteArray where;
    for (int k = 0; k < equal.size(); ++k) {
        where += (where.isEmpty() ? " WHERE " : " AND ") + from.keyCols[k] + "=?";
        bound.append({equal[k], from.types[from.keys[k]], true});
    }
    // SQLite numbers the rows it adds one beyond the highest present: where numbers were given
    // beyond it (its last rows deleted), a row standing for the last number given comes first,
    // and goes.
    const RowId first = t.next;
    bool seeded = false;
    if (!t.append) {
        Stmt highest(this, "SELECT max(" + QByteArray(kRid) + ") FROM " + p.table);
        seeded = !highest.step() || sqlite3_column_type(highest.s, 0) == SQLITE_NULL || highest.integer(0) < first - 1;
    }
    if (seeded) {
        Stmt seed(this, "INSERT INTO " + p.table + "(" + kRid + ") VALUES(?)");
        seed.bindInt(1, first - 1);
        seed.run();
    }
    // a write of many rows: the cache takes the room of a transaction's writes at once (see wrote)
    for (int i = 0; i < kWidenAfter; ++i) wrote(p.slot);
    setCache(p.slot, kCopyCacheKiB, 1);
    auto unseed = [&] {
        if (!seeded) return;
        Stmt gone(this, "DELETE FROM " + p.table + " WHERE " + kRid + "=?");
        gone.bindInt(1, first - 1);
        gone.run();
    };
    std::int64_t added = 0;
    try {
        Stmt s(this, "INSERT INTO " + p.table + "(" + columns + ") SELECT " + values + " FROM " + from.from + where + from.order);
        for (int k = 0; k < bound.size(); ++k) {
            if (bound[k].key) s.bindStoredKey(k + 1, bound[k].v, bound[k].type);
            else s.bind(k + 1, bound[k].v, bound[k].type);
        }
        s.run();
        added = sqlite3_changes64(db_);
        // the keys of fields indexed since the plan was made; the statement is not kept, so the
        // plan must not take it for the one its keys were last found with
        for (RowId id = first; id < first + added; ++id) checkKeys(p, id, id == first, s.s);
        p.keysStmt = nullptr;
    } catch (...) {
        // a refused statement takes back only itself: the transaction goes on without the seed
        if (!sqlite3_get_autocommit(db_)) unseed();
        throw;
    }
    unseed();
    if (added == 0) return 0;
    t.next = first + added;
    t.added += added;
    t.append = true;
    tallies_.mark(t);
    return added;
}

std::int64_t Store::count(int slot, int table)
{
    const Busy busy(this);
    settle();
    reading(slot);
    Stmt s(this, "SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=?");
    s.bindInt(1, table);
    return s.step() ? s.integer(0) : 0;
}

bool Store::hasNullKey(int slot, const TableMeta& table, const QVector<int>& cols)
{
    const Busy busy(this);
    reading(slot);
    QByteArray cond;
    for (int c : cols) {
        const FieldMeta* f = table.fieldByCol(c);
        if (!f) continue;
        if (!cond.isEmpty()) cond += " OR ";
        cond += quote(f->name) + " IS NULL";
    }
    if (cond.isEmpty()) return false;
    Stmt s(this, "SELECT 1 FROM " + qualified(schema(slot), table.name) + " WHERE " + cond + " LIMIT 1");
    return s.step();
}

void Store::withoutWaiting(const std::function<void()>& f)
{
    const Busy busy(this);
    touch();
    waitFor(0);
    try {
        f();
    } catch (...) {
        waitFor(busyMs_);
        throw;
    }
    waitFor(busyMs_);
}

void Store::lockForWrite(int slot)
{
    const Busy busy(this);
    if (!started_ && depth_ == 0) return;
    refuseDamaged(slot);
    const std::uint64_t hold = readHold();
    if (hold != 0 && writeHeld_.value(slot) == hold) return;   // taken already in this transaction
    writingHere();
    try {
        // a write that changes nothing, kept prepared: every pessimistic Edit of a transaction asks it
        withoutWaiting([&] { Stmt(this, "DELETE FROM " + schema(slot) + "._rt_meta WHERE 0").run(); });
        wrote(slot);
    } catch (const Error& e) {
        if (e.number == errc::CouldNotUpdate)
            throw Error(errc::RecordLocked,
                        QStringLiteral("Could not update; currently locked by another user."));
        throw;
    }
}

}  // namespace rt::db::detail
