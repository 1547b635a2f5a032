#pragma once
// A job site on disk for the search tests: the databases each test asks for, built from the table
// definitions, rows added by field name, and the driver as the desktop.

#include "support/driver.h"

#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <functional>
#include "support/values.h"

namespace rt::db {
inline void PrintTo(const Value& v, std::ostream* os) { *os << '"' << v.toString().toStdString() << '"'; }
}   // namespace rt::db

namespace searchtest {

using rt::db::Value;
using Row = QList<QPair<QString, Value>>;

inline const QString kBlank = QStringLiteral(" ");

using rt::test::i16;
using rt::test::i32;

class SearchTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    QTemporaryDir tmp;
    QString site = tmp.filePath(QStringLiteral("site"));
    QString user = tmp.filePath(QStringLiteral("user"));

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(site);
        QDir().mkpath(user);
        d.setCurrentFolder(tmp.path());
    }

    QString file(const QString& dbName, const QString& folder = QString()) const
    {
        return QDir(folder.isEmpty() ? site : folder).filePath(dbName + QStringLiteral(".mdb"));
    }
    void makeDb(const QString& dbName, const QString& folder = QString()) const
    {
        rt::schema::createDatabase(file(dbName, folder), dbName);
    }
    void addRow(const QString& dbName, const QString& table, const Row& row, const QString& folder = QString()) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(file(dbName, folder)).openRecordset(table);
        rs.addNew();
        for (const auto& [field, value] : row) rs[field].setValue(value);
        rs.update();
        ws.close();
    }
    // The value of `field` on the row that `bookmark` names, read through a recordset of the
    // caller's own, as a window positions its recordset on a lookup's answer.
    Value fieldAt(const QString& dbName, const QString& table, const QString& bookmark, const QString& field,
                  const QString& folder = QString()) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(file(dbName, folder)).openRecordset(table);
        rs.setBookmark(bookmark);
        const Value v = rs[field].value();
        ws.close();
        return v;
    }

    // The search window's captions of grid column `col`, rows 0 to 11, while it is up.
    QStringList column(int col) const
    {
        static const char* const names[] = {"lblCOL0", "lblCol1", "lblCol2", "lblCol3",
                                            "lblCol4", "lblCOL5", "lblCOL6"};
        QStringList out;
        for (int r = 0; r < 12; ++r) out << d.text(QString::fromLatin1(names[col]), r);
        return out;
    }
    // The grid row painted yellow (-1 when none).
    int highlighted() const
    {
        for (int r = 0; r < 12; ++r)
            if (d.backColor(QStringLiteral("lblCOL0"), r) == rt::ui::RGB(255, 255, 0)) return r;
        return -1;
    }
};

}   // namespace searchtest
