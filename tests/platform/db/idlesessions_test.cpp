// Idle sessions: a workspace that closes leaves its files attached in a pool, the next workspace
// that opens one of them takes that connection over, a file replaced or deleted meanwhile is
// never taken for the one now under its name (and its session closes at the next open of the
// name), and the pool is emptied before work that replaces files. A file written over in place (the same name, device and inode) by one of other tables is
// read as it now is, not through the definitions kept with the idle connection.

#include "db_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdio>
#include <functional>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

class IdleSessionsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        closeIdleSessions();
    }
    void TearDown() override
    {
        DbTest::TearDown();
        closeIdleSessions();
    }

    // A database holding the counter table with one row of `value`, closed.
    QString made(const QString& name, int value)
    {
        Workspace w = Workspace::create(QStringLiteral("wksMAKE"));
        Database db = w.createDatabase(path(name));
        addTable(db, QStringLiteral("TAGS"), {{"NEXTTAG", FieldType::Long}}, {{QStringLiteral("TAGS"), {"NEXTTAG"}}});
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        add(rs, {{"NEXTTAG", value}});
        w.close();
        closeIdleSessions();
        return path(name);
    }

    static int firstTag(const Database& db)
    {
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        return rs.eof() ? -1 : int(rs[QStringLiteral("NEXTTAG")].value().toLong());
    }

    // A workspace that opens `file`, reads it and closes, leaving it idle.
    static void visit(const QStringList& files)
    {
        Workspace w = Workspace::create(QStringLiteral("wksVISIT"));
        for (const QString& f : files) firstTag(w.openDatabase(f));
        w.close();
    }

    QStringList hiddenFiles() const
    {
        return QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".rigtally-session"));
    }
};

TEST_F(IdleSessionsTest, TheNextWorkspaceTakesOverTheIdleSessionAndSeesOthersCommits)
{
    const QString file = made(QStringLiteral("MAIN.mdb"), 1);
    visit({file});
    EXPECT_EQ(idleSessionCount(), 1);
    EXPECT_TRUE(hiddenFiles().isEmpty()) << "an idle session left its file beside the database";

    // Another session commits while the connection is idle.
    {
        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        Recordset rs = other.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
        rs.edit();
        rs[QStringLiteral("NEXTTAG")].setValue(Value::longValue(2));
        rs.update();
        other.close();
    }
    Workspace w = Workspace::create(QStringLiteral("wksAGAIN"));
    Database db = w.openDatabase(file);
    EXPECT_TRUE(tookIdleSession(w));
    EXPECT_EQ(firstTag(db), 2) << "the idle connection read the file as it was";
    // Its writes reach others.
    w.beginTrans();
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    add(rs, {{"NEXTTAG", 3}});
    w.commitTrans();
    Workspace reader = Workspace::create(QStringLiteral("wksREAD"));
    EXPECT_EQ(reader.openDatabase(file).openRecordset(QStringLiteral("TAGS")).recordCount(), 2);
    reader.close();
    EXPECT_TRUE(hiddenFiles().isEmpty()) << "a commit to one file made the session's file again";
    w.close();
    EXPECT_TRUE(hiddenFiles().isEmpty());
}

