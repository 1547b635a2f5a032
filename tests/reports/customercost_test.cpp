// The customer repair-order cost report: the checks of its three boxes, the detailed and summary
// variants unit by unit, and the workbook.

#include "repairreports_fixture.h"

#include "platform/ui/seams.h"
#include "platform/db/paths.h"
#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"
#include "reports/repairorders/frmRGTROCUSCOST.h"

using namespace rrtest;
using rt::ui::vbOK;

namespace {

// Drives the customer cost window through its boxes and compares both of its outputs, the printed
// document and the workbook, with the orders stored beforehand. A test stores orders, calls open()
// for the detailed or the summary variant, enters a customer and presses Begin. The box checks run
// when the focus leaves a box, so the helpers move the focus on purpose. Printed lines are read
// through doc() and cells through sheet(), which needs a run that has written its workbook. The
// fixture is used once more at the end, to supply the workbooks for the test of every workbook.
class CustomerCostTest : public RepairReportsTest {
protected:
    std::unique_ptr<frmRGTROCUSCOST> win;

    // Runs before the fixture's members are destroyed, so the windows are closed while win still
    // exists.
    void TearDown() override { d.closeWindows(); }

    void open(bool summary, bool workbook = false)
    {
        // The workbook choice is a remembered setting, so it is written before the window is made.
        // The edit changes the first row of RGTSETTINGS and therefore needs one to be there.
        if (workbook) {
            auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
            auto rs = ws.openDatabase(userDb()).openRecordset(QStringLiteral("RGTSETTINGS"));
            rs.moveFirst();
            rs.edit();
            rs[QStringLiteral("RGTMAKEEXCELCUSROCR")].setValue(i16(1));
            rs.update();
            ws.close();
        }
        win = std::make_unique<frmRGTROCUSCOST>();
        // The mode must be set before the window is shown, as the caption already names the
        // variant.
        win->bolSummaryMode = summary;
        show(*win);
    }
    void customer(const QString& number)
    {
        // Typing alone does not look the customer up. Moving on to the beginning date makes the
        // box check its value, put it in capitals and fill in the name.
        d.type(QStringLiteral("txtCUSNO"), number);
        d.focus(QStringLiteral("txtBDATE"));
        d.settle();
    }
    void begin()
    {
        d.click(QStringLiteral("cmdBegin"));
        d.settle();
    }
    const rt::report::Document& doc() const { return win->reportControl()->document(); }
    rt::workbook::WorkbookReader sheet() const
    {
        // A workbook that does not open is recorded as a failure with its path, but the test goes
        // on with the reader as it is.
        rt::workbook::WorkbookReader r;
        EXPECT_TRUE(r.open(win->workbookPath()).ok()) << win->workbookPath().toStdString();
        return r;
    }
};

// Of six orders two are printed. Between them they cover the status, the date range and the fifth
// field of an order.
TEST_F(CustomerCostTest, DetailedListsTheCustomersOrdersUnitByUnitAndWritesTheWorkbook)
{
    // " voided " and "VOIDED" show that the status is compared without regard to case or outer
    // blanks, while a blank status does not exclude R-3. R-3 is dated on the last day of the range
    // and counts; R-4 is one day later and does not.
    orders({{1, "R-1", "Closed", 11, 1, "03/01/2021", Value(110.0), i32(0), 60, 50, "U-1"},
            {2, "R-2", " voided ", 11, 1, "03/02/2021", Value(500.0), i32(0), 0, 0, "U-1"},
            {3, "R-3", " ", 11, 1, "03/31/2021", Value(0.5), i32(0), 0.5, 0, "U-2"},
            {4, "R-4", "Open", 11, 1, "04/01/2021", Value(900.0), i32(0), 0, 0, "U-2"},
            {5, "R-5", "Open", 11, 2, "03/05/2021", Value(800.0)},
            {6, "R-6", "VOIDED", 11, 1, "03/06/2021", Value(700.0), i32(0), 0, 0, "U-3"}});
    open(false, true);
    EXPECT_EQ(win->caption(), QStringLiteral("Customer Repair Order Cost Report - Detailed"));
    EXPECT_EQ(d.text(QStringLiteral("txtBDATE")), QStringLiteral("03/01/2021"));
    EXPECT_TRUE(d.visible(QStringLiteral("lblExcelFileName")));
    customer(QStringLiteral("alpha"));
    EXPECT_EQ(d.text(QStringLiteral("txtCUSNO")), QStringLiteral("ALPHA"));
    EXPECT_EQ(d.text(QStringLiteral("lblCUSNAME")), QStringLiteral("Alpha Paving"));
    begin();
    ASSERT_TRUE(win->finished());
    // No message box may come up in a good run; if one did, its text is shown with the failure.
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(doc().page(0).orientation, 0);
    EXPECT_TRUE(texts(doc()).contains(QStringLiteral("Customer Repair Order Cost Report - Detailed")));
    EXPECT_TRUE(texts(doc()).contains(QStringLiteral("   Customer: ALPHA  Alpha Paving")));
    EXPECT_TRUE(texts(doc()).contains(QStringLiteral("Date Range: From 03/01/2021 thru  03/31/2021")));
    EXPECT_EQ(lineOf(doc(), QStringLiteral("R-1")),
              QStringList({"03/01/2021", "U-1", "R-1", "PO-1", "60.00", "50.00", "110.00", "Closed"}));
    // Skips the date, unit, order and purchase order texts and takes the three amounts. Values
    // below one print without a leading zero.
    EXPECT_EQ(lineOf(doc(), QStringLiteral("R-3")).mid(4, 3), QStringList({".50", ".00", ".50"}));
    for (const char* absent : {"R-2", "R-4", "R-5", "R-6"})
        EXPECT_TRUE(lineOf(doc(), QString::fromLatin1(absent)).isEmpty()) << absent;
    EXPECT_EQ(lineOf(doc(), QStringLiteral("Totals: ")), QStringList({"Totals: ", "60.50", "50.00", "110.50"}));

    // In the sheet, row 1 is the customer, row 2 the date range, row 4 the headings, and the
    // orders start at row 5. Rows and columns count from 1, the sheet from 0.
    const auto r = sheet();
    EXPECT_EQ(r.cellText(0, 1, 1), QStringLiteral("  Customer: ALPHA  Alpha Paving"));
    EXPECT_EQ(r.cellText(0, 2, 1), QStringLiteral("Date Range: From 03/01/2021 thru  03/31/2021"));
    EXPECT_EQ(r.cellText(0, 4, 8), QStringLiteral("R/O Status"));
    EXPECT_EQ(r.cell(0, 5, 1).kind(), rt::db::FieldType::Date);   // the date is a date
    EXPECT_EQ(r.cellText(0, 5, 1), QStringLiteral("03/01/2021"));
    EXPECT_EQ(r.cell(0, 5, 2), Value("U-1"));   // codes stay text
    EXPECT_EQ(r.cell(0, 5, 3), Value("R-1"));
    EXPECT_EQ(r.cell(0, 5, 7), Value(110.0));   // amounts are numbers, shown as printed
    EXPECT_EQ(r.numberFormat(0, 5, 7), QStringLiteral("#,##0.00"));
    EXPECT_EQ(r.cell(0, 6, 5), Value(0.5));
    // The format follows the value: "#,##0.00" would show this half as 0.50, while "#,###.00"
    // gives .50 as on paper.
    EXPECT_EQ(r.numberFormat(0, 6, 5), QStringLiteral("#,###.00"));
    // The printed report shows .00 for the same amount, so the two outputs differ here on purpose
    // of the check.
    EXPECT_TRUE(r.cell(0, 6, 6).isNull());   // no parts: an empty cell
    EXPECT_EQ(r.cellText(0, 7, 1), QStringLiteral("Totals:"));
    // A sum over the amount column gives the total the report prints.
    double sum = 0;
    // Adds 110 and 0.5 from the cells themselves, which works only if they hold numbers and not
    // formatted text.
    for (int row = 5; row <= 6; ++row) sum += r.cell(0, row, 7).toDouble();
    EXPECT_DOUBLE_EQ(sum, 110.5);
    EXPECT_EQ(r.cell(0, 7, 7), Value(110.5));
    // The dates and the workbook choice are remembered.
    EXPECT_EQ(
        rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).first().value(QStringLiteral("RGTMAKEEXCELCUSROCR")).toLong(), 1);
}

