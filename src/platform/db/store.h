#pragma once
// Internal: the storage behind the table engine. Everything the engine asks of the files goes
// through this one class; it is the only place that speaks SQL. A store is one session
// (connection); each database file the session uses is attached to it under a slot number, so a
// transaction of the session covers all of them. The connection's main database is a small file
// of its own (see sessionfiles.h) beside the databases of the first shared folder the session
// opens (else of the first it opens), so that a commit over several files goes through a
// recovery record there, where every user of those files sees it, and lands in all of them or in
// none, also when the process dies; the file is removed when the session closes.
//
// Layout of a file, readable by any SQLite tool with nothing registered: the engine's catalogue
// (_rt_meta, _rt_tables, _rt_fields, _rt_indexes) holds types, sizes and the system's index
// names; each table is a table of the system's own name with a column per field under the
// field's name, plus "_rt_rid", the row number that is the bookmark (never used twice: the
// highest number given is kept in _rt_tables.lastrid, beside the row count nrows). Null is
// NULL; dates are text "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; currency is an integer count of
// ten-thousandths; Boolean True is -1; a Single is the shortest decimal that gives it. Every
// field used by an index has a column "_rt_k<n>" holding its order key (text lower-cased with
// trailing blanks cut, a number as itself also when another tool stored it as text, Null below
// everything), written with the field, and the index is built over those keys; a unique index has
// a second one over the same keys that refuses equal keys among the rows without a Null, and a
// primary index (which holds no Null) is one unique index (files made before keep it as a unique
// index is kept; both forms read and refuse alike, and a repair makes the one). Triggers keep row
// counts, numbers and keys right when other tools write, hold the values they give numeric fields
// to the engine's own rules (refusing what is no number or lies beyond the field's kind, given as
// text or as a number, storing the rest as the engine stores it), refuse a text in a Date field
// that is no date as the engine stores dates and a blob in a text, each refusal naming the field
// and what it takes, keep a primary key from Null and refuse a repeated key in the engine's words;
// a value outside its field's rules found in a file (an earlier layout's, a tool's with triggers
// off) fails its read, naming the field. The engine's session runs
// with triggers off and writes them itself. The engine writes every definition, index and trigger
// of a table from its catalogue, and takes a file whose own differ for damaged (DefinitionCheck).
//
// Attaching a file makes SQLite read its whole schema (tables, indexes and their triggers), which
// costs far more than the reads of a window that opens it. So a file whose last user closes it
// stays attached, idle, and a session that closes with files so kept waits in a small pool of
// idle sessions; the next session that opens one of those files (the same device and inode, in
// the folder of the idle session's main file or in one of the user's own) takes over that
// connection instead of making a new one (sessionpool.h). An idle file holds no lock and no
// statement open; a file replaced or deleted meanwhile is never taken for the one now under its
// name. closeIdleSessions() closes every idle session; it runs before a file is compacted,
// repaired, copied over or deleted, and at exit.

#include "platform/db/cachedsql.h"
#include "platform/db/engine.h"
#include "platform/db/readholds.h"
#include "platform/db/tallies.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <sys/stat.h>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace rt::db::detail {

struct FieldMeta {
    int col = 0;   // physical column number, fixed for the field's life
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;
    bool allowZeroLength = false;
    bool required = false;
    int ordinal = 0;
};

struct IndexMeta {
    int id = 0;   // physical index number within the table
    QString name;
    QVector<int> cols;   // key columns in key order
    bool unique = false;
    bool primary = false;
};

struct TableMeta {
    int id = 0;
    QString name;
    QVector<FieldMeta> fields;    // in ordinal order
    QVector<IndexMeta> indexes;   // in creation order
    // In a loaded catalogue: the position in fields of each field's name, as spelt and
    // upper-cased (what a recordset finds its fields by).
    QHash<QString, int> positions;

    const FieldMeta* field(const QString& name) const;
    const FieldMeta* fieldByCol(int col) const;
    const IndexMeta* index(const QString& name) const;
};

struct Catalogue {
    std::int64_t version = -1;
    QVector<TableMeta> tables;        // in creation order
    QHash<QString, int> byName;       // in a loaded catalogue: tables' positions by folded name
    QHash<QString, int> bySpelling;   // the same positions by each table's name as it is spelled

    const TableMeta* table(const QString& name) const;
    const TableMeta* tableById(int id) const;
};

// The failure of a text longer than its Text field's size, written or read (errc::FieldTooSmall).
[[gnu::cold]] Error fieldTooSmall(const QString& field);
// What a field of kind t takes ("an Integer from -32768 to 32767"), as every refusal of a value
// says it after the field's name, the engine's own write's and the triggers' alike.
const char* wantedText(FieldType t);
// The refusal of a value for field `field` of kind t (errc::ConversionError, errc::NumericOverflow).
QString refusalText(int number, const QString& field, FieldType t);
// The engine's words for a key that a unique index holds already (errc::Duplicate), naming the
// indexes that may hold it, where known.
QString repeatedKeyMessage(const QStringList& indexes = {});
// SQLite's words for the last key refused as repeated on this thread, which name the key columns.
QString lastRepeatedKey();

// Every name reaches SQL quoted.
QByteArray quote(const QString& name);
// Whether an answer of SQLite means that the pages read cannot be trusted.
bool unreadable(int rc);
// Whether SQLite's answer to a statement on files that opened as databases means damage: a
// malformed page, or (`reading`: a statement that only reads) a stored length that no value can
// have.
bool damageMet(int rc, bool reading);
// Column i of the statement's row as text.
QString columnText(sqlite3_stmt* s, int i);

