// The job-site settings window: filling from the settings row, the job-number checks, the settings
// the user changed written by Update (those left as shown keep what is stored), the error sound,
// the rules between options and the DidEvo controls.

#include "jobsite_fixture.h"

#include "jobsite/frmCVLSYS.h"
#include "platform/ui/filelists.h"
#include "platform/ui/keys.h"

#include <memory>

using namespace jstest;
using namespace rt::ui;

namespace {

// A test seeds the row with settings, shows the window with open, edits through the driver d and
// reads the result back from the database with stored. Answers to message boxes are queued before
// the click that raises them, in the order the boxes appear.
class SettingsTest : public JobSiteTest {
protected:
    std::unique_ptr<frmCVLSYS> win;
    // The folder handed to the window as its DidEvo path. SetUp leaves it empty, and the tests
    // that look up a project create ZYPMAIN.mdb in it before opening.
    QString zyp;

    void SetUp() override
    {
        JobSiteTest::SetUp();
        f.makeSiteDb("CVLSYS");
        zyp = f.tmp.filePath("zyp");
        QDir().mkpath(zyp);
        QDir().mkpath(f.inProgram("CVLMedia"));
        // Each sound file holds its own name as content, so reading ErrorSound.wav tells which
        // file was copied over it.
        for (const char* file : {"ding.wav", "Error.wav", "Iyiyi.wav", "UhOh.wav", "Umakimistaki.wav"})
            writeFile(f.inProgram(QString("CVLMedia/") + file), file);
    }
    void TearDown() override
    {
        // Tests that end on a refused Update leave the window loaded, and win is still null if a
        // test stops before open.
        if (win && win->isLoaded()) win->unload();
    }
    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        // A failed ASSERT returns from this helper only; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // A missing file and an empty one both read as an empty array, so tests that care about
        // existence ask QFile or QFileInfo.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString sys() const { return f.inSite("CVLSYS.mdb"); }
    QString errorSound() const { return f.inProgram("CVLMedia/ErrorSound.wav"); }
    void settings(const Row& row) const { addRow(sys(), "SYSSETTINGS", row); }
    RowMap stored() const
    {
        // Reads the database afresh at each call, so a RowMap kept from before an Update does not
        // follow it. An empty table gives an empty map, not a failure in first().
        const auto rows = rowsOf(sys(), "SYSSETTINGS");
        return rows.isEmpty() ? RowMap() : rows.first();
    }
    // A second call replaces the earlier window with a new one, which is how tests see saved
    // values loaded again. The paths are set before the window is shown, because loading already
    // uses them.
    void open()
    {
        win = std::make_unique<frmCVLSYS>();
        win->strDATAPATH = f.site;
        win->strZYPPATH = zyp;
        win->strMODULEID = "E";
        d.show(*win);
    }
    void tab(int i) { d.get<TabbedDialog>("SSTab1")->setTab(i); }
    void jobNumbers(const QString& type, const QString& size)
    {
        // Both boxes stand on the first tab, which has to be in front before they are typed into.
        tab(0);
        d.type("txtJOBNOTYPE", type);
        d.type("txtJOBNOSIZE", size);
    }
    void update(const char* title = "Changes Saved")
    {
        // The closing box is answered from the queue while the click is still running. Where
        // Update also asks a question, its answer has to be queued before this helper is called,
        // so that it comes ahead of this one.
        d.answer(vbOK, title);
        d.click("cmdUpdate");
    }
    int checked(const QString& name) const { return d.get<CheckBox>(name)->value(); }
};

TEST_F(SettingsTest, AnEmptyTableGainsARowAndOpensOnDefaults)
{
    // There is no settings call first, so the table is empty when the window loads.
    open();
    // The row is there as soon as the window has opened, before Update is pressed.
    EXPECT_EQ(rowsOf(sys(), "SYSSETTINGS").size(), 1);
    EXPECT_EQ(d.text("txtJOBNOSIZE"), "0");
    EXPECT_EQ(d.text("txtJOBNOTYPE"), " ");
    EXPECT_EQ(d.focused(), "txtJOBNOTYPE");
    // Entries of the sound list are padded to twelve characters, and the padding is part of the
    // text that is compared and stored. The cost code lists below pad "(none)" to eight.
    EXPECT_EQ(d.text("cboSelectErrorSound"), "(none)      ");
    tab(1);
    EXPECT_TRUE(d.get<OptionButton>("optDTSSTYLE", 0)->value());
    EXPECT_EQ(checked("ckbMENUOPTWORKORDERS"), vbUnchecked);
    tab(3);
    EXPECT_TRUE(d.get<OptionButton>("optRAMETHOD", 0)->value());
    tab(4);
    for (const char* list : {"cboL1CCGCWL", "cboL2CCGBNW", "cboL3CCGRGT"}) EXPECT_EQ(d.text(list), "(none)  ");
    EXPECT_FALSE(d.visible("lblNP0"));
    // Update is refused until a type and a width are typed; the type is checked first.
    d.answer(vbOK, "Invalid Job Number Type", "Type Must Be 'C' or 'N'");
    d.click("cmdUpdate");
    // Tab 4 was in front, so tab 0 shows that the refusal brought the faulty box forward.
    EXPECT_EQ(d.get<TabbedDialog>("SSTab1")->tab(), 0);
    EXPECT_EQ(d.focused(), "txtJOBNOTYPE");
    EXPECT_TRUE(win->isLoaded());
}

TEST_F(SettingsTest, TypeAndWidthAreSavedUpperCased)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(5)}});
    open();
    // The width grows from 5 to 6, which asks nothing, so the question answered next comes from
    // the change of type from C to N.
    jobNumbers("n", "6");
    d.answer(vbYes, "DATA MAY BE LOST");
    update();
    EXPECT_FALSE(win->isLoaded());
    const RowMap row = stored();
    EXPECT_EQ(row["JOBNOTYPE"], Value("N"));
    EXPECT_EQ(row["JOBNOSIZE"], Value::integer(6));
}

