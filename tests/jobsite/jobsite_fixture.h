#pragma once
// A small suite on disk for the job-site tests: a program folder (the current folder while a test
// runs) and a job-site folder, with the databases each test asks for built from the table
// definitions, and row helpers. Drive prefixes ("C:\...") stand for a home folder inside the same
// temporary folder.

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>

namespace jstest {

using rt::db::Value;

using rt::test::addRow;
using rt::test::Row;
using rt::test::RowMap;
using rt::test::rowsOf;

struct Folders : rt::test::ProgramFolder {
    QString site = folder(QStringLiteral("site"));

    QString inSite(const QString& name) const { return QDir(site).filePath(name); }

    void makeSiteDb(const QString& dbName) const
    {
        rt::schema::createDatabase(inSite(dbName + QStringLiteral(".mdb")), dbName);
    }
};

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

}   // namespace jstest
