/*
 * Checks the catalogue of database definitions, both the built-in one and ones loaded from small
 * folders written by the tests. A folder holds DATABASES.txt with the list of databases, a
 * subfolder per database with a text file per table, and optionally DERIVED.txt naming databases
 * that copy another. Tests of the built-in catalogue pin the names, keys and sizes other code
 * depends on. Those that load a folder cover the syntax, inheritance through FROM and the file and
 * line reported for a bad definition.
 */
#include "platform/schema/catalog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using rt::db::FieldType;
using rt::schema::Catalog;
using rt::schema::DatabaseSpec;
using rt::schema::FieldSpec;
using rt::schema::IndexSpec;
using rt::schema::SchemaError;
using rt::schema::TableSpec;

namespace {

// Creates the parent folder first, so "SITE/Parts.txt" works in an empty directory. A file that
// exists is replaced, which lets a test overwrite the good DATABASES.txt with a bad one. A failed
// ASSERT leaves this helper only and not the calling test.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

const QByteArray kDatabases =
    "# the suite\n"
    "DBNAME | PATHCODE | Modules | Optional | ONLYONCE | FILLLOC | ALTDBNAME | DBDESC\n"
    "SITE | DBPATHS | E | No | No | C:\\REF | | Site database\n"
    "USERDB | CVLUSER | LM | Yes | Yes | C:\\REF | OTHER | User database\n";

}   // namespace

TEST(Catalog, BuiltinDefinitionsReadAndMatchTheSourceTree)
{
    const Catalog& builtin = Catalog::builtin();
    // Reads the definition files from the folder given at build time, to show that the built-in
    // copy has not fallen behind them.
    const Catalog source = Catalog::load(RIGTALLY_SCHEMA_DIR);
    ASSERT_EQ(builtin.databases().size(), source.databases().size());
    int tables = 0;
    for (const auto& db : source.databases()) {
        const auto mine = builtin.tables(db.dbName);
        const auto theirs = source.tables(db.dbName);
        ASSERT_EQ(mine.size(), theirs.size()) << db.dbName.toStdString();
        // Tables are compared by position, so both catalogues must list them in the same order.
        for (qsizetype i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i].name, theirs[i].name);
            EXPECT_EQ(mine[i].fields.size(), theirs[i].fields.size());
            EXPECT_EQ(mine[i].indexes.size(), theirs[i].indexes.size());
            // Every key must name a field of its table; the reader refuses anything else.
            for (const auto& ix : mine[i].indexes)
                for (const auto& key : ix.keys)
                    EXPECT_NE(mine[i].field(key), nullptr) << mine[i].name.toStdString() << "." << key.toStdString();
            ++tables;
        }
    }
    // Guards against both catalogues being empty, when the comparisons above would pass without
    // checking anything.
    EXPECT_GT(tables, 20);
}

TEST(Catalog, BuiltinListsEveryDatabaseWhereItLives)
{
    // Each row gives a database, the code of the path it lives under, and whether a job can do
    // without it.
    const struct {
        const char* db;
        const char* pathCode;
        bool optional;
    } cases[] = {
        {"MAIN", "DBPATHS", false},
        {"CVLRGT", "DBPATHS", false},
        {"CVLSYS", "DBPATHS", false},
        {"CVLBNW", "DBPATHS", false},
        {"CVLBQY", "DBPATHS", true},
        {"DOWNLOAD", "DBPATHS", false},
        {"CVLDLU", "DBPATHS", false},
        {"RGTDL", "DBPATHS", false},
        {"CVLUSER", "CVLUSER", false},
        {"EUTOTALS", "CVLUSER", false},
        {"CVLEUH", "CVLUSER", false},
        {"CVLNET", "NETPATH", false},
        {"RGTPATH", "DEFAULT", false},
        {"DBPATHS", "DEFAULT", false},
        {"USERPATH", "DEFAULT", false},
        {"NETPATH", "DEFAULT", false},
        {"ZYPPATH", "DEFAULT", true},
        {"CVLDEF", "DEFAULT", false},
        {"ZYPMAIN", "DEFAULT", true},
    };
    const Catalog& c = Catalog::builtin();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.db);
        const auto* db = c.database(QString(k.db).toLower());   // found without regard to case
        ASSERT_NE(db, nullptr);
        // The lookup used lower case, yet the entry returned must carry the spelling of the
        // definition.
        EXPECT_EQ(db->dbName, k.db);
        EXPECT_EQ(db->pathCode, k.pathCode);
        EXPECT_EQ(db->optional, k.optional);
        EXPECT_EQ(db->fileName(), QString(k.db) + ".mdb");
        // Rows are read without null protection by the definition update: nothing may be blank
        // but the alternative name.
        EXPECT_FALSE(db->modules.isEmpty());
        EXPECT_FALSE(db->fillLoc.isEmpty());
        EXPECT_FALSE(db->desc.isEmpty());
    }
}

