// The files as other SQLite tools see them: plain SQLite with nothing registered reads, checks,
// changes and dumps a database the engine built, and the engine opens what a dump restores.

#include "db_fixture.h"

#include "platform/schema/builder.h"
#include "support/othertool.h"
#include "support/waits.h"

#include <QSet>
#include <QtEndian>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include <sqlite3.h>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

// A dump as the sqlite3 shell writes it; where the shell is missing, the same made here: the
// tables with their rows, then the row number counters, indexes and triggers.
QString dump(const QString& file)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!shell.isEmpty()) {
        QProcess p;
        p.start(shell, {file, QStringLiteral(".dump")});
        p.waitForFinished(rt::test::kHelperWaitMs);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString out = QStringLiteral("BEGIN TRANSACTION;\n");
    const QStringList tables =
        plain(file, QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                   "ORDER BY rowid"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& t : tables) {
        const QString q = QLatin1Char('"') + t + QLatin1Char('"');
        out += plain(file, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name='%1'").arg(t)) + ";\n";
        const QStringList cols = plain(file,
                                       QStringLiteral("SELECT '\"'||name||'\"' FROM pragma_table_info('%1')").arg(t))
                                     .split(QLatin1Char('\n'));
        QStringList quoted;
        for (const QString& c : cols) quoted << QStringLiteral("quote(%1)").arg(c);
        const QString rows = plain(file,
                                   QStringLiteral("SELECT 'INSERT INTO %1(%2) VALUES('||%3||');' FROM %1")
                                       .arg(q, cols.join(QLatin1Char(',')), quoted.join(QStringLiteral("||','||"))));
        if (!rows.isEmpty()) out += rows + QLatin1Char('\n');
    }
    out += QStringLiteral("DELETE FROM sqlite_sequence;\n");
    out += plain(file, QStringLiteral("SELECT 'INSERT INTO sqlite_sequence VALUES('||quote(name)||','||seq||');' "
                                      "FROM sqlite_sequence")) +
           QLatin1Char('\n');
    out += plain(file, QStringLiteral("SELECT sql||';' FROM sqlite_schema WHERE type IN ('index','trigger') AND sql "
                                      "IS NOT NULL ORDER BY rowid")) +
           QStringLiteral("\nCOMMIT;\n");
    return out;
}

// Runs a script of the stock sqlite3 tool on a file, as a user would at its prompt; answers what it
// wrote to its error output.
QString sqliteTool(const QString& file, const QString& script)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) return QStringLiteral("the sqlite3 tool is missing (scripts/install-deps installs it)");
    QProcess p;
    p.start(tool, {QStringLiteral("-bail"), file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(rt::test::kHelperWaitMs)) return QStringLiteral("the sqlite3 tool did not finish");
    return QString::fromUtf8(p.readAllStandardError());
}

// Runs a python3 program with its sqlite3 module on a file (sys.argv[1]), as another tool binds
// values: python's numbers as SQLite's numbers; answers what it wrote to its error output.
QString pythonTool(const QString& file, const QString& program)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return QStringLiteral("python3 is missing");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), program, file});
    if (!p.waitForFinished(rt::test::kHelperWaitMs)) return QStringLiteral("python3 did not finish");
    return QString::fromUtf8(p.readAllStandardError());
}

class StorageTest : public DbTest {
protected:
    // Equipment with mixed-case keys, trailing blanks, Nulls, dates and money.
    Database build()
    {
        Database db = ws.createDatabase(path(QStringLiteral("EQ.mdb")));
        addTable(db, QStringLiteral("EQUIPMENT"),
                 {{"EQNUM", FieldType::Text, 10},
                  {"DESCR", FieldType::Text, 30},
                  {"RATE", FieldType::Currency},
                  {"BOUGHT", FieldType::Date},
                  {"ACTIVE", FieldType::Boolean},
                  {"QTY", FieldType::Long}},
                 {{QStringLiteral("EQUIPMENT"), {QStringLiteral("EQNUM")}},
                  {QStringLiteral("BOUGHT"), {QStringLiteral("BOUGHT"), QStringLiteral("EQNUM")}}});
        Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
        const DateTime day = DateTime::fromDate(QDate(2025, 3, 15));
        add(rs, {{"EQNUM", "wo10"},
                 {"DESCR", "Loader"},
                 {"RATE", Value::currency(12.5)},
                 {"BOUGHT", day},
                 {"ACTIVE", true},
                 {"QTY", 3}});
        add(rs, {{"EQNUM", "WO2  "},
                 {"DESCR", Value()},
                 {"RATE", Value::currency(0.0001)},
                 {"BOUGHT", DateTime::fromDate(QDate(2024, 1, 2), QTime(13, 5, 9))},
                 {"ACTIVE", false},
                 {"QTY", 7}});
        add(rs, {{"EQNUM", "Crane"},
                 {"DESCR", "Tower \"crane\""},
                 {"RATE", Value()},
                 {"BOUGHT", Value()},
                 {"ACTIVE", true},
                 {"QTY", Value()}});
        add(rs, {{"EQNUM", Value()}, {"DESCR", "no number"}, {"QTY", 1}});
        add(rs, {{"EQNUM", "a1"}, {"DESCR", "Pump"}, {"BOUGHT", day}, {"QTY", 2}});
        return db;
    }

    // The rows of a recordset in the order of an index (stored order for ""), as
    // "bookmark:EQNUM" entries.
    static QStringList walk(Database db, const QString& index)
    {
        Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
        rs.setIndex(index);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.bookmark() + QLatin1Char(':') + rs[QStringLiteral("EQNUM")].value().toString();
        return out;
    }
};

TEST_F(StorageTest, PlainSqliteReadsChecksAndChangesWhatTheEngineWrote)
{
    Database db = build();
    const QString file = db.name();
    const QStringList byNumber = walk(db, QStringLiteral("EQUIPMENT"));
    db.close();
    ws.close();

    QStringList engineOrder;
    for (const QString& e : byNumber) engineOrder << e.section(QLatin1Char(':'), 1);
    struct Case {
        const char* sql;
        QString rows;
    };
    const Case cases[] = {
        {"PRAGMA integrity_check", QStringLiteral("ok")},
        {"SELECT count(*) FROM \"EQUIPMENT\"", QStringLiteral("5")},
        {"SELECT \"EQNUM\",\"BOUGHT\",\"RATE\",\"ACTIVE\" FROM \"EQUIPMENT\" WHERE \"QTY\">1 ORDER BY \"QTY\"",
         QStringLiteral("a1|2025-03-15|NULL|NULL\nwo10|2025-03-15|125000|-1\nWO2  |2024-01-02 13:05:09|1|0")},
        {"SELECT \"DESCR\" FROM \"EQUIPMENT\" WHERE \"BOUGHT\" IS NULL ORDER BY \"DESCR\"",
         QStringLiteral("Tower \"crane\"\nno number")},
        {"SELECT max(\"QTY\"), min(\"BOUGHT\") FROM \"EQUIPMENT\"", QStringLiteral("7|2024-01-02 13:05:09")},
        {"SELECT \"ACTIVE\", count(*) FROM \"EQUIPMENT\" GROUP BY \"ACTIVE\" ORDER BY \"ACTIVE\"",
         QStringLiteral("NULL|2\n-1|2\n0|1")},
        // the engine's order, spelled with built-in functions
        {"SELECT ifnull(\"EQNUM\",'') FROM \"EQUIPMENT\" ORDER BY \"EQNUM\" IS NOT NULL, lower(rtrim(\"EQNUM\")), "
         "\"_rt_rid\"",
         engineOrder.join(QLatin1Char('\n'))},
        {"REINDEX", QString()},
        {"INSERT INTO \"EQUIPMENT\"(\"EQNUM\",\"QTY\") VALUES('zz',9); DELETE FROM \"EQUIPMENT\" WHERE \"EQNUM\"='zz'; "
         "SELECT count(*) FROM \"EQUIPMENT\"",
         QStringLiteral("5")},
        {"VACUUM", QString()},
        {"PRAGMA integrity_check", QStringLiteral("ok")},
    };
    for (const Case& c : cases) EXPECT_EQ(plain(file, QString::fromUtf8(c.sql)), c.rows) << c.sql;

    // What plain SQLite changed, the engine reads in its own order and count.
    Workspace again = Workspace::create(QStringLiteral("wksAGAIN"));
    Database reopened = again.openDatabase(file);
    EXPECT_EQ(walk(reopened, QStringLiteral("EQUIPMENT")), byNumber);
    EXPECT_EQ(reopened.openRecordset(QStringLiteral("EQUIPMENT")).recordCount(), 5);
}

TEST_F(StorageTest, ARestoredDumpOpensWithTheSameRowsAndOrder)
{
    Database db = build();
    const QStringList stored = walk(db, QString());
    const QStringList byNumber = walk(db, QStringLiteral("EQUIPMENT"));
    const QStringList byDate = walk(db, QStringLiteral("BOUGHT"));
    const QString text = dump(db.name());
    db.close();
    ASSERT_FALSE(text.contains(QStringLiteral("Inf"))) << text.toStdString();

    const QString restored = path(QStringLiteral("RESTORED.mdb"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(restored.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, text.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(raw);

    Database back = ws.openDatabase(restored);
    EXPECT_EQ(walk(back, QString()), stored);
    EXPECT_EQ(walk(back, QStringLiteral("EQUIPMENT")), byNumber);
    EXPECT_EQ(walk(back, QStringLiteral("BOUGHT")), byDate);
    Recordset rs = back.openRecordset(QStringLiteral("EQUIPMENT"));
    EXPECT_EQ(rs.recordCount(), 5);
    add(rs, {{"EQNUM", "NEW"}});
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.bookmark().toLongLong(), 6) << "a row number was used twice";
    rs.setIndex(QStringLiteral("EQUIPMENT"));
    rs.seek(QStringLiteral("="), {Value("WO10   ")});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs[QStringLiteral("RATE")].value(), Value::currency(12.5));
    EXPECT_EQ(rs[QStringLiteral("BOUGHT")].value(), Value(DateTime::fromDate(QDate(2025, 3, 15))));
}

// Usage lines as another tool sees them: a tag and hours, both indexed.
class OtherToolsTest : public StorageTest {
protected:
    Database usage()
    {
        Database db = ws.createDatabase(path(QStringLiteral("U.mdb")));
        addTable(db, QStringLiteral("ETLIST"),
                 {{"EQTAG", FieldType::Long}, {"ET", FieldType::Single}, {"NOTE", FieldType::Text, 20}},
                 {{QStringLiteral("EQTAG"), {QStringLiteral("EQTAG")}}, {QStringLiteral("ET"), {QStringLiteral("ET")}}});
        Recordset rs = db.openRecordset(QStringLiteral("ETLIST"));
        add(rs, {{"EQTAG", 5}, {"ET", 7.65}, {"NOTE", "engine"}});
        add(rs, {{"EQTAG", 20}, {"ET", 1.1}, {"NOTE", "engine"}});
        return db;
    }
    // A file whose table KEYS has a Single and a Text field, each under a unique index, and the
    // engine's own rows: N=1 (1.5, '1'), 2 (9.25, '5'), 3 (7.65, 'abc'); and the counters' TAGS.
    QString keysFile(const QString& name)
    {
        Database db = ws.createDatabase(path(name));
        addTable(db, QStringLiteral("KEYS"),
                 {{"N", FieldType::Long}, {"ET", FieldType::Single}, {"NOTE", FieldType::Text, 20}},
                 {{QStringLiteral("N"), {QStringLiteral("N")}},
                  {QStringLiteral("ET"), {QStringLiteral("ET")}},
                  {QStringLiteral("NOTE"), {QStringLiteral("NOTE")}}},
                 true);
        addTable(db, QStringLiteral("TAGS"), {{"NEXTTAG", FieldType::Long}});
        Recordset tags = db.openRecordset(QStringLiteral("TAGS"));
        add(tags, {{"NEXTTAG", 1}});
        Recordset rs = db.openRecordset(QStringLiteral("KEYS"));
        add(rs, {{"N", 1}, {"ET", 1.5}, {"NOTE", "1"}});
        add(rs, {{"N", 2}, {"ET", 9.25}, {"NOTE", "5"}});
        add(rs, {{"N", 3}, {"ET", 7.65}, {"NOTE", "abc"}});
        rs.close();
        tags.close();
        const QString file = db.name();
        db.close();
        return file;
    }
    // What a user meets in KEYS after another tool's rows: the row each seek finds (its N, or "no
    // match"), and the N of the rows each index walks forward and back.
    static QStringList keysAsSought(Database& db)
    {
        QStringList out;
        const struct {
            const char* index;
            const char* how;
            Value key;
        } seeks[] = {
            {"ET", "=", Value(float(7.650001234))}, {"ET", "=", Value(float(2.000000001))},
            {"ET", "=", Value(float(7.65))},        {"ET", ">=", Value(float(7.650001))},
            {"ET", "=", Value(float(123456789))},
            {"NOTE", "=", Value(QStringLiteral("42"))}, {"NOTE", "=", Value(QStringLiteral("4.5"))},
            {"NOTE", "=", Value(QStringLiteral("5"))},  {"NOTE", ">=", Value(QStringLiteral("4"))},
        };
        for (const auto& s : seeks) {
            Recordset rs = db.openRecordset(QStringLiteral("KEYS"));
            rs.setIndex(QLatin1String(s.index));
            rs.seek(QLatin1String(s.how), {s.key});
            out << QStringLiteral("%1%2%3: %4")
                       .arg(QLatin1String(s.index), QLatin1String(s.how), s.key.toString(),
                            rs.noMatch() ? QStringLiteral("no match") : rs[QStringLiteral("N")].value().toString());
        }
        for (const char* index : {"ET", "NOTE"}) {
            Recordset rs = db.openRecordset(QStringLiteral("KEYS"));
            rs.setIndex(QLatin1String(index));
            QStringList forward, back;
            for (int i = 0; !rs.eof() && i < 20; ++i, rs.moveNext()) forward << rs[QStringLiteral("N")].value().toString();
            rs.moveLast();
            for (int i = 0; !rs.bof() && i < 20; ++i, rs.movePrevious()) back << rs[QStringLiteral("N")].value().toString();
            out << QLatin1String(index) + QStringLiteral(" walks ") + forward.join(QLatin1Char(' ')) +
                       QStringLiteral(", back ") + back.join(QLatin1Char(' '));
        }
        return out;
    }
    // The row found by a seek on an index, as "EQTAG|ET|NOTE", or "no match".
    static QString seekRow(Database& db, const QString& index, const Value& key)
    {
        Recordset rs = db.openRecordset(QStringLiteral("ETLIST"));
        rs.setIndex(index);
        rs.seek(QStringLiteral("="), {key});
        if (rs.noMatch()) return QStringLiteral("no match");
        return rs[QStringLiteral("EQTAG")].value().toString() + QLatin1Char('|') +
               rs[QStringLiteral("ET")].value().toString() + QLatin1Char('|') +
               rs[QStringLiteral("NOTE")].value().toString();
    }
    static QStringList lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Runs sql as a tool that writes with the file's triggers off (they are dropped and made again
    // as they were); answers what the tool says.
    static QString withoutTriggers(const QString& file, const QString& sql)
    {
        const QStringList made = lines(
            plain(file, QStringLiteral("SELECT sql||';' FROM sqlite_schema WHERE type='trigger'")));
        QString drop;
        for (const QString& t : lines(plain(file, QStringLiteral("SELECT name FROM sqlite_schema WHERE type='trigger'"))))
            drop += QStringLiteral("DROP TRIGGER \"%1\";").arg(t);
        return plain(file, drop + sql + QLatin1Char(';') + made.join(QString()));
    }
    // The triggers of a file, as "name: definition" lines.
    static QStringList triggers(const QString& file)
    {
        return lines(
            plain(file, QStringLiteral("SELECT name||': '||sql FROM sqlite_schema WHERE type='trigger' ORDER BY name")));
    }
    // What other tools' writes keep: each table's row count and highest row number, and every key.
    static QString kept(const QString& file)
    {
        return plain(file, QStringLiteral(
                               "SELECT id||'|'||nrows||'|'||lastrid FROM _rt_tables ORDER BY id;"
                               "SELECT group_concat(quote(\"_rt_k1\")||'/'||quote(\"_rt_k2\"), ' ') FROM \"ETLIST\""));
    }
    // Rewrites a file the engine made into the layout before: two triggers of each order key,
    // each refusing what is no number in a numeric field itself, count triggers of their own, and
    // the number triggers' longer test.
    static void makePerKeyLayout(const QString& file)
    {
        QString sql = QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 6' WHERE k='format';");
        for (const QString& t : lines(plain(file, QStringLiteral("SELECT name FROM sqlite_schema WHERE type='trigger'"))))
            sql += QStringLiteral("DROP TRIGGER \"%1\";").arg(t);
        auto refusal = [](const QString& f, const QString& also) {
            const QString v = QStringLiteral("NEW.\"%1\"").arg(f);
            return QStringLiteral(
                       "SELECT RAISE(ABORT,'Data type conversion error in field ''%1''.') WHERE %2typeof(%3) NOT IN "
                       "('integer','real','null') AND NOT (typeof(%3)='text' AND CAST(%3 AS NUMERIC)=%3);")
                .arg(f, also, v);
        };
        for (const QString& table : lines(plain(file, QStringLiteral("SELECT id||'|'||name FROM _rt_tables")))) {
            const QString id = table.section(QLatin1Char('|'), 0, 0),
                          tn = QLatin1Char('"') + table.section(QLatin1Char('|'), 1) + QLatin1Char('"');
            sql += QStringLiteral(
                       "CREATE TRIGGER \"_rt_ti%1\" AFTER INSERT ON %2 BEGIN UPDATE _rt_tables SET nrows=nrows+1, "
                       "lastrid=max(lastrid, NEW.\"_rt_rid\") WHERE id=%1; END;"
                       "CREATE TRIGGER \"_rt_td%1\" AFTER DELETE ON %2 BEGIN UPDATE _rt_tables SET nrows=nrows-1 WHERE id=%1; END;")
                       .arg(id, tn);
            QString onAdd, onChange, numeric;
            for (const QString& f :
                 lines(plain(file, QStringLiteral("SELECT name FROM _rt_fields WHERE tid=%1 AND type BETWEEN 1 AND 7 "
                                                  "ORDER BY ord")
                                       .arg(id)))) {
                onAdd += refusal(f, QString());
                onChange += refusal(f, QStringLiteral("NEW.\"%1\" IS NOT OLD.\"%1\" AND ").arg(f));
                numeric += (numeric.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1Char('"') + f +
                           QLatin1Char('"');
            }
            if (!numeric.isEmpty())
                sql += QStringLiteral("CREATE TRIGGER \"_rt_ni%1\" AFTER INSERT ON %2 BEGIN %3 END;"
                                      "CREATE TRIGGER \"_rt_nu%1\" AFTER UPDATE OF %4 ON %2 BEGIN %5 END;")
                           .arg(id, tn, onAdd, numeric, onChange);
            const QString keyed = plain(
                file, QStringLiteral("SELECT f.col||'|'||f.type||'|'||f.name FROM _rt_fields f JOIN "
                                     "pragma_table_info(%1) x ON x.name='_rt_k'||f.col WHERE f.tid=%2")
                          .arg(QLatin1Char('\'') + table.section(QLatin1Char('|'), 1) + QLatin1Char('\''), id));
            for (const QString& k : lines(keyed)) {
                const QString col = k.section(QLatin1Char('|'), 0, 0),
                              f = QLatin1Char('"') + k.section(QLatin1Char('|'), 2) + QLatin1Char('"');
                const int type = k.section(QLatin1Char('|'), 1, 1).toInt();
                const bool isNumber = type >= 1 && type <= 7;
                const QString key = QStringLiteral("CASE WHEN typeof(%1)='text' THEN %2 ELSE coalesce(%1,-9e999) END")
                                        .arg(f, isNumber ? QStringLiteral("CAST(%1 AS NUMERIC)").arg(f)
                                                         : QStringLiteral("lower(rtrim(%1,' '))").arg(f));
                const QString body =
                    QStringLiteral(" BEGIN %1UPDATE %2 SET \"_rt_k%3\"=%4 WHERE \"_rt_rid\"=NEW.\"_rt_rid\"; END;")
                        .arg(isNumber ? refusal(k.section(QLatin1Char('|'), 2), QString()) : QString(), tn, col, key);
                sql += QStringLiteral(
                           "CREATE TRIGGER \"_rt_ki%1_%2\" AFTER INSERT ON %3%4CREATE TRIGGER \"_rt_ku%1_%2\" AFTER UPDATE OF %5 ON %3%4")
                           .arg(id, col, tn, body, f);
            }
        }
        ASSERT_EQ(plain(file, sql), QString());
    }
    // Rewrites a file the engine made into the layout before: the number triggers refuse an empty
    // text and leave a number given as text as text.
    static void makeTextNumbersLayout(const QString& file)
    {
        QString sql = QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 7' WHERE k='format';");
        for (const QString& table : lines(plain(file, QStringLiteral("SELECT id||'|'||name FROM _rt_tables")))) {
            const QString id = table.section(QLatin1Char('|'), 0, 0),
                          tn = QLatin1Char('"') + table.section(QLatin1Char('|'), 1) + QLatin1Char('"');
            QString onAdd, onChange, numeric;
            for (const QString& f :
                 lines(plain(file, QStringLiteral("SELECT name FROM _rt_fields WHERE tid=%1 AND type BETWEEN 1 AND 7 "
                                                  "ORDER BY ord")
                                       .arg(id)))) {
                const QString v = QStringLiteral("NEW.\"%1\"").arg(f);
                const QString refusal =
                    QStringLiteral("SELECT RAISE(ABORT,'Data type conversion error in field ''%1''.') WHERE ").arg(f);
                onAdd += refusal + QStringLiteral("CAST(%1 AS NUMERIC)<>%1;").arg(v);
                onChange += refusal + QStringLiteral("%1 IS NOT OLD.\"%2\" AND CAST(%1 AS NUMERIC)<>%1;").arg(v, f);
                numeric += (numeric.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1Char('"') + f +
                           QLatin1Char('"');
            }
            if (numeric.isEmpty()) continue;
            sql += QStringLiteral("DROP TRIGGER \"_rt_ni%1\"; DROP TRIGGER \"_rt_nu%1\";"
                                  "CREATE TRIGGER \"_rt_ni%1\" AFTER INSERT ON %2 BEGIN %3 END;"
                                  "CREATE TRIGGER \"_rt_nu%1\" AFTER UPDATE OF %4 ON %2 BEGIN %5 END;")
                       .arg(id, tn, onAdd, numeric, onChange);
        }
        ASSERT_EQ(plain(file, sql), QString());
    }
    // Rewrites a file the engine made into the layout before: the number triggers take numbers
    // beyond their field's kind and unrounded (a text only converted, a number as it is), and no
    // trigger keeps a primary key from Null.
    static void makeUnboundedLayout(const QString& file)
    {
        QString sql = QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 8' WHERE k='format';");
        for (const QString& t : lines(plain(file,
                                            QStringLiteral("SELECT name FROM sqlite_schema WHERE type='trigger' AND "
                                                           "(name GLOB '_rt_n[iu]*' OR name GLOB '_rt_p[iu]*')"))))
            sql += QStringLiteral("DROP TRIGGER \"%1\";").arg(t);
        for (const QString& table : lines(plain(file, QStringLiteral("SELECT id||'|'||name FROM _rt_tables")))) {
            const QString id = table.section(QLatin1Char('|'), 0, 0),
                          tn = QLatin1Char('"') + table.section(QLatin1Char('|'), 1) + QLatin1Char('"');
            QStringList emptied, given, set, kinds, numeric;
            for (const QString& f :
                 lines(plain(file,
                             QStringLiteral("SELECT name FROM _rt_fields WHERE tid=%1 AND type BETWEEN 1 AND 7 "
                                            "ORDER BY ord")
                                 .arg(id)))) {
                const QString q = QLatin1Char('"') + f + QLatin1Char('"');
                emptied << q + QStringLiteral("=NULL");
                given << QStringLiteral("%1=NEW.%1").arg(q);
                set << QStringLiteral("%1=CASE WHEN %1 IS OLD.%1 THEN %1 WHEN %1='' THEN NULL WHEN CAST(NEW.%1 AS "
                                      "NUMERIC)<>%1 THEN "
                                      "RAISE(ABORT,'Data type conversion error in field ''%2''.') ELSE %1+0 END")
                           .arg(q, f);
                kinds << QStringLiteral("typeof(%1)").arg(q);
                numeric << q;
            }
            if (numeric.isEmpty()) continue;
            const QString row = QStringLiteral(" WHERE \"_rt_rid\"=NEW.\"_rt_rid\"");
            sql +=
                QStringLiteral(
                    "CREATE TRIGGER \"_rt_ni%1\" AFTER INSERT ON %2 BEGIN UPDATE %2 SET %3%6;UPDATE %2 SET %4%6; END;"
                    "CREATE TRIGGER \"_rt_nu%1\" AFTER UPDATE OF %5 ON %2 BEGIN UPDATE %2 SET %7%6 AND %8 GLOB "
                    "'*[xo]*'; END;")
                    .arg(id, tn, emptied.join(QLatin1Char(',')), given.join(QLatin1Char(',')),
                         numeric.join(QLatin1Char(',')), row, set.join(QLatin1Char(',')),
                         kinds.join(QStringLiteral("||")));
        }
        ASSERT_EQ(plain(file, sql), QString());
    }
};

TEST_F(OtherToolsTest, NumbersStoredAsTextAreSoughtAndOrderedAsNumbersAndSinglesAsTheirDecimal)
{
    Database db = usage();
    const QString file = db.name();
    db.close();

    // a CSV import or a quoted value stores numbers as text
    EXPECT_EQ(plain(file, QStringLiteral("INSERT INTO \"ETLIST\"(\"EQTAG\",\"ET\",\"NOTE\") VALUES('12','2.5','csv'),"
                                         "('   100',' 3','padded'),('7.0',NULL,'seven')")),
              QString());
    for (const char* bad : {"'abc'", "'12abc'", "' '", "X'3132'"})
        EXPECT_EQ(
            plain(file, QStringLiteral("INSERT INTO \"ETLIST\"(\"EQTAG\") VALUES(%1)").arg(QLatin1String(bad))),
            QStringLiteral("ERROR: Data type conversion error in field 'EQTAG': a Long from -2147483648 to 2147483647."))
            << bad;
    EXPECT_EQ(
        plain(file, QStringLiteral("UPDATE \"ETLIST\" SET \"EQTAG\"='x' WHERE \"NOTE\"='csv'")),
        QStringLiteral("ERROR: Data type conversion error in field 'EQTAG': a Long from -2147483648 to 2147483647."));
    // a Single the engine wrote is found by its decimal
    EXPECT_EQ(plain(file, QStringLiteral("SELECT \"ET\", \"EQTAG\" FROM \"ETLIST\" WHERE \"ET\" = 7.65")),
              QStringLiteral("7.65|5"));
    EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"ETLIST\" WHERE \"ET\" = 1.1")), QStringLiteral("1"));

    Database back = ws.openDatabase(file);
    const struct {
        QString index;
        Value key;
        QString row;
    } seeks[] = {
        {QStringLiteral("EQTAG"), Value(12), QStringLiteral("12|2.5|csv")},
        {QStringLiteral("EQTAG"), Value(100), QStringLiteral("100|3|padded")},
        {QStringLiteral("EQTAG"), Value(7), QStringLiteral("7||seven")},
        {QStringLiteral("ET"), Value(7.65), QStringLiteral("5|7.65|engine")},
        {QStringLiteral("ET"), Value(float(7.65)), QStringLiteral("5|7.65|engine")},
        {QStringLiteral("ET"), Value(3.0), QStringLiteral("100|3|padded")},
    };
    for (const auto& s : seeks) EXPECT_EQ(seekRow(back, s.index, s.key), s.row) << s.index.toStdString();
    EXPECT_EQ(inOrder(back, QStringLiteral("ETLIST"), QStringLiteral("EQTAG"), QStringLiteral("EQTAG")),
              QStringList({QStringLiteral("1:5"), QStringLiteral("5:7"), QStringLiteral("3:12"), QStringLiteral("2:20"),
                           QStringLiteral("4:100")}));
    EXPECT_EQ(inOrder(back, QStringLiteral("ETLIST"), QStringLiteral("ET"), QStringLiteral("ET")),
              QStringList({QStringLiteral("5:"), QStringLiteral("2:1.1"), QStringLiteral("3:2.5"),
                           QStringLiteral("4:3"), QStringLiteral("1:7.65")}));
    // reading gives the same Single as ever
    Recordset rs = back.openRecordset(QStringLiteral("ETLIST"));
    EXPECT_EQ(rs[QStringLiteral("ET")].value(), Value(float(7.65)));
}

