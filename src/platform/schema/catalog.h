#pragma once
// The table definitions of every database of the suite, read from the text files of schema/:
//
//   DATABASES.txt          one line per database:
//                          DBNAME | PATHCODE | Modules | Optional | ONLYONCE | FILLLOC | ALTDBNAME | DBDESC
//   <DBNAME>/<TABLE>.txt   one file per table:
//                          FIELD <name> <type> [<text size>]   (in ordinal order)
//                          INDEX <name> <key field> [<key field> ...]
//                          UNIQUE <name> <key field> [<key field> ...]   (an index no two rows share)
//                          PRIMARY <name> <key field> [<key field> ...]  (the table's one primary
//                                                   index: unique, and no key takes Null or an empty text)
//                          A file whose first line is FROM <database> [<table>] takes every field
//                          and index of that table (default: the file's own name) and adds the
//                          FIELD and INDEX lines that follow.
//   DERIVED.txt            DBNAME | FROM: the database takes every table of FROM that it does not
//                          define in its own folder (optional file).
//
// "#" starts a comment line. Names keep their spelling and are matched without regard to case.
// The files are built into the program, so Catalog::builtin() needs no source tree.

#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace rt::schema {

// A definition that cannot be read. file and line name the offending place (line 0: the file or
// folder as a whole); what() gives "file:line: message".
class SchemaError : public std::runtime_error {
public:
    SchemaError(const QString& file, int line, const QString& message);
    const QString& file() const { return file_; }
    int line() const { return line_; }
    const QString& message() const { return message_; }

private:
    QString file_;
    int line_ = 0;
    QString message_;
};

// Type names of the files ("Text", "Long" ...), matched without regard to case.
QString typeName(rt::db::FieldType type);
std::optional<rt::db::FieldType> typeFromName(const QString& name);
// The size the engine reports for a field of a type other than Text (Boolean 1, Long 4, Memo 0 ...).
int fixedSize(rt::db::FieldType type);

struct FieldSpec {
    QString name;
    rt::db::FieldType type = rt::db::FieldType::Text;
    int size = 0;   // the defined size of a text field, the engine's size of any other type
    int opos = 0;   // 1, 2, ... in file order
};

struct IndexSpec {
    QString name;
    QStringList keys;            // field names in key order, spelled as their fields
    bool unique = false;         // no two rows share the key
    bool primary = false;        // the table's primary index (unique too): no key field takes Null
    QString keyString() const;   // the keys joined with no separator
};

struct TableSpec {
    QString dbName;
    QString name;
    QList<FieldSpec> fields;
    QList<IndexSpec> indexes;

    const FieldSpec* field(const QString& name) const;
    const IndexSpec* index(const QString& name) const;
};

struct DatabaseSpec {
    QString dbName;
    QString pathCode;
    QString modules;
    bool optional = false;
    bool onlyOnce = false;
    QString fillLoc;
    QString altDbName;
    QString desc;

    QString fileName() const { return dbName + ".mdb"; }
    // Whether the definition update creates the file when it is missing, for the given module
    // id: "A" in Modules makes it required, else it is required when not optional and the
    // module's id occurs in Modules.
    bool requiredFor(const QString& moduleId) const;
};

class Catalog {
public:
    // The definitions built into the program. Throws SchemaError when they do not read.
    static const Catalog& builtin();
    // Reads the definitions of a folder laid out like schema/ (a resource path works too).
    // Throws SchemaError naming the file and line of the first fault.
    static Catalog load(const QString& dir);

    // In the order of DATABASES.txt.
    QList<DatabaseSpec> databases() const { return databases_; }
    const DatabaseSpec* database(const QString& dbName) const;
    // Null when the database or the table is not defined.
    const TableSpec* table(const QString& dbName, const QString& name) const;
    // The tables of a database, ordered by name; empty for a database without tables.
    QList<TableSpec> tables(const QString& dbName) const;

private:
    // The databases that DERIVED.txt lists as taking every table of another that they do not
    // define themselves.
    void deriveDatabases(const QString& path);
    int databaseOrder(const QString& dbName) const;

    QList<DatabaseSpec> databases_;
    QList<TableSpec> tables_;   // grouped by database, each group ordered by table name
};

}   // namespace rt::schema
