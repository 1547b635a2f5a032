// The weekly summary sheets: crews compiled from the period's usage, each crew's hours per day and
// week, ten rows to a page with its totals line, the two modes' wording and the recap.

#include "timesheet_fixture.h"

#include "reports/timesheets/frmRGTWSS01.h"
#include "platform/db/store.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QScopeGuard>

#include <string>
#include <thread>

using namespace bstest;

namespace {

class WeeklySummary : public TimeSheetTest<frmRGTWSS01> {
protected:
    void SetUp() override
    {
        TimeSheetTest<frmRGTWSS01>::SetUp();
        rememberChoices({{"PETAG", i16(2)}});   // 01/10/2021 (Sunday) to 01/16/2021
    }
    void openIn(const QString& mode)
    {
        open([mode](frmRGTWSS01& w) { w.strMode = mode; });
    }
    // The texts of the printed line whose first text is `first` on `page` (blank cells draw none).
    QStringList rowOf(const QString& first, int page = -1) const
    {
        for (const Drawn& s : drawn()) {
            if (s.text.trimmed() != first || (page >= 0 && s.page != page)) continue;
            QStringList out;
            for (const Drawn& t : drawn())
                if (t.page == s.page && t.y == s.y && !t.text.trimmed().isEmpty()) out << t.text.trimmed();
            return out;
        }
        return {};
    }
    int rows(int page) const
    {
        int n = 0;
        for (const Op& op : ops(page, rt::report::OpKind::Rect)) n += op.x == 800 && op.w == 600 && op.h == 720;
        return n;
    }
};

TEST_F(WeeklySummary, SumsTheDayAndTheWeekAndRecapsTheTotalInTheUnit)
{
    siteSettings(1, QStringLiteral("Hours"));
    pieces({{7, "EX-100", "Excavator", 5}, {8, "DZ-200", "Dozer", 5}});
    lines({{7, 5, 2, "01/11/2021", 4},
           {7, 5, 2, "01/11/2021", 3.5},
           {7, 5, 2, "01/11/2021", 0.5},
           {7, 5, 2, "01/12/2021", 7.5},
           {8, 5, 2, "01/16/2021", 1214.75},
           {8, 5, 1, "01/09/2021", 99}});   // another period
    openIn(QStringLiteral("I"));
    EXPECT_EQ(d.text("lblCREWLIST"), "5");
    EXPECT_EQ(win->caption(), "Weekly Summary Sheets - Internal");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(rowOf("7"), QStringList({"7", "EX-100", "EXC - Excavators", "0", "8", "7.5", "0", "0", "0", "0", "15.5"}));
    EXPECT_EQ(rowOf("Totals:"), QStringList({"Totals:", "0", "8", "7.5", "0", "0", "0", "1214.75", "1230.25"}));
    for (const char* s : {"Sun", "01/10/21", "Sat", "01/16/21", "Weekly Summary Sheets - Equipment - Crew: 5 - Internal",
                          "Job Number: 100 - North Tunnel", "Foreman:", "Superintendent:", "Excavator", "EXC1 -"})
        EXPECT_TRUE(pageTexts(0).contains(QString::fromLatin1(s))) << s;
    // Eight blank rows fill the page to ten.
    EXPECT_EQ(rows(0), 11);
    const QStringList recap = pageTexts(1);
    for (const char* s : {"Weekly Summary Sheets - Recap", "From 01/10/2021 to 01/16/2021", "Total Equipment Usage:",
                          "1,230  Hours"})
        EXPECT_TRUE(recap.contains(QString::fromLatin1(s))) << s;
    // The sheet is page 1, the recap page 2.
    EXPECT_EQ(footerPage(0), "1");
    EXPECT_EQ(footerPage(1), "2");
}

TEST_F(WeeklySummary, TheRecapRoundsToWholeHoursAndNamesTheSiteUnit)
{
    siteSettings(1, QStringLiteral("Days"));
    pieces({{7, "EX-100", "Excavator", 5}});
    lines({{7, 5, 2, "01/11/2021", 1000}, {7, 5, 2, "01/12/2021", 234.25}});
    openIn(QStringLiteral("I"));
    begin();
    EXPECT_TRUE(pageTexts(1).contains("1,234  Days"));
    const Drawn value = find(" 1,234  Days");
    EXPECT_NE(value.page, -1);   // one leading blank in its cell
}

TEST_F(WeeklySummary, AnEquipmentOnTwoCrewsShowsEachCrewsOwnHoursAndCountsThemOnce)
{
    pieces({{7, "EX-100", "Excavator", 5}});
    lines({{7, 5, 2, "01/11/2021", 6}, {7, 7, 2, "01/12/2021", 2}});
    openIn(QStringLiteral("C"));
    EXPECT_EQ(d.text("lblCREWLIST"), "5, 7");
    EXPECT_EQ(win->caption(), "Weekly Summary Sheets - Client");
    begin();
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(rowOf("7", 0), QStringList({"7", "EX-100", "EXC - Excavators", "0", "6", "0", "0", "0", "0", "0", "6"}));
    EXPECT_EQ(rowOf("7", 1), QStringList({"7", "EX-100", "EXC - Excavators", "0", "0", "2", "0", "0", "0", "0", "2"}));
    EXPECT_TRUE(pageTexts(2).contains("8  Hours"));
    for (const char* s : {"Contractor:", "Client:", "Weekly Summary Sheets - Equipment - Crew: 7 - Client"})
        EXPECT_TRUE(pageTexts(1).contains(QString::fromLatin1(s))) << s;
}

// Only the seven days of the week count: a line of the period dated outside its week is left out,
// wherever it falls in the order of the piece's lines.
TEST_F(WeeklySummary, ALineOfThePeriodDatedOutsideItsWeekIsLeftOut)
{
    pieces({{7, "EX-100", "Excavator", 5}});
    lines({{7, 5, 2, "01/09/2021", 1}, {7, 5, 2, "01/11/2021", 4}, {7, 5, 2, "01/16/2021", 2}, {7, 5, 2, "01/18/2021", 9}});
    openIn(QStringLiteral("I"));
    begin();
    EXPECT_EQ(rowOf("7", 0), QStringList({"7", "EX-100", "EXC - Excavators", "0", "4", "0", "0", "0", "0", "2", "6"}));
    EXPECT_TRUE(pageTexts(1).contains("6  Hours"));
}

// The sheets print the crews in the range as typed, each piece's hours in their days whatever the
// order of the lines' cost codes.
TEST_F(WeeklySummary, TheCrewsInTheRangeAsTypedShowEachDaysHoursWhateverTheCostCodes)
{
    pieces({{7, "EX-100", "Excavator", 2}, {8, "DZ-200", "Dozer", 5}, {9, "LD-300", "Loader", 9}});
    lines({{7, 2, 2, "01/11/2021", 1},
           {8, 5, 2, "01/15/2021", 2, "A1"},
           {8, 5, 2, "01/11/2021", 3, "Z9"},
           {8, 5, 2, "01/13/2021", 4, "M5"},
           {8, 5, 2, "01/13/2021", 1, "B2"},
           {9, 9, 2, "01/12/2021", 5}});
    openIn(QStringLiteral("I"));
    EXPECT_EQ(d.text("lblCREWLIST"), "2, 5, 9");
    d.type("txtFCREW", "\b\b\b\b3");
    d.type("txtLCREW", "\b\b\b\b9");
    begin();
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(find("EX-100").page, -1);
    EXPECT_EQ(rowOf("8", 0), QStringList({"8", "DZ-200", "EXC - Excavators", "0", "3", "0", "5", "0", "2", "0", "10"}));
    EXPECT_EQ(rowOf("9", 1), QStringList({"9", "LD-300", "EXC - Excavators", "0", "0", "5", "0", "0", "0", "0", "5"}));
    EXPECT_TRUE(pageTexts(2).contains("15  Hours"));
}

// Crews 4 to 1 hold nothing; the crews stay fixed, so Begin would only repeat the same run and box.
TEST_F(WeeklySummary, ARangeThatFindsNothingLeavesBeginDisabled)
{
    pieces({{7, "EX-100", "Excavator", 2}});
    lines({{7, 2, 2, "01/11/2021", 4}});
    openIn(QStringLiteral("I"));
    d.type("txtFCREW", "\b\b\b\b4");
    d.type("txtLCREW", "\b\b\b\b1");
    beginFindingNothing("Company # 1, Job # 100, Crews 4 thru 1", {"txtFCREW", "txtLCREW"});
}

TEST_F(WeeklySummary, ElevenRowsMakeAFullPageAndAPageOfOneRowAndNineBlanks)
{
    QList<Piece> list;
    QList<CrewUsage> usage;
    for (int t = 1; t <= 11; ++t) {
        list.append({t, QStringLiteral("E%1").arg(t, 2, 10, QLatin1Char('0')), QStringLiteral("Piece"), 3});
        usage.append({t, 3, 2, "01/13/2021", 1});
    }
    pieces(list);
    lines(usage);
    openIn(QStringLiteral("I"));
    begin();
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(rows(0), 11);   // ten rows and the totals line
    EXPECT_EQ(rows(1), 11);   // one row, nine blank rows and the totals line
    EXPECT_EQ(rowOf("Totals:", 0).last(), "10");
    EXPECT_EQ(rowOf("Totals:", 1).last(), "1");
    int totalsTop = 0;
    for (const Drawn& t : drawn())
        if (t.page == 0 && t.text.trimmed() == QLatin1String("Totals:")) totalsTop = t.y;
    EXPECT_EQ(totalsTop, 2440 + 10 * 720 + 30 + 240);
    EXPECT_TRUE(pageTexts(2).contains("11  Hours"));
}

TEST_F(WeeklySummary, BeginPrintsItsOwnSelectionWhateverAnotherWindowCompiledSince)
{
    pieces({{7, "EX-100", "Excavator", 5}, {9, "LD-300", "Loader", 4}});
    lines({{7, 5, 2, "01/11/2021", 6}});
    openIn(QStringLiteral("I"));
    // Another window of this user filled the table with its own crews meanwhile.
    addRow(userDb(), "RGTDTSBUFF1", {{"EQTAG", i32(9)}, {"CREW", i16(4)}});
    d.type("txtFCREW", "\b\b\b\b4");
    begin();
    EXPECT_EQ(find("LD-300").page, -1);
    EXPECT_NE(find("EX-100").page, -1);
    EXPECT_TRUE(pageTexts(1).contains("6  Hours"));
    const QList<RowMap> buffer = rowsOf(userDb(), QStringLiteral("RGTDTSBUFF1"), QStringLiteral("RGTDTS1CREW"));
    ASSERT_EQ(buffer.size(), 1);
    EXPECT_EQ(buffer.first().value("EQTAG").toLong(), 7);
    EXPECT_FALSE(d.enabled("txtFCREW"));
}

// The table cannot be emptied: the failure is told once the compile's transaction is rolled back,
// and the table keeps what it held.
TEST_F(WeeklySummary, AWorkTableThatCannotBeEmptiedIsToldAfterTheRollbackAndKeepsItsRows)
{
    pieces({{7, "EX-100", "Excavator", 5}, {9, "LD-300", "Loader", 4}});
    lines({{7, 5, 2, "01/11/2021", 6}});
    openIn(QStringLiteral("I"));
    addRow(userDb(), "RGTDTSBUFF1", {{"EQTAG", i32(9)}, {"CREW", i16(4)}});
    auto buffer = [this] { return rowsOf(userDb(), QStringLiteral("RGTDTSBUFF1"), QStringLiteral("RGTDTS1CREW")); };
    const QList<RowMap> before = buffer();
    ASSERT_EQ(before.size(), 2);   // the crew the window compiled at its load, and the row added
    rt::test::LockInjector lock;
    lock.failBeforeWrite(userDb(), 1);
    d.answer(rt::ui::vbOK, QStringLiteral("Error: qvZap"));
    d.type("txtFCREW", "\b\b\b\b4");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Cannot Empty the Table: RGTDTSBUFF1\r\n")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(buffer(), before);
}

TEST_F(WeeklySummary, AClickIntoACrewFieldSelectsItsTextAfterTheCrewsAreCompiled)
{
    addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(8)}, {"FEDATE", "02/17/2021"}, {"LDATE", "20210217"}});
    pieces({{7, "EX-100", "Excavator", 3}, {9, "LD-300", "Loader", 10}});
    lines({{7, 3, 8, "02/11/2021", 1}, {9, 10, 8, "02/12/2021", 3}, {7, 3, 2, "01/11/2021", 1}});
    openIn(QStringLiteral("I"));
    EXPECT_EQ(d.text("txtFCREW"), "3");
    auto* s = d.get<rt::ui::bwCoJobSinglePE>("bwCoJobSinglePE1");
    d.focus("bwCoJobSinglePE1");
    s->setSelectedPETAG(8);
    // Leaving the selector compiles the crews of the new period (letting the window system in)
    // before the click reaches the crew field: typing replaces what it shows.
    d.type("txtFCREW", "10");
    EXPECT_EQ(d.text("lblCREWLIST"), "3, 10");
    EXPECT_EQ(d.text("txtFCREW"), "10");
    d.type("txtLCREW", "10");
    EXPECT_EQ(d.text("txtLCREW"), "10");
    begin();
    EXPECT_EQ(find("EX-100").page, -1);
    EXPECT_NE(find("LD-300").page, -1);
}

