// The customer list and the customer record window, driven as a user would: paging, the re-read
// after a record window closes, the field checks and what Update stores, the delete guard, and
// the hand-back of a saved customer to a document window.

#include "customers_fixture.h"

#include "customers/frmRGTCUS1.h"
#include "customers/frmRGTCUS2.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "support/otheruser.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QPointer>

#include <memory>
#include <ostream>
#include <string>
#include "support/values.h"

using namespace customerstest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;
const QString kCRLF = QStringLiteral("\r\n");

// The fixture owns the list window, while the record window is opened by the list itself and
// reached through the driver. A test sends keys to the list, works in the record window, calls
// backToList() and then reads the rows.
class CustomerListTest : public CustomersTest {
protected:
    std::unique_ptr<frmRGTCUS1> list;

    void open()
    {
        list = std::make_unique<frmRGTCUS1>();
        list->strDATAPATH = s.site;
        list->strUSERPATH = s.user;
        list->strMODULEID = "E";
        d.show(*list);
    }
    // Pending events are settled first, so that the record window has finished closing when the
    // list is activated. Activation is what makes the list show the changed table, so rows are
    // read only after this call.
    void backToList()
    {
        d.settle();
        list->activate();
    }
    // The names of the page, trimmed; "<end>" for the end row, "" for a blank row (trailing ones dropped).
    QStringList page() const
    {
        QStringList p;
        bool endSeen = false;
        for (int r = 0; r < 16; ++r) {
            const QString mark = list->control<Label>("lblRowStart", r)->caption();
            const QString name = list->control<Label>("lblNAME", r)->caption().trimmed();
            // An unnamed row counts as the end row only if it carries a mark: "w" when it is not
            // current, "}" when it is. Only the first such row qualifies; later unnamed rows stay
            // blank and are dropped if they trail.
            const bool endRow = name.isEmpty() && !endSeen && (mark == "w" || mark == "}");
            endSeen = endSeen || endRow;
            p << (endRow ? QStringLiteral("<end>") : name);
        }
        while (!p.isEmpty() && p.last().isEmpty()) p.removeLast();
        return p;
    }
    // The current row is known by its yellow name label. The result is -1 when no row is yellow,
    // and that is no valid row for name(), so name(current()) needs a current row.
    int current() const
    {
        for (int r = 0; r < 16; ++r)
            if (backColor(list->control<Label>("lblNAME", r)) == kYellow) return r;
        return -1;
    }
    QString name(int row) const { return list->control<Label>("lblNAME", row)->caption().trimmed(); }
    // Null when the driver's window is of another class, which the tests also use to tell that the
    // record window has closed.
    frmRGTCUS2* record() const { return qobject_cast<frmRGTCUS2*>(d.window()); }
};

TEST_F(CustomerListTest, PageDownKeepsTheCurrentCustomerOnItsRow)
{
    customers(40);
    open();
    EXPECT_EQ(list->control<Label>("lblCUSNO", 0)->caption(), " C01");
    for (int i = 0; i < 3; ++i) d.key(vbKeyDown);
    ASSERT_EQ(current(), 3);
    // A page moves the top by 15 of the 16 rows, so the bottom customer, 16, becomes the top one.
    // Row 3 stays current and goes from Customer 04 to Customer 19.
    d.key(vbKeyPageDown);
    EXPECT_EQ(name(0), "Customer 16");
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(name(3), "Customer 19");
    EXPECT_EQ(list->control<Label>("lblRowStart", 3)->caption(), "}");
}

TEST_F(CustomerListTest, PageDownNearTheEndShowsTheLastCustomerOnTop)
{
    customers(10);
    open();
    for (int i = 0; i < 3; ++i) d.key(vbKeyDown);
    // Fifteen rows on from Customer 01 would be past the tenth. The last customer goes on top
    // instead, the current row moves from 3 to 0, and the end row follows directly.
    d.key(vbKeyPageDown);
    EXPECT_EQ(name(0), "Customer 10");
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(list->control<Label>("lblRowStart", 1)->caption(), "w");
    EXPECT_EQ(name(1), "");
}

