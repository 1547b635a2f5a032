// Two users on one usage line: a line opened for Edit in "Equipment Usage", typed into, and saved
// after another session changed or deleted the same line.

#include "eqmaster_fixture.h"

#include "equipment/frmRGTET01.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QDir>

#include <functional>
#include <utility>
#include <vector>

using namespace eqtest;
using namespace rt::ui;

namespace {

const QString kLinesJob = QStringLiteral("  100");

class UsageLineTwoUsersTest : public EquipmentTest {
protected:
    std::unique_ptr<frmRGTET01> w;

    void SetUp() override
    {
        EquipmentTest::SetUp();
        jobNumbers(5, "C");
        add(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
        add(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"JOBNAME", "Dam"}});
        add(main(), "PELIST", {{"PETAG", i16(1)}, {"FEDATE", "01/07/2024"}, {"LDATE", "20240107"}});
        equip(5, "EX-5", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}});
        add(rgt(), "ETLIST",
            {{"ETTAG", i32(7)},
             {"EQTAG", i32(5)},
             {"CONO", i16(1)},
             {"JOBNO", kLinesJob},
             {"CREW", i16(3)},
             {"ET", Value::single(8)},
             {"FDATE", "01/05/2024"},
             {"LDATE", "20240105"},
             {"PETAG", i16(1)}});
    }
    void TearDown() override
    {
        d.closeWindows();
        w.reset();
        EquipmentTest::TearDown();
    }
    // `before` sets what the opener passes beyond the site and the user.
    void open(const std::function<void(frmRGTET01&)>& before = {})
    {
        w = std::make_unique<frmRGTET01>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->strMODULEID = QStringLiteral("E");
        w->lngDBTAG = 1;
        if (before) before(*w);
        d.show(*w);
    }
    // Another user's session on the site, on usage line `tag` (7, the line the window shows).
    rt::test::OtherUser they() const { return rt::test::OtherUser(rgt()); }
    static rt::test::RowAt line(int tag = 7) { return rt::test::RowAt::key(QStringLiteral("ETTAG"), i32(tag)); }
    void theySet(const Row& values, int tag = 7) const { they().change(QStringLiteral("ETLIST"), line(tag), values); }
    QList<RowMap> lines() const { return rows(rgt(), "ETLIST", "ETTAG"); }
    // The site's usage lines take a category, subcategory, rate code and shift.
    void enableRates() const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")))
                      .openRecordset(QStringLiteral("SYSSETTINGS"));
        rs.edit();
        rs[QStringLiteral("RGTETRATESENABLE")].setValue(i16(1));
        rs.update();
        ws.close();
    }
};

struct LineCase {
    const char* name;
    Row theirs;            // what the other user saves into the line meanwhile; empty: they delete it
    const char* refusal;   // the box of the refused save; nullptr: saved
    double storedHours;    // after the first Update; < 0: no line
    int storedCrew;
    int crewSavedAgain;   // after the second Update: their crew shown beside the typing
};

