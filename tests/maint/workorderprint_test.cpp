// The printed work order: the page header, the remarks block and where the Labor Record starts
// under it, the labor and material rows with their totals, descriptions over several rows,
// "No Items Found", remarks that go on over a page, and the PDF.

#include "workorder_fixture.h"

#include "maint/frmRGTWO04.h"

namespace maintest {
namespace {

using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

// Base of the print tests. A test seeds a work order with its labor and materials, calls print(),
// and looks at the texts and boxes of the document it returns, by page and position.
class WorkOrderPrintTest : public WorkOrderTest {
protected:
    std::unique_ptr<frmRGTWO04> w;

    void TearDown() override
    {
        // A window still loaded is unloaded before it is destroyed, and both happen before the
        // base class tears down.
        if (w && w->isLoaded()) w->unload();
        w.reset();
        WorkOrderTest::TearDown();
    }
    // The document belongs to the window held in w. The next call replaces that window, so a
    // reference from an earlier call must not be used after it.
    const Document& print(int tag, const QString& remarks)
    {
        if (w && w->isLoaded()) w->unload();
        w = std::make_unique<frmRGTWO04>();
        w->strDATAPATH = site;
        w->strRGTWONOBookmark = woBookmark(tag);
        w->strRGTWONO = QStringLiteral("W%1").arg(tag);
        w->strEQNO = QStringLiteral("E1");
        w->strEQRNAME = QStringLiteral("Loader");
        w->strCONO = QStringLiteral("1");
        w->strCONAME = QStringLiteral("Acme Builders");
        // Not what ends up on the page: the lines test expects "100 North Tunnel" there, so the
        // printed number does not come from this field, while the name matches the one below.
        w->strJOBNO = QStringLiteral("?");
        w->strJOBNAME = QStringLiteral("North Tunnel");
        w->strFSTART = QStringLiteral("03/01/2025");
        w->strFSTOP = QStringLiteral(" ");
        w->strREMARKS = remarks;
        d.show(*w);
        return w->reportControl()->document();
    }
    // The top of the title box (x 400, 15000 wide) that holds `title` on `page`; -1 when none.
    static int titleTop(const Document& doc, int page, const QString& title)
    {
        // The box is found by the text inside it: x and width must match, and the text must start
        // within 450 below the box's top. -1 therefore means that the title is missing or that it
        // stands outside such a box.
        const Op* text = findText(doc, page, title);
        if (!text) return -1;
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Rect && op.x == 400 && op.w == 15000 && op.y <= text->y && text->y < op.y + 450)
                return op.y;
        return -1;
    }
};

TEST_F(WorkOrderPrintTest, TheLaborRecordStandsUnderTheRemarks)
{
    workOrder(1, "W1");
    const struct {
        // A row of remarks takes 300, so three rows move the labor from 2250 to 3150. The blank
        // row between two breaks counts as well, which is why two words give the same 3150.
        const char* name;
        QString remarks;
        int laborTop;
    } cases[] = {
        {"no remarks", QStringLiteral(" "), 2250},
        {"three lines", QStringLiteral("one\r\ntwo\r\nthree"), 3150},
        {"two words two breaks apart", QStringLiteral("first\r\n\r\nsecond"), 3150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Document& doc = print(1, c.remarks);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.page(0).orientation, 1);
        EXPECT_EQ(titleTop(doc, 0, QStringLiteral("Labor Record")), c.laborTop);
        EXPECT_NE(findText(doc, 0, QStringLiteral("W O R K   O R D E R    R E M A R K S")), nullptr);
        // No lines: "No Items Found" in both records, no totals; the materials 450 below.
        int found = 0;
        // Adds 1 for each match, as the comparison is a bool. One text is expected from the labor
        // and one from the materials.
        for (const QString& t : trimmed(texts(doc, 0))) found += t == QLatin1String("No Items Found");
        EXPECT_EQ(found, 2);
        EXPECT_EQ(findText(doc, 0, QStringLiteral("Total Hours:")), nullptr);
        // Without remarks this is 2250 + 700 + 250 + 450 = 3650.
        EXPECT_EQ(titleTop(doc, 0, QStringLiteral("Materials Record")), c.laborTop + 700 + 250 + 450);
    }
}

TEST_F(WorkOrderPrintTest, LinesPrintTheirHoursAmountsAndDescriptionsWithTotals)
{
    workOrder(1, "W1");
    // Employee 77 is not stored, so the row prints question marks where the name would be.
    woLabor(1, 5, {{"ST", 0.5f}, {"OT", 0.0f}, {"DT", 0.0f}, {"TAGNO", i16(77)}});
    main("EMPLOYEE", {{"TAGNO", i16(1)}, {"RNAME", "Ann Able"}});
    // Together with the 0.5 hours above the total is 1,234.50, which also shows the thousands
    // comma.
    woLabor(1, 6, {{"ST", 1234.0f}, {"OT", 0.0f}, {"DT", 0.0f}});
    rt::test::addRow(bnwDb(), QStringLiteral("INVENTORY"), {{"ISNTAG", i32(3)}, {"UPCCODE", "UPC3"}});
    woMaterial(1, 1,
               {{"ISNTAG", i32(3)},
                {"QTY", 2.0},
                {"UNIT", "EA"},
                {"Desc", QString(70, u'd')},
                {"UNITPRICE", 5.0},
                {"AMOUNT", 10.0}});
    // Item 8 is not stored in this test, so its code prints as ten question marks. The amount
    // still counts: 10.00 + 0.50 = 10.50.
    woMaterial(1, 2, {{"ISNTAG", i32(8)}, {"Desc", " "}, {"AMOUNT", 0.5}});
    const Document& doc = print(1, QStringLiteral(" "));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = trimmed(texts(doc, 0));
    for (const char* s : {"Equipment Repair/Overhaul Work Order", "W1", "1  Acme Builders", "100 North Tunnel",
                          "Ann Able", "????????????????????", "OPER", "A1", ".50", "1,234.50", "Total Hours:",
                          "UPC3", "??????????", "2.00", "EA", "5.00", "10.00", "Materials Total:", "10.50"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    // A word of 70 letters has no blank to break at and is cut into rows of 42 and 28, with no
    // letter lost.
    EXPECT_TRUE(t.contains(QString(28, u'd')));
    EXPECT_TRUE(t.contains(QString(42, u'd')));
    // Checks that the texts reach the PDF too and are not just in the document on the screen.
    const QString pdf = pdfText(*w->reportControl());
    EXPECT_TRUE(pdf.contains("Equipment Repair/Overhaul Work Order"));
    EXPECT_TRUE(pdf.contains("Materials Total:"));
}

TEST_F(WorkOrderPrintTest, LongRecordsAndRemarksGoOnOverPages)
{
    // Forty remarks and forty labor rows are each more than the space left on a page, so both have
    // to go on over a page break.
    workOrder(1, "W1");
    for (int l = 1; l <= 40; ++l) woLabor(1, l, {{"TASK", QStringLiteral("Task %1").arg(l)}});
    woMaterial(1, 1, {{"Desc", "Filter"}, {"AMOUNT", 7.0}});
    QStringList lines;
    for (int l = 1; l <= 40; ++l) lines << QStringLiteral("Remark line %1").arg(l);
    const Document& doc = print(1, lines.join(QStringLiteral("\r\n")));
    // An assertion, since the third page is read by its index further down.
    ASSERT_GE(doc.pageCount(), 3);
    // The remarks run on to the second page before the labor starts.
    EXPECT_NE(findText(doc, 0, QStringLiteral("Remark line 1")), nullptr);
    EXPECT_EQ(findText(doc, 0, QStringLiteral("Remark line 40")), nullptr);
    EXPECT_NE(findText(doc, 1, QStringLiteral("Remark line 40")), nullptr);
    EXPECT_EQ(titleTop(doc, 0, QStringLiteral("Labor Record")), -1);
    for (int page = 0; page < doc.pageCount(); ++page) {
        EXPECT_NE(findText(doc, page, QStringLiteral("Equipment Repair/Overhaul Work Order")), nullptr) << page;
        // A remark row is 300 high and has to end above 11500 on whichever page it stands; a later
        // row belongs on the next page.
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Text && doc.text(op).startsWith(u"Remark line"))
                EXPECT_LT(op.y + 300, 11500) << page;
    }
    // A page that continues the labor repeats its title below the boxes.
    EXPECT_EQ(titleTop(doc, 2, QStringLiteral("Labor Record")), 2200);
    // The materials come after the labor, so their total is looked for on the last page, however
    // many pages there are.
    const int last = doc.pageCount() - 1;
    EXPECT_NE(findText(doc, last, QStringLiteral("Materials Total:")), nullptr);
}

}   // namespace
}   // namespace maintest
