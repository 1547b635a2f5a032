// The demo job site's data set, seen through the windows as a new user meets it: the billing
// summary of the first job runs to several pages, the reports opened on their remembered choices
// print rows, the lists show their rows, the work orders their labor and materials, an agreement
// and a repair order print with their customer's name, the windows that were blocked on first use
// take their rows, and the set is the same for one date and written once.

#include "shell_fixture.h"
#include "support/driver.h"
#include "support/pdftext.h"
#include "support/programfolder.h"

#include "costs/frmBQYXREF01.h"
#include "costs/frmCVLCRW01B.h"
#include "costs/frmCWLJC01.h"
#include "customers/frmRGTCUS1.h"
#include "equipment/frmRGTDL01.h"
#include "equipment/frmRGTEQU01.h"
#include "equipment/frmRGTFT01.h"
#include "jobsite/frmCVLSYS.h"
#include "maint/frmRGTWO01.h"
#include "maint/frmRGTWO02.h"
#include "maint/frmRGTWO03A.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/keys.h"
#include "rental/frmRGTRA01.h"
#include "rental/frmRGTRA04.h"
#include "repair/frmRGTRO01.h"
#include "repair/frmRGTRO03.h"
#include "repair/frmRGTRO02.h"
#include "repair/frmRGTRO04A.h"
#include "repair/frmRGTRO04B.h"
#include "repair/frmRGTRO05.h"
#include "repair/frmRGTRO07.h"
#include "repair/frmRGTROI03.h"
#include "orderkinds/materiallines.h"
#include "reports/filters/frmCVLUDS01.h"
#include "reports/filters/frmCVLUDS02.h"
#include "reports/usage/frmRGTDEU.h"
#include "reports/billing/frmRGTEBS01.h"
#include "reports/usage/frmRGTEUSS.h"
#include "reports/equipmentsheets/frmRGTIJC2.h"
#include "reports/maintenance/frmRGTPOLOG1.h"
#include "reports/timesheets/frmRGTRGT02.h"
#include "reports/repairorders/frmRGTROALR.h"
#include "reports/maintenance/frmRGTWOR2A.h"
#include "reports/maintenance/frmRGTWOR5.h"
#include "shell/demo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using rt::db::Value;
using rt::test::RowMap;
using rt::test::rowsOf;

