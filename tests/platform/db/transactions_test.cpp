// Workspace transactions over one or several databases, and the write lock of a pessimistic edit,
// between workspaces and between processes.

#include "db_fixture.h"
#include "platform/db/store.h"
#include "support/waits.h"

#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <stdexcept>
#include <thread>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

// Fixture for transactions on `ws`, the workspace the base class provides. A typical test writes
// through a recordset of `ws`, ends the transaction, then counts rows with countIn, whose
// workspace of its own sees committed rows and not the pending ones. ShortLockWait keeps tests
// that run into a held lock quick, and failureOf turns a thrown engine error into a number that
// EXPECT_EQ can compare.
class TransactionsTest : public DbTest {
protected:
    static std::int64_t countIn(const QString& file)
    {
        // A fresh workspace per call keeps the count independent of any transaction open in the
        // caller: a row added but not yet committed by `ws` is left out. The file must already
        // hold a TAGS table.
        Workspace w = Workspace::create(QStringLiteral("wksPEEK"));
        return w.openDatabase(file).openRecordset(QStringLiteral("TAGS")).recordCount();
    }

    // A commit meets a held lock for 50 ms only, for the length of a test.
    struct ShortLockWait {
        // The wait is set by a free function, not per workspace, so it applies beyond the
        // workspace that meets the lock. The destructor writes a fixed 5000 instead of the value
        // found on entry, so an inner instance would end the short wait of an outer one.
        ShortLockWait() { detail::setLockWait(50); }
        ~ShortLockWait() { detail::setLockWait(5000); }
    };

    // The number of the engine error that `step` fails with; 0 when it goes through.
    static int failureOf(const std::function<void()>& step)
    {
        // Only the engine's own Error is turned into a number. An exception of another type passes
        // through and fails the calling test, so it cannot be mistaken for an expected refusal.
        try {
            step();
        } catch (const Error& e) {
            return e.number;
        }
        return 0;
    }
};

TEST_F(TransactionsTest, ClosingTheWorkspaceDiscardsItsOpenTransaction)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    add(rs, {{"NEXTTAG", 1}});
    ws.beginTrans();
    add(rs, {{"NEXTTAG", 2}});
    rs.moveFirst();
    rs.remove();
    EXPECT_EQ(rs.recordCount(), 1);
    ws.close();
    // Nobody closed the recordset itself: closing the workspace has to close what was opened from
    // it, so that no cursor outlives the discarded transaction.
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(countIn(path(QStringLiteral("A.mdb"))), 1);
}

TEST_F(TransactionsTest, OpenTransactionsAreCountedFromTheFirstBeginToTheOutermostEnd)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    Workspace second = Workspace::create(QStringLiteral("wksSECOND"));
    Recordset other = second.openDatabase(path(QStringLiteral("A.mdb"))).openRecordset(QStringLiteral("TAGS"));
    Workspace stand = Workspace::create(QStringLiteral("wksSTAND"));
    stand.openDatabase(path(QStringLiteral("A.mdb")));
    // From here on the workspace is treated as another user's, so its transactions must stay out
    // of the count. The step in which it begins expects 2, the same as before it.
    standForAnotherUser(stand);
    // The steps are compared with this baseline, so transactions left open elsewhere before the
    // test do not disturb the numbers.
    const int before = openTransactionCount();
    struct Step {
        const char* what;
        std::function<void()> run;
        int open;   // beyond those open before
    };
    // The steps form one script: each relies on the state left by those before it, so they cannot
    // be reordered. The count is of workspaces with an open transaction, not of nesting levels:
    // two begins on `ws` still give 1, the inner commit leaves 1, and the outer commit brings it
    // to 0.
    const std::vector<Step> steps = {
        {"begin", [&] { ws.beginTrans(); }, 1},
        {"nested begin", [&] { ws.beginTrans(); }, 1},
        {"write", [&] { add(rs, {{"NEXTTAG", 1}}); }, 1},
        {"inner commit", [&] { ws.commitTrans(); }, 1},
        {"outer commit", [&] { ws.commitTrans(); }, 0},
        {"begin again", [&] { ws.beginTrans(); }, 1},
        {"a second workspace begins", [&] { second.beginTrans(); }, 2},
        {"another user's stand-in begins", [&] { stand.beginTrans(); }, 2},
        {"the second reads", [&] { other.moveFirst(); }, 2},
        {"the second commits", [&] { second.commitTrans(); }, 1},
        {"rollback", [&] { ws.rollback(); }, 0},
        {"a commit without a transaction", [&] { EXPECT_THROW(ws.commitTrans(), Error); }, 0},
        {"the second begins again", [&] { second.beginTrans(); }, 1},
        {"the second closes with it open", [&] { second.close(); }, 0},
        {"the stand-in ends", [&] { stand.rollback(); }, 0},
    };
    for (const Step& s : steps) {
        s.run();
        // All steps share this one check, so the step's name in the message is what tells which of
        // them failed.
        EXPECT_EQ(openTransactionCount() - before, s.open) << "after " << s.what;
    }
}

