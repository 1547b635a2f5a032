// The page footer, boxes, heading cells and data cells, read back from the drawing operations.

#include "print_support.h"

#include "print/qvprint.h"

#include <gtest/gtest.h>

#include <functional>

using namespace print_test;
using rt::report::rgb;
using rt::test::Driver;

namespace {

// kGrey and kLight are five steps apart in each channel, too close to tell apart on paper, so the
// fills are compared as exact numbers. Column headings are checked against kGrey, footer labels
// and the two-line header against kLight.
constexpr std::uint32_t kGrey = rgb(230, 230, 230);
constexpr std::uint32_t kLight = rgb(225, 225, 225);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);

// One expected footer cell. x is the absolute left on the page in twips, not an offset from the
// margin, so a wrong width early in the row shows up in the cells after it too.
struct Box {
    int x, w;
    std::uint32_t fill;
};

// ---------------------------------------------------------------- footer

struct FooterCase {
    // Each switch adds a label cell and a value cell: the date takes 440 + 1000, the time 480 +
    // 900, the page 460 + 460.
    bool date, time, page;
    std::vector<Box> boxes;   // left and width of every cell, in drawing order
};

// The parameter carries both the switches handed to the footer and the full row of cells expected
// for them, so a new combination needs a new row of boxes and no new test code.
class Footer : public ::testing::TestWithParam<FooterCase> {};

// The report name's cell takes up whatever the switched-off groups leave free, which keeps the
// right end fixed. With all three groups on it is 7420 - 1440 - 1380 - 920 = 3680 wide; with the
// page alone it is 7420 - 920 = 6500.
TEST_P(Footer, CellsFollowTheSwitchesAndEndAtTheRightMargin)
{
    const FooterCase& c = GetParam();
    Driver d;
    Sheet s;
    ASSERT_EQ(qvPrintFooter(s.vsp, "Rigtally", "Job List", c.date, c.time, c.page, 0), 1);
    const auto rects = s.rects();
    // This has to stop the test on a mismatch, because the loop below indexes c.boxes by the
    // position of the drawn rectangle.
    ASSERT_EQ(rects.size(), c.boxes.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].x, c.boxes[i].x);
        EXPECT_EQ(rects[i].w, c.boxes[i].w);
        // The row stands on the bottom margin: page height 15840, less the margin of 500, less the
        // row's own height of 200, gives a top of 15140.
        EXPECT_EQ(rects[i].y, 15840 - 500 - 200);
        EXPECT_EQ(rects[i].h, 200);
        EXPECT_EQ(s.fill(rects[i]), c.boxes[i].fill);
    }
    // The last cell ends at 11740 in all four cases, for example 11280 + 460 with the page on and
    // 4320 + 7420 with everything off.
    EXPECT_EQ(rects.back().x + rects.back().w, 12240 - 500);
}

// Portrait letter, margins 500: the report cell is 12240 - 1000 - 3820 less the groups printed.
INSTANTIATE_TEST_SUITE_P(
    Switches, Footer,
    ::testing::Values(FooterCase{true,
                                 true,
                                 true,
                                 {{500, 760, kLight},
                                  {1260, 2380, kWhite},
                                  {3640, 680, kLight},
                                  {4320, 3680, kWhite},
                                  {8000, 440, kLight},
                                  {8440, 1000, kWhite},
                                  {9440, 480, kLight},
                                  {9920, 900, kWhite},
                                  {10820, 460, kLight},
                                  {11280, 460, kWhite}}},
                      FooterCase{false,
                                 false,
                                 false,
                                 {{500, 760, kLight}, {1260, 2380, kWhite}, {3640, 680, kLight}, {4320, 7420, kWhite}}},
                      FooterCase{false,
                                 false,
                                 true,
                                 {{500, 760, kLight},
                                  {1260, 2380, kWhite},
                                  {3640, 680, kLight},
                                  {4320, 6500, kWhite},
                                  {10820, 460, kLight},
                                  {11280, 460, kWhite}}},
                      FooterCase{true,
                                 false,
                                 true,
                                 {{500, 760, kLight},
                                  {1260, 2380, kWhite},
                                  {3640, 680, kLight},
                                  {4320, 5060, kWhite},
                                  {9380, 440, kLight},
                                  {9820, 1000, kWhite},
                                  {10820, 460, kLight},
                                  {11280, 460, kWhite}}}));

// The caller's font, size and fill are set to values the footer does not use, so a text that
// merely inherited them would fail the Arial 8 checks, and a fill that was not put back would show
// at the end.
TEST(FooterTexts, LabelsValuesDateTimeAndPage)
{
    Driver d;
    // Date and time come from this fixed clock, which is what makes the expected strings constant.
    // The seconds are dropped: 11:44:10 prints as "11:44 AM".
    d.setNow(QDateTime(QDate(2025, 12, 5), QTime(11, 44, 10)));
    Sheet s;
    s.vsp.setFontName("Times New Roman");
    s.vsp.setFontSize(18);
    s.vsp.setBrushColor(rgb(1, 2, 3));
    qvPrintFooter(s.vsp, "Rigtally", "Job List", true, true, true, 0);
    QStringList texts;
    for (const Op& op : s.texts()) {
        texts << s.text(op);
        EXPECT_EQ(s.font(op), "Arial");
        EXPECT_EQ(s.points(op), 8);
    }
    // Label and value alternate in drawing order, and the blanks inside the strings are part of
    // what is drawn. With all switches on, the report name is therefore text 3 and the date text
    // 5, positions that the long-name test relies on.
    EXPECT_EQ(texts, QStringList({"Module  ", "  Rigtally", "Report  ", " Job List", "Date ", "  12/05/2025",
                                  "Time ", "11:44 AM", "Page ", "  1"}));
    // The caller's font is Arial 8 afterwards; the fill colour is its own again.
    EXPECT_EQ(s.vsp.FontName(), "Arial");
    EXPECT_EQ(s.vsp.FontSize(), 8);
    EXPECT_EQ(s.vsp.BrushColor(), rgb(1, 2, 3));
    // Labels are right-aligned in their cell, values from the left.
    const Op module = s.textOp("Module  ");
    // The right edge is a sum of a rounded left and a rounded width, so one twip of difference is
    // allowed.
    EXPECT_NEAR(module.x + module.w, 500 + 760, 1);
    // The value begins exactly at its cell's left edge, 500 + 760; the gap seen on paper comes
    // from the two leading blanks in the string.
    EXPECT_EQ(s.textOp("  Rigtally").x, 1260);
}

