// The network folder, the user name and the user numbers.

#include "net_fixture.h"

#include "net/qvnet.h"

#include "platform/db/error.h"
#include "platform/ui/pathtext.h"

#include <QSet>

using namespace nettest;
using rt::ui::vbCritical;
using rt::ui::vbOK;

namespace {

// Checks how qvNetPath finds CVLNET.mdb through the folder stored in NETPATH.mdb, how qvUserName
// turns the login name into an answer, and how qvGetUSERTAG hands out user numbers. The path tests
// begin with an empty NETPATH table and no network database, and build what each case needs. The
// number tests begin with both in place and read USERLIST and NETTAGS back after the calls. The
// last one lets two processes add users at once.
const QString kNetPathMissing = QStringLiteral(
    "The database NETPATH.mdb is missing.\r\n\r\nThis database must be located in\r\n"
    "the same folder as the application file (*.exe).");

// The path must be spelled as the box shows it, so a caller with a drive path passes it through
// pathText first.
QString cannotAccess(const QString& path)
{
    return QStringLiteral("Cannot Find the Database: ") + path +
           QStringLiteral("\r\n\r\nFind the correct location for CVLNET.mdb and update your Network Database "
                          "Location setting.");
}

// Does not build on NetTest, whose SetUp already stores a folder and creates CVLNET.mdb; these
// tests need both absent at the start.
class NetPathTest : public ::testing::Test {
protected:
    Folders f;
    rt::test::Driver d;

