// The rental rate printouts, driven as a user would: every equipment with a rate record gets its
// "<Default>" line and its changes, 29 lines a page, rates with two decimals; checked in the
// drawing and in the PDF.

#include "rates_fixture.h"

#include "rental/frmRGTCUSRR03.h"
#include "rental/frmRGTRR03.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"

#include <QProcess>

#include <memory>
#include "support/waits.h"

using namespace rentaltest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

// Opens a rate print window the way its caller does and reads the finished drawing back by
// position. The helpers recognise a printed line only by where its cells are drawn, so a change to
// the report's columns or line height has to be followed here.
class RatePrintTest : public RateWindowsTest {
protected:
    // The caller's pointer owns the window, and the document read through the returned reference
    // belongs to it, so both are usable only while `w` lives. W may be any print window with these
    // public fields, default or customer; the default one is given the customer tag as well.
    template <class W>
    W& print(std::unique_ptr<W>& w, const QString& jobNo = kJobNo)
    {
        w = std::make_unique<W>();
        w->strDATAPATH = site;
        w->intCONO = kCono;
        w->strCONAME = "Acme Builders";
        w->strJOBNO = jobNo;
        w->strJOBNAME = "North Yard";
        w->lngCUSTAG = kCusTag;
        d.show(*w);
        // Showing the window does not build the report, this click does. A message box the run is
        // expected to raise must therefore have its answer set before the click.
        d.click("cmdBegin");
        return *w;
    }
    // Texts come back untrimmed, which is why the expected rates below end in a blank, as in
    // "1,234.50 ".
    static QStringList texts(const Document& doc, int page)
    {
        QStringList l;
        for (const Op& op : doc.pages()[size_t(page)].ops)
            if (op.kind == OpKind::Text) l << doc.text(op).toString();
        return l;
    }
    // The tops of the date cells of a page's lines.
    static std::vector<int> lineTops(const Document& doc, int page)
    {
        std::vector<int> tops;
        // One rectangle at x 5600 and 1200 wide stands for one printed line. The limit of 3600,
        // the top of a page's first line, keeps out a cell of the same shape drawn higher up.
        for (const Op& op : doc.pages()[size_t(page)].ops)
            if (op.kind == OpKind::Rect && op.x == 5600 && op.w == 1200 && op.y >= 3600) tops.push_back(op.y);
        return tops;
    }
    // Every printed line of the document as "equipment number|as-of date|24-hour daily rate".
    static QStringList printedLines(const Document& doc)
    {
        QStringList lines;
        for (int page = 0; page < doc.pageCount(); ++page)
            for (int top : lineTops(doc, page)) {
                QString cells[3];
                for (const Op& op : doc.pages()[size_t(page)].ops) {
                    // Lines are 250 high. The range is half open, so a line at 3600 takes texts
                    // from 3600 to 3849 and one at 3850 already belongs to the next line.
                    if (op.kind != OpKind::Text || op.y < top || op.y >= top + 250) continue;
                    // The left edge of a text picks its column: 5650 would give cell 1, the date,
                    // while 2000 gives -1 and is passed over, as the equipment's name and the
                    // other rates are not compared.
                    const int cell = op.x >= 600 && op.x < 1600 ? 0 : op.x >= 5600 && op.x < 6800 ? 1
                                                                  : op.x >= 9800 && op.x < 10800  ? 2
                                                                                                  : -1;
                    if (cell >= 0) cells[cell] = doc.text(op).toString().trimmed();
                }
                // A cell without text stays empty, so a change line, which does not repeat the
                // equipment number, reads "|01/01/2024|110.00".
                lines << cells[0] + '|' + cells[1] + '|' + cells[2];
            }
        return lines;
    }
    // Adds `count` changes on consecutive days of January 2024, so at most 31. The day is padded
    // to two digits in both fields: n = 7 gives "01/07/2024" and "20240107", which keeps the text
    // of LDATE in date order.
    void changes(const char* table, std::int32_t rateTag, int count)
    {
        for (int n = 1; n <= count; ++n)
            add(table, {{"RATETAG", rateTag},
                        {"FDATE", QStringLiteral("01/%1/2024").arg(n, 2, 10, QLatin1Char('0'))},
                        {"LDATE", QStringLiteral("202401%1").arg(n, 2, 10, QLatin1Char('0'))},
                        {"RATE24D", float(1234.5)}});
    }
};

