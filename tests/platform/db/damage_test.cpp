// A file with one damaged page: every session of the process refuses to commit to it once the
// damage has been met, also after it was opened again, and repair rebuilds it from every row that
// can still be read, keeping the damaged file beside it.

#include "db_fixture.h"

#include "platform/db/store.h"
#include "support/waits.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <optional>
#include <random>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

constexpr int kCustomers = 300;

int errorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Error& e) {
        return e.number;
    }
    return 0;
}

std::optional<Error> failureOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

class DamagedFileTest : public DbTest {
protected:
    QString file;

    void SetUp() override
    {
        DbTest::SetUp();
        file = build(QStringLiteral("SITE.mdb"), kCustomers);
    }

    // CUSTOMERS (tag, number, name, balance, opening date, a note long enough that the rows take
    // some twenty pages) indexed by tag (unique) and by name, and a small table NOTES.
    QString build(const QString& name, int rows)
    {
        Workspace w = Workspace::create(QStringLiteral("wksBUILD"));
        Database db = w.createDatabase(path(name));
        addTable(db, QStringLiteral("CUSTOMERS"),
                 {{"CUSTAG", FieldType::Long},
                  {"CUSNO", FieldType::Text, 10},
                  {"NAME", FieldType::Text, 40},
                  {"BALANCE", FieldType::Currency},
                  {"OPENED", FieldType::Date},
                  {"NOTE", FieldType::Text, 200}});
        TableDef t = db.tableDefs()[QStringLiteral("CUSTOMERS")];
        for (auto [index, key, unique] : {std::tuple{"CUSTAG", "CUSTAG", true}, std::tuple{"NAME", "NAME", false}}) {
            Index ix = t.createIndex(QString::fromLatin1(index));
            ix.fields().append(ix.createField(QString::fromLatin1(key)));
            ix.setUnique(unique);
            t.indexes().append(ix);
        }
        addTable(db, QStringLiteral("NOTES"), {{"LINE", FieldType::Text, 50}});
        Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
        w.beginTrans();
        for (int i = 1; i <= rows; ++i)
            add(rs, {{"CUSTAG", i},
                     {"CUSNO", QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'))},
                     {"NAME", QStringLiteral("Customer %1").arg(i, 3, 10, QLatin1Char('0'))},
                     {"BALANCE", Currency::fromScaled(i * 12500)},
                     {"OPENED", DateTime::fromDate(QDate(2024, 1, 1).addDays(i))},
                     {"NOTE", QString(150, QLatin1Char('a' + i % 26))}});
        w.commitTrans();
        Recordset notes = db.openRecordset(QStringLiteral("NOTES"));
        add(notes, {{"LINE", "first"}});
        w.close();
        closeIdleSessions();
        return path(name);
    }

    // Writes garbage over one page: the middle leaf of a table's rows or of an index's keys, or
    // the first or the last one.
    enum class Leaf { Middle,
                      First,
                      Last };
    QByteArray damage(const QString& table, const QString& index = QString(), Leaf leaf = Leaf::Middle)
    {
        closeIdleSessions();
        const Pages pages = leafPages(file, table, index);
        EXPECT_FALSE(pages.leaves.isEmpty()) << table.toStdString();
        if (pages.leaves.isEmpty()) return {};
        const int page = leaf == Leaf::Last    ? pages.leaves.last()
                         : leaf == Leaf::First ? pages.leaves.first()
                                               : pages.leaves.at(pages.leaves.size() / 2);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(qint64(page - 1) * pages.size);
        f.write(QByteArray(pages.size, '\x5a'));
        f.close();
        QFile again(file);
        EXPECT_TRUE(again.open(QIODevice::ReadOnly));
        return again.readAll();
    }

    // Every customer's tag that can be read through `index` (stored order when empty).
    static QList<int> tags(const Database& db, const QString& index = QString())
    {
        Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
        if (!index.isEmpty()) rs.setIndex(index);
        QList<int> out;
        for (; !rs.eof(); rs.moveNext()) out << rs[QStringLiteral("CUSTAG")].value().toInteger();
        return out;
    }

    QStringList damagedCopies() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("SITE.damaged-*.mdb")}, QDir::Files);
    }

    QString layout() const { return plain(file, QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'")); }
    // The file as the layout before left it: no refusal of what is no number in its numeric fields.
    void makeLayoutBefore() const
    {
        ASSERT_EQ(plain(file, QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 5' WHERE k='format';"
                                             "DROP TRIGGER \"_rt_ni1\"; DROP TRIGGER \"_rt_nu1\";")),
                  QString());
    }
};

TEST_F(DamagedFileTest, AFileFoundDamagedTakesNoCommitUntilRepaired)
{
    damage(QStringLiteral("CUSTOMERS"));
    Database db = ws.openDatabase(file);
    Recordset notes = db.openRecordset(QStringLiteral("NOTES"));
    // A transaction that wrote before the damage was met cannot commit after it.
    ws.beginTrans();
    add(notes, {{"LINE", "written before"}});
    const std::optional<Error> walk = failureOf([&] { tags(db); });
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->number, errc::Corrupt);
    EXPECT_TRUE(walk->description.contains(file)) << walk->description.toStdString();
    EXPECT_TRUE(walk->description.contains(QStringLiteral("\"Repair and compact\""))) << walk->description.toStdString();
    const std::optional<Error> commit = failureOf([&] { ws.commitTrans(); });
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->number, errc::Corrupt);
    EXPECT_TRUE(commit->description.contains(file));
    ws.rollback();
    EXPECT_EQ(notes.recordCount(), 1);
    // Writes outside a transaction are refused as well, and the sound pages can still be read.
    EXPECT_EQ(errorOf([&] { add(notes, {{"LINE", "written after"}}); }), errc::Corrupt);
    EXPECT_EQ(notes.recordCount(), 1);
    EXPECT_TRUE(isDamaged(file));

    // Every session of the process sees the mark, also after the file was closed and opened again.
    db.close();
    closeIdleSessions();
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    Recordset again = other.openDatabase(file).openRecordset(QStringLiteral("NOTES"));
    EXPECT_EQ(errorOf([&] { add(again, {{"LINE", "from another session"}}); }), errc::Corrupt);
    other.close();
    // Compact copies no damaged file; repair is its remedy.
    EXPECT_EQ(errorOf([&] { compactDatabase(file, path(QStringLiteral("COPY.mdb"))); }), errc::Corrupt);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("COPY.mdb"))));

    const RepairReport report = repairDatabase(file);
    EXPECT_TRUE(report.damaged);
    EXPECT_FALSE(isDamaged(file));
    Workspace after = Workspace::create(QStringLiteral("wksAFTER"));
    Recordset repaired = after.openDatabase(file).openRecordset(QStringLiteral("NOTES"));
    add(repaired, {{"LINE", "after the repair"}});
    EXPECT_EQ(repaired.recordCount(), 2);
    after.close();
}

// An open and a choice of index read no row: a seek or a bookmark after them reads only the row
// it names, and the first row is read, and its damage met, by the first call that needs it.
TEST_F(DamagedFileTest, AnOpenFollowedByASeekReadsOnlyTheRowSought)
{
    damage(QStringLiteral("CUSTOMERS"), QString(), Leaf::First);   // the first rows in stored and tag order
    Database db = ws.openDatabase(file);
    Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
    rs.setIndex(QStringLiteral("CUSTAG"));
    rs.seek(QStringLiteral("="), {Value::longValue(kCustomers - 50)});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs[QStringLiteral("CUSNO")].value(), Value(QStringLiteral("C%1").arg(kCustomers - 50)));
    const QString mark = rs.bookmark();
    Recordset marked = db.openRecordset(QStringLiteral("CUSTOMERS"));
    marked.setBookmark(mark);
    EXPECT_EQ(marked[QStringLiteral("CUSTAG")].value().toInteger(), kCustomers - 50);
    EXPECT_FALSE(isDamaged(file));

    EXPECT_EQ(errorOf([&] { rs.moveFirst(); }), errc::Corrupt);
    // Each call that needs a first row left unread meets the damage, and the recordset stays
    // where it was for the next.
    Recordset first = db.openRecordset(QStringLiteral("CUSTOMERS"));
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { first.eof(); }, [&] { first[QStringLiteral("CUSNO")].value(); }, [&] { first.moveNext(); },
             [&] { first.bookmark(); }, [&] { first.edit(); }}) {
        EXPECT_EQ(errorOf(call), errc::Corrupt);
    }
    first.setIndex(QStringLiteral("CUSTAG"));
    first.seek(QStringLiteral(">"), {Value::longValue(kCustomers - 1)});
    EXPECT_EQ(first[QStringLiteral("CUSTAG")].value().toInteger(), kCustomers);
    EXPECT_TRUE(isDamaged(file));
}

