// The network settings and user settings dialogs, driven as a user would.

#include "net_fixture.h"

#include "net/frmNETSET.h"
#include "net/frmUSERSET.h"
#include "platform/ui/keys.h"
#include "platform/ui/pathtext.h"

using namespace nettest;
using rt::ui::vbCritical;
using rt::ui::vbInformation;
using rt::ui::vbOK;

namespace {

// ---- frmNETSET

class NetSetTest : public NetTest {
protected:
    // Kept by the fixture, so that a test can still ask for its state after the window has closed.
    frmNETSET form;

    void open()
    {
        // Set before the window loads, since the load uses it to find the module's own path
        // database, RGTPATH.mdb for RGT.
        form.strMODULEID = QStringLiteral("RGT");
        d.show(form);
    }
    QString netPathDb() const { return f.inProgram(QStringLiteral("NETPATH.mdb")); }
    QList<QMap<QString, Value>> pathRows() const { return rowsOf(netPathDb(), QStringLiteral("NETPATH")); }
    QList<QMap<QString, Value>> users() const { return rowsOf(f.netDb(), QStringLiteral("USERLIST")); }
    void setStoredPath(const QString& path) const
    {
        // Making the database again drops the row it had, so the given folder is the only one
        // stored.
        QFile::remove(netPathDb());
        f.makeProgramDb(QStringLiteral("NETPATH"));
        addRow(netPathDb(), QStringLiteral("NETPATH"), {{QStringLiteral("Path"), path}});
    }
};

// The number is found although the case differs, while the label keeps the name as the system
// gives it. The boxes for a change stay hidden until one is begun.
TEST_F(NetSetTest, ShowsTheUserTheirNumberAndTheNetworkFolder)
{
    d.setUserName(QStringLiteral("JSmith"));
    addUser(6, QStringLiteral("jsmith"));
    open();
    EXPECT_EQ(form.caption(), "Network Settings Location - Rigtally");
    EXPECT_EQ(d.text("lblUSERNAME"), "JSmith");
    EXPECT_EQ(d.text("lblUSERTAG"), "6");
    EXPECT_EQ(d.text("lblNETPATH"), f.net);
    EXPECT_FALSE(d.visible("txtNETPATH"));
    EXPECT_FALSE(d.visible("cmdSelectPath"));
    EXPECT_TRUE(d.boxes().isEmpty());
}

// The copy arrives with a table named RGTPATH, which has to become NETPATH for later openings to
// find it. The folder in it holds no network database here, hence the box and the blank number.
TEST_F(NetSetTest, WithoutAPathDatabaseTheModulesOwnIsCopiedAndItsFolderShown)
{
    QFile::remove(netPathDb());
    f.makeProgramDb(QStringLiteral("RGTPATH"));
    addRow(f.inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH"),
           {{QStringLiteral("Path"), QStringLiteral("C:\\CVLDATA\\CVLDEMO")}});
    d.answer(vbOK, QStringLiteral("Cannot Access"));
    open();
    EXPECT_EQ(d.text("lblNETPATH"), "C:\\CVLDATA\\CVLDEMO");
    EXPECT_EQ(d.text("lblUSERTAG"), "");
    EXPECT_EQ(pathRows().size(), 1);
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    EXPECT_TRUE(ws.openDatabase(netPathDb()).tableDefs().contains(QStringLiteral("NETPATH")));
}

TEST_F(NetSetTest, AnEmptyPathTableStoresAndShowsTheCurrentFolder)
{
    QFile::remove(netPathDb());
    f.makeProgramDb(QStringLiteral("NETPATH"));
    rt::schema::createDatabase(f.inProgram(QStringLiteral("CVLNET.mdb")), QStringLiteral("CVLNET"));
    open();
    EXPECT_EQ(d.text("lblNETPATH"), QDir::currentPath());
    EXPECT_EQ(d.text("lblUSERTAG"), "<none>");
    EXPECT_EQ(pathRows()[0]["Path"], Value(QDir::currentPath()));
}

// Only the label loses the backslash; opening the window does not rewrite the stored row.
TEST_F(NetSetTest, AFolderEndingInABackslashIsShownWithoutItAndStoredWithIt)
{
    setStoredPath(QStringLiteral("C:\\NET\\"));
    d.answer(vbOK, QStringLiteral("Cannot Access"));
    open();
    EXPECT_EQ(d.text("lblNETPATH"), "C:\\NET");
    EXPECT_EQ(pathRows()[0]["Path"], Value("C:\\NET\\"));
}

// The number is taken from the counter in NETTAGS, which holds the next one to give: user 1 is
// added and the counter goes to 2. The name is stored in lower case, whatever the system's
// spelling.
TEST_F(NetSetTest, AddingANewUserTakesTheNextNumber)
{
    d.setUserName(QStringLiteral("MJones"));
    open();
    EXPECT_EQ(d.text("lblUSERTAG"), "<none>");
    d.answer(vbOK, QStringLiteral("User List Updated"),
             QStringLiteral("The User Name: mjones\r\nhas been added to the list of users."));
    d.click("cmdAdd");
    EXPECT_EQ(d.lastBox().icon(), vbInformation);
    EXPECT_EQ(d.text("lblUSERTAG"), "1");
    EXPECT_EQ(d.focused(), "cmdExit");
    ASSERT_EQ(users().size(), 1);
    EXPECT_EQ(users()[0]["USERTAG"], Value::longValue(1));
    EXPECT_EQ(users()[0]["UserName"], Value("mjones"));
    EXPECT_EQ(users()[0]["REMARKS"], Value("Added on: 3/15/2021"));
    EXPECT_EQ(users()[0]["ADMIN"], Value(false));
    EXPECT_EQ(rowsOf(f.netDb(), QStringLiteral("NETTAGS"))[0]["USERTAG"], Value::longValue(2));
}

// JSmith and jsmith are the same user, so the second is refused and the list keeps its one row.
TEST_F(NetSetTest, AListedUserIsNotAddedAgain)
{
    d.setUserName(QStringLiteral("JSmith"));
    addUser(6, QStringLiteral("jsmith"));
    open();
    d.answer(vbOK, QStringLiteral("Cannot Update Record"),
             QStringLiteral("Duplicate User Name Detected.\r\nThe User Name you have entered already exists."));
    d.click("cmdAdd");
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(users().size(), 1);
}

TEST_F(NetSetTest, ABlankUserNameIsNotAdded)
{
    d.setUserName(QString());
    open();
    d.answer(vbOK, QStringLiteral("Cannot Update Record"), QStringLiteral("Empty User Name Detected"));
    d.click("cmdAdd");
    EXPECT_TRUE(users().isEmpty());
}

// The two buttons change their meaning during a change: cmdNETPATH saves and cmdAdd cancels, while
// Exit is hidden. Outer blanks are cut from the typed folder, but the backslash at its end stays.
TEST_F(NetSetTest, ChangingTheLocationStoresTheFolderAsTyped)
{
    open();
    d.click("cmdNETPATH");
    EXPECT_EQ(d.text("cmdNETPATH"), "&Update Location Setting");
    EXPECT_EQ(d.text("cmdAdd"), "&Cancel");
    EXPECT_FALSE(d.visible("cmdExit"));
    EXPECT_TRUE(d.visible("cmdSelectPath"));
    EXPECT_EQ(d.focused(), "txtNETPATH");
    EXPECT_EQ(d.text("txtNETPATH"), f.net);
    d.type("txtNETPATH", "  C:\\ELSEWHERE\\  ");
    d.click("cmdNETPATH");
    EXPECT_EQ(d.text("lblNETPATH"), "C:\\ELSEWHERE\\");
    EXPECT_EQ(d.text("cmdNETPATH"), "&Change Location (Path)");
    EXPECT_EQ(d.text("cmdAdd"), "&Add this User to List");
    EXPECT_TRUE(d.visible("cmdExit"));
    EXPECT_FALSE(d.visible("txtNETPATH"));
    EXPECT_EQ(d.focused(), "cmdExit");
    EXPECT_EQ(pathRows()[0]["Path"], Value("C:\\ELSEWHERE\\"));

    // Nothing checked it: the next opening cannot reach the network database.
    d.click("cmdExit");
    // A new form object loads from the stored row, so it shows what the change left behind.
    frmNETSET again;
    again.strMODULEID = QStringLiteral("RGT");
    d.answer(vbOK, QStringLiteral("Cannot Access"));
    d.show(again);
    EXPECT_EQ(d.text("lblUSERTAG"), "");
}

TEST_F(NetSetTest, AFolderLongerThanTheSettingHoldsIsRefusedWithAMessage)
{
    open();
    d.click("cmdNETPATH");
    // Three characters for the drive and 302 letters make the 305 that the message must name.
    const QString tooLong = QStringLiteral("C:\\") + QString(302, u'A');
    d.type("txtNETPATH", tooLong);
    EXPECT_EQ(d.text("txtNETPATH"), tooLong);   // typed whole, never cut
    d.answer(vbOK, QStringLiteral("Location Too Long"));
    d.click("cmdNETPATH");
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("305 characters")));
    EXPECT_TRUE(d.visible("txtNETPATH"));
    EXPECT_EQ(d.focused(), "txtNETPATH");
    // The refusal comes before the write, and the box stays open with the focus in it so that the
    // folder can be shortened.
    EXPECT_EQ(pathRows()[0]["Path"], Value(f.net));

    // 255 characters fit.
    d.type("txtNETPATH", tooLong.left(255));
    d.click("cmdNETPATH");
    EXPECT_EQ(pathRows()[0]["Path"], Value(tooLong.left(255)));
}

