// The repair-order labor window driven as a user would: saving a line with its time card, the
// billing rate, the guards, paging, the memo and the closing total, and another user's change
// meanwhile. What it shares with the work-order window is tested in tests/orderkinds.

#include "labor_fixture.h"

#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/numberbox.h"
#include "support/otheruser.h"

#include <QPlainTextEdit>

using namespace repairtest;
using namespace rt::ui;

namespace {

class LaborWindowTest : public LaborTest {
protected:
    // Another user's save of line `tag`.
    void theySetLine(int tag, const Row& values) const { theySet("RGTROLAB", "RGTROLRGTROLTAG", tag, values); }
};

// Billed hours and the billing rate make the order's labor: the other user's rate and the hours
// typed here are stored together, and the total at close is theirs times ours.
TEST_F(LaborWindowTest, BilledHoursTypedHereAreStoredWithTheRateAnotherUserSet)
{
    line(1, {{"COSTCODEA", "   7"},
             {"PCODE", "OPER  "},
             {"PCTAG", i16(3)},
             {"CCODE", "A1    "},
             {"CCTAG", i16(4)},
             {"TASK", "Oil"},
             {"ST", 8.0f},
             {"BT", 1.5f},
             {"LABORRATE", 45.125f}});
    open();
    d.key(vbKeyE);
    retype("txtBT", QStringLiteral("2"));
    theySetLine(1, {{"LABORRATE", Value(50.0f)}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Billing Rate.")))
        << d.lastBox().text.toStdString();
    EXPECT_DOUBLE_EQ(d.text("txtLABORRATE").toDouble(), 50.0);
    d.clearBoxes();
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_FLOAT_EQ(float(lines()[0]["BT"].toDouble()), 2.0f);
    EXPECT_FLOAT_EQ(float(lines()[0]["LABORRATE"].toDouble()), 50.0f);
    d.click("CmdExit");
    w = nullptr;
    EXPECT_DOUBLE_EQ(orderTagged(1)["LABOR"].toDouble(), 100.0);
}

// The memo of a line that another user changed meanwhile: refused naming it, theirs stays stored
// and the typing stays in the open memo; the next Update writes it.
TEST_F(LaborWindowTest, AMemoAnotherUserChangedMeanwhileIsRefusedAndTheTypingKept)
{
    line(1, {{"TASKMEMO", "Oil"}});
    open();
    d.click("cmdTASKMEMO");
    d.get<QPlainTextEdit>(QStringLiteral("txtTASKMEMO"))->selectAll();
    d.type("Checked brakes");
    theySetLine(1, {{"TASKMEMO", Value("Replaced pads")}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Memo."))) << d.lastBox().text.toStdString();
    EXPECT_EQ(lines()[0]["TASKMEMO"].toString().trimmed(), "Replaced pads");
    EXPECT_TRUE(d.visible("txtTASKMEMO"));
    EXPECT_EQ(d.text("txtTASKMEMO"), "Checked brakes");
    d.clearBoxes();
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(lines()[0]["TASKMEMO"].toString().trimmed(), "Checked brakes");
    EXPECT_FALSE(d.visible("txtTASKMEMO"));
}

// Another user locks the line's period ending after the checks, just before the line is written:
// the date check holds at the write, in its words, and neither the line nor its time card lands.
TEST_F(LaborWindowTest, APeriodLockedJustBeforeTheWriteRefusesTheLine)
{
    rt::test::addRow(mainDb(), QStringLiteral("SYSTAGS"), {{"TCTAG", i32(1234)}});
    open();
    typeLine();
    rt::test::LockInjector injector;
    const rt::test::OtherUser rgtUser(rgt());
    rgtUser.beforeWrite(injector, 1, [&] {
        rt::test::OtherUser(mainDb()).change("PELIST", rt::test::RowAt::key("PETAG", i16(7)), "PELOCKED", true);
    });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nThe Date Entered Belongs a Locked Out Period Ending. \r\n\r\nCannot Allow "
             "Update.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(d.focused(), "txtFDATE");
}

// Another user deletes a row a new line names (its task code, state code, employee, company, job,
// cost code, position, class or period ending), after the checks found it and just before the line
// lands: the row's check holds inside the save and refuses in its own words; neither the line nor
// its time card lands, and the typing stays.
struct HeldCode {
    const char* name;
    bool inMain;   // the row's table is in "MAIN.mdb" (else "CVLRGT.mdb")
    const char* table;
    const char* field;   // the other user deletes the first row holding `key` there
    Value key;
    const char* box;
    const char* refused;
};
void PrintTo(const HeldCode& c, std::ostream* os) { *os << c.name; }

class HeldCodeTest : public LaborWindowTest, public ::testing::WithParamInterface<HeldCode> {};

TEST_P(HeldCodeTest, ARowAnotherUserDeletesJustBeforeTheSaveIsRefusedInItsChecksWords)
{
    const HeldCode& c = GetParam();
    rt::test::addRow(mainDb(), QStringLiteral("SYSTAGS"), {{"TCTAG", i32(1234)}});
    add("TASKCODES", {{"TASKCODE", i16(7)}, {"TASKNAME", "Oil"}});
    main("STATECODES", {{"STATECODE", i16(5)}, {"STATENAME", "Ohio"}});
    rt::test::OtherUser(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")))
        .change("SYSSETTINGS", rt::test::RowAt::where("JOBNOSIZE", i16(6)), "USESTATECODE", i16(1));
    open();
    typeLine();
    d.type("txtTASKCODE", "7");
    d.type("txtSTATECODE", "5");
    d.focus("txtTAGNO");
    d.settle();
    rt::test::LockInjector injector;
    const rt::test::OtherUser owner(c.inMain ? mainDb() : rgt());
    owner.beforeTransaction(injector, 1, [&] {
        owner.remove(QString::fromLatin1(c.table), rt::test::RowAt::where(QString::fromLatin1(c.field), c.key));
    });
    d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + QString::fromLatin1(c.refused));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(w->editMode(), RecordMode::Add);
    EXPECT_EQ(d.focused(), QString::fromLatin1(c.box));
    EXPECT_EQ(d.text("txtBT").trimmed(), "1.5");
    EXPECT_EQ(d.text("txtTASKCODE").trimmed(), "7");
    EXPECT_EQ(d.text("txtSTATECODE").trimmed(), "5");
}

INSTANTIATE_TEST_SUITE_P(
    LaborWindow, HeldCodeTest,
    ::testing::Values(
        HeldCode{"TaskCode", false, "TASKCODES", "TASKCODE", i16(7), "txtTASKCODE", "Invalid Task Code Detected."},
        HeldCode{"StateCode", true, "STATECODES", "STATECODE", i16(5), "txtSTATECODE", "Cannot Find State Code: 5"},
        HeldCode{"Employee", true, "EMPLOYEE", "TAGNO", i16(12), "txtTAGNO", "Cannot Find Tag Number: 12"},
        HeldCode{"Company", true, "COLIST", "CONO", i16(1), "txtCONO", "Cannot Find Company Number:  1"},
        HeldCode{"Job", true, "JOBLIST", "JOBNO", Value("   100"), "txtJOBNO", "Cannot Find Job Number:    100"},
        HeldCode{"CostCode", true, "CCALIST", "COSTCODEA", Value("   7"), "txtCOSTCODEA", "Cannot Find Phase: 7"},
        HeldCode{"Position", true, "PCLIST", "PCTAG", i16(3), "txtPCODE", "Cannot Find Position Code: OPER  "},
        HeldCode{"Class", true, "CCLIST", "CCTAG", i16(4), "txtCCODE", "Cannot Find Class Code: A1    "},
        HeldCode{"PeriodEnding", true, "PELIST", "PETAG", i16(7), "txtFDATE",
                 "Cannot Find Period Ending Date for: 03/01/2025"}),
    [](const ::testing::TestParamInfo<HeldCode>& info) { return std::string(info.param.name); });

// Another user deletes the job, its codes with it, while a line is typed: the Update refuses the
// job, and names the code's group as the window showed it ("Phase"), never as a job that is gone.
TEST_F(LaborWindowTest, ACodeOfAJobDeletedMeanwhileIsNamedByTheGroupTheWindowShowed)
{
    open();
    typeLine();
    EXPECT_EQ(d.text("lblHCCA").trimmed(), QStringLiteral("Phase"));
    const rt::test::OtherUser they(mainDb());
    they.remove("CCALIST", rt::test::RowAt::where("COSTCODEA", Value("   7")));
    they.remove("JOBLIST", rt::test::RowAt::where("JOBNO", Value("   100")));
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(lines().isEmpty());
    const QString listed = errors()->ErrorList();
    EXPECT_TRUE(listed.contains(QStringLiteral("Cannot Find Job Number:    100"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Cannot Find Phase: 7"))) << listed.toStdString();
    for (const auto& box : d.boxes())
        EXPECT_FALSE(box.text.contains(QStringLiteral("Cannot Find :"))) << box.text.toStdString();
}

TEST_F(LaborWindowTest, ANewLineIsSavedWithItsTimeCardAndTheTotalIsWrittenAtClose)
{
    rt::test::addRow(mainDb(), QStringLiteral("SYSTAGS"), {{"TCTAG", i32(1234)}});
    open();
    // Only the billed hours bill (1.5 h below); the straight-time hours go to the time card. The
    // columns say so.
    EXPECT_EQ(d.get<QWidget>("lblHBT")->toolTip(), "Billed Hours: the Hours Charged at the Billing Rate");
    EXPECT_EQ(d.get<QWidget>("txtST")->toolTip(), "Straight-Time Hours (Payroll Only: Not Billed)");
    typeLine();
    EXPECT_EQ(d.text("txtCONO"), QStringLiteral(" 1"));
    EXPECT_EQ(d.text("txtJOBNO"), QStringLiteral("   100"));
    EXPECT_EQ(d.text("txtCOSTCODEA"), QStringLiteral("   7"));
    EXPECT_EQ(d.text("txtLABORRATE"), QStringLiteral("45.125"));
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1);
    const RowMap& l = saved[0];
    EXPECT_EQ(l["RGTROLTAG"].toLong(), 1);
    EXPECT_EQ(l["TCTAG"].toLong(), 1234);
    EXPECT_EQ(l["RGTROTAG"].toLong(), 1);
    EXPECT_EQ(l["PCODE"].toString(), QStringLiteral("OPER  "));
    EXPECT_EQ(l["CCTAG"].toInteger(), 4);
    EXPECT_EQ(l["WCTAG"].toInteger(), 5);
    EXPECT_FLOAT_EQ(float(l["PAYRATE"].toDouble()), 25.0f);   // the rate dated on the line's day
    EXPECT_EQ(l["PETAG"].toInteger(), 7);
    EXPECT_EQ(l["ADDNAME"].toString(), QStringLiteral("tester"));
    const auto tc = cards();
    ASSERT_EQ(tc.size(), 1);
    EXPECT_EQ(tc[0]["RGTROLTAG"].toLong(), 1);
    EXPECT_EQ(tc[0]["TCTAGSTR"].toString(), QStringLiteral("1234      "));
    EXPECT_FLOAT_EQ(float(tc[0]["ST"].toDouble()), 8.0f);
    EXPECT_EQ(tc[0]["FDATE"].toString(), QStringLiteral("03/01/2025"));
    // The cost codes become the user's defaults of the next line.
    EXPECT_EQ(settings()["ROCOSTCODEA"].toString(), QStringLiteral("   7"));
    w->unload();
    w = nullptr;
    const RowMap o = orderTagged(1);
    EXPECT_DOUBLE_EQ(o["LABOR"].toDouble(), double(67.69f));
    EXPECT_DOUBLE_EQ(o["Subtotal"].toDouble(), double(67.69f) + 10.0);
    EXPECT_DOUBLE_EQ(o["TOTAL"].toDouble(), double(67.69f) + 10.0 + 1.5);
}

// The employee picked from the "?" list brings the codes of its position and class; the line is
// saved at the class's dated rate.
TEST_F(LaborWindowTest, AnEmployeePickedFromTheListBringsPositionAndClassAndTheLineIsSaved)
{
    open();
    d.key(rt::ui::vbKeyA);
    d.type("txtCONO", "1");   // a company typed later clears the position and class of a blank job
    d.type("txtJOBNO", "100");
    d.onModal([this](QWidget&) { d.key(rt::ui::vbKeyReturn); }, "frmqvSearch");   // "Ann Ames", the first
    d.type("txtTAGNO", "?");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.text("txtTAGNO"), QStringLiteral("   12"));
    EXPECT_EQ(d.text("txtPCODE"), QStringLiteral("OPER  "));
    EXPECT_EQ(d.text("txtCCODE"), QStringLiteral("A1    "));
    d.type("txtCOSTCODEA", "7");
    d.type("txtBT", "1.5");
    d.type("txtFDATE", "03/01/2025");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]["TAGNO"].toInteger(), 12);
    EXPECT_EQ(saved[0]["CCODE"].toString(), QStringLiteral("A1    "));
    EXPECT_EQ(saved[0]["CCTAG"].toInteger(), 4);
    EXPECT_FLOAT_EQ(float(saved[0]["PAYRATE"].toDouble()), 25.0f);
}

TEST_F(LaborWindowTest, AnOrderWithoutLinesGetsLaborZeroAtClose)
{
    order(2, QStringLiteral("RO2"), {{"LABOR", 99.0}, {"PARTS", 4.0}, {"TAX", 1.0}, {"ROSTATUS", "Closed"}});
    open(QStringLiteral("Closed"), 2);
    w->unload();
    w = nullptr;
    const RowMap o = orderTagged(2);
    EXPECT_EQ(o["LABOR"].toDouble(), 0.0);
    EXPECT_EQ(o["Subtotal"].toDouble(), 4.0);
    EXPECT_EQ(o["TOTAL"].toDouble(), 5.0);
}

TEST_F(LaborWindowTest, ACodeOfANumericGroupIsRightJustifiedInItsSize)
{
    open();
    d.key(vbKeyA);
    d.type("txtTAGNO", "12");
    d.type("txtCOSTCODEA", "7");
    d.focus("txtCOSTCODEB");
    EXPECT_EQ(d.text("txtCOSTCODEA"), QStringLiteral("   7"));
    EXPECT_EQ(d.text("lblDESCA"), QStringLiteral("Seven"));
    d.type("txtCOSTCODEA", "0");
    d.focus("txtCOSTCODEB");
    EXPECT_EQ(d.text("txtCOSTCODEA"), QStringLiteral("    "));
}

TEST_F(LaborWindowTest, AChangedCompanyClearsTheJobAndTheCodesOfTheOldJob)
{
    main("COLIST", {{"CONO", i16(3)}, {"CONAME", "Third"}});
    open();
    d.key(vbKeyA);
    d.type("txtTAGNO", "12");
    d.type("txtCOSTCODEA", "7");
    d.type("txtCONO", "3");
    d.focus("txtJOBNO");
    EXPECT_EQ(d.text("txtJOBNO"), QStringLiteral("      "));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    EXPECT_EQ(d.text("txtCOSTCODEA").trimmed(), QString());
    EXPECT_EQ(d.text("txtPCODE").trimmed(), QString());
    EXPECT_EQ(d.text("txtCCODE").trimmed(), QString());
    d.click("cmdUpdate");
    EXPECT_EQ(d.lastBox().title, QStringLiteral("Cannot Update"));
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Job Number is Empty.")));
}

TEST_F(LaborWindowTest, ALineWhoseTimeCardCannotBeWrittenIsNotSavedEither)
{
    open();
    typeLine();
    // Another user holds the master database's write lock for the whole save.
    rt::test::OtherUser(mainDb()).holdingAdd(QStringLiteral("TCLIST"), {{"TCTAG", i32(999)}}, [&] {
        d.answer(vbOK);
        d.click("cmdUpdate");
    });
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(w->editMode(), RecordMode::Add);
}

TEST_F(LaborWindowTest, TheStoredStatusLocksTheOrderWhateverTheCaptionSays)
{
    order(2, QStringLiteral("RO2"), {{"ROSTATUS", "Closed"}});
    open(QStringLiteral("Open"), 2);
    d.answer(vbOK);
    d.key(vbKeyA);
    EXPECT_EQ(d.lastBox().title, QStringLiteral("Change Not Allowed"));
    EXPECT_EQ(d.lastBox().text, QStringLiteral("This Repair Order Status Setting Does Not Allow Any Changes."));
    EXPECT_EQ(w->editMode(), RecordMode::View);
}

// Another user closes the order after the line's Add began: the line and its time card are
// refused in the status lock's words, and the edit stays open with the typing.
TEST_F(LaborWindowTest, AnOrderClosedWhileTheLineIsTypedTakesNoLine)
{
    open();
    typeLine();
    theySet("RGTROLIST", "RGTROTAG", 1, {{"ROSTATUS", Value("Closed")}});
    d.answer(vbOK, QStringLiteral("Change Not Allowed"),
             QStringLiteral("This Repair Order Status Setting Does Not Allow Any Changes."));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(w->editMode(), RecordMode::Add);
    EXPECT_EQ(d.text("txtBT").trimmed(), "1.5");
}

// Another user changes the line while the question is up: neither the line nor its time card goes.
TEST_F(LaborWindowTest, ADeleteConfirmedOverAnotherUsersChangeKeepsTheirLineAndItsTimeCard)
{
    line(1, {{"TASK", "Oil"}});
    rt::test::addRow(mainDb(), QStringLiteral("TCLIST"), {{"TCTAG", i32(1)}, {"RGTROLTAG", i32(1)}});
    open();
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { theySetLine(1, {{"TASK", Value("Grease")}}); });
    d.answer(vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete Labor Item?"));
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.key(vbKeyD);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("was changed by another user")))
        << d.lastBox().text.toStdString();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0]["TASK"].toString().trimmed(), "Grease");
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(LaborWindowTest, ALockedLineIsNeitherEditedNorDeleted)
{
    line(1, {{"ISLOCKED", true}});
    open();
    d.answer(vbOK);
    d.key(vbKeyE);
    EXPECT_EQ(d.lastBox().text, QStringLiteral("This Item is Locked. It Must be Unlocked Before Editing is Allowed."));
    d.answer(vbOK);
    d.key(vbKeyD);
    EXPECT_EQ(d.lastBox().text, QStringLiteral("This Item is Locked. It Must be Unlocked Before Deleting is Allowed."));
    EXPECT_EQ(lines().size(), 1);
    EXPECT_TRUE(d.visible("lblLocked"));
}

TEST_F(LaborWindowTest, PageDownAndPageUpMoveAPageLessOneRow)
{
    for (int i = 1; i <= 10; ++i) line(i, {{"TAGNO", i16(100 + i)}, {"RGTROLTAG", i32(i)}});
    open();
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblTAGNO", 0), QStringLiteral("  108"));
    EXPECT_EQ(d.text("lblTAGNO", 2), QStringLiteral("  110"));
    EXPECT_EQ(d.text("lblRowStart", 2), QStringLiteral("}"));
    EXPECT_EQ(d.text("lblTAGNO", 3).trimmed(), QString());
    d.key(vbKeyPageUp);
    EXPECT_EQ(d.text("lblTAGNO", 0), QStringLiteral("  101"));
    EXPECT_EQ(d.text("lblTAGNO", 7), QStringLiteral("  108"));
    EXPECT_EQ(d.text("lblRowStart", 2), QStringLiteral("}"));
}

TEST_F(LaborWindowTest, AMemoIsStoredOnALockedLineAndCancelDiscardsIt)
{
    line(1, {{"ISLOCKED", true}});
    open(QStringLiteral("Closed"));
    d.click("cmdTASKMEMO");
    d.type("txtTASKMEMO", "Checked brakes");
    d.click("cmdUpdate");
    EXPECT_EQ(lines()[0]["TASKMEMO"].toString().trimmed(), QStringLiteral("Checked brakes"));
    d.click("cmdTASKMEMO");
    d.type("txtTASKMEMO", "more");
    d.click("CmdExit");
    EXPECT_EQ(lines()[0]["TASKMEMO"].toString().trimmed(), QStringLiteral("Checked brakes"));
    EXPECT_TRUE(w->isLoaded());
}

}   // namespace

