// The equipment upload: rows of a workbook staged with their cells converted and checked against
// the job site's tables, then added to the equipment master or replacing it.

#include "admin_fixture.h"

#include "admin/frmRGTUTILFILLEQ.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QLineEdit>

#include <map>
#include <memory>

using namespace admintest;
using namespace rt::ui;

namespace {

// A workbook row: the cells by column (1 to 12); a column left out is an empty cell.
using Cells = std::map<int, Value>;

class EquipmentUpload : public AdminTest {
protected:
    std::unique_ptr<frmRGTUTILFILLEQ> win;
    QString book = QDir(pf.folder(QStringLiteral("books"))).filePath(QStringLiteral("equipment.xlsx"));

    void SetUp() override
    {
        AdminTest::SetUp();
        makeDb(QStringLiteral("CVLSYS"));
        addRow(db(QStringLiteral("CVLSYS")), "SYSSETTINGS", {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", i16(8)}});
        addRow(rgt(), "RGTTAGS", {{"EQTAG", i32(41)}, {"CATTAG", i32(10)}, {"SCTAG", i32(20)}});
        addRow(rgt(), "CATCODES", {{"CATTAG", i16(3)}, {"CONO", i16(1)}, {"JOBNO", "     100"}, {"CATCODE", "    AB"}});
        addRow(rgt(), "FUELTYPES", {{"FTTAG", i16(5)}, {"CONO", i16(1)}, {"JOBNO", "     100"}, {"FUELTYPE", "D "}});
        addRow(rgt(), "FUELTYPES", {{"FTTAG", i16(6)}, {"CONO", i16(1)}, {"JOBNO", "     100"}, {"FUELTYPE", "DI"}});
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // Rows from row 2 on (row 1 holds headings).
    void workbook(const QList<Cells>& rows) const
    {
        rt::workbook::Workbook wb;
        rt::workbook::Worksheet& sheet = wb.addSheet();
        sheet.setCell(1, 1, Value("Equipment"));
        for (int r = 0; r < rows.size(); ++r)
            for (const auto& [col, value] : rows[r]) sheet.setCell(r + 2, col, value);
        ASSERT_TRUE(wb.save(book).ok());
    }
    // A row of company 1, job 100, with nothing to look up, changed by `changes`.
    static Cells item(const QString& eqno, const Cells& changes = {})
    {
        Cells cells{{1, Value(eqno)}, {2, Value("CAT")}, {7, Value(1.0)}, {8, Value("100")}};
        for (const auto& [col, value] : changes) cells[col] = value;
        return cells;
    }
    void open()
    {
        win = std::make_unique<frmRGTUTILFILLEQ>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        d.show(*win);
    }
    // Names the workbook and rows, then clicks Upload.
    void stage(int first, int last)
    {
        d.get<QLineEdit>("txtSSNAME")->setText(book);
        d.get<QLineEdit>("txtBROW")->setText(QString::number(first));
        d.get<QLineEdit>("txtEROW")->setText(QString::number(last));
        d.click("cmdUpload");
    }
    QList<RowMap> staged() const { return rowsOf(userDb(), "RGTEQUIPTEMP"); }
    QStringList master() const
    {
        QStringList out;
        for (const RowMap& r : rowsOf(rgt(), "EQUIPMENT"))
            out << r["EQTAG"].toString() + "|" + r["EQNO"].toString().trimmed();
        return out;
    }
    int counter(const char* field) const { return rowsOf(rgt(), "RGTTAGS")[0][QString::fromLatin1(field)].toLong(); }
};

// ---- the cell conversions -----------------------------------------------------------------------

struct CellCase {
    const char* name;
    Cells cells;
    const char* field;
    const char* staged;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellConversions : public EquipmentUpload, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellConversions, StageTheRowAsTheColumnsSay)
{
    workbook({item("E1", GetParam().cells)});
    open();
    stage(2, 2);
    ASSERT_EQ(staged().size(), 1);
    EXPECT_EQ(staged()[0][QString::fromLatin1(GetParam().field)].toString(), QString::fromUtf8(GetParam().staged));
    EXPECT_TRUE(d.visible("cmdAdd"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CellConversions,
    ::testing::Values(
        CellCase{"CategoryKeyFormatted", {{9, Value("ab")}}, "CATCODE", "    AB"},
        CellCase{"CategoryFoundUnderTheFormattedJob", {{9, Value("ab")}}, "CATTAG", "3"},
        CellCase{"FuelOneLetter", {{12, Value("d")}}, "FUELTYPE", "D "},
        CellCase{"FuelOneLetterFound", {{12, Value("d")}}, "FTTAG", "5"},
        CellCase{"FuelWordCut", {{12, Value("diesel")}}, "FUELTYPE", "DI"},
        CellCase{"CompanyHalfToEven", {{7, Value(12.5)}}, "CONO", "12"},
        CellCase{"CompanyHalfUpToEven", {{7, Value(13.5)}}, "CONO", "14"},
        CellCase{"CompanyEmpty", {{7, Value()}}, "CONO", "0"},
        CellCase{"CompanyAsText", {{7, Value(" 7 ")}}, "CONO", "7"},
        CellCase{"DescriptionWithoutModel", {{2, Value("M")}, {4, Value("T")}}, "RNAME", "M, T"},
        CellCase{"DescriptionOfAll", {{2, Value(" M ")}, {3, Value("X")}, {4, Value("T")}}, "RNAME", "M, X, T"},
        CellCase{"DescriptionEmpty", {{2, Value()}}, "RNAME", ""},
        CellCase{"EquipmentNumberTrimmedInCapitals", {{1, Value("  ab-1 ")}}, "EQNO", "AB-1"},
        CellCase{"EquipmentNumberCut", {{1, Value("abcdefghijklmno")}}, "EQNO", "ABCDEFGHIJKL"},
        CellCase{"YearCut", {{5, Value(20051.0)}}, "Year", "2005"},
        CellCase{"JobInTheSiteForm", {{8, Value(123.0)}}, "JOBNO", "     123"},
        CellCase{"RateCodeAsRead", {{11, Value("h")}}, "RATECODE", "h"},
        CellCase{"TagFromTheCounter", {}, "EQTAG", "41"}));

TEST_F(EquipmentUpload, RowsScrollThroughTheListAndTheDescriptionFollowsTheBar)
{
    QList<Cells> rows;
    for (int n = 1; n <= 10; ++n)
        rows << item(QStringLiteral("E%1").arg(n), {{3, Value(QStringLiteral("MODEL%1").arg(n))}});
    workbook(rows);
    open();
    stage(2, 11);
    ASSERT_EQ(staged().size(), 10);
    EXPECT_EQ(d.text("lblCOMMENTS"), "Please Verify List of New Items Prior to Uploading to Equipment List.");
    EXPECT_EQ(d.text("cmdCancel"), "E&xit");
    EXPECT_FALSE(d.visible("cmdUpload"));
    // The list shows the staged rows from the first.
    EXPECT_EQ(d.text("lblTAG", 0), "    41");
    EXPECT_EQ(d.text("lblEQNOS", 0), "E1");
    EXPECT_EQ(d.text("lblCONOS", 0), "1");
    EXPECT_EQ(d.text("lblRNAME"), " CAT, MODEL1");
    d.key(vbKeyDown);
    EXPECT_EQ(d.text("lblRNAME"), " CAT, MODEL2");
    d.key(vbKeyEnd);
    EXPECT_EQ(d.text("lblEQNOS", 0), "E10");
    EXPECT_EQ(d.text("lblMAKES", 1), " End of List.");
}

// ---- the questions of a row ---------------------------------------------------------------------

TEST_F(EquipmentUpload, AMissingCategoryAndSubcategoryAreAddedWithNewTags)
{
    workbook({item("E1", {{9, Value("zz")}, {10, Value("s1")}})});
    open();
    d.answer(vbYes, "Invalid Category Code", "Cannot Find Category Code:     ZZ\r\n\r\nOK to Continue?");
    d.answer(vbYes, "Add Category?", "OK to Add New Category to Table?");
    d.answer(vbYes, "Invalid Subcategory", "Cannot Find Category/Subategory Pair:     ZZ/    S1\r\n\r\nOK to Continue?");
    d.answer(vbYes, "Add Subcategory?", "OK to Add New Subcategory to Table?");
    stage(2, 2);
    EXPECT_EQ(d.pending(), 0);
    const auto categories = rowsOf(rgt(), "CATCODES");
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories[1]["CATTAG"].toLong(), 10);
    EXPECT_EQ(categories[1]["JOBNO"].toString(), "     100");
    EXPECT_EQ(categories[1]["CATNAME"].toString(), "Edit Desc. for:     ZZ");
    const auto subcategories = rowsOf(rgt(), "SUBCATS");
    ASSERT_EQ(subcategories.size(), 1);
    EXPECT_EQ(subcategories[0]["CATTAG"].toLong(), 10);
    EXPECT_EQ(subcategories[0]["SCTAG"].toLong(), 20);
    ASSERT_EQ(staged().size(), 1);
    EXPECT_EQ(staged()[0]["CATTAG"].toLong(), 10);
    EXPECT_EQ(staged()[0]["SCTAG"].toLong(), 20);
}

TEST_F(EquipmentUpload, DecliningTheFirstRowEndsTheRunWithAnEmptyListThatCanStillBeUploaded)
{
    workbook({item("E1", {{12, Value("zz")}}), item("E2")});
    open();
    d.answer(vbNo, "Invalid Fuel Type", "Cannot Find Fuel Type: ZZ\r\n\r\nOK to Continue?");
    // The rows left unread are told, not dropped without a word.
    d.answer(vbOK, "Upload Stopped",
             "Row 2 of the Spreadsheet was not Staged, and the Upload Stopped There.\r\n"
             "1 Later Row (3 to 3) was not Read.");
    stage(2, 3);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(staged().isEmpty());
    EXPECT_EQ(d.text("lblMAKES", 0), " List is Empty.");
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_TRUE(d.visible("cmdReplace"));
}

TEST_F(EquipmentUpload, AFuelTypeNotFoundAnsweredYesKeepsItsCodeWithoutTag)
{
    workbook({item("E1", {{12, Value("zz")}})});
    open();
    d.answer(vbYes, "Invalid Fuel Type");
    stage(2, 2);
    ASSERT_EQ(staged().size(), 1);
    EXPECT_EQ(staged()[0]["FUELTYPE"].toString(), "ZZ");
    EXPECT_EQ(staged()[0]["FTTAG"].toLong(), 0);
}

// ---- another user's change of what a row's checks found -----------------------------------------

// A row's question, the boxes answered up to it and the other user's work while it is up.
struct WhileAskedCase {
    const char* name;
    Cells cells;
    QList<std::pair<int, const char*>> answers;   // the row's boxes, each answered Yes
    const char* atBox;
    const char* table;   // their add to this table, or their delete of category 3 when empty
    Row theirRow;
    const char* field;   // the staged field then holding their row's tag
    int tag;
};
void PrintTo(const WhileAskedCase& c, std::ostream* os) { *os << c.name; }

class WhileAsked : public EquipmentUpload, public ::testing::WithParamInterface<WhileAskedCase> {};

// The category or subcategory the user agreed to add is added by another user while asked: the
// row takes theirs, with no second row of the code; the category a row found is deleted while a
// later question of the row is up: the row is refused in the category check's words when it is
// added or staged, and nothing of it is written.
TEST_P(WhileAsked, WhatTheChecksFoundIsJudgedAgainWhenTheRowIsWritten)
{
    const WhileAskedCase& c = GetParam();
    addRow(rgt(), "SUBCATS", {{"SCTAG", i32(7)}, {"CATTAG", i32(3)}, {"SUBCAT", "    S0"}});
    workbook({item("E1", c.cells)});
    open();
    const rt::test::OtherUser other(rgt());
    const bool removes = !*c.table;
    rt::test::OtherUser::atBox(d, QString::fromLatin1(c.atBox), [&] {
        if (removes)
            other.remove("CATCODES", rt::test::RowAt::key("CATTAG", i32(3)));
        else
            other.add(QString::fromLatin1(c.table), c.theirRow);
    });
    for (const auto& [answer, title] : c.answers) d.answer(answer, QString::fromLatin1(title));
    if (removes) {
        d.answer(vbOK, "Invalid Category Code", "Cannot Find Category Code:     AB");
        d.answer(vbOK, "Upload Stopped");
    }
    stage(2, 2);
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    if (removes) {
        EXPECT_TRUE(staged().isEmpty());
        EXPECT_EQ(rowsOf(rgt(), "SUBCATS").size(), 1);
        EXPECT_TRUE(rowsOf(rgt(), "CATCODES").isEmpty());
        return;
    }
    ASSERT_EQ(staged().size(), 1);
    EXPECT_EQ(staged()[0][QString::fromLatin1(c.field)].toLong(), c.tag);
    EXPECT_EQ(rowsOf(rgt(), c.table).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, WhileAsked,
    ::testing::Values(
        WhileAskedCase{"CategoryAddedMeanwhile",
                       {{9, Value("zz")}},
                       {{vbYes, "Invalid Category Code"}, {vbYes, "Add Category?"}},
                       "Add Category?",
                       "CATCODES",
                       {{"CATTAG", i32(30)}, {"CONO", i16(1)}, {"JOBNO", "     100"}, {"CATCODE", "    ZZ"}},
                       "CATTAG",
                       30},
        WhileAskedCase{"SubcategoryAddedMeanwhile",
                       {{9, Value("ab")}, {10, Value("s1")}},
                       {{vbYes, "Invalid Subcategory"}, {vbYes, "Add Subcategory?"}},
                       "Add Subcategory?",
                       "SUBCATS",
                       {{"SCTAG", i32(31)}, {"CATTAG", i32(3)}, {"SUBCAT", "    S1"}},
                       "SCTAG",
                       31},
        WhileAskedCase{"CategoryDeletedWhileTheSubcategoryIsAsked",
                       {{9, Value("ab")}, {10, Value("s1")}},
                       {{vbYes, "Invalid Subcategory"}, {vbYes, "Add Subcategory?"}},
                       "Add Subcategory?",
                       "",
                       {},
                       "",
                       0},
        WhileAskedCase{"CategoryDeletedWhileTheFuelTypeIsAsked",
                       {{9, Value("ab")}, {12, Value("zz")}},
                       {{vbYes, "Invalid Fuel Type"}},
                       "Invalid Fuel Type",
                       "",
                       {},
                       "",
                       0}));

// What a staged row names, deleted by another user just before the upload lands.
struct GoneCase {
    const char* name;
    Cells cells;
    const char* table;
    const char* tagField;
    int tag;
    const char* title;
    const char* text;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class GoneBeforeTheUpload : public EquipmentUpload, public ::testing::WithParamInterface<GoneCase> {};

// The category, subcategory or fuel type a staged row names holds when the items land: deleted by
// another user just before, the upload is refused in the row's check's words and writes nothing,
// and the items are offered again.
TEST_P(GoneBeforeTheUpload, IsRefusedInTheChecksWordsAndTheListStaysAsItWas)
{
    const GoneCase& c = GetParam();
    addRow(rgt(), "SUBCATS", {{"SCTAG", i32(7)}, {"CATTAG", i32(3)}, {"SUBCAT", "    S1"}});
    workbook({item("E0"), item("E1", c.cells)});
    open();
    stage(2, 3);
    ASSERT_EQ(staged().size(), 2);
    const rt::test::OtherUser other(rgt());
    rt::test::LockInjector injector;
    other.beforeTransaction(injector, 1, [&] {
        other.remove(QString::fromLatin1(c.table), rt::test::RowAt::key(QString::fromLatin1(c.tagField), i32(c.tag)));
    });
    d.answer(vbOK, QString::fromLatin1(c.title), QString::fromLatin1(c.text));
    d.click("cmdAdd");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_TRUE(master().isEmpty());
    EXPECT_EQ(d.text("lblCOMMENTS"), "The Upload Stopped; the Equipment List is as it Was.");
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_TRUE(d.visible("cmdReplace"));
}

INSTANTIATE_TEST_SUITE_P(
    References, GoneBeforeTheUpload,
    ::testing::Values(
        GoneCase{
            "Category", {{9, Value("ab")}}, "CATCODES", "CATTAG", 3, "Invalid Category Code", "Cannot Find Category Code:     AB"},
        GoneCase{"Subcategory",
                 {{9, Value("ab")}, {10, Value("s1")}},
                 "SUBCATS",
                 "SCTAG",
                 7,
                 "Invalid Subcategory",
                 "Cannot Find Category/Subategory Pair:     AB/    S1"},
        GoneCase{
            "FuelType", {{12, Value("d")}}, "FUELTYPES", "FTTAG", 5, "Invalid Fuel Type", "Cannot Find Fuel Type: D "}));

// The tag a staged row was given is taken by another user's item just before the Add lands (a
// Replace of theirs numbers from 1): the Add is refused in the window's words, not the engine's,
// and their item stays.
TEST_F(EquipmentUpload, ATagAnotherUserGaveMeanwhileRefusesTheAddInItsWords)
{
    workbook({item("E1")});
    open();
    stage(2, 2);
    const rt::test::OtherUser other(rgt());
    rt::test::LockInjector injector;
    other.beforeTransaction(injector, 1, [&] { other.add("EQUIPMENT", {{"EQTAG", i32(41)}, {"EQNO", "THEIRS"}}); });
    d.answer(vbOK, "Cannot Upload",
             "Tag # 41 is Already in the Equipment List.\r\n\r\nThe Items cannot be Added under their Tags; Upload "
             "the Spreadsheet Again for New Tags.");
    d.click("cmdAdd");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(master(), QStringList({"41|THEIRS"}));
    EXPECT_EQ(d.text("lblCOMMENTS"), "The Upload Stopped; the Equipment List is as it Was.");
    EXPECT_TRUE(d.visible("cmdReplace"));
}

// ---- failures of the run ------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    Cells cells;
    const char* number;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RunFailures : public EquipmentUpload, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RunFailures, EndTheRunInTheErrorBoxWithNothingToUpload)
{
    workbook({item("E1"), item("E2", GetParam().cells)});
    open();
    d.answer(vbOK, "Error During Processing");
    stage(2, 3);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Upload Spreadsheet"))) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QString::fromLatin1(GetParam().number))) << d.lastBox().text.toStdString();
    EXPECT_EQ(staged().size(), 1);   // the row before stays staged
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_FALSE(d.visible("cmdReplace"));
    EXPECT_FALSE(d.visible("cmdUpload"));
    EXPECT_EQ(d.text("cmdCancel"), "&Cancel");
}

INSTANTIATE_TEST_SUITE_P(Values, RunFailures,
                         ::testing::Values(FailureCase{"CompanyNoNumber", {{7, Value("abc")}}, "13"},
                                           FailureCase{"CompanyBeyondRange", {{7, Value(40000.0)}}, "6"},
                                           FailureCase{"RateCodeTooLong", {{11, Value("HR")}}, "3163"}));

TEST_F(EquipmentUpload, AMissingWorkbookEndsTheRunInTheErrorBox)
{
    open();
    d.answer(vbOK, "Error During Processing");
    stage(2, 2);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("equipment.xlsx"))) << d.lastBox().text.toStdString();
    EXPECT_FALSE(d.visible("cmdAdd"));
}

TEST_F(EquipmentUpload, ATagTheCounterCannotGiveEndsTheRunWithAMessage)
{
    workbook({item("E1")});
    rt::test::OtherUser(rgt()).holdingRow(QStringLiteral("RGTTAGS"), rt::test::RowAt::first(), [&] {
        open();
        d.answer(vbOK, "Error: qvGetNewTag");
        d.answer(vbOK, "Cannot Upload",
                 "No New Tag Could be Given to Row 2 of the Spreadsheet.\r\n\r\nThe Upload has Stopped.");
        stage(2, 2);
        EXPECT_EQ(d.pending(), 0);
    });
    EXPECT_TRUE(staged().isEmpty());
    EXPECT_FALSE(d.visible("cmdAdd"));
}

// ---- the row checks and keys ---------------------------------------------------------------------

struct RangeCase {
    const char* first;
    const char* last;
    const char* message;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << '"' << c.first << "\" \"" << c.last << '"'; }

class RowRanges : public EquipmentUpload, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RowRanges, AreRefusedBeforeAnythingIsStaged)
{
    addRow(userDb(), "RGTEQUIPTEMP", {{"EQTAG", i32(7)}});
    open();
    d.get<QLineEdit>("txtSSNAME")->setText(book);
    d.get<QLineEdit>("txtBROW")->setText(QString::fromLatin1(GetParam().first));
    d.get<QLineEdit>("txtEROW")->setText(QString::fromLatin1(GetParam().last));
    d.answer(vbOK, "Cannot Upload", QString::fromLatin1(GetParam().message));
    d.click("cmdUpload");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(staged().size(), 1);   // the last staging is still there
    EXPECT_TRUE(d.visible("cmdUpload"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, RowRanges,
    ::testing::Values(RangeCase{"0", "5", "Zero Beginning Row Number Detected."},
                      RangeCase{"abc", "5", "Invalid Number: abc"},
                      RangeCase{"5", "9x", "Invalid Number: 9x"},
                      RangeCase{"5", "", "Zero Ending Row Number Detected."},
                      RangeCase{"5", "4", "Ending Row Number is Less Than Beginning Row Number."},
                      RangeCase{"40000", "40001", "Beginning Row Number Must be from 1 to 32767."}));

TEST_F(EquipmentUpload, AnXOutsideTheSpreadsheetBoxClosesTheWindowWhenNoRunLasts)
{
    open();
    d.focus("hsbMAIN");
    d.type("x");
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(EquipmentUpload, TheCloseIsRefusedWhileTheRunLastsAndCancelStopsAfterTheRowInHand)
{
    workbook({item("E1"), item("E2"), item("E3")});
    open();
    bool tried = false;
    d.onDoEvents([&](int) {
        if (tried) return;
        tried = true;
        EXPECT_FALSE(win->unload());
        d.click("cmdCancel");
    });
    d.answer(vbOK, "Cannot Exit", "Cannot Exit Until the Process has Stopped.");
    stage(2, 4);
    d.onDoEvents({});
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(staged().size(), 1);
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_TRUE(win->isLoaded());
}

// ---- the upload into the master -----------------------------------------------------------------

TEST_F(EquipmentUpload, AddGivesTheStagedTagsOnceAndLeavesTheCounter)
{
    workbook({item("E1"), item("E2"), item("E3")});
    open();
    stage(2, 4);
    d.click("cmdAdd");
    EXPECT_EQ(master(), QStringList({"41|E1", "42|E2", "43|E3"}));
    EXPECT_EQ(counter("EQTAG"), 44);
    EXPECT_EQ(d.text("lblCOMMENTS"), "Items Have Been Added to Master List of Equipment...");
    // Offered once: a second Add would give the same tags again.
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_FALSE(d.visible("cmdReplace"));
    EXPECT_EQ(d.text("lblTAG", 0), "    41");
}

TEST_F(EquipmentUpload, ReplaceRenumbersTheMasterFromOneAndSetsTheCounter)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(1)}, {"EQNO", "OLD"}});
    workbook({item("E1", {{9, Value("ab")}, {11, Value("H")}}), item("E2"), item("E3")});
    open();
    stage(2, 4);
    d.answer(vbYes, "Warning",
             lines({"WARNING! Any Existing Equipment Items will be Deleted",
                    "and Replaced with Uploaded Items.  Do not Select this",
                    "Option if you have Equipment Usage Posted to Existing", "Equipment Items.", "",
                    "OK to Replace?"}));
    d.click("cmdReplace");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(master(), QStringList({"1|E1", "2|E2", "3|E3"}));
    EXPECT_EQ(counter("EQTAG"), 4);
    const RowMap first = rowsOf(rgt(), "EQUIPMENT")[0];
    EXPECT_EQ(first["CATTAG"].toLong(), 3);
    EXPECT_EQ(first["CATCODE"].toString(), "    AB");
    EXPECT_EQ(first["JOBNO"].toString(), "     100");
    EXPECT_EQ(first["RATECODE"].toString(), "H");
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_EQ(d.focused(), "cmdCancel");
}

// A row of another table that holds an equipment tag.
struct ReferenceCase {
    const char* table;
    const char* ownTag;   // the row's own tag field
};
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.table; }

class ReferencesToEquipment : public EquipmentUpload, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferencesToEquipment, RefuseReplaceNamingTheTableAndChangeNothing)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(1)}, {"EQNO", "OLD"}});
    const QString table = QString::fromLatin1(GetParam().table);
    Row row{{"EQTAG", i32(1)}};
    if (*GetParam().ownTag) row.append({QString::fromLatin1(GetParam().ownTag), i32(5)});
    addRow(rgt(), table, row);
    workbook({item("E1")});
    open();
    stage(2, 2);
    d.answer(
        vbOK, "Cannot Replace",
        "Rows of the Table " + table +
            " Refer to Existing Equipment Items.\r\n\r\nThe Equipment List cannot be Replaced; Add the Items Instead.");
    d.click("cmdReplace");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(master(), QStringList({"1|OLD"}));
    EXPECT_EQ(counter("EQTAG"), 42);
    // Add is still offered.
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_EQ(d.focused(), "cmdCancel");
}