// The two orders of U-1 carry different makes, so the line shows which one wins.
TEST_F(CustomerCostTest, SummaryPrintsOneLineForEachUnitWithOrdersCountedAndTheLastOnesMakeAndModel)
{
    orders({{1, "R-1", "Closed", 11, 1, "03/01/2021", Value(100.0), i32(0), 40, 60, "U-1", "Brennick", "S70"},
            {2, "R-2", "Open", 11, 1, "03/02/2021", Value(50.0), i32(0), 50, 0, "U-1", "Tarrow", "T350"},
            {3, "R-3", "Voided", 11, 1, "03/03/2021", Value(9.0), i32(0), 9, 0, "U-2"}});
    open(true);
    customer(QStringLiteral("ALPHA"));
    begin();
    ASSERT_TRUE(win->finished());
    // 40 and 50 make 90, 60 and 0 make 60, together 150. The make and model are those of R-2, the
    // later order.
    EXPECT_EQ(lineOf(doc(), QStringLiteral("U-1")), QStringList({"U-1", "Tarrow T350", "90.00", "60.00", "150.00"}));
    // The one order of U-2 is voided, so the unit gets no line at all rather than one of zeros.
    EXPECT_TRUE(lineOf(doc(), QStringLiteral("U-2")).isEmpty());
    EXPECT_EQ(lineOf(doc(), QStringLiteral("Totals: ")), QStringList({"Totals: ", "90.00", "60.00", "150.00"}));
}

