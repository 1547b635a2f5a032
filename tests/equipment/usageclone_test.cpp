// "Clone Equipment Usage Item": one usage line copied to every day of a date range, opened as the
// usage window's Clone button opens it and driven as a user would.

#include "usagesite_fixture.h"

#include "equipment/frmRGTET03.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"
#include "support/othertool.h"

using namespace eqtest;
using namespace rt::equipment;
using namespace rt::ui;

namespace {

// Shared ground for the clone tests. Each test adds its own source line and, where the default end
// date matters, its own job row. Then it drives the window through clone().
class UsageCloneTest : public UsageSiteTest {
protected:
    // The base set-up must run first, because it prepares what the rows here are added to.
    // Equipment 5 is the unit the window is expected to show as "    5" and Excavator.
    void SetUp() override
    {
        UsageSiteTest::SetUp();
        addPeriods();
        add("CVLRGT", "EQUIPMENT", {{"EQTAG", i32(5)}, {"EQNO", "EX-5"}, {"RNAME", "Excavator"}});
        userDb();
    }
    // Gives the fixture's usual job its CLONEDOW, from which the window works out the default end
    // date. It has to be called before the window opens, since the dates are already filled in
    // when the step runs.
    void addJob(int cloneDow)
    {
        add("MAIN", "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", kUsageJob}, {"CLONEDOW", i16(cloneDow)}});
    }

    // The window is told its source line by bookmark, not by tag, so the line is looked up here on
    // the ETTAG index in a workspace of its own. The line must already have been added, as the
    // seek is taken to have found it. The bookmark is copied out before the workspace closes.
    QString bookmarkOf(bool temp, int tag)
    {
        auto w = rt::db::Workspace::create(QStringLiteral("wksBM"));
        Recordset rs = w.openDatabase(usageDb(temp)).openRecordset(QStringLiteral("ETLIST"));
        rs.setIndex(QStringLiteral("ETTAG"));
        rs.seek(QStringLiteral("="), {Value::longValue(tag)});
        const QString bm = rs.bookmark();
        w.close();
        return bm;
    }
    // Opens the window on line `tag` and runs `step` while it is up; answers bolClonedOK.
    bool clone(int tag, const std::function<void()>& step, bool temp = false)
    {
        // The step is registered before the call because cloneUsageLine does not return until the
        // window is closed. The result says how the window ended, not that lines were written: it
        // is false after cmdExit, but true after a Clone run that copied nothing.
        d.onModal([&](QWidget&) { step(); }, "frmRGTET03");
        return cloneUsageLine(site, user, bookmarkOf(temp, tag), temp);
    }
    // Puts date and period tag in one string, such as "01/08/2024 2", so a single list comparison
    // checks the number of lines, their order and the period given to each.
    static QStringList datesOf(const QList<RowMap>& rows)
    {
        QStringList out;
        for (const RowMap& r : rows) out << r["FDATE"].toString() + " " + QString::number(r["PETAG"].toLong());
        return out;
    }
};

// The start defaults to the day after the source line, 01/03 giving 01/04. The end is counted back
// from the period ending of Sunday 01/07: CLONEDOW 2 gives 01/07, 1 gives 01/06 and 0 gives 01/05.
// A value outside these, or no job row at all, falls back to 01/07.
TEST_F(UsageCloneTest, TheDefaultRangeEndsByTheJobsEndingDay)
{
    struct Case {
        int cloneDow;   // -1: no job row
        const char* end;
    };
    const Case cases[] = {{2, "01/07/2024"}, {1, "01/06/2024"}, {0, "01/05/2024"}, {5, "01/07/2024"}, {-1, "01/07/2024"}};
    int tag = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloneDow);
        ++tag;
        // Each case gets a job number of its own, the tag padded to five places as in "    1", so
        // that one case's job row cannot decide the end date of the next.
        addLine(false, tag, {{"JOBNO", QStringLiteral("%1").arg(tag, 5)}});
        if (c.cloneDow >= 0)
            add("MAIN", "JOBLIST",
                {{"CONO", i16(1)}, {"JOBNO", QStringLiteral("%1").arg(tag, 5)}, {"CLONEDOW", i16(c.cloneDow)}});
        EXPECT_FALSE(clone(tag, [&] {
            EXPECT_EQ(d.text("lblFDATE"), "01/03/2024");
            EXPECT_EQ(d.text("lblFDATEText"), "Wednesday, January 3rd, 2024");
            EXPECT_EQ(d.text("lblEQTAG"), "    5");
            EXPECT_EQ(d.text("lblRNAME"), "Excavator");
            EXPECT_EQ(d.text("txtStartDate"), "01/04/2024");
            EXPECT_EQ(d.text("txtEndDate"), c.end);
            d.click("cmdExit");
        }));
    }
    // Five source lines and nothing more: leaving by cmdExit writes no copy.
    EXPECT_EQ(lines(false).size(), 5);
}

