#pragma once
// Another program writing a database file past the engine's rules, as the stock sqlite3 tool does
// with the file's triggers off: a text longer than its field, a number beyond its kind, a non-date.

#include <QString>

namespace rt::test {

// Runs `sql` on `file` with the sqlite3 tool and the triggers off, then `after` with them on (for
// instance setting the changed fields to themselves, so that the engine's order keys follow).
// Answers what the tool said on its error output: empty when all went through.
QString writeAsOtherTool(const QString& file, const QString& sql, const QString& after = QString());

}   // namespace rt::test
