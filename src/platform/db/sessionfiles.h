#pragma once
// Internal: the files a session keeps beside the databases, and the file layer every connection
// of the engine opens through.
//
// A session's main file ".rigtally-session-<who>-<where>-<id>" is the empty database its
// connection is opened on. It marks the session as live with a lock on its first byte that the
// operating system lets go when the process dies (a lock, not the file's existence, tells live
// from dead). SQLite names the recovery record of a commit over several databases (its
// super-journal) after it, "<main file>-mj...", and writes that name, as its writer's path,
// into the journal of each database the commit writes. <who> names the machine and user that
// wrote it and <where> the folder as its writer named it, so that a recoverer elsewhere tells
// the journals beside the record (which it sees) from those in folders only the writer sees.
// An idle session removes its main file; one that takes the session over makes it again before
// its first commit over several databases, the only thing that needs it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace rt::db::detail {

// How every session file and recovery record of the engine begins.
inline constexpr char kSessionPrefix[] = ".rigtally-session-";

// ---------------------------------------------------------------- the file layer (vfs.cpp)

// The name of the engine's VFS, registered on first use: the default one, except that
// - a recovery record is found by its own name in the folder of the journal being rolled back
//   before it is looked for under its writer's path (another machine may mount the folder under
//   another path);
// - a recovery record that this process did not make is deleted only once recordNeeded() says
//   nothing needs it (SQLite deletes it after rolling back a journal that names it, once every
//   other journal it lists is gone or names another: a journal in a folder this machine does not
//   see would seem gone);
// - with enableFileSteps(), the calls that change files are counted (see stopAtFileStep).
const char* engineVfs();

// A path as SQLite names it (absolute, links resolved).
QByteArray sqlitePath(const QString& path);

// Closing any descriptor of a file drops every POSIX lock the process holds on it, SQLite's
// included; so a file that SQLite has open in this process (as a database, through engineVfs)
// must never be opened and closed beside it. Runs look with no such file opened meanwhile and
// answers true, unless the file of that device and inode is open now (false, look not run).
// look answers the descriptor it opened (or -1) instead of closing it: it is closed here, or kept
// open for good when the file it met is open in SQLite after all (one that took the name between).
bool unlessOpen(std::uint64_t dev, std::uint64_t ino, const std::function<int()>& look);

// ---------------------------------------------------------------- session files (sessionfiles.cpp)

// This machine and user as named in session files (see actAsAnotherMachine).
QByteArray machineTag();

// The parts of the base name of a session file; session is false for any other name.
struct SessionName {
    bool session = false;
    bool record = false;     // a recovery record "<main>-mj..."
    QByteArray who, where;   // tags of the writer's machine and user, and of its folder
    QByteArray main;         // the base name of the main file
};
SessionName sessionName(const QByteArray& baseName);
// The tag of a folder, as SQLite names it (see sqlitePath), in session names.
QByteArray folderTag(const QByteArray& sqliteFolder);
QByteArray folderPart(const QByteArray& path);   // up to the last '/', without it
QByteArray basePart(const QByteArray& path);

// Whether a recovery record found at `record` (a path of this machine) may still be needed by a
// journal it lists: one beside it (in its folder as its writer named it) that still names it, or
// one elsewhere that still names it or that this process cannot look at because another machine
// or user wrote the record. False only when nothing can need it any more.
bool recordNeeded(const QByteArray& record);

// Makes a new session file in folder, locked as live: answers its descriptor and sets file, or
// answers -1 when the folder cannot hold one.
int createSessionFile(const QString& folder, QString& file);
// Makes the session file again under its own name (it was removed while the session was idle):
// answers its descriptor, or -1.
int recreateSessionFile(const QString& file);
// Whether fd still holds the live lock of the file under that name.
bool holdsSessionFile(int fd, const QString& file);
// Removes the session file (and a journal of it) and lets go of its lock; false, keeping fd,
// when the folder does not let it be removed.
bool removeSessionFile(int& fd, const QString& file);
// Lets go of the session file for good: removes it where the folder lets it, else leaves it to
// a later sweep (see sweepDeadSessions); its lock goes either way.
void endSessionFile(int& fd, const QString& file);
// Removes what sessions that died left in the folder: each record once recordNeeded() says
// nothing needs it, then the session's main file; and a record whose session's main file is gone
// (a commit refused on a full disk) once nothing needs it. A live session's files are never touched.
// Looks at a folder at most once a minute in a process.
void sweepDeadSessions(const QString& folder);

// A record lock of type (F_RDLCK, F_WRLCK) on [start, start + len) of fd (len 0: to its end),
// taken by cmd (F_SETLK, F_OFD_SETLK) without waiting; false, with errno, when it is not taken.
bool lockRange(int fd, int cmd, short type, long start, long len);
// Whether fd still names the file at path (another process may have removed or replaced it).
bool stillThere(int fd, const QByteArray& path);

// Folders of this user alone (see rt::db::setPrivateFolders); the temporary folder is one.
bool privateFolder(const QString& folder);
// Changes whenever the folders of this user alone are set.
std::uint64_t privateFoldersGeneration();
// QDir::tempPath(), without resolving it again while TMPDIR stays.
QString tempFolder();
bool sameFolder(const QString& a, const QString& b);
// The place of the last '/' of an absolute path that QFileInfo takes as it stands (no "//", no
// "." or ".." part, no '/' at its end), else -1: such a path is taken apart without QFileInfo.
qsizetype lastCleanSlash(const QString& path);
// QFileInfo(path).absolutePath(), without QFileInfo's copies for a clean absolute path (each open
// of a file asks for it several times).
QString folderOf(const QString& path);

}   // namespace rt::db::detail
