/*
 * Implements the public handles of a table database (workspaces, databases, tables, fields,
 * indexes) on top of a Store, which does the work on the files. Handles share Impl objects through
 * shared pointers; a workspace owns one Store and a list of attachments, each an open file at a
 * slot with a reference count and a cached catalogue. Table, field and index definitions are
 * either pending, kept in the Impl objects' own lists, or live, bound to an id or column number
 * and read back from the catalogue. A change to a live table is checked against the catalogue,
 * handed to the Store and then followed by catalogueChanged, so that the cache matches the file.
 * Failures are thrown as Error.
 */
#include "engine_p.h"

#include "paths.h"
#include "sessionpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace rt::db {

Error::Error(int n, QString d) : number(n), description(std::move(d))
{
    // Uses the members, since d has already been moved from. Number 7 with the description "Gone"
    // gives the bytes "7: Gone".
    what_ = (QString::number(number) + QStringLiteral(": ") + description).toUtf8();
}

namespace detail {

// Throws on every path, which is why functions with a result can end on a call to it without a
// return statement.
void closedObject()
{
    throw Error(errc::ObjectClosed, QStringLiteral("Object invalid or no longer set."));
}

// Look-ups by position have no name to report and get the general wording; look-ups by name put
// the name into the message. Like closedObject, it does not return.
void itemNotFound(const QString& name)
{
    throw Error(errc::ItemNotFound, name.isEmpty()
                                        ? QStringLiteral("Item not found in this collection.")
                                        : QStringLiteral("Item '%1' not found in this collection.").arg(name));
}

namespace {
// Names as the original engine took them: up to 64 characters, no leading blank, no control
// characters and none of . ! ` [ ]. Names the storage keeps for itself are refused too.
void checkName(const QString& name)
{
    // size() counts UTF-16 units, so a character outside the basic plane counts as two of the 64.
    // The reserved prefixes are matched in any case: "SQLITE_x" is refused as well as "sqlite_x".
    // Blanks at the end pass, unless the name is nothing but blanks.
    bool ok = !name.trimmed().isEmpty() && name.size() <= 64 && !name.startsWith(QLatin1Char(' ')) &&
              !name.startsWith(QLatin1String("_rt"), Qt::CaseInsensitive) &&
              !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u".!`[]").contains(c)) ok = false;
    if (!ok) throw Error(errc::InvalidArgument, QStringLiteral("'%1' is not a valid name.").arg(name));
}
}   // namespace

// ---------------------------------------------------------------- workspace

WorkspaceImpl::~WorkspaceImpl()
{
    // Does nothing if close() ran before, as closeAll returns at once on a workspace that is no
    // longer open.
    closeAll();
}

// Answers a reference into the attachments list. Do not keep it across acquire or release, which
// add and erase entries. A slot that is not in the list counts as a closed object.
Attachment& WorkspaceImpl::attachment(int slot)
{
    for (auto& a : attachments)
        if (a.slot == slot) return a;
    closedObject();
}

namespace {
// What the catalogue just read or changed stands under (see Attachment): the hold or the batch's
// pin it was read in, the session's change count and definitions.
void stampCatalogue(Attachment& a, const Store& store, int slot)
{
    a.catHold = store.readHold();   // the version was read in it (a pending BEGIN was issued for it)
    a.catPin = store.pinHold(slot);
    a.catChanges = store.changes();
    a.catDefinitions = store.definitions();
}
}   // namespace

// Answers the cached catalogue of a slot, reloaded if the file's version has moved on. Say it was
// stamped under hold 5 with change count 12: while both still stand, the cache is returned without
// asking the file. Under hold 6 the version is asked for, and if it is the same only the stamps
// are renewed. The reference leads into the cache, so a later call, or a change of structure, can
// rewrite what it points to.
const Catalogue& WorkspaceImpl::catalogue(int slot)
{
    Attachment& a = attachment(slot);
    const std::uint64_t hold = store->readHold();
    // A batch's reads outside a transaction stand under its pin of the file: while the pin
    // stands, no one commits to the file.
    const std::uint64_t pin = store->pinHold(slot);
    // Zero means there is no hold or no pin, so it must not be taken to match a stamp of zero. A
    // negative version marks a catalogue that cannot be answered from the cache.
    if (((hold != 0 && a.catHold == hold) || (pin != 0 && a.catPin == pin)) && a.catChanges == store->changes() &&
        a.catDefinitions == store->definitions() && a.cat.version >= 0)
        return a.cat;
    if (store->catalogueVersion(slot) != a.cat.version) a.cat = store->loadCatalogue(slot);
    // Reads the hold afresh instead of using the local from above, because the version query may
    // itself have started the hold.
    stampCatalogue(a, *store, slot);
    return a.cat;
}

// Loads without asking for the version first, for the refresh() calls. The stamps stay as they
// were, so the next catalogue() call may still ask for the version, and then finds it equal if
// nothing changed in between.
void WorkspaceImpl::reloadCatalogue(int slot)
{
    attachment(slot).cat = store->loadCatalogue(slot);
}

// To be called after each change of a table's structure. It tries to reload the one table and
// falls back to the whole catalogue if the store cannot do that. Without the new stamp, the next
// catalogue() call would see a different change count and go to the file again.
void WorkspaceImpl::catalogueChanged(int slot, int table)
{
    Attachment& a = attachment(slot);
    if (!store->reloadTable(slot, a.cat, table)) a.cat = store->loadCatalogue(slot);
    stampCatalogue(a, *store, slot);   // as catalogue() keeps what it read
}

namespace {
// A file's canonical path (links resolved) by the path it was opened under, standing while that
// path still names the same file: resolving costs a look-up of every folder on the way.
struct Canonical {
    Store::FileId id;
    QString path;
};
// The cache is shared by all workspaces of the process, so each access to it takes this lock.
std::mutex g_canonicalMutex;
QHash<QString, Canonical> g_canonical;

// Looks in the cache first and resolves the path outside the lock, so that a slow disk does not
// hold up other threads. Two threads may then resolve the same path at once; the later insert
// simply replaces the earlier. A file without a known id is resolved on each call, since nothing
// could tell whether the cached answer still fits.
QString canonicalPath(const QString& path, const Store::FileId& id)
{
    {
        const std::lock_guard<std::mutex> lock(g_canonicalMutex);
        const auto it = g_canonical.constFind(path);
        if (id.known() && it != g_canonical.constEnd() && it->id == id) return it->path;
    }
    const QString key = QFileInfo(path).canonicalFilePath();
    // Qt answers an empty canonical path for a file that does not exist; that must not be
    // remembered, as the file may appear later.
    if (id.known() && !key.isEmpty()) {
        const std::lock_guard<std::mutex> lock(g_canonicalMutex);
        // Keeps the cache bounded: the insert that would make a 257th entry empties it first.
        // Dropped entries cost no more than another resolution.
        if (g_canonical.size() >= 256) g_canonical.clear();
        g_canonical.insert(path, Canonical{id, key});
    }
    return key;
}
}   // namespace

