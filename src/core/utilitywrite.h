#pragma once
// How a utility or a shared routine writes one database (or one workspace's databases together):
// the write runs inside a transaction held by a guard and reads there, after the user's last
// answer, whatever it is judged by (the rows a plan found, their parents, what uses them, the
// lines a total is made of), so that it writes by the rows as they stand when it lands, never by
// what was read before the question.
//
// runUtilityWrite(ws, words, write, options):
// - `write` runs inside the guard of qvWriteGuarded (core/qvfunctions.h), the one that holds
//   qvWriteTogether's and the record flow's transaction too. When it answers true the guard
//   commits (flushed unless options.flush is false); Done is answered only once the commit has
//   landed.
// - `write` answering false (the user's Cancel during a run) rolls back: Canceled, nothing shown.
// - A Refused that `write` throws (rt::core::holdOrRefuse: a check that no longer holds, in the
//   utility's own words) rolls back, and its refusal is shown after the rollback: Refused.
// - An rt::db::Error (a value stored that does not read, which qvNullCheck throws while a
//   transaction is open; another user's lock; a commit that failed) rolls back and is shown after
//   the rollback by showUtilityFailure: Failed. Such a value is never replaced by a default.
// - Every recordset in options.edits with an edit (AddNew or Edit) left open when the write does
//   not commit has it cancelled before the rollback: a later Update of it never lands it.
// - `words` are read when the failure is told, after the rollback: a write may name in them the
//   step it had reached (the caller passes an object of its own and changes it as it goes).
// Nothing is shown while the transaction is open; a caller that writes several databases, or
// several rows each in a write of its own, one after another says itself which of them it
// finished before the one that failed (UtilityWords::closing).
//
// runUtilityWrite(ws, failure, write, options) is the same for a utility whose failure box says
// more than UtilityWords hold (the table in hand, what the run leaves unfinished): `failure` words
// the box from the engine's error, and it is shown after the rollback as above.
//
// runUtilityWrite(ws, TellFailure{tell}, write, options) is the same for a routine whose failure
// is told by boxes that are no single refusal (the processing-error box, which words another
// user's change its own way): `tell` is called with the engine's error after the rollback. `tell`
// may throw the error on, for a routine whose caller words some of its failures (nothing is open
// by then); a refusal is still shown by the frame, and the caller learns it from the outcome.
//
// Who writes on the bare guard (rt::db::TransactionGuard, qvWriteTogether) instead:
// - a write nested inside a caller's frame (a routine whose caller holds the transaction and
//   tells its failure: the tag draw, a new document's number inside the record flow's add, an
//   invoice's delete inside the list's); its failure is thrown on to that frame, never shown inside;
// - a write of the user's own rows that no other user shares (the work tables of CVLUSER.mdb, a
//   user's settings), where another user's change cannot meet it;
// - a run whose batches span yields (a report's work tables, a long rebuild committed batch by
//   batch), where each batch is its own transaction and the run tells its failure once at its end;
// - the engine's own housekeeping (a table emptied or rebuilt, a definition changed), which tells
//   its failure in its own box.
// A write with no guard at all is one row's own Update that no screen chose (a counter's first
// row, a run's status on its row), or of the user's own tables and this computer's own path files.
// Every other write of a shared row goes on a frame: this one, or RecordEdit for a window's row;
// each site that goes on neither says why in one line.

#include "core/refusal.h"
#include "platform/db/engine.h"

#include <QString>

#include <functional>
#include <vector>

namespace rt::core {

// A utility's own words for a write it could not do.
struct UtilityWords {
    QString title;   // the failure box's title ("Cannot Refresh Counters")
    QString what;    // its first line, what was not done ("The Repair Order Numbers were not Refreshed.")
    // Its last line; empty: "Nothing was Changed." (a run of several writes says here what of it
    // was done before the one that failed).
    QString closing;
};

enum class WriteOutcome { Done,
                          Canceled,
                          Refused,
                          Failed };

// What a write asks of its frame beyond the write itself.
struct WriteOptions {
    // The commit flushed to the disk; a run of many small writes, whose last one tells, passes false.
    bool flush = true;
    // The recordsets the write edits: an edit it left open is cancelled before the rollback.
    std::vector<rt::db::Recordset*> edits;
};

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const UtilityWords& words, const std::function<bool()>& write,
                             const WriteOptions& options = {});
WriteOutcome runUtilityWrite(rt::db::Workspace ws, const std::function<Refusal(const rt::db::Error&)>& failure,
                             const std::function<bool()>& write, const WriteOptions& options = {});

// A failure told by the caller's own boxes, after the rollback.
struct TellFailure {
    std::function<void(const rt::db::Error&)> tell;
};

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const TellFailure& failure, const std::function<bool()>& write,
                             const WriteOptions& options = {});
// The failure thrown on to the caller, which tells it (a shared routine whose windows word it).
TellFailure failureThrownOn();

// Inside a write: puts `rs` on the row of `bookmark`, a row its plan found before; false when
// another user has deleted it since (any other failure is thrown).
bool standOnRow(rt::db::Recordset& rs, const QString& bookmark);

// The failure box of a write that was rolled back: the utility's words, the engine's description
// (for a value that does not read it names the table, the row and the field) and that nothing of
// it was changed (or the words' closing line).
void showUtilityFailure(const UtilityWords& words, const rt::db::Error& e);
// The same as a refusal, for a caller that shows it later or as part of its own sentence.
Refusal utilityFailure(const UtilityWords& words, const rt::db::Error& e);

}   // namespace rt::core
