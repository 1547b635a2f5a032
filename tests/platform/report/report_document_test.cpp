// A two-page landscape document built the way the report windows build theirs, checked as
// drawing operations and again as the PDF that comes out of it.

#include "platform/report/reportcontrol.h"
#include "report_test_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace rt::report;
using rt::report::testing::run;

// GoogleTest runs this environment's SetUp before the first test and its TearDown after the last.
// It also takes ownership of the object, so nothing here deletes it; the variable is there to make
// the registration happen during static initialisation.
static auto* const qtAppForDocuments = ::testing::AddGlobalTestEnvironment(new rt::report::testing::QtApp);

namespace {

const QString kParagraph = QStringLiteral(
    "Under the General Conditions of Lease included with this agreement, LESSOR hereby leases to "
    "LESSEE all equipment named and identified in the following List of Equipment at the rental "
    "rates stated for approximately such time as is therein stated. Such equipment shall be "
    "furnished to LESSEE at LESSOR's equipment yard in good operating condition, with all "
    "necessary tools peculiar to the equipment and not standard to the trade, and the LESSEE "
    "shall return it in the same condition, ordinary wear excepted. Closing words of the lease.");

// SetUp draws the whole document afresh for each test, with positions in twips, 1440 to the inch.
// The tests find drawing operations by index, so a call added, removed or moved in SetUp shifts
// the indexes of the ones after it.
class TwoPageDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        vsp.setOrientation(1);
        vsp.setMarginLeft(500);
        vsp.setMarginRight(500);
        vsp.setMarginTop(500);
        vsp.setMarginBottom(500);
        vsp.setPenWidth(10);
        vsp.StartDoc();

        // Footer strip: grey label, white value.
        vsp.setFontName(QStringLiteral("Arial"));
        vsp.setFontSize(8);
        // On the landscape page this is 12240 - 500 - 200 = 11540, which puts the strip's lower
        // edge, 200 further down, exactly on the bottom margin.
        footerTop = vsp.PageHeight() - vsp.MarginBottom() - 200;
        vsp.setBrushColor(rgb(225, 225, 225));
        vsp.setTextAlign(taRightMiddle);
        vsp.TextBox(QStringLiteral("Module  "), 500, footerTop, 760, 200);
        vsp.setBrushColor(rgb(255, 255, 255));
        vsp.setTextAlign(taLeftMiddle);
        // Starts at 500 + 760 = 1260, where the label box ends, so the two boxes share an edge.
        vsp.TextBox(QStringLiteral("  Rigtally"), 1260, footerTop, 2380, 200);

        // Title centred between the margins.
        vsp.setTextAlign(taCenterTop);
        vsp.setFontName(QStringLiteral("Times New Roman"));
        vsp.setFontSize(18);
        vsp.setFontBold(true);
        vsp.setCurrentX(500);
        vsp.setCurrentY(600);
        vsp.Text(QStringLiteral("Equipment Usage Report"));
        vsp.setFontBold(false);
        vsp.setTextAlign(taLeftTop);

        // Shaded heading cells, as the column headings draw them.
        vsp.setFontName(QStringLiteral("Arial"));
        vsp.setFontSize(8);
        vsp.setFontBold(true);
        vsp.setBrushColor(rgb(230, 230, 230));
        vsp.setPenWidth(5);
        int x = 800;
        for (const auto& [text, width] : {std::pair{QStringLiteral("Equip. #"), 1800},
                                          std::pair{QStringLiteral("Description"), 5000}}) {
            vsp.DrawRectangle(x, 1400, x + width, 1650);
            // The caption is centred by hand, since the alignment is back to left. The width is
            // that of the current font, so bold 8 point Arial has to be selected before this line.
            vsp.setCurrentX(x + int((width - vsp.TextWidth(text)) / 2));
            vsp.setCurrentY(1440);
            vsp.Text(text);
            x += width;
        }
        vsp.setFontBold(false);

        // Framed boxes with a value in Courier New.
        vsp.setBrushStyle(1);
        // Both boxes keep the column edges of the headings, 800, 2600 and 7600, and start at 1650
        // where the headings end.
        vsp.DrawRectangle(800, 1650, 2600, 1900);
        vsp.DrawRectangle(2600, 1650, 7600, 1900);
        vsp.setBrushStyle(0);
        vsp.setFontName(QStringLiteral("Courier New"));
        vsp.setCurrentX(880);
        vsp.setCurrentY(1712);
        vsp.Text(QStringLiteral("EQ-1001"));
        vsp.setFontName(QStringLiteral("Arial"));
        vsp.setCurrentX(2680);
        vsp.Text(QStringLiteral("Crawler dozer"));
        vsp.setPenWidth(10);

