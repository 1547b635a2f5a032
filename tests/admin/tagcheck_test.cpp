// The tag check: classification rows and usage lines whose parent is missing, logged in
// ACTIVITYLOG and, with the option ticked and the question answered, the classification rows that
// nothing else uses deleted together with the rows below them.

#include "admin_fixture.h"

#include "admin/frmRGTUTILCKTAGS.h"
#include "platform/ui/seams.h"
#include "support/otheruser.h"

#include <QCheckBox>

#include <functional>
#include <memory>

using namespace admintest;
using namespace rt::ui;

namespace {

class TagCheck : public AdminTest {
protected:
    std::unique_ptr<frmRGTUTILCKTAGS> win;

    void SetUp() override
    {
        AdminTest::SetUp();
        d.setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 5, 9)));
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    void open()
    {
        win = std::make_unique<frmRGTUTILCKTAGS>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strMODULEID = "E";
        d.show(*win);
    }
    // Begin with "Fix Errors when Possible?" ticked; the question names the `planned` deletions and
    // gets `answer`.
    void fix(int answer, int planned)
    {
        d.get<QCheckBox>("ckbFIXERRORS")->setChecked(true);
        d.answer(answer, "Fix Errors",
                 lines({QString::number(planned) + " Orphaned Items Are Used Nowhere Else.", "", "Delete Them?"}));
        d.click("cmdBegin");
        EXPECT_EQ(d.pending(), 0);
    }
    // The rows of SUBCATS, SCRATES and SCRDETAIL.
    QList<qsizetype> classificationRows() const
    {
        return {rowsOf(rgt(), "SUBCATS").size(), rowsOf(rgt(), "SCRATES").size(), rowsOf(rgt(), "SCRDETAIL").size()};
    }
    // Category 1 with subcategory 2 and its rate 3 dated once; subcategory D10 "DOZER" (tag 5) of
    // the missing category 12, with its rate 6 dated once.
    void tables() const
    {
        addRow(rgt(), "CATCODES", {{"CATTAG", i32(1)}});
        addRow(rgt(), "SUBCATS", {{"SCTAG", i32(2)}, {"CATTAG", i32(1)}, {"SUBCAT", "   A1"}});
        addRow(rgt(), "SCRATES", {{"SCDTAG", i16(3)}, {"SCTAG", i16(2)}});
        addRow(rgt(), "SCRDETAIL", {{"SCDTAG", i16(3)}, {"FDATE", "01/01/2000"}, {"LDATE", "20000101"}});
        addRow(rgt(), "SUBCATS", {{"SCTAG", i32(5)}, {"CATTAG", i32(12)}, {"SUBCAT", "   D10"}, {"SCNAME", "DOZER "}});
        addRow(rgt(), "SCRATES", {{"SCDTAG", i16(6)}, {"SCTAG", i16(5)}});
        addRow(rgt(), "SCRDETAIL", {{"SCDTAG", i16(6)}, {"FDATE", "02/01/2000"}, {"LDATE", "20000201"}});
    }
};

