// The repair-order revenue reports of a company and job in a date range: with options (one type,
// one status) and of all items (type and status groups with subtotals).

#include "repairreports_fixture.h"

#include "platform/ui/seams.h"
#include "reports/repairorders/frmRGTROREV01.h"
#include "reports/repairorders/frmRGTROREV02.h"
#include "search/periodselectors.h"

#include <QRegularExpression>

using namespace rrtest;
using rt::ui::vbOK;

namespace {

// Shared by both revenue windows. Tests call show(), make any selection, call begin(), and only
// then read doc().
class RevenueTest : public RepairReportsTest {
protected:
    // Runs even when an ASSERT has ended the test body early, so the windows are closed while the
    // driver and the folders still exist.
    void TearDown() override { d.closeWindows(); }

    // Settling after the click lets pending events run, so the checks that follow see the result
    // of the run.
    void begin()
    {
        d.click(QStringLiteral("cmdBegin"));
        d.settle();
    }
    // Returns a reference into the window's report control, so it must not be used after the
    // window is gone.
    static const rt::report::Document& doc(ReportForm& w) { return w.reportControl()->document(); }
};

// ---- with options ----------------------------------------------------------------------------------

TEST_F(RevenueTest, WithOptionsListsTheTypeAndStatusInTheRangeWithItsTotal)
{
    // Each order probes one condition. R-1 and R-2 sit on the first and last day of the range, so
    // both ends must be included; R-3 is one day late, R-4 has another status and R-5 another
    // type. R-6 and R-7 name customers 99 and 0, which have no CUSTOMERS row, and must still be
    // listed.
    orders({{1, "R-1", "Uninvoiced", 11, 1, "03/01/2021", Value(110.0), i32(0), 60, 50},
            {2, "R-2", "Uninvoiced", 11, 2, "03/31/2021", Value(0.5), i32(0), 0.25, 0.25},
            {3, "R-3", "Uninvoiced", 11, 1, "04/01/2021", Value(1000.0)},   // a day after the range
            {4, "R-4", "Closed", 11, 1},
            {5, "R-5", "Uninvoiced", 12, 1},
            {6, "R-6", "Uninvoiced", 11, 99, "03/05/2021", Value(7.0)},
            {7, "R-7", "Uninvoiced", 11, 0, "03/06/2021", Value(1.0)}});
    frmRGTROREV01 w;
    show(w);
    EXPECT_EQ(w.caption(), QStringLiteral("Repair Order Revenue Report with Options"));
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETROSTATUS")), QStringLiteral("Uninvoiced"));
    EXPECT_EQ(d.text(QStringLiteral("txtROTYPE")), QStringLiteral("   "));
    begin();   // no type accepted: nothing happens
    EXPECT_FALSE(w.finished());
    EXPECT_TRUE(d.boxes().isEmpty());
    // Typed in lower case on purpose. The entry is accepted when the focus leaves the box, hence
    // the move to cmdBegin before the text is compared with "EXT".
    d.type(QStringLiteral("txtROTYPE"), QStringLiteral("ext"));
    d.focus(QStringLiteral("cmdBegin"));
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("txtROTYPE")), QStringLiteral("EXT"));
    begin();
    ASSERT_TRUE(w.finished());
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto& dc = doc(w);
    EXPECT_EQ(dc.pageCount(), 1);
    EXPECT_EQ(dc.page(0).orientation, 1);   // landscape
    const QStringList all = texts(dc);
    EXPECT_TRUE(all.contains(QStringLiteral("Acme Builders")));
    EXPECT_TRUE(all.contains(QStringLiteral("Repair Order Revenue Report")));
    // The heading shows the job number without the leading blanks it is stored with.
    EXPECT_TRUE(all.contains(QStringLiteral("Job Number: 100  North Tunnel")));
    EXPECT_TRUE(all.contains(QStringLiteral("From 03/01/2021 thru  03/31/2021")));
    EXPECT_EQ(lineOf(dc, QStringLiteral("R-1")),
              QStringList({"EXT", "Uninvoiced", "03/01/2021", "R-1", "ALPHA", "Alpha Paving", "PO-1", "60.00", "50.00",
                           "110.00"}));
    // mid(7) skips the seven columns from type to purchase order and leaves labor, parts and
    // total. Amounts below one print without a leading zero.
    EXPECT_EQ(lineOf(dc, QStringLiteral("R-2")).mid(7), QStringList({".25", ".25", ".50"}));
    // A customer that cannot be found prints as question marks, ten for the number and thirty for
    // the name, rather than dropping the line.
    EXPECT_EQ(lineOf(dc, QStringLiteral("R-6")).mid(4, 2), QStringList({QString(10, u'?'), QString(30, u'?')}));
    EXPECT_TRUE(lineOf(dc, QStringLiteral("R-7")).contains(QStringLiteral("Uninvoiced")));
    for (const char* absent : {"R-3", "R-4", "R-5"}) EXPECT_FALSE(all.contains(QString::fromLatin1(absent))) << absent;
    // Labor is 60 + .25 and parts 50 + .25. The total adds the orders' own totals, 110 + .50 + 7 +
    // 1 = 118.50, not labor plus parts, which would give 110.50.
    EXPECT_EQ(lineOf(dc, QStringLiteral("Report Total: ")), QStringList({"Report Total: ", "60.25", "50.25", "118.50"}));
    // Once the report is finished, the type and status can no longer be changed in this window.
    EXPECT_FALSE(d.enabled(QStringLiteral("txtROTYPE")));
    EXPECT_FALSE(d.enabled(QStringLiteral("cmdStatus")));
    // The selection is remembered.
    const RowMap s = rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).first();
    EXPECT_EQ(s.value(QStringLiteral("JOBNOPAIR")).toString(), QStringLiteral("   100"));
}

