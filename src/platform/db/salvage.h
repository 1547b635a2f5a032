#pragma once
// Internal: what a damaged file still holds, read on a connection of its own (see
// Store::repairFile). Every read here stands a damaged page: a catalogue table that cannot be read
// is made good from what else the file says, and the rows of a table are read by ranges of row
// numbers, a range that cannot be read passed over by seeking beyond it, and then, where anything
// failed, by walks from either end of the table, so that a damaged page costs at most its own rows
// and no row that another tool's dump of the file reads is lost.

#include "store.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace rt::db::detail {

struct SalvagedRows {
    std::int64_t read = 0;
    std::int64_t passedOver = 0;   // row numbers passed over between rows read: at most the rows lost
    std::int64_t highest = 0;      // the highest row number met
};

// A table of the damaged file as it will be rebuilt.
struct SalvageTable {
    TableMeta meta;                   // field and index numbers as in the file where it tells them
    QString source;                   // the file's table it is read from: another tool may have renamed it
    std::int64_t expectedRows = -1;   // the row count the catalogue kept; -1 when it cannot be read
    // the highest row number given, as the catalogue or SQLite's counter tells it; -1 when neither can be read
    std::int64_t givenRid = -1;
    bool widenedSingles = false;   // Singles stored widened (an earlier layout): read through _rt_single
    // the file's column of a field whose name there lost or gained a bit, by the field's name
    QHash<QString, QString> readFrom;

    // The highest row number given, after the rows were read (got): no new row may take one that
    // a lost row may have had.
    std::int64_t lastGiven(const SalvagedRows& got) const;
};

struct SalvagePlan {
    std::int64_t catalogueVersion = 0;
    QVector<SalvageTable> tables;   // by table number
    QStringList notes;              // what had to be made good, for the user
    // The tables of the file's catalogue and of the reference that the file holds under no name,
    // each with the row count the catalogue kept (-1 when it tells none).
    QVector<std::pair<QString, std::int64_t>> missing;
};

// The definitions of the file's tables: from its catalogue as far as it can be read, else from
// `reference` (tables of a sound file of the same kind, matched by name), else from the file's
// own SQLite schema and the values in its rows. Throws errc::Corrupt when not even SQLite's schema
// of the file can be read.
SalvagePlan salvageDefinitions(sqlite3* db, const QString& path, const QVector<TableMeta>& reference);

// Every row of the table that can still be read, each once, in the order of its row numbers but
// for those only a walk past damage reached, which come last: `row` gets the statement standing
// on each, column 0 the row number and then one column per field of t.meta.fields, in that order.
SalvagedRows salvageRows(sqlite3* db, const SalvageTable& t, const std::function<void(sqlite3_stmt*)>& row);

}   // namespace rt::db::detail
