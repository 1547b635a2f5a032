// The two sheets of one target day on the user's EUSSBUFF: the usage summary sheets (hours per
// crew and item, subtotals, total) and the daily crew sheets (items per crew); their target-day
// options and check, the shared work table and a table that cannot be emptied.

#include "summary_fixture.h"

#include "print/worktable.h"
#include "reports/usage/frmRGTCS01.h"
#include "reports/usage/frmRGTEUSS.h"
#include "platform/ui/controls.h"

#include <cstdlib>

using namespace bstest;
using rt::ui::vbOK;

namespace {

// Runs the usage summary and the daily crew sheets against real database rows and compares the
// texts they draw. The set-up stores a Friday-ending period and three items; a test then stores
// the remembered target day with remember(), adds usage with line(), and after that opens the
// window and presses Begin. The printed result is read back by count() and lineOf(), and the work
// rows by buffer(). Both windows share this fixture because both fill the user's EUSSBUFF table.
// An expected message box is registered with d.answer() before the step that raises it, and a
// pending count of 0 shows that it came.
template <class W>
class CrewSheets : public SummaryTest<W> {
protected:
    using SummaryTest<W>::siteDb;
    using SummaryTest<W>::userDb;
    void SetUp() override
    {
        SummaryTest<W>::SetUp();
        // Tag 7 ends on a Friday: Saturday 02/13 to Friday 02/19/2021.
        addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(7)}, {"FEDATE", "02/19/2021"}, {"LDATE", "20210219"}});
        addRow(siteDb("CVLRGT"), "CATCODES",
               {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"CATCODE", "EXC"}, {"CATNAME", "Excavators"}});
        item(7, "EX-100", "Excavator");
        item(8, "DZ-200", "Dozer");
        // Tag 40000 is above 32767, so it would not survive a 16-bit field or variable. The crew
        // sheet test relies on this.
        item(40000, "HL-900", "Hauler");
    }
    void item(int tag, const QString& no, const QString& name)
    {
        addRow(siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(tag)}, {"EQNO", no}, {"RNAME", name}});
    }
    void remember(int petag, int day)
    {
        // The day goes into both option fields, so one helper serves both windows. For tag 7, day
        // 0 is Saturday 02/13 and day 6 is Friday 02/19; a value such as 9 matches no option and
        // leaves none chosen.
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"PETAG", i16(petag)},
                {"EUSSOPTION", i16(day)},
                {"MPSSOPTION", i16(day)}});
    }
    // A usage line of company 1, job "   100", subcategory 5.
    void line(int crew, int tag, double hours, const QString& date, int petag = 7, int sctag = 5)
    {
        // Two calls with the same crew, item and date still make two rows, because ETTAG rises
        // with every call. LDATE is derived from the same date as FDATE, so the two cannot
        // disagree.
        addRow(siteDb("CVLRGT"), "ETLIST",
               {{"ETTAG", i32(++ettag_)},
                {"PETAG", i16(petag)},
                {"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"CREW", i16(crew)},
                {"EQTAG", i32(tag)},
                {"SCTAG", i16(sctag)},
                {"ET", Value::single(hours)},
                {"FDATE", date},
                {"LDATE", qvMakeDateKey(date)}});
    }
    // The texts of the row that `first` is on (a value shrunk to its cell sits a little lower).
    QStringList lineOf(const QString& first) const
    {
        // A text that was not drawn comes back with page -1. No drawn text is on that page, so the
        // result is then an empty list.
        const Drawn start = this->find(first);
        QStringList out;
        for (const Drawn& t : this->drawn())
            if (t.page == start.page && std::abs(t.y - start.y) < 125 && !t.text.trimmed().isEmpty())
                out << t.text.trimmed();
        return out;
    }
    // Compares whole texts, trailing blanks included: "Crew: 5 " does not count "Crew: 5
    // (continued)".
    int count(const QString& text) const { return int(this->texts().count(text)); }
    QList<RowMap> buffer() const { return rowsOf(userDb(), QStringLiteral("EUSSBUFF"), QStringLiteral("EUSSBUFF")); }

private:
    int ettag_ = 0;
};

using SummarySheets = CrewSheets<frmRGTEUSS>;
using CrewSheetsOfADay = CrewSheets<frmRGTCS01>;

