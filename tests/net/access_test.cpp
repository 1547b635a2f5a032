// Access rights: who may run which process, and the "Access Denied" notice.

#include "net_fixture.h"

#include "net/qvnet.h"

using namespace nettest;
using rt::ui::vbOK;

namespace {

// Holds one small set of rights for the tests: jsmith may use RO02 and is refused CWLVR, mjones
// has a Null right for RO02, and RO03 has no right recorded for either. Each test calls
// qvOK2Access and checks both its answer and what the user gets to see.
class AccessTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        addUser(3, QStringLiteral("jsmith"));
        addUser(4, QStringLiteral("mjones"));
        addItem(10, QStringLiteral("RO02"), QStringLiteral("Repair Orders: Add, Edit and Delete"));
        addItem(11, QStringLiteral("CWLVR"), QStringLiteral("View Pay Rates"));
        addItem(12, QStringLiteral("RO03"), QStringLiteral("Repair Order Labor"));
        addRight(3, 10, true);
        addRight(3, 11, false);
        // Null, not False: a right that exists without a value must refuse just as False does.
        addRight(4, 10, Value());
    }
    void addItem(int tag, const QString& code, const QString& desc) const
    {
        addRow(f.netDb(), QStringLiteral("USERACCESSITEMS"),
               {{QStringLiteral("UAITAG"), Value::longValue(tag)},
                {QStringLiteral("UAICODE"), code},
                {QStringLiteral("Desc"), desc}});
    }
    // The user and the item are given by tag, so both rows should be there before the right that
    // joins them.
    void addRight(int user, int item, const Value& allowed) const
    {
        addRow(f.netDb(), QStringLiteral("USERRIGHTS"),
               {{QStringLiteral("USERTAG"), Value::longValue(user)},
                {QStringLiteral("UAITAG"), Value::longValue(item)},
                {QStringLiteral("ALLOWED"), allowed}});
    }
    // The next "Access Denied" notice must show this user and process; OK closes it.
    void expectNotice(const QString& user, const QString& process)
    {
        // Set up before the call under test, because the notice is modal and qvOK2Access returns
        // only after it is closed.
        d.onModal(
            [this, user, process](QWidget&) {
                EXPECT_EQ(d.text("lblUSERNAME"), user);
                EXPECT_EQ(d.text("lblProcess"), process);
                EXPECT_EQ(d.text("lblAccessDenied"), "Access Denied");
                d.click("cmdOK");
            },
            QStringLiteral("frmqvNETNoAccess"));
    }
};

TEST_F(AccessTest, TheDecisionTable)
{
    struct Case {
        const char* code;
        const char* user;
        // Asks for the notice on a recorded refusal. An unknown user or code brings it up even
        // when this is false.
        bool show;
        bool answer;
        const char* notice;   // null: no notice
    };
    const QList<Case> cases = {
        {"RO02", "jsmith", true, true, nullptr},                                  // allowed
        {"RO03", "jsmith", true, true, nullptr},                                  // no right recorded
        {"CWLVR", "jsmith", false, false, nullptr},                               // not allowed, asked quietly
        {"CWLVR", "JSMITH", true, false, "View Pay Rates"},                       // not allowed, shown
        {"RO02", "mjones", true, false, "Repair Orders: Add, Edit and Delete"},   // Null right
        {"RO02", "nobody", false, false, "Cannot Find User Name"},                // always shown
        {"XX99", "jsmith", false, false, "Cannot Find UAI Code: XX99"},
        {"RO02", "   ", true, true, nullptr},   // blank user name
    };
    for (const Case& c : cases) {
        // Names are matched without regard to case, so JSMITH is refused by the right of jsmith,
        // but the notice shows the name as it was passed in.
        const QString user = QString::fromLatin1(c.user);
        if (c.notice) expectNotice(user, QString::fromLatin1(c.notice));
        EXPECT_EQ(qvOK2Access(QString::fromLatin1(c.code), user, c.show), c.answer) << c.code << " " << c.user;
        // Catches a notice that was expected and did not come, which the answer alone would not
        // reveal.
        EXPECT_EQ(d.pending(), 0) << c.code << " " << c.user;
    }
    // The notice is a window of its own, not a message box, so the list of boxes stays empty.
    EXPECT_TRUE(d.boxes().isEmpty());
}

// Neither the user nor the code exists, and both would be refused if the database could be read.
// The answer is still true, so the check is skipped when the network database is not there.
TEST_F(AccessTest, AnUnreachableNetworkAllowsEverythingWithoutABox)
{
    QFile::remove(f.netDb());
    EXPECT_TRUE(qvOK2Access(QStringLiteral("XX99"), QStringLiteral("nobody"), true));
    EXPECT_TRUE(d.boxes().isEmpty());
}

// Here the file that tells where the network folder is has gone, and the answer is the opposite of
// that for a missing network database.
TEST_F(AccessTest, AMissingPathDatabaseRefusesAfterItsBox)
{
    QFile::remove(f.inProgram(QStringLiteral("NETPATH.mdb")));
    d.answer(vbOK, QStringLiteral("ERROR"));
    EXPECT_FALSE(qvOK2Access(QStringLiteral("RO02"), QStringLiteral("jsmith"), true));
}

TEST_F(AccessTest, AFailureReadingTheNetworkDatabaseRefusesAfterABox)
{
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        // The database still opens, but the table of rights is gone, so the failure comes in the
        // middle of the check. This user would otherwise be allowed.
        ws.openDatabase(f.netDb()).tableDefs().remove(QStringLiteral("USERRIGHTS"));
        ws.close();
    }
    d.answer(vbOK);
    EXPECT_FALSE(qvOK2Access(QStringLiteral("RO02"), QStringLiteral("jsmith"), true));
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error in Function qvOK2Access() 3078")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(d.lastBox().icon(), 0);
}

}   // namespace
