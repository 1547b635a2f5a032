// Window tags between list windows and the windows they open, in the user database.

#include "net_fixture.h"

#include "net/qvwintag.h"
#include "support/othertool.h"
#include "support/waits.h"

#include <QProcess>
#include <QSet>

#include <algorithm>

using namespace nettest;
using rt::ui::vbCritical;
using rt::ui::vbOK;

namespace {

const QString kMissingRow = QStringLiteral("Error Finding Tag Number for This Wiindow.");

class WinTagTest : public NetTest {
protected:
    QList<QMap<QString, Value>> windows() const { return rowsOf(f.userDb(), QStringLiteral("WINLIST")); }
    QList<QMap<QString, Value>> counter() const { return rowsOf(f.userDb(), QStringLiteral("WINTAG")); }
    // A window list whose tag field holds only bytes: tag 300 is refused after the counter moved.
    void byteWindowTags() const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto db = ws.openDatabase(f.userDb());
        db.tableDefs().remove(QStringLiteral("WINLIST"));
        auto t = db.createTableDef(QStringLiteral("WINLIST"));
        t.fields().append(t.createField(QStringLiteral("WINTAG"), rt::db::FieldType::Byte));
        t.fields().append(t.createField(QStringLiteral("WINACTION"), rt::db::FieldType::Integer));
        t.fields().append(t.createField(QStringLiteral("HOTTAG"), rt::db::FieldType::Long));
        auto ix = t.createIndex(QStringLiteral("WINLIST"));
        ix.fields().append(ix.createField(QStringLiteral("WINTAG")));
        t.indexes().append(ix);
        db.tableDefs().append(t);
        ws.close();
    }
    void setCounter(int value) const
    {
        addRow(f.userDb(), QStringLiteral("WINTAG"), {{QStringLiteral("WINTAG"), Value::integer(value)}});
    }
};

TEST_F(WinTagTest, FirstRegistrationAddsTheCounterAndTheWindowRow)
{
    EXPECT_EQ(qvSetWINTAG(f.user), 1);
    ASSERT_EQ(counter().size(), 1);
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(2));
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]["WINTAG"], Value::integer(1));
    EXPECT_EQ(windows()[0]["WINACTION"], Value::integer(0));
    EXPECT_EQ(windows()[0]["HOTTAG"], Value::longValue(0));
    EXPECT_EQ(qvSetWINTAG(f.user), 2);
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(3));
}

// A list registers through the user database it keeps open: the same counter and rows as a
// registration in a workspace of its own, the tags shared with it, and the list's workspace left
// open, its recordsets usable, no transaction left behind.
TEST_F(WinTagTest, RegistrationThroughAKeptWorkspaceWritesTheSameRowsAndLeavesItOpen)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksUseR"));
    auto db = ws.openDatabase(f.userDb());
    auto settings = db.openRecordset(QStringLiteral("RGTSETTINGS"));
    EXPECT_EQ(qvSetWINTAG(ws, db), 1);
    EXPECT_EQ(qvSetWINTAG(f.user), 2);
    EXPECT_EQ(qvSetWINTAG(ws, db), 3);
    EXPECT_TRUE(ws.isOpen());
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(settings.recordCount(), 0);
    ASSERT_EQ(counter().size(), 1);
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(4));
    QList<int> tags;
    for (const auto& w : windows()) {
        tags << w["WINTAG"].toInteger();
        EXPECT_EQ(w["WINACTION"], Value::integer(0));
        EXPECT_EQ(w["HOTTAG"], Value::longValue(0));
    }
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (QList<int>{1, 2, 3}));
    ws.close();
    EXPECT_TRUE(d.boxes().isEmpty());
}

// While another user holds the user database's write lock, the registration through the kept
// workspace waits for it and then writes its row and counter once (every refused try rolled back).
TEST_F(WinTagTest, RegistrationThroughAKeptWorkspaceWaitsForAnotherWriter)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksUseR"));
    auto db = ws.openDatabase(f.userDb());
    QProcess busy;
    busy.start(QStringLiteral(RT_NET_HELPER),
               {QStringLiteral("hold"), f.userDb(), QStringLiteral("TAGLIST"), QStringLiteral("600")});
    ASSERT_TRUE(busy.waitForReadyRead(rt::test::kHelperWaitMs));
    ASSERT_TRUE(busy.readLine().startsWith("HOLDING"));
    EXPECT_EQ(qvSetWINTAG(ws, db), 1);
    EXPECT_TRUE(busy.waitForFinished(rt::test::kHelperWaitMs));
    EXPECT_FALSE(ws.inTransaction());
    ASSERT_EQ(counter().size(), 1);
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(2));
    EXPECT_EQ(windows().size(), 1);
    EXPECT_EQ(qvSetWINTAG(ws, db), 2);
    ws.close();
    EXPECT_TRUE(d.boxes().isEmpty());
}

