// The blank weekly time sheets: the week of the period ending, the crew range read as numbers, the
// eleven rows of a page with blank rows filling a crew's last page, and the remembered locations.

#include "timesheet_fixture.h"

#include "reports/timesheets/frmRGTRGT03.h"

using namespace bstest;

namespace {

class BlankWeekly : public TimeSheetTest<frmRGTRGT03> {
protected:
    // Rows drawn on a page: the tag boxes of the rows are 600 wide and 720 high at the left margin.
    int rows(int page) const
    {
        int n = 0;
        for (const Op& op : ops(page, rt::report::OpKind::Rect)) n += op.x == 500 && op.w == 600 && op.h == 720;
        return n;
    }
    // Texts drawn at the tag place (row middle lines of the first column) on a page.
    QStringList tags(int page) const
    {
        QStringList out;
        for (const Drawn& t : drawn())
            if (t.page == page && t.x < 1100 && t.y > 2440 && t.y < 10500 && !t.text.trimmed().isEmpty()) out << t.text;
        return out;
    }
};

TEST_F(BlankWeekly, CrewTextsRoundHalfToEvenAndTwelvePiecesMakeASecondPageOfBlanks)
{
    rememberChoices({{"PETAG", i16(2)}, {"RGTWTSAREA1", " North "}, {"RGTWTSAREA2", "Yard"}});
    QList<Piece> list;
    for (int t = 1; t <= 12; ++t) list.append({t, QStringLiteral("E%1").arg(t), QStringLiteral("Piece %1").arg(t), 2});
    list.append({40, "E40", "Crew four", 4, 9, 5, "   100", "Joe Driver", "01/02/2021"});
    list.append({50, "E50", "Crew six", 6});
    pieces(list);
    open();
    EXPECT_EQ(d.text("lblCREWLIST"), "2, 4, 6");
    EXPECT_EQ(d.text("txtRGTWTSAREA1"), " North ");
    d.type("txtFCREW", "2.5");
    d.type("txtLCREW", "3.5");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(rows(0), 11);
    EXPECT_EQ(rows(1), 11);
    EXPECT_EQ(tags(1), QStringList({"12"}));   // one row and ten blank rows
    EXPECT_EQ(rows(2), 11);
    EXPECT_EQ(tags(2), QStringList({"40"}));
    EXPECT_EQ(count("Weekly Time Sheets - Equipment - Crew: 2"), 2);
    EXPECT_EQ(count("Weekly Time Sheets - Equipment - Crew: 4"), 1);
    EXPECT_EQ(count("Weekly Time Sheets - Equipment - Crew: 6"), 0);
    // Each row's location sub-rows, blank rows too; locations print trimmed.
    EXPECT_EQ(count("North"), 33);
    EXPECT_EQ(count("Yard"), 33);
    // The equipment line: category missing, driver and transfer date.
    const QStringList third = pageTexts(2);
    for (const char* s : {"E40", "Crew four", "- "
                                              "??????????????????????????????",
                          "EXC1 -", "Joe Driver", "01/02/2021",
                          "Foreman:", "Superintendent:", "Job Number: 100 - North Tunnel"})
        EXPECT_TRUE(third.contains(QString::fromLatin1(s))) << s;
    EXPECT_EQ(settings().value("RGTWTSAREA1").toString(), " North ");
}

TEST_F(BlankWeekly, ARangeThatFindsNothingLeavesBeginDisabled)
{
    rememberChoices({{"PETAG", i16(2)}});
    pieces({{1, "E1", "One", 2}});
    open();
    d.type("txtFCREW", "\b\b\b\b4");
    d.type("txtLCREW", "\b\b\b\b1");
    beginFindingNothing("Company # 1, Job # 100, Crews 4 thru 1",
                        {"txtFCREW", "txtLCREW", "txtRGTWTSAREA1", "txtRGTWTSAREA2", "txtRGTWTSAREA3"});
}

TEST_F(BlankWeekly, TheDayHeadingsFollowThePeriodEnding)
{
    // Tag 7 ends on Tuesday 02/16/2021.
    addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(7)}, {"FEDATE", "02/16/2021"}, {"LDATE", "20210216"}});
    rememberChoices({{"PETAG", i16(7)}});
    pieces({{1, "E1", "One", 1}});
    open();
    d.type("txtFCREW", "1");
    d.type("txtLCREW", "1");
    begin();
    const QStringList t = pageTexts(0);
    const int wed = int(t.indexOf("Wed"));
    ASSERT_GE(wed, 0);
    EXPECT_EQ(t.mid(wed, 14), QStringList({"Wed", "02/10/21", "Thu", "02/11/21", "Fri", "02/12/21", "Sat", "02/13/21",
                                           "Sun", "02/14/21", "Mon", "02/15/21", "Tue", "02/16/21"}));
}

TEST_F(BlankWeekly, AChangedSelectionIsRememberedAndListedAgain)
{
    rememberChoices({{"PETAG", i16(2)}});
    pieces({{1, "E1", "One", 3}, {2, "E2", "Two", 8, 1, 5, "   200"}});
    open();
    EXPECT_EQ(d.text("lblCREWLIST"), "3");
    auto* s = d.get<rt::ui::bwCoJobSinglePE>("bwCoJobSinglePE1");
    d.focus("bwCoJobSinglePE1");
    s->setSelectedJOBNO(QStringLiteral("   200"));
    d.focus("txtFCREW");
    EXPECT_EQ(d.text("lblCREWLIST"), "8");
    EXPECT_EQ(settings().value("JOBNOPAIR").toString(), "   200");
}

}   // namespace