// The engine's catalogue of a file on a connection of its own (conversions, repairs and a
// repair's reference; a session reads its files' through Store::loadCatalogue): each table with
// its fields, in ordinal order, and its indexes. Strict, a failure throws as the engine reports
// one (errc::Corrupt for a damaged page); tolerant (the repair's reads of a damaged file), what
// cannot be read is left out, and the readers of one table's rows answer false.
enum class Reading { Strict,
                     Tolerant };
QVector<TableMeta> readCatalogue(sqlite3* db, Reading how);
bool readFields(sqlite3* db, TableMeta& table, Reading how);    // of table.id, into table.fields
bool readIndexes(sqlite3* db, TableMeta& table, Reading how);   // of table.id, into table.indexes

// The statements a recordset uses to walk one table in one order.
struct ReadPlan {
    int slot = 0;
    int tableId = 0;
    QByteArray table;    // the table, schema-qualified and quoted
    QVector<int> cols;   // field columns read, in the recordset's field order
    QVector<FieldType> types;
    QVector<QByteArray> names;   // quoted column of each of cols
    QVector<bool> skip;          // positions of cols that its reads leave out; empty: none
    QVector<int> read;           // positions of cols read, in the order of the statement's columns
    // The kind each column of read is read as: its field's, or kStoredKey for a key field left out,
    // whose column of the index is read instead (what a move from the row binds, see fetchNext);
    // those come first, storedKeys of them.
    QVector<FieldType> readTypes;
    int storedKeys = 0;
    // The size of each column of read that is a Text field's (0: any length): a longer text
    // (another tool's) is refused when read, as the engine refuses to write it.
    QVector<int> readSizes;
    QVector<int> keys;             // positions in cols of the key fields, in key order
    QVector<QByteArray> keyCols;   // their key columns
    QByteArray list;               // "_rt_rid,...": the columns read, then the row count
    QByteArray columns;            // the same without the row count
    QByteArray from;               // the table, with the index it walks
    QByteArray select;             // "SELECT <list> FROM <from>"
    QByteArray selectColumns;      // "SELECT <columns> FROM <from>": seeks, which leave the count unread
    QByteArray order, orderDesc;   // "ORDER BY ..."
    // next/prev: the following row among equal keys, then the first row of a greater key
    CachedSql first, last, nextSame, next, prevSame, prev, byId, insert, remove;
    CachedSql append;   // insert without the row number: SQLite gives the highest plus one
    // the same walks without the row count, and the count: long batches ask it once (see fetchNext)
    CachedSql nextSameBatch, nextBatch, prevSameBatch, prevBatch, count;
    // the same walks answering the row numbers alone, which the index holds with the keys
    // (from a row's stored keys, which keysById reads)
    CachedSql idsNextSame, idsNext, idsPrevSame, idsPrev, keysById;
    // whose rows go to the packing function in one call each (see readBatch, rows.cpp), unless the
    // table has more columns than a function takes
    bool packed = false;
    // Long batches past a key of several columns, one statement per depth i: the rows whose first
    // i keys equal the given ones and whose key i follows (precedes) the given one. SQLite tests a
    // row-value comparison again on every row it walks, a single column's only at its seek.
    QVector<CachedSql> nextPast, prevPast;
    // by comparison * 100 + number of keys, + 1000 reading ahead, + 10000 carrying the row count;
    // a plan makes a few, searched in turn (no hashing and no detach at every seek)
    std::vector<std::pair<int, CachedSql>> seeks;
    // Seeks and bookmark reads carry the row count once a caller asked the count after one:
    // asked apart, the count costs a statement of its own, with its read lock outside a batch.
    bool seeksCount = false;
    CachedSql byIdCounted;
    QHash<QByteArray, CachedSql> updates;    // by the positions written
    CachedSql* lastUpdate = nullptr;         // the statement of the update last made, its marks of
    QVector<bool> lastMarks;                 // fields written, the positions written and the indexed
    QVector<int> lastPositions, lastKeyed;   // ones among them
    QVector<int> stored;                     // positions in cols of indexed fields: writes store their keys
    QVector<int> storedBound;   // those of them whose key an insert binds: texts (the others are their value)
    std::uint64_t keysSeen = 0;              // the transaction in which the table's key columns were checked,
    std::uint64_t keysDefinitions = 0;       // and this session's definitions then
    std::int64_t keysCookie = -1;            // the file's schema cookie when the catalogue was last asked
    // the write's statement when the keys were last known right, how often SQLite had prepared
    // it again then, and the statements' generation (see Store::checkKeys)
    sqlite3_stmt* keysStmt = nullptr;
    int keysPrepared = -1;
    std::uint64_t keysGeneration = 0;
    CachedSql otherKeys;   // writes the keys of fields indexed since the plan was made
    // made when first asked: a row added counted under the number SQLite gave it, or else
    // under the table's next number, and that number (see Store::claim); the file's schema
    // cookie (see checkKeys)
    CachedSql claim, claimNext, highest, cookie;
    CachedSql emptied, clear;   // the count and numbers of a table emptied, and its rows gone
    // made when first asked: the table's write lock taken before an edit outside a transaction
    // reads its row again (see update), whether a row is present (an edit writing nothing), and a
    // row added renumbered to the number the table gives next (see insert)
    CachedSql writeLock, present, renumber;
};

