// The engine's catalogue in a file: the catalogue's own tables, the SQL that defines each table,
// its key columns, indexes and the triggers that keep other tools' writes right, and the
// catalogue's rows as the definitions of a session and a repair write them and as every reader
// reads them.

#include "catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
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

}   // namespace

// ---------------------------------------------------------------- catalogue lookups

namespace {
// Names match without regard to letter case or surrounding blanks.
bool sameName(const QString& a, const QString& b)
{
    return QStringView(a).trimmed().compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}
}   // namespace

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
        if (const auto spelled = bySpelling.constFind(n); spelled != bySpelling.constEnd())
            return &tables[spelled.value()];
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
                                     "INSERT INTO _rt_meta VALUES('format','") +
                          kFormat + "'); COMMIT;";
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

}   // namespace

QByteArray qualified(const QByteArray& schema, const QString& table) { return schema + "." + quote(table); }

// ---------------------------------------------------------------- triggers

namespace {

// The engine's own bounds of the numeric kinds, as coerce refuses what is beyond them; a whole
// number kind's bounds are those of the value before rounding half to even: lo - 0.5 rounds to lo
// (lo is even), and the largest value below hi + 0.5 to hi (hi is odd).
QByteArray bound(double d)
{
    return QByteArray::number(d, 'g', 17);
}
struct Bounds {
    QByteArray lo, hi;
};
const Bounds* boundsOf(FieldType t)
{
    static const Bounds byte{bound(-0.5), bound(std::nextafter(255.5, 0.0))};
    static const Bounds integer{bound(-32768.5), bound(std::nextafter(32767.5, 0.0))};
    static const Bounds longInt{bound(-2147483648.5), bound(std::nextafter(2147483647.5, 0.0))};
    // below the midpoint between FLT_MAX and 2^128: what narrows to a Single's largest (its
    // shortest decimal, 3.4028235e38, lies above FLT_MAX)
    static const Bounds single{bound(-std::nextafter(0x1.ffffffp127, 0.0)), bound(std::nextafter(0x1.ffffffp127, 0.0))};
    static const Bounds dbl{bound(-DBL_MAX), bound(DBL_MAX)};
    switch (t) {
    case FieldType::Byte:
        return &byte;
    case FieldType::Integer:
        return &integer;
    case FieldType::Long:
        return &longInt;
    case FieldType::Single:
        return &single;
    case FieldType::Double:
        return &dbl;
    default:
        return nullptr;
    }
}

// What the triggers and indexes name of a field: its column quoted, its name as it stands inside
// the quoted message of a refusal (numeric, date and text fields), and what they do with it;
// `size`: a Text field's size, which the triggers hold other tools' texts to (0: none).
struct TriggerField {
    int col = 0;
    FieldType type = FieldType::Text;
    bool number = false, date = false, keyed = false, primary = false;
    bool text = false;   // a Text or Memo field, which takes no blob from other tools
    int size = 0;
    QByteArray q, inMessage;
    const char* wanted = "";   // what the field takes (wantedText)
};

// What a table's triggers and indexes are made from: the fields they name, in the order of their
// numbers, so that the text is the same whatever order the catalogue lists them in.
struct TriggerTable {
    std::int64_t id = 0;
    QByteArray tn;   // the table's name quoted
    QVector<TriggerField> fields;
    bool numbers = false, dates = false, keyed = false, primary = false, texts = false;
    // The refusal of a repeated key, naming the table's unique indexes; empty when it has none.
    QByteArray repeated;
    const TriggerField* field(int col) const
    {
        for (const TriggerField& f : fields)
            if (f.col == col) return &f;
        return nullptr;
    }
};

TriggerTable triggerTable(const TableMeta& t, const QVector<int>& keyed)
{
    TriggerTable out;
    out.id = t.id;
    out.tn = quote(t.name);
    auto inIndex = [&](int col, bool primaryOnly) {
        for (const IndexMeta& ix : t.indexes)
            if ((ix.primary || !primaryOnly) && ix.cols.contains(col)) return true;
        return false;
    };
    out.fields.reserve(t.fields.size());
    for (const FieldMeta& f : t.fields) {
        TriggerField g;
        g.col = f.col;
        g.type = f.type;
        g.number = numericType(f.type);
        g.date = f.type == FieldType::Date;
        g.keyed = keyed.contains(f.col);
        g.primary = inIndex(f.col, true);
        if (f.type == FieldType::Text && f.size > 0) g.size = f.size;
        g.text = f.type == FieldType::Text || f.type == FieldType::Memo;
        if (!g.number && !g.date && !g.text && !g.keyed && !inIndex(f.col, false)) continue;
        g.q = quote(f.name);
        if (g.number || g.date || g.text) {
            g.inMessage = f.name.toUtf8().replace('\'', "''");
            g.wanted = wantedText(f.type);   // no quote in it
        }
        out.numbers = out.numbers || g.number;
        out.dates = out.dates || g.date;
        out.texts = out.texts || g.text;
        out.keyed = out.keyed || g.keyed;
        out.primary = out.primary || g.primary;
        out.fields.append(std::move(g));
    }
    std::sort(out.fields.begin(), out.fields.end(),
              [](const TriggerField& x, const TriggerField& y) { return x.col < y.col; });
    // The engine's words for a repeated key, with the names of the table's unique indexes (most of
    // the program's tables have one; PELIST's two are both named, as either may hold the key), as
    // an SQL text. A statement of another tool's with a conflict clause of its own (INSERT OR
    // ABORT) overrides the keys' OR IGNORE and meets SQLite's words instead.
    QStringList names;
    for (const IndexMeta& ix : t.indexes)
        if (ix.unique || ix.primary) names.append(ix.name);
    if (!names.isEmpty()) out.repeated = repeatedKeyMessage(names).toUtf8().replace('\'', "''");
    return out;
}

// The message of a refusal as a quoted SQL text.
void refusal(SqlOut& o, const char* lead, const TriggerField& f)
{
    o << "RAISE(ABORT,'" << lead << " in field ''" << f.inMessage << "'': " << f.wanted << ".')";
}

// What numeric field f is set to by the number triggers: the value given, refused as the engine
// refuses it (no number: "Data type conversion error"; beyond its kind's bounds: "Numeric field
// overflow"), else stored as the engine stores it: an empty text (a CSV export's Null) as Null; a
// whole number kind rounded half to even; a Boolean as -1 or 0; a Currency's real (an amount) as its
// count of ten-thousandths (an integer is a stored count already, as a CSV export of the field
// gives it back); a Single or Double as the number SQLite's arithmetic reads. `withOld`: a value the
// change did not give (a text stored before a layout refused it) stays. Comparing with the cast
// applies numeric affinity, which keeps only well-formed numbers (' 100' among them); a number
// equals its own cast, a blob never equals a number.
void numberFromChange(SqlOut& o, const TriggerField& f, bool withOld)
{
    const QByteArray& q = f.q;
    o << q << "=CASE WHEN ";
    if (withOld) o << q << " IS OLD." << q << " THEN " << q << " WHEN ";
    o << q << "='' THEN NULL WHEN CAST(" << q << " AS NUMERIC)<>" << q << " THEN ";
    refusal(o, "Data type conversion error", f);
    if (const Bounds* b = boundsOf(f.type)) {
        // beyond a Double lies only an infinity: a number written beyond its range ('1.8e308'),
        // which the engine's own write refuses as beyond the kind too
        o << " WHEN " << q << "+0 NOT BETWEEN " << b->lo << " AND " << b->hi << " THEN ";
        refusal(o, "Numeric field overflow", f);
    } else if (f.type == FieldType::Currency) {
        // an amount written with a point and no exponent: its count of ten-thousandths from its
        // digits, exactly (a real holds 15 or 16 of them), the fifth after the point and on rounded
        // half away from zero as a real's amount is; beyond the 64-bit count SQLite's integer
        // arithmetic gives a real
        const QByteArray t = "trim(" + q + ")", point = "instr(" + t + ",'.')";
        const QByteArray count = "(CAST(substr(" + t + ",1," + point + "-1) AS INTEGER)*10000+(1-2*(" + t +
                                 " GLOB '-*'))*(CAST(substr(substr(" + t + "," + point +
                                 "+1)||'0000',1,4) AS INTEGER)+(substr(" + t + "," + point + "+5,1)>='5')))";
        o << " WHEN typeof(" << q << ")='text' AND instr(" << q << ",'.') AND " << q
          << " NOT GLOB '*[eE]*' THEN CASE WHEN typeof(" << count << ")='integer' THEN " << count << " ELSE ";
        refusal(o, "Numeric field overflow", f);
        o << " END WHEN typeof(" << q << "+0)='real' AND round((" << q
          << "+0)*10000) NOT BETWEEN -9223372036854775808 AND 9223372036854775807 THEN ";
        refusal(o, "Numeric field overflow", f);
    }
    switch (f.type) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        // half to even as the engine rounds: 1.5 x 2^52 added and taken away again leaves a real of
        // these bounds rounded to a whole number by the arithmetic's own rounding, which is to even
        // (round() goes half away from zero; the form with it took four times the text); | makes it
        // an integer
        o << " ELSE " << q << "+6755399441055744.0-6755399441055744.0|0 END";
        break;
    case FieldType::Boolean:
        o << " ELSE -(" << q << "+0<>0) END";
        break;
    case FieldType::Currency:
        o << " WHEN typeof(" << q << "+0)='real' THEN CAST(round((" << q << "+0)*10000) AS INTEGER) ELSE " << q
          << "+0 END";
        break;
    default:
        o << " ELSE " << q << "+0 END";
        break;
    }
}

