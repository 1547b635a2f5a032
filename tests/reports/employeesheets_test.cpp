// The maintenance employees' list, driven by keys (add, edit, delete, paging, the tag checks), and
// the maintenance employee time sheets printed for every listed employee and day of a range.

#include "timesheet_fixture.h"

#include "platform/ui/keys.h"
#include "print/qvprint.h"
#include "reports/maintenance/frmRGTRGT04.h"
#include "reports/maintenance/frmRGTTAGLIST.h"
#include "support/values.h"

#include <QApplication>

using namespace bstest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;

// The defaults pc = 1 and cc = 1 match the single position and class rows that
// EmployeeSheets::SetUp adds, which is how its pages come to show "MECH Mechanic" and "C1 Class
// One".
void employee(const QString& file, int tag, const QString& name, int pc = 1, int cc = 1)
{
    addRow(file, "EMPLOYEE", {{"TAGNO", i16(tag)}, {"RNAME", name}, {"PCTAG", i16(pc)}, {"CCTAG", i16(cc)}});
}

// Two tables are in play: EMPLOYEE in the MAIN database holds everyone who may be chosen,
// TSTAGLIST in CVLRGT holds those chosen. The fixture sits on the time sheet form so that
// EmployeeSheets can reuse the same employees and helpers.
class EmployeeList : public TimeSheetTest<frmRGTRGT04> {
protected:
    // Null until openList() runs, so a test that reaches the list through the form's own button
    // must not use it.
    std::unique_ptr<frmRGTTAGLIST> list;
    void SetUp() override
    {
        TimeSheetTest<frmRGTRGT04>::SetUp();
        // Tag and name stay in step, 100 + t with "Worker t", so a test can tell the looked-up
        // name from the tag: 105 gives "Worker 5", 110 gives "Worker 10".
        for (int t = 1; t <= 12; ++t) employee(siteDb("MAIN"), 100 + t, QStringLiteral("Worker %1").arg(t));
        // 29999 is the highest tag the entry check accepts; the LargestAllowed case needs an
        // employee there to get past the lookup.
        employee(siteDb("MAIN"), 29999, QStringLiteral("Last Worker"));
    }
    // Writes the rows straight to the table, so call it before the window opens. Counts up to 12
    // have a matching employee.
    void listed(int count)
    {
        for (int t = 1; t <= count; ++t)
            addRow(siteDb("CVLRGT"), "TSTAGLIST",
                   {{"TAGNO", i16(100 + t)}, {"RNAME", QStringLiteral("Worker %1").arg(t)}});
    }
    void openList()
    {
        list = std::make_unique<frmRGTTAGLIST>();
        list->strDATAPATH = site;
        d.show(*list);
    }
    // Returns the one yellow row, -1 for none and -2 for several: with rows 2 and 5 yellow, found
    // goes from -1 to 2 and then to -2. Expecting 7 therefore also proves that no other row is
    // highlighted.
    int marked() const
    {
        int found = -1;
        for (int r = 0; r < 8; ++r)
            if (backColor(list->control<Label>("lblTAGNO", r)) == kYellow) found = found == -1 ? r : -2;
        return found;
    }
    QList<RowMap> stored() const
    {
        return rowsOf(siteDb("CVLRGT"), QStringLiteral("TSTAGLIST"), QStringLiteral("TSTAGLIST"));
    }
};

TEST_F(EmployeeList, AnEmptyListAddsByKeysAndWritesTheEmployeesName)
{
    openList();
    EXPECT_EQ(list->caption(), "Employee Selection ");
    EXPECT_EQ(d.text("lblRNAME", 0), "List is Empty.");
    d.key(vbKeyA);
    ASSERT_EQ(list->editMode(), RecordMode::Add);
    d.type("txtTAGNO", "105");
    d.click("cmdUpdate");
    EXPECT_EQ(list->editMode(), RecordMode::View);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().value("TAGNO").toInteger(), 105);
    EXPECT_EQ(stored().first().value("RNAME").toString(), "Worker 5");
    // The list pads the tag on the left to five characters, the width of 29999.
    EXPECT_EQ(d.text("lblTAGNO", 0), "  105");
    EXPECT_EQ(d.text("lblRNAME", 0), "Worker 5");
}