INSTANTIATE_TEST_SUITE_P(Tables, ReferencesToEquipment,
                         ::testing::Values(ReferenceCase{"ETLIST", "ETTAG"}, ReferenceCase{"RGTWOLIST", "RGTWOTAG"},
                                           ReferenceCase{"RGTRADLIST", "RGTRADTAG"},
                                           ReferenceCase{"RGTRARCBLIST", "RATETAG"},
                                           ReferenceCase{"RGTRARDBLIST", "RATETAG"},
                                           ReferenceCase{"ETDEFAULTS", ""}),
                         [](const ::testing::TestParamInfo<ReferenceCase>& i) { return std::string(i.param.table); });

TEST_F(EquipmentUpload, AWorkOrderOfNoEquipmentDoesNotRefuseReplace)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(1)}, {"EQNO", "OLD"}});
    addRow(rgt(), "RGTWOLIST", {{"RGTWOTAG", i32(5)}, {"RGTWONO", "W5"}, {"EQTAG", i32(0)}});
    workbook({item("E1")});
    open();
    stage(2, 2);
    d.answer(vbYes, "Warning");
    d.click("cmdReplace");
    EXPECT_EQ(master(), QStringList({"1|E1"}));
}

// Replace of a list of two by three staged items writes six rows: the two removals, the three
// items, the counter. A failure at any of them leaves the old list and the counter whole.
class FailingWrite : public EquipmentUpload, public ::testing::WithParamInterface<int> {};