TEST_F(TagCheck, ConsistentTablesLogNoOrphans)
{
    open();
    EXPECT_FALSE(d.visible("cmdPrint"));
    d.click("cmdBegin");
    EXPECT_EQ(log("ACTIVITYLOG"), QStringList({"No Orphaned Tag Numbers Were Found.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(d.text("lblTabelDesc"), "Finished");
    EXPECT_EQ(d.text("lblRecordCounter"), " ");
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_TRUE(d.visible("cmdPrint"));
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
}

// What a run shows of itself, the pass and the rows examined, stands clear of the instructions and
// of every other control, inside the window.
TEST_F(TagCheck, TheRunsProgressStandsClearOfTheInstructions)
{
    open();
    d.click("cmdBegin");
    EXPECT_EQ(d.text("lblTabelDesc"), "Finished");
    const QRect client = win->rect();
    for (const char* name : {"lblTabelDesc", "Label1", "lblRecordCounter"}) {
        QWidget* status = d.find(name);
        ASSERT_NE(status, nullptr) << name;
        EXPECT_TRUE(client.contains(status->geometry())) << name;
        for (QWidget* other : win->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == status || !other->isVisible()) continue;
            EXPECT_FALSE(status->geometry().intersects(other->geometry()))
                << name << " overlaps " << other->objectName().toStdString();
        }
    }
}

TEST_F(TagCheck, AnOrphanSubcategoryIsLoggedAndKept)
{
    tables();
    open();
    d.click("cmdBegin");
    EXPECT_EQ(log("ACTIVITYLOG"), QStringList({"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER",
                                               "1 Errors Were Found.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(rows().mid(0, 4), QStringList({"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER",
                                             "1 Errors Were Found.", "12/17/2026 2:05:09 PM", "End of List"}));
    EXPECT_EQ(rowsOf(rgt(), "SUBCATS").size(), 2);
}

TEST_F(TagCheck, FixingDeletesTheOrphanWithItsRatesAndDatedRates)
{
    tables();
    open();
    fix(vbYes, 3);
    EXPECT_EQ(log("ACTIVITYLOG"),
              QStringList({"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER Item Deleted.",
                           "Cannot Find Subcategory Tag: 5 for Subcategory Rate with SCDTAG: 6 Item Deleted.",
                           "Cannot Find Subcategory Tag: 6 for S/C Rate Detail Item Start Date: 02/01/2000 Item Deleted.",
                           "3 Errors Were Found.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(classificationRows(), QList<qsizetype>({1, 1, 1}));
}

TEST_F(TagCheck, FixKeepsASubcategoryThatEquipmentAndUsageLinesStillUse)
{
    tables();
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(40)}, {"SCTAG", i16(5)}});
    for (int t = 1; t <= 2; ++t)
        addRow(rgt(), "ETLIST", {{"ETTAG", i32(t)}, {"EQTAG", i32(40)}, {"SCTAG", i16(5)}});
    open();
    d.get<QCheckBox>("ckbFIXERRORS")->setChecked(true);
    d.click("cmdBegin");   // nothing can be deleted: no question
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(log("ACTIVITYLOG"), QStringList({"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER Item Kept: "
                                               "Used by 1 Equipment, 2 Usage Lines.",
                                               "1 Errors Were Found.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(classificationRows(), QList<qsizetype>({2, 2, 2}));
}

// Another user gives the orphan subcategory to a piece of equipment while the question is up:
// the deletion asks again and keeps it with the rows below it; the other orphan goes.
TEST_F(TagCheck, FixKeepsWhatAnotherUserStartedToUseWhileTheQuestionWasUp)
{
    tables();
    addRow(rgt(), "SUBCATS", {{"SCTAG", i32(9)}, {"CATTAG", i32(14)}, {"SUBCAT", "   E20"}, {"SCNAME", "RIPPER"}});
    open();
    d.onBox([this](const rt::test::BoxRecord& box) {
        if (box.title == "Fix Errors") addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(40)}, {"SCTAG", i16(5)}});
    });
    fix(vbYes, 4);
    EXPECT_EQ(log("ACTIVITYLOG"),
              QStringList({"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER Item Kept: Used by 1 Equipment.",
                           "Cannot Find Category Tag: 14 for Subcategory: E20 -RIPPER Item Deleted.",
                           "2 Errors Were Found.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(classificationRows(), QList<qsizetype>({2, 2, 2}));
}

// Another user at work on the classification while the question is up: the deletion reads each
// planned row, its parent and the rows below it again once the answer is in, and deletes by them.
struct MeanwhileCase {
    const char* name;
    std::function<void(const rt::test::OtherUser&)> act;
    QStringList log;
    QList<qsizetype> rows;   // SUBCATS, SCRATES, SCRDETAIL
};

void PrintTo(const MeanwhileCase& c, std::ostream* os) { *os << c.name; }

class TagCheckMeanwhile : public TagCheck, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(TagCheckMeanwhile, TheFixDeletesByTheRowsAsTheyStandAfterTheAnswer)
{
    const MeanwhileCase& c = GetParam();
    tables();
    addRow(rgt(), "SUBCATS", {{"SCTAG", i32(9)}, {"CATTAG", i32(14)}, {"SUBCAT", "   E20"}, {"SCNAME", "RIPPER"}});
    open();
    const rt::test::OtherUser other(rgt());
    rt::test::OtherUser::atBox(d, "Fix Errors", [&] { c.act(other); });
    fix(vbYes, 4);
    EXPECT_EQ(d.boxes().size(), 1);   // the question alone
    EXPECT_EQ(log("ACTIVITYLOG"), c.log + QStringList({"12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(classificationRows(), c.rows);
}

const QString kRipperDeleted = "Cannot Find Category Tag: 14 for Subcategory: E20 -RIPPER Item Deleted.";

INSTANTIATE_TEST_SUITE_P(
    , TagCheckMeanwhile,
    ::testing::Values(
        // Subcategory 5 given the stored category 1: no orphan, nor are its rate and dated rate.
        MeanwhileCase{"GivenAStoredCategory",
                      [](const rt::test::OtherUser& o) {
                          o.change("SUBCATS", rt::test::RowAt::key("SCTAG", Value::integer(5)), "CATTAG",
                                   Value::integer(1));
                      },
                      {kRipperDeleted, "1 Errors Were Found."},
                      {2, 2, 2}},
        // A rate added below subcategory 5: it stays, and so does the subcategory it names.
        MeanwhileCase{"ARateAddedBelowIt",
                      [](const rt::test::OtherUser& o) {
                          o.add("SCRATES", {{"SCDTAG", i16(7)}, {"SCTAG", i16(5)}});
                      },
                      {"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER Item Kept: Used by 1 Subcategory Rates.",
                       kRipperDeleted, "2 Errors Were Found."},
                      {2, 3, 2}},
        // A dated rate added below rate 6: the rate stays, and with it its subcategory.
        MeanwhileCase{"ADatedRateAddedBelowItsRate",
                      [](const rt::test::OtherUser& o) {
                          o.add("SCRDETAIL", {{"SCDTAG", i16(6)}, {"FDATE", "03/01/2000"}, {"LDATE", "20000301"}});
                      },
                      {"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER Item Kept: Used by 1 Subcategory Rates.",
                       kRipperDeleted, "2 Errors Were Found."},
                      {2, 2, 3}},
        // Subcategory 5 deleted by the other user: simply gone; its rate and dated rate still go.
        MeanwhileCase{
            "DeletedByTheOtherUser",
            [](const rt::test::OtherUser& o) { o.remove("SUBCATS", rt::test::RowAt::key("SCTAG", Value::integer(5))); },
            {kRipperDeleted, "Cannot Find Subcategory Tag: 5 for Subcategory Rate with SCDTAG: 6 Item Deleted.",
             "Cannot Find Subcategory Tag: 6 for S/C Rate Detail Item Start Date: 02/01/2000 Item Deleted.",
             "3 Errors Were Found."},
            {1, 1, 1}}),
    [](const ::testing::TestParamInfo<MeanwhileCase>& info) { return std::string(info.param.name); });

TEST_F(TagCheck, NoToTheFixQuestionDeletesNothing)
{
    tables();
    open();
    fix(vbNo, 3);
    EXPECT_EQ(log("ACTIVITYLOG"),
              QStringList({"Cannot Find Category Tag: 12 for Subcategory: D10 -DOZER",
                           "Cannot Find Subcategory Tag: 5 for Subcategory Rate with SCDTAG: 6",
                           "Cannot Find Subcategory Tag: 6 for S/C Rate Detail Item Start Date: 02/01/2000",
                           "3 Errors Were Found.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(classificationRows(), QList<qsizetype>({2, 2, 2}));
}

TEST_F(TagCheck, AUsageLineWhoseEquipmentExistsNowhereIsReportedAndKept)
{
    addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(40)}});
    addRow(rgt(), "ETLIST", {{"ETTAG", i32(1)}, {"EQTAG", i32(40)}, {"FDATE", "01/04/2000"}});
    addRow(rgt(), "ETLIST", {{"ETTAG", i32(2)}, {"EQTAG", i32(999)}, {"FDATE", "01/05/2000"}});
    open();
    d.get<QCheckBox>("ckbFIXERRORS")->setChecked(true);
    d.click("cmdBegin");
    EXPECT_EQ(log("ACTIVITYLOG"),
              QStringList({"Cannot Find Equipment Tag: 999 for Usage Line with ETTAG: 2 Date: 01/05/2000",
                           "1 Errors Were Found.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(rowsOf(rgt(), "ETLIST").size(), 2);
}

TEST_F(TagCheck, CancelInTheFirstPassEndsTheRunThere)
{
    tables();
    open();
    d.onDoEvents([&](int count) {
        if (count != 1) return;
        EXPECT_EQ(d.text("cmdExit"), "&Cancel");
        d.click("cmdExit");
    });
    d.answer(vbOK, "Process Incomplete",
             lines({"Process has been interrupted. ", "Not all Tag Numbers Have been Checked."}));
    d.click("cmdBegin");
    EXPECT_EQ(log("ACTIVITYLOG"), QStringList({"Process Interrupted.", "12/17/2026 2:05:09 PM"}));
    EXPECT_EQ(d.text("lblTabelDesc"), "Subcategories");
    EXPECT_EQ(d.text("lblRecordCounter"), "     1");
    EXPECT_TRUE(win->isLoaded());
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
}

}   // namespace
