// The uninvoiced print lists of repair orders and of rental agreements: the type field, Find with its
// status and invoice tests, the count and amount, Remove, the list keys, the status chooser and
// Print on the buffer.

#include "repairreports_fixture.h"

#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "reports/rentalagreements/frmRGTRAUNINV.h"
#include "reports/repairorders/frmRGTROUNINV.h"
#include "rental/frmRGTRA04.h"
#include "repair/frmRGTRO05.h"

using namespace rrtest;
using rt::ui::vbOK;

namespace {

// Shown in the customer name column of row 0 when the list holds no orders. The same column shows
// kEnd in the row just below the last order, so a test can tell an empty list from a list that has
// ended.
const QString kEmpty = QStringLiteral("List is Empty");
const QString kEnd = QStringLiteral("End of List");

// Each test creates its window through open() after laying down its rows, and works it by control
// name through the driver `d`. The helpers settle after a click or a change of focus, so the
// checks that follow see the finished state.
class UninvoicedListTest : public RepairReportsTest {
protected:
    std::unique_ptr<frmRGTROUNINV> win;

    // Runs while `win` still exists, since googletest calls TearDown before the fixture's members
    // are destroyed.
    void TearDown() override { d.closeWindows(); }

    void open()
    {
        win = std::make_unique<frmRGTROUNINV>();
        show(*win);
    }
    // Typing alone does not accept a type: the code is looked up when the field loses the focus.
    // The move to hsbMAIN is therefore part of choosing, and without it a find is refused for want
    // of a type.
    void chooseType(const QString& code)
    {
        d.type(QStringLiteral("txtROTYPE"), code);
        d.focus(QStringLiteral("hsbMAIN"));
        d.settle();
    }
    void find()
    {
        d.click(QStringLiteral("cmdFind"));
        d.settle();
    }
    QString cell(const char* column, int row) const { return d.text(QString::fromLatin1(column), row); }
    // Has eight entries whatever the list holds, with "" for a row without an order, so expected
    // lists must be padded to eight or cut with mid(). The trim takes off the blank that cells
    // carry in front of their text.
    QStringList numbers() const
    {
        QStringList out;
        for (int r = 0; r < 8; ++r) out << cell("lblRGTRONO", r).trimmed();
        return out;
    }
    // What the window has stored for printing, as opposed to what the rows show. The first entry
    // is the order at the top of the list, which the find test relies on.
    QList<RowMap> buffer() const
    {
        return rowsOf(userDb(), QStringLiteral("RGTROPRINTBUF"), QStringLiteral("RGTROPRINTBUF"));
    }
};

TEST_F(UninvoicedListTest, OpensEmptyOnUninvoicedWithTheCountHidden)
{
    // A row left in the buffer from earlier use. Opening has to clear it, or an old order would be
    // listed and printed with the next find.
    addRow(userDb(), "RGTROPRINTBUF", {{"RGTROTAG", i32(9)}, {"CUSNO", "OLD"}});
    open();
    // The two blanks before "by" belong to this caption; the agreements' window has only one
    // there.
    EXPECT_EQ(win->caption(), QStringLiteral("Print Uninvoiced Repair Orders  by Customer"));
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETROSTATUS")), QStringLiteral("Uninvoiced"));
    EXPECT_EQ(d.backColor(QStringLiteral("lblTARGETROSTATUS")), rt::ui::RGB(255, 255, 192));
    EXPECT_EQ(cell("lblCUSNAME", 0), kEmpty);
    EXPECT_FALSE(d.visible(QStringLiteral("lblTotalCount")));
    EXPECT_FALSE(d.visible(QStringLiteral("lblHTotalCount")));
    EXPECT_TRUE(buffer().isEmpty());
    EXPECT_EQ(d.focused(), QStringLiteral("hsbMAIN"));
}

// Four of the eight orders qualify. R-103 fails on the case of its status, R-104 on its invoice
// tag 7, R-105 on type 12 and R-108 on its blank status. R-106 stays although customer 99 does not
// exist, and R-107 stays although it has no total.
TEST_F(UninvoicedListTest, FindListsTheTypesUninvoicedOrdersOfTheStatusByCustomer)
{
    orders({{1, "R-101", "Uninvoiced", 11, 2, "03/01/2021", Value(1000.0)},
            {2, "R-102", "Uninvoiced", 11, 1, "03/02/2021", Value(200.0)},
            {3, "R-103", "uninvoiced", 11, 1},
            {4, "R-104", "Uninvoiced", 11, 1, "03/03/2021", Value(50.0), i32(7)},
            {5, "R-105", "Uninvoiced", 12, 1},
            {6, "R-106", "Uninvoiced", 11, 99, "03/04/2021", Value(34.5), Value()},
            {7, "R-107", "Uninvoiced", 11, 1, "03/05/2021", Value()},
            {8, "R-108", " ", 11, 1}});
    open();
    // Typed in small letters to show that leaving the field turns the code into capitals before it
    // is looked up.
    chooseType(QStringLiteral("ext"));
    EXPECT_EQ(d.text(QStringLiteral("txtROTYPE")), QStringLiteral("EXT"));
    EXPECT_EQ(d.text(QStringLiteral("lblROTNAME")), QStringLiteral("Customer Repair"));
    find();
    // googletest evaluates the streamed text only when the check fails, so lastBox() is not asked
    // for a box when there is none.
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    // By customer number ("??????" sorts before letters), then by order number.
    EXPECT_EQ(numbers(), QStringList({"R-106", "R-102", "R-107", "R-101", "", "", "", ""}));
    EXPECT_EQ(cell("lblCUSNO", 0), QStringLiteral(" ??????"));
    // A missing customer shows as a blank and 24 question marks in the name column, and as a blank
    // and six in the number column.
    EXPECT_EQ(cell("lblCUSNAME", 0), QStringLiteral(" ") + QString(24, u'?'));
    EXPECT_EQ(cell("lblCUSNAME", 1), QStringLiteral(" Alpha Paving"));
    EXPECT_EQ(cell("lblFDATE", 1), QStringLiteral("03/02/2021"));
    EXPECT_EQ(cell("lblCUSPONO", 1), QStringLiteral(" PO-1"));
    EXPECT_EQ(cell("lblCUSNAME", 4), kEnd);
    // Yellow marks the current row. After a find that is row 0, and the other rows are white.
    EXPECT_EQ(d.backColor(QStringLiteral("lblCUSNO"), 0), rt::ui::RGB(255, 255, 0));
    EXPECT_EQ(d.backColor(QStringLiteral("lblCUSNO"), 1), rt::ui::kWhite);
    EXPECT_TRUE(d.visible(QStringLiteral("lblTotalCount")));
    EXPECT_EQ(d.text(QStringLiteral("lblTotalCount")), QStringLiteral("4"));
    // 1000.00 for R-101, 200.00 for R-102 and 34.50 for R-106 make 1,234.50. R-107 has no total:
    // it counts as an order but adds nothing to the amount.
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral("1,234.50"));
    ASSERT_EQ(buffer().size(), 4);
    EXPECT_EQ(buffer().first().value(QStringLiteral("RGTROTAG")).toLong(), 6);
    EXPECT_EQ(d.focused(), QStringLiteral("hsbMAIN"));
}

