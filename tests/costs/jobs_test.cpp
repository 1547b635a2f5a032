// The job list and the windows it opens, driven as a user would: job numbers typed in any form and
// stored in the site's form, the guards of a job's number, the company remembered per module, the
// cost-code group settings, the options with the user's defaults.

#include "jobs_fixture.h"

#include "costs/frmCVLJOB01.h"
#include "costs/frmCVLJOB04.h"
#include "kinds/modulesettings.h"
#include "platform/ui/keys.h"
#include "search/selectors.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace jobstest;
using namespace rt::ui;
using rt::kinds::ModuleSettings;

namespace {

// SetUp() makes company 1 the remembered one for module "E" and database tag 1, the values
// openList() uses, so the list opens on its jobs. The job number form is left to each test, which
// must call jobNumbers() and store its jobs before opening.
class JobListTest : public JobsTest {
protected:
    void SetUp() override
    {
        JobsTest::SetUp();
        company(1, "Acme Builders");
        add(s.cvluser(), "RGTSETTINGS", {{"DBTAG", Value::longValue(1)}, {"CONO", i16(1)}});
    }
    void open(const QString& moduleId = "E") { openList(moduleId); }
    // Reads the file again at each call, in the order of the JOBLIST index, and keeps leading
    // blanks.
    QStringList storedJobs() const
    {
        QStringList l;
        for (const RowMap& r : rows(s.main(), "JOBLIST", "JOBLIST")) l << r["JOBNO"].toString();
        return l;
    }
    // Types a new job into the list and presses Update.
    void addJob(const QString& typed, const QString& name = "Job")
    {
        d.key(vbKeyA);
        d.type("txtJOBNO", typed);
        d.type("txtJOBNAME", name);
        d.click("cmdUpdate");
    }
};

// Exactly one of stored and message is filled in a case: the first for an accepted number, the
// second for a refusal.
struct JobNumberCase {
    const char* name;
    int size;
    const char* type;
    const char* existing;   // a job already stored ("" none)
    const char* typed;
    const char* stored;    // "" when refused
    const char* message;   // the refusal
};
void PrintTo(const JobNumberCase& c, std::ostream* os) { *os << c.name; }

class JobNumber : public JobListTest, public ::testing::WithParamInterface<JobNumberCase> {};

TEST_P(JobNumber, IsStoredInTheSitesForm)
{
    const JobNumberCase& c = GetParam();
    jobNumbers(c.size, c.type);
    // Stored before the window opens, so the duplicate is already there when the list loads.
    if (*c.existing) job(1, c.existing, "Existing");
    open();
    if (*c.message) d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + c.message);
    addJob(c.typed);
    QStringList want;
    if (*c.existing) want << c.existing;
    if (*c.stored) {
        want << c.stored;
        // storedJobs() comes in index order, so the expected numbers are sorted the same way.
        want.sort();
        EXPECT_EQ(list->editMode(), RecordMode::View);
    } else {
        // A refusal keeps the new row open with the focus on the number. Escape drops it, and the
        // comparison below then shows that nothing was written.
        EXPECT_EQ(list->editMode(), RecordMode::Add);
        EXPECT_EQ(d.focused(), "txtJOBNO");
        d.key(vbKeyEscape);
    }
    EXPECT_EQ(storedJobs(), want);
}

// With type "N" the typed text becomes a number and is set right in the width: "42" in 5 places is
// "   42", and "0042" is the same job. "abc" ends like "0", as an empty number. A number too large
// for its width is stored as question marks. With type "C" the text is put in upper case and cut
// or filled on the left to the width.
INSTANTIATE_TEST_SUITE_P(
    Jobs, JobNumber,
    ::testing::Values(
        JobNumberCase{"Digits", 5, "N", "", "42", "   42", ""},
        JobNumberCase{"LeadingZerosAreADuplicate", 5, "N", "   42", "0042", "",
                      "Duplicate Job Number Detected. The job number you have entered\r\nalready exists for the "
                      "Company Number in another record."},
        JobNumberCase{"HalfGoesToEven", 5, "N", "", "12.5", "   12", ""},
        JobNumberCase{"Zero", 5, "N", "", "0", "", "Empty Job Number Detected."},
        JobNumberCase{"TooLargeForTheWidth", 8, "N", "", "99999999", "????????", ""},
        JobNumberCase{"LettersForDigits", 5, "N", "", "abc", "", "Empty Job Number Detected."},
        JobNumberCase{"Characters", 5, "C", "", "ab1", "  AB1", ""},
        JobNumberCase{"LongTextIsCut", 5, "C", "", "abcdefg", "ABCDE", ""}));

