// The printed repair-order invoice, built by its print window as it loads: the page layout and its
// breaks, the balance, the remittance block and addendum bound at the first print, and the
// register's Print with its question, hot tag and the invoice tags it removes.

#include "repairorder_fixture.h"

#include "repair/frmRGTROI01.h"
#include "repair/frmRGTROI04.h"

#include "net/qvwintag.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/print_support.h"

#include <memory>

using namespace repairtest;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;
using rt::report::ReportControl;

namespace {

// RGTROINVTAG of the invoice that SetUp stores for each test. Tests that need further invoices use
// tag 30, tags from 101 or tags from 201, which keeps them clear of this one.
constexpr int kInvoice = 50;

class InvoicePrintTest : public RepairOrderTest {
protected:
    // Held by the fixture because print() returns a reference into this window's report control.
    // The next print() replaces the window, so a Document reference or Op pointer from an earlier
    // print must not be used after it; texts() returns copies that may be kept.
    std::unique_ptr<frmRGTROI04> w;

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        rt::schema::createDatabase(QDir(site).filePath(QStringLiteral("CVLBNW.mdb")), QStringLiteral("CVLBNW"));
        // invoice() refers to this customer by CUSTAG 7. ADDRESS2 is left out here; the layout
        // test fills it in.
        add("CUSTOMERS", {{"CUSTAG", i32(7)},
                          {"CUSNO", "C7"},
                          {"Name", "Delta Haulage"},
                          {"ADDRESS1", "1 Pier St"},
                          {"CITY", "Dover"},
                          {"State", "DE"},
                          {"ZIP", "19901"}});
        invoice(kInvoice, "INV50");
    }
    void TearDown() override
    {
        // The probe is set on the class, not on one control, so a printer status faked by one test
        // would otherwise still be there for the next.
        ReportControl::setPrinterProbe({});
        // The window goes before the base fixture is taken down, since it was opened on that
        // fixture's folders.
        w.reset();
        RepairOrderTest::TearDown();
    }
    void invoice(int tag, const char* number, const Row& more = {})
    {
        // JOBNO is padded on the left to six characters. The register test writes the same CONO
        // and JOBNO into its settings, so a change here has to be made there too.
        Row row{{"RGTROINVTAG", i32(tag)}, {"INVNO", number},       {"CONO", i16(1)},         {"JOBNO", "   100"},
                {"CUSTAG", i32(7)},        {"FDATE", "04/01/2025"}, {"DATEDUE", "05/01/2025"}};
        row.append(more);
        add("RGTROILIST", row);
    }
    // `count` repair orders of `total` each on the invoice, numbered from tag `first`.
    void bill(int invoiceTag, int first, int count, double total = 100)
    {
        // The order tag also makes the order number: bill(50, 1, 2) stores RO1 and RO2, 200 in
        // all. Callers choose `first` so that the tags of two invoices do not overlap.
        for (int n = 0; n < count; ++n)
            order(first + n, QStringLiteral("RO%1").arg(first + n),
                  {{"RGTROINVTAG", i32(invoiceTag)}, {"TOTAL", total}, {"UNITNO", "U1"}, {"CUSPONO", "PO9"}});
    }
    // The amount is stored as a positive number; the invoice prints it negated.
    void credit(int invoiceTag, double amount)
    {
        add("RGTROICREDITS", {{"RGTROINVTAG", i32(invoiceTag)},
                              {"FDATE", "04/02/2025"},
                              {"LDATE", "20250402"},
                              {"ITEMDESC", "Goodwill"},
                              {"AMOUNT", amount}});
    }
    // firstLine is the text that the tests look for on the page, to tell which block was printed.
    void remittance(int tag, const char* firstLine, bool isDefault)
    {
        add("RGTREMTEXT", {{"REMTAG", i32(tag)},
                           {"REMARKS", "Block"},
                           {"REMTEXT11", firstLine},
                           {"REMTEXT36", "Last line"},
                           {"REMDEFAULT", isDefault}});
    }
    // Writes the flag on every row of the table, true where the tag matches and false elsewhere.
    // With blocks 11 and 12, passing 12 turns 11 off and 12 on; a tag that no row has, such as 0,
    // leaves no default at all.
    void setDefault(const char* table, const char* tagField, const char* flag, int tag)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksEDIT"));
        auto rs = ws.openDatabase(rgt()).openRecordset(QLatin1String(table));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs[QLatin1String(flag)].setValue(rs[QLatin1String(tagField)].value().toLong() == tag);
            rs.update();
        }
        ws.close();
    }
    // Reads the table anew at each call, so a test sees what the print has stored. The result is
    // empty if no row has the tag.
    RowMap invoiceRow(int tag) const
    {
        for (const RowMap& r : rows("RGTROILIST", "RGTROINVTAG"))
            if (r["RGTROINVTAG"].toLong() == tag) return r;
        return {};
    }
    QString bookmarkOf(int tag) const
    {
        return bookmarkIn(QStringLiteral("RGTROILIST"), QStringLiteral("RGTROINVTAG"), tag);
    }
    // Marks an invoice as tagged at job site 1. DBTAG must equal the site number passed to
    // openRepairOrderInvoicePrint; a call with site 2 does not find these tags.
    void tag(int itemTag)
    {
        rt::test::addRow(
            userDb(), QStringLiteral("TAGLIST"),
            {{"DBTAG", i32(1)}, {"DOCCODE", "RGT"}, {"DOCTAG", i32(1)}, {"ITEMCODE", "ROI"}, {"ITEMTAG", i32(itemTag)}});
    }
    // Counts every row of TAGLIST, so 0 means that tags without an invoice are gone as well.
    int tagCount() const { return int(rt::test::rowsOf(userDb(), QStringLiteral("TAGLIST")).size()); }

    // The document is built while the window loads, so the paths, bookmark and option must be set
    // before show(). With option N these tests get the invoice without pages for its orders.
    const Document& print(const QString& bookmark, const char* option = "N")
    {
        w = std::make_unique<frmRGTROI04>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->lngDBTAG = 1;
        w->strINVBookmark = bookmark;
        w->strPrintOption = QString::fromLatin1(option);
        d.show(*w);
        return w->reportControl()->document();
    }
    const Document& printInvoice(const char* option = "N") { return print(bookmarkOf(kInvoice), option); }

    // One string for each text operation, in drawing order. contains() on the list compares whole
    // strings, so padding counts; tests that look for part of a longer text join the list first.
    static QStringList texts(const Document& doc, int page)
    {
        QStringList l;
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Text) l << doc.text(op).toString();
        return l;
    }
    // Gives the first operation whose whole text is equal, or null. The pointer leads into the
    // document and lasts no longer than it does.
    static const Op* findText(const Document& doc, int page, const QString& text)
    {
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Text && doc.text(op) == text) return &op;
        return nullptr;
    }
    // Texts of a page standing on the row of the op, right of it.
    static QStringList rightOf(const Document& doc, int page, const Op& op)
    {
        // Only texts with exactly the same y count as the same row. They come in drawing order,
        // and the balance test takes the last one as the amount.
        QStringList l;
        for (const Op& o : doc.page(page).ops)
            if (o.kind == OpKind::Text && o.y == op.y && o.x > op.x) l << doc.text(o).toString();
        return l;
    }
    // Tops of the repair-order and credit rows: the 1200-wide first cells at L + 20 below the headings.
    static std::vector<int> rowTops(const Document& doc, int page)
    {
        std::vector<int> tops;
        // The y limit keeps out boxes of the same size higher on the page. The layout test finds
        // the first headings at 6200 or 6650, well below it.
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Rect && op.x == 520 && op.w == 1200 && op.h == 250 && op.y > 5000)
                tops.push_back(op.y);
        std::vector<int> rowsOnly;   // the column headings are the first of each section
        for (size_t i = 0; i < tops.size(); ++i)
            if (!findTextAt(doc, page, tops[i] + 40, {"R/O Number", "  "})) rowsOnly.push_back(tops[i]);
        // A cell's text stands 40 below the top of its box. A box with R/O Number or two blanks at
        // that height is a heading, not a row, and is dropped.
        return rowsOnly;
    }
    static bool findTextAt(const Document& doc, int page, int y, std::initializer_list<const char*> any)
    {
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Text && op.y == y)
                for (const char* t : any)
                    if (doc.text(op) == QLatin1String(t)) return true;
        return false;
    }
    // Returns -1 if no such box is on the page, a value that none of the expected tops has.
    static int rectTop(const Document& doc, int page, int x, int width)
    {
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Rect && op.x == x && op.w == width) return op.y;
        return -1;
    }
};