TEST_F(IdleSessionsTest, AFileReplacedOrDeletedMeanwhileIsNeverTakenForTheNewOne)
{
    // The replacement arrives by rename (as a copy over it does), or the file is deleted and
    // made again; either way the name holds another file than the idle connection has.
    const std::vector<std::pair<const char*, std::function<void(const QString&, const QString&)>>> ways = {
        {"renamed over", [](const QString& file, const QString& other) {
             ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
         }},
        {"deleted and made again", [](const QString& file, const QString& other) {
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::copy(other, file));
         }},
    };
    for (const auto& [how, replace] : ways) {
        SCOPED_TRACE(how);
        const QString file = made(QStringLiteral("MAIN.mdb"), 1);
        const QString beside = made(QStringLiteral("USER.mdb"), 5);
        const QString seven = made(QStringLiteral("SEVEN.mdb"), 7), nine = made(QStringLiteral("NINE.mdb"), 9);
        visit({file, beside});
        ASSERT_EQ(idleSessionCount(), 1);
        replace(file, seven);

        // Opened first: the idle session is not taken for it.
        Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
        EXPECT_EQ(firstTag(w.openDatabase(file)), 7);
        EXPECT_FALSE(tookIdleSession(w));
        w.close();
        // Opened after a file kept beside it: the session is taken, the replaced file is not.
        visit({file, beside});
        replace(file, nine);
        Workspace v = Workspace::create(QStringLiteral("wksBESIDE"));
        EXPECT_EQ(firstTag(v.openDatabase(beside)), 5);
        EXPECT_TRUE(tookIdleSession(v));
        EXPECT_EQ(firstTag(v.openDatabase(file)), 9);
        v.close();
        closeIdleSessions();
        for (const char* f : {"MAIN.mdb", "USER.mdb", "SEVEN.mdb", "NINE.mdb"})
            QFile::remove(path(QString::fromLatin1(f)));
    }
}

// An idle session of a file whose name another file has taken since can never be taken for it,
// and would hold the gone file's pages, cache and map: the next open of the name closes it, also
// by a session that has other files open, so that copies over the files (a restore, the
// benchmarks' fresh sites) do not pile up in memory.
TEST_F(IdleSessionsTest, AnIdleSessionOfAReplacedFileClosesAtTheNextOpenOfItsName)
{
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "opened beside another file" : "opened first");
        const QString file = made(QStringLiteral("MAIN.mdb"), 1);
        const QString other = made(QStringLiteral("OTHER.mdb"), 3);
        const QString seven = made(QStringLiteral("SEVEN.mdb"), 7);
        visit({file});
        ASSERT_EQ(idleSessionCount(), 1);
        ASSERT_EQ(std::rename(QFile::encodeName(seven).constData(), QFile::encodeName(file).constData()), 0);
        Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
        if (beside) EXPECT_EQ(firstTag(w.openDatabase(other)), 3);
        EXPECT_EQ(firstTag(w.openDatabase(file)), 7);
        EXPECT_EQ(idleSessionCount(), 0);
        w.close();
        closeIdleSessions();
        for (const char* f : {"MAIN.mdb", "OTHER.mdb"}) QFile::remove(path(QString::fromLatin1(f)));
    }
}

TEST_F(IdleSessionsTest, ThePoolIsEmptiedBeforeCompactRepairAndExclusiveUse)
{
    const QString file = made(QStringLiteral("MAIN.mdb"), 1);
    const std::vector<std::pair<const char*, std::function<void()>>> works = {
        {"compact", [&] { compactDatabase(file, path(QStringLiteral("COPY.mdb"))); }},
        {"repair", [&] { repairDatabase(file); }},
        {"exclusive use", [&] { ExclusiveUse hold(file); }},
    };
    for (const auto& [what, work] : works) {
        SCOPED_TRACE(what);
        visit({file});
        ASSERT_EQ(idleSessionCount(), 1);
        work();
        EXPECT_EQ(idleSessionCount(), 0);
        QFile::remove(path(QStringLiteral("COPY.mdb")));
    }
    Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
    EXPECT_EQ(firstTag(w.openDatabase(file)), 1);
    w.close();
}

TEST_F(IdleSessionsTest, ACommitOverTwoFilesOfATakenSessionLandsInBoth)
{
    const QString one = made(QStringLiteral("ONE.mdb"), 1);
    const QString two = made(QStringLiteral("TWO.mdb"), 1);
    visit({one, two});
    Workspace w = Workspace::create(QStringLiteral("wksBOTH"));
    Database a = w.openDatabase(one), b = w.openDatabase(two);
    ASSERT_TRUE(tookIdleSession(w));
    w.beginTrans();
    for (Database* db : {&a, &b}) {
        Recordset rs = db->openRecordset(QStringLiteral("TAGS"));
        add(rs, {{"NEXTTAG", 2}});
    }
    w.commitTrans();
    // The commit's record is named after the session's file: made again for it, kept while live.
    EXPECT_EQ(hiddenFiles().size(), 1);
    w.close();
    Workspace reader = Workspace::create(QStringLiteral("wksREAD"));
    EXPECT_EQ(reader.openDatabase(one).openRecordset(QStringLiteral("TAGS")).recordCount(), 2);
    EXPECT_EQ(reader.openDatabase(two).openRecordset(QStringLiteral("TAGS")).recordCount(), 2);
    reader.close();
    EXPECT_TRUE(hiddenFiles().isEmpty());
}

