// Two users on one record: a window opens a record for Edit and the user types; another user (a
// session of its own on the same files) changes or deletes the same row meanwhile; then the save.
// A change to the field typed refuses the save with the other user's value stored and the typing
// kept (a second save writes over it, the user having been told). A change to another field the
// window shows refuses it too in a window on the record binding, which then shows their value
// beside the typing for a second save that keeps both; a window that declares nothing keeps both
// at once. A row deleted meanwhile refuses the save and is not made again.

#include "classtables_fixture.h"

#include "equipment/frmRGTCC01.h"
#include "equipment/frmRGTEQU01.h"
#include "equipment/frmRGTEQU02.h"
#include "equipment/frmRGTRC01.h"
#include "equipment/frmRGTSC01.h"
#include "equipment/frmRGTSCD01.h"
#include "equipment/frmRGTSCD02.h"
#include "support/otheruser.h"

#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>
#include <memory>

using namespace eqtest;
using namespace rt::ui;
using rt::db::Recordset;
using rt::test::Row;

namespace {

enum class Other { ChangesAnotherField,
                   ChangesTheSameField,
                   DeletesTheRow };

class TwoUsers : public ClassTableTest<frmRGTCC01> {
public:
    std::unique_ptr<rt::ui::Form> form;   // the window under test when it is not the categories

    void TearDown() override
    {
        if (form && form->isLoaded()) form->unload();
        ClassTableTest::TearDown();
    }

    // ---- the windows: each seeds its row, opens it for Edit, and saves as a user does

    void seedEquipment()
    {
        addRow(rgtDb(), "EQUIPMENT", {{"EQTAG", i32(12)},  {"EQNO", "1205"},     {"MAKE", "CAT"},
                                      {"MODEL", "D6"},     {"Type", "Dozer"},    {"RNAME", "CAT, D6, Dozer"},
                                      {"Year", "2015"},    {"SERIALNO", "SN-1"}, {"CONO", i16(0)},
                                      {"JOBNO", "      "}, {"CATTAG", i16(0)},   {"SCTAG", i16(0)},
                                      {"RATECODE", " "},   {"FTTAG", i16(0)},    {"CREW", i16(5)},
                                      {"COSTCODEA", " "},  {"COSTCODEB", " "},   {"COSTCODEC", " "},
                                      {"MOBEDATE", " "},   {"DEMOBEDATE", " "},  {"EQDRIVER", " "}});
    }
    void openEquipment() { openEquipmentIn(QStringLiteral("E")); }
    void openEquipmentIn(const QString& mode)
    {
        auto* w = new frmRGTEQU02();
        form.reset(w);
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUpdateMode = mode;
        w->lngEQTAG = 12;
        otherUser("EQUIPMENT", "EQNO", {Value("1205")}, [w](Recordset& rs) { w->strEQUBookmark = rs.bookmark(); });
        d.show(*w);
    }
    void saveEquipment()
    {
        d.key(vbKeyTab);
        d.key(vbKeyU, vbAltMask);
    }

    bool recordOpen() const { return form->isLoaded(); }
    bool entryOpen() const { return editing(); }

    void openEquipmentList()
    {
        auto* w = new frmRGTEQU01();
        form.reset(w);
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        d.show(*w);
        d.key(vbKeyC);
    }
    void saveCrew() { d.type(QStringLiteral("\r")); }
    bool crewOpen() const { return d.visible(QStringLiteral("txtCREW")); }

    void seedCategory() { category(3, "    AB", "Loaders"); }
    void openCategories()
    {
        open();
        d.key(vbKeyE);
    }
    void saveInGrid()
    {
        d.key(vbKeyTab);
        d.click("cmdUpdate");
    }