TEST_F(TransactionsTest, ACommitThatMeetsAReadersLockFailsAndStaysOpenUntilItGoesThrough)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    add(rs, {{"NEXTTAG", 1}});
    Workspace reader = Workspace::create(QStringLiteral("wksREADER"));
    Recordset seen = reader.openDatabase(path(QStringLiteral("A.mdb"))).openRecordset(QStringLiteral("TAGS"));
    // Without the short wait each of the two refused commits below would sit out the full lock
    // wait before failing.
    const ShortLockWait shortWait;
    ws.beginTrans();
    add(rs, {{"NEXTTAG", 2}});
    reader.beginTrans();
    seen.moveFirst();   // the reader's transaction now holds its read lock of the file
    // The second attempt shows that the first failure left the transaction whole: it is still
    // open, can be committed again and is refused for the same reason.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ws.commitTrans();
            ADD_FAILURE() << "the commit went through a reader's lock";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::CouldNotUpdate);
        }
        EXPECT_TRUE(ws.inTransaction());
        // The reader goes on seeing just the row committed before both transactions began; the
        // refused commit has let nothing through.
        EXPECT_EQ(seen.recordCount(), 1);
    }
    // Ending the reader's transaction gives up its read lock. It has to come before the next
    // commit, which would otherwise be refused like the two above.
    reader.commitTrans();
    ws.commitTrans();
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(countIn(path(QStringLiteral("A.mdb"))), 2);
    // This recordset was opened and positioned before the commit, so finding the value 2 here
    // shows that an existing cursor picks up rows committed later by another workspace.
    seen.moveLast();
    EXPECT_EQ(seen[QStringLiteral("NEXTTAG")].value().toLong(), 2);
}

TEST_F(TransactionsTest, OneTransactionCoversEveryDatabaseOfTheWorkspace)
{
    Database a = makeTags(QStringLiteral("A.mdb"));
    Database b = makeTags(QStringLiteral("B.mdb"));
    Recordset ra = a.openRecordset(QStringLiteral("TAGS"));
    Recordset rb = b.openRecordset(QStringLiteral("TAGS"));

    ws.beginTrans();
    add(ra, {{"NEXTTAG", 1}});
    add(rb, {{"NEXTTAG", 1}});
    EXPECT_EQ(countIn(a.name()), 0);   // others do not see it yet
    ws.commitTrans(true);
    EXPECT_EQ(countIn(a.name()), 1);
    EXPECT_EQ(countIn(b.name()), 1);

    ws.beginTrans();
    add(ra, {{"NEXTTAG", 2}});
    add(rb, {{"NEXTTAG", 2}});
    ws.rollback();
    // Counted through the recordsets that did the writing, so this also shows that they have
    // dropped the rolled back row: one committed row is left in each database.
    EXPECT_EQ(ra.recordCount(), 1);
    EXPECT_EQ(rb.recordCount(), 1);
}

TEST_F(TransactionsTest, ACommitOverTwoSharedFoldersIsRefusedAndOneOverTheUsersOwnAndASharedOneGoesThrough)
{
    // Where a save over several databases can keep its recovery record so that every user of
    // those it writes sees it: never in two shared folders at once.
    QDir().mkpath(path(QStringLiteral("own")));
    QDir().mkpath(path(QStringLiteral("site")));
    Database a = makeTags(QStringLiteral("own/A.mdb"));
    Database b = makeTags(QStringLiteral("site/B.mdb"));
    Recordset ra = a.openRecordset(QStringLiteral("TAGS"));
    Recordset rb = b.openRecordset(QStringLiteral("TAGS"));
    ws.beginTrans();
    add(ra, {{"NEXTTAG", 1}});
    add(rb, {{"NEXTTAG", 1}});
    // With no private folder set, both directories count as shared. The refusal has to come from
    // the commit itself, since the writes to each database went through, and its text must name
    // both folders for the user.
    try {
        ws.commitTrans();
        ADD_FAILURE() << "committed over two shared folders";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::InvalidOperation);
        EXPECT_EQ(e.description,
                  QStringLiteral("The changes were not saved: they go to databases in the folders '%1' and "
                                 "'%2', and one save can only cover several databases of one shared folder.")
                      .arg(path(QStringLiteral("own")), path(QStringLiteral("site"))));
    }
    // The refused commit has not undone the writes, so the transaction is ended by hand before the
    // files are counted.
    ws.rollback();
    EXPECT_EQ(countIn(a.name()), 0);
    EXPECT_EQ(countIn(b.name()), 0);
    ws.close();

    // With `own` declared private, `site` is the one shared folder left among the databases
    // written, and the same pair of writes can be committed. The files are opened afresh in a new
    // workspace after the setting has changed.
    setPrivateFolders({path(QStringLiteral("own"))});
    Workspace w = Workspace::create(QStringLiteral("wksOWN"));
    Recordset oa = w.openDatabase(a.name()).openRecordset(QStringLiteral("TAGS"));
    Recordset ob = w.openDatabase(b.name()).openRecordset(QStringLiteral("TAGS"));
    w.beginTrans();
    add(oa, {{"NEXTTAG", 1}});
    add(ob, {{"NEXTTAG", 1}});
    w.commitTrans();
    EXPECT_EQ(countIn(a.name()), 1);
    EXPECT_EQ(countIn(b.name()), 1);
    w.close();
    // The setting is not tied to the workspace closed above, so it is emptied here for tests that
    // expect their folders to count as shared.
    setPrivateFolders({});
}

TEST_F(TransactionsTest, NestedTransactionsRollBackOnlyTheirOwnWork)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    ws.beginTrans();
    add(rs, {{"NEXTTAG", 1}});
    ws.beginTrans();
    add(rs, {{"NEXTTAG", 2}});
    // Ends the inner transaction alone: row 2 goes, row 1 stays pending in the outer one. The
    // commit that follows therefore ends the outer transaction and stores one row.
    ws.rollback();
    ws.commitTrans();
    EXPECT_EQ(countIn(db.name()), 1);
    EXPECT_THROW(ws.commitTrans(), Error);   // no transaction left
}

