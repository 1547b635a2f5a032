// Files and table definitions: open, create, compact, repair; tables, fields and indexes,
// also on tables that hold rows.

#include "db_fixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <dlfcn.h>

#include <atomic>

// Every exception thrown in this program passes here first, so a test can tell that a call threw
// nothing inside, not only that nothing escaped it.
namespace {
// Tests read this before and after a call and compare the difference, because the count runs on
// through the whole program, with the throws of earlier tests in it.
std::atomic<int> throwsSeen{0};
}

// The definition takes the name of the C++ runtime's own throw function, so with a shared runtime
// the dynamic linker binds throws to this one first. It needs C linkage for the names to match. A
// bare rethrow goes through another runtime function and is not counted.
extern "C" [[noreturn]] void __cxa_throw(void* thrown, void* type, void (*destroy)(void*))
{
    using Throw = void (*)(void*, void*, void (*)(void*));
    // RTLD_NEXT asks for the next definition after this one in search order. A plain look-up by
    // name could return this same function, which would then call itself without end. The static
    // keeps the address from the first throw on.
    static const auto real = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    ++throwsSeen;
    real(thrown, type, destroy);
    // The real function unwinds the stack and does not come back. This tells the compiler so, as
    // the function is declared noreturn.
    __builtin_unreachable();
}

using namespace rt::db;
using namespace rt::db::testing;

namespace {

class DefinitionsTest : public DbTest {
protected:
    // Runs f and gives the number of the Error it threw, or 0 when it threw nothing, so a table of
    // cases can list 0 for "must succeed". An exception of another type is not caught here and
    // fails the test.
    int errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            // A non-fatal check: an error without a description fails the test, but its number is
            // still returned for the caller's comparison.
            EXPECT_FALSE(e.description.isEmpty());
            return e.number;
        }
        return 0;
    }

    // A table ITEMS (CODE text 8, QTY long, PRICE currency) with three rows and an index on CODE.
    Database withItems()
    {
        Database db = ws.createDatabase(path(QStringLiteral("DEF.mdb")));
        addTable(db, QStringLiteral("ITEMS"),
                 {{"CODE", FieldType::Text, 8}, {"QTY", FieldType::Long}, {"PRICE", FieldType::Currency}},
                 {{QStringLiteral("ITEMS"), {QStringLiteral("CODE")}}});
        // The rows go in as B, A, C, so the order of entry differs from the order of the index on
        // CODE, and a test can tell which of the two a recordset follows. Each value column also
        // holds one Null: PRICE in row A, QTY in row C. 40000 fits a Long but is above 32767, the
        // most a 16-bit integer holds, which the type change tests rely on.
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        add(rs, {{"CODE", "B"}, {"QTY", 12}, {"PRICE", Value::currency(1.5)}});
        add(rs, {{"CODE", "A"}, {"QTY", 40000}, {"PRICE", Value()}});
        add(rs, {{"CODE", "C"}, {"QTY", Value()}, {"PRICE", Value::currency(2)}});
        return db;
    }
};

// Each kind of bad file has its own error number: a missing file, a file of another format and a
// database with damaged contents must not be mixed up, since only the last can be given to repair
// with any hope.
TEST_F(DefinitionsTest, OpeningFailsClearlyForMissingForeignAndDamagedFiles)
{
    QFile text(path(QStringLiteral("NOTES.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a database file at all, just some text to fill the header");
    text.close();
    QFile empty(path(QStringLiteral("EMPTY.mdb")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    EXPECT_EQ(errorOf([&] { ws.openDatabase(path(QStringLiteral("MISSING.mdb"))); }), errc::FileNotFound);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(path(QStringLiteral("NOTES.mdb"))); }), errc::UnrecognizedFormat);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(path(QStringLiteral("EMPTY.mdb"))); }), errc::UnrecognizedFormat);
    ws.createDatabase(path(QStringLiteral("REAL.mdb")));
    EXPECT_EQ(errorOf([&] { ws.createDatabase(path(QStringLiteral("REAL.mdb"))); }), errc::DatabaseExists);
    // The folder NODIR does not exist, and creating a database is not expected to make it.
    EXPECT_EQ(errorOf([&] { ws.createDatabase(path(QStringLiteral("NODIR/X.mdb"))); }), errc::InvalidPath);
    EXPECT_EQ(errorOf([&] { compactDatabase(path(QStringLiteral("NOTES.mdb")), path(QStringLiteral("C.mdb"))); }),
              errc::UnrecognizedFormat);

    // a database cut short
    Database db = ws.createDatabase(path(QStringLiteral("CUT.mdb")));
    addTable(db, QStringLiteral("T"), {{"A", FieldType::Memo}});
    Recordset rs = db.openRecordset(QStringLiteral("T"));
    // 50 rows of 500 characters make at least 25000 bytes, about twice the 12288 bytes that the
    // cut below leaves, so the file is sure to lose pages it needs.
    for (int i = 0; i < 50; ++i) add(rs, {{"A", QString(500, QLatin1Char('x'))}});
    db.close();
    QFile cut(path(QStringLiteral("CUT.mdb")));
    // Three blocks of 4096 bytes are left. The start of the file is whole, so it is still
    // recognised as a database, and the expected error is Corrupt and not UnrecognizedFormat.
    ASSERT_TRUE(cut.resize(3 * 4096));
    EXPECT_EQ(errorOf([&] { ws.openDatabase(path(QStringLiteral("CUT.mdb"))); }), errc::Corrupt);
    // Repair rebuilds what is left: the table, none of whose rows could be read.
    const RepairReport report = repairDatabase(path(QStringLiteral("CUT.mdb")));
    EXPECT_TRUE(report.damaged);
    EXPECT_EQ(report.rowsKept, 0);
    // The report still accounts for the 50 rows added above, though none of them could be read:
    // kept and lost together give 50.
    EXPECT_EQ(report.rowsLost, 50);
    // Repair works in place: the same path now opens without an error and holds the table T with
    // no rows.
    Database rebuilt = ws.openDatabase(path(QStringLiteral("CUT.mdb")));
    EXPECT_EQ(rebuilt.openRecordset(QStringLiteral("T")).recordCount(), 0);
    rebuilt.close();
    // A file whose list of tables is gone is beyond repair.
    QFile first(path(QStringLiteral("CUT.mdb")));
    ASSERT_TRUE(first.open(QIODevice::ReadWrite));
    // Bytes 100 to 4095 are overwritten, 3996 in all. The first 100 bytes stay as they were, so
    // the file still looks like a database from its start, and the failure comes from the lost
    // definitions.
    first.seek(100);
    first.write(QByteArray(4096 - 100, '\x5a'));
    first.close();
    // The bytes were changed from outside the library, so idle sessions are closed before repair
    // looks at the file again.
    closeIdleSessions();
    EXPECT_EQ(errorOf([&] { repairDatabase(path(QStringLiteral("CUT.mdb"))); }), errc::Corrupt);
}

