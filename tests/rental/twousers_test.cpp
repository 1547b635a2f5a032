// Two users on one record: a record window of customers and rentals is opened for Edit and typed
// into, another user (a second workspace on the same files) changes or deletes the same row
// meanwhile, then the window saves. Where they touch the same field the save is refused with a
// message, the other user's value stays stored and the typing stays in the box (a second save then
// writes it, the user having been told). Where they touch another field the window shows, a
// window on the record-window binding refuses too and shows their value in its box beside the
// typing, which a second save then writes beside theirs; a window that declares nothing keeps both
// at once. A row deleted meanwhile is refused with a message and never made again.

#include "agreementwindows_fixture.h"

#include "customers/frmRGTCUS2.h"
#include "rental/frmRGTRA03.h"
#include "rental/frmRGTRAI01.h"
#include "rental/frmRGTRAI02.h"
#include "rental/frmRGTRAI07.h"
#include "rental/frmRGTRAI08.h"
#include "rental/frmRGTRATEXT02.h"
#include "rental/frmRGTCUSRR01.h"
#include "rental/frmRGTRR01.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QLineEdit>

#include <algorithm>

#include <memory>

namespace rentaltest {
namespace {

using namespace rt::ui;

enum class Window { Customer,
                    AgreementHeader,
                    AgreementLine,
                    Invoice,
                    Credit,
                    DefaultRates,
                    AddendumText };

struct WindowCase {
    const char* name;
    Window window;
    const char* table;   // the row's table, found by its tag
    const char* tagField;
    std::int32_t tag;
    const char* box;   // the box the user types into, and what
    const char* typed;
    const char* field;   // the field that typing writes, as stored
    const char* stored;
    const char* theirField;   // a field the user leaves as it was, and what the other user writes there
    Value theirValue;
    Value theirSame;    // what the other user writes into `field`
    const char* save;   // the save button
    const char* what;   // how the messages name the record
    // For a window on the record binding: the box that shows `theirField`, their value as it shows
    // there after the refusal, and the field's label; null for a window that declares nothing.
    const char* theirBox;
    const char* theirShown;
    const char* theirLabel;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

// Other: they change another field. Same: they change the field typed into. Deleted: they delete the row.
enum class Meanwhile { Other,
                       Same,
                       Deleted };

using Param = std::tuple<WindowCase, Meanwhile>;

// The row writes to the job site's file that come before a new rate record's own: its tag counter's two.
constexpr int kRateWrite = 3;

class TwoUsers : public AgreementWindowsTest {
protected:
    std::unique_ptr<frmRGTRA03> lines;
    std::unique_ptr<frmRGTRAI01> invoices;
    std::unique_ptr<frmRGTRAI07> credits;
    std::unique_ptr<frmRGTRR01> rates;

    void SetUp() override
    {
        AgreementWindowsTest::SetUp();
        // The rows as the windows store them: every field a window writes holds a value.
        fill("CUSTOMERS", "CUSTAG", 7,
             {{"ADDRESS1", "1 Main St"},
              {"ADDRESS2", " "},
              {"CITY", "Springfield"},
              {"State", "IL"},
              {"ZIP", "62701"},
              {"PLUS4", " "},
              {"CONTACT", "Al"},
              {"PHONE", "(555) 000-0001"},
              {"FAX", " "},
              {"EMAIL", " "},
              {"REMARKS", " "},
              {"POREQUIRED", false}});
        agreement(1, "1",
                  {{"LDATE", "20240301"},
                   {"CONTACT", "Al"},
                   {"CUSPONO", "PO-1"},
                   {"WRITTENBY", "tester"},
                   {"EQUIPMENTYARD", "North"},
                   {"NOTES", "Deliver early"}});
        add("RGTRADLIST", {{"RGTRATAG", 1},
                           {"RGTRADTAG", 21},
                           {"EQTAG", 11},
                           {"RATETAG", 6},
                           {"RATYPE", "24"},
                           {"FSTART", "03/01/2024"},
                           {"LSTART", "20240301"},
                           {"FSTOP", "03/05/2024"},
                           {"LSTOP", "20240305"},
                           {"NOOFMONTHS", Value::integer(0)},
                           {"NOOFWEEKS", Value::integer(0)},
                           {"NOOFDAYS", Value::integer(5)},
                           {"AMOUNT", 500.0},
                           {"MILEAGEIN", 0},
                           {"MILEAGEOUT", 0},
                           {"HOURSIN", 0},
                           {"HOURSOUT", 0},
                           {"FULLYFUELED", "Yes"}});
        add("RGTRAIBLIST", {{"RGTRAITAG", 1},
                            {"INVNO", "1000"},
                            {"CONO", kCono},
                            {"JOBNO", kJobNo},
                            {"CUSTAG", kCusTag},
                            {"FDATE", "03/31/2024"},
                            {"LDATE", "20240331"},
                            {"FSTART", "03/01/2024"},
                            {"LSTART", "20240301"},
                            {"FSTOP", "03/31/2024"},
                            {"LSTOP", "20240331"}});
        add("RGTRAICLIST", {{"RGTRAICTAG", 31},
                            {"RGTRAITAG", 1},
                            {"FDATE", "03/15/2024"},
                            {"LDATE", "20240315"},
                            {"ITEMDESC", "Returned early"},
                            {"AMOUNT", 100.0}});
        add("RGTRAADDENDUM",
            {{"RANTAG", 3},
             {"RANTITLE", "Notice"},
             {"RANFDATE", "03/01/2024"},
             {"RANLDATE", "20240301"},
             {"RANTEXT", "Return the machine clean."},
             {"RANDEFAULT", false}});
    }