namespace {

// A Wednesday: the last full period ends on Saturday 06/14/2025.
const QDateTime kNow(QDate(2025, 6, 18), QTime(9, 30));

// Each test works on its own copy of the demo folder, so it may change rows freely. The path
// members are built from tmp and from each other, so their order of declaration matters: tmp, then
// program, then site and user.
class DemoSiteTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    QTemporaryDir tmp;
    QString program = tmp.filePath(QStringLiteral("demo"));
    QString site = QDir(program).filePath(QStringLiteral("CVLDEMO"));
    QString user = QDir(program).filePath(QStringLiteral("CVLUSER"));

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The clock is set before demoOfTheDay is called, since the first call builds the data set
        // and its dates follow from the driver's time. With a later setNow the rows would not
        // match the dates the tests expect.
        d.setNow(kNow);
        shelltest::copyTree(demoOfTheDay(), program);
        d.setCurrentFolder(program);
    }
    // Windows still up after a failed assertion are closed here, while the driver and the
    // temporary folder still exist.
    void TearDown() override { d.closeWindows(); }

    void build(const QString& folder) const { rt::shell::makeDemoFolder(folder, QStringLiteral("tester")); }
    // The demo folder of kNow, built once by the test program's run and copied for each test: its
    // databases are written with full synchronous writes, which is slow, and its folder texts are
    // relative, so a copy works as it is.
    QString demoOfTheDay() const
    {
        // Being static, the folder is shared by the tests of one run and removed when the program
        // ends. Tests must not write to it, because later tests copy from it.
        static QTemporaryDir built;
        const QString folder = built.filePath(QStringLiteral("demo"));
        // The existence of the folder is the one sign that the set was built, so the first test to
        // get here pays for the build and the others go straight to the copy.
        if (!QFileInfo::exists(folder)) build(folder);
        return folder;
    }
    QString rgt() const { return QDir(site).filePath(QStringLiteral("CVLRGT.mdb")); }

    // A window of the job site as the menus open it for the user of `userFolder` (default: the
    // demo's user), shown.
    template <class W>
    std::unique_ptr<W> open(const QString& userFolder = QString())
    {
        // The fields are filled before show, so that the window finds its paths and user when it
        // loads. Each requires test asks whether W has the member, which lets one template serve
        // windows with different sets of fields; strDATAPATH is the exception, and a window
        // without it does not compile here.
        auto w = std::make_unique<W>();
        w->strDATAPATH = site;
        if constexpr (requires { w->strUSERPATH; }) w->strUSERPATH = userFolder.isEmpty() ? user : userFolder;
        if constexpr (requires { w->strUSERNAME; }) w->strUSERNAME = QStringLiteral("tester");
        if constexpr (requires { w->lngDBTAG; }) w->lngDBTAG = 1;
        if constexpr (requires { w->strMODULEID; }) w->strMODULEID = QStringLiteral("E");
        d.show(*w);
        return w;
    }
    // The customer named by a row of `table` found by its bookmark.
    QString customerOf(const QString& table, const QString& bookmark) const
    {
        // Works in two steps: the bookmark gives the row's CUSTAG, then a seek on the CUSTAG index
        // of CUSTOMERS gives the name. With no matching customer the result is an empty string, so
        // callers assert that it is not empty before they search for it.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto db = ws.openDatabase(rgt());
        auto rs = db.openRecordset(table);
        rs.setBookmark(bookmark);
        const Value cusTag = rs[QStringLiteral("CUSTAG")].value();
        auto customers = db.openRecordset(QStringLiteral("CUSTOMERS"));
        customers.setIndex(QStringLiteral("CUSTAG"));
        customers.seek(QStringLiteral("="), {cusTag});
        const QString name =
            customers.noMatch() ? QString() : customers[QStringLiteral("Name")].value().toString().trimmed();
        // The name is already held in a string of its own, so closing the workspace with its
        // recordsets does not affect the result.
        ws.close();
        return name;
    }
    static QString cell(rt::ui::Form& w, const char* column, int row)
    {
        // The label is taken from the window passed in, not from whichever window is on top, so a
        // list can be read while another window is open. Blanks used for padding are trimmed off.
        return w.control<rt::ui::Label>(QString::fromLatin1(column), row)->caption().trimmed();
    }

    // The rows of a document's pages: the texts on one line of a page, left to right, trimmed.
    static QList<QList<QStringList>> pageRows(const rt::report::Document& doc)
    {
        QList<QList<QStringList>> pages;
        for (int p = 0; p < doc.pageCount(); ++p) {
            // The outer map sorts the lines by y and the inner one sorts the texts of a line by x,
            // so the order in which the report drew them does not matter. Texts at (500, 20) and
            // (100, 20) come out as one row with the text at 100 first.
            std::map<int, std::map<int, QString>> lines;
            for (const rt::report::Op& op : doc.page(p).ops)
                if (op.kind == rt::report::OpKind::Text) lines[op.y][op.x] = doc.text(op).toString().trimmed();
            QList<QStringList> rows;
            for (const auto& [y, cells] : lines) {
                QStringList row;
                for (const auto& [x, text] : cells) row << text;
                rows << row;
            }
            pages << rows;
        }
        return pages;
    }
    // A report window opened on the remembered choices and run with Begin: the rows it printed.
    template <class W>
    QList<QList<QStringList>> runOnRememberedChoices()
    {
        // No choice is set here: the window has to come up with what the demo's user is stored as
        // having chosen, or Begin would show a box or print other rows.
        auto w = open<W>();
        d.click(QStringLiteral("cmdBegin"));
        d.settle();
        EXPECT_TRUE(d.boxes().isEmpty()) << w->name().toStdString() << ": " << d.lastBox().text.toStdString();
        EXPECT_TRUE(w->finished()) << w->name().toStdString();
        // The rows are copied out as plain strings before the window is unloaded, so callers can
        // use them after it is gone.
        const QList<QList<QStringList>> pages = pageRows(w->reportControl()->document());
        w->unload();
        return pages;
    }
    // Whether a row holds `cells` in this order (others may stand between them).
    static bool hasRow(const QList<QList<QStringList>>& pages, const QStringList& cells)
    {
        for (const QList<QStringList>& page : pages)
            for (const QStringList& row : page) {
                // `from` is the first position still open to a match, which keeps the order.
                // Searching {"A", "C"} in the row {"A", "B", "C"} finds A at 0, goes on from 1 and
                // finds C at 2; {"C", "A"} finds C at 2 and then nothing from 3 on. A cell has to
                // equal the whole text, not a part of it.
                qsizetype from = 0;
                bool all = true;
                for (const QString& c : cells) {
                    const qsizetype at = row.indexOf(c, from);
                    if (at < 0) {
                        all = false;
                        break;
                    }
                    from = at + 1;
                }
                if (all) return true;
            }
        return false;
    }
};