// Plus and minus typed in a date box move it by one day. The two extra periods are there so that
// both the source lines and the dates stepped to fall in a known period.
TEST_F(UsageCloneTest, PlusAndMinusStepOverYearsAndLeapDays)
{
    add("MAIN", "PELIST", {{"PETAG", i16(3)}, {"FEDATE", "01/04/2004"}, {"LDATE", "20040104"}});
    add("MAIN", "PELIST", {{"PETAG", i16(4)}, {"FEDATE", "03/07/2004"}, {"LDATE", "20040307"}});
    addLine(false, 1, {{"FDATE", "12/30/2003"}, {"PETAG", i16(3)}});
    addLine(false, 2, {{"FDATE", "02/29/2004"}, {"PETAG", i16(4)}});
    clone(1, [&] {
        EXPECT_EQ(d.text("txtStartDate"), "12/31/2003");
        d.type("txtStartDate", "+");
        EXPECT_EQ(d.text("txtStartDate"), "01/01/2004");
        EXPECT_EQ(d.text("lblStartText"), "Thursday, January 1st, 2004");
        d.click("cmdExit");
    });
    clone(2, [&] {
        EXPECT_EQ(d.text("txtStartDate"), "03/01/2004");
        d.type("txtStartDate", "-");
        EXPECT_EQ(d.text("txtStartDate"), "02/29/2004");
        // With no box named, the keys go to the one that has the cursor. From 02/29 they step to
        // 02/28, back to 02/29 and to 02/28 again, so the leap day is crossed in both directions.
        d.type("-+-");
        EXPECT_EQ(d.text("txtStartDate"), "02/28/2004");
        d.key(vbKeyEscape);
    });
}

// The defaults 01/04 to 01/07 are each moved on two days, giving 01/06 to 01/09. Period 1 ends on
// 01/07, so the last two days must carry period 2: the period is found for each day, not taken
// from the source line.
TEST_F(UsageCloneTest, ARangeOverAPeriodEndingTagsTheLaterDaysWithTheNext)
{
    addJob(2);
    setNextTag(100);
    addLine(false, 1,
            {{"CREW", i16(7)},
             {"COSTCODEA", "    10"},
             {"CATCODE", "EX"},
             {"CATTAG", i16(3)},
             {"SUBCAT", "10"},
             {"SCTAG", i16(4)},
             {"FTTAG", i16(2)},
             {"FUELTYPE", "D"},
             {"RATECODE", "A"},
             {"SHIFTCODE", "SS"},
             {"IHWORKING", sng(2.5)},
             {"ET", sng(6)}});
    EXPECT_TRUE(clone(1, [&] {
        d.type("txtStartDate", "++");
        d.type("txtEndDate", "++");
        EXPECT_EQ(d.text("txtStartDate"), "01/06/2024");
        EXPECT_EQ(d.text("txtEndDate"), "01/09/2024");
        d.click("cmdClone");
    }));
    const QList<RowMap> all = lines(false);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(datesOf(all.mid(1)), (QStringList{"01/06/2024 1", "01/07/2024 1", "01/08/2024 2", "01/09/2024 2"}));
    // Index 0 is the source line, so index 3 is the third copy, 01/08. It is the first one past
    // the period ending and holds the third number handed out from 100, which is 102.
    const RowMap& copy = all[3];
    EXPECT_EQ(copy["ETTAG"].toLong(), 102);
    EXPECT_EQ(copy["LDATE"].toString(), "20240108");
    for (const char* field : {"EQTAG", "CONO", "JOBNO", "CREW", "COSTCODEA", "CATCODE", "CATTAG", "SUBCAT", "SCTAG",
                              "FTTAG", "FUELTYPE", "RATECODE", "SHIFTCODE", "IHWORKING", "ET"})
        EXPECT_EQ(copy[field].toString(), all[0][field].toString()) << field;
    EXPECT_EQ(datesOf(all.mid(0, 1)), QStringList{"01/03/2024 1"});   // the source is untouched
    // Four copies used 100 to 103, so the counter is left at 104, with one number taken per line.
    EXPECT_EQ(rows("CVLRGT", "RGTTAGS").first()["ETTAG"].toLong(), 104);
}

