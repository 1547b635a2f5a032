// Two users on one work order: a window opened for Edit, the user's typing, another session
// changing the same row meanwhile, then the save. Changes to different fields are both kept (in a
// window that writes the other field too, after a refusal naming it and a second save of what the
// window then shows); a change to the same field refuses the save with "Changed by Another User",
// the other user's value stored and the typing kept for a second save, which writes it; a row
// deleted meanwhile refuses it with "Deleted by Another User" and is not made again. One table of
// the register's header, the estimates and the remarks, one of the labor and material lines, and
// one of fields that belong together, one typed here and the other changed by the other user.

#include "workorder_fixture.h"

#include "maint/frmRGTWO02.h"
#include "maint/frmRGTWO03A.h"
#include "maint/frmRGTWO03B.h"
#include "maint/frmRGTWO05.h"
#include "maint/frmRGTWO06.h"
#include "maint/workorders.h"

#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <functional>

namespace maintest {
namespace {

using namespace rt::ui;

// What the other session did before the save.
enum class Meanwhile { OtherField,
                       SameField,
                       Deleted };

class TwoUsersTest : public WorkOrderTest {
public:   // the tables of cases open the windows and play the other user
    std::unique_ptr<frmRGTWO05> est;
    std::unique_ptr<frmRGTWO06> rem;
    frmRGTWO02* labor = nullptr;
    frmRGTWO03A* materials = nullptr;

    void SetUp() override
    {
        WorkOrderTest::SetUp();
        workOrder(1, QStringLiteral("WO1"),
                  {{"ALLOCATIONNO", "AL1"},
                   {"ESTLAB", 100.0},
                   {"ESTMAT", 50.0},
                   {"WOMEMO", "Old remarks"},
                   {"UserName", "ann"},
                   {"EDITTIME", "8:00:00 AM"}});
        // The labor line's employee and period ending, for the checks its Update runs again, and
        // the class rates open to "tester".
        rt::test::addRow(netDb(), QStringLiteral("USERACCESSITEMS"),
                         {{"UAITAG", i32(4)}, {"UAICODE", "CWLVR"}, {"Desc", "Class Rates"}});
        main("EMPLOYEE", {{"TAGNO", i16(12)},
                          {"RNAME", "Ann Ames"},
                          {"CONO", i16(1)},
                          {"JOBNO", "100"},
                          {"PCTAG", i16(3)},
                          {"CCTAG", i16(4)},
                          {"WCTAG", i16(5)}});
        main("PELIST", {{"PETAG", i16(11)}, {"LDATE", "20240531"}, {"TDATE", "May 31, 2024"}, {"PELOCKED", false}});
        add("STLIST", {{"STTAG", i32(5)},
                       {"RGTWOTAG", i32(1)},
                       {"TCTAG", i32(5)},
                       {"TAGNO", i16(12)},
                       {"CONO", i16(1)},
                       {"JOBNO", "   100"},
                       {"PCODE", "OPER"},
                       {"PCTAG", i16(3)},
                       {"CCODE", "A1"},
                       {"CCTAG", i16(4)},
                       {"WCTAG", i16(5)},
                       {"PAYRATE", 20.0f},
                       {"ST", 8.0f},
                       {"CREW", i16(1)},
                       {"FDATE", "05/31/2024"},
                       {"LDATE", "20240531"},
                       {"PETAG", i16(11)},
                       {"TASK", "Oil change"}});
        main("TCLIST", {{"TCTAG", i32(5)}, {"STTAG", i32(5)}, {"TAGNO", i16(12)}, {"ST", 8.0f}, {"CREW", i16(1)}});
        main("JOBLIST", {{"CONO", i16(2)}, {"JOBNO", "   200"}, {"JOBNAME", "Airport"}});
        woMaterial(1, 7,
                   {{"QTY", 1.0},
                    {"UNIT", "EA"},
                    {"Desc", "Oil filter"},
                    {"SHORTDESC", "Oil filter"},
                    {"UNITPRICE", 2.0},
                    {"AMOUNT", 2.0}});
    }
    void TearDown() override
    {
        d.closeWindows();
        est.reset();
        rem.reset();
        labor = nullptr;
        materials = nullptr;
        WorkOrderTest::TearDown();
    }

