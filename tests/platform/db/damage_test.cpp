// A file with one damaged page: every session of the process refuses to commit to it once the
// damage has been met, also after it was opened again, and repair rebuilds it from every row that
// can still be read, keeping the damaged file beside it.

#include "db_fixture.h"

#include <QFile>

#include <functional>
#include <optional>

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
                 {{"CUSTAG", FieldType::Long}, {"CUSNO", FieldType::Text, 10}, {"NAME", FieldType::Text, 40},
                  {"BALANCE", FieldType::Currency}, {"OPENED", FieldType::Date}, {"NOTE", FieldType::Text, 200}});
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

    // Writes garbage over one page: the middle leaf of a table's rows or of an index's keys.
    QByteArray damage(const QString& table, const QString& index = QString())
    {
        closeIdleSessions();
        const Pages pages = leafPages(file, table, index);
        EXPECT_FALSE(pages.leaves.isEmpty()) << table.toStdString();
        if (pages.leaves.isEmpty()) return {};
        const int page = pages.leaves.at(pages.leaves.size() / 2);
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

struct DamageCase {
    const char* name;
    const char* table;       // whose middle leaf is damaged
    const char* index;       // of the table; empty: its rows
    bool withReference;      // a sound file of the same kind gives the definitions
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
    EXPECT_EQ(rs[QStringLiteral("NAME")].value().toString(), QStringLiteral("Customer %1").arg(tag, 3, 10, QLatin1Char('0')));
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

TEST_F(DamagedFileTest, ASoundFileIsRepairedInPlace)
{
    const RepairReport report = repairDatabase(file);
    EXPECT_FALSE(report.damaged);
    EXPECT_EQ(report.rowsLost, 0);
    EXPECT_TRUE(report.damagedCopy.isEmpty());
    EXPECT_TRUE(damagedCopies().isEmpty());
    EXPECT_TRUE(report.message.contains(file));
}

}  // namespace
