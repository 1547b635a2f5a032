#pragma once
// The table engine: workspaces, databases, table definitions and table recordsets over files.
//
// Objects are handles: cheap to copy, each copy names the same object (as object references of
// the engine the program was written for). A default-constructed handle names nothing; using it,
// or a handle whose object was closed, fails with errc::ObjectClosed. Every failure is thrown as
// rt::db::Error with an error number and a description; nothing here crashes on bad input.
//
// Names of tables, fields and indexes are found without regard to letter case and keep the
// spelling they were given. Text in indexes, Seek and table order compares without regard to
// letter case or trailing blanks; Null sorts first.

#include "platform/db/error.h"
#include "platform/db/paths.h"
#include "platform/db/value.h"

#include <QList>
#include <QVector>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace rt::db {

namespace detail {
struct WorkspaceImpl;
struct DatabaseImpl;
struct TableDefImpl;
struct FieldImpl;
struct IndexImpl;
struct RecordsetImpl;

// The state behind a recordset is shared by its handles (Recordset, Fields, Field). All of them
// are used by the one thread that uses their workspace at a time, so they count their owners
// without atomic operations: a handle copied in a row loop would otherwise cost about as much as
// the read itself.
struct Counted {
    int owners = 0;
    virtual ~Counted() = default;
};

template <class T> class Handle {
public:
    Handle() = default;
    explicit Handle(T* p) : p_(p) { take(); }
    Handle(const Handle& o) : p_(o.p_) { take(); }
    Handle(Handle&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Handle& operator=(const Handle& o)
    {
        Handle(o).swap(*this);
        return *this;
    }
    Handle& operator=(Handle&& o) noexcept
    {
        Handle(std::move(o)).swap(*this);
        return *this;
    }
    ~Handle()
    {
        if (p_ && --p_->owners == 0) delete p_;
    }
    void swap(Handle& o) noexcept { std::swap(p_, o.p_); }
    T* get() const { return static_cast<T*>(p_); }
    Counted* counted() const { return p_; }   // for a base of T known where T is not
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const Handle& h, std::nullptr_t) { return h.p_ == nullptr; }

private:
    void take()
    {
        if (p_) ++p_->owners;
    }
    Counted* p_ = nullptr;
};

// A handle as Handle counts it in every copy, but lent (not counted) in the field handles a
// recordset keeps of itself and hands out by reference: counted, they would keep it alive for
// ever. A copy or move of a lent one is counted, so a handle the caller keeps holds its owner.
template <class T> class Lendable {
public:
    Lendable() = default;
    Lendable(const Handle<T>& h) : p_(h.counted()), counts_(p_ != nullptr) { take(); }
    Lendable(const Lendable& o) : p_(o.p_), counts_(o.p_ != nullptr) { take(); }
    Lendable(Lendable&& o) noexcept : p_(o.p_), counts_(o.counts_)
    {
        if (counts_) {
            o.p_ = nullptr;
            o.counts_ = false;
        } else {
            counts_ = p_ != nullptr;
            take();
        }
    }
    Lendable& operator=(const Lendable& o)
    {
        Lendable(o).swap(*this);
        return *this;
    }
    Lendable& operator=(Lendable&& o) noexcept
    {
        Lendable(std::move(o)).swap(*this);
        return *this;
    }
    Lendable& operator=(const Handle<T>& h)
    {
        Lendable(h).swap(*this);
        return *this;
    }
    // dropped with every field handle a caller copies, as Field's
    [[gnu::always_inline]] ~Lendable()
    {
        if (counts_ && --p_->owners == 0) delete p_;
    }
    // Names p without counting it: only for handles that p itself holds.
    void lend(Counted* p)
    {
        Lendable().swap(*this);
        p_ = p;
    }
    void swap(Lendable& o) noexcept
    {
        std::swap(p_, o.p_);
        std::swap(counts_, o.counts_);
    }
    T* get() const { return static_cast<T*>(p_); }
    Counted* counted() const { return p_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    void take()
    {
        if (p_) ++p_->owners;
    }
    Counted* p_ = nullptr;
    bool counts_ = false;
};
}   // namespace detail

class Database;
class Workspace;
class TableDef;

namespace testing {
// Test hook: `ws` stands for another user of the job site (a session a test holds locks with), so
// its transactions do not count in openTransactionCount().
void standForAnotherUser(const Workspace& ws);
// Test hooks of the idle sessions (see closeIdleSessions): how many wait in the pool, and whether
// `ws` took over one of them when it opened its first database.
int idleSessionCount();
bool tookIdleSession(const Workspace& ws);
// Test hook, for tests that damage one page of a file: the page size of the database file and
// the numbers of the leaf pages that hold the rows of `table` (index empty) or the keys of its
// index `index`, in their order; `table` may also name a table of the engine's catalogue
// ("_rt_fields").
struct Pages {
    int size = 0;
    QList<int> leaves;
};
Pages leafPages(const QString& file, const QString& table, const QString& index = QString());
}   // namespace testing

class TableDefs;
class Field;
class Fields;
class Index;
class Indexes;
class Recordset;

// Recordset kinds. Every recordset is a table recordset; the other numbers are accepted and open
// the same kind.
enum RecordsetType { Table = 1,
                     Dynaset = 2,
                     Snapshot = 4 };

// Lock types. Pessimistic: inside a transaction, Edit takes the write lock at once and fails
// at once when another user holds it. ReadOnly: the recordset refuses AddNew, Edit and Delete.
enum LockType { Pessimistic = 2,
                Optimistic = 3,
                ReadOnly = 4 };

// Recordset options (bit flags). SeeChanges: an Edit meeting another user's lock fails at once,
// as with Pessimistic.
enum RecordsetOption { SeeChanges = 512 };

enum EditMode { EditNone = 0,
                EditInProgress = 1,
                EditAdd = 2 };

namespace detail {
using RowId = std::int64_t;

// A value of a row that cannot be read as its field's kind (another tool's text past the
// field's size, a number beyond its kind, a non-date in a Date field): its position, the failure's
// number and the value as stored, as text. The row holds in its place the key its index would
// keep for it, so that a move from the row binds it as stored, and marks the place skipped, so
// that no read answers it as a value.
struct Fault {
    int pos = 0;
    int number = 0;
    QString stored;
};

// One row as read: its number and the values of the plan's columns.
struct Row {
    RowId id = 0;
    QVector<Value> values;
    std::int64_t count = -1;   // the table's row count as read with the row; -1 when not read
    QVector<bool> skipped;     // positions not read (shared with the plan); empty: none
    QVector<Fault> faults;     // values that could not be read; empty: none (every sound row)
    bool whole() const { return skipped.isEmpty(); }
    const Fault* faultAt(int pos) const
    {
        for (const Fault& f : faults)
            if (f.pos == pos) return &f;
        return nullptr;
    }
};

// What a recordset's field handles read on every row of a walk, kept here so that a field read is
// answered without a call; the rest of the recordset is the engine's own (RecordsetImpl).
struct RecordsetCore : Counted {
    // FirstUnread: on the first row of the order, which is read when something first needs it
    // (an open and a choice of index place there, and most of their callers seek at once).
    enum class Pos { None,
                     Row,
                     Deleted,
                     FirstUnread };

