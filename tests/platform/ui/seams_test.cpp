// The seams as a test sees them: scripted answers, recorded requests, sound, files, the event pump.

#include "support/driver.h"

#include "platform/db/engine.h"
#include "platform/ui/seams.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

using namespace rt::ui;
using rt::test::Driver;

namespace {

TEST(MessageBoxes, BoxesTakeTheProgramsTitleWhenGivenNoneAndOfferTheirButtons)
{
    Driver d;
    // Answers are queued before the call that asks for them, since MsgBox returns at once with the
    // scripted one.
    d.answer(vbRetry);
    EXPECT_EQ(MsgBox("Disk not ready.", vbRetryCancel | vbExclamation), vbRetry);
    EXPECT_EQ(d.lastBox().title, "Rigtally");
    EXPECT_EQ(d.lastBox().icon(), vbExclamation);

    Box b{"t", "x", vbYesNoCancel | vbDefaultButton3};
    // The offered buttons come from the flags in the order shown, and the default is picked by
    // position: the third of Yes, No, Cancel is Cancel.
    EXPECT_EQ(b.answers(), QList<int>({vbYes, vbNo, vbCancel}));
    EXPECT_EQ(b.defaultAnswer(), vbCancel);
    // A box with one button has no second, so the default falls back to the first.
    EXPECT_EQ(Box({"t", "x", vbOKOnly | vbDefaultButton2}).defaultAnswer(), vbOK);
}

TEST(MessageBoxes, AnAnswerTheBoxDoesNotOfferFails)
{
    Driver d;
    d.answer(vbYes);
    int a = 0;
    // The scripted Yes is not on a box that has only OK. The failure is nonfatal, so MsgBox still
    // returns, and it returns a button that the box does have.
    EXPECT_NONFATAL_FAILURE(a = MsgBox("Saved.", vbOKOnly, "Done"), "has no such button");
    EXPECT_EQ(a, vbOK);
}

TEST(MessageBoxes, AScriptedTitleOrTextThatDiffersFails)
{
    Driver d;
    d.answer(vbOK, "Error", "Wrong text");
    EXPECT_NONFATAL_FAILURE(MsgBox("Right text", vbCritical, "Error"), "text of message box");
}

TEST(MessageBoxes, AnAnswerNobodyAskedForFailsWhenTheDriverEnds)
{
    // The driver lives in a block inside the macro, because its destructor is what reports the
    // leftover answer, and that must happen while the macro is collecting failures.
    EXPECT_NONFATAL_FAILURE(
        {
            Driver d;
            d.answer(vbOK);
        },
        "Scripted answers never asked for: a message box");
}

TEST(Dialogs, InputBoxesChoosersAndThePrintDialogTakeTheirScriptedAnswers)
{
    Driver d;
    // The steps are used up in the order queued, so the calls below must follow the same order.
    d.answerInput("ABC").answerInput("").answerPath("/tmp/x.xlsx").answerPath("").answerPrint(true);
    EXPECT_EQ(InputBox("Enter the password:", "Unlock"), "ABC");
    EXPECT_EQ(InputBox("Again:"), "");
    EXPECT_EQ(chooseFile("Workbook", "C:\\CVLUSER", "*.xlsx"), "/tmp/x.xlsx");
    EXPECT_EQ(chooseFolder("Select a Location", "."), "");
    EXPECT_TRUE(printDialog(nullptr));
    EXPECT_EQ(d.inputPrompts(), QStringList({"Enter the password:", "Again:"}));
    // All five steps are spent by now, so one more request finds nothing scripted and fails.
    EXPECT_NONFATAL_FAILURE(choosePicture("Logo", "."), "Unexpected picture chooser \"Logo\"");
}

TEST(Dialogs, AStepOfAnotherKindFailsAndStaysForItsOwnRequest)
{
    Driver d;
    d.answerInput("x");
    // The mismatch leaves the input step in the queue. It still answers the InputBox below, and no
    // leftover is reported when the driver ends.
    EXPECT_NONFATAL_FAILURE(MsgBox("Hello"), "expected an input box but the program showed message box");
    EXPECT_EQ(InputBox("Name?"), "x");
}

TEST(Desktop, ClockUserNameAndWebAddressesComeFromTheDriver)
{
    Driver d;
    d.setNow(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 30)));
    d.setUserName("JSMITH");
    EXPECT_EQ(today(), QDate(2024, 2, 29));
    // 45 seconds after 23:59:30 is 00:00:15 of the next day, and as 2024 is a leap year, 29
    // February is followed by 1 March.
    d.advance(45000);
    EXPECT_EQ(now(), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 15)));
    EXPECT_EQ(userName(), "JSMITH");
    openUrl("http://www.example.com");
    EXPECT_EQ(d.urls(), QStringList({"http://www.example.com"}));
}