struct AmountCase {
    double total;
    const char* shown;
};
// googletest finds this by argument lookup and prints the expected text as the parameter. It must
// stay in the namespace of AmountCase to be found.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.shown; }

class Amount : public UninvoicedListTest, public ::testing::WithParamInterface<AmountCase> {};

// A single order carries the amount, so the label shows the formatting of that one number:
// 1234567.891 is cut to two decimals and grouped as 1,234,567.89, while 0.5 loses its zero and
// becomes .50.
TEST_P(Amount, ShowsGroupedWithTwoDecimalsAndNoLeadingZero)
{
    orders({{1, "R-1", "Uninvoiced", 11, 1, "03/01/2021", Value(GetParam().total)}});
    open();
    chooseType(QStringLiteral("EXT"));
    find();
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QString::fromLatin1(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Totals, Amount,
                         ::testing::Values(AmountCase{1234.5, "1,234.50"}, AmountCase{0.5, ".50"}, AmountCase{0, ".00"},
                                           AmountCase{1234567.891, "1,234,567.89"}));

TEST_F(UninvoicedListTest, FindRefusesWithoutAnAcceptedType)
{
    // An order is on file so that the refusal can only come from the missing type and not from a
    // search without results.
    orders({{1, "R-1"}});
    open();
    // The reply is laid down before the click, because the box comes up while the click is still
    // being handled.
    d.answer(vbOK, QStringLiteral("Cannot Continue"), QStringLiteral("No Target Repair Order Type Selected."));
    find();
    EXPECT_EQ(cell("lblCUSNAME", 0), kEmpty);
    EXPECT_EQ(d.lastBox().icon(), rt::ui::vbCritical);
}

// EXT is accepted first on purpose. The tag of 0 afterwards then shows that a wrong code also
// drops the type accepted before it, so a later find cannot run on the old type while the field
// shows another code.
TEST_F(UninvoicedListTest, ATypeLeftBlankOrUnknownIsRefusedAndNotAccepted)
{
    open();
    chooseType(QStringLiteral("EXT"));
    d.answer(vbOK, QStringLiteral("Cannot Continue"), QStringLiteral("Cannot Find Repair Order Type: XYZ"));
    d.type(QStringLiteral("txtROTYPE"), QStringLiteral("xyz"));
    d.focus(QStringLiteral("hsbMAIN"));
    d.settle();
    EXPECT_EQ(win->typeTag(), 0);
    EXPECT_EQ(d.text(QStringLiteral("lblROTNAME")).trimmed(), QString());
    // The focus goes back to the field although the test had moved it to the list, so the user can
    // correct the code at once.
    EXPECT_EQ(d.focused(), QStringLiteral("txtROTYPE"));
    // The field takes no fourth character.
    d.type(QStringLiteral("txtROTYPE"), QStringLiteral("ABCD"));
    EXPECT_EQ(d.text(QStringLiteral("txtROTYPE")), QStringLiteral("ABC"));
}

// With the focus on the list, X closes the window, as the end of the key test shows. In the type
// field the same key must only enter a letter. It is still a small "x" here because the field has
// not been left.
TEST_F(UninvoicedListTest, XTypedInTheTypeFieldIsALetterOfTheCode)
{
    open();
    d.type(QStringLiteral("txtROTYPE"), QStringLiteral("x"));
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(d.text(QStringLiteral("txtROTYPE")), QStringLiteral("x"));
}

TEST_F(UninvoicedListTest, AFindThatFindsNothingSaysSoAndShowsTheEmptyList)
{
    // One order for each reason to be passed over: R-1 has another status, and R-2 has the right
    // status but already carries invoice tag 3.
    orders({{1, "R-1", "Closed"}, {2, "R-2", "Uninvoiced", 11, 1, "03/01/2021", Value(5.0), i32(3)}});
    open();
    chooseType(QStringLiteral("EXT"));
    d.answer(vbOK, QStringLiteral("No Items Found"),
             QStringLiteral("Cannot Find Any Uninvoiced Repair Orders Matching Search Settings."));
    find();
    EXPECT_EQ(cell("lblCUSNAME", 0), kEmpty);
    EXPECT_FALSE(d.visible(QStringLiteral("lblTotalCount")));
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral(".00"));
}