namespace {

TEST_F(LaborWindowTest, ANumericJobNumberIsSoughtRightJustifiedAndTheBoxKeepsTheTypedText)
{
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksSYS"));
        auto db = ws.openDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")));
        auto rs = db.openRecordset(QStringLiteral("SYSSETTINGS"));
        rs.edit();
        rs[QStringLiteral("JOBNOSIZE")].setValue(i16(8));
        rs[QStringLiteral("JOBNOTYPE")].setValue(Value("N"));
        rs.update();
        rs.close();
        db.close();
        ws.close();
    }
    main("JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "      12"}, {"JOBNAME", "Twelve"}});
    open();
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"12", ""}, {"0", "Cannot Find Job Number: 0"}};
    for (const auto& c : cases) {
        d.key(vbKeyA);
        d.type("txtCONO", "1");
        d.type("txtJOBNO", QString::fromLatin1(c.typed));
        d.focus(QStringLiteral("txtST"));
        EXPECT_EQ(d.text("txtJOBNO"), QString::fromLatin1(c.typed));
        EXPECT_EQ(errors()->message(4), QString::fromLatin1(c.message)) << c.typed;
        d.click("CmdExit");
    }
}

}   // namespace

#include "repair/frmRGTRO01.h"

#include <memory>

namespace {

TEST_F(LaborWindowTest, TheRegistersLaborCommandOpensTheOrdersLaborWindow)
{
    line(1, {{"TAGNO", i16(12)}});
    auto list = showOrderRegister();
    d.click("cmdLabor");
    auto* labor = d.shown<frmRGTRO03>();
    ASSERT_NE(labor, nullptr);
    EXPECT_EQ(labor->lblRGTRONO->caption().trimmed(), QStringLiteral("RO1"));
    EXPECT_EQ(d.text("lblTAGNO", 0), QStringLiteral("   12"));
    labor->unload();
    list->unload();
}

// Letters in a number box: the line is refused and nothing is written, neither the line nor its
// time card. (Code 8 has no billing rate of its own, which would replace a typed one on Update.)
class LaborWindowNumbers : public LaborTest, public ::testing::WithParamInterface<rt::test::NumberCase> {};

TEST_P(LaborWindowNumbers, LettersInANumberBoxAreRefusedAndNothingIsWritten)
{
    main("CCALIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "   8"}, {"DESCA", "Eight"}});
    open();
    typeLine();
    d.type("txtCOSTCODEA", "8");
    rt::test::expectNumberRefused(d, GetParam(), QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(cards().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, LaborWindowNumbers,
                         ::testing::Values(rt::test::NumberCase{"txtLABORRATE", "9x.5"},
                                           rt::test::NumberCase{"txtBT", "abc"}, rt::test::NumberCase{"txtST", "x2"},
                                           rt::test::NumberCase{"txtCREW", "2x"}));

}   // namespace