    // Closing a database marks its recordsets closed, and closing a workspace closes its
    // databases, so this one mark answers for all three. A closed recordset stands on no row
    // (close), so that a field read, which asks for a row, need not ask this mark as well.
    bool open = true;
    EditMode mode = EditNone;
    Pos pos = Pos::None;
    bool bofFlag = true;
    bool eofFlag = true;
    Row row;
    // The fields the caller has read, one flag a field of the table. Once it has read any,
    // placements and moves read only those and the index keys; a field read later on a row
    // read without it reads that row again whole, and later reads include it.
    QVector<bool> used;

    // The recordset's own field handles, one for each of its fields, and its Fields: handed out
    // by reference (Fields::item, Recordset::fields), so that a field read makes no handle. They
    // live as long as the recordset's state, which a Recordset or a copied handle keeps.
    const Field* held = nullptr;
    int heldCount = 0;
    const Fields* heldAll = nullptr;

    void close()
    {
        open = false;
        pos = Pos::None;
    }

    // Whether the value of field i can be answered as it stands: a field read before, of a row
    // read with it, outside an edit, the recordset open (see close).
    bool ready(int i) const
    {
        return mode == EditNone && pos == Pos::Row && used.at(i) && (row.whole() || !row.skipped.at(i));
    }
    // That value, or null.
    const Value* readyValue(int i) const { return ready(i) ? &row.values.at(i) : nullptr; }
};
}   // namespace detail

// A session: one connection of its own with its own transactions. Every database opened in a
// workspace takes part in its transactions, so a commit covers them all together.
//
// Threads: a workspace, with its databases, definitions, recordsets and fields, is used by one
// thread at a time, and by no other while it holds a batch of reads (beginReads to endReads: its
// read locks are listed with the thread's). Every call into it holds a guard of the workspace's
// own; the process's watch of batches' read locks, the only other thread that touches its
// connection, lets go of them only under that guard, while no call is under way.
class Workspace {
public:
    Workspace() = default;

    // User and password are accepted; the files carry no users of their own.
    static Workspace create(const QString& name, const QString& user = QStringLiteral("admin"),
                            const QString& password = QString());

    // Opens a database file shared for reading and writing. The path text may use "\" or "/",
    // a drive prefix stands for the home folder, a bare name is taken from the current folder,
    // a name without extension means ".mdb", and names are found without regard to case.
    // Fails with errc::FileNotFound for a missing file and errc::UnrecognizedFormat for a file
    // that is not a database. Opening more than ten files at once in one workspace fails with
    // errc::TooManyDatabases; opening one after the transaction's first read or write fails with
    // errc::NotInTransactions.
    Database openDatabase(const QString& path);