// A one-digit hour is padded with a blank, so 13:44 gives " 1:44 PM" and the text keeps its
// length. Five past midnight reads 12:05 AM, and 23:59:59 stays at 11:59 PM instead of rounding up
// into the next day.
TEST(FooterTexts, TimeIsEightCharactersAndPageNumberIsTheCallersOrTheCurrentOne)
{
    struct Case {
        QTime time;
        const char* shown;
    };
    for (const Case& c : {Case{{13, 44}, " 1:44 PM"}, Case{{0, 5}, "12:05 AM"}, Case{{10, 0}, "10:00 AM"},
                          Case{{23, 59, 59}, "11:59 PM"}}) {
        Driver d;
        d.setNow(QDateTime(QDate(2021, 3, 5), c.time));
        Sheet s;
        // With the time as the sole switch on, its value is the last text drawn, which is why the
        // checks can take texts().back().
        qvPrintFooter(s.vsp, "M", "R", false, true, false, 0);
        EXPECT_EQ(s.texts().back().len, 8);
        EXPECT_EQ(s.text(s.texts().back()), c.shown);
    }
    // The same second of another day shows that day.
    for (const QDate& day : {QDate(2021, 3, 5), QDate(2021, 3, 6), QDate(2022, 3, 6)}) {
        // The time of day is the same in all three rounds while the day, then the year, changes. A
        // date text kept from an earlier call and matched on the time alone would fail here.
        Driver d;
        d.setNow(QDateTime(day, QTime(23, 59, 59)));
        Sheet s;
        qvPrintFooter(s.vsp, "M", "R", true, false, false, 0);
        EXPECT_EQ(s.text(s.texts().back()), QStringLiteral("  ") + day.toString(QStringLiteral("MM/dd/yyyy")));
    }
    Driver d;
    Sheet s;
    // A page number other than 0 is printed as given, here 7 on the first page. With 0 the footer
    // asks for the current page, which is 2 after NewPage.
    qvPrintFooter(s.vsp, "M", "R", false, false, true, 7);
    EXPECT_EQ(s.text(s.texts().back()), "  7");
    s.vsp.NewPage();
    qvPrintFooter(s.vsp, "M", "R", false, false, true, 0);
    EXPECT_EQ(s.text(s.texts().back()), "  2");
}

// A report name longer than its cell goes in smaller, down to 6 points, and is cut to the cell
// only when even that is too long.
TEST(FooterTexts, ALongReportNameShrinksToItsCellBeforeItIsCut)
{
    // The two flags tell three outcomes apart: full size and whole, shrunk and whole, shrunk and
    // cut. A name that was cut without being shrunk first matches none of them.
    struct Case {
        QString name;
        bool smaller;   // drawn below 8 points
        bool whole;     // drawn whole
    };
    const QString longer = QStringLiteral("Equipment Billing Summary Sheet by Equipment Number");
    for (const Case& c : {Case{QStringLiteral("Job List"), false, true}, Case{longer, true, true},
                          Case{longer + QStringLiteral(" and Target List of Cost Codes") + longer, true, false}}) {
        SCOPED_TRACE(c.name.toStdString());
        Driver d;
        Sheet s;
        qvPrintFooter(s.vsp, "Rigtally", c.name, true, true, true, 0);
        // Index 3 follows the module label, the module value and the report label.
        const Op name = s.texts()[3];
        EXPECT_EQ(s.points(name) < 8, c.smaller);
        EXPECT_GE(s.points(name), 6);
        // The footer puts one blank before the name, so the comparison adds it too; without it
        // even an uncut name would look changed.
        EXPECT_EQ(s.text(name) == QStringLiteral(" ") + c.name, c.whole) << s.text(name).toStdString();
        // A cut takes characters off the end, so what remains must still be the beginning of the
        // name.
        EXPECT_TRUE((QStringLiteral(" ") + c.name).startsWith(s.text(name)));
        EXPECT_LE(name.x + name.w, 4320 + 3680);   // within the report cell
        // Text 5 is drawn after the report name, so this catches a reduced font size that leaks
        // into the cells that follow.
        EXPECT_EQ(s.points(s.texts()[5]), 8);      // the date as ever
    }
}

// ---------------------------------------------------------------- boxes and heading cells

TEST(Boxes, ChainedColumnHeadingsAnswerTheNextLeft)
{
    Sheet s;
    int x = 500;
    for (int w : {1000, 1500, 800}) x = qvPrintColHeader(s.vsp, x, 2000, 250, w, "Head");
    EXPECT_EQ(x, 3800);
    const auto rects = s.rects();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].x, 500);
    EXPECT_EQ(rects[1].x, 1500);
    EXPECT_EQ(rects[2].x, 3000);
    for (const Op& r : rects) {
        EXPECT_EQ(s.fill(r), kGrey);
        EXPECT_EQ(s.pen(r), 5);
        EXPECT_EQ(r.h, 250);
    }
    const Op t = s.texts()[1];
    EXPECT_EQ(s.font(t), "Arial");
    EXPECT_EQ(s.points(t), 8);
    EXPECT_TRUE(s.bold(t));
    EXPECT_EQ(t.y, 2040);
    // s.width measures in the control's current font. The heading has put the caller's font back
    // by now, so its own Arial 8 bold must be set again before the expected position can be worked
    // out.
    s.vsp.setFontName("Arial");
    s.vsp.setFontSize(8);
    s.vsp.setFontBold(true);
    // The leading 1500 is the second heading's left and the inner 1500 its width; they are equal
    // by coincidence. nearbyint rounds halves to the even number in the default rounding mode,
    // which matters when the width difference is odd.
    EXPECT_EQ(t.x, 1500 + int(std::nearbyint((1500 - s.width("Head")) / 2.0)));
}

