// Record locks in the network database and the "Record Locked" notice.

#include "net_fixture.h"

#include "net/qvnet.h"

using namespace nettest;
using rt::ui::vbInformation;
using rt::ui::vbOK;

namespace {

// Drives qvLockRecord and qvUnlockRecord against a network database on disk and checks both their
// answers and the rows left in RECORDLOCKS. True from qvLockRecord means the caller must stop,
// false that it may go on. Expected boxes and notices are queued on the driver before the call
// that raises them, in the order they appear. The last test runs two helper processes against the
// same database instead of calling the functions itself.
const QString kTable = QStringLiteral("RGTREMTEXT");

class LockTest : public NetTest {
protected:
    QList<QMap<QString, Value>> locks() const { return rowsOf(f.netDb(), QStringLiteral("RECORDLOCKS")); }

    // The next "Record Locked" notice must show the holder and time and offer "Remove Lock" or
    // not; it is answered with `button`.
    void expectNotice(const QString& holder, const QString& stamp, bool removable, const QString& button)
    {
        // The handler runs later, when the notice opens, so it holds copies of the arguments; the
        // caller's temporaries are gone by then.
        d.onModal(
            [=, this](QWidget&) {
                EXPECT_EQ(d.text("lblTABLENAME"), kTable);
                EXPECT_EQ(d.text("lblUSERNAME"), holder);
                EXPECT_EQ(d.text("lblRLTIMESTAMP"), stamp);
                EXPECT_EQ(d.visible("cmdREMOVE"), removable);
                // The click answers the notice, so it follows the checks that read its widgets.
                d.click(button);
            },
            QStringLiteral("frmqvNETRLocked"));
    }
    void expectOwnLockBox()
    {
        d.answer(vbOK, QStringLiteral("Notice: This Record is Locked by You"));
    }
};

TEST_F(LockTest, AFreeRecordIsLockedForTheSession)
{
    // The clock is not set here: the stamp expected below is the driver's starting time, stored as
    // text.
    EXPECT_FALSE(qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001));
    ASSERT_EQ(locks().size(), 1);
    const auto row = locks()[0];
    EXPECT_EQ(row["TAGNO"], Value::longValue(55));
    EXPECT_EQ(row["TABLENAME"], Value(kTable));
    EXPECT_EQ(row["RLUSERNAME"], Value("jsmith"));
    EXPECT_EQ(row["RLTIMESTAMP"], Value("3/15/2021 10:00:00 AM"));
    EXPECT_EQ(row["USERTAG"], Value::longValue(3));
    EXPECT_EQ(row["Session"], Value::longValue(30001));
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(LockTest, AnotherUsersLockStopsTheCallerWithoutRemoval)
{
    qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001);
    // Moving the clock shows that a refused call leaves the holder's stamp alone: the second
    // notice must still give the 15th.
    d.setNow(QDateTime(QDate(2021, 3, 16), QTime(14, 5, 9)));
    expectNotice(QStringLiteral("jsmith"), QStringLiteral("3/15/2021 10:00:00 AM"), false, QStringLiteral("cmdOK"));
    EXPECT_TRUE(qvLockRecord(55, kTable, 4, QStringLiteral("mjones"), 40001));
    EXPECT_EQ(locks().size(), 1);
    // Letter case counts: "JSMITH" is another user.
    expectNotice(QStringLiteral("jsmith"), QStringLiteral("3/15/2021 10:00:00 AM"), false, QStringLiteral("cmdOK"));
    // The user number 3 equals the holder's, so the name alone decides whose lock it is.
    EXPECT_TRUE(qvLockRecord(55, kTable, 3, QStringLiteral("JSMITH"), 30002));
    // Another record, or the same tag in another table, is free.
    EXPECT_FALSE(qvLockRecord(56, kTable, 4, QStringLiteral("mjones"), 40001));
    EXPECT_FALSE(qvLockRecord(55, QStringLiteral("RGTRAADDENDUM"), 4, QStringLiteral("mjones"), 40001));
    EXPECT_EQ(locks().size(), 3);
}

TEST_F(LockTest, TheUsersOwnLockCanBeKept)
{
    qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001);
    expectOwnLockBox();
    expectNotice(QStringLiteral("jsmith"), QStringLiteral("3/15/2021 10:00:00 AM"), true, QStringLiteral("cmdOK"));
    // Blanks around the name are ignored, so this still counts as the holder, though from another
    // session. Keeping the lock stops the caller.
    EXPECT_TRUE(qvLockRecord(55, kTable, 3, QStringLiteral(" jsmith  "), 30002));
    EXPECT_EQ(d.boxes()[0].icon(), vbInformation);
    EXPECT_EQ(d.boxes()[0].text.split(QStringLiteral("\r\n")).size(), 9);
    ASSERT_EQ(locks().size(), 1);
    // The row still belongs to the first session.
    EXPECT_EQ(locks()[0]["Session"], Value::longValue(30001));
}

