// The repair-order list, driven as a user would: where it opens, paging, the column scroll,
// filters, tags and the status change, and the refusals of Edit and Delete.

#include "repairorder_fixture.h"

#include "repair/frmRGTRO01.h"
#include "repair/frmRGTRO07.h"
#include "repair/frmRGTRO09.h"
#include "repair/frmRGTRO10.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/strippictures.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

using namespace repairtest;
using namespace rt::ui;

namespace {

class RepairOrdersTest : public RepairOrderTest {
protected:
    std::unique_ptr<frmRGTRO01> list;

    void open()
    {
        list = showOrderRegister();
    }
    void TearDown() override
    {
        if (list && list->isLoaded()) list->unload();
        RepairOrderTest::TearDown();
    }
    QString number(int row) const { return d.text("lblRGTRONO", row).trimmed(); }
    QString mark(int row) const { return d.text("lblRowStart", row); }
    int bar() const
    {
        for (int r = 0; r < 16; ++r)
            if (mark(r) == "}") return r;
        return -1;
    }
    int endRow() const
    {
        for (int r = 0; r < 16; ++r)
            if (mark(r) == "w") return r;
        return -1;
    }
    // Orders 1000 to 1000 + count - 1: their text order is their number order.
    void numbered(int count) const
    {
        for (int i = 0; i < count; ++i) order(i + 1, QString::number(1000 + i));
    }
    void find(const QString& text)
    {
        d.onModal(
            [this, text](QWidget&) {
                d.type("txtFind", text);
                d.click("cmdFind");
            },
            "frmRGTRO10");
        d.click("cmdFind");
    }
    QStringList tags() const
    {
        QStringList l;
        for (const RowMap& r : rt::test::rowsOf(userDb(), QStringLiteral("TAGLIST"), QStringLiteral("TAGLIST")))
            l << QString::number(r["DBTAG"].toLong()) + ":" + r["ITEMCODE"].toString() + ":" +
                     QString::number(r["ITEMTAG"].toLong());
        return l;
    }
};

TEST_F(RepairOrdersTest, OpensOnTheLastThreeOrdersInTextOrder)
{
    for (int i = 1; i <= 20; ++i) order(i, QString::number(i));
    open();
    // "10" to "19" and "20" sort between "1" and "3": the last three are 7, 8 and 9.
    EXPECT_EQ(number(0), "7");
    EXPECT_EQ(number(1), "8");
    EXPECT_EQ(number(2), "9");
    EXPECT_EQ(bar(), 2);
    EXPECT_EQ(endRow(), 3);
    EXPECT_EQ(number(4), "");
    d.key(vbKeyHome);
    EXPECT_EQ(number(0), "1");
    EXPECT_EQ(number(1), "10");
    EXPECT_EQ(number(2), "11");
}

TEST_F(RepairOrdersTest, OpensOnTheOrderLeftLastTime)
{
    numbered(20);
    open();
    find("1005");
    ASSERT_EQ(rt::test::rowsOf(userDb(), QStringLiteral("WINLIST"), QStringLiteral("WINLIST")).size(), 1);
    list->unload();
    EXPECT_EQ(settings()["LASTACTIVEROTAG"].toLong(), 6);
    EXPECT_TRUE(rt::test::rowsOf(userDb(), QStringLiteral("WINLIST"), QStringLiteral("WINLIST")).isEmpty())
        << "the window's row stayed after it closed";
    EXPECT_TRUE(d.boxes().isEmpty());
    open();
    EXPECT_EQ(number(0), "1005");
    EXPECT_EQ(number(1), "1006");
    EXPECT_EQ(bar(), 0);
}

TEST_F(RepairOrdersTest, PagesFifteenOrdersAtATime)
{
    numbered(100);
    open();
    find("1079");   // the 80th on row 0
    for (int i = 0; i < 10; ++i) d.key(vbKeyDown);
    EXPECT_EQ(bar(), 10);
    EXPECT_EQ(number(10), "1089");
    d.key(vbKeyPageDown);
    EXPECT_EQ(number(0), "1094");
    EXPECT_EQ(bar(), 5);
    EXPECT_EQ(number(5), "1099");
    EXPECT_EQ(endRow(), 6);
    d.key(vbKeyDown);   // onto the end row
    EXPECT_EQ(bar(), 6);
    d.key(vbKeyPageUp);
    EXPECT_EQ(number(0), "1079");
    EXPECT_EQ(bar(), 5);
    EXPECT_EQ(number(5), "1084");
    d.key(vbKeyPageDown);
    d.key(vbKeyPageDown);
    EXPECT_EQ(number(0), "1099");
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(endRow(), 1);
}

// The strip reads as a scroll bar (arrows at both ends, the tall action button between): the thumb
// on the action button shows where the page stands in the whole list, at the end when the list
// opens on its last orders, and moves as the user pages; so too in a filtered list.
TEST_F(RepairOrdersTest, TheStripsThumbShowsWhereThePageStandsInTheList)
{
    for (int i = 0; i < 40; ++i)
        order(i + 1, QString::number(1000 + i), {{"ROSTATUS", i % 2 == 0 ? "Pending" : "Open"}});
    open();
    auto* action = d.get<QPushButton>("cmdQVBACTION");
    ASSERT_TRUE(action);
    auto place = [&] { return rt::ui::stripPlace(action).value_or(rt::ui::StripPlace{-1, -1, -1}); };
    auto thumb = [&] { return rt::ui::stripThumb(action); };
    const QRect trough = action->rect().adjusted(2, 2, -2, -2);
    auto atEnd = [&] {
        const rt::ui::StripPlace p = place();
        return p.first + p.shown == p.total && thumb().bottom() == trough.bottom();
    };
    EXPECT_EQ(number(2), "1039");
    // 40 orders and the end row, 16 rows a page
    EXPECT_EQ(place().total, 41);
    EXPECT_EQ(place().shown, 16);
    EXPECT_TRUE(atEnd());
    EXPECT_LT(thumb().height(), trough.height() / 2);
    const QRect opened = thumb();
    d.key(vbKeyPageUp);
    EXPECT_EQ(number(0), "1022");
    EXPECT_EQ(place().first, 22);
    EXPECT_LT(thumb().top(), opened.top());
    EXPECT_FALSE(atEnd());
    d.key(vbKeyHome);
    EXPECT_EQ(place().first, 0);
    EXPECT_EQ(thumb().top(), trough.top());
    for (int i = 0; i < 16; ++i) d.key(vbKeyDown);   // the page moves down one row
    EXPECT_EQ(number(0), "1001");
    EXPECT_EQ(place().first, 1);
    d.key(vbKeyUp);
    d.key(vbKeyPageDown);
    EXPECT_EQ(number(0), "1016");
    EXPECT_EQ(place().first, 16);
    d.key(vbKeyEnd);
    EXPECT_TRUE(atEnd());

    // The pending orders only: 20 and the end row.
    d.key(vbKeyHome);
    d.click("cmdFilterbyROStatus");
    EXPECT_EQ(number(0), "1000");
    EXPECT_EQ(number(1), "1002");
    EXPECT_EQ(place().first, 0);
    EXPECT_EQ(place().total, 21);
    d.key(vbKeyPageDown);
    EXPECT_EQ(number(0), "1030");
    EXPECT_EQ(place().first, 5);   // its last 5 orders and the end row end the list
    EXPECT_TRUE(atEnd());
    d.key(vbKeyPageUp);
    EXPECT_EQ(place().first, 0);
    EXPECT_EQ(thumb().top(), trough.top());
}

// A list shorter than a page, opened on its last three orders: the two above the page keep their
// share of the trough, and the thumb fills it only once the page shows every order.
TEST_F(RepairOrdersTest, TheThumbOfAShortListShowsTheOrdersAboveThePage)
{
    for (int i = 1; i <= 5; ++i) order(i, QString::number(1100 + i));
    open();
    auto* action = d.get<QPushButton>("cmdQVBACTION");
    ASSERT_TRUE(action);
    auto place = [&] { return rt::ui::stripPlace(action).value_or(rt::ui::StripPlace{-1, -1, -1}); };
    const QRect trough = action->rect().adjusted(2, 2, -2, -2);
    ASSERT_EQ(number(0), "1103");
    ASSERT_EQ(number(2), "1105");
    EXPECT_EQ(place(), (rt::ui::StripPlace{2, 16, 18}));
    EXPECT_GT(rt::ui::stripThumb(action).top(), trough.top());
    EXPECT_EQ(rt::ui::stripThumb(action).bottom(), trough.bottom());
    d.key(vbKeyHome);
    EXPECT_EQ(number(0), "1101");
    EXPECT_EQ(place(), (rt::ui::StripPlace{0, 16, 16}));
    EXPECT_EQ(rt::ui::stripThumb(action), trough);
}

// A long list: its count comes from the table, the page's place from the walks near its ends and,
// deep inside, from the index alone.
TEST_F(RepairOrdersTest, TheThumbOfALongListKeepsItsPlace)
{
    numbered(1200);
    open();
    auto* action = d.get<QPushButton>("cmdQVBACTION");
    ASSERT_TRUE(action);
    auto place = [&] { return rt::ui::stripPlace(action).value_or(rt::ui::StripPlace{-1, -1, -1}); };
    EXPECT_EQ(place(), (rt::ui::StripPlace{1201 - 16, 16, 1201}));
    d.key(vbKeyPageUp);
    EXPECT_EQ(number(0), "2182");
    EXPECT_EQ(place().first, 1182);
    find("1600");
    EXPECT_EQ(number(0), "1600");
    EXPECT_EQ(place().first, 600);
    d.key(vbKeyPageDown);
    EXPECT_EQ(place().first, 615);
    d.key(vbKeyHome);
    EXPECT_EQ(place().first, 0);
    find("1003");
    EXPECT_EQ(place().first, 3);
}

// What another user changes between two pages shows on the next page: a customer's number and
// name, a type, and the order's own fields, read again for every page.
TEST_F(RepairOrdersTest, AnotherUsersChangesShowAtTheNextPage)
{
    add("CUSTOMERS", {{"CUSTAG", i32(5)}, {"CUSNO", "C5"}, {"Name", "Alder Rentals"}});
    add("ROTYPES", {{"ROTTAG", i32(7)}, {"ROTYPE", "R"}});
    for (int i = 0; i < 40; ++i)
        order(i + 1, QString::number(1000 + i), {{"CUSTAG", i32(5)}, {"ROTTAG", i32(7)}, {"UNITNO", "U1"}});
    open();
    d.key(vbKeyHome);
    EXPECT_EQ(d.text("lblCUSNAME", 0), " Alder Rentals");
    d.key(vbKeyPageDown);
    EXPECT_EQ(number(0), "1015");
    EXPECT_EQ(d.text("lblCUSNO", 0), " C5");
    EXPECT_EQ(d.text("lblCUSNAME", 0), " Alder Rentals");
    EXPECT_EQ(d.text("lblROTYPE", 0), " R");
    EXPECT_EQ(d.text("lblUNITNO", 0), " U1");

    struct Change {
        const char* table;
        const char* index;
        const char* field;
        const char* value;
        const char* cell;
        const char* shown;
    };
    const Change changes[] = {{"CUSTOMERS", "CUSTAG", "Name", "Birch Hire", "lblCUSNAME", " Birch Hire"},
                              {"CUSTOMERS", "CUSTAG", "CUSNO", "C55", "lblCUSNO", " C55"},
                              {"ROTYPES", "ROTTAG", "ROTYPE", "S", "lblROTYPE", " S"},
                              {"RGTROLIST", "RGTRONO", "UNITNO", "U2", "lblUNITNO", " U2"}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.field);
        // Another user writes every row of the table in a session of its own.
        they().changeEvery(QString::fromLatin1(c.table),
                           {{QString::fromLatin1(c.field), Value(QString::fromLatin1(c.value))}},
                           QString::fromLatin1(c.index));
        d.key(vbKeyPageUp);
        EXPECT_EQ(number(0), "1000");
        EXPECT_EQ(d.text(QLatin1String(c.cell), 0), QString::fromLatin1(c.shown));
        EXPECT_EQ(d.text(QLatin1String(c.cell), 15), QString::fromLatin1(c.shown));
        d.key(vbKeyPageDown);
    }
    EXPECT_EQ(d.pending(), 0);
}

