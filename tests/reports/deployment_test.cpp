// The daily deployment report: its cut-off day options, the units it counts per category and day
// (an item once per category and day, a line of 0 hours included) and the hours on the cut-off
// day and to date.

#include "summary_fixture.h"

#include "reports/usage/frmRGTDDR.h"
#include "platform/db/store.h"
#include "platform/ui/controls.h"
#include "support/otheruser.h"

#include <QScopeGuard>

#include <string>
#include <thread>

using namespace bstest;
using rt::ui::vbOK;

namespace {

class Deployment : public SummaryTest<frmRGTDDR> {
protected:
    void SetUp() override
    {
        SummaryTest<frmRGTDDR>::SetUp();
        // Tag 8 ends on Sunday 02/21/2021: Monday 02/15 to Sunday 02/21.
        addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(8)}, {"FEDATE", "02/21/2021"}, {"LDATE", "20210221"}});
        category(1, "EXC", "Excavators");
        category(2, "DOZ", "Dozers");
        category(3, "CRN", "Cranes");
    }
    void category(int tag, const QString& code, const QString& name)
    {
        addRow(siteDb("CVLRGT"), "CATCODES",
               {{"CATTAG", i16(tag)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"CATCODE", code}, {"CATNAME", name}});
    }
    void remember(int petag, int day)
    {
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"PETAG", i16(petag)},
                {"RGTDDROPT", i16(day)}});
    }
    void line(int catTag, int tag, double hours, const QString& date, int petag = 8)
    {
        addRow(siteDb("CVLRGT"), "ETLIST",
               {{"ETTAG", i32(++ettag_)},
                {"PETAG", i16(petag)},
                {"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"CATTAG", i16(catTag)},
                {"EQTAG", i32(tag)},
                {"ET", Value::single(hours)},
                {"FDATE", date},
                {"LDATE", qvMakeDateKey(date)}});
    }
    QStringList lineOf(const QString& first) const
    {
        const Drawn start = find(first);
        QStringList out;
        for (const Drawn& t : drawn())
            if (t.page == start.page && t.y == start.y && !t.text.trimmed().isEmpty()) out << t.text.trimmed();
        return out;
    }
    // The column (0 to 10) a text drawn at `x` stands in: the table starts 900 twips in.
    static int column(int x)
    {
        const int widths[] = {1200, 3800, 800, 800, 800, 800, 800, 800, 800, 1200, 1500};
        int left = 900;
        for (int i = 0; i < 11; ++i) {
            if (x < left + widths[i]) return i;
            left += widths[i];
        }
        return 11;
    }

private:
    int ettag_ = 0;
};

TEST_F(Deployment, ACutOffOfThreeOnAPeriodEndingOnSundayIsThursday)
{
    remember(8, 3);
    open();
    EXPECT_TRUE(qobject_cast<rt::ui::OptionButton*>(d.find("optDOW", 3))->value());
    EXPECT_EQ(d.text("optDOW", 3), "Thursday");
    EXPECT_EQ(d.text("optDOW", 0), "Monday");
    EXPECT_EQ(d.text("txtReportDate"), "02/18/2021");
    EXPECT_EQ(d.text("Frame1"), "Cut Off Day");
}

