// Session files beside the databases (see sessionfiles.h): their names, the lock that marks a
// session live, the sweep of what dead sessions left, and the folders of this user alone.

#include "sessionfiles.h"

#include "engine.h"
#include "store.h"
#include "paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace rt::db {

namespace {
std::mutex g_privateMutex;
QStringList g_private;   // canonical
std::atomic<std::uint64_t> g_privateGeneration{0};

// Folders resolved before, by their text: resolving a path looks at each of its parts (a
// readlink each), and every session taken from the idle pool, every placing of a main file and
// a commit over several files ask for their folders. An entry stands while the text names the
// same folder (its device and inode) and the path it resolved to still names that folder itself,
// not a link put in its place: a folder renamed or replaced under the text, or renamed away from
// the path it resolved to, is resolved again. (Its change time, checked before, moved with every
// file made or removed in it: a journal at each commit, the session files and in-use marks at
// each opening.)
struct Resolved {
    dev_t dev = 0;
    ino_t ino = 0;
    QString canonical;
};
std::mutex g_resolvedMutex;
QHash<QString, Resolved> g_resolved;

bool stillResolves(const Resolved& r, const struct stat& st)
{
    if (r.dev != st.st_dev || r.ino != st.st_ino) return false;
    struct stat at {};
    return ::lstat(QFile::encodeName(r.canonical).constData(), &at) == 0 && at.st_dev == r.dev && at.st_ino == r.ino;
}

QString canonicalFolder(const QString& folder)
{
    struct stat st {};
    const bool there = !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &st) == 0;
    if (there) {
        Resolved known;
        {
            const std::lock_guard<std::mutex> lock(g_resolvedMutex);
            const auto it = g_resolved.constFind(folder);
            if (it != g_resolved.constEnd()) known = it.value();
        }
        if (!known.canonical.isEmpty() && stillResolves(known, st)) return known.canonical;
    }
    const QFileInfo fi(folder);
    const QString c = fi.canonicalFilePath();
    if (c.isEmpty()) return QDir::cleanPath(fi.absoluteFilePath());
    if (there) {
        const std::lock_guard<std::mutex> lock(g_resolvedMutex);
        if (g_resolved.size() >= 64) g_resolved.clear();
        g_resolved.insert(folder, Resolved{st.st_dev, st.st_ino, c});
    }
    return c;
}
}   // namespace

void setPrivateFolders(const QStringList& folderTexts)
{
    QStringList folders;
    for (const QString& t : folderTexts)
        if (!t.trimmed().isEmpty()) folders.append(canonicalFolder(rt::paths::resolve(t)));
    const std::lock_guard<std::mutex> lock(g_privateMutex);
    g_private = folders;
    ++g_privateGeneration;
}