// Differs from a find without results: there the count is hidden, while here the count label reads
// 0. Row 0 changes to the empty text and not to the end text, and the focus returns to the list.
TEST_F(UninvoicedListTest, RemovingTheOnlyRowLeavesAnEmptyListCountZeroAndNoAmount)
{
    orders({{1, "R-1", "Uninvoiced", 11, 1, "03/01/2021", Value(75.25)}});
    open();
    chooseType(QStringLiteral("EXT"));
    find();
    d.click(QStringLiteral("cmdRemove"));
    d.settle();
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(cell("lblCUSNAME", 0), kEmpty);
    EXPECT_EQ(d.text(QStringLiteral("lblTotalCount")), QStringLiteral("0"));
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral(".00"));
    EXPECT_TRUE(buffer().isEmpty());
    EXPECT_EQ(d.focused(), QStringLiteral("hsbMAIN"));
}

// The find adds 10 + 20 + 40 = 70. R-3 is then raised to 45 and removed: taking off the 40 that
// was added leaves 30.00, the sum of R-1 and R-2, whereas taking off the new total would leave
// 25.00.
TEST_F(UninvoicedListTest, RemovingTheLastOfSeveralMakesTheOneAboveCurrentAndTakesOffWhatFindAdded)
{
    orders({{1, "R-1", "Uninvoiced", 11, 1, "03/01/2021", Value(10.0)},
            {2, "R-2", "Uninvoiced", 11, 1, "03/01/2021", Value(20.0)},
            {3, "R-3", "Uninvoiced", 11, 1, "03/01/2021", Value(40.0)}});
    open();
    chooseType(QStringLiteral("EXT"));
    find();
    // The last order's total changed since the find: Remove takes off what the find added, so the
    // amount stays the sum of the orders listed.
    {
        // Changes the order through a workspace of its own, behind the open window's back. The
        // index is set before the seek because the seek looks up its key, the order's tag 3, in
        // the current index.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("RGTROLIST"));
        rs.setIndex(QStringLiteral("RGTROTAG"));
        rs.seek(QStringLiteral("="), {i32(3)});
        rs.edit();
        rs[QStringLiteral("TOTAL")].setValue(45.0);
        rs.update();
        ws.close();
    }
    d.key(rt::ui::vbKeyDown);
    d.key(rt::ui::vbKeyDown);
    d.click(QStringLiteral("cmdRemove"));
    d.settle();
    EXPECT_EQ(numbers().mid(0, 2), QStringList({"R-1", "R-2"}));
    EXPECT_EQ(cell("lblCUSNAME", 2), kEnd);
    // No order moves up into row 2 after the removal, so the cursor goes to row 1 instead of
    // resting on the end row.
    EXPECT_EQ(d.backColor(QStringLiteral("lblCUSNO"), 1), rt::ui::RGB(255, 255, 0));
    EXPECT_EQ(d.text(QStringLiteral("lblTotalCount")), QStringLiteral("2"));
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral("30.00"));
}