// Rows read ahead by one batch, each converted as it is read into values of its fields' kinds
// in storage that the batch keeps from one batch to the next: a move hands its row over by
// exchanging storage with the current row, so the values are converted once, and the texts of
// the rows the walk has passed serve the next batch's texts of the same field.
class RowsAhead {
public:
    int size() const { return rows_; }
    // A new batch read with the plan: the rows before go, their storage stays.
    void start(const ReadPlan& p);
    void clear() noexcept;   // the rows go, their storage stays
    // The rows go, and their storage to the next recordsets of this thread, whose first batches
    // take it instead of growing their own (sessions are used by one thread at a time).
    void keep() noexcept;
    // The statement's current row (columns as readRow reads them) with the row count given.
    void add(sqlite3_stmt* s, std::int64_t count);
    // The same row as the statements of long batches hand it to their packing function: the
    // row number, then the columns.
    void add(sqlite3_value** values, std::int64_t count);
    // The row that add could not read whole (the statement, or the packing function's values,
    // stand on it): its values read one by one, those that do not read kept as faults (Fault).
    void addFaulty(sqlite3_stmt* s, std::int64_t count);
    void addFaulty(sqlite3_value** values, std::int64_t count);
    // The next row not taken yet into out, whose storage the batch takes in exchange; rows are
    // taken in the order read, each once, while taken() < size().
    void takeNext(Row& out);
    int taken() const { return taken_; }

    // One row read: its number, the count read with it and its values, at the row's full width
    // or of the positions read alone (see start).
    struct Slot {
        std::int64_t id = 0;
        std::int64_t count = 0;
        QVector<Value> values;
        QVector<Fault> faults;   // of a row that did not read whole; else empty
    };

private:
    template <class Column> void addRow(std::int64_t id, std::int64_t count, Column column);
    template <class Column> void addFaultyRow(Column column);
    [[gnu::cold, gnu::noinline]] void takeFaults(Row& out, Slot& slot);
    std::vector<Slot> slots_;   // rows_ of them hold this batch's rows; the rest, storage
    int made_ = 0;              // slots_.size()
    int rows_ = 0;
    int taken_ = 0;
    QVector<int> read_;   // the plan's, as the batch was read with it
    QVector<FieldType> types_;
    QVector<int> sizes_;
    QVector<bool> skip_;
    int storedKeys_ = 0;
    int faultRows_ = 0;   // rows of this batch that hold faults
    int cols_ = 0;
    bool full_ = true;   // slots at the row's full width
};

// Every move of a walk takes its row here.
inline void RowsAhead::takeNext(Row& out)
{
    Slot& slot = slots_[std::size_t(taken_++)];
    out.id = slot.id;
    out.count = slot.count;
    if (full_) {
        // the row's list, and the current row's to the slot for the next batch
        out.values.swap(slot.values);
    } else {
        if (out.values.size() != cols_) out.values.resize(cols_);
        Value* values = out.values.data();   // detached once for the row, not per value
        Value* from = slot.values.data();
        const int* read = read_.constData();
        const int m = int(read_.size());
        for (int c = 0; c < m; ++c) swap(values[read[c]], from[c]);
    }
    // a row of faults has skips of its own (markFaults), so a sound row's own are found here
    if (out.skipped.constData() != skip_.constData()) {
        out.skipped = skip_;
        if (!out.faults.isEmpty()) out.faults.clear();
    }
    if (faultRows_ != 0) [[unlikely]]
        takeFaults(out, slot);
}

// Marks the places of a row's faults skipped, in a list of its own beside the plan's skips.
[[gnu::cold, gnu::noinline]] void markFaults(Row& out, const QVector<bool>& planSkip);

enum class Cmp { Eq,
                 Ge,
                 Gt,
                 Le,
                 Lt };

class Store {
public:
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Device and inode of a file, to know it again; unknown (0, 0) when it cannot be read.
    struct FileId {
        std::uint64_t dev = 0, ino = 0;
        bool known() const { return dev != 0 || ino != 0; }
        bool operator==(const FileId&) const = default;
    };

    // Files (no session needed).
    static void createFile(const QString& path);
    // Throws unless it is a database file; answers its identity (and, into `stamp`, what stamp()
    // answers for it: the same look).
    // `looked`, when given, is what stat() has just told of the path (its mode 0: nothing there).
    static FileId checkFile(const QString& path, QByteArray* stamp = nullptr, const struct stat* looked = nullptr);
    static void compactFile(const QString& source, const QString& target);
    // See repairDatabase. `reference`: a file whose catalogue gives the definitions of tables
    // whose own catalogue rows cannot be read (empty: none).
    static RepairReport repairFile(const QString& path, const QString& reference);
    // The repair of a file with damaged pages: a fresh file of what can be read takes its name.
    static void salvageFile(const QString& path, const QByteArray& format, const QString& reference,
                            RepairReport& report);
    // Rolls back what a process that died in mid-commit left in the file's journal.
    static void recoverFile(const QString& path);
    static FileId identify(const QString& path);

