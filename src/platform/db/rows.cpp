// A session's row reads and writes: the plans of a table's walks and their statements, rows read
// into values and read ahead in batches, seeks and reads by number, and rows added, changed,
// copied and deleted with their counts and order keys.

#include "store.h"

#include "catalogue.h"
#include "error.h"
#include "statement.h"
#include "store_p.h"
#include "storedvalue.h"

#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace rt::db::detail {

namespace {

// The page cache of a file while a transaction copies a table inside it (see copyRows): a copy
// of many rows changes pages all over every index at once.
constexpr int kCopyCacheKiB = 16384;

// A copy from a table of more rows than this reads its source outside the file's memory map (see
// UnmappedSource).
constexpr std::int64_t kUnmappedCopyRows = 100000;

// The packing function of the statements of long batches (see readBatch). Only the
// engine's own statements may call it: not triggers or views that a file brings.
constexpr const char* kAheadFunction = "_rt_ahead";

// Where it packs the rows while a batch is read on this thread. Per thread, not per session:
// sessions hand their connections on (see adoptIdle), and one thread uses a session at a time.
// Nothing in it needs destroying, so that a row's look at it takes no check of the thread's
// first use.
struct AheadSink {
    RowsAhead* rows = nullptr;
    std::int64_t count = 0;
    int until = 0;   // the batch is full once it holds this many rows
};
thread_local AheadSink g_aheadSink;
thread_local std::exception_ptr g_aheadError;   // what packing a row threw, thrown again past SQLite

void aheadFunction(sqlite3_context* c, int, sqlite3_value** values);   // after RowsAhead::add, which it takes in

}   // namespace

int addAheadFunction(sqlite3* db)
{
    return sqlite3_create_function_v2(db, kAheadFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, aheadFunction,
                                      nullptr, nullptr, nullptr);
}

std::shared_ptr<ReadPlan> Store::plan(int slot, const TableMeta& table, const QVector<int>& cols,
                                      const IndexMeta* index, const QVector<bool>& skip, std::int64_t version)
{
    const Busy busy(this);
    // A plan is the same for the same table of the same catalogue version (other sessions' changes
    // of definitions raise it; this session's own clear the plans), columns, index and skips.
    QByteArray key;
    if (version >= 0) {
        key.reserve(int(sizeof(std::int64_t)) * 4 + int(sizeof(int)) * cols.size() + skip.size() + 1);
        for (const std::int64_t n : {std::int64_t(slot), std::int64_t(table.id), version,
                                     std::int64_t(index ? index->id : -1)})
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
        key.append(reinterpret_cast<const char*>(cols.constData()), qsizetype(sizeof(int)) * cols.size());
        key.append('/');
        for (bool b : skip) key.append(b ? '1' : '0');
        auto it = plans_.constFind(key);
        if (it != plans_.constEnd()) return it.value();
        if (plans_.size() >= 256) plans_.clear();
    }
    auto made = std::make_shared<ReadPlan>();
    ReadPlan& p = *made;
    p.slot = slot;
    p.tableId = table.id;
    p.table = qualified(schema(slot), table.name);
    p.cols = cols;
    p.skip = skip;
    QByteArray list = kRid;
    // A key field left out is read as its column of the index, first: SQLite reads those from the
    // index before it reads the row from the table.
    if (index)
        for (int c : index->cols) {
            const int i = int(cols.indexOf(c));
            if (i >= 0 && !skip.isEmpty() && skip[i] && !p.read.contains(i)) {
                p.read.append(i);
                p.readTypes.append(kStoredKey);
                p.readSizes.append(0);
                ++p.storedKeys;
                list += "," + keyColumn(c);
            }
        }
    for (int i = 0; i < cols.size(); ++i) {
        const FieldMeta* f = table.fieldByCol(cols[i]);
        p.types.append(f ? f->type : FieldType::Text);
        p.names.append(quote(f ? f->name : QString()));
        if (skip.isEmpty() || !skip[i]) {
            p.read.append(i);
            p.readTypes.append(p.types.back());
            p.readSizes.append(f && f->type == FieldType::Text ? f->size : 0);
            list += "," + p.names.back();
        }
    }
    const QByteArray columns = list;   // without the count
    // The row count comes with every row read, so counting after a move costs nothing.
    list += ",(SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=" + num(table.id) + ")";
    QByteArray from = p.table;
    const QByteArray rid = kRid;
    QByteArray same, sameMarks, greater, less;
    if (index) {
        from += " INDEXED BY " + indexName(table.id, index->id);
        QByteArray keys, asc, desc, marks;
        for (int c : index->cols) {
            const QByteArray k = keyColumn(c);
            if (!keys.isEmpty()) {
                keys += ',';
                marks += ',';
                same += " AND ";
            }
            keys += k;
            marks += '?';
            same += k + "=?";
            asc += k + ",";
            desc += k + " DESC,";
            p.keys.append(int(cols.indexOf(c)));
            p.keyCols.append(k);
        }
        if (index->cols.size() > 1) {
            keys = "(" + keys + ")";
            marks = "(" + marks + ")";
        }
        p.order = " ORDER BY " + asc + rid;
        p.orderDesc = " ORDER BY " + desc + rid + " DESC";
        greater = keys + ">" + marks;
        less = keys + "<" + marks;
    } else {
        from += " NOT INDEXED";
        p.order = " ORDER BY " + rid;
        p.orderDesc = " ORDER BY " + rid + " DESC";
    }
    p.list = list;
    p.columns = columns;
    p.from = from;
    p.select = "SELECT " + list + " FROM " + from;
    p.selectColumns = "SELECT " + columns + " FROM " + from;
    // the walks in long batches, which ask the row count apart (see fetchNext)
    p.packed = db_ && int(p.read.size()) + 1 <= sqlite3_limit(db_, SQLITE_LIMIT_FUNCTION_ARG, -1);
    // A packed walk's statement answers no row until the packing function has taken as many as
    // the batch wants: the function is the last term of its WHERE, so that SQLite tests the walk's
    // own terms on a row first and steps on to the next without answering each (see readBatch).
    auto batchSql = [&](const QByteArray& where, const QByteArray& order) {
        if (!p.packed) return CachedSql("SELECT " + columns + " FROM " + from + " WHERE " + where + order + " LIMIT ?");
        return CachedSql("SELECT 1 FROM " + from + " WHERE " + where + " AND " + kAheadFunction + "(" + columns + ")" +
                         order + " LIMIT ?");
    };
    p.first = CachedSql(p.select + p.order + " LIMIT ?");
    p.last = CachedSql(p.select + p.orderDesc + " LIMIT ?");
    // Among equal keys rows follow their numbers; SQLite seeks a key and a row number together
    // only when the two are asked for apart.
    const QByteArray prefix = same.isEmpty() ? QByteArray() : same + " AND ";
    p.nextSame = CachedSql(p.select + " WHERE " + prefix + rid + ">?" + p.order + " LIMIT ?");
    p.prevSame = CachedSql(p.select + " WHERE " + prefix + rid + "<?" + p.orderDesc + " LIMIT ?");
    p.nextSameBatch = batchSql(prefix + rid + ">?", p.order);
    p.prevSameBatch = batchSql(prefix + rid + "<?", p.orderDesc);
    // the row number and the key columns are all the index holds: SQLite walks it alone
    const QByteArray ids = "SELECT " + rid + " FROM " + from;
    QByteArray stored = p.keyCols.join(',');
    p.keysById = CachedSql("SELECT " + (stored.isEmpty() ? rid : stored) + " FROM " + p.table + " WHERE " + rid + "=?");
    p.idsNextSame = CachedSql(ids + " WHERE " + prefix + rid + ">?" + p.order + " LIMIT ?");
    p.idsPrevSame = CachedSql(ids + " WHERE " + prefix + rid + "<?" + p.orderDesc + " LIMIT ?");
    if (index) {
        p.idsNext = CachedSql(ids + " WHERE " + greater + p.order + " LIMIT ?");
        p.idsPrev = CachedSql(ids + " WHERE " + less + p.orderDesc + " LIMIT ?");
        p.next = CachedSql(p.select + " WHERE " + greater + p.order + " LIMIT ?");
        p.prev = CachedSql(p.select + " WHERE " + less + p.orderDesc + " LIMIT ?");
        p.nextBatch = batchSql(greater, p.order);
        p.prevBatch = batchSql(less, p.orderDesc);
        if (p.keyCols.size() > 1) {
            QByteArray equal;
            for (const QByteArray& k : std::as_const(p.keyCols)) {
                p.nextPast.append(batchSql(equal + k + ">?", p.order));
                p.prevPast.append(batchSql(equal + k + "<?", p.orderDesc));
                equal += k + "=? AND ";
            }
        }
    }
    p.count = CachedSql("SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=" + num(table.id));
    p.byId = CachedSql("SELECT " + columns + " FROM " + p.table + " WHERE " + rid + "=?");
    // the values, the order keys of indexed fields, the row number (see Store::insert). The key of
    // a field other than a text or a Single is its value as bound (Null: the key of Null), so the
    // statement takes it from the value's parameter and only those keys are bound apart.
    QByteArray ins = "INSERT INTO " + p.table + "(";
    QByteArray values;
    int param = 0;
    for (const QByteArray& n : std::as_const(p.names)) {
        ins += n + ",";
        values += "?" + num(++param) + ",";
    }
    for (int i = 0; i < cols.size(); ++i) {
        for (const IndexMeta& ix : table.indexes) {
            if (!ix.cols.contains(cols[i])) continue;
            p.stored.append(i);
            ins += keyColumn(cols[i]) + ",";
            if (p.types[i] == FieldType::Text || p.types[i] == FieldType::Memo || p.types[i] == FieldType::Single) {
                p.storedBound.append(i);
                values += "?" + num(++param) + ",";
            } else {
                values += "coalesce(?" + num(i + 1) + ",-9e999),";
            }
            break;
        }
    }
    p.insert = CachedSql(ins + rid + ") VALUES(" + values + "?" + num(++param) + ")");
    values.chop(1);
    ins.chop(1);
    p.append = CachedSql(ins + ") VALUES(" + values + ")");
    p.remove = CachedSql("DELETE FROM " + p.table + " WHERE " + rid + "=?");
    if (!key.isEmpty()) plans_.insert(key, made);
    return made;
}

