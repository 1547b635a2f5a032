/*
 * Builds databases from the catalogue in a temporary folder, opens them through the engine and
 * compares what is there with the definitions. The fixture's open starts a shared workspace when
 * none is open, and expectAsDefined walks the catalogue's tables and checks the database against
 * them. The tests cover the user, network, job site and program folders, a second build over an
 * existing file, refused requests, and the tables that store the catalogue itself. A database has
 * to be created before open is called on it.
 */
#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using rt::db::Database;
using rt::db::FieldType;
using rt::db::Workspace;
using rt::schema::Catalog;
using rt::schema::TableSpec;

namespace {

class Builder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override
    {
        // Closes the databases before dir_ removes the folder, since some systems refuse to delete
        // a file that is open.
        if (ws_.isOpen()) ws_.close();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    Database open(const QString& name)
    {
        // Also covers a test that closed the workspace halfway: the next open starts a new one.
        if (!ws_.isOpen()) ws_ = Workspace::create("wksTEST");
        return ws_.openDatabase(path(name));
    }

    // The database holds every table of its definition with the defined fields (name, type,
    // size, order, text fields taking the empty text) and indexes (name, keys in order).
    static void expectAsDefined(const Database& db, const QString& dbName)
    {
        const QList<TableSpec> tables = Catalog::builtin().tables(dbName);
        // Without this an unknown name would give an empty list, and the loop below would check
        // nothing. A failed ASSERT leaves this helper only, so the calling test goes on.
        ASSERT_FALSE(tables.isEmpty());
        // Equal counts, together with finding each defined name below, mean that the database has
        // no extra table.
        EXPECT_EQ(db.tableDefs().count(), tables.size());
        for (const TableSpec& t : tables) {
            SCOPED_TRACE(t.name.toStdString());
            ASSERT_TRUE(db.tableDefs().contains(t.name));
            const rt::db::TableDef td = db.tableDefs().item(t.name);
            EXPECT_EQ(td.name(), t.name);
            // Stops on a mismatch, because the loop uses one index for both lists.
            ASSERT_EQ(td.fields().count(), t.fields.size());
            for (int i = 0; i < td.fields().count(); ++i) {
                const rt::db::Field f = td.fields().item(i);
                SCOPED_TRACE(f.name().toStdString());
                EXPECT_EQ(f.name(), t.fields[i].name);
                EXPECT_EQ(f.type(), t.fields[i].type);
                EXPECT_EQ(f.size(), t.fields[i].size);
                // The engine counts positions from 0, while the catalogue's own opos counts from
                // 1.
                EXPECT_EQ(f.ordinalPosition(), i);
                // Checks both ways: text fields must take the empty text and fields of other types
                // must not.
                EXPECT_EQ(f.allowZeroLength(), f.type() == FieldType::Text);
            }
            ASSERT_EQ(td.indexes().count(), t.indexes.size());
            // Indexes are looked up by name, so their order in the table does not matter, but the
            // order of keys within one does.
            for (const auto& ix : t.indexes) {
                ASSERT_TRUE(td.indexes().contains(ix.name)) << ix.name.toStdString();
                EXPECT_EQ(td.indexes().item(ix.name).fieldNames(), ix.keys);
            }
        }
    }

    // Declared before ws_, so it is destroyed after it and the folder outlives the workspace.
    QTemporaryDir dir_;
    Workspace ws_;
};

}   // namespace

TEST_F(Builder, UserFolderHoldsItsDatabasesAsDefined)
{
    const QStringList made = rt::schema::createUserFolder(dir_.path());
    // The returned list holds full paths, and the comparison fixes their order as well.
    EXPECT_EQ(made, QStringList({path("CVLUSER.mdb"), path("EUTOTALS.mdb"), path("CVLEUH.mdb")}));
    for (const QString& p : made) EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
    expectAsDefined(open("CVLUSER.mdb"), "CVLUSER");
    expectAsDefined(open("EUTOTALS.mdb"), "EUTOTALS");
}

TEST_F(Builder, NetFolderHoldsTheNetworkDatabaseAsDefined)
{
    EXPECT_EQ(rt::schema::createNetFolder(dir_.path()), QStringList({path("CVLNET.mdb")}));
    Database net = open("CVLNET.mdb");
    expectAsDefined(net, "CVLNET");

    // The tables work as the multi-user routines use them: a name found whatever its case.
    rt::db::Recordset users = net.openRecordset("USERLIST");
    users.addNew();
    users["USERTAG"].setValue(1);
    users["UserName"].setValue("jsmith");
    users.update();
    // seek searches the current index, so this has to come first. The stored "jsmith" must then be
    // found by "JSmith".
    users.setIndex("USERNAME");
    users.seek("=", {rt::db::Value("JSmith")});
    ASSERT_FALSE(users.noMatch());
    EXPECT_EQ(users["USERTAG"].value().toLong(), 1);
}

