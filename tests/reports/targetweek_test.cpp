// The weekly summary by target list: the printable codes of the job's target list, the
// reimbursable usage of each code per equipment and rate code with its rate and amount, the pages
// of twelve lines with their totals, and each code's recap.

#include "timesheet_fixture.h"

#include "reports/timesheets/frmRGTWSS02.h"

using namespace bstest;

namespace {

// Prints the weekly summary for a job's target list of cost codes and checks the drawn pages by
// page number and height. Each test adds target codes and usage lines for period 2, opens the
// window in mode "I" or "C" and presses Begin. The usage reaches the page as one row per piece of
// equipment with its hours and amount, followed by the page totals and then a recap page, which
// the page counts include. Subcategory 7 has the same rate of 10.50 for billing and in-house use.
class TargetWeek : public TimeSheetTest<frmRGTWSS02> {
protected:
    void SetUp() override
    {
        TimeSheetTest<frmRGTWSS02>::SetUp();
        f.makePathDb(QStringLiteral("NETPATH"), QStringLiteral(" "));   // no network: every right is granted
        rememberChoices({{"PETAG", i16(2)}});                           // 01/10/2021 (Sunday) to 01/16/2021
        addRow(siteDb("CVLRGT"), "SUBCATS",
               {{"SCTAG", i16(7)}, {"CATTAG", i16(1)}, {"SUBCAT", "  HALF"}, {"SCNAME", "Half rated"}});
        addRow(siteDb("CVLRGT"), "SCRATES",
               {{"SCTAG", i16(7)},
                {"RATECODE", "A"},
                {"SCDTAG", i16(9)},
                {"HOURLY", Value::single(10.5)},
                {"IHWORKING", Value::single(10.5)}});
        pieces({{7, "EX-100", "Excavator", 5, 1, 7}, {8, "DZ-200", "Dozer", 5, 1, 7}});
    }
    // The code is stored as given, leading blanks included; the tests write it with the same
    // padding here and in the usage lines.
    void target(const QString& code, const QString& desc, bool print = true, bool archived = false)
    {
        addRow(siteDb("MAIN"), "CVLTLCC",
               {{"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"COSTCODE", code},
                {"Desc", desc},
                {"GROUPID", "A"},
                {"PRINTME", print},
                {"ARCHIVED", archived}});
    }
    // Adds one usage line, always in period 2, so the date should lie from 01/10/2021 to
    // 01/16/2021. Tags count up from 101 to keep the lines of a test distinct. The workspace is
    // closed again on each call, so the line is stored before the window opens.
    void line(int eqtag, const QString& date, double et, const QString& a, int sctag = 7, const QString& b = "B1")
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("ETLIST"));
        rs.addNew();
        rs[QStringLiteral("ETTAG")].setValue(i32(++etTag_));
        rs[QStringLiteral("PETAG")].setValue(i16(2));
        rs[QStringLiteral("CONO")].setValue(i16(1));
        rs[QStringLiteral("JOBNO")].setValue(QStringLiteral("   100"));
        rs[QStringLiteral("EQTAG")].setValue(i32(eqtag));
        rs[QStringLiteral("CREW")].setValue(i16(5));
        rs[QStringLiteral("CATTAG")].setValue(i16(1));
        rs[QStringLiteral("SCTAG")].setValue(i16(sctag));
        rs[QStringLiteral("RATECODE")].setValue(QStringLiteral("A"));
        rs[QStringLiteral("COSTCODEA")].setValue(a);
        rs[QStringLiteral("COSTCODEB")].setValue(b);
        rs[QStringLiteral("ET")].setValue(Value::single(et));
        rs[QStringLiteral("FDATE")].setValue(date);
        rs[QStringLiteral("LDATE")].setValue(qvMakeDateKey(date));
        rs.update();
        ws.close();
    }
    void openIn(const QString& mode)
    {
        open([mode](frmRGTWSS02& w) { w.strMode = mode; });
    }
    // Finds the first text on the page that reads `first` when trimmed, then gathers the non-blank
    // texts at exactly the same height, in the order they were drawn and not from left to right.
    // The list is empty when nothing matches, and value(n) on it then gives an empty string.
    QStringList rowOf(const QString& first, int page) const
    {
        for (const Drawn& s : drawn()) {
            if (s.page != page || s.text.trimmed() != first) continue;
            QStringList out;
            for (const Drawn& t : drawn())
                if (t.page == page && t.y == s.y && !t.text.trimmed().isEmpty()) out << t.text.trimmed();
            return out;
        }
        return {};
    }
    int etTag_ = 100;
};

