// The repair-order earnings reports, driven as a user does: the window's fields and checks, the
// report by customer and the report of all customers in their Detailed and Summary layouts,
// with their workbooks, and the cents each takes of the burdened time cards.

#include "repairreport_fixture.h"

#include "reports/repairorders/frmRGTROEARNINGSA.h"
#include "reports/repairorders/frmRGTROEARNINGSB.h"

#include "platform/ui/errorbox.h"
#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"

#include <QFileInfo>

using namespace bstest;

namespace {

template <class W>
class EarningsTest : public RepairReportTest<W> {
protected:
    using RepairReportTest<W>::order;
    void SetUp() override
    {
        RepairReportTest<W>::SetUp();
        this->remember(kSummaryFrom, kSummaryTo);
    }
    // Order `tag` of unit `unit` of customer 5, charging `labor` and `parts`.
    void earningOrder(int tag, const QString& number, const QString& unit, double labor, double parts,
                      const Row& more = {})
    {
        Row row{{"UNITNO", unit}, {"LABOR", labor}, {"PARTS", parts},
                {"MAKE", "CAT "}, {"MODEL", "D6"},  {"CUSPONO", "PO-1"}};
        for (const auto& f : more) row.push_back(f);
        order(tag, number, QString(), row);
    }
    void openAs(bool summary)
    {
        this->open([summary](W& w) { w.bolSummaryMode = summary; });
    }
};

using ByCustomer = EarningsTest<frmRGTROEARNINGSA>;
using AllCustomers = EarningsTest<frmRGTROEARNINGSB>;

TEST_F(ByCustomer, EachOrderTakenSetsItsChargesAgainstItsInHouseCost)
{
    earningOrder(1, QStringLiteral("R1"), QStringLiteral("U1"), 500, 50);
    this->card(1, 11);                 // 328.50
    this->part(1, 21, 1, 0.125f, 9);   // 0.12 at wholesale
    this->part(1, 22, 3, 0, 0.125);    // 0.38 at the unit price
    earningOrder(2, QStringLiteral("R2"), QStringLiteral("U1"), 70, 0, {{"ROSTATUS", " voided "}});
    earningOrder(3, QStringLiteral("R3"), QStringLiteral("U1"), 70, 0, {{"LDATE", "20210214"}});
    earningOrder(4, QStringLiteral("R4"), QStringLiteral("U2"), 10, 0, {{"LDATE", "20210104"}});
    openAs(false);
    this->d.type(QStringLiteral("txtCUSNO"), QStringLiteral("c100"));
    this->d.focus(QStringLiteral("txtBDATE"));
    EXPECT_EQ(this->d.text(QStringLiteral("txtCUSNO")), QStringLiteral("C100"));
    EXPECT_EQ(this->d.text(QStringLiteral("lblCUSNAME")), QStringLiteral("Carl Customer"));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    EXPECT_TRUE(this->d.boxes().isEmpty());
    EXPECT_EQ(this->win->windowTitle(), QStringLiteral("Repair Order Earnings Report by Customer - Detailed"));
    EXPECT_EQ(this->lineOf(QStringLiteral("R1")),
              (QStringList{"01/05/2021", "U1", "R1", "PO-1", "500.00", "50.00", "550.00", "328.50", ".50", "329.00",
                           "221.00", "Open"}));
    EXPECT_TRUE(this->lineOf(QStringLiteral("R2")).isEmpty());
    EXPECT_TRUE(this->lineOf(QStringLiteral("R3")).isEmpty());
    EXPECT_EQ(this->lineOf(QStringLiteral("R4")).at(10), QStringLiteral("10.00"));
    EXPECT_EQ(this->lineOf(QStringLiteral("Totals:")),
              (QStringList{"Totals:", "510.00", "50.00", "560.00", "328.50", ".50", "329.00", "231.00"}));
    EXPECT_FALSE(this->d.enabled(QStringLiteral("txtCUSNO")));
    EXPECT_FALSE(this->d.visible(QStringLiteral("cmdDateSelectStart")));
}

TEST_F(ByCustomer, TheSummaryGivesOneLinePerUnitWithTheLastOrdersDescription)
{
    earningOrder(1, QStringLiteral("R1"), QStringLiteral("U1"), 100, 0);
    earningOrder(2, QStringLiteral("R2"), QStringLiteral("U1"), 200, 0, {{"MAKE", "Deere"}, {"MODEL", "310"}});
    earningOrder(3, QStringLiteral("R3"), QStringLiteral("U2"), 300, 0, {{"ROSTATUS", "VOIDED"}});
    openAs(true);
    this->d.type(QStringLiteral("txtCUSNO"), QStringLiteral("C100"));
    this->d.focus(QStringLiteral("txtBDATE"));
    this->d.click(QStringLiteral("ckbCreateExcel"));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    EXPECT_EQ(this->lineOf(QStringLiteral("U1")),
              (QStringList{"U1", "Deere 310", "300.00", ".00", "300.00", ".00", ".00", ".00", "300.00"}));
    EXPECT_TRUE(this->lineOf(QStringLiteral("U2")).isEmpty());
    rt::workbook::WorkbookReader r;
    ASSERT_TRUE(r.open(this->win->workbookSaved()));
    EXPECT_EQ(QFileInfo(this->win->workbookSaved()).fileName(),
              QStringLiteral("Repair Order Earnings Report by Customer - Summary.xlsx"));
    EXPECT_EQ(r.cellText(0, 1, 1), QStringLiteral("  Customer: C100  Carl Customer"));
    EXPECT_EQ(r.cellText(0, 2, 1), QStringLiteral("Date Range: From 01/04/2021 thru  02/13/2021"));
    EXPECT_EQ(r.cellText(0, 4, 3), QStringLiteral("                   Retail"));
    EXPECT_EQ(r.cellText(0, 5, 9), QStringLiteral("Net"));
    EXPECT_EQ(r.cell(0, 6, 1), Value("U1"));    // the bare code, as text
    EXPECT_TRUE(r.cell(0, 6, 4).isNull());      // no parts: an empty cell
    EXPECT_EQ(r.cell(0, 6, 9), Value(300.0));   // a number, shown as printed
    EXPECT_EQ(r.numberFormat(0, 6, 9), QStringLiteral("#,##0.00"));
    EXPECT_EQ(r.cellText(0, 7, 1), QStringLiteral("Totals:"));
    const RowMap settings = rowsOf(this->userDb(), QStringLiteral("RGTSETTINGS")).value(0);
    EXPECT_EQ(settings.value(QStringLiteral("RGTMAKEEXCELCUSROCR")).toInteger(), 1);
}

TEST_F(ByCustomer, BeginIsRefusedWhileAFieldHoldsAnError)
{
    struct Case {
        const char* name;
        QString customer, begin, end;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"no customer", QString(), QString(), QString(), "Customer Number is Empty.", "txtCUSNO"},
        {"unknown customer", QStringLiteral("ZZ"), QString(), QString(), "Cannot Find Above Customer Number.", "txtCUSNO"},
        {"bad begin", QStringLiteral("C100"), QStringLiteral("13/45/2020"), QString(),
         "Invalid Beginning Date: 13/45/2020", "txtBDATE"},
        {"end before begin", QStringLiteral("C100"), QString(), QStringLiteral("01/03/2021"),
         "Beginning Date is Greater Than Ending Date", "txtEDATE"},
        // The begin date moved past the end date after the end date passed: compared again.
        {"begin moved later", QStringLiteral("C100"), QStringLiteral("03/01/2021"), QString(),
         "Beginning Date is Greater Than Ending Date", "txtEDATE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAs(false);
        if (!c.customer.isNull()) this->d.type(QStringLiteral("txtCUSNO"), c.customer);
        if (!c.end.isNull()) {
            this->d.focus(QStringLiteral("txtEDATE"));
            this->d.type(QStringLiteral("txtEDATE"), c.end);
        }
        this->d.focus(QStringLiteral("txtEDATE"));
        if (!c.begin.isNull()) this->d.type(QStringLiteral("txtBDATE"), c.begin);
        this->d.focus(QStringLiteral("ckbCreateExcel"));
        this->d.clearBoxes();
        this->d.answer(rt::ui::vbOK, QStringLiteral("Cannot Continue"), QString());
        this->d.click(QStringLiteral("cmdBegin"));
        this->d.settle();
        ASSERT_EQ(this->d.boxes().size(), 1);
        EXPECT_TRUE(this->d.lastBox().text.contains(QString::fromLatin1(c.message)))
            << this->d.lastBox().text.toStdString();
        EXPECT_FALSE(this->win->running() || this->win->finished());
        EXPECT_EQ(this->d.focused(), QString::fromLatin1(c.focus));
        this->d.closeWindows();
    }
}

TEST_F(AllCustomers, EachTimeCardIsTakenToTheCentAndTheCustomersComeInNameOrder)
{
    addRow(this->siteDb("CVLRGT"), "CUSTOMERS", {{"CUSTAG", i32(6)}, {"CUSNO", "A200"}, {"Name", "Abel Able"}});
    earningOrder(1, QStringLiteral("R1"), QStringLiteral("U1"), 100, 10.125);
    // Three cards of 1 hour at 10.125: 10.12 + 0.63 + 2.73 + 1.012 = 14.492 each.
    for (int tc = 11; tc <= 13; ++tc)
        this->card(1, tc, {{"PAYRATE", 10.125f}, {"OT", 0.0f}, {"DT", 0.0f}, {"st", 1.0f}});
    order(2, QStringLiteral("R2"), QString(), {{"CUSTAG", i32(6)}, {"UNITNO", "X9"}, {"LABOR", 5.0}});
    openAs(false);
    this->begin();
    ASSERT_TRUE(this->win->finished());
    EXPECT_EQ(this->lineOf(QStringLiteral("R1")),
              (QStringList{"C100", "01/05/2021", "U1", "R1", "PO-1", "100.00", "10.12", "110.12", "43.47", ".00",
                           "43.47", "66.65"}));
    const auto r2 = this->find(QStringLiteral("R2"));
    const auto r1 = this->find(QStringLiteral("R1"));
    EXPECT_LT(r2.y, r1.y);   // Abel Able first
    EXPECT_EQ(this->lineOf(QStringLiteral("Totals:")).at(1), QStringLiteral("105.00"));
}

TEST_F(ByCustomer, EachTimeCardIsTakenAsCosted)
{
    earningOrder(1, QStringLiteral("R1"), QStringLiteral("U1"), 100, 10.125);
    for (int tc = 11; tc <= 13; ++tc)
        this->card(1, tc, {{"PAYRATE", 10.125f}, {"OT", 0.0f}, {"DT", 0.0f}, {"st", 1.0f}});
    openAs(false);
    this->d.type(QStringLiteral("txtCUSNO"), QStringLiteral("C100"));
    this->d.focus(QStringLiteral("txtBDATE"));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    // 43.476 shows as 43.48; the parts are taken as stored.
    EXPECT_EQ(this->lineOf(QStringLiteral("R1")).mid(4, 4), (QStringList{"100.00", "10.13", "110.13", "43.48"}));
}

TEST_F(AllCustomers, TheSummaryWorkbookNamesEachUnitsCustomer)
{
    earningOrder(1, QStringLiteral("R1"), QStringLiteral("U1"), 100, 0);
    earningOrder(2, QStringLiteral("R2"), QStringLiteral("U2"), 50, 0);
    this->open([](frmRGTROEARNINGSB& w) { w.bolSummaryMode = true; });
    this->d.click(QStringLiteral("ckbCreateExcel"));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    EXPECT_EQ(this->lineOf(QStringLiteral("U2")).mid(0, 3), (QStringList{"C100", "U2", "CAT D6"}));
    rt::workbook::WorkbookReader r;
    ASSERT_TRUE(r.open(this->win->workbookSaved()));
    EXPECT_EQ(r.cellText(0, 1, 1), QStringLiteral("Repair Order Earnings Report - Summary"));
    EXPECT_EQ(r.cellText(0, 5, 2), QStringLiteral("Customer"));
    EXPECT_EQ(r.cell(0, 6, 1), Value("C100"));
    EXPECT_EQ(r.cellText(0, 6, 2), QStringLiteral("Carl Customer"));
    EXPECT_EQ(r.cell(0, 6, 3), Value("U1"));
    EXPECT_EQ(r.cellText(0, 8, 1), QStringLiteral("Totals:"));
    EXPECT_EQ(r.cell(0, 8, 5), Value(150.0));
}

}   // namespace