TEST_F(DemoSiteTest, TheFirstJobsBillingSummaryOfTheLastFullPeriodRunsToSeveralPages)
{
    auto w = open<frmRGTEBS01>();
    // The user's remembered choices are the first job, the last full period and levels A, B, C.
    EXPECT_EQ(d.text("cboL1CCG"), "A - Phase");
    EXPECT_EQ(d.text("cboL3CCG"), "C - Item");
    d.click(QStringLiteral("cmdBegin"));
    d.settle();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    // At least two pages are asked for rather than an exact number, so the layout may change
    // without breaking the test.
    EXPECT_GE(w->reportControl()->document().pageCount(), 2);
    double total = 0;
    // The run leaves its lines in a table of the user's own database. Adding them up shows that
    // the pages carry real amounts and not just headings.
    for (const RowMap& r : rowsOf(QDir(user).filePath(QStringLiteral("CVLUSER.mdb")), QStringLiteral("RGTIJC1BUF")))
        total += r.value(QStringLiteral("AMOUNT")).toDouble();
    EXPECT_GT(total, 1000.0);
    const QString text = rt::test::pdfText(*w->reportControl(), tmp.filePath(QStringLiteral("summary.pdf")));
    // The job's name has to appear in the text of the PDF itself; a failure prints the first 2000
    // characters of that text.
    EXPECT_TRUE(text.contains(QStringLiteral("Route 9 Corridor Widening"))) << text.left(2000).toStdString();
}

TEST_F(DemoSiteTest, ReportsOpenedOnTheRememberedChoicesPrintRows)
{
    // The first job, its last full period (06/08 to 06/14), Friday the target day, Saturday the cut-off.
    const struct {
        const char* report;
        // Each report is a different window type, so the table holds a function for each. Nothing
        // runs until the loop calls it, and each window is unloaded before the next one opens.
        std::function<QList<QList<QStringList>>()> run;
        QList<QStringList> rows;
    } cases[] = {
        {"work-order activity",
         [this] { return runOnRememberedChoices<frmRGTWOR2A>(); },
         {{"WO-1001", "EX-201", "06/09/2025", "06/10/2025"}, {"WO-1002", "DZ-601", "06/11/2025"}}},
        {"work-order allocation",
         [this] { return runOnRememberedChoices<frmRGTWOR5>(); },
         {{"PM-2401", "WO-1001"}, {"RP-2401", "WO-1002"}}},
        {"usage summary sheets",
         [this] { return runOnRememberedChoices<frmRGTEUSS>(); },
         {{"Date: 06/13/2025"}, {"Crew: 1"}, {"Crew: 4"}, {"Crew Subtotals:"}}},
        {"daily equipment usage",
         [this] { return runOnRememberedChoices<frmRGTDEU>(); },
         {{"Report Date: 06/14/2025"}, {"DZ-801", "Oskeland, D85, Crawler Dozer"}}},
        {"purchase-order log",
         [this] { return runOnRememberedChoices<frmRGTPOLOG1>(); },
         {{"PO-24-1184", "06/10/2025", "WO-1002", "DZ-601"}, {"PO-24-1185", "WO-1003", "WL-301"}}},
        {"repair-order allocation",
         [this] { return runOnRememberedChoices<frmRGTROALR>(); },
         {{"EQ-2401", "INT", "1104", "06/10/2025", "DZ-601"}}},
        {"daily time sheets with usage",
         [this] { return runOnRememberedChoices<frmRGTRGT02>(); },
         {{"Friday, June 13th, 2025"}, {"Crew:  1", "Job:  2401"}, {"Dozers", "DOZ", "DZ-801"}}},
    };
    for (const auto& c : cases) {
        const QList<QList<QStringList>> pages = c.run();
        for (const QStringList& row : c.rows)
            EXPECT_TRUE(hasRow(pages, row)) << c.report << ": " << row.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(DemoSiteTest, EveryPhaseOfTheTargetListHasUsageInTheInternalCostReport)
{
    const QList<QList<QStringList>> pages = runOnRememberedChoices<frmRGTIJC4>();
    const QStringList phases{"100 - Clearing and Grubbing", "200 - Earthwork", "300 - Storm Drainage",
                             "400 - Aggregate Base", "500 - Paving"};
    // One page for each phase, in the order of the list. The loop pairs pages[p] with phases[p],
    // so unequal sizes have to stop the test here.
    ASSERT_EQ(pages.size(), phases.size());
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QStringList totals;
        bool named = false;
        for (const QStringList& row : pages[p]) {
            // The heading is compared by its end, since other text may come before "Phase: " in
            // the same cell.
            if (row.value(0).endsWith(QStringLiteral("Phase: ") + phases[p])) named = true;
            if (row.value(0) == QLatin1String("Report Totals:")) totals = row;
        }
        EXPECT_TRUE(named) << phases[p].toStdString();
        // The row is the label and two figures. If the page had no totals row the list is empty,
        // and the test stops here instead of reading past its end.
        ASSERT_EQ(totals.size(), 3) << phases[p].toStdString();
        EXPECT_GT(totals[1].toDouble(), 0.0) << phases[p].toStdString();
    }
}

TEST_F(DemoSiteTest, TheWorkOrdersCarryAllocationsLaborAndDescribedMaterials)
{
    auto workOrders = open<frmRGTWO01>();
    EXPECT_EQ(cell(*workOrders, "lblALLOCATIONNO", 0), "PM-2401");
    d.key(rt::ui::vbKeyUp);   // from the last work order to WO-1002
    EXPECT_EQ(cell(*workOrders, "lblALLOCATIONNO", 1), "RP-2401");
    // Space opens the labor of the selected work order, WO-1002; with Shift, further down, it
    // opens the materials of the same order.
    d.key(rt::ui::vbKeySpace);
    auto* labor = d.shown<frmRGTWO02>();
    ASSERT_NE(labor, nullptr);
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(cell(*labor, "lblTAGNO", row).isEmpty()) << row;
    const auto cards = rowsOf(QDir(site).filePath(QStringLiteral("MAIN.mdb")), QStringLiteral("TCLIST"));
    // The link is checked from both sides: a labor line names its time card by TCTAG, and that
    // card has to name the line back by STTAG.
    for (const RowMap& line : rowsOf(rgt(), QStringLiteral("STLIST"))) {
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const RowMap& c) {
            return c.value(QStringLiteral("TCTAG")) == line.value(QStringLiteral("TCTAG"));
        });
        // This has to be an assertion that ends the test, because the next line dereferences the
        // iterator.
        ASSERT_NE(card, cards.end());
        EXPECT_EQ(card->value(QStringLiteral("STTAG")), line.value(QStringLiteral("STTAG")));
    }
    // The labor window goes away first, so that the next key reaches the list of work orders.
    labor->unload();
    d.key(rt::ui::vbKeySpace, rt::ui::vbShiftMask);
    auto* materials = d.shown<frmRGTWO03A>();
    ASSERT_NE(materials, nullptr);
    QStringList kinds;
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(cell(*materials, "lblDESC", row).isEmpty()) << row;
        kinds << cell(*materials, "lblLINETYPE", row);
    }
    // Two rows are read and both kinds must be among them, so there is one of each, in either
    // order.
    EXPECT_TRUE(kinds.contains("K") && kinds.contains("P")) << kinds.join(u',').toStdString();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    materials->unload();
    workOrders->unload();
}