// Dates and texts read back as written on every row of a walk, into the storage of the rows read
// before them too: texts with and without letters beyond ASCII at any place, dates with and without
// a time, and dates another tool stored as text in other forms (read as the text converts).
TEST_F(OtherToolsTest, DatesAndTextsReadAsWrittenRowAfterRow)
{
    Database db = ws.createDatabase(path(QStringLiteral("D.mdb")));
    addTable(db, QStringLiteral("NOTES"), {{"WHEN", FieldType::Date}, {"NOTE", FieldType::Text, 40}});
    const DateTime leapDay = DateTime::fromDate(QDate(2020, 2, 29));
    const struct {
        QString note;
        DateTime when;
    } rows[] = {
        {QStringLiteral("plain text of some length"), leapDay},
        {QStringLiteral("exactly8"), DateTime::fromDate(QDate(1899, 12, 30))},
        {QStringLiteral("M\u00fcller & S\u00f6hne"), DateTime::fromDate(QDate(9999, 12, 31), QTime(23, 59, 59))},
        {QStringLiteral("abcdefghijklmno\u00e9"), DateTime::fromDate(QDate(100, 1, 1))},
        {QStringLiteral("abcdefg\u00e9"), DateTime::fromDate(QDate(2024, 12, 31), QTime(12, 0, 0))},
        {QString(), DateTime::fromDate(QDate(2021, 3, 1))},
        {QStringLiteral("\u65e5\u672c\u8a9e"), DateTime::fromDate(QDate(2000, 2, 29), QTime(0, 0, 1))},
        {QStringLiteral("x"), DateTime::fromDate(QDate(1999, 12, 31))},
    };
    {
        Recordset rs = db.openRecordset(QStringLiteral("NOTES"));
        for (const auto& r : rows) add(rs, {{"WHEN", Value(r.when)}, {"NOTE", Value(r.note)}});
    }
    const QString file = db.name();
    db.close();
    const struct {
        const char* stored;
        DateTime read;
    } tools[] = {
        {"2020-02-29", leapDay},
        {"2020-02-03 04:05:06", DateTime::fromDate(QDate(2020, 2, 3), QTime(4, 5, 6))},
        {" 2020-02-03", DateTime{}},
        {"20200203", DateTime{}},
        {"2021-02-28", DateTime::fromDate(QDate(2021, 2, 28))},
        {"2021-02-29", DateTime{}},
        {"2020-04-30 23:59:59", DateTime::fromDate(QDate(2020, 4, 30), QTime(23, 59, 59))},
        {"2020-04-31", DateTime{}},
        {"2020-04-01", DateTime::fromDate(QDate(2020, 4, 1))},
        {"0000-04-01", DateTime{}},
        {"2020-13-01", DateTime{}},
        {"2020-02-00", DateTime{}},
        {"2020/02/03", DateTime{}},
        {"2020-02-0x", DateTime{}},
        {"2020-02-03 4:05:06", DateTime{}},
    };
    // what is no date as the engine stores dates is refused, and where a tool wrote it with the
    // triggers off it fails its read (DateTime{} below), never read as day 0
    for (const auto& t : tools) {
        const QString insert =
            QStringLiteral("INSERT INTO \"NOTES\"(\"WHEN\",\"NOTE\") VALUES('%1','tool')").arg(QLatin1String(t.stored));
        const bool stored = t.read.secs != 0 && !QLatin1String(t.stored).startsWith(QLatin1Char(' ')) &&
                            std::strlen(t.stored) != 8;
        ASSERT_EQ(plain(file, insert),
                  stored ? QString()
                         : QStringLiteral("ERROR: Data type conversion error in field 'WHEN': a date is "
                                          "written as 2025-03-15 or 2025-03-15 13:05:09."))
            << t.stored;
        if (!stored) ASSERT_EQ(withoutTriggers(file, insert), QString());
    }
    Database back = ws.openDatabase(file);
    Recordset rs = back.openRecordset(QStringLiteral("NOTES"));
    for (int pass = 0; pass < 2; ++pass) {
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            const Value note = rs[QStringLiteral("NOTE")].value();
            Value when;
            bool unread = false;
            try {
                when = rs[QStringLiteral("WHEN")].value();
            } catch (const Error& e) {
                EXPECT_EQ(e.number, errc::ConversionError);
                EXPECT_TRUE(e.description.contains(QStringLiteral("field 'WHEN' of table 'NOTES'"))) << e.what();
                unread = true;
            }
            if (i < int(std::size(rows))) {
                EXPECT_EQ(note, Value(rows[i].note)) << i;
                EXPECT_EQ(when, Value(rows[i].when)) << i;
            } else {
                ASSERT_LT(i - int(std::size(rows)), int(std::size(tools)));
                const auto& t = tools[i - std::size(rows)];
                EXPECT_EQ(unread, t.read.secs == 0) << t.stored;
                if (!unread) EXPECT_EQ(when, Value(t.read)) << t.stored;
                EXPECT_EQ(note, Value("tool"));
            }
        }
        EXPECT_EQ(i, int(std::size(rows) + std::size(tools)));
    }
}

// Values of kinds the engine does not write, among its own, read in long walks both ways as a
// row read alone reads them: rows read ahead hold them apart from the engine's own kinds.
TEST_F(OtherToolsTest, OtherKindsAmongTheEnginesReadTheSameInLongWalksAsRowByRow)
{
    Database db = ws.createDatabase(path(QStringLiteral("K.mdb")));
    addTable(db, QStringLiteral("MIX"),
             {{"L", FieldType::Long},
              {"S", FieldType::Single},
              {"C", FieldType::Currency},
              {"B", FieldType::Boolean},
              {"T", FieldType::Text, 20},
              {"M", FieldType::Memo},
              {"W", FieldType::Date},
              {"G", FieldType::Byte}});
    constexpr int kRows = 400;
    {
        Recordset rs = db.openRecordset(QStringLiteral("MIX"));
        ws.beginTrans();
        for (int i = 0; i < kRows; ++i)
            add(rs, {{"L", i},
                     {"S", Value::single(i * 0.5)},
                     {"C", Value::currency(i * 0.01)},
                     {"B", i % 2 == 0},
                     {"T", QStringLiteral("t%1").arg(i)},
                     {"M", QString(i % 50, QLatin1Char('m'))},
                     {"W", DateTime::fromDate(QDate(2026, 1, 1)).addDays(i)},
                     {"G", i % 200}});
        ws.commitTrans();
    }
    const QString file = db.name();
    db.close();
    // another tool's kinds on every third row: numbers as text and as reals, texts as numbers and
    // bytes, dates as serial numbers and in other forms
    const char* sets[] = {
        "\"L\"='42', \"S\"=3, \"C\"=2.5, \"B\"='1', \"T\"=123, \"M\"=X'6869', \"W\"=45000, \"G\"=7.0",
        "\"L\"=2.75, \"S\"='1.5', \"C\"='12', \"B\"=0.0, \"T\"=4.5, \"M\"=NULL, \"W\"='2020-02-03 4:05', \"G\"='9'",
        "\"L\"=NULL, \"S\"=NULL, \"C\"=NULL, \"B\"=NULL, \"T\"=X'C3A9', \"M\"=77, \"W\"=45000.5, \"G\"=NULL",
    };
    for (int i = 0; i < int(std::size(sets)); ++i)
        ASSERT_EQ(withoutTriggers(file, QStringLiteral("UPDATE \"MIX\" SET %1 WHERE \"_rt_rid\" % 9 = %2")
                                            .arg(QLatin1String(sets[i]), QString::number(i * 3))),
                  QString());

    Database back = ws.openDatabase(file);
    Recordset one = back.openRecordset(QStringLiteral("MIX"));
    // a value that cannot be read (a number in a Date field, a date without its seconds) as its
    // failure's number, beside the row's other values
    auto valueOf = [](const Field& f) {
        try {
            return f.value();
        } catch (const Error& e) {
            return Value(QStringLiteral("#%1").arg(e.number));
        }
    };
    auto alone = [&](const QString& bookmark) {
        one.setBookmark(bookmark);
        QVector<Value> out;
        for (int f = 0; f < 8; ++f) out.append(valueOf(one[f]));
        return out;
    };
    one.setBookmark(QStringLiteral("9"));
    EXPECT_EQ(one[QStringLiteral("L")].value(), Value::longValue(42));
    EXPECT_EQ(one[QStringLiteral("T")].value(), Value("123"));
    Recordset rs = back.openRecordset(QStringLiteral("MIX"));
    for (bool backwards : {false, true}) {
        for (int pass = 0; pass < 2; ++pass) {
            int rows = 0;
            for (backwards ? rs.moveLast() : rs.moveFirst(); !(backwards ? rs.bof() : rs.eof());
                 backwards ? rs.movePrevious() : rs.moveNext(), ++rows) {
                const QString bookmark = rs.bookmark();
                QVector<Value> walked;
                for (int f = 0; f < 8; ++f) walked.append(valueOf(rs[f]));
                if (bookmark.toInt() % 9 < 9 && bookmark.toInt() % 3 == 0)
                    EXPECT_EQ(walked.at(6), Value("#3421")) << bookmark.toStdString();
                ASSERT_EQ(walked, alone(bookmark)) << "row " << bookmark.toStdString() << (backwards ? " backwards" : "");
            }
            EXPECT_EQ(rows, kRows);
        }
    }
}

// A table with more fields than one call of SQLite's functions takes walks in long batches read
// column by column, the same both ways and in either order.
// Dates written row after row, each within, across and beyond the month of the one before (a
// leap day, a year's turn, a time of day, an indexed date sought), are stored as their own text.
TEST_F(StorageTest, DatesWrittenRowAfterRowAreStoredAsTheirOwnText)
{
    Database db = ws.createDatabase(path(QStringLiteral("DATES.mdb")));
    addTable(db, QStringLiteral("DAYS"), {{"N", FieldType::Long}, {"DAY", FieldType::Date}},
             {{QStringLiteral("DAY"), {QStringLiteral("DAY")}}});
    const struct {
        QDate date;
        QTime time;
        const char* stored;
    } days[] = {
        {QDate(2024, 2, 27), QTime(), "2024-02-27"},
        {QDate(2024, 2, 29), QTime(), "2024-02-29"},
        {QDate(2024, 3, 1), QTime(), "2024-03-01"},
        {QDate(2024, 3, 31), QTime(23, 59, 59), "2024-03-31 23:59:59"},
        {QDate(2024, 3, 1), QTime(0, 0, 1), "2024-03-01 00:00:01"},
        {QDate(2023, 12, 31), QTime(), "2023-12-31"},
        {QDate(2024, 1, 1), QTime(), "2024-01-01"},
        {QDate(2023, 2, 28), QTime(), "2023-02-28"},
        {QDate(2023, 3, 1), QTime(), "2023-03-01"},
        {QDate(1899, 12, 30), QTime(), "1899-12-30"},
        {QDate(9999, 12, 31), QTime(), "9999-12-31"},
        {QDate(2024, 2, 29), QTime(12, 0), "2024-02-29 12:00:00"},
    };
    {
        Recordset rs = db.openRecordset(QStringLiteral("DAYS"));
        int n = 0;
        for (const auto& d : days)
            add(rs, {{"N", ++n},
                     {"DAY", d.time.isValid() ? DateTime::fromDate(d.date, d.time) : DateTime::fromDate(d.date)}});
    }
    const QString file = db.name();
    int n = 0;
    for (const auto& d : days) {
        ++n;
        EXPECT_EQ(plain(file, QStringLiteral("SELECT \"DAY\" FROM \"DAYS\" WHERE \"N\"=%1").arg(n)), QLatin1String(d.stored))
            << n;
        Recordset rs = db.openRecordset(QStringLiteral("DAYS"));
        rs.setIndex(QStringLiteral("DAY"));
        rs.seek(QStringLiteral("="),
                {d.time.isValid() ? DateTime::fromDate(d.date, d.time) : DateTime::fromDate(d.date)});
        ASSERT_FALSE(rs.noMatch()) << n;
        EXPECT_EQ(rs[QStringLiteral("DAY")].value().toString(),
                  Value(d.time.isValid() ? DateTime::fromDate(d.date, d.time) : DateTime::fromDate(d.date)).toString())
            << n;
    }
    EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"DAYS\" WHERE \"_rt_k2\" IS NOT \"DAY\"")),
              QStringLiteral("0"));
}