namespace {
// A row whose values did not all read as their fields' kinds: each is read again alone (rare: the
// loops of every row keep no note of where they stand), and one that cannot be read is kept as a
// fault of that field alone (see Fault), the row read as every other. `atRow`: values at the
// row's positions (read[c]), else at the statement's.
template <class Column>
[[gnu::noinline, gnu::cold]] void readFaulty(Value* values, bool atRow, int from, int m, const int* read,
                                             const FieldType* types, const int* sizes, QVector<Fault>& faults,
                                             Column column)
{
    faults.clear();
    for (int c = from; c < m; ++c) {
        Value& out = values[atRow ? read[c] : c];
        try {
            readInto(out, column(c), types[c], sizes[c]);
        } catch (const Error& e) {
            Fault f;
            f.pos = read[c];
            f.number = e.number;
            readFault(out, column(c), types[c], f.stored);
            faults.append(std::move(f));
        }
    }
}

// The row count of rows read by a statement that does not ask it (see Row::count).
constexpr std::int64_t kNoCount = -1;

// `pending`: rows this transaction added to the table (less those it removed) that the stored
// count does not hold yet.
// `count`: the row count a row read before in the same run of the statement carried (its
// subquery runs once per run), or the count read beside a statement without it (kNoCount for a
// statement that reads none); null to read it.
void readRow(sqlite3_stmt* s, const ReadPlan& p, Row& out, std::int64_t pending, const std::int64_t* count = nullptr)
{
    out.id = sqlite3_column_int64(s, 0);
    const int n = int(p.cols.size());
    if (out.values.size() != n) out.values.resize(n);
    Value* values = out.values.data();   // detached once for the row, not per value
    const FieldType* types = p.readTypes.constData();
    const int* sizes = p.readSizes.constData();
    const int* read = p.read.constData();
    const int m = int(p.read.size());
    // One thread uses a session at a time, so the column values are read directly.
    const int stored = p.storedKeys;
    for (int c = 0; c < stored; ++c) readStoredKey(values[read[c]], sqlite3_column_value(s, c + 1));
    bool faulty = false;
    try {
        for (int c = stored; c < m; ++c) readInto(values[read[c]], sqlite3_column_value(s, c + 1), types[c], sizes[c]);
    } catch (const Error&) {
        readFaulty(values, true, stored, m, read, types, sizes, out.faults,
                   [s](int c) { return sqlite3_column_value(s, c + 1); });
        faulty = true;
    }
    out.count = count ? *count : sqlite3_column_int64(s, m + 1) + pending;
    if (out.skipped.constData() != p.skip.constData()) out.skipped = p.skip;
    if (faulty) [[unlikely]]
        markFaults(out, p.skip);
    else if (!out.faults.isEmpty()) [[unlikely]]
        out.faults.clear();
}
}   // namespace

namespace {
// Batches of at least this many rows ask the row count apart (see fetchNext); so do shorter ones
// of many values (a list's page of a wide table), whose rows the packing function then takes at
// much less than a call for each value (a page of sixteen rows of twelve fields is one: read
// alone, without the rows a walk to it read in the same batch, it is the whole batch).
constexpr int kCountApart = 64;
constexpr int kWideApart = 16;
constexpr int kWideValues = 192;

bool countApart(const ReadPlan& p, int rows)
{
    return rows >= kCountApart || (rows >= kWideApart && rows * int(p.read.size()) >= kWideValues);
}
// The storage a batch of rows read ahead may fill, estimated from its fields, about what a
// core's second-level cache holds: the caller reads the rows back from it, and far past that the
// misses of both cost more than the statements (and outside a transaction the read locks) a
// longer batch saves.
constexpr std::size_t kBatchBytes = 512 * 1024;

int batchRows(const ReadPlan& p)
{
    // a row's number, count and list of values, then each value and a short text's storage
    const std::size_t row = 64 + 40 * std::size_t(p.read.size());
    return int(std::max<std::size_t>(kCountApart, kBatchBytes / row));
}

// Storage of rows read ahead by recordsets gone (see RowsAhead::keep), for those of a report
// that come and go together.
struct SpareAhead {
    static constexpr int kKept = 8;
    std::vector<RowsAhead::Slot> rows[kKept];
    int count = 0;
};
thread_local SpareAhead g_spareAhead;

// Reads the rows a statement has left into out; answers the rows out holds in all.
// `count`: as for readRow, of a row the statement gave before.
template <class S>
int readRest(S& s, const ReadPlan& p, RowsAhead& out, std::int64_t pending, const std::int64_t* count = nullptr)
{
    std::int64_t known = 0;
    for (;;) {
        try {
            while (s.step()) {
                if (!count) {
                    known = sqlite3_column_int64(s.s, int(p.read.size()) + 1) + pending;
                    count = &known;
                }
                out.add(s.s, *count);
            }
            return out.size();
        } catch (const Error&) {
            // a failed step leaves its statement reset; a value that did not read leaves it on the row
            if (!sqlite3_stmt_busy(s.s)) throw;
            out.addFaulty(s.s, *count);
        }
    }
}
}   // namespace

