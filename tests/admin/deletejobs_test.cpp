// The job number deletion window, driven as a user would: the work list filled by AutoFill or
// typed pair by pair, the typed confirmation, the run with its report and how it stops.

#include "jobdeletion_fixture.h"

#include "admin/frmCVLDELJOBNO.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/othertool.h"
#include "support/otheruser.h"

#include <memory>

using namespace admintest;
using namespace rt::ui;
using rt::report::Op;
using rt::report::OpKind;
using rt::report::ReportControl;

namespace {

class DeleteJobs : public DeletionSite {
protected:
    std::unique_ptr<frmCVLDELJOBNO> win;

    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
        ReportControl::setPrinterProbe({});
    }
    void open()
    {
        win = std::make_unique<frmCVLDELJOBNO>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        d.show(*win);
    }
    void autoFill()
    {
        d.key(vbKeyF10);
        d.click("cmdAutoFill");
    }
    void confirm(const QString& words)
    {
        d.click("cmdBegin");
        d.type("txtVERIFY", words);
        d.click("cmdGO");
    }
    QStringList reportTexts() const
    {
        QStringList out;
        const auto& doc = win->reportControl()->document();
        for (const auto& page : doc.pages())
            for (const Op& op : page.ops)
                if (op.kind == OpKind::Text) out << doc.text(op).toString();
        return out;
    }
    int resultLines() const
    {
        int n = 0;
        for (const QString& t : reportTexts())
            if (t.endsWith("Records Deleted.") || t == "No Items Found" || t == "1 Record Deleted.") ++n;
        return n;
    }
    int pages() const { return win->reportControl()->document().pageCount(); }
};

TEST(DeletionConfirmation, TheThreeWordsAreAcceptedInAnyCaseWithBlanksAround)
{
    for (const auto& [typed, accepted] : QList<QPair<QString, bool>>{{"OK TO DELETE", true},
                                                                     {" ok to delete ", true},
                                                                     {"Ok To Delete", true},
                                                                     {"OK TO  DELETE", false},
                                                                     {"OK TO DELETE.", false},
                                                                     {"", false}})
        EXPECT_EQ(frmCVLDELJOBNO::ConfirmationAccepted(typed), accepted) << typed.toStdString();
}

TEST_F(DeleteJobs, ATypedPairIsDeletedWithItsRowsAndTheSameNumberOfTheOtherCompanyStays)
{
    fillJob(1, job("42"), 10);
    fillJob(2, job("42"), 20);
    open();
    EXPECT_EQ(d.text("lblJOBNAME", 0), "List is Empty");
    d.key(vbKeyA);
    d.type("txtCONO", "1\r");
    d.type("42");
    d.click("cmdUpdate");
    EXPECT_EQ(d.text("lblCONO", 0), "1");
    EXPECT_EQ(d.text("lblJOBNO", 0), " " + job("42"));
    EXPECT_EQ(d.text("lblJOBNAME", 0), " A Job");
    EXPECT_EQ(d.text("lblJOBNAME", 1), "End of List");

    confirm(" ok to delete ");
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 1, job("42")), 0);
    EXPECT_EQ(rowsOfJob(main(), "TCLIST", 1, job("42")), 0);
    EXPECT_EQ(rowsOfJob(rgt(), "ETLIST", 1, job("42")), 0);
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 2, job("42")), 1);
    EXPECT_EQ(rowsOfJob(bnw(), "REQLIST", 2, job("42")), 1);
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(resultLines(), 31);
    EXPECT_TRUE(reportTexts().contains("       6 Records Deleted."));   // the dated rate sets
    EXPECT_EQ(d.text("lblProcess"), "Job Number and All Related Data Has Been Deleted");
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
}

TEST_F(DeleteJobs, AutoFillListsEveryJobOnceAndWithoutSiblingDatabasesAJobHasFifteenLines)
{
    QFile::remove(bnw());
    QFile::remove(rgt());
    addJob(1, job("42"));
    addJob(2, job("42"));
    open();
    autoFill();
    autoFill();   // a pair already listed is not listed again
    EXPECT_EQ(rowCount(userDb(), "DELJOBLIST"), 2);
    confirm("OK TO DELETE");
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(resultLines(), 30);
    EXPECT_TRUE(reportTexts().contains("Cannot Find Material Database"));
    EXPECT_TRUE(reportTexts().contains("Cannot Find Equipment Database"));
    EXPECT_EQ(rowCount(main(), "JOBLIST"), 0);
}