TEST_F(StorageTest, ATableOfManyFieldsWalksLikeANarrowOne)
{
    constexpr int kFields = 150, kRows = 300;
    Database db = ws.createDatabase(path(QStringLiteral("W.mdb")));
    TableDef td = db.createTableDef(QStringLiteral("WIDE"));
    for (int f = 0; f < kFields; ++f)
        td.fields().append(td.createField(QStringLiteral("F%1").arg(f), f % 2 ? FieldType::Text : FieldType::Long, 20));
    Index ix = td.createIndex(QStringLiteral("BYKEY"));
    ix.fields().append(ix.createField(QStringLiteral("F0")));
    td.indexes().append(ix);
    db.tableDefs().append(td);
    auto expected = [](int r, int f) {
        return f % 2 ? Value(QStringLiteral("r%1f%2").arg(r).arg(f))
                     : Value::longValue(f == 0 ? kRows - r : r * 1000 + f);
    };
    {
        Recordset rs = db.openRecordset(QStringLiteral("WIDE"));
        ws.beginTrans();
        for (int r = 0; r < kRows; ++r) {
            rs.addNew();
            for (int f = 0; f < kFields; ++f) rs[f].setValue(expected(r, f));
            rs.update();
        }
        ws.commitTrans();
    }
    Recordset rs = db.openRecordset(QStringLiteral("WIDE"));
    for (const char* index : {"", "BYKEY"}) {
        rs.setIndex(QString::fromLatin1(index));
        for (bool backwards : {false, true}) {
            SCOPED_TRACE(std::string("by '") + index + (backwards ? "' backwards" : "'"));
            QVector<int> order;
            for (backwards ? rs.moveLast() : rs.moveFirst(); !(backwards ? rs.bof() : rs.eof());
                 backwards ? rs.movePrevious() : rs.moveNext()) {
                const int r = int(rs[1].value().toString().mid(1).section(QLatin1Char('f'), 0, 0).toInt());
                order.append(r);
                for (int f = 0; f < kFields; ++f)
                    ASSERT_EQ(rs[f].value(), expected(r, f)) << "row " << r << " field " << f;
            }
            ASSERT_EQ(order.size(), kRows);
            // stored order is the order added; the index runs F0 = kRows - r upwards
            const bool ascending = (*index == 0) != backwards;
            for (int i = 1; i < kRows; ++i) ASSERT_EQ(order[i], order[i - 1] + (ascending ? 1 : -1));
        }
    }
}

// Every numeric field refuses a text that is no number from another tool, whether an index keys
// it or not, also a field added later or changed to a number; numbers given as text still go in
// and read as numbers, and a field that is text again takes any text.
TEST_F(OtherToolsTest, EveryNumericFieldRefusesATextThatIsNoNumber)
{
    Database db = ws.createDatabase(path(QStringLiteral("N.mdb")));
    addTable(db, QStringLiteral("ETLIST"),
             {{"EQTAG", FieldType::Long},
              {"ET", FieldType::Single},
              {"DONE", FieldType::Boolean},
              {"B", FieldType::Byte},
              {"I", FieldType::Integer},
              {"RATE", FieldType::Currency},
              {"D", FieldType::Double},
              {"CODE", FieldType::Text, 10},
              {"WAS", FieldType::Long},
              {"GONE", FieldType::Long},
              {"NOTE", FieldType::Text, 20}},
             {{QStringLiteral("EQTAG"), {QStringLiteral("EQTAG")}}});
    TableDef td = db.tableDefs()[QStringLiteral("ETLIST")];
    td.fields().append(td.createField(QStringLiteral("LATER"), FieldType::Double));
    td.fields()[QStringLiteral("CODE")].setType(FieldType::Long);
    td.fields()[QStringLiteral("WAS")].setType(FieldType::Text);
    td.fields().remove(QStringLiteral("GONE"));
    const QString file = db.name();
    db.close();

    EXPECT_EQ(plain(file, QStringLiteral("INSERT INTO \"ETLIST\"(\"EQTAG\",\"NOTE\") VALUES(1,'first')")), QString());
    const struct {
        const char* field;
        const char* wanted;
    } fields[] = {{"EQTAG", "a Long from -2147483648 to 2147483647"},
                  {"ET", "a Single from -3.4028235e38 to 3.4028235e38"},
                  {"DONE", "a Boolean, -1 or 0"},
                  {"B", "a Byte from 0 to 255"},
                  {"I", "an Integer from -32768 to 32767"},
                  {"RATE", "a Currency from -922337203685477.5808 to 922337203685477.5807"},
                  {"D", "a Double from -1.7976931348623157e308 to 1.7976931348623157e308"},
                  {"CODE", "a Long from -2147483648 to 2147483647"},
                  {"LATER", "a Double from -1.7976931348623157e308 to 1.7976931348623157e308"}};
    for (const auto& [field, wanted] : fields) {
        SCOPED_TRACE(field);
        const QString refused = QStringLiteral("ERROR: Data type conversion error in field '%1': %2.")
                                    .arg(QLatin1String(field), QLatin1String(wanted));
        for (const char* bad : {"'abc'", "'12abc'", "' '"})
            EXPECT_EQ(plain(file, QStringLiteral("INSERT INTO \"ETLIST\"(\"%1\") VALUES(%2)")
                                      .arg(QLatin1String(field), QLatin1String(bad))),
                      refused)
                << bad;
        EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"ETLIST\" SET \"%1\"='x'").arg(QLatin1String(field))), refused);
        // an empty text, a CSV import's Null, is Null
        EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"ETLIST\" SET \"%1\"=''; SELECT typeof(\"%1\") FROM \"ETLIST\"")
                                  .arg(QLatin1String(field))),
                  QStringLiteral("null"));
        EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"ETLIST\" SET \"%1\"=' 100'").arg(QLatin1String(field))),
                  QString());
    }
    EXPECT_EQ(plain(file, QStringLiteral(
                              "INSERT INTO \"ETLIST\"(\"ET\",\"LATER\",\"WAS\",\"NOTE\") VALUES('12','2.5','abc','csv')")),
              QString());
    EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"ETLIST\"")), QStringLiteral("2"));

    Database back = ws.openDatabase(file);
    Recordset rs = back.openRecordset(QStringLiteral("ETLIST"));
    EXPECT_EQ(rs[QStringLiteral("ET")].value(), Value(float(100)));
    EXPECT_EQ(rs[QStringLiteral("CODE")].value(), Value::longValue(100));
    EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), Value("first"));
    rs.moveNext();
    EXPECT_EQ(rs[QStringLiteral("ET")].value(), Value(float(12)));
    EXPECT_EQ(rs[QStringLiteral("LATER")].value(), Value(2.5));
    EXPECT_EQ(rs[QStringLiteral("WAS")].value(), Value("abc"));
}

// A file of the layout before, whose numeric fields without an index took any text, gets the
// refusal when it is opened; what such a field held before stays.
TEST_F(OtherToolsTest, AFileWhoseUnindexedNumbersTookAnyTextIsConvertedWhenOpened)
{
    Database db = ws.createDatabase(path(QStringLiteral("OLDER.mdb")));
    addTable(db, QStringLiteral("ETLIST"), {{"EQTAG", FieldType::Long}, {"ET", FieldType::Single}},
             {{QStringLiteral("EQTAG"), {QStringLiteral("EQTAG")}}});
    Recordset rs = db.openRecordset(QStringLiteral("ETLIST"));
    add(rs, {{"EQTAG", 5}, {"ET", 7.65}});
    const QString file = db.name();
    db.close();
    ASSERT_EQ(plain(file, QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 5' WHERE k='format';"
                                         "DROP TRIGGER \"_rt_ni1\"; DROP TRIGGER \"_rt_nu1\";"
                                         "INSERT INTO \"ETLIST\"(\"EQTAG\",\"ET\") VALUES(6,'abc');")),
              QString());

    Database back = ws.openDatabase(file);
    EXPECT_EQ(plain(file, QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'")), QStringLiteral("rigtally-db 16"));
    EXPECT_EQ(
        plain(file, QStringLiteral("UPDATE \"ETLIST\" SET \"ET\"='abc' WHERE \"EQTAG\"=5")),
        QStringLiteral("ERROR: Data type conversion error in field 'ET': a Single from -3.4028235e38 to 3.4028235e38."));
    EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"ETLIST\" SET \"ET\"=' 3' WHERE \"EQTAG\"=5")), QString());
    EXPECT_EQ(plain(file, QStringLiteral("SELECT \"ET\" FROM \"ETLIST\" WHERE \"EQTAG\"=6")), QStringLiteral("abc"));
    EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    Recordset again = back.openRecordset(QStringLiteral("ETLIST"));
    EXPECT_EQ(again[QStringLiteral("ET")].value(), Value(float(3)));
}

// A file of the layout before opens as it is while it cannot be written: while another user
// holds its write lock, and for a user who may not write it or its folder. The next session
// that can write it converts it.
TEST_F(OtherToolsTest, AFileOfTheLayoutBeforeOpensAsItIsWhileItCannotBeWritten)
{
    for (const char* before : {"rigtally-db 5", "rigtally-db 6", "rigtally-db 7", "rigtally-db 8", "rigtally-db 9",
                               "rigtally-db 10", "rigtally-db 12", "rigtally-db 13", "rigtally-db 14",
                               "rigtally-db 15"}) {
        SCOPED_TRACE(before);
        const QString was = QLatin1String(before);
        const QString n = was.section(QLatin1Char(' '), 1);
        const QString folder = path(QStringLiteral("SITE") + n);
        ASSERT_TRUE(QDir().mkdir(folder));
        ws = Workspace::create(QStringLiteral("wksTEST"));
        const QString file = makeCounters({QFileInfo(folder).fileName() + QStringLiteral("/OLD.mdb")}).first();
        ws.close();
        closeIdleSessions();
        if (n == QLatin1String("5"))
            ASSERT_EQ(plain(file, QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 5' WHERE k='format';"
                                                 "DROP TRIGGER \"_rt_ni1\"; DROP TRIGGER \"_rt_nu1\";")),
                      QString());
        else if (n == QLatin1String("6"))
            makePerKeyLayout(file);
        else if (n == QLatin1String("7"))
            makeTextNumbersLayout(file);
        else if (n == QLatin1String("8"))
            makeUnboundedLayout(file);
        else
            ASSERT_EQ(plain(file, QStringLiteral("UPDATE _rt_meta SET v='%1' WHERE k='format'").arg(was)), QString());
        const QString layout = QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'");
        auto counted = [&] {
            Workspace w = Workspace::create(QStringLiteral("wksREAD"));
            const std::int64_t rows = w.openDatabase(file).openRecordset(QStringLiteral("TAGS")).recordCount();
            w.close();
            closeIdleSessions();
            return rows;
        };

        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(counted(), 1);
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        EXPECT_EQ(plain(file, layout), was);

        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        EXPECT_EQ(helperSaid({QStringLiteral("--as-another-user"), QStringLiteral("read"), file}), "0 1, ok");
        ::chmod(QFile::encodeName(file).constData(), 0666);   // the file alone writable
        EXPECT_EQ(helperSaid({QStringLiteral("--as-another-user"), QStringLiteral("read"), file}), "0 1, ok");
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_EQ(plain(file, layout), was);

        EXPECT_EQ(counted(), 1);
        EXPECT_EQ(plain(file, layout), QStringLiteral("rigtally-db 16"));
    }
}

// The conversion of a file of an earlier layout at its open, the process killed at each file step
// of the open: the file is whole, of its layout or of the present one with its triggers, and the
// next open converts it.
TEST_F(OtherToolsTest, AConversionKilledAtEachFileStepLeavesTheFileWholeAndTheNextOpenConvertsIt)
{
    const QString made = path(QStringLiteral("MADE.mdb"));
    ASSERT_EQ(helperSaid({QStringLiteral("make"), made}), "");
    const QStringList present = triggers(made);
    const QString layout = QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'");
    // another tool's number in a text beside the engine's rows; then the keys as the layouts before
    // gave them: a Single's as its decimal, the number's as a number
    const QString tool = QStringLiteral("INSERT INTO \"KEYS\"(\"N\",\"ET\",\"NOTE\") VALUES(3,2.000000001,42);");
    ASSERT_EQ(plain(made, tool), QString());
    const QString keys = QStringLiteral("SELECT group_concat(quote(\"_rt_k2\")||'/'||quote(\"_rt_k3\"),' ') FROM \"KEYS\"");
    const QString keyed = plain(made, keys);
    for (const char* before :
         {"rigtally-db 10", "rigtally-db 11", "rigtally-db 12", "rigtally-db 13", "rigtally-db 14", "rigtally-db 15"}) {
        SCOPED_TRACE(before);
        const QString was = path(QStringLiteral("WAS.mdb"));
        QFile::remove(was);
        ASSERT_TRUE(QFile::copy(made, was));
        ASSERT_EQ(plain(was, QStringLiteral("UPDATE _rt_meta SET v='%1' WHERE k='format'; UPDATE \"KEYS\" SET "
                                            "\"_rt_k2\"=\"ET\"; UPDATE \"KEYS\" SET \"_rt_k3\"=\"NOTE\" WHERE \"N\"=3;")
                              .arg(QLatin1String(before))),
                  QString());
        const QString keyedBefore = plain(was, keys);
        ASSERT_NE(keyedBefore, keyed);
        const QString traced = path(QStringLiteral("TRACED.mdb"));
        QFile::remove(traced);
        ASSERT_TRUE(QFile::copy(was, traced));
        const QStringList lines = helperLines(
            {QStringLiteral("--trace"), QStringLiteral("convert"), traced, QStringLiteral("0")});
        ASSERT_FALSE(lines.isEmpty());
        ASSERT_EQ(lines.last(), QStringLiteral("OPEN 1"));
        const int steps = int(lines.size()) - 1;
        ASSERT_GT(steps, 3);
        EXPECT_EQ(plain(traced, layout), QStringLiteral("rigtally-db 16"));
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(step);
            const QString file = path(QStringLiteral("KILLED%1.mdb").arg(step));
            ASSERT_TRUE(QFile::copy(was, file));
            EXPECT_EQ(helperSaid({QStringLiteral("convert"), file, QString::number(step)}), "");
            // what the tool reads (it rolls back the journal the killed open left)
            const QString now = plain(file, layout);
            EXPECT_TRUE(now == QLatin1String(before) || now == QLatin1String("rigtally-db 16")) << now.toStdString();
            EXPECT_EQ(plain(file, keys), now == QLatin1String(before) ? keyedBefore : keyed);
            EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            EXPECT_EQ(helperSaid({QStringLiteral("convert"), file, QStringLiteral("0")}), "OPEN 1");
            EXPECT_EQ(plain(file, layout), QStringLiteral("rigtally-db 16"));
            EXPECT_EQ(triggers(file), present);
            EXPECT_EQ(plain(file, keys), keyed);
            QFile::remove(file);
        }
    }
}

// Another tool's inserts, changes and deletes keep the order keys, row counts and highest row
// numbers right, a number given as text is stored as a number and an empty text as Null, and a
// value that is no number is refused and leaves nothing, on a new file as on one converted from
// the layouts before, whose triggers are then the new file's.
TEST_F(OtherToolsTest, OtherToolsWritesKeepKeysCountsAndRefusalsOnNewAndConvertedFiles)
{
    QStringList made;
    for (const char* before : {"", "rigtally-db 6", "rigtally-db 7", "rigtally-db 8", "rigtally-db 9", "rigtally-db 10",
                               "rigtally-db 12", "rigtally-db 13", "rigtally-db 14", "rigtally-db 15"}) {
        const bool converted = *before != 0;
        SCOPED_TRACE(converted ? before : "new");
        Database db = usage();
        const QString file = db.name();
        db.close();
        ws.close();
        closeIdleSessions();
        if (converted) {
            if (QLatin1String(before).endsWith(QLatin1Char('6'))) makePerKeyLayout(file);
            else if (QLatin1String(before).endsWith(QLatin1Char('7')))
                makeTextNumbersLayout(file);
            else if (QLatin1String(before).endsWith(QLatin1Char('8')))
                makeUnboundedLayout(file);
            else
                ASSERT_EQ(
                    plain(file, QStringLiteral("UPDATE _rt_meta SET v='%1' WHERE k='format'").arg(QLatin1String(before))),
                    QString());
            Workspace w = Workspace::create(QStringLiteral("wksCONVERT"));
            EXPECT_EQ(w.openDatabase(file).openRecordset(QStringLiteral("ETLIST")).recordCount(), 2);
            w.close();
            closeIdleSessions();
            EXPECT_EQ(plain(file, QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'")),
                      QStringLiteral("rigtally-db 16"));
            EXPECT_EQ(triggers(file), made);
        } else {
            made = triggers(file);
            EXPECT_EQ(made.size(), 5) << made.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(plain(file, QStringLiteral(
                                  "SELECT count(*) FROM sqlite_schema WHERE type='trigger' AND name LIKE '\\_rt\\_k%' "
                                  "ESCAPE '\\'")),
                  QStringLiteral("0"));

        const struct {
            const char* sql;
            bool refused;
        } writes[] = {
            {"INSERT INTO \"ETLIST\"(\"EQTAG\",\"ET\",\"NOTE\") VALUES('30',' 2.5','csv')", false},
            {"INSERT INTO \"ETLIST\"(\"EQTAG\",\"NOTE\") VALUES('abc','bad')", true},
            {"INSERT INTO \"ETLIST\"(\"ET\",\"NOTE\") VALUES(X'31','bad')", true},
            {"UPDATE \"ETLIST\" SET \"EQTAG\"=7 WHERE \"EQTAG\"=5", false},
            {"UPDATE \"ETLIST\" SET \"ET\"='3 ', \"NOTE\"='changed' WHERE \"EQTAG\"=20", false},
            {"UPDATE \"ETLIST\" SET \"NOTE\"='x', \"ET\"=' ' WHERE \"EQTAG\"=7", true},
            {"UPDATE \"ETLIST\" SET \"EQTAG\"=8, \"ET\"='many' WHERE \"EQTAG\"=7", true},
            {"INSERT INTO \"ETLIST\"(\"EQTAG\",\"NOTE\") VALUES(40,'gone')", false},
            {"DELETE FROM \"ETLIST\" WHERE \"NOTE\"='gone'", false},
        };
        for (const auto& w : writes) {
            const QString before = kept(file);
            const QString said = plain(file, QString::fromUtf8(w.sql));
            if (w.refused) {
                EXPECT_TRUE(said.startsWith(QStringLiteral("ERROR: Data type conversion error in field")))
                    << w.sql << said.toStdString();
                EXPECT_EQ(kept(file), before) << w.sql;
            } else {
                EXPECT_EQ(said, QString()) << w.sql;
            }
        }
        // a Single's key is the Single's own value (7.65 stored, 7.650000095... keyed)
        EXPECT_EQ(kept(file), QStringLiteral("1|3|4\n7/7.65000009536743164062e+00 20/3.0 30/2.5"));
        EXPECT_EQ(plain(file, QStringLiteral(
                                  "SELECT typeof(\"EQTAG\")||' '||typeof(\"ET\") FROM \"ETLIST\" ORDER BY \"EQTAG\"")),
                  QStringLiteral("integer real\ninteger integer\ninteger real"));   // the engine's 7.65; 3; 2.5
        EXPECT_EQ(plain(file, QStringLiteral("SELECT \"NOTE\" FROM \"ETLIST\" WHERE \"EQTAG\"=30 AND \"ET\"=2.5")),
                  QStringLiteral("csv"));

        Workspace w = Workspace::create(QStringLiteral("wksAFTER"));
        Database back = w.openDatabase(file);
        EXPECT_EQ(seekRow(back, QStringLiteral("EQTAG"), Value(30)), QStringLiteral("30|2.5|csv"));
        EXPECT_EQ(seekRow(back, QStringLiteral("EQTAG"), Value(7)), QStringLiteral("7|7.65|engine"));
        EXPECT_EQ(seekRow(back, QStringLiteral("EQTAG"), Value(5)), QStringLiteral("no match"));
        EXPECT_EQ(seekRow(back, QStringLiteral("ET"), Value(3.0)), QStringLiteral("20|3|changed"));
        EXPECT_EQ(back.openRecordset(QStringLiteral("ETLIST")).recordCount(), 3);
        Recordset rs = back.openRecordset(QStringLiteral("ETLIST"));
        add(rs, {{"EQTAG", 50}});
        EXPECT_EQ(rs.lastModified(), QStringLiteral("5")) << "a number another tool gave was given again";
        w.close();
        closeIdleSessions();
        EXPECT_EQ(plain(file, QStringLiteral("INSERT INTO \"ETLIST\"(\"EQTAG\",\"ET\",\"NOTE\") VALUES('','','empty');"
                                             "SELECT quote(\"EQTAG\")||quote(\"ET\")||(\"_rt_k1\"=-9e999)||(\"_rt_k2\"=-9e999) "
                                             "FROM \"ETLIST\" WHERE \"NOTE\"='empty'")),
                  QStringLiteral("NULLNULL11"));
        QFile::remove(file);
        ws = Workspace::create(QStringLiteral("wksTEST"));
    }
}

// Whether the triggers take a value for a Long field, by the kind of value another tool gives:
// whole numbers within the Long's bounds and Null as they are, texts that read as a number (with
// blanks about them) and reals that round to a Long; no other text and no blob ("conversion"),
// nothing beyond the Long's bounds ("overflow").
TEST_F(OtherToolsTest, AValueForANumericFieldIsRefusedByWhatItIs)
{
    Database db = usage();
    const QString file = db.name();
    db.close();
    enum Refused { No,
                   Conversion,
                   Overflow };
    const struct {
        const char* value;
        Refused refused;
    } cases[] = {
        {"NULL", No},
        {"0", No},
        {"-7", No},
        {"9223372036854775807", Overflow},
        {"2147483647", No},
        {"-2147483649", Overflow},
        {"1.5", No},
        {"2.0", No},
        {"-0.0", No},
        {"1e300", Overflow},
        {"-9e999", Overflow},
        {"9e999", Overflow},
        {"' 100'", No},
        {"'100 '", No},
        {"' 1e5 '", No},
        {"'+3'", No},
        {"'.5'", No},
        {"'5.'", No},
        {"'-0'", No},
        {"'00012'", No},
        {"'9223372036854775808'", Overflow},
        {"'abc'", Conversion},
        {"'12abc'", Conversion},
        {"''", No},
        {"' '", Conversion},
        {"'0x10'", Conversion},
        {"'1,5'", Conversion},
        {"'Inf'", Conversion},
        {"'NaN'", Conversion},
        {"X''", Conversion},
        {"X'3132'", Conversion},
        {"zeroblob(2)", Conversion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString refused =
            c.refused == Conversion
                ? QStringLiteral(
                      "ERROR: Data type conversion error in field 'EQTAG': a Long from -2147483648 to 2147483647.")
            : c.refused == Overflow
                ? QStringLiteral("ERROR: Numeric field overflow in field 'EQTAG': a Long from -2147483648 to 2147483647.")
                : QString();
        const QString before = kept(file);
        EXPECT_EQ(plain(file, QStringLiteral("INSERT INTO \"ETLIST\"(\"EQTAG\",\"NOTE\") VALUES(%1,'case')")
                                  .arg(QLatin1String(c.value))),
                  refused);
        if (c.refused != No) EXPECT_EQ(kept(file), before);
        EXPECT_EQ(
            plain(file,
                  QStringLiteral("UPDATE \"ETLIST\" SET \"EQTAG\"=%1 WHERE \"EQTAG\"=5").arg(QLatin1String(c.value))),
            refused);
        EXPECT_EQ(plain(file, QStringLiteral("DELETE FROM \"ETLIST\" WHERE \"NOTE\"='case'; UPDATE \"ETLIST\" SET \"EQTAG\"=5 "
                                             "WHERE \"NOTE\"='engine' AND \"ET\"=7.65")),
                  QString());
    }
    EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"ETLIST\"")), QStringLiteral("2"));
}

