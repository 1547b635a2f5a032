// Two users on one record: a company, a job's cost-code settings and options, and the code tables
// (cost codes, crews, locations, job cost constants) and the period endings, each opened for Edit and typed into while
// another session changes or deletes the same row before the save. A window whose boxes show the
// other field refuses the save, shows their value there beside the typing, and a second save keeps
// both; where the other field is none the window writes, both are kept at once. A list's Delete,
// and an edit of a row whose other user changed a column the row shows without a box, are judged
// against the row as the list showed it.

#include "jobs_fixture.h"

#include "costs/frmCVLCO01.h"
#include "costs/frmCVLCRW01A.h"
#include "costs/frmCVLLOC01.h"
#include "costs/frmCVLTLCC.h"
#include "costs/frmCWLCCG01.h"
#include "costs/frmCWLJC01.h"
#include "costs/frmPEBrowse.h"
#include "costs/pelock.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace jobstest;
using namespace rt::ui;

namespace {

enum class Window { Company,
                    JobGroups,
                    JobOptions,
                    JobsList,
                    CostCode,
                    Crew,
                    Location,
                    JobCost,
                    Period,
                    TargetList };

struct Record {
    const char* name;
    Window window;
    const char* table;   // of "MAIN.mdb", holding the record as its only row
    const char* box;     // where the user types
    const char* typed;
    const char* field;   // the box's field
    const char* other;   // another field the window writes from a box the user leaves alone
    Value otherValue;    // what the other user writes there
    Value sameValue;     // what the other user writes into the box's field
    const char* save;    // the save button
    const char* what;    // how the messages name the record
    // Where the entry shows `other` in a box: the box, their value as it shows there, the label
    // the refusal names it by.
    const char* otherBox = nullptr;
    const char* otherShown = nullptr;
    const char* otherLabel = nullptr;
    // Their field after the second save, where the typing rewrites it (a description that goes with
    // the code typed); nullptr: their value stands.
    const char* otherSaved = nullptr;
};
void PrintTo(const Record& r, std::ostream* os) { *os << r.name; }

std::vector<Record> records()
{
    return {
        {"Company", Window::Company, "COLIST", "txtCONAME", "Acme Renamed", "CONAME", "CITY", Value("Boston"),
         Value("Acme Theirs"), "CmdUpdate", "Company 1", "txtCITY", "Boston", "City"},
        // The group's name and its type belong together (a named group needs its type).
        {"JobCostCodeSettings", Window::JobGroups, "JOBLIST", "txtCCNAMEA", "Stage", "CCNAMEA", "CCTYPEA",
         Value("N"), Value("Segment"), "cmdUpdate", "Job 100 of company 1", "txtCCTYPEA", "N", "Group A Type"},
        {"JobSettings", Window::JobOptions, "JOBLIST", "txtCOCSTEXT", "Ours", "COCSTEXT", "CLCSTEXT", Value("Theirs"),
         Value("Others"), "cmdUpdate", "Job 100 of company 1", "txtCLCSTEXT", "Theirs", "Client"},
        // The jobs list edits its row in place: the job's name beside its remarks.
        {"JobsList", Window::JobsList, "JOBLIST", "txtJOBNAME", "Renamed Job", "JOBNAME", "REMARKS", Value("Theirs"),
         Value("Their Name"), "cmdUpdate", "Job 100 of company 1", "txtREMARKS", "Theirs", "Remarks"},
        {"CostCode", Window::CostCode, "CCALIST", "txtDESC", "Trenching", "DESCA", "APCODE", Value("AP2"),
         Value("Backfill"), "cmdUpdate", "Cost code A10 of group A", "txtAPCODE", "AP2", "Approver ID"},
        {"Crew", Window::Crew, "CREWLIST", "txtCREWNAME", "Night Crew", "CREWNAME", "CREW", i16(6), Value("Swing Crew"),
         "cmdUpdate", "Crew 5", "txtCREW", "6", "Crew"},
        {"Location", Window::Location, "LOCLIST", "txtLOCNAME", "Main Yard", "LOCNAME", "Location", i16(2),
         Value("Side Yard"), "cmdUpdate", "Location 1", "txtLOCATION", "2", "Location"},
        // The period's text goes with its date, which the window writes together.
        {"JobCostConstant", Window::JobCost, "JCLIST", "txtTAXCOST", "2.5", "TAXCOST", "TDATE", Value("Week One"),
         Value(3.0), "cmdUpdate", "The job cost constant of period ending 03/07/2021", "lblHTEMP", "Week One",
         "Description"},
        // The beginning and the ending date belong together (the one is checked against the other).
        {"PeriodEnding", Window::Period, "PELIST", "txtFBDATE", "03/02/2021", "FBDATE", "FEDATE",
         Value("03/06/2021"), Value("03/03/2021"), "cmdUpdate", "Period ending 03/07/2021", "txtFEDATE", "03/06/2021",
         "Ending Date"},
        // The description goes with the code: a code typed over their description takes its own.
        {"TargetList", Window::TargetList, "CVLTLCC", "txtCOSTCODE", "A20", "COSTCODE", "Desc", Value("Deep Digging"),
         Value("   A30"), "cmdUpdate", "Cost code A10 of the target list", "lblHTEMP", "Trenching", "Description",
         "Trenching"},
    };
}

enum class Meanwhile { OtherField,
                       SameField,
                       Deleted };

using Case = std::tuple<Record, Meanwhile>;

class TwoUsers : public JobsTest {
protected:
    std::unique_ptr<Form> win;