struct TagCase {
    const char* name;
    const char* typed;
    const char* message;   // "" when written
    int stored;
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }
class TagEntry : public EmployeeList, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagEntry, IsCheckedAtUpdate)
{
    const TagCase& c = GetParam();
    openList();
    d.key(vbKeyA);
    d.type("txtTAGNO", QString::fromLatin1(c.typed));
    // The answer is queued before the click that raises the box; pending() at 0 afterwards shows
    // that the box really came up.
    if (*c.message) d.answer(vbOK, "Cannot Update Record", QString::fromLatin1(c.message));
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    if (*c.message) {
        EXPECT_EQ(list->editMode(), RecordMode::Add);
        EXPECT_EQ(d.focused(), "txtTAGNO");
        EXPECT_TRUE(stored().isEmpty());
        // Only this refusal comes from the name lookup, which leaves question marks in the name
        // label. QByteArray makes the comparison one of text rather than of pointers.
        if (QByteArray(c.message) == "Cannot Find Tag Number.")
            EXPECT_EQ(d.text("lblTRNAME"), QString(20, QLatin1Char('?')));
    } else {
        ASSERT_EQ(stored().size(), 1);
        EXPECT_EQ(stored().first().value("TAGNO").toInteger(), c.stored);
    }
}

// The typed text is read as a leading number and rounded half to even: "107xy" gives 107, "108.5"
// gives 108 and "abc" gives 0. "-4e04" is -40000, which passes the upper limit but lies below the
// 16-bit minimum of -32768, and it must end as an unknown tag rather than as an overflow.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagEntry,
    ::testing::Values(TagCase{"Blank", "", "Blank Tag Number Detected.", 0},
                      TagCase{"Letters", "abc", "Zero Value Tag Number Detected. Tag Must be a Number.", 0},
                      TagCase{"DigitsThenLetters", "107xy", "", 107},
                      TagCase{"TooLarge", "30000", "Value of Tag Number is to large. Must be < 30000", 0},
                      TagCase{"LargestAllowed", "29999", "", 29999},
                      TagCase{"HalfRoundsToEven", "108.5", "", 108},
                      TagCase{"NotAnEmployee", "555", "Cannot Find Tag Number.", 0},
                      TagCase{"BeyondSixteenBits", "-4e04", "Cannot Find Tag Number.", 0}),
    [](const ::testing::TestParamInfo<TagCase>& i) { return std::string(i.param.name); });

TEST_F(EmployeeList, EditChangesTheTagAndCancelLeavesItAlone)
{
    listed(2);
    openList();
    d.key(vbKeyDown);
    d.key(vbKeyE);
    ASSERT_EQ(list->editMode(), RecordMode::Edit);
    EXPECT_EQ(d.text("txtTAGNO"), "  102");
    d.type("txtTAGNO", "110");
    // While a record is being edited, Exit abandons the edit and returns to View; the window stays
    // open.
    d.click("cmdExit");
    EXPECT_EQ(list->editMode(), RecordMode::View);
    EXPECT_EQ(stored().value(1).value("TAGNO").toInteger(), 102);
    d.key(vbKeyE);
    d.type("txtTAGNO", "110");
    d.click("cmdUpdate");
    EXPECT_EQ(stored().value(1).value("TAGNO").toInteger(), 110);
    EXPECT_EQ(stored().value(1).value("RNAME").toString(), "Worker 10");
}