TEST_F(UsageLineTwoUsersTest, ASaveAfterAnotherUsersChangeOfTheLineIsRefusedWithTheTypingKept)
{
    const LineCase cases[] = {
        {"they changed the crew", Row{{"CREW", i16(9)}}, "Changed by Another User", 8, 9, 9},
        {"they changed the hours", Row{{"ET", Value::single(2)}}, "Changed by Another User", 2,
         3, 3},
        {"they deleted the line", Row{}, "Deleted by Another User", -1, 0, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        d.key(vbKeyE);   // the last line is current
        ASSERT_TRUE(d.visible("txtET"));
        d.focus("txtET");
        d.type("txtET", "5.5");
        they().changeOrRemove(QStringLiteral("ETLIST"), line(), c.theirs);
        if (c.refusal)
            d.answer(vbOK, QString::fromLatin1(c.refusal));
        d.click("cmdUpdate");
        d.settle();
        const QList<RowMap> stored = lines();
        if (c.storedHours < 0) {
            EXPECT_TRUE(stored.isEmpty()) << "the line was made again";
        } else {
            ASSERT_EQ(stored.size(), 1);
            EXPECT_FLOAT_EQ(stored[0]["ET"].toDouble(), c.storedHours);
            EXPECT_EQ(stored[0]["CREW"].toInteger(), c.storedCrew);
        }
        if (c.refusal) {
            EXPECT_EQ(d.lastBox().icon(), vbExclamation);
            EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Usage line 7 was ")))
                << d.lastBox().text.toStdString();
            EXPECT_TRUE(d.visible("txtET")) << "the entry was closed";
            EXPECT_EQ(d.text("txtET").trimmed(), "5.5");
        } else {
            EXPECT_FALSE(d.visible("txtET"));
        }
        if (c.refusal && c.storedHours >= 0) {
            // the line as they left it beside the typing: Update again writes the typing alone
            EXPECT_EQ(d.text("txtCREW").trimmed().toInt(), c.crewSavedAgain);
            d.click("cmdUpdate");
            d.settle();
            EXPECT_FLOAT_EQ(lines()[0]["ET"].toDouble(), 5.5);
            EXPECT_EQ(lines()[0]["CREW"].toInteger(), c.crewSavedAgain);
            EXPECT_FALSE(d.visible("txtET"));
        }
        d.closeWindows();
        w.reset();
        if (lines().isEmpty())
            add(rgt(), "ETLIST",
                {{"ETTAG", i32(7)},
                 {"EQTAG", i32(5)},
                 {"CONO", i16(1)},
                 {"JOBNO", kLinesJob},
                 {"FDATE", "01/05/2024"},
                 {"LDATE", "20240105"},
                 {"PETAG", i16(1)}});
        theySet({{"CREW", i16(3)}, {"ET", Value::single(8)}});
    }
}

// The line is stored, then the hand-back after the commit meets another program holding a file it
// reads (as while that program commits): the master database when the filter follows the line and
// the list starts again with its names, the user's file when the week strip is drawn. The line
// stands stored once, nothing tells it as a failed save (the week strip tells its own seek's
// failure, as View does), the entry is closed, and Update again stores nothing more.
struct HandBackCase {
    const char* name;
    // an Add of equipment 6 under the filter on equipment 5: "Filter Conditions Changed"
    bool filtered;
    // the user's "CVLUSER.mdb" held from before the Update, else "MAIN.mdb" at that box
    bool userFile;
    std::vector<const char*> boxes;   // the titles shown
    int linesStored;
};

TEST_F(UsageLineTwoUsersTest, AHandBackMeetingAnotherProgramsLockNeverTellsTheStoredLineAsFailed)
{
    equip(6, "EX-6", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}});
    const HandBackCase cases[] = {
        {"an add whose filter change reads the page again",
         true,
         false,
         {"Filter Conditions Changed", "Error", "Invalid Period Ending Tag"},
         2},
        {"an edit whose week strip reads the user's lines", false, true, {}, 1},
    };
    for (const HandBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.filtered) {
            d.click("cmdFilter");
            d.key(vbKeyA);
            d.focus("txtEQTAG");
            d.key(vbKeyHome);
            d.key(vbKeyEnd, vbShiftMask);
            d.type("6\t");
        } else {
            d.key(vbKeyE);
            d.focus("txtET");
            d.type("txtET", "5.5");
        }
        d.settle();
        ASSERT_EQ(d.pending(), 0) << d.lastBox().text.toStdString();
        d.clearBoxes();
        rt::test::LockInjector injector;
        if (c.userFile)
            injector.holdAgainstReads(QDir(user).filePath(QStringLiteral("CVLUSER.mdb")));
        else
            rt::test::OtherUser::atBox(d, "Filter Conditions Changed", [&] { injector.holdAgainstReads(main()); });
        for (const char* title : c.boxes) d.answer(vbOK, QLatin1String(title));
        d.click("cmdUpdate");
        d.settle();
        EXPECT_EQ(d.pending(), 0);
        QStringList shown;
        for (const auto& box : d.boxes()) shown << box.title;
        QStringList expected;
        for (const char* title : c.boxes) expected << QLatin1String(title);
        EXPECT_EQ(shown, expected) << d.lastBox().text.toStdString();
        EXPECT_EQ(injector.held(), 1);
        EXPECT_FALSE(d.visible("txtEQTAG")) << "the entry stayed open over the stored line";
        EXPECT_FALSE(d.visible("cmdUpdate"));
        injector.release();
        d.key(vbKeyU, vbAltMask);   // Update again
        d.settle();
        EXPECT_EQ(d.pending(), 0);
        const QList<RowMap> stored = lines();
        ASSERT_EQ(stored.size(), c.linesStored);
        for (const RowMap& line : stored) {
            if (line["EQTAG"].toLong() == 6) EXPECT_NE(line["ETTAG"].toLong(), 7);
            else EXPECT_FLOAT_EQ(line["ET"].toDouble(), c.filtered ? 8 : 5.5);
        }
        d.closeWindows();
        w.reset();
        d.clearBoxes();
        while (lines().size() > 1)
            they().remove(QStringLiteral("ETLIST"), rt::test::RowAt::where(QStringLiteral("EQTAG"), i32(6)));
    }
}

