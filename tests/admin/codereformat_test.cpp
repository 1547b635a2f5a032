// The reformat utilities: cost codes by their job's group settings, category and subcategory
// codes as six characters; every row rewritten once, one transaction per database.

#include "admin_fixture.h"

#include "admin/codereformat.h"
#include "core/qvformat.h"
#include "platform/schema/catalog.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"
#include "support/othertool.h"

#include <functional>
#include <memory>

using namespace admintest;
using namespace rt::ui;

namespace {

// One code, the type and size of its group, and the text the formatter must give for them.
struct FormatCase {
    const char* code;
    const char* type;
    int size;
    const char* result;
};
// GoogleTest finds this by argument-dependent lookup and prints the case as, say, "0012" N4 when
// it fails, in place of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.code << "\" " << c.type << c.size; }

class CostCodeFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CostCodeFormat, IsTheKeyOfTheGroup)
{
    EXPECT_EQ(qvFormatColumn(GetParam().code, GetParam().type, GetParam().size, false), GetParam().result);
}

// Type N is compared as a number: "12" and "0012" meet in one key, while "AB" and "0" both give
// blanks and nine digits in four places give question marks. Type C is trimmed, put in capitals,
// set to the right and cut from the right when too long. A size of 0 means the group is not used,
// and its code becomes empty.
INSTANTIATE_TEST_SUITE_P(Codes, CostCodeFormat,
                         ::testing::Values(FormatCase{"12", "N", 4, "  12"}, FormatCase{"0012", "N", 4, "  12"},
                                           FormatCase{"AB", "N", 4, "    "}, FormatCase{"0", "N", 4, "    "},
                                           FormatCase{"123456789", "N", 4, "????"}, FormatCase{"ab", "C", 4, "  AB"},
                                           FormatCase{"ABCDEF", "C", 4, "ABCD"}, FormatCase{" X ", "C", 4, "   X"},
                                           FormatCase{"12", "C", 0, ""}));

// Fixture of the tests that run a reformat window: it holds the window, opens it on the site
// folder and reads the stored codes back. The tests queue the answers to the expected boxes before
// they click Begin, because the click returns when the run is over.
class Reformat : public AdminTest {
protected:
    std::unique_ptr<CodeReformatWindow> win;

    void TearDown() override
    {
        // A test that stops early can leave the window loaded, so it is unloaded here while the
        // driver and the folders of the base fixture still exist. Some tests close the window
        // themselves, hence the check.
        if (win && win->isLoaded()) win->unload();
    }
    template <class W>
    void open()
    {
        win = std::make_unique<W>();
        // The folder is set before the window is shown, in the same order as the opener hands over
        // its members before loading.
        win->strDATAPATH = site;
        d.show(*win);
    }
    // Job 1/"100": group A "N" 4, group B "C" 4, group C size 0.
    void job() const
    {
        addRow(main(), "JOBLIST",
               {{"CONO", i16(1)},
                {"JOBNO", "100"},
                {"CCTYPEA", "N"},
                {"CCSIZEA", i16(4)},
                {"CCTYPEB", "C"},
                {"CCSIZEB", i16(4)},
                {"CCTYPEC", "C"},
                {"CCSIZEC", i16(0)}});
    }
    // Company and job number must stay the first two entries: tests that need a line without a job
    // of its own take them off with two removeFirst calls.
    static Row codes(int cono, const char* jobno, const char* a, const char* b, const char* c)
    {
        return {{"CONO", i16(cono)}, {"JOBNO", jobno}, {"COSTCODEA", a}, {"COSTCODEB", b}, {"COSTCODEC", c}};
    }
    // Gives one text per row, the three codes joined by bars, in the order rowsOf returns them. A
    // code the row has no value for shows as empty, so a CCALIST row with code "12" reads "12||".
    // The company and job number are left out, so a row moved to another job reads the same as
    // before.
    QStringList codesOf(const QString& file, const QString& table, const QString& index = QString()) const
    {
        QStringList out;
        for (const RowMap& r : rowsOf(file, table, index))
            out << r.value("COSTCODEA").toString() + "|" + r.value("COSTCODEB").toString() + "|" +
                       r.value("COSTCODEC").toString();
        return out;
    }
};

