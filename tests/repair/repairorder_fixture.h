#pragma once
// A job site for the repair-order list and header: "CVLRGT.mdb", "MAIN.mdb" with companies 1 and 2
// and job "   100" of company 1 (job numbers six wide, type "C"), "CVLSYS.mdb", and the user's
// "CVLUSER.mdb" with a settings row for job-site tag 1. Orders are added by number with the fields
// a test names; the register is shown as "tester" on that job site.

#include "repair_fixture.h"

#include "repair/frmRGTRO01.h"

#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"

#include <QLineEdit>

#include <memory>
#include "support/values.h"

namespace repairtest {

using rt::test::i16;
using rt::test::i32;

class RepairOrderTest : public RepairTest {
protected:
    QString mainDb() const { return QDir(site).filePath(QStringLiteral("MAIN.mdb")); }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }

    void SetUp() override
    {
        RepairTest::SetUp();
        rt::schema::createDatabase(mainDb(), QStringLiteral("MAIN"));
        const QString sys = QDir(site).filePath(QStringLiteral("CVLSYS.mdb"));
        rt::schema::createDatabase(sys, QStringLiteral("CVLSYS"));
        rt::test::addRow(sys, QStringLiteral("SYSSETTINGS"), {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}});
        rt::test::addRow(mainDb(), QStringLiteral("COLIST"), {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        rt::test::addRow(mainDb(), QStringLiteral("COLIST"), {{"CONO", i16(2)}, {"CONAME", "Bravo Paving"}});
        rt::test::addRow(mainDb(), QStringLiteral("JOBLIST"),
                         {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"JOBNAME", "North Tunnel"}});
        rt::test::addRow(userDb(), QStringLiteral("RGTSETTINGS"), {{"DBTAG", i32(1)}});
        // A network folder where "tester" is a user and "RO02" an access item nobody is refused.
        const QString net = p.folder(QStringLiteral("net"));
        p.makePathDb(QStringLiteral("NETPATH"), net);
        rt::schema::createDatabase(netDb(), QStringLiteral("CVLNET"));
        rt::test::addRow(netDb(), QStringLiteral("USERLIST"), {{"USERTAG", i32(1)}, {"UserName", "tester"}});
        rt::test::addRow(netDb(), QStringLiteral("USERACCESSITEMS"),
                         {{"UAITAG", i32(2)}, {"UAICODE", "RO02"}, {"Desc", "Repair Orders"}});
    }
    // Job "   100" of company 1 gets cost-code group A ("Phase", numeric, four wide) and its
    // position and class fields.
    void givePhaseGroupToJob100() const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksSET"));
        {
            auto db = ws.openDatabase(mainDb());
            auto rs = db.openRecordset(QStringLiteral("JOBLIST"));
            rs.edit();
            rs[QStringLiteral("CCNAMEA")].setValue(Value("Phase"));
            rs[QStringLiteral("CCTYPEA")].setValue(Value("N"));
            rs[QStringLiteral("CCSIZEA")].setValue(i16(4));
            rs[QStringLiteral("ENABLEPC")].setValue(Value(true));
            rs.update();
        }
        ws.close();
    }
    QString netDb() const { return QDir(p.folder(QStringLiteral("net"))).filePath(QStringLiteral("CVLNET.mdb")); }
    // "tester" is refused the access item "RO02".
    void refuseRO02() const
    {
        rt::test::addRow(netDb(), QStringLiteral("USERRIGHTS"),
                         {{"USERTAG", i32(1)}, {"UAITAG", i32(2)}, {"ALLOWED", false}});
    }
    // An order numbered `number` with tag `tag`; `more` adds or overrides fields.
    void order(int tag, const QString& number, const Row& more = {}) const
    {
        Row row{{"RGTROTAG", i32(tag)},
                {"RGTRONO", number},
                {"ROSTATUS", "Open"},
                {"FDATE", "03/01/2025"},
                {"LDATE", "20250301"}};
        for (const auto& field : more) {
            bool replaced = false;
            for (auto& given : row)
                if (given.first == field.first) {
                    given.second = field.second;
                    replaced = true;
                }
            if (!replaced) row.push_back(field);
        }
        add("RGTROLIST", row);
    }
    QList<RowMap> orders() const { return rows("RGTROLIST", "RGTRONO"); }
    RowMap orderTagged(int tag) const
    {
        for (const RowMap& r : orders())
            if (r["RGTROTAG"].toLong() == tag) return r;
        return {};
    }
    RowMap settings() const
    {
        return rt::test::rowsOf(userDb(), QStringLiteral("RGTSETTINGS"), QStringLiteral("RGTSETTINGS")).value(0);
    }
    // Types over the whole text of a box, as a user who selects it first.
    void retype(const char* box, const QString& text)
    {
        d.focus(QLatin1String(box));
        d.get<QLineEdit>(QLatin1String(box))->selectAll();
        d.type(text);
    }
    rt::ui::bwErrorBox* errors() const { return d.get<rt::ui::bwErrorBox>(QStringLiteral("bwErrorBox1")); }
    // The row of the browse bar by the colour of a column's cells (-1 none, -2 more than one).
    int barRow(const char* column, int rows) const
    {
        int found = -1;
        for (int r = 0; r < rows; ++r)
            if (d.backColor(QLatin1String(column), r) == rt::ui::RGB(255, 255, 0)) found = found == -1 ? r : -2;
        return found;
    }
    // The repair-order register of the job site, shown; the caller unloads it.
    std::unique_ptr<frmRGTRO01> showOrderRegister()
    {
        auto list = std::make_unique<frmRGTRO01>();
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        list->strUSERNAME = QStringLiteral("tester");
        list->lngDBTAG = 1;
        d.show(*list);
        return list;
    }
};

}   // namespace repairtest
