#include "store.h"

#include "catalogue.h"
#include "error.h"
#include "layouts.h"
#include "statement.h"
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
#include <array>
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

// SQLite's count of its heap and of its peaks takes a process-wide lock around every allocation,
// and its parse of a file's schema at every attach allocates for every token: the engine asks for
// none of those figures.
const int g_noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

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
// How long an open waits at least for another user's commit (see attach).
constexpr int kOpenWaitMs = 1000;
// A slot's cookie read in no count of definitions of its session (see Store::noteCookie).
constexpr std::uint64_t kNoCookie = ~std::uint64_t(0);

// ---------------------------------------------------------------- process-wide state

// How long a write waits for another session's lock before it fails (see setLockWait).
int g_lockWaitMs = 5000;
std::function<void(const QString&)> g_beforeWrite;
std::function<void()> g_beforeTransaction;

// The sessions with a transaction open, other users' stand-ins left out: the windows ask at every
// box and yield, so it is kept as transactions begin and end rather than counted on each ask.
std::atomic<int> g_openTransactions{0};

}   // namespace

// ---------------------------------------------------------------- failures

namespace {
thread_local QString t_repeatedKey;
}   // namespace

QString lastRepeatedKey()
{
    return t_repeatedKey;
}

QString repeatedKeyMessage(const QStringList& indexes)
{
    QString named;
    for (const QString& ix : indexes)
        named += (named.isEmpty() ? QStringLiteral(" '") : QStringLiteral(" or the index '")) + ix + QLatin1Char('\'');
    return QStringLiteral("The changes you requested to the table were not successful because they would create duplicate "
                          "values in the index%1.")
        .arg(named);
}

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
        t_repeatedKey = msg;
        throw Error(errc::Duplicate, repeatedKeyMessage());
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
    namesAreNames(db);
    if ((rc = addKeyFunction(db)) != SQLITE_OK) {
        sqlite3_close(db);
        throw Error(errc::CannotOpenFile, QStringLiteral("Cannot open '%1'. (%2)").arg(path).arg(rc));
    }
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
sqlite3* openSession(const QString& folder, QString& file, int& mark)
{
    mark = createSessionFile(folder, file);
    if (mark < 0) return nullptr;
    sqlite3* db = nullptr;
    try {
        // No locking inside SQLite: a workspace is used by one thread at a time, whose every call
        // holds Store::Busy, and the process's watch of read pins, the only other thread that
        // touches the connection, takes the same guard first (see readholds.h).
        db = openConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
        execOn(db, "PRAGMA main.journal_mode=DELETE; PRAGMA main.synchronous=FULL; BEGIN IMMEDIATE; COMMIT");
        // The files' triggers serve other tools; this session keeps row counts and numbers
        // itself, once per transaction.
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        const int rc = addAheadFunction(db);
        if (rc != SQLITE_OK) fail(db, rc);
        return db;
    } catch (const Error&) {
        if (db) sqlite3_close_v2(db);
        endSessionFile(mark, file);
        return nullptr;
    }
}

QByteArray quote(const QString& name)
{
    // Names are plain ASCII nearly always, without a quote of their own: made in one go.
    const qsizetype n = name.size();
    QByteArray out(n + 2, Qt::Uninitialized);
    char* d = out.data();
    const QChar* c = name.constData();
    qsizetype i = 0;
    for (; i < n && c[i].unicode() < 0x80 && c[i] != u'"'; ++i) d[i + 1] = char(c[i].unicode());
    if (i < n) {
        QByteArray u = name.toUtf8();
        u.replace('"', "\"\"");
        return '"' + u + '"';
    }
    d[0] = d[n + 1] = '"';
    return out;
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

void setBeforeTransaction(std::function<void()> fn) { g_beforeTransaction = std::move(fn); }

namespace {

void beforeTransaction()
{
    // The hook may begin transactions of sessions of its own; it never sees those.
    static bool running = false;
    if (!g_beforeTransaction || running) return;
    running = true;
    const auto hook = g_beforeTransaction;   // a copy: the hook may replace or clear itself
    try {
        hook();
    } catch (...) {
        running = false;
        throw;
    }
    running = false;
}

}   // namespace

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

// ---------------------------------------------------------------- the session's connection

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

// The session's connection made again on a main file in folder, with every file attached as before.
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
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, filePragmas(schema(i), slots_[i]).constData(), nullptr, nullptr, nullptr);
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

