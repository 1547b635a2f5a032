// The cost-code list and its find dialog: codes typed into the list and stored in their group's
// form, the page of fourteen rows, the remembered pair, a job without the group, and finding a code.

#include "support/driver.h"
#include "support/programfolder.h"

#include "costs/frmCWLCCG01.h"
#include "costs/frmCWLCCG03.h"
#include "platform/schema/builder.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

#include <memory>

using rt::db::Value;
using rt::test::addRow;
using rt::test::rowsOf;
using namespace rt::ui;

namespace {

Value i16(int v) { return Value::integer(v); }

struct Group {
    const char* name;
    const char* type;
    int size;
};

class CostCodesTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder f;
    QString site = f.folder(QStringLiteral("site"));
    QString user = f.folder(QStringLiteral("user"));
    std::unique_ptr<frmCWLCCG01> win;

    void SetUp() override
    {
        ASSERT_TRUE(f.tmp.isValid());
        d.setCurrentFolder(f.program);
        rt::schema::createDatabase(mainDb(), QStringLiteral("MAIN"));
        rt::schema::createDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("CVLSYS"));
        rt::schema::createDatabase(userDb(), QStringLiteral("CVLUSER"));
        addRow(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), "SYSSETTINGS",
               {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}});
        addRow(mainDb(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        addRow(userDb(), "RGTSETTINGS", {{"DBTAG", Value::longValue(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   100"}});
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }

    QString mainDb() const { return QDir(site).filePath(QStringLiteral("MAIN.mdb")); }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }

    // A job of company 1 whose groups A and B are as given (group C is left undefined).
    void job(const QString& jobno, Group a, Group b = {"", "", 0})
    {
        addRow(mainDb(), "JOBLIST",
               {{"CONO", i16(1)}, {"JOBNO", jobno}, {"JOBNAME", "North Tunnel"}, {"CCNAMEA", a.name},
                {"CCTYPEA", a.type}, {"CCSIZEA", i16(a.size)}, {"CCNAMEB", b.name}, {"CCTYPEB", b.type},
                {"CCSIZEB", i16(b.size)}});
    }
    void codes(int count)
    {
        for (int i = 1; i <= count; ++i)
            addRow(mainDb(), "CCALIST",
                   {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", QString::number(i).rightJustified(6)},
                    {"DESCA", QStringLiteral("Code %1").arg(i)}});
    }
    void open(const QString& group = QStringLiteral("A"))
    {
        win = std::make_unique<frmCWLCCG01>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strUSERNAME = QStringLiteral("tester");
        win->strMODULEID = QStringLiteral("E");
        win->strGroupID = group;
        win->lngDBTAG = 1;
        d.show(*win);
    }
    QStringList stored() const
    {
        QStringList out;
        for (const auto& row : rowsOf(mainDb(), "CCALIST", "CCALIST"))
            out << row.value(QStringLiteral("COSTCODEA")).toString();
        return out;
    }
    int bar() const
    {
        int found = -1;
        for (int r = 0; r < frmCWLCCG01::kRows; ++r)
            if (d.backColor(QStringLiteral("lblDESC"), r) == RGB(255, 255, 0)) found = found == -1 ? r : -2;
        return found;
    }
    // Adds a code with a description through the edit line.
    void add(const QString& code, const QString& desc = QStringLiteral("Work"))
    {
        d.click(QStringLiteral("cmdAdd"));
        d.type(QStringLiteral("txtCOSTCODE"), code + QStringLiteral("\r"));
        d.type(QStringLiteral("txtDESC"), desc + QStringLiteral("\r"));
        d.settle();
        d.click(QStringLiteral("cmdUpdate"));
        d.settle();
    }
    bool editing() const { return d.visible(QStringLiteral("cmdUpdate")); }
    void chooseJob(const QString& jobno)
    {
        QLineEdit* box = d.get<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"))->jobBox();
        box->setFocus();
        d.settle();
        box->selectAll();
        d.type(jobno);
        d.focus(QStringLiteral("hsbMAIN"));
    }
};

struct FormatCase {
    const char* type;
    int size;
    const char* typed;
    const char* stored;
};

class CostCodeFormatTest : public CostCodesTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CostCodeFormatTest, CodeTypedIsStoredInTheGroupsForm)
{
    const FormatCase c = GetParam();
    job(QStringLiteral("   100"), {"Phase", c.type, c.size});
    open();
    add(QString::fromLatin1(c.typed));
    EXPECT_FALSE(editing());
    EXPECT_EQ(stored(), QStringList{QString::fromLatin1(c.stored)});
    EXPECT_EQ(d.text(QStringLiteral("lblCOSTCODE"), 0), QStringLiteral(" ") + QString::fromLatin1(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, CostCodeFormatTest,
                         ::testing::Values(FormatCase{"C", 6, "ab", "    AB"}, FormatCase{"N", 6, "43", "    43"},
                                           FormatCase{"N", 6, "0043", "    43"}, FormatCase{"N", 6, "43abc", "    43"},
                                           FormatCase{"N", 6, "12.5", "    12"}, FormatCase{"N", 6, "13.5", "    14"},
                                           FormatCase{"N", 6, "-5", "    -5"}, FormatCase{"N", 8, "99999999", "????????"}));

TEST_F(CostCodesTest, DuplicateInTheSameJobIsRefusedAndAcceptedInAnother)
{
    job(QStringLiteral("   100"), {"Phase", "C", 6});
    job(QStringLiteral("   200"), {"Phase", "C", 6});
    open();
    add(QStringLiteral("ab"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    add(QStringLiteral("AB"));
    EXPECT_TRUE(editing());
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Duplicate Cost Code Detected.")));
    d.click(QStringLiteral("cmdExit"));
    d.settle();
    chooseJob(QStringLiteral("200"));
    add(QStringLiteral("ab"));
    EXPECT_FALSE(editing());
    EXPECT_EQ(rowsOf(mainDb(), "CCALIST").size(), 2);
    EXPECT_EQ(rowsOf(userDb(), "RGTSETTINGS").value(0).value(QStringLiteral("JOBNOPAIR")).toString(),
              QStringLiteral("   200"));
}

TEST_F(CostCodesTest, UpdateJudgesFieldsThatWereNeverLeft)
{
    job(QStringLiteral("   100"), {"Phase", "N", 6});
    open();
    // A description never entered, and a number that rounds to no code at all.
    d.click(QStringLiteral("cmdAdd"));
    d.type(QStringLiteral("txtCOSTCODE"), QStringLiteral("0.4"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_TRUE(editing());
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("'Number Only'")));
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Description is Empty.")));
    EXPECT_TRUE(rowsOf(mainDb(), "CCALIST").isEmpty());
}

TEST_F(CostCodesTest, PageDownFromTheFirstOfFifteenCodes)
{
    job(QStringLiteral("   100"), {"Phase", "N", 6});
    codes(15);
    open();
    EXPECT_EQ(bar(), 0);
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text(QStringLiteral("lblCOSTCODE"), 0), QStringLiteral("     14"));
    EXPECT_EQ(d.text(QStringLiteral("lblCOSTCODE"), 1), QStringLiteral("     15"));
    EXPECT_EQ(bar(), 0);
    EXPECT_TRUE(d.text(QStringLiteral("lblCOSTCODE"), 2).trimmed().isEmpty());
}

TEST_F(CostCodesTest, JobWithoutTheGroupRefusesEveryChange)
{
    job(QStringLiteral("   100"), {"Phase", "C", 6}, {"", "", 0});
    d.answer(vbOK, QStringLiteral("Updates Not Allowed."),
             QStringLiteral("Group B Cost Codes Are Not Properly Defined for Job Number:    100"));
    open(QStringLiteral("B"));
    for (int r = 0; r < frmCWLCCG01::kRows; ++r)
        EXPECT_TRUE(d.text(QStringLiteral("lblCOSTCODE"), r).trimmed().isEmpty()) << r;
    for (const char* command : {"cmdAdd", "cmdFind", "cmdSearch"}) {
        d.answer(vbOK, QStringLiteral("Updates Not Allowed."));
        d.click(QString::fromLatin1(command));
        d.settle();
        EXPECT_FALSE(editing()) << command;
    }
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(CostCodesTest, RememberedCompanyThatIsGoneIsNotAGroup)
{
    addRow(mainDb(), "JOBLIST", {{"CONO", i16(7)}, {"JOBNO", "   100"}, {"CCNAMEA", "Phase"}});
    addRow(userDb(), "RGTSETTINGS", {{"DBTAG", Value::longValue(2)}, {"CONOPAIR", i16(7)}, {"JOBNOPAIR", "   100"}});
    d.answer(vbOK, QStringLiteral("Updates Not Allowed."));
    win = std::make_unique<frmCWLCCG01>();
    win->strDATAPATH = site;
    win->strUSERPATH = user;
    win->strMODULEID = QStringLiteral("E");
    win->lngDBTAG = 2;
    d.show(*win);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(CostCodesTest, FindTakesANumberInAnyWritingOfIt)
{
    job(QStringLiteral("   100"), {"Phase", "N", 6});
    codes(9);
    open();
    for (const char* typed : {"007", "7.4"}) {
        d.key(vbKeyHome);
        d.onModal(
            [&](QWidget&) {
                EXPECT_EQ(d.text(QStringLiteral("lblInstruct")), QStringLiteral("Enter a Number up to  6 Digits Long"));
                d.type(QStringLiteral("txtFind"), QString::fromLatin1(typed) + QStringLiteral("\r"));
                d.click(QStringLiteral("cmdFind"));
            },
            QStringLiteral("frmCWLCCG03"));
        d.click(QStringLiteral("cmdFind"));
        d.settle();
        EXPECT_EQ(d.text(QStringLiteral("lblCOSTCODE"), 0), QStringLiteral("      7")) << typed;
        EXPECT_EQ(bar(), 0) << typed;
    }
}

TEST(CostCodeFindForm, StoredForms)
{
    struct Case {
        const char* type;
        int size;
        const char* typed;
        const char* form;
    };
    for (const Case& c : {Case{"C", 6, "ab12", "  AB12"}, Case{"N", 6, "42", "    42"}, Case{"N", 6, "7.5", "     8"},
                          Case{"N", 2, "1234", "1234"}, Case{"N", 6, "", ""}})
        EXPECT_EQ(frmCWLCCG03::storedForm(QString::fromLatin1(c.typed), QString::fromLatin1(c.type), c.size),
                  QString::fromLatin1(c.form))
            << c.typed;
}

}  // namespace
