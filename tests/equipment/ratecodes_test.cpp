// The rate codes of a company: codes and units stored in capitals, duplicates per company, the
// company remembered and the list started again whenever the selector is left, Update judging a
// description never left, and the delete question.

#include "classtables_fixture.h"

#include "equipment/frmRGTRC01.h"
#include "search/selectors.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QApplication>

using namespace eqtest;
using namespace rt::ui;

namespace {

class RateCodesTest : public ClassTableTest<frmRGTRC01> {
protected:
    void code(int cono, const QString& c, const QString& name)
    {
        addRow(rgtDb(), "RATECODES", {{"CONO", i16(cono)}, {"RATECODE", c}, {"RCNAME", name}, {"UOM", "HR "}});
    }
    void addTyped(const QString& c, const QString& name, const QString& uom)
    {
        d.key(vbKeyA);
        enter("txtRATECODE", c);
        enter("txtRCNAME", name);
        enter("txtUOM", uom);
        d.click("cmdUpdate");
    }
    // Types a company into the selector and leaves it.
    void chooseCompany(const QString& cono)
    {
        auto* box = d.get<bwCoNumber>("bwCoNumber1")->companyBox();
        box->setFocus();
        d.settle();
        box->selectAll();
        d.type(cono);
        d.focus("hsbMAIN");
    }
    int rememberedCompany() const
    {
        return rowsOf(userDb(), "RGTSETTINGS").value(0)["CONO"].toLong();
    }
};

TEST_F(RateCodesTest, CodesAndUnitsAreStoredInCapitalsAndUniquePerCompany)
{
    code(2, "H", "Other company");
    open();
    addTyped("h", "Hourly", "hr");
    EXPECT_FALSE(editing());
    const QList<RowMap> stored = rows("RATECODES", "RATECODES");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0]["RATECODE"].toString(), "H");
    EXPECT_EQ(stored[0]["UOM"].toString(), "HR");
    EXPECT_EQ(d.text("lblRATECODE", 0), "H");
    d.key(vbKeyA);
    enter("txtRATECODE", "h");
    EXPECT_EQ(errors()->message(1), "Duplicate Rate Code Detected.\r\nThe Rate Code you have entered\r\n"
                                    "already exists for above Company Number.");
    d.key(vbKeyEscape);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Rate Code: \r\nH - Hourly?");
    d.key(vbKeyD);
    EXPECT_EQ(rows("RATECODES").size(), 1);
}

// Another user stores the same code just before this user's add: the table's unique index refuses
// the row, and the save says so in the duplicate check's words, not the engine's.
TEST_F(RateCodesTest, ACodeAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    open();
    d.key(vbKeyA);
    enter("txtRATECODE", "h");
    enter("txtRCNAME", "Ours");
    enter("txtUOM", "hr");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgtDb());
    other.beforeWrite(injector, 1, [&] {
        other.add("RATECODES", {{"CONO", i16(1)}, {"RATECODE", "H"}, {"RCNAME", "Theirs"}, {"UOM", "HR "}});
    });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Rate Code Detected.\r\nThe Rate Code you have entered\r\n"
             "already exists for above Company Number.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtRATECODE");
    EXPECT_EQ(d.text("txtRCNAME").trimmed(), "Ours");
    const QList<RowMap> stored = rows("RATECODES");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RCNAME"].toString().trimmed(), "Theirs");
}

TEST_F(RateCodesTest, LeavingTheSelectorStoresTheCompanyAndStartsFromItsFirstCode)
{
    for (const char* c : {"A", "B", "C"}) code(1, c, QStringLiteral("Code ") + c);
    code(2, "Z", "Zulu");
    open();
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    EXPECT_EQ(bar("lblRCNAME"), 2);
    chooseCompany("1");
    EXPECT_EQ(bar("lblRCNAME"), 0);
    EXPECT_EQ(d.text("lblRATECODE", 0), "A");
    chooseCompany("2");
    EXPECT_EQ(d.text("lblRATECODE", 0), "Z");
    EXPECT_EQ(rememberedCompany(), 2);
}

TEST_F(RateCodesTest, UpdateJudgesADescriptionNeverLeft)
{
    open();
    d.key(vbKeyA);
    enter("txtRATECODE", "d");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nBlank Description Detected.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtRCNAME");
    EXPECT_TRUE(rows("RATECODES").isEmpty());
}

// Another program holds the file while a new code is saved: the duplicate check cannot read it,
// and the Update says so once, in the lock's box, stores nothing and keeps the row open; once the
// other program has let go, Update stores the row.
TEST_F(RateCodesTest, ASaveWhileAnotherProgramHoldsTheFileShowsTheLocksBoxAlone)
{
    rt::test::LockInjector quick;   // the program waits 100 ms for another's lock, not 5 s
    open();
    d.key(vbKeyA);
    enter("txtRATECODE", "h");
    enter("txtRCNAME", "Hourly");
    enter("txtUOM", "hr");
    quick.holdAgainstReads(rgtDb());
    d.answer(vbOK, "Error During Processing",
             "Error Encountered In Form: frmRGTRC01: cmdUpdate_Click()\r\nError: 3218\r\n"
             "Could not update; currently locked by another user.");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(editing());
    quick.release();
    EXPECT_TRUE(rows("RATECODES").isEmpty());
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    ASSERT_EQ(rows("RATECODES").size(), 1);
    EXPECT_EQ(rows("RATECODES")[0]["RCNAME"].toString().trimmed(), "Hourly");
    EXPECT_EQ(d.boxes().size(), 1);
}

TEST_F(RateCodesTest, WithNoCompanyTheListAsksForOne)
{
    addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(2)}});
    addRow(userDb(), "CWLSETTINGS", {{"DBTAG", i32(2)}});
    open(2);
    EXPECT_EQ(d.text("lblRCNAME", 0), "Select Company Number First.");
    EXPECT_EQ(QApplication::focusWidget(), d.get<bwCoNumber>("bwCoNumber1")->companyBox());
    d.answer(vbOK, "Error", "Invalid Company Number Detected.");
    d.click("cmdAdd");
    EXPECT_FALSE(editing());
}

}   // namespace