TEST_F(DeleteJobs, AWrongConfirmationSaysWhatToTypeAndDeletesNothing)
{
    addJob(1, job("42"));
    open();
    autoFill();
    d.answer(vbOK, "Confirmation Not Accepted",
             "Nothing Deleted. Type the words: OK TO DELETE in the text box to continue.");
    confirm("OK TO  DELETE");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.focused(), "txtVERIFY");
    EXPECT_TRUE(d.visible("cmdGO"));
    EXPECT_EQ(rowCount(main(), "JOBLIST"), 1);
    // The words typed again over the wrong ones.
    d.type("OK TO DELETE");
    d.click("cmdGO");
    EXPECT_EQ(rowCount(main(), "JOBLIST"), 0);
}

TEST_F(DeleteJobs, BeginOnAnEmptyListSaysSo)
{
    open();
    d.answer(vbOK, "Job List is Empty", "List of Job Numbers to Delete is Empty. Cannot Continue.");
    d.click("cmdBegin");
    EXPECT_FALSE(d.visible("txtVERIFY"));
}

TEST_F(DeleteJobs, CancelStopsTheRunAfterTheJobInHandAndTheOthersStay)
{
    for (int j = 1; j <= 5; ++j) {
        addJob(1, job(QString::number(j)));
        addRow(main(), "TCLIST", {{"CONO", i16(1)}, {"JOBNO", job(QString::number(j))}});
    }
    open();
    autoFill();
    d.onDoEvents([&](int count) {
        if (count == 1) d.click("cmdBegin");   // "&Cancel" while the first job ends
    });
    confirm("OK TO DELETE");
    d.onDoEvents({});
    EXPECT_EQ(rowCount(main(), "JOBLIST"), 4);
    EXPECT_EQ(rowCount(main(), "TCLIST"), 4);
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 1, job("1")), 0);
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(d.text("lblProcess"), "Deletion STOPPED BY USER after Company Number: 1 Job Number: 1");
}

TEST_F(DeleteJobs, AFailedJobCheckStopsTheRunAndSaysWhere)
{
    addJob(1, job("42"));
    addJob(2, job("42"));
    open();
    autoFill();
    addRow(userDb(), "DELJOBLIST", {{"CONO", i16(1)}, {"JOBNO", job("99")}});   // between the two
    d.answer(vbOK, "Cannot Find Job No.", "Cannot Find Job Number: 99");
    confirm("OK TO DELETE");
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 1, job("42")), 0);
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 2, job("42")), 1);
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(d.text("lblProcess"), "Deletion STOPPED at Company Number: 1 Job Number: 99 (not deleted)");
}

