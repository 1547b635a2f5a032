// The usage reports as a user drives them: the usage by equipment number (one total per
// equipment in equipment-number order, tags past 16 bits, an empty range, page breaks, missing
// rates); the internal usage report (a line per run of one in-house rate, the dates kept,
// rounding, totals); the report with internal, client and net amounts; the activity report with
// and without a cost-code filter; the usage-history export (dated client rates, the export copy's
// rates to cents, file names, overwriting).

#include "summary_fixture.h"

#include "reports/equipmentsheets/frmRGTEAR1.h"
#include "reports/equipmentsheets/frmRGTEU01.h"
#include "reports/equipmentsheets/frmRGTEUH01.h"
#include "reports/equipmentsheets/frmRGTRPTEUINT.h"
#include "platform/report/reportcontrol.h"
#include "support/lockinjector.h"
#include "support/pdftext.h"

#include <QFile>
#include <QLineEdit>

#include <QRegularExpression>

#include <algorithm>

using namespace bstest;
using rt::ui::vbNo;
using rt::ui::vbOK;
using rt::ui::vbYes;

namespace {

// Common base of the report fixtures here, with the window under test as W. SummaryTest<W> is a
// dependent base, so its members are found only through the using-declarations or this->. The
// helpers write rows to the databases that the window reads later, so a test calls them before
// open() and begin(), and then compares the drawn texts and the work tables.
template <class W>
class UsageTest : public SummaryTest<W> {
protected:
    using SummaryTest<W>::siteDb;
    using SummaryTest<W>::userDb;
    // The remembered selection of job-site tag 1: company 1, job "   100", tags 1 to 6.
    void remember(int firstTag = 1, int lastTag = 6)
    {
        // Both the period tags and the dates are stored because the reports differ in what they
        // use: the usage by equipment number prints a range worked out from the tags (from
        // 01/03/2021), the internal report prints BDATE itself (from 01/04/2021). A narrower tag
        // range leaves the two dates as they are.
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"FPETAG", i16(firstTag)},
                {"LPETAG", i16(lastTag)},
                {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 1, 4)))},
                {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 2, 13)))}});
    }
    // The tag is written as 32 bits, so a test can pass 40000. The two dates are text and default
    // to one blank, which stands for no date.
    void equipment(int tag, const QString& eqNo, const QString& name = QStringLiteral("Excavator"),
                   const QString& mob = " ", const QString& demob = " ")
    {
        addRow(siteDb("CVLRGT"), "EQUIPMENT",
               {{"EQTAG", i32(tag)}, {"EQNO", eqNo}, {"RNAME", name}, {"MOBEDATE", mob}, {"DEMOBEDATE", demob}});
    }
    // Subcategory 9 rated in-house / to the client at 40 / 50 (code "A"), 45 / 60 ("B"), 45.50 / 40
    // ("C") and 0 / 10 ("D").
    void rates()
    {
        // The subcategory row gives the four rates their owner, tag 9. A test that prices by these
        // codes must give 9 as the subcategory of its usage lines, as the lines' default is
        // another one.
        addRow(siteDb("CVLRGT"), "SUBCATS", {{"SCTAG", i16(9)}, {"CATTAG", i16(1)}, {"SUBCAT", "  EXC9"}});
        struct R {
            const char* code;
            double inHouse, client;
        };
        // Each rate gets its own detail tag, 20 to 23 for "A" to "D". Rates added by a test need
        // tags outside this range; the totals test starts at 40 for that reason.
        int detail = 20;
        for (const R& r : {R{"A", 40, 50}, R{"B", 45, 60}, R{"C", 45.50, 40}, R{"D", 0, 10}})
            addRow(siteDb("CVLRGT"), "SCRATES",
                   {{"SCTAG", i16(9)},
                    {"RATECODE", r.code},
                    {"SCDTAG", i16(detail++)},
                    {"IHWORKING", Value::single(r.inHouse)},
                    {"HOURLY", Value::single(r.client)}});
    }
    // The texts that are not blank of each printed row that begins with `first` in its row.
    QList<QStringList> rowsStarting(const QString& first) const
    {
        // A row is whatever shares page and height with a text equal to `first`. The match is on
        // the whole text, blanks included, and looks at no column, so `first` should be a text
        // that stands at the left and once in its row; a second match in the same row would return
        // that row twice.
        QList<QStringList> out;
        const QList<Drawn> all = this->drawn();
        for (const Drawn& t : all) {
            if (t.text != first) continue;
            QList<Drawn> row;
            for (const Drawn& o : all)
                if (o.page == t.page && o.y == t.y && !o.text.trimmed().isEmpty()) row << o;
            // Sorting by x makes the result follow the columns as seen on paper, whatever order
            // the report draws them in.
            std::sort(row.begin(), row.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
            QStringList texts;
            for (const Drawn& o : row) texts << o.text;
            out << texts;
        }
        return out;
    }
    // The work table in the user's database that the report by equipment number fills before it
    // prints. It holds one row per usage line taken, not one per equipment.
    QList<RowMap> work() const { return rowsOf(userDb(), QStringLiteral("RGTIJC1BUF")); }
    // The company heads every page at the report's top margin, where a printer prints, and
    // nothing stands above it at the paper's edge.
    void expectCompanyAtTheTopMargin() const
    {
        // With a margin of zero the checks below would hold for a heading at the paper's edge too,
        // so a margin above zero is demanded first.
        const int margin = this->win->reportControl()->MarginTop();
        ASSERT_GT(margin, 0);
        int heads = 0;
        for (const Drawn& t : this->drawn()) {
            EXPECT_GE(t.y, margin) << t.text.toStdString();
            if (t.text == "Acme Builders") {
                EXPECT_EQ(t.y, margin);
                ++heads;
            }
        }
        // One heading per page is expected, so a second page without the company, or a page with
        // two of them, makes the number differ.
        EXPECT_EQ(heads, this->doc().pageCount());
    }
    // Counts texts that are equal as a whole: "2.00" does not count "12.00", and a text with a
    // trailing blank must be given with it.
    int count(const QString& text) const { return int(this->texts().count(text)); }
    // Writes the report as a PDF into the user's directory and reads the text back, which checks
    // the exported document and not just the drawn items.
    QString pdf() const
    {
        return rt::test::pdfText(*this->win->reportControl(), QDir(this->user).filePath("usage.pdf"));
    }
};