TEST_F(RatePrintTest, TwentyNineLinesMakeOnePage)
{
    // EX100 and EX200 have default rates: 2 lines and 27 changes.
    changes("RGTRARDCLIST", 5, 27);
    std::unique_ptr<frmRGTRR03> w;
    print(w);
    const Document& doc = w->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    const auto tops = lineTops(doc, 0);
    ASSERT_EQ(tops.size(), 29u);
    EXPECT_EQ(tops.front(), 3600);
    // The 29th line starts 28 line heights below the first, at 10600.
    EXPECT_EQ(tops.back(), 3600 + 28 * 250);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains("<Default>"));
    EXPECT_TRUE(t.contains("1,234.50 ")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("Job Number: 100  North Yard"));
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

TEST_F(RatePrintTest, TheThirtiethLineOpensPageTwoWithItsHeading)
{
    // EX100 takes 29 lines, its default and 28 changes, and fills page one exactly. The line that
    // moves to page two is therefore the default line of EX200.
    changes("RGTRARDCLIST", 5, 28);
    std::unique_ptr<frmRGTRR03> w;
    print(w);
    const Document& doc = w->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 2);
    // The second page starts its lines at the same top as the first and holds just the one.
    EXPECT_EQ(lineTops(doc, 1), std::vector<int>({3600}));
    EXPECT_TRUE(texts(doc, 1).contains("Rental Agreement Rates - Default"));
    EXPECT_TRUE(texts(doc, 1).contains("EX200"));
    const QString pdf = QDir(f.program).filePath("rates.pdf");
    ASSERT_TRUE(w->reportControl()->WritePdf(pdf));
    QProcess p;
    // Needs the pdftotext program on the path. The final "-" sends the text to standard output,
    // where it is read below; if the program cannot start, the text is empty and the expectations
    // fail.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(rt::test::kHelperWaitMs);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("1,234.50")) << text.toStdString();
    EXPECT_TRUE(text.contains("<Default>"));
    EXPECT_TRUE(text.contains("Acme Builders"));
}

TEST_F(RatePrintTest, TheCustomerPrintoutHasTheCustomersRecordsOnly)
{
    // Rate record 8 is the customer's record of EX100, so the printout is its default line and
    // this one change.
    changes("RGTRARCCLIST", 8, 1);
    std::unique_ptr<frmRGTCUSRR03> w;
    print(w);
    const Document& doc = w->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(lineTops(doc, 0).size(), 2u);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains("EX100"));
    EXPECT_FALSE(t.contains("EX200"));
    EXPECT_TRUE(t.contains("Rental Agreement Rates - Customer"));
    EXPECT_TRUE(t.contains("2,500.00 ")) << t.join('|').toStdString();
}

TEST_F(RatePrintTest, NothingMatchedSaysSoInsteadOfAnEmptyPreview)
{
    // Set up by hand instead of through print(), because the company has to be 2, for which
    // nothing matches, and the answer to the box has to be in place before the click.
    std::unique_ptr<frmRGTCUSRR03> w = std::make_unique<frmRGTCUSRR03>();
    w->strDATAPATH = site;
    w->intCONO = 2;
    d.show(*w);
    d.answer(vbOK, "No Data Found", "No Data Found for Rental Agreement Rates - Customer.");
    d.click("cmdBegin");
    EXPECT_EQ(w->reportControl()->document().pageCount(), 0);
    EXPECT_FALSE(w->finished());
    EXPECT_EQ(d.text("lblProcess"), "No Data Found for Rental Agreement Rates - Customer.");
}

// Each equipment prints the rate record that a seek on the record's index finds for it (exact
// company, job and customer, the first record of the equipment in index order), then that
// record's changes in date order; nothing else prints.
using Row = QPair<const char*, Value>;
// One run of a printout: `rows` are added to the fixture's own records in the order given, and
// `lines` is the whole expected result in the form printedLines returns.
struct PrintCase {
    const char* name;
    bool customer;
    QString jobNo;
    QList<std::pair<const char*, QList<Row>>> rows;
    QStringList lines;
    // The site's equipment keyed as in files made before its tag was its primary key, which
    // may hold equipment without a tag.
    bool untagged = false;
};