void RowsAhead::clear() noexcept
{
    rows_ = taken_ = 0;
    if (faultRows_ != 0) [[unlikely]] {
        for (Slot& slot : slots_) slot.faults.clear();
        faultRows_ = 0;
    }
}

void RowsAhead::keep() noexcept
{
    clear();
    SpareAhead& spare = g_spareAhead;
    if (slots_.empty() || spare.count == SpareAhead::kKept) return;
    spare.rows[spare.count++] = std::move(slots_);
    slots_.clear();
    made_ = 0;
}

void RowsAhead::start(const ReadPlan& p)
{
    if (slots_.empty() && g_spareAhead.count > 0) {
        SpareAhead& spare = g_spareAhead;
        slots_ = std::move(spare.rows[--spare.count]);
        spare.rows[spare.count].clear();
        made_ = int(slots_.size());
    }
    clear();
    if (read_.constData() != p.read.constData()) read_ = p.read;
    if (types_.constData() != p.readTypes.constData()) types_ = p.readTypes;
    if (sizes_.constData() != p.readSizes.constData()) sizes_ = p.readSizes;
    storedKeys_ = p.storedKeys;
    if (skip_.constData() != p.skip.constData()) skip_ = p.skip;
    cols_ = int(p.cols.size());
    // A row of all or nearly all its fields is kept at its full width, the positions left out
    // unread, so that it is handed over as one list; a row of a few fields of many, as those
    // fields alone, each handed over by itself.
    const int left = cols_ - int(read_.size());
    full_ = left <= 2 || left * 4 <= cols_;
}

// Each value as readInto reads it, into the storage of the value the slot held for the same
// field in the batch before.
template <class Column> Q_ALWAYS_INLINE void RowsAhead::addRow(std::int64_t id, std::int64_t count, Column column)
{
    if (rows_ == made_) {
        slots_.emplace_back();
        ++made_;
    }
    Slot& slot = slots_[std::size_t(rows_)];
    slot.id = id;
    slot.count = count;
    const int m = int(read_.size());
    const int width = full_ ? cols_ : m;
    if (slot.values.size() != width) slot.values.resize(width);
    Value* values = slot.values.data();   // detached once for the row, not per value
    const int* read = read_.constData();
    const FieldType* types = types_.constData();
    const int* sizes = sizes_.constData();
    const int stored = storedKeys_;
    // what fails here is named by the batch's reader (see named), off the path of every row
    if (full_) {
        for (int c = 0; c < stored; ++c) readStoredKey(values[read[c]], column(c));
        for (int c = stored; c < m; ++c) readInto(values[read[c]], column(c), types[c], sizes[c]);
    } else {
        for (int c = 0; c < stored; ++c) readStoredKey(values[c], column(c));
        for (int c = stored; c < m; ++c) readInto(values[c], column(c), types[c], sizes[c]);
    }
    ++rows_;   // a row whose conversion failed is no row
}

// The row addRow could not read whole, read again value by value (see readFaulty).
template <class Column> void RowsAhead::addFaultyRow(Column column)
{
    Slot& slot = slots_[std::size_t(rows_)];
    readFaulty(slot.values.data(), full_, storedKeys_, int(read_.size()), read_.constData(), types_.constData(),
               sizes_.constData(), slot.faults, column);
    ++rows_;
    ++faultRows_;
}

void RowsAhead::addFaulty(sqlite3_stmt* s, std::int64_t)
{
    addFaultyRow([s](int c) { return sqlite3_column_value(s, c + 1); });
}

void RowsAhead::addFaulty(sqlite3_value** values, std::int64_t)
{
    addFaultyRow([values](int c) { return values[c + 1]; });
}

void RowsAhead::takeFaults(Row& out, Slot& slot)
{
    out.faults = std::move(slot.faults);
    slot.faults.clear();
    if (!out.faults.isEmpty()) markFaults(out, skip_);
}

void markFaults(Row& out, const QVector<bool>& planSkip)
{
    QVector<bool> skipped = planSkip.isEmpty() ? QVector<bool>(out.values.size(), false) : planSkip;
    for (const Fault& f : std::as_const(out.faults)) skipped[f.pos] = true;
    out.skipped = std::move(skipped);
}

void RowsAhead::add(sqlite3_stmt* s, std::int64_t count)
{
    addRow(sqlite3_column_int64(s, 0), count, [s](int c) { return sqlite3_column_value(s, c + 1); });
}

// (inline in the packing function, its one caller: a call and its frame a row)
Q_ALWAYS_INLINE void RowsAhead::add(sqlite3_value** values, std::int64_t count)
{
    addRow(sqlite3_value_int64(values[0]), count, [values](int c) { return values[c + 1]; });
}

namespace {
// Answers true once the batch is full, which the statement's one row then ends; else nothing
// (Null, which its WHERE takes for false), which costs no call.
void aheadFunction(sqlite3_context* c, int, sqlite3_value** values)
{
    AheadSink* sink = &g_aheadSink;
    if (!sink->rows) {
        sqlite3_result_error(c, "rows read ahead without a batch", -1);
        return;
    }
    try {
        try {
            sink->rows->add(values, sink->count);
        } catch (const Error&) {
            sink->rows->addFaulty(values, sink->count);
        }
        if (sink->rows->size() >= sink->until) sqlite3_result_int(c, 1);
    } catch (...) {   // nothing may be thrown through SQLite
        g_aheadError = std::current_exception();
        sqlite3_result_error(c, "a row read ahead could not be kept", -1);
    }
}

// A long batch's statement hands each row to the packing function, which gets all its values in
// one call, where reading them back from the statement costs a call for each; the statement
// answers no row until the batch is full (then one) or the walk's end. Rows are packed as SQLite
// visits them: a walk sorted apart from its index would visit them all before sorting, which
// SQLite counts as a sort.
int readBatch(Stmt& s, RowsAhead& out, std::int64_t count, int rows)
{
    AheadSink& sink = g_aheadSink;
    sink.rows = &out;
    sink.count = count;
    sink.until = out.size() + rows;
    try {
        s.step();
    } catch (...) {
        sink.rows = nullptr;
        if (g_aheadError) std::rethrow_exception(std::exchange(g_aheadError, nullptr));
        throw;
    }
    sink.rows = nullptr;
    if (sqlite3_stmt_status(s.s, SQLITE_STMTSTATUS_SORT, 1) != 0 || out.size() > sink.until)
        throw Error(errc::ReservedError, QStringLiteral("Rows read ahead came out of order."));
    return out.size();
}
}   // namespace