struct DamageCase {
    const char* name;
    const char* table;    // whose middle leaf is damaged
    const char* index;    // of the table; empty: its rows
    bool withReference;   // a sound file of the same kind gives the definitions
    bool rowsLost;
};

class RepairOfOneDamagedPage : public DamagedFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RepairOfOneDamagedPage, RecoversEveryRowThatCanBeReadAndKeepsTheDamagedFile)
{
    const DamageCase c = GetParam();
    const QString reference = c.withReference ? build(QStringLiteral("REFERENCE.mdb"), 0) : QString();
    const QByteArray damaged = damage(QString::fromLatin1(c.table), QString::fromLatin1(c.index));
    // The damage shows when it is met, not before: the catalogue's own pages at the open.
    EXPECT_EQ(errorOf([&] {
                  Database db = ws.openDatabase(file);
                  tags(db, QStringLiteral("NAME"));
                  tags(db);
              }),
              errc::Corrupt);
    ws.close();

    const RepairReport report = repairDatabase(file, reference);
    EXPECT_TRUE(report.damaged);
    EXPECT_EQ(report.rowsKept + report.rowsLost, kCustomers + 1);   // the note included
    if (c.rowsLost) {
        EXPECT_GT(report.rowsLost, 0);
        EXPECT_LT(report.rowsLost, kCustomers / 5);   // one page's rows
        ASSERT_EQ(report.lostByTable.size(), 1);
        EXPECT_EQ(report.lostByTable[0].first, QStringLiteral("CUSTOMERS"));
    } else {
        EXPECT_EQ(report.rowsLost, 0);
    }
    EXPECT_TRUE(report.message.contains(file)) << report.message.toStdString();
    EXPECT_TRUE(report.message.contains(QStringLiteral("Rows that could not be read: %1 of %2")
                                            .arg(report.rowsLost)
                                            .arg(kCustomers + 1)))
        << report.message.toStdString();

    // The damaged file stays beside the repaired one, as it was.
    ASSERT_EQ(damagedCopies().size(), 1);
    EXPECT_EQ(report.damagedCopy, QDir(dir.path()).filePath(damagedCopies().first()));
    EXPECT_TRUE(report.message.contains(report.damagedCopy));
    QFile kept(report.damagedCopy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == damaged);

