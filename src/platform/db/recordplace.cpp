// Where the record of a commit over several databases lies: the session's main file placed beside
// the databases of the shared folder it writes (or the user's own folders), made again there when
// the databases written call for it, and a commit refused that would need its record in two
// shared folders or in a folder that cannot hold it.

#include "store.h"

#include "error.h"
#include "sessionfiles.h"
#include "store_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::db::detail {

void Store::placeMain(const QString& path)
{
    if (!db_ || started_) return;
    const QString folder = folderOf(path);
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
}   // namespace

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

}   // namespace rt::db::detail
