// The billing summaries for client invoicing as a user drives them: with invoice codes (the
// single cost code and its checks, which lines are billed, the merge of lines into invoice lines,
// the printed columns and pages, the invoice-line workbook, the rate questions), with cost codes
// (one row per line, pages, the time-card item of a question) and with the period-ending date
// (merged per period ending), and one run at a time on a work table.

#include "summary_fixture.h"

#include "platform/ui/errorbox.h"
#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"
#include "print/worktable.h"
#include "reports/billing/frmRGTEBS07.h"
#include "reports/billing/frmRGTEBS08.h"
#include "reports/billing/frmRGTEBS10.h"
#include "support/othertool.h"

#include <type_traits>

using namespace bstest;
using rt::ui::vbNo;
using rt::ui::vbOK;
using rt::ui::vbYes;

namespace {

// The client summaries' job site: the fixture's, with period endings on to tag 10 (03/13/2021),
// equipment 7 to 9, subcategory 15 "LOAD" rated by rate codes A (85), B (85.1), C (0.75),
// D (123.4568) and E (85.5), cost codes with their invoice fields and a few non-reimbursable ones
// in every group; the job's codes are of type "C", two characters in groups A and B and three in C.
template <class W>
class ClientTest : public SummaryTest<W> {
protected:
    using SummaryTest<W>::siteDb;
    using SummaryTest<W>::userDb;
    // The base SetUp runs first because the rows below go into the site databases that it
    // prepares. Everything is added before a window is opened, so a test only has to add usage
    // lines and a remembered selection.
    void SetUp() override
    {
        SummaryTest<W>::SetUp();
        // Tags 9 and 10 end on 03/06/2021 and 03/13/2021, and the tests use this pair to tell
        // lines of one period from lines of two. LDATE holds the same day as a key with the year
        // first, as in 20210303 for 03/03/2021.
        for (int t = 7; t <= 10; ++t) {
            const QString end = this->peDate(t);
            addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(t)}, {"FEDATE", end}, {"LDATE", qvMakeDateKey(end)}});
        }
        // These three are the equipment whose names a test can expect on paper, such as "EX7" and
        // "Excavator 7". A usage line with another tag, such as 101, has no equipment row and
        // prints question marks.
        for (int tag : {7, 8, 9})
            addRow(siteDb("CVLRGT"), "EQUIPMENT",
                   {{"EQTAG", i32(tag)},
                    {"EQNO", QStringLiteral("EX%1").arg(tag)},
                    {"RNAME", QStringLiteral("Excavator %1").arg(tag)}});
        addRow(siteDb("CVLRGT"), "CATCODES", {{"CATTAG", i16(0)}, {"CATCODE", "EXC"}, {"CATNAME", "Excavators"}});
        // CATTAG 0 ties the subcategory to the category row above. The code is stored with leading
        // blanks, while the question about a missing rate shows it as "LOAD", so that test also
        // covers the trimming.
        addRow(siteDb("CVLRGT"), "SUBCATS",
               {{"SCTAG", i16(15)},
                {"CATTAG", i16(0)},
                {"SUBCAT", "  LOAD"},
                {"SCNAME", "Loader"},
                {"SERVICEDESC", "Loader service"}});
        const QList<QPair<QString, double>> rates{{"A", 85}, {"B", 85.1}, {"C", 0.75}, {"D", 123.4568}, {"E", 85.5}};
        // The rate rows get SCDTAG 20 for A, 21 for B and so on to 24 for E, in list order. The
        // test with a rate change hangs its dated detail row on tag 20, so a rate put in front of
        // A would move that change to another code.
        int scdTag = 20;
        for (const auto& [code, rate] : rates) {
            // The rate is stored as a Single, which can't hold 85.1 or 123.4568 exactly. The tests
            // that expect 85.1 in a cell or 123.4568 on paper therefore check that the stored
            // noise doesn't show.
            addRow(siteDb("CVLRGT"), "SCRATES",
                   {{"SCTAG", i16(15)},
                    {"RATECODE", code},
                    {"SCDTAG", i16(scdTag++)},
                    {"HOURLY", Value::single(rate)},
                    {"ETYPE", "VS-" + code}});
            // The two leading blanks in the name are deliberate test data: the invoice-code work
            // table is expected to hold "Operated A", while the per-period workbook keeps "
            // Operated A".
            addRow(siteDb("CVLRGT"), "RATECODES",
                   {{"CONO", i16(1)}, {"RATECODE", code}, {"RCNAME", "  Operated " + code}});
        }
        // Each group has at least one code that may be billed and one that may not: 02 in A, 14 in
        // B and 101 in C. A test can so block a line through one group while the other two codes
        // stay good.
        invoiceCode("A", "01", "Earthwork");
        invoiceCode("A", "02", "Paving", true);
        // The code itself is stored in capitals. Tests enter it as "ab", both in the code box and
        // on a usage line, to show that it is brought to the stored form before the lookup.
        invoiceCode("A", "AB", "Lower case");
        invoiceCode("B", "12", "North Area");
        invoiceCode("B", "13", "South Area");
        invoiceCode("B", "14", "Closed Area", true);
        invoiceCode("C", "100", "Haul");
        invoiceCode("C", "101", "Standby", true);
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("MAIN")).openRecordset(QStringLiteral("JOBLIST"));
        // No seek comes before this edit, so it changes the record on which the recordset opens,
        // the first job. Job 100 has to be that record for the code types and sizes to reach the
        // job that the tests bill.
        rs.edit();
        for (const char* t : {"CCTYPEA", "CCTYPEB", "CCTYPEC"})
            rs[QString::fromLatin1(t)].setValue(QStringLiteral("C"));
        rs[QStringLiteral("CCSIZEA")].setValue(i16(2));
        rs[QStringLiteral("CCSIZEB")].setValue(i16(2));
        rs[QStringLiteral("CCSIZEC")].setValue(i16(3));
        rs.update();
        // The helper's own workspace is closed before a test opens its window, so the window
        // doesn't share the databases with a session left over from the setup.
        ws.close();
    }
    // A code with the invoice fields of its record; the client code is 30 characters long.
    void invoiceCode(const QString& group, const QString& code, const QString& desc, bool nonReimbursable = false)
    {
        // The group letter picks both the table and its field names, for example CCALIST with
        // COSTCODEA, DESCA and CUSTCODEA1. The client code is filled up with x: 7 characters of
        // "CLIENT-", the code 01, a dash and 20 x make 30. The invoice shows 24 of them for group
        // A, which leaves 14 x, so the cut can be seen.
        addRow(siteDb("MAIN"), "CC" + group + "LIST",
               {{"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"COSTCODE" + group, code},
                {"DESC" + group, desc},
                {"NONREIM", nonReimbursable},
                {"APCODE", "AP-" + code},
                {"POLIREF", "P" + group},
                {"REVIEWER", "Rev " + code},
                {"PLANTCODE", "PL" + group},
                {"Location", "Site " + code},
                {"CUSTCODE" + group + "1", "CLIENT-" + code + "-" + QString(30 - 8 - code.size(), QLatin1Char('x'))}});
    }
    // The remembered selection of job-site tag 1: 01/04/2021 to 03/13/2021 unless said.
    void remember(const Row& more = {}, const QDate& begin = QDate(2021, 1, 4))
    {
        // Both the company and job pair and the date range come from this row, so a run needs no
        // typing except a single cost code. Callers pass further settings in `more`, with names
        // that are not among those set here, and change the first day through `begin`.
        Row row{{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"BDATE", Value(rt::db::DateTime::fromDate(begin))},
                {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 3, 13)))}};
        row.append(more);
        addRow(userDb(), "RGTSETTINGS", row);
    }
    // A usage line of subcategory 15.
    static Usage line(int petag, const QString& a, const QString& b, const QString& c, int eqtag, double et,
                      const QString& date, const QString& rate = QStringLiteral("A"))
    {
        // The empty string fills the member between the date and the subcategory. Rate code A is
        // the default, so a line is worth 85 an hour unless the test names another code.
        return Usage{petag, a, b, c, eqtag, et, date, QString(), 15, rate};
    }
    // The usage line of ETTAG `ettag` gets the time-card item `tcTag`.
    void timeCard(int ettag, int tcTag)
    {
        // The line has to be written by usage() beforehand, because the seek looks it up by its
        // tag. The tests count tags from 1 in the order in which the lines were given, so
        // timeCard(1, 4242) marks the first line.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("ETLIST"));
        // The index has to be chosen before the seek, as it decides which field the key is
        // compared with.
        rs.setIndex(QStringLiteral("ETTAG"));
        rs.seek(QStringLiteral("="), {i32(ettag)});
        rs.edit();
        rs[QStringLiteral("TCTAG")].setValue(i32(tcTag));
        rs.update();
        ws.close();
    }
    // The entry always belongs to group B, which fits the runs below since they remember target
    // group 1, shown as "Area". `print` and `archived` are separate flags, so an archived code can
    // still be marked for printing.
    void target(const QString& code, bool print, bool archived = false)
    {
        addRow(siteDb("MAIN"), "CVLTLCC",
               {{"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"COSTCODE", code},
                {"Desc", code},
                {"GROUPID", "B"},
                {"PRINTME", print},
                {"ARCHIVED", archived}});
    }
    // The index sets the order of the rows returned, and tests that look at b[0] or b[3] depend on
    // it.
    QList<RowMap> rows(const char* table, const char* index) const { return rowsOf(userDb(), table, index); }
    // Compares the whole drawn text, so "90.00" does not count a rate printed as "90.0000". A
    // negative page counts over the whole document, and page numbers start at 0.
    int count(const QString& text, int page = -1) const
    {
        int n = 0;
        for (const Drawn& t : this->drawn()) n += t.text == text && (page < 0 || t.page == page);
        return n;
    }
    QString workbook(const char* name) const { return QDir(this->user).filePath(QString::fromLatin1(name)); }
};

