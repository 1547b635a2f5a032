// Files of the engine's earlier layouts brought to the present one, each in place and as one
// transaction, on a connection of their own; and the present layout's keys and triggers made on
// such a connection (conversions and repairs).

#include "layouts.h"

#include "catalogue.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <functional>

namespace rt::db::detail {

namespace {
void tagsPrimary(sqlite3* db);
void keysAsRead(sqlite3* db);

// Ends a conversion: the file takes the format, its catalogue version moves on (so that every
// session reads the catalogue again), and the transaction commits. A file that takes the present
// layout takes its primary indexes first, and the present keys of its Singles and texts, from
// whichever layout it comes.
void finishConversion(sqlite3* db, const char* format)
{
    if (std::strcmp(format, kFormat) == 0) {
        tagsPrimary(db);
        keysAsRead(db);
    }
    const QByteArray sql = QByteArray("UPDATE _rt_meta SET v='") + format +
                           "' WHERE k='format';"
                           "UPDATE _rt_meta SET v=v+1 WHERE k='catver'; COMMIT;";
    execOn(db, sql.constData());
}

// Turns a file of the former layout (tables "t<id>" with columns "c<col>" under an order rule of
// the program's own, Null as minus infinity, dates as seconds) into the present one, in place
// and as one transaction. The former order rule is still needed to drop the former indexes.
int formerCollate(void*, int n1, const void* p1, int n2, const void* p2)
{
    auto a = static_cast<const unsigned char*>(p1);
    auto b = static_cast<const unsigned char*>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    for (int i = 0; i < n1 && i < n2; ++i) {
        unsigned char ca = a[i], cb = b[i];
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
}

}   // namespace

// The key columns and indexes of a table as the present layout has them, without triggers.
void buildKeys(sqlite3* db, const TableMeta& meta, std::int64_t* leftOut)
{
    QVector<int> keyed;
    for (const IndexMeta& ix : meta.indexes) {
        for (int c : ix.cols) {
            const FieldMeta* f = meta.fieldByCol(c);
            if (!f || keyed.contains(c)) continue;
            keyed.append(c);
            execOn(db, keyColumnDdl("main", meta.name, c, f->name, f->type, false).constData());
        }
        if (leftOut && (ix.unique || ix.primary) && !ix.cols.isEmpty()) {
            // Rows rebuilt from a damaged file may repeat a unique key (a damaged key, a row read
            // twice): the first in row order stays, the others are left out. A key with a Null in
            // it repeats none, as the index that refuses equal keys has it.
            const QByteArray t = qualified("main", meta.name);
            QByteArray same;
            for (int c : ix.cols) {
                const FieldMeta* f = meta.fieldByCol(c);
                same += (same.isEmpty() ? "" : " AND ") + ("b." + keyColumn(c) + "=a." + keyColumn(c));
                if (f) same += " AND a." + quote(f->name) + " IS NOT NULL";
            }
            execOn(db, ("DELETE FROM " + t + " AS a WHERE EXISTS (SELECT 1 FROM " + t + " AS b WHERE " +
                        QByteArray("b.") + kRid + "<" + QByteArray("a.") + kRid + " AND " + same + ")")
                           .constData());
            *leftOut += sqlite3_changes(db);
        }
        execOn(db, indexDdl("main", meta, ix).constData());
    }
}

namespace {

// The key columns table `table` of the file has, on a connection of its own.
QVector<int> keyColumnsOf(sqlite3* db, const QString& table)
{
    const QByteArray sql = keyColumnsSql("main"), n = table.toUtf8();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
    sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    QVector<int> cols;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) cols.append(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) fail(db, rc);
    return cols;
}

}   // namespace

// The triggers of a table for other tools' writes, on a connection of its own.
void makeTriggers(sqlite3* db, const TableMeta& t)
{
    execOn(db, tableTriggers("main", t, keyColumnsOf(db, t.name)).constData());
}

namespace {

// Every trigger of the engine's in the file made again as the present layout has them, on a
// connection of its own: whatever an earlier layout had (triggers of each order key, count
// triggers of their own) goes first.
void remakeTriggers(sqlite3* db, const QVector<TableMeta>& tables)
{
    QByteArray drop;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_schema WHERE type='trigger' AND name LIKE '\\_rt\\_%' ESCAPE '\\'", -1, &s, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        drop += "DROP TRIGGER " + quote(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))) +
                ";";
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) fail(db, rc);
    if (!drop.isEmpty()) execOn(db, drop.constData());
    for (const TableMeta& t : tables) makeTriggers(db, t);
}

void untypedToPresent(sqlite3* db);

void convertFormer(sqlite3* db, const QString& path)
{
    sqlite3_create_collation_v2(db, "RTNOCASE", SQLITE_UTF8, nullptr, formerCollate, nullptr);
    execOn(db, "BEGIN IMMEDIATE");
    try {
        if (scalar(db, "SELECT v FROM _rt_meta WHERE k='format'") != kFormerFormat) {
            execOn(db, "ROLLBACK");   // converted by someone else meanwhile
            return;
        }
        const QVector<TableMeta> tables = readCatalogue(db, Reading::Strict);
        for (const TableMeta& t : tables)
            execOn(db, ("ALTER TABLE t" + num(t.id) + " RENAME TO _rt_former" + num(t.id)).constData());
        for (const TableMeta& t : tables) {
            const QByteArray old = "_rt_former" + num(t.id);
            QByteArray ddl = tableDdl(quote(t.name));
            QByteArray cols = kRid, values = "rid";
            for (const FieldMeta& f : t.fields) {
                const QByteArray c = "c" + num(f.col);
                const QByteArray q = quote(f.name);
                ddl += "," + q;
                cols += "," + q;
                QByteArray v = "CASE WHEN " + c + "=-9e999 THEN NULL ELSE " + c + " END";
                if (f.type == FieldType::Date)
                    v = "CASE WHEN typeof(" + c + ")<>'integer' THEN NULL WHEN " + c +
                        " % 86400 = 0 THEN date(" + c + "-2209161600,'unixepoch') ELSE datetime(" + c +
                        "-2209161600,'unixepoch') END";
                values += "," + v;
            }
            execOn(db, (ddl + ")").constData());
            execOn(db, ("INSERT INTO " + quote(t.name) + "(" + cols + ") SELECT " + values + " FROM " + old +
                        " ORDER BY rid")
                           .constData());
            execOn(db, ("DROP TABLE " + old).constData());
        }
        // Row counts and indexes as the present layout keeps them.
        for (const TableMeta& t : tables) buildKeys(db, t);
        remakeTriggers(db, tables);
        execOn(db, "CREATE TABLE _rt_former AS SELECT id, name, nrows, nextcol, nextidx, lastrid FROM _rt_tables;"
                   "DROP TABLE _rt_tables;"
                   "CREATE TABLE _rt_tables(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                   " nrows INTEGER NOT NULL DEFAULT 0, nextcol INTEGER NOT NULL DEFAULT 1,"
                   " nextidx INTEGER NOT NULL DEFAULT 1, lastrid INTEGER NOT NULL DEFAULT 0);"
                   "INSERT INTO _rt_tables SELECT * FROM _rt_former; DROP TABLE _rt_former;");
        untypedToPresent(db);
        finishConversion(db, kFormat);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    (void)path;
}

// Turns a file whose tables number their rows through AUTOINCREMENT, and whose triggers the
// engine's own writes fired, into the present layout, in place and as one transaction: the
// highest row number given moves into _rt_tables.lastrid, the triggers are replaced, and
// AUTOINCREMENT leaves the table definitions (it changes nothing in the stored rows, so only the
// definition text changes; a table whose text is not the engine's own keeps it, and works).
void convertCounted(sqlite3* db)
{
    execOn(db, "BEGIN IMMEDIATE");
    try {
        if (scalar(db, "SELECT v FROM _rt_meta WHERE k='format'") != kCountedFormat) {
            execOn(db, "ROLLBACK");   // converted by someone else meanwhile
            return;
        }
        execOn(db, "ALTER TABLE _rt_tables ADD COLUMN lastrid INTEGER NOT NULL DEFAULT 0");
        sqlite3_stmt* s = nullptr;
        QVector<std::pair<QByteArray, QByteArray>> definitions;   // name, definition without AUTOINCREMENT
        const QVector<TableMeta> tables = readCatalogue(db, Reading::Strict);
        for (const TableMeta& t : tables) {
            const int id = t.id;
            const QByteArray tn = quote(t.name);
            const QByteArray n = t.name.toUtf8();
            // order keys: generated columns become columns of their own
            for (const IndexMeta& ix : t.indexes)
                execOn(db, ("DROP INDEX IF EXISTS " + indexName(id, ix.id) + "; DROP INDEX IF EXISTS " +
                            uniqueName(id, ix.id))
                               .constData());
            QVector<QByteArray> generated;
            sqlite3_prepare_v2(
                db,
                "SELECT name FROM pragma_table_xinfo(?) WHERE hidden IN (2, 3) AND name LIKE '\\_rt\\_k%' ESCAPE '\\'",
                -1, &s, nullptr);
            sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW)
                generated.append(quote(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))));
            sqlite3_finalize(s);
            for (const QByteArray& g : generated) execOn(db, ("ALTER TABLE " + tn + " DROP COLUMN " + g).constData());
            buildKeys(db, t);
            sqlite3_prepare_v2(db,
                               ("UPDATE _rt_tables SET lastrid=max(coalesce((SELECT seq FROM sqlite_sequence WHERE "
                                "name=?1),0), coalesce((SELECT max(" +
                                QByteArray(kRid) + ") FROM " + tn +
                                "),0)) WHERE id=?2")
                                   .constData(),
                               -1, &s, nullptr);
            sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 2, id);
            const int rc = sqlite3_step(s);
            sqlite3_finalize(s);
            if (rc != SQLITE_DONE) fail(db, rc);
            // the definition's text last, after every change above rewrote it
            const QByteArray counted = tableDdl(tn) + " AUTOINCREMENT";
            sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE type='table' AND name=?", -1, &s, nullptr);
            sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) {
                const QByteArray sql(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                     sqlite3_column_bytes(s, 0));
                if (sql.startsWith(counted)) definitions.append({n, tableDdl(tn) + sql.mid(counted.size())});
            }
            sqlite3_finalize(s);
        }
        remakeTriggers(db, tables);
        if (!definitions.isEmpty()) {
            // The way SQLite documents for definition changes that leave the stored rows as they
            // are: the new text, and a new schema version so that every connection reads it.
            const QByteArray version = scalar(db, "PRAGMA schema_version");
            execOn(db, "PRAGMA writable_schema=ON");
            for (const auto& [name, sql] : definitions) {
                sqlite3_prepare_v2(db, "UPDATE sqlite_schema SET sql=?1 WHERE type='table' AND name=?2", -1, &s, nullptr);
                sqlite3_bind_text(s, 1, sql.constData(), int(sql.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                int rc = sqlite3_step(s);
                sqlite3_finalize(s);
                if (rc != SQLITE_DONE) fail(db, rc);
                sqlite3_prepare_v2(db, "DELETE FROM sqlite_sequence WHERE name=?", -1, &s, nullptr);
                sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                rc = sqlite3_step(s);
                sqlite3_finalize(s);
                if (rc != SQLITE_DONE) fail(db, rc);
            }
            execOn(db, ("PRAGMA schema_version=" + num(version.toLongLong() + 1)).constData());
            execOn(db, "PRAGMA writable_schema=OFF");
        }
        untypedToPresent(db);
        finishConversion(db, kFormat);
    } catch (...) {
        sqlite3_exec(db, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}   // namespace

// The columns of a table as the file has them, quoted, on a connection of its own.
QSet<QByteArray> quotedColumns(sqlite3* db, const QString& table)
{
    const QByteArray n = table.toUtf8();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_xinfo(?)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    QSet<QByteArray> columns;
    while (sqlite3_step(s) == SQLITE_ROW)
        columns.insert(quote(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))));
    sqlite3_finalize(s);
    return columns;
}

