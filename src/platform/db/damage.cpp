// The files this process found damaged. A damaged page stays damaged: once a read, a write or an
// open of any session met one, no session of the process commits to that file again until it is
// repaired, also after it was closed and opened again. Each time damage is met, a notice waits
// for the window kit, which shows it unless a box has shown that failure already.

#include "store.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace rt::db {

namespace detail {

namespace {

struct Mark {
    Store::FileId id;   // the file found damaged; another one put under its name is not
    QString description;
};

std::mutex g_mutex;
QHash<QString, Mark> g_marks;         // by absolute path
QList<DamageNotice> g_notices;        // in the order met, one per file
std::atomic<std::uint64_t> g_generation{0};

QString key(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QString markDamaged(const QString& path, Store::FileId id, const QString& detail)
{
    QString description = QStringLiteral("The database '%1' is damaged").arg(path);
    if (!detail.isEmpty()) description += QStringLiteral(" (") + detail + QLatin1Char(')');
    description += QStringLiteral(". Nothing more is saved to it until it is repaired with \"Repair and compact\".");
    std::lock_guard<std::mutex> guard(g_mutex);
    const QString k = key(path);
    g_marks.insert(k, Mark{id, description});
    bool waiting = false;
    for (DamageNotice& n : g_notices)
        if (n.path == k) {
            n.description = description;
            waiting = true;
        }
    if (!waiting) g_notices.append(DamageNotice{k, description});
    g_generation.fetch_add(1, std::memory_order_release);
    return description;
}

void clearDamaged(const QString& path)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    const QString k = key(path);
    g_marks.remove(k);
    g_notices.removeIf([&](const DamageNotice& n) { return n.path == k; });
    g_generation.fetch_add(1, std::memory_order_release);
}

std::uint64_t damageGeneration() { return g_generation.load(std::memory_order_acquire); }

std::optional<QString> damageOf(const QString& path, Store::FileId id)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_marks.constFind(key(path));
    if (it == g_marks.constEnd()) return std::nullopt;
    if (id.known() && it->id.known() && !(id == it->id)) return std::nullopt;
    return it->description;
}

}  // namespace detail

bool isDamaged(const QString& path)
{
    const QString p = databasePath(path);
    return detail::damageOf(p, detail::Store::identify(p)).has_value();
}

QList<DamageNotice> takeDamageNotices()
{
    std::lock_guard<std::mutex> guard(detail::g_mutex);
    return std::exchange(detail::g_notices, {});
}

void dropDamageNotices(const QString& shown)
{
    std::lock_guard<std::mutex> guard(detail::g_mutex);
    detail::g_notices.removeIf([&](const DamageNotice& n) { return shown.contains(n.description); });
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
        if (sqlite3_step(s) == SQLITE_ROW) name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    each("SELECT pageno FROM dbstat WHERE name=?1 AND pagetype='leaf' ORDER BY path", name,
         [&](sqlite3_stmt* s) { pages.leaves.append(sqlite3_column_int(s, 0)); });
    sqlite3_close(db);
    return pages;
}

}  // namespace rt::db