TEST(Catalog, TablesKeepFieldOrderTypesSizesAndKeys)
{
    const Catalog& c = Catalog::builtin();
    // Database and table are both found whatever their case, while the entry keeps its stored
    // spelling.
    const auto* winlist = c.table("cvluser", "winlist");
    ASSERT_NE(winlist, nullptr);
    EXPECT_EQ(winlist->name, "WINLIST");
    EXPECT_EQ(winlist->dbName, "CVLUSER");
    ASSERT_EQ(winlist->fields.size(), 3);
    EXPECT_EQ(winlist->fields[0].name, "WINTAG");
    EXPECT_EQ(winlist->fields[0].type, FieldType::Integer);
    // Sizes are in bytes for the numeric types: 2 for Integer and 4 for Long.
    EXPECT_EQ(winlist->fields[0].size, 2);
    EXPECT_EQ(winlist->fields[2].name, "HOTTAG");
    EXPECT_EQ(winlist->fields[2].type, FieldType::Long);
    EXPECT_EQ(winlist->fields[2].size, 4);
    // opos counts from 1, so the field at index 2 has position 3.
    EXPECT_EQ(winlist->fields[2].opos, 3);

    const auto* locks = c.table("CVLNET", "RECORDLOCKS");
    ASSERT_NE(locks, nullptr);
    ASSERT_EQ(locks->indexes.size(), 1);
    EXPECT_EQ(locks->indexes[0].keys, QStringList({"TABLENAME", "TAGNO"}));
    // The names are joined in key order with nothing between them. The definition table NEWINDEXES
    // stores this same form.
    EXPECT_EQ(locks->indexes[0].keyString(), "TABLENAMETAGNO");
    EXPECT_EQ(locks->field("rlusername")->size, 50);
    EXPECT_EQ(locks->field("Session")->name, "Session");   // mixed-case names keep their spelling

    // The counter tables carry one field per tag they hand out.
    const auto* rgttags = c.table("CVLRGT", "RGTTAGS");
    ASSERT_NE(rgttags, nullptr);
    // Asks just that these fields exist; the table may hold others. SYSTAGS below is held to
    // exactly ten.
    for (const char* tag : {"CATTAG", "EQTAG", "ETTAG", "CUSTAG", "RGTROTAG", "RGTROMTAG", "RGTWOMTAG", "STTAG"})
        EXPECT_NE(rgttags->field(tag), nullptr) << tag;
    const auto* systags = c.table("MAIN", "SYSTAGS");
    ASSERT_NE(systags, nullptr);
    for (const char* tag :
         {"PETAG", "LOCTAG", "TCTAG", "UDSTAG", "UDSDTAG", "PCTAG", "CCTAG", "ECCTAG", "ECRTAG", "UATAG"}) {
        const auto* field = systags->field(tag);
        ASSERT_NE(field, nullptr) << tag;
        EXPECT_EQ(field->type, FieldType::Long) << tag;
    }
    EXPECT_EQ(systags->fields.size(), 10);

    // An unknown table and an unknown database both give a null pointer, so a caller has to check
    // before using the result.
    EXPECT_EQ(c.table("CVLUSER", "NOSUCHTABLE"), nullptr);
    EXPECT_EQ(c.table("NOSUCHDB", "WINLIST"), nullptr);
    // DOWNLOAD is a listed database without tables, which gives an empty list and is no error.
    EXPECT_TRUE(c.tables("DOWNLOAD").isEmpty());
}