// The day after 01/07 would lie in the next period, so here the start stays on the source line's
// own date. Clone then adds a second line for the same day, and a line already standing on that
// date is no bar.
TEST_F(UsageCloneTest, ALineOnItsPeriodEndingGetsASecondLineOrARefusal)
{
    addJob(2);
    addLine(false, 1, {{"FDATE", "01/07/2024"}, {"LDATE", "20240107"}});
    EXPECT_TRUE(clone(1, [&] {
        EXPECT_EQ(d.text("txtStartDate"), "01/07/2024");
        EXPECT_EQ(d.text("txtEndDate"), "01/07/2024");
        d.click("cmdClone");
    }));
    EXPECT_EQ(datesOf(lines(false)), (QStringList{"01/07/2024 1", "01/07/2024 1"}));
}

// With CLONEDOW 0 the end defaults to 01/05, before the start of 01/07. The refusal leaves the
// window open, and two plus keys bring the end to 01/07, after which the same button makes one
// copy.
TEST_F(UsageCloneTest, AnEndBeforeTheStartIsRefusedUntilADateChanges)
{
    addJob(0);
    addLine(false, 1, {{"FDATE", "01/07/2024"}, {"LDATE", "20240107"}});
    EXPECT_TRUE(clone(1, [&] {
        EXPECT_EQ(d.text("txtEndDate"), "01/05/2024");
        // Answers are queued before the click that raises the box, because the click does not
        // return until the box has been answered.
        d.answer(vbOK, "Invalid Dates", "Cannot Clone. Starting Date Greater Than Ending Date.");
        d.click("cmdClone");
        d.type("txtEndDate", "++");
        d.click("cmdClone");
    }));
    EXPECT_EQ(lines(false).size(), 2);
}

TEST_F(UsageCloneTest, ADateWithoutAPeriodEndingKeepsTheCursor)
{
    addJob(2);
    addLine(false, 1, {});
    EXPECT_FALSE(clone(1, [&] {
        // A date no calendar has is refused as a date, before any period look-up.
        d.type("txtStartDate", "02/30/2024");
        d.answer(vbOK, "Invalid Date", "Invalid Date: 02/30/2024");
        // Moving to the other box is what makes the start date be checked. The cursor must come
        // back to it, and the next typed date relies on that, since it names no box.
        d.focus("txtEndDate");
        EXPECT_EQ(d.focused(), "txtStartDate");
        d.answer(vbOK, "Cannot Find P/E");   // the period look-up's own box
        d.answer(vbOK, "Cannot Find P/E", "Cannot Find Period Ending for: 03/01/2030");
        d.type("03/01/2030");
        // Clone checks the dates again itself: 03/01/2030 is a real date but has no period, so two
        // boxes come up in the queued order and the window stays open.
        d.click("cmdClone");
        EXPECT_EQ(d.focused(), "txtStartDate");
        d.click("cmdExit");
    }));
    EXPECT_EQ(lines(false).size(), 1);
}