    // The rebuilt file: its definitions, both indexes in order, the rows as they were.
    Workspace w = Workspace::create(QStringLiteral("wksREPAIRED"));
    Database db = w.openDatabase(file);
    const QList<int> stored = tags(db);
    EXPECT_EQ(stored.size(), kCustomers - report.rowsLost);
    EXPECT_EQ(tags(db, QStringLiteral("CUSTAG")), stored);
    EXPECT_EQ(tags(db, QStringLiteral("NAME")), stored);
    // rows of one page are rows added one after the other
    for (int i = 1; i < stored.size(); ++i)
        if (stored[i] != stored[i - 1] + 1) EXPECT_EQ(stored[i] - stored[i - 1] - 1, report.rowsLost);
    TableDef t = db.tableDefs()[QStringLiteral("CUSTOMERS")];
    EXPECT_EQ(t.recordCount(), stored.size());
    EXPECT_TRUE(t.indexes()[QStringLiteral("CUSTAG")].unique());
    EXPECT_EQ(t.fields()[QStringLiteral("CUSNO")].size(), 10);
    Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
    rs.setIndex(QStringLiteral("CUSTAG"));
    rs.seek(QStringLiteral("="), {Value(stored.last())});
    ASSERT_FALSE(rs.noMatch());
    const int tag = stored.last();
    EXPECT_EQ(rs[QStringLiteral("BALANCE")].value().kind(), FieldType::Currency);
    EXPECT_EQ(rs[QStringLiteral("BALANCE")].value().toString(), Value(Currency::fromScaled(tag * 12500)).toString());
    EXPECT_EQ(rs[QStringLiteral("OPENED")].value().toString(),
              Value(DateTime::fromDate(QDate(2024, 1, 1).addDays(tag))).toString());
    EXPECT_EQ(rs[QStringLiteral("NAME")].value().toString(),
              QStringLiteral("Customer %1").arg(tag, 3, 10, QLatin1Char('0')));
    // Bookmarks still name the rows they named, and new rows take new numbers.
    const QString mark = rs.bookmark();
    add(rs, {{"CUSTAG", 1000}});
    EXPECT_NE(rs.lastModified(), mark);
    w.close();
    EXPECT_FALSE(repairDatabase(file).damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RepairOfOneDamagedPage,
    ::testing::Values(DamageCase{"AnIndexPage", "CUSTOMERS", "NAME", false, false},
                      DamageCase{"TheFieldList", "_rt_fields", "", true, false},
                      DamageCase{"TheIndexList", "_rt_indexes", "", true, false},
                      DamageCase{"TheTableList", "_rt_tables", "", false, false},
                      DamageCase{"TheLayoutRecord", "_rt_meta", "", false, false},
                      DamageCase{"ADataPage", "CUSTOMERS", "", false, true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(DamagedFileTest, WithoutAReferenceLostFieldTypesAreReadFromTheValues)
{
    damage(QStringLiteral("_rt_fields"));
    const RepairReport report = repairDatabase(file);
    EXPECT_EQ(report.rowsLost, 0);
    EXPECT_TRUE(report.message.contains(QStringLiteral("taken from its values"))) << report.message.toStdString();
    Workspace w = Workspace::create(QStringLiteral("wksREPAIRED"));
    Database db = w.openDatabase(file);
    Fields f = db.tableDefs()[QStringLiteral("CUSTOMERS")].fields();
    EXPECT_EQ(f[QStringLiteral("CUSTAG")].type(), FieldType::Long);
    EXPECT_EQ(f[QStringLiteral("NAME")].type(), FieldType::Text);
    EXPECT_EQ(f[QStringLiteral("OPENED")].type(), FieldType::Date);
    EXPECT_EQ(f[QStringLiteral("NOTE")].type(), FieldType::Text);
    EXPECT_GE(f[QStringLiteral("NOTE")].size(), 150);
    EXPECT_EQ(tags(db, QStringLiteral("NAME")).size(), kCustomers);
    w.close();
}

// PARTS numbers its fields with a gap (a field dropped once); TAG, a number, has a unique index,
// and every NAME is the same. With the field list lost, each index is rebuilt over its own field.
TEST_F(DamagedFileTest, ALostFieldListKeepsEachIndexOverItsOwnField)
{
    {
        Database db = ws.openDatabase(file);
        TableDef t = addTable(db, QStringLiteral("PARTS"),
                              {{"CODE", FieldType::Text, 10},
                               {"GONE", FieldType::Text, 10},
                               {"TAG", FieldType::Long},
                               {"NAME", FieldType::Text, 20}},
                              {{QStringLiteral("TAG"), {QStringLiteral("TAG")}}}, true);
        t.fields().remove(QStringLiteral("GONE"));
        Recordset rs = db.openRecordset(QStringLiteral("PARTS"));
        for (int i = 1; i <= 5; ++i)
            add(rs, {{"CODE", QStringLiteral("P%1").arg(i)}, {"TAG", 10 * i}, {"NAME", "same"}});
    }
    ws.close();
    damage(QStringLiteral("_rt_fields"));
    const std::optional<Error> failed = failureOf([&] { EXPECT_EQ(repairDatabase(file).rowsLost, 0); });
    ASSERT_FALSE(failed) << failed->description.toStdString();

    Workspace w = Workspace::create(QStringLiteral("wksREPAIRED"));
    Database db = w.openDatabase(file);
    EXPECT_EQ(inOrder(db, QStringLiteral("PARTS"), QStringLiteral("TAG"), QStringLiteral("CODE")),
              QStringList({QStringLiteral("1:P1"), QStringLiteral("2:P2"), QStringLiteral("3:P3"),
                           QStringLiteral("4:P4"), QStringLiteral("5:P5")}));
    Recordset rs = db.openRecordset(QStringLiteral("PARTS"));
    rs.setIndex(QStringLiteral("TAG"));
    rs.seek(QStringLiteral("="), {Value(30)});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs[QStringLiteral("CODE")].value().toString(), QStringLiteral("P3"));
    EXPECT_EQ(errorOf([&] { add(rs, {{"CODE", "P6"}, {"TAG", 30}, {"NAME", "other"}}); }), errc::Duplicate);
    w.close();
}

// With the table list lost and the last rows of a table on a damaged page, nothing tells the
// highest row number given: new rows take numbers beyond those the lost rows may have had.
TEST_F(DamagedFileTest, NewRowsTakeNoNumberALostRowMayHaveHad)
{
    damage(QStringLiteral("CUSTOMERS"), QString(), Leaf::Last);
    damage(QStringLiteral("_rt_tables"));
    repairDatabase(file);
    Workspace w = Workspace::create(QStringLiteral("wksREPAIRED"));
    Database db = w.openDatabase(file);
    const QList<int> stored = tags(db);
    ASSERT_FALSE(stored.isEmpty());
    ASSERT_LT(stored.last(), kCustomers);
    Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
    add(rs, {{"CUSTAG", 1000}});
    EXPECT_GT(rs.lastModified().toLongLong(), kCustomers);
    w.close();
}

// A file of the layout before is converted at its open, which is a commit: damage met on the
// way is named and marked as any damage is, and leaves the file as it was; a file marked damaged
// takes no conversion and reads as it is.
TEST_F(DamagedFileTest, AFileOfTheLayoutBeforeIsNotConvertedOverDamage)
{
    makeLayoutBefore();
    damage(QStringLiteral("_rt_fields"));
    const std::optional<Error> open = failureOf([&] { ws.openDatabase(file); });
    ASSERT_TRUE(open);
    EXPECT_EQ(open->number, errc::Corrupt);
    EXPECT_TRUE(open->description.contains(file)) << open->description.toStdString();
    EXPECT_TRUE(open->description.contains(QStringLiteral("\"Repair and compact\""))) << open->description.toStdString();
    EXPECT_TRUE(isDamaged(file));
    EXPECT_EQ(layout(), QStringLiteral("rigtally-db 5"));
    ws.close();

    // marked damaged before it was of the layout before
    file = build(QStringLiteral("MARKED.mdb"), kCustomers);
    damage(QStringLiteral("CUSTOMERS"));
    Workspace w = Workspace::create(QStringLiteral("wksMARKED"));
    EXPECT_EQ(errorOf([&] { tags(w.openDatabase(file)); }), errc::Corrupt);
    w.close();
    closeIdleSessions();
    makeLayoutBefore();
    w = Workspace::create(QStringLiteral("wksMARKED"));
    Recordset notes = w.openDatabase(file).openRecordset(QStringLiteral("NOTES"));
    EXPECT_EQ(notes.recordCount(), 1);
    EXPECT_EQ(errorOf([&] { add(notes, {{"LINE", "after"}}); }), errc::Corrupt);
    w.close();
    EXPECT_EQ(layout(), QStringLiteral("rigtally-db 5"));
}

// The damaged file is on disk under its kept name before the repaired file takes the database's
// name, also where the folder takes no second name for a file; a journal beside it goes with
// it, and comes back when the repaired file cannot take the name.
TEST_F(DamagedFileTest, TheDamagedFileIsKeptOnDiskBeforeTheRepairedFileTakesItsName)
{
    const QByteArray damaged = damage(QStringLiteral("CUSTOMERS"));
    const QString journal = file + QStringLiteral("-journal");
    {
        // what a writer that died before writing its journal's header leaves
        QFile j(journal);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write(QByteArray(512, '\0'));
    }
    auto bytes = [](const QString& f) {
        QFile in(f);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    detail::keepDamagedCopiesByCopying(true);
    QStringList steps;
    bool spoil = true;   // the repaired file is gone when it is to take the name
    detail::traceFileSteps([&](int, const char* call, const char* f) {
        const QString name = QString::fromLocal8Bit(f);
        steps << QString::fromLatin1(call) + QLatin1Char(' ') + QFileInfo(name).fileName();
        if (spoil && QLatin1String(call) == QLatin1String("rename") && name.endsWith(QLatin1String(".repairing")))
            QFile::remove(name);
    });
    const std::optional<Error> swap = failureOf([&] { repairDatabase(file); });
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->number, errc::CannotOpenFile);
    EXPECT_TRUE(bytes(file) == damaged);
    EXPECT_TRUE(QFile::exists(journal));
    EXPECT_TRUE(damagedCopies().isEmpty()) << damagedCopies().join(u' ').toStdString();

    spoil = false;
    steps.clear();
    const RepairReport report = repairDatabase(file);
    detail::traceFileSteps({});
    detail::keepDamagedCopiesByCopying(false);
    ASSERT_TRUE(report.damaged);
    const QString copy = QFileInfo(report.damagedCopy).fileName();
    const QString folder = QFileInfo(QFileInfo(file).absolutePath()).fileName();
    const qsizetype swapAt = steps.indexOf(QStringLiteral("rename .SITE.mdb.repairing"));
    ASSERT_GE(swapAt, 0) << steps.join(u',').toStdString();
    for (const QString& before : {QStringLiteral("write ") + copy, QStringLiteral("sync ") + copy,
                                  QStringLiteral("rename SITE.mdb-journal"), QStringLiteral("sync ") + folder}) {
        const qsizetype at = steps.indexOf(before);
        EXPECT_TRUE(at >= 0 && at < swapAt) << before.toStdString() << " in " << steps.join(u',').toStdString();
    }
    EXPECT_TRUE(bytes(report.damagedCopy) == damaged);
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_TRUE(QFile::exists(report.damagedCopy + QStringLiteral("-journal")));
    EXPECT_FALSE(repairDatabase(file).damaged);
}

// SQLite's varint, as its file format writes it.
QByteArray varint(std::uint64_t v)
{
    QByteArray out;
    out.prepend(char(v & 0x7f));
    for (v >>= 7; v; v >>= 7) out.prepend(char(0x80 | (v & 0x7f)));
    return out;
}

std::uint64_t readVarint(const QByteArray& b, int& at)
{
    std::uint64_t v = 0;
    for (int k = 0; k < 9; ++k) {
        const auto c = std::uint8_t(b[at++]);
        if (k == 8) return (v << 8) | c;
        v = (v << 7) | (c & 0x7f);
        if (c < 0x80) break;
    }
    return v;
}

// Makes the stored row `rid` of `table` (whose last column is text running on to an overflow
// page) claim a last value of a billion bytes, more than SQLite lets any value be: what damage
// to a cell's lengths looks like ("string or blob too big"). False when the row was not found.
bool claimTooBig(const QString& file, const QString& table, std::int64_t rid)
{
    const Pages pages = leafPages(file, table);
    QFile f(file);
    if (pages.leaves.isEmpty() || !f.open(QIODevice::ReadWrite)) return false;
    for (int page : pages.leaves) {
        const qint64 base = qint64(page - 1) * pages.size;
        f.seek(base);
        QByteArray p = f.read(pages.size);
        const int head = page == 1 ? 100 : 0;
        const int cells = (std::uint8_t(p[head + 3]) << 8) | std::uint8_t(p[head + 4]);
        for (int c = 0; c < cells; ++c) {
            const int cell = (std::uint8_t(p[head + 8 + 2 * c]) << 8) | std::uint8_t(p[head + 9 + 2 * c]);
            int at = cell;
            readVarint(p, at);
            if (std::int64_t(readVarint(p, at)) != rid) continue;
            const int header = at;
            const int end = header + int(readVarint(p, at));
            QList<std::uint64_t> types;
            while (at < end) types << readVarint(p, at);
            std::uint64_t before = 0;   // bytes of the values before the last
            for (qsizetype i = 0; i + 1 < types.size(); ++i) {
                const std::uint64_t t = types[i];
                static const int sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
                before += t >= 12 ? (t - 12) / 2 : sizes[t];
            }
            constexpr std::uint64_t kLength = 1'000'000'001;
            types.last() = 2 * kLength + 13;
            QByteArray body;
            for (std::uint64_t t : types) body += varint(t);
            const QByteArray record = varint(std::uint64_t(body.size()) + 1) + body;
            const QByteArray start = varint(std::uint64_t(record.size()) + before + kLength) +
                                     varint(std::uint64_t(rid)) + record;
            p.replace(cell, start.size(), start);
            f.seek(base);
            f.write(p);
            return true;
        }
    }
    return false;
}

struct ReadFailureCase {
    const char* name;
    // damages the file open in a session, between its reads
    std::function<void(const QString& file)> damage;
    bool repairable;   // the file still opens as a database
};

class DamageMetWhileReading : public DamagedFileTest, public ::testing::WithParamInterface<ReadFailureCase> {};

// Failures other than a malformed page that only damage explains are damage too: the file is
// marked, refuses writes, the windows hear of it, and the repair goes past them.
TEST_P(DamageMetWhileReading, MarksTheFileDamagedAndTheRepairGoesPast)
{
    const ReadFailureCase c = GetParam();
    Database db = ws.openDatabase(file);
    addTable(db, QStringLiteral("LOG"), {{"LINE", FieldType::Memo}});
    Recordset log = db.openRecordset(QStringLiteral("LOG"));
    for (int i = 1; i <= 5; ++i) add(log, {{"LINE", QString(i == 3 ? 6000 : 100, QLatin1Char('a' + i))}});
    ws.close();
    closeIdleSessions();
    takeDamageNotices();

    Workspace w = Workspace::create(QStringLiteral("wksREAD"));
    Database open = w.openDatabase(file);
    Recordset again = open.openRecordset(QStringLiteral("NOTES"));
    ASSERT_EQ(again.recordCount(), 1);
    c.damage(file);
    const std::optional<Error> walk = failureOf([&] {
        Recordset rs = open.openRecordset(QStringLiteral("LOG"));
        for (; !rs.eof(); rs.moveNext()) rs[QStringLiteral("LINE")].value();
    });
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->number, errc::Corrupt) << walk->description.toStdString();
    EXPECT_TRUE(walk->description.contains(file)) << walk->description.toStdString();
    EXPECT_TRUE(isDamaged(file));
    EXPECT_EQ(errorOf([&] { add(again, {{"LINE", "after"}}); }), errc::Corrupt);
    const QList<DamageNotice> notices = takeDamageNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].description.contains(QStringLiteral("\"Repair and compact\"")));
    w.close();
    closeIdleSessions();
    if (!c.repairable) return;