// A path may come without its extension, with backslashes, in another case or with a drive letter.
// All of these must lead to one file, and name() must report it as it stands on disk, not as it
// was asked for.
TEST_F(DefinitionsTest, PathsWithoutExtensionOrCaseFindTheFile)
{
    Database made = ws.createDatabase(path(QStringLiteral("Main")));
    EXPECT_TRUE(made.name().endsWith(QStringLiteral("Main.mdb")));
    // Only the file name is put in upper case; the folder keeps its spelling and just gets
    // backslashes.
    QString upper = QString(dir.path()).replace('/', '\\') + QStringLiteral("\\MAIN.MDB");
    Database again = ws.openDatabase(upper);
    EXPECT_EQ(again.name(), made.name());
    // With the override set, "C:\main" is looked up in the test folder, and it lacks both the
    // extension and the right case. The override belongs to the whole program, not to this
    // workspace, so it is taken back before the check below.
    rt::paths::setHomeOverride(dir.path());
    Database byDrive = ws.openDatabase(QStringLiteral("C:\\main"));
    rt::paths::setHomeOverride(QString());
    EXPECT_EQ(byDrive.name(), made.name());
}

TEST_F(DefinitionsTest, PathTextsFindTheSameFilesWhateverPartIsGivenInAnotherCase)
{
    QDir(dir.path()).mkpath(QStringLiteral("Site/Sub"));
    ws.createDatabase(path(QStringLiteral("Site/Main.mdb"))).close();
    // The link is a second way to the folder Site. The cases below expect resolve to correct the
    // case of what follows the link without replacing the link by its target.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Site")), path(QStringLiteral("Link"))));
    QFile(path(QStringLiteral("Site/Sub/Notes.txt"))).open(QIODevice::WriteOnly);
    // The results are compared as text, so the root must already be in the clean form that resolve
    // returns.
    const QString root = QDir::cleanPath(dir.path());
    // One path as a caller may write it and the path resolve must give for it. Parts that match a
    // name on disk take the spelling on disk; from the first part that matches nothing, the rest
    // stays as spelled. "site\sub\NOTES.TXT" becomes "Site/Sub/Notes.txt", while "Site/NEW.mdb"
    // comes back unchanged.
    struct Case {
        const char* text;       // below the test folder
        const char* resolved;   // below the test folder
    } const cases[] = {
        {"Site/Main.mdb", "Site/Main.mdb"},   // as it stands
        {"Site/MAIN.MDB", "Site/Main.mdb"},   // the file in another case
        {"SITE/main.mdb", "Site/Main.mdb"},   // the folder too
        {"site\\sub\\NOTES.TXT", "Site/Sub/Notes.txt"},
        {"Link/MAIN.mdb", "Link/Main.mdb"},   // through a link, which stays in the path
        {"Site/Sub/../MAIN.mdb", "Site/Main.mdb"},
        {"Site/./Main.mdb", "Site/Main.mdb"},
        {"Site//Main.mdb", "Site/Main.mdb"},   // as it stands, but not written clean
        {"Site/Missing/Main.mdb", "Site/Missing/Main.mdb"},
        {"Site/NEW.mdb", "Site/NEW.mdb"},
        {"SITE/Main.mdb/X", "Site/Main.mdb/X"},   // a file standing for a folder
        {"Site/Sub/", "Site/Sub"},
        {"SITE", "Site"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::paths::resolve(root + u'/' + QString::fromUtf8(c.text)), root + u'/' + QString::fromUtf8(c.resolved))
            << c.text;
    // Both questions ignore case but keep files and folders apart: a name that exists as the other
    // kind is answered with false.
    EXPECT_TRUE(rt::paths::fileExists(root + QStringLiteral("/site/main.MDB")));
    EXPECT_FALSE(rt::paths::fileExists(root + QStringLiteral("/site/SUB")));
    EXPECT_TRUE(rt::paths::folderExists(root + QStringLiteral("/site/SUB")));
    EXPECT_FALSE(rt::paths::folderExists(root + QStringLiteral("/site/main.mdb")));
}

// A name found in another case is remembered; each later look checks it, so a file renamed in
// another case, or named as asked since, or gone, is found as it stands now.
TEST_F(DefinitionsTest, ANameFoundInAnotherCaseIsFoundAsItStandsAfterEachRename)
{
    QDir(dir.path()).mkpath(QStringLiteral("Site"));
    const QString root = QDir::cleanPath(dir.path()) + QStringLiteral("/Site/");
    ws.createDatabase(root + QStringLiteral("Main.mdb")).close();
    // The text asked for stays the same through all steps; only the file on disk changes. A
    // remembered answer that was not checked again would therefore show as a wrong spelling in the
    // next step.
    const QString asked = root + QStringLiteral("MAIN.MDB");
    // One state of the disk and the file name that resolve must then give for the same question.
    struct Step {
        const char* renamedTo;   // the file's name from now on; empty: removed
        const char* found;
    } const steps[] = {
        {"Main.mdb", "Main.mdb"},   // found by the folder's listing
        {"main.Mdb", "main.Mdb"},   // renamed in another case
        {"MAIN.MDB", "MAIN.MDB"},   // named as asked
        {"mAIN.mdb", "mAIN.mdb"},
        {"", "MAIN.MDB"},           // gone: as spelled
        {"Main.MDB", "Main.MDB"},   // made again in another case
    };
    // The name the file has on disk now, or empty while there is no file. It decides how the next
    // step is carried out.
    QString current = QStringLiteral("Main.mdb");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.renamedTo);
        const QString to = QString::fromLatin1(s.renamedTo);
        // Brings the disk from current to the step's name. The first step has the name the file
        // already bears, so nothing is done; "main.Mdb" is a rename; the empty name removes the
        // file; and "Main.MDB" after it has nothing to rename and must create the file anew.
        if (to.isEmpty()) {
            ASSERT_TRUE(QFile::remove(root + current));
        } else if (current.isEmpty()) {
            ws.createDatabase(root + to).close();
        } else if (to != current) {
            ASSERT_TRUE(QFile::rename(root + current, root + to));
        }
        current = to;
        // With the file gone there is no spelling on disk to take, so resolve gives back MAIN.MDB
        // as asked, and fileExists tells that nothing is there.
        EXPECT_EQ(rt::paths::resolve(asked), root + QString::fromLatin1(s.found));
        EXPECT_EQ(rt::paths::fileExists(asked), !to.isEmpty());
    }
    // A folder in another case the same way.
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("Site"), QStringLiteral("SITE")));
    // The last step left the file as Main.MDB, so both parts of this path, the folder and the
    // file, must be answered in a spelling other than the one asked for.
    EXPECT_EQ(rt::paths::resolve(QDir::cleanPath(dir.path()) + QStringLiteral("/site/main.mdb")),
              QDir::cleanPath(dir.path()) + QStringLiteral("/SITE/Main.MDB"));
}