// The DidEvo cross reference on: AutoAdd copies the marked line's company and job to another piece
// of equipment; the check finds the combination missing and the user adds it in its dialog, and
// another user removes it again just before the copy lands. The copy is refused naming the
// combination, and nothing is added.
TEST_F(UsageLineTwoUsersTest, AnAutoAddWhoseCrossReferenceAnotherUserRemovesJustBeforeItLandsAddsNothing)
{
    const QString zyp = s.folder(QStringLiteral("zyp"));
    const QString zypmain = QDir(zyp).filePath(QStringLiteral("ZYPMAIN.mdb"));
    rt::schema::createDatabase(zypmain, QStringLiteral("ZYPMAIN"));
    add(rgt(), "CATCODES",
        {{"CATTAG", i16(2)}, {"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"CATCODE", "    CR"}, {"CATNAME", "Cranes"}});
    add(rgt(), "SUBCATS", {{"SCTAG", i16(2)}, {"CATTAG", i16(2)}, {"SUBCAT", "    20"}, {"SCNAME", "Big"}});
    equip(6, "CR-6", {{"CATTAG", i16(2)}, {"SCTAG", i16(2)}});
    open([&](frmRGTET01& window) {
        window.strZYPPATH = zyp;
        window.bolDIDEVOXREF = true;
        window.intSITETYPE = 4;
        window.lngPROJTAG = 1;
    });
    d.key(187);   // "=" marks the current line, the last
    d.key(190);   // "." : AutoAdd with typed hours
    ASSERT_TRUE(d.visible("txtET"));
    d.type("txtEQTAG", "6");
    d.type(QStringLiteral("\r"));
    d.type("txtET", "4");
    rt::test::LockInjector injector;
    const rt::test::OtherUser they(zypmain);
    d.onModal(
        [&](QWidget&) {
            they.beforeTransaction(injector, 1,
                                   [&] { they.remove(QStringLiteral("ZYPCCXREF"), rt::test::RowAt::first()); });
            d.click("cmdUpdate");
        },
        "frmZYPXREFAddCodes");
    d.answer(vbOK, QStringLiteral("Add Cost Codes to DidEvo XRef Table"),
             QStringLiteral("The Cost Code Group displayed below was not found in the DidEvo Cross Reference "
                            "Table.\r\n\r\nCompany No.: 1\r\nJob Number: 100"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(rows(zypmain, "ZYPCCXREF").isEmpty()) << "their delete was undone";
    ASSERT_EQ(lines().size(), 1) << "the copy was added";
    EXPECT_EQ(lines()[0]["EQTAG"].toLong(), 5);
}

// Another user deletes the equipment the typed tag names just before the line lands (no line names
// it yet, so their delete stands): the tag's check holds inside the save and refuses in its own
// words; the line stays as stored and the typing is kept.
TEST_F(UsageLineTwoUsersTest, ATagWhoseEquipmentAnotherUserDeletesJustBeforeTheSaveIsRefusedInTheChecksWords)
{
    equip(6, "EX-6", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}});
    open();
    d.key(vbKeyE);
    ASSERT_TRUE(d.visible("txtEQTAG"));
    d.focus("txtEQTAG");
    d.key(vbKeyHome);
    d.key(vbKeyEnd, vbShiftMask);
    d.type("6\t");
    d.settle();
    rt::test::LockInjector injector;
    they().beforeTransaction(injector, 1, [&] {
        they().remove(QStringLiteral("EQUIPMENT"), rt::test::RowAt::key(QStringLiteral("EQTAG"), i32(6)));
    });
    d.answer(vbOK, QStringLiteral("Cannot Update"), QStringLiteral("Errors Detected: \r\n\r\nCannot Find Tag Number: 6"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0]["EQTAG"].toLong(), 5);
    EXPECT_TRUE(d.visible("txtEQTAG")) << "the entry was closed";
    EXPECT_EQ(d.text("txtEQTAG").trimmed(), "6");
    EXPECT_EQ(d.focused(), "txtEQTAG");
}

// Another user deletes the category, subcategory or rate code the typed boxes name just before the
// line lands: each check holds inside the save and refuses in its own words; the line stays as
// stored, the typing is kept and the cursor is on the box.
struct GoneCodeCase {
    const char* table;   // the other user deletes its one row
    const char* box;
    const char* refusal;
};

TEST_F(UsageLineTwoUsersTest, ACodeWhoseRowAnotherUserDeletesJustBeforeTheSaveIsRefusedInItsChecksWords)
{
    enableRates();
    const GoneCodeCase cases[] = {
        {"CATCODES", "txtCATCODE", "Cannot Find Category Code:    DOZ"},
        {"SUBCATS", "txtSUBCAT", "Cannot Find Subcategory Code:     D8"},
        {"RATECODES", "txtRATECODE", "Cannot Find Rate Code: A"},
    };
    for (const GoneCodeCase& c : cases) {
        SCOPED_TRACE(c.table);
        add(rgt(), "CATCODES",
            {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"CATCODE", "   DOZ"}, {"CATNAME", "Dozers"}});
        add(rgt(), "SUBCATS", {{"SCTAG", i16(11)}, {"CATTAG", i16(1)}, {"SUBCAT", "    D8"}, {"SCNAME", "Large Dozers"}});
        add(rgt(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Hourly"}});
        add(rgt(), "SCRATES", {{"SCTAG", i16(11)}, {"RATECODE", "A"}});
        open();
        d.key(vbKeyE);
        for (const auto& [box, typed] : {std::pair{"txtCATCODE", "doz"}, {"txtSUBCAT", "d8"}, {"txtRATECODE", "a"}}) {
            ASSERT_TRUE(d.visible(QLatin1String(box)));
            d.focus(QLatin1String(box));
            d.type(QLatin1String(box), QLatin1String(typed));
            d.key(vbKeyTab);
        }
        d.settle();
        ASSERT_EQ(d.pending(), 0) << d.lastBox().text.toStdString();
        rt::test::LockInjector injector;
        they().beforeTransaction(injector, 1, [&] {
            they().remove(QString::fromLatin1(c.table), rt::test::RowAt::first());
        });
        d.answer(vbOK, QStringLiteral("Cannot Update"),
                 QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.refusal));
        d.click("cmdUpdate");
        d.settle();
        EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        ASSERT_EQ(lines().size(), 1);
        EXPECT_EQ(lines()[0]["CATCODE"].toString().trimmed(), "") << "the line was written";
        EXPECT_TRUE(d.visible(QLatin1String(c.box))) << "the entry was closed";
        EXPECT_EQ(d.text("txtCATCODE").trimmed(), "DOZ");
        EXPECT_EQ(d.text("txtSUBCAT").trimmed(), "D8");
        EXPECT_EQ(d.text("txtRATECODE").trimmed(), "A");
        EXPECT_EQ(d.focused(), QLatin1String(c.box));
        d.closeWindows();
        w.reset();
        for (const char* table : {"CATCODES", "SUBCATS", "RATECODES", "SCRATES"})
            while (!rows(rgt(), table).isEmpty()) they().remove(QString::fromLatin1(table), rt::test::RowAt::first());
        theySet(
            {{"CATCODE", QString()}, {"CATTAG", i16(0)}, {"SUBCAT", QString()}, {"SCTAG", i16(0)}, {"RATECODE", QString()}});
    }
}

// Another user deletes the company, job, cost code or period ending the retyped boxes of a stored
// line name, in the master database, just before the line lands: the box's check holds inside the
// save and refuses in its own words; the line stays as stored, the typing is kept and the cursor
// is on the box.
struct GoneMasterRow {
    const char* name;
    const char* table;   // in "MAIN.mdb": the other user deletes the first row holding `key` in `field`
    const char* field;
    Value key;
    std::vector<std::pair<const char*, const char*>> typed;   // box, text: retyped in turn
    const char* box;                                          // the box refused
    const char* refusal;
};
void PrintTo(const GoneMasterRow& c, std::ostream* os) { *os << c.name; }

class UsageLineGoneMasterRows : public UsageLineTwoUsersTest, public ::testing::WithParamInterface<GoneMasterRow> {};

TEST_P(UsageLineGoneMasterRows, ARowAnotherUserDeletesJustBeforeTheSaveIsRefusedInItsChecksWords)
{
    const GoneMasterRow& c = GetParam();
    add(main(), "COLIST", {{"CONO", i16(2)}, {"CONAME", "Beta"}});
    add(main(), "JOBLIST", {{"CONO", i16(2)}, {"JOBNO", kLinesJob}, {"JOBNAME", "Weir"}});
    add(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "  200"}, {"JOBNAME", "Canal"}});
    rt::test::OtherUser(main()).change(QStringLiteral("JOBLIST"),
                                       rt::test::RowAt::where(QStringLiteral("JOBNAME"), Value("Dam")),
                                       {{"CCNAMEA", "Phase"}, {"CCTYPEA", "N"}, {"CCSIZEA", i16(4)}});
    add(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"COSTCODEA", "   7"}, {"DESCA", "Seven"}});
    add(main(), "PELIST", {{"PETAG", i16(2)}, {"FEDATE", "01/14/2024"}, {"LDATE", "20240114"}});
    open();
    d.key(vbKeyE);
    for (const auto& [box, text] : c.typed) {
        ASSERT_TRUE(d.visible(QLatin1String(box))) << box;
        d.focus(QLatin1String(box));
        d.key(vbKeyHome);
        d.key(vbKeyEnd, vbShiftMask);
        d.type(QLatin1String(text) + QLatin1Char('\t'));
    }
    d.settle();
    ASSERT_EQ(d.pending(), 0) << d.lastBox().text.toStdString();
    rt::test::LockInjector injector;
    const rt::test::OtherUser owner(main());
    owner.beforeTransaction(injector, 1, [&] {
        owner.remove(QString::fromLatin1(c.table), rt::test::RowAt::where(QString::fromLatin1(c.field), c.key));
    });
    d.answer(vbOK, QStringLiteral("Cannot Update"),
             QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.refusal));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    ASSERT_EQ(lines().size(), 1);
    const RowMap stored = lines()[0];
    EXPECT_EQ(stored["CONO"].toInteger(), 1) << "the line was written";
    EXPECT_EQ(stored["JOBNO"].toString(), kLinesJob);
    EXPECT_EQ(stored["COSTCODEA"].toString().trimmed(), "");
    EXPECT_EQ(stored["PETAG"].toInteger(), 1);
    EXPECT_TRUE(d.visible(QLatin1String(c.box))) << "the entry was closed";
    for (const auto& [box, text] : c.typed) EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text)) << box;
    EXPECT_EQ(d.focused(), QLatin1String(c.box));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UsageLineGoneMasterRows,
    ::testing::Values(
        GoneMasterRow{"Company",
                      "COLIST",
                      "CONO",
                      i16(2),
                      {{"txtCONO", "2"}, {"txtJOBNO", "100"}},
                      "txtCONO",
                      "Cannot Find Company Number: 2"},
        GoneMasterRow{
            "Job", "JOBLIST", "JOBNO", Value("  200"), {{"txtJOBNO", "200"}}, "txtJOBNO", "Cannot Find Job Number: 200"},
        GoneMasterRow{
            "CostCode", "CCALIST", "COSTCODEA", Value("   7"), {{"txtCOSTCODEA", "7"}}, "txtCOSTCODEA", "Cannot Find Phase: 7"},
        GoneMasterRow{"PeriodEnding",
                      "PELIST",
                      "PETAG",
                      i16(2),
                      {{"txtFDATE", "01/10/2024"}},
                      "txtFDATE",
                      "Cannot Find a Period Ending Entry for: 01/10/2024"}),
    [](const ::testing::TestParamInfo<GoneMasterRow>& info) { return std::string(info.param.name); });

