// The work-order log of a company and job: every work order from the chosen one on, with all its
// labor and materials, the pages numbered on from the log book, and the check of the starting
// number as the cursor leaves it.

#include "maintreport_fixture.h"

#include "reports/maintenance/frmRGTWOR1.h"
#include "reports/maintenance/frmRGTWOR4.h"

using namespace mrtest;

namespace {

class WorkOrderLogTest : public MaintReportTest {
protected:
    void SetUp() override
    {
        MaintReportTest::SetUp();
        workOrder(1, "WO1", {{"FSTART", "03/01/2025"}, {"REMARKS", "Hydraulics"}});
        woLabor(1, 1);
        woLabor(1, 2, {{"LDATE", "20240101"}});   // any date counts
        woMaterial(1, 1, {{"AMOUNT", 3.0}});
        woMaterial(1, 2, {{"POTAG", i32(20)}, {"AMOUNT", 60.0}});
        woMaterial(1, 3, {{"POTAG", i32(20)}, {"AMOUNT", 40.0}});
        workOrder(2, "WO2", {{"EQTAG", i32(77)}});
        woMaterial(2, 4, {{"AMOUNT", 0.5}});
        workOrder(3, "WO3", {{"EQTAG", i32(10)}});
    }
    // Types the starting number and moves the cursor on to the page number.
    void startAt(const QString& number)
    {
        d.focus("txtBRGTWONO");
        d.type("txtBRGTWONO", QString());
        auto* box = win->findChild<QLineEdit*>(QStringLiteral("txtBRGTWONO"));
        box->selectAll();
        d.type(number + "\r");
        d.settle();
    }
};

TEST_F(WorkOrderLogTest, LogsEveryWorkOrderOfTheJobWithAllItsLaborAndEachOrderOnce)
{
    open<frmRGTWOR1>();
    EXPECT_EQ(win->caption(), "Equipment Work Order Log by Co./Job");
    EXPECT_EQ(d.text("txtBRGTWONO"), "WO1");
    EXPECT_EQ(d.text("txtBPageNo"), "1");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(row("WO1"),
              QStringList({"WO1", "E1", "Loader", "03/01/2025", "Hydraulics", "22.00", "657.00", "103.00", "760.00"}));
    EXPECT_EQ(row("WO2"), QStringList({"WO2", "??????????", QString(30, QLatin1Char('?')), ".50", ".50"}));
    EXPECT_EQ(row("WO3"), QStringList({"WO3", "E2", "Grader"}));
    EXPECT_EQ(row("Report Totals:"),
              QStringList({"Report Totals:", "22.00", "657.00", "103.50", "760.50"}));
    EXPECT_TRUE(allTexts().contains("Equipment Work Order Log by Co/Job Number"));
    EXPECT_FALSE(win->findChild<QLineEdit*>(QStringLiteral("txtBPageNo"))->isEnabled());
}

TEST_F(WorkOrderLogTest, StartsAtTheCheckedWorkOrderAndNumbersThePagesOn)
{
    open<frmRGTWOR1>();
    startAt("WO2");
    EXPECT_EQ(focusName(), "txtBPageNo");
    d.type("txtBPageNo", QString());
    win->findChild<QLineEdit*>(QStringLiteral("txtBPageNo"))->selectAll();
    d.type("7");
    begin();
    EXPECT_TRUE(row("WO1").isEmpty());
    EXPECT_FALSE(row("WO2").isEmpty());
    EXPECT_EQ(row("Report Totals:"), QStringList({"Report Totals:", ".50", ".50"}));
    bool pageSeven = false;
    for (const QString& t : allTexts()) pageSeven = pageSeven || t.trimmed() == "7";
    EXPECT_TRUE(pageSeven);
}

TEST_F(WorkOrderLogTest, AStartingNumberThatIsBlankOrNotOfTheJobIsRefused)
{
    open<frmRGTWOR1>();
    d.answer(vbOK, "Cannot Print Report", "Cannot Find Staring Work Order Number.");
    startAt("WO9");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(focusName(), "txtBRGTWONO");
    d.answer(vbOK, "Cannot Print Report", "Blank Beginning Work Order Number Detected.");
    startAt(" ");
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(WorkOrderLogTest, AStartingWorkOrderDeletedSinceItsCheckStopsBegin)
{
    open<frmRGTWOR1>();
    startAt("WO2");
    auto ws = rt::db::Workspace::create(QStringLiteral("wksDEL"));
    {
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTWOLIST"));
        rs.setIndex(QStringLiteral("RGTWOTAG"));
        rs.seek(QStringLiteral("="), {i32(2)});
        rs.remove();
    }
    ws.close();
    d.answer(vbOK, "Cannot Print Report", "Cannot Find Staring Work Order Number.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    begin();   // then from the job's first work order
    EXPECT_FALSE(row("WO1").isEmpty());
}

TEST_F(WorkOrderLogTest, OpenWorkOrdersListsThoseWithoutACompletionDateWithAllTheirHours)
{
    workOrder(6, "WO6", {{"FSTOP", "03/10/2025"}});
    woLabor(6, 3);
    open<frmRGTWOR4>();
    EXPECT_EQ(win->caption(), "Open Equipment Work Orders Report");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(row("WO1"), QStringList({"WO1", "E1", "Loader", "03/01/2025", "Hydraulics", "22.00"}));
    EXPECT_EQ(row("WO2"), QStringList({"WO2", "??????????", QString(30, QLatin1Char('?'))}));
    EXPECT_TRUE(row("WO6").isEmpty());
    EXPECT_EQ(row("Report Totals:"), QStringList({"Report Totals:", "22.00"}));
}

TEST_F(WorkOrderLogTest, AnInvalidPairIsRefusedAndNothingRemembered)
{
    open<frmRGTWOR4>();
    auto* sel = win->findChild<rt::ui::bwCoJobNumber*>();
    sel->jobBox()->setFocus();
    sel->jobBox()->selectAll();
    d.type("999\r");
    win->findChild<QWidget*>(QStringLiteral("cmdBegin"))->setFocus();
    d.settle();
    d.answer(vbOK, "Error", "Invalid Company/Job Number Pair Detected. Cannot Print Report.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
}

}   // namespace