TEST(Catalog, RequiredForFollowsModulesAndOptional)
{
    // One object serves all the cases, since just the two fields set in the loop differ between
    // them.
    DatabaseSpec d;
    const struct {
        const char* modules;
        bool optional;
        const char* module;
        bool required;
    } cases[] = {
        {"A", true, "E", true},   // "A" is every module, whatever Optional says
        {"LM", false, "E", false},
        {"EM", false, "E", true},
        {"EM", true, "E", false},
        {"em", false, "E", false},   // module letters are compared as stored
    };
    // The cases pin this rule: "A" requires the database for the module asked about, even when it
    // is optional. Otherwise the module's letter must occur in the list and the database must not
    // be optional, so "EM" is required for "E" but "LM" is not.
    for (const auto& k : cases) {
        d.modules = k.modules;
        d.optional = k.optional;
        EXPECT_EQ(d.requiredFor(k.module), k.required) << k.modules << " " << k.optional;
    }
}

TEST(Catalog, LoadsAFolderOfItsOwn)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("DATABASES.txt"), kDatabases);
    // Keywords, types and key names are written in mixed case on purpose, because the reader must
    // accept them in any case. Price gives no size and gets one from its type.
    writeFile(dir.filePath("SITE/Parts.txt"),
              "# parts\nFIELD PARTTAG Long\nfield Name text 30\nFIELD Price Currency\n"
              "INDEX Parts PARTTAG\nINDEX PartName name parttag\n");
    // A file without the .txt ending must be passed over; the count of one table below shows that
    // it was.
    writeFile(dir.filePath("SITE/notes.md"), "not a table\n");
    const Catalog c = Catalog::load(dir.path());
    const QList<DatabaseSpec> databases = c.databases();
    // Stops here on a wrong count, because databases[1] is read next.
    ASSERT_EQ(databases.size(), 2);
    const DatabaseSpec& user = databases[1];
    EXPECT_EQ(user.pathCode, "CVLUSER");
    EXPECT_TRUE(user.optional);
    EXPECT_TRUE(user.onlyOnce);
    EXPECT_EQ(user.altDbName, "OTHER");
    EXPECT_TRUE(databases[0].altDbName.isEmpty());
    ASSERT_EQ(c.tables("SITE").size(), 1);
    // The table takes its name from the file, Parts.txt, and is found here in another case.
    const auto* parts = c.table("SITE", "PARTS");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->fields[1].type, FieldType::Text);
    EXPECT_EQ(parts->fields[1].size, 30);
    // No size was given, so the 8 comes from the Currency type.
    EXPECT_EQ(parts->fields[2].size, 8);
    // Keys take the spelling of their fields.
    EXPECT_EQ(parts->index("partname")->keys, QStringList({"Name", "PARTTAG"}));
}

TEST(Catalog, AnErrorNamesAFileWhosePathHoldsPercentSignsAsItIs)
{
    // Path and message both hold marks such as %1 that QString::arg would take for places to fill.
    // Putting the text together with chained arg calls could therefore replace part of the path,
    // so the expected text repeats both untouched.
    const SchemaError e(QStringLiteral("C:/100%2/T.txt"), 7, QStringLiteral("bad %1 line"));
    EXPECT_STREQ(e.what(), "C:/100%2/T.txt:7: bad %1 line");
}