// The height passed in is that of one line. Header box, column heading and title box double it for
// a second line (250 to 500, 300 to 600), while the small heading grows from 250 to 300. A second
// line of blanks counts as none.
TEST(Boxes, SecondLineDoublesTheBoxOrMakesTheSmallHeadingTaller)
{
    struct Case {
        const char* what;
        std::function<void(ReportControl&)> draw;
        int height;
    };
    // Mind the argument order when adding a case: qvPrintColHeader and qvPrintSmallColHeader take
    // left before top, qvPrintTitleBox takes top before left. Swapped values would still pass
    // here, since the height is all that is checked.
    const std::vector<Case> cases = {
        {"header box, one line", [](ReportControl& v) { qvPrintHeaderBox(v, 1000, 500, 250, 900, "A"); }, 250},
        {"header box, blank second", [](ReportControl& v) { qvPrintHeaderBox(v, 1000, 500, 250, 900, "A", "  "); }, 250},
        {"header box, two lines", [](ReportControl& v) { qvPrintHeaderBox(v, 1000, 500, 250, 900, "A", "B"); }, 500},
        {"column heading, two lines", [](ReportControl& v) { qvPrintColHeader(v, 500, 1000, 250, 900, "A", "B"); }, 500},
        {"title box, two lines",
         [](ReportControl& v) { qvPrintTitleBox(v, 1000, 500, QString("A"), "B", 900, 300, false); }, 600},
        {"small heading, one line", [](ReportControl& v) { qvPrintSmallColHeader(v, 500, 1000, 250, 900, "A"); }, 250},
        {"small heading, two lines", [](ReportControl& v) { qvPrintSmallColHeader(v, 500, 1000, 250, 900, "A", "B"); },
         300},
        {"small heading, two-line flag",
         [](ReportControl& v) { qvPrintSmallColHeader(v, 500, 1000, 250, 900, "A", "", true); }, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        c.draw(s.vsp);
        ASSERT_EQ(s.rects().size(), 1u);
        EXPECT_EQ(s.rects()[0].h, c.height);
    }
    // The two-line small heading puts its first line higher up.
    Sheet s;
    // The flag alone moves the line up, even with an empty second line, so a one-line heading can
    // stand level with two-line neighbours in the same row.
    qvPrintSmallColHeader(s.vsp, 500, 1000, 250, 900, "A", "", true);
    EXPECT_EQ(s.textOp("A").y, 1015);
}

// Fill, font name, size and pen width must come back exactly. Bold is the exception: members that
// switch it on leave it off, whatever the caller had, so a caller writing in bold has to set it
// again after them.
TEST(Boxes, EveryMemberPutsBackTheCallersSettings)
{
    struct Case {
        const char* what;
        std::function<void(ReportControl&)> draw;
        bool boldOff;   // the member switches bold on, and off again
    };
    const std::vector<Case> cases = {
        {"qvPrintHeaderBox", [](ReportControl& v) { qvPrintHeaderBox(v, 0, 0, 250, 900, "A", "B"); }, true},
        {"qvPrintTitleBox", [](ReportControl& v) { qvPrintTitleBox(v, 0, 0, QString("A"), "", 0, 0, false); }, true},
        {"qvPrintBigTitle", [](ReportControl& v) { qvPrintBigTitle(v, 0, 0, QString("A"), 0, 0); }, true},
        {"qvPrintColHeader", [](ReportControl& v) { qvPrintColHeader(v, 0, 0, 250, 900, "A", "", false, true); }, true},
        {"qvPrintSmallColHeader", [](ReportControl& v) { qvPrintSmallColHeader(v, 0, 0, 250, 900, "A"); }, true},
        {"qvPrintAlignedHeader", [](ReportControl& v) { qvPrintAlignedHeader(v, 0, 0, 250, 900, "A", 10, "L"); }, false},
        {"qvPrintInverseCell", [](ReportControl& v) { qvPrintInverseCell(v, 0, 0, 250, 900, "A", 10); }, true},
        {"qvPrintTwoLineHeader", [](ReportControl& v) { qvPrintTwoLineHeader(v, 0, 0, 900, 400, "A", "B", true); }, false},
        {"qvPrintThreeLineBox", [](ReportControl& v) { qvPrintThreeLineBox(v, 0, 0, 900, 600, "A", "B", "C", false); },
         false},
        {"qvPrintFourLineBox",
         [](ReportControl& v) { qvPrintFourLineBox(v, 0, 0, 900, 800, "A", "B", "C", "D", false); }, false},
    };
    // The round with callerBold true is the one that separates the two groups; with false, both
    // kinds of member end with bold off.
    for (bool callerBold : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Sheet s;
            // These values differ from the Arial or Courier New, the small sizes and the pen of 5
            // checked elsewhere, so a setting that was not restored cannot match by chance.
            s.vsp.setBrushColor(rgb(10, 20, 30));
            s.vsp.setFontName("Times New Roman");
            s.vsp.setFontSize(18);
            s.vsp.setPenWidth(12);
            s.vsp.setFontBold(callerBold);
            const Settings before = Settings::of(s.vsp);
            c.draw(s.vsp);
            const Settings after = Settings::of(s.vsp);
            EXPECT_EQ(after.fill, before.fill);
            EXPECT_EQ(after.font, before.font);
            EXPECT_EQ(after.size, before.size);
            EXPECT_EQ(after.pen, before.pen);
            EXPECT_EQ(after.bold, c.boldOff ? false : callerBold);
            EXPECT_EQ(after.textColor, 0u);
        }
    }
}

