// The mark-up update: material lines of the repair orders of one type from a date on, re-priced by
// the parts window's rules and logged on the window's report.

#include "admin_fixture.h"

#include "admin/frmRGTUTILMARKUP.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/othertool.h"
#include "support/otheruser.h"

#include <QLineEdit>

#include <memory>

using namespace admintest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

// Checks how the mark-up window re-prices material lines, from choosing the orders to the stored
// price, amount and log. SetUp() adds two order types and three orders; a test adds lines with
// line(), then run() opens a window, fills in date and type and clicks Begin. lines() reads the
// stored result and logLines() the report, so logLines() works only after run(). Several tests let
// another user change a row just before the window's transaction, to show that the values are
// judged again inside it.
class Markup : public AdminTest {
protected:
    std::unique_ptr<frmRGTUTILMARKUP> win;

    void SetUp() override
    {
        AdminTest::SetUp();
        // Type SH marks up by 25 percent and type FLD by 15; the expected prices below follow from
        // these two.
        addRow(rgt(), "ROTYPES",
               {{"ROTYPE", "SH"}, {"ROTNAME", "Shop"}, {"ROTTAG", i32(1)}, {"MARKUP", Value::single(25)}});
        addRow(rgt(), "ROTYPES", {{"ROTYPE", "FLD"}, {"ROTTAG", i32(2)}, {"MARKUP", Value::single(15)}});
        // This date equals the default as-of date of run(), so order 1 shows that the day itself
        // is included.
        order(1, 1, "20000105");
        order(2, 1, "20000104");   // the day before the as-of date
        order(3, 2, "20000110");
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // The order number is 100 + tag, so order 1 appears in the log as 101. TOTAL gets 77 so that a
    // test can see whether the run changes it.
    void order(int tag, int type, const char* date) const
    {
        addRow(rgt(), "RGTROLIST",
               {{"RGTROTAG", i32(tag)},
                {"RGTRONO", QString::number(100 + tag)},
                {"ROTTAG", i32(type)},
                {"LDATE", date},
                {"TOTAL", 77.0}});
    }
    // Price 1 and amount 9 do not fit together, and MARKUP is left unset. A line the run passes
    // over therefore reads back as "1.0000|9.00|0" and is easily told from a priced one.
    void line(int tag, int order, double wholesale, double qty, const char* factor) const
    {
        addRow(rgt(), "RGTROMAT",
               {{"RGTROMTAG", i32(tag)},
                {"RGTROTAG", i32(order)},
                {"WHOLESALE", Value::single(wholesale)},
                {"QTY", qty},
                {"UNITPRICE", 1.0},
                {"UNITFACT", factor},
                {"AMOUNT", 9.0}});
    }
    void run(const QString& type, const QString& date = "01/05/2000")
    {
        win = std::make_unique<frmRGTUTILMARKUP>();
        win->strDATAPATH = site;
        d.show(*win);
        d.get<QLineEdit>("txtASOFDATE")->setText(date);
        d.get<QLineEdit>("txtROTYPE")->setText(type);
        d.click("cmdBegin");
    }
    // Keeps only the order messages and the closing line; headings and other text on the report
    // are dropped. && binds tighter than ||, so both halves of the condition ask for a text
    // operation.
    QStringList logLines() const
    {
        QStringList out;
        const Document& doc = win->reportControl()->document();
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const Op& op : doc.page(p).ops)
                if (op.kind == OpKind::Text && doc.text(op).startsWith(u"Repair Order") ||
                    op.kind == OpKind::Text && (doc.text(op).startsWith(u"Total") || doc.text(op).startsWith(u"No Items")))
                    out << doc.text(op).toString().trimmed();
        return out;
    }
    // Each row becomes price, amount and mark-up, with four decimals for the price so that a value
    // not rounded to cents would show.
    QStringList lines() const
    {
        QStringList out;
        for (const RowMap& r : rowsOf(rgt(), "RGTROMAT"))
            out << QString::number(r["UNITPRICE"].toDouble(), 'f', 4) + "|" +
                       QString::number(r["AMOUNT"].toDouble(), 'f', 2) + "|" + QString::number(r["MARKUP"].toDouble());
        return out;
    }
};

