// The auto fill and the tag-counter reset, opened from the period-ending list as a user does.

#include "periods_fixture.h"

#include "costs/frmPEBrowse.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/othertool.h"
#include "support/otheruser.h"
#include "platform/ui/textfit.h"

#include <memory>

using namespace petest;
using namespace rt::ui;

namespace {

class AutoFillTest : public PeriodTest {
protected:
    std::unique_ptr<frmPEBrowse> win;

    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    void open()
    {
        win = std::make_unique<frmPEBrowse>();
        win->strDATAPATH = site;
        d.show(*win);
    }
    // Runs the auto fill with the entries given (a null start keeps the proposal); `answers`
    // scripts the boxes the run shows.
    void fill(const char* start, const QString& days, const QString& count, const std::function<void()>& answers,
              QString* proposal = nullptr)
    {
        d.onModal(
            [&](QWidget& w) {
                if (proposal) *proposal = d.text("txtAFBDATE");
                if (start) d.type("txtAFBDATE", start);
                d.type("txtAFDURATION", days);
                d.type("txtAFCOUNT", count);
                answers();
                d.click("cmdStart");
                if (w.isVisible()) d.click("cmdCancel");
            },
            "frmPEAutoFill");
        d.click("cmdAutoFill");
    }
};

TEST_F(AutoFillTest, TwoWeeksOnAnEmptyList)
{
    open();
    QString proposal;
    fill(
        nullptr, "7", "2",
        [&] {
            d.answer(vbOK, "Confirm Auto Fill",
                     lines({"Start with Beginning Date: 01/02/2000?", "",
                            "First day of Starting Pay Period is: Sunday, January 2nd, 2000",
                            " Last day of Starting Pay Period is: Saturday, January 8th, 2000"}));
            d.answer(vbOK, "Finished with Auto Fill",
                     lines({"First day of Ending Pay Period is: Sunday, January 9th, 2000",
                            " Last day of Ending Pay Period is: Saturday, January 15th, 2000"}));
        },
        &proposal);
    EXPECT_EQ(proposal, "1/2/2000");
    const auto rows = periods();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["PETAG"].toInteger(), 1);
    EXPECT_EQ(rows[0]["FBDATE"], Value("01/02/2000"));
    EXPECT_EQ(rows[0]["FEDATE"], Value("01/08/2000"));
    EXPECT_EQ(rows[0]["LDATE"], Value("20000108"));
    EXPECT_EQ(rows[0]["TDATE"], Value("Saturday, January 8th, 2000"));
    EXPECT_EQ(rows[1]["PETAG"].toInteger(), 2);
    EXPECT_EQ(rows[1]["FBDATE"], Value("01/09/2000"));
    EXPECT_EQ(rows[1]["FEDATE"], Value("01/15/2000"));
    EXPECT_EQ(counterValue(), 3);
    EXPECT_EQ(d.text("lblFEDATE", 0), "End of List.");   // the list was read again
    d.key(vbKeyUp);
    EXPECT_EQ(d.text("lblFEDATE", 0), "01/15/2000");
}

TEST_F(AutoFillTest, NewTagsFollowTheHighestTag)
{
    period(234, "01/02/2000", "01/08/2000");
    open();
    fill(nullptr, "14", "3", [&] {
        d.answer(vbOK, "Confirm Auto Fill");
        d.answer(vbOK, "Finished with Auto Fill");
    });
    const auto rows = periods();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1]["PETAG"].toInteger(), 235);
    EXPECT_EQ(rows[1]["FBDATE"], Value("01/09/2000"));
    EXPECT_EQ(rows[1]["FEDATE"], Value("01/22/2000"));
    EXPECT_EQ(rows[3]["PETAG"].toInteger(), 237);
    EXPECT_EQ(counterValue(), 238);
}