// Title, width and height are passed by reference, and a zero size asks for a measured one, which
// is written back. The caller can then pass the same variables again and get an identical box, as
// the third call does.
TEST(Boxes, TitleBoxMeasuresAnAutomaticSizeAndDrawsTheSameBoxAgain)
{
    Sheet s;
    QString title = "  ";
    int width = 0, height = 0;
    qvPrintTitleBox(s.vsp, 1000, 500, title, "", width, height, false);
    EXPECT_EQ(title, " ");
    EXPECT_EQ(height, 380);
    title = "Equipment List";
    // The first call has already filled width in for the blank title. Without this reset the
    // second call would take that as a fixed size and not measure the new text. The height stays
    // at 380.
    width = 0;
    qvPrintTitleBox(s.vsp, 1000, 500, title, "", width, height, false);
    s.vsp.setFontName("Arial");
    s.vsp.setFontBold(true);
    s.vsp.setFontSize(14);
    // The automatic width leaves 100 twips on both sides of the text, measured in Arial bold 14.
    // That is also why the centred line starts at 500 + 100 below.
    EXPECT_EQ(width, s.width("Equipment List") + 200);
    qvPrintTitleBox(s.vsp, 1000, 500, title, "", width, height, false);
    const auto rects = s.rects();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[2].w, rects[1].w);
    EXPECT_EQ(rects[2].h, 380);
    // Centred one line: left + (width - text width) / 2, 20 below the top.
    const Op t = s.texts().back();
    EXPECT_EQ(t.x, 500 + 100);
    EXPECT_EQ(t.y, 1020);
}

// The height of 300 is per line, so the second line sits 300 below the first: 1020 and 1320.
// Passing true for left alignment makes no difference once there is a second line.
TEST(Boxes, TitleBoxWithTwoLinesCentresBothWhateverTheLeftAlignFlag)
{
    Sheet s;
    qvPrintTitleBox(s.vsp, 1000, 500, QString("Top"), "Bottom line", 4000, 300, true);
    s.vsp.setFontName("Arial");
    s.vsp.setFontBold(true);
    s.vsp.setFontSize(14);
    EXPECT_EQ(s.textOp("Top").x, 500 + qvRound((4000 - s.width("Top")) / 2.0));
    EXPECT_EQ(s.textOp("Top").y, 1020);
    EXPECT_EQ(s.textOp("Bottom line").x, 500 + qvRound((4000 - s.width("Bottom line")) / 2.0));
    EXPECT_EQ(s.textOp("Bottom line").y, 1320);
}

// An empty text becomes one blank, the height becomes 400 and the width is the blank's width in
// Arial bold 28 plus 200. The box drawn is 800 high, twice the height that is written back.
TEST(Boxes, BigTitleFillsInItsDefaults)
{
    Sheet s;
    QString text;
    int width = 0, height = 0;
    qvPrintBigTitle(s.vsp, 600, 500, text, width, height);
    EXPECT_EQ(text, " ");
    EXPECT_EQ(height, 400);
    s.vsp.setFontName("Arial");
    s.vsp.setFontBold(true);
    s.vsp.setFontSize(28);
    EXPECT_EQ(width, s.width(" ") + 200);
    EXPECT_EQ(s.rects()[0].h, 800);
}

