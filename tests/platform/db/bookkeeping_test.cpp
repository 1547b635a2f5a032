// What the engine keeps beside the rows: row counts and row numbers, written once per
// transaction, and the order keys of indexed fields, written with the fields. What another
// session counts after a commit or a rollback, numbers that stay given after their rows are
// deleted, keys of rows written by other tools or through an older definition, and files of the
// earlier layout.

#include "db_fixture.h"

#include <QFile>

#include <sqlite3.h>

#include <functional>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

// A file whose tables number their rows through AUTOINCREMENT and count them with triggers, as
// the engine wrote them before: JOBS holds rows 1, 2 and 4, and gave 5.
const char* const kCountedLayout =
    "CREATE TABLE _rt_meta(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
    "CREATE TABLE _rt_tables(id INTEGER PRIMARY KEY, name TEXT NOT NULL, nrows INTEGER NOT NULL DEFAULT 0,"
    " nextcol INTEGER NOT NULL DEFAULT 1, nextidx INTEGER NOT NULL DEFAULT 1);"
    "CREATE TABLE _rt_fields(tid INTEGER, col INTEGER, name TEXT NOT NULL, type INTEGER, size INTEGER, azl INTEGER,"
    " req INTEGER, ord INTEGER, PRIMARY KEY(tid, col)) WITHOUT ROWID;"
    "CREATE TABLE _rt_indexes(tid INTEGER, idx INTEGER, name TEXT NOT NULL, uniq INTEGER, prim INTEGER, cols TEXT,"
    " PRIMARY KEY(tid, idx)) WITHOUT ROWID;"
    "INSERT INTO _rt_meta VALUES('catver', 4), ('format', 'rigtally-db 3');"
    "INSERT INTO _rt_tables VALUES(1, 'JOBS', 0, 2, 2);"
    "INSERT INTO _rt_fields VALUES(1, 1, 'JOBNO', 10, 8, 1, 0, 0);"
    "INSERT INTO _rt_indexes VALUES(1, 1, 'JOBS', 1, 1, '1');"
    "CREATE TABLE \"JOBS\"(\"_rt_rid\" INTEGER PRIMARY KEY AUTOINCREMENT, \"JOBNO\");"
    "CREATE TRIGGER \"_rt_ti1\" AFTER INSERT ON \"JOBS\" BEGIN UPDATE _rt_tables SET nrows=nrows+1 WHERE id=1; END;"
    "CREATE TRIGGER \"_rt_td1\" AFTER DELETE ON \"JOBS\" BEGIN UPDATE _rt_tables SET nrows=nrows-1 WHERE id=1; END;"
    "ALTER TABLE \"JOBS\" ADD COLUMN \"_rt_k1\" AS (CASE WHEN typeof(\"JOBNO\")='text' THEN "
    "lower(rtrim(\"JOBNO\",' ')) ELSE coalesce(\"JOBNO\",-9e999) END) VIRTUAL;"
    "CREATE INDEX \"_rt_x1_1\" ON \"JOBS\"(\"_rt_k1\");"
    "CREATE UNIQUE INDEX \"_rt_u1_1\" ON \"JOBS\"(\"_rt_k1\") WHERE \"JOBNO\" IS NOT NULL;"
    "INSERT INTO \"JOBS\"(\"JOBNO\") VALUES('b2'), ('A1'), ('x'), ('c3'), ('y');"
    "DELETE FROM \"JOBS\" WHERE \"JOBNO\" IN ('x', 'y');";

