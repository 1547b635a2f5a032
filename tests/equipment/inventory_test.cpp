// Inventory transactions posted into the materials database, and the item totals recomputed from
// them.

#include "routines_fixture.h"

#include "equipment/inventory.h"
#include "support/othertool.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

// These tests post, remove and retotal inventory transactions in a CVLBNW database and read the
// stored tables back. Raw rows written by trans() do not touch the totals, so a total that changes
// shows that a routine recomputed it. post() and remove() call the two routines for one fixed
// parts line, and the parameterized suite calls the recomputation directly on open recordsets.
// Expected message boxes are queued with d.answer before the call that raises them. The failure
// tests compare both tables with their state before the call, since posting and retotalling must
// succeed or be undone together.
struct Trans {
    const char* docType;
    const char* itemType;
    double quantity;
    const char* ldate;
};
struct Quantities {
    // Braced expectations follow this order: {7, 0, 3, 0} is 7 available, none on order, 3 issued
    // and no adjustments. Exact comparison works because the quantities used, -0.5 included, have
    // exact float values.
    float available, onOrder, issued, adjustments;
    friend bool operator==(const Quantities&, const Quantities&) = default;
};
// GoogleTest finds this through argument-dependent lookup, so a mismatch prints the four numbers
// instead of raw bytes.
void PrintTo(const Quantities& q, std::ostream* os)
{
    *os << "{" << q.available << ", " << q.onOrder << ", " << q.issued << ", " << q.adjustments << "}";
}

// Items 1, 2 and 3 of the materials database (item 3 with quantities left from before), repair
// order 500 whose parts line 900 posts as "RO"/"ROI".
class Inventory : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        item(1, 50);
        item(2, 60);
        // The leftover totals make a recomputation that adds to old values, or skips a column,
        // fail. They also show when a refused recomputation has written nothing.
        add("CVLBNW", "INVENTORY",
            {{"ISNTAG", i32(3)},
             {"AVAILABLE", sng(99)},
             {"ONORDER", sng(9)},
             {"ISSUED", sng(9)},
             {"INVADJUSTMENTS", sng(9)}});
    }
    void item(int tag, int icnTag) const
    {
        add("CVLBNW", "INVENTORY", {{"ISNTAG", i32(tag)}, {"ICNTAG", i32(icnTag)}});
    }
    // The default docTag differs from the 500 that post() uses, so these rows are not mistaken for
    // the parts line's own transaction. A test passes another tag when it must pick out the row
    // later.
    void trans(int item, const Trans& t, int docTag = 1) const
    {
        add("CVLBNW", "INVTRANS",
            {{"ISNTAG", i32(item)},
             {"DOCTYPE", t.docType},
             {"ITEMTYPE", t.itemType},
             {"QUANTITY", sng(t.quantity)},
             {"LDATE", t.ldate},
             {"DOCTAG", i32(docTag)}});
    }
    Quantities quantities(int tag) const
    {
        for (const RowMap& r : rows("CVLBNW", "INVENTORY"))
            if (r["ISNTAG"].toLong() == tag)
                return {float(r["AVAILABLE"].toDouble()), float(r["ONORDER"].toDouble()), float(r["ISSUED"].toDouble()),
                        float(r["INVADJUSTMENTS"].toDouble())};
        // No test expects these values, so asking for an item that is not in the table fails the
        // comparison.
        return {-1, -1, -1, -1};
    }
    QList<RowMap> transactions() const { return rows("CVLBNW", "INVTRANS", "INVTRANSISNTAG"); }
    // The parts line's posting: from item `oldItem` to `newItem`, quantity `q`.
    bool post(int newItem, int oldItem, double q, const QString& folder = QString())
    {
        // Only a null folder falls back to the site. The fixed arguments end up as ILCTAG 4,
        // DOCTAG 500 and ITEMTAG 900. The new item comes before the old one, and 0 stands for no
        // item: post(2, 1, 4) moves the line from item 1 to item 2.
        return cvlInvTransUpdate(folder.isNull() ? site : folder, 4, "RO", 500, "ROI", 900, newItem, oldItem,
                                 "03/15/2021", "20210315", float(q));
    }
    bool remove(int item, const QString& folder = QString())
    {
        return cvlInvTransDelete(folder.isNull() ? site : folder, 4, "RO", 500, "ROI", 900, item);
    }
    QString cannotFind(const QString& text) const { return text + "\r\nCannot Complete Inventory Transaction Update."; }
};