TEST_F(Reformat, EveryTableTakesItsJobsFormatsAndTheListsOnlyTheirOwnGroup)
{
    job();
    // The key of the index walked is the code rewritten: each row is still rewritten once.
    for (const char* a : {"12", "0012", "7", "AB"})
        addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", a}, {"DESCA", a}});
    addRow(main(), "CCBLIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEB", "ab"}});
    // Covers the three rules of the job in one row: "0012" becomes "  12" as a number of four,
    // "abcdef" is cut to "ABCD", and "x" goes away because group C has size 0.
    addRow(main(), "TCLIST", codes(1, "100", "0012", "abcdef", "x"));
    addRow(main(), "EXTCOSTITEMS", codes(1, "100", "5", "b", "c"));
    addRow(main(), "EXPENSES", codes(1, "100", "123456789", "b", "c"));
    addRow(main(), "WOLIST", codes(1, "100", "9", "b", "c"));
    addRow(rgt(), "ETLIST", codes(1, "100", "3", "q", "c"));
    addRow(bnw(), "REQLIST", {{"REQTAG", i32(1)}, {"CONO", i16(1)}, {"JOBNO", "100"}});
    // This order stands on 2/100, a pair that has no row in JOBLIST. The requisition lines below
    // name it as well, which shows whose job decides.
    addRow(bnw(), "POLIST", {{"POTAG", i32(2)}, {"CONO", i16(2)}, {"JOBNO", "100"}});
    // A requisition line is given no company and job of its own, so both entries are taken off and
    // the job has to come from the requisition it names.
    Row item = codes(0, "", "8", "z", "c");
    item.removeFirst();
    item.removeFirst();
    addRow(bnw(), "RQILIST", item + Row{{"REQTAG", i32(1)}, {"POTAG", i32(2)}});   // the requisition's job
    addRow(bnw(), "RQILIST", item + Row{{"REQTAG", i32(0)}, {"POTAG", i32(0)}});   // no job: unchanged
    addRow(bnw(), "RQILIST", item + Row{{"REQTAG", i32(5)}, {"POTAG", i32(2)}});   // requisition missing
    open<frmUtilCCR>();
    d.click("cmdBegin");
    // After the rewrite "12" and "0012" hold the same code, so the description, filled with the
    // old code, tells which row is which. Four rows must come back, one for each that went in.
    QStringList a;
    for (const RowMap& r : rowsOf(main(), "CCALIST")) a << r["DESCA"].toString() + ">" + r["COSTCODEA"].toString();
    EXPECT_EQ(a, QStringList({"12>  12", "0012>  12", "7>   7", "AB>    "}));
    EXPECT_EQ(codesOf(main(), "CCBLIST"), QStringList({"|  AB|"}));
    EXPECT_EQ(codesOf(main(), "TCLIST"), QStringList({"  12|ABCD|"}));
    EXPECT_EQ(codesOf(main(), "EXTCOSTITEMS"), QStringList({"   5|   B|"}));
    EXPECT_EQ(codesOf(main(), "EXPENSES"), QStringList({"????|   B|"}));
    EXPECT_EQ(codesOf(main(), "WOLIST"), QStringList({"   9|   B|"}));
    EXPECT_EQ(codesOf(rgt(), "ETLIST"), QStringList({"   3|   Q|"}));
    // The first line takes the formats of 1/100 through requisition 1. The line with tags of 0 and
    // the one whose requisition 5 does not exist keep their codes, even though the latter names an
    // existing order.
    EXPECT_EQ(codesOf(bnw(), "RQILIST"), QStringList({"   8|   Z|", "8|z|c", "8|z|c"}));
    EXPECT_EQ(d.text("lblDBName"), "Finished");
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
    // No box also shows that order 2 was not consulted for the lines: its pair 2/100 has no job
    // and would have brought up the question about an invalid pair.
    EXPECT_TRUE(d.boxes().isEmpty());
}

