// The boxed table: its cells, its heading row and where its pages break.

#include "print_support.h"

#include "print/boxtable.h"
#include "print/qvprint.h"

#include <gtest/gtest.h>

using namespace print_test;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {

const std::vector<BoxColumn> kColumns{{1200, BoxColumn::Centre}, {4000, BoxColumn::Left}, {1500, BoxColumn::Right}};

struct Break {
    int top;     // where the heading leaves the rows
    int limit;   // the page limit of the rows
    int rows;
    std::vector<int> perPage;
};

class BoxTablePages : public ::testing::TestWithParam<Break> {};

// A row that reaches the limit ends its page; the next row, never an empty page, begins the next.
TEST_P(BoxTablePages, RowsFillEachPageUpToTheLimit)
{
    const Break& c = GetParam();
    Sheet s;
    std::vector<bool> continued;
    BoxTable t(s.vsp, kColumns, [&](BoxTable& table, bool more) {
        continued.push_back(more);
        table.y = c.top;
    });
    t.left = 1300;
    for (int i = 0; i < c.rows; ++i) t.row({QString::number(i), "item"}, c.limit);
    const auto& pages = s.doc().pages();
    ASSERT_EQ(pages.size(), c.perPage.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        int cells = 0;
        for (const auto& op : pages[p].ops) cells += op.kind == rt::report::OpKind::Rect;
        EXPECT_EQ(cells / 3, c.perPage[p]) << "page " << p + 1;
        EXPECT_EQ(continued[p], p > 0);
    }
    EXPECT_EQ(t.pagesBegun(), int(c.perPage.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BoxTablePages,
    ::testing::Values(
        // (10600 - 3000) / 250 = 30.4: the 31st row reaches the limit and ends the page.
        Break{3000, 10600, 31, {31}},
        Break{3000, 10600, 32, {31, 1}},
        // A limit hit exactly: (10500 - 3000) / 250 = 30 rows.
        Break{3000, 10500, 61, {30, 30, 1}},
        Break{2850, 10720, 40, {32, 8}},
        Break{2850, 10120, 30, {30}},
        Break{2850, 10120, 31, {30, 1}},
        Break{2850, 10320, 30, {30}},
        Break{2850, 10470, 31, {31}},
        Break{2850, 10470, 32, {31, 1}},
        // No limit: one page whatever the count.
        Break{3000, 0, 50, {50}}));

TEST(BoxTable, CellsSitInTheirColumnsAndBoldIsPerCell)
{
    Sheet s;
    BoxTable t(s.vsp, kColumns, [](BoxTable& table, bool) { table.y = 2000; });
    t.left = 1300;
    t.row({" ", BoxCell("Report Totals:", true), BoxCell("1,234.5", true)}, 0);
    const auto rects = s.rects();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].x, 1300);
    EXPECT_EQ(rects[1].x, 2500);
    EXPECT_EQ(rects[2].x, 6500);
    for (const auto& r : rects) {
        EXPECT_EQ(r.y, 2000);
        EXPECT_EQ(r.h, 250);
    }
    const auto total = s.textOp("Report Totals:");
    EXPECT_TRUE(s.bold(total));
    EXPECT_EQ(s.font(total), "Courier New");
    const auto hours = s.textOp("1,234.5");
    EXPECT_TRUE(s.bold(hours));
    // Right-aligned: the text ends at 95% of its cell.
    EXPECT_NEAR(hours.x + hours.w, 6500 + 1500 * 0.95, 2);
    EXPECT_EQ(t.y, 2250);
    EXPECT_EQ(t.width(), 6700);
}

TEST(BoxTable, HeadingRowIsTwoRowsHighWhenAnyColumnHasASecondLine)
{
    Sheet s;
    BoxTable t(s.vsp, kColumns, {});
    t.left = 1300;
    t.y = 3000;
    t.headingRow({"Equipment", " ", " "}, {"No.", "Description", "Period Hours"});
    for (const auto& r : s.rects()) EXPECT_EQ(r.h, 500);
    EXPECT_EQ(t.y, 3500);
    t.headingRow({"A", "B", "C"}, {});
    for (size_t i = 3; i < s.rects().size(); ++i) EXPECT_EQ(s.rects()[i].h, 250);
    EXPECT_EQ(t.y, 3750);
    // A column without a second line still fills the two rows.
    t.headingRow({"Day", "Only"}, {"Mon"});
    const auto rects = s.rects();
    EXPECT_EQ(rects[6].h, 500);
    EXPECT_EQ(rects[7].h, 500);
    EXPECT_EQ(t.y, 4250);
}

}   // namespace