// A line with 7.125 hours shows "7.13"; the user changes the crew alone.
struct RoundedCase {
    const char* name;
    bool theySetTheHours;   // to 8, meanwhile
};

TEST_F(UsageLineTwoUsersTest, HoursShownRoundedAndLeftAloneAreNeverWritten)
{
    for (const RoundedCase c : {RoundedCase{"alone", false}, RoundedCase{"they set the hours to 8", true}}) {
        SCOPED_TRACE(c.name);
        theySet({{"ET", Value::single(7.125f)}});
        open();
        d.key(vbKeyE);
        EXPECT_EQ(d.text("txtET").trimmed(), "7.13");
        d.focus("txtCREW");
        d.type("txtCREW", "4");
        d.key(vbKeyTab);
        if (c.theySetTheHours) {
            theySet({{"ET", Value::single(8)}});
            d.answer(vbOK, QStringLiteral("Changed by Another User"));
        }
        d.click("cmdUpdate");
        d.settle();
        if (c.theySetTheHours) {
            EXPECT_TRUE(d.lastBox().text.startsWith(
                QStringLiteral("Usage line 7 was changed by another user since you opened it: they changed ET.")))
                << d.lastBox().text.toStdString();
            EXPECT_EQ(lines()[0]["CREW"].toInteger(), 3);   // nothing saved
            ASSERT_TRUE(d.visible("txtET"));
            EXPECT_EQ(d.text("txtET").trimmed(), "8.00");
            EXPECT_EQ(d.text("txtCREW").trimmed(), "4");
            d.click("cmdUpdate");   // saved again: the crew typed, their hours
            d.settle();
        }
        EXPECT_FALSE(d.visible("txtET"));
        const RowMap stored = lines().value(0);
        EXPECT_EQ(stored["CREW"].toInteger(), 4);
        EXPECT_EQ(stored["ET"].toDouble(), c.theySetTheHours ? 8.0 : 7.125);
        d.closeWindows();
        w.reset();
        theySet({{"CREW", i16(3)}});
    }
}