    void seedRates()
    {
        addRow(rgtDb(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Hourly"}, {"UOM", "HR"}});
        addRow(rgtDb(), "FUELTYPES",
               {{"FTTAG", i16(7)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"FUELTYPE", "D "}, {"FTDESC", "Diesel"}});
        Row rates;
        for (const char* f : {"IHWORKING", "MARKUP", "HOURLY", "RATE12D", "RATE12W", "RATE12M", "RATE24D", "RATE24W",
                              "RATE24M", "STANDBY"})
            rates.append({QString::fromLatin1(f), Value::single(10.0f)});
        Row row{{"SCTAG", i16(3)}, {"RATECODE", "A"},  {"SCDTAG", i16(5)},
                {"FTTAG", i16(7)}, {"FUELTYPE", "D "}, {"ETYPE", QString(16, u' ')},
                {"UOM", "HR"}};
        addRow(rgtDb(), "SCRATES", row + rates);
        const Row set{{"SCDTAG", i16(5)}, {"FDATE", "03/01/2021"}, {"LDATE", "20210301"}};
        addRow(rgtDb(), "SCRDETAIL", set + rates);
    }
    template <class W>
    W* siteWindow()
    {
        auto* w = new W();
        form.reset(w);
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->strMODULEID = QStringLiteral("E");
        w->lngDBTAG = 1;
        return w;
    }
    template <class W>
    W* rateWindow()
    {
        auto* w = siteWindow<W>();
        w->bolRGTUSEMETHOD2 = true;
        w->strCATCODE = QStringLiteral("   DOZ");
        w->strCATNAME = QStringLiteral("Dozers");
        w->strSUBCAT = QStringLiteral("    D8");
        w->strSCNAME = QStringLiteral("Large Dozers");
        return w;
    }
    void openSubcategoryRates() { subcategoryRates(true); }
    void subcategoryRates(bool method2)
    {
        auto* w = rateWindow<frmRGTSCD01>();
        w->bolRGTUSEMETHOD2 = method2;
        w->intCONO = 1;
        w->strJOBNO = QStringLiteral("   100");
        w->intSCTAG = 3;
        w->lngMAINHeight = 9000;
        w->lngMAINWidth = 20000;
        d.show(*w);
        d.key(vbKeyE);
    }
    // The same rates for a job priced by rate method 1: the day, week and month rates neither shown
    // nor written.
    void openSubcategoryRatesByMethodOne() { subcategoryRates(false); }
    void seedSubcategory()
    {
        category(1, "   DOZ", "Dozers");
        category(2, "   LDR", "Loaders");
        subcategory(11, 1, "    D8", "Large Dozers");
    }
    void openSubcategories()
    {
        auto* w = new frmRGTSC01();
        form.reset(w);
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->intCONO = 1;
        w->strCONO = QStringLiteral(" 1");
        w->strJOBNO = QStringLiteral("   100");
        w->intCATTAG = 1;
        w->strCATCODE = QStringLiteral("   DOZ");
        w->strCATNAME = QStringLiteral("Dozers");
        d.show(*w);
        d.key(vbKeyE);
    }
    void openRateCodes()
    {
        d.show(*siteWindow<frmRGTRC01>());
        d.key(vbKeyE);
    }
    void openRatesByDate()
    {
        auto* w = rateWindow<frmRGTSCD02>();
        w->intSCDTAG = 5;
        w->strRATECODE = QStringLiteral("A");
        d.show(*w);
        d.key(vbKeyE);
    }

    // ---- the other user: a session of its own, on the row the keys find
    void otherUser(const char* table, const char* index, const QList<Value>& keys,
                   const std::function<void(Recordset&)>& act) const
    {
        they().on(QString::fromLatin1(table), rt::test::RowAt::key(QString::fromLatin1(index), keys), act);
    }
    void theySet(const char* table, const char* index, const QList<Value>& keys, const Row& values) const
    {
        they().change(QString::fromLatin1(table), rt::test::RowAt::key(QString::fromLatin1(index), keys), values);
    }
    // Their save of equipment 1205.
    void theySetPiece(const Row& values) const { theySet("EQUIPMENT", "EQNO", {Value("1205")}, values); }
    rt::test::OtherUser they() const { return rt::test::OtherUser(rgtDb()); }
    QList<RowMap> stored(const char* table, const char* index) const { return rows(table, index); }
};

class TwoUsersTest : public TwoUsers, public ::testing::WithParamInterface<std::tuple<int, Other>> {};

struct Window {
    const char* name;
    void (TwoUsers::*seed)();
    void (TwoUsers::*open)();              // opens the window and begins the edit
    void (TwoUsers::*save)();              // leaves the box typed in and saves
    bool (TwoUsers::*stillOpen)() const;   // the record still open for Edit
    const char* table;
    const char* index;
    QList<Value> keys;
    const char* box;   // the user types here
    const char* typed;
    const char* shown;          // the box after it was left
    const char* field;          // ... which is stored here
    const char* storedTyping;   // as stored (the field's text, trimmed)
    const char* theirField;     // another field, which the other user changes
    Value theirs;
    Value theirsInOurs;   // the other user's value of our field
    const char* what;     // the record as the messages name it
};

QString trimmedText(const Value& v) { return v.toString().trimmed(); }

const Window kWindows[] = {
    {"EquipmentRecord",
     &TwoUsers::seedEquipment,
     &TwoUsers::openEquipment,
     &TwoUsers::saveEquipment,
     &TwoUsers::recordOpen,
     "EQUIPMENT",
     "EQNO",
     {Value("1205")},
     "txtMAKE",
     "Komatsu",
     "Komatsu",
     "MAKE",
     "Komatsu",
     "SERIALNO",
     Value("SN-2"),
     Value("Volvo"),
     "Equipment 1205"},
    {"EquipmentListCrew",
     &TwoUsers::seedEquipment,
     &TwoUsers::openEquipmentList,
     &TwoUsers::saveCrew,
     &TwoUsers::crewOpen,
     "EQUIPMENT",
     "EQNO",
     {Value("1205")},
     "txtCREW",
     "7",
     "7",
     "CREW",
     "7",
     "MAKE",
     Value("Volvo"),
     i16(9),
     "Equipment 1205"},
    {"Categories",
     &TwoUsers::seedCategory,
     &TwoUsers::openCategories,
     &TwoUsers::saveInGrid,
     &TwoUsers::entryOpen,
     "CATCODES",
     "CATTAG",
     {i16(3)},
     "txtCATNAME",
     "Big loaders",
     "Big loaders",
     "CATNAME",
     "Big loaders",
     "CATCODE",
     Value("    AC"),
     Value("Wheel loaders"),
     "Category code AB"},
    {"SubcategoryRates",
     &TwoUsers::seedRates,
     &TwoUsers::openSubcategoryRates,
     &TwoUsers::saveInGrid,
     &TwoUsers::entryOpen,
     "SCRATES",
     "SCRATES",
     {i16(3), Value("A")},
     "txtRATE24D",
     "65",
     "65.00",
     "RATE24D",
     "65",
     "RATE24W",
     Value::single(70.0f),
     Value::single(80.0f),
     "Rate code A of subcategory D8"},
    {"RatesByDate",
     &TwoUsers::seedRates,
     &TwoUsers::openRatesByDate,
     &TwoUsers::saveInGrid,
     &TwoUsers::entryOpen,
     "SCRDETAIL",
     "SCRDETAIL",
     {i16(5), Value("20210301")},
     "txtRATE12D",
     "65",
     "65.000",
     "RATE12D",
     "65",
     "RATE12W",
     Value::single(70.0f),
     Value::single(80.0f),
     "The rates from 03/01/2021 of rate code A of subcategory D8"},
};

// The windows on the record binding: the box that shows their field, their value as it shows
// there, and the label the refusal names it by; the others declare nothing and keep both at once.
struct TheirBox {
    const char* window;
    const char* box;
    const char* shown;
    const char* label;
};
const TheirBox kTheirBoxes[] = {
    {"EquipmentRecord", "txtSERIALNO", "SN-2", "Serial Number"},
    {"Categories", "txtCATCODE", "AC", "Category Code"},
    {"SubcategoryRates", "txtRATE24W", "70.00", "Weekly"},
    {"RatesByDate", "txtRATE12W", "70.00", "Weekly"},
};
const TheirBox* theirBoxOf(const Window& w)
{
    for (const TheirBox& b : kTheirBoxes)
        if (QLatin1String(b.window) == QLatin1String(w.name)) return &b;
    return nullptr;
}

TEST_P(TwoUsersTest, ASaveNeverWritesOverAnotherUsersChangeNorMakesADeletedRowAgain)
{
    const Window& w = kWindows[std::get<0>(GetParam())];
    const Other other = std::get<1>(GetParam());
    (this->*w.seed)();
    (this->*w.open)();
    d.type(w.box, w.typed);
    otherUser(w.table, w.index, w.keys, [&](Recordset& rs) {
        if (other == Other::DeletesTheRow) {
            rs.remove();
            return;
        }
        rs.edit();
        if (other == Other::ChangesAnotherField)
            rs[QString::fromLatin1(w.theirField)].setValue(w.theirs);
        else
            rs[QString::fromLatin1(w.field)].setValue(w.theirsInOurs);
        rs.update();
    });
    const TheirBox* theirBox = theirBoxOf(w);
    if (other == Other::ChangesTheSameField || (other == Other::ChangesAnotherField && theirBox))
        d.answer(vbOK, "Changed by Another User");
    if (other == Other::DeletesTheRow) d.answer(vbOK, "Deleted by Another User");
    (this->*w.save)();

    auto stillOpen = [&] { return (this->*w.stillOpen)(); };
    QList<RowMap> now = stored(w.table, w.index);
    if (other == Other::ChangesAnotherField && theirBox) {
        EXPECT_TRUE(d.lastBox().text.startsWith(QString::fromLatin1(w.what) +
                                                " was changed by another user since you opened it: they changed " +
                                                QString::fromLatin1(theirBox->label) + "."))
            << d.lastBox().text.toStdString();
        // Refused: the window shows their value beside the typing, nothing of it stored; saved
        // again as it shows, both changes stand.
        ASSERT_TRUE(stillOpen());
        EXPECT_EQ(d.text(w.box).trimmed(), w.shown);
        EXPECT_EQ(d.text(theirBox->box).trimmed(), theirBox->shown);
        ASSERT_EQ(now.size(), 1);
        EXPECT_NE(trimmedText(now[0][w.field]), w.storedTyping);
        (this->*w.save)();
        now = stored(w.table, w.index);
    }
    if (other == Other::ChangesAnotherField) {
        ASSERT_EQ(now.size(), 1);
        EXPECT_EQ(trimmedText(now[0][w.field]), w.storedTyping);
        EXPECT_EQ(now[0][w.theirField].toString(), w.theirs.toString());
        EXPECT_FALSE(stillOpen());
        return;
    }
    EXPECT_TRUE(d.lastBox().text.startsWith(QString::fromLatin1(w.what))) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.lastBox().icon(), vbExclamation);
    // Refused: the window stays open with the typing in its box.
    ASSERT_TRUE(stillOpen());
    EXPECT_EQ(d.text(w.box).trimmed(), w.shown);
    if (other == Other::DeletesTheRow) {
        EXPECT_TRUE(now.isEmpty());
        return;
    }
    ASSERT_EQ(now.size(), 1);
    EXPECT_EQ(now[0][w.field].toString(), w.theirsInOurs.toString());
    // Saved again, the user having been told: the typing goes over theirs.
    (this->*w.save)();
    EXPECT_EQ(trimmedText(stored(w.table, w.index).value(0)[w.field]), w.storedTyping);
    EXPECT_FALSE(stillOpen());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Other>>& info)
{
    static const char* const others[] = {"TheyChangeAnotherField", "TheyChangeTheSameField", "TheyDeleteTheRow"};
    return std::string(kWindows[std::get<0>(info.param)].name) + "_" + others[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Windows, TwoUsersTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kWindows))),
                                            ::testing::Values(Other::ChangesAnotherField, Other::ChangesTheSameField,
                                                              Other::DeletesTheRow)),
                         caseName);

