// The company and job selectors on a window: validity of typed and code-set selections, the stored
// form of the job number, the lookups they open, their focus events, and the two selector tests.

#include "search_fixture.h"

#include "search/selectors.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"

#include <QLineEdit>
#include <QPushButton>

using namespace searchtest;
using namespace rt::ui;

namespace {

// A host window with both selectors and a plain text box, so that a test has somewhere to move the
// focus when it leaves a selector. The two handlers count the focus events of the pair that reach
// the window.
class frmSelectorTest : public Form {
public:
    frmSelectorTest() : Form(QStringLiteral("frmSelectorTest"))
    {
        setClientSize(8400, 2000);
        pair = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {240, 75, 7905, 915});
        company = add<bwCoNumber>(QStringLiteral("bwCoNumber1"), {240, 1000, 7905, 500});
        other = addTextBox(QStringLiteral("txtOther"), {240, 1600, 1000, 285});
        onGotFocus(pair, [this] { ++got; });
        onLostFocus(pair, [this] { ++lost; });
    }
    bwCoJobNumber* pair;
    bwCoNumber* company;
    TextBox* other;
    int got = 0;
    int lost = 0;
};

// Job 100 belongs to company 1 and job 250 to company 2, so each job makes a valid pair with one
// company and a mismatch with the other.
class SelectorTest : public SearchTest {
protected:
    void SetUp() override
    {
        // The base creates the site folder, so it has to run before makeDb puts files there.
        SearchTest::SetUp();
        makeDb("MAIN");
        makeDb("CVLSYS");
        // Size 5 and type N fix the stored form: "100" becomes two blanks and three digits, just
        // as the JOBLIST rows below hold it.
        addRow("CVLSYS", "SYSSETTINGS", {{"JOBNOSIZE", i16(5)}, {"JOBNOTYPE", "N"}});
        addRow("MAIN", "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        addRow("MAIN", "COLIST", {{"CONO", i16(2)}, {"CONAME", "Bravo Paving"}});
        addRow("MAIN", "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}, {"JOBNAME", "North Tunnel"}});
        addRow("MAIN", "JOBLIST", {{"CONO", i16(2)}, {"JOBNO", "  250"}, {"JOBNAME", "Ring Road"}});
        d.show(w);
        w.pair->setDataPath(site);
        w.company->setDataPath(site);
    }
    // Clicks into a box of a selector and types, as a user would.
    void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        d.settle();
        // Selecting the old text first makes the typed text replace it instead of being added to
        // it.
        box->selectAll();
        d.type(text);
    }
    frmSelectorTest w;
};

TEST_F(SelectorTest, ValidityFollowsTheTablesForSelectionsSetInCode)
{
    w.pair->setSelectedCONO(1);
    w.pair->setSelectedJOBNO("100");
    EXPECT_EQ(w.pair->SelectedJOBNO(), "  100");
    EXPECT_TRUE(w.pair->CoValid());
    EXPECT_TRUE(w.pair->CoJobValid());
    EXPECT_EQ(w.pair->companyName(), "Acme Builders");
    EXPECT_EQ(w.pair->jobName(), "North Tunnel");

    w.pair->setSelectedCONO(2);   // the job belongs to the other company
    EXPECT_TRUE(w.pair->CoValid());
    EXPECT_FALSE(w.pair->CoJobValid());
    w.pair->setSelectedJOBNO("0250");   // a number job: its digits, right-justified
    EXPECT_EQ(w.pair->SelectedJOBNO(), "  250");
    EXPECT_TRUE(w.pair->CoJobValid());

    // COLIST has no company 3, so the name is empty, and the pair fails whatever job it still
    // holds.
    w.pair->setSelectedCONO(3);
    EXPECT_FALSE(w.pair->CoValid());
    EXPECT_FALSE(w.pair->CoJobValid());
    EXPECT_EQ(w.pair->companyName(), "");

    w.company->setSelectedCONO(0);
    EXPECT_FALSE(w.company->CoValid());
    w.company->setSelectedCONO(2);
    EXPECT_TRUE(w.company->CoValid());
}

TEST_F(SelectorTest, TypedSelectionsAreJudgedWhenTheyAreRead)
{
    typeInto(w.pair->companyBox(), "1");
    typeInto(w.pair->jobBox(), "100");
    EXPECT_EQ(w.pair->SelectedCONO(), 1);   // read while the focus is still in the box
    EXPECT_EQ(w.pair->SelectedJOBNO(), "  100");
    EXPECT_TRUE(w.pair->CoJobValid());
    // No JOBLIST row has job 7, so the pair fails and the job name empties, while the company is
    // judged by itself and stays valid.
    typeInto(w.pair->jobBox(), "7");
    d.focus("txtOther");
    EXPECT_FALSE(w.pair->CoJobValid());
    EXPECT_EQ(w.pair->jobName(), "");
    EXPECT_TRUE(w.pair->CoValid());
}

TEST_F(SelectorTest, AQuestionMarkOrTheButtonOpensTheLookups)
{
    // The handler is registered before the keystroke, because the lookup opens and closes while
    // typeInto is still running.
    d.onModal(
        [&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Search Company Numbers");
            d.type("2");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    typeInto(w.pair->companyBox(), "?");
    EXPECT_EQ(w.pair->companyBox()->text(), "2");
    EXPECT_EQ(w.pair->SelectedCONO(), 2);
    EXPECT_FALSE(w.pair->CoJobValid());

    d.onModal(
        [&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Search Job Numbers");
            // The list is limited to company 2, whose one job is 250, so Return on the opening row
            // picks it.
            EXPECT_EQ(d.text("lblSearchTitle"), "Job Numbers for Company:  2");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    w.pair->jobButton()->click();
    d.settle();
    EXPECT_EQ(w.pair->SelectedJOBNO(), "  250");
    EXPECT_TRUE(w.pair->CoJobValid());

    // A cancelled lookup leaves the box as it was.
    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmqvSearch");
    // The slash is typed over the selected "250", so finding that text again shows that the cancel
    // put it back. The box shows the number without the blanks of its stored form.
    typeInto(w.pair->jobBox(), "/");
    EXPECT_EQ(w.pair->jobBox()->text(), "250");
    EXPECT_TRUE(w.pair->CoJobValid());
}

TEST_F(SelectorTest, APickedRowIsAnnouncedAndACancelledLookupIsNot)
{
    int picks = 0;
    QObject::connect(w.pair, &ChoiceControl::picked, [&] { ++picks; });
    // Return without typing takes the row the lookup opens on, company 1.
    d.onModal([&](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");
    w.pair->companyButton()->click();
    d.settle();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(w.pair->SelectedCONO(), 1);
    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmqvSearch");
    w.pair->jobButton()->click();
    d.settle();
    EXPECT_EQ(picks, 1);
}

TEST_F(SelectorTest, TheWindowSeesOneGotFocusAndLostFocusForTheWholeControl)
{
    w.pair->companyBox()->setFocus();
    d.settle();
    EXPECT_EQ(w.got, 1);
    // Moving from the company box to the job box stays inside the control, so neither counter may
    // change.
    w.pair->jobBox()->setFocus();
    d.settle();
    EXPECT_EQ(w.got, 1);
    EXPECT_EQ(w.lost, 0);
    d.focus("txtOther");
    EXPECT_EQ(w.lost, 1);
    w.pair->setActive(true);
    EXPECT_TRUE(w.pair->Active());
}

TEST_F(SelectorTest, TheSelectorTestsRefuseWithTheirBoxes)
{
    w.pair->setSelectedCONO(1);
    // Job 250 exists, but under company 2, so the pair with company 1 is refused.
    w.pair->setSelectedJOBNO("250");
    d.answer(vbOK, "Error", "Invalid Company/Job Number Pair Detected.");
    EXPECT_FALSE(cvlCheckCoJobPair(*w.pair));
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    w.pair->setSelectedJOBNO("100");
    EXPECT_TRUE(cvlCheckCoJobPair(*w.pair));

    d.answer(vbOK, "Error", "Invalid Company Number Detected.");
    EXPECT_FALSE(cvlCheckCoNumber(*w.company));
    w.company->setSelectedCONO(1);
    EXPECT_TRUE(cvlCheckCoNumber(*w.company));
    // One box for each of the two refusals; the checks that passed showed none.
    EXPECT_EQ(d.boxes().size(), 2);
}

TEST_F(SelectorTest, ASiteWithoutSettingsKeepsJobNumbersOfEightCharacters)
{
    QFile::remove(file("CVLSYS"));
    d.answer(vbOK, "Error");
    // Setting the path again, now that the settings database is gone, brings up the error box
    // answered above.
    w.pair->setDataPath(site);
    w.pair->setSelectedCONO(1);
    w.pair->setSelectedJOBNO("ab1");
    // Five blanks and three characters make eight, and the letters are stored in upper case.
    EXPECT_EQ(w.pair->SelectedJOBNO(), "     AB1");
    EXPECT_FALSE(w.pair->CoJobValid());
}

}   // namespace