TEST_P(FailingWrite, LeavesTheOldListWholeAndTheItemsOfferedAgain)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(1)}, {"EQNO", "OLD1"}});
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(2)}, {"EQNO", "OLD2"}});
    workbook({item("E1"), item("E2"), item("E3")});
    open();
    stage(2, 4);
    const int counterBefore = counter("EQTAG");
    rt::test::LockInjector lock;
    lock.failBeforeWrite(rgt(), GetParam());
    d.answer(vbYes, "Warning");
    d.answer(vbOK, "Error During Processing");
    d.click("cmdReplace");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(master(), QStringList({"1|OLD1", "2|OLD2"}));
    EXPECT_EQ(counter("EQTAG"), counterBefore);
    EXPECT_EQ(d.text("lblCOMMENTS"), "The Upload Stopped; the Equipment List is as it Was.");
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_TRUE(d.visible("cmdReplace"));
}

INSTANTIATE_TEST_SUITE_P(Writes, FailingWrite, ::testing::Values(2, 4, 6));

TEST_F(EquipmentUpload, AnAddWhoseSecondItemFailsAddsNone)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(1)}, {"EQNO", "OLD"}});
    workbook({item("E1"), item("E2")});
    open();
    stage(2, 3);
    rt::test::LockInjector lock;
    lock.failBeforeWrite(rgt(), 2);
    d.answer(vbOK, "Error During Processing");
    d.click("cmdAdd");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(master(), QStringList({"1|OLD"}));
    EXPECT_TRUE(d.visible("cmdAdd"));
}