    void SetUp() override
    {
        JobsTest::SetUp();
        jobNumbers(6, "C");
        // Every field a window writes back holds a value, as the window's own saves leave them.
        add(s.main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}, {"CITY", "Austin"}});
        job(1, "   100", "North Tunnel",
            {{"CCNAMEA", "Phase"},
             {"CCTYPEA", "C"},
             {"CCSIZEA", i16(6)},
             {"CLCNAMEA1", "Client Code"},
             {"COCSTEXT", "Co"},
             {"CLCSTEXT", "Cl"}});
        for (const char* table : {"CWLSETTINGS", "RGTSETTINGS"})
            add(s.cvluser(), table,
                {{"DBTAG", Value::longValue(1)}, {"CONO", i16(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   100"}});
    }

    // The record's row, then its window open with the record's edit begun, as a user does it.
    void openForEdit(Window w)
    {
        switch (w) {
        case Window::Company:
            openCompanies();
            break;
        case Window::JobGroups:
        case Window::JobOptions:
            openList();
            list->activate();
            d.key(vbKeyHome);
            d.key(vbKeySpace, w == Window::JobOptions ? vbShiftMask : 0);
            d.settle();
            return;
        case Window::JobsList:
            openList();
            list->activate();
            d.key(vbKeyHome);
            break;
        case Window::CostCode:
            add(s.main(), "CCALIST",
                {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "   A10"}, {"DESCA", "Digging"}, {"APCODE", "AP1"}});
            codeTable<frmCWLCCG01>();
            break;
        case Window::Crew:
            add(s.main(), "CREWLIST",
                {{"CONO", i16(1)},
                 {"JOBNO", "   100"},
                 {"CREW", i16(5)},
                 {"CREWNAME", "Day Crew"},
                 {"LOCTAG", Value::longValue(0)}});
            codeTable<frmCVLCRW01A>();
            break;
        case Window::Location:
            add(s.main(), "LOCLIST",
                {{"LOCTAG", Value::longValue(101)},
                 {"CONO", i16(1)},
                 {"JOBNO", "   100"},
                 {"Location", i16(1)},
                 {"LOCNAME", "Yard"}});
            codeTable<frmCVLLOC01>();
            break;
        case Window::JobCost: {
            add(s.main(), "PELIST",
                {{"PETAG", i16(1)}, {"FEDATE", "03/07/2021"}, {"LDATE", "20210307"}, {"TDATE", "Week 1"}});
            add(s.main(), "JCLIST",
                {{"PETAG", i16(1)},
                 {"CONO", i16(1)},
                 {"JOBNO", "   100"},
                 {"FEDATE", "03/07/2021"},
                 {"TDATE", "Week 1"},
                 {"TAXCOST", Value(1.0)}});
            codeTable<frmCWLJC01>();
            break;
        }
        case Window::Period:
        case Window::TargetList:
            showList(w);
            break;
        }
        d.key(vbKeyE);
    }
    template <class W>
    void codeTable()
    {
        win = std::make_unique<W>();
        codeTable(static_cast<W&>(*win));
    }
    template <class W>
    void codeTable(W& w)
    {
        w.strDATAPATH = s.site;
        w.strUSERPATH = s.user;
        w.strMODULEID = QStringLiteral("E");
        w.lngDBTAG = 1;
        w.strUSERNAME = QStringLiteral("tester");
        d.show(w);
    }

    // Clicks into the box, replaces its text and leaves it with Tab.
    void typeInto(const QString& box, const QString& text)
    {
        d.focus(box);
        d.key(vbKeyHome);
        d.key(vbKeyEnd, vbShiftMask);
        d.type(text + QStringLiteral("\t"));
        d.settle();
    }

    void openCompanies()
    {
        auto companies = std::make_unique<frmCVLCO01>();
        companies->strDATAPATH = s.site;
        companies->strUSERPATH = s.user;
        companies->strMODULEID = QStringLiteral("E");
        d.show(*companies);
        win = std::move(companies);
    }

    // Another user, in a session of their own, changes or deletes the table's first row meanwhile.
    void otherUser(const char* table, const char* field = nullptr, const Value& value = Value())
    {
        theySave(table, field ? Row{{QString::fromLatin1(field), value}} : Row{});
    }
    void otherUser(const Record& r, Meanwhile m)
    {
        if (m == Meanwhile::Deleted)
            otherUser(r.table);
        else if (m == Meanwhile::SameField)
            otherUser(r.table, r.field, r.sameValue);
        else
            otherUser(r.table, r.other, r.otherValue);
    }

    QList<RowMap> stored(const Record& r) const { return rows(s.main(), r.table); }

    // A list of one row, the bar on it: the period ending 03/07/2021, crew 12 "Night Shift", the
    // target list's code A10 "Digging" of group A "Phase" (whose list holds A10 and A20).
    void showList(Window w)
    {
        switch (w) {
        case Window::Period: {
            add(s.main(), "PELIST",
                {{"PETAG", i16(1)},
                 {"FBDATE", "03/01/2021"},
                 {"FEDATE", "03/07/2021"},
                 {"LDATE", "20210307"},
                 {"TDATE", "Sunday, March 7th, 2021"}});
            auto periods = std::make_unique<frmPEBrowse>();
            periods->strDATAPATH = s.site;
            d.show(*periods);
            win = std::move(periods);
            return;
        }
        case Window::Crew:
            add(s.main(), "CREWLIST",
                {{"CONO", i16(1)},
                 {"JOBNO", "   100"},
                 {"CREW", i16(12)},
                 {"CREWNAME", "Night Shift"},
                 {"LOCTAG", Value::longValue(0)}});
            codeTable<frmCVLCRW01A>();
            return;
        case Window::TargetList: {
            for (const auto& [code, desc] : {std::pair{"   A10", "Digging"}, {"   A20", "Trenching"}})
                add(s.main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", code}, {"DESCA", desc}});
            add(s.main(), "CVLTLCC",
                {{"CONO", i16(1)},
                 {"JOBNO", "   100"},
                 {"COSTCODE", "   A10"},
                 {"Desc", "Digging"},
                 {"GROUPID", "A"},
                 {"PRINTME", true},
                 {"ARCHIVED", false},
                 {"TAGGED", false}});
            auto targets = std::make_unique<frmCVLTLCC>();
            targets->strGroupID = QStringLiteral("A");
            win = std::move(targets);
            codeTable(static_cast<frmCVLTLCC&>(*win));
            return;
        }
        default:
            FAIL() << "no list";
        }
    }
    // Another user, in a session of their own, saves `values` into the table's first row, or
    // deletes it (no values).
    void theySave(const char* table, const Row& values)
    {
        rt::test::OtherUser(s.main()).changeOrRemove(QString::fromLatin1(table), rt::test::RowAt::first(), values);
    }
    static QString shown(const Value& v) { return v.toString().trimmed(); }
};

class TwoUsersTest : public TwoUsers, public ::testing::WithParamInterface<Case> {};

TEST_P(TwoUsersTest, ASaveNeverWritesOverAnotherUsersChangeOrMakesADeletedRowAgain)
{
    const auto& [r, meanwhile] = GetParam();
    openForEdit(r.window);
    ASSERT_TRUE(d.visible(QString::fromLatin1(r.box))) << "the edit did not begin";
    QWidget* editing = d.window();
    typeInto(QString::fromLatin1(r.box), QString::fromLatin1(r.typed));
    otherUser(r, meanwhile);
    d.clearBoxes();
    const QString typed = QString::fromLatin1(r.typed);

    if (meanwhile == Meanwhile::OtherField) {
        if (r.otherBox) {
            // Refused, naming their change, which the entry then shows beside the typing.
            d.answer(vbOK, QStringLiteral("Changed by Another User"));
            d.click(QString::fromLatin1(r.save));
            d.settle();
            EXPECT_TRUE(d.lastBox().text.startsWith(QString::fromLatin1(r.what) +
                                                    QStringLiteral(" was changed by another user since you opened "
                                                                   "it: they changed ") +
                                                    QString::fromLatin1(r.otherLabel) + QStringLiteral(".")))
                << d.lastBox().text.toStdString();
            EXPECT_EQ(d.window(), editing);
            EXPECT_EQ(d.text(QString::fromLatin1(r.box)).trimmed(), typed);
            EXPECT_EQ(d.text(QString::fromLatin1(r.otherBox)).trimmed(), QString::fromLatin1(r.otherShown));
            d.clearBoxes();
        }
        d.click(QString::fromLatin1(r.save));
        d.settle();
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        const QList<RowMap> after = stored(r);
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(shown(after[0][r.field]), typed) << "the user's change";
        EXPECT_EQ(shown(after[0][r.other]), r.otherSaved ? QString::fromLatin1(r.otherSaved) : shown(r.otherValue))
            << "the other user's change";
        return;
    }

    const bool deleted = meanwhile == Meanwhile::Deleted;
    d.answer(vbOK, deleted ? QStringLiteral("Deleted by Another User") : QStringLiteral("Changed by Another User"));
    d.click(QString::fromLatin1(r.save));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << "no box about the other user";
    EXPECT_TRUE(d.lastBox().text.startsWith(QString::fromLatin1(r.what) +
                                            (deleted ? QStringLiteral(" was deleted by another user")
                                                     : QStringLiteral(" was changed by another user"))))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(d.lastBox().icon(), vbExclamation);
    // The window stays open with the typing.
    EXPECT_EQ(d.window(), editing);
    ASSERT_TRUE(d.visible(QString::fromLatin1(r.box)));
    EXPECT_EQ(d.text(QString::fromLatin1(r.box)).trimmed(), typed);
    const QList<RowMap> after = stored(r);
    if (deleted) {
        EXPECT_TRUE(after.isEmpty()) << "the deleted row was made again";
        return;
    }
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(shown(after[0][r.field]), shown(r.sameValue)) << "the other user's change was written over";
    // Told once, the user saves again: the typing goes over theirs.
    d.click(QString::fromLatin1(r.save));
    d.settle();
    EXPECT_EQ(shown(stored(r).value(0)[r.field]), typed);
}

TEST_F(TwoUsers, ACompanyAnotherUserDeletedBeforeTheDeleteIsToldAsSuchAndTakenAsDeleted)
{
    const Record company = records().front();
    otherUser("JOBLIST");   // a company with jobs is not deleted
    openCompanies();
    d.key(vbKeyDelete);
    ASSERT_EQ(d.window()->windowTitle(), "Company Numbers - Delete");
    otherUser(company, Meanwhile::Deleted);
    // Told before the question: there is nothing left to delete.
    d.answer(vbOK, "Deleted by Another User", "Company 1 was deleted by another user since you opened it.");
    d.click("CmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.window(), win.get()) << "the record window stayed open";
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(rows(s.main(), "COLIST").isEmpty());
}

// Another user changes the company while the question is up: nothing is deleted, the box names
// their change and the window shows the company as they left it.
TEST_F(TwoUsers, ACompanyDeleteConfirmedOverAnotherUsersChangeIsRefusedAndShowsTheirs)
{
    otherUser("JOBLIST");   // a company with jobs is not deleted
    openCompanies();
    d.key(vbKeyDelete);
    ASSERT_EQ(d.window()->windowTitle(), "Company Numbers - Delete");
    QWidget* deleting = d.window();
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { otherUser("COLIST", "CITY", Value("Boston")); });
    d.answer(vbOK, "Confirm Delete", "Ok to Delete Company Number:  1?");
    d.answer(vbOK, "Changed by Another User");
    d.click("CmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    ASSERT_EQ(d.boxes().size(), 2) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.boxes()[1].text.startsWith(
        QStringLiteral("Company 1 was changed by another user since you opened it: they changed City.")))
        << d.boxes()[1].text.toStdString();
    const QList<RowMap> stored = rows(s.main(), "COLIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CITY"].toString().trimmed(), "Boston");
    EXPECT_EQ(d.window(), deleting);
    EXPECT_EQ(d.text("txtCITY").trimmed(), "Boston");
}

// A list's Delete of its one row while another user changes or deletes the row.
struct ListDelete {
    const char* name;
    Window window;
    const char* table;
    const char* question;   // as the row is shown
    Row theirs;             // their change to fields the row shows
    const char* what;       // how the refusal names the row, and the columns it names
    const char* named;
    const char* cells;   // a column of the row, showing their value after the refusal
    const char* shown;
};
void PrintTo(const ListDelete& c, std::ostream* os) { *os << c.name; }

std::vector<ListDelete> listDeletes()
{
    return {
        {"PeriodEnding",
         Window::Period,
         "PELIST",
         "OK to Delete PE Date 03/07/2021?",
         {{"FEDATE", "03/14/2021"}, {"LDATE", "20210314"}, {"TDATE", "Sunday, March 14th, 2021"}},
         "Period ending 03/07/2021",
         "Ending Date, Period Ending Day",
         "lblFEDATE",
         "03/14/2021"},
        {"Crew",
         Window::Crew,
         "CREWLIST",
         "OK to Delete Crew Number: 12 Night Shift?",
         {{"CREWNAME", "Day Shift"}},
         "Crew 12",
         "Description",
         "lblCREWNAME",
         "Day Shift"},
        // The question names no code: the code the user saw is the row's.
        {"TargetList",
         Window::TargetList,
         "CVLTLCC",
         "OK to Delete this Cost Code?",
         {{"COSTCODE", "   A20"}, {"Desc", "Trenching"}},
         "Cost code A10 of the target list",
         "Phase, Description",
         "lblCOSTCODE",
         "A20"},
    };
}

enum class WhileDeleting { TheyChangeItWhileAsked,
                           TheyDeleteItWhileAsked,
                           TheyChangedItBeforeTheClick };
using DeleteCase = std::tuple<ListDelete, WhileDeleting>;

class TwoUsersDeleteTest : public TwoUsers, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(TwoUsersDeleteTest, ADeleteTakesOnlyTheRowAsTheListShowedIt)
{
    const auto& [c, meanwhile] = GetParam();
    showList(c.window);
    ASSERT_FALSE(d.text(QString::fromLatin1(c.cells), 0).trimmed().isEmpty()) << "the row is not shown";
    const bool deleting = meanwhile == WhileDeleting::TheyDeleteItWhileAsked;
    const Row theirs = deleting ? Row{} : c.theirs;
    if (meanwhile == WhileDeleting::TheyChangedItBeforeTheClick) {
        // The page still shows the row as it was: no question is asked on a row the user never saw.
        theySave(c.table, theirs);
    } else {
        d.answer(vbOK, QStringLiteral("Confirm Delete"), QString::fromLatin1(c.question));
        rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { theySave(c.table, theirs); });
    }
    d.answer(vbOK, deleting ? QStringLiteral("Deleted by Another User") : QStringLiteral("Changed by Another User"));
    d.key(vbKeyDelete);
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const QString text = d.lastBox().text;
    const QList<RowMap> after = rows(s.main(), c.table);
    if (deleting) {
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.what) + QStringLiteral(" was deleted by another user")))
            << text.toStdString();
        EXPECT_TRUE(after.isEmpty());
        return;
    }
    if (meanwhile == WhileDeleting::TheyChangeItWhileAsked)
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.what) + QStringLiteral(" was changed by another user")))
            << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("they changed ") + QString::fromLatin1(c.named) + QStringLiteral(".")))
        << text.toStdString();
    // Their row is kept, and shown as stored.
    ASSERT_EQ(after.size(), 1) << "their row was deleted";
    for (const auto& [field, value] : c.theirs) EXPECT_EQ(shown(after[0][field]), shown(value)) << field.toStdString();
    EXPECT_EQ(d.text(QString::fromLatin1(c.cells), 0).trimmed(), QString::fromLatin1(c.shown));
}

