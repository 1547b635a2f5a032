// Cost-code descriptions, group captions, the period ending of a date, the cost-code filter
// trees and the non-reimbursable test.

#include "routines_fixture.h"

#include "core/qvdate.h"
#include "equipment/codelookups.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

// Eight characters, right-aligned. The rows added in SetUp and the lookups in the tests share this
// constant, so both sides keep the same padding.
const QString kLookupJob = "     100";

// The cost-code rows that the description and reimbursement tests look up. Each suite below
// derives from this class, so a change to a row here can alter the expected values of both.
class CodeLookups : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        add("MAIN", "CCALIST",
            {{"CONO", i16(1)},
             {"JOBNO", kLookupJob},
             {"COSTCODEA", "  10"},
             {"DESCA", "Earthwork"},
             {"NONREIM", Value(true)}});
        // DESCA is left out on purpose: the description case for "  20" expects the field's
        // blanks. NONREIM is an explicit False here, which differs from the B1 row, where it is
        // absent.
        add("MAIN", "CCALIST",
            {{"CONO", i16(1)}, {"JOBNO", kLookupJob}, {"COSTCODEA", "  20"}, {"NONREIM", Value(false)}});
        // No NONREIM value is given, so the reimbursement case for B1 meets Null instead of False.
        add("MAIN", "CCBLIST", {{"CONO", i16(1)}, {"JOBNO", kLookupJob}, {"COSTCODEB", "B1"}, {"DESCB", "Haul"}});
        add("MAIN", "CCCLIST",
            {{"CONO", i16(1)}, {"JOBNO", kLookupJob}, {"COSTCODEC", "C1"}, {"DESCC", "Night"}, {"NONREIM", Value(true)}});
    }
};

// ---- descriptions and captions ---------------------------------------------------------------------

struct DescCase {
    const char* table;
    const char* group;
    const char* code;
    // The exact text, padding included: 50 blanks for a row found without a description, 30
    // question marks for a code not in the list, 30 blanks when nothing is looked up.
    QString desc;
    bool box;
};
// GoogleTest calls this to name the case in a failure message; the quotes make leading blanks and
// blank codes visible.
void PrintTo(const DescCase& c, std::ostream* os) { *os << c.group << " '" << c.code << "'"; }

class Description : public CodeLookups, public ::testing::WithParamInterface<DescCase> {};

TEST_P(Description, ComesFromTheGroupsList)
{
    const DescCase& c = GetParam();
    // The answer is queued before the call because the box comes up while cvlFindCCDESC runs.
    if (c.box) d.answer(vbOK, "Invalid Identifier", "Invalid Cost Code Group ID in Function cvlFindCCDESC");
    Recordset list = open("MAIN", c.table);
    EXPECT_EQ(cvlFindCCDESC(list, c.group, 1, kLookupJob, c.code), c.desc);
    // The list is freshly opened, so an index name on it could only come from the lookup. A blank
    // code has to return before one is set.
    if (QString(c.code).trimmed().isEmpty()) EXPECT_TRUE(list.index().isEmpty());   // no seek
}

// The order of checks shows in the last two cases: group "D" with a blank code gives blanks and no
// box, so the blank code is tested before the group. Group "a" with a real code raises the box, so
// the letter is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Codes, Description,
    ::testing::Values(DescCase{"CCALIST", "A", "  10", "Earthwork", false},
                      DescCase{"CCBLIST", "B", "B1", "Haul", false},
                      DescCase{"CCCLIST", "C", "C1", "Night", false},
                      DescCase{"CCALIST", "A", "  20", QString(50, ' '), false},   // no description: the field's blanks
                      DescCase{"CCALIST", "A", "  99", QString(30, '?'), false},
                      DescCase{"CCALIST", "A", "    ", QString(30, ' '), false},
                      DescCase{"CCALIST", "D", "    ", QString(30, ' '), false},
                      DescCase{"CCALIST", "a", "  10", QString(30, ' '), true}));

// A single blank is a valid group, "(none)", while an empty string and a lower-case letter both
// give nine question marks.
TEST(GroupLabel, IsTheCaptionOfTheExactLetter)
{
    const struct {
        const char* group;
        const char* label;
    } cases[] = {{" ", "(none)"}, {"A", "Area"}, {"B", "Phase"}, {"C", "Cost"}, {"", "?????????"}, {"b", "?????????"}};
    for (const auto& c : cases) EXPECT_EQ(cvlCCGroupLabel(c.group, "Area", "Phase", "Cost"), c.label) << c.group;
}

// ---- period ending of a date -------------------------------------------------------------------------

