// The printed rental-agreement invoice, built by the invoice print window as it loads: the page
// header and its boxes, the rows and page breaks, the closing rows and the balance, the terms line,
// the lease wording, the related agreements; and the invoice list's Print with its question and
// the tags it removes.

#include "raprint_fixture.h"

#include "rental/frmRGTRAI01.h"
#include "rental/frmRGTRAI05.h"
#include "rental/invoices.h"

#include "platform/ui/keys.h"

#include <memory>

using namespace rentaltest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

constexpr std::int32_t kInvoice = 50;

// Starts a test with one invoice and one agreement that are not yet joined. A test joins them with
// bill(), adds credits or other charges with charge(), and then prints. The rows have to be stored
// first, because the window builds its report while it is being shown. The checks read the drawing
// operations of the finished document by page, position and text.
class InvoicePrintTest : public AgreementPrintTest {
protected:
    // Owns the window of the latest print. The document a print returns is reached through this
    // window's report control, so a reference to it must not be used after the next print has
    // replaced the window.
    std::unique_ptr<frmRGTRAI05> w;

    void SetUp() override
    {
        AgreementPrintTest::SetUp();
        addInvoice(kInvoice, "INV50");
        addAgreement(100, "RA100");
    }
    void addInvoice(std::int32_t tag, const char* number, const char* terms = " ")
    {
        add("RGTRAIBLIST", {{"RGTRAITAG", tag},
                            {"INVNO", number},
                            {"FDATE", "04/01/2024"},
                            {"FSTART", "03/01/2024"},
                            {"FSTOP", "03/31/2024"},
                            {"CUSTAG", kCusTag},
                            {"CONO", Value::integer(kCono)},
                            {"JOBNO", kJobNo},
                            {"TERMS", terms}});
    }
    // Agreement `raTag` on the invoice with `lines` invoice lines of 10.00 each.
    void bill(std::int32_t invoice, std::int32_t aidTag, std::int32_t raTag, int lines)
    {
        // This row joins the agreement to the invoice, and the lines below hang on its tag, not on
        // the invoice's. INVAMOUNT is left out, so a subtotal such as 400.00 stands for 40 lines
        // of 10.00 and not for a stored figure.
        add("RGTRAIDLIST", {{"RGTRAIDTAG", aidTag}, {"RGTRAITAG", invoice}, {"RGTRATAG", raTag}});
        for (int n = 1; n <= lines; ++n)
            add("RGTRAILLIST", {{"RGTRAILTAG", aidTag * 1000 + n},
                                {"RGTRAIDTAG", aidTag},
                                {"RGTRADTAG", n},
                                {"EQTAG", 10},
                                {"RATYPE", "24"},
                                {"FSTART", "03/01/2024"},
                                {"FSTOP", "03/31/2024"},
                                {"NOOFDAYS", Value::integer(3)},
                                {"NOOFWEEKS", Value::integer(0)},
                                {"NOOFMONTHS", Value::integer(1)},
                                {"FEETYPE", "Monthly"},
                                {"AMOUNT", 10.0}});
    }
    // The caller picks the table: RGTRAICLIST for a credit, RGTRAIOLIST for another charge. The
    // amount is stored as given, so a credit of 12.50 is positive here and turns negative in
    // print. The description starts with blanks so that a test can see them dropped.
    void charge(const char* table, const char* tagField, std::int32_t tag, double amount)
    {
        add(table, {{"RGTRAITAG", kInvoice},
                    {tagField, tag},
                    {"FDATE", "03/15/2024"},
                    {"LDATE", "20240315"},
                    {"ITEMDESC", "  Delivery"},
                    {"AMOUNT", amount}});
    }
    // A blank bookmark makes the window print the tagged invoices instead of one. Option Y adds
    // the invoice's agreements behind it and N leaves them out. The fields are set before the
    // window is shown, since showing it runs the report.
    const Document& print(const QString& bookmark, const char* option = "N")
    {
        w = std::make_unique<frmRGTRAI05>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->lngDBTAG = 1;
        w->strINVBookmark = bookmark;
        w->strPrintOption = option;
        d.show(*w);
        return w->reportControl()->document();
    }
    const Document& printInvoice(const char* option = "N")
    {
        return print(bookmarkOf("RGTRAIBLIST", "RGTRAITAG", kInvoice), option);
    }
    // Tops of the first cells of the detail rows (the 1000-wide number cells at L + 10, below the headings).
    static std::vector<int> rowTops(const Document& doc, int page)
    {
        // The floor of 6400 fits the header whose title bar lies at 5750. One more address line
        // puts the bar at 6200, and the floor does not follow it.
        std::vector<int> tops;
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Rect && op.x == 510 && op.w == 1000 && op.h == 250 && op.y >= 6400)
                tops.push_back(op.y);
        return tops;
    }
    static int rectTop(const Document& doc, int page, int x, int width)
    {
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Rect && op.x == x && op.w == width) return op.y;
        return -1;
    }
};

