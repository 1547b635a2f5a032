// The equipment record window driven as a user would: what an add writes, the field checks as
// the cursor leaves each field, the duplicate number, the delete guard, view mode, a lookup.

#include "eqmaster_fixture.h"

#include "equipment/frmRGTEQU02.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QApplication>
#include <QClipboard>

#include <memory>

using namespace eqtest;
using namespace rt::ui;

namespace {

class RecordTest : public EquipmentTest {
protected:
    std::unique_ptr<frmRGTEQU02> w;

    void open(int mode, const QString& eqno = QString(), int tag = 0)
    {
        w = std::make_unique<frmRGTEQU02>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUpdateMode = QStringLiteral("AEDV").mid(mode, 1);
        w->strEQUBookmark = eqno.isEmpty() ? QStringLiteral(" ") : bookmarkOf(eqno);
        w->lngEQTAG = tag;
        d.show(*w);
    }
    // Company 1 with job "     100" and its category EX, subcategory 10 and fuel type D.
    void classified()
    {
        add(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "First Co"}});
        add(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "     100"}, {"JOBNAME", "Dam"}, {"CCNAMEA", "Phase"}});
        add(rgt(), "CATCODES",
            {{"CONO", i16(1)}, {"JOBNO", "     100"}, {"CATCODE", "    EX"}, {"CATNAME", "Excavators"}, {"CATTAG", i16(3)}});
        add(rgt(), "SUBCATS", {{"CATTAG", i16(3)}, {"SUBCAT", "    10"}, {"SCNAME", "Small"}, {"SCTAG", i16(4)}});
        add(rgt(), "FUELTYPES",
            {{"CONO", i16(1)}, {"JOBNO", "     100"}, {"FUELTYPE", "D"}, {"FTDESC", "Diesel"}, {"FTTAG", i16(6)}});
        add(rgt(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "H"}, {"RCNAME", "Hourly"}});
    }
};

TEST_F(RecordTest, AnAddOfANumberAloneWritesNothingChosen)
{
    for (const char* number : {"E1", "E2"}) {
        open(0);
        EXPECT_EQ(w->windowTitle(), "Equipment - Add");
        EXPECT_EQ(d.text("lblEQTAG"), "New   ");
        d.type("txtEQNO", number);
        d.click("cmdUpdate");
        EXPECT_FALSE(w->isLoaded());
    }
    const auto rows = equipment();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["EQTAG"].toLong(), 1);   // the first tag of an empty counter
    EXPECT_EQ(rows[1]["EQTAG"].toLong(), 2);
    EXPECT_EQ(w->lngEQTAG, 2);
    EXPECT_EQ(rows[0]["CONO"].toLong(), 0);
    EXPECT_EQ(rows[0]["JOBNO"].toString(), QString(8, u' '));
    EXPECT_EQ(rows[0]["RATECODE"].toString(), " ");
    EXPECT_EQ(rows[0]["CATTAG"].toLong(), 0);
    EXPECT_EQ(rows[0]["CREW"].toLong(), 0);
    EXPECT_EQ(rows[0]["RNAME"].toString(), QString(40, u' '));
}

// A row whose company number another tool left beyond an Integer loads with one box naming the
// field, its table and the row; a sound number typed over it is saved, the rest as it was.
// A number of twelve characters, its field's size, whose last lies beyond the basic plane (two
// units of the box's text), and a model of twenty such characters are taken whole, typed or
// pasted, and stored as they are shown: the boxes count characters as the file does.
TEST_F(RecordTest, ANumberAndAModelOfCharactersBeyondTheBasicPlaneAreTakenAndStoredWhole)
{
    const QString e = QString::fromUtf8("\xF0\x9F\x9A\x9C");
    const QString model = e.repeated(20);
    const QString numbers[] = {QStringLiteral("ABCDEFGHIJK") + e, QStringLiteral("BBCDEFGHIJK") + e};
    for (const bool pasted : {false, true}) {
        const QString& number = numbers[pasted];
        open(0);
        if (pasted) {
            QApplication::clipboard()->setText(number + QStringLiteral("X"));
            d.focus("txtEQNO");
            d.key(vbKeyV, vbCtrlMask);
            QApplication::clipboard()->setText(model + e);
            d.focus("txtMODEL");
            d.key(vbKeyV, vbCtrlMask);
        } else {
            d.type("txtEQNO", number + QStringLiteral("X"));
            d.type("txtMODEL", model + e);
        }
        EXPECT_EQ(d.text("txtEQNO"), number) << pasted;
        EXPECT_EQ(d.text("txtMODEL"), model) << pasted;
        d.click("cmdUpdate");
        EXPECT_FALSE(w->isLoaded()) << pasted;
    }
    const auto rows = equipment();
    ASSERT_EQ(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i]["EQNO"].toString(), numbers[i]);
        EXPECT_EQ(rows[i]["MODEL"].toString(), model);
    }
}

