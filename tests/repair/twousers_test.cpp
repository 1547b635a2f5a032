// Two users on one record: a repair-order window opened for Edit, typed into, while another user
// (a second workspace on the same files) changes or deletes the same row; then the save. Changes to
// different fields are both kept (in a window that shows the other field, after a refusal naming
// it and a second save of what the window then shows); one to the same field is refused
// with "Changed by Another User", the other user's value stored and the typing kept; a deleted row
// is refused and not made again. The lists of types and task codes, edited in place, name a
// change by the column's heading, and a row deleted and added again under its code meanwhile is
// one deleted by another user, never a duplicate.

#include "labor_fixture.h"

#include "equipment/frmRGTET01.h"
#include "repair/frmRGTCUSV01.h"
#include "repair/frmRGTRO02.h"
#include "repair/frmRGTRO04B.h"
#include "repair/frmRGTROI06.h"
#include "repair/frmRGTROI07.h"
#include "repair/frmRGTROT01.h"
#include "repair/frmRGTTC01.h"

#include "platform/schema/builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace repairtest {
namespace {

using namespace rt::ui;

enum class Meanwhile { OtherField,
                       SameField,
                       Deleted };

class TwoUsersTest : public LaborTest {
public:   // the tables of cases open the windows
    std::unique_ptr<rt::ui::Form> form;

    QString bnw() const { return QDir(site).filePath(QStringLiteral("CVLBNW.mdb")); }

    void SetUp() override
    {
        LaborTest::SetUp();
        add("CUSTOMERS", {{"CUSTAG", i32(1)}, {"CUSNO", "C1"}, {"Name", "Acme"}});
        theySet("RGTROLIST", "RGTROTAG", 1,
                {{"CUSTAG", i32(1)},
                 {"CONO", i16(1)},
                 {"JOBNO", "   100"},
                 {"ALLOCATIONNO", "A1"},
                 {"CONTACT", "Ann"},
                 {"CUSPONO", ""}});
        // The invoice detail's numbers, as the site's settings give them.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        {
            auto settings = ws.openDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")))
                                .openRecordset(QStringLiteral("SYSSETTINGS"));
            settings.moveFirst();
            settings.edit();
            settings[QStringLiteral("RGTRONOSIZE")].setValue(i16(10));
            settings.update();
        }
        ws.close();
        rt::schema::createDatabase(bnw(), QStringLiteral("CVLBNW"));
        rt::test::addRow(bnw(), QStringLiteral("ILCLIST"),
                         {{"ILCTAG", i32(1)}, {"ILCCODE", "01"}, {"ILCNAME", "Main Yard"}});
        rt::test::addRow(bnw(), QStringLiteral("INVENTORY"),
                         {{"ISNTAG", i32(8)},
                          {"ILCTAG", i32(1)},
                          {"UPCCODE", "111"},
                          {"PARTNO", "F-8"},
                          {"UOM", "EA"},
                          {"Desc", "Oil filter"},
                          {"WHOLESALE", 10.0f},
                          {"RETAIL", 15.0f},
                          {"AVAILABLE", 2.0f}});
    }
    void TearDown() override
    {
        d.closeWindows();
        form.reset();
        w = nullptr;
        LaborTest::TearDown();
    }
    void openHeader(const QString& bookmark);
    // The orders of invoice 1 of customer C1.
    void openInvoiceDetail()
    {
        auto* detail = new frmRGTROI06();
        form.reset(detail);
        detail->strDATAPATH = site;
        detail->lngRGTROINVTAG = 1;
        detail->lngCUSTAG = 1;
        detail->lblCUSNO->setCaption(QStringLiteral(" C1"));
        d.show(*detail);
    }
    void openFirstHeader() { openHeader(orderBookmark(1)); }
    // Material line 5 of order 1, an oil filter, opened in `mode`.
    frmRGTRO04B* openMaterialLine(const QString& mode, const Row& more = {},
                                  const std::function<void(frmRGTRO04B&)>& also = {});
    // The customer vehicle list on customer C1, whose one vehicle is U1.
    void openTaskCodes()
    {
        auto* codes = new frmRGTTC01();
        form.reset(codes);
        codes->strDATAPATH = site;
        d.show(*codes);
    }
    void openRepairOrderTypes()
    {
        auto* types = new frmRGTROT01();
        form.reset(types);
        types->strDATAPATH = site;
        d.show(*types);
    }
    // Customer C1's vehicle 3: unit U1, VIN V1, a Ford F-150.
    void addVehicle() const
    {
        add("RGTROVLIST", {{"RGTROVTAG", i32(3)},
                           {"CUSTAG", i32(1)},
                           {"UNITNO", "U1"},
                           {"VIN", "V1"},
                           {"MAKE", "Ford"},
                           {"MODEL", "F-150"}});
    }
    void openVehicles()
    {
        addVehicle();
        auto* vehicles = new frmRGTCUSV01();
        form.reset(vehicles);
        vehicles->strDATAPATH = site;
        vehicles->strUSERPATH = user;
        vehicles->lngDBTAG = 1;
        d.show(*vehicles);
        d.type("txtCUSNO", "C1");
        d.focus("hsbMAIN");
        d.settle();
    }
    RowMap rowOf(const char* table, const char* index, const char* field, int tag) const
    {
        for (const RowMap& r : rows(table, index))
            if (r[QString::fromLatin1(field)].toLong() == tag) return r;
        return {};
    }
};

// One record window: the row it edits, how the user opens and types, and how they save.
struct WindowCase {
    const char* name;
    const char* table;
    const char* index;   // a one-field index of the table by the row's tag
    const char* tagField;
    int tag;
    std::function<void()> prepare;   // the row, then the window opened for Edit
    const char* box;                 // the box typed into, and what
    const char* typed;
    const char* field;        // the field the box saves into
    const char* otherField;   // a field the other user changes instead
    Value theirs;             // the other user's value of otherField
    Value theirsSame;         // and of field
    std::function<void()> save;
};