// One rejected width: the name labels the case, and typed is put in the box as it stands.
struct SizeCase {
    const char* name;
    const char* typed;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class InvalidSize : public SettingsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(InvalidSize, IsRefusedOnTabZeroWithTheFocusOnTheWidth)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}});
    open();
    tab(2);
    // The text is set directly because the box is on tab 0 while tab 2 is in front. Starting from
    // tab 2 is what makes the return to tab 0 visible.
    d.get<TextBox>("txtJOBNOSIZE")->setText(GetParam().typed);
    d.answer(vbOK, "Invalid Job Number Size", "Size Must Be Between 1 and 8 Characters");
    d.click("cmdUpdate");
    EXPECT_EQ(d.get<TabbedDialog>("SSTab1")->tab(), 0);
    EXPECT_EQ(d.focused(), "txtJOBNOSIZE");
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(8));
}

// The accepted range is 1 to 8: "9" lies just above it, "0" just below, and the empty text and "A"
// give no number at all.
INSTANTIATE_TEST_SUITE_P(JobNumbers, InvalidSize,
                         ::testing::Values(SizeCase{"Nine", "9"}, SizeCase{"Zero", "0"}, SizeCase{"Empty", ""},
                                           SizeCase{"Letter", "A"}));

TEST_F(SettingsTest, AnInvalidTypeIsShownUpperCasedAndTheWidthNotTested)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}});
    open();
    jobNumbers("x", "9");
    d.answer(vbOK, "Invalid Job Number Type");
    d.click("cmdUpdate");
    EXPECT_EQ(d.text("txtJOBNOTYPE"), "X");
    // A width of 9 would be refused with a box of its own, so a single box shows that the check
    // stopped at the type.
    EXPECT_EQ(d.boxes().size(), 1);
}

TEST_F(SettingsTest, ALowerWidthAsksFirst)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}});
    open();
    // The type stays C, so the step from 8 down to 6 is the only reason to ask.
    jobNumbers("C", "6");
    d.answer(vbNo, "DATA MAY BE LOST");
    d.click("cmdUpdate");
    // The message quotes the new width, not the stored one.
    EXPECT_TRUE(d.lastBox().text.contains("If your Job Numbers will fit in 6 spaces\r\n"));
    EXPECT_TRUE(d.lastBox().text.endsWith("\r\n\r\nSave New Settings?"));
    EXPECT_EQ(d.lastBox().buttons(), vbYesNo);
    EXPECT_TRUE(win->isLoaded());
    // Answering No leaves the focus on the width that caused the question; the test for the change
    // to numbers expects it on the type.
    EXPECT_EQ(d.focused(), "txtJOBNOSIZE");
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(8));

    // The window still holds the 6, so the next Update asks again. This answer is used first and
    // the one queued by update closes the save.
    d.answer(vbYes, "DATA MAY BE LOST");
    update();
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(6));
}

