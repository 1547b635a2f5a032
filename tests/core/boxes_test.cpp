// The standard error boxes and a window whose load fails.

#include "core/qvfunctions.h"
#include "platform/ui/form.h"
#include "core_fixture.h"

#include <stdexcept>
#include "support/values.h"

using namespace coretest;

namespace {

using rt::test::kCrLf;

// Checks the title, text and style of the standard error boxes, how the Continue question turns an
// answer into a bool, and what a window still shows after its load throws. The fixture's desk
// takes the place of the desktop, records boxes instead of showing them and answers from a queue,
// so a test queues its answers, calls the routine, then reads desk.boxes. frmBroken supplies the
// failing window: one test goes through the installed load-error handler, the other calls the box
// routine directly.
class BoxesTest : public ::testing::Test {
protected:
    // The member desk is built before SetUp runs, so boxes are already captured when the
    // application object is created or fetched.
    void SetUp() override { app(); }
    Desk desk;
};

TEST_F(BoxesTest, ShowErrorNamesThePlaceNumberAndDescription)
{
    // The leading blank of the name is kept, so the expected text has two blanks after "Form:".
    qvShowError(QStringLiteral(" Function: cvlInvTransUpdate"), QStringLiteral("3021"),
                QStringLiteral("No current record."));
    // The fourth argument, true, changes "In Form:" to "In Function:" in the first line of the
    // box.
    qvShowError(QStringLiteral("qvZap"), QStringLiteral("5"), QStringLiteral("Bad call."), true);
    // ASSERT ends the test here if a box is missing, before boxes[1] would index past the end of
    // the list.
    ASSERT_EQ(desk.boxes.size(), 2);
    EXPECT_EQ(desk.boxes[0].title, "Error During Processing");
    EXPECT_EQ(desk.boxes[0].text, QStringLiteral("Error Encountered In Form:  Function: cvlInvTransUpdate") + kCrLf +
                                      QStringLiteral("Error: 3021") + kCrLf + QStringLiteral("No current record."));
    EXPECT_EQ(desk.boxes[0].style, rt::ui::vbCritical | rt::ui::vbOKOnly);
    EXPECT_EQ(desk.boxes[1].text, QStringLiteral("Error Encountered In Function: qvZap") + kCrLf +
                                      QStringLiteral("Error: 5") + kCrLf + QStringLiteral("Bad call."));
}

TEST_F(BoxesTest, AskContinueIsFalseOnlyForNo)
{
    const struct {
        int answer;
        bool expected;
    } cases[] = {{rt::ui::vbYes, true}, {rt::ui::vbNo, false}};
    for (const auto& c : cases) {
        // Boxes add up in desk, so the list is emptied for the size check and boxes[0] to refer to
        // this pass.
        desk.boxes.clear();
        // Queued before the call: with an empty queue the desk gives the box's default answer, and
        // an answer nobody takes fails the test when desk is destroyed.
        desk.answers.push_back(c.answer);
        EXPECT_EQ(qvAskContinue(QStringLiteral("frmRGTRO01"), QStringLiteral("3260"), QStringLiteral("Locked.")),
                  c.expected);
        ASSERT_EQ(desk.boxes.size(), 1);
        EXPECT_EQ(desk.boxes[0].title, "Error During Processing");
        EXPECT_EQ(desk.boxes[0].text, QStringLiteral("Error Encountered In Form: frmRGTRO01") + kCrLf +
                                          QStringLiteral("Error: 3260") + kCrLf + QStringLiteral("Locked.") + kCrLf +
                                          kCrLf + QStringLiteral("Continue Processing?"));
        EXPECT_EQ(desk.boxes[0].style, rt::ui::vbYesNo | rt::ui::vbCritical | rt::ui::vbDefaultButton1);
    }
}

TEST_F(BoxesTest, NotReadyIsAnInformationBox)
{
    qvShowNotReady();
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Option Not Ready");
    EXPECT_EQ(desk.boxes[0].text, "Development is Pending on this Option.");
    EXPECT_EQ(desk.boxes[0].style, rt::ui::vbInformation | rt::ui::vbOKOnly);
}

// A window whose load fails half way, with controls in a frame and two timers.
class frmBroken : public rt::ui::Form {
public:
    frmBroken() : Form(QStringLiteral("frmBroken"))
    {
        setClientSize(4000, 3000);
        addLabel(QStringLiteral("lblTitle"), {120, 120, 2000, 285}, QStringLiteral("Title"));
        addTextBox(QStringLiteral("txtName"), {120, 480, 2000, 285});
        rt::ui::Frame* frame = addFrame(QStringLiteral("fraOptions"), {120, 900, 3000, 900}, QStringLiteral("Options"));
        addCheckBox(QStringLiteral("ckbAll"), {120, 240, 1500, 285}, QStringLiteral("All"), frame);
        addButton(QStringLiteral("cmdPrint"), {120, 2400, 1200, 375}, QStringLiteral("&Print"));
        CmdExit = addButton(QStringLiteral("CmdExit"), {2640, 2400, 1200, 375}, QStringLiteral("E&xit"));
        setExitButton(CmdExit);
        tmrWatch = addPicture(QStringLiteral("tmrWatch"), {3600, 120, 300, 300});   // a control named as a timer
        tmrHidden = addPicture(QStringLiteral("tmrHidden"), {3600, 480, 300, 300});
        // Hidden explicitly, so showing the form later does not show it along with the other
        // children.
        tmrHidden->hide();
    }
    QWidget* CmdExit;
    QWidget* tmrWatch;
    QWidget* tmrHidden;

protected:
    // The number and description thrown here are the ones the box must repeat.
    void Form_Load() override { throw rt::db::Error(3024, QStringLiteral("Could not find file 'MAIN.mdb'.")); }
};

TEST_F(BoxesTest, AFailedLoadShowsTheBoxAndLeavesOnlyTheExitButton)
{
    qvInstallLoadErrorHandler();
    frmBroken form;
    // The form is shown first because isVisible is true only while the parents of a widget are
    // shown too.
    form.show();
    EXPECT_FALSE(form.load());
    // The handler is static and would outlast this test. It is removed before the first ASSERT,
    // which could leave the function early.
    rt::ui::Form::setLoadErrorHandler({});

    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Error Displaying Form");
    EXPECT_EQ(desk.boxes[0].text, QStringLiteral("Error Loading Form: frmBroken") + kCrLf + kCrLf +
                                      QStringLiteral("Error Number: 3024") + kCrLf + kCrLf +
                                      QStringLiteral("Error Description: Could not find file 'MAIN.mdb'."));
    EXPECT_EQ(desk.boxes[0].style, rt::ui::vbCritical | rt::ui::vbOKOnly);

    // isHidden reports a widget's own hidden state, not that of its parent, so ckbAll passes only
    // if it was hidden itself and not merely covered by its hidden frame.
    for (const char* name : {"lblTitle", "txtName", "fraOptions", "ckbAll", "cmdPrint"})
        EXPECT_TRUE(form.control(QLatin1String(name))->isHidden()) << name;
    EXPECT_TRUE(form.CmdExit->isVisible());
    EXPECT_TRUE(form.tmrWatch->isVisible());   // left as they were
    EXPECT_TRUE(form.tmrHidden->isHidden());
}

TEST_F(BoxesTest, ShowLoadErrorTakesTheNameItIsGiven)
{
    frmBroken form;
    form.show();
    // The load is not run here. The name passed in differs from the form's own, which shows that
    // the box uses the argument.
    qvShowLoadError(form, form.CmdExit, QStringLiteral("frmRGTCC01"), QStringLiteral("0"), QStringLiteral("Bad."));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_TRUE(desk.boxes[0].text.startsWith(QStringLiteral("Error Loading Form: frmRGTCC01") + kCrLf));
    EXPECT_TRUE(form.control(QStringLiteral("lblTitle"))->isHidden());
    EXPECT_TRUE(form.CmdExit->isVisible());
}

}   // namespace