TEST_F(RecordTest, AValueThatCannotBeReadIsNamedAndASoundOneTypedOverItSaves)
{
    classified();
    equip(12, "C3", {{"SERIALNO", "SN-12"}, {"JOBNO", "     100"}});
    ASSERT_EQ(withTriggersOff(QStringLiteral("UPDATE \"EQUIPMENT\" SET \"CONO\"=40000 WHERE \"EQTAG\"=12"),
                              QStringLiteral("\"CONO\"=\"CONO\"")),
              QString());
    // read for the window's state and for its box, told once
    d.answer(vbOK, QStringLiteral("qv NullCheck Error"));
    open(1, QStringLiteral("C3"), 12);
    ASSERT_TRUE(w->isLoaded());
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes().first().text.contains(
        QStringLiteral("field 'CONO' of table 'EQUIPMENT' in the row of EQTAG 12 cannot be read")))
        << d.boxes().first().text.toStdString();
    d.type("txtCONO", "1");
    d.type("txtJOBNO", "100");
    d.key(rt::ui::vbKeyTab);
    d.click("cmdUpdate");
    const auto rows = equipment();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["CONO"], Value(i16(1)));
    EXPECT_EQ(rows[0]["EQNO"].toString().trimmed(), "C3");
    EXPECT_EQ(rows[0]["SERIALNO"].toString().trimmed(), "SN-12");
}

// A number another tool left past the field's size is told once as the window loads, naming the
// field, whichever of the load's reads (the record's name, its boxes, the window's own state)
// meets it first.
TEST_F(RecordTest, ANumberPastItsSizeIsToldOnceAtTheLoad)
{
    classified();
    equip(12, "C3", {{"SERIALNO", "SN-12"}, {"JOBNO", "     100"}});
    const QString bookmark = bookmarkOf("C3");
    ASSERT_EQ(rt::test::writeAsOtherTool(
                  rgt(), QStringLiteral("UPDATE \"EQUIPMENT\" SET \"EQNO\"='C3-PAST-ITS-SIZE' WHERE \"EQTAG\"=12")),
              QString());
    for (const int mode : {1, 3}) {   // Edit, View
        SCOPED_TRACE(mode);
        d.clearBoxes();
        d.answer(vbOK, QStringLiteral("qv NullCheck Error"));
        w = std::make_unique<frmRGTEQU02>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUpdateMode = QStringLiteral("AEDV").mid(mode, 1);
        w->strEQUBookmark = bookmark;
        w->lngEQTAG = 12;
        d.show(*w);
        ASSERT_TRUE(w->isLoaded());
        ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
        EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Field: EQNO"))) << d.lastBox().text.toStdString();
        EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("3163"))) << d.lastBox().text.toStdString();
        EXPECT_EQ(d.text("txtSERIALNO").trimmed(), "SN-12");
        w->unload();
    }
}

TEST_F(RecordTest, AnAddThatCanDrawNoTagWritesNothing)
{
    eqCounter(2147483647);
    open(0);
    d.type("txtEQNO", "E1");
    d.answer(vbOK, "Error: qvGetNewTag");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(w->isLoaded());
    EXPECT_TRUE(equipment().isEmpty());
}

