// The workbook a report writes beside its printout (SummaryWorkbook): amounts as the page prints
// them, and printed from the spreadsheet program on the page of the report's document.

#include "reports/frame/summaryrun.h"

#include "platform/report/reportcontrol.h"
#include "platform/workbook/workbook.h"
#include "support/driver.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using rt::db::FieldType;
using rt::db::Value;

namespace {

// Writes small workbooks through SummaryWorkbook, ends them with finish and reads the saved files
// back with WorkbookReader, so the checks see what reached the disk and not the writer's own
// state. One test sends a table of values and print patterns through setNumber and compares kind,
// number and format cell by cell. The other gives open a ReportControl that holds a finished
// document and checks the page setup and heading rows. The reader can open the file only after
// finish has written it, so both tests assert that finish succeeded first.
TEST(SummaryWorkbook, AmountsAreWrittenAsThePageShowsThem)
{
    rt::test::app();
    struct Case {
        const char* what;
        Value value;
        const char* pattern;   // as the page prints it
        FieldType kind;        // as read back
        double number;
        const char* format;
    };
    // The numbers are compared with EXPECT_EQ, so the cell must hold the very double that the
    // literal gives: 629.0999999999999 has to come back as 629.1, not merely close to it. The
    // expected format differs from the pattern where the pattern has surplus optional places:
    // "##,###.0000" is read back as "#,###.0000" and "###.0" as "#.0".
    const Case cases[] = {
        {"noise of a sum", Value(629.0999999999999), "#,##0.00", FieldType::Double, 629.1, "#,##0.00"},
        {"noise of a product", Value(5335.200000000001), "#,##0.00", FieldType::Double, 5335.2, "#,##0.00"},
        {"rounded to the decimals shown", Value(1234.56789), "#,##0.00", FieldType::Double, 1234.57, "#,##0.00"},
        {"a rate to four decimals", Value(12.345678), "#,##0.0000", FieldType::Double, 12.3457, "#,##0.0000"},
        {"a Single as the program shows it", Value::single(7.65f), "#,##0.00", FieldType::Double, 7.65, "#,##0.00"},
        // The page formats the single-precision value 123.4499969..., not its shortest text 123.45.
        {"hours of a Single to one decimal", Value::single(123.45f), "#,##0.0", FieldType::Double, 123.4, "#,##0.0"},
        {"a half cent away from zero", Value(2.675), "#,##0.00", FieldType::Double, 2.68, "#,##0.00"},
        {"a whole count", Value::longValue(12), "#,##0", FieldType::Double, 12, "#,##0"},
        {"a negative that rounds to nothing", Value(-0.001), "#,##0.00", FieldType::Double, 0, "#,##0.00"},
        {"Null", Value(), "#,##0.00", FieldType::Empty, 0, ""},
        {"an amount shown blank", Value(QStringLiteral(" ")), "#,##0.00", FieldType::Empty, 0, ""},
        {"an amount as printed", Value(QStringLiteral("1,015.25")), "#,##0.00", FieldType::Double, 1015.25, "#,##0.00"},
        // Where the page prints no leading zero (.50), the cell shows none.
        {"half an hour printed .50", Value::single(0.5f), "###,###.00", FieldType::Double, 0.5, "#,###.00"},
        {"a rate below one printed .5000", Value(0.5), "##,###.0000", FieldType::Double, 0.5, "#,###.0000"},
        {"hours without grouping printed .5", Value(0.5), "###.0", FieldType::Double, 0.5, "#.0"},
        {"a zero printed .00", Value(0.0), "##,###,###.00", FieldType::Double, 0, "#,###.00"},
        {"a count printed ungrouped", Value::longValue(1234), "", FieldType::Double, 1234, ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AMOUNTS.xlsx"));
    rt::report::ReportControl page;
    rt::reports::SummaryWorkbook book;
    book.open(path, page);
    int row = 0;
    // Cells count from row 1 and sheets from 0. The row number is the only link between a case and
    // its cell, so the reading loop below must count the same way.
    for (const Case& c : cases) book.setNumber(++row, 1, c.value, QString::fromUtf8(c.pattern));
    ASSERT_TRUE(book.finish());
    rt::workbook::WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    row = 0;
    for (const Case& c : cases) {
        ++row;
        EXPECT_EQ(rd.cell(0, row, 1).kind(), c.kind) << c.what;
        // An Empty cell has no number to compare; the 0 in those cases is only a filler.
        if (c.kind == FieldType::Double) EXPECT_EQ(rd.cell(0, row, 1).toDouble(), c.number) << c.what;
        EXPECT_EQ(rd.numberFormat(0, row, 1), QString::fromUtf8(c.format)) << c.what;
    }
}

TEST(SummaryWorkbook, PrintsOnThePageOfTheReportsDocumentWithItsHeadsOnEveryPage)
{
    rt::test::app();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PAGE.xlsx"));
    rt::report::ReportControl page;
    // Orientation and paper size are set before StartDoc and changed again after EndDoc, before
    // the workbook is opened. The expected setup can therefore come only from the finished
    // document, not from the control's settings at that moment.
    page.setOrientation(1);
    page.setPaperSize(5);
    page.StartDoc();
    page.Text(QStringLiteral("Report Totals:"));
    page.EndDoc();
    page.setOrientation(0);   // as the end of a report sets the control back
    page.setPaperSize(1);
    rt::reports::SummaryWorkbook book;
    book.open(path, page);
    book.setHeadingRows(4, 5);
    book.setText(5, 1, QStringLiteral("Equip. #"));
    ASSERT_TRUE(book.finish());
    rt::workbook::WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    // In order: true for orientation 1, paper size 5, and heading rows 4 to 5 as given to
    // setHeadingRows.
    EXPECT_EQ(rd.printSetup(0), (rt::workbook::PrintSetup{true, 5, 4, 5}));
    EXPECT_TRUE(rd.fitsToPageWidth(0));
}

}   // namespace
