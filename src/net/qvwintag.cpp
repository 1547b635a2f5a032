#include "qvwintag.h"

#include "netdb_p.h"

#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "platform/ui/seams.h"

#include <functional>

using namespace rt::db;
using namespace rt::ui;

namespace {

QString userDatabase(const QString& userPath, const QString& dbName)
{
    return rt::paths::join(userPath, dbName.isEmpty() ? QStringLiteral("CVLUSER.mdb") : dbName);
}

void showFailure(const char* routine, const Error& e)
{
    MsgBox(QStringLiteral("Error in Function: ") + QLatin1String(routine) + QStringLiteral(" ") +
               rt::net::detail::kCrLf + e.description,
           vbCritical, QStringLiteral("Error"));
}

void showMissingRow(const char* routine)
{
    MsgBox(QStringLiteral("Error Finding Tag Number for This Wiindow."), vbCritical,
           QStringLiteral("Error: ") + QLatin1String(routine));
}

// Runs `work` on the window's WINLIST row in `db`, a database of a workspace the caller keeps
// open; `found` tells whether the row was there (the answer is `missing` without it). Throws what
// fails.
template <class T>
T onRowOf(Database& db, std::int16_t winTag, T missing, bool& found, const std::function<T(Recordset&)>& work)
{
    Recordset rs = db.openRecordset(QStringLiteral("WINLIST"));
    rs.setIndex(QStringLiteral("WINLIST"));
    rs.seek(QStringLiteral("="), {Value(winTag)});
    found = !rs.noMatch();
    return found ? work(rs) : missing;
}

// Runs `find`, which answers the routine's result and whether the window's row was there; without
// a row the answer is `missing`, after the missing-row box unless `quietWhenMissing`; after a
// failure it is `failed`, after the failure box.
template <class T>
T guardedRow(const char* routine, T missing, T failed, bool quietWhenMissing, const std::function<T(bool&)>& find)
{
    bool found = false;
    T answer = missing;
    try {
        answer = find(found);
    } catch (const Error& e) {
        showFailure(routine, e);
        return failed;
    }
    if (!found && !quietWhenMissing) showMissingRow(routine);
    return answer;
}

// Runs `work` on the window's WINLIST row in the user database, opened in a workspace of its own
// (see guardedRow for the answers).
template <class T>
T onWindowRow(const char* routine, const QString& userPath, const QString& dbName, std::int16_t winTag,
              T missing, T failed, bool quietWhenMissing, const std::function<T(Recordset&)>& work)
{
    return guardedRow<T>(routine, missing, failed, quietWhenMissing, [&](bool& found) {
        Workspace ws = Workspace::create(QStringLiteral("wksTEMP"));
        Database db = ws.openDatabase(userDatabase(userPath, dbName));
        const T answer = onRowOf(db, winTag, missing, found, work);
        ws.close();
        return answer;
    });
}

}   // namespace

namespace {

// The step of a registration: the counter's next tag taken and the window's row added.
std::int16_t registerWindow(Database& db)
{
    Recordset counter = db.openRecordset(QStringLiteral("WINTAG"), Table, 0, Pessimistic);
    Recordset windows = db.openRecordset(QStringLiteral("WINLIST"), Table, 0, Pessimistic);
    std::int16_t tag = 1;
    if (!counter.moveFirstIfAny()) {
        counter.addNew();
    } else {
        // A counter outside the tags (another tool's, a damaged file's, one that does not read as
        // its kind) starts again at 1: tag 0 answers a failure, and a window of no list marks no row.
        std::int16_t stored = 0;
        try {
            stored = qvNullCheck(counter[QStringLiteral("WINTAG")]).toInteger();
        } catch (const Error& e) {
            if (!rt::db::unreadableValue(e)) throw;
        }
        counter.edit();
        tag = stored >= 1 && stored <= 3000 ? stored : std::int16_t(1);
    }
    counter[QStringLiteral("WINTAG")].setValue(Value::integer(tag + 1));
    counter.update();
    windows.addNew();
    windows[QStringLiteral("WINTAG")].setValue(Value::integer(tag));
    windows[QStringLiteral("WINACTION")].setValue(Value::integer(0));
    windows[QStringLiteral("HOTTAG")].setValue(Value::longValue(0));
    windows.update();
    return tag;
}

}   // namespace