TEST_F(EquipmentUpload, ACounterBehindTheMasterNeverGivesATagInUse)
{
    // The counter says 41; the master holds 41, 42 and 44 already.
    for (int tag : {41, 42, 44})
        addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(tag)}, {"EQNO", QStringLiteral("OLD%1").arg(tag)}});
    workbook({item("E1"), item("E2"), item("E3")});
    open();
    stage(2, 4);
    QStringList tags;
    for (const RowMap& r : staged()) tags << r["EQTAG"].toString();
    EXPECT_EQ(tags, QStringList({"43", "45", "46"}));
    EXPECT_EQ(counter("EQTAG"), 47);
    d.click("cmdAdd");
    EXPECT_EQ(master(), QStringList({"41|OLD41", "42|OLD42", "44|OLD44", "43|E1", "45|E2", "46|E3"}));
}

TEST_F(EquipmentUpload, TheMasterRefusesASecondPieceUnderOneTag)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(7)}, {"EQNO", "A"}});
    EXPECT_THROW(addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(7)}, {"EQNO", "B"}}), rt::db::Error);
    EXPECT_EQ(master(), QStringList({"7|A"}));
}

TEST_F(EquipmentUpload, ATypedPathThatBeginsWithASlashIsTakenAsThePath)
{
    workbook({item("E1")});
    open();
    ASSERT_TRUE(book.startsWith(u'/'));
    // Typed key by key (no chooser is scripted: one opening would fail the test), the X of
    // ".xlsx" included.
    ASSERT_TRUE(book.endsWith(QStringLiteral(".xlsx")));
    d.type("txtSSNAME", book);
    EXPECT_TRUE(win->isLoaded());
    EXPECT_EQ(d.text("txtSSNAME").trimmed(), book);
    d.get<QLineEdit>("txtBROW")->setText("2");
    d.get<QLineEdit>("txtEROW")->setText("2");
    d.click("cmdUpload");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(staged().size(), 1);
}

TEST_F(EquipmentUpload, AQuestionMarkTypedFirstOpensTheChooser)
{
    open();
    bool chooser = false;
    d.onModal([&](QWidget&) {
        chooser = true;
        d.click("cmdCancel");
    },
              "frmqvSelectFile");
    d.type("txtSSNAME", "?");
    EXPECT_TRUE(chooser);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(EquipmentUpload, NoToTheWarningChangesNothing)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(1)}, {"EQNO", "OLD"}});
    workbook({item("E1")});
    open();
    stage(2, 2);
    d.answer(vbNo, "Warning");
    d.click("cmdReplace");
    EXPECT_EQ(master(), QStringList({"1|OLD"}));
    EXPECT_TRUE(d.visible("cmdReplace"));
    EXPECT_EQ(d.focused(), "cmdCancel");
}

}   // namespace