// ---- Equipment Information judged on the row another user left ------------------------------

// Another user saves the piece while it is edited: the save is refused when they changed a field
// the window shows or computes from, the window then shows theirs beside the typing, and the next
// Update checks and writes what it shows.
struct EquipmentCase {
    const char* name;
    const char* box;   // the user types here, and leaves the box
    const char* typed;
    Row theirs;   // what the other user saves meanwhile
    const char* named;
    QList<QPair<const char*, const char*>> shown;   // the boxes after the refusal
    const char* refusal;                            // the title of the second Update's refusal (null: saved)
    Row stored;                                     // the piece after the second Update
};

void PrintTo(const EquipmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class EquipmentTwoUsersTest : public TwoUsers, public ::testing::WithParamInterface<EquipmentCase> {};

const EquipmentCase kEquipmentCases[] = {
    {"ASubcategoryPickedForTheCategoryTheyMovedItFrom",
     "txtSUBCAT",
     "d8",
     {{"CATTAG", i16(2)}, {"SCTAG", i16(0)}},
     "they changed Category Code.",
     {{"txtCATCODE", "LDR"}, {"txtSUBCAT", "D8"}},
     "Invalid Subcategory",
     {{"CATTAG", i16(2)}, {"SCTAG", i16(0)}}},
    {"AModelTypedBesideTheMakeTheySaved",
     "txtMODEL",
     "D8T",
     {{"MAKE", "Komatsu"}},
     "they changed Make.",
     {{"txtMAKE", "Komatsu"}, {"txtMODEL", "D8T"}},
     nullptr,
     {{"MAKE", "Komatsu"}, {"MODEL", "D8T"}, {"RNAME", "Komatsu, D8T, Dozer"}}},
    // A rate code is one of the company's: typed for the company they moved the piece from.
    {"ARateCodeTypedForTheCompanyTheyMovedItFrom",
     "txtRATECODE",
     "b",
     {{"CONO", i16(2)}},
     "they changed Company Number.",
     {{"txtCONO", "2"}, {"txtRATECODE", "B"}},
     "Invalid Rate Code",
     {{"CONO", i16(2)}, {"RATECODE", ""}}},
};

TEST_P(EquipmentTwoUsersTest, ASaveIsJudgedOnThePieceAsAnotherUserLeftIt)
{
    const EquipmentCase& c = GetParam();
    seedEquipment();
    category(1, "   DOZ", "Dozers");
    category(2, "   LDR", "Loaders");
    subcategory(11, 1, "    D8", "Large Dozers");
    subcategory(21, 2, "    L1", "Small Loaders");
    addRow(rgtDb(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "B"}, {"RCNAME", "Daily"}, {"UOM", "DY"}});
    theySetPiece({{"CONO", i16(1)}, {"JOBNO", QStringLiteral("   100")}, {"CATTAG", i16(1)}});
    openEquipment();
    EXPECT_EQ(d.text("txtCATCODE").trimmed(), "DOZ");
    d.type(QLatin1String(c.box), QLatin1String(c.typed));
    d.key(vbKeyTab);
    theySetPiece(c.theirs);
    d.answer(vbOK, "Changed by Another User");
    d.key(vbKeyU, vbAltMask);
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.lastBox().text.startsWith(
        QStringLiteral("Equipment 1205 was changed by another user since you opened it: ") + QLatin1String(c.named)))
        << d.lastBox().text.toStdString();
    ASSERT_TRUE(recordOpen());
    for (const auto& [box, text] : c.shown) EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text)) << box;
    d.clearBoxes();
    if (c.refusal) d.answer(vbOK, c.refusal);
    d.key(vbKeyU, vbAltMask);
    if (c.refusal) {
        ASSERT_EQ(d.boxes().size(), 1);
        EXPECT_TRUE(recordOpen());
        EXPECT_EQ(d.focused(), QLatin1String(c.box));
    } else {
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        EXPECT_FALSE(recordOpen());
    }
    const RowMap now = stored("EQUIPMENT", "EQNO").value(0);
    for (const auto& [field, value] : c.stored)
        EXPECT_EQ(now[field].toString().trimmed(), value.toString()) << field.toStdString();
}

