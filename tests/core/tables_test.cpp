// Field reading and table access: null defaults, seeks by leading keys, key ranges, neighbours
// before a delete, bookmarks, file look-ups and work-table emptying.

#include "core/qvfunctions.h"
#include "core/qvzap.h"
#include "core_fixture.h"

#include <QFile>
#include "support/values.h"

using namespace coretest;
using rt::db::DateTime;
using rt::db::Error;

namespace {

using rt::test::kCrLf;

// Gives each test an empty WORK.mdb, open as db in the fixture's workspace. Tests add the tables
// they need and open them again through db to see what is stored.
class TablesTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        db = ws.createDatabase(path(QStringLiteral("WORK.mdb")));
    }

    // JOBS with rows of company, job and name, on the index JOBLIST (CONO, JOBNO, NAME).
    Recordset jobs(std::initializer_list<std::tuple<int, Value, const char*>> rows)
    {
        addTable(db, QStringLiteral("JOBS"),
                 {{"CONO", FieldType::Integer}, {"JOBNO", FieldType::Text, 8}, {"NAME", FieldType::Text, 10}},
                 {{QStringLiteral("JOBLIST"), {QStringLiteral("CONO"), QStringLiteral("JOBNO"), QStringLiteral("NAME")}}});
        Recordset rs = db.openRecordset(QStringLiteral("JOBS"));
        // The job is a Value and not a text, so that a test can pass Value() and get a row whose
        // JOBNO is Null.
        for (const auto& [cono, job, name] : rows)
            add(rs, {{"CONO", Value::integer(cono)}, {"JOBNO", job}, {"NAME", name}});
        // From here on moves and seeks follow company, job and name, whatever order the rows were
        // given in. Tests rely on this when they speak of the first, next or previous row.
        rs.setIndex(QStringLiteral("JOBLIST"));
        return rs;
    }

    // Moves the recordset to the bookmarked row and leaves it there; a caller that needs the old
    // position must keep it itself.
    static QString nameAt(Recordset& rs, const QString& bookmark)
    {
        rs.setBookmark(bookmark);
        return rs[QStringLiteral("NAME")].value().toString().trimmed();
    }

    Database db;
};

// ---- qvNullCheck