TEST_F(SettingsTest, AHigherWidthAsksNothing)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(5)}});
    open();
    jobNumbers("C", "6");
    update();
    // The one box is "Changes Saved".
    EXPECT_EQ(d.boxes().size(), 1);
}

// Job numbers, the limit text and the list choices are edited first and Exit closes without
// asking. One click on a check box is then enough to bring up the question.
TEST_F(SettingsTest, ExitAsksOnlyAfterAnOptionChanged)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}, {"POLIMIT", 5.0}});
    open();
    jobNumbers("N", "4");
    tab(2);
    // Set directly because the limit box is disabled until ckbBNWPRINTPONOTICE is checked, and
    // this row does not have it checked.
    d.get<TextBox>("txtPOLIMIT")->setText("100");
    tab(4);
    d.choose("cboL2CCGRGT", 2);
    tab(0);
    d.choose("cboSelectErrorSound", 2);
    d.click("CmdExit");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(stored()["JOBNOTYPE"], Value("C"));

    open();
    tab(1);
    d.click("ckbUSERTF");
    d.answer(vbNo, "Verify Exit", "Abandon Changes?");
    d.click("CmdExit");
    EXPECT_TRUE(win->isLoaded());
    // Declining to abandon keeps the window open and moves the focus to Update.
    EXPECT_EQ(d.focused(), "cmdUpdate");
    d.answer(vbYes, "Verify Exit");
    d.click("CmdExit");
    EXPECT_FALSE(win->isLoaded());
    // The column was null before the click, and null is what an abandoned edit leaves.
    EXPECT_EQ(stored()["USERTF"], Value());
}

TEST_F(SettingsTest, EveryCheckBoxIsWrittenWithItsKind)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}});
    open();
    // Ties a check box to its column and to the tab it stands on. The boolean flag tells which
    // columns store true and which store the integer 1.
    struct Box {
        const char* name;
        const char* field;
        int tab;
        bool boolean;
    };
    // ckbBNWFORMATPONO is left out because it and ckbBNWUSEPONOCOUNTER exclude each other; with
    // both in the table, the later click would clear the earlier box.
    const Box boxes[] = {{"ckbDIDEVOXREF", "DIDEVOXREF", 0, true},
                         {"ckbCWLUSEPRIDNO", "CWLUSEPRIDNO", 1, false},
                         {"ckbUSERTF", "USERTF", 1, true},
                         {"ckbCWLNONCNO", "CWLNONCNO", 1, false},
                         {"ckbCWLNOECNO", "CWLNOECNO", 1, false},
                         {"ckbCWLNOTAXSTAT", "CWLNOTAXSTAT", 1, false},
                         {"ckbCWLNOSSNO", "CWLNOSSNO", 1, false},
                         {"ckbCWLUSEBILLINGCODES", "CWLUSEBILLINGCODES", 1, false},
                         {"ckbCWLALLOWEMPHISTORY", "CWLALLOWEMPHISTORY", 1, false},
                         {"ckbCCERRORCK", "CCERRORCK", 1, false},
                         {"ckbUSESTATECODE", "USESTATECODE", 1, false},
                         {"ckbCWLALLOWACTIVATION", "CWLALLOWACTIVATION", 1, false},
                         {"ckbMENUOPTPTDL", "MENUOPTPTDL", 1, true},
                         {"ckbMENUOPTORLDL", "MENUOPTORLDL", 1, true},
                         {"ckbMENUOPTECMSDL", "MENUOPTECMSDL", 1, true},
                         {"ckbMENUOPTGPDL", "MENUOPTGPDL", 1, true},
                         {"ckbMENUOPTMAS200DL", "MENUOPTMAS200DL", 1, true},
                         {"ckbMENUOPTWORKORDERS", "MENUOPTWORKORDERS", 1, true},
                         {"ckbMENUOPTORACLEDL", "MENUOPTORACLEDL", 1, true},
                         {"ckbCWLCOSTCODEOPT1", "CWLCOSTCODEOPT1", 1, false},
                         {"ckbBNWUSECOL2", "BNWUSECOL2", 2, false},
                         {"ckbBNWNODECIMAL", "BNWNODECIMAL", 2, false},
                         {"ckbBNWCCSTL", "BNWCCSTL", 2, false},
                         {"ckbBNWUCASEONLY", "BNWUCASEONLY", 2, false},
                         {"ckbBNWPRTQCSIGBLK", "BNWPRTQCSIGBLK", 2, false},
                         {"ckbBNWQTYNOEDIT", "BNWQTYNOEDIT", 2, false},
                         {"ckbBNWUSEPONOCOUNTER", "BNWUSEPONOCOUNTER", 2, false},
                         {"ckbBNWPRINTPOTERMS", "BNWPRINTPOTERMS", 2, false},
                         {"ckbBNWPRINTASSETCOL", "BNWPRINTASSETCOL", 2, false},
                         {"ckbBNWPRINTPONOTICE", "BNWPRINTPONOTICE", 2, false},
                         {"ckbBNWJOBNOPRINTOPT", "BNWJOBNOPRINTOPT", 2, false},
                         {"ckbBNWCOMBINEJNPONO", "BNWCOMBINEJNPONO", 2, false},
                         {"ckbRGTETRATESENABLE", "RGTETRATESENABLE", 3, false}};
    for (const Box& b : boxes) {
        tab(b.tab);
        d.click(b.name);
        // Starts unchecked because its column is null, so one click checks it. A later click that
        // cleared an earlier box would show up in the stored row further down.
        EXPECT_EQ(checked(b.name), vbChecked) << b.name;
    }
    tab(0);
    update();
    const RowMap row = stored();
    for (const Box& b : boxes)
        EXPECT_EQ(row[b.field], b.boolean ? Value(true) : Value::integer(1)) << b.field;
    EXPECT_EQ(row["BNWFORMATPONO"], Value()) << "shown unchecked as stored: left alone";
}