// `fdate` is the text that prints and `ldate` the same day as yyyymmdd, so the two must agree.
QList<Row> change(int rateTag, const char* fdate, const char* ldate, float rate)
{
    return {{"RATETAG", rateTag}, {"FDATE", fdate}, {"LDATE", ldate}, {"RATE24D", rate}};
}
QList<Row> record(int rateTag, int cono, const QString& jobNo, int eqTag, float rate)
{
    return {{"RATETAG", rateTag}, {"CONO", Value::integer(cono)}, {"JOBNO", jobNo}, {"EQTAG", eqTag}, {"RATE24D", rate}};
}
QList<Row> customerRecord(int rateTag, int cono, const QString& jobNo, int cusTag, int eqTag, float rate)
{
    return record(rateTag, cono, jobNo, eqTag, rate) << Row{"CUSTAG", cusTag};
}

// The fixture's records take part too: default records 5 (EX100) and 6 (EX200), and customer
// record 8 (EX100). That is why EX100 and EX200 appear at 100.00 in cases that never add them, and
// why a default change with tag 8 prints nowhere: 8 is a customer record.
std::vector<PrintCase> printCases()
{
    // Two jobs that differ only in case. The index treats them as equal keys, the printout does
    // not. In the last case EX100 meets record 50 (ABC) first and prints nothing although 51 fits,
    // while EX200 meets 52 (abc) first and prints 52.00.
    const QString abc = QStringLiteral("     abc"), ABC = QStringLiteral("     ABC");
    return {
        {"changes in date order, apart from other records' changes and changes of no record",
         false,
         kJobNo,
         {{"RGTRARDCLIST", change(6, "03/01/2024", "20240301", 130)},
          {"RGTRARDCLIST", change(5, "02/01/2024", "20240201", 120)},
          {"RGTRARDCLIST", change(99, "01/01/2024", "20240101", 990)},
          {"RGTRARDCLIST", change(8, "01/01/2024", "20240101", 880)},
          {"RGTRARDCLIST", change(5, "01/01/2024", "20240101", 110)}},
         {"EX100|<Default>|100.00", "|01/01/2024|110.00", "|02/01/2024|120.00", "EX200|<Default>|100.00",
          "|03/01/2024|130.00"}},
        {"equipment without rates between, records of no equipment, other company or job",
         false,
         kJobNo,
         {{"EQUIPMENT", {{"EQTAG", 13}, {"EQNO", "EX150"}, {"RNAME", "Dozer"}}},
          {"EQUIPMENT", {{"EQTAG", 14}, {"EQNO", "EX050"}, {"RNAME", "Crane"}}},
          {"RGTRARDBLIST", record(7, 1, kJobNo, 14, 70)},
          {"RGTRARDBLIST", record(20, 1, kJobNo, 99, 990)},
          {"RGTRARDCLIST", change(20, "01/01/2024", "20240101", 991)},
          {"RGTRARDBLIST", record(21, 2, kJobNo, 12, 210)},
          {"RGTRARDBLIST", record(22, 1, QStringLiteral("     200"), 12, 220)}},
         {"EX050|<Default>|70.00", "EX100|<Default>|100.00", "EX200|<Default>|100.00"}},
        {"Null keys: an equipment without tag is tag 0, a record without tag has the changes of tag 0",
         false,
         kJobNo,
         {{"EQUIPMENT", {{"EQNO", "EX000"}, {"RNAME", "Pump"}}},
          {"RGTRARDBLIST", record(30, 1, kJobNo, 0, 30)},
          {"RGTRARDBLIST", {{"RATETAG", 31}, {"CONO", Value::integer(1)}, {"JOBNO", kJobNo}, {"RATE24D", 31.0f}}},
          {"RGTRARDBLIST", {{"CONO", Value::integer(1)}, {"JOBNO", kJobNo}, {"EQTAG", 12}, {"RATE24D", 12.0f}}},
          {"RGTRARDCLIST", change(0, "01/05/2024", "20240105", 13)},
          {"RGTRARDCLIST", {{"FDATE", "01/06/2024"}, {"LDATE", "20240106"}, {"RATE24D", 14.0f}}}},
         {"EX000|<Default>|30.00", "EX100|<Default>|100.00", "EX200|<Default>|100.00", "EX300|<Default>|12.00",
          "|01/05/2024|13.00"},
         true},
        {"a default record counts only with its job spelled exactly so",
         false,
         abc,
         {{"RGTRARDBLIST", record(60, 1, ABC, 12, 60)},
          {"RGTRARDBLIST", record(61, 1, abc, 13, 61)},
          {"EQUIPMENT", {{"EQTAG", 13}, {"EQNO", "EX150"}, {"RNAME", "Dozer"}}}},
         {"EX150|<Default>|61.00"}},
        {"the customer's records of the company and job, an equipment's first record deciding",
         true,
         kJobNo,
         {{"RGTRARCBLIST", customerRecord(40, 1, kJobNo, 9, 11, 40)},
          {"RGTRARCBLIST", customerRecord(41, 1, kJobNo, 7, 10, 41)},
          {"RGTRARCBLIST", customerRecord(42, 2, kJobNo, 7, 11, 42)},
          {"RGTRARCBLIST", customerRecord(43, 1, QStringLiteral("     200"), 7, 11, 43)},
          {"RGTRARCBLIST", customerRecord(44, 1, kJobNo, 7, 99, 44)},
          {"RGTRARCCLIST", change(41, "01/02/2024", "20240102", 410)},
          {"RGTRARCCLIST", change(40, "01/02/2024", "20240102", 400)},
          {"RGTRARCCLIST", change(8, "01/03/2024", "20240103", 81)}},
         {"EX100|<Default>|200.00", "|01/03/2024|81.00"}},
        {"an equipment's first customer record under the job in another case prints nothing",
         true,
         abc,
         {{"RGTRARCBLIST", customerRecord(50, 1, ABC, 7, 10, 50)},
          {"RGTRARCBLIST", customerRecord(51, 1, abc, 7, 10, 51)},
          {"RGTRARCBLIST", customerRecord(52, 1, abc, 7, 11, 52)},
          {"RGTRARCBLIST", customerRecord(53, 1, ABC, 7, 11, 53)},
          {"RGTRARCBLIST", customerRecord(54, 1, ABC, 7, 12, 54)},
          {"RGTRARCBLIST", customerRecord(55, 1, QStringLiteral("     abd"), 7, 12, 55)}},
         {"EX200|<Default>|52.00"}},
    };
}