TEST_F(InvoicePrintTest, FortyLinesFillPageOneToLineTwentyNineAndContinueUnderTheHeader)
{
    bill(kInvoice, 60, 100, 40);
    const Document& doc = printInvoice();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(rectTop(doc, 0, 510, 11070), 5750);   // the title bar
    const auto* heading = findText(doc, 0, "R/A No.");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->y, 6150 + 40);
    // Rows are 250 high: 29 of them from 6400 take 7250 and end at 13650, so the 30th goes to the
    // next page and 40 - 29 = 11 remain for it.
    const auto tops = rowTops(doc, 0);
    ASSERT_EQ(tops.size(), 29u);
    EXPECT_EQ(tops.front(), 6400);
    EXPECT_EQ(tops.back() + 250, 13650);
    const auto next = rowTops(doc, 1);
    ASSERT_EQ(next.size(), 11u);
    EXPECT_EQ(next.front(), 6400);
    // The number, date and PO stand on the agreement's first line only.
    EXPECT_TRUE(texts(doc, 0).contains("RA100"));
    EXPECT_FALSE(texts(doc, 1).contains("RA100"));
    EXPECT_FALSE(texts(doc, 1).contains("PO-1"));
    EXPECT_TRUE(texts(doc, 1).contains("INVOICE"));
    EXPECT_TRUE(texts(doc, 1).contains(" Rental Agreements"));
    EXPECT_TRUE(texts(doc, 1).contains("400.00"));   // subtotal, total charges and balance
    EXPECT_TRUE(texts(doc, 1).contains("NET 30 DAYS"));
    EXPECT_FALSE(texts(doc, 0).contains("NET 30 DAYS"));
    EXPECT_TRUE(texts(doc, 0).contains("   3"));   // counts right-justified in four
    EXPECT_TRUE(texts(doc, 0).contains(" 03/01/2024-03/31/2024"));
    EXPECT_TRUE(pdfText(*w->reportControl()).contains("Please remit to the address referenced on this invoice."));
}

TEST_F(InvoicePrintTest, TheHeaderFollowsTheCustomersAddressAndCentresTheCompany)
{
    // The second address line lowers the title bar from 5750 to 6200.
    editFirst(siteFile(), "CUSTOMERS", {{"ADDRESS2", "Suite 4"}});
    editFirst(file("MAIN.mdb"), "COLIST", {{"INFOLINE1", "Since 1950"}, {"LOGOFILENAME", "acme.bmp"}});
    bill(kInvoice, 60, 100, 1);
    const Document& doc = printInvoice();
    EXPECT_EQ(rectTop(doc, 0, 510, 11070), 6200);
    ASSERT_NE(findText(doc, 0, "Suite 4"), nullptr);
    EXPECT_NE(findText(doc, 0, "(Cannot Find Logo File)"), nullptr);
    const auto* name = findText(doc, 0, "Acme Builders");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->x + name->w / 2.0, 6300, 1);
    // The word INVOICE lies inside its band.
    const auto* band = findText(doc, 0, "INVOICE");
    ASSERT_NE(band, nullptr);
    EXPECT_GE(band->x, 9900);
    EXPECT_LE(band->x + band->w, 11590);
}

TEST_F(InvoicePrintTest, TheBalanceReadsCreditBelowZeroAndADueZeroHasNoAmount)
{
    // A lone credit without agreements: 0 - 12.50 gives -12.50, and the label changes with the
    // sign.
    charge("RGTRAICLIST", "RGTRAICTAG", 1, 12.5);
    const Document& doc = printInvoice();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains(" Credits"));
    EXPECT_TRUE(t.contains("Credit Balance:"));
    EXPECT_EQ(t.count("-12.50"), 3);   // the row, the total and the balance
    EXPECT_TRUE(t.contains("Delivery"));
    d.closeWindows();

    // The charge cancels the credit: 12.50 - 12.50 = 0. The zero balance counts as due, and its
    // amount stays blank instead of printing .00.
    charge("RGTRAIOLIST", "RGTRAIOTAG", 2, 12.5);
    t = texts(printInvoice(), 0);
    EXPECT_TRUE(t.contains("Balance Due:"));
    EXPECT_FALSE(t.contains(".00"));
    EXPECT_FALSE(t.contains("Credit Balance:"));
}