TEST_F(TransactionsTest, DatabaseOpenedBeforeTheFirstStatementJoinsTheTransaction)
{
    const QString file = makeTags(QStringLiteral("A.mdb")).name();
    Workspace w = Workspace::create(QStringLiteral("wksLATE"));
    // Begun while the workspace has no database at all. The next line may still open one, because
    // no statement has run in the transaction yet.
    w.beginTrans();
    Recordset rs = w.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
    add(rs, {{"NEXTTAG", 1}});
    // Created through `ws`, not `w`, so that making the file does not touch the transaction under
    // test.
    makeTags(QStringLiteral("B.mdb"));
    try {
        // The row added above was the first statement, so the set of databases in the transaction
        // is now fixed and a further file is refused.
        w.openDatabase(path(QStringLiteral("B.mdb")));
        FAIL() << "opened a database in the middle of a transaction";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::NotInTransactions);
    }
    w.rollback();
    // A count of 0 proves that the late database really was part of the transaction. Had it stayed
    // outside, the row would have been stored at once and outlived the rollback.
    EXPECT_EQ(countIn(file), 0);
}

TEST_F(TransactionsTest, PessimisticEditOfAnotherWorkspaceFailsAtOnce)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset mine = db.openRecordset(QStringLiteral("TAGS"), Table, SeeChanges, Pessimistic);
    add(mine, {{"NEXTTAG", 7}});

    ws.beginTrans();
    mine.moveFirst();
    mine.edit();   // takes the lock until commit

    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("TAGS"), Table, 0, Pessimistic);
    other.beginTrans();
    theirs.moveFirst();
    EXPECT_EQ(theirs[QStringLiteral("NEXTTAG")].value(), Value(7));   // reading is allowed
    // The bound checked below lies well under the 5000 ms that ShortLockWait restores as the
    // ordinary wait, so an edit that waited for the lock, instead of failing at once, would
    // overrun it.
    const auto start = std::chrono::steady_clock::now();
    try {
        theirs.edit();
        FAIL() << "edit while another workspace holds the lock";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::RecordLocked);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The other workspace has read inside its transaction and so holds a read lock. It must let go
    // before the commit below, which a reader's lock would make fail.
    other.rollback();

    mine[QStringLiteral("NEXTTAG")].setValue(8);
    mine.update();
    ws.commitTrans(true);

    other.beginTrans();
    theirs.moveFirst();
    theirs.edit();
    // The edit has to start from the newly committed value. An 7 here would mean that the cursor
    // kept the row it read before the commit.
    EXPECT_EQ(theirs[QStringLiteral("NEXTTAG")].value(), Value(8));
    // Drops the edit without writing; taking the lock was all that had to be shown.
    theirs.cancelUpdate();
    other.commitTrans();
}

TEST_F(TransactionsTest, ThePessimisticLockHoldsForEveryEditOfTheTransaction)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset mine = db.openRecordset(QStringLiteral("TAGS"), Table, 0, Pessimistic);
    add(mine, {{"NEXTTAG", 1}});
    add(mine, {{"NEXTTAG", 2}});
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("TAGS"), Table, 0, Pessimistic);
    // Each call runs in a short transaction of its own and rolls it back, so the other workspace
    // leaves no read lock behind that could stop the final commit. It asks for the first row each
    // time, even while `mine` is editing the second, which shows that the lock covers more than
    // the row being edited.
    auto theirEditFails = [&] {
        other.beginTrans();
        theirs.moveFirst();
        try {
            theirs.edit();
            ADD_FAILURE() << "edit while another workspace holds the lock";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::RecordLocked);
        }
        other.rollback();
    };

    ws.beginTrans();
    for (mine.moveFirst(); !mine.eof(); mine.moveNext()) {
        mine.edit();
        theirEditFails();
        // Reads the value inside the edit and writes ten times as much, so 1 becomes 10 and 2
        // becomes 20. The list compared at the end thus shows that both updates were kept.
        mine[QStringLiteral("NEXTTAG")].setValue(mine[QStringLiteral("NEXTTAG")].value().toLong() * 10);
        mine.update();
    }
    // No edit is pending any more, yet the lock must stand: it belongs to the transaction and goes
    // with the commit, not with the update.
    theirEditFails();
    ws.commitTrans(true);

    other.beginTrans();
    QList<int> seen;
    // After the commit the other workspace can lock each row in turn and sees the multiplied
    // values.
    for (theirs.moveFirst(); !theirs.eof(); theirs.moveNext()) {
        theirs.edit();
        seen << theirs[QStringLiteral("NEXTTAG")].value().toLong();
        theirs.cancelUpdate();
    }
    other.commitTrans();
    EXPECT_EQ(seen, QList<int>({10, 20}));
}