// Ten orders do not fit in the eight rows, so the list has to scroll. The keys are sent in one
// run, each step starting from the position the last one left; inserting a key shifts what all
// later checks see.
TEST_F(UninvoicedListTest, KeysPageThroughTheListAndStopAtItsEnds)
{
    QList<Order> list;
    // The number is padded to two digits because order numbers sort as text: unpadded, R-10 would
    // come before R-2.
    for (int i = 1; i <= 10; ++i) list << Order{i, QStringLiteral("R-%1").arg(i, 2, 10, QLatin1Char('0'))};
    orders(list);
    open();
    chooseType(QStringLiteral("EXT"));
    find();
    // End brings the last order up to row 0, leaving the end row directly beneath it.
    d.key(rt::ui::vbKeyEnd);
    EXPECT_EQ(cell("lblRGTRONO", 0).trimmed(), QStringLiteral("R-10"));
    EXPECT_EQ(cell("lblCUSNAME", 1), kEnd);
    d.key(rt::ui::vbKeyDown);   // onto the end row
    d.key(rt::ui::vbKeyDown);   // nothing more
    d.key(rt::ui::vbKeyPageDown);
    // The cursor can stand on the end row but no further: the second Down and the Page Down leave
    // it on row 1.
    EXPECT_EQ(d.backColor(QStringLiteral("lblCUSNO"), 1), rt::ui::RGB(255, 255, 0));
    d.click(QStringLiteral("cmdRemove"));   // no current order: nothing
    EXPECT_EQ(buffer().size(), 10);
    d.key(rt::ui::vbKeyUp);
    EXPECT_EQ(d.backColor(QStringLiteral("lblCUSNO"), 0), rt::ui::RGB(255, 255, 0));
    // Home and two Downs put the cursor on R-03 in row 2. Page Down then moves cursor and top by
    // seven: R-03 to R-10 and R-01 to R-08, so the cursor keeps row 2.
    d.key(rt::ui::vbKeyHome);
    d.key(rt::ui::vbKeyDown);
    d.key(rt::ui::vbKeyDown);
    d.key(rt::ui::vbKeyPageDown);
    EXPECT_EQ(numbers().mid(0, 4), QStringList({"R-08", "R-09", "R-10", ""}));
    EXPECT_EQ(cell("lblCUSNAME", 3), kEnd);
    EXPECT_EQ(d.backColor(QStringLiteral("lblCUSNO"), 2), rt::ui::RGB(255, 255, 0));
    // The other keys of a list do nothing here.
    for (int key : {rt::ui::vbKeyA, rt::ui::vbKeyE, rt::ui::vbKeyD, rt::ui::vbKeyDelete, rt::ui::vbKeyReturn})
        d.key(key);
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(buffer().size(), 10);
    // The button does what the Home key does and hands the focus back to the list, so the X that
    // follows reaches the list and closes the window.
    d.click(QStringLiteral("cmdQVBHOME"));
    EXPECT_EQ(cell("lblRGTRONO", 0).trimmed(), QStringLiteral("R-01"));
    EXPECT_EQ(d.focused(), QStringLiteral("hsbMAIN"));
    d.key(rt::ui::vbKeyX);
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(UninvoicedListTest, TheStatusChooserSetsTheTargetAndColourAndEmptiesTheListEvenWhenCancelled)
{
    orders({{1, "R-1"}, {2, "R-2", "On Order"}});
    open();
    chooseType(QStringLiteral("EXT"));
    find();
    ASSERT_EQ(buffer().size(), 1);
    // The handler is registered before the click because the chooser is modal and the click does
    // not come back until it is closed. Option 2 stands for the present target, Uninvoiced, and
    // must be selected already.
    d.onModal(
        [&](QWidget&) {
            EXPECT_TRUE(d.get<rt::ui::OptionButton>(QStringLiteral("optStatus_2"))->value());
            d.click(QStringLiteral("cmdCancel"));
        },
        QStringLiteral("frmRGTRO07"));
    d.click(QStringLiteral("cmdStatus"));
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETROSTATUS")), QStringLiteral("Uninvoiced"));
    // Cancel keeps the target but the list and its buffer are cleared all the same, so the user
    // has to find again.
    EXPECT_EQ(cell("lblCUSNAME", 0), kEmpty);
    EXPECT_TRUE(buffer().isEmpty());
    EXPECT_FALSE(d.visible(QStringLiteral("lblTotalCount")));

    d.onModal(
        [&](QWidget&) {
            d.click(QStringLiteral("optStatus_5"));
            d.click(QStringLiteral("ckbUSECOLORS"));
            d.click(QStringLiteral("cmdOK"));
        },
        QStringLiteral("frmRGTRO07"));
    d.click(QStringLiteral("cmdStatus"));
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETROSTATUS")), QStringLiteral("On Order"));
    EXPECT_EQ(d.backColor(QStringLiteral("lblTARGETROSTATUS")), rt::ui::RGB(255, 128, 255));
    // Ticking the colours is more than a choice for this window: it is stored in the user's
    // settings row.
    EXPECT_EQ(rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).first().value(QStringLiteral("USESTATUSCOLORS")).toLong(),
              1);
    // No type is chosen again here. The type accepted at the start outlives both visits to the
    // chooser, and only the status has changed.
    find();
    EXPECT_EQ(numbers().first(), QStringLiteral("R-2"));
}

