// The internal cost reports as a user drives them: by cost codes (every line at its in-house
// rate, one to three levels on landscape pages that end at 10720 twips, the workbook row for row
// with the printout and none left by a stopped run, the work table shared with the summary
// sheets); by equipment numbers (hours rounded to cents before pricing, tags past 16 bits, a
// missing rate, Cancel); by equipment within the target list (one section per printable code).

#include "summary_fixture.h"

#include "reports/billing/frmRGTEBS01.h"
#include "reports/billing/frmRGTIJC1.h"
#include "reports/equipmentsheets/frmRGTIJC2.h"
#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"
#include "support/pdftext.h"

#include <QFile>
#include <QPushButton>

using namespace bstest;
using rt::ui::vbNo;
using rt::ui::vbOK;
using rt::ui::vbYes;

namespace {

// Drives the internal cost windows from filled tables to a finished report and checks the figures
// where they end up: the drawn texts, the work table read by buffer() and, for cost codes, the
// workbook. The template takes the window class, so the aliases further down share one set of
// helpers. A test fills the site tables, calls open(), queues an answer for each message box it
// expects and then calls begin(); pending() at 0 shows that the answers were used. An hour costs
// 30 unless a usage line picks another rate or has none.
template <class W>
class InternalCostTest : public SummaryTest<W> {
protected:
    using SummaryTest<W>::siteDb;
    using SummaryTest<W>::userDb;
    void equipment(int tag, const QString& eqNo, const QString& name = QStringLiteral("Excavator"))
    {
        // The tag is written as 32 bits because tests use 40000, past the 32767 a 16-bit field can
        // hold.
        addRow(siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(tag)}, {"EQNO", eqNo}, {"RNAME", name}});
    }
    // The defaults describe a live code of group A, so a test can change one property at a time
    // and see which one keeps a code off the report.
    void target(const QString& costCode, const QString& desc, bool printMe, bool archived = false,
                const QString& group = "A")
    {
        addRow(siteDb("MAIN"), "CVLTLCC",
               {{"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"COSTCODE", costCode},
                {"Desc", desc},
                {"GROUPID", group},
                {"PRINTME", printMe},
                {"ARCHIVED", archived}});
    }
    // Counts whole texts, not parts of them: a drawn 112.50 adds nothing to a count of 2.50.
    int count(const QString& text) const { return int(this->texts().count(text)); }
    QString workbookPath() const { return QDir(this->user).filePath("RGT Internal Cost Report by PE.xlsx"); }
    QPushButton* button(rt::ui::Form& w, const char* name) const
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString pdf() const
    {
        return rt::test::pdfText(*this->win->reportControl(), QDir(this->user).filePath("cost.pdf"));
    }
};

// ---- by cost codes -----------------------------------------------------------------------------------

using CostByCodes = InternalCostTest<frmRGTIJC1>;

