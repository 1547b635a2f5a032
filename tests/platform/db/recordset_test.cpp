// Table recordsets: order, seek, bookmarks, moves, counts, adding, editing and deleting.

#include "db_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <chrono>
#include <thread>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

class RecordsetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db = ws.createDatabase(path(QStringLiteral("RS.mdb")));
        addTable(db, QStringLiteral("JOBLIST"),
                 {{"CONO", FieldType::Integer}, {"JOBNO", FieldType::Text, 10}, {"DESC", FieldType::Text, 30}},
                 {{QStringLiteral("JOBLIST"), {QStringLiteral("CONO"), QStringLiteral("JOBNO")}}});
    }

    // Rows (company, job) in insertion order.
    Recordset fill(std::initializer_list<std::pair<int, Value>> rows)
    {
        Recordset rs = db.openRecordset(QStringLiteral("joblist"));
        for (const auto& [co, job] : rows) add(rs, {{"CONO", Value::integer(co)}, {"JOBNO", job}});
        return rs;
    }

    static QStringList jobs(Recordset& rs)
    {
        QStringList out;
        if (rs.recordCount() == 0) return out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            Value v = rs[QStringLiteral("JOBNO")].value();
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    }

    // A window's save of the row it loaded: the fields set and its Update, in a transaction of
    // its own or not; a failure cancels the edit, rolls the transaction back and is thrown.
    void saveLoaded(Recordset& rs, const LoadedRow& row, std::initializer_list<std::pair<const char*, Value>> fields,
                    bool inTransaction)
    {
        if (inTransaction) ws.beginTrans();
        try {
            rs.editLoaded(row);
            for (const auto& [field, value] : fields) rs[QString::fromLatin1(field)].setValue(value);
            rs.update();
            if (inTransaction) ws.commitTrans();
        } catch (const Error&) {
            if (rs.editMode() != EditNone) rs.cancelUpdate();
            if (inTransaction) ws.rollback();
            throw;
        }
    }

    Database db;
};

TEST_F(RecordsetTest, RowsFollowTheCurrentIndexWithTextWithoutRegardToCaseAndNullFirst)
{
    Recordset rs = fill({{1, "b"}, {1, "A"}, {1, Value()}, {1, "a  "}, {0, "z"}, {1, "C"}});
    EXPECT_EQ(jobs(rs), QStringList({"b", "A", "<null>", "a  ", "z", "C"}));   // stored order
    rs.setIndex(QStringLiteral("JOBLIST"));
    // equal keys ("A" and "a  ") keep insertion order between them
    EXPECT_EQ(jobs(rs), QStringList({"z", "<null>", "A", "a  ", "b", "C"}));
    rs.moveLast();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("C"));
    rs.movePrevious();
    EXPECT_EQ(rs[QStringLiteral("jobno")].value().toString(), QStringLiteral("b"));
}

// A walk that reads no key field meets the same rows as one that reads them all, in both
// directions and over many batches, also from a row that another user deleted meanwhile.
TEST_F(RecordsetTest, AWalkReadingNoKeyMeetsTheRowsInIndexOrder)
{
    Recordset rs = db.openRecordset(QStringLiteral("joblist"));
    const char* jobs[] = {"b", "B  ", "a", "A", "", "zz", "Zz ", "m"};
    for (int i = 0; i < 300; ++i) {
        const Value job = i % 11 == 0
                              ? Value()
                              : Value(QString::fromLatin1(jobs[i % 8]) + (i % 3 ? QString() : QStringLiteral("x")));
        add(rs, {{"CONO", i % 7 == 0 ? Value() : Value::integer(std::int16_t(i % 4))},
                 {"JOBNO", job},
                 {"DESC", Value(QString::number(i))}});
    }
    rs.setIndex(QStringLiteral("JOBLIST"));
    auto walk = [](Recordset& r, bool backwards) {
        QStringList out;
        for (backwards ? r.moveLast() : r.moveFirst(); !(backwards ? r.bof() : r.eof());
             backwards ? r.movePrevious() : r.moveNext())
            out << r[QStringLiteral("DESC")].value().toString();
        return out;
    };
    Recordset whole = db.openRecordset(QStringLiteral("joblist"));
    whole.setIndex(QStringLiteral("JOBLIST"));
    whole.readFields({0, 1, 2});
    const QStringList forwards = walk(whole, false);
    ASSERT_EQ(forwards.size(), 300);
    QStringList backwards = forwards;
    std::reverse(backwards.begin(), backwards.end());
    rs.readFields({2});
    EXPECT_EQ(walk(rs, false), forwards);
    EXPECT_EQ(walk(rs, true), backwards);
    EXPECT_EQ(rs.fieldsRead(), QList<int>({2}));

    // Another user deletes the row the walk stands on; once the rows read ahead have gone, the
    // move goes on from where the row stood.
    rs.moveFirst();
    for (int i = 0; i < 40; ++i) rs.moveNext();
    const QString here = rs.bookmark();
    {
        Workspace w = Workspace::create(QStringLiteral("wksOTHER"));
        Recordset other = w.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));
        other.setBookmark(here);
        other.remove();
        w.close();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[QStringLiteral("DESC")].value().toString(), forwards.at(41));
    rs.movePrevious();
    EXPECT_EQ(rs[QStringLiteral("DESC")].value().toString(), forwards.at(39));
}

TEST_F(RecordsetTest, SeekComparesTextWithoutRegardToCaseOrTrailingBlanks)
{
    Recordset rs = fill({{1, "WO10      "}, {1, "WO11"}, {2, "wo10"}});
    rs.setIndex(QStringLiteral("joblist"));
    rs.seek(QStringLiteral("="), {Value::integer(1), "wo10"});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("WO10      "));
    rs.seek(QStringLiteral("="), {Value::integer(2), "WO10   "});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs[QStringLiteral("CONO")].value(), Value::integer(2));
    rs.seek(QStringLiteral("="), {Value::integer(1), " WO10"});   // leading blanks count
    EXPECT_TRUE(rs.noMatch());
}

TEST_F(RecordsetTest, SeekOnPartialKeysAndEveryComparison)
{
    Recordset rs = fill({{1, "100"}, {1, "200"}, {2, "100"}, {2, "300"}, {3, "050"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    struct Case {
        const char* op;
        QList<Value> keys;
        int co;
        const char* job;   // nullptr: no match
    };
    const std::vector<Case> cases = {
        {"=", {Value::integer(2)}, 2, "100"},
        {">=", {Value::integer(2), "150"}, 2, "300"},
        {">", {Value::integer(2)}, 3, "050"},
        {">", {Value::integer(1), "100"}, 1, "200"},
        {"<=", {Value::integer(2)}, 2, "300"},
        {"<", {Value::integer(2)}, 1, "200"},
        {"<", {Value::integer(2), "300"}, 2, "100"},
        {"=", {Value::integer(4)}, 0, nullptr},
        {">", {Value::integer(3)}, 0, nullptr},
        {"<", {Value::integer(1)}, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.keys[0].toLong()));
        rs.seek(QString::fromLatin1(c.op), c.keys);
        if (!c.job) {
            EXPECT_TRUE(rs.noMatch());
            EXPECT_THROW(rs[QStringLiteral("JOBNO")].value(), Error);
            continue;
        }
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(rs[QStringLiteral("CONO")].value().toLong(), c.co);
        EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QString::fromLatin1(c.job));
    }
    // a failed forward seek stands after the last row; a failed backward one before the first
    rs.seek(QStringLiteral(">="), {Value::integer(9)});
    EXPECT_TRUE(rs.eof());
    rs.seek(QStringLiteral("<"), {Value::integer(0)});
    EXPECT_TRUE(rs.bof());
}

TEST_F(RecordsetTest, SeekFindsNullKeysAndWalksOnFromThem)
{
    Recordset rs = fill({{1, "B"}, {1, Value()}, {1, "A"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.seek(QStringLiteral("="), {Value::integer(1), Value()});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_TRUE(rs[QStringLiteral("JOBNO")].value().isNull());
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("A"));
}

TEST_F(RecordsetTest, SeekRequiresAnIndexAndSaneArguments)
{
    Recordset rs = fill({{1, "A"}});
    try {
        rs.seek(QStringLiteral("="), {Value::integer(1)});
        FAIL() << "seek without an index";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::IndexNeeded);
    }
    rs.setIndex(QStringLiteral("JOBLIST"));
    for (const char* bad : {"==", "=>", "=<", "<>", "", " ", "!=", ">>"})
        EXPECT_THROW(rs.seek(QString::fromLatin1(bad), {Value::integer(1)}), Error) << bad;
    for (const char* good : {"=", " >= ", ">", "<= ", " <"}) {
        rs.seek(QString::fromLatin1(good), {Value::integer(1)});
        EXPECT_EQ(rs.noMatch(), std::strchr(good, '=') == nullptr) << good;   // the one row has key 1
    }
    EXPECT_THROW(rs.seek(QStringLiteral("="), {Value::integer(1), "A", "extra"}), Error);
    try {
        rs.setIndex(QStringLiteral("NOSUCH"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::NotAnIndex);
    }
}

TEST_F(RecordsetTest, MovesAtBothEnds)
{
    Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    for (auto move : {&Recordset::moveFirst, &Recordset::moveLast, &Recordset::moveNext, &Recordset::movePrevious}) {
        try {
            (rs.*move)();
            FAIL() << "move on an empty table";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::NoCurrentRecord);
        }
    }
    add(rs, {{"CONO", Value::integer(1)}, {"JOBNO", "A"}});
    add(rs, {{"CONO", Value::integer(1)}, {"JOBNO", "B"}});
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_THROW(rs.movePrevious(), Error);
    rs.moveNext();   // from before the first row to the first
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("A"));
    rs.moveLast();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_THROW(rs.moveNext(), Error);
    rs.movePrevious();   // from after the last row to the last
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("B"));
}

TEST_F(RecordsetTest, RecordCountIsExactAfterAddsAndDeletes)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}, {1, "C"}});
    Recordset other = db.openRecordset(QStringLiteral("JOBLIST"));
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveFirst();
    rs.remove();
    EXPECT_EQ(rs.recordCount(), 2);
    add(other, {{"CONO", Value::integer(2)}, {"JOBNO", "D"}});
    add(other, {{"CONO", Value::integer(2)}, {"JOBNO", "E"}});
    EXPECT_EQ(other.recordCount(), 4);
    rs.moveFirst();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(db.tableDefs().item(QStringLiteral("JOBLIST")).recordCount(), 4);
}

TEST_F(RecordsetTest, BookmarksHoldAcrossRecordsetsAndReopening)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}, {1, "C"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.seek(QStringLiteral("="), {Value::integer(1), "b"});
    const QString mark = rs.bookmark();

    Recordset other = db.openRecordset(QStringLiteral("JOBLIST"));
    other.setBookmark(mark);
    EXPECT_EQ(other[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("B"));
    other.moveNext();   // in stored order
    EXPECT_EQ(other[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("C"));

    const QString file = db.name();
    ws.close();
    Workspace ws2 = Workspace::create(QStringLiteral("wksAGAIN"));
    Recordset again = ws2.openDatabase(file).openRecordset(QStringLiteral("JOBLIST"));
    again.setBookmark(mark);
    EXPECT_EQ(again[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("B"));
    // the number of a deleted row is not given to a new one
    again.moveLast();
    const QString lastMark = again.bookmark();
    again.remove();
    add(again, {{"CONO", Value::integer(9)}, {"JOBNO", "N"}});
    EXPECT_NE(again.lastModified(), lastMark);
    for (const QString& bad : {QStringLiteral("x"), QStringLiteral("999"), lastMark, QString()}) {
        try {
            again.setBookmark(bad);
            FAIL() << bad.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::InvalidBookmark);
        }
    }
}

TEST_F(RecordsetTest, AddNewLeavesTheCurrentRowAndLastModifiedNamesTheNewRow)
{
    Recordset rs = fill({{1, "A"}, {1, "C"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.moveFirst();
    add(rs, {{"CONO", Value::integer(1)}, {"JOBNO", "B"}});
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("A"));
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("B"));
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("C"));
}

TEST_F(RecordsetTest, EditKeepsTheRowCurrentAtItsNewPlaceInTheIndex)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}, {1, "C"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.moveFirst();
    rs.edit();
    EXPECT_EQ(rs.editMode(), EditInProgress);
    rs[QStringLiteral("JOBNO")].setValue("D");
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("D"));   // the edit copy
    rs.update();
    EXPECT_EQ(rs.editMode(), EditNone);
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("D"));
    rs.movePrevious();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("C"));
    rs.edit();
    rs[QStringLiteral("JOBNO")].setValue("Z");
    rs.cancelUpdate();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("C"));
}

TEST_F(RecordsetTest, EditsInATransactionSeeTheirOwnWritesAndFollowAMovedRow)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}, {1, "C"}, {1, "D"}, {1, "E"}, {1, "F"}, {1, "G"}, {1, "H"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    ws.beginTrans();
    QStringList walked;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString job = rs[QStringLiteral("JOBNO")].value().toString();
        walked << job;
        rs.edit();
        rs[QStringLiteral("DESC")].setValue(QStringLiteral("seen ") + job);
        if (job == QLatin1String("C")) rs[QStringLiteral("JOBNO")].setValue("F2");   // moves after F
        rs.update();
        EXPECT_EQ(rs[QStringLiteral("DESC")].value().toString(), QStringLiteral("seen ") + job);
        rs.edit();   // the row as just written
        EXPECT_EQ(rs[QStringLiteral("DESC")].value().toString(), QStringLiteral("seen ") + job);
        rs.cancelUpdate();
    }
    ws.commitTrans();
    // the walk went on from C's new place, after F
    EXPECT_EQ(walked, QStringList({"A", "B", "C", "G", "H"}));
    QStringList descs;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        descs << rs[QStringLiteral("JOBNO")].value().toString() + QLatin1Char('=') +
                     rs[QStringLiteral("DESC")].value().toString();
    EXPECT_EQ(descs, QStringList({"A=seen A", "B=seen B", "D=", "E=", "F=", "F2=seen C", "G=seen G", "H=seen H"}));
}