TEST_F(AllCustomers, NamesAndModelsThatLookLikeNumbersStayTextInColumnsWideEnough)
{
    addRow(this->siteDb("CVLRGT"), "CUSTOMERS", {{"CUSTAG", i32(6)}, {"CUSNO", "C200"}, {"Name", "1001"}});
    earningOrder(1, QStringLiteral("R1"), QStringLiteral("U1"), 100, 0,
                 {{"CUSTAG", i32(6)}, {"MAKE", ""}, {"MODEL", "320"}});
    earningOrder(2, QStringLiteral("R2"), QStringLiteral("U2"), 1234.5, 0);
    this->open([](frmRGTROEARNINGSB& w) { w.bolSummaryMode = true; });
    this->d.click(QStringLiteral("ckbCreateExcel"));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    rt::workbook::WorkbookReader r;
    ASSERT_TRUE(r.open(this->win->workbookSaved()));
    // Customers in name order: "1001" first.
    EXPECT_EQ(r.cell(0, 6, 2), Value("1001"));
    EXPECT_EQ(r.cell(0, 6, 4), Value(" 320"));   // the make blank, the model as text
    EXPECT_EQ(r.cellText(0, 7, 2), QStringLiteral("Carl Customer"));
    EXPECT_EQ(r.cell(0, 7, 5), Value(1234.5));
    EXPECT_EQ(r.numberFormat(0, 7, 5), QStringLiteral("#,##0.00"));
    EXPECT_TRUE(r.cell(0, 7, 6).isNull());   // no parts: an empty cell
    // Each column as wide as its widest shown value: "Carl Customer", "Description", "1,234.50".
    EXPECT_GE(r.columnWidth(0, 2), 13);
    EXPECT_GE(r.columnWidth(0, 4), 11);
    EXPECT_GE(r.columnWidth(0, 5), 8);
}