// What the window shows for a stored value it has no option for is what it writes: an option
// shown for a value it is not is stored at the next Update; the other values left as shown stand.
TEST_F(SettingsTest, StoredValuesBecomeTheirOptionsAndAreStoredAsShown)
{
    // Several values have no matching option: style 0, a cost code option of 5 and group letter
    // "Q". Two others contradict each other, as BNWFORMATPONO and BNWUSEPONOCOUNTER are both 1.
    settings({{"JOBNOTYPE", "C"},
              {"JOBNOSIZE", Value::integer(8)},
              {"CWLDTSSTYLE", Value::integer(0)},
              {"RGTRAMETHOD", Value::integer(2)},
              {"BNWFORMATPONO", Value::integer(1)},
              {"BNWUSEPONOCOUNTER", Value::integer(1)},
              {"CWLCOSTCODEOPT1", Value::integer(5)},
              {"BQYL2OPTIONBNW", "B"},
              {"BQYL1OPTIONRGT", "Q"},
              {"ERRORSOUND", "UhOh        "},
              {"BNWCOL2TXT", "Heading"},
              {"POLIMIT", 1250.0}});
    open();
    EXPECT_EQ(d.text("cboSelectErrorSound"), "UhOh        ");
    tab(1);
    // Button indexes start at 0 and stored styles at 1, so a stored 0 has no button of its own and
    // falls to the first.
    EXPECT_TRUE(d.get<OptionButton>("optDTSSTYLE", 0)->value());
    EXPECT_EQ(checked("ckbCWLCOSTCODEOPT1"), vbChecked);
    tab(2);
    // With both number options stored as 1, the counter wins and the format box is shown cleared.
    EXPECT_EQ(checked("ckbBNWFORMATPONO"), vbUnchecked);
    EXPECT_EQ(checked("ckbBNWUSEPONOCOUNTER"), vbChecked);
    EXPECT_EQ(d.text("txtPOLIMIT"), "1,250.00");
    // The notice box is not checked, so the limit is shown but cannot be edited. In the same way
    // the column 2 heading is disabled while its own box is off.
    EXPECT_FALSE(d.enabled("txtPOLIMIT"));
    EXPECT_FALSE(d.enabled("txtBNWCOL2TXT"));
    tab(3);
    EXPECT_TRUE(d.get<OptionButton>("optRAMETHOD", 1)->value());
    tab(4);
    EXPECT_EQ(d.text("cboL2CCGBNW"), "Group B Cost Codes");
    // "Q" names no group, so the list falls back to none.
    EXPECT_EQ(d.text("cboL1CCGRGT"), "(none)  ");
    tab(0);
    update();
    RowMap row = stored();
    EXPECT_EQ(row["CWLDTSSTYLE"], Value::integer(1)) << "shown as Style 1";
    EXPECT_EQ(row["RGTRAMETHOD"], Value::integer(2));
    // The box was shown unchecked, but the user did not touch it, so the stored 1 stays. The 5 and
    // the "Q" below stay for the same reason.
    EXPECT_EQ(row["BNWFORMATPONO"], Value::integer(1));
    EXPECT_EQ(row["BNWUSEPONOCOUNTER"], Value::integer(1));
    EXPECT_EQ(row["CWLCOSTCODEOPT1"], Value::integer(5));
    EXPECT_EQ(row["BQYL2OPTIONBNW"], Value("B"));
    EXPECT_EQ(row["BQYL1OPTIONRGT"], Value("Q"));
    EXPECT_EQ(row["BNWCOL2TXT"], Value("Heading"));
    EXPECT_EQ(row["POLIMIT"], Value(1250.0));

    // Changed by the user, each writes what the window shows, the rule between them included.
    open();
    tab(1);
    // Button index 1 is stored as 2.
    d.click("optDTSSTYLE", 1);
    // The stored 5 was shown as checked, so this click clears the box and 0 is written in place of
    // the 5.
    d.click("ckbCWLCOSTCODEOPT1");
    tab(2);
    // Checking the format box clears the counter box, and both sides of the rule are saved: 1 for
    // the format, 0 for the counter.
    d.click("ckbBNWFORMATPONO");
    tab(4);
    // The list runs from none at index 0 through the groups, so index 2 stores "B" and index 3
    // stores "C".
    d.choose("cboL1CCGRGT", 2);
    tab(0);
    update();
    row = stored();
    EXPECT_EQ(row["CWLDTSSTYLE"], Value::integer(2));
    EXPECT_EQ(row["CWLCOSTCODEOPT1"], Value::integer(0));
    EXPECT_EQ(row["BNWFORMATPONO"], Value::integer(1));
    EXPECT_EQ(row["BNWUSEPONOCOUNTER"], Value::integer(0));
    EXPECT_EQ(row["BQYL1OPTIONRGT"], Value("B"));
}

