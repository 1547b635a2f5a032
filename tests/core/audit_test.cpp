// Audit stamps, the update-history window, the last-update box, and the tag-list and
// non-reimbursable tests.

#include "core/cvlfunctions.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "core_fixture.h"

#include <QPushButton>

#include <tuple>
#include "support/values.h"

using namespace coretest;

namespace {

using rt::test::kCrLf;

// Checks functions that work on open recordsets: stamping who added or edited a row, showing those
// stamps, tagging documents, and looking up non-reimbursable codes. Each of the three fixtures
// builds its tables in a test folder, and the tests call the functions and read back rows, return
// values or windows. Rows are passed by bookmark, so a stamp test adds a row, keeps its bookmark,
// stamps through it and reads through it again. The inherited desk supplies the clock and records
// boxes and modal windows; its clock and modal handler must be set before the call that uses them.
class AuditTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        db = ws.createDatabase(path(QStringLiteral("CVLRGT.mdb")));
        // The stamps are stored as text, so the tests compare exact strings, blanks included. The
        // widths just fit: "03/05/2021" takes 10 characters and "12:30 PM" takes 8.
        addTable(db, QStringLiteral("DOCS"),
                 {{"DOCNO", FieldType::Text, 10},
                  {"ADDNAME", FieldType::Text, 50},
                  {"ADDDATE", FieldType::Text, 10},
                  {"ADDTIME", FieldType::Text, 8},
                  {"EDITNAME", FieldType::Text, 50},
                  {"EDITDATE", FieldType::Text, 10},
                  {"EDITTIME", FieldType::Text, 8},
                  {"UserName", FieldType::Text, 50}});
        docs = db.openRecordset(QStringLiteral("DOCS"));
    }

    // Adds a document row and answers its bookmark, as a document window does after its save.
    QString newDocument(const char* number)
    {
        add(docs, {{"DOCNO", number}});
        return docs.lastModified();
    }

    QString stamp(const QString& bookmark, const char* field)
    {
        // Moves the shared recordset to the row before reading, so a check does not depend on
        // where the function under test left it.
        docs.setBookmark(bookmark);
        return docs[QLatin1String(field)].value().toString();
    }

    // Shows the history of a row and answers the captions of the six value labels.
    QStringList history(const QString& bookmark)
    {
        QStringList captions;
        // The handler runs while cvlShowUpdateHistory is waiting on its window, so captions is
        // filled by the time that call returns.
        desk.modal = [&](QWidget& window) {
            EXPECT_EQ(window.objectName(), "frmCVLUpdateHistory");
            // This order, added then edited, is the one the expected lists in the history test are
            // written in.
            for (const char* name :
                 {"lblADDNAME", "lblADDDATE", "lblADDTIME", "lblEDITNAME", "lblEDITDATE", "lblEDITTIME"})
                captions << window.findChild<rt::ui::Label*>(QLatin1String(name))->caption();
            // Clicking Exit ends the modal window; without it the call below would not come back.
            window.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        };
        cvlShowUpdateHistory(docs, bookmark);
        return captions;
    }

    Database db;
    Recordset docs;
};