int Store::fetchFirst(ReadPlan& p, bool last, Row& out, int more, RowsAhead& ahead)
{
    const Busy busy(this);
    reading(p.slot);
    const std::int64_t pending = unsettled(p);   // rows carry the row count
    ahead.start(p);
    Stmt s(this, last ? p.last : p.first);
    s.bindInt(1, 1 + std::max(more, 0));
    if (!s.step()) return -1;
    readRow(s.s, p, out, pending);
    return readRest(s, p, ahead, pending, &out.count);
}

int Store::fetchNext(ReadPlan& p, const Row& from, bool backwards, int limit, RowsAhead& out, bool* ended)
{
    const Busy busy(this);
    reading(p.slot);
    const std::int64_t pending = unsettled(p);   // rows carry the row count
    // A longer batch is read in several: the recordset's next move reads on from its last row.
    limit = std::min(limit, batchRows(p));
    if (ended) *ended = false;
    // fewer rows than asked for: the walk's end was read with them
    auto done = [&](int n) {
        if (ended) *ended = n < limit;
        return n;
    };
    out.start(p);
    // A long batch asks the row count once, under the same read lock as its rows, instead of
    // reading it with every row; in index order the rows after equal keys come from a second
    // statement.
    const bool batch = countApart(p, limit);
    std::optional<ReadPin> pin;
    if (!p.keys.isEmpty() || batch) pin.emplace(this, p.slot);
    // A key field whose value could not be read (another tool's) moves on from the keys the index
    // holds for the row, as stored: the value read is not its key, and may be stale.
    std::optional<Stmt> stored;
    if (!from.faults.isEmpty()) [[unlikely]]
        for (const int k : std::as_const(p.keys))
            if (!stored && k >= 0 && from.faultAt(k)) {
                stored.emplace(this, p.keysById);
                stored->bindInt(1, from.id);
                if (!stored->step()) stored.reset();
            }
    // Binds the first `count` keys of the row moved from; answers the next parameter's number.
    auto bindKeys = [&](Stmt& s, qsizetype count) {
        int i = 1;
        for (qsizetype j = 0; j < count; ++j, ++i) {
            const int k = p.keys.at(j);
            if (stored) [[unlikely]]
                s.check(sqlite3_bind_value(s.s, i, sqlite3_column_value(stored->s, int(j))));
            else if (k >= 0 && !from.whole() && from.skipped.at(k)) s.bindStored(i, from.values.at(k));
            else s.bindKey(i, k >= 0 ? from.values.at(k) : Value(), k >= 0 ? p.types.at(k) : FieldType::Text);
        }
        return i;
    };
    std::int64_t count = pending;
    if (batch) {
        Stmt c(this, p.count);
        if (c.step()) count += c.integer(0);
    }
    const std::int64_t* known = batch ? &count : nullptr;
    auto readOn = [&](Stmt& s, int rows) {
        return batch && p.packed ? readBatch(s, out, count, rows) : readRest(s, p, out, pending, known);
    };
    int n = 0;
    {
        Stmt s(this, backwards ? (batch ? p.prevSameBatch : p.prevSame) : (batch ? p.nextSameBatch : p.nextSame));
        const int at = bindKeys(s, p.keys.size());
        s.bindInt(at, from.id);
        s.bindInt(at + 1, limit);
        n = readOn(s, limit);
    }
    if (p.keys.isEmpty() || n >= limit) return done(n);
    if (batch && !p.nextPast.isEmpty()) {
        // Past the key, deepest first: the rows after the last key under the same leading keys
        // come before those after the key before it, and so on (index order).
        QVector<CachedSql>& past = backwards ? p.prevPast : p.nextPast;
        for (int depth = int(past.size()) - 1; depth >= 0 && n < limit; --depth) {
            Stmt s(this, past[depth]);
            s.bindInt(bindKeys(s, depth + 1), limit - n);
            n = readOn(s, limit - n);
        }
        return done(n);
    }
    Stmt s(this, backwards ? (batch ? p.prevBatch : p.prev) : (batch ? p.nextBatch : p.next));
    s.bindInt(bindKeys(s, p.keys.size()), limit - n);
    return done(readOn(s, limit - n));
}

int Store::fetchIds(ReadPlan& p, RowId from, bool backwards, int limit, QVector<RowId>& out, RowId until)
{
    const Busy busy(this);
    reading(p.slot);
    out.clear();
    // The row's stored keys, then the rows after equal keys and those of the keys that follow,
    // under one read lock: the keys are bound as stored, never read back into values.
    const ReadPin pin(this, p.slot);
    Stmt keys(this, p.keysById);
    keys.bindInt(1, from);
    if (!keys.step()) return -1;
    const int n = int(p.keyCols.size());
    auto bindKeys = [&](Stmt& s) {
        for (int i = 0; i < n; ++i) s.check(sqlite3_bind_value(s.s, i + 1, sqlite3_column_value(keys.s, i)));
        return n + 1;
    };
    // a walk to `until` (a row id, 0 for none) ends with its row
    bool reached = false;
    auto readOn = [&](Stmt& s) {
        while (!reached && s.step()) {
            out.append(s.integer(0));
            reached = until != 0 && out.constLast() == until;
        }
    };
    if (limit <= 0) return 0;
    out.reserve(std::min(limit, 256));   // a page or so, as the walks of a list ask
    {
        Stmt s(this, backwards ? p.idsPrevSame : p.idsNextSame);
        const int at = bindKeys(s);
        s.bindInt(at, from);
        s.bindInt(at + 1, limit);
        readOn(s);
    }
    if (n == 0 || reached || out.size() >= limit) return int(out.size());
    Stmt s(this, backwards ? p.idsPrev : p.idsNext);
    s.bindInt(bindKeys(s), limit - out.size());
    readOn(s);
    return int(out.size());
}

int Store::fetchSeek(ReadPlan& p, Cmp cmp, const Value* keys, int n, Row& out, int more, RowsAhead& ahead)
{
    const Busy busy(this);
    reading(p.slot);
    // a look-up reads its row alone: the rows before go, and no batch is set up for none
    if (more > 0) ahead.start(p);
    else ahead.clear();
    // "=" reading ahead asks for ">=" and tells from a column of its own whether the first row
    // is equal: the rows after it follow in index order whatever their keys.
    const bool equalAhead = cmp == Cmp::Eq && more > 0;
    // A look-up reading its row alone steps its statement once and resets it: the statement has
    // no limit to bind and count, and its order (kept) gives the same first row.
    const bool alone = more <= 0;
    const bool counted = p.seeksCount;
    const int slotKey = int(cmp) * 100 + n + (equalAhead ? 1000 : 0) + (counted ? 10000 : 0) + (alone ? 100000 : 0);
    CachedSql* sought = nullptr;
    for (auto& [key, sql] : p.seeks)
        if (key == slotKey) {
            sought = &sql;
            break;
        }
    if (!sought) {
        QByteArray lhs, rhs;
        for (int i = 0; i < n; ++i) {
            if (i) {
                lhs += ',';
                rhs += ',';
            }
            lhs += p.keyCols[i];
            rhs += '?' + num(i + 1);
        }
        if (n > 1) {
            lhs = "(" + lhs + ")";
            rhs = "(" + rhs + ")";
        }
        static const char* ops[] = {"=", ">=", ">", "<=", "<"};
        const bool desc = cmp == Cmp::Le || cmp == Cmp::Lt;
        const QByteArray order = (desc ? p.orderDesc : p.order) + (alone ? QByteArray() : " LIMIT ?" + num(n + 1));
        const QByteArray sql = equalAhead ? "SELECT " + (counted ? p.list : p.columns) + "," + lhs + "=" + rhs +
                                                " FROM " + p.from + " WHERE " + lhs + ">=" + rhs + order
                                          : (counted ? p.select : p.selectColumns) + " WHERE " + lhs + ops[int(cmp)] +
                                                rhs + order;
        sought = &p.seeks.emplace_back(slotKey, CachedSql(sql)).second;
    }
    Stmt s(this, *sought);
    const FieldType* types = p.types.constData();   // never a copy of the plan's list
    const int* keyAt = p.keys.constData();
    for (int i = 0; i < n; ++i) s.bindKey(i + 1, keys[i], types[keyAt[i]]);
    if (!alone) s.bindInt(n + 1, 1 + more);
    // each statement of the seeks' cache has these parameters alone, all bound at every seek
    s.bindsAll = true;
    if (!s.step()) return -1;
    if (equalAhead && sqlite3_column_int(s.s, sqlite3_column_count(s.s) - 1) == 0) return -1;
    const std::int64_t pending = counted ? unsettled(p) : 0;   // counted rows carry the row count
    readRow(s.s, p, out, pending, counted ? nullptr : &kNoCount);
    // a look-up alone is reset on its row; else the statement's limit ends it after the rows
    // asked for
    return alone ? 0 : readRest(s, p, ahead, pending, counted ? &out.count : &kNoCount);
}

