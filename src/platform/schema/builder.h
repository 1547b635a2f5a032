#pragma once
// Databases built from the table definitions: one table, one database, the definitions database,
// and whole folders (program folder, network folder, user folder, job site) for tests and the
// demo. The routines create tables and indexes only; rows are the callers'.
//
// Engine failures reach the caller as rt::db::Error; a database or table that the catalogue does
// not define is a SchemaError.

#include "platform/schema/catalog.h"

#include <QString>
#include <QStringList>

namespace rt::db {
class Database;
}

namespace rt::schema {

// Creates the database file `path` with every table of `dbName` when the file does not exist;
// otherwise opens it and adds the tables of `dbName` that it lacks (tables it has are left as
// they are).
void createDatabase(const QString& path, const QString& dbName, const Catalog& catalog = Catalog::builtin());

// Where createDatabase keeps a copy of each new database it builds from the built-in definitions,
// to copy it instead of building it again the next time (a test run builds thousands of files
// alike, in many processes); empty, the default: nothing is kept. Meant for a folder that only
// one build of the program uses.
void setTemplateFolder(const QString& folder);

// Appends table `table` of database `dbName` to the open database: its fields in their order
// (text fields allow empty text) and then its indexes. Fails when the database has the table.
void createTable(rt::db::Database& db, const QString& dbName, const QString& table,
                 const Catalog& catalog = Catalog::builtin());

// Replaces the rows of DATABASES, NEWDEF and NEWINDEXES of an open definitions database with the
// catalogue: DATABASES in catalogue order, one NEWDEF row per field, one NEWINDEXES row per
// index with KEYSTRING, IKEY01..IKEY10 (20 blanks in a column without a key field) and IUNIQUE.
void fillDefinitionTables(rt::db::Database& cvldef, const Catalog& catalog = Catalog::builtin());

// Creates in `folder` (which must exist) every database of the given path code that the
// definition update would create for module "E", and answers their paths. Existing files gain
// only their missing tables.
QStringList createDatabases(const QString& folder, const QString& pathCode,
                            const Catalog& catalog = Catalog::builtin());

// The folders of a suite, each built from its path code:
QStringList createJobSite(const QString& folder, const Catalog& catalog = Catalog::builtin());      // DBPATHS
QStringList createUserFolder(const QString& folder, const Catalog& catalog = Catalog::builtin());   // CVLUSER
QStringList createNetFolder(const QString& folder, const Catalog& catalog = Catalog::builtin());    // NETPATH
// The program folder: its path databases and "CVLDEF.mdb" with its definition tables filled.
QStringList createProgramFolder(const QString& folder, const Catalog& catalog = Catalog::builtin());

// The reference copies the definition refresh reads: every database of the catalogue at its
// FILLLOC folder (made when missing; "C:\..." lies under the home folder) under its ALTDBNAME or
// DBNAME; existing files gain only their missing tables. Answers their paths.
QStringList createReferenceCopies(const Catalog& catalog = Catalog::builtin());

}   // namespace rt::schema
