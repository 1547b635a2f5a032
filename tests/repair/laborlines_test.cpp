// The stored side of labor lines: the closing total, the time-card tag text and the dated pay rate.

#include "labor_fixture.h"

#include "orderkinds/laborlines.h"

using namespace repairtest;
using rt::db::Recordset;

namespace {

class LaborLinesTest : public LaborTest {
protected:
    rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksT"));
    void TearDown() override
    {
        // Closed before the base fixture is torn down, as it was opened on that fixture's
        // databases.
        ws.close();
        LaborTest::TearDown();
    }
};

TEST_F(LaborLinesTest, TheTotalRoundsEachLineToEvenCentsAndSumsThem)
{
    // 0.5 x 0.25 = 0.125 is an exact tie and goes to the even 0.12; 1.5 x 45.125 = 67.6875 becomes
    // 67.69.
    line(1, {{"BT", 0.5f}, {"LABORRATE", 0.25f}});
    line(2, {{"BT", 1.5f}, {"LABORRATE", 45.125f}});
    line(3, {{"BT", 9.0f}, {"LABORRATE", 9.0f}}, 2);   // another order's line
    auto db = ws.openDatabase(rgt());
    Recordset lab = db.openRecordset(QStringLiteral("RGTROLAB"));
    // Each line's amount is held in single precision and widened before adding, so the expected
    // sum is built the same way rather than written as 67.81.
    EXPECT_DOUBLE_EQ(rt::kinds::laborTotal(lab, 1), double(0.12f) + double(67.69f));
    EXPECT_DOUBLE_EQ(rt::kinds::laborTotal(lab, 5), 0.0);
}

TEST_F(LaborLinesTest, TheTimeCardTagTextIsItsDigitsBlankFilledToTen)
{
    EXPECT_EQ(rt::kinds::timeCardTagText(1234), QStringLiteral("1234      "));
    EXPECT_EQ(rt::kinds::timeCardTagText(1234567890), QStringLiteral("1234567890"));
}

TEST_F(LaborLinesTest, TheLatestDatedRateOnOrBeforeTheDateApplies)
{
    auto db = ws.openDatabase(mainDb());
    Recordset rates = db.openRecordset(QStringLiteral("CCRATES"));
    // 02/28 lies before the first dated rate and falls back to the 20 passed in; 03/09 still has
    // the rate of 03/01.
    const struct {
        const char* date;
        float rate;
    } cases[] = {{"20250228", 20.0f}, {"20250301", 25.0f}, {"20250309", 25.0f}, {"20250310", 30.0f}, {"20251231", 30.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(rt::kinds::datedPayRate(rates, 4, QString::fromLatin1(c.date), 20.0f), c.rate) << c.date;
    // Class 9 has no dated rates, so the rate passed in comes back.
    EXPECT_EQ(rt::kinds::datedPayRate(rates, 9, QStringLiteral("20250310"), 11.0f), 11.0f);
}

}   // namespace
