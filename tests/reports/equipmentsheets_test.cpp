// The equipment summary windows as a user drives them: by equipment number (day tiers, the
// reimbursable lines of a date range, the period endings of the dates, missing rates, totals, the
// workbook), by cost-code group (second quantity, code checks, sections), by target list (sections,
// a work table that cannot be emptied) and by target list and group (range order, workbook rows),
// and one run at a time on the user's work table.

#include "summary_fixture.h"

#include "costs/frmCVLTLCC.h"
#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"
#include "print/worktable.h"
#include "reports/equipmentsheets/frmRGTEBS04.h"
#include "reports/equipmentsheets/frmRGTEBS05.h"
#include "reports/equipmentsheets/frmRGTEBS06.h"
#include "reports/equipmentsheets/frmRGTEBS09.h"
#include "support/othertool.h"
#include "support/pdftext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <type_traits>

using namespace bstest;
using rt::ui::vbNo;
using rt::ui::vbOK;
using rt::ui::vbYes;

namespace {

// The equipment summaries' job site: the fixture's, with equipment 7 "EX7" and 8 "EX8", category 1
// "EXC" and a target list; the user remembers 01/04/2021 to 02/13/2021 and tags 1 to 6.
template <class W>
class EquipmentTest : public SummaryTest<W> {
protected:
    using SummaryTest<W>::siteDb;
    using SummaryTest<W>::userDb;
    void SetUp() override
    {
        SummaryTest<W>::SetUp();
        for (int tag : {7, 8})
            addRow(siteDb("CVLRGT"), "EQUIPMENT",
                   {{"EQTAG", i32(tag)},
                    {"EQNO", QStringLiteral("EX%1").arg(tag)},
                    {"RNAME", QStringLiteral("Excavator %1").arg(tag)}});
        // The fixture's usage lines carry no category tag: category 0.
        addRow(siteDb("CVLRGT"), "CATCODES", {{"CATTAG", i16(0)}, {"CATCODE", "EXC"}, {"CATNAME", "Excavators"}});
        this->code("A", "01", "Earthwork");
        this->code("A", "02", "Paving", true);
        this->code("B", "12", "North Area");
        this->code("B", "13", "South Area");
        this->code("C", "100", "Haul");
        sizes();
    }
    void job(bool method2)
    {
        SummaryTest<W>::job(method2);
        sizes();
    }
    // The job's codes are of type "C", two characters in groups A and B and three in C.
    void sizes()
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("MAIN")).openRecordset(QStringLiteral("JOBLIST"));
        rs.edit();
        for (const char* t : {"CCTYPEA", "CCTYPEB", "CCTYPEC"})
            rs[QString::fromLatin1(t)].setValue(QStringLiteral("C"));
        rs[QStringLiteral("CCSIZEA")].setValue(i16(2));
        rs[QStringLiteral("CCSIZEB")].setValue(i16(2));
        rs[QStringLiteral("CCSIZEC")].setValue(i16(3));
        rs.update();
        ws.close();
    }
    // The remembered selection of job-site tag 1.
    void remember(const Row& more = {}, const QDate& begin = QDate(2021, 1, 4), const QDate& end = QDate(2021, 2, 13))
    {
        Row row{{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"FPETAG", i16(1)},
                {"LPETAG", i16(6)},
                {"BDATE", Value(rt::db::DateTime::fromDate(begin))},
                {"EDATE", Value(rt::db::DateTime::fromDate(end))}};
        row.append(more);
        addRow(userDb(), "RGTSETTINGS", row);
    }
    void target(const QString& code, const QString& desc, bool print = true, bool archived = false)
    {
        addRow(siteDb("MAIN"), "CVLTLCC",
               {{"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"COSTCODE", code},
                {"Desc", desc},
                {"GROUPID", "A"},
                {"PRINTME", print},
                {"ARCHIVED", archived}});
    }
    QList<RowMap> ebs(const char* table = "EBSBUFFER") const { return rowsOf(userDb(), table); }
    QString pdf() const
    {
        return rt::test::pdfText(*this->win->reportControl(), QDir(this->user).filePath("sheet.pdf"));
    }
    int count(const QString& text) const { return int(this->texts().count(text)); }
};

using ByEquipment = EquipmentTest<frmRGTEBS04>;

// ---- by equipment number ----------------------------------------------------------------------------

