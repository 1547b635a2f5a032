// Batches of reads: the read locks they keep between reads, what lets go of them, other users'
// commits getting through within a few milliseconds and showing at the next seek, and no wait
// for another user while a lock is held.

#include "db_fixture.h"
#include "platform/db/readholds.h"
#include "platform/db/store.h"
#include "support/waits.h"

#include <QStandardPaths>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace rt::db;
using namespace rt::db::testing;
using Clock = std::chrono::steady_clock;

namespace {

class ReadBatchesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db = ws.createDatabase(path(QStringLiteral("A.mdb")));
        mine = items(db, 20);
    }
    // The table ITEMS (K Long, indexed; V Text) of `rows` rows "v<K>", in a new database; answers
    // a recordset on it in index order.
    static Recordset items(Database& in, int rows)
    {
        addTable(in, QStringLiteral("ITEMS"), {{"K", FieldType::Long}, {"V", FieldType::Text, 20}},
                 {{QStringLiteral("ITEMS"), {QStringLiteral("K")}}});
        Recordset rs = in.openRecordset(QStringLiteral("ITEMS"));
        for (int k = 1; k <= rows; ++k) add(rs, {{"K", k}, {"V", Value(QStringLiteral("v%1").arg(k))}});
        rs.setIndex(QStringLiteral("ITEMS"));
        return rs;
    }
    // A second file, B.mdb, its ITEMS of two rows, made and closed; answers its path.
    QString secondFile()
    {
        Workspace maker = Workspace::create(QStringLiteral("wksMAKER"));
        Database made = maker.createDatabase(path(QStringLiteral("B.mdb")));
        items(made, 2);
        maker.close();
        return path(QStringLiteral("B.mdb"));
    }
    // Another user, on a thread of its own, opens `b` and `a`, then (once `meanwhile` has run
    // here) adds K 30 "theirs" to both in one commit, which takes B's lock and waits for this
    // thread's pin of A; `ours` runs here once B's readers are refused, while it waits. Answers
    // what ours and theirs threw ("" for nothing).
    static std::pair<std::string, std::string> besideCommitOverBoth(const QString& a, const QString& b,
                                                                    const std::function<void()>& meanwhile,
                                                                    const std::function<void()>& ours)
    {
        std::atomic<bool> opened{false}, go{false}, wrote{false};
        std::string theirs;
        std::thread other([&] {
            try {
                Workspace o = Workspace::create(QStringLiteral("wksOTHER"));
                Recordset ob = o.openDatabase(b).openRecordset(QStringLiteral("ITEMS"));
                Recordset oa = o.openDatabase(a).openRecordset(QStringLiteral("ITEMS"));
                opened = true;
                while (!go) std::this_thread::yield();
                o.beginTrans();
                add(ob, {{"K", 30}, {"V", Value("theirs")}});
                add(oa, {{"K", 30}, {"V", Value("theirs")}});
                wrote = true;
                o.commitTrans();
                o.close();
            } catch (const Error& e) {
                opened = wrote = true;
                theirs = e.what();
            }
        });
        while (!opened) std::this_thread::yield();
        meanwhile();
        go = true;
        while (!wrote) std::this_thread::yield();
        const bool waiting = readersRefused(b);   // their commit holds B and waits for our pin of A
        std::string mine;
        try {
            ours();
        } catch (const Error& e) {
            mine = e.what();
        }
        other.join();
        if (!waiting && theirs.empty()) theirs = "their commit was never seen holding B";
        return {mine, theirs};
    }
    void TearDown() override
    {
        detail::setLockWait(5000);
        detail::setReadHold(2);
        DbTest::TearDown();
    }

    static Value valueAt(Recordset& rs, int k)
    {
        rs.seek(QStringLiteral("="), {Value(k)});
        return rs.noMatch() ? Value() : rs[QStringLiteral("V")].value();
    }
    // Another workspace of its own: another user of the file when it runs on another thread.
    static void write(const QString& file, int k, const QString& v)
    {
        Workspace w = Workspace::create(QStringLiteral("wksWRITER"));
        Recordset rs = w.openDatabase(file).openRecordset(QStringLiteral("ITEMS"));
        rs.setIndex(QStringLiteral("ITEMS"));
        rs.seek(QStringLiteral("="), {Value(k)});
        rs.edit();
        rs[QStringLiteral("V")].setValue(v);
        rs.update();
        w.close();
    }

    // Until a new reader of the file is refused (a writer's commit holds it or waits for it), at
    // most thirty seconds (a busy machine may be slow to start the writer); answers whether it was.
    static bool readersRefused(const QString& file)
    {
        sqlite3* probe = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &probe, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(probe);
            return false;
        }
        bool refused = false;
        for (const auto until = Clock::now() + std::chrono::seconds(30); !refused && Clock::now() < until;) {
            refused = sqlite3_exec(probe, "SELECT count(*) FROM ITEMS", nullptr, nullptr, nullptr) == SQLITE_BUSY;
            if (!refused) std::this_thread::yield();
        }
        sqlite3_close(probe);
        return refused;
    }

    Database db;
    Recordset mine;
};

