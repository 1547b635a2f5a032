// The DidEvo dialogs: the download utility's folder, the project and site-type chooser, the
// add-codes question, and how the settings window takes their answers.

#include "jobsite_fixture.h"

#include "jobsite/frmCVLSYS.h"
#include "jobsite/frmZYPSET.h"
#include "jobsite/frmZYPSelectProject.h"
#include "jobsite/frmZYPXREFAddCodes.h"
#include "platform/ui/keys.h"
#include "platform/ui/pathtext.h"

#include <memory>

using namespace jstest;
using namespace rt::ui;

namespace {

// Shared setup: a folder zyp for the utility's database, and helpers that create the databases.
// SetUp creates neither database, so a test can leave one out to see how the dialogs cope.
class DidEvoTest : public JobSiteTest {
protected:
    QString zyp;

    void SetUp() override
    {
        JobSiteTest::SetUp();
        zyp = f.tmp.filePath("zyp");
        QDir().mkpath(zyp);
    }
    QString pathDb() const { return f.inProgram("ZYPPATH.mdb"); }
    // A null folder, the default, leaves the table without a row. A text of blanks is not null and
    // is stored, which gives the case of a row with a blank path.
    void pathDatabase(const QString& folder = QString())
    {
        f.makeProgramDb("ZYPPATH");
        if (!folder.isNull()) addRow(pathDb(), "ZYPPATH", {{"Path", folder}});
    }
    // Two projects with tags 7 and 9, so that 0 and 4 serve as tags that are not found.
    void utilityDatabase()
    {
        rt::schema::createDatabase(zyp + "/ZYPMAIN.mdb", "ZYPMAIN");
        const QString db = zyp + "/ZYPMAIN.mdb";
        addRow(db, "PROJECTS", {{"PROJTAG", Value::longValue(7)}, {"PROJCODE", "P7"}, {"PROJNAME", "Harbour Bridge"}});
        addRow(db, "PROJECTS", {{"PROJTAG", Value::longValue(9)}, {"PROJCODE", "TUN9"}, {"PROJNAME", "River Tunnel"}});
    }
    // first() needs a row, so call this only once the table has one.
    QString storedPath() const { return rowsOf(pathDb(), "ZYPPATH").first()["Path"].toString(); }
};

// ---- the folder dialog ---------------------------------------------------------------------------

class FolderDialog : public DidEvoTest {
protected:
    std::unique_ptr<frmZYPSET> win;
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    void open()
    {
        win = std::make_unique<frmZYPSET>();
        d.show(*win);
    }
};

// pathDatabase() is not called, so the file is missing. The dialog shows that in place of the
// folder, refuses to change it, and must not create the file.
TEST_F(FolderDialog, AMissingPathDatabaseCanNeitherBeShownNorChanged)
{
    open();
    EXPECT_EQ(d.text("lblZYPPATH"), "The Database ZYPPATH.mdb is Missing.");
    d.answer(vbOK, "Cannot Continue", "The Database ZYPPATH.mdb is Missing.");
    d.click("cmdZYPPATH");
    d.click("cmdExit");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_FALSE(win->bolPATHISOK);
    EXPECT_FALSE(QFile::exists(pathDb()));
}

// Opening the dialog writes the missing row, 100 blanks long. Leaving without a change still
// counts as a good path, although the folder handed back is just those blanks.
TEST_F(FolderDialog, AnEmptyTableGainsARowOfBlanks)
{
    pathDatabase();
    open();
    EXPECT_EQ(storedPath(), QString(100, ' '));
    d.key(vbKeyEscape);
    EXPECT_TRUE(win->bolPATHISOK);
    EXPECT_EQ(win->strZYPPATH, QString(100, ' '));
}

// The backslash is dropped for display and in the answer, while the stored text keeps it because
// nothing was saved.
TEST_F(FolderDialog, AStoredFolderIsShownWithoutItsLastBackslash)
{
    pathDatabase("C:\\ZYPHER\\");
    open();
    EXPECT_EQ(d.text("lblZYPPATH"), "C:\\ZYPHER");
    d.click("cmdExit");
    EXPECT_EQ(win->strZYPPATH, "C:\\ZYPHER");
    EXPECT_TRUE(win->bolPATHISOK);
    EXPECT_EQ(storedPath(), "C:\\ZYPHER\\");
}

// The same button first opens the box for typing and then checks and saves. A refused folder
// leaves the dialog in typing mode, where Exit means Cancel and returns to viewing; a second Exit
// closes it. The refusal is remembered in bolPATHISOK, even though the stored folder was not
// touched.
TEST_F(FolderDialog, AFolderWithoutTheDatabaseIsRefusedAndCancelKeepsTheRefusal)
{
    pathDatabase("C:\\OLD");
    open();
    d.click("cmdZYPPATH");
    EXPECT_EQ(d.text("cmdZYPPATH"), "&Update Location Setting");
    EXPECT_EQ(d.text("cmdExit"), "&Cancel");
    EXPECT_EQ(d.focused(), "txtZYPPATH");
    EXPECT_TRUE(d.visible("cmdSelectPath"));
    // The site folder exists but holds no ZYPMAIN.mdb. The blanks around it are trimmed before the
    // check, as the path in the message shows.
    d.type("txtZYPPATH", "  " + f.site + "  ");
    d.answer(vbOK, "Error",
             lines({"Cannot find the database file: ", rt::ui::pathText(f.site, "ZYPMAIN.mdb"),
                    "This database is needed for DidEvo Download Cost Codes Xref List Verification."}));
    d.click("cmdZYPPATH");
    EXPECT_EQ(d.focused(), "txtZYPPATH");
    d.click("cmdExit");   // back to viewing
    EXPECT_TRUE(win->isLoaded());
    EXPECT_EQ(d.text("cmdZYPPATH"), "&Select Zypher Database Locaton");
    EXPECT_TRUE(d.visible("lblZYPPATH"));
    d.click("cmdExit");
    EXPECT_FALSE(win->bolPATHISOK);
    EXPECT_EQ(storedPath(), "C:\\OLD");
}

// The folder is written by the Update click itself and not when the dialog closes, so the table is
// checked before Exit.
TEST_F(FolderDialog, AFolderWithTheDatabaseIsStoredAtOnce)
{
    pathDatabase("C:\\OLD");
    utilityDatabase();
    open();
    d.click("cmdZYPPATH");
    d.type("txtZYPPATH", " " + zyp + " ");
    d.click("cmdZYPPATH");
    EXPECT_EQ(storedPath(), zyp);
    EXPECT_EQ(d.text("lblZYPPATH"), zyp);
    EXPECT_FALSE(d.visible("txtZYPPATH"));
    EXPECT_EQ(d.focused(), "cmdExit");
    d.click("cmdExit");
    EXPECT_TRUE(win->bolPATHISOK);
    EXPECT_EQ(win->strZYPPATH, zyp);
}

// The settings window takes over both results of the dialog, the folder and whether it was
// accepted. A refusal clears the path and bolDIDEVOXREF; an accepted folder sets both again.
TEST_F(FolderDialog, TheSettingsWindowTakesTheAnswer)
{
    pathDatabase("C:\\OLD");
    utilityDatabase();
    f.makeSiteDb("CVLSYS");
    addRow(f.inSite("CVLSYS.mdb"), "SYSSETTINGS",
           {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}, {"DIDEVOXREF", true}});
    frmCVLSYS settings;
    settings.strDATAPATH = f.site;
    settings.strZYPPATH = "C:\\OLD";
    d.show(settings);

