// The generic table listing: qvPrint opens a finished preview of a fixture table, pages, prints.

#include "print_support.h"

#include "print/frmqvPrint.h"
#include "print/qvprint.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

using namespace print_test;
using namespace rt::ui;
using rt::db::FieldType;
using rt::db::Value;
using rt::test::Driver;

namespace {

// Checks the generic table listing from fixture to paper: small databases are written to a
// temporary folder, qvPrint lists one of their tables, and the recorded drawing operations are
// compared with positions worked out by hand in twips. The fixture holds the window in a guarded
// pointer, so closing it shows up as null, while find and texts read back what was drawn on a
// page. Replies to message boxes and print dialogs are queued on the driver before the call that
// raises them. Confirmed prints go to a PDF file, which one test reads back as text.
class PdfDriver : public Driver {
public:
    QString pdf;
    bool printDialog(QPrinter* printer) override
    {
        // The base class gives the queued reply first. The printer is redirected only on a yes, so
        // a declined dialog leaves its settings untouched.
        const bool ok = Driver::printDialog(printer);
        if (ok && printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
        }
        return ok;
    }
};

class Listing : public ::testing::Test {
protected:
    PdfDriver d;
    QTemporaryDir dir;
    // Becomes null by itself when the window is deleted, which is how the tests see that Exit
    // really destroyed it.
    QPointer<frmqvPrint> win;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // listJobSites names DBPATHS.mdb without the path of dir, so the current folder has to be
        // the one jobSites writes to.
        d.setCurrentFolder(dir.path());
        d.pdf = dir.filePath("listing.pdf");
    }
    void TearDown() override
    {
        // A test that ends with Exit leaves win null; the others still have their window open
        // here.
        if (win) win->unload();
        // The probe is static and outlives the test, so a simulated printer problem would carry
        // over into the next one.
        rt::report::ReportControl::setPrinterProbe({});
    }

    // The job-site list of the program folder with `count` job sites.
    void jobSites(int count)
    {
        // The database must exist before listJobSites runs, because qvPrint already loads the
        // table inside its call.
        rt::schema::createDatabase(dir.filePath("DBPATHS.mdb"), "DBPATHS");
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(dir.filePath("DBPATHS.mdb")).openRecordset("DBPATHS");
        for (int i = 1; i <= count; ++i) {
            rs.addNew();
            // Three digits with leading zeros keep text order equal to number order: SITE053 comes
            // right before SITE054. The folder text below is not padded, so site 1 gives SITE001
            // but a path ending in SITE1.
            rs["PATHNAME"].setValue(QString("SITE%1").arg(i, 3, 10, QChar('0')));
            rs["PathText"].setValue(QString("C:\\CVLDATA\\SITE%1").arg(i));
            rs["DBTAG"].setValue(i);
            rs.update();
        }
        ws.close();
    }

    void listJobSites(const QString& title = "Job Site List", const QString& widths = "2000|8000")
    {
        // The lists separated by bars run in parallel, one entry for each column: fields, formats,
        // sizes, headings, widths and alignments. The default widths add up to 10000 twips, and
        // the position checks depend on that sum.
        win = qvPrint("", "DBPATHS.mdb", "DBPATHS", "DBPATHS", "Job Sites", title, "Rigtally", "PATHNAME|PATHTEXT",
                      "C|C", "50|255", "Job Site|Folder", widths, "-|-", "", "");
        // A failed assertion returns from this helper, so the line below never dereferences a null
        // window.
        ASSERT_TRUE(win);
        d.show(*win);
    }

    ReportControl& vsp() { return *win->reportControl(); }
    const rt::report::Page& page(int i) { return vsp().document().page(i); }
    QString text(const Op& op) { return vsp().document().text(op).toString(); }
    std::vector<Op> texts(int p)
    {
        std::vector<Op> out;
        for (const Op& op : page(p).ops)
            if (op.kind == OpKind::Text) out.push_back(op);
        return out;
    }
    // Compares the whole text, leading blanks included, and returns the first match in drawing
    // order: "Job Site" does not match "Job Site List". On a miss the test is marked failed and an
    // empty operation comes back, so the remaining checks still run. Page p counts from 0, the
    // message from 1.
    Op find(int p, const QString& s)
    {
        for (const Op& op : texts(p))
            if (text(op) == s) return op;
        ADD_FAILURE() << "no text '" << s.toStdString() << "' on page " << p + 1;
        return Op{};
    }
};