    void SetUp() override
    {
        f.makeProgramDb(QStringLiteral("NETPATH"));
        // qvNetPath is given no folder, so it finds NETPATH.mdb through the current one.
        d.setCurrentFolder(f.program);
    }
    // Adds a row and replaces none, so a test calls it once, while the table is still empty.
    void setPath(const Value& path) const
    {
        addRow(f.inProgram(QStringLiteral("NETPATH.mdb")), QStringLiteral("NETPATH"), {{QStringLiteral("Path"), path}});
    }
    QList<QMap<QString, Value>> pathRows() const
    {
        return rowsOf(f.inProgram(QStringLiteral("NETPATH.mdb")), QStringLiteral("NETPATH"));
    }
};

TEST_F(NetPathTest, AnEmptyTableGainsTheDefaultFolderWhichIsThenLookedIn)
{
    d.answer(vbOK, QStringLiteral("Cannot Access"),
             cannotAccess(rt::ui::pathText(QStringLiteral("C:\\CVLDATA\\CVLNET\\CVLNET.mdb"))));
    // The call fails because the default folder does not exist yet, but the row it added stays.
    EXPECT_EQ(qvNetPath(false), "ERROR");
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    ASSERT_EQ(pathRows().size(), 1);
    EXPECT_EQ(pathRows()[0]["Path"], Value("C:\\CVLDATA\\CVLNET"));

    // The place under the home folder that the drive path C:\CVLDATA\CVLNET stands for.
    QDir().mkpath(QDir(f.home).filePath(QStringLiteral("CVLDATA/CVLNET")));
    rt::schema::createDatabase(QStringLiteral("C:\\CVLDATA\\CVLNET\\CVLNET.mdb"), QStringLiteral("CVLNET"));
    EXPECT_EQ(qvNetPath(false), "C:\\CVLDATA\\CVLNET\\CVLNET.mdb");
    // The second call uses the stored row and adds no other.
    EXPECT_EQ(pathRows().size(), 1);
}

TEST_F(NetPathTest, AFolderWithOrWithoutItsLastBackslashGivesOnePath)
{
    for (const QString& stored : {QStringLiteral("C:\\NET\\"), QStringLiteral("C:\\NET"), QStringLiteral("  C:\\NET  ")}) {
        // New folders on each turn, so that each NETPATH table holds just the one spelling under
        // test.
        Folders here;
        here.makeProgramDb(QStringLiteral("NETPATH"));
        addRow(here.inProgram(QStringLiteral("NETPATH.mdb")), QStringLiteral("NETPATH"),
               {{QStringLiteral("Path"), stored}});
        QDir().mkpath(QDir(here.home).filePath(QStringLiteral("NET")));
        rt::schema::createDatabase(QDir(here.home).filePath(QStringLiteral("NET/CVLNET.mdb")), QStringLiteral("CVLNET"));
        d.setCurrentFolder(here.program);
        // Outer blanks are dropped and exactly one backslash joins folder and file, so all three
        // spellings give the same path.
        EXPECT_EQ(qvNetPath(true), "C:\\NET\\CVLNET.mdb") << stored.toStdString();
    }
}

TEST_F(NetPathTest, ABlankFolderIsReplacedForGoodByTheCurrentFolder)
{
    setPath(QStringLiteral("   "));
    rt::schema::createDatabase(f.inProgram(QStringLiteral("CVLNET.mdb")), QStringLiteral("CVLNET"));
    // The answer and the stored row are both compared with Qt's own spelling of the current
    // folder, hence the forward slash before the file name.
    const QString here = QDir::currentPath();
    EXPECT_EQ(qvNetPath(false), here + QStringLiteral("/CVLNET.mdb"));
    EXPECT_EQ(pathRows()[0]["Path"], Value(here));
}

TEST_F(NetPathTest, AnUnreachableNetworkFolderIsBlankWhenQuietAndAnErrorOtherwise)
{
    setPath(f.net);
    // The quiet answer is a single blank, not an empty string, so a caller testing for emptiness
    // would miss it.
    EXPECT_EQ(qvNetPath(true), " ");
    EXPECT_TRUE(d.boxes().isEmpty());
    d.answer(vbOK, QStringLiteral("Cannot Access"), cannotAccess(f.net + QStringLiteral("/CVLNET.mdb")));
    EXPECT_EQ(qvNetPath(false), "ERROR");
}

TEST_F(NetPathTest, AMissingPathDatabaseIsReportedEvenToAQuietCaller)
{
    QFile::remove(f.inProgram(QStringLiteral("NETPATH.mdb")));
    for (bool quiet : {true, false}) {
        d.answer(vbOK, QStringLiteral("ERROR"), kNetPathMissing);
        // Being quiet covers only an unreachable CVLNET.mdb. Without NETPATH.mdb the answer is
        // "ERROR" and the box appears either way.
        EXPECT_EQ(qvNetPath(quiet), "ERROR");
        EXPECT_EQ(d.lastBox().icon(), vbCritical);
    }
}

TEST_F(NetPathTest, ADamagedPathDatabaseIsAProcessingError)
{
    // The file exists but cannot be opened as a database, which takes another route than a missing
    // file: a different box, again shown to a quiet caller.
    writeFile(f.inProgram(QStringLiteral("NETPATH.mdb")), "not a database at all");
    d.answer(vbOK, QStringLiteral("Error During Processing"));
    EXPECT_EQ(qvNetPath(true), "ERROR");
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error Encountered In Form: qvNetPath \r\nError: 3343")))
        << d.lastBox().text.toStdString();
}

// ---- the user name

class ThrowingDriver : public rt::test::Driver {
public:
    // Fails where the login name is asked for, to reach the error branch of qvUserName.
    QString userName() override { throw rt::db::Error(5, QStringLiteral("Invalid procedure call")); }
};

TEST(UserName, IsTheLoginNameCutAtANul)
{
    rt::test::Driver d;
    struct Case {
        QString login;
        QString answer;
    };
    // An empty login name comes back empty; "Guest" is kept for errors. In the last case "ab",
    // NUL, "cd" is cut to "ab".
    const QList<Case> cases = {
        {QStringLiteral("jsmith"), QStringLiteral("jsmith")},
        {QString(), QString()},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        d.setUserName(c.login);
        EXPECT_EQ(qvUserName(), c.answer);
    }
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST(UserName, AnErrorOfTheSystemCallGivesGuestAfterABox)
{
    ThrowingDriver d;
    // The error number and its description follow each other with no space between.
    d.answer(vbOK, QString(), QStringLiteral("Error in Function qvUserName() 5Invalid procedure call"));
    EXPECT_EQ(qvUserName(), "Guest");
    EXPECT_EQ(d.lastBox().icon(), 0);
    EXPECT_EQ(d.lastBox().buttons(), rt::ui::vbOKOnly);
}

// ---- user numbers

class UserTagTest : public NetTest {
protected:
    QList<QMap<QString, Value>> users() const { return rowsOf(f.netDb(), QStringLiteral("USERLIST")); }
    // NETTAGS holds one row, whose USERTAG is the next number to give out, not the last one given.
    QList<QMap<QString, Value>> counter() const { return rowsOf(f.netDb(), QStringLiteral("NETTAGS")); }
};

TEST_F(UserTagTest, NewUsersAreNumberedFromOneInTheOrderTheyAreSeen)
{
    // With both tables empty the first user gets 1, and the counter row is created at 2.
    EXPECT_EQ(qvGetUSERTAG(QStringLiteral("jsmith")), 1);
    EXPECT_EQ(counter()[0]["USERTAG"], Value::longValue(2));
    // A name in the second argument takes the place of the first, so "ignored" is never listed.
    EXPECT_EQ(qvGetUSERTAG(QStringLiteral("ignored"), QStringLiteral("mjones")), 2);
    ASSERT_EQ(users().size(), 2);
    EXPECT_EQ(users()[1]["USERTAG"], Value::longValue(2));
    EXPECT_EQ(users()[1]["UserName"], Value("mjones"));
    EXPECT_TRUE(users()[1]["REMARKS"].isNull());
    EXPECT_TRUE(users()[1]["ADMIN"].isNull());
    EXPECT_EQ(counter().size(), 1);
    EXPECT_EQ(counter()[0]["USERTAG"], Value::longValue(3));
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(UserTagTest, AListedUserKeepsTheNumberWhateverTheLetterCase)
{
    addUser(7, QStringLiteral("jsmith"));
    // The counter is set past the listed user's 7, as it would stand after normal use. Staying at
    // 8 shows that finding a listed user takes no number.
    addRow(f.netDb(), QStringLiteral("NETTAGS"), {{QStringLiteral("USERTAG"), Value::longValue(8)}});
    // Unlike the names in record locks, user names match here whatever their case.
    EXPECT_EQ(qvGetUSERTAG(QStringLiteral("JSmith")), 7);
    EXPECT_EQ(qvGetUSERTAG(QStringLiteral("jsmith")), 7);
    EXPECT_EQ(users().size(), 1);
    EXPECT_EQ(counter()[0]["USERTAG"], Value::longValue(8));
}

TEST_F(UserTagTest, WithoutANetworkDatabaseTheNumberIsZero)
{
    QFile::remove(f.netDb());
    d.answer(vbOK, QStringLiteral("Cannot Access"));
    // Zero is free to mean "no number", since real ones start at 1.
    EXPECT_EQ(qvGetUSERTAG(QStringLiteral("jsmith")), 0);
    EXPECT_EQ(d.boxes().size(), 1);

    QFile::remove(f.inProgram(QStringLiteral("NETPATH.mdb")));
    EXPECT_EQ(qvGetUSERTAG(QStringLiteral("jsmith")), 0);
    EXPECT_EQ(d.boxes().size(), 1);   // no box without "NETPATH.mdb"
}

TEST_F(UserTagTest, AnEngineFailureReachesTheCaller)
{
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        ws.openDatabase(f.netDb()).tableDefs().remove(QStringLiteral("NETTAGS"));
        ws.close();
    }
    EXPECT_THROW(qvGetUSERTAG(QStringLiteral("jsmith")), rt::db::Error);
    // The failed call must not leave a user listed without a number from the counter.
    EXPECT_TRUE(users().isEmpty());
}

TEST_F(UserTagTest, TwoSessionsAddingUsersAtOnceNeverShareANumber)
{
    // Each session brings four names of its own and four that both bring, over several rounds.
    const QStringList shared = {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"), QStringLiteral("s4")};
    QList<QStringList> sessions;
    for (const char* who : {"a", "b"}) {
        QStringList args = {QStringLiteral("usertag"), f.program, QStringLiteral("3")};
        // The arguments alternate, for example a1 s1 a2 s2, so both sessions ask for the shared
        // names at about the same time. Rounds two and three ask for names already listed.
        for (int i = 1; i <= 4; ++i) args << QString::fromLatin1(who) + QString::number(i) << shared[i - 1];
        sessions << args;
    }
    QMap<QString, QSet<int>> numbers;
    // The busy writer holds back the first writes, so both sessions can find the table empty and
    // compete for the same numbers.
    for (const auto& lines : runSessions(sessions, f.netDb(), QStringLiteral("MODULES"))) {
        for (const QByteArray& line : lines) {
            const QList<QByteArray> w = line.split(' ');
            // Keeps lines such as "USER s1 5" and skips the empty piece after the last line break.
            if (w.size() == 3 && w[0] == "USER") numbers[QString::fromLatin1(w[1])].insert(w[2].toInt());
        }
    }
    // Four names from a, four from b and four shared make 12.
    ASSERT_EQ(numbers.size(), 12);
    QSet<int> all;
    for (auto it = numbers.begin(); it != numbers.end(); ++it) {
        // A shared name must get the same number from both sessions in all rounds.
        EXPECT_EQ(it.value().size(), 1) << "user " << it.key().toStdString() << " got several numbers";
        // A set drops duplicates, so two users with one number would leave fewer than 12 here.
        all += it.value();
    }
    EXPECT_EQ(all.size(), 12) << "two users share a number";
    EXPECT_EQ(users().size(), 12);
    // Twelve users from 1 upward leave 13 as the next number, so none was skipped.
    EXPECT_EQ(counter()[0]["USERTAG"], Value::longValue(13));
}

}   // namespace