// The usage lines' category and subcategory belong together: a subcategory typed for the category
// that another user changed meanwhile is judged on theirs.
TEST_F(UsageLineTwoUsersTest, ASubcategoryTypedForTheCategoryAnotherUserChangedIsCheckedOnTheirs)
{
    enableRates();
    add(rgt(), "CATCODES",
        {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"CATCODE", "   DOZ"}, {"CATNAME", "Dozers"}});
    add(rgt(), "CATCODES",
        {{"CATTAG", i16(2)}, {"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"CATCODE", "   LDR"}, {"CATNAME", "Loaders"}});
    add(rgt(), "SUBCATS", {{"SCTAG", i16(11)}, {"CATTAG", i16(1)}, {"SUBCAT", "    D8"}, {"SCNAME", "Large Dozers"}});
    add(rgt(), "SUBCATS", {{"SCTAG", i16(21)}, {"CATTAG", i16(2)}, {"SUBCAT", "    L1"}, {"SCNAME", "Small Loaders"}});
    theySet({{"CATCODE", QStringLiteral("   DOZ")}, {"CATTAG", i16(1)}});
    open();
    d.key(vbKeyE);
    d.focus("txtSUBCAT");
    d.type("txtSUBCAT", "d8");
    d.key(vbKeyTab);
    EXPECT_EQ(d.text("txtSUBCAT").trimmed(), "D8");
    theySet({{"CATCODE", QStringLiteral("   LDR")}, {"CATTAG", i16(2)}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(d.lastBox().text.startsWith(
        QStringLiteral("Usage line 7 was changed by another user since you opened it: they changed Category.")))
        << d.lastBox().text.toStdString();
    ASSERT_TRUE(d.visible("txtSUBCAT"));
    EXPECT_EQ(d.text("txtCATCODE").trimmed(), "LDR");
    EXPECT_EQ(d.text("txtSUBCAT").trimmed(), "D8");
    // saved again: D8 is no subcategory of theirs
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_NE(d.lastBox().text.indexOf(QStringLiteral("Cannot Find Subcategory Code:")), -1)
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.visible("txtSUBCAT"));
    const RowMap stored = lines().value(0);
    EXPECT_EQ(stored["CATTAG"].toInteger(), 2);
    EXPECT_EQ(stored["SCTAG"].toInteger(), 0);
    EXPECT_EQ(stored["SUBCAT"].toString().trimmed(), "");
}

// A line's hours and its cost codes, the one typed and the other changed by another user
// meanwhile: refused naming theirs, which the line then shows beside the typing; saved again,
// both stand.
struct HoursAndCodesCase {
    const char* name;
    const char* box;   // typed here, and left
    const char* typed;
    const char* theirField;
    Value theirs;
    const char* named;      // the label the refusal names
    const char* theirBox;   // where their value shows after the refusal, and as what
    const char* theirShown;
    double hours;   // stored after the second Update
    const char* code;
};

TEST_F(UsageLineTwoUsersTest, HoursTypedBesideCostCodesAnotherUserChangedAndTheOtherWayRound)
{
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(main()).openRecordset(QStringLiteral("JOBLIST"));
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("CCNAMEA")].setValue(QStringLiteral("Area"));
        rs[QStringLiteral("CCTYPEA")].setValue(QStringLiteral("N"));
        rs[QStringLiteral("CCSIZEA")].setValue(i16(6));
        rs.update();
        ws.close();
    }
    for (const auto& [code, desc] : {std::pair{"    10", "Intake"}, {"    20", "Outlet"}})
        add(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"COSTCODEA", code}, {"DESCA", desc}});
    const HoursAndCodesCase cases[] = {
        {"hours typed, their cost code", "txtET", "5.5", "COSTCODEA", Value("    20"), "Area", "txtCOSTCODEA", "20",
         5.5, "20"},
        {"a cost code typed, their hours", "txtCOSTCODEA", "20", "ET", Value::single(2), "ET", "txtET", "2.00", 2, "20"},
    };
    for (const HoursAndCodesCase& c : cases) {
        SCOPED_TRACE(c.name);
        theySet({{"COSTCODEA", QStringLiteral("    10")}, {"ET", Value::single(8)}});
        open();
        d.key(vbKeyE);
        d.focus(QLatin1String(c.box));
        d.type(QLatin1String(c.box), QLatin1String(c.typed));
        d.key(vbKeyTab);
        theySet({{QString::fromLatin1(c.theirField), c.theirs}});
        d.answer(vbOK, QStringLiteral("Changed by Another User"));
        d.click("cmdUpdate");
        d.settle();
        EXPECT_TRUE(d.lastBox().text.startsWith(
            QStringLiteral("Usage line 7 was changed by another user since you opened it: they changed ") +
            QLatin1String(c.named) + QStringLiteral(".")))
            << d.lastBox().text.toStdString();
        ASSERT_TRUE(d.visible(QLatin1String(c.box)));
        EXPECT_EQ(d.text(QLatin1String(c.box)).trimmed(), QLatin1String(c.typed));
        EXPECT_EQ(d.text(QLatin1String(c.theirBox)).trimmed(), QLatin1String(c.theirShown));
        EXPECT_EQ(lines().value(0)[QLatin1String(c.theirField)], c.theirs) << "their change stands";
        d.click("cmdUpdate");
        d.settle();
        EXPECT_EQ(d.pending(), 0);
        EXPECT_FALSE(d.visible(QLatin1String(c.box))) << d.lastBox().text.toStdString();
        const RowMap stored = lines().value(0);
        EXPECT_FLOAT_EQ(stored["ET"].toDouble(), c.hours);
        EXPECT_EQ(stored["COSTCODEA"].toString().trimmed(), QLatin1String(c.code));
        d.closeWindows();
        w.reset();
    }
}