TEST_F(RevenueTest, WithOptionsWithoutAMatchIsOnePageWithAZeroReportTotal)
{
    // Type and date match by default, so the status alone keeps this order out: the window starts
    // on "Uninvoiced".
    orders({{1, "R-1", "Closed"}});
    frmRGTROREV01 w;
    show(w);
    d.type(QStringLiteral("txtROTYPE"), QStringLiteral("EXT"));
    d.focus(QStringLiteral("cmdBegin"));
    begin();
    ASSERT_TRUE(w.finished());
    EXPECT_EQ(doc(w).pageCount(), 1);
    EXPECT_EQ(lineOf(doc(w), QStringLiteral("Report Total: ")), QStringList({"Report Total: ", ".00", ".00", ".00"}));
}

TEST_F(RevenueTest, WithOptionsTakesTheChosenStatusAndColoursItsLabel)
{
    orders({{1, "R-1", "On Order"}, {2, "R-2", "Uninvoiced"}});
    frmRGTROREV01 w;
    show(w);
    // The handler has to be registered before cmdStatus is clicked, because the click does not
    // return until the modal frmRGTRO07 is closed by its cmdOK.
    d.onModal(
        [&](QWidget&) {
            d.click(QStringLiteral("optStatus_5"));
            d.click(QStringLiteral("ckbUSECOLORS"));
            d.click(QStringLiteral("cmdOK"));
        },
        QStringLiteral("frmRGTRO07"));
    d.click(QStringLiteral("cmdStatus"));
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETROSTATUS")), QStringLiteral("On Order"));
    // The colour belongs to the chosen status and is expected here with ckbUSECOLORS clicked in
    // the dialog.
    EXPECT_EQ(d.backColor(QStringLiteral("lblTARGETROSTATUS")), rt::ui::RGB(255, 128, 255));
    d.type(QStringLiteral("txtROTYPE"), QStringLiteral("EXT"));
    d.focus(QStringLiteral("cmdBegin"));
    begin();
    // The two orders differ only in number and status, so the status chosen in the dialog must be
    // what decides between them.
    EXPECT_FALSE(lineOf(doc(w), QStringLiteral("R-1")).isEmpty());
    EXPECT_TRUE(lineOf(doc(w), QStringLiteral("R-2")).isEmpty());
}