// The row's UPDATE by the triggers, in `schema`'s own table.
void wholeRow(SqlOut& o)
{
    o << " WHERE " << kRid << "=NEW." << kRid;
}

// The fields of t that `which` picks, in turn: each to `each` with its place among those picked.
template <class Pick, class Each> void eachOf(const TriggerTable& t, Pick which, Each each)
{
    int i = 0;
    for (const TriggerField& f : t.fields)
        if (which(f)) each(f, i++);
}
bool aNumber(const TriggerField& f)
{
    return f.number;
}
bool aNumberToEmpty(const TriggerField& f)
{
    return (f.number || f.date) && !f.primary;
}
bool aChecked(const TriggerField& f)
{
    return f.number || f.date;
}
bool aPrimaryNumber(const TriggerField& f)
{
    return f.number && f.primary;
}
bool aKey(const TriggerField& f)
{
    return f.keyed;
}
bool aKeyOrSized(const TriggerField& f)
{
    return f.keyed || f.text;
}
bool aPrimaryKey(const TriggerField& f)
{
    return f.primary;
}

// The rows added: the numeric fields (but the primary key's) are emptied and given their values
// again, a change the trigger of the rows changed checks and converts, so each field's check and
// the refusal's message (most of the text, which SQLite parses at every attach) are written once;
// a primary key's field is converted here, since it never takes Null, not even for a moment. The
// changes fire the row triggers' change of the order keys, whichever of them ran first, so the
// keys follow.
void numbersAdded(SqlOut& o, const TriggerTable& t, QByteArrayView prefix)
{
    o << "CREATE TRIGGER " << prefix << "\"_rt_ni" << number(t.id) << "\" AFTER INSERT ON " << t.tn << " BEGIN ";
    bool any = false;
    eachOf(t, aNumberToEmpty, [&](const TriggerField& f, int i) {
        if (i)
            o << ",";
        else
            o << "UPDATE " << t.tn << " SET ";
        o << f.q << "=NULL";
        any = true;
    });
    if (any) {
        wholeRow(o);
        eachOf(t, aNumberToEmpty, [&](const TriggerField& f, int i) {
            if (i)
                o << ",";
            else
                o << ";UPDATE " << t.tn << " SET ";
            o << f.q << "=NEW." << f.q;
        });
        wholeRow(o);
        o << ";";
    }
    eachOf(t, aPrimaryNumber, [&](const TriggerField& f, int) {
        o << "UPDATE " << t.tn << " SET ";
        numberFromChange(o, f, false);
        wholeRow(o);
        o << ";";
    });
    o << " END";
}