TEST_F(RecordTest, FieldChecksNormaliseOrRefuseAsTheCursorLeaves)
{
    classified();
    const struct {
        const char* box;
        const char* typed;
        const char* shown;      // the box afterwards
        const char* boxTitle;   // empty: accepted
        const char* boxText;
    } cases[] = {
        {"txtMOBEDATE", "1/2/03", "01/02/2003", "", ""},
        {"txtMOBEDATE", "2/30/2003", "2/30/2003", "Invalid Mobe Date", "Invalid Mobe Date: 2/30/2003"},
        {"txtDEMOBEDATE", "13/1/2020", "13/1/2020", "Invalid Demobe Date", "Invalid Demobe Date: 13/1/2020"},
        {"txtCATCODE", "ex", "    EX", "", ""},
        {"txtCATCODE", "zz", "    ZZ", "Invalid Category Code", "Cannot Find Category Code:     ZZ"},
        {"txtFUELTYPE", "d", "D", "", ""},
        {"txtFUELTYPE", " d", " D", "Invalid Fuel Type", "Cannot Find Fuel Type:  D"},
        {"txtRATECODE", "q", "Q", "Invalid Rate Code", "Cannot Rate Code: q"},
        {"txtRATECODE", "h", "H", "", ""},   // no rate row of a subcategory is needed
        {"txtSUBCAT", "10", "    10", "Invalid Subcategory", "Cannot Find Subcategory Code: 10"},
        {"txtCONO", "A", "A", "Invalid Company Number", "Invalid Number: A"},
        {"txtYEAR", "20x5", "20x5", "Invalid Year", "Invalid Number: 20x5"},
        {"txtYEAR", "2015", "2015", "", ""},
        {"txtJOBNO", " ", " ", "Invalid Job Number.", "Job Number is Empty."},
    };
    for (const auto& c : cases) {
        open(0);
        d.type("txtEQNO", "E1");
        d.type("txtCONO", "1");
        d.type("txtJOBNO", "100");
        d.focus("txtCREW");
        d.focus(c.box);
        d.type(c.typed);
        const bool refused = *c.boxTitle != 0;
        if (refused) d.answer(vbOK, c.boxTitle, c.boxText);
        d.focus("txtEQDRIVER");
        EXPECT_EQ(d.text(c.box), c.shown) << c.box << " " << c.typed;
        EXPECT_EQ(d.focused(), refused ? c.box : "txtEQDRIVER") << c.typed;
        if (refused) EXPECT_EQ(d.lastBox().icon(), vbCritical);
        w->unload();
    }
}

TEST_F(RecordTest, AJobOfADigitSiteIsSoughtRightJustifiedAndTheBoxKeepsTheTyping)
{
    jobNumbers(8, "N");
    classified();
    add(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "      12"}, {"JOBNAME", "Twelve"}});
    open(0);
    d.type("txtEQNO", "E1");
    d.type("txtCONO", "1");
    d.type("txtJOBNO", "12");
    d.focus("txtCREW");
    EXPECT_EQ(d.text("lblJOBNAME"), "Twelve");
    EXPECT_EQ(d.text("txtJOBNO"), "12");
    d.click("cmdUpdate");
    EXPECT_EQ(equipment()[0]["JOBNO"].toString(), "      12");
    EXPECT_EQ(equipment()[0]["CONO"].toLong(), 1);
}

TEST_F(RecordTest, AnotherRowsNumberIsADuplicateTheRowsOwnIsNot)
{
    equip(5, "E1", {{"RNAME", "CAT, D6"}});
    equip(6, "E2");
    open(0);
    d.type("txtEQNO", "e1");
    d.answer(vbOK, "Duplicate Detected",
             "Duplicate Equipment Number Detected.\r\nThe Equipment Number belongs to: \r\nCAT, D6");
    d.focus("txtMAKE");
    EXPECT_EQ(d.focused(), "txtEQNO");
    // Update from the refused field refuses too and writes nothing.
    d.answer(vbOK, "Duplicate Detected");
    d.click("cmdUpdate");
    EXPECT_EQ(equipment().size(), 2);
    w->unload();

    open(1, "E1", 5);
    EXPECT_FALSE(d.visible("txtEQNO"));
    d.click("cmdEQNO");
    d.type("E1");
    d.focus("txtMAKE");
    EXPECT_EQ(d.focused(), "txtMAKE");
    w->unload();

    open(1, "E2", 6);
    d.click("cmdEQNO");
    d.type("E1  ");
    d.answer(vbOK, "Duplicate Detected");
    d.focus("txtMAKE");
    EXPECT_EQ(d.focused(), "txtEQNO");
}