TEST_F(JobListTest, WithoutARememberedCompanyTheListAsksForOne)
{
    jobNumbers(5, "N");
    // Module "L" reads this table, where company 0 means none. The company 1 that SetUp() stores
    // belongs to module "E" and must not show up here.
    add(s.cvluser(), "CWLSETTINGS", {{"DBTAG", Value::longValue(1)}, {"CONO", i16(0)}});
    open("L");
    EXPECT_EQ(d.text("lblJOBNAME", 0), "Select Company Number First.");
    EXPECT_EQ(QApplication::focusWidget(), d.get<bwCoNumber>("bwCoNumber1")->companyBox());
    d.answer(vbOK, "Error", "Invalid Company Number Detected.");
    d.click("cmdAdd");
    EXPECT_EQ(list->editMode(), RecordMode::View);
}

TEST_F(JobListTest, OnlyTheThreeModuleIdsRememberACompany)
{
    EXPECT_EQ(ModuleSettings::tableFor("E"), "RGTSETTINGS");
    EXPECT_EQ(ModuleSettings::tableFor("L"), "CWLSETTINGS");
    EXPECT_EQ(ModuleSettings::tableFor("M"), "BNWSETTINGS");
    EXPECT_EQ(ModuleSettings::tableFor("X"), "");
    jobNumbers(5, "N");
    // Company 1 has a job, so the notice below is due to the missing choice of a company and not
    // to an empty list.
    job(1, "  100", "North Tunnel");
    open("X");
    EXPECT_EQ(d.text("lblJOBNAME", 0), "Select Company Number First.");
}