// A text another tool writes into a numeric field, through the stock sqlite3 tool, is refused with
// the engine's own message where the engine refuses it, and otherwise stored as the engine's own
// write of the same text stores it: read back alike, and found by a seek on what a read shows.
TEST_F(OtherToolsTest, ANumberFromAnotherToolIsHeldToTheEnginesOwnRules)
{
    Database db = ws.createDatabase(path(QStringLiteral("NUMS.mdb")));
    addTable(db, QStringLiteral("NUMS"),
             {{"TAG", FieldType::Long},
              {"B", FieldType::Byte},
              {"I", FieldType::Integer},
              {"L", FieldType::Long},
              {"S", FieldType::Single},
              {"D", FieldType::Double},
              {"F", FieldType::Boolean},
              {"C", FieldType::Currency}},
             {{QStringLiteral("I"), {QStringLiteral("I")}},
              {QStringLiteral("L"), {QStringLiteral("L")}},
              {QStringLiteral("C"), {QStringLiteral("C")}}});
    const QString file = db.name();
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"I", "40000"},
        {"I", "1e5"},
        {"I", "-32769"},
        {"I", "32767.5"},
        {"I", "-32768.5"},
        {"I", "12.5"},
        {"I", "13.5"},
        {"I", "-12.5"},
        {"I", " 7 "},
        {"L", "3000000000"},
        {"L", "2147483647.4"},
        {"L", "-2147483648.5"},
        {"B", "255.5"},
        {"B", "-0.5"},
        {"B", "256"},
        {"S", "3.4e39"},
        {"S", "3.4e38"},
        {"S", "0.5"},
        {"D", "9e999"},
        {"D", "-1e308"},
        {"F", "5"},
        {"F", "0"},
        {"C", "12.5"},
        {"C", "-0.00005"},
        {"C", "1e15"},
    };
    int tag = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        const QString field = QLatin1String(c.field);
        // The engine's own write of the text.
        Recordset rs = db.openRecordset(QStringLiteral("NUMS"));
        QString engine;
        Value stored;
        ++tag;
        try {
            rs.addNew();
            rs[QStringLiteral("TAG")].setValue(Value::longValue(tag));
            rs[field].setValue(QString::fromLatin1(c.text));
            rs.update();
            rs.setBookmark(rs.lastModified());
            stored = rs[field].value();
        } catch (const Error& e) {
            engine = QStringLiteral("ERROR: ") + e.description;
            rs.cancelUpdate();
        }
        // The same text through the tool.
        ++tag;
        EXPECT_EQ(plain(file,
                        QStringLiteral("INSERT INTO \"NUMS\"(\"TAG\",\"%1\") VALUES(%2,'%3')")
                            .arg(field)
                            .arg(tag)
                            .arg(QLatin1String(c.text))),
                  engine);
        if (!engine.isEmpty()) {
            EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"NUMS\" WHERE \"TAG\"=%1").arg(tag)),
                      QStringLiteral("0"));
            continue;
        }
        Recordset theirs = db.openRecordset(QStringLiteral("NUMS"));
        theirs.setBookmark(plain(file, QStringLiteral("SELECT \"_rt_rid\" FROM \"NUMS\" WHERE \"TAG\"=%1").arg(tag)));
        EXPECT_EQ(theirs[field].value(), stored);
        EXPECT_EQ(
            plain(file, QStringLiteral("SELECT typeof(\"%1\") FROM \"NUMS\" WHERE \"TAG\"=%2").arg(field).arg(tag)),
            plain(file, QStringLiteral("SELECT typeof(\"%1\") FROM \"NUMS\" WHERE \"TAG\"=%2").arg(field).arg(tag - 1)));
        if (field == QLatin1String("I") || field == QLatin1String("L") || field == QLatin1String("C")) {
            Recordset sought = db.openRecordset(QStringLiteral("NUMS"));
            sought.setIndex(field);
            sought.seek(QStringLiteral(">="), {stored});
            ASSERT_FALSE(sought.noMatch());
            EXPECT_EQ(sought[field].value(), stored);
            EXPECT_EQ(sought[QStringLiteral("TAG")].value().toLong(), tag - 1);
            sought.moveNext();
            ASSERT_FALSE(sought.eof());
            EXPECT_EQ(sought[QStringLiteral("TAG")].value().toLong(), tag) << "a seek did not find what a read shows";
        }
        // And changed to it by the tool.
        EXPECT_EQ(
            plain(file,
                  QStringLiteral("UPDATE \"NUMS\" SET \"%1\"=NULL WHERE \"TAG\"=%2; UPDATE \"NUMS\" SET \"%1\"='%3' "
                                 "WHERE \"TAG\"=%2;"
                                 "SELECT quote(\"%1\") FROM \"NUMS\" WHERE \"TAG\"=%2")
                      .arg(field)
                      .arg(tag)
                      .arg(QLatin1String(c.text))),
            plain(file, QStringLiteral("SELECT quote(\"%1\") FROM \"NUMS\" WHERE \"TAG\"=%2").arg(field).arg(tag - 1)));
        plain(file, QStringLiteral("DELETE FROM \"NUMS\""));
    }
    EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// A value that cannot be read as its field's kind (a text past its size, a number beyond its kind,
// a non-date, a number in a Date field, each keys of an index) costs that field alone: the row is
// sought and walked both ways in each order as any other, its other fields read, the field's read
// names the table, the field and the row's key, and an Edit writes a sound value over it.
TEST_F(OtherToolsTest, AValueThatCannotBeReadCostsItsFieldAlone)
{
    Database db = ws.createDatabase(path(QStringLiteral("CELLS.mdb")));
    addTable(db, QStringLiteral("EQUIPMENT"),
             {{"EQTAG", FieldType::Long},
              {"EQNO", FieldType::Text, 10},
              {"CONO", FieldType::Integer},
              {"TCDATE", FieldType::Date},
              {"NOTE", FieldType::Text, 20}},
             {{QStringLiteral("EQTAG"), {QStringLiteral("EQTAG")}},
              {QStringLiteral("EQNO"), {QStringLiteral("EQNO")}},
              {QStringLiteral("CONO"), {QStringLiteral("CONO")}},
              {QStringLiteral("TCDATE"), {QStringLiteral("TCDATE")}}},
             true);
    constexpr int kRows = 300;   // longer than a batch read ahead
    {
        Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
        ws.beginTrans();
        for (int i = 1; i <= kRows; ++i)
            add(rs, {{"EQTAG", i},
                     {"EQNO", QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0'))},
                     {"CONO", Value::integer(i)},
                     {"TCDATE", DateTime::fromDate(QDate(2025, 1, 1)).addDays(i)},
                     {"NOTE", QStringLiteral("n%1").arg(i)}});
        ws.commitTrans();
    }
    const QString file = db.name();
    db.close();
    closeIdleSessions();
    // another tool's values, written with the triggers off, their keys then made by the triggers
    // (a row holding a text past its size takes no change of its texts or keys from another tool:
    // its key is written with the text)
    const struct {
        int tag;
        const char* set;
        const char* field;
        int number;
    } bad[] = {
        {50, "\"EQNO\"='E0050-TOO-LONG',\"_rt_k2\"='e0050-too-long'", "EQNO", errc::FieldTooSmall},
        {120, "\"CONO\"=40000", "CONO", errc::NumericOverflow},
        {121, "\"TCDATE\"='abc'", "TCDATE", errc::ConversionError},
        {200, "\"TCDATE\"=2460749.5", "TCDATE", errc::ConversionError},
        {201, "\"TCDATE\"='2025-03-15 13:05'", "TCDATE", errc::ConversionError},
    };
    for (const auto& b : bad)
        ASSERT_EQ(
            withoutTriggers(
                file,
                QStringLiteral("UPDATE \"EQUIPMENT\" SET %1 WHERE \"EQTAG\"=%2").arg(QLatin1String(b.set)).arg(b.tag)),
            QString());
    ASSERT_EQ(plain(file, QStringLiteral("UPDATE \"EQUIPMENT\" SET \"EQNO\"=\"EQNO\", \"CONO\"=\"CONO\", \"TCDATE\"=\"TCDATE\" "
                                         "WHERE \"EQTAG\"<>50")),
              QString());
    auto badAt = [&](int tag) -> const char* {
        for (const auto& b : bad)
            if (b.tag == tag) return b.field;
        return nullptr;
    };

    Database back = ws.openDatabase(file);
    for (const char* index : {"EQTAG", "EQNO", "CONO", "TCDATE"}) {
        for (bool backwards : {false, true}) {
            SCOPED_TRACE(std::string(index) + (backwards ? " backwards" : ""));
            Recordset rs = back.openRecordset(QStringLiteral("EQUIPMENT"));
            rs.setIndex(QString::fromLatin1(index));
            int rows = 0, failed = 0;
            QSet<int> seen;
            for (backwards ? rs.moveLast() : rs.moveFirst(); !(backwards ? rs.bof() : rs.eof());
                 backwards ? rs.movePrevious() : rs.moveNext(), ++rows) {
                const int tag = rs[QStringLiteral("EQTAG")].value().toLong();
                seen.insert(tag);
                EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), Value(QStringLiteral("n%1").arg(tag)));
                for (const char* f : {"EQNO", "CONO", "TCDATE"}) {
                    try {
                        rs[QString::fromLatin1(f)].value();
                        EXPECT_FALSE(badAt(tag) && std::strcmp(badAt(tag), f) == 0) << tag << " " << f;
                    } catch (const Error& e) {
                        ++failed;
                        ASSERT_TRUE(badAt(tag) && std::strcmp(badAt(tag), f) == 0) << e.what();
                        EXPECT_TRUE(e.description.startsWith(
                            QStringLiteral(
                                "The value of field '%1' of table 'EQUIPMENT' in the row of EQTAG %2 cannot be read: ")
                                .arg(QLatin1String(f))
                                .arg(tag)))
                            << e.what();
                    }
                }
            }
            EXPECT_EQ(rows, kRows);
            EXPECT_EQ(seen.size(), kRows);
            EXPECT_EQ(failed, int(std::size(bad)));
        }
    }
    // the row found by its own key, and by a key of another field
    Recordset rs = back.openRecordset(QStringLiteral("EQUIPMENT"));
    rs.setIndex(QStringLiteral("EQNO"));
    rs.seek(QStringLiteral("="), {Value("E0050-TOO-LONG")});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs[QStringLiteral("EQTAG")].value(), Value(50));
    rs.setIndex(QStringLiteral("CONO"));
    rs.seek(QStringLiteral(">="), {Value::integer(30000)});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs[QStringLiteral("EQTAG")].value(), Value(120));
    // an Edit that writes a sound value over it mends it; the row's other fault stays
    rs.edit();
    EXPECT_THROW(rs[QStringLiteral("CONO")].value(), Error);
    rs[QStringLiteral("CONO")].setValue(Value::integer(120));
    rs[QStringLiteral("NOTE")].setValue(QStringLiteral("mended"));
    rs.update();
    EXPECT_EQ(rs[QStringLiteral("CONO")].value(), Value::integer(120));
    rs.setIndex(QStringLiteral("EQTAG"));
    for (int tag : {121, 200}) {
        rs.seek(QStringLiteral("="), {Value(tag)});
        EXPECT_THROW(rs[QStringLiteral("TCDATE")].value(), Error);
        rs.edit();
        rs[QStringLiteral("NOTE")].setValue(QStringLiteral("only the note"));
        rs.update();
        EXPECT_THROW(rs[QStringLiteral("TCDATE")].value(), Error) << "a write of another field mended it";
        rs.edit();
        rs[QStringLiteral("TCDATE")].setValue(DateTime::fromDate(QDate(2026, 3, 15)).addDays(tag));
        rs.update();
        EXPECT_EQ(rs[QStringLiteral("TCDATE")].value(), Value(DateTime::fromDate(QDate(2026, 3, 15)).addDays(tag)));
    }
    Recordset again = ws.openDatabase(file).openRecordset(QStringLiteral("EQUIPMENT"));
    again.setIndex(QStringLiteral("EQTAG"));
    again.seek(QStringLiteral("="), {Value(120)});
    EXPECT_EQ(again[QStringLiteral("CONO")].value(), Value::integer(120));
    EXPECT_EQ(again[QStringLiteral("NOTE")].value(), Value("mended"));
}

// A value another tool left outside its field's rules (a word or a blob in a number, a word in a
// Boolean, a blob in a text, a Double's infinity) reads as the fault of its cell, naming the field,
// never as 0, False or an empty text; an empty text in a number reads as Null, as the triggers store
// it. The triggers refuse a blob in a text, and the repair lists every such value.
TEST_F(OtherToolsTest, AValueOutsideItsRulesReadsAsItsCellsFaultNeverAsAnotherValue)
{
    Database db = ws.createDatabase(path(QStringLiteral("RULES.mdb")));
    addTable(db, QStringLiteral("VALS"),
             {{"TAG", FieldType::Long},
              {"I", FieldType::Integer},
              {"D", FieldType::Double},
              {"F", FieldType::Boolean},
              {"T", FieldType::Text, 10},
              {"M", FieldType::Memo}},
             {{QStringLiteral("TAG"), {QStringLiteral("TAG")}}}, true);
    {
        Recordset rs = db.openRecordset(QStringLiteral("VALS"));
        for (int i = 1; i <= 10; ++i)
            add(rs, {{"TAG", i},
                     {"I", Value::integer(i)},
                     {"D", 0.5},
                     {"F", true},
                     {"T", QStringLiteral("t%1").arg(i)},
                     {"M", QStringLiteral("m%1").arg(i)}});
    }
    const QString file = db.name();
    db.close();
    closeIdleSessions();
    const struct {
        int tag;
        const char* field;
        const char* value;
        int number;
    } bad[] = {
        {1, "I", "'abc'", errc::ConversionError},
        {2, "I", "X'3132'", errc::ConversionError},
        {3, "D", "'abc'", errc::ConversionError},
        {4, "D", "-9e999", errc::NumericOverflow},
        {5, "F", "'yes'", errc::ConversionError},
        {6, "T", "X'616263'", errc::ConversionError},
        {7, "M", "X'6d'", errc::ConversionError},
        {8, "D", "X'00'", errc::ConversionError},
    };
    QString sql;
    for (const auto& b : bad)
        sql += QStringLiteral("UPDATE \"VALS\" SET \"%1\"=%2 WHERE \"TAG\"=%3;")
                   .arg(QLatin1String(b.field), QLatin1String(b.value))
                   .arg(b.tag);
    sql += QStringLiteral("UPDATE \"VALS\" SET \"I\"='' WHERE \"TAG\"=9;");
    ASSERT_EQ(withoutTriggers(file, sql), QString());
    // the triggers refuse a blob in a text, naming the field and what it takes
    EXPECT_EQ(plain(file, QStringLiteral("INSERT INTO \"VALS\"(\"TAG\",\"T\") VALUES(20,X'61')")),
              QStringLiteral("ERROR: Data type conversion error in field 'T': a text."));
    EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"VALS\" SET \"M\"=X'61' WHERE \"TAG\"=10")),
              QStringLiteral("ERROR: Data type conversion error in field 'M': a text."));

    Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("VALS"));
    rs.setIndex(QStringLiteral("TAG"));
    int rows = 0, failed = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        const int tag = rs[QStringLiteral("TAG")].value().toLong();
        for (const char* f : {"I", "D", "F", "T", "M"}) {
            const auto* b = std::find_if(std::begin(bad), std::end(bad),
                                         [&](const auto& b) { return b.tag == tag && std::strcmp(b.field, f) == 0; });
            try {
                const Value v = rs[QString::fromLatin1(f)].value();
                EXPECT_EQ(b, std::end(bad)) << tag << " " << f << " read as '" << v.toString().toStdString() << "'";
                if (tag == 9 && std::strcmp(f, "I") == 0) EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
            } catch (const Error& e) {
                ++failed;
                ASSERT_NE(b, std::end(bad)) << e.what();
                EXPECT_EQ(e.number, b->number) << e.what();
                EXPECT_TRUE(e.description.startsWith(
                    QStringLiteral("The value of field '%1' of table 'VALS' in the row of TAG %2 cannot be read: ")
                        .arg(QLatin1String(f))
                        .arg(tag)))
                    << e.what();
            }
        }
    }
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(failed, int(std::size(bad)));
    rs.close();
    ws.close();
    closeIdleSessions();
    const RepairReport r = repairDatabase(file);
    EXPECT_EQ(r.unreadable.size(), int(std::size(bad))) << r.message.toStdString();
    ws = Workspace::create(QStringLiteral("wksTEST"));
}