TEST_F(RecordsetTest, EditStartsFromTheCommittedRowUnlessTheTransactionHeldItSinceItWasRead)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}});
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));
    auto theirEdit = [&](const char* desc) {
        theirs.moveFirst();
        theirs.edit();
        theirs[QStringLiteral("DESC")].setValue(desc);
        theirs.update();
    };
    rs.moveFirst();
    theirEdit("outside");
    rs.edit();   // outside a transaction
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("outside"));
    rs.cancelUpdate();

    rs.moveFirst();
    theirEdit("before");
    ws.beginTrans();   // the row was read before the transaction
    rs.edit();
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("before"));
    rs[QStringLiteral("DESC")].setValue("mine");
    rs.update();
    ws.commitTrans();
    theirs.moveFirst();
    EXPECT_EQ(theirs[QStringLiteral("DESC")].value(), Value("mine"));
}

// Outside a transaction nothing holds a row between its Edit and its Update: another user's
// change or delete meanwhile refuses the Update instead of being lost.
TEST_F(RecordsetTest, UpdateRefusesARowAnotherUserChangedOrDeletedSinceItsEdit)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));
    theirs.setIndex(QStringLiteral("JOBLIST"));
    auto theirEdit = [&](const char* job, const char* desc) {
        theirs.seek(QStringLiteral("="), {Value::integer(1), job});
        theirs.edit();
        theirs[QStringLiteral("DESC")].setValue(desc);
        theirs.update();
    };
    auto descOfB = [&] {
        theirs.seek(QStringLiteral("="), {Value::integer(1), "B"});
        return theirs.noMatch() ? QStringLiteral("<gone>") : theirs[QStringLiteral("DESC")].value().toString();
    };
    const struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool refused;
        const char* descAfter;
    } cases[] = {
        {"they changed the row", [&] { theirEdit("B", "theirs"); }, true, "theirs"},
        {"they changed it and back", [&] { theirEdit("B", "x"); theirEdit("B", "before"); }, false, "mine"},
        {"they changed another row", [&] { theirEdit("A", "a"); }, false, "mine"},
        {"they deleted the row", [&] { theirs.seek(QStringLiteral("="), {Value::integer(1), "B"}); theirs.remove(); },
         true, "<gone>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theirEdit("B", "before");
        rs.seek(QStringLiteral("="), {Value::integer(1), "B"});
        rs.edit();
        rs[QStringLiteral("DESC")].setValue("mine");
        c.meanwhile();
        try {
            rs.update();
            EXPECT_FALSE(c.refused) << "the Update wrote over another user's change";
        } catch (const Error& e) {
            EXPECT_TRUE(c.refused) << e.number;
            EXPECT_EQ(e.number, errc::DataChanged);
            EXPECT_EQ(e.description, QStringLiteral("The database engine stopped the process because you and another "
                                                    "user are attempting to change the same data at the same time."));
        }
        EXPECT_EQ(descOfB(), QLatin1String(c.descAfter));
    }
    // A refused edit of a changed row stays open; a new Edit starts from the row as it is now.
    theirs.addNew();
    theirs[QStringLiteral("CONO")].setValue(Value::integer(1));
    theirs[QStringLiteral("JOBNO")].setValue("B");
    theirs.update();
    rs.seek(QStringLiteral("="), {Value::integer(1), "B"});
    rs.edit();
    rs[QStringLiteral("DESC")].setValue("mine");
    theirEdit("B", "theirs");
    EXPECT_THROW(rs.update(), Error);
    EXPECT_EQ(rs.editMode(), EditInProgress);
    rs.edit();
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("theirs"));
    rs[QStringLiteral("DESC")].setValue("mine after theirs");
    rs.update();
    EXPECT_EQ(descOfB(), QStringLiteral("mine after theirs"));
}

TEST_F(RecordsetTest, DeleteLeavesNoCurrentRowUntilAMove)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}, {1, "C"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.seek(QStringLiteral("="), {Value::integer(1), "B"});
    rs.remove();
    EXPECT_FALSE(rs.eof());
    for (auto f : {+[](Recordset& r) { r[QStringLiteral("JOBNO")].value(); }, +[](Recordset& r) { r.edit(); },
                   +[](Recordset& r) { r.remove(); }, +[](Recordset& r) { r.bookmark(); }}) {
        try {
            f(rs);
            FAIL() << "use of a deleted row";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::RecordDeleted);
        }
    }
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("C"));
    rs.movePrevious();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("A"));
}

TEST_F(RecordsetTest, EditAndUpdateOutOfPlaceFail)
{
    Recordset rs = fill({{1, "A"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.seek(QStringLiteral("="), {Value::integer(5)});
    const std::vector<std::pair<std::function<void()>, int>> cases = {
        {[&] { rs.edit(); }, errc::NoCurrentRecord},
        {[&] { rs.update(); }, errc::UpdateWithoutEdit},
        {[&] { rs.cancelUpdate(); }, errc::UpdateWithoutEdit},
        {[&] { rs[QStringLiteral("JOBNO")].setValue("X"); }, errc::UpdateWithoutEdit},
        {[&] { rs.remove(); }, errc::NoCurrentRecord},
        {[&] { rs[QStringLiteral("NOSUCH")]; }, errc::ItemNotFound},
    };
    for (const auto& [f, number] : cases) {
        try {
            f();
            ADD_FAILURE() << "expected error " << number;
        } catch (const Error& e) {
            EXPECT_EQ(e.number, number) << e.what();
        }
    }
}

TEST_F(RecordsetTest, ChangesOfAnotherWorkspaceShowAtTheNextMove)
{
    Recordset rs = fill({{1, "A"}, {1, "C"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.moveFirst();
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));
    add(theirs, {{"CONO", Value::integer(1)}, {"JOBNO", "B"}});
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value().toString(), QStringLiteral("B"));
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(RecordsetTest, ARunOfMovesSeesOwnWritesAtOnceAndOtherSessionsWithinHalfASecond)
{
    Recordset rs = fill({{1, "A"},
                         {1, "B"},
                         {1, "C"},
                         {1, "D"},
                         {1, "E"},
                         {1, "F"},
                         {1, "G"},
                         {1, "H"},
                         {1, "I"},
                         {1, "J"},
                         {1, "K"},
                         {1, "L"},
                         {1, "M"},
                         {1, "N"},
                         {1, "O"},
                         {1, "P"},
                         {1, "Q"},
                         {1, "R"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    for (int i = 0; i < 6; ++i) rs.moveNext();   // on G, with rows read ahead
    ASSERT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("G"));

    Recordset mine = db.openRecordset(QStringLiteral("JOBLIST"));
    mine.setIndex(QStringLiteral("JOBLIST"));
    mine.seek(QStringLiteral("="), {Value::integer(1), Value("H")});
    mine.edit();
    mine[QStringLiteral("DESC")].setValue(QStringLiteral("mine"));
    mine.update();
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("mine")) << "this workspace's write was not seen";

    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));
    theirs.setIndex(QStringLiteral("JOBLIST"));
    for (int i = 0; i < 3; ++i) rs.moveNext();   // on K, rows read ahead again
    theirs.seek(QStringLiteral("="), {Value::integer(1), Value("M")});
    theirs.edit();
    theirs[QStringLiteral("DESC")].setValue(QStringLiteral("theirs"));
    theirs.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("M"));
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("theirs")) << "another session's commit stayed hidden";
    EXPECT_EQ(jobs(rs).size(), 18);
}

TEST_F(RecordsetTest, ARunToldHowFarItGoesMeetsTheSameRowsAndOwnWrites)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}, {1, "C"}, {1, "D"}, {1, "E"}, {1, "F"}, {1, "G"}, {1, "H"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.seek(QStringLiteral("="), {Value::integer(1), Value("C")});
    const QString fromC = rs.bookmark();
    const auto walk = [&](bool backwards, int ahead) {
        rs.setBookmark(fromC);
        rs.readAhead(ahead);
        QStringList seen;
        while (!(backwards ? rs.bof() : rs.eof())) {
            seen << rs[QStringLiteral("JOBNO")].value().toString();
            backwards ? rs.movePrevious() : rs.moveNext();
        }
        return seen;
    };
    const QStringList forwards{"C", "D", "E", "F", "G", "H"}, back{"C", "B", "A"};
    for (int ahead : {0, 2, 5, 40}) {
        SCOPED_TRACE(ahead);
        EXPECT_EQ(walk(false, ahead), forwards);
        EXPECT_EQ(walk(true, ahead), back);
    }
    // A write of this workspace to a row read ahead shows at the move onto it.
    rs.setBookmark(fromC);
    rs.readAhead(5);
    rs.moveNext();   // on D, E to H read ahead
    Recordset mine = db.openRecordset(QStringLiteral("JOBLIST"));
    mine.setIndex(QStringLiteral("JOBLIST"));
    mine.seek(QStringLiteral("="), {Value::integer(1), Value("E")});
    mine.edit();
    mine[QStringLiteral("DESC")].setValue(QStringLiteral("mine"));
    mine.update();
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("mine"));
}

TEST_F(RecordsetTest, UniqueIndexRefusesDuplicatesButNotNulls)
{
    addTable(db, QStringLiteral("CODES"), {{"CODE", FieldType::Text, 5}},
             {{QStringLiteral("CODES"), {QStringLiteral("CODE")}}}, true);
    Recordset rs = db.openRecordset(QStringLiteral("CODES"));
    add(rs, {{"CODE", "ab"}});
    add(rs, {{"CODE", Value()}});
    add(rs, {{"CODE", Value()}});
    rs.addNew();
    rs[QStringLiteral("CODE")].setValue("AB ");
    try {
        rs.update();
        FAIL() << "duplicate key";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::Duplicate);
    }
    EXPECT_EQ(rs.editMode(), EditAdd);   // still adding: the caller may correct or cancel
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 3);
}

// Rows copied inside the storage (addCopies) are the rows a copy row by row writes: the same
// values (a Null as its stand-in), row numbers, order keys (of fields the source indexes and of
// those it does not), counts and numbers given, whether the target was emptied, holds rows, or lost
// its last rows first; in the source's stored order or along its index from a key. Where a row by
// row copy would convert or refuse a value, nothing is written.
TEST_F(RecordsetTest, RowsCopiedInsideTheStorageAreTheRowsACopyRowByRowWrites)
{
    const DateTime day = DateTime::fromDate(QDate(2024, 3, 9));
    addTable(db, QStringLiteral("SRC"),
             {{"TAG", FieldType::Long},
              {"CODE", FieldType::Text, 6},
              {"NAME", FieldType::Text, 10},
              {"HOURS", FieldType::Single},
              {"DAY", FieldType::Date},
              {"FLAG", FieldType::Boolean}},
             {{QStringLiteral("BYCODE"), {QStringLiteral("CODE"), QStringLiteral("TAG")}}});
    {
        Recordset src = db.openRecordset(QStringLiteral("SRC"));
        add(src, {{"TAG", 1}, {"CODE", "ab "}, {"NAME", "Xy"}, {"HOURS", 1.5f}, {"DAY", day}, {"FLAG", true}});
        add(src, {{"TAG", 2}});
        add(src, {{"TAG", 3}, {"CODE", "AB"}, {"NAME", "x  "}, {"HOURS", 2.25f}, {"FLAG", false}});
        add(src, {{"CODE", "cd"}, {"DAY", day}});
        add(src, {{"TAG", 5}, {"CODE", "ab"}, {"NAME", "Z"}});
    }
    // the targets: one longer text, a field without a source, indexes the source lacks
    auto target = [&](const QString& name, FieldType hours, int codeSize, bool required, bool uniqueCode) {
        TableDef td = db.createTableDef(name);
        for (auto [field, type, size] :
             {std::tuple{"TAG", FieldType::Long, 0}, std::tuple{"CODE", FieldType::Text, codeSize},
              std::tuple{"NAME", FieldType::Text, 10}, std::tuple{"HOURS", hours, 0},
              std::tuple{"DAY", FieldType::Date, 0}, std::tuple{"FLAG", FieldType::Boolean, 0},
              std::tuple{"EXTRA", FieldType::Long, 0}}) {
            Field f = td.createField(QString::fromLatin1(field), type, size);
            if (required && QLatin1String(field) == QLatin1String("EXTRA")) f.setRequired(true);
            td.fields().append(f);
        }
        for (auto [index, field] : {std::pair{"TAG", "TAG"}, std::pair{"CODE", "CODE"}, std::pair{"NAME", "NAME"},
                                    std::pair{"EXTRA", "EXTRA"}}) {
            Index ix = td.createIndex(QString::fromLatin1(index));
            ix.fields().append(ix.createField(QString::fromLatin1(field)));
            if (uniqueCode && QLatin1String(index) == QLatin1String("CODE")) ix.setUnique(true);
            td.indexes().append(ix);
        }
        db.tableDefs().append(td);
    };
    const QVector<int> fields{0, 1, 2, 3, 4, 5, -1};
    const QVector<Value> nullAs{Value::longValue(0), Value(QStringLiteral("      ")), Value(QString(10, u' ')),
                                Value(0.0f), Value(DateTime::fromDate(QDate(1900, 1, 1))), Value(false), Value()};
    const QString file = db.name();
    auto stored = [&](const QString& table) {
        return plain(file, QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"_rt_rid\";"
                                          "SELECT nrows||'/'||lastrid FROM _rt_tables WHERE name='%1'")
                               .arg(table));
    };

    const struct {
        const char* name;
        bool prior, emptied, lastGone, firstGone;
        const char* index;
        Value from;
    } cases[] = {
        {"emptied", true, true, false, false, "", Value()},
        {"along the index", false, false, false, false, "BYCODE", Value("AB")},
        {"after rows", true, false, false, false, "", Value()},
        {"after its last rows went", true, false, true, false, "BYCODE", Value("ab")},
        {"after a row added and the first gone", true, false, false, true, "", Value()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString inside = QStringLiteral("INSIDE%1").arg(++n), byRow = QStringLiteral("BYROW%1").arg(n);
        for (const QString& t : {inside, byRow}) {
            target(t, FieldType::Single, 8, false, false);
            Recordset rs = db.openRecordset(t);
            if (c.prior)
                for (int i = 0; i < 3; ++i) add(rs, {{"TAG", 100 + i}, {"CODE", "old"}, {"EXTRA", i}});
        }
        ws.beginTrans();
        for (const QString& t : {inside, byRow}) {
            Recordset rs = db.openRecordset(t);
            if (c.emptied) rs.removeAll();
            if (c.firstGone) {
                add(rs, {{"TAG", 200}});
                rs.moveFirst();
                rs.remove();
            }
            if (c.lastGone) {
                rs.moveLast();
                rs.remove();
                rs.moveLast();
                rs.remove();
            }
            Recordset src = db.openRecordset(QStringLiteral("SRC"));
            src.setIndex(QString::fromLatin1(c.index));
            const QVector<Value> equal = c.from.isNull() ? QVector<Value>() : QVector<Value>{c.from};
            if (t == inside) {
                EXPECT_EQ(rs.addCopies(src, fields, nullAs, equal), c.from.isNull() ? 5 : 3);
                continue;
            }
            if (equal.isEmpty()) src.moveFirst();
            else src.seek(QStringLiteral("="), equal);
            for (; !src.eof() && (equal.isEmpty() || src[QStringLiteral("CODE")].value().toString().trimmed().toLower() ==
                                                         QLatin1String("ab"));
                 src.moveNext()) {
                rs.addNew();
                for (int i = 0; i < fields.size(); ++i)
                    if (fields[i] >= 0) {
                        const Value v = src.fields().item(fields[i]).value();
                        rs.fields().item(i).setValue(v.isNull() ? nullAs[i] : v);
                    }
                rs.update();
            }
        }
        ws.commitTrans();
        EXPECT_FALSE(stored(inside).isEmpty());
        EXPECT_EQ(stored(inside), stored(byRow));
    }

    // nothing where a value would be converted or refused
    target(QStringLiteral("SHORT"), FieldType::Single, 4, false, false);
    target(QStringLiteral("WIDER"), FieldType::Double, 8, false, false);
    target(QStringLiteral("NEEDS"), FieldType::Single, 8, true, false);
    target(QStringLiteral("KEYED"), FieldType::Single, 8, false, false);
    {
        TableDef td = db.tableDefs()[QStringLiteral("KEYED")];
        Index pk = td.createIndex(QStringLiteral("PK"));
        pk.fields().append(pk.createField(QStringLiteral("TAG")));
        pk.setPrimary(true);
        td.indexes().append(pk);
    }
    Recordset src = db.openRecordset(QStringLiteral("SRC"));
    EXPECT_EQ(db.openRecordset(QStringLiteral("SHORT")).addCopies(src, fields, nullAs), -1) << "outside a transaction";
    // a Null into a primary key, whether the source holds one or gives none
    QVector<Value> noStandIn = nullAs;
    noStandIn[0] = Value();
    QVector<int> none = fields;
    none[0] = -1;
    ws.beginTrans();
    for (const char* t : {"SHORT", "WIDER", "NEEDS"})
        EXPECT_EQ(db.openRecordset(QString::fromLatin1(t)).addCopies(src, fields, nullAs), -1) << t;
    Recordset keyed = db.openRecordset(QStringLiteral("KEYED"));
    EXPECT_EQ(keyed.addCopies(src, fields, noStandIn), -1);
    EXPECT_EQ(keyed.addCopies(src, none, nullAs), -1);
    ws.commitTrans();
    for (const char* t : {"SHORT", "WIDER", "NEEDS", "KEYED"})
        EXPECT_EQ(db.openRecordset(QString::fromLatin1(t)).recordCount(), 0) << t;

    // a key refused by a unique index refuses the whole copy; the transaction goes on without it
    target(QStringLiteral("ONCE"), FieldType::Single, 8, false, true);
    Recordset once = db.openRecordset(QStringLiteral("ONCE"));
    add(once, {{"TAG", 9}, {"CODE", "zz"}});
    ws.beginTrans();
    try {
        once.addCopies(src, fields, nullAs);
        ADD_FAILURE() << "a second code AB was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::Duplicate);
    }
    add(once, {{"TAG", 10}, {"CODE", "yy"}});
    ws.commitTrans();
    EXPECT_EQ(plain(file, QStringLiteral("SELECT group_concat(\"_rt_rid\"||':'||\"TAG\", ' ') FROM \"ONCE\";"
                                         "SELECT nrows FROM _rt_tables WHERE name='ONCE'")),
              QStringLiteral("1:9 2:10\n2"));
}