TEST_F(DefinitionsTest, FilesThatAreNoDatabaseFileAreRefusedAtOnce)
{
    QDir(dir.path()).mkpath(QStringLiteral("Folder.mdb"));
    // Opening a pipe for reading waits until someone writes to it, and here nobody does. The kind
    // of file must therefore be checked before it is opened, or this test would hang instead of
    // fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("Pipe.mdb"))).constData(), 0600), 0);
    QFile shortFile(path(QStringLiteral("Short.mdb")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // These 13 bytes are the start of the 16-byte text that opens an SQLite file. A right
    // beginning that stops too early must still be refused as an unknown format.
    shortFile.write("SQLite format");
    shortFile.close();
    // The path exists, but as a folder. Like the pipe it counts as no file at all, so the error is
    // FileNotFound and not UnrecognizedFormat.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(path(QStringLiteral("Folder.mdb"))); }), errc::FileNotFound);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(path(QStringLiteral("Pipe.mdb"))); }), errc::FileNotFound);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(path(QStringLiteral("Short.mdb"))); }), errc::UnrecognizedFormat);
}

// An open file must be known by what the path leads to now, not by the path's text. Otherwise the
// second open would get the database that the same text led to before.
TEST_F(DefinitionsTest, APathWhoseLinkNowLeadsToAnotherFileOpensThatFile)
{
    QDir(dir.path()).mkpath(QStringLiteral("A"));
    QDir(dir.path()).mkpath(QStringLiteral("B"));
    // Each file holds one table named after its folder, so the list of tables tells which of the
    // two files was opened.
    for (const char* folder : {"A", "B"}) {
        Database db = ws.createDatabase(path(QString::fromLatin1(folder) + QStringLiteral("/Main.mdb")));
        addTable(db, QString::fromLatin1(folder), {{"X", FieldType::Long}});
        db.close();
    }
    const QString link = path(QStringLiteral("Site"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("A")), link));
    Database first = ws.openDatabase(link + QStringLiteral("/Main.mdb"));
    EXPECT_TRUE(first.tableDefs().contains(QStringLiteral("A")));
    // Removing a link takes away the link itself; the folder A and the database in it stay.
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("B")), link));
    // The same path text in the same workspace, while the first file is still open in it.
    Database second = ws.openDatabase(link + QStringLiteral("/Main.mdb"));
    EXPECT_TRUE(second.tableDefs().contains(QStringLiteral("B")));
    EXPECT_FALSE(second.tableDefs().contains(QStringLiteral("A")));
    // The first database goes on reading its own file, although its path text now leads elsewhere.
    EXPECT_TRUE(first.tableDefs().contains(QStringLiteral("A")));
}