// Group A went from 4 to 5 characters: the equipment, its usage defaults and every other table
// holding the job's codes follow the usage lines, so a line defaulted from the equipment still
// finds its code.
TEST_F(Reformat, TheEquipmentAndEveryOtherTableOfTheJobsCodesAreReformatted)
{
    // Sizes 5, 4 and 2 turn " 200", "b" and "c" into "  200", "   B" and " C". The old group A
    // code is in the four-character form, so a table that was passed over is seen by its shorter
    // code.
    addRow(main(), "JOBLIST",
           {{"CONO", i16(1)},
            {"JOBNO", "100"},
            {"CCTYPEA", "N"},
            {"CCSIZEA", i16(5)},
            {"CCTYPEB", "C"},
            {"CCSIZEB", i16(4)},
            {"CCTYPEC", "C"},
            {"CCSIZEC", i16(2)}});
    addRow(main(), "EMPLOYEE", codes(1, "100", " 200", "b", "c") + Row{{"TAGNO", i16(1)}});
    addRow(rgt(), "ETLIST", codes(1, "100", " 200", "b", "c") + Row{{"ETTAG", i32(1)}});
    addRow(rgt(), "EQUIPMENT", codes(1, "100", " 200", "b", "c") + Row{{"EQTAG", i32(1)}});
    addRow(rgt(), "ETDEFAULTS", codes(1, "100", " 200", "b", "c") + Row{{"EQTAG", i32(1)}});
    addRow(rgt(), "RGTROLAB", codes(1, "100", " 200", "b", "c") + Row{{"RGTROLTAG", i32(1)}});
    addRow(rgt(), "STLIST", codes(1, "100", " 200", "b", "c") + Row{{"STTAG", i32(1)}});
    // This row is given a group A code alone, so it is expected as "  200||" and is checked apart
    // from the tables in the loop.
    addRow(rgt(), "RGTROLBRATES", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", " 200"}});
    // Material lines take their order's job.
    addRow(rgt(), "RGTROLIST", {{"RGTROTAG", i32(7)}, {"CONO", i16(1)}, {"JOBNO", "100"}});
    addRow(rgt(), "RGTWOLIST", {{"RGTWOTAG", i32(8)}, {"CONO", i16(1)}, {"JOBNO", "100"}});
    // Material lines get no company and job here, and the two orders above are what ties them to
    // 1/100.
    Row line = codes(0, "", " 200", "b", "c");
    line.removeFirst();
    line.removeFirst();
    addRow(rgt(), "RGTROMAT", line + Row{{"RGTROMTAG", i32(1)}, {"RGTROTAG", i32(7)}});
    // Order 99 does not exist, so there is no job to format by. The line must keep " 200|b|c", and
    // the run must not ask about it.
    addRow(rgt(), "RGTROMAT", line + Row{{"RGTROMTAG", i32(2)}, {"RGTROTAG", i32(99)}});   // no order: unchanged
    addRow(rgt(), "RGTWOMAT", line + Row{{"RGTWOMTAG", i32(1)}, {"RGTWOTAG", i32(8)}});
    open<frmUtilCCR>();
    d.click("cmdBegin");
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(codesOf(main(), "EMPLOYEE"), QStringList({"  200|   B| C"}));
    for (const char* table : {"ETLIST", "EQUIPMENT", "ETDEFAULTS", "RGTROLAB", "STLIST", "RGTWOMAT"}) {
        // Names the table in the failure message, since the same expectation runs for six tables.
        SCOPED_TRACE(table);
        EXPECT_EQ(codesOf(rgt(), table), QStringList({"  200|   B| C"}));
    }
    EXPECT_EQ(codesOf(rgt(), "RGTROLBRATES"), QStringList({"  200||"}));
    EXPECT_EQ(codesOf(rgt(), "RGTROMAT"), QStringList({"  200|   B| C", " 200|b|c"}));
    EXPECT_EQ(d.text("lblDBName"), "Finished");
}

// Every table of a job site's databases that holds cost codes is one the reformat rewrites.
TEST(CostCodeReformat, CoversEverySiteTableWithCostCodes)
{
    // Compares the utility's own list with the built-in table definitions, so a table that gains a
    // cost code field fails here until the utility covers it. No database is opened.
    const rt::schema::Catalog& catalog = rt::schema::Catalog::builtin();
    const QStringList covered = frmUtilCCR::ReformattedTables();
    for (const rt::schema::DatabaseSpec& db : catalog.databases()) {
        // Databases with another path code are passed over, which keeps the check to those found
        // through the job site's path.
        if (db.pathCode != "DBPATHS") continue;
        for (const rt::schema::TableSpec& t : catalog.tables(db.dbName)) {
            // One of the three groups is enough: a table holding a single code, as the list of
            // group A codes does, has to be covered too.
            const bool codes = t.field("COSTCODEA") || t.field("COSTCODEB") || t.field("COSTCODEC");
            if (codes) EXPECT_TRUE(covered.contains(db.dbName + "." + t.name, Qt::CaseInsensitive))
                           << (db.dbName + "." + t.name).toStdString();
        }
    }
}

// Two pairs without a job, 3/300 and 3/301, but the boxes are queued for the first alone. No to
// "Notify Again?" silences the second, and both rows keep their codes while the row of 1/100 is
// formatted.
TEST_F(Reformat, RowsOfAJobWithoutSettingsStayAsTheyAre)
{
    job();
    addRow(main(), "TCLIST", codes(1, "100", "12", "b", "c"));
    addRow(main(), "TCLIST", codes(3, "300", "12", "b", "c"));
    addRow(main(), "TCLIST", codes(3, "301", "12", "b", "c"));
    open<frmUtilCCR>();
    d.answer(vbYes, "Invalid Company/Job Pair Found.",
             lines({"Cannot Find Company/Job Number Pair: 3/300", "Found in: Time Card Items", "Continue Processing?"}));
    d.answer(vbNo, "Notify Again?", "Continue to Display this Error Message?");
    d.click("cmdBegin");
    EXPECT_EQ(codesOf(main(), "TCLIST"), QStringList({"  12|   B|", "12|b|c", "12|b|c"}));
    EXPECT_EQ(d.text("lblDBName"), "Finished");
    // Nothing may be left in the queue: both questions were really asked.
    EXPECT_EQ(d.pending(), 0);
}

// The answer No ends the run while the master database is in hand, so neither that database nor
// the later one may show a change.
TEST_F(Reformat, NoToContinueLeavesTheDatabaseInHandAsItWas)
{
    job();
    addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", "12"}});
    addRow(main(), "TCLIST", codes(3, "300", "12", "b", "c"));
    addRow(rgt(), "ETLIST", codes(1, "100", "3", "q", "c"));
    open<frmUtilCCR>();
    d.answer(vbNo, "Invalid Company/Job Pair Found.");
    d.answer(vbOK, "Process Incomplete",
             lines({"Process has been interrupted. ", "Not all cost codes have been reformatted."}));
    d.click("cmdBegin");
    // This row has a valid job and could have been formatted. It stays "12" because it shares a
    // database, and so a transaction, with the time card of 3/300.
    EXPECT_EQ(codesOf(main(), "CCALIST"), QStringList({"12||"}));
    // The equipment module's database comes after the master's, and the run ended before it got
    // there.
    EXPECT_EQ(codesOf(rgt(), "ETLIST"), QStringList({"3|q|c"}));
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(Reformat, CancelRollsBackTheDatabaseInHandAndTheCloseWaitsForIt)
{
    job();
    addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", "12"}});
    addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", "13"}});
    open<frmUtilCCR>();
    // The hook runs each time the working code lets events through, with a running count, and so
    // acts in the middle of the click on Begin below. The counts 1 and 3 are tied to where the run
    // yields, so a change to the number or place of those yields moves these steps.
    d.onDoEvents([&](int count) {
        if (count == 1) {   // planning: the close is refused with its box
            EXPECT_EQ(d.text("cmdExit"), "&Cancel");
            // Queued before the unload, because the box comes up inside that call.
            d.answer(vbOK, "Cannot Exit");
            win->unload();
            EXPECT_TRUE(win->isLoaded());
        }
        if (count == 3) {   // the first row is written; a close now is refused without a box
            win->unload();
            EXPECT_TRUE(win->isLoaded());
            // While a run is on, this button is captioned Cancel and asks the run to stop instead
            // of closing the window.
            d.click("cmdExit");
            // Queued after the click, since the box comes later, when the run itself stops and the
            // database has been rolled back.
            d.answer(vbOK, "Process Incomplete");
        }
    });
    d.click("cmdBegin");
    // The first row had been written as "  12" when Cancel was chosen. Reading "12" here shows
    // that the rollback took it back.
    EXPECT_EQ(codesOf(main(), "CCALIST"), QStringList({"12||", "13||"}));
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
    // The hook is removed before the window is closed for good, so that events let through by the
    // exit cannot repeat its steps.
    d.onDoEvents({});
    d.click("cmdExit");
    // The same button that cancelled during the run now closes the window.
    EXPECT_FALSE(win->isLoaded());
}

// Another user changes a job's cost code settings, deletes a job or adds one, moves a planned row
// to another job or deletes it, or puts a row where the plan would have rewritten it, just before a
// database's rewrite begins: the settings the plan
// took, and each row's job, are judged again inside that rewrite, the rewrite is refused naming the
// pair or the row, and nothing of that database is written (of the first, nothing at all;
// databases rewritten before stay rewritten).
struct SettingsCase {
    const char* name;
    // Transaction 1 is the master database's rewrite. Acting before 3 comes after the master has
    // been committed but before CVLRGT.mdb is rewritten, which is why those cases expect formatted
    // codes in the master.
    int transaction;   // the program's transaction before which they act
    // By the other user of the master database and of the equipment module's.
    std::function<void(const rt::test::OtherUser& main, const rt::test::OtherUser& rgt)> act;
    // The line of the box that names the pair or the record and what happened to it.
    const char* change;
    // The sentence on how much was changed. The test adds the advice to run again behind it, on
    // the same line of the box.
    const char* closing;
    // The one CCALIST row after the run: "12||" when the master was refused, "  12||" when it had
    // been committed before the refusal.
    const char* listAfter;
    // The time cards after the run, including what the other user added or deleted, since their
    // changes stand when the program's are refused.
    QStringList timeCardsAfter;
    // Kept last with a default, so that cases about pairs can leave it out and cases about rows
    // pass kRowsHeader.
    const char* header = "Another user changed these Company/Job Number Pairs during the run:";
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

// Reformat is already a GoogleTest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class SettingsMeanwhile : public Reformat, public ::testing::WithParamInterface<SettingsCase> {};

const rt::test::RowAt kJob100 = rt::test::RowAt::key("JOBLIST", {i16(1), Value(QStringLiteral("100"))});
// Finds the card of 1/100 by its code as first stored. It fits a change made before the master's
// rewrite, after which the code would read "   7".
const rt::test::RowAt kTimeCard = rt::test::RowAt::where("COSTCODEA", Value(QStringLiteral("7")));
const char* const kRowsHeader = "Another user changed these records during the run:";
// The first entry is the card of 3/300, which has no job, and the second that of 1/100.
const QStringList kTimeCardsAsTheyWere{"12|b|c", "7|b|c"};

// The plan is made and its questions are answered first. The other user then acts just before the
// chosen transaction, and the rewrite has to notice. The boxes are queued in the order they come
// up: the two questions of the plan, the refusal, and the closing notice.
TEST_P(SettingsMeanwhile, RefusesTheDatabaseInHandWithNothingOfItWritten)
{
    const SettingsCase& c = GetParam();
    job();
    addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", "12"}});
    // Leads to the two questions answered below, and gives the cases a pair that the plan has
    // noted as having no job.
    addRow(main(), "TCLIST", codes(3, "300", "12", "b", "c"));   // a pair without a job, left as it is
    addRow(main(), "TCLIST", codes(1, "100", "7", "b", "c"));
    addRow(rgt(), "ETLIST", codes(1, "100", "3", "q", "c"));
    // The order carries the job for the materials line below, so a case can change the line's job
    // without touching the line.
    addRow(rgt(), "RGTROLIST", {{"RGTROTAG", i32(7)}, {"CONO", i16(1)}, {"JOBNO", "100"}});
    addRow(rgt(), "RGTROMAT", {{"RGTROMTAG", i32(1)}, {"RGTROTAG", i32(7)}, {"COSTCODEA", "5"}, {"COSTCODEB", "x"}});
    open<frmUtilCCR>();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(main());
    const rt::test::OtherUser otherRgt(rgt());
    // The lambda refers to locals of this test. That holds because the transaction begins inside
    // the click on Begin, before they go out of scope.
    other.beforeTransaction(injector, c.transaction, [&] { c.act(other, otherRgt); });
    d.answer(vbYes, "Invalid Company/Job Pair Found.").answer(vbNo, "Notify Again?");
    d.answer(vbOK, "Cannot Reformat Cost Codes",
             lines({c.header, c.change, "", QString::fromLatin1(c.closing) + " Run this utility again to reformat",
                    "the cost codes by their jobs' settings as they stand."}));
    d.answer(vbOK, "Process Incomplete");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(codesOf(main(), "CCALIST"), QStringList({c.listAfter}));
    EXPECT_EQ(codesOf(main(), "TCLIST"), c.timeCardsAfter);
    // CVLRGT.mdb keeps its codes in every case: either the run ended at the master, or this
    // database was the one refused.
    EXPECT_EQ(codesOf(rgt(), "ETLIST"), QStringList({"3|q|c"}));
    EXPECT_EQ(codesOf(rgt(), "RGTROMAT"), QStringList({"5|x|"}));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, SettingsMeanwhile,
    ::testing::Values(
        SettingsCase{"SettingsChanged", 1,
                     [](const rt::test::OtherUser& o, auto&) { o.change("JOBLIST", kJob100, "CCSIZEA", i16(5)); },
                     "1/100: cost code settings changed", "Nothing has been changed.", "12||", kTimeCardsAsTheyWere},
        SettingsCase{"JobDeleted", 1, [](const rt::test::OtherUser& o, auto&) { o.remove("JOBLIST", kJob100); },
                     "1/100: job deleted", "Nothing has been changed.", "12||", kTimeCardsAsTheyWere},
        SettingsCase{"JobAdded", 1,
                     [](const rt::test::OtherUser& o, auto&) {
                         // The plan left the row of 3/300 alone for want of a job. With this job
                         // its codes would have a format, so the plan no longer holds.
                         o.add("JOBLIST", {{"CONO", i16(3)}, {"JOBNO", "300"}, {"CCTYPEA", "C"}, {"CCSIZEA", i16(2)}});
                     },
                     "3/300: job added", "Nothing has been changed.", "12||", kTimeCardsAsTheyWere},
        // The module database reads the master's job list through its own rewrite's workspace.
        SettingsCase{"SettingsChangedBeforeALaterDatabase",
                     3,
                     [](const rt::test::OtherUser& o, auto&) { o.change("JOBLIST", kJob100, "CCSIZEA", i16(5)); },
                     "1/100: cost code settings changed",
                     "Nothing in CVLRGT.mdb was changed.",
                     "  12||",
                     {"12|b|c", "   7|   B|"}},
        // A row is judged by its job as it stands when it is rewritten, not as the plan read it.
        SettingsCase{"TimeCardMovedToAnotherJob", 1,
                     [](const rt::test::OtherUser& o, auto&) {
                         // The record number in the message is not the order of adding: the card
                         // of 1/100 was added second and is named record 1, while that of 3/300 is
                         // record 2 in a case further down.
                         o.change("TCLIST", kTimeCard, "JOBNO", Value(QStringLiteral("200")));
                     },
                     "Time Card Items record 1: moved from job 1/100 to 1/200", "Nothing has been changed.", "12||",
                     kTimeCardsAsTheyWere, kRowsHeader},
        SettingsCase{"TimeCardDeleted",
                     1,
                     [](const rt::test::OtherUser& o, auto&) { o.remove("TCLIST", kTimeCard); },
                     "Time Card Items record 1: deleted",
                     "Nothing has been changed.",
                     "12||",
                     {"12|b|c"},
                     kRowsHeader},
        SettingsCase{"UsageLineMovedToAnotherJob",
                     3,
                     [](auto&, const rt::test::OtherUser& r) {
                         // The table holds a single usage line, so the first row is the one meant.
                         r.change("ETLIST", rt::test::RowAt::first(), "JOBNO", Value(QStringLiteral("200")));
                     },
                     "Equipment Usage record 1: moved from job 1/100 to 1/200",
                     "Nothing in CVLRGT.mdb was changed.",
                     "  12||",
                     {"12|b|c", "   7|   B|"},
                     kRowsHeader},
        // A materials line takes its job from its order.
        SettingsCase{"MaterialsLinesOrderMovedToAnotherJob",
                     3,
                     [](auto&, const rt::test::OtherUser& r) {
                         // Only the order changes, from company 1 to 3. The materials line itself
                         // is untouched, yet it is the record named, as moved from 1/100 to 3/100.
                         r.change("RGTROLIST", rt::test::RowAt::first(), "CONO", i16(3));
                     },
                     "Repair Order Materials record 1: moved from job 1/100 to 3/100",
                     "Nothing in CVLRGT.mdb was changed.",
                     "  12||",
                     {"12|b|c", "   7|   B|"},
                     kRowsHeader},
        // A row the plan left as it is (its pair has no job), or one added since, is judged by the
        // job it stands on now: on one whose settings change its codes it is not left unformatted.
        SettingsCase{"TimeCardWithoutAJobMovedOntoOne", 1,
                     [](const rt::test::OtherUser& o, auto&) {
                         // Company and job number are changed together, so the card goes from
                         // 3/300 to 1/100 in one step and its code "12" would now need the form "
                         // 12".
                         o.change("TCLIST", rt::test::RowAt::where("CONO", i16(3)),
                                  {{"CONO", i16(1)}, {"JOBNO", Value(QStringLiteral("100"))}});
                     },
                     "Time Card Items record 2: moved onto job 1/100", "Nothing has been changed.", "12||",
                     kTimeCardsAsTheyWere, kRowsHeader},
        SettingsCase{"TimeCardAddedOnAJob",
                     1,
                     [](const rt::test::OtherUser& o, auto&) {
                         // The code "9" is not in the job's four-character form, so the new card
                         // would be left unformatted if the rewrite went ahead. It stays in the
                         // table after the refusal as "9|b|", with no group C code.
                         o.add("TCLIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", "9"}, {"COSTCODEB", "b"}});
                     },
                     "Time Card Items record 3: added to job 1/100",
                     "Nothing has been changed.",
                     "12||",
                     {"12|b|c", "7|b|c", "9|b|"},
                     kRowsHeader}));

// Both codes are trimmed, put in capitals and set to the right of six places: "a1" becomes "
// A1" and " d10 " becomes "   D10". An empty code becomes six blanks, and one that fills the field
// changes its case alone. The equipment and usage rows must follow, or they would no longer match
// the code lists.
TEST_F(Reformat, CategoryAndSubcategoryCodesBecomeSixCharacters)
{
    addRow(rgt(), "CATCODES", {{"CATTAG", i32(1)}, {"CATCODE", "a1"}, {"CATNAME", "x"}});
    addRow(rgt(), "CATCODES", {{"CATTAG", i32(2)}, {"CATCODE", "abcdef"}});
    addRow(rgt(), "CATCODES", {{"CATTAG", i32(3)}, {"CATCODE", ""}});
    addRow(rgt(), "SUBCATS", {{"SCTAG", i32(1)}, {"SUBCAT", " d10 "}});
    addRow(rgt(), "ETLIST", {{"ETTAG", i32(1)}, {"CATCODE", "a1"}, {"SUBCAT", "d10"}});
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(1)}, {"CATCODE", "A1"}, {"SUBCAT", "D10"}});
    addRow(rgt(), "ETDEFAULTS", {{"EQTAG", i32(1)}, {"CATCODE", "a1"}, {"SUBCAT", "d10"}});
    open<frmRGTUTILCSREFORMAT>();
    d.click("cmdBegin");
    QStringList got;
    // The tables differ in which of the two codes they hold, and a missing one shows as empty text
    // beside the bar.
    for (const char* table : {"CATCODES", "SUBCATS", "ETLIST", "EQUIPMENT", "ETDEFAULTS"})
        for (const RowMap& r : rowsOf(rgt(), table))
            got << QString(table) + ":" + r.value("CATCODE").toString() + "|" + r.value("SUBCAT").toString();
    EXPECT_EQ(got, QStringList({"CATCODES:    A1|", "CATCODES:ABCDEF|", "CATCODES:      |", "SUBCATS:|   D10",
                                "ETLIST:    A1|   D10", "EQUIPMENT:    A1|   D10", "ETDEFAULTS:    A1|   D10"}));
    // The rewrite must leave the other fields of the row as they were.
    EXPECT_EQ(rowsOf(rgt(), "CATCODES")[0]["CATNAME"].toString(), "x");
    EXPECT_EQ(d.text("lblDBName"), "Finished");
}

