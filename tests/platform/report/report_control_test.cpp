/*
 * Draws text, shapes, pictures and tables through a report control and reads back the drawing
 * operations stored in its document, so layout is checked as numbers in twips, 1440 to the inch,
 * and not as pixels. A test sets fonts, alignment and position, draws, and then compares the
 * operations, their styles or a page's text dump with figures worked out from the margins and
 * measured widths. StartDoc has to come before any drawing, and the tests that count, preview or
 * print pages call EndDoc first. The printing tests replace static hooks shared by all controls,
 * so each one puts an empty hook back before it ends.
 */
#include "platform/report/fonts.h"
#include "platform/report/reportcontrol.h"
#include "report_test_support.h"

#include <QMdiArea>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace rt::report;
using rt::report::testing::fontFile;
using rt::report::testing::run;
using rt::report::testing::TrueTypeWidths;

// Registered during static initialisation, before any test runs. The framework takes ownership of
// the environment, so nothing here deletes it.
static auto* const qtApp = ::testing::AddGlobalTestEnvironment(new rt::report::testing::QtApp);

namespace {

// The results point into the page's own list of operations. Drawing more on that page may move
// them, so collect them again after each further drawing call.
std::vector<const Op*> opsOf(const Document& doc, int page, OpKind kind)
{
    std::vector<const Op*> out;
    for (const Op& op : doc.page(page).ops)
        if (op.kind == kind)
            out.push_back(&op);
    return out;
}

// Compares the whole text and returns the first match in drawing order, or null if the page has
// none; callers assert on the pointer before using it.
const Op* textOp(const Document& doc, int page, const QString& text)
{
    for (const Op& op : doc.page(page).ops)
        if (op.kind == OpKind::Text && doc.text(op) == text)
            return &op;
    return nullptr;
}

// A control with a document started the way the report windows start theirs.
struct Started {
    ReportControl vsp;
    // Orientation and margins are set before StartDoc so that the first page already has them. On
    // the portrait page, 12240 wide, text runs from 500 to 11740. The document is left open for
    // the test to draw in.
    explicit Started(int orientation = 0)
    {
        vsp.setOrientation(orientation);
        vsp.setMarginLeft(500);
        vsp.setMarginRight(500);
        vsp.setMarginTop(500);
        vsp.setMarginBottom(500);
        vsp.setPenWidth(10);
        vsp.StartDoc();
    }
};

}   // namespace

TEST(ReportFonts, ArialWidthFollowsLiberationSansAdvances)
{
    const TrueTypeWidths ttf(fontFile(QStringLiteral("Liberation Sans")));
    // Stops here if the font file could not be read, since every expected width below comes from
    // it.
    ASSERT_TRUE(ttf.valid());
    ReportControl vsp;
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(10);
    // The last sample ends in two blanks: trailing blanks count towards the width, which
    // right-aligned labels depend on.
    for (const QString s : {QStringLiteral("Equipment Billing Summary"), QStringLiteral("WO10 1,234.50"),
                            QStringLiteral("Report  ")}) {
        const double expected = ttf.twips(s, 10);
        EXPECT_NEAR(vsp.TextWidth(s), expected, 0.5) << s.toStdString();
    }
    // A known figure: "Hello" in Arial 10 is 1479+1139+455+455+1139 units of 2048.
    EXPECT_NEAR(vsp.TextWidth(QStringLiteral("Hello")), 4667.0 * 200 / 2048, 0.5);
}