    // Creates an empty database file; fails with errc::DatabaseExists when the file exists.
    Database createDatabase(const QString& path);

    // Transactions, nestable. Changes become visible to others together at the outermost commit.
    // commitTrans(true) also forces the write to disk (every commit is written through anyway).
    void beginTrans();
    void commitTrans(bool flush = false);
    void rollback();
    bool inTransaction() const;

    // A batch of reads, nestable, from beginReads to the matching endReads. Outside a transaction
    // every seek, move and other read takes its file's read lock and lets it go again, and looks
    // for a journal that a writer which died left behind: in a batch the lock of each file read
    // stays from one read to the next, so that a run of reads pays for it once. Other users'
    // commits wait for those locks for a few milliseconds at most: the locks are let go at the
    // first read after they have stood that long, before any write, transaction, or opening or
    // closing of a database by a workspace of this thread, and by letGoOfReadLocks; the batch
    // then takes them again at its next read. Their commits show at the first read after that.
    // A batch never waits for another user while it holds a lock. Inside a transaction it adds
    // nothing. The holder ends it before anything waits for the user or other events.
    void beginReads();
    void endReads();

    // Closes the workspace with its databases and recordsets; an open transaction is discarded.
    void close();

    QString name() const;
    QString userName() const;
    bool isOpen() const;
    // The same session.
    friend bool operator==(const Workspace&, const Workspace&) = default;

private:
    std::shared_ptr<detail::WorkspaceImpl> d_;
    friend struct detail::WorkspaceImpl;
    friend class Recordset;
    friend class TransactionGuard;
    friend void testing::standForAnotherUser(const Workspace&);
    friend bool testing::tookIdleSession(const Workspace&);
};

// A transaction of a workspace held for a scope: the constructor begins it (nested in the one the
// workspace holds open, if any), commit() commits it, and leaving the scope without a commit (a
// return, an exception, a commit that failed) rolls it back. A failure box therefore comes after
// the scope of the guard has ended: nothing shows a box or yields with the transaction open.
//
// Errors: a begin that fails is thrown by the constructor, with nothing begun. A commit that fails
// is thrown by commit(); the transaction stays the guard's and is rolled back when the scope is
// left (unless the engine gave it up already, as its error then says). commit() fails with
// errc::InvalidOperation, touching nothing, when the guard committed already, when its
// transaction is gone (rolled back by hand, its workspace closed), or while a transaction begun
// inside it by hand is still open. The rollback on leaving never throws: it also rolls back
// whatever was begun inside the scope and left open; where the rollback itself fails, the
// workspace is closed, so that the scope's writes can never be committed with an outer
// transaction.
class [[nodiscard]] TransactionGuard {
public:
    [[nodiscard]] explicit TransactionGuard(Workspace ws);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Workspace::commitTrans of the guard's transaction; see above for its failures.
    void commit(bool flush = false);
    bool committed() const { return committed_; }

private:
    int depth() const;
    Workspace ws_;
    int depth_ = 0;   // the nesting level of the guard's transaction
    bool committed_ = false;
};

// The number of workspaces of this process with a transaction open. Nothing may wait for the
// user or let other events run while one is (the window kit checks it at every box and yield).
int openTransactionCount();

// Lets go of the read locks that the batches of reads of this thread's workspaces hold (see
// Workspace::beginReads); the batches go on and lock again at their next read. The window kit
// calls it before every box and yield and whenever the thread's event loop is about to wait.
void letGoOfReadLocks();
// How many workspaces of this thread hold read locks for their batches of reads now.
int heldReadLocks();

// A workspace that closes leaves its databases' files open, idle, in a small pool of this
// process (they hold no lock), so that the next workspace to open one of them does not read the
// file's definitions again; a file replaced or deleted meanwhile is never taken for the new one
// under its name. This closes them all. It runs at exit, in compactDatabase, repairDatabase and
// ExclusiveUse; call it before the program deletes or replaces a database file or its folder.
void closeIdleSessions();

// Copies a database into a new, compacted file. Fails with errc::DatabaseExists when the target
// exists and errc::FileNotFound when the source is missing.
void compactDatabase(const QString& source, const QString& target);

// What a repair did: `damaged` when the file had damaged pages and was salvaged, `rowsLost` the
// rows of its tables that could not be read or were left out for repeating a unique key (by
// table in `lostByTable`), `damagedCopy` where
// the damaged file was kept, and `message`, which tells the user all of it naming the file.
struct RepairReport {
    // A value stored that cannot be read as its field's kind (another tool's text past the size,
    // number beyond the kind, non-date): it costs that field alone, and stays until a value is
    // written over it. `key`: the row's primary key (else first unique index) as "FIELD value",
    // else its row number; `stored`: the value as text.
    struct Unreadable {
        QString table, key, field, stored;
    };
    QString path;
    bool damaged = false;
    QList<Unreadable> unreadable;   // every such value the file keeps
    std::int64_t rowsKept = 0;
    std::int64_t rowsLost = 0;
    QList<std::pair<QString, std::int64_t>> lostByTable;   // tables that lost rows, and how many
    // Tables of the file's catalogue or of the reference that the file holds under no name (a
    // table another tool renamed comes back under its own name when its columns tell it).
    QStringList missingTables;
    QString damagedCopy;
    QString message;
};

// Checks a database file and rebuilds its indexes and row counts. A file with damaged pages is
// salvaged: every row that can still be read goes into a fresh file with its definitions,
// indexes and the engine's catalogue rebuilt, which takes the file's name; the damaged file is
// kept beside it as "<name>.damaged-<its last change, yyyyMMdd-HHmmss>.<extension>". Definitions
// come from what the file's catalogue still says, else from `reference` (a sound database of the
// same kind, when given), else from the tables themselves (field types read from the values).
// The file must be closed everywhere (see ExclusiveUse). Fails with errc::Corrupt when not even
// the list of the file's tables can be read, errc::FileNotFound and errc::UnrecognizedFormat as
// openDatabase does. A repair clears the file's damage mark (see isDamaged).
RepairReport repairDatabase(const QString& path, const QString& reference = QString());

// A file in which a session of this process met damaged pages (errc::Corrupt: at an open, a
// read, a seek or a write) is marked damaged for every session of the process, also after it was
// closed and opened again, until it is repaired: every write to it and every commit of a
// transaction that wrote to it fails with errc::Corrupt, naming the file and "Repair and compact".
bool isDamaged(const QString& path);

// Each time a session meets damage, a notice of the file and the failure's description waits
// until taken. The window kit shows the notices that no box has shown yet after each handler,
// so that a failure a window's code caught and dropped still reaches the user.
struct DamageNotice {
    QString path;
    QString description;
};
QList<DamageNotice> takeDamageNotices();
// Drops the notices whose description is part of `shown` (the text of a box just shown).
void dropDamageNotices(const QString& shown);

// Every open database is marked as in use by a shared record lock on a hidden companion file
// beside it (".MAIN.mdb.inuse" beside "MAIN.mdb"), held from openDatabase until the database is
// closed, in every process; the last user removes the file. Only a live lock counts: a mark
// file left by a program that died blocks nothing. ExclusiveUse takes that lock alone: it fails
// with errc::FileInUse while any workspace of this or another process has the database open, and
// also when the lock cannot be taken at all (nothing proves the file free); while it lives,
// openDatabase of that file fails with errc::FileInUse. Once taken, it rolls back a journal that
// a writer which died left beside the file. For work that replaces the file (repair and compact).
class ExclusiveUse {
public:
    explicit ExclusiveUse(const QString& pathText);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

private:
    int fd_ = -1;
};

// The folders of this user alone (the user's own folder of settings): no other machine opens
// their databases. A commit over several databases keeps its recovery record where every user of
// the databases it writes sees it: beside those of a shared folder, never in one of these alone.
// A commit that writes databases of two shared folders fails (errc::InvalidOperation), as no
// place is known that every user of both sees. The temporary folder is always one of these.
// Replaces the folders named before; texts as openDatabase takes them.
void setPrivateFolders(const QStringList& folderTexts);

// Resolves a database path text as openDatabase does (without requiring the file to exist).
QString databasePath(const QString& pathText);

class Field {
public:
    Field() = default;
    Field(const Field&) = default;
    Field(Field&&) noexcept = default;
    Field& operator=(const Field&) = default;
    Field& operator=(Field&&) noexcept = default;
    // made and dropped on every field read of every row
    [[gnu::always_inline]] ~Field() = default;

