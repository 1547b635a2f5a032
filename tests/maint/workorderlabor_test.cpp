// The work-order labor window driven as a user would: a line saved with its time card, the dated
// pay rate, paging, and the saves that must write nothing; opened from the register's Labor button
// and Space key. What it shares with the repair-order window is tested in tests/orderkinds.

#include "workorderlabor_fixture.h"

#include "maint/frmRGTWO03A.h"

#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/numberbox.h"
#include "support/otheruser.h"

#include <QFile>
#include <QLineEdit>

#include <tuple>

using namespace maintest;
using namespace rt::ui;

namespace {

TEST_F(WorkOrderLaborTest, TheRegistersLaborButtonOpensTheWindowAndASavedLineCarriesItsTimeCard)
{
    rt::test::addRow(mainDb(), QStringLiteral("SYSTAGS"), {{"TCTAG", i32(1234)}});
    openRegister();
    d.click("cmdLabor");
    w = d.shown<frmRGTWO02>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(d.text("lblRGTWONO").trimmed(), QStringLiteral("WO1"));
    EXPECT_EQ(d.text("lblEQRNAME").trimmed(), QStringLiteral("Loader"));
    d.key(vbKeyA);
    d.type("txtTAGNO", "12");
    d.type("txtTASK", "Greased");
    d.focus("txtCREW");
    EXPECT_EQ(d.focused(), QStringLiteral("txtCONO"));   // the task is typed over company and job
    // The employee brings company, job, cost code, position, class and the class's rate.
    EXPECT_EQ(d.text("txtCONO"), QStringLiteral(" 1"));
    EXPECT_EQ(d.text("txtJOBNO"), QStringLiteral("   100"));
    EXPECT_EQ(d.text("txtCOSTCODEA"), QStringLiteral("   7"));
    EXPECT_EQ(d.text("txtCCODE").trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(d.text("txtPAYRATE"), QStringLiteral(".000"));
    EXPECT_EQ(d.text("lblRNAME"), QStringLiteral("Ann Ames"));
    d.type("txtCREW", "2.5");
    d.type("txtST", "8");
    d.type("txtFDATE", "05/31/2024");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1);
    const RowMap& l = saved[0];
    EXPECT_EQ(l["STTAG"].toLong(), 1);
    EXPECT_EQ(l["TCTAG"].toLong(), 1234);
    EXPECT_EQ(l["RGTWOTAG"].toLong(), 1);
    EXPECT_EQ(l["TASK"].toString().trimmed(), QStringLiteral("Greased"));
    EXPECT_EQ(l["CREW"].toInteger(), 2);
    EXPECT_EQ(l["JOBNO"].toString(), QStringLiteral("   100"));
    EXPECT_EQ(l["PCTAG"].toInteger(), 3);
    EXPECT_EQ(l["CCTAG"].toInteger(), 4);
    EXPECT_EQ(l["WCTAG"].toInteger(), 5);
    EXPECT_FLOAT_EQ(float(l["PAYRATE"].toDouble()), 21.5f);
    EXPECT_EQ(l["PETAG"].toInteger(), 11);
    EXPECT_EQ(l["TCTAGSTR"].toString(), QStringLiteral("1234      "));
    const auto tc = cards();
    ASSERT_EQ(tc.size(), 1);
    EXPECT_EQ(tc[0]["STTAG"].toLong(), 1);
    EXPECT_EQ(tc[0]["TCTAG"].toLong(), 1234);
    EXPECT_TRUE(tc[0]["RGTROLTAG"].isNull());
    EXPECT_TRUE(tc[0]["STATECODE"].isNull());
    EXPECT_FLOAT_EQ(float(tc[0]["PAYRATE"].toDouble()), 21.5f);
    EXPECT_EQ(tc[0]["FDATE"].toString(), QStringLiteral("05/31/2024"));
    EXPECT_EQ(tc[0]["COSTCODEA"].toString(), QStringLiteral("   7"));
    // The list shows numbers plainly and the task's first four characters.
    EXPECT_EQ(d.text("lblTAGNO", 0), QStringLiteral("12"));
    EXPECT_EQ(d.text("lblTASK", 0), QStringLiteral("Grea"));
    EXPECT_EQ(d.text("lblPAYRATE", 0), QStringLiteral("21.5"));
}

// The task is typed wide, over company and job; left, its narrow box shows its start, as every box does.
TEST_F(WorkOrderLaborTest, ATaskLeftShowsItsStart)
{
    openRegister();
    d.click("cmdLabor");
    w = d.shown<frmRGTWO02>();
    ASSERT_NE(w, nullptr);
    d.key(vbKeyA);
    d.type("txtTAGNO", "12");
    d.type("txtTASK", "Testing everything");
    auto* task = d.get<QLineEdit>(QStringLiteral("txtTASK"));
    const int wide = task->width();
    d.key(vbKeyTab);
    EXPECT_EQ(d.focused(), QStringLiteral("txtCONO"));
    EXPECT_LT(task->width(), wide);
    EXPECT_EQ(task->cursorPosition(), 0);
    EXPECT_EQ(task->text().trimmed(), QStringLiteral("Testing everything"));
}

TEST_F(WorkOrderLaborTest, SpaceOpensTheLaborWindowOnAWorkOrderOnly)
{
    auto& r = openRegister();
    (void)r;
    d.key(vbKeySpace, 1);   // Shift+Space is the materials window's
    EXPECT_EQ(d.shown<frmRGTWO02>(), nullptr);
    auto* materials = d.shown<frmRGTWO03A>();
    ASSERT_NE(materials, nullptr);
    materials->unload();
    d.settle();
    d.key(vbKeySpace);
    w = d.shown<frmRGTWO02>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(d.text("lblRGTWONO").trimmed(), QStringLiteral("WO1"));
}

// The employee picked from the "?" list brings the codes of its position and class and the class's
// rate; company and job stay the user's, and the line is saved at the class's dated rate.
TEST_F(WorkOrderLaborTest, AnEmployeePickedFromTheListBringsPositionClassAndRateAndTheLineIsSaved)
{
    rt::test::addRow(mainDb(), QStringLiteral("CCLIST"),
                     {{"PCTAG", i16(3)}, {"CCODE", "B2"}, {"CCTAG", i16(6)}, {"WCTAG", i16(5)}, {"PAYRATE", 17.5}});
    main("EMPLOYEE", {{"TAGNO", i16(40)},
                      {"RNAME", "Abe Adams"},
                      {"CONO", i16(2)},
                      {"JOBNO", "200"},
                      {"COSTCODEA", "   7"},
                      {"PCTAG", i16(3)},
                      {"CCTAG", i16(6)},
                      {"WCTAG", i16(5)}});
    open();
    d.key(vbKeyA);
    d.type("txtCONO", "1");   // a company typed later clears the position and class of a blank job
    d.type("txtJOBNO", "100");
    d.onModal([this](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");   // the first by name
    d.type("txtTAGNO", "?");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.text("txtTAGNO"), QStringLiteral("   40"));
    EXPECT_EQ(d.text("lblRNAME"), QStringLiteral("Abe Adams"));
    EXPECT_EQ(d.text("txtPCODE").trimmed(), QStringLiteral("OPER"));
    EXPECT_EQ(d.text("txtCCODE").trimmed(), QStringLiteral("B2"));
    EXPECT_EQ(d.text("txtPAYRATE"), QStringLiteral("17.500"));
    EXPECT_EQ(d.text("txtCOSTCODEA"), QStringLiteral("   7"));
    d.type("txtST", "8");
    d.type("txtFDATE", "05/31/2024");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]["TAGNO"].toInteger(), 40);
    EXPECT_EQ(saved[0]["CONO"].toInteger(), 1);
    EXPECT_EQ(saved[0]["PCODE"].toString().trimmed(), QStringLiteral("OPER"));
    EXPECT_EQ(saved[0]["CCODE"].toString().trimmed(), QStringLiteral("B2"));
    EXPECT_EQ(saved[0]["CCTAG"].toInteger(), 6);
    EXPECT_FLOAT_EQ(float(saved[0]["PAYRATE"].toDouble()), 17.5f);   // class 6 has no dated rate
    EXPECT_EQ(cards().size(), 1);
}