// The customer does have an order, but a voided one, so the run finds nothing to list and must
// still finish.
TEST_F(CustomerCostTest, ACustomerWithoutOrdersGivesTheHeadingTotalsAndAWorkbookOfRowsOneTwoFourAndFive)
{
    orders({{1, "R-1", "Voided", 11, 1}});
    open(true, true);
    customer(QStringLiteral("ALPHA"));
    begin();
    ASSERT_TRUE(win->finished());
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(lineOf(doc(), QStringLiteral("Totals: ")), QStringList({"Totals: ", ".00", ".00", ".00"}));
    const auto r = sheet();
    EXPECT_FALSE(r.cellText(0, 1, 1).isEmpty());
    EXPECT_FALSE(r.cellText(0, 2, 1).isEmpty());
    EXPECT_EQ(r.cellText(0, 3, 1), QString());
    EXPECT_EQ(r.cellText(0, 4, 1), QStringLiteral("Unit No."));
    EXPECT_EQ(r.cellText(0, 5, 1), QStringLiteral("Totals:"));
    // The totals print as .00 but stay empty in the sheet.
    for (int col : {3, 4, 5}) EXPECT_TRUE(r.cell(0, 5, col).isNull()) << col;   // blank amounts: empty cells
    EXPECT_EQ(r.lastRow(0), 5);
}

// Both faults are collected as the boxes are left and shown together, in the order of the boxes,
// when Begin is pressed. The focus then goes to the first faulty box.
TEST_F(CustomerCostTest, BeginRefusesTheFieldErrorsGatheredInTheErrorBox)
{
    open(false);
    customer(QStringLiteral("NOSUCH"));
    // An unknown number fills the name with twenty question marks instead of leaving the previous
    // name.
    EXPECT_EQ(d.text(QStringLiteral("lblCUSNAME")), QString(20, u'?'));
    EXPECT_TRUE(d.visible(QStringLiteral("bwErrorBox1")));
    d.type(QStringLiteral("txtBDATE"), QStringLiteral("13/45/2021"));
    d.focus(QStringLiteral("txtEDATE"));
    d.settle();
    d.answer(vbOK, QStringLiteral("Cannot Continue"),
             QStringLiteral(
                 "Errors Detected: \r\n\r\nCannot Find Above Customer Number.\r\nInvalid Beginning Date: 13/45/2021"));
    begin();
    EXPECT_FALSE(win->finished());
    EXPECT_EQ(d.focused(), QStringLiteral("txtCUSNO"));
}