// Every cell of a row as its fields read: Nulls, empty texts, customers that are missing or
// unnamed, a long name and instructions, drawn on empty cells and again over other rows' cells.
TEST_F(RepairOrdersTest, RowsShowNullsEmptyTextsAndMissingCustomersAsTheyRead)
{
    add("CUSTOMERS", {{"CUSTAG", i32(5)}, {"CUSNO", "C5"}, {"Name", "Alder Rentals"}});
    add("CUSTOMERS", {{"CUSTAG", i32(6)}});
    add("CUSTOMERS", {{"CUSTAG", i32(8)}, {"CUSNO", ""}, {"Name", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"}});
    order(
        1, "1000",
        {{"CUSTAG", i32(5)}, {"UNITNO", "U1"}, {"CONO", i16(3)}, {"JOBNO", "J1"}, {"INSTRUCTIONS", "Fix it\r\nthen test"}});
    order(2, "1001", {{"CUSTAG", i32(6)}});
    order(3, "1002", {{"CUSTAG", i32(8)}, {"UNITNO", ""}, {"CONO", i16(12)}});
    order(4, "1003", {{"CUSTAG", i32(9)}});
    order(5, "1004");
    const QString blanks50(50, u' ');
    struct Cells {
        const char* number;
        QString cusNo, cusName, unitNo, coNo, jobNo, instructions;
    };
    const Cells rows[] = {
        {"1000", " C5", " Alder Rentals", " U1", " 3", "J1", " Fix it"},
        {"1001", " " + QString(7, u' '), " " + QString(26, u' '), " " + QString(10, u' '), " 0", QString(8, u' '),
         " " + blanks50},
        {"1002", " ", " ABCDEFGHIJKLMNOPQRSTUVWXYZ", " ", "12", QString(8, u' '), " " + blanks50},
        {"1003", " ", " ", " " + QString(10, u' '), " 0", QString(8, u' '), " " + blanks50},
        {"1004", " ", " ", " " + QString(10, u' '), " 0", QString(8, u' '), " " + blanks50},
    };
    open();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        d.key(vbKeyEnd);   // the last order on row 0 first, so that the rows are drawn over others
        d.key(vbKeyHome);
        for (int r = 0; r < 5; ++r) {
            const Cells& c = rows[r];
            SCOPED_TRACE(c.number);
            EXPECT_EQ(number(r), c.number);
            EXPECT_EQ(d.text("lblCUSNO", r), c.cusNo);
            EXPECT_EQ(d.text("lblCUSNAME", r), c.cusName);
            EXPECT_EQ(d.text("lblUNITNO", r), c.unitNo);
            EXPECT_EQ(d.text("lblCONO", r), c.coNo);
            EXPECT_EQ(d.text("lblJOBNO", r), c.jobNo);
            EXPECT_EQ(d.text("lblSHORTINST", r), c.instructions);
        }
    }
}

TEST_F(RepairOrdersTest, TheColumnScrollHidesWholeColumns)
{
    numbered(3);
    open();
    auto* scroll = d.get<QScrollBar>("HScroll1");
    scroll->setValue(4500);
    d.settle();
    EXPECT_EQ(scroll->value(), 5000);
    EXPECT_FALSE(d.visible("lblHCUSNAME"));
    EXPECT_FALSE(d.visible("lblCUSNAME", 0));
    EXPECT_TRUE(d.visible("lblHINVNO"));
    scroll->setValue(2500);
    d.settle();
    EXPECT_EQ(scroll->value(), 2000);
    EXPECT_TRUE(d.visible("lblHFDATE"));
    EXPECT_FALSE(d.visible("lblHROTYPE"));
    d.focus("hsbMAIN");
    d.key(vbKeyLeft);
    d.key(vbKeyLeft);
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_TRUE(d.visible("lblHRGTRONO"));
    for (int i = 0; i < 15; ++i) d.key(vbKeyRight);
    EXPECT_EQ(scroll->value(), 14000);
    EXPECT_TRUE(d.visible("lblHSHORTINST"));
    EXPECT_FALSE(d.visible("lblHJOBNO"));
}

TEST_F(RepairOrdersTest, FiltersByStatusAndTypeAndTurnsOff)
{
    add("ROTYPES", {{"ROTTAG", i32(7)}, {"ROTYPE", "R"}});
    order(1, "1001", {{"ROSTATUS", "Pending"}, {"ROTTAG", i32(7)}});
    order(2, "1002");
    order(3, "1003", {{"ROSTATUS", "Pending"}});
    order(4, "1004");
    open();
    EXPECT_EQ(number(2), "1004");
    d.key(vbKeyHome);
    d.click("cmdFilterbyROStatus");
    EXPECT_TRUE(d.visible("lblFilterMode"));
    EXPECT_EQ(d.text("lblFilterMode"), "by R/O Status");
    EXPECT_EQ(number(0), "1001");
    EXPECT_EQ(number(1), "1003");
    EXPECT_EQ(endRow(), 2);
    d.click("cmdFilterbyROType");   // switches straight to the type of the current order
    EXPECT_EQ(d.text("lblFilterMode"), "by R/O Type");
    EXPECT_EQ(number(0), "1001");
    EXPECT_EQ(d.text("lblROTYPE", 0), " R");
    EXPECT_EQ(endRow(), 1);
    d.click("cmdFilterOFF");
    EXPECT_FALSE(d.visible("lblFilterMode"));
    EXPECT_EQ(number(3), "1004");
    // An order without a type cannot be filtered by type; the mode stays.
    d.key(vbKeyDown);
    d.answer(vbOK, "Invalid R/O Type", "Cannot Filter. R/O Type is Undefined for this Line Item.");
    d.click("cmdFilterbyROType");
    EXPECT_FALSE(d.visible("lblFilterMode"));
    EXPECT_EQ(list->filterMode(), 1);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(RepairOrdersTest, TagsColourRowsAndAStatusChangeReachesEveryTaggedOrder)
{
    numbered(4);
    open();
    d.key(vbKeyHome);
    d.key(vbKeyT);
    d.key(vbKeyT);
    EXPECT_EQ(bar(), 2);
    EXPECT_EQ(d.backColor("lblRGTRONO", 0), RGB(0, 255, 0));
    EXPECT_EQ(d.backColor("lblRGTRONO", 1), RGB(0, 255, 0));
    EXPECT_EQ(d.backColor("lblRGTRONO", 2), RGB(255, 255, 0));
    EXPECT_EQ(tags(), QStringList({"1:RO :1", "1:RO :2"}));
    d.key(vbKeyUp);
    EXPECT_EQ(d.backColor("lblRGTRONO", 1), RGB(0, 100, 255));

    // Tagged orders: the chooser opens on "Open"; "Closed" with colours goes to both after Yes.
    d.onModal(
        [this](QWidget&) {
            EXPECT_TRUE(d.get<OptionButton>("optStatus", 0)->value());
            d.click("optStatus", 3);
            d.click("ckbUSECOLORS");
            d.click("cmdOK");
        },
        "frmRGTRO07");
    d.answer(vbYes, "Confirm Status Update", "OK to Change the Status of All Tagged Repair Orders?");
    d.click("cmdStatus");
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), "Closed");
    EXPECT_EQ(orderTagged(2)["ROSTATUS"].toString(), "Closed");
    EXPECT_EQ(orderTagged(3)["ROSTATUS"].toString(), "Open");
    EXPECT_EQ(settings()["USESTATUSCOLORS"].toLong(), 1);
    EXPECT_EQ(d.text("lblROSTATUS", 0), "Closed");
    EXPECT_EQ(d.backColor("lblROSTATUS", 0), frmRGTRO07::statusColour(3));
    EXPECT_EQ(d.backColor("lblROSTATUS", 2), frmRGTRO07::statusColour(0));

    d.click("cmdClearTags");
    EXPECT_TRUE(tags().isEmpty());
    EXPECT_EQ(d.backColor("lblRGTRONO", 0), RGB(255, 255, 255));
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(RepairOrdersTest, OneOrdersStatusAndTheCancelledChooser)
{
    order(1, "1001", {{"ROSTATUS", ""}});
    open();
    // A blank status is shown and saved as "Open".
    EXPECT_EQ(d.text("lblROSTATUS", 0), "Open");
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), "Open");
    d.onModal([this](QWidget&) { d.click("cmdCancel"); }, "frmRGTRO07");
    d.click("cmdStatus");
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), "Open");
    d.onModal(
        [this](QWidget&) {
            d.click("optStatus", 1);
            d.click("cmdOK");
        },
        "frmRGTRO07");
    d.click("cmdStatus");
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), "Pending");
    d.key(vbKeyDown);
    d.answer(vbOK, "Error Displaying Form", "Must be on a Repair Order to Change Status. ");
    d.click("cmdStatus");
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(RepairOrdersTest, LockedAndInvoicedOrdersAreRefused)
{
    order(1, "1001", {{"ROSTATUS", "Closed"}});
    order(2, "1002", {{"RGTROINVTAG", i32(5)}});
    add("RGTROILIST", {{"RGTROINVTAG", i32(5)}, {"INVNO", "INV-5"}});
    open();
    d.key(vbKeyHome);
    const QString locked = "This Repair Order Status Setting Does Not Allow Any Changes.";
    d.answer(vbOK, "Change Not Allowed", locked);
    d.key(vbKeyE);
    d.answer(vbOK, "Change Not Allowed", locked);
    d.key(vbKeyD);
    d.key(vbKeyDown);
    EXPECT_EQ(d.text("lblINVNO", 1), " INV-5");
    d.answer(vbOK, "Item is Invoiced",
             "This Item is Invoiced. Cannot Allow Delete.\r\n(The Invoice must be Voided in Order to Proceed.)");
    d.key(vbKeyD);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(orders().size(), 2);
}

