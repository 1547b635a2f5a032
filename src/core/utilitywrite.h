#pragma once
// How a utility or a shared routine writes one database (or one workspace's databases together):
// the write runs inside a transaction held by a guard and reads there, after the user's last
// answer, whatever it is judged by (the rows a plan found, their parents, what uses them, the
// lines a total is made of), so that it writes by the rows as they stand when it lands, never by
// what was read before the question.
//
// runUtilityWrite(ws, words, write):
// - `write` runs inside a TransactionGuard of `ws`. When it answers true the guard commits (with
//   the flush option); Done is answered only once the commit has landed.
// - `write` answering false (the user's Cancel during a run) rolls back: Canceled, nothing shown.
// - A Refused that `write` throws (rt::core::holdOrRefuse: a check that no longer holds, in the
//   utility's own words) rolls back, and its refusal is shown after the rollback: Refused.
// - An rt::db::Error (a value stored that does not read, which qvNullCheck throws while a
//   transaction is open; another user's lock; a commit that failed) rolls back and is shown after
//   the rollback by showUtilityFailure: Failed. Such a value is never replaced by a default.
// - Every recordset in `edits` with an edit (AddNew or Edit) left open by a failure has it
//   cancelled before the rollback, as qvWriteTogether does.
// - `words` are read when the failure is told, after the rollback: a write may name in them the
//   step it had reached (the caller passes an object of its own and changes it as it goes).
// Nothing is shown while the transaction is open; a caller that writes several databases, or
// several rows each in a write of its own, one after another says itself which of them it
// finished before the one that failed (UtilityWords::closing).
//
// runUtilityWrite(ws, failure, write) is the same for a utility whose failure box says more than
// UtilityWords hold (the table in hand, what the run leaves unfinished): `failure` words the box
// from the engine's error, and it is shown after the rollback as above.
//
// runUtilityWrite(ws, TellFailure{tell}, write) is the same for a routine whose failure is told by
// boxes that are no single refusal (the processing-error box, which words another user's change
// its own way): `tell` is called with the engine's error after the rollback. `tell` may throw the
// error on, for a routine whose caller words some of its failures (nothing is open by then).

#include "core/refusal.h"
#include "platform/db/engine.h"

#include <QString>

#include <functional>
#include <initializer_list>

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

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const UtilityWords& words, const std::function<bool()>& write,
                             bool flush = true, std::initializer_list<rt::db::Recordset*> edits = {});
WriteOutcome runUtilityWrite(rt::db::Workspace ws, const std::function<Refusal(const rt::db::Error&)>& failure,
                             const std::function<bool()>& write, bool flush = true,
                             std::initializer_list<rt::db::Recordset*> edits = {});

// A failure told by the caller's own boxes, after the rollback.
struct TellFailure {
    std::function<void(const rt::db::Error&)> tell;
};

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const TellFailure& failure, const std::function<bool()>& write,
                             bool flush = true, std::initializer_list<rt::db::Recordset*> edits = {});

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
