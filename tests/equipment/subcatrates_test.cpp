// The subcategory rates window, driven as a user drives it.
#include "equipment/frmRGTSC01.h"
#include "equipment/frmRGTSCD01.h"
#include "equipment/frmRGTSCD02.h"

#include "subcatrates_fixture.h"

#include "platform/ui/geometry.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QApplication>

namespace {

using namespace ratetest;
using namespace rt::ui;

// Drives the rates window on the seeded site, where the new rows' rate codes A and B, fuel type "D
// " (tag 7) and the tag counter at 40 come from RateTest's SetUp. Tests that need a stored rate
// add it with rateRow before opening the window.
class SubcategoryRates : public RateTest<frmRGTSCD01> {
protected:
    // Company 1, job "   100" and subcategory 3 must match what the fixture seeds: the codes are
    // stored under that company and job, and rateRow writes its rows under SCTAG 3.
    void open(bool method2 = true)
    {
        prepare(method2);
        win->intCONO = 1;
        win->strJOBNO = QStringLiteral("   100");
        win->intSCTAG = 3;
        win->lngMAINHeight = 9000;
        win->lngMAINWidth = 20000;
        d.show(*win);
    }
    // The window open and a new row of rate code A, 45.00 working and fuel type D typed, its
    // checks passed.
    void typeNewRate()
    {
        open();
        d.key(vbKeyA);
        enter(QStringLiteral("txtRATECODE"), QStringLiteral("a"));
        enter(QStringLiteral("txtIHWORKING"), QStringLiteral("45"));
        enter(QStringLiteral("txtFUELTYPE"), QStringLiteral("d"));
        // The tests built on this expect a refusal from the save itself. An error standing here
        // would let them pass on the earlier check instead.
        EXPECT_FALSE(errors()->HasErrors());
    }
    // The dated-rates window is opened by the program, so no member of the fixture holds it. An
    // ASSERT that ends a test early skips that test's own unload, and this loop then closes the
    // window before the base fixture takes down the rest.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmRGTSCD02")) static_cast<rt::ui::Form*>(w)->unload();
        RateTest::TearDown();
    }
};

TEST_F(SubcategoryRates, TheBillingRateFollowsTheMarkupAndATypedOneIsAnOverride)
{
    open();
    d.key(vbKeyA);
    enter(QStringLiteral("txtRATECODE"), QStringLiteral("a"));
    // The code is raised to upper case when the box is left, and the unit and description come
    // from the RATECODES row it finds.
    EXPECT_EQ(shown("txtRATECODE"), QStringLiteral("A"));
    EXPECT_EQ(shown("txtUOM"), QStringLiteral("HR"));
    EXPECT_EQ(d.text(QStringLiteral("lblDRCNAME")), QStringLiteral("Hourly"));
    enter(QStringLiteral("txtIHWORKING"), QStringLiteral("45"));
    enter(QStringLiteral("txtMARKUP"), QStringLiteral("15"));
    EXPECT_EQ(shown("txtMARKUP"), QStringLiteral("15.0"));
    // In-house rate plus mark-up: 45.00 x 1.15 = 51.75.
    EXPECT_EQ(shown("txtHOURLY"), QStringLiteral("51.75"));
    // The answer is queued before the typing because the box comes up while enter is still
    // running. Cancel puts the computed 51.75 back.
    d.answer(vbCancel, QStringLiteral("Confirm Override"));
    enter(QStringLiteral("txtHOURLY"), QStringLiteral("55"));
    EXPECT_EQ(shown("txtHOURLY"), QStringLiteral("51.75"));
    // OK keeps the typed 55.00 and clears the mark-up, since 45.00 with 15 percent would still
    // mean 51.75.
    d.answer(vbOK, QStringLiteral("Confirm Override"));
    enter(QStringLiteral("txtHOURLY"), QStringLiteral("55"));
    EXPECT_EQ(shown("txtMARKUP"), QStringLiteral(".0"));
    EXPECT_EQ(shown("txtHOURLY"), QStringLiteral("55.00"));
    enter(QStringLiteral("txtRATE12D"), QStringLiteral("1,234.5"));
    EXPECT_EQ(shown("txtRATE12D"), QStringLiteral("1,234.50"));
    enter(QStringLiteral("txtFUELTYPE"), QStringLiteral("d"));
    EXPECT_EQ(shown("txtFUELTYPE"), QStringLiteral("D "));
    d.click(QStringLiteral("cmdUpdate"));

    const auto stored = rows("SCRATES", "SCRATES");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RATECODE"].toString(), QStringLiteral("A"));
    // The counter holds the next tag to give out, not the last one used: it stood at 40 and the
    // new row takes 40.
    EXPECT_EQ(stored[0]["SCDTAG"].toInteger(), 40);
    EXPECT_EQ(stored[0]["FUELTYPE"].toString(), QStringLiteral("D "));
    EXPECT_EQ(stored[0]["FTTAG"].toInteger(), 7);
    EXPECT_EQ(stored[0]["UOM"].toString(), QStringLiteral("HR"));
    // These amounts are exact in single precision, so they can be compared without a tolerance.
    EXPECT_EQ(stored[0]["IHWORKING"].toDouble(), 45.0);
    EXPECT_EQ(stored[0]["MARKUP"].toDouble(), 0.0);
    EXPECT_EQ(stored[0]["HOURLY"].toDouble(), 55.0);
    EXPECT_EQ(stored[0]["RATE12D"].toDouble(), 1234.5);
    // The grid labels carry their own padding: a blank before a text, a blank after a number. A
    // zero mark-up shows as ".0 ", without a leading zero.
    EXPECT_EQ(d.text(QStringLiteral("lblRCNAME"), 0), QStringLiteral(" Hourly"));
    EXPECT_EQ(d.text(QStringLiteral("lblHOURLY"), 0), QStringLiteral("55.00 "));
    EXPECT_EQ(d.text(QStringLiteral("lblMARKUP"), 0), QStringLiteral(".0 "));
    EXPECT_EQ(d.text(QStringLiteral("lblRATE12D"), 0), QStringLiteral("1,234.50 "));
}