struct SheetTierCase {
    int inRange;   // "SS" lines of ET 1 in the report's dates
    int outside;   // more lines of the equipment on the job outside the dates
    const char* tier;
    const char* lineAmount;
    int amounts;   // cells showing lineAmount (the rate column shows it too for daily lines)
    const char* total;
};
void PrintTo(const SheetTierCase& c, std::ostream* os) { *os << c.inRange << "+" << c.outside; }

class EquipmentDayTiers : public ByEquipment, public ::testing::WithParamInterface<SheetTierCase> {};

TEST_P(EquipmentDayTiers, TheEquipmentsDayCountChoosesTheTierAndEachLineIsChargedForItsOwnDay)
{
    job(true);
    remember();
    QList<Usage> lines;
    for (int i = 0; i < GetParam().inRange; ++i)
        lines.append({1 + (i % 40 + 1) / 7, "01", "12", "100", 7, 1,
                      QDate(2021, 1, 4).addDays(i % 40).toString("MM/dd/yyyy"), "SS"});
    for (int i = 0; i < GetParam().outside; ++i) lines.append({1, "01", "12", "100", 7, 1, "01/03/2021", "SS"});
    usage(lines);
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(count(GetParam().tier), GetParam().inRange);
    EXPECT_EQ(count(GetParam().lineAmount), GetParam().amounts);
    EXPECT_EQ(count(GetParam().total), 2);   // the equipment's and the report's totals
    EXPECT_EQ(count("Rate Code"), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, EquipmentDayTiers,
                         ::testing::Values(SheetTierCase{5, 0, "Daily", "125.50", 10, "627.50"},
                                           SheetTierCase{6, 0, "Weekly", "100.00", 6, "600.00"},
                                           SheetTierCase{5, 1, "Weekly", "100.00", 5, "500.00"},
                                           SheetTierCase{40, 0, "Monthly", "98.63", 40, "3,945.20"}));

TEST_F(ByEquipment, ListsTheReimbursableLinesOfTheDatesPerEquipment)
{
    remember();
    code("B", "14", "Closed Area");
    usage({{1, "01", "12", "100", 8, 2, "01/04/2021"},   // the begin date
           {6, "01", "13", "100", 7, 1, "02/13/2021"},   // the end date
           {6, "01", "13", "100", 7, 1, "02/08/2021"},
           {1, "02", "12", "100", 7, 5, "01/05/2021"},                   // group A non-reimbursable: left out
           {1, "01", "12", "100", 7, 9, "01/03/2021"},                   // in the first period, before the dates
           {6, "01", "12", "100", 7, 9, "02/14/2021"},                   // after the dates
           {2, "01", "12", "100", 7, 3, "01/12/2021", QString(), 9}});   // no such subcategory
    open();
    begin();
    const QList<RowMap> rows = ebs();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    const QString text = pdf();
    EXPECT_TRUE(text.contains("Equipment Billing Summary Sheet by Equipment Number"));
    EXPECT_TRUE(text.contains("Report Totals:"));
    EXPECT_EQ(count("From 01/04/2021 thru  02/13/2021"), 1);
    // equipment 7: 45.10 + 45.10 + nothing for the line without its subcategory; equipment 8: 90.20
    EXPECT_EQ(count("Excavator 7"), 1);
    EXPECT_EQ(count("??????"), 1);
    EXPECT_EQ(count("90.20"), 3);    // the line and the totals of equipment 8, and 7's total
    EXPECT_EQ(count("180.40"), 1);   // the report
    EXPECT_EQ(count("Equipment Totals:"), 2);
    EXPECT_EQ(count("1 to 1"), 4);
}

TEST_F(ByEquipment, AmountTotalsKeepTheirCentsPastWhereSinglePrecisionLosesThem)
{
    remember();
    addRow(siteDb("CVLRGT"), "SUBCATS", {{"SCTAG", i16(9)}, {"CATTAG", i16(1)}, {"SUBCAT", "  BIG"}});
    addRow(siteDb("CVLRGT"), "SCRATES",
           {{"SCTAG", i16(9)}, {"RATECODE", "A"}, {"SCDTAG", i16(9)}, {"HOURLY", Value::single(180.01)}});
    QList<Usage> lines;
    for (int i = 0; i < 1000; ++i) lines.append({1, "01", "12", "100", 7, 1, "01/05/2021", QString(), 9});
    usage(lines);
    float single = 0;
    for (int i = 0; i < 1000; ++i) single += float(180.01);
    ASSERT_NE(QString::number(double(single), 'f', 2), "180010.00");   // the fault this guards against
    open();
    begin();
    EXPECT_EQ(count("180,010.00"), 2);
}

// A usage value another tool left unreadable costs its own line alone: the sheet's batches write
// only its work table, so the read gets the box and the default, told with no transaction open.
TEST_F(ByEquipment, AnUnreadableUsageValueCostsItsLineAloneAndTheSheetFinishes)
{
    remember();
    usage({{1, "01", "12", "100", 7, 2, "01/05/2021"}, {1, "01", "12", "100", 8, 2, "01/05/2021"}});
    ASSERT_EQ(rt::test::writeAsOtherTool(siteDb("CVLRGT"), R"(UPDATE "ETLIST" SET "ET"='abc' WHERE "ETTAG"=1)"),
              QString());
    open();
    d.onBox([](const rt::test::BoxRecord&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); });
    d.answer(vbOK, "qv NullCheck Error");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(ebs().size(), 2);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(count("90.20"), 3);   // equipment 8's line and totals, and the report's
}