TEST(ReportFonts, WindowsFontsMapToLiberationFaces)
{
    EXPECT_EQ(mappedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    // The lower-case name shows that the lookup ignores case.
    EXPECT_EQ(mappedFamily(QStringLiteral("courier new")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(mappedFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    ReportControl vsp;
    vsp.setFontName(QStringLiteral("Courier New"));
    vsp.setFontSize(10);
    // Fixed pitch: every character is 0.6 em, 120 twips at 10 points.
    EXPECT_NEAR(vsp.TextWidth(QStringLiteral("ABCDE")), 600, 0.5);
    // With line breaks the widest line gives the width: five characters of 120 make 600, the
    // second line only 240, and the break itself adds nothing.
    EXPECT_NEAR(vsp.TextWidth(QStringLiteral("12345\r\nAB")), 600, 0.5);
    // Symbol fonts are replaced character by character with Unicode signs, and the same character
    // can mean different signs in different fonts. Text in an ordinary font comes back unchanged,
    // as the Arial line shows.
    EXPECT_EQ(symbolText(QStringLiteral("Wingdings 3"), QStringLiteral("}")), QString(QChar(0x25B6)));
    EXPECT_EQ(symbolText(QStringLiteral("Wingdings"), QStringLiteral("w")), QString(QChar(0x25C6)));
    EXPECT_EQ(symbolText(QStringLiteral("Arial"), QStringLiteral("w}")), QStringLiteral("w}"));
}

TEST(ReportControl, PaperAndOrientationGivePageSize)
{
    struct Case {
        int paper, orientation, width, height;
    };
    // Widths and heights are in twips: 12240 by 15840 is 8.5 by 11 inches, and 20160 is 14 inches.
    // Orientation 1 swaps the two sides.
    for (const Case c : {Case{1, 0, 12240, 15840}, Case{1, 1, 15840, 12240}, Case{5, 0, 12240, 20160},
                         Case{5, 1, 20160, 12240}, Case{9, 0, 11906, 16838}}) {
        // A new control for each case keeps the paper and orientation of one case out of the next.
        // No document is started: the page size follows the properties alone.
        ReportControl vsp;
        vsp.setPaperSize(c.paper);
        vsp.setOrientation(c.orientation);
        EXPECT_EQ(vsp.PageWidth(), c.width) << c.paper << "/" << c.orientation;
        EXPECT_EQ(vsp.PageHeight(), c.height) << c.paper << "/" << c.orientation;
        EXPECT_EQ(vsp.PaperSize(), c.paper);
    }
}

TEST(ReportControl, TextAlignmentPlacesTextAtThePosition)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(8);
    const QString t = QStringLiteral("Title");
    const double w = vsp.TextWidth(t);
    // The right margin as a position on the page: 11740.
    const int right = 12240 - 500;
    struct Case {
        int code;
        int x;
        double expectedX;
    };
    // X counts differently by code: the left and justified codes start at X, taRightTop ends at
    // the right margin, and taCenterMiddle centres in what is left between X and the right margin,
    // here 9900 to 11740.
    const Case cases[] = {
        {taLeftTop, 3000, 3000},
        {taCenterTop, 3000, 500 + (right - 500 - w) / 2},   // between the margins, whatever X
        {taRightTop, 3000, right - w},
        {taCenterMiddle, 9900, 9900 + (right - 9900 - w) / 2},
        {taJustTop, 3000, 3000},
    };
    int y = 1000;
    for (const Case& c : cases) {
        vsp.setTextAlign(c.code);
        vsp.setCurrentX(c.x);
        vsp.setCurrentY(y);
        vsp.Text(t);
        // Read straight after Text, while the last operation is still the one just drawn. Its y
        // equals the current Y even for taCenterMiddle, so the vertical part of the code does not
        // shift plain text.
        const Op& op = vsp.document().page(0).ops.back();
        EXPECT_NEAR(op.x, c.expectedX, 1.0) << "code " << c.code;
        EXPECT_EQ(op.y, y);
        // The position stays on the line; X moves to the end of the text.
        EXPECT_EQ(vsp.CurrentY(), y);
        EXPECT_NEAR(vsp.CurrentX(), op.x + w, 1.0);
        y += 300;
    }
}

// A line measured by the caller goes where the same line measured by the control goes, in every
// alignment, turned or not, fitting or running past the right margin, with the position after it.
TEST(ReportControl, MeasuredLineIsPlacedAsTheControlPlacesIt)
{
    // Two controls get the same calls, one passing the width along and one leaving it to be
    // measured, so any difference comes from the width argument alone.
    Started measured, plain;
    const QString texts[] = {
        QStringLiteral("Title"),
        QStringLiteral("a much longer line of several words that runs on and on past the right margin of the page")};
    const int codes[] = {taLeftTop,      taCenterTop,   taRightTop,   taJustTop,
                         taCenterMiddle, taRightMiddle, taLeftBottom, taJustMiddle};
    // At 6 points a Courier New character is 72 twips wide, so the long text of 89 characters
    // takes 6408. It fits from 500 and 3000 but passes 11740 from 11000, while "Title" at 360 fits
    // from all three.
    for (const QString& t : texts)
        for (int code : codes)
            for (int angle : {0, 900})
                for (int x : {500, 3000, 11000}) {
                    // Position and state are set afresh for every combination because Text moves
                    // the current position, and an earlier difference would otherwise spread to
                    // later cases.
                    for (ReportControl* v : {&measured.vsp, &plain.vsp}) {
                        v->setFontName(QStringLiteral("Courier New"));
                        v->setFontSize(6);
                        v->setTextAlign(code);
                        v->setTextAngle(angle);
                        v->setCurrentX(x);
                        v->setCurrentY(1000);
                    }
                    measured.vsp.Text(t, measured.vsp.TextWidth(t));
                    plain.vsp.Text(t);
                    EXPECT_EQ(measured.vsp.CurrentX(), plain.vsp.CurrentX()) << code << " " << angle << " " << x;
                    EXPECT_EQ(measured.vsp.CurrentY(), plain.vsp.CurrentY()) << code << " " << angle << " " << x;
                }
    measured.vsp.EndDoc();
    plain.vsp.EndDoc();
    // Page counts must agree before the pages are compared, or the loop could ask for a page that
    // one document does not have.
    ASSERT_EQ(measured.vsp.PageCount(), plain.vsp.PageCount());
    for (int p = 0; p < plain.vsp.PageCount(); ++p)
        EXPECT_EQ(measured.vsp.document().dump(p), plain.vsp.document().dump(p));
}

// A field keeps to its line: every line break, wherever it stands, is one blank; other characters
// below a blank stay.
TEST(ReportControl, OneLineJoinsTheLinesOfAText)
{
    const QString base = QStringLiteral("0123456789");
    EXPECT_EQ(oneLine(base), base);
    // A null string compares equal to an empty one, so this accepts either as the result.
    EXPECT_EQ(oneLine(QString()), QString());
    // Runs up to and including the size, so the break also stands before the first character and
    // after the last.
    for (qsizetype at = 0; at <= base.size(); ++at) {
        // The pair "\r\n" has to become one blank, not two, although each of its characters alone
        // is also a break.
        for (const char* brk : {"\r\n", "\r", "\n"}) {
            const QString t = base.left(at) + QLatin1String(brk) + base.mid(at);
            EXPECT_EQ(oneLine(t), base.left(at) + u' ' + base.mid(at)) << at << " " << brk;
        }
        const QString tab = base.left(at) + u'\t' + base.mid(at);
        EXPECT_EQ(oneLine(tab), tab) << at;
    }
    // Breaks in a row are not merged: two of them leave two blanks between "a" and "b".
    EXPECT_EQ(oneLine(QStringLiteral("a\r\n\r\nb\nc")), QStringLiteral("a  b c"));
}

TEST(ReportControl, ParagraphStartsAtLeftMarginAndEndsOnNextLine)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setFontName(QStringLiteral("Courier New"));
    vsp.setFontSize(8);
    // Paragraph disregards this X: the text starts at the left margin, 500, while the current Y is
    // respected.
    vsp.setCurrentX(4000);
    vsp.setCurrentY(2000);
    vsp.Paragraph(QStringLiteral("   value"));
    const Op& op = vsp.document().page(0).ops.back();
    EXPECT_EQ(op.x, 500);
    EXPECT_EQ(op.y, 2000);
    EXPECT_EQ(vsp.CurrentX(), 500);
    // Unlike Text, which stays on its last line, Paragraph moves down by the height of the line,
    // ready for the next one.
    EXPECT_EQ(vsp.CurrentY(), 2000 + op.h);
}

TEST(ReportControl, TextWithLineBreaksRunsOverSeveralLines)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(10);
    vsp.setCurrentX(3000);
    vsp.setCurrentY(4000);
    vsp.Text(QStringLiteral("first\r\nsecond\nthird"));
    const auto texts = opsOf(vsp.document(), 0, OpKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    const int lineH = texts[0]->h;
    EXPECT_EQ(texts[0]->x, 3000);
    // Only the first line starts at the X that was set; the lines after a break go back to the
    // left margin.
    EXPECT_EQ(texts[1]->x, 500);
    EXPECT_NEAR(texts[1]->y, 4000 + lineH, 1);
    EXPECT_NEAR(texts[2]->y, 4000 + 2 * lineH, 1);
    // Two breaks move the position down two line heights, onto the third line and not below it.
    // The tolerance leaves room for line heights rounded to whole twips.
    EXPECT_NEAR(vsp.CurrentY(), 4000 + 2 * lineH, 1);
    EXPECT_NEAR(vsp.TextHeight(QStringLiteral("a\r\nb")), 2 * lineH, 1);
}

TEST(ReportControl, TextReachingTheRightMarginWrapsToTheLeftMargin)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(10);
    // Leaves 2740 twips up to the right margin at 11740, so the sentence has to break and go on at
    // 500.
    vsp.setCurrentX(9000);
    vsp.setCurrentY(3000);
    vsp.Text(QStringLiteral("made and entered into this day by and between the company named above and the customer"));
    const auto texts = opsOf(vsp.document(), 0, OpKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->x, 9000);
    EXPECT_LE(texts[0]->x + texts[0]->w, 11740);
    EXPECT_EQ(texts[1]->x, 500);
    EXPECT_NEAR(texts[1]->y, 3000 + texts[0]->h, 1);
    EXPECT_EQ(vsp.CurrentY(), texts[1]->y);
    EXPECT_NEAR(vsp.CurrentX(), texts[1]->x + texts[1]->w, 1);
    // One long word has nowhere to break: it runs over the margin as it is.
    vsp.setCurrentX(11000);
    vsp.Text(QStringLiteral("____________________"));
    EXPECT_EQ(vsp.document().page(0).ops.back().x, 11000);
    // Three in all means the long word added exactly one operation: it was neither split nor moved
    // to a new line.
    EXPECT_EQ(opsOf(vsp.document(), 0, OpKind::Text).size(), 3u);
}

TEST(ReportControl, JustifiedParagraphFillsTheLineButItsLast)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(8);
    vsp.setTextAlign(taJustTop);
    vsp.setCurrentY(540);
    QString body;
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral("notice text ");
    vsp.Paragraph(body.trimmed());
    const auto texts = opsOf(vsp.document(), 0, OpKind::Text);
    // With fewer than two lines the loop below would check nothing.
    ASSERT_GE(texts.size(), 2u);
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        EXPECT_TRUE(texts[i]->flags & Op::kJustified);
        // A justified line records the full width between the margins, 11240, and not the natural
        // width of its words. The last line is left out because it keeps its own width.
        EXPECT_EQ(texts[i]->w, 12240 - 1000);
    }
    EXPECT_FALSE(texts.back()->flags & Op::kJustified);
}