// Attaches a file once per workspace. The match is made on the canonical path, so opening a file
// and then a link to it answers the same slot with refs at 2, and it takes two calls of release to
// detach it.
int WorkspaceImpl::acquire(const QString& path, const Store::FileId& id, const QByteArray& stamp)
{
    const QString key = canonicalPath(path, id);
    for (auto& a : attachments) {
        if (a.path == key) {
            ++a.refs;
            return a.slot;
        }
    }
    Attachment a;
    a.slot = store->attach(path, &id, &stamp);
    // The counterpart of keepCatalogue in release: the store hands over a catalogue for the new
    // slot here and is given it back when the slot goes.
    a.cat = store->takeCatalogue(a.slot);
    // An unresolved path stands under the text it was opened with. An empty path here would make
    // the next unresolved file match this entry and share its slot.
    a.path = key.isEmpty() ? path : key;
    a.refs = 1;
    attachments.push_back(a);
    return a.slot;
}

// Gives back one reference taken by acquire. With the last one the catalogue goes to the store
// while the slot is still attached, then the slot is detached and the entry erased. The loop must
// end after the erase, as the iterator is no longer valid. An unknown slot is ignored.
void WorkspaceImpl::release(int slot)
{
    for (auto it = attachments.begin(); it != attachments.end(); ++it) {
        if (it->slot != slot) continue;
        if (--it->refs <= 0) {
            if (store) {
                store->keepCatalogue(slot, std::move(it->cat));
                store->detach(slot);
            }
            attachments.erase(it);
        }
        return;
    }
}

// Reads the first row of recordsets that have put it off, so that a coming change does not alter
// what they show. A negative slot takes in the recordsets of all slots and tables; otherwise slot
// and table must both match. Say A and B on table 4 and C on table 9 are unread, and the call is
// for table 4 except B: A is read, and B and C are counted, leaving unreadFirsts at 2.
void WorkspaceImpl::readUnreadFirsts(int slot, int table, const RecordsetImpl* except)
{
    int left = 0;
    for (const auto& w : databases) {
        const std::shared_ptr<DatabaseImpl> d = w.lock();
        if (!d || !d->open) continue;
        for (RecordsetImpl* r : d->recordsets) {
            if (!r->open || r->pos != RecordsetImpl::Pos::FirstUnread) continue;
            if (r != except && (slot < 0 || (r->slot == slot && r->tableId == table))) {
                try {
                    r->readFirst();
                } catch (const Error&) {
                    // its own call reads it again and fails as it may
                }
            }
            // Tested after the attempt, so a recordset whose read failed and left it unread is
            // still counted, as are those that were passed over.
            if (r->pos == RecordsetImpl::Pos::FirstUnread) ++left;
        }
    }
    unreadFirsts = left;
}

// Ends the session in a fixed order: databases with their recordsets, then transactions, then the
// catalogues, and last the store, which goes to the pool. The store pointer is null from then on,
// so code that may run on a closed workspace has to test open or store before using it.
void WorkspaceImpl::closeAll()
{
    if (!open) return;
    // Cleared before the databases are closed: DatabaseImpl::close then skips release, and the
    // attachments are still there for keepCatalogue below.
    open = false;
    for (auto& w : databases)
        if (auto d = w.lock()) d->close();
    databases.clear();
    if (store) {
        // Closing also runs from the destructor and must go on to park the store, so a failing
        // rollback is not passed to the caller.
        try {
            store->rollback();
        } catch (...) {
        }
    }
    if (store)
        for (auto& a : attachments) store->keepCatalogue(a.slot, std::move(a.cat));
    attachments.clear();
    SessionPool::process().park(std::move(store));
}

// ---------------------------------------------------------------- database

DatabaseImpl::~DatabaseImpl()
{
    close();
}

// Closes the recordsets before the slot they read from is released. Clearing open first makes a
// second call, such as the destructor's after an explicit close, do nothing. When the whole
// workspace is closing, closeAll deals with the attachments and release is left out.
void DatabaseImpl::close()
{
    if (!open) return;
    open = false;
    for (RecordsetImpl* r : recordsets) r->close();
    recordsets.clear();
    if (ws && ws->open) ws->release(slot);
    dropPresence(presenceFd);
}

// Looks through all databases of the workspace at the same slot, because two Database handles
// opened on one file share it. A recordset open through the second handle therefore blocks a
// change made through the first. Recordsets of other workspaces are not seen here.
bool DatabaseImpl::tableInUse(int tableId)
{
    for (auto& w : ws->databases) {
        auto d = w.lock();
        if (!d || !d->open || d->slot != slot) continue;
        for (const RecordsetImpl* r : d->recordsets)
            if (r->open && r->tableId == tableId) return true;
    }
    return false;
}

// ---------------------------------------------------------------- fields

bool FieldImpl::live() const
{
    return table && table->live();
}

// A live field is found by its column number, not by its name or position, so the handle stays
// with its column when other fields come and go. If the column has been dropped, the call throws;
// the name in the message is the one the handle last knew.
FieldMeta FieldImpl::meta() const
{
    if (!live()) return def;
    const TableMeta& t = table->meta();
    const FieldMeta* f = t.fieldByCol(def.col);
    if (!f) itemNotFound(def.name);
    return *f;
}

// For a live field, the put-off first rows are read before the store is changed and the catalogue
// is brought up to date after it. def is left alone then, as meta() reads the properties from the
// catalogue and needs no more than def.col from here.
void FieldImpl::setProperties(const FieldMeta& m)
{
    if (!live()) {
        def = m;
        return;
    }
    table->db->check();
    table->db->ws->readFirstRows(table->db->slot, table->id);
    table->db->store().setFieldProperties(table->db->slot, table->id, m);
    table->db->ws->catalogueChanged(table->db->slot, table->id);
}

// ---------------------------------------------------------------- indexes

IndexMeta IndexImpl::meta() const
{
    // A pending index has no columns yet, so cols stays empty; fieldNames() uses the list of names
    // instead. A primary index counts as unique even if unique was never set.
    if (!live()) {
        IndexMeta m;
        m.name = name;
        m.unique = unique || primary;
        m.primary = primary;
        return m;
    }
    const TableMeta& t = table->meta();
    for (const auto& ix : t.indexes)
        if (ix.id == id) return ix;
    itemNotFound(name);
}

