/*
 * Turns a folder of text files into the list of databases, tables, fields and indexes that the
 * builder creates files from. Catalog::load reads DATABASES.txt first, since each subfolder must
 * bear the name of a database listed there, then parses one file per table. A table that opens
 * with FROM waits until its source has been parsed, DERIVED.txt then copies tables between
 * databases, and a final sort fixes the order. Input that breaks a rule ends the load with a
 * SchemaError, so no half-read catalogue is returned. The lookups ignore case and answer null or
 * an empty list for an unknown name.
 */
#include "catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace rt::schema {

using rt::db::FieldType;

namespace {

// One type as the table files spell it; size 0 marks a type that has no fixed size.
struct TypeEntry {
    const char* name;
    FieldType type;
    int size;
};

// typeFromName, typeName and fixedSize all search this table, so a type added here is at once
// accepted in FIELD lines.
constexpr TypeEntry kTypes[] = {
    {"Boolean", FieldType::Boolean, 1},
    {"Byte", FieldType::Byte, 1},
    {"Integer", FieldType::Integer, 2},
    {"Long", FieldType::Long, 4},
    {"Currency", FieldType::Currency, 8},
    {"Single", FieldType::Single, 4},
    {"Double", FieldType::Double, 8},
    {"Date", FieldType::Date, 8},
    {"Text", FieldType::Text, 0},
    {"Binary", FieldType::Binary, 0},
    {"Memo", FieldType::Memo, 0},
    {"Guid", FieldType::Guid, 16},
};

// The engine's own limit for a text field.
constexpr int kMaxTextSize = 255;
constexpr int kMaxNameLength = 64;

// parseDatabases reads the columns by position, c[0] to c[7] in this order, so a change here needs
// the same change there.
const QStringList kColumns = {"DBNAME", "PATHCODE", "Modules", "Optional",
                              "ONLYONCE", "FILLLOC", "ALTDBNAME", "DBDESC"};
// Compared with the result of upper(), so the entries must stay in capitals.
const QStringList kPathCodes = {"DBPATHS", "CVLUSER", "DEFAULT", "BQYPATH",
                                "QOLPPATH", "DRAVPATH", "NETPATH"};

// A letter first, then letters, digits or underscores, ASCII only; an empty name fails, and so
// does one of 65 characters.
bool validName(const QString& name)
{
    static const QRegularExpression re("^[A-Za-z][A-Za-z0-9_]*$");
    return name.size() <= kMaxNameLength && re.match(name).hasMatch();
}

// The form in which database names are compared: " cvldef" and "CVLDEF" count as the same.
QString upper(const QString& s) { return s.trimmed().toUpper(); }

// The lines of a file with their numbers, comment and blank lines left out.
QList<std::pair<int, QString>> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw SchemaError(path, 0, "cannot be read");
    const QString text = QString::fromUtf8(f.readAll());
    QList<std::pair<int, QString>> out;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith('#')) continue;
        out.append({i + 1, t});
    }
    return out;
}

// Answers whether the word was understood; when it was not, *out keeps its old value and the
// caller reports the error.
bool parseYesNo(const QString& s, bool* out)
{
    const QString u = upper(s);
    if (u == "YES" || u == "TRUE") {
        *out = true;
        return true;
    }
    if (u == "NO" || u == "FALSE") {
        *out = false;
        return true;
    }
    return false;
}