// Another user adds a period just before the run's transaction, with the tag and the date the run
// would take: the run's checks hold inside it and refuse in their own words; nothing of the run is
// written.
TEST_F(AutoFillTest, APeriodAnotherUserAddsJustBeforeTheRunIsRefusedInTheChecksWords)
{
    period(2, "01/02/2000", "01/08/2000");
    counter(3);
    open();
    rt::test::LockInjector injector;
    fill("01/09/2000", "7", "2", [&] {
        d.answer(vbOK, "Confirm Auto Fill");
        rt::test::OtherUser(main()).beforeTransaction(injector, 1, [&] { period(3, "01/16/2000", "01/22/2000"); });
        d.answer(vbOK, "Cannot Start AutoFill", "Period Ending Date Already Exists: 01/22/2000");
    });
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(periods().size(), 2);
    EXPECT_EQ(counterValue(), 3);
}

// The last period's tag left past its kind by another program (an Integer of 99999): the run
// counts on no tag it cannot read; it adds nothing and says which value stopped it.
TEST_F(AutoFillTest, ALastTagThatDoesNotReadAddsNothingAndSaysWhich)
{
    period(2, "01/02/2000", "01/08/2000");
    counter(3);
    ASSERT_EQ(rt::test::writeAsOtherTool(main(), QStringLiteral("UPDATE \"PELIST\" SET \"PETAG\"=99999")), QString());
    open();
    QString told;
    fill("01/09/2000", "7", "2", [&] {
        d.answer(vbOK, "Confirm Auto Fill");
        d.answer(vbOK, "Cannot Start AutoFill");
    });
    EXPECT_EQ(d.pending(), 0);
    told = d.lastBox().text;
    EXPECT_TRUE(told.startsWith(QLatin1String("No Period Endings were Added.\r\n"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String("PETAG")) && told.contains(QLatin1String("PELIST"))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QLatin1String("Nothing was Changed."))) << told.toStdString();
    EXPECT_EQ(counterValue(), 3);
}

struct FillRefusal {
    const char* name;
    const char* start;
    const char* days;
    const char* count;
    const char* text;
};
void PrintTo(const FillRefusal& c, std::ostream* os) { *os << c.name; }

class AutoFillRefusal : public AutoFillTest, public ::testing::WithParamInterface<FillRefusal> {};

TEST_P(AutoFillRefusal, WritesNothing)
{
    const FillRefusal& c = GetParam();
    period(2, "01/02/2000", "01/08/2000");
    period(32000, "01/16/2000", "01/22/2000");
    counter(32001);
    open();
    const bool confirmed = QString(c.text).startsWith("Period") || QString(c.text).startsWith("Not");
    fill(c.start, c.days, c.count, [&] {
        if (confirmed) d.answer(vbOK, "Confirm Auto Fill");
        d.answer(vbOK, "Cannot Start AutoFill", c.text);
    });
    EXPECT_EQ(periods().size(), 2);
    EXPECT_EQ(counterValue(), 32001);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AutoFillRefusal,
    ::testing::Values(FillRefusal{"BlankDuration", "01/09/2000", "  ", "1", "Duration is Empty."},
                      FillRefusal{"BlankCount", "01/09/2000", "7", "   ", "Number of Pay Periods is Empty."},
                      FillRefusal{"ZeroDays", "01/09/2000", "0", "3", "Duration must be at least 1 Day."},
                      FillRefusal{"NoCalendarDate", "02/30/2001", "7", "1", "Start Date is not a Valid Date."},
                      FillRefusal{"AnEndDateThatExists", "01/09/2000", "7", "2",
                                  "Period Ending Date Already Exists: 01/22/2000"},
                      FillRefusal{"TagsPast32767", "02/01/2000", "7", "800",
                                  "Not Enough Period Ending Tags Are Left: Tags End at 32767."}));

