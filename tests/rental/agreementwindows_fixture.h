#pragma once
// The rate windows' site (company 1 with its job, customers 7 and 9, the user's settings row of
// job site 1) with fee method 1 and what the agreement windows read besides: agreements and their
// lines added by number, invoices that bill them, and the tag list.

#include "rates_fixture.h"

#include "rental/frmRGTRA01.h"

#include "platform/ui/controls.h"

#include <memory>

namespace rentaltest {

inline constexpr int kGreen = rt::ui::RGB(0, 255, 0);
inline constexpr int kBlue = rt::ui::RGB(0, 100, 255);

class AgreementWindowsTest : public RateWindowsTest {
protected:
    std::unique_ptr<frmRGTRA01> list;

    // The agreement list of job site 1, as the menu opens it.
    frmRGTRA01& openList()
    {
        list = std::make_unique<frmRGTRA01>();
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        list->strUSERNAME = "tester";
        list->strMODULEID = "E";
        list->lngDBTAG = 1;
        d.show(*list);
        return *list;
    }
    // Back to the list after a window it opened has closed.
    void backToList()
    {
        d.settle();
        list->activate();
    }
    void SetUp() override
    {
        RateWindowsTest::SetUp();
        siteSetting("RGTRAMETHOD", Value::integer(1));
    }
    // A field of the job site's settings row (CVLSYS.mdb).
    void siteSetting(const char* field, const Value& value)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        auto rs = ws.openDatabase(file("CVLSYS.mdb")).openRecordset(QStringLiteral("SYSSETTINGS"));
        rs.moveFirst();
        rs.edit();
        rs[QLatin1String(field)].setValue(value);
        rs.update();
        ws.close();
    }

    // Agreement `tag` numbered `number`, of customer 7 on company 1 and its job.
    void agreement(std::int32_t tag, const QString& number, const QList<QPair<const char*, Value>>& more = {})
    {
        QList<QPair<const char*, Value>> row{{"RGTRATAG", tag},       {"RGTRANO", number}, {"RASTATUS", "Open"},
                                             {"FDATE", "03/01/2024"}, {"CUSTAG", kCusTag}, {"CONO", kCono},
                                             {"JOBNO", kJobNo},       {"RGTRAITAG", 0}};
        row << more;
        add("RGTRALIST", row);
    }
    // Agreements tagged 1..n numbered "1".."n".
    void agreements(int n)
    {
        for (int i = 1; i <= n; ++i) agreement(i, QString::number(i));
    }
    void setting(const char* field, const Value& value)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        auto rs = ws.openDatabase(userDb()).openRecordset(QStringLiteral("RGTSETTINGS"));
        rs.moveFirst();
        rs.edit();
        rs[QLatin1String(field)].setValue(value);
        rs.update();
        ws.close();
    }
    Value settingOf(const char* field) const
    {
        return rt::test::rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).value(0).value(QLatin1String(field));
    }
    QList<rt::test::RowMap> userRows(const char* table) const
    {
        return rt::test::rowsOf(userDb(), QLatin1String(table));
    }
    // Invoice `invoiceTag` numbered `invNo` billing line `lineTag` of agreement `raTag`.
    void invoiceLine(std::int32_t invoiceTag, const char* invNo, std::int32_t raTag, std::int32_t lineTag)
    {
        add("RGTRAIBLIST", {{"RGTRAITAG", invoiceTag}, {"INVNO", invNo}, {"FDATE", "04/01/2024"}});
        add("RGTRAIDLIST", {{"RGTRAIDTAG", invoiceTag * 10}, {"RGTRAITAG", invoiceTag}, {"RGTRATAG", raTag}});
        add("RGTRAILLIST", {{"RGTRAILTAG", invoiceTag * 100}, {"RGTRAIDTAG", invoiceTag * 10}, {"RGTRADTAG", lineTag}});
    }
    QString caption(const char* name, int index = -1) const { return d.text(QLatin1String(name), index); }
};

}   // namespace rentaltest