    void fill(const char* table, const char* tagField, std::int32_t tag,
              const QList<QPair<const char*, Value>>& fields)
    {
        auto rs = rgt.openRecordset(QLatin1String(table));
        ASSERT_TRUE(find(rs, tagField, tag));
        rs.edit();
        for (const auto& [name, value] : fields) rs[QLatin1String(name)].setValue(value);
        rs.update();
    }
    static bool find(rt::db::Recordset& rs, const char* tagField, std::int32_t tag)
    {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs[QLatin1String(tagField)].value().toLong() == tag) return true;
        return false;
    }
    QString bookmarkOf(const char* table, const char* tagField, std::int32_t tag)
    {
        auto rs = rgt.openRecordset(QLatin1String(table));
        return find(rs, tagField, tag) ? rs.bookmark() : QString();
    }

    // The record open for Edit as a user opens it.
    void openForEdit(Window w)
    {
        switch (w) {
        case Window::Customer: {
            // as the agreement window opens it
            auto* c = new frmRGTCUS2();
            c->strDATAPATH = site;
            c->strUSERPATH = user;
            c->strUpdateMode = "E";
            c->strCUSBookmark = bookmarkOf("CUSTOMERS", "CUSTAG", 7);
            c->lngDBTAG = 1;
            c->setAttribute(Qt::WA_DeleteOnClose);
            d.show(*c);
            break;
        }
        case Window::AgreementHeader:
            openList();
            d.key(vbKeyE);
            ASSERT_EQ(d.window()->windowTitle(), "Rental Agreement - Edit");
            break;
        case Window::AgreementLine:
            showLines();
            d.key(vbKeyE);
            break;
        case Window::Invoice:
            invoices = std::make_unique<frmRGTRAI01>();
            invoices->strDATAPATH = site;
            invoices->strUSERPATH = user;
            invoices->strUSERNAME = "tester";
            invoices->strMODULEID = "E";
            invoices->lngDBTAG = 1;
            d.show(*invoices);
            d.key(vbKeyE);
            break;
        case Window::Credit:
            credits = std::make_unique<frmRGTRAI07>();
            credits->strDATAPATH = site;
            credits->strUSERNAME = "tester";
            credits->lngRGTRAITAG = 1;
            d.show(*credits);
            d.key(vbKeyE);
            break;
        case Window::DefaultRates:
            open(rates);
            d.key(vbKeyE);
            break;
        case Window::AddendumText: {
            // as the addendum list opens it
            auto* t = new frmRGTRATEXT02();
            t->strDATAPATH = site;
            t->strUSERPATH = user;
            t->strUSERNAME = "tester";
            t->strUpdateMode = "E";
            t->strBookmark = bookmarkOf("RGTRAADDENDUM", "RANTAG", 3);
            t->lngTag = 3;
            t->setAttribute(Qt::WA_DeleteOnClose);
            d.show(*t);
            break;
        }
        }
    }
    // The lines of agreement 1, as the agreement list opens them.
    void showLines()
    {
        lines = std::make_unique<frmRGTRA03>();
        lines->strDATAPATH = site;
        lines->strUSERPATH = user;
        lines->strUSERNAME = "tester";
        lines->strRGTRABookmark = bookmarkOf("RGTRALIST", "RGTRATAG", 1);
        d.show(*lines);
    }
    // Types over the whole text of a box, as a user who selects it first.
    void retype(const char* box, const char* text)
    {
        d.focus(QLatin1String(box));
        d.get<QLineEdit>(QLatin1String(box))->selectAll();
        d.type(QLatin1String(text));
    }

