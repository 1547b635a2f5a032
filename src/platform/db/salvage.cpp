#include "salvage.h"

#include "error.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace rt::db::detail {

namespace {

constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void failure(sqlite3* db, int rc)
{
    throw Error(errc::ReservedError, QStringLiteral("The repair stopped: ") + QString::fromUtf8(sqlite3_errmsg(db)) +
                                         QStringLiteral(" (") + QString::number(rc) + QLatin1Char(')'));
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const QByteArray& sql)
    {
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s != nullptr; }
};

// Runs a query to its end, each row to `row`; false when it could not be read to the end.
bool eachRow(sqlite3* db, const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& row,
             const std::function<void(sqlite3_stmt*)>& bind = {})
{
    Statement st(db, sql);
    if (!st) return false;
    if (bind) bind(st.s);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) row(st.s);
    if (rc == SQLITE_DONE) return true;
    if (!unreadable(rc)) failure(db, rc);
    return false;
}

// Reads the rows of `table` (`number`, the rowid), with the columns `list` after the number, each
// row once. First in the order of its numbers: a stretch that cannot be read is passed over, a
// seek for the first number from which reading works again, widening and then narrowing the
// stride, finding the rows beyond a damaged page, since a seek reaches only the pages on its way.
// Where anything failed, the table is then walked from its first row and from its last, as other
// tools read a damaged table: a walk follows the pages' links and not their keys, so it also
// reaches the rows that a damaged key on the way keeps every seek from; what those walks find
// that was not read yet comes last.
SalvagedRows readByNumber(sqlite3* db, const QByteArray& table, const QByteArray& number, const QByteArray& list,
                          const std::function<void(sqlite3_stmt*)>& row)
{
    SalvagedRows out;
    const QByteArray columns = "SELECT " + number + (list.isEmpty() ? QByteArray() : "," + list);
    const QByteArray from = " FROM " + table + " NOT INDEXED WHERE " + number + ">=?1 ORDER BY " + number;
    Statement read(db, columns + from);
    Statement probe(db, "SELECT " + number + from + " LIMIT 1");
    if (!read || !probe) return out;
    bool troubled = false;                                       // a read failed somewhere
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;     // the numbers read, as runs of consecutive ones
    std::vector<std::pair<std::int64_t, std::int64_t>> passed;   // the numbers passed over, from..to
    auto give = [&](sqlite3_stmt* s) {
        const std::int64_t n = sqlite3_column_int64(s, 0);
        row(s);
        ++out.read;
        if (!runs.empty() && runs.back().second != kHighest && runs.back().second + 1 == n) runs.back().second = n;
        else runs.emplace_back(n, n);
        return n;
    };
    enum class Found { Row,
                       None,
                       Fails };
    std::int64_t found = 0;
    auto seek = [&](std::int64_t start) {
        sqlite3_bind_int64(probe.s, 1, start);
        const int rc = sqlite3_step(probe.s);
        if (rc == SQLITE_ROW) found = sqlite3_column_int64(probe.s, 0);
        sqlite3_reset(probe.s);
        if (rc == SQLITE_ROW) return Found::Row;
        if (rc == SQLITE_DONE) return Found::None;
        if (!unreadable(rc)) failure(db, rc);
        return Found::Fails;
    };
    auto inOrder = [&] {
        std::int64_t start = kLowest;
        std::int64_t last = 0;   // the last number read; numbers begin at 1
        for (;;) {
            sqlite3_bind_int64(read.s, 1, start);
            int rc;
            while ((rc = sqlite3_step(read.s)) == SQLITE_ROW) {
                last = give(read.s);
                out.highest = last;
                if (last == kHighest) break;
                start = last + 1;
            }
            sqlite3_reset(read.s);
            if (rc == SQLITE_DONE || (rc == SQLITE_ROW && last == kHighest)) return;
            if (!unreadable(rc)) failure(db, rc);
            troubled = true;
            Found at = seek(start);
            if (at == Found::None) return;
            if (at == Found::Row) {
                // Its page is sound but the row itself cannot be read (a page it runs on to).
                ++out.passedOver;
                passed.emplace_back(found, found);
                last = found;
                out.highest = std::max(out.highest, found);
                if (found == kHighest) return;
                start = found + 1;
                continue;
            }
            // Row numbers are stepped in unsigned arithmetic: the first stride may start at the lowest.
            std::int64_t fails = start;
            std::uint64_t stride = 1;
            std::int64_t works = start;
            for (;;) {
                const std::uint64_t room = std::uint64_t(kHighest) - std::uint64_t(fails);
                works = room <= stride ? kHighest : std::int64_t(std::uint64_t(fails) + stride);
                at = seek(works);
                if (at != Found::Fails) break;
                if (works == kHighest) return;   // nothing can be read beyond
                fails = works;
                if (stride < (std::uint64_t(1) << 62)) stride *= 2;
            }
            std::int64_t next = found;
            while (std::uint64_t(works) - std::uint64_t(fails) > 1) {
                const std::int64_t mid = std::int64_t(std::uint64_t(fails) +
                                                      (std::uint64_t(works) - std::uint64_t(fails)) / 2);
                const Found m = seek(mid);
                if (m == Found::Fails) {
                    fails = mid;
                } else {
                    works = mid;
                    at = m;
                    next = found;
                }
            }
            if (at == Found::None) return;
            const std::int64_t after = std::max<std::int64_t>(last, 0);
            if (next - after > 1) {
                out.passedOver += next - after - 1;
                passed.emplace_back(after + 1, next - 1);
            }
            start = works;
        }
    };
    inOrder();
    if (!troubled) return out;

    // The walks, each row not read yet.
    std::sort(runs.begin(), runs.end());
    auto isRead = [&](std::int64_t n) {
        auto it = std::upper_bound(runs.begin(), runs.end(), std::pair{n, kHighest});
        return it != runs.begin() && std::prev(it)->second >= n;
    };
    QSet<std::int64_t> walked;
    auto walk = [&](const char* order) {
        Statement all(db, columns + " FROM " + table + " NOT INDEXED ORDER BY " + number + order);
        if (!all) return false;
        int rc;
        while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
            const std::int64_t n = sqlite3_column_int64(all.s, 0);
            if (walked.contains(n) || isRead(n)) continue;
            walked.insert(n);
            row(all.s);
            ++out.read;
            out.highest = std::max(out.highest, n);
            const bool wasPassed = std::any_of(passed.begin(), passed.end(),
                                               [&](const auto& p) { return p.first <= n && n <= p.second; });
            if (wasPassed && out.passedOver > 0) --out.passedOver;
        }
        if (rc == SQLITE_DONE) return true;
        if (!unreadable(rc)) failure(db, rc);
        return false;
    };
    if (!walk("")) walk(" DESC");
    return out;
}

