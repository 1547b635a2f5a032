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

using namespace rentaltest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

class RatePrintTest : public RateWindowsTest {
protected:
    template <class W>
    W& print(std::unique_ptr<W>& w)
    {
        w = std::make_unique<W>();
        w->strDATAPATH = site;
        w->intCONO = kCono;
        w->strCONAME = "Acme Builders";
        w->strJOBNO = kJobNo;
        w->strJOBNAME = "North Yard";
        w->lngCUSTAG = kCusTag;
        d.show(*w);
        d.click("cmdBegin");
        return *w;
    }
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
        for (const Op& op : doc.pages()[size_t(page)].ops)
            if (op.kind == OpKind::Rect && op.x == 5600 && op.w == 1200 && op.y >= 3600) tops.push_back(op.y);
        return tops;
    }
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
    EXPECT_EQ(tops.back(), 3600 + 28 * 250);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains("<Default>"));
    EXPECT_TRUE(t.contains("1,234.50 ")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("Job Number: 100  North Yard"));
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

TEST_F(RatePrintTest, TheThirtiethLineOpensPageTwoWithItsHeading)
{
    changes("RGTRARDCLIST", 5, 28);
    std::unique_ptr<frmRGTRR03> w;
    print(w);
    const Document& doc = w->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(lineTops(doc, 1), std::vector<int>({3600}));
    EXPECT_TRUE(texts(doc, 1).contains("Rental Agreement Rates - Default"));
    EXPECT_TRUE(texts(doc, 1).contains("EX200"));
    const QString pdf = QDir(f.program).filePath("rates.pdf");
    ASSERT_TRUE(w->reportControl()->WritePdf(pdf));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("1,234.50")) << text.toStdString();
    EXPECT_TRUE(text.contains("<Default>"));
    EXPECT_TRUE(text.contains("Acme Builders"));
}

TEST_F(RatePrintTest, TheCustomerPrintoutHasTheCustomersRecordsOnly)
{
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

TEST_F(RatePrintTest, NothingMatchedGivesAnEmptyDocument)
{
    std::unique_ptr<frmRGTCUSRR03> w = std::make_unique<frmRGTCUSRR03>();
    w->strDATAPATH = site;
    w->intCONO = 2;
    d.show(*w);
    d.click("cmdBegin");
    EXPECT_EQ(w->reportControl()->document().pageCount(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

}  // namespace
