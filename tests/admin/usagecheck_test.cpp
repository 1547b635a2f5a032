// The usage-table check: every usage line against the tables its keys point into, logged in
// ERRORS and shown in the eight-row log list.

#include "admin_fixture.h"

#include "admin/frmRGTUTILCKET.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <algorithm>
#include <memory>

using namespace admintest;
using namespace rt::ui;

namespace {

// The fixture owns the window under test. Tests first write the rows they need with validSite()
// and usage(), then call open(), then click cmdBegin and read the ERRORS table through log() and
// the visible list through rows().
class UsageCheck : public AdminTest {
protected:
    std::unique_ptr<frmRGTUTILCKET> win;

    // A test may end before open() has made the window, or may have closed it itself with the X
    // key, so both cases are skipped here.
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // Company 1, job "100" with cost code A "10", equipment 5, category 3 with subcategory 4 and
    // its rate "H", period 2 from 01/02/2000 to 01/08/2000.
    void validSite() const
    {
        addRow(main(), "COLIST", {{"CONO", i16(1)}});
        addRow(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "100"}});
        addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", "10"}});
        // LDATE repeats the closing date in year-month-day form, so 01/08/2000 goes in as
        // 20000108; keep the two in step when the period is changed.
        addRow(main(), "PELIST",
               {{"PETAG", i16(2)}, {"FBDATE", "01/02/2000"}, {"FEDATE", "01/08/2000"}, {"LDATE", "20000108"}});
        addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(5)}});
        addRow(rgt(), "CATCODES", {{"CATTAG", i32(3)}, {"CONO", i16(1)}, {"JOBNO", "100"}});
        addRow(rgt(), "SUBCATS", {{"SCTAG", i32(4)}, {"CATTAG", i32(3)}});
        addRow(rgt(), "SCRATES", {{"SCTAG", i32(4)}, {"RATECODE", "H"}});
    }
    // A usage line that passes every test, changed by `changes`.
    void usage(int tag, const Row& changes = {}) const
    {
        // These keys match the rows of validSite() one for one. COSTCODEB is left out, so a line
        // has no group B code unless a test adds one.
        Row row{{"ETTAG", i32(tag)}, {"CONO", i16(1)},       {"JOBNO", "100"},  {"COSTCODEA", "10"},
                {"EQTAG", i32(5)},   {"CATTAG", i16(3)},     {"SCTAG", i16(4)}, {"RATECODE", "H"},
                {"PETAG", i16(2)},   {"FDATE", "01/05/2000"}};
        // A column already in the row is overwritten in place and a new one is appended, so no
        // column appears twice. With {CONO 9} the default 1 becomes 9; with {COSTCODEB "  20"} an
        // eleventh column is added.
        for (const auto& c : changes) {
            auto it = std::find_if(row.begin(), row.end(), [&](const auto& r) { return r.first == c.first; });
            if (it != row.end())
                it->second = c.second;
            else
                row.append(c);
        }
        addRow(rgt(), "ETLIST", row);
    }
    // Folders and module letter are set before the window is shown, so they are in place while it
    // loads.
    void open()
    {
        win = std::make_unique<frmRGTUTILCKET>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strMODULEID = "E";
        d.show(*win);
    }
};

TEST_F(UsageCheck, AnEmptyUsageTableLogsNoErrorsFound)
{
    // This leftover row must be gone after the run; if the log were not emptied first, it would
    // stand beside the new line and the comparison of the whole log below would fail.
    addRow(userDb(), "ERRORS", {{"REMARK", "from the last run"}});
    open();
    EXPECT_EQ(rows()[0], " ");   // the rows stay empty until a run
    EXPECT_FALSE(d.visible("cmdPrint"));
    d.click("cmdBegin");
    EXPECT_EQ(d.text("lblRecordCount"), "0");
    EXPECT_EQ(log("ERRORS"), QStringList({"No Errors Found."}));
    // "End of List" belongs to the display alone: it follows the last logged line on screen but is
    // not a row of ERRORS, as the check above shows.
    EXPECT_EQ(rows().mid(0, 2), QStringList({"No Errors Found.", "End of List"}));
    // A run that reaches its end takes Begin away, whereas a cancelled run leaves it on offer.
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_TRUE(d.visible("cmdPrint"));
    EXPECT_TRUE(d.visible("cmdExit"));
}