using UsageByEquipment = UsageTest<frmRGTEU01>;

// Equipment numbers sort as text, so EX40 comes before EX7 although its tag 40000 is the highest.
// EX8 sums two periods, 7.5 + 0.25 = 7.75, and the total is 0.50 + 1,234.50 + 7.75 = 1,242.75. EX9
// has usage, but on another job and in period 7, so it must not appear at all.
TEST_F(UsageByEquipment, TotalsEachEquipmentsUsageInEquipmentNumberOrder)
{
    remember();
    equipment(7, "EX7", "Excavator 7");
    equipment(8, "EX8", "Excavator 8");
    equipment(9, "EX9", "Idle loader");
    equipment(40000, "EX40", "Big hauler");   // a tag past 16 bits
    usage({{1, "01", "", "", 8, 7.5, "01/05/2021"},
           {2, "01", "", "", 8, 0.25, "01/12/2021"},
           {3, "01", "", "", 7, 1234.5, "01/19/2021"},
           {1, "01", "", "", 40000, 0.5, "01/05/2021"},
           {1, "01", "", "", 9, 3, "01/05/2021", QString(), 5, "A", 1, "   200"},   // another job
           {7, "01", "", "", 9, 3, "02/16/2021"}});                                 // past the range
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(doc().pageCount(), 1);

    const QStringList t = texts();
    EXPECT_TRUE(t.contains("Equipment Usage by Equipment Number"));
    EXPECT_TRUE(t.contains("Job Number: 100  North Tunnel"));
    // Period 1 ends on 01/09/2021 and spans seven days, hence the 01/03/2021. Period 6 ends five
    // weeks later, on 02/13/2021.
    EXPECT_TRUE(t.contains("From 01/03/2021 to 02/13/2021  (PE 01/09/2021 to PE 02/13/2021)"));
    EXPECT_EQ(count("Hours"), 1);
    EXPECT_FALSE(t.contains("EX9"));
    const Drawn ex40 = find("EX40"), ex7 = find("EX7"), ex8 = find("EX8"), totals = find("Report Totals:");
    EXPECT_LT(ex40.y, ex7.y);
    EXPECT_LT(ex7.y, ex8.y);
    EXPECT_LT(ex8.y, totals.y);
    EXPECT_TRUE(totals.bold);
    // Amounts below one print without a leading zero, so the half hour is ".50". A count of one
    // for each amount also shows that no line is printed twice.
    for (const char* amount : {".50", "1,234.50", "7.75", "1,242.75"}) EXPECT_EQ(count(amount), 1) << amount;

    const QList<RowMap> rows = work();
    // Two lines of EX8 and one each of EX7 and EX40; the lines of EX9 are left out before the work
    // table is filled.
    ASSERT_EQ(rows.size(), 4);
    int big = 0;
    for (const RowMap& r : rows) {
        EXPECT_DOUBLE_EQ(r.value("IHWORKING").toDouble(), 30.0);
        // Held in 16 bits, 40000 would come back as -25536 and this branch would not be entered,
        // which the count of `big` after the loop reveals.
        if (r.value("EQTAG").toLong() == 40000) {
            ++big;
            // The same day in two forms: year first, which sorts in date order as text, and the
            // form that is shown.
            EXPECT_EQ(r.value("LDATE").toString(), "20210105");
            EXPECT_EQ(r.value("FDATE").toString(), "01/05/2021");
        }
    }
    EXPECT_EQ(big, 1);
    EXPECT_TRUE(pdf().contains("1,242.75"));
}

TEST_F(UsageByEquipment, ARangeWithoutUsagePrintsTheHeadingAndAZeroTotal)
{
    // The range starts at period 4 while the one usage line lies in period 3, so the report has
    // equipment on file but nothing to list.
    remember(4, 6);
    equipment(7, "EX7");
    usage({{3, "01", "", "", 7, 2, "01/19/2021"}});
    open();
    begin();
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(count("Equip. #"), 1);
    EXPECT_EQ(count("Report Totals:"), 1);
    // The total is the one amount on the page, so a single ".00" proves both that it prints as
    // zero and that no equipment line was drawn.
    EXPECT_EQ(count(".00"), 1);
    EXPECT_FALSE(texts().contains("EX7"));
}

