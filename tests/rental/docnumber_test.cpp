// Agreement and repair-order numbers from the one counter row: given once, in order, as plain
// digits; a counter held by another user gives nothing and says so; two sessions adding at once
// never share a number, and a save that fails gives its number back.

#include "kinds/docnumber.h"

#include "rental_fixture.h"
#include "support/othertool.h"
#include "support/otheruser.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <set>

namespace rentaltest {
namespace {

using rt::kinds::DocCounter;
using rt::kinds::peekDocNumber;
using rt::kinds::takeDocNumber;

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
    rt::test::OtherUser(siteFile()).holdingRow(QStringLiteral("RGTCOUNTERS"), rt::test::RowAt::first(), [&] {
        d.answer(rt::ui::vbOK, QStringLiteral("Number Not Assigned"));
        EXPECT_EQ(takeDocNumber(site, DocCounter::Agreement), "");
        EXPECT_TRUE(d.lastBox().text.contains("Another User is Assigning a Rental Agreement Number."));
        EXPECT_TRUE(d.lastBox().text.contains("Please Save Again."));
    });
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

// A save that stores another number than the one shown says why; the number shown gives no box.
TEST_F(DocNumberTest, ASaveStoringAnotherNumberThanTheOneShownSaysWhy)
{
    add("RGTCOUNTERS", {{"RGTRANO", 7}});
    auto agreements = rgt.openRecordset(QStringLiteral("RGTRALIST"));
    auto addRow = [&](const rt::kinds::NewDocument& given) {
        agreements.addNew();
        agreements[QStringLiteral("RGTRATAG")].setValue(Value(given.tag));
        agreements[QStringLiteral("RGTRANO")].setValue(Value(given.number));
        agreements.update();
    };
    const struct {
        const char* shown;   // null: the number the save gives
        const char* why;     // empty: no box
    } cases[] = {
        {"5", "Rental Agreement Number 5 was Taken by Another User Meanwhile."},
        {"9", "The Rental Agreement Numbers were Set Back Meanwhile."},
        {nullptr, ""},
    };
    int next = 7;
    for (const auto& c : cases) {
        const QString shown = c.shown ? QLatin1String(c.shown) : QString::number(next);
        if (*c.why)
            d.answer(rt::ui::vbOK, QStringLiteral("Rental Agreement Number Changed"),
                     QLatin1String(c.why) + QStringLiteral("\r\nThis Rental Agreement was Saved as Number ") +
                         QString::number(next) + QStringLiteral("."));
        const auto doc = rt::kinds::saveNewDocument(rgt, DocCounter::Agreement, shown, QStringLiteral("RGTRATAG"),
                                                    addRow, {&agreements});
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(doc->number, QString::number(next++));
        EXPECT_EQ(d.pending(), 0) << c.why;
    }
    EXPECT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(counter("RGTRANO").toLong(), 10);
}

// A counter another program left past its kind (a Long of 99999999999) hands out no number: the
// draw and the first save of a document each say so in the number's own box, naming the field,
// and the counter stays as stored; no number is given and no row is saved.
TEST_F(DocNumberTest, ACounterThatDoesNotReadGivesNoNumberAndStaysAsStored)
{
    add("RGTCOUNTERS", {{"RGTRANO", 7}});
    ASSERT_EQ(rt::test::writeAsOtherTool(siteFile(), QStringLiteral("UPDATE \"RGTCOUNTERS\" SET \"RGTRANO\"=99999999999")),
              QString());
    const auto storedCounter = [this] {
        try {
            return counter("RGTRANO").toString();
        } catch (const rt::db::Error& e) {
            return QStringLiteral("error %1").arg(e.number);
        }
    };
    const QString before = storedCounter();
    ASSERT_TRUE(before.startsWith(QLatin1String("error"))) << before.toStdString();
    const auto expectRefused = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_FALSE(d.boxes().isEmpty());
        const auto& box = d.lastBox();
        EXPECT_TRUE(box.text.startsWith(QLatin1String("No Rental Agreement Number was Assigned.\r\n")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QLatin1String("RGTRANO"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QLatin1String("Nothing was Saved: Please Save Again."))) << box.text.toStdString();
        EXPECT_EQ(d.pending(), 0);
        EXPECT_EQ(storedCounter(), before);
    };
    d.answer(rt::ui::vbOK, QStringLiteral("Number Not Assigned"));
    EXPECT_EQ(takeDocNumber(site, DocCounter::Agreement), "");
    expectRefused("the draw");

    auto agreements = rgt.openRecordset(QStringLiteral("RGTRALIST"));
    bool written = false;
    d.answer(rt::ui::vbOK, QStringLiteral("Number Not Assigned"));
    const auto doc = rt::kinds::saveNewDocument(rgt, DocCounter::Agreement, QStringLiteral("1"),
                                                QStringLiteral("RGTRATAG"),
                                                [&](const rt::kinds::NewDocument&) { written = true; }, {&agreements});
    EXPECT_FALSE(doc.has_value());
    EXPECT_FALSE(written);
    expectRefused("the first save");
    EXPECT_EQ(d.boxes().size(), 2);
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

// What two sessions printed: the numbers given ("NO <n>"), the saves that failed ("FAILED") and
// the titles of their boxes ("BOX <title>").
struct Sessions {
    std::set<int> numbers;
    int given = 0;
    int failed = 0;
    QList<QByteArray> boxes;
};

// Runs two sessions of this program on the test `filter`, each with RT_<what>_SITE the site and
// RT_<what>_COUNT `each`.
Sessions runTwoSessions(const char* filter, const QString& what, const QString& site, int each)
{
    QList<QProcess*> sessions;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RT_%1_SITE").arg(what), site);
        env.insert(QStringLiteral("RT_%1_COUNT").arg(what), QString::number(each));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=") + QLatin1String(filter)});
        sessions << p;
    }
    Sessions out;
    for (QProcess* p : sessions) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("NO ")) {
                out.numbers.insert(line.mid(3).toInt());
                ++out.given;
            } else if (line == "FAILED") {
                ++out.failed;
            } else if (line.startsWith("BOX ")) {
                out.boxes << line.mid(4);
            }
        }
        delete p;
    }
    return out;
}