class BookkeepingTest : public DbTest {
protected:
    static void makeCounted(const QString& file)
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, kCountedLayout, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    // Such a file's JOBS as the engine opens it: its rows in order, its count, no former number
    // given again, its unique index; with the row "d4" added.
    static void expectCountedJobs(const Database& db)
    {
        EXPECT_EQ(inOrder(db, QStringLiteral("JOBS"), QStringLiteral("JOBS"), QStringLiteral("JOBNO")),
                  QStringList({QStringLiteral("2:A1"), QStringLiteral("1:b2"), QStringLiteral("4:c3")}));
        Recordset rs = db.openRecordset(QStringLiteral("JOBS"));
        EXPECT_EQ(rs.recordCount(), 3);
        add(rs, {{"JOBNO", "d4"}});
        EXPECT_EQ(rs.lastModified(), QStringLiteral("6")) << "a former row number was used again";
        EXPECT_THROW(add(rs, {{"JOBNO", "B2 "}}), Error) << "the unique index was lost";
        EXPECT_EQ(rs.recordCount(), 4);
    }
    static std::int64_t countIn(const QString& file)
    {
        Workspace w = Workspace::create(QStringLiteral("wksPEEK"));
        return w.openDatabase(file).openRecordset(QStringLiteral("TAGS")).recordCount();
    }
    static void removeLast(Recordset& rs)
    {
        rs.moveLast();
        rs.remove();
    }
};

TEST_F(BookkeepingTest, AnotherSessionCountsWhatWasCommittedAndNothingRolledBack)
{
    struct Case {
        const char* name;
        std::function<void(Workspace&, Recordset&)> work;
        std::int64_t own;     // this session's count right after the work
        std::int64_t other;   // another session's count after the work
    };
    auto tag = [](Recordset& rs, int n) { add(rs, {{"NEXTTAG", n}}); };
    const Case cases[] = {
        {"added outside a transaction", [&](Workspace&, Recordset& rs) { tag(rs, 3); }, 3, 3},
        {"deleted outside a transaction", [&](Workspace&, Recordset& rs) { removeLast(rs); }, 1, 1},
        {"added and deleted, committed",
         [&](Workspace& w, Recordset& rs) {
             w.beginTrans();
             tag(rs, 3);
             tag(rs, 4);
             EXPECT_EQ(rs.recordCount(), 4);
             removeLast(rs);
             w.commitTrans();
         },
         3, 3},
        {"added, rolled back",
         [&](Workspace& w, Recordset& rs) {
             w.beginTrans();
             tag(rs, 3);
             removeLast(rs);
             removeLast(rs);
             EXPECT_EQ(rs.recordCount(), 1);   // the count taken here must not outlive the rollback
             w.rollback();
         },
         2, 2},
        {"inner transaction rolled back, outer committed",
         [&](Workspace& w, Recordset& rs) {
             w.beginTrans();
             tag(rs, 3);
             w.beginTrans();
             tag(rs, 4);
             removeLast(rs);
             removeLast(rs);
             EXPECT_EQ(rs.recordCount(), 2);
             w.rollback();
             EXPECT_EQ(rs.recordCount(), 3);
             w.beginTrans();
             tag(rs, 5);
             w.commitTrans();
             w.commitTrans();
         },
         4, 4},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database db = makeTags(QStringLiteral("C%1.mdb").arg(++n));
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        tag(rs, 1);
        tag(rs, 2);
        c.work(ws, rs);
        EXPECT_EQ(rs.recordCount(), c.own);
        EXPECT_EQ(countIn(db.name()), c.other);
        EXPECT_EQ(plain(db.name(), "SELECT count(*) FROM \"TAGS\""), QString::number(c.other));
        db.close();
    }
}