// An employee typed by tag and one picked from the "?" list take their position and class alike:
// the codes, their names in the panel and the class's rate; a class that is gone blanks its box.
TEST_F(WorkOrderLaborTest, ATypedAndAPickedEmployeeTakeThePositionAndClassAlike)
{
    main("PCLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PCODE", "WELD"}, {"PCTAG", i16(9)}, {"PCNAME", "Welder"}});
    main("CCLIST", {{"PCTAG", i16(9)},
                    {"CCODE", "W1"},
                    {"CCTAG", i16(6)},
                    {"CCNAME", "Welder One"},
                    {"WCTAG", i16(5)},
                    {"PAYRATE", 17.5}});
    for (const auto& [tag, name, cls] : {std::tuple{40, "Abe Adams", 6}, std::tuple{41, "Bea Best", 77}})
        main("EMPLOYEE", {{"TAGNO", i16(tag)},
                          {"RNAME", name},
                          {"CONO", i16(1)},
                          {"JOBNO", "100"},
                          {"PCTAG", i16(9)},
                          {"CCTAG", i16(cls)},
                          {"WCTAG", i16(5)}});
    const struct {
        int tag;
        const char* name;
        QString code, className, rate;
    } cases[] = {{40, "Abe Adams", "W1", "Welder One", "17.500"},
                 {41, "Bea Best", QString(8, u' '), QString(30, u'?'), QString(7, u' ')}};
    for (const auto& c : cases) {
        for (const bool picked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (picked ? " picked" : " typed"));
            open();
            d.key(vbKeyA);
            if (picked) {
                d.type("txtCONO", "1");
                d.type("txtJOBNO", "100");
                d.onModal(
                    [&](QWidget&) {
                        for (int r = 0; r < 4; ++r)
                            if (d.text("lblCOL0", r).trimmed() == QLatin1String(c.name))
                                return d.doubleClick("lblCOL0", r);
                        ADD_FAILURE() << "not listed";
                        d.click("CmdCancel");
                    },
                    "frmqvSearch");
                d.type("txtTAGNO", "?");
            } else {
                d.type("txtTAGNO", QString::number(c.tag));
                d.focus("txtST");
            }
            EXPECT_EQ(d.text("lblRNAME"), QLatin1String(c.name));
            EXPECT_EQ(d.text("txtPCODE").trimmed(), QStringLiteral("WELD"));
            EXPECT_EQ(d.text("lblPCNAME"), QStringLiteral("Welder"));
            EXPECT_EQ(d.text("txtCCODE"), c.code);
            EXPECT_EQ(d.text("lblCCNAME"), c.className);
            EXPECT_EQ(d.text("txtPAYRATE"), c.rate);
            w->unload();
            w = nullptr;
        }
    }
}

