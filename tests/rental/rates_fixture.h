#pragma once
// The rental site of rental_fixture.h with what the rate windows read besides: "MAIN.mdb" with
// company 1 and its job, "CVLSYS.mdb" with 8-character job numbers, customers 7 "C7" and 9 "C9",
// and the user's "CVLUSER.mdb" remembering the pair (and customer 7). Windows are opened as the
// menu opens them and closed before the folders go.

#include "rental_fixture.h"

#include "platform/ui/errorbox.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "support/values.h"

#include <QApplication>

namespace rentaltest {

using rt::test::kYellow;

class RateWindowsTest : public RentalSiteTest {
protected:
    QString user = f.folder(QStringLiteral("user"));

    void SetUp() override
    {
        RentalSiteTest::SetUp();
        rt::schema::createDatabase(file("MAIN.mdb"), QStringLiteral("MAIN"));
        rt::schema::createDatabase(file("CVLSYS.mdb"), QStringLiteral("CVLSYS"));
        rt::schema::createUserFolder(user);
        rt::test::addRow(file("CVLSYS.mdb"), QStringLiteral("SYSSETTINGS"),
                         {{"JOBNOSIZE", Value::integer(8)}, {"JOBNOTYPE", "C"}});
        rt::test::addRow(file("MAIN.mdb"), QStringLiteral("COLIST"),
                         {{"CONO", Value::integer(1)}, {"CONAME", "Acme Builders"}});
        rt::test::addRow(file("MAIN.mdb"), QStringLiteral("JOBLIST"),
                         {{"CONO", Value::integer(1)}, {"JOBNO", kJobNo}, {"JOBNAME", "North Yard"}});
        add("CUSTOMERS", {{"CUSTAG", 7}, {"CUSNO", "C7"}, {"Name", "Seven Paving"}});
        add("CUSTOMERS", {{"CUSTAG", 9}, {"CUSNO", "C9"}, {"Name", "Nine Haulage"}});
        // Every rate of a record the windows saved holds a value.
        for (const char* table : {"RGTRARDBLIST", "RGTRARCBLIST"}) {
            auto rs = rgt.openRecordset(QLatin1String(table));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs[QStringLiteral("IHRATE12")].setValue(Value(0.0f));
                rs[QStringLiteral("IHRATE24")].setValue(Value(0.0f));
                rs.update();
            }
        }
        rt::test::addRow(userDb(), QStringLiteral("RGTSETTINGS"),
                         {{"DBTAG", Value::longValue(1)},
                          {"CONOPAIR", Value::integer(1)},
                          {"JOBNOPAIR", kJobNo},
                          {"RGTCUSTAG", Value::longValue(kCusTag)}});
    }
    void TearDown() override
    {
        d.closeWindows();
        RentalSiteTest::TearDown();
    }

    QString file(const char* name) const { return QDir(site).filePath(QLatin1String(name)); }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }

    template <class W>
    W& open(std::unique_ptr<W>& w)
    {
        w = std::make_unique<W>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strMODULEID = "E";
        w->lngDBTAG = 1;
        d.show(*w);
        return *w;
    }
    QList<rt::test::RowMap> rows(const char* table, const char* index = "") const
    {
        return rt::test::rowsOf(siteFile(), QLatin1String(table), QLatin1String(index));
    }
    // The row of the browse bar (-1: none, -2: more than one), by the colour of a column's cells.
    int barRow(const char* column, int rows) const
    {
        int found = -1;
        for (int r = 0; r < rows; ++r)
            if (d.backColor(QLatin1String(column), r) == kYellow) found = found == -1 ? r : -2;
        return found;
    }
    const rt::ui::bwErrorBox* errors() const { return d.get<rt::ui::bwErrorBox>(QStringLiteral("bwErrorBox1")); }
};

}   // namespace rentaltest
