// Upload of the user's temporary usage lines into the job site's usage table: each line moves on
// its own, keeping its item number unless the site holds it, and an upload stopped part-way leaves
// exactly the lines not yet moved.

#include "usagesite_fixture.h"

#include "equipment/usageupload.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

using namespace eqtest;
using namespace rt::equipment;
using namespace rt::ui;

namespace {

class UsageUploadTest : public UsageSiteTest {
protected:
    QStringList progress;

    UploadOutcome upload()
    {
        return uploadTempUsage(site, user, [this](const QString& text) { progress << text; });
    }
    void addTempLines(int count, int firstTag = 1)
    {
        for (int i = 0; i < count; ++i) addLine(true, firstTag + i, {{"CREW", i16(i + 1)}});
    }
    static QList<int> tagsOf(const QList<RowMap>& rows)
    {
        QList<int> tags;
        for (const RowMap& r : rows) tags << r["ETTAG"].toLong();
        return tags;
    }
};

TEST_F(UsageUploadTest, TwelveLinesMoveWithProgressAndLeaveTheTemporaryTableEmpty)
{
    db("CVLRGT");
    addTempLines(11, 101);
    addLine(true, 112,
            {{"COSTCODEA", "    10"},
             {"CATCODE", "EX"},
             {"CATTAG", i16(3)},
             {"SUBCAT", "10"},
             {"SCTAG", i16(4)},
             {"RATECODE", "A"},
             {"SHIFTCODE", "SS"},
             {"ET", sng(7.5)},
             {"FTTAG", i16(9)},
             {"IHWORKING", sng(3)}});
    d.answer(vbYes, "Verify Upload", "Upload Temp Table to Main Timecard Table?");
    const UploadOutcome out = upload();

    EXPECT_EQ(out.kind, UploadOutcome::Finished);
    EXPECT_EQ(out.moved, 12);
    EXPECT_EQ(out.left, 0);
    ASSERT_EQ(progress.size(), 12);
    EXPECT_EQ(progress[2], "3 of 12");
    EXPECT_EQ(progress.last(), "12 of 12");
    EXPECT_TRUE(lines(true).isEmpty());
    const QList<RowMap> site = lines(false);
    ASSERT_EQ(site.size(), 12);
    EXPECT_EQ(tagsOf(site).first(), 101);
    const RowMap& last = site.last();
    EXPECT_EQ(last["ETTAG"].toLong(), 112);
    EXPECT_EQ(last["COSTCODEA"].toString(), "    10");
    EXPECT_EQ(last["SUBCAT"].toString(), "10");
    EXPECT_EQ(last["SCTAG"].toLong(), 4);
    EXPECT_EQ(last["SHIFTCODE"].toString(), "SS");
    EXPECT_FLOAT_EQ(float(last["ET"].toDouble()), 7.5f);
    EXPECT_EQ(last["FDATE"].toString(), "01/03/2024");
    EXPECT_EQ(last["PETAG"].toLong(), 1);
    // Only the line fields travel.
    EXPECT_TRUE(last["FTTAG"].isNull());
    EXPECT_TRUE(last["IHWORKING"].isNull());
}

TEST_F(UsageUploadTest, ALineWhoseNumberTheSiteHoldsTakesANewOne)
{
    setNextTag(500);
    addLine(false, 2, {{"CREW", i16(99)}});
    addTempLines(3);
    addLine(true, 0, {{"CREW", i16(40)}});   // no line is stored under 0
    d.answer(vbYes, "Verify Upload");
    EXPECT_EQ(upload().kind, UploadOutcome::Finished);

    const QList<RowMap> site = lines(false);
    EXPECT_EQ(tagsOf(site), (QList<int>{1, 2, 3, 500, 501}));
    EXPECT_EQ(site[1]["CREW"].toLong(), 99);   // the site's own line is untouched
    EXPECT_EQ(site[3]["CREW"].toLong(), 2);
    EXPECT_EQ(site[4]["CREW"].toLong(), 40);
    EXPECT_EQ(rows("CVLRGT", "RGTTAGS").first()["ETTAG"].toLong(), 502);
}

// Another user stores a site line under the number of the line being moved just before its
// transaction: the number is judged again inside it, and the line takes a new one.
TEST_F(UsageUploadTest, ANumberAnotherUserStoresJustBeforeTheLineLandsIsNotTakenTwice)
{
    setNextTag(500);
    addTempLines(1, 7);
    d.answer(vbYes, "Verify Upload");
    rt::test::LockInjector injector;
    rt::test::OtherUser(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")))
        .beforeTransaction(injector, 1, [&] { addLine(false, 7, {{"CREW", i16(99)}}); });
    EXPECT_EQ(upload().kind, UploadOutcome::Finished);

    const QList<RowMap> site = lines(false);
    EXPECT_EQ(tagsOf(site), (QList<int>{7, 500}));
    EXPECT_EQ(site[0]["CREW"].toLong(), 99);   // theirs
    EXPECT_EQ(site[1]["CREW"].toLong(), 1);
    EXPECT_TRUE(lines(true).isEmpty());
}

TEST_F(UsageUploadTest, AnEmptyTableOrANoChangesNothing)
{
    userDb();
    d.answer(vbOK, "Nothing to Upload", "Temporary Table is Empty.");
    EXPECT_EQ(upload().kind, UploadOutcome::NotStarted);
    EXPECT_EQ(d.lastBox().icon(), vbInformation);

    addTempLines(2);
    d.answer(vbNo, "Verify Upload");
    EXPECT_EQ(upload().kind, UploadOutcome::NotStarted);
    EXPECT_EQ(lines(true).size(), 2);
    EXPECT_TRUE(lines(false).isEmpty());
}

TEST_F(UsageUploadTest, AnErrorPartWayLeavesEachLineInExactlyOneTable)
{
    addTempLines(6);
    addLine(false, 900, {});
    // After two lines another user holds the site database's write lock until the test lets go.
    rt::db::Workspace other = rt::db::Workspace::create(QStringLiteral("wksOTHER"));
    Recordset held = other.openDatabase(db("CVLRGT")).openRecordset(QStringLiteral("ETLIST"));
    d.onDoEvents([&](int count) {
        if (count != 2) return;
        rt::db::testing::standForAnotherUser(other);
        other.beginTrans();
        held.setIndex(QStringLiteral("ETTAG"));
        held.seek(QStringLiteral("="), {Value::longValue(900)});
        held.edit();
        held[QStringLiteral("CREW")].setValue(Value::integer(1));
        held.update();
    });
    d.answer(vbYes, "Verify Upload");
    d.answer(vbOK, "UPLOAD ERROR", "ERROR DURING UPLOAD OF TEMP TABLE.");
    const UploadOutcome out = upload();
    other.rollback();
    other.close();

    EXPECT_EQ(out.kind, UploadOutcome::Failed);
    EXPECT_EQ(out.moved, 2);
    EXPECT_EQ(out.left, 4);
    EXPECT_EQ(tagsOf(lines(false)), (QList<int>{1, 2, 900}));
    EXPECT_EQ(tagsOf(lines(true)), (QList<int>{3, 4, 5, 6}));

    // The next upload moves the rest, none of them twice.
    d.onDoEvents({});
    d.answer(vbYes, "Verify Upload");
    EXPECT_EQ(upload().kind, UploadOutcome::Finished);
    EXPECT_EQ(tagsOf(lines(false)), (QList<int>{1, 2, 3, 4, 5, 6, 900}));
    EXPECT_TRUE(lines(true).isEmpty());
}

TEST_F(UsageUploadTest, ALineThatGetsNoNumberStaysBehindWithAMessage)
{
    setNextTag(50);
    addLine(false, 1, {});
    addTempLines(2, 2);
    addLine(true, 1, {});
    // Once two lines have moved, another user holds the counter row.
    rt::db::Workspace other = rt::db::Workspace::create(QStringLiteral("wksOTHER"));
    Recordset counter =
        other.openDatabase(db("CVLRGT")).openRecordset(QStringLiteral("RGTTAGS"), rt::db::Table, 0, rt::db::Pessimistic);
    d.onDoEvents([&](int count) {
        if (count != 2) return;
        rt::db::testing::standForAnotherUser(other);
        other.beginTrans();
        counter.edit();
    });
    d.answer(vbYes, "Verify Upload");
    d.answer(vbOK);   // the counter's own box
    d.answer(vbNo, "Tag Assignment Error", "Could not Retreive New Tag. Try Again?");
    d.answer(vbOK, "Upload Incomplete");
    const UploadOutcome out = upload();
    counter.cancelUpdate();
    other.rollback();
    other.close();

    EXPECT_EQ(out.kind, UploadOutcome::Finished);
    EXPECT_EQ(out.left, 1);
    EXPECT_TRUE(d.lastBox().text.startsWith("1 of 3 Lines could not be Uploaded"));
    EXPECT_EQ(tagsOf(lines(true)), (QList<int>{1}));
    EXPECT_EQ(tagsOf(lines(false)), (QList<int>{1, 2, 3}));
}

}   // namespace