// Four usage lines print as three, since lines of one code are added up: 0100 has 1.5 + 2.25 =
// 3.75 h at 30 = 112.50, 0200 has 2 h = 60.00 and 0300 has 0.5 h at 50 = 25.00. The totals are
// 6.25 h and 197.50.
TEST_F(CostByCodes, OneLevelPricesEveryLineAndWritesTheWorkbookRowForRow)
{
    code("A", "0100", "Earthwork");
    code("A", "0200", "Paving", true);   // non-reimbursable codes are costed all the same
    code("A", "0300", "Drainage");
    // The last argument asks for the workbook, and a run that writes one ends in the Finished box
    // answered below.
    remember("A", " ", " ", true);
    usage({{1, "0100", "", "", 7, 1.5, "01/05/2021"},
           {2, "0100", "", "", 7, 2.25, "01/12/2021"},
           {1, "0200", "", "", 7, 2, "01/05/2021"},
           {3, "0300", "", "", 40000, 0.5, "01/19/2021", QString(), 6}});
    open();
    EXPECT_TRUE(d.visible("lblExcelFileName"));
    EXPECT_TRUE(d.text("lblExcelFileName").endsWith("RGT Internal Cost Report by PE.xlsx"));
    d.answer(vbOK, "Finished", "Spread Sheet Generated: " + workbookPath());
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(win->sheetTitle(), "Equipment Job Cost by Phase");
    EXPECT_FALSE(d.enabled("cboL1CCG"));
    EXPECT_FALSE(d.enabled("ckbCreateExcel"));

    const QStringList t = texts();
    EXPECT_TRUE(t.contains("Equipment Job Cost by Phase"));
    for (const char* s : {"3.75", "112.50", "2.00", "60.00", ".50", "25.00", "6.25", "197.50"})
        EXPECT_EQ(count(s), 1) << s;
    EXPECT_TRUE(find("Report Totals:").bold);
    EXPECT_FALSE(find("Earthwork").bold);
    EXPECT_TRUE(pdf().contains("197.50"));

    const QList<RowMap> rows = buffer();
    // The work table keeps the usage lines unmerged, four rows for three printed codes.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[3].value("COSTCODEA").toString(), "0300");
    EXPECT_EQ(rows[3].value("EQTAG").toLong(), 40000);
    EXPECT_DOUBLE_EQ(rows[3].value("IHWORKING").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(total(), 197.5);

    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(workbookPath()));
    // The report is on the last sheet. Sheets count from 0, rows and columns from 1: headings in
    // row 7, codes in rows 8 to 10, totals in row 11.
    const int s = book.sheetCount() - 1;
    EXPECT_EQ(book.cellText(s, 1, 1), "Equipment Job Cost by Phase");
    EXPECT_EQ(book.cellText(s, 3, 1), "Job Number: 100  North Tunnel");
    EXPECT_EQ(book.cellText(s, 5, 1), "From 01/03/2021 to 02/13/2021  (PE 01/09/2021 to PE 02/13/2021)");
    const QStringList head{"Phase", "Description", "Hours", "Amount"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(book.cellText(s, 7, c + 1), head[c]);
    EXPECT_EQ(book.cell(s, 8, 1), Value("0100"));   // a code stays text, its leading zero kept
    EXPECT_EQ(book.cellText(s, 8, 2), "Earthwork");
    EXPECT_EQ(book.cellText(s, 8, 3), "3.75");
    // The cell holds the bare number, so the printed 112.50 reads back as 112.5.
    EXPECT_EQ(book.cellText(s, 8, 4), "112.5");
    EXPECT_EQ(book.cell(s, 9, 1), Value("0200"));
    EXPECT_EQ(book.cell(s, 10, 1), Value("0300"));
    EXPECT_EQ(book.cellText(s, 11, 1), "Report Totals:");
    EXPECT_EQ(book.cellText(s, 11, 3), "6.25");
    EXPECT_EQ(book.cellText(s, 11, 4), "197.5");
    EXPECT_EQ(book.lastRow(s), 11);
}

// Both lines belong to level-one code 01, so one subtotal closes them: 7.5 h x 30 = 225 and 1 h x
// 30 = 30 make 255. Rows 8 and 9 are the lines, row 10 the subtotal and row 11 the totals, whose
// label sits in column 4 here and in column 1 of the one-level workbook.
TEST_F(CostByCodes, TwoLevelWorkbookCarriesEachLinesCodesAndTheSubtotalsInTheDescriptionColumn)
{
    twoLevels();
    usage({{1, "01", "012", "", 7, 7.5, "01/05/2021"}, {1, "01", "13", "", 7, 1, "01/05/2021"}});
    open();
    d.answer(vbOK, "Finished");
    begin();
    EXPECT_TRUE(texts().contains("Phase: 01 Subtotals"));
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(workbookPath()));
    const int s = book.sheetCount() - 1;
    const QStringList head{"Phase", "Area", "", "Description", "Hours", "Amount"};   // the blank head an empty cell
    for (int c = 0; c < 6; ++c) EXPECT_EQ(book.cellText(s, 7, c + 1), head[c]) << c;
    EXPECT_EQ(book.cellText(s, 8, 1), "01");
    EXPECT_EQ(book.cell(s, 8, 2), Value("012"));
    EXPECT_EQ(book.cellText(s, 8, 4), "North Area");
    EXPECT_EQ(book.cellText(s, 8, 6), "225");
    EXPECT_EQ(book.cellText(s, 9, 1), "01");
    EXPECT_EQ(book.cellText(s, 9, 2), "13");
    EXPECT_EQ(book.cellText(s, 10, 4), "Phase: 01 Subtotals");
    EXPECT_EQ(book.cellText(s, 10, 6), "255");
    EXPECT_EQ(book.cellText(s, 11, 4), "Report Totals:");
    EXPECT_EQ(book.lastRow(s), 11);
}

