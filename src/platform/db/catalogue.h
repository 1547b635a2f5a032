#pragma once
// Internal: the SQL of the engine's definitions and its catalogue rows (catalogue.cpp), for the
// definitions of a session ("d<slot>") as for files converted or rebuilt on a connection of their
// own ("main").

#include "store_p.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <array>
#include <vector>

namespace rt::db::detail {

// A table's name in schema, quoted.
QByteArray qualified(const QByteArray& schema, const QString& table);
// The triggers of a table for other tools' writes, each of its kinds dropped first (see
// catalogue.cpp): numeric fields refuse what is no number or lies beyond their kind and are stored
// as the engine stores them; the keys of a primary index refuse Null and an empty text; order keys
// (`keyed`, the table's key columns), the row count and the highest row number follow every change.
QByteArray tableTriggers(const QByteArray& schema, const TableMeta& table, const QVector<int>& keyed);
// The key columns a table has, by field number, as a query over the table's name (?1) in `schema`.
QByteArray keyColumnsSql(const QByteArray& schema);
// A field's key column, added unless present, and filled.
QByteArray keyColumnDdl(const QByteArray& schema, const QString& table, int col, const QString& field, FieldType type,
                        bool present);

// Whether a file's own definitions of its tables (SQLite's list of them, sqlite_schema) are those
// the engine wrote from its catalogue: each table's row id, its indexes and (`triggers`, for the
// present layout) its triggers, as the engine writes their text. Each row of the list goes to row()
// as it is read, never copied unless it comes before its table's own.
class DefinitionCheck {
public:
    DefinitionCheck(const QVector<TableMeta>& tables, bool triggers);
    ~DefinitionCheck();
    DefinitionCheck(const DefinitionCheck&) = delete;
    DefinitionCheck& operator=(const DefinitionCheck&) = delete;
    void row(QByteArrayView type, QByteArrayView name, QByteArrayView sql);
    void row(sqlite3_stmt* s);   // the row a statement of type, name and sql stands on
    // The first table whose definitions are not the engine's, or lack one; empty when none.
    QString differs();

private:
    struct Table;
    void seeTable(Table& t, QByteArrayView sql);
    void match(Table& t, QByteArrayView name, QByteArrayView sql);
    bool triggers_;
    std::vector<Table> tables_;
    QHash<QByteArray, int> byName_;
    QHash<int, int> byId_;
    QString differs_;
};

// The text of a table whose fields do not stand at their places in its own text (a comma lost, two
// names traded, a name damaged into another's), mended by place to the catalogue's names: each
// column of the text in its order (a name whose comma was lost taken apart), every field's place
// named as the catalogue names it, so that SQLite reads each record's values under their own
// fields; empty when the fields stand at their places or the row id's text is damaged. A text
// that SQLite cannot read (`parses` false: an extra comma, the closing parenthesis gone) is made
// again from its columns in their order, whatever else it says.
QByteArray mendedTableText(QByteArrayView sql, const TableMeta& table, bool parses = true);

// A catalogue's table t made good where its rows disagree with the file's own definitions of
// it (`definitions`: type, name and text of its table, indexes and triggers, as SQLite lists
// them): a field's name, kind or size taken from the table's text, the program's definition of
// the table (`program`, may be null) or the sizes the triggers hold, whichever makes the file's
// definitions again. True when t was changed; t stays as it is when nothing does.
bool madeGood(TableMeta& t, const QVector<std::array<QByteArray, 3>>& definitions, bool triggers,
              const TableMeta* program);

// An index's order index, and for a unique one the index that refuses equal keys.
QByteArray indexDdl(const QByteArray& schema, const TableMeta& table, const IndexMeta& index);
// "CREATE TABLE name(_rt_rid INTEGER PRIMARY KEY", for the caller to go on with the fields.
QByteArray tableDdl(const QByteArray& name);

// The catalogue's rows: statements that add them, their binding, and their reading.
QByteArray tableRowSql(const QByteArray& schema);
QByteArray fieldRowSql(const QByteArray& schema);
QByteArray indexRowSql(const QByteArray& schema);
void bindTableRow(sqlite3_stmt* s, int id, const QString& name, int nextCol, int nextIndex, std::int64_t lastRid);
void bindFieldRow(sqlite3_stmt* s, int table, const FieldMeta& f);
void bindIndexRow(sqlite3_stmt* s, int table, const IndexMeta& ix);
// The columns of a field's and of an index's row as the readers take them, from `first` on.
constexpr const char* kFieldColumns = "col, name, type, size, azl, req, ord";
constexpr const char* kIndexColumns = "idx, name, uniq, prim, cols";

FieldMeta fieldRow(sqlite3_stmt* s, int first);
IndexMeta indexRow(sqlite3_stmt* s, int first);

}   // namespace rt::db::detail