// Another user changes or deletes the line while "OK to Delete Time Card Line?" is up: a change to
// what the page shows keeps their line, refused with the box of its kind and shown as stored; a
// change to a field the page does not show lets the delete go.
struct DeleteCase {
    const char* name;
    Row theirs;            // what the other user saves into the line meanwhile; empty: they delete it
    const char* refusal;   // nullptr: deleted
    const char* told;      // how the refusal begins
    int crewShown;         // after the refusal
};

TEST_F(UsageLineTwoUsersTest, ADeleteConfirmedOverAnotherUsersChangeTakesOnlyTheLineTheUserSaw)
{
    const DeleteCase cases[] = {
        {"they changed the crew", Row{{"CREW", i16(9)}}, "Changed by Another User",
         "Usage line 7 was changed by another user since you opened it: they changed Crew.\r\n", 9},
        {"they changed the fuel type, which the page does not show",
         Row{{"FUELTYPE", Value("D")}}, nullptr, nullptr, 0},
        {"they deleted the line", Row{}, "Deleted by Another User",
         "Usage line 7 was deleted by another user since you opened it.", 0},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        rt::test::OtherUser::atBox(d, "Confirm Delete",
                                   [&] { they().changeOrRemove(QStringLiteral("ETLIST"), line(), c.theirs); });
        d.answer(vbOK, "Confirm Delete", "OK to Delete Time Card Line?");
        if (c.refusal) d.answer(vbOK, QLatin1String(c.refusal));
        d.click("cmdDelete");
        d.settle();
        EXPECT_EQ(d.pending(), 0);
        const QList<RowMap> stored = lines();
        if (!c.refusal) {
            EXPECT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
            EXPECT_TRUE(stored.isEmpty()) << "the line was kept";
        } else {
            EXPECT_EQ(d.lastBox().icon(), vbExclamation);
            EXPECT_TRUE(d.lastBox().text.startsWith(QLatin1String(c.told))) << d.lastBox().text.toStdString();
        }
        if (c.crewShown) {
            // their line kept, and the page shows it as stored
            ASSERT_EQ(stored.size(), 1) << "their line was deleted";
            EXPECT_EQ(stored[0]["CREW"].toInteger(), c.crewShown);
            EXPECT_EQ(d.text(QStringLiteral("lblCREW"), 0).trimmed().toInt(), c.crewShown);
        }
        d.closeWindows();
        w.reset();
        d.clearBoxes();
        if (lines().isEmpty())
            add(rgt(), "ETLIST",
                {{"ETTAG", i32(7)},
                 {"EQTAG", i32(5)},
                 {"CONO", i16(1)},
                 {"JOBNO", kLinesJob},
                 {"CREW", i16(3)},
                 {"ET", Value::single(8)},
                 {"FDATE", "01/05/2024"},
                 {"LDATE", "20240105"},
                 {"PETAG", i16(1)}});
        else
            theySet({{"CREW", i16(3)}});
    }
}

