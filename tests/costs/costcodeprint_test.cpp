// The printouts of the cost-code list: the list of a job's codes, the data sheet of the code under
// the list's bar and the data sheets of every code, opened from the list's Print.

#include "costcodelist_fixture.h"

#include "costs/frmCWLCCG02.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/textfit.h"

#include "support/pdftext.h"

using namespace cttest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

class CostCodePrintTest : public CostCodeListTest {
protected:
    void TearDown() override
    {
        if (print()) print()->unload();
        CostCodeListTest::TearDown();
    }
    static QString codeOf(int n) { return QStringLiteral("C%1").arg(n, 2, 10, QLatin1Char('0')).rightJustified(6); }
    void codes(int count)
    {
        for (int n = 1; n <= count; ++n)
            addRow(mainDb(), "CCALIST",
                   {{"CONO", i16(1)},
                    {"JOBNO", "   500"},
                    {"COSTCODEA", codeOf(n)},
                    {"DESCA", QStringLiteral("Work %1").arg(n)},
                    {"STAFFULC", "S1"},
                    {"CRAFTULC", "K1"},
                    {"GLCODE", "4000"},
                    {"MCODE", "M"},
                    {"NONREIM", n == 1},
                    {"APCODE", "AP7"}});
    }
    // The list's Print with the bar on the given row; the printouts window it opens.
    frmCWLCCG02* printFromRow(int row)
    {
        for (int r = 0; r < row; ++r) d.key(vbKeyDown);
        d.click(QStringLiteral("cmdPrint"));
        d.settle();
        return print();
    }
    static frmCWLCCG02* print()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmCWLCCG02*>(w); p && p->isLoaded()) return p;
        return nullptr;
    }
    static QStringList texts(const Document& doc, int page)
    {
        QStringList out;
        for (const Op& op : doc.pages()[size_t(page)].ops)
            if (op.kind == OpKind::Text) out << doc.text(op).toString().trimmed();
        return out;
    }
    QString pdfText(const rt::report::ReportControl& vsp) const
    {
        return rt::test::pdfText(vsp, QDir(f.program).filePath(QStringLiteral("out.pdf")));
    }
};

