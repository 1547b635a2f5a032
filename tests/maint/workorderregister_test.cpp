// The work-order register driven as a user would: where it opens, the details of the current work
// order, the checks of the entry line, Add, Edit and Delete, and the return to the work order whose
// window was opened last.

#include "workorder_fixture.h"

#include "maint/frmRGTWO06.h"

#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

namespace maintest {
namespace {

using namespace rt::ui;

// The tests share one order of work: rows go into the databases first, then openRegister loads
// them, the driver d presses keys and clicks, and the results are read both from the labels and
// from the stored rows. The helpers here cover the two things the base fixture's calls are not
// used for: emptying a box and changing the site's job number form.
class WorkOrderRegisterTest : public WorkOrderTest {
protected:
    // Empties a box through the keyboard, as a user would, so the form sees an edit instead of a
    // text set from outside. The tests call it after the Edit key, when the boxes are open for
    // entry.
    void clear(const char* box)
    {
        d.focus(QLatin1String(box));
        // Without the selection, Delete would take out one character at most.
        d.get<QLineEdit>(QLatin1String(box))->selectAll();
        d.key(vbKeyDelete);
    }
    // Changes the size and type of job numbers in the first row of SYSSETTINGS. The row must
    // exist, since it is edited in place, and the caller does this before it opens the register.
    void setJobForm(int size, const char* type) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        auto settings = ws.openDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")))
                            .openRecordset(QStringLiteral("SYSSETTINGS"));
        settings.moveFirst();
        settings.edit();
        settings[QStringLiteral("JOBNOSIZE")].setValue(i16(size));
        settings[QStringLiteral("JOBNOTYPE")].setValue(Value(QString::fromLatin1(type)));
        settings.update();
        // Lets go of the recordset before its workspace is closed.
        settings = rt::db::Recordset();
        ws.close();
    }
};

// The bar row is the number of work orders less one, but at most 2: two orders give row 1, three
// give row 2, and five still give row 2 with W5 on it. An empty register keeps the bar on row 0.
TEST_F(WorkOrderRegisterTest, TheLastWorkOrderOpensCurrentAsLowAsTwoRowsDown)
{
    const struct {
        int orders;
        int bar;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 2}};
    // Counts across the cases, because they share one database: the case of 5 adds W4 and W5 to
    // the three already there. The cases must therefore stay in rising order.
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orders);
        for (; added < c.orders; ++added) workOrder(added + 1, QStringLiteral("W%1").arg(added + 1));
        openRegister();
        EXPECT_EQ(barRow(), c.bar);
        EXPECT_EQ(d.text("lblRowStart", c.bar), QStringLiteral("}"));
        if (c.orders > 0) {
            EXPECT_EQ(d.text("lblRGTWONO", c.bar), QStringLiteral("W%1").arg(c.orders));
            // The row just below the last work order has a mark of its own, which shows that the
            // list ends there.
            EXPECT_EQ(d.text("lblRowStart", c.bar + 1), QStringLiteral("w"));
            EXPECT_EQ(d.text("lblRNAME"), QStringLiteral("Loader"));
            EXPECT_EQ(d.text("lblCONAME"), QStringLiteral("Acme Builders"));
            EXPECT_EQ(d.text("lblJOBNAME"), QStringLiteral("North Tunnel"));
        }
        // The windows close while the register object still exists; dropping it afterwards makes
        // the next case open a new one that reads the added rows.
        d.closeWindows();
        reg.reset();
    }
}