TEST_F(JobListTest, APickedCompanyIsLoadedAtOnce)
{
    jobNumbers(5, "N");
    company(2, "Bravo Paving");
    job(1, "  100", "North Tunnel");
    job(2, "  200", "Ring Road");
    open();
    EXPECT_EQ(d.text("lblJOBNAME", 0), "North Tunnel");
    // Must be set before the click: the search window is modal, so the click does not return until
    // this callback has typed the number and closed it.
    d.onModal(
        [&](QWidget&) {
            d.type("2");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    QTest::mouseClick(d.get<bwCoNumber>("bwCoNumber1")->companyButton(), Qt::LeftButton);
    d.settle();
    EXPECT_EQ(d.text("lblJOBNAME", 0), "Ring Road");
    EXPECT_EQ(d.focused(), "bwCoNumber1");
}

TEST_F(JobListTest, AJobWithTimeCardsKeepsItsNumberAndItsRow)
{
    jobNumbers(5, "N");
    job(1, "  100", "North Tunnel");
    // One time card for the same company and job is enough to block both the new number and the
    // delete.
    add(s.main(), "TCLIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}, {"TCTAG", Value::longValue(1)}});
    open();
    d.key(vbKeyE);
    d.type("txtJOBNO", "200");
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nYou have changed the Job # from 100 to 200. Timecard Items have \r\nbeen "
             "entered under the old Job #. The Job # cannot be changed until all \r\nTimecard Items related to the "
             "Job # have been deleted.");
    // Leaves the number box before Update is pressed, as a user would.
    d.focus("txtJOBNAME");
    d.click("cmdUpdate");
    // Drops the refused edit, so that the delete that follows works on the stored record.
    d.key(vbKeyEscape);
    d.answer(vbOK, "Cannot Update Record",
             "Job Number 100 cannot be deleted.\r\nTimecard Items related to this Job Number\r\nhave been "
             "detected.\r\n\r\nThe Job Number cannot be deleted until\r\nall related TiMecard Items have been deleted.");
    d.key(vbKeyD);
    EXPECT_EQ(storedJobs(), QStringList({"  100"}));
}

// An Edit writes only the boxes the user changed: remarks never given stay empty (Null), not
// blanks, when only the name is changed.
TEST_F(JobListTest, AnEditWritesOnlyTheBoxesTheUserChanged)
{
    jobNumbers(5, "N");
    job(1, "  100", "North Tunnel");
    open();
    d.key(vbKeyE);
    d.type("txtJOBNAME", "South Tunnel");
    // Passing through the remarks box without typing must not count as a change.
    d.focus("txtREMARKS");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap row = rows(s.main(), "JOBLIST", "JOBLIST").value(0);
    EXPECT_EQ(row["JOBNAME"].toString().trimmed(), "South Tunnel");
    EXPECT_EQ(row["JOBNO"].toString(), "  100");
    // Value() is Null, so remarks written back as blanks or as an empty text would fail here.
    EXPECT_EQ(row["REMARKS"], Value()) << "never typed: left as stored";
}

TEST_F(JobListTest, PositionCodesRefuseARenumberAndADelete)
{
    jobNumbers(5, "N");
    job(1, "  100", "North Tunnel");
    add(s.main(), "PCLIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}, {"PCODE", "P1"}});
    open();
    d.key(vbKeyE);
    d.type("txtJOBNO", "200");
    d.focus("txtJOBNAME");
    // Sets the title alone; the text is checked afterwards through lastBox(), by the part that
    // names Position Codes.
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.contains("Position Codes have \r\nbeen entered under the old Job #."));
    d.key(vbKeyEscape);
    d.answer(vbOK, "Cannot Update Record");
    d.key(vbKeyDelete);
    EXPECT_TRUE(d.lastBox().text.contains("all related Position Codes have been deleted."));
    EXPECT_EQ(storedJobs(), QStringList({"  100"}));
}

TEST_F(JobListTest, DeleteAsksWithTheTrimmedNumberAndName)
{
    jobNumbers(5, "N");
    job(1, "  100", "North Tunnel");
    job(1, "  200", "South Tunnel");
    open();
    // The question shows the number without its blanks, "100", while the list below still shows
    // the stored form "  200".
    d.answer(vbOK, "Confirm Delete", "OK to Delete Job Number: 100 North Tunnel?");
    d.key(vbKeyD);
    EXPECT_EQ(storedJobs(), QStringList({"  200"}));
    EXPECT_EQ(d.text("lblJOBNO", 0), "  200");
    // On the add row Delete has no record to work on.
    d.key(vbKeyDown);
    d.answer(vbOK, "No Active Record.", "Highlighted Browse Bar Must be on a Current Record to Continue.");
    d.key(vbKeyDelete);
}

TEST_F(JobListTest, PrintOpensThePrintoutsOfTheCurrentJob)
{
    jobNumbers(5, "N");
    job(1, "  100", "North Tunnel");
    job(1, "  200", "South Tunnel");
    open();
    d.key(vbKeyDown);
    d.click("CmdPrint");
    // The cast gives null if another window is in front, and the assertion stops the test before
    // the pointer is used.
    auto* print = qobject_cast<frmCVLJOB04*>(d.window());
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(d.text("lblReport1"), "Data Sheet for: 200 - South Tunnel");
    EXPECT_EQ(print->strCONAME.trimmed(), "Acme Builders");
    EXPECT_FALSE(d.visible("cmdBegin"));
    // The printout window is closed first, so that the keys below go to the list again.
    print->unload();
    // On the add row the caption has no job, and the data sheet has none to print.
    list->activate();
    // The list is still on job 200, its last one, so one step down reaches the add row.
    d.key(vbKeyDown);
    d.click("CmdPrint");
    EXPECT_EQ(d.text("lblReport1"), "Data Sheet for:  - ");
}

}   // namespace
