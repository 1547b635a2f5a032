// The usage window's lines without widgets: the grid's rows and paging, the checks of the boxes
// when the cursor leaves them, and the write of a line with its equipment and defaults.
//
// The test binary is its own worker: run with "--usage-worker <site> <lines>" it adds that many
// lines to the site's usage table through the model and prints "TAG <n>" per line written.

#include "routines_fixture.h"

#include "core/qvdate.h"
#include "core/qvfunctions.h"
#include "equipment/usagemodel.h"
#include "platform/ui/seams.h"
#include "support/otheruser.h"

#include <QProcess>

#include <cstdio>
#include <set>

using namespace eqtest;
using namespace rt::equipment;

namespace {

// The stored form of job 100: right-aligned in five characters. The boxes are typed as plain
// "100", so a match with this constant also shows that the model padded the entry.
const QString kJob = QStringLiteral("  100");

// The recordsets that the window keeps open, from `site`, opened in `ws`.
UsageTables openTables(rt::db::Workspace& ws, const QString& site)
{
    auto db = [&](const char* name) {
        return ws.openDatabase(site + QStringLiteral("/%1.mdb").arg(QLatin1String(name)));
    };
    // One handle to CVLRGT serves as both the first and the second argument of openUsageTables.
    // Both database handles are local, while the recordsets in the result stay in use after the
    // return.
    rt::db::Database rgt = db("CVLRGT");
    rt::db::Database main = db("MAIN");
    UsageTables t = openUsageTables(rgt, rgt, main);
    return t;
}

// Fixture of one small site: SetUp writes the master rows, a test adds its own lines, and only
// then openModel opens the tables and the model. Rows wanted in the opening view must therefore be
// added before openModel.
class UsageModelTest : public RoutineTest {
protected:
    // Declared before m, so that on destruction the model goes first and the recordsets it was
    // built on go after it.
    UsageTables t;
    std::unique_ptr<UsageModel> m;