TEST_F(ByEquipment, AMissingRateAsksAndNoPricesTheLineAtNothingWhileYesStops)
{
    remember();
    usage({{1, "01", "12", "100", 7, 2, "01/05/2021", QString(), 5, "Z"}, {1, "01", "12", "100", 8, 2, "01/05/2021"}});
    open();
    d.answer(vbNo, "Cannot Find Rate");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(count("90.20"), 3);   // the priced line, its equipment and the report
    EXPECT_EQ(count("-2.22"), 0);
    EXPECT_EQ(ebs().value(0).value("EQRATE").toDouble(), 0.0);

    win->unload();
    open();
    d.answer(vbYes, "Cannot Find Rate");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(doc().pageCount(), 0);
}

struct SheetDateCase {
    QDate begin;
    const char* message;   // "" when Begin runs
};
void PrintTo(const SheetDateCase& c, std::ostream* os) { *os << c.begin.toString("MM/dd/yyyy").toStdString(); }

class EquipmentBeginDates : public ByEquipment, public ::testing::WithParamInterface<SheetDateCase> {};

TEST_P(EquipmentBeginDates, TakeTheDateToAPeriodEndingWithinThirteenDays)
{
    remember({}, GetParam().begin);
    open();
    const bool refused = *GetParam().message != 0;
    if (refused) d.answer(vbOK, "Cannot Continue", GetParam().message);
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), refused ? "&Begin" : "&Max View");
}

INSTANTIATE_TEST_SUITE_P(Dates, EquipmentBeginDates,
                         ::testing::Values(SheetDateCase{QDate(2021, 1, 9), ""}, SheetDateCase{QDate(2020, 12, 27), ""},
                                           SheetDateCase{
                                               QDate(2020, 12, 26),
                                               "Cannot Find a Period Ending Date for Beginning date: 12/26/2020"}));

TEST_F(ByEquipment, TheWorkbookHoldsEveryPrintedRowCellByCell)
{
    remember({{"RGTMAKEEXCELEBS04", i16(1)}});
    usage({{1, "01", "12", "100", 7, 2, "01/05/2021"}, {1, "01", "12", "100", 8, 1, "01/06/2021"}});
    open();
    const QString written = QDir(user).filePath("Equipment Billing Summary Sheet by Equipment Number.xlsx");
    d.answer(vbOK, "Finished", "Spread Sheet Generated: " + written);
    begin();
    EXPECT_EQ(d.pending(), 0);
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written));
    const QStringList expected[] = {{"Equipment Billing Summary Sheet by Equipment Number"},
                                    {"Date Range: From 01/04/2021 thru  02/13/2021"},
                                    {},
                                    {"Date", "Equip. #", "Description", "Category", "Description", "Subcategory",
                                     "Description", "Rate Code", "Rate Type", "Shift Code", "Rate", "Hours", "Amount"},
                                    {"01/05/2021", "EX7", "Excavator 7", "EXC", "Excavators", "EXC1", "", "A", "1 to 1",
                                     "", "45.10", "2.00", "90.20"},
                                    {"", "", "Equipment Totals:", "", "", "", "", "", "", "", "0.00", "2.00", "90.20"},
                                    {"", "", "", "", "", "", "", "", "", "", "0.00", "0.00", "0.00"},
                                    {"01/06/2021", "EX8", "Excavator 8", "EXC", "Excavators", "EXC1", "", "A", "1 to 1",
                                     "", "45.10", "1.00", "45.10"},
                                    {"", "", "Equipment Totals:", "", "", "", "", "", "", "", "0.00", "1.00", "45.10"},
                                    {"", "", "Report Totals:", "", "", "", "", "", "", "", "0.00", "3.00", "135.30"}};
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < expected[r].size(); ++c) {
            QString cell = book.cellText(0, r + 1, c + 1).trimmed();
            if (r >= 4 && c >= 10) cell = QString::number(cell.toDouble(), 'f', 2);   // numbers
            EXPECT_EQ(cell, expected[r][c]) << "row " << r + 1 << " column " << c + 1;
        }
}