TEST_F(NetSetTest, CancelKeepsTheStoredFolder)
{
    open();
    d.click("cmdNETPATH");
    d.type("txtNETPATH", "C:\\OTHER");
    // This button reads Cancel at this point. The check of the user list below makes sure that it
    // did not also add the user.
    d.click("cmdAdd");
    EXPECT_EQ(d.text("lblNETPATH"), f.net);
    EXPECT_TRUE(d.visible("lblNETPATH"));
    EXPECT_EQ(d.focused(), "cmdExit");
    EXPECT_EQ(pathRows()[0]["Path"], Value(f.net));
    EXPECT_TRUE(users().isEmpty());
}

// The same key does two things, one after the other: during a change it only drops the typing, and
// with no change open it closes the window.
TEST_F(NetSetTest, EscapeCancelsAChangeAndThenClosesTheWindow)
{
    open();
    d.click("cmdNETPATH");
    d.type("txtNETPATH", "C:\\OTHER");
    d.key(rt::ui::vbKeyEscape);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(d.text("lblNETPATH"), f.net);
    EXPECT_EQ(pathRows()[0]["Path"], Value(f.net));
    // The change is over by now, so this press reaches the window itself.
    d.key(rt::ui::vbKeyEscape);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(users().isEmpty());
}

TEST_F(NetSetTest, TheFolderChooserFillsTheTextBox)
{
    open();
    d.click("cmdNETPATH");
    d.onModal([this](QWidget&) { d.click("cmdCancel"); }, QStringLiteral("frmDBPSearch"));
    d.click("cmdSelectPath");
    // Cancelling the chooser does not bring back the folder that stood in the box; it leaves one
    // blank.
    EXPECT_EQ(d.text("txtNETPATH"), " ");
}

