#pragma once
// Internal: the objects behind the engine's handles.

#include "characters.h"
#include "engine.h"
#include "readahead.h"
#include "store.h"

#include <QHash>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace rt::db {
struct LoadedRow::State {
    QString path;   // of the database file, and the table, that the row is of
    QString table;
    detail::RowId id = 0;
    QVector<Value> values;   // by position of the table's fields
    QString what;
    QStringList keepLast;
    QList<LoadedRow::Declared> declared;
};
}   // namespace rt::db

namespace rt::db::detail {

[[noreturn]] void closedObject();
[[noreturn]] void itemNotFound(const QString& name = QString());

// Converts a value for a field: the field's own kind, or a failure as the engine reports it
// (errc::ConversionError, errc::NumericOverflow, errc::FieldTooSmall).
Value coerce(const Value& v, const FieldMeta& f);
// Stored dates are four-digit years, so that their text sorts as they do: from the first second
// of the year 100 (day -657434 of DateTime's count) to the last of 9999 (day 2958465).
inline bool storableDate(DateTime dt)
{
    return dt.secs >= -657434 * DateTime::kDay && dt.secs < 2958466 * DateTime::kDay;
}
// A value copied into out. A short text goes into the storage of the text out holds when no one
// else shares it and it fits: a shared text would cost two locked instructions (its reference
// count up, out's former one down) and often a free and a later allocation, which the characters'
// copy does not. `own`: a short text that does not fit is copied into storage of its own rather
// than shared, so that the next copy into out fits.
inline void copyInto(Value& out, const Value& v, bool own = false)
{
    constexpr qsizetype kShort = 256;
    if (const QString* t = v.get<QString>()) {
        QString* held = out.get<QString>();
        const qsizetype n = t->size();
        if (held != t && n <= kShort) {
            if (held && held->isDetached() && held->capacity() >= n) {
                if (held->size() != n) held->resize(n);
                // its own, as just seen: written without data()'s second look at its owners
                std::memcpy(const_cast<QChar*>(held->constData()), t->constData(), std::size_t(n) * sizeof(QChar));
                return;
            }
            if (own) {
                out = QString(t->constData(), n);
                return;
            }
        }
    }
    out = v;
}

// coerce into out: a value already of the field's kind is assigned as it is, without a new one.
// Inline: every value of every row written comes this way.
inline void coerceInto(Value& out, const Value& v, const FieldMeta& f)
{
    // the kinds every window's writes bring, as coerce takes them
    bool asIs = false;
    switch (f.type) {
    case FieldType::Text: {
        const QString* t = v.get<QString>();
        if (t && !(f.size > 0 && t->size() > f.size) && !hasUnpairedSurrogate(*t)) [[likely]] {
            copyInto(out, v);
            return;
        }
        break;
    }
    case FieldType::Memo:
        if (v.isText() && !hasUnpairedSurrogate(*v.get<QString>())) {
            copyInto(out, v);
            return;
        }
        break;
    case FieldType::Long: asIs = v.get<std::int32_t>() != nullptr; break;
    case FieldType::Currency: asIs = v.get<Currency>() != nullptr; break;
    case FieldType::Double: {
        const double* x = v.get<double>();
        asIs = x && std::isfinite(*x);
        break;
    }
    case FieldType::Date: {
        const DateTime* d = v.get<DateTime>();
        asIs = d && storableDate(*d);
        break;
    }
    default: break;
    }
    if (asIs) [[likely]]
        out = v;
    else
        out = coerce(v, f);
}
// Conversion used when a field's type changes: never fails; what cannot convert becomes Null.
Value convertForChange(const Value& v, FieldType type, int size);
// The fixed size of a type, or the given size for Text (50 when none is given).
int sizeFor(FieldType type, int size);
bool validType(FieldType type);

// The in-use mark (presence.cpp). takePresence answers a descriptor to pass to dropPresence, or
// -1 when a shared mark cannot be kept (a folder that cannot hold it); it throws
// errc::FileInUse when the mark is held alone elsewhere, and for an exclusive mark also when
// others hold it or it cannot be taken at all. `id`: the database's identity as the caller has
// just looked at it, if it has.
QString presencePath(const QString& dbPath);
int takePresence(const QString& dbPath, bool exclusive, const Store::FileId* id = nullptr);
void dropPresence(int& fd);

struct Attachment {
    QString path;
    int slot = -1;
    int refs = 0;
    Catalogue cat;
    // The catalogue stands for the file while the store's read hold or the batch's pin of the
    // file, its change count and definitions are still these (see Store::readHold, pinHold): its
    // version need not be asked again.
    std::uint64_t catHold = 0;
    std::uint64_t catPin = 0;
    std::uint64_t catChanges = 0;
    std::uint64_t catDefinitions = 0;
};

struct WorkspaceImpl : std::enable_shared_from_this<WorkspaceImpl> {
    QString name;
    QString user;
    std::unique_ptr<Store> store;
    bool open = true;
    std::vector<Attachment> attachments;
    std::vector<std::weak_ptr<DatabaseImpl>> databases;
    // At least as many of its recordsets stand on a first row not read yet (Pos::FirstUnread);
    // exact after each readFirstRows.
    int unreadFirsts = 0;