bool Store::fetchById(ReadPlan& p, RowId id, Row& out)
{
    const Busy busy(this);
    reading(p.slot);
    const bool counted = p.seeksCount;
    if (counted && p.byIdCounted.sql.isEmpty())
        p.byIdCounted.sql = "SELECT " + p.list + " FROM " + p.table + " WHERE " + kRid + "=?";
    const std::int64_t pending = counted ? unsettled(p) : 0;
    Stmt s(this, counted ? p.byIdCounted : p.byId);
    s.bindInt(1, id);
    if (!s.step()) return false;
    readRow(s.s, p, out, pending, counted ? nullptr : &kNoCount);
    return true;
}

bool Store::inTransaction() const
{
    // a transaction the file gave up on a severe failure no longer covers the writes
    return depth_ > 0 && !(started_ && sqlite3_get_autocommit(db_));
}

// Another session may have indexed a field since the plan was made; the keys the plan does not
// write are then written from SQL. Indexing a field adds its key column, which moves the file's
// schema cookie: the catalogue is asked again only when the cookie or this session's definitions
// moved since it was last asked. The cookie is read once per table and transaction, after a write
// took the file's write lock (no definition changes before the transaction ends), and on every
// write outside a transaction, unless the write's statement ran as prepared when the keys were
// last known right: SQLite prepares a statement again at its first step after any definition
// change in its file, so the write met the same definitions, whose key columns were found then.
void Store::checkKeys(ReadPlan& p, RowId id, bool always, sqlite3_stmt* wrote, std::uint64_t hold)
{
    if (always || p.keysSeen != hold || p.keysDefinitions != definitions_) [[unlikely]]
        learnKeys(p, wrote, hold);
    if (!p.otherKeys.sql.isEmpty()) writeOtherKeys(p, id);
}

[[gnu::noinline]] void Store::learnKeys(ReadPlan& p, sqlite3_stmt* wrote, std::uint64_t hold)
{
    const int prepared = sqlite3_stmt_status(wrote, SQLITE_STMTSTATUS_REPREPARE, 0);
    const bool unchanged = p.keysDefinitions == definitions_ && wrote == p.keysStmt && prepared == p.keysPrepared &&
                           p.keysGeneration == generation_;
    if (!unchanged) {
        std::int64_t cookie = -1;
        {
            if (p.cookie.sql.isEmpty()) p.cookie.sql = "PRAGMA " + schema(p.slot) + ".schema_version";
            Stmt c(this, p.cookie);
            if (c.step()) cookie = c.integer(0);
        }
        if (cookie != p.keysCookie || p.keysDefinitions != definitions_) {
            const QByteArray sc = schema(p.slot);
            // The table's columns are listed once, each key column then finds its field by number:
            // joined the other way round, SQLite lists the columns again (a PRAGMA compiled
            // anew) for every field of the table.
            Stmt s(this,
                   "SELECT f.col, f.name, f.type FROM " + sc + "._rt_tables t CROSS JOIN pragma_table_xinfo(t.name, '" +
                       sc.mid(1, sc.size() - 2) + "') x CROSS JOIN " + sc +
                       "._rt_fields f ON f.tid=t.id AND f.col=CAST(substr(x.name,6) AS INTEGER) AND x.name='_rt_k'||f.col"
                       " WHERE t.id=?");
            s.bindInt(1, p.tableId);
            QByteArray set;
            while (s.step()) {
                const int col = int(s.integer(0));
                bool planned = false;
                for (int i : std::as_const(p.stored)) planned = planned || p.cols[i] == col;
                if (!planned) set += (set.isEmpty() ? "" : ",") + keyColumn(col) + "=" +
                                     keyExpression(quote(s.text(1)), FieldType(s.integer(2)));
            }
            p.otherKeys = set.isEmpty() ? CachedSql()
                                        : CachedSql("UPDATE " + p.table + " SET " + set + " WHERE " + kRid + "=?");
            p.keysCookie = cookie;
        }
    }
    p.keysSeen = hold;
    p.keysDefinitions = definitions_;
    p.keysStmt = wrote;
    p.keysPrepared = prepared;
    p.keysGeneration = generation_;
}

void Store::writeOtherKeys(ReadPlan& p, RowId id)
{
    Stmt s(this, p.otherKeys);
    s.bindInt(1, id);
    s.run();
}

void Store::rowWritten(const ReadPlan& p)
{
    ++changes_;
    ++rowWrites_;
    const std::int64_t key = (std::int64_t(p.slot) << 32) | std::uint32_t(p.tableId);
    if (!lastWrite_ || lastWriteKey_ != key) {
        lastWrite_ = &lastWrites_[key];   // an insertion may move the others, never the one it answers
        lastWriteKey_ = key;
    }
    *lastWrite_ = changes_;
}

std::uint64_t Store::changesOf(int slot, int table)
{
    // The session's own counts, which touch no connection: no call's guard. Every change but a
    // row write moves it past every count answered before.
    if (changes_ - rowWrites_ != othersSeen_) {
        othersSeen_ = changes_ - rowWrites_;
        othersAt_ = changes_;
    }
    const std::int64_t key = (std::int64_t(slot) << 32) | std::uint32_t(table);
    const std::uint64_t written = lastWrite_ && lastWriteKey_ == key ? *lastWrite_ : lastWrites_.value(key, 0);
    return std::max(othersAt_, written);
}

std::int64_t Store::unsettled(const ReadPlan& p) const
{
    return tallies_.unsettled(p.slot, p.tableId);
}