// The same name by literals, texts made at run time, other letter case and blanks, and one buffer
// that spells one field's name and then another's.
TEST_F(RecordsetTest, AFieldIsFoundByWhatItsNameSpellsWhereverTheTextLives)
{
    Recordset rs = fill({{7, "J"}});
    rs.moveFirst();
    QChar raw[] = {u'C', u'O', u'N', u'O'};
    const QString viaRaw = QString::fromRawData(raw, 4);
    const std::pair<QString, Value> cases[] = {
        {QStringLiteral("CONO"), Value::integer(7)},
        {QStringLiteral("JOBNO"), Value("J")},
        {QStringLiteral("co") + QStringLiteral("no"), Value::integer(7)},
        {QStringLiteral("jobno"), Value("J")},
        {QStringLiteral(" JobNo "), Value("J")},
        {viaRaw, Value::integer(7)},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& [name, value] : cases) EXPECT_EQ(rs[name].value(), value) << name.toStdString();
    EXPECT_EQ(rs[viaRaw].value(), Value::integer(7));
    const QChar desc[] = {u'D', u'E', u'S', u'C'};
    std::copy(std::begin(desc), std::end(desc), raw);   // the same characters' place, another name
    EXPECT_TRUE(rs[viaRaw].value().isNull());
    rs.edit();
    rs[viaRaw].setValue(QStringLiteral("desc"));
    rs.update();
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("desc"));
    EXPECT_EQ(rs[QStringLiteral("CONO")].value(), Value::integer(7));
    const QChar none[] = {u'N', u'O', u'N', u'E'};
    std::copy(std::begin(none), std::end(none), raw);
    EXPECT_THROW(rs[viaRaw], Error);
}

TEST_F(RecordsetTest, FieldsByNameAndPosition)
{
    Recordset rs = fill({{7, "J"}});
    rs.moveFirst();
    Fields f = rs.fields();
    ASSERT_EQ(f.count(), 3);
    EXPECT_EQ(f.item(0).name(), QStringLiteral("CONO"));
    EXPECT_EQ(f.item(1).type(), FieldType::Text);
    EXPECT_EQ(f.item(1).size(), 10);
    EXPECT_EQ(f[QStringLiteral("cono")].value(), Value::integer(7));
    EXPECT_EQ(rs[0].value().kind(), FieldType::Integer);
    EXPECT_TRUE(rs[2].value().isNull());
    EXPECT_EQ(rs.name(), QStringLiteral("JOBLIST"));
    rs.close();
    try {
        rs.moveFirst();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::ObjectClosed);
    }
}

TEST_F(RecordsetTest, WalksInIndexOrderAcrossRunsOfEqualKeysBothWays)
{
    // nine runs of equal keys, each longer than the first batches a run of moves reads
    Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
    QStringList expected;
    ws.beginTrans();
    for (int i = 0; i < 300; ++i)
        add(rs,
            {{"CONO", Value::integer(std::int16_t(i % 9))}, {"JOBNO", i % 2 ? "x" : "X  "}, {"DESC", QString::number(i)}});
    ws.commitTrans();
    for (int co = 0; co < 9; ++co)
        for (int i = co; i < 300; i += 9) expected << QString::number(i);
    rs.setIndex(QStringLiteral("JOBLIST"));
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        if (inTransaction) ws.beginTrans();
        QStringList forwards, backwards;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) forwards << rs[QStringLiteral("DESC")].value().toString();
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            backwards.prepend(rs[QStringLiteral("DESC")].value().toString());
        if (inTransaction) ws.commitTrans();
        EXPECT_EQ(forwards, expected);
        EXPECT_EQ(backwards, expected);
    }
}

TEST_F(RecordsetTest, LongWalksOverSeveralKeysMeetEveryRowInIndexOrderFromWhereverTheyStart)
{
    // Three keys with Nulls, texts equal but for case and trailing blanks, and rows equal in all
    // three: long runs of moves read in long batches, which pass from one key to the next at every
    // depth of the index and run off either end.
    addTable(db, QStringLiteral("USAGE"),
             {{"PE", FieldType::Integer}, {"JOB", FieldType::Text, 10}, {"TAG", FieldType::Long}, {"N", FieldType::Long}},
             {{QStringLiteral("BYJOB"), {QStringLiteral("PE"), QStringLiteral("JOB"), QStringLiteral("TAG")}}});
    Recordset rs = db.openRecordset(QStringLiteral("USAGE"));
    constexpr int kRows = 900;
    const char* const jobs[] = {"a", "A  ", "b", nullptr, "B", "c "};
    struct Key {
        int pe, job, tag;   // -1: Null; job: 0 a, 1 b, 2 c
        auto operator<=>(const Key&) const = default;
    };
    std::vector<std::pair<Key, int>> sorted;
    ws.beginTrans();
    for (int i = 0; i < kRows; ++i) {
        const bool peNull = i % 37 == 0, tagNull = i % 29 == 0;
        const int pe = (i * 7) % 5, tag = (i * 11) % 4;
        const char* job = jobs[(i * 5) % 6];
        add(rs, {{"PE", peNull ? Value() : Value::integer(std::int16_t(pe))},
                 {"JOB", job ? Value(QString::fromLatin1(job)) : Value()},
                 {"TAG", tagNull ? Value() : Value::longValue(tag)},
                 {"N", Value::longValue(i)}});
        const int jobKey = job ? QChar::fromLatin1(job[0]).toLower().unicode() - 'a' : -1;
        sorted.push_back({{peNull ? -1 : pe, jobKey, tagNull ? -1 : tag}, i});
    }
    ws.commitTrans();
    std::sort(sorted.begin(), sorted.end());   // among equal keys, rows follow their order of adding
    rs.setIndex(QStringLiteral("BYJOB"));
    auto n = [&] { return int(rs[QStringLiteral("N")].value().toLong()); };
    struct Start {
        const char* op;
        int pe;
        const char* job;   // nullptr: the period only
    };
    // Each walk is taken twice: the second reads at once as far as the first went.
    const std::vector<Start> starts = {{"first", 0, nullptr}, {"last", 0, nullptr}, {">=", 1, nullptr}, {">=", 2, "B"},
                                       {">", 3, "a "},        {"<=", 3, nullptr},   {"<", 2, "C"},      {"<=", 1, "b"}};
    for (bool inTransaction : {false, true})
        for (int round = 0; round < 2; ++round)
            for (const Start& s : starts) {
                SCOPED_TRACE(std::string(s.op) + " " + std::to_string(s.pe) + (s.job ? s.job : "") +
                             (inTransaction ? " in a transaction" : ""));
                const QString op = QString::fromLatin1(s.op);
                const bool backwards = op.startsWith(u'<') || op == QLatin1String("last");
                // where the walk starts in the sorted rows
                const Key key{s.pe, s.job ? QChar::fromLatin1(s.job[0]).toLower().unicode() - 'a' : -2, -2};
                auto prefix = [&](const Key& k) { return Key{k.pe, s.job ? k.job : -2, -2}; };
                qsizetype at = -1;
                if (op == QLatin1String("first")) at = 0;
                else if (op == QLatin1String("last")) at = qsizetype(sorted.size()) - 1;
                for (qsizetype k = 0; at < 0 && k < qsizetype(sorted.size()); ++k) {
                    const qsizetype j = backwards ? qsizetype(sorted.size()) - 1 - k : k;
                    const Key p = prefix(sorted[size_t(j)].first);
                    if (op == QLatin1String(">=") ? p >= key : op == QLatin1String(">") ? p > key
                                                           : op == QLatin1String("<=")  ? p <= key
                                                                                        : p < key)
                        at = j;
                }
                ASSERT_GE(at, 0);
                if (inTransaction) ws.beginTrans();
                if (op == QLatin1String("first")) rs.moveFirst();
                else if (op == QLatin1String("last")) rs.moveLast();
                else if (s.job) rs.seek(op, {Value::integer(std::int16_t(s.pe)), Value(QString::fromLatin1(s.job))});
                else rs.seek(op, {Value::integer(std::int16_t(s.pe))});
                std::vector<int> walked, expected;
                for (; !rs.eof() && !rs.bof(); backwards ? rs.movePrevious() : rs.moveNext()) walked.push_back(n());
                if (inTransaction) ws.commitTrans();
                for (qsizetype j = at; j >= 0 && j < qsizetype(sorted.size()); j += backwards ? -1 : 1)
                    expected.push_back(sorted[size_t(j)].second);
                EXPECT_EQ(walked, expected);
            }
}

TEST_F(RecordsetTest, WalksOfAWideTableReadInSeveralBatchesMeetEveryRowOnceBothWays)
{
    // Forty fields: a long batch of this table is read in several of fewer rows, each going on
    // from the last row of the one before, also across rows of equal keys.
    TableDef td = db.createTableDef(QStringLiteral("WIDE"));
    for (int f = 0; f < 40; ++f) td.fields().append(td.createField(QStringLiteral("F%1").arg(f), FieldType::Long));
    Index ix = td.createIndex(QStringLiteral("BYTWO"));
    ix.fields().append(ix.createField(QStringLiteral("F1")));
    ix.fields().append(ix.createField(QStringLiteral("F2")));
    td.indexes().append(ix);
    db.tableDefs().append(td);
    Recordset rs = db.openRecordset(QStringLiteral("WIDE"));
    constexpr int kRows = 1500;
    std::vector<std::pair<std::pair<int, int>, int>> sorted;
    ws.beginTrans();
    for (int i = 0; i < kRows; ++i) {
        rs.addNew();
        rs[0].setValue(Value::longValue(i));
        rs[1].setValue(Value::longValue((i * 7) % 3));
        rs[2].setValue(Value::longValue((i * 13) % 50));
        rs[39].setValue(Value::longValue(-i));
        rs.update();
        sorted.push_back({{(i * 7) % 3, (i * 13) % 50}, i});
    }
    ws.commitTrans();
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected, expectedBack;
    for (const auto& s : sorted) expected.push_back(s.second);
    expectedBack.assign(expected.rbegin(), expected.rend());
    rs.setIndex(QStringLiteral("BYTWO"));
    for (bool inTransaction : {false, true})
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(inTransaction ? "in a transaction, " : "") + "round " + std::to_string(round));
            if (inTransaction) ws.beginTrans();
            std::vector<int> forwards, backwards;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                forwards.push_back(int(rs[0].value().toLong()));
                EXPECT_EQ(rs[39].value().toLong(), -forwards.back());
            }
            for (rs.moveLast(); !rs.bof(); rs.movePrevious()) backwards.push_back(int(rs[0].value().toLong()));
            if (inTransaction) ws.commitTrans();
            EXPECT_EQ(forwards, expected);
            EXPECT_EQ(backwards, expectedBack);
        }
}