TEST_F(TransactionsTest, WritersOutsideTransactionsWaitForTheLockInsteadOfFailing)
{
    const QString file = makeTags(QStringLiteral("A.mdb")).name();
    // Counts the sleeps of those waiting for a lock. The holder uses it as its signal to go on, so
    // the order of events does not depend on a guessed delay.
    LockWaits waits;
    std::atomic<bool> locked{false};
    // The holder makes its own workspace inside the thread, and shares with the test only the file
    // name, the atomic flag and the wait counter.
    std::thread holder([&] {
        Workspace w = Workspace::create(QStringLiteral("wksHOLD"));
        Recordset rs = w.openDatabase(file).openRecordset(QStringLiteral("TAGS"), Table, 0, Pessimistic);
        add(rs, {{"NEXTTAG", 1}});
        w.beginTrans();
        rs.moveFirst();
        rs.edit();
        // Set after the edit has taken the lock. Set any earlier, the writer could get in first
        // and never have to wait.
        locked = true;
        // the lock stands until the writer is seen waiting for it
        EXPECT_TRUE(eventually([&] { return waits.sleeps() > 0; })) << "the write never waited";
        // Reached even if no wait was seen in time, so the lock is released in any case and the
        // writer is not left hanging behind it.
        rs[QStringLiteral("NEXTTAG")].setValue(2);
        rs.update();
        w.commitTrans(true);
    });
    while (!locked) std::this_thread::yield();
    Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
    // This add runs outside a transaction, so it waits where a pessimistic edit inside one would
    // be refused with RecordLocked. It returns once the holder has committed.
    EXPECT_NO_THROW(add(rs, {{"NEXTTAG", 9}}));
    // The thread refers to locals of this test, so it must have ended before they go out of scope;
    // its row is also committed by then, which makes the count below 1 + 1 = 2.
    holder.join();
    EXPECT_GT(waits.sleeps(), 0);
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(TransactionsTest, TwoProcessesNeverTakeTheSameNumberFromOneCounter)
{
    const QString file = makeTags(QStringLiteral("COUNTER.mdb")).name();
    // Closes this process's own use of the file, so that the two helpers compete just with each
    // other.
    ws.close();
    const int attempts = 40;
    // popen hands the text to a shell, so the program and the file are quoted in case their paths
    // contain spaces.
    const QByteArray cmd = QByteArray("\"") + RT_DB_COUNTER_HELPER + "\" \"" + file.toLocal8Bit() + "\" " +
                           QByteArray::number(attempts) + " 15";
    // Both helpers are started before either is read, so that they run side by side. While the
    // first is being read, the second's lines wait in its pipe.
    FILE* p1 = popen(cmd.constData(), "r");
    FILE* p2 = popen(cmd.constData(), "r");
    ASSERT_TRUE(p1 && p2);
    std::multiset<int> taken;
    int failures = 0;
    for (FILE* p : {p1, p2}) {
        char line[128];
        int okHere = 0;
        while (std::fgets(line, sizeof line, p)) {
            int value = 0, number = 0;
            long long ms = 0;
            // Each line reports one attempt: OK with the number taken, or FAIL with the error
            // number and the milliseconds the attempt lasted. Anything else is a failure of the
            // test, so that a message from the helper does not go unnoticed.
            if (std::sscanf(line, "OK %d", &value) == 1) {
                taken.insert(value);
                ++okHere;
            } else if (std::sscanf(line, "FAIL %d %lld", &number, &ms) == 2) {
                ++failures;
                EXPECT_EQ(number, errc::RecordLocked) << line;
                EXPECT_LT(ms, 1000) << "a locked edit waited instead of failing";
            } else {
                ADD_FAILURE() << "unexpected output: " << line;
            }
        }
        // Waits for the helper to end and gives its exit status, so a crash after the last line of
        // output is noticed too.
        EXPECT_EQ(pclose(p), 0);
        // Checked per process: one that was refused on each attempt would leave the other without
        // a rival for the numbers.
        EXPECT_GT(okHere, 0);
    }
    // Each attempt must be accounted for: of the 80 made, 60 numbers taken would have to go with
    // 20 refusals.
    EXPECT_EQ(int(taken.size()) + failures, 2 * attempts);
    // Without a single refusal the run would say nothing about the lock, so a run free of
    // collisions counts as failed.
    EXPECT_GT(failures, 0) << "the two processes never met at the lock";
    // The multiset keeps repeats and the set drops them, so {3, 4, 4} gives sizes 3 and 2 and is
    // caught.
    EXPECT_EQ(std::set<int>(taken.begin(), taken.end()).size(), taken.size()) << "a number was taken twice";
    Workspace check = Workspace::create(QStringLiteral("wksCHECK"));
    Recordset rs = check.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
    // The table was empty when the helpers started, so the counter row comes from them. A second
    // row would mean that both had created it.
    EXPECT_EQ(rs.recordCount(), 1);
    // The row holds the next number to hand out: after 60 numbers it stands at 61. A lower value
    // would mean a lost increment.
    EXPECT_EQ(rs[QStringLiteral("NEXTTAG")].value().toLong(), int(taken.size()) + 1);
}

// Eight processes each Edit and Update one counter row outside any transaction, as windows do:
// every edit either lands or is refused, and none of those that landed is lost. On a busy machine
// a process may wait out its lock wait behind the others; that refusal says so, as a window's does.
TEST_F(TransactionsTest, EightProcessesEditingOneRowOutsideTransactionsLoseNoEditThatLanded)
{
    const QString file = makeTags(QStringLiteral("COUNTER.mdb")).name();
    {
        // The inner scope ends the recordset before the workspace is closed. The counter starts at
        // 0, so its final value can be compared directly with the number of edits that landed.
        Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
        add(rs, {{"NEXTTAG", 0}});
    }
    ws.close();
    const int processes = 8, attempts = 25;
    const QByteArray cmd = QByteArray("\"") + RT_DB_COUNTER_HELPER + "\" \"" + file.toLocal8Bit() + "\" " +
                           QByteArray::number(attempts) + " 1 outside";
    std::vector<FILE*> pipes;
    // All eight are started before the first pipe is read; reading inside this loop would make
    // them run one after another.
    for (int i = 0; i < processes; ++i) pipes.push_back(popen(cmd.constData(), "r"));
    std::multiset<int> landed;
    int refused = 0;
    for (FILE* p : pipes) {
        ASSERT_TRUE(p);
        char line[128];
        while (std::fgets(line, sizeof line, p)) {
            int value = 0, number = 0;
            long long ms = 0;
            if (std::sscanf(line, "OK %d", &value) == 1) {
                landed.insert(value);
            } else if (std::sscanf(line, "FAIL %d %lld", &number, &ms) == 2) {
                ++refused;
                // An edit outside a transaction can be turned away because the row changed since
                // it was read, or because a lock outlasted the wait. Any other error is a defect.
                EXPECT_TRUE(number == errc::DataChanged || number == errc::CouldNotUpdate ||
                            number == errc::RecordLocked)
                    << line;
            } else {
                ADD_FAILURE() << "unexpected output: " << line;
            }
        }
        EXPECT_EQ(pclose(p), 0);
    }
    // Eight processes with 25 attempts each must report 200 outcomes in all, so none may drop out
    // silently.
    EXPECT_EQ(int(landed.size()) + refused, processes * attempts);
    EXPECT_GT(refused, 0) << "the processes never met at the row";
    // Each landed edit reports the count it stored. Two equal numbers would mean that both read
    // the same old count and one overwrote the other.
    EXPECT_EQ(std::set<int>(landed.begin(), landed.end()).size(), landed.size()) << "two edits started from one count";
    Workspace check = Workspace::create(QStringLiteral("wksCHECK"));
    Recordset rs = check.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
    EXPECT_EQ(rs[QStringLiteral("NEXTTAG")].value().toLong(), int(landed.size())) << "an edit that landed was lost";
}

// Another session's commit empties this session's memory map of the file; a transaction writing
// after it, and reads in and after that transaction, see the same rows.
TEST_F(TransactionsTest, ATransactionWritingAfterAnotherSessionsCommitSeesAndKeepsEveryRow)
{
    struct Case {
        const char* name;
        bool commit;
    };
    // The same story is played with both endings, each in a file named after its case, so the rows
    // of the first pass cannot reach the second.
    for (const Case& c : {Case{"commit", true}, Case{"rollback", false}}) {
        SCOPED_TRACE(c.name);
        Database db = ws.createDatabase(path(QStringLiteral("%1.mdb").arg(QLatin1String(c.name))));
        addTable(db, QStringLiteral("ITEMS"), {{"CODE", FieldType::Long}, {"NAME", FieldType::Text, 40}},
                 {{QStringLiteral("ITEMS"), {QStringLiteral("CODE")}}});
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        QStringList expected;
        ws.beginTrans();
        // Even codes from 0 to 2998, which makes 1500 rows. The gaps are filled with odd codes
        // later, so new rows land between existing ones in the index.
        for (int i = 0; i < 3000; i += 2)
            add(rs, {{"CODE", i}, {"NAME", QStringLiteral("row %1 of a page or so").arg(i)}});
        ws.commitTrans();
        const QStringList first = inOrder(db, QStringLiteral("ITEMS"), QStringLiteral("ITEMS"), QStringLiteral("CODE"));
        ASSERT_EQ(first.size(), 1500);

        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        Database theirs = other.openDatabase(db.name());
        Recordset them = theirs.openRecordset(QStringLiteral("ITEMS"));
        other.beginTrans();
        // The odd codes from 1 to 599 add 300 rows from the other session, bringing the committed
        // total to 1800. This is the commit that `ws` has to notice before it writes again.
        for (int i = 1; i < 600; i += 2) add(them, {{"CODE", i}, {"NAME", QStringLiteral("theirs")}});
        other.commitTrans();
        const QStringList committed = inOrder(theirs, QStringLiteral("ITEMS"), QStringLiteral("ITEMS"),
                                              QStringLiteral("CODE"));

        ws.beginTrans();
        // The odd codes from 601 to 2999 add the remaining 1200 rows, and they are the first thing
        // `ws` does after the other session's commit.
        for (int i = 601; i < 3000; i += 2) add(rs, {{"CODE", i}, {"NAME", QStringLiteral("ours")}});
        // seek looks the key up in the current index, so the index has to be chosen first. Code 1
        // was added by the other session, so the edit changes a row that `ws` did not write
        // itself.
        rs.setIndex(QStringLiteral("ITEMS"));
        rs.seek(QStringLiteral("="), {1});
        ASSERT_FALSE(rs.noMatch());
        rs.edit();
        rs[QStringLiteral("NAME")].setValue(QStringLiteral("changed"));
        rs.update();
        const QStringList inside = inOrder(db, QStringLiteral("ITEMS"), QStringLiteral("ITEMS"), QStringLiteral("CODE"));
        // 1500 + 300 + 1200 = 3000. The list walks the index while recordCount is asked
        // separately, so the two checks would reveal an index and a table that disagree.
        EXPECT_EQ(inside.size(), 3000);
        EXPECT_EQ(rs.recordCount(), 3000);
        if (c.commit) ws.commitTrans();
        else ws.rollback();

        const QStringList after = inOrder(db, QStringLiteral("ITEMS"), QStringLiteral("ITEMS"), QStringLiteral("CODE"));
        // A commit must keep exactly what was seen inside the transaction, 3000 rows. A rollback
        // must return to the 1800 rows of the other session's commit, not to the 1500 known before
        // it.
        EXPECT_EQ(after, c.commit ? inside : committed);
        EXPECT_EQ(inOrder(theirs, QStringLiteral("ITEMS"), QStringLiteral("ITEMS"), QStringLiteral("CODE")), after);
        rs.seek(QStringLiteral("="), {1});
        // The row shared by both sessions: the name follows the commit, and after a rollback it is
        // the other session's text again.
        EXPECT_EQ(rs[QStringLiteral("NAME")].value().toString(),
                  c.commit ? QStringLiteral("changed") : QStringLiteral("theirs"));

        // the next transaction, with nothing changed by others in between, writes as before
        ws.beginTrans();
        add(rs, {{"CODE", 5000}, {"NAME", QStringLiteral("last")}});
        ws.commitTrans();
        // Counted by the other session: 3001 rows after the commit case, 1801 after the rollback
        // case.
        EXPECT_EQ(them.recordCount(), after.size() + 1);
        other.close();
    }
}

}   // namespace

