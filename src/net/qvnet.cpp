/*
 * Finds the network database through the one-row path list and answers the sessions' questions
 * about user numbers, access rights and record locks. qvNetPath comes first in each database
 * routine; its answer is a path, a single blank or "ERROR", and callers must tell these apart
 * before opening anything. Steps that read and then write shared rows run through inOneStep, which
 * may run them several times, so they touch nothing but the database. Boxes and modal windows come
 * after the workspace is closed, so that no lock is held while a user reads.
 */
#include "qvnet.h"

#include "frmqvNETNoAccess.h"
#include "frmqvNETRLocked.h"
#include "netdb_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include <exception>

using namespace rt::db;
using namespace rt::ui;
using rt::net::detail::kCrLf;
using rt::net::detail::kNetPathDb;
using rt::net::detail::trimBlanks;

namespace rt::net::detail {

// Expects `rs` to be open for writing. With an empty table and an empty `firstFolder` the new row
// gets no Path, reads as blank below and ends up holding the current folder, so the answer comes
// from a stored row either way.
QString netPathFolder(Recordset& rs, const QString& firstFolder)
{
    // No frame: this computer's own network-path list, one row that no screen chose.
    if (rs.recordCount() == 0) {
        rs.addNew();
        if (!firstFolder.isEmpty()) rs[QStringLiteral("Path")].setValue(firstFolder);
        rs.update();
    }
    // Puts the position on the row whether it was found or has just been added.
    rs.moveFirst();
    QString folder = trimBlanks(qvNullCheck(rs[QStringLiteral("Path")]).toString());
    if (qvIsBlank(folder)) {
        folder = currentFolder();
        rs.edit();
        rs[QStringLiteral("Path")].setValue(folder);
        rs.update();
    }
    return folder;
}

// Has to run inside a transaction: the counter and the new user row are two writes, and one
// without the other would lose a number or hand it out twice.
ListedUser listUser(Database& db, const QString& userName, const std::function<void(Recordset&)>& fillNewRow)
{
    Recordset users = db.openRecordset(QStringLiteral("USERLIST"), Table, 0, Pessimistic);
    Recordset tags = db.openRecordset(QStringLiteral("NETTAGS"), Table, 0, Pessimistic);
    users.setIndex(QStringLiteral("USERNAME"));
    users.seek(QStringLiteral("="), {Value(userName)});
    // A listed name leaves the counter untouched.
    if (!users.noMatch()) return {qvNullCheck(users[QStringLiteral("USERTAG")]).toLong(), false};

    // The counter holds the next free number. If it reads 7, the new user gets 7 and 8 is stored;
    // with an empty NETTAGS the user gets 1 and the new counter row holds 2.
    std::int32_t number = 1;
    if (tags.recordCount() > 0) {
        tags.moveFirst();
        number = qvNullCheck(tags[QStringLiteral("USERTAG")]).toLong();
        tags.edit();
    } else {
        tags.addNew();
    }
    tags[QStringLiteral("USERTAG")].setValue(Value::longValue(number + 1));
    tags.update();
    users.addNew();
    users[QStringLiteral("USERTAG")].setValue(Value::longValue(number));
    users[QStringLiteral("UserName")].setValue(userName);
    // Called between addNew and update, so the callback may set fields but must not call update or
    // move the position itself.
    if (fillNewRow) fillNewRow(users);
    users.update();
    return {number, true};
}

}   // namespace rt::net::detail