TEST_F(RecordsetTest, MovesAfterASeekFollowItInIndexOrderWhateverTheSeeksBefore)
{
    Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
    QList<std::pair<int, QString>> sorted;
    for (int co = 5; co >= 1; --co)
        for (const char* job : {"E", "C", "A", "D", "B"}) {
            add(rs, {{"CONO", Value::integer(std::int16_t(co))}, {"JOBNO", job}});
            sorted.append({co, QString::fromLatin1(job)});
        }
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](const Recordset& r) {
        return std::pair<int, QString>(int(r[QStringLiteral("CONO")].value().toLong()),
                                       r[QStringLiteral("JOBNO")].value().toString());
    };
    rs.setIndex(QStringLiteral("JOBLIST"));
    struct Case {
        const char* op;
        int co;
        const char* job;   // nullptr: company only
        int moves;         // forwards; backwards when negative
    };
    // Each seek is repeated, so that the later ones read ahead as far as the moves went before;
    // the walks cross into the next company and run off either end.
    const std::vector<Case> cases = {
        {"=", 2, nullptr, 7},
        {"=", 2, nullptr, 7},
        {"=", 3, "B", 0},
        {"=", 4, nullptr, 3},
        {"=", 1, "C", 30},
        {"=", 1, "C", 30},
        {">=", 3, "BB", 4},
        {">=", 3, "BB", 4},
        {">", 5, "A", 9},
        {"<=", 2, "C", -4},
        {"<=", 2, "C", -4},
        {"<", 1, "E", -9},
        {"=", 4, "Q", 2},
        {"=", 2, "A", 2},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.co) + (c.job ? c.job : ""));
            QList<Value> keys{Value::integer(std::int16_t(c.co))};
            if (c.job) keys << Value(c.job);
            rs.seek(QString::fromLatin1(c.op), keys);
            // where the seek lands in the sorted rows
            const QString job = c.job ? QString::fromLatin1(c.job) : QString();
            const std::pair<int, QString> key{c.co, job};
            qsizetype i = -1;
            const QString op = QString::fromLatin1(c.op);
            if (op == QLatin1String("=")) {
                for (qsizetype k = 0; k < sorted.size() && i < 0; ++k)
                    if (sorted[k].first == c.co && (!c.job || sorted[k].second == job)) i = k;
            } else if (op == QLatin1String(">=") || op == QLatin1String(">")) {
                for (qsizetype k = 0; k < sorted.size() && i < 0; ++k)
                    if (op == QLatin1String(">=")
                            ? sorted[k] >= key
                            : (sorted[k].first > c.co || (sorted[k].first == c.co && sorted[k].second > job)))
                        i = k;
            } else {
                for (qsizetype k = sorted.size() - 1; k >= 0 && i < 0; --k)
                    if (op == QLatin1String("<=") ? sorted[k] <= key : sorted[k] < key) i = k;
            }
            if (i < 0) {
                EXPECT_TRUE(rs.noMatch());
                continue;
            }
            ASSERT_FALSE(rs.noMatch());
            EXPECT_EQ(at(rs), sorted[i]);
            const int step = c.moves < 0 ? -1 : 1;
            for (int m = 0; m != c.moves; m += step) {
                step > 0 ? rs.moveNext() : rs.movePrevious();
                i += step;
                if (i < 0 || i >= sorted.size()) {
                    EXPECT_TRUE(step > 0 ? rs.eof() : rs.bof());
                    break;
                }
                EXPECT_EQ(at(rs), sorted[i]) << "move " << m;
            }
        }
}

// A walk whose batch read to the table's end, in stored and in index order: the moves past the
// row before the last find the last row and then the end, also when the batch's rows were given
// up at the row before the last (a field read that the batch left out), and a row this workspace
// added after the last one meanwhile.
TEST_F(RecordsetTest, TheEndReadWithABatchGivesWayToWhatFollowsIt)
{
    struct Case {
        const char* name;
        std::function<void(Recordset&)> beforeLast;
        int after;   // rows the walk finds after the row before the last
    };
    const Case cases[] = {
        {"nothing happens", [](Recordset&) {}, 1},
        {"a field read that the batch left out", [](Recordset& rs) { rs[QStringLiteral("DESC")].value(); }, 1},
        {"a row added after the last",
         [&](Recordset&) {
             Recordset mine = db.openRecordset(QStringLiteral("JOBLIST"));
             add(mine, {{"CONO", Value::integer(9)}, {"JOBNO", "Z"}});
         },
         2},
    };
    for (const char* index : {"", "JOBLIST"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in index '" + index + "'");
            Recordset rs = fill({});
            ws.beginTrans();
            for (int i = 0; i < 200; ++i)
                add(rs, {{"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("J%1").arg(i)}});
            ws.commitTrans();
            rs.setIndex(QString::fromLatin1(index));
            int rows = 0;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {   // the next walk reads ahead as far
                rs[QStringLiteral("JOBNO")].value();
                ++rows;
            }
            rs.moveFirst();
            for (int i = 2; i < rows; ++i) rs.moveNext();
            ASSERT_FALSE(rs.eof());
            c.beforeLast(rs);
            int after = 0;
            for (rs.moveNext(); !rs.eof(); rs.moveNext()) ++after;
            EXPECT_EQ(after, c.after);
        }
}

TEST_F(RecordsetTest, RowsReadAheadByASeekShowOwnWritesAtOnceAndOtherSessionsWithinHalfASecond)
{
    Recordset rs = fill({{1, "A"}, {1, "B"}, {1, "C"}, {1, "D"}, {1, "E"}, {1, "F"}, {1, "G"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    auto seekAndWalk = [&](int moves) {
        rs.seek(QStringLiteral("="), {Value::integer(1), Value("A")});
        for (int i = 0; i < moves; ++i) rs.moveNext();
    };
    seekAndWalk(6);
    seekAndWalk(0);   // reads six rows ahead
    Recordset mine = db.openRecordset(QStringLiteral("JOBLIST"));
    mine.setIndex(QStringLiteral("JOBLIST"));
    mine.seek(QStringLiteral("="), {Value::integer(1), Value("C")});
    mine.edit();
    mine[QStringLiteral("DESC")].setValue(QStringLiteral("mine"));
    mine.update();
    add(mine, {{"CONO", Value::integer(1)}, {"JOBNO", "BB"}});
    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("BB")) << "this workspace's new row was not seen";
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("mine")) << "this workspace's write was not seen";

    seekAndWalk(7);
    seekAndWalk(0);   // reads seven rows ahead
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));
    theirs.setIndex(QStringLiteral("JOBLIST"));
    theirs.seek(QStringLiteral("="), {Value::integer(1), Value("E")});
    theirs.edit();
    theirs[QStringLiteral("DESC")].setValue(QStringLiteral("theirs"));
    theirs.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 5; ++i) rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("E"));
    EXPECT_EQ(rs[QStringLiteral("DESC")].value(), Value("theirs")) << "another session's commit stayed hidden";
}

TEST_F(RecordsetTest, AWalkThatDeletesAsItGoesInATransactionVisitsEveryRowOnceWithExactCounts)
{
    // Long enough for the walk to read ahead in batches; every third row of company 1 stays.
    Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
    ws.beginTrans();
    for (int i = 0; i < 1500; ++i)
        add(rs, {{"CONO", Value::integer(1 + i % 2)}, {"JOBNO", QString::number(10000 + i)}});
    ws.commitTrans();
    ws.beginTrans();
    rs.setIndex(QStringLiteral("JOBLIST"));
    rs.seek(QStringLiteral(">="), {Value::integer(1)});
    Recordset other = db.openRecordset(QStringLiteral("JOBLIST"));
    std::int64_t count = 1500;
    int visited = 0, kept = 0;
    QString last;
    while (!rs.eof() && rs[QStringLiteral("CONO")].value().toInteger() == 1) {
        const QString job = rs[QStringLiteral("JOBNO")].value().toString();
        ASSERT_LT(last, job) << "a row came twice or out of order";
        last = job;
        ++visited;
        if (visited % 3 == 0) {
            ++kept;
        } else {
            rs.remove();
            --count;
            ASSERT_EQ(rs.recordCount(), count);
        }
        // a row another recordset adds ahead of the walk is met; one it deletes is not
        if (visited == 400) {
            add(other, {{"CONO", Value::integer(1)}, {"JOBNO", "10800x"}});
            other.setIndex(QStringLiteral("JOBLIST"));
            other.seek(QStringLiteral("="), {Value::integer(1), Value("11000")});
            other.remove();
        }
        rs.moveNext();
        if (!rs.eof()) ASSERT_EQ(rs.recordCount(), count);
    }
    EXPECT_EQ(visited, 750);   // 750 rows of company 1, one added and one deleted by the other recordset
    ws.commitTrans();
    EXPECT_EQ(rs.recordCount(), count);
    EXPECT_EQ(db.tableDefs().item(QStringLiteral("JOBLIST")).recordCount(), count);
    EXPECT_EQ(count, 750 + kept);
}

TEST_F(RecordsetTest, ChoosingAnIndexStandsOnItsFirstRowAsItWasWhenChosen)
{
    Recordset rs = fill({{2, "A"}, {1, "C"}, {1, "B"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    Recordset mine = db.openRecordset(QStringLiteral("JOBLIST"));
    add(mine, {{"CONO", Value::integer(0)}, {"JOBNO", "Z"}});   // first in the index from now on
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("B"));
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("C"));

    Recordset fresh = db.openRecordset(QStringLiteral("JOBLIST"));
    mine.moveFirst();
    mine.remove();   // the first row in stored order, before the new one is read
    EXPECT_EQ(fresh[QStringLiteral("JOBNO")].value(), Value("A"));
    fresh.moveNext();
    EXPECT_EQ(fresh[QStringLiteral("JOBNO")].value(), Value("C"));

    ws.beginTrans();
    rs.setIndex(QStringLiteral("joblist"));   // the same index again: its first row now
    add(mine, {{"CONO", Value::integer(0)}, {"JOBNO", "Y"}});
    ws.rollback();
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("Z"));

    // The same name again after this session redefined the index: the new definition counts.
    TableDef td = db.tableDefs()[QStringLiteral("JOBLIST")];
    td.indexes().remove(QStringLiteral("JOBLIST"));
    Index ix = td.createIndex(QStringLiteral("JOBLIST"));
    ix.fields().append(ix.createField(QStringLiteral("JOBNO")));
    td.indexes().append(ix);
    rs.setIndex(QStringLiteral("JOBLIST"));
    EXPECT_EQ(rs[QStringLiteral("JOBNO")].value(), Value("B"));
    rs.seek(QStringLiteral("="), {Value("C")});
    EXPECT_FALSE(rs.noMatch());
}

// Where a recordset stands, as its caller sees it: BOF, EOF, a deleted row, or the row's job and
// description; a call's failure as its number.
QString standing(Recordset& rs)
{
    try {
        if (rs.bof()) return QStringLiteral("BOF");
        if (rs.eof()) return QStringLiteral("EOF");
        return rs[QStringLiteral("JOBNO")].value().toString() + QLatin1Char('/') +
               rs[QStringLiteral("DESC")].value().toString();
    } catch (const Error& e) {
        return QStringLiteral("error %1").arg(e.number);
    }
}

QString outcome(const std::function<QString()>& f)
{
    try {
        return f();
    } catch (const Error& e) {
        return QStringLiteral("error %1").arg(e.number);
    }
}

TEST_F(RecordsetTest, AnOpenOrAChosenIndexStandsOnTheFirstRowForEveryCallThatFollows)
{
    fill({{2, "A"}, {1, "C"}, {1, "B"}});   // first in stored order A, in the index B
    Recordset marks = db.openRecordset(QStringLiteral("JOBLIST"));
    QStringList mark;
    for (; !marks.eof(); marks.moveNext()) mark << marks.bookmark();
    const QString deleted = QString::number(errc::RecordDeleted), none = QString::number(errc::NoCurrentRecord);
    const struct {
        const char* name;
        bool indexed;   // JOBLIST chosen after the open
        std::function<QString(Recordset&)> then;
        QString expected;
    } cases[] = {
        {"a field", false, [](Recordset& rs) { return standing(rs); }, "A/"},
        {"a field, the index chosen", true, [](Recordset& rs) { return standing(rs); }, "B/"},
        {"the bookmark", false, [](Recordset& rs) { return rs.bookmark(); }, mark[0]},
        {"the bookmark, the index chosen", true, [](Recordset& rs) { return rs.bookmark(); }, mark[2]},
        {"BOF and EOF", false,
         [](Recordset& rs) { return QStringLiteral("%1%2").arg(int(rs.bof())).arg(int(rs.eof())); }, "00"},
        {"the count", false,
         [](Recordset& rs) { return QString::number(rs.recordCount()) + QString::number(rs.isEmpty()); }, "30"},
        {"the next row", false,
         [](Recordset& rs) {
             rs.moveNext();
             return standing(rs);
         },
         "C/"},
        {"the next row, the index chosen", true,
         [](Recordset& rs) {
             rs.moveNext();
             return standing(rs);
         },
         "C/"},
        {"the row before", false,
         [](Recordset& rs) {
             rs.movePrevious();
             return standing(rs);
         },
         "BOF"},
        {"the last row", false,
         [](Recordset& rs) {
             rs.moveLast();
             return standing(rs);
         },
         "B/"},
        {"the first row", true,
         [](Recordset& rs) {
             rs.moveFirst();
             return standing(rs);
         },
         "B/"},
        {"a seek", true,
         [](Recordset& rs) {
             rs.seek(QStringLiteral("="), {Value::integer(1), "C"});
             return standing(rs);
         },
         "C/"},
        {"a seek that fails", true,
         [](Recordset& rs) {
             rs.seek(QStringLiteral("="), {Value::integer(9)});
             return standing(rs);
         },
         "EOF"},
        {"a seek of no index", false,
         [](Recordset& rs) {
             return outcome([&] { rs.seek(QStringLiteral("="), {Value::integer(1)}); return QString(); }) +
                    QLatin1Char(' ') + standing(rs);
         },
         QStringLiteral("error %1 A/").arg(errc::IndexNeeded)},
        {"a bookmark", false,
         [&](Recordset& rs) {
             rs.setBookmark(mark[1]);
             return standing(rs);
         },
         "C/"},
        {"a bookmark of no row", true,
         [](Recordset& rs) {
             return outcome([&] { rs.setBookmark(QStringLiteral("999")); return QString(); }) + QLatin1Char(' ') +
                    standing(rs);
         },
         QStringLiteral("error %1 B/").arg(errc::InvalidBookmark)},
        {"an edit", false,
         [](Recordset& rs) {
             rs.edit();
             rs[QStringLiteral("DESC")].setValue("edited");
             rs.update();
             return standing(rs);
         },
         "A/edited"},
        {"an edit, the index chosen", true,
         [](Recordset& rs) {
             rs.edit();
             rs[QStringLiteral("CONO")].setValue(Value::integer(3));   // moves to the end of the index
             rs.update();
             rs.moveNext();
             return standing(rs);
         },
         "EOF"},
        {"an edit cancelled", false,
         [](Recordset& rs) {
             rs.edit();
             rs.cancelUpdate();
             return standing(rs);
         },
         "A/"},
        {"an update without an edit", false,
         [](Recordset& rs) {
             return outcome([&] {
                        rs.update();
                        return QString();
                    }) +
                    QLatin1Char(' ') + standing(rs);
         },
         QStringLiteral("error %1 A/").arg(errc::UpdateWithoutEdit)},
        {"a row added", true,
         [](Recordset& rs) {
             add(rs, {{"CONO", Value::integer(0)}, {"JOBNO", "Z"}});   // first in the index from now on
             return standing(rs);
         },
         "B/"},
        {"a delete", false,
         [](Recordset& rs) {
             rs.remove();
             const QString gone = standing(rs);
             rs.moveNext();
             return gone + QLatin1Char(' ') + standing(rs);
         },
         "error " + deleted + " C/"},
        {"the row loaded", true, [](Recordset& rs) { return rs.loaded(QStringLiteral("Job")).bookmark(); }, mark[2]},
        {"every row deleted", false,
         [](Recordset& rs) {
             rs.removeAll();
             return standing(rs) + QLatin1Char(' ') + outcome([&] { return rs.bookmark(); });
         },
         "BOF error " + none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ws.beginTrans();   // each case on the three rows as they were
        Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
        if (c.indexed) rs.setIndex(QStringLiteral("JOBLIST"));
        EXPECT_EQ(c.then(rs), c.expected);
        rs.close();
        ws.rollback();
    }
}

TEST_F(RecordsetTest, TheFirstRowIsReadAsTheFileStandsWhenFirstNeeded)
{
    fill({{2, "A"}, {1, "C"}, {1, "B"}});
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));

    // Another user's change to the first row between the open and the first read shows.
    Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
    theirs.edit();
    theirs[QStringLiteral("DESC")].setValue("theirs");
    theirs.update();
    EXPECT_EQ(standing(rs), QStringLiteral("A/theirs"));

    // A seek and a bookmark read the row they name, also where another user deleted the first.
    Recordset sought = db.openRecordset(QStringLiteral("JOBLIST"));
    sought.setIndex(QStringLiteral("JOBLIST"));
    theirs.setIndex(QStringLiteral("JOBLIST"));
    theirs.remove();   // B, the index's first row
    sought.seek(QStringLiteral(">="), {Value::integer(1)});
    EXPECT_EQ(standing(sought), QStringLiteral("C/"));
    const QString c = sought.bookmark();
    Recordset marked = db.openRecordset(QStringLiteral("JOBLIST"));
    marked.setBookmark(c);
    EXPECT_EQ(standing(marked), QStringLiteral("C/"));
    marked.movePrevious();
    EXPECT_EQ(standing(marked), QStringLiteral("A/theirs"));
    Recordset fresh = db.openRecordset(QStringLiteral("JOBLIST"));
    fresh.setIndex(QStringLiteral("JOBLIST"));
    EXPECT_EQ(standing(fresh), QStringLiteral("C/"));
    other.close();
}