// What lies beyond a numeric field's kind when given as a number of SQLite's own (a real in a whole
// number kind is found by its kind): a whole number beyond its bounds, a Boolean other than -1 or
// 0, a real beyond a Single's or Double's largest; nothing for a Currency.
void beyondItsKind(SqlOut& o, const TriggerField& f)
{
    switch (f.type) {
    case FieldType::Byte: o << f.q << " NOT BETWEEN 0 AND 255"; return;
    case FieldType::Integer: o << f.q << " NOT BETWEEN -32768 AND 32767"; return;
    case FieldType::Long: o << f.q << " NOT BETWEEN -2147483648 AND 2147483647"; return;
    case FieldType::Boolean: o << f.q << " NOT IN(0,-1)"; return;
    case FieldType::Single: o << "abs(" << f.q << ")>=" << bound(0x1.ffffffp127); return;
    case FieldType::Double: o << "abs(" << f.q << ")>" << bound(DBL_MAX); return;
    default: return;
    }
}

// A Date field's value (another tool's) must be a date in a form the engine reads: "2025-03-15",
// "2025-03-15 13:05:09", with a fraction of a second or without, with 'T' or a blank before the
// time (python's datetime and its isoformat, SQLite's datetime('now') and CURRENT_TIMESTAMP),
// from the year 100, a day the calendar has (SQLite's date() with a modifier carries 30 February
// over to March, and a time zone moves the time); any other text and a number are refused with
// the forms a date is written in. A date with a time is stored as the engine stores it (the 'T'
// and the fraction go), so its order key is the engine's. An empty text reads as Null; a value
// the change did not give stays.
void dateFromChange(SqlOut& o, const TriggerTable& t, const TriggerField& f)
{
    const QByteArray& q = f.q;
    o << "SELECT ";
    refusal(o, "Data type conversion error", f);
    o << " WHERE NEW." << q << " IS NOT OLD." << q << " AND NEW." << q << "<>'' AND (typeof(NEW." << q
      << ")<>'text' OR NEW." << q << "<'0100' OR NEW." << q << " IS NOT date(NEW." << q
      << ",'+0 days') AND (substr(replace(NEW." << q << ",'T',' '),1,19) IS NOT datetime(NEW." << q
      << ",'+0 days') OR length(NEW." << q << ")>19 AND substr(NEW." << q << ",20,1)<>'.'));UPDATE " << t.tn << " SET "
      << q << "=datetime(" << q << ",'+0 days')";
    wholeRow(o);
    o << " AND NEW." << q << " IS NOT OLD." << q << " AND (NEW." << q << "='' OR length(NEW." << q
      << ")>19 OR substr(NEW." << q << ",11,1)='T');";
}

// The rows changed: one UPDATE of the row sets each numeric field as numberFromChange has it, only
// where a value needs it: a text or a blob ('x' is in "text" and 'o' in "blob" alone of the kinds
// typeof names), a real in a whole number kind, a Boolean or a Currency ('a', of "real"), or a
// number beyond its kind (beyondItsKind), so that its own change finds nothing to do; then each
// Date field's check. A refusal aborts the statement, which takes back what the table's other
// triggers did for it, whichever ran first.
void numbersChanged(SqlOut& o, const TriggerTable& t, QByteArrayView prefix)
{
    o << "CREATE TRIGGER " << prefix << "\"_rt_nu" << number(t.id) << "\" AFTER UPDATE OF ";
    eachOf(t, aChecked, [&](const TriggerField& f, int i) { o << (i ? "," : "") << f.q; });
    o << " ON " << t.tn << " BEGIN ";
    if (t.numbers) {
        o << "UPDATE " << t.tn << " SET ";
        eachOf(t, aNumber, [&](const TriggerField& f, int i) {
            if (i) o << ",";
            numberFromChange(o, f, true);
        });
        wholeRow(o);
        auto whole = [](const TriggerField& f) {
            return f.number && f.type != FieldType::Single && f.type != FieldType::Double;
        };
        auto real = [](const TriggerField& f) { return f.type == FieldType::Single || f.type == FieldType::Double; };
        bool wholes = false, reals = false;
        eachOf(t, whole, [&](const TriggerField&, int) { wholes = true; });
        eachOf(t, real, [&](const TriggerField&, int) { reals = true; });
        o << " AND (";
        eachOf(t, whole, [&](const TriggerField& f, int i) { o << (i ? "||" : "") << "typeof(" << f.q << ")"; });
        if (wholes) o << " GLOB '*[xoa]*'" << (reals ? " OR " : "");
        eachOf(t, real, [&](const TriggerField& f, int i) { o << (i ? "||" : "") << "typeof(" << f.q << ")"; });
        if (reals) o << " GLOB '*[xo]*'";
        eachOf(t, aNumber, [&](const TriggerField& f, int) {
            if (f.type == FieldType::Currency) return;
            o << " OR ";
            beyondItsKind(o, f);
        });
        o << ");";
    }
    eachOf(
        t, [](const TriggerField& f) { return f.date; }, [&](const TriggerField& f, int) { dateFromChange(o, t, f); });
    o << " END";
}

