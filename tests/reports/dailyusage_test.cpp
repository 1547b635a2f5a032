// The daily equipment usage window: its cut-off day options, the hours it sums per day up to that
// day, and its printed page.

#include "summary_fixture.h"

#include "reports/usage/frmRGTDEU.h"
#include "platform/ui/controls.h"

using namespace bstest;
using rt::ui::vbOK;

namespace {

// Checks the printed page of daily hours, where usage is summed per item and day up to a cut-off
// day. A test stores the period and the remembered cut-off with rememberPeriod(), adds usage, and
// then opens the window and presses Begin. The day options are counted from the first day of the
// period, so the weekday of option 0 depends on the date the period ends. line() and dayColumn()
// turn drawn texts back into rows and columns; since blank cells draw nothing, a value's day can
// be told only by its position.
class DailyUsage : public SummaryTest<frmRGTDEU> {
protected:
    void SetUp() override
    {
        SummaryTest<frmRGTDEU>::SetUp();
        // Tag 7 ends on a Friday.
        addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(7)}, {"FEDATE", "02/19/2021"}, {"LDATE", "20210219"}});
        item(7, "EX-100", "Excavator");
        item(8, "DZ-200", "Dozer");
        item(9, "LD-300", "Loader");
    }
    void item(int tag, const QString& no, const QString& name)
    {
        addRow(siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(tag)}, {"EQNO", no}, {"RNAME", name}});
    }
    void rememberPeriod(int petag, int day)
    {
        // The day counts from 0 for the first day of the period. The window reads this row as it
        // opens, so the tests store it before open().
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"PETAG", i16(petag)},
                {"RGTDEUOPT", i16(day)}});
    }
    QString caption(const char* name, int i) const
    {
        // A control that is missing or of another type gives an empty caption, so the comparison
        // fails instead of the cast.
        QWidget* w = d.find(QString::fromLatin1(name), i);
        if (auto* o = qobject_cast<rt::ui::OptionButton*>(w)) return o->caption();
        if (auto* l = qobject_cast<rt::ui::Label*>(w)) return l->caption();
        return {};
    }
    // The texts of the printed line that holds `first`, in drawing order (blank cells draw none).
    QStringList line(const QString& first) const
    {
        // The texts of a row share exactly the same height here, so no tolerance is needed.
        const Drawn start = find(first);
        QStringList out;
        for (const Drawn& t : drawn())
            if (t.page == start.page && t.y == start.y && !t.text.trimmed().isEmpty()) out << t.text.trimmed();
        return out;
    }
    // The day column (0 to 6) that a text drawn at `x` stands in: the days start 8000 twips in.
    static int dayColumn(int x) { return (x - 8000) / 800; }
};

