// The engine's catalogue in a file: the catalogue's own tables, the SQL that defines each table,
// its key columns, indexes and the triggers that keep other tools' writes right, and the
// catalogue's rows as the definitions of a session and a repair write them and as every reader
// reads them.

#include "catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace rt::db::detail {

namespace {

const char* kCatalogueDdl =
    "CREATE TABLE _rt_meta(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
    "CREATE TABLE _rt_tables(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
    " nrows INTEGER NOT NULL DEFAULT 0, nextcol INTEGER NOT NULL DEFAULT 1,"
    " nextidx INTEGER NOT NULL DEFAULT 1, lastrid INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE _rt_fields(tid INTEGER, col INTEGER, name TEXT NOT NULL, type INTEGER,"
    " size INTEGER, azl INTEGER, req INTEGER, ord INTEGER, PRIMARY KEY(tid, col)) WITHOUT ROWID;"
    "CREATE TABLE _rt_indexes(tid INTEGER, idx INTEGER, name TEXT NOT NULL, uniq INTEGER,"
    " prim INTEGER, cols TEXT, PRIMARY KEY(tid, idx)) WITHOUT ROWID;";

}  // namespace

// ---------------------------------------------------------------- catalogue lookups

namespace {
// Names match without regard to letter case or surrounding blanks.
bool sameName(const QString& a, const QString& b)
{
    return QStringView(a).trimmed().compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}
}  // namespace

const FieldMeta* TableMeta::field(const QString& n) const
{
    for (const auto& f : fields)
        if (sameName(f.name, n)) return &f;
    return nullptr;
}

const FieldMeta* TableMeta::fieldByCol(int col) const
{
    for (const auto& f : fields)
        if (f.col == col) return &f;
    return nullptr;
}

const IndexMeta* TableMeta::index(const QString& n) const
{
    for (const auto& i : indexes)
        if (sameName(i.name, n)) return &i;
    return nullptr;
}

const TableMeta* Catalogue::table(const QString& n) const
{
    if (!byName.isEmpty()) {
        const auto it = byName.constFind(n.trimmed().toCaseFolded());
        return it == byName.constEnd() ? nullptr : &tables[it.value()];
    }
    for (const auto& t : tables)
        if (sameName(t.name, n)) return &t;
    return nullptr;
}

const TableMeta* Catalogue::tableById(int id) const
{
    for (const auto& t : tables)
        if (t.id == id) return &t;
    return nullptr;
}

// ---------------------------------------------------------------- files