    // The other user, in a session of their own.
    rt::test::OtherUser they() const { return rt::test::OtherUser(siteFile()); }
    static rt::test::RowAt rowOf(const WindowCase& c)
    {
        return rt::test::RowAt::where(QLatin1String(c.tagField), Value::longValue(c.tag));
    }
    void meanwhile(const WindowCase& c, Meanwhile m)
    {
        if (m == Meanwhile::Deleted)
            they().remove(QLatin1String(c.table), rowOf(c));
        else if (m == Meanwhile::Other)
            they().change(QLatin1String(c.table), rowOf(c), QLatin1String(c.theirField), c.theirValue);
        else
            they().change(QLatin1String(c.table), rowOf(c), QLatin1String(c.field), c.theirSame);
    }
    // The row as stored now; empty when it is gone.
    rt::test::RowMap stored(const WindowCase& c) const
    {
        for (const auto& row : rows(c.table))
            if (row.value(QLatin1String(c.tagField)).toLong() == c.tag) return row;
        return {};
    }
};

class TwoUsersTest : public TwoUsers, public ::testing::WithParamInterface<Param> {};

const WindowCase kWindows[] = {
    {"Customer", Window::Customer, "CUSTOMERS", "CUSTAG", 7, "txtPHONE", "5551234567", "PHONE", "(555) 123-4567",
     "CONTACT", Value("Bea"), Value("(555) 999-9999"), "cmdUpdate", "Customer C7", "txtCONTACT", "Bea", "Contact"},
    {"AgreementHeader", Window::AgreementHeader, "RGTRALIST", "RGTRATAG", 1, "txtCUSPONO", "PO-77", "CUSPONO", "PO-77",
     "CONTACT", Value("Bea"), Value("PO-99"), "cmdUpdateExit", "Rental agreement 1", "txtCONTACT", "Bea", "Contact"},
    {"AgreementLine", Window::AgreementLine, "RGTRADLIST", "RGTRADTAG", 21, "txtMILEAGEOUT", "120", "MILEAGEOUT", "120",
     "HOURSOUT", Value::longValue(33), Value::longValue(99), "cmdUpdate", "The line of EX200 on rental agreement 1",
     "txtHOURSOUT", "33", "Hours Out"},
    {"Invoice", Window::Invoice, "RGTRAIBLIST", "RGTRAITAG", 1, "txtFSTOP", "03/30/2024", "FSTOP", "03/30/2024", "CUSTAG",
     Value::longValue(9), Value("03/29/2024"), "cmdUpdate", "Rental invoice 1000", "txtCUSNO", "C9", "Customer #"},
    {"InvoiceCredit", Window::Credit, "RGTRAICLIST", "RGTRAICTAG", 31, "txtITEMDESC", "Returned late", "ITEMDESC",
     "Returned late", "FDATE", Value("03/16/2024"), Value("Damaged"), "cmdUpdate",
     "The item \"Returned early\" of Rental Agreement Invoice Credits", "txtFDATE", "03/16/2024", "Date"},
    {"DefaultRates", Window::DefaultRates, "RGTRARDBLIST", "RATETAG", 5, "txtRATE12D", "12.5", "RATE12D", "12.5",
     "RATE24W", Value::single(777.0f), Value::single(99.0f), "cmdUpdate", "The default rates of equipment EX100",
     "txtRATE24W", "777.000", "Weekly"},
    {"AddendumText", Window::AddendumText, "RGTRAADDENDUM", "RANTAG", 3, "txtRANTITLE", "Late Notice", "RANTITLE",
     "Late Notice", "RANTEXT", Value("Return the machine fuelled."), Value("Their Notice"), "cmdSaveAndExit",
     "The text \"Notice\" of Rental Agreement Addendum Text", "txtRANTEXT", "Return the machine fuelled.", "Text"},
};

TEST_P(TwoUsersTest, ASaveNeverWritesOverAnotherUsersChangeOrMakesADeletedRecordAgain)
{
    const auto& [c, m] = GetParam();
    const rt::test::RowMap before = stored(c);
    ASSERT_FALSE(before.isEmpty());
    openForEdit(c.window);
    if (c.window == Window::Invoice || c.window == Window::Credit)
        retype(c.box, c.typed);
    else
        d.type(QLatin1String(c.box), QLatin1String(c.typed));
    meanwhile(c, m);
    QWidget* window = d.window();
    auto storedText = [&](const char* field) { return stored(c).value(QLatin1String(field)).toString().trimmed(); };

    if (m == Meanwhile::Other && c.theirBox) {
        // Refused, named by the window's label; the window shows their value beside the typing.
        d.answer(vbOK, "Changed by Another User");
        d.click(QLatin1String(c.save));
        d.settle();
        ASSERT_EQ(d.boxes().size(), 1);
        EXPECT_TRUE(d.boxes()[0].text.startsWith(QLatin1String(c.what) +
                                                 " was changed by another user since you opened it: they changed " +
                                                 QLatin1String(c.theirLabel) + "."))
            << d.boxes()[0].text.toStdString();
        ASSERT_EQ(d.window(), window);
        EXPECT_EQ(d.text(QLatin1String(c.theirBox)).trimmed(), QLatin1String(c.theirShown));
        EXPECT_TRUE(d.text(QLatin1String(c.box)).contains(QLatin1String(c.typed).left(3)))
            << d.text(QLatin1String(c.box)).toStdString();
        EXPECT_EQ(stored(c).value(QLatin1String(c.field)), before.value(QLatin1String(c.field)));
        EXPECT_EQ(stored(c).value(QLatin1String(c.theirField)), c.theirValue);
        // Saved again, as it now shows: both changes stand, as below.
        d.clearBoxes();
    }
    if (m == Meanwhile::Other) {
        d.click(QLatin1String(c.save));
        d.settle();
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        EXPECT_EQ(storedText(c.field), QLatin1String(c.stored));
        EXPECT_EQ(stored(c).value(QLatin1String(c.theirField)), c.theirValue) << "their change was written over";
        return;
    }
    d.answer(vbOK, m == Meanwhile::Same ? "Changed by Another User" : "Deleted by Another User");
    d.click(QLatin1String(c.save));
    d.settle();
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.boxes()[0].icon(), vbExclamation);
    EXPECT_TRUE(d.boxes()[0].text.startsWith(
        QLatin1String(c.what) + (m == Meanwhile::Same ? " was changed by another user since you opened it"
                                                      : " was deleted by another user since you opened it")))
        << d.boxes()[0].text.toStdString();
    // The window stays with the typing.
    ASSERT_EQ(d.window(), window);
    EXPECT_TRUE(d.visible(QLatin1String(c.box)));
    EXPECT_TRUE(d.text(QLatin1String(c.box)).contains(QLatin1String(c.typed).left(3)) ||
                d.text(QLatin1String(c.box)).trimmed() == QLatin1String(c.stored))
        << d.text(QLatin1String(c.box)).toStdString();
    if (m == Meanwhile::Deleted) {
        EXPECT_TRUE(stored(c).isEmpty()) << "the deleted record was made again";
        return;
    }
    // What they stored there is told, the box keeping the typing: the user chooses knowing theirs.
    EXPECT_TRUE(d.boxes()[0].text.contains(QStringLiteral("Where you typed too, they stored:\r\n")))
        << d.boxes()[0].text.toStdString();
    EXPECT_TRUE(d.boxes()[0].text.contains(c.theirSame.toString())) << d.boxes()[0].text.toStdString();
    EXPECT_EQ(stored(c).value(QLatin1String(c.field)), c.theirSame);
    // Told once: saving again writes the typing over theirs.
    d.click(QLatin1String(c.save));
    d.settle();
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(storedText(c.field), QLatin1String(c.stored));
}

std::string caseName(const ::testing::TestParamInfo<Param>& info)
{
    static const char* const kMeanwhile[] = {"TheyChangeAnotherField", "TheyChangeTheSameField", "TheyDeleteIt"};
    return std::string(std::get<0>(info.param).name) + "_" + kMeanwhile[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(RecordWindows, TwoUsersTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows),
                                            ::testing::Values(Meanwhile::Other, Meanwhile::Same, Meanwhile::Deleted)),
                         caseName);

// Both users change the agreement's notes: the refusal tells what they stored, while the box
// keeps the typing; the next Update writes the typing, the user having seen theirs.
TEST_F(TwoUsers, NotesBothUsersChangedAreToldWithTheirsInTheRefusal)
{
    openForEdit(Window::AgreementHeader);
    d.focus("txtNOTES");
    d.type("Gate code 41");
    they().change("RGTRALIST", rt::test::RowAt::where("RGTRATAG", Value::longValue(1)), "NOTES",
                  Value("Call before delivery"));
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdateNow");
    d.settle();
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.contains(QStringLiteral("they changed Notes.")));
    EXPECT_TRUE(
        d.boxes()[0].text.endsWith(QStringLiteral("Where you typed too, they stored:\r\nNotes: Call before delivery")))
        << d.boxes()[0].text.toStdString();
    EXPECT_TRUE(d.text("txtNOTES").contains(QStringLiteral("Gate code 41"))) << d.text("txtNOTES").toStdString();
    d.click("cmdUpdateNow");
    d.settle();
    EXPECT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
    EXPECT_TRUE(
        rows("RGTRALIST").first().value(QStringLiteral("NOTES")).toString().contains(QStringLiteral("Gate code 41")));
}