// What the values of a field whose definition is lost look like.
struct Seen {
    bool integer = false, real = false, text = false, blob = false;
    bool datesOnly = true;
    int longest = 0;
    void add(sqlite3_stmt* s, int i)
    {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            integer = true;
            break;
        case SQLITE_FLOAT:
            real = true;
            break;
        case SQLITE_TEXT: {
            text = true;
            const QString t = columnText(s, i);
            longest = std::max(longest, int(t.size()));
            static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?$"));
            if (datesOnly && !date.match(t).hasMatch()) datesOnly = false;
            break;
        }
        case SQLITE_BLOB:
            blob = true;
            break;
        default:
            break;
        }
    }
    void type(FieldMeta& f, bool numeric) const
    {
        if (blob && !text && !integer && !real) {
            f.type = FieldType::Binary;
        } else if (text && !numeric) {
            if (datesOnly && !integer && !real) {
                f.type = FieldType::Date;
            } else if (longest > 255) {
                f.type = FieldType::Memo;
            } else {
                f.type = FieldType::Text;
                f.size = std::max(50, longest);
            }
        } else if (real) {
            f.type = FieldType::Double;
        } else if (integer || numeric) {
            f.type = FieldType::Long;
        } else {
            f.type = FieldType::Text;
            f.size = 50;
        }
        if (f.type != FieldType::Text) f.size = 0;
    }
};

// What SQLite's schema of the file says of one table of the engine's layout.
struct Physical {
    QString name;
    QStringList columns;               // the fields' columns, in the table's order
    int id = 0;                        // from the names of its triggers and indexes; 0 when none tell
    QHash<int, QString> keyed;         // field number -> field name, from the key triggers
    QSet<QString> numeric;             // the fields whose triggers refuse what is no number
    QMap<int, QVector<int>> indexes;   // index number -> key field numbers
    QSet<int> unique;                  // index numbers with a unique twin
};