TEST_F(UsageByEquipment, TheLineThatReachesTheFootOfThePageIsItsLast)
{
    remember();
    QList<Usage> lines;
    for (int i = 1; i <= 47; ++i) {
        // The number is padded to two digits because the report sorts it as text: without the
        // zero, E10 would come before E2 and the last line would not be E47.
        equipment(100 + i, QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')));
        lines.append({1, "01", "", "", 100 + i, 1, "01/05/2021"});
    }
    usage(lines);
    open();
    begin();
    ASSERT_EQ(doc().pageCount(), 2);
    // The first page takes 46 lines. The 47th moves to a second page together with the total,
    // which sums one hour per line to 47.00 over both pages.
    EXPECT_EQ(find("E46").page, 0);
    EXPECT_EQ(find("E47").page, 1);
    EXPECT_EQ(find("Report Totals:").page, 1);
    EXPECT_EQ(count("Equip. #"), 2);   // each page has the full heading
    EXPECT_EQ(count("47.00"), 1);
}

// Rate code "Z" has no rate in the fixture's data, so the run stops at a question. The answer is
// queued before begin() because the question comes up while begin() runs, and pending() at 0
// afterwards proves that it was really asked.
TEST_F(UsageByEquipment, AMissingRateAsksAndNoKeepsTheLineAtNoRateWhileYesStops)
{
    remember();
    equipment(7, "EX7");
    usage({{1, "01", "", "", 7, 2, "01/05/2021", QString(), 5, "Z"}});
    open();
    d.answer(vbNo, "Cannot Find Rate");
    begin();
    EXPECT_EQ(d.pending(), 0);
    ASSERT_EQ(work().size(), 1);
    EXPECT_EQ(work().value(0).value("IHWORKING").toDouble(), 0.0);
    EXPECT_EQ(count("2.00"), 2);   // the equipment's line and the report total

    // The first window is unloaded so that the second run starts from a fresh one, on the same
    // databases.
    win->unload();
    open();
    d.answer(vbYes, "Cannot Find Rate");
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(doc().pageCount(), 0);
    // The first run left one row in the work table, so an empty table here also shows that a
    // stopped run does not leave the earlier run's rows behind.
    EXPECT_TRUE(work().isEmpty());
}

using InternalUsage = UsageTest<frmRGTRPTEUINT>;

// The hours of a run are added first and priced once: 3.75 x 45.50 = 170.625, which half to even
// makes 170.62. Pricing the two usage lines apart would give 68.25 + 102.38 = 170.63. The line of
// 01/03/2021 belongs to period 1 but lies before the begin date 01/04/2021, so this report drops
// it.
TEST_F(InternalUsage, LinesOfOneRateMakeOneLineAndTheAmountIsRoundedOnceHalfToEven)
{
    remember();
    rates();
    // The blanks around the name are there on purpose: the count of "Excavator 7" below matches
    // whole texts, so it holds only if the name is printed trimmed.
    equipment(7, "EX7", "  Excavator 7  ", "01/02/2021", "03/01/2021");
    equipment(8, "EX8", "Excavator 8");
    usage({{1, "01", "", "", 7, 1.5, "01/05/2021", QString(), 9, "C"},
           {2, "01", "", "", 7, 2.25, "01/12/2021", QString(), 9, "C"},
           {1, "01", "", "", 7, 9, "01/03/2021", QString(), 9, "C"},                // before the begin date
           {1, "01", "", "", 7, 9, "01/05/2021", QString(), 9, "C", 1, "   200"},   // another job
           {1, "01", "", "", 8, 1, "01/05/2021", QString(), 9, "A"},
           {2, "01", "", "", 8, 2, "01/12/2021", QString(), 9, "B"},
           {3, "01", "", "", 8, 0.25, "01/19/2021", QString(), 9, "A"}});
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    const QStringList t = texts();
    EXPECT_TRUE(t.contains("Equpiment Usage Report - Internal"));
    EXPECT_TRUE(t.contains("From 01/04/2021 thru 02/13/2021"));
    EXPECT_EQ(count("3.75"), 1);
    EXPECT_EQ(count("45.50"), 1);
    EXPECT_EQ(count("170.62"), 1);
    EXPECT_EQ(count("Excavator 7"), 1);
    EXPECT_EQ(count("01/02/2021"), 1);
    EXPECT_EQ(count("03/01/2021"), 1);
    // Equipment 8: 40, 45, 40 give three lines in that order.
    const Drawn first = find("40.00"), second = find("45.00"), third = find("10.00");
    // A change of rate ends a line even if the earlier rate comes back later. Equipment 8
    // therefore keeps 1 hour at 40, 2 at 45 and 0.25 at 40 apart, and its two stretches at 40 are
    // not merged into 1.25 hours.
    EXPECT_LT(first.y, second.y);
    EXPECT_LT(second.y, third.y);
    // The equipment number is repeated on each of its three lines.
    EXPECT_EQ(count("EX8"), 3);
    EXPECT_EQ(count(".25"), 1);
    EXPECT_EQ(count("90.00"), 1);
    // Totals: 3.75 + 1 + 2 + 0.25 hours, 170.62 + 40 + 90 + 10.
    EXPECT_TRUE(find("7.00").bold);
    EXPECT_TRUE(find("310.62").bold);
    EXPECT_TRUE(find("Report Totals: ").bold);
}

// The report totals are the sums of the lines as printed, to the cent, also where a total in
// single precision would drift (307,428.25 for these lines).
TEST_F(InternalUsage, TheTotalsAddUpTheLinesAsPrinted)
{
    remember();
    rates();
    int detail = 40;
    // As a single, 100000.13 is held as 100000.1328125. Two of them and 107428 make 307428.265625,
    // but singles of that size lie 1/32 apart, so a single total would land on 307428.25. Adding
    // the printed cents gives .13 + .13 = .26.
    for (const auto& [code, rate] : {std::pair{"E", 100000.13}, std::pair{"F", 107428.0}})
        addRow(siteDb("CVLRGT"), "SCRATES",
               {{"SCTAG", i16(9)}, {"RATECODE", code}, {"SCDTAG", i16(detail++)}, {"IHWORKING", Value::single(rate)}});
    equipment(7, "EX7");
    equipment(8, "EX8");
    equipment(9, "EX9");
    usage({{1, "01", "", "", 7, 1, "01/05/2021", QString(), 9, "E"},
           {1, "01", "", "", 8, 1, "01/05/2021", QString(), 9, "E"},
           {1, "01", "", "", 9, 1, "01/05/2021", QString(), 9, "F"}});
    open();
    begin();
    EXPECT_EQ(count("100,000.13"), 4);   // rate and amount of two lines
    EXPECT_EQ(count("107,428.00"), 2);
    // All drawn texts are put out on failure, since a drifted total shows up there with the figure
    // that was printed instead.
    EXPECT_TRUE(find("307,428.26").bold) << texts().join('|').toStdString();
    EXPECT_TRUE(find("3.00").bold);
}

// Unlike the report by equipment number, which prints a total of .00 for an empty range, this one
// leaves the totals blank beside their label. The label here ends in a blank, and count() needs
// it.
TEST_F(InternalUsage, NoUsagePrintsTheHeadingAndEmptyTotals)
{
    remember();
    equipment(7, "EX7");
    open();
    begin();
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(count("Report Totals: "), 1);
    EXPECT_EQ(count("Mob Date"), 1);
    EXPECT_EQ(count(".00"), 0);
    EXPECT_FALSE(texts().contains("EX7"));
}

TEST_F(InternalUsage, TheCompanyHeadsThePageInsideTheTopMargin)
{
    remember();
    equipment(7, "EX7");
    open();
    begin();
    expectCompanyAtTheTopMargin();
}

// Answering No keeps the line: its two hours are printed and go into the hours total although no
// rate was found for them.
TEST_F(InternalUsage, AMissingRateCountsTheHoursAtNoAmountOnNo)
{
    remember();
    equipment(7, "EX7");
    usage({{1, "01", "", "", 7, 2, "01/05/2021", QString(), 5, "Z"}});
    open();
    d.answer(vbNo, "Cannot Find Rate");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(count("2.00"), 2);   // the line and the hours total
    EXPECT_EQ(count("-2.22"), 0);
}

using NetUsage = UsageTest<frmRGTRPTEUNET>;

// Here each usage line is rounded and priced by itself: 7.125 hours become 7.12, so EX7 at 40
// gives 284.80 + 40.00 = 324.80, where 8.125 x 40 would give 325.00. A line changes with the
// in-house rate, and net is client less in-house, so EX8 comes out negative.
TEST_F(NetUsage, ALineRunsWhileTheInHouseRateStaysAndAmountsAreSummedPerUsageLine)
{
    remember();
    rates();
    equipment(7, "EX7", "Excavator 7");
    equipment(8, "EX8", "Excavator 8");
    equipment(9, "EX9", "Excavator 9");
    usage({{1, "01", "", "", 7, 7.125, "01/05/2021", QString(), 9, "A"},   // priced as 7.12 hours
           {2, "01", "", "", 7, 1, "01/12/2021", QString(), 9, "A"},
           {3, "01", "", "", 7, 2, "01/19/2021", QString(), 9, "B"},
           {4, "01", "", "", 7, 0.5, "01/26/2021", QString(), 9, "B"},
           {1, "01", "", "", 8, 1, "01/05/2021", QString(), 9, "C"},   // the client rate below in-house
           {1, "01", "", "", 9, 1, "01/05/2021", QString(), 9, "D"},   // in-house rate 0 goes on into A
           {2, "01", "", "", 9, 1, "01/12/2021", QString(), 9, "A"}});
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_TRUE(texts().contains("Equipment Usage Report - Internal/Client/Net"));
    const QList<QStringList> ex7 = rowsStarting("EX7");
    ASSERT_EQ(ex7.size(), 2);
    EXPECT_EQ(ex7[0], QStringList({"EX7", "Excavator 7", "8.12", "40.00", "324.80", "50.00", "406.00", "81.20"}));
    EXPECT_EQ(ex7[1], QStringList({"EX7", "Excavator 7", "2.50", "45.00", "112.50", "60.00", "150.00", "37.50"}));
    EXPECT_EQ(rowsStarting("EX8"),
              QList<QStringList>({{"EX8", "Excavator 8", "1.00", "45.50", "45.50", "40.00", "40.00", "-5.50"}}));
    // The usage at in-house rate 0 starts no line of its own but joins the following one at 40.
    // The rates shown are those of code "A", while the amounts hold both usage lines: 0 + 40
    // in-house and 10 + 50 for the client, so 2.00 x 50.00 is not the 60.00 printed.
    EXPECT_EQ(rowsStarting("EX9"),
              QList<QStringList>({{"EX9", "Excavator 9", "2.00", "40.00", "40.00", "50.00", "60.00", "20.00"}}));
    // The two rate columns have no total, so four figures follow the label: hours, in-house,
    // client and net. The net total agrees with both ways of adding: 656.00 - 522.80 and 81.20 +
    // 37.50 - 5.50 + 20.00.
    EXPECT_EQ(rowsStarting("Report Totals: "),
              QList<QStringList>({{"Report Totals: ", "13.62", "522.80", "656.00", "133.20"}}));
}

using Activity = UsageTest<frmRGTEAR1>;

// The usage is entered out of date order to show that the report sorts it. This report lists usage
// line by line without summing, so the line with zero hours is listed as well.
TEST_F(Activity, ListsEveryLineOfTheRangeWithItsNamesAndAQuantityTotal)
{
    remember(1, 2);
    equipment(7, "EX7", "Excavator 7");
    usage({{2, "01", "12", "100", 7, 2.25, "01/12/2021"},
           {1, "01", "12", "100", 7, 3.5, "01/05/2021", QString(), 5, "B"},
           {1, "01", "12", "100", 99, 0, "01/06/2021"},          // equipment not on file
           {3, "01", "12", "100", 7, 1234.56, "01/19/2021"}});   // past the range
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    const QStringList t = texts();
    EXPECT_TRUE(t.contains("Equipment Activity Report"));
    EXPECT_FALSE(t.filter("UDS Code: ").size());
    for (const char* head : {"Phase", "Area", "Item", "Eq. Usage"}) EXPECT_EQ(count(head), 1) << head;
    const QList<QStringList> rows = rowsStarting("01/05/2021");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], QStringList({"01/05/2021", "    7", "EX7", "Excavator 7", "  0", "01", "12", "100", "??????",
                                    "  EXC1", "B", "3.5"}));
    // Equipment 99 has no record, so its number and name are filled with question marks, 9 and 20
    // of them, and the line stays in the report.
    EXPECT_EQ(rowsStarting("01/06/2021").value(0).mid(2, 2), QStringList({QString(9, '?'), QString(20, '?')}));
    EXPECT_LT(find("01/05/2021").y, find("01/06/2021").y);
    EXPECT_LT(find("01/06/2021").y, find("01/12/2021").y);
    // Quantities print with one decimal, so 1234.56 from period 3 would show up as "1,234.6" if
    // the range were ignored.
    EXPECT_EQ(count("1,234.6"), 0);
    // The label is drawn with 34 leading blanks as part of its text, and find() must be given them
    // too.
    const Drawn totals = find(QString(34, ' ') + "Report Totals: ");
    EXPECT_TRUE(totals.bold);
    // The total is 5.75 before rounding and prints as 5.8.
    EXPECT_EQ(rowsStarting(totals.text).value(0), QStringList({totals.text, "5.8"}));   // 2.25 + 3.5
    EXPECT_EQ(rowsOf(userDb(), "RGTACTIVITYBUF").size(), 3);
}