TEST_F(DemoSiteTest, TheCrewDefaultsDirectDownloadsAndInvoicingCrossReferenceShowRows)
{
    auto crews = open<frmCVLCRW01B>();
    EXPECT_EQ(cell(*crews, "lblCREWNAME", 0), "Excavation Crew");
    crews->unload();
    auto downloads = open<frmRGTDL01>();
    // The last Saturday before the Wednesday that kNow stands on.
    EXPECT_EQ(cell(*downloads, "lblFEDate", 0), "06/14/2025");
    downloads->unload();
    auto xref = open<frmBQYXREF01>();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(cell(*xref, "lblITEMA", 0), "100");
    xref->unload();
}

TEST_F(DemoSiteTest, TheCulvertJobHasCrewsCategoriesAndUsageOfItsOwn)
{
    // The stored form in the fresh demo is eight characters wide, four blanks and four digits. The
    // comparisons below are exact, so the blanks are needed.
    const QString culvert = QStringLiteral("    2402");
    QSet<qint64> categories;
    // The job's own category tags are gathered first; each usage line of the job must then use one
    // of them, so a line that borrowed another job's category would fail.
    for (const RowMap& c : rowsOf(rgt(), QStringLiteral("CATCODES")))
        if (c.value(QStringLiteral("JOBNO")).toString() == culvert)
            categories << c.value(QStringLiteral("CATTAG")).toLong();
    EXPECT_GE(categories.size(), 4);
    int lines = 0;
    for (const RowMap& l : rowsOf(rgt(), QStringLiteral("ETLIST"))) {
        if (l.value(QStringLiteral("JOBNO")).toString() != culvert) continue;
        ++lines;
        EXPECT_TRUE(categories.contains(l.value(QStringLiteral("CATTAG")).toLong())) << lines;
    }
    // The lower limit also shows that the loop above had lines to check; with none it would have
    // passed without testing anything.
    EXPECT_GE(lines, 50);
    int crews = 0;
    for (const RowMap& c : rowsOf(QDir(site).filePath(QStringLiteral("MAIN.mdb")), QStringLiteral("CREWLIST")))
        crews += c.value(QStringLiteral("JOBNO")).toString() == culvert;
    EXPECT_EQ(crews, 2);
}

