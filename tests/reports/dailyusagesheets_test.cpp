// The daily time sheets with usage: the crews compiled from the target day's usage, the hours of
// each piece of the crew distributed over the day's cost-code triples, the page totals and the
// recap of the run.

#include "timesheet_fixture.h"

#include "reports/timesheets/frmRGTRGT02.h"

using namespace bstest;
using rt::ui::vbOK;

namespace {

class DailyUsageSheets : public TimeSheetTest<frmRGTRGT02> {
protected:
    void SetUp() override
    {
        TimeSheetTest<frmRGTRGT02>::SetUp();
        siteSettings(1);
        // 01/13/2021 lies in period 2 (01/10 to 01/16).
        rememberChoices({{"TDATE", "01/13/2021"}});
        pieces({{7, "EX-100", "Excavator", 5}, {8, "DZ-200", "Dozer", 5}});
        addRow(siteDb("MAIN"), "CCALIST",
               {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "A1"}, {"CUSTCODEA1", "CLIENT-A1"}});
    }
    QList<Drawn> angled(int angle) const
    {
        QList<Drawn> out;
        for (int p = 0; p < doc().pageCount(); ++p)
            for (const Op& op : doc().page(p).ops)
                if (op.kind == rt::report::OpKind::Text && doc().style(op).angle == angle)
                    out << Drawn{p, op.x, op.y, false, doc().text(op).toString()};
        return out;
    }
};

TEST_F(DailyUsageSheets, CompilesTheCrewsWithUsageOnTheDayAndRefusesBeginWithoutUsage)
{
    lines({{7, 12, 2, "01/13/2021", 1},
           {7, 3, 2, "01/13/2021", 1},
           {8, 5, 2, "01/13/2021", 1},
           {8, 9, 2, "01/12/2021", 1},                                 // another day
           {8, 6, 2, "01/13/2021", 1, "A1", "B1", "C1", "   200"}});   // another job
    open();
    EXPECT_EQ(d.text("lblCREWLIST"), "3, 5, 12");
    EXPECT_EQ(d.text("txtFCREW"), "3");
    EXPECT_EQ(d.text("txtLCREW"), "12");
    // Every job of the company.
    d.click("ckbNoJob");
    EXPECT_EQ(d.text("lblCREWLIST"), "3, 5, 6, 12");
    d.click("ckbNoJob");
    // A day without a period ending within the seven days after it.
    d.type("txtTDATE", "06/01/2021");
    d.focus("txtFCREW");
    EXPECT_EQ(d.text("lblCREWLIST"), "Cannot Find Any Time for Above Company/Job/Date");
    EXPECT_EQ(d.text("txtFCREW").trimmed(), "");
    d.answer(vbOK, "Cannot Find Usage", "Cannot Find any Usage for Company/Job/Date Selected");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    // The period's last day itself.
    d.type("txtTDATE", "1/16/21");
    d.focus("txtFCREW");
    EXPECT_EQ(d.text("lblCREWLIST"), "Cannot Find Any Time for Above Company/Job/Date");
}

TEST_F(DailyUsageSheets, AClickIntoAFieldSelectsItsTextAfterTheCrewsAreCompiled)
{
    lines({{7, 12, 2, "01/13/2021", 1}, {7, 3, 2, "01/13/2021", 1}, {8, 5, 2, "01/14/2021", 1}});
    open();
    EXPECT_EQ(d.text("txtFCREW"), "3");
    // Leaving the selector and leaving the date each compile the crews (letting the window
    // system in) before the click reaches the field entered: typing replaces what it held.
    d.type("txtTDATE", "01/14/2021");
    EXPECT_EQ(d.text("txtTDATE"), "01/14/2021");
    d.type("txtFCREW", "4");
    EXPECT_EQ(d.text("lblCREWLIST"), "5");
    EXPECT_EQ(d.text("txtFCREW"), "4");
    d.type("txtLCREW", "9");
    EXPECT_EQ(d.text("txtLCREW"), "9");
}

