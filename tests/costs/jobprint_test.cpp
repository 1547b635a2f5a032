// The company list printout and the job printouts: what they print, where, and the behaviour of a
// window that makes one chosen printout (hidden Begin, Exit stops a run, "P" prints).

#include "jobs_fixture.h"

#include "costs/frmCVLCO03.h"
#include "costs/frmCVLJOB04.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/keys.h"

#include "support/pdftext.h"
#include "support/printfile.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>

using namespace jobstest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

// The tests run a report and then read the drawing operations of its document, so texts and
// positions can be checked without a printer. These helpers expect a page that exists; a test
// therefore asserts the page count or the finished state before it looks further.
class JobPrintTest : public JobsTest {
protected:
    // The texts of page `page` (from 0) in drawing order.
    static QStringList texts(const Document& doc, int page)
    {
        QStringList out;
        for (const Op& op : doc.pages()[size_t(page)].ops)
            if (op.kind == OpKind::Text) out << doc.text(op).toString();
        return out;
    }
    // The first rectangle drawn at the top `y` on page `page`.
    static const Op* rectAt(const Document& doc, int page, int y)
    {
        // The match on y is exact, and the result is null when nothing starts there. The pointer
        // leads into the document's own list, so it must not be kept past another run.
        for (const Op& op : doc.pages()[size_t(page)].ops)
            if (op.kind == OpKind::Rect && op.y == y) return &op;
        return nullptr;
    }
    QString pdfText(const rt::report::ReportControl& vsp) const
    {
        // The qualified name is needed, since inside this class plain pdfText means this method.
        // The PDF goes into the program folder of the test.
        return rt::test::pdfText(vsp, QDir(s.program).filePath("out.pdf"));
    }
};

TEST_F(JobPrintTest, TheCompanyListIsCentredOnALandscapeLetterPage)
{
    for (int n = 1; n <= 40; ++n) company(n, QStringLiteral("Company %1").arg(n));
    // The city is stored with trailing blanks to show that they are cut before the comma: "Reno  "
    // must print as "Reno, NV 89501".
    add(s.main(), "COLIST",
        {{"CONO", i16(41)},
         {"CONAME", "Two Line Co"},
         {"ADDRESS1", "1 Main St"},
         {"ADDRESS2", "Suite 9"},
         {"CITY", "Reno  "},
         {"State", "NV"},
         {"ZIP", "89501"}});
    frmCVLCO03 w;
    w.strDATAPATH = s.site;
    w.strMODULEID = "E";
    d.show(w);
    ASSERT_TRUE(w.finished());
    const Document& doc = w.reportControl()->document();
    // 15840 twips are 11 inches at 1440 to the inch, the long side of a Letter page.
    EXPECT_EQ(doc.pages()[0].width, 15840);
    const Op* heading = rectAt(doc, 0, 2000);
    ASSERT_NE(heading, nullptr);
    // A margin of 1770 on both sides leaves 12300 of the 15840 for the table.
    EXPECT_EQ(heading->x, 1770);
    // Rows start at 2250 and a page ends once a row reaches 11040: 36 companies on the first page.
    ASSERT_EQ(doc.pageCount(), 2);
    // contains() compares whole texts, so "36" is met by the number column and not by "Company
    // 36". filter(), used further down, also finds parts of a text.
    EXPECT_TRUE(texts(doc, 0).contains("36"));
    EXPECT_FALSE(texts(doc, 0).contains("37"));
    // The column heading has to come again on the second page.
    EXPECT_TRUE(texts(doc, 1).contains("Commpany Name"));
    EXPECT_TRUE(texts(doc, 1).contains("Suite 9"));
    EXPECT_TRUE(texts(doc, 1).filter("Reno, NV 89501").size() == 1) << texts(doc, 1).join("|").toStdString();
    // A company with no city prints no comma in its city column.
    EXPECT_TRUE(texts(doc, 0).filter(QRegularExpression(QStringLiteral("^\\s*,"))).isEmpty())
        << texts(doc, 0).join("|").toStdString();
    // Passes when the button is hidden or reads "&Max View". It fails when the button is visible
    // with another caption.
    EXPECT_FALSE(d.visible("cmdBegin") && d.text("cmdBegin") != "&Max View");
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    const QString pdf = pdfText(*w.reportControl());
    EXPECT_TRUE(pdf.contains("Commpany Name"));
    // Companies 1 and 17 are on the first page and 40 is on the second, so both pages must have
    // reached the PDF.
    for (int n : {1, 17, 40}) EXPECT_TRUE(pdf.contains(QStringLiteral("Company %1").arg(n))) << n;
    d.answerPrint(true);
    d.key(vbKeyP);
    // Nothing left pending means that the print answer set above was really asked for.
    EXPECT_EQ(d.pending(), 0);
    // A PDF printed to is named after the report, not after the main window.
    if (QPrinterInfo::availablePrinters().isEmpty())
        EXPECT_EQ(QFileInfo(rt::test::printFileProposed()).fileName(), "Print Company Numbers.pdf");
}