TEST_F(TransactionsTest, ExclusiveUseIsRefusedWhileOpenAndKeepsOthersOut)
{
    const QString file = path("shared.mdb");
    {
        // A local workspace that hides the fixture's `ws`. It is closed again so that the file
        // exists with nobody using it when the next workspace opens it.
        auto ws = Workspace::create("wksA");
        ws.createDatabase(file);
        ws.close();
    }
    auto other = Workspace::create("wksOTHER");
    auto db = other.openDatabase(file);
    try {
        // The constructor itself has to throw. If it did not, the hold would end with the try
        // block and the failure would be reported.
        ExclusiveUse hold(file);
        ADD_FAILURE() << "taken while open elsewhere";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::FileInUse);
    }
    // Closing the database is enough to free the file; the workspace it came from may stay open.
    db.close();

    // Held to the end of the test, so the attempt below meets it. Even a new workspace of the same
    // process is kept out.
    ExclusiveUse hold(file);
    try {
        Workspace::create("wksLATE").openDatabase(file);
        ADD_FAILURE() << "opened while held alone";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::FileInUse);
    }
}

namespace {

// What the stock sqlite3 tool answers, as another process, for `BEGIN IMMEDIATE` and a row added
// to TAGS without waiting: its exit status and what it said.
std::pair<int, QString> toolWrites(const QString& file)
{
    // A missing tool is reported as such here; otherwise the failed start would look like a
    // strange answer from the database.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    EXPECT_FALSE(tool.isEmpty()) << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    QProcess child;
    // BEGIN IMMEDIATE asks for the write lock at once, before any row is touched. With -bail the
    // tool stops at the first error and exits with a non-zero status, so a refused BEGIN does not
    // lead on to an INSERT that runs by itself.
    child.start(tool, {QStringLiteral("-bail"), file,
                       QStringLiteral("BEGIN IMMEDIATE; INSERT INTO TAGS(NEXTTAG) VALUES (99); COMMIT;")});
    EXPECT_TRUE(child.waitForFinished(rt::test::kHelperWaitMs));
    return {child.exitCode(), QString::fromUtf8(child.readAllStandardError())};
}

}   // namespace