TEST(Catalog, BadLinesAreReportedWithFileAndLine)
{
    const struct {
        const char* file;
        QByteArray text;
        int line;
        const char* says;
    } cases[] = {
        {"SITE/T.txt", "FIELD A Long\n\nFIELD B Strng 10\n", 3, "unknown type"},
        {"SITE/T.txt", "FIELD A Text\n", 1, "needs its size"},
        {"SITE/T.txt", "FIELD A Text 256\n", 1, "text size"},
        {"SITE/T.txt", "FIELD A Long 4\n", 1, "only a Text field"},
        {"SITE/T.txt", "FIELD A Long\nFIELD a Byte\n", 2, "defined twice"},
        {"SITE/T.txt", "FIELD A Long\nINDEX T B\n", 2, "names no field"},
        {"SITE/T.txt", "FIELD A Long\nINDEX T A a\n", 2, "given twice"},
        {"SITE/T.txt", "FIELD A Long\nINDEX T A\nINDEX t A\n", 3, "defined twice"},
        {"SITE/T.txt", "FIELD A Long\nINDEX T\n", 2, "at least one key"},
        {"SITE/T.txt", "FIELD A Long\nINDEX T A\nFIELD B Long\n", 3, "FIELD after INDEX"},
        {"SITE/T.txt", "FIELD A-B Long\n", 1, "bad field name"},
        {"SITE/T.txt", "# nothing\n", 0, "defines no field"},
        {"SITE/T.txt", "FELD A Long\n", 1, "expected FIELD or INDEX"},
        {"SITE/T.txt", "FIELD A Long\nFIELD B Long\nPRIMARY P A\nPRIMARY Q B\n", 4, "one PRIMARY index"},
        {"OTHER/T.txt", "FIELD A Long\n", 0, "names no database"},
        {"DATABASES.txt", "DBNAME | PATHCODE | Modules\n", 1, "header"},
        {"DATABASES.txt", kDatabases + "X | DBPATHS | E | No | No | C:\\ | \n", 5, "expected 8 columns"},
        {"DATABASES.txt", kDatabases + "X | SOMEWHERE | E | No | No | C:\\ | | d\n", 5, "unknown path code"},
        {"DATABASES.txt", kDatabases + "X | DBPATHS | E | Maybe | No | C:\\ | | d\n", 5, "Optional must be"},
        {"DATABASES.txt", kDatabases + "site | DBPATHS | E | No | No | C:\\ | | d\n", 5, "listed twice"},
        {"SITE/T.txt", "FROM USERDB NOSUCH\nFIELD A Long\n", 1, "names no table"},
        {"SITE/T.txt", "FIELD A Long\nFROM USERDB T\n", 2, "first line"},
        {"SITE/T.txt", "FROM\n", 1, "FROM needs"},
        {"DERIVED.txt", "DBNAME | FROM\nSITE | NOWHERE\n", 2, "pair of databases"},
        {"DERIVED.txt", "DBNAME | SOURCE\n", 1, "header"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        // A new folder for each case, so that a bad file from one cannot cause the error expected
        // of the next.
        QTemporaryDir dir;
        // The good list goes in first. A case for another file is then tested against a valid
        // folder, and a case for DATABASES.txt simply overwrites it.
        writeFile(dir.filePath("DATABASES.txt"), kDatabases);
        writeFile(dir.filePath(k.file), k.text);
        try {
            Catalog::load(dir.path());
            // Reached only when the bad text loaded without an exception.
            ADD_FAILURE() << "no error";
        } catch (const SchemaError& e) {
            // A folder that names no database is reported as the folder itself.
            const QString at = QString(k.file).startsWith("OTHER") ? "OTHER" : k.file;
            // Just the end of the path is compared, because the temporary folder has a different
            // name on each run.
            EXPECT_TRUE(e.file().endsWith(at)) << e.file().toStdString();
            EXPECT_EQ(e.line(), k.line);
            EXPECT_TRUE(e.message().contains(k.says)) << e.message().toStdString();
            EXPECT_TRUE(QString(e.what()).contains(QString(":%1: ").arg(k.line)));
        }
    }
}

// The primary indexes are the tags that every other table knows a row by, each the unique index of
// its one numeric field; a derived database's copy of such a table keeps the mark.
TEST(Catalog, ThePrimaryIndexesAreTheTagsRowsAreKnownBy)
{
    QStringList primary;
    for (const DatabaseSpec& d : Catalog::builtin().databases())
        for (const TableSpec& t : Catalog::builtin().tables(d.dbName))
            for (const IndexSpec& ix : t.indexes) {
                // Other indexes may be of any kind; the rules below hold for the primary ones
                // alone.
                if (!ix.primary) continue;
                primary << t.dbName + "." + t.name + "." + ix.name;
                EXPECT_TRUE(ix.unique) << ix.name.toStdString();
                // A primary index has one key, and that key has the same name as the index: EQTAG
                // is the index on EQTAG.
                EXPECT_EQ(ix.keys, QStringList{ix.name});
                const FieldSpec* f = t.field(ix.keys.value(0));
                ASSERT_NE(f, nullptr);
                EXPECT_TRUE(f->type == FieldType::Long || f->type == FieldType::Integer) << ix.name.toStdString();
            }
    // Sorting makes the comparison independent of the order in which the catalogue lists its
    // databases and tables.
    primary.sort();
    // The full list is fixed here, so a primary index added or dropped in the definitions has to
    // be changed here too. The five of CVLRGT come back under RGTDL, which takes its tables from
    // there.
    EXPECT_EQ(primary,
              QStringList({"CVLRGT.EQUIPMENT.EQTAG", "CVLRGT.RGTRAADDENDUM.RANTAG", "CVLRGT.RGTRAIDLIST.RGTRAIDTAG",
                           "CVLRGT.RGTREMTEXT.REMTAG", "CVLRGT.RGTROIADDENDUM.ROINTAG", "MAIN.PELIST.PETAG",
                           "RGTDL.EQUIPMENT.EQTAG", "RGTDL.RGTRAADDENDUM.RANTAG", "RGTDL.RGTRAIDLIST.RGTRAIDTAG",
                           "RGTDL.RGTREMTEXT.REMTAG", "RGTDL.RGTROIADDENDUM.ROINTAG"}));

    QTemporaryDir dir;
    writeFile(dir.filePath("DATABASES.txt"), kDatabases);
    // The index is declared with PRIMARY alone; the checks below expect it to be unique as well.
    writeFile(dir.filePath("SITE/Lines.txt"), "FIELD TAG Long\nFIELD Name Text 20\nINDEX ByName Name\nPRIMARY TAG TAG\n");
    writeFile(dir.filePath("USERDB/BUFLINES.txt"), "FROM SITE Lines\nFIELD NEWTAG Long\n");
    const Catalog c = Catalog::load(dir.path());
    for (const char* db : {"SITE", "USERDB"}) {
        // Comparing with a QString compares the text; two plain char pointers would be compared by
        // address.
        const auto* t = c.table(db, db == QStringLiteral("SITE") ? "Lines" : "BUFLINES");
        ASSERT_NE(t, nullptr) << db;
        EXPECT_TRUE(t->index("TAG")->primary) << db;
        EXPECT_TRUE(t->index("TAG")->unique) << db;
        // An ordinary index of the same table must not pick up the mark, neither in the source nor
        // in the copy.
        EXPECT_FALSE(t->index("ByName")->primary) << db;
    }
}

TEST(Catalog, ADerivedTableTakesItsSourceWithTheAdditionsNamed)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("DATABASES.txt"), kDatabases);
    writeFile(dir.filePath("SITE/Lines.txt"), "FIELD TAG Long\nFIELD Name Text 20\nUNIQUE Lines TAG\n");
    writeFile(dir.filePath("SITE/Other.txt"), "FIELD X Long\n");
    // A chain: a buffer of another database taken from a derived table, with a field and an index more.
    writeFile(dir.filePath("USERDB/BUFLINES.txt"), "FROM SITE Lines\nFIELD NEWTAG Long\nINDEX BYNEW NEWTAG Name\n");
    // FROM without a table name takes the table of the same name as the file, here SITE's Lines.
    // The keyword and the database are in lower case to show that this makes no difference.
    writeFile(dir.filePath("USERDB/Lines.txt"), "from site\nFIELD Extra Integer\n");
    // Takes from a table that is itself derived, and from a database listed after its own, so
    // loading cannot depend on the order of the list.
    writeFile(dir.filePath("SITE/Twice.txt"), "FROM USERDB BUFLINES\n");
    const Catalog c = Catalog::load(dir.path());
    const auto* buf = c.table("USERDB", "BUFLINES");
    ASSERT_NE(buf, nullptr);
    // Two fields come from Lines and one is added after them, so NEWTAG is third both by index and
    // by opos.
    ASSERT_EQ(buf->fields.size(), 3);
    EXPECT_EQ(buf->fields[2].name, "NEWTAG");
    EXPECT_EQ(buf->fields[2].opos, 3);
    // Lines is inherited together with its uniqueness, and BYNEW is added. BYNEW has one key from
    // the new field and one from the source.
    ASSERT_EQ(buf->indexes.size(), 2);
    EXPECT_TRUE(buf->index("Lines")->unique);
    EXPECT_EQ(buf->index("BYNEW")->keys, QStringList({"NEWTAG", "Name"}));
    EXPECT_EQ(c.table("USERDB", "Lines")->fields.size(), 3);
    // Twice adds nothing, so it has the three fields of BUFLINES, which shows that the addition
    // made there is passed on.
    EXPECT_EQ(c.table("SITE", "Twice")->fields.size(), 3);
    // The source is left as it was.
    EXPECT_EQ(c.table("SITE", "Lines")->fields.size(), 2);

    // A field already taken from the source is no addition.
    writeFile(dir.filePath("USERDB/Lines.txt"), "FROM SITE\nFIELD name Text 10\n");
    EXPECT_THROW(Catalog::load(dir.path()), SchemaError);
}

