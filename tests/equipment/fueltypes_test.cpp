// The fuel types of a company and job: the code as typed in capitals, an add into an empty pair,
// the Delete key and "D" on the end row, Update judging a box never left, and the tag counter's end.

#include "classtables_fixture.h"

#include "equipment/frmRGTFT01.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"
#include "support/othertool.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

using FuelTypesTest = ClassTableTest<frmRGTFT01>;

TEST_F(FuelTypesTest, ACodeIsStoredInCapitalsAndAnAddIntoAnEmptyPairStandsOnRowZero)
{
    open();
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    EXPECT_EQ(d.text("lblRowStart", 1), " ");
    d.key(vbKeyA);
    enter("txtFUELTYPE", "d");
    EXPECT_EQ(d.text("txtFUELTYPE"), "D");
    enter("txtFTDESC", "Diesel fuel");
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    const QList<RowMap> stored = rows("FUELTYPES");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["FUELTYPE"].toString(), "D");
    EXPECT_EQ(stored[0]["FTDESC"].toString(), "Diesel fuel");
    EXPECT_EQ(stored[0]["FTTAG"].toLong(), 1);
    EXPECT_EQ(d.text("lblFUELTYPE", 0), "D");
    EXPECT_EQ(bar("lblFTDESC"), 0);
    EXPECT_EQ(d.text("lblRowStart", 1), "w");
    // The same code again is refused; on the end row the Delete key does nothing, "D" says why.
    d.key(vbKeyA);
    enter("txtFUELTYPE", "D");
    EXPECT_EQ(errors()->message(1), "Duplicate Fuel Type Code Detected.\r\nThe Fuel Type Code you have entered\r\n"
                                    "already exists for Company/Job Pair.");
    d.key(vbKeyEscape);
    d.key(vbKeyDown);
    d.key(vbKeyDelete);
    EXPECT_TRUE(d.boxes().isEmpty());
    d.answer(vbOK, "No Active Record.");
    d.key(vbKeyD);
    d.key(vbKeyUp);
    d.answer(vbOK, "Confirm Delete", "OK to Delete FUELTYPE Code D Diesel fuel?");
    d.key(vbKeyDelete);
    EXPECT_TRUE(rows("FUELTYPES").isEmpty());
}

// Another user stores the same code just before this user's add: the duplicate check holds at the
// write (the index lets two rows share a code), in its words, and theirs stands alone.
TEST_F(FuelTypesTest, ACodeAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    open();
    d.key(vbKeyA);
    enter("txtFUELTYPE", "d");
    enter("txtFTDESC", "Ours");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgtDb());
    // the third write: the first two take the new row's tag
    other.beforeWrite(injector, 3, [&] {
        other.add("FUELTYPES",
                  {{"FTTAG", i16(9)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"FUELTYPE", "D"}, {"FTDESC", "Theirs"}});
    });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Fuel Type Code Detected.\r\nThe Fuel Type Code you have "
             "entered\r\nalready exists for Company/Job Pair.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtFUELTYPE");
    const QList<RowMap> stored = rows("FUELTYPES");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["FTDESC"].toString().trimmed(), "Theirs");
}

TEST_F(FuelTypesTest, UpdateJudgesADescriptionNeverLeft)
{
    open();
    d.key(vbKeyA);
    enter("txtFUELTYPE", "g");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nBlank Description Detected.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(rows("FUELTYPES").isEmpty());
}

TEST_F(FuelTypesTest, AnAddThatGetsNoTagAFieldCanHoldIsRefused)
{
    counter("FTTAG", 40000);
    open();
    d.key(vbKeyA);
    enter("txtFUELTYPE", "g");
    enter("txtFTDESC", "Gasoline");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(rows("FUELTYPES").isEmpty());
}

// A code another tool left past its size is told once as Edit opens the row, naming the field,
// though the entry's name and its box both read it.
TEST_F(FuelTypesTest, ACodePastItsSizeIsToldOnceAsEditOpensTheRow)
{
    addRow(rgtDb(), "FUELTYPES",
           {{"FTTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"FUELTYPE", "D"}, {"FTDESC", "Diesel"}});
    ASSERT_EQ(rt::test::writeAsOtherTool(rgtDb(), QStringLiteral("UPDATE \"FUELTYPES\" SET \"FUELTYPE\"='DSL'")),
              QString());
    open();
    d.clearBoxes();
    d.answer(vbOK, "qv NullCheck Error");
    d.key(vbKeyUp);
    d.key(vbKeyE);
    EXPECT_TRUE(editing());
    ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Field: FUELTYPE"))) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.text("txtFTDESC").trimmed(), "Diesel");
}

}   // namespace
