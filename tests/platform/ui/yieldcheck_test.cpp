// A box, a chooser, a modal window or doEvents while a workspace transaction is open is caught by
// the seams; the lock injector of tests/support lets another user hold a file's write lock from a
// chosen moment.

#include "support/driver.h"
#include "support/lockinjector.h"

#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/ui/seams.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include <chrono>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::db::Workspace;
using rt::test::Driver;
using rt::test::LockInjector;

namespace {

// SetUp makes a file with a table ITEMS of one Long field N through a workspace of its own, then
// opens it again as the program would. The tests write through the shared rs and open transactions
// on ws_.
class YieldCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("A.mdb"));
        Workspace ws = Workspace::create(QStringLiteral("wksMAKE"));
        rt::db::Database db = ws.createDatabase(file);
        rt::db::TableDef td = db.createTableDef(QStringLiteral("ITEMS"));
        td.fields().append(td.createField(QStringLiteral("N"), rt::db::FieldType::Long));
        db.tableDefs().append(td);
        // The workspace that made the table is closed before the program's own opens the file.
        ws.close();
        ws_ = Workspace::create(QStringLiteral("wksPROGRAM"));
        rs = ws_.openDatabase(file).openRecordset(QStringLiteral("ITEMS"));
    }
    void TearDown() override
    {
        // The recordset goes before the workspace it was opened through.
        rs.close();
        ws_.close();
    }
    // Appends one record. When the write is refused, update throws and the new record may still be
    // pending, so a caller that goes on must call cancelUpdate first.
    void add(int n)
    {
        rs.addNew();
        rs[QStringLiteral("N")].setValue(Value::longValue(n));
        rs.update();
    }

    QTemporaryDir dir;
    QString file;
    Workspace ws_;
    Recordset rs;
};

TEST_F(YieldCheckTest, EveryKindOfYieldInsideATransactionFailsTheTest)
{
    Driver d;
    QWidget window;
    window.setObjectName(QStringLiteral("frmSAMPLE"));
    const struct {
        const char* name;
        std::function<void()> yield;
    } cases[] = {
        {"box", [&] { d.answer(vbOK); MsgBox(QStringLiteral("Saved.")); }},
        {"input", [&] { d.answerInput(QStringLiteral("x")); InputBox(QStringLiteral("Name?")); }},
        {"chooser", [&] { d.answerPath(QString()); chooseFile(QStringLiteral("Open"), QString()); }},
        {"modal", [&] { d.onModal([](QWidget& w) { w.hide(); }); showModal(&window); }},
        {"doEvents", [] { doEvents(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ws_.beginTrans();
        add(1);
        // The failure is nonfatal, so the yield still runs to its end and uses up its scripted
        // answer.
        EXPECT_NONFATAL_FAILURE(c.yield(), "while a workspace transaction is open");
        // Takes back the record added above, which is why the count after all the rounds is 0.
        ws_.rollback();
        c.yield();   // outside the transaction it is fine
    }
    EXPECT_EQ(rs.recordCount(), 0);
}

TEST_F(YieldCheckTest, EveryKindOfYieldLetsGoOfTheReadLocksOfBatchesOfReadsFirst)
{
    Driver d;
    QWidget window;
    window.setObjectName(QStringLiteral("frmSAMPLE"));
    add(1);
    int atYield = -1;
    // Reads the number of held locks at the moment it is called. Boxes and doEvents call it from
    // the driver's hooks and the modal window from its callback, while the input box and the
    // chooser are sampled just after they return.
    auto seen = [&] { atYield = rt::db::heldReadLocks(); };
    d.onBox([&](const rt::test::BoxRecord&) { seen(); });
    d.onDoEvents([&](int) { seen(); });
    const struct {
        const char* name;
        std::function<void()> yield;
    } cases[] = {
        {"box", [&] { d.answer(vbOK); MsgBox(QStringLiteral("Saved.")); }},
        {"input", [&] { d.answerInput(QStringLiteral("x")); InputBox(QStringLiteral("Name?")); seen(); }},
        {"chooser", [&] { d.answerPath(QString()); chooseFile(QStringLiteral("Open"), QString()); seen(); }},
        {"modal", [&] { d.onModal([&](QWidget& w) { seen(); w.hide(); }); showModal(&window); }},
        {"doEvents", [] { doEvents(); }},
    };
    ws_.beginReads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading inside beginReads takes a lock that is kept between reads, so there is one to
        // let go of in each round.
        rs.moveFirst();
        ASSERT_EQ(rt::db::heldReadLocks(), 1);
        // No count of locks is -1, so a yield that never reached seen() fails the check for 0.
        atYield = -1;
        c.yield();
        EXPECT_EQ(atYield, 0) << "a read lock was held while the user or other events took their time";
    }
    ws_.endReads();
}

TEST_F(YieldCheckTest, AnotherUsersTransactionIsNotTheProgramsOwn)
{
    Driver d;
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    other.openDatabase(file);
    // From here the workspace counts as somebody else's: its open transaction leaves the count at
    // 0, and doEvents raises no failure.
    rt::db::testing::standForAnotherUser(other);
    other.beginTrans();
    EXPECT_EQ(rt::db::openTransactionCount(), 0);
    doEvents();
    other.rollback();
    LockInjector lock;
    // A write lock held by the injector does not count as the program's transaction either, so the
    // box below may be shown.
    lock.hold(file);
    EXPECT_EQ(rt::db::openTransactionCount(), 0);
    d.answer(vbOK);
    MsgBox(QStringLiteral("Still fine."));
}

TEST_F(YieldCheckTest, TheInjectedLockRefusesTheChosenWriteAtOnceAndNothingBefore)
{
    LockInjector lock;
    // Writes are counted from here: the first add goes through, and the lock is taken just before
    // the second.
    lock.holdBeforeWrite(file, 2);
    add(1);
    EXPECT_EQ(lock.held(), 0);
    const auto start = std::chrono::steady_clock::now();
    try {
        add(2);
        FAIL() << "the second write went through the other user's lock";
    } catch (const rt::db::Error& e) {
        EXPECT_EQ(e.number, rt::db::errc::CouldNotUpdate);
    }
    // The refusal must come quickly, not after a long wait for the lock to become free.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The refused record may still be in edit, and it must be dropped before add(3) can begin
    // another.
    if (rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
    EXPECT_EQ(lock.held(), 1);
    lock.release();
    add(3);
    // Records 1 and 3 are there; the refused 2 is not.
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(YieldCheckTest, TheLockCanBeTakenWhenTheProgramNextReadsTheClock)
{
    Driver d;
    LockInjector lock;
    lock.holdAtClock(d, file);
    add(1);
    // A write alone does not trigger the lock. It is taken when now() asks the driver for the
    // time.
    EXPECT_EQ(lock.held(), 0);
    (void)now();
    EXPECT_EQ(lock.held(), 1);
    EXPECT_THROW(add(2), rt::db::Error);
    if (rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
}

}   // namespace
