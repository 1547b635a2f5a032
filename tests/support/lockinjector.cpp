/*
 * Makes a database look busy to the program under test, as if another user held it. Locks are
 * either taken at once, by a second Store session or a separate sqlite3 process, or armed through
 * one-shot hooks that fire at a chosen write, transaction or clock reading. Every lock taken is
 * kept in holders_ or tools_ until release(), which the destructor also calls.
 */
#include "lockinjector.h"

#include "driver.h"

#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/db/store.h"
#include "support/waits.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace rt::test {

namespace {

// Compares resolved paths, so different spellings and links match. A file that does not exist has
// an empty canonical path and matches nothing, not even itself.
bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}   // namespace

// Shortens the lock wait so that a test meeting a held lock does not sit through the longer one,
// which the destructor sets.
LockInjector::LockInjector() { rt::db::detail::setLockWait(100); }

// The hooks go first because they can capture this object. The driver passed to holdAtClock() must
// still be alive here.
LockInjector::~LockInjector()
{
    rt::db::detail::setBeforeWrite({});
    rt::db::detail::setBeforeTransaction({});
    if (clockDriver_) clockDriver_->onClock({});
    release();
    rt::db::detail::setLockWait(5000);
}

void LockInjector::hold(const QString& file)
{
    const QString path = rt::db::databasePath(file);
    auto store = std::make_unique<rt::db::detail::Store>();
    store->setOtherUser(true);
    try {
        const int slot = store->attach(path);
        store->begin();
        store->lockForWrite(slot);
    } catch (const rt::db::Error& e) {
        ADD_FAILURE() << "Another session could not take the write lock of " << path.toStdString() << ": "
                      << e.number << " " << e.description.toStdString();
        return;
    }
    // The lock lasts as long as the open transaction, so the session is kept. After a failure it
    // is dropped.
    holders_.push_back(std::move(store));
}

void LockInjector::beforeWrite(const QString& file, int n, std::function<void()> otherUser)
{
    const QString path = rt::db::databasePath(file);
    auto left = std::make_shared<int>(n);
    rt::db::detail::setBeforeWrite([path, left, otherUser = std::move(otherUser)](const QString& written) {
        // Writes to other files do not count. With n = 3 the counter goes 2, 1, 0 and the third
        // matching write fires; n = 0 acts like 1.
        if (!sameFile(written, path) || --*left > 0) return;
        rt::db::detail::setBeforeWrite({});
        otherUser();
    });
}

void LockInjector::beforeTransaction(int n, std::function<void()> otherUser)
{
    auto left = std::make_shared<int>(n);
    rt::db::detail::setBeforeTransaction([left, otherUser = std::move(otherUser)] {
        if (--*left > 0) return;
        rt::db::detail::setBeforeTransaction({});
        otherUser();
    });
}

void LockInjector::holdBeforeWrite(const QString& file, int n)
{
    const QString path = rt::db::databasePath(file);
    beforeWrite(path, n, [this, path] { hold(path); });
}

// No lock is taken: the exception leaves the hook in the middle of the program's write. The hook
// is gone by then, so a retry gets through.
void LockInjector::failBeforeWrite(const QString& file, int n)
{
    beforeWrite(file, n, [] {
        throw rt::db::Error(rt::db::errc::CouldNotUpdate,
                            QStringLiteral("Could not update; currently locked by another user."));
    });
}

void LockInjector::holdAtClock(Driver& driver, const QString& file)
{
    clockDriver_ = &driver;
    // Driver::now() calls a copy of the callback, so it can clear itself here and still use its
    // captures.
    driver.onClock([this, &driver, file] {
        driver.onClock({});
        hold(file);
    });
}

// Uses a separate process, because BEGIN EXCLUSIVE keeps out readers as well in rollback-journal
// mode, while hold() takes only the write lock.
void LockInjector::holdAgainstReads(const QString& file)
{
    const QString path = rt::db::databasePath(file);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "the sqlite3 tool is missing (scripts/install-deps installs it)";
        return;
    }
    auto hold = std::make_unique<QProcess>();
    hold->start(tool, {QStringLiteral("-bail"), path});
    if (!hold->waitForStarted(rt::test::kHelperWaitMs)) {
        ADD_FAILURE() << "the sqlite3 tool did not start";
        return;
    }
    hold->write(".timeout 10000\nBEGIN EXCLUSIVE;\n");
    hold->waitForBytesWritten(rt::test::kHelperWaitMs);
    // Held once a second run of the tool can no longer begin a write.
    for (int tries = 0; tries < 200; ++tries) {
        QProcess probe;
        probe.start(tool, {path, QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;")});
        probe.waitForFinished(rt::test::kHelperWaitMs);
        if (probe.exitCode() != 0) {
            // Destroying a QProcess kills its program, which would free the lock, so it is stored.
            tools_.push_back(std::move(hold));
            return;
        }
        QThread::msleep(25);
    }
    ADD_FAILURE() << "the sqlite3 tool took no lock of " << path.toStdString();
}

// Waits for each tool to exit, so its lock is gone on return. The lists end up empty, so calling
// this again does nothing.
void LockInjector::release()
{
    for (auto& t : tools_) {
        t->write("ROLLBACK;\n.quit\n");
        t->waitForBytesWritten(rt::test::kHelperWaitMs);
        t->closeWriteChannel();
        t->waitForFinished(rt::test::kHelperWaitMs);
    }
    tools_.clear();
    for (auto& s : holders_) {
        try {
            s->rollback();
        } catch (const rt::db::Error&) {
        }
    }
    holders_.clear();
}

}   // namespace rt::test