// A primary key takes no Null and no empty text: refused before the row is added or changed.
void primaryKept(SqlOut& o, const TriggerTable& t, QByteArrayView prefix, bool added)
{
    o << "CREATE TRIGGER " << prefix << (added ? "\"_rt_pi" : "\"_rt_pu") << number(t.id) << "\" BEFORE ";
    if (added)
        o << "INSERT";
    else
        eachOf(t, aPrimaryKey, [&](const TriggerField& f, int i) { o << (i ? "," : "UPDATE OF ") << f.q; });
    o << " ON " << t.tn << " BEGIN SELECT RAISE(ABORT,'Index or primary key cannot contain a Null value.') WHERE ";
    eachOf(t, aPrimaryKey, [&](const TriggerField& f, int i) {
        o << (i ? " OR " : "") << "NEW." << f.q << " IS NULL OR NEW." << f.q << "=''";
    });
    o << "; END";
}

// Keep the order keys (the table's key columns), the row count and the highest row number right
// when other tools add, change or delete rows; the engine's own connection runs with triggers off
// and keeps all three itself. One trigger for the rows changed in an indexed field (or a text)
// sets every key, one for the rows added counts and fires it, one counts the rows deleted:
// SQLite parses a file's whole schema at every attach and after every definition change.
// A key that a unique index already holds leaves the row's keys unset, and the change is refused
// with the engine's own words (SQLite's name the key column).
void keysOf(SqlOut& o, const TriggerTable& t)
{
    o << (t.repeated.isEmpty() ? "UPDATE " : "UPDATE OR IGNORE ") << t.tn << " SET ";
    eachOf(t, aKey, [&](const TriggerField& f, int i) {
        o << (i ? "," : "");
        writeKeyColumn(o, f.col);
        o << "=";
        writeKeyExpression(o, f.q, f.type);
    });
    wholeRow(o);
    o << ";";
    if (!t.repeated.isEmpty()) o << "SELECT RAISE(ABORT,'" << t.repeated << "') WHERE changes()=0;";
}

// A blob in a Text or Memo field, and a text longer than its Text field's size (in characters, as
// SQLite's length() counts them, and the engine too), are refused with the engine's own words,
// naming the field; one CASE for the table's texts, read from
// the row (a column named bare is a token fewer than NEW's: SQLite parses every trigger at every
// attach). It sits in the trigger of the rows changed alone, which the rows added fire.
void textsFit(SqlOut& o, const TriggerTable& t)
{
    o << "SELECT CASE";
    auto aText = [](const TriggerField& f) { return f.text; };
    eachOf(t, aText, [&](const TriggerField& f, int) {
        o << " WHEN " << f.q << ">=x'' THEN ";   // a blob: every blob sorts after every other value
        refusal(o, "Data type conversion error", f);
        if (f.size > 0)
            o << " WHEN length(" << f.q << ")>" << number(f.size) << " THEN RAISE(ABORT,'The field ''" << f.inMessage
              << "'' is too small to accept the amount of data you attempted to add. Try inserting or pasting less data.')";
    });
    o << " END FROM " << t.tn;
    wholeRow(o);
    o << ";";
}

// The rows added set one keyed or text field to itself, which fires the trigger of the rows
// changed: it keys them and holds their texts to their kind and sizes, each written once.
void rowsAdded(SqlOut& o, const TriggerTable& t, QByteArrayView prefix)
{
    o << "CREATE TRIGGER " << prefix << "\"_rt_ti" << number(t.id) << "\" AFTER INSERT ON " << t.tn << " BEGIN ";
    // one field set to itself fires it (a text where the table has one: a number set so would
    // also fire the number trigger once more)
    const TriggerField* fires = nullptr;
    for (const TriggerField& f : t.fields)
        if (aKeyOrSized(f) && (!fires || (f.text && !fires->text))) fires = &f;
    if (fires) {
        o << "UPDATE " << t.tn << " SET " << fires->q << "=" << fires->q;
        wholeRow(o);
        o << ";";
    }
    o << "UPDATE _rt_tables SET nrows=nrows+1, lastrid=max(lastrid, NEW." << kRid << ") WHERE id=" << number(t.id)
      << "; END";
}

void rowsChanged(SqlOut& o, const TriggerTable& t, QByteArrayView prefix)
{
    o << "CREATE TRIGGER " << prefix << "\"_rt_tu" << number(t.id) << "\" AFTER UPDATE OF ";
    eachOf(t, aKeyOrSized, [&](const TriggerField& f, int i) { o << (i ? "," : "") << f.q; });
    o << " ON " << t.tn << " BEGIN ";
    if (t.texts) textsFit(o, t);
    if (t.keyed) keysOf(o, t);
    o << " END";
}

void rowsDeleted(SqlOut& o, const TriggerTable& t, QByteArrayView prefix)
{
    o << "CREATE TRIGGER " << prefix << "\"_rt_td" << number(t.id) << "\" AFTER DELETE ON " << t.tn
      << " BEGIN UPDATE _rt_tables SET nrows=nrows-1 WHERE id=" << number(t.id) << "; END";
}

// The engine's triggers of a table: each kind by the letters of its name, whether the table has
// one, and its text.
struct TriggerKind {
    const char* name;   // "_rt_" + this + the table's number
    bool (*present)(const TriggerTable&);
    void (*text)(SqlOut&, const TriggerTable&, QByteArrayView prefix);
};
const TriggerKind kTriggerKinds[] = {
    {"ni", [](const TriggerTable& t) { return t.numbers || t.dates; }, numbersAdded},
    {"nu", [](const TriggerTable& t) { return t.numbers || t.dates; }, numbersChanged},
    {"pi", [](const TriggerTable& t) { return t.primary; },
     [](SqlOut& o, const TriggerTable& t, QByteArrayView p) { primaryKept(o, t, p, true); }},
    {"pu", [](const TriggerTable& t) { return t.primary; },
     [](SqlOut& o, const TriggerTable& t, QByteArrayView p) { primaryKept(o, t, p, false); }},
    {"ti", [](const TriggerTable&) { return true; }, rowsAdded},
    {"tu", [](const TriggerTable& t) { return t.keyed || t.texts; }, rowsChanged},
    {"td", [](const TriggerTable&) { return true; }, rowsDeleted},
};