namespace {

const QString kError = QStringLiteral("ERROR");

// Lets callers treat a missing path list as "no network" before qvNetPath would show its box for
// it.
bool netPathDbMissing() { return qvIsBlank(qvFindFile(kNetPathDb)); }

// Throws Error when the path list can't be opened or written; qvNetPath turns that into its box.
// The folder is copied out as text before the workspace closes.
QString folderOfNetPath()
{
    Workspace ws = Workspace::create(QStringLiteral("wksNETPATH"));
    Database db = ws.openDatabase(kNetPathDb);
    Recordset rs = db.openRecordset(QStringLiteral("NETPATH"));
    const QString folder = rt::net::detail::netPathFolder(rs, QStringLiteral("C:\\CVLDATA\\CVLNET"));
    ws.close();
    return folder;
}

// Locking is unavailable without "NETPATH.mdb" (silently) or without a reachable network
// database (after qvNetPath's box): the empty text then.
QString lockDatabase()
{
    if (netPathDbMissing()) return QString();
    // Asked with quiet off, qvNetPath never answers the single blank, so "ERROR" is the one answer
    // to translate here.
    const QString path = qvNetPath(false);
    return path == kError ? QString() : path;
}

// A copy of a lock row that outlives the workspace it was read in, so the notices can show it
// after the step has ended. The default value, with found False, stands for a record that was
// free.
struct LockRow {
    bool found = false;
    QString holder;   // trimmed
    QString tableName;
    QString timeStamp;
};

// Needs `rs` positioned on a row. The holder is trimmed here because qvLockRecord compares it with
// a trimmed name.
LockRow readLock(Recordset& rs)
{
    LockRow row;
    row.found = true;
    row.holder = trimBlanks(qvNullCheck(rs[QStringLiteral("RLUSERNAME")]).toString());
    row.tableName = qvNullCheck(rs[QStringLiteral("TABLENAME")]).toString();
    row.timeStamp = qvNullCheck(rs[QStringLiteral("RLTIMESTAMP")]).toString();
    return row;
}

// Sets the fields only: the caller calls addNew or edit before it and update after it. A takeover
// rewrites the whole row, so the time and session become those of the new holder.
void writeLock(Recordset& rs, std::int32_t recordTag, const QString& tableName, std::int32_t userTag,
               const QString& userName, std::int32_t session)
{
    rs[QStringLiteral("TAGNO")].setValue(Value::longValue(recordTag));
    rs[QStringLiteral("TABLENAME")].setValue(tableName);
    rs[QStringLiteral("RLUSERNAME")].setValue(userName);
    rs[QStringLiteral("RLTIMESTAMP")].setValue(rt::net::detail::nowText());
    rs[QStringLiteral("USERTAG")].setValue(Value::longValue(userTag));
    rs[QStringLiteral("Session")].setValue(Value::longValue(session));
}

// The key values follow the order of the index, table name first and then record tag. Callers must
// test noMatch before they read or edit the result, and keep `db` open while they use it.
Recordset seekLock(Database& db, std::int32_t recordTag, const QString& tableName, LockType lock)
{
    Recordset rs = db.openRecordset(QStringLiteral("RECORDLOCKS"), Table, 0, lock);
    rs.setIndex(QStringLiteral("RECORDLOCKS"));
    rs.seek(QStringLiteral("="), {Value(tableName), Value::longValue(recordTag)});
    return rs;
}

void showOwnLockNotice()
{
    const QStringList lines = {
        QStringLiteral("Because you are the same user as the "),
        QStringLiteral("user which placed this record lock you"),
        QStringLiteral("are allowed to remove the lock.  However,"),
        QStringLiteral("check to make sure you do not have another"),
        QStringLiteral("session of this application running. If you do"),
        QStringLiteral("have another session do not remove this lock."),
        QStringLiteral("Instead, Click OK when notified of the record lock"),
        QStringLiteral("and finish the update in the other session."),
        QStringLiteral("Then exit that session and return to this session."),
    };
    MsgBox(lines.join(kCrLf), vbOKOnly | vbInformation, QStringLiteral("Notice: This Record is Locked by You"));
}

}   // namespace