// ---- a delete confirmed while another user changes the agreement ---------------------------

// Nobody: no other user. Changed: they change a field the header shows. Deleted: they delete it.
enum class WhileAsked { Nobody,
                        Changed,
                        Deleted };

class AgreementDeleteTest : public TwoUsers, public ::testing::WithParamInterface<WhileAsked> {
protected:
    QList<rt::test::RowMap> linesOfAgreement1() const
    {
        QList<rt::test::RowMap> out;
        for (const auto& row : rows("RGTRADLIST"))
            if (row.value(QStringLiteral("RGTRATAG")).toLong() == 1) out << row;
        return out;
    }
};

// The agreement goes with its lines only as the user saw it when answering Yes; another user's
// change or delete meanwhile is refused by its box, and their agreement stays as they left it.
TEST_P(AgreementDeleteTest, ADeleteTakesOnlyTheAgreementTheUserConfirmed)
{
    const WhileAsked m = GetParam();
    const WindowCase& header = *std::find_if(std::begin(kWindows), std::end(kWindows),
                                             [](const WindowCase& w) { return w.window == Window::AgreementHeader; });
    ASSERT_EQ(linesOfAgreement1().size(), 1);
    openList();
    d.key(vbKeyD);
    ASSERT_EQ(d.window()->windowTitle(), "Rental Agreement - Delete");
    QWidget* window = d.window();
    if (m != WhileAsked::Nobody)
        rt::test::OtherUser::atBox(d, "Confirm Delete", [&] {
            meanwhile(header, m == WhileAsked::Changed ? Meanwhile::Other : Meanwhile::Deleted);
        });
    d.answer(vbYes, "Confirm Delete", "OK to Delete this Rental Agreement?");
    if (m != WhileAsked::Nobody)
        d.answer(vbOK, m == WhileAsked::Changed ? "Changed by Another User" : "Deleted by Another User");
    d.click("cmdUpdateExit");
    d.settle();
    if (m == WhileAsked::Nobody) {
        EXPECT_EQ(d.boxes().size(), 1) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        EXPECT_TRUE(stored(header).isEmpty());
        EXPECT_TRUE(linesOfAgreement1().isEmpty()) << "the agreement's lines were left behind";
        return;
    }
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(d.boxes()[1].icon(), vbExclamation);
    EXPECT_TRUE(d.boxes()[1].text.startsWith(
        QLatin1String(header.what) +
        (m == WhileAsked::Changed ? QStringLiteral(" was changed by another user since you opened it: they changed ") +
                                        QLatin1String(header.theirLabel) + "."
                                  : QStringLiteral(" was deleted by another user since you opened it"))))
        << d.boxes()[1].text.toStdString();
    EXPECT_EQ(linesOfAgreement1().size(), 1) << "lines went without the user's confirmed agreement";
    if (m == WhileAsked::Changed) {
        ASSERT_EQ(d.window(), window);
        EXPECT_EQ(stored(header).value(QLatin1String(header.theirField)), header.theirValue);
        EXPECT_EQ(d.text(QLatin1String(header.theirBox)).trimmed(), QLatin1String(header.theirShown));
        EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Delete");
    }
}