// After a row was added under the number SQLite gave it (the highest present plus one): counts it
// and gives it the next number of the table, which is that one unless rows were deleted from the
// top, or added by something that skipped the triggers, since the table's highest number was
// written. The row comes first: it takes the write lock as any write does (waiting for other
// writers), and a row refused takes no number. Answers the row's number.
RowId Store::claim(ReadPlan& p, RowId given)
{
    // Mostly the number given follows the table's highest: then one plain statement counts the
    // row and keeps its number (an UPDATE with RETURNING costs SQLite several times as much).
    if (p.claim.sql.isEmpty())
        p.claim.sql = "UPDATE " + schema(p.slot) + "._rt_tables SET nrows=nrows+1, lastrid=?1 WHERE id=?2 AND lastrid<?1";
    {
        Stmt s(this, p.claim);
        s.bindInt(1, given);
        s.bindInt(2, p.tableId);
        s.run();
    }
    if (sqlite3_changes(db_) > 0) return given;
    if (p.claimNext.sql.isEmpty())
        p.claimNext.sql = "UPDATE " + schema(p.slot) + "._rt_tables SET nrows=nrows+1, lastrid=lastrid+1 WHERE id=?1";
    {
        Stmt s(this, p.claimNext);
        s.bindInt(1, p.tableId);
        s.run();
    }
    if (sqlite3_changes(db_) == 0) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
    if (p.highest.sql.isEmpty()) p.highest.sql = "SELECT lastrid FROM " + schema(p.slot) + "._rt_tables WHERE id=?1";
    RowId last = 0;
    {
        Stmt s(this, p.highest);
        s.bindInt(1, p.tableId);
        if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
        last = s.integer(0);
    }
    renumber(p, given, last);
    return last;
}

void Store::renumber(ReadPlan& p, RowId from, RowId to)
{
    if (p.renumber.sql.isEmpty()) p.renumber.sql = "UPDATE " + p.table + " SET " + kRid + "=? WHERE " + kRid + "=?";
    Stmt s(this, p.renumber);
    s.bindInt(1, to);
    s.bindInt(2, from);
    s.run();
}

void Store::recount(int slot, int table, std::int64_t added, RowId last)
{
    if (recounts_.size() <= slot) recounts_.resize(slot + 1);
    CachedSql& sql = recounts_[slot];   // at every commit that added or removed rows
    if (sql.sql.isEmpty())
        sql.sql = "UPDATE " + schema(slot) + "._rt_tables SET nrows=nrows+?1, lastrid=max(lastrid,?2) WHERE id=?3";
    Stmt s(this, sql);
    s.bindInt(1, added);
    s.bindInt(2, last);
    s.bindInt(3, table);
    s.run();
}

void Store::settle()
{
    tallies_.settle([this](int slot, int table, std::int64_t added, RowId last) { recount(slot, table, added, last); });
}

void Store::alone(const std::function<void()>& f)
{
    // BEGIN and COMMIT stay prepared: every write outside a transaction runs them.
    Stmt(this, beginSql_).run();
    try {
        f();
        Stmt(this, commitSql_).run();
    } catch (...) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

RowId Store::insert(ReadPlan& p, const QVector<Value>& values)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    writingHere();
    rowWritten(p);
    // id 0: the number SQLite gives, the highest present plus one (see Tally::append)
    sqlite3_stmt* added = nullptr;
    auto put = [&](RowId id) {
        Stmt s(this, id != 0 ? p.insert : p.append);
        s.bindsAll = true;
        added = s.s;
        const int n = int(p.cols.size());
        // read only: the plan's own list, whose subscript would check for sharing at every value
        const FieldType* types = std::as_const(p.types).constData();
        for (int i = 0; i < n; ++i) s.bind(i + 1, values[i], types[i]);
        int at = n + 1;
        for (int i : std::as_const(p.storedBound)) s.bindStoredKey(at++, values[i], types[i]);
        if (id != 0) s.bindInt(at, id);
        s.run();
    };
    if (!inTransaction()) {
        RowId id = 0;
        alone([&] {
            put(0);
            id = claim(p, sqlite3_last_insert_rowid(db_));
            checkKeys(p, id, true, added);
        });
        return id;
    }
    Tally& t = tally(p);
    if (t.next == 0) {
        // The transaction's first row of the table is counted and numbered at once: a commit
        // that adds only it writes the count no second time.
        put(0);
        const RowId given = sqlite3_last_insert_rowid(db_);
        const RowId id = claim(p, given);
        t.next = id + 1;
        t.append = true;   // the row's number is the highest present now
        const std::uint64_t hold = readHold();
        checkKeys(p, id, false, added, hold);
        wrote(p.slot, hold);
        return id;
    }
    if (t.append) {
        put(0);
        if (const RowId given = sqlite3_last_insert_rowid(db_); given != t.next) {
            t.append = false;
            renumber(p, given, t.next);
        }
    } else {
        put(t.next);
        t.append = true;   // the highest number given is the highest present now
    }
    const std::uint64_t hold = readHold();   // a write that went through leaves the transaction as it was
    checkKeys(p, t.next, false, added, hold);
    wrote(p.slot, hold);
    ++t.added;
    tallies_.mark(t);
    return t.next++;
}

Store::Write Store::update(ReadPlan& p, RowId id, const QVector<Value>& values, const QVector<bool>& written,
                           const QVector<Value>* asRead, LoadCheck* asLoaded)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    // One statement per set of columns written, kept with the plan; a walk that edits writes
    // the same fields of every row, and finds its statement and positions as the last update left them.
    if (!p.lastUpdate || p.lastMarks != written) [[unlikely]] {
        // Nothing to write: a save against a load image (a window's with nothing typed) is
        // judged as one that writes, under the write lock; any other only looks for the row.
        if (!chooseUpdate(p, written)) return asLoaded ? checkLoaded(p, id, *asLoaded) : presence(p, id);
    }
    rowWritten(p);
    writingHere();
    const QVector<int>& positions = p.lastPositions;
    const QVector<int>& keyed = p.lastKeyed;
    Write done = Write::Gone;
    sqlite3_stmt* changed = nullptr;
    auto write = [&] {
        if (asRead) {
            done = compareAsRead(p, id, *asRead);
            if (done != Write::Done) return;
            done = Write::Gone;
        }
        if (asLoaded) {
            done = compareAsLoaded(p, id, values, written, *asLoaded);
            if (done != Write::Done) return;
            done = Write::Gone;
        }
        Stmt s(this, *p.lastUpdate);
        s.bindsAll = true;
        changed = s.s;
        int at = 1;
        const FieldType* types = std::as_const(p.types).constData();   // read only, as in insert
        for (int i : positions) s.bind(at++, values[i], types[i]);
        for (int i : keyed) s.bindStoredKey(at++, values[i], types[i]);
        s.bindInt(at, id);
        s.run();
        if (sqlite3_changes(db_) > 0) done = Write::Done;
    };
    if (!inTransaction()) {
        alone([&] {
            write();
            if (done == Write::Done) checkKeys(p, id, true, changed);
        });
        return done;
    }
    write();
    const std::uint64_t hold = readHold();
    if (done == Write::Done) checkKeys(p, id, false, changed, hold);
    wrote(p.slot, hold);
    return done;
}

