// The results report of the job number deletion: count texts, the page header, and the places of
// the heading row and the lines, 47 to a page.

#include "admin_fixture.h"

#include "admin/deletionreport.h"
#include "platform/report/reportcontrol.h"

using namespace admintest;
using namespace rt::ui;
using rt::report::Op;
using rt::report::OpKind;
using rt::report::ReportControl;

namespace {

class ResultsReport : public AdminTest {
protected:
    ReportControl vsp;
    DeletionResultsReport report{vsp};

    QStringList texts(int page) const
    {
        QStringList out;
        const auto& doc = vsp.document();
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Text) out << doc.text(op).toString();
        return out;
    }
    // The top of the cell rectangle drawn behind `text` on the page.
    int topOf(int page, const QString& text) const
    {
        const auto& doc = vsp.document();
        int top = -1;
        for (const Op& op : doc.page(page).ops)
            if (op.kind == OpKind::Text && doc.text(op).toString() == text) return top;
            else if (op.kind == OpKind::Rect) top = op.y;
        return -2;
    }
};

TEST(DeletionCounts, TheSecondColumnReadsTheCountOrNoItemsFound)
{
    for (const auto& [count, text] : QList<QPair<int, QString>>{{0, "No Items Found"},
                                                                {-1, "No Items Found"},
                                                                {1, "       1 Records Deleted."},
                                                                {7, "       7 Records Deleted."},
                                                                {123456789, "123456789 Records Deleted."}})
        EXPECT_EQ(DeletionResultsReport::countText(count), text) << count;
    EXPECT_EQ(DeletionResultsReport::companyLine(3, "      42"), "Company Number:  3 Job Number:       42");
}

TEST_F(ResultsReport, AJobPageHasItsHeaderAndFortySevenLinesFromTheHeadingDown)
{
    ASSERT_TRUE(report.StartResultsReport("P"));
    report.BeginJob(3, "      42");
    for (int i = 1; i <= 48; ++i) report.ReportDeletedCount(QStringLiteral("Line %1").arg(i), i - 1);
    report.EndResultsReport();

    ASSERT_EQ(vsp.document().pageCount(), 2);
    const QStringList first = texts(0);
    EXPECT_TRUE(first.contains("Results from Job Number Deletion on 3/15/2021"));
    EXPECT_TRUE(first.contains("Company Number:  3 Job Number:       42"));
    EXPECT_FALSE(first.filter("Crewlark").isEmpty());
    EXPECT_EQ(topOf(0, "Table"), 1700);
    EXPECT_EQ(topOf(0, "Line 1"), 1950);
    EXPECT_EQ(topOf(0, "Line 47"), 13450);
    EXPECT_TRUE(first.contains("No Items Found"));
    EXPECT_TRUE(first.contains("       1 Records Deleted."));
    // The 48th line begins the next page under the same header.
    EXPECT_TRUE(texts(1).contains("Company Number:  3 Job Number:       42"));
    EXPECT_EQ(topOf(1, "Line 48"), 1950);
}

TEST_F(ResultsReport, EachJobBeginsANewPage)
{
    ASSERT_TRUE(report.StartResultsReport("P"));
    report.BeginJob(1, "       1");
    report.ReportDeletedCount("Time Card Items", 2);
    report.BeginJob(2, "       2");
    report.PrintResultsLine("Job Numbers", "1 Record Deleted.");
    report.EndResultsReport();
    ASSERT_EQ(vsp.document().pageCount(), 2);
    EXPECT_TRUE(texts(1).contains("Company Number:  2 Job Number:        2"));
    EXPECT_TRUE(texts(1).contains("1 Record Deleted."));
}

TEST_F(ResultsReport, APrinterProblemStartsNoDocument)
{
    ReportControl::setPrinterProbe([] { return rt::report::PrinterStatus{1, "offline", "LPT1"}; });
    d.answer(vbOK, "Printer Error", "Printer Problem Detected");
    EXPECT_FALSE(report.StartResultsReport("P"));
    ReportControl::setPrinterProbe({});
}

}   // namespace