    const std::optional<Error> failed = failureOf([&] {
        const RepairReport report = repairDatabase(file);
        EXPECT_TRUE(report.damaged);
        EXPECT_EQ(report.rowsKept, kCustomers + 1 + 4) << report.message.toStdString();
    });
    ASSERT_FALSE(failed) << failed->description.toStdString();
    EXPECT_FALSE(isDamaged(file));
    Workspace after = Workspace::create(QStringLiteral("wksAFTER"));
    Recordset repaired = after.openDatabase(file).openRecordset(QStringLiteral("LOG"));
    EXPECT_EQ(repaired.recordCount(), 4);
    add(repaired, {{"LINE", "after the repair"}});
    after.close();
}

INSTANTIATE_TEST_SUITE_P(Failures, DamageMetWhileReading,
                         ::testing::Values(ReadFailureCase{
                             "AStoredLengthTooBig",
                             [](const QString& file) { ASSERT_TRUE(claimTooBig(file, QStringLiteral("LOG"), 3)); }, true}),
                         [](const ::testing::TestParamInfo<ReadFailureCase>& info) {
                             return std::string(info.param.name);
                         });

// The row numbers of a table that the stock sqlite3 tool's dump of the file reads.
QSet<qint64> dumpedRows(const QString& file, const QString& table)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    EXPECT_FALSE(tool.isEmpty()) << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    QProcess p;
    p.start(tool, {QStringLiteral("-readonly"), file, QStringLiteral(".dump")});
    EXPECT_TRUE(p.waitForFinished(rt::test::kHelperWaitMs));
    const QRegularExpression insert(QStringLiteral("^INSERT INTO \"?%1\"? VALUES\\((-?\\d+),").arg(table));
    QSet<qint64> rows;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (const auto m = insert.match(QString::fromUtf8(line)); m.hasMatch()) rows.insert(m.captured(1).toLongLong());
    return rows;
}

// Writes `bytes` over the file at `at`; a negative `at` counts from the start of the middle leaf
// of CUSTOMERS' rows.
bool overwrite(const QString& file, qint64 at, const QByteArray& bytes)
{
    if (at < 0) {
        const Pages pages = leafPages(file, QStringLiteral("CUSTOMERS"));
        if (pages.leaves.isEmpty()) return false;
        at = qint64(pages.leaves.at(pages.leaves.size() / 2) - 1) * pages.size - at - 1;
    }
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(bytes) == bytes.size();
}

QByteArray noise(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray b(size, '\0');
    for (char& c : b) c = char(random() & 0xff);
    return b;
}

struct MetDamageCase {
    const char* name;
    std::function<void(const QString& file)> damage;
    bool whileOpen;   // put into the file while a session has it open and has read from it
    bool readable;    // the tool reads rows of it: the repair rebuilds it
};
void PrintTo(const MetDamageCase& c, std::ostream* os) { *os << c.name; }

class DamageToTheWholeFile : public DamagedFileTest, public ::testing::WithParamInterface<MetDamageCase> {};

// Damage met at an open or a read marks the file, which then takes no write, and the repair keeps
// every row that the sqlite3 tool's dump still reads from it.
TEST_P(DamageToTheWholeFile, IsMarkedRefusesWritesAndTheRepairKeepsEveryRowTheToolReads)
{
    const MetDamageCase c = GetParam();
    takeDamageNotices();
    Workspace w = Workspace::create(QStringLiteral("wksMET"));
    std::optional<Database> open;
    if (c.whileOpen) {
        open = w.openDatabase(file);
        ASSERT_EQ(open->openRecordset(QStringLiteral("NOTES")).recordCount(), 1);
    }
    c.damage(file);
    const std::optional<Error> met = failureOf([&] {
        if (!open) open = w.openDatabase(file);
        tags(*open);
    });
    ASSERT_TRUE(met);
    EXPECT_EQ(met->number, errc::Corrupt) << met->description.toStdString();
    EXPECT_TRUE(isDamaged(file));
    EXPECT_EQ(takeDamageNotices().size(), 1);
    EXPECT_EQ(errorOf([&] {
                  Workspace other = Workspace::create(QStringLiteral("wksWRITE"));
                  Recordset notes = other.openDatabase(file).openRecordset(QStringLiteral("NOTES"));
                  add(notes, {{"LINE", "after"}});
              }),
              errc::Corrupt);
    w.close();
    closeIdleSessions();

    const QSet<qint64> dumped = dumpedRows(file, QStringLiteral("CUSTOMERS"));
    const std::optional<Error> failed = failureOf([&] { EXPECT_TRUE(repairDatabase(file).damaged); });
    if (!c.readable) {
        // Nothing of it reads as a database: the repair leaves it as it is, marked.
        EXPECT_TRUE(dumped.isEmpty());
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->number, errc::UnrecognizedFormat) << failed->description.toStdString();
        EXPECT_TRUE(isDamaged(file));
        EXPECT_TRUE(damagedCopies().isEmpty());
        return;
    }
    ASSERT_FALSE(failed) << failed->description.toStdString();
    EXPECT_FALSE(dumped.isEmpty());
    EXPECT_FALSE(isDamaged(file));
    QSet<qint64> kept;
    for (const QString& rid : plain(file, QStringLiteral("SELECT _rt_rid FROM CUSTOMERS")).split(QLatin1Char('\n')))
        kept.insert(rid.toLongLong());
    QList<qint64> lost;
    for (qint64 rid : dumped)
        if (!kept.contains(rid)) lost << rid;
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of the " << dumped.size() << " rows the tool reads were lost";
    Workspace after = Workspace::create(QStringLiteral("wksAFTER"));
    Recordset notes = after.openDatabase(file).openRecordset(QStringLiteral("NOTES"));
    add(notes, {{"LINE", "after the repair"}});
    after.close();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DamageToTheWholeFile,
    ::testing::Values(
        MetDamageCase{"RandomBytesInsideADataPage",
                      [](const QString& file) { ASSERT_TRUE(overwrite(file, -1 - 1152, noise(64, 1152))); }, false, true},
        MetDamageCase{"AFileCutToHalf",
                      [](const QString& file) { ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() / 2)); }, false,
                      true},
        MetDamageCase{"TheFileHeaderWhileOpen",
                      [](const QString& file) { ASSERT_TRUE(overwrite(file, 0, QByteArray(512, 'x'))); }, true, false}),
    [](const ::testing::TestParamInfo<MetDamageCase>& info) { return std::string(info.param.name); });

// The mark is the file's, whatever path reached it, and goes once a sound copy is put over the
// damaged file in place (a backup restored), not before.
TEST_F(DamagedFileTest, TheMarkHoldsForTheFileThroughALinkedFolderUntilASoundCopyIsPutOverIt)
{
    const QString backup = path(QStringLiteral("BACKUP.mdb"));
    ASSERT_TRUE(QFile::copy(file, backup));
    const QString linked = dir.path() + QStringLiteral("-linked");
    ASSERT_TRUE(QFile::link(dir.path(), linked));
    const QString other = linked + QStringLiteral("/SITE.mdb");
    damage(QStringLiteral("CUSTOMERS"));
    EXPECT_EQ(errorOf([&] { tags(ws.openDatabase(file)); }), errc::Corrupt);
    ws.close();
    closeIdleSessions();
    EXPECT_TRUE(isDamaged(other));
    Workspace w = Workspace::create(QStringLiteral("wksLINKED"));
    Recordset notes = w.openDatabase(other).openRecordset(QStringLiteral("NOTES"));
    EXPECT_EQ(errorOf([&] { add(notes, {{"LINE", "through the link"}}); }), errc::Corrupt);
    w.beginTrans();
    EXPECT_EQ(errorOf([&] { add(notes, {{"LINE", "in a transaction"}}); }), errc::Corrupt);
    w.rollback();
    w.close();
    closeIdleSessions();

    // changed by another hand and still damaged: still refused
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(30), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(isDamaged(file));
    // the backup written over it, the file keeping its identity
    const detail::Store::FileId before = detail::Store::identify(file);
    {
        QFile from(backup), to(file);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        ASSERT_TRUE(to.open(QIODevice::ReadWrite | QIODevice::Truncate));
        to.write(from.readAll());
    }
    ASSERT_EQ(detail::Store::identify(file), before);
    EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_FALSE(isDamaged(other));
    Workspace restored = Workspace::create(QStringLiteral("wksRESTORED"));
    Recordset again = restored.openDatabase(other).openRecordset(QStringLiteral("NOTES"));
    EXPECT_EQ(errorOf([&] { add(again, {{"LINE", "after the restore"}}); }), 0);
    EXPECT_EQ(again.recordCount(), 2);
    restored.close();
    QFile::remove(linked);
}