TEST_F(Markup, LinesTakeTheTypesMarkupAndTheirFactorsAmount)
{
    // All priced lines get 10.00 * 1.25 = 12.50. Factor "e" gives 3 * 12.50 = 37.50; "d" divides
    // by twelve, so 5 * 12.50 / 12 = 5.21 and 3 * 12.50 / 12 = 3.125, shown as 3.12. An empty
    // factor works like "e": 2 * 12.50 = 25.00.
    line(1, 1, 10.00, 3, "e");
    line(2, 1, 10.00, 5, "d");
    line(3, 1, 10.00, 3, "D");   // letter case does not matter
    line(4, 1, 10.00, 2, "");
    line(5, 1, 10.00, 2, "x");   // unknown: logged, left as it is
    line(6, 2, 10.00, 2, "e");   // the day before
    line(7, 3, 10.00, 2, "e");   // another type
    line(8, 1, 0, 2, "e");       // no wholesale price
    line(9, 9, 10.00, 2, "e");   // no repair order
    // The type is typed in lower case and still finds "SH".
    run("sh");
    EXPECT_EQ(lines(), QStringList({"12.5000|37.50|25", "12.5000|5.21|25", "12.5000|3.12|25", "12.5000|25.00|25",
                                    "1.0000|9.00|0", "1.0000|9.00|0", "1.0000|9.00|0", "1.0000|9.00|0",
                                    "1.0000|9.00|0"}));
    const QStringList log = logLines();
    // Four priced lines, one refused factor and the closing line. The four lines that do not
    // qualify leave no message.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[0], "Repair Order Number: 101 Old Unit Price: 1.000 New Unit Price: 12.500");
    EXPECT_EQ(log[4], "Repair Order Number: 101 Invalid Unit Factor. Must be nothing or e, d, g, c, or m.");
    // The line with the unknown factor is logged but not counted.
    EXPECT_EQ(log[5], "Total Items Processed: 4");
    // The order's total is left alone even though the amounts of its lines changed.
    EXPECT_EQ(rowsOf(rgt(), "RGTROLIST")[0]["TOTAL"].toDouble(), 77.0);
}

TEST_F(Markup, ASinglePrecisionWholesaleLogsItsPriceToThreeDecimals)
{
    order(4, 2, "20000201");
    // 4.35 * 1.15 = 5.0025, which is logged as 5.000.
    line(1, 4, 4.35, 1, "e");
    run("FLD");
    EXPECT_EQ(logLines(), QStringList({"Repair Order Number: 104 Old Unit Price: 1.000 New Unit Price: 5.000",
                                       "Total Items Processed: 1"}));
}

TEST_F(Markup, AnInvoicedOrderIsPassedOverAndPricesAreStoredAsTheWindowStoresThem)
{
    // A nonzero RGTROINVTAG marks the order as invoiced; type and date would otherwise qualify it.
    addRow(rgt(), "RGTROLIST",
           {{"RGTROTAG", i32(5)},
            {"RGTRONO", "105"},
            {"ROTTAG", i32(1)},
            {"LDATE", "20000106"},
            {"RGTROINVTAG", i32(9)},
            {"TOTAL", 77.0}});
    line(1, 5, 10.00, 3, "e");
    line(2, 5, 10.00, 1, "e");
    line(3, 1, 12.66, 1, "e");
    run("SH");
    // 12.66 * 1.25 = 15.825 is stored as 15.82, and the amount is taken from that rounded price.
    EXPECT_EQ(lines(), QStringList({"1.0000|9.00|0", "1.0000|9.00|0", "15.8200|15.82|25"}));
    // Compared exactly: 15.82 passed through single precision would come back as a slightly
    // different double and fail.
    EXPECT_EQ(rowsOf(rgt(), "RGTROMAT")[2]["UNITPRICE"].toDouble(), 15.82);   // no single-precision tail
    // Order 105 has two lines but is reported once. Order 101 comes first in the log although its
    // line was added last.
    EXPECT_EQ(logLines(), QStringList({"Repair Order Number: 101 Old Unit Price: 1.000 New Unit Price: 15.820",
                                       "Repair Order Number: 105 Is Invoiced. Items Not Changed.",
                                       "Total Items Processed: 1"}));
}

// Another user invoices the order just before its line is re-priced: the order's invoice is judged
// again inside the line's write, and the line stays as the invoice printed it.
TEST_F(Markup, AnOrderAnotherUserInvoicesJustBeforeItsLineIsPricedIsPassedOver)
{
    line(1, 1, 10.00, 3, "e");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    // The change is made before the first transaction, when the run has already found the order
    // without an invoice; a check made only at selection would price the line.
    other.beforeTransaction(injector, 1, [&] {
        other.change("RGTROLIST", rt::test::RowAt::where("RGTROTAG", i32(1)), "RGTROINVTAG", i32(9));
    });
    run("SH");
    EXPECT_EQ(lines(), QStringList({"1.0000|9.00|0"}));
    // An order passed over adds nothing to the count, so the log closes as if no line had been
    // found.
    EXPECT_EQ(logLines(), QStringList({"Repair Order Number: 101 Is Invoiced. Items Not Changed.",
                                       "No Items Found in Date Range"}));
}