// ---- the totals -----------------------------------------------------------------------------------------

struct TotalsCase {
    const char* name;
    QList<Trans> rows;
    Quantities totals;   // when error is empty
    // An empty text means success; otherwise the totals above are ignored and may be left as {}.
    const char* error;
};
// The suite has no name generator, so test names carry only an index and this text tells which
// case failed.
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

class Totals : public Inventory, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(Totals, FollowThePostingRuleOfEachTransaction)
{
    const TotalsCase& c = GetParam();
    for (const Trans& t : c.rows) trans(3, t);
    trans(1, {"PO", "RQI", 1000, "20210101"});   // another item's row counts for nothing here
    Recordset inventory = open("CVLBNW", "INVENTORY"), invtrans = open("CVLBNW", "INVTRANS");
    EXPECT_EQ(cvlInvTotalsUpdate(inventory, invtrans, 3), QString(c.error));
    // After an error the seeded 99, 9, 9, 9 must still stand, even where a valid row came before
    // the bad one, as the adjustment of 5 does in LowerCaseDocumentType.
    EXPECT_EQ(quantities(3), (QString(c.error).isEmpty() ? c.totals : Quantities{99, 9, 9, 9}));
    // The recomputation reports through its return text and leaves showing it to the caller.
    EXPECT_TRUE(d.boxes().isEmpty());
}

// OrderedReceivedIssued traces as follows: RQI puts 10 on order, REC moves them to available, ROI
// takes 3 out and counts them as issued, giving {7, 0, 3, 0}. A PI row is a new starting point: an
// adjustment of 5 followed by a count of 20 gives 20, not 25, and the adjustments return to 0. The
// MT, MR and MI rows leave the issued total at 0. Type codes are matched by case, so "ro" is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, Totals,
    ::testing::Values(
        TotalsCase{"NoTransactions", {}, {0, 0, 0, 0}, ""},
        TotalsCase{"OrderedReceivedIssued",
                   {{"PO", "RQI", 10, "20210101"}, {"PO", "REC", 10, "20210102"}, {"RO", "ROI", 3, "20210103"}},
                   {7, 0, 3, 0},
                   ""},
        TotalsCase{"ReceivedWithoutOrder", {{"PO", "REC", 10, "20210102"}}, {10, -10, 0, 0}, ""},
        TotalsCase{
            "CountDiscardsWhatCameBefore", {{"IA", "", 5, "20210101"}, {"PI", "", 20, "20210102"}}, {20, 0, 0, 0}, ""},
        TotalsCase{
            "RowsAfterACountCountFromIt", {{"PI", "", 20, "20210101"}, {"RO", "ROI", 2, "20210102"}}, {18, 0, 2, 0}, ""},
        TotalsCase{"TransfersAndIssues",
                   {{"MT", "MTD", 2, "20210101"},
                    {"MT", "MTC", 5, "20210102"},
                    {"MR", "", 1, "20210103"},
                    {"MI", "X", 1, "20210104"},
                    {"IA", "", -0.5, "20210105"}},
                   {0.5, 0, 0, -0.5},
                   ""},
        TotalsCase{"LowerCaseDocumentType",
                   {{"IA", "", 5, "20210101"}, {"ro", "ROI", 2, "20210102"}},
                   {},
                   "Invalid Document Type: ro"},
        TotalsCase{"UnknownPOItemType", {{"PO", "XY", 5, "20210101"}}, {}, "Invalid PO Item Type: XY"},
        TotalsCase{"UnknownTransferItemType", {{"MT", "MTX", 5, "20210101"}}, {}, "Invalid M/T Item Type: MTX"}));