// A list removes its row through the user database it keeps open: the row goes, the others and
// the counter stay, the workspace stays open with nothing left in a transaction; a row already
// gone is the missing-row box, as for a removal in a workspace of its own.
TEST_F(WinTagTest, RemovalThroughAKeptWorkspaceTakesTheRowAndLeavesItOpen)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksUseR"));
    auto db = ws.openDatabase(f.userDb());
    auto settings = db.openRecordset(QStringLiteral("RGTSETTINGS"));
    const auto mine = qvSetWINTAG(ws, db);
    const auto other = qvSetWINTAG(f.user);
    EXPECT_EQ(qvDELWINTAG(db, mine), 1);
    EXPECT_TRUE(ws.isOpen());
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(settings.recordCount(), 0);
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]["WINTAG"], Value::integer(other));
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(3));
    EXPECT_TRUE(d.boxes().isEmpty());
    d.answer(vbOK, QStringLiteral("Error: qvDELWINTAG"), kMissingRow);
    EXPECT_EQ(qvDELWINTAG(db, mine), 0);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(windows().size(), 1);
    ws.close();
}

TEST_F(WinTagTest, TagsRunToThreeThousandAndStartAgainAtOne)
{
    struct Case {
        int stored;
        int tag;
        int left;
    };
    for (const Case& c : {Case{3000, 3000, 3001}, Case{3001, 1, 2}, Case{5000, 1, 2}, Case{0, 1, 2}, Case{-7, 1, 2}}) {
        Folders here;
        here.makeUserDb();
        addRow(here.userDb(), QStringLiteral("WINTAG"), {{QStringLiteral("WINTAG"), Value::integer(c.stored)}});
        EXPECT_EQ(qvSetWINTAG(here.user), c.tag) << c.stored;
        EXPECT_EQ(rowsOf(here.userDb(), QStringLiteral("WINTAG"))[0]["WINTAG"], Value::integer(c.left)) << c.stored;
    }
    // Another tool's counter beyond the field's kind reads as no tag: it starts again too, no box.
    Folders here;
    here.makeUserDb();
    addRow(here.userDb(), QStringLiteral("WINTAG"), {{QStringLiteral("WINTAG"), Value::integer(5)}});
    ASSERT_EQ(rt::test::writeAsOtherTool(here.userDb(), QStringLiteral("UPDATE \"WINTAG\" SET \"WINTAG\"=99999")),
              QString());
    EXPECT_EQ(qvSetWINTAG(here.user), 1);
    EXPECT_EQ(rowsOf(here.userDb(), QStringLiteral("WINTAG"))[0]["WINTAG"], Value::integer(2));
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
}

TEST_F(WinTagTest, AClosingChildIsSeenOnceAndItsRecordStays)
{
    const auto list = qvSetWINTAG(f.user);
    EXPECT_EQ(qvSetHOTTAG(f.user, list, 500), 1);
    EXPECT_EQ(qvGetWINACTION(f.user, list), 0);
    EXPECT_EQ(qvUnloadWindow(f.user, list, 777), 1);
    EXPECT_EQ(qvGetWINACTION(f.user, list), 1);
    EXPECT_EQ(qvGetWINACTION(f.user, list), 0);
    EXPECT_EQ(qvGetHOTTAG(f.user, list), 777);
    EXPECT_EQ(qvGetHOTTAG(f.user, list), 777);
}

TEST_F(WinTagTest, NotingTheHotTagClearsAnUnreadChildClose)
{
    const auto list = qvSetWINTAG(f.user);
    qvUnloadWindow(f.user, list, 9);
    EXPECT_EQ(qvSetHOTTAG(f.user, list, 12), 1);
    EXPECT_EQ(qvGetWINACTION(f.user, list), 0);
    EXPECT_EQ(qvGetHOTTAG(f.user, list), 12);
}

TEST_F(WinTagTest, ADeletedRecordIsReportedAsMinusOne)
{
    const auto list = qvSetWINTAG(f.user);
    qvSetHOTTAG(f.user, list, 40);
    qvUnloadWindow(f.user, list, -1);
    EXPECT_EQ(qvGetWINACTION(f.user, list), 1);
    EXPECT_EQ(qvGetHOTTAG(f.user, list), -1);
}

TEST_F(WinTagTest, AChildOfNoListOrOfAClosedListTellsNobody)
{
    const auto list = qvSetWINTAG(f.user);
    EXPECT_EQ(qvDELWINTAG(f.user, list), 1);
    EXPECT_EQ(qvUnloadWindow(f.user, 0, 5), 0);
    EXPECT_EQ(qvUnloadWindow(f.user, list, 5), 0);
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_TRUE(windows().isEmpty());
}