// Every one of `count` numbers given once, 1 to `count`, and the counter after them.
void expectNumberedOnce(const Sessions& s, int count, std::int64_t counterAfter)
{
    EXPECT_EQ(s.given, count);
    EXPECT_EQ(int(s.numbers.size()), count);
    EXPECT_EQ(*s.numbers.begin(), 1);
    EXPECT_EQ(*s.numbers.rbegin(), count);
    EXPECT_EQ(counterAfter, count + 1);
}

TEST_F(DocNumberTest, TwoSessionsAddingAtOnceNeverShareANumber)
{
    constexpr int kEach = 40;
    const Sessions s = runTwoSessions("DocNumberSession.Takes", QStringLiteral("TAKE"), site, kEach);
    for (const QByteArray& box : s.boxes) EXPECT_EQ(box, "Number Not Assigned");
    // The table was empty: both sessions raced to add the counter row.
    expectNumberedOnce(s, 2 * kEach, counter("RGTRANO").toLong());
}

// One user of a second session: saves RT_SAVE_COUNT new agreements on the site RT_SAVE_SITE as
// the header window does, in its own workspace, every third save failing after its row was
// written; saves again after every refusal and failure. Prints "NO <n>" per agreement saved and
// "FAILED" per failed save. Skipped unless started by the test below.
TEST(DocNumberSession, Saves)
{
    const QString site = qEnvironmentVariable("RT_SAVE_SITE");
    if (site.isEmpty()) GTEST_SKIP() << "a second session only";
    Session user;
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto db = ws.openDatabase(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")));
    auto agreements = db.openRecordset(QStringLiteral("RGTRALIST"));
    const int count = qEnvironmentVariableIntValue("RT_SAVE_COUNT");
    int writes = 0;
    for (int saved = 0; saved < count;) {
        try {
            auto addRow = [&](const rt::kinds::NewDocument& given) {
                agreements.addNew();
                agreements[QStringLiteral("RGTRATAG")].setValue(Value(given.tag));
                agreements[QStringLiteral("RGTRANO")].setValue(Value(given.number));
                agreements.update();
                if (++writes % 3 == 0) throw rt::db::Error(rt::db::errc::CouldNotUpdate, QStringLiteral("Failed"));
            };
            const auto doc = rt::kinds::saveNewDocument(db, DocCounter::Agreement,
                                                        peekDocNumber(site, DocCounter::Agreement),
                                                        QStringLiteral("RGTRATAG"), addRow, {&agreements});
            if (!doc) continue;
            std::printf("NO %s\n", qPrintable(doc->number));
            ++saved;
        } catch (const rt::db::Error&) {
            std::printf("FAILED\n");
        }
    }
    ws.close();
    std::fflush(stdout);
}

// Saves that fail give their numbers back: the agreements of both sessions are numbered 1, 2, ...
// with no gap and none twice, each with a tag of its own.
TEST_F(DocNumberTest, TwoSessionsSavingAtOnceNeverShareANumberAndFailedSavesLeaveNoGap)
{
    constexpr int kEach = 30;
    const Sessions s = runTwoSessions("DocNumberSession.Saves", QStringLiteral("SAVE"), site, kEach);
    for (const QByteArray& box : s.boxes)
        EXPECT_TRUE(box == "Number Not Assigned" || box == "Rental Agreement Number Changed") << box.data();
    EXPECT_GT(s.failed, 0);
    expectNumberedOnce(s, 2 * kEach, counter("RGTRANO").toLong());
    auto stored = rgt.openRecordset(QStringLiteral("RGTRALIST"));
    std::set<int> storedNumbers, tags;
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        storedNumbers.insert(stored[QStringLiteral("RGTRANO")].value().toString().toInt());
        tags.insert(stored[QStringLiteral("RGTRATAG")].value().toLong());
    }
    EXPECT_EQ(storedNumbers, s.numbers);
    EXPECT_EQ(int(tags.size()), 2 * kEach);
    EXPECT_EQ(int(stored.recordCount()), 2 * kEach);
}

}   // namespace
}   // namespace rentaltest