[[gnu::noinline]] bool Store::chooseUpdate(ReadPlan& p, const QVector<bool>& written)
{
    QVarLengthArray<int, 32> positions;
    QVarLengthArray<char, 64> keyChars;
    for (int i = 0; i < written.size(); ++i) {
        if (!written[i]) continue;
        positions.append(i);
        keyChars.append(char(i & 0xff));
        keyChars.append(char(i >> 8));
    }
    if (positions.isEmpty()) return false;
    // the values written, then the order keys of the indexed fields among them
    QVarLengthArray<int, 8> keyed;
    for (int i : std::as_const(positions))
        if (p.stored.contains(i)) keyed.append(i);
    // looked up without a copy; copied only when a new set of columns is stored
    const QByteArray key = QByteArray::fromRawData(keyChars.constData(), keyChars.size());
    auto it = p.updates.find(key);
    if (it == p.updates.end()) {
        QByteArray sql = "UPDATE " + p.table + " SET ";
        for (int i = 0; i < positions.size(); ++i) {
            if (i) sql += ',';
            sql += p.names[positions[i]] + "=?";
        }
        for (int i : keyed) sql += "," + keyColumn(p.cols[i]) + "=?";
        sql += QByteArray(" WHERE ") + kRid + "=?";
        it = p.updates.insert(QByteArray(key.constData(), key.size()), CachedSql(sql));
    }
    p.lastUpdate = &it.value();   // stands until the next insert, which sets it again
    p.lastMarks = QVector<bool>(written.cbegin(), written.cend());   // storage of its own: the edit buffer's marks change
    p.lastPositions = QVector<int>(positions.cbegin(), positions.cend());
    p.lastKeyed = QVector<int>(keyed.cbegin(), keyed.cend());
    return true;
}

[[gnu::noinline]] Store::Write Store::presence(ReadPlan& p, RowId id)
{
    reading(p.slot);
    if (p.present.sql.isEmpty()) p.present.sql = "SELECT 1 FROM " + p.table + " WHERE " + kRid + "=?";
    Stmt s(this, p.present);
    s.bindInt(1, id);
    return s.step() ? Write::Done : Write::Gone;
}

[[gnu::noinline]] Store::Write Store::compareAsRead(ReadPlan& p, RowId id, const QVector<Value>& asRead)
{
    // The write lock first: a read lock taken first could not wait for another writer's
    // (SQLite refuses that upgrade at once), and under the write lock the row read is the
    // row written over.
    if (p.writeLock.sql.isEmpty()) p.writeLock.sql = "DELETE FROM " + p.table + " WHERE 0";
    Stmt(this, p.writeLock).run();
    Row now;
    if (!fetchById(p, id, now)) return Write::Gone;
    return now.values != asRead ? Write::Changed : Write::Done;
}

[[gnu::noinline]] Store::Write Store::compareAsLoaded(ReadPlan& p, RowId id, const QVector<Value>& values,
                                                      const QVector<bool>& written, LoadCheck& check)
{
    Row now;
    if (check.asRead) {
        now.values = *check.asRead;
    } else {
        // under the write lock, as compareAsRead
        if (p.writeLock.sql.isEmpty()) p.writeLock.sql = "DELETE FROM " + p.table + " WHERE 0";
        Stmt(this, p.writeLock).run();
        if (!fetchById(p, id, now)) return Write::Gone;
    }
    check.conflicts.clear();
    const QVector<Value>& loaded = *check.loaded;
    for (int i = 0; i < written.size() && i < loaded.size() && i < now.values.size(); ++i) {
        if (check.keepLast && check.keepLast->value(i)) continue;
        const bool declared = !check.declared || check.declared->value(i);
        if (!written[i] && !declared) continue;
        const Value& is = now.values.at(i);
        if (is == loaded.at(i) || (written[i] && is == values.at(i))) continue;
        check.conflicts.append(i);
    }
    check.now = std::move(now.values);
    return check.conflicts.isEmpty() ? Write::Done : Write::Changed;
}

bool Store::remove(ReadPlan& p, RowId id)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    writingHere();
    rowWritten(p);
    bool gone = false;
    auto drop = [&] {
        Stmt s(this, p.remove);
        s.bindInt(1, id);
        s.run();
        gone = sqlite3_changes(db_) > 0;
    };
    if (!inTransaction()) {
        alone([&] {
            drop();
            if (gone) recount(p.slot, p.tableId, -1, 0);
        });
        return gone;
    }
    drop();
    wrote(p.slot);
    if (gone) {
        Tally& t = tally(p);
        --t.added;
        tallies_.mark(t);
        t.append = false;   // the highest row may be gone, and with it SQLite's next number
    }
    return gone;
}

Store::Write Store::checkLoaded(ReadPlan& p, RowId id, LoadCheck& check)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    const QVector<bool> none(check.loaded->size(), false);
    Write done = Write::Gone;
    auto compare = [&] { done = compareAsLoaded(p, id, *check.loaded, none, check); };
    if (!inTransaction()) {
        alone(compare);
        return done;
    }
    compare();
    wrote(p.slot);
    return done;
}

void Store::removeAll(ReadPlan& p)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    beforeWrite(p.slot);
    writingHere();
    rowWritten(p);
    auto clear = [&] {
        // The numbers given stay given: the highest is kept before the rows go.
        if (p.emptied.sql.isEmpty())
            p.emptied.sql = "UPDATE " + schema(p.slot) +
                            "._rt_tables SET nrows=0, lastrid=max(lastrid,coalesce((SELECT max(" + kRid + ") FROM " +
                            p.table + "),0)) WHERE id=?1";
        {
            Stmt s(this, p.emptied);
            s.bindInt(1, p.tableId);
            s.run();
        }
        // Without a condition (and with the triggers off) SQLite lets the table's pages go
        // instead of deleting row by row.
        if (p.clear.sql.isEmpty()) p.clear.sql = "DELETE FROM " + p.table;
        Stmt(this, p.clear).run();
    };
    if (!inTransaction()) {
        alone(clear);
        return;
    }
    clear();
    wrote(p.slot);
    // What the transaction added is gone with the rest; the numbers it gave are kept at the commit.
    Tally& t = tally(p);
    t.added = 0;
    t.append = false;
    t.dirty = t.next != 0;
    if (t.dirty) tallies_.mark(t);
}

namespace {
// The source of a large copy read through the page cache, its memory map off until the copy ends.
// The rows a copy takes lie all over a large table (a period's usage lines on every page of it,
// among the pages of its indexes where the file grew row by row), and the system maps the pages
// around each page a read reaches through the map: a fill of 50,000 of a million lines kept the
// whole 256 MiB map resident, where the page cache holds 1 MiB (a few per cent more CPU time for
// the read calls). A small table keeps the map: turning it off and on again costs more than its
// reads.
class UnmappedSource {
public:
    UnmappedSource(sqlite3* db, const QByteArray& schema) : db_(db), schema_(schema)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, ("PRAGMA " + schema_ + ".mmap_size").constData(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            mapped_ = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        if (mapped_ > 0) set(0);
    }
    ~UnmappedSource()
    {
        if (mapped_ > 0) set(mapped_);
    }
    UnmappedSource(const UnmappedSource&) = delete;
    UnmappedSource& operator=(const UnmappedSource&) = delete;

private:
    // SQLite keeps the map where a statement still holds one of its pages: the copy then reads
    // through it, as before.
    void set(std::int64_t bytes)
    {
        const QByteArray sql = "PRAGMA " + schema_ + ".mmap_size=" + QByteArray::number(bytes);
        sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
    }

    sqlite3* db_;
    QByteArray schema_;
    std::int64_t mapped_ = 0;
};
}   // namespace