    ~WorkspaceImpl();
    void check() const
    {
        if (!open) closedObject();
    }
    Attachment& attachment(int slot);
    // The catalogue of a file, re-read when another session changed it.
    const Catalogue& catalogue(int slot);
    void reloadCatalogue(int slot);
    // After this session changed the definitions of table `table` alone: that table is read again
    // where the catalogue held is the one the change was made on, else the whole catalogue.
    void catalogueChanged(int slot, int table);
    // The slot of the file at path (its identity and stamp as checkFile answered them), attached
    // now unless this workspace has it already.
    int acquire(const QString& path, const Store::FileId& id, const QByteArray& stamp);
    void release(int slot);
    void closeAll();
    // Before this session changes the rows or definitions of table `table` of the file in `slot`
    // (slot -1: before a rollback, every table): its recordsets on a first row not read yet, but
    // `except`, read it now, as the file stood for them until then. A read that fails leaves its
    // recordset as it was, to fail again when it is used.
    void readFirstRows(int slot, int table, const RecordsetImpl* except = nullptr)
    {
        if (unreadFirsts > 0) [[unlikely]]
            readUnreadFirsts(slot, table, except);
    }
    void readUnreadFirsts(int slot, int table, const RecordsetImpl* except);
};

struct DatabaseImpl : std::enable_shared_from_this<DatabaseImpl> {
    std::shared_ptr<WorkspaceImpl> ws;
    int slot = -1;
    QString path;
    bool open = true;
    int presenceFd = -1;                      // shared lock on the companion file while open
    std::vector<RecordsetImpl*> recordsets;   // the open ones; each takes itself out as it goes

    ~DatabaseImpl();
    void check() const
    {
        if (!open || !ws->open) closedObject();
    }
    void close();
    Store& store() { return *ws->store; }
    const Catalogue& catalogue() { return ws->catalogue(slot); }
    bool tableInUse(int tableId);
};

struct FieldImpl {
    FieldMeta def;   // definition before append; name for index fields
    bool ordinalSet = false;
    std::shared_ptr<TableDefImpl> table;        // set once the field belongs to an appended table
    std::weak_ptr<TableDefImpl> pendingOwner;   // the definition it was appended to, before that
    bool isIndexField = false;

    bool live() const;
    FieldMeta meta() const;   // current properties
    void setProperties(const FieldMeta& m);
};

struct IndexImpl {
    QString name;
    QStringList fields;
    bool unique = false;
    bool primary = false;
    std::shared_ptr<TableDefImpl> table;   // set once appended
    std::weak_ptr<TableDefImpl> pendingOwner;
    int id = 0;

    bool live() const { return table != nullptr && id != 0; }
    IndexMeta meta() const;
    QStringList fieldNames() const;
};

struct TableDefImpl : std::enable_shared_from_this<TableDefImpl> {
    std::shared_ptr<DatabaseImpl> db;
    int id = 0;   // 0 until appended
    QString name;
    std::vector<std::shared_ptr<FieldImpl>> fields;    // before append
    std::vector<std::shared_ptr<IndexImpl>> indexes;   // before append

    bool live() const { return id != 0; }
    const TableMeta& meta() const;
    void appendField(const std::shared_ptr<FieldImpl>& f);
    void removeField(const QString& name);
    void appendIndex(const std::shared_ptr<IndexImpl>& ix);
    void removeIndex(const QString& name);
};

struct RecordsetImpl : RecordsetCore {

