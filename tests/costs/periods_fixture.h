#pragma once
// A job site on disk for the period-ending tests: "MAIN.mdb", "CVLSYS.mdb" and, when asked,
// "CVLRGT.mdb" built from the table definitions, periods added by their dates, and the driver as
// the desktop. The program folder is the current folder while a test runs.

#include "support/driver.h"
#include "support/programfolder.h"

#include "core/qvdate.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include "support/values.h"

namespace petest {

using rt::db::Value;
using rt::test::addRow;
using rt::test::Row;
using rt::test::RowMap;
using rt::test::rowsOf;

using rt::test::i16;

class PeriodTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder pf;
    QString site = pf.folder(QStringLiteral("site"));

    void SetUp() override
    {
        ASSERT_TRUE(pf.tmp.isValid());
        d.setCurrentFolder(pf.program);
        makeDb(QStringLiteral("MAIN"));
        makeDb(QStringLiteral("CVLSYS"));
    }
    QString db(const QString& name) const { return QDir(site).filePath(name + QStringLiteral(".mdb")); }
    void makeDb(const QString& name) const { rt::schema::createDatabase(db(name), name); }
    QString main() const { return db(QStringLiteral("MAIN")); }

    // A period from `first` to `last` (mm/dd/yyyy) with its derived fields.
    void period(int tag, const QString& first, const QString& last, bool locked = false) const
    {
        Row row{{"PETAG", i16(tag)},
                {"FBDATE", first},
                {"FEDATE", last},
                {"LDATE", qvMakeDateKey(last)},
                {"TDATE", qvFormatLongDate(last)}};
        if (locked) row.append({"PELOCKED", Value(true)});
        addRow(main(), "PELIST", row);
    }
    // Weekly periods: tag 1 ends on `firstEnd`, each next one a week later.
    void weeks(int count, const QDate& firstEnd = QDate(2000, 1, 8)) const
    {
        for (int i = 0; i < count; ++i) {
            const QDate end = firstEnd.addDays(7 * i);
            period(i + 1, end.addDays(-6).toString("MM/dd/yyyy"), end.toString("MM/dd/yyyy"));
        }
    }
    void counter(int value) const { addRow(main(), "SYSTAGS", {{"PETAG", Value::longValue(value)}}); }
    int counterValue() const
    {
        const auto rows = rowsOf(main(), "SYSTAGS");
        return rows.isEmpty() ? -1 : rows[0]["PETAG"].toInteger();
    }
    QList<RowMap> periods() const { return rowsOf(main(), "PELIST", "PETAG"); }
};

inline QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")); }

}   // namespace petest
