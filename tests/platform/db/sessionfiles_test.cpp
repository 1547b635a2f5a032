// The files of sessions beside the databases: gone after a clean close, left by a session that
// died only until the next user, never removed while their owner lives; and what an open says
// when another user saves or when a dead writer's journal lies in a read-only folder.

#include "db_fixture.h"

#include "platform/db/sessionfiles.h"
#include "platform/db/store.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

class SessionFilesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        files = makeCounters({QStringLiteral("FIRST.mdb"), QStringLiteral("SECOND.mdb")});
        ws.close();
        closeIdleSessions();
    }

    static QString line(QProcess& child)
    {
        while (!child.canReadLine())
            if (!child.waitForReadyRead(rt::test::kHelperWaitMs)) return QString();
        return QString::fromUtf8(child.readLine()).trimmed();
    }
    QStringList sessionFiles() const { return rt::db::testing::sessionFiles(dir.path()); }
    // Kills the commit over both files at the first file step that matches.
    void dieAt(const std::function<bool(const QString& call, const QString& file)>& at)
    {
        int stop = 0;
        for (const QString& l :
             helperLines({QStringLiteral("--trace"), files[0], files[1], QStringLiteral("1"), QStringLiteral("0")})) {
            const QStringList f = l.split(QLatin1Char(' '));
            if (f.size() == 4 && f[0] == QLatin1String("STEP") && at(f[2], f[3])) {
                stop = f[1].toInt();
                break;
            }
        }
        ASSERT_GT(stop, 0);
        // the traced commit went through: the counters back to 0, its rows gone
        Workspace w = Workspace::create(QStringLiteral("wksRESET"));
        for (const QString& f : files) {
            Recordset rs = w.openDatabase(f).openRecordset(QStringLiteral("TAGS"));
            rs.moveLast();
            rs.remove();
            rs.moveFirst();
            rs.edit();
            rs[QStringLiteral("NEXTTAG")].setValue(0);
            rs.update();
        }
        w.close();
        closeIdleSessions();
        EXPECT_EQ(helperSaid({files[0], files[1], QStringLiteral("2"), QString::number(stop)}), "");
    }
    // The folder as another user who may write its files but, while read-only, not the folder.
    void folderWritable(bool writable) const
    {
        for (const QString& f : QDir(dir.path()).entryList(QDir::Hidden | QDir::Files))
            ::chmod(QFile::encodeName(QDir(dir.path()).filePath(f)).constData(), 0666);
        ::chmod(QFile::encodeName(dir.path()).constData(), writable ? 0777 : 0555);
    }

    QStringList files;
};

// A folder's text resolved once is resolved again when it names another folder, or when the
// folder was moved and a link put under its old name: the folders a session compares (where its
// main file lies, which folders are the user's own) are the ones the texts name now.
TEST_F(SessionFilesTest, AFolderMovedOrReplacedUnderItsTextIsResolvedAfresh)
{
    using rt::db::detail::sameFolder;
    const QString a = path(QStringLiteral("A")), b = path(QStringLiteral("B")), c = path(QStringLiteral("C"));
    ASSERT_TRUE(QDir().mkdir(a));
    ASSERT_TRUE(QDir().mkdir(c));
    EXPECT_FALSE(sameFolder(a, c));
    EXPECT_TRUE(sameFolder(a, a + QStringLiteral("/.")));
    // moved, and a link to it under its old name
    ASSERT_TRUE(QDir().rename(a, b));
    ASSERT_TRUE(QFile::link(b, a));
    EXPECT_TRUE(sameFolder(a, b)) << "the old path was kept for a folder that moved";
    EXPECT_FALSE(sameFolder(a, c));
    // the text taken by another folder
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QDir().rename(c, a));
    EXPECT_FALSE(sameFolder(a, b));
    EXPECT_TRUE(sameFolder(a, a + QStringLiteral("/.")));
    ASSERT_TRUE(QDir().rename(a, c));
    ASSERT_TRUE(QFile::link(c, a));
    EXPECT_TRUE(sameFolder(a, c));
    EXPECT_FALSE(sameFolder(a, b));
    QFile::remove(a);
}

TEST_F(SessionFilesTest, AKilledSessionsFilesGoWithTheNextUserButALiveOnesStay)
{
    QProcess holder;
    holder.start(QStringLiteral(RT_DB_COMMIT_HELPER), {QStringLiteral("hold"), files[0]});
    ASSERT_EQ(line(holder), QStringLiteral("OPEN"));
    const QStringList live = sessionFiles();
    ASSERT_EQ(live.size(), 1);
    // a writer that dies with the record of its commit written
    dieAt([](const QString& call, const QString& file) {
        return call == QLatin1String("sync") && file.contains(QLatin1String("-mj"));
    });
    EXPECT_EQ(sessionFiles().size(), 3);

    EXPECT_EQ(helperSaid({QStringLiteral("read"), files[0], files[1]}), "0 1, 0 1, ok, ok");
    EXPECT_EQ(sessionFiles(), live);

    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(sessionFiles(), live);
    EXPECT_EQ(helperSaid({QStringLiteral("read"), files[0]}), "0 1, ok");
    EXPECT_EQ(sessionFiles(), QStringList());
}