// Each date is valid on its own and the ending date is not visited again after the change, so the
// order of the two has to be checked once more at Begin.
TEST_F(CustomerCostTest, ABeginningDateMovedPastAnAcceptedEndingDateIsRefusedAtBegin)
{
    open(false);
    customer(QStringLiteral("ALPHA"));
    // Entering and leaving the box makes its check run on the default ending date, 03/31/2021.
    d.focus(QStringLiteral("txtEDATE"));
    d.focus(QStringLiteral("txtBDATE"));   // the ending date has passed its check
    d.settle();
    // 04/15 is past the ending date of 03/31. The fault is reported on the ending date, which gets
    // the focus.
    d.type(QStringLiteral("txtBDATE"), QStringLiteral("04/15/2021"));
    d.focus(QStringLiteral("ckbCreateExcel"));
    d.settle();
    d.answer(vbOK, QStringLiteral("Cannot Continue"),
             QStringLiteral("Errors Detected: \r\n\r\nBeginning Date is Greater Than Ending Date"));
    begin();
    EXPECT_FALSE(win->finished());
    EXPECT_EQ(d.focused(), QStringLiteral("txtEDATE"));
    // Put right, it runs.
    d.type(QStringLiteral("txtEDATE"), QStringLiteral("04/30/2021"));
    d.focus(QStringLiteral("ckbCreateExcel"));
    begin();
    EXPECT_TRUE(win->finished());
}

// Saving comes after the report is made, so a failed save costs the user the workbook but not the
// pages.
TEST_F(CustomerCostTest, AWorkbookThatCannotBeSavedIsToldAndTheReportStays)
{
    orders({{1, "R-1", "Open"}});
    open(false, true);
    // A file cannot be written where a folder of that name exists. The path is asked of the
    // window, so this has to follow open().
    QDir().mkpath(rt::paths::resolve(win->workbookPath()));   // a folder in the workbook's place
    customer(QStringLiteral("ALPHA"));
    d.answer(vbOK, QStringLiteral("Spread Sheet Not Generated"));
    begin();
    EXPECT_TRUE(win->finished());
    EXPECT_FALSE(lineOf(doc(), QStringLiteral("R-1")).isEmpty());
}

}   // namespace

// The customer cost report's workbooks of the table of every workbook (workbooks_test.cpp),
// detailed or summary: orders of two units, one without parts.
std::unique_ptr<bstest::WrittenWorkbook> bstest::customerCostWorkbook(bool summary)
{
    // Deriving from the fixture gives access to its protected helpers, so the workbook is made by
    // the same steps as in the tests above. The two overrides hand its path and the printed pages
    // to the shared checks.
    struct Run : FixtureRun<CustomerCostTest> {
        QString workbook() const override { return win->workbookPath(); }
        const rt::report::Document& pages() const override { return doc(); }
        void write(bool summary)
        {
            // The 0 of R-3 gives an empty cell in the detailed variant, and its amount below one
            // brings in the second number format.
            orders({{1, "R-1", "Closed", 11, 1, "03/01/2021", Value(110.0), i32(0), 60, 50, "U-1"},
                    {3, "R-3", " ", 11, 1, "03/31/2021", Value(0.5), i32(0), 0.5, 0, "U-2"}});
            open(summary, true);
            customer(QStringLiteral("ALPHA"));
            begin();
        }
    };
    return written<Run>(summary);
}