// A class of its own, since the plain tests above use RatePrintTest without a parameter.
class RatePrintCaseTest : public RatePrintTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(RatePrintCaseTest, EachEquipmentPrintsItsOwnRecordAndChanges)
{
    const PrintCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // The index is replaced before any row is added, because the case's first row is an equipment
    // without a tag. The new index is unique but not primary, so it accepts that Null key.
    if (c.untagged) {
        rt::db::TableDef equipment = rgt.tableDefs()[QStringLiteral("EQUIPMENT")];
        equipment.indexes().remove(QStringLiteral("EQTAG"));
        rt::db::Index tag = equipment.createIndex(QStringLiteral("EQTAG"));
        tag.setUnique(true);
        tag.fields().append(tag.createField(QStringLiteral("EQTAG")));
        equipment.indexes().append(tag);
    }
    // The order matters: among records with equal index keys, the one added first is the one found
    // first.
    for (const auto& [table, fields] : c.rows) add(table, fields);
    // Declared outside the branches because each window, and its document with it, is gone at the
    // end of its branch; the lines are copies.
    QStringList lines;
    if (c.customer) {
        std::unique_ptr<frmRGTCUSRR03> w;
        lines = printedLines(print(w, c.jobNo).reportControl()->document());
    } else {
        std::unique_ptr<frmRGTRR03> w;
        lines = printedLines(print(w, c.jobNo).reportControl()->document());
    }
    // Comparing whole lists catches missing, extra and misplaced lines alike.
    EXPECT_EQ(lines, c.lines) << lines.join('\n').toStdString();
    // Every case expects at least one line, so the box for no data must not appear.
    EXPECT_TRUE(d.boxes().isEmpty());
}

// The generated tests are told apart by number only; the trace of `name` tells which case failed.
INSTANTIATE_TEST_SUITE_P(Cases, RatePrintCaseTest, ::testing::ValuesIn(printCases()));

}   // namespace
