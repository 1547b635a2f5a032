// "Crew Total for the Day": one crew's hours on one day by company and job, opened as the usage
// window's Crew button opens it, read as the user sees it.

#include "usagesite_fixture.h"

#include "equipment/frmRGTET06.h"

using namespace eqtest;
using namespace rt::equipment;

namespace {

class UsageCrewTest : public UsageSiteTest {
protected:
    // What the window shows for crew 4 on 01/03/2024 (period 1): the five rows as
    // "company|job|hours", then the total.
    QStringList crewTotal(bool temp = false)
    {
        QStringList seen;
        d.onModal(
            [&](QWidget&) {
                for (int r = 0; r < 5; ++r)
                    seen << d.text("lblCONO", r) + "|" + d.text("lblJOBNO", r) + "|" + d.text("lblET", r);
                seen << d.text("lblJOBNO", 5) + d.text("lblET", 5);
                EXPECT_EQ(d.text("lblTDATE"), "Wednesday, January 3rd, 2024");
                EXPECT_EQ(d.text("lblCREW"), "4");
                EXPECT_FALSE(d.visible("lblProcess"));
                d.click("cmdExit");
            },
            "frmRGTET06");
        showCrewTotal(site, user, temp, "01/03/2024", 4, 1);
        return seen;
    }
    void crewLine(bool temp, int tag, int cono, const char* job, double hours, int crew = 4,
                  const char* date = "01/03/2024")
    {
        addLine(temp, tag,
                {{"CONO", i16(cono)}, {"JOBNO", job}, {"ET", sng(hours)}, {"CREW", i16(crew)}, {"FDATE", date}});
    }
};

TEST_F(UsageCrewTest, SixPairsShowTheFirstFiveAndTheTotalOfAll)
{
    userDb();
    crewLine(false, 1, 2, "  200", 12);
    crewLine(false, 2, 1, "  300", 1);
    crewLine(false, 3, 1, "  100", 0.25);
    crewLine(false, 4, 1, "  100", 0.25);   // the same pair: one row
    crewLine(false, 5, 3, "  100", 2);
    crewLine(false, 6, 1, "  400", 0);
    crewLine(false, 7, 4, "  100", 100);   // the sixth pair, counted but not shown
    crewLine(false, 8, 1, "  100", 50, 5);                                        // another crew
    crewLine(false, 9, 1, "  100", 50, 4, "01/04/2024");                          // another day of the period
    addLine(false, 10, {{"CREW", i16(4)}, {"PETAG", i16(2)}, {"ET", sng(50)}});   // another period

    EXPECT_EQ(crewTotal(), (QStringList{" 1|  100|.50", " 1|  300|1.00", " 1|  400| ", " 2|  200|12.00",
                                        " 3|  100|2.00", "Total:115.50"}));
}

TEST_F(UsageCrewTest, NothingCountedLeavesEveryCellBlank)
{
    userDb();
    crewLine(false, 1, 1, "  100", 8, 5);
    const QStringList seen = crewTotal();
    EXPECT_EQ(seen[0], "||");
    EXPECT_EQ(seen[5], "Total: ");
}

TEST_F(UsageCrewTest, ASecondOpeningStartsFromAnEmptyWorkTable)
{
    userDb();
    crewLine(false, 1, 1, "  100", 8);
    EXPECT_EQ(crewTotal()[5], "Total:8.00");
    EXPECT_EQ(crewTotal()[5], "Total:8.00");
    EXPECT_EQ(rt::test::rowsOf(userDb(), "ETCREWBUF").size(), 1);
}

TEST_F(UsageCrewTest, TempModeSumsOnlyTheTemporaryTable)
{
    crewLine(false, 1, 1, "  100", 8);
    crewLine(true, 2, 1, "  100", 3);
    const QStringList seen = crewTotal(true);
    EXPECT_EQ(seen[0], " 1|  100|3.00");
    EXPECT_EQ(seen[1], "||");
    EXPECT_EQ(seen[5], "Total:3.00");
}

}   // namespace