TEST_F(AuditTest, StampsCarryTheUserTheDateAndTheTimeOfDay)
{
    // The two stamps pad the hour differently: 9:07:45 is " 9:07 AM" when added but "09:07 AM"
    // when edited. Seconds are dropped, not rounded, so 23:59:59 stays 11:59 PM, and hour 0 is
    // written as 12 AM.
    const struct {
        QTime time;
        const char* addTime;
        const char* editTime;
    } cases[] = {
        {QTime(9, 7, 45), " 9:07 AM", "09:07 AM"},
        {QTime(12, 30, 10), "12:30 PM", "12:30 PM"},
        {QTime(15, 5), " 3:05 PM", "03:05 PM"},
        {QTime(0, 15), "12:15 AM", "12:15 AM"},
        {QTime(23, 59, 59), "11:59 PM", "11:59 PM"},
        {QTime(10, 0), "10:00 AM", "10:00 AM"},
    };
    for (const auto& c : cases) {
        desk.clock = QDateTime(QDate(2021, 3, 5), c.time);
        const QString bookmark = newDocument("RO1");
        // Blanks around the user name are trimmed before it is stored.
        cvlSetAddInfo(docs, bookmark, QStringLiteral("  pat  "));
        EXPECT_EQ(stamp(bookmark, "ADDNAME"), "pat");
        EXPECT_EQ(stamp(bookmark, "ADDDATE"), "03/05/2021");
        EXPECT_EQ(stamp(bookmark, "ADDTIME"), QLatin1String(c.addTime));
        // Adding writes one blank into the edit fields instead of leaving them null, so readers
        // have to treat a blank as no stamp.
        for (const char* field : {"EDITNAME", "EDITDATE", "EDITTIME"}) EXPECT_EQ(stamp(bookmark, field), " ");

        // A different date and user make it visible if the edit stamp wrote into the add fields or
        // the other way round.
        desk.clock = QDateTime(QDate(2021, 12, 31), c.time);
        cvlSetEditInfo(docs, bookmark, QStringLiteral("lee "));
        EXPECT_EQ(stamp(bookmark, "EDITNAME"), "lee");
        EXPECT_EQ(stamp(bookmark, "EDITDATE"), "12/31/2021");
        EXPECT_EQ(stamp(bookmark, "EDITTIME"), QLatin1String(c.editTime));
        EXPECT_EQ(stamp(bookmark, "ADDNAME"), "pat");   // the add stamp stays
        EXPECT_EQ(stamp(bookmark, "ADDDATE"), "03/05/2021");
    }
}

