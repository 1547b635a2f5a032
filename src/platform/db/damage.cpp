// The files this process found damaged. A damaged page stays damaged: once a read, a write or an
// open of any session met one, no session of the process commits to that file again until it is
// repaired, also after it was closed and opened again. Each time damage is met, a notice waits
// for the window kit, which shows it unless a box has shown that failure already. A mark is held
// by the file's identity, whatever path reached it; once the file under that identity changed
// (a backup restored over it), it stands only while a check of its pages still fails.

#include "sessionfiles.h"
#include "store.h"
#include "store_p.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace rt::db {

namespace detail {

namespace {

// The file's content as stat() tells it (size, change and modification times): learnt without a
// descriptor, which closed would let go of this process's locks on the file.
QByteArray contentStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    const std::int64_t parts[] = {std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
                                  std::int64_t(st.st_mtim.tv_nsec), std::int64_t(st.st_ctim.tv_sec),
                                  std::int64_t(st.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
}

struct Mark {
    QString path;       // as it was found damaged, absolute
    Store::FileId id;   // the file found damaged; another one put under its name is not
    QByteArray stamp;   // its content then, or when a check last found it still damaged
    QString description;
};

std::mutex g_mutex;
QHash<QString, Mark> g_marks;   // by key
struct Waiting {
    QString key;
    DamageNotice notice;
};
QList<Waiting> g_notices;   // in the order met, one per file
std::atomic<std::uint64_t> g_generation{0};

// The file's identity, else (a file gone) its absolute path.
QString key(const QString& path, Store::FileId id)
{
    if (!id.known()) id = Store::identify(path);
    if (id.known()) return QStringLiteral("@%1:%2").arg(id.dev).arg(id.ino);
    return QFileInfo(path).absoluteFilePath();
}

// What a check of the file's pages says now, on a connection of its own that never waits: a lock
// held on the file, or a file that cannot be opened, says nothing.
enum class Verdict { Sound,
                     Damaged,
                     Unknown };
Verdict checkPages(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    Verdict verdict = Verdict::Unknown;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READONLY, engineVfs()) == SQLITE_OK &&
        (namesAreNames(db), sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s, nullptr) == SQLITE_OK)) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            verdict = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0
                          ? Verdict::Sound
                          : Verdict::Damaged;
        else if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED && (rc & 0xff) != SQLITE_CANTOPEN)
            verdict = Verdict::Damaged;
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return verdict;
}

void clearKey(const QString& k)
{
    g_marks.remove(k);
    g_notices.removeIf([&](const Waiting& w) { return w.key == k; });
}

}   // namespace

QString markDamaged(const QString& path, Store::FileId id, const QString& detail)
{
    QString description = QStringLiteral("The database '%1' is damaged").arg(path);
    if (!detail.isEmpty()) description += QStringLiteral(" (") + detail + QLatin1Char(')');
    description += QStringLiteral(". Nothing more is saved to it until it is repaired with \"Repair and compact\".");
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray stamp = Store::identify(path) == id || !id.known() ? contentStamp(path) : QByteArray();
    std::lock_guard<std::mutex> guard(g_mutex);
    const QString k = key(path, id);
    g_marks.insert(k, Mark{absolute, id, stamp, description});
    bool waiting = false;
    for (Waiting& w : g_notices)
        if (w.key == k) {
            w.notice.description = description;
            waiting = true;
        }
    if (!waiting) g_notices.append(Waiting{k, DamageNotice{absolute, description}});
    g_generation.fetch_add(1, std::memory_order_release);
    return description;
}

void clearDamaged(const QString& path, Store::FileId before)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (before.known()) clearKey(key(path, before));
    clearKey(key(path, Store::FileId()));
    g_generation.fetch_add(1, std::memory_order_release);
}

std::uint64_t damageGeneration() { return g_generation.load(std::memory_order_acquire); }

std::optional<QString> damageOf(const QString& path, Store::FileId id)
{
    const QString k = key(path, id);
    Mark mark;
    {
        std::lock_guard<std::mutex> guard(g_mutex);
        const auto it = g_marks.constFind(k);
        if (it == g_marks.constEnd()) return std::nullopt;
        mark = *it;
    }
    // Only the file under the path now can have changed under the mark's eyes; the one a session
    // holds after another took its name is the one found damaged.
    if (!mark.id.known() || !(Store::identify(path) == mark.id)) return mark.description;
    const QByteArray now = contentStamp(path);
    if (now.isEmpty() || now == mark.stamp) return mark.description;
    const Verdict verdict = checkPages(path);
    std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_marks.find(k);
    if (it == g_marks.end()) return std::nullopt;
    if (verdict != Verdict::Sound) {
        if (verdict == Verdict::Damaged) it->stamp = now;   // checked once per change
        return it->description;
    }
    clearKey(k);
    g_generation.fetch_add(1, std::memory_order_release);
    return std::nullopt;
}

