// Repair and compact of a job-site database: the notice, the backup, the compacted database in
// its place, and the refusals that leave the database untouched.

#include "jobsite_fixture.h"

#include "jobsite/frmUtilRCD.h"
#include "platform/ui/keys.h"
#include "platform/ui/pathtext.h"
#include "support/otheruser.h"
#include "support/waits.h"

#include <QProcess>
#include <QStandardPaths>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

using namespace jstest;
using namespace rt::ui;

namespace {

// What happened to the names in a folder while it was watched: "deleted NAME", "moved NAME"
// (renamed away) and "replaced NAME" (another file renamed onto the name).
class FolderWatch {
public:
    explicit FolderWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~FolderWatch() { ::close(fd_); }
    QStringList events()
    {
        QStringList out;
        alignas(inotify_event) char buf[8192];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                const QString name = e->len ? QString::fromLocal8Bit(e->name) : QString();
                if (e->mask & IN_DELETE) out << "deleted " + name;
                if (e->mask & IN_MOVED_FROM) out << "moved " + name;
                if (e->mask & IN_MOVED_TO) out << "replaced " + name;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return out;
    }

private:
    int fd_;
};

class CompactTest : public JobSiteTest {
protected:
    std::unique_ptr<frmUtilRCD> win;

    void SetUp() override
    {
        JobSiteTest::SetUp();
        rt::schema::createDatabase(main(), "MAIN");
        QList<Row> rows;
        for (int i = 1; i <= 40; ++i)
            rows << Row{{"CONO", Value::integer(i)}, {"CONAME", QString("COMPANY %1").arg(i)}};
        addRows(main(), "COLIST", rows);
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    QString main() const { return f.inSite("MAIN.mdb"); }
    void open()
    {
        win = std::make_unique<frmUtilRCD>();
        win->strDATAPATH = f.site;
        win->strOLDDBText = "MAIN.mdb";
        win->strNEWDBText = "MAINNEW.mdb";
        win->strBAKDBText = "MAINBKUP.mdb";
        win->strDBDESC = "This Database Contains Company, Job Number, Cost Codes, etc.";
        d.show(*win);
    }
    // A file of the site as messages and labels show it.
    QString path(const QString& file) const { return rt::ui::pathText(f.site, file); }
};

TEST_F(CompactTest, ShowsTheNoticeThePathAndTheDescription)
{
    open();
    EXPECT_EQ(d.text("lblNotice"),
              "This utility will repair and compact the database. Once this process has started it must finish "
              "or else the database may be rendered unusable. For this reason this utility will make a copy of "
              "the file MAIN.mdb called MAINBKUP.mdb as a precaution before starting this process.");
    EXPECT_EQ(d.text("lblDBNAME"), path("MAIN.mdb"));
    EXPECT_EQ(d.text("lblDBDESC"), "This Database Contains Company, Job Number, Cost Codes, etc.");
    EXPECT_FALSE(d.visible("lblStatus"));
    EXPECT_FALSE(d.visible("lblHStatus"));
}

TEST_F(CompactTest, AFirstRunLeavesTheCompactedDatabaseAndItsBackup)
{
    open();
    d.answer(vbOK, "Repair & Compact Finished", "Finished Compacting Database: " + path("MAIN.mdb"));
    d.click("cmdBegin");
    EXPECT_EQ(d.lastBox().icon(), vbInformation);
    EXPECT_EQ(rowsOf(main(), "COLIST").size(), 40);
    EXPECT_EQ(rowsOf(f.inSite("MAINBKUP.mdb"), "COLIST").size(), 40);
    EXPECT_FALSE(QFile::exists(f.inSite("MAINNEW.mdb")));
    EXPECT_EQ(d.text("lblStatus"), "Finished...");
    EXPECT_EQ(d.text("lblDBNAME"), path("MAIN.mdb"));   // shown as before the run
    EXPECT_FALSE(d.visible("cmdBegin"));
    d.key(vbKeyEscape);
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(CompactTest, TheCompactedDatabaseTakesTheDatabasesPlaceInOneStep)
{
    open();
    FolderWatch watch(f.site);
    d.answer(vbOK, "Repair & Compact Finished");
    d.click("cmdBegin");
    const QStringList events = watch.events();
    // Never deleted nor moved away, so at no moment is the job site without its database.
    EXPECT_TRUE(events.contains("replaced MAIN.mdb")) << events.join(", ").toStdString();
    EXPECT_FALSE(events.contains("deleted MAIN.mdb")) << events.join(", ").toStdString();
    EXPECT_FALSE(events.contains("moved MAIN.mdb")) << events.join(", ").toStdString();
    EXPECT_EQ(rowsOf(main(), "COLIST").size(), 40);
    // Nothing but the database and its backup is left to see.
    EXPECT_EQ(QDir(f.site).entryList(QDir::Files), QStringList({"MAIN.mdb", "MAINBKUP.mdb"}));
}

TEST_F(CompactTest, AnOldBackupAndAStaleCopyAreReplaced)
{
    for (const char* stale : {"MAINBKUP.mdb", "MAINNEW.mdb"}) {
        QFile file(f.inSite(stale));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    open();
    d.answer(vbOK, "Repair & Compact Finished");
    d.click("cmdBegin");
    EXPECT_EQ(rowsOf(f.inSite("MAINBKUP.mdb"), "COLIST").size(), 40);
    EXPECT_FALSE(QFile::exists(f.inSite("MAINNEW.mdb")));
    EXPECT_EQ(rowsOf(main(), "COLIST").size(), 40);
}

TEST_F(CompactTest, ADatabaseInUseIsRefusedUntouched)
{
    // Another session is in the middle of a change.
    rt::test::OtherUser(main()).holding(
        [](rt::db::Database& db) {
            auto rs = db.openRecordset("COLIST", rt::db::Table, 0, rt::db::Pessimistic);
            rs.edit();
            rs["CONAME"].setValue("CHANGING");
            rs.update();
        },
        [&] {
            open();
            d.answer(vbOK, "Cannot Repair and Compact");
            d.click("cmdBegin");
            EXPECT_TRUE(d.lastBox().text.contains("is in use."));
            EXPECT_FALSE(QFile::exists(f.inSite("MAINBKUP.mdb")));
            EXPECT_FALSE(QFile::exists(f.inSite("MAINNEW.mdb")));
            EXPECT_TRUE(d.visible("cmdBegin"));
        });

    // Once the other user is done, the same opening can run.
    d.answer(vbOK, "Repair & Compact Finished");
    d.click("cmdBegin");
    EXPECT_EQ(rowsOf(main(), "COLIST").size(), 40);
}

TEST_F(CompactTest, ADatabaseMerelyOpenElsewhereIsRefused)
{
    // Another user has the database open, changing nothing at the moment.
    auto other = rt::db::Workspace::create("wksOTHER");
    auto db = other.openDatabase(main());

    open();
    d.answer(vbOK, "Cannot Repair and Compact");
    d.click("cmdBegin");
    EXPECT_TRUE(d.lastBox().text.contains("is in use."));
    EXPECT_FALSE(QFile::exists(f.inSite("MAINBKUP.mdb")));
    other.close();

    d.answer(vbOK, "Repair & Compact Finished");
    d.click("cmdBegin");
    // Afterwards it opens again.
    EXPECT_EQ(rowsOf(main(), "COLIST").size(), 40);
}

TEST_F(CompactTest, AMissingDatabaseIsRefused)
{
    QFile::remove(main());
    open();
    d.answer(vbOK, "Cannot Repair and Compact", "Cannot find the database file: \r\n" + path("MAIN.mdb"));
    d.click("cmdBegin");
    EXPECT_FALSE(QFile::exists(f.inSite("MAINBKUP.mdb")));
    EXPECT_TRUE(d.visible("cmdBegin"));
}

TEST_F(CompactTest, ADamagedDatabaseIsRebuiltFromWhatCanBeReadAndTheLossIsTold)
{
    QList<Row> more;
    for (int i = 41; i <= 400; ++i)
        more << Row{{"CONO", Value::integer(i)}, {"CONAME", QString("COMPANY %1").arg(i)}, {"ADDRESS1", QString(40, 'a')}};
    addRows(main(), "COLIST", more);
    ASSERT_TRUE(rt::test::damagePage(main(), "COLIST"));
    open();
    d.answer(vbOK, "Repair & Compact Finished");
    d.answer(vbOK, "Repair & Compact Finished", "Finished Compacting Database: " + path("MAIN.mdb"));
    d.click("cmdBegin");
    ASSERT_EQ(d.boxes().size(), 2);
    const rt::test::BoxRecord told = d.boxes().first();
    EXPECT_EQ(told.icon(), vbExclamation);
    EXPECT_TRUE(told.text.contains(main())) << told.text.toStdString();
    const int left = int(rowsOf(main(), "COLIST").size());
    EXPECT_GT(left, 300);
    EXPECT_LT(left, 400);
    EXPECT_TRUE(told.text.contains(QString("Rows that could not be read: %1 of 400").arg(400 - left)))
        << told.text.toStdString();
    // The damaged file is kept beside the database and its backup.
    const QStringList kept = QDir(f.site).entryList({"MAIN.damaged-*.mdb"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(told.text.contains(kept.first()));
    EXPECT_TRUE(QFile::exists(f.inSite("MAINBKUP.mdb")));
    EXPECT_FALSE(QFile::exists(f.inSite("MAINNEW.mdb")));
    EXPECT_EQ(d.text("lblStatus"), "Finished...");
}

TEST_F(CompactTest, ADamagedFieldListIsRebuiltFromTheJobSitesDefinitions)
{
    ASSERT_TRUE(rt::test::damagePage(main(), "_rt_fields"));
    open();
    d.answer(vbOK, "Repair & Compact Finished");
    d.answer(vbOK, "Repair & Compact Finished");
    d.click("cmdBegin");
    EXPECT_TRUE(d.boxes().first().text.contains("Rows that could not be read: 0 of"))
        << d.boxes().first().text.toStdString();
    auto ws = rt::db::Workspace::create("wksCHECK");
    auto t = ws.openDatabase(main()).tableDefs()["COLIST"];
    EXPECT_EQ(t.fields()["CONO"].type(), rt::db::FieldType::Integer);   // not merely a whole number
    EXPECT_EQ(t.fields()["CONAME"].size(), 50);
    EXPECT_EQ(t.recordCount(), 40);
    ws.close();
}

// What another tool leaves is mended by "Repair and compact" so that the program finds every row
// again: an empty text in a company's number (the tool's triggers dropped) reads as no number, and
// after the repair the numbers' index walks every company once; a table the tool renamed is back
// under its own name with its rows, and the box says so.
TEST_F(CompactTest, AfterTheRepairEveryCompanyIsWalkedOnceAndARenamedTableIsBack)
{
    const QString tool = QStandardPaths::findExecutable("sqlite3");
    ASSERT_FALSE(tool.isEmpty()) << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    const struct {
        const char* what;
        QStringList runs;   // each by a run of the tool of its own
        const char* said;
    } cases[] = {
        {"an empty number, the triggers dropped",
         {"PRAGMA writable_schema=1; DELETE FROM sqlite_schema WHERE type='trigger' AND tbl_name='COLIST'",
          "UPDATE COLIST SET CONO='' WHERE CONO=20"},
         "Rows that could not be read: 0 of 40."},
        {"the table renamed",
         {"ALTER TABLE COLIST RENAME TO COLIST_OLD"},
         "The table COLIST, found renamed COLIST_OLD, was rebuilt under its own name."},
    };
    QFile::remove(f.inSite("PLAIN.mdb"));
    ASSERT_TRUE(QFile::copy(main(), f.inSite("PLAIN.mdb")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::db::closeIdleSessions();
        QFile::remove(main());
        ASSERT_TRUE(QFile::copy(f.inSite("PLAIN.mdb"), main()));
        for (const QString& sql : c.runs) {
            QProcess other;
            other.start(tool, {main(), sql});
            ASSERT_TRUE(other.waitForFinished(rt::test::kHelperWaitMs));
            ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
        }
        open();
        d.answer(vbOK, "Repair & Compact Finished");
        d.answer(vbOK, "Repair & Compact Finished");
        d.click("cmdBegin");
        ASSERT_EQ(d.boxes().size(), 2);
        EXPECT_TRUE(d.boxes().first().text.contains(QLatin1String(c.said))) << d.boxes().first().text.toStdString();
        d.clearBoxes();
        win->unload();
        // the companies as a list reads them, by their numbers
        auto ws = rt::db::Workspace::create("wksCHECK");
        auto rs = ws.openDatabase(main()).openRecordset("COLIST");
        rs.setIndex("CONO");
        QStringList names;
        for (int i = 0; !rs.eof() && i < 100; rs.moveNext(), ++i) {
            rs["CONO"].value();
            names << rs["CONAME"].value().toString();
        }
        ws.close();
        EXPECT_EQ(names.size(), 40) << names.join(", ").toStdString();
        names.removeDuplicates();
        EXPECT_EQ(names.size(), 40);
    }
}

// A catalogue row damaged (another tool's write into the engine's own list of fields) disagrees
// with the table's own definitions: the repair keeps every field under the program's name, kind
// and size, and every value reads as before; so does a table whose text SQLite cannot read.
TEST_F(CompactTest, ADamagedDefinitionKeepsEveryFieldAndValueAsTheProgramDefinesThem)
{
    const QString tool = QStandardPaths::findExecutable("sqlite3");
    ASSERT_FALSE(tool.isEmpty()) << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    const struct {
        const char* what;
        QString sql;
    } cases[] = {
        {"a size set to 1", "UPDATE _rt_fields SET size=1 WHERE name='CONAME'"},
        {"two kinds traded",
         "UPDATE _rt_fields SET type=(SELECT sum(type) FROM _rt_fields WHERE name IN ('CONO','CONAME'))-type "
         "WHERE name IN ('CONO','CONAME')"},
        {"a name changed", "UPDATE _rt_fields SET name='CONAMF' WHERE name='CONAME'"},
        {"a table text that no longer parses",
         "PRAGMA writable_schema=1; UPDATE sqlite_schema SET sql=replace(sql, "
         "'\"CONAME\", \"ADDRESS1\"', '\"CONAME\",,\"ADDRESS1\"') WHERE name='COLIST'"},
    };
    const QList<RowMap> before = rowsOf(main(), "COLIST");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::db::closeIdleSessions();
        const QString file = f.inSite(QString("CASE%1.mdb").arg(int(&c - cases)));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(main(), file));
        QProcess other;
        other.start(tool, {file, c.sql});
        ASSERT_TRUE(other.waitForFinished(rt::test::kHelperWaitMs));
        ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
        QFile::remove(main());
        ASSERT_TRUE(QFile::copy(file, main()));
        open();
        d.answer(vbOK, "Repair & Compact Finished");
        d.answer(vbOK, "Repair & Compact Finished");
        d.click("cmdBegin");
        ASSERT_EQ(d.boxes().size(), 2);
        EXPECT_TRUE(d.boxes().first().text.contains("Rows that could not be read: 0 of 40."))
            << d.boxes().first().text.toStdString();
        EXPECT_FALSE(d.boxes().first().text.contains("cannot be read as their fields' kinds"))
            << d.boxes().first().text.toStdString();
        d.clearBoxes();
        win->unload();
        EXPECT_EQ(rowsOf(main(), "COLIST"), before);
        auto ws = rt::db::Workspace::create("wksCHECK");
        auto t = ws.openDatabase(main()).tableDefs()["COLIST"];
        EXPECT_EQ(t.fields()["CONO"].type(), rt::db::FieldType::Integer);
        EXPECT_EQ(t.fields()["CONAME"].type(), rt::db::FieldType::Text);
        EXPECT_EQ(t.fields()["CONAME"].size(), 50);
        ws.close();
    }
}

TEST_F(CompactTest, ACompactThatFailsLeavesTheDatabaseAsItWas)
{
    QFile::remove(main());
    QFile bad(main());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    open();
    d.answer(vbOK, "Repair & Compact Stopped");
    d.click("cmdBegin");
    EXPECT_TRUE(d.lastBox().text.contains("is unchanged."));
    QFile after(main());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray(4096, 'x'));
    EXPECT_FALSE(QFile::exists(f.inSite("MAINNEW.mdb")));
    EXPECT_EQ(d.text("lblStatus"), "Stopped...");
    d.click("cmdExit");
    EXPECT_FALSE(win->isLoaded());
}

}   // namespace
