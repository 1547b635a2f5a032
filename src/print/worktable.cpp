#include "print/worktable.h"

#include "platform/db/paths.h"
#include "platform/ui/seams.h"

#include <QLockFile>

WorkTableClaim::~WorkTableClaim() { release(); }

bool WorkTableClaim::claim(const QString& userFolder, const QString& table)
{
    if (lock_) return true;
    const QString path = rt::paths::resolve(
        rt::paths::join(userFolder.trimmed(), QStringLiteral(".") + table.trimmed().toUpper() + QStringLiteral(".run")));
    auto lock = std::make_unique<QLockFile>(path);
    // Only a live holder counts, however long its run takes.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
    return true;
}

void WorkTableClaim::release()
{
    if (!lock_) return;
    lock_->unlock();
    lock_.reset();
}

bool WorkTableClaim::claimOrTell(const QString& userFolder, const QString& table)
{
    if (claim(userFolder, table)) return true;
    rt::ui::MsgBox(QStringLiteral("Another Report is Using the Work Table ") + table.trimmed().toUpper() +
                       QStringLiteral(" of this User Folder.\r\nPress Begin Again When it has Finished."),
                   rt::ui::vbCritical, QStringLiteral("Report Already Running"));
    return false;
}