// ---- with invoice codes --------------------------------------------------------------------------------

class InvoiceCodes : public ClientTest<frmRGTEBS07> {
protected:
    // Single cost code `code` of group `single` (0 to 2), target list of group B.
    void run(int single, const QString& code, bool workbook = false)
    {
        // The settings row has to exist before open(), since the window takes its remembered
        // choices from it. Each call adds a row, so a test that opens its window a second time
        // leaves run() out and types the code itself.
        remember(
            {{"RGTSINGLECCGROUP", i16(single)}, {"RGTTLCCGROUP", i16(1)}, {"RGTEBS07MAKEEXCEL", i16(workbook ? 1 : 0)}});
        open();
        d.type("txtCOSTCODE", code);
        begin();
    }
    QList<RowMap> buffer() const { return rows("EBS7BUFFER", "EBS7BUFFER"); }
};

TEST_F(InvoiceCodes, LinesOfOneInvoiceLineMergeIntoOneRowFromTheirFirstToTheirLastDate)
{
    // The lines are given out of date order and lie in two period endings, so the first and last
    // dates can't simply come from the first and last line read. Hours add up to 2 + 1 + 3 = 6,
    // and 6 x 85 gives 510.
    usage({line(9, "01", "12", "100", 7, 2, "03/05/2021"), line(9, "01", "12", "100", 7, 1, "03/01/2021"),
           line(10, "01", "12", "100", 7, 3, "03/09/2021")});
    run(0, "01");
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    const QList<RowMap> b = buffer();
    ASSERT_EQ(b.size(), 1);
    const RowMap& r = b[0];
    EXPECT_EQ(r["BEGINDATE"].toString(), "03/01/2021");
    EXPECT_EQ(r["ENDDATE"].toString(), "03/09/2021");
    EXPECT_EQ(r["QTY"].toDouble(), 6.0);
    EXPECT_EQ(r["AMOUNT"].toDouble(), 510.0);
    EXPECT_EQ(r["LINEITEMREF"].toString(), "12");
    EXPECT_EQ(r["VENDORSERVICENO"].toString(), "VS-A");
    EXPECT_EQ(r["COMPTYPE"].toString(), "Operated A");
    EXPECT_EQ(r["SERVICEDESC"].toString(), "Loader service");
    EXPECT_EQ(r["APCODE"].toString(), "AP-01");
    EXPECT_EQ(r["Location"].toString(), "Site 01");
    EXPECT_EQ(r["CHARGEENTITY"].toString(), "CLIENT-01-xxxxxxxxxxxxxx");   // group A: the first 24 characters
    for (const char* shown :
         {"6.00", "85.0000", "EX7", "Excavator 7", "03/01/2021", "03/09/2021", "Single CC Group: Phase",
          "Single Cost Code: 01 - Earthwork", "Target CC List Group: Area", "Job Number: 100 - North Tunnel"})
        EXPECT_EQ(count(shown), 1) << shown;
    EXPECT_EQ(count("510.00"), 2);   // amount and total amount
}