    // ---- the windows, opened and their edit begun as a user does
    void editInRegister()
    {
        openRegister();
        d.key(vbKeyE);
    }
    void postEstimates()
    {
        est = std::make_unique<frmRGTWO05>();
        est->strDATAPATH = site;
        est->strRGTWONOBookmark = woBookmark(1);
        d.show(*est);
        d.click("cmdPost");
    }
    void openRemarks()
    {
        rem = std::make_unique<frmRGTWO06>();
        rem->strDATAPATH = site;
        rem->strRGTWONOBookmark = woBookmark(1);
        d.show(*rem);
    }
    void showLaborLines()
    {
        labor = new frmRGTWO02();
        labor->strDATAPATH = site;
        labor->strUSERNAME = QStringLiteral("tester");
        labor->strRGTWONOBookmark = woBookmark(1);
        d.show(*labor);
    }
    void editLaborLine()
    {
        showLaborLines();
        d.key(vbKeyE);
    }
    void editMaterialLine() { openMaterialLine(vbKeyE); }
    // The work order's materials, the key pressed on its one line.
    void openMaterialLine(int key)
    {
        materials = new frmRGTWO03A();
        materials->strDATAPATH = site;
        materials->strUSERPATH = user;
        materials->strUSERNAME = QStringLiteral("tester");
        materials->lngDBTAG = 1;
        materials->lngUSERTAG = 2;
        materials->strRGTWONOBookmark = woBookmark(1);
        materials->setCaptions(WorkOrderCaptions{QStringLiteral("WO1")});
        d.show(*materials);
        d.key(key);
        ASSERT_NE(d.shown<frmRGTWO03B>(), nullptr);
    }

    // ---- typing, as a user: into the box, over its text, then on to the next box
    void typeInto(const QString& box, const QString& text)
    {
        d.focus(box);
        if (auto* memo = d.get<MemoBox>(box)) {
            memo->setText(text);
            return;
        }
        d.get<QLineEdit>(box)->selectAll();
        d.type(text);
        d.key(vbKeyTab);
    }

