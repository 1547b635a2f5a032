#pragma once
// A job site for the repair-order support tables: "CVLRGT.mdb" in the job-site folder and
// "CVLUSER.mdb" in the user folder, rows added by field name, and the driver as the desktop.

#include "support/driver.h"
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
    // Runs `during` while another user holds the tag counter row, so no tag can be drawn.
    void withCounterHeld(const std::function<void()>& during) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksOTHER"));
        auto db = ws.openDatabase(rgt());
        rt::db::testing::standForAnotherUser(ws);
        ws.beginTrans();
        auto tags = db.openRecordset(QStringLiteral("RGTTAGS"));
        tags.addNew();
        tags[QStringLiteral("ROTTAG")].setValue(Value::longValue(5));
        tags.update();
        during();
        ws.rollback();
        db.close();
        ws.close();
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
    // Another user's save, in a session of their own, of the row of `table` whose `index` holds
    // `tag`: `values`, then what `also` makes of the row.
    void theySet(const char* table, const char* index, int tag, const Row& values,
                 const std::function<void(rt::db::Recordset&)>& also = {}) const
    {
        theyChange(table, index, tag, [&](rt::db::Recordset& rs) {
            rs.edit();
            for (const auto& [field, value] : values) rs[field].setValue(value);
            if (also) also(rs);
            rs.update();
        });
    }
    // Another user's delete of that row.
    void theyDelete(const char* table, const char* index, int tag) const
    {
        theyChange(table, index, tag, [](rt::db::Recordset& rs) { rs.remove(); });
    }

private:
    void theyChange(const char* table, const char* index, int tag,
                    const std::function<void(rt::db::Recordset&)>& change) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksOTHER"));
        {
            auto rs = ws.openDatabase(rgt()).openRecordset(QString::fromLatin1(table));
            rs.setIndex(QString::fromLatin1(index));
            rs.seek(QStringLiteral("="), {Value::longValue(tag)});
            ASSERT_FALSE(rs.noMatch());
            change(rs);
        }
        ws.close();
    }
};

}  // namespace repairtest