// A stored 0 shows as the first option ("Style 1", "Method One") and is saved as 1 by the next
// Update, here after another field was changed.
TEST_F(SettingsTest, AnOptionShownForAValueItIsNotIsStoredAtTheNextUpdate)
{
    settings({{"JOBNOTYPE", "C"},
              {"JOBNOSIZE", Value::integer(8)},
              {"CWLDTSSTYLE", Value::integer(0)},
              {"RGTRAMETHOD", Value::integer(0)}});
    open();
    tab(1);
    EXPECT_TRUE(d.get<OptionButton>("optDTSSTYLE", 0)->value());
    tab(3);
    EXPECT_TRUE(d.get<OptionButton>("optRAMETHOD", 0)->value());
    tab(2);
    // The only edit made; neither option group is touched, yet both are corrected by the save.
    d.click("ckbBNWFORMATPONO");
    tab(0);
    update();
    const RowMap row = stored();
    EXPECT_EQ(row["CWLDTSSTYLE"], Value::integer(1));
    EXPECT_EQ(row["RGTRAMETHOD"], Value::integer(1));
    EXPECT_FALSE(row["BNWFORMATPONO"].isNull());
}

TEST_F(SettingsTest, TypedTextsAndDefaultsAreTakenAsTheyStand)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}});
    open();
    tab(2);
    // Checking this box is what enables the limit box typed into next.
    d.click("ckbBNWPRINTPONOTICE");
    EXPECT_TRUE(d.enabled("txtPOLIMIT"));
    d.type("txtPOLIMIT", "1,250");
    // Typing here takes the focus from the limit box, whose "1,250" then reads "1,250.00". The
    // lower case "m" reads "M" once the focus has moved on.
    d.type("txtMCODEDEFAULT", "m");
    EXPECT_EQ(d.text("txtPOLIMIT"), "1,250.00");
    d.click("ckbBNWUSECOL2");
    EXPECT_EQ(d.focused(), "txtBNWCOL2TXT");
    // With no control named, the text goes to the focused box, so this depends on the click above
    // having moved the focus to the column 2 heading.
    d.type("Col Two");
    d.focus("txtBNWCOL10TXT");
    EXPECT_EQ(d.text("txtMCODEDEFAULT"), "M");
    // Fills in the default headings, such as "Check #" for column 10 and "Check Date" for column
    // 11. The "Col Two" already typed is still what gets saved.
    d.click("cmdUSEDEFAULTS");
    d.click("ckbBNWFORMATPONO");
    // The two number options exclude each other from this side too: checking the counter clears
    // the format box checked just before.
    d.click("ckbBNWUSEPONOCOUNTER");
    EXPECT_EQ(checked("ckbBNWFORMATPONO"), vbUnchecked);
    tab(3);
    d.type("txtRGTETUOM", "Days");
    d.click("optRAMETHOD", 1);
    tab(4);
    d.choose("cboL3CCGCWL", 3);
    tab(0);
    update();
    const RowMap row = stored();
    EXPECT_EQ(row["POLIMIT"], Value(1250.0));
    EXPECT_EQ(row["MCODEDEFAULT"], Value("M"));
    EXPECT_EQ(row["BNWCOL2TXT"], Value("Col Two"));
    EXPECT_EQ(row["BNWCOL10TXT"], Value("Check #"));
    EXPECT_EQ(row["BNWCOL11TXT"], Value("Check Date"));
    EXPECT_EQ(row["RGTETUOM"], Value("Days"));
    EXPECT_EQ(row["RGTRAMETHOD"], Value::integer(2));
    EXPECT_EQ(row["BQYL3OPTIONCWL"], Value("C"));
    EXPECT_EQ(row["BNWUSEPONOCOUNTER"], Value::integer(1));
}

