// The update of one database to its stored definitions: creation from nothing, a site built from
// the definitions, and every kind of change with its log lines; the conversion table.

#include "admin/definitionupdate.h"

#include "support/driver.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/seams.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

using rt::db::DateTime;
using rt::db::FieldType;
using rt::db::Value;
using rt::dbu::ConvertValue;
using rt::dbu::DefinitionUpdate;
using rt::test::addRow;
using rt::test::rowsOf;

namespace {

// The schema of a database as a text: tables by name (case aside), each field in order with type,
// size and empty-text flag, each index with keys and uniqueness.
QStringList schemaOf(const QString& file)
{
    QStringList out;
    auto ws = rt::db::Workspace::create(QStringLiteral("wksLOOK"));
    auto db = ws.openDatabase(file);
    auto tds = db.tableDefs();
    for (int i = 0; i < tds.count(); ++i) {
        auto td = tds.item(i);
        QString t = td.name().toUpper() + ":";
        for (int f = 0; f < td.fields().count(); ++f) {
            auto fd = td.fields().item(f);
            t += QString(" %1/%2/%3/%4/%5")
                     .arg(fd.name())
                     .arg(int(fd.type()))
                     .arg(fd.size())
                     .arg(fd.allowZeroLength())
                     .arg(fd.ordinalPosition());
        }
        QStringList ixs;
        for (int x = 0; x < td.indexes().count(); ++x) {
            auto ix = td.indexes().item(x);
            ixs << QString("%1(%2)%3").arg(ix.name(), ix.fieldNames().join(","), ix.unique() ? "U" : "");
        }
        ixs.sort();
        out << t + " | " + ixs.join(" ");
    }
    ws.close();
    out.sort();
    return out;
}

class DefinitionUpdateTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder pf;
    QString site = pf.folder(QStringLiteral("site"));
    rt::db::Workspace wsDef;
    rt::db::Database cvldef;
    QStringList lines;
    QStringList asked;
    bool bolContinue = true;
    std::function<void(int)> onYield;   // called with the count of the run's yields so far

    void SetUp() override
    {
        d.setCurrentFolder(pf.program);
        rt::schema::createProgramFolder(pf.program);
        wsDef = rt::db::Workspace::create(QStringLiteral("wksDEF"));
        cvldef = wsDef.openDatabase(pf.inProgram(QStringLiteral("CVLDEF.mdb")));
    }
    void TearDown() override { wsDef.close(); }

    QString db(const QString& name) const { return QDir(site).filePath(name + ".mdb"); }

    DefinitionUpdate update(const QString& dbName, const QString& path)
    {
        rt::dbu::UpdateHost host;
        host.log = [this](const QString& t, const QString& i, const QString& f, const QString& a) {
            lines << QStringList{t, i, f, a}.join("|");
        };
        host.ask = [this](const QString& procedure, const rt::db::Error& e) {
            asked << procedure + ": " + e.description;
            return true;
        };
        host.yield = [this, yields = 0]() mutable {
            if (onYield) onYield(++yields);
        };
        DefinitionUpdate u(cvldef, dbName, path, host, bolContinue);
        u.UpdateDatabaseDefinition();
        return u;
    }

    // Builds the target TESTDB.mdb by hand and answers its path.
    QString makeTarget(const std::function<void(rt::db::Database&)>& build)
    {
        const QString path = db("TESTDB");
        auto ws = rt::db::Workspace::create("wksMAKE");
        auto tdb = ws.createDatabase(path);
        build(tdb);
        ws.close();
        return path;
    }