// Five of the six usage lines fall on the target day. They cover three crews, counting crew 0, and
// one item stands under two of them.
TEST_F(SummarySheets, SumsTheTargetDayPerCrewAndItemAndNamesTheOptionsAfterTheirDates)
{
    remember(7, 2);   // Monday 02/15/2021
    line(3, 7, 1000, "02/15/2021");
    line(3, 7, 234.5, "02/15/2021");
    line(3, 8, 0.5, "02/15/2021");
    line(3, 8, 9, "02/16/2021");   // another day
    line(4, 7, 2, "02/15/2021");   // the same item on another crew
    line(0, 8, 1, "02/15/2021");   // no crew
    open();
    // Each option names the weekday of the date beside it.
    EXPECT_EQ(d.text("optDOW", 0), "Saturday");
    EXPECT_EQ(d.text("optDOW", 2), "Monday");
    EXPECT_EQ(d.text("lblDOWDATE", 2), "02/15/2021");
    EXPECT_EQ(d.text("lblReportDate"), "02/15/2021");
    EXPECT_EQ(d.text("Frame1"), "Target Day");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_NE(find("Date: 02/15/2021").page, -1);
    // The lines of 1000 and 234.5 hours print as one row of 1,234.50. The 2 hours of the same item
    // on crew 4 stay out of it, which is why EX-100 is counted twice below.
    EXPECT_EQ(lineOf("EX-100"), QStringList({"EX-100", "Excavator", "EXC", "EXC1", "1,234.50"}));
    EXPECT_EQ(count("EX-100"), 2);
    EXPECT_EQ(lineOf("DZ-200").last(), "1.00");   // crew 0 comes first
    EXPECT_TRUE(texts().contains(".50"));
    EXPECT_FALSE(texts().contains("9.00"));
    for (const char* crew : {"Crew:  ", "Crew: 3 ", "Crew: 4 "}) EXPECT_EQ(count(crew), 1) << crew;
    EXPECT_LT(find("Crew:  ").y, find("Crew: 3 ").y);
    // 1,234.5 and .5 for crew 3, 2 for crew 4 and 1 for crew 0 make 1,238; the 9 hours of 02/16
    // are left out.
    EXPECT_EQ(lineOf("Report Totals:"), QStringList({"Report Totals:", "1,238.00"}));
    EXPECT_EQ(count("Crew Subtotals:"), 3);
    // The table holds one row per usage line of the day, so the two lines of EX-100 are still
    // apart here and are summed later, for the printout.
    EXPECT_EQ(buffer().size(), 5);
}

// A remembered day outside 0 to 6 leaves the window without a choice. Begin must then refuse, put
// the focus on the first option and leave the window neither running nor finished, so that the
// user can choose and try again.
TEST_F(SummarySheets, NoTargetDayIsRefusedAsBeginIsReached)
{
    remember(7, 9);
    open();
    d.answer(vbOK, "Day of Week Undefined",
             "You have not selected a Target Day\nCannot Print Report Until a Target Day is Selected.");
    d.click("cmdBegin");
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.focused(), "optDOW_0");
    EXPECT_FALSE(win->running());
    EXPECT_FALSE(win->finished());
    d.click("optDOW", 6);
    EXPECT_EQ(d.text("lblReportDate"), "02/19/2021");
    begin();
    // Nothing on that day: the headings and a total of .00.
    EXPECT_EQ(doc().pageCount(), 1);
    // With no rows, one crew heading with a blank number is still printed above the zero total.
    EXPECT_EQ(count("Crew:  "), 1);
    EXPECT_EQ(lineOf("Report Totals:"), QStringList({"Report Totals:", ".00"}));
    EXPECT_EQ(
        rowsOf(userDb(), QStringLiteral("RGTSETTINGS"), QStringLiteral("RGTSETTINGS")).first().value("EUSSOPTION").toInteger(),
        6);
}

// Seventy items of one hour each are more than a page holds, so the crew's heading and the column
// headings must come again on the second page.
TEST_F(SummarySheets, ACrewOverAPageIsHeadedAgainAsContinued)
{
    remember(7, 0);
    for (int t = 100; t < 170; ++t) {
        item(t, QStringLiteral("Q%1").arg(t), QStringLiteral("Item"));
        line(5, t, 1, "02/13/2021");
    }
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 2);
    // The plain heading stands once, on the first page. Pages count from 0, so page 1 below is the
    // second one.
    EXPECT_EQ(count("Crew: 5 "), 1);
    EXPECT_EQ(find("Crew: 5   (continued)").page, 1);
    EXPECT_EQ(count("Equip. #"), 2);
    // Rows on the first page must start above 15065, the limit at which the page breaks.
    for (const Drawn& t : drawn())
        if (t.page == 0 && t.text.startsWith(QLatin1Char('Q'))) EXPECT_LT(t.y, 15065);
    EXPECT_EQ(lineOf("Report Totals:").last(), "70.00");
}

