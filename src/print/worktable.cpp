#include "print/worktable.h"

#include "platform/db/paths.h"
#include "platform/ui/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

WorkTableClaim::~WorkTableClaim() { release(); }

bool WorkTableClaim::claim(const QString& userFolder, const QString& table)
{
    if (fd_ >= 0) return true;
    const QString path = rt::paths::resolve(
        rt::paths::join(userFolder.trimmed(), QStringLiteral(".") + table.trimmed().toUpper() + QStringLiteral(".run")));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    unwritable_.clear();
    if (fd < 0) {
        unwritable_ = QFileInfo(path).absolutePath();
        return false;
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    // Never waits: a held claim is refused at once, however long its run takes.
    int taken;
    do {
        taken = ::fcntl(fd, F_OFD_SETLK, &fl);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void WorkTableClaim::release()
{
    if (fd_ < 0) return;
    // Closing the claim's only descriptor drops its lock; the file stays for the next claim, so no
    // claim ever locks a file that another has just removed.
    ::close(fd_);
    fd_ = -1;
}

bool WorkTableClaim::claimOrTell(const QString& userFolder, const QString& table, const QString& command)
{
    if (claim(userFolder, table)) return true;
    if (!unwritable_.isEmpty()) {
        // no other run holds it: the claim file cannot be made there
        rt::ui::MsgBox(QStringLiteral("The User Folder ") + QDir::toNativeSeparators(unwritable_) +
                           QStringLiteral(" Cannot be Written, so the Work Table ") + table.trimmed().toUpper() +
                           QStringLiteral(" Cannot be Claimed.\r\nMake the Folder Writable and Press ") + command +
                           QStringLiteral(" Again."),
                       rt::ui::vbCritical, QStringLiteral("Report Cannot Run"));
        return false;
    }
    rt::ui::MsgBox(QStringLiteral("Another Report is Using the Work Table ") + table.trimmed().toUpper() +
                       QStringLiteral(" of this User Folder.\r\nPress ") + command +
                       QStringLiteral(" Again When it has Finished."),
                   rt::ui::vbCritical, QStringLiteral("Report Already Running"));
    return false;
}