    void defineField(const QString& table, const QString& field, FieldType type, int size, int opos)
    {
        addRow(pf.inProgram("CVLDEF.mdb"), "NEWDEF",
               {{"DBNAME", "TESTDB"},
                {"TNAME", table},
                {"FNAME", field},
                {"FSIZE", Value::integer(size)},
                {"FTYPE", Value::integer(int(type))},
                {"OPOS", Value::integer(opos)}});
    }
    void defineIndex(const QString& table, const QString& name, const QStringList& keys, bool unique = false)
    {
        rt::test::Row row{
            {"DBNAME", "TESTDB"}, {"TNAME", table}, {"IName", name}, {"KEYSTRING", keys.join("")}, {"IUNIQUE", unique}};
        for (int k = 1; k <= 10; ++k)
            row.append(
                {QString("IKEY%1").arg(k, 2, 10, QLatin1Char('0')), k <= keys.size() ? keys[k - 1] : QString(20, ' ')});
        addRow(pf.inProgram("CVLDEF.mdb"), "NEWINDEXES", row);
    }
};

TEST_F(DefinitionUpdateTest, ASiteBuiltFromTheDefinitionsNeedsNoChange)
{
    rt::schema::createJobSite(site);
    for (const QString& name : {"MAIN", "CVLRGT", "CVLSYS", "RGTDL"}) {
        SCOPED_TRACE(name.toStdString());
        const DefinitionUpdate u = update(name, db(name));
        EXPECT_TRUE(u.success);
        EXPECT_FALSE(u.changed);
    }
    EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
    EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
}

TEST_F(DefinitionUpdateTest, AMissingDatabaseIsCreatedAsTheBuilderMakesIt)
{
    const DefinitionUpdate u = update("MAIN", db("MAIN"));
    EXPECT_TRUE(u.success);
    EXPECT_TRUE(u.changed);
    EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("| | |Added New Table.")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("|Added Field.")) << lines[1].toStdString();
    EXPECT_TRUE(lines.contains("PELIST|PELIST| |Created New Index."));
    EXPECT_TRUE(lines.contains("PELIST|PELIST|LDATE|Added Field to Index Key."));

    const QString built = QDir(pf.folder("built")).filePath("MAIN.mdb");
    rt::schema::createDatabase(built, "MAIN");
    EXPECT_EQ(schemaOf(db("MAIN")), schemaOf(built));

    // The snapshot of the last database handled stays in the definitions database.
    EXPECT_TRUE(rowsOf(pf.inProgram("CVLDEF.mdb"), "OLDDEF").isEmpty());

    // A second run changes nothing; the unique indexes stayed unique.
    lines.clear();
    const DefinitionUpdate again = update("MAIN", db("MAIN"));
    EXPECT_FALSE(again.changed);
    EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
    bool peUnique = false;
    for (const auto& r : rowsOf(pf.inProgram("CVLDEF.mdb"), "OLDINDEXES"))
        if (r["TNAME"].toString() == "PELIST" && r["IName"].toString() == "PETAG") peUnique = r["IUNIQUE"].toBool();
    EXPECT_TRUE(peUnique);
}