// A work table that still holds old rows would mix them into the report, so a failure to empty it
// has to end the run before anything is printed.
TEST_F(SummarySheets, ATableThatCannotBeEmptiedEndsTheReportAsStopped)
{
    remember(7, 2);
    line(3, 7, 8, "02/15/2021");
    addRow(userDb(), "EUSSBUFF", {{"CREW", i16(1)}, {"EQNO", "OLD"}, {"EQTAG", i32(1)}});
    open();
    // The user's database goes missing before the run empties its table.
    const QString away = userDb() + ".away";
    // Renamed after open(), because the window needs the database to show its settings. It is
    // moved back before the checks, so that whatever follows finds it again.
    ASSERT_TRUE(QFile::rename(userDb(), away));
    d.answer(vbOK, "Error: qvZap");
    begin();
    ASSERT_TRUE(QFile::rename(away, userDb()));
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    // The caption differs from the "&Begin" left by a refusal: this run had started and ended as
    // stopped.
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    EXPECT_FALSE(win->running());
    EXPECT_EQ(find("EX-100").page, -1);
}

// Two runs filling one EUSSBUFF would mix their rows. The claim held here stands for the other
// run.
TEST_F(SummarySheets, ASecondRunOnTheUsersTableIsRefusedWhileOneHoldsIt)
{
    remember(7, 2);
    line(3, 7, 8, "02/15/2021");
    open();
    WorkTableClaim other;
    ASSERT_TRUE(other.claim(user, QStringLiteral("EUSSBUFF")));
    d.answer(vbOK, "Report Already Running");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_FALSE(win->finished());
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    other.release();
    // The same window must work once the claim is released, so the refusal may not leave it in a
    // half-started state.
    begin();
    EXPECT_TRUE(win->finished());
    EXPECT_NE(find("EX-100").page, -1);
}

// Unlike the summary sheets, this report drops repeats while it fills the table and shows no
// hours.
TEST_F(CrewSheetsOfADay, ListsEachItemOncePerCrewWithItsWholeTag)
{
    remember(7, 2);
    line(3, 7, 4, "02/15/2021");
    line(3, 7, 2, "02/15/2021");   // the same item again: one row
    line(3, 40000, 1, "02/15/2021");
    line(4, 7, 1, "02/15/2021");
    line(3, 8, 1, "02/16/2021");          // another day
    line(4, 8, 1, "02/15/2021", 7, 99);   // a subcategory that is gone
    open();
    EXPECT_EQ(d.text("Frame1"), "Target Day");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_NE(find("Daily Crew Sheets").page, -1);
    EXPECT_NE(find("Report Date: 02/15/2021").page, -1);
    // The tag is padded to five places, so 7 is drawn with four blanks before it, once for crew 3
    // and once for crew 4.
    EXPECT_EQ(count("    7"), 2);
    EXPECT_EQ(count("40000"), 1);
    EXPECT_EQ(lineOf("40000"), QStringList({"40000", "HL-900", "Hauler", "EXC", "Excavators", "EXC1"}));
    // The ten "?" of a missing code are cut to what its cell holds.
    EXPECT_EQ(lineOf("DZ-200"), QStringList({"8", "DZ-200", "Dozer", "????????", "????????????????????",
                                             "????????", "????????????????????"}));
    // Five lines fall on the day, and the repeated one of crew 3 adds no row: items 7 and 40000 on
    // crew 3, items 7 and 8 on crew 4.
    EXPECT_EQ(buffer().size(), 4);
}

// An empty day gives a message and no page here, where the summary sheets print headings and a
// zero total.
TEST_F(CrewSheetsOfADay, ADayWithoutUsageSaysSoAndATypedDateGivesWayToTheChosenDay)
{
    remember(7, 1);
    open();
    // Day 1 is Sunday 02/14. The typed date is valid but lies outside the period, and Begin
    // replaces it with the date of the chosen option.
    d.type("txtReportDate", "12/25/2020");
    d.answer(vbOK, "No Data Found", "No Data Found for Company # 1, Job # 100.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("txtReportDate"), "02/14/2021");
    EXPECT_EQ(doc().pageCount(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
}

}   // namespace
