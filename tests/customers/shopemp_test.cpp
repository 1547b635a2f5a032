// The shop employee list, driven as a user would: paging seven rows, names typed over the row and
// checked as the box is left, the delete question, and the listing.

#include "customers_fixture.h"

#include "customers/frmRGTSE01.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

#include <memory>
#include "support/values.h"

using namespace customerstest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;

// Rows are put in SHOPEMP by names() or add() before open() shows the window. The list pointer is
// null until open(), so name(), mark() and current() may be called only after it.
class ShopEmployeesTest : public CustomersTest {
protected:
    std::unique_ptr<frmRGTSE01> list;

    // The number is padded to two digits so that text order is number order up to 99: "Employee
    // 02" sorts before "Employee 10".
    void names(int n) const
    {
        for (int i = 1; i <= n; ++i)
            add(s.rgt(), "SHOPEMP", {{"EMPNAME", QStringLiteral("Employee %1").arg(i, 2, 10, QLatin1Char('0'))}});
    }
    void open()
    {
        list = std::make_unique<frmRGTSE01>();
        list->strDATAPATH = s.site;
        d.show(*list);
    }
    QString name(int row) const { return list->control<Label>("lblEMPNAME", row)->caption().trimmed(); }
    QString mark(int row) const { return list->control<Label>("lblRowStart", row)->caption(); }
    // The current row is known only by its yellow name label; -1 means that none of the seven rows
    // has it.
    int current() const
    {
        for (int r = 0; r < 7; ++r)
            if (backColor(list->control<Label>("lblEMPNAME", r)) == kYellow) return r;
        return -1;
    }
    // Names are not trimmed here, unlike in name(), so blanks around a stored name would fail a
    // comparison.
    QStringList stored() const
    {
        QStringList l;
        for (const RowMap& r : rows(s.rgt(), "SHOPEMP", "SHOPEMP")) l << r["EMPNAME"].toString();
        return l;
    }
};

TEST_F(ShopEmployeesTest, PageDownMovesSixNames)
{
    names(20);
    open();
    d.key(vbKeyDown);
    ASSERT_EQ(current(), 1);
    d.key(vbKeyPageDown);
    // The top row goes from 01 to 07, so the seventh name becomes the first. The bar stays on row
    // 1, whose name goes from 02 to 08.
    EXPECT_EQ(name(0), "Employee 07");
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(name(1), "Employee 08");
}

TEST_F(ShopEmployeesTest, TheEndRowKeepsItsMarkWhenCurrent)
{
    names(2);
    open();
    d.key(vbKeyEnd);
    // The bar is already on the last of two names, so Down leaves it on row 1.
    d.key(vbKeyDown);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(mark(1), "w");
    d.key(vbKeyUp);
    EXPECT_EQ(mark(0), "}");
}

TEST_F(ShopEmployeesTest, ABlankNameIsFlaggedAndUpdateRefuses)
{
    names(1);
    open();
    d.key(vbKeyA);
    ASSERT_TRUE(d.visible("txtEMPNAME"));
    EXPECT_FALSE(d.visible("CmdAdd"));
    EXPECT_EQ(d.text("CmdExit"), "&Cancel");
    d.type("txtEMPNAME", "   ");
    // The answer is queued before the click, because the box comes up while the click is handled.
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nEmployee Name is Empty.");
    d.click("cmdUpdate");
    EXPECT_EQ(d.focused(), "txtEMPNAME");
    EXPECT_EQ(d.backColor("txtEMPNAME"), RGB(255, 128, 128));
    d.click("CmdExit");
    EXPECT_FALSE(d.visible("txtEMPNAME"));
    EXPECT_EQ(stored(), QStringList({"Employee 01"}));
}

TEST_F(ShopEmployeesTest, NamesAreStoredTrimmedAndAreUniqueWithoutTheirBlanks)
{
    add(s.rgt(), "SHOPEMP", {{"EMPNAME", "Bob"}});
    open();
    d.key(vbKeyA);
    // This matches "Bob" once the leading blank is dropped and capitals are ignored.
    d.type("txtEMPNAME", " bob");
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Employee Name Detected.\r\nThe Employee Name you have "
             "entered\r\nalready exists in another record.");
    d.click("cmdUpdate");
    // The refused entry is still open, so this replaces its text without another A key.
    d.type("txtEMPNAME", "  Carl ");
    d.click("cmdUpdate");
    EXPECT_EQ(stored(), QStringList({"Bob", "Carl"}));
    EXPECT_EQ(name(current()), "Carl");
    // An edit that keeps the name is valid.
    d.key(vbKeyE);
    d.click("cmdUpdate");
    EXPECT_FALSE(d.visible("txtEMPNAME"));
}

TEST_F(ShopEmployeesTest, DeletingTheLastNameMakesThePreviousCurrent)
{
    names(3);
    open();
    d.key(vbKeyEnd);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Shop Employee: Employee 03");
    d.key(vbKeyDelete);
    EXPECT_EQ(stored(), QStringList({"Employee 01", "Employee 02"}));
    // Row 2 is now empty, so the bar must step back to row 1.
    EXPECT_EQ(name(current()), "Employee 02");
}

TEST_F(ShopEmployeesTest, PPrintsTheListing)
{
    names(2);
    open();
    d.key(vbKeyP);
    d.settle();
    // Were the list still the driver's window, the title below would be read from the wrong form.
    ASSERT_NE(d.window(), list.get());
    EXPECT_EQ(d.window()->windowTitle(), "Print Shop Employees");
}

}   // namespace
