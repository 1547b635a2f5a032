// The repair-order invoice register driven as a user would: where it opens and how it pages, the
// checks of its entry line, Add and Delete, gathering the uninvoiced orders, tags and statuses.

#include "roinvoice_fixture.h"

#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"

namespace repairtest {
namespace {

using namespace rt::ui;

class RoInvoiceWindowTest : public RoInvoiceTest {
protected:
    // Add, then the entry line of invoice B1 of company 1, job 100, customer C7, dated 3/5/25.
    void addInvoiceB1()
    {
        // Nothing is saved here: the caller clicks Update, after setting up whatever should get in
        // the way of the save. The number and customer are typed in small letters and the job
        // without padding, as the stored row must still read B1 and three blanks before 100.
        d.key(vbKeyA);
        retype("txtINVNO", QStringLiteral("b1"));
        retype("txtCONO", QStringLiteral("1"));
        retype("txtJOBNO", QStringLiteral("100"));
        retype("txtCUSNO", QStringLiteral("c7"));
        retype("txtFDATE", QStringLiteral("3/5/25"));
        // A lone blank empties the due date, which may stay blank in a saved invoice.
        retype("txtDATEDUE", QStringLiteral(" "));
    }
};

TEST_F(RoInvoiceWindowTest, FortyInvoicesOpenOnTheNewestAndPageByFifteen)
{
    for (int t = 1; t <= 40; ++t) invoice(t, QString::number(t));
    openRegister();
    // The register opens with the bar on the newest invoice in row 2, so the two before it stand
    // above: 38, 39, 40.
    EXPECT_EQ(d.text("lblINVNO", 0), QStringLiteral(" 38"));
    EXPECT_EQ(d.text("lblINVNO", 1), QStringLiteral(" 39"));
    EXPECT_EQ(d.text("lblINVNO", 2), QStringLiteral(" 40"));
    EXPECT_EQ(barRow("lblINVNO", 16), 2);
    EXPECT_EQ(d.text("lblRowStart", 3), QStringLiteral("w"));
    EXPECT_TRUE(d.text("lblINVNO", 4).trimmed().isEmpty());

    d.key(vbKeyHome);
    // Each page moves the top by 15 from Home's 1: 16, then 31. The next would be 46, past the 40
    // stored, so it stops at 40; Page Up goes back 15 to 25.
    const struct {
        int key;
        const char* top;
    } steps[] = {{vbKeyPageDown, " 16"}, {vbKeyPageDown, " 31"}, {vbKeyPageDown, " 40"}, {vbKeyPageUp, " 25"}};
    for (const auto& s : steps) {
        d.key(s.key);
        EXPECT_EQ(d.text("lblINVNO", 0), QString::fromLatin1(s.top));
        EXPECT_EQ(barRow("lblINVNO", 16), 0) << s.top;
        if (QLatin1String(s.top) == QLatin1String(" 40")) EXPECT_EQ(d.text("lblRowStart", 1), QStringLiteral("w"));
    }
}

TEST_F(RoInvoiceWindowTest, FewInvoicesStandFromRowZeroWithTheEmptyRowBelow)
{
    // The bar starts on the newest invoice: row 0 for one, row 1 for two. With none, it stands on
    // the empty row 0.
    const struct {
        int invoices;
        int bar;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}};
    // Kept across the cases, so each adds just the invoices still lacking: none, one, then one
    // more.
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoices);
        for (; added < c.invoices; ++added) invoice(added + 1, QStringLiteral("N%1").arg(added + 1));
        openRegister();
        EXPECT_EQ(barRow("lblINVNO", 16), c.bar);
        // The empty row follows the last invoice. Its mark is } when the bar is on it, which of
        // these cases happens with no invoices, and w otherwise.
        EXPECT_EQ(d.text("lblRowStart", c.invoices), c.invoices == c.bar ? QStringLiteral("}") : QStringLiteral("w"));
        // Nothing to open on the empty row.
        d.key(vbKeyEnd);
        d.key(vbKeyDown);
        d.key(vbKeySpace);
        d.click("cmdCredits");
        EXPECT_EQ(reg->editMode(), RecordMode::View);
        d.closeWindows();
        reg.reset();
    }
}