TEST_F(ReadBatchesTest, ABatchKeepsItsReadLockBetweenReadsAndLetsGoBeforeAnyWriteOrTransactionOfItsThread)
{
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("ITEMS"));
    theirs.setIndex(QStringLiteral("ITEMS"));
    Database second = ws.createDatabase(path(QStringLiteral("B.mdb")));
    second.close();
    auto edit = [](Recordset& rs, int k, const QString& v) {
        rs.seek(QStringLiteral("="), {Value(k)});
        rs.edit();
        rs[QStringLiteral("V")].setValue(v);
        rs.update();
    };
    // Each with no waiting for locks: a write of the thread that met the batch's lock would fail.
    // `reads`: the action reads through the batch after it lets go (an Edit, the row after an
    // Update), which takes the lock again.
    const struct {
        const char* name;
        bool reads;
        std::function<void()> act;
    } cases[] = {
        {"another workspace's write", false, [&] { edit(theirs, 3, QStringLiteral("theirs")); }},
        {"another workspace's transaction", false,
         [&] { other.beginTrans(); edit(theirs, 4, QStringLiteral("theirs")); other.commitTrans(); }},
        {"its own write", true, [&] { edit(mine, 3, QStringLiteral("mine")); }},
        {"its own transaction", false, [&] { ws.beginTrans(); ws.rollback(); }},
        {"a database opened", false, [&] { ws.openDatabase(path(QStringLiteral("B.mdb"))).close(); }},
        {"letGoOfReadLocks", false, [] { letGoOfReadLocks(); }},
        {"the batch's end", false, [&] { ws.endReads(); ws.beginReads(); }},
    };
    // The pins stand as long as the case takes: the writer's own opening takes longer than they
    // stand by default.
    detail::setReadHold(60'000);
    ws.beginReads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(valueAt(mine, 3).isNull());
        EXPECT_EQ(heldReadLocks(), 1);
        // Held: another user's write, which may not wait, cannot commit.
        detail::setLockWait(0);
        std::atomic<bool> refused = false;
        std::thread([&] {
            try {
                write(db.name(), 20, QStringLiteral("blocked"));
            } catch (const Error& e) {
                refused = e.number == errc::CouldNotUpdate;
            }
        }).join();
        EXPECT_TRUE(refused) << "the batch held no lock between its reads";
        EXPECT_NO_THROW(c.act());
        detail::setLockWait(5000);
        EXPECT_EQ(heldReadLocks(), c.reads ? 1 : 0);
    }
    ws.endReads();
    detail::setReadHold(2);
    EXPECT_EQ(heldReadLocks(), 0);
    EXPECT_EQ(valueAt(mine, 3), Value("mine"));
    EXPECT_EQ(valueAt(mine, 4), Value("theirs"));
    EXPECT_EQ(valueAt(mine, 20), Value("v20"));
    EXPECT_EQ(heldReadLocks(), 0) << "a read after the batch held a lock";
    other.close();
}