TEST_F(UsageCheck, EachFailingTestGivesOneLineInTestOrder)
{
    validSite();
    // Job 100 and cost code 10 exist, but under company 1, so the wrong company makes both of
    // those look-ups fail too. The category raises no message, because its job still agrees.
    usage(7, {{"CONO", i16(9)}, {"EQTAG", i32(99)}});
    // The unknown job 200 also takes both cost codes with it, and category 3 is found but belongs
    // to job 100. The group B code keeps its leading blanks in the message.
    usage(8, {{"COSTCODEB", "  20"}, {"JOBNO", "200"}});
    // Neither tag exists here, so the messages say "not found"; the "Related to Wrong" messages
    // are kept for tags that are found but belong elsewhere.
    usage(123456789, {{"SCTAG", i16(44)}, {"CATTAG", i16(30)}});
    open();
    d.click("cmdBegin");
    EXPECT_EQ(log("ERRORS"),
              QStringList({"T/C Item #: 7 Invalid Company Number", "T/C Item #: 7 Invalid Job Number: 100",
                           "T/C Item #: 7 Invalid Group A Cost Code: 10", "T/C Item #: 7 Invalid Equipment Tag Number",
                           "T/C Item #: 8 Invalid Job Number: 200", "T/C Item #: 8 Invalid Group A Cost Code: 10",
                           "T/C Item #: 8 Invalid Group B Cost Code:   20",
                           "T/C Item #: 8 Invalid Category Code. (Related to Wrong Job Number)",
                           "T/C Item #: 123456789 Invalid Category Code (CATTAG not found).",
                           "T/C Item #: 123456789 Invalid Subcategory Code (SCTAG not found).",
                           "T/C Item #: 123456789 Invalid Subcategory Code/Rate Code Pair (Rates not found)."}));
    // After the run the list shows the first page, row 0 highlighted.
    EXPECT_EQ(rows()[0], "T/C Item #: 7 Invalid Company Number");
    // The run logs eleven lines and the list holds eight, so row 7 shows the eighth line of the
    // log.
    EXPECT_EQ(rows()[7], "T/C Item #: 8 Invalid Category Code. (Related to Wrong Job Number)");
    EXPECT_EQ(d.backColor("lblREMARKS", 0), RGB(255, 255, 0));
    EXPECT_EQ(d.backColor("lblREMARKS", 1), kWhite);
    // End brings the last log line to the top row, not the bottom one, with the end marker right
    // below it.
    d.key(vbKeyEnd);
    EXPECT_EQ(rows().mid(0, 2),
              QStringList({"T/C Item #: 123456789 Invalid Subcategory Code/Rate Code Pair (Rates not found).",
                           "End of List"}));
    // Nothing of the job site changed.
    EXPECT_EQ(rowsOf(rgt(), "ETLIST").size(), 3);
}

TEST_F(UsageCheck, ASubcategoryOfAnotherCategoryIsLogged)
{
    validSite();
    // Subcategory 6 exists and has a rate "H" of its own, so the look-ups by tag and by rate pair
    // succeed. What remains wrong is its parent, category 8 where the usage line says 3.
    addRow(rgt(), "SUBCATS", {{"SCTAG", i32(6)}, {"CATTAG", i32(8)}});
    addRow(rgt(), "SCRATES", {{"SCTAG", i32(6)}, {"RATECODE", "H"}});
    usage(1, {{"SCTAG", i16(6)}});
    open();
    d.click("cmdBegin");
    EXPECT_EQ(log("ERRORS"),
              QStringList({"T/C Item #: 1 Invalid Subcategory Code. (Related to Wrong Category Code)"}));
}

TEST_F(UsageCheck, LinesSharingALookUpAreEachJudgedAsTheirOwnSeekWouldJudgeThem)
{
    validSite();
    usage(1);
    // The same job, rate and cost code as the index compares them, written another way: found;
    // the category's job is still compared exactly.
    usage(2, {{"JOBNO", "100 "}, {"RATECODE", "h"}});
    usage(3, {{"COSTCODEA", "11"}});
    usage(4);
    usage(5, {{"EQTAG", i32(6)}});
    usage(6, {{"EQTAG", i32(6)}, {"COSTCODEA", "11"}});
    open();
    d.click("cmdBegin");
    EXPECT_EQ(log("ERRORS"),
              QStringList({"T/C Item #: 2 Invalid Category Code. (Related to Wrong Job Number)",
                           "T/C Item #: 3 Invalid Group A Cost Code: 11", "T/C Item #: 5 Invalid Equipment Tag Number",
                           "T/C Item #: 6 Invalid Group A Cost Code: 11", "T/C Item #: 6 Invalid Equipment Tag Number"}));
    EXPECT_EQ(d.text("lblCurrentRecord"), "6");
}

// One date and period tag put into an otherwise valid usage line, with the message text that
// should follow "T/C Item #: 1 ".
struct DateCase {
    const char* date;
    int petag;
    const char* message;   // "" for none
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output; without it the struct would be shown as raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.date << "\" in " << c.petag; }

class UsageDates : public UsageCheck, public ::testing::WithParamInterface<DateCase> {};

TEST_P(UsageDates, TheDateMustLieInItsPeriod)
{
    validSite();
    usage(1, {{"FDATE", GetParam().date}, {"PETAG", i16(GetParam().petag)}});
    open();
    d.click("cmdBegin");
    const QString message = QString::fromLatin1(GetParam().message);
    EXPECT_EQ(log("ERRORS"), QStringList({message.isEmpty() ? "No Errors Found." : "T/C Item #: 1 " + message}));
}