    // Attach a database file; returns its slot. Detach when the last user closes it: the file
    // stays attached, idle, for the next attach of the same file in this session. `checked`: the
    // identity checkFile just answered for it, so it is not checked again; `checkedStamp` the
    // stamp it answered with it, for the same reason.
    int attach(const QString& path, const FileId* checked = nullptr, const QByteArray* checkedStamp = nullptr);
    void detach(int slot);
    int attachedCount() const;
    // The engine's catalogue of a file, kept with it while it is idle (see detach): handed over
    // by the last user that closes it, handed back to the next that opens it, who still checks
    // its version before use. A version of -1 when none is kept.
    void keepCatalogue(int slot, Catalogue cat);
    Catalogue takeCatalogue(int slot);
    // Whether the session has taken over an idle session's connection (tests).
    bool reusedConnection() const { return reused_; }

    // Transactions. The outermost BEGIN is issued at the first statement after begin(), so files
    // can still be attached in between.
    void begin();
    void commit();
    void rollback();
    int depth() const { return depth_; }
    // A session that stands for another user (a test holding a lock): its transactions are not
    // counted by openTransactionCount().
    void setOtherUser(bool other);
    bool otherUser() const { return otherUser_; }
    // Counts this session's changes to what it reads (rows written, definitions, rollbacks), so
    // rows read ahead can tell when they may be out of date.
    std::uint64_t changes() const { return changes_; }
    // The same count, less this session's row writes to tables other than `table` of the file in
    // `slot`: what that table's rows read ahead depend on. It stays while this session writes only
    // other tables (nothing writes one table's rows on a write to another's: the session runs
    // without triggers), and moves at every other change.
    std::uint64_t changesOf(int slot, int table);
    bool transactionStarted() const { return started_; }
    // Changes whenever this session changed definitions (or closed a file): plans made before
    // may no longer fit.
    std::uint64_t definitions() const { return definitions_; }
    // Names the transaction whose locks keep what this session has read in it from being
    // changed by other sessions (in rollback-journal mode no other session commits to a file this
    // one has read in an open transaction); 0 outside one. A row read under a hold still stands
    // for the file while the hold and changes() are unchanged. Asked between calls it answers as
    // the last call left it, without touching the connection.
    std::uint64_t readHold() const;
    // A number that stays while the file in `slot` reads as it did: it moves at every commit to
    // the file (this session's or another's, in any process) and at every change of this session
    // (changes()); never the same for two files or two sessions. Read under the file's read lock,
    // so what a caller read after taking a stamp stands while the file's stamp is that one. 0 when
    // that cannot be told (in a transaction, a write under way, the file not readable now).
    std::uint64_t contentStamp(int slot);

    // Catalogue.
    std::int64_t catalogueVersion(int slot);
    Catalogue loadCatalogue(int slot);
    // The catalogue cat after this session's last definition change, of table `table` (a unit
    // below) alone: only that table's rows are read and its definitions checked (unless all it
    // changed is field properties the file's definitions are not made from). False, with cat
    // as it was, unless the change was made on cat's version and the file is still at the change's.
    bool reloadTable(int slot, Catalogue& cat, int table);

    // Definitions. Each runs as one unit: all of it or nothing. A file with damaged pages is
    // refused (errc::Corrupt) before its first definition change.
    int createTable(int slot, const QString& name, QVector<FieldMeta>& fields,
                    QVector<IndexMeta>& indexes);
    void dropTable(int slot, const TableMeta& table);
    void renameTable(int slot, const TableMeta& table, const QString& name);
    void addField(int slot, const TableMeta& table, FieldMeta& field);
    void dropField(int slot, const TableMeta& table, int col);
    void setFieldProperties(int slot, int table, const FieldMeta& field);
    // Changes a field's type and size and converts every row's value with convert.
    void changeField(int slot, const TableMeta& table, const FieldMeta& field,
                     const std::function<Value(const Value&)>& convert);
    void addIndex(int slot, const TableMeta& table, IndexMeta& index);
    void dropIndex(int slot, const TableMeta& table, int index);

