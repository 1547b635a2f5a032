// The filter picker a report opens modally: the remembered code at load, the check as the cursor
// leaves for Select, lower case, the search, and what each way of closing hands back.

#include "filter_fixture.h"

#include "reports/filters/frmCVLSELUDS.h"

#include <QCloseEvent>

using namespace uds;
using namespace rt::ui;

namespace {

// Drives the modal filter picker through its controls and checks what each way of leaving it gives
// back: the tag in lngUDSTAG and the code kept in the user's settings row. SetUp gives job "
// 100" the filters 7 and 8 and puts filter 9 under job "   200". A remembered code has to be
// stored before openPicker, because the window looks it up while loading and may already hold a
// tag before the user acts. Cancelling must therefore clear that tag, and only a completed Select
// may change the stored code.
class PickerTest : public FilterTest<frmCVLSELUDS> {
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        filter(7, "RT9", "Route nine");
        filter(8, "ZZ1", "Last one");
        filter(9, "F2", "Other job", "ABC", "   200");
    }
    // No seek comes before the edit, so the change lands on the record that is current when the
    // recordset opens. The fixture's settings row must therefore exist already.
    void remember(const QString& code)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(userDb()).openRecordset(QStringLiteral("CWLSETTINGS"));
        rs.edit();
        rs[QStringLiteral("UDSCODE")].setValue(Value(code));
        rs.update();
        ws.close();
    }
    // Assigning a new window destroys the previous one, so a test can open the picker twice.
    // Company and job are set before the show because the check at load needs them to find the
    // remembered code.
    void openPicker()
    {
        win = std::make_unique<frmCVLSELUDS>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->lngDBTAG = 1;
        win->intCONO = 1;
        win->strCONO = QStringLiteral(" 1");
        win->strCONAME = QStringLiteral("Acme Builders");
        win->strJOBNO = QStringLiteral("   100");
        win->strJOBNAME = QStringLiteral("North Tunnel");
        d.show(*win);
    }
    QString rememberedCode() const { return settings()["UDSCODE"].toString().trimmed(); }
};

TEST_F(PickerTest, ARememberedCodeWhoseFilterIsGoneShowsQuestionMarksAndCancelGivesNothing)
{
    remember("OLD");
    openPicker();
    EXPECT_EQ(d.text("txtUDSCODE").trimmed(), "OLD");
    EXPECT_EQ(d.text("lblUDSNAME"), QString(30, '?'));
    // Tag 0 means no filter. The stale code stays in the text box, and no message box appears
    // during load.
    EXPECT_EQ(win->lngUDSTAG, 0);
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(d.text("lblCONO"), " 1 ");
    d.click("cmdCancel");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->lngUDSTAG, 0);
    EXPECT_EQ(rememberedCode(), "OLD");
}

TEST_F(PickerTest, LowerCaseIsFoundAndRememberedInUpperCase)
{
    openPicker();
    EXPECT_EQ(d.text("lblUDSNAME"), "No Selection");
    d.type("txtUDSCODE", "rt9\r");   // Enter moves on to Select, where the code is checked
    EXPECT_EQ(d.focused(), "cmdSelect");
    EXPECT_EQ(d.text("lblUDSNAME"), "Route nine");
    // The lookup ignores case without rewriting the box: "rt9" stays on screen, and only the
    // stored setting becomes "RT9".
    EXPECT_EQ(d.text("txtUDSCODE"), "rt9");
    d.click("cmdSelect");
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->lngUDSTAG, 7);
    EXPECT_EQ(rememberedCode(), "RT9");
}

// F2 does exist, as filter 9 of job "   200", so the lookup has to match the job as well as the
// code.
TEST_F(PickerTest, ACodeTheJobDoesNotHoldIsRefusedOncePerPress)
{
    openPicker();
    const QString message = "Cannot Find SCF Code: F2\r\nFor Company Number: 1\r\n and Job Number: 100";
    d.type("txtUDSCODE", "F2");
    d.answer(vbOK, "Invalid SCF Code", message);
    d.click("cmdSelect");
    // The click both moves the cursor to Select and presses it. A single box shows that the two
    // steps do not each report the same bad code.
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_TRUE(win->isLoaded());
    EXPECT_EQ(d.focused(), "txtUDSCODE");
    EXPECT_EQ(win->lngUDSTAG, 0);
    // A blank code is refused with its own message.
    d.type("\b\b");
    d.answer(vbOK, "Invalid SCF Code", "Super Costcode Filter Code has not been Selected.");
    d.click("cmdSelect");
    EXPECT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(d.text("lblUDSNAME"), "No Selection");
    EXPECT_EQ(rememberedCode(), "");
}

TEST_F(PickerTest, AClosedTitleBarIsACancel)
{
    remember("RT9");
    openPicker();
    EXPECT_EQ(win->lngUDSTAG, 7);   // the remembered code's check at load
    win->close();
    d.settle();
    EXPECT_FALSE(win->isLoaded());
    // The tag was 7 after loading, so 0 here proves that closing resets it and does not merely
    // leave it alone.
    EXPECT_EQ(win->lngUDSTAG, 0);
    EXPECT_EQ(rememberedCode(), "RT9");
}

TEST_F(PickerTest, AFilterChosenInTheSearchIsSelectedOrCancelled)
{
    remember("RT9");
    openPicker();
    // The handler is registered before the "?" is typed, because that key opens the search and the
    // search runs modally inside the call to type.
    d.onModal(
        [&](QWidget&) {
            d.key(vbKeyDown);   // RT9 to ZZ1
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    d.type("txtUDSCODE", "?");
    EXPECT_EQ(d.text("txtUDSCODE").trimmed(), "ZZ1");
    EXPECT_EQ(d.text("lblUDSNAME"), "Last one");
    // Accepting a row in the search only fills in the code. Until Select is pressed, Cancel still
    // drops ZZ1 and leaves RT9 remembered.
    d.click("cmdCancel");
    EXPECT_EQ(win->lngUDSTAG, 0);
    EXPECT_EQ(rememberedCode(), "RT9");

    openPicker();
    // End goes to the last filter of this job, ZZ1 with tag 8, and this time Select confirms it.
    d.onModal([&](QWidget&) { d.key(vbKeyEnd);
        d.key(vbKeyReturn); }, "frmqvSearch");
    d.click("cmdUDSSearch");
    d.click("cmdSelect");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->lngUDSTAG, 8);
    EXPECT_EQ(rememberedCode(), "ZZ1");
}

TEST_F(PickerTest, EscapeAnywhereGivesNothing)
{
    remember("RT9");
    openPicker();
    d.key(vbKeyEscape);
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->lngUDSTAG, 0);
}

}   // namespace