std::string equipmentCaseName(const ::testing::TestParamInfo<EquipmentCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Record, EquipmentTwoUsersTest, ::testing::ValuesIn(kEquipmentCases), equipmentCaseName);

// Codes typed while another user stored others: after the refusal the names beside the typed
// codes describe them, not the codes the other user stored.
TEST_F(TwoUsers, AfterARefusalTheNamesBesideTypedCodesDescribeThem)
{
    seedEquipment();
    category(1, "   DOZ", "Dozers");
    category(3, "  HAUL", "Haul Trucks");
    subcategory(12, 1, "    D6", "Medium Dozers");
    subcategory(31, 3, "  AT25", "25-Ton Articulated Trucks");
    subcategory(32, 3, "  AT30", "30-Ton Articulated Trucks");
    theySetPiece({{"CONO", i16(1)}, {"JOBNO", QStringLiteral("   100")}, {"CATTAG", i16(3)}, {"SCTAG", i16(31)}});
    openEquipment();
    EXPECT_EQ(d.text("lblCATNAME").trimmed(), "Haul Trucks");
    d.type("txtCATCODE", "doz");
    d.key(vbKeyTab);
    d.type("txtSUBCAT", "d6");
    d.key(vbKeyTab);
    EXPECT_EQ(d.text("lblSCNAME").trimmed(), "Medium Dozers");
    theySetPiece({{"SCTAG", i16(32)}});
    d.answer(vbOK, "Changed by Another User");
    d.key(vbKeyU, vbAltMask);
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Sub Code."))) << d.lastBox().text.toStdString();
    ASSERT_TRUE(recordOpen());
    EXPECT_EQ(d.text("txtCATCODE").trimmed(), "DOZ");
    EXPECT_EQ(d.text("txtSUBCAT").trimmed(), "D6");
    EXPECT_EQ(d.text("lblCATNAME").trimmed(), "Dozers");
    EXPECT_EQ(d.text("lblSCNAME").trimmed(), "Medium Dozers");
    // saved again: the codes as shown
    d.clearBoxes();
    d.key(vbKeyU, vbAltMask);
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const RowMap now = stored("EQUIPMENT", "EQNO").value(0);
    EXPECT_EQ(now["CATTAG"].toLong(), 1);
    EXPECT_EQ(now["SCTAG"].toLong(), 12);
}

