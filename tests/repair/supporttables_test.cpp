// The repair-order types and labor task code lists, driven as a user would: rows typed in place,
// checks as boxes are left and on Update, the stored values and the rows shown.

#include "repair_fixture.h"

#include "repair/frmRGTROT01.h"
#include "repair/frmRGTTC01.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "print/frmqvPrint.h"

#include <QApplication>

#include <memory>

using namespace repairtest;
using namespace rt::ui;

namespace {

// Holds the list window and types a row into it. Rows a test wants to see in the list are added
// before open(), and an answer is prepared before the step that raises its message.
class TypesTest : public RepairTest {
protected:
    std::unique_ptr<frmRGTROT01> list;
    void open()
    {
        list = std::make_unique<frmRGTROT01>();
        list->strDATAPATH = site;
        d.show(*list);
    }
    void type(const QString& code, const QString& name, const QString& markup, const QString& internal)
    {
        // Typing into the next box leaves the one before, so the checks made on leaving run here
        // for each box but the last, which is judged on Update.
        d.type("txtROTYPE", code);
        d.type("txtROTNAME", name);
        d.type("txtMARKUP", markup);
        d.type("txtISINTERNAL", internal);
    }
};

TEST_F(TypesTest, ATypeIsStoredUpperCasedWithItsMarkUpAndTag)
{
    open();
    d.key(vbKeyA);
    // Lower-case input is stored in capitals, "y" becomes the flag True and is shown as "Y". A
    // negative mark-up is accepted; the limit is only at the top.
    type("ab", "Body work", "-5", "y");
    d.click("cmdUpdate");
    const QList<RowMap> stored = rows("ROTYPES", "ROTYPE");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["ROTYPE"].toString(), "AB");
    EXPECT_FLOAT_EQ(stored[0]["MARKUP"].toDouble(), -5.0F);
    EXPECT_TRUE(stored[0]["ISINTERNAL"].toBool());
    EXPECT_EQ(stored[0]["ROTTAG"].toLong(), 1);
    EXPECT_EQ(d.text("lblISINTERNAL", 0), "Y");
}

TEST_F(TypesTest, MarkUpAboveOneHundredIsRefusedAndZeroShowsDecimals)
{
    open();
    d.key(vbKeyA);
    // 100.01 is just over the limit and 100 is just allowed. After the refusal the cursor stands
    // in the box at fault and the other entries are kept, so retyping the mark-up alone is enough.
    type("A", "Shop", "100.01", "N");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nMark Up is Greater than 100.");
    d.click("cmdUpdate");
    EXPECT_TRUE(rows("ROTYPES", "ROTYPE").isEmpty());
    EXPECT_EQ(d.focused(), "txtMARKUP");
    d.type("txtMARKUP", "100");
    d.click("cmdUpdate");
    ASSERT_EQ(rows("ROTYPES", "ROTYPE").size(), 1);
    d.key(vbKeyE);
    d.type("txtMARKUP", "0");
    d.click("cmdUpdate");
    // Zero is stored like any number and shown without a leading zero.
    EXPECT_EQ(d.text("lblMARKUP", 0), ".00");
}

// Boxes never entered are judged on Update as well: a blank description is not written.
TEST_F(TypesTest, UpdateJudgesBoxesNeverEntered)
{
    open();
    d.key(vbKeyA);
    d.type("txtROTYPE", "X");
    // The errors are gathered into one message in the order of the boxes. The mark-up was left
    // empty too and is not among them. The cursor goes to the first box at fault.
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nRepair Order Type Description is Blank.\r\nBlank 'Internal?' Option Detected.");
    d.click("cmdUpdate");
    EXPECT_TRUE(rows("ROTYPES", "ROTYPE").isEmpty());
    EXPECT_EQ(d.focused(), "txtROTNAME");
}