TEST(ReportControl, TextAngleTurnsTheText)
{
    Started s;
    s.vsp.setFontName(QStringLiteral("Arial"));
    s.vsp.setFontSize(8);
    // The angle is in tenths of a degree, so 900 is a quarter turn and the text reads upwards.
    s.vsp.setTextAngle(900);
    s.vsp.setCurrentX(4450);
    s.vsp.setCurrentY(2300);
    s.vsp.Text(QStringLiteral("COST CODE A reads upwards and is never wrapped at the margin at all"));
    // Setting the angle back before reading shows that the operation kept the angle it was drawn
    // with, not the control's current one.
    s.vsp.setTextAngle(0);
    const Document& doc = s.vsp.document();
    // A single operation proves that turned text was not wrapped at the right margin.
    ASSERT_EQ(doc.page(0).ops.size(), 1u);
    EXPECT_EQ(doc.style(doc.page(0).ops[0]).angle, 900);
    EXPECT_TRUE(doc.dump(0).contains(QStringLiteral("angle 900")));
}

TEST(ReportControl, TextBoxPlacesTextByAlignmentCode)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(8);
    vsp.setBrushColor(rgb(225, 225, 225));
    const QString label = QStringLiteral("Module  ");
    const double w = vsp.TextWidth(label);
    struct Case {
        int code;
        double x;
    };
    // The box runs from 500 to 1260. Right-aligned text starts at 1260 less its width, trailing
    // blanks included, and centred text has half of the free width on each side.
    for (const Case c : {Case{taRightMiddle, 500 + 760 - w}, Case{taLeftMiddle, 500},
                         Case{taCenterMiddle, 500 + (760 - w) / 2}}) {
        vsp.setTextAlign(c.code);
        vsp.TextBox(label, 500, 15140, 760, 200, true);
        const auto& ops = vsp.document().page(0).ops;
        // TextBox adds the frame first and the text after it, so they are the last two operations,
        // and the text lies on top of the fill.
        const Op& box = ops[ops.size() - 2];
        const Op& text = ops.back();
        EXPECT_EQ(box.kind, OpKind::Rect);
        EXPECT_EQ(vsp.document().style(box).brushColor, rgb(225, 225, 225));
        EXPECT_EQ(vsp.document().style(box).brushStyle, 0);
        EXPECT_NEAR(text.x, c.x, 1.0) << c.code;
        EXPECT_NEAR(text.y, 15140 + (200 - text.h) / 2.0, 1.0);
    }
    // With false as the last argument the frame gets brush style 1, no fill, even though the
    // control still has a brush colour set.
    vsp.TextBox(QStringLiteral("x"), 0, 0, 100, 100, false);
    const auto& ops = vsp.document().page(0).ops;
    EXPECT_EQ(vsp.document().style(ops[ops.size() - 2]).brushStyle, 1);
}