// The windows that show the other user's field in a box of their own: that box, and the label
// their refusal names it by; the other windows keep both changes at once.
struct TheirBox {
    const char* box;
    const char* label;
};
std::optional<TheirBox> entryBoxOfTheirs(const WindowCase& c)
{
    if (QLatin1String(c.name) == QLatin1String("a labor line")) return TheirBox{"txtST", "ST"};
    if (QLatin1String(c.name) == QLatin1String("a material line")) return TheirBox{"txtDESC", "Description"};
    if (QLatin1String(c.name) == QLatin1String("the repair-order header"))
        return TheirBox{"txtCUSPONO", "Customer PO/Req."};
    if (QLatin1String(c.name) == QLatin1String("a vehicle")) return TheirBox{"txtMAKE", "Make"};
    return std::nullopt;
}

frmRGTRO04B* TwoUsersTest::openMaterialLine(const QString& mode, const Row& more,
                                            const std::function<void(frmRGTRO04B&)>& also)
{
    add("RGTROMAT", Row{{"RGTROMTAG", i32(5)},
                        {"RGTROTAG", i32(1)},
                        {"ILCTAG", i32(1)},
                        {"ISNTAG", i32(8)},
                        {"QTY", 1.0},
                        {"UNIT", "EA"},
                        {"Desc", "Oil filter"},
                        {"UNITPRICE", 11.25},
                        {"WHOLESALE", 10.0f},
                        {"MARKUP", 12.5f},
                        {"UNITFACT", " "},
                        {"FDATE", "03/01/2025"},
                        {"LDATE", "20250301"}} +
                        more);
    auto* m = new frmRGTRO04B();
    form.reset(m);
    m->strDATAPATH = site;
    m->strUSERPATH = user;
    m->strUSERNAME = QStringLiteral("tester");
    m->lngDBTAG = 1;
    m->lngRGTROTAG = 1;
    m->sngROTMARKUP = 12.5f;
    m->strUpdateMode = mode;
    m->lngRGTROMTAG = 5;
    m->strJobBookmark = bookmarkIn(QStringLiteral("JOBLIST"), QString(), -1, mainDb());
    m->strROMBookmark = bookmarkIn(QStringLiteral("RGTROMAT"), QStringLiteral("RGTROMRGTROMTAG"), 5);
    if (also) also(*m);
    d.show(*m);
    return m;
}

void TwoUsersTest::openHeader(const QString& bookmark)
{
    auto* header = new frmRGTRO02();
    form.reset(header);
    header->strDATAPATH = site;
    header->strUSERPATH = user;
    header->strUSERNAME = QStringLiteral("tester");
    header->lngDBTAG = 1;
    header->strUpdateMode = QStringLiteral("E");
    header->strROBookmark = bookmark;
    d.show(*header);
}

class TwoUsersCases : public TwoUsersTest, public ::testing::WithParamInterface<std::tuple<int, Meanwhile>> {
protected:
    std::vector<WindowCase> windows();
};

std::vector<WindowCase> TwoUsersCases::windows()
{
    return {
        {"the repair-order header", "RGTROLIST", "RGTROTAG", "RGTROTAG", 1, [this] { openHeader(orderBookmark(1)); },
         "txtCONTACT", "Al", "CONTACT", "CUSPONO", Value("PO9"), Value("Bea"), [this] { d.click("cmdUpdateExit"); }},
        {"a labor line", "RGTROLAB", "RGTROLRGTROLTAG", "RGTROLTAG", 1,
         [this] {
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
         },
         "txtTASK", "Grease", "TASK", "ST", Value(6.0f), Value("Lube"), [this] { d.click("cmdUpdate"); }},
        {"a material line", "RGTROMAT", "RGTROMRGTROMTAG", "RGTROMTAG", 5,
         [this] { openMaterialLine(QStringLiteral("E")); }, "txtUNIT", "BX", "UNIT", "Desc", Value("Air filter"),
         Value("CS"), [this] { d.click("cmdUpdateStay"); }},
        {"an order of a repair-order invoice", "RGTROLIST", "RGTROTAG", "RGTROTAG", 11,
         [this] {
             add("RGTROILIST",
                 {{"RGTROINVTAG", i32(1)}, {"INVNO", "A1"}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"CUSTAG", i32(1)}});
             order(11, "R1", {{"CUSTAG", i32(1)}, {"RGTROINVTAG", i32(1)}});
             order(12, "R2", {{"CUSTAG", i32(1)}});
             openInvoiceDetail();
             d.key(vbKeyE);
         },
         // the row's order is untied (its invoice tag to 0), the one typed tied
         "txtRGTRONO", "R2", "RGTROINVTAG", "CONTACT", Value("Bea"), Value::longValue(2),
         [this] { d.click("cmdUpdate"); }},
        {"a vehicle", "RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3,
         [this] {
             openVehicles();
             d.key(vbKeyE);
         },
         "txtMODEL", "F-250", "MODEL", "MAKE", Value("Chevy"), Value("F-350"), [this] { d.click("cmdUpdate"); }},
    };
}