// The database opens but has no NETPATH table, which is a different case from a missing file or an
// empty table. The load ends in a box, and of the buttons checked only Exit remains.
TEST_F(NetSetTest, APathDatabaseWithoutAPathTableFailsTheLoad)
{
    QFile::remove(netPathDb());
    rt::schema::createDatabase(netPathDb(), QStringLiteral("USERPATH"));   // a table named USERPATH
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto db = ws.openDatabase(netPathDb());
        // The schema makes a table named USERPATH; the new name leaves neither that one nor
        // NETPATH in the file.
        db.tableDefs().item(QStringLiteral("USERPATH")).setName(QStringLiteral("FOLDERS"));
        ws.close();
    }
    d.answer(vbOK, QStringLiteral("Error Displaying Form"));
    open();
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error Loading Form: frmNETSET")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.visible("cmdExit"));
    EXPECT_FALSE(d.visible("cmdNETPATH"));
    EXPECT_FALSE(d.visible("cmdAdd"));
}

// ---- frmUSERSET

class UserSetTest : public ::testing::Test {
protected:
    Folders f;
    rt::test::Driver d;
    frmUSERSET form;

    // USERPATH.mdb starts without rows, and each test adds those it needs. The user database goes
    // into a folder of its own, which is the one that a change of location can accept.
    void SetUp() override
    {
        f.makeProgramDb(QStringLiteral("USERPATH"));
        f.makeUserDb();
        d.setUserName(QStringLiteral("jsmith"));
        d.setCurrentFolder(f.program);
    }
    // The number is set before the window loads, as it decides which row is read.
    void open(std::int32_t userTag)
    {
        form.lngUSERTAG = userTag;
        d.show(form);
    }
    QString userPathDb() const { return f.inProgram(QStringLiteral("USERPATH.mdb")); }
    QList<QMap<QString, Value>> rows() const { return rowsOf(userPathDb(), QStringLiteral("USERPATH")); }
    void addPath(std::int32_t tag, const QString& path) const
    {
        addRow(userPathDb(), QStringLiteral("USERPATH"),
               {{QStringLiteral("USERTAG"), Value::longValue(tag)}, {QStringLiteral("Path"), path}});
    }
};