QStringList IndexImpl::fieldNames() const
{
    if (!live()) return fields;
    const TableMeta& t = table->meta();
    IndexMeta m = meta();
    QStringList names;
    for (int c : m.cols) {
        const FieldMeta* f = t.fieldByCol(c);
        // A column that is not found gives an empty name instead of being left out, so positions
        // in the list still agree with the index's columns.
        names << (f ? f->name : QString());
    }
    return names;
}

// ---------------------------------------------------------------- table definitions

const TableMeta& TableDefImpl::meta() const
{
    // Looks the table up by id, so a handle follows its table through a rename and throws once the
    // table is gone. The reference points into the cached catalogue: do not use it after
    // catalogueChanged.
    db->check();
    const TableMeta* t = db->catalogue().tableById(id);
    if (!t) itemNotFound(name);
    return *t;
}

// Adds a field to a pending table's own list, or adds a column to a live table at once. In both
// cases the caller's FieldImpl becomes the table's, so handles already given out go on to show the
// appended field.
void TableDefImpl::appendField(const std::shared_ptr<FieldImpl>& f)
{
    if (f->isIndexField) throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation."));
    // The owner is held weakly, so a pending table that has since been destroyed no longer claims
    // the field. A field already in this same pending list passes here and is caught as a
    // duplicate below.
    if (auto o = f->pendingOwner.lock(); (o && o.get() != this) || f->table)
        throw Error(errc::InvalidOperation, QStringLiteral("The field already belongs to a table."));
    checkName(f->def.name);
    if (!validType(f->def.type))
        throw Error(errc::InvalidFieldType, QStringLiteral("Invalid field data type."));
    auto defined = [&](const QString& n) {
        throw Error(errc::FieldDefinedTwice, QStringLiteral("Can't define field '%1' more than once.").arg(n));
    };
    if (!live()) {
        for (const auto& g : fields)
            if (g == f || g->def.name.compare(f->def.name, Qt::CaseInsensitive) == 0) defined(f->def.name);
        // Weak, because the table's list holds the field strongly; two strong references would
        // keep both alive for good.
        f->pendingOwner = weak_from_this();
        fields.push_back(f);
        return;
    }
    const TableMeta& t = meta();
    if (t.field(f->def.name)) defined(f->def.name);
    FieldMeta m = f->def;
    m.size = sizeFor(m.type, m.size);
    // An unset ordinal goes behind the highest in use: ordinals 0, 1 and 5 give 6. Starting from
    // -1 gives 0 for a table without fields.
    if (!f->ordinalSet) {
        int ord = -1;
        for (const auto& g : t.fields) ord = std::max(ord, g.ordinal);
        m.ordinal = ord + 1;
    }
    db->ws->readFirstRows(db->slot, id);
    db->store().addField(db->slot, TableMeta(t), m);
    db->ws->catalogueChanged(db->slot, id);
    // meta() finds the field by def.col, so def has to take m as it stands after the store call,
    // before table makes the field live.
    f->def = m;
    f->table = shared_from_this();
}

void TableDefImpl::removeField(const QString& n)
{
    if (!live()) {
        auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
            return f->def.name.compare(n, Qt::CaseInsensitive) == 0;
        });
        if (it == fields.end()) itemNotFound(n);
        (*it)->pendingOwner.reset();
        fields.erase(it);
        return;
    }
    const TableMeta& t = meta();
    const FieldMeta* f = t.field(n);
    if (!f) itemNotFound(n);
    // Indexes refer to their fields by column number, so the column must stay for as long as an
    // index names it. Remove the index first, then the field.
    for (const auto& ix : t.indexes)
        if (ix.cols.contains(f->col))
            throw Error(errc::FieldInIndex,
                        QStringLiteral("Can't delete field '%1': it is part of the index '%2'.").arg(f->name, ix.name));
    // Stricter than appendField, which lets recordsets stay open. As no recordset of this
    // workspace is open on the table past this point, there are no first rows to read before the
    // drop.
    if (db->tableInUse(id))
        throw Error(errc::TableInUse, QStringLiteral("The table '%1' is in use.").arg(t.name));
    const int col = f->col;
    db->store().dropField(db->slot, TableMeta(t), col);
    db->ws->catalogueChanged(db->slot, id);
}

// Keeps an index for a pending table, or builds it at once on a live one. The pending branch
// accepts an index without fields, as they may still be added; TableDefs::append refuses it if it
// is still empty then.
void TableDefImpl::appendIndex(const std::shared_ptr<IndexImpl>& ix)
{
    if (auto o = ix->pendingOwner.lock(); (o && o.get() != this) || ix->table)
        throw Error(errc::InvalidOperation, QStringLiteral("The index already belongs to a table."));
    checkName(ix->name);
    auto exists = [&] {
        throw Error(errc::IndexExists, QStringLiteral("Index '%1' already exists.").arg(ix->name));
    };
    if (!live()) {
        for (const auto& g : indexes)
            if (g == ix || g->name.compare(ix->name, Qt::CaseInsensitive) == 0) exists();
        ix->pendingOwner = weak_from_this();
        indexes.push_back(ix);
        return;
    }
    const TableMeta& t = meta();
    if (t.index(ix->name)) exists();
    if (ix->fields.isEmpty())
        throw Error(errc::NoFieldDefined, QStringLiteral("No field defined--cannot append Index."));
    IndexMeta m;
    m.name = ix->name;
    m.unique = ix->unique || ix->primary;
    m.primary = ix->primary;
    // Names become column numbers in the order they were given, which is the order of the index's
    // columns. A name the table lacks stops the append before anything is written.
    for (const QString& fn : ix->fields) {
        const FieldMeta* f = t.field(fn);
        if (!f) itemNotFound(fn);
        m.cols.append(f->col);
    }
    // A table has at most one primary index, and its columns may hold no Null in the rows already
    // there, so this check reads the table's data and not just its definition.
    if (m.primary) {
        for (const auto& g : t.indexes)
            if (g.primary) throw Error(errc::PrimaryExists, QStringLiteral("Primary key already exists."));
        if (db->store().hasNullKey(db->slot, t, m.cols))
            throw Error(errc::NullInPrimaryKey, QStringLiteral("Index or primary key cannot contain a Null value."));
    }
    db->ws->readFirstRows(db->slot, id);
    db->store().addIndex(db->slot, TableMeta(t), m);
    db->ws->catalogueChanged(db->slot, id);
    ix->table = shared_from_this();
    // Taken from m after addIndex, since m started without an id here. IndexImpl::meta() looks the
    // live index up by this id.
    ix->id = m.id;
}