TEST_F(RecordsetTest, AnEmptyTableOpenedAnswersBofAndEofAsItWasWhenOpened)
{
    for (bool indexed : {false, true}) {
        SCOPED_TRACE(indexed);
        ws.beginTrans();
        Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
        Recordset count = db.openRecordset(QStringLiteral("JOBLIST"));
        Recordset calls = db.openRecordset(QStringLiteral("JOBLIST"));
        if (indexed) {
            rs.setIndex(QStringLiteral("JOBLIST"));
            count.setIndex(QStringLiteral("JOBLIST"));
            calls.setIndex(QStringLiteral("JOBLIST"));
        }
        EXPECT_EQ(count.recordCount(), 0);
        EXPECT_TRUE(count.isEmpty());
        const int none = errc::NoCurrentRecord;
        EXPECT_EQ(outcome([&] { return calls.bookmark(); }), QStringLiteral("error %1").arg(none));
        EXPECT_EQ(outcome([&] { return calls[QStringLiteral("JOBNO")].value().toString(); }),
                  QStringLiteral("error %1").arg(none));
        EXPECT_EQ(outcome([&] { calls.edit(); return QString(); }), QStringLiteral("error %1").arg(none));
        EXPECT_EQ(outcome([&] { calls.moveNext(); return QString(); }), QStringLiteral("error %1").arg(none));
        // A row this session adds after the open leaves the recordset opened before it at the end.
        Recordset mine = db.openRecordset(QStringLiteral("JOBLIST"));
        add(mine, {{"CONO", Value::integer(1)}, {"JOBNO", "A"}});
        EXPECT_TRUE(rs.bof());
        EXPECT_TRUE(rs.eof());
        EXPECT_EQ(rs.recordCount(), 1);
        rs.moveFirst();
        EXPECT_EQ(standing(rs), QStringLiteral("A/"));
        ws.rollback();
    }
}

TEST_F(RecordsetTest, ARecordsetOpenedInATransactionStandsOnTheFirstRowOfItsView)
{
    fill({{2, "A"}, {1, "C"}, {1, "B"}});
    Recordset mine = db.openRecordset(QStringLiteral("JOBLIST"));
    ws.beginTrans();
    add(mine, {{"CONO", Value::integer(0)}, {"JOBNO", "Z"}});   // first in the index
    Recordset rs = db.openRecordset(QStringLiteral("JOBLIST"));
    rs.setIndex(QStringLiteral("JOBLIST"));
    Recordset kept = db.openRecordset(QStringLiteral("JOBLIST"));
    kept.setIndex(QStringLiteral("JOBLIST"));
    EXPECT_EQ(standing(rs), QStringLiteral("Z/"));
    EXPECT_EQ(rs.recordCount(), 4);
    // Rolled back before its first read, it still stands on the row as the transaction showed it,
    // and moves on from there.
    ws.rollback();
    EXPECT_EQ(standing(kept), QStringLiteral("Z/"));
    kept.moveNext();
    EXPECT_EQ(standing(kept), QStringLiteral("B/"));
    EXPECT_EQ(kept.recordCount(), 3);
}

TEST_F(RecordsetTest, AnEqualSeekReadingAheadFindsWhatASeekAloneFinds)
{
    // Null keys, letter case and trailing blanks, partial keys, keys between, below and above
    // the rows: a recordset that learned to read ahead after its "=" seeks must land where a
    // fresh one lands, and its next moves must follow the same rows.
    Recordset rs = fill({{1, Value()}, {1, "A"}, {1, "b  "}, {2, Value()}, {2, "a"}, {2, "C"}, {4, "X"}, {0, "Z"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    auto at = [](Recordset& r) {
        if (r.eof()) return QStringLiteral("<eof>");
        const Value job = r[QStringLiteral("JOBNO")].value();
        return r[QStringLiteral("CONO")].value().toString() + "/" +
               (job.isNull() ? QStringLiteral("<null>") : job.toString());
    };
    auto seekAndMove = [&](Recordset& r, const QList<Value>& keys) {
        r.seek(QStringLiteral("="), keys);
        QStringList seen{r.noMatch() ? QStringLiteral("<no match>") : at(r)};
        for (int i = 0; i < 2 && !r.eof(); ++i) {
            r.moveNext();
            seen << at(r);
        }
        return seen;
    };
    const QList<QList<Value>> cases = {
        {Value::integer(1), Value()},
        {Value::integer(2), Value()},
        {Value::integer(1), "a   "},
        {Value::integer(1), "B"},
        {Value::integer(2), "A"},
        {Value::integer(2), "c"},
        {Value::integer(1)},
        {Value::integer(3)},
        {Value::integer(1), "AA"},
        {Value::integer(-1)},
        {Value::integer(5)},
        {Value::integer(4), "x"},
        {Value::integer(3), Value()},
        {Value::integer(0), "z "},
    };
    for (const auto& keys : cases) {
        Recordset fresh = db.openRecordset(QStringLiteral("JOBLIST"));
        fresh.setIndex(QStringLiteral("JOBLIST"));
        const QStringList expected = seekAndMove(fresh, keys);
        // teach rs to read far ahead after an "=" seek of this many keys
        rs.seek(QStringLiteral("="), {Value::integer(0)});
        for (int i = 0; i < 10 && !rs.eof(); ++i) rs.moveNext();
        rs.seek(QStringLiteral("="), {Value::integer(0), "Z"});
        for (int i = 0; i < 10 && !rs.eof(); ++i) rs.moveNext();
        EXPECT_EQ(seekAndMove(rs, keys), expected) << expected.join(',').toStdString();
    }
}

TEST_F(RecordsetTest, ALookUpAloneLandsWhereASeekReadingAheadLandsAlsoAfterAnotherSessionsWrites)
{
    // Runs of keys equal but for case and trailing blanks, in both row orders; every comparison,
    // on full and partial keys: a seek of a recordset that never moved after one (a look-up,
    // which reads its row alone) must land on the row, bookmark and count of a seek that reads
    // ahead, and the moves from it must meet the same rows; so too after another session added
    // a row of an equal key and deleted the first of a run.
    Recordset rs = fill({{1, "b"}, {1, "A"}, {1, "B  "}, {2, "a"}, {1, "b "}, {2, "A"}, {3, "c"}, {1, "a"}});
    rs.setIndex(QStringLiteral("JOBLIST"));
    auto at = [](Recordset& r) {
        if (r.eof()) return QStringLiteral("<eof>");
        if (r.bof()) return QStringLiteral("<bof>");
        return r[QStringLiteral("CONO")].value().toString() + "/" + r[QStringLiteral("JOBNO")].value().toString() +
               "#" + r.bookmark();
    };
    struct Case {
        const char* op;
        QList<Value> keys;
    };
    const std::vector<Case> cases = {
        {"=", {Value::integer(1), "B"}},
        {"=", {Value::integer(1), "a "}},
        {"=", {Value::integer(2)}},
        {"=", {Value::integer(1), "C"}},
        {">=", {Value::integer(1), "b"}},
        {">", {Value::integer(1), "A"}},
        {">=", {Value::integer(2)}},
        {"<=", {Value::integer(1), "B"}},
        {"<", {Value::integer(1), "b"}},
        {"<=", {Value::integer(2), "a"}},
        {"<", {Value::integer(1)}},
        {">", {Value::integer(3)}},
    };
    auto seekAndMove = [&](Recordset& r, const Case& c) {
        r.seek(QString::fromLatin1(c.op), c.keys);
        QStringList seen{r.noMatch() ? QStringLiteral("<no match>") : at(r), QString::number(r.recordCount())};
        if (r.noMatch()) return seen;
        const bool backwards = c.op[0] == '<';
        for (int i = 0; i < 3 && !r.eof() && !r.bof(); ++i) {
            if ((i < 2) == backwards) r.movePrevious();
            else r.moveNext();
            seen << at(r);
        }
        return seen;
    };
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            Workspace w = Workspace::create(QStringLiteral("wksOTHER"));
            Recordset theirs = w.openDatabase(db.name()).openRecordset(QStringLiteral("JOBLIST"));
            add(theirs, {{"CONO", Value::integer(1)}, {"JOBNO", "B"}});
            theirs.setIndex(QStringLiteral("JOBLIST"));
            theirs.seek(QStringLiteral("="), {Value::integer(1), "b"});
            theirs.remove();
            w.close();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(round) + ": " + c.op + " " + c.keys.constLast().toString().toStdString());
            Recordset fresh = db.openRecordset(QStringLiteral("JOBLIST"));
            fresh.setIndex(QStringLiteral("JOBLIST"));
            const QStringList alone = seekAndMove(fresh, c);
            // teach rs to read ahead after seeks of this comparison, then seek as the look-up did
            for (int i = 0; i < 2; ++i) seekAndMove(rs, c);
            EXPECT_EQ(seekAndMove(rs, c), alone) << alone.join(',').toStdString();
        }
    }
}

