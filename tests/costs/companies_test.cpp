// The company list and the company record window, driven as a user would: paging with the marker
// column, the re-read when a record window closes, the checks and guards of the record, the logo.

#include "jobs_fixture.h"

#include "costs/frmCVLCO01.h"
#include "costs/frmCVLCO02.h"
#include "costs/frmCVLCO03.h"
#include "platform/ui/keys.h"

#include <QFile>
#include <QLineEdit>
#include <QImage>

#include <memory>
#include "support/values.h"

using namespace jobstest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;

class CompaniesTest : public JobsTest {
protected:
    std::unique_ptr<frmCVLCO01> list;

    void companies(int from, int to) const
    {
        for (int n = from; n <= to; ++n) company(n, QStringLiteral("Company %1").arg(n));
    }
    void open()
    {
        list = std::make_unique<frmCVLCO01>();
        list->strDATAPATH = s.site;
        list->strUSERPATH = s.user;
        list->strMODULEID = "E";
        d.show(*list);
    }
    // Shows the list again after a record window closed, as the user's return to it does.
    void backToList()
    {
        d.settle();
        list->activate();
    }
    // The numbers of the page, "" for a blank row; "<end>" for the row with the end mark.
    QStringList page() const
    {
        QStringList p;
        for (int r = 0; r < 8; ++r) {
            const QString mark = list->control<Label>("lblRowStart", r)->caption();
            const QString number = list->control<Label>("lblCONO", r)->caption().trimmed();
            p << (number.isEmpty() && mark == "w" ? QStringLiteral("<end>") : number);
        }
        while (!p.isEmpty() && p.last().isEmpty()) p.removeLast();
        return p;
    }
    int marked() const
    {
        int found = -1;
        for (int r = 0; r < 8; ++r)
            if (backColor(list->control<Label>("lblCONO", r)) == kYellow) found = found == -1 ? r : -2;
        return found;
    }
    frmCVLCO02* record() const { return qobject_cast<frmCVLCO02*>(d.window()); }
};

QStringList numbers(int from, int to)
{
    QStringList l;
    for (int n = from; n <= to; ++n) l << QString::number(n);
    return l;
}

TEST_F(CompaniesTest, TheMarkerColumnShowsTheCurrentRowAndTheEndRow)
{
    companies(1, 3);
    open();
    EXPECT_EQ(list->control<Label>("lblRowStart", 0)->caption(), "}");
    EXPECT_EQ(page(), QStringList({"1", "2", "3", "<end>"}));
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    EXPECT_EQ(list->control<Label>("lblRowStart", 1)->caption(), "}");
    EXPECT_EQ(list->control<Label>("lblCONAME", 1)->caption(), " ");
    // On the end row Edit, Delete, View, Space and Delete open nothing.
    for (int k : {vbKeyE, vbKeyD, vbKeyV, vbKeySpace, vbKeyDelete}) d.key(k);
    EXPECT_EQ(d.window(), list.get());
}

TEST_F(CompaniesTest, EditingACompanyBringsItBackOnTheBottomRow)
{
    companies(1, 30);
    open();
    for (int i = 0; i < 17; ++i) d.key(vbKeyDown);
    ASSERT_EQ(page(), numbers(11, 18));
    d.click("lblCONO", 4);
    ASSERT_EQ(marked(), 4);
    d.key(vbKeyE);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Company Numbers - Edit");
    EXPECT_EQ(d.text("txtCONO"), "15");
    d.type("txtCONAME", "Renamed Fifteen");
    d.click("CmdUpdate");
    backToList();
    EXPECT_EQ(page(), numbers(8, 15));
    EXPECT_EQ(marked(), 7);
    EXPECT_EQ(list->control<Label>("lblCONAME", 7)->caption().trimmed(), "Renamed Fifteen");
}

TEST_F(CompaniesTest, AddingShowsTheNewCompanyWhereTheEndMarkWas)
{
    companies(1, 3);
    open();
    d.key(vbKeyA);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.text("mebVOICE"), "(   )    -    ");
    d.type("txtCONO", "7");
    d.focus("txtCONAME");
    EXPECT_EQ(d.text("txtCONO"), " 7");
    d.type("Seventh Co");
    d.click("CmdUpdate");
    backToList();
    EXPECT_EQ(page(), QStringList({"1", "2", "3", "7", "<end>"}));
    EXPECT_EQ(marked(), 3);
    const auto stored = rows(s.main(), "COLIST", "CONO");
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[3]["VOICE"], Value("(   )    -    "));
    EXPECT_EQ(stored[3]["CONO"].toLong(), 7);
}

TEST_F(CompaniesTest, DeletingTheLastCompanyMakesThePreviousCurrent)
{
    companies(1, 3);
    open();
    d.key(vbKeyEnd);
    d.key(vbKeyDelete);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Company Numbers - Delete");
    d.answer(vbOK, "Confirm Delete", "Ok to Delete Company Number:  3?");
    d.click("CmdUpdate");
    backToList();
    EXPECT_EQ(page(), QStringList({"1", "2", "<end>"}));
    EXPECT_EQ(marked(), 1);
}

struct CompanyNumberCase {
    const char* name;
    const char* typed;
    const char* message;   // "" when accepted
    int stored;
};
void PrintTo(const CompanyNumberCase& c, std::ostream* os) { *os << c.name; }

class CompanyNumber : public CompaniesTest, public ::testing::WithParamInterface<CompanyNumberCase> {};