TEST_F(SubcategoryRates, CodesAndRatesThatCannotBeStoredAreHeldBack)
{
    // Takes rate code B for the subcategory, so that typing it again below is a duplicate.
    rateRow(5, QStringLiteral("B"), 10.0f, 0.0f);
    open();
    d.key(vbKeyA);
    enter(QStringLiteral("txtRATECODE"), QStringLiteral("z"));
    EXPECT_EQ(errors()->message(1), QStringLiteral("Invalid Rate Code Detected.\r\nCannot Find Rate Code: Z"));
    // A duplicate raises a box as soon as the field is left, besides setting the field's error, so
    // its answer has to be waiting.
    d.answer(vbOK, QStringLiteral("Duplicate Rate Code"));
    enter(QStringLiteral("txtRATECODE"), QStringLiteral("b"));
    EXPECT_TRUE(errors()->message(1).startsWith(QStringLiteral("Duplicate Rate Code Detected.")));
    enter(QStringLiteral("txtRATECODE"), QStringLiteral("A"));
    // A rate over the limit stays as typed, unformatted, with the error set beside it.
    enter(QStringLiteral("txtRATE12D"), QStringLiteral("1000000.1"));
    EXPECT_EQ(shown("txtRATE12D"), QStringLiteral("1000000.1"));
    EXPECT_EQ(errors()->message(5), kRateTooLarge);
    // Single precision steps by 0.0625 at this size, so 999999.99 becomes 1000000.00. That is
    // still within the limit, and "1,000,000.00" is then cut to ten characters.
    enter(QStringLiteral("txtRATE12D"), QStringLiteral("999999.99"));
    // The box holds its ten characters of the formatted rate.
    EXPECT_EQ(shown("txtRATE12D"), QStringLiteral("1,000,000."));
    // The fuel-type box was never entered: Update judges it too.
    d.answer(vbOK, QStringLiteral("Cannot Update"),
             QStringLiteral("Errors Detected: \r\n\r\nBlank Fuel Type Detected."));
    // The message lists the fuel type alone, which also shows that the corrected rate code and
    // daily rate left no error behind.
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_EQ(d.focused(), QStringLiteral("txtFUELTYPE"));
    enter(QStringLiteral("txtFUELTYPE"), QStringLiteral("x"));
    EXPECT_EQ(errors()->message(12), QStringLiteral("Invalid Fuel Type Detected.\r\nCannot Find Fuel Type: X "));
    EXPECT_EQ(rows("SCRATES", "SCRATES").size(), 1);
}