TEST_F(RevenueTest, AnInvalidSelectionIsRefusedAndNothingIsRemembered)
{
    frmRGTROREV01 w;
    show(w);
    d.type(QStringLiteral("txtROTYPE"), QStringLiteral("EXT"));
    d.focus(QStringLiteral("cmdBegin"));
    // The type is accepted first, so the refusal comes from the job and not from a missing type.
    // Job "   999" has no JOBLIST row.
    w.findChild<rt::ui::bwCoJobDateRange*>()->setSelectedJOBNO(QStringLiteral("   999"));
    // The expected message box is announced before begin(), since it opens during the click.
    d.answer(vbOK, QStringLiteral("Cannot Continue"),
             QStringLiteral("Errors Detected. Invalid Company #, Job # or Dates."));
    begin();
    EXPECT_FALSE(w.finished());
    // Had the refused selection been saved, "   999" would stand here.
    EXPECT_EQ(rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).first().value(QStringLiteral("JOBNOPAIR")).toString(),
              QStringLiteral("   100"));
}

// ---- all items ---------------------------------------------------------------------------------------

TEST_F(RevenueTest, AllItemsGroupsByTypeAndStatusWithSubtotalsAndLeavesOutGroupsWithoutLines)
{
    // The lines that count are R-1 to R-3. Open adds up to labor 4 + 5 = 9, parts 6 + 15 = 21 and
    // total 10 + 20 = 30; Closed is 30, 0 and 30; the type and the report both come to 39, 21 and
    // 60. The last value of R-6 is its company number, 2.
    orders({{1, "R-1", "Open", 11, 1, "03/02/2021", Value(10.0), i32(0), 4, 6},
            {2, "R-2", "Open", 11, 2, "03/03/2021", Value(20.0), i32(0), 5, 15},
            {3, "R-3", "Closed", 11, 1, "03/04/2021", Value(30.0), i32(0), 30, 0},
            {4, "R-4", "Pending", 11, 1, "02/01/2021", Value(99.0)},   // before the range: no group
            {5, "R-5", "Voided", 12, 1, "05/01/2021", Value(99.0)},    // no line in its type at all
            {6, "R-6", "Open", 11, 1, "03/05/2021", Value(1.0), i32(0), 0, 1, "U", "M", "M", "PO", 2}});   // other company
    frmRGTROREV02 w;
    show(w);
    EXPECT_EQ(w.caption(), QStringLiteral("Repair Order Revenue Report - All Items"));
    begin();
    ASSERT_TRUE(w.finished());
    const auto& dc = doc(w);
    // This report prints the type's name, "Customer Repair", where the one with options prints its
    // code, "EXT".
    EXPECT_EQ(lineOf(dc, QStringLiteral("R-1")), QStringList({"Customer Repair", "Open", "03/02/2021", "R-1", "ALPHA",
                                                              "Alpha Paving", "PO-1", "4.00", "6.00", "10.00"}));
    EXPECT_EQ(lineOf(dc, QStringLiteral("R/O Status 'Open' Subtotal: ")),
              QStringList({"R/O Status 'Open' Subtotal: ", "9.00", "21.00", "30.00"}));
    EXPECT_EQ(lineOf(dc, QStringLiteral("R/O Status 'Closed' Subtotal: ")).last(), QStringLiteral("30.00"));
    EXPECT_EQ(lineOf(dc, QStringLiteral("R/O Type 'Customer Repair' Subtotal: ")),
              QStringList({"R/O Type 'Customer Repair' Subtotal: ", "39.00", "21.00", "60.00"}));
    EXPECT_EQ(lineOf(dc, QStringLiteral("Report Total: ")), QStringList({"Report Total: ", "39.00", "21.00", "60.00"}));
    // Joining the texts makes contains() search inside them, so a group name buried in a subtotal
    // caption such as "R/O Type 'Warranty Work' Subtotal: " is caught too.
    const QString joined = texts(dc).join(u'|');
    for (const char* absent : {"Pending", "Voided", "Warranty Work", "R-4", "R-5", "R-6"})
        EXPECT_FALSE(joined.contains(QString::fromLatin1(absent))) << absent;
    // Subtotal lines are bold; an empty row follows the type's.
    const QList<Drawn> all = drawn(dc);
    // If neither line is drawn, both heights stay 0 and the distance check below fails.
    int typeY = 0, totalY = 0;
    for (const Drawn& t : all) {
        if (t.text == QLatin1String("R/O Type 'Customer Repair' Subtotal: ")) {
            EXPECT_TRUE(t.bold);
            typeY = t.y;
        }
        if (t.text == QLatin1String("Report Total: ")) totalY = t.y;
    }
    // The distance covers the empty row; with the total directly under the type's subtotal it
    // would be smaller.
    EXPECT_EQ(totalY - typeY, 500);
}

