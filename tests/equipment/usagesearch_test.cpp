// The usage search by cost codes, opened from usage entry and driven as a user would: criteria typed
// with Enter, Begin, the hits paged and chosen, usage entry standing on the chosen line and walking
// the hits with F3; the checks of the criteria; the printed hits.

#include "eqmaster_fixture.h"

#include "equipment/frmRGTET01.h"
#include "equipment/frmRGTET05.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/keys.h"
#include "print/worktable.h"

using namespace eqtest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

const QString kSearchJob = QStringLiteral("  100");

class UsageSearchTest : public EquipmentTest {
protected:
    std::unique_ptr<frmRGTET01> w;

    void SetUp() override
    {
        EquipmentTest::SetUp();
        jobNumbers(5, "C");
        add(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
        add(main(), "JOBLIST",
            {{"CONO", i16(1)},
             {"JOBNO", kSearchJob},
             {"JOBNAME", "Dam"},
             {"CCNAMEA", "Area"},
             {"CCTYPEA", "N"},
             {"CCSIZEA", i16(6)},
             {"CCNAMEB", "Phase"},
             {"CCTYPEB", "C"},
             {"CCSIZEB", i16(4)},
             {"CCNAMEC", "(none)"},
             {"CCTYPEC", "C"},
             {"CCSIZEC", i16(2)}});
        add(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kSearchJob}, {"COSTCODEA", "    10"}, {"DESCA", "Intake"}});
        add(main(), "CCBLIST", {{"CONO", i16(1)}, {"JOBNO", kSearchJob}, {"COSTCODEB", "  P1"}, {"DESCB", "First"}});
        add(main(), "PELIST", {{"PETAG", i16(1)}, {"FEDATE", "01/07/2024"}, {"LDATE", "20240107"}, {"TDATE", "Week 1"}});
        add(main(), "PELIST", {{"PETAG", i16(3)}, {"FEDATE", "01/21/2024"}, {"LDATE", "20240121"}, {"TDATE", "Week 3"}});
        equip(5, "EX-5",
              {{"CONO", i16(1)}, {"JOBNO", kSearchJob}, {"CATTAG", i16(1)}, {"SCTAG", i16(1)}, {"RATECODE", "A"}});
        add(rgt(), "CATCODES", {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", kSearchJob}, {"CATCODE", "    EX"}});
        add(rgt(), "SUBCATS", {{"SCTAG", i16(1)}, {"CATTAG", i16(1)}, {"SUBCAT", "    10"}});
        add(rgt(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Standard"}});
        // Tag, period, group-B code, hours, date; tag 4 names equipment that is gone.
        line(1, 1, "    ", 8, "01/05/2024");
        line(2, 1, "  P1", 0.5, "01/05/2024");
        line(3, 1, "    ", 0, "01/06/2024");
        line(4, 3, "    ", 2, "01/20/2024", 9);
        line(5, 3, "    ", 0.5, "01/15/2024");
    }
    void TearDown() override
    {
        d.closeWindows();
        w.reset();
        EquipmentTest::TearDown();
    }
    void line(int tag, int pe, const char* codeB, double hours, const QString& date, int eqtag = 5)
    {
        const QString key = date.mid(6, 4) + date.left(2) + date.mid(3, 2);
        add(rgt(), "ETLIST",
            {{"ETTAG", i32(tag)},
             {"EQTAG", i32(eqtag)},
             {"CONO", i16(1)},
             {"JOBNO", kSearchJob},
             {"COSTCODEA", "    10"},
             {"COSTCODEB", QString::fromLatin1(codeB)},
             {"COSTCODEC", "  "},
             {"CATTAG", i16(1)},
             {"SCTAG", i16(1)},
             {"RATECODE", "A"},
             {"ET", Value::single(hours)},
             {"FDATE", date},
             {"LDATE", key},
             {"PETAG", i16(pe)}});
    }
    void open()
    {
        w = std::make_unique<frmRGTET01>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->strMODULEID = QStringLiteral("E");
        w->lngDBTAG = 1;
        d.show(*w);
    }
    void enter(const char* name, const QString& text)
    {
        d.type(QString::fromLatin1(name), text);
        d.type(QStringLiteral("\r"));
        d.settle();
    }
    // Company 1, job 100, area 10, a blank phase and group C, then Begin.
    void criteria()
    {
        enter("txtCONO", "1");
        enter("txtJOBNO", "100");
        enter("txtCOSTCODEA", "10");
        enter("txtCOSTCODEB", "");
        enter("txtCOSTCODEC", "");
    }
    // Opens the search from usage entry, enters the criteria, runs `before` and clicks Begin,
    // which must leave the window in criteria mode; Escape then leaves it.
    void beginRefused(const std::function<void()>& before)
    {
        d.onModal(
            [&](QWidget&) {
                criteria();
                before();
                d.click("cmdBegin");
                EXPECT_TRUE(d.visible("cmdBegin"));
                EXPECT_FALSE(d.visible("cmdSelect"));
                d.key(vbKeyEscape);
            },
            "frmRGTET04");
        d.click("cmdSearchCC");
        EXPECT_EQ(d.pending(), 0);
    }
    QStringList hits() const
    {
        QStringList out;
        for (int r = 0; r < 8; ++r) out << d.text("lblETTAG", r).trimmed() + "/" + d.text("lblET", r).trimmed();
        return out;
    }
};

TEST_F(UsageSearchTest, TheChosenHitIsShownInUsageEntryAndF3WalksTheHits)
{
    open();
    d.onModal(
        [this](QWidget&) {
            EXPECT_EQ(d.text("lblCCA"), "Group A Cost Code:");   // no job remembered yet
            criteria();
            d.click("cmdBegin");
            // A blank phase finds only the lines whose phase is blank; zero hours show as .00.
            EXPECT_EQ(hits(), QStringList({"1/8.00", "3/.00", "4/2.00", "5/.50", "/", "/", "/", "/"}));
            EXPECT_EQ(d.text("lblRNAME", 2), QString(20, '?'));
            EXPECT_EQ(d.text("lblRNAME", 4), "End of List");
            EXPECT_EQ(d.backColor("lblETTAG", 0), RGB(255, 255, 0));
            d.type("x");   // characters are dropped while the list is shown
            d.key(vbKeyDown);
            EXPECT_EQ(d.backColor("lblETTAG", 1), RGB(255, 255, 0));
            d.key(vbKeyReturn);
        },
        "frmRGTET04");
    d.click("cmdSearchCC");
    EXPECT_EQ(d.text("lblETTAG"), "3");
    // The remembered criteria wait for the next search.
    const RowMap settings = rows(QDir(user).filePath("CVLUSER.mdb"), "RGTSETTINGS").value(0);
    EXPECT_EQ(settings.value("TCSCCA").toString(), "    10");
    EXPECT_EQ(settings.value("JOBNOPAIR").toString(), kSearchJob);
    d.key(vbKeyF3);
    EXPECT_EQ(d.text("lblETTAG"), "1");
    d.key(vbKeyF3);
    EXPECT_EQ(d.text("lblETTAG"), "3");
}

TEST_F(UsageSearchTest, ScopesLimitTheHitsAndExitLeavesUsageEntryWhereItWas)
{
    open();
    const QString before = d.text("lblETTAG");
    d.onModal(
        [this](QWidget&) {
            criteria();
            d.click("optDateRange", 1);
            d.type("txtPEDATE", "1/21/24");
            d.click("cmdBegin");
            EXPECT_EQ(hits().mid(0, 3), QStringList({"4/2.00", "5/.50", "/"}));
            d.click("cmdNewSearch");
            EXPECT_EQ(d.focused(), "txtCONO");
            d.click("optDateRange", 2);
            d.type("txtBDATE", "1/6/24");
            d.type("txtEDATE", "1/16/2024");
            d.click("cmdBegin");
            // The periods of both dates, cut to the dates themselves.
            EXPECT_EQ(hits().mid(0, 3), QStringList({"3/.00", "5/.50", "/"}));
            d.click("cmdExit");
        },
        "frmRGTET04");
    d.click("cmdSearchCC");
    EXPECT_EQ(d.text("lblETTAG"), before);
}

TEST_F(UsageSearchTest, ASearchOfAnotherProgramOfTheUserFolderRefusesBeginAndLeavesItsBufferAlone)
{
    add(QDir(user).filePath("CVLUSER.mdb"), "RGTEARCHBUF", {{"ETTAG", i32(77)}});
    WorkTableClaim other;
    ASSERT_TRUE(other.claim(user, "RGTEARCHBUF"));
    open();
    beginRefused([this] {
        d.answer(vbOK, "Report Already Running",
                 "Another Report is Using the Work Table RGTEARCHBUF of this User Folder.\r\n"
                 "Press Begin Search Again When it has Finished.");
    });
    const QList<RowMap> buffer = rows(QDir(user).filePath("CVLUSER.mdb"), "RGTEARCHBUF");
    ASSERT_EQ(buffer.size(), 1);
    EXPECT_EQ(buffer[0].value("ETTAG").toLong(), 77);
}

// The list, Select and Print read the buffer after Begin: another program's search of the same
// user folder waits until New Search or the window's close gives the buffer back.
TEST_F(UsageSearchTest, TheBufferStaysClaimedWhileItsHitsAreListed)
{
    WorkTableClaim other;
    open();
    d.onModal(
        [&](QWidget&) {
            criteria();
            d.click("cmdBegin");
            ASSERT_TRUE(d.visible("cmdSelect"));
            EXPECT_FALSE(other.claim(user, "RGTEARCHBUF"));
            d.click("cmdNewSearch");
            EXPECT_TRUE(other.claim(user, "RGTEARCHBUF"));
            other.release();
            d.click("cmdBegin");
            ASSERT_TRUE(d.visible("cmdSelect"));
            EXPECT_FALSE(other.claim(user, "RGTEARCHBUF"));
            d.key(vbKeyEscape);
        },
        "frmRGTET04");
    d.click("cmdSearchCC");
    EXPECT_TRUE(other.claim(user, "RGTEARCHBUF"));
}

TEST_F(UsageSearchTest, FailedChecksNameTheFieldAndSearchNothing)
{
    open();
    const struct {
        const char* box;
        const char* typed;
        const char* title;
        const char* says;
    } cases[] = {
        {"txtCONO", "x", "Invalid Company No.", "Company Number is Zero"},
        {"txtCONO", "7", "Cannot Find Company No.", "Cannot Find Company Number: 7"},
        {"txtJOBNO", "999", "Cannot Find Job No.", "Cannot Find Job Number:   999"},
        {"txtCOSTCODEB", "zz", "Invalid Cost Code", "Cannot Find Phase:   ZZ"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        beginRefused([&] {
            d.type(QString::fromLatin1(k.box), QString::fromLatin1(k.typed));
            // Once as the focus leaves the box for Begin, once by Begin's own checks.
            d.answer(vbOK, k.title, k.says);
            d.answer(vbOK, k.title, k.says);
        });
    }
}

TEST_F(UsageSearchTest, ThePrintoutLeavesZeroHoursBlankAndNamesThePeriodOnlyForAPeriodSearch)
{
    open();
    QStringList texts;
    auto printed = [&](QWidget& window) {
        const Document& doc = static_cast<frmRGTET05&>(window).reportControl()->document();
        texts.clear();
        for (const auto& page : doc.pages())
            for (const Op& op : page.ops)
                if (op.kind == OpKind::Text) texts << doc.text(op).toString();
        d.click("CmdExit");
    };
    d.onModal(
        [&](QWidget&) {
            criteria();
            d.click("cmdBegin");
            d.onModal(printed, "frmRGTET05");
            d.click("cmdPrint");
            EXPECT_TRUE(d.visible("cmdPrint"));
            d.click("cmdExit");
        },
        "frmRGTET04");
    d.click("cmdSearchCC");
    EXPECT_TRUE(texts.contains("8.00"));
    EXPECT_TRUE(texts.contains(".50"));
    EXPECT_FALSE(texts.contains(".00"));
    EXPECT_TRUE(texts.contains("10.50"));   // the total
    EXPECT_TRUE(texts.contains("Report Totals: "));
    EXPECT_TRUE(texts.contains("Area:    10 - Intake"));
    EXPECT_FALSE(texts.join('|').contains("Period Ending"));

    d.onModal(
        [&](QWidget&) {
            criteria();
            d.click("optDateRange", 1);
            d.type("txtPEDATE", "1/7/24");
            d.click("cmdBegin");
            d.onModal(printed, "frmRGTET05");
            d.click("cmdPrint");
            d.click("cmdExit");
        },
        "frmRGTET04");
    d.click("cmdSearchCC");
    EXPECT_TRUE(texts.contains("Period Ending: Week 1"));
}

}   // namespace