// ---- list entries judged on the row another user left ---------------------------------------

// A row edited in place: the boxes typed into, each left with Tab; another user's save meanwhile
// (none: the entry is saved alone); then Update, and after the refusal Update again.
struct EntryCase {
    std::string name;
    void (TwoUsers::*seed)();
    void (TwoUsers::*open)();
    const char* table;
    const char* index;
    QList<Value> keys;
    Row before;   // the row as it stands when the window opens it
    QList<QPair<const char*, const char*>> typed;
    Row theirs;
    const char* named;                               // the refusal: "... they changed " + named
    QList<QPair<const char*, const char*>> shown;    // the boxes after the refusal
    QList<QPair<const char*, const char*>> stored;   // the row at the end, fields as texts
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntryTwoUsersTest : public TwoUsers, public ::testing::WithParamInterface<EntryCase> {};

const Row kMarkedUp{
    {"IHWORKING", Value::single(10.0f)}, {"MARKUP", Value::single(10.0f)}, {"HOURLY", Value::single(11.0f)}};
const Row kTheirInHouse{{"IHWORKING", Value::single(20.0f)}, {"HOURLY", Value::single(22.0f)}};

// The two rate windows judged alike.
struct RateWindowOf {
    const char* name;
    void (TwoUsers::*open)();
    const char* table;
    QList<Value> keys;
};
const RateWindowOf kRateWindows[] = {
    {"SubcategoryRates", &TwoUsers::openSubcategoryRates, "SCRATES", {i16(3), Value("A")}},
    {"RatesByDate", &TwoUsers::openRatesByDate, "SCRDETAIL", {i16(5), Value("20210301")}},
};

std::vector<EntryCase> entryCases()
{
    std::vector<EntryCase> cases;
    for (const RateWindowOf& w : kRateWindows) {
        const std::string name = w.name;
        // a rate shown rounded ("65.13") and left alone stays as stored
        cases.push_back({name + "RoundedRateLeftAlone",
                         &TwoUsers::seedRates,
                         w.open,
                         w.table,
                         w.table,
                         w.keys,
                         {{"RATE24D", Value::single(65.125f)}},
                         {{"txtRATE12D", "65"}},
                         {},
                         nullptr,
                         {},
                         {{"RATE24D", "65.125"}, {"RATE12D", "65"}}});
        // the mark-up typed, their in-house rate: the billing rate follows both
        cases.push_back(
            {name + "BillingRateFollowsTheirInHouseRate",
             &TwoUsers::seedRates,
             w.open,
             w.table,
             w.table,
             w.keys,
             {{"IHWORKING", Value::single(10.0f)}, {"MARKUP", Value::single(10.0f)}, {"HOURLY", Value::single(11.0f)}},
             {{"txtMARKUP", "20"}},
             {{"IHWORKING", Value::single(20.0f)}, {"HOURLY", Value::single(22.0f)}},
             "I/H Rate",
             {{"txtIHWORKING", "20.00"}, {"txtMARKUP", "20.0"}, {"txtHOURLY", "24.00"}},
             {{"IHWORKING", "20"}, {"MARKUP", "20"}, {"HOURLY", "24"}}});
    }
    // rate method 1: their day rate, which the window neither shows nor writes, stands beside the
    // mark-up typed
    cases.push_back({"SubcategoryRatesByMethodOneKeepTheirDayRate",
                     &TwoUsers::seedRates,
                     &TwoUsers::openSubcategoryRatesByMethodOne,
                     "SCRATES",
                     "SCRATES",
                     {i16(3), Value("A")},
                     {},
                     {{"txtMARKUP", "20"}},
                     {{"RATE24D", Value::single(99.0f)}},
                     nullptr,
                     {},
                     {{"RATE24D", "99"}, {"MARKUP", "20"}, {"RATE24W", "10"}}});
    // a subcategory code checked in its category, which they changed: told, and stored in the
    // category it was checked in
    cases.push_back({"SubcategoryCodeTypedWhileTheyMovedItToAnotherCategory",
                     &TwoUsers::seedSubcategory,
                     &TwoUsers::openSubcategories,
                     "SUBCATS",
                     "SCTAG",
                     {i16(11)},
                     {},
                     {{"txtSUBCAT", "d9"}},
                     {{"CATTAG", i16(2)}},
                     "Category Code",
                     {{"txtSUBCAT", "D9"}},
                     {{"CATTAG", "1"}, {"SUBCAT", "D9"}}});
    // a rate code's unit typed beside the description they changed
    cases.push_back({"RateCodeUnitTypedBesideTheirDescription",
                     &TwoUsers::seedRates,
                     &TwoUsers::openRateCodes,
                     "RATECODES",
                     "RATECODES",
                     {i16(1), Value("A")},
                     {},
                     {{"txtUOM", "day"}},
                     {{"RCNAME", "Per hour"}},
                     "Description",
                     {{"txtRCNAME", "Per hour"}, {"txtUOM", "DAY"}},
                     {{"RCNAME", "Per hour"}, {"UOM", "DAY"}}});
    return cases;
}

TEST_P(EntryTwoUsersTest, AnEntryIsSavedAsItShowsAndNeverWritesWhatNoUserTyped)
{
    const EntryCase& c = GetParam();
    (this->*c.seed)();
    if (!c.before.isEmpty()) theySet(c.table, c.index, c.keys, c.before);
    (this->*c.open)();
    for (const auto& [box, text] : c.typed) {
        d.type(QLatin1String(box), QLatin1String(text));
        d.key(vbKeyTab);
    }
    if (!c.theirs.isEmpty()) theySet(c.table, c.index, c.keys, c.theirs);
    if (c.named) d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdate");
    if (c.named) {
        EXPECT_NE(
            d.lastBox().text.indexOf(QStringLiteral(" was changed by another user since you opened it: they changed ") +
                                     QLatin1String(c.named)),
            -1)
            << d.lastBox().text.toStdString();
        ASSERT_TRUE(entryOpen());
        for (const auto& [box, text] : c.shown)
            EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text)) << box;
        d.click("cmdUpdate");
    }
    EXPECT_FALSE(entryOpen());
    const QList<RowMap> now = stored(c.table, c.index);
    ASSERT_EQ(now.size(), 1);
    for (const auto& [field, text] : c.stored)
        EXPECT_EQ(now[0][QLatin1String(field)].toString().trimmed(), QLatin1String(text)) << field;
}

