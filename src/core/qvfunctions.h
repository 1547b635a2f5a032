#pragma once
// The routines through which every window touches its table recordsets (null-safe reading, finding
// rows by leading keys, walking a key range, neighbours before a delete, emptying work tables),
// the tag counters, and the standard error boxes.
//
// Failure rules, routine by routine:
// - qvNullCheck, qvSeek, qvInbounds, qvZap, qvGetNewTag show their own box on a failure and answer
//   their sentinel (see each); they never throw, but for qvNullCheck, qvSeek and qvInbounds inside
//   a write (qvInsideWrite): a default answered there would go into the write.
// - qvGoToBookmark and qvFindFile fail silently (False, " ").
// - qvLookupField, qvGetNextBookmark and qvShowLastUpdate let a failure of a move or of applying a
//   bookmark reach the caller as rt::db::Error (the caller's own handler deals with it).
// None keeps state between calls, but for qvGetNewTag's open counter databases (see there).

#include "platform/db/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>

class QWidget;

namespace rt::ui {
class Form;
}

// One pair of a key list: a key value and the recordset field that must carry it. A key equals
// its field when numbers have equal values (whatever their widths) or texts are identical
// character by character. A default-made pair is a key not given: the list ends there, and keys
// after it are ignored.
//
//   qvSeek(rs, "JOBLIST", {{1, rs["CONO"]}, {"  100", rs["JOBNO"]}});
struct KeyPair {
    KeyPair() = default;
    KeyPair(rt::db::Value keyValue, rt::db::Field keyField)
        : key(std::move(keyValue)), field(std::move(keyField)), given(true)
    {
    }

    rt::db::Value key;
    rt::db::Field field;
    bool given = false;
};
using KeyList = QList<KeyPair>;

// ---- field reading and table access ----------------------------------------------------------

