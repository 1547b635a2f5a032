// Agreement and repair-order numbers from the one counter row: given once, in order, as plain
// digits; a counter held by another user gives nothing and says so; two sessions adding at once
// never share a number.

#include "rental/docnumber.h"

#include "rental_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <set>

namespace rentaltest {
namespace {

using rt::rental::DocCounter;
using rt::rental::peekDocNumber;
using rt::rental::takeDocNumber;

class DocNumberTest : public RentalSiteTest {
protected:
    Value counter(const char* field)
    {
        auto rs = rgt.openRecordset(QStringLiteral("RGTCOUNTERS"));
        EXPECT_EQ(rs.recordCount(), 1);
        rs.moveFirst();
        return rs[QLatin1String(field)].value();
    }
};

TEST_F(DocNumberTest, EmptyCounterGivesOneAndHoldsTwo)
{
    EXPECT_EQ(peekDocNumber(site, DocCounter::Agreement), "1");
    EXPECT_EQ(takeDocNumber(site, DocCounter::Agreement), "1");
    EXPECT_EQ(counter("RGTRANO").toLong(), 2);
    EXPECT_TRUE(counter("RGTRONO").isNull());
    EXPECT_EQ(peekDocNumber(site, DocCounter::Agreement), "2");
    EXPECT_EQ(takeDocNumber(site, DocCounter::Agreement), "2");
    // Repair orders count on the same row, apart from agreements: the row the agreements made
    // holds no repair-order number yet, and the first one is 1.
    EXPECT_EQ(peekDocNumber(site, DocCounter::RepairOrder), "1");
    EXPECT_EQ(takeDocNumber(site, DocCounter::RepairOrder), "1");
    EXPECT_EQ(counter("RGTRANO").toLong(), 3);
    EXPECT_EQ(counter("RGTRONO").toLong(), 2);
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(DocNumberTest, ACounterOfZeroGivesOne)
{
    add("RGTCOUNTERS", {{"RGTRANO", 0}, {"RGTRONO", 0}});
    for (DocCounter which : {DocCounter::Agreement, DocCounter::RepairOrder}) {
        EXPECT_EQ(peekDocNumber(site, which), "1");
        EXPECT_EQ(takeDocNumber(site, which), "1");
        EXPECT_EQ(takeDocNumber(site, which), "2");
    }
    EXPECT_EQ(counter("RGTRANO").toLong(), 3);
    EXPECT_EQ(counter("RGTRONO").toLong(), 3);
}

TEST_F(DocNumberTest, NumbersArePlainDigitsInTextOrder)
{
    for (int next : {9, 10, 100}) {
        auto rs = rgt.openRecordset(QStringLiteral("RGTCOUNTERS"));
        if (rs.recordCount() == 0) {
            rs.addNew();
        } else {
            rs.moveFirst();
            rs.edit();
        }
        rs[QStringLiteral("RGTRANO")].setValue(next);
        rs.update();
        EXPECT_EQ(peekDocNumber(site, DocCounter::Agreement), QString::number(next));
        const QString no = takeDocNumber(site, DocCounter::Agreement);
        EXPECT_EQ(no, QString::number(next));
        add("RGTRALIST", {{"RGTRATAG", next}, {"RGTRANO", no}});
    }
    auto rs = rgt.openRecordset(QStringLiteral("RGTRALIST"));
    rs.setIndex(QStringLiteral("RGTRANO"));
    QStringList order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) order << rs[QStringLiteral("RGTRANO")].value().toString();
    EXPECT_EQ(order, QStringList({"10", "100", "9"}));
}

TEST_F(DocNumberTest, HeldCounterGivesNoNumberAndTheUserMaySaveAgain)
{
    add("RGTCOUNTERS", {{"RGTRANO", 5}});
    auto other = rt::db::Workspace::create(QStringLiteral("wksOther"));
    auto rs = other.openDatabase(siteFile()).openRecordset(QStringLiteral("RGTCOUNTERS"), rt::db::Table,
                                                           rt::db::SeeChanges, rt::db::Pessimistic);
    rt::db::testing::standForAnotherUser(other);
    other.beginTrans();
    rs.moveFirst();
    rs.edit();
    d.answer(rt::ui::vbOK, QStringLiteral("Number Not Assigned"));
    EXPECT_EQ(takeDocNumber(site, DocCounter::Agreement), "");
    EXPECT_TRUE(d.lastBox().text.contains("Another User is Assigning a Rental Agreement Number."));
    EXPECT_TRUE(d.lastBox().text.contains("Please Save Again."));
    other.rollback();
    other.close();
    EXPECT_EQ(counter("RGTRANO").toLong(), 5);
    EXPECT_EQ(takeDocNumber(site, DocCounter::Agreement), "5");
    EXPECT_EQ(counter("RGTRANO").toLong(), 6);
}

TEST_F(DocNumberTest, AnEmptyCounterBesideASetOneGivesOne)
{
    add("RGTCOUNTERS", {{"RGTRONO", 4}});
    EXPECT_EQ(peekDocNumber(site, DocCounter::Agreement), "1");
    EXPECT_EQ(takeDocNumber(site, DocCounter::Agreement), "1");
    EXPECT_EQ(counter("RGTRANO").toLong(), 2);
    EXPECT_EQ(counter("RGTRONO").toLong(), 4);
}

// One user of a second session: takes RT_TAKE_COUNT numbers from the site RT_TAKE_SITE, saving
// again after every refusal; prints "NO <n>" per number and "BUSY" per refusal. Skipped unless
// started by the test below.
class Session : public rt::test::Driver {
public:
    int messageBox(const rt::ui::Box& box) override
    {
        std::printf("BOX %s\n", qPrintable(box.title));
        return rt::ui::vbOK;
    }
};

TEST(DocNumberSession, Takes)
{
    const QString site = qEnvironmentVariable("RT_TAKE_SITE");
    if (site.isEmpty()) GTEST_SKIP() << "a second session only";
    Session user;
    const int count = qEnvironmentVariableIntValue("RT_TAKE_COUNT");
    for (int got = 0; got < count;) {
        const QString no = takeDocNumber(site, DocCounter::Agreement);
        if (no.isEmpty()) {
            std::printf("BUSY\n");
            continue;
        }
        std::printf("NO %s\n", qPrintable(no));
        ++got;
    }
    std::fflush(stdout);
}

TEST_F(DocNumberTest, TwoSessionsAddingAtOnceNeverShareANumber)
{
    constexpr int kEach = 40;
    QList<QProcess*> sessions;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RT_TAKE_SITE"), site);
        env.insert(QStringLiteral("RT_TAKE_COUNT"), QString::number(kEach));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=DocNumberSession.Takes")});
        sessions << p;
    }
    std::set<int> numbers;
    int given = 0;
    for (QProcess* p : sessions) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("NO ")) {
                numbers.insert(line.mid(3).toInt());
                ++given;
            } else if (line.startsWith("BOX ")) {
                EXPECT_EQ(line, "BOX Number Not Assigned");
            }
        }
        delete p;
    }
    // The table was empty: both sessions raced to add the counter row.
    EXPECT_EQ(given, 2 * kEach);
    EXPECT_EQ(int(numbers.size()), 2 * kEach);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
    EXPECT_EQ(counter("RGTRANO").toLong(), 2 * kEach + 1);
}

}  // namespace
}  // namespace rentaltest