// Keeps the rows in file order, which databaseOrder later uses to sort the tables.
QList<DatabaseSpec> parseDatabases(const QString& path)
{
    const auto lines = readLines(path);
    if (lines.isEmpty()) throw SchemaError(path, 0, "has no header line");
    auto columns = [](const QString& line) {
        // Empty columns are kept, so a row with an empty DBDESC still needs its seventh "|" to
        // reach eight columns.
        QStringList cols = line.split('|');
        for (QString& c : cols) c = c.trimmed();
        return cols;
    };
    const QStringList header = columns(lines.first().second);
    // The sizes are compared first because std::equal takes its length from the header alone and
    // would run past the end of kColumns on a longer one.
    if (header.size() != kColumns.size() ||
        !std::equal(header.begin(), header.end(), kColumns.begin(),
                    [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }))
        throw SchemaError(path, lines.first().first, "the header must read: " + kColumns.join(" | "));

    QList<DatabaseSpec> out;
    QSet<QString> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto& [no, line] = lines[i];
        const QStringList c = columns(line);
        if (c.size() != kColumns.size())
            throw SchemaError(path, no,
                              QString("expected %1 columns separated by \"|\", found %2")
                                  .arg(QString::number(kColumns.size()), QString::number(c.size())));
        DatabaseSpec d;
        d.dbName = c[0];
        if (!validName(d.dbName)) throw SchemaError(path, no, "bad database name \"" + c[0] + "\"");
        if (seen.contains(upper(d.dbName)))
            throw SchemaError(path, no, "database " + d.dbName + " is listed twice");
        seen.insert(upper(d.dbName));
        d.pathCode = c[1];
        if (!kPathCodes.contains(upper(d.pathCode)))
            throw SchemaError(path, no, "unknown path code \"" + c[1] + "\"");
        d.modules = c[2];
        if (d.modules.isEmpty()) throw SchemaError(path, no, "Modules is empty");
        if (!parseYesNo(c[3], &d.optional))
            throw SchemaError(path, no, "Optional must be Yes or No, not \"" + c[3] + "\"");
        if (!parseYesNo(c[4], &d.onlyOnce))
            throw SchemaError(path, no, "ONLYONCE must be Yes or No, not \"" + c[4] + "\"");
        // The last three columns are taken unchecked and may be empty.
        d.fillLoc = c[5];
        d.altDbName = c[6];
        d.desc = c[7];
        out.append(d);
    }
    return out;
}

// Any run of spaces or tabs separates words. The lines come trimmed and non-empty from readLines,
// so a split has a non-empty w[0].
const QRegularExpression& blanks()
{
    static const QRegularExpression ws("\\s+");
    return ws;
}

// The source a table file derives from: its first line "FROM <database> [<table>]" (the table
// defaults to the file's own name). Nothing for a file that defines its table alone.
struct Derivation {
    QString path;
    QString dbName;
    QString tableName;
    // Kept so that load can still name the FROM line when the source turns out not to exist.
    int line = 0;
    QString fromDb;
    QString fromTable;
};

// Looks at the first content line only and does not check that the source exists; load does that.
// In Cost.txt, "FROM JOBS" means table Cost of JOBS, while "FROM JOBS Base" means table Base. An
// empty file is no derivation, so parseTable gets it and reports that it defines no field.
std::optional<Derivation> derivationOf(const QString& path, const QString& dbName, const QString& tableName)
{
    const auto lines = readLines(path);
    if (lines.isEmpty()) return std::nullopt;
    const auto& [no, line] = lines.first();
    const QStringList w = line.split(blanks());
    if (w[0].toUpper() != "FROM") return std::nullopt;
    if (w.size() < 2 || w.size() > 3) throw SchemaError(path, no, "FROM needs a database and at most a table");
    return Derivation{path, dbName, tableName, no, w[1], w.size() == 3 ? w[2] : tableName};
}