TEST_F(Listing, FixtureTableOpensAsAFinishedPreviewThatPagesAndPrints)
{
    jobSites(60);
    listJobSites();
    EXPECT_EQ(win->caption(), "Job Sites");
    EXPECT_TRUE(win->finished());
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    EXPECT_TRUE(d.visible("cmdBegin"));
    EXPECT_EQ(win->orientation(), "P");
    // 53 rows fit above page height - 1200.
    ASSERT_EQ(vsp().PageCount(), 2);
    // Columns of 10000 twips on a portrait letter page: offset (12240 - 1000 - 10000) / 2 = 620.
    const Op head = find(0, "Job Site");
    const Op first = find(0, " SITE001");
    // Left margin 500, centring offset 620 and 80 inside the cell give 1200. The second column
    // starts 2000 further right, the width of the first.
    EXPECT_EQ(first.x, 500 + 620 + 80);
    EXPECT_EQ(find(0, " C:\\CVLDATA\\SITE1").x, 500 + 620 + 2000 + 80);
    EXPECT_EQ(head.y, 1200 + 40);   // one title line at 600, the headings 600 below it
    EXPECT_EQ(first.y, 1450 + 62);
    EXPECT_EQ(find(0, "Job Site List").y, 600);
    EXPECT_EQ(find(0, " SITE053").y, 1450 + 52 * 250 + 62);
    EXPECT_EQ(find(1, " SITE054").y, 1450 + 62);
    EXPECT_EQ(find(1, "  2").x, 500 + 3820 + 3680 + 1440 + 1380 + 460);   // the footer's page number
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");

    d.key(vbKeyPageDown);
    // PreviewPage counts from 1, whereas page() and find() count from 0.
    EXPECT_EQ(vsp().PreviewPage(), 2);
    d.key(vbKeyHome);
    EXPECT_EQ(vsp().PreviewPage(), 1);
    // The reply has to be queued before the key, because key 80, "P", opens the print dialog at
    // once.
    d.answerPrint(true);
    d.key(80);
    // Needs pdftotext on the machine. When it cannot run, the text is empty and each expected
    // string below fails.
    const QString pdf = run("pdftotext", {"-layout", d.pdf, "-"});
    for (const char* s : {"Job Site List", "SITE001", "SITE060", "C:\\CVLDATA\\SITE60", "Job Site", "Folder",
                          "Module", "Rigtally", "Report", "Date", "03/15/2021", "Time", "10:00 AM", "Page"})
        EXPECT_TRUE(pdf.contains(s)) << s << "\n"
                                     << pdf.toStdString();

    d.click("CmdExit");
    EXPECT_FALSE(win);   // closed and gone
}

