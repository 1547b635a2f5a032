// The print window of the cost-code filters: the list of a job's filters, the outline of one
// filter's tree with connector lines cut and resumed at a page break, the refusal without a
// filter, and a close by the frame during a run.

#include "filter_fixture.h"

#include "reports/filters/frmCVLUDS03.h"

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "print/print_support.h"
#include "support/pdftext.h"

using namespace uds;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

// Runs the print window's two reports, the list of filters and the outline of one filter, and
// checks the finished document through its drawing operations. A test stores its rows first, opens
// the window, with a bookmark from bookmarkOf if it wants an outline, and then clicks a print
// button. After that, doc() reads the document of the window held in win, and texts() and
// verticals() pick out the words and vertical lines of one page. Two golden documents cover
// complete output, while the other tests check chosen texts, positions and refusals.
class FilterPrintTest : public FilterTest<frmCVLUDS03> {
protected:
    // The default bookmark, a single space, stands for no current filter: the list still prints,
    // but the outline is refused.
    void openPrint(const QString& bookmark = QStringLiteral(" "), const QString& job = QStringLiteral("   100"))
    {
        win = std::make_unique<frmCVLUDS03>();
        win->strDATAPATH = site;
        win->strMODULEID = QStringLiteral("E");
        win->strUDSBookmark = bookmark;
        win->intCONO = 1;
        win->strCONO = QStringLiteral(" 1");
        win->strCONAME = QStringLiteral("Acme Builders");
        win->strJOBNO = job;
        win->strJOBNAME = QStringLiteral("North Tunnel");
        win->strCCNAMEA = QStringLiteral("Phase");
        win->strCCNAMEB = QStringLiteral("Area");
        win->strCCNAMEC = QStringLiteral("Item");
        d.show(*win);
    }
    // The bookmark of a filter by its code.
    QString bookmarkOf(const QString& code) const
    {
        // The bookmark is taken in a workspace of its own and later handed to the window, so it
        // has to stay usable after this recordset is closed. A code the job does not hold gives a
        // null string.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIND"));
        auto rs = ws.openDatabase(mainDb()).openRecordset(QStringLiteral("UDSLIST"));
        rs.setIndex(QStringLiteral("UDSLIST"));
        rs.seek(QStringLiteral("="), {i16(1), Value(QStringLiteral("   100")), Value(code)});
        const QString b = rs.noMatch() ? QString() : rs.bookmark();
        ws.close();
        return b;
    }
    const Document& doc() const { return win->reportControl()->document(); }
    // Texts come back in the order they were drawn, which lets a test compare positions in the
    // list to check the printing order.
    QStringList texts(int page) const
    {
        QStringList out;
        for (const Op& op : doc().page(page).ops)
            if (op.kind == OpKind::Text) out << doc().text(op).toString().trimmed();
        return out;
    }
    // The vertical lines of a page at x, as (top, bottom) pairs.
    QList<QPair<int, int>> verticals(int page, int x) const
    {
        // For a line, w and h hold the end point and not a size. Equal x and w therefore mean a
        // vertical line, and h is its bottom.
        QList<QPair<int, int>> out;
        for (const Op& op : doc().page(page).ops)
            if (op.kind == OpKind::Line && op.x == x && op.w == x) out << qMakePair(op.y, op.h);
        return out;
    }
};