    // ---- the other user, in a session of their own
    static QString indexOf(const QString& table)
    {
        if (table == QLatin1String("RGTWOLIST")) return QStringLiteral("RGTWOTAG");
        if (table == QLatin1String("STLIST")) return QStringLiteral("STTAG");
        if (table == QLatin1String("TCLIST")) return QStringLiteral("TCTAG");
        return QStringLiteral("RGTWOMTAG");
    }
    QString fileOf(const QString& table) const { return table == QLatin1String("TCLIST") ? mainDb() : rgt(); }
    // Another user of the file of `table`, and their row tagged `tag` there.
    rt::test::OtherUser they(const char* table) const
    {
        return rt::test::OtherUser(fileOf(QString::fromLatin1(table)));
    }
    static rt::test::RowAt tagged(const char* table, int tag)
    {
        return rt::test::RowAt::key(indexOf(QString::fromLatin1(table)), Value::longValue(tag));
    }
    void theySet(const char* table, int tag, const Row& fields) const
    {
        they(table).change(QString::fromLatin1(table), tagged(table, tag), fields);
    }
    void theyDelete(const char* table, int tag) const
    {
        they(table).remove(QString::fromLatin1(table), tagged(table, tag));
    }
    // A stored field as text (trimmed); "<gone>" without the row.
    QString stored(const char* table, int tag, const char* field) const
    {
        const auto row = they(table).read(QString::fromLatin1(table), tagged(table, tag));
        return row ? row->value(QString::fromLatin1(field)).toString().trimmed() : QStringLiteral("<gone>");
    }
};

// A field as stored after the save: table, tag, field, text.
struct Stored {
    const char* table;
    int tag;
    const char* field;
    const char* text;
};

struct WindowCase {
    const char* name;
    void (TwoUsersTest::*open)();
    const char* box;   // typed into
    const char* typed;
    const char* save;    // the save button
    const char* table;   // the row: table and tag
    int tag;
    std::function<void(TwoUsersTest&)> theyChangeAnother;   // fields the window leaves alone
    QList<Stored> bothKept;                                 // after the save
    std::function<void(TwoUsersTest&)> theyChangeTheSame;   // the field typed, to another value
    Stored theirs;                                          // after the refused save
    Stored ours;                                            // after the second save
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// The windows that show the other user's field in a box of their own, and the label their
// refusal names it by; the other windows keep both changes at once.
const char* entryLabelOfTheirs(const WindowCase& c)
{
    static const std::pair<const char*, const char*> kLabels[] = {{"WorkOrderRegister", "Equipment #"},
                                                                  {"Estimates", "Materials"},
                                                                  {"LaborLine", "Crew"},
                                                                  {"MaterialLine", "Unit of Measure"}};
    for (const auto& [name, label] : kLabels)
        if (QLatin1String(name) == QLatin1String(c.name)) return label;
    return nullptr;
}

const char* meanwhileName(Meanwhile m)
{
    switch (m) {
    case Meanwhile::OtherField: return "TheyChangedAnotherField";
    case Meanwhile::SameField: return "TheyChangedTheSameField";
    default: return "TheyDeletedIt";
    }
}

class TwoUsersOnOneRecord : public TwoUsersTest,
                            public ::testing::WithParamInterface<std::tuple<WindowCase, Meanwhile>> {
protected:
    void run()
    {
        const auto& [c, meanwhile] = GetParam();
        (this->*c.open)();
        if (HasFatalFailure()) return;
        typeInto(QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
        auto expectStored = [this](const Stored& s) {
            EXPECT_EQ(stored(s.table, s.tag, s.field), QString::fromLatin1(s.text)) << s.table << "." << s.field;
        };
        switch (meanwhile) {
        case Meanwhile::OtherField:
            c.theyChangeAnother(*this);
            if (const char* label = entryLabelOfTheirs(c)) {
                // Refused, naming their change; the entry shows it beside the typing.
                d.answer(vbOK, QStringLiteral("Changed by Another User"));
                d.click(QString::fromLatin1(c.save));
                EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed ") + QLatin1String(label) +
                                                      QStringLiteral(".")))
                    << d.lastBox().text.toStdString();
                EXPECT_EQ(d.text(QString::fromLatin1(c.box)), QString::fromLatin1(c.typed));
                d.clearBoxes();
            }
            d.click(QString::fromLatin1(c.save));
            EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
            for (const Stored& s : c.bothKept) expectStored(s);
            break;
        case Meanwhile::SameField:
            c.theyChangeTheSame(*this);
            d.answer(vbOK, QStringLiteral("Changed by Another User"));
            d.click(QString::fromLatin1(c.save));
            EXPECT_EQ(d.lastBox().icon(), vbExclamation);
            expectStored(c.theirs);
            EXPECT_EQ(d.text(QString::fromLatin1(c.box)), QString::fromLatin1(c.typed));
            // Told, the user saves again: the typing is written.
            d.click(QString::fromLatin1(c.save));
            EXPECT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
            expectStored(c.ours);
            break;
        case Meanwhile::Deleted:
            theyDelete(c.table, c.tag);
            d.answer(vbOK, QStringLiteral("Deleted by Another User"));
            d.click(QString::fromLatin1(c.save));
            EXPECT_EQ(d.lastBox().icon(), vbExclamation);
            EXPECT_EQ(stored(c.table, c.tag, c.theirs.field), QStringLiteral("<gone>"));
            EXPECT_EQ(d.text(QString::fromLatin1(c.box)), QString::fromLatin1(c.typed));
            break;
        }
    }
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<WindowCase, Meanwhile>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + meanwhileName(std::get<1>(info.param));
}

// The register's header, the estimates and the remarks of work order 1.
const WindowCase kHeaderWindows[] = {
    {"WorkOrderRegister",
     &TwoUsersTest::editInRegister,
     "txtALLOCATIONNO",
     "AL2",
     "cmdUpdate",
     "RGTWOLIST",
     1,
     // The other user's program stamps its save too: the stamps are whoever saved last.
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"EQTAG", i32(10)}, {"UserName", "bea"}, {"EDITTIME", "9:00:00 AM"}});
     },
     {{"RGTWOLIST", 1, "ALLOCATIONNO", "AL2"}, {"RGTWOLIST", 1, "EQTAG", "10"}, {"RGTWOLIST", 1, "UserName", "tester"}},
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"ALLOCATIONNO", "AL9"}, {"UserName", "bea"}});
     },
     {"RGTWOLIST", 1, "ALLOCATIONNO", "AL9"},
     {"RGTWOLIST", 1, "ALLOCATIONNO", "AL2"}},
    {"Estimates",
     &TwoUsersTest::postEstimates,
     "txtESTLAB",
     "250",
     "cmdUpdate",
     "RGTWOLIST",
     1,
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"ESTMAT", 75.0}});
     },
     {{"RGTWOLIST", 1, "ESTLAB", "250"}, {"RGTWOLIST", 1, "ESTMAT", "75"}},
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"ESTLAB", 300.0}});
     },
     {"RGTWOLIST", 1, "ESTLAB", "300"},
     {"RGTWOLIST", 1, "ESTLAB", "250"}},
    {"Remarks",
     &TwoUsersTest::openRemarks,
     "txtREMARKS",
     "New remarks",
     "cmdUpdate",
     "RGTWOLIST",
     1,
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"ALLOCATIONNO", "AL9"}});
     },
     {{"RGTWOLIST", 1, "WOMEMO", "New remarks"}, {"RGTWOLIST", 1, "ALLOCATIONNO", "AL9"}},
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"WOMEMO", "Their remarks"}});
     },
     {"RGTWOLIST", 1, "WOMEMO", "Their remarks"},
     {"RGTWOLIST", 1, "WOMEMO", "New remarks"}},
};