TEST_F(AuditTest, AStampOnARowThatIsGoneReachesTheCaller)
{
    const QString bookmark = newDocument("RO1");
    // The row is deleted but its bookmark string is kept, as happens when a record disappears
    // while a window still refers to it.
    docs.setBookmark(bookmark);
    docs.remove();
    EXPECT_THROW(cvlSetEditInfo(docs, bookmark, QStringLiteral("pat")), rt::db::Error);
    // The error travels up as an exception with no box of its own, so reporting it is left to the
    // caller.
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(AuditTest, TheHistoryWindowShowsEachStampOrEmpty)
{
    // Three rows for three states: no stamp at all, an add stamp alone, and both. The first has
    // null fields, while the second has edit fields holding a single blank.
    const QString never = newDocument("RO1");
    const QString added = newDocument("RO2");
    const QString edited = newDocument("RO3");
    desk.clock = QDateTime(QDate(2021, 3, 5), QTime(9, 7));
    cvlSetAddInfo(docs, added, QStringLiteral("pat"));
    cvlSetAddInfo(docs, edited, QStringLiteral("pat"));
    desk.clock = QDateTime(QDate(2021, 3, 6), QTime(14, 30));
    cvlSetEditInfo(docs, edited, QStringLiteral("lee"));

    // The leading blank belongs to the caption. Null and blank fields both come out as this text.
    const QString empty = QStringLiteral(" <Empty>");
    EXPECT_EQ(history(never), QStringList({empty, empty, empty, empty, empty, empty}));
    // The time has two blanks in front: one from the caption and one from the padded hour of the
    // add stamp. The edit time in the next check has one, as its hour is padded with a zero.
    EXPECT_EQ(history(added), QStringList({" pat", " 03/05/2021", "  9:07 AM", empty, empty, empty}));
    EXPECT_EQ(history(edited), QStringList({" pat", " 03/05/2021", "  9:07 AM", " lee", " 03/06/2021", " 02:30 PM"}));
    EXPECT_EQ(desk.modals, 3);
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(AuditTest, TheHistoryWindowCarriesItsCaptions)
{
    const QString bookmark = newDocument("RO1");
    // The window exists just for the length of the modal call, so its labels and frames are
    // checked from inside the handler.
    desk.modal = [](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Record Update History");
        const struct {
            const char* name;
            const char* caption;
        } captions[] = {
            {"lblHADDNAME", "User Name:"},
            {"lblHADDDATE", "Date:"},
            {"lblHADDTIME", "Time:"},
            {"lblHEDITNAME", "User Name:"},
            {"lblHEDITDATE", "Date:"},
            {"lblHEDITTIME", "Time:"},
        };
        for (const auto& c : captions)
            EXPECT_EQ(window.findChild<rt::ui::Label*>(QLatin1String(c.name))->caption(), QLatin1String(c.caption));
        auto* frame1 = window.findChild<rt::ui::Frame*>(QStringLiteral("Frame1"));
        auto* frame2 = window.findChild<rt::ui::Frame*>(QStringLiteral("Frame2"));
        EXPECT_EQ(frame1->caption(), "When This Record was Created");
        EXPECT_EQ(frame2->caption(), "When This Record was Last Updated");
        // The parent shows which group a value sits in. The captions alone could not tell, since
        // both groups use "User Name:", "Date:" and "Time:".
        EXPECT_EQ(window.findChild<rt::ui::Label*>(QStringLiteral("lblADDNAME"))->parentWidget(), frame1);
        EXPECT_EQ(window.findChild<rt::ui::Label*>(QStringLiteral("lblEDITTIME"))->parentWidget(), frame2);
        auto* exit = window.findChild<QPushButton*>(QStringLiteral("cmdExit"));
        EXPECT_EQ(exit->text(), "E&xit");
        exit->click();
    };
    cvlShowUpdateHistory(docs, bookmark);
    // Proves that a window was shown; had none appeared, the checks in the handler would have been
    // skipped without a failure.
    EXPECT_EQ(desk.modals, 1);
}

TEST_F(AuditTest, LastUpdateShowsTheTrimmedFieldsInABoxWithoutIcon)
{
    add(docs, {{"DOCNO", "WO1"}, {"UserName", " pat "}, {"EDITDATE", "3/5/2021 "}, {"EDITTIME", " 9:07 AM"}});
    // Taken before the second row is added, because lastModified then moves on to that row.
    const QString bookmark = docs.lastModified();
    // This row leaves the name, date and time unset, to show that nulls give empty text after the
    // labels and not an error.
    add(docs, {{"DOCNO", "WO2"}});
    qvShowLastUpdate(docs, bookmark);
    qvShowLastUpdate(docs, docs.lastModified());
    ASSERT_EQ(desk.boxes.size(), 2);
    EXPECT_EQ(desk.boxes[0].title, "Last Update User Info");
    EXPECT_EQ(desk.boxes[0].text, QStringLiteral("User Name: pat") + kCrLf + QStringLiteral("Edit Date: 3/5/2021") +
                                      kCrLf + QStringLiteral("Edit Time: 9:07 AM"));
    // An exact match on the style, so adding an icon flag to the box would fail here.
    EXPECT_EQ(desk.boxes[0].style, rt::ui::vbOKOnly);
    EXPECT_EQ(desk.boxes[1].text, QStringLiteral("User Name: ") + kCrLf + QStringLiteral("Edit Date: ") + kCrLf +
                                      QStringLiteral("Edit Time: "));
}

// ---- tag list

class TagListTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        Database user = makeDatabase(QStringLiteral("CVLUSER.mdb"), QStringLiteral("CVLUSER"),
                                     {QStringLiteral("TAGLIST")});
        // The database object is local to SetUp, while tags goes on being used by the tests after
        // it has gone out of scope.
        tags = user.openRecordset(QStringLiteral("TAGLIST"));
        // Site 7's tags; site 8 has tagged the same document tags of its own.
        for (const auto& [site, kind, item] :
             {std::tuple{7, "RO ", 12}, {7, "RO ", 11}, {7, "RA ", 31}, {8, "RO ", 11}, {8, "ROI", 5}})
            add(tags,
                {{"DBTAG", site}, {"DOCCODE", "RGT"}, {"DOCTAG", 1}, {"ITEMCODE", kind}, {"ITEMTAG", item}, {"DOCNO", "X"}});
    }
    Recordset tags;
    static constexpr int kSite = 7;
};