TEST_F(RoInvoiceWindowTest, RowsShowTheCustomerTheAmountAndOpenForABlankStatus)
{
    // The three rows cover a known customer, no customer (tag 0) and tag 44, for which no customer
    // is found: the cells show the name, blanks or question marks.
    invoice(1, "A1", {{"AMOUNT", 0.0}});
    invoice(2, "A2", {{"CUSTAG", i32(0)}, {"AMOUNT", 1234.5}, {"INVSTATUS", "Mailed"}});
    invoice(3, "A3", {{"CUSTAG", i32(44)}, {"AMOUNT", 0.5}});
    openRegister();
    const struct {
        int row;
        const char *cusNo, *cusName, *amount, *status;
    } cases[] = {
        {0, " C7", " Seven Paving", ".00 ", "Open"},
        {1, "", "", "1,234.50 ", "Mailed"},
        {2, " ???????", " ????????????????????", ".50 ", "Open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Trimmed first, as a cell without a customer may hold blanks; a cell with text is then
        // compared again with its leading space.
        EXPECT_EQ(d.text("lblCUSNO", c.row).trimmed(), QString::fromLatin1(c.cusNo).trimmed());
        if (*c.cusNo) EXPECT_EQ(d.text("lblCUSNO", c.row), QString::fromLatin1(c.cusNo));
        EXPECT_EQ(d.text("lblCUSNAME", c.row).trimmed(), QString::fromLatin1(c.cusName).trimmed());
        if (*c.cusName) EXPECT_EQ(d.text("lblCUSNAME", c.row), QString::fromLatin1(c.cusName));
        // Amounts carry grouping, two decimals and a trailing space, and no zero before the point:
        // 0.5 shows as .50.
        EXPECT_EQ(d.text("lblAMOUNT", c.row), QString::fromLatin1(c.amount));
        EXPECT_EQ(d.text("lblINVSTATUS", c.row), QString::fromLatin1(c.status));
    }
}

TEST_F(RoInvoiceWindowTest, TheEntryLineRefusesADuplicateNumberAndBlanksTheJobOnACompanyChange)
{
    invoice(1, "A100");
    invoice(2, "A200");
    openRegister();
    d.key(vbKeyA);
    // Add offers the newest invoice's number, company and job.
    EXPECT_EQ(d.text("txtINVNO"), QStringLiteral("A200"));
    EXPECT_EQ(d.text("txtCONO"), QStringLiteral(" 1"));
    EXPECT_EQ(d.text("txtJOBNO"), QStringLiteral("   100"));
    // Typed small, the number comes out in capitals, and a100 is found to be the stored A100.
    retype("txtINVNO", QStringLiteral("a100"));
    d.focus("txtCONO");
    EXPECT_EQ(d.text("txtINVNO"), QStringLiteral("A100"));
    EXPECT_EQ(errors()->ErrorList().trimmed(), QStringLiteral("A Duplicate Invoice Number has been Detected.\r\n"
                                                              "The Invoice Number you have entered\r\n"
                                                              "already exists in another record."));
    retype("txtCONO", QStringLiteral("2"));
    d.focus("txtJOBNO");
    // Job 100 was offered for company 1, so it does not carry over to company 2.
    EXPECT_TRUE(d.text("txtJOBNO").trimmed().isEmpty());

    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    const QString listed = d.lastBox().text;
    // Update lists the errors together in one box. The customer is missing too, because Add offers
    // number, company and job but no customer.
    for (const char* message : {"A Duplicate Invoice Number", "Job Number is Empty.", "Customer Number is Empty."})
        EXPECT_TRUE(listed.contains(QLatin1String(message))) << message;
    EXPECT_EQ(reg->editMode(), RecordMode::Add);

    // Cancel drops every error, the shown and the pending; the next entry starts clean.
    d.focus("txtINVNO");
    retype("txtINVNO", QStringLiteral(" "));
    // While an entry is open, CmdExit cancels it and leaves the register open.
    d.click("CmdExit");
    EXPECT_EQ(reg->editMode(), RecordMode::View);
    d.key(vbKeyA);
    EXPECT_EQ(d.focused(), QStringLiteral("txtINVNO"));
    EXPECT_FALSE(errors()->HasErrors());
    EXPECT_FALSE(d.visible("bwErrorBox1"));
    EXPECT_EQ(rows("RGTROILIST", "RGTROINVTAG").size(), 2);
}

TEST_F(RoInvoiceWindowTest, ANumberTypedStraightAfterAddReplacesTheBlanksOffered)
{
    openRegister();
    d.key(vbKeyA);
    EXPECT_EQ(d.text("txtINVNO"), QString(15, u' '));
    // If the letters were put in among the blanks, the number would not come out as a plain B1.
    // The return ends the entry and moves on to the company.
    d.type("b1\r");
    EXPECT_EQ(d.text("txtINVNO"), QStringLiteral("B1"));
    EXPECT_EQ(d.focused(), QStringLiteral("txtCONO"));
    EXPECT_FALSE(errors()->HasErrors());
}

TEST_F(RoInvoiceWindowTest, AddWritesTheInvoiceUnderANewTagAndNoneWithoutOne)
{
    openRegister();
    addInvoiceB1();
    // While the tag counter is held no new tag can be had, so the save stops before writing an
    // invoice with no tag.
    withCounterHeld([this] {
        d.answer(vbOK, QStringLiteral("Error: qvGetNewTag"));
        d.click("cmdUpdate");
    });
    EXPECT_TRUE(rows("RGTROILIST", "RGTROINVTAG").isEmpty());
    // The entry stays open, so the next Update saves the same typing without entering it again.
    EXPECT_EQ(reg->editMode(), RecordMode::Add);

    d.click("cmdUpdate");
    const auto saved = rows("RGTROILIST", "RGTROINVTAG");
    ASSERT_EQ(saved.size(), 1);
    // 0 is what an order on no invoice carries, so an invoice must not get it as its tag.
    EXPECT_NE(saved[0]["RGTROINVTAG"].toLong(), 0);
    EXPECT_EQ(saved[0]["INVNO"].toString(), QStringLiteral("B1"));
    EXPECT_EQ(saved[0]["JOBNO"].toString(), QStringLiteral("   100"));
    EXPECT_EQ(saved[0]["CUSTAG"].toLong(), 7);
    EXPECT_EQ(saved[0]["FDATE"].toString(), QStringLiteral("03/05/2025"));
    EXPECT_EQ(saved[0]["LDATE"].toString(), QStringLiteral("20250305"));
    EXPECT_TRUE(saved[0]["DATEDUE"].toString().trimmed().isEmpty());
    EXPECT_EQ(saved[0]["ADDNAME"].toString(), QStringLiteral("tester"));
    EXPECT_EQ(d.text("lblINVNO", 0), QStringLiteral(" B1"));
    EXPECT_EQ(d.text("lblRowStart", 1), QStringLiteral("w"));
}

TEST_F(RoInvoiceWindowTest, DeleteFreesTheOrdersAndRemovesTheCreditsWithTheInvoice)
{
    invoice(1, "A1");
    invoice(2, "A2");
    // Three orders, so freeing must go on past the first; R14 and the second credit belong to
    // invoice 2 and must stay.
    for (int t : {11, 12, 13})
        order(t, QStringLiteral("R%1").arg(t), {{"RGTROINVTAG", i32(1)}, {"ROSTATUS", "Uninvoiced"}});
    order(14, "R14", {{"RGTROINVTAG", i32(2)}});
    credit(1, 5.0);
    credit(2, 7.0);
    openRegister();
    d.key(vbKeyUp);
    d.answer(vbCancel, QStringLiteral("Confirm Delete"));
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTROILIST", "RGTROINVTAG").size(), 2);
    d.answer(vbOK, QStringLiteral("Confirm Delete"),
             QStringLiteral("OK to Delete Invoice A1\r\nand Reset Related Repair Orders as Uninvoiced?"));
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTROILIST", "RGTROINVTAG").size(), 1);
    for (int t : {11, 12, 13}) {
        EXPECT_EQ(orderTagged(t)["RGTROINVTAG"].toLong(), 0) << t;
        EXPECT_EQ(orderTagged(t)["ROSTATUS"].toString(), QStringLiteral("Uninvoiced"));
    }
    EXPECT_EQ(orderTagged(14)["RGTROINVTAG"].toLong(), 2);
    const auto credits = rows("RGTROICREDITS", "RGTROICREDITS");
    ASSERT_EQ(credits.size(), 1);
    EXPECT_EQ(credits[0]["RGTROINVTAG"].toLong(), 2);
    EXPECT_EQ(d.text("lblINVNO", 0), QStringLiteral(" A2"));
}

TEST_F(RoInvoiceWindowTest, ADeleteThatCannotWriteLeavesTheInvoiceItsOrdersAndItsCredits)
{
    invoice(1, "A1");
    order(11, "R11", {{"RGTROINVTAG", i32(1)}});
    credit(1, 5.0);
    openRegister();
    // Holding the counter makes the delete fail after it was confirmed.
    withCounterHeld([this] {
        d.answer(vbOK, QStringLiteral("Confirm Delete"));
        d.answer(vbOK);
        d.key(vbKeyD);
    });
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(rows("RGTROILIST", "RGTROINVTAG").size(), 1);
    // The order and credit must still be there: an invoice kept without them would bill a wrong
    // amount.
    EXPECT_EQ(orderTagged(11)["RGTROINVTAG"].toLong(), 1);
    EXPECT_EQ(rows("RGTROICREDITS", "RGTROICREDITS").size(), 1);
    EXPECT_EQ(d.text("lblINVNO", 0), QStringLiteral(" A1"));
}

TEST_F(RoInvoiceWindowTest, DeleteRemovesTheInvoiceWhoseOrdersItFreesWhateverTheListDoesMeanwhile)
{
    for (int t = 1; t <= 20; ++t) invoice(t, QStringLiteral("A%1").arg(t));
    for (int t : {11, 12}) order(t, QStringLiteral("R%1").arg(t), {{"RGTROINVTAG", i32(2)}});
    // Invoice 17 and its order serve as the check that a delete does not strike another row than
    // the one confirmed.
    order(117, "R117", {{"RGTROINVTAG", i32(17)}});
    openRegister();
    // Were the window system given a turn, the register would read its list again in it.
    d.onDoEvents([this](int) { reg->activate(); });
    d.key(vbKeyHome);
    d.key(vbKeyDown);
    d.answer(vbOK, QStringLiteral("Confirm Delete"),
             QStringLiteral("OK to Delete Invoice A2\r\nand Reset Related Repair Orders as Uninvoiced?"));
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTROILIST", "RGTROINVTAG").size(), 19);
    // The row removed must be the one whose orders were freed; if the list moved in between,
    // another invoice could go while A2 stayed without its orders.
    EXPECT_TRUE(invoiceRow(2).isEmpty());
    EXPECT_EQ(invoiceRow(17)["INVNO"].toString(), QStringLiteral("A17"));
    for (int t : {11, 12}) EXPECT_EQ(orderTagged(t)["RGTROINVTAG"].toLong(), 0) << t;
    EXPECT_EQ(orderTagged(117)["RGTROINVTAG"].toLong(), 17);
}

TEST_F(RoInvoiceWindowTest, ADeleteRefusedAtItsLastWriteLeavesTheOrdersTiedAndTheCredits)
{
    invoice(1, "A1");
    order(11, "R11", {{"RGTROINVTAG", i32(1)}});
    credit(1, 5.0);
    openRegister();
    rt::test::LockInjector lock;
    // The order freed (1), the credit removed (2): the invoice's removal (3) fails.
    lock.failBeforeWrite(rgt(), 3);
    d.answer(vbOK, QStringLiteral("Confirm Delete"));
    d.answer(vbOK, QStringLiteral("Error During Processing"));
    d.key(vbKeyD);
    EXPECT_NE(d.lastBox().text.indexOf(QStringLiteral("3218")), -1) << d.lastBox().text.toStdString();
    EXPECT_EQ(rows("RGTROILIST", "RGTROINVTAG").size(), 1);
    // The first two writes had gone through, so the order is tied again and the credit is back
    // because the delete is undone as a whole.
    EXPECT_EQ(orderTagged(11)["RGTROINVTAG"].toLong(), 1);
    EXPECT_EQ(rows("RGTROICREDITS", "RGTROICREDITS").size(), 1);
    EXPECT_EQ(reg->editMode(), RecordMode::View);
}

TEST_F(RoInvoiceWindowTest, ANumberSavedByAnotherUserAfterTheCheckIsReportedAndNotStoredTwice)
{
    openRegister();
    addInvoiceB1();
    // The number passes its checks; another user saves it just before the new invoice is written.
    rt::test::LockInjector other;
    other.beforeWrite(rgt(), 3, [this] { invoice(50, "B1"); });   // after the tag counter's row (1, 2)
    // in the check's own words, not the engine's number
    d.answer(vbOK, QStringLiteral("Cannot Update"),
             QStringLiteral("Errors Detected: \r\n\r\nA Duplicate Invoice Number has been Detected.\r\nThe Invoice "
                            "Number you have entered\r\nalready exists in another record."));
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    // The focus goes back to the number, the field to change, and the entry stays open for it.
    EXPECT_EQ(d.focused(), QStringLiteral("txtINVNO"));
    EXPECT_EQ(rows("RGTROILIST", "RGTROINVTAG").size(), 1);
    EXPECT_EQ(reg->editMode(), RecordMode::Add);
}

TEST_F(RoInvoiceWindowTest, FindUninvoicedItemsTiesOnlyTheUninvoicedOrdersOfTheInvoicesCompanyAndJob)
{
    invoice(1, "A1");
    invoice(2, "OTHER");
    const Row uninvoiced{{"CUSTAG", i32(7)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"ROSTATUS", "Uninvoiced"}};
    // Takes the base fields that more does not name, then adds those of more, so no field is given
    // twice. With JOBNO 200 the row has customer, company and status from the base and the one job
    // 200.
    auto with = [&uninvoiced](const Row& more) {
        Row row;
        for (const auto& g : uninvoiced) {
            bool replaced = false;
            for (const auto& f : more)
                if (f.first == g.first) replaced = true;
            if (!replaced) row.push_back(g);
        }
        for (const auto& f : more) row.push_back(f);
        return row;
    };
    // Orders 21 and 23 qualify. 22 has another status, 25 another job, 24 will be on invoice 2,
    // and 26 spells the status in capitals, which does not count as Uninvoiced.
    order(21, "A", with({{"TOTAL", 100.10}}));
    order(22, "B", with({{"ROSTATUS", "Open"}}));
    order(23, "D", with({{"TOTAL", 50.0}}));
    order(24, "E", with({{"TOTAL", 9.0}}));
    order(25, "F", with({{"JOBNO", "   200"}}));
    order(26, "G", with({{"ROSTATUS", "UNINVOICED"}}));
    // D already on this invoice, E on another one.
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTROLIST"));
        rs.setIndex(QStringLiteral("RGTROTAG"));
        for (auto [tag, inv] : {std::pair{23, 1}, std::pair{24, 2}}) {
            rs.seek(QStringLiteral("="), {i32(tag)});
            rs.edit();
            rs[QStringLiteral("RGTROINVTAG")].setValue(i32(inv));
            rs.update();
        }
        ws.close();
    }
    credit(1, 25.0);
    openRegister();
    d.key(vbKeyUp);
    d.answer(vbOK, QStringLiteral("Uninvoiced Items Found"),
             QStringLiteral("Total Items Found: 2\r\n(Includes items that may have already been tied to this Invoice.)"));
    // The count is 2: order 21, tied now, and 23, which was on this invoice already.
    d.click("cmdFindUninvoiced");
    EXPECT_EQ(d.pending(), 0);
    const struct {
        int tag;
        int invoice;
    } expected[] = {{21, 1}, {22, 0}, {23, 1}, {24, 2}, {25, 0}, {26, 0}};
    for (const auto& e : expected) EXPECT_EQ(orderTagged(e.tag)["RGTROINVTAG"].toLong(), e.invoice) << e.tag;
    // 100.10 + 50.00 less the credit of 25.00.
    EXPECT_DOUBLE_EQ(invoiceRow(1)["AMOUNT"].toDouble(), 125.10);
    EXPECT_EQ(d.text("lblAMOUNT", 0), QStringLiteral("125.10 "));
    // Again: nothing new is tied, the same count and amount.
    d.answer(vbOK, QStringLiteral("Uninvoiced Items Found"));
    d.click("cmdFindUninvoiced");
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Total Items Found: 2")));
    EXPECT_DOUBLE_EQ(invoiceRow(1)["AMOUNT"].toDouble(), 125.10);
}

