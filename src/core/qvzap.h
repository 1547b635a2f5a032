#pragma once
// Emptying a work table inside a transaction that fills it again (see qvZap, qvfunctions.h).

#include "platform/db/engine.h"

#include <QString>

// qvZap for a caller that empties a work table and fills it again in one transaction, which it
// has begun in the session of `rs` (a recordset of the table in `db`): a table that qvZap empties
// by deleting rows (one of at most 2,000 rows standing as re-creation would leave it, or any with
// the "NOZAP.txt" marker in `folder`) has them deleted inside that transaction (Emptied, `rs` open
// on the table). Rebuild: the table must be re-created, which no transaction holds: nothing was
// changed, the caller rolls back and calls qvZap. A failure is thrown as rt::db::Error with no
// box, as none may come inside the transaction: the caller rolls back, then shows it with
// qvShowZapFailure.
enum class ZapInTransaction { Emptied,
                              Rebuild };
ZapInTransaction qvZapInTransaction(const QString& folder, const rt::db::Database& db, rt::db::Recordset& rs);

// The box "Error: qvZap" of a failure to empty `table`.
void qvShowZapFailure(const QString& table, const rt::db::Error& e);
