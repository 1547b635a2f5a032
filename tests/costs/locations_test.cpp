// The locations window, and through it the code-table grid: the page and its moves, the selector
// and the remembered pair, the code and description checks, tags, delete and the refusals.

#include "codetable_fixture.h"

#include "costs/frmCVLLOC01.h"
#include "search/selectors.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace cttest;
using namespace rt::ui;

namespace {

// Seeds LOCLIST rows in a database on disk, opens the locations window and drives it with keys,
// clicks and typed text, then compares the eight grid rows, the bar and the stored rows. Rows go
// in before open(), since the first page is read from them. An expected box or modal search is
// registered with the driver before the action that raises it, because that action does not return
// until the box or search is closed. The selector's company and job decide which rows are listed,
// and the last valid pair is kept in the settings, so tests check both.
class LocationsTest : public CodeTableTest<frmCVLLOC01> {
protected:
    // Locations 1..count of company 1, job "   100", named "Place n", tags 101...
    void locations(int count, const QString& job = QStringLiteral("   100"))
    {
        // Tags start again at 101 on each call, so locations of two jobs seeded in one test share
        // tags and differ by JOBNO and name only where the counts differ.
        for (int i = 1; i <= count; ++i)
            addRow(mainDb(), "LOCLIST",
                   {{"LOCTAG", i32(100 + i)},
                    {"CONO", i16(1)},
                    {"JOBNO", job},
                    {"Location", i16(i)},
                    {"LOCNAME", QString("Place %1").arg(i)}});
    }
    QStringList codes() const { return column("lblLOCATION"); }
    // Expected code column of one page: the codes first..last, filled up with " " to eight
    // entries. codesFrom(1, 3) would give "1", "2", "3" and five blanks.
    QStringList codesFrom(int first, int last) const
    {
        QStringList out;
        for (int i = first; i <= last; ++i) out << QString::number(i);
        while (out.size() < 8) out << " ";
        return out;
    }
    int barRow() const { return bar("lblLOCNAME"); }
    // Leaves the selector after typing a job number into it.
    void chooseJob(const QString& job)
    {
        // The job box lives inside the selector. The focus has to settle there before selectAll(),
        // so that the typed number replaces the remembered job instead of being added to it;
        // moving on to hsbMAIN is what makes the selector act.
        QLineEdit* box = d.get<bwCoJobNumber>("bwCoJobNumber1")->jobBox();
        box->setFocus();
        d.settle();
        box->selectAll();
        d.type(job);
        d.focus("hsbMAIN");
    }
};

TEST_F(LocationsTest, EightRecordsFillThePageAndDownScrollsToTheEndRow)
{
    locations(8);
    open();
    EXPECT_EQ(codes(), codesFrom(1, 8));
    // Eight records take all eight rows, so the end row has no place until the page scrolls.
    EXPECT_FALSE(column("lblLOCNAME").contains("End of List."));
    for (int i = 0; i < 7; ++i) d.key(vbKeyDown);
    EXPECT_EQ(barRow(), 7);
    // The bar is already on the last row, so this key moves the page instead: record 2 comes to
    // row 0, record 8 to row 6 and the end row to row 7.
    d.key(vbKeyDown);
    EXPECT_EQ(barRow(), 7);
    EXPECT_EQ(d.text("lblLOCNAME", 7), "End of List.");
    EXPECT_EQ(d.text("lblLOCATION", 0), "2");
    d.key(vbKeyDown);   // nothing below the end row
    EXPECT_EQ(d.text("lblLOCATION", 0), "2");
    d.key(vbKeyUp);
    EXPECT_EQ(barRow(), 6);
    EXPECT_EQ(d.text("lblLOCATION", 6), "8");
}

TEST_F(LocationsTest, EndHomeAndPageDown)
{
    locations(20);
    open();
    // End puts the last record on row 0 with the end row below it, not at the bottom of a full
    // page.
    d.key(vbKeyEnd);
    EXPECT_EQ(d.text("lblLOCATION", 0), "20");
    EXPECT_EQ(d.text("lblLOCNAME", 1), "End of List.");
    EXPECT_EQ(barRow(), 0);
    d.key(vbKeyHome);
    EXPECT_EQ(codes(), codesFrom(1, 8));
    d.key(vbKeyDown);
    d.key(vbKeyPageDown);   // top and current both advance seven
    EXPECT_EQ(codes(), codesFrom(8, 15));
    // The bar was on record 2, row 1. Seven further is record 9, and with 8 on top that is row 1
    // again.
    EXPECT_EQ(barRow(), 1);
    d.click("cmdQVBPGUP");
    EXPECT_EQ(codes(), codesFrom(1, 8));
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

TEST_F(LocationsTest, DeletingTheOnlyRecordLeavesAnEmptyList)
{
    locations(1);
    // The blanks around the name are stored, while the delete question shows it trimmed. The list
    // goes by code: this record stands below location 1 although its tag 50 is lower than 101.
    addRow(mainDb(), "LOCLIST",
           {{"LOCTAG", i32(50)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"Location", i16(5)}, {"LOCNAME", "  Yard   "}});
    open();
    d.key(vbKeyDown);
    // Cancel keeps the record, which is why two more deletes are needed below to empty the list.
    d.answer(vbCancel, "Confirm Delete", "OK to Delete Location Code 5 Yard?");
    d.key(vbKeyD);
    EXPECT_EQ(d.lastBox().icon(), vbQuestion);
    d.key(vbKeyUp);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Location Code 1 Place 1?");
    d.key(vbKeyDelete);
    d.key(vbKeyUp);
    d.answer(vbOK, "Confirm Delete");
    d.key(vbKeyDelete);
    EXPECT_EQ(d.text("lblLOCNAME", 0), "List is Empty.");
    EXPECT_EQ(barRow(), 0);
    EXPECT_TRUE(rowsOf(mainDb(), "LOCLIST").isEmpty());
    // Delete and Edit without a record under the bar are refused with a box; Add is not.
    for (int key : {vbKeyDelete, vbKeyD, vbKeyE}) {
        d.answer(vbOK, "No Active Record.", "Highlighted Browse Bar Must be on a Current Record to Continue.");
        d.key(key);
    }
    EXPECT_FALSE(editing());
    // Enter on a row without a record starts an add, where Delete, D and E were refused.
    d.key(vbKeyReturn);
    EXPECT_TRUE(editing());
}

TEST_F(LocationsTest, TheSamePairAgainReloadsNothingAndAnotherIsRememberedAtOnce)
{
    locations(5);
    locations(2, "   200");
    open();
    // The bar is moved off row 0 first, because a reload would put it back there, as the change to
    // job 200 does below. Without these moves the check could not tell a reload from none.
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    chooseJob("100");
    EXPECT_EQ(barRow(), 2);   // not loaded again
    chooseJob("200");
    // The pair is in the settings while the window is still open, with the job padded to six
    // characters as LOCLIST holds it.
    EXPECT_EQ(settings()["JOBNOPAIR"].toString(), "   200");
    EXPECT_EQ(codes(), QStringList({"1", "2", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(d.text("lblLOCNAME", 2), "End of List.");
    EXPECT_EQ(barRow(), 0);
}

TEST_F(LocationsTest, ASelectorLeftWithoutAValidPairChangesNothing)
{
    locations(3);
    open();
    // A, D and E are the grid's add, delete and edit keys, so a keystroke passed on from the
    // selector would open the edit line or raise a box.
    chooseJob("ade");   // letters typed into the selector reach no command
    EXPECT_EQ(d.text("lblLOCATION", 2), "3");
    EXPECT_EQ(settings()["JOBNOPAIR"].toString(), "   100");
    // Leaving the selector with a bad job raised no box; the refusal comes only when a command
    // needs the pair.
    d.answer(vbOK, "Error", "Invalid Company/Job Number Pair Detected.");
    d.key(vbKeyA);
    EXPECT_FALSE(editing());
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

TEST_F(LocationsTest, NothingRememberedAsksForAPairFirst)
{
    openForNewTag(2);
    // The request stands in the name column of row 0, where an empty list shows "List is Empty.",
    // and the bar rests on it.
    EXPECT_EQ(d.text("lblLOCNAME", 0), "Select Company/Job Number Pair First.");
    EXPECT_EQ(barRow(), 0);
}

struct CodeCase {
    const char* typed;
    const char* box;       // the box once left
    const char* message;   // the message of field 1, "" when none
};
// GoogleTest finds this by argument type and prints the typed text as the case's value; without it
// the struct would be shown as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class LocationCode : public LocationsTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LocationCode, IsJudgedWhenTheBoxIsLeft)
{
    const CodeCase& c = GetParam();
    open();
    d.key(vbKeyA);
    enter("txtLOCATION", c.typed);
    EXPECT_EQ(d.text("txtLOCATION"), c.box);
    EXPECT_EQ(errors()->message(1), c.message);
    // The first character of an empty message is the terminating zero, so the right side is true
    // just when a message is expected: the error colour and the message must come and go together.
    EXPECT_EQ(d.backColor("txtLOCATION") == kFieldErrorColor, *c.message != 0);
}

// An accepted code is rewritten right-aligned on two places, so "5" and "05" both become " 5"; a
// refused one stays as typed for the user to correct. A blank has its own message, apart from the
// range message.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocationCode,
    ::testing::Values(CodeCase{"5", " 5", ""}, CodeCase{"05", " 5", ""}, CodeCase{"99", "99", ""},
                      CodeCase{"0", "0", "Location Code must be a Number (1 - 99)."},
                      CodeCase{"-5", "-5", "Location Code must be a Number (1 - 99)."},
                      CodeCase{".5", ".5", "Location Code must be a Number (1 - 99)."},
                      CodeCase{"ab", "ab", "Location Code must be a Number (1 - 99)."},
                      CodeCase{" ", " ", "Blank Location Code Detected."}));

TEST_F(LocationsTest, ANewLocationTakesTheNextTagAndStoresItsNumber)
{
    // A counter of 0 still gives tag 1, and the counter then stands at 2, the next tag to draw.
    addRow(mainDb(), "SYSTAGS", {{"LOCTAG", i32(0)}});
    open();
    d.key(vbKeyA);
    enter("txtLOCATION", "05");
    enter("txtLOCNAME", "Yard");
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    const auto rows = rowsOf(mainDb(), "LOCLIST");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["Location"].toLong(), 5);
    EXPECT_EQ(rows[0]["LOCTAG"].toLong(), 1);
    EXPECT_EQ(rows[0]["JOBNO"].toString(), "   100");
    EXPECT_EQ(rowsOf(mainDb(), "SYSTAGS")[0]["LOCTAG"].toLong(), 2);
    EXPECT_EQ(d.text("lblLOCATION", 0), "5");
    EXPECT_EQ(barRow(), 0);
}

TEST_F(LocationsTest, ACodeIsUniqueWithinItsJobOnly)
{
    locations(7);
    open();
    d.key(vbKeyA);
    enter("txtLOCATION", "7");
    EXPECT_EQ(errors()->message(1), "Duplicate Location Code Detected.\r\nThe Location Code you have entered\r\n"
                                    "already exists for the above Company/Job Pair.");
    // Leaving the box with a free code removes the message; the error box hides with the last one.
    enter("txtLOCNAME", "Gate");
    enter("txtLOCATION", "8");
    EXPECT_FALSE(errors()->HasErrors());
    EXPECT_FALSE(d.visible("bwErrorBox1"));
    d.click("cmdExit");

    // Editing 7 and keeping its code passes; changing it to another code of the job fails.
    d.key(vbKeyEnd);
    d.key(vbKeyE);
    enter("txtLOCATION", "7");
    EXPECT_FALSE(errors()->HasErrors());
    enter("txtLOCATION", "3");
    EXPECT_TRUE(errors()->HasErrors());
    // Leaving the edit line drops the error with its box and colour, so the next edit does not
    // start with the old one.
    d.click("cmdExit");
    EXPECT_FALSE(d.visible("bwErrorBox1"));
    EXPECT_NE(d.backColor("txtLOCATION"), kFieldErrorColor);

    // Job 200 has no locations yet, so its 7 is free: seven rows of job 100 and this one make
    // eight.
    chooseJob("200");
    d.key(vbKeyA);
    enter("txtLOCATION", "7");
    enter("txtLOCNAME", "Gate");
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    EXPECT_EQ(rowsOf(mainDb(), "LOCLIST").size(), 8);
}

TEST_F(LocationsTest, UpdateChecksTheFieldsThatWereNeverLeft)
{
    open();
    d.key(vbKeyA);
    enter("txtLOCATION", "4");
    // The description box was not visited, so its error is first found by Update. The code 4 is
    // valid and is not listed, and the focus goes to the field to correct.
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nBlank Description Detected.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtLOCNAME");
    EXPECT_TRUE(rowsOf(mainDb(), "LOCLIST").isEmpty());
}

TEST_F(LocationsTest, LeavingTheEditLineWithEscapeJudgesNothing)
{
    // With a sound file in place, an empty sounds() list cannot be put down to a missing file.
    QDir(f.program).mkpath("CVLMedia");
    QFile sound(QDir(f.program).filePath("CVLMedia/ErrorSound.wav"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    open();
    d.key(vbKeyA);
    ASSERT_EQ(d.focused(), "txtLOCATION");
    // The code box is still blank here, so judging it on the way out would report "Blank Location
    // Code Detected."
    d.key(vbKeyEscape);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(d.sounds().isEmpty());
    EXPECT_FALSE(d.visible("bwErrorBox1"));
}

TEST_F(LocationsTest, AnEditOfTheDescriptionAloneKeepsTheCode)
{
    locations(3);
    open();
    // The bar starts on row 0, so the first click only moves it to row 1.
    d.click("lblLOCNAME", 1);
    d.click("lblLOCNAME", 1);   // a click on the bar's row edits, with the focus in the clicked column
    ASSERT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtLOCNAME");
    d.type("Main Gate");
    d.click("cmdUpdate");
    const auto rows = rowsOf(mainDb(), "LOCLIST", "LOCLIST");
    EXPECT_EQ(rows[1]["Location"].toLong(), 2);
    EXPECT_EQ(rows[1]["LOCNAME"].toString(), "Main Gate");
    EXPECT_EQ(rows[1]["LOCTAG"].toLong(), 102);
}

TEST_F(LocationsTest, WithoutANewTagTheLocationIsNotAdded)
{
    {
        // The table is removed through a workspace of its own, closed before the window opens the
        // same database.
        auto ws = rt::db::Workspace::create("wksTEST");
        ws.openDatabase(mainDb()).tableDefs().remove("SYSTAGS");
        ws.close();
    }
    open();
    d.key(vbKeyA);
    enter("txtLOCATION", "4");
    enter("txtLOCNAME", "Shop");
    // The boxes come in this order: the failed draw of a tag first, then the refusal of the save.
    d.answer(vbOK, "Error: qvGetNewTag");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(rowsOf(mainDb(), "LOCLIST").isEmpty());
}

TEST_F(LocationsTest, APickedJobIsLoadedAtOnce)
{
    locations(3);
    locations(2, "   200");
    open();
    d.onModal(
        [&](QWidget&) {
            d.key(vbKeyDown);   // from job 100 to job 200
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    // The click runs the search until it is closed, so the handler above must already be set.
    QTest::mouseClick(d.get<bwCoJobNumber>("bwCoJobNumber1")->jobButton(), Qt::LeftButton);
    d.settle();
    EXPECT_EQ(codes(), QStringList({"1", "2", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(settings()["JOBNOPAIR"].toString(), "   200");
    EXPECT_EQ(d.focused(), "bwCoJobNumber1");
}

TEST_F(LocationsTest, ACompanyOrJobThatIsNotThereIsNamedBesideItsBox)
{
    open();
    auto* pair = d.get<bwCoJobNumber>("bwCoJobNumber1");
    d.focus("bwCoJobNumber1");
    d.type("7\t");
    EXPECT_EQ(pair->companyText(), "Company 7 Not Found");
    // Without a known company there is nothing to look the job up in, so the job's text stays
    // blank.
    EXPECT_EQ(pair->jobText(), "");
    d.key(vbKeyTab, vbShiftMask);
    d.type("1\t999\t");
    EXPECT_EQ(pair->companyText(), "Acme Builders");
    EXPECT_EQ(pair->jobText(), "Job 999 Not Found");
}

TEST_F(LocationsTest, SearchPutsTheFoundLocationOnRowZero)
{
    locations(12);
    open();
    d.onModal(
        [&](QWidget&) {
            d.type("9");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    d.key(vbKeyS);
    // The found record becomes the top of the page rather than being marked where it stood.
    EXPECT_EQ(d.text("lblLOCATION", 0), "9");
    EXPECT_EQ(barRow(), 0);
    // A search left with Escape keeps the page and the bar as they were.
    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmqvSearch");
    d.click("cmdSearch");
    EXPECT_EQ(d.text("lblLOCATION", 0), "9");
}

}   // namespace
