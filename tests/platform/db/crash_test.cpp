// A commit over two databases lands in both or in neither, wherever the writing process dies.

#include "db_fixture.h"
#include "support/waits.h"

#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>

#include <functional>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

class CrashTest : public DbTest {};

TEST_F(CrashTest, ACommitOverTwoDatabasesLandsInBothOrNeitherWhereverTheWriterDies)
{
    const QStringList files = makeCounters({QStringLiteral("FIRST.mdb"), QStringLiteral("SECOND.mdb")});
    ws.close();

    int run = 0, stops = 0, landed = 0;
    bool finished = false;
    for (int step = 1; step < 400 && !finished; ++step) {
        for (int again = 0; again < 3 && !finished; ++again) {
            ++run;
            QProcess child;
            child.start(QStringLiteral(RT_DB_COMMIT_HELPER),
                        {files[0], files[1], QString::number(run), QString::number(step)});
            ASSERT_TRUE(child.waitForFinished(rt::test::kHelperWaitMs));
            const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
            ASSERT_TRUE(said.isEmpty() || said == QLatin1String("COMMITTED")) << said.toStdString();
            finished = said == QLatin1String("COMMITTED");
            if (!finished) ++stops;

            int holding = 0;
            for (const QString& f : files) {
                ASSERT_EQ(plain(f, "PRAGMA integrity_check"), QStringLiteral("ok")) << "step " << step;
                const QString counter = plain(f, "SELECT \"NEXTTAG\" FROM \"TAGS\" ORDER BY \"_rt_rid\" LIMIT 1");
                const QString added =
                    plain(f, QStringLiteral("SELECT count(*) FROM \"TAGS\" WHERE \"NEXTTAG\"=%1").arg(1000 + run));
                EXPECT_EQ(counter == QString::number(run), added == QLatin1String("1")) << "torn inside one file";
                if (added == QLatin1String("1")) ++holding;
            }
            EXPECT_NE(holding, 1) << "the commit landed in one file only, stopped at step " << step;
            if (holding == 2) ++landed;
        }
    }
    EXPECT_TRUE(finished) << "the commit never finished";
    EXPECT_GT(stops, 10);
    EXPECT_GT(landed, 3) << "no stop fell after the point of commit";

    // Both files open in the engine afterwards, and a clean close leaves nothing beside them.
    const auto hidden = [&] { return QDir(dir.path()).entryList(QDir::Hidden | QDir::Files); };
    const QStringList before = hidden();
    Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
    EXPECT_EQ(w.openDatabase(files[0]).openRecordset(QStringLiteral("TAGS")).recordCount(),
              w.openDatabase(files[1]).openRecordset(QStringLiteral("TAGS")).recordCount());
    w.close();
    EXPECT_EQ(hidden(), before);
}

// A commit over two databases that finds the disk full, wherever it fills, is refused in both; the
// session closes as the program closes it, and no recovery record of the commit stays behind.
TEST_F(CrashTest, ACommitThatFindsTheDiskFullIsRefusedInBothAndLeavesNoRecord)
{
    const QStringList files = makeCounters({QStringLiteral("FIRST.mdb"), QStringLiteral("SECOND.mdb")});
    ws.close();
    const auto records = [&] {
        return QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral("-mj")).join(QLatin1Char(' '));
    };
    int refused = 0;
    bool finished = false;
    for (int step = 1; step < 200 && !finished; ++step) {
        const QString run = QString::number(step);
        const QString said = QString::fromStdString(helperSaid({QStringLiteral("--full"), files[0], files[1], run, run}));
        finished = said == QLatin1String("COMMITTED");
        if (!finished) {
            ASSERT_TRUE(said.startsWith(QStringLiteral("FAIL %1").arg(errc::DiskFull))) << said.toStdString();
            ++refused;
        }
        for (const QString& f : files) {
            ASSERT_EQ(plain(f, "PRAGMA integrity_check"), QStringLiteral("ok")) << "step " << step;
            EXPECT_EQ(plain(f, QStringLiteral("SELECT count(*) FROM \"TAGS\" WHERE \"NEXTTAG\"=%1").arg(1000 + step)),
                      finished ? QStringLiteral("1") : QStringLiteral("0"))
                << "step " << step;
        }
        EXPECT_EQ(records().toStdString(), "") << "step " << step;
    }
    EXPECT_TRUE(finished) << "the commit never finished";
    EXPECT_GT(refused, 10);
}

