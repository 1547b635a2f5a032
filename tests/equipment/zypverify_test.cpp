// The DidEvo cross-reference check before a line is written.

#include "routines_fixture.h"

#include "equipment/zypverify.h"
#include "platform/ui/geometry.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

// Eight characters, five of them leading spaces. The fixture's rows and the checked job both use
// this constant, so the padding matches, and the window is expected to show it untrimmed.
const QString kVerifyJob = "     100";
// The main window's client size, small enough that a centred window lies on the screen.
constexpr int kMainHeight = 6600, kMainWidth = 9600;

// SetUp leaves one listed combination, project 7, site type 4, codes "  10", "B1" and "C1". A test
// queues what the window should do with onWindow or d.onModal, calls verify, then reads the table
// back with rows.
class XRefCheck : public RoutineTest {
protected:
    Recordset cca, ccb, ccc, xref;

    void SetUp() override
    {
        RoutineTest::SetUp();
        // Code A "  10" and code C "C1" get descriptions, while CCBLIST gets no row from here.
        // That gap is why the tests expect a single space in lblDESCB.
        add("MAIN", "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kVerifyJob}, {"COSTCODEA", "  10"}, {"DESCA", "Earthwork"}});
        add("MAIN", "CCCLIST", {{"CONO", i16(1)}, {"JOBNO", kVerifyJob}, {"COSTCODEC", "C1"}, {"DESCC", "Night"}});
        listed(7, 4, "  10", "B1", "C1");
        cca = open("MAIN", "CCALIST");
        ccb = open("MAIN", "CCBLIST");
        ccc = open("MAIN", "CCCLIST");
        xref = open("ZYPMAIN", "ZYPCCXREF");
    }
    void listed(int projTag, int siteType, const char* a, const char* b, const char* c) const
    {
        add("ZYPMAIN", "ZYPCCXREF",
            {{"PROJTAG", i32(projTag)},
             {"SITETYPE", i16(siteType)},
             {"CONO", i16(1)},
             {"JOBNO", kVerifyJob},
             {"COSTCODEA", a},
             {"COSTCODEB", b},
             {"COSTCODEC", c}});
    }
    // Company, job, captions and the main window's size are fixed, so a test varies the project,
    // site type and codes. True lets the save go on, false abandons it.
    bool verify(int projTag, int siteType, const QString& a, const QString& b, const QString& c)
    {
        return cvlZYPCCXREFVerify(projTag, siteType, 1, kVerifyJob, a, b, c, "Area", "Phase", "Shift", cca, ccb, ccc,
                                  xref, "P7", "Harbour Bridge", "RGT", kMainHeight, kMainWidth);
    }
    // The next check's window: what it shows is noted, then `button` is clicked.
    void onWindow(const QString& button, QMap<QString, QString>* shown = nullptr, QPoint* place = nullptr)
    {
        // The handler must be queued before verify, which does not return until the window is done
        // with. It copies the two pointers, so what they point to has to outlive that call.
        d.onModal(
            [=, this](QWidget& w) {
                if (shown)
                    for (const char* name : {"lblPROJCODE", "lblPROJNAME", "lblSITETYPE", "lblCONO", "lblJOBNO",
                                             "lblCCNAMEA", "lblCCNAMEB", "lblCCNAMEC", "lblCOSTCODEA", "lblCOSTCODEB",
                                             "lblCOSTCODEC", "lblDESCA", "lblDESCB", "lblDESCC"})
                        shown->insert(name, d.text(name));
                // Notes the distance from the centred position, not the position itself. A window
                // 4800 wide belongs at (9600 - 4800) / 2 = 2400, so a left of 2400 is noted as 0.
                if (place) *place = {left(&w) - (kMainWidth - width(&w)) / 2, top(&w) - (kMainHeight - height(&w)) / 2};
                d.click(button);
            },
            "frmZYPXREFAddCodes");
    }
};

TEST_F(XRefCheck, AListedCombinationPassesWithoutAWindow)
{
    // No window handler is queued here, because the combination is the row SetUp listed.
    EXPECT_TRUE(verify(7, 4, "  10", "B1", "C1"));
    EXPECT_EQ(xref.index(), "ZYPCCXREFVERIFY");
    EXPECT_EQ(rows("ZYPMAIN", "ZYPCCXREF").size(), 1);
}

struct OtherCase {
    const char* name;
    int projTag;
    int siteType;
};
// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const OtherCase& c, std::ostream* os) { *os << c.name; }

class NotListed : public XRefCheck, public ::testing::WithParamInterface<OtherCase> {};

TEST_P(NotListed, OpensTheWindowAndCancelAbandonsTheSave)
{
    QMap<QString, QString> shown;
    onWindow("cmdCancel", &shown);
    // The three codes are those of the listed row, so the project or the site type alone makes the
    // check miss.
    EXPECT_FALSE(verify(GetParam().projTag, GetParam().siteType, "  10", "B1", "C1"));
    EXPECT_EQ(rows("ZYPMAIN", "ZYPCCXREF").size(), 1);
    EXPECT_EQ(shown["lblPROJCODE"], "P7");
    EXPECT_EQ(shown["lblPROJNAME"], "Harbour Bridge");
    // The label shows the text handed to verify. It reads "RGT" in the case with site type 1 as
    // well.
    EXPECT_EQ(shown["lblSITETYPE"], "RGT");
    EXPECT_EQ(shown["lblCONO"], "1");
    EXPECT_EQ(shown["lblJOBNO"], kVerifyJob);
    EXPECT_EQ(shown["lblCCNAMEB"], "Phase");
    EXPECT_EQ(shown["lblCOSTCODEA"], "  10");
    EXPECT_EQ(shown["lblDESCA"], "Earthwork");
    EXPECT_EQ(shown["lblDESCB"], " ");   // not in its list
    EXPECT_EQ(shown["lblDESCC"], "Night");
}

// Each case departs from the listed 7 and 4 in one value: 8 with 4, then 7 with 1.
INSTANTIATE_TEST_SUITE_P(Combinations, NotListed,
                         ::testing::Values(OtherCase{"AnotherProject", 8, 4}, OtherCase{"AnotherSiteType", 7, 1}));

// Another user adds the same combination while the window is up: the add finds it inside its
// write and stores no second row.
TEST_F(XRefCheck, ACombinationAnotherUserAddedWhileTheWindowWasUpIsNotAddedTwice)
{
    d.onModal(
        [this](QWidget&) {
            // The row goes in before the click, so the check has already missed it when the window
            // adds. The blank B code sets it apart from the fixture's "B1" row.
            listed(7, 4, "  10", "    ", "C1");
            d.click("cmdUpdate");
        },
        "frmZYPXREFAddCodes");
    EXPECT_TRUE(verify(7, 4, "  10", "    ", "C1"));
    EXPECT_EQ(d.pending(), 0);
    // SetUp's row and the one the handler added; a third would be the duplicate.
    EXPECT_EQ(rows("ZYPMAIN", "ZYPCCXREF").size(), 2);
}

TEST_F(XRefCheck, AddingWritesTheCombinationOnceAndTheNextCheckPasses)
{
    QMap<QString, QString> shown;
    QPoint offCentre(-1, -1);
    onWindow("cmdUpdate", &shown, &offCentre);
    EXPECT_TRUE(verify(7, 4, "  10", "    ", "C1"));
    EXPECT_EQ(shown["lblDESCB"], " ");
    // Centred on the main window's client size, give or take the frame the window system adds.
    EXPECT_NEAR(offCentre.x(), 0, 4 * 15);
    EXPECT_NEAR(offCentre.y(), 0, 28 * 15);
    const auto stored = rows("ZYPMAIN", "ZYPCCXREF");
    ASSERT_EQ(stored.size(), 2);
    // Index 1 is the new row, as SetUp's row was stored first.
    EXPECT_EQ(stored[1]["PROJTAG"], i32(7));
    EXPECT_EQ(stored[1]["SITETYPE"], i16(4));
    EXPECT_EQ(stored[1]["CONO"], i16(1));
    EXPECT_EQ(stored[1]["JOBNO"], Value(kVerifyJob));
    EXPECT_EQ(stored[1]["COSTCODEA"], Value("  10"));
    // The blank code is stored as its four spaces, and the repeated check below finds it by the
    // same text.
    EXPECT_EQ(stored[1]["COSTCODEB"], Value("    "));
    EXPECT_EQ(stored[1]["COSTCODEC"], Value("C1"));
    EXPECT_TRUE(verify(7, 4, "  10", "    ", "C1"));   // no window this time
}

TEST_F(XRefCheck, ClosingTheWindowByItsFrameDeclines)
{
    d.onModal([](QWidget& w) { w.close(); }, "frmZYPXREFAddCodes");
    // Code "  20" is in no listed row, so the window opens and can be closed.
    EXPECT_FALSE(verify(7, 4, "  20", "B1", "C1"));
    EXPECT_EQ(rows("ZYPMAIN", "ZYPCCXREF").size(), 1);
}

}   // namespace