void TableDefImpl::removeIndex(const QString& n)
{
    if (!live()) {
        auto it = std::find_if(indexes.begin(), indexes.end(), [&](const auto& ix) {
            return ix->name.compare(n, Qt::CaseInsensitive) == 0;
        });
        if (it == indexes.end()) itemNotFound(n);
        (*it)->pendingOwner.reset();
        indexes.erase(it);
        return;
    }
    const TableMeta& t = meta();
    const IndexMeta* ix = t.index(n);
    if (!ix) itemNotFound(n);
    db->ws->readFirstRows(db->slot, id);
    db->store().dropIndex(db->slot, TableMeta(t), ix->id);
    db->ws->catalogueChanged(db->slot, id);
}

}   // namespace detail

using namespace detail;

// ---------------------------------------------------------------- Workspace

Workspace Workspace::create(const QString& name, const QString& user, const QString& /*password*/)
{
    Workspace w;
    w.d_ = std::make_shared<WorkspaceImpl>();
    w.d_->name = name;
    w.d_->user = user;
    w.d_->store = std::make_unique<Store>();
    return w;
}

namespace {
// databasePath, and in `st` what stands at the path it answers (see rt::paths::resolve).
QString databasePath(const QString& pathText, struct stat* st)
{
    // Tries the text as given first and adds the extension only if there is no suffix and no
    // regular file stands there. So "stock" becomes "stock.mdb", unless a plain file called
    // "stock" exists; a folder of that name does not count. On return, st belongs to whichever
    // path was resolved last.
    QString p = rt::paths::resolve(pathText, st);
    if (QFileInfo(p).suffix().isEmpty() && !S_ISREG(st->st_mode))
        p = rt::paths::resolve(p + QStringLiteral(".mdb"), st);
    return p;
}
}   // namespace

QString databasePath(const QString& pathText)
{
    struct stat st {};
    return databasePath(pathText, &st);
}

Database Workspace::openDatabase(const QString& path)
{
    if (!d_) closedObject();
    d_->check();
    // The file's look of the path's resolution is the open's check of it too.
    struct stat st {};
    const QString p = databasePath(path, &st);
    QByteArray stamp;
    const Store::FileId id = Store::checkFile(p, &stamp, &st);
    Database db;
    db.d_ = std::make_shared<DatabaseImpl>();
    db.d_->ws = d_;
    db.d_->path = p;
    db.d_->presenceFd = takePresence(p, false, &id);
    db.d_->slot = d_->acquire(p, id, stamp);
    // The workspace keeps its databases weakly, so that one closes with its last handle. The
    // entries left behind are cleared out here, which keeps the list from growing with each open.
    std::erase_if(d_->databases, [](const auto& w) { return w.expired(); });
    d_->databases.push_back(db.d_);
    return db;
}

Database Workspace::createDatabase(const QString& path)
{
    if (!d_) closedObject();
    d_->check();
    const QString p = databasePath(path);
    // openDatabase resolves p a second time. By then p has a suffix or names a regular file, so no
    // further extension is added.
    Store::createFile(p);
    return openDatabase(p);
}

void Workspace::beginTrans()
{
    if (!d_) closedObject();
    d_->check();
    d_->store->begin();
}

void Workspace::commitTrans(bool /*flush: every commit is written through*/)
{
    if (!d_) closedObject();
    d_->check();
    // Checked here so that a commit without a transaction fails with this module's own error and
    // does not reach the store.
    if (d_->store->depth() == 0)
        throw Error(errc::InvalidOperation, QStringLiteral("Commit or Rollback without BeginTrans."));
    d_->store->commit();
}

void Workspace::rollback()
{
    if (!d_) closedObject();
    d_->check();
    if (d_->store->depth() == 0)
        throw Error(errc::InvalidOperation, QStringLiteral("Commit or Rollback without BeginTrans."));
    // Has to come before the rollback, as the rows that the transaction wrote can no longer be
    // read after it. The slot of -1 stands for all files of the workspace, since the rollback
    // covers them all.
    d_->readFirstRows(-1, 0);   // as the transaction shows them
    d_->store->rollback();
}

// Notes the depth its own transaction stands at. Begun inside one open transaction, depth_ is 2,
// and the destructor rolls back while the depth is 2 or more: transactions left open inside go
// too, and the outer one stays.
TransactionGuard::TransactionGuard(Workspace ws) : ws_(std::move(ws))
{
    ws_.beginTrans();
    depth_ = depth();
}

// 0 once the workspace is closed: its transactions went with it.
int TransactionGuard::depth() const
{
    const auto& d = ws_.d_;
    return d && d->open && d->store ? d->store->depth() : 0;
}

TransactionGuard::~TransactionGuard()
{
    if (committed_) return;
    // Nothing may escape a destructor. If a rollback fails, closing the workspace is the last way
    // to end the transaction, at the price of all its databases being closed.
    try {
        while (depth() >= depth_) ws_.rollback();
    } catch (...) {
        try {
            ws_.close();
        } catch (...) {
        }
    }
}

void TransactionGuard::commit(bool flush)
{
    // Commits only at exactly the depth the guard began. A lower depth means its transaction has
    // already ended, a higher one that an inner transaction is still open; committing then would
    // end the inner one instead.
    const int now = depth();
    if (committed_ || now < depth_)
        throw Error(errc::InvalidOperation, QStringLiteral("Commit or Rollback without BeginTrans."));
    if (now > depth_)
        throw Error(errc::InvalidOperation,
                    QStringLiteral("The transaction cannot be committed while one begun inside it is open."));
    ws_.commitTrans(flush);
    // Set after commitTrans has returned, so that a commit that throws leaves the destructor to
    // roll back.
    committed_ = true;
}

// The qualification is needed: with the using-directive above, the bare name would be ambiguous
// between this function and the one in detail.
int openTransactionCount() { return detail::openTransactionCount(); }

void Workspace::beginReads()
{
    if (!d_) closedObject();
    d_->check();
    d_->store->beginReads();
}

void Workspace::endReads()
{
    // A workspace closed meanwhile let go of everything already.
    if (d_ && d_->open && d_->store) d_->store->endReads();
}

void letGoOfReadLocks() { ReadHolds::letGoThread(); }

int heldReadLocks() { return ReadHolds::threadHolds(); }

void testing::standForAnotherUser(const Workspace& ws)
{
    if (!ws.d_) closedObject();
    ws.d_->check();
    ws.d_->store->setOtherUser(true);
}

int testing::idleSessionCount() { return SessionPool::process().count(); }

bool testing::tookIdleSession(const Workspace& ws)
{
    if (!ws.d_) closedObject();
    ws.d_->check();
    return ws.d_->store->reusedConnection();
}