struct ResetCase {
    const char* name;
    const char* typed;
    int stored;          // the counter afterwards
    const char* title;   // the box shown
    const char* text;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class CounterReset : public AutoFillTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(CounterReset, StoresOnlyACounterAboveTheHighestTag)
{
    const ResetCase& c = GetParam();
    period(234, "01/02/2000", "01/08/2000");
    open();
    d.key(vbKeyF10);
    d.onModal(
        [&](QWidget& w) {
            EXPECT_EQ(d.text("txtPETAG"), "    0");   // the counter row was made
            d.type("txtPETAG", c.typed);
            d.answer(vbOK, c.title, c.text);
            d.click("cmdUpdate");
            if (w.isVisible()) d.click("cmdCancel");
        },
        "frmPEReset");
    d.click("cmdRESET");
    EXPECT_EQ(counterValue(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CounterReset,
    ::testing::Values(ResetCase{"Next", "235", 235, "Update Complete", "PETAG Has Been Reset to 235"},
                      ResetCase{"NoNumber", "300abc", 0, "Cannot Reset PETAG", "Invalid Number: 300abc"},
                      ResetCase{"TheHighestTag", "234", 0, "Cannot Reset PETAG",
                                "PETAG must be greater than the highest PE Tag in the list: 234"},
                      ResetCase{"Blank", "", 0, "Cannot Reset PETAG",
                                "PETAG must be greater than the highest PE Tag in the list: 234"},
                      ResetCase{"Beyond16Bits", "99999", 0, "Cannot Reset PETAG",
                                "PETAG must be a Whole Number from 0 to 32767."}));

// Another user resets the counter while this one types a new value: the save refuses, naming the
// box by its label, the box keeps the typing, and the next Update checks it again before it writes.
TEST_F(AutoFillTest, AResetRefusesOverACounterAnotherUserSetMeanwhileAndKeepsTheTyping)
{
    period(234, "01/02/2000", "01/08/2000");
    open();
    d.key(vbKeyF10);
    d.onModal(
        [&](QWidget& w) {
            d.type("txtPETAG", "240");
            rt::test::OtherUser(main()).change("SYSTAGS", rt::test::RowAt::first(), "PETAG", i16(300));
            d.answer(vbOK, "Changed by Another User");
            d.click("cmdUpdate");
            EXPECT_TRUE(d.lastBox().text.startsWith(
                "The period ending tag counter was changed by another user since you opened it: they changed New "
                "Value for PETAG"))
                << d.lastBox().text.toStdString();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(d.text("txtPETAG"), "240");
            EXPECT_EQ(counterValue(), 300);
            // Another user's period with that tag meanwhile: the check at the next Update sees it.
            period(240, "01/09/2000", "01/15/2000");
            d.answer(vbOK, "Cannot Reset PETAG", "PETAG must be greater than the highest PE Tag in the list: 240");
            d.click("cmdUpdate");
            EXPECT_EQ(counterValue(), 300);
            d.type("txtPETAG", "241");
            d.answer(vbOK, "Update Complete", "PETAG Has Been Reset to 241");
            d.click("cmdUpdate");
            if (w.isVisible()) d.click("cmdCancel");
        },
        "frmPEReset");
    d.click("cmdRESET");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(counterValue(), 241);
}

// Another user adds a period just before the reset lands, taking the tag the user typed: the
// check holds inside the save and refuses in its own words, the counter as it was.
TEST_F(AutoFillTest, APeriodAnotherUserAddsJustBeforeTheResetLandsRefusesItInTheChecksWords)
{
    period(234, "01/02/2000", "01/08/2000");
    open();
    d.key(vbKeyF10);
    rt::test::LockInjector injector;
    d.onModal(
        [&](QWidget& w) {
            d.type("txtPETAG", "240");
            rt::test::OtherUser(main()).beforeTransaction(injector, 1, [&] { period(240, "01/09/2000", "01/15/2000"); });
            d.answer(vbOK, "Cannot Reset PETAG", "PETAG must be greater than the highest PE Tag in the list: 240");
            d.click("cmdUpdate");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(d.text("txtPETAG"), "240");
            EXPECT_EQ(d.focused(), "txtPETAG");
            if (w.isVisible()) d.click("cmdCancel");
        },
        "frmPEReset");
    d.click("cmdRESET");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(counterValue(), 0);
}

TEST_F(AutoFillTest, TheNoteShowsWhole)
{
    open();
    d.onModal(
        [&](QWidget& w) {
            EXPECT_TRUE(clippedControls(&w).isEmpty()) << clippedControls(&w).join('\n').toStdString();
            d.click("cmdCancel");
        },
        "frmPEAutoFill");
    d.click("cmdAutoFill");
}

}   // namespace