// A table file: its own fields and indexes, or those of `base` (its FROM) followed by the
// additions the file names.
TableSpec parseTable(const QString& path, const QString& dbName, const QString& tableName,
                     const TableSpec* base = nullptr)
{
    TableSpec t;
    t.dbName = dbName;
    t.name = tableName;
    QSet<QString> fieldNames, indexNames;
    if (base) {
        t.fields = base->fields;
        t.indexes = base->indexes;
        // The inherited names count as taken, so a derived file can add fields and indexes but not
        // redefine them.
        for (const FieldSpec& f : t.fields) fieldNames.insert(f.name.toUpper());
        for (const IndexSpec& i : t.indexes) indexNames.insert(i.name.toUpper());
    }
    // Set by the file's own indexes only: a derived table may add fields although it already holds
    // inherited indexes.
    bool ownIndex = false;
    bool first = true;
    for (const auto& [no, line] : readLines(path)) {
        const QStringList w = line.split(blanks());
        const QString kw = w[0].toUpper();
        // The exchange stands first so that it runs on each line; behind the keyword test it would
        // be skipped, and a FROM further down could pass for the first line.
        const bool fromLine = std::exchange(first, false) && base && kw == "FROM";
        if (fromLine) continue;
        if (kw == "FROM") throw SchemaError(path, no, "FROM must be the first line");
        if (kw == "FIELD") {
            if (ownIndex) throw SchemaError(path, no, "FIELD after INDEX");
            if (w.size() < 3) throw SchemaError(path, no, "FIELD needs a name and a type");
            FieldSpec f;
            f.name = w[1];
            if (!validName(f.name)) throw SchemaError(path, no, "bad field name \"" + w[1] + "\"");
            if (fieldNames.contains(f.name.toUpper()))
                throw SchemaError(path, no, "field " + f.name + " is defined twice");
            const auto type = typeFromName(w[2]);
            if (!type) throw SchemaError(path, no, "unknown type \"" + w[2] + "\"");
            f.type = *type;
            // "FIELD Name Text 30" has four words and takes its size from the last; "FIELD Count
            // Long" has three and gets size 4 from kTypes.
            if (f.type == FieldType::Text) {
                if (w.size() != 4) throw SchemaError(path, no, "a Text field needs its size");
                bool ok = false;
                f.size = w[3].toInt(&ok);
                if (!ok || f.size < 1 || f.size > kMaxTextSize)
                    throw SchemaError(
                        path, no,
                        QString("text size must be 1 to %1, not \"%2\"").arg(QString::number(kMaxTextSize), w[3]));
            } else {
                if (w.size() != 3)
                    throw SchemaError(path, no, "only a Text field takes a size");
                f.size = fixedSize(f.type);
            }
            // Positions start at 1 and go on after the inherited fields: with five fields in the
            // base, the first added one gets 6.
            f.opos = int(t.fields.size()) + 1;
            fieldNames.insert(f.name.toUpper());
            t.fields.append(f);
        } else if (kw == "INDEX" || kw == "UNIQUE" || kw == "PRIMARY") {
            if (w.size() < 3) throw SchemaError(path, no, kw + " needs a name and at least one key field");
            IndexSpec ix;
            ix.name = w[1];
            ix.primary = kw == "PRIMARY";
            ix.unique = kw == "UNIQUE" || ix.primary;
            // Inherited indexes count as well, so a table whose base has a PRIMARY index cannot
            // add another.
            if (ix.primary &&
                std::any_of(t.indexes.cbegin(), t.indexes.cend(), [](const IndexSpec& i) { return i.primary; }))
                throw SchemaError(path, no, "a table has one PRIMARY index at most");
            if (!validName(ix.name)) throw SchemaError(path, no, "bad index name \"" + w[1] + "\"");
            if (indexNames.contains(ix.name.toUpper()))
                throw SchemaError(path, no, "index " + ix.name + " is defined twice");
            for (qsizetype k = 2; k < w.size(); ++k) {
                // Keys are looked up among the fields read so far, inherited ones included, which
                // is why fields must come before the file's own indexes.
                const FieldSpec* f = t.field(w[k]);
                if (!f)
                    throw SchemaError(path, no, "index key " + w[k] + " names no field of " + tableName);
                if (ix.keys.contains(f->name, Qt::CaseInsensitive))
                    throw SchemaError(path, no, "index key " + w[k] + " is given twice");
                // Stores the field's own spelling, not the one on the index line, so the key
                // matches the field name exactly.
                ix.keys.append(f->name);
            }
            indexNames.insert(ix.name.toUpper());
            t.indexes.append(ix);
            ownIndex = true;
        } else {
            throw SchemaError(path, no, "expected FIELD or INDEX, found \"" + w[0] + "\"");
        }
    }
    if (t.fields.isEmpty()) throw SchemaError(path, 0, "defines no field");
    return t;
}

}   // namespace