        // A table from a column format.
        vsp.setCurrentY(2400);
        // Semicolons end rows and bars part cells, so this makes two columns with one header row
        // and three body rows.
        vsp.Table(QStringLiteral("+^1000|+5000;"), QStringLiteral("Category Code|Description"),
                  QStringLiteral("DZ|Dozers;EX|Excavators;LD|Loaders;"));
        tableBottom = vsp.CurrentY();

        // A paragraph started low on the page flows onto page 2.
        vsp.setFontSize(10);
        // Leaves 600 twips above the bottom margin, from 11140 to 11740. A 10 point font is 200
        // twips high, so no more than a few lines fit here and the paragraph has to break across
        // the pages.
        paragraphTop = vsp.PageHeight() - vsp.MarginBottom() - 600;
        vsp.setCurrentY(paragraphTop);
        vsp.Paragraph(kParagraph);
        vsp.EndDoc();
    }

    ReportControl vsp;
    int footerTop = 0, paragraphTop = 0, tableBottom = 0;
};

}   // namespace

TEST_F(TwoPageDocument, OperationsSitWhereTheyWereAsked)
{
    const Document& doc = vsp.document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.page(0).width, 15840);
    EXPECT_EQ(doc.page(0).height, 12240);
    EXPECT_EQ(footerTop, 12240 - 500 - 200);

    const std::vector<Op>& ops = doc.page(0).ops;
    // Footer: label box grey with its text ending at the box's right edge; value box white.
    EXPECT_EQ(ops[0].kind, OpKind::Rect);
    EXPECT_EQ(ops[0].x, 500);
    EXPECT_EQ(ops[0].y, footerTop);
    EXPECT_EQ(doc.style(ops[0]).brushColor, rgb(225, 225, 225));
    EXPECT_EQ(doc.text(ops[1]), u"Module  ");
    // Right alignment ends the text at 500 + 760 = 1260. Its two trailing blanks count in the
    // width, which holds the visible label off the edge. The tolerance of one twip allows for
    // rounding.
    EXPECT_NEAR(ops[1].x + ops[1].w, 1260, 1);
    // A TextBox gives two operations, the box and then its text, so ops[2] is the value box and
    // ops[3] what stands in it.
    EXPECT_EQ(doc.text(ops[3]), u"  Rigtally");
    EXPECT_EQ(ops[3].x, 1260);

    // Title: Times New Roman 18 bold, centred between the margins.
    const Op& title = ops[4];
    EXPECT_EQ(doc.fontName(doc.style(title)), QStringLiteral("Times New Roman"));
    EXPECT_EQ(doc.style(title).points(), 18.0);
    EXPECT_TRUE(doc.style(title).bold);
    // 15340 is the position of the right margin, 15840 - 500, so the middle is 7920.
    EXPECT_NEAR(title.x + title.w / 2.0, (500 + 15340) / 2.0, 1);
    EXPECT_EQ(title.y, 600);

    // Heading cells: shaded boxes, bold centred captions.
    EXPECT_EQ(ops[5].kind, OpKind::Rect);
    EXPECT_EQ(doc.style(ops[5]).brushColor, rgb(230, 230, 230));
    EXPECT_EQ(doc.style(ops[5]).penWidth, 5);
    EXPECT_EQ(doc.text(ops[6]), u"Equip. #");
    EXPECT_NEAR(ops[6].x + ops[6].w / 2.0, 800 + 900, 1);
    EXPECT_TRUE(doc.style(ops[6]).bold);
    EXPECT_EQ(ops[7].x, 2600);

    // Framed boxes and the Courier value.
    EXPECT_EQ(doc.style(ops[9]).brushStyle, 1);
    EXPECT_EQ(doc.text(ops[11]), u"EQ-1001");
    EXPECT_EQ(doc.fontName(doc.style(ops[11])), QStringLiteral("Courier New"));
    EXPECT_EQ(ops[11].x, 880);
    EXPECT_EQ(ops[12].x, 2680);

    // Table: header row shaded, three body rows below it, position left under it.
    EXPECT_EQ(ops[13].kind, OpKind::Rect);
    EXPECT_EQ(ops[13].y, 2400);
    EXPECT_EQ(doc.style(ops[13]).brushColor, rgb(225, 225, 225));
    int cellsBottom = 0, cells = 0;
    // The range from 2400 to paragraphTop (11140) leaves out the headings and boxes above the
    // table and the footer boxes at 11540. Four rows of two cells give eight rectangles.
    for (const Op& op : ops)
        if (op.kind == OpKind::Rect && op.y >= 2400 && op.y < paragraphTop) {
            cellsBottom = std::max(cellsBottom, op.y + op.h);
            ++cells;
        }
    EXPECT_EQ(cells, 8);
    EXPECT_EQ(tableBottom, cellsBottom);

    // Paragraph: starts at the left margin low on page 1, wraps inside the margins, and goes on
    // at the top margin of page 2.
    std::vector<const Op*> lines1, lines2;
    // The footer texts also lie below paragraphTop; they are 8 point, so the font size is what
    // keeps them out.
    for (const Op& op : ops)
        if (op.kind == OpKind::Text && op.y >= paragraphTop && doc.style(op).points() == 10)
            lines1.push_back(&op);
    // Page 2 holds nothing but the rest of the paragraph, so its operations are taken without a
    // filter.
    for (const Op& op : doc.page(1).ops)
        lines2.push_back(&op);
    // These two stop the test on failure, because lines1[1] and lines2.back() are read further
    // down.
    ASSERT_GE(lines1.size(), 2u);
    ASSERT_GE(lines2.size(), 1u);
    const int lineH = lines1[0]->h;
    EXPECT_EQ(lines1[0]->x, 500);
    EXPECT_EQ(lines1[0]->y, paragraphTop);
    EXPECT_NEAR(lines1[1]->y, paragraphTop + lineH, 1);
    for (const Op* l : lines1) {
        EXPECT_LE(l->x + l->w, 15340 + 1);
        EXPECT_LE(l->y + l->h, 12240 - 500 + 1);
    }
    EXPECT_EQ(lines2[0]->x, 500);
    EXPECT_EQ(lines2[0]->y, 500);
    EXPECT_TRUE(doc.text(*lines2.back()).endsWith(u"lease."));
    // The position is left one line height under the last line, and EndDoc must not change that.
    EXPECT_NEAR(vsp.CurrentY(), lines2.back()->y + lineH, 1);
    // Nothing of the paragraph was lost or repeated.
    QString joined;
    // Wrapping drops the blank at a line break, so one is put back between lines, also where the
    // page changes. The result must then equal the paragraph character for character.
    for (const Op* l : lines1)
        joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + doc.text(*l).toString();
    for (const Op* l : lines2)
        joined += QStringLiteral(" ") + doc.text(*l).toString();
    EXPECT_EQ(joined, kParagraph);
}