TEST_F(JobPrintTest, AnEmptyCompanyListPrintsItsNotice)
{
    frmCVLCO03 w;
    w.strDATAPATH = s.site;
    w.strMODULEID = "E";
    d.show(w);
    const Document& doc = w.reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(texts(doc, 0).contains("No Company Numbers Found."));
    EXPECT_EQ(texts(doc, 0).filter("Rigtally").size(), 1) << texts(doc, 0).join("|").toStdString();
}

// Holds the window as a member, so a callback can reach it during a run. No test here stores a
// company record; the company name on the printouts comes from strCONAME as set in open().
class JobPrintouts : public JobPrintTest {
protected:
    frmCVLJOB04 w;
    // The bookmark chooses the job for the single data sheet. A blank one opens the window without
    // a current job, which is enough for the printouts of several jobs.
    void open(const QString& bookmark)
    {
        w.strDATAPATH = s.site;
        w.strJobBookmark = bookmark;
        w.intCONO = 1;
        w.strMODULEID = "E";
        w.strCONAME = "Acme Builders";
        w.setJobCaption("Data Sheet for: 100 - North Tunnel");
        d.show(w);
    }
    // Needs at least one stored job. The index is set before moveFirst(), so "first" means first
    // by job number order and not by order of entry.
    QString firstJobBookmark() const
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(s.main()).openRecordset("JOBLIST");
        rs.setIndex("JOBLIST");
        rs.moveFirst();
        // Taken before the workspace closes, because the recordset cannot be read afterwards.
        const QString b = rs.bookmark();
        ws.close();
        return b;
    }
};

TEST_F(JobPrintouts, BeginStaysHiddenUntilTheDocumentIsFinished)
{
    job(1, "  100", "North Tunnel", {{"CCNAMEA", "Phase"}, {"CCTYPEA", "N"}, {"CCSIZEA", i16(6)}, {"ENABLECW", true}});
    open(firstJobBookmark());
    EXPECT_FALSE(d.visible("cmdBegin"));
    d.click("cmdReport1");
    ASSERT_TRUE(w.finished());
    EXPECT_EQ(w.caption(), "Print Data Sheet for: 100 - North Tunnel");
    EXPECT_FALSE(d.visible("cmdReport2"));
    EXPECT_TRUE(d.visible("cmdBegin"));
    const QStringList t = texts(w.reportControl()->document(), 0);
    EXPECT_TRUE(t.contains("Job Number Information"));
    // Name, type and size of group A are joined into one text, with a blank in front.
    EXPECT_TRUE(t.contains(" Phase, N, 6")) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains(" Yes"));
    EXPECT_TRUE(t.contains(" Acme Builders"));
    // Max View and back never brings the report buttons again.
    d.click("cmdBegin");
    d.click("cmdBegin");
    EXPECT_FALSE(d.visible("cmdReport1"));
}

TEST_F(JobPrintouts, ExitStopsTheDataSheetsOfAllJobs)
{
    for (int n = 1; n <= 5; ++n) job(1, QStringLiteral("%1").arg(n * 100, 5), QStringLiteral("Job %1").arg(n));
    open(" ");
    // Set before the click, since the report runs inside it. The eighth DoEvents call presses Exit
    // while the data sheets are still being made.
    d.onDoEvents([&](int n) {
        if (n == 8) w.findChild<QPushButton*>("CmdExit")->click();
    });
    d.click("cmdReport2");
    // Exit during a run stops the report and keeps the window. The second Exit, with nothing
    // running, closes it.
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_LT(w.reportControl()->document().pageCount(), 5);
    d.click("CmdExit");
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(JobPrintouts, ACompanyWithoutJobs)
{
    open(" ");
    d.answer(vbOK, "No Current Job Number",
             "To Print a Data Sheet for One Job Number\r\n Cursor to that Job Number then Click On Print");
    d.click("cmdReport1");
    // A refused report does not count as a run, so the window stays as it was opened.
    EXPECT_FALSE(w.finished());
    EXPECT_FALSE(d.visible("cmdBegin"));
}

TEST_F(JobPrintouts, TheListShowsEveryJobWithItsGroups)
{
    job(1, "  100", "North Tunnel", {{"CCNAMEA", "Phase"}, {"CCTYPEA", "N"}, {"CCSIZEA", i16(6)}});
    job(1, "  200", "South Tunnel");
    // "Other Company" is the name of a job of company 2. The window is opened for company 1, so it
    // must not be listed.
    job(2, "  300", "Other Company");
    open(" ");
    d.click("cmdReport3");
    ASSERT_TRUE(w.finished());
    const Document& doc = w.reportControl()->document();
    EXPECT_EQ(doc.pages()[0].orientation, 1);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains("Acme Builders"));
    EXPECT_TRUE(t.contains("Job Numbers"));
    EXPECT_TRUE(t.contains("North Tunnel"));
    EXPECT_TRUE(t.contains("South Tunnel"));
    EXPECT_FALSE(t.contains("Other Company"));
}

}   // namespace