TEST_F(DefinitionsTest, TablesByNameAndPositionAppendRemoveAndRename)
{
    Database db = withItems();
    addTable(db, QStringLiteral("Other"), {{"X", FieldType::Long}});
    // The collection is taken once and used through the whole test, so it must follow the renames,
    // removals and additions made after this line.
    TableDefs defs = db.tableDefs();
    ASSERT_EQ(defs.count(), 2);
    EXPECT_EQ(defs.item(1).name(), QStringLiteral("Other"));
    EXPECT_TRUE(defs.contains(QStringLiteral("OTHER")));
    // Table names are compared without regard to case, so "items" clashes with ITEMS.
    EXPECT_EQ(errorOf([&] { addTable(db, QStringLiteral("items"), {{"X", FieldType::Long}}); }), errc::TableExists);

    defs.item(QStringLiteral("items")).setName(QStringLiteral("Stock"));
    EXPECT_FALSE(defs.contains(QStringLiteral("ITEMS")));
    Recordset rs = db.openRecordset(QStringLiteral("STOCK"));
    EXPECT_EQ(rs.recordCount(), 3);
    // The recordset was opened as STOCK but reports the name as the definition spells it.
    EXPECT_EQ(rs.name(), QStringLiteral("Stock"));
    EXPECT_EQ(errorOf([&] { defs.item(QStringLiteral("Stock")).setName(QStringLiteral("OTHER")); }), errc::TableExists);
    // The open recordset rs holds the table. It has to be closed before the removal below can
    // succeed.
    EXPECT_EQ(errorOf([&] { defs.remove(QStringLiteral("Stock")); }), errc::TableInUse);
    rs.close();

    defs.remove(QStringLiteral("stock"));
    EXPECT_EQ(defs.count(), 1);
    EXPECT_EQ(errorOf([&] { db.openRecordset(QStringLiteral("Stock")); }), errc::TableNotFound);
    // The same name can be used again after the removal, here for a table with a single field.
    addTable(db, QStringLiteral("STOCK"), {{"CODE", FieldType::Text, 8}});
    EXPECT_EQ(db.openRecordset(QStringLiteral("STOCK")).recordCount(), 0);   // the rows went with the table
}

// Asking whether a name exists is an ordinary question, and its "no" must not be made from an
// exception thrown and caught inside. The return value cannot show that, so the test counts the
// throws.
TEST_F(DefinitionsTest, NamesATableLacksAreAnsweredWithoutAnExceptionThrown)
{
    Database db = withItems();
    TableDef live = db.tableDefs().item(QStringLiteral("ITEMS"));
    // This table is not appended to the database, so its collections are those of a definition
    // held in memory. They must answer in the same way as the collections of a stored table.
    TableDef unsaved = db.createTableDef(QStringLiteral("NEW"));
    unsaved.fields().append(unsaved.createField(QStringLiteral("Code"), FieldType::Text, 8));
    Index unsavedIndex = unsaved.createIndex(QStringLiteral("NEW"));
    unsavedIndex.fields().append(unsavedIndex.createField(QStringLiteral("Code")));
    Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
    // A collection behind one common look-up, with a name it holds. That name is written in
    // another case than in the definition for most entries, so the look-up must ignore case
    // without falling back on a throw.
    struct Case {
        const char* what;
        std::function<bool(const QString&)> contains;
        const char* present;
    };
    const Case cases[] = {
        {"a recordset's fields", [&](const QString& n) { return rs.fields().contains(n); }, "qty"},
        {"a table's fields", [&](const QString& n) { return live.fields().contains(n); }, "Price"},
        {"an index's fields",
         [&](const QString& n) { return live.indexes().item(QStringLiteral("ITEMS")).fields().contains(n); }, "code"},
        {"an unsaved table's fields", [&](const QString& n) { return unsaved.fields().contains(n); }, "CODE"},
        {"an unsaved index's fields", [&](const QString& n) { return unsavedIndex.fields().contains(n); }, "code"},
        {"a table's indexes", [&](const QString& n) { return live.indexes().contains(n); }, "items"},
        {"the tables", [&](const QString& n) { return db.tableDefs().contains(n); }, "Items"},
    };
    for (const Case& c : cases) {
        // The three look-ups that follow, one found, one missing and one with a null name, must
        // leave the counter where it is.
        const int before = throwsSeen;
        EXPECT_TRUE(c.contains(QString::fromLatin1(c.present))) << c.what;
        EXPECT_FALSE(c.contains(QStringLiteral("CONO"))) << c.what;
        EXPECT_FALSE(c.contains(QString())) << c.what;
        EXPECT_EQ(throwsSeen - before, 0) << c.what << ": a look-up threw inside";
    }
    // The counter sees what is thrown.
    const int before = throwsSeen;
    // item, unlike contains, must throw for a missing name. The difference of exactly 1 proves
    // that the zeros above come from quiet look-ups and not from a counter that fails to count.
    EXPECT_EQ(errorOf([&] { rs.fields().item(QStringLiteral("CONO")); }), errc::ItemNotFound);
    EXPECT_EQ(throwsSeen - before, 1);
    rs.close();
    // A closed recordset is a misuse and not a "no", so here contains does throw.
    EXPECT_EQ(errorOf([&] { rs.fields().contains(QStringLiteral("CODE")); }), errc::ObjectClosed);
}