// Fuel Types keeps a one-letter code as typed ("G"); this window pads the code to two ("G "). The
// look-up compares codes as the index orders them, trailing blanks aside.
TEST_F(SubcategoryRates, AOneLetterFuelTypeKeptWithoutPaddingIsFound)
{
    addRow(rgtDb(), "FUELTYPES",
           {{"FTTAG", i16(8)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"FUELTYPE", "G"}, {"FTDESC", "Gasoline"}});
    open();
    d.key(vbKeyA);
    enter(QStringLiteral("txtRATECODE"), QStringLiteral("B"));
    enter(QStringLiteral("txtFUELTYPE"), QStringLiteral("g"));
    EXPECT_EQ(shown("txtFUELTYPE"), QStringLiteral("G "));
    EXPECT_FALSE(errors()->HasErrors());
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_FALSE(editing());
    const auto stored = rows("SCRATES", "SCRATES");
    ASSERT_EQ(stored.size(), 1);
    // The stored tag is that of the row the look-up matched: 8 for "G", not the 7 of "D ".
    EXPECT_EQ(stored[0]["FTTAG"].toInteger(), 8);
    EXPECT_EQ(stored[0]["RATECODE"].toString(), QStringLiteral("B"));
    EXPECT_EQ(d.text(QStringLiteral("lblRCNAME"), 0), QStringLiteral(" Daily"));
    EXPECT_TRUE(d.boxes().isEmpty());
}

// The counter is a 32-bit field but a rate row keeps its tag in 16 bits, so the counter can reach
// a number no row can hold. The save must then refuse and leave the entry open.
TEST_F(SubcategoryRates, ARowIsNotAddedWithoutATagOfItsOwn)
{
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(rgtDb()).openRecordset(QStringLiteral("RGTTAGS"));
        rs.edit();
        // One past 32767, the largest 16-bit value. As the counter gives out the number it holds,
        // the very next add fails.
        rs[QStringLiteral("SCDTAG")].setValue(i32(32768));
        rs.update();
        ws.close();
    }
    open();
    d.key(vbKeyA);
    enter(QStringLiteral("txtRATECODE"), QStringLiteral("A"));
    enter(QStringLiteral("txtFUELTYPE"), QStringLiteral("D"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(editing());
    EXPECT_TRUE(rows("SCRATES", "SCRATES").isEmpty());
}

// Another user adds the same code to the subcategory after this user's check passed, just before
// the add: the index lets two rows share it, so the check holds inside the save, in its own words.
TEST_F(SubcategoryRates, ACodeAnotherUserAddedJustBeforeIsRefusedInTheChecksWords)
{
    typeNewRate();
    rt::test::LockInjector injector;
    // Both this and the injector must live until the click below, because the callback captures by
    // reference and runs in the middle of the save. They are set up after the typing, so the
    // writes counted are those of the save.
    const rt::test::OtherUser other(rgtDb());
    // write 1 is this user's tag from the counter, write 2 the row
    other.beforeWrite(injector, 2, [&] {
        // Tag 90 and rate 30.00 tell their row from the one this user would have written, with tag
        // 40 and rate 45.00.
        other.add("SCRATES", {{"SCTAG", i16(3)},
                              {"RATECODE", "A"},
                              {"SCDTAG", i16(90)},
                              {"FTTAG", i16(7)},
                              {"FUELTYPE", "D "},
                              {"IHWORKING", Value::single(30.0f)},
                              {"UOM", "HR"}});
    });
    d.answer(vbOK, QStringLiteral("Cannot Update"),
             QStringLiteral("Errors Detected: \r\n\r\nDuplicate Rate Code Detected.\r\nThe Rate Code you have "
                            "entered already\r\nexists for the above Subcategory in another record."));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    // An answer still queued means an expected box never came up; the last box is printed to show
    // what came instead.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), QStringLiteral("txtRATECODE"));
    EXPECT_EQ(shown("txtIHWORKING"), QStringLiteral("45.00"));
    const auto stored = rows("SCRATES", "SCRATES");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["SCDTAG"].toInteger(), 90);
}