TEST_F(DemoSiteTest, TheListsShowTheirRows)
{
    auto equipment = open<frmRGTEQU01>();
    EXPECT_EQ(cell(*equipment, "lblEQNO", 0), "AT-299");
    // A name in row 15 means that the list fills at least sixteen rows.
    EXPECT_FALSE(cell(*equipment, "lblRNAME", 15).isEmpty());
    equipment->unload();
    auto customers = open<frmRGTCUS1>();
    EXPECT_EQ(cell(*customers, "lblNAME", 0), "Alderbrook Township Road Dept.");
    EXPECT_EQ(cell(*customers, "lblNAME", 9), "Juniper Ridge Estates Assn.");
    customers->unload();
    // The agreements and orders not on an invoice, by number.
    auto agreements = open<frmRGTRA01>();
    const QStringList lessees{"Bluestem Landscape Supply", "Driftwood Homes Builders", "Graniteview Fence and Rail"};
    for (int row = 0; row < 3; ++row) {
        // The numbers run on with the rows: 2402, 2403 and 2404, each beside the lessee at the
        // same place in the list.
        EXPECT_EQ(cell(*agreements, "lblRGTRANO", row), QString::number(2402 + row));
        EXPECT_EQ(cell(*agreements, "lblCUSNAME", row), lessees[row]);
    }
    agreements->unload();
    auto orders = open<frmRGTRO01>();
    for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(*orders, "lblRGTRONO", row), QString::number(1103 + row));
    EXPECT_EQ(cell(*orders, "lblCUSNAME", 2), "Ironbark Demolition");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    orders->unload();
    auto workOrders = open<frmRGTWO01>();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cell(*workOrders, "lblRGTWONO", row), QStringLiteral("WO-100%1").arg(row + 1));
    EXPECT_EQ(cell(*workOrders, "lblEQNO", 1), "DZ-601");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    workOrders->unload();
}

// Parts are drawn from what was counted in: the demo's own repair orders leave every item of
// the main stores enough for another line of two.
// After the job numbers are refreshed to six characters, what each user remembered ("    2401")
// still names the first job: the lists and the billing summary open on its rows, for the demo's
// user and for a second user whose folder remembers the same.
TEST_F(DemoSiteTest, AfterTheJobNumbersAreNarrowedTheRememberedJobOpensWithItsRows)
{
    const QString second = QDir(program).filePath(QStringLiteral("CVLUSER2"));
    // The copy is made before the refresh, so the second user's folder still holds the job number
    // in its old, wider form when the windows below open on it.
    shelltest::copyTree(user, second);
    {
        auto settings = open<frmCVLSYS>();
        d.type(QStringLiteral("txtJOBNOSIZE"), QStringLiteral("6"));
        // The answers are queued in the order in which the boxes come up: two confirmations, then
        // the closing message.
        d.answer(rt::ui::vbYes, QStringLiteral("DATA MAY BE LOST"))
            .answer(rt::ui::vbYes, QStringLiteral("Ready to Refresh"))
            .answer(rt::ui::vbOK, QStringLiteral("Process Finished."));
        d.click(QStringLiteral("cmdJNRefresh"));
        // Nothing pending means that all three boxes were shown. If one was not, the refresh did
        // not run to its end and the rest would tell nothing.
        ASSERT_EQ(d.pending(), 0) << d.lastBox().text.toStdString();
        settings->unload();
    }
    // Six characters now: two blanks and four digits, where the remembered value has four blanks.
    ASSERT_EQ(rowsOf(QDir(site).filePath(QStringLiteral("MAIN.mdb")), QStringLiteral("JOBLIST"))
                  .first()[QStringLiteral("JOBNO")]
                  .toString(),
              QStringLiteral("  2401"));
    // The boxes of the refresh are dropped, so that the check at the end of each round sees just
    // what the windows opened below have shown.
    d.clearBoxes();
    for (const QString& folder : {user, second}) {
        // Both rounds run the same checks; the trace adds the folder to a failure, which tells the
        // two users apart.
        SCOPED_TRACE(folder.toStdString());
        auto fuel = open<frmRGTFT01>(folder);
        EXPECT_EQ(cell(*fuel, "lblFUELTYPE", 0), "D");
        fuel->unload();
        auto constants = open<frmCWLJC01>(folder);
        EXPECT_FALSE(cell(*constants, "lblFEDate", 0).isEmpty());
        constants->unload();
        auto summary = open<frmRGTEBS01>(folder);
        d.click(QStringLiteral("cmdBegin"));
        d.settle();
        EXPECT_GE(summary->reportControl()->document().pageCount(), 2);
        summary->unload();
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    }
}

TEST_F(DemoSiteTest, TheStockIsCountedInBeforeTheOrdersDrawOnIt)
{
    const QString bnw = QDir(site).filePath(QStringLiteral("CVLBNW.mdb"));
    int drawnFrom = 0;
    for (const RowMap& item : rowsOf(bnw, QStringLiteral("INVENTORY"))) {
        const QString part = item["PARTNO"].toString();
        // The stock figure is brought to single precision before it is compared and passed on as
        // the quantity available.
        const float available = float(item["AVAILABLE"].toDouble());
        EXPECT_GE(available, 2.0f) << part.toStdString();
        // An empty text means no refusal: a quantity of 2 is accepted against what is left of this
        // part.
        EXPECT_TRUE(rt::kinds::quantityRefusal(2, 0, false, available).isEmpty()) << part.toStdString();
        if (item["ISSUED"].toDouble() > 0) ++drawnFrom;
    }
    // More than five parts have been issued from, so the limits above were tested on stock that
    // orders had really drawn on.
    EXPECT_GT(drawnFrom, 5);
}