// The name quoted after the last `after` in an SQL text, unquoted; empty when there is none.
QString quotedAfter(const QString& sql, const QString& after)
{
    const qsizetype at = sql.lastIndexOf(after);
    if (at < 0 || at + after.size() >= sql.size() || sql.at(at + after.size()) != u'"') return QString();
    QString name;
    for (qsizetype i = at + after.size() + 1; i < sql.size(); ++i) {
        if (sql.at(i) == u'"') {
            if (i + 1 < sql.size() && sql.at(i + 1) == u'"') {
                name += u'"';
                ++i;
                continue;
            }
            return name;
        }
        name += sql.at(i);
    }
    return QString();
}

QVector<Physical> physicalTables(sqlite3* db, const QString& path)
{
    struct Entry {
        std::int64_t number = 0;
        QString type, name, table, sql;
    };
    // Read from its first entry and, where that fails, from its last, as far as each goes.
    QVector<Entry> entries;
    QSet<std::int64_t> seen;
    const QByteArray list = "SELECT rowid, type, name, tbl_name, coalesce(sql,'') FROM sqlite_schema ORDER BY rowid";
    auto entry = [&](sqlite3_stmt* s) {
        const std::int64_t n = sqlite3_column_int64(s, 0);
        if (seen.contains(n)) return;
        seen.insert(n);
        entries.append({n, columnText(s, 1), columnText(s, 2), columnText(s, 3), columnText(s, 4)});
    };
    const bool read = eachRow(db, list, entry) || eachRow(db, list + " DESC", entry);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    if (!read && entries.isEmpty())
        throw Error(errc::Corrupt, QStringLiteral("The database '%1' is damaged beyond repair: the list of its tables "
                                                  "cannot be read.")
                                       .arg(path));
    QVector<Physical> tables;
    QHash<QString, int> byName;
    for (const Entry& e : entries) {
        if (e.type != QLatin1String("table") || e.name.startsWith(QLatin1String("_rt_")) ||
            e.name.startsWith(QLatin1String("sqlite_")))
            continue;
        Physical t;
        t.name = e.name;
        eachRow(
            db, "SELECT name FROM pragma_table_info(?1)",
            [&](sqlite3_stmt* s) {
                const QString c = columnText(s, 0);
                static const QRegularExpression key(QStringLiteral("^_rt_k\\d+$"));
                if (c != QLatin1String("_rt_rid") && !key.match(c).hasMatch()) t.columns.append(c);
            },
            [&](sqlite3_stmt* s) {
                const QByteArray n = e.name.toUtf8();
                sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            });
        byName.insert(e.name, int(tables.size()));
        tables.append(t);
    }
    static const QRegularExpression counting(QStringLiteral("^_rt_(?:t[idu]|n[iu]|p[iu])(\\d+)$"));
    // an earlier layout's triggers of one order key each
    static const QRegularExpression keying(QStringLiteral("^_rt_k[iu](\\d+)_(\\d+)$"));
    // where a trigger sets an order key (a text's, a Single's and another field's), and where it
    // refuses what is no number
    static const QRegularExpression setKey(QStringLiteral(
        "\"_rt_k(\\d+)\"=(?:CASE WHEN typeof\\(|coalesce\\(lower\\(rtrim\\(|coalesce\\(CASE WHEN abs\\()"
        "\"((?:[^\"]|\"\")*)\""));
    static const QRegularExpression refusing(QStringLiteral("CAST\\((?:NEW\\.)?\"((?:[^\"]|\"\")*)\" AS NUMERIC\\)"));
    static const QRegularExpression indexing(QStringLiteral("^_rt_([xu])(\\d+)_(\\d+)$"));
    static const QRegularExpression keyColumn(QStringLiteral("\"_rt_k(\\d+)\""));
    // an earlier layout's order key: a column computed from its field
    static const QRegularExpression computedKey(
        QStringLiteral("\"_rt_k(\\d+)\" AS \\(CASE WHEN typeof\\(\"((?:[^\"]|\"\")*)\"\\)"));
    for (const Entry& e : entries) {
        const auto it = byName.constFind(e.table);
        if (it == byName.constEnd()) continue;
        Physical& t = tables[it.value()];
        if (e.type == QLatin1String("table")) {
            for (auto k = computedKey.globalMatch(e.sql); k.hasNext();) {
                const auto m = k.next();
                t.keyed.insert(m.captured(1).toInt(), m.captured(2).replace(QLatin1String("\"\""), QLatin1String("\"")));
            }
        } else if (e.type == QLatin1String("trigger")) {
            if (const auto m = counting.match(e.name); m.hasMatch()) t.id = m.captured(1).toInt();
            for (auto k = setKey.globalMatch(e.sql); k.hasNext();) {
                const auto m = k.next();
                t.keyed.insert(m.captured(1).toInt(), m.captured(2).replace(QLatin1String("\"\""), QLatin1String("\"")));
            }
            for (auto k = refusing.globalMatch(e.sql); k.hasNext();)
                t.numeric.insert(k.next().captured(1).replace(QLatin1String("\"\""), QLatin1String("\"")));
            if (const auto m = keying.match(e.name); m.hasMatch()) {
                t.id = m.captured(1).toInt();
                const int col = m.captured(2).toInt();
                // The field is named where the trigger sets the key (a numeric field's trigger
                // checks the value first), else in the change it follows.
                QString field = quotedAfter(e.sql, QStringLiteral("\"_rt_k%1\"=CASE WHEN typeof(").arg(col));
                if (field.isEmpty()) field = quotedAfter(e.sql, QStringLiteral("AFTER UPDATE OF "));
                if (!field.isEmpty()) t.keyed.insert(col, field);
                if (!field.isEmpty() && e.sql.contains(QLatin1String("RAISE(ABORT"))) t.numeric.insert(field);
            }
        } else if (e.type == QLatin1String("index")) {
            const auto m = indexing.match(e.name);
            if (!m.hasMatch()) continue;
            t.id = m.captured(2).toInt();
            const int idx = m.captured(3).toInt();
            if (m.captured(1) == QLatin1String("u")) {
                t.unique.insert(idx);
                continue;
            }
            QVector<int> cols;
            for (auto k = keyColumn.globalMatch(e.sql); k.hasNext();) cols.append(k.next().captured(1).toInt());
            t.indexes.insert(idx, cols);
        }
    }
    return tables;
}

