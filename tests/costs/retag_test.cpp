// The period of a date, and the two utilities that give dated rows their period tag again.

#include "periods_fixture.h"

#include "core/periods.h"
#include "costs/frmRGTUTILETREF.h"
#include "costs/frmUtilRPE.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <memory>

using namespace petest;
using namespace rt::ui;

namespace {

// Checks how a date finds its period, then runs two windows that walk dated rows and write each
// row's PETAG again from its date. The fixture seeds two periods, line() adds rows with a wrong
// tag, a window walks them, and tags() shows which rows were rewritten. Rows of ETLIST live in
// CVLRGT.mdb, so a test makes that database before it adds them or opens the window. Steps in the
// middle of a run go through handlers the driver calls while the window works, and these must be
// set before cmdBegin is clicked.
class RetagTest : public PeriodTest {
protected:
    void SetUp() override
    {
        // The base creates MAIN.mdb, which weeks() writes to, so it has to run first.
        PeriodTest::SetUp();
        weeks(2);   // tag 1 ends 01/08/2000, tag 2 ends 01/15/2000
    }
    // JCLIST keeps its date in FEDATE, the other tables in FDATE. The default tag 9 belongs to no
    // period, so a 9 found after a run means that the row was not rewritten.
    void line(const char* table, const QString& date, int tag = 9, int etTag = 0) const
    {
        const bool et = QString(table) == "ETLIST";
        Row row{{QString(table) == "JCLIST" ? "FEDATE" : "FDATE", date}, {"PETAG", i16(tag)}};
        if (et) row.append({"ETTAG", Value::longValue(etTag)});
        addRow(et ? db("CVLRGT") : main(), table, row);
    }
    // Tags come in the order the rows were added, and the expected lists are written in that
    // order.
    QList<int> tags(const char* table) const
    {
        QList<int> t;
        for (const RowMap& r : rowsOf(QString(table) == "ETLIST" ? db("CVLRGT") : main(), table))
            t << r["PETAG"].toInteger();
        return t;
    }
};

// One date, how many days ahead a period may end, and the tag expected; 0 stands for no period.
struct DayCase {
    const char* date;
    int days;
    int tag;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.date << " in " << c.days; }

class PeriodOfDate : public RetagTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(PeriodOfDate, IsTheFirstPeriodEndingOnTheDateOrAfterIt)
{
    auto ws = rt::db::Workspace::create("wksTEST");
    auto pelist = ws.openDatabase(main()).openRecordset("PELIST");
    EXPECT_EQ(cvlPeriodOfDate(pelist, GetParam().date, GetParam().days), GetParam().tag);
    ws.close();
}

// The limit itself is excluded: from 01/01 the end 01/08 is exactly 7 days off and 7 gives 0. From
// 12/26 it is 13 days off, so 14 finds tag 1 and 13 does not. A blank or impossible date gives 0
// as well.
INSTANTIATE_TEST_SUITE_P(Days, PeriodOfDate,
                         ::testing::Values(DayCase{"01/08/2000", 7, 1}, DayCase{"01/09/2000", 7, 2},
                                           DayCase{"1/2/2000", 7, 1}, DayCase{"01/01/2000", 7, 0},
                                           DayCase{"12/26/1999", 14, 1}, DayCase{"12/26/1999", 13, 0},
                                           DayCase{"", 7, 0}, DayCase{"13/01/2000", 7, 0}, DayCase{"02/30/2000", 7, 0}));

class ResetTags : public RetagTest {
protected:
    std::unique_ptr<frmUtilRPE> win;
    // Unloads the window before the fixture's members go; win is null if the test ended before
    // open().
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    void open()
    {
        win = std::make_unique<frmUtilRPE>();
        win->strDATAPATH = site;
        d.show(*win);
    }
};

TEST_F(ResetTags, EveryTableTakesThePeriodOfItsDate)
{
    makeDb("CVLRGT");
    line("TCLIST", "01/09/2000");
    line("TCLIST", "01/08/2000");
    line("JCLIST", "01/15/2000");
    // Tag 1 is a real period but the wrong one for 01/10, so this row shows that a plausible tag
    // is worked out again too.
    line("EXTCOSTITEMS", "01/10/2000", 1);
    line("ETLIST", "01/02/2000");
    open();
    EXPECT_FALSE(d.visible("lblTableName"));
    d.answer(vbOK, "Finished", "PE Tags have been Reset.");
    d.click("cmdBegin");
    EXPECT_EQ(tags("TCLIST"), QList<int>({2, 1}));
    EXPECT_EQ(tags("JCLIST"), QList<int>({2}));
    EXPECT_EQ(tags("EXTCOSTITEMS"), QList<int>({2}));
    EXPECT_EQ(tags("ETLIST"), QList<int>({1}));
    EXPECT_EQ(d.text("lblTableName"), "Finished");
    // After a complete run there is nothing left to start, so only Exit remains.
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
}

TEST_F(ResetTags, TheReportOfTheRunComesWithExitNoLongerCancel)
{
    // CVLRGT.mdb is not made here, and the run still ends with "Finished": the usage table is
    // walked only where its database exists.
    line("TCLIST", "01/09/2000");
    open();
    QStringList captions;
    // The caption is read while the box is up. Reading it after the click could not tell whether
    // it had changed before the report or after it.
    d.onBox([&](const rt::test::BoxRecord&) { captions << d.text("cmdExit"); });
    d.answer(vbOK, "Finished");
    d.click("cmdBegin");
    EXPECT_EQ(captions, QStringList({"E&xit"}));
}

TEST_F(ResetTags, CancelWhileTimeCardsAreWalkedLeavesTheLaterTables)
{
    line("TCLIST", "01/09/2000");
    line("TCLIST", "01/09/2000");
    line("JCLIST", "01/15/2000");
    open();
    // The first call comes after the first time card is written and before the second, so Cancel
    // at that point leaves the tags 2 and 9 and JCLIST untouched.
    d.onDoEvents([&](int count) {
        if (count == 1) {
            EXPECT_EQ(d.text("cmdExit"), "&Cancel");
            EXPECT_EQ(d.text("lblTableName"), "Time Card Items");
            EXPECT_EQ(d.text("lblRecordCount"), "2");
            d.click("cmdExit");
        }
    });
    d.answer(vbOK, "Process Incomplete", "Process has been interrupted. \r\nNot all PE Tags have been Reset.");
    d.click("cmdBegin");
    EXPECT_EQ(tags("TCLIST"), QList<int>({2, 9}));
    EXPECT_EQ(tags("JCLIST"), QList<int>({9}));
    // During the run the button stops the walk and does not close the window.
    EXPECT_TRUE(win->isVisible());
}

TEST_F(ResetTags, DeclinedWarningsPassLaterRowsSilentlyAndKeepTheirTags)
{
    // A blank date, a date more than five weeks before the first period end, and a good one, in
    // that order.
    line("TCLIST", "");
    line("TCLIST", "12/01/1999");
    line("TCLIST", "01/14/2000");
    open();
    d.answer(vbYes, "Invalid Date", lines({"Invalid Date Found: ", "Table: TCLIST", "OK to Continue?"}));
    // The No given after the blank date also silences the row without a period, so one answer
    // covers both kinds of warning. The run still counts as finished.
    d.answer(vbNo, "Warn Again?", "Warn Again if an Invalid Date is Encountered?");
    d.answer(vbOK, "Finished");
    d.click("cmdBegin");
    EXPECT_EQ(tags("TCLIST"), QList<int>({9, 9, 2}));
}

TEST_F(ResetTags, NoToADateWithoutAPeriodStopsTheRun)
{
    line("TCLIST", "12/01/1999");
    line("TCLIST", "01/14/2000");
    open();
    // No ends the walk at the first row. The second row, which would have received tag 2, keeps
    // its 9.
    d.answer(vbNo, "No Period Ending Date",
             lines({"Cannot Find Period Ending Date for: ", "Table: TCLIST", "12/01/1999 Continue?"}));
    d.answer(vbOK, "Process Incomplete");
    d.click("cmdBegin");
    EXPECT_EQ(tags("TCLIST"), QList<int>({9, 9}));
}

class UsageRefresh : public RetagTest {
protected:
    std::unique_ptr<frmRGTUTILETREF> win;
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // As in the other window, the site path must be in place before loading, which opens the
    // databases.
    void open()
    {
        win = std::make_unique<frmRGTUTILETREF>();
        win->strDATAPATH = site;
        d.show(*win);
    }
};

TEST_F(UsageRefresh, EveryLineFindsItsPeriod)
{
    makeDb("CVLRGT");
    line("ETLIST", "01/09/2000", 9, 41);
    line("ETLIST", "01/03/2000", 9, 42);
    open();
    // The database is named in this system's form of a path.
    EXPECT_EQ(d.text("lblDBName"), QDir(site).filePath("CVLRGT.mdb"));
    d.answer(vbOK, "Refresh Finished", "Finished with Equipment Usage Refresh");
    d.click("cmdBegin");
    // 01/09 falls in the period ending 01/15, tag 2, and 01/03 in the one ending 01/08, tag 1.
    EXPECT_EQ(tags("ETLIST"), QList<int>({2, 1}));
    EXPECT_EQ(d.text("lblStatus"), "Finished...");
    EXPECT_FALSE(d.visible("cmdBegin"));
}

// The answer to "Quit Processing?" and the tags expected after the run.
struct MissCase {
    const char* name;
    int quitAnswer;
    QList<int> after;
};
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class UsageMiss : public UsageRefresh, public ::testing::WithParamInterface<MissCase> {};

TEST_P(UsageMiss, ALineWithoutAPeriodMakesTheRefreshIncomplete)
{
    makeDb("CVLRGT");
    line("ETLIST", "", 9, 41);
    line("ETLIST", "01/09/2000", 9, 42);
    open();
    // The title carries the line's ETTAG, 41, since a blank date gives the user nothing to find
    // the line by.
    d.answer(vbOK, "Eq. Usage Item Number: 41", "Cannot Find Period Ending Date for: ");
    d.answer(GetParam().quitAnswer, "Option", "Quit Processing?");
    // Both answers lead here: one line without a period makes the refresh incomplete even when the
    // rest was done.
    d.answer(vbOK, "Refresh INCOMPLETE", "Equipment Usage Refresh INCOMPLETE.");
    d.click("cmdBegin");
    EXPECT_EQ(tags("ETLIST"), GetParam().after);
    EXPECT_EQ(d.text("lblStatus"), "Error Encountered.");
}

// Quit leaves the second line at 9; going on gives it tag 2 for 01/09.
INSTANTIATE_TEST_SUITE_P(Answers, UsageMiss,
                         ::testing::Values(MissCase{"Quit", vbYes, {9, 9}}, MissCase{"GoOn", vbNo, {9, 2}}));

TEST_F(UsageRefresh, ExitDuringTheRunSaysItCannotExitAndTheRunGoesOn)
{
    makeDb("CVLRGT");
    line("ETLIST", "01/09/2000", 9, 41);
    line("ETLIST", "01/03/2000", 9, 42);
    open();
    d.onDoEvents([&](int count) {
        // Only the first call acts; later ones would queue answers for boxes that do not come.
        if (count != 1) return;
        d.answer(vbOK, "Cannot Exit", "Cannot Exit Until Refresh is Finshed.");
        d.click("cmdExit");
        EXPECT_TRUE(win->isLoaded());
        // Queued after the refusal to exit, because the answers are used in the order the boxes
        // appear.
        d.answer(vbOK, "Refresh Finished");
    });
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(tags("ETLIST"), QList<int>({2, 1}));
    EXPECT_TRUE(win->isLoaded());
}

TEST_F(UsageRefresh, WithoutTheUsageDatabaseOnlyExitIsLeft)
{
    // The box comes up while the window loads, so the answer has to be ready before open().
    d.answer(vbOK);   // the load error
    open();
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_TRUE(d.visible("cmdExit"));
}

// ---- another user's change of the periods while a walk writes ----------------------------------

struct RetagCase {
    const char* name;
    bool usageRefresh;   // the usage refresh, else the reset of period endings
    const char* table;
};
void PrintTo(const RetagCase& c, std::ostream* os) { *os << c.name; }

// Holds either window by their common base class, so one test body can show, run and unload both.
class RetagTwoUsers : public RetagTest, public ::testing::WithParamInterface<RetagCase> {
protected:
    std::unique_ptr<rt::ui::Form> win;
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
};

// Another user deletes the period a row's date found just before the row's tag is written: the
// period holds inside that write (their delete waits for it, no engine's number shown), so no row
// is left naming a period that is gone; their delete goes through once the walk is done.
TEST_P(RetagTwoUsers, APeriodDeletedJustBeforeARowsTagLandsWaitsForIt)
{
    makeDb("CVLRGT");
    // The date belongs to the period ending 01/15, tag 2, which is the one the other user deletes.
    line(GetParam().table, "01/09/2000", 9, 41);
    if (GetParam().usageRefresh) {
        auto w = std::make_unique<frmRGTUTILETREF>();
        // The path is a member of the concrete window, so it is set before the pointer is moved to
        // the base type.
        w->strDATAPATH = site;
        win = std::move(w);
    } else {
        auto w = std::make_unique<frmUtilRPE>();
        w->strDATAPATH = site;
        win = std::move(w);
    }
    d.show(*win);
    const rt::test::OtherUser other(main());
    const auto theyDelete = [&] { other.remove("PELIST", rt::test::RowAt::key("PETAG", i16(2))); };
    bool waited = false;
    {
        rt::test::LockInjector injector;
        // The hook goes on the database that holds the walked table, while the delete goes to
        // MAIN.mdb, where the periods are. Write 1 is the row's new tag.
        rt::test::OtherUser(QString(GetParam().table) == "ETLIST" ? db("CVLRGT") : main())
            .beforeWrite(injector, 1, [&] {
                // The held period makes their delete fail with an error, which is caught here so
                // that it does not break into the window's own write.
                try {
                    theyDelete();
                } catch (const rt::db::Error&) {
                    waited = true;
                }
            });
        d.answer(vbOK, GetParam().usageRefresh ? "Refresh Finished" : "Finished");
        d.click("cmdBegin");
    }
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    // Also proves that the hook ran at all; the tags alone would come out right without it.
    EXPECT_TRUE(waited);
    EXPECT_EQ(tags(GetParam().table), QList<int>({2}));
    EXPECT_EQ(periods().size(), 2);
    // The injector is gone with its block, so this same delete now runs on its own and succeeds.
    theyDelete();
    EXPECT_EQ(periods().size(), 1);
}

// TCLIST shares a database with the periods and ETLIST does not, so the hold on the period is
// tried within one file and across two.
INSTANTIATE_TEST_SUITE_P(Walks, RetagTwoUsers,
                         ::testing::Values(RetagCase{"ResetTimeCards", false, "TCLIST"},
                                           RetagCase{"ResetUsageLines", false, "ETLIST"},
                                           RetagCase{"UsageRefresh", true, "ETLIST"}));

}   // namespace