std::string deleteCaseName(const ::testing::TestParamInfo<DeleteCase>& info)
{
    const auto& [c, meanwhile] = info.param;
    const char* m = meanwhile == WhileDeleting::TheyChangeItWhileAsked   ? "TheyChangeItWhileAsked"
                    : meanwhile == WhileDeleting::TheyDeleteItWhileAsked ? "TheyDeleteItWhileAsked"
                                                                         : "TheyChangedItBeforeTheClick";
    return std::string(c.name) + "_" + m;
}

INSTANTIATE_TEST_SUITE_P(Lists, TwoUsersDeleteTest,
                         ::testing::Combine(::testing::ValuesIn(listDeletes()),
                                            ::testing::Values(WhileDeleting::TheyChangeItWhileAsked,
                                                              WhileDeleting::TheyDeleteItWhileAsked,
                                                              WhileDeleting::TheyChangedItBeforeTheClick)),
                         deleteCaseName);

// A column a list row shows without an edit box, which another user changes while this user edits
// the row: the save is refused naming its heading, the row shows theirs, and a second save keeps both.
struct ShownColumn {
    const char* name;
    Window window;
    const char* table;
    const char* box;
    const char* typed;
    const char* field;
    Row theirs;
    const char* what;
    const char* named;
    const char* cells;   // their column, and how the row then shows it
    const char* shown;
};
void PrintTo(const ShownColumn& c, std::ostream* os) { *os << c.name; }