std::string whileAskedName(const ::testing::TestParamInfo<WhileAsked>& info)
{
    static const char* const kNames[] = {"Alone", "TheyChangeAShownField", "TheyDeleteIt"};
    return kNames[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AgreementHeader, AgreementDeleteTest,
                         ::testing::Values(WhileAsked::Nobody, WhileAsked::Changed, WhileAsked::Deleted),
                         whileAskedName);

// ---- the window's own rules over another user's save -----------------------------------------

// Another user saves the record while it is edited: the save is refused when they changed a field
// the window shows or its checks and prices read, the window then shows theirs beside the typing
// and prices it again, and the next Update is judged on what it shows (two fields that belong
// together never end up stored as neither user left them).
struct LineCase {
    const char* name;
    const char* box;   // the user types here, and leaves the box
    const char* typed;
    QList<QPair<const char*, Value>> theirs;        // what the other user stores
    const char* named;                              // how the refusal names their change
    QList<QPair<const char*, const char*>> shown;   // the edit row after it
    const char* refusal;                            // what the second Update refuses with (null: it saves)
    QList<QPair<const char*, Value>> stored;        // the line after the second Update
    Window window = Window::AgreementLine;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineRulesTest : public TwoUsers, public ::testing::WithParamInterface<LineCase> {
protected:
    void SetUp() override
    {
        TwoUsers::SetUp();
        // Customer 9 wants a PO on every agreement; company 2 has a job of its own.
        fill("CUSTOMERS", "CUSTAG", 9, {{"POREQUIRED", true}});
        rt::test::addRow(file("MAIN.mdb"), QStringLiteral("COLIST"),
                         {{"CONO", Value::integer(2)}, {"CONAME", "Bravo Civil"}});
        rt::test::addRow(file("MAIN.mdb"), QStringLiteral("JOBLIST"),
                         {{"CONO", Value::integer(1)}, {"JOBNO", "     200"}, {"JOBNAME", "South Yard"}});
        rt::test::addRow(file("MAIN.mdb"), QStringLiteral("JOBLIST"),
                         {{"CONO", Value::integer(2)}, {"JOBNO", "     300"}, {"JOBNAME", "Bridge"}});
    }
};

const LineCase kLineCases[] = {
    {"AStartTypedAfterTheStopTheySavedIsOutOfSequence",
     "txtFSTART",
     "03/04/2024",
     {{"FSTOP", "03/02/2024"}, {"LSTOP", "20240302"}, {"NOOFDAYS", Value::integer(2)}, {"AMOUNT", 200.0}},
     // the days and fee both computed are alike: only the stop is theirs
     "they changed Stop.",
     {{"txtFSTART", "03/04/2024"}, {"txtFSTOP", "03/02/2024"}},
     "Stop Date is Before Start Date (Out of Sequence).",
     {{"FSTART", "03/01/2024"}, {"FSTOP", "03/02/2024"}, {"NOOFDAYS", Value::integer(2)}, {"AMOUNT", 200.0}}},
    {"TheRentalTypeTheyChangedPricesTheStopTyped",
     "txtFSTOP",
     "03/03/2024",
     {{"RATYPE", "12"}, {"AMOUNT", 250.0}},
     "they changed 12/24?, Amount.",
     {{"txtRATYPE", "12"}, {"txtFSTOP", "03/03/2024"}, {"lblDAMOUNT", "150.00"}},
     nullptr,
     {{"RATYPE", "12"}, {"FSTOP", "03/03/2024"}, {"NOOFDAYS", Value::integer(3)}, {"AMOUNT", 150.0}}},
};

TEST_P(LineRulesTest, ASaveIsJudgedOnTheLineAsAnotherUserLeftIt)
{
    const LineCase& c = GetParam();
    const WindowCase& line = *std::find_if(std::begin(kWindows), std::end(kWindows),
                                           [&](const WindowCase& w) { return w.window == c.window; });
    openForEdit(c.window);
    if (c.window == Window::Invoice)
        retype(c.box, c.typed);
    else
        d.type(QLatin1String(c.box), QLatin1String(c.typed));
    d.key(vbKeyTab);
    rt::test::Row theirs;
    for (const auto& [field, value] : c.theirs) theirs.append({QLatin1String(field), value});
    they().change(QLatin1String(line.table), rowOf(line), theirs);
    d.answer(vbOK, "Changed by Another User");
    d.click(QLatin1String(line.save));
    d.settle();
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.startsWith(
        QLatin1String(line.what) + " was changed by another user since you opened it: " + QLatin1String(c.named)))
        << d.boxes()[0].text.toStdString();
    for (const auto& [box, text] : c.shown) EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text)) << box;
    for (const auto& [field, value] : c.theirs)
        EXPECT_EQ(stored(line).value(QLatin1String(field)), value) << field << ": their change was written over";
    d.clearBoxes();
    if (c.refusal) d.answer(vbOK, "Cannot Update");
    d.click(QLatin1String(line.save));
    d.settle();
    if (c.refusal) {
        ASSERT_EQ(d.boxes().size(), 1);
        EXPECT_TRUE(d.boxes()[0].text.contains(QLatin1String(c.refusal))) << d.boxes()[0].text.toStdString();
        EXPECT_TRUE(d.visible(QLatin1String(c.box)));
    } else {
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    }
    const rt::test::RowMap now = stored(line);
    for (const auto& [field, value] : c.stored) {
        if (value.isText())
            EXPECT_EQ(now.value(QLatin1String(field)).toString().trimmed(), value.toString()) << field;
        else
            EXPECT_DOUBLE_EQ(now.value(QLatin1String(field)).toDouble(), value.toDouble()) << field;
    }
}

// ---- a customer's rates of EX200 added while another user works on what their checks read ----

// The record of EX200 is typed and checked, its tag drawn; just before it is written another user
// stores the customer's record of EX200 themselves, deletes the equipment, or deletes its default
// rates. The checks hold under the save's write lock and refuse in their own words: nothing is
// stored, and the row stays open with the typing.
struct CustomerRatesCase {
    const char* name;
    void (*theirs)(const rt::test::OtherUser& they);
    const char* message;   // the check's, under "Errors Detected"
    int records;           // the customer's records of EX200 after it
};