    std::shared_ptr<DatabaseImpl> db;
    int slot = -1;
    int tableId = 0;
    QString tableName;
    QVector<FieldMeta> fields;
    QHash<QString, int> byName;   // upper-cased name -> position
    QVector<int> cols;
    QVector<FieldType> types;
    // The names the caller found fields by, by where their characters are (see position).
    struct NameSeen {
        const QChar* at = nullptr;
        qsizetype size = -1;
        int pos = -1;
    };
    static constexpr std::size_t kNamesSeen = 64;
    mutable std::unique_ptr<NameSeen[]> namesSeen;
    QString indexName;
    int indexId = 0;
    bool primaryIndex = false;
    QVector<QVector<int>> primaryKeys;   // positions of primary key fields
    std::shared_ptr<ReadPlan> plan;      // shared with the store's other users of the same plan
    bool anyUsed = false;
    // Edit was used: in a transaction or a batch of reads its reads take whole rows, which an
    // Edit after them then takes as read instead of reading the row again.
    bool edits = false;
    bool subStale = true;   // used or plan changed since sub was made
    bool subWhole = true;   // nothing to leave out: reads go through plan
    std::shared_ptr<ReadPlan> sub;
    TableMeta planTable;   // what plan was made from, to make sub alike
    std::int64_t planVersion = -1;
    std::optional<IndexMeta> planIndex;

    // The row stands for the file while the store's read hold and change count are still these:
    // nothing else can have changed it since it was read.
    std::uint64_t rowHold = 0;
    std::uint64_t rowChanges = 0;
    // The batch's pin of the file it was read under (Store::pinHold), 0 when none: while that pin
    // and the change count stand, nobody can have changed the row outside a transaction either.
    std::uint64_t rowPin = 0;
    // Rows read ahead by runs of moves and placements, and how far they read (readahead.h).
    ReadAhead ahead;
    Row spare;                           // a bookmark's row read into the storage of the one before
    std::uint64_t planDefinitions = 0;   // the store's definitions when the plan was made
    QVector<Value> buffer;
    QVector<bool> dirty;
    bool noMatch = false;
    QVector<Value> seekKeys;   // keys a seek converted to their fields' kinds: room for the next
    RowId lastModified = 0;
    bool lastChanged = false;   // the last Update changed its row (changedRow)
    // The row count as last read, standing while this session changed nothing since (a
    // rollback counts as a change).
    mutable std::optional<std::int64_t> countCache;
    mutable std::uint64_t countChanges = 0;
    bool lockOnEdit = false;
    bool readOnly = false;
    // The load image the open Edit saves against (editLoaded); null for a plain Edit.
    std::shared_ptr<LoadedRow::State> loadedEdit;
    // The field handles and Fields handed out by reference (RecordsetCore::held), lent: they
    // name this state without counting it.
    std::unique_ptr<Field[]> heldFields;
    std::unique_ptr<Fields> heldAllFields;
    void lendFields()
    {
        const int n = int(fields.size());
        heldFields = std::make_unique<Field[]>(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            heldFields[std::size_t(i)].rs_.lend(this);
            heldFields[std::size_t(i)].pos_ = i;
        }
        heldAllFields = std::make_unique<Fields>();
        heldAllFields->owner_ = Fields::Owner::Recordset;
        heldAllFields->rs_.lend(this);
        held = heldFields.get();
        heldCount = n;
        heldAll = heldAllFields.get();
    }