// Another user adds a category code in the old form just before the rewrite begins: the rewrite is
// refused naming it, with nothing written (a row they add already in the six-character form is
// no cause).
TEST_F(Reformat, ACategoryCodeAddedInTheOldFormBeforeTheRewriteRefusesItWithNothingWritten)
{
    addRow(rgt(), "CATCODES", {{"CATTAG", i32(1)}, {"CATCODE", "a1"}});
    addRow(rgt(), "ETLIST", {{"ETTAG", i32(1)}, {"CATCODE", "a1"}, {"SUBCAT", "d10"}});
    open<frmRGTUTILCSREFORMAT>();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeTransaction(injector, 1, [&] {
        // "b2" is still in the old form and causes the refusal. It was added second and is named
        // record 2 in the box.
        other.add("CATCODES", {{"CATTAG", i32(2)}, {"CATCODE", "b2"}});
        // Both codes here already fill six characters, so this row needs no rewriting and must not
        // appear in the box.
        other.add("ETLIST", {{"ETTAG", i32(2)}, {"CATCODE", "    B2"}, {"SUBCAT", "    D1"}});
    });
    d.answer(vbOK, "Cannot Reformat Codes",
             lines({"Another user changed these records during the run:", "Category Codes record 2: added", "",
                    "Nothing has been changed. Run this utility again to reformat", "the codes as they stand."}));
    d.answer(vbOK, "Process Incomplete");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    QStringList got;
    for (const char* table : {"CATCODES", "ETLIST"})
        for (const RowMap& r : rowsOf(rgt(), table))
            got << QString(table) + ":" + r.value("CATCODE").toString() + "|" + r.value("SUBCAT").toString();
    // The program's own rows keep "a1" and "d10", and both rows of the other user stay, since
    // their changes are not part of the refused transaction.
    EXPECT_EQ(got, QStringList({"CATCODES:a1|", "CATCODES:b2|", "ETLIST:a1|d10", "ETLIST:    B2|    D1"}));
}