// A usage value another tool left unreadable costs its own line alone: the report's batches write
// only its work table, so the read gets the box and the default, told with no transaction open.
TEST_F(InvoiceCodes, AnUnreadableUsageValueCostsItsLineAloneAndTheReportFinishes)
{
    usage({line(9, "01", "12", "100", 7, 2, "03/05/2021"), line(9, "01", "12", "100", 7, 1, "03/01/2021"),
           line(10, "01", "12", "100", 7, 3, "03/09/2021")});
    // Text is written into the hours of the second line, the one of 1 hour, by a tool outside the
    // program's own database layer. The empty string returned means that the update went through.
    ASSERT_EQ(rt::test::writeAsOtherTool(siteDb("CVLRGT"), R"(UPDATE "ETLIST" SET "ET"='abc' WHERE "ETTAG"=2)"),
              QString());
    // The check runs while the box is up. A transaction still open at that moment would stay open
    // for as long as the user leaves the box unanswered.
    d.onBox([](const rt::test::BoxRecord&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); });
    d.answer(vbOK, "qv NullCheck Error");
    run(0, "01");
    // Nothing pending means that the scripted answer was used, so the box really came up. Without
    // this check a run that skipped the bad value in silence would pass as well.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    const QList<RowMap> b = buffer();
    ASSERT_EQ(b.size(), 1);
    // The 1 hour of the bad line counts as nothing and the other two still merge: 2 + 3 = 5 hours,
    // and 5 x 85 = 425.
    EXPECT_EQ(b[0]["QTY"].toDouble(), 5.0);
    EXPECT_EQ(b[0]["AMOUNT"].toDouble(), 425.0);
}

TEST_F(InvoiceCodes, LinesAtDifferentRatesMakeTwoInvoiceLinesEachPricedAsItShows)
{
    // The rate changes on 03/03/2021: the loader's rate row of code A then reads 90.
    addRow(siteDb("CVLRGT"), "SCRDETAIL",
           {{"SCDTAG", i16(20)}, {"FDATE", "03/03/2021"}, {"LDATE", "20210303"}, {"HOURLY", Value::single(90)}});
    // All else being equal, the date alone decides the price: 2 hours on 03/01 at 85 make 170, and
    // 1 hour on 03/05 at 90 makes 90. Merged into one row, 3 hours could not show a single rate
    // that gives 260.
    usage({line(9, "01", "12", "100", 7, 2, "03/01/2021"), line(9, "01", "12", "100", 7, 1, "03/05/2021")});
    run(0, "01");
    const QList<RowMap> b = buffer();
    ASSERT_EQ(b.size(), 2);
    // Quantity times rate is checked on each row, so the test doesn't depend on which of the two
    // comes first in the work table.
    for (const RowMap& r : b)
        EXPECT_DOUBLE_EQ(r["QTY"].toDouble() * r["BILLINGRATE"].toDouble(), r["AMOUNT"].toDouble());
    // Each amount is drawn twice, once as the amount and once as the total amount.
    EXPECT_EQ(count("170.00"), 2);
    EXPECT_EQ(count("90.00"), 2);
}

// One row of the table below: a single usage line with the codes a, b and c, the single cost code
// of the run, and a state of the target list. The test expects either one billed row or none.
struct QualifyCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    int single;         // the single cost code's group
    const char* code;   // the single cost code
    const char *a, *b, *c;
    int list;   // target list: 0 none, 1 "12" printed, 2 "12" not printed, 3 "12" archived, 4 only "13"
    bool billed;
};
// GoogleTest finds this function through the type of its argument and uses it in failure messages.
// Without it the case would be printed as raw bytes.
void PrintTo(const QualifyCase& c, std::ostream* os) { *os << c.name; }

class InvoiceQualify : public InvoiceCodes, public ::testing::WithParamInterface<QualifyCase> {};

TEST_P(InvoiceQualify, ALineIsBilledWhenReimbursableOfTheSingleCodeAndNotExcludedByTheTargetList)
{
    const QualifyCase& c = GetParam();
    // State 3 gives a code that is marked for printing and archived at once, so only the archiving
    // can exclude the line. State 4 lists just "13", marked as not printed, which must not touch a
    // line of code "12".
    if (c.list == 1 || c.list == 2 || c.list == 3) target("12", c.list != 2, c.list == 3);
    if (c.list == 4) target("13", false);
    usage({line(2, c.a, c.b, c.c, 7, 2, "01/12/2021")});
    // A line that is not billed leaves nothing to print, and the run says so.
    if (!c.billed)
        d.answer(vbOK, "No Data Found", "No Data Found for Company # 1, Job # 100, 01/04/2021 thru 03/13/2021.");
    // Target list, usage line and expected box are all in place by now, because run() goes right
    // through to the end of the report.
    run(c.single, c.code);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), c.billed ? "Report Finished, Press 'P' to Print"
                                             : "No Data Found for Company # 1, Job # 100, 01/04/2021 thru 03/13/2021.");
    EXPECT_EQ(buffer().size(), c.billed ? 1 : 0);
}