    QString name() const;
    FieldType type() const;
    // A text field's defined size; the fixed size in bytes for other types (Long 4, ...);
    // 0 for Memo and Long Binary.
    int size() const;
    // Kept with the field for the definition tools; the engine does not refuse empty text.
    bool allowZeroLength() const;
    void setAllowZeroLength(bool allow) const;
    // A required field refuses Null at Update (errc::RequiredIsNull).
    bool required() const;
    void setRequired(bool required) const;
    // Position in its table's field order (from 0). Setting it reorders the table's fields.
    int ordinalPosition() const;
    void setOrdinalPosition(int position) const;

    // Before the field is appended these just set the definition. On a field of a table they
    // change the field in place and convert every row's value to the new type (texts are cut to
    // a smaller size); a converted value that breaks a unique index fails with errc::Duplicate
    // and leaves the field as it was.
    void setType(FieldType type) const;
    void setSize(int size) const;
    // The same change with the caller's conversion: on a field of a table, every row's value
    // (Null included) goes through `convert`, whose answer is stored as setValue would store it.
    // One unit: a throw from `convert`, a value the new type refuses (errc::FieldTooSmall,
    // errc::NumericOverflow, ...) or a broken unique index leaves the field and its values as
    // they were. Before the field is appended it only sets the definition.
    void changeType(FieldType type, int size, const std::function<Value(const Value&)>& convert) const;