TEST_F(CustomerListTest, PagingOntoADamagedPageShowsTheFailureNamingTheFile)
{
    customers(300);
    ASSERT_TRUE(rt::test::damagePage(s.rgt(), "CUSTOMERS"));
    open();
    // The answer is queued before the keys that bring up the box. It gives only the title, so the
    // text is checked afterwards through lastBox().
    d.answer(vbOK, "Error During Processing");
    int pages = 0;
    // The loop ends as soon as the queued answer is used up. The cap of 30 pages is more than the
    // 20 that 300 customers need at 15 a page, so a list that never reports the damage still ends
    // the loop.
    for (; pages < 30 && d.pending() > 0; ++pages) d.key(vbKeyPageDown);
    ASSERT_EQ(d.pending(), 0) << "paged to the end without a box";
    EXPECT_TRUE(d.lastBox().text.contains("Error: 3049")) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(s.rgt())) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains("\"Repair and compact\""));
    EXPECT_LT(pages, 300 / 15);   // short of the end
    // The list goes on from its first page.
    EXPECT_EQ(name(0), "Customer 01");
    EXPECT_TRUE(list->isVisible());
}

TEST_F(CustomerListTest, AfterADeletionTheNextCustomerInNameOrderIsCurrent)
{
    customers(3);
    open();
    d.key(vbKeyDown);
    d.key(vbKeyD);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Customers - Delete");
    EXPECT_EQ(d.text("txtNAME"), "Customer 02");
    // Queued ahead of the click, because the question comes up while Update is being handled.
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.click("cmdUpdate");
    backToList();
    EXPECT_EQ(page(), QStringList({"Customer 01", "Customer 03", "<end>"}));
    // Customer 03 moves up into the deleted customer's row and becomes current there, so the
    // user's place in the list is kept.
    EXPECT_EQ(name(current()), "Customer 03");
    EXPECT_EQ(rows(s.rgt(), "CUSTOMERS").size(), 2);
}

TEST_F(CustomerListTest, AnAddedCustomerStandsWhereTheEndRowWas)
{
    customers(2);
    // The counter row holds the tag the next customer gets: the new record is stored with CUSTAG
    // 3, and the two existing customers have 1 and 2.
    add(s.rgt(), "RGTTAGS", {{"CUSTAG", i32(3)}});
    open();
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    // Return on the end row opens the record window to add, where there is no customer to edit.
    d.key(vbKeyReturn);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Customers - Add");
    d.type("txtCUSNO", "z9");
    d.type("txtNAME", "  zeta of the north");
    d.click("cmdUpdate");
    backToList();
    // End put the last customer on the top row; the new one takes the end row's row below it.
    EXPECT_EQ(page(), QStringList({"Customer 02", "Zeta of the North", "<end>"}));
    EXPECT_EQ(name(current()), "Zeta of the North");
    const auto stored = rows(s.rgt(), "CUSTOMERS", "CUSNAME");
    // The rows are read in CUSNAME order, so the new name is last, at index 2. Number and name are
    // stored as normalised by the window: "z9" as "Z9", the name without its leading blanks and
    // with "of the" in lower case.
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[2]["CUSNO"], Value("Z9"));
    EXPECT_EQ(stored[2]["CUSTAG"].toLong(), 3);
    // A city left empty is stored as 20 blanks, not as Null or an empty text.
    EXPECT_EQ(stored[2]["CITY"], Value(QString(20, u' ')));
}

TEST_F(CustomerListTest, ACancelledAddFromTheEndRowLeavesTheEndRowCurrent)
{
    customers(2);
    open();
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    // The add starts from the end row, so there is no customer to return to after Cancel. The end
    // row must be current again, with its mark "}".
    d.click("CmdAdd");
    ASSERT_NE(record(), nullptr);
    d.click("cmdCancel");
    backToList();
    EXPECT_EQ(page(), QStringList({"Customer 02", "<end>"}));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(list->control<Label>("lblRowStart", 1)->caption(), "}");
    EXPECT_EQ(rows(s.rgt(), "CUSTOMERS").size(), 2);
}

