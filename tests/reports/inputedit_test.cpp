// The input edit reports of one company, job and period ending: by crew through the equipment
// master (item, crew and report totals, the progress row) and by a range of equipment numbers
// (the range, item and report totals); their lookups and where their pages break.

#include "summary_fixture.h"

#include "print/boxtable.h"
#include "reports/usage/frmRGTIER1.h"
#include "reports/usage/frmRGTIER2.h"
#include "platform/ui/controls.h"

using namespace bstest;
using rt::ui::vbOK;

namespace {

// Runs an input edit report window over a seeded site and checks the text it draws. The window is
// a template parameter, so the report by crew and the one by equipment number share the same data
// helpers. A test adds equipment with item() and usage with line(), calls open() and begin(), and
// then looks up the drawn texts by page and height. The defaults of both helpers match the seeded
// company, job and period, so a line counts in the report unless a test says otherwise.
template <class W>
class InputEdit : public SummaryTest<W> {
protected:
    using SummaryTest<W>::siteDb;
    using SummaryTest<W>::userDb;
    // Seeds one period, one category, one rate code and the settings row that selects company 1,
    // job 100 and period 7.
    void SetUp() override
    {
        SummaryTest<W>::SetUp();
        addRow(siteDb("MAIN"), "PELIST",
               {{"PETAG", i16(7)}, {"FEDATE", "02/19/2021"}, {"TDATE", "02/19/2021"}, {"LDATE", "20210219"}});
        addRow(siteDb("CVLRGT"), "CATCODES",
               {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"CATCODE", "EXC"}, {"CATNAME", "Excavators"}});
        addRow(siteDb("CVLRGT"), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Operating"}});
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)}, {"CONO", i16(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   100"}, {"PETAG", i16(7)}});
    }
    // The crew and job given here are the equipment's own assignment, which may differ from those
    // on its usage lines.
    void item(int tag, const QString& no, int crew, const QString& job = QStringLiteral("   100"))
    {
        addRow(siteDb("CVLRGT"), "EQUIPMENT",
               {{"EQTAG", i32(tag)},
                {"EQNO", no},
                {"RNAME", "Item " + no},
                {"CONO", i16(1)},
                {"JOBNO", job},
                {"CREW", i16(crew)}});
    }
    // One usage line, always for job 100. Its crew is the one it was entered with, and passing an
    // unseeded category tag or rate code leaves that name without a match.
    void line(int tag, double hours, int crew = 1, int catTag = 1, const QString& rate = QStringLiteral("A"),
              int petag = 7)
    {
        // The counter gives each line its own ETTAG within a test.
        addRow(siteDb("CVLRGT"), "ETLIST",
               {{"ETTAG", i32(++ettag_)},
                {"PETAG", i16(petag)},
                {"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"CREW", i16(crew)},
                {"EQTAG", i32(tag)},
                {"COSTCODEA", "01"},
                {"CATCODE", "EXC"},
                {"CATTAG", i16(catTag)},
                {"SUBCAT", "EXC1"},
                {"SCTAG", i16(5)},
                {"RATECODE", rate},
                {"ET", Value::single(hours)},
                {"FDATE", "02/15/2021"},
                {"LDATE", "20210215"}});
    }
    // Collects the texts at exactly the same height on the same page, in drawing order. Blank
    // texts are dropped, so a total with an empty amount comes back as its label alone, and a text
    // that was not found gives an empty list.
    QStringList lineOf(const Drawn& start) const
    {
        QStringList out;
        for (const Drawn& t : this->drawn())
            if (t.page == start.page && t.y == start.y && !t.text.trimmed().isEmpty()) out << t.text.trimmed();
        return out;
    }
    QStringList lineOf(const QString& first) const { return lineOf(this->find(first)); }
    // Counts whole texts only, so a trailing space in the label matters.
    int count(const QString& text) const { return int(this->texts().count(text)); }

private:
    int ettag_ = 0;
};

using EditByCrew = InputEdit<frmRGTIER1>;
using EditByEquipment = InputEdit<frmRGTIER2>;

TEST_F(EditByCrew, ListsTheJobsItemsCrewByCrewWithTheirTotals)
{
    item(7, "EX-100", 2);
    item(8, "DZ-200", 1);
    item(9, "LD-300", 1, "   200");   // another job: not visited
    item(10, "ID-400", 1);            // no usage: nothing printed
    line(7, 1234.5, 2);
    line(8, 0.5, 3);          // entered with another crew
    line(8, 2, 1, 99, "Z");   // a category and rate code that are gone
    line(9, 7, 1);
    line(8, 5, 1, 1, "A", 6);   // another period
    open();
    EXPECT_FALSE(d.visible("lblCREW"));
    EXPECT_TRUE(d.visible("Label1"));
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_FALSE(d.visible("lblCREW"));
    EXPECT_NE(find("Period Ending: 02/19/2021").page, -1);
    EXPECT_NE(find("Job Number: 100  North Tunnel").page, -1);
    const Drawn dozer = find("Equipment Number: DZ-200 - Item DZ-200  Tag Number: 8");
    const Drawn excavator = find("Equipment Number: EX-100 - Item EX-100  Tag Number: 7");
    EXPECT_TRUE(dozer.bold);
    // Equipment 7 was added first, but the crews come in order, so crew 1's item prints above crew
    // 2's.
    EXPECT_LT(dozer.y, excavator.y);   // crew 1 before crew 2
    EXPECT_EQ(find("Item LD-300").page, -1);
    EXPECT_EQ(find("Equipment Number: ID-400 - Item ID-400  Tag Number: 10").page, -1);
    for (const char* heading : {"Crew", "Phase", "Area", "Item", "Category", "Subcat", "Rate Code", "ET", "Date"})
        EXPECT_NE(find(heading).page, -1) << heading;
    // An amount below one prints without a leading zero.
    EXPECT_TRUE(texts().contains(".50"));
    EXPECT_TRUE(texts().contains("3"));   // the line's own crew
    // A category that is gone: its name of 50 "?" cut to its cell, so it covers no neighbour.
    bool unknownName = false;
    // Longer than 6 passes over the six question marks checked below; shorter than 50 shows that
    // the name was cut.
    for (const QString& t : texts())
        unknownName |= t.size() > 6 && t.size() < 50 && t == QString(t.size(), QLatin1Char('?'));
    EXPECT_TRUE(unknownName);
    EXPECT_TRUE(texts().contains("??????"));
    EXPECT_TRUE(texts().contains("Operating"));
    EXPECT_EQ(lineOf("1,234.50"),
              QStringList({"2", "01", "EXC", "Excavators", "EXC1", "A", "Operating", "1,234.50", "02/15/2021"}));
    EXPECT_EQ(count("Equipment Total: "), 2);
    // Two crews, not three: a line is totalled under its equipment's crew, so the one entered with
    // crew 3 counts under crew 1.
    EXPECT_EQ(count("Crew Total: "), 2);
    // 1234.5 + 0.5 + 2 = 1237. The 7 hours of the other job's item and the 5 of the other period
    // stay out.
    EXPECT_EQ(lineOf("Report Total: "), QStringList({"Report Total:", "1,237.00"}));
}

TEST_F(EditByCrew, AJobWithoutItemsHasOnePageWithItsReportTotal)
{
    open();
    begin();
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_NE(find("Equipment Usage Input Edit Report by Crew").page, -1);
    // A total of zero prints as blank, which leaves only the label.
    EXPECT_EQ(lineOf("Report Total: "), QStringList({"Report Total:"}));
    EXPECT_EQ(count("Crew"), 1);   // the column headings without an item line
}

TEST_F(EditByCrew, AnItemOverAPageRepeatsItsLineAsContinued)
{
    item(7, "EX-100", 1);
    // Forty one-hour lines are too many for one page but fit on two, and they make the total easy
    // to check.
    for (int i = 0; i < 40; ++i) line(7, 1);
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 2);
    // Pages count from 0, so this is the second one.
    EXPECT_EQ(find("Equipment Number: EX-100 - Item EX-100  Tag Number: 7 (continued)").page, 1);
    for (const Drawn& t : drawn())
        if (t.page == 0 && t.text == QLatin1String("02/15/2021")) EXPECT_LT(t.y, InputEditWindow::kBodyLimit);
    // The sum carries on over the page break: 40 lines of one hour.
    EXPECT_EQ(lineOf("Report Total: ").last(), "40.00");
}

TEST_F(EditByCrew, ExitWhileAnItemPrintsKeepsItsTotalButNotItsCrews)
{
    item(7, "EX-100", 1);
    for (int i = 0; i < 5; ++i) line(7, 2);
    open();
    // The click comes at the second time the report lets events through, when it is already
    // printing the item's lines.
    d.onDoEvents([&](int count) {
        if (count == 2) d.click("CmdExit");
    });
    begin();
    // Clears the handler, so that later event processing does not click again.
    d.onDoEvents({});
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(count("Equipment Total: "), 1);
    EXPECT_EQ(count("Crew Total: "), 0);
    // The stopped item has its own total, but its hours never reach the report total, which stays
    // blank.
    EXPECT_EQ(lineOf("Report Total: "), QStringList({"Report Total:"}));
}

// Where each kind of row makes the next one begin a page.
struct Threshold {
    // What the row is decides how much room must be left beneath it.
    InputEditWindow::RowKind kind;
    // The height at which a row of this kind, once drawn, makes a page due.
    int limit;
};
class InputEditThresholds : public ::testing::TestWithParam<Threshold> {};

// Places the same row at two heights one unit apart, to pin down the exact edge of each limit.
TEST_P(InputEditThresholds, ARowReachingItsLimitMakesAPageDue)
{
    const Threshold& c = GetParam();
    EXPECT_EQ(InputEditWindow::pageLimit(c.kind), c.limit);
    rt::test::app();
    rt::report::ReportControl vsp;
    vsp.StartDoc();
    rt::print::BoxTable t(vsp, {{1000, rt::print::BoxColumn::Left}},
                          [](rt::print::BoxTable& table, bool) { table.y = 1000; });
    t.row({"first"}, 0);
    // A row is 250 high, so this one ends one unit short of the limit: for a detail row, from
    // 10469 to 10719.
    t.y = c.limit - 251;
    t.row({"short of it"}, InputEditWindow::pageLimit(c.kind));
    EXPECT_FALSE(t.pageDue());
    // One unit lower and the row ends exactly on the limit, 10470 to 10720, which already counts
    // as reaching it.
    t.y = c.limit - 250;
    t.row({"reaching it"}, InputEditWindow::pageLimit(c.kind));
    EXPECT_TRUE(t.pageDue());
    vsp.EndDoc();
}

// The limit serves as the test's name, and names must be unique within the suite, so a new kind of
// row with an equal limit would need another naming rule.
INSTANTIATE_TEST_SUITE_P(Rows, InputEditThresholds,
                         ::testing::Values(Threshold{InputEditWindow::DetailRow, 10720},
                                           Threshold{InputEditWindow::ItemTotalRow, 10120},
                                           Threshold{InputEditWindow::CrewTotalRow, 10320}),
                         [](const ::testing::TestParamInfo<Threshold>& i) { return std::to_string(i.param.limit); });

TEST(InputEditCrewTotal, MovesToANewPageBelowTheLastRowsPlace)
{
    // Equals the detail limit of 10720 less one row of 250: the height from which a detail row
    // ends exactly on its limit.
    EXPECT_EQ(InputEditWindow::kCrewTotalMove, 10470);
}

TEST_F(EditByEquipment, WalksTheWholeTableByDefaultWithItemAndReportTotals)
{
    item(7, "EX-100", 2);
    item(8, "DZ-200", 1, "   200");   // assigned elsewhere: its lines of this job still count
    item(9, "LD-300", 1);
    line(7, 3);
    line(7, 0);   // zero hours print blank
    line(8, 0.5);
    open();
    // The range starts out from the lowest to the highest equipment number, whatever the order the
    // items were added in or the job they belong to.
    EXPECT_EQ(d.text("lblBEQNO"), "DZ-200");
    EXPECT_EQ(d.text("lblEEQNO"), "LD-300");
    EXPECT_TRUE(d.visible("cmdRange"));
    begin();
    EXPECT_FALSE(d.visible("cmdRange"));
    const Drawn dozer = find("Description: Item DZ-200   Tag Number: 8");
    EXPECT_NE(dozer.page, -1);
    EXPECT_LT(dozer.y, find("Description: Item EX-100   Tag Number: 7").y);
    // LD-300 lies within the range but has no usage, so it gets neither a heading nor a total.
    EXPECT_EQ(find("Description: Item LD-300   Tag Number: 9").page, -1);
    EXPECT_EQ(count("Equipment Total: "), 2);
    // 3 + 0 + 0.5 = 3.50. The line for DZ-200 counts because this report goes by the job on the
    // line, not by the equipment's assignment.
    EXPECT_EQ(lineOf("Report Total: "), QStringList({"Report Total:", "3.50"}));
    EXPECT_NE(find("Equipment Usage Input Edit Report by Equipment Number").page, -1);
    d.click("cmdBegin");   // Max View
    // After a run the Begin button switches the view instead of starting again, and neither state
    // may bring the range button back.
    EXPECT_FALSE(d.visible("cmdRange"));
    d.click("cmdBegin");   // Restore
    EXPECT_FALSE(d.visible("cmdRange"));
}

TEST_F(EditByEquipment, ACancelledPickerKeepsTheRange)
{
    item(7, "EX-100", 2);
    item(9, "LD-300", 1);
    open();
    // The bookmark is the range's start itself and the label only its display, so both are
    // compared after the cancel.
    const QString first = win->beginBookmark();
    // Queued before the click, because the picker is modal and the click returns only once it has
    // closed.
    d.onModal([&](QWidget&) { d.click("cmdCancel"); }, QStringLiteral("frmRGTEQSEL"));
    d.click("cmdRange");
    EXPECT_EQ(win->beginBookmark(), first);
    EXPECT_EQ(d.text("lblBEQNO"), "EX-100");
}

TEST_F(EditByEquipment, NoLinesStillGiveAHeadedPageWithTheReportTotal)
{
    item(7, "EX-100", 2);
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_NE(find("Equipment Usage Input Edit Report by Equipment Number").page, -1);
    const Drawn total = find("Report Total: ");
    // The total stands well down the page, not at its top, even with no line printed above it.
    EXPECT_GT(total.y, 2000);
    EXPECT_GT(find("Crew").y, 0);
}

}   // namespace