TEST_F(RecordsetTest, BookmarksAfterARowAreThoseTheMovesFromItMeetAsTheTableStandsNow)
{
    // Keys with Nulls, texts equal but for case and trailing blanks, runs of equal keys; the walk
    // of bookmarks from every row in both directions, in every order, must meet the rows the moves
    // meet, up to the table's end, also right after another session's insert and delete and with
    // this transaction's own writes.
    addTable(db, QStringLiteral("WALK"),
             {{"CONO", FieldType::Integer}, {"JOBNO", FieldType::Text, 10}, {"N", FieldType::Long}},
             {{QStringLiteral("BYJOB"), {QStringLiteral("CONO"), QStringLiteral("JOBNO")}},
              {QStringLiteral("JOBNO"), {QStringLiteral("JOBNO")}}});
    Recordset rs = db.openRecordset(QStringLiteral("WALK"));
    const char* const jobs[] = {"a", "A  ", "b", nullptr, "B", "c "};
    for (int i = 0; i < 40; ++i)
        add(rs, {{"CONO", i % 7 == 0 ? Value() : Value::integer(std::int16_t(i % 3))},
                 {"JOBNO", jobs[i % 6] ? Value(QString::fromLatin1(jobs[i % 6])) : Value()},
                 {"N", Value::longValue(i)}});
    auto movesFrom = [](Recordset& r, const QString& from, int rows, bool backwards) {
        r.setBookmark(from);
        QStringList met;
        for (int i = 0; i < rows; ++i) {
            if (backwards) r.movePrevious();
            else r.moveNext();
            if (r.eof() || r.bof()) break;
            met << r.bookmark();
        }
        return met;
    };
    auto allRows = [](Recordset& r) {
        QStringList all;
        for (r.moveFirst(); !r.eof(); r.moveNext()) all << r.bookmark();
        return all;
    };
    auto checkEvery = [&](const char* when) {
        for (const QString index : {QStringLiteral("BYJOB"), QStringLiteral("JOBNO"), QString()}) {
            SCOPED_TRACE(std::string(when) + ", index '" + index.toStdString() + "'");
            rs.setIndex(index);
            const QStringList all = allRows(rs);
            for (const QString& from : all)
                for (const bool backwards : {false, true})
                    for (const int rows : {1, 5, 60}) {
                        rs.moveFirst();
                        const QString standing = rs.bookmark();
                        const QStringList walked = rs.bookmarksAfter(from, rows, backwards);
                        EXPECT_EQ(rs.bookmark(), standing) << "the walk moved the recordset";
                        // counted to each row met, to one it does not meet and to none: as far as
                        // the bookmarks reach that row, else all of them
                        QStringList ends = walked;
                        ends << from << QStringLiteral(" ");
                        for (const QString& until : std::as_const(ends)) {
                            bool reached = false;
                            const int counted = rs.rowsAfter(from, rows, until, reached, backwards);
                            const qsizetype at = walked.indexOf(until);
                            EXPECT_EQ(counted, at >= 0 ? at + 1 : walked.size())
                                << "from " << from.toStdString() << " to " << until.toStdString()
                                << (backwards ? " backwards, " : ", ") << rows;
                            EXPECT_EQ(reached, at >= 0) << "from " << from.toStdString() << " to " << until.toStdString();
                        }
                        EXPECT_EQ(rs.bookmark(), standing) << "the count moved the recordset";
                        EXPECT_EQ(walked, movesFrom(rs, from, rows, backwards))
                            << "from " << from.toStdString() << (backwards ? " backwards, " : ", ") << rows;
                    }
            // the last row has none after it
            EXPECT_TRUE(rs.bookmarksAfter(all.last(), 15).isEmpty());
            EXPECT_TRUE(rs.bookmarksAfter(all.first(), 15, true).isEmpty());
        }
    };
    checkEvery("as written");

    // Another session adds a row in the middle and deletes another: the very next walk shows both,
    // while this recordset still holds rows it read ahead before.
    rs.setIndex(QStringLiteral("JOBNO"));
    rs.moveFirst();
    for (int i = 0; i < 3; ++i) rs.moveNext();
    const QString before = rs.bookmark();
    const QStringList ahead = rs.bookmarksAfter(before, 3);
    ASSERT_EQ(ahead.size(), 3);
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("WALK"));
    theirs.setBookmark(ahead[1]);
    theirs.remove();
    add(theirs, {{"CONO", Value::integer(1)}, {"JOBNO", Value(QStringLiteral("A"))}, {"N", Value::longValue(99)}});
    const QString added = theirs.lastModified();
    const QStringList now = rs.bookmarksAfter(before, 60);
    EXPECT_FALSE(now.contains(ahead[1])) << "another session's delete stayed hidden";
    EXPECT_TRUE(now.contains(added)) << "another session's insert stayed hidden";
    checkEvery("after another session's insert and delete");
    other.close();

    // This transaction's own writes show at once, and go with its rollback.
    ws.beginTrans();
    add(rs, {{"CONO", Value::integer(2)}, {"JOBNO", Value(QStringLiteral("b"))}, {"N", Value::longValue(100)}});
    rs.setBookmark(now.first());
    rs.remove();
    checkEvery("within a transaction");
    ws.rollback();
    checkEvery("after its rollback");

    // A bookmark that names no row fails as setBookmark does.
    for (const QString& gone : {ahead[1], QStringLiteral("x"), QStringLiteral("0")}) {
        try {
            rs.bookmarksAfter(gone, 5);
            ADD_FAILURE() << "no failure for " << gone.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::InvalidBookmark) << gone.toStdString();
        }
        try {
            bool reached = false;
            rs.rowsAfter(gone, 5, now.first(), reached);
            ADD_FAILURE() << "no failure for a count from " << gone.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::InvalidBookmark) << gone.toStdString();
        }
    }
}

// A recordset reads with its rows only the fields its caller has read so far; a field read
// later must still show every row as stored, in any order, within or outside a transaction.
class FieldReadsTest : public DbTest {
protected:
    static constexpr int kRows = 40;

    void SetUp() override
    {
        DbTest::SetUp();
        db = ws.createDatabase(path(QStringLiteral("READS.mdb")));
        addTable(db, QStringLiteral("ITEMS"),
                 {{"TAG", FieldType::Long},
                  {"CODE", FieldType::Text, 10},
                  {"NOTE", FieldType::Text, 30},
                  {"QTY", FieldType::Double},
                  {"MEMO", FieldType::Memo}},
                 {{QStringLiteral("ITEMS"), {QStringLiteral("CODE")}}});
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        for (int i = 0; i < kRows; ++i) {
            rs.addNew();
            for (int f = 0; f < 5; ++f) rs[f].setValue(expected(i, f));
            rs.update();
        }
    }

    // Field f of the row of TAG i: codes run against the tags, so index order is their reverse;
    // notes and memos are Null on some rows, memos long.
    static Value expected(int i, int f)
    {
        switch (f) {
        case 0: return Value::longValue(i);
        case 1: return QStringLiteral("C%1").arg(kRows - i, 2, 10, QLatin1Char('0'));
        case 2: return i % 3 == 0 ? Value() : Value(QStringLiteral("note %1").arg(i));
        case 3: return Value(i * 1.5);
        default: return i % 4 == 0 ? Value() : Value(QStringLiteral("memo %1 ").arg(i).repeated(50));
        }
    }

    Database db;
};

TEST_F(FieldReadsTest, FieldsReadLateShowEveryRowAsStored)
{
    const struct {
        const char* index;
        bool inTransaction;
    } cases[] = {{"", false}, {"ITEMS", false}, {"", true}, {"ITEMS", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.index) + (c.inTransaction ? " in a transaction" : ""));
        if (c.inTransaction) ws.beginTrans();
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        rs.setIndex(QString::fromLatin1(c.index));
        auto tag = [&] { return rs[QStringLiteral("TAG")].value().toLong(); };
        auto expectRow = [&](int t, std::initializer_list<int> fields) {
            for (int f : fields) EXPECT_EQ(rs[f].value(), expected(t, f)) << "tag " << t << " field " << f;
        };
        int rows = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rows += tag() >= 0;   // learns: the tag only
        EXPECT_EQ(rows, kRows);
        // Then more fields, first on some rows only, in both directions.
        QString bookmark;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const int t = tag();
            if (t == 7) bookmark = rs.bookmark();
            if (t % 5 == 3) expectRow(t, {2, 4});
            if (t % 11 == 6) expectRow(t, {3});
        }
        for (rs.moveLast(); !rs.bof(); rs.movePrevious()) expectRow(tag(), {0, 1, 2, 3, 4});
        rs.setBookmark(bookmark);
        expectRow(7, {0, 1, 2, 3, 4});
        if (c.index[0]) {
            rs.seek(QStringLiteral("="), {expected(20, 1)});
            expectRow(20, {4, 2});
        }
        if (c.inTransaction) ws.commitTrans();
    }
}

// The fields read, given anew to a recordset (none: a walk that only finds rows), change only
// what is read with the rows: every walk meets the same rows, and every field read shows as
// stored, also on rows read ahead before the set grew and after a bookmark.
TEST_F(FieldReadsTest, FieldsGivenAnewLeaveEveryRowAsStored)
{
    const struct {
        const char* index;
        bool inTransaction;
    } cases[] = {{"", false}, {"ITEMS", false}, {"", true}, {"ITEMS", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.index) + (c.inTransaction ? " in a transaction" : ""));
        if (c.inTransaction) ws.beginTrans();
        auto open = [&] {
            Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
            rs.setIndex(QString::fromLatin1(c.index));
            return rs;
        };
        Recordset first = open();
        EXPECT_TRUE(first.fieldsRead().isEmpty());
        QStringList order;
        for (first.moveFirst(); !first.eof(); first.moveNext()) {
            order << first.bookmark();
            const int t = kRows - first[1].value().toString().mid(1).toInt();   // codes run against the tags
            EXPECT_EQ(first[3].value(), expected(t, 3));
        }
        ASSERT_EQ(first.fieldsRead(), QList<int>({1, 3}));

        Recordset rs = open();
        rs.readFields(first.fieldsRead());
        EXPECT_EQ(rs.fieldsRead(), QList<int>({1, 3}));
        auto expectRow = [&](std::initializer_list<int> fields) {
            const int t = rs[0].value().toLong();
            for (int f : fields) EXPECT_EQ(rs[f].value(), expected(t, f)) << "tag " << t << " field " << f;
        };
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) expectRow({1, 3, 2});
        // Rows only found: the same rows, by bookmark; a field read midway shows as stored.
        rs.readFields({});
        EXPECT_TRUE(rs.fieldsRead().isEmpty());
        QStringList walked;
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            walked << rs.bookmark();
            if (i == 25) expectRow({4});
        }
        EXPECT_EQ(walked, order);
        // Fields given back in the middle of a run read ahead without them.
        rs.readFields({});
        rs.readAhead(kRows);
        rs.moveFirst();
        for (int k = 0; k < 5; ++k) rs.moveNext();
        rs.readFields({0, 1, 2, 3, 4});
        for (; !rs.eof(); rs.moveNext()) expectRow({1, 2, 3, 4});
        rs.readFields({0});
        rs.setBookmark(order.at(17));
        EXPECT_EQ(rs.bookmark(), order.at(17));
        expectRow({4, 2, 1});
        if (c.inTransaction) ws.commitTrans();
    }
}

// Values a caller keeps from the rows it walked past stay as they were read, texts included,
// whatever the walk reads after them into its own storage.
TEST_F(FieldReadsTest, ValuesKeptFromRowsWalkedPastStayAsRead)
{
    for (const char* index : {"", "ITEMS"}) {
        SCOPED_TRACE(std::string("by '") + index + "'");
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        rs.setIndex(QString::fromLatin1(index));
        for (int pass = 0; pass < 3; ++pass) {
            QVector<QVector<Value>> kept;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QVector<Value> row;
                for (int f = 0; f < 5; ++f) row.append(rs[f].value());
                kept.append(row);
            }
            ASSERT_EQ(kept.size(), kRows);
            for (const QVector<Value>& row : std::as_const(kept))
                for (int f = 0; f < 5; ++f) EXPECT_EQ(row[f], expected(row[0].toLong(), f)) << "field " << f;
        }
    }
}

TEST_F(FieldReadsTest, EditingARowReadWithoutSomeFieldsKeepsThem)
{
    for (bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside");
        if (inTransaction) ws.beginTrans();
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const int t = rs[QStringLiteral("TAG")].value().toLong();
            if (t != 10 && t != 13) continue;
            rs.edit();
            if (t == 13) EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), expected(13, 2));   // the buffer
            rs[QStringLiteral("TAG")].setValue(Value::longValue(t + 100));
            rs.update();
            EXPECT_EQ(rs[QStringLiteral("MEMO")].value(), expected(t, 4));
        }
        if (inTransaction) ws.commitTrans();
        Recordset check = db.openRecordset(QStringLiteral("ITEMS"));
        for (check.moveFirst(); !check.eof(); check.moveNext()) {
            const int t = check[QStringLiteral("TAG")].value().toLong() % 100;
            for (int f = 1; f < 5; ++f) EXPECT_EQ(check[f].value(), expected(t, f)) << "tag " << t << " field " << f;
        }
        Recordset undo = db.openRecordset(QStringLiteral("ITEMS"));
        for (undo.moveFirst(); !undo.eof(); undo.moveNext()) {
            if (undo[QStringLiteral("TAG")].value().toLong() < 100) continue;
            undo.edit();
            undo[QStringLiteral("TAG")].setValue(Value::longValue(undo[QStringLiteral("TAG")].value().toLong() - 100));
            undo.update();
        }
    }
}

TEST_F(FieldReadsTest, AFieldReadLateOnARowReadAheadShowsItAsCommittedNow)
{
    Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
    auto tag = [&] { return rs[QStringLiteral("TAG")].value().toLong(); };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) tag();   // learns: the tag only
    rs.moveFirst();
    for (int i = 0; i < 8; ++i) rs.moveNext();   // on tag 8, later rows read ahead without notes
    ASSERT_EQ(tag(), 8);

    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("ITEMS"));
    theirs.setIndex(QStringLiteral("ITEMS"));
    theirs.seek(QStringLiteral("="), {expected(10, 1)});
    theirs.edit();
    theirs[QStringLiteral("NOTE")].setValue(QStringLiteral("theirs"));
    theirs.update();
    theirs.seek(QStringLiteral("="), {expected(9, 1)});
    theirs.remove();

    // Tag 9 is gone: a field not read with it cannot be shown, as an Edit could not start on it.
    // (On a machine so slow that the rows read ahead expired, the move finds it gone at once.)
    rs.moveNext();
    if (tag() == 9) {
        try {
            rs[QStringLiteral("NOTE")].value();
            ADD_FAILURE() << "a field of a row another session deleted was shown";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::RecordDeleted);
        }
        rs.moveNext();
    }
    EXPECT_EQ(tag(), 10);
    EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), Value("theirs"));
    EXPECT_EQ(rs[QStringLiteral("MEMO")].value(), expected(10, 4));
    rs.moveNext();
    EXPECT_EQ(tag(), 11);
    EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), expected(11, 2));
}

