#pragma once
// Another user at work on the job site: a session of its own that holds a database file's write
// lock from a moment the test chooses, so that the program's next write to that file fails as it
// does when someone else is saving (errc::CouldNotUpdate, or errc::RecordLocked for a pessimistic
// edit inside a transaction). The tests of every write path use it to check that a command which
// fails half way leaves every file as it was.
//
// While an injector lives, a write waits 100 ms for another session's lock instead of 5 s, so a
// refused write costs the test little. The destructor lets go of every lock and every trigger.
// A lock that cannot be taken (the program holds the file's write lock itself) fails the test.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QProcess;

namespace rt::db::detail {
class Store;
}

namespace rt::test {

class Driver;

class LockInjector {
public:
    LockInjector();
    ~LockInjector();
    LockInjector(const LockInjector&) = delete;
    LockInjector& operator=(const LockInjector&) = delete;

    // Takes the write lock of the database file `file` (a path text as openDatabase takes it) now.
    void hold(const QString& file);
    // Takes it just before the program's `n`-th row write (add, change or delete) to `file`
    // from now on; writes to other files do not count.
    void holdBeforeWrite(const QString& file, int n = 1);
    // The program's `n`-th row write to `file` from now on fails as a write meeting another user's
    // lock does (errc::CouldNotUpdate), before it changes anything, also where no other session
    // could take the lock (the program's own transaction holds the file): a failure at any chosen
    // write of a command.
    void failBeforeWrite(const QString& file, int n = 1);
    // Runs `otherUser` (another user's work through sessions of its own) just before the program's
    // `n`-th row write to `file` from now on.
    void beforeWrite(const QString& file, int n, std::function<void()> otherUser);
    // Runs `otherUser` just before the program's `n`-th transaction from now on begins (of any of
    // its sessions): between a command's checks and its write, where no row is written yet.
    void beforeTransaction(int n, std::function<void()> otherUser);
    // Takes it when the program next reads the clock through the driver.
    void holdAtClock(Driver& driver, const QString& file);
    // Takes the lock of `file` as another program holds it while it commits, so that the
    // program's reads of the file fail too once the wait is over (errc::CouldNotUpdate): the stock
    // sqlite3 tool inside BEGIN EXCLUSIVE, until release(). It waits for a read of the program
    // that holds the file for a moment, as a user's commit does.
    void holdAgainstReads(const QString& file);
    // Lets go of every lock held (the other user has finished).
    void release();
    // The number of files whose lock is held now.
    int held() const { return int(holders_.size() + tools_.size()); }

private:
    std::vector<std::unique_ptr<rt::db::detail::Store>> holders_;
    std::vector<std::unique_ptr<QProcess>> tools_;   // holdAgainstReads
    Driver* clockDriver_ = nullptr;
};

}   // namespace rt::test