// Tag 7 ends on Friday 02/19, which makes option 0 Saturday 02/13. The names must follow the dates
// and not a fixed week.
TEST_F(DailyUsage, APeriodEndingOnAFridayOffersSaturdayToFriday)
{
    rememberPeriod(7, 6);
    open();
    EXPECT_EQ(caption("optDOW", 0), "Saturday");
    EXPECT_EQ(caption("lblDOWDATE", 0), "02/13/2021");
    EXPECT_EQ(caption("optDOW", 6), "Friday");
    EXPECT_EQ(caption("lblDOWDATE", 6), "02/19/2021");
    EXPECT_EQ(d.text("txtReportDate"), "02/19/2021");
    begin();
    for (const char* day : {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"}) EXPECT_NE(find(day).page, -1) << day;
    EXPECT_LT(find("Sat").x, find("Fri").x);
    EXPECT_NE(find("02/13").page, -1);
}

TEST_F(DailyUsage, SumsUpToTheCutOffDayAndPrintsZeroDaysBlank)
{
    rememberPeriod(2, 3);   // period 01/10 to 01/16/2021, cut off on Wednesday 01/13
    // For item 7, Sunday has 1000 and 234.5 and Tuesday has 8. The other lines each test one
    // reason to be left out: the cut-off, the period, a zero sum or the job.
    usage({{2, "", "", "", 7, 1000, "01/10/2021"},
           {2, "", "", "", 7, 234.5, "01/10/2021"},
           {2, "", "", "", 7, 8, "01/12/2021"},
           {2, "", "", "", 7, 5, "01/14/2021"},   // after the cut-off
           {1, "", "", "", 7, 9, "01/09/2021"},   // another period
           {2, "", "", "", 8, 6, "01/15/2021"},   // only after the cut-off: not printed
           {2, "", "", "", 9, 4, "01/11/2021"},
           {2, "", "", "", 9, -4, "01/11/2021"},                                    // cancels out: not printed
           {2, "", "", "", 7, 3, "01/12/2021", QString(), 5, "A", 1, "   200"}});   // another job
    open();
    begin();
    // The period sum comes first, then the days. Had the line of job 200 been counted, Tuesday
    // would show 11.0.
    EXPECT_EQ(line("EX-100"), QStringList({"EX-100", "Excavator", "1,242.5", "1,234.5", "8.0"}));
    // Columns are 800 twips wide from 8000 on, so an x from 9600 to 10399 is column 2, Tuesday in
    // this period.
    EXPECT_EQ(dayColumn(find("1,234.5").x), 0);
    EXPECT_EQ(dayColumn(find("8.0").x), 2);
    EXPECT_EQ(find("DZ-200").page, -1);
    EXPECT_EQ(find("LD-300").page, -1);
    EXPECT_EQ(line("Report Totals:"), QStringList({"Report Totals:", "1,242.5", "1,234.5", "8.0"}));
    EXPECT_TRUE(find("Report Totals:").bold);
    EXPECT_NE(find("Report Date: 01/13/2021").page, -1);
    EXPECT_EQ(
        rowsOf(userDb(), QStringLiteral("RGTSETTINGS"), QStringLiteral("RGTSETTINGS")).first().value("RGTDEUOPT").toInteger(),
        3);
}

// A typed text that is no date stops Begin. A proper date passes the check but is then replaced by
// the cut-off day, Wednesday 01/13.
TEST_F(DailyUsage, AReportDateThatIsNoDateIsRefusedAndADateGivesWayToTheCutOffDay)
{
    rememberPeriod(2, 3);
    open();
    d.type("txtReportDate", "13/45");
    d.answer(vbOK, "Invalid Date", "Invalid Date: 13/45");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_EQ(d.focused(), "txtReportDate");
    EXPECT_EQ(doc().pageCount(), 0);
    d.type("txtReportDate", "01/11/2021");
    begin();
    EXPECT_EQ(d.text("txtReportDate"), "01/13/2021");
    EXPECT_NE(find("Report Date: 01/13/2021").page, -1);
}

// Option 9 does not exist, so nothing is chosen at first. After a choice, an empty period still
// prints a page.
TEST_F(DailyUsage, NoDayChosenIsRefusedAndAnEmptyReportStillHasItsTotals)
{
    rememberPeriod(2, 9);
    open();
    d.answer(vbOK, "Day of Week Undefined",
             "You have not selected a Cutoff Day\nCannot Print Report Until a Cutoff Day is Selected.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    d.click("optDOW", 0);
    EXPECT_EQ(d.text("txtReportDate"), "01/10/2021");
    begin();
    EXPECT_EQ(doc().pageCount(), 1);
    // Zero sums are left blank, so the label is the one text on the line.
    EXPECT_EQ(line("Report Totals:"), QStringList({"Report Totals:"}));
}

TEST_F(DailyUsage, RowsBreakThePageAtTheLimitAndRepeatTheHeadings)
{
    rememberPeriod(2, 6);
    QList<Usage> lines;
    // Forty items of one hour each do not fit on one page.
    for (int t = 100; t < 140; ++t) {
        item(t, QStringLiteral("Q%1").arg(t), QStringLiteral("Item"));
        lines.append({2, "", "", "", t, 1, "01/11/2021"});
    }
    usage(lines);
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 2);
    int lastY = 0;
    for (const Drawn& t : drawn())
        if (t.page == 0 && t.text.startsWith(QLatin1Char('Q'))) lastY = std::max(lastY, t.y);
    // The lowest item row of the first page has to start above the page limit of 10600.
    EXPECT_LT(lastY, 10600);
    int headings = 0;
    for (const Drawn& t : drawn()) headings += t.text == QLatin1String("Period Hours");
    EXPECT_EQ(headings, 2);
}

// A stopped run still closes its page with totals, and these must agree with the rows that were
// printed.
TEST_F(DailyUsage, ExitDuringTheRunStillPrintsTheTotalsSoFar)
{
    rememberPeriod(2, 6);
    usage({{2, "", "", "", 7, 2, "01/11/2021"}, {2, "", "", "", 8, 3, "01/11/2021"}, {2, "", "", "", 9, 4, "01/11/2021"}});
    open();
    // The handler has to be set before begin(), because it presses Exit from inside the run, the
    // first time the report lets events through.
    d.onDoEvents([&](int count) {
        if (count == 1) d.click("CmdExit");
    });
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_NE(find("Report Totals:").page, -1);
    EXPECT_EQ(find("LD-300").page, -1);
    // What was printed before the stop is in the totals.
    const double printed = (find("DZ-200").page >= 0 ? 3 : 0) + (find("EX-100").page >= 0 ? 2 : 0);
    // With nothing printed the total is blank and value(1) gives an empty string; with DZ-200
    // alone it must read 3.0.
    EXPECT_EQ(line("Report Totals:").value(1), printed == 0 ? QString() : QString::number(printed, 'f', 1));
}

}   // namespace