TEST_F(EmployeeList, PagesEightRowsAndDeletesAfterTheQuestion)
{
    listed(9);
    openList();
    EXPECT_EQ(d.text("lblRNAME", 7), "Worker 8");
    // Seven presses move the mark from row 0 to row 7; the eighth scrolls by one record and leaves
    // the mark on the bottom row.
    for (int i = 0; i < 8; ++i) d.key(vbKeyDown);
    EXPECT_EQ(d.text("lblRNAME", 0), "Worker 2");
    EXPECT_EQ(d.text("lblRNAME", 7), "Worker 9");
    EXPECT_EQ(marked(), 7);
    d.key(vbKeyDown);
    EXPECT_EQ(d.text("lblRNAME", 7), "End of List.");
    d.key(vbKeyHome);
    EXPECT_EQ(d.text("lblRNAME", 0), "Worker 1");
    EXPECT_EQ(marked(), 0);
    d.key(vbKeyEnd);
    EXPECT_EQ(d.text("lblRNAME", 0), "Worker 9");
    EXPECT_EQ(d.text("lblRNAME", 1), "End of List.");
    d.answer(vbCancel, "Confirm Delete", "OK to Delete  Item?");
    d.key(vbKeyD);
    EXPECT_EQ(stored().size(), 9);
    d.answer(vbOK, "Confirm Delete", "OK to Delete  Item?");
    d.key(vbKeyDelete);
    EXPECT_EQ(stored().size(), 8);
    // The deleted record was the last, Worker 9, so the new last one takes the top row.
    EXPECT_EQ(d.text("lblRNAME", 0), "Worker 8");
    EXPECT_EQ(d.pending(), 0);
}

// ---- the time sheets ---------------------------------------------------------------------------

class EmployeeSheets : public EmployeeList {
protected:
    void SetUp() override
    {
        EmployeeList::SetUp();
        addRow(siteDb("MAIN"), "PCLIST", {{"PCTAG", i16(1)}, {"PCODE", "MECH"}, {"PCNAME", "Mechanic"}});
        addRow(siteDb("MAIN"), "CCLIST", {{"CCTAG", i16(1)}, {"CCODE", "C1"}, {"CCNAME", "Class One"}});
        // Monday to Sunday, both included, makes seven days per employee.
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 1, 11)))},
                {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 1, 17)))}});
    }
};

TEST_F(EmployeeSheets, OneSheetPerEmployeeAndDayInListOrder)
{
    listed(3);
    addRow(siteDb("CVLRGT"), "TSTAGLIST", {{"TAGNO", i16(999)}, {"RNAME", "Gone"}});   // not an employee
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    // Three employees by seven days; tag 999 adds no pages. Worker n starts at page 7 * (n - 1),
    // so page 6 is Worker 1's Sunday and page 7 is Worker 2's first day.
    ASSERT_EQ(doc().pageCount(), 21);
    EXPECT_TRUE(pageTexts(0).contains("Monday, January 11th, 2021"));
    EXPECT_TRUE(pageTexts(0).contains("Worker 1"));
    EXPECT_TRUE(pageTexts(6).contains("Sunday, January 17th, 2021"));
    EXPECT_TRUE(pageTexts(7).contains("Worker 2"));
    EXPECT_TRUE(pageTexts(20).contains("Worker 3"));
    for (const char* s : {"Acme Builders", "Equipment Maintenance Time Sheet", "Job Number: 100  North Tunnel",
                          "Tag Number:", "101", "Position Code:", "MECH Mechanic", "Class Code:", "C1 Class One",
                          "Crew:", "0", "W/O Number", "Phase", "Area", "Item", "ST", "OT", "DT", "Total"})
        EXPECT_TRUE(pageTexts(0).contains(QString::fromLatin1(s))) << s;
    // Labels end where their values begin.
    EXPECT_EQ(find("101").x, 2400);
    EXPECT_LT(find("Tag Number: ").x, 2400);
    EXPECT_FALSE(d.visible("cmdEmpSelect"));
}

TEST_F(EmployeeSheets, TheButtonOpensTheListAndAnInvalidRangeIsRefused)
{
    open();
    // The handler is registered before the click because the list opens modally, and it has to
    // close the window itself: with the update done, Exit leaves the list.
    d.onModal([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Employee Selection "));
        d.key(vbKeyA);
        d.type("txtTAGNO", "101");
        d.click("cmdUpdate");
        d.click("cmdExit");
    },
              QStringLiteral("frmRGTTAGLIST"));
    d.click("cmdEmpSelect");
    EXPECT_EQ(stored().size(), 1);
    d.get<bwCoJobDateRange>("bwCoJobDateRange1")->setSelectedJOBNO(QStringLiteral("   999"));
    d.answer(vbOK, "Cannot Continue", "Errors Detected. Invalid Company #, Job # or Dates.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    // The unchanged caption shows that the run never started.
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
}

}   // namespace
