/*
 * Plays a second user's saves, deletes and adds on one database file, through workspaces of its
 * own. Single acts go through session(), which opens the file, runs a callback and closes again;
 * on() adds the search for a row and reports a missing one as a test failure. holding() instead
 * keeps a transaction open while a second callback runs, then rolls it back. The last methods only
 * arrange when an act runs, through the driver's onBox or a LockInjector.
 */
#include "otheruser.h"

#include "driver.h"
#include "lockinjector.h"

#include "platform/db/error.h"

#include <gtest/gtest.h>

#include <utility>

namespace rt::test {

namespace {

QString describe(const QString& table, const RowAt& at)
{
    switch (at.by) {
    case RowAt::By::First:
        return QStringLiteral("the first row of ") + table;
    case RowAt::By::Bookmark:
        return QStringLiteral("the row of %1 at bookmark %2").arg(table, at.bookmark);
    // Both kinds keep a name in `index` and the sought values in `keys`, so one text serves them:
    // keys 1 and 2 read as "holds 1,2".
    case RowAt::By::Field:
    case RowAt::By::Key: {
        QStringList keys;
        for (const rt::db::Value& k : at.keys) keys << k.toString();
        return QStringLiteral("the row of %1 whose %2 holds %3").arg(table, at.index, keys.join(QLatin1Char(',')));
    }
    }
    return table;
}

// The fallback compares two values that are neither null nor text as doubles, so a long 5 finds a
// stored integer 5 whatever == says of their kinds.
bool holds(const rt::db::Value& stored, const rt::db::Value& value)
{
    if (stored == value) return true;
    const bool numbers = !stored.isNull() && !value.isNull() && !stored.isText() && !value.isText();
    return numbers && stored.toDouble() == value.toDouble();
}

// Puts `rs` on the row `at` names; false when there is none.
bool find(rt::db::Recordset& rs, const RowAt& at)
{
    switch (at.by) {
    case RowAt::By::First:
        return !rs.eof();
    case RowAt::By::Bookmark:
        try {
            rs.setBookmark(at.bookmark);
        } catch (const rt::db::Error& e) {
            // Only a row that is gone counts as not found; other errors go on to the caller.
            if (rt::db::rowGone(e)) return false;
            throw;
        }
        return true;
    case RowAt::By::Key:
        // The index must be chosen first, because the seek searches the current one.
        rs.setIndex(at.index);
        rs.seek(QStringLiteral("="), at.keys);
        return !rs.noMatch();
    case RowAt::By::Field:
        for (; !rs.eof(); rs.moveNext())
            if (holds(rs[at.index].value(), at.keys.value(0))) return true;
        return false;
    }
    return false;
}

// Needs an open edit() or addNew() on `rs`, and leaves the update() that saves the values to the
// caller.
void set(rt::db::Recordset& rs, const Row& values)
{
    for (const auto& [field, value] : values) rs[field].setValue(value);
}

void addTo(rt::db::Recordset& rs, const Row& values)
{
    rs.addNew();
    set(rs, values);
    rs.update();
}

void noRow(const QString& table, const RowAt& at)
{
    ADD_FAILURE() << "The other user found no row: " << describe(table, at).toStdString();
}

}   // namespace

void OtherUser::session(const std::function<void(rt::db::Database&)>& work) const
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksOTHER"));
    {
        auto db = ws.openDatabase(file_);
        work(db);
    }
    ws.close();
}

void OtherUser::on(const QString& table, const RowAt& at, const std::function<void(rt::db::Recordset&)>& work) const
{
    session([&](rt::db::Database& db) {
        auto rs = db.openRecordset(table);
        if (find(rs, at))
            work(rs);
        else
            noRow(table, at);
    });
}

std::optional<RowMap> OtherUser::read(const QString& table, const RowAt& at) const
{
    std::optional<RowMap> row;
    session([&](rt::db::Database& db) {
        auto rs = db.openRecordset(table);
        if (!find(rs, at)) return;
        row.emplace();
        const auto fields = rs.fields();
        for (int i = 0; i < fields.count(); ++i) row->insert(fields.item(i).name(), fields.item(i).value());
    });
    return row;
}

