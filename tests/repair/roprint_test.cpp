// The printed repair orders: the customer document and the internal one with burdened labor, as
// their print windows build them while they load (one order, the tagged orders, the print
// buffer), the line breaking of their texts, the company and logo blocks, the page flow of long
// orders, and the register's two Print commands. Checked in the drawing and in the PDF.

#include "roprint_fixture.h"

#include "print/docblocks.h"
#include "print/print_support.h"
#include "repair/frmRGTRO01.h"
#include "repair/frmRGTRO05.h"
#include "repair/frmRGTRO11.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <QImage>

#include <memory>

using namespace repairtest;
using rt::report::Document;

namespace {

// Owns the one print window of a test. The document is drawn while the window is shown, so orders,
// lines, tags and expected message answers must all be in place before print() is called.
class RepairOrderPrintTest : public RepairPrintTest {
protected:
    std::unique_ptr<frmRGTRO05> w;

    // `selection` is an order's bookmark, a single blank for the tagged orders, or "PRINT BUFFER".
    // The returned document belongs to the window in w, which the next print() destroys: finish
    // reading one document, its PDF included, before printing another.
    const Document& print(const QString& selection, bool internal = false)
    {
        // A window still loaded is unloaded before reset() deletes it. A window whose load failed
        // or that was closed by its Exit button is left alone.
        if (w && w->isLoaded()) w->unload();
        w.reset(internal ? new frmRGTRO11() : new frmRGTRO05());
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->lngDBTAG = 1;
        w->strRGTROBookmark = selection;
        d.show(*w);
        return w->reportControl()->document();
    }
    const Document& printOrder(int tag, bool internal = false) { return print(bookmarkOf(tag), internal); }
    void TearDown() override
    {
        // The last window goes before the base fixture takes down what it was working on.
        if (w && w->isLoaded()) w->unload();
        RepairPrintTest::TearDown();
    }
    void setCompany(const Row& values) const
    {
        // Edits the first COLIST row in place, so the values stay for the rest of the test and a
        // later call has to set a field again to change it.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksEDIT"));
        auto rs = ws.openDatabase(mainDb()).openRecordset(QStringLiteral("COLIST"));
        rs.moveFirst();
        rs.edit();
        for (const auto& [name, value] : values) rs[name].setValue(value);
        rs.update();
        // The recordset is let go before its workspace is closed.
        rs = rt::db::Recordset();
        ws.close();
    }
    // Order 1: parts 100.00, one labor line of the burden example (2 hours billed at 45), other
    // charges 10.00 and tax 8.00.
    void exampleOrder() const
    {
        // The stored TOTAL of 999.00 differs from every sum the lines can give (208.00 for the
        // customer, 446.50 internally), so a document that printed the stored value would be
        // noticed.
        printedOrder(1, "RO1", {{"OTHERCHARGES", 10.0}, {"TAX", 8.0}, {"TOTAL", 999.0}});
        material(1, 1, {{"QTY", 2.0}, {"UNIT", "EA"}, {"Desc", "Brake pads"}, {"UNITPRICE", 50.0}, {"AMOUNT", 100.0}});
        labor(1, 1);
    }
};

TEST_F(RepairOrderPrintTest, TextsBreakAtTheLastBlankWithinTheLimitOrAtTheFloor)
{
    // A text as long as the limit is already broken: 89 characters stay whole at limit 90, 90 do
    // not. Without a usable blank the cut falls two characters short of the floor, which gives 48
    // for floor 50 and 28 for floor 30.
    const QString blanks89 = QString(89, u'x');
    // The blank is character 60, above the floor of 50, so the line ends before it with 59
    // characters. The blank itself belongs to neither line: 59 + 40 is one less than the 100 of
    // the text.
    const QString word60 = QString(59, u'a') + u' ' + QString(40, u'b');
    const struct {
        const char* name;
        QString text;
        int limit, floor;
        QList<int> lengths;
    } cases[] = {
        {"89 characters", blanks89, 90, 50, {89}},
        {"90 characters", QString(90, u'x'), 90, 50, {48, 42}},
        {"120 without blanks", QString(120, u'x'), 90, 50, {48, 72}},
        {"blank at 60", word60, 90, 50, {59, 40}},
        {"typed breaks", QStringLiteral("one\r\n\r\ntwo\nthree"), 90, 50, {3, 0, 3, 5}},
        {"labor task", QString(56, u'y'), 56, 30, {28, 28}},
        {"internal task", QStringLiteral("Replace the left front brake caliper"), 35, 30, {28, 7}},
        {"blank text", QStringLiteral("   "), 90, 50, {}},
        {"work-order description without blanks", QString(70, u'd'), 55, 30, {28, 42}},
        {"work-order description of 55", QString(39, u'd') + u' ' + QString(15, u'e'), 55, 30, {39, 15}},
        {"work-order remarks", QString(99, u'r') + u' ' + QString(30, u's'), 120, 50, {99, 30}},
    };
    // The remainder is measured against the limit again, so 120 characters end as 48 and 72. In
    // the internal task the last blank is character 29, below the floor of 30, and the cut after
    // 28 characters applies. Typed breaks come first, CR LF and LF alike, and an empty typed line
    // is kept, while a text of blanks only gives no line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> lengths;
        for (const QString& line : rt::print::breakLines(c.text, c.limit, c.floor)) lengths << int(line.size());
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST_F(RepairOrderPrintTest, OneOrderPrintsItsLinesAndTheirTotalsInBothDocuments)
{
    exampleOrder();
    const Document& doc = printOrder(1);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = trimmed(texts(doc, 0));
    // contains() on a string list compares whole entries, so each of these must be a printed text
    // of its own and not just part of one.
    for (const char* s : {"REPAIR ORDER", "Acme Builders", "COMMENTS", "PARTS", "Brake pads", "Total Materials:",
                          "LABOR", "Brakes", "Total Labor:", "RETAIN PARTS FOR INSPECTION", "C100", "Carl Customer"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    // The totals of the printed lines, not the stored TOTAL.
    const struct {
        const char* label;
        const char* customer;
        const char* internal;
    } totals[] = {{"TOTAL LABOR", "90.00", "328.50"},  {"TOTAL PARTS", "100.00", "100.00"},
                  {"OTHER CHARGES", "10.00", "10.00"}, {"TOTAL GAS/OIL/GREASE", "", ""},
                  {"SUBTOTAL", "200.00", "438.50"},    {"TAX", "8.00", "8.00"},
                  {"TOTAL AMOUNT", "208.00", "446.50"}};
    // Customer: 90.00 labor + 100.00 parts + 10.00 other = 200.00, and 8.00 tax makes 208.00. Only
    // the labor differs in the internal document: 328.50 + 100.00 + 10.00 = 438.50, with tax
    // 446.50. The gas, oil and grease box keeps its label and shows no amount.
    for (const auto& total : totals) EXPECT_EQ(totalOf(doc, 0, total.label), total.customer) << total.label;
    // Taken here because the internal print below replaces the window whose report control is
    // read.
    const QString pdf = pdfText(*w->reportControl());
    EXPECT_TRUE(pdf.contains("REPAIR ORDER NO."));
    EXPECT_TRUE(pdf.contains("208.00"));
    EXPECT_TRUE(pdf.contains("Signed ____"));

    const Document& internal = printOrder(1, true);
    ASSERT_EQ(internal.pageCount(), 1);
    const QStringList i = trimmed(texts(internal, 0));
    EXPECT_TRUE(i.contains("INTERNAL COSTS REPAIR ORDER"));
    EXPECT_TRUE(i.contains("Total Direct Labor:"));
    // Wages are 260.00. The burden is 30.00 insurance, 26.00 tax cost (10 % of the wages) and
    // 12.50 benefits (11 hours x 0.25 = 2.75 and 3.75 % of the wages = 9.75), together 68.50. The
    // other values are the pay rate and the three kinds of hours.
    for (const char* s : {"260.00", "68.50", "20.00", "8.00", "2.00", "1.00"}) EXPECT_TRUE(i.contains(s)) << s;
    for (const char* s : {"COMMENTS", "RETAIN PARTS FOR INSPECTION", "Rate", "Labor Charge"})
        EXPECT_FALSE(i.contains(QString::fromLatin1(s))) << s;
    for (const auto& total : totals) EXPECT_EQ(totalOf(internal, 0, total.label), total.internal) << total.label;
    // The fixture has a rate row for each tag on the labor line, so costing it raises no warning.
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_TRUE(pdfText(*w->reportControl()).contains("446.50"));
}

TEST_F(RepairOrderPrintTest, GoldenDocuments)
{
    // Both documents come from the same data, and any change to exampleOrder(), labor() or the
    // fixture's rate rows alters the stored pictures' content as well.
    exampleOrder();
    print_test::expectGolden(QStringLiteral("repair_order"), printOrder(1));
    print_test::expectGolden(QStringLiteral("internal_repair_order"), printOrder(1, true));
}

TEST_F(RepairOrderPrintTest, AZeroRateLineIsLeftOutOfTheCustomerDocumentOnly)
{
    printedOrder(1, "RO1");
    labor(1, 1, {{"LABORRATE", 0.0f}, {"TASK", "Warranty work"}});
    const QStringList customer = trimmed(texts(printOrder(1), 0));
    EXPECT_FALSE(customer.contains("Warranty work"));
    // With its only line left out, the whole labor section goes, heading and total row included.
    // The heading is looked for as an entry of its own, so a "TOTAL LABOR" label in the closing
    // block does not count.
    EXPECT_FALSE(customer.contains("LABOR"));
    EXPECT_FALSE(customer.contains("Total Labor:"));
    // No material lines: the table with one empty row and no total row.
    EXPECT_TRUE(customer.contains("Part Number"));
    EXPECT_FALSE(customer.contains("Total Materials:"));
    const QStringList internal = trimmed(texts(printOrder(1, true), 0));
    EXPECT_TRUE(internal.contains("Warranty work"));
    // The billing rate plays no part in the internal cost: the hours at the pay rate and the
    // burden still make 328.50.
    EXPECT_TRUE(internal.contains("328.50"));
}

TEST_F(RepairOrderPrintTest, OrdersOfAnInternalTypeShowTheirAllocationNumber)
{
    add("ROTYPES", {{"ROTTAG", i32(1)}, {"ROTYPE", "S"}, {"ISINTERNAL", false}});
    add("ROTYPES", {{"ROTTAG", i32(2)}, {"ROTYPE", "I"}, {"ISINTERNAL", true}});
    // Both orders carry both numbers, so what is printed is decided by the ISINTERNAL flag of the
    // order's type and not by which field happens to be filled. Both are printed with the customer
    // document.
    printedOrder(1, "RO1", {{"ROTTAG", i32(1)}, {"CUSPONO", "PO-77"}, {"ALLOCATIONNO", "AL-9"}});
    printedOrder(2, "RO2", {{"ROTTAG", i32(2)}, {"CUSPONO", "PO-77"}, {"ALLOCATIONNO", "AL-9"}});
    const QStringList customer = trimmed(texts(printOrder(1), 0));
    EXPECT_TRUE(customer.contains("CUSTOMER PO"));
    EXPECT_TRUE(customer.contains("PO-77"));
    EXPECT_FALSE(customer.contains("AL-9"));
    const QStringList internal = trimmed(texts(printOrder(2), 0));
    EXPECT_TRUE(internal.contains("ALLOCATION NO."));
    EXPECT_TRUE(internal.contains("AL-9"));
    EXPECT_FALSE(internal.contains("PO-77"));
}

TEST_F(RepairOrderPrintTest, TheInternalPrintReportsADatabaseItCannotOpenAsItsLoadFailure)
{
    printedOrder(1, "RO1");
    // Asserted, since with the file still there the load would succeed and the test would check
    // nothing.
    ASSERT_TRUE(QFile::remove(bnwDb()));
    d.answer(rt::ui::vbOK, "Error Displaying Form");
    printOrder(1, true);
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.startsWith("Error Loading Form: frmRGTRO11"));
    // The window stays up after the failed load with its Exit button, and the preview is hidden.
    EXPECT_TRUE(d.visible("CmdExit"));
    EXPECT_FALSE(d.visible("VSPrinter"));
}

TEST_F(RepairOrderPrintTest, TaggedOrdersPrintInTagOrderEachAfterTheFirstOnANewPage)
{
    printedOrder(3, "RO3");
    printedOrder(1, "RO1");
    // Tagged out of sequence on purpose: the pages come in the order of the item tags, RO1 before
    // RO3, not in the order of tagging. The tag with code "ROI" has no order either but raises no
    // box, as it is passed over.
    tag(3);
    tag(2);   // the order is gone
    tag(1);
    tag(4, "ROI");
    d.answer(rt::ui::vbOK, "Index Error", "Cannot Find Tagged Repair Order. Index File is Corrupt.");
    const Document& doc = print(QStringLiteral(" "));
    // The order that is gone costs one message and no page; the run goes on with the next tag.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(trimmed(texts(doc, 0)).contains("RO1"));
    EXPECT_TRUE(trimmed(texts(doc, 1)).contains("RO3"));
    EXPECT_FALSE(trimmed(texts(doc, 0)).contains("RO3"));
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.boxes()[0].icon(), rt::ui::vbCritical);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    // Printing leaves the tags standing, also the one whose order is gone and the one of another
    // kind.
    EXPECT_EQ(rt::test::rowsOf(userDb(), QStringLiteral("TAGLIST"), QStringLiteral("TAGLIST")).size(), 4);
}

// Tags whose orders are all gone print nothing: after the tag's own box the window says that
// nothing was found, and only Exit is left, no empty preview.
TEST_F(RepairOrderPrintTest, TagsOfOrdersAllGoneSayNothingWasFoundInsteadOfAnEmptyPreview)
{
    tag(2);   // the order is gone
    d.answer(rt::ui::vbOK, "Index Error", "Cannot Find Tagged Repair Order. Index File is Corrupt.");
    d.answer(rt::ui::vbOK, "No Data Found", "No Data Found for Repair Orders.");
    const Document& doc = print(QStringLiteral(" "));
    // Both prepared answers were used, so the tag's own message and the closing one have both
    // appeared.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(doc.pageCount(), 0);
    // A run without a page does not count as finished.
    EXPECT_FALSE(w->finished());
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_TRUE(d.visible("CmdExit"));
    d.click("CmdExit");
    EXPECT_FALSE(w->isLoaded());
}

TEST_F(RepairOrderPrintTest, ThePrintBufferPrintsItsOrdersSilentlyAndOnlyWhenNamedExactly)
{
    printedOrder(1, "RO1");
    printedOrder(2, "RO2");
    auto buffer = [this](int tag, const char* cusNo, const char* number) {
        rt::test::addRow(userDb(), QStringLiteral("RGTROPRINTBUF"),
                         {{"RGTROTAG", i32(tag)}, {"CUSNO", cusNo}, {"RGTRONO", number}});
    };
    // The orders come out as RO2, RO1, so the buffer's sequence is kept and not that of the order
    // tags. The missing order 9 between them is skipped without a message, unlike a missing tagged
    // order.
    buffer(2, "A", "RO2");
    buffer(9, "B", "RO9");   // gone
    buffer(1, "C", "RO1");
    const Document& doc = print(QStringLiteral("PRINT BUFFER"));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(trimmed(texts(doc, 0)).contains("RO2"));
    EXPECT_TRUE(trimmed(texts(doc, 1)).contains("RO1"));
    EXPECT_TRUE(d.boxes().isEmpty());
    // Written otherwise it is a bookmark, which names no order: the load fails.
    d.answer(rt::ui::vbOK, "Error Displaying Form");
    print(QStringLiteral("print buffer"));
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.startsWith("Error Loading Form: frmRGTRO05"));
}

TEST_F(RepairOrderPrintTest, CompanyBlockAndLogo)
{
    QDir(p.program).mkpath(QStringLiteral("CVLMedia"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QDir(p.program).filePath(QStringLiteral("CVLMedia/logo.png"))));
    // A real picture lies just outside the media folder. "../outside.png" therefore names a file
    // that exists, and the case shows that a name with a folder part is refused, not merely not
    // found.
    ASSERT_TRUE(logo.save(QDir(p.program).filePath(QStringLiteral("outside.png"))));
    const struct {
        const char* name;
        int cono;
        const char* logoFile;
        const char* companyText;
        bool message, picture;
    } cases[] = {
        {"no company row", 9, "logo.png", "Commpany Number Not Found", false, false},
        {"logo found", 1, "logo.png", "Acme Builders", false, true},
        {"logo missing", 1, "gone.png", "Acme Builders", true, false},
        {"folder part", 1, "../outside.png", "Acme Builders", true, false},
        {"drive part", 1, "C:\\outside.png", "Acme Builders", true, false},
        {"no logo", 1, " ", "Acme Builders", false, false},
    };
    int tag = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A blank name means no logo and brings no message; a name that cannot be used brings the
        // message and no picture. Without a company row neither appears, although the first row
        // names a good file.
        setCompany({{"LOGOFILENAME", c.logoFile}});
        // Each case prints an order of its own, as the window reads the company by the order's
        // CONO; 9 has no row in COLIST.
        printedOrder(++tag, QStringLiteral("RO%1").arg(tag), {{"CONO", i16(c.cono)}});
        const Document& doc = printOrder(tag);
        const QStringList t = trimmed(texts(doc, 0));
        EXPECT_TRUE(t.contains(c.companyText));
        EXPECT_EQ(t.contains("(Cannot Find Logo File)"), c.message);
        bool picture = false;
        for (const rt::report::Op& op : doc.page(0).ops) picture |= op.kind == rt::report::OpKind::Picture;
        EXPECT_EQ(picture, c.picture);
        // The internal document shows the company's name only.
        const QStringList internal = trimmed(texts(printOrder(tag, true), 0));
        EXPECT_TRUE(internal.contains(c.companyText));
        EXPECT_FALSE(internal.contains("(Cannot Find Logo File)"));
    }
}