TEST(ReportControl, ShapesKeepPenAndBrushState)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setPenWidth(30);
    vsp.setBrushStyle(1);
    // Stored by its top left corner and size: 11600 - 500 gives 11100 wide and 15340 - 600 gives
    // 14740 high.
    vsp.DrawRectangle(11600, 15340, 500, 600);   // corners in any order
    vsp.setPenWidth(10);
    vsp.setBrushStyle(0);
    vsp.setBrushColor(rgb(0, 0, 0));
    vsp.setPenColor(rgb(255, 255, 255));
    vsp.DrawRectangle(400, 1140, 4400, 1170);
    // The end lies beyond the 12240 wide page, yet the dump keeps 14800: coordinates are recorded
    // as given, not cut at the page edge.
    vsp.DrawLine(400, 2000, 14800, 2000);
    const Document& doc = vsp.document();
    EXPECT_EQ(doc.dump(0),
              QStringLiteral("rect 500,600 11100x14740 pen 30 #000000 fill none\n"
                             "rect 400,1140 4000x30 pen 10 #FFFFFF fill #000000\n"
                             "line 400,2000 -> 14800,2000 pen 10 #FFFFFF\n"));
}

// Cells switch among a few drawing states over and over: every text and frame keeps the state it
// was drawn in, whether a state comes back after one other or after two, and a new document's
// drawings have the states of their own, not those of the document before.
TEST(ReportControl, EachDrawingKeepsTheStateItWasDrawnInWhenStatesComeBack)
{
    ReportControl vsp;
    struct State {
        QString font;
        double points;
        bool bold;
        std::uint32_t fill;
    };
    // The first and last states differ in font size alone, so they are mixed up if the size is
    // ever left out when states are compared.
    const State states[3] = {{QStringLiteral("Courier New"), 6, false, rgb(255, 255, 255)},
                             {QStringLiteral("Arial"), 8, true, rgb(192, 192, 192)},
                             {QStringLiteral("Courier New"), 8, false, rgb(255, 255, 255)}};
    // In the first order state 0 returns after one other state and later after two. It ends in
    // state 2 and the second order begins with it, so the new document must record that state
    // again although the control's settings did not change.
    const int orders[2][7] = {{0, 1, 0, 1, 2, 0, 2}, {2, 1, 0, 0, 1, 2, 1}};
    for (const auto& order : orders) {
        vsp.StartDoc();
        for (int i : order) {
            vsp.setFontName(states[i].font);
            vsp.setFontSize(states[i].points);
            vsp.setFontBold(states[i].bold);
            vsp.setBrushColor(states[i].fill);
            vsp.DrawRectangle(100, 100, 200, 200);
            vsp.setCurrentX(100);
            vsp.setCurrentY(100);
            vsp.Text(QStringLiteral("x"));
        }
        const Document& doc = vsp.document();
        const auto& ops = doc.page(0).ops;
        // Seven steps of one rectangle and one text each: step n owns operations 2n and 2n + 1.
        ASSERT_EQ(ops.size(), 14u);
        for (size_t n = 0; n < 7; ++n) {
            const State& want = states[order[n]];
            for (const Op& op : {ops[2 * n], ops[2 * n + 1]}) {
                const Style& got = doc.style(op);
                EXPECT_EQ(doc.fontName(got), want.font) << n;
                // The style holds the size in twips, 20 to the point, so 8 points are stored as
                // 160.
                EXPECT_EQ(got.sizeTw, std::uint16_t(want.points * 20)) << n;
                EXPECT_EQ(got.bold != 0, want.bold) << n;
                EXPECT_EQ(got.brushColor, want.fill) << n;
            }
        }
        vsp.EndDoc();
    }
}

