#pragma once
// Internal: the SQL of the engine's definitions and its catalogue rows (catalogue.cpp), for the
// definitions of a session ("d<slot>") as for files converted or rebuilt on a connection of their
// own ("main").

#include "store_p.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace rt::db::detail {

// A table's name in schema, quoted.
QByteArray qualified(const QByteArray& schema, const QString& table);
// Every numeric field of a table refuses a value that is no number from other tools: the
// triggers, dropped first (see catalogue.cpp).
QByteArray numberTriggers(const QByteArray& schema, int id, const QString& table, const QVector<FieldMeta>& fields);
// The key columns a table has, by field number, as a query over the table's name (?1) in `schema`.
QByteArray keyColumnsSql(const QByteArray& schema);
// A field's key column, added unless present, and filled.
QByteArray keyColumnDdl(const QByteArray& schema, const QString& table, int col, const QString& field, FieldType type,
                        bool present);
// The triggers that keep keys, count and highest row number right for other tools' writes.
QByteArray rowTriggers(const QByteArray& schema, int id, const QString& table, const QVector<FieldMeta>& fields,
                       const QVector<int>& keyed);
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

}  // namespace rt::db::detail