const ShownColumn kShownColumns[] = {
    {"PeriodLockedMeanwhile",
     Window::Period,
     "PELIST",
     "txtFBDATE",
     "03/02/2021",
     "FBDATE",
     {{"PELOCKED", true}},
     "Period ending 03/07/2021",
     "Locked?",
     "lblLOCKED",
     "Yes"},
    {"TargetListPrintMe",
     Window::TargetList,
     "CVLTLCC",
     "txtCOSTCODE",
     "A20",
     "COSTCODE",
     {{"PRINTME", false}},
     "Cost code A10 of the target list",
     "Print Me",
     "lblPRINTME",
     ""},
    {"TargetListInactive",
     Window::TargetList,
     "CVLTLCC",
     "txtCOSTCODE",
     "A20",
     "COSTCODE",
     {{"ARCHIVED", true}},
     "Cost code A10 of the target list",
     "Inactiive?",
     "lblARCHIVED",
     "Yes"},
    {"TargetListTagged",
     Window::TargetList,
     "CVLTLCC",
     "txtCOSTCODE",
     "A20",
     "COSTCODE",
     {{"TAGGED", true}},
     "Cost code A10 of the target list",
     "Tagged",
     "lblTAGGED",
     "Y"},
};

class ShownColumnTest : public TwoUsers, public ::testing::WithParamInterface<ShownColumn> {};