// The labor line (with its time card, which follows the line) and the material line.
const WindowCase kLineWindows[] = {
    {"LaborLine",
     &TwoUsersTest::editLaborLine,
     "txtST",
     "9",
     "cmdUpdate",
     "STLIST",
     5,
     // The other user's save writes the line and its time card.
     [](TwoUsersTest& t) {
         t.theySet("STLIST", 5, {{"CREW", i16(3)}});
         t.theySet("TCLIST", 5, {{"CREW", i16(3)}});
     },
     {{"STLIST", 5, "ST", "9"}, {"STLIST", 5, "CREW", "3"}, {"TCLIST", 5, "ST", "9"}, {"TCLIST", 5, "CREW", "3"}},
     [](TwoUsersTest& t) {
         t.theySet("STLIST", 5, {{"ST", 7.0f}});
         t.theySet("TCLIST", 5, {{"ST", 7.0f}});
     },
     {"STLIST", 5, "ST", "7"},
     {"TCLIST", 5, "ST", "9"}},
    {"MaterialLine",
     &TwoUsersTest::editMaterialLine,
     "txtQTY",
     "3",
     "cmdUpdateExit",
     "RGTWOMAT",
     7,
     [](TwoUsersTest& t) {
         t.theySet("RGTWOMAT", 7, {{"UNIT", "BOX"}});
     },
     {{"RGTWOMAT", 7, "QTY", "3"}, {"RGTWOMAT", 7, "AMOUNT", "6"}, {"RGTWOMAT", 7, "UNIT", "BOX"}},
     [](TwoUsersTest& t) {
         t.theySet("RGTWOMAT", 7, {{"QTY", 5.0}, {"AMOUNT", 10.0}});
     },
     {"RGTWOMAT", 7, "QTY", "5"},
     {"RGTWOMAT", 7, "QTY", "3"}},
};

const Meanwhile kMeanwhile[] = {Meanwhile::OtherField, Meanwhile::SameField, Meanwhile::Deleted};

using TwoUsersOnAWorkOrder = TwoUsersOnOneRecord;
TEST_P(TwoUsersOnAWorkOrder, NoChangeIsWrittenOverWithoutAWord) { run(); }
INSTANTIATE_TEST_SUITE_P(Header, TwoUsersOnAWorkOrder,
                         ::testing::Combine(::testing::ValuesIn(kHeaderWindows), ::testing::ValuesIn(kMeanwhile)),
                         caseName);