TEST_F(TransactionsTest, OpeningAFileAgainDuringAWriteTransactionKeepsItsWriteLock)
{
    // Whether the file is opened again by another workspace of the process or by the same one,
    // another process stays out until the commit, and the commit lands.
    const QString file = makeCounters({QStringLiteral("A.mdb")})[0];
    // POSIX file locks belong to the whole process, and closing any one descriptor of the file
    // drops them all. Opening the file again could therefore lose the lock without this process
    // noticing, which is why both ways of opening are tried and an outside process is asked.
    for (const bool sameWorkspace : {false, true}) {
        SCOPED_TRACE(sameWorkspace ? "the same workspace" : "another workspace");
        Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
        ws.beginTrans();
        add(rs, {{"NEXTTAG", sameWorkspace ? 2 : 1}});
        Workspace second = Workspace::create(QStringLiteral("wksSECOND"));
        // The file is already part of the transaction, so the same workspace may open it again
        // after a write, unlike a database that is new to it.
        Database again = sameWorkspace ? ws.openDatabase(file) : second.openDatabase(file);
        const auto [status, said] = toolWrites(file);
        EXPECT_NE(status, 0) << "another process wrote under our write lock";
        // The text must speak of a lock: a non-zero status alone could also come from a missing
        // table or a wrong path.
        EXPECT_TRUE(said.contains(QStringLiteral("locked"))) << said.toStdString();
        EXPECT_NO_THROW(ws.commitTrans());
        second.close();
    }
    // The counter's first row and one row per pass. A 99 in the list would be the outside tool's
    // row.
    EXPECT_EQ(plain(file, QStringLiteral("SELECT NEXTTAG FROM TAGS ORDER BY NEXTTAG")), QStringLiteral("0\n1\n2"));
}

TEST_F(TransactionsTest, ACommitOverAnotherFoldersDatabasesLandsWhicheverFolderWasOpenedFirst)
{
    // The workspace's first database lies in one shared folder; a save over two databases of
    // another goes through (at once, or on saving again after a message that says why).
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("one")) && QDir(dir.path()).mkpath(QStringLiteral("two")));
    const QStringList files = makeCounters({QStringLiteral("one/FIRST.mdb"), QStringLiteral("two/B.mdb"),
                                            QStringLiteral("two/C.mdb")});
    ws.close();
    // A new workspace makes the order of opening certain: the database in folder `one` comes
    // first, and the two that are written, both in `two`, come after it.
    ws = Workspace::create(QStringLiteral("wksTEST"));
    Database first = ws.openDatabase(files[0]);
    Recordset b = ws.openDatabase(files[1]).openRecordset(QStringLiteral("TAGS"));
    Recordset c = ws.openDatabase(files[2]).openRecordset(QStringLiteral("TAGS"));
    int landed = 0;
    // Three attempts leave room for one refusal and two landed saves. The second landing shows
    // that the workspace keeps working once a save has gone through.
    for (int attempt = 1; attempt <= 3 && landed < 2; ++attempt) {
        ws.beginTrans();
        add(b, {{"NEXTTAG", attempt}});
        add(c, {{"NEXTTAG", attempt}});
        try {
            ws.commitTrans();
            ++landed;
        } catch (const Error& e) {
            ws.rollback();
            // A refusal is accepted before the first landing only. It must not claim that the data
            // is read-only, and it must name the folder of the files being written, so that the
            // user can tell what it is about.
            EXPECT_EQ(landed, 0) << "a save that went through once is refused after";
            EXPECT_NE(e.number, errc::ReadOnly) << e.what();
            EXPECT_TRUE(e.description.contains(QDir::toNativeSeparators(QFileInfo(files[1]).absolutePath())))
                << e.what();
        }
    }
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(countIn(files[1]), countIn(files[2]));
    // At least the initial counter row and the two landed ones, and the same number in both files,
    // since a save covers both or neither.
    EXPECT_GE(countIn(files[1]), 3);
}