TEST_F(DefinitionUpdateTest, EveryKindOfChangeIsMadeAndLogged)
{
    const QString path = makeTarget([](rt::db::Database& tdb) {
        auto td = tdb.createTableDef("ITEMS");
        td.fields().append(td.createField("CODE", FieldType::Text, 20));
        td.fields().append(td.createField("QTY", FieldType::Integer));
        td.fields().append(td.createField("NOTE", FieldType::Text, 10));
        td.fields().append(td.createField("OLDF", FieldType::Text, 5));
        auto ix = td.createIndex("ITEMS");
        ix.fields().append(ix.createField("CODE"));
        td.indexes().append(ix);
        auto bq = td.createIndex("BYQTY");
        bq.fields().append(bq.createField("QTY"));
        td.indexes().append(bq);
        tdb.tableDefs().append(td);
        auto gone = tdb.createTableDef("GONE");
        gone.fields().append(gone.createField("X", FieldType::Long));
        tdb.tableDefs().append(gone);
        auto rs = tdb.openRecordset("ITEMS");
        for (const auto& [code, qty] :
             QList<QPair<Value, int>>{{"ABCDEFGHIJKLMNOPQRST", 42}, {"SHORT", -5}, {Value(), 7}}) {
            rs.addNew();
            rs["CODE"].setValue(code);
            rs["QTY"].setValue(Value::integer(qty));
            rs["NOTE"].setValue("note");
            rs.update();
        }
    });
    defineField("ITEMS", "CODE", FieldType::Text, 10, 1);
    defineField("ITEMS", "QTY", FieldType::Text, 5, 2);
    defineField("ITEMS", "NOTE", FieldType::Text, 30, 3);
    defineField("ITEMS", "NEWF", FieldType::Long, 4, 4);
    defineField("NEWT", "A", FieldType::Text, 8, 1);
    defineIndex("ITEMS", "ITEMS", {"NOTE", "CODE"});
    defineIndex("ITEMS", "BYQTY", {"QTY"});
    defineIndex("NEWT", "NEWT", {"A"}, true);

    const DefinitionUpdate u = update("TESTDB", path);
    EXPECT_TRUE(u.success);
    EXPECT_TRUE(u.changed);
    EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
    EXPECT_EQ(lines, QStringList({
                         "ITEMS| |CODE|Changed Field Size. Some Data may be lost.",
                         "ITEMS| |NEWF|Added New Field",
                         "ITEMS| |NOTE|Changed Field Size.  ",
                         "ITEMS| |QTY|Changed Field Type.  ",
                         "NEWT| | |Added New Table.",
                         "NEWT| |A|Added Field.",
                         "GONE| | |Table: GONE Removed.",
                         "ITEMS| |OLDF|Removed Old Field.",
                         "ITEMS|BYQTY| |Created New Index.",
                         "ITEMS|BYQTY|QTY|Added Field to Index Key.",
                         "ITEMS|ITEMS| |Changed Index Keys.",
                         "ITEMS|ITEMS|NOTE|Added Field to Index Key.",
                         "ITEMS|ITEMS|CODE|Added Field to Index Key.",
                         "NEWT|NEWT| |Created New Index.",
                         "NEWT|NEWT|A|Added Field to Index Key.",
                     }))
        << lines.join("\n").toStdString();
    EXPECT_EQ(schemaOf(path), QStringList({"ITEMS: CODE/10/10/1/0 QTY/10/5/1/1 NOTE/10/30/1/2 NEWF/4/4/0/3 | "
                                           "BYQTY(QTY) ITEMS(NOTE,CODE)",
                                           "NEWT: A/10/8/1/0 | NEWT(A)U"}));
    const auto rows = rowsOf(path, "ITEMS");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]["CODE"].toString(), "ABCDEFGHIJ");
    EXPECT_EQ(rows[0]["QTY"].toString(), "   42");
    EXPECT_EQ(rows[1]["QTY"].toString(), "   -5");
    EXPECT_EQ(rows[2]["CODE"].toString(), QString(10, ' '));   // a Null comes back as blanks
    EXPECT_EQ(rows[0]["NOTE"].toString(), "note");

    // Done once: the next run finds nothing to change.
    lines.clear();
    EXPECT_FALSE(update("TESTDB", path).changed);
    EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
}

TEST_F(DefinitionUpdateTest, ATableOfTheSameNameInOtherLettersIsNotDroppedOrMadeTwice)
{
    const QString path = makeTarget([](rt::db::Database& tdb) {
        auto td = tdb.createTableDef("Items");
        td.fields().append(td.createField("Code", FieldType::Text, 8));
        tdb.tableDefs().append(td);
    });
    defineField("ITEMS", "CODE", FieldType::Text, 8, 1);
    const DefinitionUpdate u = update("TESTDB", path);
    EXPECT_TRUE(u.success);
    EXPECT_FALSE(u.changed);
    EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
}