// A window opened by no list closes without opening the user database: a missing one gives no box.
TEST_F(WinTagTest, AChildOfNoListLeavesTheUserDatabaseUnopened)
{
    EXPECT_EQ(qvUnloadWindow(f.tmp.filePath(QStringLiteral("nowhere")), 0, 5), 0);
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(WinTagTest, AMissingRowIsReportedByTheOtherRoutines)
{
    struct Case {
        const char* title;
        std::function<int()> call;
        int answer;
    };
    const QList<Case> cases = {
        {"Error: qvSetHOTTAG", [&] { return int(qvSetHOTTAG(f.user, 42, 7)); }, 0},
        {"Error: qvGetHOTTAG", [&] { return int(qvGetHOTTAG(f.user, 42)); }, 0},
        {"Error: qvGetWINACTION", [&] { return int(qvGetWINACTION(f.user, 42)); }, -1},
        {"Error: qvDELWINTAG", [&] { return int(qvDELWINTAG(f.user, 42)); }, 0},
    };
    for (const Case& c : cases) {
        d.answer(vbOK, QString::fromLatin1(c.title), kMissingRow);
        EXPECT_EQ(c.call(), c.answer) << c.title;
        EXPECT_EQ(d.lastBox().icon(), vbCritical) << c.title;
    }
    EXPECT_TRUE(windows().isEmpty());
}

TEST_F(WinTagTest, AMissingUserDatabaseIsAnErrorBoxAndTheSentinel)
{
    const QString nowhere = f.tmp.filePath(QStringLiteral("nowhere"));
    d.answer(vbOK, QStringLiteral("Error"));
    EXPECT_EQ(qvSetWINTAG(nowhere), 0);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error in Function: qvSetWINTAG \r\n")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    d.answer(vbOK, QStringLiteral("Error"));
    EXPECT_EQ(qvGetWINACTION(nowhere, 1), -1);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error in Function: qvGetWINACTION \r\n")));
    d.answer(vbOK, QStringLiteral("Error"));
    EXPECT_EQ(qvUnloadWindow(nowhere, 1, 3), 0);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error in Function: qvUnloadWindow \r\n")));
}

TEST_F(WinTagTest, ARegistrationThatFailsAfterAdvancingTheCounterWritesNothing)
{
    byteWindowTags();
    setCounter(300);
    d.answer(vbOK, QStringLiteral("Error"));
    EXPECT_EQ(qvSetWINTAG(f.user), 0);
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(300));
    EXPECT_TRUE(windows().isEmpty());
}

// The same failure through the workspace a list keeps open: rolled back, the box shown, and the
// workspace left open with no transaction, reading the counter as it was.
TEST_F(WinTagTest, AFailedRegistrationThroughAKeptWorkspaceIsRolledBackAndTheWorkspaceGoesOn)
{
    byteWindowTags();
    setCounter(300);
    auto ws = rt::db::Workspace::create(QStringLiteral("wksUseR"));
    auto db = ws.openDatabase(f.userDb());
    d.answer(vbOK, QStringLiteral("Error"));
    EXPECT_EQ(qvSetWINTAG(ws, db), 0);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error in Function: qvSetWINTAG \r\n")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(ws.isOpen());
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(300));
    EXPECT_TRUE(windows().isEmpty());
    auto kept = db.openRecordset(QStringLiteral("WINTAG"));
    kept.moveFirst();
    EXPECT_EQ(kept[QStringLiteral("WINTAG")].value(), Value::integer(300));
    ws.close();
}

TEST_F(WinTagTest, AnotherUserDatabaseNameIsUsedWhenGiven)
{
    QFile::copy(f.userDb(), QDir(f.user).filePath(QStringLiteral("OTHER.mdb")));
    const auto tag = qvSetWINTAG(f.user, QStringLiteral("OTHER.mdb"));
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(qvUnloadWindow(f.user, tag, 3, QStringLiteral("OTHER.mdb")), 1);
    EXPECT_EQ(qvGetWINACTION(f.user, tag, QStringLiteral("OTHER.mdb")), 1);
    EXPECT_TRUE(windows().isEmpty());
}

TEST_F(WinTagTest, TwoSessionsOfOneUserRegisteringAtOnceNeverShareATag)
{
    const int each = 25;
    const QStringList args = {QStringLiteral("wintag"), f.user, QString::number(each)};
    QList<int> tags;
    for (const auto& lines : runSessions({args, args}, f.userDb(), QStringLiteral("ACTIVITYLOG")))
        for (const QByteArray& line : lines)
            if (line.startsWith("TAG ")) tags << line.mid(4).toInt();
    ASSERT_EQ(tags.size(), 2 * each);
    EXPECT_EQ(QSet<int>(tags.begin(), tags.end()).size(), tags.size()) << "a window tag was handed out twice";
    EXPECT_EQ(windows().size(), 2 * each);
    EXPECT_EQ(counter()[0]["WINTAG"], Value::integer(2 * each + 1));
}

}   // namespace