TEST_F(TablesTest, NullFieldsReadAsTheDefaultOfTheirType)
{
    addTable(db, QStringLiteral("ALLTYPES"),
             {{"FBOOL", FieldType::Boolean},
              {"FBYTE", FieldType::Byte},
              {"FINT", FieldType::Integer},
              {"FLONG", FieldType::Long},
              {"FCUR", FieldType::Currency},
              {"FSNG", FieldType::Single},
              {"FDBL", FieldType::Double},
              {"FDATE", FieldType::Date},
              {"FTEXT", FieldType::Text, 8},
              {"FBIN", FieldType::Binary},
              {"FMEMO", FieldType::Memo},
              {"FGUID", FieldType::Guid}});
    Recordset rs = db.openRecordset(QStringLiteral("ALLTYPES"));
    // No field is given a value, so each one is Null. The row has to be made current by moveFirst
    // before its fields can be read.
    add(rs, {});
    rs.moveFirst();

    // Only the text field's default depends on its size: eight blanks for a field of 8. Binary,
    // memo and GUID fields answer one blank, and a Null date answers the first day of 1900 as a
    // real date.
    const struct {
        const char* field;
        Value expected;
    } cases[] = {
        {"FBOOL", Value(false)},
        {"FBYTE", Value::integer(0)},
        {"FINT", Value::integer(0)},
        {"FLONG", Value::longValue(0)},
        {"FCUR", Value(rt::db::Currency{})},
        {"FSNG", Value(0.0f)},
        {"FDBL", Value(0.0)},
        {"FDATE", Value(DateTime::fromDate(QDate(1900, 1, 1)))},
        {"FTEXT", Value("        ")},
        {"FBIN", Value(" ")},
        {"FMEMO", Value(" ")},
        {"FGUID", Value(" ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qvNullCheck(rs[QString::fromLatin1(c.field)]), c.expected) << c.field;
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(TablesTest, ValuesThatAreNotNullComeBackUnchanged)
{
    addTable(db, QStringLiteral("T"), {{"FTEXT", FieldType::Text, 8}, {"FLONG", FieldType::Long}});
    Recordset rs = db.openRecordset(QStringLiteral("T"));
    // Blanks at both ends, and shorter than the field: the value must come back neither trimmed
    // nor filled up to eight.
    add(rs, {{"FTEXT", " ab  "}, {"FLONG", 41}});
    rs.moveFirst();
    EXPECT_EQ(qvNullCheck(rs[QStringLiteral("FTEXT")]), Value(" ab  "));
    EXPECT_EQ(qvNullCheck(rs[QStringLiteral("FLONG")]), Value(41));
}

TEST_F(TablesTest, ReadingWithoutCurrentRowShowsTheBoxAndAnswersTheFailureValue)
{
    addTable(db, QStringLiteral("T"), {{"FDATE", FieldType::Date}, {"FTEXT", FieldType::Text, 4}});
    Recordset rs = db.openRecordset(QStringLiteral("T"));
    add(rs, {{"FTEXT", "x"}});
    // Stepping past the last row leaves the recordset open with no current row, so the fields can
    // still be named but not read.
    rs.moveLast();
    rs.moveNext();
    ASSERT_TRUE(rs.eof());

    // The failure value is not always the Null default: a date field answers the text "  /  /  "
    // here, but the date 1900-01-01 when it is Null. The text field answers four blanks, its size,
    // which comes from the definition and needs no row.
    EXPECT_EQ(qvNullCheck(rs[QStringLiteral("FDATE")]), Value("  /  /  "));
    EXPECT_EQ(qvNullCheck(rs[QStringLiteral("FTEXT")]), Value("    "));
    ASSERT_EQ(desk.boxes.size(), 2);
    const BoxSeen& box = desk.boxes[0];
    EXPECT_EQ(box.title, "qv NullCheck Error");
    // Only the start of the text is compared. It ends with the error's description, which this
    // test leaves open.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error Encountered In Function: qvNullCheck() Field: FDATE") +
                                    kCrLf + QStringLiteral("Error Number: 3021") + kCrLf + QStringLiteral("Error: ")))
        << box.text.toStdString();
    EXPECT_EQ(box.style, rt::ui::vbCritical | rt::ui::vbOKOnly);
}

// qvNullLong is qvNullCheck(field).toLong(), box and all, for values and Nulls of every kind, also
// when the caller gives the Null's number.
TEST_F(TablesTest, NullLongAnswersTheNullCheckAsALong)
{
    addTable(db, QStringLiteral("NUMS"),
             {{"FBOOL", FieldType::Boolean},
              {"FBYTE", FieldType::Byte},
              {"FINT", FieldType::Integer},
              {"FLONG", FieldType::Long},
              {"FCUR", FieldType::Currency},
              {"FDBL", FieldType::Double},
              {"FDATE", FieldType::Date},
              {"FTEXT", FieldType::Text, 8}});
    Recordset rs = db.openRecordset(QStringLiteral("NUMS"));
    add(rs, {});
    // The currency and the double both end in exactly one half, so a way of rounding that differs
    // from qvNullCheck(field).toLong() would show as another number.
    add(rs, {{"FBOOL", true},
             {"FBYTE", Value::byte(200)},
             {"FINT", Value::integer(-7)},
             {"FLONG", 123456},
             {"FCUR", Value::currency(2.5)},
             {"FDBL", 3.5},
             {"FDATE", Value(DateTime::fromDate(QDate(1900, 1, 3)))},
             {"FTEXT", " 42"}});
    const char* const fields[] = {"FBOOL", "FBYTE", "FINT", "FLONG", "FCUR", "FDBL", "FDATE", "FTEXT"};
    rs.moveFirst();
    for (int row = 0; row < 3; ++row) {   // the Nulls, the values, then no current row
        for (const char* f : fields) {
            const rt::db::Field field = rs[QString::fromLatin1(f)];
            // Boxes are counted from here for each field, since desk.boxes keeps growing through
            // the whole test.
            const qsizetype boxes = desk.boxes.size();
            // The reference call goes first, and its own boxes are counted before the other two
            // calls add theirs.
            const std::int32_t expected = qvNullCheck(field).toLong();
            const qsizetype expectedBoxes = desk.boxes.size() - boxes;
            EXPECT_EQ(qvNullLong(field), expected) << f << " row " << row;
            // the same with the Null's number given from the definition
            EXPECT_EQ(qvNullLong(field, qvNullDefault(field.type(), field.size()).toLong()), expected)
                << f << " row " << row;
            // Three calls have read the field by now: the reference and both forms of qvNullLong.
            // If the reference showed one box, three must stand here; if none, none.
            EXPECT_EQ(desk.boxes.size() - boxes, 3 * expectedBoxes) << f << " row " << row;
        }
        // The step after row 1 goes past the last record, which gives row 2 its missing current
        // row. No further step is taken from there.
        if (row < 2) rs.moveNext();
    }
    EXPECT_FALSE(desk.boxes.isEmpty());   // the row past the end failed, as it should
}

// ---- qvSeek and qvLookupField

TEST_F(TablesTest, SeekFindsTheFirstRowWhoseLeadingFieldsEqualTheKeysExactly)
{
    // Jobs differ by a trailing blank and by letter case on purpose: an index that is near enough
    // for a seek is not enough for qvSeek, which must compare the found row with the keys exactly.
    Recordset rs = jobs(
        {{1, "  100", "A"}, {1, "  100", "B"}, {1, "  101", "C"}, {1, "  102 ", "D"}, {1, "  abc", "E"}, {2, "  100", "F"}});
    const Value none;   // marks a key not given
    const struct {
        int cono;
        Value job;
        const char* expected;   // name of the row found, "" for none
    } cases[] = {
        {1, "  100", "A"},
        {1, "  101", "C"},
        {2, "  100", "F"},
        {1, "  099", ""},   // the first row at or after the key is job 100
        {2, "  099", ""},
        {1, "  102", ""},   // the stored job carries a further trailing blank
        {1, "  ABC", ""},   // letter case counts
        {3, "  100", ""},   // past the last row
        {2, none, "F"},
    };
    for (const auto& c : cases) {
        // Each key pairs the value wanted with the field it is compared with. The fields must be
        // listed in the order of the index, because the seek uses them as its leading part.
        KeyList keys{{c.cono, rs[QStringLiteral("CONO")]}};
        // With the job left out, the list holds the company alone, and the first row of that
        // company answers: F for company 2.
        if (!c.job.isNull()) keys.append({c.job, rs[QStringLiteral("JOBNO")]});
        const QString bookmark = qvSeek(rs, QStringLiteral("JOBLIST"), keys);
        if (*c.expected) {
            // Stops the test here when nothing was found, since nameAt would otherwise be sent to
            // an empty bookmark.
            ASSERT_FALSE(bookmark.isEmpty()) << c.cono << c.job.toString().toStdString();
            EXPECT_EQ(nameAt(rs, bookmark), QLatin1String(c.expected));
        } else {
            EXPECT_EQ(bookmark, QString()) << c.cono << c.job.toString().toStdString();
        }
    }
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(TablesTest, SeekStopsAtTheFirstKeyNotGiven)
{
    // The rows sort by job before name, so B with job 100 comes first although A has the lower
    // name. Finding B shows that only the company was used as a key.
    Recordset rs = jobs({{1, "  100", "B"}, {1, "  200", "A"}});
    // The third key would find nothing; without the second it is not used.
    const QString bookmark = qvSeek(rs, QStringLiteral("JOBLIST"),
                                    {{1, rs[QStringLiteral("CONO")]}, {}, {"ZZZ", rs[QStringLiteral("NAME")]}});
    ASSERT_FALSE(bookmark.isEmpty());
    EXPECT_EQ(nameAt(rs, bookmark), "B");
}

TEST_F(TablesTest, SeekOnAnUnknownIndexShowsTheBoxAndAnswersNothing)
{
    Recordset rs = jobs({{1, "  100", "A"}});
    // The failure is caught inside qvSeek and answered like a key that is not found. Only the box
    // tells the two apart.
    EXPECT_EQ(qvSeek(rs, QStringLiteral("NOSUCH"), {{1, rs[QStringLiteral("CONO")]}}), QString());
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Error");
    EXPECT_EQ(desk.boxes[0].text, "Error: qvSeek Function NOSUCH");
    EXPECT_EQ(desk.boxes[0].style, rt::ui::vbCritical);
}

TEST_F(TablesTest, LookupFieldReadsTheFoundRowOrAnswersABlank)
{
    Recordset rs = jobs({{1, "  100", "A"}, {2, "  100", "F"}});
    // The field is passed before the seek but read after it: the same handle gives the value of
    // whichever row the recordset has been moved to.
    EXPECT_EQ(qvLookupField(rs, QStringLiteral("JOBLIST"), rs[QStringLiteral("NAME")],
                            {{2, rs[QStringLiteral("CONO")]}, {"  100", rs[QStringLiteral("JOBNO")]}}),
              Value("F"));
    EXPECT_EQ(rs[QStringLiteral("CONO")].value().toLong(), 2);   // left on that row
    // A missing row answers a single blank, not the ten blanks that a Null in this ten-character
    // field would read as.
    EXPECT_EQ(qvLookupField(rs, QStringLiteral("JOBLIST"), rs[QStringLiteral("NAME")],
                            {{3, rs[QStringLiteral("CONO")]}}),
              Value(" "));
}

// ---- qvInbounds

TEST_F(TablesTest, InboundsWalksOneKeyRange)
{
    Recordset rs = jobs({{1, "  099", "X"}, {1, "  100", "A"}, {1, "  100", "B"}, {1, "  101", "C"}});
    // The keys hold fields of rs, which follow its current row. One list can therefore start the
    // range in qvSeek and test each row in the loop.
    const KeyList keys{{1, rs[QStringLiteral("CONO")]}, {"  100", rs[QStringLiteral("JOBNO")]}};
    // The seek passes over X, whose job 099 sorts before the range. qvInbounds does not look for
    // the range; it only tests the row the recordset stands on.
    rs.setBookmark(qvSeek(rs, QStringLiteral("JOBLIST"), keys));
    QStringList walked;
    // The test comes before the read: after B the recordset stands on C, whose job 101 ends the
    // loop. For a range at the end of the table the same test answers false because there is no
    // current row.
    while (qvInbounds(rs, keys)) {
        walked << rs[QStringLiteral("NAME")].value().toString().trimmed();
        rs.moveNext();
    }
    EXPECT_EQ(walked, QStringList({"A", "B"}));
}

TEST_F(TablesTest, InboundsWithoutKeysIsTrueOnEveryRowAndFalseOutside)
{
    Recordset rs = jobs({{1, "  100", "A"}, {1, "  101", "B"}});
    rs.moveFirst();
    EXPECT_TRUE(qvInbounds(rs));
    rs.moveNext();
    EXPECT_TRUE(qvInbounds(rs));
    rs.moveNext();
    EXPECT_FALSE(qvInbounds(rs));   // after the last row
    // Goes back to the first row before stepping off the front, so that this check does not depend
    // on the position after the end.
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_FALSE(qvInbounds(rs));   // before the first row

    addTable(db, QStringLiteral("EMPTY"), {{"CONO", FieldType::Integer}});
    Recordset empty = db.openRecordset(QStringLiteral("EMPTY"));
    // A table without rows has no current row from the start, so a loop on qvInbounds needs no
    // check for an empty table.
    EXPECT_FALSE(qvInbounds(empty));
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(TablesTest, InboundsComparesANullFieldAsItsDefault)
{
    Recordset rs = jobs({{1, Value(), "A"}});
    rs.moveFirst();
    // The Null job counts as eight blanks, the size of the field, so a key of eight blanks matches
    // the row and an empty text does not.
    EXPECT_TRUE(qvInbounds(rs, {{1, rs[QStringLiteral("CONO")]}, {"        ", rs[QStringLiteral("JOBNO")]}}));
    EXPECT_FALSE(qvInbounds(rs, {{1, rs[QStringLiteral("CONO")]}, {"", rs[QStringLiteral("JOBNO")]}}));
}

TEST_F(TablesTest, InboundsOnAClosedRecordsetShowsTheBoxAndIsFalse)
{
    Recordset rs = jobs({{1, "  100", "A"}});
    rs.close();
    // The failure is shown and answered as false, so a loop on qvInbounds ends instead of going
    // round on a recordset that cannot move.
    EXPECT_FALSE(qvInbounds(rs));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Error");
    EXPECT_EQ(desk.boxes[0].text, "Error: qvInbounds");
}

// ---- qvGetNextBookmark and qvGoToBookmark

// A status is voided as its trimmed upper case says, plain letters or not.
TEST(VoidedStatusTest, TrimmedUpperCaseOfTheStatusIsVoided)
{
    const struct {
        const char16_t* status;
        bool voided;
    } cases[] = {{u"VOIDED", true},      {u" voided  ", true},   {u"Voided", true},
                 {u"VOID", false},       {u"", false},           {u"VOIDED X", false},
                 {u"UNVOIDED", false},   {u"vo\u0131ded", true}, {u"V\u00d6IDED", false},
                 {u"\u00a0VOIDED", true}};
    for (const auto& c : cases) {
        const QString status = QString::fromUtf16(c.status);
        EXPECT_EQ(qvIsVoided(status), c.voided) << status.toStdString();
        // Checks the answer against the rule written out with Qt's own calls, so a wrong
        // expectation in the list above would show as well.
        EXPECT_EQ(qvIsVoided(status), status.trimmed().toUpper() == QLatin1String("VOIDED")) << status.toStdString();
    }
}

TEST_F(TablesTest, NextBookmarkPrefersTheNextRowOfTheRangeThenThePrevious)
{
    Recordset rs = jobs({{1, "  100", "A"}, {1, "  100", "B"}, {1, "  100", "C"}, {1, "  200", "D"}, {2, "  100", "E"}});
    // Finds a row by walking the table from the start, and leaves the recordset on that row. An
    // unknown name answers an empty bookmark. As an argument it runs before qvGetNextBookmark, so
    // each call starts from the row it names.
    const auto bookmarkOf = [&](const char* name) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs[QStringLiteral("NAME")].value().toString().trimmed() == QLatin1String(name)) return rs.bookmark();
        return QString();
    };
    const KeyList job100{{1, rs[QStringLiteral("CONO")]}, {"  100", rs[QStringLiteral("JOBNO")]}};
    const KeyList company2{{2, rs[QStringLiteral("CONO")]}};

    // The table runs A, B, C, D, E in index order. From B the next row C still has job 100, so it
    // is taken.
    EXPECT_EQ(nameAt(rs, qvGetNextBookmark(rs, bookmarkOf("B"), job100)), "C");
    // After C comes D with job 200, outside the range, so the answer turns back to B.
    EXPECT_EQ(nameAt(rs, qvGetNextBookmark(rs, bookmarkOf("C"), job100)), "B");   // last of the range
    // E has no row after it, and D before it belongs to company 1. The answer is then a single
    // blank and not an empty text, so a caller testing isEmpty() would miss it.
    EXPECT_EQ(qvGetNextBookmark(rs, bookmarkOf("E"), company2), " ");             // only row of its range
    // Without keys each row is in range: the same row E now falls back to D.
    EXPECT_EQ(nameAt(rs, qvGetNextBookmark(rs, bookmarkOf("E"), {})), "D");       // last row of the table
    EXPECT_EQ(nameAt(rs, qvGetNextBookmark(rs, bookmarkOf("A"), {})), "B");
    // A bookmark that names no row is the caller's to handle.
    EXPECT_THROW(qvGetNextBookmark(rs, QStringLiteral("not a bookmark"), job100), Error);
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(TablesTest, GoToBookmarkAnswersWhetherTheRowCouldBeReached)
{
    Recordset rs = jobs({{1, "  100", "A"}, {1, "  101", "B"}});
    rs.moveLast();
    const QString last = rs.bookmark();
    rs.moveFirst();
    EXPECT_TRUE(qvGoToBookmark(rs, last));
    EXPECT_EQ(rs[QStringLiteral("NAME")].value().toString().trimmed(), "B");

    // Deletes row B, on which qvGoToBookmark left the recordset. Its bookmark then names a row
    // that is gone.
    rs.remove();
    // A deleted row and a malformed bookmark both give a plain false, with no box and no
    // exception, whereas qvGetNextBookmark throws on a malformed one.
    EXPECT_FALSE(qvGoToBookmark(rs, last));
    EXPECT_FALSE(qvGoToBookmark(rs, QStringLiteral("not a bookmark")));
    EXPECT_TRUE(desk.boxes.isEmpty());
}

// ---- qvFindFile

TEST_F(TablesTest, FindFileAnswersTheNameAsSpelledOnDiskOrNothing)
{
    QFile marker(path(QStringLiteral("NOZAP.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(qvFindFile(path(QStringLiteral("NOZAP.txt"))), "NOZAP.txt");
    // The look-up takes no notice of letter case, and the answer is the name on disk, not the name
    // asked for.
    EXPECT_EQ(qvFindFile(path(QStringLiteral("nozap.TXT"))), "NOZAP.txt");
    EXPECT_EQ(qvFindFile(path(QStringLiteral("MISSING.txt"))), QString());
    EXPECT_EQ(qvFindFile(folder()), QString());   // a folder is not a file
}

// ---- qvZap

class ZapTest : public TablesTest {
protected:
    // WORKTAB with a unique index, a required field and `rows` rows.
    Recordset workTable(int rows, const QString& file = QStringLiteral("WORK.mdb"))
    {
        // The default name uses the fixture's open database. Another name creates that file, so it
        // may be used only once in a test.
        Database target = file == QStringLiteral("WORK.mdb") ? db : ws.createDatabase(path(file));
        rt::db::TableDef td = target.createTableDef(QStringLiteral("WORKTAB"));
        rt::db::Field key = td.createField(QStringLiteral("KEYNO"), FieldType::Long);
        // The required key and the unique index are marks of this definition. Re-creation drops
        // both, so later checks of them tell whether a table was rebuilt or only emptied.
        key.setRequired(true);
        td.fields().append(key);
        td.fields().append(td.createField(QStringLiteral("NAME"), FieldType::Text, 12));
        td.fields().append(td.createField(QStringLiteral("AMOUNT"), FieldType::Currency));
        td.fields().append(td.createField(QStringLiteral("NOTES"), FieldType::Memo));
        rt::db::Index ix = td.createIndex(QStringLiteral("WORKTAB"));
        ix.fields().append(ix.createField(QStringLiteral("KEYNO")));
        ix.setUnique(true);
        td.indexes().append(ix);
        rt::db::Index byName = td.createIndex(QStringLiteral("BYNAME"));
        byName.fields().append(byName.createField(QStringLiteral("NAME")));
        byName.fields().append(byName.createField(QStringLiteral("KEYNO")));
        td.indexes().append(byName);
        target.tableDefs().append(td);
        Recordset rs = target.openRecordset(QStringLiteral("WORKTAB"));
        // Keys run from 1 to `rows`. AMOUNT and NOTES stay Null, and each NAME is alike, which the
        // index BYNAME allows because it is not unique.
        for (int i = 1; i <= rows; ++i) add(rs, {{"KEYNO", i}, {"NAME", "row"}});
        return rs;
    }

    // Adds two rows of one key: true when the table took both.
    bool takesDuplicates(Database& d)
    {
        // The rows added here stay in the table: one when the second is refused, two otherwise.
        // Count the rows of a table before calling this, not after.
        Recordset rs = d.openRecordset(QStringLiteral("WORKTAB"));
        try {
            add(rs, {{"KEYNO", 7}});
            add(rs, {{"KEYNO", 7}});
            return true;
        } catch (const Error& e) {
            // Only a duplicate key may be the reason for a refusal; another error fails the test
            // instead of passing as a false.
            EXPECT_EQ(e.number, rt::db::errc::Duplicate);
            return false;
        }
    }

    // Empties `rs` while another user reads its table: refused with one box, the caller's session
    // out of any transaction, and the table's three rows kept.
    void expectRebuildRefusedWhileAnotherUserReads(Recordset rs)
    {
        Workspace reader = Workspace::create(QStringLiteral("wksREADER"));
        Recordset theirs =
            reader.openDatabase(path(QStringLiteral("WORK.mdb"))).openRecordset(QStringLiteral("WORKTAB"));
        // Other recordsets of the caller's own session do not stop a rebuild, so the reader has to
        // stand as a different user for its lock to count.
        rt::db::testing::standForAnotherUser(reader);
        // The transaction keeps the read lock from moveFirst until the rollback, which comes after
        // qvZap. Without it the lock might be gone before qvZap runs.
        reader.beginTrans();
        theirs.moveFirst();

        EXPECT_FALSE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
        reader.rollback();
        reader.close();

        ASSERT_EQ(desk.boxes.size(), 1);
        EXPECT_EQ(desk.boxes[0].title, "Error: qvZap");
        // The recordset is closed although the table was not emptied, so a caller must open it
        // again after a failure too.
        EXPECT_FALSE(rs.isOpen());
        EXPECT_FALSE(ws.inTransaction());
        EXPECT_EQ(db.openRecordset(QStringLiteral("WORKTAB")).recordCount(), 3);
    }

    // WORKTAB as re-creation leaves a table (nothing required, text and memo allowing empty text,
    // no unique index) with `rows` rows.
    Recordset plainTable(int rows)
    {
        rt::db::TableDef td = db.createTableDef(QStringLiteral("WORKTAB"));
        td.fields().append(td.createField(QStringLiteral("KEYNO"), FieldType::Long));
        for (const auto& [name, type] : {std::pair{"NAME", FieldType::Text}, std::pair{"NOTES", FieldType::Memo}}) {
            rt::db::Field f = td.createField(QLatin1String(name), type, type == FieldType::Text ? 12 : 0);
            // Re-creation allows empty text in text and memo fields. Without this flag the table
            // would differ from what re-creation leaves, and the tests would no longer reach the
            // way that deletes rows and keeps the definition.
            f.setAllowZeroLength(true);
            td.fields().append(f);
        }
        rt::db::Index ix = td.createIndex(QStringLiteral("WORKTAB"));
        ix.fields().append(ix.createField(QStringLiteral("KEYNO")));
        td.indexes().append(ix);
        db.tableDefs().append(td);
        Recordset rs = db.openRecordset(QStringLiteral("WORKTAB"));
        for (int i = 1; i <= rows; ++i) add(rs, {{"KEYNO", i}, {"NAME", "row"}});
        return rs;
    }

    void writeMarker()
    {
        // The file stays empty, since only its presence counts. It is closed when the QFile goes
        // out of scope, so a test can remove it afterwards.
        QFile marker(path(QStringLiteral("NOZAP.txt")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
};

TEST_F(ZapTest, AnEmptyTableIsLeftAloneWithItsRecordsetOpen)
{
    Recordset rs = workTable(0);
    // The one success that leaves the recordset open. A caller must ask isOpen() before it opens
    // the table again, and cannot take true to mean closed.
    EXPECT_TRUE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
    EXPECT_TRUE(rs.isOpen());
    // The unique index still refuses a second 7, so the empty table was not re-created.
    EXPECT_FALSE(takesDuplicates(db));
}

TEST_F(ZapTest, ATableWithRowsIsRebuiltFromItsDefinitionWithoutIndexFlags)
{
    Recordset rs = workTable(3);
    // Stops the test on a failure, since the checks that follow describe the new table and would
    // only repeat the fault.
    ASSERT_TRUE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(desk.boxes.isEmpty());

    // The caller opens the table again in its own database.
    Recordset again = db.openRecordset(QStringLiteral("WORKTAB"));
    EXPECT_EQ(again.recordCount(), 0);
    rt::db::TableDef td = db.tableDefs().item(QStringLiteral("WORKTAB"));
    const rt::db::Fields fields = td.fields();
    ASSERT_EQ(fields.count(), 4);
    const struct {
        const char* name;
        FieldType type;
        int size;
    } expected[] = {{"KEYNO", FieldType::Long, 4},
                    {"NAME", FieldType::Text, 12},
                    {"AMOUNT", FieldType::Currency, 8},
                    {"NOTES", FieldType::Memo, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fields.item(i).name(), QLatin1String(expected[i].name));
        EXPECT_EQ(fields.item(i).type(), expected[i].type) << expected[i].name;
        EXPECT_EQ(fields.item(i).size(), expected[i].size) << expected[i].name;
        EXPECT_FALSE(fields.item(i).required()) << expected[i].name;
    }
    // workTable never allowed empty text in NAME or NOTES. Re-creation turned it on, as it turned
    // off the required key and the unique index.
    EXPECT_TRUE(fields.item(QStringLiteral("NAME")).allowZeroLength());
    EXPECT_TRUE(fields.item(QStringLiteral("NOTES")).allowZeroLength());
    const rt::db::Indexes indexes = td.indexes();
    ASSERT_EQ(indexes.count(), 2);
    EXPECT_EQ(indexes.item(0).name(), "WORKTAB");
    EXPECT_EQ(indexes.item(0).fieldNames(), QStringList({"KEYNO"}));
    EXPECT_FALSE(indexes.item(0).unique());
    EXPECT_EQ(indexes.item(1).name(), "BYNAME");
    EXPECT_EQ(indexes.item(1).fieldNames(), QStringList({"NAME", "KEYNO"}));
    // The rebuilt indexes order and find new rows, text without regard to case.
    for (const auto& [key, name] : {std::pair{3, "b"}, std::pair{1, "C"}, std::pair{2, "a"}})
        add(again, {{"KEYNO", key}, {"NAME", QString::fromLatin1(name)}});
    // Set after the rows were added, so the order below comes from an index that was kept up to
    // date by the adds.
    again.setIndex(QStringLiteral("BYNAME"));
    QStringList names;
    // Sorting by character code would put the capital C before a and b. The order a, b, C shows
    // that the new index ignores case.
    for (again.moveFirst(); !again.eof(); again.moveNext()) names << again[QStringLiteral("NAME")].value().toString();
    EXPECT_EQ(names, QStringList({"a", "b", "C"}));
    // Gives only the first of the two fields of BYNAME, and the capital B finds the row "b" with
    // key 3.
    again.seek(QStringLiteral("="), {Value(QStringLiteral("B"))});
    ASSERT_FALSE(again.noMatch());
    EXPECT_EQ(again[QStringLiteral("KEYNO")].value().toLong(), 3);
    again.close();
    EXPECT_TRUE(takesDuplicates(db));
}

// A table that already stands as re-creation would leave it loses its rows and keeps its
// definition, and takes new rows as before.
TEST_F(ZapTest, ATableAlreadyAsRebuiltIsEmptiedWithItsDefinition)
{
    Recordset rs = plainTable(3);
    ASSERT_TRUE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(desk.boxes.isEmpty());
    // The rows are deleted inside a transaction in the caller's own session, so one left open
    // would take in whatever the caller writes next.
    EXPECT_FALSE(ws.inTransaction());

    Recordset again = db.openRecordset(QStringLiteral("WORKTAB"));
    EXPECT_EQ(again.recordCount(), 0);
    // The empty name is accepted only because NAME still allows empty text, so this add also
    // checks the kept definition.
    add(again, {{"KEYNO", 9}, {"NAME", ""}});
    again.setIndex(QStringLiteral("WORKTAB"));
    again.moveFirst();
    EXPECT_EQ(again[QStringLiteral("KEYNO")].value().toLong(), 9);
    const rt::db::TableDef td = db.tableDefs().item(QStringLiteral("WORKTAB"));
    ASSERT_EQ(td.fields().count(), 3);
    EXPECT_EQ(td.fields().item(1).name(), "NAME");
    EXPECT_EQ(td.fields().item(1).size(), 12);
    EXPECT_TRUE(td.fields().item(1).allowZeroLength());
    ASSERT_EQ(td.indexes().count(), 1);
    EXPECT_EQ(td.indexes().item(0).fieldNames(), QStringList({"KEYNO"}));
    EXPECT_TRUE(takesDuplicates(db));
}

// Emptying such a table is one unit too: another user reading it keeps every row.
TEST_F(ZapTest, EmptyingATableAlreadyAsRebuiltThatCannotFinishKeepsItsRows)
{
    expectRebuildRefusedWhileAnotherUserReads(plainTable(3));
}

// A rebuild that cannot finish leaves the table as it was, in the caller's session as well.
TEST_F(ZapTest, ARebuildThatCannotFinishKeepsTheTableAndItsRows)
{
    expectRebuildRefusedWhileAnotherUserReads(workTable(3));
    // The helper has checked that three rows are left, but a re-created table holding copies would
    // pass that too. The unique index rules this out.
    EXPECT_FALSE(takesDuplicates(db));   // still the old table with its unique index
}

// Another recordset of the table open in the caller's session does not stop the rebuild.
TEST_F(ZapTest, ATableAlsoOpenElsewhereInTheSessionIsRebuilt)
{
    Recordset rs = workTable(3);
    // Stays open over the call, so the table is dropped while a recordset of the same session
    // still refers to it.
    Recordset other = db.openRecordset(QStringLiteral("WORKTAB"));
    ASSERT_TRUE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
    EXPECT_TRUE(desk.boxes.isEmpty());
    EXPECT_FALSE(ws.inTransaction());
    other.close();
    EXPECT_EQ(db.openRecordset(QStringLiteral("WORKTAB")).recordCount(), 0);
    EXPECT_TRUE(takesDuplicates(db));
}

TEST_F(ZapTest, TheMarkerFileEmptiesRowByRowAndKeepsTheDefinition)
{
    // The same table without the marker is rebuilt in an earlier test. Here the file alone turns
    // qvZap to deleting rows, which is why the index stays unique and the key required.
    writeMarker();
    Recordset rs = workTable(5);
    ASSERT_TRUE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(db.openRecordset(QStringLiteral("WORKTAB")).recordCount(), 0);
    EXPECT_FALSE(takesDuplicates(db));   // the index is still unique
    EXPECT_TRUE(db.tableDefs().item(QStringLiteral("WORKTAB")).fields().item(QStringLiteral("KEYNO")).required());
}

// Inside the caller's transaction a table that qvZap empties by deleting loses its rows with that
// transaction (its rollback brings them back); a table that must be re-created is left for qvZap.
TEST_F(ZapTest, InsideTheCallersTransactionTheRowsGoWithItOrTheTableIsLeftForTheRebuild)
{
    // Two things decide the answer: whether the definition differs from what re-creation leaves,
    // and whether the marker is there. Only a table with rows that differs and has no marker
    // answers Rebuild, and its three rows are then untouched.
    const struct {
        const char* name;
        bool plain;    // standing as re-creation would leave it
        bool marker;   // NOZAP.txt beside the database
        int rows;
        ZapInTransaction answer;
        int rowsInside;
    } cases[] = {
        {"empty", false, false, 0, ZapInTransaction::Emptied, 0},
        {"as re-created", true, false, 3, ZapInTransaction::Emptied, 0},
        {"to re-create", false, false, 3, ZapInTransaction::Rebuild, 3},
        {"marked", false, true, 3, ZapInTransaction::Emptied, 0},
        {"as re-created, marked", true, true, 3, ZapInTransaction::Emptied, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.marker) writeMarker();
        Recordset rs = c.plain ? plainTable(c.rows) : workTable(c.rows);
        // Begun after the rows are stored, so the rollback takes back only what qvZapInTransaction
        // did and not the rows themselves.
        ws.beginTrans();
        EXPECT_EQ(qvZapInTransaction(folder(), db, rs), c.answer);
        // Unlike qvZap, this call leaves the recordset open and the transaction running; ending
        // both is the caller's part.
        EXPECT_TRUE(rs.isOpen());
        EXPECT_TRUE(ws.inTransaction());
        // Read in the same workspace and before the rollback, so it sees the deletions that are
        // not yet committed.
        EXPECT_EQ(db.openRecordset(QStringLiteral("WORKTAB")).recordCount(), c.rowsInside);
        ws.rollback();
        EXPECT_EQ(db.openRecordset(QStringLiteral("WORKTAB")).recordCount(), c.rows);
        // The key is required in workTable and not in plainTable. Finding it as it was made shows
        // that no answer changed the definition.
        EXPECT_EQ(db.tableDefs().item(QStringLiteral("WORKTAB")).fields().item(QStringLiteral("KEYNO")).required(),
                  !c.plain);
        EXPECT_TRUE(desk.boxes.isEmpty());
        // The next case builds WORKTAB again in the same database, so the recordset is closed
        // before the table is removed, and the marker goes too, or each later case would count as
        // marked.
        rs.close();
        db.tableDefs().remove(QStringLiteral("WORKTAB"));
        QFile::remove(path(QStringLiteral("NOZAP.txt")));
    }
}

// The marker is looked for at every run that would re-create the table: one made or removed
// since the run before is seen.
TEST_F(ZapTest, AMarkerMadeOrRemovedAfterARunIsSeenByTheNext)
{
    // One recordset serves all four runs, which works because qvZapInTransaction never closes it.
    Recordset rs = workTable(3);
    const struct {
        bool marker;
        ZapInTransaction answer;
    } runs[] = {{false, ZapInTransaction::Rebuild},
                {true, ZapInTransaction::Emptied},
                {false, ZapInTransaction::Rebuild},
                {true, ZapInTransaction::Emptied}};
    int n = 0;
    for (const auto& r : runs) {
        SCOPED_TRACE(n++);
        if (r.marker) writeMarker();
        else QFile::remove(path(QStringLiteral("NOZAP.txt")));
        ws.beginTrans();
        EXPECT_EQ(qvZapInTransaction(folder(), db, rs), r.answer);
        // Brings the three rows back after an Emptied run. Without it, the next run would find an
        // empty table and answer Emptied whether or not the marker was there.
        ws.rollback();
        EXPECT_EQ(db.openRecordset(QStringLiteral("WORKTAB")).recordCount(), 3);
    }
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_F(ZapTest, AnEmptyFileNameMeansTheMasterDatabaseOfTheFolder)
{
    Recordset rs = workTable(2, QStringLiteral("MAIN.mdb"));
    // With no file name the table is looked for in MAIN.mdb of the given folder, which is why the
    // work table was made in that file.
    ASSERT_TRUE(qvZap(folder(), QString(), rs));
    Database main = ws.openDatabase(path(QStringLiteral("MAIN.mdb")));
    EXPECT_EQ(main.openRecordset(QStringLiteral("WORKTAB")).recordCount(), 0);
    EXPECT_TRUE(takesDuplicates(main));
}

TEST_F(ZapTest, ABlankFolderMeansTheDatabaseAndMarkerOfTheCurrentFolder)
{
    Recordset rs = workTable(2, QStringLiteral("CVLDEF.mdb"));
    // The current folder belongs to the whole process. It is put back before the results are
    // checked, and they are kept in variables until then, so that no check can leave the test
    // while the folder is changed.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder());
    // A folder of blanks counts as none given, as does the empty one in the second call. Both then
    // look in the current folder.
    const bool rebuilt = qvZap(QStringLiteral("  "), QStringLiteral("CVLDEF.mdb"), rs);
    writeMarker();
    Database def = ws.openDatabase(path(QStringLiteral("CVLDEF.mdb")));
    Recordset again = def.openRecordset(QStringLiteral("WORKTAB"));
    // The first call closed the recordset and left no rows. Without a new row the second call
    // would have nothing to empty and the marker would not be tried.
    add(again, {{"KEYNO", 1}});
    const bool emptied = qvZap(QString(), QStringLiteral("CVLDEF.mdb"), again);
    QDir::setCurrent(saved);

    EXPECT_TRUE(rebuilt);
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(desk.boxes.isEmpty());
    EXPECT_EQ(def.openRecordset(QStringLiteral("WORKTAB")).recordCount(), 0);
    // Duplicates are taken because the first call rebuilt the table without its unique index. The
    // second, under the marker, only deleted rows and kept that definition.
    EXPECT_TRUE(takesDuplicates(def));
}

TEST_F(ZapTest, ATableBeyondTheDefinitionLimitsKeepsItsRowsAndDefinition)
{
    rt::db::TableDef td = db.createTableDef(QStringLiteral("WIDE"));
    for (int i = 0; i < 202; ++i) td.fields().append(td.createField(QStringLiteral("F%1").arg(i), FieldType::Long));
    db.tableDefs().append(td);
    Recordset rs = db.openRecordset(QStringLiteral("WIDE"));
    // One row is enough to make qvZap act; an empty table would be left alone and answer true
    // whatever its width.
    add(rs, {{"F0", 1}});

    EXPECT_FALSE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Error: qvZap");
    EXPECT_TRUE(desk.boxes[0].text.startsWith(QStringLiteral("Cannot Empty the Table: WIDE") + kCrLf +
                                              QStringLiteral("Error: ")));
    EXPECT_EQ(desk.boxes[0].style, rt::ui::vbCritical);
    // Closed on failure as well. The row and all 202 fields are therefore checked through db and
    // not through rs.
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(db.openRecordset(QStringLiteral("WIDE")).recordCount(), 1);
    EXPECT_EQ(db.tableDefs().item(QStringLiteral("WIDE")).fields().count(), 202);
}

// The rebuild is one unit: the old table is dropped and the new one made inside one transaction.
// Here it cannot be committed (another user is reading the database), so the drop is undone and
// the table keeps its rows and its unique index.
TEST_F(ZapTest, ARebuildThatCannotFinishLeavesTheTableAsItWas)
{
    Recordset rs = workTable(3);
    Workspace reader = Workspace::create(QStringLiteral("wksREADER"));
    Recordset theirs = reader.openDatabase(path(QStringLiteral("WORK.mdb"))).openRecordset(QStringLiteral("WORKTAB"));
    rt::db::testing::standForAnotherUser(reader);
    reader.beginTrans();
    theirs.moveFirst();   // holds the read lock until the transaction ends

    EXPECT_FALSE(qvZap(folder(), QStringLiteral("WORK.mdb"), rs));
    // Ends the reader's lock before the table is opened and written again below; takesDuplicates
    // adds rows and would meet the same lock.
    reader.rollback();
    reader.close();

    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Error: qvZap");
    EXPECT_TRUE(desk.boxes[0].text.startsWith(QStringLiteral("Cannot Empty the Table: WORKTAB") + kCrLf +
                                              QStringLiteral("Error: ")))
        << desk.boxes[0].text.toStdString();
    EXPECT_FALSE(rs.isOpen());
    Recordset again = db.openRecordset(QStringLiteral("WORKTAB"));
    EXPECT_EQ(again.recordCount(), 3);
    // Both indexes stand again after the undone drop, so the definition came back whole and not
    // only the rows.
    EXPECT_EQ(db.tableDefs().item(QStringLiteral("WORKTAB")).indexes().count(), 2);
    EXPECT_FALSE(takesDuplicates(db));
}

TEST_F(ZapTest, AMissingDatabaseShowsTheBox)
{
    Recordset rs = workTable(1);
    // The recordset belongs to WORK.mdb, but qvZap goes by the folder and file name it is given.
    // The two must name the recordset's own database, or the call fails and the row stays.
    EXPECT_FALSE(qvZap(folder(), QStringLiteral("NOSUCH.mdb"), rs));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Error: qvZap");
    EXPECT_EQ(db.openRecordset(QStringLiteral("WORKTAB")).recordCount(), 1);
}

}   // namespace