// The non-reimbursable cases choose the single code from another group than the blocked one: group
// C's 100 for the codes of A and B, and group A's 01 for code 101 of C. The line thus passes the
// single code check, and the non-reimbursable flag is the one reason left to drop it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceQualify,
    ::testing::Values(QualifyCase{"NoTargetList", 2, "100", "01", "12", "100", 0, true},
                      QualifyCase{"NonReimbursableA", 2, "100", "02", "12", "100", 0, false},
                      QualifyCase{"NonReimbursableB", 2, "100", "01", "14", "100", 0, false},
                      QualifyCase{"NonReimbursableC", 0, "01", "01", "12", "101", 0, false},
                      QualifyCase{"AnotherSingleCode", 2, "100", "01", "12", "99", 0, false},
                      QualifyCase{"CodeNormalisedToItsGroup", 2, "100", "ab", "12", "100", 0, true},
                      QualifyCase{"ListedAndPrinted", 2, "100", "01", "12", "100", 1, true},
                      QualifyCase{"ListedNotPrinted", 2, "100", "01", "12", "100", 2, false},
                      QualifyCase{"ListedArchived", 2, "100", "01", "12", "100", 3, false},
                      QualifyCase{"NotOnANonEmptyList", 2, "100", "01", "12", "100", 4, true}),
    [](const ::testing::TestParamInfo<QualifyCase>& i) { return std::string(i.param.name); });

TEST_F(InvoiceCodes, TheColumnsShowQuantityRateAndAmountInTheirFormats)
{
    // 0.5 x 85 = 42.50; 1,234.5 x 0.75 = 925.875, shown as 925.88; 10,000 x 123.4568 =
    // 1,234,568.00. Together they cover a value below 1 without its leading zero, the rounding to
    // cents and the thousands separators.
    usage({line(2, "01", "12", "100", 7, 0.5, "01/12/2021", "A"), line(2, "01", "12", "100", 8, 1234.5, "01/12/2021", "C"),
           line(2, "01", "12", "100", 9, 10000, "01/12/2021", "D")});
    run(0, "01");
    // EX7, EX8, EX9 in the work table's order
    for (const char* shown :
         {".50", "85.0000", "42.50", "1,234.50", ".7500", "925.88", "10,000.00", "123.4568", "1,234,568.00"})
        EXPECT_GE(count(shown), 1) << shown;
}

TEST_F(InvoiceCodes, APageHoldsThirtyOneLinesAndTheLineNumbersRunOnAcrossPages)
{
    QList<Usage> lines;
    // Every line has its own equipment tag, which keeps the 32 lines from merging. With one tag
    // for all they would become a single invoice line and there would be no second page.
    for (int tag = 101; tag <= 132; ++tag)
        lines << line(2, "01", "12", "100", tag, 1, "01/12/2021");   // no such equipment
    usage(lines);
    run(0, "01");
    ASSERT_EQ(doc().pageCount(), 2);
    // The line numbers stand in the first column.
    auto number = [&](const char* n) {
        // The limit on x keeps the search inside the first column, which begins at 500 and is 600
        // wide, so a "1" drawn in another column isn't taken for a line number.
        for (const Drawn& t : drawn())
            if (t.text == QLatin1String(n) && t.x < 500 + 600) return t;
        return Drawn{};
    };
    const Drawn first = number("1"), last = number("31"), next = number("32");
    EXPECT_EQ(first.page, 0);
    EXPECT_GE(first.y, 3290);
    EXPECT_LT(first.y, 3290 + 250);
    EXPECT_EQ(last.page, 0);
    EXPECT_EQ(last.y, first.y + 30 * 250);
    EXPECT_EQ(next.page, 1);
    EXPECT_EQ(next.y, first.y);
    // Each line prints the question marks once in place of its equipment, so the count also shows
    // that none of the 32 lines was lost at the page break.
    EXPECT_EQ(count("?????????"), 32);
    EXPECT_EQ(count("Target CC List Group: Area", 1), 1);   // the heading again
}

TEST_F(InvoiceCodes, TheInvoiceLineWorkbookHasItsTwentyOneColumnsCellByCell)
{
    // Rate code B is used because 85.1 has no exact Single: 2 x 85.1 must come out as 170.2 in the
    // cells, without stray digits.
    usage({line(2, "01", "12", "100", 7, 2, "01/12/2021", "B")});
    const QString written = workbook("Equipment Billing Summary with Invoice Codes.xlsx");
    // The answer is scripted before the run because the box comes up within it. Its text holds the
    // full path, so a workbook saved under another name or in another folder fails here.
    d.answer(vbOK, "Finished", "Spread Sheet Generated: " + written);
    run(0, "01", true);
    EXPECT_EQ(d.pending(), 0);
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written));
    EXPECT_EQ(book.cellText(0, 1, 1), "Equipment Billing Summary With Invoice Codes");
    EXPECT_EQ(book.cellText(0, 2, 1), "Job Number: 100  North Tunnel");
    EXPECT_EQ(book.cellText(0, 4, 1), "Single Cost Code: 01 - Earthwork");
    EXPECT_EQ(book.cellText(0, 6, 1), "Period: From 01/04/2021 thru  03/13/2021");
    const QStringList heads{"InvoiceLine",
                            "LineItemRef",
                            "Description",
                            "VendorServiceNumber",
                            "Qty",
                            "UOM",
                            "Rate",
                            "Amount",
                            "Adjustments",
                            "TotalAmount",
                            "Approver ID",
                            "Reviewer",
                            "Plant Code",
                            "Unit Description",
                            "",
                            "Location",
                            "BeginDate",
                            "EndDate",
                            "CompType",
                            "Charge Entity",
                            "Equip. ID"};
    const QStringList values{"1",
                             "12",
                             "Loader service",
                             "VS-B",
                             "2",
                             "Hours",
                             "85.1",
                             "170.2",
                             "",
                             "170.2",
                             "AP-01",
                             "Rev 01",
                             "PLA",
                             "Excavator 7",
                             "",
                             "Site 01",
                             "01/12/2021",
                             "01/12/2021",
                             "Operated B",
                             "CLIENT-01-xxxxxxxxxxxxxx",
                             "EX7"};
    // Sheets count from 0 but rows and columns from 1, hence c + 1. Row 8 holds the headings and
    // row 9 the one invoice line, and the last row being 9 shows that nothing follows it.
    for (int c = 0; c < 21; ++c) {
        EXPECT_EQ(book.cellText(0, 8, c + 1), heads[c]) << "header " << c + 1;
        EXPECT_EQ(book.cellText(0, 9, c + 1), values[c]) << "column " << c + 1;
    }
    EXPECT_TRUE(book.cell(0, 9, 2).isText());         // a code stays text
    EXPECT_EQ(book.cell(0, 9, 7).toDouble(), 85.1);   // a Single as the program shows it
    EXPECT_TRUE(book.cell(0, 8, 15).isNull());
    EXPECT_TRUE(book.cell(0, 9, 15).isNull());   // the column without a header: an empty cell
    EXPECT_TRUE(book.cell(0, 9, 9).isNull());
    EXPECT_EQ(book.lastRow(0), 9);
}

