// Two users on one customer: the customer window is opened for Edit and typed into, another user
// (a session of its own on the same files) saves the customer meanwhile, then the window saves.
// The refusal names what they changed as the window labels it; a change to a field that belongs
// with the typing (the state and zip of a city typed) refuses the save, the window shows theirs
// beside the typing, and a second save stores what it shows. The shop employees' list names a
// change to its row by the column's heading.

#include "customers_fixture.h"

#include "customers/frmRGTCUS2.h"
#include "customers/frmRGTSE01.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QPointer>

using namespace customerstest;
using namespace rt::ui;

namespace {

struct CustomerCase {
    const char* name;
    const char* box;   // the user types here
    const char* typed;
    Row theirs;                                     // what the other user saves meanwhile
    const char* named;                              // how the refusal names their change
    QList<QPair<const char*, const char*>> shown;   // the boxes after it
    Row stored;                                     // the customer after the second save
};

void PrintTo(const CustomerCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustomerTwoUsersTest : public CustomersTest, public ::testing::WithParamInterface<CustomerCase> {};

// The customer numbered `number`, as another user finds it.
rt::test::RowAt customerNo(const char* number)
{
    return rt::test::RowAt::key(QStringLiteral("CUSNO"), Value(QString::fromLatin1(number)));
}

// The customer window on the customer numbered `number`, in `mode`.
frmRGTCUS2* openCustomer(rt::test::Driver& d, const Site& s, const char* number, const char* mode)
{
    QString bookmark;
    rt::test::OtherUser(s.rgt()).on(QStringLiteral("CUSTOMERS"), customerNo(number),
                                    [&](rt::db::Recordset& rs) { bookmark = rs.bookmark(); });
    auto* w = new frmRGTCUS2();
    w->strDATAPATH = s.site;
    w->strUSERPATH = s.user;
    w->strUpdateMode = QString::fromLatin1(mode);
    w->strCUSBookmark = bookmark;
    w->lngDBTAG = 1;
    w->setAttribute(Qt::WA_DeleteOnClose);
    d.show(*w);
    return w;
}

const CustomerCase kCases[] = {
    {"TheirChangeIsNamedAsTheWindowLabelsIt",
     "txtFAX",
     "5551234567",
     {{"FAX", "(555) 999-0000"}},
     "they changed Fax.",
     {{"txtFAX", "(555) 123-4567"}},
     {{"FAX", "(555) 123-4567"}}},
    {"ACityTypedBesideTheStateAndZipTheySaved",
     "txtCITY",
     "chicago",
     {{"State", "WI"}, {"ZIP", "53201"}},
     "they changed State, Zip.",
     {{"txtCITY", "Chicago"}, {"txtSTATE", "WI"}, {"txtZIP", "53201"}},
     {{"CITY", "Chicago"}, {"State", "WI"}, {"ZIP", "53201"}}},
};

TEST_P(CustomerTwoUsersTest, ASaveIsRefusedNamingTheirChangeAndStoresWhatTheWindowThenShows)
{
    const CustomerCase& c = GetParam();
    customer(7, "C7", "Seven Paving",
             {{"CITY", "Springfield"}, {"State", "IL"}, {"ZIP", "62701"}, {"FAX", "(555) 000-0001"}});
    QPointer<frmRGTCUS2> window(openCustomer(d, s, "C7", "E"));
    d.type(QLatin1String(c.box), QLatin1String(c.typed));
    d.key(vbKeyTab);
    rt::test::OtherUser(s.rgt()).change(QStringLiteral("CUSTOMERS"), customerNo("C7"), c.theirs);
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdate");
    d.settle();
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.startsWith(
        QStringLiteral("Customer C7 was changed by another user since you opened it: ") + QLatin1String(c.named)))
        << d.boxes()[0].text.toStdString();
    ASSERT_TRUE(window && window->isVisible());
    for (const auto& [box, text] : c.shown) EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text)) << box;
    const RowMap before = rows(s.rgt(), "CUSTOMERS").value(0);
    for (const auto& [field, value] : c.theirs)
        EXPECT_EQ(before[field].toString().trimmed(), value.toString()) << field.toStdString();
    // Saved again: what the window shows, theirs and the typing.
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.boxes().size(), 1) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(!window || !window->isVisible());
    const RowMap after = rows(s.rgt(), "CUSTOMERS").value(0);
    for (const auto& [field, value] : c.stored)
        EXPECT_EQ(after[field].toString().trimmed(), value.toString()) << field.toStdString();
}

std::string customerCaseName(const ::testing::TestParamInfo<CustomerCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Customer, CustomerTwoUsersTest, ::testing::ValuesIn(kCases), customerCaseName);

// A delete confirmed while another user changed the customer deletes nothing: the box names their
// change, the window stays and shows the customer as they left it.
TEST_F(CustomersTest, ADeleteConfirmedOverAnotherUsersChangeIsRefusedAndShowsTheirs)
{
    customer(10, "C1010", "Farrow Grading", {{"CONTACT", "Ines Farrow"}});
    QPointer<frmRGTCUS2> window(openCustomer(d, s, "C1010", "D"));
    const rt::test::OtherUser they(s.rgt());
    they.atBox(d, "Confirm Delete.", [&] {
        they.change(QStringLiteral("CUSTOMERS"), customerNo("C1010"), "CONTACT", Value("Ines Farrow X"));
    });
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdate");
    d.settle();
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_TRUE(d.boxes()[1].text.startsWith(
        QStringLiteral("Customer C1010 was changed by another user since you opened it: they changed Contact.")))
        << d.boxes()[1].text.toStdString();
    const QList<RowMap> stored = rows(s.rgt(), "CUSTOMERS");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CONTACT"].toString().trimmed(), "Ines Farrow X");
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(d.text("txtCONTACT").trimmed(), "Ines Farrow X");
}