TEST_P(ShownColumnTest, AnotherUsersChangeOfAColumnTheRowShowsRefusesTheSave)
{
    const ShownColumn& c = GetParam();
    openForEdit(c.window);
    ASSERT_TRUE(d.visible(QString::fromLatin1(c.box)));
    typeInto(QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
    theySave(c.table, c.theirs);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.startsWith(QString::fromLatin1(c.what) +
                                            QStringLiteral(" was changed by another user since you opened it: they "
                                                           "changed ") +
                                            QString::fromLatin1(c.named) + QStringLiteral(".")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(shown(rows(s.main(), c.table).value(0)[c.field]), c.window == Window::Period ? "03/01/2021" : "A10");
    EXPECT_EQ(d.text(QString::fromLatin1(c.box)).trimmed(), QString::fromLatin1(c.typed));
    EXPECT_EQ(d.text(QString::fromLatin1(c.cells), 0).trimmed(), QString::fromLatin1(c.shown));
    // Told, the user saves again: the typing and their change.
    d.clearBoxes();
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const RowMap after = rows(s.main(), c.table).value(0);
    EXPECT_EQ(shown(after[c.field]), QString::fromLatin1(c.typed));
    for (const auto& [field, value] : c.theirs) EXPECT_EQ(after[field], value) << field.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lists, ShownColumnTest, ::testing::ValuesIn(kShownColumns),
                         [](const ::testing::TestParamInfo<ShownColumn>& info) { return std::string(info.param.name); });

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const auto& [r, meanwhile] = info.param;
    const char* m = meanwhile == Meanwhile::OtherField  ? "TheyChangedAnotherField"
                    : meanwhile == Meanwhile::SameField ? "TheyChangedTheSameField"
                                                        : "TheyDeletedIt";
    return std::string(r.name) + "_" + m;
}

INSTANTIATE_TEST_SUITE_P(RecordWindows, TwoUsersTest,
                         ::testing::Combine(::testing::ValuesIn(records()),
                                            ::testing::Values(Meanwhile::OtherField, Meanwhile::SameField,
                                                              Meanwhile::Deleted)),
                         caseName);

}   // namespace