// A file's content stamp stays, in a batch and outside, while nothing changes the file, and moves
// at every commit to it: another session's, another program's, this session's own; in a
// transaction it tells nothing; another file, or another file opened in its place, never has it.
TEST_F(ReadBatchesTest, AFilesContentStampStaysWhileNothingChangesItAndMovesAtEveryCommit)
{
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("ITEMS"));
    theirs.setIndex(QStringLiteral("ITEMS"));
    auto edit = [](Recordset& rs, int k, const QString& v) {
        rs.seek(QStringLiteral("="), {Value(k)});
        rs.edit();
        rs[QStringLiteral("V")].setValue(v);
        rs.update();
    };
    auto program = [this](const char* sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.name().toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    };
    const struct {
        const char* name;
        bool moves;
        std::function<void()> act;
    } cases[] = {
        {"nothing", false, [] {}},
        {"a read", false, [&] { valueAt(mine, 5); }},
        {"a batch of reads", false,
         [&] {
             ws.beginReads();
             valueAt(mine, 5);
         }},
        {"the batch's end", false, [&] { ws.endReads(); }},
        {"another session's read", false, [&] { valueAt(theirs, 6); }},
        {"another session's write", true, [&] { edit(theirs, 3, QStringLiteral("theirs")); }},
        {"another session's rolled back transaction", false,
         [&] {
             other.beginTrans();
             edit(theirs, 4, QStringLiteral("gone"));
             other.rollback();
         }},
        {"another program's write", true, [&] { program("PRAGMA user_version = 7"); }},
        {"its own write", true, [&] { edit(mine, 3, QStringLiteral("mine")); }},
        {"its own write in a batch", true,
         [&] {
             ws.beginReads();
             edit(mine, 3, QStringLiteral("again"));
             ws.endReads();
         }},
        {"its own transaction", true,
         [&] {
             ws.beginTrans();
             edit(mine, 4, QStringLiteral("mine"));
             ws.commitTrans();
         }},
    };
    std::uint64_t stamp = db.contentStamp();
    ASSERT_NE(stamp, 0u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        const std::uint64_t now = db.contentStamp();
        EXPECT_NE(now, 0u);
        EXPECT_EQ(now != stamp, c.moves);
        stamp = now;
    }
    ws.beginTrans();
    EXPECT_EQ(db.contentStamp(), 0u);
    edit(mine, 5, QStringLiteral("undone"));
    EXPECT_EQ(db.contentStamp(), 0u);
    ws.rollback();
    EXPECT_NE(db.contentStamp(), 0u);
    EXPECT_EQ(valueAt(mine, 5), Value("v5"));

    Database second = ws.createDatabase(path(QStringLiteral("B.mdb")));
    EXPECT_NE(second.contentStamp(), db.contentStamp());
    const std::uint64_t last = db.contentStamp();
    db.close();
    second.close();
    Database third = ws.createDatabase(path(QStringLiteral("C.mdb")));
    EXPECT_NE(third.contentStamp(), last);
    other.close();
}