TEST_F(RepairOrderPrintTest, ALongOrderRunsOnUnderRepeatedHeadersAndLeavesNothingToTheNextOrder)
{
    // 60 one-row labor lines: 30 rows fill page 1, 30 more end page 2 below 12040, so the closing
    // block goes alone onto page 3.
    printedOrder(1, "RO1", {{"INSTRUCTIONS", "Check the brakes"}});
    // Each line bills the 90.00 of labor(), so the total on the last page is 60 x 90 = 5,400.00,
    // counted across both page breaks.
    for (int n = 1; n <= 60; ++n) labor(1, n, {{"LDATE", QStringLiteral("202503%1").arg(n, 2, 10, QChar(u'0'))}});
    const Document& doc = printOrder(1);
    ASSERT_EQ(doc.pageCount(), 3);
    const QStringList page2 = trimmed(texts(doc, 1));
    // The page header and the section heading are drawn again on a following page, the comments
    // block is not. The section's own total still fits here, under its last row.
    EXPECT_TRUE(page2.contains("REPAIR ORDER NO."));
    EXPECT_TRUE(page2.contains("LABOR"));
    EXPECT_TRUE(page2.contains("Total Labor:"));
    EXPECT_FALSE(page2.contains("COMMENTS"));
    EXPECT_TRUE(page2.contains("Continued Next Page."));
    EXPECT_EQ(totalOf(doc, 2, "TOTAL LABOR"), "5,400.00");
    // An order without lines after it takes one page of its own: its empty parts section is placed
    // by its own positions.
    printedOrder(2, "RO2");
    tag(1);
    tag(2);
    const Document& both = print(QStringLiteral(" "));
    // Three pages for order 1 and one for order 2. A height carried over from the long order would
    // push the short one's sections down or onto a further page.
    ASSERT_EQ(both.pageCount(), 4);
    const QStringList last = trimmed(texts(both, 3));
    EXPECT_TRUE(last.contains("RO2"));
    EXPECT_TRUE(last.contains("Part Number"));
    EXPECT_TRUE(last.contains("TOTAL AMOUNT"));
}