namespace detail {

namespace {

constexpr const char* kPrefix = kSessionPrefix;
constexpr int kPrefixSize = int(sizeof kSessionPrefix) - 1;
constexpr int kTagSize = 16;

std::atomic<bool> g_otherMachine{false};

QByteArray tag(const QByteArray& seed)
{
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(kTagSize);
}

bool hexTag(const QByteArray& t)
{
    if (t.size() != kTagSize) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The live lock: a lock on the first byte (SQLite locks none below its lock page), held by the
// open file itself rather than the process, so that no other descriptor's close lets it go.
bool lockByte(int fd, short type)
{
#ifdef F_OFD_SETLK
    return lockRange(fd, F_OFD_SETLK, type, 0, 1);
#else
    return lockRange(fd, F_SETLK, type, 0, 1);
#endif
}

// A new file under that name, locked as live; -1 when it cannot be made (errno EEXIST when the
// name is taken) or a sweeper took it for a dead session's in the moment between (EAGAIN).
int makeLocked(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (lockByte(fd, F_WRLCK) ? stillThere(fd, path) : errno != EAGAIN && errno != EACCES)
        return fd;   // held; or a folder that keeps no locks, where no sweeper can take it for dead either
    ::close(fd);
    errno = EAGAIN;
    return -1;
}

// Whether the journal at path names the record of that base name as its commit's record (read
// as SQLite writes it at the journal's end: the name, its length, checksum and the magic).
bool namesRecord(const QByteArray& journal, const QByteArray& recordBase)
{
    const int fd = ::open(journal.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;   // what cannot be read may still name it
    struct stat st {};
    bool names = false;
    if (::fstat(fd, &st) != 0) {
        names = true;
    } else if (st.st_size >= 16) {
        unsigned char tail[16];
        static constexpr unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
        if (::pread(fd, tail, 16, st.st_size - 16) == 16 && std::memcmp(tail + 8, magic, 8) == 0) {
            const auto be = [&](int at) {
                return (std::uint32_t(tail[at]) << 24) | (std::uint32_t(tail[at + 1]) << 16) |
                       (std::uint32_t(tail[at + 2]) << 8) | std::uint32_t(tail[at + 3]);
            };
            const std::uint32_t len = be(0);
            std::uint32_t sum = be(4);
            if (len > 0 && len <= 4096 && std::int64_t(len) <= st.st_size - 16) {
                QByteArray name(int(len), '\0');
                if (::pread(fd, name.data(), len, st.st_size - 16 - len) == ssize_t(len)) {
                    for (char c : std::as_const(name)) sum -= std::uint32_t(c);
                    names = sum == 0 && basePart(name) == recordBase;
                }
            }
        }
    }
    ::close(fd);
    return names;
}

}   // namespace

bool lockRange(int fd, int cmd, short type, long start, long len)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    while (::fcntl(fd, cmd, &fl) != 0)
        if (errno != EINTR) return false;
    return true;
}

bool stillThere(int fd, const QByteArray& path)
{
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray machineTag()
{
    // never destroyed: sessions close while the process exits
    static const QByteArray* own = new QByteArray([] {
        QByteArray seed;
        for (const char* f : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            QFile file(QString::fromLatin1(f));
            if (file.open(QIODevice::ReadOnly)) {
                seed = file.readAll().trimmed();
                break;
            }
        }
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        seed += '\n' + QByteArray(host) + '\n' + QByteArray::number(qulonglong(::getuid()));
        return tag(seed);
    }());
    static const QByteArray* other = new QByteArray(tag(*own + "\nanother"));
    return g_otherMachine ? *other : *own;
}

void actAsAnotherMachine(bool other) { g_otherMachine = other; }

SessionName sessionName(const QByteArray& base)
{
    SessionName n;
    if (!base.startsWith(kPrefix)) return n;
    n.session = true;
    const int mj = int(base.indexOf("-mj", kPrefixSize));
    n.record = mj > 0;
    n.main = n.record ? base.left(mj) : base;
    // <who>-<where>-<id>; earlier builds named a session by one id alone
    const QByteArray rest = n.main.mid(kPrefixSize);
    if (rest.size() == 3 * kTagSize + 2 && rest[kTagSize] == '-' && rest[2 * kTagSize + 1] == '-' &&
        hexTag(rest.left(kTagSize)) && hexTag(rest.mid(kTagSize + 1, kTagSize)) && hexTag(rest.right(kTagSize))) {
        n.who = rest.left(kTagSize);
        n.where = rest.mid(kTagSize + 1, kTagSize);
    }
    return n;
}

QByteArray folderTag(const QByteArray& sqliteFolder) { return tag(sqliteFolder); }

QByteArray folderPart(const QByteArray& path)
{
    const int slash = int(path.lastIndexOf('/'));
    return slash < 0 ? QByteArray() : path.left(slash);
}

QByteArray basePart(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool recordNeeded(const QByteArray& record)
{
    const SessionName n = sessionName(basePart(record));
    QFile f(QFile::decodeName(record));
    if (!f.open(QIODevice::ReadOnly)) return f.exists();
    const QByteArray listed = f.readAll();
    const QByteArray folder = folderPart(record);
    const QByteArray base = basePart(record);
    const bool ours = !n.who.isEmpty() && n.who == machineTag();
    for (const QByteArray& journal : listed.split('\0')) {
        if (journal.isEmpty()) continue;
        if (!n.where.isEmpty() && folderTag(folderPart(journal)) == n.where) {
            // beside the record: here under its own name
            if (namesRecord(folder + '/' + basePart(journal), base)) return true;
        } else if (!ours || namesRecord(journal, base)) {
            // elsewhere: only its writer's machine and user see it under that path
            return true;
        }
    }
    return false;
}

int createSessionFile(const QString& folder, QString& file)
{
    const QByteArray where = folderTag(folderPart(sqlitePath(QDir(folder).filePath(QStringLiteral("x")))));
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray id = QUuid::createUuid().toRfc4122().toHex().left(kTagSize);
        const QString path = QDir(folder).filePath(QString::fromLatin1(kPrefix + machineTag() + '-' + where + '-' + id));
        const int fd = makeLocked(QFile::encodeName(path));
        if (fd >= 0) {
            file = path;
            return fd;
        }
        if (errno != EEXIST && errno != EAGAIN && errno != EINTR) break;
    }
    return -1;
}

int recreateSessionFile(const QString& file) { return makeLocked(QFile::encodeName(file)); }

bool holdsSessionFile(int fd, const QString& file) { return fd >= 0 && stillThere(fd, QFile::encodeName(file)); }

bool removeSessionFile(int& fd, const QString& file)
{
    if (fd < 0) return true;
    const QByteArray path = QFile::encodeName(file);
    ::unlink((path + "-journal").constData());
    if (::unlink(path.constData()) != 0 && errno != ENOENT) return false;
    ::close(fd);
    fd = -1;
    return true;
}

void endSessionFile(int& fd, const QString& file)
{
    if (!removeSessionFile(fd, file)) {
        ::close(fd);
        fd = -1;
    }
}

void sweepDeadSessions(const QString& folder)
{
    if (folder.isEmpty()) return;
    {
        // never destroyed: sessions close while the process exits
        static std::mutex* mutex = new std::mutex;
        static auto* looked = new QHash<QString, std::chrono::steady_clock::time_point>;
        const auto now = std::chrono::steady_clock::now();
        const std::lock_guard<std::mutex> lock(*mutex);
        const auto it = looked->constFind(folder);
        if (it != looked->constEnd() && now - it.value() < std::chrono::minutes(1)) return;
        looked->insert(folder, now);
    }
    const QDir dir(folder);
    const QStringList names = dir.entryList({QString::fromLatin1(kPrefix) + QLatin1Char('*')},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const SessionName n = sessionName(QFile::encodeName(name));
        if (n.who.isEmpty()) continue;   // of this naming
        if (n.record) {
            // A commit whose disk filled leaves its record behind a session that then closed:
            // no session is there to write to it again (a live one keeps its main file while it
            // commits), so once no journal names it, it goes.
            const QByteArray record = QFile::encodeName(dir.filePath(name));
            if (!dir.exists(QFile::decodeName(n.main)) && !recordNeeded(record)) ::unlink(record.constData());
            continue;
        }
        const QByteArray main = QFile::encodeName(dir.filePath(name));
        // A session of this process is live, and SQLite has its file open: a descriptor closed
        // beside it would let go of SQLite's locks on it.
        struct stat st {};
        if (::stat(main.constData(), &st) != 0) continue;
        unlessOpen(std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), [&] {
            // Any reader may test the lock; a live session holds it, one that died left it free.
            const int fd = ::open(main.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return fd;
            if (lockByte(fd, F_RDLCK) && stillThere(fd, main)) {
                bool left = false;
                for (const QString& other : names) {
                    const SessionName r = sessionName(QFile::encodeName(other));
                    if (!r.record || r.main != n.main) continue;
                    const QByteArray record = QFile::encodeName(dir.filePath(other));
                    if (recordNeeded(record) || (::unlink(record.constData()) != 0 && errno != ENOENT)) left = true;
                }
                if (!left) {
                    ::unlink((main + "-journal").constData());
                    ::unlink(main.constData());
                }
            }
            return fd;
        });
    }
}

QString tempFolder()
{
    // QDir::tempPath resolves its folder on every call; it follows TMPDIR alone. Never
    // destroyed: sessions close while the process exits.
    static auto* mutex = new std::mutex;
    static auto* env = new QByteArray;
    static auto* path = new QString;
    const QByteArray now = qgetenv("TMPDIR");
    const std::lock_guard<std::mutex> lock(*mutex);
    if (path->isEmpty() || now != *env) {
        *path = QDir::tempPath();
        *env = now;
    }
    return *path;
}

bool privateFolder(const QString& folder)
{
    const QString c = canonicalFolder(folder);
    if (c == canonicalFolder(tempFolder())) return true;
    const std::lock_guard<std::mutex> lock(g_privateMutex);
    return g_private.contains(c);
}

std::uint64_t privateFoldersGeneration() { return g_privateGeneration.load(); }

qsizetype lastCleanSlash(const QString& path)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(path.constData());
    const qsizetype n = path.size();
    if (n < 2 || c[0] != u'/' || c[n - 1] == u'/') return -1;
    qsizetype last = 0;
    for (qsizetype i = 1; i < n; ++i) {
        if (c[i] != u'/') continue;
        if (c[i + 1] == u'/' || c[i + 1] == u'.') return -1;   // c[n] is the terminating null
        last = i;
    }
    if (c[1] == u'.' || c[1] == u'/') return -1;
    return last;
}

QString folderOf(const QString& path)
{
    const qsizetype slash = lastCleanSlash(path);
    if (slash < 0) return QFileInfo(path).absolutePath();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

bool sameFolder(const QString& a, const QString& b)
{
    return a == b || canonicalFolder(a) == canonicalFolder(b);
}

}   // namespace detail

}   // namespace rt::db