// The repair-order earnings workbooks of the table of every workbook (workbooks_test.cpp): by
// customer or of all customers, detailed or summary; an order with time cards and parts, one
// without parts.
namespace {

template <class W> struct EarningsRun : FixtureRun<EarningsTest<W>> {
    QString workbook() const override { return this->win->workbookSaved(); }
    const rt::report::Document& pages() const override { return this->doc(); }
    void write(bool summary)
    {
        this->earningOrder(1, QStringLiteral("R1"), QStringLiteral("U1"), 500, 50);
        this->card(1, 11);
        this->part(1, 21, 1, 0.125f, 9);
        this->earningOrder(2, QStringLiteral("R2"), QStringLiteral("U2"), 1234.5, 0);
        this->openAs(summary);
        if constexpr (std::is_same_v<W, frmRGTROEARNINGSA>) {
            this->d.type(QStringLiteral("txtCUSNO"), QStringLiteral("C100"));
            this->d.focus(QStringLiteral("txtBDATE"));
        }
        this->d.click(QStringLiteral("ckbCreateExcel"));
        this->begin();
    }
};

}   // namespace

std::unique_ptr<WrittenWorkbook> bstest::repairEarningsWorkbook(bool allCustomers, bool summary)
{
    if (allCustomers) return written<EarningsRun<frmRGTROEARNINGSB>>(summary);
    return written<EarningsRun<frmRGTROEARNINGSA>>(summary);
}

