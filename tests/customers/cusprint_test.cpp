// The customer print window, driven as a user would: the landscape customer list with its page
// breaks, the data sheets of one customer or of all, and the refusals before a printout.

#include "customers_fixture.h"

#include "customers/frmRGTCUS3.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/keys.h"

#include <algorithm>
#include <memory>

using namespace customerstest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

// Each test adds customers, opens the window, clicks a print button and reads the result from the
// report document's drawing operations, so nothing depends on rendered pixels.
class CustomerPrintTest : public CustomersTest {
protected:
    std::unique_ptr<frmRGTCUS3> window;

    // The default bookmark, a single space, stands for no current customer. Folder and bookmark
    // are set before the window is shown.
    void open(const QString& bookmark = QStringLiteral(" "))
    {
        window = std::make_unique<frmRGTCUS3>();
        window->strDATAPATH = s.site;
        window->strCUSBookmark = bookmark;
        d.show(*window);
    }
    const Document& doc() const { return window->reportControl()->document(); }
    // The tops of the number column's cells below the headings of a page.
    std::vector<int> rowTops(int page) const
    {
        std::vector<int> tops;
        // One rectangle at x 500 and 900 wide is counted per printed row; the limit of 1600 leaves
        // out the headings. The tops are sorted, so the order of drawing does not matter to a
        // test.
        for (const Op& op : doc().page(page).ops)
            if (op.kind == OpKind::Rect && op.x == 500 && op.w == 900 && op.y > 1600) tops.push_back(op.y);
        std::sort(tops.begin(), tops.end());
        return tops;
    }
    // The texts of a page, trimmed.
    QStringList texts(int page) const
    {
        QStringList l;
        for (const Op& op : doc().page(page).ops)
            if (op.kind == OpKind::Text) l << doc().text(op).toString().trimmed();
        return l;
    }
    QString bookmarkOf(const QString& number) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(s.rgt()).openRecordset(QStringLiteral("CUSTOMERS"));
        rs.setIndex(QStringLiteral("CUSNO"));
        // The seek's outcome is not checked, so the number must exist. The bookmark is read before
        // the workspace closes, and the window then uses it on a recordset of its own.
        rs.seek(QStringLiteral("="), {Value(number)});
        const QString bookmark = rs.bookmark();
        ws.close();
        return bookmark;
    }
};

TEST_F(CustomerPrintTest, AListPageHoldsThirtyFiveRows)
{
    customers(36);
    open();
    d.click("cmdPrintReport");
    ASSERT_EQ(doc().pageCount(), 2);
    const std::vector<int> first = rowTops(0);
    ASSERT_EQ(first.size(), 35u);
    EXPECT_EQ(first.front(), 1850);
    // Rows are 250 apart: 1850 + 34 * 250 = 10350 for the thirty-fifth. The thirty-sixth customer
    // starts the next page at 1850 again.
    EXPECT_EQ(first.back(), 10350);
    EXPECT_EQ(rowTops(1), std::vector<int>({1850}));
    EXPECT_TRUE(texts(1).contains("Customer List"));
    EXPECT_TRUE(texts(1).contains("Customer 36"));
    EXPECT_FALSE(d.visible("cmdDataSheet"));
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

TEST_F(CustomerPrintTest, ASecondAddressLineTakesARowOfItsOwn)
{
    customer(1, "A1", "Alpha",
             {{"ADDRESS1", "1 Main St"},
              {"ADDRESS2", "Suite 5"},
              {"CITY", "  salt lake "},
              {"State", "ut"},
              {"ZIP", "84101"},
              {"PLUS4", "    "}});
    open();
    d.click("cmdPrintReport");
    // One customer gives two row tops, 250 apart, because ADDRESS2 is filled. The city is trimmed
    // but keeps its case, the state is upper-cased, and a blank PLUS4 adds nothing after the ZIP.
    EXPECT_EQ(rowTops(0), std::vector<int>({1850, 2100}));
    const QStringList t = texts(0);
    EXPECT_TRUE(t.contains("Suite 5"));
    EXPECT_TRUE(t.contains("salt lake, UT  84101"));
}

TEST_F(CustomerPrintTest, AnEmptyTableListsItsOneRow)
{
    open();
    // Only the data sheets are refused for an empty table, and the buttons stay for another
    // choice. The list still prints, as one page holding a notice.
    d.answer(vbOK, "Customer Table Empty", "There are No Customers to Print. Table is Empty.");
    d.click("cmdPrintAll");
    EXPECT_TRUE(d.visible("cmdPrintAll"));
    d.click("cmdPrintReport");
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(texts(0).contains("List of Customers is Empty."));
}

TEST_F(CustomerPrintTest, ADataSheetPrintsTheCurrentCustomerAlone)
{
    customers(3);
    open(bookmarkOf("C02"));
    d.click("cmdDataSheet");
    ASSERT_EQ(doc().pageCount(), 1);
    const QStringList t = texts(0);
    EXPECT_TRUE(t.contains("Customer Data Sheet"));
    EXPECT_TRUE(t.contains("Customer Name:"));
    EXPECT_TRUE(t.contains("Customer 02"));
    EXPECT_FALSE(t.contains("Customer 03"));
}

TEST_F(CustomerPrintTest, DataSheetsForAllCustomersFollowNameOrder)
{
    // Zulu has the lower tag and is added first, so printing in tag order or order of entry would
    // put it on the first page.
    customer(1, "Z1", "Zulu");
    customer(2, "A1", "Alpha");
    open();
    d.click("cmdPrintAll");
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_TRUE(texts(0).contains("Alpha"));
    EXPECT_TRUE(texts(1).contains("Zulu"));
}

TEST_F(CustomerPrintTest, NoCurrentCustomerNoDataSheet)
{
    // With one customer stored the table is not empty, so the refusal comes from the blank
    // bookmark alone.
    customers(1);
    open();
    d.answer(vbOK, "No Current Customer", "To Print a Data Sheet Move to Target Customer, Click on Print.");
    d.click("cmdDataSheet");
    EXPECT_TRUE(d.visible("cmdDataSheet"));
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    d.click("cmdBegin");   // does nothing before a printout
    EXPECT_TRUE(d.visible("cmdPrintReport"));
}

}   // namespace