QString qvNetPath(bool quiet)
{
    if (netPathDbMissing()) {
        MsgBox(QStringLiteral("The database NETPATH.mdb is missing.") + kCrLf + kCrLf +
                   QStringLiteral("This database must be located in") + kCrLf +
                   QStringLiteral("the same folder as the application file (*.exe)."),
               vbCritical, QStringLiteral("ERROR"));
        return kError;
    }
    QString path;
    try {
        // For example, the folder C:\CVLDATA\CVLNET gives C:\CVLDATA\CVLNET\CVLNET.mdb.
        path = rt::net::detail::withFile(folderOfNetPath(), QStringLiteral("CVLNET.mdb"));
    } catch (const Error& e) {
        qvShowError(QStringLiteral("qvNetPath "), QString::number(e.number), e.description);
        return kError;
    }
    // Only the file's presence is tested. A file that exists but can't be opened fails later, in
    // the routine that opens it.
    if (qvIsNotBlank(qvFindFile(path))) return path;
    if (quiet) return QStringLiteral(" ");
    MsgBox(QStringLiteral("Cannot Find the Database: ") + pathText(trimBlanks(path)) + kCrLf + kCrLf +
               QStringLiteral("Find the correct location for CVLNET.mdb and update your ") +
               QStringLiteral("Network Database Location setting."),
           vbCritical, QStringLiteral("Cannot Access"));
    return kError;
}

QString qvUserName()
{
    QString name;
    try {
        name = userName();
    } catch (const Error& e) {
        MsgBox(QStringLiteral("Error in Function qvUserName() ") + QString::number(e.number) + e.description);
        return QStringLiteral("Guest");
    } catch (const std::exception& e) {
        // A plain exception carries no engine number, so the box shows 0 in its place.
        MsgBox(QStringLiteral("Error in Function qvUserName() ") + QStringLiteral("0") + QString::fromLocal8Bit(e.what()));
        return QStringLiteral("Guest");
    }
    // Without a NUL, indexOf gives -1 and the whole name is returned; a NUL in first place gives
    // the empty text.
    const qsizetype nul = name.indexOf(QChar(0));
    return nul >= 0 ? name.left(nul) : name;
}

std::int32_t qvGetUSERTAG(const QString& /*unused*/, const QString& userName) { return qvGetUSERTAG(userName); }

std::int32_t qvGetUSERTAG(const QString& userName)
{
    // Tested ahead of qvNetPath so that a missing path list gives 0 without a box.
    if (netPathDbMissing()) return 0;
    const QString path = qvNetPath(false);
    if (path == kError) return 0;
    // When another session holds the write lock, the whole lookup is run again. It then reads the
    // counter afresh, so a number taken meanwhile is not used twice.
    return rt::net::detail::inOneStep(QStringLiteral("wksNET"), path,
                                      [&](Database& db) { return rt::net::detail::listUser(db, userName).number; });
}

// Follows three keyed lookups: the user name gives USERTAG, the code gives UAITAG, and the pair of
// them finds the row in USERRIGHTS. The first lookup that fails ends the chain.
bool qvOK2Access(const QString& code, const QString& userName, bool showDenial)
{
    const QString path = qvNetPath(true);
    if (path == kError) return false;
    // The quiet call answers a single blank when CVLNET.mdb isn't there, which counts as blank
    // here; "ERROR" has to be sorted out before this test because it is not blank.
    if (qvIsBlank(path) || qvIsBlank(userName)) return true;

    // Starts as True, so a user and item without a USERRIGHTS row pass with no branch of their
    // own.
    bool answer = true;
    bool notice = false;
    QString noticeText;
    try {
        Workspace ws = Workspace::create(QStringLiteral("wksNET"));
        Database db = ws.openDatabase(path);
        Recordset users = db.openRecordset(QStringLiteral("USERLIST"));
        Recordset rights = db.openRecordset(QStringLiteral("USERRIGHTS"));
        Recordset items = db.openRecordset(QStringLiteral("USERACCESSITEMS"));
        users.setIndex(QStringLiteral("USERNAME"));
        users.seek(QStringLiteral("="), {Value(userName)});
        if (users.noMatch()) {
            answer = false;
            notice = true;
            noticeText = QStringLiteral("Cannot Find User Name");
        } else {
            const std::int32_t userTag = qvNullCheck(users[QStringLiteral("USERTAG")]).toLong();
            items.setIndex(QStringLiteral("UAICODE"));
            items.seek(QStringLiteral("="), {Value(code)});
            if (items.noMatch()) {
                answer = false;
                notice = true;
                noticeText = QStringLiteral("Cannot Find UAI Code: ") + code;
            } else {
                const std::int32_t itemTag = qvNullCheck(items[QStringLiteral("UAITAG")]).toLong();
                // Kept in case the right turns out to be refused: the notice then names the
                // process by its description and not by its code.
                noticeText = qvNullCheck(items[QStringLiteral("Desc")]).toString();
                rights.setIndex(QStringLiteral("USERRIGHTS"));
                rights.seek(QStringLiteral("="), {Value::longValue(userTag), Value::longValue(itemTag)});
                if (!rights.noMatch()) {
                    answer = qvNullCheck(rights[QStringLiteral("ALLOWED")]).toBool();
                    notice = !answer && showDenial;
                }
            }
        }
        ws.close();
    } catch (const Error& e) {
        MsgBox(QStringLiteral("Error in Function qvOK2Access() ") + QString::number(e.number) + e.description);
        return false;
    }
    if (notice) {
        frmqvNETNoAccess window;
        window.load();
        window.lblUSERNAME->setCaption(userName);
        window.lblProcess->setCaption(noticeText);
        window.showModal();
    }
    return answer;
}