TEST_F(TransactionsTest, UpdatesOutsideTransactionsAtShortLockWaitsLandOnceEachOrNotAtAll)
{
    // An Update that reports a failure has stored nothing: the counter is the number of edits
    // reported landed, whatever lock wait the writers keep.
    for (const int waitMs : {5, 20}) {
        SCOPED_TRACE(waitMs);
        // A counter of its own for each wait, starting at 0, so the landed edits of one pass do
        // not count towards the other.
        const QString file = makeCounters({QStringLiteral("COUNTER%1.mdb").arg(waitMs)})[0];
        const QByteArray cmd = QByteArray("\"") + RT_DB_COUNTER_HELPER + "\" \"" + file.toLocal8Bit() +
                               "\" 150 0 outside " + QByteArray::number(waitMs);
        std::vector<FILE*> pipes;
        // Eight writers with very short waits, so that many updates give up while others hold the
        // file; the outcome of an update that gives up is the point of this test.
        for (int i = 0; i < 8; ++i) pipes.push_back(popen(cmd.constData(), "r"));
        std::multiset<int> landed;
        for (FILE* p : pipes) {
            ASSERT_TRUE(p);
            char line[128];
            while (std::fgets(line, sizeof line, p)) {
                int value = 0, number = 0;
                long long ms = 0;
                if (std::sscanf(line, "OK %d", &value) == 1) landed.insert(value);
                else if (std::sscanf(line, "FAIL %d %lld", &number, &ms) == 2)
                    EXPECT_TRUE(number == errc::DataChanged || number == errc::CouldNotUpdate) << line;
                else ADD_FAILURE() << "unexpected output: " << line;
            }
            EXPECT_EQ(pclose(p), 0);
        }
        EXPECT_EQ(std::set<int>(landed.begin(), landed.end()).size(), landed.size())
            << "two edits started from one count";
        // The stored count must match the reports exactly. With 900 edits reported landed, 901
        // would mean that a refused one was stored after all, and 899 that a landed one was lost.
        EXPECT_EQ(plain(file, QStringLiteral("SELECT NEXTTAG FROM TAGS")), QString::number(landed.size()))
            << "an edit reported refused was stored, or one reported landed was lost";
    }
}

TEST_F(TransactionsTest, AGuardRollsBackEveryWayOutOfItsScopeButACommitAndOnlyItsOwnWork)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    struct Way {
        const char* what;
        std::function<void()> write;   // runs inside the guard, after its row
    };
    // Four ways to leave the guard's scope without a commit. The last leaves a further transaction
    // open on top of the guard's own, so the guard has two levels to undo.
    const std::vector<Way> ways = {
        {"an exception", [] { throw Error(errc::RecordLocked, QStringLiteral("locked")); }},
        {"an exception of another kind", [] { throw std::runtime_error("other"); }},
        {"an early return", [] {}},
        {"a transaction begun by hand inside and left open", [&] {
             ws.beginTrans();
             add(rs, {{"NEXTTAG", 9}});
         }},
    };
    const int before = openTransactionCount();
    for (const bool nested : {false, true}) {
        for (const Way& w : ways) {
            if (nested) {
                ws.beginTrans();
                add(rs, {{"NEXTTAG", 1}});
            }
            // Taken after the outer transaction's row, so it is 0 in the plain round and 1 in the
            // nested one. The guard must bring the count back to this value.
            const std::int64_t kept = rs.recordCount();
            try {
                // Declared inside the try block, so unwinding destroys the guard, and with it the
                // transaction, before the handler runs and the checks below are made.
                TransactionGuard guard(ws);
                add(rs, {{"NEXTTAG", 2}});
                w.write();
            } catch (...) {
            }
            EXPECT_EQ(rs.recordCount(), kept) << w.what << (nested ? " (nested)" : "");
            // In the nested round the outer transaction must still be open: the guard may undo
            // what was begun since its construction, and nothing below that.
            EXPECT_EQ(ws.inTransaction(), nested) << w.what << (nested ? " (nested)" : "");
            if (nested) {
                ws.commitTrans();   // the outer transaction keeps its own row
                EXPECT_EQ(countIn(db.name()), kept) << w.what;
                // Removes the outer row again, so that each way starts from an empty table and the
                // final count can be 0.
                rs.moveFirst();
                rs.remove();
            }
        }
    }
    EXPECT_EQ(openTransactionCount(), before);
    EXPECT_EQ(countIn(db.name()), 0);
}