TEST_F(RoInvoiceWindowTest, FindUninvoicedItemsNamesTheStatusWhenOnlyOrdersOfAnotherStatusWait)
{
    invoice(1, "A1");
    // Customer, company and job fit the invoice, so the status alone keeps this order off it.
    order(21, "A", {{"CUSTAG", i32(7)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"ROSTATUS", "Open"}});
    openRegister();
    d.key(vbKeyUp);
    d.answer(vbOK, QStringLiteral("Uninvoiced Items Found"),
             QStringLiteral("Total Items Found: 0\r\n(Includes items that may have already been tied to this Invoice.)"
                            "\r\n\r\nRepair Orders of this Customer not on an Invoice: 1\r\nNone has the Status "
                            "\"Uninvoiced\". Set it with Status in Repair Orders to put the Order on an Invoice."));
    d.click("cmdFindUninvoiced");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(orderTagged(21)["RGTROINVTAG"].toLong(), 0);
}

TEST_F(RoInvoiceWindowTest, TagMovesDownAndABatchStatusChangeClearsTheTags)
{
    invoice(1, "A1");
    invoice(2, "A2");
    invoice(3, "A3", {{"INVSTATUS", "Closed"}});
    openRegister();
    d.key(vbKeyHome);
    // T tags A1 and moves the bar to A2 by itself, so one more Down is needed to skip it and tag
    // A3.
    d.key(vbKeyT);
    EXPECT_EQ(barRow("lblINVNO", 16), 1);
    EXPECT_EQ(d.backColor("lblINVNO", 0), RGB(0, 255, 0));
    d.key(vbKeyDown);
    d.key(vbKeyT);
    // The invoice status chooser: "Pending" and Use Colors.
    d.onModal(
        [this](QWidget&) {
            // The handler runs while the chooser is up, so it is set before the button that opens
            // it is clicked.
            d.click("optINVSTATUS", 1);
            d.click("ckbUSECOLORS");
            d.click("cmdOK");
        },
        QStringLiteral("frmRGTROI03"));
    d.click("cmdInvStatus");
    EXPECT_EQ(invoiceRow(1)["INVSTATUS"].toString(), QStringLiteral("Pending"));
    // A2 was not tagged, so it keeps its blank status; A3 goes from Closed to Pending.
    EXPECT_TRUE(invoiceRow(2)["INVSTATUS"].toString().trimmed().isEmpty());
    EXPECT_EQ(invoiceRow(3)["INVSTATUS"].toString(), QStringLiteral("Pending"));
    EXPECT_TRUE(rt::test::rowsOf(userDb(), QStringLiteral("TAGLIST")).isEmpty());
    // The choice of colors is stored in the settings, and the shown rows take it at once: one
    // color for Pending, another for the blank status.
    EXPECT_EQ(settings()["USESTATUSCOLORS"].toInteger(), 1);
    EXPECT_EQ(d.backColor("lblINVSTATUS", 0), RGB(255, 192, 128));
    EXPECT_EQ(d.backColor("lblINVSTATUS", 1), RGB(255, 255, 128));
}