SchemaError::SchemaError(const QString& file, int line, const QString& message)
    : std::runtime_error(QString("%1:%2: %3").arg(file, QString::number(line), message).toStdString()),
      file_(file), line_(line), message_(message)
{
}

// A type that kTypes does not list comes out as its number.
QString typeName(FieldType type)
{
    for (const auto& e : kTypes)
        if (e.type == type) return QString::fromLatin1(e.name);
    return QString::number(int(type));
}

std::optional<FieldType> typeFromName(const QString& name)
{
    for (const auto& e : kTypes)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.type;
    return std::nullopt;
}

// Answers 0 for Text, Binary and Memo, and also for a type that kTypes does not list.
int fixedSize(FieldType type)
{
    for (const auto& e : kTypes)
        if (e.type == type) return e.size;
    return 0;
}

// The names are joined without a separator: keys JobNo and Item give "JobNoItem", which cannot be
// split back reliably.
QString IndexSpec::keyString() const { return keys.join(QString()); }

// The pointer leads into fields and may dangle once a field is added; null when no field has the
// name.
const FieldSpec* TableSpec::field(const QString& n) const
{
    for (const FieldSpec& f : fields)
        if (f.name.compare(n, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

const IndexSpec* TableSpec::index(const QString& n) const
{
    for (const IndexSpec& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// Modules "A" is required whatever Optional says. Otherwise the id is searched within the text, in
// exact case: "EP" includes "E" unless the database is optional. The empty id is ruled out because
// contains() would find it in any text.
bool DatabaseSpec::requiredFor(const QString& moduleId) const
{
    if (modules == "A") return true;
    return !optional && !moduleId.isEmpty() && modules.contains(moduleId);
}

Catalog Catalog::load(const QString& dir)
{
    Catalog c;
    const QDir root(dir);
    const QString dbFile = root.filePath("DATABASES.txt");
    if (!QFileInfo(dbFile).isFile()) throw SchemaError(dbFile, 0, "is missing");
    c.databases_ = parseDatabases(dbFile);

    QList<Derivation> derived;
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& folder : folders) {
        // The folder name may differ in case; db->dbName carries the spelling of DATABASES.txt
        // into the tables. The pointer stays valid because databases_ no longer changes.
        const DatabaseSpec* db = c.database(folder);
        if (!db) throw SchemaError(root.filePath(folder), 0, "names no database of DATABASES.txt");
        const QDir sub(root.filePath(folder));
        const QStringList files = sub.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        QSet<QString> names;
        for (const QString& file : files) {
            if (!file.endsWith(".txt", Qt::CaseInsensitive)) continue;
            const QString tableName = file.left(file.size() - 4);
            const QString path = sub.filePath(file);
            if (!validName(tableName)) throw SchemaError(path, 0, "bad table name \"" + tableName + "\"");
            // Needed where the file system tells case apart: Cost.txt and COST.txt would define
            // the same table.
            if (names.contains(tableName.toUpper()))
                throw SchemaError(path, 0, "table " + tableName + " is defined twice");
            names.insert(tableName.toUpper());
            if (auto d = derivationOf(path, db->dbName, tableName))
                derived.append(*d);
            else
                c.tables_.append(parseTable(path, db->dbName, tableName));
        }
    }
    // Tables derived from others, in as many rounds as chains of them need.
    while (!derived.isEmpty()) {
        QList<Derivation> waiting;
        for (const Derivation& d : std::as_const(derived)) {
            // A table appended here can serve as base later in the same round. If A derives from
            // B, B from a parsed table, and A comes first, then A waits, B is built, and the
            // second round builds A. The base pointer is not used after the append, which may move
            // the list's elements.
            if (const TableSpec* base = c.table(d.fromDb, d.fromTable))
                c.tables_.append(parseTable(d.path, d.dbName, d.tableName, base));
            else
                waiting.append(d);
        }
        // A round that built nothing means a missing source or a circle of FROM lines; without
        // this check the loop would never end.
        if (waiting.size() == derived.size()) {
            const Derivation& d = waiting.first();
            throw SchemaError(d.path, d.line, "FROM names no table " + d.fromDb + " " + d.fromTable);
        }
        derived = waiting;
    }
    // Runs once all table files are in, so that a target's own tables take precedence over copies,
    // and before the sort, because it appends to the list.
    c.deriveDatabases(root.filePath("DERIVED.txt"));
    // Orders by the database's place in DATABASES.txt, then by table name. The comparison reads
    // databases_ only, so it can run while tables_ is being rearranged.
    std::stable_sort(c.tables_.begin(), c.tables_.end(), [&c](const TableSpec& a, const TableSpec& b) {
        const int da = c.databaseOrder(a.dbName), db = c.databaseOrder(b.dbName);
        if (da != db) return da < db;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return c;
}

// An unknown name gets the number of databases, one past the last position, and so sorts to the
// end.
int Catalog::databaseOrder(const QString& dbName) const
{
    const QString key = upper(dbName);
    for (qsizetype i = 0; i < databases_.size(); ++i)
        if (upper(databases_[i].dbName) == key) return int(i);
    return int(databases_.size());
}

void Catalog::deriveDatabases(const QString& path)
{
    // The file is optional; without it no tables are copied between databases.
    if (!QFileInfo(path).isFile()) return;
    const auto lines = readLines(path);
    auto columns = [](const QString& line) {
        QStringList cols = line.split('|');
        for (QString& col : cols) col = col.trimmed();
        return cols;
    };
    if (lines.isEmpty() || columns(lines.first().second).join('|').compare("DBNAME|FROM", Qt::CaseInsensitive) != 0)
        throw SchemaError(path, lines.isEmpty() ? 0 : lines.first().first, "the header must read: DBNAME | FROM");
    // The rows apply in order and see earlier copies: "B | A" followed by "C | B" also gives C the
    // tables that B took from A, while the reverse order does not.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto& [no, line] = lines[i];
        const QStringList cols = columns(line);
        if (cols.size() != 2) throw SchemaError(path, no, "expected DBNAME | FROM");
        const DatabaseSpec* target = database(cols[0]);
        const DatabaseSpec* source = database(cols[1]);
        // Comparing addresses is enough, as database() answers the same element for any spelling
        // of a name.
        if (!target || !source || target == source)
            throw SchemaError(path, no, "names no pair of databases of DATABASES.txt");
        // Every table of the source that the target does not define itself (its own file, often
        // one that derives from the source's table with additions).
        for (const TableSpec& t : tables(source->dbName)) {
            // The loop runs over the list that tables() returned by value, so appending to tables_
            // below does not disturb it.
            if (table(target->dbName, t.name)) continue;
            TableSpec copy = t;
            copy.dbName = target->dbName;
            tables_.append(copy);
        }
    }
}

// Loaded from the program's Qt resources on the first call and shared afterwards. createDatabase
// recognises the built-in catalogue by its address, so a copy of it would not use the template
// folder.
const Catalog& Catalog::builtin()
{
    static const Catalog catalog = load(":/schema");
    return catalog;
}

const DatabaseSpec* Catalog::database(const QString& dbName) const
{
    const QString key = upper(dbName);
    for (const DatabaseSpec& d : databases_)
        if (upper(d.dbName) == key) return &d;
    return nullptr;
}

// The database name is trimmed before comparison, the table name is not. The pointer leads into
// tables_, so it must not be kept across an append.
const TableSpec* Catalog::table(const QString& dbName, const QString& name) const
{
    const QString db = upper(dbName);
    for (const TableSpec& t : tables_)
        if (upper(t.dbName) == db && t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Answers copies in catalogue order, by table name after load; an unknown database gives an empty
// list, not an error.
QList<TableSpec> Catalog::tables(const QString& dbName) const
{
    const QString db = upper(dbName);
    QList<TableSpec> out;
    for (const TableSpec& t : tables_)
        if (upper(t.dbName) == db) out.append(t);
    return out;
}

}   // namespace rt::schema
