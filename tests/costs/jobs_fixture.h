#pragma once
// A job site and a user folder on disk for the company and job windows: "MAIN.mdb", "CVLSYS.mdb"
// and "CVLRGT.mdb" in the job-site folder, "CVLUSER.mdb" in the user folder, rows added by field
// name, and the driver as the desktop. The program folder (with its "CVLMedia" folder) is the
// current folder.

#include "costs/frmCVLJOB01.h"
#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>

#include <memory>
#include "support/values.h"

namespace jobstest {

using rt::db::Value;
using rt::test::Row;
using rt::test::RowMap;

using rt::test::i16;

struct Site : rt::test::ProgramFolder {
    QString site = folder(QStringLiteral("site"));
    QString user = folder(QStringLiteral("user"));

    QString main() const { return QDir(site).filePath(QStringLiteral("MAIN.mdb")); }
    QString sys() const { return QDir(site).filePath(QStringLiteral("CVLSYS.mdb")); }
    QString cvluser() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }
};

class JobsTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    Site s;
    std::unique_ptr<frmCVLJOB01> list;

    // Shows the job list of the site as the module `moduleId` opens it (database tag 1).
    void openList(const QString& moduleId = QStringLiteral("E"))
    {
        list = std::make_unique<frmCVLJOB01>();
        list->strDATAPATH = s.site;
        list->strUSERPATH = s.user;
        list->strMODULEID = moduleId;
        list->lngDBTAG = 1;
        d.show(*list);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s.tmp.isValid());
        d.setCurrentFolder(s.program);
        QDir(s.program).mkpath(QStringLiteral("CVLMedia"));
        rt::schema::createDatabase(s.main(), QStringLiteral("MAIN"));
        rt::schema::createDatabase(s.sys(), QStringLiteral("CVLSYS"));
        rt::schema::createDatabase(QDir(s.site).filePath(QStringLiteral("CVLRGT.mdb")), QStringLiteral("CVLRGT"));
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
    // The job site's job-number width and type.
    void jobNumbers(int size, const char* type) const
    {
        add(s.sys(), "SYSSETTINGS", {{"JOBNOSIZE", i16(size)}, {"JOBNOTYPE", type}});
    }
    void company(int cono, const QString& name) const
    {
        add(s.main(), "COLIST", {{"CONO", i16(cono)}, {"CONAME", name}});
    }
    void job(int cono, const QString& jobno, const QString& name, const Row& more = {}) const
    {
        Row row{{"CONO", i16(cono)}, {"JOBNO", jobno}, {"JOBNAME", name}};
        row << more;
        add(s.main(), "JOBLIST", row);
    }
};

}   // namespace jobstest