TEST_F(CostCodePrintTest, TheListPrintsEveryCodeOfTheJobUnderItsHeadings)
{
    codes(35);
    openList(QStringLiteral("E"));
    frmCWLCCG02* w = printFromRow(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("Print Group A Costcodes"));
    EXPECT_FALSE(d.visible(QStringLiteral("cmdBegin")));
    w->findChild<QPushButton*>(QStringLiteral("cmdReport1"))->click();
    d.settle();
    ASSERT_TRUE(w->finished());
    EXPECT_EQ(w->caption(), QStringLiteral("Print the List of Costcodes"));
    const Document& doc = w->reportControl()->document();
    EXPECT_EQ(doc.pages()[0].orientation, 1);
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = texts(doc, 0);
    for (const char* t : {"Acme Builders", "Job Number: 500 - North Tunnel", "List of Group A Cost Codes", "Phase",
                          "Description", "N/R", "Staff U/C", "Craft U/C", "Client Code", "Approver", "C01", "Work 1",
                          "Yes", "S1", "K1", "AP7", "C32"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(t))) << t;
    // Rows from 3050 on, a new page once a row reaches 11000: 32 codes on the first page.
    EXPECT_FALSE(first.contains(QStringLiteral("C33")));
    const QStringList second = texts(doc, 1);
    EXPECT_TRUE(second.contains(QStringLiteral("Client Code")));
    EXPECT_TRUE(second.contains(QStringLiteral("C35")));
    const QString pdf = pdfText(*w->reportControl());
    EXPECT_TRUE(pdf.contains(QStringLiteral("List of Group A Cost Codes")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Work 35")));
}

TEST_F(CostCodePrintTest, TheDataSheetIsTheCodeUnderTheBar)
{
    codes(4);
    openList(QStringLiteral("E"));
    frmCWLCCG02* w = printFromRow(2);
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton*>(QStringLiteral("cmdReport2"))->click();
    d.settle();
    ASSERT_TRUE(w->finished());
    const Document& doc = w->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages()[0].orientation, 0);
    const QStringList t = texts(doc, 0);
    for (const QString& line :
         {QStringLiteral("Phase Data Sheet"), QStringLiteral("Phase:     C03"), QStringLiteral("Description:  Work 3"),
          QStringLiteral("Nonreimbursable?:  No"), QStringLiteral("Client Code:"),
          QStringLiteral("Staff Upload Code:  S1"), QStringLiteral("Company Number:   1"),
          QStringLiteral("Job Number:     500"), QStringLiteral("Job Name:  North Tunnel")})
        EXPECT_TRUE(t.contains(line)) << line.toStdString() << " in " << t.join(QStringLiteral("|")).toStdString();
    // Every label ends at the same place: a longer label starts further left.
    auto leftOf = [&](const QString& label) {
        for (const Op& op : doc.pages()[0].ops)
            if (op.kind == OpKind::Text && doc.text(op).toString().startsWith(label)) return op.x;
        return -1;
    };
    EXPECT_LT(leftOf(QStringLiteral("Description:")), leftOf(QStringLiteral("Location:")));
    EXPECT_LT(leftOf(QStringLiteral("Location:")), 4200);
}

TEST_F(CostCodePrintTest, DataSheetsForAllCodesOnePageEachAndExitStopsThem)
{
    codes(5);
    openList(QStringLiteral("E"));
    frmCWLCCG02* w = printFromRow(0);
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton*>(QStringLiteral("cmdReport3"))->click();
    d.settle();
    ASSERT_TRUE(w->finished());
    EXPECT_EQ(w->reportControl()->document().pageCount(), 5);
    EXPECT_TRUE(texts(w->reportControl()->document(), 4).contains(QStringLiteral("Phase:     C05")));
    w->unload();

    w = printFromRow(0);
    ASSERT_NE(w, nullptr);
    bool stopped = false;
    d.onDoEvents([&](int) {
        if (!stopped && w->running()) {
            stopped = true;
            w->findChild<QPushButton*>(QStringLiteral("CmdExit"))->click();
        }
    });
    w->findChild<QPushButton*>(QStringLiteral("cmdReport3"))->click();
    d.settle();
    d.onDoEvents({});
    EXPECT_TRUE(w->isLoaded());
    EXPECT_LT(w->reportControl()->document().pageCount(), 5);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblProcess"))->text(),
              QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdReport1"))->isVisible());
}

TEST_F(CostCodePrintTest, MaterialsListPrintsTheGLAndMaterialCodes)
{
    codes(1);
    const QString bnw = QDir(site).filePath(QStringLiteral("CVLBNW.mdb"));
    rt::schema::createDatabase(bnw, QStringLiteral("CVLBNW"));
    openList(QStringLiteral("M"));
    frmCWLCCG02* w = printFromRow(0);
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton*>(QStringLiteral("cmdReport1"))->click();
    d.settle();
    const QStringList t = texts(w->reportControl()->document(), 0);
    for (const char* s : {"G/L Code", "Mat Code", "4000", "M"}) EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    EXPECT_FALSE(t.contains(QStringLiteral("S1")));
}

TEST_F(CostCodePrintTest, PrintWithTheBarOnTheEndRowOpensNothing)
{
    codes(1);
    openList(QStringLiteral("E"));
    EXPECT_EQ(printFromRow(1), nullptr);
}

TEST_F(CostCodePrintTest, ADataSheetWithoutACurrentCodeIsExplained)
{
    frmCWLCCG02 w;
    w.strDATAPATH = site;
    w.strMODULEID = QStringLiteral("E");
    d.show(w);
    EXPECT_EQ(rt::ui::clippedControls(&w), QStringList());
    d.answer(vbOK, QStringLiteral("No Current Cost Code"),
             QStringLiteral("To Print a Data Sheet for One Cost Code\r\n Cursor to that Cost Code then Click On Print"));
    d.click(QStringLiteral("cmdReport2"));
    EXPECT_EQ(d.pending(), 0);
    EXPECT_FALSE(w.finished());
    EXPECT_FALSE(d.visible(QStringLiteral("cmdReport1")));
    d.click(QStringLiteral("CmdExit"));
    EXPECT_FALSE(w.isLoaded());
}

}   // namespace