    // Rows. A plan with positions to skip reads only the others (and always the index keys the
    // caller keeps in them); its writes still cover every column.
    // `version` is that of the catalogue the table was read from: plans of a known version (not
    // -1) are made once and shared after, with the statements their users prepared, until this
    // session changes a definition or rolls back.
    std::shared_ptr<ReadPlan> plan(int slot, const TableMeta& table, const QVector<int>& cols,
                                   const IndexMeta* index, const QVector<bool>& skip = {}, std::int64_t version = -1);
    // The placements read their row into out and up to `more` rows beyond it (in the direction
    // of the placement: forwards for first and for "=", ">=", ">"; backwards for last, "<=" and
    // "<") into the first rows of ahead, in the same statement; they answer how many went into
    // ahead, or -1 when there is no row. The rows of a seek, and the row read by its number,
    // carry no row count (Row::count -1): a caller that wants one asks count(), which most
    // callers of a seek never do.
    int fetchFirst(ReadPlan& plan, bool last, Row& out, int more, RowsAhead& ahead);
    // keys: the first `count` keys of the plan's index, each of its field's kind or Null.
    int fetchSeek(ReadPlan& plan, Cmp cmp, const Value* keys, int count, Row& out, int more, RowsAhead& ahead);
    // Up to `limit` rows following `from` in the plan's order (preceding it when backwards),
    // into out (whose rows before go, their storage kept); returns how many. `ended`, when
    // given: whether they are all the rows that follow (the walk's end was read with them).
    int fetchNext(ReadPlan& plan, const Row& from, bool backwards, int limit, RowsAhead& out, bool* ended = nullptr);
    // The numbers of up to `limit` rows following the row numbered `from` (preceding it when
    // backwards), into out (emptied first), from the index alone; returns how many, or -1 when
    // there is no row `from`. The walk ends with the row numbered `until` when it meets it (0: none).
    int fetchIds(ReadPlan& plan, RowId from, bool backwards, int limit, QVector<RowId>& out, RowId until = 0);
    bool fetchById(ReadPlan& plan, RowId id, Row& out);
    RowId insert(ReadPlan& plan, const QVector<Value>& values);
    // Writes the values (one per column of the plan) of the columns marked written. With asRead
    // (the row as an Edit read it), the row must still hold those values: they are compared under
    // the file's write lock, in the write's own transaction, and nothing is written when another
    // session changed the row since (Changed).
    // With asLoaded (the row as a window loaded it), likewise under the write lock: a column
    // declared (the columns the window shows or reads; without `declared`, every column) or
    // written that another session changed since the load, to a value other than the one
    // written, is a conflict (Changed, nothing written; `conflicts` names the columns, `now` is
    // the row as it stands). Columns marked keepLast never conflict.
    enum class Write { Done,
                       Gone,
                       Changed };
    struct LoadCheck {
        const QVector<Value>* loaded = nullptr;
        const QVector<bool>* keepLast = nullptr;
        const QVector<bool>* declared = nullptr;
        // The row as this transaction read it, which no other user can have changed since (in
        // rollback-journal mode no one commits to a file read in an open transaction): compared
        // in place of a read of it under the write lock. Null: the row is read.
        const QVector<Value>* asRead = nullptr;
        QVector<int> conflicts;
        QVector<Value> now;
    };
    // With nothing written: `asLoaded`'s check alone (checkLoaded's), else whether the row is there.
    Write update(ReadPlan& plan, RowId id, const QVector<Value>& values, const QVector<bool>& written,
                 const QVector<Value>* asRead = nullptr, LoadCheck* asLoaded = nullptr);
    bool remove(ReadPlan& plan, RowId id);
    // asLoaded's check of update alone, for a delete to follow: under the write lock, whether the
    // row still holds what the window loaded in the columns declared (Done), else Changed (with
    // `conflicts` and `now`) or Gone. Writes nothing.
    Write checkLoaded(ReadPlan& plan, RowId id, LoadCheck& asLoaded);
    void removeAll(ReadPlan& plan);   // every row of the plan's table
    // Adds to the table of `to`, in one statement, a copy of the rows of `from`'s table whose
    // first keys of from's index equal `equal` (every row when it is empty), in from's order: the
    // field at position i of to takes from's field at position sourceOf[i] (-1: none, it stays
    // Null), or nullAs[i] where that holds Null; numbers, counts and keys as insert of each row in
    // that order leaves them. Values are copied as stored: the caller makes sure that none needs
    // converting. In a transaction only; answers the rows added.
    std::int64_t copyRows(ReadPlan& to, ReadPlan& from, const QVector<int>& sourceOf, const QVector<Value>& nullAs,
                          const QVector<Value>& equal);
    std::int64_t count(int slot, int table);
    // True when a row exists with Null, or in a text column an empty text, in one of the columns
    // (checked for primary keys).
    bool hasNullKey(int slot, const TableMeta& table, const QVector<int>& cols);

    // Takes the write lock of a file now, without waiting; throws errc::RecordLocked when
    // another session holds it.
    void lockForWrite(int slot);
    // Runs f with waiting for locks switched off.
    void withoutWaiting(const std::function<void()>& f);

    // Held by every call of the session's thread into the store, nestable. A batch's pins that
    // have stood their time while no call is under way (the reader is busy with something else)
    // are let go by a watch of the process's own, so that no other user's commit waits for a
    // reader longer than that, whatever the reader does; the session takes note at its next call
    // (see readholds.h).
    struct Busy : ReadHolds::Call {
        explicit Busy(Store* s) : ReadHolds::Call(s->holds_), store(s) {}
        ~Busy()
        {
            if (store->holds_.outermostCall()) store->holdAfterCall_ = store->started_ ? store->readHold() : 0;
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        Store* store;
    };

    // Outside a transaction each statement takes and lets go of its file's read lock by itself.
    // A call that runs several statements on one file pins it from the first to the last, so
    // that it takes the lock once and reads one moment of the file; the pin is let go before the
    // call returns, so nothing is held between calls. A pin within a pinned call does nothing.
    // Within a batch of reads (see beginReads) the batch holds the pins instead.
    struct ReadPin {
        Busy busy;   // one moment of the file for the whole call, also within a batch
        Store* store;
        int slot;
        bool took;
        ReadPin(Store* st, int sl) : busy(st), store(st), slot(sl), took(st->holds_.pin(sl)) {}
        ~ReadPin()
        {
            if (took) store->holds_.unpin(slot);
        }
        ReadPin(const ReadPin&) = delete;
        ReadPin& operator=(const ReadPin&) = delete;
    };