// Another user changes two fields of the current row together while its fields are read one by
// one: a field read first after the change never shows their value beside the other field's as
// the move read it; the read fails as a read of a row that moved away does, and the row keeps
// what its move read until the next move shows it as committed. Plain, and inside a batch of
// reads, with and without a pause that lets the batch's locks go meanwhile.
TEST_F(FieldReadsTest, AFieldReadLateNeverShowsAnotherCommitBesideTheFieldsReadBefore)
{
    const struct {
        bool inBatch;
        int pauseMs;
    } cases[] = {{false, 0}, {false, 10}, {true, 0}, {true, 10}};
    int t = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inBatch ? "in a batch of reads" : "plain") + (c.pauseMs ? ", with a pause" : ""));
        ++t;
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        auto tag = [&] { return rs[QStringLiteral("TAG")].value().toLong(); };
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {   // learns: the tag and the note
            tag();
            rs[QStringLiteral("NOTE")].value();
        }
        if (c.inBatch) ws.beginReads();
        rs.moveFirst();
        while (tag() != t) rs.moveNext();
        const Value note = rs[QStringLiteral("NOTE")].value();
        EXPECT_EQ(note, expected(t, 2));

        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("ITEMS"));
        theirs.setIndex(QStringLiteral("ITEMS"));
        theirs.seek(QStringLiteral("="), {expected(t, 1)});
        ASSERT_FALSE(theirs.noMatch());
        theirs.edit();
        theirs[QStringLiteral("NOTE")].setValue(QStringLiteral("theirs %1").arg(t));
        theirs[QStringLiteral("QTY")].setValue(-1.0);
        theirs.update();
        other.close();
        if (c.pauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));

        try {
            const Value qty = rs[QStringLiteral("QTY")].value();
            ADD_FAILURE() << "the quantity " << qty.toDouble() << " was shown beside the note as the move read it";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::RecordDeleted);
            EXPECT_TRUE(changedByOthers(e));
        }
        EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), note);
        EXPECT_EQ(tag(), t);
        rs.movePrevious();
        rs.moveNext();
        EXPECT_EQ(tag(), t);
        EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), Value(QStringLiteral("theirs %1").arg(t)));
        EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value(-1.0));
        if (c.inBatch) ws.endReads();
    }
}

// Rows read ahead keep their storage for the next batch, and a recordset that goes hands them to
// the next one of its session, whatever its table: a row must never show a value of a row read
// before it into the same storage, in a field read or left out, Null or not.
TEST_F(FieldReadsTest, RowsReadIntoTheStorageOfEarlierRowsShowOnlyTheirOwnValues)
{
    addTable(
        db, QStringLiteral("OTHERS"),
        {{"N", FieldType::Long}, {"WHEN", FieldType::Date}, {"CODE", FieldType::Text, 5}, {"AMT", FieldType::Currency}},
        {{QStringLiteral("OTHERS"), {QStringLiteral("CODE")}}});
    constexpr int kOthers = 90;
    auto other = [](int i, int f) -> Value {
        switch (f) {
        case 0: return Value::longValue(i);
        case 1: return i % 2 ? Value() : Value(DateTime::fromDate(QDate(2026, 1, 1).addDays(i)));
        case 2: return i % 5 == 0 ? Value() : Value(QStringLiteral("k%1").arg(kOthers - i, 3, 10, QLatin1Char('0')));
        default: return i % 3 == 1 ? Value() : Value(Currency::fromScaled(i * 12345));
        }
    };
    {
        Recordset add = db.openRecordset(QStringLiteral("OTHERS"));
        for (int i = 0; i < kOthers; ++i) {
            add.addNew();
            for (int f = 0; f < 4; ++f) add[f].setValue(other(i, f));
            add.update();
        }
    }
    // Each walk reads `first` on every row and, on a second walk, `late` as well; the table's
    // recordset goes before the next walk (closed or let go) and hands its rows on.
    const struct {
        const char* table;
        const char* index;
        std::vector<int> first, late;
        bool close;
    } walks[] = {
        {"ITEMS", "", {0, 1, 2, 3, 4}, {}, false},
        {"OTHERS", "", {0}, {1, 2, 3}, true},
        {"ITEMS", "ITEMS", {0, 2}, {4, 1}, false},
        {"OTHERS", "OTHERS", {0, 2}, {3}, false},
        {"ITEMS", "", {0}, {3}, true},
        {"OTHERS", "", {0, 1, 2, 3}, {}, false},
    };
    for (bool inTransaction : {false, true}) {
        if (inTransaction) ws.beginTrans();
        for (const auto& w : walks) {
            const bool items = QLatin1String(w.table) == QLatin1String("ITEMS");
            SCOPED_TRACE(std::string(w.table) + " by '" + w.index + "'" + (inTransaction ? " in a transaction" : ""));
            auto want = [&](int i, int f) { return items ? expected(i, f) : other(i, f); };
            Recordset rs = db.openRecordset(QString::fromLatin1(w.table));
            rs.setIndex(QString::fromLatin1(w.index));
            for (int pass = 0; pass < 2; ++pass) {
                int rows = 0;
                for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++rows) {
                    const int i = rs[0].value().toLong();
                    for (int f : w.first) EXPECT_EQ(rs[f].value(), want(i, f)) << "row " << i << " field " << f;
                    if (pass == 1)
                        for (int f : w.late) EXPECT_EQ(rs[f].value(), want(i, f)) << "row " << i << " field " << f;
                }
                EXPECT_EQ(rows, items ? kRows : kOthers);
            }
            if (w.close) rs.close();
        }
        if (inTransaction) ws.commitTrans();
    }
}

TEST_F(FieldReadsTest, NumbersOfEveryKindReadIntoTheStorageOfEarlierRowsKeepTheirKindAndValue)
{
    // Each field Null on some rows and a number on the others: a row read into the storage of
    // the row before gets the field's own kind back after a Null, a value of another row never.
    addTable(db, QStringLiteral("NUMS"),
             {{"B", FieldType::Boolean},
              {"Y", FieldType::Byte},
              {"I", FieldType::Integer},
              {"L", FieldType::Long},
              {"S", FieldType::Single},
              {"D", FieldType::Double}},
             {{QStringLiteral("NUMS"), {QStringLiteral("I")}}});
    constexpr int kNums = 150;
    auto want = [](int i, int f) -> Value {
        if ((i + f) % 4 == 0) return Value();
        switch (f) {
        case 0: return Value(i % 3 == 1);
        case 1: return Value::byte(i % 256);
        case 2: return Value::integer(i * 200 - 15000);
        case 3: return Value::longValue(i * 100000 - 7000000);
        case 4: return Value::single(i * 0.25 - 10);
        default: return Value(i * 1.5 - 100);
        }
    };
    {
        Recordset add = db.openRecordset(QStringLiteral("NUMS"));
        ws.beginTrans();
        for (int i = 0; i < kNums; ++i) {
            add.addNew();
            for (int f = 0; f < 6; ++f) add[f].setValue(want(i, f));
            add.update();
        }
        ws.commitTrans();
    }
    for (const char* index : {"", "NUMS"}) {
        SCOPED_TRACE(std::string("by '") + index + "'");
        Recordset rs = db.openRecordset(QStringLiteral("NUMS"));
        rs.setIndex(QString::fromLatin1(index));
        std::vector<int> seen;
        // the first walk reads whole rows, the second the fields it learnt the first read
        for (int pass = 0; pass < 2; ++pass) {
            seen.clear();
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                // the row's number from its Double, unique and never Null together with its Long
                const Value d = rs[5].value();
                const Value l = rs[3].value();
                const int i = d.isNull() ? (l.toLong() + 7000000) / 100000 : int((d.toDouble() + 100) / 1.5);
                seen.push_back(i);
                for (int f = 0; f < 6; ++f) EXPECT_EQ(rs[f].value(), want(i, f)) << "row " << i << " field " << f;
            }
            EXPECT_EQ(int(seen.size()), kNums);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    }
}

}   // namespace

// A window deletes the row it showed, inside the delete's transaction: another user's change since
// to a field the window declared refuses the delete, naming the field by its label, and keeps
// their row; a change to a field it does not show, or to the stamp kept last, is no conflict; a
// row deleted meanwhile is told as such.
TEST_F(RecordsetTest, ADeleteOfAShownRowRefusesAnotherUsersChangeToWhatTheWindowShows)
{
    addTable(db, QStringLiteral("CREWS"),
             {{"CREW", FieldType::Integer},
              {"CREWNAME", FieldType::Text, 20},
              {"NOTE", FieldType::Text, 20},
              {"EDITTIME", FieldType::Text, 12}},
             {{QStringLiteral("CREW"), {QStringLiteral("CREW")}}});
    Recordset mine = db.openRecordset(QStringLiteral("CREWS"));
    mine.setIndex(QStringLiteral("CREW"));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("CREWS"));
    theirs.setIndex(QStringLiteral("CREW"));
    auto theySet = [&](const char* field, const Value& value) {
        theirs.seek(QStringLiteral("="), {Value::integer(12)});
        theirs.edit();
        theirs[QString::fromLatin1(field)].setValue(value);
        theirs.update();
    };
    const struct Case {
        const char* name;
        std::function<void()> meanwhile;
        int refused;   // 0: deleted
    } cases[] = {
        {"they renamed it", [&] { theySet("CREWNAME", "Day Shift"); }, errc::ChangedSinceLoad},
        {"they changed a field not shown", [&] { theySet("NOTE", "later"); }, 0},
        {"they stamped it", [&] { theySet("EDITTIME", "later"); }, 0},
        {"they renamed it and back",
         [&] {
             theySet("CREWNAME", "x");
             theySet("CREWNAME", "Night Shift");
         },
         0},
        {"they deleted it",
         [&] {
             theirs.seek(QStringLiteral("="), {Value::integer(12)});
             theirs.remove();
         },
         errc::DeletedSinceLoad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theirs.seek(QStringLiteral("="), {Value::integer(12)});
        if (theirs.noMatch()) {
            theirs.addNew();
            theirs[QStringLiteral("CREW")].setValue(Value::integer(12));
            theirs.update();
        }
        theySet("CREWNAME", "Night Shift");
        theySet("NOTE", "");
        mine.seek(QStringLiteral("="), {Value::integer(12)});
        LoadedRow shown = mine.loaded(QStringLiteral("Crew 12"));
        shown.keepLast({QStringLiteral("EDITTIME")});
        shown.declare({{QStringLiteral("CREW"), QStringLiteral("Crew")},
                       {QStringLiteral("crewname"), QStringLiteral("Description")},
                       {QStringLiteral("EDITTIME"), QString()}});
        c.meanwhile();
        ws.beginTrans();
        try {
            mine.seekUnchanged(shown);
            mine.remove();
            ws.commitTrans();
            EXPECT_EQ(c.refused, 0) << "deleted over another user's change";
        } catch (const Error& e) {
            ws.rollback();
            EXPECT_EQ(e.number, c.refused) << e.description.toStdString();
            EXPECT_TRUE(e.description.startsWith(QStringLiteral("Crew 12 was "))) << e.description.toStdString();
            if (c.refused == errc::ChangedSinceLoad)
                EXPECT_TRUE(e.description.contains(QStringLiteral("they changed Description.")))
                    << e.description.toStdString();
        }
        theirs.seek(QStringLiteral("="), {Value::integer(12)});
        EXPECT_EQ(theirs.noMatch(), c.refused != errc::ChangedSinceLoad) << "their row";
    }
}

