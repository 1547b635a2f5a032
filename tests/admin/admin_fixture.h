#pragma once
// A job site for the maintenance utilities: "MAIN.mdb", "CVLRGT.mdb" and "CVLBNW.mdb" built from
// the table definitions, a user folder with "CVLUSER.mdb", row helpers and the driver as the
// desktop.

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QStringList>
#include "support/values.h"

namespace admintest {

using rt::db::Value;
using rt::test::addRow;
using rt::test::Row;
using rt::test::RowMap;
using rt::test::rowsOf;

using rt::test::i16;
using rt::test::i32;
inline QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")); }

class AdminTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder pf;
    QString site = pf.folder(QStringLiteral("site"));
    QString user = pf.folder(QStringLiteral("user"));

    void SetUp() override
    {
        ASSERT_TRUE(pf.tmp.isValid());
        d.setCurrentFolder(pf.program);
        for (const char* name : {"MAIN", "CVLRGT", "CVLBNW"}) makeDb(QString::fromLatin1(name));
        rt::schema::createDatabase(userDb(), QStringLiteral("CVLUSER"));
    }
    QString db(const QString& name) const { return QDir(site).filePath(name + QStringLiteral(".mdb")); }
    void makeDb(const QString& name) const { rt::schema::createDatabase(db(name), name); }
    QString main() const { return db(QStringLiteral("MAIN")); }
    QString rgt() const { return db(QStringLiteral("CVLRGT")); }
    QString bnw() const { return db(QStringLiteral("CVLBNW")); }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }

    // The REMARK of every row of a log table of the user database, in stored order.
    QStringList log(const QString& table) const
    {
        QStringList out;
        for (const RowMap& r : rowsOf(userDb(), table)) out << r[QStringLiteral("REMARK")].toString();
        return out;
    }
    // The captions of the eight log rows.
    QStringList rows(const QString& name = QStringLiteral("lblREMARKS")) const
    {
        QStringList out;
        for (int i = 0; i < 8; ++i) out << d.text(name, i);
        return out;
    }
};

}   // namespace admintest