TEST_F(Listing, KeyRangeTypesPatternsAndAlignment)
{
    const QString path = dir.filePath("LIST.mdb");
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto db = ws.createDatabase(path);
        auto td = db.createTableDef("UNITS");
        // Text fields carry their length; the other types pass 0.
        for (auto [name, type, size] : {std::tuple{"CONO", FieldType::Integer, 0},
                                        {"JOBNO", FieldType::Text, 8},
                                        {"CODE", FieldType::Text, 4},
                                        {"RATE", FieldType::Double, 0},
                                        {"QTY", FieldType::Long, 0},
                                        {"ACTIVE", FieldType::Boolean, 0}})
            td.fields().append(td.createField(name, type, size));
        // The index orders rows by company, job and code. The listing narrows on the first two
        // parts and leaves CODE to decide the order within the job.
        auto ix = td.createIndex("UNITS");
        for (const char* k : {"CONO", "JOBNO", "CODE"}) ix.fields().append(ix.createField(k));
        td.indexes().append(ix);
        db.tableDefs().append(td);
        auto rs = db.openRecordset("UNITS");
        // The last parameter is a Value so that a row can store Null as well as true or false.
        auto add = [&](int cono, const char* job, const char* code, double rate, int qty, Value active) {
            rs.addNew();
            rs["CONO"].setValue(Value::integer(cono));
            rs["JOBNO"].setValue(job);
            rs["CODE"].setValue(code);
            rs["RATE"].setValue(rate);
            rs["QTY"].setValue(qty);
            rs["ACTIVE"].setValue(active);
            rs.update();
        };
        // Rows go in out of index order, B before A, so output in stored order would show. The row
        // of company 2 and the row of job 200 each miss one half of the key range.
        add(2, "     100", "ZZ", 1, 1, true);
        add(1, "     100", "B", 0, 12, Value());
        add(1, "     100", "A", 12.5, 0, true);
        add(1, "     200", "C", 3, 3, false);
        ws.close();
    }
    // The closing arguments pair a key value with its field: 1 for CONO, then the job for JOBNO.
    // The job is padded to 8 characters exactly as it was stored. ACTIVE is listed twice so that
    // one value is drawn with two alignments.
    win = qvPrint(dir.path(), "LIST.mdb", "UNITS", "UNITS", "Units", "Units of Job 100", "Rigtally",
                  "CODE|RATE|QTY|ACTIVE|ACTIVE", "C|N###.00|N###|B|B", "4|6|3|1|1",
                  "Code|Rate|Qty|Active?|Again", "1000|1500|1000|1000|1000", "-^|-|-|^-|+^", "ACME Builders",
                  "Job 100", false, Value::integer(1), "CONO", "     100", "JOBNO");
    ASSERT_TRUE(win);
    d.show(*win);
    ASSERT_EQ(vsp().PageCount(), 1);
    QStringList codes;
    for (const Op& op : texts(0))
        if (text(op) == " A" || text(op) == " B" || text(op) == " C" || text(op) == " ZZ") codes << text(op);
    EXPECT_EQ(codes, QStringList({" A", " B"}));   // company 1, job 100 only, in index order

    // The five widths add up to 5500, so the block starts at 500 + 5740 / 2 = 3370.
    const int left = 500 + qvRound((12240 - 1000 - 5500) / 2.0);
    // Headings: company, title, job, then the column headings.
    EXPECT_EQ(find(0, "ACME Builders").y, 600);
    EXPECT_EQ(find(0, "Units of Job 100").y, 1200);
    EXPECT_EQ(find(0, "Job 100").y, 1800);
    EXPECT_EQ(vsp().document().style(find(0, "Job 100")).points(), 14);
    // Three heading lines, 600 apart from 600, push the column headings down to 2400.
    EXPECT_EQ(find(0, "Code").y, 2400 + 40);

    Sheet m;   // measures in the cells' font
    // Widths depend on the current font, so name and size must be set before the first
    // measurement.
    m.vsp.setFontName("Courier New");
    m.vsp.setFontSize(8);
    const Op rate = find(0, "12.50");   // ends at 95% of its cell
    // The text ends at 95% of its cell: the column starts 1000 in, and 1500 * 0.95 = 1425 further
    // on is the right edge, from which the width of the text is taken off.
    EXPECT_EQ(rate.x, left + 1000 + qvRound(1500 * 0.95) - m.width("12.50"));
    // This is the quantity of row B; the exact comparison in find keeps "12.50" out.
    EXPECT_EQ(find(0, "12").x, left + 2500 + 80);   // "N###" without a decimal point: 80 inside
    int yes = 0, no = 0;
    for (const Op& op : texts(0)) {
        yes += text(op) == "Yes";
        no += text(op) == "No";
    }
    EXPECT_EQ(yes, 2);   // row A, twice
    EXPECT_EQ(no, 2);    // row B's Null, twice
    // "-^" and "+^" centre; "^-" leaves the value 80 inside.
    EXPECT_EQ(find(0, " A").x, qvRound(left + (1000 - m.width(" A")) / 2.0));
    // Row A alone prints "Yes", once in each ACTIVE column. The first starts at 3500 with its text
    // 80 inside, the second at 4500 with its text centred in 1000, so each position must match
    // once.
    int leftYes = 0, centredYes = 0;
    for (const Op& op : texts(0)) {
        if (text(op) != "Yes") continue;
        leftYes += op.x == left + 3500 + 80;
        centredYes += op.x == qvRound(left + 4500 + (1000 - m.width("Yes")) / 2.0);
    }
    EXPECT_EQ(leftYes, 1);
    EXPECT_EQ(centredYes, 1);
}

TEST_F(Listing, WideColumnsPrintInLandscape)
{
    jobSites(2);
    listJobSites("Job Site List", "3300|8000");
    // The widths add up to 11300, more than the 11240 between the margins of a portrait page, so
    // the listing turns to landscape.
    EXPECT_EQ(win->orientation(), "L");
    ASSERT_EQ(vsp().PageCount(), 1);
    EXPECT_EQ(page(0).orientation, 1);
    // The landscape page is 15840 wide, which gives an offset of 3540 / 2 = 1770 and a text
    // position of 2350.
    EXPECT_EQ(find(0, " SITE001").x, 500 + qvRound((15840 - 1000 - 11300) / 2.0) + 80);
    EXPECT_EQ(vsp().Orientation(), 0);   // the control's own orientation is back
}