// The rate of the class dated on or before the line's date replaces the box's; without one the
// box's rate (typed, or the class's own) is stored.
TEST_F(WorkOrderLaborTest, TheDatedRateOfTheClassIsStored)
{
    const struct {
        const char* date;
        const char* typed;   // "" types nothing
        float stored;
    } cases[] = {{"05/31/2024", "", 21.5f},
                 {"06/01/2024", "", 23.25f},
                 {"06/01/2024", "9.5", 23.25f},
                 {"12/20/2023", "9.5", 9.5f}};
    open();
    int n = 0;
    for (const auto& c : cases) {
        d.key(vbKeyA);
        d.type("txtTAGNO", "12");
        if (*c.typed) d.type("txtPAYRATE", QString::fromLatin1(c.typed));
        d.type("txtFDATE", QString::fromLatin1(c.date));
        d.click("cmdUpdate");
        ASSERT_TRUE(d.boxes().isEmpty()) << c.date << d.lastBox().text.toStdString();
        const auto saved = lines();
        ASSERT_EQ(saved.size(), ++n);
        EXPECT_FLOAT_EQ(float(saved.last()["PAYRATE"].toDouble()), c.stored) << c.date << " " << c.typed;
    }
}

TEST_F(WorkOrderLaborTest, AChangedCompanyBlanksTheJobCodesPositionClassAndRate)
{
    open();
    d.key(vbKeyA);
    d.type("txtTAGNO", "12");
    d.type("txtPAYRATE", "31");
    d.type("txtCONO", "2");
    d.focus("txtCREW");
    EXPECT_EQ(d.text("txtJOBNO"), QStringLiteral("      "));
    EXPECT_EQ(d.text("txtCOSTCODEA").trimmed(), QString());
    EXPECT_EQ(d.text("txtPCODE").trimmed(), QString());
    EXPECT_EQ(d.text("txtCCODE").trimmed(), QString());
    EXPECT_EQ(d.text("txtPAYRATE").trimmed(), QString());
}