TEST_P(TwoUsersCases, ASaveKeepsAnotherUsersChangeAndNeverWritesOverIt)
{
    const std::vector<WindowCase> all = windows();
    const WindowCase& c = all.at(std::size_t(std::get<0>(GetParam())));
    const Meanwhile m = std::get<1>(GetParam());
    {
        {
            SCOPED_TRACE(std::string(c.name) + (m == Meanwhile::OtherField  ? ", another field changed"
                                                : m == Meanwhile::SameField ? ", the same field changed"
                                                                            : ", the row deleted"));
            c.prepare();
            ASSERT_TRUE(form || w);
            retype(c.box, QString::fromLatin1(c.typed));
            const bool sameIsInvoiceTag = QLatin1String(c.field) == QLatin1String("RGTROINVTAG");
            const Value theirs = m == Meanwhile::SameField ? c.theirsSame : c.theirs;
            const char* changed = m == Meanwhile::SameField ? c.field : c.otherField;
            if (m == Meanwhile::Deleted)
                theyDelete(c.table, c.index, c.tag);
            else
                theySet(c.table, c.index, c.tag, {{QString::fromLatin1(changed), theirs}});
            const std::optional<TheirBox> theirBox = entryBoxOfTheirs(c);
            if (m == Meanwhile::SameField || (m == Meanwhile::OtherField && theirBox))
                d.answer(vbOK, QStringLiteral("Changed by Another User"));
            if (m == Meanwhile::Deleted) d.answer(vbOK, QStringLiteral("Deleted by Another User"));
            c.save();
            if (m == Meanwhile::OtherField && theirBox) {
                // Refused naming their change, which the entry then shows beside the typing; the
                // second save keeps both.
                EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed ") + QLatin1String(theirBox->label) +
                                                      QStringLiteral(".")))
                    << d.lastBox().text.toStdString();
                if (theirs.isText())
                    EXPECT_EQ(d.text(QLatin1String(theirBox->box)).trimmed(), theirs.toString());
                else
                    EXPECT_DOUBLE_EQ(d.text(QLatin1String(theirBox->box)).toDouble(), theirs.toDouble());
                EXPECT_TRUE(d.text(QLatin1String(c.box)).startsWith(QString::fromLatin1(c.typed)));
                d.clearBoxes();
                c.save();
            }
            const RowMap row = rowOf(c.table, c.index, c.tagField, c.tag);
            switch (m) {
            case Meanwhile::OtherField:
                EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
                EXPECT_EQ(row[QString::fromLatin1(c.otherField)], theirs);
                if (sameIsInvoiceTag)
                    EXPECT_EQ(row[QStringLiteral("RGTROINVTAG")].toLong(), 0);
                else
                    EXPECT_EQ(row[QString::fromLatin1(c.field)].toString().trimmed(), QString::fromLatin1(c.typed));
                break;
            case Meanwhile::SameField:
                EXPECT_EQ(row[QString::fromLatin1(c.field)], theirs);
                EXPECT_TRUE(d.text(QLatin1String(c.box)).startsWith(QString::fromLatin1(c.typed)));
                EXPECT_TRUE(d.boxes().value(0).text.contains(QStringLiteral("changed by another user")))
                    << d.boxes().value(0).text.toStdString();
                break;
            case Meanwhile::Deleted:
                EXPECT_TRUE(row.isEmpty()) << "made again";
                EXPECT_TRUE(d.text(QLatin1String(c.box)).startsWith(QString::fromLatin1(c.typed)));
                break;
            }
            EXPECT_EQ(d.pending(), 0);
        }
    }
}

// The header, a labor line, a material line, an order of an invoice, a vehicle; each against each
// meanwhile.
INSTANTIATE_TEST_SUITE_P(RepairWindows, TwoUsersCases,
                         ::testing::Combine(::testing::Range(0, 5),
                                            ::testing::Values(Meanwhile::OtherField, Meanwhile::SameField,
                                                              Meanwhile::Deleted)));

// A save with nothing typed is judged as every save. Over another user's change to what the
// window shows it is refused, writes nothing (their stamp stays) and the window then shows their
// values; with no change meanwhile but their stamp, it writes nothing and stamps nothing.
struct UntypedSave {
    const char* name;
    std::function<void(TwoUsersTest&)> open;
    const char* save;
    const char* table;
    const char* index;
    const char* tagField;
    int tag;
    Row theirs;          // their change, their program's stamp aside
    const char* field;   // of theirs, shown in `box`
    const char* box;
};

void PrintTo(const UntypedSave& c, std::ostream* os) { *os << c.name; }

const UntypedSave kUntypedSaves[] = {
    {"MaterialLine",
     [](TwoUsersTest& t) {
         // The filters in stock as their transactions count them, for the postings of the saves.
         rt::test::addRow(t.bnw(), QStringLiteral("INVTRANS"),
                          {{"ILCTAG", i32(1)},
                           {"DOCTAG", i32(1)},
                           {"DOCTYPE", "IA"},
                           {"ITEMTAG", i32(1)},
                           {"ITEMTYPE", "IA "},
                           {"ISNTAG", i32(8)},
                           {"FDATE", "01/02/2025"},
                           {"LDATE", "20250102"},
                           {"QUANTITY", 3.0f}});
         t.openMaterialLine(QStringLiteral("E"), {{"AMOUNT", 11.25}, {"SHORTDESC", "Oil filter"}});
     },
     "cmdUpdateStay",
     "RGTROMAT",
     "RGTROMRGTROMTAG",
     "RGTROMTAG",
     5,
     {{"QTY", 4.0}, {"AMOUNT", 45.0}},
     "QTY",
     "txtQTY"},
    {"Header",
     [](TwoUsersTest& t) { t.openFirstHeader(); },
     "cmdUpdateStay",
     "RGTROLIST",
     "RGTROTAG",
     "RGTROTAG",
     1,
     {{"CONTACT", "Bea"}},
     "CONTACT",
     "txtCONTACT"},
};

class UntypedSaves : public TwoUsersTest, public ::testing::WithParamInterface<UntypedSave> {
protected:
    RowMap row() const
    {
        const UntypedSave& c = GetParam();
        return rowOf(c.table, c.index, c.tagField, c.tag);
    }
    void theyStamp(const Row& values) const
    {
        const UntypedSave& c = GetParam();
        Row stamped = values;
        stamped.append({QStringLiteral("EDITNAME"), Value("ann")});
        stamped.append({QStringLiteral("EDITTIME"), Value("08:00:00")});
        theySet(c.table, c.index, c.tag, stamped);
    }
};