TEST_F(UserSetTest, TheStoredFolderIsShownAndHandedBackWithoutItsLastBackslash)
{
    // A row of another user comes first, so a load that took the first row would show the wrong
    // folder.
    addPath(2, QStringLiteral("C:\\Users\\js\\"));
    addPath(3, QStringLiteral("C:\\CVLUSER\\JSMITH\\"));
    open(3);
    EXPECT_EQ(form.caption(), "User Settings");
    EXPECT_EQ(d.text("lblUSERNAME"), "jsmith");
    EXPECT_EQ(d.text("lblUSERTAG"), "3");
    EXPECT_EQ(d.text("lblUSERPATH"), "C:\\CVLUSER\\JSMITH");
    // The caller gets its results from the form's own fields after Exit: whether a folder can be
    // used, and which.
    d.click("cmdExit");
    EXPECT_TRUE(form.bolPATHISOK);
    EXPECT_EQ(form.strUSERPATH, "C:\\CVLUSER\\JSMITH");
    // What is handed back lacks the backslash, but the stored row keeps it.
    EXPECT_EQ(rows()[1]["Path"], Value("C:\\CVLUSER\\JSMITH\\"));
}

// Opening the window is enough to store the default for user 5; no button is needed for the row to
// appear.
TEST_F(UserSetTest, AUserWithoutARowGetsTheDefaultFolder)
{
    open(5);
    EXPECT_EQ(d.text("lblUSERPATH"), "C:\\CVLUSER");
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0]["USERTAG"], Value::longValue(5));
    EXPECT_EQ(rows()[0]["Path"], Value("C:\\CVLUSER"));
    d.click("cmdExit");
    EXPECT_TRUE(form.bolPATHISOK);
    EXPECT_EQ(form.strUSERPATH, "C:\\CVLUSER");
}

// Without a list or a number there is no row to change, so the message takes the place of the
// folder and is repeated when the button is clicked. Exit then reports that there is no usable
// folder.
TEST_F(UserSetTest, NoFolderCanBeGivenWithoutTheListOrAUserNumber)
{
    struct Case {
        bool listMissing;
        std::int32_t userTag;
        const char* message;
        const char* number;
    };
    for (const Case& c : {Case{true, 3, "The Database USERPATH.mdb is Missing.", " "},
                          Case{false, 0, "User Number is Zero. Add User First.", "<none>"}}) {
        // The first case removes the list and the second makes it again, so their order matters.
        if (c.listMissing) QFile::remove(userPathDb());
        else f.makeProgramDb(QStringLiteral("USERPATH"));
        // Each case has its own window, since the number is read on loading.
        frmUSERSET dialog;
        dialog.lngUSERTAG = c.userTag;
        d.show(dialog);
        EXPECT_EQ(d.text("lblUSERPATH"), c.message);
        EXPECT_EQ(d.text("lblUSERTAG"), c.number);
        d.answer(vbOK, QStringLiteral("Cannot Continue"), QString::fromLatin1(c.message));
        d.click("cmdUSERPATH");
        EXPECT_FALSE(d.visible("txtUSERPATH"));
        d.click("cmdExit");
        EXPECT_FALSE(dialog.bolPATHISOK);
    }
}

// The folder is accepted because CVLUSER.mdb is in it, unlike in the network settings, where a
// folder is stored as typed without a look inside.
TEST_F(UserSetTest, SavingAFolderThatHoldsTheUserDatabaseStoresIt)
{
    addPath(3, QStringLiteral("C:\\CVLUSER"));
    open(3);
    d.click("cmdUSERPATH");
    EXPECT_EQ(d.text("cmdUSERPATH"), "&Update Location Setting");
    EXPECT_EQ(d.text("cmdExit"), "&Cancel");
    EXPECT_EQ(d.focused(), "txtUSERPATH");
    // Return in the box moves the focus to the update button but does not save yet.
    d.type("txtUSERPATH", f.user + "\r");
    EXPECT_EQ(d.focused(), "cmdUSERPATH");
    d.click("cmdUSERPATH");
    EXPECT_EQ(d.text("lblUSERPATH"), f.user);
    EXPECT_EQ(d.text("cmdUSERPATH"), "&Modify User Settings  Database Location");
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
    EXPECT_EQ(d.focused(), "cmdExit");
    EXPECT_EQ(rows()[0]["Path"], Value(f.user));
    d.click("cmdExit");
    EXPECT_TRUE(form.bolPATHISOK);
    EXPECT_EQ(form.strUSERPATH, f.user);
}