TEST_F(RepairOrdersTest, AddEditAndDeleteNeedTheAccessItemViewDoesNot)
{
    refuseRO02();
    open();
    for (int key : {vbKeyA, vbKeyE, vbKeyD}) {
        d.onModal([this](QWidget&) { d.click("cmdOK"); }, "frmqvNETNoAccess");
        d.key(key);
    }
    order(1, "1001");
    d.key(vbKeyX);
    open();
    d.key(vbKeyV);
    auto* header = qobject_cast<Form*>(d.window());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name(), "frmRGTRO02");
    EXPECT_EQ(header->caption(), "Repair Order - View");
    EXPECT_EQ(d.pending(), 0);
}

// The header opened by Add tells the list the new order when it closes; Delete, the neighbour.
TEST_F(RepairOrdersTest, TheListShowsWhatTheHeaderDid)
{
    numbered(2);
    add("RGTTAGS", {{"RGTROTAG", i32(100)}});
    open();
    d.key(vbKeyA);
    auto* header = qobject_cast<Form*>(d.window());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->caption(), "Repair Order - Add");
    d.type("txtCONO", "1");
    d.type("txtJOBNO", "100");
    d.type("txtALLOCATIONNO", "A1");
    d.click("cmdUpdateExit");
    list->activate();
    d.settle();
    // Order "1" sorts before "1000".
    EXPECT_EQ(number(0), "1");
    EXPECT_EQ(bar(), 0);
    d.key(vbKeyDown);
    d.key(vbKeyD);
    d.answer(vbYes, "Confirm Delete");
    d.click("cmdUpdateExit");
    list->activate();
    d.settle();
    EXPECT_EQ(orders().size(), 2);
    EXPECT_EQ(number(1), "1001");
    EXPECT_EQ(bar(), 1);
    EXPECT_EQ(d.pending(), 0);
}

