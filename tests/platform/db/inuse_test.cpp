// The in-use mark of open databases: proved by a live lock, never by a file alone, removed
// when the last user closes, and a mark that cannot be taken counts as in use for work that
// needs the file alone.

#include "db_fixture.h"
#include "support/waits.h"

#include <QProcess>

#include <csignal>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

class InUseTest : public DbTest {
protected:
    QString made(const QString& name)
    {
        Database db = makeTags(name);
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        add(rs, {{"NEXTTAG", 1}});
        db.close();
        return path(name);
    }
    QString mark(const QString& name) const { return path(QLatin1Char('.') + name + QStringLiteral(".inuse")); }

    static int errorOfExclusive(const QString& file)
    {
        try {
            ExclusiveUse hold(file);
            return 0;
        } catch (const Error& e) {
            return e.number;
        }
    }
};

TEST_F(InUseTest, TheMarkFileGoesWithTheLastUserAlsoAfterACompact)
{
    const QString file = made(QStringLiteral("MAIN.mdb"));
    EXPECT_FALSE(QFileInfo::exists(mark(QStringLiteral("MAIN.mdb"))));
    Database one = ws.openDatabase(file);
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Database two = other.openDatabase(file);
    EXPECT_TRUE(QFileInfo::exists(mark(QStringLiteral("MAIN.mdb"))));
    one.close();
    EXPECT_EQ(errorOfExclusive(file), errc::FileInUse) << "closing one user dropped the other's mark";
    two.close();
    EXPECT_FALSE(QFileInfo::exists(mark(QStringLiteral("MAIN.mdb"))));

    compactDatabase(file, path(QStringLiteral("MAINNEW.mdb")));
    {
        ExclusiveUse hold(path(QStringLiteral("MAINNEW.mdb")));
    }
    ws.openDatabase(path(QStringLiteral("MAINNEW.mdb"))).tableDefs().count();
    ws.close();
    other.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files),
              QStringList({QStringLiteral("MAIN.mdb"), QStringLiteral("MAINNEW.mdb")}));
}

// One file through two path texts (a linked folder) is one mark: no work alone while it is open
// under either, and a user that closes under one leaves the mark of the one still open.
TEST_F(InUseTest, TheMarkIsTheFilesWhateverPathReachedIt)
{
    const QString file = made(QStringLiteral("MAIN.mdb"));
    const QString linked = dir.path() + QStringLiteral("-linked");
    ASSERT_TRUE(QFile::link(dir.path(), linked));
    const QString other = linked + QStringLiteral("/MAIN.mdb");
    Database held = ws.openDatabase(other);
    EXPECT_EQ(errorOfExclusive(file), errc::FileInUse);
    Workspace direct = Workspace::create(QStringLiteral("wksDIRECT"));
    direct.openDatabase(file).close();
    direct.close();
    closeIdleSessions();
    EXPECT_EQ(errorOfExclusive(file), errc::FileInUse) << "a close under the other path dropped the mark";
    held.close();
    ws.close();
    closeIdleSessions();
    EXPECT_EQ(errorOfExclusive(other), 0);
    EXPECT_FALSE(QFileInfo::exists(mark(QStringLiteral("MAIN.mdb"))));
    QFile::remove(linked);
}

TEST_F(InUseTest, AMarkLeftByAKilledProgramDoesNotBlock)
{
    const QString file = made(QStringLiteral("MAIN.mdb"));
    QProcess holder;
    holder.start(QStringLiteral(RT_DB_COMMIT_HELPER), {QStringLiteral("hold"), file});
    ASSERT_TRUE(holder.waitForReadyRead(rt::test::kHelperWaitMs));
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("OPEN"));
    EXPECT_EQ(errorOfExclusive(file), errc::FileInUse) << "another process's open database did not count";
    ::kill(pid_t(holder.processId()), SIGKILL);
    holder.waitForFinished(rt::test::kHelperWaitMs);
    EXPECT_TRUE(QFileInfo::exists(mark(QStringLiteral("MAIN.mdb"))));
    EXPECT_EQ(errorOfExclusive(file), 0);
}

TEST_F(InUseTest, AJournalLeftByAWriterThatDiedIsRolledBackWhenTheFileIsTakenAlone)
{
    const QString first = made(QStringLiteral("A.mdb"));
    const QString second = made(QStringLiteral("B.mdb"));
    // stop commits at successive steps until one leaves a journal behind
    bool left = false;
    for (int step = 1; step < 40 && !left; ++step) {
        QProcess child;
        child.start(QStringLiteral(RT_DB_COMMIT_HELPER), {first, second, QString::number(step), QString::number(step)});
        child.waitForFinished(rt::test::kHelperWaitMs);
        left = QFileInfo::exists(first + QStringLiteral("-journal"));
    }
    ASSERT_TRUE(left);
    EXPECT_EQ(errorOfExclusive(first), 0);
    EXPECT_FALSE(QFileInfo::exists(first + QStringLiteral("-journal")));
    Database a = ws.openDatabase(first);
    Database b = ws.openDatabase(second);
    EXPECT_EQ(a.openRecordset(QStringLiteral("TAGS")).recordCount(),
              b.openRecordset(QStringLiteral("TAGS")).recordCount());
}

TEST_F(InUseTest, AMarkThatCannotBeTakenCountsAsInUseForWorkAlone)
{
    const QString file = made(QStringLiteral("MAIN.mdb"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".MAIN.mdb.inuse")));   // no lock can be taken on it
    EXPECT_EQ(errorOfExclusive(file), errc::FileInUse);
    EXPECT_EQ(ws.openDatabase(file).openRecordset(QStringLiteral("TAGS")).recordCount(), 1);
}

}   // namespace