const TableMeta* sameNamed(const QVector<TableMeta>& tables, const QString& name)
{
    for (const TableMeta& t : tables)
        if (t.name == name) return &t;
    for (const TableMeta& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const FieldMeta* sameNamed(const QVector<FieldMeta>& fields, const QString& name)
{
    for (const FieldMeta& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

}   // namespace

SalvagePlan salvageDefinitions(sqlite3* db, const QString& path, const QVector<TableMeta>& reference)
{
    SalvagePlan plan;
    const QVector<Physical> physical = physicalTables(db, path);

    if (!eachRow(db, "SELECT v FROM _rt_meta WHERE k='catver'",
                 [&](sqlite3_stmt* s) { plan.catalogueVersion = sqlite3_column_int64(s, 0); }))
        plan.notes << QStringLiteral("The layout and version of the catalogue could not be read.");

    // The catalogue's list of tables, by number, with what the file's layout keeps of each (an
    // earlier one kept no highest row number); -1 for what is not known.
    struct Listed {
        QString name;
        std::int64_t rows = -1, lastRid = -1;
    };
    QSet<QByteArray> listColumns;
    eachRow(db, "SELECT name FROM pragma_table_info('_rt_tables')",
            [&](sqlite3_stmt* s) { listColumns.insert(columnText(s, 0).toUtf8()); });
    auto listColumn = [&](const QByteArray& c) { return listColumns.contains(c) ? c : QByteArray("NULL"); };
    auto number = [](sqlite3_stmt* s, int i) {
        return sqlite3_column_type(s, i) == SQLITE_NULL ? -1 : sqlite3_column_int64(s, i);
    };
    QHash<int, Listed> listed;
    const SalvagedRows tableRows = readByNumber(
        db, "_rt_tables", "id", listColumn("name") + ", " + listColumn("nrows") + ", " + listColumn("lastrid"),
        [&](sqlite3_stmt* s) {
            listed.insert(sqlite3_column_int(s, 0), {columnText(s, 1), number(s, 2), number(s, 3)});
        });
    const bool listWhole = tableRows.passedOver == 0 && (tableRows.read > 0 || physical.isEmpty());
    if (!listWhole) plan.notes << QStringLiteral("The row counts of the tables could not all be read.");
    // SQLite's own counters of the row numbers given, kept by an earlier layout's tables
    QHash<QString, std::int64_t> sequence;
    eachRow(db, "SELECT name, seq FROM sqlite_sequence",
            [&](sqlite3_stmt* s) { sequence.insert(columnText(s, 0), sqlite3_column_int64(s, 1)); });

    // A table another tool renamed (ALTER TABLE ... RENAME TO) is rebuilt under its own name: the
    // one the catalogue lists under its number (which the names of its triggers and indexes keep),
    // else the one table of the catalogue or the reference that the file holds under no name and
    // whose fields are its columns. The rest of those the message names as missing.
    QVector<std::pair<QString, std::int64_t>> wanted;   // the catalogue's tables and the reference's
    auto isWanted = [&](const QString& name) {
        return std::any_of(wanted.cbegin(), wanted.cend(),
                           [&](const auto& w) { return w.first.compare(name, Qt::CaseInsensitive) == 0; });
    };
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        if (!it->name.isEmpty() && !isWanted(it->name)) wanted.append({it->name, it->rows});
    for (const TableMeta& r : reference)
        if (!isWanted(r.name)) wanted.append({r.name, -1});
    auto held = [&](const QString& name) {
        return std::any_of(physical.cbegin(), physical.cend(),
                           [&](const Physical& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    QVector<std::pair<QString, std::int64_t>> missing;
    for (const auto& w : std::as_const(wanted))
        if (!held(w.first)) missing.append(w);
    auto fieldsOf = [&](const QString& name) {
        QStringList names;
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            if (it->name == name) {
                TableMeta cat;
                cat.id = it.key();
                if (readFields(db, cat, Reading::Tolerant))
                    for (const FieldMeta& f : std::as_const(cat.fields)) names.append(f.name.toCaseFolded());
            }
        if (names.isEmpty())
            if (const TableMeta* r = sameNamed(reference, name))
                for (const FieldMeta& f : r->fields) names.append(f.name.toCaseFolded());
        names.sort();
        return names;
    };
    QHash<QString, QString> ownName;   // a renamed table's name in the file -> its own
    for (const Physical& p : physical) {
        if (missing.isEmpty()) break;
        if (isWanted(p.name)) continue;
        qsizetype to = -1;
        if (const auto it = listed.constFind(p.id); p.id > 0 && it != listed.constEnd())
            for (qsizetype i = 0; i < missing.size(); ++i)
                if (missing[i].first == it->name) to = i;
        if (to < 0) {
            QStringList columns;
            for (const QString& c : p.columns) columns.append(c.toCaseFolded());
            columns.sort();
            for (qsizetype i = 0; i < missing.size(); ++i)
                if (!columns.isEmpty() && fieldsOf(missing[i].first) == columns) {
                    if (to >= 0) {   // two would do: neither is taken for it
                        to = -2;
                        break;
                    }
                    to = i;
                }
        }
        if (to < 0) continue;
        ownName.insert(p.name, missing[to].first);
        plan.notes << QStringLiteral("The table %1, found renamed %2, was rebuilt under its own name.")
                          .arg(missing[to].first, p.name);
        missing.remove(to);
    }
    plan.missing = missing;

    QSet<int> taken;
    for (const Physical& p : physical)
        if (p.id > 0) taken.insert(p.id);
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) taken.insert(it.key());
    int nextId = 1;

    for (const Physical& p : physical) {
        SalvageTable st;
        TableMeta& t = st.meta;
        const QString name = ownName.value(p.name, p.name);
        st.source = p.name;
        t.name = name;
        t.id = p.id;
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            if (it->name == name) {
                t.id = it.key();
                st.expectedRows = it->rows;
                st.givenRid = it->lastRid;
            }
        if (const auto seq = sequence.constFind(p.name); seq != sequence.constEnd())
            st.givenRid = std::max(st.givenRid, seq.value());
        if (t.id == 0) {
            while (taken.contains(nextId)) ++nextId;
            t.id = nextId;
            taken.insert(nextId);
        }
        const TableMeta* ref = sameNamed(reference, name);

        // Fields: as the catalogue has them, else as the reference or the values say.
        TableMeta cat;
        cat.id = t.id;
        const bool fieldsRead = readFields(db, cat, Reading::Tolerant) && !cat.fields.isEmpty();
        const bool indexesRead = readIndexes(db, cat, Reading::Tolerant);
        QSet<int> usedCols;
        QSet<QString> guessed;   // the fields whose type the values must tell
        // Columns that name no catalogued field where as many catalogued fields have no column
        // (a damaged name): each is the field of its place, as the fields were added in turn.
        QHash<QString, FieldMeta> renamed;
        if (fieldsRead) {
            QStringList strays;
            QVector<FieldMeta> unnamed;
            for (const QString& column : p.columns)
                if (std::none_of(cat.fields.cbegin(), cat.fields.cend(),
                                 [&](const FieldMeta& c) { return c.name == column; }))
                    strays.append(column);
            for (const FieldMeta& c : std::as_const(cat.fields))
                if (!p.columns.contains(c.name)) unnamed.append(c);
            std::sort(unnamed.begin(), unnamed.end(),
                      [](const FieldMeta& a, const FieldMeta& b) { return a.col < b.col; });
            if (!strays.isEmpty() && strays.size() == unnamed.size()) {
                for (int i = 0; i < strays.size(); ++i) {
                    renamed.insert(strays[i], unnamed[i]);
                    st.readFrom.insert(unnamed[i].name, strays[i]);
                }
                plan.notes << QStringLiteral("The names of %1 field(s) of table %2 were taken from the catalogue.")
                                  .arg(strays.size())
                                  .arg(name);
            }
        }
        for (const QString& column : p.columns) {
            FieldMeta f;
            f.name = column;
            f.col = 0;
            if (fieldsRead) {
                for (const FieldMeta& c : std::as_const(cat.fields))
                    if (c.name == column) f = c;
                if (const auto r = renamed.constFind(column); r != renamed.constEnd()) f = r.value();
            }
            if (f.col == 0) {
                // the number of an indexed field is its key column's (a reference tells types only)
                for (auto k = p.keyed.cbegin(); k != p.keyed.cend(); ++k)
                    if (k.value() == column && !usedCols.contains(k.key())) f.col = k.key();
                if (const FieldMeta* r = ref ? sameNamed(ref->fields, column) : nullptr) {
                    f.type = r->type;
                    f.size = r->size;
                    f.allowZeroLength = r->allowZeroLength;
                    f.required = r->required;
                    f.ordinal = r->ordinal;
                } else {
                    f.ordinal = 1000 + int(t.fields.size());
                    guessed.insert(column);
                }
            }
            if (f.col != 0) usedCols.insert(f.col);
            t.fields.append(f);
        }
        int nextCol = 1;
        for (FieldMeta& f : t.fields) {
            if (f.col != 0) continue;
            while (usedCols.contains(nextCol) || p.keyed.contains(nextCol)) ++nextCol;
            f.col = nextCol;
            usedCols.insert(nextCol);
        }
        if (!fieldsRead)
            plan.notes
                << (guessed.isEmpty() || ref
                        ? QStringLiteral("The field definitions of table %1 were taken from its reference.").arg(name)
                        : QStringLiteral("The field types of table %1 were taken from its values.").arg(name));
        std::stable_sort(t.fields.begin(), t.fields.end(),
                         [](const FieldMeta& a, const FieldMeta& b) { return a.ordinal < b.ordinal; });
        for (int i = 0; i < t.fields.size(); ++i) t.fields[i].ordinal = i;

        // Indexes: as the catalogue has them, else as the reference or SQLite's own say. Their
        // fields are known by name where the field list is lost: the catalogue's and SQLite's
        // numbers are those of the lost list, whose key triggers name the field of each; an
        // index over a field that nothing names goes, and the message says so.
        auto colOf = [&](const QString& field) {
            const FieldMeta* f = field.isEmpty() ? nullptr : sameNamed(t.fields, field);
            return f ? f->col : 0;
        };
        auto fileCol = [&](int c) { return fieldsRead ? c : colOf(p.keyed.value(c)); };
        auto known = [&](const QVector<int>& cols) {
            return !cols.isEmpty() &&
                   std::all_of(cols.begin(), cols.end(), [&](int c) { return c != 0 && t.fieldByCol(c); });
        };
        auto keep = [&](const IndexMeta& ix) {
            if (known(ix.cols)) t.indexes.append(ix);
            else
                plan.notes
                    << (ix.name.isEmpty()
                            ? QStringLiteral("An index of table %1 was not rebuilt: its fields are not known.").arg(name)
                            : QStringLiteral("The index %2 of table %1 was not rebuilt: its fields are not known.")
                                  .arg(name, ix.name));
        };
        if (indexesRead) {
            for (IndexMeta ix : std::as_const(cat.indexes)) {
                for (int& c : ix.cols) c = fileCol(c);
                keep(ix);
            }
        } else if (ref) {
            int id = 0;
            for (const IndexMeta& r : ref->indexes) {
                IndexMeta ix = r;
                ix.id = ++id;
                ix.cols.clear();
                for (int c : r.cols) {
                    const FieldMeta* rf = ref->fieldByCol(c);
                    ix.cols.append(rf ? colOf(rf->name) : 0);
                }
                keep(ix);
            }
            plan.notes << QStringLiteral("The indexes of table %1 were taken from its reference.").arg(name);
        } else {
            QSet<QString> names;
            for (auto it = p.indexes.cbegin(); it != p.indexes.cend(); ++it) {
                IndexMeta ix;
                ix.id = it.key();
                ix.unique = p.unique.contains(it.key());
                for (int c : it.value()) ix.cols.append(fileCol(c));
                if (known(ix.cols)) {
                    ix.name = t.fieldByCol(ix.cols.first())->name;
                    if (names.contains(ix.name.toUpper())) ix.name += QString::number(ix.id);
                    names.insert(ix.name.toUpper());
                }
                keep(ix);
            }
            plan.notes << QStringLiteral("The index names of table %1 were taken from their first fields.").arg(name);
        }

        if (!guessed.isEmpty()) {
            // The values tell the types: one read of the rows that can be read.
            QVector<Seen> seen(t.fields.size());
            salvageRows(db, st, [&](sqlite3_stmt* s) {
                for (int i = 0; i < t.fields.size(); ++i) seen[i].add(s, i + 1);
            });
            for (int i = 0; i < t.fields.size(); ++i) {
                FieldMeta& f = t.fields[i];
                if (guessed.contains(f.name)) seen[i].type(f, p.numeric.contains(f.name));
            }
        }
        plan.tables.append(st);
    }
    std::sort(plan.tables.begin(), plan.tables.end(),
              [](const SalvageTable& a, const SalvageTable& b) { return a.meta.id < b.meta.id; });
    return plan;
}

std::int64_t SalvageTable::lastGiven(const SalvagedRows& got) const
{
    if (givenRid >= 0) return std::max(givenRid, got.highest);
    // Neither the catalogue nor SQLite's counter tells the highest number given: rows lost at
    // the end of the table, and rows deleted after them, may have had higher ones, which
    // bookmarks kept elsewhere may name. New rows start beyond a margin of 1,000 numbers and a
    // tenth of the rows read: more than the rows of the few pages a damage at the end of a table
    // costs (a page holds a few hundred rows at most), and far within what a Long holds.
    return got.highest + 1000 + got.read / 10;
}

SalvagedRows salvageRows(sqlite3* db, const SalvageTable& t, const std::function<void(sqlite3_stmt*)>& row)
{
    QByteArray list;
    for (const FieldMeta& f : t.meta.fields) {
        if (!list.isEmpty()) list += ',';
        const QByteArray column = quote(t.readFrom.value(f.name, f.name));
        list += t.widenedSingles && f.type == FieldType::Single ? "_rt_single(" + column + ")" : column;
    }
    // By SQLite's own row number, which "_rt_rid" is in a sound table: a damaged definition may
    // have made that column an ordinary one, whose values then read as Null.
    const char* number = "rowid";
    for (const char* name : {"rowid", "_rowid_", "oid"}) {
        number = name;
        if (!std::any_of(t.meta.fields.cbegin(), t.meta.fields.cend(), [&](const FieldMeta& f) {
                return t.readFrom.value(f.name, f.name).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            }))
            break;
    }
    return readByNumber(db, quote(t.source.isEmpty() ? t.meta.name : t.source), number, list, row);
}

}   // namespace rt::db::detail