TEST_F(SettingsTest, TheChosenSoundReplacesTheErrorSound)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}});
    writeFile(errorSound(), "old sound");
    open();
    d.choose("cboSelectErrorSound", 4);   // "UhOh        "
    d.click("cmdPlaySound");
    ASSERT_EQ(d.sounds().size(), 1);
    EXPECT_TRUE(d.sounds().first().endsWith("CVLMedia\\UhOh.wav"));
    update();
    // The content is the name of the source file, which proves that UhOh.wav replaced the old
    // sound.
    EXPECT_EQ(readFile(errorSound()), "UhOh.wav");
    EXPECT_EQ(stored()["ERRORSOUND"], Value("UhOh        "));

    open();
    d.choose("cboSelectErrorSound", 0);   // "(none)      "
    d.click("cmdPlaySound");
    // Still the one sound played earlier, as Play does nothing for "(none)".
    EXPECT_EQ(d.sounds().size(), 1);
    update();
    // Saving "(none)" removes the error sound file instead of leaving the last one in place.
    EXPECT_FALSE(QFile::exists(errorSound()));
}

TEST_F(SettingsTest, TheListsTakeOnlyTheirOwnEntries)
{
    settings(
        {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}, {"ERRORSOUND", "UhOh        "}, {"BQYL1OPTIONBNW", "B"}});
    writeFile(errorSound(), "old sound");
    open();
    struct Typed {
        const char* list;
        int tab;
        const char* text;
        const char* shown;
    };
    // The last two texts have a group letter as their seventh character, where "Group B Cost
    // Codes" has its B. They are still not taken for a group, and each list goes back to the entry
    // it showed before.
    const Typed typed[] = {{"cboSelectErrorSound", 0, "Beep", "UhOh        "},
                           {"cboL1CCGBNW", 4, "Typed A text", "Group B Cost Codes"},
                           {"cboL2CCGRGT", 4, "xxxxxxC", "(none)  "}};
    for (const Typed& t : typed) {
        tab(t.tab);
        d.type(t.list, t.text);
        EXPECT_EQ(d.text(t.list), t.shown) << t.list;
    }
    tab(0);
    update();
    const RowMap row = stored();
    EXPECT_EQ(row["ERRORSOUND"], Value("UhOh        "));
    EXPECT_EQ(row["BQYL1OPTIONBNW"], Value("B"));
    EXPECT_EQ(row["BQYL2OPTIONRGT"], Value()) << "shown as none, as stored: left alone";
    // The sound was not changed in the window, yet Update copies the chosen file again, so "old
    // sound" is replaced.
    EXPECT_EQ(readFile(errorSound()), "UhOh.wav");
}

