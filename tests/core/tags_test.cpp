// Tag counters: numbers handed out from counter rows, their defaults and failures, and several
// processes taking numbers from one counter at once.
//
// The test binary is its own worker: run with "--tag-worker <folder> <calls>" it takes that many
// EQTAG numbers from the folder's CVLRGT.mdb and prints "TAG <n>" per call and "BOX <title>|<text>"
// per box shown.

#include "core/qvfunctions.h"
#include "core_fixture.h"

#include <QProcess>

#include <cstdio>
#include <limits>
#include <set>
#include "support/values.h"
#include "support/waits.h"

using namespace coretest;
using rt::db::Error;

namespace {

using rt::test::kCrLf;

// The desktop of a worker process: every box is printed and answered OK.
class PrintingDesk : public Desk {
public:
    // The reply goes to standard output, so a test in the parent process can read which boxes the
    // worker met and in what order.
    int messageBox(const rt::ui::Box& box) override
    {
        QString text = box.text;
        // Line breaks become the two characters \n, because the parent splits the output at real
        // newlines and each box has to stay one line.
        text.replace(kCrLf, QStringLiteral("\\n"));
        std::printf("BOX %s|%s\n", qPrintable(box.title), qPrintable(text));
        return rt::ui::vbOK;
    }
};

// A refused number does not end the loop or change the exit code: it shows as "TAG 0" after its
// box line, and the worker still returns 0, which runWorkers expects.
int runWorker(const QString& folder, int calls)
{
    PrintingDesk desk;
    for (int i = 0; i < calls; ++i) {
        const std::int32_t tag = qvGetNewTag(folder, QStringLiteral("EQTAG"), QStringLiteral("CVLRGT"),
                                             QStringLiteral("RGTTAGS"));
        std::printf("TAG %d\n", tag);
        // Output to a pipe is buffered in blocks, so the flush sends the tag, and a box line
        // printed just before it, as soon as the call is done.
        std::fflush(stdout);
    }
    return 0;
}

// Holds the counter database open as rgt, through which the tests set and read the counter
// directly, while the functions under test are given the folder and file names and find the file
// themselves.
class TagsTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        rgt = makeDatabase(QStringLiteral("CVLRGT.mdb"), QStringLiteral("CVLRGT"), {QStringLiteral("RGTTAGS")});
    }

    // The counter row of RGTTAGS, holding `eqtag` in EQTAG.
    void setCounter(const Value& eqtag)
    {
        Recordset rs = rgt.openRecordset(QStringLiteral("RGTTAGS"));
        // The first call in a test adds the row and later calls edit that same row, so the table
        // never gains a second one here. Fields other than EQTAG are left alone, which lets tests
        // check that CUSTAG stays null.
        if (rs.recordCount() == 0) {
            add(rs, {{"EQTAG", eqtag}});
            return;
        }
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("EQTAG")].setValue(eqtag);
        rs.update();
    }

    Value counter(const QString& field = QStringLiteral("EQTAG"))
    {
        Recordset rs = rgt.openRecordset(QStringLiteral("RGTTAGS"));
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros return without a value
        // and cannot be used in a function that returns one.
        EXPECT_EQ(rs.recordCount(), 1);
        rs.moveFirst();
        return rs[field].value();
    }

    std::int32_t eqTag(std::int32_t base = 0)
    {
        return qvGetNewTag(folder(), QStringLiteral("EQTAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), base);
    }

    // Runs workers of this binary at once; answers their output lines.
    QStringList runWorkers(int workers, int calls)
    {
        // All workers are started before the first is waited for, so that their calls overlap.
        // Waiting inside the first loop would run them one after another and no two would compete
        // for the counter.
        QList<QProcess*> procs;
        for (int i = 0; i < workers; ++i) {
            auto* p = new QProcess;
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--tag-worker"), folder(), QString::number(calls)});
            procs << p;
        }
        QStringList lines;
        for (QProcess* p : procs) {
            // QProcess collects the output while it waits, so it can be read in one piece
            // afterwards. The lines come back grouped by worker, in order within a worker, and say
            // nothing about the order between workers.
            EXPECT_TRUE(p->waitForFinished(rt::test::kHelperWaitMs));
            EXPECT_EQ(p->exitCode(), 0);
            lines << QString::fromLocal8Bit(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            delete p;
        }
        return lines;
    }

    Database rgt;
};

TEST_F(TagsTest, TheCounterHandsOutItsValueAndKeepsTheNext)
{
    // A null or zero counter counts as 1. The base is added in millions to the number handed out,
    // but not to the counter: base 3 with counter 15 gives 3 * 1000000 + 15 = 3000015, and the row
    // then holds 16.
    const struct {
        Value stored;
        std::int32_t base;
        std::int32_t expected;
        int kept;
    } cases[] = {
        {Value(), 0, 1, 2},
        {Value(0), 0, 1, 2},
        {Value(7), 0, 7, 8},
        {Value(41), 0, 41, 42},
        {Value(15), 3, 3000015, 16},
    };
    for (const auto& c : cases) {
        setCounter(c.stored);
        EXPECT_EQ(eqTag(c.base), c.expected) << c.stored.toString().toStdString();
        EXPECT_EQ(counter(), Value(c.kept));
    }
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(TagsTest, ARunOfNumbersIsHandedOutInOneChangeAndTheCounterPassesIt)
{
    // The answer is the first number of the run, and the counter moves on by the count: from 41 a
    // run of 10 covers 41 to 50 and leaves 51.
    const struct {
        Value stored;
        std::int32_t count;
        std::int32_t expected;
        int kept;
    } cases[] = {
        {Value(), 5, 1, 6},
        {Value(41), 10, 41, 51},
        {Value(7), 1, 7, 8},
        {Value(7), 0, 7, 8},   // less than one takes one
    };
    for (const auto& c : cases) {
        setCounter(c.stored);
        EXPECT_EQ(qvGetNewTags(folder(), QStringLiteral("EQTAG"), c.count, QStringLiteral("CVLRGT"),
                               QStringLiteral("RGTTAGS")),
                  c.expected)
            << c.count;
        EXPECT_EQ(counter(), Value(c.kept)) << c.count;
    }
    // A run that would pass the largest number hands out nothing.
    setCounter(Value(std::numeric_limits<std::int32_t>::max() - 3));
    // The counter stands at 2147483644, and 5 more would make 2147483649, beyond the 32-bit
    // maximum of 2147483647. The whole run is refused, not cut short.
    EXPECT_EQ(qvGetNewTags(folder(), QStringLiteral("EQTAG"), 5, QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS")), 0);
    EXPECT_EQ(counter(), Value(std::numeric_limits<std::int32_t>::max() - 3));
    // ASSERT stops the test here if no box was shown, since the next line reads the first one.
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, QStringLiteral("Error: qvGetNewTag"));
}

TEST_F(TagsTest, AnEmptyCounterTableGainsItsRowAndEveryFieldStartsAtOne)
{
    // No setCounter call comes before this, so the table has no row yet and the function must add
    // it.
    EXPECT_EQ(eqTag(), 1);
    EXPECT_EQ(counter(), Value(2));
    EXPECT_TRUE(counter(QStringLiteral("CUSTAG")).isNull());
    // The row exists by now but its CUSTAG is null, which again starts at 1. The file name is
    // given with its extension here and without it in eqTag; both reach the same file.
    EXPECT_EQ(qvGetNewTag(folder(), QStringLiteral("CUSTAG"), QStringLiteral("CVLRGT.mdb"), QStringLiteral("RGTTAGS")),
              1);
    EXPECT_EQ(counter(QStringLiteral("CUSTAG")), Value(2));
    // EQTAG goes on from its own 2, untouched by the number drawn from CUSTAG in the same row.
    EXPECT_EQ(eqTag(), 2);
}

TEST_F(TagsTest, EmptyDatabaseAndTableNamesTakeTheMasterCounter)
{
    Database main = makeDatabase(QStringLiteral("MAIN.mdb"), QStringLiteral("MAIN"), {QStringLiteral("SYSTAGS")});
    EXPECT_EQ(qvGetNewTag(folder(), QStringLiteral("PETAG")), 1);
    // Trailing blanks after the folder and explicit empty names must lead to the same counter as
    // the call before, which shows in the answer 2 rather than a fresh 1.
    EXPECT_EQ(qvGetNewTag(folder() + QStringLiteral("  "), QStringLiteral("PETAG"), QString(), QString(), 0), 2);
    Recordset rs = main.openRecordset(QStringLiteral("SYSTAGS"));
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("PETAG")].value(), Value(3));
}

TEST_F(TagsTest, ABlankFolderOpensTheFileOfTheCurrentFolder)
{
    makeDatabase(QStringLiteral("DBPATHS.mdb"), QStringLiteral("DBPATHS"), {QStringLiteral("DBTAGS")});
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder());
    const std::int32_t tag = qvGetNewTag(QStringLiteral(" "), QStringLiteral("DBTAG"), QStringLiteral("DBPATHS.mdb"),
                                         QStringLiteral("DBTAGS"));
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked; later tests would otherwise inherit it.
    QDir::setCurrent(saved);
    EXPECT_EQ(tag, 1);
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(TagsTest, AFailureShowsTheBoxAnswersZeroAndLeavesTheCounter)
{
    const int max = std::numeric_limits<std::int32_t>::max();
    // The last three cases fail on arithmetic alone. With the counter at the maximum, the number
    // itself would fit but the next counter value would not. Base 2148 gives 2148000000, already
    // too large, and 2147 * 1000000 + 483648 is 2147483648, one past the maximum.
    const struct {
        const char* what;
        Value stored;
        QString field;
        QString file;
        QString table;
        std::int32_t base;
    } cases[] = {
        {"no such counter field", Value(5), "NOSUCHTAG", "CVLRGT", "RGTTAGS", 0},
        {"no such table", Value(5), "EQTAG", "CVLRGT", "NOSUCHTAGS", 0},
        {"no such database", Value(5), "EQTAG", "NOSUCH", "RGTTAGS", 0},
        {"counter + 1 beyond 32 bits", Value(max), "EQTAG", "CVLRGT", "RGTTAGS", 0},
        {"base beyond 2147", Value(5), "EQTAG", "CVLRGT", "RGTTAGS", 2148},
        {"sum beyond 32 bits", Value(483648), "EQTAG", "CVLRGT", "RGTTAGS", 2147},
    };
    for (const auto& c : cases) {
        setCounter(c.stored);
        // Cleared for each case, so that the count of one below means exactly one box per failure.
        desk.boxes.clear();
        EXPECT_EQ(qvGetNewTag(folder(), c.field, c.file, c.table, c.base), 0) << c.what;
        ASSERT_EQ(desk.boxes.size(), 1) << c.what;
        EXPECT_EQ(desk.boxes[0].title, "Error: qvGetNewTag");
        EXPECT_TRUE(desk.boxes[0].text.startsWith(QStringLiteral("Attempt to Assign New Tag Number Failed.") + kCrLf))
            << desk.boxes[0].text.toStdString();
        // The fixed sentence has 40 characters and the line break 2, so a longer text means that
        // something follows them.
        EXPECT_GT(desk.boxes[0].text.size(), 42) << "the error description is shown";
        EXPECT_EQ(desk.boxes[0].style, rt::ui::vbCritical);
        EXPECT_EQ(counter(), c.stored) << c.what;
        EXPECT_TRUE(counter(QStringLiteral("CUSTAG")).isNull());
    }
    // The largest tag that fits is handed out.
    setCounter(Value(483647));
    // 2147 * 1000000 + 483647 is exactly 2147483647, one less than the sum refused above.
    EXPECT_EQ(eqTag(2147), max);
}

// A run drawn through the caller's open database is committed at once in its session, where
// another session sees it; a refusal is the box and 0, with the counter as it was and no
// transaction left open.
TEST_F(TagsTest, ARunDrawnThroughTheCallersDatabaseCommitsOnItsOwn)
{
    // The limit applies to the last number of the run: from 41, five numbers would end at 45, past
    // 44, so none is handed out and the counter stays at 41.
    const struct {
        const char* what;
        bool lockedByAnother;
        std::int32_t count, limit;
        std::int32_t expected;
        int kept;
    } cases[] = {
        {"a run", false, 5, std::numeric_limits<std::int32_t>::max(), 41, 46},
        {"one", false, 1, std::numeric_limits<std::int32_t>::max(), 41, 42},
        {"past the limit", false, 5, 44, 0, 41},
        {"another user's lock", true, 5, std::numeric_limits<std::int32_t>::max(), 0, 41},
    };
    for (const auto& c : cases) {
        setCounter(Value(41));
        desk.boxes.clear();
        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        Recordset theirs = other.openDatabase(path(QStringLiteral("CVLRGT.mdb")))
                               .openRecordset(QStringLiteral("RGTTAGS"), rt::db::Table, rt::db::SeeChanges,
                                              rt::db::Pessimistic);
        if (c.lockedByAnother) {
            rt::db::testing::standForAnotherUser(other);
            other.beginTrans();
            theirs.moveFirst();
            // Under pessimistic locking the row is locked from edit() on, so the lock is held
            // while the run below is asked for.
            theirs.edit();
        }
        EXPECT_EQ(qvGetNewTags(rgt, QStringLiteral("EQTAG"), c.count, QStringLiteral("RGTTAGS"), 0, c.limit), c.expected)
            << c.what;
        EXPECT_FALSE(ws.inTransaction()) << c.what;
        // The rollback drops the pending edit and its lock, so the read below shows the stored
        // counter.
        if (c.lockedByAnother) other.rollback();
        // Another session sees the counter as this one left it.
        theirs.moveFirst();
        EXPECT_EQ(theirs[QStringLiteral("EQTAG")].value(), Value(c.kept)) << c.what;
        other.close();
        // An expected 0 marks the refused cases, and those alone may show a box.
        EXPECT_EQ(desk.boxes.size(), c.expected == 0 ? 1 : 0) << c.what;
        if (!desk.boxes.isEmpty()) EXPECT_EQ(desk.boxes[0].title, "Error: qvGetNewTag") << c.what;
    }
}

TEST_F(TagsTest, ACallThatMeetsAnotherUsersLockGetsTheBoxAndZero)
{
    setCounter(Value(9));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(path(QStringLiteral("CVLRGT.mdb")))
                           .openRecordset(QStringLiteral("RGTTAGS"), rt::db::Table, rt::db::SeeChanges,
                                          rt::db::Pessimistic);
    rt::db::testing::standForAnotherUser(other);
    other.beginTrans();
    theirs.moveFirst();
    theirs.edit();

    // The edit in the other session is still pending, so this call meets the lock.
    EXPECT_EQ(eqTag(), 0);
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Error: qvGetNewTag");

    // The other session finishes the edit it began and commits 10. The next call must then answer
    // 10, not the 9 that stood there when it was refused.
    theirs[QStringLiteral("EQTAG")].setValue(Value(10));
    theirs.update();
    other.commitTrans(true);
    other.close();
    EXPECT_EQ(eqTag(), 10);
    EXPECT_EQ(counter(), Value(11));
}

TEST_F(TagsTest, AnotherProcessThatMeetsTheLockGetsTheBoxAndZero)
{
    setCounter(Value(20));
    // counter() reads through rgt and cannot be used after this, so the rest of the test judges
    // the counter by what the workers print.
    rgt.close();
    Workspace holder = Workspace::create(QStringLiteral("wksHOLDER"));
    Recordset held = holder.openDatabase(path(QStringLiteral("CVLRGT.mdb")))
                         .openRecordset(QStringLiteral("RGTTAGS"), rt::db::Table, rt::db::SeeChanges,
                                        rt::db::Pessimistic);
    rt::db::testing::standForAnotherUser(holder);
    holder.beginTrans();
    held.moveFirst();
    held.edit();

    const QStringList refused = runWorkers(1, 1);
    // One refused call prints two lines: the box while the call is running, then the tag once it
    // has returned.
    ASSERT_EQ(refused.size(), 2) << refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(refused[0].startsWith(
        QStringLiteral("BOX Error: qvGetNewTag|Attempt to Assign New Tag Number Failed.\\n")))
        << refused[0].toStdString();
    EXPECT_EQ(refused[1], "TAG 0");

    held[QStringLiteral("EQTAG")].setValue(Value(21));
    held.update();
    holder.commitTrans(true);
    holder.close();
    EXPECT_EQ(runWorkers(1, 1), QStringList({"TAG 21"}));
}

// The counter database stays open between numbers, yet each number comes from the file that is
// there now, commits on its own, and the open database gives way when asked.
TEST_F(TagsTest, NumbersComeFromTheFileThereNowAndCommitOnTheirOwn)
{
    setCounter(Value(3));
    EXPECT_EQ(eqTag(), 3);

    // A caller's transaction on another file that rolls back takes no number back.
    makeDatabase(QStringLiteral("MAIN.mdb"), QStringLiteral("MAIN"), {QStringLiteral("SYSTAGS")});
    Workspace caller = Workspace::create(QStringLiteral("wksCALLER"));
    Recordset theirs = caller.openDatabase(path(QStringLiteral("MAIN.mdb"))).openRecordset(QStringLiteral("SYSTAGS"));
    caller.beginTrans();
    add(theirs, {{"PETAG", Value(9)}});
    // The number is drawn while the caller's transaction is open. The counter must still read 5
    // after the rollback, so the draw was not part of that transaction.
    EXPECT_EQ(eqTag(), 4);
    caller.rollback();
    caller.close();
    EXPECT_EQ(counter(), Value(5));

    // The file replaced by another (a restore, a compacted copy): its counter goes on.
    Database other = makeDatabase(QStringLiteral("OTHER.mdb"), QStringLiteral("CVLRGT"), {QStringLiteral("RGTTAGS")});
    Recordset otherTags = other.openRecordset(QStringLiteral("RGTTAGS"));
    add(otherTags, {{"EQTAG", Value(70)}});
    // Only the test's own handles are closed here, not the counter database kept open since the
    // earlier calls; removing and renaming the file must work all the same.
    rgt.close();
    other.close();
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("CVLRGT.mdb"))));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("OTHER.mdb")), path(QStringLiteral("CVLRGT.mdb"))));
    rgt = ws.openDatabase(path(QStringLiteral("CVLRGT.mdb")));
    // The old file would have answered 5, so 70 shows that the number came from the replacement.
    EXPECT_EQ(eqTag(), 70);
    EXPECT_EQ(counter(), Value(71));

    // Closed on request, the file can be held alone.
    rgt.close();
    // Both the test's handle and the kept counter database have to be closed before the file can
    // be opened for exclusive use.
    qvCloseTagCounters();
    EXPECT_NO_THROW(rt::db::ExclusiveUse alone(path(QStringLiteral("CVLRGT.mdb"))));
    EXPECT_TRUE(desk.boxes.isEmpty());
}