// The stored form of a Single as the engine writes it now (see singleDecimal), for the conversion.
void singleDecimalFunction(sqlite3_context* c, int, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_FLOAT)
        sqlite3_result_double(c, singleDecimal(float(sqlite3_value_double(v[0]))));
    else sqlite3_result_value(c, v[0]);
}

namespace {

// One step of converting a file of an earlier layout, in place and as one transaction: from the
// layout `from` (unless someone else converted it meanwhile) to the layout `to`.
void convertStep(sqlite3* db, const char* from, const char* to, const std::function<void()>& body)
{
    execOn(db, "BEGIN IMMEDIATE");
    try {
        if (scalar(db, "SELECT v FROM _rt_meta WHERE k='format'") != from) {
            execOn(db, "ROLLBACK");   // converted by someone else meanwhile
            return;
        }
        body();
        finishConversion(db, to);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Turns a file whose order keys of numeric fields took another tool's text as text, and whose
// Singles were stored widened to the Double nearest them, into the present layout: Singles are
// stored as their shortest decimal, and the keys and triggers of numeric fields are made again.
// The triggers made are the present layout's, so the file takes the present label in the same
// transaction: no file ever claims a layout whose triggers it does not have.
void untypedToPresent(sqlite3* db)
{
    sqlite3_create_function_v2(db, "_rt_single", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               singleDecimalFunction, nullptr, nullptr, nullptr);
    {
        const QVector<TableMeta> tables = readCatalogue(db, Reading::Strict);
        for (const TableMeta& t : tables) {
            const QByteArray tn = quote(t.name);
            const QSet<QByteArray> columns = quotedColumns(db, t.name);
            for (const FieldMeta& f : t.fields) {
                const QByteArray q = quote(f.name);
                if (f.type == FieldType::Single && columns.contains(q))
                    execOn(db, ("UPDATE " + tn + " SET " + q + "=_rt_single(" + q + ") WHERE typeof(" + q + ")='real'")
                                   .constData());
                if (numericType(f.type) && columns.contains(keyColumn(f.col)))
                    execOn(db, keyColumnDdl("main", t.name, f.col, f.name, f.type, true).constData());
            }
        }
        remakeTriggers(db, tables);
    }
}

void convertUntyped(sqlite3* db)
{
    convertStep(db, kUntypedFormat, kFormat, [db] { untypedToPresent(db); });
}

// The earlier layouts that differ from the present one in their triggers alone (store_p.h says what
// each lacked): converted by making the triggers again (and the tag identity indexes primary,
// finishConversion); rows stay as they are (a number beyond its kind in them is refused when read,
// a key another tool emptied stays empty until the row has its key again).
constexpr const char* kTriggerLayouts[] = {kUncheckedFormat, kPerKeyFormat, kTextNumbersFormat, kUnboundedFormat,
                                           kUniqueTagsFormat, kUnrangedFormat, kNarrowDatesFormat,
                                           kUnsizedTextsFormat, kUnnamedKindsFormat, kTextDoublesFormat,
                                           kUnroundedKeysFormat};

bool triggerLayout(const QByteArray& format)
{
    return std::any_of(std::begin(kTriggerLayouts), std::end(kTriggerLayouts),
                       [&](const char* f) { return format == f; });
}

void convertTriggerLayout(sqlite3* db, const QByteArray& format)
{
    convertStep(db, format.constData(), kFormat, [db] { remakeTriggers(db, readCatalogue(db, Reading::Strict)); });
}

// The tag identity indexes of the program's tables, each the one key of its table that every row
// is known by (the equipment's usage lines, an invoice's lines, the period's figures name it):
// the program's table definitions mark them primary (schema/), and a file made before they did
// takes the mark at its conversion, so other tools can no longer empty them. A table of this name
// whose index is not that unique index of that one field, or that has a primary index already,
// is left as it is.
struct TagIndex {
    const char* table;
    const char* index;
    const char* field;
};
constexpr TagIndex kTagIndexes[] = {
    {"EQUIPMENT", "EQTAG", "EQTAG"},
    {"PELIST", "PETAG", "PETAG"},
    {"RGTROIADDENDUM", "ROINTAG", "ROINTAG"},
    {"RGTRAADDENDUM", "RANTAG", "RANTAG"},
    {"RGTRAIDLIST", "RGTRAIDTAG", "RGTRAIDTAG"},
    {"RGTREMTEXT", "REMTAG", "REMTAG"},
};

// The tag identity indexes of the file made primary, and the triggers of their tables made again
// (they take the refusal of a Null and an empty key), on a connection of its own.
void tagsPrimary(sqlite3* db)
{
    const QVector<TableMeta> tables = readCatalogue(db, Reading::Strict);
    QByteArray sql;
    QVector<const TableMeta*> changed;
    for (const TableMeta& t : tables) {
        for (const TagIndex& tag : kTagIndexes) {
            if (t.name.compare(QLatin1String(tag.table), Qt::CaseInsensitive) != 0) continue;
            const IndexMeta* ix = t.index(QLatin1String(tag.index));
            const FieldMeta* f = t.field(QLatin1String(tag.field));
            const bool hasPrimary = std::any_of(t.indexes.begin(), t.indexes.end(),
                                                [](const IndexMeta& i) { return i.primary; });
            if (!ix || !f || !ix->unique || hasPrimary || ix->cols != QVector<int>{f->col}) continue;
            sql += "UPDATE _rt_indexes SET prim=1 WHERE tid=" + num(t.id) + " AND idx=" + num(ix->id) + ";";
            for (const char* kind : {"ni", "nu", "pi", "pu", "ti", "tu", "td"})
                sql += "DROP TRIGGER IF EXISTS \"_rt_" + QByteArray(kind) + num(t.id) + "\";";
            changed.append(&t);
        }
    }
    if (sql.isEmpty()) return;
    execOn(db, sql.constData());
    const QVector<TableMeta> now = readCatalogue(db, Reading::Strict);
    for (const TableMeta* t : changed)
        for (const TableMeta& n : now)
            if (n.id == t->id) makeTriggers(db, n);
}

// The keys whose rule the present layout changed, made again as the engine reads and keys the
// values (keyAsRead) where they differ: every Single's (the engine's own were its shortest decimal,
// another tool's the number as given) and a number's in a Text or Memo field (keyed as a number
// by the triggers before). A row whose new key a unique index holds already keeps the key it had
// (the change goes through for every other row; the repair leaves such a repeated key out).
void keysAsRead(sqlite3* db)
{
    for (const TableMeta& t : readCatalogue(db, Reading::Strict)) {
        const QVector<int> keyed = keyColumnsOf(db, t.name);
        QByteArray sql;
        for (const FieldMeta& f : t.fields) {
            if (!keyed.contains(f.col)) continue;
            if (f.type != FieldType::Single && f.type != FieldType::Text && f.type != FieldType::Memo) continue;
            const QByteArray q = quote(f.name), k = keyColumn(f.col), key = keyAsRead(q, f.type);
            // a text's key changes only where it holds a number; a Single's wherever it holds one
            const QByteArray which = f.type == FieldType::Single ? q + " IS NOT NULL"
                                                                 : "typeof(" + q + ") IN ('integer','real')";
            sql += "UPDATE OR IGNORE " + quote(t.name) + " SET " + k + "=" + key + " WHERE " + which + " AND " + k +
                   " IS NOT " + key + ";";
        }
        if (!sql.isEmpty()) execOn(db, sql.constData());
    }
}

// Whether a table of the file keys a Single: the engine's own keys of a Single changed with the
// present layout, so an unconverted file would not find such a row by its exact key.
bool keysASingle(sqlite3* db)
{
    for (const TableMeta& t : readCatalogue(db, Reading::Strict))
        for (const IndexMeta& ix : t.indexes)
            for (int c : ix.cols)
                if (const FieldMeta* f = t.fieldByCol(c); f && f->type == FieldType::Single) return true;
    return false;
}

}   // namespace

bool earlierFormat(const QByteArray& format)
{
    return format == kFormerFormat || format == kCountedFormat || format == kUntypedFormat || triggerLayout(format);
}

// The earlier layouts that can be read and written as they are: what they lack serves only other
// tools (a refusal of what is no number, fewer triggers, numbers and Null from a text, the bounds
// of numbers and of primary keys, the primary mark of the tag indexes, the bounds of numbers given
// as numbers and the check of dates), so a file that cannot be converted at its open (a read-only
// file or folder, another user's write lock, a full disk, damage) opens so.
bool readsAsItIs(const QByteArray& format)
{
    return triggerLayout(format);
}

// The layouts a compaction or a repair reads as they are (the oldest is read only once converted).
bool copiedFormat(const QByteArray& format)
{
    return format == kFormat || (earlierFormat(format) && format != kFormerFormat);
}

// Brings a file of an earlier layout to the present one on a connection of its own; answers the
// format it has now.
QByteArray convertEarlier(sqlite3* db, QByteArray format, const QString& path)
{
    if (format == kFormerFormat) convertFormer(db, path);
    else if (format == kCountedFormat) convertCounted(db);
    if (format != kFormat) format = scalar(db, "SELECT v FROM _rt_meta WHERE k='format'");
    if (format == kUntypedFormat) {
        convertUntyped(db);
        format = scalar(db, "SELECT v FROM _rt_meta WHERE k='format'");
    }
    if (triggerLayout(format)) {
        convertTriggerLayout(db, format);
        format = scalar(db, "SELECT v FROM _rt_meta WHERE k='format'");
    }
    return format;
}

namespace {

// How long the conversion at an open waits for another user's write lock on a file that can be
// read without it: the file opens as it is meanwhile.
constexpr int kConvertWaitMs = 100;

}   // namespace

// Converts a file of an earlier layout when a session opens it, on a connection of its own. A
// file of the layouts before that can be read and written as they are (see readsAsItIs) opens
// unconverted where it cannot be written now, and is converted by the next session that can
// write it. Damage met on the way is named and marked as all damage is.
void convertOnOpen(const QString& path, Store::FileId id, const QByteArray& format)
{
    bool asItIs = readsAsItIs(format);
    sqlite3* own = openConnection(path, SQLITE_OPEN_READWRITE);
    Closer c{own};
    // a file whose Singles an index keys cannot be sought as it is (see keysAsRead); a catalogue
    // that does not read leaves it to the conversion to say so
    if (asItIs) {
        try {
            asItIs = !keysASingle(own);
        } catch (const Error&) {
        }
    }
    if (asItIs) sqlite3_busy_timeout(own, kConvertWaitMs);
    try {
        convertEarlier(own, format, path);
    } catch (const Error& e) {
        switch (e.number) {
        case errc::Corrupt:
            throw Error(errc::Corrupt,
                        markDamaged(path, id,
                                    e.description.startsWith(kDamagedLead) ? e.description.mid(kDamagedLead.size())
                                                                           : e.description));
        case errc::ReadOnly:
        case errc::CannotOpenFile:
        case errc::DiskFull:
        case errc::CouldNotUpdate:
            if (asItIs) return;
            if (e.number == errc::CouldNotUpdate)
                throw Error(e.number,
                            QStringLiteral("Could not open '%1': another user is saving changes to it. Try again in a "
                                           "moment.")
                                .arg(path));
            throw Error(e.number,
                        QStringLiteral("Cannot open '%1': it was made by an earlier version of the program and is "
                                       "converted once when opened, which needs the file and its folder to be "
                                       "writable. %2")
                            .arg(path, e.description));
        default:
            throw;
        }
    }
}

}   // namespace rt::db::detail