    void SetUp() override
    {
        RoutineTest::SetUp();
        add("MAIN", "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
        // Job 100 names cost code groups A and B but no group C, and of the equipment update flags
        // it sets only UPDEMPCC. The expectations on open boxes and on the EQUIPMENT row after an
        // update depend on this.
        add("MAIN", "JOBLIST",
            {{"CONO", i16(1)},
             {"JOBNO", kJob},
             {"JOBNAME", "Dam"},
             {"CCNAMEA", "Area"},
             {"CCTYPEA", "N"},
             {"CCSIZEA", i16(6)},
             {"CCNAMEB", "Phase"},
             {"CCTYPEB", "C"},
             {"CCSIZEB", i16(6)},
             {"UPDEMPCC", Value(true)}});
        // Job 200 is the bare counterpart: it has no cost codes and no defaults row, so moving a
        // line to it has nothing to fill the boxes from.
        add("MAIN", "JOBLIST",
            {{"CONO", i16(1)},
             {"JOBNO", "  200"},
             {"JOBNAME", "Road"},
             {"CCNAMEA", "Area"},
             {"CCTYPEA", "N"},
             {"CCSIZEA", i16(6)}});
        // Areas 10 and 20 are the only ones on file for job 100; the tests type 30 when they need
        // a cost code that fails.
        add("MAIN", "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kJob}, {"COSTCODEA", "    10"}});
        add("MAIN", "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kJob}, {"COSTCODEA", "    20"}});
        // Period 1 ends on 01/07/2024 and period 2 a week later. The 01/05/2024 used for most
        // lines falls in period 1, while 12/31/2023 falls in neither.
        add("MAIN", "PELIST",
            {{"PETAG", i16(1)}, {"FEDATE", "01/07/2024"}, {"LDATE", "20240107"}, {"TDATE", "Week ending January 7th"}});
        add("MAIN", "PELIST", {{"PETAG", i16(2)}, {"FEDATE", "01/14/2024"}, {"LDATE", "20240114"}});
        // The equipment starts in company 2, job 900, with crew 7, all different from what the
        // tests type. An update that copies a field to EQUIPMENT, or leaves it alone, can thus be
        // told apart. Neither that company nor that job has a row in MAIN.
        add("CVLRGT", "EQUIPMENT",
            {{"EQTAG", i32(5)},
             {"EQNO", "EX-5"},
             {"RNAME", "Excavator"},
             {"CONO", i16(2)},
             {"JOBNO", "  900"},
             {"CREW", i16(7)},
             {"CATTAG", i16(1)},
             {"SCTAG", i16(1)},
             {"RATECODE", "A"},
             {"SHIFTCODE", "SS"}});
        add("CVLRGT", "CATCODES",
            {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", kJob}, {"CATCODE", "    EX"}, {"CATNAME", "Excavators"}});
        add("CVLRGT", "SUBCATS", {{"SCTAG", i16(1)}, {"CATTAG", i16(1)}, {"SUBCAT", "    10"}, {"SCNAME", "Small"}});
        add("CVLRGT", "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Standard"}});
        // Subcategory 1 has rates for code A only, so another rate code can exist in RATECODES and
        // still have no rates here.
        add("CVLRGT", "SCRATES", {{"SCTAG", i16(1)}, {"RATECODE", "A"}});
    }

    void openModel()
    {
        for (const char* name : {"CVLRGT", "MAIN", "CVLUSER"}) db(QLatin1String(name));
        t = openTables(ws, site);
        // The last argument switches the rates on; with false the category, subcategory, rate and
        // shift boxes stay closed, as RatesSwitchedOffCloseTheClassBoxes checks.
        m = std::make_unique<UsageModel>(t, site, 5, QStringLiteral("C"), true);
        m->resetToEnd();
    }

    // Lines are numbered from 1 and carry their number in CREW as well as in ETTAG, so a grid row
    // can be identified by its crew column. The last line gets half an hour instead of eight,
    // which gives the hours format a value below one. The number of lines decides which one that
    // is.
    void addLines(int count)
    {
        for (int i = 1; i <= count; ++i)
            add("CVLRGT", "ETLIST",
                {{"ETTAG", i32(i)},
                 {"EQTAG", i32(5)},
                 {"CONO", i16(1)},
                 {"JOBNO", kJob},
                 {"CREW", i16(i)},
                 {"ET", sng(i == count ? 0.5 : 8)},
                 {"FDATE", "01/05/2024"},
                 {"LDATE", "20240105"},
                 {"PETAG", i16(1)}});
    }
    // The crew shown on a row: the line's number in these fixtures.
    QString crewAt(int row) const { return m->row(row)[colCREW]; }

    // Types into a box and leaves it.
    int type(int field, const QString& text)
    {
        // The order is that of a user at the window: check judges the text that setBox has just
        // stored, so it comes last. It may also reformat the box and fill others, so tests read
        // boxes only after this returns.
        m->enter(field);
        m->setBox(field, text);
        return m->check(field);
    }
};

TEST_F(UsageModelTest, TwentyLinesOpenOnTheirLastThreeAndPageFifteen)
{
    addLines(20);
    openModel();
    // Opening shows the last three lines at the top and the end row below them, with the cursor on
    // the last line: 18, 19 and 20 on rows 0 to 2.
    EXPECT_EQ(crewAt(0), "18");
    EXPECT_EQ(crewAt(1), "19");
    EXPECT_EQ(crewAt(2), "20");
    EXPECT_EQ(m->currentRow(), 2);
    EXPECT_EQ(m->row(3)[colCOSTCODEA], "End of List.");
    // Hours show two decimals and no leading zero: 0.5 becomes ".50".
    EXPECT_EQ(m->row(2)[colET], ".50");
    EXPECT_EQ(m->row(1)[colET], "8.00");

    m->moveCursor(36);   // Home
    EXPECT_EQ(crewAt(0), "1");
    m->moveCursor(34);   // Page Down
    EXPECT_EQ(crewAt(m->currentRow()), "16");
    // End differs from the opening position: the last line moves to row 0 with no lines above it.
    m->moveCursor(35);   // End
    EXPECT_EQ(m->currentRow(), 0);
    EXPECT_EQ(crewAt(0), "20");
    EXPECT_EQ(m->row(1)[colCOSTCODEA], "End of List.");

    m->moveCursor(40);   // Down from the last line: the end row, no current line
    EXPECT_FALSE(m->hasCurrentLine());
    EXPECT_EQ(m->currentRow(), 1);
    m->moveCursor(38);
    EXPECT_TRUE(m->hasCurrentLine());
    EXPECT_EQ(m->currentRow(), 0);
}

TEST_F(UsageModelTest, DownOnTheLastRowScrollsByOneLine)
{
    addLines(20);
    openModel();
    m->moveCursor(36);
    // Fifteen steps take the cursor from row 0 to row 15, the last one, without scrolling. The
    // sixteenth step keeps the row and shifts the lines, so the top goes from 1 to 2 and the
    // bottom from 16 to 17.
    for (int i = 0; i < 15; ++i) m->moveCursor(40);
    EXPECT_EQ(m->currentRow(), 15);
    EXPECT_EQ(crewAt(15), "16");
    m->moveCursor(40);
    EXPECT_EQ(m->currentRow(), 15);
    EXPECT_EQ(crewAt(0), "2");
    EXPECT_EQ(crewAt(15), "17");
}

TEST_F(UsageModelTest, PageDownKeepsTheRowUntilTheLastLine)
{
    addLines(40);
    openModel();
    m->moveCursor(36);
    for (int i = 0; i < 3; ++i) m->moveCursor(40);   // line 4 on row 3
    const struct {
        const char* top;
        int row;
        const char* current;
    } pages[] = {{"16", 3, "19"}, {"31", 3, "34"}, {"40", 0, "40"}, {"40", 0, "40"}};
    for (const auto& page : pages) {
        m->moveCursor(34);
        EXPECT_EQ(crewAt(0), page.top);
        EXPECT_EQ(m->currentRow(), page.row);
        EXPECT_EQ(crewAt(m->currentRow()), page.current);
    }
}

TEST_F(UsageModelTest, PageDownCountsTheLinesAnotherUserLeft)
{
    addLines(40);
    openModel();
    m->moveCursor(36);   // lines 1 to 16
    rt::test::OtherUser(db(QStringLiteral("CVLRGT")))
        .remove(QStringLiteral("ETLIST"), rt::test::RowAt::key(QStringLiteral("ETTAG"), i32(16)));
    m->moveCursor(34);   // fifteen lines on from line 1: 2 to 15 and 17
    EXPECT_EQ(crewAt(0), "17");
    EXPECT_EQ(m->currentRow(), 0);
    // Rows 0 to 15 hold sixteen consecutive lines from 17, and 17 + 15 = 32.
    EXPECT_EQ(crewAt(15), "32");
}

TEST_F(UsageModelTest, AnEmptyTableShowsFileIsEmpty)
{
    openModel();
    EXPECT_EQ(m->row(0)[colCOSTCODEA], "File is Empty.");
    EXPECT_FALSE(m->hasCurrentLine());
}

TEST_F(UsageModelTest, ChecksFormatAndFlagAsTheyLeaveTheirBox)
{
    openModel();
    m->add();
    // The answer is queued before the box is left, because the message box comes up inside check.
    // The message is also kept under the box's number until the box passes.
    d.answer(rt::ui::vbOK);   // the tag is not in EQUIPMENT
    type(boxEQTAG, "9");
    EXPECT_EQ(m->errors().value(boxEQTAG), "Cannot Find Tag Number: 9");
    // Company and job are typed by hand since the unknown tag filled nothing. The cost code and
    // category checks below look up their codes for this company and job.
    type(boxCONO, "1");
    type(boxJOBNO, "100");
    EXPECT_FALSE(m->errors().contains(boxJOBNO));

    struct Case {
        int field;
        const char* typed;
        const char* box;
        const char* message;   // "" when the box passes
    };
    // The rows run in order on one open entry, so a later row also shows that a pass clears the
    // message left by the row before: shift code "D" is flagged, then blanks remove the flag.
    // Codes are upper-cased and right-aligned in six characters, so "ex" becomes "    EX", while
    // dates stay as typed.
    const Case cases[] = {
        {boxCOSTCODEA, "10", "    10", ""},
        {boxCOSTCODEA, "30", "    30", "Cannot Find Area: 30"},
        {boxCATCODE, "ex", "    EX", ""},
        {boxCATCODE, "zz", "    ZZ", "Cannot Find Category Code:     ZZ"},
        {boxSUBCAT, "10", "    10", ""},
        {boxSHIFTCODE, "ds", "DS", ""},
        {boxSHIFTCODE, "D", "D",
         "Shift Code Must be SS (Single Shift), DS (Double Shift) or SB (Standby) or empty."},
        {boxSHIFTCODE, "  ", "  ", ""},
        {boxFDATE, "01/07/2024", "01/07/2024", ""},
        {boxFDATE, "1/2/2024", "1/2/2024", ""},
        {boxFDATE, "12/31/2023", "12/31/2023", "Cannot Find a Period Ending Entry for: 12/31/2023"},
        {boxFDATE, "13/01/2024", "13/01/2024", "Invalid Date: 13/01/2024"},
        {boxFDATE, "02/31/2026", "02/31/2026", "Invalid Date: 02/31/2026"},
    };
    for (const Case& c : cases) {
        type(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(m->box(c.field), QString::fromLatin1(c.box)) << c.typed;
        // A box without a message has no key in the map, and value() then gives an empty string,
        // which equals the "" of the passing cases.
        EXPECT_EQ(m->errors().value(c.field), QString::fromLatin1(c.message)) << c.typed;
    }
    // The table ended on an invalid date, so a good one is typed again before the period is read.
    // 01/07/2024 is the closing day of period 1 and still belongs to it.
    type(boxFDATE, "01/07/2024");
    EXPECT_EQ(m->peTag(), 1);
    EXPECT_EQ(m->label("lblPETEXTDATE"), "Week ending January 7th");
}

TEST_F(UsageModelTest, ARateCodeWithoutRatesAsksThenFlags)
{
    // Rate code B is valid for the company but has no SCRATES row, so it passes as a code and
    // fails only as a pair with subcategory 10. Category and subcategory are therefore typed
    // before the rate code.
    add("CVLRGT", "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "B"}, {"RCNAME", "Night"}});
    openModel();
    m->add();
    type(boxCONO, "1");
    type(boxJOBNO, "100");
    type(boxCATCODE, "ex");
    type(boxSUBCAT, "10");
    type(boxRATECODE, "a");
    EXPECT_FALSE(m->errors().contains(boxRATECODE));
    d.answer(rt::ui::vbOK, "Cannot Find Code", "Cannot Find the Rate Code: B\r\n for Subcategory: 10");
    type(boxRATECODE, "b");
    EXPECT_EQ(m->errors().value(boxRATECODE), "Cannot Find Rates for SubCategory/RateCode Pair.");
}

TEST_F(UsageModelTest, TheTagFillsTheLineFromTheEquipment)
{
    openModel();
    m->add();
    type(boxEQTAG, "5");
    // The boxes take the equipment's own company and job even though neither is on file. The
    // missing job shows only in its label, as thirty question marks.
    EXPECT_EQ(m->box(boxCONO), " 2");
    EXPECT_EQ(m->box(boxJOBNO), "  900");
    EXPECT_EQ(m->box(boxCATCODE), "    EX");
    EXPECT_EQ(m->box(boxRATECODE), "A");
    EXPECT_EQ(m->label("lblRNAME"), "Excavator");
    EXPECT_EQ(m->label("lblJOBNAME"), QString(30, '?'));
}

class UsageWriteTest : public UsageModelTest {
protected:
    // Fills a whole line in an order that matters. The tag comes first because it fills company,
    // job and codes from the equipment, which the later entries then replace. Company and job come
    // before the codes, because the codes are looked up under them and a change of job refills or
    // empties those boxes.
    void typeLine(const QString& costA, const QString& date = QStringLiteral("01/05/2024"))
    {
        m->add();
        type(boxEQTAG, "5");
        type(boxCONO, "1");
        type(boxJOBNO, "100");
        type(boxCREW, "3");
        type(boxCOSTCODEA, costA);
        type(boxCATCODE, "ex");
        type(boxSUBCAT, "10");
        type(boxRATECODE, "A");
        type(boxET, "8");
        type(boxFDATE, date);
    }
};

TEST_F(UsageWriteTest, UpdateWritesTheLineTheEquipmentAndOneDefaultsRow)
{
    openModel();
    typeLine("10");
    ASSERT_TRUE(m->update());
    // The second line has the same equipment, company and job with another cost code, so it must
    // rewrite the defaults row of the first instead of adding one.
    typeLine("20");
    ASSERT_TRUE(m->update());

    const auto lines = rows("CVLRGT", "ETLIST", "ETTAG");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["ETTAG"].toLong(), 1);
    EXPECT_EQ(lines[1]["ETTAG"].toLong(), 2);
    EXPECT_EQ(lines[1]["COSTCODEA"].toString(), "    20");
    // The category is stored without the padding that its box shows, unlike the cost code, which
    // keeps it.
    EXPECT_EQ(lines[1]["CATCODE"].toString(), "EX");
    EXPECT_EQ(lines[1]["FDATE"].toString(), "01/05/2024");
    EXPECT_EQ(lines[1]["LDATE"].toString(), "20240105");
    EXPECT_EQ(lines[1]["PETAG"].toInteger(), 1);
    EXPECT_EQ(lines[1]["DLOTAG"].toLong(), 0);
    EXPECT_DOUBLE_EQ(lines[1]["ET"].toDouble(), 8.0);

    // Only UPDEMPCC on the job: company, job and cost codes follow the line; the rest stays.
    const auto eq = rows("CVLRGT", "EQUIPMENT");
    EXPECT_EQ(eq[0]["CONO"].toInteger(), 1);
    EXPECT_EQ(eq[0]["JOBNO"].toString(), kJob);
    EXPECT_EQ(eq[0]["COSTCODEA"].toString(), "    20");
    // The line was entered with crew 3, yet the equipment keeps crew 7 because its job does not
    // ask for that field to follow. The defaults row below does take the 3.
    EXPECT_EQ(eq[0]["CREW"].toInteger(), 7);
    EXPECT_EQ(eq[0]["RATECODE"].toString(), "A");
    EXPECT_EQ(eq[0]["SHIFTCODE"].toString(), "SS");

    const auto defaults = rows("CVLRGT", "ETDEFAULTS");
    ASSERT_EQ(defaults.size(), 1);
    EXPECT_EQ(defaults[0]["COSTCODEA"].toString(), "    20");
    EXPECT_EQ(defaults[0]["CREW"].toInteger(), 3);

    // After an add the cursor waits on the empty row below the new line.
    EXPECT_FALSE(m->hasCurrentLine());
    EXPECT_EQ(m->currentRow(), 2);
    EXPECT_EQ(m->row(1)[colCOSTCODEA], "    20");
}

// Lines that others added after the tag of a new line was drawn follow it in tag order and can
// fill the grid below it; the next add then moves the grid up with no current line to move.
TEST_F(UsageWriteTest, AddingOnAGridFilledBelowTheLastNewLineMovesTheGridUp)
{
    // These lines have tags from 101 up, while the two new lines get 1 and 2 and so sort ahead of
    // them. There are four more than fit in the grid, enough to fill every row below the first new
    // line.
    for (int tag = 101; tag <= 100 + UsageModel::kRows + 4; ++tag)
        add("CVLRGT", "ETLIST",
            {{"ETTAG", i32(tag)},
             {"EQTAG", i32(5)},
             {"CONO", i16(1)},
             {"JOBNO", kJob},
             {"CREW", i16(1)},
             {"ET", sng(8)},
             {"FDATE", "01/05/2024"},
             {"LDATE", "20240105"},
             {"PETAG", i16(1)}});
    openModel();
    typeLine("10");
    ASSERT_TRUE(m->update());
    ASSERT_FALSE(m->hasCurrentLine());
    typeLine("20");
    // With no empty row left below the first new line, the entry is placed on the last row of the
    // grid.
    EXPECT_EQ(m->entryRow(), UsageModel::kRows - 1);
    ASSERT_TRUE(m->update());
    const auto lines = rows("CVLRGT", "ETLIST", "ETTAG");
    // The kRows + 4 lines from the loop plus the two entered here.
    ASSERT_EQ(int(lines.size()), UsageModel::kRows + 6);
    EXPECT_EQ(lines[1]["ETTAG"].toLong(), 2);
    EXPECT_EQ(lines[1]["COSTCODEA"].toString(), "    20");
}

TEST_F(UsageWriteTest, UpdateWithAMessageHeldWritesNothing)
{
    openModel();
    // Area 30 is flagged without a box when the field is left; only update shows the message, in
    // one box that collects the errors, and it hands back the field to return to.
    typeLine("30");
    d.answer(rt::ui::vbOK, "Cannot Update", "Errors Detected: \r\n\r\nCannot Find Area: 30");
    int focus = 0;
    EXPECT_FALSE(m->update(&focus));
    EXPECT_EQ(focus, boxCOSTCODEA);
    // The entry stays open in add mode, so the user can correct the box and update again.
    EXPECT_EQ(m->updateMode(), RecordMode::Add);
    EXPECT_TRUE(rows("CVLRGT", "ETLIST").isEmpty());
    EXPECT_TRUE(rows("CVLRGT", "ETDEFAULTS").isEmpty());
    EXPECT_EQ(rows("CVLRGT", "EQUIPMENT")[0]["CONO"].toInteger(), 2);
}

TEST_F(UsageWriteTest, ALineWithoutADateInAPeriodIsRefused)
{
    openModel();
    // A blank date is a refusal at update, not an empty value: without a date there is no period
    // for the line. The message ends after the colon because the blanks are not repeated in it.
    typeLine("10", QStringLiteral("  "));
    d.answer(rt::ui::vbOK, "Cannot Update", "Errors Detected: \r\n\r\nCannot Find a Period Ending Entry for: ");
    int focus = 0;
    EXPECT_FALSE(m->update(&focus));
    EXPECT_EQ(focus, boxFDATE);
    EXPECT_TRUE(rows("CVLRGT", "ETLIST").isEmpty());
}

TEST_F(UsageWriteTest, ChangingTheJobFillsFromItsDefaultsRow)
{
    // The row carries tags for category and subcategory, and the model turns them into the codes
    // shown in the boxes.
    add("CVLRGT", "ETDEFAULTS",
        {{"EQTAG", i32(5)},
         {"CONO", i16(1)},
         {"JOBNO", kJob},
         {"COSTCODEA", "    20"},
         {"CATTAG", i16(1)},
         {"SCTAG", i16(1)}});
    openModel();
    m->add();
    type(boxEQTAG, "5");
    type(boxCONO, "1");
    type(boxJOBNO, "100");
    EXPECT_EQ(m->box(boxCOSTCODEA), "    20");
    EXPECT_EQ(m->box(boxCATCODE), "    EX");
    EXPECT_EQ(m->box(boxSUBCAT), "    10");
    type(boxJOBNO, "200");   // no defaults row there: codes, category and rates are emptied
    EXPECT_EQ(m->box(boxCOSTCODEA).trimmed(), "");
    EXPECT_EQ(m->box(boxCATCODE).trimmed(), "");
    EXPECT_EQ(m->box(boxRATECODE).trimmed(), "");
}

TEST_F(UsageWriteTest, EditRewritesTheLineInPlace)
{
    addLines(3);
    openModel();
    ASSERT_TRUE(m->edit());
    EXPECT_EQ(m->box(boxCREW), "  3");
    type(boxCREW, "9");
    type(boxFDATE, "01/05/2024");
    ASSERT_TRUE(m->update());
    const auto lines = rows("CVLRGT", "ETLIST", "ETTAG");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2]["CREW"].toInteger(), 9);
    EXPECT_EQ(m->currentRow(), 2);
    EXPECT_EQ(crewAt(2), "9");
}

TEST_F(UsageWriteTest, AFilterShowsOneEquipmentAndFollowsALineThatLeavesIt)
{
    add("CVLRGT", "EQUIPMENT", {{"EQTAG", i32(6)}, {"EQNO", "EX-6"}});
    addLines(3);
    add("CVLRGT", "ETLIST", {{"ETTAG", i32(4)}, {"EQTAG", i32(6)}, {"CREW", i16(4)}, {"PETAG", i16(1)}});
    openModel();
    EXPECT_EQ(crewAt(2), "4");
    // The second argument is the equipment tag and the third the period; 0 leaves the period open.
    // The grid shows the filtered lines only after resetToEnd, which has to follow.
    m->setFilter(2, 5, 0);
    m->resetToEnd();
    EXPECT_EQ(crewAt(0), "1");
    EXPECT_EQ(crewAt(2), "3");
    EXPECT_EQ(m->row(3)[colCOSTCODEA], "End of List.");

    // Add under the filter starts from the filtered equipment.
    m->add();
    EXPECT_EQ(m->box(boxEQTAG), "    5");
    EXPECT_EQ(m->box(boxCONO), " 2");
    type(boxEQTAG, "6");
    type(boxCONO, "1");
    type(boxJOBNO, "100");
    type(boxFDATE, "01/05/2024");
    // The line now belongs to equipment 6, outside the filter on 5. Update announces this and
    // moves the filter to the tag and period of the line, so that the line stays in view.
    d.answer(rt::ui::vbOK, "Filter Conditions Changed");
    ASSERT_TRUE(m->update());
    EXPECT_EQ(m->filterTag(), 6);
    EXPECT_EQ(m->filterPE(), 1);
    EXPECT_EQ(crewAt(0), "4");
    // Equipment 6 has two lines, the one with crew 4 and the new one below it. Unlike an add
    // without a filter, the cursor ends on the new line itself.
    EXPECT_EQ(m->currentRow(), 1);
    EXPECT_TRUE(m->hasCurrentLine());
}

TEST_F(UsageWriteTest, ADownloadedLineOpensOnlyItsCostCodes)
{
    // A DLOTAG other than 0 marks the line as downloaded. The second line has none, so one grid
    // offers both kinds.
    add("CVLRGT", "ETLIST",
        {{"ETTAG", i32(1)},
         {"EQTAG", i32(5)},
         {"CONO", i16(1)},
         {"JOBNO", kJob},
         {"COSTCODEA", "    10"},
         {"FDATE", "01/05/2024"},
         {"PETAG", i16(1)},
         {"DLOTAG", i32(7)}});
    add("CVLRGT", "ETLIST",
        {{"ETTAG", i32(2)}, {"EQTAG", i32(5)}, {"CONO", i16(1)}, {"JOBNO", kJob}, {"FDATE", "01/05/2024"}, {"PETAG", i16(1)}});
    openModel();
    ASSERT_TRUE(m->edit());   // line 2: DLOTAG empty reads as 0
    EXPECT_FALSE(m->downloaded());
    EXPECT_TRUE(m->boxEnabled(boxCREW));
    // The entry is closed without a write before the cursor moves up to the downloaded line.
    m->closeEntry();
    m->moveCursor(38);
    ASSERT_TRUE(m->edit());
    EXPECT_TRUE(m->downloaded());
    EXPECT_TRUE(m->boxEnabled(boxCOSTCODEA));
    EXPECT_TRUE(m->boxEnabled(boxCOSTCODEB));
    EXPECT_FALSE(m->boxEnabled(boxCOSTCODEC));   // the job names no group C
    for (int f : {boxEQTAG, boxCONO, boxJOBNO, boxCREW, boxCATCODE, boxSUBCAT, boxRATECODE, boxET, boxFDATE})
        EXPECT_FALSE(m->boxEnabled(f)) << f;
    type(boxCOSTCODEA, "20");
    ASSERT_TRUE(m->update());
    const auto lines = rows("CVLRGT", "ETLIST", "ETTAG");
    EXPECT_EQ(lines[0]["COSTCODEA"].toString(), "    20");
    // The changed cost code is saved without losing the tag, so the line still counts as
    // downloaded afterwards.
    EXPECT_EQ(lines[0]["DLOTAG"].toLong(), 7);
}

TEST_F(UsageModelTest, RatesSwitchedOffCloseTheClassBoxes)
{
    openModel();
    // A second model on the same open tables, differing from m only in the rates switch.
    UsageModel off(t, site, 5, QStringLiteral("C"), false);
    off.resetToEnd();
    off.add();
    for (int f : {boxCATCODE, boxSUBCAT, boxRATECODE, boxSHIFTCODE}) EXPECT_FALSE(off.boxEnabled(f)) << f;
    EXPECT_TRUE(off.boxEnabled(boxCREW));
}

TEST_F(UsageWriteTest, TheWeekStripAddsSiteAndTemporaryLines)
{
    add("MAIN", "PELIST", {{"PETAG", i16(3)}, {"FEDATE", "01/20/2024"}, {"LDATE", "20240120"}});
    // Only the 1.5 hours of equipment 5 belong in the strip: 8 from the site plus 1.5 makes 9.50.
    // The 4 hours of equipment 6 on the same day would make it 13.50 if the tag were ignored.
    add("CVLUSER", "ETLIST",
        {{"ETTAG", i32(90)}, {"EQTAG", i32(5)}, {"PETAG", i16(1)}, {"FDATE", "01/05/2024"}, {"ET", sng(1.5)}});
    add("CVLUSER", "ETLIST",
        {{"ETTAG", i32(91)}, {"EQTAG", i32(6)}, {"PETAG", i16(1)}, {"FDATE", "01/05/2024"}, {"ET", sng(4)}});
    openModel();
    typeLine("10");
    ASSERT_TRUE(m->update());
    Recordset temp = open("CVLUSER", "ETLIST");
    m->drawWeekStrip(temp);
    // Held by reference, so after each later drawWeekStrip the same w shows the new content.
    const auto& w = m->weekStrip();
    EXPECT_TRUE(w.showing);
    EXPECT_EQ(w.dow[0], "Mon");   // the period ends on a Sunday
    EXPECT_EQ(w.dow[6], "Sun");
    // The seven days count back from the end of the period: with Sunday 01/07 at index 6, index 4
    // is Friday 01/05.
    EXPECT_EQ(w.dates[4], "01/05");
    EXPECT_EQ(w.hours[4], "9.50");
    EXPECT_EQ(w.hours[0], ".00");
    EXPECT_EQ(w.total, "9.50");

    m->setWeekStripLine(5, 3);   // a period ending on a Saturday, no lines in it
    m->drawWeekStrip(temp);
    EXPECT_EQ(w.dow[0], "Sun");
    EXPECT_EQ(w.dow[6], "Sat");
    EXPECT_EQ(w.dates[6], "01/20");
    // A week without lines shows blanks, whereas a day without hours in a week that has some shows
    // ".00".
    EXPECT_EQ(w.hours[0], " ");
    EXPECT_EQ(w.total, " ");

    m->setWeekStripLine(5, 0);
    d.answer(rt::ui::vbOK, "Invalid Period Ending Tag", "Cannnot Find Period Ending Tag Number: 0");
    m->drawWeekStrip(temp);
    EXPECT_EQ(w.dates[0], " ");
}

// The line's number is drawn through the window's own session of the site's file: once the
// window closes, nothing of this user holds the file, so another user's repair may take it alone
// at once (a second session of the file for the counter held it half a minute longer).
TEST_F(UsageWriteTest, OnceTheWindowClosesAfterAnUpdateTheSiteFileCanBeTakenAlone)
{
    // Closes tag counters that earlier tests in this process may have left open, so they do not
    // affect who holds the file at the end.
    qvCloseTagCounters();
    openModel();
    typeLine("10");
    ASSERT_TRUE(m->update());
    EXPECT_EQ(rows("CVLRGT", "ETLIST", "ETTAG").size(), 1);
    // The model is released first, then the recordsets, then the workspace. The exclusive open
    // below fails if one of them still has the file.
    m.reset();
    t = UsageTables{};
    ws.close();
    EXPECT_NO_THROW(rt::db::ExclusiveUse alone(db("CVLRGT")));
}

TEST_F(UsageWriteTest, TwoProcessesAddingLinesAtOnceGetDistinctItemNumbers)
{
    // Opens the site's files before the workers start.
    openModel();
    const int lines = 15;
    QList<QProcess*> procs;
    // Both workers are started before either is waited for, so that they draw numbers at the same
    // time.
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--usage-worker"), site, QString::number(lines)});
        procs << p;
    }
    // A multiset keeps duplicates: its size is the number of lines reported, and comparing it with
    // a plain set shows whether a number was given out twice.
    std::multiset<int> tags;
    for (QProcess* p : procs) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString& line : QString::fromLocal8Bit(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            // Two boxes are accepted in the output, both about drawing a tag, since the workers
            // may collide there and try again. Any other line of output is a failure.
            if (line.startsWith(QLatin1String("TAG "))) tags.insert(line.mid(4).toInt());
            else if (!line.startsWith(QLatin1String("BOX Tag Assignment Error")) &&
                     !line.startsWith(QLatin1String("BOX Error: qvGetNewTag")))
                ADD_FAILURE() << line.toStdString();
        }
        delete p;
    }
    EXPECT_EQ(int(tags.size()), 2 * lines);
    EXPECT_EQ(std::set<int>(tags.begin(), tags.end()).size(), tags.size());
    // The numbers are checked in the table as well, because the output only shows what each worker
    // believes it wrote.
    const auto written = rows("CVLRGT", "ETLIST", "ETTAG");
    ASSERT_EQ(written.size(), 2 * lines);
    std::set<int> stored;
    for (const auto& r : written) stored.insert(r["ETTAG"].toLong());
    EXPECT_EQ(stored.size(), written.size());
}

// The desktop of a worker: every box is printed; the question to draw a tag again is answered Yes.
class WorkerDesk : public rt::ui::Seams {
public:
    // Registers itself as the desktop of the whole process and withdraws on destruction, so it has
    // to outlive the models that raise boxes through it.
    WorkerDesk() { rt::ui::setSeams(this); }
    ~WorkerDesk() override { rt::ui::setSeams(nullptr); }
    int messageBox(const rt::ui::Box& box) override
    {
        std::printf("BOX %s\n", qPrintable(box.title));
        return box.title == QLatin1String("Tag Assignment Error") ? rt::ui::vbYes : rt::ui::vbOK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString choosePath(rt::ui::Chooser, const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter*) override { return false; }
    void playSound(const QString&) override {}
    void openUrl(const QString&) override {}
    QString userName() override { return QStringLiteral("WORKER"); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void showModal(QWidget*) override {}
    void doEvents() override {}
};

int runWorker(const QString& site, int lines)
{
    // Declared first and so destroyed last, after the model and the tables.
    WorkerDesk desk;
    rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksWORKER"));
    UsageTables t = openTables(ws, site);
    UsageModel m(t, site, 5, QStringLiteral("C"), true);
    m.resetToEnd();
    // Only the boxes this line needs are typed, the tag first because it fills the others from the
    // equipment.
    const std::pair<int, const char*> boxes[] = {
        {boxEQTAG, "5"}, {boxCONO, "1"}, {boxJOBNO, "100"}, {boxFDATE, "01/05/2024"}};
    for (int i = 0; i < lines; ++i) {
        m.add();
        for (const auto& [field, typed] : boxes) {
            m.enter(field);
            m.setBox(field, QString::fromLatin1(typed));
            m.check(field);
        }
        // A refused line ends the worker with exit code 1, which the parent checks.
        if (!m.update()) return 1;
        std::printf("TAG %d\n", int(m.etTag()));
        // Flushed per line, so the parent still gets the numbers already written if the worker
        // stops early.
        std::fflush(stdout);
    }
    ws.close();
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    // Four arguments are the program, the switch, the site and the line count. This is decided
    // before GoogleTest starts, so a worker runs no tests and starts no workers of its own.
    if (argc == 4 && std::string(argv[1]) == "--usage-worker")
        return runWorker(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