TEST_F(CustomerListTest, ViewRefusesChangesAndLeavesTheCustomerCurrent)
{
    customers(20);
    open();
    // Seventeen steps down from Customer 01 reach Customer 18 and scroll it to the bottom row,
    // with Customer 03 on top. The end row, after Customer 20, is then out of view.
    for (int i = 0; i < 17; ++i) d.key(vbKeyDown);
    d.key(vbKeySpace);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Customers - View");
    EXPECT_FALSE(d.visible("cmdUpdate"));
    EXPECT_EQ(d.text("cmdCancel"), "E&xit");
    d.answer(vbOK, "Changes Not Allowed", "Changes Not Allowed When Viewing.");
    // Merely entering a field brings up the refusal, and the focus is sent on to the exit button,
    // so no typing can start.
    d.focus("txtNAME");
    EXPECT_EQ(d.focused(), "cmdCancel");
    d.click("cmdCancel");
    backToList();
    // The end row was off the page: the customer comes back on the bottom row.
    EXPECT_EQ(current(), 15);
    EXPECT_EQ(name(15), "Customer 18");
}

TEST_F(CustomerListTest, SearchPutsTheFoundCustomerOnTheTopRow)
{
    customers(30);
    open();
    // The handler is registered before the S key is sent, because the search window is modal and
    // the key call does not return until it has closed.
    d.onModal(
        [this](QWidget&) {
            d.type("customer 2");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    d.key(vbKeyS);
    // "customer 2" matches without regard to case, and the first name beginning with it is
    // Customer 20. Customers 20 to 30 fill rows 0 to 10, which leaves row 11 for the end row.
    EXPECT_EQ(name(0), "Customer 20");
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(name(10), "Customer 30");
    EXPECT_EQ(list->control<Label>("lblRowStart", 11)->caption(), "w");
}

// ---- the record window, one field at a time --------------------------------------------------

struct FieldCase {
    const char* name;
    const char* field;   // the box typed into
    const char* typed;
    const char* stored;   // the CUSTOMERS field checked
    Value expected;       // Null: Update refuses with `message`
    const char* message;
};
// GoogleTest finds this overload by the argument's type and shows the case's name in its messages
// instead of the raw bytes. It has to stay in the namespace of FieldCase.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// Joins the list fixture with the parameter interface, so the test body has both the window
// helpers and GetParam().
class CustomerField : public CustomerListTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(CustomerField, IsStoredOrRefusedByUpdate)
{
    const FieldCase& c = GetParam();
    customer(1, "TAKEN", "Existing Co");
    open();
    d.key(vbKeyA);
    ASSERT_NE(record(), nullptr);
    // Number and name are filled with acceptable values first, so that only the case's own field
    // can cause a refusal. A case about the number types over "new1".
    d.type("txtCUSNO", "new1");
    d.type("txtNAME", "Acme");
    d.type(c.field, c.typed);
    // The box is expected only in the refusal cases; an answer left in the queue would not match
    // any box in the others.
    if (c.expected.isNull())
        d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: ") + kCRLF + kCRLF + c.message);
    d.click("cmdUpdate");
    const auto stored = rows(s.rgt(), "CUSTOMERS", "CUSNAME");
    if (c.expected.isNull()) {
        EXPECT_EQ(stored.size(), 1);
        // After a refusal the focus stands on the refused field, which is marked in red, and the
        // table still has only the customer added at the start.
        EXPECT_EQ(d.focused(), c.field);
        EXPECT_EQ(d.backColor(c.field), RGB(255, 128, 128));
        return;
    }
    ASSERT_EQ(stored.size(), 2);
    // In CUSNAME order "Acme" comes before "Existing Co", so index 0 is the new record.
    EXPECT_EQ(stored[0][c.stored], c.expected);
}

// Phone numbers are reduced to their digits and formatted by count: ten give "(555) 123-4567",
// seven get a blank area code, and five stay bare, so "1-2345" becomes "12345". "taken" collides
// with the stored "TAKEN" although the case differs.
INSTANTIATE_TEST_SUITE_P(
    Customers, CustomerField,
    ::testing::Values(
        FieldCase{"NumberUpperCased", "txtCUSNO", "ab7", "CUSNO", Value("AB7"), ""},
        FieldCase{"NumberTaken", "txtCUSNO", "taken", "CUSNO", Value(),
                  "A Duplicate Customer Number has been Detected.\r\nThe Customer Number you have "
                  "entered\r\nalready exists in another record."},
        FieldCase{"NumberEmpty", "txtCUSNO", "  ", "CUSNO", Value(), "Customer Number is Empty."},
        FieldCase{"TenDigitPhone", "txtPHONE", "555.123.4567", "PHONE", Value("(555) 123-4567"), ""},
        FieldCase{"SevenDigitPhone", "txtPHONE", "1234567", "PHONE", Value("(   ) 123-4567"), ""},
        FieldCase{"FiveDigitFax", "txtFAX", "1-2345", "FAX", Value("12345"), ""},
        FieldCase{"BlankPhone", "txtPHONE", " ", "PHONE", Value(""), ""},
        FieldCase{"CityCapitalised", "txtCITY", "  salt lake city", "CITY", Value("Salt Lake City"), ""},
        FieldCase{"StateUpperCased", "txtSTATE", "ut", "State", Value("UT"), ""},
        FieldCase{"PORequiredYes", "txtPOREQUIRED", "y", "POREQUIRED", Value(true), ""},
        FieldCase{"PORequiredNo", "txtPOREQUIRED", "n", "POREQUIRED", Value(false), ""},
        FieldCase{"PORequiredOther", "txtPOREQUIRED", "x", "POREQUIRED", Value(),
                  "PO Required? is a Yes/No Item. Enter a 'Y' or an 'N'."}));

TEST_F(CustomerListTest, AFieldErrorWaitsForTheNextField)
{
    open();
    d.key(vbKeyA);
    ASSERT_NE(record(), nullptr);
    d.focus("txtCUSNO");
    // Moving on to the name leaves the number blank, and that is when it is checked: the error box
    // appears and the number turns red.
    d.focus("txtNAME");
    EXPECT_TRUE(d.visible("bwErrorBox1"));
    EXPECT_EQ(d.backColor("txtCUSNO"), RGB(255, 128, 128));
    EXPECT_EQ(d.sounds().size(), 0);   // no sound file in the program folder
    // Correcting the number clears its message at once; the blank name left meanwhile waits.
    d.type("txtCUSNO", "k1");
    EXPECT_EQ(d.backColor("txtNAME"), RGB(255, 128, 128));
    d.type("txtNAME", "Kay");
    EXPECT_EQ(d.text("txtCUSNO"), "K1");
    EXPECT_NE(d.backColor("txtCUSNO"), RGB(255, 128, 128));
    // Leaving the name, now filled, removes the last message, and the error box goes with it.
    d.focus("txtADDRESS1");
    EXPECT_FALSE(d.visible("bwErrorBox1"));
}

TEST_F(CustomerListTest, EditingKeepsTheCustomersOwnNumber)
{
    customer(4, "A1", "Alpha");
    customer(5, "B1", "Beta");
    open();
    d.key(vbKeyE);
    ASSERT_NE(record(), nullptr);
    // Only the name is changed, so Update meets the customer's own number "A1" in the table. That
    // must not count as a duplicate, and the record keeps its tag 4 instead of taking a new one.
    d.type("txtNAME", "alpha and omega");
    d.click("cmdUpdate");
    backToList();
    const auto stored = rows(s.rgt(), "CUSTOMERS", "CUSNAME");
    EXPECT_EQ(stored[0]["Name"], Value("Alpha and Omega"));
    EXPECT_EQ(stored[0]["CUSTAG"].toLong(), 4);
    EXPECT_EQ(name(current()), "Alpha and Omega");
}

TEST_F(CustomerListTest, ACustomerAnotherUserChangedWhileItWasOpenIsNotWrittenOverAndTheTypingStays)
{
    customer(4, "A1", "Alpha");
    open();
    d.key(vbKeyE);
    ASSERT_NE(record(), nullptr);
    d.type("txtNAME", "alpha and omega");
    // The save is one transaction: another user's save lands before it, never inside it.
    rt::test::OtherUser(s.rgt()).change(QStringLiteral("CUSTOMERS"), rt::test::RowAt::first(), QStringLiteral("Name"),
                                        QStringLiteral("Alpha Paving"));
    // The other user changed the very field the save writes: refused, told, nothing written.
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdate");
    d.settle();
    // Exactly one box: the conflict is reported once, with no general failure message after it.
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.startsWith(QStringLiteral("Customer A1 was changed by another user")))
        << d.boxes()[0].text.toStdString();
    ASSERT_NE(record(), nullptr);
    // Compared in lower case, because the window may have capitalised the name when the field was
    // left.
    EXPECT_EQ(d.text("txtNAME").toLower(), "alpha and omega");
    const auto stored = rows(s.rgt(), "CUSTOMERS");
    EXPECT_EQ(stored[0]["Name"], Value("Alpha Paving"));
}

TEST_F(CustomerListTest, ACustomerWithDocumentsCannotBeDeleted)
{
    customer(9, "R1", "Renter");
    // A document in each of the two tables makes both reasons appear in one box. No answer to "OK
    // to Delete?" is queued, since the check comes before that question.
    add(s.rgt(), "RGTRALIST", {{"CUSTAG", i32(9)}});
    add(s.rgt(), "RGTROLIST", {{"CUSTAG", i32(9)}});
    open();
    d.key(vbKeyDelete);
    ASSERT_NE(record(), nullptr);
    d.answer(vbOK, "Delete Not Allowed",
             "Rental Agreements have been found for this Customer.\r\nYou cannot delete this Customer until all "
             "related\r\nRental Agreements have been deleted.\r\n\r\nRepair Orders have been found for this "
             "Customer.\r\nYou cannot delete this Customer until all related\r\nRepair Orders have been deleted.");
    d.click("cmdUpdate");
    d.settle();
    // A refusal by this first check closes the record window, unlike a document that turns up only
    // during the question.
    EXPECT_EQ(record(), nullptr);
    EXPECT_EQ(rows(s.rgt(), "CUSTOMERS").size(), 1);
    backToList();
    EXPECT_EQ(name(current()), "Renter");
}

// A document of the customer stored by another user while "OK to Delete?" is up: the delete is
// refused in the check's words, the customer stays, and so does the window, on the customer as
// stored.
struct DocumentMeanwhile {
    const char* name;
    const char* table;
    const char* refused;
};
// Serves the same purpose as the overload for FieldCase: messages show the case's name.
void PrintTo(const DocumentMeanwhile& c, std::ostream* os) { *os << c.name; }

class DocumentMeanwhileTest : public CustomerListTest, public ::testing::WithParamInterface<DocumentMeanwhile> {};

TEST_P(DocumentMeanwhileTest, RefusesTheDeleteInTheChecksWords)
{
    const DocumentMeanwhile& c = GetParam();
    customer(9, "R1", "Renter");
    open();
    d.key(vbKeyDelete);
    ASSERT_NE(record(), nullptr);
    // The document is added while the question is on screen, after the first check has found
    // nothing. Only a second check, made after the user's OK, can still find it.
    rt::test::OtherUser::atBox(d, "Confirm Delete.", [&] {
        rt::test::OtherUser(s.rgt()).add(QString::fromLatin1(c.table), {{"CUSTAG", i32(9)}});
    });
    // The two answers are used in this order: the question first, then the refusal that follows
    // it.
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.answer(vbOK, "Delete Not Allowed", QString::fromLatin1(c.refused));
    d.click("cmdUpdate");
    d.settle();
    // Nothing pending means both boxes came up; the table counts then show that customer and
    // document are both kept.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(rows(s.rgt(), "CUSTOMERS").size(), 1);
    EXPECT_EQ(rows(s.rgt(), c.table).size(), 1);
    ASSERT_NE(record(), nullptr) << "the window closed";
    EXPECT_EQ(d.text("txtCUSNO").trimmed(), "R1");
    EXPECT_EQ(d.text("txtNAME").trimmed(), "Renter");
    EXPECT_EQ(d.text("cmdUpdate"), "&Delete");
}

// Each text is the part of the combined refusal that belongs to its table. The lambda turns the
// names into test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Customers, DocumentMeanwhileTest,
    ::testing::Values(DocumentMeanwhile{"RentalAgreement", "RGTRALIST",
                                        "Rental Agreements have been found for this Customer.\r\nYou cannot delete "
                                        "this Customer until all related\r\nRental Agreements have been deleted."},
                      DocumentMeanwhile{"RepairOrder", "RGTROLIST",
                                        "Repair Orders have been found for this Customer.\r\nYou cannot delete "
                                        "this Customer until all related\r\nRepair Orders have been deleted."}),
    [](const ::testing::TestParamInfo<DocumentMeanwhile>& info) { return std::string(info.param.name); });

