// The job cost constants of a company and job pair, driven as a user would: the opening page, the
// date and tax cost checks, the proposed period of a new constant, the remembered pair.

#include "jobs_fixture.h"

#include "costs/frmCWLJC01.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "search/selectors.h"

#include <QApplication>

#include <memory>
#include "support/values.h"

using namespace jobstest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;

// A test stores its constants first and then calls open(), because SetUp() leaves the pair of
// company 1 and job "  100" without any. The checks look at both sides: the labels and boxes of
// the window through the driver, and the JCLIST rows on disk.
class JobCostTest : public JobsTest {
protected:
    // Hides the job list window of the base class, so openList() would fill the other pointer and
    // not this one.
    std::unique_ptr<frmCWLJC01> list;

    void SetUp() override
    {
        // The base creates the database files that the rows below go into, so it has to run first.
        JobsTest::SetUp();
        jobNumbers(5, "N");
        company(1, "Acme Builders");
        job(1, "  100", "North Tunnel");
        // Weekly periods ending on the Sundays of March 2021, tags 1 to 4, and April 4, tag 5, ...
        const char* ends[] = {"03/07/2021", "03/14/2021", "03/21/2021", "03/28/2021", "04/04/2021", "04/11/2021"};
        for (int t = 1; t <= 6; ++t) {
            // The date is cut by position: "03/07/2021" gives "2021", "03" and "07", so its LDATE
            // is "20210307", a form that sorts by date.
            const QString e = QString::fromLatin1(ends[t - 1]);
            add(s.main(), "PELIST",
                {{"PETAG", i16(t)},
                 {"FEDATE", e},
                 {"LDATE", e.mid(6, 4) + e.mid(0, 2) + e.mid(3, 2)},
                 {"TDATE", QStringLiteral("Week %1").arg(t)}});
        }
        // open() uses database tag 1 as well, so the window finds this pair remembered and starts
        // on it.
        add(s.cvluser(), "CWLSETTINGS",
            {{"DBTAG", Value::longValue(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "  100"}});
    }
    // Gives the pair constants for periods 1 to count, where count may be at most 6, the periods
    // SetUp() stores. The tax cost equals the period tag, so a cost of 5 on screen points to Week
    // 5.
    void constants(int count) const
    {
        for (int t = 1; t <= count; ++t)
            add(s.main(), "JCLIST",
                {{"PETAG", i16(t)},
                 {"CONO", i16(1)},
                 {"JOBNO", "  100"},
                 {"FEDATE", rows(s.main(), "PELIST", "PETAG")[t - 1]["FEDATE"]},
                 {"TDATE", QStringLiteral("Week %1").arg(t)},
                 {"TAXCOST", Value(double(t))}});
    }
    void open()
    {
        list = std::make_unique<frmCWLJC01>();
        list->strDATAPATH = s.site;
        list->strUSERPATH = s.user;
        list->strMODULEID = "E";
        list->lngDBTAG = 1;
        d.show(*list);
    }
    // Returns the row whose date label is yellow, -1 for none and -2 for more than one. With rows
    // 2 and 5 yellow, found goes from -1 to 2 and then to -2, where it stays because it is no
    // longer -1.
    int marked() const
    {
        int found = -1;
        for (int r = 0; r < 10; ++r)
            if (backColor(list->control<Label>("lblFEDate", r)) == kYellow) found = found == -1 ? r : -2;
        return found;
    }
};

TEST_F(JobCostTest, APairOpensOnItsLastConstant)
{
    constants(5);
    open();
    // With five constants the last one stands on row 2, the two before it above and the end notice
    // below.
    EXPECT_EQ(d.text("lblTDATE", 0), "Week 3");
    EXPECT_EQ(d.text("lblTDATE", 2), "Week 5");
    EXPECT_EQ(d.text("lblTDATE", 3), "End of List.");
    EXPECT_EQ(marked(), 2);
    EXPECT_EQ(d.text("lblTAXCOST", 2), "5.000000000");
}

TEST_F(JobCostTest, APairWithoutConstantsAndNoPairAtAll)
{
    open();
    EXPECT_EQ(d.text("lblTDATE", 0), "List is Empty.");
    // The answer is set before the key press, because that press raises the box it is meant for.
    d.answer(vbOK, "No Active Record.", "Highlighted Browse Bar Must be on a Current Record to Continue.");
    d.key(vbKeyD);
    list->unload();
    // Company 0 under tag 2 means no remembered pair. The settings row of tag 1 is left alone, so
    // the tag alone decides which of the two the window reads.
    add(s.cvluser(), "CWLSETTINGS", {{"DBTAG", Value::longValue(2)}, {"CONOPAIR", i16(0)}});
    list = std::make_unique<frmCWLJC01>();
    list->strDATAPATH = s.site;
    list->strUSERPATH = s.user;
    list->lngDBTAG = 2;
    d.show(*list);
    EXPECT_EQ(d.text("lblTDATE", 0), "Select Company/Job Number Pair First.");
    // Nothing to browse: the first keys go to the company box.
    EXPECT_EQ(QApplication::focusWidget(), d.get<bwCoJobNumber>("bwCoJobNumber1")->companyBox());
    d.answer(vbOK, "Error", "Invalid Company/Job Number Pair Detected.");
    d.click("cmdAdd");
    EXPECT_EQ(list->editMode(), RecordMode::View);
}

// An Edit writes only what the user changed: a constant shown to nine places stays as stored when
// only the period is changed, and the period's tag and text go with its new date.
TEST_F(JobCostTest, AnEditOfThePeriodLeavesTheConstantAsStored)
{
    add(s.main(), "JCLIST",
        {{"PETAG", i16(1)},
         {"CONO", i16(1)},
         {"JOBNO", "  100"},
         {"FEDATE", "03/07/2021"},
         {"TDATE", "Week 1"},
         {"TAXCOST", Value(1.1234567891234)}});
    open();
    d.click("lblFEDate", 0);
    // The second click starts the edit in the box of the clicked column, here the date.
    d.click("lblFEDate", 0);
    ASSERT_EQ(d.focused(), "txtFEDATE");
    EXPECT_EQ(d.text("txtTAXCOST"), "1.123456789");
    d.type("txtFEDATE", "03/14/2021");
    d.focus("txtTAXCOST");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto row = rows(s.main(), "JCLIST").value(0);
    // The comparison is exact on purpose: had the box text been written back, the value would be
    // 1.123456789 and the digits after the ninth place would be gone.
    EXPECT_EQ(row["TAXCOST"].toDouble(), 1.1234567891234);
    // Tag and text were not typed. They belong to the PELIST row that ends on 03/14/2021.
    EXPECT_EQ(row["PETAG"].toInteger(), 2);
    EXPECT_EQ(row["TDATE"].toString(), "Week 2");
    EXPECT_EQ(row["FEDATE"].toString(), "03/14/2021");
}

// For a refused value, stored and shown are not read, so those cases carry 0 and "".
struct TaxCase {
    const char* name;
    const char* typed;
    const char* message;   // "" when written
    double stored;
    const char* shown;   // in the row afterwards
};
// GoogleTest calls this to print the parameter, so a failure shows the case name instead of raw
// bytes. It must stay in the namespace of TaxCase to be found.
void PrintTo(const TaxCase& c, std::ostream* os) { *os << c.name; }

class TaxCost : public JobCostTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TaxCost, IsCheckedWhenTheBoxIsLeft)
{
    const TaxCase& c = GetParam();
    constants(1);
    open();
    d.click("lblTAXCOST", 0);
    d.click("lblTAXCOST", 0);   // the second click edits, in the tax cost box
    ASSERT_EQ(d.focused(), "txtTAXCOST");
    d.type("txtTAXCOST", c.typed);
    d.focus("txtFEDATE");
    if (*c.message) {
        // Leaving the box already lists the error. Update then repeats it in a message box and
        // puts the focus back on the bad value.
        EXPECT_EQ(d.get<rt::ui::bwErrorBox>("bwErrorBox1")->ErrorList(), c.message);
        d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + c.message);
        d.click("cmdUpdate");
        EXPECT_EQ(d.focused(), "txtTAXCOST");
        d.key(vbKeyEscape);
        // 1.0 is what constants(1) stored, so the refused edit left no trace.
        EXPECT_DOUBLE_EQ(rows(s.main(), "JCLIST")[0]["TAXCOST"].toDouble(), 1.0);
        return;
    }
    d.click("cmdUpdate");
    EXPECT_DOUBLE_EQ(rows(s.main(), "JCLIST")[0]["TAXCOST"].toDouble(), c.stored);
    EXPECT_EQ(d.text("lblTAXCOST", 0), c.shown);
}