std::int64_t Store::copyRows(ReadPlan& p, ReadPlan& from, const QVector<int>& sourceOf, const QVector<Value>& nullAs,
                             const QVector<Value>& equal)
{
    const Busy busy(this);
    refuseDamaged(p.slot);
    refuseDamaged(from.slot);
    beforeWrite(p.slot);
    writingHere();
    reading(from.slot);
    rowWritten(p);
    Tally& t = tally(p);
    if (t.next == 0) {
        // The write lock first, by a write that changes nothing, so that no other writer comes
        // between the numbers read and the rows added; the count is written at the commit.
        Stmt(this, "DELETE FROM " + schema(p.slot) + "._rt_tables WHERE 0").run();
        Stmt s(this, "SELECT max(t.lastrid,coalesce(m.r,0)),m.r FROM " + schema(p.slot) + "._rt_tables t,(SELECT max(" +
                         kRid + ") AS r FROM " + p.table + ") m WHERE t.id=?1");
        s.bindInt(1, p.tableId);
        if (!s.step()) throw Error(errc::TableNotFound, QStringLiteral("The table no longer exists."));
        const RowId last = s.integer(0);
        t.next = last + 1;
        t.append = sqlite3_column_type(s.s, 1) == SQLITE_NULL ? last == 0 : s.integer(1) == last;
    }
    // What each column takes; the values bound in turn (a value, or the order key of one).
    struct Bound {
        Value v;
        FieldType type;
        bool key;
    };
    QVector<Bound> bound;
    QByteArray columns, values;
    auto take = [&](const QByteArray& column, const QByteArray& expression) {
        columns += (columns.isEmpty() ? "" : ",") + column;
        values += (values.isEmpty() ? "" : ",") + expression;
    };
    for (int i = 0; i < p.cols.size(); ++i) {
        const int j = sourceOf.value(i, -1);
        if (j < 0) continue;
        if (nullAs.value(i).isNull()) {
            take(p.names[i], from.names[j]);
        } else {
            take(p.names[i], "coalesce(" + from.names[j] + ",?)");
            bound.append({nullAs[i], p.types[i], false});
        }
    }
    // The keys of the source where it keeps them for an index, else worked out from its values.
    for (int i : std::as_const(p.stored)) {
        const int j = sourceOf.value(i, -1);
        if (j < 0) {
            take(keyColumn(p.cols[i]), "?");
            bound.append({Value(), p.types[i], true});
            continue;
        }
        const QByteArray key = from.stored.contains(j) ? keyColumn(from.cols[j])
                                                       : keyExpression(from.names[j], from.types[j]);
        take(keyColumn(p.cols[i]), "CASE WHEN " + from.names[j] + " IS NULL THEN ? ELSE " + key + " END");
        bound.append({nullAs.value(i), p.types[i], true});
    }
    QByteArray where;
    for (int k = 0; k < equal.size(); ++k) {
        where += (where.isEmpty() ? " WHERE " : " AND ") + from.keyCols[k] + "=?";
        bound.append({equal[k], from.types[from.keys[k]], true});
    }
    // SQLite numbers the rows it adds one beyond the highest present: where numbers were given
    // beyond it (its last rows deleted), a row standing for the last number given comes first,
    // and goes.
    const RowId first = t.next;
    bool seeded = false;
    if (!t.append) {
        Stmt highest(this, "SELECT max(" + QByteArray(kRid) + ") FROM " + p.table);
        seeded = !highest.step() || sqlite3_column_type(highest.s, 0) == SQLITE_NULL || highest.integer(0) < first - 1;
    }
    if (seeded) {
        Stmt seed(this, "INSERT INTO " + p.table + "(" + kRid + ") VALUES(?)");
        seed.bindInt(1, first - 1);
        seed.run();
    }
    // a write of many rows: the cache takes the room of a transaction's writes at once (see wrote)
    for (int i = 0; i < kWidenAfter; ++i) wrote(p.slot);
    setCache(p.slot, kCopyCacheKiB, 1);
    auto unseed = [&] {
        if (!seeded) return;
        Stmt gone(this, "DELETE FROM " + p.table + " WHERE " + kRid + "=?");
        gone.bindInt(1, first - 1);
        gone.run();
    };
    std::int64_t added = 0;
    bool large = false;
    {
        Stmt rows(this, "SELECT nrows FROM " + schema(from.slot) + "._rt_tables WHERE id=?");
        rows.bindInt(1, from.tableId);
        large = rows.step() && rows.integer(0) > kUnmappedCopyRows;
    }
    std::optional<UnmappedSource> unmapped;
    if (large) unmapped.emplace(db_, schema(from.slot));
    try {
        Stmt s(this, "INSERT INTO " + p.table + "(" + columns + ") SELECT " + values + " FROM " + from.from + where +
                         from.order);
        for (int k = 0; k < bound.size(); ++k) {
            if (bound[k].key) s.bindStoredKey(k + 1, bound[k].v, bound[k].type);
            else s.bind(k + 1, bound[k].v, bound[k].type);
        }
        s.run();
        added = sqlite3_changes64(db_);
        // the keys of fields indexed since the plan was made; the statement is not kept, so the
        // plan must not take it for the one its keys were last found with
        for (RowId id = first; id < first + added; ++id) checkKeys(p, id, id == first, s.s);
        p.keysStmt = nullptr;
    } catch (...) {
        // a refused statement takes back only itself: the transaction goes on without the seed
        if (!sqlite3_get_autocommit(db_)) unseed();
        throw;
    }
    unseed();
    if (added == 0) return 0;
    t.next = first + added;
    t.added += added;
    t.append = true;
    tallies_.mark(t);
    return added;
}

std::int64_t Store::count(int slot, int table)
{
    const Busy busy(this);
    settle();
    reading(slot);
    Stmt s(this, "SELECT nrows FROM " + schema(slot) + "._rt_tables WHERE id=?");
    s.bindInt(1, table);
    return s.step() ? s.integer(0) : 0;
}

bool Store::hasNullKey(int slot, const TableMeta& table, const QVector<int>& cols)
{
    const Busy busy(this);
    reading(slot);
    QByteArray cond;
    for (int c : cols) {
        const FieldMeta* f = table.fieldByCol(c);
        if (!f) continue;
        if (!cond.isEmpty()) cond += " OR ";
        cond += quote(f->name) + " IS NULL";
        if (f->type == FieldType::Text || f->type == FieldType::Memo) cond += " OR " + quote(f->name) + "=''";
    }
    if (cond.isEmpty()) return false;
    Stmt s(this, "SELECT 1 FROM " + qualified(schema(slot), table.name) + " WHERE " + cond + " LIMIT 1");
    return s.step();
}

void Store::withoutWaiting(const std::function<void()>& f)
{
    const Busy busy(this);
    touch();
    waitFor(0);
    try {
        f();
    } catch (...) {
        waitFor(busyMs_);
        throw;
    }
    waitFor(busyMs_);
}

void Store::lockForWrite(int slot)
{
    const Busy busy(this);
    if (!started_ && depth_ == 0) return;
    refuseDamaged(slot);
    const std::uint64_t hold = readHold();
    if (hold != 0 && writeHeld_.value(slot) == hold) return;   // taken already in this transaction
    writingHere();
    try {
        // a write that changes nothing, kept prepared: every pessimistic Edit of a transaction asks it
        withoutWaiting([&] { Stmt(this, "DELETE FROM " + schema(slot) + "._rt_meta WHERE 0").run(); });
        wrote(slot);
    } catch (const Error& e) {
        if (e.number == errc::CouldNotUpdate)
            throw Error(errc::RecordLocked,
                        QStringLiteral("Could not update; currently locked by another user."));
        throw;
    }
}

}   // namespace rt::db::detail