TEST_F(TargetWeek, PricesEachLineAndRoundsTheAmountHalfToEven)
{
    target("  P1", "Phase one");
    code("A", "  P1", "Phase one");
    // 0.25 hours at 10.50 make 2.625, which half to even prints as 2.62; rounding away from zero
    // would give 2.63.
    line(7, "01/11/2021", 0.25, "  P1");
    // Two equal lines on one day are summed into a single row: 4 + 4 = 8.00 hours, and 8 x 10.50 =
    // 84.00.
    line(8, "01/12/2021", 4, "  P1");
    line(8, "01/12/2021", 4, "  P1");
    line(8, "01/13/2021", 2, "  P9");   // another code
    openIn(QStringLiteral("I"));
    EXPECT_EQ(win->caption(), "Weekly Summary Sheets - Hourly - by Target List of Cost Codes - Internal");
    EXPECT_EQ(d.text("optRGTTLCCGROUP", 0), "Phase");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    ASSERT_EQ(doc().pageCount(), 2);
    // The hours appear twice because the first is the day's column and the second the total of the
    // week.
    EXPECT_EQ(rowOf("EX-100", 0), QStringList({"EX-100", "A", ".25", ".25", "2.62"}));
    EXPECT_EQ(rowOf("DZ-200", 0), QStringList({"DZ-200", "A", "8.00", "8.00", "84.00"}));
    EXPECT_EQ(rowOf("Excavator", 0), QStringList({"Excavator", "HALF"}));
    EXPECT_TRUE(pageTexts(0).contains("10.500"));
    EXPECT_EQ(rowOf("Page Totals:", 0), QStringList({"Page Totals:", "ET:", ".25", "8.00", "8.25", "86.62"}));
    for (const char* s : {"Weekly Summary Sheet - Equipment - Internal", "From 01/10/2021 to 01/16/2021", "Sun",
                          "01/10/21", "Remarks:", "Foreman:", "Superintendent:"})
        EXPECT_TRUE(pageTexts(0).contains(QString::fromLatin1(s))) << s;
    const QStringList recap = pageTexts(1);
    // The recap shows the 8.25 hours to one decimal as 8.3, so here the half goes up, unlike the
    // half cent in the amount above.
    for (const char* s :
         {"Weekly Summary Sheet - Equipment - Internal - Recap", "Total ET Hours:", "8.3", "Total Amount:", "86.62"})
        EXPECT_TRUE(recap.contains(QString::fromLatin1(s))) << s;
    EXPECT_TRUE(recap.contains("Job Number: 100 - North Tunnel      Phase: P1 - Phase one"));
}

// A job without a target list prints nothing; the group and the remarks stay fixed.
TEST_F(TargetWeek, AJobWithoutATargetListLeavesBeginDisabled)
{
    // The job does have usage in the week, so it is the absent target list alone that leaves
    // nothing to print.
    line(7, "01/11/2021", 3, "  P1");
    openIn(QStringLiteral("I"));
    beginFindingNothing("Company # 1, Job # 100", {"txtREMARKS"});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.enabled("optRGTTLCCGROUP", i)) << i;
}

