#pragma once
// Internal: the engine's earlier layouts of a file and their conversion to the present one
// (layouts.cpp), each on a connection of its own; and the present layout's key columns, indexes
// and triggers made so, as a conversion or a repair makes them. Not to be confused with
// coerce.cpp, which converts values into the kinds of fields.

#include "store_p.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>

namespace rt::db::detail {

// The key columns and indexes of a table as the present layout has them, without triggers;
// `leftOut`: rows that repeat a unique key are deleted, the first in row order kept, and counted.
void buildKeys(sqlite3* db, const TableMeta& meta, std::int64_t* leftOut = nullptr);
// The triggers of a table for other tools' writes.
void makeTriggers(sqlite3* db, const TableMeta& t);
// The columns of a table as the file has them, quoted.
QSet<QByteArray> quotedColumns(sqlite3* db, const QString& table);
// "_rt_single": the stored form of a Single as the engine writes it now (see singleDecimal).
void singleDecimalFunction(sqlite3_context* c, int, sqlite3_value** v);

// Whether the format is one of the earlier layouts; those that can be read and written as they
// are; the layouts a compaction or a repair copies as they are.
bool earlierFormat(const QByteArray& format);
bool readsAsItIs(const QByteArray& format);
bool copiedFormat(const QByteArray& format);
// Brings a file of an earlier layout to the present one; answers the format it has now.
QByteArray convertEarlier(sqlite3* db, QByteArray format, const QString& path);
// The conversion when a session opens a file of an earlier layout (see layouts.cpp).
void convertOnOpen(const QString& path, Store::FileId id, const QByteArray& format);

}   // namespace rt::db::detail