// Another user changes the line's quantity just before it is re-priced: the amount is of the
// quantity as it stands inside the line's write.
TEST_F(Markup, AQuantityAnotherUserChangesJustBeforeTheWriteIsPriced)
{
    line(1, 1, 10.00, 2, "e");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeTransaction(injector, 1, [&] {
        other.change("RGTROMAT", rt::test::RowAt::where("RGTROMTAG", i32(1)), "QTY", 5.0);
    });
    run("SH");
    // 5 * 12.50 = 62.50; the quantity first read would have given 2 * 12.50 = 25.00.
    EXPECT_EQ(lines(), QStringList({"12.5000|62.50|25"}));
    // The other user's quantity must also survive, so the write may not put the old 2 back.
    EXPECT_EQ(rowsOf(rgt(), "RGTROMAT")[0]["QTY"].toDouble(), 5.0);
}

// An invoice tag another tool left past its kind: whether the order's lines may change is unknown,
// so none is written; the run stops with a box in its own words.
TEST_F(Markup, AnInvoiceTagThatDoesNotReadLeavesTheLinesAsStored)
{
    line(1, 1, 10.00, 3, "e");
    line(2, 1, 10.00, 1, "e");
    // The number is beyond the 32-bit range that the tag is otherwise written in. An empty string
    // back means that the statement worked.
    ASSERT_EQ(rt::test::writeAsOtherTool(rgt(), R"(UPDATE "RGTROLIST" SET "RGTROINVTAG"=99999999999 WHERE "RGTROTAG"=1)",
                                         R"(UPDATE "RGTROLIST" SET "RGTROINVTAG"="RGTROINVTAG" WHERE "RGTROTAG"=1)"),
              QString());
    d.answer(vbOK, "Cannot Update Material Items");
    run("SH");
    // Two lines belong to the order but only one box appears, because the run stops at the first.
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.boxes()[0].title, "Cannot Update Material Items");
    EXPECT_TRUE(d.boxes()[0].text.startsWith("The Material Item of Repair Order Number: 101 was not Updated.\r\n"));
    // The box has to name the field that could not be read.
    EXPECT_TRUE(d.boxes()[0].text.contains("RGTROINVTAG")) << d.boxes()[0].text.toStdString();
    EXPECT_EQ(lines(), QStringList({"1.0000|9.00|0", "1.0000|9.00|0"}));
    EXPECT_EQ(logLines(), QStringList({"Repair Order Number: 101 Could Not be Updated. Run Stopped.",
                                       "No Items Found in Date Range"}));
}

TEST_F(Markup, NothingQualifyingLogsNoItems)
{
    // Order 2 is of the right type but dated one day too early, so its line does not qualify.
    line(1, 2, 10.00, 2, "e");
    run("SH");
    EXPECT_EQ(logLines(), QStringList({"No Items Found in Date Range"}));
}

// The firm line heads the log at the top margin, where a printer prints, not at the paper's edge.
TEST_F(Markup, TheLogsHeadingKeepsInsideTheTopMargin)
{
    line(1, 1, 10.00, 2, "e");
    run("SH");
    const Document& doc = win->reportControl()->document();
    const int margin = win->reportControl()->MarginTop();
    // With a margin of 0 the position checks below would hold for a heading at the paper's edge
    // too.
    ASSERT_GT(margin, 0);
    ASSERT_GE(doc.pageCount(), 1);
    bool firm = false;
    for (const Op& op : doc.page(0).ops) {
        if (op.kind != OpKind::Text) continue;
        // No text on the first page may start above the margin, not just the heading.
        EXPECT_GE(op.y, margin) << doc.text(op).toString().toStdString();
        if (doc.text(op) == u"Rigtally Equipment Management") {
            EXPECT_EQ(op.y, margin);
            firm = true;
        }
    }
    // Without this flag the test would pass if the firm line were missing, since its position is
    // compared only when it is found.
    EXPECT_TRUE(firm);
}

TEST_F(Markup, AnUnknownTypeIsRefusedAtBegin)
{
    line(1, 1, 10.00, 2, "e");
    // The type is quoted in capitals although "zz" was typed.
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nCannot Find Repair Order Type: ZZ");
    run("zz");
    EXPECT_EQ(d.pending(), 0);
    // The refusal comes before any line is priced, so even a line that would qualify under SH
    // stays as it was.
    EXPECT_EQ(lines(), QStringList({"1.0000|9.00|0"}));
}

}   // namespace