    d.onModal(
        [&](QWidget&) {
            d.click("cmdZYPPATH");
            d.type("txtZYPPATH", f.site);
            d.answer(vbOK, "Error");
            d.click("cmdZYPPATH");
            // The first Exit cancels the typing, the second closes the dialog.
            d.click("cmdExit");
            d.click("cmdExit");
        },
        "frmZYPSET");
    d.click("cmdZYPPATH");
    EXPECT_EQ(d.text("lblZYPPATH"), "Undefined");
    // A refused path becomes 20 blanks in the settings, shown as Undefined.
    EXPECT_EQ(settings.strZYPPATH, QString(20, ' '));
    EXPECT_FALSE(settings.bolDIDEVOXREF);
    EXPECT_TRUE(d.visible("cmdZYPPATH"));   // the check box itself is left as it was

    // A second visit in the same settings window shows that the refusal can be undone.
    d.onModal(
        [&](QWidget&) {
            d.click("cmdZYPPATH");
            d.type("txtZYPPATH", zyp);
            d.click("cmdZYPPATH");
            d.click("cmdExit");
        },
        "frmZYPSET");
    d.click("cmdZYPPATH");
    EXPECT_EQ(d.text("lblZYPPATH"), zyp);
    EXPECT_EQ(settings.strZYPPATH, zyp);
    EXPECT_TRUE(settings.bolDIDEVOXREF);
    settings.unload();
}