void Store::createFile(const QString& path)
{
    QFileInfo fi(path);
    if (fi.exists())
        throw Error(errc::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
    if (!fi.absoluteDir().exists())
        throw Error(errc::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(fi.absolutePath()));
    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Closer c{db};
    try {
        execOn(db, "PRAGMA journal_mode=DELETE; BEGIN;");
        execOn(db, kCatalogueDdl);
        QByteArray fill = QByteArray("INSERT INTO _rt_meta VALUES('catver', 0);"
                                     "INSERT INTO _rt_meta VALUES('format','") + kFormat + "'); COMMIT;";
        execOn(db, fill.constData());
    } catch (...) {
        sqlite3_close_v2(db);
        c.db = nullptr;
        QFile::remove(path);
        throw;
    }
}

// ---------------------------------------------------------------- definitions' SQL

namespace {
QByteArray colsText(const QVector<int>& cols)
{
    QByteArray t;
    for (int c : cols) {
        if (!t.isEmpty()) t += ',';
        t += num(c);
    }
    return t;
}

}  // namespace

QByteArray qualified(const QByteArray& schema, const QString& table) { return schema + "." + quote(table); }

namespace {
// What numeric field `field` is set to by the number triggers' UPDATE of a row: the value the
// change gave, refused as the engine refuses it when it is no number, else stored as the engine
// reads it: an empty text (a CSV export's Null) as Null, a text as the number SQLite's arithmetic
// reads it as (a real for a text with a point or an exponent, so that "7.0" in a Currency does not
// become a scaled whole number, else an integer, or a real beyond the 64-bit range), a number or
// Null as it is; a value the change did not give (a text stored before a layout refused it) stays.
// Comparing with the cast applies numeric affinity, which keeps only well-formed numbers (' 100'
// among them); a number equals its own cast, a blob never equals a number. The cast names the field
// as NEW's, which the salvage reads to know the numeric fields.
QByteArray numberFromChange(const QString& field)
{
    const QByteArray q = quote(field);
    QByteArray message = QStringLiteral("Data type conversion error in field '%1'.").arg(field).toUtf8();
    message.replace('\'', "''");
    return q + "=CASE WHEN " + q + " IS OLD." + q + " THEN " + q + " WHEN " + q + "='' THEN NULL WHEN CAST(NEW." + q +
           " AS NUMERIC)<>" + q + " THEN RAISE(ABORT,'" + message + "') ELSE " + q + "+0 END";
}

}  // namespace

// Every numeric field of a table refuses a value that is no number from other tools, indexed or
// not, and stores a text it takes as numberFromChange has it: made again whenever the table's
// fields change. The rows changed: one UPDATE of the row sets each field as numberFromChange has
// it, only where a value is a text or a blob ('x' is in "text" and 'o' in "blob" alone of the kinds
// typeof names), so that its own change finds nothing to do; a refusal aborts the statement, which
// takes back what the table's other triggers did for it, whichever ran first. The rows added: the
// fields are emptied and given their values again, a change that trigger then checks and
// converts, so each field's check and the refusal's message (most of the text, which SQLite parses
// at every attach) are written once. The changes fire the row triggers' change of the order keys,
// whichever of them ran first, so the keys follow.
QByteArray numberTriggers(const QByteArray& schema, int id, const QString& table, const QVector<FieldMeta>& fields)
{
    const QByteArray added = schema + ".\"_rt_ni" + num(id) + "\"", changed = schema + ".\"_rt_nu" + num(id) + "\"";
    QByteArray ddl = "DROP TRIGGER IF EXISTS " + added + "; DROP TRIGGER IF EXISTS " + changed + ";";
    QByteArray columns, emptied, given, set, kinds;
    for (const FieldMeta& f : fields) {
        if (!numericType(f.type)) continue;
        const QByteArray q = quote(f.name);
        const QByteArray sep = columns.isEmpty() ? "" : ",";
        emptied += sep + q + "=NULL";
        given += sep + q + "=NEW." + q;
        set += sep + numberFromChange(f.name);
        kinds += (columns.isEmpty() ? "" : "||") + QByteArray("typeof(") + q + ")";
        columns += sep + q;
    }
    if (columns.isEmpty()) return ddl;
    const QByteArray tn = quote(table), update = "UPDATE " + tn + " SET ";
    const QByteArray row = " WHERE " + QByteArray(kRid) + "=NEW." + kRid;
    ddl += "CREATE TRIGGER " + added + " AFTER INSERT ON " + tn + " BEGIN " + update + emptied + row + ";" + update + given +
           row + "; END;";
    ddl += "CREATE TRIGGER " + changed + " AFTER UPDATE OF " + columns + " ON " + tn + " BEGIN " + update + set + row +
           " AND " + kinds + " GLOB '*[xo]*'; END;";
    return ddl;
}

// The key columns a table has, by field number, as a query over the table's name (?1) in `schema`.
QByteArray keyColumnsSql(const QByteArray& schema)
{
    return "SELECT CAST(substr(name,6) AS INTEGER) FROM pragma_table_xinfo(?1, '" + schema +
           "') WHERE name GLOB '_rt_k[0-9]*' ORDER BY cid";
}

// A field's order key is a column of its own that the engine writes with the field; computing
// it in SQLite (a generated column) would cost every UPDATE, whatever it changes. The key column
// may be there already: it is filled again, since the engine keeps only the keys of indexed
// fields. Other tools' writes keep it right through rowTriggers.
QByteArray keyColumnDdl(const QByteArray& schema, const QString& table, int col, const QString& field, FieldType type,
                        bool present)
{
    const QByteArray k = keyColumn(col);
    QByteArray ddl = present ? QByteArray() : "ALTER TABLE " + qualified(schema, table) + " ADD COLUMN " + k + ";";
    return ddl + "UPDATE " + qualified(schema, table) + " SET " + k + "=" + keyExpression(quote(field), type) + ";";
}

// Keep the order keys (`keyed`, the table's key columns), the row count and the highest row number
// right when other tools add, change or delete rows; the engine's own connection runs with
// triggers off and keeps all three itself. One trigger for the rows added sets every key and
// counts, one for the rows changed in an indexed field sets every key, one counts the rows deleted:
// SQLite parses a file's whole schema at every attach and after every definition change.
QByteArray rowTriggers(const QByteArray& schema, int id, const QString& table, const QVector<FieldMeta>& fields,
                       const QVector<int>& keyed)
{
    const QByteArray tn = quote(table);
    auto name = [&](char kind) { return schema + ".\"_rt_t" + kind + num(id) + "\""; };
    QByteArray ddl = "DROP TRIGGER IF EXISTS " + name('i') + "; DROP TRIGGER IF EXISTS " + name('u') +
                     "; DROP TRIGGER IF EXISTS " + name('d') + ";";
    QByteArray set, changed;
    for (const FieldMeta& f : fields) {
        if (!keyed.contains(f.col)) continue;
        const QByteArray q = quote(f.name);
        set += (set.isEmpty() ? " SET " : ",") + keyColumn(f.col) + "=" + keyExpression(q, f.type);
        changed += (changed.isEmpty() ? "" : ",") + q;
    }
    const QByteArray keys = set.isEmpty() ? QByteArray() : "UPDATE " + tn + set + " WHERE " + kRid + "=NEW." + kRid + ";";
    ddl += "CREATE TRIGGER " + name('i') + " AFTER INSERT ON " + tn + " BEGIN " + keys +
           "UPDATE _rt_tables SET nrows=nrows+1, lastrid=max(lastrid, NEW." + kRid + ") WHERE id=" + num(id) + "; END;";
    if (!keys.isEmpty())
        ddl += "CREATE TRIGGER " + name('u') + " AFTER UPDATE OF " + changed + " ON " + tn + " BEGIN " + keys + " END;";
    ddl += "CREATE TRIGGER " + name('d') + " AFTER DELETE ON " + tn + " BEGIN UPDATE _rt_tables SET nrows=nrows-1 WHERE id=" +
           num(id) + "; END;";
    return ddl;
}

// The order index over the key columns, and for a unique index a second one that refuses equal
// keys; rows with a Null key never collide, as the original engine had it.
QByteArray indexDdl(const QByteArray& schema, const TableMeta& table, const IndexMeta& index)
{
    QByteArray keys, present;
    for (int c : index.cols) {
        const FieldMeta* f = table.fieldByCol(c);
        if (!f) throw Error(errc::ItemNotFound, QStringLiteral("Item not found in this collection."));
        if (!keys.isEmpty()) {
            keys += ',';
            present += " AND ";
        }
        keys += keyColumn(c);
        present += quote(f->name) + " IS NOT NULL";
    }
    const QByteArray on = " ON " + quote(table.name) + "(" + keys + ");";
    QByteArray ddl = "CREATE INDEX " + schema + "." + indexName(table.id, index.id) + on;
    if (index.unique || index.primary)
        ddl += "CREATE UNIQUE INDEX " + schema + "." + uniqueName(table.id, index.id) + on.chopped(1) + " WHERE " +
               present + ";";
    return ddl;
}

QByteArray tableDdl(const QByteArray& name) { return "CREATE TABLE " + name + "(" + kRid + " INTEGER PRIMARY KEY"; }

// ---------------------------------------------------------------- catalogue rows

// The catalogue's rows are written by these alone, for the definitions of a session (schema
// "d<slot>") as for a file the repair rebuilds ("main"), and read by the readers below.
QByteArray tableRowSql(const QByteArray& schema)
{
    return "INSERT INTO " + schema + "._rt_tables(id, name, nextcol, nextidx, lastrid) VALUES(?1,?2,?3,?4,?5) RETURNING id";
}
QByteArray fieldRowSql(const QByteArray& schema) { return "INSERT INTO " + schema + "._rt_fields VALUES(?,?,?,?,?,?,?,?)"; }
QByteArray indexRowSql(const QByteArray& schema) { return "INSERT INTO " + schema + "._rt_indexes VALUES(?,?,?,?,?,?)"; }

void bindName(sqlite3_stmt* s, int i, const QString& name)
{
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(s, i, n.constData(), int(n.size()), SQLITE_TRANSIENT);
}

// A table's row; id 0 takes the next free number.
void bindTableRow(sqlite3_stmt* s, int id, const QString& name, int nextCol, int nextIndex, std::int64_t lastRid)
{
    if (id > 0) sqlite3_bind_int(s, 1, id);
    else sqlite3_bind_null(s, 1);
    bindName(s, 2, name);
    sqlite3_bind_int(s, 3, nextCol);
    sqlite3_bind_int(s, 4, nextIndex);
    sqlite3_bind_int64(s, 5, lastRid);
}

void bindFieldRow(sqlite3_stmt* s, int table, const FieldMeta& f)
{
    sqlite3_bind_int(s, 1, table);
    sqlite3_bind_int(s, 2, f.col);
    bindName(s, 3, f.name);
    sqlite3_bind_int(s, 4, int(f.type));
    sqlite3_bind_int(s, 5, f.size);
    sqlite3_bind_int(s, 6, f.allowZeroLength);
    sqlite3_bind_int(s, 7, f.required);
    sqlite3_bind_int(s, 8, f.ordinal);
}

void bindIndexRow(sqlite3_stmt* s, int table, const IndexMeta& ix)
{
    sqlite3_bind_int(s, 1, table);
    sqlite3_bind_int(s, 2, ix.id);
    bindName(s, 3, ix.name);
    sqlite3_bind_int(s, 4, ix.unique || ix.primary);
    sqlite3_bind_int(s, 5, ix.primary);
    const QByteArray cols = colsText(ix.cols);
    sqlite3_bind_text(s, 6, cols.constData(), int(cols.size()), SQLITE_TRANSIENT);
}

FieldMeta fieldRow(sqlite3_stmt* s, int first)
{
    FieldMeta f;
    f.col = sqlite3_column_int(s, first);
    f.name = columnText(s, first + 1);
    f.type = FieldType(sqlite3_column_int(s, first + 2));
    f.size = sqlite3_column_int(s, first + 3);
    f.allowZeroLength = sqlite3_column_int(s, first + 4) != 0;
    f.required = sqlite3_column_int(s, first + 5) != 0;
    f.ordinal = sqlite3_column_int(s, first + 6);
    return f;
}

IndexMeta indexRow(sqlite3_stmt* s, int first)
{
    IndexMeta ix;
    ix.id = sqlite3_column_int(s, first);
    ix.name = columnText(s, first + 1);
    ix.unique = sqlite3_column_int(s, first + 2) != 0;
    ix.primary = sqlite3_column_int(s, first + 3) != 0;
    for (const QString& c : columnText(s, first + 4).split(u',', Qt::SkipEmptyParts)) ix.cols.append(c.toInt());
    return ix;
}

// Runs a catalogue query to its end, each row to `row` (?1 bound to table unless it is 0); false
// when a tolerant read could not read it all.
namespace {
bool catalogueRows(sqlite3* db, const QByteArray& sql, int table, Reading how, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* s = nullptr;
    struct Finalize {
        sqlite3_stmt*& s;
        ~Finalize() { sqlite3_finalize(s); }
    } finalize{s};
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
    if (rc == SQLITE_OK) {
        if (table != 0) sqlite3_bind_int(s, 1, table);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) row(s);
        if (rc == SQLITE_DONE) return true;
    }
    if (how == Reading::Tolerant && unreadable(rc)) return false;
    fail(db, rc);
}
}  // namespace