// A window loads a row into its boxes without declaring what it shows, another user saves the
// same row meanwhile, the window saves every box: the image stands for every field of the row,
// so any change of another user's refuses the save and nothing is written; the stamp kept last
// is no conflict.
TEST_F(RecordsetTest, ASaveOfARowLoadedWithoutADeclarationRefusesAnotherUsersChangeToAnyField)
{
    addTable(db, QStringLiteral("CUSTOMERS"),
             {{"CUSNO", FieldType::Text, 10},
              {"PHONE", FieldType::Text, 20},
              {"CONTACT", FieldType::Text, 20},
              {"EDITTIME", FieldType::Text, 12}},
             {{QStringLiteral("CUSNO"), {QStringLiteral("CUSNO")}}});
    Recordset mine = db.openRecordset(QStringLiteral("CUSTOMERS"));
    mine.setIndex(QStringLiteral("CUSNO"));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("CUSTOMERS"));
    theirs.setIndex(QStringLiteral("CUSNO"));
    auto theySet = [&](const char* customer, const char* field, const Value& value) {
        theirs.seek(QStringLiteral("="), {customer});
        theirs.edit();
        theirs[QString::fromLatin1(field)].setValue(value);
        theirs.update();
    };
    auto stored = [&](const char* customer) {
        theirs.seek(QStringLiteral("="), {customer});
        if (theirs.noMatch()) return QStringLiteral("<gone>");
        QStringList v;
        for (const char* f : {"PHONE", "CONTACT", "EDITTIME"}) {
            const Value value = theirs[QString::fromLatin1(f)].value();
            v << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        return v.join(QLatin1Char('|'));
    };
    auto load = [&](const char* customer) {
        mine.seek(QStringLiteral("="), {customer});
        LoadedRow row = mine.loaded(QStringLiteral("Customer ") + QLatin1String(customer));
        row.keepLast({QStringLiteral("edittime")});
        return row;
    };
    // The window writes every box back, the stamp too; it changed the phone.
    auto save = [&](const LoadedRow& row, const char* phone, const char* contact, bool inTransaction) {
        saveLoaded(mine, row, {{"PHONE", phone}, {"CONTACT", contact}, {"EDITTIME", "mine"}}, inTransaction);
    };
    const struct Case {
        const char* name;
        std::function<void()> meanwhile;
        int refused;         // 0: saved
        const char* named;   // the fields the refusal names
        const char* after;
    } cases[] = {
        {"they changed another field", [&] { theySet("C1001", "CONTACT", "Bea"); }, errc::ChangedSinceLoad,
         "they changed CONTACT.", "555-1|Bea|theirs"},
        {"they changed the same field", [&] { theySet("C1001", "PHONE", "555-9"); }, errc::ChangedSinceLoad,
         "they changed PHONE.", "555-9|Al|theirs"},
        {"they changed two",
         [&] {
             theySet("C1001", "CONTACT", "Bea");
             theySet("C1001", "PHONE", "555-9");
         },
         errc::ChangedSinceLoad, "they changed PHONE, CONTACT.", "555-9|Bea|theirs"},
        {"they changed it as I did", [&] { theySet("C1001", "PHONE", "555-2"); }, 0, "", "555-2|Al|mine"},
        {"they changed it and back",
         [&] {
             theySet("C1001", "PHONE", "x");
             theySet("C1001", "PHONE", "555-1");
         },
         0, "", "555-2|Al|mine"},
        {"they stamped it", [&] { theySet("C1001", "EDITTIME", "later"); }, 0, "", "555-2|Al|mine"},
        {"they deleted the row",
         [&] {
             theirs.seek(QStringLiteral("="), {"C1001"});
             theirs.remove();
         },
         errc::DeletedSinceLoad, "", "<gone>"},
    };
    for (const bool inTransaction : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? ", in a transaction" : ""));
            theirs.seek(QStringLiteral("="), {"C1001"});
            if (theirs.noMatch()) {
                theirs.addNew();
                theirs[QStringLiteral("CUSNO")].setValue("C1001");
                theirs.update();
            }
            theySet("C1001", "PHONE", "555-1");
            theySet("C1001", "CONTACT", "Al");
            theySet("C1001", "EDITTIME", "theirs");
            const LoadedRow row = load("C1001");
            c.meanwhile();
            try {
                save(row, "555-2", "Al", inTransaction);
                EXPECT_EQ(c.refused, 0) << "saved over another user's change";
            } catch (const Error& e) {
                EXPECT_EQ(e.number, c.refused) << e.description.toStdString();
                EXPECT_TRUE(e.description.startsWith(QStringLiteral("Customer C1001 was ")))
                    << e.description.toStdString();
                EXPECT_TRUE(e.description.contains(QLatin1String(c.named))) << e.description.toStdString();
                EXPECT_FALSE(e.description.contains(QLatin1String("Save again to write"))) << e.description.toStdString();
            }
            EXPECT_EQ(stored("C1001"), QLatin1String(c.after));
            if (c.refused == errc::DeletedSinceLoad) {
                // never made again, also by a second save
                EXPECT_THROW(save(row, "555-2", "Al", inTransaction), Error);
                EXPECT_EQ(stored("C1001"), QStringLiteral("<gone>"));
            }
            if (c.refused == errc::ChangedSinceLoad) {
                // The image stays the load's: the same save is refused again until the row is read anew.
                EXPECT_THROW(save(row, "555-2", "Al", inTransaction), Error);
                EXPECT_EQ(stored("C1001"), QLatin1String(c.after));
                EXPECT_NO_THROW(save(load("C1001"), "555-2", "Al", inTransaction));
                EXPECT_EQ(stored("C1001").section(QLatin1Char('|'), 0, 0), QStringLiteral("555-2"));
            }
            if (c.refused == 0) {
                // the image follows the window's own save: saving again is no conflict with itself
                EXPECT_NO_THROW(save(row, "555-3", "Al", inTransaction));
                EXPECT_EQ(stored("C1001"), QStringLiteral("555-3|Al|mine"));
            }
        }
    }
    // A box shows Null as blank and a text with its trailing blanks padded: written back so, it
    // writes nothing; another user's value there since the load refuses the save.
    theirs.addNew();
    theirs[QStringLiteral("CUSNO")].setValue("C1003");
    theirs[QStringLiteral("CONTACT")].setValue("Al");
    theirs.update();
    {
        const LoadedRow shown = load("C1003");
        mine.editLoaded(shown);
        mine[QStringLiteral("PHONE")].setValue(" ");
        mine[QStringLiteral("CONTACT")].setValue("Al   ");
        mine[QStringLiteral("EDITTIME")].setValue("mine");
        EXPECT_NO_THROW(mine.update());
        EXPECT_EQ(stored("C1003"), QStringLiteral("<null>|Al|mine"));
    }
    {
        const LoadedRow shown = load("C1003");
        theySet("C1003", "PHONE", "555-7");
        mine.editLoaded(shown);
        mine[QStringLiteral("PHONE")].setValue(" ");
        mine[QStringLiteral("CONTACT")].setValue("Cy");
        EXPECT_THROW(mine.update(), Error);
        mine.cancelUpdate();
        EXPECT_EQ(stored("C1003"), QStringLiteral("555-7|Al|mine"));
    }
    // A window that stays open after its save and saves again after another user's change is
    // refused, also in a field it leaves as its first save wrote it.
    {
        const LoadedRow open = load("C1003");
        mine.editLoaded(open);
        mine[QStringLiteral("PHONE")].setValue("555-7");
        mine[QStringLiteral("CONTACT")].setValue("Di");
        mine.update();
        theySet("C1003", "CONTACT", "Ed");
        mine.editLoaded(open);
        mine[QStringLiteral("PHONE")].setValue("555-8");
        mine[QStringLiteral("CONTACT")].setValue("Di");
        try {
            mine.update();
            ADD_FAILURE() << "the second save wrote over another user's change";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::ChangedSinceLoad);
            EXPECT_TRUE(e.description.contains(QLatin1String("they changed CONTACT."))) << e.description.toStdString();
        }
        mine.cancelUpdate();
        EXPECT_EQ(stored("C1003"), QStringLiteral("555-7|Ed|mine"));
    }
    // A row deleted between the window's Edit and its Update is not made again.
    theirs.addNew();
    theirs[QStringLiteral("CUSNO")].setValue("C1002");
    theirs.update();
    const LoadedRow row = load("C1002");
    mine.editLoaded(row);
    mine[QStringLiteral("PHONE")].setValue("1");
    theirs.seek(QStringLiteral("="), {"C1002"});
    theirs.remove();
    try {
        mine.update();
        ADD_FAILURE() << "the Update made a deleted row again";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::DeletedSinceLoad);
    }
    theirs.seek(QStringLiteral("="), {"C1002"});
    EXPECT_TRUE(theirs.noMatch());
}

// A window that declares what it shows and reads: another user's change to any of those refuses
// its save, named as the window labels it, whatever the window changed; what it does not declare
// (another window's field, the stamp it keeps last) is no conflict.
TEST_F(RecordsetTest, ASaveOfADeclaredRowRefusesAnotherUsersChangeToAnyFieldItShowsOrReads)
{
    addTable(db, QStringLiteral("LINES"),
             {{"LINENO", FieldType::Text, 10},
              {"QTY", FieldType::Double},
              {"PRICE", FieldType::Double},
              {"AMOUNT", FieldType::Double},
              {"NOTE", FieldType::Text, 20},
              {"EDITTIME", FieldType::Text, 12}},
             {{QStringLiteral("LINENO"), {QStringLiteral("LINENO")}}});
    Recordset mine = db.openRecordset(QStringLiteral("LINES"));
    mine.setIndex(QStringLiteral("LINENO"));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("LINES"));
    theirs.setIndex(QStringLiteral("LINENO"));
    auto theySet = [&](const char* field, const Value& value) {
        theirs.seek(QStringLiteral("="), {"L1"});
        theirs.edit();
        theirs[QString::fromLatin1(field)].setValue(value);
        theirs.update();
    };
    auto stored = [&] {
        theirs.seek(QStringLiteral("="), {"L1"});
        if (theirs.noMatch()) return QStringLiteral("<gone>");
        QStringList v;
        for (const char* f : {"QTY", "PRICE", "AMOUNT", "NOTE", "EDITTIME"})
            v << theirs[QString::fromLatin1(f)].value().toString();
        return v.join(QLatin1Char('|'));
    };
    auto load = [&] {
        mine.seek(QStringLiteral("="), {"L1"});
        LoadedRow row = mine.loaded(QStringLiteral("Line L1"));
        row.declare({{QStringLiteral("QTY"), QStringLiteral("Quantity")},
                     {QStringLiteral("PRICE"), QStringLiteral("Unit Price")},
                     {QStringLiteral("AMOUNT"), QStringLiteral("Amount")}});
        row.keepLast({QStringLiteral("EDITTIME")});
        return row;
    };
    // The user changes the quantity; the amount follows from it and the price as shown.
    auto save = [&](const LoadedRow& row, bool inTransaction) {
        saveLoaded(mine, row, {{"QTY", 2.0}, {"AMOUNT", 20.0}, {"EDITTIME", "mine"}}, inTransaction);
    };
    const struct Case {
        const char* name;
        std::function<void()> meanwhile;
        int refused;         // 0: saved
        const char* named;   // the fields the refusal names
        const char* after;
    } cases[] = {
        {"they changed a field the window reads", [&] { theySet("PRICE", 20.0); }, errc::ChangedSinceLoad,
         "they changed Unit Price.", "1|20|10|x|theirs"},
        {"they changed the field typed", [&] { theySet("QTY", 3.0); }, errc::ChangedSinceLoad, "they changed Quantity.",
         "3|10|10|x|theirs"},
        {"they changed two",
         [&] {
             theySet("AMOUNT", 30.0);
             theySet("PRICE", 30.0);
         },
         errc::ChangedSinceLoad, "they changed Unit Price, Amount.", "1|30|30|x|theirs"},
        {"they made the same change",
         [&] {
             theySet("QTY", 2.0);
             theySet("AMOUNT", 20.0);
         },
         0, "", "2|10|20|x|mine"},
        {"they changed a field the window does not show", [&] { theySet("NOTE", "y"); }, 0, "", "2|10|20|y|mine"},
        {"they stamped it", [&] { theySet("EDITTIME", "later"); }, 0, "", "2|10|20|x|mine"},
        {"they deleted the row",
         [&] {
             theirs.seek(QStringLiteral("="), {"L1"});
             theirs.remove();
         },
         errc::DeletedSinceLoad, "", "<gone>"},
    };
    for (const bool inTransaction : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? ", in a transaction" : ""));
            theirs.seek(QStringLiteral("="), {"L1"});
            if (theirs.noMatch()) {
                theirs.addNew();
                theirs[QStringLiteral("LINENO")].setValue("L1");
                theirs.update();
            }
            theySet("QTY", 1.0);
            theySet("PRICE", 10.0);
            theySet("AMOUNT", 10.0);
            theySet("NOTE", "x");
            theySet("EDITTIME", "theirs");
            const LoadedRow row = load();
            c.meanwhile();
            try {
                save(row, inTransaction);
                EXPECT_EQ(c.refused, 0) << "saved a row no user saw";
            } catch (const Error& e) {
                EXPECT_EQ(e.number, c.refused) << e.description.toStdString();
                EXPECT_TRUE(e.description.startsWith(QStringLiteral("Line L1 was "))) << e.description.toStdString();
                EXPECT_TRUE(e.description.contains(QLatin1String(c.named))) << e.description.toStdString();
            }
            EXPECT_EQ(stored(), QLatin1String(c.after));
            if (c.refused != errc::ChangedSinceLoad) continue;
            // The image stays as it was: the same save is refused again until the row is read anew.
            EXPECT_THROW(save(row, inTransaction), Error);
            EXPECT_EQ(stored(), QLatin1String(c.after));
            EXPECT_NO_THROW(save(load(), inTransaction));
            EXPECT_EQ(stored().section(QLatin1Char('|'), 0, 0), QStringLiteral("2"));
        }
    }
    // A box that shows Null as a blank and writes the blank back writes nothing.
    theirs.addNew();
    theirs[QStringLiteral("LINENO")].setValue("L1");
    theirs.update();
    LoadedRow row = load();
    mine.editLoaded(row);
    mine[QStringLiteral("NOTE")].setValue(" ");
    mine.update();
    theirs.seek(QStringLiteral("="), {"L1"});
    EXPECT_TRUE(theirs[QStringLiteral("NOTE")].value().isNull());
    // After a save that went through, the image is the row as stored: another user's change since
    // to a field the window did not write is a conflict of the next save.
    mine.editLoaded(row);
    mine[QStringLiteral("QTY")].setValue(4.0);
    mine.update();
    theySet("PRICE", 11.0);
    mine.editLoaded(row);
    mine[QStringLiteral("QTY")].setValue(5.0);
    EXPECT_THROW(mine.update(), Error);
    mine.cancelUpdate();
}

// A save that has nothing to write (every box as loaded, the amount computed as it was) is judged
// as one that writes: another user's change to what the window shows refuses it, and the image
// stays as loaded, so that a save against it never computes an amount from a price the row no
// longer holds.
TEST_F(RecordsetTest, ASaveWithNothingToWriteLeavesTheImageAsLoaded)
{
    addTable(db, QStringLiteral("LINES"),
             {{"LINENO", FieldType::Text, 10},
              {"QTY", FieldType::Double},
              {"PRICE", FieldType::Double},
              {"AMOUNT", FieldType::Double}},
             {{QStringLiteral("LINENO"), {QStringLiteral("LINENO")}}});
    Recordset mine = db.openRecordset(QStringLiteral("LINES"));
    mine.setIndex(QStringLiteral("LINENO"));
    add(mine, {{"LINENO", "L1"}, {"QTY", 1.0}, {"PRICE", 10.0}, {"AMOUNT", 10.0}});
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("LINES"));
    theirs.setIndex(QStringLiteral("LINENO"));
    auto stored = [&] {
        theirs.seek(QStringLiteral("="), {"L1"});
        QStringList v;
        for (const char* f : {"QTY", "PRICE", "AMOUNT"}) v << theirs[QString::fromLatin1(f)].value().toString();
        return v.join(QLatin1Char('|'));
    };
    for (const bool declaring : {true, false}) {
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(declaring ? "declared" : "undeclared") + (inTransaction ? ", in a transaction" : ""));
            theirs.seek(QStringLiteral("="), {"L1"});
            theirs.edit();
            theirs[QStringLiteral("QTY")].setValue(1.0);
            theirs[QStringLiteral("PRICE")].setValue(10.0);
            theirs[QStringLiteral("AMOUNT")].setValue(10.0);
            theirs.update();
            mine.seek(QStringLiteral("="), {"L1"});
            LoadedRow row = mine.loaded(QStringLiteral("Line L1"));
            if (declaring)
                row.declare({{QStringLiteral("QTY"), QStringLiteral("Quantity")},
                             {QStringLiteral("PRICE"), QStringLiteral("Unit Price")},
                             {QStringLiteral("AMOUNT"), QStringLiteral("Amount")}});
            theirs.seek(QStringLiteral("="), {"L1"});
            theirs.edit();
            theirs[QStringLiteral("PRICE")].setValue(20.0);
            theirs[QStringLiteral("AMOUNT")].setValue(20.0);
            theirs.update();
            // the price as shown (10) and the quantity: nothing to write, refused all the same
            EXPECT_THROW(saveLoaded(mine, row, {{"QTY", 1.0}, {"AMOUNT", 10.0}}, inTransaction), Error);
            EXPECT_EQ(stored(), QStringLiteral("1|20|20"));
            // the quantity typed, the amount computed from the price the window shows
            EXPECT_THROW(saveLoaded(mine, row, {{"QTY", 2.0}, {"AMOUNT", 20.0}}, inTransaction), Error);
            EXPECT_EQ(stored(), QStringLiteral("1|20|20"));
        }
    }
}