TEST_F(Inventory, TransactionsOfAnItemMissingFromTheListCannotBeTotalled)
{
    // Item 7 has a transaction but no INVENTORY row, and the recomputation reports that instead of
    // adding one.
    trans(7, {"RO", "ROI", 1, "20210101"});
    Recordset inventory = open("CVLBNW", "INVENTORY"), invtrans = open("CVLBNW", "INVTRANS");
    EXPECT_EQ(cvlInvTotalsUpdate(inventory, invtrans, 7), cannotFind("Cannot Find the Inventory Item Tag: 7"));
}

// ---- posting a parts line ----------------------------------------------------------------------------

TEST_F(Inventory, ANewLineIsAddedWithEveryFieldAndTheItemRetotalled)
{
    // These earlier rows make the expected 7 the result of 10 received less 3 issued, so the
    // retotal has to read more than the line just posted.
    trans(1, {"PO", "RQI", 10, "20210101"});
    trans(1, {"PO", "REC", 10, "20210102"});
    EXPECT_TRUE(post(1, 0, 3));
    EXPECT_EQ(quantities(1), (Quantities{7, 0, 3, 0}));
    const RowMap line = transactions().last();
    // ICNTAG is not passed to the posting; the 50 comes from item 1's own INVENTORY row.
    const Row expected{
        {"ILCTAG", i32(4)},         {"DOCTAG", i32(500)}, {"DOCTYPE", Value("RO")},       {"ITEMTAG", i32(900)},
        {"ITEMTYPE", Value("ROI")}, {"ISNTAG", i32(1)},   {"FDATE", Value("03/15/2021")}, {"LDATE", Value("20210315")},
        {"QUANTITY", sng(3)},       {"ICNTAG", i32(50)}};
    for (const auto& [field, value] : expected) EXPECT_EQ(line[field], value) << field.toStdString();
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(Inventory, ChangingTheQuantityChangesTheOneTransaction)
{
    ASSERT_TRUE(post(1, 0, 3));
    // With the same old and new item the existing row is rewritten. The issued total becomes 5,
    // not 3 + 5 = 8, and with nothing received the available quantity goes below zero.
    EXPECT_TRUE(post(1, 1, 5));
    ASSERT_EQ(transactions().size(), 1);
    EXPECT_EQ(transactions()[0]["QUANTITY"], sng(5));
    EXPECT_EQ(quantities(1), (Quantities{-5, 0, 5, 0}));
}

TEST_F(Inventory, ChangingTheItemMovesTheTransactionAndRetotalsBoth)
{
    ASSERT_TRUE(post(1, 0, 3));
    // The moved row takes its ICNTAG from the new item, so 50 becomes 60. The old item has to be
    // retotalled too, or it would keep 3 issued with no transaction behind them.
    EXPECT_TRUE(post(2, 1, 4));
    ASSERT_EQ(transactions().size(), 1);
    EXPECT_EQ(transactions()[0]["ISNTAG"], i32(2));
    EXPECT_EQ(transactions()[0]["ICNTAG"], i32(60));
    EXPECT_EQ(quantities(1), (Quantities{0, 0, 0, 0}));
    EXPECT_EQ(quantities(2), (Quantities{-4, 0, 4, 0}));
}

TEST_F(Inventory, AMovedLineWhoseTransactionWasMissingIsPostedUnderItsNewItem)
{
    // The line has no transaction under item 1 here, so the posting must add one rather than fail.
    // Item 1 still gets its totals: this receipt was written without totalling, and {10, -10, 0,
    // 0} can only come from retotalling the old item.
    trans(1, {"PO", "REC", 10, "20210101"});
    EXPECT_TRUE(post(2, 1, 4));
    ASSERT_EQ(transactions().size(), 2);
    EXPECT_EQ(transactions()[1]["ISNTAG"], i32(2));
    EXPECT_EQ(transactions()[1]["ITEMTAG"], i32(900));
    EXPECT_EQ(quantities(1), (Quantities{10, -10, 0, 0}));
    EXPECT_EQ(quantities(2), (Quantities{-4, 0, 4, 0}));
}

TEST_F(Inventory, NoItemAnyMoreRemovesTheTransactionAndRetotalsTheOldItem)
{
    ASSERT_TRUE(post(1, 0, 3));
    // A new item of 0 turns the posting into a removal, and the old item is then retotalled
    // without the line.
    EXPECT_TRUE(post(0, 1, 3));
    EXPECT_TRUE(transactions().isEmpty());
    EXPECT_EQ(quantities(1), (Quantities{0, 0, 0, 0}));
}

TEST_F(Inventory, ALineWithoutItemsNeedsNoDatabase)
{
    // Both calls succeed without a materials database in the folder, so the check for item 0 has
    // to come before the database is opened.
    EXPECT_TRUE(post(0, 0, 3, pf.folder("nowhere")));
    EXPECT_TRUE(remove(0, pf.folder("nowhere")));
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(Inventory, AMissingDatabaseIsNamedByEitherRoutine)
{
    const QString folder = pf.folder("empty");
    const QString text = "Cannot Find the Database File: \r\n" + QDir(folder).filePath("CVLBNW.mdb");
    // The routines share the message text but not the title, and the answers are queued in the
    // order of the two calls below.
    d.answer(vbOK, "Error in Function: cvlInvTransUpdate", cannotFind(text));
    d.answer(vbOK, "Error: cvlInvTransDelete", cannotFind(text));
    EXPECT_FALSE(post(1, 0, 3, folder));
    EXPECT_FALSE(remove(1, folder));
}

TEST_F(Inventory, AMissingNewItemWritesNothing)
{
    d.answer(vbOK, "Error in Function: cvlInvTransUpdate", cannotFind("Cannot Find the Inventory Item Tag: 77"));
    EXPECT_FALSE(post(77, 0, 3));
    EXPECT_TRUE(transactions().isEmpty());
}

// A failed recomputation leaves both tables as they were: no posting stays stored for a line
// that the caller will not write.
TEST_F(Inventory, AFailedRecomputationUndoesTheWholePosting)
{
    // The bad row belongs to item 2, so it does no harm until a posting makes that item's totals
    // be recomputed.
    trans(2, {"ro", "ROI", 1, "20210101"}, 7);
    ASSERT_TRUE(post(1, 0, 3));
    const auto before = transactions();
    d.answer(vbOK, "Error in Function: cvlInvTransUpdate", "Invalid Document Type: ro");
    EXPECT_FALSE(post(2, 1, 4));   // item 1 is retotalled first, then item 2 fails
    EXPECT_EQ(transactions(), before);
    // Within the failed posting item 1 had already lost its line and been retotalled. Its old
    // totals are back only because the rollback covers the totals as well as the transaction.
    EXPECT_EQ(quantities(1), (Quantities{-3, 0, 3, 0}));
    EXPECT_EQ(quantities(2), (Quantities{0, 0, 0, 0}));
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
}

TEST_F(Inventory, AnEngineFailureIsShownAndUndoesThePosting)
{
    // A materials database whose transaction table lacks the index the posting seeks.
    const QString folder = pf.folder("odd");
    {
        // INVENTORY gets its usual schema while INVTRANS is built by hand with fields only, so the
        // failure comes from the engine and not from the routine's own checks.
        auto w = rt::db::Workspace::create("wksTEST");
        auto odd = w.createDatabase(folder + "/CVLBNW.mdb");
        rt::schema::createTable(odd, "CVLBNW", "INVENTORY");
        auto t = odd.createTableDef("INVTRANS");
        for (const char* f : {"DOCTYPE", "ITEMTYPE"}) t.fields().append(t.createField(f, rt::db::FieldType::Text, 3));
        for (const char* f : {"ILCTAG", "DOCTAG", "ITEMTAG", "ISNTAG", "ICNTAG"})
            t.fields().append(t.createField(f, rt::db::FieldType::Long));
        odd.tableDefs().append(t);
        w.close();
    }
    rt::test::addRow(folder + "/CVLBNW.mdb", "INVENTORY", {{"ISNTAG", i32(1)}});
    // Only the title is matched here; the text ends in the engine's own message, so just its
    // beginning is compared below.
    d.answer(vbOK, "Error During Processing");
    EXPECT_FALSE(post(1, 1, 3, folder));
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Encountered In Form:  Function: cvlInvTransUpdate\r\nError: "));
    EXPECT_TRUE(rt::test::rowsOf(folder + "/CVLBNW.mdb", "INVTRANS").isEmpty());
}

// A transaction another tool left with an item tag beyond its kind stands where the recomputation
// seeks (a removal's) or walks (a posting's): the posting fails as one, nothing of it stored, and
// the failure names the table and the field once it is rolled back.
TEST_F(Inventory, AnItemTagThatDoesNotReadUndoesThePostingAndIsNamedAfterTheRollback)
{
    ASSERT_TRUE(post(1, 0, 3));
    trans(2, {"PO", "REC", 1, "20210101"}, 7);
    // The value is beyond a 32-bit Long, which trans() could not write, so it goes in through SQL,
    // with DOCTAG 7 picking out the row.
    ASSERT_EQ(rt::test::writeAsOtherTool(db("CVLBNW"), R"(UPDATE "INVTRANS" SET "ISNTAG"=99999999999 WHERE "DOCTAG"=7)"),
              QString());
    // Counting the records avoids reading ISNTAG, which transactions() would have to convert for
    // the damaged row.
    const auto transCount = [&] {
        auto w = rt::db::Workspace::create("wksCOUNT");
        const auto n = w.openDatabase(db("CVLBNW")).openRecordset("INVTRANS").recordCount();
        w.close();
        return n;
    };
    // This runs while the box is up. A count of 0 shows that the rollback came first, so no
    // transaction stays open while the user reads the message.
    d.onBox([](const rt::test::BoxRecord&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); });
    // The removal's recomputation seeks onto that row; the posting's walks onto it past item 1's.
    for (const bool removing : {true, false}) {
        SCOPED_TRACE(removing ? "removal" : "posting");
        d.answer(vbOK, "Error During Processing");
        // The second pass starts from what the first left behind, so it also depends on the failed
        // removal having been undone.
        EXPECT_FALSE(removing ? remove(1) : post(1, 1, 5));
        EXPECT_EQ(d.pending(), 0);
        EXPECT_TRUE(d.lastBox().text.contains("field 'ISNTAG' of table 'INVTRANS'")) << d.lastBox().text.toStdString();
        EXPECT_EQ(transCount(), 2);
        EXPECT_EQ(quantities(1), (Quantities{-3, 0, 3, 0}));
    }
}

// ---- removing a parts line's transaction ---------------------------------------------------------------

TEST_F(Inventory, RemovingRetotalsTheItemAlsoWhenTheTransactionIsGone)
{
    ASSERT_TRUE(post(1, 0, 3));
    EXPECT_TRUE(remove(1));
    EXPECT_TRUE(transactions().isEmpty());
    EXPECT_EQ(quantities(1), (Quantities{0, 0, 0, 0}));
    // This receipt is stored without totalling and the line's own transaction is already gone. The
    // second removal still succeeds and brings the totals to {2, -2, 0, 0}.
    trans(1, {"PO", "REC", 2, "20210101"});
    EXPECT_TRUE(remove(1));
    EXPECT_EQ(quantities(1), (Quantities{2, -2, 0, 0}));
}

TEST_F(Inventory, AFailedRecomputationKeepsTheTransactionToBeRemoved)
{
    ASSERT_TRUE(post(1, 0, 3));
    // The bad row shares item 1 with the line, so the recomputation fails after the line's
    // transaction was deleted, and the deletion has to be undone.
    trans(1, {"PO", "XY", 1, "20210101"});
    const auto before = transactions();
    d.answer(vbOK, "Error: cvlInvTransDelete", "Invalid PO Item Type: XY");
    EXPECT_FALSE(remove(1));
    EXPECT_EQ(transactions(), before);
}

}   // namespace