// The invoice-line workbook reads as the invoice does: quantity and amounts to cents and the rate
// to four decimals in columns wide enough for them, an equipment named "1001" of the model "320"
// as text, the adjustments column an empty cell.
TEST_F(InvoiceCodes, TheWorkbookShowsAmountsInColumnsWideEnoughAndKeepsNamesAsText)
{
    addRow(siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(11)}, {"EQNO", "1001"}, {"RNAME", "320"}});
    // 629.1 x 85 = 53,473.5, an amount wide enough to overflow a narrow column. On paper it is
    // expected twice, as amount and as total amount.
    usage({line(2, "01", "12", "100", 11, 629.1, "01/12/2021")});
    const QString written = workbook("Equipment Billing Summary with Invoice Codes.xlsx");
    d.answer(vbOK, "Finished", "Spread Sheet Generated: " + written);
    run(0, "01", true);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(count("629.10"), 1);
    EXPECT_EQ(count("53,473.50"), 2);
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written));
    const struct {
        int col;
        Value value;
        const char* format;
    } cells[] = {
        {5, Value(629.1), "#,###.00"},
        {7, Value(85.0), "#,###.0000"},
        {8, Value(53473.5), "#,###.00"},
        {10, Value(53473.5), "#,###.00"},
        {9, Value(), ""},
        {14, Value("320"), ""},
        {21, Value("1001"), ""},
    };
    // Value and number format are compared separately: the cell keeps the plain number 53473.5 and
    // the format alone adds the separator and the cents. An empty format on the text cells shows
    // that "1001" and "320" were not treated as numbers.
    for (const auto& c : cells) {
        EXPECT_EQ(book.cell(0, 9, c.col), c.value) << "column " << c.col;
        EXPECT_EQ(book.numberFormat(0, 9, c.col), QLatin1String(c.format)) << "column " << c.col;
    }
    // The columns that are too narrow are joined into one text and compared with an empty one, so
    // a failure names them all at once.
    EXPECT_EQ(unfitColumns(book, 0, 8, 21).join("; ").toStdString(), "");
    EXPECT_GE(book.columnWidth(0, 8), 9);     // "53,473.50"
    EXPECT_GE(book.columnWidth(0, 17), 10);   // "01/12/2021"
}

TEST_F(InvoiceCodes, AWorkbookThatCannotBeWrittenIsToldAndTheReportStillCompletes)
{
    usage({line(2, "01", "12", "100", 7, 2, "01/12/2021")});
    // A folder that already has the workbook's name makes the write fail on any platform, without
    // changing file permissions.
    ASSERT_TRUE(QDir(user).mkdir("Equipment Billing Summary with Invoice Codes.xlsx"));
    d.answer(vbOK, "Spread Sheet Not Generated");
    run(0, "01", true);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    // The printed report doesn't depend on the workbook: 2 x 85 = 170 still appears as amount and
    // total.
    EXPECT_EQ(count("170.00"), 2);
}

// Two lines point to a subcategory that doesn't exist and a third is good. The first run answers
// Yes and stops, the second answers No to both questions and goes on to the end.
TEST_F(InvoiceCodes, YesToQuitProcessingPrintsNothingAndNoTwiceSilencesTheQuestions)
{
    usage({line(2, "01", "12", "100", 7, 2, "01/12/2021"), line(2, "01", "12", "100", 8, 2, "01/12/2021")});
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset("ETLIST");
        // Changes the two lines written so far. The third is added after this block and keeps
        // subcategory 15, so the second run has something to bill.
        while (!rs.eof()) {
            rs.edit();
            rs["SCTAG"].setValue(i16(99));   // no such subcategory
            rs.update();
            rs.moveNext();
        }
        ws.close();
    }
    // The question quotes the time-card item of the line that raised it, and the first bad line is
    // the one to raise it.
    timeCard(1, 4242);
    usage({line(3, "01", "12", "100", 9, 1, "01/19/2021")});
    d.answer(vbYes, "Invalid Subcategory Code Tag",
             "Cannot Find Subcategory Code Tag : 99\r\nTime Card Item #: 4242\r\n Quit Processing?");
    run(0, "01");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(doc().pageCount(), 0);

    // The window is opened afresh on the settings row that run() has already written. Calling
    // run() again would add a second one.
    win->unload();
    open();
    // The first No goes on with the report, the second turns the warnings off. Two answers are
    // enough for two bad lines because the second of them no longer asks.
    d.answer(vbNo, "Invalid Subcategory Code Tag").answer(vbNo, "OK to Warn?", "Continue this Warning?");
    d.type("txtCOSTCODE", "01");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    // Both bad lines are left out and the good one of equipment 9 makes the single row.
    EXPECT_EQ(buffer().size(), 1);
}

