#pragma once
// Another user at work on the same job site: a session of their own (a workspace of its own on a
// database file of the site) that saves, deletes or adds rows between the steps of a test, also
// while the window shows a box (atBox) or just before the program's next write (beforeWrite), as
// the two-user tests of every window need them. Each of their acts is one session, opened and
// closed again, so they hold nothing once it is done; holding() keeps a change of theirs open.
// Inside a modal window the driver drives (Driver::onModal), the step calls them as it types.
//
// A row an act names that is not there (a bookmark of a row gone too) fails the test and nothing
// is done; read() answers none.

#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace rt::test {

class Driver;
class LockInjector;
struct BoxRecord;

// The row of a table another user works on.
struct RowAt {
    enum class By { First,
                    Key,
                    Bookmark,
                    Field };
    By by = By::First;
    QString index;   // By::Key: the index sought with "="; By::Field: the field
    QList<rt::db::Value> keys;
    QString bookmark;   // By::Bookmark

    // The table's first row in stored order.
    static RowAt first() { return {}; }
    // The row the index `index` finds holding `keys` (seek "=").
    static RowAt key(const QString& index, const QList<rt::db::Value>& keys) { return {By::Key, index, keys, {}}; }
    static RowAt key(const QString& index, const rt::db::Value& key) { return {By::Key, index, {key}, {}}; }
    static RowAt at(const QString& bookmark) { return {By::Bookmark, {}, {}, bookmark}; }
    // The first row in stored order whose `field` holds `value` (a number of any kind that equals it).
    static RowAt where(const QString& field, const rt::db::Value& value) { return {By::Field, field, {value}, {}}; }
};

class OtherUser {
public:
    // Another user of the database file `file` (a path text as openDatabase takes it).
    explicit OtherUser(QString file) : file_(std::move(file)) {}
    const QString& file() const { return file_; }

    // Their save of `values` into the row of `table` that `at` finds (then of what `also` makes of
    // the row, when given).
    void change(const QString& table, const RowAt& at, const Row& values,
                const std::function<void(rt::db::Recordset&)>& also = {}) const;
    void change(const QString& table, const RowAt& at, const QString& field, const rt::db::Value& value) const
    {
        change(table, at, Row{{field, value}});
    }
    // Their save of `values` into that row, or with no values their delete of it: for tables of
    // cases where the other user either changes the row or deletes it.
    void changeOrRemove(const QString& table, const RowAt& at, const Row& values) const
    {
        values.isEmpty() ? remove(table, at) : change(table, at, values);
    }
    // Their save of `values` into every row of `table`, in the order of `index` (stored order without).
    void changeEvery(const QString& table, const Row& values, const QString& index = QString()) const;
    // Their delete of that row.
    void remove(const QString& table, const RowAt& at) const;
    // Their add of a row holding `values`.
    void add(const QString& table, const Row& values) const;
    // Their delete of that row, then their add of it again holding `values` (under the same key).
    void removeAndAdd(const QString& table, const RowAt& at, const Row& values) const;
    // Any other work of theirs on that row (the recordset stands on it, in their session).
    void on(const QString& table, const RowAt& at, const std::function<void(rt::db::Recordset&)>& work) const;
    // The row as they read it now, each field by name; none when there is no such row.
    std::optional<RowMap> read(const QString& table, const RowAt& at) const;
    // Any work of theirs on the file, in a session of their own.
    void session(const std::function<void(rt::db::Database&)>& work) const;

    // A change of theirs not yet done: `work` writes in a transaction of theirs (holding the file's
    // write lock, as another process's change does) while `during` runs; then they roll it back.
    void holding(const std::function<void(rt::db::Database&)>& work, const std::function<void()>& during) const;

    // Their add of a row holding `values`, in a transaction of theirs left open while `during` runs.
    void holdingAdd(const QString& table, const Row& values, const std::function<void()>& during) const;
    // Their edit of the row of `table` that `at` finds, begun in a transaction of theirs (holding
    // the file's write lock) and left open while `during` runs; then they let go of it, writing nothing.
    void holdingRow(const QString& table, const RowAt& at, const std::function<void()>& during) const;

    // Runs `act` (their work) once: when the window next shows a box titled `title` (for which
    // `which` holds), before the box takes its answer. It takes the driver's onBox until then.
    static void atBox(Driver& d, const QString& title, std::function<void()> act);
    static void atBox(Driver& d, std::function<bool(const BoxRecord& box)> which, std::function<void()> act);
    // Runs `act` once: just before the program's `n`-th row write to this user's file from now on
    // (see LockInjector::beforeWrite; the injector must live until then).
    void beforeWrite(LockInjector& injector, int n, std::function<void()> act) const;
    // Runs `act` once: just before the program's `n`-th transaction from now on begins (see
    // LockInjector::beforeTransaction).
    void beforeTransaction(LockInjector& injector, int n, std::function<void()> act) const;

private:
    QString file_;
};

}   // namespace rt::test