TEST_F(SettingsTest, AMissingSoundFileIsNamedAndTheWindowKeepsItsEdits)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}, {"ERRORSOUND", "UhOh        "}});
    writeFile(errorSound(), "old sound");
    QFile::remove(f.inProgram("CVLMedia/Iyiyi.wav"));
    // The message shows the path with the platform's own separators, so the expected text has to
    // be built the same way.
    const QString missing = QDir::toNativeSeparators(f.inProgram("CVLMedia/Iyiyi.wav"));
    open();
    tab(3);
    d.type("txtRGTETUOM", "Days");
    tab(0);
    d.choose("cboSelectErrorSound", 3);   // "Iyiyi       "
    // Play and Update both stop at the missing file with the same message and send the focus to
    // the list.
    for (const char* button : {"cmdPlaySound", "cmdUpdate"}) {
        d.answer(vbOK, "Sound File Missing",
                 "Cannot find the sound file: " + missing +
                     "\r\n\r\nChoose another Error Alert Sound, or put the file back.");
        d.click(button);
        EXPECT_EQ(d.focused(), "cboSelectErrorSound") << button;
    }
    EXPECT_TRUE(d.sounds().isEmpty());
    // Update stopped before it changed anything: the old sound file and the stored name are both
    // intact.
    EXPECT_EQ(readFile(errorSound()), "old sound");
    EXPECT_EQ(stored()["ERRORSOUND"], Value("UhOh        "));
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(d.visible("cmdUpdate"));

    // The file put back, the same Update saves every edit.
    writeFile(f.inProgram("CVLMedia/Iyiyi.wav"), "Iyiyi.wav");
    // "Days" was typed before the refused Update and is not typed again, so its being saved shows
    // that the window kept it.
    update();
    EXPECT_EQ(stored()["ERRORSOUND"], Value("Iyiyi       "));
    EXPECT_EQ(stored()["RGTETUOM"], Value("Days"));
    EXPECT_EQ(readFile(errorSound()), "Iyiyi.wav");
}

// A save that fails part way, in the row or in the sound file.
struct FailedSave {
    const char* name;
    void (*arrange)(frmCVLSYS& win, const QString& errorSound);
    const char* description;
};
void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class AFailedSave : public SettingsTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(AFailedSave, LeavesTheRowTheSoundAndTheWindowAsTheyWere)
{
    // A sound name is stored but no ErrorSound.wav is written, so a plain file at that path
    // afterwards could only come from the failed save.
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}, {"ERRORSOUND", "Windows Ding"}});
    open();
    tab(1);
    d.click("ckbUSERTF");
    tab(0);
    d.choose("cboSelectErrorSound", 4);   // "UhOh        "
    // Arranged after the edits and just before the click, so that loading and editing run as usual
    // and the save is the part that fails.
    GetParam().arrange(*win, errorSound());
    // In the SoundCopy case the path is now a folder, in the other it does not exist, so the later
    // check compares with this instead of a fixed answer.
    const bool wasFolder = QFileInfo(errorSound()).isDir();
    d.answer(vbOK, "Error During Processing");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Encountered In Form: frmCVLSYS: cmdUpdate_Click()"));
    EXPECT_TRUE(d.lastBox().text.contains(GetParam().description)) << d.lastBox().text.toStdString();
    const RowMap row = stored();
    // The row must be unchanged whichever part fails: a sound that cannot be copied also leaves
    // the edited USERTF unsaved.
    EXPECT_EQ(row["ERRORSOUND"], Value("Windows Ding"));
    EXPECT_EQ(row["USERTF"], Value());
    EXPECT_EQ(QFileInfo(errorSound()).isDir(), wasFolder);
    EXPECT_FALSE(QFileInfo(errorSound()).isFile());
    EXPECT_TRUE(win->isLoaded());
    for (const char* c : {"cmdUpdate", "SSTab1", "cboSelectErrorSound"}) EXPECT_TRUE(d.visible(c)) << c;
    EXPECT_EQ(d.text("cboSelectErrorSound"), "UhOh        ");
    tab(1);
    EXPECT_EQ(checked("ckbUSERTF"), vbChecked);
}

// The first case makes the row write fail with a forty-character project code. The second puts a
// folder where the sound file belongs, so the copy cannot be made.
INSTANTIATE_TEST_SUITE_P(
    Update, AFailedSave,
    ::testing::Values(FailedSave{"RowWrite",
                                 [](frmCVLSYS& win, const QString&) { win.strPROJCODE = QString(40, u'P'); }, "3163"},
                      FailedSave{"SoundCopy", [](frmCVLSYS&, const QString& sound) { QDir().mkpath(sound); },
                                 "ErrorSound.wav"}));