    ~RecordsetImpl() override
    {
        keepRows();
        if (db) std::erase(db->recordsets, this);
    }
    // (open answers for the database and the workspace as well: see RecordsetCore)
    void check() const
    {
        if (!open) closedObject();
    }
    Store& store() { return db->store(); }
    void keepRows() noexcept { ahead.keep(); }   // see RowsAhead::keep
    bool inTransaction() const { return db->ws->store->depth() > 0; }
    // version: of the catalogue t was read from (see Store::plan)
    void buildPlan(const TableMeta& t, const IndexMeta* ix, std::int64_t version);
    // -1 when none. The program names fields by literals: a name is found again by where its
    // characters are instead of by hashing them, while they spell the field's name.
    int position(const QString& name) const
    {
        const QChar* at = name.constData();
        if (namesSeen) {
            const NameSeen& seen = namesSeen[nameSlot(at)];
            if (seen.at == at && seen.size == name.size() &&
                sameChars(at, fields.at(seen.pos).name.constData(), seen.size))
                return seen.pos;
        }
        return findPosition(name);
    }
    int findPosition(const QString& name) const;
    static std::size_t nameSlot(const QChar* at) { return (reinterpret_cast<std::uintptr_t>(at) >> 4) % kNamesSeen; }
    static bool sameChars(const QChar* a, const QChar* b, qsizetype n)
    {
        for (; n >= 4; n -= 4, a += 4, b += 4) {
            std::uint64_t x, y;
            std::memcpy(&x, a, sizeof x);
            std::memcpy(&y, b, sizeof y);
            if (x != y) return false;
        }
        for (; n > 0; --n, ++a, ++b)
            if (*a != *b) return false;
        return true;
    }
    void cancelEdit()   // the buffer keeps its storage for the next AddNew or Edit
    {
        mode = EditNone;
        loadedEdit.reset();
    }
    void toFirst(bool last, bool failWhenEmpty);
    void placeFirst(bool last);   // toFirst, leaving an edit alone
    // toFirst(false, false) but for its read, which readFirst makes when something needs the row
    // (Pos::FirstUnread). Every call but those that place the recordset anew reads it first.
    void standOnFirst();
    void readFirst()
    {
        if (pos == Pos::FirstUnread) [[unlikely]]
            placeFirst(false);
    }
    void keepAhead(int n, bool backwards);   // just after stampRow, of the same read
    void stampRow();                         // the row was just read
    // The row count read with a row; a row read without one (a seek's, a bookmark's) leaves it
    // to be asked when wanted.
    void keepCount(std::int64_t n) const
    {
        if (n < 0) {
            countCache.reset();
            return;
        }
        countCache = n;
        countChanges = db->ws->store->changes();
    }
    bool rowStands() const;
    bool rowStands(std::uint64_t hold) const;   // with readHold() asked already
    bool rowPinned() const;                     // see rowPin
    // Rarely taken: the buffer and its marks sized anew; an Update that wrote nothing (Changed or
    // Gone, as Store::update answered; checked: the row was compared with what Edit read),
    // which fails; the row read back after an Update of a row that may not stand.
    [[gnu::noinline]] void sizeBuffer(qsizetype values, qsizetype marks);
    [[noreturn, gnu::noinline, gnu::cold]] void refused(Store::Write done, bool checked);
    [[gnu::noinline]] void readBack();
    [[noreturn, gnu::noinline, gnu::cold]] void refusedLoaded(Store::Write done, const LoadedRow::State& row,
                                                              const Store::LoadCheck& check);
    // The check of a save or delete against a load image: its keepLast and declared fields marked
    // by position (declared left empty when the image declares none), which the check points to.
    Store::LoadCheck loadCheckOf(const LoadedRow::State& row, QVector<bool>& keepLast, QVector<bool>& declared) const;
    // A load image given to this recordset is one of its table's rows (InvalidOperation else).
    void checkLoadedHere(const LoadedRow::State* row) const;
    // The fields of a refused check, as the messages name them.
    QStringList conflictNames(const LoadedRow::State& row, const QVector<int>& conflicts) const;
    void step(bool backwards);
    ReadPlan& reading();   // the plan placements and moves read with
    // Reads the current row again with every field; `sameMoment`: it fails (errc::RecordDeleted)
    // where another user changed a field the row's move read, which the row then keeps.
    void readWhole(bool sameMoment);
    // The failure of a read of field i, whose stored value is the row's fault f: the engine's
    // words naming the table, the field and the row by its primary key (else its number).
    [[noreturn, gnu::cold, gnu::noinline]] void unreadable(int i, const Fault& f);
    // After an Update over a row of faults: those of the fields written are gone.
    [[gnu::cold, gnu::noinline]] void faultsWrittenOver();
    Value value(int i);
    void setValue(int i, const Value& v);
    bool inPrimaryKey(int i) const
    {
        for (const auto& keys : primaryKeys)
            if (keys.contains(i)) return true;
        return false;
    }
    // Runs a write; within a transaction on a locked recordset, without waiting for another
    // session's lock (errc::RecordLocked).
    template <class F> void writeGuarded(F&& f)
    {
        db->ws->readFirstRows(slot, tableId, this);
        const bool locking = lockOnEdit && inTransaction();
        try {
            if (locking) store().withoutWaiting(f);
            else f();
        } catch (const Error& e) {
            if (e.number == errc::CouldNotUpdate && locking) recordLocked();
            if (e.number == errc::Duplicate) repeatedKey();
            throw;
        }
    }
    [[noreturn]] static void recordLocked();
    // A key refused as repeated, with the name of its unique index where SQLite's words tell it.
    void repeatedKey() const;
};

}   // namespace rt::db::detail