TEST_F(WeeklySummary, APeriodEndingOnAWednesdayRunsFromThursday)
{
    addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(8)}, {"FEDATE", "02/17/2021"}, {"LDATE", "20210217"}});
    pieces({{7, "EX-100", "Excavator", 0}, {8, "DZ-200", "Dozer", 2}, {9, "LD-300", "Loader", 10}});
    lines(
        {{7, 0, 8, "02/11/2021", 1}, {8, 2, 8, "02/17/2021", 2}, {9, 2, 8, "02/12/2021", 3}, {9, 10, 8, "02/12/2021", 4}});
    openIn(QStringLiteral("I"));
    auto* s = d.get<rt::ui::bwCoJobSinglePE>("bwCoJobSinglePE1");
    d.focus("bwCoJobSinglePE1");
    s->setSelectedCONO(1);
    s->setSelectedJOBNO(QStringLiteral("   100"));
    s->setSelectedPETAG(8);
    d.focus("txtFCREW");
    EXPECT_EQ(d.text("lblCREWLIST"), "0, 2, 10");
    EXPECT_EQ(d.text("txtFCREW"), "0");
    EXPECT_EQ(d.text("txtLCREW"), "10");
    begin();
    const QStringList t = pageTexts(0);
    const int thu = int(t.indexOf("Thu"));
    ASSERT_GE(thu, 0);
    EXPECT_EQ(t.mid(thu, 14), QStringList({"Thu", "02/11/21", "Fri", "02/12/21", "Sat", "02/13/21", "Sun", "02/14/21",
                                           "Mon", "02/15/21", "Tue", "02/16/21", "Wed", "02/17/21"}));
    EXPECT_EQ(count("Weekly Summary Sheets - Equipment - Crew: 0 - Internal"), 1);
}

