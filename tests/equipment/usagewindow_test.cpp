// "Equipment Usage" driven as a user drives it: the grid and its keys, an entry typed box by box
// and written, the lookups, the date keys, Exit, and the commands of browse mode.

#include "eqmaster_fixture.h"

#include "costs/frmCWLCCG01.h"
#include "equipment/frmRGTET01.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/strippictures.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QLineEdit>
#include <QPushButton>

using namespace eqtest;
using namespace rt::ui;

namespace {

const QString kWindowJob = QStringLiteral("  100");

class UsageWindowTest : public EquipmentTest {
protected:
    std::unique_ptr<frmRGTET01> w;

    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }

    void SetUp() override
    {
        EquipmentTest::SetUp();
        jobNumbers(5, "C");
        add(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
        add(main(), "JOBLIST",
            {{"CONO", i16(1)},
             {"JOBNO", kWindowJob},
             {"JOBNAME", "Dam"},
             {"CCNAMEA", "Area"},
             {"CCTYPEA", "N"},
             {"CCSIZEA", i16(6)},
             {"UPDEMPCC", Value(true)}});
        add(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kWindowJob}, {"COSTCODEA", "    10"}, {"DESCA", "Intake"}});
        add(main(), "PELIST",
            {{"PETAG", i16(1)}, {"FEDATE", "01/07/2024"}, {"LDATE", "20240107"}, {"TDATE", "Week ending January 7th"}});
        equip(5, "EX-5",
              {{"CONO", i16(1)}, {"JOBNO", kWindowJob}, {"CATTAG", i16(1)}, {"SCTAG", i16(1)}, {"RATECODE", "A"}});
        equip(6, "EX-6",
              {{"CONO", i16(1)}, {"JOBNO", kWindowJob}, {"CATTAG", i16(1)}, {"SCTAG", i16(1)}, {"RATECODE", "A"}});
        add(rgt(), "CATCODES",
            {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", kWindowJob}, {"CATCODE", "    EX"}, {"CATNAME", "Excavators"}});
        add(rgt(), "SUBCATS", {{"SCTAG", i16(1)}, {"CATTAG", i16(1)}, {"SUBCAT", "    10"}, {"SCNAME", "Small"}});
        add(rgt(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Standard"}});
        add(rgt(), "SCRATES", {{"SCTAG", i16(1)}, {"RATECODE", "A"}});
        add(rgt(), "RGTTAGS", {{"ETTAG", i32(100)}});
    }
    void TearDown() override
    {
        d.closeWindows();
        w.reset();
        EquipmentTest::TearDown();
    }

    // Lines 1..count of equipment 5, crew = line number, the last one with 0.5 hours.
    void addLines(int count, const QString& file = QString())
    {
        for (int i = 1; i <= count; ++i)
            add(file.isEmpty() ? rgt() : file, "ETLIST",
                {{"ETTAG", i32(i)},
                 {"EQTAG", i32(5)},
                 {"CONO", i16(1)},
                 {"JOBNO", kWindowJob},
                 {"CREW", i16(i)},
                 {"COSTCODEA", "    10"},
                 {"CATCODE", "EX"},
                 {"CATTAG", i16(1)},
                 {"SUBCAT", "10"},
                 {"SCTAG", i16(1)},
                 {"RATECODE", "A"},
                 {"ET", Value::single(i == count ? 0.5 : 8)},
                 {"FDATE", "01/05/2024"},
                 {"LDATE", "20240105"},
                 {"PETAG", i16(1)}});
    }
    void open()
    {
        w = std::make_unique<frmRGTET01>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->strMODULEID = QStringLiteral("E");
        w->lngDBTAG = 1;
        d.show(*w);
    }
    QString cell(const char* column, int row) const { return d.text(QString::fromLatin1(column), row); }
    // Types into a box and presses Enter.
    void enter(const char* name, const QString& text)
    {
        d.type(QString::fromLatin1(name), text);
        d.type(QStringLiteral("\r"));
        d.settle();
    }
    QList<RowMap> lines(const QString& file = QString()) const
    {
        return rows(file.isEmpty() ? rgt() : file, "ETLIST", "ETTAG");
    }
    bwErrorBox* errors() const { return d.get<bwErrorBox>(QStringLiteral("bwErrorBox1")); }
    // Another user's session deletes the row of `table` that `keys` find on `index`.
    void theyRemove(const QString& file, const char* table, const char* index, std::initializer_list<Value> keys) const
    {
        rt::test::OtherUser(file).remove(QString::fromLatin1(table),
                                         rt::test::RowAt::key(QString::fromLatin1(index), QList<Value>(keys)));
    }

    // The strip's action button, where the thumb shows the page's place.
    QPushButton* action() const { return d.get<QPushButton>(QStringLiteral("cmdQVBACTION")); }
    StripPlace place() const { return stripPlace(action()).value_or(StripPlace{-1, -1, -1}); }
    QRect trough() const { return action()->rect().adjusted(2, 2, -2, -2); }
    bool thumbAtEnd() const
    {
        const StripPlace p = place();
        return p.first + p.shown == p.total && stripThumb(action()).bottom() == trough().bottom();
    }
};

TEST_F(UsageWindowTest, TwentyLinesOpenOnTheLastThreeAndPageWithKeysAndButtons)
{
    addLines(20);
    open();
    EXPECT_EQ(w->caption(), "Equipment Usage");
    EXPECT_EQ(cell("lblCREW", 0), "18");
    EXPECT_EQ(cell("lblCREW", 2), "20");
    EXPECT_EQ(cell("lblET", 2), ".50");
    EXPECT_EQ(cell("lblCOSTCODEA", 3), "End of List.");
    EXPECT_EQ(d.backColor("lblCREW", 2), RGB(255, 255, 0));
    EXPECT_EQ(d.backColor("lblCREW", 1), RGB(255, 255, 255));
    EXPECT_EQ(d.text("lblETTAG"), "20");
    EXPECT_EQ(d.text("lblEQNO"), "EX-5");
    EXPECT_EQ(d.text("lblCONAME"), "Acme");
    EXPECT_EQ(d.text("lblHCCA"), "Area");
    EXPECT_EQ(d.focused(), "hsbMAIN");

    d.click("cmdQVBHOME");
    EXPECT_EQ(cell("lblCREW", 0), "1");
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblETTAG"), "16");
    d.key(vbKeyLeft);   // Left moves up
    EXPECT_EQ(d.text("lblETTAG"), "15");
    d.key(vbKeyEnd);
    EXPECT_EQ(cell("lblCREW", 0), "20");
    EXPECT_EQ(cell("lblCOSTCODEA", 1), "End of List.");
    d.click("cmdQVBDNARROW");
    EXPECT_EQ(d.backColor("lblCOSTCODEA", 1), RGB(255, 255, 0));
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

// The strip reads as a scroll bar (arrows at both ends, the tall action button between): its thumb
// shows where the page stands among all the lines, at the end when the window opens on the last
// ones, and moves with the page as the user pages by keys and by the strip's buttons.
TEST_F(UsageWindowTest, TheStripsThumbShowsWhereThePageStandsAmongTheLines)
{
    addLines(40);
    open();
    ASSERT_TRUE(action());
    EXPECT_EQ(cell("lblCREW", 0), "38");
    EXPECT_EQ(place(), (StripPlace{25, 16, 41}));   // 40 lines and the end row, 16 rows a page
    EXPECT_TRUE(thumbAtEnd());
    EXPECT_LT(stripThumb(action()).height(), trough().height() / 2);
    const QRect opened = stripThumb(action());

    d.key(vbKeyPageUp);
    EXPECT_EQ(cell("lblCREW", 0), "23");
    EXPECT_EQ(place().first, 22);
    EXPECT_LT(stripThumb(action()).top(), opened.top());
    EXPECT_FALSE(thumbAtEnd());
    d.click("cmdQVBPGUP");
    EXPECT_EQ(cell("lblCREW", 0), "8");
    EXPECT_EQ(place().first, 7);
    d.key(vbKeyHome);
    EXPECT_EQ(cell("lblCREW", 0), "1");
    EXPECT_EQ(place().first, 0);
    EXPECT_EQ(stripThumb(action()).top(), trough().top());
    d.click("cmdQVBPGDN");
    EXPECT_EQ(cell("lblCREW", 0), "16");
    EXPECT_EQ(place().first, 15);
    for (int i = 0; i < 16; ++i) d.key(vbKeyDown);   // the page moves down one line
    EXPECT_EQ(cell("lblCREW", 0), "17");
    EXPECT_EQ(place().first, 16);
    d.key(vbKeyUp);
    d.key(vbKeyPageDown);
    EXPECT_EQ(cell("lblCREW", 0), "32");
    EXPECT_EQ(place().first, 25);   // its last nine lines and the end row end the list
    EXPECT_TRUE(thumbAtEnd());
    d.click("cmdQVBHOME");
    d.key(vbKeyEnd);
    EXPECT_EQ(cell("lblCREW", 0), "40");
    EXPECT_EQ(cell("lblCOSTCODEA", 1), "End of List.");
    EXPECT_TRUE(thumbAtEnd());
    EXPECT_EQ(stripThumb(action()), opened);
}

TEST_F(UsageWindowTest, ALineTypedBoxByBoxIsWrittenWithItsWeekStrip)
{
    open();
    EXPECT_EQ(cell("lblCOSTCODEA", 0), "File is Empty.");
    d.key(vbKeyA);
    EXPECT_TRUE(d.visible("txtEQTAG"));
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_EQ(d.text("cmdExit"), "&Cancel");
    EXPECT_EQ(d.focused(), "txtEQTAG");
    enter("txtEQTAG", "5");   // the line takes the equipment's assignment
    EXPECT_EQ(d.text("txtCONO"), " 1");
    EXPECT_EQ(d.text("txtJOBNO"), kWindowJob);
    EXPECT_EQ(d.text("txtCATCODE"), "    EX");
    EXPECT_EQ(d.text("lblRNAME"), "Item EX-5");
    EXPECT_EQ(d.focused(), "txtCONO");
    enter("txtCONO", "1");
    enter("txtJOBNO", "100");
    enter("txtCREW", "3");
    enter("txtCOSTCODEA", "10");
    EXPECT_EQ(d.text("txtCOSTCODEA"), "    10");
    d.focus("txtET");
    d.type("txtET", "8");
    d.type(QStringLiteral("\r"));
    d.settle();
    EXPECT_EQ(d.focused(), "txtFDATE");
    d.type("txtFDATE", "1/5/24");
    d.click("cmdUpdate");   // the date box is checked as the click leaves it
    d.settle();

    const auto written = lines();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0]["ETTAG"].toLong(), 100);
    EXPECT_EQ(written[0]["CREW"].toInteger(), 3);
    EXPECT_EQ(written[0]["FDATE"].toString(), "01/05/2024");
    EXPECT_EQ(written[0]["PETAG"].toInteger(), 1);
    EXPECT_FALSE(d.visible("txtEQTAG"));
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
    EXPECT_EQ(cell("lblCREW", 0), "3");
    EXPECT_EQ(cell("lblCOSTCODEA", 1), "End of List.");
    EXPECT_EQ(d.backColor("lblCOSTCODEA", 1), RGB(255, 255, 0));   // ready for the next line
    EXPECT_EQ(d.text("lblGridET", 4), "8.00");                     // Friday of the week ending Sunday 01/07
    EXPECT_EQ(d.text("lblDOW", 0), "Mon");                         // the site's weeks end on Sunday
    EXPECT_EQ(d.text("lblGridTTLET"), "8.00");
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

// A new line shows the company and job of the last one; a user who takes them as they stand and
// clicks on into the code and hours boxes types the codes of that job, in its groups.
TEST_F(UsageWindowTest, ANewLinesCodesAreThoseOfTheJobItShowsWithoutGoingThroughTheJobBox)
{
    addLines(1);
    open();
    d.key(vbKeyA);
    EXPECT_EQ(d.text("txtJOBNO"), kWindowJob);
    enter("txtEQTAG", "6");
    d.focus("txtCOSTCODEA");
    d.type("txtCOSTCODEA", "10");
    d.key(vbKeyTab);
    EXPECT_EQ(d.text("txtCOSTCODEA"), "    10");   // the job's six-digit group, not fifteen
    d.focus("txtET");
    d.type("txtET", "8.5");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto written = lines();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[1]["EQTAG"].toLong(), 6);
    EXPECT_EQ(written[1]["COSTCODEA"].toString(), "    10");
}

// The day names of the strip keep their order: a site whose weeks end on Saturday reads Sun to
// Sat from the start, as the strip of a line's week does.
TEST_F(UsageWindowTest, TheStripsDayNamesAreTheSitesWeekdaysBeforeAnyStripIsDrawn)
{
    add(main(), "PELIST", {{"PETAG", i16(3)}, {"FEDATE", "01/20/2024"}, {"LDATE", "20240120"}});
    open();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(d.text("lblDOW", i), QStringList({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})[i]) << i;
}

TEST_F(UsageWindowTest, AnImpossibleDateIsRefusedAsADateBeforeAnyPeriodLookUp)
{
    open();
    d.key(vbKeyA);
    enter("txtEQTAG", "5");
    d.focus("txtFDATE");
    d.type("txtFDATE", "02/31/2026");
    d.focus("txtET");
    EXPECT_TRUE(errors()->isVisible());
    EXPECT_EQ(d.backColor("txtFDATE"), RGB(255, 128, 128));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.lastBox().text, "Errors Detected: \r\n\r\nInvalid Date: 02/31/2026");
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(UsageWindowTest, UpdateWithAMessageHeldWritesNothing)
{
    open();
    d.key(vbKeyA);
    d.answer(vbOK, QString(), QStringLiteral("Cannot Find Tag Number: 9"));
    enter("txtEQTAG", "9");
    EXPECT_TRUE(errors()->isVisible());
    EXPECT_EQ(d.backColor("txtEQTAG"), RGB(255, 128, 128));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(d.lastBox().text.startsWith("Errors Detected: \r\n\r\nCannot Find Tag Number: 9"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(d.focused(), "txtEQTAG");

    d.answer(vbOK);       // leaving the tag box checks it once more
    d.click("cmdExit");   // Cancel: nothing written, back to browsing
    EXPECT_FALSE(d.visible("txtEQTAG"));
    EXPECT_FALSE(errors()->isVisible());
    EXPECT_EQ(cell("lblCOSTCODEA", 0), "End of List.");   // the page drawn again, without a line
    EXPECT_TRUE(lines().isEmpty());
    d.click("cmdExit");   // a second Exit closes the window
    EXPECT_FALSE(w->isLoaded());
}

struct UnplacedCase {
    const char* name;
    std::function<void()> typing;   // after A, up to the click on Update
    const char* errors;             // the refusal's list
    const char* focus;              // the box the cursor goes to
};

// A company typed that is not there: Update refuses it, and the name of the equipment's company
// no longer stands beside it.
TEST_F(UsageWindowTest, ARefusedCompanyLeavesNoOtherCompanysNameShown)
{
    open();
    d.key(vbKeyA);
    enter("txtEQTAG", "5");
    EXPECT_EQ(d.text("lblCONAME").trimmed(), "Acme");
    d.type("txtCONO", "9");
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Cannot Find Company Number: 9")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.visible("txtEQTAG"));
    EXPECT_FALSE(d.text("lblCONAME").contains(QStringLiteral("Acme"))) << d.text("lblCONAME").toStdString();
    EXPECT_TRUE(lines().isEmpty());
}

// A line that names no equipment, company or job is counted by no report: Update refuses it with
// the message the box's own check gives, the cursor on the first such box, and nothing is stored.
TEST_F(UsageWindowTest, UpdateRefusesALineWithoutTheEquipmentCompanyOrJobItBelongsTo)
{
    add(main(), "COLIST", {{"CONO", i16(2)}, {"CONAME", "Baker"}});
    add(main(), "JOBLIST", {{"CONO", i16(2)}, {"JOBNO", "  200"}, {"JOBNAME", "Weir"}});
    equip(8, "EX-8", {{"CONO", i16(2)}});   // assigned to a company, no job
    addLines(1);                            // the date and period the next line is offered
    const UnplacedCase cases[] = {
        {"another company typed over the tag's",
         [this] {
             enter("txtEQTAG", "5");
             d.type("txtCONO", "2");
         },
         "Job Number is Empty.", "txtJOBNO"},
        {"an equipment of no job", [this] { enter("txtEQTAG", "8"); }, "Job Number is Empty.", "txtJOBNO"},
        {"the equipment deleted by another user since its tag was checked",
         [this] {
             enter("txtEQTAG", "6");
             theyRemove(rgt(), "EQUIPMENT", "EQTAG", {i32(6)});
         },
         "Cannot Find Tag Number: 6", "txtEQTAG"},
    };
    for (const UnplacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        d.key(vbKeyA);
        c.typing();
        d.answer(vbOK, QStringLiteral("Cannot Update"),
                 QStringLiteral("Errors Detected: \r\n\r\n") + QString::fromLatin1(c.errors));
        d.click("cmdUpdate");
        d.settle();
        EXPECT_EQ(d.pending(), 0) << "no refusal";
        EXPECT_EQ(lines().size(), 1);
        EXPECT_TRUE(d.visible("txtEQTAG")) << "the entry was closed";
        EXPECT_EQ(d.focused(), QString::fromLatin1(c.focus));
        EXPECT_EQ(d.backColor(QString::fromLatin1(c.focus)), RGB(255, 128, 128));
        d.closeWindows();
        w.reset();
    }

    // The job typed after the refusal: the line is stored with it.
    open();
    d.key(vbKeyA);
    cases[0].typing();
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    d.settle();
    enter("txtJOBNO", "200");
    d.click("cmdUpdate");
    d.settle();
    const QList<RowMap> stored = lines();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1]["CONO"].toInteger(), 2);
    EXPECT_EQ(stored[1]["JOBNO"].toString(), "  200");
    EXPECT_FALSE(d.visible("txtEQTAG"));
    d.closeWindows();
    w.reset();

    // A stored line whose job is gone since keeps it when only its crew is edited.
    theyRemove(main(), "JOBLIST", "JOBLIST", {i16(2), QStringLiteral("  200")});
    open();
    d.key(vbKeyE);
    d.type("txtCREW", "4");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_FALSE(d.visible("txtEQTAG"));
    EXPECT_EQ(lines()[1]["CREW"].toInteger(), 4);
    EXPECT_EQ(lines()[1]["JOBNO"].toString(), "  200");
}

TEST_F(UsageWindowTest, DateKeysGiveTodayAndStepADay)
{
    open();
    d.key(vbKeyA);
    d.focus("txtFDATE");
    d.type("txtFDATE", "=");
    EXPECT_EQ(d.text("txtFDATE"), "3/15/2021");
    d.type(QStringLiteral("+"));
    EXPECT_EQ(d.text("txtFDATE"), "03/16/2021");
    d.type(QStringLiteral("-"));
    d.type(QStringLiteral("-"));
    EXPECT_EQ(d.text("txtFDATE"), "03/14/2021");
}

TEST_F(UsageWindowTest, LookupsOpenOnAFirstQuestionMarkAndRestoreOnCancel)
{
    open();
    d.key(vbKeyA);
    d.onModal([&](QWidget& s) {
        EXPECT_EQ(s.windowTitle(), "Search Company Numbers");
        d.key(vbKeyReturn);
    },
              "frmqvSearch");
    d.type("txtCONO", "?");
    EXPECT_EQ(d.text("txtCONO"), " 1");
    EXPECT_EQ(d.text("lblCONAME"), "Acme");
    EXPECT_EQ(d.focused(), "txtCONO");

    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmqvSearch");
    d.type("txtJOBNO", "/");
    EXPECT_EQ(d.text("txtJOBNO"), QString(5, u' '));   // the previous job: none yet

    d.type("txtCREW", "?");   // the crew box has no lookup
    EXPECT_EQ(d.text("txtCREW"), "?");
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(UsageWindowTest, ACostCodeGroupCaptionOpensTheListEditorOnTheLinesJob)
{
    addLines(1);
    open();
    d.click("lblHCCA");
    d.settle();
    const auto settings = rows(userDb(), "RGTSETTINGS");
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings[0]["CONOPAIR"].toInteger(), 1);
    EXPECT_EQ(settings[0]["JOBNOPAIR"].toString(), kWindowJob);
    EXPECT_NE(d.shown<frmCWLCCG01>(), nullptr);
}

TEST_F(UsageWindowTest, UpdateAbandonedByTheCrossReferenceCheckKeepsTheEntry)
{
    const QString zyp = s.folder(QStringLiteral("zyp"));
    rt::schema::createDatabase(QDir(zyp).filePath(QStringLiteral("ZYPMAIN.mdb")), QStringLiteral("ZYPMAIN"));
    w = std::make_unique<frmRGTET01>();
    w->strDATAPATH = site;
    w->strUSERPATH = user;
    w->strZYPPATH = zyp;
    w->bolDIDEVOXREF = true;
    w->intSITETYPE = 4;
    w->lngDBTAG = 1;
    d.show(*w);
    d.key(vbKeyA);
    enter("txtEQTAG", "5");
    d.focus("txtFDATE");
    d.type("txtFDATE", "01/05/2024");
    d.onModal(
        [&](QWidget&) {
            EXPECT_EQ(d.text("lblSITETYPE"), "RGT");
            d.click("cmdCancel");
        },
        "frmZYPXREFAddCodes");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(d.visible("txtEQTAG"));
    EXPECT_EQ(d.text("txtFDATE"), "01/05/2024");
}

TEST_F(UsageWindowTest, AMissingSiteSettingsDatabaseLeavesOnlyTheExitButton)
{
    QFile::remove(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")));
    d.answer(vbOK);   // the job-number width cannot be read
    d.answer(vbOK, QStringLiteral("Error Displaying Form"));
    open();
    EXPECT_TRUE(d.visible("cmdExit"));
    EXPECT_FALSE(d.visible("cmdAdd"));
}

// ---- the commands of browse mode ------------------------------------------------------------------

class UsageCommandsTest : public UsageWindowTest {
protected:
    void SetUp() override
    {
        UsageWindowTest::SetUp();
        // Two targets with their own defaults, known under the job of the lines.
        add(rgt(), "CATCODES",
            {{"CATTAG", i16(2)}, {"CONO", i16(1)}, {"JOBNO", kWindowJob}, {"CATCODE", "    CR"}, {"CATNAME", "Cranes"}});
        add(rgt(), "SUBCATS", {{"SCTAG", i16(2)}, {"CATTAG", i16(2)}, {"SUBCAT", "    20"}, {"SCNAME", "Big"}});
        add(rgt(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "B"}, {"RCNAME", "Night"}});
        add(rgt(), "SCRATES", {{"SCTAG", i16(2)}, {"RATECODE", "B"}});
        equip(7, "CR-7", {{"CATTAG", i16(2)}, {"SCTAG", i16(2)}, {"RATECODE", "B"}, {"SHIFTCODE", "DS"}});
        equip(40000, "CR-40000", {{"CATTAG", i16(2)}, {"SCTAG", i16(2)}, {"RATECODE", "B"}});
    }
    RowMap line(int tag) const
    {
        for (const RowMap& r : lines())
            if (r["ETTAG"].toLong() == tag) return r;
        return {};
    }
};

TEST_F(UsageCommandsTest, AutoAddCopiesTheMarkedLineToEachTargetWithItsOwnDefaults)
{
    addLines(3);
    open();
    d.key(vbKeyUp);
    d.key(187);   // "=" marks line 2
    d.key(vbKeyRight);
    EXPECT_TRUE(d.visible("txtEQTAG"));
    EXPECT_FALSE(d.visible("txtET"));
    EXPECT_EQ(d.text("lblFilter"), "AutoAdd");
    d.type("txtEQTAG", "7");
    d.type(QStringLiteral("\r"));
    d.settle();
    d.key(vbKeyReturn);   // Enter on the focused Update button
    d.settle();
    d.key(190);   // "." : typed hours
    EXPECT_TRUE(d.visible("txtET"));
    d.type("txtEQTAG", "40000");   // a tag of 30000 or more is a tag like any other
    d.type(QStringLiteral("\r"));
    d.type("txtET", "4");
    d.click("cmdUpdate");
    d.settle();

    const RowMap marked = line(2), first = line(100), second = line(101);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    for (const RowMap* r : {&first, &second}) {
        for (const char* f : {"CONO", "JOBNO", "CREW", "COSTCODEA", "FDATE", "LDATE", "PETAG"})
            EXPECT_EQ((*r)[f].toString(), marked[f].toString()) << f;
        EXPECT_EQ((*r)["CATTAG"].toInteger(), 2);
        EXPECT_EQ((*r)["SUBCAT"].toString(), "    20");
        EXPECT_EQ((*r)["RATECODE"].toString(), "B");
        EXPECT_EQ((*r)["DLOTAG"].toLong(), 0);
    }
    EXPECT_EQ(first["EQTAG"].toLong(), 7);
    EXPECT_EQ(first["SHIFTCODE"].toString(), "DS");
    EXPECT_FLOAT_EQ(first["ET"].toDouble(), 8);
    EXPECT_EQ(second["EQTAG"].toLong(), 40000);
    EXPECT_FLOAT_EQ(second["ET"].toDouble(), 4);
    EXPECT_EQ(line(2)["EQTAG"].toLong(), 5);                                  // the marked line untouched
    EXPECT_EQ(rows(rgt(), "EQUIPMENT", "EQTAG")[2]["CONO"].toInteger(), 0);   // no assignment copied
    EXPECT_EQ(d.text("lblETTAG"), "101");
    EXPECT_EQ(d.text("lblGridTTLET"), "4.00");
    EXPECT_FALSE(d.visible("lblFilter"));
}

TEST_F(UsageCommandsTest, AutoAddWithTypedHoursThatAreNoNumberAddsNothing)
{
    addLines(3);
    open();
    d.key(vbKeyUp);
    d.key(187);   // "=" marks line 2
    d.key(190);   // "." : AutoAdd with typed hours
    d.type("txtEQTAG", "7");
    d.type(QStringLiteral("\r"));
    d.type("txtET", "x2");
    d.answer(vbOK, QStringLiteral("Cannot AutoAdd. Invalid Hours"), QStringLiteral("Invalid Number: x2"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(line(100).isEmpty());
}

TEST_F(UsageCommandsTest, AutoAddWithoutAMarkedLineIsRefused)
{
    addLines(2);
    open();
    d.answer(vbOK, QStringLiteral("Cannot Auto Add"));
    d.key(vbKeyRight);
    d.answer(vbOK, QStringLiteral("Cannot AutoAdd."), QStringLiteral("The line to copy is currently Undefined. "));
    d.key(190);
    EXPECT_FALSE(d.visible("txtEQTAG"));
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

TEST_F(UsageCommandsTest, OnAFullPageTheNewLineStandsOnTheLastRow)
{
    addLines(20);
    open();
    d.key(vbKeyHome);
    d.key(187);
    d.key(vbKeyMultiply);
    EXPECT_EQ(cell("lblCREW", 5), " ");   // the page is cleared while the tag is typed
    d.type("txtEQTAG", "7");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(cell("lblEQTAG", 15), "7");
    EXPECT_EQ(d.backColor("lblEQTAG", 15), RGB(255, 255, 0));
}

TEST_F(UsageCommandsTest, FindReadsTheTagAsAWholeLongNumber)
{
    equip(12, "EQ-12");
    equip(14, "EQ-14");
    addLines(1);
    add(rgt(), "ETLIST",
        {{"ETTAG", i32(2)},
         {"EQTAG", i32(12)},
         {"CONO", i16(1)},
         {"JOBNO", kWindowJob},
         {"LDATE", "20240105"},
         {"PETAG", i16(1)}});
    add(rgt(), "ETLIST",
        {{"ETTAG", i32(3)},
         {"EQTAG", i32(14)},
         {"CONO", i16(1)},
         {"JOBNO", kWindowJob},
         {"LDATE", "20240105"},
         {"PETAG", i16(1)}});
    open();
    struct Case {
        const char* typed;
        int item;   // the line shown afterwards, 0 when the tag is not found
    };
    for (const Case c : {Case{"12.5", 2}, Case{"13.5", 3}, Case{"ABC", 0}}) {
        d.onModal([&](QWidget&) { d.type("txtFind", QString::fromLatin1(c.typed)); d.click("cmdFind"); },
                  "frmRGTEQU04");
        if (c.item != 0)
            d.onModal([&](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");
        else
            d.answer(vbOK, QStringLiteral("Cannot Find Item"),
                     QStringLiteral("Cannot Find Tag Number: ") + QString::fromLatin1(c.typed));
        d.key(vbKeyF);
        if (c.item != 0) {
            EXPECT_EQ(d.text("lblETTAG"), QString::number(c.item)) << c.typed;
            EXPECT_EQ(d.backColor("lblEQTAG", 0), RGB(255, 255, 0)) << c.typed;
        }
    }
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(UsageCommandsTest, F3WalksTheHitsOfTheLastSearchAndWraps)
{
    addLines(3);
    for (int tag : {2, 99, 1}) add(userDb(), "RGTEARCHBUF", {{"ETTAG", i32(tag)}});
    open();
    d.key(vbKeyF3);
    EXPECT_EQ(d.text("lblETTAG"), "2");
    d.answer(vbOK, QStringLiteral("Cannot Find Item Number"), QStringLiteral("Cannot Find T/C Item Number: 99"));
    d.key(vbKeyF3);   // deleted since the search: reported, and the next F3 goes on
    d.key(vbKeyF3);
    EXPECT_EQ(d.text("lblETTAG"), "1");
    d.key(vbKeyF3);   // after the last hit the first again
    EXPECT_EQ(d.text("lblETTAG"), "2");
}

TEST_F(UsageCommandsTest, SearchByEquipmentNumberShowsTheChosenLine)
{
    addLines(3);
    add(rgt(), "ETLIST",
        {{"ETTAG", i32(4)},
         {"EQTAG", i32(7)},
         {"CONO", i16(1)},
         {"JOBNO", kWindowJob},
         {"LDATE", "20240105"},
         {"PETAG", i16(1)}});
    open();
    d.key(vbKeyHome);
    d.onModal([&](QWidget& s) {
        EXPECT_EQ(s.windowTitle(), "Search Equipment Numbers");
        d.key(vbKeyDown);   // CR-40000, then CR-7
        d.key(vbKeyReturn);
    },
              "frmqvSearch");
    d.onModal([&](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");
    d.click("cmdSearch");
    EXPECT_EQ(d.text("lblETTAG"), "4");
    EXPECT_EQ(cell("lblEQTAG", 0), "7");
}

TEST_F(UsageCommandsTest, ACurrentLineDeletedElsewhereStartsTheListAgainOnActivation)
{
    addLines(3);
    open();
    d.onModal(
        [&](QWidget&) {
            theyRemove(rgt(), "ETLIST", "ETTAG", {i32(3)});
            d.click("cmdCancel");
        },
        "frmRGTEQU04");
    d.key(vbKeyF);   // back from the dialog, the window is active again
    EXPECT_EQ(d.text("lblETTAG"), "1");
    EXPECT_EQ(d.backColor("lblEQTAG", 0), RGB(255, 255, 0));
    EXPECT_EQ(cell("lblCOSTCODEA", 2), "End of List.");
}

TEST_F(UsageCommandsTest, ThreePressesOfFilterReturnToNoFilter)
{
    addLines(3);
    add(rgt(), "ETLIST",
        {{"ETTAG", i32(4)},
         {"EQTAG", i32(7)},
         {"CONO", i16(1)},
         {"JOBNO", kWindowJob},
         {"FDATE", "01/05/2024"},
         {"LDATE", "20240105"},
         {"PETAG", i16(1)}});
    open();
    d.key(vbKeyUp);   // a line of equipment 5
    d.click("cmdFilter");
    EXPECT_EQ(d.text("lblFilter"), "Equipment - P/E Only");
    EXPECT_TRUE(d.visible("lblHFilter"));
    for (const char* hidden : {"cmdFind", "cmdJump", "cmdSearch", "cmdSearchCC", "cmdCrew"})
        EXPECT_FALSE(d.visible(QString::fromLatin1(hidden))) << hidden;
    EXPECT_EQ(cell("lblCOSTCODEA", 2), "End of List.");   // lines 2 and 3 of equipment 5 from the current row up
    d.key(vbKeyI);
    EXPECT_EQ(d.text("lblFilter"), "Equipment - All Items");
    EXPECT_FALSE(d.visible("lblHFilter"));
    d.click("cmdFilter");
    EXPECT_FALSE(d.visible("lblFilter"));
    for (const char* shown : {"cmdFind", "cmdJump", "cmdSearch", "cmdSearchCC", "cmdCrew"})
        EXPECT_TRUE(d.visible(QString::fromLatin1(shown))) << shown;
}

TEST_F(UsageCommandsTest, DeletingTheMarkedLineClearsTheMark)
{
    addLines(3);
    open();
    d.key(187);
    d.answer(vbCancel, QStringLiteral("Confirm Delete"));
    d.key(vbKeyDelete);
    EXPECT_EQ(lines().size(), 3);
    EXPECT_EQ(d.text("lblGridTTLET"), "16.50");   // the strip shows the line's week
    d.answer(vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete Time Card Line?"));
    d.key(vbKeyD);
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(d.text("lblETTAG"), "2");   // the line before it
    EXPECT_EQ(d.text("lblGridTTLET"), "16.00");
    d.answer(vbOK, QStringLiteral("Cannot Auto Add"));
    d.key(vbKeyRight);
}

TEST_F(UsageCommandsTest, ADownloadedLineCannotBeDeleted)
{
    add(rgt(), "ETLIST", {{"ETTAG", i32(1)}, {"EQTAG", i32(5)}, {"DLOTAG", i32(17)}, {"PETAG", i16(1)}});
    open();
    d.answer(vbOK, QStringLiteral("Cannot Delete"),
             QStringLiteral("No Deletion Allowed. This Item has been Downloaded. D/L #: 17"));
    d.click("cmdDelete");
    EXPECT_EQ(lines().size(), 1);
}

TEST_F(UsageCommandsTest, ViewOfALineWithoutAPeriodEndingIsRefused)
{
    add(rgt(), "ETLIST", {{"ETTAG", i32(1)}, {"EQTAG", i32(5)}, {"PETAG", i16(0)}});
    open();
    d.answer(vbOK, QStringLiteral("Invalid PE"), QStringLiteral("Cannot View. Period Ending is not Defined."));
    d.key(vbKeySpace);
}

TEST_F(UsageCommandsTest, ModeSwitchesToTheTemporaryTableAndIsRemembered)
{
    addLines(2);
    addLines(1, userDb());
    open();
    EXPECT_FALSE(d.visible("lblMODE"));
    EXPECT_FALSE(d.visible("cmdUpload"));
    d.key(187);
    d.click("cmdMode");
    EXPECT_TRUE(d.visible("lblMODE"));
    EXPECT_TRUE(d.visible("cmdUpload"));
    EXPECT_EQ(cell("lblCOSTCODEA", 1), "End of List.");   // the one temporary line
    EXPECT_EQ(rows(userDb(), "RGTSETTINGS")[0]["ETTEMP"].toBool(), true);
    d.answer(vbOK, QStringLiteral("Cannot Auto Add"));   // the mark belonged to the other table
    d.key(vbKeyRight);
    d.key(vbKeyI);   // no filter in temp mode
    EXPECT_FALSE(d.visible("lblFilter"));

    d.closeWindows();
    open();   // opened again in temp mode
    EXPECT_TRUE(d.visible("lblMODE"));
    d.click("cmdMode");
    EXPECT_FALSE(d.visible("lblMODE"));
    EXPECT_EQ(cell("lblCOSTCODEA", 2), "End of List.");
}

TEST_F(UsageCommandsTest, JumpGoesToAnItemAndOutOfAFilterThatHidesIt)
{
    addLines(3);
    add(rgt(), "ETLIST",
        {{"ETTAG", i32(4)},
         {"EQTAG", i32(7)},
         {"CONO", i16(1)},
         {"JOBNO", kWindowJob},
         {"FDATE", "01/05/2024"},
         {"LDATE", "20240105"},
         {"PETAG", i16(1)}});
    open();
    auto jump = [&](const char* typed, bool found) {
        d.onModal([&](QWidget&) { d.type("txtFind", QString::fromLatin1(typed)); d.click("cmdFind"); }, "frmRGTET02");
        if (!found)
            d.answer(vbOK, QStringLiteral("Cannot Find Item."), QStringLiteral("Cannot Find Timecard Item Number: 45"));
        d.key(vbKeyJ);
    };
    jump(" 45 ", false);
    EXPECT_EQ(d.text("lblETTAG"), "4");

    d.key(vbKeyUp);
    d.click("cmdFilter");   // the lines of equipment 5; item 4 is not among them
    jump("4", true);
    EXPECT_FALSE(d.visible("lblFilter"));
    EXPECT_TRUE(d.visible("cmdJump"));
    EXPECT_EQ(d.text("lblETTAG"), "4");
    EXPECT_EQ(cell("lblEQTAG", 0), "7");
}

// A line found deep inside a long list stands where it is among all the lines; filtered to one
// equipment, the thumb counts that equipment's lines only.
TEST_F(UsageCommandsTest, TheThumbKeepsItsPlaceInALongListAndCountsTheLinesTheFilterShows)
{
    addLines(300);
    for (int i = 301; i <= 340; ++i)
        add(rgt(), "ETLIST",
            {{"ETTAG", i32(i)},
             {"EQTAG", i32(7)},
             {"CONO", i16(1)},
             {"JOBNO", kWindowJob},
             {"FDATE", "01/05/2024"},
             {"LDATE", "20240105"},
             {"PETAG", i16(1)}});
    open();
    EXPECT_EQ(place(), (StripPlace{325, 16, 341}));
    EXPECT_TRUE(thumbAtEnd());
    d.onModal([&](QWidget&) { d.type("txtFind", QStringLiteral("150")); d.click("cmdFind"); }, "frmRGTET02");
    d.key(vbKeyJ);
    EXPECT_EQ(cell("lblCREW", 0), "150");
    EXPECT_EQ(place().first, 149);
    d.key(vbKeyPageUp);
    EXPECT_EQ(cell("lblCREW", 0), "135");
    EXPECT_EQ(place().first, 134);

    d.key(vbKeyEnd);
    d.click("cmdFilter");   // the lines of equipment 7 in the period
    EXPECT_EQ(d.text("lblFilter"), "Equipment - P/E Only");
    EXPECT_EQ(d.text("lblETTAG"), "340");
    EXPECT_EQ(place(), (StripPlace{25, 16, 41}));
    EXPECT_TRUE(thumbAtEnd());
    d.key(vbKeyHome);
    EXPECT_EQ(d.text("lblETTAG"), "301");
    EXPECT_EQ(place(), (StripPlace{0, 16, 41}));
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblETTAG"), "316");
    EXPECT_EQ(place(), (StripPlace{15, 16, 41}));
}

TEST_F(UsageCommandsTest, CloneShowsTheLastLineItWroteWithItsWeek)
{
    add(rgt(), "ETLIST", {{"ETTAG", i32(0)}, {"EQTAG", i32(5)}, {"PETAG", i16(0)}});
    addLines(3);
    open();
    d.onModal(
        [&](QWidget&) {
            d.type("txtEndDate", "01/07/2024");
            d.click("cmdClone");
        },
        "frmRGTET03");
    d.key(vbKeyC);
    const auto all = lines();
    ASSERT_EQ(all.size(), 6);   // 01/06 and 01/07
    EXPECT_EQ(d.text("lblETTAG"), "101");
    EXPECT_EQ(d.text("lblGridTTLET"), "17.50");

    d.key(vbKeyHome);   // the line without a period ending
    d.answer(vbOK, QStringLiteral("Invalid Date"), QStringLiteral("Cannot Clone. Invalid Period Ending."));
    d.click("cmdClone");
}

TEST_F(UsageCommandsTest, CrewOpensTheDaysTotalForTheLinesCrew)
{
    addLines(3);
    open();
    d.onModal(
        [&](QWidget&) {
            EXPECT_EQ(d.text("lblCREW"), "3");
            EXPECT_EQ(d.text("lblTDATE"), "Friday, January 5th, 2024");
            d.click("cmdExit");
        },
        "frmRGTET06");
    d.key(vbKeyW);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(UsageCommandsTest, CrewAndCloneOnTheEndOfListRowSayNoLineIsSelected)
{
    addLines(3);
    open();
    d.key(vbKeyDown);
    ASSERT_EQ(cell("lblCOSTCODEA", 3), "End of List.");
    d.answer(vbOK, QStringLiteral("No Line Selected"), QStringLiteral("No Line Selected."));
    d.key(vbKeyW);
    EXPECT_EQ(d.lastBox().icon(), vbInformation);
    d.answer(vbOK, QStringLiteral("No Line Selected"), QStringLiteral("No Line Selected."));
    d.click("cmdClone");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

TEST_F(UsageCommandsTest, UploadMovesTheTemporaryLinesAndReturnsToTheSiteTable)
{
    addLines(2);
    open();
    d.key(vbKeyT);   // outside temp mode: nothing
    d.click("cmdMode");
    d.key(vbKeyA);
    enter("txtEQTAG", "5");
    d.focus("txtFDATE");
    d.type("txtFDATE", "01/05/2024");
    d.click("cmdUpdate");
    d.settle();
    ASSERT_EQ(lines(userDb()).size(), 1);
    d.key(187);   // marks the temporary line
    d.answer(vbYes, QStringLiteral("Verify Upload"));
    d.click("cmdUpload");
    EXPECT_TRUE(lines(userDb()).isEmpty());
    EXPECT_EQ(lines().size(), 3);
    EXPECT_FALSE(d.visible("lblMODE"));
    EXPECT_FALSE(d.visible("cmdUpload"));
    EXPECT_EQ(d.text("lblMODE"), "Temp Mode");
    EXPECT_EQ(rows(userDb(), "RGTSETTINGS")[0]["ETTEMP"].toBool(), false);
    EXPECT_EQ(d.text("lblETTAG"), "100");                // the site table on its last line, the uploaded one
    d.answer(vbOK, QStringLiteral("Cannot Auto Add"));   // the mark went with the temporary table
    d.key(vbKeyRight);
}

}   // namespace

namespace {

// Types a whole line for equipment 5 into the open entry, leaving the focus in the date box.
void typeLine(rt::test::Driver& d, const QString& crew)
{
    for (const auto& [box, text] : {std::pair<const char*, QString>{"txtEQTAG", QStringLiteral("5")},
                                    {"txtCONO", QStringLiteral("1")},
                                    {"txtJOBNO", QStringLiteral("100")},
                                    {"txtCREW", crew},
                                    {"txtCOSTCODEA", QStringLiteral("10")}}) {
        d.type(QString::fromLatin1(box), text);
        d.type(QStringLiteral("\r"));
        d.settle();
    }
    d.focus("txtET");
    d.type("txtET", "8");
    d.type(QStringLiteral("\r"));
    d.settle();
    d.type("txtFDATE", "1/5/24");
}

TEST_F(UsageCommandsTest, InTempModeALineWhoseSiteWritesFailIsNotStoredAndOnRetryIsStoredOnce)
{
    open();
    d.key(187);
    d.click("cmdMode");   // temp mode: the line goes to the user's file, the equipment stays on the site's
    d.key(vbKeyA);
    typeLine(d, QStringLiteral("3"));
    rt::test::LockInjector lock;
    // The usage item number is drawn (1); another user saves on the site when the equipment is written (2).
    lock.holdBeforeWrite(rgt(), 2);
    d.answer(vbOK, QStringLiteral("Error During Processing"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(lock.held(), 1);
    EXPECT_TRUE(lines(userDb()).isEmpty());
    EXPECT_TRUE(rows(rgt(), "ETDEFAULTS").isEmpty());
    EXPECT_TRUE(d.visible("txtEQTAG"));   // the entry stays open
    lock.release();

    d.click("cmdUpdate");
    d.settle();
    const auto stored = lines(userDb());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CREW"].toInteger(), 3);
    EXPECT_EQ(rows(rgt(), "ETDEFAULTS").size(), 1);
    EXPECT_FALSE(d.visible("txtEQTAG"));
}

// A box's check that meets another user's lock on the file it reads says so in the window's
// words, not as a missing row nor in the processing-error box; once the other user has finished,
// the next Update checks the box again (the period is looked up again) and stores the line.
TEST_F(UsageWindowTest, ABoxCheckThatMeetsAnotherUsersLockSaysSoAndTheLineIsStoredAfter)
{
    const struct {
        const char* box;
        const char* typed;
        bool mainFile;   // else CVLRGT.mdb
        const char* list;
    } cases[] = {
        {"txtFDATE", "1/5/24", true, "Period Ending List"},
        {"txtJOBNO", "100", true, "Job List"},
        {"txtCOSTCODEA", "10", true, "Area List"},
        {"txtEQTAG", "6", false, "Equipment List"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        open();
        d.key(vbKeyA);
        enter("txtEQTAG", "5");
        enter("txtCONO", "1");
        enter("txtJOBNO", "100");
        const QString box = QString::fromLatin1(c.box);
        if (box != QLatin1String("txtFDATE")) {
            d.focus("txtFDATE");
            d.type("txtFDATE", "1/5/24");
        }
        d.focus(box);
        d.get<QLineEdit>(box)->clear();
        d.type(box, QString::fromLatin1(c.typed));
        d.settle();
        ASSERT_EQ(d.pending(), 0) << d.lastBox().text.toStdString();
        d.clearBoxes();
        const QString locked = QStringLiteral("The ") + QLatin1String(c.list) +
                               QStringLiteral(" is locked by another user. Try again in a moment.");
        {
            rt::test::LockInjector injector;
            injector.holdAgainstReads(c.mainFile ? main() : rgt());
            d.answer(vbOK, QStringLiteral("Locked by Another User"), locked);
            d.focus("txtCREW");   // the box is left
            d.settle();
            EXPECT_EQ(d.pending(), 0);
            ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
            EXPECT_EQ(d.lastBox().icon(), vbExclamation);
            EXPECT_EQ(d.backColor(box), RGB(255, 128, 128));
        }
        EXPECT_TRUE(lines().isEmpty());
        d.clearBoxes();
        d.click("cmdUpdate");
        d.settle();
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        const QList<RowMap> stored = lines();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0]["PETAG"].toInteger(), 1);
        EXPECT_EQ(stored[0]["CATTAG"].toInteger(), 1);
        EXPECT_EQ(stored[0]["JOBNO"].toString(), kWindowJob);
        if (box == QLatin1String("txtCOSTCODEA")) EXPECT_EQ(stored[0]["COSTCODEA"].toString(), "    10");
        EXPECT_FALSE(d.visible("txtEQTAG"));
        d.closeWindows();
        w.reset();
        rt::test::OtherUser(rgt()).remove(QStringLiteral("ETLIST"), rt::test::RowAt::first());
    }
}

TEST_F(UsageWindowTest, NumberBoxesRefuseWhatTheirFieldCannotHold)
{
    const struct {
        const char* crew;
        const char* hours;
        const char* message;
    } cases[] = {
        {"1e5", "8", "Invalid Number: 1e5"}, {"AB", "8", "Invalid Number: AB"}, {"3", "9e99", "Invalid Number: 9e99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        open();
        d.key(vbKeyA);
        typeLine(d, QString::fromLatin1(c.crew));
        d.focus("txtET");
        d.get<QLineEdit>(QStringLiteral("txtET"))->setText(QString::fromLatin1(c.hours));
        d.focus("txtFDATE");
        d.answer(vbOK, QStringLiteral("Cannot Update"));
        d.click("cmdUpdate");
        d.settle();
        EXPECT_NE(d.lastBox().text.indexOf(QString::fromLatin1(c.message)), -1) << d.lastBox().text.toStdString();
        EXPECT_TRUE(lines().isEmpty());
        d.closeWindows();
        w.reset();
    }
}

}   // namespace