// `letters` needs exactly three characters, one per level of the tree, with a blank for a level
// that is not used; the test reads positions 0 to 2. `listed` holds the equipment numbers in the
// order they are printed.
struct FilterCase {
    const char* letters;
    QStringList listed;
};
// GoogleTest finds this by the argument's type, so it must stay in the namespace of FilterCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << '"' << c.letters << '"'; }

// Adding WithParamInterface to the existing fixture gives parameters to this suite while the plain
// Activity tests go on without them.
class ActivityFilter : public Activity, public ::testing::WithParamInterface<FilterCase> {};

// The tree: level-1 code "01" with level-2 code "12" under it. Rows of one date list by equipment number.
TEST_P(ActivityFilter, ListsTheLinesWhoseCodesFormAPathOfTheTree)
{
    remember();
    // Each letter says which of a usage line's three codes is compared at that level: A the first,
    // B the second, C the third. "CA " thus looks for the third code at level 1 and the first code
    // at level 2.
    addRow(siteDb("MAIN"), "UDSLIST",
           {{"UDSTAG", i32(1)},
            {"CONO", i16(1)},
            {"JOBNO", "   100"},
            {"UDSCODE", "F1"},
            {"UDSNAME", "First"},
            {"CCGL1", QString(QChar(GetParam().letters[0]))},
            {"CCGL2", QString(QChar(GetParam().letters[1]))},
            {"CCGL3", QString(QChar(GetParam().letters[2]))}});
    // The owner tags build the path: the level-1 code belongs to list 1, and the level-2 code
    // belongs to the level-1 row with tag 10.
    addRow(siteDb("MAIN"), "UDSLEVEL1", {{"UDSDTAG", i32(10)}, {"OWNERTAG", i32(1)}, {"COSTCODE", "01"}});
    addRow(siteDb("MAIN"), "UDSLEVEL2", {{"UDSDTAG", i32(20)}, {"OWNERTAG", i32(10)}, {"COSTCODE", "12"}});
    // remember() has already written the settings row, so the code is put into that row instead of
    // adding a second one. This has to happen before open(), as the window takes the remembered
    // code from there.
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(userDb()).openRecordset(QStringLiteral("RGTSETTINGS"));
    rs.edit();
    rs[QStringLiteral("UDSCODE")].setValue(QStringLiteral("F1"));
    rs.update();
    ws.close();
    for (int tag : {7, 8, 9, 10}) equipment(tag, QStringLiteral("EX%1").arg(tag));
    // The four lines share a date, so the order of the result depends on the equipment number
    // alone, and as text EX10 comes before EX7.
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"},
           {1, "12", "01", "01", 8, 1, "01/05/2021"},
           {1, "01", " ", "01", 9, 1, "01/05/2021"},
           {1, "01", "12", "01", 10, 1, "01/05/2021"}});
    open();
    d.click("ckbUseUDSFilter");
    EXPECT_EQ(d.text("lblUDSNAME"), "First");
    EXPECT_EQ(d.focused(), "cmdSelectUDS");
    begin();
    QStringList listed;
    // The pattern is anchored at both ends, so just the equipment numbers are collected, in
    // drawing order.
    for (const QString& t : texts())
        if (QRegularExpression("^EX\\d+$").match(t).hasMatch()) listed << t;
    EXPECT_EQ(listed, GetParam().listed);
    EXPECT_TRUE(texts().contains("UDS Code: F1  First"));
}