// The labor and material lines save through the line windows shared with the repair orders.
using TwoUsersOnAWorkOrderLine = TwoUsersOnOneRecord;
TEST_P(TwoUsersOnAWorkOrderLine, NoChangeIsWrittenOverWithoutAWord) { run(); }
INSTANTIATE_TEST_SUITE_P(Lines, TwoUsersOnAWorkOrderLine,
                         ::testing::Combine(::testing::ValuesIn(kLineWindows), ::testing::ValuesIn(kMeanwhile)),
                         caseName);

// A control's text, compared without the blanks around it.
struct Shown {
    const char* control;
    const char* text;
};

// Fields that belong together (an equipment and its description, a company and its job, the
// hours and the labor estimated for them): the user types some, another user meanwhile changes
// another that the window writes. The save is refused naming theirs; the window then shows their
// value beside the typing and what follows from both, and the next save stores what it shows.
struct PairCase {
    const char* name;
    void (TwoUsersTest::*open)();
    QList<Shown> typing;   // box and text, in the order typed
    const char* save;
    std::function<void(TwoUsersTest&)> theyChange;
    const char* theirLabel;   // as the refusal names their change
    QList<Shown> shown;       // after the refusal
    QList<Stored> stored;     // after the second save
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

const PairCase kPairs[] = {
    {"RegisterEquipmentAndItsDescription",
     &TwoUsersTest::editInRegister,
     {{"txtALLOCATIONNO", "AL2"}},
     "cmdUpdate",
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"EQTAG", i32(10)}});
     },
     "Equipment #",
     {{"txtEQNO", "E2"}, {"lblRNAME", "Grader"}, {"txtALLOCATIONNO", "AL2"}},
     {{"RGTWOLIST", 1, "EQTAG", "10"}, {"RGTWOLIST", 1, "ALLOCATIONNO", "AL2"}}},
    {"RegisterCompanyWithItsJob",
     &TwoUsersTest::editInRegister,
     {{"txtCONO", "2"}, {"txtJOBNO", "200"}},
     "cmdUpdate",
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"FSTART", "03/04/2025"}, {"LSTART", "20250304"}});
     },
     "Start",
     {{"txtCONO", "2"},
      {"txtJOBNO", "200"},
      {"lblCONAME", "Bravo Paving"},
      {"lblJOBNAME", "Airport"},
      {"txtFSTART", "03/04/2025"}},
     {{"RGTWOLIST", 1, "CONO", "2"},
      {"RGTWOLIST", 1, "JOBNO", "200"},
      {"RGTWOLIST", 1, "FSTART", "03/04/2025"},
      {"RGTWOLIST", 1, "LSTART", "20250304"}}},
    {"EstimateHoursAndLabor",
     &TwoUsersTest::postEstimates,
     {{"txtESTHRS", "10"}},
     "cmdUpdate",
     [](TwoUsersTest& t) {
         t.theySet("RGTWOLIST", 1, {{"ESTLAB", 300.0}});
     },
     "Labor",
     {{"txtESTHRS", "10"}, {"txtESTLAB", "300.00"}, {"lblESTTTL", "350.00"}, {"lblVARLAB", "-300.00"}},
     {{"RGTWOLIST", 1, "ESTHRS", "10"}, {"RGTWOLIST", 1, "ESTLAB", "300"}, {"RGTWOLIST", 1, "ESTMAT", "50"}}},
    // The price raised by another program (a mark-up update) while the quantity is typed here.
    {"MaterialLineQuantityAndPrice",
     &TwoUsersTest::editMaterialLine,
     {{"txtQTY", "3"}},
     "cmdUpdateExit",
     [](TwoUsersTest& t) {
         t.theySet("RGTWOMAT", 7, {{"UNITPRICE", 5.0}});
     },
     "Unit Price",
     {{"txtQTY", "3"}, {"txtUNITPRICE", "5.000"}, {"lblDAmount", "15.00"}},
     {{"RGTWOMAT", 7, "QTY", "3"}, {"RGTWOMAT", 7, "UNITPRICE", "5"}, {"RGTWOMAT", 7, "AMOUNT", "15"}}},
    // ... and by another user's window, with its amount: the save after the box stores no 3 x 5
    // with the amount 6 of the stale price.
    {"MaterialLineQuantityAndPriceWithItsAmount",
     &TwoUsersTest::editMaterialLine,
     {{"txtQTY", "3"}},
     "cmdUpdateExit",
     [](TwoUsersTest& t) {
         t.theySet("RGTWOMAT", 7, {{"UNITPRICE", 5.0}, {"AMOUNT", 5.0}});
     },
     "Unit Price, Amount",
     {{"txtQTY", "3"}, {"txtUNITPRICE", "5.000"}, {"lblDAmount", "15.00"}},
     {{"RGTWOMAT", 7, "QTY", "3"}, {"RGTWOMAT", 7, "UNITPRICE", "5"}, {"RGTWOMAT", 7, "AMOUNT", "15"}}},
};