// Another user deletes the rate code or the fuel type the row names after their checks found them,
// just before the add lands: each check holds inside the save, in its own words, and nothing is
// stored.
struct GoneCode {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* table;
    const char* field;   // they delete the row whose field holds `value`
    Value value;
    const char* message;
    // The box that must have the focus after the refusal.
    const char* box;
};
// Found by GoogleTest through the type's namespace; without it a failure would print the struct as
// raw bytes.
void PrintTo(const GoneCode& c, std::ostream* os) { *os << c.name; }

// Each case removes just one of the two rows the typed rate depends on, so the message and the
// focus can come from that check alone. The fuel type is deleted by its tag 7, while the message
// names it by the padded code.
const GoneCode kGoneCodes[] = {
    {"RateCode", "RATECODES", "RATECODE", Value("A"), "Invalid Rate Code Detected.\r\nCannot Find Rate Code: A",
     "txtRATECODE"},
    {"FuelType", "FUELTYPES", "FTTAG", i16(7), "Invalid Fuel Type Detected.\r\nCannot Find Fuel Type: D ",
     "txtFUELTYPE"},
};

class SubcategoryRateGone : public SubcategoryRates, public ::testing::WithParamInterface<GoneCode> {};

TEST_P(SubcategoryRateGone, ACodeAnotherUserDeletedJustBeforeIsRefusedInTheChecksWords)
{
    const GoneCode& c = GetParam();
    typeNewRate();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgtDb());
    // write 1 is this user's tag from the counter, write 2 the row
    other.beforeWrite(injector, 2, [&] {
        other.remove(QString::fromLatin1(c.table), rt::test::RowAt::where(QString::fromLatin1(c.field), c.value));
    });
    d.answer(vbOK, QStringLiteral("Cannot Update"), QStringLiteral("Errors Detected: \r\n\r\n") + c.message);
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), QString::fromLatin1(c.box));
    EXPECT_EQ(shown("txtIHWORKING"), QStringLiteral("45.00"));
    // The tag was already taken in write 1, yet no rate row may follow it.
    EXPECT_TRUE(rows("SCRATES", "SCRATES").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SubcategoryRates, SubcategoryRateGone, ::testing::ValuesIn(kGoneCodes),
                         [](const ::testing::TestParamInfo<GoneCode>& info) { return std::string(info.param.name); });

TEST_F(SubcategoryRates, WithoutRateMethodTwoThePeriodRatesAreNeitherShownNorWritten)
{
    // The 77.00 daily rate is the mark to watch: method one hides that field, and the update must
    // leave it as it is.
    rateRow(5, QStringLiteral("A"), 10.0f, 77.0f);
    prepare(true);
    // Lays the window out without showing it, so the full width can be read. That window is then
    // destroyed, and open(false) builds the narrow one to compare.
    win->ensurePolished();
    const int wide = win->scaleWidth();
    win.reset();
    open(false);
    EXPECT_NEAR(wide - win->scaleWidth(), 7130, 15);   // to the pixel
    // The fuel type column closes up on the billing rate, chained as the columns are, not over it.
    auto* billing = d.get<QWidget>(QStringLiteral("lblHHOURLY"));
    // The fuel type heading starts one pixel, 15 units, inside the right edge of the billing
    // rate's heading.
    EXPECT_NEAR(rt::ui::left(d.get<QWidget>(QStringLiteral("lblHFUELTYPE"))),
                rt::ui::left(billing) + rt::ui::width(billing) - 15, 15);
    EXPECT_FALSE(d.visible(QStringLiteral("lblRATE12D"), 0));
    EXPECT_EQ(d.text(QStringLiteral("lblHHOURLY1")), QStringLiteral(" "));
    d.key(vbKeyE);
    EXPECT_FALSE(d.visible(QStringLiteral("txtRATE12D")));
    enter(QStringLiteral("txtIHWORKING"), QStringLiteral("12"));
    d.click(QStringLiteral("cmdUpdate"));
    const auto stored = rows("SCRATES", "SCRATES");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["IHWORKING"].toDouble(), 12.0);
    EXPECT_EQ(stored[0]["RATE12D"].toDouble(), 77.0);
    // An edit that leaves the rate code alone keeps the row's own unit, EA, instead of taking HR
    // from code A.
    EXPECT_EQ(stored[0]["UOM"].toString(), QStringLiteral("EA"));
}