TEST_F(InvoiceCodes, BeginChecksTheSingleCostCodeAndFormatsItToItsGroup)
{
    // The usage line carries "AB", so it is found only if the typed "ab" has been changed to that
    // form before the lines are compared.
    usage({line(2, "AB", "12", "100", 7, 2, "01/12/2021")});
    remember({{"RGTSINGLECCGROUP", i16(0)}, {"RGTTLCCGROUP", i16(1)}});
    open();
    EXPECT_EQ(d.text("optRGTTLCCGROUP", 1), "Area");
    begin();   // the code box starts empty
    EXPECT_EQ(win->findChild<rt::ui::bwErrorBox*>("bwErrorBox1")->message(1), "Blank Single Cost Code Detected.");
    // The caption still being "&Begin" shows that the run was refused before it started, so the
    // user can correct the code and try again in the same window.
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    d.type("txtCOSTCODE", "zz");
    begin();
    EXPECT_EQ(win->findChild<rt::ui::bwErrorBox*>("bwErrorBox1")->message(1), "Cannot Find Cost Code.");
    EXPECT_EQ(d.text("lbl1CODEDESC"), QString(25, QLatin1Char('?')));
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    d.type("txtCOSTCODE", "ab");
    begin();
    EXPECT_EQ(d.text("txtCOSTCODE"), "AB");
    EXPECT_EQ(d.text("lbl1CODEDESC"), "Lower case");
    // The same error box held a message after each of the two refused attempts. It has to be empty
    // once a good code gets through.
    EXPECT_FALSE(win->findChild<rt::ui::bwErrorBox*>("bwErrorBox1")->HasErrors());
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(buffer().size(), 1);
    // With the report finished, the code can't be changed and the target button is gone, so the
    // choices on screen stay those of the printed result.
    EXPECT_FALSE(d.enabled("txtCOSTCODE"));
    EXPECT_FALSE(d.visible("cmdTarget"));
    const QList<RowMap> saved = rowsOf(userDb(), "RGTSETTINGS");
    EXPECT_EQ(saved.value(0).value("RGTSINGLECCGROUP").toInteger(), 0);
    EXPECT_EQ(saved.value(0).value("RGTTLCCGROUP").toInteger(), 1);
}

TEST_F(InvoiceCodes, ADateWithoutAPeriodEndingIsRefusedInABoxTitledError)
{
    // The first day is moved back to 12/26/2020, for which the site has no period ending. The cost
    // code is a good one, so the date is the only thing left to refuse.
    remember({{"RGTSINGLECCGROUP", i16(0)}, {"RGTTLCCGROUP", i16(1)}}, QDate(2020, 12, 26));
    open();
    d.type("txtCOSTCODE", "01");
    d.answer(vbOK, "Error", "Cannot Find a Period Ending Date for Beginning date: 12/26/2020");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
}

TEST_F(InvoiceCodes, ClosingTheWindowDuringTheRunKeepsTheWorkTableClaimedUntilTheRunHasEnded)
{
    QList<Usage> lines;
    // The 600 equal lines merge into one row but still have to be read one by one, which gives the
    // run enough work to reach the hook while it is busy.
    for (int i = 0; i < 600; ++i) lines << line(2, "01", "12", "100", 7, 1, "01/12/2021");
    usage(lines);
    remember({{"RGTSINGLECCGROUP", i16(0)}, {"RGTTLCCGROUP", i16(1)}});
    open();
    d.type("txtCOSTCODE", "01");
    bool claimedAtClose = true;
    // The hook is called with a running number and acts on the first call only. It closes the
    // window from inside the run, then tries at once to claim the same work table, as a second
    // window would. A claim that succeeded here would let two runs write to one table.
    d.onDoEvents([&](int n) {
        if (n != 1) return;
        win->close();
        WorkTableClaim other;
        claimedAtClose = !other.claim(user, "EBS7BUFFER");
    });
    begin();
    EXPECT_TRUE(claimedAtClose);
    // The closed window is gone when begin() returns, and the table can be claimed again. This
    // also catches a claim that would stay behind and block later runs.
    EXPECT_FALSE(win->isLoaded());
    WorkTableClaim after;
    EXPECT_TRUE(after.claim(user, "EBS7BUFFER"));
}

// ---- with cost codes ---------------------------------------------------------------------------------------

using CostCodes = ClientTest<frmRGTEBS08>;

TEST_F(CostCodes, EveryReimbursableLineIsOneRowAndAPageHoldsThirtyFiveLines)
{
    remember();
    QList<Usage> lines;
    // All 36 lines are equal and still make 36 rows, since this summary doesn't merge. The three
    // lines added after them each carry one non-reimbursable code, in group A, B and C in turn,
    // and must not appear.
    for (int i = 0; i < 36; ++i) lines << line(2, "01", "12", "100", 7, 1, "01/12/2021", "E");
    lines << line(2, "02", "12", "100", 7, 1, "01/12/2021", "E") << line(2, "01", "14", "100", 7, 1, "01/12/2021", "E")
          << line(2, "01", "12", "101", 7, 1, "01/12/2021", "E");
    usage(lines);
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(rows("EBS08BUFFER", "EBS08BUFFER").size(), 36);
    ASSERT_EQ(doc().pageCount(), 2);
    // Counting the rate counts the lines: an hour at 85.5 shows the rate as 85.5000 but its amount
    // with two decimals, so the amount is not counted too.
    EXPECT_EQ(count("85.5000", 0), 35);
    EXPECT_EQ(count("85.5000", 1), 1);
    EXPECT_EQ(count("Earthwork"), 36);   // the description of code A on every line
    EXPECT_EQ(count("Period: From 01/04/2021 thru  03/13/2021"), 2);
}

TEST_F(CostCodes, AQuestionAboutAMissingRateNamesTheLinesTimeCardItem)
{
    remember();
    // Rate code Z has neither a rate nor a name in the setup, and the question shows the bare
    // letter where the name would stand.
    usage({line(2, "01", "12", "100", 7, 1, "01/12/2021", "Z")});
    timeCard(1, 4242);
    // No goes on with the report and Yes keeps further warnings on, the opposite of the answer
    // that silences them in the invoice-code test.
    d.answer(
         vbNo, "Cannot Find Rate",
         "Cannot Find a Rate for \r\n\r\nSubcategory: LOAD\r\n   Rate Code: Z\r\nZ\r\n\r\nTime Card Item #: 4242\r\n Quit Processing?")
        .answer(vbYes, "OK to Warn?");
    d.answer(vbOK, "No Data Found");   // the one line was priced at nothing
    open();
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(rows("EBS08BUFFER", "EBS08BUFFER").isEmpty());
}