struct PECase {
    const char* date;
    // The PETAG expected; 0 stands for no ending found, in which case the critical box is expected
    // too.
    int tag;
};
void PrintTo(const PECase& c, std::ostream* os) { *os << "'" << c.date << "'"; }

class PeriodEnding : public CodeLookups, public ::testing::WithParamInterface<PECase> {};

TEST_P(PeriodEnding, IsTheFirstEndingOnTheDateOrTheSixDaysAfter)
{
    // The two endings are a week apart, so the seven-day spans they cover meet without a gap.
    // LDATE is built from the same date by qvMakeDateKey, which keeps key and date in step.
    for (const auto& [tag, end] : {std::pair{1, "01/08/2000"}, std::pair{2, "01/15/2000"}})
        add("MAIN", "PELIST", {{"PETAG", i16(tag)}, {"FEDATE", end}, {"LDATE", qvMakeDateKey(end)}});
    const PECase& c = GetParam();
    if (c.tag == 0)
        d.answer(vbOK, "Cannot Find P/E", QString("Cannot Find Period Ending Date for: ") + QString(c.date).trimmed());
    Recordset pelist = open("MAIN", "PELIST");
    EXPECT_EQ(cvlFindPETAG(c.date, pelist), c.tag);
    EXPECT_EQ(pelist.index(), "PELIST");
    if (c.tag == 0) EXPECT_EQ(d.lastBox().icon(), vbCritical);
}

// 01/02 is six days before 01/08 and gets tag 1; 01/01 is seven days before and gets 0. 1/9, typed
// without zeros, reaches 01/15 and gets tag 2. 01/16 lies after the last ending, and month 13 is
// no date; its surrounding blanks are trimmed in the message.
INSTANTIATE_TEST_SUITE_P(Dates, PeriodEnding,
                         ::testing::Values(PECase{"01/08/2000", 1}, PECase{"01/02/2000", 1}, PECase{"1/9/2000", 2},
                                           PECase{"01/01/2000", 0}, PECase{" 13/01/2000 ", 0},
                                           PECase{"01/16/2000", 0}));

// ---- cost-code filter trees ----------------------------------------------------------------------------

struct TreeCase {
    const char* groups;   // level 1 to 3, "_" for a level without group
    const char* a;
    const char* b;
    const char* c;
    bool inside;
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.groups << " " << c.a << "/" << c.b << "/" << c.c; }

class FilterTree : public CodeLookups, public ::testing::WithParamInterface<TreeCase> {};

// Filter 1: "  10" > "B1" > "C1" and "  20" > "B2"; filter 2 holds "  30" alone.
TEST_P(FilterTree, IsFollowedStrictlyDownwards)
{
    // The owner of a level 1 row is the filter's tag, 1 or 2; below that it is the tag of the row
    // one level up. C1 (30) hangs under B1 (20), which hangs under "  10" (10) in filter 1.
    const struct {
        int level, tag, owner;
        const char* code;
    } rows[] = {{1, 10, 1, "  10"}, {1, 11, 1, "  20"}, {1, 12, 2, "  30"},
                {2, 20, 10, "B1"},  {2, 21, 11, "B2"},  {3, 30, 20, "C1"}};
    for (const auto& r : rows)
        add("MAIN", QString("UDSLEVEL%1").arg(r.level),
            {{"UDSDTAG", i32(r.tag)}, {"OWNERTAG", i32(r.owner)}, {"COSTCODE", r.code}});
    Recordset l1 = open("MAIN", "UDSLEVEL1"), l2 = open("MAIN", "UDSLEVEL2"), l3 = open("MAIN", "UDSLEVEL3");
    const TreeCase& c = GetParam();
    // The function takes a blank for a level without group, so "A__" becomes "A", " ", " ". The
    // underscore only keeps the cases readable.
    const QString g = QString(c.groups).replace('_', ' ');
    // The groups go in by level, but the codes always go in as A, B, C, whatever level each group
    // stands on.
    EXPECT_EQ(cvlIsItInUDS(l1, l2, l3, 1, g.mid(0, 1), g.mid(1, 1), g.mid(2, 1), c.a, c.b, c.c), c.inside);
    EXPECT_TRUE(d.boxes().isEmpty());
}

