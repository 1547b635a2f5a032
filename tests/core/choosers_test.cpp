// The folder, file and picture choosers, driven as a user would.

#include "core/frmCVLBMPSEL.h"
#include "core/frmDBPSearch.h"
#include "core/frmqvSelectFile.h"

#include "support/driver.h"

#include "platform/db/paths.h"
#include "platform/ui/filelists.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rt::ui;

namespace {

// Runs the folder, file and picture choosers on a real temporary folder tree and checks the path
// each hands back. SetUp builds the tree, makes home the folder behind drive c: and program the
// current folder, so expected paths are put together from base, home, program and site. A test
// opens a chooser modally, with its steps registered beforehand, or through driver.show, then
// clicks in the lists and reads the selected path or file name. touch makes the empty files to be
// listed; a failed ASSERT leaves only touch, not its caller.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A home folder with a job-site folder and a logo folder; the current folder is the program
// folder inside it.
class Choosers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Resolves symbolic links, so that paths built from base equal those the choosers report
        // even where the temporary folder is reached through a link.
        base = QDir(tmp.path()).canonicalPath();
        home = base + "/home";
        program = home + "/RGT";
        site = home + "/CVLDATA/CVLDEMO";
        ASSERT_TRUE(QDir().mkpath(program + "/CVLMedia"));
        ASSERT_TRUE(QDir().mkpath(site));
        ASSERT_TRUE(QDir().mkpath(base + "/work"));
        // The names mix upper and lower case to test filter and sort order, and upload.xlsx shows
        // whether a filter for xls also takes longer extensions.
        for (const char* f : {"MAIN.MDB", "cvlrgt.mdb", "notes.txt", "Rates.xls", "upload.xlsx"})
            touch(site + "/" + f);
        for (const char* f : {"logo.bmp", "LOGO2.BMP", "readme.txt"}) touch(program + "/CVLMedia/" + f);
        rt::paths::setHomeOverride(home);
        driver.setCurrentFolder(program);
    }
    // The override is set through a free function and outlasts the fixture object, so it is
    // cleared here, before tmp removes the folder it points to.
    void TearDown() override { rt::paths::setHomeOverride(QString()); }

    // Clicks (or double-clicks) the row of a list that shows `entry` (a folder path or file name).
    void clickEntry(const QString& listName, const QString& entry, bool twice = false)
    {
        auto* list = driver.get<QListWidget>(listName);
        ASSERT_TRUE(list);
        int row = -1;
        // Null for a file list. A folder list is matched by the full path from list(i), a file
        // list by the text of its row.
        auto* folders = qobject_cast<DirListBox*>(list);
        for (int i = 0; i < list->count(); ++i) {
            const QString shown = folders ? folders->list(i) : list->item(i)->text();
            if (shown == entry) row = i;
        }
        // Row stays -1 without a match. The ASSERT leaves only this helper, so the calling test
        // goes on after the failure.
        ASSERT_GE(row, 0) << listName.toStdString() << " shows no " << entry.toStdString();
        // visualItemRect gives viewport coordinates, so a row scrolled out of view would have a
        // centre the click cannot hit.
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Sent after the single click, in the order a real mouse produces them.
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        driver.settle();
    }
    QStringList files()
    {
        QStringList out;
        auto* f = driver.get<FileListBox>("File1");
        // Testing f in the condition gives an empty list when there is no File1, so a missing list
        // and an empty one look the same to the caller.
        for (int i = 0; f && i < f->listCount(); ++i) out << f->list(i);
        return out;
    }

    // Declared first and so destroyed last: the folder is still there while driver is torn down.
    QTemporaryDir tmp;
    QString base, home, program, site;
    rt::test::Driver driver;
};

// ---- folder chooser --------------------------------------------------------------------------

TEST_F(Choosers, FolderChooserSelectAtOnceGivesTheCurrentFolder)
{
    frmDBPSearch dlg;
    // This path is not in the tree. Select replaces it with the folder shown, even though nothing
    // was clicked.
    dlg.strSelectedPath = "C:\\CVLDATA\\OTHER";
    driver.onModal([&](QWidget&) {
        EXPECT_EQ(driver.text("lblPATHNAME"), program);
        EXPECT_EQ(driver.text("Drive1"), "c:");   // the program folder lies in the home folder
        EXPECT_EQ(driver.get<DirListBox>("Dir1")->path(), program);
        driver.click("cmdSelect");
    },
                   "frmDBPSearch");
    dlg.showModal();
    EXPECT_EQ(dlg.strSelectedPath, program);
    EXPECT_TRUE(rt::paths::folderExists(dlg.strSelectedPath));
}

