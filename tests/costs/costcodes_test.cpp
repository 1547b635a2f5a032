// The cost-code list and its find dialog: codes typed into the list and stored in their group's
// form, the page of fourteen rows, the remembered pair, a job without the group, and finding a code.

#include "codetable_fixture.h"

#include "costs/frmCWLCCG01.h"
#include "costs/frmCWLCCG03.h"
#include "search/selectors.h"
#include "support/otheruser.h"

#include <QFile>
#include <QLineEdit>

using cttest::i16;
using rt::db::Value;
using rt::test::addRow;
using rt::test::rowsOf;
using namespace rt::ui;

namespace {

struct Group {
    const char* name;
    const char* type;
    int size;
};

// The fixture's jobs define no groups: these tests use jobs "   500" and "   600" of company 1,
// and the equipment module's settings remember "   500".
class CostCodesTest : public cttest::CodeTableTest<frmCWLCCG01> {
protected:
    void SetUp() override
    {
        CodeTableTest::SetUp();
        addRow(userDb(), "RGTSETTINGS", {{"DBTAG", Value::longValue(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   500"}});
    }

    // A job of company 1 whose groups A and B are as given (group C is left undefined).
    void job(const QString& jobno, Group a, Group b = {"", "", 0})
    {
        addRow(mainDb(), "JOBLIST",
               {{"CONO", i16(1)},
                {"JOBNO", jobno},
                {"JOBNAME", "North Tunnel"},
                {"CCNAMEA", a.name},
                {"CCTYPEA", a.type},
                {"CCSIZEA", i16(a.size)},
                {"CCNAMEB", b.name},
                {"CCTYPEB", b.type},
                {"CCSIZEB", i16(b.size)}});
    }
    void codes(int count)
    {
        for (int i = 1; i <= count; ++i)
            addRow(mainDb(), "CCALIST",
                   {{"CONO", i16(1)},
                    {"JOBNO", "   500"},
                    {"COSTCODEA", QString::number(i).rightJustified(6)},
                    {"DESCA", QStringLiteral("Code %1").arg(i)}});
    }
    void openGroup(const QString& group)
    {
        win = std::make_unique<frmCWLCCG01>();
        win->strGroupID = group;
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strMODULEID = QStringLiteral("E");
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
    job(QStringLiteral("   500"), {"Phase", c.type, c.size});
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
                                           FormatCase{"N", 6, "-5", "    -5"},
                                           FormatCase{"N", 8, "99999999", "????????"}));

TEST_F(CostCodesTest, DuplicateInTheSameJobIsRefusedAndAcceptedInAnother)
{
    job(QStringLiteral("   500"), {"Phase", "C", 6});
    job(QStringLiteral("   600"), {"Phase", "C", 6});
    open();
    add(QStringLiteral("ab"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    add(QStringLiteral("AB"));
    EXPECT_TRUE(editing());
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Duplicate Cost Code Detected.")));
    d.click(QStringLiteral("cmdExit"));
    d.settle();
    chooseJob(QStringLiteral("600"));
    add(QStringLiteral("ab"));
    EXPECT_FALSE(editing());
    EXPECT_EQ(rowsOf(mainDb(), "CCALIST").size(), 2);
    EXPECT_EQ(rowsOf(userDb(), "RGTSETTINGS").value(0).value(QStringLiteral("JOBNOPAIR")).toString(),
              QStringLiteral("   600"));
}

TEST_F(CostCodesTest, UpdateJudgesFieldsThatWereNeverLeft)
{
    job(QStringLiteral("   500"), {"Phase", "N", 6});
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

TEST_F(CostCodesTest, MaterialsWriteTheCompanysGLCodeAndMaterialCode)
{
    job(QStringLiteral("   500"), {"Phase", "C", 6});
    const QString bnw = QDir(site).filePath(QStringLiteral("CVLBNW.mdb"));
    rt::schema::createDatabase(bnw, QStringLiteral("CVLBNW"));
    addRow(bnw, "GLCODES", {{"CONO", i16(1)}, {"GLCODE", "4000"}, {"DESC", "Materials"}});
    addRow(userDb(), "BNWSETTINGS", {{"DBTAG", Value::longValue(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   500"}});
    win = std::make_unique<frmCWLCCG01>();
    win->strDATAPATH = site;
    win->strUSERPATH = user;
    win->strMODULEID = QStringLiteral("M");
    win->lngDBTAG = 1;
    d.show(*win);
    EXPECT_EQ(d.text(QStringLiteral("lblHSTAFFULC")), QStringLiteral(" G/L Code"));
    d.click(QStringLiteral("cmdAdd"));
    enter(QStringLiteral("txtCOSTCODE"), QStringLiteral("ab"));
    enter(QStringLiteral("txtDESC"), QStringLiteral("Work"));
    enter(QStringLiteral("txtNONREIM"), QStringLiteral("y"));
    enter(QStringLiteral("txtSTAFFULC"), QStringLiteral("9999"));
    EXPECT_TRUE(errors()->ErrorList().contains(QStringLiteral("Cannot Find G/L Code: 9999")));
    d.focus(QStringLiteral("txtSTAFFULC"));
    enter(QStringLiteral("txtSTAFFULC"), QStringLiteral("4000"));
    enter(QStringLiteral("txtCRAFTULC"), QStringLiteral("k"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    const auto rows = rowsOf(mainDb(), "CCALIST");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("GLCODE").toString(), QStringLiteral("4000"));
    EXPECT_EQ(rows[0].value("MCODE").toString(), QStringLiteral("K"));
    EXPECT_TRUE(rows[0].value("NONREIM").toBool());
    EXPECT_TRUE(rows[0].value("STAFFULC").isNull());
}

TEST_F(CostCodesTest, ShortLayoutHidesFourColumnsAndKeepsTheirFields)
{
    const QString sys = QDir(site).filePath(QStringLiteral("CVLSYS.mdb"));
    QFile::remove(sys);
    rt::schema::createDatabase(sys, QStringLiteral("CVLSYS"));
    addRow(sys, "SYSSETTINGS", {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}, {"CWLCOSTCODEOPT1", i16(1)}});
    job(QStringLiteral("   500"), {"Phase", "C", 6});
    addRow(mainDb(), "CCALIST",
           {{"CONO", i16(1)},
            {"JOBNO", "   500"},
            {"COSTCODEA", "    AB"},
            {"DESCA", "Old"},
            {"POLIREF", "P1"},
            {"Location", "Yard"}});
    open();
    EXPECT_FALSE(d.visible(QStringLiteral("lblHPOLIREF")));
    EXPECT_TRUE(d.visible(QStringLiteral("lblHAPCODE")));
    d.click(QStringLiteral("cmdEdit"));
    d.focus(QStringLiteral("txtDESC"));
    enter(QStringLiteral("txtDESC"), QStringLiteral("New"));
    enter(QStringLiteral("txtNONREIM"), QStringLiteral(" "));
    enter(QStringLiteral("txtSTAFFULC"), QStringLiteral("s"));
    enter(QStringLiteral("txtCRAFTULC"), QStringLiteral("c"));
    enter(QStringLiteral("txtCUSTCODE1"), QStringLiteral("x"));
    enter(QStringLiteral("txtAPCODE"), QStringLiteral("a"));
    EXPECT_EQ(d.focused(), QStringLiteral("cmdUpdate"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    const auto rows = rowsOf(mainDb(), "CCALIST");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("DESCA").toString().trimmed(), QStringLiteral("New"));
    EXPECT_EQ(rows[0].value("POLIREF").toString(), QStringLiteral("P1"));
    EXPECT_EQ(rows[0].value("Location").toString(), QStringLiteral("Yard"));
}

// Another user changes the code's row while its edit line is open: a column the list shows
// refuses the save, named by its heading, and nothing is written; a column the short layout hides
// is none of the window's, and the save keeps their value.
TEST_F(CostCodesTest, AnotherUsersChangeRefusesTheSaveWhereTheListShowsTheColumn)
{
    const struct Case {
        bool shortLayout;
        const char* field;
        const char* label;   // null: saved
    } cases[] = {
        {false, "APCODE", "Approver ID"},
        {false, "POLIREF", "PO L/I Ref."},
        {true, "APCODE", "Approver ID"},
        {true, "POLIREF", nullptr},
    };
    const QString sys = QDir(site).filePath(QStringLiteral("CVLSYS.mdb"));
    job(QStringLiteral("   500"), {"Phase", "C", 6});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.shortLayout ? ", short layout" : ""));
        QFile::remove(sys);
        rt::schema::createDatabase(sys, QStringLiteral("CVLSYS"));
        addRow(sys, "SYSSETTINGS",
               {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}, {"CWLCOSTCODEOPT1", i16(c.shortLayout ? 1 : 0)}});
        {
            rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksSETUP"));
            rt::db::Recordset rs = ws.openDatabase(mainDb()).openRecordset(QStringLiteral("CCALIST"));
            if (rs.recordCount() > 0) rs.removeAll();
            ws.close();
        }
        addRow(mainDb(), "CCALIST",
               {{"CONO", i16(1)},
                {"JOBNO", "   500"},
                {"COSTCODEA", "    AB"},
                {"DESCA", "Old"},
                {"APCODE", "A1"},
                {"POLIREF", "P1"}});
        open();
        d.click(QStringLiteral("cmdEdit"));
        d.focus(QStringLiteral("txtDESC"));
        enter(QStringLiteral("txtDESC"), QStringLiteral("New"));
        rt::test::OtherUser(mainDb()).change(QStringLiteral("CCALIST"), rt::test::RowAt::first(),
                                             QString::fromLatin1(c.field), Value("X9"));
        d.clearBoxes();
        if (c.label) d.answer(vbOK, QStringLiteral("Changed by Another User"));
        d.click(QStringLiteral("cmdUpdate"));
        d.settle();
        if (c.label) {
            EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Cost code AB of group A was changed by another user "
                                                                   "since you opened it: they changed ") +
                                                    QString::fromLatin1(c.label) + QStringLiteral(".")))
                << d.lastBox().text.toStdString();
            EXPECT_EQ(d.pending(), 0);
        } else {
            EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
        }
        const auto rows = rowsOf(mainDb(), "CCALIST");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("DESCA").toString().trimmed(), QLatin1String(c.label ? "Old" : "New"));
        EXPECT_EQ(rows[0].value(QString::fromLatin1(c.field)).toString(), QStringLiteral("X9"));
        win->unload();
        win.reset();
    }
}

TEST_F(CostCodesTest, PageDownFromTheFirstOfFifteenCodes)
{
    job(QStringLiteral("   500"), {"Phase", "N", 6});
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
    job(QStringLiteral("   500"), {"Phase", "C", 6}, {"", "", 0});
    d.answer(vbOK, QStringLiteral("Updates Not Allowed."),
             QStringLiteral("Group B Cost Codes Are Not Properly Defined for Job Number:    500"));
    openGroup(QStringLiteral("B"));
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
    addRow(mainDb(), "JOBLIST", {{"CONO", i16(7)}, {"JOBNO", "   500"}, {"CCNAMEA", "Phase"}});
    addRow(userDb(), "RGTSETTINGS", {{"DBTAG", Value::longValue(2)}, {"CONOPAIR", i16(7)}, {"JOBNOPAIR", "   500"}});
    d.answer(vbOK, QStringLiteral("Updates Not Allowed."));
    open(2);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(CostCodesTest, FindTakesANumberInAnyWritingOfIt)
{
    job(QStringLiteral("   500"), {"Phase", "N", 6});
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

}   // namespace