// Several processes at once: every number is handed out once, every refusal is a box and 0, and
// the counter ends one past the last number handed out.
TEST_F(TagsTest, ProcessesTakingNumbersAtOnceNeverShareOne)
{
    setCounter(Value(1));
    rgt.close();
    const int workers = 3;
    const int calls = 60;
    const QStringList lines = runWorkers(workers, calls);

    // A multiset keeps duplicates, so a number handed out twice makes it larger than the set built
    // from it below.
    std::multiset<int> taken;
    int zeros = 0;
    int boxes = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("TAG "))) {
            const int tag = line.mid(4).toInt();
            if (tag == 0) ++zeros;
            else taken.insert(tag);
        } else if (line.startsWith(QLatin1String("BOX Error: qvGetNewTag|Attempt to Assign New Tag Number Failed."))) {
            ++boxes;
        } else {
            ADD_FAILURE() << "unexpected output: " << line.toStdString();
        }
    }
    // Each call prints one tag line, so numbers and refusals together must make 3 * 60 = 180.
    EXPECT_EQ(int(taken.size()) + zeros, workers * calls);
    EXPECT_EQ(boxes, zeros);
    const std::set<int> distinct(taken.begin(), taken.end());
    ASSERT_EQ(distinct.size(), taken.size()) << "a number was handed out twice";
    ASSERT_FALSE(taken.empty());
    // Distinct numbers that start at 1 and end at their own count leave no gap. With 170 taken and
    // 10 refused, they are 1 to 170 and the counter ends at 171.
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), int(taken.size()));   // no number skipped
    Workspace check = Workspace::create(QStringLiteral("wksCHECK"));
    Recordset rs = check.openDatabase(path(QStringLiteral("CVLRGT.mdb"))).openRecordset(QStringLiteral("RGTTAGS"));
    rs.moveFirst();
    EXPECT_EQ(rs[QStringLiteral("EQTAG")].value(), Value(int(taken.size()) + 1));
    check.close();
    // How many calls meet the lock depends on timing, so the figure is printed rather than
    // checked.
    std::printf("%d numbers handed out, %d refusals at the lock\n", int(taken.size()), zeros);
}

}   // namespace

int main(int argc, char** argv)
{
    // The worker branch comes before gtest is set up, so a worker process runs no tests and its
    // output holds just the lines its parent parses.
    if (argc == 4 && std::string(argv[1]) == "--tag-worker")
        return runWorker(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