void PrintTo(const CustomerRatesCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustomerRatesTest : public TwoUsers, public ::testing::WithParamInterface<CustomerRatesCase> {};

const CustomerRatesCase kCustomerRatesCases[] = {
    // the fee reads one record: the second save stores nothing
    {"TheyStoreTheSameRecord",
     [](const rt::test::OtherUser& they) {
         they.add(
             "RGTRARCBLIST",
             {{"RATETAG", 40}, {"CONO", kCono}, {"JOBNO", kJobNo}, {"CUSTAG", kCusTag}, {"EQTAG", 11}, {"RATE12D", 55.0f}});
     },
     "Customer Rates Already Exist for Equipment Number: EX200", 1},
    {"TheyDeleteTheEquipment",
     [](const rt::test::OtherUser& they) {
         they.remove("EQUIPMENT", rt::test::RowAt::where(QStringLiteral("EQTAG"), Value::longValue(11)));
     },
     "Cannot Find Equipment Number: EX200", 0},
    {"TheyDeleteItsDefaultRates",
     [](const rt::test::OtherUser& they) {
         they.remove("RGTRARDBLIST", rt::test::RowAt::where(QStringLiteral("RATETAG"), Value::longValue(6)));
     },
     "Cannot Find Any Default Rates", 0},
};

TEST_P(CustomerRatesTest, TheEquipmentsChecksHoldWhenTheRecordLands)
{
    const CustomerRatesCase& c = GetParam();
    std::unique_ptr<frmRGTCUSRR01> customerRates;
    open(customerRates);
    d.key(vbKeyA);
    d.type("txtEQNO", "EX200");
    d.focus("txtRATE12D");
    d.type("txtRATE12D", "60");
    rt::test::LockInjector injector;
    // after the checks and the new record's tag, before the record is written
    they().beforeWrite(injector, kRateWrite, [this, &c] { c.theirs(they()); });
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    d.settle();
    ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.boxes()[0].text.startsWith("Errors Detected: \r\n\r\n" + QLatin1String(c.message)))
        << d.boxes()[0].text.toStdString();
    QList<rt::test::RowMap> records;
    for (const auto& row : rows("RGTRARCBLIST"))
        if (row.value("EQTAG").toLong() == 11) records << row;
    ASSERT_EQ(records.size(), c.records);
    if (c.records) EXPECT_FLOAT_EQ(float(records[0].value("RATE12D").toDouble()), 55.0f);
    // the row stays open with the typing
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(d.text("txtRATE12D"), "60.000");
    EXPECT_EQ(d.focused(), "txtEQNO");
}

INSTANTIATE_TEST_SUITE_P(CustomerRates, CustomerRatesTest, ::testing::ValuesIn(kCustomerRatesCases),
                         [](const ::testing::TestParamInfo<CustomerRatesCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the default rates of an equipment, deleted or added while another user works on them ----

// The rates of EX100 are deleted after "OK to Delete These Rates?"; while it is up another user
// changes them, or deletes them: the delete takes only the rates the user confirmed, and their
// change stands, or their delete is told.
TEST_F(TwoUsers, DefaultRatesDeletedWhileAnotherUserChangesThemKeepTheirs)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "they delete them" : "they change them");
        open(rates);
        const auto ex100 = rt::test::RowAt::where(QStringLiteral("RATETAG"), Value::longValue(5));
        rt::test::OtherUser::atBox(d, "Confirm Delete", [&] {
            if (deleted)
                they().remove("RGTRARDBLIST", ex100);
            else
                they().change("RGTRARDBLIST", ex100, QStringLiteral("RATE24W"), Value::single(777.0f));
        });
        d.answer(vbOK, "Confirm Delete", "OK to Delete These Rates?");
        d.answer(vbOK, deleted ? "Deleted by Another User" : "Changed by Another User");
        d.key(vbKeyD);
        d.settle();
        EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        ASSERT_EQ(d.boxes().size(), 2);
        EXPECT_TRUE(d.boxes()[1].text.startsWith(
            deleted ? QStringLiteral("The default rates of equipment EX100 was deleted by another user")
                    : QStringLiteral("The default rates of equipment EX100 was changed by another user since you "
                                     "opened it: they changed Weekly.")))
            << d.boxes()[1].text.toStdString();
        QList<rt::test::RowMap> ex100Rates;
        for (const auto& row : rows("RGTRARDBLIST"))
            if (row.value("EQTAG").toLong() == 10) ex100Rates << row;
        ASSERT_EQ(ex100Rates.size(), deleted ? 0 : 1) << "their change was deleted";
        if (!deleted) EXPECT_FLOAT_EQ(float(ex100Rates[0].value("RATE24W").toDouble()), 777.0f);
        d.clearBoxes();
        rates.reset();
    }
}

