#pragma once
// A small suite on disk for the job-site tests: a program folder (the current folder while a test
// runs) and a job-site folder, with the databases each test asks for built from the table
// definitions, and row helpers. Drive prefixes ("C:\...") stand for a home folder inside the same
// temporary folder.

#include "support/driver.h"

#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>

namespace jstest {

using rt::db::Value;

// Rows as lists of (field, value) pairs.
using Row = QList<QPair<QString, Value>>;
using RowMap = QMap<QString, Value>;

struct Folders {
    QTemporaryDir tmp;
    QString program = tmp.filePath(QStringLiteral("program"));
    QString site = tmp.filePath(QStringLiteral("site"));
    QString home = tmp.filePath(QStringLiteral("home"));

    Folders()
    {
        for (const QString& f : {program, site, home}) QDir().mkpath(f);
        rt::paths::setHomeOverride(home);
    }
    ~Folders() { rt::paths::setHomeOverride(QString()); }

    QString inProgram(const QString& name) const { return QDir(program).filePath(name); }
    QString inSite(const QString& name) const { return QDir(site).filePath(name); }

    void makeProgramDb(const QString& dbName) const
    {
        rt::schema::createDatabase(inProgram(dbName + QStringLiteral(".mdb")), dbName);
    }
    void makeSiteDb(const QString& dbName) const
    {
        rt::schema::createDatabase(inSite(dbName + QStringLiteral(".mdb")), dbName);
    }
};

inline void addRow(const QString& file, const QString& table, const Row& row)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(file).openRecordset(table);
    rs.addNew();
    for (const auto& [field, value] : row) rs[field].setValue(value);
    rs.update();
    ws.close();
}

inline void addRows(const QString& file, const QString& table, const QList<Row>& rows)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(file).openRecordset(table);
    ws.beginTrans();
    for (const Row& row : rows) {
        rs.addNew();
        for (const auto& [field, value] : row) rs[field].setValue(value);
        rs.update();
    }
    ws.commitTrans();
    ws.close();
}

// Every row of a table in stored order (or in the order of `index`), each field by name.
inline QList<RowMap> rowsOf(const QString& file, const QString& table, const QString& index = QString())
{
    QList<RowMap> rows;
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(file).openRecordset(table);
    if (!index.isEmpty()) rs.setIndex(index);
    const auto fields = rs.fields();
    while (!rs.eof()) {
        RowMap row;
        for (int i = 0; i < fields.count(); ++i) row.insert(fields.item(i).name(), fields.item(i).value());
        rows << row;
        rs.moveNext();
    }
    ws.close();
    return rows;
}

// A test with the driver and the folders; the program folder is the current folder.
class JobSiteTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    Folders f;

    void SetUp() override
    {
        ASSERT_TRUE(f.tmp.isValid());
        d.setCurrentFolder(f.program);
    }
};

// CR LF joined lines, as the boxes show them.
inline QString lines(const QStringList& l)
{
    return l.join(QStringLiteral("\r\n"));
}

}  // namespace jstest