// The orders are entered so that number order and customer order disagree: R-2 belongs to the
// customer who sorts first and must be on page 0, with R-1 on page 1. Each order takes one page.
TEST_F(UninvoicedListTest, PrintHandsTheBufferToTheRepairOrderPrintInCustomerOrder)
{
    orders({{1, "R-1", "Uninvoiced", 11, 2}, {2, "R-2", "Uninvoiced", 11, 1}});
    open();
    d.click(QStringLiteral("cmdPrint"));   // an empty list opens nothing
    // shown() gives a null pointer when no window of that class is open.
    EXPECT_EQ(d.shown<frmRGTRO05>(), nullptr);
    chooseType(QStringLiteral("EXT"));
    find();
    d.click(QStringLiteral("cmdPrint"));
    d.settle();
    frmRGTRO05* print = d.shown<frmRGTRO05>();
    ASSERT_NE(print, nullptr);
    const rt::report::Document& doc = print->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 0).join(u'|').contains(QStringLiteral("R-2")));
    EXPECT_TRUE(texts(doc, 1).join(u'|').contains(QStringLiteral("R-1")));
    // The list and the buffer stay, so the print can be repeated.
    EXPECT_EQ(buffer().size(), 2);
    print->unload();
}

// ---- the rental agreements' list

class UninvoicedAgreementsTest : public RepairReportsTest {
protected:
    std::unique_ptr<frmRGTRAUNINV> win;

    void TearDown() override { d.closeWindows(); }

