// The removal of one job's rows: every table of the three databases, children before parents,
// counted per results line; the rows of other jobs and companies stay, and so do rows that the
// index files among the job's but that differ in letter case.

#include "jobdeletion_fixture.h"

#include "admin/jobdeletion.h"

#include "platform/db/error.h"

using namespace admintest;
using rt::admin::DeletionLine;
using rt::admin::JobDeletion;

namespace {

// Runs JobDeletion over the site the fixture builds and reads the tables back to see which rows
// went. A test first adds its rows, then calls open() for the three database handles, then run(),
// which deletes one job inside a transaction and returns the counted lines as text. The handles m,
// b and r are shared by open(), run() and TearDown(), so open() has to come before any deletion.
// Two tests alter indexes through a separate workspace, which they close before open().
class JobDeletionTest : public DeletionSite {
protected:
    rt::db::Workspace ws;
    // A handle that open() is told to skip stays default-constructed, and the deletion then
    // reports that database as not found.
    rt::db::Database m, b, r;

    void open(bool materials = true, bool equipment = true)
    {
        ws = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        m = ws.openDatabase(main());
        if (materials) b = ws.openDatabase(bnw());
        if (equipment) r = ws.openDatabase(rgt());
    }
    void TearDown() override
    {
        // The handles are let go before the workspace that opened them is closed.
        m = b = r = rt::db::Database();
        ws.close();
    }
    // Commits what it deletes, so later reads see the result. A test that expects a throw drives
    // the transaction itself, because the commit here would be skipped.
    QStringList run(int cono, const QString& jobNo, QStringList* progress = nullptr)
    {
        JobDeletion deletion(m, b, r);
        if (progress) deletion.setProgress([progress](const QString& t) { progress->append(t); });
        ws.beginTrans();
        // The three names are those addJob() stores as CCNAMEA to CCNAMEC; they turn up in
        // captions such as "Cost Code: Phase".
        const QList<DeletionLine> lines = deletion.deleteJob(std::int16_t(cono), jobNo, {"Phase", "Area", "Cost"});
        ws.commitTrans();
        QStringList out;
        // One string holds caption and count, so comparing the lists checks captions, counts and
        // order together. Captions repeat: "Payment Detail" stands once for requisitions and once
        // for purchase orders, so a map by caption would lose lines.
        for (const DeletionLine& l : lines) out << l.caption + QLatin1Char('=') + QString::number(l.count);
        return out;
    }
};

TEST_F(JobDeletionTest, EveryTableOfTheJobIsEmptiedAndCountedWhileOtherJobsStay)
{
    // fillJob() numbers tags from base + 1 to base + 3, so bases ten apart keep the children of
    // the three jobs under different parents.
    fillJob(1, job("42"), 10);
    fillJob(2, job("42"), 20);    // the same number under the other company
    fillJob(1, job("100"), 30);   // another job of the same company
    open();
    EXPECT_EQ(run(1, job("42")), filledResults());

    // These tables carry CONO and JOBNO in their own rows. Children such as CCLIST hold only tags,
    // so they are counted whole further down.
    for (const auto& [file, table] : QList<QPair<QString, QString>>{{main(), "TCLIST"},
                                                                    {main(), "CCALIST"},
                                                                    {main(), "PCLIST"},
                                                                    {main(), "UALIST"},
                                                                    {main(), "EXTCOSTCATS"},
                                                                    {main(), "EXTCOSTITEMS"},
                                                                    {main(), "JOBLIST"},
                                                                    {bnw(), "REQLIST"},
                                                                    {bnw(), "POLIST"},
                                                                    {bnw(), "JOB_NO_DEFAULTS"},
                                                                    {bnw(), "INVCODES"},
                                                                    {rgt(), "ETLIST"},
                                                                    {rgt(), "CATCODES"},
                                                                    {rgt(), "FUELTYPES"}}) {
        EXPECT_EQ(rowsOfJob(file, table, 1, job("42")), 0) << table.toStdString();
        // The comparisons add 0 or 1: TCLIST expects 1 + 1 = 2 rows, ETLIST 1 + 2 = 3, the other
        // tables 1.
        EXPECT_EQ(rowsOfJob(file, table, 2, job("42")), 1 + (table == "TCLIST") + 2 * (table == "ETLIST"))
            << table.toStdString();
        EXPECT_EQ(rowsOfJob(file, table, 1, job("100")), 1 + (table == "TCLIST") + 2 * (table == "ETLIST"))
            << table.toStdString();
    }
    // Children of the two jobs that stay, and only theirs.
    EXPECT_EQ(rowCount(main(), "CCLIST"), 4);
    EXPECT_EQ(rowCount(main(), "CCRATES"), 4);
    EXPECT_EQ(rowCount(main(), "CCUNION"), 2);
    EXPECT_EQ(rowCount(main(), "EXTCOSTRATES"), 4);
    // Two jobs remain, each with two requisition items and one purchase order item: 2 * 3 = 6.
    EXPECT_EQ(rowCount(bnw(), "RQILIST"), 6);
    EXPECT_EQ(rowCount(bnw(), "PAYMENTS"), 2);
    EXPECT_EQ(rowCount(bnw(), "ISSUED"), 6);
    EXPECT_EQ(rowCount(bnw(), "RECEIVED"), 2);
    EXPECT_EQ(rowCount(rgt(), "SUBCATS"), 4);
    EXPECT_EQ(rowCount(rgt(), "SCRATES"), 4);
    // Two jobs, two rate codes each, three dated sets per code: 2 * 2 * 3 = 12.
    EXPECT_EQ(rowCount(rgt(), "SCRDETAIL"), 12);
}

TEST_F(JobDeletionTest, AJobWithoutRowsGetsEveryLineWithNothingCounted)
{
    addJob(1, job("7"));
    // Without the two handles, one "Cannot Find" line with a count of 0 replaces each database's
    // block of lines, and the job row itself is still deleted.
    open(false, false);
    EXPECT_EQ(run(1, job("7")),
              QStringList({"Time Card Items=0", "Cost Code: Phase=0", "Cost Code: Area=0", "Cost Code: Cost=0",
                           "Position Codes=0", "Class Codes=0", "Class Codes Rates by Date=0",
                           "Class Code Benefits by Date=0", "Union Agreements=0", "External Cost Categories=0",
                           "External Cost Rates=0", "External Cost Items=0", "Cannot Find Material Database=0",
                           "Cannot Find Equipment Database=0", "Job Numbers=1"}));
}

TEST_F(JobDeletionTest, RowsOfAnotherCaseAmongTheJobsAreNotTheEndOfTheScanAndStay)
{
    addJob(1, job("AB42"));
    // The index files these together: the odd one stands between two rows of the job.
    for (const char* number : {"AB42", "ab42", "AB42", "Ab42", "AB42"})
        addRow(main(), "TCLIST", {{"CONO", i16(1)}, {"JOBNO", job(number)}});
    open();
    // A scan that ended at the first "ab42" would count 1, and one that ignored case would count
    // 5.
    EXPECT_EQ(run(1, job("AB42")).first(), "Time Card Items=3");
    QStringList left;
    for (const RowMap& row : rowsOf(main(), "TCLIST")) left << row[QStringLiteral("JOBNO")].toString().trimmed();
    EXPECT_EQ(left, QStringList({"ab42", "Ab42"}));
}

TEST_F(JobDeletionTest, ProgressTextsCountInEightCharactersAndAreGivenForTopLevelScansOnly)
{
    fillJob(1, job("42"), 10);
    open();
    QStringList progress;
    run(1, job("42"), &progress);
    // The number is right-aligned in eight characters and the caption brings its own trailing
    // blank, if it has one. That is why eight blanks stand here and seven after "External Cost
    // Categories".
    EXPECT_EQ(progress.first(), "Time Card Items        1 Records Deleted.");
    EXPECT_TRUE(progress.contains("External Cost Categories       1 Records Deleted."));
    EXPECT_TRUE(progress.contains("Eq. Category Codes        1 Records Deleted."));
    EXPECT_FALSE(progress.contains("Class Codes        1 Records Deleted."));
    // Nine digits overrun the width of eight and are written in full, not cut.
    EXPECT_EQ(JobDeletion::progressText("Fuel Types ", 123456789), "Fuel Types 123456789 Records Deleted.");
}

TEST_F(JobDeletionTest, AMissingIndexIsThrownAndNotReadAsAJobWithoutRows)
{
    fillJob(1, job("42"), 10);
    {
        rt::db::Workspace w = rt::db::Workspace::create("fix");
        w.openDatabase(main()).tableDefs()["EXTCOSTITEMS"].indexes().remove("EXTCOSTITEMSCOJOB");
        w.close();
    }
    open();
    JobDeletion deletion(m, b, r);
    ws.beginTrans();
    // Time cards come first in the results and external cost items much later, so a throw here
    // must not leave the job half deleted; the rollback and the two counts after it check that.
    EXPECT_THROW(deletion.deleteJob(1, job("42"), {"A", "B", "C"}), rt::db::Error);
    ws.rollback();
    // The transaction keeps the job whole.
    EXPECT_EQ(rowsOfJob(main(), "TCLIST", 1, job("42")), 2);
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 1, job("42")), 1);
}

TEST_F(JobDeletionTest, DetailTablesWithoutRowsAreNotSought)
{
    fillJob(1, job("42"), 10);
    {
        rt::db::Workspace w = rt::db::Workspace::create("fix");
        rt::db::Database d = w.openDatabase(bnw());
        // With the index gone and the table's single row removed below, the run succeeds only if
        // an empty detail table is passed over before its index is needed.
        d.tableDefs()["RECEIVED"].indexes().remove("RECRQI");
        rt::db::Recordset rec = d.openRecordset("RECEIVED");
        rec.moveFirst();
        rec.remove();
        w.close();
    }
    open();
    // Only the number of lines is compared, since the purchase order's "Received Detail" is now 0
    // where filledResults() has 1.
    EXPECT_EQ(run(1, job("42")).size(), filledResults().size());
}

}   // namespace
