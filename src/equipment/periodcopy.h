#pragma once
// The copy between the module database "CVLRGT.mdb" and the period download database "RGTDL.mdb":
// every table of the module database, its usage lines limited to one period ending.
//
// Contract:
// - The tables are those of the module database's catalogue, in its order, names trimmed; the
//   engine's own tables ("MSYS...") are left out. A table whose name begins with "ETLIST" is a
//   usage table: only its rows of the period are read, and the load replaces only those.
// - Fields are matched by trimmed name; a target field without a partner keeps its default in the
//   fill. Values are read null-safely (a Null arrives as its type's default).
// - Before anything is emptied every table is compared: a table of the module database missing in
//   the download database, or (load) a module field missing in its download table, is the
//   definition error, thrown as rt::db::Error; nothing has changed then.
// - Both databases must be open in `ws`: the whole run is one transaction of it, committed at the
//   end; a failure (thrown) or a stop (false) rolls it back, so the target is as it was.
// - The target tables are emptied by deleting their rows inside that transaction, so each keeps its
//   definition and its unique indexes.
// - A table whose values need no converting (same types, no shorter texts) is copied inside the
//   storage in one write (Recordset::addCopies), with the same rows, numbers and order as row by
//   row; its row callbacks then follow the write, one for each row copied.

#include "platform/db/engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

struct PeriodCopyEvents {
    // A table's step: " - Deleting Records...", " - Deleting Records for PE...", " - Adding New Records...".
    std::function<void(const QString& table, const QString& step)> step;
    // The row count of the module database's table, before anything is removed.
    std::function<void(std::int64_t count)> count;
    // After each source row read (numbered from 1): false stops the run.
    std::function<bool(std::int64_t row)> row;
};

// The tables the copy walks, in the module database's catalogue order.
QStringList periodCopyTables(const rt::db::Database& module);

// The comparison made before the copy; throws the definition error.
void checkPeriodCopy(const rt::db::Database& module, const rt::db::Database& download, bool fill);

// Fill (`fill` true: module to download) or load (download to module) of period `peTag`: true when
// every table was copied and committed, false when events.row asked to stop (rolled back).
// Failures are thrown as rt::db::Error after the rollback.
bool runPeriodCopy(rt::db::Workspace ws, const rt::db::Database& module, const rt::db::Database& download,
                   bool fill, std::int16_t peTag, const PeriodCopyEvents& events);