TEST_F(Listing, LongTitleSplitsAtTheLastBlankThatFits)
{
    jobSites(1);
    // Each word fits the width (12240 - 1000 - 500) alone, not both together.
    const QString word1 = QString(26, 'W'), word2 = QString(20, 'M');
    listJobSites(word1 + " " + word2);
    EXPECT_EQ(find(0, word1).y, 600);
    EXPECT_EQ(find(0, word2).y, 1200);
    // The second title line moves the headings down by another 600.
    EXPECT_EQ(find(0, "Job Site").y, 1800 + 40);
}

TEST_F(Listing, AnEmptyTableSaysSoInsteadOfAnEmptyPreview)
{
    jobSites(0);
    // Queued first, because the box comes up while listJobSites is still loading the window.
    d.answer(rt::ui::vbOK, "No Data Found", "No Data Found for Job Sites.");
    listJobSites();
    EXPECT_EQ(d.lastBox().icon(), rt::ui::vbInformation);
    EXPECT_FALSE(win->finished());
    EXPECT_EQ(vsp().PageCount(), 0);
    EXPECT_EQ(d.text("lblProcess"), "No Data Found for Job Sites.");
    // Works out to 80, the code of "P". No print reply is queued, as no dialog may open.
    d.key(rt::ui::vbKeyA + ('P' - 'A'));   // nothing to print: no print dialog
}

TEST_F(Listing, BeginMaximisesAndRestoresExitCloses)
{
    jobSites(3);
    listJobSites();
    d.click("cmdBegin");
    EXPECT_EQ(win->vbWindowState(), vbMaximized);
    EXPECT_EQ(d.text("cmdBegin"), "&Restore");
    d.click("cmdBegin");
    EXPECT_EQ(win->vbWindowState(), vbNormal);
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    d.click("CmdExit");
    EXPECT_FALSE(win);
}

TEST_F(Listing, BadRequestsFailTheLoadWithOnlyExitLeft)
{
    jobSites(1);
    struct Case {
        const char* what;
        QString table, fields, widths;
    };
    // Only the widths have fourteen entries; the field list in that case names a single column.
    const QString fourteen = "A|B|C|D|E|F|G|H|I|J|K|L|M|N";
    for (const Case& c : {Case{"fourteen columns", "DBPATHS", "PATHNAME", fourteen},
                          Case{"no such table", "NOSUCH", "PATHNAME", "2000"},
                          Case{"no such field", "DBPATHS", "NOSUCH", "2000"}}) {
        SCOPED_TRACE(c.what);
        // The load fails inside qvPrint, before d.show, so the reply must already be waiting.
        d.answer(vbOK, "Error Displaying Form");
        win = qvPrint("", "DBPATHS.mdb", c.table, "", "Job Sites", "Job Site List", "Rigtally", c.fields, "C",
                      "50", "Job Site", c.widths, "-", "", "");
        // A failed load still returns a window, so that the user has something to close.
        ASSERT_TRUE(win);
        EXPECT_TRUE(d.lastBox().text.startsWith("Error Loading Form: frmqvPrint")) << d.lastBox().text.toStdString();
        EXPECT_EQ(d.lastBox().icon(), vbCritical);
        d.show(*win);
        EXPECT_TRUE(d.visible("CmdExit"));
        EXPECT_FALSE(d.visible("cmdBegin"));
        EXPECT_FALSE(d.visible("VSPrinter"));
        d.click("CmdExit");
        EXPECT_FALSE(win);
    }
}

TEST_F(Listing, PrinterProblemDrawsNothingAndLeavesExit)
{
    jobSites(3);
    // Set before the listing opens, because qvPrint draws the report while loading.
    rt::report::ReportControl::setPrinterProbe(
        [] { return rt::report::PrinterStatus{482, "Printer not ready", "HP LaserJet"}; });
    d.answer(vbOK, "Printer Problem Detected");
    listJobSites();
    EXPECT_FALSE(win->finished());
    EXPECT_EQ(vsp().PageCount(), 0);
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_TRUE(d.visible("CmdExit"));
    d.key(80);   // nothing to print
    d.click("CmdExit");
    EXPECT_FALSE(win);
}

}   // namespace