// "AB " wants 01 then 12 as first and second code, which EX7 and EX10 have. "CA " fits EX8 alone,
// with third code 01 and first code 12. "A  " tests the first code only and so adds EX9. "A C"
// uses the third level, for which the tree has no code, and lists nothing.
INSTANTIATE_TEST_SUITE_P(Letters, ActivityFilter,
                         ::testing::Values(FilterCase{"AB ", {"EX10", "EX7"}}, FilterCase{"CA ", {"EX8"}},
                                           FilterCase{"A  ", {"EX10", "EX7", "EX9"}}, FilterCase{"A C", {}}));

TEST_F(Activity, TheCompanyHeadsThePageInsideTheTopMargin)
{
    remember();
    equipment(7, "EX7");
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"}});
    open();
    begin();
    expectCompanyAtTheTopMargin();
}

// Clicking twice must bring back the unfiltered state in full: the select button is hidden again,
// the line is listed and the heading has no code line.
TEST_F(Activity, ClearingTheFilterBoxListsEveryLine)
{
    remember();
    equipment(7, "EX7");
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"}});
    open();
    d.click("ckbUseUDSFilter");
    EXPECT_TRUE(win->findChild<QWidget*>("cmdSelectUDS")->isVisible());
    d.click("ckbUseUDSFilter");
    EXPECT_FALSE(win->findChild<QWidget*>("cmdSelectUDS")->isVisible());
    begin();
    EXPECT_EQ(count("EX7"), 1);
    EXPECT_TRUE(texts().filter("UDS Code: ").isEmpty());
}

