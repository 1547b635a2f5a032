#pragma once
// A job site for the labor lines of work order 1, and its labor window (frmRGTWO02) shown on it.

#include "workorder_fixture.h"

#include "maint/frmRGTWO02.h"
#include "platform/ui/keys.h"

namespace maintest {

// Job "   100" of company 1 with cost-code group A ("Phase", numeric, four wide) and positions on;
// employee 12 (position 3 "OPER", class 4 "A1" with base rate 20 and dated rates from 01/01 and
// 06/01/2024) and employee 29999; period endings 05/31 and 06/14/2024 (open), 06/28/2024
// (locked), 12/29/2023 and 03/03/2023; work order 1 ("WO1").
class WorkOrderLaborTest : public WorkOrderTest {
protected:
    frmRGTWO02* w = nullptr;

    void SetUp() override
    {
        WorkOrderTest::SetUp();
        rt::test::addRow(netDb(), QStringLiteral("USERACCESSITEMS"),
                         {{"UAITAG", i32(4)}, {"UAICODE", "CWLVR"}, {"Desc", "Class Rates"}});
        givePhaseGroupToJob100();
        main("CCALIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "   7"}, {"DESCA", "Seven"}});
        main("EMPLOYEE", {{"TAGNO", i16(12)},
                          {"RNAME", "Ann Ames"},
                          {"CONO", i16(1)},
                          {"JOBNO", "100"},
                          {"COSTCODEA", "   7"},
                          {"PCTAG", i16(3)},
                          {"CCTAG", i16(4)},
                          {"WCTAG", i16(5)}});
        main("EMPLOYEE", {{"TAGNO", i16(29999)}, {"RNAME", "Zed"}, {"CONO", i16(1)}, {"JOBNO", "100"}});
        main("CCRATES", {{"CCTAG", i16(4)}, {"LDATE", "20240101"}, {"PAYRATE", 21.5}});
        main("CCRATES", {{"CCTAG", i16(4)}, {"LDATE", "20240601"}, {"PAYRATE", 23.25}});
        const struct {
            int tag;
            const char* date;
            const char* text;
            bool locked;
        } periods[] = {{11, "20240531", "May 31, 2024", false},
                       {12, "20240614", "June 14, 2024", false},
                       {13, "20240628", "June 28, 2024", true},
                       {14, "20230303", "March 3, 2023", false},
                       {15, "20231229", "December 29, 2023", false}};
        for (const auto& p : periods)
            main("PELIST", {{"PETAG", i16(p.tag)}, {"LDATE", p.date}, {"TDATE", p.text}, {"PELOCKED", p.locked}});
        workOrder(1, QStringLiteral("WO1"));
    }
    void TearDown() override
    {
        if (w && w->isLoaded()) w->unload();
        w = nullptr;
        WorkOrderTest::TearDown();
    }
    // A stored line of work order 1 by employee `tagno` with its time card when `card`.
    void line(int tag, int tagno, bool card = true) const
    {
        add("STLIST", {{"STTAG", i32(tag)},
                       {"RGTWOTAG", i32(1)},
                       {"TCTAG", i32(tag)},
                       {"TAGNO", i16(tagno)},
                       {"CONO", i16(1)},
                       {"JOBNO", "   100"},
                       {"PCODE", "OPER"},
                       {"PCTAG", i16(3)},
                       {"CCODE", "A1"},
                       {"CCTAG", i16(4)},
                       {"WCTAG", i16(5)},
                       {"PAYRATE", 20.0f},
                       {"ST", 8.0f},
                       {"FDATE", "05/31/2024"},
                       {"LDATE", "20240531"},
                       {"PETAG", i16(11)},
                       {"TASK", "Oil change"}});
        if (card) main("TCLIST", {{"TCTAG", i32(tag)}, {"STTAG", i32(tag)}, {"TAGNO", i16(tagno)}});
    }
    void open()
    {
        w = new frmRGTWO02();
        w->strDATAPATH = site;
        w->strUSERNAME = QStringLiteral("tester");
        w->strRGTWONOBookmark = woBookmark(1);
        d.show(*w);
    }
    QList<RowMap> lines() const { return rows("STLIST", "STTAG"); }
    QList<RowMap> cards() const
    {
        return rt::test::rowsOf(mainDb(), QStringLiteral("TCLIST"), QStringLiteral("TCTAG"));
    }
    // Add with employee 12, the date and eight straight-time hours.
    void typeLine(const QString& date)
    {
        d.key(rt::ui::vbKeyA);
        d.type("txtTAGNO", "12");
        d.type("txtST", "8");
        d.type("txtFDATE", date);
        d.focus("txtTAGNO");
    }
};

}   // namespace maintest