TEST_F(UserSetTest, AFolderLongerThanTheSettingHoldsIsRefusedAndNothingHandedBack)
{
    addPath(3, QStringLiteral("C:\\CVLUSER"));
    open(3);
    d.click("cmdUSERPATH");
    d.type("txtUSERPATH", QString(300, u'B'));
    d.answer(vbOK, QStringLiteral("Location Too Long"));
    d.click("cmdUSERPATH");
    EXPECT_EQ(d.focused(), "txtUSERPATH");
    EXPECT_EQ(rows()[0]["Path"], Value("C:\\CVLUSER"));
    // The entry is still open, so this click is Cancel and not Exit.
    d.click("cmdExit");
    EXPECT_EQ(form.strUSERPATH, "C:\\CVLUSER");
}

// A refused folder leaves the entry open with the focus in the box. Cancel then shows the stored
// folder again, and the row in the list is not touched.
TEST_F(UserSetTest, AFolderWithoutTheUserDatabaseIsRefusedAndNothingHandedBack)
{
    addPath(3, QStringLiteral("C:\\CVLUSER"));
    open(3);
    d.click("cmdUSERPATH");
    d.type("txtUSERPATH", "C:\\EMPTY");
    d.answer(vbOK, QStringLiteral("Error"),
             QStringLiteral("Cannot find the database file: \r\n") +
                 rt::ui::pathText(QStringLiteral("C:\\EMPTY\\CVLUSER.mdb")) +
                 QStringLiteral(
                     "\r\nThis is a CRITICAL database and must be present\r\nfor this application to run properly."));
    d.click("cmdUSERPATH");
    EXPECT_EQ(d.focused(), "txtUSERPATH");
    EXPECT_TRUE(d.visible("txtUSERPATH"));
    d.click("cmdExit");   // Cancel
    EXPECT_EQ(d.text("lblUSERPATH"), "C:\\CVLUSER");
    EXPECT_FALSE(d.visible("txtUSERPATH"));
    d.click("cmdUSERPATH");
    // The refused text comes back at the next try, so the user can correct it instead of typing it
    // anew.
    EXPECT_EQ(d.text("txtUSERPATH"), "C:\\EMPTY");
    d.click("cmdExit");   // Cancel
    d.click("cmdExit");   // Exit
    // The stored folder still stands, yet after a refused one the caller is told that the path is
    // not usable. An Exit without a refusal gives true.
    EXPECT_FALSE(form.bolPATHISOK);
    EXPECT_EQ(rows()[0]["Path"], Value("C:\\CVLUSER"));
}

TEST_F(UserSetTest, ACancelledChooserLeavesABlankThatIsRefused)
{
    open(3);
    d.click("cmdUSERPATH");
    d.onModal([this](QWidget&) { d.click("cmdCancel"); }, QStringLiteral("frmDBPSearch"));
    d.click("cmdSelectPath");
    EXPECT_EQ(d.text("txtUSERPATH"), " ");
    d.answer(vbOK, QStringLiteral("Error"));
    d.click("cmdUSERPATH");
    // The blank left by the chooser counts as an empty folder, so the file is looked for directly
    // under the root and not found.
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("\r\n/CVLUSER.mdb\r\n"))) << d.lastBox().text.toStdString();
}

// A list that is there but cannot be read fails the load, whereas a missing one only puts its
// message in place of the folder. The flag stays false in both cases.
TEST_F(UserSetTest, ADamagedListFailsTheLoadAndHandsNothingBack)
{
    QFile::remove(userPathDb());
    writeFile(userPathDb(), "damaged");
    d.answer(vbOK, QStringLiteral("Error Displaying Form"));
    open(3);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error Loading Form: frmUSERSET")));
    EXPECT_FALSE(d.visible("cmdUSERPATH"));
    d.click("cmdExit");
    EXPECT_FALSE(form.bolPATHISOK);
}

}   // namespace