TEST_F(DeleteJobs, AJobThatCannotBeDeletedWholeStaysWholeAndIsNamed)
{
    fillJob(1, job("42"), 10);
    {
        rt::db::Workspace w = rt::db::Workspace::create("fix");
        w.openDatabase(main()).tableDefs()["EXTCOSTITEMS"].indexes().remove("EXTCOSTITEMSCOJOB");
        w.close();
    }
    open();
    autoFill();
    d.answer(vbOK, "Cannot Delete Job Number");
    confirm("OK TO DELETE");
    EXPECT_EQ(rowsOfJob(main(), "TCLIST", 1, job("42")), 2);
    EXPECT_EQ(rowsOfJob(main(), "CCALIST", 1, job("42")), 1);
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 1, job("42")), 1);
    EXPECT_TRUE(reportTexts().contains("Job Number NOT Deleted"));
    EXPECT_EQ(resultLines(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Deletion STOPPED at Company Number: 1 Job Number: 42 (not deleted)");
}

// Another user deletes the job's row once the words are typed, just before its write: the job
// check holds inside the write and refuses in its own words; nothing of the job is deleted.
TEST_F(DeleteJobs, AJobAnotherUserDeletesJustBeforeItsWriteIsRefusedByTheJobCheck)
{
    fillJob(1, job("42"), 10);
    open();
    autoFill();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(main());
    other.beforeTransaction(injector, 1, [&] {
        other.remove("JOBLIST", rt::test::RowAt::where("CONO", i16(1)));
    });
    d.answer(vbOK, "Cannot Find Job No.", "Cannot Find Job Number: 42");
    confirm("OK TO DELETE");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(rowsOfJob(main(), "TCLIST", 1, job("42")), 2);
    EXPECT_EQ(resultLines(), 0);
    EXPECT_FALSE(reportTexts().contains("Job Number NOT Deleted"));
    EXPECT_EQ(d.text("lblProcess"), "Deletion STOPPED at Company Number: 1 Job Number: 42 (not deleted)");
}

// A tag another tool left past its kind among the job's rows: the job stays whole, and the window
// says so in its own words, naming the field that does not read, never as the engine's number.
TEST_F(DeleteJobs, AValueThatDoesNotReadLeavesTheJobWholeAndIsToldInTheWindowsWords)
{
    fillJob(1, job("42"), 10);
    ASSERT_EQ(rt::test::writeAsOtherTool(main(), R"(UPDATE "PCLIST" SET "PCTAG"=99999)",
                                         R"(UPDATE "PCLIST" SET "PCTAG"="PCTAG")"),
              QString());
    open();
    autoFill();
    d.answer(vbOK, "Cannot Delete Job Number");
    confirm("OK TO DELETE");
    const QString text = d.lastBox().text;
    EXPECT_TRUE(text.startsWith("Company Number: 1 Job Number: 42 was not Deleted.\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("PCTAG")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Nothing was Changed.")) << text.toStdString();
    EXPECT_EQ(rowsOfJob(main(), "TCLIST", 1, job("42")), 2);
    EXPECT_EQ(rowsOfJob(main(), "JOBLIST", 1, job("42")), 1);
    EXPECT_TRUE(reportTexts().contains("Job Number NOT Deleted"));
    for (const QString& t : reportTexts()) EXPECT_FALSE(t.startsWith("Error ")) << t.toStdString();
    EXPECT_EQ(d.text("lblProcess"), "Deletion STOPPED at Company Number: 1 Job Number: 42 (not deleted)");
}

TEST_F(DeleteJobs, APrinterProblemDeletesNothing)
{
    addJob(1, job("42"));
    open();
    autoFill();
    ReportControl::setPrinterProbe([] { return rt::report::PrinterStatus{1, "offline", "LPT1"}; });
    d.answer(vbOK, "Printer Error", "Printer Problem Detected");
    confirm("OK TO DELETE");
    EXPECT_EQ(rowCount(main(), "JOBLIST"), 1);
    EXPECT_EQ(d.text("lblProcess"), "Printer Problem Detected: No Job Numbers Were Deleted");
}

TEST_F(DeleteJobs, UpdateChecksTheJobBoxTooWhenTheCursorNeverEnteredIt)
{
    addJob(1, job("42"));
    open();
    d.key(vbKeyA);
    d.type("txtCONO", "1");
    d.answer(vbOK, "Invalid Job Number", "Blank Job Number. Must Enter a Job Number.");
    d.click("cmdUpdate");
    EXPECT_EQ(rowCount(userDb(), "DELJOBLIST"), 0);
    EXPECT_EQ(d.focused(), "txtJOBNO");
}

TEST_F(DeleteJobs, AChangedCompanyIsCheckedWithItsJobAtUpdate)
{
    addJob(1, job("100"));
    open();
    autoFill();
    d.key(vbKeyE);
    d.type("txtCONO", "2");
    d.answer(vbOK, "Invalid Job Number", "Cannot Find Job Number: " + job("100"));
    d.click("cmdUpdate");
    EXPECT_EQ(rowsOf(userDb(), "DELJOBLIST").first()[QStringLiteral("CONO")].toLong(), 1);
}

TEST_F(DeleteJobs, TheListIsEmptiedWhenTheWindowOpens)
{
    addJob(1, job("42"));
    addRow(userDb(), "DELJOBLIST", {{"CONO", i16(1)}, {"JOBNO", job("42")}});
    open();
    EXPECT_EQ(rowCount(userDb(), "DELJOBLIST"), 0);
    EXPECT_EQ(d.text("lblJOBNAME", 0), "List is Empty");
}

}   // namespace