// The bands over the amounts of each repair-order earnings workbook and its page: "Retail" over the
// retail labor, parts and amount, "In House Cost" over the in-house ones. In the workbook a band
// head's leading blanks place it over the empty cells after it; every column is as wide as the
// values and heads under the bands need, none widened by a band.
TEST(RepairEarningsBands, StandOverTheColumnsTheyHeadAndWidenNone)
{
    const struct {
        const char* name;
        bool allCustomers, summary;
    } cases[] = {
        {"by customer, detailed", false, false},
        {"by customer, summary", false, true},
        {"all customers, detailed", true, false},
        {"all customers, summary", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<WrittenWorkbook> run = repairEarningsWorkbook(c.allCustomers, c.summary);
        rt::workbook::WorkbookReader r;
        ASSERT_TRUE(r.open(run->workbook()));
        std::vector<int> labor;
        int lastCol = 0;
        for (int col = 1; col <= 20; ++col) {
            if (!r.cellText(0, 5, col).isEmpty()) lastCol = col;
            if (r.cellText(0, 5, col) == QStringLiteral("Labor")) labor.push_back(col);
        }
        ASSERT_EQ(labor.size(), 2u);
        QStringList bands;
        for (int col = 1; col <= 20; ++col)
            if (!r.cellText(0, 4, col).isEmpty())
                bands << QStringLiteral("%1 %2").arg(col).arg(r.cellText(0, 4, col).trimmed());
        EXPECT_EQ(bands, (QStringList{QStringLiteral("%1 Retail").arg(labor[0]),
                                      QStringLiteral("%1 In House Cost").arg(labor[1])}));
        EXPECT_EQ(unfitColumns(r, 0, 5, lastCol).join("; ").toStdString(), "");

        // On the page each band's head stands between the heads of its first and last column.
        QList<rt::test::Drawn> laborHeads, amountHeads, retail, inHouse;
        for (const rt::test::Drawn& t : rt::test::drawnTexts(run->pages())) {
            if (t.page != 0) continue;
            if (t.text == QStringLiteral("Labor")) laborHeads << t;
            if (t.text == QStringLiteral("Amount")) amountHeads << t;
            if (t.text == QStringLiteral("Retail")) retail << t;
            if (t.text == QStringLiteral("In House Cost")) inHouse << t;
        }
        ASSERT_EQ(laborHeads.size(), 2);
        ASSERT_EQ(amountHeads.size(), 2);
        ASSERT_EQ(retail.size(), 1);
        ASSERT_EQ(inHouse.size(), 1);
        EXPECT_GT(retail[0].x, laborHeads[0].x);
        EXPECT_LT(retail[0].x, amountHeads[0].x);
        EXPECT_GT(inHouse[0].x, laborHeads[1].x);
        EXPECT_LT(inHouse[0].x, amountHeads[1].x);
    }
}