TEST_F(DemoSiteTest, TheFilterRegisterOpensOnTheFirstJobsFilterAndItsTree)
{
    auto filters = open<frmCVLUDS01>();
    EXPECT_EQ(cell(*filters, "lblUDSCODE", 0), "RT9");
    EXPECT_EQ(cell(*filters, "lblCCGL1", 0), "Phase");
    // Space opens the tree of the selected filter, the one in row 0 that was just read.
    d.key(rt::ui::vbKeySpace);
    auto* tree = d.shown<frmCVLUDS02>();
    ASSERT_NE(tree, nullptr);
    // Row 0 is read in the first-level columns, 200 with its name Earthwork, and row 1 in the
    // columns of the second and third levels.
    EXPECT_EQ(cell(*tree, "lblCOSTCODE1", 0), "200");
    EXPECT_EQ(cell(*tree, "lblCCNAME1", 0), "Earthwork");
    EXPECT_EQ(cell(*tree, "lblCOSTCODE2", 1), "20");
    EXPECT_EQ(cell(*tree, "lblCCNAME3", 1), "Place and Compact");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    tree->unload();
    filters->unload();
}

TEST_F(DemoSiteTest, AnAgreementAndARepairOrderPrintWithTheirCustomersName)
{
    auto agreements = open<frmRGTRA01>();
    d.key(rt::ui::vbKeyUp);   // from the add row to the last agreement
    d.click(QStringLiteral("cmdPrint"));
    auto* agreement = d.shown<frmRGTRA04>();
    ASSERT_NE(agreement, nullptr);
    // The expected name is looked up in the tables through the bookmark the print window was
    // given, so the test does not depend on which agreement the list stood on.
    const QString lessee = customerOf(QStringLiteral("RGTRALIST"), agreement->strRGTRABookmark);
    // Every text contains the empty string, so without this check a missing customer would let the
    // search in the PDF pass.
    ASSERT_FALSE(lessee.isEmpty());
    EXPECT_GE(agreement->reportControl()->document().pageCount(), 1);
    EXPECT_TRUE(rt::test::pdfText(*agreement->reportControl(), tmp.filePath(QStringLiteral("ra.pdf"))).contains(lessee))
        << lessee.toStdString();
    agreement->unload();
    agreements->unload();

    auto orders = open<frmRGTRO01>();
    // Unlike the agreements above, no key is pressed first: the order the list opens on is the one
    // printed.
    d.click(QStringLiteral("cmdPrint"));
    auto* order = d.shown<frmRGTRO05>();
    ASSERT_NE(order, nullptr);
    const QString customer = customerOf(QStringLiteral("RGTROLIST"), order->strRGTROBookmark);
    ASSERT_FALSE(customer.isEmpty());
    EXPECT_TRUE(rt::test::pdfText(*order->reportControl(), tmp.filePath(QStringLiteral("ro.pdf"))).contains(customer))
        << customer.toStdString();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    order->unload();
}

TEST_F(DemoSiteTest, ARepairOrderTakesALaborLineOfAPayrollEmployee)
{
    auto orders = open<frmRGTRO01>();
    // Add opens the header for the demo user: the access item is there.
    d.key(rt::ui::vbKeyA);
    // The window on top is taken as a plain Form and then told by its name, so if another window
    // had opened the failure shows which one it was.
    auto* header = qobject_cast<rt::ui::Form*>(d.window());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name(), "frmRGTRO02");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    header->unload();
    orders->unload();
    // Counted before the window writes, since the demo already has labor lines; the test looks for
    // one more, not for a fixed number.
    const auto before = rowsOf(rgt(), QStringLiteral("RGTROLAB")).size();
    // Built by hand and not through open, because this window also needs an order's bookmark and a
    // status caption before it is shown.
    auto labor = std::make_unique<frmRGTRO03>();
    labor->strDATAPATH = site;
    labor->strUSERPATH = user;
    labor->strUSERNAME = QStringLiteral("tester");
    labor->lngDBTAG = 1;
    // The third order is open.
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTROLIST"));
    // The index sets the order of the rows, so the first row and two steps forward give the order
    // with the third lowest number.
    rs.setIndex(QStringLiteral("RGTRONO"));
    rs.moveFirst();
    rs.moveNext();
    rs.moveNext();
    // The bookmark is read while the recordset is open and on its row. It is kept as a value in
    // the window, which outlives this workspace.
    labor->strRGTROBookmark = rs.bookmark();
    ws.close();
    labor->lblROStatus->setCaption(QStringLiteral("Open"));
    d.show(*labor);
    d.key(rt::ui::vbKeyA);
    d.type("txtTAGNO", "102");
    d.type("txtCOSTCODEA", "10");
    d.type("txtBT", "2");
    d.type("txtST", "2");
    d.type("txtFDATE", "06/16/2025");
    // Going back to the first box takes the focus out of the date box, so its entry is finished
    // before Update is clicked.
    d.focus("txtTAGNO");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(rowsOf(rgt(), QStringLiteral("RGTROLAB")).size(), before + 1);
    labor->unload();
}

