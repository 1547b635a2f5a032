#include "store.h"

#include "error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace rt::db::detail {

namespace {

constexpr const char* kFormat = "rigtally-db 2";
constexpr double kNull = -std::numeric_limits<double>::infinity();
constexpr const char* kNullSql = "-9e999";
constexpr int kCollationChunk = 10000;

// ---------------------------------------------------------------- text order

inline char16_t foldChar(char16_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

int compareFolded(const char16_t* a, int la, const char16_t* b, int lb)
{
    while (la > 0 && a[la - 1] == u' ') --la;
    while (lb > 0 && b[lb - 1] == u' ') --lb;
    const int n = la < lb ? la : lb;
    for (int i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        char16_t fa = foldChar(a[i]), fb = foldChar(b[i]);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

int collate(void*, int n1, const void* p1, int n2, const void* p2)
{
    auto a = static_cast<const unsigned char*>(p1);
    auto b = static_cast<const unsigned char*>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    const int n = n1 < n2 ? n1 : n2;
    for (int i = 0; i < n; ++i) {
        unsigned char ca = a[i], cb = b[i];
        if (ca >= 0x80 || cb >= 0x80) {
            // Beyond ASCII: compare the rest as text.
            QString sa = QString::fromUtf8(reinterpret_cast<const char*>(a + i), n1 - i);
            QString sb = QString::fromUtf8(reinterpret_cast<const char*>(b + i), n2 - i);
            return compareFolded(reinterpret_cast<const char16_t*>(sa.utf16()), int(sa.size()),
                                 reinterpret_cast<const char16_t*>(sb.utf16()), int(sb.size()));
        }
        if (ca == cb) continue;
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
}

// ---------------------------------------------------------------- failures

[[noreturn]] void fail(sqlite3* db, int rc, const QString& context = QString())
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
        throw Error(errc::Corrupt, QStringLiteral("The database is damaged. ") + msg);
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

QByteArray num(std::int64_t n) { return QByteArray::number(qlonglong(n)); }
QByteArray colName(int col) { return "c" + num(col); }
QByteArray tableName(int id) { return "t" + num(id); }

// ---------------------------------------------------------------- values

void bind(sqlite3* db, sqlite3_stmt* s, int i, const Value& v, FieldType t)
{
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_double(s, i, kNull);
    } else {
        switch (t) {
        case FieldType::Boolean: rc = sqlite3_bind_int(s, i, v.toBool() ? -1 : 0); break;
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long: rc = sqlite3_bind_int64(s, i, v.toLong()); break;
        case FieldType::Currency: rc = sqlite3_bind_int64(s, i, v.toCurrency().scaled); break;
        case FieldType::Single: rc = sqlite3_bind_double(s, i, double(float(v.toDouble()))); break;
        case FieldType::Double: rc = sqlite3_bind_double(s, i, v.toDouble()); break;
        case FieldType::Date: rc = sqlite3_bind_int64(s, i, v.toDate().secs); break;
        case FieldType::Binary: {
            QByteArray b = v.toBytes();
            rc = sqlite3_bind_blob64(s, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case FieldType::Guid: {
            QByteArray b = v.toUuid().toRfc4122();
            rc = sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text64(s, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) fail(db, rc);
}

Value read(sqlite3_stmt* s, int i, FieldType t)
{
    const int ct = sqlite3_column_type(s, i);
    if (ct == SQLITE_NULL) return Value();
    if (ct == SQLITE_FLOAT) {
        double d = sqlite3_column_double(s, i);
        if (std::isinf(d) && d < 0) return Value();
        switch (t) {
        case FieldType::Single: return Value(float(d));
        case FieldType::Double: return Value(d);
        default: return Value(d).convertedTo(t);
        }
    }
    if (ct == SQLITE_INTEGER) {
        std::int64_t n = sqlite3_column_int64(s, i);
        switch (t) {
        case FieldType::Boolean: return Value(n != 0);
        case FieldType::Byte: return Value(std::uint8_t(n));
        case FieldType::Integer: return Value(std::int16_t(n));
        case FieldType::Long: return Value(int(std::int32_t(n)));
        case FieldType::Currency: return Value(Currency::fromScaled(n));
        case FieldType::Date: return Value(DateTime{n});
        case FieldType::Single: return Value(float(n));
        case FieldType::Double: return Value(double(n));
        default: return Value(double(n)).convertedTo(t);
        }
    }
    if (ct == SQLITE_BLOB) {
        QByteArray b(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
        if (t == FieldType::Guid) return Value(QUuid::fromRfc4122(b));
        if (t == FieldType::Binary) return Value(b);
        return Value(b).convertedTo(t);
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    QString text = QString::fromUtf8(p, sqlite3_column_bytes(s, i));
    if (t == FieldType::Text || t == FieldType::Memo) return Value(text);
    return Value(text).convertedTo(t);
}

sqlite3* openConnection(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw Error(errc::CannotOpenFile, QStringLiteral("Cannot open '%1'. %2").arg(path, msg));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_collation_v2(db, "RTNOCASE", SQLITE_UTF8, nullptr, collate, nullptr);
    sqlite3_busy_timeout(db, 5000);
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

struct Closer {
    sqlite3* db;
    ~Closer() { sqlite3_close_v2(db); }
};

bool looksLikeDatabase(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return true;  // let the open report it
    QByteArray head = f.read(16);
    return head == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

int compareText(const QString& a, const QString& b)
{
    return compareFolded(reinterpret_cast<const char16_t*>(a.utf16()), int(a.size()),
                         reinterpret_cast<const char16_t*>(b.utf16()), int(b.size()));
}

// ---------------------------------------------------------------- catalogue lookups

namespace {
// Names match without regard to letter case or surrounding blanks.
bool sameName(const QString& a, const QString& b)
{
    return QStringView(a).trimmed().compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}
}  // namespace

const FieldMeta* TableMeta::field(const QString& n) const
{
    for (const auto& f : fields)
        if (sameName(f.name, n)) return &f;
    return nullptr;
}

const FieldMeta* TableMeta::fieldByCol(int col) const
{
    for (const auto& f : fields)
        if (f.col == col) return &f;
    return nullptr;
}

const IndexMeta* TableMeta::index(const QString& n) const
{
    for (const auto& i : indexes)
        if (sameName(i.name, n)) return &i;
    return nullptr;
}

const TableMeta* Catalogue::table(const QString& n) const
{
    for (const auto& t : tables)
        if (sameName(t.name, n)) return &t;
    return nullptr;
}

const TableMeta* Catalogue::tableById(int id) const
{
    for (const auto& t : tables)
        if (t.id == id) return &t;
    return nullptr;
}

// ---------------------------------------------------------------- statements

// A prepared statement borrowed from the cache; reset on release so that no read lock stays.
struct Store::Stmt {
    Store* store;
    sqlite3_stmt* s;
    Stmt(Store* st, const QByteArray& sql) : store(st), s(st->prepare(sql)) {}
    Stmt(Store* st, CachedSql& sql) : store(st), s(st->prepare(sql)) {}
    ~Stmt() { sqlite3_reset(s); }
    void bind(int i, const Value& v, FieldType t) { detail::bind(store->db_, s, i, v, t); }
    void bindInt(int i, std::int64_t n) { sqlite3_bind_int64(s, i, n); }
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
        fail(store->db_, rc);
    }
    void run() { while (step()) {} }
    std::int64_t integer(int i) { return sqlite3_column_int64(s, i); }
    QString text(int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                 sqlite3_column_bytes(s, i));
    }
};

Store::Store()
{
    db_ = openConnection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    busyMs_ = 5000;
}

Store::~Store()
{
    clearStatements();
    if (db_) sqlite3_close_v2(db_);
}

sqlite3_stmt* Store::prepare(const QByteArray& sql)
{
    touch();
    auto it = stmts_.constFind(sql);
    if (it != stmts_.constEnd()) return it.value();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                                nullptr);
    if (rc != SQLITE_OK) fail(db_, rc);
    stmts_.insert(sql, s);
    return s;
}

sqlite3_stmt* Store::prepare(CachedSql& sql)
{
    if (sql.generation == generation_ && sql.stmt) {
        touch();
        return sql.stmt;
    }
    sql.stmt = prepare(sql.sql);
    sql.generation = generation_;
    return sql.stmt;
}

void Store::exec(const QByteArray& sql)
{
    touch();
    execOn(db_, sql.constData());
}

void Store::touch()
{
    if (depth_ > 0 && !started_) {
        started_ = true;
        try {
            execOn(db_, "BEGIN");
        } catch (...) {
            started_ = false;
            throw;
        }
    }
}

void Store::clearStatements()
{
    for (sqlite3_stmt* s : std::as_const(stmts_)) sqlite3_finalize(s);
    stmts_.clear();
    ++generation_;
}

QByteArray Store::schema(int slot) const
{
    return "\"d" + num(slot) + "\"";
}

void Store::unit(const std::function<void()>& f)
{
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
    exec("UPDATE " + schema(slot) + "._rt_meta SET v=v+1 WHERE k='catver'");
}

// ---------------------------------------------------------------- files

void Store::checkFile(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw Error(errc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    if (fi.size() == 0 || !looksLikeDatabase(path))
        throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

void Store::createFile(const QString& path)
{
    QFileInfo fi(path);
    if (fi.exists())
        throw Error(errc::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
    if (!fi.absoluteDir().exists())
        throw Error(errc::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(fi.absolutePath()));
    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Closer c{db};
    try {
        execOn(db,
               "PRAGMA journal_mode=DELETE;"
               "BEGIN;"
               "CREATE TABLE _rt_meta(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
               "CREATE TABLE _rt_tables(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
               " nrows INTEGER NOT NULL DEFAULT 0, nextcol INTEGER NOT NULL DEFAULT 1,"
               " nextidx INTEGER NOT NULL DEFAULT 1, lastrid INTEGER NOT NULL DEFAULT 0);"
               "CREATE TABLE _rt_fields(tid INTEGER, col INTEGER, name TEXT NOT NULL, type INTEGER,"
               " size INTEGER, azl INTEGER, req INTEGER, ord INTEGER, PRIMARY KEY(tid, col)) WITHOUT ROWID;"
               "CREATE TABLE _rt_indexes(tid INTEGER, idx INTEGER, name TEXT NOT NULL, uniq INTEGER,"
               " prim INTEGER, cols TEXT, PRIMARY KEY(tid, idx)) WITHOUT ROWID;"
               "INSERT INTO _rt_meta VALUES('catver', 0);");
        QByteArray fmt = QByteArray("INSERT INTO _rt_meta VALUES('format','") + kFormat + "'); COMMIT;";
        execOn(db, fmt.constData());
    } catch (...) {
        sqlite3_close_v2(db);
        c.db = nullptr;
        QFile::remove(path);
        throw;
    }
}

void Store::compactFile(const QString& source, const QString& target)
{
    checkFile(source);
    QFileInfo ti(target);
    if (ti.exists())
        throw Error(errc::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(target));
    if (!ti.absoluteDir().exists())
        throw Error(errc::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(ti.absolutePath()));
    sqlite3* db = openConnection(source, SQLITE_OPEN_READONLY);
    Closer c{db};
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT v FROM _rt_meta WHERE k='format'", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s) == SQLITE_ROW ? SQLITE_OK : SQLITE_NOTADB;
    sqlite3_finalize(s);
    if (rc != SQLITE_OK)
        throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(source));
    rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &s, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
    QByteArray t = target.toUtf8();
    sqlite3_bind_text(s, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        QFile::remove(target);
        fail(db, rc);
    }
}

void Store::repairFile(const QString& path)
{
    checkFile(path);
    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE);
    Closer c{db};
    auto integrityOk = [&]() {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) return false;
        bool ok = sqlite3_step(s) == SQLITE_ROW &&
                  qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
        sqlite3_finalize(s);
        return ok;
    };
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT v FROM _rt_meta WHERE k='format'", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s) == SQLITE_ROW ? SQLITE_OK : SQLITE_NOTADB;
    sqlite3_finalize(s);
    if ((rc & 0xff) == SQLITE_CORRUPT)
        throw Error(errc::Corrupt, QStringLiteral("The database '%1' is damaged beyond repair.").arg(path));
    if (rc != SQLITE_OK)
        throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    if (!integrityOk()) {
        execOn(db, "REINDEX");
        execOn(db, "VACUUM");
        if (!integrityOk())
            throw Error(errc::Corrupt, QStringLiteral("The database '%1' is damaged beyond repair.").arg(path));
    }
    execOn(db, "BEGIN IMMEDIATE");
    try {
        execOn(db, "REINDEX");
        QList<int> ids;
        sqlite3_prepare_v2(db, "SELECT id FROM _rt_tables", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) ids << sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        for (int id : ids) {
            QByteArray sql = "UPDATE _rt_tables SET nrows=(SELECT count(*) FROM " + tableName(id) +
                             "), lastrid=max(lastrid, (SELECT ifnull(max(rid),0) FROM " + tableName(id) +
                             ")) WHERE id=" + num(id);
            execOn(db, sql.constData());
        }
        execOn(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// ---------------------------------------------------------------- attach

int Store::attach(const QString& path)
{
    if (started_)
        throw Error(errc::NotInTransactions,
                    QStringLiteral("Operation not supported in transactions: a database cannot be "
                                   "opened after the transaction has begun its work."));
    checkFile(path);
    int slot = -1;
    for (int i = 0; i < slots_.size(); ++i)
        if (slots_[i].isEmpty()) { slot = i; break; }
    if (slot < 0) {
        if (slots_.size() >= 10) throw Error(errc::TooManyDatabases, QStringLiteral("Can't open any more databases."));
        slot = int(slots_.size());
        slots_.append(QString());
    }
    sqlite3_stmt* s = nullptr;
    QByteArray sql = "ATTACH ? AS " + schema(slot);
    int rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr);
    if (rc != SQLITE_OK) fail(db_, rc);
    QByteArray p = path.toUtf8();
    sqlite3_bind_text(s, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        const QString msg = QStringLiteral("Cannot open '%1'. %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_finalize(s);
        const int primary = rc & 0xff;
        if (primary == SQLITE_CORRUPT) throw Error(errc::Corrupt, msg);
        if (primary == SQLITE_NOTADB) throw Error(errc::UnrecognizedFormat, msg);
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) fail(db_, rc);
        throw Error(errc::CannotOpenFile, msg);
    }
    sqlite3_finalize(s);
    slots_[slot] = path;
    // Verify it is one of our files before anyone uses it.
    try {
        QByteArray q = "SELECT v FROM " + schema(slot) + "._rt_meta WHERE k='format'";
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_, q.constData(), -1, &st, nullptr);
        bool ours = false;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                ours = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), kFormat) == 0;
            sqlite3_finalize(st);
        }
        if ((rc & 0xff) == SQLITE_BUSY) fail(db_, rc);
        if (!ours)
            throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        QByteArray pragmas = "PRAGMA " + schema(slot) + ".synchronous=FULL";
        execOn(db_, pragmas.constData());
    } catch (...) {
        QByteArray d = "DETACH " + schema(slot);
        sqlite3_exec(db_, d.constData(), nullptr, nullptr, nullptr);
        slots_[slot].clear();
        throw;
    }
    return slot;
}

void Store::detach(int slot)
{
    if (slot < 0 || slot >= slots_.size() || slots_[slot].isEmpty()) return;
    if (started_) {
        pendingDetach_.append(slot);
        return;
    }
    clearStatements();
    QByteArray d = "DETACH " + schema(slot);
    sqlite3_exec(db_, d.constData(), nullptr, nullptr, nullptr);
    slots_[slot].clear();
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
    if (depth_ > 0) {
        touch();
        execOn(db_, ("SAVEPOINT rt_t" + num(depth_)).constData());
    }
    ++depth_;
}

void Store::commit()
{
    if (depth_ == 0) return;
    if (depth_ > 1) {
        --depth_;
        execOn(db_, ("RELEASE rt_t" + num(depth_)).constData());
        return;
    }
    if (started_ && sqlite3_get_autocommit(db_)) {
        // The file gave up the transaction on a severe failure; its work is gone.
        depth_ = 0;
        started_ = false;
        finishDetaches();
        throw Error(errc::ReservedError,
                    QStringLiteral("The transaction was rolled back after a failure; nothing was committed."));
    }
    if (started_) execOn(db_, "COMMIT");   // throws while locked; the transaction stays open
    depth_ = 0;
    started_ = false;
    finishDetaches();
}

void Store::rollback()
{
    if (depth_ == 0) return;
    if (depth_ > 1) {
        --depth_;
        QByteArray n = num(depth_);
        execOn(db_, ("ROLLBACK TO rt_t" + n + "; RELEASE rt_t" + n).constData());
        return;
    }
    for (auto it = stmts_.begin(); it != stmts_.end(); ++it) sqlite3_reset(it.value());
    if (started_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    depth_ = 0;
    started_ = false;
    finishDetaches();
}

// ---------------------------------------------------------------- catalogue

std::int64_t Store::catalogueVersion(int slot)
{
    Stmt s(this, "SELECT v FROM " + schema(slot) + "._rt_meta WHERE k='catver'");
    return s.step() ? s.integer(0) : 0;
}

Catalogue Store::loadCatalogue(int slot)
{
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
        Stmt s(this, "SELECT tid, col, name, type, size, azl, req, ord FROM " + sc +
                         "._rt_fields ORDER BY tid, ord, col");
        while (s.step()) {
            for (auto& t : cat.tables) {
                if (t.id != s.integer(0)) continue;
                FieldMeta f;
                f.col = int(s.integer(1));
                f.name = s.text(2);
                f.type = FieldType(s.integer(3));
                f.size = int(s.integer(4));
                f.allowZeroLength = s.integer(5) != 0;
                f.required = s.integer(6) != 0;
                f.ordinal = int(s.integer(7));
                t.fields.append(f);
                break;
            }
        }
    }
    {
        Stmt s(this, "SELECT tid, idx, name, uniq, prim, cols FROM " + sc + "._rt_indexes ORDER BY tid, idx");
        while (s.step()) {
            for (auto& t : cat.tables) {
                if (t.id != s.integer(0)) continue;
                IndexMeta ix;
                ix.id = int(s.integer(1));
                ix.name = s.text(2);
                ix.unique = s.integer(3) != 0;
                ix.primary = s.integer(4) != 0;
                const QStringList cols = s.text(5).split(',', Qt::SkipEmptyParts);
                for (const QString& c : cols) ix.cols.append(c.toInt());
                t.indexes.append(ix);
                break;
            }
        }
    }
    return cat;
}

// ---------------------------------------------------------------- definitions

namespace {
QByteArray columnDef(int col)
{
    return colName(col) + " COLLATE RTNOCASE DEFAULT " + kNullSql;
}

QByteArray colsText(const QVector<int>& cols)
{
    QByteArray t;
    for (int c : cols) {
        if (!t.isEmpty()) t += ',';
        t += num(c);
    }
    return t;
}
}  // namespace

int Store::createTable(int slot, const QString& name, QVector<FieldMeta>& fields,
                       QVector<IndexMeta>& indexes)
{
    const QByteArray sc = schema(slot);
    int id = 0;
    unit([&] {
        {
            Stmt s(this, "INSERT INTO " + sc + "._rt_tables(name) VALUES(?) RETURNING id");
            s.bindText(1, name);
            if (!s.step()) throw Error(errc::ReservedError, QStringLiteral("Cannot create the table."));
            id = int(s.integer(0));
            s.run();
        }
        const QByteArray tn = tableName(id);
        QByteArray ddl = "CREATE TABLE " + sc + "." + tn + "(rid INTEGER PRIMARY KEY";
        int col = 0;
        for (auto& f : fields) {
            f.col = ++col;
            ddl += ", " + columnDef(f.col);
        }
        ddl += ") WITHOUT ROWID";
        exec(ddl);
        exec("CREATE TRIGGER " + sc + ".ti" + num(id) + " AFTER INSERT ON " + tn +
             " BEGIN UPDATE _rt_tables SET nrows=nrows+1, lastrid=max(lastrid, NEW.rid) WHERE id=" + num(id) +
             "; END");
        exec("CREATE TRIGGER " + sc + ".td" + num(id) + " AFTER DELETE ON " + tn +
             " BEGIN UPDATE _rt_tables SET nrows=nrows-1 WHERE id=" + num(id) + "; END");
        exec("UPDATE " + sc + "._rt_tables SET nextcol=" + num(col + 1) + " WHERE id=" + num(id));
        for (const auto& f : fields) {
            Stmt s(this, "INSERT INTO " + sc + "._rt_fields VALUES(?,?,?,?,?,?,?,?)");
            s.bindInt(1, id);
            s.bindInt(2, f.col);
            s.bindText(3, f.name);
            s.bindInt(4, int(f.type));
            s.bindInt(5, f.size);
            s.bindInt(6, f.allowZeroLength);
            s.bindInt(7, f.required);
            s.bindInt(8, f.ordinal);
            s.run();
        }
        for (auto& ix : indexes) addIndex(slot, id, ix);
        bumpCatalogue(slot);
    });
    clearStatements();
    return id;
}

void Store::dropTable(int slot, int table)
{
    const QByteArray sc = schema(slot);
    clearStatements();
    unit([&] {
        exec("DROP TABLE " + sc + "." + tableName(table));
        exec("DELETE FROM " + sc + "._rt_fields WHERE tid=" + num(table));
        exec("DELETE FROM " + sc + "._rt_indexes WHERE tid=" + num(table));
        exec("DELETE FROM " + sc + "._rt_tables WHERE id=" + num(table));
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::renameTable(int slot, int table, const QString& name)
{
    unit([&] {
        Stmt s(this, "UPDATE " + schema(slot) + "._rt_tables SET name=? WHERE id=?");
        s.bindText(1, name);
        s.bindInt(2, table);
        s.run();
        bumpCatalogue(slot);
    });
}

void Store::addField(int slot, int table, FieldMeta& field)
{
    const QByteArray sc = schema(slot);
    unit([&] {
        {
            Stmt s(this, "SELECT nextcol FROM " + sc + "._rt_tables WHERE id=?");
            s.bindInt(1, table);
            if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
            field.col = int(s.integer(0));
        }
        exec("ALTER TABLE " + sc + "." + tableName(table) + " ADD COLUMN " + columnDef(field.col));
        exec("UPDATE " + sc + "._rt_tables SET nextcol=nextcol+1 WHERE id=" + num(table));
        Stmt s(this, "INSERT INTO " + sc + "._rt_fields VALUES(?,?,?,?,?,?,?,?)");
        s.bindInt(1, table);
        s.bindInt(2, field.col);
        s.bindText(3, field.name);
        s.bindInt(4, int(field.type));
        s.bindInt(5, field.size);
        s.bindInt(6, field.allowZeroLength);
        s.bindInt(7, field.required);
        s.bindInt(8, field.ordinal);
        s.run();
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::dropField(int slot, int table, int col)
{
    const QByteArray sc = schema(slot);
    clearStatements();
    unit([&] {
        exec("ALTER TABLE " + sc + "." + tableName(table) + " DROP COLUMN " + colName(col));
        exec("DELETE FROM " + sc + "._rt_fields WHERE tid=" + num(table) + " AND col=" + num(col));
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::setFieldProperties(int slot, int table, const FieldMeta& f)
{
    unit([&] {
        Stmt s(this, "UPDATE " + schema(slot) +
                         "._rt_fields SET name=?, type=?, size=?, azl=?, req=?, ord=? WHERE tid=? AND col=?");
        s.bindText(1, f.name);
        s.bindInt(2, int(f.type));
        s.bindInt(3, f.size);
        s.bindInt(4, f.allowZeroLength);
        s.bindInt(5, f.required);
        s.bindInt(6, f.ordinal);
        s.bindInt(7, table);
        s.bindInt(8, f.col);
        s.run();
        bumpCatalogue(slot);
    });
}

void Store::changeField(int slot, const TableMeta& table, const FieldMeta& field,
                        const std::function<Value(const Value&)>& convert)
{
    const FieldMeta* old = table.fieldByCol(field.col);
    if (!old) throw Error(errc::ItemNotFound, QStringLiteral("Item not found in this collection."));
    const FieldType oldType = old->type;
    const QByteArray sc = schema(slot);
    const QByteArray tn = sc + "." + tableName(table.id);
    const QByteArray cn = colName(field.col);
    unit([&] {
        RowId last = std::numeric_limits<RowId>::min();
        for (;;) {
            QVector<RowId> ids;
            QVector<Value> values;
            {
                Stmt s(this, "SELECT rid, " + cn + " FROM " + tn + " WHERE rid>? ORDER BY rid LIMIT " +
                                 num(kCollationChunk));
                s.bindInt(1, last);
                while (s.step()) {
                    ids.append(s.integer(0));
                    values.append(read(s.s, 1, oldType));
                }
            }
            if (ids.isEmpty()) break;
            Stmt u(this, "UPDATE " + tn + " SET " + cn + "=? WHERE rid=?");
            for (int i = 0; i < ids.size(); ++i) {
                u.bind(1, convert(values[i]), field.type);
                u.bindInt(2, ids[i]);
                u.run();
                sqlite3_reset(u.s);
            }
            last = ids.last();
        }
        Stmt s(this, "UPDATE " + sc + "._rt_fields SET type=?, size=? WHERE tid=? AND col=?");
        s.bindInt(1, int(field.type));
        s.bindInt(2, field.size);
        s.bindInt(3, table.id);
        s.bindInt(4, field.col);
        s.run();
        bumpCatalogue(slot);
    });
}

void Store::addIndex(int slot, int table, IndexMeta& index)
{
    const QByteArray sc = schema(slot);
    unit([&] {
        {
            Stmt s(this, "SELECT nextidx FROM " + sc + "._rt_tables WHERE id=?");
            s.bindInt(1, table);
            if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
            index.id = int(s.integer(0));
        }
        QByteArray cols, notNull;
        for (int c : index.cols) {
            if (!cols.isEmpty()) {
                cols += ',';
                notNull += " AND ";
            }
            cols += colName(c);
            notNull += colName(c) + " IS NOT " + kNullSql;
        }
        const QByteArray suffix = num(table) + "_" + num(index.id);
        exec("CREATE INDEX " + sc + ".x" + suffix + " ON " + tableName(table) + "(" + cols + ")");
        if (index.unique || index.primary)
            exec("CREATE UNIQUE INDEX " + sc + ".u" + suffix + " ON " + tableName(table) + "(" + cols +
                 ") WHERE " + notNull);
        exec("UPDATE " + sc + "._rt_tables SET nextidx=nextidx+1 WHERE id=" + num(table));
        Stmt s(this, "INSERT INTO " + sc + "._rt_indexes VALUES(?,?,?,?,?,?)");
        s.bindInt(1, table);
        s.bindInt(2, index.id);
        s.bindText(3, index.name);
        s.bindInt(4, index.unique || index.primary);
        s.bindInt(5, index.primary);
        s.bindText(6, QString::fromLatin1(colsText(index.cols)));
        s.run();
        bumpCatalogue(slot);
    });
    clearStatements();
}

void Store::dropIndex(int slot, int table, int index)
{
    const QByteArray sc = schema(slot);
    const QByteArray suffix = num(table) + "_" + num(index);
    clearStatements();
    unit([&] {
        exec("DROP INDEX IF EXISTS " + sc + ".x" + suffix);
        exec("DROP INDEX IF EXISTS " + sc + ".u" + suffix);
        exec("DELETE FROM " + sc + "._rt_indexes WHERE tid=" + num(table) + " AND idx=" + num(index));
        bumpCatalogue(slot);
    });
    clearStatements();
}

// ---------------------------------------------------------------- rows

ReadPlan Store::plan(int slot, const TableMeta& table, const QVector<int>& cols, const IndexMeta* index) const
{
    ReadPlan p;
    p.slot = slot;
    p.cols = cols;
    for (int c : cols) {
        const FieldMeta* f = table.fieldByCol(c);
        p.types.append(f ? f->type : FieldType::Text);
    }
    QByteArray list = "rid";
    for (int c : cols) list += "," + colName(c);
    // The row count comes with every row read, so counting after a move costs nothing.
    list += ",(SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=" + num(table.id) + ")";
    QByteArray from = schema(slot) + "." + tableName(table.id);
    if (index) {
        from += " INDEXED BY x" + num(table.id) + "_" + num(index->id);
        QByteArray keys, asc, desc;
        for (int c : index->cols) {
            keys += colName(c) + ",";
            asc += colName(c) + ",";
            desc += colName(c) + " DESC,";
            p.keys.append(int(cols.indexOf(c)));
        }
        p.keyList = "(" + keys + "rid)";
        p.order = " ORDER BY " + asc + "rid";
        p.orderDesc = " ORDER BY " + desc + "rid DESC";
    } else {
        from += " NOT INDEXED";
        p.keyList = "rid";
        p.order = " ORDER BY rid";
        p.orderDesc = " ORDER BY rid DESC";
    }
    p.select = "SELECT " + list + " FROM " + from;
    p.first = CachedSql(p.select + p.order + " LIMIT 1");
    p.last = CachedSql(p.select + p.orderDesc + " LIMIT 1");
    QByteArray marks = "(";
    for (int i = 0; i < p.keys.size(); ++i) marks += "?,";
    marks += "?)";
    if (p.keys.isEmpty()) marks = "?";
    p.next = CachedSql(p.select + " WHERE " + p.keyList + ">" + marks + p.order + " LIMIT 1");
    p.prev = CachedSql(p.select + " WHERE " + p.keyList + "<" + marks + p.orderDesc + " LIMIT 1");
    p.byId = CachedSql("SELECT " + list + " FROM " + schema(slot) + "." + tableName(table.id) + " WHERE rid=?");
    const QByteArray tn = schema(slot) + "." + tableName(table.id);
    QByteArray ins = "INSERT INTO " + tn + "(rid";
    QByteArray values;
    for (int c : cols) {
        ins += "," + colName(c);
        values += ",?";
    }
    // Row numbers are never used twice, so an old bookmark cannot name a newer row.
    ins += ") VALUES((SELECT lastrid+1 FROM " + schema(slot) + "._rt_tables WHERE id=" + num(table.id) + ")" +
           values + ") RETURNING rid";
    p.insert = CachedSql(ins);
    return p;
}

namespace {
void readRow(sqlite3_stmt* s, const ReadPlan& p, Row& out)
{
    out.id = sqlite3_column_int64(s, 0);
    const int n = int(p.cols.size());
    out.values.resize(n);
    for (int i = 0; i < n; ++i) out.values[i] = read(s, i + 1, p.types[i]);
    out.count = sqlite3_column_int64(s, n + 1);
}
}  // namespace

bool Store::fetchFirst(ReadPlan& p, bool last, Row& out)
{
    Stmt s(this, last ? p.last : p.first);
    if (!s.step()) return false;
    readRow(s.s, p, out);
    return true;
}

bool Store::fetchNext(ReadPlan& p, const Row& from, bool backwards, Row& out)
{
    Stmt s(this, backwards ? p.prev : p.next);
    int i = 1;
    for (int k : p.keys) {
        s.bind(i++, k >= 0 ? from.values[k] : Value(), p.types[k >= 0 ? k : 0]);
    }
    s.bindInt(i, from.id);
    if (!s.step()) return false;
    readRow(s.s, p, out);
    return true;
}

bool Store::fetchSeek(ReadPlan& p, Cmp cmp, const QVector<Value>& keys, Row& out)
{
    const int n = int(keys.size());
    const int slotKey = int(cmp) * 100 + n;
    auto it = p.seeks.find(slotKey);
    if (it == p.seeks.end()) {
        QByteArray lhs, rhs;
        for (int i = 0; i < n; ++i) {
            if (i) {
                lhs += ',';
                rhs += ',';
            }
            lhs += colName(p.cols[p.keys[i]]);
            rhs += '?';
        }
        if (n > 1) {
            lhs = "(" + lhs + ")";
            rhs = "(" + rhs + ")";
        }
        static const char* ops[] = {"=", ">=", ">", "<=", "<"};
        const bool desc = cmp == Cmp::Le || cmp == Cmp::Lt;
        it = p.seeks.insert(slotKey, CachedSql(p.select + " WHERE " + lhs + ops[int(cmp)] + rhs +
                                                   (desc ? p.orderDesc : p.order) + " LIMIT 1"));
    }
    Stmt s(this, it.value());
    for (int i = 0; i < n; ++i) s.bind(i + 1, keys[i], p.types[p.keys[i]]);
    if (!s.step()) return false;
    readRow(s.s, p, out);
    return true;
}

bool Store::fetchById(ReadPlan& p, RowId id, Row& out)
{
    Stmt s(this, p.byId);
    s.bindInt(1, id);
    if (!s.step()) return false;
    readRow(s.s, p, out);
    return true;
}

RowId Store::insert(ReadPlan& p, const QVector<Value>& values)
{
    Stmt s(this, p.insert);
    for (int i = 0; i < p.cols.size(); ++i) s.bind(i + 1, values[i], p.types[i]);
    if (!s.step()) throw Error(errc::ReservedError, QStringLiteral("The row was not added."));
    RowId id = s.integer(0);
    s.run();
    return id;
}

bool Store::update(int slot, int table, RowId id, const QVector<int>& cols, const QVector<FieldType>& types,
                   const QVector<Value>& values)
{
    if (cols.isEmpty()) {
        Stmt s(this, "SELECT 1 FROM " + schema(slot) + "." + tableName(table) + " WHERE rid=?");
        s.bindInt(1, id);
        return s.step();
    }
    QByteArray sql = "UPDATE " + schema(slot) + "." + tableName(table) + " SET ";
    for (int i = 0; i < cols.size(); ++i) {
        if (i) sql += ',';
        sql += colName(cols[i]) + "=?";
    }
    sql += " WHERE rid=?";
    Stmt s(this, sql);
    for (int i = 0; i < cols.size(); ++i) s.bind(i + 1, values[i], types[i]);
    s.bindInt(int(cols.size()) + 1, id);
    s.run();
    return sqlite3_changes(db_) > 0;
}

bool Store::remove(int slot, int table, RowId id)
{
    Stmt s(this, "DELETE FROM " + schema(slot) + "." + tableName(table) + " WHERE rid=?");
    s.bindInt(1, id);
    s.run();
    return sqlite3_changes(db_) > 0;
}

std::int64_t Store::count(int slot, int table)
{
    Stmt s(this, "SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=?");
    s.bindInt(1, table);
    return s.step() ? s.integer(0) : 0;
}

bool Store::hasNullKey(int slot, int table, const QVector<int>& cols)
{
    QByteArray cond;
    for (int c : cols) {
        if (!cond.isEmpty()) cond += " OR ";
        cond += colName(c) + " IS " + kNullSql;
    }
    if (cond.isEmpty()) return false;
    Stmt s(this, "SELECT 1 FROM " + schema(slot) + "." + tableName(table) + " WHERE " + cond + " LIMIT 1");
    return s.step();
}

void Store::withoutWaiting(const std::function<void()>& f)
{
    sqlite3_busy_timeout(db_, 0);
    try {
        f();
    } catch (...) {
        sqlite3_busy_timeout(db_, busyMs_);
        throw;
    }
    sqlite3_busy_timeout(db_, busyMs_);
}

void Store::lockForWrite(int slot)
{
    if (!started_ && depth_ == 0) return;
    try {
        withoutWaiting([&] { exec("UPDATE " + schema(slot) + "._rt_meta SET v=v WHERE k='lock'"); });
    } catch (const Error& e) {
        if (e.number == errc::CouldNotUpdate)
            throw Error(errc::RecordLocked,
                        QStringLiteral("Couldn't update; currently locked by another session."));
        throw;
    }
}

}  // namespace rt::db::detail