// Period 9 has no row, and period 8 has a row without FEDATE. Both are refused before the window
// appears, so cloneUsageLine is called directly: a step registered through clone() would never
// run.
TEST_F(UsageCloneTest, ALineWithoutAKnownPeriodIsRefusedAtLoad)
{
    addLine(false, 1, {{"PETAG", i16(9)}});
    d.answer(vbOK, "Cannot Find P/E Tag", "Cannot Clone. Equipment Usage Item has an Invalid P/E Tag.");
    EXPECT_FALSE(cloneUsageLine(site, user, bookmarkOf(false, 1), false));
    add("MAIN", "PELIST", {{"PETAG", i16(8)}, {"LDATE", "20240121"}});
    addLine(false, 2, {{"PETAG", i16(8)}});
    d.answer(vbOK, "Invalid Date in P/E Table", "Cannot Clone. Beginning Date in P/E Table is Empty.");
    EXPECT_FALSE(cloneUsageLine(site, user, bookmarkOf(false, 2), false));
}

// Source and copies are both in the temporary table, yet the numbers come from the same counter as
// site lines: 40 for 01/04 and 41 for 01/05. The site table must stay empty.
TEST_F(UsageCloneTest, InTempModeTheCopiesGoToTheTemporaryTableWithSiteNumbers)
{
    addJob(0);
    setNextTag(40);
    addLine(true, 7, {});
    EXPECT_TRUE(clone(
        7, [&] { d.click("cmdClone"); }, true));   // 01/04 and 01/05
    EXPECT_EQ(datesOf(lines(true)), (QStringList{"01/03/2024 1", "01/04/2024 1", "01/05/2024 1"}));
    EXPECT_EQ(lines(true)[2]["ETTAG"].toLong(), 41);
    EXPECT_TRUE(lines(false).isEmpty());
}

// While another user holds the counter's row, no number can be taken. Answering No ends the whole
// run of 01/04 to 01/07 and not just its first day, so one pair of answers is queued for four
// days. The result is still true.
TEST_F(UsageCloneTest, NoNewNumberEndsTheRunWithoutALineNumberedZero)
{
    addJob(2);
    setNextTag(40);
    addLine(false, 1, {});
    rt::test::OtherUser(db("CVLRGT")).holdingRow(QStringLiteral("RGTTAGS"), rt::test::RowAt::first(), [&] {
        EXPECT_TRUE(clone(1, [&] {
            d.answer(vbOK);   // the counter's own box
            d.answer(vbNo, "Tag Assignment Error", "Could not Retreive New Tag. Try Again?");
            d.click("cmdClone");
        }));
    });
    EXPECT_EQ(lines(false).size(), 1);
}

// Another user deletes the source line while the window is up: Clone tells it in the window's
// words, not the engine's, and copies nothing.
TEST_F(UsageCloneTest, ASourceLineDeletedWhileTheWindowIsUpIsToldAndNothingIsCopied)
{
    addJob(0);
    addLine(false, 7, {});
    EXPECT_TRUE(clone(7, [&] {
        // The delete happens inside the step, when the window has already loaded the line, so it
        // is Clone that finds it gone and not the opening of the window.
        rt::test::OtherUser(db("CVLRGT")).remove("ETLIST", rt::test::RowAt::key("ETTAG", i32(7)));
        d.answer(vbOK, "Deleted by Another User", "Usage line 7 was deleted by another user since you opened it.");
        d.click("cmdClone");
    }));
    // Nothing pending shows that the queued box really came up. If it did not, the message prints
    // the last box seen instead.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(lines(false).isEmpty());
}