// ---- with cost codes and period-ending date ---------------------------------------------------------

using PerPeriod = ClientTest<frmRGTEBS10>;

TEST_F(PerPeriod, LinesOfOnePeriodMergeOnlyWhenTheyAgreeOnWhatTheRowShows)
{
    remember({{"RGTEBS07MAKEEXCEL", i16(1)}});
    // The first two lines merge into 2 + 1 = 3 hours and 3 x 85 = 255, dated from 03/01 to 03/05.
    // Each of the others differs from them in one way that counts, so five lines make four rows.
    usage({line(9, "01", "12", "100", 7, 2, "03/05/2021"), line(9, "01", "12", "100", 7, 1, "03/01/2021"),
           line(10, "01", "12", "100", 7, 1, "03/09/2021"),         // another period ending
           line(9, "01", "13", "100", 7, 1, "03/02/2021"),          // another code B
           line(9, "01", "12", "100", 7, 1, "03/03/2021", "E")});   // another rate
    const QString written = workbook("Equipment Billing Summary with Cost Codes with PE Date.xlsx");
    d.answer(vbOK, "Finished", "Spread Sheet Generated: " + written);
    open();
    begin();
    EXPECT_EQ(d.pending(), 0);
    // The work table is the one used by the summary with cost codes, read here through an index of
    // its own. That order puts the row of the later period ending last, at b[3].
    const QList<RowMap> b = rows("EBS08BUFFER", "EBS08BUFFERPE");
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(b[0]["QTY"].toDouble(), 3.0);
    EXPECT_EQ(b[0]["AMOUNT"].toDouble(), 255.0);
    EXPECT_EQ(b[0]["BEGINDATE"].toString(), "03/01/2021");
    EXPECT_EQ(b[0]["ENDDATE"].toString(), "03/05/2021");
    EXPECT_EQ(b[0]["PEDATE"].toString(), "03/06/2021");
    EXPECT_EQ(b[3]["PEDATE"].toString(), "03/13/2021");
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written));
    const QStringList heads{"Cost Code A", "C/C A Description", "Cost Code B", "C/C B Description", "Cost Code C",
                            "C/C C Description", "Type of Equipment", "Qty", "UOM", "Rate", "Amount", "Eq. Number",
                            "Equipment Description", "Begin Date", "End Date", "Comp Type", "PE Date"};
    const QStringList first{"01",          "Earthwork",  "12",         "North Area",   "100",       "Haul",
                            "Loader",      "3",          "Hours",      "85",           "255",       "EX7",
                            "Excavator 7", "03/01/2021", "03/05/2021", "  Operated A", "03/06/2021"};
    for (int c = 0; c < 17; ++c) {
        EXPECT_EQ(book.cellText(0, 5, c + 1), heads[c]) << "header " << c + 1;
        EXPECT_EQ(book.cellText(0, 6, c + 1), first[c]) << "column " << c + 1;
    }
    // The headings are in row 5 and the four rows follow in 6 to 9.
    EXPECT_EQ(book.lastRow(0), 9);
    // None of the lines is dated 03/06/2021, so what is counted is the period-ending column alone.
    EXPECT_EQ(count("03/06/2021"), 3);   // the period ending of three rows
}

// ---- both summaries with cost codes ------------------------------------------------------------------------

template <class W>
class CodeSummaries : public ClientTest<W> {
};
using CodeSummaryWindows = ::testing::Types<frmRGTEBS08, frmRGTEBS10>;
// Each test below runs once per window. The fixture is a template, so its members are reached
// through this-> and its static ones through TestFixture::.
TYPED_TEST_SUITE(CodeSummaries, CodeSummaryWindows);

// The description columns are headed by their group's letter on the page and in the workbook;
// the workbook takes the hours as the program shows them, a code as text and a date as a date.
TYPED_TEST(CodeSummaries, HeadingsNameTheGroupLetterAndTheWorkbookHoldsTheHoursAsShown)
{
    constexpr bool perPeriod = std::is_same_v<TypeParam, frmRGTEBS10>;
    this->remember({{"RGTEBS07MAKEEXCEL", i16(1)}});
    this->usage({TestFixture::line(2, "01", "12", "100", 7, 7.65, "01/12/2021")});
    const QString written = this->workbook(perPeriod ? "Equipment Billing Summary with Cost Codes with PE Date.xlsx"
                                                     : "Equipment Billing Summary with Cost Codes.xlsx");
    this->d.answer(vbOK, "Finished", "Spread Sheet Generated: " + written);
    this->open();
    this->begin();
    for (const QString g : {"A", "B", "C"}) {
        // On paper the per-period summary shortens the heading to "A Description", while the other
        // prints "C/C A Description". In the workbook both use the longer form.
        EXPECT_EQ(
            this->count((perPeriod ? QStringLiteral("%1 Description") : QStringLiteral("C/C %1 Description")).arg(g)), 1)
            << g.toStdString();
    }
    EXPECT_EQ(this->count("7.65"), 1);
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written));
    EXPECT_EQ(book.cellText(0, 5, 2), "C/C A Description");
    EXPECT_EQ(book.cell(0, 6, 8), Value(7.65));   // not 7.650000095367432
    EXPECT_EQ(book.cell(0, 6, 1), Value("01"));   // the code, as text
    EXPECT_EQ(book.cell(0, 6, 14).kind(), rt::db::FieldType::Date);
    EXPECT_EQ(book.cellText(0, 6, 14), "01/12/2021");
    EXPECT_EQ(book.numberFormat(0, 6, 14), "mm/dd/yyyy");
}