// Another user changes a field the entry line writes though no box shows it as such (the invoice
// date's key, which every save of the date writes with it): the save is refused naming it, and
// the second Update keeps their key beside the typing.
TEST_F(RoInvoiceWindowTest, AnInvoiceDateKeyChangedByAnotherUserRefusesTheSave)
{
    invoice(1, "A100", {{"FDATE", "03/01/2025"}, {"LDATE", "20250301"}, {"DATEDUE", "03/31/2025"}});
    openRegister();
    d.key(vbKeyE);
    retype("txtDATEDUE", QStringLiteral("04/30/2025"));
    // Their change comes after Edit has read the invoice and before Update. LDATE moves to
    // 20250302 while FDATE stays 03/01/2025, so the key alone differs.
    they().change(QStringLiteral("RGTROILIST"), rt::test::RowAt::first(), QStringLiteral("LDATE"), Value("20250302"));
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.contains(QStringLiteral("they changed Invoice Date.")))
        << d.boxes()[0].text.toStdString();
    EXPECT_EQ(d.text("txtDATEDUE"), QStringLiteral("04/30/2025"));
    // The refusal writes nothing: the new due date is still in the box and not in the row.
    EXPECT_EQ(invoiceRow(1)["DATEDUE"].toString(), QStringLiteral("03/31/2025"));
    d.clearBoxes();
    // Once the change has been reported, the same typing is accepted, and the save leaves LDATE as
    // the other user set it.
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(invoiceRow(1)["DATEDUE"].toString(), QStringLiteral("04/30/2025"));
    EXPECT_EQ(invoiceRow(1)["LDATE"].toString(), QStringLiteral("20250302"));
}

}   // namespace
}   // namespace repairtest