TEST_F(WorkOrderRegisterTest, RowsShowTheWorkOrderInNumberOrderWithTheFirstLineOfItsRemarks)
{
    // Equipment 44 has no row, and company 2 has no job "   100", so both lookups of this work
    // order fail. Its remarks are 60 characters long to run past the 45 that a row shows.
    workOrder(1, "9", {{"EQTAG", i32(44)}, {"CONO", i16(2)}, {"WOMEMO", QString(60, u'r')}});
    workOrder(2, "10",
              {{"WOMEMO", "First line\r\nsecond"},
               {"FSTART", "03/01/2025"},
               {"ALLOCATIONNO", "AL7"},
               {"UserName", "ann"},
               {"EDITDATE", "03/02/2025"},
               {"EDITTIME", "9:00:00 AM"}});
    openRegister();
    // Text order: 10 before 9.
    EXPECT_EQ(d.text("lblRGTWONO", 0), QStringLiteral("10"));
    EXPECT_EQ(d.text("lblRGTWONO", 1), QStringLiteral("9"));
    // The text stops at the first line break and gets one leading blank. A single long line is cut
    // instead, as the next row shows with 45 of its 60 characters.
    EXPECT_EQ(d.text("lblREMARKS", 0), QStringLiteral(" First line"));
    EXPECT_EQ(d.text("lblREMARKS", 1), QStringLiteral(" ") + QString(45, u'r'));
    EXPECT_EQ(d.text("lblEQNO", 0).trimmed(), QStringLiteral("E1"));
    EXPECT_EQ(d.text("lblEQNO", 1).trimmed(), QString());
    EXPECT_EQ(d.text("lblCONO", 1), QStringLiteral("2"));
    EXPECT_EQ(d.text("lblFSTART", 0), QStringLiteral("03/01/2025"));
    EXPECT_EQ(d.text("lblALLOCATIONNO", 0).trimmed(), QStringLiteral("AL7"));
    // The second is current: no equipment, and no job "   100" under company 2.
    EXPECT_EQ(barRow(), 1);
    EXPECT_TRUE(d.text("lblRNAME").trimmed().isEmpty());
    EXPECT_EQ(d.text("lblCONAME"), QStringLiteral("Bravo Paving"));
    // Jobs are looked up by company and number together, so a job of company 1 is not found under
    // company 2. Thirty question marks then take the place of the name, while the missing
    // equipment just leaves a blank.
    EXPECT_EQ(d.text("lblJOBNAME"), QString(30, u'?'));
    d.key(vbKeyUp);
    EXPECT_EQ(d.text("lblJOBNAME"), QStringLiteral("North Tunnel"));
    // Answers are queued before the key that raises the box, because the box holds up the call
    // until it is closed. F3 shows the three stamps stored in the current row.
    d.answer(vbOK, "Last Update User Info", "User Name: ann\r\nEdit Date: 03/02/2025\r\nEdit Time: 9:00:00 AM");
    d.key(vbKeyF3);
    EXPECT_EQ(d.focused(), QStringLiteral("hsbMAIN"));
}