TEST_F(RepairOrderPrintTest, ANoToABurdenWarningHoldsForEveryLaterOrderOfTheWindow)
{
    for (int order = 1; order <= 2; ++order) {
        printedOrder(order, QStringLiteral("RO%1").arg(order));
        // Position 9 has no PCLIST row, while class, code and period keep theirs, so only the
        // benefits cannot be worked out.
        labor(order, order, {{"PCTAG", i16(9)}});
        tag(order);
    }
    d.answer(rt::ui::vbOK, "Missing Position Code");
    d.answer(rt::ui::vbNo, "Warning Option", "Warn Again if a Position Code is not Found?");
    const Document& doc = print(QStringLiteral(" "), true);
    ASSERT_EQ(doc.pageCount(), 2);
    // Two boxes in all, both from the first order: the warning and the question whether to warn
    // again. The No is kept by the window, so the second order adds none.
    EXPECT_EQ(d.boxes().size(), 2);
    // Insurance 30.00 and tax 26.00 were still computed.
    EXPECT_EQ(totalOf(doc, 1, "TOTAL LABOR"), "316.00");
}

TEST_F(RepairOrderPrintTest, TheRegistersPrintCommandsOpenNothingWithoutOrdersOrTags)
{
    auto list = showOrderRegister();
    d.click("cmdPrint");
    d.click("cmdPrintInternal");
    EXPECT_EQ(d.shown<frmRGTRO05>(), nullptr);
    EXPECT_TRUE(d.boxes().isEmpty());
    list->unload();
}