TEST_P(UntypedSaves, OverAnotherUsersChangeIsRefusedAndShowsTheirs)
{
    const UntypedSave& c = GetParam();
    c.open(*this);
    theyStamp(c.theirs);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click(QString::fromLatin1(c.save));
    EXPECT_EQ(d.pending(), 0);
    ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
    const RowMap stored = row();
    for (const auto& [field, value] : c.theirs) EXPECT_EQ(stored[field], value) << field.toStdString();
    EXPECT_EQ(stored["EDITNAME"].toString().trimmed(), "ann");
    EXPECT_EQ(stored["EDITTIME"].toString().trimmed(), "08:00:00");
    const Value theirs = stored[QString::fromLatin1(c.field)];
    const QString shown = d.text(QString::fromLatin1(c.box)).trimmed();
    if (theirs.isText())
        EXPECT_EQ(shown, theirs.toString().trimmed());
    else
        EXPECT_DOUBLE_EQ(shown.toDouble(), theirs.toDouble()) << shown.toStdString();
}

// Update Now twice: the first stores what the window computes of the row, the second, after only
// another user's stamp, writes nothing.
TEST_P(UntypedSaves, WithNoChangeMeanwhileStampsNothing)
{
    const UntypedSave& c = GetParam();
    c.open(*this);
    d.click(QString::fromLatin1(c.save));
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    theyStamp({});
    const RowMap before = row();
    d.click(QString::fromLatin1(c.save));
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap stored = row();
    EXPECT_EQ(stored, before);
    EXPECT_EQ(stored["EDITNAME"].toString().trimmed(), "ann");
}