class FieldsThatBelongTogether : public TwoUsersTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(FieldsThatBelongTogether, AreNeverStoredAsNoUserSawThem)
{
    const PairCase& c = GetParam();
    (this->*c.open)();
    if (HasFatalFailure()) return;
    for (const Shown& typed : c.typing) typeInto(QString::fromLatin1(typed.control), QString::fromLatin1(typed.text));
    c.theyChange(*this);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click(QString::fromLatin1(c.save));
    EXPECT_TRUE(
        d.lastBox().text.contains(QStringLiteral("they changed ") + QLatin1String(c.theirLabel) + QStringLiteral(".")))
        << d.lastBox().text.toStdString();
    for (const Shown& s : c.shown)
        EXPECT_EQ(d.text(QString::fromLatin1(s.control)).trimmed(), QString::fromLatin1(s.text)) << s.control;
    d.clearBoxes();
    d.click(QString::fromLatin1(c.save));
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    for (const Stored& s : c.stored)
        EXPECT_EQ(stored(s.table, s.tag, s.field), QString::fromLatin1(s.text)) << s.table << "." << s.field;
}

INSTANTIATE_TEST_SUITE_P(Pairs, FieldsThatBelongTogether, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Update Now with nothing typed, after another user changed the line's quantity: refused as a
// typed save is, their figures stored and shown.
TEST_F(TwoUsersTest, AMaterialLineSavedWithNothingTypedOverAnotherUsersChangeIsRefusedAndShowsTheirs)
{
    editMaterialLine();
    if (HasFatalFailure()) return;
    theySet("RGTWOMAT", 7, {{"QTY", 5.0}, {"AMOUNT", 10.0}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdateStay");
    EXPECT_EQ(d.pending(), 0);
    ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Quantity"))) << d.lastBox().text.toStdString();
    EXPECT_EQ(stored("RGTWOMAT", 7, "QTY"), "5");
    EXPECT_EQ(stored("RGTWOMAT", 7, "AMOUNT"), "10");
    EXPECT_DOUBLE_EQ(d.text(QStringLiteral("txtQTY")).trimmed().toDouble(), 5.0)
        << d.text(QStringLiteral("txtQTY")).toStdString();
}

TEST_F(TwoUsersTest, DeletingAMaterialLineThatAnotherUserDeletedSaysSo)
{
    openMaterialLine(vbKeyD);
    if (HasFatalFailure()) return;
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { theyDelete("RGTWOMAT", 7); });
    d.answer(vbYes, QStringLiteral("Confirm Delete"));
    d.answer(vbOK, QStringLiteral("Deleted by Another User"),
             QStringLiteral("Material line \"Oil filter\" of work order WO1 was deleted by another user since you "
                            "opened it."));
    d.click("cmdUpdateExit");
    EXPECT_EQ(d.lastBox().icon(), vbExclamation);
}

// Another user changes the line while the question is up: nothing is deleted, the box names their
// change and the window shows the line as they left it.
TEST_F(TwoUsersTest, AMaterialLineDeleteConfirmedOverAnotherUsersChangeIsRefusedAndShowsTheirs)
{
    openMaterialLine(vbKeyD);
    if (HasFatalFailure()) return;
    auto* line = d.shown<frmRGTWO03B>();
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { theySet("RGTWOMAT", 7, {{"Desc", "Air filter"}}); });
    d.answer(vbYes, QStringLiteral("Confirm Delete"));
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdateExit");
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Material line \"Oil filter\" of work order WO1 was "
                                                           "changed by another user since you opened it: they "
                                                           "changed Description.")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(stored("RGTWOMAT", 7, "Desc"), QStringLiteral("Air filter"));
    EXPECT_EQ(stored("RGTWOMAT", 7, "QTY"), QStringLiteral("1"));
    EXPECT_EQ(d.shown<frmRGTWO03B>(), line);
    EXPECT_EQ(d.text(QStringLiteral("txtDESC")).trimmed(), QStringLiteral("Air filter"));
}