std::string entryCaseName(const ::testing::TestParamInfo<EntryCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTwoUsersTest, ::testing::ValuesIn(entryCases()), entryCaseName);

// Another user saves the piece while "OK to Delete?" is up: nothing is deleted, the box names what
// they changed as the window labels it (not the description it computes), and the window stays,
// showing their piece.
TEST_F(TwoUsers, ADeleteConfirmedOverAnotherUsersChangeIsRefusedAndShowsTheirs)
{
    seedEquipment();
    openEquipmentIn(QStringLiteral("D"));
    rt::test::OtherUser::atBox(d, "Confirm Delete.",
                               [&] { theySetPiece({{"MAKE", Value("Volvo")}, {"RNAME", Value("Volvo, D6, Dozer")}}); });
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdate");
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_TRUE(d.lastBox().text.startsWith(
        QStringLiteral("Equipment 1205 was changed by another user since you opened it: they changed Make.\r\n")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(recordOpen());
    EXPECT_EQ(d.text("txtMAKE").trimmed(), "Volvo");
    EXPECT_EQ(stored("EQUIPMENT", "EQNO").value(0)["MAKE"].toString(), "Volvo");
}

TEST_F(TwoUsers, ADeleteOfEquipmentThatAnotherUserDeletedMeanwhileSaysSo)
{
    seedEquipment();
    auto* w = new frmRGTEQU02();
    form.reset(w);
    w->strDATAPATH = site;
    w->strUSERPATH = user;
    w->strUpdateMode = QStringLiteral("D");
    w->lngEQTAG = 12;
    otherUser("EQUIPMENT", "EQNO", {Value("1205")}, [w](Recordset& rs) { w->strEQUBookmark = rs.bookmark(); });
    d.show(*w);
    they().remove("EQUIPMENT", rt::test::RowAt::key("EQNO", Value("1205")));
    d.answer(vbOK, "Deleted by Another User", "Equipment 1205 was deleted by another user since you opened it.");
    d.click("cmdUpdate");
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(w->lngEQTAG, -1);   // the list shows it gone
    EXPECT_TRUE(stored("EQUIPMENT", "EQNO").isEmpty());
}

}   // namespace
