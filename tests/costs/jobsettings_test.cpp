// The job's cost-code group settings and options windows, opened from the job list as a user
// would: what they load and write, the checks of a named group, the user's defaults.

#include "jobs_fixture.h"

#include "costs/frmCVLJOB01.h"
#include "platform/ui/keys.h"

#include <memory>

using namespace jobstest;
using namespace rt::ui;

namespace {

// Both windows belong to one job of the list, so a test stores its jobs, opens the list and calls
// openJob(). What was written is read back from the file with stored(), not from the boxes.
class JobSettingsTest : public JobsTest {
protected:
    void SetUp() override
    {
        JobsTest::SetUp();
        jobNumbers(5, "N");
        company(1, "Acme Builders");
        add(s.cvluser(), "RGTSETTINGS", {{"DBTAG", Value::longValue(1)}, {"CONO", i16(1)}});
    }
    void open() { openList(); }
    // Opens the group settings (Space) or the options (Shift+Space) of the job on row `row`.
    void openJob(int row, bool options)
    {
        list->activate();
        // Home makes the row count start at the first job, wherever an earlier call left the bar.
        // Row 1 is then one step down.
        d.key(vbKeyHome);
        for (int r = 0; r < row; ++r) d.key(vbKeyDown);
        d.key(vbKeySpace, options ? vbShiftMask : 0);
        d.settle();
    }
    // Takes the job's place in the JOBLIST index, so 0 is job "  100" and 1 is job "  200" in
    // these tests. The job must exist.
    RowMap stored(int index) const { return rows(s.main(), "JOBLIST", "JOBLIST")[index]; }
};

struct GroupCase {
    const char* name;
    const char* groupName;
    const char* type;
    const char* size;
    const char* refusal;   // "" when written
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupCheck : public JobSettingsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupCheck, ANamedGroupNeedsATypeAndASize)
{
    const GroupCase& c = GetParam();
    job(1, "  100", "North Tunnel");
    open();
    openJob(0, false);
    ASSERT_EQ(d.window()->windowTitle(), "Job Number Cost Code Settings");
    // An unset size shows as 0, set right in two places.
    EXPECT_EQ(d.text("txtCCSIZEB"), " 0");
    d.type("txtCCNAMEB", c.groupName);
    d.type("txtCCTYPEB", c.type);
    d.type("txtCCSIZEB", c.size);
    if (*c.refusal) d.answer(vbOK, "Cannot Update", c.refusal);
    d.click("cmdUpdate");
    if (*c.refusal) {
        // After a refusal the window is still open and the record still has no name for the group.
        EXPECT_TRUE(d.visible("txtCCNAMEB"));
        EXPECT_EQ(stored(0)["CCNAMEB"].toString().trimmed(), "");
        return;
    }
    EXPECT_EQ(stored(0)["CCNAMEB"].toString().trimmed(), QString(c.groupName).trimmed());
    EXPECT_EQ(stored(0)["CCTYPEB"].toString(), QString(c.type).toUpper());
    // The size is expected as a whole number; nearbyint() rounds a half to the even neighbour in
    // the default rounding mode.
    EXPECT_EQ(stored(0)["CCSIZEB"].toLong(), int(std::nearbyint(QString(c.size).toDouble())));
}

// The sizes 15 and 16 stand on both sides of the upper limit, 0 and -9 lie below the lower one.
// With a blank name, type "X" and size 0 are written as typed.
INSTANTIATE_TEST_SUITE_P(
    Jobs, GroupCheck,
    ::testing::Values(GroupCase{"LowerCaseTypeIsStoredUpper", "Phase", "n", "6", ""},
                      GroupCase{"FifteenIsTheLargestSize", "Phase", "C", "15", ""},
                      GroupCase{"AnUnnamedGroupIsNotChecked", " ", "X", "0", ""},
                      GroupCase{"TypeX", "Phase", "X", "6", "The Type of Group B Cost Codes must be C or N."},
                      GroupCase{"SizeZero", "Phase", "C", "0", "The Size of Group B Cost Codes must be 1 to 15."},
                      GroupCase{"NegativeSize", "Phase", "C", "-9", "The Size of Group B Cost Codes must be 1 to 15."},
                      GroupCase{"SizeSixteen", "Phase", "N", "16", "The Size of Group B Cost Codes must be 1 to 15."}));

TEST_F(JobSettingsTest, ChangingAStoredSizeWarns)
{
    // The warning compares with this stored size of 6: typing 8 shows it, and going back to 6
    // hides it before anything is written.
    job(1, "  100", "North Tunnel", {{"CCNAMEA", "Phase"}, {"CCTYPEA", "C"}, {"CCSIZEA", i16(6)}});
    open();
    openJob(0, false);
    EXPECT_FALSE(d.visible("lblWarning"));
    d.type("txtCCSIZEA", "8");
    d.focus("txtCLCNAMEA1");
    EXPECT_TRUE(d.visible("lblWarning"));
    d.type("txtCCSIZEA", "6");
    d.focus("txtCLCNAMEA1");
    EXPECT_FALSE(d.visible("lblWarning"));
}

TEST_F(JobSettingsTest, GroupDefaultsAreSetAndLoadedPerGroup)
{
    job(1, "  100", "North Tunnel", {{"CCNAMEA", "Phase"}, {"CCTYPEA", "N"}, {"CCSIZEA", i16(8)}});
    job(1, "  200", "South Tunnel");
    open();
    openJob(0, false);
    d.answer(vbOK, "Verify S Defaults", "Set Default Settings for Group A Cost Codes?");
    d.click("cmdSetDefaA");
    // Cancel follows the saving of the defaults, so they must have been stored by their own button
    // and not by Update.
    d.click("CmdCancel");
    openJob(1, false);
    d.click("cmdLoadDefaA");   // a blank group loads without asking
    EXPECT_EQ(d.text("txtCCNAMEA").trimmed(), "Phase");
    EXPECT_EQ(d.text("txtCCSIZEA"), " 8");
    d.click("cmdUpdate");
    EXPECT_EQ(stored(1)["CCSIZEA"].toLong(), 8);
    // Defaults were set for one group, which gives one row in the user's database.
    EXPECT_EQ(rows(s.cvluser(), "JOBDEFAULTS").size(), 1);
}

TEST_F(JobSettingsTest, TheCostConstantIsKeptInSinglePrecision)
{
    job(1, "  100", "North Tunnel");
    open();
    openJob(0, true);
    ASSERT_EQ(d.window()->windowTitle(), "Job Number Settings");
    EXPECT_EQ(d.text("txtTAXCOST"), ".000000000");
    EXPECT_FALSE(d.visible("txtOTHRSLIMIT"));
    d.type("txtTAXCOST", "7.65");
    d.click("cmdUpdate");
    openJob(0, true);
    // The nearest single-precision value to 7.65 is about 7.6500000954, so nine places show the
    // difference once the window is opened again.
    EXPECT_EQ(d.text("txtTAXCOST"), "7.650000095");
}

TEST_F(JobSettingsTest, DefaultsCopyTheSwitchesAndTheCloneDayOnly)
{
    job(1, "  100", "North Tunnel");
    // This job starts with values the defaults must treat differently: ENABLEPR has to be switched
    // off, while the tax cost and the text have to stay.
    job(1, "  200", "South Tunnel", {{"TAXCOST", Value::single(2.5)}, {"COCSTEXT", "Foreman"}, {"ENABLEPR", true}});
    open();
    openJob(0, true);
    for (const char* box : {"ckbENABLECW", "ckbVERIFYCC", "ckbUPDEMPCW"}) d.click(box);
    d.click("optCloneDOW", 1);
    d.answer(vbOK, "Defaults Saved", "Check Box Settings Have Been Set as Defaults");
    d.click("cmdSetDefaB");
    // The first job is left without an Update, so the clicked switches live on in the defaults
    // alone.
    d.click("CmdCancel");
    openJob(1, true);
    d.click("cmdLoadDefaB");
    d.click("cmdUpdate");
    const RowMap job2 = stored(1);
    for (const char* f : {"ENABLECW", "VERIFYCC", "UPDEMPCW"}) EXPECT_TRUE(job2[f].toBool()) << f;
    for (const char* f : {"ENABLEPR", "ENABLEUA", "CHECKOTHRS"}) EXPECT_FALSE(job2[f].toBool()) << f;
    EXPECT_EQ(job2["CLONEDOW"].toLong(), 1);
    EXPECT_FLOAT_EQ(float(job2["TAXCOST"].toDouble()), 2.5f);
    EXPECT_EQ(job2["COCSTEXT"].toString().trimmed(), "Foreman");
    EXPECT_FALSE(stored(0)["ENABLECW"].toBool());   // the first job was never updated
}

TEST_F(JobSettingsTest, AStoredCloneDayOutOfRangeLoadsWithNoDayChosen)
{
    // The window has the buttons 0 to 2, so a stored 5 matches none of them.
    job(1, "  100", "North Tunnel", {{"CLONEDOW", i16(5)}});
    open();
    openJob(0, true);
    ASSERT_EQ(d.window()->windowTitle(), "Job Number Settings");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.get<OptionButton>("optCloneDOW", i)->value()) << i;
    d.click("cmdUpdate");
    // Without a choice by the user, Update leaves the stored 5 and does not replace it with a day.
    EXPECT_EQ(stored(0)["CLONEDOW"].toLong(), 5);
}

}   // namespace