// The rates of EX300, which has none, are typed; just before they are stored another user stores
// rates for EX300 themselves: nothing is stored over theirs, not in the engine's words, and the
// typing is kept.
TEST_F(TwoUsers, DefaultRatesAnotherUserAddedJustBeforeAreNotWrittenOver)
{
    open(rates);
    d.key(vbKeyDown);
    d.key(vbKeyDown);   // EX300, without rates
    d.key(vbKeyE);
    retype("txtRATE12D", "60");
    d.key(vbKeyTab);
    rt::test::LockInjector injector;
    they().beforeWrite(injector, kRateWrite, [this] {
        they().add("RGTRARDBLIST",
                   {{"RATETAG", 41}, {"CONO", kCono}, {"JOBNO", kJobNo}, {"EQTAG", 12}, {"RATE12D", 55.0f}});
    });
    d.answer(vbOK, "Changed by Another User",
             "The default rates of equipment EX300 were added by another user since you began typing them.\r\n\r\n"
             "Nothing was saved: cancel to see their rates, then edit them.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    QList<rt::test::RowMap> ex300Rates;
    for (const auto& row : rows("RGTRARDBLIST"))
        if (row.value("EQTAG").toLong() == 12) ex300Rates << row;
    ASSERT_EQ(ex300Rates.size(), 1);
    EXPECT_FLOAT_EQ(float(ex300Rates[0].value("RATE12D").toDouble()), 55.0f);
    EXPECT_TRUE(d.visible("cmdUpdate")) << "the edit was closed";
    EXPECT_EQ(d.text("txtRATE12D").trimmed(), "60.000");
    EXPECT_EQ(d.focused(), "txtRATE12D");
}

// Another user deletes the equipment the retyped number names just before the line lands (no line
// names it yet, so their delete stands): the number's check holds inside the save and refuses in
// its own words; the line stays as stored and the typing is kept.
TEST_F(TwoUsers, EquipmentAnotherUserDeletesJustBeforeTheLineIsSavedIsRefusedInTheChecksWords)
{
    openForEdit(Window::AgreementLine);
    retype("txtEQNO", "EX100");
    d.key(vbKeyTab);
    d.settle();
    rt::test::LockInjector injector;
    they().beforeTransaction(injector, 1, [this] {
        they().remove("EQUIPMENT", rt::test::RowAt::key(QStringLiteral("EQTAG"), Value::longValue(10)));
    });
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nCannot Find Equipment #: EX100");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(stored(kWindows[2]).value("EQTAG").toLong(), 11) << "the line was written";
    EXPECT_TRUE(d.visible("txtEQNO")) << "the edit was closed";
    EXPECT_EQ(d.text("txtEQNO").trimmed(), "EX100");
    EXPECT_EQ(d.focused(), "txtEQNO");
}

// ---- the rates a line's fee was computed on, changed by another user just before it lands ----

// The line of EX200 (priced by its default rates, record 6: 100 a day) gets a stop typed, which
// computes its fee at 3 days; then, just before the line is written, another user deletes those
// rates, changes them, or adds the customer's rates of EX200, which price it first.
enum class TheirRates { Deleted,
                        Changed,
                        CustomersAdded };

struct RatesCase {
    const char* name;
    TheirRates theirs;
    const char* title;   // the refusal
    const char* text;    // how its text begins
    const char* shown;   // the fee the edit row shows after it (null: the fee's check refused)
    double amount;       // the line after a second Update (0: refused again by the check)
    std::int32_t rateTag;
};

void PrintTo(const RatesCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineRatesTest : public TwoUsers, public ::testing::WithParamInterface<RatesCase> {};

const RatesCase kRatesCases[] = {
    {"TheyDeleteTheRates", TheirRates::Deleted, "Cannot Update",
     "Errors Detected: \r\n\r\nCannot Find Any Rates for Calculation.", nullptr, 0, 0},
    {"TheyChangeTheDailyRate", TheirRates::Changed, "Changed by Another User",
     "The rates of Equipment #: EX200 were changed by another user since the fee was computed.", "360.00", 360.0, 6},
    {"TheyAddTheCustomersRates", TheirRates::CustomersAdded, "Changed by Another User",
     "The rates of Equipment #: EX200 were changed by another user since the fee was computed.", "450.00", 450.0, 40},
};

// The rates the fee was computed on hold when the line lands: gone, the fee's check refuses in its
// own words; changed, the save is refused and the edit row shows the fee on the rates as they
// stand, which the next Update stores. Nothing is written meanwhile and the typing is kept.
TEST_P(LineRatesTest, TheRatesTheFeeWasComputedOnHoldWhenTheLineLands)
{
    const RatesCase& c = GetParam();
    const WindowCase& line = kWindows[2];
    const rt::test::RowMap before = stored(line);
    openForEdit(Window::AgreementLine);
    retype("txtFSTOP", "03/03/2024");
    d.key(vbKeyTab);
    d.settle();
    ASSERT_EQ(d.text("lblDAMOUNT").trimmed(), "300.00");
    rt::test::LockInjector injector;
    they().beforeTransaction(injector, 1, [&] {
        const auto defaults = rt::test::RowAt::where(QStringLiteral("RATETAG"), Value::longValue(6));
        if (c.theirs == TheirRates::Deleted)
            they().remove("RGTRARDBLIST", defaults);
        else if (c.theirs == TheirRates::Changed)
            they().change("RGTRARDBLIST", defaults, QStringLiteral("RATE24D"), Value::single(120.0f));
        else
            they().add("RGTRARCBLIST", {{"RATETAG", 40},
                                        {"CONO", kCono},
                                        {"JOBNO", kJobNo},
                                        {"CUSTAG", kCusTag},
                                        {"EQTAG", 11},
                                        {"RATE24D", 150.0f},
                                        {"RATE24W", 700.0f},
                                        {"RATE24M", 2000.0f}});
    });
    d.answer(vbOK, c.title);
    d.click("cmdUpdate");
    d.settle();
    ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.boxes()[0].text.startsWith(QLatin1String(c.text))) << d.boxes()[0].text.toStdString();
    EXPECT_EQ(stored(line), before) << "the line was written";
    ASSERT_TRUE(d.visible("txtFSTOP")) << "the edit was closed";
    EXPECT_EQ(d.text("txtFSTOP"), "03/03/2024");
    EXPECT_EQ(d.focused(), c.shown ? "txtFSTOP" : "txtEQNO");
    if (!c.shown) return;
    EXPECT_EQ(d.text("lblDAMOUNT").trimmed(), QLatin1String(c.shown));
    d.clearBoxes();
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_DOUBLE_EQ(stored(line).value("AMOUNT").toDouble(), c.amount);
    EXPECT_EQ(stored(line).value("RATETAG").toLong(), c.rateTag);
    EXPECT_EQ(stored(line).value("FSTOP").toString().trimmed(), "03/03/2024");
}

INSTANTIATE_TEST_SUITE_P(AgreementLine, LineRatesTest, ::testing::ValuesIn(kRatesCases),
                         [](const ::testing::TestParamInfo<RatesCase>& info) { return std::string(info.param.name); });

std::string lineCaseName(const ::testing::TestParamInfo<LineCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AgreementLine, LineRulesTest, ::testing::ValuesIn(kLineCases), lineCaseName);

// The rental invoice's period, and the agreement header's customer with its PO rule and company
// with its job.
const LineCase kRecordCases[] = {
    {"AnInvoiceStartTypedAfterTheStopTheySavedIsOutOfSequence",
     "txtFSTART",
     "03/20/2024",
     {{"FSTOP", "03/10/2024"}, {"LSTOP", "20240310"}},
     "they changed Stop.",
     {{"txtFSTART", "03/20/2024"}, {"txtFSTOP", "03/10/2024"}},
     "Stop Date is Before Start Date (Out of Sequence).",
     {{"FSTART", "03/01/2024"}, {"LSTART", "20240301"}, {"FSTOP", "03/10/2024"}},
     Window::Invoice},
    {"APOClearedWhileTheyGaveTheAgreementACustomerThatRequiresOne",
     "txtCUSPONO",
     " ",
     {{"CUSTAG", Value::longValue(9)}},
     "they changed Customer Number.",
     {{"txtCUSNO", "C9"}, {"lblCUSNAME", "Nine Haulage"}, {"txtCUSPONO", ""}},
     "Customer PO Number is Empty. (Required for this Customer).",
     {{"CUSTAG", Value::longValue(9)}, {"CUSPONO", "PO-1"}},
     Window::AgreementHeader},
    {"AJobTypedForTheCompanyTheyMovedTheAgreementFrom",
     "txtJOBNO",
     "200",
     {{"CONO", Value::integer(2)}, {"JOBNO", "     300"}},
     "they changed Company Number, Job Number.",
     {{"txtCONO", "2"}, {"lblCONAME", "Bravo Civil"}, {"txtJOBNO", "200"}},
     "Cannot Find Job Number: 200",
     {{"CONO", Value::integer(2)}, {"JOBNO", "300"}},
     Window::AgreementHeader},
};

INSTANTIATE_TEST_SUITE_P(RecordWindows, LineRulesTest, ::testing::ValuesIn(kRecordCases), lineCaseName);

// A line added under a document (a rental agreement, a rental invoice) that another user deletes
// just before the line's save begins, after its checks and the tag it draws: the save holds that
// the document is still stored, refuses in the window's words naming it, and stores nothing.
class DocumentGoneTest;

struct DocumentLine {
    const char* name;
    void (DocumentGoneTest::*open)();   // the window shown and the new line typed
    const char* table;                  // the document, by its tag
    const char* tagField;
    std::int32_t tag;
    const char* lines;      // the lines, whose `tagField` holds the document's tag
    int transaction;        // the save's transaction of the Update (the tag's comes first)
    const char* document;   // how the refusal names the document
};

void PrintTo(const DocumentLine& c, std::ostream* os)
{
    *os << c.name;
}

class DocumentGoneTest : public TwoUsers, public ::testing::WithParamInterface<DocumentLine> {
public:
    void SetUp() override
    {
        TwoUsers::SetUp();
        // the agreement numbers' width, which the invoice's agreement list needs
        siteSetting("RGTRANOSIZE", Value::integer(5));
    }
    void openAgreementLine()
    {
        showLines();
        d.key(vbKeyA);
        d.type("txtEQNO", "EX200");
        d.type("txtFSTOP", "03/05/2024");
    }
    void openInvoiceAgreement()
    {
        auto w = std::make_unique<frmRGTRAI02>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = "tester";
        w->strRGTRAIBookmark = bookmarkOf("RGTRAIBLIST", "RGTRAITAG", 1);
        show(std::move(w));
        retype("txtRGTRANO", "1");
        d.focus("cmdUpdate");
    }
    void openCredit() { openItems<frmRGTRAI07>(); }
    void openOtherCharge() { openItems<frmRGTRAI08>(); }

private:
    std::unique_ptr<rt::ui::Form> window_;

    void show(std::unique_ptr<rt::ui::Form> w)
    {
        window_ = std::move(w);
        d.show(*window_);
        d.key(vbKeyA);
    }
    template <class Items>
    void openItems()
    {
        auto w = std::make_unique<Items>();
        w->strDATAPATH = site;
        w->strUSERNAME = "tester";
        w->lngRGTRAITAG = 1;
        show(std::move(w));
        retype("txtITEMDESC", "Returned late");
        retype("txtAMOUNT", "25");
    }
};

const DocumentLine kDocumentLines[] = {
    {"AgreementLine", &DocumentGoneTest::openAgreementLine, "RGTRALIST", "RGTRATAG", 1, "RGTRADLIST", 2,
     "Rental Agreement 1"},
    {"InvoiceAgreement", &DocumentGoneTest::openInvoiceAgreement, "RGTRAIBLIST", "RGTRAITAG", 1, "RGTRAIDLIST", 2,
     "Invoice 1000"},
    {"InvoiceCredit", &DocumentGoneTest::openCredit, "RGTRAIBLIST", "RGTRAITAG", 1, "RGTRAICLIST", 2,
     "Invoice 1000"},
    {"InvoiceOtherCharge", &DocumentGoneTest::openOtherCharge, "RGTRAIBLIST", "RGTRAITAG", 1, "RGTRAIOLIST", 2,
     "Invoice 1000"},
};

TEST_P(DocumentGoneTest, ALineUnderADocumentAnotherUserDeletesJustBeforeItLandsIsRefused)
{
    const DocumentLine& c = GetParam();
    (this->*c.open)();
    const auto linesOfDocument = [&] {
        int n = 0;
        for (const auto& row : rows(c.lines))
            if (row.value(QLatin1String(c.tagField)).toLong() == c.tag) ++n;
        return n;
    };
    const int before = linesOfDocument();
    const auto document = rt::test::RowAt::where(QLatin1String(c.tagField), Value::longValue(c.tag));
    rt::test::LockInjector injector;
    they().beforeTransaction(injector, c.transaction, [&] { they().remove(QLatin1String(c.table), document); });
    d.answer(vbOK, "Deleted by Another User",
             QLatin1String(c.document) + QStringLiteral(" was deleted by another user.\r\n\r\nNothing was saved."));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_FALSE(they().read(QLatin1String(c.table), document)) << "their delete was undone";
    EXPECT_EQ(linesOfDocument(), before) << "a line was stored under the deleted document";
    EXPECT_TRUE(d.visible("cmdUpdate")) << "the entry was closed";
}

INSTANTIATE_TEST_SUITE_P(LineWindows, DocumentGoneTest, ::testing::ValuesIn(kDocumentLines),
                         [](const ::testing::TestParamInfo<DocumentLine>& info) { return std::string(info.param.name); });

}   // namespace
}   // namespace rentaltest