// A value of the source line that another tool left past its kind: the source is read inside
// each day's write, so the first copy fails there, the failure names the field after the
// rollback, and no line is copied with a default in its place.
TEST_F(UsageCloneTest, ASourceValueThatDoesNotReadCopiesNothingAndNamesTheField)
{
    addJob(0);
    setNextTag(40);
    for (const bool temp : {false, true}) {
        SCOPED_TRACE(temp ? "temp" : "site");
        addLine(temp, 7, {{"CATTAG", i16(3)}});
        // 99999 does not fit the 16-bit integer that CATTAG is written as elsewhere, whose largest
        // value is 32767.
        ASSERT_EQ(rt::test::writeAsOtherTool(usageDb(temp), R"(UPDATE "ETLIST" SET "CATTAG"=99999)",
                                             R"(UPDATE "ETLIST" SET "CATTAG"="CATTAG")"),
                  QString());
        EXPECT_TRUE(clone(
            7, [&] {
                d.answer(vbOK, "Error During Processing");
                d.click("cmdClone");   // 01/04 and 01/05
            },
            temp));
        ASSERT_FALSE(d.boxes().isEmpty());
        // The failure has to reach the user as a processing error, not through the null check's
        // box, which would mean the value had been treated as missing.
        for (const auto& box : d.boxes()) EXPECT_NE(box.title, "qv NullCheck Error");
        EXPECT_TRUE(d.lastBox().text.contains("CATTAG")) << d.lastBox().text.toStdString();
        // The other tool mends the value; the source line is still the only one.
        ASSERT_EQ(rt::test::writeAsOtherTool(usageDb(temp), R"(UPDATE "ETLIST" SET "CATTAG"=3)"), QString());
        EXPECT_EQ(lines(temp).size(), 1);
        rt::test::OtherUser(usageDb(temp)).remove("ETLIST", rt::test::RowAt::key("ETTAG", i32(7)));
    }
}

// Another user deletes the period of the range's days just before the first copy lands: the
// period holds inside the copy's write (their delete waits for it, no engine's number shown), so
// no copy names a period that is gone; their delete goes through once the clone is done.
struct CopyCase {
    const char* name;
    bool temp;
    int write;   // the program's row write to the copies' file before which they act
};
// GoogleTest calls this to print the parameter, so a failing case is shown by its name and not as
// raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class PeriodWhileCloning : public UsageCloneTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(PeriodWhileCloning, APeriodDeletedJustBeforeACopyLandsWaitsForIt)
{
    const bool temp = GetParam().temp;
    addJob(0);
    setNextTag(40);
    addLine(temp, 7, {});
    const rt::test::OtherUser other(db("MAIN"));
    // Used twice: during the copy, where it must fail, and after the clone, where it must succeed.
    const auto theyDelete = [&] { other.remove("PELIST", rt::test::RowAt::key("PETAG", i16(1))); };
    bool waited = false;
    {
        rt::test::LockInjector injector;
        // The other user's delete is fired from within the program's own write. Its error is
        // caught in the callback, so it is recorded in waited and does not break into the copy
        // being made.
        rt::test::OtherUser(usageDb(temp)).beforeWrite(injector, GetParam().write, [&] {
            try {
                theyDelete();
            } catch (const rt::db::Error&) {
                waited = true;
            }
        });
        EXPECT_TRUE(clone(
            7, [&] { d.click("cmdClone"); }, temp));   // 01/04 and 01/05
    }
    // The scope above has ended the injector, so the reads and the second delete below run without
    // interference.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(waited);
    EXPECT_EQ(datesOf(lines(temp)), (QStringList{"01/03/2024 1", "01/04/2024 1", "01/05/2024 1"}));
    // Both periods are still there after the clone. The repeated delete then takes one away, which
    // shows that the hold on the period ended with the copying.
    EXPECT_EQ(rows("MAIN", "PELIST").size(), 2);
    theyDelete();
    EXPECT_EQ(rows("MAIN", "PELIST").size(), 1);
}

// Site lines share their file with the number counter RGTTAGS, so the counter is written first and
// the copy is write 2. Temporary lines are in another file, where the copy is already write 1.
INSTANTIATE_TEST_SUITE_P(Tables, PeriodWhileCloning,
                         ::testing::Values(CopyCase{"SiteUsage", false, 2}, CopyCase{"TempUsage", true, 1}));

}   // namespace
