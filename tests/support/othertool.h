#pragma once
// Another program writing a database file past the engine's rules, as the stock sqlite3 tool does
// with the file's triggers off: a text longer than its field, a number beyond its kind, a non-date.

#include <QString>

namespace rt::test {

// Runs `sql` on `file` with the sqlite3 tool and the triggers off, then `after` with them on (for
// instance setting the changed fields to themselves, so that the engine's order keys follow).
// Answers what the tool said on its error output: empty when all went through.
QString writeAsOtherTool(const QString& file, const QString& sql, const QString& after = QString());

// The engine's error number for a read of `field` on the `row`-th row (from 0, in stored order) of
// `table` in `file`: 0 when it reads, as a value such a tool stored past the rules does not.
int readFailure(const QString& file, const QString& table, const QString& field, int row = 0);

}   // namespace rt::test