TEST_F(InvoicePrintTest, TheLayoutFollowsTheCustomersSecondAddressLine)
{
    const struct {
        const char* address2;
        // A filled second address line moves everything below it down by 450: the title from 5800
        // to 6250 and the first row from 6450 to 6900. That costs two rows: 33 rows of 250 end at
        // 14700, and 31 end at 14650.
        int city, title, headings, first, perPage;
    } cases[] = {{" ", 4350, 5800, 6200, 6450, 33}, {"Unit 4", 4800, 6250, 6650, 6900, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address2);
        d.closeWindows();
        auto ws = rt::db::Workspace::create(QStringLiteral("wksEDIT"));
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("CUSTOMERS"));
        // The fixture added one customer, so the first row is taken to be the one on the invoice.
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("ADDRESS2")].setValue(QString::fromLatin1(c.address2));
        rs.update();
        ws.close();
        // The orders are stored in the first pass only. The second pass prints the same 40 under
        // the other address, and storing them again would repeat their tags.
        if (rows("RGTROLIST", "RGTROTAG").isEmpty()) bill(kInvoice, 1, 40);

        const Document& doc = printInvoice();
        // 40 orders split into 33 and 7 in the first case, and into 31 and 9 in the second.
        ASSERT_EQ(doc.pageCount(), 2);
        const Op* city = findText(doc, 0, "CITY/STATE/ZIP");
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->y, c.city + 20);
        EXPECT_EQ(rectTop(doc, 0, 520, 11060), c.title);
        const Op* heading = findText(doc, 0, "R/O Number");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->y, c.headings + 40);
        const auto tops = rowTops(doc, 0);
        ASSERT_EQ(int(tops.size()), c.perPage);
        EXPECT_EQ(tops.front(), c.first);
        // The rows follow each other without a gap: in the first case the last top is 6450 + 250 *
        // 32 = 14450.
        EXPECT_EQ(tops.back(), c.first + 250 * (c.perPage - 1));
        // The next page repeats the whole header and the headings.
        EXPECT_TRUE(texts(doc, 1).contains("INVOICE"));
        EXPECT_TRUE(texts(doc, 1).contains("R/O Number"));
        EXPECT_EQ(int(rowTops(doc, 1).size()), 40 - c.perPage);
    }
}