// "Repair and compact" of a file whose pages are sound lists every value that cannot be read as
// its field's kind (table, key, field, what is stored) instead of calling the file sound, and
// keeps them, each costing its field alone.
TEST_F(OtherToolsTest, TheRepairListsEveryValueThatCannotBeRead)
{
    Database db = ws.createDatabase(path(QStringLiteral("LIST.mdb")));
    addTable(db, QStringLiteral("JCLIST"),
             {{"JCTAG", FieldType::Long},
              {"CONO", FieldType::Integer},
              {"JOBNO", FieldType::Text, 8},
              {"FEDATE", FieldType::Date}},
             {{QStringLiteral("JCTAG"), {QStringLiteral("JCTAG")}}}, true);
    {
        Recordset rs = db.openRecordset(QStringLiteral("JCLIST"));
        for (int i = 1; i <= 5; ++i)
            add(rs, {{"JCTAG", i}, {"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("J%1").arg(i)}});
    }
    const QString file = db.name();
    db.close();
    closeIdleSessions();
    ASSERT_EQ(
        withoutTriggers(
            file, QStringLiteral("UPDATE \"JCLIST\" SET \"CONO\"=40000 WHERE \"JCTAG\"=2;"
                                 "UPDATE \"JCLIST\" SET \"JOBNO\"='J4-TOO-LONG', \"FEDATE\"='abc' WHERE \"JCTAG\"=4")),
        QString());
    const RepairReport r = repairDatabase(file);
    EXPECT_FALSE(r.damaged);
    ASSERT_EQ(r.unreadable.size(), 3);
    EXPECT_EQ(r.unreadable[0].table, QStringLiteral("JCLIST"));
    EXPECT_EQ(r.unreadable[0].key, QStringLiteral("JCTAG 2"));
    EXPECT_EQ(r.unreadable[0].field, QStringLiteral("CONO"));
    EXPECT_EQ(r.unreadable[0].stored, QStringLiteral("40000"));
    EXPECT_EQ(r.unreadable[1].key, QStringLiteral("JCTAG 4"));
    EXPECT_EQ(r.unreadable[1].field, QStringLiteral("JOBNO"));
    EXPECT_EQ(r.unreadable[1].stored, QStringLiteral("J4-TOO-LONG"));
    EXPECT_EQ(r.unreadable[2].field, QStringLiteral("FEDATE"));
    EXPECT_EQ(r.unreadable[2].stored, QStringLiteral("abc"));
    EXPECT_FALSE(r.message.contains(QStringLiteral("it was not damaged"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("JCLIST (JCTAG 2) CONO: '40000'"))) << r.message.toStdString();
    // every row stays, and walks
    Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("JCLIST"));
    EXPECT_EQ(rs.recordCount(), 5);
    int rows = 0;
    for (; !rs.eof(); rs.moveNext()) ++rows;
    EXPECT_EQ(rows, 5);
}

// The largest Single the engine writes (its shortest decimal lies above FLT_MAX) reads back as
// written, in a walk and alone, and so does its negative.
TEST_F(OtherToolsTest, TheLargestSingleReadsBackAsWritten)
{
    Database db = ws.createDatabase(path(QStringLiteral("SINGLE.mdb")));
    addTable(db, QStringLiteral("S"), {{"N", FieldType::Long}, {"V", FieldType::Single}});
    Recordset rs = db.openRecordset(QStringLiteral("S"));
    const float largest = std::numeric_limits<float>::max();
    add(rs, {{"N", 1}, {"V", Value(largest)}});
    add(rs, {{"N", 2}, {"V", Value(-largest)}});
    Recordset walk = db.openRecordset(QStringLiteral("S"));
    EXPECT_EQ(walk[QStringLiteral("V")].value(), Value(largest));
    walk.moveNext();
    EXPECT_EQ(walk[QStringLiteral("V")].value(), Value(-largest));
}

// Numbers that a file of the layout before took beyond their field's kind (a text '40000' or a
// number 300 in a Byte): they stay as they are and are never read as another number; a read of the
// row fails with the engine's own overflow, naming the field, and the rows about it read as before.
TEST_F(OtherToolsTest, ANumberBeyondItsFieldsKindIsNeverReadAsAnotherNumber)
{
    Database db = ws.createDatabase(path(QStringLiteral("WIDE.mdb")));
    addTable(db, QStringLiteral("NUMS"),
             {{"TAG", FieldType::Long},
              {"B", FieldType::Byte},
              {"I", FieldType::Integer},
              {"L", FieldType::Long},
              {"S", FieldType::Single}},
             {{QStringLiteral("TAG"), {QStringLiteral("TAG")}}});
    const QString file = db.name();
    db.close();
    ws.close();
    closeIdleSessions();
    makeUnboundedLayout(file);
    const struct {
        const char* field;
        const char* value;
    } cases[] = {{"I", "'40000'"}, {"B", "300"}, {"L", "2147483648"}, {"I", "-32768.6"}, {"S", "1e39"}, {"B", "-1"}};
    QString sql;
    for (const auto& c : cases)
        sql += QStringLiteral("INSERT INTO \"NUMS\"(\"TAG\",\"%1\") VALUES(%2,%3);")
                   .arg(QLatin1String(c.field))
                   .arg(2 * int(&c - cases) + 2)
                   .arg(QLatin1String(c.value));
    for (int tag = 1; tag <= 2 * int(std::size(cases)) + 1; tag += 2)
        sql += QStringLiteral("INSERT INTO \"NUMS\"(\"TAG\",\"I\") VALUES(%1,7);").arg(tag);
    ASSERT_EQ(plain(file, sql), QString());

    ws = Workspace::create(QStringLiteral("wksTEST"));
    Database back = ws.openDatabase(file);
    EXPECT_EQ(plain(file, QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'")), QStringLiteral("rigtally-db 16"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        const int tag = 2 * int(&c - cases) + 2;
        Recordset rs = back.openRecordset(QStringLiteral("NUMS"));
        rs.setIndex(QStringLiteral("TAG"));
        rs.seek(QStringLiteral("="), {Value(tag - 1)});
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(rs[QStringLiteral("I")].value(), Value(std::int16_t(7)));
        // the move reaches the row, whose other fields read; the field fails, naming itself
        rs.moveNext();
        EXPECT_EQ(rs[QStringLiteral("TAG")].value().toLong(), tag);
        try {
            ADD_FAILURE() << "read as " << rs[QString::fromLatin1(c.field)].value().toString().toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::NumericOverflow);
            EXPECT_TRUE(e.description.startsWith(
                QStringLiteral("The value of field '%1' of table 'NUMS' in ").arg(QLatin1String(c.field))))
                << e.what();
            EXPECT_TRUE(e.description.contains(QStringLiteral("lies beyond the field's kind"))) << e.what();
        }
        Recordset after = back.openRecordset(QStringLiteral("NUMS"));
        after.setIndex(QStringLiteral("TAG"));
        after.seek(QStringLiteral("="), {Value(tag + 1)});
        ASSERT_FALSE(after.noMatch());
        EXPECT_EQ(after[QStringLiteral("I")].value(), Value(std::int16_t(7)));
    }
    // Seeks that read every field meet each of them.
    int refused = 0, read = 0;
    Recordset walk = back.openRecordset(QStringLiteral("NUMS"));
    walk.setIndex(QStringLiteral("TAG"));
    for (int tag = 1; tag <= 2 * int(std::size(cases)) + 1; ++tag) {
        try {
            walk.seek(QStringLiteral("="), {Value(tag)});
            QString all;
            for (const char* f : {"B", "I", "L", "S"}) all += walk[QString::fromLatin1(f)].value().toString();
            if (!walk.noMatch() && walk[QStringLiteral("TAG")].value().toLong() == tag) ++read;
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::NumericOverflow);
            ++refused;
        }
    }
    EXPECT_EQ(refused, int(std::size(cases)));
    EXPECT_EQ(read, int(std::size(cases)) + 1);

    // and so does a long walk, whose rows are read ahead in batches
    back.close();
    closeIdleSessions();
    ASSERT_EQ(plain(file, QStringLiteral("DELETE FROM \"NUMS\" WHERE \"TAG\"%2=0 AND \"TAG\"<>12;"
                                         "WITH RECURSIVE n(x) AS (SELECT 100 UNION ALL SELECT x+1 FROM n WHERE x<700)"
                                         " INSERT INTO \"NUMS\"(\"TAG\",\"I\") SELECT x,7 FROM n;"
                                         "UPDATE \"NUMS\" SET \"TAG\"=1000 WHERE \"TAG\"=12")),
              QString());
    Recordset all = ws.openDatabase(file).openRecordset(QStringLiteral("NUMS"));
    all.setIndex(QStringLiteral("TAG"));
    // every row, the one beyond its kind among them
    int walked = 0, failed = 0;
    for (all.moveFirst(); !all.eof(); all.moveNext(), ++walked) {
        try {
            all[QStringLiteral("B")].value();
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::NumericOverflow);
            EXPECT_TRUE(e.description.contains(QStringLiteral("field 'B' of table 'NUMS'"))) << e.what();
            EXPECT_EQ(all[QStringLiteral("TAG")].value().toLong(), 1000);
            ++failed;
        }
    }
    EXPECT_EQ(walked, 601 + int(std::size(cases)) + 1 + 1);
    EXPECT_EQ(failed, 1);
}

// What other tools bind as numbers (the sqlite3 tool's bare numbers, python's ints and floats) is
// held to the engine's own rules as a text is: a number beyond its field's kind is refused with the
// engine's overflow, a text that is no date in a Date field with its conversion error, a repeated
// key with its words for a duplicate, naming the index; what the engine would store is stored.
TEST_F(OtherToolsTest, NumbersDatesAndKeysFromOtherToolsAreHeldToTheEnginesRules)
{
    Database db = ws.createDatabase(path(QStringLiteral("TOOLS.mdb")));
    addTable(db, QStringLiteral("EQUIPMENT"),
             {{"EQTAG", FieldType::Long},
              {"CONO", FieldType::Integer},
              {"ET", FieldType::Single},
              {"F", FieldType::Boolean},
              {"TCDATE", FieldType::Date},
              {"EQNO", FieldType::Text, 12}},
             {{QStringLiteral("EQTAG"), {QStringLiteral("EQTAG")}}}, true);
    Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
    add(rs, {{"EQTAG", 1}, {"CONO", 3}, {"TCDATE", DateTime::fromDate(QDate(2025, 3, 15))}});
    const QString file = db.name();
    db.close();
    ws.close();
    closeIdleSessions();
    const QString overflow = QStringLiteral("Numeric field overflow in field '%1': %2.");
    const QString integer = QStringLiteral("an Integer from -32768 to 32767"),
                  single = QStringLiteral("a Single from -3.4028235e38 to 3.4028235e38");
    const QString notADate = QStringLiteral("Data type conversion error in field 'TCDATE': a date is written as "
                                            "2025-03-15 or 2025-03-15 13:05:09.");
    const QString duplicate = QStringLiteral("The changes you requested to the table were not successful because they "
                                             "would create duplicate values in the index 'EQTAG'.");
    const struct {
        const char* field;
        const char* sql;      // as the sqlite3 tool writes it
        const char* python;   // as python binds it
        QString refusal;      // empty: stored, as stored then
        const char* stored;
    } cases[] = {
        {"CONO", "40000", "40000", overflow.arg(QLatin1String("CONO"), integer), ""},
        {"CONO", "-32769", "-32769", overflow.arg(QLatin1String("CONO"), integer), ""},
        {"CONO", "-32768", "-32768", QString(), "-32768"},
        {"ET", "1e39", "1e39", overflow.arg(QLatin1String("ET"), single), ""},
        {"ET", "3.4e38", "3.4e38", QString(), "3.4e+38"},
        {"F", "5", "5", QString(), "-1"},
        {"TCDATE", "'abc'", "'abc'", notADate, ""},
        {"TCDATE", "'2025-02-30'", "'2025-02-30'", notADate, ""},
        {"TCDATE", "'2025-03-15 13:05:09'", "'2025-03-15 13:05:09'", QString(), "2025-03-15 13:05:09"},
        {"EQTAG", "1", "1", duplicate, ""},
    };
    int tag = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.sql);
        const QString field = QLatin1String(c.field);
        const bool key = field == QLatin1String("EQTAG");
        for (int tool = 0; tool < 2; ++tool) {
            ++tag;
            const QString said =
                tool == 0
                    ? sqliteTool(file, key ? QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\") VALUES(%1);")
                                                 .arg(QLatin1String(c.sql))
                                           : QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"%1\") VALUES(%2,%3);")
                                                 .arg(field)
                                                 .arg(tag)
                                                 .arg(QLatin1String(c.sql)))
                    : pythonTool(file, QStringLiteral(
                                           "import sqlite3, sys\n"
                                           "c = sqlite3.connect(sys.argv[1])\n"
                                           "try:\n"
                                           "    c.execute('INSERT INTO \"EQUIPMENT\"(\"EQTAG\"%1) VALUES(?%2)', (%3))\n"
                                           "    c.commit()\n"
                                           "except sqlite3.Error as e:\n"
                                           "    sys.stderr.write(str(e))\n")
                                           .arg(key ? QString() : QStringLiteral(",\"%1\"").arg(field),
                                                key ? QString() : QStringLiteral(",?"),
                                                key ? QStringLiteral("%1,").arg(QLatin1String(c.python))
                                                    : QStringLiteral("%1,%2").arg(tag).arg(QLatin1String(c.python))));
            const QString stored = plain(
                file, QStringLiteral("SELECT \"%1\" FROM \"EQUIPMENT\" WHERE \"EQTAG\"=%2").arg(field).arg(tag));
            if (c.refusal.isEmpty()) {
                EXPECT_EQ(said, QString()) << tool;
                EXPECT_EQ(stored, QLatin1String(c.stored)) << tool;
            } else {
                EXPECT_TRUE(said.contains(c.refusal)) << tool << ": " << said.toStdString();
                if (!key) EXPECT_EQ(stored, QString()) << tool;
            }
        }
    }
    // a change by another tool likewise, and the rows stay as the engine counts them
    EXPECT_TRUE(sqliteTool(file, QStringLiteral("UPDATE \"EQUIPMENT\" SET \"CONO\"=40000 WHERE \"EQTAG\"=1;"))
                    .contains(overflow.arg(QLatin1String("CONO"), integer)));
    EXPECT_TRUE(
        sqliteTool(file, QStringLiteral("UPDATE \"EQUIPMENT\" SET \"EQTAG\"=1 WHERE \"EQTAG\"<>1;")).contains(duplicate));
    EXPECT_EQ(plain(file, QStringLiteral("SELECT \"CONO\" FROM \"EQUIPMENT\" WHERE \"EQTAG\"=1")), QStringLiteral("3"));
    EXPECT_EQ(plain(file, QStringLiteral("SELECT nrows=(SELECT count(*) FROM \"EQUIPMENT\") FROM _rt_tables")),
              QStringLiteral("1"));
    EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // A text past its field's size that a tool wrote with the triggers off is refused when read,
    // as the engine refuses to write it.
    EXPECT_EQ(sqliteTool(file, QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"EQNO\") VALUES(99,'N');\n"
                                              ".dbconfig enable_trigger off\n"
                                              "UPDATE \"EQUIPMENT\" SET \"EQNO\"='%1' WHERE \"EQTAG\"=99;")
                                   .arg(QString(20, QLatin1Char('N')))),
              QString());
    ws = Workspace::create(QStringLiteral("wksTEST"));
    Recordset back = ws.openDatabase(file).openRecordset(QStringLiteral("EQUIPMENT"));
    EXPECT_EQ(back.recordCount(), 1 + 2 * 4 + 1);
    back.setIndex(QStringLiteral("EQTAG"));
    back.seek(QStringLiteral("="), {Value(1)});
    EXPECT_EQ(back[QStringLiteral("EQNO")].value(), Value());
    // the seek finds the row; the field fails alone, naming the table, the field and the row's key
    back.seek(QStringLiteral("="), {Value(99)});
    ASSERT_FALSE(back.noMatch());
    EXPECT_EQ(back[QStringLiteral("EQTAG")].value(), Value(99));
    try {
        ADD_FAILURE() << "read as " << back[QStringLiteral("EQNO")].value().toString().toStdString();
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::FieldTooSmall);
        EXPECT_TRUE(e.description.startsWith(
            QStringLiteral("The value of field 'EQNO' of table 'EQUIPMENT' in the row of EQTAG 99 cannot be read: the "
                           "text stored is longer than the field's size of ")))
            << e.what();
    }
    // the engine's own repeated key in the same words
    Recordset again = ws.openDatabase(file).openRecordset(QStringLiteral("EQUIPMENT"));
    again.addNew();
    again[QStringLiteral("EQTAG")].setValue(1);
    try {
        again.update();
        ADD_FAILURE() << "a repeated key was stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::Duplicate);
        EXPECT_EQ(e.description, duplicate);
    }
    again.cancelUpdate();
    // a walk reaches every row, and on
    int walked = 0, failed = 0;
    Recordset all = ws.openDatabase(file).openRecordset(QStringLiteral("EQUIPMENT"));
    for (all.moveFirst(); !all.eof(); all.moveNext(), ++walked) {
        try {
            all[QStringLiteral("EQNO")].value();
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::FieldTooSmall);
            ++failed;
        }
    }
    EXPECT_EQ(walked, 1 + 2 * 4 + 1);
    EXPECT_EQ(failed, 1);
    // an Edit writes a sound value over it
    back.seek(QStringLiteral("="), {Value(99)});
    back.edit();
    EXPECT_THROW(back[QStringLiteral("EQNO")].value(), Error);
    back[QStringLiteral("EQNO")].setValue(QStringLiteral("N99"));
    EXPECT_EQ(back[QStringLiteral("EQNO")].value(), Value("N99"));
    back.update();
    EXPECT_EQ(back[QStringLiteral("EQNO")].value(), Value("N99"));
    Recordset mended = ws.openDatabase(file).openRecordset(QStringLiteral("EQUIPMENT"));
    mended.setIndex(QStringLiteral("EQTAG"));
    mended.seek(QStringLiteral("="), {Value(99)});
    EXPECT_EQ(mended[QStringLiteral("EQNO")].value(), Value("N99"));
}