    void open()
    {
        win = std::make_unique<frmRGTRAUNINV>();
        show(*win);
    }
    void find()
    {
        d.click(QStringLiteral("cmdFind"));
        d.settle();
    }
    // Chooses the status of option `index` in the chooser.
    void chooseStatus(int index)
    {
        // Must come before the click on cmdStatus: the handler is run while the chooser is up, and
        // its OK lets the click return.
        d.onModal(
            [&](QWidget&) {
                d.click(QStringLiteral("optStatus_%1").arg(index));
                d.click(QStringLiteral("cmdOK"));
            },
            QStringLiteral("frmRGTRA05"));
        d.click(QStringLiteral("cmdStatus"));
        d.settle();
    }
    QString cell(const char* column, int row) const { return d.text(QString::fromLatin1(column), row); }
    QStringList numbers(int rows = 8) const
    {
        QStringList out;
        for (int r = 0; r < rows; ++r) out << cell("lblRGTRANO", r).trimmed();
        return out;
    }
    // Finds the current row by its yellow customer number, the one outward sign of the cursor.
    // Gives -1 when no row is yellow, which no expected row can equal.
    int cursorRow() const
    {
        for (int r = 0; r < 8; ++r)
            if (d.backColor(QStringLiteral("lblCUSNO"), r) == rt::ui::RGB(255, 255, 0)) return r;
        return -1;
    }
    QList<RowMap> buffer() const
    {
        return rowsOf(userDb(), QStringLiteral("RGTRAPRINTBUF"), QStringLiteral("RGTRAPRINTBUF"));
    }
    // Agreements "RA-01" to "RA-nn" of one customer, uninvoiced.
    void numbered(int count)
    {
        // Zero-padded like the repair orders' numbers, so RA-02 sorts before RA-10 and the list
        // order equals the order of entry.
        QList<Order> list;
        for (int i = 1; i <= count; ++i) list << Order{i, QStringLiteral("RA-%1").arg(i, 2, 10, QLatin1Char('0'))};
        agreements(list);
    }
    // Lets a test alter the site's table while the window holds its list. `change` receives the
    // recordset placed on the agreement with this tag and has to call edit() and update(), or
    // remove(), itself.
    void editAgreement(int tag, const std::function<void(rt::db::Recordset&)>& change)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("RGTRALIST"));
        rs.setIndex(QStringLiteral("RGTRATAG"));
        rs.seek(QStringLiteral("="), {i32(tag)});
        change(rs);
        ws.close();
    }
};

TEST_F(UninvoicedAgreementsTest, OpensEmptyOnUninvoicedWithTheAgreementsCaptions)
{
    addRow(userDb(), "RGTRAPRINTBUF", {{"RGTRATAG", i32(9)}, {"CUSNO", "OLD"}});
    open();
    EXPECT_EQ(win->caption(), QStringLiteral("Print Uninvoiced Rental Agreements by Customer"));
    EXPECT_EQ(d.text(QStringLiteral("Label1")), QStringLiteral("Target R/A Status:"));
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETRASTATUS")), QStringLiteral("Uninvoiced"));
    EXPECT_EQ(d.text(QStringLiteral("lblHRGTRANO")), QStringLiteral("R/A #"));
    EXPECT_EQ(d.text(QStringLiteral("cmdFind")), QStringLiteral("&Find Uninvoiced Rental Agreements"));
    EXPECT_EQ(d.text(QStringLiteral("cmdPrint")), QStringLiteral("&Print Rental Agreements"));
    EXPECT_EQ(d.text(QStringLiteral("cmdExit")), QStringLiteral("E&xit"));
    EXPECT_TRUE(d.visible(QStringLiteral("cmdQVBACTION")));
    EXPECT_EQ(cell("lblCUSNAME", 0), kEmpty);
    EXPECT_FALSE(d.visible(QStringLiteral("lblTotalCount")));
    EXPECT_TRUE(buffer().isEmpty());
    EXPECT_EQ(d.focused(), QStringLiteral("hsbMAIN"));
}

// For Uninvoiced only RA-1 and RA-5 pass, 10.00 + 5.50 = 15.50: RA-2 and RA-3 differ in case and
// RA-4 has an invoice. For Open, " Open " of RA-6 matches once its blanks are off, and with RA-7
// makes 1.00 + 2.00 = 3.00; RA-8 differs in case.
TEST_F(UninvoicedAgreementsTest, FindTakesTheStatusWithoutItsBlanksButWithItsCaseAndNeverAnInvoicedOne)
{
    agreements({{1, "RA-1", "Uninvoiced", 0, 1, "03/01/2021", Value(10.0)},
                {2, "RA-2", "UNINVOICED", 0, 1, "03/01/2021", Value(20.0)},
                {3, "RA-3", "uninvoiced", 0, 1},
                {4, "RA-4", "Uninvoiced", 0, 1, "03/01/2021", Value(40.0), i32(7)},
                {5, "RA-5", "Uninvoiced", 0, 2, "03/02/2021", Value(5.5), Value()},
                {6, "RA-6", " Open ", 0, 1, "03/01/2021", Value(1.0)},
                {7, "RA-7", "Open", 0, 1, "03/01/2021", Value(2.0)},
                {8, "RA-8", "OPEN", 0, 1},
                {9, "RA-9", "Open", 0, 1, "03/01/2021", Value(4.0), i32(3)}});
    open();
    find();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(numbers(3), QStringList({"RA-1", "RA-5", ""}));
    EXPECT_EQ(d.text(QStringLiteral("lblTotalCount")), QStringLiteral("2"));
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral("15.50"));

    chooseStatus(0);
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETRASTATUS")), QStringLiteral("Open"));
    find();
    EXPECT_EQ(numbers(3), QStringList({"RA-6", "RA-7", ""}));
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral("3.00"));
    // RA-9 has exactly the status asked for but carries invoice tag 3. The invoice test therefore
    // holds for every target status and not just for Uninvoiced.
    for (const RowMap& row : buffer()) EXPECT_NE(row.value(QStringLiteral("RGTRATAG")).toLong(), 9);
}