// Add starts from the current work order's company and job, draws a new tag and stamps the row.
// The first work order has remarks and estimated hours so that a write to the wrong row would
// show.
TEST_F(WorkOrderRegisterTest, AddWritesTheHeaderWithATagAndTheStamps)
{
    workOrder(1, "A1", {{"WOMEMO", "keep"}, {"ESTHRS", 4.0}});
    openRegister();
    d.key(vbKeyA);
    EXPECT_EQ(reg->editMode(), RecordMode::Add);
    EXPECT_EQ(d.text("txtCONO"), QStringLiteral(" 1"));   // the current work order's company and job
    EXPECT_EQ(d.text("txtJOBNO"), QStringLiteral("   100"));
    // The Return at the end moves on to the equipment box, which is why the next text is typed
    // without naming a box. "e2" in lower case still finds the equipment with tag 10, the Grader.
    retype("txtRGTWONO", "B2\r");
    d.type("e2\r");
    d.settle();
    EXPECT_EQ(d.text("lblRNAME"), QStringLiteral("Grader"));
    // Read as month, day and two-digit year: 1/2/03 is shown and stored as 01/02/2003, and LSTART
    // gets the same day as 20030102, a form that sorts by date as plain text.
    retype("txtFSTART", "1/2/03\r");
    d.settle();
    EXPECT_EQ(d.text("txtFSTART"), QStringLiteral("01/02/2003"));
    d.click("cmdUpdate");
    EXPECT_EQ(workOrderRow(1)["ESTHRS"].toDouble(), 4.0);   // the other work order untouched
    // Rows come in the order of the number's index, so A1 is first and the new B2 is at position
    // 1.
    const QList<RowMap> all = rows("RGTWOLIST", "RGTWONO");
    ASSERT_EQ(all.size(), 2);
    const RowMap& added = all[1];
    EXPECT_EQ(added["RGTWONO"].toString().trimmed(), QStringLiteral("B2"));
    // The tag comes from a counter, so the test asks only that one was drawn, not which.
    EXPECT_GT(added["RGTWOTAG"].toLong(), 0);
    EXPECT_EQ(added["EQTAG"].toLong(), 10);
    EXPECT_EQ(added["CONO"].toInteger(), 1);
    // Job numbers are stored right-aligned in the site's width: three blanks and 100 make six
    // characters. A lookup with the bare number would not match this text.
    EXPECT_EQ(added["JOBNO"].toString(), QStringLiteral("   100"));
    EXPECT_EQ(added["FSTART"].toString(), QStringLiteral("01/02/2003"));
    EXPECT_EQ(added["LSTART"].toString(), QStringLiteral("20030102"));
    EXPECT_TRUE(added["FSTOP"].toString().trimmed().isEmpty());
    EXPECT_EQ(added["UserName"].toString(), QStringLiteral("tester"));
    EXPECT_EQ(added["EDITDATE"].toString(), QStringLiteral("03/15/2021"));
    // The user and the date are fixed for the test and can be compared exactly; the time is only
    // checked to be there.
    EXPECT_FALSE(added["EDITTIME"].toString().trimmed().isEmpty());
    EXPECT_EQ(reg->editMode(), RecordMode::View);
    // The saved work order becomes the current one, so the bar is looked up again here and not
    // taken from before the Add.
    EXPECT_EQ(d.text("lblRGTWONO", barRow()).trimmed(), QStringLiteral("B2"));
}