TEST_F(BookkeepingTest, ANumberIsNeverGivenAgainAfterItsRowIsDeleted)
{
    struct Case {
        const char* name;
        bool inTransaction;
        int deleted;           // rows deleted from the end, of 3
        bool atOnce = false;   // every row by removeAll
    };
    const Case cases[] = {
        {"the last row, outside a transaction", false, 1},
        {"every row, outside a transaction", false, 3},
        {"the last row, in a transaction", true, 1},
        {"every row, in a transaction", true, 3},
        {"every row at once, outside a transaction", false, 3, true},
        {"every row at once, in a transaction", true, 3, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("N%1.mdb").arg(++n);
        const QString file = path(name);
        {
            Database db = makeTags(name);
            Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
            for (int i = 1; i <= 3; ++i) add(rs, {{"NEXTTAG", i}});
            if (c.inTransaction) ws.beginTrans();
            if (c.atOnce) {
                rs.removeAll();
                EXPECT_TRUE(rs.bof() && rs.eof());
                EXPECT_EQ(rs.recordCount(), 0);
            }
            for (int i = 0; i < c.deleted && !c.atOnce; ++i) removeLast(rs);
            if (c.inTransaction) ws.commitTrans();
            db.close();
        }
        // another session, after the file was closed and opened again
        Workspace w = Workspace::create(QStringLiteral("wksAGAIN"));
        Recordset rs = w.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
        EXPECT_EQ(rs.recordCount(), 3 - c.deleted);
        w.beginTrans();
        add(rs, {{"NEXTTAG", 9}});
        w.commitTrans();
        EXPECT_EQ(rs.lastModified(), QStringLiteral("4"));
        add(rs, {{"NEXTTAG", 10}});
        EXPECT_EQ(rs.lastModified(), QStringLiteral("5"));
        EXPECT_EQ(rs.recordCount(), 5 - c.deleted);
        w.close();
        // a row another tool adds is counted, and the engine numbers on above it
        EXPECT_EQ(plain(file, "INSERT INTO \"TAGS\"(\"NEXTTAG\") VALUES(11); SELECT max(\"_rt_rid\") FROM \"TAGS\""),
                  QStringLiteral("6"));
        Workspace x = Workspace::create(QStringLiteral("wksTOOL"));
        Recordset again = x.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
        EXPECT_EQ(again.recordCount(), 6 - c.deleted);
        add(again, {{"NEXTTAG", 12}});
        EXPECT_EQ(again.lastModified(), QStringLiteral("7"));
    }
}

// Within one transaction, after rows it added: the last of them deleted, and rows added in a
// nested transaction rolled back. Their numbers are not given again, in it or after it.
TEST_F(BookkeepingTest, ANumberGoneInTheTransactionThatGaveItIsNotGivenAgain)
{
    const QString file = makeTags(QStringLiteral("T.mdb")).name();
    Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
    QStringList given;
    auto take = [&](int tag) {
        add(rs, {{"NEXTTAG", tag}});
        given << rs.lastModified();
    };
    ws.beginTrans();
    take(1);
    take(2);
    take(3);
    removeLast(rs);
    take(4);
    ws.beginTrans();
    take(5);
    ws.rollback();
    take(6);
    take(7);
    ws.commitTrans();
    EXPECT_EQ(given, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    QStringList stored;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        stored << rs.bookmark() + QLatin1Char(':') + rs[QStringLiteral("NEXTTAG")].value().toString();
    EXPECT_EQ(stored, (QStringList{"1:1", "2:2", "4:4", "6:6", "7:7"}));
    EXPECT_EQ(rs.recordCount(), 5);
    ws.beginTrans();
    removeLast(rs);
    ws.commitTrans();
    ws.beginTrans();
    take(8);
    take(9);
    ws.commitTrans();
    EXPECT_EQ(given.mid(7), (QStringList{"8", "9"}));
    EXPECT_EQ(plain(file, "SELECT group_concat(\"_rt_rid\") FROM \"TAGS\""), QStringLiteral("1,2,4,6,8,9"));
    // the table emptied at once after rows added and deleted in the same transaction, which
    // rolls back a nested one that emptied it: none of their numbers is given again
    ws.beginTrans();
    take(10);
    removeLast(rs);
    ws.beginTrans();
    rs.removeAll();
    ws.rollback();
    EXPECT_EQ(rs.recordCount(), 6);
    take(11);
    rs.removeAll();
    EXPECT_EQ(rs.recordCount(), 0);
    ws.commitTrans();
    EXPECT_EQ(plain(file, "SELECT count(*) FROM \"TAGS\""), QStringLiteral("0"));
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset again = other.openDatabase(file).openRecordset(QStringLiteral("TAGS"));
    EXPECT_EQ(again.recordCount(), 0);
    add(again, {{"NEXTTAG", 12}});
    EXPECT_EQ(again.lastModified(), QStringLiteral("12"));
    EXPECT_EQ(given.mid(9), (QStringList{"10", "11"}));
}

// The count after every move of long walks, which read their rows in long batches, in stored and in
// index order, forwards and backwards: the table's rows, with those this transaction added and
// deleted before the walk and while it goes, and those another session committed before it began.
// In a table of one field and in one of twenty, whose shorter batches ask the count apart too.
TEST_F(BookkeepingTest, TheCountAfterEveryMoveOfALongWalkIsTheTablesCount)
{
    for (int width : {1, 20}) {
        SCOPED_TRACE("fields: " + std::to_string(width));
        Database db = ws.createDatabase(path(QStringLiteral("W%1.mdb").arg(width)));
        addTable(db, QStringLiteral("TAGS"), {{"NEXTTAG", FieldType::Long}},
                 {{QStringLiteral("TAGS"), {QStringLiteral("NEXTTAG")}}});
        {
            TableDef td = db.tableDefs().item(QStringLiteral("TAGS"));
            for (int i = 1; i < width; ++i)
                td.fields().append(td.createField(QStringLiteral("F%1").arg(i), FieldType::Long));
        }
        Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
        std::int64_t rows = 0;
        ws.beginTrans();
        for (; rows < 700; ++rows) add(rs, {{"NEXTTAG", int(rows % 50)}});
        ws.commitTrans();
        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("TAGS"));
        Recordset mine = db.openRecordset(QStringLiteral("TAGS"));
        for (const char* index : {"", "TAGS"}) {
            rs.setIndex(QString::fromLatin1(index));
            for (bool inTransaction : {false, true}) {
                SCOPED_TRACE(std::string("index '") + index + (inTransaction ? "' in a transaction" : "'"));
                add(theirs, {{"NEXTTAG", 7}});
                ++rows;
                if (inTransaction) {
                    ws.beginTrans();
                    for (int i = 0; i < 3; ++i) add(mine, {{"NEXTTAG", 1000 + i}});
                    removeLast(mine);
                    rows += 2;
                }
                for (bool backwards : {false, true})
                    for (int walk = 0; walk < 2; ++walk) {   // the second walk reads ahead as far as the first went
                        int moves = 0;
                        for (backwards ? rs.moveLast() : rs.moveFirst(); !(backwards ? rs.bof() : rs.eof());
                             backwards ? rs.movePrevious() : rs.moveNext(), ++moves) {
                            if (inTransaction && moves == 300) {   // a row of this session goes in mid-walk
                                add(mine, {{"NEXTTAG", 2000}});
                                ++rows;
                            }
                            ASSERT_EQ(rs.recordCount(), rows) << "move " << moves;
                        }
                        if (!inTransaction) EXPECT_EQ(moves, rows) << (backwards ? "backwards" : "forwards");
                    }
                if (inTransaction) ws.commitTrans();
            }
        }
        other.close();
        db.close();
    }
}

// The count after a seek, after a bookmark and after the moves that follow a seek (rows that carry
// no count of their own): the table's rows with those this transaction added and deleted, and
// those another session committed just before.
TEST_F(BookkeepingTest, TheCountAfterASeekOrABookmarkIsTheTablesCount)
{
    Database db = ws.createDatabase(path(QStringLiteral("S.mdb")));
    addTable(db, QStringLiteral("TAGS"), {{"NEXTTAG", FieldType::Long}},
             {{QStringLiteral("TAGS"), {QStringLiteral("NEXTTAG")}}});
    Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
    rs.setIndex(QStringLiteral("TAGS"));
    std::int64_t rows = 0;
    for (; rows < 20; ++rows) add(rs, {{"NEXTTAG", int(rows)}});
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset theirs = other.openDatabase(db.name()).openRecordset(QStringLiteral("TAGS"));
    Recordset mine = db.openRecordset(QStringLiteral("TAGS"));
    const QString third = [&] {
        rs.seek(QStringLiteral("="), {3});
        return rs.bookmark();
    }();
    struct Case {
        const char* name;
        std::function<void()> place;
    };
    const Case cases[] = {
        {"a seek", [&] { rs.seek(QStringLiteral("="), {5}); }},
        {"a seek reading ahead, then moves", [&] {
             for (int i = 0; i < 3; ++i) {   // the seeks learn to read ahead
                 rs.seek(QStringLiteral(">="), {2});
                 for (int j = 0; j < 4; ++j) rs.moveNext();
             }
             rs.seek(QStringLiteral(">="), {2});
             rs.moveNext();
         }},
        {"a bookmark", [&] { rs.setBookmark(third); }},
        {"a bookmark, then a move", [&] {
             rs.setBookmark(third);
             rs.moveNext();
         }},
    };
    for (const Case& c : cases)
        for (bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? " in a transaction" : ""));
            c.place();
            ASSERT_EQ(rs.recordCount(), rows);
            add(theirs, {{"NEXTTAG", 100}});
            ++rows;
            if (inTransaction) {
                ws.beginTrans();
                for (int i = 0; i < 3; ++i) add(mine, {{"NEXTTAG", 1000 + i}});
                removeLast(mine);
                rows += 2;
            }
            c.place();
            EXPECT_EQ(rs.recordCount(), rows);
            if (inTransaction) ws.commitTrans();
            EXPECT_EQ(rs.recordCount(), rows);
        }
}