TEST_F(UninvoicedAgreementsTest, TheChosenStatusTakesItsColourWhenColoursAreOn)
{
    open();
    // Written out instead of using chooseStatus(), because the colours must be ticked before OK
    // closes the chooser.
    d.onModal(
        [&](QWidget&) {
            EXPECT_TRUE(d.get<rt::ui::OptionButton>(QStringLiteral("optStatus_2"))->value());
            d.click(QStringLiteral("optStatus_1"));
            d.click(QStringLiteral("ckbUSECOLORS"));
            d.click(QStringLiteral("cmdOK"));
        },
        QStringLiteral("frmRGTRA05"));
    d.click(QStringLiteral("cmdStatus"));
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("lblTARGETRASTATUS")), QStringLiteral("Pending"));
    EXPECT_EQ(d.backColor(QStringLiteral("lblTARGETRASTATUS")), rt::ui::RGB(255, 192, 128));
    EXPECT_EQ(rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).first().value(QStringLiteral("USESTATUSCOLORS")).toLong(),
              1);
}

// One Page Down from a given start. `name` also becomes the end of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct PageDownCase {
    const char* name;
    int agreements;
    int downs;               // Down presses from the first agreement before Page Down
    QStringList firstRows;   // agreement numbers of the rows from row 0 on, "" for none
    int endRow;              // where "End of List" stands
    int cursorRow;
    const char* current;   // the agreement under the cursor
};
void PrintTo(const PageDownCase& c, std::ostream* os) { *os << c.name; }

class AgreementsPageDown : public UninvoicedAgreementsTest, public ::testing::WithParamInterface<PageDownCase> {};

