// Stored agreements: the total written from the lines, and the lines a delete of the header takes
// with it.

#include "rental/agreements.h"

#include "rental_fixture.h"

namespace rentaltest {
namespace {

// Exercises the two agreement routines against a small site database filled through the fixture.
// SetUp stores three agreement headers and lets agreement 1 have two lines, agreement 2 one and
// agreement 3 none. The tests call the routine and then read the tables again through fresh
// recordsets, so they check what was stored as well as what was returned.
class AgreementsTest : public RentalSiteTest {
protected:
    void SetUp() override
    {
        RentalSiteTest::SetUp();
        for (int tag : {1, 2, 3}) add("RGTRALIST", {{"RGTRATAG", tag}, {"RGTRANO", QString::number(tag)}});
        line(1, 11, 0.1);
        line(2, 21, 50.0);
        line(1, 12, 0.2);
    }

    void line(int raTag, int lineTag, double amount)
    {
        add("RGTRADLIST", {{"RGTRATAG", raTag}, {"RGTRADTAG", lineTag}, {"AMOUNT", amount}});
    }

    QList<int> tags(const char* table, const char* field)
    {
        QList<int> out;
        auto rs = rgt.openRecordset(QLatin1String(table));
        rs.setIndex(QLatin1String(field));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs[QLatin1String(field)].value().toLong();
        return out;
    }

    // The tag must belong to a stored agreement, since the result of the seek is not checked
    // before TOTAL is read.
    Value total(int raTag)
    {
        auto rs = rgt.openRecordset(QStringLiteral("RGTRALIST"));
        rs.setIndex(QStringLiteral("RGTRATAG"));
        rs.seek("=", {raTag});
        return rs[QStringLiteral("TOTAL")].value();
    }
};

TEST_F(AgreementsTest, TotalIsTheUnroundedSumOfTheLines)
{
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so the exact comparison fails if the total is
    // rounded to cents.
    EXPECT_EQ(rt::rental::writeAgreementTotal(rgt, 1), 0.1 + 0.2);
    EXPECT_EQ(total(1).toDouble(), 0.1 + 0.2);
    EXPECT_EQ(rt::rental::writeAgreementTotal(rgt, 3), 0.0);
    // An agreement without lines gets a stored zero, while agreement 2, never totalled, keeps a
    // null TOTAL.
    EXPECT_FALSE(total(3).isNull());
    EXPECT_TRUE(total(2).isNull());
    EXPECT_EQ(rt::rental::writeAgreementTotal(rgt, 9), 0.0);
}

TEST_F(AgreementsTest, DeleteTakesTheAgreementsLinesAndNoOthers)
{
    ws.beginTrans();
    rt::rental::deleteAgreementLines(rgt, 1);
    rt::rental::deleteAgreementLines(rgt, 3);
    ws.commitTrans();
    EXPECT_EQ(tags("RGTRADLIST", "RGTRADTAG"), QList<int>({21}));
    EXPECT_EQ(tags("RGTRALIST", "RGTRATAG"), QList<int>({1, 2, 3}));
}

}   // namespace
}   // namespace rentaltest