TEST_F(SessionFilesTest, ASessionThatClosesWhileItsFolderIsReadOnlyLeavesNothingOnceItIsWritable)
{
    // Writable again while the session waits idle, or only after it closed for good.
    for (const bool whileIdle : {true, false}) {
        SCOPED_TRACE(whileIdle ? "writable while idle" : "writable after the close");
        folderWritable(true);
        QProcess session;
        session.start(QStringLiteral(RT_DB_COMMIT_HELPER),
                      {QStringLiteral("--as-another-user"), QStringLiteral("park"), files[0]});
        ASSERT_EQ(line(session), QStringLiteral("OPEN"));
        folderWritable(false);
        session.write("close\n");
        ASSERT_EQ(line(session), QStringLiteral("CLOSED"));
        EXPECT_EQ(sessionFiles().size(), 1);
        if (whileIdle) folderWritable(true);
        session.write("end\n");
        ASSERT_EQ(line(session), QStringLiteral("ENDED"));
        session.waitForFinished();
        folderWritable(true);
        if (!whileIdle) EXPECT_EQ(helperSaid({QStringLiteral("read"), files[0]}), "0 1, ok");
        EXPECT_EQ(sessionFiles(), QStringList());
    }
}

TEST_F(SessionFilesTest, ADeadWritersJournalInAReadOnlyFolderNamesTheFolderUntilItIsWritable)
{
    const QString first = QFileInfo(files[0]).canonicalFilePath();
    dieAt([&](const QString& call, const QString& file) { return call == QLatin1String("write") && file == first; });
    folderWritable(false);
    EXPECT_EQ(QString::fromStdString(helperSaid({QStringLiteral("--as-another-user"), QStringLiteral("read"), files[0]})),
              QStringLiteral("FAIL 3051: Cannot open '%1': a save to it was cut short and must be undone first, which "
                             "needs the folder '%2' to be writable. Make the folder writable and try again.")
                  .arg(files[0], QFileInfo(files[0]).absolutePath()));
    folderWritable(true);
    EXPECT_EQ(helperSaid({QStringLiteral("--as-another-user"), QStringLiteral("read"), files[0], files[1]}),
              "0 1, 0 1, ok, ok");
}

TEST_F(SessionFilesTest, AnOpenWaitsForAnotherUsersSaveAndSaysSoWhenItLasts)
{
    detail::setLockWait(20);
    QProcess saver;
    saver.start(QStringLiteral(RT_DB_COMMIT_HELPER), {QStringLiteral("lock"), files[0], QStringLiteral("line")});
    ASSERT_EQ(line(saver), QStringLiteral("LOCKED"));
    {
        // Once the open has waited twice a write's wait, the saver lets go; the open is kept where
        // it waits until the saver says it has, however long either takes.
        LockWaits waits;
        std::atomic<bool> waited{false}, letGo{false};
        waits.onSleep = [&](int sleptMs) {
            if (sleptMs < 40 || waited.exchange(true)) return;
            eventually([&] { return letGo.load(); });
        };
        int rows = -1;
        std::thread opener([&] {
            Workspace w = Workspace::create(QStringLiteral("wksOPEN"));
            try {
                rows = w.openDatabase(files[0]).openRecordset(QStringLiteral("TAGS")).recordCount();
            } catch (const Error& e) {
                ADD_FAILURE() << e.what();
            }
            w.close();
        });
        EXPECT_TRUE(eventually([&] { return waited.load(); })) << "the open did not wait longer than a write";
        saver.write("release\n");
        EXPECT_EQ(line(saver), QStringLiteral("RELEASED"));
        letGo = true;
        opener.join();
        EXPECT_EQ(rows, 1);
        saver.waitForFinished();
    }
    closeIdleSessions();

    saver.start(QStringLiteral(RT_DB_COMMIT_HELPER), {QStringLiteral("lock"), files[0], QStringLiteral("0")});
    ASSERT_EQ(line(saver), QStringLiteral("LOCKED"));
    try {
        Workspace::create(QStringLiteral("wksOPEN")).openDatabase(files[0]);
        ADD_FAILURE() << "opened while another user holds the file";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::CouldNotUpdate);
        EXPECT_EQ(e.description,
                  QStringLiteral("Could not open '%1': another user is saving changes to it. Try again in a moment.")
                      .arg(files[0]));
    }
    saver.kill();
    saver.waitForFinished();
    detail::setLockWait(5000);
}

}   // namespace