// The same text written by the engine and by another tool meets one rule: stored alike or refused
// alike in the same words, which name the field and what it takes. A word in a Boolean is refused by
// both, an empty key by both in the key's words; an empty text in a number or a date is Null from
// both (a CSV import's empty cell); the largest value of each kind, python's datetime with its
// microseconds, the largest Single's shortest text and a character beyond the basic plane (one
// character to both, as SQLite counts it) are taken by both and read back.
TEST_F(OtherToolsTest, TheEnginesOwnWriteAndAnotherToolsMeetOneRule)
{
    Database db = ws.createDatabase(path(QStringLiteral("ONERULE.mdb")));
    TableDef td = addTable(db, QStringLiteral("EQUIPMENT"),
                           {{"EQTAG", FieldType::Long},
                            {"CONO", FieldType::Integer},
                            {"F", FieldType::Boolean},
                            {"TCDATE", FieldType::Date},
                            {"B", FieldType::Byte},
                            {"RATE", FieldType::Currency},
                            {"ET", FieldType::Single},
                            {"D", FieldType::Double},
                            {"EQNO", FieldType::Text, 12}});
    Index ix = td.createIndex(QStringLiteral("PRIMARYKEY"));
    ix.fields().append(ix.createField(QStringLiteral("EQTAG")));
    ix.setPrimary(true);
    td.indexes().append(ix);
    const QString file = db.name();
    const QString boolean = QStringLiteral("Data type conversion error in field 'F': a Boolean, -1 or 0.");
    const QString emptyKey = QStringLiteral("Index or primary key cannot contain a Null value.");
    const QString doubleOverflow = QStringLiteral(
        "Numeric field overflow in field 'D': a Double from -1.7976931348623157e308 to 1.7976931348623157e308.");
    const QString tooSmall = QStringLiteral(
        "The field 'EQNO' is too small to accept the amount of data you attempted to add. "
        "Try inserting or pasting less data.");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // beyond the basic plane: two units, one character
    const struct {
        const char* field;
        QString text;     // as the sqlite3 tool writes it quoted, and the engine's write of that text
        int refused;      // the error of both, or 0: stored
        QString words;    // the refusal of both
        QString stored;   // quote() of what both stored
    } cases[] = {
        {"F", QStringLiteral("True"), errc::ConversionError, boolean, {}},
        {"F", QStringLiteral("yes"), errc::ConversionError, boolean, {}},
        {"F", QStringLiteral("-1"), 0, {}, QStringLiteral("-1")},
        {"F", QStringLiteral("0"), 0, {}, QStringLiteral("0")},
        {"EQTAG", QString(), errc::NullInPrimaryKey, emptyKey, {}},
        {"CONO", QString(), 0, {}, QStringLiteral("NULL")},
        {"TCDATE", QString(), 0, {}, QStringLiteral("NULL")},
        {"CONO", QStringLiteral("32767"), 0, {}, QStringLiteral("32767")},
        {"CONO", QStringLiteral("-32768"), 0, {}, QStringLiteral("-32768")},
        {"CONO",
         QStringLiteral("32768"),
         errc::NumericOverflow,
         QStringLiteral("Numeric field overflow in field 'CONO': an Integer from -32768 to 32767."),
         {}},
        {"B", QStringLiteral("255"), 0, {}, QStringLiteral("255")},
        {"B",
         QStringLiteral("abc"),
         errc::ConversionError,
         QStringLiteral("Data type conversion error in field 'B': a Byte from 0 to 255."),
         {}},
        {"RATE", QStringLiteral("922337203685477.5807"), 0, {}, QStringLiteral("9223372036854775807")},
        {"RATE", QStringLiteral("-922337203685477.5808"), 0, {}, QStringLiteral("-9223372036854775808")},
        {"RATE", QStringLiteral("123456789012.3456"), 0, {}, QStringLiteral("1234567890123456")},
        {"RATE", QStringLiteral("12.34565"), 0, {}, QStringLiteral("123457")},
        {"RATE",
         QStringLiteral("922337203685477.5808"),
         errc::NumericOverflow,
         QStringLiteral(
             "Numeric field overflow in field 'RATE': a Currency from -922337203685477.5808 to 922337203685477.5807."),
         {}},
        {"ET", QStringLiteral("3.4028235e38"), 0, {}, QStringLiteral("3.4028235e+38")},
        {"ET", QStringLiteral("-3.4028235e38"), 0, {}, QStringLiteral("-3.4028235e+38")},
        {"ET",
         QStringLiteral("3.5e38"),
         errc::NumericOverflow,
         QStringLiteral("Numeric field overflow in field 'ET': a Single from -3.4028235e38 to 3.4028235e38."),
         {}},
        {"D", QStringLiteral("1.7976931348623157e308"), 0, {}, QStringLiteral("DBL_MAX")},
        {"D", QStringLiteral("1.8e308"), errc::NumericOverflow, doubleOverflow, {}},
        {"D", QStringLiteral("-1.8e308"), errc::NumericOverflow, doubleOverflow, {}},
        {"D", QStringLiteral("9e999"), errc::NumericOverflow, doubleOverflow, {}},
        {"D",
         QStringLiteral("Inf"),
         errc::ConversionError,
         QStringLiteral("Data type conversion error in field 'D': a Double from -1.7976931348623157e308 to "
                        "1.7976931348623157e308."),
         {}},
        {"CONO",
         QStringLiteral("1e400"),
         errc::NumericOverflow,
         QStringLiteral("Numeric field overflow in field 'CONO': an Integer from -32768 to 32767."),
         {}},
        {"F", QStringLiteral("1e400"), 0, {}, QStringLiteral("-1")},
        {"TCDATE", QStringLiteral("2025-03-15 13:05:09.123456"), 0, {}, QStringLiteral("'2025-03-15 13:05:09'")},
        {"TCDATE", QStringLiteral("2025-03-15T13:05:09"), 0, {}, QStringLiteral("'2025-03-15 13:05:09'")},
        {"TCDATE", QStringLiteral("9999-12-31 23:59:59"), 0, {}, QStringLiteral("'9999-12-31 23:59:59'")},
        {"TCDATE", QStringLiteral("0100-01-01"), 0, {}, QStringLiteral("'0100-01-01'")},
        {"TCDATE",
         QStringLiteral("0099-12-31"),
         errc::ConversionError,
         QStringLiteral(
             "Data type conversion error in field 'TCDATE': a date is written as 2025-03-15 or 2025-03-15 13:05:09."),
         {}},
        {"EQNO", QStringLiteral("ABCDEFGHIJK") + emoji, 0, {}, QStringLiteral("'ABCDEFGHIJK") + emoji + QLatin1Char('\'')},
        {"EQNO", QStringLiteral("ABCDEFGHIJKL") + emoji, errc::FieldTooSmall, tooSmall, {}},
    };
    Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
    constexpr int kEngine = 100, kTool = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "='" + c.text.toStdString() + "'");
        const QString field = QLatin1String(c.field);
        const bool key = field == QLatin1String("EQTAG");
        const int tag = kEngine + int(&c - cases);
        rs.addNew();
        try {
            if (!key) rs[QStringLiteral("EQTAG")].setValue(tag);
            rs[field].setValue(c.text);
            rs.update();
            EXPECT_EQ(c.refused, 0) << "stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, c.refused);
            EXPECT_EQ(e.description, c.words);
            rs.cancelUpdate();
        }
    }
    db.close();
    ws.close();
    closeIdleSessions();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "='" + c.text.toStdString() + "'");
        const QString field = QLatin1String(c.field);
        const bool key = field == QLatin1String("EQTAG");
        const int at = int(&c - cases);
        const QString said =
            sqliteTool(file, key ? QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\") VALUES('%1');").arg(c.text)
                                 : QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"%1\") VALUES(%2,'%3');")
                                       .arg(field)
                                       .arg(kTool + at)
                                       .arg(c.text));
        if (c.refused) {
            EXPECT_TRUE(said.contains(c.words)) << said.toStdString();
            continue;
        }
        EXPECT_EQ(said, QString());
        for (int tag : {kEngine + at, kTool + at})
            EXPECT_EQ(
                plain(file,
                      key ? QStringLiteral("SELECT quote(\"EQTAG\") FROM \"EQUIPMENT\" WHERE \"EQTAG\"=%1").arg(c.text)
                          : QStringLiteral("SELECT CASE WHEN \"%1\"=1.7976931348623157e308 THEN 'DBL_MAX' ELSE "
                                           "quote(\"%1\") END FROM \"EQUIPMENT\" WHERE \"EQTAG\"=%2")
                                .arg(field)
                                .arg(tag)),
                c.stored)
                << tag;
    }
    // and every value either stored reads back
    ws = Workspace::create(QStringLiteral("wksTEST"));
    Recordset back = ws.openDatabase(file).openRecordset(QStringLiteral("EQUIPMENT"));
    int rows = 0;
    for (; !back.eof(); back.moveNext(), ++rows)
        for (const char* f : {"EQTAG", "CONO", "F", "TCDATE", "B", "RATE", "ET", "D", "EQNO"})
            EXPECT_NO_THROW(back[QString::fromLatin1(f)].value())
                << f << " of " << back[QStringLiteral("EQTAG")].value().toLong();
    EXPECT_GT(rows, 30);
    back.setIndex(QStringLiteral("PRIMARYKEY"));
    back.seek(QStringLiteral("="), {Value(kTool + 12)});   // the largest Currency
    EXPECT_EQ(back[QStringLiteral("RATE")].value(),
              Value(Currency::fromScaled(std::numeric_limits<std::int64_t>::max())));
}

// A file of the layout before, whose triggers refused a Double's number written beyond its range
// as no number, takes the overflow's refusal at its first writable open, its triggers then a new
// file's.
TEST_F(OtherToolsTest, AFileOfTheLayoutBeforeRefusesADoubleBeyondItsRangeAsAnOverflowOnceOpened)
{
    auto make = [&](const QString& name) {
        Database db = ws.createDatabase(path(name));
        addTable(db, QStringLiteral("RATES"), {{"N", FieldType::Long}, {"D", FieldType::Double}},
                 {{QStringLiteral("D"), {QStringLiteral("D")}}});
        const QString file = db.name();
        db.close();
        return file;
    };
    const QString file = make(QStringLiteral("BEFORE.mdb")), now = make(QStringLiteral("NOW.mdb"));
    ws.close();
    closeIdleSessions();
    const QString wanted = QStringLiteral("a Double from -1.7976931348623157e308 to 1.7976931348623157e308.");
    const QString overflow = QStringLiteral("Numeric field overflow in field ''D'': ") + wanted;
    // the trigger of the rows changed as the layout before wrote it
    QString before = plain(file, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name='_rt_nu1'"));
    const QString raise = QStringLiteral("RAISE(ABORT,'%1')").arg(overflow);
    ASSERT_TRUE(before.contains(raise)) << before.toStdString();
    before.replace(raise, QStringLiteral("CASE WHEN typeof(\"D\")='real' THEN %1 ELSE RAISE(ABORT,'Data type "
                                         "conversion error in field ''D'': %2') END")
                              .arg(raise, wanted));
    ASSERT_EQ(plain(file, QStringLiteral("DROP TRIGGER \"_rt_nu1\"; %1; UPDATE _rt_meta SET v='rigtally-db 14' "
                                         "WHERE k='format';")
                              .arg(before)),
              QString());
    const QString insert = QStringLiteral("INSERT INTO \"RATES\"(\"N\",\"D\") VALUES(1,'1.8e308');");
    EXPECT_TRUE(sqliteTool(file, insert).contains(QStringLiteral("Data type conversion error in field 'D'")));

    Workspace w = Workspace::create(QStringLiteral("wksCONVERT"));
    w.openDatabase(file).openRecordset(QStringLiteral("RATES")).recordCount();
    w.close();
    closeIdleSessions();
    EXPECT_EQ(plain(file, QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'")), QStringLiteral("rigtally-db 16"));
    EXPECT_EQ(triggers(file), triggers(now));
    EXPECT_TRUE(sqliteTool(file, insert).contains(QStringLiteral("Numeric field overflow in field 'D': ") + wanted));
    EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"RATES\"")), QStringLiteral("0"));
}

// Another tool's Single of more digits than a Single keeps (7.650001234) and its number written
// into a Text field (42, not '42'; a real 4.5), through the file's triggers, are keyed as the
// engine keys the values it reads (the Single's own value, the number's text): a seek by the
// index finds the row, each walk visits every row once in the engine's order, and a key the
// engine's rows hold already (7.6500001 is the Single 7.65; 5 is '5') is refused in the engine's
// words, so the repair after them leaves no row out. What the tool stored stays as it gave it.
TEST_F(OtherToolsTest, AnotherToolsSingleOfMoreDigitsAndNumberInATextAreKeyedAsTheEngineKeysThem)
{
    const QString file = keysFile(QStringLiteral("K.mdb"));
    ws.close();
    closeIdleSessions();
    ASSERT_EQ(rt::test::writeAsOtherTool(file, QStringLiteral("SELECT 1"),
                               QStringLiteral("INSERT INTO \"KEYS\"(\"N\",\"ET\",\"NOTE\") VALUES(4,7.650001234,42),"
                                              "(5,2.000000001,4.5),(8,123456789,'big')")),
              QString());
    EXPECT_EQ(plain(file, QStringLiteral("SELECT quote(\"ET\")||' '||quote(\"NOTE\")||' '||typeof(\"NOTE\") FROM "
                                         "\"KEYS\" WHERE \"N\">3 ORDER BY \"N\"")),
              QStringLiteral("7.650001234 42 integer\n2.000000001 4.5 real\n123456789 'big' text"));
    const QString repeated = QStringLiteral("would create duplicate values in the index");
    for (const char* row : {"(6,7.6500001,'x')", "(7,1.75,5)"}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(sqliteTool(file, QStringLiteral("INSERT INTO \"KEYS\"(\"N\",\"ET\",\"NOTE\") VALUES%1;")
                                         .arg(QLatin1String(row)))
                        .contains(repeated));
    }
    EXPECT_EQ(plain(file, QStringLiteral("SELECT count(*) FROM \"KEYS\"")), QStringLiteral("6"));

    const QStringList sought = {
        QStringLiteral("ET=7.650001: 4"),     QStringLiteral("ET=2: 5"),
        QStringLiteral("ET=7.65: 3"),         QStringLiteral("ET>=7.650001: 4"),
        QStringLiteral("ET=1.234568e+08: 8"), QStringLiteral("NOTE=42: 4"),
        QStringLiteral("NOTE=4.5: 5"),        QStringLiteral("NOTE=5: 2"),
        QStringLiteral("NOTE>=4: 5"),
        QStringLiteral("ET walks 1 5 3 4 2 8, back 8 2 4 3 5 1"),
        QStringLiteral("NOTE walks 1 5 4 2 3 8, back 8 3 2 4 5 1"),
    };
    ws = Workspace::create(QStringLiteral("wksTEST"));
    {
        Database db = ws.openDatabase(file);
        EXPECT_EQ(keysAsSought(db), sought);
        Recordset rs = db.openRecordset(QStringLiteral("KEYS"));
        rs.setIndex(QStringLiteral("N"));
        rs.seek(QStringLiteral("="), {Value(4)});
        EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), Value(QStringLiteral("42")));
        EXPECT_EQ(rs[QStringLiteral("ET")].value(), Value(float(7.650001234)));
        rs.seek(QStringLiteral("="), {Value(5)});
        EXPECT_EQ(rs[QStringLiteral("NOTE")].value(), Value(QStringLiteral("4.5")));
    }
    ws.close();
    closeIdleSessions();

    const RepairReport r = repairDatabase(file);
    EXPECT_EQ(r.rowsLost, 0) << r.message.toStdString();
    ws = Workspace::create(QStringLiteral("wksTEST"));
    Database db = ws.openDatabase(file);
    EXPECT_EQ(keysAsSought(db), sought);
    EXPECT_EQ(plain(file, QStringLiteral("SELECT quote(\"ET\")||' '||quote(\"NOTE\") FROM \"KEYS\" WHERE \"N\">3 "
                                         "ORDER BY \"N\"")),
              QStringLiteral("7.650001234 42\n2.000000001 4.5\n123456789 'big'"));
}