// Returns from inside the loop, with an engine failure in either step passing straight to the
// caller. The user's answer is awaited between two separate steps, so the second must check the
// holder again.
bool qvLockRecord(std::int32_t recordTag, const QString& tableName, std::int32_t userTag, const QString& userName,
                  std::int32_t session, const QString& /*dataPath*/)
{
    const QString path = lockDatabase();
    if (path.isEmpty()) return false;
    // The lock row stores the name as given, so blanks are trimmed on both sides of the
    // comparison.
    const QString me = trimBlanks(userName);

    // Goes round again only when the second step finds the record under another name. The next
    // pass shows that holder, or takes the record if it has been released by then.
    for (;;) {
        // Look and take in one step; the notices come after it, so no session waits on a box.
        const LockRow held = rt::net::detail::inOneStep(QStringLiteral("wksNET"), path, [&](Database& db) {
            Recordset rs = seekLock(db, recordTag, tableName, Pessimistic);
            if (!rs.noMatch()) return readLock(rs);
            rs.addNew();
            writeLock(rs, recordTag, tableName, userTag, userName, session);
            rs.update();
            return LockRow{};
        });
        if (!held.found) return false;

        const bool mine = held.holder == me;
        if (mine) showOwnLockNotice();
        frmqvNETRLocked window;
        window.load();
        window.lblTABLENAME->setCaption(held.tableName);
        window.lblUSERNAME->setCaption(held.holder);
        window.lblRLTIMESTAMP->setCaption(held.timeStamp);
        if (!mine) window.cmdREMOVE->setVisible(false);
        window.showModal();
        // True even for the user's own lock: keeping it means the record may be in use in another
        // session.
        if (!window.bolRemoveLock) return true;

        // The user's own lock, removed: it passes to this session, unless another user has taken
        // the record meanwhile, who is then shown as its holder.
        const bool taken = rt::net::detail::inOneStep(QStringLiteral("wksNET"), path, [&](Database& db) {
            Recordset rs = seekLock(db, recordTag, tableName, Pessimistic);
            // The old lock may have been released while the notice was open; the record is then
            // taken as a free one.
            if (rs.noMatch()) {
                rs.addNew();
            } else {
                // Leaves the other user's row unchanged, and the step ends with nothing written.
                if (readLock(rs).holder != me) return false;
                rs.edit();
            }
            writeLock(rs, recordTag, tableName, userTag, userName, session);
            rs.update();
            return true;
        });
        if (taken) return false;
    }
}

bool qvUnlockRecord(std::int32_t recordTag, const QString& tableName, const QString& /*dataPath*/)
{
    const QString path = lockDatabase();
    if (path.isEmpty()) return true;
    Workspace ws = Workspace::create(QStringLiteral("wksNET"));
    Database db = ws.openDatabase(path);
    // This delete runs outside inOneStep, so a conflict with another session is not retried and
    // reaches the caller as Error.
    Recordset rs = seekLock(db, recordTag, tableName, Optimistic);
    // No frame: the session's own lock row, deleted alone.
    const bool found = !rs.noMatch();
    if (found) rs.remove();
    ws.close();
    return found;
}