namespace {

// A check that reads other rows holds when the write lands: another user stores, while the window's
// question is up or just before the program's write, the row the check looks for; the write is
// refused in the check's words and the rows stay as the other user left them.
enum class When { AtBox,
                  AtPrompt,
                  BeforeWrite };

struct HeldCheck {
    const char* name;
    Window window;
    When when;
    const char* title;   // AtBox: the question they act from, answered OK
    const char* question;
    const char* table;   // what they store there (no values: they change the period's lock)
    Row theirs;
    const char* refusedTitle;
    const char* refused;       // the check's words
    const char* kept;          // the table of the record
    int keptRows;              // its rows after the refusal, theirs among them
    const char* focus;         // where the focus goes after the refusal
    bool theyDelete = false;   // they delete the row of `table` holding `theirs` (its first field) instead
};
void PrintTo(const HeldCheck& c, std::ostream* os) { *os << c.name; }

const char* const kJobsCannotGo =
    "Company Number 1 cannot be deleted.\r\nJob Numbers related to this Company\r\nNumber have been "
    "detected.\r\n\r\nThe Company Number cannot be deleted until\r\nall related Job Numbers have been deleted.";

std::vector<HeldCheck> heldChecks()
{
    return {
        {"CompanyDeleteWhileAJobIsAdded",
         Window::Company,
         When::AtBox,
         "Confirm Delete",
         "Ok to Delete Company Number:  1?",
         "JOBLIST",
         {{"CONO", i16(1)}, {"JOBNO", "   200"}, {"JOBNAME", "South Tunnel"}},
         "Cannot Update Record",
         kJobsCannotGo,
         "COLIST",
         1,
         "CmdCancel"},
        {"CompanyAddedWhileTheirsOfTheSameNumberLands",
         Window::Company,
         When::BeforeWrite,
         "",
         "",
         "COLIST",
         {{"CONO", i16(5)}, {"CONAME", "Theirs"}},
         "Cannot Update",
         "Errors Detected: \r\n\r\nDuplicate Company Number Detected.",
         "COLIST",
         2,
         "txtCONO"},
        {"JobDeleteWhileATimeCardIsAdded",
         Window::JobsList,
         When::AtBox,
         "Confirm Delete",
         "OK to Delete Job Number: 100 North Tunnel?",
         "TCLIST",
         {{"CONO", i16(1)}, {"JOBNO", "   100"}},
         "Cannot Update Record",
         "Job Number 100 cannot be deleted.\r\nTimecard Items related to this Job Number\r\nhave been "
         "detected.\r\n\r\nThe Job Number cannot be deleted until\r\nall related TiMecard Items have been deleted.",
         "JOBLIST",
         1,
         "hsbMAIN"},
        {"JobDeleteWhileAPositionCodeIsAdded",
         Window::JobsList,
         When::AtBox,
         "Confirm Delete",
         "OK to Delete Job Number: 100 North Tunnel?",
         "PCLIST",
         {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PCTAG", i16(4)}, {"PCODE", "A"}},
         "Cannot Update Record",
         "Job Number 100 cannot be deleted.\r\nPosition Codes related to this Job Number\r\nhave been "
         "detected.\r\n\r\nThe Job Number cannot be deleted until\r\nall related Position Codes have been deleted.",
         "JOBLIST",
         1,
         "hsbMAIN"},
        {"JobAddedWhileTheirsOfTheSameNumberLands",
         Window::JobsList,
         When::BeforeWrite,
         "",
         "",
         "JOBLIST",
         {{"CONO", i16(1)}, {"JOBNO", "   300"}, {"JOBNAME", "Theirs"}},
         "Cannot Update",
         "Errors Detected: \r\n\r\nDuplicate Job Number Detected. The job number you have entered\r\nalready exists "
         "for the Company Number in another record.",
         "JOBLIST",
         2,
         "txtJOBNO"},
        // The company the selector chose is deleted by another user just before a job of it lands.
        {"JobAddedWhileItsCompanyIsDeleted",
         Window::JobsList,
         When::BeforeWrite,
         "",
         "",
         "COLIST",
         {{"CONO", i16(1)}},
         "Error",
         "Invalid Company Number Detected.",
         "JOBLIST",
         1,
         "cmdUpdate",
         true},
        {"CostCodeAddedWhileTheirsOfTheSameCodeLands",
         Window::CostCode,
         When::BeforeWrite,
         "",
         "",
         "CCALIST",
         {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "    AB"}, {"DESCA", "Theirs"}},
         "Cannot Update",
         "Errors Detected: \r\n\r\nDuplicate Cost Code Detected.\r\nThe Cost Code you have entered\r\nalready exists "
         "for Company/Job Pair.",
         "CCALIST",
         2,
         "txtCOSTCODE"},
        {"JobCostConstantAddedWhileTheirsOfTheSamePeriodLands",
         Window::JobCost,
         When::BeforeWrite,
         "",
         "",
         "JCLIST",
         {{"PETAG", i16(1)},
          {"CONO", i16(1)},
          {"JOBNO", "   100"},
          {"FEDATE", "03/07/2021"},
          {"TDATE", "Week 1"},
          {"TAXCOST", Value(1.0)}},
         "Cannot Update",
         "Errors Detected: \r\n\r\nDuplicate Job Cost Constant Detected.\r\nThe Constant you have entered\r\n"
         "already exists for specific Company/Job/Period Ending.",
         "JCLIST",
         1,
         "txtFEDATE"},
        {"JobCostConstantAddedWhileItsPeriodIsDeleted",
         Window::JobCost,
         When::BeforeWrite,
         "",
         "",
         "PELIST",
         {{"PETAG", i16(1)}},
         "Cannot Update",
         "Errors Detected: \r\n\r\nCannot Find Period Ending Date.",
         "JCLIST",
         0,
         "txtFEDATE",
         true},
        // The bar shows "No": while the password prompt is up they lock the period.
        {"PeriodUnlockedOverTheirLock",
         Window::Period,
         When::AtPrompt,
         "",
         "",
         "PELIST",
         {{"PELOCKED", true}},
         "Changed by Another User",
         "Period ending 03/07/2021 was changed by another user since the list showed it: they changed "
         "Locked?.\r\n\r\nNothing was saved. The list now shows the period as they left it.",
         "PELIST",
         1,
         "hsbMAIN"},
        // A crew stores its location's tag, a target list its code: the row the check found is
        // deleted by another user just before the save lands.
        {"CrewAddedWhileItsLocationIsDeleted",
         Window::Crew,
         When::BeforeWrite,
         "",
         "",
         "LOCLIST",
         {{"LOCTAG", Value::longValue(101)}},
         "Cannot Update",
         "Errors Detected: \r\n\r\nCannot Find Location Code.",
         "CREWLIST",
         0,
         "txtLOCATION",
         true},
        {"TargetCodeAddedWhileItsGroupsCodeIsDeleted",
         Window::TargetList,
         When::BeforeWrite,
         "",
         "",
         "CCALIST",
         {{"COSTCODEA", "   A20"}},
         "Cannot Update",
         "Errors Detected: \r\n\r\nCannot Find Phase: A20",
         "CVLTLCC",
         1,
         "txtCOSTCODE",
         true},
    };
}

class HeldCheckTest : public TwoUsers, public ::testing::WithParamInterface<HeldCheck> {
protected:
    // What the other user stores meanwhile: their row added, or the row the check finds deleted.
    static void theirWork(const rt::test::OtherUser& other, const HeldCheck& c)
    {
        const QString table = QString::fromLatin1(c.table);
        if (!c.theyDelete) {
            other.add(table, c.theirs);
            return;
        }
        const auto& [field, value] = *c.theirs.begin();
        other.remove(table, rt::test::RowAt::where(field, value));
    }
    // The window on its record, its write started as the user starts it; `arm` just before the
    // click that writes.
    void start(const HeldCheck& c, const std::function<void()>& arm)
    {
        switch (c.window) {
        case Window::Company:
            if (c.when == When::BeforeWrite) {
                openCompanies();
                d.key(vbKeyA);
                d.type("txtCONO", "5");
                d.type("txtCONAME", "Ours");
                arm();
                d.click("CmdUpdate");
                return;
            }
            theySave("JOBLIST", {});   // the company's one job is gone: it may be deleted
            openCompanies();
            d.key(vbKeyDelete);
            ASSERT_EQ(d.window()->windowTitle(), "Company Numbers - Delete");
            d.click("CmdUpdate");
            return;
        case Window::JobsList:
            openList();
            list->activate();
            if (c.when == When::AtBox) {
                d.key(vbKeyHome);
                d.key(vbKeyDelete);
                return;
            }
            d.key(vbKeyA);
            d.type("txtJOBNO", "300");
            d.type("txtJOBNAME", "Ours");
            arm();
            d.click("cmdUpdate");
            return;
        case Window::CostCode:
            add(s.main(), "CCALIST",
                {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "   A10"}, {"DESCA", "Digging"}});
            codeTable<frmCWLCCG01>();
            d.click("cmdAdd");
            d.type("txtCOSTCODE", "AB\r");
            d.type("txtDESC", "Ours\r");
            d.settle();
            arm();
            d.click("cmdUpdate");
            return;
        case Window::JobCost:
            add(s.main(), "PELIST",
                {{"PETAG", i16(1)}, {"FEDATE", "03/07/2021"}, {"LDATE", "20210307"}, {"TDATE", "Week 1"}});
            codeTable<frmCWLJC01>();
            d.key(vbKeyA);
            d.focus("txtFEDATE");
            d.get<QLineEdit>("txtFEDATE")->selectAll();
            d.type("03/07/2021");
            d.type("txtTAXCOST", "7.5");
            d.focus("txtFEDATE");
            arm();
            d.click("cmdUpdate");
            return;
        case Window::Period:
            d.click("cmdLOCKED");
            return;
        case Window::Crew:
            add(s.main(), "LOCLIST",
                {{"LOCTAG", Value::longValue(101)},
                 {"CONO", i16(1)},
                 {"JOBNO", "   100"},
                 {"Location", i16(3)},
                 {"LOCNAME", "Yard"}});
            codeTable<frmCVLCRW01A>();
            d.click("cmdAdd");
            d.type("txtCREW", "7\r");
            d.type("txtCREWNAME", "Swing Crew\r");
            d.type("txtLOCATION", "3\r");
            d.settle();
            arm();
            d.click("cmdUpdate");
            return;
        case Window::TargetList:
            showList(Window::TargetList);
            d.click("cmdAdd");
            d.type("txtCOSTCODE", "A20\r");
            d.settle();
            arm();
            d.click("cmdUpdate");
            return;
        default:
            FAIL() << "no such window";
        }
    }
    // The prompt the other user acts from, its answer scripted before the refusal's.
    void prompt(const HeldCheck& c)
    {
        if (c.window == Window::Period) {
            rt::costs::setPeriodLockWord(s.site, "PADLOCKED");
            showList(Window::Period);
            ASSERT_EQ(d.text("lblLOCKED", 0), "No");
            d.onModal(
                [&](QWidget&) {
                    rt::test::OtherUser(s.main()).change("PELIST", rt::test::RowAt::first(), c.theirs);
                    d.type("txtPASSWORD", "PADLOCKED");
                    d.key(vbKeyReturn);
                    d.key(vbKeyReturn);
                },
                "frmPEPassword");
        }
    }
};