TEST_F(DailyUsageSheets, DistributesTheHoursOverTheTriplesAndRecapsTheRun)
{
    lines({{7, 5, 2, "01/13/2021", 4.5, "A1", "B1", "C1"},
           {7, 5, 2, "01/13/2021", 8, "A1", "B1", "C1"},
           {8, 5, 2, "01/13/2021", 0.25, "A2", "B1", "C1"},
           {8, 5, 2, "01/13/2021", 7.75, "A1", "B1", "C1"},
           {8, 7, 2, "01/13/2021", 3, "A1", "B1", "C1"}});   // the other crew's hours of the dozer
    open();
    d.type("txtFCREW", "\b\b\b\b5");
    d.type("txtLCREW", "\b\b\b\b5");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    ASSERT_EQ(doc().pageCount(), 2);
    const QStringList sheet = pageTexts(0);
    for (const char* s : {"12.50", "7.75", ".25", "20.25", ".25", "8.00", "20.50", "Crew:  5", "Job:  100",
                          "Wednesday, January 13th, 2021", "EX-100", "Excavator", "Total", "Hours", "ET"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(s))) << s;
    EXPECT_FALSE(sheet.contains("3.00"));
    // The cost-code headings of style 1 read upwards.
    QStringList upright;
    for (const Drawn& t : angled(900)) upright << t.text.trimmed();
    for (const char* s : {"CLIENT-A1", "A1", "B1", "C1", "A2"})
        EXPECT_TRUE(upright.contains(QString::fromLatin1(s))) << s;
    const QStringList recap = pageTexts(1);
    for (const char* s : {"Daily Time Sheets with Time & Distribution Recap", "Job Number: 100 - North Tunnel",
                          "Total Usage:", "20.50"})
        EXPECT_TRUE(recap.contains(QString::fromLatin1(s))) << s;
    // The work table keeps the triples of the last block.
    EXPECT_EQ(rowsOf(userDb(), QStringLiteral("RGTDTSBUFF2"), QStringLiteral("RGTDTSBUFF2")).size(), 2);
}

TEST_F(DailyUsageSheets, ThirteenTriplesPrintASecondPageOfTheBlock)
{
    QList<CrewUsage> list;
    for (int i = 0; i < 13; ++i)
        list.append({7, 5, 2, "01/13/2021", 1, QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'))});
    lines(list);
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_TRUE(pageTexts(0).contains("12.00"));
    EXPECT_TRUE(pageTexts(1).contains("1.00"));
    EXPECT_TRUE(pageTexts(1).contains("EX-100"));
    EXPECT_TRUE(pageTexts(2).contains("13.00"));
}

TEST_F(DailyUsageSheets, StyleTwoPrintsTheCodesInTheStrip)
{
    siteSettings(2);
    lines({{7, 5, 2, "01/13/2021", 2, "A1", "B1", "C1"}});
    open();
    begin();
    const QStringList sheet = pageTexts(0);
    for (const char* s : {"DAILY TIME SHEET - EQUIPMENT", "Job Number: 100", "Crew: 5", "A", "B", "C", "A1", "B1", "C1"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(s))) << s;
    EXPECT_TRUE(angled(900).isEmpty());
    EXPECT_EQ(find("B1").y, 900 + 200);
}

TEST_F(DailyUsageSheets, AStoppedRunStillEndsWithItsRecap)
{
    lines({{7, 5, 2, "01/13/2021", 2}, {8, 6, 2, "01/13/2021", 3}});
    open();
    bool stopped = false;
    d.onDoEvents([&](int) {
        if (stopped || !win->running()) return;
        stopped = true;
        d.click("CmdExit");
    });
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_NE(find("Total Usage:").page, -1);
    EXPECT_EQ(find("DZ-200").page, -1);
}

}   // namespace
