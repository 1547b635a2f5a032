// The equipment data sheets and master list: what they print and where, read back from the
// drawing operations and the PDF; the refusals and a printer problem.

#include "eqmaster_fixture.h"

#include "equipment/frmRGTEQU03.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/keys.h"

#include "support/pdftext.h"

#include <memory>

using namespace eqtest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;
using rt::report::ReportControl;

namespace {

// The window is held by pointer so that each open() starts with a new one; the helpers below read
// its report and need open() to have run.
class PrintTest : public EquipmentTest {
protected:
    std::unique_ptr<frmRGTEQU03> w;

    // The default single blank is also what bookmarkOf gives for an unknown number, so it stands
    // for no current item.
    void open(const QString& bookmark = QStringLiteral(" "))
    {
        w = std::make_unique<frmRGTEQU03>();
        w->strDATAPATH = site;
        w->strEQUBookmark = bookmark;
        d.show(*w);
    }
    const Document& doc() const { return w->reportControl()->document(); }
    // The text operations of a page: each text with its top.
    QList<QPair<QString, int>> texts(int page) const
    {
        QList<QPair<QString, int>> out;
        for (const Op& op : doc().pages()[size_t(page)].ops)
            if (op.kind == OpKind::Text) out << qMakePair(doc().text(op).toString(), op.y);
        return out;
    }
    // The match is on the whole text, leading blanks included, and the first hit wins. Tops are
    // compared with 0 to prove presence, because -1 means the text is not on the page.
    int topOf(int page, const QString& text) const
    {
        for (const auto& [t, y] : texts(page))
            if (t == text) return y;
        return -1;
    }
    QString pdfText() const { return rt::test::pdfText(*w->reportControl(), QDir(s.program).filePath("out.pdf")); }
};

TEST_F(PrintTest, TheMasterListPrintsTheTagRightJustifiedInLandscape)
{
    equip(42, "E42", {{"CATTAG", i16(0)}, {"Year", "2019"}});
    equip(123456, "E99");
    open();
    d.click("cmdReport3");
    ASSERT_TRUE(w->finished());
    EXPECT_EQ(doc().pages()[0].width, 15840);
    // The tag is padded to five places, so 42 gets three blanks, while the six digits of 123456
    // are printed whole and not cut.
    EXPECT_GE(topOf(0, "   42"), 0);
    EXPECT_GE(topOf(0, "123456"), 0);
    EXPECT_GE(topOf(0, "Subcateogry"), 0);
    // The ten columns stand side by side from the left margin, 14,650 twips in all.
    int headingTop = -1;
    // The heading row is found as the highest rectangle at the left margin below 1000; the
    // furthest right edge among rectangles with that same top must then be 15150, which fits the
    // page width of 15840.
    for (const Op& op : doc().pages()[0].ops)
        if (op.kind == OpKind::Rect && op.x == 500 && op.y > 1000 && (headingTop < 0 || op.y < headingTop))
            headingTop = op.y;
    int right = 0;
    for (const Op& op : doc().pages()[0].ops)
        if (op.kind == OpKind::Rect && op.y == headingTop) right = std::max(right, op.x + op.w);
    EXPECT_EQ(right, 500 + 14650);
    const QString pdf = pdfText();
    EXPECT_TRUE(pdf.contains("Equipment List"));
    EXPECT_TRUE(pdf.contains("Item E42"));
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

TEST_F(PrintTest, ADataSheetWithoutAJobHasNoCostCodeRows)
{
    equip(42, "E42", {{"MOBEDATE", "01/02/2003"}});
    open(bookmarkOf("E42"));
    d.click("cmdReport1");
    ASSERT_TRUE(w->finished());
    EXPECT_EQ(doc().pageCount(), 1);
    // Row 15 has its top at 2000 + 250 x 14; the texts stand inside their cells.
    const int mobe = topOf(0, "Mobilized Date:");
    // Rows are 250 high, so row 15 covers 5500 up to 5750. A cost code row printed for this item
    // would push the date down and out of that band.
    EXPECT_GE(mobe, 5500);
    EXPECT_LT(mobe, 5750);
    // The tag belongs to the first row, which covers 2000 up to 2250.
    EXPECT_GE(topOf(0, " 42"), 2000);
    EXPECT_LT(topOf(0, " 42"), 2250);
    EXPECT_GE(topOf(0, " ????? -"), 0);
    EXPECT_TRUE(pdfText().contains("01/02/2003"));
}

TEST_F(PrintTest, AJobWithGroupsAAndCPrintsTheirRowsOnly)
{
    // The job number is padded to the site's width of 8 and is the same in both rows, so that the
    // sheet can find the job's group names.
    add(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "     100"}, {"CCNAMEA", "Phase"}, {"CCNAMEC", "Area"}});
    equip(7, "E7", {{"CONO", i16(1)}, {"JOBNO", "     100"}, {"COSTCODEA", "01"}, {"COSTCODEC", "03"}});
    open(bookmarkOf("E7"));
    d.click("cmdReport1");
    // One row height between Phase and Area shows that nothing is printed for group B; the same
    // step down to the date shows that no group after C leaves a row either.
    EXPECT_EQ(topOf(0, "Phase:"), topOf(0, "Area:") - 250);
    EXPECT_EQ(topOf(0, "Mobilized Date:"), topOf(0, "Area:") + 250);
}

TEST_F(PrintTest, AllSheetsPrintOnePagePerItemInNumberOrder)
{
    // Tags and numbers are added out of order; page 0 must carry A1, page 1 B2 and page 2 C3.
    equip(3, "C3");
    equip(1, "A1");
    equip(2, "B2");
    open();
    d.click("cmdReport2");
    ASSERT_EQ(doc().pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_GE(topOf(p, QStringLiteral(" %1").arg(QChar(u'A' + p)) + QString::number(p + 1)), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

TEST_F(PrintTest, AnItemDeletedSinceTheListPassedItIsNoCurrentItem)
{
    equip(5, "E5");
    // The bookmark has to be read while the row still exists. The recordset then opens on the only
    // row, so remove() needs no seek.
    const QString gone = bookmarkOf("E5");
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("EQUIPMENT"));
    rs.remove();
    ws.close();
    open(gone);
    d.answer(vbOK, "No Current Equipment Item",
             "To Print a Data Sheet Move to a Target Equipment Item, Click on Print.");
    d.click("cmdReport1");
    EXPECT_FALSE(d.visible("cmdReport2"));
    d.click("CmdExit");
    EXPECT_FALSE(w->isLoaded());
}

TEST_F(PrintTest, AfterAPrinterProblemTheFirstExitClosesTheWindow)
{
    equip(5, "E5");
    open();
    // The probe is static and outlives this window, so it is cleared right after the click to keep
    // the simulated problem out of later tests.
    ReportControl::setPrinterProbe(
        [] { return rt::report::PrinterStatus{482, QStringLiteral("Printer not ready"), QStringLiteral("HP")}; });
    d.answer(vbOK, "Printer Problem Detected");
    d.click("cmdReport3");
    ReportControl::setPrinterProbe({});
    // The report must already have stopped by itself; otherwise the single click on CmdExit would
    // not prove that the first exit closes the window.
    EXPECT_FALSE(w->running());
    d.click("CmdExit");
    EXPECT_FALSE(w->isLoaded());
}

}   // namespace
