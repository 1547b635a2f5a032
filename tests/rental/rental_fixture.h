#pragma once
// A job site for the rental tests: "CVLRGT.mdb" built from the table definitions in a temporary
// folder, opened in one workspace, with a few equipment and rate rows, under the test driver.

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace rentaltest {

using rt::db::Value;
using rt::test::Row;

inline QDate date(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("MM/dd/yyyy"));
}

struct FeeRow {
    const char* start;
    const char* stop;
    int months, weeks, days;
    double byMonths;
    bool limit;
    int tierDays;
    const char* feeType;
    double byTiers;
};

// The fee table: daily 100, weekly 500, monthly 1500 (24-hour rates of "EX200"); method 1's
// months, weeks, days, amount and whether the 50-month limit is reached; method 2's days, fee type
// and amount.
inline const FeeRow kFeeTable[] = {
    {"01/01/2023", "01/31/2023", 1, 0, 0, 1500.00, false, 31, "Monthly", 1528.77},
    {"01/01/2023", "01/30/2023", 0, 4, 2, 2200.00, false, 30, "Monthly", 1479.45},
    {"01/01/2023", "02/01/2023", 1, 0, 1, 1600.00, false, 32, "Monthly", 1578.08},
    {"01/01/2023", "03/31/2023", 3, 0, 0, 4500.00, false, 90, "Monthly", 4438.35},
    {"02/01/2024", "02/29/2024", 1, 0, 0, 1500.00, false, 29, "Monthly", 1430.14},
    {"01/15/2023", "02/01/2023", 0, 2, 4, 1400.00, false, 18, "Weekly", 1285.71},
    {"01/15/2023", "02/14/2023", 0, 3, 10, 2500.00, false, 31, "Monthly", 1528.77},
    {"01/15/2023", "02/28/2023", 1, 2, 4, 2900.00, false, 45, "Monthly", 2219.18},
    {"01/02/2023", "03/01/2023", 1, 4, 3, 3800.00, false, 59, "Monthly", 2909.59},
    {"01/31/2023", "01/31/2023", 0, 0, 1, 100.00, false, 1, "Daily", 100.00},
    {"03/01/2023", "03/05/2023", 0, 0, 5, 500.00, false, 5, "Daily", 500.00},
    {"01/10/2023", "01/15/2023", 0, 0, 6, 600.00, false, 6, "Weekly", 428.57},
    {"01/10/2023", "01/16/2023", 0, 1, 0, 500.00, false, 7, "Weekly", 500.00},
    {"03/01/2023", "03/26/2023", 0, 3, 5, 2000.00, false, 26, "Weekly", 1857.14},
    {"03/01/2023", "03/27/2023", 0, 3, 6, 2100.00, false, 27, "Monthly", 1331.51},
    {"01/01/2023", "12/31/2027", 50, 0, 0, 75000.00, true, 1826, "Monthly", 90049.22},
    {"01/15/2023", "12/31/2027", 49, 2, 4, 74900.00, true, 1812, "Monthly", 89358.81},
};

// Equipment 10 "EX100" has default rates and customer rates; 11 "EX200" default rates only;
// 12 "EX300" none. Company 1, job "     100", customer 7.
inline constexpr std::int16_t kCono = 1;
inline const QString kJobNo = QStringLiteral("     100");
inline constexpr std::int32_t kCusTag = 7;

class RentalSiteTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder f;
    QString site = f.folder(QStringLiteral("site"));
    rt::db::Workspace ws;
    rt::db::Database rgt;

    void SetUp() override
    {
        d.setCurrentFolder(f.program);
        rt::schema::createDatabase(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")), QStringLiteral("CVLRGT"));
        ws = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        rgt = ws.openDatabase(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")));
        add("EQUIPMENT", {{"EQTAG", 10}, {"EQNO", "EX100"}, {"RNAME", "Excavator"}});
        add("EQUIPMENT", {{"EQTAG", 11}, {"EQNO", "EX200"}, {"RNAME", "Loader"}});
        add("EQUIPMENT", {{"EQTAG", 12}, {"EQNO", "EX300"}, {"RNAME", "Roller"}});
        // 24-hour rates 100 / 500 / 1500, 12-hour rates half of them.
        addRates("RGTRARDBLIST", 5, 10, 100, 500, 1500);
        addRates("RGTRARDBLIST", 6, 11, 100, 500, 1500);
        addRates("RGTRARCBLIST", 8, 10, 200, 900, 2500);
    }
    void TearDown() override { ws.close(); }

    void add(const char* table, const QList<QPair<const char*, Value>>& fields)
    {
        auto rs = rgt.openRecordset(QLatin1String(table));
        rs.addNew();
        for (const auto& [name, value] : fields) rs[QLatin1String(name)].setValue(value);
        rs.update();
    }

    // A rate record of equipment `eqTag` for the site's company and job (and customer, in the
    // customer table).
    void addRates(const char* table, std::int32_t rateTag, std::int32_t eqTag, float daily, float weekly,
                  float monthly)
    {
        QList<QPair<const char*, Value>> row{{"RATETAG", rateTag},    {"CONO", kCono},        {"JOBNO", kJobNo},
                                             {"EQTAG", eqTag},        {"RATE24D", daily},     {"RATE24W", weekly},
                                             {"RATE24M", monthly},    {"RATE12D", daily / 2}, {"RATE12W", weekly / 2},
                                             {"RATE12M", monthly / 2}};
        if (QLatin1String(table) == QLatin1String("RGTRARCBLIST")) row.append({"CUSTAG", kCusTag});
        add(table, row);
    }

    QString siteFile() const { return QDir(site).filePath(QStringLiteral("CVLRGT.mdb")); }
};

}   // namespace rentaltest