bool Workspace::inTransaction() const
{
    // open is tested before store is used, because closeAll leaves the store pointer null.
    return d_ && d_->open && d_->store->depth() > 0;
}

void Workspace::close()
{
    if (d_) d_->closeAll();
}

QString Workspace::name() const
{
    if (!d_) closedObject();
    return d_->name;
}

QString Workspace::userName() const
{
    if (!d_) closedObject();
    return d_->user;
}

bool Workspace::isOpen() const
{
    return d_ && d_->open;
}

void closeIdleSessions()
{
    SessionPool::process().closeAll();
}

ExclusiveUse::ExclusiveUse(const QString& pathText)
{
    const QString path = databasePath(pathText);
    // Work that replaces the file lets go of every idle session first.
    closeIdleSessions();
    fd_ = detail::takePresence(path, true);
    // No one else has it open, so a journal beside it is what a writer that died left: roll it
    // back now rather than let it stand for a change in progress.
    try {
        // A constructor that throws never gets its destructor run, so the mark on the file has to
        // be dropped by hand in the handler below.
        if (QFileInfo::exists(path + QStringLiteral("-journal"))) Store::recoverFile(path);
    } catch (const Error& e) {
        detail::dropPresence(fd_);
        if (e.number == errc::CouldNotUpdate)   // a writer that takes no mark is at work
            throw Error(errc::FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
        throw;
    }
}

ExclusiveUse::~ExclusiveUse()
{
    detail::dropPresence(fd_);
}

void compactDatabase(const QString& source, const QString& target)
{
    closeIdleSessions();
    Store::compactFile(databasePath(source), databasePath(target));
}

RepairReport repairDatabase(const QString& path, const QString& reference)
{
    // As with compacting, idle sessions are let go first. An empty reference means there is none
    // and is passed on as it is, without being resolved to a path.
    closeIdleSessions();
    return Store::repairFile(databasePath(path), reference.isEmpty() ? QString() : databasePath(reference));
}

// ---------------------------------------------------------------- Database

TableDefs Database::tableDefs() const
{
    if (!d_) closedObject();
    d_->check();
    TableDefs t;
    t.db_ = d_;
    return t;
}

// Makes a pending definition; nothing is written until TableDefs::append takes it. The name is not
// checked before then either.
TableDef Database::createTableDef(const QString& name) const
{
    if (!d_) closedObject();
    d_->check();
    TableDef t;
    t.d_ = std::make_shared<TableDefImpl>();
    t.d_->db = d_;
    t.d_->name = name;
    return t;
}

// Does not call check(), so the path can still be asked for after the database was closed.
QString Database::name() const
{
    if (!d_) closedObject();
    return d_->path;
}

std::uint64_t Database::contentStamp() const
{
    if (!d_) closedObject();
    d_->check();
    return d_->store().contentStamp(d_->slot);
}

void Database::close()
{
    if (d_) d_->close();
}

bool Database::isOpen() const
{
    return d_ && d_->open && d_->ws->open;
}

// ---------------------------------------------------------------- TableDefs

int TableDefs::count() const
{
    if (!db_) closedObject();
    db_->check();
    return int(db_->catalogue().tables.size());
}

// The position counts in the catalogue's present order and may shift as tables are added or
// removed. The handle is bound to the table's id, so once obtained it stays with its table.
TableDef TableDefs::item(int index) const
{
    if (!db_) closedObject();
    db_->check();
    const auto& tables = db_->catalogue().tables;
    if (index < 0 || index >= tables.size()) itemNotFound();
    TableDef t;
    t.d_ = std::make_shared<TableDefImpl>();
    t.d_->db = db_;
    t.d_->id = tables[index].id;
    t.d_->name = tables[index].name;
    return t;
}

TableDef TableDefs::item(const QString& name) const
{
    if (!db_) closedObject();
    db_->check();
    const TableMeta* m = db_->catalogue().table(name);
    if (!m) itemNotFound(name);
    TableDef t;
    t.d_ = std::make_shared<TableDefImpl>();
    t.d_->db = db_;
    t.d_->id = m->id;
    t.d_->name = m->name;
    return t;
}

bool TableDefs::contains(const QString& name) const
{
    if (!db_) closedObject();
    db_->check();
    return db_->catalogue().table(name) != nullptr;
}

// Turns a pending definition into a table in the file. Fields and indexes are first worked out
// into plain lists, and the checks here are done before createTable, so a refused definition stays
// pending and can be corrected and appended again. Afterwards the handles given out earlier are
// switched over to the live table.
void TableDefs::append(const TableDef& table)
{
    if (!db_) closedObject();
    db_->check();
    if (!table.d_) closedObject();
    TableDefImpl& t = *table.d_;
    if (t.live()) throw Error(errc::TableExists, QStringLiteral("Table '%1' already exists.").arg(t.name));
    // A definition made through another Database handle is accepted if both stand for the same
    // path; t.db is set to this database at the end.
    if (t.db != db_ && t.db->path != db_->path)
        throw Error(errc::InvalidOperation, QStringLiteral("The table definition belongs to another database."));
    checkName(t.name);
    if (db_->catalogue().table(t.name))
        throw Error(errc::TableExists, QStringLiteral("Table '%1' already exists.").arg(t.name));
    QVector<FieldMeta> fields;
    // ord counts all fields, including those with an ordinal of their own. Three fields of which
    // the second was set to 9 get 0, 9 and 2.
    int ord = 0;
    for (const auto& f : t.fields) {
        FieldMeta m = f->def;
        m.size = sizeFor(m.type, m.size);
        if (!f->ordinalSet) m.ordinal = ord;
        ++ord;
        fields.append(m);
    }
    QVector<IndexMeta> indexes;
    bool primary = false;
    for (const auto& ix : t.indexes) {
        IndexMeta m;
        m.name = ix->name;
        m.unique = ix->unique || ix->primary;
        m.primary = ix->primary;
        if (ix->fields.isEmpty())
            throw Error(errc::NoFieldDefined, QStringLiteral("No field defined--cannot append Index."));
        for (const QString& fn : ix->fields) {
            // The position is kept as a negative number counted from 1: the third field has pos 2,
            // is stored as -3 and becomes column 3 when the sign is turned below.
            int pos = -1;
            for (int i = 0; i < fields.size(); ++i)
                if (fields[i].name.compare(fn, Qt::CaseInsensitive) == 0) pos = i;
            if (pos < 0) itemNotFound(fn);
            m.cols.append(-(pos + 1));   // resolved to columns below
        }
        if (m.primary && primary) throw Error(errc::PrimaryExists, QStringLiteral("Primary key already exists."));
        primary = primary || m.primary;
        indexes.append(m);
    }
    // Columns are numbered in field order from 1.
    for (auto& m : indexes)
        for (int& c : m.cols) c = -c;
    const int id = db_->store().createTable(db_->slot, t.name, fields, indexes);
    db_->ws->catalogueChanged(db_->slot, id);
    t.id = id;
    t.db = db_;
    // The lists of t run parallel to fields and indexes, so entry i takes the definition or id at
    // i as it stands after createTable. The Field and Index handles that callers hold share these
    // objects and so become live with the table.
    for (int i = 0; i < int(t.fields.size()); ++i) {
        t.fields[i]->def = fields[i];
        t.fields[i]->pendingOwner.reset();
        t.fields[i]->table = table.d_;
    }
    for (int i = 0; i < int(t.indexes.size()); ++i) {
        t.indexes[i]->id = indexes[i].id;
        t.indexes[i]->pendingOwner.reset();
        t.indexes[i]->table = table.d_;
    }
    // A live table is read from the catalogue, so the lists are no longer needed. They must go as
    // well because each field and index now holds the table strongly, and keeping them would form
    // a cycle that is never freed.
    t.fields.clear();
    t.indexes.clear();
}

void TableDefs::remove(const QString& name)
{
    if (!db_) closedObject();
    db_->check();
    const TableMeta* m = db_->catalogue().table(name);
    if (!m) itemNotFound(name);
    if (db_->tableInUse(m->id))
        throw Error(errc::TableInUse, QStringLiteral("The table '%1' is in use.").arg(m->name));
    // Copied out because m points into the catalogue, which catalogueChanged rewrites. Handles to
    // the dropped table remain, but their meta() throws from then on.
    const int id = m->id;
    db_->store().dropTable(db_->slot, TableMeta(*m));
    db_->ws->catalogueChanged(db_->slot, id);
}

void TableDefs::refresh()
{
    if (!db_) closedObject();
    db_->check();
    db_->ws->reloadCatalogue(db_->slot);
}

// ---------------------------------------------------------------- TableDef

QString TableDef::name() const
{
    if (!d_) closedObject();
    if (!d_->live()) return d_->name;
    return d_->meta().name;
}

void TableDef::setName(const QString& name)
{
    if (!d_) closedObject();
    checkName(name);
    if (!d_->live()) {
        d_->name = name;
        return;
    }
    const TableMeta& t = d_->meta();
    // A match with the table's own id is let through, so that a rename which changes only the
    // case, such as "orders" to "Orders", is possible.
    if (const TableMeta* other = d_->db->catalogue().table(name); other && other->id != t.id)
        throw Error(errc::TableExists, QStringLiteral("Table '%1' already exists.").arg(name));
    d_->db->ws->readFirstRows(d_->db->slot, d_->id);
    d_->db->store().renameTable(d_->db->slot, TableMeta(t), name);
    d_->db->ws->catalogueChanged(d_->db->slot, d_->id);
    d_->name = name;
}

Fields TableDef::fields() const
{
    if (!d_) closedObject();
    Fields f;
    f.owner_ = Fields::Owner::TableDef;
    f.table_ = d_;
    return f;
}

Indexes TableDef::indexes() const
{
    if (!d_) closedObject();
    Indexes i;
    i.table_ = d_;
    return i;
}

// The field is not tied to this table yet: it has no owner and can be appended to any one table.
// Type and name are checked, and the size settled, at the append.
Field TableDef::createField(const QString& name, FieldType type, int size) const
{
    if (!d_) closedObject();
    Field f;
    f.d_ = std::make_shared<FieldImpl>();
    f.d_->def.name = name;
    f.d_->def.type = type;
    f.d_->def.size = size;
    return f;
}

Index TableDef::createIndex(const QString& name) const
{
    if (!d_) closedObject();
    Index i;
    i.d_ = std::make_shared<IndexImpl>();
    i.d_->name = name;
    return i;
}

std::int64_t TableDef::recordCount() const
{
    if (!d_) closedObject();
    if (!d_->live()) return 0;
    // Called for its checks alone: it throws if the database is closed or the table has been
    // dropped, before the store is asked to count.
    d_->meta();
    return d_->db->store().count(d_->db->slot, d_->id);
}

bool TableDef::isAppended() const
{
    return d_ && d_->live();
}

// ---------------------------------------------------------------- Fields

int Fields::count() const
{
    switch (owner_) {
    case Owner::TableDef:
        return table_->live() ? int(table_->meta().fields.size()) : int(table_->fields.size());
    case Owner::Index: return int(index_->fieldNames().size());
    case Owner::Recordset:
        rs_->check();
        return int(rs_->fields.size());
    case Owner::None: break;
    }
    closedObject();
}

const Field& Fields::slowItem(int i) const
{
    if (owner_ == Owner::Recordset) {
        // A recordset keeps its Field handles ready, so the reference is to its own object and
        // nothing is made here.
        rs_->check();
        if (i < 0 || i >= rs_->heldCount) itemNotFound();
        return rs_->held[i];
    }
    // Also checks the range: it throws on a negative or too large i, so the conversions to size_t
    // below never see one.
    Field f = definitionItem(i);
    // kept here by position, so that the reference stays valid while this Fields lives; made
    // anew each time, as the definition stands now
    if (!made_) made_ = std::make_shared<std::vector<std::unique_ptr<Field>>>();
    // The vector holds pointers, so growing it moves no Field and earlier references stay good.
    // Asking for the same position again assigns into the same Field, and a reference from the
    // first call then shows the newer definition.
    std::vector<std::unique_ptr<Field>>& made = *made_;
    if (made.size() <= std::size_t(i)) made.resize(std::size_t(i) + 1);
    if (made[std::size_t(i)]) *made[std::size_t(i)] = std::move(f);
    else made[std::size_t(i)] = std::make_unique<Field>(std::move(f));
    return *made[std::size_t(i)];
}

// A live table gives a new FieldImpl with a copy of the definition, tied to the table. A pending
// table gives the very object in its list, so changes made through the handle reach the definition
// that will be appended. An index field carries little more than its name.
Field Fields::definitionItem(int i) const
{
    Field f;
    switch (owner_) {
    case Owner::TableDef:
        if (table_->live()) {
            const TableMeta& t = table_->meta();
            if (i < 0 || i >= t.fields.size()) itemNotFound();
            f.d_ = std::make_shared<FieldImpl>();
            f.d_->def = t.fields[i];
            f.d_->table = table_;
        } else {
            if (i < 0 || i >= int(table_->fields.size())) itemNotFound();
            f.d_ = table_->fields[i];
        }
        return f;
    case Owner::Index: {
        const QStringList names = index_->fieldNames();
        if (i < 0 || i >= names.size()) itemNotFound();
        f.d_ = std::make_shared<FieldImpl>();
        f.d_->def.name = names[i];
        f.d_->def.type = FieldType::Empty;
        f.d_->isIndexField = true;
        return f;
    }
    case Owner::Recordset:
    case Owner::None: break;
    }
    closedObject();
}

Field Fields::item(const QString& name) const
{
    switch (owner_) {
    case Owner::TableDef:
        if (table_->live()) {
            const TableMeta& t = table_->meta();
            const FieldMeta* m = t.field(name);
            if (!m) itemNotFound(name);
            Field f;
            f.d_ = std::make_shared<FieldImpl>();
            f.d_->def = *m;
            f.d_->table = table_;
            return f;
        }
        for (const auto& fi : table_->fields)
            if (fi->def.name.compare(name, Qt::CaseInsensitive) == 0) {
                Field f;
                f.d_ = fi;
                return f;
            }
        // Throws, so control does not run on into the Index case.
        itemNotFound(name);
    case Owner::Index: {
        const QStringList names = index_->fieldNames();
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) return item(i);
        itemNotFound(name);
    }
    case Owner::Recordset: {
        rs_->check();
        const int i = rs_->position(name);
        if (i < 0) itemNotFound(name);
        return rs_->held[i];   // a copy, counted
    }
    case Owner::None: break;
    }
    closedObject();
}