TEST_F(TagListTest, ADocumentIsTaggedWhenItsKeysAreListedForThisSite)
{
    // A row counts when site, kind and item all match. Item 31 is listed for site 7 as "RA ", so
    // asking for it as "RO " is false; item 5 is listed as "ROI" by site 8 and is therefore false
    // for site 7. Kinds are three characters, and the trailing blank sets "RO " apart from "ROI".
    const struct {
        int site;
        const char* kind;
        int item;
        bool expected;
    } cases[] = {{7, "RO ", 11, true},  {7, "RO ", 12, true},  {7, "RA ", 31, true},
                 {7, "RO ", 31, false}, {7, "ROI", 11, false}, {7, "RO ", 13, false},
                 {7, "ROI", 5, false},  {8, "RO ", 12, false}, {8, "ROI", 5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(cvlIsItTagged(tags, c.site, QStringLiteral("RGT"), 1, QLatin1String(c.kind), c.item), c.expected)
            << c.site << c.kind << c.item;
    // Item 11 is tagged under document tag 1, so the same keys with document tag 2 find nothing.
    EXPECT_FALSE(cvlIsItTagged(tags, kSite, QStringLiteral("RGT"), 2, QStringLiteral("RO "), 11));
}

TEST_F(TagListTest, ItemTagZeroIsNeverTaggedAndTheTableIsNotRead)
{
    // With the table closed beforehand, item 0 has to be turned away before any lookup. Toggling
    // it also answers false, which means not tagged.
    tags.close();
    EXPECT_FALSE(cvlIsItTagged(tags, kSite, QStringLiteral("RGT"), 1, QStringLiteral("RO "), 0));
    EXPECT_FALSE(cvlToggleTag(tags, kSite, QStringLiteral("RGT"), 1, QStringLiteral("RO "), 0, QStringLiteral("1")));
}

TEST_F(TagListTest, AKindIsEmptyWhenNoRowOfThisSiteCarriesIt)
{
    EXPECT_FALSE(cvlIsTagListEmpty(tags, kSite, QStringLiteral("RGT"), 1, QStringLiteral("RO ")));
    EXPECT_FALSE(cvlIsTagListEmpty(tags, kSite, QStringLiteral("RGT"), 1, QStringLiteral("RA ")));
    // "ROI" does occur in the table, but for site 8, so for site 7 the kind is still empty.
    EXPECT_TRUE(cvlIsTagListEmpty(tags, kSite, QStringLiteral("RGT"), 1, QStringLiteral("ROI")));
    EXPECT_TRUE(cvlIsTagListEmpty(tags, kSite, QStringLiteral("RGT"), 1, QStringLiteral("RAI")));
    // A different document tag, and below it a site without rows, are empty even though "RO " rows
    // exist.
    EXPECT_TRUE(cvlIsTagListEmpty(tags, kSite, QStringLiteral("RGT"), 2, QStringLiteral("RO ")));
    EXPECT_TRUE(cvlIsTagListEmpty(tags, 9, QStringLiteral("RGT"), 1, QStringLiteral("RO ")));
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(TagListTest, TogglingWalkingAndClearingTouchOnlyThisSitesKind)
{
    const QString rgt = QStringLiteral("RGT"), ro = QStringLiteral("RO ");
    // Items come back in ascending order, although SetUp added 12 before 11.
    EXPECT_EQ(cvlTaggedItems(tags, kSite, rgt, 1, ro), (std::vector<std::int32_t>{11, 12}));
    // The result is the state after the toggle: true when the tag was added, as for 3, and false
    // when it was removed, as for 11 below.
    EXPECT_TRUE(cvlToggleTag(tags, kSite, rgt, 1, ro, 3, QStringLiteral("3")));
    EXPECT_EQ(cvlTaggedItems(tags, kSite, rgt, 1, ro), (std::vector<std::int32_t>{3, 11, 12}));
    EXPECT_FALSE(cvlToggleTag(tags, kSite, rgt, 1, ro, 11, QStringLiteral("11")));
    EXPECT_EQ(cvlTaggedItems(tags, kSite, rgt, 1, ro), (std::vector<std::int32_t>{3, 12}));

    // Clearing removes 3 and 12, the two items left for this site and kind. The checks after it
    // show that the "RA " row of site 7 and the "RO " row of site 8 survive.
    cvlUnTagAll(tags, kSite, rgt, 1, ro);
    EXPECT_TRUE(cvlTaggedItems(tags, kSite, rgt, 1, ro).empty());
    EXPECT_EQ(cvlTaggedItems(tags, kSite, rgt, 1, QStringLiteral("RA ")), (std::vector<std::int32_t>{31}));
    EXPECT_EQ(cvlTaggedItems(tags, 8, rgt, 1, ro), (std::vector<std::int32_t>{11}));
    EXPECT_TRUE(desk.boxes.isEmpty());
}

// ---- non-reimbursable cost codes

class NonReimTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        Database main = makeDatabase(QStringLiteral("MAIN.mdb"), QStringLiteral("MAIN"),
                                     {QStringLiteral("CCALIST"), QStringLiteral("CCBLIST"), QStringLiteral("CCCLIST")});
        cca = main.openRecordset(QStringLiteral("CCALIST"));
        ccb = main.openRecordset(QStringLiteral("CCBLIST"));
        ccc = main.openRecordset(QStringLiteral("CCCLIST"));
        // In each list: "  10" reimbursable, "  20" non-reimbursable, "  30" without a flag;
        // the same codes of job 200 are all non-reimbursable.
        for (auto [rs, field] : {std::pair{&cca, "COSTCODEA"}, {&ccb, "COSTCODEB"}, {&ccc, "COSTCODEC"}}) {
            // Value() is a null flag, distinct from false. With two jobs for each code, the three
            // lists get six rows apiece.
            for (const auto& [code, flag] : {std::pair{"  10", Value(false)}, {"  20", Value(true)}, {"  30", Value()}}) {
                addCode(*rs, field, "     100", code, flag);
                addCode(*rs, field, "     200", code, Value(true));
            }
        }
    }

    // Writes one row between addNew and update. Company number 1 is fixed here and is the same
    // number test() passes, so the job and the code are what vary between lookups.
    static void addCode(Recordset& rs, const char* field, const char* job, const char* code, const Value& flag)
    {
        rs.addNew();
        rs[QStringLiteral("CONO")].setValue(Value::integer(1));
        rs[QStringLiteral("JOBNO")].setValue(Value(job));
        rs[QLatin1String(field)].setValue(Value(code));
        rs[QStringLiteral("NONREIM")].setValue(flag);
        rs.update();
    }

    // Job numbers are right-aligned to eight characters and codes to four, and the tests pass them
    // padded just as they were stored. The job defaults to 100, where just "  20" is flagged.
    bool test(const char* a, const char* b, const char* c, const char* job = "     100")
    {
        return cvlIsAnyNonReimbursable(1, QLatin1String(job), cca, ccb, ccc, QLatin1String(a), QLatin1String(b),
                                       QLatin1String(c));
    }

    Recordset cca, ccb, ccc;
};

TEST_F(NonReimTest, AnyNonReimbursableCodeOfTheTripleDecides)
{
    // One flagged code anywhere in the triple is enough. In "  10", "  99", "  20" the second code
    // is in no list, yet the search goes on and the third makes the answer true.
    const struct {
        const char* a;
        const char* b;
        const char* c;
        bool expected;
    } cases[] = {
        {"", "  20", "  10", true},
        {"  20", "", "", true},
        {"", "", "  20", true},
        {"  10", "  10", "  10", false},
        {"  30", "  30", "  30", false},   // no flag counts as reimbursable
        {"  10", "  99", "  20", true},
        {"  99", "  99", "  99", false},   // a code not in its list
        {"", "", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(test(c.a, c.b, c.c), c.expected) << c.a << "|" << c.b << "|" << c.c;
    // The job is part of the key: "  10" is reimbursable in job 100 but flagged in job 200. Job
    // 300 has no rows, which counts as reimbursable.
    EXPECT_TRUE(test("  10", "", "", "     200"));
    EXPECT_FALSE(test("  10", "", "", "     300"));
}

TEST_F(NonReimTest, BlankCodesAreNotLookedUp)
{
    // All three lists are closed, so a lookup for any of the codes would have no open table to
    // use. An empty string, three blanks and one blank are all treated as no code, whatever their
    // length.
    cca.close();
    ccb.close();
    ccc.close();
    EXPECT_FALSE(test("", "   ", " "));
}

}   // namespace