TEST_F(RecordTest, ACompanyChangeBlanksTheJobAndKeepsTheClassification)
{
    classified();
    add(main(), "COLIST", {{"CONO", i16(2)}, {"CONAME", "Second Co"}});
    equip(5, "E1",
          {{"CONO", i16(1)},
           {"JOBNO", "     100"},
           {"CATTAG", i16(3)},
           {"SCTAG", i16(4)},
           {"RATECODE", "H"},
           {"FTTAG", i16(6)},
           {"COSTCODEA", "0100"},
           {"CREW", i16(7)}});
    open(1, "E1", 5);
    EXPECT_EQ(d.text("lblCCA"), "Phase:");
    EXPECT_EQ(d.text("lblCATNAME"), "Excavators");
    d.type("txtCONO", "2");
    d.focus("txtCREW");
    EXPECT_EQ(d.text("txtJOBNO"), QString(8, u' '));
    EXPECT_EQ(d.text("lblJOBNAME"), "Undefined");
    d.type("2.5");
    d.click("cmdUpdate");
    const RowMap row = equipment()[0];
    EXPECT_EQ(row["CONO"].toLong(), 2);
    EXPECT_EQ(row["JOBNO"].toString(), QString(8, u' '));
    EXPECT_EQ(row["CATTAG"].toLong(), 3);
    EXPECT_EQ(row["SCTAG"].toLong(), 4);
    EXPECT_EQ(row["FTTAG"].toLong(), 6);
    EXPECT_EQ(row["COSTCODEA"].toString().trimmed(), "0100");
    EXPECT_EQ(row["CREW"].toLong(), 2);
}

TEST_F(RecordTest, ACrewThatIsNoWholeNumberIsRefused)
{
    equip(5, "E1");
    open(1, "E1", 5);
    d.type("txtCREW", "1E9");
    d.answer(vbOK, "Invalid Crew Number");
    d.click("cmdUpdate");
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(equipment()[0]["CREW"].toLong(), 0);
}

TEST_F(RecordTest, DeleteIsRefusedWhileAUsageLineNamesTheEquipment)
{
    equip(5, "E1");
    add(rgt(), "ETLIST", {{"ETTAG", i32(1)}, {"EQTAG", i32(5)}});
    open(2, "E1", 5);
    EXPECT_EQ(d.text("cmdUpdate"), "&Delete");
    d.answer(vbCancel, "Update Not Allowed");
    d.click("cmdUpdate");
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(w->lngEQTAG, 5);
    EXPECT_EQ(equipment().size(), 1);

    equip(7, "E2");
    open(2, "E2", 7);
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.click("cmdUpdate");
    EXPECT_EQ(w->lngEQTAG, -1);
    EXPECT_EQ(equipment().size(), 1);
}