TEST_F(InvoicePrintTest, TheBalanceReadsCreditBelowZeroAndADueZeroHasNoAmount)
{
    const struct {
        double total, credit;
        const char* label;
        // The texts expected to the right of the label. 100 less 150 gives -50.00 under the credit
        // label, 100 less 25 gives 75.00, and 100 less 100 leaves the place empty instead of
        // showing 0.00.
        QStringList amount;
    } cases[] = {
        {100, 150, "Credit Balance:", {"-50.00"}}, {100, 100, "Balance Due:", {}}, {100, 25, "Balance Due:", {"75.00"}}};
    int next = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        d.closeWindows();
        const int inv = 100 + next;
        invoice(inv, ("INVB" + QByteArray::number(inv)).constData());   // invoice numbers are unique
        // The tag of the order is taken before next moves on, so invoice 101 gets order 1 and
        // invoice 102 gets order 2.
        bill(inv, next++, 1, c.total);
        credit(inv, c.credit);
        const Document& doc = print(bookmarkOf(inv));
        ASSERT_EQ(doc.pageCount(), 1);
        const Op* balance = findText(doc, 0, QString::fromLatin1(c.label));
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(rightOf(doc, 0, *balance), c.amount);
        const Op* row = findText(doc, 0, "CREDIT");
        ASSERT_NE(row, nullptr);
        // Two decimals with a minus sign, so a stored credit of 150 is looked for as -150.00.
        const QString negated = QStringLiteral("-%1").arg(c.credit, 0, 'f', 2);
        EXPECT_EQ(rightOf(doc, 0, *row).last(), negated);
        // Each invoice has one credit, so the total equals the amount on the credit row.
        EXPECT_EQ(rightOf(doc, 0, *findText(doc, 0, "Total Credits:")), QStringList{negated});
        EXPECT_TRUE(texts(doc, 0).contains("CREDITS"));
    }
}