TEST_F(UsageLineTwoUsersTest, DeletingALineAnotherUserDeletedNamesItAndStartsTheListAgain)
{
    open();
    they().remove(QStringLiteral("ETLIST"), line());
    d.answer(vbOK, QStringLiteral("Deleted by Another User"),
             QStringLiteral("Usage line 7 was deleted by another user since you opened it."));
    d.click("cmdDelete");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(d.visible("cmdAdd"));
}

}   // namespace

// Lines 1..count of equipment 5 on the site, one a line.
class UsageGridTwoUsersTest : public UsageLineTwoUsersTest {
protected:
    void addLines(int from, int to) const
    {
        for (int i = from; i <= to; ++i)
            add(rgt(), "ETLIST",
                {{"ETTAG", i32(i)},
                 {"EQTAG", i32(5)},
                 {"CONO", i16(1)},
                 {"JOBNO", kLinesJob},
                 {"CREW", i16(i)},
                 {"ET", Value::single(8)},
                 {"FDATE", "01/05/2024"},
                 {"LDATE", "20240105"},
                 {"PETAG", i16(1)}});
    }
    // Another user's session deletes the lines from..to.
    void theyDelete(int from, int to) const
    {
        they().session([&](rt::db::Database& db) {
            auto rs = db.openRecordset(QStringLiteral("ETLIST"));
            rs.setIndex(QStringLiteral("ETTAG"));
            for (int i = from; i <= to; ++i) {
                rs.seek(QStringLiteral("="), {i32(i)});
                if (!rs.noMatch()) rs.remove();
            }
        });
    }
    QString current() const { return d.text(QStringLiteral("lblETTAG")); }
    QString crew(int row) const { return d.text(QStringLiteral("lblCREW"), row); }
};