TEST(ReportControl, PictureDrawsInItsOwnSizeOrTheSizeGiven)
{
    Started s;
    QImage logo(150, 90, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Qt keeps resolution in dots per metre: 96 dpi becomes 3780. The size on paper depends on it,
    // because a pixel is then 1440 / 96 = 15 twips.
    logo.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
    logo.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
    s.vsp.DrawPicture(logo, 900, 700);
    s.vsp.DrawPicture(logo, 300, 430, 3000, 1000);
    s.vsp.DrawPicture(QImage(), 0, 0);   // nothing to draw
    const auto pics = opsOf(s.vsp.document(), 0, OpKind::Picture);
    // Two and not three: the null image added no operation.
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0]->x, 900);
    EXPECT_NEAR(pics[0]->w, 2250, 1);   // 150 px at 96 dpi = 1.5625 in
    EXPECT_NEAR(pics[0]->h, 1350, 1);
    EXPECT_EQ(pics[1]->w, 3000);
    // A file that cannot be loaded gives a null image, which DrawPicture skips, so a report with a
    // missing logo still gets drawn.
    EXPECT_TRUE(ReportControl::LoadPicture(QStringLiteral("/nonexistent/logo.bmp")).isNull());
}

TEST(ReportControl, EmptyDocumentHasNoPages)
{
    Started s;
    // StartDoc alone leaves no page behind: with nothing drawn, the finished document counts zero
    // pages, previews page 0 and refuses to print.
    s.vsp.EndDoc();
    EXPECT_EQ(s.vsp.PageCount(), 0);
    EXPECT_EQ(s.vsp.PreviewPage(), 0);
    EXPECT_FALSE(s.vsp.PrintDoc(false));
}

