#pragma once
// The tables of a floor as the program has them: a plain SQLite copy of a database file of the
// table engine with every table, every field and every row, and one index for each of the table's
// indexes on the same fields (text keys compared without regard to case, unique where the
// engine's is). Nothing of the engine's own is copied (its row numbers, key columns, catalogue and
// triggers), so a floor reads and writes what the program reads and writes, with the same indexes
// to keep, done directly on SQLite.

#include "platform/db/engine.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace rtbench {

// `name` quoted as an SQL name.
inline QByteArray sqlName(const QString& name)
{
    QByteArray n = name.toUtf8();
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

// Writes `floorFile` afresh as the plain copy of the engine's file `engineFile`: of every table, or
// of the tables named in `only`.
inline void copyAsPlainTables(const QString& engineFile, const QString& floorFile, const QStringList& only = {})
{
    struct Table {
        QString name;
        QList<QByteArray> fields;
        QList<QByteArray> indexes;   // the CREATE INDEX statements
    };
    QList<Table> tables;
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFLOORCOPY"));
        const rt::db::TableDefs defs = ws.openDatabase(engineFile).tableDefs();
        for (int t = 0; t < defs.count(); ++t) {
            const rt::db::TableDef def = defs.item(t);
            if (!only.isEmpty() && !only.contains(def.name(), Qt::CaseInsensitive)) continue;
            Table table{def.name(), {}, {}};
            QHash<QString, bool> isText;
            const rt::db::Fields fields = def.fields();
            for (int f = 0; f < fields.count(); ++f) {
                const rt::db::Field field = fields.item(f);
                table.fields << sqlName(field.name());
                isText.insert(field.name().toUpper(), field.type() == rt::db::FieldType::Text ||
                                                          field.type() == rt::db::FieldType::Memo);
            }
            const rt::db::Indexes indexes = def.indexes();
            for (int i = 0; i < indexes.count(); ++i) {
                const rt::db::Index index = indexes.item(i);
                QByteArray keys;
                for (const QString& key : index.fieldNames()) {
                    if (!keys.isEmpty()) keys += ',';
                    keys += sqlName(key);
                    if (isText.value(key.toUpper())) keys += " COLLATE NOCASE";
                }
                table.indexes << "CREATE " + QByteArray(index.unique() || index.primary() ? "UNIQUE " : "") +
                                     "INDEX " + sqlName(def.name() + u'_' + index.name()) + " ON " +
                                     sqlName(def.name()) + "(" + keys + ")";
            }
            tables << table;
        }
        ws.close();
    }
    QFile::remove(floorFile);
    sqlite3* db = nullptr;
    sqlite3_open(floorFile.toUtf8().constData(), &db);
    const auto run = [db](const QByteArray& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "floor copy: %s: %s\n", err ? err : "?", sql.left(200).constData());
            sqlite3_free(err);
        }
    };
    QByteArray file = engineFile.toUtf8();
    file.replace('\'', "''");
    run("ATTACH '" + file + "' AS engine; BEGIN");
    for (const Table& t : tables) {
        const QByteArray name = sqlName(t.name), fields = t.fields.join(',');
        run("CREATE TABLE main." + name + "(" + fields + ")");
        run("INSERT INTO main." + name + " SELECT " + fields + " FROM engine." + name + " ORDER BY rowid");
        for (const QByteArray& index : t.indexes) run(index);
    }
    run("COMMIT; DETACH engine");
    sqlite3_close(db);
}

// What the program writes for a Null it reads through its null-safe read (qvNullCheck, src/core):
// the field's typed default as the engine stores it (blanks of the field's size for text, one
// blank for memo, 0 for numbers and Booleans, 1 January 1900 for dates), so that a floor that
// copies rows so writes the same values. Binary fields are copied as they are.
struct NullDefault {
    enum Kind { Keep, Integer, Real, Text } kind = Keep;
    QByteArray text;
    void bind(sqlite3_stmt* s, int i) const
    {
        if (kind == Integer) sqlite3_bind_int(s, i, 0);
        else if (kind == Real) sqlite3_bind_double(s, i, 0.0);
        else if (kind == Text) sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_STATIC);
        else sqlite3_bind_null(s, i);
    }
};

// The defaults of the fields of `table` in the engine's file `engineFile`, by the columns of
// `columns` (a statement over the floor's copy of the table), found once outside a floor's timing.
inline std::vector<NullDefault> nullDefaults(const QString& engineFile, const QString& table, sqlite3_stmt* columns)
{
    std::vector<NullDefault> out(size_t(sqlite3_column_count(columns)));
    auto ws = rt::db::Workspace::create(QStringLiteral("wksFLOORDEFAULTS"));
    const rt::db::Fields fields = ws.openDatabase(engineFile).tableDefs().item(table).fields();
    for (size_t c = 0; c < out.size(); ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(columns, int(c)));
        if (!fields.contains(name)) continue;
        const rt::db::Field field = fields[name];
        NullDefault& d = out[c];
        switch (field.type()) {
        case rt::db::FieldType::Boolean:
        case rt::db::FieldType::Byte:
        case rt::db::FieldType::Integer:
        case rt::db::FieldType::Long:
        case rt::db::FieldType::Currency: d.kind = NullDefault::Integer; break;
        case rt::db::FieldType::Single:
        case rt::db::FieldType::Double: d.kind = NullDefault::Real; break;
        case rt::db::FieldType::Date: d = {NullDefault::Text, "1900-01-01"}; break;
        case rt::db::FieldType::Text: d = {NullDefault::Text, QByteArray(field.size(), ' ')}; break;
        case rt::db::FieldType::Memo: d = {NullDefault::Text, " "}; break;
        default: break;
        }
    }
    ws.close();
    return out;
}

}   // namespace rtbench