TEST_F(SettingsTest, TheChangeToNumbersAsksFirst)
{
    settings({{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}});
    open();
    // The width stays at 8, so the type alone raises the question.
    jobNumbers("n", "8");
    d.answer(vbNo, "DATA MAY BE LOST");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.startsWith("The New Job Number Type is N (Numbers Only)."));
    EXPECT_EQ(d.focused(), "txtJOBNOTYPE");
    EXPECT_EQ(stored()["JOBNOTYPE"], Value("C"));

    // Narrower and to numbers: one question with both warnings.
    jobNumbers("N", "6");
    d.answer(vbYes, "DATA MAY BE LOST");
    update();
    // Box 0 is the question declined above, so index 1 is the joined one, with the width warning
    // ahead of the type warning.
    EXPECT_TRUE(d.boxes()[1].text.contains("fit in 6 spaces\r\nthen it is OK to save the new settings. \r\n\r\n"
                                           "The New Job Number Type is N"));
    EXPECT_EQ(stored()["JOBNOTYPE"], Value("N"));

    // Back to characters loses nothing: no question.
    open();
    jobNumbers("C", "6");
    update();
    // The declined question, the joined question and two "Changes Saved" boxes; a question on
    // going back to C would make five.
    EXPECT_EQ(d.boxes().size(), 4);
}

TEST_F(SettingsTest, TheDidEvoBoxShowsAndHidesItsControls)
{
    // Must exist before open, because the project's code and name are looked up while the window
    // loads.
    rt::schema::createDatabase(zyp + "/ZYPMAIN.mdb", "ZYPMAIN");
    addRow(zyp + "/ZYPMAIN.mdb", "PROJECTS",
           {{"PROJTAG", Value::longValue(7)}, {"PROJCODE", "P7"}, {"PROJNAME", "Harbour Bridge"}});
    settings({{"JOBNOTYPE", "C"},
              {"JOBNOSIZE", Value::integer(8)},
              {"DIDEVOXREF", true},
              {"PROJTAG", Value::longValue(7)},
              {"SITETYPE", Value::integer(4)}});
    open();
    EXPECT_TRUE(win->bolDIDEVOXREF);
    EXPECT_TRUE(d.visible("cmdZYPPATH"));
    EXPECT_EQ(d.text("lblZYPPATH"), zyp);
    EXPECT_EQ(d.text("lblPROJCODE"), "P7");
    EXPECT_EQ(d.text("lblPROJNAME"), "Harbour Bridge");
    // The stored site type 4 is shown as its text, "RGT".
    EXPECT_EQ(d.text("lblSITETYPE"), "RGT");

    d.click("ckbDIDEVOXREF");
    for (const char* c : {"cmdZYPPATH", "cmdPROJCODE", "lblZYPPATH", "lblHPROJCODE", "lblPROJCODE", "lblPROJNAME",
                          "lblHSITETYPE", "lblSITETYPE"})
        EXPECT_FALSE(d.visible(c)) << c;
    EXPECT_FALSE(win->bolDIDEVOXREF);
    // The click on the box counts as a changed option, so Exit asks.
    d.answer(vbYes, "Verify Exit");
    d.click("CmdExit");
    // The window's flag follows the check box and stays false after the edit is abandoned, while
    // the stored row keeps true.
    EXPECT_FALSE(win->bolDIDEVOXREF);
    EXPECT_EQ(stored()["DIDEVOXREF"], Value(true));
}

TEST_F(SettingsTest, AProjectThatIsNotFoundSaysSo)
{
    // The database is created without a PROJECTS row, so tag 3 finds nothing. SITETYPE is not set
    // either, which gives "Undefined".
    rt::schema::createDatabase(zyp + "/ZYPMAIN.mdb", "ZYPMAIN");
    settings(
        {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}, {"DIDEVOXREF", true}, {"PROJTAG", Value::longValue(3)}});
    open();
    EXPECT_EQ(d.text("lblPROJNAME"), "No Selection Made");
    EXPECT_EQ(d.text("lblSITETYPE"), "Undefined");
}

TEST_F(SettingsTest, AMissingSettingsDatabaseLeavesOnlyExit)
{
    QFile::remove(sys());
    // Queued before open, since the error box comes up while the window is being shown.
    d.answer(vbOK, "Error Displaying Form");
    open();
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Loading Form: frmCVLSYS"));
    EXPECT_TRUE(d.visible("CmdExit"));
    EXPECT_FALSE(d.visible("cmdUpdate"));
    // Exit stays usable after the failed load and closes the window without a question, as nothing
    // was edited.
    d.click("CmdExit");
    EXPECT_FALSE(win->isLoaded());
}

}   // namespace