// Another user stores a usage line of the piece while "OK to Delete?" is up: the check holds at
// the delete, in its words, and the piece stays, the window on it; once the line is gone a delete
// from there goes through.
TEST_F(RecordTest, AUsageLineStoredWhileTheDeleteIsAskedRefusesIt)
{
    equip(5, "E1");
    open(2, "E1", 5);
    rt::test::OtherUser::atBox(d, "Confirm Delete.", [&] {
        rt::test::OtherUser(rgt()).add("ETLIST", {{"ETTAG", i32(1)}, {"EQTAG", i32(5)}});
    });
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.answer(vbCancel, "Update Not Allowed",
             "This Equipment has Time Card \r\nrecords related to it. You cannot Delete\r\nthis Equipment until all "
             "related Time Card\r\nrecords for this Equipment have been deleted.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(equipment().size(), 1);
    EXPECT_EQ(rows(rgt(), "ETLIST").size(), 1);
    EXPECT_NE(w->lngEQTAG, -1);
    ASSERT_TRUE(w->isLoaded());
    rt::test::OtherUser(rgt()).remove("ETLIST", rt::test::RowAt::first());
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(equipment().size(), 0);
    EXPECT_EQ(w->lngEQTAG, -1);
    EXPECT_FALSE(w->isLoaded());
}

// Another user deletes a code the boxes name, or stores the number, after the checks found them
// and just before the piece lands: each check holds inside the save, in its own words, nothing is
// stored, the window stays with the typing and the cursor goes to the box.
struct HeldCase {
    const char* name;
    bool inMain;         // the other user's table is the master database's
    const char* table;   // they delete its one row; EQUIPMENT: they add E9
    const char* title;
    const char* text;
    const char* box;
};
const HeldCase kHeldCases[] = {
    {"Company", true, "COLIST", "Invalid Company Number", "Cannot Find Company Number: 1", "txtCONO"},
    {"Job", true, "JOBLIST", "Invalid Job Number", "Cannot Find Job Number: 100", "txtJOBNO"},
    {"Category", false, "CATCODES", "Invalid Category Code", "Cannot Find Category Code:     EX", "txtCATCODE"},
    {"Subcategory", false, "SUBCATS", "Invalid Subcategory", "Cannot Find Subcategory Code: 10", "txtSUBCAT"},
    {"RateCode", false, "RATECODES", "Invalid Rate Code", "Cannot Rate Code: H", "txtRATECODE"},
    {"FuelType", false, "FUELTYPES", "Invalid Fuel Type", "Cannot Find Fuel Type: D", "txtFUELTYPE"},
    {"Number", false, "EQUIPMENT", "Duplicate Detected",
     "Duplicate Equipment Number Detected.\r\nThe Equipment Number belongs to: \r\nTheirs", "txtEQNO"},
};

class HeldTest : public RecordTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldTest, ACodeDeletedOrTheNumberStoredJustBeforeTheAddLandsRefusesIt)
{
    const HeldCase& c = GetParam();
    classified();
    open(0);
    for (const auto& [box, typed] : {std::pair{"txtEQNO", "E9"},
                                     {"txtCONO", "1"},
                                     {"txtJOBNO", "100"},
                                     {"txtCATCODE", "EX"},
                                     {"txtSUBCAT", "10"},
                                     {"txtRATECODE", "H"},
                                     {"txtFUELTYPE", "D"}}) {
        d.type(box, typed);
        d.key(vbKeyTab);
    }
    ASSERT_EQ(d.pending(), 0);
    rt::test::LockInjector injector;
    const rt::test::OtherUser they(c.inMain ? main() : rgt());
    they.beforeTransaction(injector, 1, [&] {
        if (QString::fromLatin1(c.table) == "EQUIPMENT")
            they.add("EQUIPMENT", {{"EQTAG", i32(50)}, {"EQNO", "e9"}, {"RNAME", "Theirs"}});
        else
            they.remove(QString::fromLatin1(c.table), rt::test::RowAt::first());
    });
    d.answer(vbOK, c.title, c.text);
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(w->isLoaded());
    const auto stored = equipment();
    EXPECT_TRUE(std::none_of(stored.begin(), stored.end(), [](const RowMap& r) { return r["EQTAG"].toLong() != 50; }))
        << "the piece was stored";
    EXPECT_EQ(d.text("txtEQNO"), "E9");
    EXPECT_EQ(d.text("txtFUELTYPE"), "D");
    EXPECT_EQ(d.focused(), c.box);
}

INSTANTIATE_TEST_SUITE_P(Codes, HeldTest, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST_F(RecordTest, ViewModeAllowsNoChanges)
{
    equip(5, "E1");
    open(3, "E1", 5);
    EXPECT_FALSE(d.visible("cmdUpdate"));
    EXPECT_EQ(d.text("cmdCancel"), "E&xit");
    EXPECT_EQ(d.text("lblEQTAG"), "    5");
    d.answer(vbOK, "Changes Not Allowed", "Changes Not Allowed When Viewing.");
    d.focus("txtMAKE");
    EXPECT_EQ(d.focused(), "cmdCancel");
    d.key(vbKeyEscape);
    EXPECT_FALSE(w->isLoaded());
}

TEST_F(RecordTest, AQuestionMarkInTheCompanyBoxOpensItsLookup)
{
    classified();
    open(0);
    d.type("txtEQNO", "E1");
    d.onModal([&](QWidget&) { d.key(vbKeyReturn); });
    d.type("txtCONO", "?");
    EXPECT_EQ(d.text("txtCONO"), " 1");
    // A cancelled subcategory lookup without a category names the missing tag.
    d.answer(vbOK, "Invalid Equipment Category Code", "Error: Cannot Find Category Code Tag:     0");
    d.click("cmdSCSearch");
    EXPECT_EQ(d.focused(), "txtSUBCAT");
}

}   // namespace