// With "BCA" level 1 tests the B code "  10", level 2 the C code "B1" and level 3 the A code "C1",
// so the line is inside. "CAB" starts from the C code "B1", which is not at level 1, and fails.
// Codes of groups that the filter doesn't use, such as "ZZ", are ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, FilterTree,
    ::testing::Values(TreeCase{"A__", "  10", "ZZ", "ZZ", true}, TreeCase{"A__", "  20", "", "", true},
                      TreeCase{"A__", "  30", "", "", false},   // another filter's code
                      TreeCase{"AB_", "  10", "  ", "", false}, TreeCase{"AB_", "  10", "B1", "ZZ", true},
                      TreeCase{"AB_", "  10", "B2", "", false},   // B2 stands under "  20" only
                      TreeCase{"A_C", "  10", "B1", "C1", false}, TreeCase{"A_C", "  10", "", "", false},
                      TreeCase{"ABC", "  10", "B1", "C1", true}, TreeCase{"ABC", "  10", "B1", " ", false},
                      TreeCase{"ABC", "  20", "B2", "C1", false}, TreeCase{"BCA", "C1", "  10", "B1", true},
                      TreeCase{"CAB", "B1", "  10", "B1", false}, TreeCase{"BA_", "  10", "B1", "", false}));

TEST_F(CodeLookups, AFilterWhoseLevelsAreAThenBlankThenCMatchesNoLine)
{
    add("MAIN", "UDSLEVEL1", {{"UDSDTAG", i32(10)}, {"OWNERTAG", i32(1)}, {"COSTCODE", "  10"}});
    // The blank code completes a chain 10, 20, 30 down to C1, so the result below can't be put
    // down to a missing row.
    add("MAIN", "UDSLEVEL2", {{"UDSDTAG", i32(20)}, {"OWNERTAG", i32(10)}, {"COSTCODE", ""}});
    add("MAIN", "UDSLEVEL3", {{"UDSDTAG", i32(30)}, {"OWNERTAG", i32(20)}, {"COSTCODE", "C1"}});
    Recordset l1 = open("MAIN", "UDSLEVEL1"), l2 = open("MAIN", "UDSLEVEL2"), l3 = open("MAIN", "UDSLEVEL3");
    // Even the line with C1 and a blank B code, which the stored chain spells out, is expected to
    // stay outside.
    for (const char* c : {"C1", "", "C2"})
        for (const char* b : {"", "B1"}) EXPECT_FALSE(cvlIsItInUDS(l1, l2, l3, 1, "A", " ", "C", "  10", b, c));
}

// ---- non-reimbursable codes ------------------------------------------------------------------------------

struct ReimCase {
    const char* table;
    const char* group;
    const char* code;
    bool nonReim;
    bool box;
};
void PrintTo(const ReimCase& c, std::ostream* os) { *os << c.group << " '" << c.code << "'"; }

class NonReimbursable : public CodeLookups, public ::testing::WithParamInterface<ReimCase> {};

TEST_P(NonReimbursable, IsTheCodesMark)
{
    const ReimCase& c = GetParam();
    if (c.box)
        d.answer(
            vbOK, "Error: cvlIsItNonReimbursable",
            "Attempt to Check Nonreimbursable Status Failed.\r\nInvalid Cost Code Group (Must be \"A\",\"B\",or \"C\")");
    Recordset list = open("MAIN", c.table);
    EXPECT_EQ(cvlIsItNonReimbursable(c.group, list, 1, kLookupJob, c.code), c.nonReim);
}

// Unlike the description lookup, this one takes the group letter in either case. An unknown or
// blank code counts as reimbursable without a box; only a wrong group raises one.
INSTANTIATE_TEST_SUITE_P(
    Codes, NonReimbursable,
    ::testing::Values(ReimCase{"CCALIST", "A", "  10", true, false}, ReimCase{"CCALIST", "a", "  10", true, false},
                      ReimCase{"CCALIST", "A", "  20", false, false}, ReimCase{"CCALIST", "A", "  99", false, false},
                      ReimCase{"CCBLIST", "B", "B1", false, false},   // no mark: Null is False
                      ReimCase{"CCCLIST", "c", "C1", true, false}, ReimCase{"CCALIST", "A", "   ", false, false},
                      ReimCase{"CCALIST", "D", "  10", false, true}));

TEST_F(CodeLookups, AFailedLookupOfTheMarkIsShownAndCountsAsReimbursable)
{
    Recordset list = open("MAIN", "CCALIST");
    // Closing the recordset first makes the lookup itself fail, although group and code are valid.
    list.close();
    // Only the title is given, as the rest of the message depends on the error; its fixed start is
    // checked below.
    d.answer(vbOK, "Error: cvlIsItNonReimbursable");
    EXPECT_FALSE(cvlIsItNonReimbursable("A", list, 1, kLookupJob, "  10"));
    EXPECT_TRUE(d.lastBox().text.startsWith("Attempt to Check Nonreimbursable Status Failed.\r\n"));
    // Longer than the fixed start means that some error text follows it.
    EXPECT_GT(d.lastBox().text.size(), QString("Attempt to Check Nonreimbursable Status Failed.\r\n").size());
}

}   // namespace
