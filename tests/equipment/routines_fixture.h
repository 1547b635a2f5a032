#pragma once
// A job site on disk for the cost, rate and inventory routines: databases built from the table
// definitions on first use, rows added by field, table recordsets opened in one workspace of the
// test as a calling window holds them, and the driver as the desktop answering the routines' boxes.

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include "support/values.h"

namespace eqtest {

using rt::db::Currency;
using rt::db::Recordset;
using rt::db::Value;
using rt::test::Row;
using rt::test::RowMap;

using rt::test::i16;
using rt::test::i32;
inline Value sng(double v) { return Value::single(v); }
inline Currency money(double v) { return Currency::fromDouble(v); }

class RoutineTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder pf;
    QString site = pf.folder(QStringLiteral("site"));
    rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksROUTINES"));

    void SetUp() override { d.setCurrentFolder(pf.program); }
    void TearDown() override { ws.close(); }

    // "<name>.mdb" of the site, built with every table of that database when it is not there yet.
    QString db(const QString& name) const
    {
        const QString path = QDir(site).filePath(name + QStringLiteral(".mdb"));
        if (!QFile::exists(path)) rt::schema::createDatabase(path, name);
        return path;
    }
    void add(const QString& dbName, const QString& table, const Row& row) const
    {
        rt::test::addRow(db(dbName), table, row);
    }
    QList<RowMap> rows(const QString& dbName, const QString& table, const QString& index = QString()) const
    {
        return rt::test::rowsOf(db(dbName), table, index);
    }
    // A table recordset of the test's workspace, as a window keeps it open.
    Recordset open(const QString& dbName, const QString& table)
    {
        if (!dbs_.contains(dbName)) dbs_.insert(dbName, ws.openDatabase(db(dbName)));
        return dbs_[dbName].openRecordset(table);
    }

private:
    QMap<QString, rt::db::Database> dbs_;
};

}   // namespace eqtest