void OtherUser::change(const QString& table, const RowAt& at, const Row& values,
                       const std::function<void(rt::db::Recordset&)>& also) const
{
    on(table, at, [&](rt::db::Recordset& rs) {
        rs.edit();
        set(rs, values);
        // Runs before update(), so what `also` sets is saved together with `values` in one write.
        if (also) also(rs);
        rs.update();
    });
}

void OtherUser::changeEvery(const QString& table, const Row& values, const QString& index) const
{
    session([&](rt::db::Database& db) {
        auto rs = db.openRecordset(table);
        if (!index.isEmpty()) rs.setIndex(index);
        for (; !rs.eof(); rs.moveNext()) {
            rs.edit();
            set(rs, values);
            rs.update();
        }
    });
}

void OtherUser::remove(const QString& table, const RowAt& at) const
{
    on(table, at, [](rt::db::Recordset& rs) { rs.remove(); });
}

void OtherUser::add(const QString& table, const Row& values) const
{
    session([&](rt::db::Database& db) {
        auto rs = db.openRecordset(table);
        addTo(rs, values);
    });
}

void OtherUser::removeAndAdd(const QString& table, const RowAt& at, const Row& values) const
{
    on(table, at, [&](rt::db::Recordset& rs) {
        // The delete is written before the add, so the new row can take the old one's key.
        rs.remove();
        addTo(rs, values);
    });
}

void OtherUser::holding(const std::function<void(rt::db::Database&)>& work, const std::function<void()>& during) const
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksOTHER"));
    {
        auto db = ws.openDatabase(file_);
        rt::db::testing::standForAnotherUser(ws);
        ws.beginTrans();
        // The write has to come before during(), because the change must already be open when the
        // program acts; the rollback then undoes it.
        work(db);
        during();
        ws.rollback();
    }
    ws.close();
}

void OtherUser::holdingAdd(const QString& table, const Row& values, const std::function<void()>& during) const
{
    holding(
        [&](rt::db::Database& db) {
            auto rs = db.openRecordset(table);
            addTo(rs, values);
        },
        during);
}

void OtherUser::holdingRow(const QString& table, const RowAt& at, const std::function<void()>& during) const
{
    rt::db::Recordset rs;   // their edit stands until the rollback
    bool found = false;
    holding(
        [&](rt::db::Database& db) {
            // With pessimistic locking the edit() below takes the lock itself, so no update() is
            // needed to hold the row.
            rs = db.openRecordset(table, rt::db::Table, 0, rt::db::Pessimistic);
            found = find(rs, at);
            if (found)
                rs.edit();
            else
                noRow(table, at);
        },
        [&] {
            // After a missing row, already reported by noRow(), `during` is skipped, as its checks
            // would run against a lock nobody holds.
            if (found) during();
        });
}

void OtherUser::atBox(Driver& d, const QString& title, std::function<void()> act)
{
    atBox(
        d, [title](const BoxRecord& box) { return box.title == title; }, std::move(act));
}

void OtherUser::atBox(Driver& d, std::function<bool(const BoxRecord&)> which, std::function<void()> act)
{
    d.onBox([&d, which = std::move(which), act = std::move(act)](const BoxRecord& box) {
        // A box that does not match leaves the hook in place for the next one.
        if (!which(box)) return;
        const auto run = act;   // clearing the driver's onBox ends this closure
        // Cleared before run(), so a box that `act` itself brings up does not start it again, and
        // a hook set by `act` stays in place.
        d.onBox({});
        run();
    });
}

void OtherUser::beforeWrite(LockInjector& injector, int n, std::function<void()> act) const
{
    injector.beforeWrite(file_, n, std::move(act));
}

void OtherUser::beforeTransaction(LockInjector& injector, int n, std::function<void()> act) const
{
    // file_ plays no part here: transactions are counted whichever file they concern.
    injector.beforeTransaction(n, std::move(act));
}

}   // namespace rt::test
