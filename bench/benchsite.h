#pragma once
// The job site of a benchmark that builds it once and reuses it: its folder (below
// $RIGTALLY_BENCH_DIR, else /dev/shm, else the temp folder) with "site" and "user" in it, the
// check that an earlier run built it, its databases created afresh, and rows added by field name.
//
// Several runs of one benchmark may share its site at once (some under valgrind, many times
// slower). Each holds the site folder's lock shared from its check of the site to its end, and a
// run that builds the site holds it alone, so that it waits for the others to end and they wait
// for it: a database removed while another run has it open and made again under its name takes
// that run's journal of the removed file as its own (rolled back into it, it is shortened under a
// third run's map of it, which ends that run with SIGBUS).

#include "benchenv.h"
#include "benchfloor.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>

namespace rtbench {

// The folder of benchmark `name`, created with its "site" and "user" folders.
inline QString benchDir(const QString& name)
{
    const QString d = benchFolder(name);
    QDir().mkpath(d + QStringLiteral("/site"));
    QDir().mkpath(d + QStringLiteral("/user"));
    // The program names its user's folder to the engine at login; the windows' sessions are
    // taken over from one window to the next as they are there.
    rt::db::setPrivateFolders({d + QStringLiteral("/user")});
    return d;
}

// Holds the lock of the site folder `folder` (see above) to the end of the run: shared, or alone
// to build it. A run that holds it alone keeps it so.
inline void holdSite(const QString& folder, bool alone)
{
    struct Held {
        int fd = -1;
        bool alone = false;
    };
    static QHash<QString, Held> held;
    Held& h = held[QFileInfo(folder).absoluteFilePath()];
    if (h.alone || (h.fd >= 0 && !alone)) return;
    if (h.fd < 0) {
        QDir().mkpath(folder);
        h.fd = ::open(QFile::encodeName(folder + QStringLiteral("/.site-lock")).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    if (h.fd < 0) {
        std::fprintf(stderr, "cannot lock the site %s\n", qPrintable(folder));
        std::exit(1);
    }
    while (::flock(h.fd, alone ? LOCK_EX : LOCK_SH) != 0)
        if (errno != EINTR) {
            std::fprintf(stderr, "cannot lock the site %s\n", qPrintable(folder));
            std::exit(1);
        }
    h.alone = alone;
}

// Holds the lock of the folder `folder` (its ".turn-lock") alone while it lives, for the working
// copies a benchmark makes there afresh for each repetition and changes: runs at once on one
// folder then take turns with them instead of copying them under each other (an upload reading a
// file the other run is copying over ends with SIGSEGV). Not the site's lock, which every run
// holds shared to its end. Taken before what is timed begins.
class Turn {
public:
    explicit Turn(const QString& folder)
    {
        QDir().mkpath(folder);
        fd_ = ::open(QFile::encodeName(folder + QStringLiteral("/.turn-lock")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        if (fd_ < 0) {
            std::fprintf(stderr, "cannot lock %s\n", qPrintable(folder));
            std::exit(1);
        }
    }
    ~Turn() { ::close(fd_); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    int fd_ = -1;
};

// The stamp of the site folder `site`'s last build (createSite): a file made from the site before it
// is older.
inline QString siteStamp(const QString& site) { return site + QStringLiteral("/.site-built"); }

// Whether the files a benchmark makes are made from the site (its copies of the site's tables),
// and so made afresh for a site built afresh, or of rows of their own.
enum class Made { fromSite,
                  ofOwnRows };

// Makes the files `files` a run reads beside the site (a floor's copies of its files, its plain
// database) once, by `make`: unless an earlier run made them, under the lock of the site folder
// `site` held alone, as createSite builds the site, and looked for again once it is held (another
// run may have made them meanwhile); `make` writes them afresh. They are made when each exists,
// `holds` (when given) says so and, for files made from the site, none is older than the site's
// last build (a site built afresh gets them afresh). Two runs started at once on a new folder
// would otherwise write the same files under each other, and one read a file the other is still
// writing. The run holds the site's lock shared from the look onwards, as it does the site's
// (siteBuilt). Only the files' making is done here: nothing of it is in what a benchmark times.
inline void makeOnce(const QString& site, const QStringList& files, const std::function<void()>& make,
                     const std::function<bool()>& holds = {}, Made from = Made::fromSite)
{
    holdSite(site, false);   // read to the run's end: made afresh only under the lock held alone
    auto made = [&] {
        const QFileInfo stamp(siteStamp(site));
        const bool stamped = from == Made::fromSite && stamp.exists();
        for (const QString& f : files) {
            const QFileInfo file(f);
            if (!file.exists() || (stamped && file.lastModified() < stamp.lastModified())) return false;
        }
        return !holds || holds();
    };
    if (made()) return;
    holdSite(site, true);
    if (made()) return;
    std::fprintf(stderr, "building %s\n", qPrintable(files.join(QStringLiteral(", "))));
    for (const QString& f : files) QFile::remove(f);   // a run ended while making them left them part made
    make();
}

// The floor file `path` of rows of its own opened to be built, once (makeOnce, beside the site
// folder `site`), or nullptr when a run built it: `countSql` answers `count` there. The caller
// builds and closes what it gets, still holding the site's lock alone.
inline sqlite3* openFloorToBuild(const QString& site, const QString& path, const char* countSql, std::int64_t count)
{
    sqlite3* db = nullptr;
    auto open = [&] { db = openFloorFile(path); };
    makeOnce(
        site, {path}, open, [&] { return floorHolds(path, countSql, count); }, Made::ofOwnRows);
    return db;
}

// Whether table `table` of the database file `file` holds `count` rows; false when the file or the
// table cannot be read. It takes no lock: a site's check, asked through siteBuilt.
inline bool tableHolds(const QString& file, const QString& table, std::int64_t count)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCHECK"));
    bool rows = false;
    try {
        rows = ws.openDatabase(file).openRecordset(table).recordCount() == count;
    } catch (const rt::db::Error&) {
    }
    ws.close();
    return rows;
}

// Whether the site in the folder `site` was built by an earlier run, as `built` says, so that it can
// be reused. Asked holding the site's lock shared; when not, the run holds it alone to build it, and
// the answer is the one asked again once it is held (another run started at once may have built
// it meanwhile), so that two such runs do not both build it.
inline bool siteBuilt(const QString& site, const std::function<bool()>& built)
{
    holdSite(site, false);
    if (built()) return true;
    holdSite(site, true);
    return built();
}

// Whether table `table` of the database file `file` holds `count` rows, so that the site an earlier
// run built in the file's folder can be reused (siteBuilt).
inline bool holdsRows(const QString& file, const QString& table, std::int64_t count)
{
    return siteBuilt(QFileInfo(file).absolutePath(), [&] { return tableHolds(file, table, count); });
}

// Creates the databases `names` ("CVLRGT", "MAIN", ...) afresh as "<name>.mdb" in the folder `site`
// and, unless `user` is empty, the user folder `user`; says on stderr what it builds.
inline void createSite(const QString& site, std::initializer_list<const char*> names, const QString& user = {})
{
    holdSite(site, true);
    std::fprintf(stderr, "building %s\n", qPrintable(site));
    // stamped before the databases: whatever was made from the site before is older
    QFile stamp(siteStamp(site));
    stamp.remove();
    stamp.open(QIODevice::WriteOnly);
    for (const char* name : names) {
        const QString file = site + u'/' + QLatin1String(name) + QStringLiteral(".mdb");
        QFile::remove(file);
        rt::schema::createDatabase(file, QLatin1String(name));
    }
    if (user.isEmpty()) return;
    QFile::remove(user + QStringLiteral("/CVLUSER.mdb"));
    rt::schema::createUserFolder(user);
}

inline void addRow(rt::db::Recordset& rs, std::initializer_list<std::pair<const char*, rt::db::Value>> fields)
{
    rs.addNew();
    for (const auto& [name, value] : fields) rs[QLatin1String(name)].setValue(value);
    rs.update();
}

// The settings row of the user folder `user`, on job site `dbTag`.
inline void addUserSettings(const QString& user, std::int32_t dbTag = 1)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto st = ws.openDatabase(user + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    addRow(st, {{"DBTAG", rt::db::Value::longValue(dbTag)}});
    ws.close();
}

}   // namespace rtbench