TEST_F(FilterPrintTest, TheListPrintsTheJobsFiltersUnderTheirHeading)
{
    // F2 is stored before F1, so finding F1 first on the page shows that the list follows the code
    // and not the order of entry or the tag.
    filter(1, "F2", "Second");
    filter(2, "F1", "First");
    filter(3, "F9", "Other job", "ABC", "   200");
    openPrint();
    d.click("cmdPrintList");
    ASSERT_EQ(doc().pageCount(), 1);
    const QStringList t = texts(0);
    for (const char* expected : {"Acme Builders", "Super Costcode Filters", "Job Number: 100  North Tunnel", "SCF Code",
                                 "Description", "F1", "First", "F2", "Second"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_LT(t.indexOf("F1"), t.indexOf("F2"));
    EXPECT_FALSE(t.contains("F9"));
    EXPECT_FALSE(d.visible("cmdPrintList"));
    EXPECT_FALSE(d.visible("cmdPrintStructure"));
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

TEST_F(FilterPrintTest, GoldenDocuments)
{
    smallTree(QStringLiteral("First filter"));
    filter(2, "F2", "Second filter", "AB ");
    openPrint();
    d.click("cmdPrintList");
    print_test::expectGolden(QStringLiteral("filter_list"), doc());
    // A finished run hides both print buttons, so the outline needs a freshly opened window.
    win->unload();
    openPrint(bookmarkOf("F1"));
    d.click("cmdPrintStructure");
    print_test::expectGolden(QStringLiteral("filter_outline"), doc());
}

TEST_F(FilterPrintTest, AJobWithoutFiltersSaysSoInsteadOfAnEmptyPreview)
{
    openPrint(" ", "   200");
    d.answer(vbOK, "No Data Found", "No Data Found for Super Costcode Filter Codes.");
    d.click("cmdPrintList");
    // Nothing pending means the prepared answer was used, so the message box really appeared.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(doc().pageCount(), 0);
    // A run that found no data does not count as finished, and the document has no pages.
    EXPECT_FALSE(win->finished());
}

TEST_F(FilterPrintTest, AnOutlineWithoutAFilterIsRefused)
{
    filter(1, "F1", "First filter", "A C");
    openPrint();
    d.answer(vbOK, "No Current Item",
             "In Order to Print a UDS Outline First Move\r\nto the Desired Item and then Click on 'Print'");
    d.click("cmdPrintStructure");
    EXPECT_EQ(d.lastBox().icon(), vbInformation);
    EXPECT_TRUE(d.visible("cmdPrintList"));
    // The refusal must leave the window usable: the same window goes on to print the list to its
    // end.
    d.click("cmdPrintList");
    EXPECT_TRUE(win->finished());
}

TEST_F(FilterPrintTest, TheOutlineDrawsTheTreeAsBoxesJoinedByLines)
{
    filter(1, "F1", "First filter", "A C");
    // The four rows become boxes 400 apart, at 4200, 4600, 5000 and 5400, in tree order. A box's
    // middle lies 150 below its top and its lower edge 300 below. The level 1 line thus runs from
    // 4200 + 150 = 4350 to 5400 + 150 = 5550, and the level 2 line from 4200 + 300 = 4500 to 4600
    // + 150 = 4750.
    row(1, 10, 1, "  10");
    // The groups "A C" leave level 2 without a group, so "OLD" has no description to find and
    // prints as undefined. Level 3 below it still resolves "   AB1" through group C.
    row(2, 20, 10, "OLD");
    row(3, 30, 20, "   AB1");
    row(1, 11, 1, "  20");
    openPrint(bookmarkOf("F1"));
    d.click("cmdPrintStructure");
    ASSERT_EQ(doc().pageCount(), 1);
    const QStringList t = texts(0);
    for (const char* expected : {"Super Costcode Filter CodeOutline", "SCF Code: F1 - First filter",
                                 "Level 1 Cost Code: Phase", "Level 2 Cost Code: (none)", "Level 3 Cost Code: Item",
                                 "10   Clearing", "Cost Code Undefined at This Level.", "AB1   Haul Road",
                                 "20   Earthwork"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                               << t.join('|').toStdString();
    // Level 1 boxes at 4200 and 5400 hang on one line from the first box's middle to the last's.
    EXPECT_TRUE(verticals(0, 1800).contains(qMakePair(4350, 5550)));
    // The level-2 line starts at the lower edge of its parent.
    EXPECT_TRUE(verticals(0, 2200).contains(qMakePair(4500, 4750)));
}

TEST_F(FilterPrintTest, AnOutlineCrossingAPageCutsItsLinesAndResumesThemUnderTheHeading)
{
    filter(1, "F1", "First filter");
    row(1, 10, 1, "  10");
    row(2, 20, 10, "NTH");
    // The phase takes 4200 and the area 4600, so item i stands at 5000 + (i - 1) * 400. Item 23 is
    // at 13800, and item 24 would start at 14200, where the page is cut. Items 24 to 30 move to
    // page 2, the last of them six steps below the first.
    for (int i = 1; i <= 30; ++i)
        row(3, 100 + i, 20, QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')).rightJustified(6));
    openPrint(bookmarkOf("F1"));
    d.click("cmdPrintStructure");
    ASSERT_EQ(doc().pageCount(), 2);
    // Page 1: 23 items from 5000; the 23rd ends the page at 14200, where every open line is cut.
    EXPECT_TRUE(verticals(0, 1800).contains(qMakePair(4350, 14200)));
    // Levels 1 and 2 have one box each, yet their lines are also expected to reach the cut. Each
    // level's line lies 400 to the right of the one above: 1800, 2200, 2600.
    EXPECT_TRUE(verticals(0, 2200).contains(qMakePair(4750, 14200)));
    EXPECT_TRUE(verticals(0, 2600).contains(qMakePair(5150, 14200)));
    // Page 2: the items go on from 4200 under the repeated heading, their line from 4200.
    EXPECT_TRUE(verticals(1, 2600).contains(qMakePair(4200, 4350 + 6 * 400)));
    // The same document is also read back as PDF text, where a form feed separates the pages. This
    // checks the exported result and not only the drawing operations.
    const QString text = rt::test::pdfText(*win->reportControl(), QDir(site).filePath("outline.pdf"));
    const QStringList pages = text.split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("Super Costcode Filter CodeOutline")) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains("SCF Code: F1 - First filter"));
    EXPECT_TRUE(pages[1].contains("I30"));
    EXPECT_FALSE(pages[0].contains("I24"));
}

// A filter with an empty tree still gives a page with a notice, unlike a job without filters,
// which gives a message box and no page.
TEST_F(FilterPrintTest, AFilterWithoutRowsPrintsNoDetailFound)
{
    filter(1, "F1", "Empty");
    openPrint(bookmarkOf("F1"));
    d.click("cmdPrintStructure");
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(texts(0).contains("No Detail Found"));
}

TEST_F(FilterPrintTest, ClosingTheWindowDuringARunStopsItAndKeepsTheWindowUntilItHasEnded)
{
    filter(1, "F1", "First filter");
    row(1, 10, 1, "  10");
    row(2, 20, 10, "NTH");
    for (int i = 1; i <= 30; ++i) row(3, 100 + i, 20, QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')));
    openPrint(bookmarkOf("F1"));
    bool loadedAtClose = false;
    // The close comes from inside the running report, at its third pass through the event loop.
    // Unloading at that moment would remove the window from under the code still printing, so the
    // close may only ask the run to stop. The loaded state is noted right there, because the click
    // below returns only after the run has ended.
    d.onDoEvents([&](int count) {
        if (count == 3) {
            win->close();
            loadedAtClose = win->isLoaded();
        }
    });
    d.click("cmdPrintStructure");
    EXPECT_TRUE(loadedAtClose);
    EXPECT_TRUE(win->isLoaded());
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    int boxes = 0;
    for (const Op& op : doc().page(0).ops) boxes += op.kind == OpKind::Rect;
    EXPECT_LT(boxes, 32);   // of 32
    // With the run over, Exit unloads the window at once.
    d.click("CmdExit");
    EXPECT_FALSE(win->isLoaded());
}

}   // namespace