bool readFields(sqlite3* db, TableMeta& t, Reading how)
{
    return catalogueRows(db, QByteArray("SELECT ") + kFieldColumns + " FROM _rt_fields WHERE tid=?1 ORDER BY ord, col", t.id, how,
                         [&](sqlite3_stmt* s) { t.fields.append(fieldRow(s, 0)); });
}

bool readIndexes(sqlite3* db, TableMeta& t, Reading how)
{
    return catalogueRows(db, QByteArray("SELECT ") + kIndexColumns + " FROM _rt_indexes WHERE tid=?1 ORDER BY idx", t.id, how,
                         [&](sqlite3_stmt* s) { t.indexes.append(indexRow(s, 0)); });
}

QVector<TableMeta> readCatalogue(sqlite3* db, Reading how)
{
    QVector<TableMeta> tables;
    catalogueRows(db, "SELECT id, name FROM _rt_tables ORDER BY id", 0, how, [&](sqlite3_stmt* s) {
        TableMeta t;
        t.id = sqlite3_column_int(s, 0);
        t.name = columnText(s, 1);
        tables.append(t);
    });
    for (TableMeta& t : tables) {
        readFields(db, t, how);
        readIndexes(db, t, how);
    }
    return tables;
}

}  // namespace rt::db::detail