TEST_F(InvoicePrintTest, TheDefaultRemittanceBlockIsBoundAtTheFirstPrint)
{
    remittance(11, "Bank One", true);
    remittance(12, "Bank Two", false);
    bill(kInvoice, 1, 1);
    // texts() copies the strings, so the window can be replaced by the second print below.
    EXPECT_TRUE(texts(printInvoice(), 0).contains("Bank One"));
    EXPECT_EQ(invoiceRow(kInvoice)["REMTAG"].toLong(), 11);

    // The default moves to block 12 after the invoice has stored 11. The second print must go by
    // the stored tag and still show Bank One.
    setDefault("RGTREMTEXT", "REMTAG", "REMDEFAULT", 12);
    const QStringList t = texts(printInvoice(), 0);
    EXPECT_TRUE(t.contains("Bank One"));
    EXPECT_FALSE(t.contains("Bank Two"));
    EXPECT_TRUE(t.contains("Remittance by Check:"));
    EXPECT_TRUE(t.contains("NET 30 DAYS"));
    // NET 30 DAYS is on the page though TERMS is blank in the row: the wording is supplied for the
    // print and not written back.
    EXPECT_EQ(invoiceRow(kInvoice)["TERMS"].toString().trimmed(), "");
}

TEST_F(InvoicePrintTest, WithoutADefaultBlockTheFooterPrintsNoRemittanceAndNothingIsStored)
{
    // A block exists but is not marked default, which is a different case from an empty table: the
    // print must not fall back on whatever block it finds.
    remittance(11, "Bank One", false);
    const Document& doc = printInvoice();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(texts(doc, 0).contains("Text not Found"));
    EXPECT_FALSE(texts(doc, 0).contains("Bank One"));
    EXPECT_TRUE(texts(doc, 0).contains("Remittance by Check:"));
    // With no block chosen the tag stays 0, so a default marked later can still be bound by a
    // later print.
    EXPECT_EQ(invoiceRow(kInvoice)["REMTAG"].toLong(), 0);
    // An invoice without rows prints under its own header.
    EXPECT_TRUE(texts(doc, 0).contains("INVOICE"));
    EXPECT_NE(findText(doc, 0, "Balance Due:"), nullptr);
}

TEST_F(InvoicePrintTest, TheDefaultAddendumFollowsOnItsOwnPageAndIsBound)
{
    // The title is blank on purpose; the addendum page is then expected to show NOTICE.
    add("RGTROIADDENDUM",
        {{"ROINTAG", i32(21)}, {"ROINTITLE", "  "}, {"ROINTEXT", "Pay within 30 days."}, {"ROINDEFAULT", true}});
    bill(kInvoice, 1, 1);
    const Document& doc = printInvoice();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 0).contains("For remittance information see attached notice."));
    EXPECT_TRUE(texts(doc, 1).contains("NOTICE"));
    // The strings are joined with blanks so that the sentence is found even if it was broken at a
    // blank into several lines.
    EXPECT_TRUE(texts(doc, 1).join(u' ').contains("Pay within 30 days."));
    EXPECT_EQ(invoiceRow(kInvoice)["ROINTAG"].toLong(), 21);

    // No addendum marked default: none prints, the bound one stays stored.
    setDefault("RGTROIADDENDUM", "ROINTAG", "ROINDEFAULT", 0);
    d.closeWindows();
    // Unlike the remittance block, the stored addendum tag is not enough to print the page: 21 is
    // still on the invoice, yet only the invoice page comes out.
    EXPECT_EQ(printInvoice().pageCount(), 1);
    EXPECT_EQ(invoiceRow(kInvoice)["ROINTAG"].toLong(), 21);
}