TEST_F(DefinitionsTest, FieldAndIndexPropertiesAsDefined)
{
    Database db = ws.createDatabase(path(QStringLiteral("P.mdb")));
    TableDef td = db.createTableDef(QStringLiteral("T"));
    Field code = td.createField(QStringLiteral("Code"), FieldType::Text, 12);
    code.setRequired(true);
    td.fields().append(code);
    td.fields().append(td.createField(QStringLiteral("AMT"), FieldType::Currency));
    td.fields().append(td.createField(QStringLiteral("NOTE"), FieldType::Memo));
    // The index lists AMT before CODE, the reverse of the table's field order, and writes CODE in
    // another case than the field Code. The checks further down expect the index's own order but
    // the field's spelling.
    Index ix = td.createIndex(QStringLiteral("T"));
    ix.fields().append(ix.createField(QStringLiteral("AMT")));
    ix.fields().append(ix.createField(QStringLiteral("CODE")));
    // Only primary is set. The stored index must then report unique as well, since a primary key
    // allows no repeated value.
    ix.setPrimary(true);
    td.indexes().append(ix);
    // The clash is found when the field is appended to the definition, before the table is stored.
    // The refused field must leave no trace, as the count of 3 below confirms.
    EXPECT_EQ(errorOf([&] { td.fields().append(td.createField(QStringLiteral("code"), FieldType::Long)); }),
              errc::FieldDefinedTwice);
    db.tableDefs().append(td);

    TableDef t = db.tableDefs().item(QStringLiteral("t"));
    Fields f = t.fields();
    ASSERT_EQ(f.count(), 3);
    // A Text field keeps the size it was given. Currency reports 8 and Memo 0, though neither was
    // given a size.
    struct Expect {
        const char* name;
        FieldType type;
        int size;
        int ordinal;
    };
    const Expect expected[] = {
        {"Code", FieldType::Text, 12, 0}, {"AMT", FieldType::Currency, 8, 1}, {"NOTE", FieldType::Memo, 0, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.item(i).name(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(f.item(i).type(), expected[i].type);
        EXPECT_EQ(f.item(i).size(), expected[i].size);
        EXPECT_EQ(f.item(i).ordinalPosition(), expected[i].ordinal);
    }
    EXPECT_TRUE(f.item(QStringLiteral("code")).required());
    EXPECT_FALSE(f.item(QStringLiteral("code")).allowZeroLength());
    // On a field of a stored table the change takes effect at once, without a further append. The
    // next line fetches the field again, so it reads the definition and not this object.
    f.item(QStringLiteral("code")).setAllowZeroLength(true);
    EXPECT_TRUE(t.fields().item(0).allowZeroLength());

    ASSERT_EQ(t.indexes().count(), 1);
    Index live = t.indexes().item(QStringLiteral("T"));
    EXPECT_TRUE(live.primary());
    EXPECT_TRUE(live.unique());
    EXPECT_EQ(live.fieldNames(), QStringList({"AMT", "Code"}));
    EXPECT_EQ(live.fields().item(1).name(), QStringLiteral("Code"));

    // field order follows the ordinal positions
    t.fields().item(QStringLiteral("NOTE")).setOrdinalPosition(-1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("T")).fields().item(0).name(), QStringLiteral("NOTE"));
}

TEST_F(DefinitionsTest, RequiredFieldsAndPrimaryKeysAreEnforced)
{
    Database db = ws.createDatabase(path(QStringLiteral("R.mdb")));
    TableDef td = db.createTableDef(QStringLiteral("T"));
    Field a = td.createField(QStringLiteral("A"), FieldType::Text, 5);
    a.setRequired(true);
    td.fields().append(a);
    td.fields().append(td.createField(QStringLiteral("B"), FieldType::Text, 5));
    td.fields().append(td.createField(QStringLiteral("K"), FieldType::Long));
    Index pk = td.createIndex(QStringLiteral("PK"));
    pk.fields().append(pk.createField(QStringLiteral("K")));
    pk.setPrimary(true);
    td.indexes().append(pk);
    db.tableDefs().append(td);
    Recordset rs = db.openRecordset(QStringLiteral("T"));
    // Values for one new row and the error number its update must give, with 0 for a row that is
    // stored.
    struct Case {
        Value a, b, k;
        int error;
    };
    // The order of the cases matters. The first two fail before anything is stored, the third
    // stores key 1, and only because of that does the fourth, with the same values, fail as a
    // duplicate.
    const Case cases[] = {
        {Value(), "x", 1, errc::RequiredIsNull},
        {"x", "y", Value(), errc::NullInPrimaryKey},
        {"x", "y", 1, 0},
        {"x", "y", 1, errc::Duplicate},
    };
    for (const auto& c : cases) {
        rs.addNew();
        rs[QStringLiteral("A")].setValue(c.a);
        rs[QStringLiteral("B")].setValue(c.b);
        rs[QStringLiteral("K")].setValue(c.k);
        EXPECT_EQ(errorOf([&] { rs.update(); }), c.error);
        // A refused update can leave the new record pending. It is dropped here so the next addNew
        // starts from a clean state; after a successful update there is nothing to cancel.
        if (rs.editMode() != EditNone) rs.cancelUpdate();
    }
    EXPECT_EQ(rs.recordCount(), 1);
}

TEST_F(DefinitionsTest, FieldsAndIndexesAddedAndRemovedOnATableWithRows)
{
    Database db = withItems();
    TableDef t = db.tableDefs().item(QStringLiteral("ITEMS"));
    // The field is appended straight to the stored table, which has three rows already. They get
    // Null in it.
    t.fields().append(t.createField(QStringLiteral("DESC"), FieldType::Text, 20));
    Index ix = t.createIndex(QStringLiteral("BYQTY"));
    ix.fields().append(ix.createField(QStringLiteral("QTY")));
    ix.fields().append(ix.createField(QStringLiteral("DESC")));
    t.indexes().append(ix);

    Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
    EXPECT_EQ(rs.fields().count(), 4);
    // Choosing the index also places the recordset on its first row. By QTY the rows come as Null,
    // 12, 40000.
    rs.setIndex(QStringLiteral("byqty"));
    EXPECT_TRUE(rs[QStringLiteral("QTY")].value().isNull());    // Null first
    EXPECT_TRUE(rs[QStringLiteral("DESC")].value().isNull());   // the new field holds Null
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value(12));
    rs.close();

    // BYQTY covers DESC, so the field cannot go before the index does. The two lines below remove
    // them in the order that works.
    EXPECT_EQ(errorOf([&] { t.fields().remove(QStringLiteral("DESC")); }), errc::FieldInIndex);
    t.indexes().remove(QStringLiteral("BYQTY"));
    t.fields().remove(QStringLiteral("desc"));
    EXPECT_FALSE(t.fields().contains(QStringLiteral("DESC")));
    EXPECT_EQ(t.indexes().count(), 1);
    EXPECT_EQ(errorOf([&] { t.indexes().remove(QStringLiteral("BYQTY")); }), errc::ItemNotFound);

    Recordset after = db.openRecordset(QStringLiteral("ITEMS"));
    after.setIndex(QStringLiteral("ITEMS"));
    EXPECT_EQ(after.recordCount(), 3);
    // By CODE the first row is A with 40000. The values that were there before survived the field
    // and the index being added and taken away again.
    EXPECT_EQ(after[QStringLiteral("CODE")].value().toString(), QStringLiteral("A"));
    EXPECT_EQ(after[QStringLiteral("QTY")].value(), Value(40000));
}

