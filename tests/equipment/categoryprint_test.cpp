// The category printouts and the master rate list workbook: 37 categories on a page of the list,
// the texts of rates and dated sets, the master list's orientation, and the workbook's rows read
// back whether "Print Rates?" is ticked or not.

#include "categoryprint_fixture.h"

#include "equipment/frmRGTCC02.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/pathtext.h"
#include "platform/workbook/workbook.h"

using namespace eqtest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

TEST_F(CategoryPrintTest, ThirtySevenCategoriesFillAPageOfTheList)
{
    for (int n = 1; n <= 38; ++n) category(n, QStringLiteral("%1").arg(n, 6), QStringLiteral("Category %1").arg(n));
    openPrint();
    d.click("cmdPrintList");
    ASSERT_TRUE(win->finished());
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_TRUE(texts(0).contains("Acme Builders"));
    EXPECT_TRUE(texts(0).contains("Job Number: 100  North Tunnel"));
    EXPECT_TRUE(texts(0).contains("Category 37"));
    EXPECT_FALSE(texts(0).contains("Category 38"));
    EXPECT_TRUE(texts(1).contains("Category 38"));
    EXPECT_FALSE(d.visible("cmdPrintMaster"));
    EXPECT_FALSE(d.visible("cmdGenerateSS"));
}

TEST_F(CategoryPrintTest, RatesPrintAsTextsAndEachDatedSetAsALine)
{
    rates();
    openPrint();
    d.click("ckbPrintRates");
    d.click("cmdPrintAll");
    ASSERT_TRUE(win->finished());
    // One category a page; the category without subcategories says so.
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(doc().pages()[0].width, 15840);
    const QStringList t = texts(0);
    EXPECT_TRUE(t.contains("Category Code:      LD")) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains(".50"));
    EXPECT_TRUE(t.contains("1,234.50"));
    EXPECT_TRUE(t.contains("1.00"));
    EXPECT_FALSE(t.contains("0") || t.contains(".00") || t.contains("0.00"));
    // The rate row, then its sets by starting date, each with the row's rate code.
    EXPECT_EQ(t.filter("Rates Starting with Date: ").size(), 2);
    EXPECT_LT(t.indexOf("Rates Starting with Date: 01/01/2021"), t.indexOf("Rates Starting with Date: 06/01/2021"));
    EXPECT_EQ(t.count("H"), 3);
    EXPECT_EQ(t.count("LOADER"), 3);
    EXPECT_TRUE(texts(1).contains("Cannot Find Any Subcategory Codes"));
}

TEST_F(CategoryPrintTest, TheMasterListIsLandscapeOnlyWithRates)
{
    rates();
    for (bool withRates : {true, false}) {
        openPrint();
        if (withRates) d.click("ckbPrintRates");
        d.click("cmdPrintMaster");
        ASSERT_TRUE(win->finished());
        ASSERT_EQ(doc().pageCount(), 1);
        EXPECT_EQ(doc().pages()[0].width, withRates ? 15840 : 12240);
        const QStringList t = texts(0);
        EXPECT_TRUE(t.contains("Category Code:     LD  Loaders")) << t.join("|").toStdString();
        EXPECT_TRUE(t.contains("Category Codes and Related Subcategories"));
        EXPECT_EQ(t.contains("Billing Rate - Single Shift"), withRates);
        EXPECT_EQ(t.contains(".50"), withRates);
        win->unload();
    }
}

TEST_F(CategoryPrintTest, TheWorkbookHasEveryRateColumnWhateverPrintRatesSays)
{
    rates(7);
    for (bool ticked : {false, true}) {
        openPrint(7, "Seven Co  ");
        if (ticked) d.click("ckbPrintRates");
        d.answer(vbOK, "Finished");
        d.click("cmdGenerateSS");
        EXPECT_EQ(d.lastBox().text, "Spread Sheet Generated: " + rt::ui::pathText(win->workbookPath()));
        EXPECT_TRUE(win->workbookPath().endsWith("/Master List of Equipment Category and Subcategory Rates.xlsx"));
        rt::workbook::WorkbookReader book;
        ASSERT_TRUE(book.open(win->workbookPath()).ok());
        EXPECT_EQ(book.cellText(0, 1, 1), "Master List of Equipment Category and Subcategory Rates");
        EXPECT_EQ(book.cellText(0, 2, 1), "Company Number: 7  Seven Co");
        EXPECT_EQ(book.cellText(0, 3, 1), "Job Number: 100  North Tunnel");
        EXPECT_EQ(book.cellText(0, 5, 6), "1 to 1 Rate");
        EXPECT_EQ(book.cellText(0, 5, 16), "Invoice Code");
        // The rate row and its two sets; the category shows on its first row only.
        EXPECT_EQ(book.cellText(0, 6, 1), "    LD");
        // Rates are numbers; a rate of 0 is the blank the printout shows.
        EXPECT_EQ(book.cell(0, 6, 6), Value(0.5));
        EXPECT_EQ(book.numberFormat(0, 6, 6), "#,###.00");   // shown as printed: .50
        EXPECT_EQ(book.cell(0, 6, 7), Value(1234.5));
        EXPECT_EQ(book.numberFormat(0, 6, 7), "#,##0.00");   // 1,234.50
        EXPECT_TRUE(book.cell(0, 6, 8).isNull());            // a blank rate: an empty cell
        EXPECT_EQ(book.cellText(0, 7, 1), "");
        EXPECT_TRUE(book.cell(0, 7, 3).isNull());   // the subcategory a dated set leaves blank: an empty cell
        EXPECT_EQ(book.cellText(0, 7, 4), "Rates Starting with Date: 01/01/2021");
        EXPECT_EQ(book.cellText(0, 8, 5), "H");
        EXPECT_EQ(book.cellText(0, 8, 16), "LOADER");
        EXPECT_EQ(book.cellText(0, 9, 1), "    XX");
        EXPECT_EQ(book.cellText(0, 9, 4), "Cannot Find Any Subcategory Codes");
        EXPECT_EQ(book.lastRow(0), 9);
        EXPECT_FALSE(d.visible("cmdPrintList"));
        EXPECT_EQ(d.text("lblProcess"), "Spread Sheet Generated.");
        d.click("CmdExit");
        EXPECT_FALSE(win->isLoaded());
    }
}

TEST_F(CategoryPrintTest, AWorkbookThatCannotBeWrittenIsAMessageAndTheWindowStillCloses)
{
    openPrint();
    win->strUSERPATH = QDir(site).filePath("no such folder");
    d.answer(vbOK, "Spread Sheet Not Generated");
    d.click("cmdGenerateSS");
    EXPECT_EQ(d.text("lblProcess"), "Spread Sheet NOT Generated.");
    d.click("CmdExit");
    EXPECT_FALSE(win->isLoaded());
}

}   // namespace
