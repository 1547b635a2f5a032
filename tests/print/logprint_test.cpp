// The activity-log and error-log prints on a fixture user folder.

#include "print_support.h"

#include "print/logprint.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

using namespace print_test;
using namespace rt::ui;
using rt::db::Value;
using rt::test::Driver;

namespace {

// Checks the activity-log and error-log windows on a user folder made anew for each test. The
// helpers append rows to a log table, open a window on that folder and read back the texts and
// rectangles drawn on a page. A run starts with a click on cmdBegin and is over when the click
// returns, so the checks follow directly. To act in the middle of a run, a test hooks the event
// processing that the report does between rows. Window properties such as the user path are set
// before the window is shown, because loading already uses them.
class LogPrint : public ::testing::Test {
protected:
    Driver d;
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rt::schema::createUserFolder(dir.path());
    }
    // The printer probe is static, and one test ends with a failing probe still set.
    void TearDown() override { rt::report::ReportControl::setPrinterProbe({}); }

    // Appends the lines to a log table; an empty optional is a Null REMARK.
    void lines(const QString& table, const std::vector<std::optional<QString>>& remarks)
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(dir.filePath("CVLUSER.mdb")).openRecordset(table);
        for (const auto& r : remarks) {
            rs.addNew();
            // Without a value the field is never assigned, so the new row keeps a Null REMARK.
            if (r) rs["REMARK"].setValue(*r);
            rs.update();
        }
        ws.close();
    }
    // Adds to what the table already holds, with numbers starting from 1 on each call.
    void numbered(const QString& table, int count)
    {
        std::vector<std::optional<QString>> v;
        for (int i = 1; i <= count; ++i) v.push_back(QString("Line %1").arg(i));
        lines(table, v);
    }

    // The activity-log window as the tag-number check opens it.
    void openActivity(frmCVLPRINTACT& w)
    {
        w.strUSERPATH = dir.path();
        w.strMODULEID = "E";
        w.strReportTitle = "Check RGT Tags Utility - Error Log";
        w.setCaption("Print/View Check RGT Tags Utility Error Log");
        d.show(w);
    }

    static ReportControl& vsp(ReportForm& w) { return *w.reportControl(); }
    // Texts come back in drawing order, footer and headings included, so the tests look for
    // entries rather than compare the whole list.
    static QStringList pageTexts(ReportForm& w, int p)
    {
        QStringList out;
        const auto& doc = vsp(w).document();
        for (const Op& op : doc.page(p).ops)
            if (op.kind == OpKind::Text) out << doc.text(op).toString();
        return out;
    }
    static std::vector<Op> pageOps(ReportForm& w, int p, OpKind kind)
    {
        std::vector<Op> out;
        for (const Op& op : vsp(w).document().page(p).ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // Matches the whole text, leading blanks included, which separates a title from the same words
    // in the footer. On a miss the test fails but goes on with an empty operation.
    static Op textOp(ReportForm& w, int p, const QString& s)
    {
        const auto& doc = vsp(w).document();
        for (const Op& op : doc.page(p).ops)
            if (op.kind == OpKind::Text && doc.text(op) == s) return op;
        ADD_FAILURE() << "no text '" << s.toStdString() << "'";
        return Op{};
    }
};

TEST_F(LogPrint, EmptyLogPrintsOnePageSayingSo)
{
    frmCVLPRINTACT w;
    openActivity(w);
    EXPECT_EQ(w.caption(), "Print/View Check RGT Tags Utility Error Log");
    d.click("cmdBegin");
    ASSERT_TRUE(w.finished());
    ASSERT_EQ(vsp(w).PageCount(), 1);
    const QStringList t = pageTexts(w, 0);
    // The leading blanks belong to the footer entries; the title itself is drawn without one.
    for (const char* s : {"  Rigtally", " Check RGT Tags Utility - Error Log", "  1", "Activity",
                          "Activity Log is Empty."})
        EXPECT_TRUE(t.contains(s)) << s;
    const Op title = textOp(w, 0, "Check RGT Tags Utility - Error Log");
    EXPECT_EQ(title.y, 700);
    EXPECT_TRUE(vsp(w).document().style(title).bold);
    EXPECT_EQ(textOp(w, 0, "Activity").y, 1300 + 40);
    EXPECT_EQ(textOp(w, 0, "Activity Log is Empty.").x, 500 + 80);
    EXPECT_EQ(textOp(w, 0, "Activity Log is Empty.").y, 1550 + 62);
    // The heading spans 500 to 11000.
    const Op heading = pageOps(w, 0, OpKind::Rect)[10];
    EXPECT_EQ(heading.x, 500);
    EXPECT_EQ(heading.w, 10500);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    // After a complete run the focus is on the button that now enlarges the view; after a stopped
    // run it is on Exit.
    EXPECT_EQ(d.focused(), "cmdBegin");
}

TEST_F(LogPrint, RowsThatExactlyFillAPageAddNoEmptyPage)
{
    struct Case {
        int rows, pages;
    };
    // Row 52 starts at 1550 + 51 * 250 = 14300 and is the last that fits. With exactly 52 rows no
    // second page may be opened; row 53 opens one and starts again at 1550, under a repeated
    // heading.
    for (const Case& c : {Case{52, 1}, Case{53, 2}}) {
        SCOPED_TRACE(c.rows);
        // A folder for each case, so the 53 rows are not added to the 52 before them.
        QTemporaryDir other;
        rt::schema::createUserFolder(other.path());
        {
            auto ws = rt::db::Workspace::create("wksTEST");
            auto rs = ws.openDatabase(other.filePath("CVLUSER.mdb")).openRecordset("ACTIVITYLOG");
            for (int i = 1; i <= c.rows; ++i) {
                rs.addNew();
                rs["REMARK"].setValue(QString("Line %1").arg(i));
                rs.update();
            }
            ws.close();
        }
        frmCVLPRINTACT w;
        w.strUSERPATH = other.path();
        w.strMODULEID = "E";
        w.strReportTitle = "Log";
        d.show(w);
        d.click("cmdBegin");
        ASSERT_EQ(vsp(w).PageCount(), c.pages);
        EXPECT_EQ(textOp(w, 0, "Line 52").y, 1550 + 51 * 250 + 62);
        if (c.pages == 2) {
            EXPECT_TRUE(pageTexts(w, 1).contains("Activity"));
            EXPECT_EQ(textOp(w, 1, "Line 53").y, 1550 + 62);
        }
        w.unload();
    }
}

TEST_F(LogPrint, LinesPrintInStoredOrderAndANullRemarkIsAnEmptyBox)
{
    // Neither alphabetical nor reversed: Zeta, Null, Alpha shows that the rows come out as stored.
    lines("ACTIVITYLOG", {QString("Zeta checked"), std::nullopt, QString("Alpha checked")});
    frmCVLPRINTACT w;
    openActivity(w);
    d.click("cmdBegin");
    QStringList body;
    for (const QString& s : pageTexts(w, 0))
        if (s.endsWith("checked")) body << s;
    EXPECT_EQ(body, QStringList({"Zeta checked", "Alpha checked"}));
    // Ten footer boxes, the heading, three row frames.
    EXPECT_EQ(pageOps(w, 0, OpKind::Rect).size(), 14u);
    // Two row heights below the first row, which shows that the Null row keeps its line.
    EXPECT_EQ(textOp(w, 0, "Alpha checked").y, 1550 + 2 * 250 + 62);
}

TEST_F(LogPrint, ExitDuringARunStopsItAndTheNextExitCloses)
{
    numbered("ACTIVITYLOG", 80);
    frmCVLPRINTACT w;
    openActivity(w);
    d.onDoEvents([&](int n) {
        if (n == 7) {
            EXPECT_EQ(d.text("cmdBegin"), "&Cancel");
            // This click arrives while the click on cmdBegin is still running, so it can only ask
            // the run to stop.
            d.click("CmdExit");
        }
    });
    d.click("cmdBegin");
    // Removes the hook, which refers to local objects, before the window is used further.
    d.onDoEvents({});
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(d.focused(), "CmdExit");
    EXPECT_TRUE(pageTexts(w, 0).contains("Line 7"));
    EXPECT_FALSE(pageTexts(w, 0).contains("Line 8"));
    d.click("CmdExit");
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(LogPrint, KeysPageOnlyOnceTheDocumentIsFinished)
{
    numbered("ACTIVITYLOG", 120);
    frmCVLPRINTACT w;
    openActivity(w);
    d.key(80);   // nothing to print yet: no print dialog
    // Must leave no trace: after the run the preview still starts on page 1.
    d.key(vbKeyEnd);
    d.click("cmdBegin");
    // 120 rows at 52 to a page fill two pages and put 16 rows on the third.
    ASSERT_EQ(vsp(w).PageCount(), 3);
    EXPECT_EQ(vsp(w).PreviewPage(), 1);
    d.key(vbKeyEnd);
    EXPECT_EQ(vsp(w).PreviewPage(), 3);
    d.key(vbKeyPageUp);
    EXPECT_EQ(vsp(w).PreviewPage(), 2);
    // A declined dialog is enough here; the count of pending replies at 0 proves that it opened.
    d.answerPrint(false);
    d.key(80);
    EXPECT_EQ(d.pending(), 0);
    d.click("cmdBegin");   // "&Max View"
    EXPECT_EQ(w.vbWindowState(), vbMaximized);
    EXPECT_EQ(d.text("cmdBegin"), "&Restore");
    // The tall-button layout of the maximised preview.
    EXPECT_NEAR(top(w.control("CmdExit")), height(&w) + top(&w) - 900, 15);
}

// After a printer failure the first Exit closes the window (it used to stay "running").
TEST_F(LogPrint, PrinterFailureLeavesTheWindowIdleSoExitClosesIt)
{
    numbered("ACTIVITYLOG", 3);
    frmCVLPRINTACT w;
    openActivity(w);
    // Set only after the window is open, so the failure meets the run and not the load.
    rt::report::ReportControl::setPrinterProbe(
        [] { return rt::report::PrinterStatus{482, "Printer not ready", "HP LaserJet"}; });
    d.answer(vbOK, "Printer Problem Detected");
    d.click("cmdBegin");
    EXPECT_FALSE(w.running());
    EXPECT_EQ(vsp(w).PageCount(), 0);
    // Begin tries again; once the printer answers, the log prints.
    rt::report::ReportControl::setPrinterProbe({});
    d.click("cmdBegin");
    EXPECT_TRUE(w.finished());
    EXPECT_TRUE(pageTexts(w, 0).contains("Line 3"));

    frmCVLPRINTACT again;
    openActivity(again);
    rt::report::ReportControl::setPrinterProbe(
        [] { return rt::report::PrinterStatus{482, "Printer not ready", "HP LaserJet"}; });
    d.answer(vbOK, "Printer Problem Detected");
    d.click("cmdBegin");
    // A single Exit has to close the window. If the failed run still counted as running, this
    // click would be taken as a stop request.
    d.click("CmdExit");
    EXPECT_FALSE(again.isLoaded());
}

TEST_F(LogPrint, ErrorLogIsCaptionedAndTitledAfterTheProcess)
{
    lines("ERRORS", {QString("ETLIST row 12: no equipment")});
    frmCVLERRLOG02 w;
    w.strUSERPATH = dir.path();
    w.strMODULEID = "E";
    // One process name feeds three texts: the caption with "Print" in front, the title, and the
    // footer entry with a leading blank.
    w.strProcessName = "Check Timecard Table Utility";
    d.show(w);
    EXPECT_EQ(w.caption(), "Print Check Timecard Table Utility Error Log");
    d.click("cmdBegin");
    const QStringList t = pageTexts(w, 0);
    EXPECT_TRUE(t.contains("Check Timecard Table Utility Error Log"));
    EXPECT_TRUE(t.contains(" Check Timecard Table Utility Error Log"));   // the footer's report
    EXPECT_TRUE(t.contains("Error Message"));
    const Op row = textOp(w, 0, "ETLIST row 12: no equipment");
    EXPECT_EQ(row.x, 1000 + 80);
    const Op heading = pageOps(w, 0, OpKind::Rect)[10];
    // This heading runs from 1000 to 11000, whereas the one of the activity log starts at 500; the
    // row text follows it at 1000 + 80.
    EXPECT_EQ(heading.x, 1000);
    EXPECT_EQ(heading.w, 10000);
}

TEST_F(LogPrint, EmptyErrorLogAndAMissingUserFolder)
{
    {
        frmCVLERRLOG02 w;
        w.strUSERPATH = dir.path();
        w.strProcessName = "Check Timecard Table Utility";
        d.show(w);
        d.click("cmdBegin");
        EXPECT_TRUE(pageTexts(w, 0).contains("Error Log is Empty."));
        w.unload();
    }
    frmCVLPRINTACT w;
    // The folder does not exist, so the load fails within d.show and the reply must be queued
    // before it.
    w.strUSERPATH = dir.filePath("nowhere");
    d.answer(vbOK, "Error Displaying Form");
    d.show(w);
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Loading Form: frmCVLPRINTACT"));
    EXPECT_TRUE(d.visible("CmdExit"));
    // With nothing loaded there is no run to begin, so only the way out stays visible.
    EXPECT_FALSE(d.visible("cmdBegin"));
    d.click("CmdExit");
    EXPECT_FALSE(w.isLoaded());
}

}   // namespace