// A journal's records go to the system a few at a time: a writer that commits and ends at once
// leaves every row, one that dies after its changed pages reached the file leaves the rows as they
// were (its journal brings them back), and one that finds no room is refused, each file whole.
TEST_F(CrashTest, AWriterThatEndsAtOnceLeavesItsCommitWholeAndAnyOtherNone)
{
    const QString file = makeCounters({QStringLiteral("BULK.mdb")})[0];
    ws.close();
    const auto rows = [&] { return plain(file, "SELECT count(*) FROM \"BULK\""); };
    const QString grown = QStringLiteral("20000");

    EXPECT_EQ(helperSaid({QStringLiteral("grow"), file, grown, QStringLiteral("commit")}), "COMMITTED");
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    EXPECT_EQ(plain(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(rows(), grown);

    struct Case {
        const char* then;
        const char* said;
        bool journalLeft;
    };
    for (const Case& c : {Case{"die", "", true}, Case{"full", "FAIL", false}}) {
        SCOPED_TRACE(c.then);
        const std::string before = plain(file, "SELECT group_concat(substr(\"NOTE\",1,1),'') FROM \"BULK\"").toStdString();
        const qint64 size = QFileInfo(file).size();
        const QString said = QString::fromStdString(helperSaid({QStringLiteral("grow"), file, grown, QLatin1String(c.then)}));
        EXPECT_TRUE(said.startsWith(QLatin1String(c.said))) << said.toStdString();
        if (c.journalLeft) {
            // its pages reached the file before it died: only the journal brings the file back
            EXPECT_TRUE(QFile::exists(file + QStringLiteral("-journal")));
            EXPECT_GT(QFileInfo(file).size(), size + (qint64(1) << 20));
        }
        EXPECT_EQ(plain(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(rows(), grown);
        EXPECT_EQ(plain(file, "SELECT group_concat(substr(\"NOTE\",1,1),'') FROM \"BULK\"").toStdString(), before);
        Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
        EXPECT_EQ(w.openDatabase(file).openRecordset(QStringLiteral("BULK")).recordCount(), grown.toLongLong());
        w.close();
    }
}

TEST_F(CrashTest, AnOpenSessionSeesAnotherProcesssCommitsAndNothingOfOneThatDied)
{
    // This session holds pages of both files (read, cached, mapped) while another process commits
    // to them or dies in the middle of its commit; each read after shows a whole commit or none.
    QStringList files;
    QList<Recordset> sets;
    for (const char* name : {"FIRST.mdb", "SECOND.mdb"}) {
        Database db = makeTags(QString::fromLatin1(name));
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        add(rs, {{"NEXTTAG", 0}});
        for (int i = 1; i <= 2000; ++i) add(rs, {{"NEXTTAG", i}});
        files << db.name();
        sets << rs;
    }
    auto read = [](Recordset& rs) {
        rs.moveFirst();
        const int counter = rs[QStringLiteral("NEXTTAG")].value().toLong();
        rs.moveLast();
        return std::pair(counter, int(rs[QStringLiteral("NEXTTAG")].value().toLong()));
    };
    for (Recordset& rs : sets) EXPECT_EQ(read(rs), std::pair(0, 2000));
    auto commitFrom = [&](int run, int step) {
        QProcess child;
        child.start(QStringLiteral(RT_DB_COMMIT_HELPER),
                    {files[0], files[1], QString::number(run), QString::number(step)});
        EXPECT_TRUE(child.waitForFinished(rt::test::kHelperWaitMs));
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed() == QLatin1String("COMMITTED");
    };
    ASSERT_TRUE(commitFrom(1, 0));
    for (Recordset& rs : sets) {
        EXPECT_EQ(read(rs), std::pair(1, 1001));
        EXPECT_EQ(rs.recordCount(), 2002);
    }
    int shown = 1, journals = 0;
    for (int step = 1; step <= 40; ++step) {
        const int run = 1 + step;
        const bool committed = commitFrom(run, step);
        for (const QString& f : files) journals += QFileInfo::exists(f + QStringLiteral("-journal")) ? 1 : 0;
        const std::pair<int, int> first = read(sets[0]);
        EXPECT_EQ(read(sets[1]), first) << "the files differ after a stop at step " << step;
        EXPECT_EQ(first.second, 1000 + first.first) << "a torn commit shows after a stop at step " << step;
        EXPECT_TRUE(first.first == shown || first.first == run) << "step " << step;
        if (committed) EXPECT_EQ(first.first, run);
        shown = first.first;
    }
    EXPECT_GT(journals, 0) << "no stop left a journal to roll back";
}

}   // namespace

namespace {

struct Step {
    int n = 0;
    QString call, file;
};

// A moment of the commit to die at: the nth file step that matches (after the commit point
// only, when asked), and whether the commit is found whole in both databases afterwards (else
// in neither).
struct KillPoint {
    const char* name;
    std::function<bool(const Step&)> matches;
    int nth;
    bool afterCommit;
    bool lands;
};

bool isRecord(const Step& s)
{
    return s.file.contains(QLatin1String(".rigtally-session-")) && s.file.contains(QLatin1String("-mj"));
}

}   // namespace

TEST_F(CrashTest, ACommitOverTheUsersAndTheSitesDatabaseIsWholeWhereverTheSiteIsRecoveredFirst)
{
    // The user's folder is opened first, then the site; the site folder is then opened from
    // another path by another machine that cannot see the user's folder; the user's folder then
    // comes back to the writer's machine.
    const QString pristine = path(QStringLiteral("pristine"));
    QDir().mkpath(pristine);
    makeCounters({QStringLiteral("pristine/USER.mdb"), QStringLiteral("pristine/SITE.mdb")});
    ws.close();
    closeIdleSessions();
    const QString user = path(QStringLiteral("user")), site = path(QStringLiteral("site"));
    const QString userDb = user + QStringLiteral("/USER.mdb"), siteDb = site + QStringLiteral("/SITE.mdb");
    auto fresh = [&] {
        for (const QString& folder : {user, site}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        ASSERT_TRUE(QFile::copy(pristine + QStringLiteral("/USER.mdb"), userDb));
        ASSERT_TRUE(QFile::copy(pristine + QStringLiteral("/SITE.mdb"), siteDb));
    };
    const QStringList commit{QStringLiteral("--private"), user, userDb, siteDb, QStringLiteral("1")};

    fresh();
    QList<Step> steps;
    for (const QString& line :
         helperLines(QStringList{QStringLiteral("--trace")} + commit + QStringList{QStringLiteral("0")})) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 4 && f[0] == QLatin1String("STEP")) steps.append({f[1].toInt(), f[2], f[3]});
    }
    ASSERT_GT(steps.size(), 10);

    const QString userFile = QFileInfo(userDb).canonicalFilePath(), siteFile = QFileInfo(siteDb).canonicalFilePath();
    auto is = [](const QString& file, const char* call) {
        return [=](const Step& s) { return s.file == file && s.call == QLatin1String(call); };
    };
    auto record = [](const char* call) {
        return [=](const Step& s) { return isRecord(s) && s.call == QLatin1String(call); };
    };
    const KillPoint points[] = {
        {"the record is first written", record("write"), 1, false, false},
        {"the record is synced", record("sync"), 1, false, false},
        {"the user's file is first written", is(userFile, "write"), 1, false, false},
        {"the site's file is half written", is(siteFile, "write"), 2, false, false},
        {"the site's file is synced", is(siteFile, "sync"), 1, false, false},
        {"the record is deleted: the commit", record("delete"), 1, false, false},
        {"a journal is deleted after the commit", [](const Step& s) { return s.call == QLatin1String("delete"); }, 1,
         true, true},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.name);
        int stop = 0, seen = 0;
        bool committed = false;
        for (const Step& s : steps) {
            if ((committed || !point.afterCommit) && point.matches(s) && ++seen == point.nth) {
                stop = s.n;
                break;
            }
            committed = committed || (isRecord(s) && s.call == QLatin1String("delete"));
        }
        ASSERT_GT(stop, 0);
        fresh();
        EXPECT_EQ(helperSaid(commit + QStringList{QString::number(stop)}), "");

        // Another machine, which sees the site folder under another path and not the user's folder.
        const QString elsewhere = path(QStringLiteral("elsewhere")), away = path(QStringLiteral("away"));
        ASSERT_TRUE(QDir().rename(site, elsewhere));
        ASSERT_TRUE(QDir().rename(user, away));
        // what TAGS holds: the counter row and the row count, and the integrity check
        const std::string landed = point.lands ? "1 2" : "0 1";
        EXPECT_EQ(helperSaid({QStringLiteral("--other-machine"), QStringLiteral("read"),
                              elsewhere + QStringLiteral("/SITE.mdb")}),
                  landed + ", ok");
        ASSERT_TRUE(QDir().rename(elsewhere, site));
        ASSERT_TRUE(QDir().rename(away, user));

        // The writer's machine, with the user's folder back.
        EXPECT_EQ(helperSaid({QStringLiteral("read"), userDb, siteDb}), landed + ", " + landed + ", ok, ok");
        EXPECT_EQ(sessionFiles(site).join(QLatin1Char(' ')).toStdString(), "");
        EXPECT_EQ(sessionFiles(user).join(QLatin1Char(' ')).toStdString(), "");
    }
}
