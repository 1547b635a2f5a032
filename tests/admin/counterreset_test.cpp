// The counter reset: the next repair-order and rental-agreement numbers, proposed above the highest
// number in use, refused when blank, out of range or taken, and the optional refresh of the
// stored numbers.

#include "admin_fixture.h"

#include "admin/frmRGTUtilCntrReset.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"
#include "support/othertool.h"

#include <QLineEdit>

#include <memory>

using namespace admintest;
using namespace rt::ui;

namespace {

class CounterReset : public AdminTest {
protected:
    std::unique_ptr<frmRGTUtilCntrReset> win;

    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    void open()
    {
        win = std::make_unique<frmRGTUtilCntrReset>();
        win->strDATAPATH = site;
        d.show(*win);
    }
    void agreement(const QString& number) const { addRow(rgt(), "RGTRALIST", {{"RGTRANO", number}}); }
    void order(const QString& number) const { addRow(rgt(), "RGTROLIST", {{"RGTRONO", number}}); }
    void enter(const QString& ro, const QString& ra)
    {
        d.get<QLineEdit>("txtRGTRONO")->setText(ro);
        d.get<QLineEdit>("txtRGTRANO")->setText(ra);
    }
    QList<int> counters() const
    {
        const auto rows = rowsOf(rgt(), "RGTCOUNTERS");
        if (rows.isEmpty()) return {};
        return {rows[0]["RGTRONO"].toLong(), rows[0]["RGTRANO"].toLong()};
    }
};

TEST_F(CounterReset, EmptyTablesProposeOneAndTheCountersRowIsAdded)
{
    open();
    EXPECT_EQ(d.text("txtRGTRONO"), "      1");
    EXPECT_EQ(d.text("txtRGTRANO"), "      1");
    d.answer(vbOK, "Update Complete", "Counters Have Been Reset");
    d.answer(vbNo, "Refresh Option", "Refresh Counters in Repair Order and Rental Agreement Tables?");
    d.click("cmdUpdate");
    EXPECT_EQ(counters(), QList<int>({1, 1}));
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(CounterReset, TheProposalIsAboveTheHighestNumberNotTheLastInTextOrder)
{
    for (int n = 1; n <= 100; ++n) agreement(QString::number(n));
    order("7");
    open();
    EXPECT_EQ(d.text("txtRGTRANO"), "    101");
    EXPECT_EQ(d.text("txtRGTRONO"), "      8");
}

struct RefusalCase {
    const char* ro;
    const char* ra;
    const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << '"' << c.ro << "\" \"" << c.ra << '"'; }

class CounterRefusals : public CounterReset, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CounterRefusals, LeaveTheWindowOpenAndWriteNothing)
{
    for (int n = 1; n <= 100; ++n) agreement(QString::number(n));
    order("5");
    order("9");
    open();
    enter(GetParam().ro, GetParam().ra);
    d.answer(vbOK, "Cannot Update", GetParam().message);
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(d.visible("cmdUpdate"));   // a corrected value can be tried
    EXPECT_TRUE(counters().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, CounterRefusals,
    ::testing::Values(
        RefusalCase{"", "0", "ERROR: Counter Value Invalid. Repair Order Counter is Empty."},
        RefusalCase{"10", " ", "ERROR: Counter Value Invalid. Rental Agreement Counter is Empty."},
        RefusalCase{"abc", "200", "ERROR: Counter Value Invalid. Invalid Number: abc"},
        RefusalCase{"12AB", "200", "ERROR: Counter Value Invalid. Invalid Number: 12AB"},
        RefusalCase{"0", "200", "ERROR: Counter Value Invalid. Repair Order Counter is 0"},
        RefusalCase{"10", "0", "ERROR: Counter Value Invalid. Rental Agreement Counter is 0"},
        RefusalCase{"9", "100",
                    "ERROR: Counter Value Invalid. Repair Order Number: 9\r\n is linked to an existing Repair Order"},
        RefusalCase{
            "12", "100",
            "ERROR: Counter Value Invalid. Rental Agreement Number: 100\r\n is linked to an existing Rental Agreement"},
        RefusalCase{
            "7", "200",
            "ERROR: Counter Value Invalid. Repair Order Counter must be greater than the highest Repair Order Number: 9"},
        RefusalCase{"1E10", "200",
                    "ERROR: Counter Value Invalid. Repair Order Counter must be a Whole Number from 1 to 9999999."},
        RefusalCase{"-5", "200",
                    "ERROR: Counter Value Invalid. Repair Order Counter must be a Whole Number from 1 to 9999999."}));

TEST_F(CounterReset, AfterARefusalACorrectedValueIsTaken)
{
    agreement("100");
    open();
    enter("5", "100");
    d.answer(vbOK, "Cannot Update",
             "ERROR: Counter Value Invalid. Rental Agreement Number: 100\r\n is linked to an existing Rental Agreement");
    d.click("cmdUpdate");
    EXPECT_TRUE(win->isLoaded());
    d.type("txtRGTRANO", "101");
    d.answer(vbOK, "Update Complete");
    d.answer(vbNo, "Refresh Option");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(counters(), QList<int>({5, 101}));
    EXPECT_FALSE(win->isLoaded());
}

// Another user numbers a repair order just before the counters are written, taking the number
// proposed: the reset's write, its checks judged again inside it, holds the file until it is done
// (their numbering waits for it, no engine's number shown), and their order then takes the number
// the reset set.
TEST_F(CounterReset, AnOrderNumberedJustBeforeTheWriteWaitsForTheReset)
{
    addRow(rgt(), "RGTCOUNTERS", {{"RGTRONO", Value::longValue(5)}, {"RGTRANO", Value::longValue(1)}});
    order("7");
    open();
    EXPECT_EQ(d.text("txtRGTRONO"), "      8");
    const rt::test::OtherUser other(rgt());
    const auto theyNumber = [&] {
        other.add("RGTROLIST", {{"RGTRONO", "8"}});
        other.change("RGTCOUNTERS", rt::test::RowAt::first(), "RGTRONO", Value::longValue(9));
    };
    bool waited = false;
    {
        rt::test::LockInjector injector;
        other.beforeWrite(injector, 1, [&] {
            try {
                theyNumber();
            } catch (const rt::db::Error&) {
                waited = true;
            }
        });
        d.answer(vbOK, "Update Complete", "Counters Have Been Reset");
        d.answer(vbNo, "Refresh Option", "Refresh Counters in Repair Order and Rental Agreement Tables?");
        d.click("cmdUpdate");
        d.settle();
    }
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(counters(), QList<int>({8, 1}));
    theyNumber();
    EXPECT_EQ(counters(), QList<int>({9, 1}));
}

// Another user numbers a repair order with the number typed after the reset's checks passed, just
// before its write begins: the checks, judged again inside the write, refuse it in their own words,
// and nothing is written.
TEST_F(CounterReset, AnOrderNumberedBetweenTheChecksAndTheWriteIsRefusedInTheChecksWords)
{
    addRow(rgt(), "RGTCOUNTERS", {{"RGTRONO", Value::longValue(5)}, {"RGTRANO", Value::longValue(1)}});
    order("7");
    open();
    EXPECT_EQ(d.text("txtRGTRONO"), "      8");
    const rt::test::OtherUser other(rgt());
    rt::test::LockInjector injector;
    other.beforeTransaction(injector, 1, [&] { other.add("RGTROLIST", {{"RGTRONO", "8"}}); });
    d.answer(vbOK, "Cannot Update",
             "ERROR: Counter Value Invalid. Repair Order Number: 8\r\n is linked to an existing Repair Order");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(d.visible("cmdUpdate"));   // a corrected value can be tried
    EXPECT_EQ(d.text("txtRGTRONO"), "      8");
    EXPECT_EQ(counters(), QList<int>({5, 1}));
    EXPECT_EQ(rowsOf(rgt(), "RGTROLIST").size(), 2);
}

// Another user raises the agreement counter while the window is open and our user changes only the
// order counter: the Update is refused naming theirs and writes nothing, so their 50 stays; Update
// again, told, sets what our user typed and keeps theirs, which the box they left alone now shows.
TEST_F(CounterReset, ACounterAnotherUserRaisedMeanwhileIsNeverPutBackWithoutAWord)
{
    addRow(rgt(), "RGTCOUNTERS", {{"RGTRONO", Value::longValue(5)}, {"RGTRANO", Value::longValue(1)}});
    open();
    EXPECT_EQ(d.text("txtRGTRANO"), "      1");
    d.get<QLineEdit>("txtRGTRONO")->setText("20");
    rt::test::OtherUser(rgt()).change("RGTCOUNTERS", rt::test::RowAt::first(), "RGTRANO", Value::longValue(50));
    d.answer(vbOK, "Changed by Another User",
             "The Rental Agreement Counter was changed by another user since the window read it: they set it to "
             "50.\r\n\r\nThe Counters were not Reset. Check the new values and Update again to set them.");
    d.click("cmdUpdate");
    EXPECT_EQ(counters(), QList<int>({5, 50}));
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(d.text("txtRGTRONO"), "20");
    EXPECT_EQ(d.text("txtRGTRANO"), "     50");
    d.answer(vbOK, "Update Complete", "Counters Have Been Reset");
    d.answer(vbNo, "Refresh Option");
    d.click("cmdUpdate");
    EXPECT_EQ(counters(), QList<int>({20, 50}));
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(CounterReset, TheRefreshTrimsEveryStoredNumberOnce)
{
    agreement("    123");
    agreement("45");
    order("  7");
    order(" 8 ");
    open();
    enter("12", "500");
    d.answer(vbOK, "Update Complete");
    d.answer(vbYes, "Refresh Option");
    d.answer(vbOK, "Refresh Complete", "Counters Have Been Refreshed");
    d.click("cmdUpdate");
    EXPECT_EQ(counters(), QList<int>({12, 500}));
    QStringList numbers;
    for (const RowMap& r : rowsOf(rgt(), "RGTRALIST")) numbers << r["RGTRANO"].toString();
    for (const RowMap& r : rowsOf(rgt(), "RGTROLIST")) numbers << r["RGTRONO"].toString();
    EXPECT_EQ(numbers, QStringList({"123", "45", "7", "8"}));
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(CounterReset, CancelDuringTheRefreshLeavesTheTableInHandAsItWas)
{
    agreement(" 1");
    agreement(" 2");
    order(" 3");
    open();
    d.onDoEvents([&](int count) {
        if (count != 1) return;
        win->unload();   // refused while the refresh runs
        EXPECT_TRUE(win->isLoaded());
        d.click("cmdCancel");
    });
    d.answer(vbOK, "Update Complete");
    d.answer(vbYes, "Refresh Option");
    d.answer(vbOK, "Refresh Incomplete",
             lines({"Refresh Canceled.", "Rental Agreement Numbers Have Not Been Refreshed.",
                    "Repair Order Numbers Have Not Been Refreshed."}));
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    QStringList numbers;
    for (const RowMap& r : rowsOf(rgt(), "RGTRALIST")) numbers << r["RGTRANO"].toString();
    for (const RowMap& r : rowsOf(rgt(), "RGTROLIST")) numbers << r["RGTRONO"].toString();
    EXPECT_EQ(numbers, QStringList({" 1", " 2", " 3"}));
    EXPECT_EQ(counters(), QList<int>({4, 3}));
}

// Another user deletes an agreement just before the refresh begins: it is simply gone, and the
// refresh rewrites the rows that stand.
TEST_F(CounterReset, AnAgreementDeletedJustBeforeTheRefreshIsSimplyGone)
{
    agreement(" 1");
    agreement(" 2");
    agreement(" 3");
    order(" 4");
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeTransaction(injector, 2,
                            [&] { other.remove("RGTRALIST", rt::test::RowAt::where("RGTRANO", Value(" 2"))); });
    enter("5", "4");
    d.answer(vbOK, "Update Complete").answer(vbYes, "Refresh Option");
    d.answer(vbOK, "Refresh Complete", "Counters Have Been Refreshed");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    QStringList numbers;
    for (const RowMap& r : rowsOf(rgt(), "RGTRALIST")) numbers << r["RGTRANO"].toString();
    for (const RowMap& r : rowsOf(rgt(), "RGTROLIST")) numbers << r["RGTRONO"].toString();
    EXPECT_EQ(numbers, QStringList({"1", "3", "4"}));
}

// Another tool stores an order number past its size after the counters are reset: the orders'
// refresh fails in its own words naming the table, the row and the field, nothing of it is
// changed (the agreements, refreshed before, stay so, as the closing box says) and the value
// stays as stored.
TEST_F(CounterReset, AnOrderNumberThatDoesNotReadFailsItsRefreshWithNothingOfItChanged)
{
    agreement(" 1");
    order(" 2");
    order(" 3");
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeTransaction(injector, 3, [&] {
        ASSERT_EQ(rt::test::writeAsOtherTool(rgt(), "UPDATE \"RGTROLIST\" SET \"RGTRONO\"='200-TOO-LONG' WHERE "
                                                    "\"RGTRONO\"=' 3'"),
                  QString());
    });
    enter("5", "4");
    d.answer(vbOK, "Update Complete").answer(vbYes, "Refresh Option");
    d.answer(vbOK, "Cannot Refresh Counters");
    d.answer(vbOK, "Refresh Incomplete",
             lines({"Refresh Failed.", "Rental Agreement Numbers Have Been Refreshed.",
                    "Repair Order Numbers Have Not Been Refreshed."}));
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const QString failure = d.boxes()[d.boxes().size() - 2].text;
    EXPECT_TRUE(failure.startsWith("The Repair Order Numbers were not Refreshed.\r\n")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("field 'RGTRONO' of table 'RGTROLIST'")) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith("Nothing was Changed.")) << failure.toStdString();
    EXPECT_EQ(rowsOf(rgt(), "RGTRALIST")[0]["RGTRANO"].toString(), "1");
    auto ws = rt::db::Workspace::create("wksTEST");
    EXPECT_EQ(ws.openDatabase(rgt()).openRecordset("RGTROLIST")["RGTRONO"].value().toString(), " 2");
    ws.close();
    EXPECT_EQ(rt::test::readFailure(rgt(), "RGTROLIST", "RGTRONO", 1), rt::db::errc::FieldTooSmall);
}

// Another tool stores an order number past its size just before the counters are written: the
// checks, judged again inside the write, cannot read it; the reset fails in its own words naming
// the table, the row and the field, and nothing is written.
TEST_F(CounterReset, AnOrderNumberThatDoesNotReadInsideTheWriteFailsTheResetInItsWords)
{
    addRow(rgt(), "RGTCOUNTERS", {{"RGTRONO", Value::longValue(5)}, {"RGTRANO", Value::longValue(1)}});
    order("7");
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    other.beforeTransaction(injector, 1, [&] {
        ASSERT_EQ(rt::test::writeAsOtherTool(rgt(), "UPDATE \"RGTROLIST\" SET \"RGTRONO\"='200-TOO-LONG'"), QString());
    });
    d.answer(vbOK, "Cannot Reset Counters");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const QString text = d.lastBox().text;
    EXPECT_TRUE(text.startsWith("The Counters were not Reset.\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("field 'RGTRONO' of table 'RGTROLIST'")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Nothing was Changed.")) << text.toStdString();
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(counters(), QList<int>({5, 1}));
}

}   // namespace