// ---- opened by a repair-order or rental-agreement window ----------------------------------------

class HandBackTest : public CustomersTest {
protected:
    // The window deletes itself when it closes, so the returned pointer is valid only while it is
    // open. A test that looks at the window after a save keeps it in a QPointer. dbTag picks the
    // settings row that receives the customer.
    frmRGTCUS2* openRecord(const char* mode, int dbTag)
    {
        auto* w = new frmRGTCUS2();
        w->strDATAPATH = s.site;
        w->strUSERPATH = s.user;
        w->strUpdateMode = mode;
        w->lngDBTAG = dbTag;
        w->setAttribute(Qt::WA_DeleteOnClose);
        d.show(*w);
        return w;
    }
    // Gives a Null value when there is no row for dbTag, which the tests read as nothing having
    // been handed back.
    Value setting(int dbTag, const char* field) const
    {
        for (const RowMap& r : rows(s.cvluser(), "RGTSETTINGS"))
            if (r["DBTAG"].toLong() == dbTag) return r[field];
        return Value();
    }
};

TEST_F(HandBackTest, TheSavedCustomerGoesToTheJobSitesSettingsRow)
{
    // Only job site 3 has a row at first. The save from site 7 therefore has to create its own
    // row, where ROCUSTAG gets the new customer's tag, 41, from the counter.
    add(s.cvluser(), "RGTSETTINGS", {{"DBTAG", i32(3)}, {"ROCUSTAG", i32(77)}});
    add(s.rgt(), "RGTTAGS", {{"CUSTAG", i32(41)}});
    openRecord("A", 7);
    d.type("txtCUSNO", "n1");
    d.type("txtNAME", "New Customer");
    d.click("cmdUpdate");
    EXPECT_EQ(setting(7, "ROCUSTAG").toLong(), 41);
    EXPECT_EQ(setting(7, "ROJOBNO"), Value(QString(8, u' ')));
    EXPECT_EQ(setting(7, "ROCONO").toLong(), 0);
    EXPECT_EQ(setting(3, "ROCUSTAG").toLong(), 77);   // another job site's row is left alone
    // Cancel of a later window clears the hand-back; closing by the frame leaves it.
    openRecord("A", 7);
    d.click("cmdCancel");
    EXPECT_EQ(setting(7, "ROCUSTAG").toLong(), 0);
    add(s.cvluser(), "RGTSETTINGS", {{"DBTAG", i32(8)}, {"ROCUSTAG", i32(5)}});
    openRecord("A", 8)->unload(vbFormControlMenu);
    EXPECT_EQ(setting(8, "ROCUSTAG").toLong(), 5);
}