// A file of the layout before, whose triggers keyed another tool's Single as given and its number
// in a Text field as a number, and whose Singles the engine keyed by their shortest decimal, takes
// the present triggers and every key as the engine keys the value it reads at its first writable
// open, its keys then those of a file made now; what other tools see of the values stays. While
// it cannot be written it does not open as it is (its Singles' keys would not be found), and says
// why.
TEST_F(OtherToolsTest, AFileOfTheLayoutBeforeKeysSinglesAndNumbersInTextsAsTheEngineOnceOpened)
{
    const QString folder = path(QStringLiteral("SITE"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString file = keysFile(QStringLiteral("SITE/BEFORE.mdb")), now = keysFile(QStringLiteral("NOW.mdb"));
    ws.close();
    closeIdleSessions();
    const QString writes = QStringLiteral("INSERT INTO \"KEYS\"(\"N\",\"ET\",\"NOTE\") VALUES(4,7.650001234,42),"
                                          "(5,2.000000001,4.5),(8,123456789,'big');");
    // the key triggers as the layout before wrote them, and the engine's Singles' keys as it gave them
    const QString name = plain(file, QStringLiteral("SELECT name FROM sqlite_schema WHERE name GLOB '_rt_tu*'"));
    QString before = plain(file, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name='%1'").arg(name));
    const qsizetype single = before.indexOf(QLatin1String("\"_rt_k2\"=")),
                    text = before.indexOf(QLatin1String(",\"_rt_k3\"=")),
                    end = before.indexOf(QLatin1String(" WHERE \"_rt_rid\""), text);
    ASSERT_TRUE(single > 0 && text > single && end > text) << before.toStdString();
    before = before.left(single) +
             QStringLiteral("\"_rt_k2\"=CASE WHEN typeof(\"ET\")='text' THEN CAST(\"ET\" AS NUMERIC) ELSE "
                            "coalesce(\"ET\",-9e999) END,\"_rt_k3\"=CASE WHEN typeof(\"NOTE\")='text' THEN "
                            "lower(rtrim(\"NOTE\",' ')) ELSE coalesce(\"NOTE\",-9e999) END") +
             before.mid(end);
    ASSERT_EQ(plain(file, QStringLiteral("DROP TRIGGER \"%1\"; %2; UPDATE \"KEYS\" SET \"_rt_k2\"=\"ET\"; "
                                         "UPDATE _rt_meta SET v='rigtally-db 15' WHERE k='format';")
                              .arg(name, before)),
              QString());
    for (const QString& f : {file, now}) ASSERT_EQ(plain(f, writes), QString());
    const QString keys = QStringLiteral("SELECT \"N\"||' '||quote(\"_rt_k2\")||' '||quote(\"_rt_k3\") FROM \"KEYS\" "
                                        "ORDER BY \"N\"");
    const QString values = QStringLiteral("SELECT quote(\"ET\")||' '||quote(\"NOTE\") FROM \"KEYS\" ORDER BY \"N\"");
    const QString was = plain(file, values), layout = QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'");
    EXPECT_EQ(plain(file, QStringLiteral("SELECT quote(\"_rt_k2\")||' '||quote(\"_rt_k3\") FROM \"KEYS\" WHERE \"N\"=4")),
              QStringLiteral("7.650001234 42"));
    EXPECT_NE(plain(file, keys), plain(now, keys));
    // a copy whose old triggers let in keys the engine's rule repeats (7.6500001 is the Single
    // 7.65; 5 beside '5'): converted all the same, those two rows keep the keys they had
    const QString repeated = path(QStringLiteral("REPEATED.mdb"));
    ASSERT_TRUE(QFile::copy(file, repeated));
    ASSERT_EQ(plain(repeated, QStringLiteral("INSERT INTO \"KEYS\"(\"N\",\"ET\",\"NOTE\") VALUES(6,7.6500001,'x'),"
                                             "(7,1.75,5);")),
              QString());

    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    const std::string readOnly = helperSaid({QStringLiteral("--as-another-user"), QStringLiteral("read"), file});
    EXPECT_NE(readOnly.find("FAIL"), std::string::npos) << readOnly;
    EXPECT_NE(readOnly.find("converted once when opened"), std::string::npos) << readOnly;
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(plain(file, layout), QStringLiteral("rigtally-db 15"));

    ws = Workspace::create(QStringLiteral("wksCONVERT"));
    {
        Database db = ws.openDatabase(file);
        EXPECT_EQ(plain(file, layout), QStringLiteral("rigtally-db 16"));
        EXPECT_EQ(triggers(file), triggers(now));
        EXPECT_EQ(plain(file, keys), plain(now, keys));
        EXPECT_EQ(plain(file, values), was);
        EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        const QStringList sought = keysAsSought(db);
        Database made = ws.openDatabase(now);
        EXPECT_EQ(sought, keysAsSought(made));
        EXPECT_EQ(sought.first(), QStringLiteral("ET=7.650001: 4"));

        Database twice = ws.openDatabase(repeated);
        EXPECT_EQ(plain(repeated, layout), QStringLiteral("rigtally-db 16"));
        EXPECT_EQ(plain(repeated, QStringLiteral("SELECT \"N\"||' '||quote(\"_rt_k2\")||' '||quote(\"_rt_k3\") FROM "
                                                 "\"KEYS\" WHERE \"N\" IN (6,7) ORDER BY \"N\"")),
                  QStringLiteral("6 7.6500001 'x'\n7 1.75 5"));
        EXPECT_EQ(plain(repeated, keys + QStringLiteral(" LIMIT 5")), plain(now, keys + QStringLiteral(" LIMIT 5")));
    }
    ws.close();
    closeIdleSessions();
    const RepairReport r = repairDatabase(repeated);
    EXPECT_EQ(r.rowsLost, 2) << r.message.toStdString();
    ws = Workspace::create(QStringLiteral("wksTEST"));
}

// Dates as other tools write them every day are stored in the engine's form where the engine
// reads their form (python's datetime with its microseconds and its isoformat, its date, SQLite's
// date('now'), CURRENT_DATE, datetime('now'), CURRENT_TIMESTAMP); any other text and a number
// (python's julianday, unix seconds) are refused with the forms a date is written in, from an
// insert and from a change.
TEST_F(OtherToolsTest, DatesOfOtherToolsAreStoredInTheEnginesFormOrRefusedNamingTheForm)
{
    Database db = ws.createDatabase(path(QStringLiteral("DATES.mdb")));
    addTable(db, QStringLiteral("TC"), {{"N", FieldType::Long}, {"TCDATE", FieldType::Date}},
             {{QStringLiteral("TCDATE"), {QStringLiteral("TCDATE")}}});
    const QString file = db.name();
    db.close();
    closeIdleSessions();
    const QString refused = QStringLiteral("Data type conversion error in field 'TCDATE': a date is written as 2025-03-15 "
                                           "or 2025-03-15 13:05:09.");
    const struct {
        const char* python;   // bound by python
        const char* stored;   // empty: refused
    } cases[] = {
        {"datetime.datetime(2025, 3, 15, 13, 5, 9, 123456)", "2025-03-15 13:05:09"},
        {"datetime.datetime(2025, 3, 15, 13, 5, 9)", "2025-03-15 13:05:09"},
        {"datetime.datetime(2025, 3, 15, 13, 5, 9, 5).isoformat()", "2025-03-15 13:05:09"},
        {"'2025-03-15T13:05:09'", "2025-03-15 13:05:09"},
        {"datetime.date(2025, 3, 15)", "2025-03-15"},
        {"'2025-03-15'", "2025-03-15"},
        {"2460749.5", ""},
        {"1742043909", ""},
        {"'2025-03-15 13:05'", ""},
        {"'2025-03-15T13:05:09Z'", ""},
        {"'2025-03-15 13:05:09+02:00'", ""},
        {"'2025-03-15 13:05:09.'", ""},
        {"'15/03/2025'", ""},
        {"'abc'", ""},
        {"b'2025-03-15'", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.python);
        for (bool change : {false, true}) {
            ++n;
            const QString said = pythonTool(
                file,
                QStringLiteral("import sqlite3, sys, datetime\n"
                               "c = sqlite3.connect(sys.argv[1])\n"
                               "try:\n"
                               "    c.execute('INSERT INTO \"TC\"(\"N\"%1) VALUES(?%2)', (%3,))\n"
                               "    if %4: c.execute('UPDATE \"TC\" SET \"TCDATE\"=? WHERE \"N\"=?', (%5, %6))\n"
                               "    c.commit()\n"
                               "except sqlite3.Error as e:\n"
                               "    sys.stderr.write(str(e))\n")
                    .arg(change ? QString() : QStringLiteral(",\"TCDATE\""), change ? QString() : QStringLiteral(",?"),
                         change ? QString::number(n) : QStringLiteral("%1,%2").arg(n).arg(QLatin1String(c.python)),
                         change ? QStringLiteral("True") : QStringLiteral("False"), QLatin1String(c.python),
                         QString::number(n)));
            const QString stored = plain(file, QStringLiteral("SELECT \"TCDATE\" FROM \"TC\" WHERE \"N\"=%1").arg(n));
            if (*c.stored) {
                EXPECT_EQ(said, QString()) << change;
                EXPECT_EQ(stored, QLatin1String(c.stored)) << change;
            } else {
                EXPECT_EQ(said, refused) << change;
                EXPECT_TRUE(stored.isEmpty() || stored == QLatin1String("NULL")) << change << stored.toStdString();
            }
        }
    }
    // SQLite's own dates of now
    for (const char* now : {"date('now')", "CURRENT_DATE", "datetime('now')", "CURRENT_TIMESTAMP",
                            "strftime('%Y-%m-%d %H:%M:%f','now')"}) {
        ++n;
        // SQLite's now is UTC; the dates read before and after the insert hold it, at midnight too
        const QString before = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
        EXPECT_EQ(
            sqliteTool(
                file,
                QStringLiteral("INSERT INTO \"TC\"(\"N\",\"TCDATE\") VALUES(%1,%2);").arg(n).arg(QLatin1String(now))),
            QString())
            << now;
        const QString stored = plain(file, QStringLiteral("SELECT \"TCDATE\" FROM \"TC\" WHERE \"N\"=%1").arg(n));
        EXPECT_TRUE(stored.size() == 10 || stored.size() == 19) << stored.toStdString();
        const QString after = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
        EXPECT_TRUE(stored.startsWith(before) || stored.startsWith(after)) << stored.toStdString();
    }
    // the engine reads each stored, sought by its order key as its own dates are
    Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("TC"));
    rs.setIndex(QStringLiteral("TCDATE"));
    rs.seek(QStringLiteral("="), {Value(DateTime::fromDate(QDate(2025, 3, 15), QTime(13, 5, 9)))});
    ASSERT_FALSE(rs.noMatch());
    int found = 0;
    for (; !rs.eof() &&
           rs[QStringLiteral("TCDATE")].value() == Value(DateTime::fromDate(QDate(2025, 3, 15), QTime(13, 5, 9)));
         rs.moveNext())
        ++found;
    EXPECT_EQ(found, 2 * 4);
}

// A text longer than its Text field's size, in characters as the engine counts them (accented or
// not), is refused from another tool as the engine's own write refuses it, naming the field, when a
// row is added or changed; a text of the size is stored and read back. A file of the layout before,
// which took such texts, takes the refusal with the triggers of a new file when it is converted.
TEST_F(OtherToolsTest, ATextPastItsSizeIsRefusedFromAnotherToolInTheEnginesWords)
{
    auto make = [&](const QString& name) {
        Database db = ws.createDatabase(path(name));
        addTable(
            db, QStringLiteral("EQUIPMENT"),
            {{"EQTAG", FieldType::Long},
             {"EQNO", FieldType::Text, 12},
             {"NOTE", FieldType::Text, 5},
             {"MEMO", FieldType::Memo},
             {"CREW", FieldType::Integer}},
            {{QStringLiteral("EQTAG"), {QStringLiteral("EQTAG")}}, {QStringLiteral("EQNO"), {QStringLiteral("EQNO")}}});
        const QString file = db.name();
        db.close();
        return file;
    };
    const QString file = make(QStringLiteral("TEXTS.mdb"));
    auto tooSmall = [](const char* field) {
        return QStringLiteral(
                   "The field '%1' is too small to accept the amount of data you attempted to add. Try inserting or "
                   "pasting less data.")
            .arg(QLatin1String(field));
    };
    // the engine's own write, unchanged: the size stored, a character more refused in these words
    {
        Database db = ws.openDatabase(file);
        Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
        add(rs, {{"EQTAG", 1}, {"EQNO", QString(12, QChar(0xC9))}, {"NOTE", QStringLiteral("àéîõü")}});
        for (const char* field : {"EQNO", "NOTE"}) {
            Recordset more = db.openRecordset(QStringLiteral("EQUIPMENT"));
            try {
                add(more, {{"EQTAG", 2}, {field, QString(13, QChar(0xC9))}});
                ADD_FAILURE() << field << " stored";
            } catch (const Error& e) {
                EXPECT_EQ(e.number, errc::FieldTooSmall);
                EXPECT_EQ(e.description, tooSmall(field));
            }
        }
        db.close();
        closeIdleSessions();
    }
    const struct {
        const char* field;
        QString text;
        bool fits;
    } cases[] = {
        {"EQNO", QString(12, QLatin1Char('N')), true},
        {"EQNO", QString(13, QLatin1Char('N')), false},
        {"EQNO", QString(12, QChar(0xC9)), true},   // É: two bytes a character
        {"EQNO", QString(13, QChar(0xC9)), false},
        {"EQNO", QStringLiteral("Grüße-Straße"), true},
        {"NOTE", QStringLiteral("abcde"), true},
        {"NOTE", QStringLiteral("abcdef"), false},
        {"NOTE", QStringLiteral("àéîõü"), true},
        {"NOTE", QStringLiteral("àéîõüç"), false},
        {"MEMO", QString(300, QChar(0xE9)), true},   // no size
    };
    int tag = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.toStdString());
        const QString f = QLatin1String(c.field);
        const QString said = c.fits ? QString() : QStringLiteral("ERROR: ") + tooSmall(c.field);
        // added
        ++tag;
        EXPECT_EQ(
            plain(file,
                  QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"%1\") VALUES(%2,'%3')").arg(f).arg(tag).arg(c.text)),
            said);
        EXPECT_EQ(plain(file, QStringLiteral("SELECT \"%1\" FROM \"EQUIPMENT\" WHERE \"EQTAG\"=%2").arg(f).arg(tag)),
                  c.fits ? c.text : QString());
        // changed
        ++tag;
        ASSERT_EQ(plain(file, QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\") VALUES(%1)").arg(tag)), QString());
        EXPECT_EQ(
            plain(file,
                  QStringLiteral("UPDATE \"EQUIPMENT\" SET \"%1\"='%3' WHERE \"EQTAG\"=%2").arg(f).arg(tag).arg(c.text)),
            said);
        EXPECT_EQ(plain(file, QStringLiteral("SELECT \"%1\" FROM \"EQUIPMENT\" WHERE \"EQTAG\"=%2").arg(f).arg(tag)),
                  c.fits ? c.text : QStringLiteral("NULL"));
    }
    EXPECT_EQ(plain(file, QStringLiteral("SELECT nrows=(SELECT count(*) FROM \"EQUIPMENT\") FROM _rt_tables")),
              QStringLiteral("1"));
    // the engine reads what was stored as written, and seeks the texts by their keys
    {
        Database db = ws.openDatabase(file);
        Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
        rs.setIndex(QStringLiteral("EQNO"));
        for (const auto& c : cases) {
            if (!c.fits || QLatin1String(c.field) != QLatin1String("EQNO")) continue;
            rs.seek(QStringLiteral("="), {Value(c.text)});
            ASSERT_FALSE(rs.noMatch()) << c.text.toStdString();
            EXPECT_EQ(rs[QStringLiteral("EQNO")].value(), Value(c.text));
        }
        rs.setIndex(QStringLiteral("EQTAG"));
        rs.seek(QStringLiteral("="), {Value(10 + 2 * 10 - 1)});
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(rs[QStringLiteral("MEMO")].value(), Value(QString(300, QChar(0xE9))));
        db.close();
        closeIdleSessions();
    }

    // a file of the layout before: its triggers took the long text; converted at its open, it has
    // the triggers of a new file and refuses it
    const QString before = make(QStringLiteral("BEFORE.mdb"));
    const QString fresh = make(QStringLiteral("FRESH.mdb"));
    closeIdleSessions();
    ASSERT_EQ(plain(before,
                    QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 12' WHERE k='format';"
                                   "DROP TRIGGER \"_rt_tu1\"; DROP TRIGGER \"_rt_ti1\";"
                                   "CREATE TRIGGER \"_rt_ti1\" AFTER INSERT ON \"EQUIPMENT\" BEGIN UPDATE _rt_tables SET "
                                   "nrows=nrows+1, lastrid=max(lastrid, NEW.\"_rt_rid\") WHERE id=1; END;")),
              QString());
    EXPECT_EQ(plain(before, QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"NOTE\") VALUES(1,'abcdef')")),
              QString());
    {
        Database db = ws.openDatabase(before);
        EXPECT_EQ(db.openRecordset(QStringLiteral("EQUIPMENT")).recordCount(), 1);
        db.close();
        closeIdleSessions();
    }
    EXPECT_EQ(plain(before, QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'")), QStringLiteral("rigtally-db 16"));
    EXPECT_EQ(triggers(before), triggers(fresh));
    EXPECT_EQ(plain(before, QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"NOTE\") VALUES(2,'abcdef')")),
              QStringLiteral("ERROR: ") + tooSmall("NOTE"));
    EXPECT_EQ(plain(before, QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"EQNO\") VALUES(3,'%1')")
                                .arg(QString(13, QChar(0xC9)))),
              QStringLiteral("ERROR: ") + tooSmall("EQNO"));
    EXPECT_EQ(plain(before, QStringLiteral("INSERT INTO \"EQUIPMENT\"(\"EQTAG\",\"EQNO\") VALUES(4,'%1')")
                                .arg(QString(12, QChar(0xC9)))),
              QString());
    // the row that took the long text before takes another tool's change of its texts (its memo
    // among them) or indexed fields only with that text made to fit; a change of its other fields
    // goes through
    EXPECT_EQ(plain(before, QStringLiteral("UPDATE \"EQUIPMENT\" SET \"EQNO\"='X' WHERE \"EQTAG\"=1")),
              QStringLiteral("ERROR: ") + tooSmall("NOTE"));
    EXPECT_EQ(plain(before, QStringLiteral("UPDATE \"EQUIPMENT\" SET \"MEMO\"='m' WHERE \"EQTAG\"=1")),
              QStringLiteral("ERROR: ") + tooSmall("NOTE"));
    EXPECT_EQ(plain(before, QStringLiteral("UPDATE \"EQUIPMENT\" SET \"CREW\"=4 WHERE \"EQTAG\"=1")), QString());
    EXPECT_EQ(plain(before, QStringLiteral(
                                "UPDATE \"EQUIPMENT\" SET \"EQNO\"='X', \"NOTE\"='abcde', \"MEMO\"='m' WHERE \"EQTAG\"=1;"
                                "SELECT \"EQNO\"||\"NOTE\"||\"MEMO\" FROM \"EQUIPMENT\" WHERE \"EQTAG\"=1")),
              QStringLiteral("Xabcdem"));
}

// The keys of a primary index take no Null and no empty text from another tool, as they take none
// from the engine; a number given as text is stored as the number.
TEST_F(OtherToolsTest, AnotherToolCannotEmptyAPrimaryKey)
{
    Database db = ws.createDatabase(path(QStringLiteral("KEYS.mdb")));
    for (const char* table : {"BYTAG", "BYCODE"}) {
        TableDef td = db.createTableDef(QString::fromLatin1(table));
        td.fields().append(td.createField(QStringLiteral("EQTAG"), FieldType::Long));
        td.fields().append(td.createField(QStringLiteral("CODE"), FieldType::Text, 10));
        td.fields().append(td.createField(QStringLiteral("QTY"), FieldType::Double));
        Index ix = td.createIndex(QStringLiteral("PRIMARYKEY"));
        ix.fields().append(ix.createField(
            QString::fromLatin1(table) == QLatin1String("BYTAG") ? QStringLiteral("EQTAG") : QStringLiteral("CODE")));
        ix.setPrimary(true);
        td.indexes().append(ix);
        db.tableDefs().append(td);
    }
    const QString file = db.name();
    db.close();
    const QString refused = QStringLiteral("ERROR: Index or primary key cannot contain a Null value.");
    for (const auto& [table, key] : {std::pair{"BYTAG", "EQTAG"}, std::pair{"BYCODE", "CODE"}}) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table), k = QLatin1String(key);
        EXPECT_EQ(
            plain(file, QStringLiteral("INSERT INTO \"%1\"(\"EQTAG\",\"CODE\",\"QTY\") VALUES('12','A1',' 2.5')").arg(t)),
            QString());
        for (const char* empty : {"NULL", "''"}) {
            EXPECT_EQ(plain(file,
                            QStringLiteral("INSERT INTO \"%1\"(\"EQTAG\",\"CODE\") VALUES(13,'B2')")
                                .arg(t)
                                .replace(k == QLatin1String("EQTAG") ? QStringLiteral("13") : QStringLiteral("'B2'"),
                                         QLatin1String(empty))),
                      refused)
                << empty;
            EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"%1\" SET \"%2\"=%3").arg(t, k, QLatin1String(empty))), refused)
                << empty;
        }
        EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"%1\" SET \"QTY\"=NULL, \"CODE\"='A1 '").arg(t)), QString());
        EXPECT_EQ(plain(file, QStringLiteral("SELECT quote(\"EQTAG\")||quote(\"QTY\") FROM \"%1\"").arg(t)),
                  QStringLiteral("12NULL"));
        EXPECT_EQ(plain(file, QStringLiteral("SELECT nrows FROM _rt_tables WHERE name='%1'").arg(t)),
                  QStringLiteral("1"));
    }
    Workspace w = Workspace::create(QStringLiteral("wksKEYS"));
    Recordset rs = w.openDatabase(file).openRecordset(QStringLiteral("BYTAG"));
    rs.setIndex(QStringLiteral("PRIMARYKEY"));
    rs.seek(QStringLiteral("="), {Value(12)});
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    rs[QStringLiteral("QTY")].setValue(1.0);
    rs.update();
    // The engine's own writes hold to the same rule: no Null and no empty text in a key.
    Recordset codes = w.openDatabase(file).openRecordset(QStringLiteral("BYCODE"));
    auto refusal = [&] {
        try {
            codes.update();
        } catch (const Error& e) {
            return e.number;
        }
        return 0;
    };
    for (const Value& empty : {Value(), Value(QString())}) {
        codes.addNew();
        codes[QStringLiteral("CODE")].setValue(empty);
        codes[QStringLiteral("EQTAG")].setValue(14);
        EXPECT_EQ(refusal(), errc::NullInPrimaryKey) << "an AddNew";
        codes.cancelUpdate();
        codes.moveFirst();
        codes.edit();
        codes[QStringLiteral("CODE")].setValue(empty);
        EXPECT_EQ(refusal(), errc::NullInPrimaryKey) << "an Edit";
        codes.cancelUpdate();
    }
    EXPECT_EQ(codes.recordCount(), 1);
    w.close();
}

// The tags that every other table knows a row by are the primary keys of a site's files: the
// sqlite3 tool can neither empty one nor give it Null, and changes every other field as before.
TEST_F(OtherToolsTest, TheToolCannotEmptyTheTagARowIsKnownBy)
{
    const struct {
        const char* db;
        const char* table;
        const char* tag;
        const char* other;   // a text field of the table
    } tags[] = {
        {"CVLRGT", "EQUIPMENT", "EQTAG", "EQNO"},
        {"MAIN", "PELIST", "PETAG", "TDATE"},
        {"CVLRGT", "RGTROIADDENDUM", "ROINTAG", "ROINTITLE"},
        {"CVLRGT", "RGTRAADDENDUM", "RANTAG", "RANTITLE"},
        {"CVLRGT", "RGTRAIDLIST", "RGTRAIDTAG", "INVAMOUNT"},
        {"CVLRGT", "RGTREMTEXT", "REMTAG", "REMARKS"},
    };
    for (const char* db : {"CVLRGT", "MAIN"})
        rt::schema::createDatabase(path(QLatin1String(db) + QStringLiteral(".mdb")), QLatin1String(db));
    const QString refused = QStringLiteral("Index or primary key cannot contain a Null value.");
    for (const auto& t : tags) {
        SCOPED_TRACE(t.table);
        const QString file = path(QLatin1String(t.db) + QStringLiteral(".mdb")), table = QLatin1String(t.table),
                      tag = QLatin1String(t.tag), other = QLatin1String(t.other);
        {
            Database d = ws.openDatabase(file);
            EXPECT_TRUE(d.tableDefs()[table].indexes()[tag].primary());
            Recordset rs = d.openRecordset(table);
            rs.addNew();
            rs[tag].setValue(Value::integer(7));
            rs.update();
            d.close();
            closeIdleSessions();
        }
        for (const char* empty : {"''", "NULL"}) {
            const QString said = sqliteTool(
                file, QStringLiteral("UPDATE \"%1\" SET \"%2\"=%3;\n").arg(table, tag, QLatin1String(empty)));
            EXPECT_TRUE(said.contains(refused)) << empty << ": " << said.toStdString();
            EXPECT_TRUE(sqliteTool(file, QStringLiteral("INSERT INTO \"%1\"(\"%2\") VALUES(%3);\n")
                                             .arg(table, tag, QLatin1String(empty)))
                            .contains(refused))
                << empty;
        }
        EXPECT_EQ(
            sqliteTool(file, QStringLiteral("UPDATE \"%1\" SET \"%2\"='8' WHERE \"%3\"=7;\n").arg(table, other, tag)),
            QString());
        EXPECT_EQ(
            plain(file,
                  QStringLiteral("SELECT quote(\"%2\")||' '||\"%3\"||' '||count(*) FROM \"%1\"").arg(table, tag, other)),
            QStringLiteral("7 8 1"));
        EXPECT_EQ(plain(file, QStringLiteral("SELECT nrows FROM _rt_tables WHERE name='%1'").arg(table)),
                  QStringLiteral("1"));
    }
}

namespace {
// The file change counter of a database's header: one more for every transaction committed.
quint32 commitsOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(28);
    return head.size() == 28 ? qFromBigEndian<quint32>(head.constData() + 24) : 0;
}
}   // namespace

// A file of the layout before, whose tag indexes were unique only, takes them as its primary
// indexes at its first writable open, in one commit, with the triggers a new file has: from then
// on another tool can empty none of them. Rows stay as they are: a tag another tool emptied before
// stays empty, and the engine refuses to save that row without one. An index of the same name that
// is no unique index of the tag alone, and a table the program does not know its rows by, stay as
// they are.
TEST_F(OtherToolsTest, AFileWhoseTagsWereUniqueOnlyTakesThemAsPrimaryKeysInOneCommit)
{
    const struct {
        const char* table;
        const char* tag;
        FieldType type;
        bool unique;
        bool primary;   // after the conversion
    } tables[] = {
        {"EQUIPMENT", "EQTAG", FieldType::Long, true, true},
        {"PELIST", "PETAG", FieldType::Integer, true, true},
        {"RGTROIADDENDUM", "ROINTAG", FieldType::Long, true, true},
        {"rgtraaddendum", "RANTAG", FieldType::Long, true, true},
        {"RGTRAIDLIST", "RGTRAIDTAG", FieldType::Long, true, true},
        {"RGTREMTEXT", "REMTAG", FieldType::Long, true, true},
        {"ETLIST", "EQTAG", FieldType::Long, true, false},
        {"RGTRALIST", "RGTRAIDTAG", FieldType::Long, false, false},
    };
    auto make = [&](const QString& name, bool asNow) {
        Database db = ws.createDatabase(path(name));
        for (const auto& t : tables) {
            TableDef td = db.createTableDef(QLatin1String(t.table));
            td.fields().append(td.createField(QStringLiteral("NOTE"), FieldType::Text, 10));
            td.fields().append(td.createField(QLatin1String(t.tag), t.type));
            Index ix = td.createIndex(QLatin1String(t.tag));
            ix.fields().append(ix.createField(QLatin1String(t.tag)));
            ix.setUnique(t.unique);
            ix.setPrimary(asNow && t.primary);
            td.indexes().append(ix);
            db.tableDefs().append(td);
            Recordset rs = db.openRecordset(QLatin1String(t.table));
            add(rs, {{"NOTE", "first"}, {t.tag, 1}});
        }
        const QString file = db.name();
        db.close();
        return file;
    };
    const QString file = make(QStringLiteral("BEFORE.mdb"), false), now = make(QStringLiteral("NOW.mdb"), true);
    ws.close();
    closeIdleSessions();
    ASSERT_EQ(plain(file, QStringLiteral("UPDATE _rt_meta SET v='rigtally-db 9' WHERE k='format';"
                                         "INSERT INTO \"EQUIPMENT\"(\"NOTE\",\"EQTAG\") VALUES('emptied','');")),
              QString());
    const QString layout = QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'");
    const quint32 commits = commitsOf(file);

    Workspace w = Workspace::create(QStringLiteral("wksCONVERT"));
    Database db = w.openDatabase(file);
    EXPECT_EQ(plain(file, layout), QStringLiteral("rigtally-db 16"));
    EXPECT_EQ(commitsOf(file), commits + 1);
    EXPECT_EQ(triggers(file), triggers(now));
    EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const QString table = QLatin1String(t.table), tag = QLatin1String(t.tag);
        EXPECT_EQ(db.tableDefs()[table].indexes()[tag].primary(), t.primary);
        EXPECT_EQ(db.tableDefs()[table].indexes()[tag].unique(), t.unique);
        for (const char* empty : {"''", "NULL"})
            EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"%1\" SET \"%2\"=%3 WHERE \"NOTE\"='first'")
                                      .arg(table, tag, QLatin1String(empty))),
                      t.primary ? QStringLiteral("ERROR: Index or primary key cannot contain a Null value.") : QString())
                << empty;
        EXPECT_EQ(plain(file, QStringLiteral("UPDATE \"%1\" SET \"NOTE\"='changed' WHERE \"NOTE\"='first'").arg(table)),
                  QString());
    }
    EXPECT_EQ(plain(file, QStringLiteral("SELECT quote(\"EQTAG\") FROM \"EQUIPMENT\" WHERE \"NOTE\"='emptied'")),
              QStringLiteral("NULL"));
    const quint32 saves = commitsOf(file);
    Recordset rs = db.openRecordset(QStringLiteral("EQUIPMENT"));
    rs.moveLast();
    ASSERT_EQ(rs[QStringLiteral("NOTE")].value(), Value("emptied"));
    rs.edit();
    rs[QStringLiteral("NOTE")].setValue(Value("saved"));
    try {
        rs.update();
        FAIL() << "a row saved with an empty primary key";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::NullInPrimaryKey);
        EXPECT_EQ(e.description, QStringLiteral("Index or primary key cannot contain a Null value."));
    }
    rs.cancelUpdate();
    rs.moveFirst();
    rs.edit();
    rs[QStringLiteral("NOTE")].setValue(Value("saved"));
    rs.update();
    w.close();
    closeIdleSessions();
    EXPECT_EQ(commitsOf(file), saves + 1) << "the refused save wrote nothing";
}

