// The repair-order totals refresh: uninvoiced orders take the totals their lines give by the rules
// of the labor and parts windows; invoiced orders stay as they are.

#include "admin_fixture.h"

#include "admin/frmRGTUTILROREF.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/othertool.h"
#include "support/otheruser.h"

#include <memory>

using namespace admintest;
using namespace rt::ui;

namespace {

class TotalsRefresh : public AdminTest {
protected:
    std::unique_ptr<frmRGTUTILROREF> win;

    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    void order(int tag, int invoice, double labor = 999) const
    {
        addRow(rgt(), "RGTROLIST",
               {{"RGTROTAG", i32(tag)},
                {"RGTRONO", QString::number(tag)},
                {"RGTROINVTAG", i32(invoice)},
                {"OTHERCHARGES", 1.5},
                {"GASOILGREASE", 2.0},
                {"ACCESSORIES", 3.0},
                {"TAX", 0.25},
                {"LABOR", labor}});
    }
    // The four totals alone: another field of the row may hold a value that does not read.
    QList<double> totals(int tag) const
    {
        QList<double> out;
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTROLIST"));
        rs.setIndex(QStringLiteral("RGTROTAG"));
        rs.seek(QStringLiteral("="), {Value::longValue(tag)});
        if (!rs.noMatch())
            for (const char* f : {"LABOR", "PARTS", "Subtotal", "TOTAL"})
                out << rs[QString::fromLatin1(f)].value().toDouble();
        ws.close();
        return out;
    }
    void open()
    {
        win = std::make_unique<frmRGTUTILROREF>();
        win->strDATAPATH = site;
        d.show(*win);
    }
};

TEST_F(TotalsRefresh, UninvoicedOrdersTakeTheirLinesTotalsByBilledHours)
{
    order(1, 0);
    order(2, 7);
    order(3, 0);
    // st 2, OT 1, DT 0.5 at 40 would be 140.00; the windows store BT x rate.
    addRow(rgt(), "RGTROLAB",
           {{"RGTROTAG", i32(1)},
            {"RGTROLTAG", i32(1)},
            {"ST", Value::single(2)},
            {"OT", Value::single(1)},
            {"DT", Value::single(0.5)},
            {"BT", Value::single(3)},
            {"LABORRATE", Value::single(40)}});
    addRow(rgt(), "RGTROLAB",
           {{"RGTROTAG", i32(2)}, {"RGTROLTAG", i32(2)}, {"BT", Value::single(1)}, {"LABORRATE", Value::single(10)}});
    addRow(rgt(), "RGTROMAT", {{"RGTROTAG", i32(1)}, {"RGTROMTAG", i32(1)}, {"AMOUNT", 12.5}});
    addRow(rgt(), "RGTROMAT", {{"RGTROTAG", i32(1)}, {"RGTROMTAG", i32(2)}, {"AMOUNT", 0.5}});
    open();
    d.answer(vbOK, "Refresh Finished", "Finished with Repair Order Totals Refresh");
    d.click("cmdBegin");
    EXPECT_EQ(totals(1), QList<double>({120, 13, 139.5, 139.75}));
    EXPECT_EQ(totals(2), QList<double>({999, 0, 0, 0}));
    EXPECT_EQ(totals(3), QList<double>({0, 0, 6.5, 6.75}));
    EXPECT_EQ(d.text("lblStatus"), "Finished...");
    EXPECT_FALSE(d.visible("cmdBegin"));
}

// Another user puts an order on an invoice while the run works through the list: the order's
// invoice is judged again inside its write, and the invoiced order keeps its totals.
TEST_F(TotalsRefresh, AnOrderAnotherUserInvoicesDuringTheRunKeepsItsTotals)
{
    order(1, 0);
    addRow(rgt(), "RGTROMAT", {{"RGTROTAG", i32(1)}, {"RGTROMTAG", i32(1)}, {"AMOUNT", 2.0}});
    open();
    d.onDoEvents([&](int count) {
        if (count != 1) return;
        rt::test::OtherUser(rgt()).change("RGTROLIST", rt::test::RowAt::where("RGTROTAG", i32(1)), "RGTROINVTAG", i32(7));
    });
    d.answer(vbOK, "Refresh Finished", "Finished with Repair Order Totals Refresh");
    d.click("cmdBegin");
    d.onDoEvents({});
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(totals(1), QList<double>({999, 0, 0, 0}));
}

// Another user adds a line just before the order's write: the totals are made of the lines as
// they stand inside it.
TEST_F(TotalsRefresh, ALineAnotherUserAddsJustBeforeTheWriteIsInTheTotals)
{
    order(1, 0);
    addRow(rgt(), "RGTROMAT", {{"RGTROTAG", i32(1)}, {"RGTROMTAG", i32(1)}, {"AMOUNT", 2.0}});
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeTransaction(injector, 1, [&] {
        other.add("RGTROMAT", {{"RGTROTAG", i32(1)}, {"RGTROMTAG", i32(2)}, {"AMOUNT", 5.0}});
    });
    open();
    d.answer(vbOK, "Refresh Finished", "Finished with Repair Order Totals Refresh");
    d.click("cmdBegin");
    EXPECT_EQ(totals(1), QList<double>({0, 7, 13.5, 13.75}));
}

// Another user deletes the next order just before its write: it is simply gone, and the run goes on.
TEST_F(TotalsRefresh, AnOrderAnotherUserDeletesJustBeforeItsWriteIsPassedOver)
{
    order(1, 0);
    order(2, 0);
    order(3, 0);
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeTransaction(injector, 2, [&] { other.remove("RGTROLIST", rt::test::RowAt::where("RGTROTAG", i32(2))); });
    open();
    d.answer(vbOK, "Refresh Finished", "Finished with Repair Order Totals Refresh");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(totals(1), QList<double>({0, 0, 6.5, 6.75}));
    EXPECT_EQ(totals(2), QList<double>());
    EXPECT_EQ(totals(3), QList<double>({0, 0, 6.5, 6.75}));
}

// An invoice tag another tool left past its kind: the order's invoice state is unknown, so nothing
// of it is written; the run stops there and says so in its own words, the orders before it
// refreshed.
TEST_F(TotalsRefresh, AnInvoiceTagThatDoesNotReadLeavesTheOrderAsStoredAndStopsTheRun)
{
    order(1, 0);
    order(2, 0);
    order(3, 0);
    ASSERT_EQ(rt::test::writeAsOtherTool(rgt(), R"(UPDATE "RGTROLIST" SET "RGTROINVTAG"=99999999999 WHERE "RGTROTAG"=2)",
                                         R"(UPDATE "RGTROLIST" SET "RGTROINVTAG"="RGTROINVTAG" WHERE "RGTROTAG"=2)"),
              QString());
    open();
    d.answer(vbOK, "Cannot Refresh Repair Order Totals");
    d.click("cmdBegin");
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.boxes()[0].title, "Cannot Refresh Repair Order Totals");
    const QString text = d.boxes()[0].text;
    EXPECT_TRUE(text.startsWith("The Totals of Repair Order Number: 2 were not Refreshed.\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("RGTROINVTAG")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Nothing of this Order was Changed. The Orders before it were Refreshed, those after it "
                              "were not."))
        << text.toStdString();
    EXPECT_EQ(totals(1), QList<double>({0, 0, 6.5, 6.75}));
    EXPECT_EQ(totals(2), QList<double>({999, 0, 0, 0}));
    EXPECT_EQ(totals(3), QList<double>({999, 0, 0, 0}));
    EXPECT_EQ(d.text("lblStatus"), "Error Encountered.");
}

TEST_F(TotalsRefresh, TheCloseIsRefusedWhileTheRunLasts)
{
    order(1, 0);
    addRow(rgt(), "RGTROMAT", {{"RGTROTAG", i32(1)}, {"RGTROMTAG", i32(1)}, {"AMOUNT", 2.0}});
    open();
    d.onDoEvents([&](int count) {
        if (count != 1) return;
        d.answer(vbOK, "Cannot Exit", "Cannot Exit Until Refresh is Finshed.");
        d.click("cmdExit");
        EXPECT_TRUE(win->isLoaded());
        d.answer(vbOK, "Refresh Finished");
    });
    d.click("cmdBegin");
    EXPECT_EQ(totals(1), QList<double>({0, 2, 8.5, 8.75}));
    d.onDoEvents({});
    d.click("cmdExit");
    EXPECT_FALSE(win->isLoaded());
}

}   // namespace
