#pragma once
// A job site and a user folder for the usage windows that work beside the usage window: usage lines
// in the site's or the user's ETLIST, the periods and jobs they name, and the usage item counter.

#include "routines_fixture.h"

#include "platform/schema/builder.h"

#include <QDir>
#include <QFile>

namespace eqtest {

inline const QString kUsageJob = QStringLiteral("  100");

class UsageSiteTest : public RoutineTest {
protected:
    QString user = pf.userFolder(QStringLiteral("user"));

    // The user's "CVLUSER.mdb", built on first use.
    QString userDb() const
    {
        const QString path = QDir(user).filePath(QStringLiteral("CVLUSER.mdb"));
        if (!QFile::exists(path)) rt::schema::createDatabase(path, QStringLiteral("CVLUSER"));
        return path;
    }
    // The usage table of the site (`temp` false) or of the user.
    QString usageDb(bool temp) const { return temp ? userDb() : db(QStringLiteral("CVLRGT")); }

    // A usage line: equipment 5 of company 1, job 100 unless the row names others.
    void addLine(bool temp, int tag, const Row& more)
    {
        Row row{{"ETTAG", i32(tag)},     {"EQTAG", i32(5)},     {"CONO", i16(1)},  {"JOBNO", kUsageJob},
                {"FDATE", "01/03/2024"}, {"LDATE", "20240103"}, {"PETAG", i16(1)}, {"ET", sng(8)}};
        for (const auto& [field, value] : more) {
            bool replaced = false;
            for (auto& [f, v] : row)
                if (f == field) {
                    v = value;
                    replaced = true;
                }
            if (!replaced) row.append({field, value});
        }
        rt::test::addRow(usageDb(temp), QStringLiteral("ETLIST"), row);
    }
    QList<RowMap> lines(bool temp) const
    {
        return rt::test::rowsOf(usageDb(temp), QStringLiteral("ETLIST"), QStringLiteral("ETTAG"));
    }

    // Periods ending on the Sundays 01/07/2024 (tag 1) and 01/14/2024 (tag 2).
    void addPeriods()
    {
        add("MAIN", "PELIST", {{"PETAG", i16(1)}, {"FEDATE", "01/07/2024"}, {"LDATE", "20240107"}});
        add("MAIN", "PELIST", {{"PETAG", i16(2)}, {"FEDATE", "01/14/2024"}, {"LDATE", "20240114"}});
    }
    // The usage item counter: the next number it gives.
    void setNextTag(int next) { add("CVLRGT", "RGTTAGS", {{"ETTAG", i32(next)}}); }
};

}   // namespace eqtest