// The load reads its files in batches of reads, which stand at most their time and let go at the
// first turn of the window system: another user's save (on a thread of their own, waiting for no
// lock) goes through at the load's write, once the window is loaded and once the report is shown,
// however long the window's read locks would stand, and Begin prints what they saved.
TEST_F(WeeklySummary, AnotherUsersSavesGoThroughDuringAndAfterTheLoadAndShowInTheRun)
{
    pieces({{7, "EX-100", "Excavator", 5}});
    lines({{7, 5, 2, "01/11/2021", 4}, {7, 5, 2, "01/12/2021", 2}});
    rt::db::detail::setReadHold(600'000);
    rt::db::detail::setLockWait(0);
    const auto restore = qScopeGuard([] {
        rt::db::detail::setReadHold(2);
        rt::db::detail::setLockWait(5000);
    });
    // Their save of the hours of the usage line `tag`: empty, or why it was refused.
    auto theirSave = [this](int tag, double hours) {
        std::string refused = "not run";
        std::thread([&] {
            try {
                rt::test::OtherUser(siteDb("CVLRGT"))
                    .change(QStringLiteral("ETLIST"), rt::test::RowAt::where(QStringLiteral("ETTAG"), i32(tag)),
                            QStringLiteral("ET"), Value::single(float(hours)));
                refused.clear();
            } catch (const rt::db::Error& e) {
                refused = e.description.toStdString();
            }
        }).join();
        return refused;
    };
    rt::test::LockInjector lock;
    std::string atLoad = "the load wrote nothing";
    rt::test::OtherUser(userDb()).beforeWrite(lock, 1, [&] { atLoad = theirSave(1001, 5); });
    openIn(QStringLiteral("I"));
    EXPECT_EQ(atLoad, "");
    EXPECT_EQ(theirSave(1000, 6), "");
    begin();
    EXPECT_EQ(rowOf("7"), QStringList({"7", "EX-100", "EXC - Excavators", "0", "6", "5", "0", "0", "0", "0", "11"}));
    EXPECT_EQ(theirSave(1000, 1), "");
}

}   // namespace