TEST_F(TwoPageDocument, PdfHoldsBothPagesInLandscapeWithTheirText)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("usage.pdf"));
    QString error;
    ASSERT_TRUE(vsp.WritePdf(pdf, &error)) << error.toStdString();

    // An empty result from run, as when pdfinfo is not installed, fails the checks below instead
    // of passing unseen.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    // A PDF point is 20 twips: 15840 / 20 = 792 and 12240 / 20 = 612.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts"))))
        << info.toStdString();

    // The options -f and -l give the first and last page to read, and the dash sends the text to
    // standard output, where run collects it.
    const QString page1 = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QStringLiteral("1"), pdf, QStringLiteral("-")});
    for (const char* s : {"Equipment Usage Report", "Module", "Rigtally", "Equip. #", "Description",
                          "EQ-1001", "Crawler dozer", "Category", "Excavators", "Under the General"})
        EXPECT_TRUE(page1.contains(QString::fromLatin1(s))) << s << "\n"
                                                            << page1.toStdString();
    const QString page2 = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                               QStringLiteral("2"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(page2.contains(QStringLiteral("Closing words of the lease."))) << page2.toStdString();
    // The footer was drawn on page 1 alone, so page 2 must not repeat it.
    EXPECT_FALSE(page2.contains(QStringLiteral("Rigtally")));
}

TEST_F(TwoPageDocument, PdfRefusesAPathThatCannotBeWritten)
{
    QString error;
    // The parent folder is missing, so the file cannot be created, and the message has to name the
    // path as it was given.
    EXPECT_FALSE(vsp.WritePdf(QStringLiteral("/nonexistent-folder/x.pdf"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/x.pdf")));
}

TEST_F(TwoPageDocument, PreviewPaintsEachPageHeadless)
{
    vsp.resize(600, 400);
    for (int zoom : {zmWholePage, zmPageWidth}) {
        vsp.setZoom(zoom);
        QImage shots[2];
        // Preview pages count from 1, while the array and Document::page count from 0.
        for (int p = 1; p <= 2; ++p) {
            vsp.setPreviewPage(p);
            // Renders the widget into a pixmap without its being shown on a screen.
            shots[p - 1] = vsp.grab().toImage();
            ASSERT_FALSE(shots[p - 1].isNull());
            int white = 0;
            // Sampling one pixel in three both ways is enough: an image of 600 x 400 gives 200 x
            // 134 = 26800 samples, of which more than 100 must be nearly white.
            for (int y = 0; y < shots[p - 1].height(); y += 3)
                for (int x = 0; x < shots[p - 1].width(); x += 3)
                    white += qGray(shots[p - 1].pixel(x, y)) > 250;
            EXPECT_GT(white, 100) << "zoom " << zoom << " page " << p;   // the paper shows
        }
        EXPECT_NE(shots[0], shots[1]) << "zoom " << zoom;   // and its own page
    }
}