TEST_F(CustomersTest, AShopEmployeeRenamedMeanwhileIsNamedByTheColumnsHeading)
{
    add(s.rgt(), "SHOPEMP", {{"EMPNAME", "Ann Lee"}});
    frmRGTSE01 list;
    list.strDATAPATH = s.site;
    d.show(list);
    d.key(vbKeyE);
    d.focus("txtEMPNAME");
    d.get<QLineEdit>("txtEMPNAME")->selectAll();
    d.type("Anna Lee\t");
    rt::test::OtherUser(s.rgt()).change(QStringLiteral("SHOPEMP"), rt::test::RowAt::first(), "EMPNAME",
                                        Value("Ann Leigh"));
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Employee Name.")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(rows(s.rgt(), "SHOPEMP").value(0)["EMPNAME"].toString().trimmed(), QStringLiteral("Ann Leigh"));
    d.closeWindows();
}

// Another user stores the customer number the user adds, after its check passed at Update and just
// before the write (the index lets two customers share a number): the save is refused in the
// check's words, theirs stands alone, and the window keeps the typing with the cursor on the number.
struct CustomerNumberCase {
    const char* name;
    const char* theirs;   // the number they store
};
void PrintTo(const CustomerNumberCase& c, std::ostream* os) { *os << c.name; }

const CustomerNumberCase kCustomerNumbers[] = {
    {"SameNumber", "NEW1"},
    {"InOtherCapitals", "new1"},
};

class CustomerNumberTwoUsersTest : public CustomersTest, public ::testing::WithParamInterface<CustomerNumberCase> {};

TEST_P(CustomerNumberTwoUsersTest, ANumberAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    const CustomerNumberCase& c = GetParam();
    QPointer<frmRGTCUS2> w = new frmRGTCUS2();
    w->strDATAPATH = s.site;
    w->strUSERPATH = s.user;
    w->strUpdateMode = QStringLiteral("A");
    w->strCUSBookmark = QStringLiteral(" ");
    w->lngDBTAG = 1;
    w->setAttribute(Qt::WA_DeleteOnClose);
    d.show(*w);
    d.type("txtCUSNO", "new1");
    d.type("txtNAME", "Acme");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(s.rgt());
    other.beforeTransaction(injector, 1, [&] {
        other.add(QStringLiteral("CUSTOMERS"), {{"CUSTAG", i32(90)}, {"CUSNO", c.theirs}, {"Name", "Theirs"}});
    });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nA Duplicate Customer Number has been Detected.\r\nThe Customer Number you "
             "have entered\r\nalready exists in another record.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const auto stored = rows(s.rgt(), "CUSTOMERS");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CUSTAG"].toLong(), 90);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(d.text("txtCUSNO"), "NEW1");
    EXPECT_EQ(d.text("txtNAME"), "Acme");
    EXPECT_EQ(d.focused(), "txtCUSNO");
    d.closeWindows();
}

INSTANTIATE_TEST_SUITE_P(Customers, CustomerNumberTwoUsersTest, ::testing::ValuesIn(kCustomerNumbers),
                         [](const ::testing::TestParamInfo<CustomerNumberCase>& info) {
                             return std::string(info.param.name);
                         });

// Another user stores the name the user types, after its box's check passed and just before the
// write (the index lets two rows share a name): the save is refused in the check's words, theirs
// stands alone, and the entry keeps the typing.
struct EmployeeNameCase {
    const char* name;
    const char* typed;
    const char* theirs;   // the name they store
};
void PrintTo(const EmployeeNameCase& c, std::ostream* os) { *os << c.name; }

const EmployeeNameCase kEmployeeNames[] = {
    {"Add", "Bob Ray", "Bob Ray"},
    {"AddInOtherCapitals", "bob ray", "BOB RAY"},
};

class EmployeeNameTwoUsersTest : public CustomersTest, public ::testing::WithParamInterface<EmployeeNameCase> {};

TEST_P(EmployeeNameTwoUsersTest, ANameAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    const EmployeeNameCase& c = GetParam();
    add(s.rgt(), "SHOPEMP", {{"EMPNAME", "Ann Lee"}});
    frmRGTSE01 list;
    list.strDATAPATH = s.site;
    d.show(list);
    d.key(vbKeyA);
    d.focus("txtEMPNAME");
    d.get<QLineEdit>("txtEMPNAME")->selectAll();
    d.type(QString::fromLatin1(c.typed) + QStringLiteral("\t"));
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(s.rgt());
    other.beforeWrite(injector, 1, [&] { other.add(QStringLiteral("SHOPEMP"), {{"EMPNAME", c.theirs}}); });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Employee Name Detected.\r\nThe Employee Name you have "
             "entered\r\nalready exists in another record.");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    QStringList stored;
    for (const RowMap& r : rows(s.rgt(), "SHOPEMP")) stored << r["EMPNAME"].toString().trimmed();
    stored.sort();
    EXPECT_EQ(stored, QStringList({QStringLiteral("Ann Lee"), QString::fromLatin1(c.theirs)}));
    ASSERT_TRUE(d.visible("txtEMPNAME"));
    EXPECT_EQ(d.text("txtEMPNAME").trimmed(), QString::fromLatin1(c.typed));
    EXPECT_EQ(d.focused(), "txtEMPNAME");
    d.closeWindows();
}

INSTANTIATE_TEST_SUITE_P(ShopEmployees, EmployeeNameTwoUsersTest, ::testing::ValuesIn(kEmployeeNames),
                         [](const ::testing::TestParamInfo<EmployeeNameCase>& info) {
                             return std::string(info.param.name);
                         });

}   // namespace