TEST_F(ByEquipment, ASecondWindowsBeginWhileTheFirstFillsTheWorkTableIsRefused)
{
    remember();
    QList<Usage> lines;
    for (int i = 0; i < 600; ++i) lines.append({1, "01", "12", "100", 7, 1, "01/05/2021"});
    usage(lines);
    target("01", "Earthwork");
    open();
    frmRGTEBS06 second;
    second.strDATAPATH = site;
    second.strUSERPATH = user;
    second.lngDBTAG = 1;
    d.onDoEvents([&](int n) {
        if (n != 1) return;
        d.answer(vbOK, "Report Already Running");
        d.show(second);
        QTest::mouseClick(second.findChild<QPushButton*>("cmdBegin"), Qt::LeftButton);
    });
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_FALSE(second.running() || second.finished());
    EXPECT_TRUE(win->finished());
    EXPECT_FALSE(win->stopRequested());
    EXPECT_EQ(ebs().size(), 600);
    second.unload();
}

// ---- by cost-code group -----------------------------------------------------------------------------

using ByGroup = EquipmentTest<frmRGTEBS05>;

TEST_F(ByGroup, TheQuantityAddsTheSecondOneAndEachCodeIsASectionWithItsTotals)
{
    remember({{"EBSOPTION", i16(1)}, {"EBS7CCGROUP", i16(1)}});
    addRow(siteDb("CVLRGT"), "SUBCATS", {{"SCTAG", i16(9)}, {"CATTAG", i16(1)}, {"SUBCAT", "  BIG"}});
    addRow(siteDb("CVLRGT"), "SCRATES",
           {{"SCTAG", i16(9)}, {"RATECODE", "A"}, {"SCDTAG", i16(9)}, {"HOURLY", Value::single(41.15)}});
    usage({{1, "01", "12", "100", 7, 3, "01/05/2021"}, {1, "01", "13", "100", 8, 30, "01/06/2021", QString(), 9}});
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset("ETLIST");
        rs.setIndex("ETTAG");
        rs.seek("=", {i32(1)});
        rs.edit();
        rs["st"].setValue(Value::single(2));
        rs.update();
        ws.close();
    }
    open();
    EXPECT_EQ(d.text("optCCGROUP", 1), "Area");
    EXPECT_EQ(d.text("txtBCOSTCODE").trimmed(), "12");
    EXPECT_EQ(d.text("txtECOSTCODE").trimmed(), "13");
    d.click("optRGTEBS0", 1);   // a job found offers the subtotal by equipment first
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(count("5.00"), 3);       // ET 3 + st 2: line, day, code
    EXPECT_EQ(count("225.50"), 3);     // 5 x 45.10: line, day, code
    EXPECT_EQ(count("1,234.50"), 3);   // 30 x 41.15
    EXPECT_EQ(count("Daily Totals:"), 2);
    EXPECT_EQ(count("Costcode Totals:"), 2);
    EXPECT_EQ(count("1,460.00"), 1);   // the report
    EXPECT_EQ(count("Area: 12 - North Area "), 1);
    EXPECT_EQ(count("Hours"), 1);
}