TEST_F(OtherToolsTest, AFileWithWidenedSinglesAndTextKeysIsConvertedWhenOpened)
{
    Database db = usage();
    const QString file = db.name();
    db.close();
    // as the layout before kept them: the Single widened, a text number keyed as text, and
    // triggers that let any text in
    ASSERT_EQ(plain(file, QStringLiteral(
                              "UPDATE _rt_meta SET v='rigtally-db 4' WHERE k='format';"
                              "UPDATE \"ETLIST\" SET \"ET\"=7.650000095367432, \"_rt_k2\"=7.650000095367432 WHERE \"EQTAG\"=5;"
                              "INSERT INTO \"ETLIST\"(\"EQTAG\",\"NOTE\") VALUES('12','csv');"
                              "UPDATE \"ETLIST\" SET \"_rt_k1\"='12' WHERE \"NOTE\"='csv';"
                              "DROP TRIGGER \"_rt_ni1\"; DROP TRIGGER \"_rt_nu1\"; DROP TRIGGER \"_rt_ti1\";"
                              "CREATE TRIGGER \"_rt_ki1_1\" AFTER INSERT ON \"ETLIST\" BEGIN "
                              "UPDATE \"ETLIST\" SET \"_rt_k1\"=NEW.\"EQTAG\" WHERE \"_rt_rid\"=NEW.\"_rt_rid\"; END;")),
              QString());

    // SQLite counts the file's commits in its header: the conversion is one, so no label of a
    // layout in between was ever on disk, whatever moment a crash had met.
    auto commits = [&file] {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return -1LL;
        const QByteArray h = f.read(28);
        return h.size() < 28 ? -1LL : qFromBigEndian<quint32>(h.constData() + 24) * 1LL;
    };
    const long long before = commits();
    Database back = ws.openDatabase(file);
    EXPECT_EQ(seekRow(back, QStringLiteral("EQTAG"), Value(12)), QStringLiteral("12||csv"));
    EXPECT_EQ(seekRow(back, QStringLiteral("ET"), Value(7.65)), QStringLiteral("5|7.65|engine"));
    back.close();
    closeIdleSessions();
    EXPECT_EQ(commits() - before, 1);
    EXPECT_EQ(plain(file, QStringLiteral("SELECT \"EQTAG\" FROM \"ETLIST\" WHERE \"ET\" = 7.65")), QStringLiteral("5"));
    EXPECT_EQ(
        plain(file, QStringLiteral("INSERT INTO \"ETLIST\"(\"EQTAG\") VALUES('abc')")),
        QStringLiteral("ERROR: Data type conversion error in field 'EQTAG': a Long from -2147483648 to 2147483647."));
    EXPECT_EQ(plain(file, QStringLiteral("SELECT v FROM _rt_meta WHERE k='format'")), QStringLiteral("rigtally-db 16"));
    EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// A table of the site exported as CSV with the stock sqlite3 tool and imported again into a copy
// of the site comes back: a Null numeric field, exported empty, is Null again; numbers come back
// as numbers that the tool's own WHERE finds and the engine's seek finds; a text that is no
// number is still refused.
TEST_F(OtherToolsTest, ATableExportedAsCsvAndImportedAgainWithTheToolComesBack)
{
    const QString site = path(QStringLiteral("CVLRGT.mdb")), copy = path(QStringLiteral("COPY.mdb"));
    rt::schema::createDatabase(site, QStringLiteral("CVLRGT"));
    {
        Database db = ws.openDatabase(site);
        Recordset eq = db.openRecordset(QStringLiteral("EQUIPMENT"));
        add(eq, {{"EQTAG", 950},
                 {"EQNO", "0071"},
                 {"MAKE", "Cat"},
                 {"MODEL", "320"},
                 {"CONO", 1},
                 {"JOBNO", "1001"},
                 {"CATTAG", 3},
                 {"CREW", 2},
                 {"Active", true}});
        add(eq, {{"EQTAG", 12}, {"EQNO", "D6"}, {"RNAME", "Dozer, \"D6\"\nNorth"}, {"Active", false}});
        add(eq, {{"EQTAG", 13}, {"CONO", 0}, {"SCTAG", -1}});
        Recordset et = db.openRecordset(QStringLiteral("ETLIST"));
        add(et, {{"ETTAG", 1},
                 {"EQTAG", 950},
                 {"CONO", 1},
                 {"JOBNO", "1001"},
                 {"ET", 7.65},
                 {"IHWORKING", 629.1},
                 {"LDATE", "20250315"},
                 {"PETAG", 4}});
        add(et, {{"ETTAG", 2}, {"EQTAG", 12}, {"ET", 0.5}, {"st", 1e-7}});
        add(et, {{"ETTAG", 3}, {"EQTAG", 950}, {"CATTAG", 0}});
        ws.close();
        closeIdleSessions();
    }
    ASSERT_TRUE(QFile::copy(site, copy));

    struct Exported {
        QString table, index;
        QString found;   // what the tool's WHERE "EQTAG"=950 finds
    } tables[] = {
        {QStringLiteral("EQUIPMENT"), QStringLiteral("EQTAG"), QStringLiteral("1")},
        {QStringLiteral("ETLIST"), QStringLiteral("ETEQUDATE"), QStringLiteral("2")},
    };
    for (const Exported& t : tables) {
        SCOPED_TRACE(t.table.toStdString());
        const QString csv = path(t.table + QStringLiteral(".csv"));
        ASSERT_EQ(
            sqliteTool(site,
                       QStringLiteral(".headers on\n.mode csv\n.output %1\nSELECT * FROM \"%2\";\n").arg(csv, t.table)),
            QString());
        ASSERT_EQ(
            sqliteTool(copy, QStringLiteral("DELETE FROM \"%2\";\n.import --csv --skip 1 %1 %2\n").arg(csv, t.table)),
            QString());
        EXPECT_EQ(plain(copy, QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"EQTAG\"=950").arg(t.table)), t.found);
    }
    EXPECT_EQ(plain(copy, QStringLiteral("SELECT \"ETTAG\" FROM \"ETLIST\" WHERE \"ET\"=7.65 AND \"IHWORKING\"=629.1 AND "
                                         "\"CATTAG\" IS NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(
        plain(copy, QStringLiteral(
                        "SELECT group_concat(\"EQTAG\") FROM (SELECT \"EQTAG\" FROM \"EQUIPMENT\" ORDER BY \"EQTAG\")")),
        QStringLiteral("12,13,950"));
    EXPECT_EQ(plain(copy, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    // the engine reads the copy as the site: numbers and Null alike (a Null text comes back empty)
    Workspace w = Workspace::create(QStringLiteral("wksCOPY"));
    Database was = w.openDatabase(site), back = w.openDatabase(copy);
    for (const Exported& t : tables) {
        Recordset a = was.openRecordset(t.table), b = back.openRecordset(t.table);
        EXPECT_EQ(b.recordCount(), a.recordCount()) << t.table.toStdString();
        for (; !a.eof() && !b.eof(); a.moveNext(), b.moveNext()) {
            for (int i = 0; i < a.fields().count(); ++i) {
                const Field f = a.fields()[i];
                const Value v = b[f.name()].value();
                if (f.type() == FieldType::Text && a[f.name()].value().isNull()) EXPECT_EQ(v, Value(QString()));
                else EXPECT_EQ(v, a[f.name()].value()) << (t.table + QLatin1Char('.') + f.name()).toStdString();
            }
        }
        EXPECT_TRUE(a.eof() && b.eof()) << t.table.toStdString();
    }
    Recordset eq = back.openRecordset(QStringLiteral("EQUIPMENT"));
    eq.setIndex(QStringLiteral("EQTAG"));
    eq.seek(QStringLiteral("="), {Value(950)});
    ASSERT_FALSE(eq.noMatch());
    EXPECT_EQ(eq[QStringLiteral("MODEL")].value(), Value("320"));
    eq.seek(QStringLiteral("="), {Value(14)});
    EXPECT_TRUE(eq.noMatch());
    Recordset et = back.openRecordset(QStringLiteral("ETLIST"));
    et.setIndex(QStringLiteral("ETEQUDATE"));
    et.seek(QStringLiteral("="), {Value(950), Value("20250315")});
    ASSERT_FALSE(et.noMatch());
    EXPECT_EQ(et[QStringLiteral("ETTAG")].value(), Value::longValue(1));
    et.setIndex(QStringLiteral("ETTAG"));
    et.seek(QStringLiteral("="), {Value(2)});
    ASSERT_FALSE(et.noMatch());
    EXPECT_EQ(et[QStringLiteral("ET")].value(), Value(0.5f));
    EXPECT_TRUE(et[QStringLiteral("CATTAG")].value().isNull());
    w.close();
    closeIdleSessions();

    // what is no number is still refused, from the tool's import as from a statement
    const QString bad = path(QStringLiteral("BAD.csv"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("99,12,abc\n");
    out.close();
    EXPECT_TRUE(sqliteTool(copy, QStringLiteral(".import --csv %1 ETLIST\n").arg(bad))
                    .contains(QStringLiteral(
                        "Data type conversion error in field 'EQTAG': a Long from -2147483648 to 2147483647.")));
    EXPECT_EQ(
        plain(copy, QStringLiteral("UPDATE \"ETLIST\" SET \"ET\"='7,5' WHERE \"ETTAG\"=1")),
        QStringLiteral("ERROR: Data type conversion error in field 'ET': a Single from -3.4028235e38 to 3.4028235e38."));
    EXPECT_EQ(plain(copy, QStringLiteral("SELECT count(*) FROM \"ETLIST\"")), QStringLiteral("3"));
}

// A date never set, exported as CSV with the stock tool (an empty text) and imported again, is
// stored and read as Null, not as day zero; a date set comes back as it was.
TEST_F(OtherToolsTest, ADateNeverSetComesBackFromACsvRoundTripAsNull)
{
    Database db = ws.createDatabase(path(QStringLiteral("JOBS.mdb")));
    addTable(db, QStringLiteral("JOBS"),
             {{"JOBNO", FieldType::Text, 10}, {"STARTED", FieldType::Date}, {"ENDED", FieldType::Date}});
    const DateTime day = DateTime::fromDate(QDate(2025, 3, 15));
    Recordset rs = db.openRecordset(QStringLiteral("JOBS"));
    add(rs, {{"JOBNO", "1001"}, {"STARTED", day}});
    add(rs, {{"JOBNO", "1002"}});
    const QString file = db.name();
    db.close();
    ws.close();
    closeIdleSessions();

    const QString csv = path(QStringLiteral("JOBS.csv"));
    ASSERT_EQ(sqliteTool(file, QStringLiteral(".headers on\n.mode csv\n.output %1\nSELECT * FROM \"JOBS\";\n").arg(csv)),
              QString());
    ASSERT_EQ(sqliteTool(file, QStringLiteral("DELETE FROM \"JOBS\";\n.import --csv --skip 1 %1 JOBS\n").arg(csv)),
              QString());
    EXPECT_EQ(plain(file, QStringLiteral("SELECT quote(\"ENDED\") FROM \"JOBS\" ORDER BY \"JOBNO\"")),
              QStringLiteral("NULL\nNULL"));   // stored as the engine stores a date never set

    Workspace w = Workspace::create(QStringLiteral("wksBACK"));
    Recordset back = w.openDatabase(file).openRecordset(QStringLiteral("JOBS"));
    QStringList rows;
    for (; !back.eof(); back.moveNext()) {
        QStringList row;
        for (const char* f : {"JOBNO", "STARTED", "ENDED"}) {
            const Value v = back[QString::fromLatin1(f)].value();
            row << (v.isNull() ? QStringLiteral("Null") : v.toString());
        }
        rows << row.join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows.join(QStringLiteral("; ")).toStdString(),
              (QStringLiteral("1001|") + Value(day).toString() + QStringLiteral("|Null; 1002|Null|Null")).toStdString());
    w.close();
}

TEST_F(StorageTest, NamesAreQuotedAndNamesTheFilesCannotHoldAreRefused)
{
    Database db = ws.createDatabase(path(QStringLiteral("N.mdb")));
    addTable(db, QStringLiteral("Order \"Lines\""), {{"Select", FieldType::Text, 20}, {"Group By", FieldType::Long}},
             {{QStringLiteral("Order"), {QStringLiteral("Select")}}});
    Recordset rs = db.openRecordset(QStringLiteral("ORDER \"LINES\""));
    add(rs, {{"Select", "x'); DROP"}, {"Group By", 4}});
    EXPECT_EQ(plain(db.name(), QStringLiteral("SELECT \"Select\", \"Group By\" FROM \"Order \"\"Lines\"\"\"")),
              QStringLiteral("x'); DROP|4"));
    for (const QString& bad : {QStringLiteral("A.B"), QStringLiteral("[X]"), QStringLiteral(" lead"),
                               QStringLiteral("_rt_tables"), QStringLiteral("sqlite_master"), QStringLiteral("a\tb")}) {
        TableDef td = db.createTableDef(bad);
        td.fields().append(td.createField(QStringLiteral("F"), FieldType::Long));
        try {
            db.tableDefs().append(td);
            ADD_FAILURE() << bad.toStdString() << " was taken";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, errc::InvalidArgument) << bad.toStdString();
        }
    }
    TableDef t = db.tableDefs()[QStringLiteral("order \"lines\"")];
    t.setName(QStringLiteral("ORDER \"LINES\""));
    EXPECT_EQ(db.tableDefs()[0].name(), QStringLiteral("ORDER \"LINES\""));
    EXPECT_EQ(db.openRecordset(QStringLiteral("Order \"Lines\"")).recordCount(), 1);
}

TEST_F(StorageTest, ADefinitionChangeOnADamagedFileIsRefused)
{
    Database db = ws.createDatabase(path(QStringLiteral("HURT.mdb")));
    addTable(db, QStringLiteral("T"), {{"A", FieldType::Memo}});
    Recordset rs = db.openRecordset(QStringLiteral("T"));
    for (int i = 0; i < 60; ++i) add(rs, {{"A", QString(900, QLatin1Char('x'))}});
    const QString file = db.name();
    db.close();
    ws.close();
    {
        // scribble over the last pages, where the rows are, and leave the catalogue whole
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 3 * 4096);
        f.write(QByteArray(2 * 4096, '\x5a'));
    }
    Workspace w = Workspace::create(QStringLiteral("wksHURT"));
    Database hurt = w.openDatabase(file);
    TableDef td = hurt.createTableDef(QStringLiteral("NEWTABLE"));
    td.fields().append(td.createField(QStringLiteral("F"), FieldType::Long));
    try {
        hurt.tableDefs().append(td);
        ADD_FAILURE() << "a table was made in a damaged file";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::Corrupt);
    }
    EXPECT_FALSE(hurt.tableDefs().contains(QStringLiteral("NEWTABLE")));
}

// The order rule files of the former layout were built with; only this test's own connection
// knows it.
int formerOrder(void*, int n1, const void* p1, int n2, const void* p2)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(p1), n1).trimmed().toLower();
    const QString b = QString::fromUtf8(static_cast<const char*>(p2), n2).trimmed().toLower();
    return a.compare(b);
}

TEST_F(StorageTest, AFileOfTheFormerLayoutIsConvertedWhenOpened)
{
    const QString file = path(QStringLiteral("OLD.mdb"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    sqlite3_create_collation_v2(raw, "RTNOCASE", SQLITE_UTF8, nullptr, formerOrder, nullptr);
    const char* former =
        "CREATE TABLE _rt_meta(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
        "CREATE TABLE _rt_tables(id INTEGER PRIMARY KEY, name TEXT NOT NULL, nrows INTEGER NOT NULL DEFAULT 0,"
        " nextcol INTEGER NOT NULL DEFAULT 1, nextidx INTEGER NOT NULL DEFAULT 1, lastrid INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE _rt_fields(tid INTEGER, col INTEGER, name TEXT NOT NULL, type INTEGER, size INTEGER, azl INTEGER,"
        " req INTEGER, ord INTEGER, PRIMARY KEY(tid, col)) WITHOUT ROWID;"
        "CREATE TABLE _rt_indexes(tid INTEGER, idx INTEGER, name TEXT NOT NULL, uniq INTEGER, prim INTEGER, cols TEXT,"
        " PRIMARY KEY(tid, idx)) WITHOUT ROWID;"
        "INSERT INTO _rt_meta VALUES('catver', 3), ('format', 'rigtally-db 2');"
        "CREATE TABLE t1(rid INTEGER PRIMARY KEY, c1 COLLATE RTNOCASE DEFAULT -9e999,"
        " c2 COLLATE RTNOCASE DEFAULT -9e999) WITHOUT ROWID;"
        "CREATE TRIGGER ti1 AFTER INSERT ON t1 BEGIN UPDATE _rt_tables SET nrows=nrows+1,"
        " lastrid=max(lastrid, NEW.rid) WHERE id=1; END;"
        "CREATE TRIGGER td1 AFTER DELETE ON t1 BEGIN UPDATE _rt_tables SET nrows=nrows-1 WHERE id=1; END;"
        "CREATE INDEX x1_1 ON t1(c1);"
        "CREATE UNIQUE INDEX u1_1 ON t1(c1) WHERE c1 IS NOT -9e999;"
        "INSERT INTO _rt_tables VALUES(1, 'JOBS', 0, 3, 2, 0);"
        "INSERT INTO _rt_fields VALUES(1, 1, 'JOBNO', 10, 8, 1, 0, 0), (1, 2, 'STARTED', 8, 8, 0, 0, 1);"
        "INSERT INTO _rt_indexes VALUES(1, 1, 'JOBS', 1, 0, '1');"
        "INSERT INTO t1 VALUES(1, 'b2  ', 3951158400), (2, 'A1', -9e999), (5, 'c3', 3951205505);"
        "UPDATE _rt_tables SET lastrid=7;";
    ASSERT_EQ(sqlite3_exec(raw, former, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);

    Database db = ws.openDatabase(file);
    EXPECT_EQ(inOrder(db, QStringLiteral("JOBS"), QStringLiteral("JOBS"), QStringLiteral("JOBNO")),
              QStringList({QStringLiteral("2:A1"), QStringLiteral("1:b2  "), QStringLiteral("5:c3")}));
    Recordset rs = db.openRecordset(QStringLiteral("JOBS"));
    EXPECT_EQ(rs.recordCount(), 3);
    rs.setBookmark(QStringLiteral("2"));
    EXPECT_TRUE(rs[QStringLiteral("STARTED")].value().isNull());
    rs.setBookmark(QStringLiteral("5"));
    EXPECT_EQ(rs[QStringLiteral("STARTED")].value(), Value(DateTime::fromDate(QDate(2025, 3, 15), QTime(13, 5, 5))));
    add(rs, {{"JOBNO", "d4"}});
    EXPECT_EQ(rs.lastModified(), QStringLiteral("8")) << "a former row number was used again";
    try {
        add(rs, {{"JOBNO", "B2"}});
        ADD_FAILURE() << "the unique index was lost";
    } catch (const Error& e) {
        EXPECT_EQ(e.number, errc::Duplicate);
    }
    db.close();
    EXPECT_EQ(plain(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(plain(file, QStringLiteral("SELECT \"STARTED\" FROM \"JOBS\" WHERE \"JOBNO\"='b2  '")),
              QStringLiteral("2025-03-15"));
}

}   // namespace