TEST_P(CompanyNumber, IsCheckedAtUpdate)
{
    const CompanyNumberCase& c = GetParam();
    companies(1, 1);
    open();
    d.key(vbKeyA);
    d.type("txtCONO", c.typed);
    d.type("txtCONAME", "New Co");
    if (*c.message) d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + c.message);
    d.click("CmdUpdate");
    if (*c.message) {
        EXPECT_EQ(d.focused(), "txtCONO");
        EXPECT_EQ(rows(s.main(), "COLIST").size(), 1);
        return;
    }
    int written = 0;
    for (const RowMap& r : rows(s.main(), "COLIST"))
        if (r["CONAME"].toString().trimmed() == "New Co") written = r["CONO"].toLong();
    EXPECT_EQ(written, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Companies, CompanyNumber,
                         ::testing::Values(CompanyNumberCase{"Negative", "-5", "", -5},
                                           CompanyNumberCase{"LetterAfterDigit", "5a", "Invalid Number: 5a", 0},
                                           CompanyNumberCase{"Letters", "AB", "Invalid Number: AB", 0},
                                           CompanyNumberCase{"PointFive", ".5", "Company Number is Zero.", 0},
                                           CompanyNumberCase{"Blank", "  ", "Company Number is Empty.", 0},
                                           CompanyNumberCase{"Taken", "1", "Duplicate Company Number Detected.", 0}));

TEST_F(CompaniesTest, ACompanyWithJobsCanBeNeitherRenumberedNorDeleted)
{
    companies(1, 2);
    job(1, "     100", "North Tunnel");
    open();
    d.key(vbKeyE);
    d.type("txtCONO", "9");
    d.answer(vbOK, "Cannot Update Record",
             "You have changed the Company Number\r\nfrom 1 to 9. Job Numbers\r\nhave been entered under the "
             "old\r\ncompany number. The company number \r\ncannot be changed until all jobs related\r\nto the "
             "company number have been deleted.");
    d.click("CmdUpdate");
    EXPECT_EQ(d.focused(), "txtCONO");
    d.click("CmdCancel");
    backToList();
    d.key(vbKeyD);
    d.answer(vbOK, "Cannot Update Record",
             "Company Number 1 cannot be deleted.\r\nJob Numbers related to this Company\r\nNumber have been "
             "detected.\r\n\r\nThe Company Number cannot be deleted until\r\nall related Job Numbers have been "
             "deleted.");
    d.click("CmdUpdate");
    EXPECT_EQ(d.focused(), "CmdCancel");
    EXPECT_EQ(rows(s.main(), "COLIST", "CONO")[0]["CONO"].toLong(), 1);
}

TEST_F(CompaniesTest, ViewAllowsNoChanges)
{
    companies(1, 1);
    open();
    d.key(vbKeySpace);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Company Numbers - View");
    EXPECT_FALSE(d.visible("CmdUpdate"));
    EXPECT_EQ(d.text("CmdCancel"), "E&xit");
    d.answer(vbOK, "Changes Not Allowed", "Changes Not Allowed When Viewing.");
    d.focus("txtCONAME");
    EXPECT_EQ(d.focused(), "CmdCancel");
}

TEST_F(CompaniesTest, AStoredLogoThatCannotBeShownStillLetsTheCompanyBeEdited)
{
    add(s.main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}, {"LOGOFILENAME", "gone.bmp"}});
    add(s.main(), "COLIST", {{"CONO", i16(2)}, {"CONAME", "Bravo"}, {"LOGOFILENAME", "bad.bmp"}});
    {
        QFile bad(QDir(s.program).filePath("CVLMedia/bad.bmp"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
    }
    open();
    d.key(vbKeyE);
    ASSERT_NE(record(), nullptr);
    EXPECT_TRUE(d.visible("txtCONAME"));
    EXPECT_EQ(d.text("txtLOGOFILENAME").trimmed(), "gone.bmp");
    d.answer(vbOK, "Cannot Update");
    d.click("CmdUpdate");
    EXPECT_TRUE(d.lastBox().text.contains("Cannot Find Image File: +"));
    EXPECT_TRUE(d.lastBox().text.contains("gone.bmp"));
    d.click("CmdCancel");
    backToList();
    d.key(vbKeyDown);
    d.key(vbKeyE);
    ASSERT_NE(record(), nullptr);
    d.type("txtCONAME", "Bravo Two");
    d.click("CmdUpdate");
    EXPECT_EQ(rows(s.main(), "COLIST", "CONO")[1]["CONAME"].toString().trimmed(), "Bravo Two");
}

TEST_F(CompaniesTest, ALogoNameThatLeadsOutOfTheMediaFolderIsRefused)
{
    add(s.main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
    {
        // A picture that exists, beside the media folder rather than in it.
        QFile outside(QDir(s.program).filePath("outside.bmp"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("BM");
    }
    for (const char* name : {"..\\outside.bmp", "../outside.bmp", "C:outside.bmp"}) {
        SCOPED_TRACE(name);
        open();
        d.key(vbKeyE);
        ASSERT_NE(record(), nullptr);
        d.focus("txtLOGOFILENAME");
        d.get<QLineEdit>("txtLOGOFILENAME")->selectAll();
        d.type(QString::fromLatin1(name));
        d.answer(vbOK, "Cannot Update");
        d.click("CmdUpdate");
        EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Invalid Image File Name: ") + QLatin1String(name)))
            << d.lastBox().text.toStdString();
        EXPECT_TRUE(rows(s.main(), "COLIST", "CONO")[0]["LOGOFILENAME"].toString().trimmed().isEmpty());
        d.click("CmdCancel");
        backToList();
        d.closeWindows();
    }
}

TEST_F(CompaniesTest, ClosingAnAddWithoutSavingShowsTheFirstCompany)
{
    companies(1, 10);
    open();
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    d.key(vbKeyReturn);   // Enter on the end row adds
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Company Numbers - Add");
    d.key(vbKeyEscape);
    backToList();
    EXPECT_EQ(page(), numbers(1, 8));
    EXPECT_EQ(marked(), 0);
}

}   // namespace