TEST_F(ByGroup, AnEmptyBeginningCodeIsReportedOnBeginsFocusAndAgainByBegin)
{
    remember({{"EBS7CCGROUP", i16(2)}});
    open();
    EXPECT_EQ(d.text("txtBCOSTCODE"), "100");
    win->findChild<QLineEdit*>("txtBCOSTCODE")->setText("");
    // Begin takes the focus (its check fails and hands the focus back), then its access key
    d.answer(vbOK, "Invalid Cost Code", "Beginning Cost Code is Empty. Cannot Print Report.");
    win->findChild<QPushButton*>("cmdBegin")->setFocus();
    d.settle();
    EXPECT_EQ(d.focused(), "txtBCOSTCODE");
    d.answer(vbOK, "Cannot Continue", "Beginning Cost Code is Empty. Cannot Print Report.");
    win->findChild<QPushButton*>("cmdBegin")->click();
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_EQ(rowsOf(userDb(), "RGTSETTINGS").value(0).value("EBS7CCGROUP").toInteger(), 2);   // nothing saved
}

TEST_F(ByGroup, ADayTierJobCountsAnEquipmentsDaysUnderEachCodeApart)
{
    job(true);
    remember();
    QList<Usage> lines;
    for (int i = 0; i < 3; ++i) lines.append({1, "01", "12", "100", 7, 1, "01/05/2021", "SS"});
    for (int i = 0; i < 30; ++i) lines.append({2, "02", "12", "100", 7, 1, "01/12/2021", "SS"});
    usage(lines);
    open();
    EXPECT_FALSE(d.visible("optRGTEBS0", 0));
    EXPECT_FALSE(d.visible("optRGTEBS0", 1));
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(count("Daily"), 3);
    EXPECT_EQ(count("Monthly"), 30);
    EXPECT_EQ(count("Rate Code"), 0);
    EXPECT_EQ(rowsOf(userDb(), "RGTSETTINGS").value(0).value("EBSOPTION").toInteger(), 0);
}

// ---- both sheets by equipment number and by cost-code group ---------------------------------------

template <class W>
class EquipmentWorkbooks : public EquipmentTest<W> {
};
using EquipmentWorkbookWindows = ::testing::Types<frmRGTEBS04, frmRGTEBS05>;
TYPED_TEST_SUITE(EquipmentWorkbooks, EquipmentWorkbookWindows);

// The workbook reads as the sheet does: rate and amount to cents and the hours to the decimals the
// sheet prints them with, in columns wide enough for every value and heading; an equipment named
// "1001" of the model "320" as text; a rate the sheet prints blank (on a totals line) an empty cell.
TYPED_TEST(EquipmentWorkbooks, AmountsAndHoursAsPrintedInColumnsWideEnoughAndNamesAsText)
{
    constexpr bool byEquipment = std::is_same_v<TypeParam, frmRGTEBS04>;
    this->remember({{"RGTMAKEEXCELEBS04", i16(1)}, {"EBS7CCGROUP", i16(1)}});
    addRow(this->siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(11)}, {"EQNO", "1001"}, {"RNAME", "320"}});
    this->usage({{1, "01", "12", "100", 11, 629.1, "01/05/2021"}, {1, "01", "12", "100", 7, 2, "01/06/2021"}});
    this->d.answer(vbOK, "Finished");
    this->open();
    this->begin();
    EXPECT_EQ(this->d.pending(), 0);
    EXPECT_EQ(this->count("28,372.41"), 2);   // the line and the equipment's totals
    EXPECT_EQ(this->count(byEquipment ? "629.1" : "629.10"), 2);
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(this->win->savedWorkbook()));
    int line = 0, totals = 0;
    for (int r = 5; r <= book.lastRow(0); ++r) {
        if (!line && book.cell(0, r, 2) == Value("1001")) line = r;
        if (line && !totals && book.cellText(0, r, 3).contains("Totals:")) totals = r;
    }
    ASSERT_GT(line, 0);
    ASSERT_GT(totals, line);
    const struct {
        int col;
        Value value;
        const char* format;
    } cells[] = {
        {3, Value("320"), ""},
        {11, Value(45.1), "#,###.00"},
        {12, Value(629.1), byEquipment ? "#,###.0" : "#,###.00"},
        {13, Value(28372.41), "#,###.00"},
    };
    for (const auto& c : cells) {
        const Value v = book.cell(0, line, c.col);
        // a text as it is, but for the blanks the sheet by group pads a name to its 35 characters with
        if (c.value.isText())
            EXPECT_EQ(v.isText() ? v.toString().trimmed() : v.toString(), c.value.toString()) << "column " << c.col;
        else EXPECT_EQ(v, c.value) << "column " << c.col;
        EXPECT_EQ(book.numberFormat(0, line, c.col), QLatin1String(c.format)) << "column " << c.col;
    }
    EXPECT_TRUE(book.cell(0, totals, 11).isNull());
    EXPECT_EQ(book.cell(0, totals, 12), Value(629.1));
    EXPECT_EQ(book.cell(0, totals, 13), Value(28372.41));
    EXPECT_EQ(unfitColumns(book, 0, 4, 13).join("; ").toStdString(), "");
    EXPECT_GE(book.columnWidth(0, 1), 10);   // "01/05/2021"
    EXPECT_GE(book.columnWidth(0, 13), 9);   // "28,372.41"
}