TEST_F(HandBackTest, WithoutANewTagNothingIsSaved)
{
    // The counter cannot move past the largest tag.
    add(s.rgt(), "RGTTAGS", {{"CUSTAG", i32(2147483647)}});
    frmRGTCUS2* w = openRecord("A", 7);
    d.type("txtCUSNO", "n1");
    d.type("txtNAME", "New Customer");
    // Two boxes in turn: the failure to get a tag, then the refusal to update. The window stays
    // open, so w can still be used below, and no settings row is created.
    d.answer(vbOK, "Error: qvGetNewTag");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rows(s.rgt(), "CUSTOMERS").size(), 0);
    EXPECT_TRUE(setting(7, "ROCUSTAG").isNull());
}

TEST_F(HandBackTest, ACustomerSavedWhoseHandBackFailsIsNotOfferedForASecondSave)
{
    add(s.rgt(), "RGTTAGS", {{"CUSTAG", i32(41)}});
    // A QPointer becomes null when the window deletes itself, so the last check can accept a
    // window either hidden or already gone.
    QPointer<frmRGTCUS2> w = openRecord("A", 7);
    d.type("txtCUSNO", "n1");
    d.type("txtNAME", "New Customer");
    rt::test::LockInjector lock;
    // Customer and settings row are in different database files, and the customer is written
    // first. Failing the write to the user's file therefore leaves the customer stored without a
    // hand-back; a window still open would invite adding the customer twice.
    lock.failBeforeWrite(s.cvluser(), 1);   // the user's settings row
    d.answer(vbOK, "Error During Processing");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(rows(s.rgt(), "CUSTOMERS").size(), 1);
    EXPECT_TRUE(setting(7, "ROCUSTAG").isNull());
    EXPECT_TRUE(!w || !w->isVisible());   // the window has ended as after any save
}

}   // namespace
