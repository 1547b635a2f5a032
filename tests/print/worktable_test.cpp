// The per-run claim of a work table, met by another run of this program and by other programs of
// the same user folder, alive or killed.

#include "print/worktable.h"

#include "support/driver.h"
#include "support/waits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kTable = QStringLiteral("RGTIJC1BUF");

class WorkTableClaimTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    rt::test::Driver d;
    std::unique_ptr<QProcess> other;

    void TearDown() override
    {
        if (other && other->state() != QProcess::NotRunning) {
            other->kill();
            other->waitForFinished(rt::test::kHelperWaitMs);
        }
    }
    // Another program of the user folder claims the table; its first line ("HELD" or "REFUSED").
    QByteArray otherProgramClaims()
    {
        other = std::make_unique<QProcess>();
        other->start(QStringLiteral(RT_CLAIM_HELPER), {dir.path(), kTable});
        EXPECT_TRUE(other->waitForReadyRead(rt::test::kHelperWaitMs));
        return other->readLine().trimmed();
    }
};

TEST_F(WorkTableClaimTest, AClaimOfALiveProgramRefusesTheRunWithTheBox)
{
    ASSERT_EQ(otherProgramClaims(), "HELD");
    WorkTableClaim mine;
    d.answer(rt::ui::vbOK, QStringLiteral("Report Already Running"),
             QStringLiteral("Another Report is Using the Work Table RGTIJC1BUF of this User Folder.\r\n"
                            "Press Begin Again When it has Finished."));
    EXPECT_FALSE(mine.claimOrTell(dir.path(), QStringLiteral("rgtijc1buf ")));
    EXPECT_EQ(d.pending(), 0);
    EXPECT_FALSE(mine.held());
}

// A user folder the claim file cannot be made in (here: a file stands where the folder should,
// which holds for root too) is told as such, naming the folder, not as another report's run.
TEST_F(WorkTableClaimTest, AFolderThatCannotBeWrittenIsNamedNotTakenForAnotherRun)
{
    QFile blocker(dir.filePath(QStringLiteral("CVLUSER")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.filePath(QStringLiteral("CVLUSER"));
    WorkTableClaim mine;
    d.answer(rt::ui::vbOK, QStringLiteral("Report Cannot Run"),
             QStringLiteral("The User Folder ") + QDir::toNativeSeparators(folder) +
                 QStringLiteral(" Cannot be Written, so the Work Table RGTIJC1BUF Cannot be Claimed.\r\n"
                                "Make the Folder Writable and Press Begin Again."));
    EXPECT_FALSE(mine.claimOrTell(folder, kTable));
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(WorkTableClaimTest, AClaimOfAKilledProgramDoesNotRefuseTheNextRun)
{
    ASSERT_EQ(otherProgramClaims(), "HELD");
    other->kill();   // SIGKILL: no code of the program runs to give the claim back
    ASSERT_TRUE(other->waitForFinished(rt::test::kHelperWaitMs));
    WorkTableClaim mine;
    EXPECT_TRUE(mine.claim(dir.path(), kTable));
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(WorkTableClaimTest, AClaimFileLeftByAProgramThatDiedOnAnotherMachineDoesNotRefuseTheRun)
{
    // The claim file stays behind with whatever it holds (here a lock file's note of a process on
    // another machine, which this machine cannot ask about); only a live lock on it counts.
    QFile left(dir.filePath(QStringLiteral(".RGTIJC1BUF.run")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("4242\nrigtally\nanother-machine\n");
    left.close();
    WorkTableClaim mine;
    EXPECT_TRUE(mine.claim(dir.path(), kTable));
}

TEST_F(WorkTableClaimTest, ARunOfThisProgramRefusesAnotherProgramUntilItGivesTheClaimBack)
{
    WorkTableClaim mine;
    ASSERT_TRUE(mine.claim(dir.path(), kTable));
    EXPECT_EQ(otherProgramClaims(), "REFUSED");
    mine.release();
    EXPECT_EQ(otherProgramClaims(), "HELD");
}

TEST_F(WorkTableClaimTest, TwoRunsOfOneProgramRefuseEachOtherAndReleaseFreesTheTable)
{
    WorkTableClaim first, second;
    ASSERT_TRUE(first.claim(dir.path(), kTable));
    EXPECT_TRUE(first.claim(dir.path(), kTable));   // held already
    EXPECT_FALSE(second.claim(dir.path(), kTable));
    // Another table, or the same table of another user folder, is free.
    QTemporaryDir otherDir;
    WorkTableClaim otherTable, otherFolder;
    EXPECT_TRUE(otherTable.claim(dir.path(), QStringLiteral("RGTEARCHBUF")));
    EXPECT_TRUE(otherFolder.claim(otherDir.path(), kTable));
    first.release();
    EXPECT_TRUE(second.claim(dir.path(), kTable));
}

}   // namespace