TEST_F(DefinitionUpdateTest, AUniqueIndexThatTheRowsBreakKeepsTheOldIndex)
{
    const QString path = makeTarget([](rt::db::Database& tdb) {
        auto td = tdb.createTableDef("T");
        td.fields().append(td.createField("K", FieldType::Long));
        auto ix = td.createIndex("T");
        ix.fields().append(ix.createField("K"));
        td.indexes().append(ix);
        tdb.tableDefs().append(td);
        auto rs = tdb.openRecordset("T");
        for (int i = 0; i < 2; ++i) {
            rs.addNew();
            rs["K"].setValue(1);
            rs.update();
        }
    });
    defineField("T", "K", FieldType::Long, 4, 1);
    defineIndex("T", "T", {"K"}, true);
    const DefinitionUpdate u = update("TESTDB", path);
    EXPECT_FALSE(u.success);
    EXPECT_EQ(lines, QStringList({"T|T| |Changed Index Keys.", "T|T|K|Added Field to Index Key.",
                                  "T|T| |Duplicate Keys. Index Not Changed."}));
    EXPECT_EQ(schemaOf(path), QStringList({"T: K/4/4/0/0 | T(K)"}));
}

// A field change whose new values break a unique index of the table: the field, its values and
// every index stay as they were, and the log says why.
struct DuplicateCase {
    const char* what;
    FieldType type;
    int size;
};
void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.what; }

class ChangeMakingDuplicates : public DefinitionUpdateTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(ChangeMakingDuplicates, LeavesTheFieldTheIndexesAndTheRowsAsTheyWere)
{
    const QStringList values{"ABCDE1", "ABCDE2"};
    const QString path = makeTarget([&](rt::db::Database& tdb) {
        auto td = tdb.createTableDef("T");
        td.fields().append(td.createField("K", FieldType::Text, 6));
        td.fields().append(td.createField("N", FieldType::Long));
        auto ix = td.createIndex("T");
        ix.fields().append(ix.createField("K"));
        ix.setUnique(true);
        td.indexes().append(ix);
        auto byN = td.createIndex("BYN");
        byN.fields().append(byN.createField("N"));
        td.indexes().append(byN);
        tdb.tableDefs().append(td);
        auto rs = tdb.openRecordset("T");
        for (const QString& v : values) {
            rs.addNew();
            rs["K"].setValue(v);
            rs["N"].setValue(7);
            rs.update();
        }
    });
    defineField("T", "K", GetParam().type, GetParam().size, 1);
    defineField("T", "N", FieldType::Long, 4, 2);
    defineIndex("T", "T", {"K"}, true);
    defineIndex("T", "BYN", {"N"});
    const DefinitionUpdate u = update("TESTDB", path);
    EXPECT_FALSE(u.success);
    EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
    EXPECT_EQ(lines, QStringList({"T| |K|Duplicate Keys. Field Not Changed."}));
    EXPECT_EQ(schemaOf(path), QStringList({"T: K/10/6/0/0 N/4/4/0/1 | BYN(N) T(K)U"}));
    QStringList stored;
    for (const auto& r : rowsOf(path, "T")) stored << r["K"].toString();
    EXPECT_EQ(stored, values);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeMakingDuplicates,
                         ::testing::Values(DuplicateCase{"texts cut from 6 to 5", FieldType::Text, 5},
                                           DuplicateCase{"texts converted to the number 0", FieldType::Integer, 2}));