TEST(RepairOrderDialogs, SearchOptionsAndFind)
{
    rt::test::Driver d;
    for (int option = 0; option <= 6; ++option) {
        frmRGTRO09 options;
        d.onModal(
            [&](QWidget&) {
                static const char* const buttons[] = {"cmdCancel", "cmdSearchbyCustomer", "cmdRONOSearch",
                                                      "cmdSearchTDN", "cmdSearchROUNITNO", "cmdSearchROVIN",
                                                      "cmdSearchByCUSTPONO"};
                d.click(buttons[option]);
            },
            "frmRGTRO09");
        options.showModal();
        EXPECT_EQ(options.intSearchOption, option);
    }
    frmRGTRO10 find;
    d.onModal(
        [&](QWidget&) {
            d.type("txtFind", " 57 ");
            d.click("cmdFind");
        },
        "frmRGTRO10");
    find.showModal();
    EXPECT_EQ(find.strRGTRONO, "57");
    frmRGTRO10 cancelled;
    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmRGTRO10");
    cancelled.showModal();
    EXPECT_EQ(cancelled.strRGTRONO, " ");
}

}   // namespace

namespace {

// The register and its order as the program shows them: children of the main window's frame.
class RepairOrdersInTheFrame : public RepairOrderTest {
protected:
    QMainWindow frame;
    QMdiArea* mdi = new QMdiArea(&frame);
    void SetUp() override
    {
        RepairOrderTest::SetUp();
        frame.setCentralWidget(mdi);
        frame.resize(1200, 800);
        frame.show();
        rt::ui::Form::registerMdiArea(mdi);
    }
    void TearDown() override
    {
        for (QMdiSubWindow* s : mdi->subWindowList())
            if (auto* f = qobject_cast<rt::ui::Form*>(s->widget())) f->unload();
        d.settle();
        rt::ui::Form::registerMdiArea(nullptr);
        RepairOrderTest::TearDown();
    }
    frmRGTRO01* openRegister()
    {
        auto* list = new frmRGTRO01();
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        list->strUSERNAME = QStringLiteral("tester");
        list->lngDBTAG = 1;
        list->showChild();
        d.settle();
        return list;
    }
    QWidget* front() const { return mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr; }
};

// After Update Now the focus rests on Cancel; a box the update showed, or the list's own code, may
// have left the focus in the list behind (whose "&Clear Tags" shares the letter) while the order
// stays in front. Alt+C cancels the order the user sees and brings back the list.
TEST_F(RepairOrdersInTheFrame, AltCCancelsTheOrderInFrontAfterUpdateNow)
{
    order(1, "1101", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"ALLOCATIONNO", "A1"}});
    auto* list = openRegister();
    d.key(vbKeyE);
    QWidget* edit = front();
    ASSERT_NE(edit, list);
    ASSERT_EQ(edit->windowTitle(), "Repair Order - Edit");
    d.click("cmdUpdateStay");
    ASSERT_EQ(d.focused(), "cmdCancel");
    list->findChild<QWidget*>(QStringLiteral("hsbMAIN"))->setFocus();
    qobject_cast<QMdiSubWindow*>(edit->parentWidget())->raise();
    d.settle();
    d.key(vbKeyC, vbAltMask);
    EXPECT_EQ(mdi->subWindowList().size(), 1);
    EXPECT_EQ(front(), list);
}

