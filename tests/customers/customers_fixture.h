#pragma once
// A job site and a user folder on disk for the customer, shop-employee and inventory-search
// windows: "CVLRGT.mdb" and "CVLBNW.mdb" in the job-site folder, "CVLUSER.mdb" in the user folder,
// rows added by field name, and the driver as the desktop.

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include "support/values.h"

namespace customerstest {

using rt::db::Value;
using rt::test::Row;
using rt::test::RowMap;

using rt::test::i32;

struct Site : rt::test::ProgramFolder {
    QString site = folder(QStringLiteral("site"));
    QString user = folder(QStringLiteral("user"));

    QString rgt() const { return QDir(site).filePath(QStringLiteral("CVLRGT.mdb")); }
    QString bnw() const { return QDir(site).filePath(QStringLiteral("CVLBNW.mdb")); }
    QString cvluser() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }
};

class CustomersTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    Site s;

    void SetUp() override
    {
        ASSERT_TRUE(s.tmp.isValid());
        d.setCurrentFolder(s.program);
        rt::schema::createDatabase(s.rgt(), QStringLiteral("CVLRGT"));
        rt::schema::createDatabase(s.bnw(), QStringLiteral("CVLBNW"));
        rt::schema::createUserFolder(s.user);
    }
    void TearDown() override
    {
        d.closeWindows();
    }

    void add(const QString& file, const char* table, const Row& row) const
    {
        rt::test::addRow(file, QString::fromLatin1(table), row);
    }
    QList<RowMap> rows(const QString& file, const char* table, const char* index = "") const
    {
        return rt::test::rowsOf(file, QString::fromLatin1(table), QString::fromLatin1(index));
    }
    void customer(int tag, const QString& number, const QString& name, const Row& more = {}) const
    {
        Row row{{"CUSTAG", i32(tag)}, {"CUSNO", number}, {"Name", name}};
        row << more;
        add(s.rgt(), "CUSTOMERS", row);
    }
    // Customers 1 to n named "Customer 01" ... in name order, numbered "C01" ...
    void customers(int n) const
    {
        for (int i = 1; i <= n; ++i)
            customer(i, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Customer %1").arg(i, 2, 10, QLatin1Char('0')));
    }
};

}   // namespace customerstest