TEST_F(InvoicePrintTest, TheBalancePrintedIsTheAmountTheInvoiceStores)
{
    // One line of 30.125: the invoice stores 30.12 (halves to the even cent), and prints it so.
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 60}, {"RGTRAITAG", kInvoice}, {"RGTRATAG", 100}, {"INVAMOUNT", 30.125}});
    add("RGTRAILLIST", {{"RGTRAILTAG", 60001},
                        {"RGTRAIDTAG", 60},
                        {"RGTRADTAG", 1},
                        {"EQTAG", 10},
                        {"RATYPE", "24"},
                        {"FSTART", "03/01/2024"},
                        {"FSTOP", "03/31/2024"},
                        {"NOOFDAYS", Value::integer(3)},
                        {"NOOFWEEKS", Value::integer(0)},
                        {"NOOFMONTHS", Value::integer(1)},
                        {"FEETYPE", "Monthly"},
                        {"AMOUNT", 30.125}});
    // The total is built from INVAMOUNT of the agreement row. 30.125 is exact in binary, a true
    // tie, so rounding to the even cent gives 30.12 where rounding up would give 30.13. The print
    // has to arrive at the same cent in its own figures.
    ASSERT_TRUE(rt::rental::UpdateInvoiceTotal(rgt, kInvoice));
    double stored = 0;
    for (const auto& row : rows("RGTRAIBLIST"))
        if (row.value("RGTRAITAG").toLong() == kInvoice) stored = row.value("AMOUNT").toDouble();
    EXPECT_DOUBLE_EQ(stored, 30.12);
    const QStringList t = texts(printInvoice(), 0);
    EXPECT_EQ(t.count("30.12"), 4) << t.join(QLatin1Char('|')).toStdString();   // line, subtotal, total, balance
    EXPECT_FALSE(t.contains("30.13"));
}

TEST_F(InvoicePrintTest, AnInvoiceWithoutRowsStillPrintsUnderItsHeader)
{
    // The invoice has no agreement, credit or charge row, so the balance has to follow the header
    // directly.
    addInvoice(51, "INV51", "NET 10");
    const Document& doc = print(bookmarkOf("RGTRAIBLIST", "RGTRAITAG", 51));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains(" INV51"));
    EXPECT_TRUE(t.contains("Balance Due:"));
    EXPECT_TRUE(t.contains("NET 10"));
    const auto* balance = findText(doc, 0, "Balance Due:");
    ASSERT_NE(balance, nullptr);
    EXPECT_GT(balance->y, 5750);
}

TEST_F(InvoicePrintTest, ASectionThatWouldReachTheTermsLineStartsANewPage)
{
    bill(kInvoice, 60, 100, 28);   // the last line ends at 13400; subtotal and total below it
    // The charge opens a section of its own after the agreements' total. It does not fit above the
    // terms line at 14870, so its heading moves to page two.
    charge("RGTRAIOLIST", "RGTRAIOTAG", 1, 25);
    const Document& doc = printInvoice();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 0).contains("Total Charges:"));
    EXPECT_FALSE(texts(doc, 0).contains(" Other Charges"));
    EXPECT_TRUE(texts(doc, 1).contains(" Other Charges"));
    for (int p = 0; p < 2; ++p)
        for (const Op& op : doc.page(p).ops)
            if (op.kind == OpKind::Rect && op.y < 14870 && op.h < 1000)   // the page border aside
                EXPECT_LE(op.y + op.h, 14870) << p << " " << op.y;
}