// The texts bound at the first print are written over what the print read of the invoice only:
// an addendum another user gave the invoice while it printed stays theirs, and the page shows it.
TEST_F(InvoicePrintTest, AnAddendumAnotherUserGaveTheInvoiceWhileItPrintedStaysTheirs)
{
    add("RGTROIADDENDUM",
        {{"ROINTAG", i32(21)}, {"ROINTITLE", "Terms"}, {"ROINTEXT", "Pay within 30 days."}, {"ROINDEFAULT", true}});
    add("RGTROIADDENDUM",
        {{"ROINTAG", i32(22)}, {"ROINTITLE", "Their Terms"}, {"ROINTEXT", "Pay at once."}, {"ROINDEFAULT", false}});
    bill(kInvoice, 1, 1);
    // The hook runs inside the print, when it lets events through. Acting only on the first call
    // puts the other user's change in the middle of the print and makes it once.
    d.onDoEvents([this](int count) {
        if (count == 1)
            they().change("RGTROILIST", rt::test::RowAt::where("RGTROINVTAG", Value::longValue(kInvoice)), "ROINTAG",
                          i32(22));
    });
    const Document& doc = printInvoice();
    // Taken off before the checks, so that nothing later in the test runs it again.
    d.onDoEvents({});
    // Addendum 21 is the default, so a plain write of the bound tag would have left 21 here.
    EXPECT_EQ(invoiceRow(kInvoice)["ROINTAG"].toLong(), 22);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 1).join(u' ').contains("Pay at once.")) << texts(doc, 1).join(u' ').toStdString();
}

TEST_F(InvoicePrintTest, TheFooterNeverOverprintsTheBody)
{
    const struct {
        int orders, credits;
        // 22 orders leave room for the footer on the same page and one more order pushes it to a
        // second. 32 orders with a credit also need two pages, this time because the credits move
        // over.
        int pages;
    } cases[] = {{23, 0, 2}, {22, 0, 1}, {32, 1, 2}};
    int next = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orders);
        d.closeWindows();
        const int inv = 200 + next;
        invoice(inv, ("INVF" + QByteArray::number(inv)).constData());
        bill(inv, next, c.orders);
        // Moves past the orders just stored, so that their tags do not clash. The invoice tags
        // follow from it: 201, 224 and 246.
        next += c.orders;
        for (int n = 0; n < c.credits; ++n) credit(inv, 5);
        const Document& doc = print(bookmarkOf(inv));
        ASSERT_EQ(doc.pageCount(), c.pages);
        const int last = c.pages - 1;
        EXPECT_TRUE(texts(doc, last).contains("Remittance by Check:"));
        // On the page with the footer, boxes of row height must end by 12700; the loop below
        // allows 15000 on every page.
        for (const Op& op : doc.page(last).ops)
            if (op.kind == OpKind::Rect && op.h == 250) EXPECT_LE(op.y + op.h, 12700);
        // Every row stays on the printable page.
        for (int p = 0; p < c.pages; ++p)
            for (const Op& op : doc.page(p).ops)
                if (op.kind == OpKind::Rect && op.h == 250) EXPECT_LE(op.y + op.h, 15000);
    }
    // The credits that found no room under the orders begin their own page under their headings.
    const Document& doc = w->reportControl()->document();
    EXPECT_FALSE(texts(doc, 0).contains("CREDITS"));
    EXPECT_TRUE(texts(doc, 1).contains("CREDITS"));
}

TEST_F(InvoicePrintTest, ThePurchaseOrderColumnShowsTheAllocationOfTypeI)
{
    order(1, "RO1",
          {{"RGTROINVTAG", i32(kInvoice)}, {"ROTYPE", "I"}, {"ALLOCATIONNO", "AL1"}, {"CUSPONO", "PO1"}, {"TOTAL", 0.5}});
    // The type is compared with its case: a small i does not count as type I, so this order shows
    // its customer number PO2 and not AL2.
    order(2, "RO2", {{"RGTROINVTAG", i32(kInvoice)}, {"ROTYPE", "i"}, {"ALLOCATIONNO", "AL2"}, {"CUSPONO", "PO2"}});
    const QStringList t = texts(printInvoice(), 0);
    EXPECT_TRUE(t.contains("AL1"));
    EXPECT_TRUE(t.contains("PO2"));
    EXPECT_FALSE(t.contains("AL2"));
    // An amount below one prints without a leading zero: 0.5 becomes .50.
    EXPECT_TRUE(t.contains(".50"));
    // The number is stored as INV50 and printed behind five blanks, ten characters in all.
    EXPECT_TRUE(t.contains("     INV50"));
}