    // Batches of reads (Workspace::beginReads), nestable: while one is open, reads outside a
    // transaction leave each file they read pinned from one call to the next, so that a run of
    // calls takes each file's read lock once. The pins are let go once they have stood their
    // time (at the next read), before this session or any other of its thread writes, begins a
    // transaction, attaches or detaches a file, and at ReadHolds::letGo; the batch goes on and
    // pins again at its next read. A file's pin is never waited for while others stand.
    void beginReads() { holds_.beginBatch(); }
    void endReads() { holds_.endBatch(); }
    // In a transaction or a batch of reads: a row read may still stand at the Edit that follows.
    bool readsStand() const { return depth_ > 0 || holds_.batches() > 0; }
    // Outside a transaction, while a batch keeps the slot's file pinned: the hold that pins it, one
    // number for each time the batch took its pins; 0 when none does. No other user can commit to
    // the file while it stays the same, so a row read under it is still the file's row.
    std::uint64_t pinHold(int slot) const { return depth_ == 0 ? holds_.holdOf(slot) : 0; }

private:
    void beforeWrite(int slot);   // runs the test hook of setBeforeWrite
    friend class ReadHolds;
    // Before a write, a transaction or a change of the files attached: the pins of batches of
    // reads of this thread go, since the write may wait for them (see beginReads).
    static void writing() { ReadHolds::threadWriting(); }
    // Before a write or a transaction of this session: only the pins on files this session has
    // attached (or whose identity is unknown) and those that have stood their time go; a batch
    // over other files reads on without taking its locks again for every row written elsewhere.
    void writingHere() { holds_.writing(); }
    // How long a statement waits for another user's lock (SQLite's busy handler, see busyWait):
    // before its first wait, every other pin of the thread goes.
    void waitFor(int ms);
    static int busyWait(void* store, int count);
    // At a read of the slot's file: within a batch of reads outside a transaction, pins it.
    void reading(int slot)
    {
        if (holds_.batches() > 0 && depth_ == 0) holds_.hold(slot);
    }
    // The failure of a statement (`reading`: one that only reads); damage (see damageMet, and a
    // write's "too big" on a file that fails its check) marks the files the statement names
    // (every file of the session that fails its check when it names none) as damaged.
    [[noreturn]] void failed(int rc, const char* sql, bool reading);
    [[noreturn]] void damagedSlots(QVector<int> slots, const QString& detail);
    // Throws errc::Corrupt when the file of the slot was found damaged: it takes no write.
    void refuseDamaged(int slot);
    void refuseIfDamaged(int slot);   // refuseDamaged once a mark was ever made
    friend struct StmtAccess;         // statements borrowed for a run (statement.h)
    sqlite3_stmt* prepare(const QByteArray& sql);
    // A statement that writes ends the batch's read transaction first: it would otherwise be
    // held, uncommitted, until the batch let go (each write path lets go before it anyway).
    sqlite3_stmt* readsEndBefore(sqlite3_stmt* s);
    sqlite3_stmt* prepare(CachedSql& sql);
    void exec(const QByteArray& sql);
    void touch();   // issues a pending BEGIN
    void clearStatements();
    void unit(int slot, const std::function<void()>& f);   // savepoint around a definition change
    void bumpCatalogue(int slot, int by = 1);
    QByteArray schema(int slot) const;        // "\"d<slot>\"", as statements name the file
    static QByteArray schemaName(int slot);   // "d<slot>", as SQLite's calls name it
    void finishDetaches();
    void connect(const QString& near);   // opens the connection with its main file
    // Moves the main file beside the shared folder's databases when path is the first of those,
    // opening the connection again with the files attached (before the transaction's first
    // statement only). A commit over several files makes its recovery record beside the main
    // file, and every user of the files written must see it.
    void placeMain(const QString& path);
    bool remake(const QString& folder);   // false, the connection as it was, when it cannot
    // Refuses the commit (errc::InvalidOperation, errc::ReadOnly) of a transaction that writes
    // several files whose recovery record cannot lie where every user of them sees it.
    void checkRecordPlace();
    void placeRecord(const QStringList& written);   // the checks of checkRecordPlace, resolving every folder
    // What the last commit over several files found its record's place right with: the files
    // written, the main file's folder, the temporary folder, the user's own folders (their
    // generation) and the identity of each folder by its text.
    struct PlaceSeen {
        QStringList files;
        QString mainFolder, tempFolder;
        std::uint64_t privateFolders = 0;
        QVector<std::pair<QByteArray, std::pair<std::uint64_t, std::uint64_t>>> folders;
        bool stands(const QStringList& written, const QString& folder, const QString& temp) const;
    };
    PlaceSeen placeSeen_;
    QString recordFolder_;   // where the record of the commit under way must go
    QString unplaced_;       // the folder that last could not take the main file
    // What tells a file's content changed, by SQLite or not: identity, size, change and modification times.
    static QByteArray stamp(const QString& path);
    static FileId idOfStamp(const QByteArray& stamp);
    friend class SessionPool;                                // the pool of idle sessions (sessionpool.h)
    // Takes over a pooled connection; `checkedStamp`: the stamp of the file at path just taken, if any.
    bool adoptIdle(const QString& path, const FileId& id, const QByteArray* checkedStamp);
    // Whether the session, idle, keeps the file attached (in `folder`, unless null).
    bool keepsIdle(const QString& path, const FileId& id, const QString* folder) const;
    // Whether it keeps attached, under the name `path`, another file than `id`.
    bool keepsReplaced(const QString& path, const FileId& id) const;
    // Makes a session whose workspace closed idle when it keeps files attached and nothing is left
    // open in it (false else): its files detached but kept, with their stamps, those replaced or
    // deleted let go, its statements beyond keepStatements let go, its main file removed.
    bool goIdle(qsizetype keepStatements, QVector<std::pair<QString, QByteArray>>& stamps);
    void dropKept(int slot);                               // detaches an idle file for good
    void noteCookie(int slot, const QByteArray& cookie);   // the cookie just read of an attached file
    // The first column of the first row of a statement kept prepared, empty when none; the
    // result code in rcOut. Unlike prepare, it never begins the workspace's transaction: for the
    // checks of attach and detach.
    QByteArray keptScalar(const QByteArray& sql, int* rcOut);
    bool parkable();   // no transaction, statement or lock left open
    bool hasColumn(int slot, const QString& table, const QByteArray& column);
    // Adds the field's key column where the table lacks it (true then), and fills it.
    bool ensureKeyColumn(int slot, const TableMeta& table, const FieldMeta& field);
    QVector<int> keyColumns(int slot, const QString& table);   // the field numbers with a key column
    void wrote(int slot) { wrote(slot, readHold()); }          // notes the write lock a write took in a transaction
    void wrote(int slot, std::uint64_t hold);                  // the same with readHold() as it stands
    // Row counts and numbers are written once per transaction (see tallies.h).
    using Tally = detail::Tally;
    Tally& tally(const ReadPlan& plan) { return tallies_.of(plan.slot, plan.tableId); }
    // What the plan's table gained in this transaction beyond its written count: reads add it to
    // the count they carry, so that a walk that deletes does not write the count before each read.
    std::int64_t unsettled(const ReadPlan& plan) const;
    // Counts a row just added under the number SQLite gave it and answers the number the table
    // gives it, moving it there when the two differ (see rows.cpp).
    RowId claim(ReadPlan& plan, RowId given);
    void renumber(ReadPlan& plan, RowId from, RowId to);
    void settle();   // writes the tallies into the transaction
    void recount(int slot, int table, std::int64_t added, RowId last);
    void alone(const std::function<void()>& f);   // a write outside a transaction, with its count
    bool inTransaction() const;
    // After a write of row id by the statement `wrote`: the keys of fields indexed since the plan
    // was made; `always`: outside a transaction.
    void checkKeys(ReadPlan& plan, RowId id, bool always, sqlite3_stmt* wrote)
    {
        checkKeys(plan, id, always, wrote, readHold());
    }
    void checkKeys(ReadPlan& plan, RowId id, bool always, sqlite3_stmt* wrote, std::uint64_t hold);
    void writeOtherKeys(ReadPlan& plan, RowId id);
    void learnKeys(ReadPlan& plan, sqlite3_stmt* wrote, std::uint64_t hold);   // checkKeys' look at the catalogue
    // Update's statement for the fields marked in written, set as the plan's last; false when none is.
    bool chooseUpdate(ReadPlan& plan, const QVector<bool>& written);
    Write presence(ReadPlan& plan, RowId id);   // an update that writes no field
    // Outside a transaction: the write lock, then whether the row still holds what Edit read.
    Write compareAsRead(ReadPlan& plan, RowId id, const QVector<Value>& asRead);
    Write compareAsLoaded(ReadPlan& plan, RowId id, const QVector<Value>& values, const QVector<bool>& written,
                          LoadCheck& check);
    void holdWrites(int slot, std::uint64_t hold);   // wrote's first write to a slot under a hold
    void widenCache(int slot);
    void setCache(int slot, int kib, int spill);
    void endWrites();   // at the end of the outermost transaction