// Rows that repeat a unique key (a key damaged into another row's) do not stop the repair: the
// first stays, the others are left out, and the message says how many.
TEST_F(DamagedFileTest, ARowRepeatingAUniqueKeyIsLeftOutAndTheRepairGoesOn)
{
    const QString uniques = plain(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND "
                                                       "tbl_name='CUSTOMERS' AND sql LIKE 'CREATE UNIQUE%'"));
    ASSERT_FALSE(uniques.isEmpty());
    for (const QString& name : uniques.split(QLatin1Char('\n')))
        ASSERT_EQ(plain(file, QStringLiteral("DROP INDEX \"%1\"").arg(name)), QString());
    ASSERT_EQ(plain(file, QStringLiteral("UPDATE CUSTOMERS SET CUSTAG=1 WHERE CUSTAG IN (2, 3)")), QString());
    // rows without a tag repeat no key, as the index that refuses equal keys has it
    ASSERT_EQ(plain(file, QStringLiteral("UPDATE CUSTOMERS SET CUSTAG=NULL WHERE CUSTAG BETWEEN 10 AND 12")), QString());
    damage(QStringLiteral("NOTES"));
    const RepairReport report = repairDatabase(file);
    EXPECT_TRUE(report.damaged);
    EXPECT_TRUE(report.message.contains(QStringLiteral("2 rows that repeated a unique key or a row read before were "
                                                       "left out, the first of each kept (CUSTOMERS 2).")))
        << report.message.toStdString();
    Workspace w = Workspace::create(QStringLiteral("wksREPAIRED"));
    const QList<int> stored = tags(w.openDatabase(file), QStringLiteral("CUSTAG"));
    EXPECT_EQ(stored.count(1), 1);
    EXPECT_EQ(stored.count(0), 3);   // the Null tags
    EXPECT_EQ(stored.size(), kCustomers - 2);
    EXPECT_EQ(report.rowsKept, kCustomers - 2);
    w.close();
}

// A sound file whose rows repeat a unique key in their values while their stored order keys do
// not (one bit of a stored tag damaged into another row's: SQLite's check finds nothing) is
// rebuilt as a damaged one is: the first of the rows stays, the message says how many were left
// out and from which table, rows without a tag stay, and the file is kept beside it.
TEST_F(DamagedFileTest, ASoundFileWhoseRowsRepeatAUniqueKeyIsRebuiltKeepingTheFirst)
{
    ASSERT_EQ(plain(file, QStringLiteral("UPDATE CUSTOMERS SET CUSTAG=NULL WHERE CUSTAG BETWEEN 10 AND 12")), QString());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE CUSTOMERS SET CUSTAG=2 WHERE CUSTAG=3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    const RepairReport report = repairDatabase(file);
    EXPECT_TRUE(report.damaged);
    EXPECT_TRUE(report.message.contains(QStringLiteral("1 rows that repeated a unique key or a row read before were "
                                                       "left out, the first of each kept (CUSTOMERS 1).")))
        << report.message.toStdString();
    EXPECT_EQ(damagedCopies().size(), 1);
    Workspace w = Workspace::create(QStringLiteral("wksREPAIRED"));
    const QList<int> stored = tags(w.openDatabase(file), QStringLiteral("CUSTAG"));
    EXPECT_EQ(stored.count(2), 1);
    EXPECT_EQ(stored.count(0), 3);
    EXPECT_EQ(stored.size(), kCustomers - 1);
    EXPECT_EQ(report.rowsKept, kCustomers - 1 + 1);   // and the note
    w.close();
}

// One damaged bit in the text of a table's definition in SQLite's list of tables: INTEGER read as
// INUEGER, so that the row id is no longer the row number and every read of the table by the row
// number finds one row; or in a trigger that other tools' writes run. Either marks the file
// damaged at its open, with the message every window shows, and the repair rebuilds it from the
// catalogue, reading the rows by SQLite's own row number: every row the sqlite3 tool reads stays,
// under its number.
TEST_F(DamagedFileTest, ADamagedBitInTheTextOfADefinitionMarksTheFileAndTheRepairKeepsEveryRow)
{
    const struct {
        const char* what;
        const char* text;   // the text damaged, and the letter in it that loses or gains a bit
        const char* letter;
        char bit;
    } cases[] = {
        {"the row id", "CREATE TABLE \"CUSTOMERS\"(\"_rt_rid\" INTEGER PRIMARY KEY", "INTEGER", 0x01},
        {"a trigger that sets order keys",
         "UPDATE OR IGNORE \"CUSTOMERS\" SET \"_rt_k1\"=", "CUSTOMERS\" SET", 0x02},
        // BALANCE read as BAMANCE: SQLite would take the engine's "BALANCE" for a text
        {"a field's name", "\"NAME\", \"BALANCE\"", "BALANCE", 0x01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        file = build(QStringLiteral("FLIP%1.mdb").arg(int(&c - cases)), kCustomers);
        const QStringList bookmarks =
            plain(file, QStringLiteral("SELECT \"_rt_rid\" FROM \"CUSTOMERS\" ORDER BY 1")).split(QLatin1Char('\n'));
        const QString balances = plain(file, QStringLiteral("SELECT group_concat(\"BALANCE\") FROM \"CUSTOMERS\""));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray all = f.readAll();
            const QByteArray text(c.text);
            const qsizetype at = all.indexOf(text);
            ASSERT_GE(at, 0);
            all[at + text.indexOf(c.letter) + 2] ^= c.bit;
            f.seek(0);
            f.write(all);
        }
        EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"CUSTOMERS\"")), QString::number(kCustomers));

        Workspace w = Workspace::create(QStringLiteral("wksFLIPPED"));
        Database db = w.openDatabase(file);
        const std::optional<Error> read = failureOf([&] { tags(db); });
        ASSERT_TRUE(read) << "the table was read";
        EXPECT_EQ(read->number, errc::Corrupt);
        EXPECT_TRUE(read->description.contains(file) && read->description.contains(QStringLiteral("\"Repair and compact\"")))
            << read->description.toStdString();
        EXPECT_TRUE(isDamaged(file));
        w.close();

        const RepairReport report = repairDatabase(file);
        EXPECT_TRUE(report.damaged);
        EXPECT_EQ(report.rowsLost, 0);
        EXPECT_EQ(report.rowsKept, kCustomers + 1);
        EXPECT_FALSE(isDamaged(file));
        Workspace again = Workspace::create(QStringLiteral("wksREPAIRED"));
        Database back = again.openDatabase(file);
        EXPECT_EQ(tags(back).size(), kCustomers);
        EXPECT_EQ(tags(back, QStringLiteral("CUSTAG")).size(), kCustomers);
        Recordset rs = back.openRecordset(QStringLiteral("CUSTOMERS"));
        rs.addNew();
        rs[QStringLiteral("BALANCE")].setValue(Currency::fromScaled(5));
        rs.cancelUpdate();
        again.close();
        closeIdleSessions();
        EXPECT_EQ(plain(file, QStringLiteral("SELECT \"_rt_rid\" FROM \"CUSTOMERS\" ORDER BY 1")).split(QLatin1Char('\n')),
                  bookmarks);
        EXPECT_EQ(plain(file, QStringLiteral("SELECT group_concat(\"BALANCE\") FROM \"CUSTOMERS\"")), balances);
        EXPECT_EQ(plain(file,
                        QStringLiteral("INSERT INTO \"CUSTOMERS\"(\"CUSTAG\") VALUES(1000);"
                                       "SELECT nrows FROM _rt_tables WHERE name='CUSTOMERS';"
                                       "SELECT count(*) FROM \"CUSTOMERS\" WHERE \"_rt_k1\"=1000")),
                  QStringLiteral("%1\n1").arg(kCustomers + 1));
    }
}