// ---- the project chooser -------------------------------------------------------------------------

class ProjectChooser : public DidEvoTest {
protected:
    std::unique_ptr<frmZYPSelectProject> win;
    // The chooser finds the utility's database through the stored path, so both databases are made
    // here and each test can then break one of them.
    void SetUp() override
    {
        DidEvoTest::SetUp();
        utilityDatabase();
        pathDatabase(zyp);
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // Tag and site type go in before the dialog is shown, and the choice comes back in the same
    // fields.
    void open(int projTag, int siteType)
    {
        win = std::make_unique<frmZYPSelectProject>();
        win->lngPROJTAG = projTag;
        win->intSITETYPE = siteType;
        d.show(*win);
    }
    // Gives the index of the chosen option, 0 to 3, or -1 for none. The site type is one higher:
    // option 2 stands for type 3.
    int chosenOption() const
    {
        for (int i = 0; i < 4; ++i)
            if (d.get<OptionButton>("optSITETYPE", i)->value()) return i;
        return -1;
    }
};

// Tag 0 finds no project. The site type 2 is valid but is not shown either, as the option waits
// for a project.
TEST_F(ProjectChooser, NoProjectOpensEmptyAndUpdateIsRefused)
{
    open(0, 2);
    EXPECT_EQ(d.text("txtPROJCODE"), "");
    EXPECT_EQ(d.text("lblPROJNAME"), "No Selection Made");
    EXPECT_EQ(chosenOption(), -1);
    EXPECT_EQ(d.focused(), "txtPROJCODE");
    d.answer(vbOK, "Cannot Update", "Invalid Project Code or Job Site Type");
    d.click("cmdUpdate");
    EXPECT_TRUE(win->isLoaded());
    EXPECT_FALSE(win->bolGoForIt);
    EXPECT_EQ(d.focused(), "txtPROJCODE");
}

// There are four options, so type 5 matches none of them. The project alone is not enough for
// Update, which is refused until an option is clicked; option 2 then gives type 3.
TEST_F(ProjectChooser, AFoundProjectWithAnOddSiteTypeNeedsAnOption)
{
    open(7, 5);
    EXPECT_EQ(d.text("txtPROJCODE"), "P7");
    EXPECT_EQ(d.text("lblPROJNAME"), "Harbour Bridge");
    EXPECT_EQ(chosenOption(), -1);
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    d.click("optSITETYPE", 2);
    d.click("cmdUpdate");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_TRUE(win->bolGoForIt);
    EXPECT_EQ(win->lngPROJTAG, 7);
    EXPECT_EQ(win->intSITETYPE, 3);
}

// No project has tag 4, so type 3 is kept back at first. Clicking Update takes the focus from the
// code box, which looks up the typed code, finds tag 9 and brings type 3 back, so the same click
// succeeds.
TEST_F(ProjectChooser, AStoredSiteTypeComesBackOnceAProjectIsFound)
{
    open(4, 3);
    EXPECT_EQ(chosenOption(), -1);
    d.type("txtPROJCODE", "tun9");
    d.click("cmdUpdate");
    EXPECT_TRUE(win->bolGoForIt);
    EXPECT_EQ(win->lngPROJTAG, 9);
    EXPECT_EQ(win->intSITETYPE, 3);
    EXPECT_EQ(win->strPROJCODE, "TUN9");
    EXPECT_EQ(win->strPROJNAME, "River Tunnel");
}

TEST_F(ProjectChooser, AnUnknownCodeIsRefusedAndABlankCodeKeepsTheProject)
{
    open(7, 1);
    EXPECT_EQ(chosenOption(), 0);
    d.type("txtPROJCODE", "XYZ");
    d.answer(vbCancel, "Error", "Cannot Find Project Code: XYZ");
    // Leaving the code box starts the lookup. The unknown code stays in the box, and the question
    // marks replace the name of the project found before.
    d.focus("cmdProjectSearch");
    EXPECT_EQ(d.lastBox().buttons(), vbOKCancel);
    EXPECT_EQ(d.text("lblPROJNAME"), QString(20, '?'));
    EXPECT_EQ(d.text("txtPROJCODE"), "XYZ");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");

    d.type("txtPROJCODE", "P7");
    d.focus("cmdProjectSearch");
    // A code of blanks is no request for another project, so P7, found just before, still stands
    // at Update.
    d.type("txtPROJCODE", "   ");
    d.click("cmdUpdate");
    EXPECT_TRUE(win->bolGoForIt);
    EXPECT_EQ(win->lngPROJTAG, 7);
}

// The question mark opens the search as it is typed, so the handler must be set first. After
// Cancel the box holds the question mark again, and the project found earlier remains the choice.
TEST_F(ProjectChooser, AQuestionMarkOpensTheSearchAndCancelPutsTheTextBack)
{
    open(7, 4);
    d.onModal([&](QWidget&) { d.click("CmdCancel"); }, "frmqvSearch");
    d.type("txtPROJCODE", "?");
    EXPECT_EQ(d.text("txtPROJCODE"), "?");
    EXPECT_EQ(d.text("lblPROJNAME"), "Harbour Bridge");
    EXPECT_EQ(d.focused(), "txtPROJCODE");
    // Leaving the box with the request does nothing; the project stands.
    d.click("cmdUpdate");
    EXPECT_TRUE(win->bolGoForIt);
    EXPECT_EQ(win->lngPROJTAG, 7);
}

TEST_F(ProjectChooser, TheSearchButtonTakesTheChosenProject)
{
    open(7, 4);
    d.onModal(
        [&](QWidget&) {
            // End moves to the last of the two projects, TUN9, which is not the one the chooser
            // opened with.
            d.key(vbKeyEnd);
            d.click("CmdSelect");
        },
        "frmqvSearch");
    d.click("cmdProjectSearch");
    EXPECT_EQ(d.text("txtPROJCODE"), "TUN9");
    EXPECT_EQ(d.text("lblPROJNAME"), "River Tunnel");
    d.click("cmdUpdate");
    EXPECT_EQ(win->lngPROJTAG, 9);
}

// A valid project and site type were loaded, yet Escape must still leave bolGoForIt false.
TEST_F(ProjectChooser, CancelAndEscapeChooseNothing)
{
    open(7, 4);
    d.key(vbKeyEscape);
    EXPECT_FALSE(win->isLoaded());
    EXPECT_FALSE(win->bolGoForIt);
}

// pathDb tells whether the path database is made at all; if so, its row holds only blanks.
struct ClosedCase {
    const char* name;
    bool pathDb;
    const char* message;
};
void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

class ChooserWithoutFolder : public DidEvoTest, public ::testing::WithParamInterface<ClosedCase> {};

// The chooser gives up during load, so load() is called directly instead of showing the window.
// bolClosed tells the caller that there is nothing to show.
TEST_P(ChooserWithoutFolder, EndsAtLoadWithoutAChoice)
{
    if (GetParam().pathDb) pathDatabase("   ");
    frmZYPSelectProject chooser;
    d.answer(vbOK, "Error", GetParam().message);
    chooser.load();
    EXPECT_TRUE(chooser.bolClosed);
    EXPECT_FALSE(chooser.bolGoForIt);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    chooser.unload();
}

INSTANTIATE_TEST_SUITE_P(DidEvo, ChooserWithoutFolder,
                         ::testing::Values(ClosedCase{"NoPathDatabase", false, "The Database ZYPPATH.mdb is Missing."},
                                           ClosedCase{"BlankFolder", true, "DidEvo Database Path is Empty."}));

// The path is good but the file is gone. Unlike a missing path, this lets the window open, with
// Cancel as its way out.
TEST_F(ProjectChooser, AFolderWithoutTheUtilityDatabaseLeavesOnlyCancel)
{
    QFile::remove(zyp + "/ZYPMAIN.mdb");
    d.answer(vbOK, "Error Displaying Form");
    open(7, 4);
    EXPECT_TRUE(d.visible("cmdCancel"));
    EXPECT_FALSE(d.visible("cmdUpdate"));
    d.click("cmdCancel");
    EXPECT_FALSE(win->bolGoForIt);
}

// The settings keep their project when the chooser is cancelled and take the new one when it is
// accepted, at first only on screen.
TEST_F(ProjectChooser, TheSettingsWindowTakesTheChosenProject)
{
    f.makeSiteDb("CVLSYS");
    addRow(f.inSite("CVLSYS.mdb"), "SYSSETTINGS",
           {{"JOBNOTYPE", "C"},
            {"JOBNOSIZE", Value::integer(8)},
            {"DIDEVOXREF", true},
            {"PROJTAG", Value::longValue(7)},
            {"SITETYPE", Value::integer(4)}});
    frmCVLSYS settings;
    settings.strDATAPATH = f.site;
    settings.strZYPPATH = zyp;
    d.show(settings);
    EXPECT_EQ(d.text("lblPROJCODE"), "P7");

    d.onModal([&](QWidget&) { d.click("cmdCancel"); }, "frmZYPSelectProject");
    d.click("cmdPROJCODE");
    EXPECT_EQ(d.text("lblPROJCODE"), "P7");
    EXPECT_EQ(settings.lngPROJTAG, 7);

    d.onModal(
        [&](QWidget&) {
            d.type("txtPROJCODE", "TUN9");
            // Option 0 is type 1, which is what the row must hold after the save.
            d.click("optSITETYPE", 0);
            d.click("cmdUpdate");
        },
        "frmZYPSelectProject");
    d.click("cmdPROJCODE");
    EXPECT_EQ(d.text("lblPROJCODE"), "TUN9");
    EXPECT_EQ(d.text("lblPROJNAME"), "River Tunnel");
    EXPECT_EQ(d.text("lblSITETYPE"), "CWL - Staff");
    // Nothing is written until the settings are saved.
    EXPECT_EQ(rowsOf(f.inSite("CVLSYS.mdb"), "SYSSETTINGS").first()["PROJTAG"], Value::longValue(7));
    d.answer(vbOK, "Changes Saved");
    d.click("cmdUpdate");
    // The code and the name are stored beside the tag, so all four fields have to change together.
    const RowMap row = rowsOf(f.inSite("CVLSYS.mdb"), "SYSSETTINGS").first();
    EXPECT_EQ(row["PROJTAG"], Value::longValue(9));
    EXPECT_EQ(row["SITETYPE"], Value::integer(1));
    EXPECT_EQ(row["PROJCODE"], Value("TUN9"));
    EXPECT_EQ(row["PROJNAME"], Value("River Tunnel"));
}

// ---- the add-codes question ----------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    // Called with the driver while the dialog is open, and has to close it.
    std::function<void(rt::test::Driver&)> act;
    bool goForIt;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AddCodes : public JobSiteTest, public ::testing::WithParamInterface<AnswerCase> {};

// The code group is put into the labels before the dialog is shown.
TEST_P(AddCodes, OnlyTheAddButtonSaysYes)
{
    frmZYPXREFAddCodes dialog;
    dialog.lblCONO->setCaption("1");
    dialog.lblDESCB->setCaption(" ");
    d.show(dialog);
    EXPECT_EQ(d.text("lblINSTRUCT"), "The Cost Code Group displayed below was not found in the DidEvo Cross Reference "
                                     "Table.  Add the Cost Code Group or Click Cancel");
    EXPECT_EQ(d.text("lblCCNAMEA"), "CC NAME A:");
    // The focus starts on Cancel, which is why a plain Enter answers no.
    EXPECT_EQ(d.focused(), "cmdCancel");
    GetParam().act(d);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(dialog.bolGoForIt, GetParam().goForIt);
}

// Four ways out, of which the add button alone sets bolGoForIt. CloseBox closes the window itself
// instead of using a button or a key.
INSTANTIATE_TEST_SUITE_P(
    DidEvo, AddCodes,
    ::testing::Values(AnswerCase{"Enter", [](rt::test::Driver& d) { d.key(vbKeyReturn); }, false},
                      AnswerCase{"Escape", [](rt::test::Driver& d) { d.key(vbKeyEscape); }, false},
                      AnswerCase{"CloseBox", [](rt::test::Driver& d) { d.window()->close(); }, false},
                      AnswerCase{"Add", [](rt::test::Driver& d) { d.click("cmdUpdate"); }, true}));

}   // namespace