TEST(ErrorSound, IsSilentWithoutTheFileAndPlaysItWhenPresent)
{
    Driver d;
    QTemporaryDir dir;
    d.setCurrentFolder(dir.path());
    playErrorSound();
    // The file does not exist yet, so no sound is even requested.
    EXPECT_TRUE(d.sounds().isEmpty());

    ASSERT_TRUE(QDir(dir.path()).mkdir("cvlmedia"));   // found without regard to case
    QFile f(dir.path() + "/cvlmedia/ERRORSOUND.WAV");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file stays empty: being there is enough, since the driver records the request.
    f.close();
    playErrorSound();
    ASSERT_EQ(d.sounds().size(), 1);
    // The recorded path keeps the program's own spelling, not the capitals and small letters of
    // the names on disk.
    EXPECT_TRUE(d.sounds().first().endsWith("CVLMedia/ErrorSound.wav"));
}

TEST(ErrorSound, TheDesktopPlaysNothingForAMissingFile)
{
    // No Driver is made in this test, so the call is not answered by a script.
    rt::test::app();
    playSound("/nonexistent/folder/ErrorSound.wav");   // returns at once, silently
    SUCCEED();
}

TEST(Files, CopyAndDeleteFollowThePathRules)
{
    Driver d;
    QTemporaryDir dir;
    d.setCurrentFolder(dir.path());
    QFile f(dir.path() + "/CVLEUH.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("template");
    f.close();

    EXPECT_TRUE(fileExists("cvleuh.MDB"));
    // The source is found although its case differs. No target exists yet, so the copy gets the
    // spelling given here.
    EXPECT_TRUE(copyFile("CVLEUH.MDB", "Export.mdb"));
    EXPECT_TRUE(copyFile("cvleuh.mdb", "export.mdb"));   // replaces the copy found without regard to case
    // The second copy went into Export.mdb and made no second file beside it under the other
    // spelling.
    EXPECT_FALSE(QFile::exists(dir.path() + "/export.mdb"));
    EXPECT_TRUE(fileExists(dir.path() + "/Export.mdb"));
    EXPECT_FALSE(copyFile("missing.mdb", "x.mdb"));
    EXPECT_TRUE(deleteFile("EXPORT.MDB"));
    EXPECT_FALSE(fileExists("Export.mdb"));
    EXPECT_FALSE(deleteFile("Export.mdb"));
    // Both sides are resolved first, because a temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(currentFolder()).canonicalPath(), QDir(dir.path()).canonicalPath());
}

// A database file copied over or deleted is let go by every idle session first, so none keeps the
// file that is gone (the engine never takes it for the new one anyway).
TEST(Files, CopyOverAndDeleteCloseTheIdleSessions)
{
    Driver d;
    QTemporaryDir dir;
    d.setCurrentFolder(dir.path());
    // Makes a database and closes its workspace, which leaves one idle session behind for that
    // file.
    const auto visit = [](const QString& file) {
        rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksVISIT"));
        ws.createDatabase(file);
        ws.close();
    };
    const std::vector<std::pair<const char*, std::function<bool()>>> ways = {
        {"copied over", [] { return copyFile("SOURCE.mdb", "MAIN.mdb"); }},
        {"deleted", [] { return deleteFile("MAIN.mdb"); }},
    };
    for (const auto& [how, replace] : ways) {
        SCOPED_TRACE(how);
        // Each round starts with no idle session and no files, so nothing is left over from the
        // round before.
        rt::db::closeIdleSessions();
        QFile::remove(dir.path() + "/MAIN.mdb");
        QFile::remove(dir.path() + "/SOURCE.mdb");
        visit(dir.path() + "/SOURCE.mdb");
        // Drops the session of SOURCE, so that the one counted below belongs to MAIN.
        rt::db::closeIdleSessions();
        visit(dir.path() + "/MAIN.mdb");
        ASSERT_EQ(rt::db::testing::idleSessionCount(), 1);
        EXPECT_TRUE(replace());
        EXPECT_EQ(rt::db::testing::idleSessionCount(), 0);
    }
}

TEST(EventPump, LongLoopsYieldThroughTheDriver)
{
    Driver d;
    bool stop = false;
    d.onDoEvents([&](int n) {
        // The handler gets the number of the yield, counted from 1. The flag set in the third ends
        // the loop with rows at 3.
        if (n == 3) stop = true;   // the user presses Cancel during the third yield
    });
    int rows = 0;
    // The limit of 100 ends the loop even if the handler is never called.
    while (!stop && rows < 100) {
        ++rows;
        doEvents();
    }
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(d.doEventsCount(), 3);
}

}   // namespace
