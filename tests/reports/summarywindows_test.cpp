// The two summary windows as a user drives them: the level boxes and their checks, the remembered
// choices, the date range taken to period endings, stopping and closing during a run, and one run
// at a time on the user's work table.

#include "summary_fixture.h"

#include "print/worktable.h"
#include "reports/billing/frmRGTEBS01.h"
#include "reports/billing/frmRGTEBS02.h"
#include "search/periodselectors.h"

#include <QLineEdit>

using namespace bstest;
using rt::ui::vbOK;

namespace {

// Drives the two summary windows through their controls and checks the message boxes, captions,
// saved settings row and work table that result. Each test first writes remembered choices and
// mostly some usage lines, then opens the window, queues the answers to the boxes it expects, and
// presses Begin. The data must be in place before open, and the answers before begin, because the
// run raises its boxes while the click is still being handled. A "&Max View" caption on the Begin
// button marks a run that went through, "&Begin" one that was refused. The window by period
// endings comes first, the one by date range after it.
class PeriodWindow : public SummaryTest<frmRGTEBS01> {
protected:
    // The base SetUp must come first: it creates the databases and the job that these cost codes
    // belong to.
    void SetUp() override
    {
        SummaryTest::SetUp();
        code("A", "01", "Earthwork");
        code("B", "12", "North Area");
        code("C", "100", "Haul");
    }
    // Gives an empty map when the table has no row, so a check then fails on a null value instead
    // of reading past the end of the list.
    RowMap settings() const { return rowsOf(userDb(), "RGTSETTINGS").value(0); }
};

TEST_F(PeriodWindow, LevelBoxesOfferTheJobsGroupsAndShowTheRememberedLetters)
{
    // A blank level between two set ones is shown as remembered; only Begin refuses such a gap, as
    // the "A", "_", "C" case below shows.
    remember("A", " ", "C");
    open();
    const QStringList entries{"(none)", "A - Phase", "B - Area", "C - Item"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(win->levelBox(0)->list(i), entries[i]);
    EXPECT_EQ(d.text("cboL1CCG"), "A - Phase");
    EXPECT_EQ(d.text("cboL2CCG"), "(none)");
    EXPECT_EQ(d.text("cboL3CCG"), "C - Item");
    EXPECT_FALSE(d.visible("lblExcelFileName"));
    EXPECT_FALSE(d.visible("ProgressBar1"));
}

struct LevelCase {
    const char* l1;
    const char* l2;
    const char* l3;
    const char* title;                // "" when Begin runs
    const char* focus = "cboL1CCG";   // where a refusal leaves the focus
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "'" << c.l1 << c.l2 << c.l3 << "'"; }

class LevelChecks : public PeriodWindow, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelChecks, RefuseAMissingOrRepeatedLevelBeforeSavingAnything)
{
    // The saved level 1 starts blank, so a refused run that had saved its choices too early would
    // show the chosen letter in the settings row.
    remember(" ");
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"}});
    open();
    const char* boxes[3] = {"cboL1CCG", "cboL2CCG", "cboL3CCG"};
    const char* letters[3] = {GetParam().l1, GetParam().l2, GetParam().l3};
    // The position of the letter in "_ABC" is the index of the entry in the box: "_" gives 0 for
    // (none), "A" 1 and "C" 3. This holds only while the boxes list (none), A, B, C in that order.
    for (int i = 0; i < 3; ++i) d.choose(boxes[i], int(QString("_ABC").indexOf(QLatin1String(letters[i]))));
    const bool refused = *GetParam().title != 0;
    if (refused) d.answer(vbOK, GetParam().title);
    begin();
    EXPECT_EQ(d.pending(), 0);
    if (refused) {
        EXPECT_EQ(d.focused(), GetParam().focus);
        EXPECT_EQ(settings().value("RGTIJC1OPT1").toString(), " ");
        EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    } else {
        EXPECT_EQ(settings().value("RGTIJC1OPT1").toString(), GetParam().l1);
        EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    }
}

// A blank is allowed only after the last level used, so A, B, none runs while A, none, C does not.
// The groups may come in any order, as C, B, A shows. For a repeated group the focus goes to the
// later of the two boxes.
INSTANTIATE_TEST_SUITE_P(Cases, LevelChecks,
                         ::testing::Values(LevelCase{"_", "B", "C", "Level 1 Cost Code Undefined."},
                                           LevelCase{"A", "_", "C", "Level 2 Cost Code Undefined."},
                                           LevelCase{"A", "B", "_", ""},
                                           // one group on two levels would total each code twice
                                           LevelCase{"A", "A", "_", "Cost Code Group Selected Twice.", "cboL2CCG"},
                                           LevelCase{"B", "C", "B", "Cost Code Group Selected Twice.", "cboL3CCG"},
                                           LevelCase{"C", "B", "A", ""}));

TEST_F(PeriodWindow, AnInvalidSelectionIsRefused)
{
    remember("A");
    open();
    QLineEdit* job = win->findChild<rt::ui::bwCoJobPERange*>()->jobBox();
    job->clear();
    job->setFocus();
    d.type("999\r");
    d.answer(vbOK, "Cannot Continue", "Errors Detected. Invalid Company #, Job # or Dates.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
}

TEST_F(PeriodWindow, ExitDuringTheRunStopsItAndASecondExitCloses)
{
    remember("A");
    QList<Usage> lines;
    // Enough lines that the run is still copying when it first lets events through; fewer than 600
    // rows in the work table afterwards prove that it stopped early.
    for (int i = 0; i < 600; ++i) lines.append({1, "01", "12", "100", 7, 1, "01/05/2021"});
    usage(lines);
    open();
    d.onDoEvents([&](int count) {
        // The click happens inside the run, from its own event call. It must happen once only,
        // since a second Exit is what closes the window.
        if (count == 1) d.click("CmdExit");
    });
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(doc().pageCount(), 0);
    EXPECT_LT(buffer().size(), 600);
    EXPECT_TRUE(win->isLoaded());
    d.click("CmdExit");
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(PeriodWindow, ClosingTheWindowDuringTheRunStopsItAndClosesWhenItHasEnded)
{
    remember("A", " ", " ", true);
    QList<Usage> lines;
    for (int i = 0; i < 600; ++i) lines.append({1, "01", "12", "100", 7, 1, "01/05/2021"});
    usage(lines);
    open();
    // Read in the hook right after close, because the window is already unloaded when begin
    // returns. True here shows that the close was put off until the run had ended.
    bool loadedAtClose = false;
    d.onDoEvents([&](int count) {
        if (count == 1) {
            win->close();
            loadedAtClose = win->isLoaded();
        }
    });
    // The stopped run's workbook is written all the same, and its place is said.
    d.answer(vbOK, "Finished");
    begin();
    EXPECT_TRUE(loadedAtClose);
    EXPECT_FALSE(win->isLoaded());
    EXPECT_LT(buffer().size(), 600);
    // the stopped run's workbook holds its head rows
    EXPECT_TRUE(QFile::exists(QDir(user).filePath("Equipment Billing Summary Sheet by PE.xlsx")));
}

TEST_F(PeriodWindow, ASecondRunOnTheUsersWorkTableIsRefusedUntilTheFirstHasEnded)
{
    remember("A");
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"}});
    open();
    {
        // The claim stands for another run on the same table. It lasts as long as this block, so
        // the second begin after the closing brace finds the table free.
        WorkTableClaim other;
        ASSERT_TRUE(other.claim(user, "RGTIJC1BUF"));
        d.answer(vbOK, "Report Already Running");
        begin();
        EXPECT_EQ(d.pending(), 0);
        EXPECT_EQ(d.text("cmdBegin"), "&Begin");
        EXPECT_EQ(doc().pageCount(), 0);
    }
    begin();
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    EXPECT_EQ(buffer().size(), 1);
    // another user folder's table is another table
    WorkTableClaim elsewhere;
    EXPECT_TRUE(elsewhere.claim(f.folder("other"), "RGTIJC1BUF"));
}

TEST_F(PeriodWindow, TheRunSavesTheChoices)
{
    remember("C", "A");
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"}});
    open();
    // The box was remembered unticked, so the 1 checked below can only have been saved by this
    // run. Ticking it also makes the run write a workbook and end with the "Finished" message,
    // which needs its answer.
    d.click("ckbCreateExcel");
    EXPECT_TRUE(d.visible("lblExcelFileName"));
    d.answer(vbOK, "Finished");
    begin();
    const RowMap s = settings();
    EXPECT_EQ(s.value("RGTIJC1OPT1").toString(), "C");
    EXPECT_EQ(s.value("RGTIJC1OPT2").toString(), "A");
    EXPECT_EQ(s.value("RGTIJC1OPT3").toString(), " ");
    EXPECT_EQ(s.value("RGTMAKEEXCELROALR").toInteger(), 1);
    EXPECT_EQ(s.value("FPETAG").toInteger(), 1);
    EXPECT_EQ(s.value("LPETAG").toInteger(), 6);
    EXPECT_EQ(s.value("CONOPAIR").toInteger(), 1);
}

// ---- by date range -----------------------------------------------------------------------------------

class DateWindow : public SummaryTest<frmRGTEBS02> {
protected:
    void SetUp() override
    {
        SummaryTest::SetUp();
        code("A", "01", "Earthwork");
        code("B", "12", "North Area");
    }
    // Types both dates as a user would. The focus then moves to a level box so that the end date
    // box is left too before Begin is pressed. The range control is looked up in the window, so
    // call this only after open.
    void dates(const QString& from, const QString& to)
    {
        auto* range = win->findChild<rt::ui::bwCoJobDateRange*>();
        for (auto [box, text] : {std::pair{range->beginBox(), from}, std::pair{range->endBox(), to}}) {
            box->clear();
            box->setFocus();
            d.type(text + "\r");
        }
        d.focus("cboL1CCG");
        d.settle();
    }
};

struct SummaryDateCase {
    const char* begin;
    const char* end;
    const char* refusal;   // "" when the run goes
};
void PrintTo(const SummaryDateCase& c, std::ostream* os) { *os << c.begin << " - " << c.end; }

class DateMapping : public DateWindow, public ::testing::WithParamInterface<SummaryDateCase> {};

// The period endings run from 01/09/2021 to 02/13/2021. 12/27/2020 plus 13 days is 01/09/2021 and
// is accepted; 12/26/2020 is 14 days away and is refused. 02/14/2021 is refused because no period
// ending follows it.
TEST_P(DateMapping, TakesEachDateToAPeriodEndingWithinThirteenDays)
{
    remember("A");
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"}});
    open();
    dates(GetParam().begin, GetParam().end);
    const bool refused = *GetParam().refusal != 0;
    if (refused) d.answer(vbOK, "Cannot Continue", GetParam().refusal);
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), refused ? "&Begin" : "&Max View");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateMapping,
    ::testing::Values(SummaryDateCase{"01/09/2021", "01/09/2021", ""},   // a period-ending date itself
                      SummaryDateCase{"12/27/2020", "01/16/2021", ""},   // 13 days before the first
                      SummaryDateCase{"12/26/2020", "01/16/2021",
                                      "Cannot Find a Period Ending Date for Beginning date: 12/26/2020"},
                      SummaryDateCase{"01/04/2021", "02/14/2021",
                                      "Cannot Find a Period Ending Date for Ending date: 02/14/2021"},
                      // a begin after the end is no range, and the message names the dates
                      SummaryDateCase{"01/20/2021", "01/05/2021",
                                      "Invalid Dates. Ending Date 01/05/2021 is Before Beginning Date 01/20/2021."}));

TEST_F(DateWindow, PricesOnlyTheLinesWithinTheDatesAndLabelsSubtotalsWithoutAColon)
{
    remember("A", "B");
    job(true);   // rate method 2 does not apply by date range
    // The first two lines share period 1, so choosing lines by period alone would let the one of
    // 01/04/2021 in; only its date keeps it out.
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021", "SS"},
           {1, "01", "12", "100", 7, 2, "01/04/2021"},   // before the begin date
           {2, "01", "12", "100", 7, 1, "01/12/2021"}});
    open();
    dates("01/05/2021", "01/12/2021");
    begin();
    const QList<RowMap> rows = buffer();
    ASSERT_EQ(rows.size(), 2);
    // 7.5 hours at the hourly rate of 45.10 give 338.25, although the job is set to method 2 and
    // the line has shift "SS". The work table row keeps no shift either.
    EXPECT_DOUBLE_EQ(rows[0].value("AMOUNT").toDouble(), 338.25);
    EXPECT_TRUE(rows[0].value("SHIFTCODE").isNull());
    EXPECT_TRUE(texts().contains("Phase: 01 Subtotals"));
    // contains compares whole texts, so the form with the colon needs a check of its own.
    EXPECT_FALSE(texts().contains("Phase: 01 Subtotals:"));
    EXPECT_TRUE(texts().contains("From 01/05/2021 thru  01/12/2021"));
    EXPECT_TRUE(texts().contains("Hours"));
    EXPECT_EQ(find("Phase: 01 - Earthwork").y, 2400);
    const RowMap s = rowsOf(userDb(), "RGTSETTINGS").value(0);
    // The typed dates have replaced the remembered 01/04/2021 and 02/13/2021.
    EXPECT_EQ(s.value("BDATE").toDate().date(), QDate(2021, 1, 5));
    EXPECT_EQ(s.value("EDATE").toDate().date(), QDate(2021, 1, 12));
}

TEST_F(DateWindow, UsageVariantCaptionAndRememberedDates)
{
    remember("A");
    // The flag is set before the window is shown, so it is in place when the caption is made.
    open([](frmRGTEBS02& w) { w.bolInHouseRate = true; });
    EXPECT_EQ(win->caption(), "Equipment Usage Summary Sheets by Cost Codes - Date Range");
    auto* range = win->findChild<rt::ui::bwCoJobDateRange*>();
    EXPECT_EQ(range->SelectedBDATE(), "01/04/2021");
    EXPECT_EQ(range->SelectedEDATE(), "02/13/2021");
}

}   // namespace