TEST(ReportControl, OrientationAppliesToNewPagesAndNotToAFinishedDocument)
{
    Started s(1);
    ReportControl& vsp = s.vsp;
    vsp.Text(QStringLiteral("landscape page"));
    vsp.setOrientation(0);   // the addendum page is portrait
    vsp.NewPage();
    vsp.Text(QStringLiteral("portrait page"));
    EXPECT_EQ(vsp.PageWidth(), 12240);
    // Changed while the second page is already open, so that page stays portrait; a new
    // orientation takes hold only with the next page.
    vsp.setOrientation(1);
    vsp.EndDoc();
    vsp.setOrientation(0);   // set back after the end
    ASSERT_EQ(vsp.PageCount(), 2);
    // The first page kept its landscape width although the orientation was changed before NewPage
    // closed it.
    EXPECT_EQ(vsp.document().page(0).width, 15840);
    EXPECT_EQ(vsp.document().page(0).orientation, 1);
    EXPECT_EQ(vsp.document().page(1).width, 12240);
    EXPECT_EQ(vsp.document().page(1).orientation, 0);
}

TEST(ReportControl, PreviewPageStaysWithinTheDocument)
{
    Started s;
    for (int i = 0; i < 3; ++i) {
        // The document already has its first page open, so three pages need only two NewPage
        // calls.
        if (i)
            s.vsp.NewPage();
        s.vsp.Text(QStringLiteral("page"));
    }
    s.vsp.EndDoc();
    EXPECT_EQ(s.vsp.PreviewPage(), 1);
    struct Case {
        int asked, shown;
    };
    // Requests are held within 1 to 3: 0 and -5 show the first page and 4 shows the last.
    for (const Case c : {Case{2, 2}, Case{0, 1}, Case{4, 3}, Case{-5, 1}, Case{3, 3}}) {
        s.vsp.setPreviewPage(c.asked);
        EXPECT_EQ(s.vsp.PreviewPage(), c.shown) << c.asked;
    }
}