    // On a recordset field: the current row's value, of the field's own kind, or Null.
    // Fails with errc::NoCurrentRecord when there is no current row.
    inline Value value() const;
    // The current row's value as value() would answer it at once (a field read before, of a row
    // read with it, outside an edit), without a copy; else null, and value() answers it.
    inline const Value* readyValue() const;
    // Only between AddNew or Edit and Update (else errc::UpdateWithoutEdit). The value is
    // converted to the field's type; text longer than the field fails with errc::FieldTooSmall,
    // a value that cannot be converted with errc::ConversionError, a number out of the type's
    // range with errc::NumericOverflow.
    // (The setters change what the handle names, not the handle: a field handed out by reference
    // takes them.)
    void setValue(const Value& value) const;

    bool isValid() const { return d_ != nullptr || bool(rs_); }

private:
    // a recordset's field, counted: found by name, for the caller to keep
    Field(const detail::Handle<detail::RecordsetImpl>& rs, int pos) : rs_(rs), pos_(pos) {}
    Value slowValue() const;   // value() of a field not read before, in an edit, ...
    std::shared_ptr<detail::FieldImpl> d_;
    detail::Lendable<detail::RecordsetImpl> rs_;
    int pos_ = -1;
    friend struct detail::FieldImpl;
    friend struct detail::RecordsetImpl;
    friend struct detail::IndexImpl;
    friend struct detail::TableDefImpl;
    friend class Fields;
    friend class TableDef;
    friend class Index;
    friend class Recordset;
};

// The fields of a table definition, of an index (its key fields in key order) or of a recordset.
class Fields {
public:
    Fields() = default;
    Fields(const Fields&) = default;
    Fields(Fields&&) noexcept = default;
    Fields& operator=(const Fields&) = default;
    Fields& operator=(Fields&&) noexcept = default;
    [[gnu::always_inline]] ~Fields() = default;   // as Field's

    int count() const;
    // errc::ItemNotFound when out of range. A recordset's field is the recordset's own handle,
    // valid while the recordset lives (copy it to keep it longer); a definition's or an index's,
    // while this Fields lives.
    inline const Field& item(int index) const;
    Field item(const QString& name) const;   // errc::ItemNotFound when there is none
    const Field& operator[](int index) const { return item(index); }
    Field operator[](const QString& name) const { return item(name); }
    bool contains(const QString& name) const;

    // Table definitions and indexes only. On a table that exists, append adds the field to the
    // table (every row holds Null in it) and remove drops it with its values; a field that an
    // index uses cannot be removed (errc::FieldInIndex).
    void append(const Field& field);
    void remove(const QString& name);
    void refresh();

private:
    enum class Owner { None,
                       TableDef,
                       Index,
                       Recordset };
    const Field& slowItem(int index) const;   // item() but for an open recordset's field in range
    Field definitionItem(int index) const;    // a definition's or an index's field, made anew
    Owner owner_ = Owner::None;
    std::shared_ptr<detail::TableDefImpl> table_;
    std::shared_ptr<detail::IndexImpl> index_;
    detail::Lendable<detail::RecordsetImpl> rs_;
    // The definition's fields item() answered, by position, each made anew at every item().
    mutable std::shared_ptr<std::vector<std::unique_ptr<Field>>> made_;
    friend class TableDef;
    friend class Index;
    friend class Recordset;
    friend struct detail::RecordsetImpl;
};

// The two calls of every field read of every row, answered here without a call in the common case.
inline const Field& Fields::item(int index) const
{
    if (owner_ == Owner::Recordset) [[likely]] {
        const auto* r = static_cast<const detail::RecordsetCore*>(rs_.counted());
        if (r->open && unsigned(index) < unsigned(r->heldCount)) [[likely]]
            return r->held[index];
    }
    return slowItem(index);
}

inline const Value* Field::readyValue() const
{
    if (const auto* r = static_cast<const detail::RecordsetCore*>(rs_.counted())) return r->readyValue(pos_);
    return nullptr;
}

inline Value Field::value() const
{
    if (const auto* r = static_cast<const detail::RecordsetCore*>(rs_.counted()); r && r->ready(pos_)) [[likely]]
        return r->row.values.at(pos_);
    return slowValue();
}

class Index {
public:
    Index() = default;

    QString name() const;
    void setName(const QString& name);   // before the index is appended
    // Key fields in key order; append createField(name) results to add keys.
    Fields fields() const;
    QStringList fieldNames() const;
    Field createField(const QString& name) const;
    bool unique() const;
    void setUnique(bool unique);   // before the index is appended
    bool primary() const;          // primary implies unique, no Null in its keys
    void setPrimary(bool primary);

    bool isValid() const { return d_ != nullptr; }

private:
    std::shared_ptr<detail::IndexImpl> d_;
    friend struct detail::IndexImpl;
    friend struct detail::TableDefImpl;
    friend class Indexes;
    friend class TableDef;
};

class Indexes {
public:
    Indexes() = default;