// The order index over the key columns, and for a unique index a second one that refuses equal
// keys; rows with a Null key never collide, as the original engine had it.
void indexText(SqlOut& o, const TriggerTable& t, const IndexMeta& index, QByteArrayView prefix, bool unique)
{
    o << (unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") << prefix << (unique ? "\"_rt_u" : "\"_rt_x")
      << number(t.id) << "_" << number(index.id) << "\" ON " << t.tn << "(";
    for (int i = 0; i < index.cols.size(); ++i) {
        o << (i ? "," : "");
        writeKeyColumn(o, index.cols[i]);
    }
    o << ")";
    if (!unique) return;
    o << " WHERE ";
    for (int i = 0; i < index.cols.size(); ++i) {
        const TriggerField* f = t.field(index.cols[i]);
        o << (i ? " AND " : "") << (f ? QByteArrayView(f->q) : QByteArrayView("\"\"")) << " IS NOT NULL";
    }
}

}   // namespace

QByteArray tableTriggers(const QByteArray& schema, const TableMeta& t, const QVector<int>& keyed)
{
    const TriggerTable tt = triggerTable(t, keyed);
    const QByteArray prefix = schema + ".";
    QByteArray ddl;
    SqlOut o(ddl);
    for (const TriggerKind& k : kTriggerKinds)
        o << "DROP TRIGGER IF EXISTS " << prefix << "\"_rt_" << k.name << number(tt.id) << "\";";
    for (const TriggerKind& k : kTriggerKinds) {
        if (!k.present(tt)) continue;
        k.text(o, tt, prefix);
        o << ";";
    }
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
// fields, each as the engine reads its value (keyAsRead). Other tools' writes keep it right
// through rowTriggers.
QByteArray keyColumnDdl(const QByteArray& schema, const QString& table, int col, const QString& field, FieldType type,
                        bool present)
{
    const QByteArray k = keyColumn(col);
    QByteArray ddl = present ? QByteArray() : "ALTER TABLE " + qualified(schema, table) + " ADD COLUMN " + k + ";";
    return ddl + "UPDATE " + qualified(schema, table) + " SET " + k + "=" + keyAsRead(quote(field), type) + ";";
}

QByteArray indexDdl(const QByteArray& schema, const TableMeta& table, const IndexMeta& index)
{
    for (int c : index.cols)
        if (!table.fieldByCol(c)) throw Error(errc::ItemNotFound, QStringLiteral("Item not found in this collection."));
    QByteArray ddl;
    SqlOut o(ddl);
    const QByteArray prefix = schema + ".";
    TableMeta with = table;   // the index may be the table's newest
    with.indexes.append(index);
    const TriggerTable t = triggerTable(with, {});
    indexText(o, t, index, prefix, false);
    o << ";";
    if (index.unique || index.primary) {
        indexText(o, t, index, prefix, true);
        o << ";";
    }
    return ddl;
}

QByteArray tableDdl(const QByteArray& name)
{
    return "CREATE TABLE " + name + "(" + kRid + " INTEGER PRIMARY KEY";
}

// ---------------------------------------------------------------- the file's schema and the catalogue

namespace {
// ASCII letters alike in either case, as SQLite compares names.
bool sameIdentifier(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a.at(i), y = b.at(i);
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

// The names of the columns a table's text defines after `from` (past its row id), in their
// order: each entry's first word, in double quotes ("" a quote in it), brackets or back quotes, or
// bare; what follows it (a type, a default, a text in quotes, a parenthesis) is passed over.
QVector<QByteArray> columnNames(QByteArrayView sql, qsizetype from)
{
    QVector<QByteArray> names;
    int depth = 0;
    bool entry = false;   // at the start of an entry, its name next
    for (qsizetype i = from; i < sql.size(); ++i) {
        const char c = sql.at(i);
        if (entry && c != ' ' && c != '\n' && c != '\t' && c != '\r') {
            entry = false;
            QByteArray name;
            if (c == '"' || c == '[' || c == '`') {
                const char close = c == '[' ? ']' : c;
                for (++i; i < sql.size(); ++i) {
                    if (sql.at(i) == close) {
                        if (close != ']' && i + 1 < sql.size() && sql.at(i + 1) == close) {
                            name += close;
                            ++i;
                            continue;
                        }
                        break;
                    }
                    name += sql.at(i);
                }
            } else {
                for (; i < sql.size(); ++i) {
                    const char d = sql.at(i);
                    if (!(std::isalnum(static_cast<unsigned char>(d)) || d == '_' || d == '$' || (d & 0x80))) break;
                    name += d;
                }
                --i;
            }
            names.append(name);
            continue;
        }
        if (c == '\'') {
            for (++i; i < sql.size(); ++i) {
                if (sql.at(i) != '\'') continue;
                if (i + 1 < sql.size() && sql.at(i + 1) == '\'') {
                    ++i;
                    continue;
                }
                break;
            }
        } else if (c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            for (++i; i < sql.size() && sql.at(i) != close; ++i) {
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth-- == 0) break;
        } else if (c == ',' && depth == 0) {
            entry = true;
        }
    }
    return names;
}

// The names of each entry of a table's text after `from`, as columnNames reads its first, with
// every further name in double quotes of the entry: an entry whose comma was lost (`"JOBNO"
// "FEDATE"`) holds two.
QVector<QVector<QByteArray>> columnEntries(QByteArrayView sql, qsizetype from)
{
    QVector<QVector<QByteArray>> entries;
    const QVector<QByteArray> first = columnNames(sql, from);
    // the entries' texts, cut at the commas of the top level
    QVector<QByteArrayView> texts;
    int depth = 0;
    qsizetype start = -1;
    for (qsizetype i = from; i < sql.size(); ++i) {
        const char c = sql.at(i);
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            for (++i; i < sql.size(); ++i) {
                if (sql.at(i) != close) continue;
                if (close != ']' && i + 1 < sql.size() && sql.at(i + 1) == close) {
                    ++i;
                    continue;
                }
                break;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth-- == 0) {
                if (start >= 0) texts.append(sql.sliced(start, i - start));
                break;
            }
        } else if (c == ',' && depth == 0) {
            if (start >= 0) texts.append(sql.sliced(start, i - start));
            start = i + 1;
        }
    }
    for (qsizetype e = 0; e < texts.size() && e < first.size(); ++e) {
        QVector<QByteArray> names{first.at(e)};
        const QByteArrayView text = texts.at(e);
        // the quoted names after the first word
        qsizetype i = 0;
        while (i < text.size() && text.at(i) == ' ') ++i;
        bool passedFirst = false;
        for (; i < text.size(); ++i) {
            if (text.at(i) != '"') {
                if (text.at(i) != ' ') passedFirst = passedFirst || i > 0;
                continue;
            }
            QByteArray name;
            for (++i; i < text.size(); ++i) {
                if (text.at(i) == '"') {
                    if (i + 1 < text.size() && text.at(i + 1) == '"') {
                        name += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                name += text.at(i);
            }
            if (passedFirst) names.append(name);
            passedFirst = true;
        }
        entries.append(names);
    }
    return entries;
}

// A key column of the engine's: "_rt_k" and its field's number.
bool keyColumnName(QByteArrayView name)
{
    if (name.size() < 6 || !name.startsWith("_rt_k")) return false;
    for (qsizetype i = 5; i < name.size(); ++i)
        if (name.at(i) < '0' || name.at(i) > '9') return false;
    return true;
}

// The text of each catalogue table as the engine makes it.
QByteArrayView catalogueText(QByteArrayView table)
{
    static const QVector<std::pair<QByteArray, QByteArray>> texts = [] {
        QVector<std::pair<QByteArray, QByteArray>> out;
        for (const QByteArray& statement : QByteArray(kCatalogueDdl).split(';')) {
            if (statement.isEmpty()) continue;
            const qsizetype open = statement.indexOf('(');
            out.append({statement.mid(13, open - 13), statement});
        }
        return out;
    }();
    for (const auto& [name, text] : texts)
        if (name == table) return text;
    return {};
}
}   // namespace

// Whether every catalogued field of m stands at its place among `names` (see seeTable).
bool fieldsAtTheirPlaces(const QVector<QByteArray>& names, const TableMeta& m)
{
    auto inOrder = [&](const QVector<const FieldMeta*>& fields) {
        qsizetype at = 0;
        for (const FieldMeta* f : fields) {
            while (at < names.size() && keyColumnName(names.at(at))) ++at;
            if (at == names.size() || !sameIdentifier(names.at(at), f->name.toUtf8())) return false;
            ++at;
        }
        return true;
    };
    QVector<const FieldMeta*> fields;
    fields.reserve(m.fields.size());
    for (const FieldMeta& f : m.fields) fields.append(&f);
    if (inOrder(fields)) return true;
    std::sort(fields.begin(), fields.end(), [](const FieldMeta* a, const FieldMeta* b) { return a->col < b->col; });
    return inOrder(fields);
}

QByteArray mendedTableText(QByteArrayView sql, const TableMeta& m, bool parses)
{
    QByteArray lead;
    SqlOut(lead) << "CREATE TABLE " << quote(m.name) << "(" << kRid << " INTEGER PRIMARY KEY";
    if (m.fields.isEmpty()) return {};
    // A text SQLite cannot read whose row id's text, or the comma after it, lost a byte or two
    // names its columns after the row id all the same, as the engine wrote it.
    QByteArray patched;
    if (!parses && sql.size() > lead.size()) {
        qsizetype differ = 0;
        for (qsizetype i = 0; i < lead.size(); ++i) differ += sql.at(i) != lead.at(i);
        if (differ <= 2) {
            patched = lead + sql.sliced(lead.size()).toByteArray();
            if (patched.at(lead.size()) != ')') patched[lead.size()] = ',';
            sql = patched;
        }
    }
    if (!sql.startsWith(lead) || (sql.size() > lead.size() && !QByteArrayView(",) ").contains(sql.at(lead.size()))))
        return {};
    QVector<QByteArray> places;
    for (const QVector<QByteArray>& entry : columnEntries(sql, lead.size()))
        for (const QByteArray& name : entry)
            if (!name.isEmpty()) places += name;   // an extra comma names no column
    if (parses && fieldsAtTheirPlaces(columnNames(sql, lead.size()), m)) return {};
    // the fields in the order the damaged names follow more: their numbers' or the catalogue's
    QVector<const FieldMeta*> ordinal, byCol;
    for (const FieldMeta& f : m.fields) ordinal.append(&f);
    byCol = ordinal;
    std::sort(byCol.begin(), byCol.end(), [](const FieldMeta* a, const FieldMeta* b) { return a->col < b->col; });
    auto following = [&](const QVector<const FieldMeta*>& fields) {
        int same = 0;
        qsizetype i = 0;
        for (const QByteArray& n : std::as_const(places)) {
            if (keyColumnName(n)) continue;
            if (i < fields.size() && sameIdentifier(n, fields.at(i)->name.toUtf8())) ++same;
            ++i;
        }
        return same;
    };
    const QVector<const FieldMeta*>& fields = following(byCol) >= following(ordinal) ? byCol : ordinal;
    QByteArray out = lead;
    qsizetype next = 0;
    for (const QByteArray& n : std::as_const(places)) {
        QString name = QString::fromUtf8(n);
        if (!keyColumnName(n) && next < fields.size()) name = fields.at(next++)->name;
        out += ", " + quote(name);
    }
    for (; next < fields.size(); ++next) out += ", " + quote(fields.at(next)->name);
    return out + ")";
}

namespace {
// Whether the file's own definitions of table t (`definitions`: type, name and text of its table,
// indexes and triggers) are those the engine makes from t.
bool madeFrom(const TableMeta& t, const QVector<std::array<QByteArray, 3>>& definitions, bool triggers)
{
    const QVector<TableMeta> one{t};
    DefinitionCheck check(one, triggers);
    for (const auto& [type, name, sql] : definitions) check.row(type, name, sql);
    return check.differs().isEmpty();
}

// The sizes the triggers hold a table's texts to, by the field's name quoted.
QHash<QByteArray, int> sizesHeld(const QVector<std::array<QByteArray, 3>>& definitions)
{
    QHash<QByteArray, int> sizes;
    for (const auto& [type, name, sql] : definitions) {
        if (type != "trigger") continue;
        for (qsizetype at = sql.indexOf(" WHEN length("); at >= 0; at = sql.indexOf(" WHEN length(", at + 1)) {
            const qsizetype open = at + 13, close = sql.indexOf(")>", open);
            if (close < 0) break;
            qsizetype end = close + 2;
            int size = 0;
            while (end < sql.size() && sql.at(end) >= '0' && sql.at(end) <= '9')
                size = size * 10 + (sql.at(end++) - '0');
            if (end > close + 2) sizes.insert(sql.mid(open, close - open), size);
        }
    }
    return sizes;
}
}   // namespace

bool madeGood(TableMeta& t, const QVector<std::array<QByteArray, 3>>& definitions, bool triggers, const TableMeta* program)
{
    if (madeFrom(t, definitions, triggers)) return false;
    QByteArray text;
    for (const auto& [type, name, sql] : definitions)
        if (type == "table") text = sql;
    QByteArray lead;
    SqlOut(lead) << "CREATE TABLE " << quote(t.name) << "(" << kRid << " INTEGER PRIMARY KEY";
    if (!text.startsWith(lead)) return false;
    auto known = [&](const QString& name) -> const FieldMeta* {
        if (!program) return nullptr;
        for (const FieldMeta& f : program->fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
        return nullptr;
    };
    QByteArray triggerTexts;
    for (const auto& [type, name, sql] : definitions)
        if (type == "trigger") triggerTexts += sql;
    // A name of the table's text that the catalogue's row at its place does not give: the row's
    // name lost when the program knows the text's and not the row's, or (no program's definition
    // of either) the triggers name the text's alone.
    QVector<QByteArray> names;
    for (const QByteArray& n : columnNames(text, lead.size()))
        if (!keyColumnName(n)) names.append(n);
    auto named = [&](TableMeta& c, bool byCol) {
        QVector<FieldMeta*> order;
        for (FieldMeta& f : c.fields) order.append(&f);
        if (byCol)
            std::stable_sort(order.begin(), order.end(),
                             [](const FieldMeta* a, const FieldMeta* b) { return a->col < b->col; });
        for (qsizetype i = 0; i < order.size() && i < names.size(); ++i) {
            FieldMeta& f = *order[i];
            const QString n = QString::fromUtf8(names[i]);
            if (sameIdentifier(names[i], f.name.toUtf8())) continue;
            const bool textsName = known(n) && !known(f.name);
            const bool triggersName = !known(n) && !known(f.name) && triggerTexts.contains(quote(n)) &&
                                      !triggerTexts.contains(quote(f.name));
            if (textsName || triggersName) f.name = n;
        }
    };
    // the kind and size the program gives a field it knows
    auto programs = [&](TableMeta& c) {
        for (FieldMeta& f : c.fields)
            if (const FieldMeta* p = known(f.name); p && (p->type != f.type || f.type == FieldType::Text)) {
                f.type = p->type;
                f.size = p->size;
            }
    };
    // the size the triggers hold a Text field's texts to
    const QHash<QByteArray, int> held = sizesHeld(definitions);
    auto sized = [&](TableMeta& c) {
        for (FieldMeta& f : c.fields)
            if (f.type == FieldType::Text)
                if (const auto it = held.constFind(quote(f.name)); it != held.constEnd()) f.size = it.value();
    };
    for (const bool byCol : {true, false})
        for (int with = 0; with < 4; ++with) {
            TableMeta c = t;
            named(c, byCol);
            if (with & 1) programs(c);
            if (with & 2) sized(c);
            if (madeFrom(c, definitions, triggers)) {
                t = std::move(c);
                return true;
            }
        }
    return false;
}

struct DefinitionCheck::Table {
    const TableMeta* meta = nullptr;
    bool seen = false;   // its definition was met, and tt made
    TriggerTable tt;
    int expected = 0, matched = 0;                        // its indexes' and triggers' definitions
    QVector<std::pair<QByteArray, QByteArray>> pending;   // name and SQL met before its own
};

DefinitionCheck::DefinitionCheck(const QVector<TableMeta>& tables, bool triggers) : triggers_(triggers)
{
    tables_.resize(std::size_t(tables.size()));
    for (int i = 0; i < tables.size(); ++i) {
        tables_[i].meta = &tables[i];
        byName_.insert(tables[i].name.toUtf8(), i);
        byId_.insert(tables[i].id, i);
    }
}

DefinitionCheck::~DefinitionCheck() = default;

void DefinitionCheck::row(sqlite3_stmt* s)
{
    auto column = [s](int i) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return QByteArrayView(text, text ? sqlite3_column_bytes(s, i) : 0);
    };
    row(column(0), column(1), column(2));
}

void DefinitionCheck::row(QByteArrayView type, QByteArrayView name, QByteArrayView sql)
{
    if (!differs_.isEmpty()) return;
    if (type == QByteArrayView("table")) {
        // the catalogue's own tables as the engine makes them: one bit in a default would count
        // every table made afterwards wrong
        if (triggers_ && name.startsWith("_rt_")) {
            const QByteArrayView made = catalogueText(name);
            if (!made.isEmpty() && sql != made) differs_ = QString::fromUtf8(name);
            return;
        }
        const auto it = byName_.constFind(QByteArray::fromRawData(name.data(), name.size()));
        if (it != byName_.constEnd()) seeTable(tables_[std::size_t(it.value())], sql);
        return;
    }
    if (!name.startsWith("_rt_") || name.size() < 7) return;
    // "_rt_x<table>_<index>", "_rt_u<table>_<index>", "_rt_<kind><table>"
    const bool index = type == QByteArrayView("index");
    qsizetype at = index ? 5 : 6;
    int id = 0;
    for (; at < name.size() && name.at(at) >= '0' && name.at(at) <= '9'; ++at) id = id * 10 + (name.at(at) - '0');
    const auto it = byId_.constFind(id);
    if (it == byId_.constEnd()) return;
    Table& t = tables_[std::size_t(it.value())];
    if (!t.seen) {
        t.pending.append({name.toByteArray(), sql.toByteArray()});
        return;
    }
    match(t, name, sql);
}

void DefinitionCheck::seeTable(Table& t, QByteArrayView sql)
{
    const TableMeta& m = *t.meta;
    t.seen = true;
    // The row id is the engine's row number, whatever fields follow it.
    QByteArray lead;
    SqlOut(lead) << "CREATE TABLE " << quote(m.name) << "(" << kRid << " INTEGER PRIMARY KEY";
    if (!sql.startsWith(lead) || (sql.size() > lead.size() && !QByteArrayView(",) ").contains(sql.at(lead.size())))) {
        differs_ = m.name;
        return;
    }
    // Every field's column at its place, in the order of their numbers (the order they were
    // added in), the key columns passed over and other tools' added columns after them: a name
    // that lost or gained a bit names no field, two names that traded places read each other's
    // values, a lost comma moves every value after it. Names compare as SQLite's do, in either
    // case (another tool's RENAME COLUMN "NAME" TO "name" is the same column).
    // A table the engine made has its fields in the order of their numbers; one a repair rebuilt,
    // in the order of their places in the table (the catalogue's order).
    if (!fieldsAtTheirPlaces(columnNames(sql, lead.size()), m)) {
        differs_ = m.name;
        return;
    }
    // The key columns the table holds, as its definition names them.
    QVector<int> keyed;
    for (qsizetype at = sql.indexOf("\"_rt_k"); at >= 0; at = sql.indexOf("\"_rt_k", at + 1)) {
        qsizetype i = at + 6;
        int col = 0;
        while (i < sql.size() && sql.at(i) >= '0' && sql.at(i) <= '9') col = col * 10 + (sql.at(i++) - '0');
        if (i > at + 6 && i < sql.size() && sql.at(i) == '"') keyed.append(col);
    }
    t.tt = triggerTable(m, keyed);
    for (const IndexMeta& ix : m.indexes) t.expected += ix.unique || ix.primary ? 2 : 1;
    if (triggers_)
        for (const TriggerKind& k : kTriggerKinds) t.expected += k.present(t.tt) ? 1 : 0;
    for (const auto& [name, text] : std::exchange(t.pending, {})) match(t, name, text);
}

void DefinitionCheck::match(Table& t, QByteArrayView name, QByteArrayView sql)
{
    if (!differs_.isEmpty()) return;
    SqlOut o(sql);
    const char kind = name.at(4);
    if ((kind == 'x' || kind == 'u') && name.size() > 5 && name.at(5) >= '0' && name.at(5) <= '9') {
        const qsizetype under = name.lastIndexOf('_');
        const int index = name.sliced(under + 1).toByteArray().toInt();
        for (const IndexMeta& ix : t.meta->indexes) {
            if (ix.id != index) continue;
            if (kind == 'u' && !(ix.unique || ix.primary)) break;
            indexText(o, t.tt, ix, QByteArrayView(), kind == 'u');
            if (!o.matches()) differs_ = t.meta->name;
            ++t.matched;
            return;
        }
        return;   // an index of the engine's that the catalogue no longer names: the engine reads none
    }
    if (!triggers_) return;
    for (const TriggerKind& k : kTriggerKinds) {
        if (name.sliced(4, 2) != QByteArrayView(k.name)) continue;
        if (k.present(t.tt)) k.text(o, t.tt, QByteArrayView());
        if (!k.present(t.tt) || !o.matches()) differs_ = t.meta->name;
        ++t.matched;
        return;
    }
}

QString DefinitionCheck::differs()
{
    if (differs_.isEmpty())
        for (const Table& t : std::as_const(tables_))
            if (!t.seen || t.matched != t.expected) return t.meta->name;
    return differs_;
}

// ---------------------------------------------------------------- catalogue rows

// The catalogue's rows are written by these alone, for the definitions of a session (schema
// "d<slot>") as for a file the repair rebuilds ("main"), and read by the readers below.
QByteArray tableRowSql(const QByteArray& schema)
{
    return "INSERT INTO " + schema +
           "._rt_tables(id, name, nextcol, nextidx, lastrid) VALUES(?1,?2,?3,?4,?5) RETURNING id";
}
QByteArray fieldRowSql(const QByteArray& schema)
{
    return "INSERT INTO " + schema + "._rt_fields VALUES(?,?,?,?,?,?,?,?)";
}
QByteArray indexRowSql(const QByteArray& schema)
{
    return "INSERT INTO " + schema + "._rt_indexes VALUES(?,?,?,?,?,?)";
}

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
bool catalogueRows(sqlite3* db, const QByteArray& sql, int table, Reading how,
                   const std::function<void(sqlite3_stmt*)>& row)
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
}   // namespace

bool readFields(sqlite3* db, TableMeta& t, Reading how)
{
    return catalogueRows(db, QByteArray("SELECT ") + kFieldColumns + " FROM _rt_fields WHERE tid=?1 ORDER BY ord, col",
                         t.id, how, [&](sqlite3_stmt* s) { t.fields.append(fieldRow(s, 0)); });
}

bool readIndexes(sqlite3* db, TableMeta& t, Reading how)
{
    return catalogueRows(db, QByteArray("SELECT ") + kIndexColumns + " FROM _rt_indexes WHERE tid=?1 ORDER BY idx",
                         t.id, how, [&](sqlite3_stmt* s) { t.indexes.append(indexRow(s, 0)); });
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

}   // namespace rt::db::detail