TEST_F(InvoicePrintTest, LeaseWordingAndTheRelatedAgreementsFollowTheInvoice)
{
    setMethod(2);
    addAgreement(101, "RA101");
    // Stored in reverse, agreement 101 first, so pages in the order of storing would put RA101
    // before RA100.
    bill(kInvoice, 61, 101, 1);
    bill(kInvoice, 60, 100, 1);
    const Document& doc = printInvoice("Y");
    // 1 invoice page + 2 agreements x 2 pages = 5, which puts RA100 on page index 1 and RA101 on
    // 3.
    ASSERT_EQ(doc.pageCount(), 5);   // the invoice, then each lease with its addendum page
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains(" Lease Agreements"));
    EXPECT_TRUE(t.contains("L/A No."));
    EXPECT_TRUE(t.contains("Rate Type"));
    EXPECT_FALSE(t.contains("Weeks"));
    EXPECT_TRUE(t.contains("Monthly"));
    EXPECT_TRUE(texts(doc, 1).contains(" RA100"));   // in agreement-tag order
    EXPECT_TRUE(texts(doc, 3).contains(" RA101"));
}

TEST_F(InvoicePrintTest, TheListsPrintAsksAndRemovesTheTagsOnlyAfterAFinishedRun)
{
    addInvoice(51, "INV51");
    bill(kInvoice, 60, 100, 1);
    tag("RAI", kInvoice);
    tag("RAI", 51);
    // The handler is registered first because openInvoicePrint() shows the question and does not
    // return until it is answered. Cancel gives no window and both tags survive, so the second run
    // below still finds them.
    d.onModal([&](QWidget&) { d.click("cmdCANCEL"); }, "frmRGTRAI06");
    EXPECT_EQ(openInvoicePrint(site, user, 1, " "), nullptr);
    EXPECT_EQ(rt::test::rowsOf(userDb(), "TAGLIST").size(), 2);

    // Yes is the answer that adds the agreements. Invoice 50 brings one and 51 has none, hence 1 +
    // 1 + 1 = 3 pages.
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.focused(), "cmdCANCEL");
        d.click("cmdYES");
    },
              "frmRGTRAI06");
    frmRGTRAI05* opened = openInvoicePrint(site, user, 1, " ");
    ASSERT_NE(opened, nullptr);
    const Document& doc = opened->reportControl()->document();
    EXPECT_EQ(doc.pageCount(), 3);   // invoice 50, its agreement, invoice 51
    EXPECT_TRUE(texts(doc, 2).contains(" INV51"));
    EXPECT_TRUE(rt::test::rowsOf(userDb(), "TAGLIST").isEmpty());
}

TEST_F(InvoicePrintTest, ATaggedInvoiceThatIsGoneIsReportedOnce)
{
    // Tag 77 has no invoice. One answer is queued for the box, and the run then goes on to invoice
    // 50 and finishes with one page.
    tag("RAI", 77);
    tag("RAI", kInvoice);
    d.answer(vbOK, "Index Error", "Cannot Find Tagged Rental Agreement Invoice. Index File is Corrupt.");
    const Document& doc = print(" ");
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

TEST_F(InvoicePrintTest, TheInvoiceListsPrintAsksThenPrintsTheCurrentInvoice)
{
    editFirst(userDb(), "RGTSETTINGS", {{"ROCONO", Value::integer(kCono)}, {"ROJOBNO", kJobNo}});
    bill(kInvoice, 60, 100, 1);
    frmRGTRAI01 list;
    showList(list);
    // No prints the invoice without its agreements: one page, although an agreement is billed.
    d.onModal([&](QWidget&) { d.click("cmdNO"); }, "frmRGTRAI06");
    d.click("CmdPrint");
    auto* shown = d.shown<frmRGTRAI05>();
    ASSERT_NE(shown, nullptr);
    const Document& doc = shown->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(texts(doc, 0).contains(" INV50"));
}

TEST_F(InvoicePrintTest, ARunThatStopsEarlyEndsIncompleteAndKeepsTheTags)
{
    tag("RAI", kInvoice);
    QFile::remove(file("CVLSYS.mdb"));   // no fee method: the invoice print answers false
    d.onModal([&](QWidget&) { d.click("cmdNO"); }, "frmRGTRAI06");
    d.answer(vbOK);   // the settings reader's own box
    d.answer(vbOK, "Error", "Error: cvlRGTRAPRINT Sub: PrintRentalAgreement");
    // A stopped run still hands back its window, unlike Cancel, and the tag stays so that the
    // invoice can be printed again.
    frmRGTRAI05* opened = openInvoicePrint(site, user, 1, " ");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->control<rt::ui::Label>("lblProcess")->caption(), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(rt::test::rowsOf(userDb(), "TAGLIST").size(), 1);
}

}   // namespace