// Another user's recalculation stores new actuals while an estimate is typed here: the save goes
// through, and the cells then show the work order as stored, the actuals and variances among them.
TEST_F(TwoUsersTest, EstimatesSavedBesideAnotherUsersRecalculationShowTheActualsAsStored)
{
    theySet("RGTWOLIST", 1, {{"ESTMAT", 120.0}, {"ACTHRS", 5.0}, {"ACTLAB", 80.0}, {"ACTMAT", 20.0}});
    postEstimates();
    EXPECT_EQ(d.text("lblACTLAB").trimmed(), QStringLiteral("80.00"));
    typeInto(QStringLiteral("txtESTLAB"), QStringLiteral("120"));
    theySet("RGTWOLIST", 1, {{"ACTHRS", 9.0}, {"ACTLAB", 150.0}, {"ACTMAT", 30.0}});
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(stored("RGTWOLIST", 1, "ESTLAB"), QStringLiteral("120"));
    EXPECT_EQ(d.text("lblACTHRS").trimmed(), QStringLiteral("9.0"));
    EXPECT_EQ(d.text("lblACTLAB").trimmed(), QStringLiteral("150.00"));
    EXPECT_EQ(d.text("lblESTLAB").trimmed(), QStringLiteral("120.00"));
    EXPECT_EQ(d.text("lblVARTTL").trimmed(), QStringLiteral("-60.00"));
}