// Each case opens an entry, types one value, leaves the box and reads the message kept for that
// field, then cancels. Nothing is saved on the way, so the cases do not depend on each other.
TEST_F(WorkOrderRegisterTest, TheChecksOfTheEntryLine)
{
    workOrder(1, "WO1");
    workOrder(2, "WO2", {{"FSTOP", "04/01/2025"}, {"LSTOP", "20250401"}});
    openRegister();
    struct Case {
        const char* name;
        // True edits WO2, false starts a new work order.
        bool edit;
        const char* box;
        const char* typed;
        // Place of the field in the register's error list: 1 is the number, 2 the equipment, 3 the
        // company, 5 the start and 6 the finish.
        int field;
        const char* message;   // empty: the field passes
    };
    // Numbers are compared without outer blanks and without regard to case, so " wo1 " meets WO1.
    // On edit the row's own number does not count: "wo2" passes for WO2, while "WO1" is still
    // refused. The dates fail on a month 13 and on a 30th of February.
    const Case cases[] = {
        {"blank number", false, "txtRGTWONO", "", 1, "Workorder Number is Empty."},
        {"number of another in other case", false, "txtRGTWONO", " wo1 ", 1,
         "Duplicate Workorder Number Detected.\r\nThe Workorder Number you have entered\r\nalready exists in another record."},
        {"own number on edit", true, "txtRGTWONO", "wo2", 1, ""},
        {"another's number on edit", true, "txtRGTWONO", "WO1", 1,
         "Duplicate Workorder Number Detected.\r\nThe Workorder Number you have entered\r\nalready exists in another record."},
        {"unknown equipment", false, "txtEQNO", "E9", 2, "Cannot Find Equipment Number: E9          "},
        {"unknown company", false, "txtCONO", "99", 3, "Cannot Find Company Number: 99"},
        {"invalid start", false, "txtFSTART", "13/01/2020", 5, "Invalid Starting Date: 13/01/2020"},
        {"invalid finish", false, "txtFSTOP", "2/30/2020", 6, "Invalid Date: 2/30/2020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Home goes to WO1, and Down then reaches WO2 for the edit cases. The two cases about a
        // number on edit rely on WO2 being current.
        d.key(vbKeyHome);
        if (c.edit) d.key(vbKeyDown);
        d.key(c.edit ? vbKeyE : vbKeyA);
        retype(c.box, QString::fromLatin1(c.typed));
        // A box is checked when the focus leaves it. Moving to the allocation number, which none
        // of the cases test, sets that off.
        d.focus("txtALLOCATIONNO");
        EXPECT_EQ(errors()->message(c.field), QString::fromLatin1(c.message));
        if (*c.message) {
            EXPECT_TRUE(d.visible("bwErrorBox1"));
            EXPECT_EQ(d.backColor(QLatin1String(c.box)), kFieldErrorColor);
        }
        // During an entry this button cancels, so the next case starts from View with nothing
        // stored.
        d.click("CmdExit");
        EXPECT_EQ(reg->editMode(), RecordMode::View);
    }
    // Update refuses with the first failing box: the company.
    d.key(vbKeyA);
    retype("txtRGTWONO", "NEW");
    retype("txtCONO", "99");
    // The job is looked up under the company typed, so an unknown company 99 makes job 100 fail as
    // well. Both lines appear in the order of the boxes, and the focus goes to the first of them.
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nCannot Find Company Number: 99\r\nCannot Find Job Number: 100");
    d.click("cmdUpdate");
    EXPECT_EQ(d.focused(), QStringLiteral("txtCONO"));
    EXPECT_EQ(rows("RGTWOLIST", "RGTWONO").size(), 2);
    d.click("CmdExit");
    // Changing the company empties the job, which the update then reports.
    d.key(vbKeyE);
    retype("txtCONO", "2");
    // Leaving the company box is what empties the job, since a job number belongs to one company.
    // Company 2 exists, so the update below reports the job alone.
    d.focus("txtFSTART");
    EXPECT_TRUE(d.text("txtJOBNO").trimmed().isEmpty());
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nEmpty Job Number Detected.");
    d.click("cmdUpdate");
    EXPECT_EQ(d.focused(), QStringLiteral("txtJOBNO"));
    d.click("CmdExit");
    // Cancel shows the current work order's names again.
    EXPECT_EQ(d.text("lblCONAME"), QStringLiteral("Acme Builders"));
    EXPECT_EQ(d.text("lblJOBNAME"), QStringLiteral("North Tunnel"));
}

// With size 6, type N takes "123" and stores three blanks before it; type C also turns letters
// into capitals, so "ab1" becomes "   AB1". The same update shows that a box emptied by the user
// clears what was stored.
TEST_F(WorkOrderRegisterTest, JobNumbersTakeTheSitesFormAndEditsClearEmptiedBoxes)
{
    const struct {
        const char* type;
        const char* typed;
        const char* stored;
    } cases[] = {{"N", "123", "   123"}, {"C", "ab1", "   AB1"}};
    int tag = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        setJobForm(6, c.type);
        // The job must exist under company 1 in its stored form, or the update would refuse the
        // number.
        main("JOBLIST", {{"CONO", i16(1)}, {"JOBNO", QString::fromLatin1(c.stored)}, {"JOBNAME", "Typed"}});
        ++tag;
        // A finish date is stored first, so that clearing the box has something to remove. J2
        // sorts after J1, so the register opens on the work order just added and Edit works on
        // that one.
        workOrder(tag, QStringLiteral("J%1").arg(tag), {{"FSTOP", "04/01/2025"}, {"LSTOP", "20250401"}});
        openRegister();
        d.key(vbKeyE);
        retype("txtJOBNO", QString::fromLatin1(c.typed));
        // An emptied equipment box and finish box: no equipment, no finish date.
        clear("txtEQNO");
        clear("txtFSTOP");
        d.click("cmdUpdate");
        const RowMap row = workOrderRow(tag);
        EXPECT_EQ(row["JOBNO"].toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(row["EQTAG"].toLong(), 0);
        EXPECT_TRUE(row["FSTOP"].toString().trimmed().isEmpty());
        // The sortable date goes together with the shown one; if LSTOP stayed, the row would still
        // carry a finish date.
        EXPECT_TRUE(row["LSTOP"].toString().trimmed().isEmpty());
        d.closeWindows();
        reg.reset();
    }
}

// Update compares each box with what it showed at the start. A box that was blank from the
// beginning leaves the tag at 44, whereas the equipment box emptied by hand in the test above sets
// it to 0.
TEST_F(WorkOrderRegisterTest, ABoxLeftAsShownWritesNothing)
{
    // Equipment 44 is gone: its box shows blank, and the allocation changed alone keeps the tag.
    workOrder(1, "WO1", {{"EQTAG", i32(44)}});
    openRegister();
    d.key(vbKeyE);
    EXPECT_TRUE(d.text("txtEQNO").trimmed().isEmpty());
    retype("txtALLOCATIONNO", "AL3");
    d.click("cmdUpdate");
    EXPECT_EQ(reg->editMode(), RecordMode::View);
    const RowMap row = workOrderRow(1);
    EXPECT_EQ(row["EQTAG"].toLong(), 44);
    EXPECT_EQ(row["ALLOCATIONNO"].toString().trimmed(), QStringLiteral("AL3"));
}

// Only the row in RGTWOLIST goes; the labor and material lines that carry its tag stay. D and the
// Delete key ask the same question, and Cancel leaves both work orders in place.
TEST_F(WorkOrderRegisterTest, DeleteRemovesTheHeaderAloneAfterTheQuestion)
{
    // Stored with blanks around it, while the question names it as plain D1. It is also the first
    // in the list, where Home goes.
    workOrder(1, "  D1 ");
    workOrder(2, "D2");
    woLabor(1, 5);
    woMaterial(1, 6, {{"AMOUNT", 3.0}});
    openRegister();
    d.key(vbKeyHome);
    d.answer(vbCancel, "Confirm Delete", "OK to Delete Workorder D1?");
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTWOLIST", "RGTWONO").size(), 2);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Workorder D1?");
    d.key(vbKeyDelete);
    EXPECT_EQ(rows("RGTWOLIST", "RGTWONO").size(), 1);
    EXPECT_EQ(rows("STLIST", "STTAG").size(), 1);
    EXPECT_EQ(rows("RGTWOMAT", "RGTWOMTAG").size(), 1);
    // The work order that is left becomes current.
    EXPECT_EQ(d.text("lblRGTWONO", barRow()), QStringLiteral("D2"));
}