// ---- by target list ---------------------------------------------------------------------------------

using ByTarget = EquipmentTest<frmRGTEBS06>;

TEST_F(ByTarget, EachTargetCodeToPrintIsASectionOfItsReimbursableLines)
{
    remember();
    addRow(siteDb("MAIN"), "CCCLIST",
           {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEC", "200"}, {"DESCC", "Closed"}, {"NONREIM", true}});
    target("01", "Earthwork");
    target("02", "Paving", false);
    target("03", "Archived", true, true);
    target("04", "Empty");
    usage({{1, "01", "12", "100", 7, 2, "01/05/2021"},
           {2, "01", "13", "100", 8, 1, "01/12/2021"},
           {2, "02", "13", "100", 8, 1, "01/12/2021"},
           {2, "01", "13", "200", 8, 4, "01/12/2021"}});   // group C non-reimbursable
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(count("Job Number: 100  North Tunnel      Phase: 01 - Earthwork"), 1);
    EXPECT_EQ(count("Job Number: 100  North Tunnel      Phase: 04 - Empty"), 1);
    EXPECT_EQ(count("From 01/03/2021 to 02/13/2021  (PE 01/09/2021 to PE 02/13/2021)"), 2);
    EXPECT_EQ(count("135.30"), 1);   // the first section's report totals
    EXPECT_EQ(count("Report Totals:"), 2);
}

TEST_F(ByTarget, AWorkTableThatCannotBeEmptiedEndsTheRunAsStopped)
{
    remember();
    target("01", "Earthwork");
    target("04", "Empty");
    usage({{1, "01", "12", "100", 7, 2, "01/05/2021"}});
    open();
    // Once the first section is printed the user's database goes missing, so the second section's
    // work table cannot be emptied.
    const QString away = userDb() + ".away";
    d.onDoEvents([&](int) {
        if (QFile::exists(away) || doc().pageCount() == 0) return;
        ASSERT_TRUE(QFile::rename(userDb(), away));
        d.answer(vbOK, "Error: qvZap");
    });
    begin();
    ASSERT_TRUE(QFile::rename(away, userDb()));
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(win->finished());
    EXPECT_FALSE(win->running());
}

TEST_F(ByTarget, TheTargetListButtonOpensTheListOfTheChosenGroup)
{
    remember({{"RGTTLCCGROUP", i16(1)}});
    open();
    EXPECT_TRUE(d.text("optRGTTLCCGROUP", 1).contains("B"));
    d.click("cmdTarget");
    frmCVLTLCC* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmCVLTLCC*>(w); p && p->isLoaded()) list = p;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->strGroupID, "B");
    EXPECT_EQ(list->strDATAPATH, site);
    EXPECT_EQ(list->lngDBTAG, 1);
    list->unload();
}

// ---- by target list and cost-code group --------------------------------------------------------------

using ByTargetGroup = EquipmentTest<frmRGTEBS09>;

TEST_F(ByTargetGroup, AnEndingCodeBelowTheBeginningCodeIsRefused)
{
    remember();
    open();
    EXPECT_EQ(d.text("optCCGROUP", 0), "Area");
    d.type("txtBCOSTCODE", "13");
    d.answer(vbOK, "Invalid Cost Codes",
             "Cost Codes Out of Sequence. Ending Cost Code is Less Than Beginning Cost Code.");
    d.type("txtECOSTCODE", "12");
    // The check as Begin takes the focus; the click that follows still runs, on the codes accepted,
    // and finds nothing.
    d.answer(vbOK, "No Data Found", "No Data Found for Company # 1, Job # 100, 01/04/2021 thru 02/13/2021.");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_EQ(rowsOf(userDb(), "EBS09BUFFER").size(), 0);
}

