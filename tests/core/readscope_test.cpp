// A read scope holds its files' read locks between reads, ends before a box or a yield, and before
// a settings row is written through its workspace: what follows reads and writes as outside it.
// Its locks are let go whenever the event loop is about to wait.

#include "core/cvlfunctions.h"
#include "core/readscope.h"
#include "core_fixture.h"
#include "platform/db/store.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

using namespace coretest;
using rt::db::heldReadLocks;

namespace {

class ReadScopeTest : public FolderTest {};

TEST_F(ReadScopeTest, ABoxAYieldOrASettingsWriteEndsItFirst)
{
    Database user = makeDatabase(QStringLiteral("CVLUSER.mdb"), QStringLiteral("CVLUSER"),
                                 {QStringLiteral("RGTSETTINGS")});
    Recordset rs = user.openRecordset(QStringLiteral("RGTSETTINGS"));
    cvlSaveRGTSetting(rs, 1, QStringLiteral("CONOPAIR"), Value::integer(1));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(path(QStringLiteral("CVLUSER.mdb"))).openRecordset(QStringLiteral("RGTSETTINGS"));

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"box", [] { rt::ui::MsgBox(QStringLiteral("Stop")); }},
        {"yield", [] { rt::ui::doEvents(); }},
        {"settings row added", [&] { cvlGetRGTSetting(rs, 2, QStringLiteral("CONOPAIR")); }},
        {"setting changed", [&] { cvlSaveRGTSetting(rs, 1, QStringLiteral("CONOPAIR"), Value::integer(5)); }},
    };
    int locksAtBoxes = -1;
    desk.onBox = [&](const BoxSeen&) { locksAtBoxes = heldReadLocks(); };
    int n = 0;
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        const ReadScope scope(ws);
        cvlGetRGTSetting(rs, 1, QStringLiteral("JOBNOPAIR"));
        ASSERT_EQ(heldReadLocks(), 1);
        act();
        EXPECT_EQ(heldReadLocks(), 0);
        // Another user's commit shows at the next read, and what was written shows to them.
        const QString job = QString::number(++n).rightJustified(4);
        cvlSaveRGTSetting(theirs, 1, QStringLiteral("JOBNOPAIR"), Value(job));
        EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("JOBNOPAIR")), Value(job));
        EXPECT_EQ(heldReadLocks(), 0) << "a read after the scope's end held a lock";
    }
    EXPECT_EQ(locksAtBoxes, 0) << "a read lock was held at a box";
    theirs.setIndex(QStringLiteral("RGTSETTINGS"));
    theirs.seek(QStringLiteral("="), {Value(2)});
    EXPECT_FALSE(theirs.noMatch());
    EXPECT_EQ(cvlGetRGTSetting(theirs, 1, QStringLiteral("CONOPAIR")), Value::integer(5));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].text, "Stop");
    other.close();
}

TEST_F(ReadScopeTest, ItsReadLocksAreLetGoWhenTheEventLoopWaitsAndTakenAgainAtTheNextRead)
{
    app();
    Database user = makeDatabase(QStringLiteral("CVLUSER.mdb"), QStringLiteral("CVLUSER"),
                                 {QStringLiteral("RGTSETTINGS")});
    Recordset rs = user.openRecordset(QStringLiteral("RGTSETTINGS"));
    cvlSaveRGTSetting(rs, 1, QStringLiteral("CONOPAIR"), Value::integer(1));
    // The pins stand far longer than the test: only the event loop's hook lets go of them.
    rt::db::detail::setReadHold(600'000);
    const ReadScope scope(ws);
    cvlGetRGTSetting(rs, 1, QStringLiteral("CONOPAIR"));
    ASSERT_EQ(heldReadLocks(), 1);
    // The loop ends as soon as it is about to wait (after the scope's hook, connected first); a
    // timer stops a loop that never waits.
    QEventLoop loop;
    bool waited = false;
    const auto quit = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                       &loop, [&] {
                                           waited = true;
                                           loop.quit();
                                       });
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(quit);
    EXPECT_TRUE(waited);
    EXPECT_EQ(heldReadLocks(), 0) << "the event loop waited with the scope's locks";
    EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("CONOPAIR")), Value::integer(1));
    EXPECT_EQ(heldReadLocks(), 1) << "the scope ended with the locks";
    rt::db::detail::setReadHold(2);
}

}   // namespace