TEST_F(TypesTest, ADuplicateCodeIsRefusedButAnEditMayKeepItsOwn)
{
    add("ROTYPES",
        {{"ROTYPE", "AB"}, {"ROTNAME", "Body"}, {"MARKUP", Value::single(10)}, {"ROTTAG", Value::longValue(1)}});
    open();
    d.key(vbKeyE);
    d.click("cmdUpdate");
    // The box is gone, so the row was accepted: its own code does not count as a duplicate.
    EXPECT_FALSE(d.visible("txtROTYPE"));
    d.key(vbKeyA);
    // "ab" meets the stored "AB", so a difference in case does not make a new code.
    type("ab", "Other", "1", "N");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nDuplicate Repair Order Type Detected.");
    d.click("cmdUpdate");
    EXPECT_EQ(rows("ROTYPES", "ROTYPE").size(), 1);
}

// A mark-up shown rounded is no typing: an edit of the description alone keeps its digits.
TEST_F(TypesTest, AnEditWritesOnlyTheBoxesTypedInto)
{
    add("ROTYPES",
        {{"ROTYPE", "AB"}, {"ROTNAME", "Body"}, {"MARKUP", Value::single(12.125F)}, {"ROTTAG", Value::longValue(1)}});
    open();
    d.key(vbKeyE);
    // The box shows two decimals. Writing its text back would turn 12.125 into 12.13. The value
    // has an exact binary form, so the comparison below sees a change and not a conversion error.
    EXPECT_EQ(d.text("txtMARKUP"), "12.13");
    d.type("txtROTNAME", "Body shop");
    d.click("cmdUpdate");
    const QList<RowMap> stored = rows("ROTYPES", "ROTYPE");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["ROTNAME"].toString().trimmed(), "Body shop");
    EXPECT_FLOAT_EQ(float(stored[0]["MARKUP"].toDouble()), 12.125F);
}

// No tag drawn: nothing is added and the row stays open to try again.
TEST_F(TypesTest, WithoutATagNothingIsAdded)
{
    open();
    d.key(vbKeyA);
    type("AB", "Body", "5", "N");
    // The tag counter is blocked only while this block runs. The second click, outside it, stores
    // the same row without anything being typed again.
    withCounterHeld([this] {
        d.answer(vbOK, "Error: qvGetNewTag");
        d.click("cmdUpdate");
    });
    EXPECT_TRUE(rows("ROTYPES", "ROTYPE").isEmpty());
    EXPECT_TRUE(d.visible("cmdUpdate"));
    d.click("cmdUpdate");
    EXPECT_EQ(rows("ROTYPES", "ROTYPE").size(), 1);
}

// The listing prints the mark-up with the pattern that leaves a zero mark-up blank.
TEST_F(TypesTest, PrintListsEveryTypeInCodeOrder)
{
    add("ROTYPES",
        {{"ROTYPE", "EN"}, {"ROTNAME", "Engine"}, {"MARKUP", Value::single(0)}, {"ROTTAG", Value::longValue(2)}});
    add("ROTYPES",
        {{"ROTYPE", "AB"}, {"ROTNAME", "Body"}, {"MARKUP", Value::single(10)}, {"ROTTAG", Value::longValue(1)}});
    open();
    d.click("cmdPrint");
    frmqvPrint* listing = d.shown<frmqvPrint>();
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->strReportTitle, "Repair Order Types");
    EXPECT_EQ(listing->strColFName, "ROTYPE|ROTNAME|MARKUP|ISINTERNAL");
    // Names and types are paired by position, with the bar between columns: a column added to one
    // list needs its entry at the same place in the other.
    EXPECT_EQ(listing->strColFType, "C|C|N###.00|B");
    listing->unload();
}

// Works like TypesTest on the task code list. codes() has to run before open(), and stored() reads
// the table and not the screen, so it shows what was really written.
class TaskCodesTest : public RepairTest {
protected:
    std::unique_ptr<frmRGTTC01> list;
    void open()
    {
        list = std::make_unique<frmRGTTC01>();
        list->strDATAPATH = site;
        d.show(*list);
    }
    void codes(int n) const
    {
        for (int i = 1; i <= n; ++i)
            add("TASKCODES", {{"TASKCODE", Value::integer(i)}, {"TASKNAME", QStringLiteral("Task %1").arg(i)}});
    }
    QList<int> stored() const
    {
        QList<int> l;
        for (const RowMap& r : rows("TASKCODES", "TASKCODE")) l << r["TASKCODE"].toLong();
        return l;
    }
};