// The export: the user's template "CVLEUH.mdb", the pair list holding job "   100" of company 1,
// subcategory 9 billed at 9.00 (code "A") with dated rates of 10.00 from 01/01/2024 and 12.00 from
// 06/01/2024, and at 12.345 with code "B".
class History : public UsageTest<frmRGTEUH01> {
protected:
    // The base SetUp comes first because it provides the directory and the databases used here.
    // The template has to exist in the user's directory before a run, since the export is made
    // from a copy of it.
    void SetUp() override
    {
        UsageTest<frmRGTEUH01>::SetUp();
        rt::schema::createDatabase(QDir(user).filePath("CVLEUH.mdb"), QStringLiteral("CVLEUH"));
        addRow(siteDb("MAIN"), "TJLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}});
        addRow(siteDb("CVLRGT"), "SUBCATS",
               {{"SCTAG", i16(9)}, {"CATTAG", i16(1)}, {"SUBCAT", "  EXC9"}, {"SCNAME", "Big"}});
        addRow(siteDb("CVLRGT"), "SCRATES",
               {{"SCTAG", i16(9)}, {"RATECODE", "A"}, {"SCDTAG", i16(30)}, {"HOURLY", Value::single(9)}});
        addRow(siteDb("CVLRGT"), "SCRATES",
               {{"SCTAG", i16(9)}, {"RATECODE", "B"}, {"SCDTAG", i16(31)}, {"HOURLY", Value::single(12.345)}});
        // A dated rate applies from its own day on: 05/31/2024 is billed at 10 and 06/01/2024 at
        // 12. A day before the first dated rate falls back to the 9 of the rate itself.
        addRow(siteDb("CVLRGT"), "SCRDETAIL",
               {{"SCDTAG", i16(30)}, {"LDATE", "20240101"}, {"HOURLY", Value::single(10)}});
        addRow(siteDb("CVLRGT"), "SCRDETAIL",
               {{"SCDTAG", i16(30)}, {"LDATE", "20240601"}, {"HOURLY", Value::single(12)}});
        equipment(7, "EX7", "Excavator 7");
        // The tests put their usage lines in period 1. Lines dated 2023 and 2024 are exported all
        // the same, although the remembered dates end in February 2021.
        remember(1, 1);
    }
    // The printer probe is static and outlives the fixture, so it is reset here as well: a test
    // that ends early at an ASSERT would otherwise pass its printer problem on to the next one.
    void TearDown() override
    {
        rt::report::ReportControl::setPrinterProbe({});
        UsageTest<frmRGTEUH01>::TearDown();
    }
    // Sets the text directly, without clicks or keys; what happens on typing has its own test.
    void name(const QString& text) { d.get<QLineEdit>("txtEUHFNAME")->setText(text); }
    QString exported() const { return QDir(user).filePath("history.mdb"); }
    QList<RowMap> historyRows(const QString& file) const
    {
        return rowsOf(file, QStringLiteral("Equipment_Usage_History"), QStringLiteral("Equipment_Usage_History"));
    }
    // A single such as 12.345 is not exact when read as a double, so the rates are rounded to
    // three decimals to compare equal to the literals. They are sorted because the order of the
    // exported rows is not what is tested.
    QList<double> rates(const QString& file) const
    {
        QList<double> out;
        for (const RowMap& r : historyRows(file)) out << qRound(r.value("Billing_Rate").toDouble() * 1000) / 1000.0;
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(History, ExportsEveryLineOfTheListAtTheClientRateInForceOnItsDate)
{
    usage({{1, "01", "", "", 7, 1, "05/31/2024", QString(), 9, "A"},
           {1, "01", "", "", 7, 1, "06/01/2024", QString(), 9, "A"},
           {1, "01", "", "", 7, 1, "12/31/2023", QString(), 9, "A"},
           {1, "01", "", "", 7, 1, "01/05/2021", QString(), 9, "B"},
           {1, "01", "", "", 7, 5, "01/05/2021", QString(), 9, "A", 1, "   200"}});   // a job not on the list
    open();
    name("history");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(d.text("txtEUHFNAME"), "history.mdb");
    // The two files differ on purpose: the template keeps the rate as it is stored, 12.345, and
    // the export holds it to the cent, 12.35. The printed total follows the cents: 9 + 10 + 12 +
    // 12.35 = 43.35.
    EXPECT_EQ(rates(exported()), QList<double>({9, 10, 12, 12.35}));
    EXPECT_EQ(rates(QDir(user).filePath("CVLEUH.mdb")), QList<double>({9, 10, 12, 12.345}));
    for (const RowMap& r : historyRows(exported())) {
        EXPECT_EQ(r.value("Job_Number").toString(), "   100");
        EXPECT_EQ(r.value("Subcategory_Code").toString(), "  EXC9");
        EXPECT_EQ(r.value("Category_Code").toString(), "??????");
    }
    // The name is remembered in its completed form, with the extension, not as it was typed.
    EXPECT_EQ(rowsOf(userDb(), "RGTSETTINGS").value(0).value("EUHFNAME").toString(), "history.mdb");
    const QStringList t = texts();
    EXPECT_TRUE(t.contains("Equipment Usage History by Multiple Job Numbers"));
    EXPECT_TRUE(t.contains("Acme Builders"));
    EXPECT_TRUE(t.contains("12.35"));
    const Drawn totals = find("Report Totals: ");
    EXPECT_TRUE(totals.bold);
    EXPECT_EQ(rowsStarting(totals.text).value(0), QStringList({"Report Totals: ", "4.00", "43.35"}));
}

TEST_F(History, TheCompanyHeadsThePageInsideTheTopMargin)
{
    usage({{1, "01", "", "", 7, 1, "05/31/2024", QString(), 9, "A"}});
    open();
    name("history");
    begin();
    expectCompanyAtTheTopMargin();
}

// The name box filled with blanks to its length, as the window shows a name never given: the name
// typed after a click into it (the box entered before, or by that click) is taken.
TEST_F(History, ANameTypedAfterAClickIntoTheBlankBoxIsTaken)
{
    usage({{1, "01", "", "", 7, 1, "05/31/2024", QString(), 9, "A"}});
    open();
    // A QLineEdit that is full takes no further characters, so typing works only if the click
    // deals with the blanks. The second click covers the case where the box already has the focus.
    d.get<QLineEdit>("txtEUHFNAME")->setText(QString(30, u' '));
    d.click("txtEUHFNAME");
    d.click("txtEUHFNAME");
    d.type("history");
    EXPECT_EQ(d.text("txtEUHFNAME").trimmed(), "history");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("txtEUHFNAME"), "history.mdb");
    EXPECT_EQ(rates(exported()), QList<double>({10}));
}

// An accepted name has an empty `message` and a refused one has an empty `shown`; the test tells
// the two apart by `message` alone.
struct NameCase {
    const char* typed;
    const char* shown;     // the name taken; empty when refused
    const char* message;   // the refusal
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class HistoryNames : public History, public ::testing::WithParamInterface<NameCase> {};

// No usage is added, so an accepted name must lead to a file even when there is nothing to export.
TEST_P(HistoryNames, AreCheckedAndNormalisedAtBegin)
{
    open();
    name(GetParam().typed);
    const bool refused = *GetParam().message != 0;
    if (refused) d.answer(vbOK, "Invalid File Name", GetParam().message);
    begin();
    EXPECT_EQ(d.pending(), 0);
    if (refused) {
        // A refused name ends the attempt before the run: the button still offers to begin, and
        // the focus goes back to the name box for another try.
        EXPECT_EQ(d.text("cmdBegin"), "&Begin");
        EXPECT_EQ(d.focused(), "txtEUHFNAME");
    } else {
        EXPECT_EQ(d.text("txtEUHFNAME"), GetParam().shown);
        EXPECT_TRUE(QFile::exists(QDir(user).filePath(GetParam().shown)));
    }
    EXPECT_EQ(rowsOf(userDb(), "RGTSETTINGS").size(), 1);   // the user's own database is untouched
}

// Outer blanks are removed and the extension is added unless the name already contains it, in
// upper or lower case; the typed case is kept. "a*b\c" is reported for its backslash although the
// asterisk stands earlier. Names of the system are compared after the extension is added and
// without regard to case, so "cvluser" and "CvlEuh.MDB" are both refused.
INSTANTIATE_TEST_SUITE_P(
    Names, HistoryNames,
    ::testing::Values(
        NameCase{"history", "history.mdb", ""}, NameCase{" History.MDB ", "History.MDB", ""},
        NameCase{"history.Mdb", "history.Mdb", ""}, NameCase{"history.mdb.old", "history.mdb.old", ""},
        NameCase{"   ", "", "Blank Database File Name Detected."},
        NameCase{"a:b", "", "Invalid Character: : Detected in Database File Name."},
        NameCase{"a*b\\c", "", "Invalid Character: \\ Detected in Database File Name."},
        NameCase{"cvluser", "", "Database File Name cvluser.mdb Belongs to the System. Please Choose Another Name."},
        NameCase{"CvlEuh.MDB", "", "Database File Name CvlEuh.MDB Belongs to the System. Please Choose Another Name."},
        NameCase{"eutotals", "", "Database File Name eutotals.mdb Belongs to the System. Please Choose Another Name."}));

TEST_F(History, AnExistingFileIsKeptOnNoAndOnAPrinterProblemAndReplacedOnlyByARun)
{
    usage({{1, "01", "", "", 7, 1, "05/31/2024", QString(), 9, "A"}});
    {
        // The block closes the file before the run, which has to replace it. Three bytes of plain
        // text are enough to recognise the old file later.
        QFile old(exported());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Gives an empty result if the file cannot be opened, so a lost file differs from "old" as
    // well.
    auto content = [&] {
        QFile f(exported());
        return f.open(QIODevice::ReadOnly) ? f.read(3) : QByteArray();
    };
    open();
    name("history");
    d.answer(vbNo, "Confirm Overwrite",
             "Equipment Usage History Database File Exists.\r\n\r\nOK to Overwrite this File?");
    begin();
    EXPECT_EQ(content(), "old");
    EXPECT_EQ(d.focused(), "txtEUHFNAME");

    // The overwrite is confirmed this time, yet the old file must survive: agreeing does not touch
    // it, as the printer is checked before anything is replaced. The two answers are queued in the
    // order in which the questions appear.
    rt::report::ReportControl::setPrinterProbe([] {
        return rt::report::PrinterStatus{482, "Printer not ready", "HP"};
    });
    d.answer(vbYes, "Confirm Overwrite");
    d.answer(vbOK);   // the printer problem
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(content(), "old");

    // With the probe cleared the same window can run again, and now the file holds the exported
    // row instead of the old text.
    rt::report::ReportControl::setPrinterProbe({});
    d.answer(vbYes, "Confirm Overwrite");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(rates(exported()), QList<double>({10}));
}

TEST_F(History, AFillThatFailsKeepsThePreviousExportWhole)
{
    usage({{1, "01", "", "", 7, 1, "05/31/2024", QString(), 9, "A"}});
    open();
    name("history");
    begin();
    ASSERT_EQ(rates(exported()), QList<double>({10}));
    // The first window is closed before the second run opens its own, so that the run starts from
    // the stored data.
    d.closeWindows();
    // The next run, of one more line, fails at its first row of the export.
    usage({{1, "01", "", "", 7, 1, "06/01/2024", QString(), 9, "A"}});
    open();
    name("history");
    rt::test::LockInjector lock;
    // The template's copy still holds the last run's row, which the fill empties first (write 1).
    lock.failBeforeWrite(QDir(user).filePath(".history.mdb.filling"), 2);
    d.answer(vbYes, "Confirm Overwrite");
    d.answer(vbOK, "Error During Processing");
    begin();
    EXPECT_EQ(d.pending(), 0);
    // The earlier export still has its one row at 10; the added line would have brought a 12. The
    // half-filled copy must be gone too, so that it is not left in the user's directory.
    EXPECT_EQ(rates(exported()), QList<double>({10}));
    EXPECT_FALSE(QFile::exists(QDir(user).filePath(".history.mdb.filling")));
}

}   // namespace