TEST_F(IdleSessionsTest, IdleFilesGiveWayToNewOnesUpToTenOpenAtOnce)
{
    QStringList first, second;
    for (int i = 0; i < 10; ++i) {
        first << made(QStringLiteral("A%1.mdb").arg(i), i);
        second << made(QStringLiteral("B%1.mdb").arg(i), i);
    }
    const QString eleventh = made(QStringLiteral("C.mdb"), 0);
    Workspace w = Workspace::create(QStringLiteral("wksMANY"));
    for (const QString& f : first) w.openDatabase(f).close();   // each kept idle in the session
    std::vector<Database> open;
    for (int i = 0; i < 10; ++i) {
        open.push_back(w.openDatabase(second[i]));
        EXPECT_EQ(firstTag(open.back()), i);
    }
    try {
        w.openDatabase(eleventh);
        ADD_FAILURE() << "an eleventh database opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::TooManyDatabases);
    }
    w.close();
}

TEST_F(IdleSessionsTest, DefinitionsChangedWhileTheFileWasOpenShowWhenItIsTakenAgain)
{
    // A table added and a field appended while the file is open, by the workspace that has it
    // open or by another: the next workspace to open it reads them, whichever idle session it takes.
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "changed by the workspace that has it open" : "changed by another workspace");
        const QString file = made(QStringLiteral("MAIN.mdb"), 1);
        Workspace w = Workspace::create(QStringLiteral("wksOPEN"));
        Database db = w.openDatabase(file);
        EXPECT_EQ(firstTag(db), 1);
        Workspace other;
        Database changer = db;
        if (!own) {
            other = Workspace::create(QStringLiteral("wksOTHER"));
            changer = other.openDatabase(file);
        }
        addTable(changer, QStringLiteral("NOTES"), {{"NOTE", FieldType::Long}});
        TableDef tags = changer.tableDefs()[QStringLiteral("TAGS")];
        tags.fields().append(tags.createField(QStringLiteral("EXTRA"), FieldType::Long));
        {
            Recordset notes = changer.openRecordset(QStringLiteral("NOTES"));
            add(notes, {{"NOTE", Value::longValue(5)}});
        }
        if (!own) other.close();
        w.close();
        for (int visit = 0; visit < 2; ++visit) {
            Workspace again = Workspace::create(QStringLiteral("wksAGAIN"));
            const Database reopened = again.openDatabase(file);
            EXPECT_TRUE(tookIdleSession(again));
            Recordset notes = reopened.openRecordset(QStringLiteral("NOTES"));
            ASSERT_FALSE(notes.eof());
            EXPECT_EQ(notes[QStringLiteral("NOTE")].value().toLong(), 5);
            EXPECT_TRUE(reopened.openRecordset(QStringLiteral("TAGS")).fields().contains(QStringLiteral("EXTRA")));
            EXPECT_EQ(firstTag(reopened), 1);
            again.close();
        }
        closeIdleSessions();
        QFile::remove(file);
    }
}

