#pragma once
// A job site for the repair-order support tables: "CVLRGT.mdb" in the job-site folder and
// "CVLUSER.mdb" in the user folder, rows added by field name, and the driver as the desktop.

#include "support/driver.h"
#include "support/otheruser.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>

#include <functional>

namespace repairtest {

using rt::db::Value;
using rt::test::Row;
using rt::test::RowMap;

class RepairTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder p;
    QString site = p.folder(QStringLiteral("site"));
    QString user = p.folder(QStringLiteral("user"));

    QString rgt() const { return QDir(site).filePath(QStringLiteral("CVLRGT.mdb")); }

    void SetUp() override
    {
        ASSERT_TRUE(p.tmp.isValid());
        d.setCurrentFolder(p.program);
        rt::schema::createDatabase(rgt(), QStringLiteral("CVLRGT"));
        rt::schema::createUserFolder(user);
    }
    void TearDown() override
    {
        d.closeWindows();
    }
    void add(const char* table, const Row& row) const { rt::test::addRow(rgt(), QString::fromLatin1(table), row); }
    // Another user of the site, in sessions of their own.
    rt::test::OtherUser they() const { return rt::test::OtherUser(rgt()); }
    // Runs `during` while another user holds the tag counter row, so no tag can be drawn.
    void withCounterHeld(const std::function<void()>& during) const
    {
        they().holdingAdd(QStringLiteral("RGTTAGS"), {{"ROTTAG", Value::longValue(5)}}, during);
    }
    // The bookmark of the row of `table` (in `file`, else "CVLRGT.mdb") whose one-field index holds
    // `tag`, empty when there is none; a negative tag gives the table's first row.
    QString bookmarkIn(const QString& table, const QString& index, std::int32_t tag, const QString& file = {}) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIND"));
        QString b;
        {
            auto db = ws.openDatabase(file.isEmpty() ? rgt() : file);
            auto rs = db.openRecordset(table);
            if (tag >= 0) {
                rs.setIndex(index);
                rs.seek(QStringLiteral("="), {Value::longValue(tag)});
            }
            if (!rs.noMatch() && !rs.eof()) b = rs.bookmark();
        }
        ws.close();
        return b;
    }
    QList<RowMap> rows(const char* table, const char* index) const
    {
        return rt::test::rowsOf(rgt(), QString::fromLatin1(table), QString::fromLatin1(index));
    }
    // Another user's save of the row of `table` whose `index` holds `tag`: `values`, then what
    // `also` makes of the row.
    void theySet(const char* table, const char* index, int tag, const Row& values,
                 const std::function<void(rt::db::Recordset&)>& also = {}) const
    {
        they().change(QString::fromLatin1(table), tagged(index, tag), values, also);
    }
    // Another user's delete of that row.
    void theyDelete(const char* table, const char* index, int tag) const
    {
        they().remove(QString::fromLatin1(table), tagged(index, tag));
    }
    static rt::test::RowAt tagged(const char* index, int tag)
    {
        return rt::test::RowAt::key(QString::fromLatin1(index), Value::longValue(tag));
    }
};

}   // namespace repairtest