TEST_F(TargetWeek, SkipsArchivedAndUnprintedCodesAndSaysWhenACodeHasNoUsage)
{
    target("  P1", "Printed");
    target("  P2", "Archived", true, true);
    target("  P3", "Not printed", false);
    // The only usage is on the archived code. If that code were printed, EX-100 would appear; the
    // two pages are the sheet of P1, which has no usage, and its recap.
    line(7, "01/11/2021", 3, "  P2");
    openIn(QStringLiteral("C"));
    begin();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_TRUE(pageTexts(0).contains("No Items Found."));
    EXPECT_FALSE(pageTexts(0).contains("Page Totals:"));
    EXPECT_TRUE(pageTexts(0).contains("Weekly Summary Sheet - Equipment - Client"));
    EXPECT_EQ(find("EX-100").page, -1);
}

TEST_F(TargetWeek, LeavesOutLinesWithANonReimbursableCode)
{
    target("  P1", "Phase one");
    code("B", "B9", "Extra");
    addRow(siteDb("MAIN"), "CCBLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEB", "B8"}, {"NONREIM", true}});
    // Both lines are on the same target code and differ in their B code, B8 being the one flagged
    // NONREIM. DZ-200 still being printed shows that only the flagged line is dropped, not the
    // whole target code.
    line(7, "01/11/2021", 3, "  P1", 7, "B8");
    line(8, "01/11/2021", 2, "  P1", 7, "B9");
    openIn(QStringLiteral("I"));
    begin();
    EXPECT_EQ(find("EX-100").page, -1);
    EXPECT_NE(find("DZ-200").page, -1);
}

TEST_F(TargetWeek, AMissingRateThatTheUserGoesOnPastPricesAtZero)
{
    target("  P1", "Phase one");
    line(7, "01/11/2021", 3, "  P1", 99);   // a subcategory without rates
    openIn(QStringLiteral("C"));
    // Answering No to the message about the missing rate lets the run go on; the line then keeps
    // its 3.00 hours and is stored with an hourly rate of 0.
    d.answer(rt::ui::vbNo);
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    const QList<RowMap> rows = rowsOf(userDb(), QStringLiteral("RGTWSSBUFFER"), QStringLiteral("RGTWSSBUFFER"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("HOURLY").toDouble(), 0.0);
    EXPECT_EQ(rowOf("EX-100", 0).value(3), "3.00");
    EXPECT_FALSE(pageTexts(0).join(' ').contains(QLatin1Char('-') + QStringLiteral("6.66")));
}

TEST_F(TargetWeek, ThirteenLinesMakeASecondPageWithElevenBlankLines)
{
    target("  P1", "Phase one");
    QList<Piece> list;
    // Tags 20 to 32 make thirteen pieces with one hour each, so twelve fill the first page and one
    // goes to the second.
    for (int t = 20; t < 33; ++t) {
        list.append({t, QStringLiteral("Q%1").arg(t), QStringLiteral("Piece"), 5, 1, 7});
    }
    pieces(list);
    for (int t = 20; t < 33; ++t) line(t, "01/12/2021", 1, "  P1");
    openIn(QStringLiteral("I"));
    begin();
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(count("Page Totals:"), 2);
    // Two sheet pages and the recap, numbered on.
    for (int page = 0; page < 3; ++page) EXPECT_EQ(footerPage(page), QString::number(page + 1));
    // Item 3 follows the caption, "ET:" and the single day's total, so it is the week's total of
    // this page alone: 12.00, then 1.00 and not a running 13.00.
    EXPECT_EQ(rowOf("Page Totals:", 0).value(3), "12.00");
    EXPECT_EQ(rowOf("Page Totals:", 1).value(3), "1.00");
    int boxes = 0;
    // Each matching rectangle adds 1 to the count. Twelve of them on a page with one line show
    // that the empty line places are ruled as well.
    for (const Op& op : ops(1, rt::report::OpKind::Rect)) boxes += op.x == 600 && op.w == 800 && op.h == 600;
    EXPECT_EQ(boxes, 12);
}

}   // namespace