// Another user changes a line of the page after it was drawn; the user clicks it: its row shows it
// as stored, and the delete takes the line as the row then shows it.
TEST_F(UsageGridTwoUsersTest, AClickedLineShowsAsStoredAndItsDeleteTakesItSo)
{
    theyDelete(1, 100);
    addLines(1, 3);
    open();
    theySet({{"CREW", i16(9)}}, 1);
    d.click(QStringLiteral("lblCREW"), 0);
    EXPECT_EQ(current().trimmed(), "1");
    EXPECT_EQ(crew(0).trimmed(), "9");
    d.clearBoxes();
    d.answer(vbOK, "Confirm Delete", "OK to Delete Time Card Line?");
    d.click("cmdDelete");
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
    const QList<RowMap> left = lines();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0]["ETTAG"].toLong(), 2);
}

struct GoneCase {
    const char* name;
    std::function<void(rt::test::Driver&)> before;   // B's moves before the other user's change
    int addedTo, deletedFrom, deletedTo;             // lines the other user adds (41..addedTo) and deletes
    std::function<void(rt::test::Driver&)> after;    // B's moves after it
    const char* current;                             // the line current after them ("": the end row)
    int topCrew;                                     // the line on row 0
};

// Lines that another user deleted under the page: the next key reads the page again and goes on,
// with no box, and every key and click after it works.
TEST_F(UsageGridTwoUsersTest, AKeyOnAPageWhoseLinesAnotherUserDeletedReadsThePageAgainAndGoesOn)
{
    const auto keys = [](std::initializer_list<int> list) {
        // a copy: the list's own array lasts only as long as the case's line
        return [codes = std::vector<int>(list)](rt::test::Driver& d) {
            for (int k : codes) d.key(k);
        };
    };
    const GoneCase cases[] = {
        // paged up, then 41..44 added and 40..44 deleted: the last line the window knew is gone
        {"End after the last line went", keys({vbKeyPageUp}), 44, 40, 44, keys({vbKeyDown, vbKeyDown, vbKeyEnd}), "39",
         39},
        {"Home after the first line went", keys({vbKeyPageUp}), 0, 1, 3, keys({vbKeyHome}), "4", 4},
        {"Up from a current line that went", keys({}), 0, 38, 40, keys({vbKeyUp}), "36", 35},
        {"a click on a page whose lines went", keys({}), 0, 38, 40,
         [](rt::test::Driver& d) { d.click(QStringLiteral("lblCREW"), 1); }, "37", 35},
        {"Enter on a current line that went", keys({}), 0, 39, 40, keys({vbKeyReturn}), "38", 38},
        {"Down from the end row after the page's lines went", keys({vbKeyDown}), 0, 36, 40, keys({vbKeyUp}), "35", 33},
        // the bar goes to the nearest line before the one that went, and the arrow moves it on
        // by one line, past none that is still there
        {"the down arrow after the current line and the one above it went",
         keys({vbKeyHome, vbKeyDown, vbKeyDown, vbKeyDown}), 0, 3, 4,
         [](rt::test::Driver& d) { d.click(QStringLiteral("cmdQVBDNARROW")); }, "5", 1},
        {"the down arrow after the current line and the one below it went",
         keys({vbKeyHome, vbKeyDown, vbKeyDown, vbKeyDown}), 0, 4, 5,
         [](rt::test::Driver& d) { d.click(QStringLiteral("cmdQVBDNARROW")); }, "6", 1},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        d.clearBoxes();
        theyDelete(1, 100);
        addLines(1, 40);
        open();
        ASSERT_EQ(current(), "40");
        c.before(d);
        addLines(41, c.addedTo);
        theyDelete(c.deletedFrom, c.deletedTo);
        c.after(d);
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
        EXPECT_FALSE(d.visible(QStringLiteral("txtEQTAG"))) << "an entry opened";
        EXPECT_EQ(current(), QString::fromLatin1(c.current));
        EXPECT_EQ(crew(0).toInt(), c.topCrew);
        // and on: keys and a click work, with no box
        d.key(vbKeyHome);
        EXPECT_EQ(crew(0).toInt(), c.deletedFrom == 1 ? c.deletedTo + 1 : 1);
        d.key(vbKeyEnd);
        d.key(vbKeyUp);
        d.click(QStringLiteral("lblCREW"), 1);
        EXPECT_EQ(d.backColor(QStringLiteral("lblCREW"), 1), RGB(255, 255, 0));
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
        d.closeWindows();
        w.reset();
    }
}