TEST_F(InvoicePrintTest, TheDocumentReadsThroughItsPdf)
{
    remittance(11, "Bank One", true);
    bill(kInvoice, 1, 2);
    printInvoice();
    const QString pdf = QDir(p.program).filePath(QStringLiteral("invoice.pdf"));
    ASSERT_TRUE(w->reportControl()->WritePdf(pdf));
    // Needs the pdftotext program. The last argument, a dash, sends the text to standard output,
    // where run() picks it up.
    const QString text = print_test::run(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // These are searched in one long string, so parts of a line are enough. 200.00 is the sum of
    // two orders of 100.
    for (const char* s : {"INVOICE NUMBER", "Acme Builders", "Delta Haulage", "REPAIR ORDERS", "Total Charges:",
                          "200.00", "Remittance by ACH (Preferred):", "Bank One", "DATE DUE"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s;
}

TEST_F(InvoicePrintTest, GoldenDocument)
{
    remittance(11, "Bank One", true);
    add("RGTROIADDENDUM",
        {{"ROINTAG", i32(21)}, {"ROINTITLE", "Remittance"}, {"ROINTEXT", "Pay within 30 days."}, {"ROINDEFAULT", true}});
    // Two orders of 100.50 less a credit of 25 leave 176.00. Any change to the data of this test
    // changes the document and calls for a new golden file.
    bill(kInvoice, 1, 2, 100.5);
    credit(kInvoice, 25);
    print_test::expectGolden(QStringLiteral("repair_order_invoice"), printInvoice());
}

TEST_F(InvoicePrintTest, TaggedInvoicesPrintInTagOrderWithTheirOrdersAndLoseTheirTags)
{
    invoice(30, "INV30");
    bill(kInvoice, 1, 2);
    bill(30, 3, 1);
    // Tagged as 50, 30, 77 but printed as 30, 50, which shows that the order comes from the
    // invoice tag and not from the order of tagging.
    tag(kInvoice);
    tag(30);
    tag(77);   // gone
    const std::int16_t winTag = qvSetWINTAG(user);
    // Set before the window is opened, because the question is modal and
    // openRepairOrderInvoicePrint does not return until it is answered.
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.focused(), "cmdCANCEL");
        d.click("cmdYES");
    },
              "frmRGTROI05");
    // Tag 77 has no invoice. The message is answered and the other two invoices still print.
    d.answer(rt::ui::vbOK, "Index Error", "Cannot Find Tagged Repair Order Invoice. Index File is Corrupt.");
    frmRGTROI04* opened = openRepairOrderInvoicePrint(site, user, 1, winTag, bookmarkOf(kInvoice));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(qvGetHOTTAG(user, winTag), kInvoice);   // the current invoice, though tags were printed
    const Document& doc = opened->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 5);   // invoice 30, its order, invoice 50, its two orders
    EXPECT_TRUE(texts(doc, 0).contains("     INV30"));
    EXPECT_TRUE(texts(doc, 1).join(u' ').contains("RO3"));
    EXPECT_TRUE(texts(doc, 2).contains("     INV50"));
    EXPECT_TRUE(texts(doc, 3).join(u' ').contains("RO1"));
    EXPECT_TRUE(texts(doc, 4).join(u' ').contains("RO2"));
    // All three tags are removed, the one without an invoice included.
    EXPECT_EQ(tagCount(), 0);
}