// The cursor and the top row each move seven agreements on, and each stops at the last. With ten,
// the cursor goes from RA-03 to RA-10 and the top from RA-01 to RA-08. With five, both would pass
// the end and stop at RA-05, which puts the cursor in row 0.
TEST_P(AgreementsPageDown, MovesCursorAndTopSevenRowsStoppingAtTheLast)
{
    const PageDownCase& c = GetParam();
    numbered(c.agreements);
    open();
    find();
    for (int i = 0; i < c.downs; ++i) d.key(rt::ui::vbKeyDown);
    d.key(rt::ui::vbKeyPageDown);
    // The length of firstRows decides how many rows are compared; its closing "" proves that no
    // agreement follows the last.
    EXPECT_EQ(numbers(c.firstRows.size()), c.firstRows);
    EXPECT_EQ(cell("lblCUSNAME", c.endRow), kEnd);
    EXPECT_EQ(cursorRow(), c.cursorRow);
    EXPECT_EQ(cell("lblRGTRANO", c.cursorRow).trimmed(), QString::fromLatin1(c.current));
    // Remove takes the agreement under the cursor.
    d.click(QStringLiteral("cmdRemove"));
    d.settle();
    for (const RowMap& row : buffer())
        EXPECT_NE(row.value(QStringLiteral("RGTRANO")).toString(), QString::fromLatin1(c.current));
    // Together with the loop above, this shows that one row went and that it was the one under the
    // cursor, so the cursor on screen and the position in the buffer agree after paging.
    EXPECT_EQ(buffer().size(), c.agreements - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AgreementsPageDown,
    ::testing::Values(PageDownCase{"ten_from_row_2", 10, 2, {"RA-08", "RA-09", "RA-10", ""}, 3, 2, "RA-10"},
                      PageDownCase{"five_from_row_1", 5, 1, {"RA-05", ""}, 1, 0, "RA-05"}),
    [](const auto& info) { return std::string(info.param.name); });

// The amounts taken off are those of the find: 70 - 20 = 50 for RA-2, which no longer exists, then
// 50 - 10 = 40 for RA-1, whose total is now 15. Reading the site's table again at Remove would
// find nothing for the first and leave 35 after the second.
TEST_F(UninvoicedAgreementsTest, RemoveTakesOffWhatFindAddedAlthoughTheAgreementChangedOrWent)
{
    agreements({{1, "RA-1", "Uninvoiced", 0, 1, "03/01/2021", Value(10.0)},
                {2, "RA-2", "Uninvoiced", 0, 1, "03/01/2021", Value(20.0)},
                {3, "RA-3", "Uninvoiced", 0, 1, "03/01/2021", Value(40.0)}});
    open();
    find();
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral("70.00"));
    editAgreement(1, [](rt::db::Recordset& rs) {
        rs.edit();
        rs[QStringLiteral("TOTAL")].setValue(15.0);
        rs.update();
    });
    editAgreement(2, [](rt::db::Recordset& rs) { rs.remove(); });
    // Moves from RA-1 to RA-2. The list still shows the deleted agreement, because it stands on
    // the buffer filled by the find.
    d.key(rt::ui::vbKeyDown);
    d.click(QStringLiteral("cmdRemove"));   // RA-2, gone meanwhile
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("lblTotalCount")), QStringLiteral("2"));
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral("50.00"));
    d.key(rt::ui::vbKeyHome);
    d.click(QStringLiteral("cmdRemove"));   // RA-1, changed meanwhile
    d.settle();
    EXPECT_EQ(numbers(2), QStringList({"RA-3", ""}));
    EXPECT_EQ(d.text(QStringLiteral("lblTotalCount")), QStringLiteral("1"));
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral("40.00"));
    d.click(QStringLiteral("cmdRemove"));
    d.settle();
    EXPECT_EQ(cell("lblCUSNAME", 0), kEmpty);
    EXPECT_EQ(d.text(QStringLiteral("lblTotal")), QStringLiteral(".00"));
}

// RA-0 is entered last but must come before RA-1 of the same customer, so neither the order of
// entry nor the tag can pass for the right sorting.
TEST_F(UninvoicedAgreementsTest, PrintHandsTheBufferToTheAgreementPrintInCustomerOrder)
{
    agreements({{1, "RA-1", "Uninvoiced", 0, 2},
                {2, "RA-2", "Uninvoiced", 0, 1},
                {3, "RA-3", "Uninvoiced", 0, 99},
                {4, "RA-0", "Uninvoiced", 0, 2}});
    {   // the site's fee method, which the agreement print reads
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLSYS")).openRecordset(QStringLiteral("SYSSETTINGS"));
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("RGTRAMETHOD")].setValue(i16(1));
        rs.update();
        ws.close();
    }
    open();
    d.click(QStringLiteral("cmdPrint"));   // an empty list opens nothing
    EXPECT_EQ(d.shown<frmRGTRA04>(), nullptr);
    find();
    // "??????" of the missing customer first, then ALPHA, then BETA's two by number.
    EXPECT_EQ(numbers(5), QStringList({"RA-3", "RA-2", "RA-0", "RA-1", ""}));
    EXPECT_EQ(cell("lblCUSNO", 1), QStringLiteral(" ALPHA"));
    EXPECT_EQ(cell("lblCUSNAME", 0), QStringLiteral(" ") + QString(24, u'?'));
    EXPECT_EQ(cell("lblCUSPONO", 1), QStringLiteral(" PO-1"));
    EXPECT_EQ(cell("lblFDATE", 1), QStringLiteral("03/10/2021"));
    d.click(QStringLiteral("cmdPrint"));
    d.settle();
    frmRGTRA04* print = d.shown<frmRGTRA04>();
    ASSERT_NE(print, nullptr);
    const rt::report::Document& doc = print->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 4);
    // The leading blank is needed: contains() on a list of texts compares whole texts, unlike the
    // repair orders' test, which searches the joined page for a part.
    const char* order[] = {" RA-3", " RA-2", " RA-0", " RA-1"};
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(texts(doc, p).contains(QString::fromLatin1(order[p]))) << p;
    // Printing uses the buffer without emptying it, so all four agreements are still there for
    // another print.
    EXPECT_EQ(buffer().size(), 4);
    print->unload();
}

}   // namespace