// The codes are case-sensitive: "r" is treated like the unknown "X", and both leave the text at
// the control's current X. Text, size and code are references, and their defaults are written
// back.
TEST(Boxes, AlignedHeaderPlacesByItsCodeAndWritesBackItsDefaults)
{
    struct Case {
        const char* code;
        std::function<int(int w)> x;   // from the text's width
    };
    // R and L keep 50 twips from their border. C adds 50 to the true centre, so a text 500 wide
    // starts at 1000 + 750 + 50 = 1800 and not at 1750.
    const std::vector<Case> cases = {
        {"R", [](int w) { return 1000 + 2000 - w - 50; }},
        {"L", [](int) { return 1050; }},
        {"C", [](int w) { return qvRound(1000 + (2000 - w) / 2.0 + 50); }},
        {"r", [](int) { return 4321; }},   // the control's current X
        {"X", [](int) { return 4321; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Sheet s;
        // 4321 lies outside the cell, which spans 1000 to 3000, so a text placed there can only
        // have come from the current X.
        s.vsp.setCurrentX(4321);
        QString text = "Date:", code = c.code;
        int size = 9;
        EXPECT_EQ(qvPrintAlignedHeader(s.vsp, 700, 1000, 300, 2000, text, size, code), 3000);
        s.vsp.setFontName("Arial");
        s.vsp.setFontSize(9);
        const Op t = s.textOp("Date:");
        EXPECT_EQ(t.x, c.x(s.width("Date:")));
        EXPECT_EQ(t.y, 730);
        EXPECT_EQ(s.points(t), 9);
    }
    Sheet s;
    // All three inputs are empty here and come back as one blank, 8 points and "R". They have to
    // be variables, since the results are read from them afterwards.
    QString text = " ", code = "";
    int size = 0;
    qvPrintAlignedHeader(s.vsp, 700, 1000, 300, 2000, text, size, code);
    EXPECT_EQ(text, " ");
    EXPECT_EQ(size, 8);
    EXPECT_EQ(code, "R");
}

// The text colour is not restored to the caller's blue but ends as black, unlike the fill, font
// and pen. A caller that writes in colour must set it again after an inverse cell.
TEST(Boxes, InverseCellWritesWhiteOnBlackAndLeavesTheTextColourBlack)
{
    Sheet s;
    s.vsp.setTextColor(rgb(0, 0, 255));
    QString text;
    int size = 0;
    EXPECT_EQ(qvPrintInverseCell(s.vsp, 1000, 500, 300, 3000, text, size), 3500);
    EXPECT_EQ(text, " ");
    EXPECT_EQ(size, 8);
    EXPECT_EQ(s.fill(s.rects()[0]), rgb(0, 0, 0));
    EXPECT_EQ(s.vsp.TextColor(), rgb(0, 0, 0));
    Sheet t;
    qvPrintInverseCell(t.vsp, 1000, 500, 300, 3000, QString("BANNER"), 12);
    // The colour is read from the drawn text's own style, because the control's current colour is
    // already black again once the call returns.
    const Op op = t.textOp("BANNER");
    EXPECT_EQ(t.doc().style(op).textColor, kWhite);
    EXPECT_TRUE(t.bold(op));
    EXPECT_EQ(op.x, 600);
    EXPECT_EQ(op.y, 1040);
}

// A blank line draws no text but keeps its place, so the lines after it do not move up.
TEST(Boxes, LineBoxesKeepEachLineAtItsOwnPlace)
{
    {
        Sheet s;
        // With a height of 0 there is nothing to divide by three, and the lines go 100 twips apart
        // instead: 1030, 1130, 1230. The box itself is still drawn, with height 0.
        qvPrintThreeLineBox(s.vsp, 500, 1000, 2000, 0, "one", "two", "three", false);
        EXPECT_EQ(s.textOp("one").y, 1030);
        EXPECT_EQ(s.textOp("two").y, 1130);
        EXPECT_EQ(s.textOp("three").y, 1230);
        EXPECT_EQ(s.textOp("one").x, 550);
        EXPECT_EQ(s.rects()[0].h, 0);
    }
    {
        Sheet s;   // s = 600 / 3; a blank second line leaves the third in its own place
        qvPrintThreeLineBox(s.vsp, 500, 1000, 2000, 600, "one", " ", "three", true);
        EXPECT_EQ(s.texts().size(), 2u);
        EXPECT_EQ(s.textOp("three").y, 1030 + 400);
        EXPECT_EQ(s.textOp("three").x, 500 + qvRound((2000 - s.width("three")) / 2.0));
    }
    {
        Sheet s;
        // The third and fourth lines stand 390 and 570 below the top. They are 180 apart, not the
        // 200 that 800 / 4 would give, so the spacing of the three-line box does not carry over.
        qvPrintFourLineBox(s.vsp, 500, 1000, 2000, 800, "a", "", "c", "d", false);
        EXPECT_EQ(s.texts().size(), 3u);
        EXPECT_EQ(s.textOp("c").y, 1390);
        EXPECT_EQ(s.textOp("d").y, 1570);
    }
    {
        Sheet s;
        s.vsp.setBrushColor(rgb(9, 9, 9));
        // The second line starts 10 below the middle of the box: 1000 + 400 / 2 + 10 = 1210. The
        // answer is the next left, 500 + 2000.
        EXPECT_EQ(qvPrintTwoLineHeader(s.vsp, 500, 1000, 2000, 400, "a", "b", false), 2500);
        EXPECT_EQ(s.fill(s.rects()[0]), kLight);
        EXPECT_EQ(s.textOp("b").y, 1210);
        EXPECT_EQ(s.vsp.BrushColor(), rgb(9, 9, 9));
    }
}

// A small heading wider than its cell keeps inside the cell's border, on two lines or smaller
// ("Rate Code" over the 400-twip column of the equipment summary sheet); one that fits keeps 6
// points.
TEST(Boxes, ASmallHeadingTooWideForItsCellKeepsInsideIt)
{
    struct Case {
        const char* line1;
        const char* line2;
        int width;
        bool smaller;
    };
    for (const Case& c :
         {Case{"Rate Code", "", 400, true}, Case{"Date", "", 800, false}, Case{"Rate", "Code", 400, false},
          Case{"Subcategory", "Description", 500, true}, Case{"Subcategory Description", "", 500, true}}) {
        SCOPED_TRACE(c.line1);
        Sheet s;
        const double callers = s.vsp.FontSize();
        qvPrintSmallColHeader(s.vsp, 1000, 2000, 250, c.width, c.line1, c.line2);
        bool anySmaller = false;
        for (const Op& t : s.texts()) {
            // A margin of 20 twips is kept from both borders, so in a cell of 400 the text has 360
            // to itself.
            EXPECT_GE(t.x, 1000 + 20) << s.text(t).toStdString();
            EXPECT_LE(t.x + t.w, 1000 + c.width - 20) << s.text(t).toStdString();
            // Shrinking stops at 4 points, a lower floor than the 6 points of the data cells.
            EXPECT_GE(s.points(t), 4);
            // One reduced line is enough to count, as the two lines of a heading may need
            // different sizes.
            anySmaller |= s.points(t) < 6;
        }
        EXPECT_EQ(anySmaller, c.smaller);
        EXPECT_EQ(s.vsp.FontSize(), callers);
        if (QString(c.line1) == "Rate Code") {
            // Two words too wide for one line of the cell go on two lines in its box.
            ASSERT_EQ(s.texts().size(), 2u);
            EXPECT_EQ(s.text(s.texts()[0]), "Rate");
            EXPECT_EQ(s.text(s.texts()[1]), "Code");
            EXPECT_GE(s.texts()[0].y, 2000);
            EXPECT_LE(s.texts()[1].y + s.texts()[1].h, 2000 + 250);
        }
    }
}

// ---------------------------------------------------------------- data cells

TEST(Cells, BlankCellDrawsTheFrameOnlyAndAnswersTheNextLeft)
{
    Sheet s;
    s.vsp.setFontBold(true);
    EXPECT_EQ(qvPrintCell(s.vsp, 500, 1000, 250, 1200, "   ", false, true), 1700);
    ASSERT_EQ(s.rects().size(), 1u);
    EXPECT_TRUE(s.transparent(s.rects()[0]));
    EXPECT_EQ(s.pen(s.rects()[0]), 5);
    EXPECT_TRUE(s.texts().empty());
    EXPECT_FALSE(s.vsp.FontBold());
}

// When several flags are set, 95% alignment beats right alignment, which beats centring; with
// none, the text starts 80 from the left. In this cell the 95% line is at 1000 + 0.95 * 2000 =
// 2900, and plain right alignment ends the text 50 short of the border.
TEST(Cells, CellValuePlacement)
{
    struct Case {
        const char* what;
        bool centre, right95, rightAlign;
        std::function<int(int w)> x;
    };
    const std::vector<Case> cases = {
        {"left", false, false, false, [](int) { return 1000 + 80; }},
        {"centred", true, false, false, [](int w) { return qvRound(1000 + (2000 - w) / 2.0); }},
        {"right", false, false, true, [](int w) { return 1000 + 2000 - (w + 50); }},
        {"right wins over centre", true, false, true, [](int w) { return 1000 + 2000 - (w + 50); }},
        {"95% wins over both", true, true, true, [](int w) { return 1900 + 1000 - w; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        qvPrintCell(s.vsp, 1000, 2000, 250, 2000, "12.50", c.centre, false, c.right95, c.rightAlign);
        s.vsp.setFontName("Courier New");
        s.vsp.setFontSize(8);
        const Op t = s.textOp("12.50");
        EXPECT_EQ(t.x, c.x(s.width("12.50")));
        // The text's top lies a quarter of the row height below the cell's top, so a taller row
        // moves it down.
        EXPECT_EQ(t.y, 2000 + qvRound(250 / 4.0));
        EXPECT_EQ(s.font(t), "Courier New");
        EXPECT_EQ(s.points(t), 8);
    }
}

// A value too wide for its cell goes in at 6 points, placed by its width at that size and on the
// middle of the line the 8-point text would take; one too wide even then is cut to the cell.
TEST(Cells, ValueTooWideShrinksToSixPointsInsideTheCellOnTheLinesMiddle)
{
    Sheet s;
    const QString text = "ABCDEFGHIJ";   // 960 twips in Courier New 8, 720 in 6
    qvPrintCell(s.vsp, 1000, 2000, 250, 1000, text, false, false, false, true);
    s.vsp.setFontName("Courier New");
    s.vsp.setFontSize(8);
    // The asserts on 960 and 720 pin the font metrics that the rest of the test is built on. If
    // the measured widths ever differ, the test stops here and not at a confusing position check.
    ASSERT_EQ(s.width(text), 960);
    const double tall = s.vsp.TextHeight("X");
    s.vsp.setFontSize(6);
    ASSERT_EQ(s.width(text), 720);
    const double small = s.vsp.TextHeight("X");
    ASSERT_LT(small, tall);
    const Op t = s.textOp(text);
    EXPECT_EQ(s.points(t), 6);
    EXPECT_EQ(t.x, 1000 + 1000 - (720 + 50));                         // right-aligned as it is drawn
    EXPECT_EQ(t.y, qvRound(2000 + 250 / 4.0 + (tall - small) / 2));   // not at the top of the line
    Sheet fits;
    // At 1100 wide the 80 inset plus 960 of text comes to 1040 and fits at 8 points; in the 1000
    // of the first cell it would not.
    qvPrintCell(fits.vsp, 1000, 2000, 250, 1100, text);
    EXPECT_EQ(fits.points(fits.textOp(text)), 8);

    // A long job-site name in a 2000-twip column: cut where it still keeps off the border.
    Sheet cut;
    // The name has 46 characters, 3312 twips at 6 points. From 1080 to the limit of 2980 there are
    // 1900 twips, room for at most 26 characters of 72.
    const QString path = "/srv/jobsites/North Tunnel Extension Phase Two";
    qvPrintCell(cut.vsp, 1000, 2000, 250, 2000, path);
    ASSERT_EQ(cut.texts().size(), 1u);
    const Op c = cut.texts()[0];
    EXPECT_EQ(cut.points(c), 6);
    EXPECT_TRUE(path.startsWith(cut.text(c)));
    EXPECT_LT(cut.text(c).size(), path.size());
    EXPECT_EQ(c.x, 1080);
    EXPECT_LE(c.x + c.w, 1000 + 2000 - 20);
}

// Paragraph text is written from the page's left margin, so blanks in front of it are what bring
// it to its column. The run must be wider than left - 300: at 300 that takes one blank, at 200
// none. The pad length is added on top.
TEST(Cells, ParagraphPadCarriesTheValueFromTheLeftMargin)
{
    struct Case {
        int left;
        int padLength;
        int blanks;   // pad + pad length
    };
    // Courier New 8: a blank is 96 twips, so 8 blanks (768) are the shortest run wider than 700.
    for (const Case& c : {Case{200, 0, 0}, Case{300, 0, 1}, Case{1000, 0, 8}, Case{1000, 2, 10}}) {
        SCOPED_TRACE(c.left);
        Sheet s;
        qvPrintCell(s.vsp, c.left, 2000, 250, 3000, "Remark", false, false, false, false, true, c.padLength);
        ASSERT_EQ(s.texts().size(), 1u);
        EXPECT_EQ(s.text(s.texts()[0]), QString(c.blanks, ' ') + "Remark");
        EXPECT_EQ(s.texts()[0].x, 500);   // a paragraph starts at the left margin
        // A paragraph's first line lies 25 below the top, not a quarter of the row height as in
        // the other modes of this cell.
        EXPECT_EQ(s.texts()[0].y, 2025);
    }
}

// The text is trimmed at both ends and then given one leading blank, unless that is turned off. A
// size of 0 becomes 10 and is written back.
TEST(Cells, DataCellTextAndPad)
{
    struct Case {
        const char* text;
        bool noLeadingBlank;
        const char* written;
    };
    for (const Case& c : {Case{"  abc  ", false, " abc"}, Case{"  abc  ", true, "abc"}, Case{"   ", false, " "},
                          Case{"", true, " "}}) {
        SCOPED_TRACE(c.text);
        Sheet s;
        int size = 0;
        EXPECT_EQ(qvPrintDataCell(s.vsp, 2000, 1000, 300, 1500, c.text, false, false, size, c.noLeadingBlank), 2500);
        EXPECT_EQ(size, 10);
        const auto texts = s.texts();
        // For a blank value both results are accepted, no text at all or a single blank, since
        // they look the same on paper.
        if (QString(c.written) == " ") {
            EXPECT_TRUE(texts.empty() || s.text(texts[0]) == " ");
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(s.text(texts[0]), c.written);
            // There is no inset: the text begins on the cell's left edge, and the leading blank,
            // when present, makes the gap.
            EXPECT_EQ(texts[0].x, 1000);
            EXPECT_EQ(texts[0].y, 2030);
            EXPECT_EQ(s.points(texts[0]), 10);
        }
        EXPECT_EQ(s.fill(s.rects()[0]), kWhite);
    }
    // Paragraph: Courier New 10 blanks are 120 twips; the pad stops at 720, the first run not
    // short of 700; at a left of 300 it stays empty.
    for (auto [left, blanks] : {std::pair{1000, 6}, std::pair{300, 0}}) {
        Sheet s;
        qvPrintDataCell(s.vsp, 2000, left, 300, 3000, "note", false, true, 10, false);
        ASSERT_EQ(s.texts().size(), 1u);
        // The text's own leading blank follows the pad, so the first case shows seven blanks
        // before "note".
        EXPECT_EQ(s.text(s.texts()[0]), QString(blanks, ' ') + " note");
    }
}

TEST(Cells, SmallAndLabeledCells)
{
    {
        Sheet s;
        // A fill of 0 stands for white here, while another value is used as it is.
        qvPrintSmallCell(s.vsp, 500, 1000, 200, 800, "x", false, false, false, 0);
        qvPrintSmallCell(s.vsp, 1300, 1000, 200, 800, "y", false, false, false, kGrey);
        EXPECT_EQ(s.fill(s.rects()[0]), kWhite);
        EXPECT_EQ(s.fill(s.rects()[1]), kGrey);
        EXPECT_EQ(s.textOp("x").x, 540);
        EXPECT_EQ(s.textOp("x").y, 1000 + 36);
        EXPECT_EQ(s.points(s.textOp("x")), 6);
    }
    {
        Sheet s;
        // Trailing blanks are removed in the caller's own variable as well, and the size of 0
        // comes back as 8.
        QString text = "ABC   ";
        int size = 0;
        qvPrintLabeledCell(s.vsp, 1000, 500, 300, 2000, text, false, false, false, size);
        EXPECT_EQ(text, "ABC");
        EXPECT_EQ(size, 8);
        EXPECT_EQ(s.textOp("ABC").x, 580);
        EXPECT_EQ(s.textOp("ABC").y, 1120);
        Sheet t;
        qvPrintLabeledCell(t.vsp, 1000, 500, 300, 2000, QString("ABC"), false, false, false, 6);
        // The inset depends on the font size: 80 at 8 points, 40 at 6.
        EXPECT_EQ(t.textOp("ABC").x, 540);
    }
}

// A value longer than its cell, in a middle column and in the last one (ending at the right
// margin): every text keeps inside the cell that drew it, never over a neighbour or past the
// table's frame; the long value shows on one line, whole when it is narrower than the cell and
// else as its start.
TEST(Cells, AValueLongerThanItsCellStaysInsideIt)
{
    using Draw = std::function<void(ReportControl&, int left, int width, const QString&)>;
    struct Case {
        const char* what;
        int width;
        QString text;
        Draw draw;
        // In the framed cell at 8 points, 30 nines measure 2880 and fit in 3000, but ending at 95%
        // (2850) they would begin 30 left of the cell. At 6 points, 53 nines measure 3816 against
        // 3800 in a cell of 4000. Both are moved right and not cut.
        bool whole = false;   // narrower than the cell: shown whole, moved inside it
    };
    const std::vector<Case> cases = {
        {"small, left", 1000, "Hourly Working",
         [](ReportControl& v, int l, int w, const QString& t) { qvPrintSmallCell(v, l, 1000, 250, w, t); }},
        {"small, centred", 1400, "30-Ton Articulated Trucks",
         [](ReportControl& v, int l, int w, const QString& t) { qvPrintSmallCell(v, l, 1000, 250, w, t, true); }},
        {"small, at 95%", 600, "1,234,567.89",
         [](ReportControl& v, int l, int w, const QString& t) {
             qvPrintSmallCell(v, l, 1000, 250, w, t, false, false, true);
         }},
        {"small, an amount at 95% nearly as wide as the cell", 900, "1,234,568.00",
         [](ReportControl& v, int l, int w, const QString& t) {
             qvPrintSmallCell(v, l, 1000, 250, w, t, false, false, true);
         },
         true},
        {"small, Arial", 1600, "North Tunnel Extension Charge Entity",
         [](ReportControl& v, int l, int w, const QString& t) {
             qvPrintSmallCell(v, l, 1000, 250, w, t, false, true, false, kGrey, "Arial");
         }},
        {"labeled, cut after shrinking", 900, "Hourly Working",
         [](ReportControl& v, int l, int w, const QString& t) {
             // The labeled, data and field cells take top before left, so these lambdas swap the
             // two; the loop always hands over left and width.
             qvPrintLabeledCell(v, 1000, l, 300, w, t, false, false, false, 8);
         }},
        {"framed, cut after shrinking", 900, "Hourly Working",
         [](ReportControl& v, int l, int w, const QString& t) { qvPrintCell(v, l, 1000, 250, w, t); }},
        // Fits the width but, ending at 95% of a wide cell, would begin left of it.
        {"framed, at 95% of a wide cell", 3000, QString(30, u'9'),
         [](ReportControl& v, int l, int w, const QString& t) { qvPrintCell(v, l, 1000, 250, w, t, false, false, true); },
         true},
        {"framed, shrunk at 95% of a wide cell", 4000, QString(53, u'9'),
         [](ReportControl& v, int l, int w, const QString& t) { qvPrintCell(v, l, 1000, 250, w, t, false, false, true); },
         true},
        {"labeled, at 95% of a wide cell", 3000, QString(30, u'9'),
         [](ReportControl& v, int l, int w, const QString& t) {
             qvPrintLabeledCell(v, 1000, l, 300, w, t, false, false, true, 8);
         },
         true},
        {"data cell", 1000, "Hourly Working",
         [](ReportControl& v, int l, int w, const QString& t) {
             qvPrintDataCell(v, 1000, l, 300, w, t, false, false, 10, false);
         }},
        {"field box", 1500, "North Tunnel Extension",
         [](ReportControl& v, int l, int w, const QString& t) {
             // This case draws two texts, the caption and the value. The caption is taken out
             // again before the value is checked.
             qvPrintFieldBox(v, 1000, l, 500, w, "Site", t, false, false, false);
         }},
    };
    // One case in one position; a failed assertion ends only that one.
    auto check = [](const Case& c, bool last) {
        constexpr int kRightMargin = 12240 - 500;
        Sheet s;
        // Three cells from the left margin, the long value in the middle or in the last one.
        const std::vector<std::pair<int, int>> cells =
            last ? std::vector<std::pair<int, int>>{{500, 1000},
                                                    {1500, kRightMargin - c.width - 1500},
                                                    {kRightMargin - c.width, c.width}}
                 : std::vector<std::pair<int, int>>{{500, 1000}, {1500, c.width}, {1500 + c.width, 1000}};
        // In the last position the filler in the middle is stretched so that the tested cell ends
        // at 11740: for a width of 4000 it runs from 1500 for 6240 twips.
        const size_t longOne = last ? 2 : 1;
        for (size_t i = 0; i < cells.size(); ++i)
            c.draw(s.vsp, cells[i].first, cells[i].second, i == longOne ? c.text : QString("x"));

        const auto& ops = s.doc().pages().back().ops;
        const Op* cell = nullptr;
        size_t index = 0;
        std::vector<QString> shown;
        // A text belongs to the rectangle drawn most recently before it. index counts the
        // rectangles passed so far, so it is one higher than the cell's position, which explains
        // longOne + 1 below.
        for (const Op& op : ops) {
            if (op.kind == OpKind::Rect) {
                cell = &op;
                ++index;
                continue;
            }
            if (op.kind != OpKind::Text) continue;
            // A text ahead of the first rectangle has no cell to be compared with, and going on
            // would read through a null pointer.
            ASSERT_NE(cell, nullptr);
            EXPECT_GE(op.x, cell->x) << s.text(op).toStdString();
            EXPECT_LE(op.x + op.w, cell->x + cell->w) << s.text(op).toStdString();
            EXPECT_GE(op.y, cell->y) << s.text(op).toStdString();
            if (index == longOne + 1) shown.push_back(s.text(op));
        }
        ASSERT_EQ(s.rects().size(), cells.size());
        const QString caption = QStringLiteral("Site");
        std::erase(shown, caption);
        // Exactly one text may remain, so a value wrapped onto a second line fails as well as one
        // that was dropped.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_FALSE(shown[0].trimmed().isEmpty());
        // Trimming allows for the leading blank the data cell adds and for a cut that falls just
        // after a word.
        EXPECT_TRUE(c.text.startsWith(shown[0].trimmed()));
        if (c.whole) EXPECT_EQ(shown[0], c.text);
    };
    for (const Case& c : cases) {
        for (const bool last : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (last ? ", last column" : ", middle column"));
            check(c, last);
        }
    }
}

// The value starts 200 below the top in its usual size. With the two flags set it starts at 120 in
// 14 points, using the room its larger type needs under the caption.
TEST(Cells, FieldBoxCaptionAndValue)
{
    Sheet s;
    qvPrintFieldBox(s.vsp, 1000, 500, 500, 3000, "Customer", "ACME", false, false, false);
    EXPECT_EQ(s.textOp("Customer").x, 560);
    EXPECT_EQ(s.textOp("Customer").y, 1020);
    EXPECT_EQ(s.font(s.textOp("Customer")), "Arial");
    EXPECT_EQ(s.textOp("ACME").y, 1200);
    EXPECT_EQ(s.font(s.textOp("ACME")), "Courier New");
    Sheet big;
    qvPrintFieldBox(big.vsp, 1000, 500, 500, 3000, "No.", "RO-17", true, true, false);
    EXPECT_EQ(big.textOp("RO-17").y, 1120);
    EXPECT_EQ(big.points(big.textOp("RO-17")), 14);
    EXPECT_TRUE(big.bold(big.textOp("No.")));
}

// The first case writes a paragraph and the labeled one has a text far too wide for 90 twips, so
// the settings are checked after those branches too, not just after a plain value.
TEST(Cells, EveryBoxedCellPutsBackTheCallersSettings)
{
    const std::vector<std::pair<const char*, std::function<void(ReportControl&)>>> cases = {
        {"qvPrintCell", [](ReportControl& v) { qvPrintCell(v, 0, 0, 250, 900, "A", false, true, false, false, true); }},
        {"qvPrintSmallCell", [](ReportControl& v) { qvPrintSmallCell(v, 0, 0, 250, 900, "A", false, true); }},
        {"qvPrintLabeledCell",
         [](ReportControl& v) { qvPrintLabeledCell(v, 0, 0, 250, 90, "AAAA", false, true, false, 9); }},
        {"qvPrintDataCell", [](ReportControl& v) { qvPrintDataCell(v, 0, 0, 250, 900, "A", true, true, 0, false); }},
        {"qvPrintFieldBox", [](ReportControl& v) { qvPrintFieldBox(v, 0, 0, 500, 900, "C", "V", true, true, false); }},
    };
    for (const auto& [what, draw] : cases) {
        SCOPED_TRACE(what);
        Sheet s;
        s.vsp.setBrushColor(rgb(10, 20, 30));
        // The brush style is compared here as well, because a frame drawn transparent has to leave
        // the caller's filled brush as it was.
        s.vsp.setBrushStyle(0);
        s.vsp.setFontName("Times New Roman");
        s.vsp.setFontSize(18);
        s.vsp.setPenWidth(12);
        const Settings before = Settings::of(s.vsp);
        draw(s.vsp);
        const Settings after = Settings::of(s.vsp);
        EXPECT_EQ(after.fill, before.fill);
        EXPECT_EQ(after.brush, before.brush);
        EXPECT_EQ(after.font, before.font);
        EXPECT_EQ(after.size, before.size);
        EXPECT_EQ(after.pen, before.pen);
        EXPECT_FALSE(after.bold);
    }
}

// The line is written in the caller's font and draws no box. Its answer is the next top, 3000 +
// 250 = 3250, not the next left as with the cells, so total lines are chained downwards.
TEST(Cells, TotalLineRightAlignsLabelAndValueAndChangesNoSetting)
{
    Sheet s;
    s.vsp.setFontName("Arial");
    s.vsp.setFontSize(10);
    s.vsp.setFontBold(true);
    const Settings before = Settings::of(s.vsp);
    EXPECT_EQ(qvPrintTotalLine(s.vsp, 5000, 3000, 250, 2000, 1500, "Total:", "1,234.50"), 3250);
    // The label's column is 2000 wide from 5000, so it ends at 7000, and the value's 1500 follow
    // directly, ending at 8500. No font needs setting before measuring, as the text uses the one
    // already current.
    EXPECT_NEAR(s.textOp("Total:").x + s.width("Total:"), 7000, 0.5);
    EXPECT_NEAR(s.textOp("1,234.50").x + s.width("1,234.50"), 8500, 0.5);
    EXPECT_EQ(s.textOp("Total:").y, 3000);
    EXPECT_TRUE(s.bold(s.textOp("Total:")));
    const Settings after = Settings::of(s.vsp);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.bold, before.bold);
    EXPECT_EQ(after.fill, before.fill);
    EXPECT_TRUE(s.rects().empty());
}

}   // namespace