TEST_F(InvoicePrintTest, CancelOrAnUnusablePrinterKeepsTheTags)
{
    tag(kInvoice);
    d.onModal([&](QWidget&) { d.click("cmdCANCEL"); }, "frmRGTROI05");
    // A blank bookmark means that there is no current invoice, so the question comes up for the
    // tagged one alone.
    EXPECT_EQ(openRepairOrderInvoicePrint(site, user, 1, 0, " "), nullptr);
    EXPECT_EQ(tagCount(), 1);

    // Fakes a printer that reports an error. The window still opens, but its document is
    // incomplete, so the tags must stay for another try.
    ReportControl::setPrinterProbe(
        [] { return rt::report::PrinterStatus{482, QStringLiteral("Printer not ready"), QStringLiteral("HP")}; });
    d.onModal([&](QWidget&) { d.click("cmdNO"); }, "frmRGTROI05");
    d.answer(rt::ui::vbOK, "Printer Problem Detected");
    frmRGTROI04* opened = openRepairOrderInvoicePrint(site, user, 1, 0, " ");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->control<rt::ui::Label>("lblProcess")->caption(), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(tagCount(), 1);

    // Nothing tagged at another job site and no current invoice: no question, no window.
    ReportControl::setPrinterProbe({});
    EXPECT_EQ(openRepairOrderInvoicePrint(site, user, 2, 0, " "), nullptr);
    // The current invoice's hot tag cannot be noted (the register's window row is gone): nothing.
    d.answer(rt::ui::vbOK, "Error: qvSetHOTTAG");
    EXPECT_EQ(openRepairOrderInvoicePrint(site, user, 1, 999, bookmarkOf(kInvoice)), nullptr);
    EXPECT_EQ(tagCount(), 1);
    // Every answer lined up above has been used, so each expected message did appear.
    EXPECT_EQ(d.pending(), 0);
}

// The question answers its access letters without Alt, since the focus rests on a button; Enter
// answers Cancel, which holds the focus as the question opens.
TEST_F(InvoicePrintTest, TheQuestionTakesItsLettersWithoutAlt)
{
    bill(kInvoice, 1, 1);
    const std::int16_t winTag = qvSetWINTAG(user);
    struct Case {
        const char* keys;
        // The only invoice has one order: Yes prints both, two pages, and No prints the invoice
        // alone.
        int pages;   // 0: nothing printed
    };
    const Case cases[] = {{"y", 2}, {"Y", 2}, {"n", 1}, {"c", 0}, {"\r", 0}};
    for (const Case& c : cases) {
        d.onModal([&](QWidget&) { d.type(QString::fromLatin1(c.keys)); }, "frmRGTROI05");
        frmRGTROI04* opened = openRepairOrderInvoicePrint(site, user, 1, winTag, bookmarkOf(kInvoice));
        if (c.pages == 0) {
            EXPECT_EQ(opened, nullptr) << c.keys;
            continue;
        }
        ASSERT_NE(opened, nullptr) << c.keys;
        EXPECT_EQ(opened->reportControl()->document().pageCount(), c.pages) << c.keys;
        // Closes the window before the next pass opens another one.
        opened->unload();
    }
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(InvoicePrintTest, TheRegistersPrintAsksThenPrintsTheCurrentInvoice)
{
    bill(kInvoice, 1, 1);
    auto ws = rt::db::Workspace::create(QStringLiteral("wksEDIT"));
    auto settings = ws.openDatabase(userDb()).openRecordset(QStringLiteral("RGTSETTINGS"));
    settings.moveFirst();
    settings.edit();
    // The register takes its company and job from these settings, so they must be stored before it
    // is shown, and they must match the values in invoice().
    settings[QStringLiteral("ROCONO")].setValue(i16(1));
    settings[QStringLiteral("ROJOBNO")].setValue(QStringLiteral("   100"));
    settings.update();
    ws.close();
    frmRGTROI01 reg;
    reg.strDATAPATH = site;
    reg.strUSERPATH = user;
    reg.strUSERNAME = QStringLiteral("tester");
    reg.lngDBTAG = 1;
    d.show(reg);
    ASSERT_TRUE(d.enabled("CmdPrint"));
    // Answered with No, which is why one page is expected below although the invoice has an order.
    d.onModal([&](QWidget&) { d.click("cmdNO"); }, "frmRGTROI05");
    d.click("CmdPrint");
    auto* shown = d.shown<frmRGTROI04>();
    ASSERT_NE(shown, nullptr);
    const Document& doc = shown->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(texts(doc, 0).contains("     INV50"));
    // Closes the print window and the register while reg, a local object, still exists.
    d.closeWindows();
}

}   // namespace