TEST_F(DefinitionsTest, DefinitionsChangedInATransactionShowAtOnceAndGoWithItsRollback)
{
    // Inside a transaction the catalogue read once stands for the file; this session's own
    // changes and rollbacks still show at the next open.
    Database db = withItems();
    // Opens a new recordset for every count, because the question is what a fresh open sees, not
    // what an open one still knows.
    const auto fieldCount = [&] {
        Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
        return rs.fields().count();
    };
    ws.beginTrans();
    EXPECT_EQ(fieldCount(), 3);
    // A second level inside the first. The rollback below undoes this level and leaves the outer
    // transaction open.
    ws.beginTrans();
    TableDef t = db.tableDefs().item(QStringLiteral("ITEMS"));
    t.fields().append(t.createField(QStringLiteral("DESC"), FieldType::Text, 20));
    EXPECT_EQ(fieldCount(), 4);
    ws.rollback();
    EXPECT_EQ(fieldCount(), 3) << "the catalogue of the rolled back definition was kept";
    EXPECT_FALSE(db.tableDefs().item(QStringLiteral("ITEMS")).fields().contains(QStringLiteral("DESC")));
    // The definition is fetched anew after the rollback, as the earlier object was used for the
    // change that has been undone. This field belongs to the outer transaction and is kept by its
    // commit.
    t = db.tableDefs().item(QStringLiteral("ITEMS"));
    t.fields().append(t.createField(QStringLiteral("NOTE"), FieldType::Long));
    ws.commitTrans();
    EXPECT_EQ(fieldCount(), 4);
    // Another workspace has no part in what this session remembers, so it shows that the committed
    // field is in the file.
    Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
    EXPECT_TRUE(
        other.openDatabase(db.name()).tableDefs().item(QStringLiteral("ITEMS")).fields().contains(QStringLiteral("NOTE")));
    other.close();
}

// What a session knows of a file's definitions after each of its own changes, as a fresh open of
// the file reads them: every table in order, its fields with their properties in order, its indexes.
QString definitionsOf(const Database& db)
{
    QString out;
    const TableDefs tds = db.tableDefs();
    for (int i = 0; i < tds.count(); ++i) {
        const TableDef td = tds.item(i);
        out += td.name() + QStringLiteral(":");
        const Fields fs = td.fields();
        for (int f = 0; f < fs.count(); ++f) {
            const Field fd = fs.item(f);
            // One field as name/type/size/position, followed by z when empty text is allowed and r
            // when a value is required. A required text Code of size 12 in the first place gives "
            // Code/t/12/0r", with t standing for the number of its type.
            out += QStringLiteral(" %1/%2/%3/%4%5%6")
                       .arg(fd.name())
                       .arg(int(fd.type()))
                       .arg(fd.size())
                       .arg(fd.ordinalPosition())
                       .arg(fd.allowZeroLength() ? "z" : "")
                       .arg(fd.required() ? "r" : "");
        }
        const Indexes ixs = td.indexes();
        for (int x = 0; x < ixs.count(); ++x) {
            const Index ix = ixs.item(x);
            // One index with its fields in key order, joined by plus signs: a primary index PK on
            // NO gives " [PK NO u p]". Since the texts are compared whole, a difference in the
            // order of tables, fields or indexes also counts.
            out += QStringLiteral(" [%1 %2%3%4]")
                       .arg(ix.name(), ix.fieldNames().join(QLatin1Char('+')))
                       .arg(ix.unique() ? " u" : "")
                       .arg(ix.primary() ? " p" : "");
        }
        out += QLatin1Char('\n');
    }
    return out;
}