// A code or a job another tool stored past its field's size does not read: that database's run
// fails in the window's words, naming the table, the row and the field, with nothing of it
// written (databases rewritten before stay so) and the value left as stored.
struct UnreadableCodeCase {
    const char* name;
    // Decides which database file is damaged and which file name the box must give. When it is
    // true, the master has been rewritten by the time the failure comes.
    bool module;   // in the equipment module's database, rewritten after the master's
    const char* table;
    const char* field;
    const char* closing;
    // The CCALIST row serves as witness for the master: "12||" if its rewrite failed, "  12||" if
    // the failure came in the later database.
    const char* listAfter;
};
void PrintTo(const UnreadableCodeCase& c, std::ostream* os) { *os << c.name; }

class UnreadableCode : public Reformat, public ::testing::WithParamInterface<UnreadableCodeCase> {};

// One field is overwritten with a text too long for it, and the run must stop at that database.
// The row in CCALIST is readable and formattable, so it shows whether the master was written.
TEST_P(UnreadableCode, FailsItsDatabaseInTheWindowsWordsWithNothingOfItWritten)
{
    const UnreadableCodeCase& c = GetParam();
    job();
    addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "100"}, {"COSTCODEA", "12"}});
    addRow(main(), "TCLIST", codes(1, "100", "7", "b", "c"));
    addRow(rgt(), "ETLIST", codes(1, "100", "3", "q", "c"));
    const QString file = c.module ? rgt() : main();
    // The statement has no condition and changes the whole table, which holds one row here. The 18
    // characters are longer than the field allows, so the value is stored by way of another tool.
    ASSERT_EQ(rt::test::writeAsOtherTool(file, QStringLiteral("UPDATE \"%1\" SET \"%2\"='0123456789ABCDEFGH'")
                                                   .arg(QLatin1String(c.table), QLatin1String(c.field))),
              QString());
    open<frmUtilCCR>();
    d.answer(vbOK, "Cannot Reformat Cost Codes");
    d.answer(vbOK, "Process Incomplete");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    // The last box is the "Process Incomplete" notice, so the one with the reason is the last but
    // one. Its text is checked by its start, the field and table it names, and its end, which
    // leaves the wording between them free.
    const QString text = d.boxes()[d.boxes().size() - 2].text;
    const QString db = c.module ? QStringLiteral("CVLRGT.mdb") : QStringLiteral("MAIN.mdb");
    EXPECT_TRUE(text.startsWith("The codes of " + db + " could not be reformatted:\r\n")) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("field '%1' of table '%2'").arg(QLatin1String(c.field), QLatin1String(c.table))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromLatin1(c.closing))) << text.toStdString();
    EXPECT_EQ(codesOf(main(), "CCALIST"), QStringList({c.listAfter}));
    // The field must still fail to read, which shows that the long value was neither cut nor
    // replaced.
    EXPECT_EQ(rt::test::readFailure(file, QString::fromLatin1(c.table), QString::fromLatin1(c.field)),
              rt::db::errc::FieldTooSmall);
    // Left out when the module's database is the damaged one, because its ETLIST then holds the
    // value that cannot be read.
    if (!c.module) EXPECT_EQ(codesOf(rgt(), "ETLIST"), QStringList({"3|q|c"}));
}

// The second case damages the job number, a field the utility reads but does not rewrite. It must
// stop the master just as a damaged code does, since the row's formats depend on it.
INSTANTIATE_TEST_SUITE_P(Fields, UnreadableCode,
                         ::testing::Values(UnreadableCodeCase{"ACodeOfTheMaster", false, "TCLIST", "COSTCODEB",
                                                              "Nothing has been changed.", "12||"},
                                           UnreadableCodeCase{"AJobOfTheMaster", false, "TCLIST", "JOBNO",
                                                              "Nothing has been changed.", "12||"},
                                           UnreadableCodeCase{"ACodeOfALaterDatabase", true, "ETLIST", "COSTCODEB",
                                                              "Nothing in CVLRGT.mdb was changed.", "  12||"}));

}   // namespace