// ---------------------------------------------------------------- statements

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
    // Between calls the connection is not this thread's to touch (the watch of read pins may use
    // it): the answer is what the last call left, which nothing has changed since.
    if (!holds_.inCall()) return holdAfterCall_;
    // A transaction that the file gave up on a severe failure holds nothing any more.
    return started_ && db_ && !sqlite3_get_autocommit(db_) ? transactions_ : 0;
}

std::uint64_t Store::contentStamp(int slot)
{
    static std::atomic<std::uint64_t> lastStamp{0};
    try {
        const ReadPin pin(this, slot);
        // SQLite's data version moves when a read lock finds the file changed and at this
        // connection's commits: it tells only under a lock, and only outside a transaction,
        // whose own writes it counts at their commit alone.
        if (depth_ > 0 || !holds_.pinned(slot) || (!sqlite3_get_autocommit(db_) && !holds_.inReadTransaction()))
            return 0;
        unsigned version = 0;
        if (sqlite3_file_control(db_, schemaName(slot).constData(), SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
            return 0;
        if (contentStamps_.size() <= slot) contentStamps_.resize(slot + 1);
        ContentStamp& last = contentStamps_[slot];
        if (last.stamp == 0 || last.version != version || last.changes != changes_)
            last = ContentStamp{version, changes_, ++lastStamp};
        return last.stamp;
    } catch (const Error&) {
        return 0;   // the reads that follow tell what is wrong
    }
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
// What an attach asks of a kept file (its cookie, its layout), made once per slot used on the thread.
QByteArray keptCheck(int slot, bool cookie)
{
    static constexpr const char* kText[2][2] = {{"SELECT v FROM ", "._rt_meta WHERE k='format'"},
                                                {"PRAGMA ", ".schema_version"}};
    const auto make = [&] {
        const QByteArray sc = slot >= 0 && slot < kNamedSlots ? slotNames().quoted[slot] : "\"d" + num(slot) + "\"";
        return kText[cookie][0] + sc + kText[cookie][1];
    };
    if (slot < 0 || slot >= kNamedSlots) return make();
    thread_local std::array<QByteArray, 2 * kNamedSlots> made;
    QByteArray& sql = made[std::size_t(2 * slot + (cookie ? 1 : 0))];
    if (sql.isEmpty()) sql = make();
    return sql;
}
QByteArray cookieSql(int slot) { return keptCheck(slot, true); }
QByteArray formatSql(int slot) { return keptCheck(slot, false); }
}   // namespace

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
    if (units_++ == 0) bumped_ = {};
    try {
        f();
    } catch (...) {
        --units_;
        bumped_ = {};
        try {
            execOn(db_, "ROLLBACK TO rt_unit");
            execOn(db_, "RELEASE rt_unit");
        } catch (...) {
        }
        clearStatements();
        throw;
    }
    --units_;
    try {
        execOn(db_, "RELEASE rt_unit");
    } catch (...) {
        bumped_ = {};
        throw;
    }
}

void Store::bumpCatalogue(int slot, int by)
{
    ++definitions_;
    Stmt s(this, "UPDATE " + schema(slot) + "._rt_meta SET v=v+" + num(by) + " WHERE k='catver' RETURNING v");
    if (!s.step()) {
        bumped_.slot = -2;
        return;
    }
    const std::int64_t v = s.integer(0);
    s.run();
    // The versions the unit's changes went through, while they follow one another in one file.
    if (bumped_.slot == -1) bumped_ = {slot, v - by, v};
    else if (bumped_.slot == slot && bumped_.to == v - by) bumped_.to = v;
    else bumped_.slot = -2;
}

bool Store::hasColumn(int slot, const QString& table, const QByteArray& column)
{
    Stmt s(this, "SELECT 1 FROM pragma_table_xinfo(?, 'd" + num(slot) + "') WHERE '\"'||name||'\"'=?");
    s.bindText(1, table);
    s.bindText(2, QString::fromUtf8(column));
    return s.step();
}

// ---------------------------------------------------------------- files

namespace {
QByteArray stampOf(const struct stat& st)
{
    const std::int64_t parts[] = {std::int64_t(st.st_dev), std::int64_t(st.st_ino),
                                  std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
                                  std::int64_t(st.st_mtim.tv_nsec), std::int64_t(st.st_ctim.tv_sec),
                                  std::int64_t(st.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
}
}   // namespace

Store::FileId Store::checkFile(const QString& path, QByteArray* stamp, const struct stat* looked)
{
    // Looked at without a descriptor first: a file SQLite has open in this process is not opened
    // beside it (closing that descriptor would let go of every lock the process holds on it, and
    // another user could write under ours); it was a database when it was opened, and SQLite
    // reads its header itself. Any other is opened once, for its first bytes (never waiting on a
    // pipe of that name).
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (looked) st = *looked;
    if ((!looked && ::stat(name.constData(), &st) != 0) || !S_ISREG(st.st_mode))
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
    if (stamp) *stamp = stampOf(st);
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
}   // namespace

// Throws what an open that SQLite refused with rc says when the file cannot be read now: another
// user's commit holds it (once the wait is over), or a writer that died left a journal that the
// file's folder does not let be rolled back (SQLite's "disk I/O error").
void checkOpen(int rc, const QString& path)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw Error(
            errc::CouldNotUpdate,
            QStringLiteral("Could not open '%1': another user is saving changes to it. Try again in a moment.").arg(path));
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_PERM)
        return;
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
    QByteArray pragmas = "PRAGMA " + sc + ".synchronous=FULL; PRAGMA " + sc + ".cache_size=-" + num(kCacheKiB) +
                         "; PRAGMA " + sc + ".cache_spill=" + num(kSpillPages);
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
    return stampOf(st);
}

// The identity a stamp was taken of, without a second look at the file.
Store::FileId Store::idOfStamp(const QByteArray& stamp)
{
    std::int64_t parts[2] = {};
    if (stamp.size() < qsizetype(sizeof parts)) return {};
    std::memcpy(parts, stamp.constData(), sizeof parts);
    return {std::uint64_t(parts[0]), std::uint64_t(parts[1])};
}

int Store::attach(const QString& path, const FileId* checked, const QByteArray* checkedStamp)
{
    const Busy busy(this);
    if (started_)
        throw Error(errc::NotInTransactions,
                    QStringLiteral("Operation not supported in transactions: a database cannot be "
                                   "opened after the transaction has begun its work."));
    const FileId id = checked ? *checked : checkFile(path);
    // What a pin stands on is not attached or detached under it. A file kept attached, idle, in
    // the folder of the session's main file is only read as it is taken again (its cookie and
    // layout): the thread's other sessions keep their pins then, as at any read (a wait for
    // another user lets them go, see busyWait).
    holds_.letGo();
    if (id.known()) SessionPool::process().closeReplaced(path, id);
    if (!db_ && id.known()) adoptIdle(path, id, checked ? checkedStamp : nullptr);
    const QString folder = folderOf(path);
    if (!db_ || !keepsIdle(path, id, &folder)) writing();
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
            same = keptScalar(cookieSql(i), &cookieRc) == cookies_[i] && cookieRc == SQLITE_OK &&
                   keptScalar(formatSql(i), &rc) == kFormat && rc == SQLITE_OK;
            if (pinned) holds_.unpin(i);
        }
        if (same) {
            slots_[i] = path;
            forgetContentStamp(i);
            kept_[i].clear();
            intact_[i] = false;
            present_[i] = true;   // its layout was read just now
            damageSeen_ = 0;
            ++changes_;
            noteCookie(i, cookies_[i]);
            return i;
        }
        writing();
        dropKept(i);
    }
    connect(path);
    wait.start();
    int slot = -1;
    for (int i = 0; i < slots_.size(); ++i)
        if (slots_[i].isEmpty() && kept_[i].isEmpty()) {
            slot = i;
            break;
        }
    if (slot < 0) {
        if (attachedCount() >= 10)
            throw Error(errc::TooManyDatabases, QStringLiteral("Can't open any more databases."));
        if (slots_.size() < 10) {
            slot = int(slots_.size());
            slots_.append(QString());
            kept_.append(QString());
            ids_.append(FileId());
            cookies_.append(QByteArray());
            cats_.append(Catalogue());
            intact_.append(false);
            present_.append(false);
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
        if ((rc & 0xff) != SQLITE_NOTADB && damageMet(rc, true))
            damagedSlots({slot}, QString::fromUtf8(sqlite3_errmsg(db_)));
        checkOpen(rc, path);
        return f;
    };
    auto detachFile = [&] {
        QByteArray d = "DETACH " + schema(slot);
        sqlite3_exec(db_, d.constData(), nullptr, nullptr, nullptr);
    };
    attachFile();
    slots_[slot] = path;
    forgetContentStamp(slot);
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
        present_[slot] = f == kFormat;
        // Known again only as the file that was under the name before and after it was attached.
        ids_[slot] = identify(path) == id ? id : FileId();
        const QByteArray sc = schema(slot);
        execOn(db_, filePragmas(sc, path).constData());
        int cookieRc = SQLITE_ERROR;
        const QByteArray cookie = keptScalar(cookieSql(slot), &cookieRc);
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
    forgetContentStamp(slot);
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
            cookie = keptScalar(cookieSql(slot), &rc);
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

bool Store::keepsReplaced(const QString& path, const FileId& id) const
{
    for (int i = 0; i < kept_.size(); ++i)
        if (kept_[i] == path && ids_[i] != id) return true;
    return false;
}

bool Store::adoptIdle(const QString& path, const FileId& id, const QByteArray* checkedStamp)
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
    std::swap(present_, idle->present_);
    holds_.takeStatements(idle->holds_);
    std::swap(versions_, idle->versions_);
    // SQLite tells its own writes from the file's change counter; a file written otherwise while
    // the session was idle is read afresh.
    for (const auto& [file, was] : std::as_const(stamps)) {
        if (was.isEmpty() || (checkedStamp && file == path ? *checkedStamp : stamp(file)) != was) {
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
    // The main file was removed when the session went idle. Only the record of a commit over
    // several files needs it (named after it, it tells recoverers the commit is live), and
    // checkRecordPlace makes it again before such a commit: most sessions taken over never make one.
    reused_ = true;
    return true;
}

bool Store::parkable()
{
    holds_.close();   // its workspace is closed: nothing reads in it any more
    if (!db_ || otherUser_ || depth_ > 0 || started_ || !pendingDetach_.isEmpty()) return false;
    // Only a statement stepped and neither finished nor reset holds a read; the others (most of
    // the hundreds kept) cost a reset each for nothing. Bindings stay as they do between a
    // session's own uses of a statement: every use binds all it reads.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s)) sqlite3_reset(s);
    return sqlite3_get_autocommit(db_) != 0;
}

bool Store::goIdle(qsizetype keepStatements, QVector<std::pair<QString, QByteArray>>& stamps)
{
    const Busy busy(this);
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
            if (!now.isEmpty() && idOfStamp(now) == ids_[i]) {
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
    if (depth_ == 0 && !otherUser_) beforeTransaction();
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
        checkRecordPlace();             // throws when it cannot be made; the transaction stays open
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

namespace {
// A table's fields in the order of their positions, as the catalogue keeps them.
void orderFields(TableMeta& t)
{
    std::stable_sort(t.fields.begin(), t.fields.end(),
                     [](const FieldMeta& a, const FieldMeta& b) { return a.ordinal < b.ordinal; });
}

// A table's fields by name, as written and upper-cased.
void nameFields(TableMeta& t)
{
    t.positions.clear();
    for (int f = 0; f < t.fields.size(); ++f) {
        t.positions.insert(t.fields[f].name.toUpper(), f);
        t.positions.insert(t.fields[f].name, f);
    }
}

// The tables by their folded names, the first of a name as a walk finds it; and by each name as
// spelled, answering what its folded name answers: most callers spell a table as it was made,
// and folding a name costs more than the look-up.
void nameTables(Catalogue& cat)
{
    cat.byName.clear();
    cat.bySpelling.clear();
    QList<QString> folded;
    folded.reserve(cat.tables.size());
    for (int i = 0; i < cat.tables.size(); ++i) {
        folded.append(cat.tables[i].name.trimmed().toCaseFolded());
        if (!cat.byName.contains(folded.back())) cat.byName.insert(folded.back(), i);
    }
    for (int i = 0; i < cat.tables.size(); ++i) cat.bySpelling.insert(cat.tables[i].name, cat.byName.value(folded[i]));
}
}   // namespace

Catalogue Store::loadCatalogue(int slot)
{
    const Busy busy(this);
    reading(slot);
    // The catalogue and the file's own definitions, which are checked against it, of one moment.
    const ReadPin pin(this, slot);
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
    // The table of a row of fields or indexes: rows come by table number, as the tables do.
    auto tableOf = [&cat, at = qsizetype(0)](std::int64_t id) mutable -> TableMeta* {
        if (at < cat.tables.size() && cat.tables[at].id == id) return &cat.tables[at];
        for (at = 0; at < cat.tables.size(); ++at)
            if (cat.tables[at].id == id) return &cat.tables[at];
        return nullptr;
    };
    {
        // In the order the table keeps (no sort in SQLite), then by ordinal within each table.
        Stmt s(this, "SELECT tid, " + QByteArray(kFieldColumns) + " FROM " + sc + "._rt_fields ORDER BY tid, col");
        while (s.step())
            if (TableMeta* t = tableOf(s.integer(0))) t->fields.append(fieldRow(s.s, 1));
        for (TableMeta& t : cat.tables) orderFields(t);
    }
    {
        Stmt s(this, "SELECT tid, " + QByteArray(kIndexColumns) + " FROM " + sc + "._rt_indexes ORDER BY tid, idx");
        while (s.step())
            if (TableMeta* t = tableOf(s.integer(0))) t->indexes.append(indexRow(s.s, 1));
    }
    checkDefinitions(slot, cat);
    nameTables(cat);
    for (TableMeta& t : cat.tables) nameFields(t);
    return cat;
}

// The engine writes every table's definition, indexes and triggers itself, from its catalogue: a
// file whose own differ from them in what the engine relies on (a damaged bit in the text SQLite
// parses: a row id that no longer is the row number hides rows from every read) is damaged.
void Store::checkDefinitions(int slot, const Catalogue& cat)
{
    DefinitionCheck check(cat.tables, present_.value(slot));
    {
        Stmt s(this, "SELECT type, name, sql FROM " + schema(slot) + ".sqlite_schema WHERE sql IS NOT NULL");
        while (s.step()) check.row(s.s);
    }
    const QString table = check.differs();
    if (!table.isEmpty())
        damagedSlots({slot},
                     QStringLiteral("the definition of table %1 is not the one the engine made for it").arg(table));
}

namespace {
// Whether two definitions of a table give the same SQL definitions: its name, its fields' columns,
// names and types, its indexes.
bool sameDefinitions(const TableMeta& a, const TableMeta& b)
{
    if (a.name != b.name || a.fields.size() != b.fields.size() || a.indexes.size() != b.indexes.size()) return false;
    for (const FieldMeta& f : a.fields) {
        const FieldMeta* g = b.fieldByCol(f.col);
        if (!g || g->name != f.name || g->type != f.type) return false;
    }
    for (int i = 0; i < a.indexes.size(); ++i) {
        const IndexMeta& x = a.indexes[i];
        const IndexMeta& y = b.indexes[i];
        if (x.id != y.id || x.name != y.name || x.cols != y.cols || x.unique != y.unique || x.primary != y.primary)
            return false;
    }
    return true;
}
}   // namespace

bool Store::reloadTable(int slot, Catalogue& cat, int table)
{
    const Busy busy(this);
    const Bumped b = std::exchange(bumped_, {});
    if (b.slot != slot || cat.version < 0 || b.from != cat.version) return false;
    reading(slot);
    const ReadPin pin(this, slot);
    const QByteArray sc = schema(slot);
    {
        Stmt s(this, "SELECT v FROM " + sc + "._rt_meta WHERE k='catver'");
        if ((s.step() ? s.integer(0) : 0) != b.to) return false;
    }
    // The table's rows as loadCatalogue reads them.
    std::optional<TableMeta> t;
    {
        Stmt s(this, "SELECT id, name FROM " + sc + "._rt_tables WHERE id=?");
        s.bindInt(1, table);
        if (s.step()) {
            t.emplace();
            t->id = int(s.integer(0));
            t->name = s.text(1);
        }
    }
    if (t) {
        {
            Stmt s(this, "SELECT " + QByteArray(kFieldColumns) + " FROM " + sc + "._rt_fields WHERE tid=? ORDER BY col");
            s.bindInt(1, table);
            while (s.step()) t->fields.append(fieldRow(s.s, 0));
            orderFields(*t);
        }
        {
            Stmt s(this, "SELECT " + QByteArray(kIndexColumns) + " FROM " + sc + "._rt_indexes WHERE tid=? ORDER BY idx");
            s.bindInt(1, table);
            while (s.step()) t->indexes.append(indexRow(s.s, 0));
        }
        // The other tables' definitions are as they were checked at cat's version, and so are
        // this one's when the change left all that the engine writes them from as it was (a
        // field's position, size or other property).
        const TableMeta* was = cat.tableById(table);
        if (!was || !sameDefinitions(*was, *t)) {
            const QVector<TableMeta> changed{*t};
            checkDefinitions(slot, Catalogue{0, changed, {}});
        }
        nameFields(*t);
    }
    auto at = std::find_if(cat.tables.begin(), cat.tables.end(), [table](const TableMeta& m) { return m.id == table; });
    if (at != cat.tables.end() && t) *at = std::move(*t);
    else if (at != cat.tables.end()) cat.tables.erase(at);
    else if (t) {
        at = std::find_if(cat.tables.begin(), cat.tables.end(), [table](const TableMeta& m) { return m.id > table; });
        cat.tables.insert(at, std::move(*t));
    }
    nameTables(cat);
    cat.version = b.to;
    return true;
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
            bindTableRow(s.s, 0, name, int(fields.size()) + 1, int(indexes.size()) + 1, 0);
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
        for (const auto& f : fields) {
            Stmt s(this, fieldRowSql(sc));
            bindFieldRow(s.s, id, f);
            s.run();
        }
        // The indexes as adding them one by one made them, in one go: their key columns are
        // there and the new table has no rows to key. The triggers are written once, where
        // adding the primary index wrote them again (SQLite parses every one it is given).
        TableMeta made;
        made.id = id;
        made.name = name;
        made.fields = fields;
        made.indexes = indexes;
        const QByteArray triggers = tableTriggers(sc, made, keyed);
        const auto primary = std::find_if(indexes.begin(), indexes.end(), [](const IndexMeta& ix) { return ix.primary; });
        if (primary == indexes.end() || primary == indexes.begin()) exec(triggers);
        TableMeta t;
        t.id = id;
        t.name = name;
        t.fields = fields;
        int next = 1;   // the table's row counts them from there
        for (auto it = indexes.begin(); it != indexes.end(); ++it) {
            if (it == primary && it != indexes.begin()) exec(triggers);
            it->id = next++;
            exec(indexDdl(sc, t, *it));
            Stmt s(this, indexRowSql(sc));
            bindIndexRow(s.s, id, *it);
            s.run();
        }
        // by as much as adding each index did
        bumpCatalogue(slot, int(indexes.size()) + 1);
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
        if (triggerChecked(field.type)) {
            TableMeta now = table;
            now.fields.append(field);
            exec(tableTriggers(sc, now, keyColumns(slot, table.name)));
        }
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
        TableMeta rest = table;
        rest.fields.removeIf([col](const FieldMeta& g) { return g.col == col; });
        QVector<int> keyed = keyColumns(slot, table.name);
        const bool wasKeyed = keyed.removeAll(col) > 0;
        if (wasKeyed || triggerChecked(f->type)) exec(tableTriggers(sc, rest, keyed));
        if (wasKeyed) exec("ALTER TABLE " + qualified(sc, table.name) + " DROP COLUMN " + keyColumn(col));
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
    const int oldSize = old->size;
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
                    values.append(read(s.s, 1, oldType, old->name));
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
        // each numeric kind has checks of its own, a text those of its size
        if (oldType != field.type || (field.type == FieldType::Text && oldSize != field.size)) {
            TableMeta now = table;
            for (FieldMeta& g : now.fields)
                if (g.col == field.col) {
                    g.type = field.type;
                    g.size = field.size;
                }
            exec(tableTriggers(sc, now, keyColumns(slot, table.name)));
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
        // the key triggers set the new keys and name a unique index; a primary key refuses Null
        if (added || index.primary || index.unique) {
            TableMeta now = table;
            now.indexes.append(index);
            exec(tableTriggers(sc, now, keyColumns(slot, table.name)));
        }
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
        TableMeta now = table;
        if (now.indexes.removeIf([index](const IndexMeta& ix) { return ix.id == index && (ix.primary || ix.unique); }) > 0)
            exec(tableTriggers(sc, now, keyColumns(slot, table.name)));
        exec("DELETE FROM " + sc + "._rt_indexes WHERE tid=" + num(table.id) + " AND idx=" + num(index));
        bumpCatalogue(slot);
    });
    clearStatements();
}

}   // namespace rt::db::detail