// A run that finds nothing says so and no more: the workbook of an earlier run stays as it was.
TEST_F(ByTargetGroup, ARunThatFindsNothingLeavesThePreviousWorkbook)
{
    remember({{"RGTEBS07MAKEEXCEL", i16(1)}});
    target("01", "Earthwork");
    const QString name = "Equipment Billing Summary Sheet by CC Group with Target List.xlsx";
    leaveUserFile(name, "an earlier run's workbook");
    open();
    d.answer(vbOK, "No Data Found");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(userFile(name), "an earlier run's workbook");
    EXPECT_TRUE(win->savedWorkbook().isEmpty());
}

TEST_F(ByTargetGroup, EveryPrintedRowIsWrittenAlsoUnderACodeWithoutDescription)
{
    remember({{"RGTEBS07MAKEEXCEL", i16(1)}});
    code("B", "11", " ");
    target("01", "Earthwork");
    usage({{1, "01", "11", "100", 7, 2, "01/05/2021"}, {1, "02", "12", "100", 7, 2, "01/05/2021"}});
    open();
    const QString written = QDir(user).filePath("Equipment Billing Summary Sheet by CC Group with Target List.xlsx");
    d.answer(vbOK, "Finished", "Spread Sheet Generated: " + written);
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(count("Phase: 01 - Earthwork"), 1);
    EXPECT_EQ(count("Area: 11 -  "), 1);
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written));
    EXPECT_EQ(book.cellText(0, 1, 1), "Equipment Billing Summary Sheet by CC Group with Target List");
    EXPECT_EQ(book.cellText(0, 5, 14), "Amount");
    // row 6 stands for the code line
    EXPECT_EQ(book.cell(0, 7, 1), Value("01"));   // codes stay text
    EXPECT_EQ(book.cell(0, 7, 3), Value("11"));
    EXPECT_EQ(book.cell(0, 7, 5).kind(), rt::db::FieldType::Date);
    EXPECT_EQ(book.cellText(0, 7, 5), "01/05/2021");
    EXPECT_EQ(book.cell(0, 7, 14), Value(90.2));   // the printed amount, a number
    EXPECT_EQ(book.numberFormat(0, 7, 14), "#,##0.00");
    EXPECT_EQ(book.cellText(0, 8, 7), "Equipment Totals:");
    EXPECT_EQ(book.cellText(0, 9, 7), "Cost Code Totals:");
    EXPECT_EQ(book.cellText(0, 10, 7), "Report Totals:");
}

}   // namespace

// The equipment sheets' workbooks of the table of every workbook (workbooks_test.cpp): by
// equipment number (sheet 4), by cost-code group (5) and by target list and group (9). Hours of
// 123.45 (a Single just below it, printed 123.4 to one decimal), an equipment whose name is padded
// by the sheet, a subcategory without a name, a light tower of half an hour.
namespace {

template <class W> struct EquipmentSheetRun : FixtureRun<EquipmentTest<W>> {
    QString workbook() const override { return this->win->savedWorkbook(); }
    const rt::report::Document& pages() const override { return this->doc(); }
    void write(const Row& settings)
    {
        this->remember(settings);
        addRow(this->siteDb("CVLRGT"), "EQUIPMENT",
               {{"EQTAG", i32(12)}, {"EQNO", "HT12"}, {"RNAME", "Halberg, A30, Haul Truck"}});
        addRow(this->siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(13)}, {"EQNO", "LT13"}, {"RNAME", "Light Tower"}});
        this->target("01", "Earthwork");
        this->usage({{1, "01", "12", "100", 7, 123.45, "01/05/2021"},
                     {1, "01", "12", "100", 12, 2, "01/06/2021"},
                     {1, "01", "12", "100", 13, 0.5, "01/06/2021"}});
        this->d.answer(vbOK, "Finished");
        this->open();
        this->begin();
    }
};

}   // namespace

std::unique_ptr<WrittenWorkbook> bstest::equipmentSheetWorkbook(int sheet)
{
    if (sheet == 4) return written<EquipmentSheetRun<frmRGTEBS04>>(Row{{"RGTMAKEEXCELEBS04", i16(1)}});
    if (sheet == 5)
        return written<EquipmentSheetRun<frmRGTEBS05>>(Row{{"RGTMAKEEXCELEBS04", i16(1)}, {"EBS7CCGROUP", i16(1)}});
    return written<EquipmentSheetRun<frmRGTEBS09>>(Row{{"RGTEBS07MAKEEXCEL", i16(1)}});
}