// A file of the counted layout, opened or repaired, keeps its rows, count and numbers, and other
// tools keep counting.
TEST_F(BookkeepingTest, AFileOfTheCountedLayoutIsConverted)
{
    for (bool repairFirst : {false, true}) {
        SCOPED_TRACE(repairFirst ? "repaired, then opened" : "opened");
        const QString file = path(repairFirst ? QStringLiteral("R.mdb") : QStringLiteral("O.mdb"));
        makeCounted(file);
        if (repairFirst) repairDatabase(file);

        Database db = ws.openDatabase(file);
        expectCountedJobs(db);
        db.close();
        EXPECT_EQ(plain(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(plain(file, "SELECT instr(sql, 'AUTOINCREMENT') FROM sqlite_schema WHERE name='JOBS'"),
                  QStringLiteral("0"));
        EXPECT_EQ(plain(file, "SELECT hidden FROM pragma_table_xinfo('JOBS') WHERE name='_rt_k1'"), QStringLiteral("0"));
        EXPECT_EQ(plain(file, "INSERT INTO \"JOBS\"(\"JOBNO\") VALUES('e5'); SELECT nrows||'/'||lastrid FROM _rt_tables"),
                  QStringLiteral("5/7"));
    }
}

// Such a file with a damaged page (of an index, of the field list) is rebuilt with its row counts
// and its index, and new rows take no number it gave before.
TEST_F(BookkeepingTest, ADamagedFileOfTheCountedLayoutKeepsItsCountsIndexAndNumbers)
{
    int n = 0;
    for (const auto& [table, index] : {std::pair{"JOBS", "JOBS"}, std::pair{"_rt_fields", ""}}) {
        SCOPED_TRACE(table);
        const QString file = path(QStringLiteral("D%1.mdb").arg(++n));
        makeCounted(file);
        const Pages pages = leafPages(file, QString::fromLatin1(table), QString::fromLatin1(index));
        ASSERT_EQ(pages.leaves.size(), 1);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(qint64(pages.leaves[0] - 1) * pages.size);
            f.write(QByteArray(pages.size, '\x5a'));
        }
        const RepairReport report = repairDatabase(file);
        ASSERT_TRUE(report.damaged);
        EXPECT_EQ(report.rowsLost, 0);
        EXPECT_FALSE(report.message.contains(QStringLiteral("could not all be read"))) << report.message.toStdString();
        EXPECT_FALSE(report.message.contains(QStringLiteral("not rebuilt"))) << report.message.toStdString();
        Database db = ws.openDatabase(file);
        expectCountedJobs(db);
        db.close();
    }
}

// The rows of T (A Long, B Text) found by a seek on B, as "A" texts; "-" where none.
QStringList seekB(Database db, const QStringList& keys)
{
    Recordset rs = db.openRecordset(QStringLiteral("T"));
    rs.setIndex(QStringLiteral("B"));
    QStringList found;
    for (const QString& k : keys) {
        rs.seek(QStringLiteral("="), {Value(k)});
        found << (rs.noMatch() ? QStringLiteral("-") : rs[QStringLiteral("A")].value().toString());
    }
    return found;
}

TEST_F(BookkeepingTest, RowsWrittenThroughAnOlderDefinitionAreFoundByANewIndex)
{
    int n = 0;
    for (bool sameSession : {false, true}) {
        for (bool inTransaction : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 session, %2 a transaction")
                             .arg(sameSession ? QStringLiteral("same") : QStringLiteral("another"),
                                  inTransaction ? QStringLiteral("in") : QStringLiteral("outside"))
                             .toStdString());
            Database db = ws.createDatabase(path(QStringLiteral("K%1.mdb").arg(++n)));
            addTable(db, QStringLiteral("T"), {{"A", FieldType::Long}, {"B", FieldType::Text, 10}},
                     {{QStringLiteral("A"), {QStringLiteral("A")}}});
            Recordset rs = db.openRecordset(QStringLiteral("T"));
            add(rs, {{"A", 1}, {"B", "one"}});
            add(rs, {{"A", 2}, {"B", "two"}});
            {
                // B is indexed after the recordset was opened
                Workspace other = Workspace::create(QStringLiteral("wksDEFINE"));
                Database od = sameSession ? db : other.openDatabase(db.name());
                TableDef td = od.tableDefs()[QStringLiteral("T")];
                Index ix = td.createIndex(QStringLiteral("B"));
                ix.fields().append(ix.createField(QStringLiteral("B")));
                td.indexes().append(ix);
            }
            if (inTransaction) ws.beginTrans();
            add(rs, {{"A", 3}, {"B", "Three"}});
            rs.moveFirst();
            rs.edit();
            rs[QStringLiteral("B")].setValue(QStringLiteral("Uno  "));
            rs.update();
            if (inTransaction) ws.commitTrans();
            EXPECT_EQ(
                seekB(db, {QStringLiteral("three"), QStringLiteral("UNO"), QStringLiteral("one"), QStringLiteral("two")}),
                QStringList({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("2")}));
            db.close();
        }
    }
}