TEST_F(LockTest, TheUsersOwnLockRemovedPassesToThisSession)
{
    qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001);
    d.setNow(QDateTime(QDate(2021, 3, 16), QTime(14, 5, 9)));
    expectOwnLockBox();
    expectNotice(QStringLiteral("jsmith"), QStringLiteral("3/15/2021 10:00:00 AM"), true, QStringLiteral("cmdREMOVE"));
    // Removing the old lock and taking a new one happen within this one call, which then lets the
    // caller go on.
    EXPECT_FALSE(qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30002));
    ASSERT_EQ(locks().size(), 1);
    EXPECT_EQ(locks()[0]["Session"], Value::longValue(30002));
    EXPECT_EQ(locks()[0]["RLTIMESTAMP"], Value("3/16/2021 2:05:09 PM"));
    // The session's lock protects the record from others until it is released.
    expectNotice(QStringLiteral("jsmith"), QStringLiteral("3/16/2021 2:05:09 PM"), false, QStringLiteral("cmdOK"));
    EXPECT_TRUE(qvLockRecord(55, kTable, 4, QStringLiteral("mjones"), 40001));
    EXPECT_TRUE(qvUnlockRecord(55, kTable));
    EXPECT_TRUE(locks().isEmpty());
}

TEST_F(LockTest, UnlockRemovesWhoeverHoldsTheLock)
{
    // False here means there was no lock to remove.
    EXPECT_FALSE(qvUnlockRecord(55, kTable));
    qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001);
    qvLockRecord(56, kTable, 3, QStringLiteral("jsmith"), 30001);
    // The folder given as third argument does not redirect the call: the row goes from the same
    // network database.
    EXPECT_TRUE(qvUnlockRecord(55, kTable, QStringLiteral("C:\\CVLDATA\\CVLDEMO")));
    ASSERT_EQ(locks().size(), 1);
    EXPECT_EQ(locks()[0]["TAGNO"], Value::longValue(56));
    EXPECT_FALSE(qvUnlockRecord(55, kTable));
}

TEST_F(LockTest, WithoutANetworkDatabaseEveryoneProceeds)
{
    // NETPATH.mdb still names the folder, so each call looks for the database there and reports it
    // missing.
    QFile::remove(f.netDb());
    d.answer(vbOK, QStringLiteral("Cannot Access"));
    EXPECT_FALSE(qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001));
    d.answer(vbOK, QStringLiteral("Cannot Access"));
    EXPECT_TRUE(qvUnlockRecord(55, kTable));

    // With NETPATH.mdb gone as well, the answers stay the same but no box appears, so the count
    // below stays at two.
    QFile::remove(f.inProgram(QStringLiteral("NETPATH.mdb")));
    EXPECT_FALSE(qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001));
    EXPECT_TRUE(qvUnlockRecord(55, kTable));
    EXPECT_EQ(d.boxes().size(), 2);
}

TEST_F(LockTest, AnEngineFailureReachesTheCaller)
{
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        ws.openDatabase(f.netDb()).tableDefs().remove(QStringLiteral("RECORDLOCKS"));
        // Closed before the calls under test open the same file.
        ws.close();
    }
    // A missing table is thrown to the caller, not turned into a true or false answer.
    EXPECT_THROW(qvLockRecord(55, kTable, 3, QStringLiteral("jsmith"), 30001), rt::db::Error);
    EXPECT_THROW(qvUnlockRecord(55, kTable), rt::db::Error);
}

TEST_F(LockTest, TwoSessionsNeverHoldOneRecordAtOnce)
{
    // The helper creates this file exclusively while it holds the lock, so an overlap shows
    // without relying on RECORDLOCKS.
    const QString marker = f.tmp.filePath(QStringLiteral("held"));
    QList<QStringList> sessions;
    // Both sessions pass 1 as user number and session, so only their names tell them apart. Each
    // makes 25 attempts and holds for 5 ms.
    for (const char* who : {"jsmith", "mjones"})
        sessions << QStringList{QStringLiteral("lock"), f.program, QString::fromLatin1(who), QStringLiteral("1"),
                                QStringLiteral("25"), QStringLiteral("5"), marker};
    int held = 0;
    int refused = 0;
    for (const auto& lines : runSessions(sessions, f.netDb(), QStringLiteral("MODULES"))) {
        for (const QByteArray& line : lines) {
            EXPECT_NE(line, "OVERLAP") << "both sessions held the record";
            held += line == "HELD";
            refused += line == "REFUSED";
        }
    }
    // Each attempt prints one result, so 2 x 25 = 50; an OVERLAP would leave the sum short.
    EXPECT_EQ(held + refused, 50);
    // Guards against a run in which every attempt was refused, which would satisfy the other
    // checks.
    EXPECT_GT(held, 0);
    EXPECT_TRUE(locks().isEmpty());
}

}   // namespace