TEST(ReportControl, TableRepeatsItsHeaderOnTheNextPage)
{
    Started s;
    ReportControl& vsp = s.vsp;
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(8);
    QString body;
    // Cells are split by "|" and rows end with ";". Both %1 marks are replaced by the one arg
    // call, so row 7 reads "C7|Category 7".
    for (int i = 1; i <= 80; ++i)
        body += QStringLiteral("C%1|Category %1;").arg(i);
    vsp.setCurrentY(3000);
    // The first argument describes the columns, here 1000 and 5000 wide, with "^" centring the
    // first; the heading text and its shade follow separately.
    vsp.Table(QStringLiteral("+^1000|+5000;"), QStringLiteral("Code|Description"), body,
              rgb(225, 225, 225));
    vsp.EndDoc();
    const Document& doc = vsp.document();
    ASSERT_EQ(doc.pageCount(), 2);
    // The table (6000 wide) starts at the left margin under the left alignment.
    const Op* head1 = textOp(doc, 0, QStringLiteral("Code"));
    const Op* head2 = textOp(doc, 1, QStringLiteral("Code"));
    ASSERT_TRUE(head1 && head2);
    // On the new page the table resumes at the top margin, 500, with the heading text 30 twips
    // inside its cell.
    EXPECT_EQ(head2->y, 500 + 30);
    const auto rects = opsOf(doc, 0, OpKind::Rect);
    EXPECT_EQ(rects[0]->x, 500);
    EXPECT_EQ(rects[0]->y, 3000);
    EXPECT_EQ(rects[0]->w, 1000);
    EXPECT_EQ(doc.style(*rects[0]).brushColor, rgb(225, 225, 225));
    // The first two rectangles are the heading cells, so index 2 is the first body cell.
    EXPECT_EQ(doc.style(*rects[2]).brushStyle, 1);   // body cells are not shaded
    // The first column is centred.
    const Op* c1 = textOp(doc, 0, QStringLiteral("C1"));
    ASSERT_TRUE(c1);
    EXPECT_NEAR(c1->x + c1->w / 2.0, 500 + 500, 1.0);
    // Every body row went somewhere, once.
    int rows = 0;
    // Counts the second column's texts over both pages. The heading, repeated on the second page,
    // reads "Description" and is not counted.
    for (int p = 0; p < 2; ++p)
        for (const Op* t : opsOf(doc, p, OpKind::Text))
            rows += doc.text(*t).startsWith(u"Category ");
    EXPECT_EQ(rows, 80);
    // The position ends below the table.
    EXPECT_GT(vsp.CurrentY(), head2->y);
}