TEST_P(HeldCheckTest, TheWriteIsRefusedInTheChecksWordsOverWhatAnotherUserStoredMeanwhile)
{
    const HeldCheck& c = GetParam();
    const rt::test::OtherUser other(s.main());
    rt::test::LockInjector injector;
    if (c.when == When::AtBox) {
        rt::test::OtherUser::atBox(d, QString::fromLatin1(c.title), [&] { theirWork(other, c); });
        d.answer(vbOK, QString::fromLatin1(c.title), QString::fromLatin1(c.question));
    } else if (c.when == When::AtPrompt) {
        prompt(c);
    }
    d.answer(vbOK, QString::fromLatin1(c.refusedTitle), QString::fromLatin1(c.refused));
    start(c, [&] {
        if (c.when == When::BeforeWrite)
            other.beforeWrite(injector, 1, [&] { theirWork(other, c); });
    });
    QWidget* writing = d.window();
    d.settle();
    d.onBox({});
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.lastBox().text, QString::fromLatin1(c.refused));
    EXPECT_EQ(rows(s.main(), c.kept).size(), c.keptRows) << "the record was written";
    EXPECT_EQ(d.window(), writing) << "the window stayed on the record";
    EXPECT_EQ(d.focused(), QString::fromLatin1(c.focus));
    // theirs stands (their delete too)
    bool found = false;
    for (const RowMap& r : rows(s.main(), c.table)) {
        bool all = true;
        for (const auto& [field, value] : c.theirs) all = all && shown(r[field]) == shown(value);
        found = found || all;
    }
    EXPECT_EQ(found, !c.theyDelete);
}

INSTANTIATE_TEST_SUITE_P(Costs, HeldCheckTest, ::testing::ValuesIn(heldChecks()),
                         [](const ::testing::TestParamInfo<HeldCheck>& info) { return std::string(info.param.name); });

}   // namespace