// The accepted cases pin the nine-place display, which drops the zero before the point: 0.5 shows
// as ".500000000". Blank counts as 0 and "1e1" as 10, while "12abc" is refused whole and not read
// as 12.
INSTANTIATE_TEST_SUITE_P(
    JobCosts, TaxCost,
    ::testing::Values(TaxCase{"LargestThatFits", "99.999999999", "", 99.999999999, "99.999999999"},
                      TaxCase{"Hundred", "100", "Tax Cost Constant is to Large (must be < 99.9999999999).", 0, ""},
                      TaxCase{"BelowOne", "0.5", "", 0.5, ".500000000"},
                      TaxCase{"Negative", "-5", "", -5, "-5.000000000"},
                      TaxCase{"Blank", "  ", "", 0, ".000000000"},
                      TaxCase{"NumberThenLetters", "12abc", "Invalid Number: 12abc", 0, ""},
                      TaxCase{"Letters", "abc", "Invalid Number: abc", 0, ""},
                      TaxCase{"Exponent", "1e1", "", 10, "10.000000000"}));

TEST_F(JobCostTest, ANewConstantProposesTheNextPeriod)
{
    constants(5);
    open();
    d.key(vbKeyA);
    // Weeks 1 to 5 are taken, so the sixth period stored by SetUp() is the one proposed.
    EXPECT_EQ(d.text("txtFEDATE"), "04/11/2021");
    EXPECT_EQ(d.text("lblHTEMP"), "Week 6");
    d.type("txtTAXCOST", "7.5");
    d.focus("txtFEDATE");
    d.click("cmdUpdate");
    const auto stored = rows(s.main(), "JCLIST", "JCLIST");
    // Stops the test before stored[5] is read from a shorter list. Read by the JCLIST index, the
    // new constant comes last.
    ASSERT_EQ(stored.size(), 6);
    EXPECT_EQ(stored[5]["PETAG"].toLong(), 6);
    EXPECT_EQ(stored[5]["TDATE"].toString().trimmed(), "Week 6");
    EXPECT_EQ(stored[5]["FEDATE"].toString(), "04/11/2021");
}