// Inside the main window the report's own window names the document, so a file printed to is
// named after the report.
TEST(ReportControl, TheDocumentIsNamedAfterTheReportWindowNotTheMainWindow)
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("Rigtally - Job Site: NORTH"));
    // Declared after its parent on purpose: it is destroyed first and leaves the parent's list of
    // children, which would otherwise delete an object on the stack.
    QMdiArea area(&main);
    auto* report = new QWidget;
    report->setWindowTitle(QStringLiteral("Print Company Numbers"));
    area.addSubWindow(report);
    // Owned by the report widget, which the area's sub-window owns in turn, so neither needs a
    // delete here.
    auto* vsp = new ReportControl(report);
    vsp->StartDoc();
    vsp->Text(QStringLiteral("Page one"));
    vsp->EndDoc();
    QString named;
    // The hook stands in for the print dialog. It notes the name already given to the printer and
    // returns false, which cancels, so nothing is printed.
    ReportControl::setPrintDialogHook([&](QPrinter& printer) {
        named = printer.docName();
        return false;
    });
    EXPECT_FALSE(vsp->PrintDoc(true));
    // The hook is static and holds a reference to a local variable, so it must be cleared before
    // the test returns.
    ReportControl::setPrintDialogHook({});
    EXPECT_EQ(named, "Print Company Numbers");
}

TEST(ReportControl, PrintGoesThroughTheDialogHook)
{
    // The directory and the PDF in it are removed when this object goes out of scope, so the file
    // has to be examined within the test.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    Started s;
    s.vsp.Text(QStringLiteral("Page one"));
    s.vsp.NewPage();
    s.vsp.Text(QStringLiteral("Page two"));
    s.vsp.EndDoc();

    int asked = 0;
    ReportControl::setPrintDialogHook([&](QPrinter&) { ++asked; return false; });
    EXPECT_FALSE(s.vsp.PrintDoc(true));   // the user cancelled the dialog
    ReportControl::setPrintDialogHook([&](QPrinter& printer) {
        ++asked;
        // The hook may change the printer before printing begins: sending the output to a PDF file
        // lets the result be checked without a real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    EXPECT_TRUE(s.vsp.PrintDoc(true));
    ReportControl::setPrintDialogHook({});
    // One call for the cancelled print and one for the accepted print: each PrintDoc(true) asks
    // exactly once.
    EXPECT_EQ(asked, 2);
    // Needs the pdfinfo and pdftotext command line tools on the machine. The "-" below sends the
    // extracted text to standard output, where run collects it.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Page two")));
}

TEST(ReportControl, PrinterCheckAnswersThroughTheProbe)
{
    ReportControl vsp;
    EXPECT_EQ(vsp.Error(), 0);   // the PDF printer at least is usable
    EXPECT_FALSE(vsp.Device().isEmpty());
    // The probe replaces the real printer check for every control, and its three values come back
    // through Error, ErrorDescription and Device.
    ReportControl::setPrinterProbe([] {
        return PrinterStatus{482, QStringLiteral("Printer not ready"), QStringLiteral("HP LaserJet")};
    });
    EXPECT_EQ(vsp.Error(), 482);
    EXPECT_EQ(vsp.ErrorDescription(), QStringLiteral("Printer not ready"));
    EXPECT_EQ(vsp.Device(), QStringLiteral("HP LaserJet"));
    // An empty probe brings back the normal check; without this, later tests would go on seeing
    // error 482.
    ReportControl::setPrinterProbe({});
    EXPECT_EQ(vsp.Error(), 0);
}

TEST(ReportControl, DrawingOutsideADocumentDoesNothing)
{
    // StartDoc is never called, so text and shapes are dropped quietly and NewPage does not open a
    // document by itself.
    ReportControl vsp;
    vsp.Text(QStringLiteral("lost"));
    vsp.DrawRectangle(0, 0, 10, 10);
    vsp.NewPage();
    EXPECT_EQ(vsp.PageCount(), 0);
}