TEST_F(Choosers, FolderChooserCancelGivesABlankAndEscWhatWasPassedIn)
{
    {
        frmDBPSearch dlg;
        dlg.strSelectedPath = "C:\\CVLDATA\\OTHER";
        driver.onModal([&](QWidget&) { driver.click("cmdCancel"); });
        dlg.showModal();
        // Cancel gives one blank, not an empty text and not the old path.
        EXPECT_EQ(dlg.strSelectedPath, " ");
    }
    // Esc has to work whichever control has the focus, so it is tried from a list, the file list
    // and a button, each time in a new dialog.
    for (const char* start : {"Dir1", "File1", "cmdSelect"}) {
        frmDBPSearch dlg;
        // The trailing blank shows that the text comes back exactly as passed in, neither trimmed
        // nor rebuilt.
        dlg.strSelectedPath = "C:\\CVLDATA\\OTHER ";
        driver.onModal([&](QWidget&) {
            driver.focus(start);
            driver.key(vbKeyEscape);
        });
        dlg.showModal();
        EXPECT_EQ(dlg.strSelectedPath, "C:\\CVLDATA\\OTHER ") << "Esc in " << start;
    }
}

TEST_F(Choosers, FolderChooserOpensFoldersByDoubleClickAndListsTheirDatabases)
{
    frmDBPSearch dlg;
    driver.show(dlg);
    EXPECT_EQ(dlg.caption(), "Select a Location");
    // The list opens on the program folder and also shows the folders above it, so the path goes
    // up to home first and then down to the site.
    clickEntry("Dir1", home, true);
    clickEntry("Dir1", home + "/CVLDATA", true);
    clickEntry("Dir1", site, true);
    EXPECT_EQ(driver.text("lblPATHNAME"), site);
    // Two of the five files match. Case is ignored both in the extension and in the order; a plain
    // character sort would put MAIN.MDB first.
    EXPECT_EQ(files(), (QStringList{"cvlrgt.mdb", "MAIN.MDB"}));
    clickEntry("File1", "MAIN.MDB");   // a database clicked leaves the location on the folder
    EXPECT_EQ(driver.text("lblPATHNAME"), site);
    clickEntry("Dir1", home);   // a single click opens nothing
    EXPECT_EQ(driver.text("lblPATHNAME"), site);
    driver.click("cmdSelect");
    EXPECT_EQ(dlg.strSelectedPath, site);
    // Select must also unload the window, which was opened without a modal loop here.
    EXPECT_FALSE(dlg.isLoaded());
}

TEST_F(Choosers, ADriveThatCannotBeReadIsRefusedAndTheListsStayOnTheLastDrive)
{
    driver.setCurrentFolder(base + "/work");   // outside the home folder: the root drive
    frmDBPSearch dlg;
    driver.show(dlg);
    EXPECT_EQ(driver.text("Drive1"), "/");
    // Removed only after the dialog is open, so that c: is still offered in the drive list but can
    // no longer be read.
    ASSERT_TRUE(QDir(home).removeRecursively());   // the home folder vanished

    // The answer is scripted before the choice because choosing the drive raises the box at once.
    driver.answer(vbOK, "Cannot access drive: c: at this time.", "Drive Unavailable.");
    driver.choose("Drive1", 0);
    EXPECT_EQ(driver.lastBox().icon(), vbCritical);
    EXPECT_EQ(driver.text("Drive1"), "/");
    // The folder list stands at the root of the old drive, although the current folder was the
    // work folder.
    EXPECT_EQ(driver.get<DirListBox>("Dir1")->path(), "/");
    EXPECT_EQ(driver.text("lblPATHNAME"), "/");
    EXPECT_TRUE(dlg.isVisible());   // the window stays open
}

TEST_F(Choosers, ChangingToAReadableDriveShowsItsRoot)
{
    frmDBPSearch dlg;
    driver.show(dlg);
    driver.choose("Drive1", 1);   // "/"
    EXPECT_EQ(driver.get<DirListBox>("Dir1")->path(), "/");
    EXPECT_EQ(driver.text("lblPATHNAME"), "/");
    driver.choose("Drive1", 0);   // "c:", the home folder
    // Choosing c: leads to the home folder itself, not back to the program folder where the dialog
    // opened.
    EXPECT_EQ(driver.text("lblPATHNAME"), home);
    EXPECT_TRUE(driver.boxes().isEmpty());
}

// ---- file chooser ----------------------------------------------------------------------------

TEST_F(Choosers, FileChooserListsOnlyTheExtensionAskedFor)
{
    frmqvSelectFile dlg;
    // The blanks around the extension are dropped for both the label and the filter. The match is
    // on the whole extension, so upload.xlsx is not listed.
    dlg.strFileType = " xls ";
    dlg.setFolderPath(site);
    driver.show(dlg);
    EXPECT_EQ(driver.text("lblFileType"), "xls Files");
    EXPECT_EQ(files(), QStringList{"Rates.xls"});
    clickEntry("File1", "Rates.xls");
    EXPECT_EQ(driver.text("lblPATHNAME"), site + "/Rates.xls");
    driver.click("cmdSelect");
    EXPECT_EQ(dlg.strSelectedFileName, site + "/Rates.xls");
    EXPECT_TRUE(rt::paths::fileExists(dlg.strSelectedFileName));
}

