// The maintenance history of a range of equipment: every work order of each item of the range, of
// any company and job, a separator after each item, and the range picked again when one of its
// items has been deleted since.

#include "maintreport_fixture.h"

#include "reports/maintenance/frmRGTEQMH1.h"

using namespace mrtest;

namespace {

class HistoryTest : public MaintReportTest {
protected:
    void SetUp() override
    {
        MaintReportTest::SetUp();
        add("EQUIPMENT", {{"EQTAG", i32(11)}, {"EQNO", "E3"}, {"RNAME", "Dozer"}});
        workOrder(1, "WO1", {{"FSTART", "03/01/2025"}, {"REMARKS", "Hydraulics"}});
        workOrder(2, "WO2", {{"CONO", i16(2)}, {"JOBNO", "   500"}, {"FSTOP", "03/09/2025"}});
        workOrder(3, "WO3", {{"EQTAG", i32(11)}});
    }
};

TEST_F(HistoryTest, ListsEveryWorkOrderOfEachItemOfTheWholeTable)
{
    openWithSite<frmRGTEQMH1>();
    EXPECT_EQ(win->caption(), "Equipment  Maintenance History by Range of Equipment Items");
    EXPECT_EQ(d.text("lblBEQNO"), "E1");
    EXPECT_EQ(d.text("lblEEQNO"), "E3");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(row("WO1"), QStringList({"E1", "Loader", "WO1", "1", "100", "03/01/2025", "Hydraulics"}));
    EXPECT_EQ(row("WO2"), QStringList({"WO2", "2", "500", "03/09/2025"}));
    EXPECT_EQ(row("WO3"), QStringList({"E3", "Dozer", "WO3", "1", "100"}));
    EXPECT_TRUE(allTexts().contains("Equipment Maintenance History by Equipment Number"));
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
}

TEST_F(HistoryTest, AnItemOfTheRangeDeletedSinceStopsBegin)
{
    openWithSite<frmRGTEQMH1>();
    auto ws = rt::db::Workspace::create(QStringLiteral("wksDEL"));
    {
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("EQUIPMENT"));
        rs.setIndex(QStringLiteral("EQTAG"));
        rs.seek(QStringLiteral("="), {i32(11)});
        rs.remove();
    }
    ws.close();
    d.answer(vbOK, "Cannot Print Report", "An Item of the Equipment Range No Longer Exists.\r\nSelect the Range Again.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
}

}   // namespace