// ---------------------------------------------------------------- damage met by a session

void Store::failed(int rc, const char* sql, bool reading)
{
    const int primary = rc & 0xff;
    // A file that opened as a database and no longer reads as one had its header damaged.
    const bool malformed = reading && (primary == SQLITE_NOTADB || primary == SQLITE_FORMAT);
    if (!damageMet(rc, reading) && primary != SQLITE_TOOBIG && !malformed) fail(db_, rc);
    const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
    // The files the statement names ("d<slot>".), else those of the session that fail a check.
    QVector<int> named;
    for (const char* at = sql ? std::strstr(sql, "\"d") : nullptr; at; at = std::strstr(at + 1, "\"d")) {
        const char* p = at + 2;
        int slot = 0;
        while (*p >= '0' && *p <= '9') slot = slot * 10 + (*p++ - '0');
        if (p > at + 2 && p[0] == '"' && p[1] == '.' && !slots_.value(slot).isEmpty() && !named.contains(slot))
            named.append(slot);
    }
    auto failsCheck = [&](int i) {
        int checkRc = SQLITE_OK;
        const QByteArray verdict = scalar(db_, "PRAGMA " + schema(i) + ".quick_check(1)", &checkRc);
        return verdict != "ok" && !lockedOut(checkRc);   // a lock says nothing of the pages
    };
    // A write's own values may make a row too big; only the check tells that from a stored length.
    if ((primary == SQLITE_TOOBIG && !reading) || malformed) named.removeIf([&](int i) { return !failsCheck(i); });
    if (named.isEmpty())
        for (int i = 0; i < slots_.size(); ++i)
            if (!slots_[i].isEmpty() && failsCheck(i)) named.append(i);
    // Not a page of the session's files: what SQLite said, as any failure.
    if (named.isEmpty() && primary != SQLITE_CORRUPT) fail(db_, rc);
    damagedSlots(named, detail);
}

void Store::damagedSlots(QVector<int> named, const QString& detail)
{
    if (named.isEmpty()) throw Error(errc::Corrupt, kDamagedLead + detail);
    QString first;
    for (int slot : named) {
        const QString text = markDamaged(slots_.value(slot), ids_.value(slot), detail);
        if (first.isEmpty()) first = text;
    }
    damageSeen_ = 0;
    throw Error(errc::Corrupt, first);
}

}   // namespace detail

bool isDamaged(const QString& path)
{
    const QString p = databasePath(path);
    return detail::damageOf(p, detail::Store::identify(p)).has_value();
}

QList<DamageNotice> takeDamageNotices()
{
    std::lock_guard<std::mutex> guard(detail::g_mutex);
    QList<DamageNotice> out;
    for (const detail::Waiting& w : std::exchange(detail::g_notices, {})) out.append(w.notice);
    return out;
}

void dropDamageNotices(const QString& shown)
{
    std::lock_guard<std::mutex> guard(detail::g_mutex);
    detail::g_notices.removeIf([&](const detail::Waiting& w) { return shown.contains(w.notice.description); });
}

testing::Pages testing::leafPages(const QString& file, const QString& table, const QString& index)
{
    testing::Pages pages;
    sqlite3* db = nullptr;
    const QByteArray p = databasePath(file).toUtf8();
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return pages;
    }
    auto each = [&](const char* sql, const QString& bound, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        const QByteArray b = bound.toUtf8();
        sqlite3_bind_text(s, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) row(s);
        sqlite3_finalize(s);
    };
    each("PRAGMA page_size", QString(), [&](sqlite3_stmt* s) { pages.size = sqlite3_column_int(s, 0); });
    QString name = table;
    if (!index.isEmpty()) {
        const QByteArray sql = "SELECT '_rt_x' || i.tid || '_' || i.idx FROM _rt_indexes i JOIN _rt_tables t ON t.id=i.tid "
                               "WHERE t.name=?1 AND i.name=?2";
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        const QByteArray t = table.toUtf8(), i = index.toUtf8();
        sqlite3_bind_text(s, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, i.constData(), int(i.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    each("SELECT pageno FROM dbstat WHERE name=?1 AND pagetype='leaf' ORDER BY path", name,
         [&](sqlite3_stmt* s) { pages.leaves.append(sqlite3_column_int(s, 0)); });
    sqlite3_close(db);
    return pages;
}

}   // namespace rt::db
