// A commit over two databases lands in both or in neither, wherever the writing process dies.

#include "db_fixture.h"

#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

// One value from plain SQLite with nothing registered (which also rolls back what a dead
// writer left in the journal).
QString plainValue(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QString out = QStringLiteral("ERROR");
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

class CrashTest : public DbTest {};

TEST_F(CrashTest, ACommitOverTwoDatabasesLandsInBothOrNeitherWhereverTheWriterDies)
{
    QStringList files;
    for (const char* name : {"FIRST.mdb", "SECOND.mdb"}) {
        Database db = makeTags(QString::fromLatin1(name));
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        add(rs, {{"NEXTTAG", 0}});
        files << db.name();
    }
    ws.close();

    int run = 0, stops = 0, landed = 0;
    bool finished = false;
    for (int step = 1; step < 400 && !finished; ++step) {
        for (int again = 0; again < 3 && !finished; ++again) {
            ++run;
            QProcess child;
            child.start(QStringLiteral(RT_DB_COMMIT_HELPER),
                        {files[0], files[1], QString::number(run), QString::number(step)});
            ASSERT_TRUE(child.waitForFinished(30000));
            const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
            ASSERT_TRUE(said.isEmpty() || said == QLatin1String("COMMITTED")) << said.toStdString();
            finished = said == QLatin1String("COMMITTED");
            if (!finished) ++stops;

            int holding = 0;
            for (const QString& f : files) {
                ASSERT_EQ(plainValue(f, "PRAGMA integrity_check"), QStringLiteral("ok")) << "step " << step;
                const QString counter = plainValue(f, "SELECT \"NEXTTAG\" FROM \"TAGS\" ORDER BY \"_rt_rid\" LIMIT 1");
                const QString added =
                    plainValue(f, QStringLiteral("SELECT count(*) FROM \"TAGS\" WHERE \"NEXTTAG\"=%1")
                                      .arg(1000 + run)
                                      .toUtf8()
                                      .constData());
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
        child.start(QStringLiteral(RT_DB_COMMIT_HELPER), {files[0], files[1], QString::number(run), QString::number(step)});
        EXPECT_TRUE(child.waitForFinished(30000));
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

}  // namespace