// The field's value on the current row; for Null the default of its type: False, 0 of the
// field's width, the date 01/01/1900, blanks of the field's size for text, " " for memo, binary
// and GUID, Null for any other type. When the field cannot be read (no current row, a value
// stored that is no value of its kind) shows "qv NullCheck Error" and answers the same defaults,
// except "  /  /  " for a date field; but inside a write (qvInsideWrite) the read's rt::db::Error
// is thrown: a default written back there would replace the stored value.
rt::db::Value qvNullCheckRead(const rt::db::Field& field);   // every case but the one inline
inline rt::db::Value qvNullCheck(const rt::db::Field& field)
{
    // A value the row holds, as walks read by the million, without a call.
    if (const rt::db::Value* v = field.readyValue(); v && !v->isNull()) return *v;
    return qvNullCheckRead(field);
}
// While one lives (a list writing its cells), a value stored that cannot be read as its field's
// kind (rt::db::unreadableValue) is no box of qvNullCheck's: its failure goes on to the list, which
// shows that cell alone as "#Error".
class UnreadableToList {
public:
    UnreadableToList() { ++depth(); }
    ~UnreadableToList() { --depth(); }
    UnreadableToList(const UnreadableToList&) = delete;
    UnreadableToList& operator=(const UnreadableToList&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth()
    {
        thread_local int d = 0;
        return d;
    }
};
// While one lives (a record window showing its row), a value stored that cannot be read is told
// once: the window reading the same field again for its own state answers the defaults without
// the same box again.
class UnreadableToldOnce {
public:
    UnreadableToldOnce() { ++depth(); }
    ~UnreadableToldOnce()
    {
        if (--depth() == 0) told().clear();
    }
    UnreadableToldOnce(const UnreadableToldOnce&) = delete;
    UnreadableToldOnce& operator=(const UnreadableToldOnce&) = delete;
    // False when `fault` was told already while one lives (and none lives: always true); it
    // counts as told from now on.
    static bool first(const QString& fault)
    {
        if (depth() == 0) return true;
        if (told().contains(fault)) return false;
        told().append(fault);
        return true;
    }

private:
    static int& depth()
    {
        thread_local int d = 0;
        return d;
    }
    static QStringList& told()
    {
        thread_local QStringList t;
        return t;
    }
};
// A run's own batch (a report between two yields, RunBatches): transactions held for its work
// tables and for the speed of its reads, writing no shared row. A value that does not read there
// fails no write: qvNullCheck, qvSeek and qvInbounds show their box with the batch ended around it
// and answer their defaults, as outside any transaction. The run installs it (OwnBatchScope) while
// it holds the transactions.
class OwnBatch {
public:
    virtual ~OwnBatch() = default;
    // How many workspaces hold a transaction of the batch now.
    virtual int transactionsHeld() const = 0;
    // Runs `tell` with the batch's transactions committed, then begins them again.
    virtual void outside(const std::function<void()>& tell) = 0;
    // The batch the thread's run holds now, or null.
    static OwnBatch* current() { return slot(); }

private:
    friend class OwnBatchScope;
    static OwnBatch*& slot()
    {
        thread_local OwnBatch* b = nullptr;
        return b;
    }
};
class OwnBatchScope {
public:
    explicit OwnBatchScope(OwnBatch& batch) : before_(OwnBatch::slot()) { OwnBatch::slot() = &batch; }
    ~OwnBatchScope() { OwnBatch::slot() = before_; }
    OwnBatchScope(const OwnBatchScope&) = delete;
    OwnBatchScope& operator=(const OwnBatchScope&) = delete;

private:
    OwnBatch* before_;
};
// Whether a read now is part of a write: a transaction is open in this process that is not the
// run's own batch. Every transaction but a batch is a write, and no box may show inside one (its
// locks keep every other user waiting), so the read's failure must fail it; a read whose value
// goes only into the run's own work tables is not.
bool qvInsideWrite();
// Shows `box`, a read's failure box outside a write: with the run's own batch ended around it
// when one holds transactions.
void qvTellReadFailure(const std::function<void()>& box);

// qvNullCheck(field).toString() appended to `out`, a failure shown alike: a text is copied into
// `out`'s storage, and an empty text field's blanks are written there, without a string of their
// own (a list page reads some two hundred fields into cells that mostly keep their captions).
void qvAppendNullCheck(QString& out, const rt::db::Field& field);
// The same value without a box, for writes inside a transaction: a read failure is thrown.
rt::db::Value qvNullValue(const rt::db::Field& field);
// What qvNullValue answers for a Null of a field of that type and size.
rt::db::Value qvNullDefault(rt::db::FieldType type, int size);
// qvNullCheck(field).toLong(), a whole number the field holds answered without a value of its own
// (a list reads a few tags and counters on every row it shows). `whenNull`, when given, is what a
// Null answers: qvNullDefault(type, size).toLong() of the field, for a caller that keeps them.
std::int32_t qvNullLong(const rt::db::Field& field, std::optional<std::int32_t> whenNull = std::nullopt);
// Tables of the engine itself (names beginning "MSYS" in any case), which no walk of a database's
// tables copies or changes.
bool qvIsEngineTable(const QString& name);

// The file name part of the path when a file exists there (as it is spelled on disk), the empty
// text when none, " " when the look-up itself fails. Callers test the answer for blank.
QString qvFindFile(const QString& path);

// Makes `indexName` the recordset's index and seeks ">=" the given keys (one to six). Answers the
// bookmark of the row found when every given key equals its field there, else the empty text;
// the recordset stays where the seek left it. A failure (no such index, a key field that does not
// read, ...) shows "Error: qvSeek Function <index>" and answers the empty text; inside a write
// (qvInsideWrite) it is thrown as rt::db::Error, so that the write fails and rolls back.
QString qvSeek(rt::db::Recordset& rs, const QString& indexName, const KeyList& keys);
// qvSeek without the box, for a check whose failure must stop what it guards (a save's test for
// a duplicate): a failure is thrown as rt::db::Error.
QString qvSeekValue(rt::db::Recordset& rs, const QString& indexName, const KeyList& keys);
// For a check that runs both before the user's answer and again inside the write's transaction
// (holdsInside): qvSeek, or `inside` qvSeekValue, since no box may show there; its failure then
// fails the write as one.
QString qvSeekInside(rt::db::Recordset& rs, const QString& indexName, const KeyList& keys, bool inside);
// Makes the index current unless it already is: choosing an index reads its first row, which a
// seek that follows leaves at once.
void cvlUseIndex(rt::db::Recordset& rs, const QString& indexName);

// qvNullCheck of `result` on the row qvSeek finds (the recordset stays on it), or " " when none.
rt::db::Value qvLookupField(rt::db::Recordset& rs, const QString& indexName, const rt::db::Field& result,
                            const KeyList& keys);

// True when the recordset stands on a row and that row carries every given key (zero to nine;
// a Null field counts as its qvNullCheck default). A failure shows "Error: qvInbounds", False;
// inside a write (qvInsideWrite) it is thrown as rt::db::Error: a walk ended early would commit
// part of the write.
bool qvInbounds(rt::db::Recordset& rs, const KeyList& keys = {});

// An order's status "VOIDED" in any case, blanks around it allowed (trimmed and upper-cased).
bool qvIsVoided(const QString& status);

// The number of rows that `indexName` files under the given keys (one to six; texts as the index
// compares them, without regard to case or trailing blanks), with `exact` only those whose fields
// equal the keys as qvInbounds compares them. For a check inside a transaction (a number judged
// again under a save's write lock): nothing is shown, a failure is thrown as rt::db::Error. The
// recordset is left where the walk ended.
std::int64_t qvCountRows(rt::db::Recordset& rs, const QString& indexName, const KeyList& keys, bool exact);
// Whether `indexName` files a row other than the row `besides` (a bookmark) under the given keys,
// as qvCountRows files them (without regard to case or trailing blanks, as a seek "=" finds
// them). For a duplicate check inside a save, the row written among the rows: nothing is shown, a
// failure is thrown as rt::db::Error.
bool qvFindsOtherRow(rt::db::Recordset& rs, const QString& indexName, const KeyList& keys, const QString& besides);

// The bookmark of the row to show once the row `bookmark` is gone: the next row when it is within
// the keys (zero to five), else the previous one when it is, else " ". Leaves the recordset on the
// row it tried last.
QString qvGetNextBookmark(rt::db::Recordset& rs, const QString& bookmark, const KeyList& keys = {});

// Moves to the bookmark: True when the recordset now stands there, False (silently) otherwise.
bool qvGoToBookmark(rt::db::Recordset& rs, const QString& bookmark);

// Empties the recordset's table in the database `folder` + `dbFileName` ("MAIN.mdb" when empty; a
// blank folder means the current folder). An empty table: True, the recordset stays open.
// Otherwise the recordset is closed and the caller opens the table again: with a "NOZAP.txt"
// beside the database the rows are deleted one by one (the definition stays as it is), else the
// table is re-created from its own definition (same fields, types, sizes and order; text and memo
// allowing empty text; same index names and keys, none unique), in the recordset's own session
// when that holds no transaction and no other recordset of the table, else in one of its own. The
// re-creation is all or nothing: after a failure the table keeps its rows and definition. A table of at most 2,000 rows
// that already stands as re-creation would leave it is emptied in the recordset's own session
// instead (its rows deleted in one transaction, when that session holds none open): the same
// result without changing the file's schema. A failure shows "Error: qvZap" and answers False.
bool qvZap(const QString& folder, const QString& dbFileName, rt::db::Recordset& rs);

// ---- tag counters ------------------------------------------------------------------------------

// Hands out the next number of the counter field `tagField` of the one-row counter table
// `counterTable` ("SYSTAGS" when empty) in `folder` + `dbFileName` ("MAIN.mdb" when empty; may
// lack ".mdb"; a blank folder means the current folder): base * 1,000,000 + the counter, the field
// left holding the counter + 1 (0 or Null counts as 1; an empty table gains its row). The counter
// row is locked while it is changed; a caller that meets another's lock, or any other failure,
// gets the box "Error: qvGetNewTag" and 0, and the counter keeps its value.
// The counter database stays open between calls (no transaction, so no lock; only its in-use
// mark) until it has been idle half a minute, its file is replaced or removed, or the program ends.
std::int32_t qvGetNewTag(const QString& folder, const QString& tagField, const QString& dbFileName = QString(),
                         const QString& counterTable = QString(), std::int32_t base = 0);

// Where the numbers of a counter stand once handed out: the table `table` of the counter's
// database, whose index `index` leads with the number's field `field`.
struct TagUse {
    QString table;
    QString index;
    QString field;
};
// qvGetNewTag for a counter whose numbers stand in `use`, which rows written past the counter (by
// another tool, or a counter put back) may hold already: a number found there is passed over,
// under the counter's lock, and the next free one is handed out (the counter left after it), so a
// number in use is never given a second time.
std::int32_t qvGetNewTag(const QString& folder, const QString& tagField, const QString& dbFileName,
                         const QString& counterTable, std::int32_t base, const TagUse& use);

// The one guarded write under qvWriteTogether, rt::core::runUtilityWrite and the record flow:
// `writes` in one transaction of `ws` held by an rt::db::TransactionGuard (nested in the caller's
// when one is open), committed (flushed with `flush`) when they answer true; rolled back when they
// answer false or throw (the failure is rethrown). Either way every recordset in `edits` with an
// edit (AddNew or Edit) left open has it cancelled before the rollback, so that no later Update of
// that recordset writes it. True: committed.
bool qvWriteGuarded(rt::db::Workspace ws, const std::function<bool()>& writes, bool flush,
                    std::span<rt::db::Recordset* const> edits);

// Runs `writes` as one change (qvWriteGuarded, not flushed): committed when they end, rolled back
// when they throw (the failure is rethrown), so every file of the workspace holds all of them or
// none, the edits left open on `recordsets` cancelled first. No box or yield may happen inside;
// the caller shows the failure once this has returned.
void qvWriteTogether(rt::db::Workspace ws, const std::function<void()>& writes,
                     std::initializer_list<rt::db::Recordset*> recordsets = {});
// Inside a failed write, before its rollback: the edits left open on `recordsets` cancelled.
void qvCancelOpenEdits(std::span<rt::db::Recordset* const> recordsets);

// The same number drawn through the caller's own open database, for a caller that holds a
// transaction of its session: the counter changes with the caller's work, or not at all when that
// is rolled back. Failures are thrown as rt::db::Error (no box).
std::int32_t qvDrawTag(const rt::db::Database& db, const QString& tagField, const QString& counterTable,
                       std::int32_t base = 0);

// The same for a run of `count` numbers (1 when less) handed out in one change of the counter:
// the first of them, the counter left after the last; 0 after the box, nothing handed out. A run
// whose last number would pass `limit` (the largest tag its field holds) is refused the same way.
std::int32_t qvGetNewTags(const QString& folder, const QString& tagField, std::int32_t count,
                          const QString& dbFileName = QString(), const QString& counterTable = QString(),
                          std::int32_t base = 0,
                          std::int32_t limit = std::numeric_limits<std::int32_t>::max());

// The same run drawn through `db`, an open database of the counter's file, whose session holds no
// transaction: one change of the counter committed at once there, as in a session of its own, so
// a window that has the file open does not attach it a second time. When that session holds a
// transaction the counter session of the file draws it (as qvGetNewTags above). A failure is
// rolled back and shown; 0.
std::int32_t qvGetNewTags(const rt::db::Database& db, const QString& tagField, std::int32_t count,
                          const QString& counterTable, std::int32_t base = 0,
                          std::int32_t limit = std::numeric_limits<std::int32_t>::max());

// The box qvGetNewTag shows when no tag could be drawn, for a caller that drew it through its own
// transaction (qvDrawTag) and met the failure there.
void qvShowTagFailure(const rt::db::Error& e);

// Closes the counter databases qvGetNewTag keeps open, letting go of their in-use marks (before a
// file is taken for exclusive use, say).
void qvCloseTagCounters();

// ---- error boxes -------------------------------------------------------------------------------

// The failed-load box "Error Displaying Form" naming the window, number and description; then
// hides every control of the window but those named "tmr..." and shows `exitButton`.
void qvShowLoadError(rt::ui::Form& window, QWidget* exitButton, const QString& windowName,
                     const QString& number, const QString& description);

// Makes qvShowLoadError the handler of every window's load failure. Called once at start-up.
void qvInstallLoadErrorHandler();

// "Error During Processing": where (`place`), the error number and description. `inFunction`
// names the place a function instead of a form; the system passes it off.
void qvShowError(const QString& place, const QString& number, const QString& description,
                 bool inFunction = false);

// "Error During Processing" with "Continue Processing?": False when answered No, else True.
bool qvAskContinue(const QString& windowName, const QString& number, const QString& description);

// "Option Not Ready".
void qvShowNotReady();

// The box "Last Update User Info" with the row's UserName, EDITDATE and EDITTIME.
void qvShowLastUpdate(rt::db::Recordset& rs, const QString& bookmark);
