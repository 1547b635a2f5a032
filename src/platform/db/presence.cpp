// The in-use mark of an open database: a record lock on a hidden companion file beside it
// (".MAIN.mdb.inuse" beside "MAIN.mdb"), shared while a workspace has the database open and
// exclusive while repair or compact works on it. The locks are POSIX record locks, the kind
// SQLite itself relies on in shared folders, so they hold between machines wherever the
// database's own locking does. A lock dies with its process, so a mark left by a program that
// died never counts: only a live lock does. The last user in a process that finds no other
// holder removes the companion file.

#include "engine_p.h"
#include "sessionfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace rt::db::detail {

namespace {

// Record locks belong to the process, and closing any descriptor of a file drops all of the
// process's locks on it; so each companion file is opened once per process and shared, whatever
// path reached the database (a linked folder names the same companion by another text).
struct Mark {
    int fd = -1;
    int users = 0;
    bool exclusive = false;
    QByteArray file;   // the companion, as its path was when opened (encoded for the system)
};
// A mark's key: the database's identity, else (unknown) the companion's path.
struct MarkKey {
    std::uint64_t dev = 0, ino = 0;
    QString companion;
    bool operator<(const MarkKey& o) const
    {
        return std::tie(dev, ino, companion) < std::tie(o.dev, o.ino, o.companion);
    }
};
std::mutex g_mutex;
std::map<MarkKey, Mark> g_marks;

// Learnt with stat() unless the caller has just looked: a descriptor opened and closed on the
// database would drop its locks.
MarkKey markKey(const QString& dbPath, const QString& companion, const Store::FileId* id)
{
    if (id && id->known()) return {id->dev, id->ino, {}};
    struct stat st {};
    if (::stat(QFile::encodeName(dbPath).constData(), &st) == 0)
        return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), {}};
    return {0, 0, companion};
}

enum class Lock { Taken,
                  Held,
                  Failed };

Lock lockFile(int fd, short type)
{
    if (lockRange(fd, F_SETLK, type, 0, 0)) return Lock::Taken;
    return errno == EACCES || errno == EAGAIN ? Lock::Held : Lock::Failed;
}

[[noreturn]] void inUse(const QString& dbPath)
{
    throw Error(errc::FileInUse, QStringLiteral("Could not use '") + dbPath + QStringLiteral("'; file already in use."));
}

// Opens and locks the companion file. Answers the descriptor, -1 for "no mark" (shared only:
// a folder that cannot hold the file, a share without record locks), or throws FileInUse.
int openLocked(const QString& dbPath, const QByteArray& file, bool exclusive)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && !exclusive) fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (exclusive) inUse(dbPath);   // unproven is in use
            return -1;
        }
        const Lock l = lockFile(fd, exclusive ? F_WRLCK : F_RDLCK);
        if (l == Lock::Taken && stillThere(fd, file)) return fd;
        ::close(fd);
        if (l == Lock::Failed) {
            if (exclusive) inUse(dbPath);
            return -1;
        }
        if (l == Lock::Held) {
            // Held alone by someone, or by the last user of another process in the moment it removes the file.
            if (exclusive || attempt >= 4) inUse(dbPath);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    inUse(dbPath);
}

}   // namespace

QString presencePath(const QString& dbPath)
{
    const qsizetype slash = lastCleanSlash(dbPath);
    if (slash >= 0) {
        QString mark;
        mark.reserve(dbPath.size() + 7);
        mark.append(QStringView(dbPath).left(slash + 1)).append(u'.');
        return mark.append(QStringView(dbPath).mid(slash + 1)).append(QLatin1String(".inuse"));
    }
    QFileInfo fi(dbPath);
    return fi.dir().filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".inuse"));
}

int takePresence(const QString& dbPath, bool exclusive, const Store::FileId* id)
{
    const QString file = presencePath(dbPath);
    const MarkKey key = markKey(dbPath, file, id);
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_marks.find(key);
    if (it != g_marks.end()) {
        if (exclusive || it->second.exclusive) inUse(dbPath);
        ++it->second.users;
        return it->second.fd;
    }
    QByteArray encoded = QFile::encodeName(file);
    const int fd = openLocked(dbPath, encoded, exclusive);
    if (fd < 0) return -1;
    g_marks[key] = Mark{fd, 1, exclusive, std::move(encoded)};
    return fd;
}

void dropPresence(int& fd)
{
    if (fd < 0) return;
    std::lock_guard<std::mutex> guard(g_mutex);
    for (auto it = g_marks.begin(); it != g_marks.end(); ++it) {
        Mark& m = it->second;
        if (m.fd != fd) continue;
        if (--m.users <= 0) {
            // Removed only while nobody else holds it; a newcomer that opened it meanwhile sees
            // it gone after its lock and makes a new one.
            if (m.exclusive || lockFile(m.fd, F_WRLCK) == Lock::Taken)
                if (stillThere(m.fd, m.file)) ::unlink(m.file.constData());
            ::close(m.fd);
            g_marks.erase(it);
        }
        break;
    }
    fd = -1;
}

}   // namespace rt::db::detail
