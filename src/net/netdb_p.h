#pragma once
// Helpers shared by the routines of this folder; not part of its interface.

#include "platform/db/engine.h"
#include "platform/ui/seams.h"

#include <QRandomGenerator>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace rt::net::detail {

inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kNetPathDb = QStringLiteral("NETPATH.mdb");

// Trimmed of blanks only, as the stored names and folders are compared.
inline QString trimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

inline bool endsWithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'));
}

// A folder text and a file name with one separator between them: the folder's own separator when
// it ends in one, otherwise "\" (or "/" for a folder written only with "/").
inline QString withFile(const QString& folder, const QString& name)
{
    if (endsWithSeparator(folder)) return folder + name;
    const bool slashes = folder.contains(QLatin1Char('/')) && !folder.contains(QLatin1Char('\\'));
    return folder + (slashes ? QLatin1Char('/') : QLatin1Char('\\')) + name;
}

// The system's short date and general date-and-time texts of the program's clock
// ("3/15/2021", "3/15/2021 10:00:00 AM").
inline QString shortDateText() { return rt::ui::now().date().toString(QStringLiteral("M/d/yyyy")); }
inline QString nowText() { return rt::ui::now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")); }

// Runs `step(db)` as one transaction of a workspace of its own over the database `path`, so that
// read, test and write happen as one step for every session on the network. The step opens its
// recordsets Pessimistic: when another session holds the write lock its write fails at once, the
// whole step is thrown away and tried again after a short pause. Any other failure, or a lock
// that outlasts every attempt, reaches the caller as rt::db::Error with nothing written.
template <class Step> auto inOneStep(const QString& workspaceName, const QString& path, Step step)
    -> decltype(step(std::declval<rt::db::Database&>()))
{
    constexpr int kAttempts = 250;   // about five seconds of waiting at most
    for (int attempt = 1;; ++attempt) {
        rt::db::Workspace ws = rt::db::Workspace::create(workspaceName);
        try {
            rt::db::Database db = ws.openDatabase(path);
            rt::db::TransactionGuard trans(ws);
            auto result = step(db);
            trans.commit(true);
            ws.close();
            return result;
        } catch (const rt::db::Error& e) {
            ws.close();
            const bool locked = e.number == rt::db::errc::RecordLocked || e.number == rt::db::errc::CouldNotUpdate;
            if (!locked || attempt >= kAttempts) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + QRandomGenerator::global()->bounded(25)));
    }
}

// Runs `step(db)` as inOneStep does, as one transaction of `ws`, a workspace the caller keeps open
// with `db` among its databases: a step refused for another session's write lock is rolled back
// and tried again after a short pause; any other failure, or a lock that outlasts every attempt,
// is rolled back and reaches the caller, the workspace open with nothing written. The caller holds
// no transaction and no batch of reads of `ws`.
template <class Step>
auto inOneStepOf(rt::db::Workspace& ws, rt::db::Database& db, Step step) -> decltype(step(db))
{
    constexpr int kAttempts = 250;   // as inOneStep
    for (int attempt = 1;; ++attempt) {
        try {
            rt::db::TransactionGuard trans(ws);
            auto result = step(db);
            trans.commit(true);
            return result;
        } catch (const rt::db::Error& e) {
            if (!ws.isOpen()) throw;   // the rollback failed: the change went with the session
            const bool locked = e.number == rt::db::errc::RecordLocked || e.number == rt::db::errc::CouldNotUpdate;
            if (!locked || attempt >= kAttempts) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + QRandomGenerator::global()->bounded(25)));
    }
}

// The network folder in the first row of NETPATH (open in `rs`), trimmed. A table without a row
// first gains one, holding `firstFolder` unless that is empty; a blank folder is replaced for good
// by the current folder.
QString netPathFolder(rt::db::Recordset& rs, const QString& firstFolder);

// For a step of inOneStep over the network database: the number of `userName` in USERLIST. A name
// not listed is added under the next number of the NETTAGS counter, which moves on; `fillNewRow`,
// when given, sets the new row's other fields. `added` tells which of the two happened.
struct ListedUser {
    std::int32_t number = 0;
    bool added = false;
};
ListedUser listUser(rt::db::Database& db, const QString& userName,
                    const std::function<void(rt::db::Recordset&)>& fillNewRow = {});

}   // namespace rt::net::detail