// The tag is drawn before the row is written, so when the counter cannot be had the save ends
// there: an error box, no row, and the entry still open in Add.
TEST_F(WorkOrderRegisterTest, ANewWorkOrderWithoutATagIsNotAdded)
{
    openRegister();
    d.key(vbKeyA);
    retype("txtRGTWONO", "T1");
    // The register is empty, so there is no current work order to bring a company and a job into
    // the entry; both are typed.
    retype("txtCONO", "1");
    retype("txtJOBNO", "100");
    // The counter is held only while this function runs, so the click must be inside it. The
    // answer gives only the title of the box, leaving its text open.
    withCounterHeld([&] {
        d.answer(vbOK, "Error: qvGetNewTag");
        d.click("cmdUpdate");
    });
    EXPECT_EQ(reg->editMode(), RecordMode::Add);
    EXPECT_TRUE(rows("RGTWOLIST", "RGTWONO").isEmpty());
}

// The number's index as the schema makes it (unique), and as a file made before it was unique
// holds it: either way the save judges the number again once its row is written.
class NumberSavedMeanwhile : public WorkOrderRegisterTest, public ::testing::WithParamInterface<bool> {
protected:
    // Makes the index again under the same name and on the same field, but without asking for
    // uniqueness. Code that names the index still finds it, while the engine now accepts a second
    // row with the same number. It must run before the register opens the table.
    void indexWithoutUniqueness() const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        rt::db::TableDef td = ws.openDatabase(rgt()).tableDefs()[QStringLiteral("RGTWOLIST")];
        // The old index has to go first, since the new one takes its name.
        td.indexes().remove(QStringLiteral("RGTWONO"));
        rt::db::Index ix = td.createIndex(QStringLiteral("RGTWONO"));
        ix.fields().append(ix.createField(QStringLiteral("RGTWONO")));
        td.indexes().append(ix);
        ws.close();
    }
};