TEST_F(WorkOrderLaborTest, ALineWhoseTimeCardCannotBeWrittenIsNotChangedEither)
{
    line(5, 12);
    open();
    d.key(vbKeyE);
    d.type("txtFDATE", "06/03/2024");
    d.focus("txtTAGNO");
    // Another user holds the master database's write lock for the whole save.
    rt::test::OtherUser(mainDb()).holdingAdd(QStringLiteral("TCLIST"), {{"TCTAG", i32(999)}}, [&] {
        d.answer(vbOK);
        d.click("cmdUpdate");
    });
    EXPECT_EQ(lines()[0]["FDATE"].toString(), QStringLiteral("05/31/2024"));
    EXPECT_TRUE(cards()[0]["FDATE"].isNull());
    EXPECT_EQ(w->editMode(), RecordMode::Edit);
}

TEST_F(WorkOrderLaborTest, AnEditedLineWhoseTimeCardIsGoneGetsItBack)
{
    line(5, 12, false);
    open();
    d.key(vbKeyE);
    d.type("txtFDATE", "06/03/2024");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto tc = cards();
    ASSERT_EQ(tc.size(), 1);
    EXPECT_EQ(tc[0]["TCTAG"].toLong(), 5);
    EXPECT_EQ(tc[0]["STTAG"].toLong(), 5);
    EXPECT_EQ(tc[0]["PETAG"].toInteger(), 12);
    EXPECT_FLOAT_EQ(float(tc[0]["PAYRATE"].toDouble()), 23.25f);
    EXPECT_EQ(lines()[0]["FDATE"].toString(), QStringLiteral("06/03/2024"));
}

// Another user deletes a row the line names just before it lands: on an edit the period ending of
// the date typed, on an add the cost code the employee brought. The row's check holds inside the
// save in its words; the line and its time card stay as stored and the typing stays.
struct HeldRow {
    const char* name;
    bool edit;           // of stored line 5 (else a new line)
    const char* table;   // in "MAIN.mdb": the other user deletes the first row holding `key` in `field`
    const char* field;
    Value key;
    const char* box;   // the box typed, which keeps its text
    const char* typed;
    const char* refused;
};
void PrintTo(const HeldRow& c, std::ostream* os) { *os << c.name; }

class WorkOrderLaborHeldRows : public WorkOrderLaborTest, public ::testing::WithParamInterface<HeldRow> {};

TEST_P(WorkOrderLaborHeldRows, ARowAnotherUserDeletesJustBeforeTheSaveIsRefusedInItsChecksWords)
{
    const HeldRow& c = GetParam();
    rt::test::addRow(mainDb(), QStringLiteral("SYSTAGS"), {{"TCTAG", i32(1234)}});
    if (c.edit) {
        line(5, 12);
        open();
        d.key(vbKeyE);
        d.type(QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
        d.focus("txtTAGNO");
    } else {
        open();
        typeLine(QString::fromLatin1(c.typed));
    }
    d.settle();
    rt::test::LockInjector injector;
    const rt::test::OtherUser owner(mainDb());
    owner.beforeTransaction(injector, 1, [&] {
        owner.remove(QString::fromLatin1(c.table), rt::test::RowAt::where(QString::fromLatin1(c.field), c.key));
    });
    d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + QString::fromLatin1(c.refused));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    if (c.edit) {
        ASSERT_EQ(lines().size(), 1);
        EXPECT_EQ(lines()[0]["FDATE"].toString(), QStringLiteral("05/31/2024"));
        EXPECT_EQ(lines()[0]["PETAG"].toInteger(), 11);
        ASSERT_EQ(cards().size(), 1);
        EXPECT_TRUE(cards()[0]["FDATE"].isNull());
        EXPECT_EQ(w->editMode(), RecordMode::Edit);
    } else {
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_TRUE(cards().isEmpty());
        EXPECT_EQ(w->editMode(), RecordMode::Add);
    }
    EXPECT_EQ(d.focused(), QStringLiteral("txtTAGNO"));   // as the checks' refusals send it
    EXPECT_EQ(d.text(QString::fromLatin1(c.box)).trimmed(), QString::fromLatin1(c.typed));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WorkOrderLaborHeldRows,
    ::testing::Values(HeldRow{"PeriodEndingOfAnEdit", true, "PELIST", "PETAG", i16(12), "txtFDATE", "06/03/2024",
                              "Cannot Find Period Ending Date for: 06/03/2024"},
                      HeldRow{"CostCodeOfAnAdd", false, "CCALIST", "COSTCODEA", Value("   7"), "txtFDATE",
                              "05/31/2024", "Cannot Find Phase: 7"}),
    [](const ::testing::TestParamInfo<HeldRow>& info) { return std::string(info.param.name); });

