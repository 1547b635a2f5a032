// Drive, folder and file lists, the calendar and the masked edit box.

#include "support/driver.h"

#include "platform/ui/entry.h"
#include "platform/ui/filelists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rt::ui;

namespace {

// A failed ASSERT leaves only this function, not the test that called it.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::test::app();
        ASSERT_TRUE(dir.isValid());
        // Resolves symbolic links in the temporary path, so that it can be compared with the paths
        // the lists report.
        root = QDir(dir.path()).canonicalPath();
        QDir(root).mkpath("CVLDATA/CVLDEMO");
        QDir(root).mkpath("cvlmedia");
        touch(root + "/CVLDATA/CVLDEMO/MAIN.MDB");
        touch(root + "/CVLDATA/CVLDEMO/cvlrgt.mdb");
        touch(root + "/CVLDATA/CVLDEMO/notes.txt");
        touch(root + "/CVLDATA/CVLDEMO/README");
    }
    // Deletes the whole tree when the test's fixture is destroyed.
    QTemporaryDir dir;
    QString root;
};

TEST_F(Folders, TheFolderListShowsThePathFromTheRootAndItsSubFolders)
{
    DirListBox d;
    int changes = 0;
    QObject::connect(&d, &DirListBox::changed, [&] { ++changes; });
    ASSERT_TRUE(d.setPath(root + "/cvldata"));   // found without regard to case
    EXPECT_EQ(d.path(), root + "/CVLDATA");
    // The list runs from the root down to the open folder and then gives its subfolders, so the
    // last entry is CVLDEMO.
    EXPECT_EQ(d.list(0), "/");
    EXPECT_EQ(d.list(d.listCount() - 1), root + "/CVLDATA/CVLDEMO");
    EXPECT_EQ(d.selectedPath(), root + "/CVLDATA");
    EXPECT_EQ(changes, 1);
    // A folder that does not exist is refused: the path stays and no change is signalled.
    EXPECT_FALSE(d.setPath(root + "/missing"));
    EXPECT_EQ(d.path(), root + "/CVLDATA");
    EXPECT_EQ(changes, 1);
}

TEST_F(Folders, TheFileListShowsTheFilesMatchingItsPatternWithoutRegardToCase)
{
    FileListBox f;
    f.setPath(root + "/CVLDATA/CVLDEMO");
    f.setPattern("*.mdb");
    ASSERT_EQ(f.listCount(), 2);
    // Sorted without regard to case; by character code the capital M would come before the small
    // c.
    EXPECT_EQ(f.list(0), "cvlrgt.mdb");
    EXPECT_EQ(f.list(1), "MAIN.MDB");
    f.setPattern("*.*");
    EXPECT_EQ(f.listCount(), 4);   // a name without an extension too
    // A semicolon separates patterns: one text file and two databases make 3.
    f.setPattern("*.txt;*.MDB");
    EXPECT_EQ(f.listCount(), 3);
    EXPECT_EQ(f.fileName(), "");
}

TEST_F(Folders, ADriveThatCannotBeReadIsReportedAsUnavailable)
{
    DriveListBox d;
    d.setDrives({{"c:", root}, {"x:", root + "/nowhere"}});
    EXPECT_TRUE(d.available());
    EXPECT_EQ(d.drivePath(), root);
    // A listed drive can be chosen even if its folder is missing; it is then merely unavailable.
    // One that is not listed, such as q:, is refused.
    ASSERT_TRUE(d.setDrive("X:"));
    EXPECT_EQ(d.drive(), "x:");
    EXPECT_FALSE(d.available());
    EXPECT_FALSE(d.setDrive("q:"));
}

TEST(CalendarControl, HoldsOneDateAndMovesItByMonths)
{
    rt::test::app();
    Calendar c;
    c.setValue(QDate(2021, 1, 31));
    c.nextMonth();
    // February 2021 has no 31st, so the day is cut to 28. It is not remembered: two months back
    // gives 28 December, not the 31st.
    EXPECT_EQ(c.value(), QDate(2021, 2, 28));
    EXPECT_EQ(c.monthShown(), 2);
    c.previousMonth();
    c.previousMonth();
    EXPECT_EQ(c.value(), QDate(2020, 12, 28));
}

TEST(MaskedEditBox, KeepsLiteralsAndBlanksInItsText)
{
    rt::test::Driver d;
    MaskedEdit phone;
    phone.setObjectName("mebVOICE");
    phone.setMask("(999) 999-9999");
    EXPECT_EQ(phone.text(), "(   )    -    ");
    // Setting the empty mask text must leave the box empty, with its blanks not taken as input.
    phone.setText("(   )    -    ");
    EXPECT_EQ(phone.text(), "(   )    -    ");
    phone.setText("(512) 555-0100");
    EXPECT_EQ(phone.text(), "(512) 555-0100");
    EXPECT_EQ(phone.clipText(), "5125550100");
    selectAll(&phone);
    EXPECT_EQ(phone.selectedText(), "(512) 555-0100");

    MaskedEdit state;
    // The ">" turns the letters that follow into capitals, so typing "tx" gives "TX".
    state.setMask(">aa");
    state.show();
    state.setFocus();
    // Typing has to start at the first place of the mask.
    state.setCursorPosition(0);
    QTest::keyClicks(&state, "tx");
    EXPECT_EQ(state.text(), "TX");
}

}   // namespace