TEST_F(TransactionsTest, AGuardCommitsOnceAndItsCommitNeverEndsAnotherTransaction)
{
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    {
        TransactionGuard guard(ws);
        add(rs, {{"NEXTTAG", 1}});
        EXPECT_FALSE(guard.committed());
        guard.commit(true);
        EXPECT_TRUE(guard.committed());
        EXPECT_FALSE(ws.inTransaction());
        // A second commit would otherwise end the next transaction of the workspace.
        ws.beginTrans();
        add(rs, {{"NEXTTAG", 2}});
        EXPECT_EQ(failureOf([&] { guard.commit(); }), errc::InvalidOperation) << "committed twice";
        EXPECT_TRUE(ws.inTransaction());
        // Ends the transaction begun by hand before the guard goes out of scope, leaving the guard
        // nothing to do with it.
        ws.rollback();
    }
    EXPECT_EQ(countIn(db.name()), 1);

    struct Case {
        const char* what;
        std::function<void(TransactionGuard&)> inside;
    };
    // In both cases the innermost open transaction is no longer the guard's. After the rollback by
    // hand it is the outer one, and after the extra begin it is that new one, so a plain commit
    // would end the wrong transaction.
    const std::vector<Case> refused = {
        {"its transaction rolled back by hand", [&](TransactionGuard&) { ws.rollback(); }},
        {"one begun inside by hand still open", [&](TransactionGuard&) { ws.beginTrans(); }},
    };
    for (const Case& c : refused) {
        ws.beginTrans();   // an outer transaction that the guard's commit must not end
        {
            // The scope ends right after the refused commit, so the guard's destructor has to
            // clear up what is left of its own work: nothing in the first case, two levels in the
            // second.
            TransactionGuard guard(ws);
            add(rs, {{"NEXTTAG", 3}});
            c.inside(guard);
            EXPECT_EQ(failureOf([&] { guard.commit(); }), errc::InvalidOperation) << c.what;
        }
        EXPECT_TRUE(ws.inTransaction()) << c.what;
        ws.commitTrans();
        // One commit was enough to end the outer transaction, so the guard left no level of its
        // own behind.
        EXPECT_FALSE(ws.inTransaction()) << c.what;
        // Still the single row from the first part: the row with 3 was undone in both cases,
        // although the outer transaction was committed.
        EXPECT_EQ(countIn(db.name()), 1) << c.what;
    }

    {
        // The workspace closed inside the scope took the transaction with it.
        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        Recordset ro = other.openDatabase(db.name()).openRecordset(QStringLiteral("TAGS"));
        // Declared after the workspace, so it is destroyed first. Its destructor then runs on a
        // workspace already closed and must cope with having no transaction to roll back.
        TransactionGuard guard(other);
        add(ro, {{"NEXTTAG", 4}});
        other.close();
        EXPECT_EQ(failureOf([&] { guard.commit(); }), errc::InvalidOperation);
    }
    EXPECT_EQ(countIn(db.name()), 1);
}

TEST_F(TransactionsTest, AGuardWhoseCommitFailsRollsBackWhenItsScopeEnds)
{
    // The lock of a reader, which an attempt may wait out, and a save over two shared folders,
    // which none can: either way nothing is written and nothing stays open.
    Database db = makeTags(QStringLiteral("A.mdb"));
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    add(rs, {{"NEXTTAG", 1}});
    Workspace reader = Workspace::create(QStringLiteral("wksREADER"));
    Recordset seen = reader.openDatabase(path(QStringLiteral("A.mdb"))).openRecordset(QStringLiteral("TAGS"));
    const ShortLockWait shortWait;
    const int before = openTransactionCount();
    {
        TransactionGuard guard(ws);
        add(rs, {{"NEXTTAG", 2}});
        reader.beginTrans();
        seen.moveFirst();   // the reader's transaction now holds its read lock of the file
        // The failure is caught inside failureOf, so the scope ends in the ordinary way. The
        // rollback therefore has to come from the guard's destructor knowing that its commit did
        // not go through.
        EXPECT_EQ(failureOf([&] { guard.commit(); }), errc::CouldNotUpdate);
    }
    EXPECT_FALSE(ws.inTransaction());
    // The reader's lock is released after the check above, so the guard's rollback has had to
    // succeed while that lock was still held.
    reader.commitTrans();
    EXPECT_EQ(countIn(db.name()), 1);
    EXPECT_EQ(rs.recordCount(), 1);

    QDir().mkpath(path(QStringLiteral("own")));
    QDir().mkpath(path(QStringLiteral("site")));
    Database a = makeTags(QStringLiteral("own/A.mdb"));
    Database b = makeTags(QStringLiteral("site/B.mdb"));
    Recordset ra = a.openRecordset(QStringLiteral("TAGS"));
    Recordset rb = b.openRecordset(QStringLiteral("TAGS"));
    {
        TransactionGuard guard(ws);
        add(ra, {{"NEXTTAG", 1}});
        add(rb, {{"NEXTTAG", 1}});
        EXPECT_EQ(failureOf([&] { guard.commit(); }), errc::InvalidOperation) << "committed over two shared folders";
    }
    EXPECT_FALSE(ws.inTransaction());
    // Neither refused commit may leave a transaction counted as open, and the reader's has ended
    // as well.
    EXPECT_EQ(openTransactionCount(), before);
    EXPECT_EQ(countIn(path(QStringLiteral("own/A.mdb"))), 0);
    EXPECT_EQ(countIn(path(QStringLiteral("site/B.mdb"))), 0);
    // The workspace goes on as before.
    TransactionGuard guard(ws);
    add(rs, {{"NEXTTAG", 3}});
    // Databases in both shared folders are still open in `ws`, but just A.mdb has been written in
    // this transaction, so the rule about two folders does not stop the commit. The file then
    // holds the rows 1 and 3.
    guard.commit();
    EXPECT_EQ(countIn(db.name()), 2);
}