TEST_F(RevenueTest, AllItemsStartsANewPageWithTheFullHeadingWhenThePageIsFull)
{
    QList<Order> list;
    // All sixty share type, status and date, so they form a single group and the page break can
    // only come from the number of lines.
    for (int i = 1; i <= 60; ++i) list << Order{i, QStringLiteral("R-%1").arg(i, 3, 10, QLatin1Char('0')), "Open"};
    orders(list);
    frmRGTROREV02 w;
    show(w);
    begin();
    const auto& dc = doc(w);
    // An ASSERT, because the checks below read page 1, which is the second page.
    ASSERT_GE(dc.pageCount(), 2);
    EXPECT_TRUE(texts(dc, 1).contains(QStringLiteral("Repair Order Revenue Report")));
    EXPECT_TRUE(texts(dc, 1).contains(QStringLiteral("Customer Name")));
    // No order line on the first page may start at or below 10600. The prefix "R-" selects order
    // numbers only; the subtotal captions begin with "R/O".
    for (const Drawn& t : drawn(dc))
        if (t.page == 0 && t.text.startsWith(QLatin1String("R-"))) EXPECT_LT(t.y, 10600);
}

TEST_F(RevenueTest, AllItemsWithoutAnyOrderIsOnePageWithTheReportTotal)
{
    // No orders are added, so there is no group to print and the report total stands alone.
    frmRGTROREV02 w;
    show(w);
    begin();
    EXPECT_EQ(doc(w).pageCount(), 1);
    EXPECT_EQ(lineOf(doc(w), QStringLiteral("Report Total: ")), QStringList({"Report Total: ", ".00", ".00", ".00"}));
}

TEST_F(RevenueTest, StoppingAllItemsStillPrintsTheOpenGroupsAndTheTotalOfWhatWasPrinted)
{
    QList<Order> list;
    for (int i = 1; i <= 20; ++i) list << Order{i, QStringLiteral("R-%1").arg(i, 2, 10, QLatin1Char('0')), "Open"};
    orders(list);
    frmRGTROREV02 w;
    show(w);
    // The stop is clicked from inside the run, at the fifth DoEvents call; the running() check
    // keeps the click from landing on an idle window, where it would not be stopping a report.
    d.onDoEvents([&](int count) {
        if (count == 5 && w.running()) d.click(QStringLiteral("CmdExit"));
    });
    begin();
    // Clears the handler, which holds a reference to the local window w, while the driver outlives
    // it.
    d.onDoEvents({});
    ASSERT_TRUE(w.finished());
    // During a run CmdExit stops the report but leaves the window loaded, and the run still counts
    // as finished.
    EXPECT_TRUE(w.isLoaded());
    const QStringList all = texts(doc(w));
    // The pattern matches only whole order numbers, R-01 to R-20, so fewer than twenty hits means
    // the listing was cut short.
    EXPECT_LT(all.filter(QRegularExpression(QStringLiteral("^R-\\d\\d$"))).size(), 20);
    EXPECT_FALSE(lineOf(doc(w), QStringLiteral("R/O Status 'Open' Subtotal: ")).isEmpty());
    EXPECT_FALSE(lineOf(doc(w), QStringLiteral("Report Total: ")).isEmpty());
    // The notice may appear in the document or in lblProcess; either one satisfies the check.
    EXPECT_TRUE(all.contains(QStringLiteral("Report STOPPED BY USER (INCOMPLETE)")) ||
                d.text(QStringLiteral("lblProcess")) == QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
}

}   // namespace