// What a session writes while its batch holds the file is committed by the write itself: another
// user reads it and can take the file's write lock at once, with the batch still open.
TEST_F(ReadBatchesTest, ABatchsOwnWritesAndDefinitionsAreCommittedAtOnce)
{
    detail::setReadHold(60'000);
    const QByteArray file = db.name().toUtf8();
    // Another user's view of the file: the value of K, the number of rows, and whether its write
    // lock is free (nothing uncommitted holds it).
    auto peek = [&](int k, QByteArray* v, int* rows) {
        sqlite3* probe = nullptr;
        sqlite3_open_v2(file.constData(), &probe, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(probe, "SELECT V FROM ITEMS WHERE K = ?", -1, &s, nullptr);
        sqlite3_bind_int(s, 1, k);
        *v = sqlite3_step(s) == SQLITE_ROW ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
                                           : "none";
        sqlite3_finalize(s);
        sqlite3_prepare_v2(probe, "SELECT count(*) FROM ITEMS", -1, &s, nullptr);
        *rows = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        const bool free = sqlite3_exec(probe, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(probe);
        return free;
    };
    const struct {
        const char* name;
        std::function<void()> act;
        int k;
        const char* value;
        int rows;
    } cases[] = {
        {"an Edit",
         [&] {
             mine.seek(QStringLiteral("="), {Value(3)});
             mine.edit();
             mine[QStringLiteral("V")].setValue(QStringLiteral("edited"));
             mine.update();
         },
         3, "edited", 20},
        {"an AddNew", [&] { add(mine, {{"K", 21}, {"V", Value("added")}}); }, 21, "added", 21},
        {"a Delete",
         [&] {
             mine.seek(QStringLiteral("="), {Value(1)});
             mine.remove();
         },
         1, "none", 20},
        {"a new table", [&] { addTable(db, QStringLiteral("MORE"), {{"N", FieldType::Long}}); }, 2, "v2", 20},
    };
    ws.beginReads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // enough reads for the batch to go on under one read transaction
        for (int k = 2; k <= 8; ++k) ASSERT_FALSE(valueAt(mine, k).isNull());
        ASSERT_EQ(heldReadLocks(), 1);
        c.act();
        ASSERT_FALSE(valueAt(mine, 2).isNull());   // the batch reads on
        QByteArray v;
        int rows = 0;
        EXPECT_TRUE(peek(c.k, &v, &rows)) << "the write was left uncommitted";
        EXPECT_EQ(v, QByteArray(c.value));
        EXPECT_EQ(rows, c.rows);
    }
    ws.endReads();
    detail::setReadHold(2);
    EXPECT_EQ(heldReadLocks(), 0);
    EXPECT_TRUE(db.tableDefs().item(QStringLiteral("MORE")).fields().count() == 1);
}

// Whether a table is empty, as its count says: a row read in the batch that still holds stands for
// the table having rows; a row read before, or one deleted since, does not.
TEST_F(ReadBatchesTest, ATableIsEmptyAsItsCountSaysWhereverItsRowWasRead)
{
    const QString file = db.name();
    ws.beginReads();
    for (int k = 1; k <= 8; ++k) {   // under the batch's pins, then its read transaction
        ASSERT_FALSE(valueAt(mine, k).isNull());
        EXPECT_FALSE(mine.isEmpty()) << k;
        EXPECT_EQ(mine.recordCount(), 20) << k;
    }
    ws.endReads();

    // Read outside a batch, then another user empties the table: the answer is the count's.
    ASSERT_FALSE(valueAt(mine, 5).isNull());
    {
        Workspace w = Workspace::create(QStringLiteral("wksWRITER"));
        w.openDatabase(file).openRecordset(QStringLiteral("ITEMS")).removeAll();
        w.close();
    }
    EXPECT_EQ(mine.isEmpty(), mine.recordCount() == 0);
    mine.seek(QStringLiteral(">="), {Value(0)});
    EXPECT_TRUE(mine.noMatch());
    EXPECT_TRUE(mine.isEmpty());

    // Its own last row deleted in the batch: the deleted row stands for nothing.
    add(mine, {{"K", 1}, {"V", Value("one")}});
    ws.beginReads();
    ASSERT_FALSE(valueAt(mine, 1).isNull());
    EXPECT_FALSE(mine.isEmpty());
    mine.remove();
    EXPECT_TRUE(mine.isEmpty());
    ws.endReads();
}

TEST_F(ReadBatchesTest, WritesOfItsThreadToAnotherFileLeaveTheBatchItsLock)
{
    // A pass that reads one file and writes another (a copy into the user's buffers) keeps its
    // batch; only a write to a file the batch holds may wait for it.
    detail::setReadHold(60'000);
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Database second = other.createDatabase(path(QStringLiteral("B.mdb")));
    Recordset theirs = items(second, 2);
    ws.beginReads();
    ASSERT_FALSE(valueAt(mine, 3).isNull());
    detail::setLockWait(0);
    add(theirs, {{"K", 3}, {"V", Value("b")}});
    other.beginTrans();
    add(theirs, {{"K", 4}, {"V", Value("b")}});
    other.commitTrans();
    EXPECT_EQ(heldReadLocks(), 1) << "a write to another file let go of the batch's lock";
    Workspace third = Workspace::create(QStringLiteral("wksTHIRD"));
    Recordset alsoMine = third.openDatabase(db.name()).openRecordset(QStringLiteral("ITEMS"));
    ASSERT_FALSE(valueAt(mine, 3).isNull());
    ASSERT_EQ(heldReadLocks(), 1);
    EXPECT_NO_THROW(add(alsoMine, {{"K", 21}, {"V", Value("a")}})) << "a write to the batch's file waited for it";
    EXPECT_EQ(heldReadLocks(), 0);
    detail::setLockWait(5000);
    detail::setReadHold(2);
    ws.endReads();
    EXPECT_EQ(valueAt(mine, 21), Value("a"));
    third.close();
    other.close();
}

// A caller that keeps reading holds up no commit: the batch lets go every few milliseconds, so the
// writer's commit gets through within its lock wait (a batch that kept its pins would have it fail
// after five seconds), and a commit done before a seek shows at that seek.
TEST_F(ReadBatchesTest, AnotherUsersCommitGetsThroughAReadingBatchAndShowsAtTheNextSeek)
{
    const QString file = db.name();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const QString value = QStringLiteral("round %1").arg(round);
        ws.beginReads();
        ASSERT_EQ(valueAt(mine, 5), Value(round == 1 ? QStringLiteral("v5") : QStringLiteral("round %1").arg(round - 1)));
        std::atomic<bool> done = false;
        std::atomic<int> failure = 0;
        std::thread writer([&] {
            try {
                write(file, 5, value);
            } catch (const Error& e) {
                failure = e.number;
            }
            done = true;
        });
        // Reads on until the commit shows, or the writer ended without it showing at the next seek.
        bool seen = false, finished = false;
        for (const auto until = Clock::now() + std::chrono::seconds(30); !seen && !finished && Clock::now() < until;) {
            finished = done;
            seen = valueAt(mine, 5) == Value(value);
        }
        writer.join();
        EXPECT_EQ(failure, 0) << "the writer's commit did not get through the reading batch";
        EXPECT_TRUE(seen) << (finished ? "a finished commit stayed hidden" : "the commit never showed");
        ws.endReads();
    }
}

// The definitions a batch read stand while its pin of the file does: opening a table again reads
// none of them. Another user's new field, committed once the pin let go, shows at the next open.
TEST_F(ReadBatchesTest, AnotherUsersNewFieldShowsAtTheBatchsNextOpenOfTheTable)
{
    const QString file = db.name();
    const auto fieldsOfItems = [&] { return db.openRecordset(QStringLiteral("ITEMS")).fields().count(); };
    ws.beginReads();
    ASSERT_EQ(fieldsOfItems(), 2);
    ASSERT_EQ(fieldsOfItems(), 2);
    std::atomic<bool> done = false;
    std::atomic<int> failure = 0;
    std::thread definer([&] {
        try {
            Workspace w = Workspace::create(QStringLiteral("wksDEFINER"));
            TableDef t = w.openDatabase(file).tableDefs().item(QStringLiteral("ITEMS"));
            t.fields().append(t.createField(QStringLiteral("NOTE"), FieldType::Long));
            w.close();
        } catch (const Error& e) {
            failure = e.number;
        }
        done = true;
    });
    bool seen = false;
    bool hidden = false;
    for (const auto until = Clock::now() + std::chrono::seconds(30); !seen && Clock::now() < until;) {
        const bool finished = done;
        seen = fieldsOfItems() == 3;
        hidden = hidden || (finished && !seen);
    }
    definer.join();
    EXPECT_EQ(failure, 0);
    EXPECT_TRUE(seen) << "the new field never showed";
    EXPECT_FALSE(hidden) << "a finished change of the definitions stayed hidden";
    ws.endReads();
}

// Another user's commit that meets the batch's lock waits for the batch's next read of the file;
// there the batch lets go, the commit goes through, and the read shows it: a seek at once, a move
// over rows read ahead once those have stood half a second.
TEST_F(ReadBatchesTest, AnotherUsersCommitWaitingForABatchShowsAtItsNextSeekAndAfterHalfASecondInItsMoves)
{
    const QString file = db.name();
    const struct {
        const char* name;
        bool seek;
    } cases[] = {{"the next seek", true}, {"a move over rows read ahead, half a second on", false}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString value = QStringLiteral("theirs %1").arg(++round);
        // The pins stand until the writer has been seen waiting for them, however slow the
        // machine is to start it; then they stand their hold of 300 ms from their first read.
        detail::setReadHold(600'000);
        ws.beginReads();
        for (mine.moveFirst(); !mine.eof();) mine.moveNext();
        mine.moveFirst();   // reads ahead as far as the walk before went
        for (int i = 0; i < 6; ++i) mine.moveNext();
        ASSERT_EQ(mine[QStringLiteral("K")].value(), Value(7));
        ASSERT_EQ(heldReadLocks(), 1);
        const auto readAhead = Clock::now();
        std::atomic<int> failure = -1;
        std::thread writer([&] {
            try {
                write(file, 15, value);
                failure = 0;
            } catch (const Error& e) {
                failure = e.number;
            }
        });
        EXPECT_TRUE(readersRefused(file)) << "the writer's commit never waited for the batch";
        EXPECT_EQ(failure, -1) << "the writer did not wait";
        detail::setReadHold(300);
        // The pins go at their time though nothing else of the batch is called; the commit that
        // waited for them goes through.
        EXPECT_TRUE(eventually([&] { return failure != -1; })) << "the commit still waits for the batch";
        if (c.seek) {
            EXPECT_EQ(valueAt(mine, 15), Value(value)) << "the commit waiting for the batch did not show";
        } else {
            // the life of rows read ahead, from their reading
            std::this_thread::sleep_until(readAhead + std::chrono::milliseconds(500));
            while (!mine.eof() && mine[QStringLiteral("K")].value() != Value(15)) mine.moveNext();
            ASSERT_FALSE(mine.eof());
            EXPECT_EQ(mine[QStringLiteral("V")].value(), Value(value)) << "the commit stayed hidden from the walk";
        }
        writer.join();
        EXPECT_EQ(failure, 0);
        ws.endReads();
        EXPECT_EQ(heldReadLocks(), 0);
    }
    detail::setReadHold(2);
}

// A writer that commits over two files locks one and then waits for the other, which the batch
// holds: a batch that waited for the first while holding the second would stand still until one
// of the two gave up.
TEST_F(ReadBatchesTest, ABatchNeverWaitsForAnotherUserWhileItHoldsALock)
{
    Database second = ws.createDatabase(path(QStringLiteral("B.mdb")));
    Recordset onB = items(second, 1);
    const QString fileA = db.name(), fileB = second.name();
    // A's pin stands until the batch itself lets go of it, and the writer waits for it as long as
    // the machine needs: a batch that waited for B while holding A would stand still with the
    // writer until the writer gave up, which the value read and the writer's failure tell.
    detail::setReadHold(600'000);
    detail::setLockWait(20'000);

    ws.beginReads();
    ASSERT_EQ(valueAt(mine, 1), Value("v1"));   // holds A
    std::atomic<int> failure = 0;
    std::thread writer([&] {
        try {
            Workspace w = Workspace::create(QStringLiteral("wksWRITER"));
            // B first: its commit locks B, then waits for A
            QList<Recordset> sets{w.openDatabase(fileB).openRecordset(QStringLiteral("ITEMS")),
                                  w.openDatabase(fileA).openRecordset(QStringLiteral("ITEMS"))};
            w.beginTrans();
            for (Recordset& rs : sets) {
                rs.moveFirst();
                rs.edit();
                rs[QStringLiteral("V")].setValue(QStringLiteral("both"));
                rs.update();
            }
            w.commitTrans(true);
            w.close();
        } catch (const Error& e) {
            failure = e.number;
        }
    });
    // Until the writer's commit holds B (and waits for A, which the batch holds), then read B.
    const bool locked = readersRefused(fileB);
    EXPECT_TRUE(locked) << "the writer's commit was never seen holding B";
    EXPECT_EQ(heldReadLocks(), 1);
    EXPECT_EQ(valueAt(onB, 1), Value("both")) << "the batch waited for B while it held A";
    writer.join();
    ws.endReads();
    EXPECT_EQ(failure, 0) << "the writer gave up waiting for A";
    EXPECT_EQ(valueAt(mine, 1), Value("both"));
}

// An Edit in a batch starts from the row its seek read while the batch's pin of the file stands
// (nobody can commit to the file meanwhile), and from the file's row once anything let the pin go
// or this session wrote: the write of another workspace of the thread, or this session's own.
TEST_F(ReadBatchesTest, AnEditInABatchStartsFromTheRowItsPinKeptAndFromTheFileOnceThePinWent)
{
    const QString file = db.name();
    Recordset other = db.openRecordset(QStringLiteral("ITEMS"));
    other.setIndex(QStringLiteral("ITEMS"));
    struct Case {
        const char* name;
        std::function<void(const QString&)> between;   // after the seek, before the Edit
        const char* expected;                          // what the Edit starts from
    };
    const Case cases[] = {
        {"nothing between", [](const QString&) {}, "kept"},
        {"another workspace's commit", [](const QString& v) { write(v, 5, QStringLiteral("theirs")); }, "theirs"},
        {"this session's own write",
         [&](const QString&) {
             other.seek(QStringLiteral("="), {Value(5)});
             other.edit();
             other[QStringLiteral("V")].setValue(QStringLiteral("own"));
             other.update();
         },
         "own"},
        {"the batch ended and began again",
         [&](const QString& v) {
             ws.endReads();
             write(v, 5, QStringLiteral("between"));
             ws.beginReads();
         },
         "between"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws.beginReads();
        mine.seek(QStringLiteral("="), {Value(5)});
        mine.edit();
        mine[QStringLiteral("V")].setValue(QStringLiteral("kept"));
        mine.update();
        ASSERT_EQ(valueAt(mine, 5), Value("kept"));
        c.between(file);
        mine.edit();
        EXPECT_EQ(mine[QStringLiteral("V")].value(), Value(c.expected));
        mine[QStringLiteral("V")].setValue(QStringLiteral("mine"));
        mine.update();   // the row Edit started from is the file's: no conflict
        ws.endReads();
        Workspace check = Workspace::create(QStringLiteral("wksCHECK"));
        Recordset rs = check.openDatabase(file).openRecordset(QStringLiteral("ITEMS"));
        rs.setIndex(QStringLiteral("ITEMS"));
        EXPECT_EQ(valueAt(rs, 5), Value("mine"));
        check.close();
    }
}

}   // namespace

TEST_F(ReadBatchesTest, AWriteThatMustWaitLetsGoOfEveryPinOfItsThreadFirst)
{
    // This thread reads file A in a batch and writes file B; another user commits over A and B.
    // Each waits for the other unless the write lets go of the batch's pin before it waits.
    detail::setReadHold(60'000);
    detail::setLockWait(20'000);
    const QString a = db.name(), b = secondFile();
    Workspace writer = Workspace::create(QStringLiteral("wksWRITER"));
    Recordset mineOfB = writer.openDatabase(b).openRecordset(QStringLiteral("ITEMS"));
    ws.beginReads();
    ASSERT_FALSE(valueAt(mine, 3).isNull());
    const auto [ours, theirs] = besideCommitOverBoth(
        a, b, [] {}, [&] { add(mineOfB, {{"K", 31}, {"V", Value("ours")}}); });
    ws.endReads();
    detail::setReadHold(2);
    EXPECT_EQ(ours, "") << "our write waited for our own thread's pin";
    EXPECT_EQ(theirs, "");
    EXPECT_EQ(valueAt(mine, 30), Value("theirs"));
    writer.close();
}

// A file taken again from an idle session is only read: the batch of another workspace of the
// thread keeps its pin meanwhile. Where that read must wait for another user who commits over both
// files, the pin goes before the wait, so neither waits for the other.
TEST_F(ReadBatchesTest, AnOpenOfAKeptFileLeavesTheThreadsPinsUnlessItMustWait)
{
    detail::setReadHold(60'000);
    detail::setLockWait(20'000);
    const QString a = db.name(), b = secondFile();
    // B read in a workspace of its own, which leaves its session idle for the next open of B.
    const auto openB = [&] {
        Workspace w = Workspace::create(QStringLiteral("wksB"));
        const Value v = valueAt(mine, 1);   // keeps A's pin standing in this thread
        EXPECT_FALSE(v.isNull());
        Recordset rs = w.openDatabase(b).openRecordset(QStringLiteral("ITEMS"));
        rs.setIndex(QStringLiteral("ITEMS"));
        const Value k30 = valueAt(rs, 30);
        w.close();
        return k30;
    };
    Value seen;
    // The other user takes B's idle session as it opens the files; openB leaves another.
    const auto [ours, theirs] = besideCommitOverBoth(
        a, b,
        [&] {
            openB();
            ws.beginReads();
            ASSERT_FALSE(valueAt(mine, 3).isNull());
            ASSERT_EQ(heldReadLocks(), 1);
            EXPECT_TRUE(openB().isNull());
            EXPECT_EQ(heldReadLocks(), 1) << "the open of the kept file let go of the batch's pin";
        },
        [&] { seen = openB(); });
    ws.endReads();
    detail::setReadHold(2);
    EXPECT_EQ(ours, "") << "our open waited for our own thread's pin";
    EXPECT_EQ(theirs, "");
    EXPECT_EQ(seen, Value("theirs"));
    EXPECT_EQ(valueAt(mine, 30), Value("theirs"));
}

// The first pins of a new workspace, taken while the watch waits for another workspace's to stand
// their time, are let go at their own time too, though nothing woke the watch for them.
TEST_F(ReadBatchesTest, ANewWorkspacesPinsGoInTimeWhenTheWatchWakesBeforeThemAnyway)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) GTEST_SKIP() << "the sqlite3 tool is not installed";
    const QString b = secondFile();
    detail::setReadHold(300);
    Workspace other = Workspace::create(QStringLiteral("wksB"));
    Recordset theirs = other.openDatabase(b).openRecordset(QStringLiteral("ITEMS"));
    theirs.setIndex(QStringLiteral("ITEMS"));
    ws.beginReads();
    ASSERT_FALSE(valueAt(mine, 1).isNull());   // the watch waits for these
    other.beginReads();
    ASSERT_FALSE(valueAt(theirs, 1).isNull());
    ws.endReads();
    EXPECT_EQ(heldReadLocks(), 1);
    QProcess writer;
    writer.start(tool, {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), b,
                        QStringLiteral("UPDATE ITEMS SET V='by the tool' WHERE K=1")});
    // The tool waits ten seconds for the lock at most: its exit code tells whether the pins went.
    ASSERT_TRUE(writer.waitForFinished(rt::test::kHelperWaitMs));
    EXPECT_EQ(writer.exitCode(), 0) << "the commit waited for the new workspace's pins: "
                                    << writer.readAllStandardError().toStdString();
    EXPECT_EQ(heldReadLocks(), 0);
    EXPECT_EQ(valueAt(theirs, 1), Value(QStringLiteral("by the tool")));
    other.endReads();
    other.close();
    detail::setReadHold(2);
}

// The watch sleeps until the pins it looks after have stood their time, or until pins due sooner
// are taken: a batch's pins standing 200 ms with nothing else to watch cost it a few sleeps (woken
// for them, their time, nothing left), not a wake-up at every moment meanwhile; and it lets them
// go then, though nothing of ours calls the engine.
TEST_F(ReadBatchesTest, TheWatchSleepsUntilThePinsHaveStoodTheirTime)
{
    detail::setReadHold(200);
    const int before = detail::pinWatchSleeps();
    ws.beginReads();
    ASSERT_FALSE(valueAt(mine, 1).isNull());
    EXPECT_EQ(heldReadLocks(), 1);
    EXPECT_TRUE(eventually([] { return heldReadLocks() == 0; })) << "the watch never let the pins go";
    // Woken by the new hold and by the pins, it slept then until their time and then until woken.
    EXPECT_LE(detail::pinWatchSleeps() - before, 5) << "the watch woke again and again while the pins stood";
    ws.endReads();
    EXPECT_EQ(valueAt(mine, 2), Value(QStringLiteral("v2")));
}

// A reader that does something else for a while inside its batch (a long computation, no call
// of the engine) holds up no other user's commit: its pins are let go once they have stood their
// time, and the batch goes on at its next read, which shows the commit. Another process (the
// stock sqlite3 tool) commits meanwhile, after a run of reads long enough to be one read
// transaction and after a single read.
TEST_F(ReadBatchesTest, AReaderBusyWithSomethingElseInsideItsBatchHoldsUpNoCommit)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) GTEST_SKIP() << "the sqlite3 tool is not installed";
    for (const int reads : {1, 8}) {
        SCOPED_TRACE(reads);
        const QString value = QStringLiteral("by the tool %1").arg(reads);
        ws.beginReads();
        for (int i = 0; i < reads; ++i) ASSERT_FALSE(valueAt(mine, 1 + i % 5).isNull());
        EXPECT_EQ(heldReadLocks(), 1);
        QProcess other;
        other.start(tool, {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), db.name(),
                           QStringLiteral("UPDATE ITEMS SET V='%1' WHERE K=5").arg(value)});
        // The reader is busy elsewhere until the commit is through; the tool waits ten seconds
        // for the lock at most, and its exit code tells whether it had to give up.
        ASSERT_TRUE(other.waitForFinished(rt::test::kHelperWaitMs));
        EXPECT_EQ(other.exitCode(), 0) << "the commit waited for the busy reader: "
                                       << other.readAllStandardError().toStdString();
        EXPECT_EQ(heldReadLocks(), 0);
        // The batch reads on, and sees the commit.
        EXPECT_EQ(valueAt(mine, 5), Value(value));
        EXPECT_EQ(valueAt(mine, 6), Value(QStringLiteral("v6")));
        ws.endReads();
    }
}