struct DateCase {
    const char* name;
    const char* typed;
    const char* message;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class PeriodDate : public JobCostTest, public ::testing::WithParamInterface<DateCase> {};

// Two constants occupy 03/07 and 03/14. The date typed over the proposal is checked when the focus
// moves to the tax cost box, without an Update.
TEST_P(PeriodDate, MustEndAPeriodThePairHasNoConstantFor)
{
    const DateCase& c = GetParam();
    constants(2);
    open();
    d.key(vbKeyA);
    d.type("txtFEDATE", c.typed);
    d.focus("txtTAXCOST");
    EXPECT_EQ(d.get<rt::ui::bwErrorBox>("bwErrorBox1")->ErrorList(), c.message);
    // The expected date is fixed because one case is accepted, "3/28/21", which the box rewrites
    // in full. Another accepted date would need its own expected text.
    if (!*c.message) EXPECT_EQ(d.text("txtFEDATE"), "03/28/2021");
}

// The three refusals differ in how far the date gets: 02/30 is no date, 03/27 is a date that ends
// no period, and 03/14 ends a period that already has a constant.
INSTANTIATE_TEST_SUITE_P(
    JobCosts, PeriodDate,
    ::testing::Values(DateCase{"ShortFormOfAPeriodEnd", "3/28/21", ""},
                      DateCase{"NotThLastDay", "03/27/2021", "Cannot Find Period Ending Date."},
                      DateCase{"Impossible", "02/30/2021", "Invalid Period Ending Date."},
                      DateCase{"TakenByThePair", "03/14/2021",
                               "Duplicate Job Cost Constant Detected.\r\nThe Constant you have entered\r\nalready "
                               "exists for specific Company/Job/Period Ending."}));

}   // namespace