// The demo's rows as the windows that write them store them, read back as the windows show them:
// an order's ticks, its parts' prices and unit factors, the usage lines' codes without the blanks
// of the category tables, and the work orders' short remarks whole.
TEST_F(DemoSiteTest, ItsRowsAreStoredAsTheWindowsStoreThem)
{
    auto orders = open<frmRGTRO01>();
    d.key(rt::ui::vbKeyV);
    // The cast gives null when another window is on top, and the assertion then stops the test
    // before the controls are read.
    auto* header = qobject_cast<frmRGTRO02*>(d.window());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(d.get<rt::ui::CheckBox>("ckbLUBRICATE")->value(), 1);
    EXPECT_EQ(d.get<rt::ui::CheckBox>("ckbCHANGEOIL")->value(), 0);
    EXPECT_FALSE(d.get<rt::ui::OptionButton>("optPARTS", 0)->value());   // Retain Parts
    EXPECT_TRUE(d.get<rt::ui::OptionButton>("optPARTS", 1)->value());    // Discard Parts
    header->unload();
    d.click(QStringLiteral("cmdMaterials"));
    ASSERT_NE(d.shown<frmRGTRO04A>(), nullptr);
    d.key(rt::ui::vbKeyV);
    auto* line = qobject_cast<frmRGTRO04B*>(d.window());
    ASSERT_NE(line, nullptr);
    // Leading blanks, digits, a point and exactly three decimals: "   12.500" matches, while
    // "12.5" and an empty box do not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ *[0-9]+\\.[0-9]{3}$")).match(d.text("txtUNITPRICE")).hasMatch())
        << d.text("txtUNITPRICE").toStdString();
    EXPECT_EQ(d.text("txtUNITFACT"), "e");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    d.closeWindows();

    // A price as the line windows store it (three decimals held as a Single), a factor in lower case.
    for (const char* table : {"RGTROMAT", "RGTWOMAT"})
        for (const RowMap& l : rowsOf(rgt(), QString::fromLatin1(table))) {
            const double price = l.value(QStringLiteral("UNITPRICE")).toDouble();
            // Passing a stored price through the storing function again has to change nothing.
            // Exact equality is meant here: a price with more digits than the windows keep would
            // come back different.
            EXPECT_EQ(rt::kinds::storedUnitPrice(price), price) << table;
            const QString factor = l.value(QStringLiteral("UNITFACT")).toString();
            // The same test for the factor: "e" comes back as "e", while a factor in upper case
            // would not come back as it was.
            EXPECT_EQ(rt::kinds::storedUnitFactor(factor), factor) << table;
        }
    for (const char* table : {"ETLIST", "ETDEFAULTS", "EQUIPMENT"}) {
        // Collects each offending code once. Comparing the list with an empty one makes a failure
        // print the codes themselves.
        QStringList padded;
        for (const RowMap& l : rowsOf(rgt(), QString::fromLatin1(table)))
            for (const char* field : {"CATCODE", "SUBCAT"}) {
                const QString code = l.value(QString::fromLatin1(field)).toString();
                // Catches blanks at either end as well as lower case, because the code is compared
                // with its trimmed upper-case form.
                if (code != code.trimmed().toUpper() && !padded.contains(code)) padded << code;
            }
        EXPECT_EQ(padded, QStringList()) << table;
    }
    for (const RowMap& o : rowsOf(rgt(), QStringLiteral("RGTWOLIST"))) {
        const QString remarks = o.value(QStringLiteral("REMARKS")).toString();
        EXPECT_LE(remarks.size(), 40);
        // The short remark is the first line of the memo. Without a line break, section returns
        // the whole memo, so a memo of one line has to equal its remark.
        EXPECT_EQ(remarks, o.value(QStringLiteral("WOMEMO")).toString().section(QStringLiteral("\r\n"), 0, 0));
    }
}