TEST_F(DefinitionsTest, ASessionsDefinitionsAfterItsOwnChangesAreThoseAFreshOpenReads)
{
    Database db = withItems();
    // Looks the table up again for each use, so that no step works on an object left from before
    // an earlier change.
    const auto table = [&](const char* name) { return db.tableDefs().item(QString::fromLatin1(name)); };
    const auto newIndex = [](TableDef td, const QString& name, const QStringList& keys, bool primary) {
        Index ix = td.createIndex(name);
        for (const QString& k : keys) ix.fields().append(ix.createField(k));
        ix.setPrimary(primary);
        td.indexes().append(ix);
    };
    // The steps run in this order on one database and build on each other: NOTE is added, then
    // indexed, then moved and made required. A new step in between must fit the state that the
    // ones before it leave.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a table whose primary index is not its first",
         [&] {
             TableDef td = db.createTableDef(QStringLiteral("ORDERS"));
             for (const char* f : {"NO", "ITEM", "QTY"})
                 td.fields().append(
                     td.createField(QString::fromLatin1(f), f[0] == 'Q' ? FieldType::Double : FieldType::Text, 10));
             // The primary index is the second of three, so a session that put it first, or kept
             // another order than the file, would be found out.
             for (const auto& [name, key, primary] :
                  {std::tuple{"BYITEM", "ITEM", false}, {"PK", "NO", true}, {"BYQTY", "QTY", false}}) {
                 Index ix = td.createIndex(QString::fromLatin1(name));
                 ix.fields().append(ix.createField(QString::fromLatin1(key)));
                 ix.setPrimary(primary);
                 td.indexes().append(ix);
             }
             db.tableDefs().append(td);
         }},
        {"a field added",
         [&] {
             TableDef t = table("ITEMS");
             t.fields().append(t.createField(QStringLiteral("NOTE"), FieldType::Long));
         }},
        {"an index added",
         [&] {
             newIndex(table("ITEMS"), QStringLiteral("BYNOTE"), {QStringLiteral("NOTE"), QStringLiteral("CODE")}, false);
         }},
        {"properties changed",
         [&] {
             Field f = table("ITEMS").fields().item(QStringLiteral("NOTE"));
             f.setOrdinalPosition(0);
             // The rows hold Null in NOTE, which was just added. Making it required is still
             // expected to succeed; any error would end the test.
             f.setRequired(true);
         }},
        {"a type changed", [&] { table("ITEMS").fields().item(QStringLiteral("QTY")).setType(FieldType::Double); }},
        {"an index removed", [&] { table("ITEMS").indexes().remove(QStringLiteral("ITEMS")); }},
        {"a field removed", [&] { table("ITEMS").fields().remove(QStringLiteral("PRICE")); }},
        {"a table renamed", [&] { table("ITEMS").setName(QStringLiteral("Items")); }},
        {"a table removed", [&] { db.tableDefs().remove(QStringLiteral("ORDERS")); }},
        {"a table after it, in a transaction rolled back",
         [&] {
             // The session has seen GONE and its index inside the transaction and must forget both
             // with the rollback.
             ws.beginTrans();
             addTable(db, QStringLiteral("GONE"), {{"X", FieldType::Long}},
                      {{QStringLiteral("BYX"), {QStringLiteral("X")}}});
             ws.rollback();
         }},
        {"a table after another session's",
         [&] {
             // The other session changes the file without this one taking part. When this session
             // then adds OURS, it must end up knowing THEIRS too, not just its old list with its
             // own table added.
             Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
             Database theirs = other.openDatabase(db.name());
             addTable(theirs, QStringLiteral("THEIRS"), {{"Y", FieldType::Text, 5}},
                      {{QStringLiteral("BYY"), {QStringLiteral("Y")}}});
             other.close();
             addTable(db, QStringLiteral("OURS"), {{"Z", FieldType::Long}},
                      {{QStringLiteral("BYZ"), {QStringLiteral("Z")}}}, true);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // A new workspace for each step, closed again at once, so that the text it is compared
        // with is read from the file as it is after this very step.
        Workspace fresh = Workspace::create(QStringLiteral("wksFRESH"));
        EXPECT_EQ(definitionsOf(db), definitionsOf(fresh.openDatabase(db.name()))) << "after " << what;
        fresh.close();
    }
    // The last tables take rows through their indexes.
    Recordset rs = db.openRecordset(QStringLiteral("OURS"));
    add(rs, {{"Z", 2}});
    rs.close();
    // Z holds 2 already, so the second row must be refused. This shows that the index on OURS is
    // at work and not merely listed.
    EXPECT_EQ(errorOf([&] {
                  Recordset again = db.openRecordset(QStringLiteral("OURS"));
                  add(again, {{"Z", 2}});
              }),
              errc::Duplicate);
}

TEST_F(DefinitionsTest, IndexNamesAreOwnedByTheirTable)
{
    Database db = ws.createDatabase(path(QStringLiteral("N.mdb")));
    // Both tables have an index called KEY, on different fields. Removing the one of A must not
    // touch the one of B.
    addTable(db, QStringLiteral("A"), {{"X", FieldType::Long}}, {{QStringLiteral("KEY"), {QStringLiteral("X")}}});
    addTable(db, QStringLiteral("B"), {{"Y", FieldType::Text, 4}}, {{QStringLiteral("KEY"), {QStringLiteral("Y")}}});
    db.tableDefs().item(QStringLiteral("A")).indexes().remove(QStringLiteral("KEY"));
    EXPECT_EQ(db.tableDefs().item(QStringLiteral("B")).indexes().item(0).fieldNames(), QStringList({"Y"}));
    // Within one table index names must differ by more than case: "key" clashes with KEY, and the
    // clash is reported when the index is appended.
    Index dup = db.tableDefs().item(QStringLiteral("B")).createIndex(QStringLiteral("key"));
    dup.fields().append(dup.createField(QStringLiteral("Y")));
    EXPECT_EQ(errorOf([&] { db.tableDefs().item(QStringLiteral("B")).indexes().append(dup); }), errc::IndexExists);
}

TEST_F(DefinitionsTest, UniqueIndexOverDuplicateRowsIsRefused)
{
    Database db = withItems();
    Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
    // The code "a" differs from the stored "A" in case alone. The existing index on CODE takes it,
    // but to a unique index the two are equal.
    add(rs, {{"CODE", "a"}});
    rs.close();
    TableDef t = db.tableDefs().item(QStringLiteral("ITEMS"));
    Index ix = t.createIndex(QStringLiteral("UCODE"));
    ix.fields().append(ix.createField(QStringLiteral("CODE")));
    ix.setUnique(true);
    EXPECT_EQ(errorOf([&] { t.indexes().append(ix); }), errc::Duplicate);
    // The refusal must leave no half-made index behind in the definition.
    EXPECT_FALSE(t.indexes().contains(QStringLiteral("UCODE")));
}