TEST_F(DefinitionUpdateTest, ConversionAsksBeforeItChangesAndNoLeavesTheFieldAsItWas)
{
    const QString path = makeTarget([](rt::db::Database& tdb) {
        auto td = tdb.createTableDef("T");
        td.fields().append(td.createField("V", FieldType::Text, 10));
        auto ix = td.createIndex("T");
        ix.fields().append(ix.createField("V"));
        td.indexes().append(ix);
        tdb.tableDefs().append(td);
        auto rs = tdb.openRecordset("T");
        for (const char* v : {"12", "abc", "40000", "99999", "7"}) {
            rs.addNew();
            rs["V"].setValue(v);
            rs.update();
        }
    });
    defineField("T", "V", FieldType::Integer, 2, 1);
    defineIndex("T", "T", {"V"});

    // No at the first lost row: nothing changes, the run stops.
    d.answer(rt::ui::vbNo, "Data Will Be Lost");
    DefinitionUpdate stopped = update("TESTDB", path);
    EXPECT_FALSE(bolContinue);
    EXPECT_FALSE(stopped.process);
    EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
    EXPECT_EQ(schemaOf(path), QStringList({"T: V/10/10/0/0 | T(V)"}));
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.boxes()[0].text, "Unable to Convert Data in Field: V located in Table: T\r\nDATA IN THIS FIELD WILL BE "
                                 "LOST.\r\n\r\nOK to Continue?");

    // Yes, then no more warnings: one pair of boxes for two lost rows.
    bolContinue = true;
    d.clearBoxes();
    d.answer(rt::ui::vbYes, "Data Will Be Lost").answer(rt::ui::vbNo, "Continue Warning?");
    EXPECT_TRUE(update("TESTDB", path).changed);
    EXPECT_EQ(d.boxes().size(), 2);
    // The index follows the converted values: it is never dropped and made again.
    EXPECT_EQ(lines, QStringList({"T| |V|Changed Field Type. DATA MAY BE LOST"}));
    EXPECT_EQ(schemaOf(path), QStringList({"T: V/3/2/0/0 | T(V)"}));
    QList<int> values;
    for (const auto& r : rowsOf(path, "T")) values << int(r["V"].toLong());
    EXPECT_EQ(values, QList<int>({12, 0, 0, 0, 7}));
}

// Another user stores, after the conversion's questions and before its change, a value the change
// would lose: it is never lost unasked while warnings are on; the conversion is given up, logged,
// nothing of it made, and the next run asks about it.
TEST_F(DefinitionUpdateTest, AValueStoredAfterTheQuestionsThatTheConversionWouldLoseGivesItUp)
{
    const QString path = makeTarget([](rt::db::Database& tdb) {
        auto td = tdb.createTableDef("T");
        td.fields().append(td.createField("V", FieldType::Text, 10));
        tdb.tableDefs().append(td);
        auto rs = tdb.openRecordset("T");
        for (const char* v : {"12", "7"}) {
            rs.addNew();
            rs["V"].setValue(v);
            rs.update();
        }
    });
    defineField("T", "V", FieldType::Integer, 2, 1);
    const rt::test::OtherUser other(path);
    onYield = [&](int n) {   // the walk's yield after its last row
        if (n == 2) other.change("T", rt::test::RowAt::where("V", Value("7")), "V", Value("40000"));
    };
    const auto values = [&] {
        QStringList out;
        for (const auto& r : rowsOf(path, "T")) out << r["V"].toString();
        return out;
    };
    EXPECT_FALSE(update("TESTDB", path).success);
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(lines, QStringList({"T| |V|Data Changed During Conversion. Field Not Changed."}));
    EXPECT_EQ(schemaOf(path), QStringList({"T: V/10/10/0/0 | "}));
    EXPECT_EQ(values(), QStringList({"12", "40000"}));

    onYield = {};
    lines.clear();
    d.answer(rt::ui::vbYes, "Data Will Be Lost").answer(rt::ui::vbYes, "Continue Warning?");
    EXPECT_TRUE(update("TESTDB", path).changed);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(lines, QStringList({"T| |V|Changed Field Type. DATA MAY BE LOST"}));
    EXPECT_EQ(values(), QStringList({"12", "0"}));
}

