#pragma once
// A job site for the equipment master's windows: "MAIN.mdb", "CVLSYS.mdb" (job numbers of width 8,
// type "C" unless a test says otherwise) and "CVLRGT.mdb" in the job-site folder, "CVLUSER.mdb" in
// the user folder, equipment rows added by field name, and the driver as the desktop.

#include "support/driver.h"
#include "support/othertool.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include "support/values.h"

namespace eqtest {

using rt::db::Value;
using rt::test::Row;
using rt::test::RowMap;

using rt::test::i16;
using rt::test::i32;

class EquipmentTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder s;
    QString site = s.folder(QStringLiteral("site"));
    QString user = s.userFolder(QStringLiteral("user"));

    QString main() const { return QDir(site).filePath(QStringLiteral("MAIN.mdb")); }
    QString rgt() const { return QDir(site).filePath(QStringLiteral("CVLRGT.mdb")); }

    void SetUp() override
    {
        ASSERT_TRUE(s.tmp.isValid());
        d.setCurrentFolder(s.program);
        rt::schema::createDatabase(main(), QStringLiteral("MAIN"));
        rt::schema::createDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("CVLSYS"));
        rt::schema::createDatabase(rgt(), QStringLiteral("CVLRGT"));
        rt::schema::createUserFolder(user);
        jobNumbers(8, "C");
    }
    void TearDown() override
    {
        d.closeWindows();
    }

    void jobNumbers(int size, const char* type)
    {
        const QString sys = QDir(site).filePath(QStringLiteral("CVLSYS.mdb"));
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(sys).openRecordset(QStringLiteral("SYSSETTINGS"));
        if (rs.eof())
            rs.addNew();
        else
            rs.edit();
        rs[QStringLiteral("JOBNOSIZE")].setValue(i16(size));
        rs[QStringLiteral("JOBNOTYPE")].setValue(QString::fromLatin1(type));
        rs.update();
        ws.close();
    }
    void add(const QString& file, const char* table, const Row& row) const
    {
        rt::test::addRow(file, QString::fromLatin1(table), row);
    }
    QList<RowMap> rows(const QString& file, const char* table, const char* index = "") const
    {
        return rt::test::rowsOf(file, QString::fromLatin1(table), QString::fromLatin1(index));
    }
    QList<RowMap> equipment() const { return rows(rgt(), "EQUIPMENT", "EQNO"); }
    void equip(int tag, const QString& eqno, const Row& more = {}) const
    {
        Row row{{"EQTAG", i32(tag)}, {"EQNO", eqno}, {"RNAME", QStringLiteral("Item ") + eqno}};
        row << more;
        add(rgt(), "EQUIPMENT", row);
    }
    // The bookmark of the equipment numbered `eqno`, " " when there is none.
    QString bookmarkOf(const QString& eqno) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("EQUIPMENT"));
        rs.setIndex(QStringLiteral("EQNO"));
        rs.seek(QStringLiteral("="), {eqno});
        const QString b = rs.noMatch() ? QStringLiteral(" ") : rs.bookmark();
        ws.close();
        return b;
    }
    // Runs SQL on CVLRGT.mdb with the stock sqlite3 tool and its triggers off (as a tool that
    // writes past the file's rules), then sets the changed fields to themselves with them on, so
    // that the file's order keys follow; answers what the tool said on its error output.
    QString withTriggersOff(const QString& sql, const QString& fields) const
    {
        return rt::test::writeAsOtherTool(rgt(), sql, QStringLiteral("UPDATE \"EQUIPMENT\" SET ") + fields);
    }
    // The counter the next equipment tag comes from.
    void eqCounter(int next) const { add(rgt(), "RGTTAGS", {{"EQTAG", i32(next)}}); }
};

}   // namespace eqtest