// Each usage line has its own code, so 34 lines are printed. The first page takes 33, and the 34th
// goes to the next page with the totals; a change to line height, headings or page limit moves
// this border.
TEST_F(CostByCodes, OneLevelPagesEndAt10720Twips)
{
    remember("A");
    QList<Usage> lines;
    // Padding to two digits makes text order equal number order, C02 before C10, so C33 and C34
    // come last.
    for (int i = 1; i <= 34; ++i)
        lines.append({1, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), "", "", 7, 1, "01/05/2021"});
    usage(lines);
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(find("C33").page, 0);
    EXPECT_EQ(find("C34").page, 1);
    EXPECT_EQ(count("Description"), 2);   // each page has its column headings
    EXPECT_EQ(find("Report Totals:").page, 1);
}

// With no usage there is no code or description to put into the group heading, which leaves the
// label and the dash. A zero prints as .00, and two of them fit the hours and the amount of the
// one totals line.
TEST_F(CostByCodes, AnEmptyThreeLevelReportNamesItsLevelOneGroupWithSeparatorsOnly)
{
    remember("A", "B", "C");
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(texts().contains("Phase:  - "));
    EXPECT_EQ(count("Report Totals:"), 1);
    EXPECT_EQ(count(".00"), 2);
}

// Yes to the missing-rate box stops the run, while No goes on. The stop also has to remove the
// workbook of an earlier run, because a file left under the same name would pass for the result of
// this one.
TEST_F(CostByCodes, AStoppedRunLeavesNoWorkbookNotEvenTheLastOne)
{
    remember("A", " ", " ", true);
    {
        // The inner block matters: QFile closes in its destructor, so the old file is written and
        // released before the run starts.
        QFile old(workbookPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last run");
    }
    usage({{1, "01", "", "", 7, 2, "01/05/2021", QString(), 5, "Z"}});
    open();
    d.answer(vbYes, "Cannot Find Rate");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    EXPECT_FALSE(QFile::exists(workbookPath()));
    EXPECT_TRUE(win->savedWorkbook().isEmpty());
}

// Both windows fill the same work table, so rows would mix if the second could start during the
// first one's fill. The callback clicks Begin on win at just that moment. The refusal must leave
// win neither running nor finished, and the same button must work once the sheet has ended.
TEST_F(CostByCodes, ASummarySheetFillingTheWorkTableRefusesBeginUntilItHasEnded)
{
    remember("A");
    // enough lines for the sheet to let the window system work during its fill
    usage(QList<Usage>(300, Usage{1, "01", "", "", 7, 1, "01/05/2021"}));
    open();
    auto sheet = std::make_unique<frmRGTEBS01>();
    sheet->strDATAPATH = site;
    sheet->strUSERPATH = user;
    sheet->lngDBTAG = 1;
    d.show(*sheet);
    bool tried = false;
    d.onDoEvents([&](int) {
        // Set before the click, because the click opens a box, and events let through meanwhile
        // could enter this callback again.
        if (tried) return;
        tried = true;
        d.answer(vbOK, "Report Already Running");
        button(*win, "cmdBegin")->click();
    });
    button(*sheet, "cmdBegin")->click();
    d.settle();
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    d.onDoEvents({});
    EXPECT_TRUE(tried);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(sheet->finished());
    EXPECT_FALSE(win->running());
    EXPECT_FALSE(win->finished());
    button(*win, "cmdBegin")->click();
    d.settle();
    EXPECT_TRUE(win->finished());
    EXPECT_EQ(win->sheetTitle(), "Equipment Job Cost by Phase");
    sheet->unload();
}

// ---- by equipment numbers ------------------------------------------------------------------------------

using CostByEquipment = InternalCostTest<frmRGTIJC2>;

// Unrounded, 7.125 h x 30 would be 213.75. With the rounded hours EX7 has 8.12 h and 243.60, EX40
// has 0.5 h and 15.00, and the totals are 8.62 h and 258.60.
TEST_F(CostByEquipment, RoundsTheHoursToCentsBeforePricingAndTotalsEachEquipment)
{
    remember(" ");
    equipment(7, "EX7", "Excavator 7");
    equipment(8, "EX8", "Idle loader");
    equipment(40000, "EX40", "Big hauler");   // a tag past 16 bits
    usage({{1, "01", "", "", 7, 7.125, "01/05/2021"},
           {2, "02", "", "", 7, 1, "01/12/2021"},
           {1, "01", "", "", 40000, 0.5, "01/05/2021"}});
    open();
    EXPECT_EQ(win->caption(), "Internal Cost Report by Equipment Numbers");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(texts().contains("Equipment Job Cost by Equipment Number"));
    EXPECT_FALSE(texts().contains("EX8"));
    const Drawn big = find("EX40"), ex7 = find("EX7"), totals = find("Report Totals:");
    // Equipment numbers sort as text, so EX40 comes before EX7.
    EXPECT_LT(big.y, ex7.y);
    EXPECT_LT(ex7.y, totals.y);
    EXPECT_TRUE(totals.bold);
    // 7.125 h is 7.12 h (half to even) at 30: 213.60, and 1 h more
    for (const char* s : {"8.12", "243.60", ".50", "15.00", "8.62", "258.60"}) EXPECT_EQ(count(s), 1) << s;
    EXPECT_TRUE(pdf().contains("258.60"));
    const QList<RowMap> rows = buffer();
    ASSERT_EQ(rows.size(), 3);
    for (const RowMap& r : rows)
        if (r.value("LDATE").toString() == "20210105" && r.value("EQTAG").toLong() == 7) {
            EXPECT_NEAR(r.value("ET").toDouble(), 7.12, 1e-6);
            EXPECT_DOUBLE_EQ(r.value("AMOUNT").toDouble(), 213.6);
        }
}

// The hours of the unpriced line still count, 2 + 1 = 3.00, but the amount is 30.00 from the
// second line alone. Each figure is drawn twice, for the equipment and in the report totals.
TEST_F(CostByEquipment, ALineWithoutARateCostsNothingWhenTheUserGoesOn)
{
    remember(" ");
    equipment(7, "EX7");
    usage({{1, "01", "", "", 7, 2, "01/05/2021", QString(), 5, "Z"}, {1, "01", "", "", 7, 1, "01/05/2021"}});
    open();
    d.answer(vbNo, "Cannot Find Rate");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(count("3.00"), 2);
    EXPECT_EQ(count("30.00"), 2);
    EXPECT_DOUBLE_EQ(total(), 30.0);
}

TEST_F(CostByEquipment, CancelDuringTheFillEndsTheReportAsStopped)
{
    remember(" ");
    equipment(7, "EX7");
    usage({{1, "01", "", "", 7, 1, "01/05/2021"}, {2, "01", "", "", 7, 1, "01/12/2021"}});
    open();
    d.onDoEvents([&](int) {
        // The same button begins and cancels, so the caption is checked to make sure that the
        // click is a Cancel.
        if (d.text("cmdBegin") == "&Cancel") d.click("cmdBegin");
    });
    begin();
    d.onDoEvents({});
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    // The stop comes before any printing. The fill may have written one of the two lines, but not
    // both.
    EXPECT_EQ(doc().pageCount(), 0);
    EXPECT_LT(buffer().size(), 2);
}

// ---- by equipment within the target list ----------------------------------------------------------------

using CostByTargetList = InternalCostTest<frmRGTIJC4>;

// A1 and A4 each get a page, in code order. If the usage of a1 were taken for A1, its section
// would show 10.125 h in place of 7.125 h.
TEST_F(CostByTargetList, PrintsASectionPerPrintableCodeOfItsGroupACodeExactly)
{
    remember(" ");
    equipment(7, "EX7");
    target("A1", "First", true);
    target("A2", "Second", true, true);         // archived
    target("A3", "Third", false);               // not to print
    target("A4", "Fourth", true, false, "B");   // entered for group B: still group A's code
    usage({{1, "A1", "", "", 7, 7.125, "01/05/2021"},
           {1, "a1", "", "", 7, 3, "01/05/2021"},   // another code by its case
           {1, "A2", "", "", 7, 2, "01/05/2021"},
           {1, "A3", "", "", 7, 2, "01/05/2021"}});
    open();
    EXPECT_TRUE(d.visible("cmdTarget"));
    begin();
    EXPECT_FALSE(d.visible("cmdTarget"));
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(find("Job Number: 100  North Tunnel      Phase: A1 - First").page, 0);
    EXPECT_EQ(find("Job Number: 100  North Tunnel      Phase: A4 - Fourth").page, 1);
    EXPECT_EQ(count("Report Totals:"), 2);
    // hours as stored: 7.125 h at 30 is 213.75
    EXPECT_EQ(count("213.75"), 2);
    EXPECT_EQ(find("EX7").page, 0);
    EXPECT_EQ(count(".00"), 2);        // the section without usage
    // The table is emptied for each section, and A4, the last, has no usage; a row here would be
    // left over from A1.
    EXPECT_TRUE(buffer().isEmpty());   // the lines of the last section
}

// Section A1 prints, then emptying the table for A4 fails because the database file is gone. The
// printed page stays, and the run must end as stopped, not hang as running.
TEST_F(CostByTargetList, AWorkTableThatCannotBeEmptiedEndsTheReportAsStoppedKeepingTheSectionsPrinted)
{
    remember(" ");
    equipment(7, "EX7");
    target("A1", "First", true);
    target("A4", "Fourth", true);
    usage({{1, "A1", "", "", 7, 2, "01/05/2021"}});
    open();
    // the user's database goes missing once the first section is printed
    const QString away = userDb() + ".away";
    d.onDoEvents([&](int) {
        // The callback can run many times. Before the first page it is too early, and once the
        // renamed file exists the work is done.
        if (QFile::exists(away) || doc().pageCount() == 0) return;
        ASSERT_TRUE(QFile::rename(userDb(), away));
        d.answer(vbOK, "Error: qvZap");
    });
    begin();
    d.onDoEvents({});
    // The file gets its name back before the window closes, so that whatever follows finds the
    // database in place.
    ASSERT_TRUE(QFile::rename(away, userDb()));
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_FALSE(win->running());
}

TEST_F(CostByTargetList, TheTargetListNeedsAValidSelection)
{
    open();
    d.answer(vbOK, "Error Detected", "Cannot Display List. Invalid Company/Job Number or Period Ending Detected.");
    d.click("cmdTarget");
    EXPECT_EQ(d.pending(), 0);
}

}   // namespace

// The internal cost report's workbook of the table of every workbook (workbooks_test.cpp): two
// levels, a code whose description is blank, an area of half an hour.
std::unique_ptr<WrittenWorkbook> bstest::internalCostWorkbook()
{
    // The three lines cost 225, 30 and 15, so the subtotal and the report totals both come to 9 h
    // and 270.
    struct Run : FixtureRun<CostByCodes> {
        QString workbook() const override { return win->savedWorkbook(); }
        const rt::report::Document& pages() const override { return doc(); }
        void write()
        {
            twoLevels(QStringLiteral(" "));
            code("B", "14", "East Area");
            usage({{1, "01", "012", "", 7, 7.5, "01/05/2021"},
                   {1, "01", "13", "", 7, 1, "01/05/2021"},
                   {1, "01", "14", "", 7, 0.5, "01/05/2021"}});
            open();
            d.answer(vbOK, "Finished");
            begin();
        }
    };
    return written<Run>();
}
