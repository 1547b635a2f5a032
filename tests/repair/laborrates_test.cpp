// The labor billing rates of a company/job pair, driven as a user would: codes stored in the form
// the labor lines seek, rates checked as the boxes are left and again on Update.

#include "costs/codetable_fixture.h"

#include "repair/frmRGTROLBR01.h"
#include "support/lockinjector.h"
#include "support/numberbox.h"
#include "support/otheruser.h"

using namespace cttest;
using namespace rt::ui;

namespace {

class LaborRatesTest : public CodeTableTest<frmRGTROLBR01> {
protected:
    QString rgt() const { return QDir(site).filePath(QStringLiteral("CVLRGT.mdb")); }
    void SetUp() override
    {
        CodeTableTest<frmRGTROLBR01>::SetUp();
        rt::schema::createDatabase(rgt(), QStringLiteral("CVLRGT"));
    }
    // Job "   100" of company 1 gets a group A of the type and width; the pair is remembered.
    void groupA(const QString& type, int width, const QString& code)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksSETUP"));
        auto db = ws.openDatabase(mainDb());
        auto jobs = db.openRecordset(QStringLiteral("JOBLIST"));
        jobs.setIndex(QStringLiteral("JOBLIST"));
        jobs.seek(QStringLiteral("="), {i16(1), Value(QStringLiteral("   100"))});
        jobs.edit();
        jobs[QStringLiteral("CCNAMEA")].setValue(Value(QStringLiteral("Activity")));
        jobs[QStringLiteral("CCTYPEA")].setValue(Value(type));
        jobs[QStringLiteral("CCSIZEA")].setValue(i16(width));
        jobs.update();
        db.close();
        ws.close();
        addRow(mainDb(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", code}, {"DESCA", "Engine"}});
        addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   100"}});
    }
    QList<RowMap> rates() const { return rowsOf(rgt(), "RGTROLBRATES", "RGTROLBRATES"); }
    // An add of code AB (of a letter group A of width 6) at rate 0.5, typed, not yet saved.
    void typeRateOfAB()
    {
        groupA("C", 6, "    AB");
        open();
        d.click(QStringLiteral("cmdAdd"));
        enter(QStringLiteral("txtCOSTCODEA"), QStringLiteral("ab"));
        enter(QStringLiteral("txtLABORRATE"), QStringLiteral("0.5"));
    }
    // Adds the typed code at rate 0.5 for a group A of width 6: the code as stored, the rate shown.
    void addsCode(const QString& type, const QString& typed, const QString& stored)
    {
        groupA(type, 6, stored);
        open();
        d.click(QStringLiteral("cmdAdd"));
        enter(QStringLiteral("txtCOSTCODEA"), typed);
        enter(QStringLiteral("txtLABORRATE"), QStringLiteral("0.5"));
        EXPECT_EQ(d.text(QStringLiteral("txtLABORRATE")), QStringLiteral(".500"));
        d.click(QStringLiteral("cmdUpdate"));
        const auto rows = rates();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("COSTCODEA").toString(), stored);
        EXPECT_EQ(d.text(QStringLiteral("lblLABORRATE"), 0), QStringLiteral(".50 "));
        EXPECT_EQ(d.text(QStringLiteral("lblDESCA"), 0), QStringLiteral(" Engine"));
    }
};

TEST_F(LaborRatesTest, ANumberCodeIsStoredRightJustified)
{
    addsCode(QStringLiteral("N"), QStringLiteral("12"), QStringLiteral("    12"));
}

TEST_F(LaborRatesTest, ALetterCodeIsStoredUpperCasedRightJustified)
{
    addsCode(QStringLiteral("C"), QStringLiteral("ab"), QStringLiteral("    AB"));
}

// The rate box never entered is judged on Update: no rate of 0 is written.
// Another user stores a rate of the same code just before this user's add: the duplicate check
// holds at the write (the index lets two rows share a code), in its words; theirs stands alone.
TEST_F(LaborRatesTest, ACodeAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    typeRateOfAB();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeWrite(injector, 1, [&] {
        other.add("RGTROLBRATES", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "    AB"}, {"LABORRATE", 9.0f}});
    });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Cost Code Detected.\r\nThe Cost Code you have entered\r\nalready "
             "exists for this Company/Job Number Pair.");
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), "txtCOSTCODEA");
    const auto rows = rates();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FLOAT_EQ(float(rows[0].value("LABORRATE").toDouble()), 9.0f);
}

// Another user deletes the cost code from the pair's group-A list just before this user's rate
// lands: the code's check holds at the write, in its words; no rate names a code that is gone.
TEST_F(LaborRatesTest, ACostCodeAnotherUserDeletedJustBeforeIsRefusedInTheChecksWords)
{
    typeRateOfAB();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    const rt::test::OtherUser company(mainDb());
    other.beforeWrite(injector, 1, [&] { company.remove("CCALIST", rt::test::RowAt::first()); });
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nCannot Find Activity:     AB");
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), "txtCOSTCODEA");
    EXPECT_TRUE(rates().isEmpty()) << "a rate names a code that is gone";
    EXPECT_EQ(d.text(QStringLiteral("txtLABORRATE")), QStringLiteral(".500"));
}

TEST_F(LaborRatesTest, UpdateJudgesARateNeverEntered)
{
    groupA(QStringLiteral("N"), 6, QStringLiteral("    12"));
    open();
    d.click(QStringLiteral("cmdAdd"));
    d.type(QStringLiteral("txtCOSTCODEA"), QStringLiteral("12"));
    d.answer(vbOK, QStringLiteral("Cannot Update"), QStringLiteral("Errors Detected: \r\n\r\nLabor Rate is Zero."));
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(rates().isEmpty());
    EXPECT_EQ(d.focused(), QStringLiteral("txtLABORRATE"));
}

TEST_F(LaborRatesTest, LettersInTheRateAreRefusedAndNothingIsWritten)
{
    groupA(QStringLiteral("N"), 6, QStringLiteral("    12"));
    open();
    d.click(QStringLiteral("cmdAdd"));
    d.type(QStringLiteral("txtCOSTCODEA"), QStringLiteral("12"));
    for (const char* typed : {"9x.5", "abc"})
        rt::test::expectNumberRefused(d, {"txtLABORRATE", typed}, QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(rates().isEmpty());
}

// A rate shown rounded is no typing: an edit of the code alone keeps the rate's digits.
TEST_F(LaborRatesTest, AnEditOfTheCodeKeepsTheRateAsStored)
{
    groupA(QStringLiteral("N"), 6, QStringLiteral("    12"));
    addRow(mainDb(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "    13"}, {"DESCA", "Brakes"}});
    addRow(rgt(), "RGTROLBRATES",
           {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "    12"}, {"LABORRATE", Value::single(12.3456F)}});
    open();
    d.click(QStringLiteral("cmdEdit"));
    EXPECT_EQ(d.text(QStringLiteral("txtLABORRATE")), QStringLiteral("12.346"));
    enter(QStringLiteral("txtCOSTCODEA"), QStringLiteral("13"));
    d.click(QStringLiteral("cmdUpdate"));
    const auto rows = rates();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("COSTCODEA").toString(), QStringLiteral("    13"));
    EXPECT_FLOAT_EQ(float(rows[0].value("LABORRATE").toDouble()), 12.3456F);
}

TEST_F(LaborRatesTest, FirstUseAsksForAPair)
{
    open();
    EXPECT_EQ(d.text(QStringLiteral("lblDESCA"), 0).trimmed(), QStringLiteral("Select Company/Job Number Pair First."));
}

}   // namespace