// A status chosen on the list is written over what the list showed only. Another user's status
// while the chooser is up (one that locks the order among them) refuses the change, naming the
// order and what they stored; the list then shows theirs and the next Status offers the choice
// again, which then lands.
class StatusOverAnotherUsers : public RepairOrdersTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StatusOverAnotherUsers, WhileTheChooserIsUpIsRefusedAndTheChoiceKept)
{
    const QString theirs = QString::fromLatin1(GetParam());
    order(1, "1103");
    order(2, "1104");
    open();
    d.key(vbKeyHome);
    d.onModal(
        [&](QWidget&) {
            theySet("RGTROLIST", "RGTROTAG", 1, {{"ROSTATUS", theirs}});
            d.click("optStatus", 3);
            d.click("cmdOK");
        },
        "frmRGTRO07");
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdStatus");
    EXPECT_EQ(d.lastBox().text, "Repair Order 1103 was changed by another user since the list showed it: they "
                                "changed Status to \"" +
                                    theirs + "\".\r\n\r\nNothing was saved. The list now shows "
                                             "what they stored. Press Status again to set Closed.");
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), theirs);
    EXPECT_EQ(orderTagged(2)["ROSTATUS"].toString(), "Open");
    EXPECT_EQ(d.text("lblROSTATUS", 0), theirs);
    d.onModal(
        [this](QWidget&) {
            EXPECT_TRUE(d.get<OptionButton>("optStatus", 3)->value()) << "the choice refused is offered again";
            d.click("cmdOK");
        },
        "frmRGTRO07");
    d.click("cmdStatus");
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), "Closed");
    EXPECT_EQ(d.text("lblROSTATUS", 0), "Closed");
    EXPECT_EQ(d.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Theirs, StatusOverAnotherUsers, ::testing::Values("Pending", "Voided"));