// Another user saving to the database while its field is to change: the change is refused whole,
// and the log names the table and field it left as they were before the question.
TEST_F(DefinitionUpdateTest, AChangeUnderAnotherUsersLockIsLoggedNamingItsTable)
{
    const QString path = makeTarget([](rt::db::Database& tdb) {
        auto td = tdb.createTableDef("T");
        td.fields().append(td.createField("V", FieldType::Text, 10));
        tdb.tableDefs().append(td);
    });
    defineField("T", "V", FieldType::Text, 20, 1);
    rt::test::LockInjector injector;
    injector.hold(path);
    const DefinitionUpdate locked = update("TESTDB", path);
    injector.release();
    EXPECT_FALSE(locked.success);
    EXPECT_EQ(lines, QStringList({"T| |V|Locked by Another User. Not Changed."}));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("ChangeFieldSize: ")) << asked[0].toStdString();
    EXPECT_EQ(schemaOf(path), QStringList({"T: V/10/10/0/0 | "}));
}

TEST(ConvertValue, FollowsTheConversionTable)
{
    const auto date = Value(DateTime::fromDate(QDate(2024, 3, 5)));
    const struct {
        const char* what;
        Value in;
        FieldType from, to;
        int size;
        Value out;   // Null: nothing written
        bool lost;
    } cases[] = {
        {"text 12 to Integer", "12", FieldType::Text, FieldType::Integer, 2, Value::integer(12), false},
        {"text abc to Integer", "abc", FieldType::Text, FieldType::Integer, 2, Value::integer(0), false},
        {"text 40000 to Integer", "40000", FieldType::Text, FieldType::Integer, 2, Value::integer(0), true},
        {"spaced text to Long", " 1 2.5e1x", FieldType::Text, FieldType::Long, 4, Value::longValue(125), false},
        {"Integer 42 to Text(5)", Value::integer(42), FieldType::Integer, FieldType::Text, 5, "   42", false},
        {"Long 32767 to Integer", Value::longValue(32767), FieldType::Long, FieldType::Integer, 2, Value(), true},
        {"Long -5 to Boolean", Value::longValue(-5), FieldType::Long, FieldType::Boolean, 1, false, false},
        {"Double 40000 to Integer", 40000.0, FieldType::Double, FieldType::Integer, 2, Value::integer(0), true},
        {"Double 2.5 to Integer", 2.5, FieldType::Double, FieldType::Integer, 2, Value::integer(2), false},
        {"Boolean True to Text", true, FieldType::Boolean, FieldType::Text, 1, "T", false},
        {"Boolean False to Text", false, FieldType::Boolean, FieldType::Text, 1, "F", false},
        {"Boolean True to Long", true, FieldType::Boolean, FieldType::Long, 4, Value::longValue(1), false},
        {"Currency to Date", Value::currency(3), FieldType::Currency, FieldType::Date, 8,
         Value(DateTime::fromDate(QDate(1900, 1, 1))), true},
        {"Date to Text(8)", date, FieldType::Date, FieldType::Text, 8, " ", true},
        {"Date to Text(20)", date, FieldType::Date, FieldType::Text, 20, "03/05/2024", false},
        {"Date to Long", date, FieldType::Date, FieldType::Long, 4, Value::longValue(0), true},
        {"Text to Memo", "as is", FieldType::Text, FieldType::Memo, 0, "as is", false},
        {"Memo to Text", "memo", FieldType::Memo, FieldType::Text, 10, Value(), true},
        {"text date to Date", "3/5/2024", FieldType::Text, FieldType::Date, 8, date, false},
        {"Integer to Byte", Value::integer(3), FieldType::Integer, FieldType::Byte, 1, Value(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ConvertValue(c.in, c.from, c.to, c.size);
        EXPECT_EQ(r.value, c.out);
        EXPECT_EQ(r.lost, c.lost);
    }
    // Out of range or too long: a failure, which the conversion's question reports.
    for (const auto& f : {std::make_tuple(Value::integer(1234), FieldType::Integer, FieldType::Text, 3),
                          std::make_tuple(Value("abc"), FieldType::Text, FieldType::Date, 8),
                          std::make_tuple(Value(1e12), FieldType::Double, FieldType::Long, 4)}) {
        EXPECT_THROW(ConvertValue(std::get<0>(f), std::get<1>(f), std::get<2>(f), std::get<3>(f)), rt::db::Error);
    }
}

}   // namespace