TEST_F(TaskCodesTest, TheCodeIsTheWholeNumberOfItsTextAndZeroForNoNumber)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12a", 0}, {"HYD", 0}, {"1.5", 2}, {"2.5", 2}, {"-5", -5},
                 {"0", 0},   {"ab", 0},  {"   ", 0}, {"9e9", 0}};
    // A text must be a number as a whole: "12a" gives 0, not 12. Halves go to the even neighbor,
    // so 1.5 and 2.5 both become 2. 9e9 is too large for the code and gives 0 as well. Zero thus
    // stands for several faults, and the messages have to tell them apart.
    for (const auto& c : cases) EXPECT_EQ(frmRGTTC01::TaskCodeValue(c.text), c.value) << c.text;
}

TEST_F(TaskCodesTest, ACodeThatIsNoNumberOrZeroIsRefusedWhenTheBoxIsLeft)
{
    open();
    d.key(vbKeyA);
    d.type("txtTASKCODE", "HYD");
    d.answer(vbOK, "Cannot Update Record", "Invalid Number: HYD");
    // Moving the focus is what sets off the check; on a refusal the cursor is put back, so the
    // description cannot be reached with a bad code.
    d.focus("txtTASKNAME");
    EXPECT_EQ(d.focused(), "txtTASKCODE");
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    d.type("txtTASKCODE", "0");
    d.answer(vbOK, "Cannot Update Record", "Zero Task Code Detected.");
    d.focus("txtTASKNAME");
    EXPECT_EQ(d.focused(), "txtTASKCODE");
    d.type("txtTASKCODE", "12");
    d.type("txtTASKNAME", "Brakes");
    d.click("cmdUpdate");
    EXPECT_EQ(stored(), QList<int>({12}));
    // Codes are shown right-aligned in three places, names behind one blank.
    EXPECT_EQ(d.text("lblTASKCODE", 0), " 12");
    EXPECT_EQ(d.text("lblTASKNAME", 0), " Brakes");
}

// Update judges the description too, though the cursor never left it.
TEST_F(TaskCodesTest, UpdateJudgesEveryBox)
{
    open();
    d.key(vbKeyA);
    d.type("txtTASKCODE", "5");
    d.answer(vbOK, "Cannot Update Record", "Task Code Description is Blank.");
    // The code 5 is good, so the message names the description alone and nothing is written.
    d.click("cmdUpdate");
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(d.focused(), "txtTASKNAME");
}

TEST_F(TaskCodesTest, AnotherRecordsCodeIsRefusedItsOwnIsKept)
{
    codes(2);
    open();
    d.key(vbKeyE);
    d.click("cmdUpdate");
    // The first edit changes nothing and is accepted with its own code. The second takes the code
    // of the other record and is refused, which leaves both codes as they were.
    EXPECT_FALSE(d.visible("txtTASKCODE"));
    d.key(vbKeyE);
    d.type("txtTASKCODE", "2");
    d.answer(vbOK, "Cannot Update Record",
             "Duplicate Task Code Detected.\r\nThe Code you have entered\r\nalready exists in another record.");
    d.click("cmdUpdate");
    EXPECT_EQ(stored(), QList<int>({1, 2}));
}

TEST_F(TaskCodesTest, SevenRowsFullAndAddShiftsUpAndTypesOnTheLastRow)
{
    codes(7);
    open();
    d.key(vbKeyA);
    // The first row now shows code 2: the list has moved up by one so that its seventh row, index
    // 6, is free for the new entry. The text box must lie at the height of that row.
    EXPECT_EQ(d.text("lblTASKCODE", 0), "  2");
    EXPECT_EQ(d.text("lblRowStart", 6), "w");
    EXPECT_EQ(d.get<TextBox>("txtTASKCODE")->y(), d.get<Label>("lblTASKCODE", 6)->y());
}

TEST_F(TaskCodesTest, DeleteAsksWithTheCodeAndDescription)
{
    add("TASKCODES", {{"TASKCODE", Value::integer(7)}, {"TASKNAME", "  Oil  "}});
    open();
    // The blanks around the stored description are trimmed in the question. The row goes only
    // after the OK.
    d.answer(vbOK, "Confirm Delete", "OK to Delete Task Code 7 - Oil?");
    d.click("cmdDelete");
    EXPECT_TRUE(stored().isEmpty());
}

}   // namespace