    void countOpen();   // keeps openTransactionCount() with depth_
    bool otherUser_ = false;
    bool counted_ = false;   // counted in openTransactionCount()
    sqlite3* db_ = nullptr;
    QString mainFile_;   // the connection's own main database file
    QHash<QByteArray, sqlite3_stmt*> stmts_;
    std::uint64_t generation_ = 1;
    std::uint64_t definitions_ = 0;
    // The catalogue versions the last unit's changes went from and to, in its slot (-1: none).
    struct Bumped {
        int slot = -1;
        std::int64_t from = -1, to = -1;
    };
    Bumped bumped_;
    int units_ = 0;                 // units open, nested
    QVector<QString> slots_;        // path per slot, empty when free
    QVector<QString> kept_;         // per slot: the path of a file kept attached, idle
    QVector<FileId> ids_;           // per slot: the attached file's identity
    QVector<QByteArray> cookies_;   // per slot: the schema cookie of a file kept idle (or as attached)
    // per slot: definitions_ when the attached file's cookie was read; while this session has
    // changed no definition since, the file goes idle with that cookie instead of reading it again
    QVector<std::uint64_t> cookieAt_;
    QVector<Catalogue> cats_;                              // per slot: the catalogue kept with an idle file
    QHash<QByteArray, std::shared_ptr<ReadPlan>> plans_;   // plans made, by what they were made from (see plan)
    QString folder_;                                       // the folder of the main file
    int mark_ = -1;   // the main file's live lock; -1 while it is removed (see park)
    bool misplaced_ = false;                               // the main file is not where placeMain wants it
    bool reused_ = false;
    QVector<bool> intact_;    // per slot: checked for damage before a definition change
    QVector<bool> present_;   // per slot: of the present layout, whose triggers are checked too
    // Marks the slot's file damaged (and throws) when its definitions are not those the engine made
    // from the catalogue (see catalogue.h, DefinitionCheck).
    void checkDefinitions(int slot, const Catalogue& cat);
    QVector<int> pendingDetach_;
    int depth_ = 0;
    bool started_ = false;
    int busyMs_ = 5000;
    int waitMs_ = 5000;   // the wait now in force (see waitFor)
    std::uint64_t changes_ = 0;
    std::uint64_t transactions_ = 0;    // outermost transactions begun, numbering the holds
    std::uint64_t holdAfterCall_ = 0;   // readHold() as the last call left it (see Busy)
    struct ContentStamp {
        unsigned version = 0;        // SQLite's data version of the file's pager
        std::uint64_t changes = 0;   // changes_ then
        std::uint64_t stamp = 0;
    };
    QVector<ContentStamp> contentStamps_;   // per slot: the last stamp given (see contentStamp)
    void forgetContentStamp(int slot)
    {
        if (slot >= 0 && slot < contentStamps_.size()) contentStamps_[slot] = ContentStamp();
    }
    QVector<std::uint64_t> writeHeld_;   // per slot: the hold under which the file is write-locked
    QVector<int> writes_;                // per slot: writes to it under that hold
    // every transaction's, a write's alone and a batch's read transaction: kept prepared
    CachedSql beginSql_{QByteArrayLiteral("BEGIN")};
    CachedSql commitSql_{QByteArrayLiteral("COMMIT")};
    void run(CachedSql& sql);       // runs a statement without parameters to its end
    ReadHolds holds_{*this};        // read pins and batches of reads
    QVector<CachedSql> versions_;   // per slot: the statement asking the catalogue's version
    QVector<CachedSql> recounts_;   // per slot: the statement writing a table's count (see recount)
    RowTallies tallies_;            // for the open transaction
    // Row writes, counted in changes_ too, and each table's last (the count then) for changesOf;
    // kept for the session: dropping one could make a later count equal an earlier.
    void rowWritten(const ReadPlan& plan);
    std::uint64_t rowWrites_ = 0;
    std::uint64_t othersSeen_ = 0;                    // changes_ less rowWrites_ when changesOf last looked
    std::uint64_t othersAt_ = 0;                      // changes_ when changesOf first saw that
    QHash<std::int64_t, std::uint64_t> lastWrites_;   // by slot << 32 | table
    std::uint64_t* lastWrite_ = nullptr;              // the entry of the table written last, and its key
    std::int64_t lastWriteKey_ = 0;
    QVector<int> widened_;           // slots whose page cache grew for the transaction
    std::uint64_t damageSeen_ = 0;   // the damage marks' generation damaged_ was read in
    QVector<bool> damaged_;          // per slot: the file is marked damaged
};

// The files found damaged (damage.cpp), each by its identity (`id`, else the one under path).
// markDamaged answers the description the engine's failure gives of the file (with SQLite's
// `detail`); clearDamaged clears the marks of the file under path and of `before` (what was under
// it before a repair); damageGeneration changes whenever a mark is made or cleared.
QString markDamaged(const QString& path, Store::FileId id, const QString& detail);
void clearDamaged(const QString& path, Store::FileId before = {});
std::uint64_t damageGeneration();
std::optional<QString> damageOf(const QString& path, Store::FileId id);

// Sessions of this process with a transaction open (begun, not yet committed or rolled back).
int openTransactionCount();

// Test hooks for injecting another user's lock at a chosen moment:
// - setLockWait: how long a write outside a transaction waits for another session's lock before
//   it fails with errc::CouldNotUpdate (5000 ms by default); applies to every session from its
//   next statement.
// - setBeforeWrite: runs fn with the file's path before every row write (add, change, delete) of
//   every session; an empty fn switches it off. fn may replace or clear itself.
void setLockWait(int ms);
// Test hook: how long the pins of a batch of reads stand (2 ms by default).
void setReadHold(int ms);
void setBeforeWrite(std::function<void(const QString& file)> fn);
// Test hook: runs fn just before every outermost transaction of a session begins (other users'
// stand-ins left out): the moment between a command's checks and its write. An empty fn switches
// it off; fn may replace or clear itself, and never sees the transactions of its own sessions.
void setBeforeTransaction(std::function<void()> fn);

// Test hook: from now on, counts this process's steps that change files of the storage (writes,
// syncs, truncations, deletions) and ends the process at once, as a crash would, at step n
// (from 1); 0 switches it off. Only sessions opened after enableFileSteps() are counted.
void enableFileSteps();
void stopAtFileStep(int n);
// Test hook: from step n on (counted as stopAtFileStep() counts), every write fails as on a full
// disk; 0 switches it off.
void fullAtFileStep(int n);
// Test hook: hands each step to fn as it comes: its number as stopAtFileStep() counts it (from
// its last call), the call ("write", "truncate", "sync", "delete"; the repair's swap also
// "link" and "rename", of the file renamed) and the file's path. An empty fn switches it off.
void traceFileSteps(std::function<void(int step, const char* call, const char* file)> fn);
// A step that changes files outside SQLite (the repair's swap), counted and traced as SQLite's
// are (vfs.cpp).
void countFileStep(const char* call, const char* file);
// Test hook: the repair keeps a damaged file by copying it, as it does where the folder takes no
// second name for a file (a Windows share).
void keepDamagedCopiesByCopying(bool on);

// Test hook: from now on this process names and judges the files of sessions as another machine
// and user would: it cannot look at the journals that a commit's record lists in folders other
// than the record's own, so a record of this machine's sessions from before is kept for them.
void actAsAnotherMachine(bool other);

}   // namespace rt::db::detail