TEST_F(Choosers, FileChooserWithoutAnExtensionListsEveryFile)
{
    frmqvSelectFile dlg;
    // A type of blanks counts as no type: the label loses its prefix and the five files of the
    // folder are listed, sorted without regard to case.
    dlg.strFileType = "  ";
    dlg.setFolderPath(site);
    driver.show(dlg);
    EXPECT_EQ(driver.text("lblFileType"), "Files");
    EXPECT_EQ(files(), (QStringList{"cvlrgt.mdb", "MAIN.MDB", "notes.txt", "Rates.xls", "upload.xlsx"}));
    driver.click("cmdSelect");   // no file clicked: the folder
    EXPECT_EQ(dlg.strSelectedFileName, site);
}

TEST_F(Choosers, FileChooserEscGivesBackTheFileThatWasPassedIn)
{
    frmqvSelectFile dlg;
    // Esc must hand this back although no such file exists in the tree and its extension differs
    // from the one asked for.
    dlg.strSelectedFileName = "C:\\UPLOAD\\EQUIP.XLS";
    dlg.strFileType = "xlsx";
    driver.onModal([&](QWidget&) {
        driver.focus("Dir1");
        driver.key(vbKeyEscape);
    },
                   "frmqvSelectFile");
    dlg.showModal();
    EXPECT_EQ(dlg.strSelectedFileName, "C:\\UPLOAD\\EQUIP.XLS");
}

TEST(ChooserPaths, AFileIsJoinedToItsFolderWithOneSeparator)
{
    // The root already ends in a separator, so the result is /a.xls and not //a.xls. The third
    // case shows the same for a folder given with a trailing slash.
    EXPECT_EQ(qvJoinFolderFile("/", "a.xls"), "/a.xls");
    EXPECT_EQ(qvJoinFolderFile("/data", "a.xls"), "/data/a.xls");
    EXPECT_EQ(qvJoinFolderFile("/data/", "a.xls"), "/data/a.xls");
}

// ---- picture chooser -------------------------------------------------------------------------

TEST_F(Choosers, PictureChooserOpensOnTheLogoFolderAndGivesTheBitmapClicked)
{
    frmCVLBMPSEL dlg;
    // The folder is given with backslashes and a trailing one; the label shows it with forward
    // slashes and none at the end.
    ASSERT_TRUE(dlg.setFolderPath(currentFolder() + "\\CVLMedia\\"));
    // A bare name goes in, but Select gives back the full path of the file clicked.
    dlg.strSelectedFileName = "logo.bmp";
    driver.onModal([&](QWidget&) {
        EXPECT_EQ(driver.text("lblPATHNAME"), program + "/CVLMedia");
        EXPECT_EQ(files(), (QStringList{"logo.bmp", "LOGO2.BMP"}));
        clickEntry("File1", "LOGO2.BMP");
        driver.click("cmdSelect");
    },
                   "frmCVLBMPSEL");
    dlg.showModal();
    EXPECT_EQ(dlg.strSelectedFileName, program + "/CVLMedia/LOGO2.BMP");
}

TEST_F(Choosers, PictureChooserCancelGivesABlank)
{
    frmCVLBMPSEL dlg;
    dlg.strSelectedFileName = "logo.bmp";
    driver.onModal([&](QWidget&) { driver.click("cmdCancel"); });
    dlg.showModal();
    EXPECT_EQ(dlg.strSelectedFileName, " ");
}

TEST_F(Choosers, EachChooserHasItsCaptions)
{
    struct Expect {
        const char* control;
        const char* text;
    };
    // Opens one chooser, compares its own labels and then the captions common to the three, whose
    // controls share many names.
    auto check = [&](Form& f, const char* caption, std::initializer_list<Expect> labels) {
        driver.show(f);
        EXPECT_EQ(f.caption(), caption);
        for (const Expect& e : labels) EXPECT_EQ(driver.text(e.control), e.text) << caption << ": " << e.control;
        for (const char* c : {"Drive1", "Dir1", "File1"}) EXPECT_TRUE(driver.visible(c)) << caption << ": " << c;
        EXPECT_EQ(driver.text("Label3"), "Folders");
        EXPECT_EQ(driver.text("Label2"), "Double Click on a File Folder to Select");
        EXPECT_EQ(driver.text("cmdSelect"), "&Select");
        EXPECT_EQ(driver.text("cmdCancel"), "&Cancel");
        // Closes the window before the next chooser with the same control names is shown.
        driver.click("cmdCancel");
    };
    frmDBPSearch folder;
    check(folder, "Select a Location", {{"lblDrives", "Disks"}, {"Label4", "Database Files"}, {"Label1", "Location:"}});
    frmqvSelectFile file;
    // No file type is set here, so lblFileType reads just "Files".
    check(file, "File Selection Form",
          {{"lblDrives", "Drives"}, {"lblFileType", "Files"}, {"Label1", "File Selection:"}});
    frmCVLBMPSEL picture;
    check(picture, "Select a Bitmap Image File",
          {{"lblDrives", "Drives"}, {"Label4", "BMP Files"}, {"Label1", "File Location:"}});
}

}   // namespace