// With the unique index the engine itself turns the second row away; without it the row can be
// written, and only the later check finds the double. Both ways must end in the same box and the
// same single row. "b1" and "B1" count as one number.
TEST_P(NumberSavedMeanwhile, IsRefusedAndTheNumberIsStoredOnce)
{
    if (!GetParam()) indexWithoutUniqueness();
    openRegister();
    d.key(vbKeyA);
    retype("txtRGTWONO", "B1");
    retype("txtCONO", "1");
    retype("txtJOBNO", "100");
    // The number passes its checks; another program saves it after the tag is drawn (write 1),
    // just before the new work order is written (write 2).
    rt::test::LockInjector other;
    other.beforeWrite(rgt(), 2, [this] { workOrder(50, "b1"); });
    // the check's own words, not the engine's number
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Workorder Number Detected.\r\nThe Workorder Number you have "
             "entered\r\nalready exists in another record.");
    d.click("cmdUpdate");
    // No answer left over means the expected box really came; the text printed on failure is that
    // of the last box shown.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const QList<RowMap> all = rows("RGTWOLIST", "RGTWONO");
    ASSERT_EQ(all.size(), 1);
    // Tag 50 is the other program's row, so the one that remains is not the register's own.
    EXPECT_EQ(all[0]["RGTWOTAG"].toLong(), 50);
    EXPECT_EQ(reg->editMode(), RecordMode::Add);
    EXPECT_EQ(d.focused(), QStringLiteral("txtRGTWONO"));
    EXPECT_EQ(d.text("txtRGTWONO").trimmed(), QStringLiteral("B1"));
}

// What the entry names, deleted by another user after its check passed and just before the new
// work order is written: the save is refused in the check's words, nothing is stored, the typing
// stays.
struct GoneReference {
    // Also the last part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool inMain;   // the table is in MAIN.mdb, else in CVLRGT.mdb
    const char* table;
    const char* index;
    // Key values in the order of the index's fields; for a job that is the company, then the
    // number in its stored form.
    QList<Value> keys;
    // The start of the first error line; what follows is not compared.
    const char* words;
    const char* box;
};
// GoogleTest finds this function by the type of its argument and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const GoneReference& c, std::ostream* os) { *os << c.name; }

class ReferenceGoneMeanwhile : public WorkOrderRegisterTest, public ::testing::WithParamInterface<GoneReference> {};

// One row that the entry refers to vanishes between the checks and the write. The parameter says
// which row, which words must follow and which box gets the focus; the entry itself is the same in
// each case.
TEST_P(ReferenceGoneMeanwhile, TheSaveIsRefusedInTheChecksWords)
{
    const GoneReference& c = GetParam();
    openRegister();
    d.key(vbKeyA);
    retype("txtRGTWONO", "B1");
    retype("txtEQNO", "e2");
    retype("txtCONO", "1");
    retype("txtJOBNO", "100");
    retype("txtALLOCATIONNO", "AL9");
    // All the boxes have passed by now, so a refusal further down can come only from the save
    // looking at the references again.
    EXPECT_TRUE(d.boxes().isEmpty());
    rt::test::LockInjector injector;
    // Deletes in the database that holds the reference, which may be MAIN.mdb. The writes are
    // counted on the work order database in either case, as that is where the tag and the row are
    // written.
    const rt::test::OtherUser other(c.inMain ? mainDb() : rgt());
    // after the tag is drawn (write 1), just before the work order is written (write 2)
    rt::test::OtherUser(rgt()).beforeWrite(injector, 2, [&] {
        other.remove(QLatin1String(c.table), rt::test::RowAt::key(QLatin1String(c.index), c.keys));
    });
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.words)))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(rows("RGTWOLIST", "RGTWONO").isEmpty());
    EXPECT_EQ(reg->editMode(), RecordMode::Add);
    EXPECT_EQ(d.focused(), QLatin1String(c.box));
    EXPECT_EQ(d.text("txtRGTWONO").trimmed(), QStringLiteral("B1"));
    // The allocation number takes no part in the failure; finding it unchanged shows that the rest
    // of the entry was kept too.
    EXPECT_EQ(d.text("txtALLOCATIONNO").trimmed(), QStringLiteral("AL9"));
}