TEST_F(IdleSessionsTest, AFileWrittenOverInPlaceIsReadWithItsOwnTables)
{
    // The new bytes go into the same file (same inode), as a copy program that truncates and
    // writes does. Both files went through three definition changes, so their catalogue versions
    // are the same: the main one a table, its index and a field made required (which leaves the
    // file's schema as it was), the other a table with a further field and two indexes.
    const auto inode = [](const QString& f) {
        struct stat st {};
        return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? std::uint64_t(st.st_ino) : 0;
    };
    const auto writeOver = [&](const QString& file, const QString& other) {
        const std::uint64_t before = inode(file);
        QFile from(other), to(file);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        ASSERT_TRUE(to.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(to.write(from.readAll()), from.size());
        to.close();
        ASSERT_EQ(inode(file), before);
    };
    const auto makeOther = [&] {
        Workspace w = Workspace::create(QStringLiteral("wksMAKE"));
        Database db = w.createDatabase(path(QStringLiteral("OTHER.mdb")));
        addTable(db, QStringLiteral("TAGS"), {{"NEXTTAG", FieldType::Long}, {"NOTE", FieldType::Long}},
                 {{QStringLiteral("TAGS"), {"NEXTTAG"}}, {QStringLiteral("NOTE"), {"NOTE"}}});
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        add(rs, {{"NEXTTAG", 7}, {"NOTE", 3}});
        w.close();
        closeIdleSessions();
        return path(QStringLiteral("OTHER.mdb"));
    };
    const auto readOther = [](const Database& db) {
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        EXPECT_TRUE(rs.fields().contains(QStringLiteral("NOTE"))) << "the kept definitions were used";
        if (!rs.fields().contains(QStringLiteral("NOTE"))) return;
        EXPECT_EQ(int(rs[QStringLiteral("NOTE")].value().toLong()), 3);
        rs.setIndex(QStringLiteral("NOTE"));
        rs.seek(QStringLiteral("="), {Value::longValue(3)});
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(int(rs[QStringLiteral("NEXTTAG")].value().toLong()), 7);
    };
    const QString other = makeOther();

    const auto makeMain = [&] {
        const QString file = made(QStringLiteral("MAIN.mdb"), 1);
        Workspace w = Workspace::create(QStringLiteral("wksREQUIRE"));
        w.openDatabase(file).tableDefs()[QStringLiteral("TAGS")].fields()[QStringLiteral("NEXTTAG")].setRequired(true);
        w.close();
        closeIdleSessions();
        return file;
    };

    // Idle in the pool: the next workspace takes the session, not the file's definitions.
    {
        const QString file = makeMain();
        visit({file});
        ASSERT_EQ(idleSessionCount(), 1);
        writeOver(file, other);
        Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
        readOther(w.openDatabase(file));
        EXPECT_EQ(firstTag(w.openDatabase(file)), 7);
        w.close();
        closeIdleSessions();
        QFile::remove(file);
    }
    // Kept idle in a workspace that goes on: opened there again after the write.
    {
        const QString file = makeMain();
        Workspace w = Workspace::create(QStringLiteral("wksKEEP"));
        EXPECT_EQ(firstTag(w.openDatabase(file)), 1);
        writeOver(file, other);
        readOther(w.openDatabase(file));
        w.close();
    }
}

TEST_F(IdleSessionsTest, AFileWrittenOverWithoutSqliteIsNotReadFromTheIdleSessionsPages)
{
    // Two files made alike down to SQLite's change counter and schema cookie, but for the value
    // of their one row: copied over the first while its session is idle, only the file's times
    // tell the pages the idle connection keeps from the file's (pages of a mapped file read
    // through the map are the file's anyway; the rest are cached copies).
    const QString file = made(QStringLiteral("MAIN.mdb"), 1);
    const QString other = made(QStringLiteral("OTHER.mdb"), 2);
    ASSERT_EQ(QFileInfo(file).size(), QFileInfo(other).size());
    visit({file});
    ASSERT_EQ(idleSessionCount(), 1);
    {
        QFile from(other), to(file);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        ASSERT_TRUE(to.open(QIODevice::ReadWrite));   // in place, no truncation: the size stays
        ASSERT_EQ(to.write(from.readAll()), from.size());
    }
    Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
    Database db = w.openDatabase(file);
    EXPECT_TRUE(tookIdleSession(w));
    EXPECT_EQ(firstTag(db), 2) << "the idle connection's cached pages were read";
    w.close();
}

}   // namespace