TEST_F(Deployment, CountsEachItemOncePerCategoryAndDayUpToTheCutOff)
{
    remember(8, 3);   // Thursday 02/18
    line(1, 7, 4, "02/15/2021");
    line(1, 7, 2, "02/15/2021");   // the same item again that day: one unit
    line(1, 8, 0, "02/15/2021");   // 0 hours still deploys the item
    line(1, 7, 3, "02/18/2021");   // on the cut-off day
    line(2, 7, 1, "02/15/2021");   // the same item in another category
    line(1, 9, 5, "02/19/2021");   // after the cut-off
    line(3, 9, 6, "02/20/2021");   // a category with usage only after the cut-off
    line(1, 9, 8, "02/08/2021");   // before the period's seven days
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(lineOf("EXC"), QStringList({"EXC", "Excavators", "2", "1", "3.00", "9.00"}));
    EXPECT_EQ(column(find("2").x), 2);
    EXPECT_EQ(lineOf("DOZ"), QStringList({"DOZ", "Dozers", "1", ".00", "1.00"}));
    EXPECT_EQ(find("CRN").page, -1);
    EXPECT_EQ(lineOf(" Subtotals:"), QStringList({"Subtotals:", "3", "1", "3.00", "10.00"}));
    EXPECT_EQ(lineOf("Report Totals:"), QStringList({"Report Totals:", "3", "1", "3.00", "10.00"}));
    EXPECT_GT(find("Report Totals:").y, find(" Subtotals:").y + 250);
    for (const char* heading : {"Mon", "Thu", "Sun", "02/15", "02/21", "Total"})
        EXPECT_NE(find(heading).page, -1) << heading;
    EXPECT_EQ(texts().count("Thu"), 2);   // the day and the cut-off hours
    EXPECT_NE(find("Report Date: 02/18/2021").page, -1);
}

TEST_F(Deployment, AJobWithoutUsageStillPrintsItsTotals)
{
    remember(8, 6);
    open();
    begin();
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(lineOf("Report Totals:"), QStringList({"Report Totals:", ".00", ".00"}));
}

TEST_F(Deployment, LinesOfAnotherPeriodOrOfACategoryTheJobDoesNotListAreLeftOut)
{
    remember(8, 6);   // Sunday 02/21
    line(1, 7, 4, "02/15/2021");
    line(4, 7, 5, "02/16/2021");      // no such category of the job
    line(1, 8, 2, "02/16/2021", 9);   // another period ending
    line(2, 9, 1, "02/21/2021");
    open();
    begin();
    EXPECT_EQ(lineOf("EXC"), QStringList({"EXC", "Excavators", "1", ".00", "4.00"}));
    EXPECT_EQ(lineOf("DOZ"), QStringList({"DOZ", "Dozers", "1", "1.00", "1.00"}));
    EXPECT_EQ(lineOf("Report Totals:"), QStringList({"Report Totals:", "1", "1", "1.00", "5.00"}));
}

TEST_F(Deployment, APeriodNotFoundQuestionsTheOptions)
{
    remember(42, 3);
    open();
    EXPECT_EQ(d.text("optDOW", 0), "??????????");
    EXPECT_EQ(d.text("lblDOWDATE", 0), " ");
}

// The load reads its files in batches of reads, which end with it: once the window is loaded,
// another user's save (on a thread of their own, waiting for no lock) goes through however long
// the window's read locks would stand, and Begin counts it.
TEST_F(Deployment, AnotherUsersSaveAfterTheLoadGoesThroughAndIsCounted)
{
    remember(8, 3);   // Thursday 02/18
    line(1, 7, 4, "02/15/2021");
    rt::db::detail::setReadHold(600'000);
    rt::db::detail::setLockWait(0);
    const auto restore = qScopeGuard([] {
        rt::db::detail::setReadHold(2);
        rt::db::detail::setLockWait(5000);
    });
    open();
    std::string refused = "not run";
    std::thread([&] {
        try {
            rt::test::OtherUser(siteDb("CVLRGT"))
                .add(QStringLiteral("ETLIST"), {{"ETTAG", i32(100)},
                                                {"PETAG", i16(8)},
                                                {"CONO", i16(1)},
                                                {"JOBNO", "   100"},
                                                {"CATTAG", i16(1)},
                                                {"EQTAG", i32(8)},
                                                {"ET", Value::single(3)},
                                                {"FDATE", "02/16/2021"},
                                                {"LDATE", qvMakeDateKey(QStringLiteral("02/16/2021"))}});
            refused.clear();
        } catch (const rt::db::Error& e) {
            refused = e.description.toStdString();
        }
    }).join();
    EXPECT_EQ(refused, "");
    begin();
    EXPECT_EQ(lineOf("EXC"), QStringList({"EXC", "Excavators", "1", "1", ".00", "7.00"}));
}

}   // namespace