TEST(Catalog, ADerivedDatabaseTakesEveryTableItDoesNotDefine)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("DATABASES.txt"), kDatabases);
    // Makes USERDB a copy of SITE. A has no file under USERDB and is taken over whole, while B has
    // one and is built from that.
    writeFile(dir.filePath("DERIVED.txt"), "# copies\nDBNAME | FROM\nUSERDB | SITE\n");
    writeFile(dir.filePath("SITE/A.txt"), "FIELD X Long\n");
    writeFile(dir.filePath("SITE/B.txt"), "FIELD Y Long\nUNIQUE B Y\n");
    writeFile(dir.filePath("USERDB/B.txt"), "FROM SITE\nFIELD Z Integer\n");
    const Catalog c = Catalog::load(dir.path());
    const auto tables = c.tables("USERDB");
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0].name, "A");
    // The copy must name its new database and not the one it came from.
    EXPECT_EQ(tables[0].dbName, "USERDB");
    // Y comes from SITE and Z from USERDB's own file. A plain copy would have one field, so this
    // shows that the database's own definition goes first.
    EXPECT_EQ(tables[1].fields.size(), 2);
    EXPECT_TRUE(tables[1].index("B")->unique);
}

TEST(Catalog, TheDownloadDatabaseHoldsEveryModuleTableAndItsUsageLinesTheDownloadNumber)
{
    const Catalog& c = Catalog::builtin();
    const auto module = c.tables("CVLRGT");
    const auto download = c.tables("RGTDL");
    // Equal counts are needed before the loop, which uses one index for both lists.
    ASSERT_EQ(module.size(), download.size());
    for (qsizetype i = 0; i < module.size(); ++i) {
        SCOPED_TRACE(module[i].name.toStdString());
        EXPECT_EQ(download[i].name, module[i].name);
        // ETLIST is the one table allowed to differ, by a single extra field in the download
        // database.
        const bool usage = module[i].name == "ETLIST";
        ASSERT_EQ(download[i].fields.size(), module[i].fields.size() + (usage ? 1 : 0));
        // Runs over the module's fields only, so they must come first and in the same order, with
        // the extra one after them.
        for (qsizetype f = 0; f < module[i].fields.size(); ++f)
            EXPECT_EQ(download[i].fields[f].name, module[i].fields[f].name);
        EXPECT_EQ(download[i].indexes.size(), module[i].indexes.size());
    }
    // Names the extra field that the loop above merely counted.
    const auto* dltag = c.table("RGTDL", "ETLIST")->field("DLTAG");
    ASSERT_NE(dltag, nullptr);
    EXPECT_EQ(dltag->type, FieldType::Integer);
}