std::int16_t qvSetWINTAG(const QString& userPath, const QString& dbName)
{
    try {
        return rt::net::detail::inOneStep(QStringLiteral("wksTEMP"), userDatabase(userPath, dbName), registerWindow);
    } catch (const Error& e) {
        showFailure("qvSetWINTAG", e);
        return 0;
    }
}

std::int16_t qvSetWINTAG(Workspace& ws, Database& userDb)
{
    try {
        return rt::net::detail::inOneStepOf(ws, userDb, registerWindow);
    } catch (const Error& e) {
        showFailure("qvSetWINTAG", e);
        return 0;
    }
}

std::int16_t qvSetHOTTAG(const QString& userPath, std::int16_t winTag, std::int32_t hotTag, const QString& dbName)
{
    return onWindowRow<std::int16_t>("qvSetHOTTAG", userPath, dbName, winTag, 0, 0, false, [&](Recordset& rs) {
        rs.edit();
        rs[QStringLiteral("HOTTAG")].setValue(Value::longValue(hotTag));
        rs[QStringLiteral("WINACTION")].setValue(Value::integer(0));
        rs.update();
        return std::int16_t(1);
    });
}

std::int32_t qvGetHOTTAG(const QString& userPath, std::int16_t winTag, const QString& dbName)
{
    return onWindowRow<std::int32_t>("qvGetHOTTAG", userPath, dbName, winTag, 0, 0, false, [](Recordset& rs) {
        return qvNullCheck(rs[QStringLiteral("HOTTAG")]).toLong();
    });
}

std::int16_t qvGetWINACTION(const QString& userPath, std::int16_t winTag, const QString& dbName)
{
    return onWindowRow<std::int16_t>("qvGetWINACTION", userPath, dbName, winTag, -1, -1, false, [](Recordset& rs) {
        const std::int16_t action = qvNullCheck(rs[QStringLiteral("WINACTION")]).toInteger();
        if (action == 1) {
            rs.edit();
            rs[QStringLiteral("WINACTION")].setValue(Value::integer(0));
            rs.update();
        }
        return action;
    });
}

std::int16_t qvUnloadWindow(const QString& userPath, std::int16_t winTag, std::int32_t hotTag, const QString& dbName)
{
    // No registration gives a tag below 1: such a window has no row to mark, and its close need
    // not open, lock and read the user database to learn it.
    if (winTag < 1) return 0;
    return onWindowRow<std::int16_t>("qvUnloadWindow", userPath, dbName, winTag, 0, 0, true, [&](Recordset& rs) {
        rs.edit();
        rs[QStringLiteral("WINACTION")].setValue(Value::integer(1));
        rs[QStringLiteral("HOTTAG")].setValue(Value::longValue(hotTag));
        rs.update();
        return std::int16_t(1);
    });
}

namespace {
std::int16_t removeRow(Recordset& rs)
{
    rs.remove();
    return std::int16_t(1);
}
}   // namespace

std::int16_t qvDELWINTAG(const QString& userPath, std::int16_t winTag, const QString& dbName)
{
    return onWindowRow<std::int16_t>("qvDELWINTAG", userPath, dbName, winTag, 0, 0, false, removeRow);
}

std::int16_t qvDELWINTAG(Database& userDb, std::int16_t winTag)
{
    return guardedRow<std::int16_t>("qvDELWINTAG", 0, 0, false, [&](bool& found) {
        return onRowOf<std::int16_t>(userDb, winTag, 0, found, removeRow);
    });
}