// Both ends of the period count as inside: 01/02 and 01/08 pass, 01/01 and 01/09 fail. An
// impossible date such as 13/45 gets the range message, a blank one gets "Invalid Date.", and a
// missing period is reported ahead of a blank date.
INSTANTIATE_TEST_SUITE_P(
    Dates, UsageDates,
    ::testing::Values(DateCase{"01/02/2000", 2, ""}, DateCase{"01/08/2000", 2, ""},
                      DateCase{"01/01/2000", 2, "Invalid Date or P/E Tag. (Date not in P/E Range.)"},
                      DateCase{"01/09/2000", 2, "Invalid Date or P/E Tag. (Date not in P/E Range.)"},
                      DateCase{"13/45/2000", 2, "Invalid Date or P/E Tag. (Date not in P/E Range.)"},
                      DateCase{"", 2, "Invalid Date."},
                      DateCase{"01/05/2000", 7, "Invalid Date. (Period Ending Tag Not Found)."},
                      DateCase{"", 7, "Invalid Date. (Period Ending Tag Not Found)."}));

TEST_F(UsageCheck, CancelStopsAfterTheLineInHandAndBeginRunsAgainOnAnEmptiedLog)
{
    validSite();
    // The blank cost code keeps the cost code test silent, so a line with company 9 gives exactly
    // two messages, for company and job.
    usage(1, {{"CONO", i16(9)}, {"COSTCODEA", ""}});
    usage(2, {{"CONO", i16(9)}, {"COSTCODEA", ""}});
    open();
    // The handler runs inside the click on cmdBegin below. At count 1 the first usage line has
    // been judged and its two messages are on screen, while the third row is still blank.
    d.onDoEvents([&](int count) {
        if (count != 1) return;
        EXPECT_EQ(rows().mid(0, 3), QStringList({"T/C Item #: 1 Invalid Company Number",
                                                 "T/C Item #: 1 Invalid Job Number: 100", " "}));
        // The close is refused while the run lasts; Cancel stops it.
        d.answer(vbOK, "Cannot Exit");
        // The answer to the message box has to be lined up before this call, since the refusal
        // raises the box from within unload().
        win->unload();
        EXPECT_TRUE(win->isLoaded());
        d.click("cmdCancel");
    });
    d.click("cmdBegin");
    // The second usage line has the same faults but leaves no trace, and the stop itself is logged
    // as the last line.
    EXPECT_EQ(log("ERRORS"), QStringList({"T/C Item #: 1 Invalid Company Number",
                                          "T/C Item #: 1 Invalid Job Number: 100", "Process Stopped by User."}));
    EXPECT_TRUE(d.visible("cmdBegin"));
    EXPECT_TRUE(d.visible("cmdPrint"));
    EXPECT_FALSE(d.visible("cmdCancel"));
    // Without clearing the handler, the second run would be cancelled at its first line as well.
    d.onDoEvents({});
    d.click("cmdBegin");
    // Two usage lines with two messages each. Had the first run's three lines been kept, there
    // would be seven.
    EXPECT_EQ(log("ERRORS").size(), 4);
    EXPECT_EQ(log("ERRORS")[0], "T/C Item #: 1 Invalid Company Number");
}

TEST_F(UsageCheck, TheRowsScrollWhileTheRunWritesMoreThanEightLines)
{
    validSite();
    for (int tag = 1; tag <= 5; ++tag) usage(tag, {{"CONO", i16(9)}, {"COSTCODEA", ""}});   // two lines each
    open();
    QStringList seen;
    d.onDoEvents([&](int count) {
        // At count 5 all ten messages have been written. The list has followed the newest, so the
        // two of tag 1 have scrolled off and tag 2 is on top.
        if (count == 5) seen = rows();
    });
    d.click("cmdBegin");
    ASSERT_EQ(seen.size(), 8);
    EXPECT_EQ(seen[0], "T/C Item #: 2 Invalid Company Number");
    EXPECT_EQ(seen[7], "T/C Item #: 5 Invalid Job Number: 100");
    // When the run is over the list goes back to the start of the log.
    EXPECT_EQ(rows()[0], "T/C Item #: 1 Invalid Company Number");
    // Page Down moves on by seven rows: the line that stood in row 7, the eighth of ten, becomes
    // row 0, and two more lines and the end marker follow.
    d.key(vbKeyPageDown);
    EXPECT_EQ(rows().mid(0, 4), QStringList({"T/C Item #: 4 Invalid Job Number: 100",
                                             "T/C Item #: 5 Invalid Company Number",
                                             "T/C Item #: 5 Invalid Job Number: 100", "End of List"}));
    d.key(vbKeyX);
    EXPECT_FALSE(win->isLoaded());
}

}   // namespace