INSTANTIATE_TEST_SUITE_P(RepairWindows, UntypedSaves, ::testing::ValuesIn(kUntypedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A material line deleted while another user changed its description: nothing is deleted (the
// posting neither), the box names the line by its description, and the window shows theirs.
TEST_F(TwoUsersTest, AMaterialLineDeleteConfirmedOverAnotherUsersChangeIsRefusedNamingTheLine)
{
    frmRGTRO04B* m = openMaterialLine(QStringLiteral("D"));
    rt::test::OtherUser::atBox(d, QStringLiteral("Confirm Delete"), [&] {
        theySet("RGTROMAT", "RGTROMRGTROMTAG", 5, {{QStringLiteral("Desc"), Value("Air filter")}});
    });
    d.answer(vbYes, QStringLiteral("Confirm Delete"));
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdateExit");
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Material line \"Oil filter\" of repair order ")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Description.")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(rowOf("RGTROMAT", "RGTROMRGTROMTAG", "RGTROMTAG", 5)["Desc"].toString(), QStringLiteral("Air filter"));
    EXPECT_TRUE(m->isLoaded());
    EXPECT_EQ(d.text(QStringLiteral("txtDESC")).trimmed(), QStringLiteral("Air filter"));
    EXPECT_EQ(m->lngRGTROMTAG, 5);
}

// Another user changes the vehicle while the question is up: nothing is deleted, the box names
// their change.
TEST_F(TwoUsersTest, AVehicleDeleteConfirmedOverAnotherUsersChangeKeepsTheirs)
{
    openVehicles();
    rt::test::OtherUser::atBox(
        d,
        [](const rt::test::BoxRecord& box) {
            return box.text.startsWith(QStringLiteral("OK to Delete Unit Number: U1"));
        },
        [&] {
            theySet("RGTROVLIST", "RGTROVTAG", 3, {{QStringLiteral("MODEL"), Value("F-350")}});
        });
    d.answer(vbOK);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.key(vbKeyD);
    EXPECT_EQ(d.pending(), 0);
    ASSERT_EQ(d.boxes().size(), 2) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("was changed by another user")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(rowOf("RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3)["MODEL"].toString().trimmed(), QStringLiteral("F-350"));
}

// The time card of a labor line follows the line as stored: hours another user changed meanwhile
// in the line are not taken back by the save of the task (refused once, their hours shown, then
// saved as shown).
TEST_F(TwoUsersTest, ALaborLineSavedOverAnotherUsersChangeWritesItsTimeCardFromTheStoredLine)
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
    retype("txtTASK", QStringLiteral("Grease"));
    theySet("RGTROLAB", "RGTROLRGTROLTAG", 1, {{"ST", Value(6.0f)}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    EXPECT_DOUBLE_EQ(d.text(QStringLiteral("txtST")).toDouble(), 6.0);
    d.clearBoxes();
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto tc = cards();
    ASSERT_EQ(tc.size(), 1);
    EXPECT_FLOAT_EQ(float(tc[0]["ST"].toDouble()), 6.0f);
    EXPECT_EQ(rowOf("RGTROLAB", "RGTROLRGTROLTAG", "RGTROLTAG", 1)["TASK"].toString().trimmed(),
              QStringLiteral("Grease"));
}

// A VIN is checked in the list of the customer the vehicle belongs to: another user's move of the
// vehicle to another customer meanwhile refuses the save, so that the VIN is never written
// unchecked into that customer's list.
TEST_F(TwoUsersTest, AVinTypedForAVehicleAnotherUserMovedToAnotherCustomerIsNotWrittenUnchecked)
{
    add("CUSTOMERS", {{"CUSTAG", i32(2)}, {"CUSNO", "C2"}, {"Name", "Bravo"}});
    add("RGTROVLIST", {{"RGTROVTAG", i32(4)}, {"CUSTAG", i32(2)}, {"UNITNO", "U9"}, {"VIN", "V9"}});
    openVehicles();
    d.key(vbKeyE);
    retype("txtVIN", QStringLiteral("v9"));
    d.key(vbKeyTab);
    theySet("RGTROVLIST", "RGTROVTAG", 3, {{QStringLiteral("CUSTAG"), i32(2)}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("The entry \"U1\" of Customer's Vehicle List was changed by "
                                                           "another user since you opened it")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Customer."))) << d.lastBox().text.toStdString();
    EXPECT_EQ(rowOf("RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3)["VIN"].toString().trimmed(), QStringLiteral("V1"));
    ASSERT_TRUE(d.visible("txtVIN"));
    EXPECT_EQ(d.text("txtVIN"), QStringLiteral("v9"));
    // Update again judges the VIN in the list of the customer it now belongs to.
    d.answer(vbOK, QStringLiteral("Cannot Update"),
             QStringLiteral("Errors Detected: \r\n\r\nDuplicate VIN Number Detected in Customer Vehicle List."));
    d.click("cmdUpdate");
    EXPECT_EQ(rowOf("RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3)["VIN"].toString().trimmed(), QStringLiteral("V1"));
    EXPECT_EQ(d.pending(), 0);
}

// Add VIN writes the order's vehicle boxes into the customer's vehicle list over the vehicle as
// the window read it only: another user's change of it since is refused, naming what they stored
// and writing nothing; Add VIN again stores the boxes.
TEST_F(TwoUsersTest, AVinAddOverAnotherUsersChangeOfTheVehicleIsRefusedAndAgainStoresIt)
{
    addVehicle();
    openFirstHeader();
    retype("txtVIN", QStringLiteral("V1"));
    d.key(vbKeyTab);
    retype("txtUNITNO", QStringLiteral("U1"));
    retype("txtMAKE", QStringLiteral("Ford"));
    retype("txtMODEL", QStringLiteral("F-250"));
    theySet("RGTROVLIST", "RGTROVTAG", 3, {{QStringLiteral("MAKE"), Value("Chevy")}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"),
             QStringLiteral("Vehicle V1 was changed by another user since the list showed it: they changed Make to "
                            "\"Chevy\".\r\n\r\nNothing was saved. The boxes show what you typed: Add VIN again to "
                            "store it over theirs."));
    d.click("cmdAddVIN");
    EXPECT_EQ(rowOf("RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3)["MAKE"].toString().trimmed(), QStringLiteral("Chevy"));
    EXPECT_EQ(rowOf("RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3)["MODEL"].toString().trimmed(), QStringLiteral("F-150"));
    d.answer(vbOK, QStringLiteral("Notice"),
             QStringLiteral("Vehicle Information Updated in the List of Customer Vehicles."));
    d.click("cmdAddVIN");
    EXPECT_EQ(rowOf("RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3)["MAKE"].toString().trimmed(), QStringLiteral("Ford"));
    EXPECT_EQ(rowOf("RGTROVLIST", "RGTROVTAG", "RGTROVTAG", 3)["MODEL"].toString().trimmed(), QStringLiteral("F-250"));
    EXPECT_EQ(d.pending(), 0);
}

// A list of the repair tables, its one row edited in place.
struct ListEntry {
    const char* name;
    const char* table;
    std::function<rt::ui::Form*()> make;
    Row row;
    const char* box;   // typed into, and what
    const char* typed;
    const char* theirField;   // a field of a column the row shows, their value, its column's heading
    Value theirs;
    const char* heading;
};
void PrintTo(const ListEntry& c, std::ostream* os) { *os << c.name; }

const ListEntry kListEntries[] = {
    {"RepairOrderTypes",
     "ROTYPES",
     [] { return static_cast<rt::ui::Form*>(new frmRGTROT01()); },
     {{"ROTTAG", i32(1)}, {"ROTYPE", "BR"}, {"ROTNAME", "Brakes"}, {"MARKUP", 10.0f}, {"ISINTERNAL", false}},
     "txtMARKUP",
     "15",
     "ROTNAME",
     Value("Brake Work"),
     "Description"},
    {"LaborTaskCodes",
     "TASKCODES",
     [] { return static_cast<rt::ui::Form*>(new frmRGTTC01()); },
     {{"TASKCODE", Value::integer(7)}, {"TASKNAME", "Oil"}},
     "txtTASKNAME",
     "Lube",
     "TASKNAME",
     Value("Grease"),
     "Description"},
};

class ListEntryTwoUsersTest : public TwoUsersTest, public ::testing::WithParamInterface<ListEntry> {
protected:
    void openList(const ListEntry& c, bool edit = true)
    {
        add(c.table, c.row);
        auto* list = dynamic_cast<SupportTable*>(c.make());
        form.reset(list);
        list->strDATAPATH = site;
        d.show(*list);
        if (edit) d.key(vbKeyE);
    }
    // Another user's save of the list's one row, or its delete and an add of it again as it was.
    void theySave(const ListEntry& c, bool again) const
    {
        const QString table = QString::fromLatin1(c.table);
        if (again)
            they().removeAndAdd(table, rt::test::RowAt::first(), c.row);
        else
            they().change(table, rt::test::RowAt::first(), QString::fromLatin1(c.theirField), c.theirs);
    }
};

TEST_P(ListEntryTwoUsersTest, TheirChangeIsNamedByTheColumnsHeading)
{
    const ListEntry& c = GetParam();
    openList(c);
    retype(c.box, QString::fromLatin1(c.typed));
    theySave(c, false);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed ") + QLatin1String(c.heading) +
                                          QStringLiteral(".")))
        << d.lastBox().text.toStdString();
}

TEST_P(ListEntryTwoUsersTest, ARowDeletedAndAddedAgainUnderItsCodeIsDeletedByAnotherUser)
{
    const ListEntry& c = GetParam();
    openList(c);
    theySave(c, true);
    // The boxes are left as the user types: the code box too, which finds the row added again.
    retype(c.box, QString::fromLatin1(c.typed));
    d.answer(vbOK, QStringLiteral("Deleted by Another User"));
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    ASSERT_EQ(d.boxes().size(), 1) << d.boxes().value(0).title.toStdString() << ": "
                                   << d.boxes().value(0).text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("was deleted by another user")))
        << d.lastBox().text.toStdString();
    // Their row stands as they added it; the edit stays open with the typing.
    const QList<RowMap> stored = rows(c.table, "");
    ASSERT_EQ(stored.size(), 1);
    for (const auto& [field, value] : c.row) EXPECT_EQ(stored[0][field], value) << field.toStdString();
    EXPECT_EQ(d.text(QLatin1String(c.box)).trimmed(), QString::fromLatin1(c.typed));
}

// Another user changes the row while the question is up: nothing is deleted, the box names their
// change.
TEST_P(ListEntryTwoUsersTest, ADeleteConfirmedOverTheirChangeKeepsTheirRow)
{
    const ListEntry& c = GetParam();
    openList(c, false);
    rt::test::OtherUser::atBox(
        d, [](const rt::test::BoxRecord& box) { return box.text.startsWith(QStringLiteral("OK to Delete")); },
        [&] { theySave(c, false); });
    d.answer(vbOK);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.key(vbKeyD);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed ") + QLatin1String(c.heading) +
                                          QStringLiteral(".")))
        << d.lastBox().text.toStdString();
    const QList<RowMap> stored = rows(c.table, "");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][QString::fromLatin1(c.theirField)], c.theirs);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListEntryTwoUsersTest, ::testing::ValuesIn(kListEntries),
                         [](const ::testing::TestParamInfo<ListEntry>& info) { return std::string(info.param.name); });

// A list whose code's index lets two rows share it: the user adds a code another user stores just
// before the write, after the box's check passed.
struct CodeAdd {
    const char* name;
    const char* table;
    void (TwoUsersTest::*open)();                             // the list shown, Add not yet begun
    std::vector<std::pair<const char*, const char*>> typed;   // box, text, in the order typed
    int write;                                                // their add comes just before this write of the Update's
    Row theirs;
    std::size_t rowsAfter;          // the table's rows after the refusal, theirs among them
    const char* words;              // the window's own duplicate words
    const char* codeBox;            // the box of the code, where the refusal leaves the focus
    const char* ownBox = nullptr;   // the title of the window's own box for them (none: the error box's)
};
void PrintTo(const CodeAdd& c, std::ostream* os) { *os << c.name; }

const CodeAdd kCodeAdds[] = {
    {"RepairOrderTypes",
     "ROTYPES",
     &TwoUsersTest::openRepairOrderTypes,
     {{"txtROTYPE", "tr"}, {"txtROTNAME", "Ours"}, {"txtMARKUP", "5"}, {"txtISINTERNAL", "n"}},
     3,
     {{"ROTTAG", i32(9)}, {"ROTYPE", "TR"}, {"ROTNAME", "Theirs"}, {"MARKUP", 1.0f}, {"ISINTERNAL", false}},
     1,
     "Duplicate Repair Order Type Detected.",
     "txtROTYPE"},
    {"VehicleVin",
     "RGTROVLIST",
     &TwoUsersTest::openVehicles,
     {{"txtUNITNO", "U2"}, {"txtVIN", "v9"}},
     3,
     {{"RGTROVTAG", i32(8)}, {"CUSTAG", i32(1)}, {"UNITNO", "U8"}, {"VIN", "V9"}},
     2,
     "Duplicate VIN Number Detected in Customer Vehicle List.",
     "txtVIN"},
    {"LaborTaskCodes",
     "TASKCODES",
     &TwoUsersTest::openTaskCodes,
     {{"txtTASKCODE", "5"}, {"txtTASKNAME", "Ours"}},
     1,
     {{"TASKCODE", Value::integer(5)}, {"TASKNAME", "Theirs"}},
     1,
     "Duplicate Task Code Detected.\r\nThe Code you have entered\r\nalready exists in another record.",
     "txtTASKCODE",
     "Cannot Update Record"},
};

class CodeAddTwoUsersTest : public TwoUsersTest, public ::testing::WithParamInterface<CodeAdd> {};

TEST_P(CodeAddTwoUsersTest, ACodeAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    const CodeAdd& c = GetParam();
    (this->*c.open)();
    d.key(vbKeyA);
    for (const auto& [box, text] : c.typed) retype(box, QString::fromLatin1(text));
    d.key(vbKeyTab);
    rt::test::LockInjector injector;
    they().beforeWrite(injector, c.write, [&] { they().add(QString::fromLatin1(c.table), c.theirs); });
    if (c.ownBox)
        d.answer(vbOK, QLatin1String(c.ownBox), QLatin1String(c.words));
    else
        d.answer(vbOK, QStringLiteral("Cannot Update"),
                 QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.words));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const QList<RowMap> stored = rows(c.table, "");
    ASSERT_EQ(stored.size(), c.rowsAfter);
    bool theirsStands = false;
    for (const RowMap& r : stored) {
        bool all = true;
        for (const auto& [field, value] : c.theirs)
            all = all && r[field].toString().trimmed() == value.toString().trimmed();
        theirsStands = theirsStands || all;
    }
    EXPECT_TRUE(theirsStands);
    EXPECT_EQ(d.focused(), QLatin1String(c.codeBox));
    for (const auto& [box, text] : c.typed)
        EXPECT_EQ(d.text(QLatin1String(box)).trimmed().toUpper(), QString::fromLatin1(text).toUpper()) << box;
}

INSTANTIATE_TEST_SUITE_P(Lists, CodeAddTwoUsersTest, ::testing::ValuesIn(kCodeAdds),
                         [](const ::testing::TestParamInfo<CodeAdd>& info) { return std::string(info.param.name); });

// The DidEvo cross reference on, for project 1 and site type 4: each line window's Update checks
// the line's company, job and cost codes (1, 100, Phase 7) against ZYPCCXREF of "ZYPMAIN.mdb",
// where they are listed, or where the user adds them in the check's dialog; another user removes
// that row just before the line lands. The save is refused naming the combination, nothing is
// written (the line as stored, the cross reference as they left it), and the window keeps the
// typing.
struct XRefWindow {
    const char* name;
    std::function<void()> open;   // the line shown for Edit
    const char* box;              // retyped with `typed`
    const char* typed;
    const char* table;   // the line's row: its tag field and tag, and the field of the box as stored
    const char* tagField;
    int tag;
    const char* field;
    const char* stored;
    const char* save;   // the button of the save
};

class CrossReferenceTwoUsers : public TwoUsersTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    QString zypFolder() { return p.folder(QStringLiteral("zyp")); }
    QString zypmain() { return QDir(zypFolder()).filePath(QStringLiteral("ZYPMAIN.mdb")); }
    void SetUp() override
    {
        TwoUsersTest::SetUp();
        rt::schema::createDatabase(zypmain(), QStringLiteral("ZYPMAIN"));
    }
    template <class Window>
    void crossReferenceOn(Window& window)
    {
        window.strZYPPATH = zypFolder();
        window.bolDIDEVOXREF = true;
        window.intSITETYPE = 4;
        window.lngPROJTAG = 1;
    }
    std::vector<XRefWindow> windows();
};

std::vector<XRefWindow> CrossReferenceTwoUsers::windows()
{
    return {
        {"a usage line",
         [this] {
             add("EQUIPMENT",
                 {{"EQTAG", i32(5)}, {"EQNO", "EX-5"}, {"RNAME", "Loader"}, {"CONO", i16(1)}, {"JOBNO", "   100"}});
             add("ETLIST", {{"ETTAG", i32(7)},
                            {"EQTAG", i32(5)},
                            {"CONO", i16(1)},
                            {"JOBNO", "   100"},
                            {"COSTCODEA", "   7"},
                            {"CREW", i16(3)},
                            {"ET", Value::single(8)},
                            {"FDATE", "03/01/2025"},
                            {"LDATE", "20250301"},
                            {"PETAG", i16(7)}});
             auto* usage = new frmRGTET01();
             form.reset(usage);
             usage->strDATAPATH = site;
             usage->strUSERPATH = user;
             usage->strUSERNAME = QStringLiteral("tester");
             usage->strMODULEID = QStringLiteral("E");
             usage->lngDBTAG = 1;
             crossReferenceOn(*usage);
             d.show(*usage);
             d.key(vbKeyE);
         },
         "txtCREW", "5", "ETLIST", "ETTAG", 7, "CREW", "3", "cmdUpdate"},
        {"a repair-order labor line",
         [this] {
             line(1, {{"COSTCODEA", "   7"},
                      {"PCODE", "OPER  "},
                      {"PCTAG", i16(3)},
                      {"CCODE", "A1    "},
                      {"CCTAG", i16(4)},
                      {"TASK", "Oil"},
                      {"ST", 8.0f},
                      {"BT", 1.5f},
                      {"LABORRATE", 45.125f}});
             open(QStringLiteral("Open"), 1, [this](frmRGTRO03& labor) { crossReferenceOn(labor); });
             d.key(vbKeyE);
         },
         "txtTASK", "Grease", "RGTROLAB", "RGTROLTAG", 1, "TASK", "Oil", "cmdUpdate"},
        {"a repair-order material line",
         [this] {
             openMaterialLine(QStringLiteral("E"), {{"COSTCODEA", "   7"}},
                              [this](frmRGTRO04B& material) { crossReferenceOn(material); });
         },
         "txtUNIT", "BX", "RGTROMAT", "RGTROMTAG", 5, "UNIT", "EA", "cmdUpdateStay"},
    };
}

TEST_P(CrossReferenceTwoUsers, ACombinationAnotherUserRemovesJustBeforeTheLineLandsRefusesTheSave)
{
    const auto [which, addedHere] = GetParam();
    const XRefWindow c = windows().at(std::size_t(which));
    SCOPED_TRACE(std::string(c.name) + (addedHere ? ", the combination added in the dialog" : ", the combination listed"));
    if (!addedHere)
        rt::test::addRow(zypmain(), QStringLiteral("ZYPCCXREF"),
                         {{"PROJTAG", i32(1)},
                          {"SITETYPE", i16(4)},
                          {"CONO", i16(1)},
                          {"JOBNO", "   100"},
                          {"COSTCODEA", "   7"},
                          {"COSTCODEB", ""},
                          {"COSTCODEC", ""}});
    c.open();
    retype(c.box, QString::fromLatin1(c.typed));
    rt::test::LockInjector injector;
    const rt::test::OtherUser zyp(zypmain());
    const auto theyRemoveIt = [&] {
        zyp.beforeTransaction(injector, 1,
                              [&] { zyp.remove(QStringLiteral("ZYPCCXREF"), rt::test::RowAt::first()); });
    };
    if (addedHere)
        d.onModal(
            [&](QWidget&) {
                theyRemoveIt();
                d.click("cmdUpdate");
            },
            "frmZYPXREFAddCodes");
    else
        theyRemoveIt();
    d.answer(vbOK, QStringLiteral("Add Cost Codes to DidEvo XRef Table"),
             QStringLiteral("The Cost Code Group displayed below was not found in the DidEvo Cross Reference "
                            "Table.\r\n\r\nCompany No.: 1\r\nJob Number: 100\r\nPhase: 7"));
    d.click(QLatin1String(c.save));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(rt::test::rowsOf(zypmain(), QStringLiteral("ZYPCCXREF")).isEmpty()) << "their delete was undone";
    const RowMap stored = rowOf(c.table, "", c.tagField, c.tag);
    ASSERT_FALSE(stored.isEmpty()) << "the line is gone";
    EXPECT_EQ(stored[QString::fromLatin1(c.field)].toString().trimmed(), QLatin1String(c.stored))
        << "the line was written";
    EXPECT_TRUE(d.visible(QLatin1String(c.box))) << "the entry was closed";
    EXPECT_EQ(d.text(QLatin1String(c.box)).trimmed(), QLatin1String(c.typed));

    // Update again: the check offers the combination again; added, the line lands with the typing.
    d.onModal([&](QWidget&) { d.click("cmdUpdate"); }, "frmZYPXREFAddCodes");
    d.click(QLatin1String(c.save));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(rt::test::rowsOf(zypmain(), QStringLiteral("ZYPCCXREF")).size(), 1);
    EXPECT_EQ(rowOf(c.table, "", c.tagField, c.tag)[QString::fromLatin1(c.field)].toString().trimmed(),
              QLatin1String(c.typed));
}

std::string crossReferenceCaseName(const ::testing::TestParamInfo<CrossReferenceTwoUsers::ParamType>& info)
{
    static const char* const kWindows[] = {"Usage", "Labor", "Material"};
    return std::string(kWindows[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "AddedInTheDialog" : "Listed");
}

INSTANTIATE_TEST_SUITE_P(LineWindows, CrossReferenceTwoUsers,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Bool()), crossReferenceCaseName);

// A line added under a document (a repair order, a repair-order invoice) that another user deletes
// just before the line's save begins, after the line's checks and the tags it draws: the save holds
// that the document is still stored, refuses in the window's words naming it, and stores nothing.
struct DocumentLine {
    const char* name;
    std::function<void()> open;   // the window shown and the new line typed
    const char* table;            // the document, by its tag
    const char* tagField;
    int tag;
    const char* lines;   // the lines, whose `lineField` holds the document's tag
    const char* lineField;
    int transaction;        // the save's transaction of the Update (the tags' come first)
    const char* document;   // how the refusal names the document
    const char* save;
};

class DocumentGoneTwoUsers : public TwoUsersTest, public ::testing::WithParamInterface<int> {
protected:
    std::vector<DocumentLine> documentLines();
    void addInvoice() const
    {
        add("RGTROILIST", {{"RGTROINVTAG", i32(1)},
                           {"INVNO", "A1"},
                           {"CONO", i16(1)},
                           {"JOBNO", "   100"},
                           {"CUSTAG", i32(1)},
                           {"FDATE", "03/31/2025"},
                           {"LDATE", "20250331"}});
    }
};

std::vector<DocumentLine> DocumentGoneTwoUsers::documentLines()
{
    return {
        {"LaborLine",
         [this] {
             open();
             typeLine();
         },
         "RGTROLIST", "RGTROTAG", 1, "RGTROLAB", "RGTROTAG", 3, "Repair Order RO1", "cmdUpdate"},
        {"MaterialLine",
         [this] {
             openMaterialLine(QStringLiteral("A"));
             d.type("txtILCCODE", "01");
             d.type("txtUPCCODE", "111");
             d.type("txtQTY", "1");
             d.focus("txtFDATE");
         },
         "RGTROLIST", "RGTROTAG", 1, "RGTROMAT", "RGTROTAG", 2, "Repair Order RO1", "cmdUpdateStay"},
        {"InvoiceDetailOrder",
         [this] {
             addInvoice();
             order(12, "R2", {{"CUSTAG", i32(1)}});
             openInvoiceDetail();
             d.key(vbKeyA);
             retype("txtRGTRONO", QStringLiteral("R2"));
         },
         "RGTROILIST", "RGTROINVTAG", 1, "RGTROLIST", "RGTROINVTAG", 1, "Invoice A1", "cmdUpdate"},
        {"InvoiceCredit",
         [this] {
             addInvoice();
             auto* credits = new frmRGTROI07();
             form.reset(credits);
             credits->strDATAPATH = site;
             credits->strUSERNAME = QStringLiteral("tester");
             credits->lngRGTROINVTAG = 1;
             d.show(*credits);
             d.key(vbKeyA);
             retype("txtITEMDESC", QStringLiteral("Returned part"));
             retype("txtAMOUNT", QStringLiteral("25"));
         },
         "RGTROILIST", "RGTROINVTAG", 1, "RGTROICREDITS", "RGTROINVTAG", 1, "Invoice A1", "cmdUpdate"},
    };
}

TEST_P(DocumentGoneTwoUsers, ALineUnderADocumentAnotherUserDeletesJustBeforeItLandsIsRefused)
{
    const DocumentLine c = documentLines().at(std::size_t(GetParam()));
    c.open();
    const auto linesOfDocument = [&] {
        int n = 0;
        for (const RowMap& r : rows(c.lines, ""))
            if (r[QString::fromLatin1(c.lineField)].toLong() == c.tag) ++n;
        return n;
    };
    const int before = linesOfDocument();
    const auto document = rt::test::RowAt::where(QString::fromLatin1(c.tagField), Value::longValue(c.tag));
    rt::test::LockInjector injector;
    they().beforeTransaction(injector, c.transaction, [&] { they().remove(QString::fromLatin1(c.table), document); });
    d.answer(vbOK, QStringLiteral("Deleted by Another User"),
             QLatin1String(c.document) + QStringLiteral(" was deleted by another user.\r\n\r\nNothing was saved."));
    d.click(QLatin1String(c.save));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_FALSE(they().read(QString::fromLatin1(c.table), document)) << "their delete was undone";
    EXPECT_EQ(linesOfDocument(), before) << "a line was stored under the deleted document";
    EXPECT_TRUE(d.visible(QLatin1String(c.save))) << "the entry was closed";
}

std::string documentLineName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const kNames[] = {"LaborLine", "MaterialLine", "InvoiceDetailOrder", "InvoiceCredit"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(LineWindows, DocumentGoneTwoUsers, ::testing::Range(0, 4), documentLineName);

}   // namespace
}   // namespace repairtest