TEST_F(RepairOrderPrintTest, TheRegistersPrintCommandsTakeTheTaggedOrdersElseTheCurrentOne)
{
    printedOrder(1, "RO1");
    printedOrder(2, "RO2");
    auto list = showOrderRegister();
    d.click("cmdPrint");
    auto* customer = d.shown<frmRGTRO05>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->reportControl()->document().pageCount(), 1);
    // Nothing is tagged yet, so the current row is printed. Which of the two that is does not
    // matter here, so either bookmark will do.
    EXPECT_TRUE(customer->strRGTROBookmark == bookmarkOf(1) || customer->strRGTROBookmark == bookmarkOf(2));
    customer->unload();

    tag(1);
    d.click("cmdPrintInternal");
    auto* internal = d.shown<frmRGTRO11>();
    ASSERT_NE(internal, nullptr);
    // With a single tag the window is given that order's bookmark, not the blank that stands for a
    // tagged run.
    EXPECT_EQ(internal->strRGTROBookmark, bookmarkOf(1));
    EXPECT_TRUE(trimmed(texts(internal->reportControl()->document(), 0)).contains("INTERNAL COSTS REPAIR ORDER"));
    internal->unload();
    // "P" in the list is its Print.
    d.focus("hsbMAIN");
    d.key(rt::ui::vbKeyP);
    auto* again = d.shown<frmRGTRO05>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->strRGTROBookmark, bookmarkOf(1));
    // Two prints later the tag is still there.
    EXPECT_EQ(rt::test::rowsOf(userDb(), QStringLiteral("TAGLIST"), QStringLiteral("TAGLIST")).size(), 1);
    again->unload();
    list->unload();
}

}   // namespace