    int count() const;
    Index item(int index) const;
    Index item(const QString& name) const;
    Index operator[](int index) const { return item(index); }
    Index operator[](const QString& name) const { return item(name); }
    bool contains(const QString& name) const;
    // On a table that exists: append builds the index over the rows (a unique index over
    // duplicate rows fails with errc::Duplicate), remove drops it.
    void append(const Index& index);
    void remove(const QString& name);
    void refresh();

private:
    std::shared_ptr<detail::TableDefImpl> table_;
    friend class TableDef;
};

class TableDef {
public:
    TableDef() = default;

    QString name() const;
    // Before append: names the new table. On a table that exists: renames it (errc::TableExists
    // when another table has that name).
    void setName(const QString& name);
    Fields fields() const;
    Indexes indexes() const;
    Field createField(const QString& name, FieldType type = FieldType::Text, int size = 0) const;
    Index createIndex(const QString& name) const;
    // Number of rows; 0 before the table is appended.
    std::int64_t recordCount() const;
    bool isAppended() const;

    bool isValid() const { return d_ != nullptr; }

private:
    std::shared_ptr<detail::TableDefImpl> d_;
    friend struct detail::TableDefImpl;
    friend class TableDefs;
    friend class Database;
};

class TableDefs {
public:
    TableDefs() = default;

    int count() const;
    TableDef item(int index) const;
    TableDef item(const QString& name) const;   // errc::ItemNotFound when there is none
    TableDef operator[](int index) const { return item(index); }
    TableDef operator[](const QString& name) const { return item(name); }
    bool contains(const QString& name) const;
    // Creates the table with its fields and indexes; it opens by name at once.
    void append(const TableDef& table);
    // Drops the table with its rows and indexes.
    void remove(const QString& name);
    void refresh();

private:
    std::shared_ptr<detail::DatabaseImpl> db_;
    friend class Database;
};

class Database {
public:
    Database() = default;

    TableDefs tableDefs() const;
    TableDef createTableDef(const QString& name) const;
    // Opens a table recordset on the first row of stored (insertion) order. Fails with
    // errc::TableNotFound for an unknown table. The row is read by the first call that needs it
    // (a field, BOF or EOF, the count, a bookmark, an edit or a move from it), as the file then
    // stands, and that call fails where the read fails; a seek, a bookmark set, MoveFirst or
    // MoveLast or another index chosen first never read it. Before this session writes to the
    // table, changes its definitions or rolls back, it is read as the file stood until then.
    Recordset openRecordset(const QString& table, RecordsetType type = Table, int options = 0,
                            LockType lock = Optimistic) const;
    QString name() const;   // full path of the file
    // A number that stays while the file reads as it did when it was given: what was read from
    // the file after taking a stamp still stands while the file's stamp is the same. It moves at
    // every commit to the file (this session's or another user's or program's) and every change
    // of this session, and is never the same for two files. 0 when that cannot be told (in a
    // transaction, or the file cannot be read now): nothing read stands then.
    std::uint64_t contentStamp() const;
    void close();
    bool isOpen() const;

private:
    std::shared_ptr<detail::DatabaseImpl> d_;
    friend struct detail::WorkspaceImpl;
    friend struct detail::DatabaseImpl;
    friend class Workspace;
};

// What a row held when a window loaded it into its boxes, for the save that writes those boxes
// back later (Recordset::editLoaded), with the name the user knows the record by ("Customer
// C1001"), which the messages of a refused save use. A handle: copies name the same image.
class LoadedRow {
public:
    LoadedRow() = default;
    bool isValid() const { return d_ != nullptr; }
    QString bookmark() const;
    QString what() const;
    // Fields that whoever saves last writes (the stamp of the last edit): another user's value
    // in them is written over without a word. Names as the recordset finds them.
    void keepLast(const QStringList& fields);
    // The fields the window shows, writes, computes or reads in its checks, each with the label
    // the window shows it under (empty: its name). The save refuses whenever another user changed
    // any of them, or any field it writes, since the load, whatever this edit changes; the others
    // (and keepLast) are no conflict. A field whose value it writes back as the box showed it (a
    // blank for Null, a text with its trailing blanks padded or lost) is not written. The refusal
    // names the fields by their labels and leaves the image as it was: the window reads the row
    // again (loaded) and shows it. An image that declares nothing stands for every field of the
    // row, each named by its name: another user's change to any field refuses its save.
    struct Declared {
        QString field;
        QString label;
    };
    void declare(const QList<Declared>& fields);
    bool declared() const;
    // An image of its own holding what this one holds now: an Update follows its image as stored,
    // so a caller whose transaction may be rolled back after it keeps one to go back to.
    LoadedRow copy() const;