TEST_F(WorkOrderLaborTest, PageDownMovesSevenLinesAndEndPutsTheLastLineOnTop)
{
    for (int i = 1; i <= 20; ++i) line(i, 100 + i, false);
    open();
    for (int i = 0; i < 3; ++i) d.key(vbKeyDown);
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblTAGNO", 0), QStringLiteral("108"));
    EXPECT_EQ(d.text("lblTAGNO", 7), QStringLiteral("115"));
    EXPECT_EQ(d.text("lblRowStart", 3), QStringLiteral("}"));
    EXPECT_EQ(d.text("lblTAGNO", 3), QStringLiteral("111"));
    d.key(vbKeyEnd);
    EXPECT_EQ(d.text("lblTAGNO", 0), QStringLiteral("120"));
    EXPECT_EQ(d.text("lblRowStart", 0), QStringLiteral("}"));
    EXPECT_EQ(d.text("lblRowStart", 1), QStringLiteral("w"));
}

TEST_F(WorkOrderLaborTest, AStarInTheDateBoxRecallsTheDateOfTheLastLineSaved)
{
    open();
    d.key(vbKeyA);
    d.type("txtFDATE", "*");
    d.focus("txtTAGNO");
    EXPECT_EQ(d.text("txtFDATE").trimmed(), QString());   // nothing saved yet
    d.click("CmdExit");
    typeLine(QStringLiteral("06/03/2024"));
    d.click("cmdUpdate");
    ASSERT_EQ(lines().size(), 1);
    d.key(vbKeyA);
    d.type("txtFDATE", "*");
    d.key(vbKeyTab);
    EXPECT_EQ(d.text("txtFDATE"), QStringLiteral("06/03/2024"));
    EXPECT_EQ(d.focused(), QStringLiteral("txtST"));
}

}   // namespace

namespace {

TEST_F(WorkOrderLaborTest, WithoutTheSiteSettingsTheWindowOffersOnlyExit)
{
    QFile::remove(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")));
    d.answer(vbOK, QStringLiteral("Error"));   // the job-number settings cannot be read
    d.answer(vbOK, QStringLiteral("Error Displaying Form"));
    open();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Error Number: 1")));
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Database File: CVLSYS.mdb is Missing")));
    EXPECT_TRUE(d.visible("CmdExit"));
    EXPECT_FALSE(d.visible("cmdAdd"));
    w = nullptr;
    d.click("CmdExit");
    EXPECT_EQ(d.shown<frmRGTWO02>(), nullptr);
}

// Letters in a number box: the line is refused and nothing is written, neither the line nor its
// time card (the pay rate is not replaced by the dated rate either).
class WorkOrderLaborNumbers : public WorkOrderLaborTest, public ::testing::WithParamInterface<rt::test::NumberCase> {};

TEST_P(WorkOrderLaborNumbers, LettersInANumberBoxAreRefusedAndNothingIsWritten)
{
    open();
    typeLine(QStringLiteral("05/31/2024"));
    rt::test::expectNumberRefused(d, GetParam(), QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(cards().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, WorkOrderLaborNumbers,
                         ::testing::Values(rt::test::NumberCase{"txtPAYRATE", "abc"}, rt::test::NumberCase{"txtST", "x2"},
                                           rt::test::NumberCase{"txtOT", "9x.5"}, rt::test::NumberCase{"txtCREW", "2x"}));

}   // namespace
