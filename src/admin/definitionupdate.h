#pragma once
// The update of one database to its stored definitions (the rows of NEWDEF and NEWINDEXES of
// "CVLDEF.mdb"): snapshot of its present schema into OLDDEF and OLDINDEXES, then the table pass
// (missing tables and fields, type and size changes), the index pass (removals, indexes) and the
// ordinal-position pass. The definition update window runs one per database; the passes report
// through the host (log lines, progress, yields, error questions).
//
// Contract:
// - Names of tables, fields and indexes match without regard to letter case; nothing is dropped
//   or created again for a difference of case alone.
// - Every change of the target is one transaction of its workspace: a size change, a type
//   conversion, a removal or an index rebuild is made whole or not at all. Nothing waits for the
//   user or yields inside one; the questions of a type conversion come before it is made, and
//   hold inside it: while warnings are on, a value it would lose that no answer let go (stored by
//   another user since) gives the conversion up, logged, nothing of it made. Its log line says
//   data may be lost whenever the change itself lost a value.
// - Definitions that name no table for a database that has tables change nothing in it: the
//   update logs why and counts as incomplete.
// - Engine failures of a procedure go to host.ask with the procedure's name; its answer is the
//   continue flag. The procedure ends there and its caller goes on (or stops when the flag is
//   clear). The success flag goes false when the update could not be completed.

#include "platform/db/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace rt::dbu {

// One value converted from one field type to another, by the conversion table of the update.
struct Converted {
    rt::db::Value value;   // Null: nothing written (the row then takes the new type's default)
    bool lost = false;     // the value could not be carried over
};
// Converts `value` (never Null: a Null is read as the old type's default first) of `oldType`
// into `newType` of size `newSize`. A value out of the new type's range, a text longer than the
// new size, or a text that is not a date when a date is asked for throws rt::db::Error.
Converted ConvertValue(const rt::db::Value& value, rt::db::FieldType oldType, rt::db::FieldType newType,
                       int newSize);
// The value a Null reads as in a field of that type and size (as qvNullCheck reads it).
rt::db::Value DefaultOf(rt::db::FieldType type, int size);

struct DefinitionRow {
    QString table, field;
    int size = 0, type = 0, opos = 0;
};
struct IndexRow {
    QString table, name, keyString;
    QStringList keys;   // the non-blank IKEY columns, in column order
    bool unique = false;
};

// The tables of an open database (the engine's own left out) in the engine's order: a row per
// field (table name trimmed, field name as the engine gives it, size, type, ordinal position
// counted from 1 as OPOS counts)
// and a row per index. A table without fields gives one field row " " with zeros when
// `markEmptyTables` is set.
void ReadSchema(const rt::db::Database& db, QList<DefinitionRow>& fields, QList<IndexRow>& indexes,
                bool markEmptyTables);
// The definition rows of one database (DBNAME trimmed, upper-cased) from NEWDEF and NEWINDEXES of
// the open definitions database, in the order of their indexes, appended to `fields` and
// `indexes`. Engine failures are thrown.
void ReadDefinitions(const rt::db::Database& cvldef, const QString& dbName, QList<DefinitionRow>& fields,
                     QList<IndexRow>& indexes);
// The table names of definition rows (trimmed), each once, in their first order.
QStringList TablesOf(const QList<DefinitionRow>& fields);
// Adds a NEWINDEXES or OLDINDEXES row for the index (DBNAME, when the table has it, is the
// caller's): name, key string, IKEY01..IKEY10 (20 blanks where no key field) and IUNIQUE.
void AddIndexRow(rt::db::Recordset& rs, const IndexRow& ix);
// The same for a NEWDEF or OLDDEF row of a field: TNAME, FNAME, FSIZE, FTYPE, OPOS.
void AddFieldRow(rt::db::Recordset& rs, const DefinitionRow& field);

// What the passes ask of the window.
struct UpdateHost {
    // One line of the activity log (table, index, field, action); " " where none applies.
    std::function<void(const QString&, const QString&, const QString&, const QString&)> log;
    // Lets the window serve its events (a Cancel click clears the continue flag meanwhile).
    std::function<void()> yield;
    // The error question for a failure in `procedure`; answers the new continue flag.
    std::function<bool(const QString& procedure, const rt::db::Error&)> ask;
    // Progress: the table at hand (" " when none) and the rows of a size or type change.
    std::function<void(const QString& table)> showTable;
    std::function<void(std::int64_t rows)> showRows;
};

class DefinitionUpdate {
public:
    // `cvldef`: the open definitions database; `continueFlag`: the run's flag, read after every
    // yield and cleared by the questions.
    DefinitionUpdate(const rt::db::Database& cvldef, const QString& dbName, const QString& targetPath,
                     UpdateHost host, bool& continueFlag);

    bool success = true;    // false: the update could not be made in full
    bool changed = false;   // some pass changed the database
    bool process = true;    // cleared when the user stops a conversion or the snapshot fails

    // Creates the target when it is missing, takes the snapshot and runs the passes.
    void UpdateDatabaseDefinition();

private:
    void FillTableDef();
    void FillIndexDef();
    void UpdateTableDefs();
    void AddNewTable(const QString& table, const QList<DefinitionRow>& rows);
    void ModifyTable(const QString& table, const QList<DefinitionRow>& rows);
    void ChangeFieldSize(rt::db::TableDef& td, const DefinitionRow& def, int oldSize);
    void ConvertFieldType(rt::db::TableDef& td, const DefinitionRow& def, rt::db::FieldType oldType, int oldSize);
    void UpdateIndexDefs();
    void UpdateOPOS();

    void readDefinitions();
    // Runs one change of the target in a transaction of its workspace. Another user's lock of the
    // file refuses it whole: the log names what was to change (its table, and the index or field)
    // before the failure goes on to the procedure's question.
    void inOneChange(const std::function<void()>& change, const QString& table, const QString& index = QString(),
                     const QString& field = QString());
    void logLocked(const QString& table, const QString& index, const QString& field);
    // Runs a size or type change of `def`'s field as one change with the table's indexes kept;
    // false (logged, success cleared) when the new values break a unique index and nothing changed.
    bool changeKeepingIndexes(rt::db::TableDef& td, const DefinitionRow& def, const std::function<void()>& change);
    void dropIndexes(rt::db::TableDef& td);
    void buildIndex(rt::db::TableDef& td, const IndexRow& ix, bool replace);
    std::optional<rt::db::TableDef> liveTable(const QString& name) const;
    bool definedTable(const QString& table) const;
    bool definedField(const QString& table, const QString& field) const;
    bool fail(const QString& procedure, const rt::db::Error& e);
    void log(const QString& table, const QString& index, const QString& field, const QString& action);

    rt::db::Database cvldef_;
    QString dbName_, targetPath_;
    UpdateHost host_;
    bool& continue_;
    rt::db::Workspace ws_;
    rt::db::Database target_;
    QList<DefinitionRow> defs_;      // NEWDEF rows of the database, in index order
    QList<IndexRow> indexDefs_;      // NEWINDEXES rows of the database, in index order
    QList<DefinitionRow> oldDefs_;   // the snapshot of its fields, in OLDDEF index order
    QList<IndexRow> oldIndexes_;     // the snapshot of its indexes, in OLDINDEXES index order
};

}   // namespace rt::dbu