    struct State;   // the engine's own

private:
    std::shared_ptr<State> d_;
    friend class Recordset;
};

// The failure of a window whose row another user deleted since it was loaded (errc::
// DeletedSinceLoad), naming the row as `what`; its text is the user's message. And whether a
// failure says that the row is gone (a bookmark naming no row, a deleted row, or that failure).
Error deletedSinceLoad(const QString& what);
bool rowGone(const Error& e);
// The engine's refusal of an empty text for field `field` of kind `type` (errc::ConversionError),
// in the words that name the field and what it takes. The engine stores an empty text in a number
// or a date as Null, as other tools' (a CSV import's empty cell); a window's emptied box of one is
// refused so instead (RecordBinding::write), as the engine refused it before.
Error emptyTextRefused(const QString& field, FieldType type);
// Whether a field of kind `type` stores an empty text as Null: a number, a Boolean or a date.
bool emptyTextIsNull(FieldType type);
// The failure of a delete that another user's change to the row refused (errc::ChangedSinceLoad),
// naming the row as `what` and the fields they changed by their labels; its text is the user's.
Error changedBeforeDelete(const QString& what, const QStringList& fields);

// A table recordset. Rows come in the order of the current index (stored order without one) and
// are read on demand: each move or seek is one indexed look-up, so changes of other workspaces
// and processes show at the next move or seek. Outside a transaction nothing is held open
// between calls.
class Recordset {
public:
    Recordset() = default;

    // Makes the named index current and moves to its first row (errc::NotAnIndex when the table
    // has no such index), which is read as an open's is (see Database::openRecordset). An empty
    // name returns to stored order.
    void setIndex(const QString& name);
    QString index() const;

    // Comparison "=", ">=", ">", "<=" or "<" with one up to all leading key values of the
    // current index. "=", ">=", ">" find the first row in index order that compares so,
    // "<=" and "<" the last. On no match NoMatch is set and there is no current row (EOF for
    // "=", ">=", ">", BOF for "<=", "<").
    void seek(const QString& comparison, std::initializer_list<Value> keys);
    void seek(const QString& comparison, const QList<Value>& keys);
    bool noMatch() const;

    inline bool bof() const;
    inline bool eof() const;
    std::int64_t recordCount() const;
    // recordCount() == 0, answered without the count while the current row was read under the
    // read that still holds (a batch's, a transaction's): the table it was read from has it.
    bool isEmpty() const;

    // MoveFirst and MoveLast fail with errc::NoCurrentRecord on an empty table; MoveNext at EOF
    // and MovePrevious at BOF too. After Delete, MoveNext and MovePrevious go on from where the
    // deleted row stood. Moves and seeks cancel a pending AddNew or Edit.
    void moveFirst();
    // MoveFirst that answers false on an empty table (no current row then) instead of failing:
    // for a caller that would otherwise count the rows first, and so read them twice.
    bool moveFirstIfAny();
    void moveLast();
    void moveNext();
    void movePrevious();
    // The next run of moves in one direction reads `rows` rows at its first move, for a caller
    // about to walk that many (a page of a list); without it a run reads one row, then batches
    // that grow while the moves go on. Rows read ahead stand as long as they otherwise would.
    void readAhead(int rows);
    // The bookmarks of up to `rows` rows that follow the bookmark's row in the current index's
    // order (that precede it, backwards), as the moves from that row would reach them; fewer at
    // the end of the table. They are read from the index alone, the rows' fields unread, and the
    // recordset stays where it is, with its current row and the rows it read ahead. Read as a
    // seek reads: every commit shows. Fails as setBookmark does for a bookmark that names no row.
    QStringList bookmarksAfter(const QString& bookmark, int rows, bool backwards = false);
    // How many of those bookmarksAfter would list, up to the row of `until` when they reach it
    // first (`reached` then true, that row counted); `until` may name no row (" "). The same reads,
    // ending at that row, no bookmark made: for a count of a list's rows between two of them.
    int rowsAfter(const QString& bookmark, int rows, const QString& until, bool& reached, bool backwards = false);
    // The positions (as operator[](int) takes them) of the fields read so far; empty before the
    // first. readFields gives such a set anew: from then on rows are read with those fields and
    // the current index's keys only, as if only they had been read, and a field read later is
    // learnt as before. For a recordset opened again to serve the same reads, or, given none, for
    // a walk that only finds rows (their bookmarks).
    QList<int> fieldsRead() const;
    void readFields(const QList<int>& positions);