TEST_F(SubcategoryRates, SpaceOpensTheDatedSetsOfTheRowUnderTheBar)
{
    rateRow(5, QStringLiteral("A"), 45.0f, 60.0f);
    open();
    d.key(vbKeySpace);
    auto* dated = qobject_cast<frmRGTSCD02*>(d.window());
    // The cast gives null when some other window is in front, so this must stop the test before
    // the pointer is used.
    ASSERT_NE(dated, nullptr);
    EXPECT_EQ(dated->intSCDTAG, 5);
    EXPECT_EQ(dated->strRATECODE, QStringLiteral("A"));
    EXPECT_EQ(dated->sngIHWORKING, 45.0f);
    EXPECT_EQ(dated->sngRATE12D, 60.0f);
    EXPECT_EQ(d.text(QStringLiteral("lblRCDESC")), QStringLiteral(" Hourly"));
    EXPECT_EQ(d.text(QStringLiteral("lblSCNAME")), QStringLiteral("Large Dozers"));
    // Closed first so that the driver is back on the rates window for the delete.
    dated->unload();

    // Deleting the rate row leaves its dated sets where they are.
    addRow(rgtDb(), "SCRDETAIL", {{"SCDTAG", i16(5)}, {"FDATE", "03/01/2021"}, {"LDATE", "20210301"}});
    d.answer(vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete this Rate:\r\nA Hourly"));
    d.click(QStringLiteral("CmdDelete"));
    EXPECT_TRUE(rows("SCRATES", "SCRATES").isEmpty());
    EXPECT_EQ(rows("SCRDETAIL", "SCRDETAIL").size(), 1);
}

TEST_F(SubcategoryRates, TheSubcategoryWindowOpensTheRatesOfTheSubcategoryUnderTheBar)
{
    // The other tests hand the rates window its subcategory directly. Here it is picked from a
    // list, so it needs a SUBCATS row: category tag 2 as set on the window below, and tag 3 as
    // rateRow uses.
    addRow(rgtDb(), "SUBCATS", {{"SCTAG", i16(3)}, {"CATTAG", i16(2)}, {"SUBCAT", "    D8"}, {"SCNAME", "Large Dozers"}});
    rateRow(5, QStringLiteral("A"), 45.0f, 60.0f);
    frmRGTSC01 subcategories;
    subcategories.strDATAPATH = site;
    subcategories.strUSERPATH = user;
    subcategories.lngDBTAG = 1;
    subcategories.intCONO = 1;
    subcategories.strJOBNO = QStringLiteral("   100");
    subcategories.bolRGTUSEMETHOD2 = true;
    subcategories.intCATTAG = 2;
    subcategories.strCATCODE = QStringLiteral("   DOZ");
    subcategories.strCATNAME = QStringLiteral("Dozers");
    subcategories.lngMAINHeight = 9000;
    subcategories.lngMAINWidth = 20000;
    d.show(subcategories);
    d.key(vbKeySpace);
    auto* rates = qobject_cast<frmRGTSCD01*>(d.window());
    ASSERT_NE(rates, nullptr);
    EXPECT_EQ(rates->intSCTAG, 3);
    EXPECT_EQ(d.text(QStringLiteral("lblSCNAME")), QStringLiteral("Large Dozers"));
    EXPECT_EQ(d.text(QStringLiteral("lblRATECODE"), 0), QStringLiteral("A"));
    // The rates window was opened from the subcategory window, so it is unloaded first; the other
    // is a local and must be unloaded before it goes out of scope.
    rates->unload();
    subcategories.unload();
}

}   // namespace