TEST_F(BookkeepingTest, OrderKeysFollowWhatOtherToolsWrite)
{
    Database db = ws.createDatabase(path(QStringLiteral("TOOLS.mdb")));
    addTable(db, QStringLiteral("T"), {{"A", FieldType::Long}, {"B", FieldType::Text, 10}},
             {{QStringLiteral("B"), {QStringLiteral("B")}}});
    Recordset rs = db.openRecordset(QStringLiteral("T"));
    add(rs, {{"A", 1}, {"B", "one"}});
    add(rs, {{"A", 2}, {"B", "two"}});
    const QString file = db.name();
    db.close();
    EXPECT_EQ(plain(file, "INSERT INTO \"T\"(\"A\",\"B\") VALUES(5, 'Five  '); UPDATE \"T\" SET \"B\"='ZED' WHERE \"A\"=1;"
                          "SELECT count(*) FROM \"T\""),
              QStringLiteral("3"));
    Database again = ws.openDatabase(file);
    EXPECT_EQ(seekB(again, {QStringLiteral("five"), QStringLiteral("zed"), QStringLiteral("one"), QStringLiteral("TWO")}),
              QStringList({QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("2")}));
    EXPECT_EQ(again.openRecordset(QStringLiteral("T")).recordCount(), 3);
}

}   // namespace