    // AddNew + Update adds a row and leaves the current row where it was (LastModified names
    // the new row). Edit + Update changes the current row, which stays current. Edit on no
    // current row fails with errc::NoCurrentRecord. Update fails with errc::Duplicate on a
    // unique index and errc::UpdateWithoutEdit without AddNew or Edit. Update of a row that Edit
    // read outside the open transaction (or outside any) fails with errc::DataChanged, writing
    // nothing, when another user changed or deleted the row since the Edit; the edit of a changed
    // row stays open. Delete leaves no current row until the next move.
    void addNew();
    void edit();
    void update();
    // The current row read whole, as a window loads it into its boxes; `what` names it for the
    // user. Fails as a field read does without a current row.
    LoadedRow loaded(const QString& what);
    // Edit of the row that `row` was loaded from, for the save of a window that loaded it
    // earlier: the Update that follows writes only the fields set to a value other than the row
    // held at load (and other than it showed: LoadedRow::declare). When another user changed,
    // since the load, a field the image declares (every field, declaring none) or one this edit
    // writes, to a value other than the one written, Update fails with errc::ChangedSinceLoad,
    // naming those fields, and writes nothing; the edit stays open and the image as it was, so
    // the same save is refused again until the window loads the row anew. A row deleted meanwhile
    // fails here, or at Update, with errc::DeletedSinceLoad, and is never made again. An Update
    // with nothing to write (nothing typed) is judged so as well. After an Update `row` holds the
    // row as stored: as read under the write lock, with what this save wrote.
    void editLoaded(const LoadedRow& row);
    // setBookmark for a row that a window loaded earlier and names as `what`, to delete it or read
    // it again: a row another user deleted since fails with deletedSinceLoad(what).
    void seekLoaded(const QString& bookmark, const QString& what);
    void seekLoaded(const LoadedRow& row) { seekLoaded(row.bookmark(), row.what()); }
    // For the delete of the row that `row` was loaded from, inside the delete's transaction: the
    // recordset stands on that row under its file's write lock, the row holding still what the
    // image declares (every field, declaring none; keepLast aside), so that the delete which
    // follows removes the row the user confirmed. Another user's change of a declared field since
    // the load fails with changedBeforeDelete (the fields named by their labels), the row's
    // deletion with deletedSinceLoad(what); nothing is written, the image stays as it was.
    void seekUnchanged(const LoadedRow& row);
    void cancelUpdate();
    void remove();
    // Deletes every row of the table in one write, as Delete on each row would (the numbers the
    // rows had are not given again); within a transaction, undone by its rollback. Leaves no
    // current row (BOF and EOF).
    void removeAll();
    // Adds to this recordset's table a copy of rows of `source` (a recordset of this workspace),
    // in one write inside the storage, as AddNew and Update of each row in turn would: every row
    // of source's table in source's order, or with `equal` given the rows whose first keys of
    // source's index equal those values, in its order (what a Seek "=" and the moves while the
    // keys stay equal walk). Field i takes source's field fields[i] (a position among source's
    // fields; -1: none, it stays Null), and nullAs[i] where that field holds Null (Null: Null).
    // Answers the rows added; or -1, having written nothing, where the copy row by row could
    // convert or refuse a value (outside a transaction, field types that differ, a text field
    // shorter than its source, a Null into a required field or a primary key): the caller then
    // copies row by row. Values are copied as stored (a number another tool stored as text stays
    // text). Leaves no current row here; source keeps its own.
    std::int64_t addCopies(const Recordset& source, const QVector<int>& fields, const QVector<Value>& nullAs,
                           const QVector<Value>& equal = {});
    EditMode editMode() const;

    // A row's identity as text, valid on any recordset of the same table and after re-opening.
    // Setting a bookmark that names no row fails (errc::InvalidBookmark, errc::RecordDeleted).
    QString bookmark() const;
    void setBookmark(const QString& bookmark);
    QString lastModified() const;
    // Whether the last Update changed the row it wrote: an add's always; an edit's when a field
    // it wrote holds now another value than before (not one of a load image with nothing typed,
    // nor one that wrote again only what the row held as its write lock found it).
    bool changedRow() const;

    // The recordset's own Fields and field handles (see Fields::item): valid while it lives.
    inline const Fields& fields() const;
    Field operator[](const QString& name) const;
    const Field& operator[](int index) const;

    QString name() const;          // the table's name
    Workspace workspace() const;   // the session it reads in
    void close();
    bool isOpen() const;

private:
    const Fields& slowFields() const;   // fields() of a closed recordset: fails
    // The recordset once the first row its placement left unread is read (bof and eof).
    [[gnu::noinline]] const detail::RecordsetCore& firstRead() const;
    [[noreturn]] void closed() const;
    detail::Handle<detail::RecordsetImpl> d_;
    friend struct detail::RecordsetImpl;
    friend class Database;
    friend class Fields;
};

// Asked at every move of every walk.
inline bool Recordset::bof() const
{
    const auto* r = static_cast<const detail::RecordsetCore*>(d_.counted());
    if (!r || !r->open) closed();
    if (r->pos == detail::RecordsetCore::Pos::Row) [[likely]]
        return false;
    if (r->pos == detail::RecordsetCore::Pos::FirstUnread) r = &firstRead();
    return r->pos == detail::RecordsetCore::Pos::None && r->bofFlag;
}

inline bool Recordset::eof() const
{
    const auto* r = static_cast<const detail::RecordsetCore*>(d_.counted());
    if (!r || !r->open) closed();
    if (r->pos == detail::RecordsetCore::Pos::Row) [[likely]]
        return false;
    if (r->pos == detail::RecordsetCore::Pos::FirstUnread) r = &firstRead();
    return r->pos == detail::RecordsetCore::Pos::None && r->eofFlag;
}

inline const Fields& Recordset::fields() const
{
    if (const auto* r = static_cast<const detail::RecordsetCore*>(d_.counted()); r && r->open) [[likely]]
        return *r->heldAll;
    return slowFields();
}

}   // namespace rt::db