TEST_F(TwoUsersTest, EstimatesPostedAgainAfterARefusalStartFromTheOtherUsersValues)
{
    postEstimates();
    typeInto(QStringLiteral("txtESTLAB"), QStringLiteral("250"));
    theySet("RGTWOLIST", 1, {{"ESTLAB", 300.0}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    // Told, the user cancels to keep theirs and posts again: nothing of the old boxes comes back.
    d.click("CmdExit");
    d.click("cmdPost");
    EXPECT_EQ(d.text("txtESTLAB"), QStringLiteral("300.00"));
    typeInto(QStringLiteral("txtESTHRS"), QStringLiteral("4"));
    d.click("cmdUpdate");
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(stored("RGTWOLIST", 1, "ESTLAB"), QStringLiteral("300"));
    EXPECT_EQ(stored("RGTWOLIST", 1, "ESTHRS"), QStringLiteral("4"));
}

TEST_F(TwoUsersTest, ARecalculationRunWhileAnotherUserMovesTheWorkOrderToAnotherJobIsRefused)
{
    est = std::make_unique<frmRGTWO05>();
    est->strDATAPATH = site;
    est->strRGTWONOBookmark = woBookmark(1);
    d.show(*est);
    // The lines are costed by job 100 of company 1; meanwhile the work order moves to job 200.
    d.onDoEvents([&](int count) {
        if (count == 1) theySet("RGTWOLIST", 1, {{"CONO", i16(2)}, {"JOBNO", "   200"}});
    });
    // (the period ending has no tax constant: warned once, then no more)
    d.answer(vbOK, QStringLiteral("Missing Job Cost Constant"));
    d.answer(vbNo, QStringLiteral("Warning Option"));
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdRECALC");
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Company Number, Job Number.")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(stored("RGTWOLIST", 1, "RECALCDATE").isEmpty());
    EXPECT_TRUE(stored("RGTWOLIST", 1, "ACTHRS").isEmpty());
    EXPECT_TRUE(d.visible("cmdRECALC"));
    // Run again, it costs them by the job as stored now.
    d.onDoEvents({});
    d.clearBoxes();
    d.click("cmdRECALC");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_FALSE(stored("RGTWOLIST", 1, "RECALCDATE").isEmpty());
    EXPECT_EQ(stored("RGTWOLIST", 1, "ACTHRS"), QStringLiteral("8"));
}

TEST_F(TwoUsersTest, TheMessageNamesTheWorkOrder)
{
    openRemarks();
    typeInto(QStringLiteral("txtREMARKS"), QStringLiteral("New remarks"));
    theySet("RGTWOLIST", 1, {{"WOMEMO", "Their remarks"}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Work order WO1 was changed by another user")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(rem->isLoaded());
}

// A line added to work order 1 that another user deletes just before the line's save begins,
// after its checks and the tags it draws: the save holds that the work order is still stored,
// refuses naming it, stores nothing, and the window stays with the typing.
class WorkOrderGoneTest;

struct WorkOrderLine {
    const char* name;
    void (WorkOrderGoneTest::*open)();   // the window shown and the new line typed
    const char* lines;                   // the line table (RGTWOTAG names the work order)
    int transaction;                     // the save's transaction of the Update (the tags' come first)
    const char* save;
};
void PrintTo(const WorkOrderLine& c, std::ostream* os) { *os << c.name; }

class WorkOrderGoneTest : public TwoUsersTest, public ::testing::WithParamInterface<WorkOrderLine> {
public:
    void addLaborLine()
    {
        showLaborLines();
        d.key(vbKeyA);
        d.type("txtTAGNO", "12");
        d.type("txtST", "8");
        d.type("txtFDATE", "05/31/2024");
        d.focus("txtTAGNO");
    }
    void addMaterialLine()
    {
        openMaterialLine(vbKeyA);
        d.type("txtQTY", "1");
        d.type("txtUNITPRICE", "2");
        d.focus("txtCOSTCODEA");
    }
};

const WorkOrderLine kWorkOrderLines[] = {
    {"LaborLine", &WorkOrderGoneTest::addLaborLine, "STLIST", 3, "cmdUpdate"},
    {"MaterialLine", &WorkOrderGoneTest::addMaterialLine, "RGTWOMAT", 2, "cmdUpdateStay"},
};

TEST_P(WorkOrderGoneTest, ALineAddedToAWorkOrderAnotherUserDeletesJustBeforeItLandsIsRefused)
{
    const WorkOrderLine& c = GetParam();
    (this->*c.open)();
    const auto linesOfOrder = [&] {
        int n = 0;
        for (const RowMap& r : rows(c.lines, ""))
            if (r[QStringLiteral("RGTWOTAG")].toLong() == 1) ++n;
        return n;
    };
    const int before = linesOfOrder();
    rt::test::LockInjector injector;
    they("RGTWOLIST").beforeTransaction(injector, c.transaction, [&] { theyDelete("RGTWOLIST", 1); });
    d.answer(vbOK, QStringLiteral("Deleted by Another User"),
             QStringLiteral("Work Order WO1 was deleted by another user.\r\n\r\nNothing was saved."));
    d.click(QLatin1String(c.save));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(stored("RGTWOLIST", 1, "RGTWONO"), QStringLiteral("<gone>")) << "their delete was undone";
    EXPECT_EQ(linesOfOrder(), before) << "a line was stored under the deleted work order";
    EXPECT_TRUE(d.visible(QLatin1String(c.save))) << "the window left the line";
}

INSTANTIATE_TEST_SUITE_P(Lines, WorkOrderGoneTest, ::testing::ValuesIn(kWorkOrderLines),
                         [](const ::testing::TestParamInfo<WorkOrderLine>& info) { return std::string(info.param.name); });

}   // namespace
}   // namespace maintest