TEST_F(Builder, JobSiteAndProgramFolderHoldTheirRequiredDatabases)
{
    QDir(dir_.path()).mkdir("site");
    QDir(dir_.path()).mkdir("prog");
    rt::schema::createJobSite(path("site"));
    rt::schema::createProgramFolder(path("prog"));
    // Sorted by name, the listing can be compared whole, so an unexpected file fails the test just
    // as a missing one does.
    const QStringList site = QDir(path("site")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(site, QStringList({"CVLBNW.mdb", "CVLDLU.mdb", "CVLRGT.mdb", "CVLSYS.mdb", "DOWNLOAD.mdb",
                                 "MAIN.mdb", "RGTDL.mdb"}));   // the optional CVLBQY.mdb is not made
    const QStringList prog = QDir(path("prog")).entryList(QDir::Files, QDir::Name);
    // The optional ZYPPATH and ZYPMAIN, which the catalogue places here too, are left out in the
    // same way.
    EXPECT_EQ(prog, QStringList({"CVLDEF.mdb", "DBPATHS.mdb", "NETPATH.mdb", "RGTPATH.mdb", "USERPATH.mdb"}));
    expectAsDefined(open("site/CVLRGT.mdb"), "CVLRGT");
    expectAsDefined(open("prog/DBPATHS.mdb"), "DBPATHS");
    expectAsDefined(open("prog/CVLDEF.mdb"), "CVLDEF");
}

TEST_F(Builder, AnExistingDatabaseGainsOnlyTheTablesItLacks)
{
    const QString file = path("CVLUSER.mdb");
    rt::schema::createDatabase(file, "CVLUSER");
    {
        Database db = open("CVLUSER.mdb");
        // Makes the file incomplete, so that the second build has a table to add.
        db.tableDefs().remove("WINLIST");
        rt::db::Recordset counter = db.openRecordset("WINTAG");
        counter.addNew();
        // The 17 is a marker: it survives only if the second build leaves the existing WINTAG
        // table alone.
        counter["WINTAG"].setValue(rt::db::Value::integer(17));
        counter.update();
        // Ends the first session before the file is built again; the open further down then starts
        // a new workspace.
        ws_.close();
    }
    // The lower case name also shows that a definition is found without regard to case.
    rt::schema::createDatabase(file, "cvluser");
    Database db = open("CVLUSER.mdb");
    expectAsDefined(db, "CVLUSER");
    rt::db::Recordset counter = db.openRecordset("WINTAG");
    ASSERT_EQ(counter.recordCount(), 1);
    EXPECT_EQ(counter["WINTAG"].value().toLong(), 17);
}

TEST_F(Builder, UnknownDefinitionsAndExistingTablesAreRefused)
{
    EXPECT_THROW(rt::schema::createDatabase(path("X.mdb"), "NOSUCHDB"), rt::schema::SchemaError);
    // The refusal has to come before a file is created, so that nothing is left behind.
    EXPECT_FALSE(QFileInfo::exists(path("X.mdb")));
    rt::schema::createDatabase(path("CVLUSER.mdb"), "CVLUSER");
    Database db = open("CVLUSER.mdb");
    EXPECT_THROW(rt::schema::createTable(db, "CVLUSER", "NOSUCHTABLE"), rt::schema::SchemaError);
    // Written as try and catch because the error number is checked too. An existing table is
    // refused with the engine's own Error, an unknown one with SchemaError, and "winlist" must
    // collide with WINLIST.
    try {
        rt::schema::createTable(db, "CVLUSER", "winlist");
        ADD_FAILURE() << "a second WINLIST was created";
    } catch (const rt::db::Error& e) {
        EXPECT_EQ(e.number, rt::db::errc::TableExists);
    }
}

TEST_F(Builder, DefinitionTablesDescribeTheCatalogue)
{
    // Creates CVLDEF with its tables already filled, as the checks below read them before
    // fillDefinitionTables is called here.
    rt::schema::createProgramFolder(dir_.path());
    const Catalog& c = Catalog::builtin();
    Database def = open("CVLDEF.mdb");

    // DATABASES: the list in its order, every field holding a value.
    rt::db::Recordset dbs = def.openRecordset("DATABASES");
    ASSERT_EQ(dbs.recordCount(), c.databases().size());
    dbs.moveFirst();
    // The rows are walked in step with the catalogue, so a row out of order shows up as a wrong
    // name.
    for (const auto& d : c.databases()) {
        SCOPED_TRACE(d.dbName.toStdString());
        EXPECT_EQ(dbs["DBNAME"].value().toString(), d.dbName);
        EXPECT_EQ(dbs["PATHCODE"].value().toString(), d.pathCode);
        EXPECT_EQ(dbs["Modules"].value().toString(), d.modules);
        EXPECT_EQ(dbs["Optional"].value().toBool(), d.optional);
        EXPECT_EQ(dbs["ONLYONCE"].value().toBool(), d.onlyOnce);
        // A single blank stands for "no alternative name", so the column is never empty.
        EXPECT_EQ(dbs["ALTDBNAME"].value().toString(), " ");
        EXPECT_EQ(dbs["DBDESC"].value().toString(), d.desc);
        dbs.moveNext();
    }

    // NEWDEF: one row per field, found through its index.
    rt::db::Recordset nd = def.openRecordset("NEWDEF");
    nd.setIndex("NEWDEF");
    // Totals taken from the catalogue while walking it. Since each field is also sought by its
    // key, an equal row count rules out extra rows.
    qsizetype fieldCount = 0, indexCount = 0;
    for (const auto& d : c.databases())
        for (const TableSpec& t : c.tables(d.dbName)) {
            fieldCount += t.fields.size();
            indexCount += t.indexes.size();
            for (const auto& f : t.fields) {
                nd.seek("=", {d.dbName, t.name, f.name});
                ASSERT_FALSE(nd.noMatch()) << t.name.toStdString() << "." << f.name.toStdString();
                EXPECT_EQ(nd["TNAME"].value().toString(), t.name);
                EXPECT_EQ(nd["FNAME"].value().toString(), f.name);
                EXPECT_EQ(nd["FSIZE"].value().toLong(), f.size);
                EXPECT_EQ(nd["FTYPE"].value().toLong(), int(f.type));
                EXPECT_EQ(nd["OPOS"].value().toLong(), f.opos);
            }
        }
    EXPECT_EQ(nd.recordCount(), fieldCount);

    // NEWINDEXES: key string and key columns, unused columns holding 20 blanks.
    rt::db::Recordset ni = def.openRecordset("NEWINDEXES");
    EXPECT_EQ(ni.recordCount(), indexCount);
    ni.setIndex("NEWINDEXES");
    ni.seek("=", {"CVLNET", "RECORDLOCKS", "RECORDLOCKS"});
    ASSERT_FALSE(ni.noMatch());
    // The key string is the key names joined without a separator: TABLENAME and TAGNO.
    EXPECT_EQ(ni["KEYSTRING"].value().toString(), "TABLENAMETAGNO");
    EXPECT_EQ(ni["IKEY01"].value().toString(), "TABLENAME");
    EXPECT_EQ(ni["IKEY02"].value().toString(), "TAGNO");
    // The arguments pad the number to two digits, giving IKEY03 up to IKEY10.
    for (int k = 3; k <= 10; ++k)
        EXPECT_EQ(ni[QString("IKEY%1").arg(k, 2, 10, QLatin1Char('0'))].value().toString(), QString(20, ' '));
    ni.seek("=", {"CVLUSER", "TAGLIST", "TAGLIST"});
    ASSERT_FALSE(ni.noMatch());
    EXPECT_EQ(ni["KEYSTRING"].value().toString(), "DBTAGDOCCODEDOCTAGITEMCODEITEMTAG");
    // An index of five keys, so the fifth column holds a name instead of blanks.
    EXPECT_EQ(ni["IKEY05"].value().toString(), "ITEMTAG");
    // Uniqueness travels with the index.
    EXPECT_FALSE(ni["IUNIQUE"].value().toBool());
    ni.seek("=", {"MAIN", "PELIST", "PELIST"});
    ASSERT_FALSE(ni.noMatch());
    EXPECT_TRUE(ni["IUNIQUE"].value().toBool());

    // Filling again replaces the rows rather than adding to them.
    dbs.close();
    nd.close();
    ni.close();
    rt::schema::fillDefinitionTables(def);
    // Rows added to the old ones would give twice the count.
    EXPECT_EQ(def.openRecordset("NEWDEF").recordCount(), fieldCount);
    EXPECT_EQ(def.openRecordset("DATABASES").recordCount(), c.databases().size());
}