// The keys match what the test types: tag 10 is equipment e2, and the typed job 100 is stored as "
// 100" under company 1.
INSTANTIATE_TEST_SUITE_P(
    Register, ReferenceGoneMeanwhile,
    ::testing::Values(
        GoneReference{"Equipment", false, "EQUIPMENT", "EQTAG", {i32(10)}, "Cannot Find Equipment Number: e2", "txtEQNO"},
        GoneReference{"Company", true, "COLIST", "CONO", {i16(1)}, "Cannot Find Company Number: ", "txtCONO"},
        GoneReference{
            "Job", true, "JOBLIST", "JOBLIST", {i16(1), Value("   100")}, "Cannot Find Job Number: 100", "txtJOBNO"}),
    [](const ::testing::TestParamInfo<GoneReference>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Index, NumberSavedMeanwhile, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "Unique" : "MadeBeforeItWasUnique";
                         });

// Coming back does not keep the current row; it goes to the work order from which a child window
// was last opened, or to the first one if there was none.
TEST_F(WorkOrderRegisterTest, ReturningBringsBackTheWorkOrderWhoseWindowOpenedLast)
{
    workOrder(1, "A");
    workOrder(2, "B");
    workOrder(3, "C");
    openRegister();
    // A second window is needed to take the activation, so that the register can get it back.
    rt::ui::Form other(QStringLiteral("frmOther"));
    auto backToRegister = [&] {
        other.activate();
        reg->activateWindow();
        QApplication::setActiveWindow(reg.get());
        reg->activate();
        d.settle();
    };
    // Before any child window, a return starts at the first work order.
    d.key(vbKeyEnd);
    // End has put C on the bar, so arriving at A shows that the return itself moved it.
    backToRegister();
    EXPECT_EQ(d.text("lblRGTWONO", barRow()), QStringLiteral("A"));
    // Remarks of A, then B current, then back: A again.
    d.click("cmdRemarks");
    frmRGTWO06* remarks = d.shown<frmRGTWO06>();
    ASSERT_NE(remarks, nullptr);
    // The window took the work order that was current at the click, which is the one to be
    // remembered.
    EXPECT_EQ(remarks->control<rt::ui::Label>(QStringLiteral("lblRGTWONO"))->caption(), QStringLiteral("A"));
    remarks->unload();
    backToRegister();
    d.key(vbKeyDown);
    EXPECT_EQ(d.text("lblRGTWONO", barRow()), QStringLiteral("B"));
    // B was only passed over with the arrow key and no window was opened from it, so the return
    // goes to A once more.
    backToRegister();
    EXPECT_EQ(d.text("lblRGTWONO", barRow()), QStringLiteral("A"));
}

// A found work order goes to row 0, unlike on opening, where the current one may stand as low as
// row 2. S2 lies in the middle of the five, so neither end of the list would pass by chance.
TEST_F(WorkOrderRegisterTest, SearchMakesTheChosenWorkOrderCurrentOnTheTopRow)
{
    for (int t = 1; t <= 5; ++t) workOrder(t, QStringLiteral("S%1").arg(t));
    openRegister();
    // The search window is modal and the click does not return until it closes, so what to do in
    // it is given beforehand.
    d.onModal(
        [&](QWidget&) {
            d.type("S2");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    d.click("cmdSearch");
    EXPECT_EQ(barRow(), 0);
    EXPECT_EQ(d.text("lblRGTWONO", 0), QStringLiteral("S2"));
}

}   // namespace
}   // namespace maintest