bool Fields::contains(const QString& name) const
{
    // A plain look-up, as item() finds the field: callers ask it for fields a table may lack,
    // row after row, and a thrown "not found" costs far more than the search.
    switch (owner_) {
    case Owner::TableDef:
        if (table_->live()) return table_->meta().field(name) != nullptr;
        for (const auto& fi : table_->fields)
            if (fi->def.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    case Owner::Index:
        for (const QString& n : index_->fieldNames())
            if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    case Owner::Recordset:
        rs_->check();
        return rs_->position(name) >= 0;
    case Owner::None: break;
    }
    closedObject();
}

// For a table the field itself is taken over. An index takes just the name, and the order of the
// calls becomes the order of its columns; whether the table has such a field is not asked until
// the index is appended.
void Fields::append(const Field& field)
{
    if (!field.d_) throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation."));
    switch (owner_) {
    case Owner::TableDef: table_->appendField(field.d_); return;
    case Owner::Index: {
        if (index_->live())
            throw Error(errc::InvalidOperation, QStringLiteral("The index is already part of a table."));
        const QString n = field.d_->def.name;
        for (const QString& g : index_->fields)
            if (g.compare(n, Qt::CaseInsensitive) == 0)
                throw Error(errc::FieldDefinedTwice, QStringLiteral("Can't define field '%1' more than once.").arg(n));
        index_->fields.append(n);
        return;
    }
    case Owner::Recordset: throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation."));
    case Owner::None: break;
    }
    closedObject();
}

void Fields::remove(const QString& name)
{
    switch (owner_) {
    case Owner::TableDef: table_->removeField(name); return;
    case Owner::Index: {
        // A live index keeps its columns as they are; to change them, remove the index and append
        // a new one.
        if (index_->live())
            throw Error(errc::InvalidOperation, QStringLiteral("The index is already part of a table."));
        for (int i = 0; i < index_->fields.size(); ++i)
            if (index_->fields[i].compare(name, Qt::CaseInsensitive) == 0) {
                index_->fields.removeAt(i);
                return;
            }
        itemNotFound(name);
    }
    case Owner::Recordset: throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation."));
    case Owner::None: break;
    }
    closedObject();
}

void Fields::refresh()
{
    // A pending definition has nothing in the file to read again, so the call does nothing for it,
    // nor for the fields of an index or a recordset.
    if (owner_ == Owner::TableDef && table_->live()) table_->db->ws->reloadCatalogue(table_->db->slot);
}

// ---------------------------------------------------------------- Field

namespace {
// Answers f of the field's definition; a recordset's field lends its own without a copy, since
// row loops ask for the type and size of every field they read.
template <class F>
auto withMeta(const std::shared_ptr<FieldImpl>& d, const Lendable<RecordsetImpl>& rs, int pos, F&& f)
{
    // Tested first, because a recordset's field is answered from the recordset. In the other
    // branch f is given a temporary copy, so it must return a value and not a pointer or reference
    // into its argument.
    if (rs) {
        rs->check();
        return f(rs->fields[pos]);
    }
    if (!d) closedObject();
    return f(d->meta());
}
}   // namespace

QString Field::name() const
{
    return withMeta(d_, rs_, pos_, [](const FieldMeta& m) { return m.name; });
}
FieldType Field::type() const
{
    return withMeta(d_, rs_, pos_, [](const FieldMeta& m) { return m.type; });
}

int Field::size() const
{
    return withMeta(d_, rs_, pos_, [this](const FieldMeta& m) {
        // A pending field may still hold the size as it was passed in, so sizeFor is applied to
        // show the size the append would store. A live or recordset field already has the settled
        // size.
        if (d_ && !d_->live()) return d_->isIndexField ? 0 : sizeFor(m.type, m.size);
        return m.size;
    });
}

bool Field::allowZeroLength() const
{
    return withMeta(d_, rs_, pos_, [](const FieldMeta& m) { return m.allowZeroLength; });
}
bool Field::required() const
{
    return withMeta(d_, rs_, pos_, [](const FieldMeta& m) { return m.required; });
}
int Field::ordinalPosition() const
{
    return withMeta(d_, rs_, pos_, [](const FieldMeta& m) { return m.ordinal; });
}

namespace {
void requireDefinition(const std::shared_ptr<FieldImpl>& d)
{
    // Lets through pending and live table fields. A handle without a definition of its own, or a
    // field of an index, has no properties that could be set.
    if (!d || d->isIndexField)
        throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation: the property cannot be set here."));
}
}   // namespace

void Field::setAllowZeroLength(bool allow) const
{
    requireDefinition(d_);
    // Starts from the present definition, so that writing it back changes this one property and
    // keeps the rest. The other setters work the same way.
    FieldMeta m = d_->meta();
    m.allowZeroLength = allow;
    d_->setProperties(m);
}

void Field::setRequired(bool required) const
{
    requireDefinition(d_);
    FieldMeta m = d_->meta();
    m.required = required;
    d_->setProperties(m);
}

void Field::setOrdinalPosition(int position) const
{
    requireDefinition(d_);
    FieldMeta m = d_->meta();
    m.ordinal = position;
    // Tells a later append to keep this number; otherwise it would be replaced by one derived from
    // the field's place.
    d_->ordinalSet = true;
    d_->setProperties(m);
}

namespace {
// The common path of setType, setSize and changeType. A pending field just takes the new type and
// size. For a live one the stored values are converted too, which is refused while a recordset of
// this workspace is open on the table.
void changeFieldType(const std::shared_ptr<FieldImpl>& d, FieldType type, int size,
                     const std::function<Value(const Value&)>& convert = {}, bool always = false)
{
    requireDefinition(d);
    if (!validType(type)) throw Error(errc::InvalidFieldType, QStringLiteral("Invalid field data type."));
    if (!d->live()) {
        d->def.type = type;
        d->def.size = size;
        return;
    }
    TableDefImpl& t = *d->table;
    // A copy and not a reference, so that old and the definition passed to the store do not depend
    // on the cached catalogue.
    const TableMeta meta = t.meta();
    const FieldMeta* old = meta.fieldByCol(d->def.col);
    if (!old) itemNotFound(d->def.name);
    FieldMeta m = *old;
    m.type = type;
    m.size = sizeFor(type, size);
    // Setting a field to what it already is touches no data and succeeds even while the table is
    // in use. changeType passes always, since its conversion may alter the values though type and
    // size stay the same.
    if (m.type == old->type && m.size == old->size && !always) return;
    if (t.db->tableInUse(t.id))
        throw Error(errc::TableInUse, QStringLiteral("The table '%1' is in use.").arg(meta.name));
    const FieldType nt = m.type;
    const int ns = m.size;
    if (convert)
        t.db->store().changeField(t.db->slot, meta, m, [&convert, &m](const Value& v) {
            const Value out = convert(v);
            return out.isNull() ? out : coerce(out, m);
        });
    else
        t.db->store().changeField(t.db->slot, meta, m, [nt, ns](const Value& v) { return convertForChange(v, nt, ns); });
    t.db->ws->catalogueChanged(t.db->slot, t.id);
    // m began as a copy of the old definition and so keeps its column number, by which the handle
    // finds its field again.
    d->def = m;
}
}   // namespace

void Field::setType(FieldType type) const
{
    requireDefinition(d_);
    const FieldMeta m = d_->meta();
    // a text keeps its size; a field that becomes text takes the default size
    changeFieldType(d_, type, type == FieldType::Text && m.type == FieldType::Text ? m.size : 0);
}

void Field::setSize(int size) const
{
    requireDefinition(d_);
    changeFieldType(d_, d_->meta().type, size);
}

void Field::changeType(FieldType type, int size, const std::function<Value(const Value&)>& convert) const
{
    requireDefinition(d_);
    changeFieldType(d_, type, size, convert, true);
}

Value Field::slowValue() const
{
    if (!rs_) throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation: the field has no value here."));
    rs_->check();
    return rs_->value(pos_);
}

// ---------------------------------------------------------------- Index

QString Index::name() const
{
    if (!d_) closedObject();
    // A live index is asked by id from the catalogue; the handle's own name counts only while it
    // is pending.
    return d_->live() ? d_->meta().name : d_->name;
}

void Index::setName(const QString& name)
{
    if (!d_) closedObject();
    if (d_->live()) throw Error(errc::InvalidOperation, QStringLiteral("The index is already part of a table."));
    d_->name = name;
}

Fields Index::fields() const
{
    if (!d_) closedObject();
    Fields f;
    f.owner_ = Fields::Owner::Index;
    f.index_ = d_;
    return f;
}

QStringList Index::fieldNames() const
{
    if (!d_) closedObject();
    return d_->fieldNames();
}

// Makes a field that carries only a name, marked so that TableDefImpl::appendField refuses it as a
// column.
Field Index::createField(const QString& name) const
{
    if (!d_) closedObject();
    Field f;
    f.d_ = std::make_shared<FieldImpl>();
    f.d_->def.name = name;
    f.d_->def.type = FieldType::Empty;
    f.d_->isIndexField = true;
    return f;
}

bool Index::unique() const
{
    if (!d_) closedObject();
    // A pending primary index already answers true here, the same as what an append will store for
    // it.
    return d_->live() ? d_->meta().unique : (d_->unique || d_->primary);
}

void Index::setUnique(bool unique)
{
    if (!d_) closedObject();
    // The members describe the index only until it is appended. After that the answers come from
    // the catalogue, so setting them would have no effect on the file.
    if (d_->live()) throw Error(errc::InvalidOperation, QStringLiteral("The index is already part of a table."));
    d_->unique = unique;
}

bool Index::primary() const
{
    if (!d_) closedObject();
    return d_->live() ? d_->meta().primary : d_->primary;
}

void Index::setPrimary(bool primary)
{
    if (!d_) closedObject();
    if (d_->live()) throw Error(errc::InvalidOperation, QStringLiteral("The index is already part of a table."));
    d_->primary = primary;
}

// ---------------------------------------------------------------- Indexes

int Indexes::count() const
{
    if (!table_) closedObject();
    return table_->live() ? int(table_->meta().indexes.size()) : int(table_->indexes.size());
}

Index Indexes::item(int i) const
{
    if (!table_) closedObject();
    Index ix;
    // As with fields, a live table gives a new handle bound by id, while a pending one gives the
    // object in its list, whose changes count towards the later append.
    if (table_->live()) {
        const TableMeta& t = table_->meta();
        if (i < 0 || i >= t.indexes.size()) itemNotFound();
        ix.d_ = std::make_shared<IndexImpl>();
        ix.d_->name = t.indexes[i].name;
        ix.d_->table = table_;
        ix.d_->id = t.indexes[i].id;
        return ix;
    }
    if (i < 0 || i >= int(table_->indexes.size())) itemNotFound();
    ix.d_ = table_->indexes[i];
    return ix;
}

Index Indexes::item(const QString& name) const
{
    if (!table_) closedObject();
    // Goes through item() and name(), so it serves pending and live tables alike. Each step on a
    // live table looks the index up again; contains() asks the catalogue directly and does not
    // throw when the name is missing.
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Index ix = item(i);
        if (ix.name().compare(name, Qt::CaseInsensitive) == 0) return ix;
    }
    itemNotFound(name);
}

bool Indexes::contains(const QString& name) const
{
    if (!table_) closedObject();
    if (table_->live()) return table_->meta().index(name) != nullptr;
    for (const auto& ix : table_->indexes)
        if (ix->name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Indexes::append(const Index& index)
{
    if (!table_ || !index.d_) closedObject();
    table_->appendIndex(index.d_);
}

void Indexes::remove(const QString& name)
{
    if (!table_) closedObject();
    table_->removeIndex(name);
}

void Indexes::refresh()
{
    if (table_ && table_->live()) table_->db->ws->reloadCatalogue(table_->db->slot);
}

}   // namespace rt::db
