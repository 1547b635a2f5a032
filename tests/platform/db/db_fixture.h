#pragma once
// A temporary folder with databases built through the engine itself.

#include "platform/db/engine.h"
#include "platform/db/paths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <ostream>

namespace rt::db {
inline void PrintTo(const Value& v, std::ostream* os)
{
    *os << "kind " << int(v.kind()) << " '" << v.toString().toStdString() << "'";
}
}  // namespace rt::db

namespace rt::db::testing {

struct FieldSpec {
    const char* name;
    FieldType type;
    int size = 0;
};

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ws = Workspace::create(QStringLiteral("wksTEST"));
    }
    void TearDown() override { ws.close(); }

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Creates (or opens) a database and adds a table with the fields and one index per entry of
    // indexes (name, key fields).
    static TableDef addTable(Database& db, const QString& table, std::initializer_list<FieldSpec> fields,
                             std::vector<std::pair<QString, QStringList>> indexes = {}, bool unique = false)
    {
        TableDef td = db.createTableDef(table);
        for (const auto& f : fields) {
            Field fd = td.createField(QString::fromLatin1(f.name), f.type, f.size);
            if (f.type == FieldType::Text || f.type == FieldType::Memo) fd.setAllowZeroLength(true);
            td.fields().append(fd);
        }
        for (const auto& [name, keys] : indexes) {
            Index ix = td.createIndex(name);
            for (const QString& k : keys) ix.fields().append(ix.createField(k));
            ix.setUnique(unique);
            td.indexes().append(ix);
        }
        db.tableDefs().append(td);
        return td;
    }

    // A new database with the counter table TAGS (NEXTTAG Long), empty.
    Database makeTags(const QString& name)
    {
        Database db = ws.createDatabase(path(name));
        addTable(db, QStringLiteral("TAGS"), {{"NEXTTAG", FieldType::Long}});
        return db;
    }

    // The rows of a table in the order of one of its indexes, as "bookmark:value" entries of a field.
    static QStringList inOrder(const Database& db, const QString& table, const QString& index, const QString& field)
    {
        Recordset rs = db.openRecordset(table);
        rs.setIndex(index);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << rs.bookmark() + QLatin1Char(':') + rs[field].value().toString();
        return out;
    }

    static void add(Recordset& rs, std::initializer_list<std::pair<const char*, Value>> values)
    {
        rs.addNew();
        for (const auto& [name, v] : values) rs[QString::fromLatin1(name)].setValue(v);
        rs.update();
    }

    QTemporaryDir dir;
    Workspace ws;
};

}  // namespace rt::db::testing