// A unit goes out with the hours its meter shows and comes back with more; one still out has no
// reading in yet.
// Every document carries a status its chooser offers, as the program writes them.
TEST_F(DemoSiteTest, EveryDocumentsStatusIsOneItsChooserOffers)
{
    // The allowed names are taken from the choosers and not written out here, so a status added to
    // or removed from a chooser changes this test with it.
    QStringList orderStatuses;
    for (int i = 0; i < frmRGTRO07::kStatusCount; ++i) orderStatuses << frmRGTRO07::statusName(i);
    const auto names = [](const QList<rt::kinds::DocumentStatus>& statuses) {
        QStringList l;
        for (const rt::kinds::DocumentStatus& s : statuses) l << s.name;
        return l;
    };
    // A window object is made just to be asked for its list and is never shown. Both invoice
    // tables below are held to the same list.
    const QStringList invoiceStatuses = names(frmRGTROI03().statuses());
    const struct {
        const char* table;
        const char* field;
        QStringList offered;
    } documents[] = {
        {"RGTROLIST", "ROSTATUS", orderStatuses},
        {"RGTRALIST", "RASTATUS", names(rt::rental::agreementStatuses())},
        {"RGTROILIST", "INVSTATUS", invoiceStatuses},
        {"RGTRAIBLIST", "INVSTATUS", invoiceStatuses},
    };
    for (const auto& doc : documents) {
        ASSERT_FALSE(doc.offered.isEmpty()) << doc.table;
        const QList<RowMap> rows = rowsOf(rgt(), QString::fromLatin1(doc.table));
        // Without rows the loop below would check nothing and the table would pass.
        EXPECT_FALSE(rows.isEmpty()) << doc.table;
        for (const RowMap& r : rows) {
            const QString status = r.value(QString::fromLatin1(doc.field)).toString();
            EXPECT_TRUE(doc.offered.contains(status)) << doc.table << ": " << status.toStdString();
        }
    }
}

TEST_F(DemoSiteTest, TheAgreementsMeterReadingsRunForward)
{
    const QList<RowMap> lines = rowsOf(rgt(), QStringLiteral("RGTRADLIST"));
    ASSERT_FALSE(lines.isEmpty());
    for (const RowMap& l : lines) {
        const int out = l.value(QStringLiteral("HOURSOUT")).toLong(), in = l.value(QStringLiteral("HOURSIN")).toLong();
        // Dates written as yyyyMMdd sort as text in the order of the calendar: "20250614" is less
        // than "20250618", so that unit is back. A stop on the day itself or later counts as still
        // out.
        const bool back = l.value(QStringLiteral("LSTOP")).toString() < kNow.date().toString(QStringLiteral("yyyyMMdd"));
        EXPECT_GT(out, 0) << l.value(QStringLiteral("RGTRADTAG")).toLong();
        if (back)
            EXPECT_GT(in, out) << l.value(QStringLiteral("RGTRADTAG")).toLong();
        else
            EXPECT_EQ(in, 0) << l.value(QStringLiteral("RGTRADTAG")).toLong();
    }
}

TEST_F(DemoSiteTest, BuildingAgainKeepsOneSetAndTheSameDateGivesTheSameSet)
{
    const char* const tables[] = {"EQUIPMENT", "ETLIST", "CUSTOMERS", "RGTRALIST", "RGTROLIST", "RGTROLAB", "RGTROMAT"};
    // The rows are read before anything is built again, and both halves of the test compare with
    // them.
    QList<QList<RowMap>> first;
    for (const char* t : tables) first << rowsOf(rgt(), QString::fromLatin1(t));
    // Builds over the folder that already holds the set. If the rows were added a second time, the
    // counts below would double.
    build(program);
    for (int k = 0; k < int(std::size(tables)); ++k)
        EXPECT_EQ(rowsOf(rgt(), QString::fromLatin1(tables[k])).size(), first[k].size()) << tables[k];
    EXPECT_EQ(
        rowsOf(QDir(program).filePath(QStringLiteral("CVLNET/CVLNET.mdb")), QStringLiteral("USERACCESSITEMS")).size(),
        3);

    const QString other = tmp.filePath(QStringLiteral("other"));
    // A fresh folder under the same clock. Here whole rows are compared, in their order, so a
    // value drawn at random or taken from the real time would show up.
    build(other);
    for (int k = 0; k < int(std::size(tables)); ++k)
        EXPECT_EQ(rowsOf(QDir(other).filePath(QStringLiteral("CVLDEMO/CVLRGT.mdb")), QString::fromLatin1(tables[k])),
                  first[k])
            << tables[k];
}

TEST_F(DemoSiteTest, AnEmptyDemoHasOnlyTheSettingsRow)
{
    const QString empty = tmp.filePath(QStringLiteral("empty"));
    // The same call as for the full demo, but with the data switched off: the databases exist, so
    // their tables can be read and found empty.
    rt::shell::makeDemoFolder(empty, QStringLiteral("tester"), rt::shell::DemoData::Empty);
    EXPECT_TRUE(rowsOf(QDir(empty).filePath(QStringLiteral("CVLDEMO/MAIN.mdb")), QStringLiteral("COLIST")).isEmpty());
    EXPECT_TRUE(
        rowsOf(QDir(empty).filePath(QStringLiteral("CVLDEMO/CVLRGT.mdb")), QStringLiteral("EQUIPMENT")).isEmpty());
    // The settings row is still written, since the windows take the form of the job number from
    // it.
    EXPECT_EQ(rowsOf(QDir(empty).filePath(QStringLiteral("CVLDEMO/CVLSYS.mdb")), QStringLiteral("SYSSETTINGS")).size(),
              1);
}

}   // namespace
