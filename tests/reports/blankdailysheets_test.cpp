// The blank daily time sheets: the window's selection, its crews from the equipment master, its
// target-date check and its two page styles.

#include "timesheet_fixture.h"

#include "reports/timesheets/frmRGTRGT01.h"
#include "platform/ui/keys.h"

using namespace bstest;
using rt::report::OpKind;
using rt::ui::vbOK;

namespace {

class BlankDaily : public TimeSheetTest<frmRGTRGT01> {
protected:
    // Replaces the base's SetUp, so it has to call that one itself, and first. Page style 1 is
    // then the default, and a test for style 2 sets the other value before it opens the window.
    void SetUp() override
    {
        TimeSheetTest<frmRGTRGT01>::SetUp();
        siteSettings(1);
    }
};

TEST_F(BlankDaily, ListsEachCrewOfTheJobOnceInCrewOrder)
{
    rememberChoices({{"TDATE", "1/5/21"}});
    // Crews 10, 2, 0 and 2 give the list 0, 2, 10: each crew once, sorted as numbers (as text, 10
    // would come before 2), and crew 0 counts like any other. The fifth piece belongs to job 200
    // and stays out until the job limit is lifted.
    pieces({{1, "E1", "One", 10},
            {2, "E2", "Two", 2},
            {3, "E3", "Three", 0},
            {4, "E4", "Four", 2},
            {5, "E5", "Other job", 7, 1, 5, "   200"}});
    open();
    EXPECT_EQ(d.text("txtFCREW"), "0");
    EXPECT_EQ(d.text("txtLCREW"), "10");
    EXPECT_EQ(d.text("lblCREWLIST"), "0, 2, 10");
    EXPECT_EQ(d.text("txtTDATE"), "01/05/2021");
    EXPECT_EQ(d.text("lblTextDate"), "Tuesday, January 5th, 2021");
    // Every job of the company: crew 7 joins.
    d.click("ckbNoJob");
    EXPECT_EQ(d.text("lblCREWLIST"), "0, 2, 7, 10");
    EXPECT_TRUE(d.visible("bwCoNumber1"));
    EXPECT_FALSE(d.visible("bwCoJobNumber1"));
}

TEST_F(BlankDaily, TenPiecesToASheetAndNoSheetForACrewWithoutEquipment)
{
    rememberChoices({{"TDATE", "01/05/2021"}});
    QList<Piece> list;
    // Eleven pieces for crew 3 fill one sheet of ten and start a second. With the single sheet of
    // crew 5 that makes three pages, and crew 4, which is in the range but has no equipment, adds
    // none.
    for (int t = 1; t <= 11; ++t) list.append({t, QStringLiteral("E%1").arg(t), QStringLiteral("Piece %1").arg(t), 3});
    list.append({50, "E50", "Lost class", 5, 9, 9});
    pieces(list);
    open();
    // The field opens with a crew already in it, so the backspaces clear that before the new
    // number is typed.
    d.type("txtFCREW", "\b\b\b\b3");
    d.type("txtLCREW", "\b\b\b\b5");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(count("Crew:  3"), 2);
    EXPECT_EQ(count("Crew:  5"), 1);
    EXPECT_EQ(count("Crew:  4"), 0);
    EXPECT_TRUE(pageTexts(0).contains("E10"));
    EXPECT_TRUE(pageTexts(1).contains("E11"));
    // The page's texts are compared whole, so "E11" does not count as "E1": no piece of the first
    // sheet is repeated on the second.
    EXPECT_FALSE(pageTexts(1).contains("E1"));
    // A missing category and subcategory print thirty "?" and blank codes.
    EXPECT_EQ(count(QString(30, QLatin1Char('?'))), 2);
    for (int p = 0; p < 3; ++p) {
        const QStringList t = pageTexts(p);
        for (const char* s : {"Acme Builders", "DAILY TIME SHEETS", "Tuesday, January 5th, 2021", "Job:  100", "ET",
                              "Remarks:", "Total", "Usage", "Daily Time Sheets"})
            EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << p << s;
    }
    // Tags print trimmed and bold at the tag place.
    const Drawn tag = find("11");
    EXPECT_TRUE(tag.bold);
    EXPECT_EQ(tag.x, 400 + 3600);
    EXPECT_EQ(tag.y, 900 + 1500 + 60);
    // The remembered choices of a Begin on one job.
    EXPECT_EQ(settings().value("TDATE").toString(), "01/05/2021");
    // 0 stands for a run on one job; a run on all jobs of the company stores 1.
    EXPECT_EQ(settings().value("DTSOPT2").toInteger(), 0);
}

TEST_F(BlankDaily, StyleTwoHasItsTitleBoxCodeStripAndFixedSignatures)
{
    // Overrides the style that SetUp has stored, and has to do so before the window is opened.
    siteSettings(2);
    rememberChoices({{"TDATE", "01/05/2021"}});
    pieces({{1, "E1", "One", 4}});
    open();
    d.type("txtFCREW", "\b\b\b\b4");
    d.type("txtLCREW", "\b\b\b\b4");
    begin();
    ASSERT_EQ(doc().pageCount(), 1);
    const QStringList t = pageTexts(0);
    for (const char* s : {"DAILY TIME SHEET", "Job Number: 100", "Crew: 4", "A", "B", "C", "TOTALS", "Foreman:",
                          "Superintendent:"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    EXPECT_EQ(find("A").x, 400 + 3670);
    // The grey diagonals: twelve columns by eleven rows.
    int diagonals = 0;
    // The pen colour is what tells the diagonals from the other lines of the form: 12 * 11 = 132
    // of them.
    for (const Op& op : ops(0, OpKind::Line))
        if (doc().style(op).penColor == rt::report::rgb(160, 160, 160)) ++diagonals;
    EXPECT_EQ(diagonals, 132);
}

TEST_F(BlankDaily, AnEmptyOrWrongDateIsToldAndKeepsBeginFromRunning)
{
    rememberChoices();
    pieces({{1, "E1", "One", 1}});
    open();
    EXPECT_EQ(d.text("txtTDATE"), "");
    d.focus("txtTDATE");
    // The check runs when the field loses the focus, so the answer is queued before the focus
    // moves. Afterwards the focus is back in the date field.
    d.answer(vbOK, "Invalid Date", "Date is Empty.");
    d.focus("txtFCREW");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblTextDate"), QString(30, QLatin1Char('?')));
    EXPECT_EQ(d.focused(), "txtTDATE");
    // This date is typed without leaving the field, so it is Begin that finds the error. The run
    // does not start: no page is drawn and the button keeps its caption.
    d.type("txtTDATE", "13/45/21");
    d.answer(vbOK, "Invalid Date", "Invalid Date Detected: 13/45/21");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_EQ(doc().pageCount(), 0);
    d.type("txtTDATE", "2/3/21");
    d.focus("txtFCREW");
    EXPECT_EQ(d.text("txtTDATE"), "02/03/2021");
    EXPECT_EQ(d.text("lblTextDate"), "Wednesday, February 3rd, 2021");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    // What is remembered is the date as it was typed, even though the field shows 02/03/2021 after
    // it is left.
    EXPECT_EQ(settings().value("TDATE").toString(), "2/3/21");
}

TEST_F(BlankDaily, AllJobsRemembersTheCompanyAloneAndPrintsEveryJobOfTheCrew)
{
    // The stored option 1 opens the window on all jobs. The stored company is 0, so the 1 read
    // back at the end must have been written by the run.
    rememberChoices({{"TDATE", "01/05/2021"}, {"DTSOPT2", i16(1)}, {"CONO", i16(0)}});
    // Two pieces of the same crew on jobs 100 and 200. With all jobs chosen they share one sheet,
    // headed "ALL" in place of a job number.
    pieces({{1, "E1", "One", 4}, {2, "E2", "Two", 4, 1, 5, "   200"}});
    open();
    EXPECT_TRUE(d.visible("bwCoNumber1"));
    d.type("txtFCREW", "\b\b\b\b4");
    d.type("txtLCREW", "\b\b\b\b4");
    begin();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(pageTexts(0).contains("E1"));
    EXPECT_TRUE(pageTexts(0).contains("E2"));
    EXPECT_TRUE(pageTexts(0).contains("Job:  ALL"));
    // Twelve pairs of boxes above the entry columns.
    int boxes = 0;
    // Position and size together pick out the boxes of this one row from the other rectangles of
    // the form.
    for (const Op& op : ops(0, OpKind::Rect))
        if (op.y == 300 && op.h == 300 && op.w == 800) ++boxes;
    EXPECT_EQ(boxes, 12);
    EXPECT_EQ(settings().value("CONO").toInteger(), 1);
    EXPECT_EQ(settings().value("DTSOPT2").toInteger(), 1);
}

TEST_F(BlankDaily, FirstCrewAboveTheLastSaysNothingWasFoundForTheChoice)
{
    rememberChoices({{"TDATE", "01/05/2021"}});
    pieces({{1, "E1", "One", 1}});
    open();
    // The range is taken as typed: 5 thru 2 is not turned round but matches no crew, and the box
    // repeats it in that order.
    d.type("txtFCREW", "\b\b\b\b5");
    d.type("txtLCREW", "\b\b\b\b2");
    d.answer(vbOK, "No Data Found",
             "No Data Found for Company # 1, Job # 100, Crews 5 thru 2, 01/05/2021.\r\n\r\n"
             "To make other choices, close this window and open it again.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(texts().size(), 0);
    // The run left the date and crews disabled: Begin would only repeat the same run and box.
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_FALSE(d.get<QWidget>(QStringLiteral("cmdBegin"))->isEnabled());
    EXPECT_FALSE(d.get<QWidget>(QStringLiteral("txtFCREW"))->isEnabled());
    // The keyboard shortcut is tried as well, since it could reach the button by another way than
    // a click.
    d.key(rt::ui::vbKeyB, rt::ui::vbAltMask);
    EXPECT_EQ(d.boxes().size(), 1);   // no second run, no second box
}

TEST_F(BlankDaily, AnInvalidPairIsRefusedAtBegin)
{
    // The settings row is written directly, so that it can hold a job, 999, that does not exist
    // for the company. The window opens with it and the pair is refused only at Begin, leaving the
    // stored date as it was.
    addRow(userDb(), "RGTSETTINGS",
           {{"DBTAG", i32(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   999"}, {"TDATE", "01/05/2021"}});
    open();
    d.answer(vbOK, "Error", "Invalid Company/Job Number Pair Detected. Cannot Print Report.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_EQ(settings().value("TDATE").toString(), "01/05/2021");
}

}   // namespace