// The cost-code workbook reads as the sheet does: hours and amount to cents and the rate to four
// decimals in columns wide enough for every value and heading, a code's description "1001", an
// equipment "1001" and its description "320" as text.
TYPED_TEST(CodeSummaries, TheWorkbookShowsAmountsInColumnsWideEnoughAndKeepsDescriptionsAsText)
{
    constexpr bool perPeriod = std::is_same_v<TypeParam, frmRGTEBS10>;
    this->remember({{"RGTEBS07MAKEEXCEL", i16(1)}});
    // The code has to be in the list before the usage line refers to it. Its description is made
    // of digits only, the kind of text that would turn into a number if the cell type were guessed
    // from the content.
    this->invoiceCode("C", "102", "1001");
    addRow(this->siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(11)}, {"EQNO", "1001"}, {"RNAME", "320"}});
    this->usage({TestFixture::line(2, "01", "12", "102", 11, 629.1, "01/12/2021")});
    this->d.answer(vbOK, "Finished");
    this->open();
    this->begin();
    EXPECT_EQ(this->d.pending(), 0);
    EXPECT_EQ(this->count("53,473.50"), 1);
    rt::workbook::WorkbookReader book;
    // The path comes from the window itself, so the test reads the right file for either summary
    // without building its name.
    ASSERT_TRUE(book.open(this->win->savedWorkbook()));
    const struct {
        int col;
        Value value;
        const char* format;
    } cells[] = {
        {6, Value("1001"), ""},
        {8, Value(629.1), "#,###.00"},
        {10, Value(85.0), "#,###.0000"},
        {11, Value(53473.5), "#,###.00"},
        {12, Value("1001"), ""},
        {13, Value("320"), ""},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(book.cell(0, 6, c.col), c.value) << "column " << c.col;
        EXPECT_EQ(book.numberFormat(0, 6, c.col), QLatin1String(c.format)) << "column " << c.col;
    }
    // The per-period sheet is checked over its 17 columns and the other over 15. The heading row,
    // 5, is passed in too because headings have to fit as well.
    EXPECT_EQ(unfitColumns(book, 0, 5, perPeriod ? 17 : 15).join("; ").toStdString(), "");
    EXPECT_GE(book.columnWidth(0, 11), 9);    // "53,473.50"
    EXPECT_GE(book.columnWidth(0, 14), 10);   // "01/12/2021"
}

// A run that finds nothing says so and no more: the workbook of an earlier run stays as it was.
TYPED_TEST(CodeSummaries, ARunThatFindsNothingLeavesThePreviousWorkbook)
{
    constexpr bool perPeriod = std::is_same_v<TypeParam, frmRGTEBS10>;
    const QString name = perPeriod ? "Equipment Billing Summary with Cost Codes with PE Date.xlsx"
                                   : "Equipment Billing Summary with Cost Codes.xlsx";
    this->remember({{"RGTEBS07MAKEEXCEL", i16(1)}});
    // Plain text is left under the workbook's name, so any write or replacement would change what
    // is read back below.
    this->leaveUserFile(name, "an earlier run's workbook");
    this->open();
    this->d.answer(vbOK, "No Data Found");
    this->begin();
    EXPECT_EQ(this->d.pending(), 0);
    // One box in all: "No Data Found" is not followed by a "Finished" for a workbook.
    EXPECT_EQ(this->d.boxes().size(), 1);
    EXPECT_EQ(this->userFile(name), "an earlier run's workbook");
}

TEST_F(PerPeriod, ARunWhileAnotherWindowHoldsTheTwinsWorkTableIsRefused)
{
    remember();
    usage({line(2, "01", "12", "100", 7, 1, "01/12/2021")});
    WorkTableClaim twin;
    // The claim is held under the name of the table that both cost-code summaries fill. Without
    // this guard the run would mix its rows with those of the other window.
    ASSERT_TRUE(twin.claim(user, "EBS08BUFFER"));
    open();
    d.answer(vbOK, "Report Already Running");
    begin();
    EXPECT_EQ(d.pending(), 0);
    // A refused run is neither running nor finished, and the work table read next shows that no
    // row was written before the refusal.
    EXPECT_FALSE(win->running() || win->finished());
    EXPECT_TRUE(rows("EBS08BUFFER", "EBS08BUFFER").isEmpty());
}

}   // namespace

// The client summaries' workbooks of the table of every workbook (workbooks_test.cpp): with
// invoice codes (sheet 7), with cost codes (8) and with cost codes and period-ending dates (10),
// hours of a Single and a rate of four decimals; half an hour at a rate below 1, all three
// printed without a leading zero.
namespace {

// Lets the fixture run outside a test of its own: write() goes through a whole report, after which
// the base can ask for the saved workbook and the printed pages to compare them.
template <class W> struct ClientRun : FixtureRun<ClientTest<W>> {
    QString workbook() const override { return this->win->savedWorkbook(); }
    const rt::report::Document& pages() const override { return this->doc(); }
    void write()
    {
        // The three lines differ in equipment and rate, so they stay three rows even in the
        // summaries that merge. At 0.5 hours and a rate of 0.75 the amount is 0.375, which gives
        // the third line hours, rate and amount all below 1.
        this->usage({ClientTest<W>::line(2, "01", "12", "100", 7, 7.65, "01/12/2021", "D"),
                     ClientTest<W>::line(2, "01", "12", "100", 8, 2, "01/13/2021", "B"),
                     ClientTest<W>::line(2, "01", "12", "100", 9, 0.5, "01/14/2021", "C")});
        this->d.answer(vbOK, "Finished");
        // Only the summary with invoice codes asks for a single cost code. All three lines carry
        // 01 in group A, so that code bills each of them.
        if constexpr (std::is_same_v<W, frmRGTEBS07>) {
            this->remember({{"RGTSINGLECCGROUP", i16(0)}, {"RGTTLCCGROUP", i16(1)}, {"RGTEBS07MAKEEXCEL", i16(1)}});
            this->open();
            this->d.type("txtCOSTCODE", "01");
        } else {
            this->remember({{"RGTEBS07MAKEEXCEL", i16(1)}});
            this->open();
        }
        this->begin();
    }
};

}   // namespace

// Stands outside the unnamed namespace so that the table of workbooks in another test file can
// link to it. The caller owns the result, and a number other than 7 or 8 gives the per-period
// summary.
std::unique_ptr<WrittenWorkbook> bstest::clientBillingWorkbook(int sheet)
{
    if (sheet == 7) return written<ClientRun<frmRGTEBS07>>();
    if (sheet == 8) return written<ClientRun<frmRGTEBS08>>();
    return written<ClientRun<frmRGTEBS10>>();
}