// The open's check of a table's text takes each catalogued name at its place, as SQLite's names
// compare: two names that traded places (two bytes: "CUSNO" and "BALANCE" read each other's
// values) and a bit of the catalogue's own text (every table made afterwards would count one row
// too many) are damage; another tool's RENAME COLUMN "NAME" TO "name" is the same column, no damage.
TEST_F(DamagedFileTest, TheOpenTakesEachNameAtItsPlaceInEitherCaseAndChecksTheCataloguesOwnText)
{
    auto flipped = [&](const QString& name, const QByteArray& from, const QByteArray& to) {
        const QString f = build(name, 20);
        QFile file(f);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray all = file.readAll();
        const qsizetype at = all.indexOf(from);
        EXPECT_GE(at, 0) << from.constData();
        all.replace(at, from.size(), to);
        file.seek(0);
        file.write(all);
        return f;
    };
    const struct {
        const char* what;
        QByteArray from, to;
    } cases[] = {
        {"two names traded", "\"CUSNO\", \"NAME\"", "\"NAME\", \"CUSNO\""},
        {"a default of the catalogue", "nrows INTEGER NOT NULL DEFAULT 0", "nrows INTEGER NOT NULL DEFAULT 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString f = flipped(QStringLiteral("SWAP%1.mdb").arg(int(&c - cases)), c.from, c.to);
        EXPECT_EQ(plain(f, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        Workspace w = Workspace::create(QStringLiteral("wksSWAPPED"));
        const std::optional<Error> opened = failureOf([&] { tags(w.openDatabase(f)); });
        ASSERT_TRUE(opened) << "read as sound";
        EXPECT_EQ(opened->number, errc::Corrupt);
        EXPECT_TRUE(isDamaged(f));
        w.close();
    }
    // another tool's rename to the same name in other letters
    const QString f = build(QStringLiteral("RENAMED.mdb"), 20);
    EXPECT_EQ(plain(f, QStringLiteral("ALTER TABLE \"CUSTOMERS\" RENAME COLUMN \"NAME\" TO \"name\"")), QString());
    Workspace w = Workspace::create(QStringLiteral("wksRENAMED"));
    Database db = w.openDatabase(f);
    EXPECT_EQ(tags(db, QStringLiteral("NAME")).size(), 20);
    Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
    rs.edit();
    rs[QStringLiteral("NAME")].setValue(QStringLiteral("Renamed"));
    rs.update();
    EXPECT_EQ(rs[QStringLiteral("NAME")].value(), Value("Renamed"));
    EXPECT_FALSE(isDamaged(f));
    w.close();
}

// Every value of CUSTOMERS in the order of its tags, as another tool reads them.
const QString kEveryValue = QStringLiteral(
    "SELECT group_concat(\"CUSTAG\"||'|'||\"CUSNO\"||'|'||\"NAME\"||'|'||\"BALANCE\"||'|'||\"OPENED\"||'|'||\"NOTE\", ';') "
    "FROM (SELECT * FROM \"CUSTOMERS\" ORDER BY \"CUSTAG\")");

// Replaces the first `from` of the file's bytes with `to`, of the same length.
bool replaceInFile(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray all = file.readAll();
    const qsizetype at = all.indexOf(from);
    if (at < 0 || from.size() != to.size()) return false;
    all.replace(at, from.size(), to);
    file.seek(0);
    return file.write(all) == all.size();
}

// Every customer read through the engine, field by field, by the index on `index` (stored order
// when empty): each row's values as one text, in the order met.
QStringList customersRead(const QString& path, const QString& index = QString())
{
    Workspace w = Workspace::create(QStringLiteral("wksREAD"));
    Database db = w.openDatabase(path);
    Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
    if (!index.isEmpty()) rs.setIndex(index);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const char* f : {"CUSTAG", "CUSNO", "NAME", "BALANCE", "OPENED", "NOTE"})
            values << rs[QString::fromLatin1(f)].value().toString();
        rows << values.join(QLatin1Char('|'));
    }
    w.close();
    closeIdleSessions();
    return rows;
}

// A table's text whose fields lost their places (a comma between two names turned blank, two
// names traded, a name damaged into another's), or that SQLite can no longer read (an extra
// comma, the closing parenthesis gone, a byte of the row id's text), is rebuilt by the repair from
// the catalogue by place: every field keeps its own values, every row its place on each index,
// none is lost, and the repair says no row was lost.
TEST_F(DamagedFileTest, TheRepairRebuildsATableWhoseTextLostItsFieldsPlacesByPlace)
{
    const struct {
        const char* what;
        QByteArray from, to;
    } cases[] = {
        {"a comma turned blank", "\"NAME\", \"BALANCE\"", "\"NAME\"  \"BALANCE\""},
        {"two names traded", "\"CUSNO\", \"NAME\"", "\"NAME\", \"CUSNO\""},
        // SQLite refuses the whole schema of a table that names one column twice
        {"a name damaged into another's", "\"NAME\", \"BALANCE\"", "\"NOTE\", \"BALANCE\""},
        {"an extra comma", "\"NAME\", \"BALANCE\"", "\"NAME\",,\"BALANCE\""},
        {"the closing parenthesis gone", "\"_rt_k3\")", "\"_rt_k3\" "},
        // SQLite reads the text up to the parenthesis: a table of its row id alone
        {"a parenthesis in the row id's text", "INTEGER PRIMARY KEY, \"CUSTAG\"", "INTEGER)PRIMARY KEY, \"CUSTAG\""},
        {"the comma after the row id gone", "PRIMARY KEY, \"CUSTAG\"", "PRIMARY KEY  \"CUSTAG\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString f = build(QStringLiteral("PLACES%1.mdb").arg(int(&c - cases)), 30);
        const QString before = plain(f, kEveryValue);
        const QStringList read = customersRead(f, QStringLiteral("CUSTAG"));
        ASSERT_TRUE(replaceInFile(f, c.from, c.to));
        EXPECT_NE(plain(f, kEveryValue), before);
        const RepairReport report = repairDatabase(f);
        EXPECT_TRUE(report.damaged);
        EXPECT_EQ(report.rowsLost, 0);
        EXPECT_TRUE(report.message.contains(QStringLiteral("Rows that could not be read: 0 of 31.")))
            << report.message.toStdString();
        EXPECT_EQ(plain(f, kEveryValue), before);
        EXPECT_EQ(customersRead(f, QStringLiteral("CUSTAG")), read);
        EXPECT_EQ(customersRead(f, QStringLiteral("NAME")).size(), 30);
        Workspace w = Workspace::create(QStringLiteral("wksPLACES"));
        Database db = w.openDatabase(f);
        Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
        rs.setIndex(QStringLiteral("CUSTAG"));
        rs.seek(QStringLiteral("="), {Value(7)});
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(rs[QStringLiteral("CUSNO")].value(), Value("C007"));
        EXPECT_EQ(rs[QStringLiteral("NAME")].value(), Value("Customer 007"));
        EXPECT_EQ(rs[QStringLiteral("BALANCE")].value(), Value(Currency::fromScaled(7 * 12500)));
        EXPECT_EQ(rs[QStringLiteral("OPENED")].value(), Value(DateTime::fromDate(QDate(2024, 1, 1).addDays(7))));
        EXPECT_FALSE(isDamaged(f));
        w.close();
        closeIdleSessions();
    }
}

// A damaged row of the catalogue (a Text field's size set to 1, two fields' kinds traded, a
// field's name changed) disagrees with the table's own text and triggers: the repair takes the
// side that reads the stored values as they read before, the program's definitions (the
// reference) deciding, so that every field keeps its name, kind and size and every value reads.
TEST_F(DamagedFileTest, ADamagedCatalogueRowLosesToTheTablesTextAndTheProgramsDefinitions)
{
    const QString reference = build(QStringLiteral("REFERENCE.mdb"), 0);
    const struct {
        const char* what;
        const char* sql;
        bool withReference;
    } cases[] = {
        {"a size set to 1", "UPDATE _rt_fields SET size=1 WHERE name='NAME'", true},
        {"a size set to 1, no reference", "UPDATE _rt_fields SET size=1 WHERE name='NAME'", false},
        {"two kinds traded",
         "UPDATE _rt_fields SET type=(SELECT sum(type) FROM _rt_fields WHERE name IN ('CUSTAG','CUSNO'))-type "
         "WHERE name IN ('CUSTAG','CUSNO')",
         true},
        {"a name changed", "UPDATE _rt_fields SET name='NAMF' WHERE name='NAME'", true},
        {"a name changed, no reference", "UPDATE _rt_fields SET name='NAMF' WHERE name='NAME'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString f = build(QStringLiteral("CATROW%1.mdb").arg(int(&c - cases)), 30);
        const QString before = plain(f, kEveryValue);
        const QStringList read = customersRead(f, QStringLiteral("CUSTAG"));
        ASSERT_EQ(plain(f, QString::fromLatin1(c.sql)), QString());
        const RepairReport report = repairDatabase(f, c.withReference ? reference : QString());
        EXPECT_TRUE(report.damaged);
        EXPECT_EQ(report.rowsLost, 0) << report.message.toStdString();
        EXPECT_TRUE(report.unreadable.isEmpty()) << report.message.toStdString();
        EXPECT_EQ(plain(f, kEveryValue), before);
        EXPECT_EQ(customersRead(f, QStringLiteral("CUSTAG")), read);
        Workspace w = Workspace::create(QStringLiteral("wksCATROW"));
        TableDef t = w.openDatabase(f).tableDefs()[QStringLiteral("CUSTOMERS")];
        EXPECT_EQ(t.fields()[QStringLiteral("NAME")].size(), 40);
        EXPECT_EQ(t.fields()[QStringLiteral("CUSNO")].type(), FieldType::Text);
        EXPECT_EQ(t.fields()[QStringLiteral("CUSTAG")].type(), FieldType::Long);
        w.close();
        closeIdleSessions();
    }
}

// A real number in a whole-number field (another tool's, triggers off) is that cell's fault and
// costs no other row its place: a walk of the field's index meets every row exactly once, with
// the key left stale and after the repair, which lists the value.
TEST_F(DamagedFileTest, ARealInAWholeNumberFieldCostsNoOtherRowItsPlaceOnTheIndex)
{
    for (const int tag : {1, 5}) {
        SCOPED_TRACE(tag);
        const QString f = build(QStringLiteral("REAL%1.mdb").arg(tag), 5);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(f.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        const QByteArray sql = "UPDATE CUSTOMERS SET CUSTAG=3.7 WHERE CUSTAG=" + QByteArray::number(tag);
        ASSERT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        auto walked = [&] {
            Workspace w = Workspace::create(QStringLiteral("wksREAL"));
            Recordset rs = w.openDatabase(f).openRecordset(QStringLiteral("CUSTOMERS"));
            rs.setIndex(QStringLiteral("CUSTAG"));
            QStringList met;
            int faults = 0;
            for (int i = 0; !rs.eof() && i < 20; rs.moveNext(), ++i) {
                met << rs[QStringLiteral("CUSNO")].value().toString();
                faults += errorOf([&] { rs[QStringLiteral("CUSTAG")].value(); }) == errc::ConversionError;
            }
            w.close();
            closeIdleSessions();
            met.sort();
            return met.join(QLatin1Char(' ')) + QStringLiteral(" / %1").arg(faults);
        };
        const QString every = QStringLiteral("C001 C002 C003 C004 C005 / 1");
        EXPECT_EQ(walked(), every) << "with the key left stale";
        const RepairReport report = repairDatabase(f);
        EXPECT_EQ(walked(), every) << "after the repair";
        ASSERT_EQ(report.unreadable.size(), 1) << report.message.toStdString();
        EXPECT_EQ(report.unreadable.first().stored, QStringLiteral("3.7"));
    }
}

// A value another tool left with the triggers off that reads as another value of its kind (an
// empty text that reads as Null in an Integer or a Date, a real amount in a Currency, a date in the
// 'T' form, a Boolean's 5) is keyed by the repair as it reads, of a sound file as of a rebuilt one:
// after it every index walks each row once, both ways.
TEST_F(DamagedFileTest, AfterTheRepairEveryIndexWalksEachRowOnce)
{
    constexpr int kRows = 200;
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"N", "''"}, {"D", "''"}, {"C", "3.7"}, {"C", "'3.7'"}, {"D", "'2024-03-01T00:00:00'"}, {"F", "5"},
    };
    int made = 0;
    for (const auto& c : cases)
        for (const bool rebuilt : {false, true}) {
            SCOPED_TRACE(std::string(c.field) + "=" + c.value + (rebuilt ? ", rebuilt" : ", sound"));
            const QString f = path(QStringLiteral("WALKS%1.mdb").arg(++made));
            {
                Workspace w = Workspace::create(QStringLiteral("wksWALKS"));
                Database db = w.createDatabase(f);
                addTable(db, QStringLiteral("LINES"),
                         {{"TAG", FieldType::Long},
                          {"N", FieldType::Integer},
                          {"D", FieldType::Date},
                          {"C", FieldType::Currency},
                          {"F", FieldType::Boolean}},
                         {{QStringLiteral("N"), {QStringLiteral("N")}},
                          {QStringLiteral("D"), {QStringLiteral("D")}},
                          {QStringLiteral("C"), {QStringLiteral("C")}},
                          {QStringLiteral("F"), {QStringLiteral("F")}}});
                TableDef t = db.tableDefs()[QStringLiteral("LINES")];
                Index tag = t.createIndex(QStringLiteral("TAG"));
                tag.fields().append(tag.createField(QStringLiteral("TAG")));
                tag.setUnique(true);
                t.indexes().append(tag);
                Recordset rs = db.openRecordset(QStringLiteral("LINES"));
                w.beginTrans();
                for (int i = 1; i <= kRows; ++i)
                    add(rs, {{"TAG", i},
                             {"N", Value::integer(i)},
                             {"D", DateTime::fromDate(QDate(2024, 1, 1).addDays(i))},
                             {"C", Currency::fromScaled(i * 10000)},
                             {"F", i % 2 == 0}});
                w.commitTrans();
                w.close();
                closeIdleSessions();
            }
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open_v2(f.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
            // a repeated unique key makes the repair rebuild the file
            const QByteArray sql = QByteArray("UPDATE LINES SET ") + c.field + "=" + c.value + " WHERE TAG=100;" +
                                   (rebuilt ? "UPDATE LINES SET TAG=1 WHERE TAG=2;" : "");
            ASSERT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
            // each index's walk, forward and back: the tags met, as "rows met/of distinct"
            auto walks = [&] {
                QStringList out;
                Workspace w = Workspace::create(QStringLiteral("wksWALKS"));
                Recordset rs = w.openDatabase(f).openRecordset(QStringLiteral("LINES"));
                const int rows = int(rs.recordCount());
                // as a list reads them: a move then goes on from the values read
                auto readAll = [&] {
                    for (const char* field : {"N", "D", "C", "F"}) rs[QString::fromLatin1(field)].value();
                };
                for (const char* index : {"N", "D", "C", "F", "TAG"})
                    for (const bool back : {false, true}) {
                        rs.setIndex(QString::fromLatin1(index));
                        QList<std::int64_t> met;
                        if (back) rs.moveLast();
                        for (int i = 0; !(back ? rs.bof() : rs.eof()) && i < 3 * kRows; ++i) {
                            met << rs[QStringLiteral("TAG")].value().toLong();
                            readAll();
                            if (back) rs.movePrevious();
                            else rs.moveNext();
                        }
                        const int all = int(met.size());
                        std::sort(met.begin(), met.end());
                        met.erase(std::unique(met.begin(), met.end()), met.end());
                        out << QStringLiteral("%1%2 %3/%4 of %5")
                                   .arg(QLatin1String(index), back ? QStringLiteral(" back") : QString())
                                   .arg(all)
                                   .arg(met.size())
                                   .arg(rows);
                    }
                // and from the row of the value: the rows after it and before it, and itself
                rs.setIndex(QStringLiteral("TAG"));
                rs.seek(QStringLiteral("="), {Value::longValue(100)});
                const QString row = rs.bookmark();
                for (const char* index : {"N", "D", "C", "F"}) {
                    rs.setIndex(QString::fromLatin1(index));
                    int around = 1;
                    for (const bool back : {false, true}) {
                        rs.setBookmark(row);
                        readAll();
                        for (int i = 0; i < 3 * kRows; ++i) {
                            if (back) rs.movePrevious();
                            else rs.moveNext();
                            if (back ? rs.bof() : rs.eof()) break;
                            ++around;
                        }
                    }
                    out << QStringLiteral("%1 around %2 of %3").arg(QLatin1String(index)).arg(around).arg(rows);
                }
                w.close();
                closeIdleSessions();
                return out.join(QStringLiteral("; "));
            };
            auto once = [&](int rows) {
                QStringList out;
                for (const char* index : {"N", "D", "C", "F", "TAG"})
                    for (const bool back : {false, true})
                        out << QStringLiteral("%1%2 %3/%3 of %3")
                                   .arg(QLatin1String(index), back ? QStringLiteral(" back") : QString())
                                   .arg(rows);
                for (const char* index : {"N", "D", "C", "F"})
                    out << QStringLiteral("%1 around %2 of %2").arg(QLatin1String(index)).arg(rows);
                return out.join(QStringLiteral("; "));
            };
            const RepairReport report = repairDatabase(f);
            EXPECT_EQ(report.damaged, rebuilt) << report.message.toStdString();
            EXPECT_EQ(walks(), once(rebuilt ? kRows - 1 : kRows)) << "after the repair";
        }
}

// A table another tool renamed (ALTER TABLE ... RENAME TO) marks the file damaged at its open, and
// the repair brings it back under its own name with every row: by the number its triggers' and
// indexes' names keep, or where another tool dropped those too, by its columns, which are the
// fields of the catalogue's or the reference's table. A table the file holds under no name is
// named missing, its rows counted among those not read.
TEST_F(DamagedFileTest, ATableAnotherToolRenamedComesBackUnderItsOwnName)
{
    const QString reference = build(QStringLiteral("REFERENCE.mdb"), 0);
    enum Change { Renamed,
                  RenamedBare,
                  Dropped };
    const struct {
        Change change;
        bool withReference;
    } cases[] = {{Renamed, true}, {Renamed, false}, {RenamedBare, true}, {RenamedBare, false},
                 {Dropped, true}, {Dropped, false}};
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.change) * 2 + c.withReference);
        const QString f = build(QStringLiteral("RENAMED%1.mdb").arg(++made), kCustomers);
        QString sql = c.change == Dropped ? QStringLiteral("DROP TABLE CUSTOMERS;")
                                          : QStringLiteral("ALTER TABLE CUSTOMERS RENAME TO CUSTOMERS_OLD;");
        if (c.change == RenamedBare)
            for (const QString& line :
                 plain(f, QStringLiteral("SELECT type||' \"'||name||'\"' FROM sqlite_schema WHERE tbl_name='CUSTOMERS' "
                                         "AND type IN ('trigger','index') AND name LIKE '\\_rt\\_%' ESCAPE '\\'"))
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                sql += QStringLiteral("DROP ") + line + QLatin1Char(';');
        ASSERT_EQ(plain(f, sql), QString());
        {
            Workspace w = Workspace::create(QStringLiteral("wksRENAMED"));
            EXPECT_EQ(errorOf([&] { w.openDatabase(f).openRecordset(QStringLiteral("NOTES")).recordCount(); }),
                      errc::Corrupt);
            w.close();
            closeIdleSessions();
        }
        const RepairReport report = repairDatabase(f, c.withReference ? reference : QString());
        ASSERT_TRUE(report.damaged) << report.message.toStdString();
        Workspace w = Workspace::create(QStringLiteral("wksRENAMED"));
        Database db = w.openDatabase(f);
        if (c.change == Dropped) {
            EXPECT_EQ(report.missingTables, QStringList{QStringLiteral("CUSTOMERS")});
            EXPECT_EQ(report.rowsLost, kCustomers);
            EXPECT_TRUE(report.message.contains(QStringLiteral("Rows that could not be read: 300 of 301 (CUSTOMERS 300).")))
                << report.message.toStdString();
            EXPECT_TRUE(report.message.contains(QStringLiteral("Tables that could not be found in the file: CUSTOMERS.")))
                << report.message.toStdString();
            EXPECT_EQ(errorOf([&] { db.openRecordset(QStringLiteral("CUSTOMERS")); }), errc::TableNotFound);
        } else {
            EXPECT_TRUE(report.missingTables.isEmpty());
            EXPECT_EQ(report.rowsLost, 0);
            EXPECT_TRUE(report.message.contains(QStringLiteral("Rows that could not be read: 0 of 301.")))
                << report.message.toStdString();
            EXPECT_TRUE(report.message.contains(
                QStringLiteral("The table CUSTOMERS, found renamed CUSTOMERS_OLD, was rebuilt under its own name.")))
                << report.message.toStdString();
            QList<int> all;
            for (int i = 1; i <= kCustomers; ++i) all << i;
            EXPECT_EQ(tags(db, QStringLiteral("CUSTAG")), all);
            QList<int> byName = tags(db, QStringLiteral("NAME"));
            EXPECT_EQ(byName, all);
            Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
            rs.setIndex(QStringLiteral("CUSTAG"));
            rs.seek(QStringLiteral("="), {Value::longValue(7)});
            EXPECT_EQ(rs[QStringLiteral("BALANCE")].value(), Value(Currency::fromScaled(7 * 12500)));
        }
        EXPECT_EQ(plain(f, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='CUSTOMERS_OLD'")),
                  QStringLiteral("0"));
        EXPECT_EQ(db.openRecordset(QStringLiteral("NOTES")).recordCount(), 1);
        w.close();
        closeIdleSessions();
    }
}

// The repair of a file found damaged lists the values it keeps that cannot be read, as the
// repair of a sound file does; rows left out for repeating a unique key count among the rows lost.
TEST_F(DamagedFileTest, TheRepairOfADamagedFileListsItsUnreadableValuesAndCountsRowsLeftOut)
{
    const QString f = build(QStringLiteral("LISTED.mdb"), 3);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(f.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    // a text too long for its field, the second row's tag made the first's, and a trigger dropped
    ASSERT_EQ(sqlite3_exec(raw,
                           "UPDATE CUSTOMERS SET CUSNO='C0000000003' WHERE CUSTAG=3;"
                           "UPDATE CUSTOMERS SET CUSTAG=1 WHERE CUSTAG=2; DROP TRIGGER \"_rt_td1\"",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const RepairReport report = repairDatabase(f);
    EXPECT_TRUE(report.damaged);
    ASSERT_EQ(report.unreadable.size(), 1) << report.message.toStdString();
    EXPECT_EQ(report.unreadable.first().field, QStringLiteral("CUSNO"));
    EXPECT_TRUE(report.message.contains(QStringLiteral("1 values stored cannot be read as their fields' kinds")))
        << report.message.toStdString();
    EXPECT_EQ(report.rowsKept, 2 + 1);
    EXPECT_EQ(report.rowsLost, 1);
    EXPECT_TRUE(report.message.contains(QStringLiteral("Rows that could not be read: 1 of 4 (CUSTOMERS 1).")))
        << report.message.toStdString();
    EXPECT_TRUE(report.message.contains(QStringLiteral("1 rows that repeated a unique key or a row read before were "
                                                       "left out, the first of each kept (CUSTOMERS 1).")))
        << report.message.toStdString();
}

TEST_F(DamagedFileTest, ASoundFileIsRepairedInPlace)
{
    const RepairReport report = repairDatabase(file);
    EXPECT_FALSE(report.damaged);
    EXPECT_EQ(report.rowsLost, 0);
    EXPECT_TRUE(report.damagedCopy.isEmpty());
    EXPECT_TRUE(damagedCopies().isEmpty());
    EXPECT_TRUE(report.message.contains(file));
}

}   // namespace

TEST_F(DamagedFileTest, AnotherUsersLockMeetingThePageCheckMarksNothingDamaged)
{
    // The check of a sound file's pages before its first definition change meets another
    // process's commit, which waited for this batch's pin and holds the file the moment the pin
    // goes: a lock, not damage; the change goes through once the commit is done.
    closeIdleSessions();   // a fresh session, whose files were never checked
    Workspace w = Workspace::create(QStringLiteral("wksDEFINE"));
    Database db = w.openDatabase(file);
    detail::setReadHold(60'000);
    w.beginReads();
    Recordset rs = db.openRecordset(QStringLiteral("CUSTOMERS"));
    ASSERT_FALSE(rs.eof());
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(tool.isEmpty()) << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    QProcess other;
    other.start(tool, {QStringLiteral("-cmd"), QStringLiteral(".timeout 20000"), file,
                       QStringLiteral("BEGIN IMMEDIATE; UPDATE _rt_meta SET v=v WHERE k='catver'; COMMIT;")});
    bool waiting = false;   // its commit keeps other processes' new readers out while it waits for the pin
    for (int i = 0; i < 500 && !waiting; ++i) {
        QProcess probe;
        probe.start(tool, {file, QStringLiteral("SELECT count(*) FROM _rt_meta")});
        waiting = probe.waitForFinished(rt::test::kHelperWaitMs) && probe.exitCode() != 0;
        if (!waiting) QThread::msleep(10);
    }
    ASSERT_TRUE(waiting);
    detail::setLockWait(0);
    const std::optional<Error> met = failureOf([&] {
        addTable(db, QStringLiteral("EXTRA"), {{"X", FieldType::Long}});
    });
    detail::setLockWait(5000);
    detail::setReadHold(2);
    w.endReads();
    ASSERT_TRUE(other.waitForFinished(rt::test::kHelperWaitMs));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    if (met) EXPECT_EQ(met->number, errc::CouldNotUpdate) << met->description.toStdString();
    EXPECT_EQ(errorOf([&] { addTable(db, QStringLiteral("EXTRA2"), {{"X", FieldType::Long}}); }), 0)
        << "a sound file was marked damaged";
    w.close();
}