// Every tagged order takes the status or none does: another user's change of one while the
// question is up changes none of them, the tags stay, and Status again sets them all.
TEST_F(RepairOrdersTest, ATaggedStatusChangeOverAnotherUsersChangeOfOneChangesNone)
{
    numbered(3);
    open();
    d.key(vbKeyHome);
    d.key(vbKeyT);
    d.key(vbKeyT);
    ASSERT_EQ(tags(), QStringList({"1:RO :1", "1:RO :2"}));
    d.onModal(
        [this](QWidget&) {
            d.click("optStatus", 4);
            d.click("cmdOK");
        },
        "frmRGTRO07");
    rt::test::OtherUser::atBox(d, "Confirm Status Update",
                               [this] { theySet("RGTROLIST", "RGTROTAG", 2, {{"ROSTATUS", "Closed"}}); });
    d.answer(vbYes, "Confirm Status Update", "OK to Change the Status of All Tagged Repair Orders?");
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdStatus");
    EXPECT_TRUE(d.lastBox().text.startsWith("Repair Order 1001 was changed by another user since the list showed "
                                            "it: they changed Status to \"Closed\"."))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), "Open");
    EXPECT_EQ(orderTagged(2)["ROSTATUS"].toString(), "Closed");
    EXPECT_EQ(tags(), QStringList({"1:RO :1", "1:RO :2"}));
    d.onModal(
        [this](QWidget&) {
            EXPECT_TRUE(d.get<OptionButton>("optStatus", 4)->value());
            d.click("cmdOK");
        },
        "frmRGTRO07");
    d.answer(vbYes, "Confirm Status Update", "OK to Change the Status of All Tagged Repair Orders?");
    d.click("cmdStatus");
    EXPECT_EQ(orderTagged(1)["ROSTATUS"].toString(), "Voided");
    EXPECT_EQ(orderTagged(2)["ROSTATUS"].toString(), "Voided");
    EXPECT_EQ(orderTagged(3)["ROSTATUS"].toString(), "Open");
    EXPECT_EQ(d.pending(), 0);
}

// An order another user deletes while the chooser is up is told as deleted; no other order takes
// the status (the one after it, where the bar may stand by then, among them).
class StatusOfADeletedOrder : public RepairOrdersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StatusOfADeletedOrder, IsRefusedAndTouchesNoOtherRow)
{
    const bool another = GetParam();
    order(1, "1001");
    if (another) order(2, "1002");
    open();
    d.key(vbKeyHome);
    d.onModal(
        [this](QWidget&) {
            theyDelete("RGTROLIST", "RGTROTAG", 1);
            d.click("optStatus", 3);
            d.click("cmdOK");
        },
        "frmRGTRO07");
    d.answer(vbOK, "Deleted by Another User",
             "Repair Order 1001 was deleted by another user.\r\n\r\nNothing was saved.");
    d.click("cmdStatus");
    EXPECT_EQ(orders().size(), another ? 1 : 0);
    if (another) EXPECT_EQ(orderTagged(2)["ROSTATUS"].toString(), "Open");
    EXPECT_EQ(d.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(AloneOrNot, StatusOfADeletedOrder, ::testing::Bool());

}   // namespace