TEST_F(DefinitionsTest, TypeChangeOfAFieldThatHoldsRowsConvertsTheValues)
{
    Database db = withItems();
    TableDef t = db.tableDefs().item(QStringLiteral("ITEMS"));
    // No size is given with the new type, so the text field gets 50, as checked below.
    t.fields().item(QStringLiteral("QTY")).setType(FieldType::Text);
    t.fields().item(QStringLiteral("PRICE")).setType(FieldType::Double);
    t.fields().item(QStringLiteral("CODE")).setSize(20);
    EXPECT_EQ(t.fields().item(QStringLiteral("QTY")).size(), 50);
    EXPECT_EQ(t.fields().item(QStringLiteral("CODE")).size(), 20);

    Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
    rs.setIndex(QStringLiteral("ITEMS"));   // the index on CODE still works
    // In the order of CODE the first row is A: its number 40000 has become the text "40000", and
    // its Null price is still Null after the change to Double.
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value("40000"));
    EXPECT_TRUE(rs[QStringLiteral("PRICE")].value().isNull());
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value("12"));
    EXPECT_EQ(rs[QStringLiteral("PRICE")].value(), Value(1.5));
    rs.close();

    // back to a number, then to a smaller integer type where 40000 no longer fits
    t.fields().item(QStringLiteral("QTY")).setType(FieldType::Integer);
    rs = db.openRecordset(QStringLiteral("ITEMS"));
    rs.setIndex(QStringLiteral("ITEMS"));
    EXPECT_TRUE(rs[QStringLiteral("QTY")].value().isNull());
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value::integer(12));
    rs.close();

    // shrinking a text cuts the values
    Recordset w = db.openRecordset(QStringLiteral("ITEMS"));
    w.edit();
    // Ten characters fit, because the size was raised to 20 above.
    w[QStringLiteral("CODE")].setValue("LONGCODE12");
    w.update();
    w.close();
    // setSize cuts a value that is too long, so "LONGCODE12" becomes "LONG". changeType, in the
    // next test, refuses such a value instead.
    t.fields().item(QStringLiteral("CODE")).setSize(4);
    Recordset cut = db.openRecordset(QStringLiteral("ITEMS"));
    EXPECT_EQ(cut[QStringLiteral("CODE")].value(), Value("LONG"));
}

TEST_F(DefinitionsTest, TypeChangeWithTheCallersConversionIsOneUnit)
{
    Database db = withItems();
    TableDef t = db.tableDefs().item(QStringLiteral("ITEMS"));
    // Null comes to the conversion too; its answer is stored in the new type.
    t.fields().item(QStringLiteral("QTY")).changeType(FieldType::Text, 6, [](const Value& v) {
        return v.isNull() ? Value("none") : Value(QStringLiteral("#") + v.toString());
    });
    EXPECT_EQ(t.fields().item(QStringLiteral("QTY")).type(), FieldType::Text);
    EXPECT_EQ(t.fields().item(QStringLiteral("QTY")).size(), 6);
    Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value("#12"));
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value("#40000"));
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value("none"));
    rs.close();

    // The same type and size still pass every value through the conversion.
    t.fields().item(QStringLiteral("CODE")).changeType(FieldType::Text, 8, [](const Value& v) {
        return Value(v.toString() + "x");
    });
    rs = db.openRecordset(QStringLiteral("ITEMS"));
    EXPECT_EQ(rs[QStringLiteral("CODE")].value(), Value("Bx"));
    rs.close();

    // A value the new type refuses, or a throw of the conversion, changes nothing, also inside
    // a transaction that goes on.
    ws.beginTrans();
    EXPECT_EQ(errorOf([&] {
                  // "#12" fits in 3 characters and "#40000" does not, so the refusal can come
                  // after a row has already been converted. That row must get its old value back.
                  t.fields().item(QStringLiteral("QTY")).changeType(FieldType::Text, 3, [](const Value& v) { return v; });
              }),
              errc::FieldTooSmall);
    EXPECT_EQ(errorOf([&] {
                  t.fields().item(QStringLiteral("CODE")).changeType(FieldType::Long, 0, [](const Value& v) -> Value {
                      // The codes are now "Bx", "Ax" and "Cx". The conversion answers 1 for the
                      // first two and throws for the last, and the caller must get this very error
                      // number.
                      if (v.toString() == "Cx") throw Error(errc::ConversionError, QStringLiteral("no"));
                      return 1;
                  });
              }),
              errc::ConversionError);
    // The two failed changes undid their own work only. The transaction around them is still open
    // and can be committed, and the checks below find types, sizes and values as they were.
    ws.commitTrans();
    EXPECT_EQ(t.fields().item(QStringLiteral("QTY")).size(), 6);
    EXPECT_EQ(t.fields().item(QStringLiteral("CODE")).type(), FieldType::Text);
    rs = db.openRecordset(QStringLiteral("ITEMS"));
    EXPECT_EQ(rs[QStringLiteral("QTY")].value(), Value("#12"));
    EXPECT_EQ(rs[QStringLiteral("CODE")].value(), Value("Bx"));
}

// A bookmark is kept by callers as plain text, so it must still lead to the same row after the
// file has been compacted into a copy and the copy repaired.
TEST_F(DefinitionsTest, CompactCopiesRowsAndBookmarksRepairKeepsThem)
{
    Database db = withItems();
    Recordset rs = db.openRecordset(QStringLiteral("ITEMS"));
    // No index is set, so the last row is the one entered last, C.
    rs.moveLast();
    const QString mark = rs.bookmark();
    rs.close();
    db.close();
    const QString copy = path(QStringLiteral("COPY.mdb"));
    compactDatabase(path(QStringLiteral("DEF.mdb")), copy);
    // The copy exists by now, and compacting does not write over an existing file.
    EXPECT_EQ(errorOf([&] { compactDatabase(path(QStringLiteral("DEF.mdb")), copy); }), errc::DatabaseExists);
    repairDatabase(copy);
    Recordset c = ws.openDatabase(copy).openRecordset(QStringLiteral("ITEMS"));
    EXPECT_EQ(c.recordCount(), 3);
    // The mark was taken in the original file and is used here in the copy.
    c.setBookmark(mark);
    EXPECT_EQ(c[QStringLiteral("CODE")].value(), Value("C"));
    // The index came over with the rows and still works: by CODE the first row is A.
    c.setIndex(QStringLiteral("ITEMS"));
    EXPECT_EQ(c[QStringLiteral("CODE")].value(), Value("A"));
}

}   // namespace
