#include "core/qvfunctions.h"

#include "core/qvformat.h"
#include "core/qvzap.h"
#include "platform/db/indextext.h"
#include "platform/db/paths.h"
#include "platform/ui/form.h"
#include "platform/ui/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include <sys/stat.h>

using rt::db::Database;
using rt::db::Error;
using rt::db::Field;
using rt::db::FieldType;
using rt::db::Recordset;
using rt::db::Value;
using rt::db::Workspace;
using rt::ui::MsgBox;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// How many leading keys of a list are given, up to the first one not given and at most `limit`
// (counted, not copied: a walk tests its range on every row).
qsizetype givenKeys(const KeyList& keys, qsizetype limit)
{
    qsizetype n = 0;
    while (n < keys.size() && n < limit && keys[n].given) ++n;
    return n;
}

// The blanks of an empty text field of `size`, made once per size and shared (a list shows a
// page of empty fields at every move).
QString blanksOf(int size)
{
    thread_local QString made[256];
    if (size <= 0 || size >= int(std::size(made))) return QString(qMax(size, 0), QLatin1Char(' '));
    QString& blanks = made[size];
    if (blanks.isEmpty()) blanks = QString(size, QLatin1Char(' '));
    return blanks;
}

Value nullDefault(FieldType type, int size, bool readFailed)
{
    switch (type) {
    case FieldType::Boolean: return Value(false);
    case FieldType::Byte:
    case FieldType::Integer: return Value::integer(0);
    case FieldType::Long: return Value::longValue(0);
    case FieldType::Currency: return Value(rt::db::Currency{});
    case FieldType::Single: return Value(0.0f);
    case FieldType::Double: return Value(0.0);
    case FieldType::Date:
        if (readFailed) return Value(QStringLiteral("  /  /  "));
        return Value(rt::db::DateTime::fromDate(QDate(1900, 1, 1)));
    case FieldType::Text: return Value(blanksOf(size));
    case FieldType::Binary:
    case FieldType::Memo:
    case FieldType::Guid: return Value(QStringLiteral(" "));
    default: return Value();
    }
}

// A database path of the shared routines: a blank folder opens the bare file name in the
// current folder, else the trimmed folder joined with the name.
QString databaseIn(const QString& folder, const QString& fileName)
{
    if (qvIsBlank(folder)) return fileName;
    return rt::paths::join(folder.trimmed(), fileName);
}

[[noreturn]] void overflow()
{
    throw Error(rt::db::errc::NumericOverflow, QStringLiteral("Overflow"));
}

}   // namespace

// ---- field reading and table access ----------------------------------------------------------

bool qvInsideWrite()
{
    const int open = rt::db::openTransactionCount();
    if (open == 0) return false;
    const OwnBatch* batch = OwnBatch::current();
    return !batch || open > batch->transactionsHeld();
}

void qvTellReadFailure(const std::function<void()>& box)
{
    OwnBatch* batch = OwnBatch::current();
    if (batch && rt::db::openTransactionCount() > 0) batch->outside(box);
    else box();
}

Value qvNullCheckRead(const Field& field)
{
    // The definition is asked only for a Null or a failure: walks read values by the million.
    try {
        Value v = field.value();
        if (!v.isNull()) return v;
        return nullDefault(field.type(), field.size(), false);
    } catch (const Error& e) {
        if (UnreadableToList::active() && rt::db::unreadableValue(e)) throw;
        // Inside a write the default would be stored as the value, and a box would keep every
        // other user waiting on the write's locks: the write fails instead, and its caller says so.
        if (qvInsideWrite()) throw;
        FieldType type = FieldType::Empty;
        int size = 0;
        QString name;
        try {
            name = field.name();
            type = field.type();
            size = field.size();
        } catch (const Error&) {
        }
        if (rt::db::unreadableValue(e) &&
            !UnreadableToldOnce::first(name + kCrLf + QString::number(e.number) + kCrLf + e.description))
            return nullDefault(type, size, true);
        qvTellReadFailure([&] {
            MsgBox(QStringLiteral("Error Encountered In Function: qvNullCheck() Field: ") + name + kCrLf +
                       QStringLiteral("Error Number: ") + QString::number(e.number) + kCrLf +
                       QStringLiteral("Error: ") + e.description,
                   rt::ui::vbCritical, QStringLiteral("qv NullCheck Error"));
        });
        return nullDefault(type, size, true);
    }
}

void qvAppendNullCheck(QString& out, const Field& field)
{
    try {
        const Value v = field.value();
        if (const QString* text = v.get<QString>()) {
            out.append(text->constData(), text->size());
            return;
        }
        if (!v.isNull()) {
            out.append(v.toString());
            return;
        }
        if (field.type() == FieldType::Text) {
            out.append(blanksOf(field.size()));
            return;
        }
    } catch (const Error&) {
        // qvNullCheck tells the failure and answers its default.
    }
    out.append(qvNullCheck(field).toString());
}

std::int32_t qvNullLong(const Field& field, std::optional<std::int32_t> whenNull)
{
    try {
        const Value v = field.value();
        if (const auto* n = v.get<std::int32_t>()) return *n;
        if (const auto* n = v.get<std::int16_t>()) return *n;
        if (const auto* n = v.get<std::uint8_t>()) return *n;
        if (whenNull && v.isNull()) return *whenNull;
    } catch (const Error&) {
        // qvNullCheck tells the failure and answers its default.
    }
    return qvNullCheck(field).toLong();
}

Value qvNullValue(const Field& field)
{
    Value v = field.value();
    if (!v.isNull()) return v;
    return nullDefault(field.type(), field.size(), false);
}

Value qvNullDefault(FieldType type, int size) { return nullDefault(type, size, false); }

bool qvIsEngineTable(const QString& name) { return name.trimmed().left(4).toUpper() == QLatin1String("MSYS"); }

QString qvFindFile(const QString& path)
{
    try {
        if (qvIsBlank(path)) return QString();
        struct stat st {};
        const QString found = rt::paths::resolve(path, &st);   // looked at once
        if (!S_ISREG(st.st_mode)) return QString();
        return QFileInfo(found).fileName();
    } catch (...) {
        return QStringLiteral(" ");
    }
}

void cvlUseIndex(Recordset& rs, const QString& indexName)
{
    // Most callers name the index as it was set: equal texts need no case-blind comparison.
    const QString current = rs.index();
    if (current != indexName && current.compare(indexName, Qt::CaseInsensitive) != 0) rs.setIndex(indexName);
}

QString qvSeekValue(Recordset& rs, const QString& indexName, const KeyList& keys)
{
    const qsizetype used = givenKeys(keys, 6);
    if (used == 0) throw Error(rt::db::errc::InvalidArgument, QStringLiteral("No key given."));
    QList<Value> values;
    values.reserve(used);
    for (qsizetype i = 0; i < used; ++i) values << keys[i].key;
    cvlUseIndex(rs, indexName);
    rs.seek(QStringLiteral(">="), values);
    if (rs.noMatch()) return QString();
    // The index compares text without regard to case or trailing blanks; a match here must be
    // exact.
    for (qsizetype i = 0; i < used; ++i)
        if (!rt::db::keyEquals(keys[i].key, keys[i].field.value())) return QString();
    return rs.bookmark();
}

QString qvSeek(Recordset& rs, const QString& indexName, const KeyList& keys)
{
    try {
        return qvSeekValue(rs, indexName, keys);
    } catch (const Error&) {
        if (qvInsideWrite()) throw;
        qvTellReadFailure([&] {
            MsgBox(QStringLiteral("Error: qvSeek Function ") + indexName, rt::ui::vbCritical, QStringLiteral("Error"));
        });
        return QString();
    }
}

QString qvSeekInside(Recordset& rs, const QString& indexName, const KeyList& keys, bool inside)
{
    return inside ? qvSeekValue(rs, indexName, keys) : qvSeek(rs, indexName, keys);
}

Value qvLookupField(Recordset& rs, const QString& indexName, const Field& result, const KeyList& keys)
{
    const QString bookmark = qvSeek(rs, indexName, keys);
    if (qvIsBlank(bookmark)) return Value(QStringLiteral(" "));
    rs.setBookmark(bookmark);
    return qvNullCheck(result);
}

namespace {

// A key against its field as qvNullCheck reads it: Null, or a value the row has not read yet.
// Out of the range test's loop, which a walk's rows, holding their values, never take here.
[[gnu::noinline, gnu::cold]] bool keyEqualsRead(const Value& key, const Field& field)
{
    return rt::db::keyEquals(key, qvNullCheckRead(field));
}

}   // namespace

bool qvInbounds(Recordset& rs, const KeyList& keys)
{
    try {
        if (rs.isEmpty()) return false;
        if (rs.bof() || rs.eof()) return false;
        const qsizetype given = givenKeys(keys, 9);
        for (qsizetype i = 0; i < given; ++i) {
            // A value the row holds is compared where it stands, without a copy (every row of a
            // walk asks); a Null, or a value not read yet, as qvNullCheck reads it.
            const KeyPair& k = keys[i];
            if (const Value* v = k.field.readyValue(); v && !v->isNull()) {
                if (!rt::db::keyEquals(k.key, *v)) return false;
                continue;
            }
            if (!keyEqualsRead(k.key, k.field)) return false;
        }
        return true;
    } catch (const Error&) {
        if (qvInsideWrite()) throw;
        qvTellReadFailure(
            [] { MsgBox(QStringLiteral("Error: qvInbounds"), rt::ui::vbCritical, QStringLiteral("Error")); });
        return false;
    }
}

bool qvIsVoided(const QString& status)
{
    // Every order of a report is asked: plain letters are compared as they stand, any other
    // text as its upper case.
    const QStringView s = QStringView(status).trimmed();
    bool ascii = true;
    for (const QChar c : s) ascii = ascii && c.unicode() < 0x80;
    if (ascii) return s.compare(QLatin1String("VOIDED"), Qt::CaseInsensitive) == 0;
    return status.trimmed().toUpper() == QLatin1String("VOIDED");
}

namespace {

// Walks the rows `indexName` files under the given keys (see qvCountRows), each with whether its
// fields equal the keys exactly; `row` answers false to stop.
void walkFiledRows(Recordset& rs, const QString& indexName, const KeyList& keys,
                   const std::function<bool(bool equal)>& row)
{
    const qsizetype used = givenKeys(keys, 6);
    if (used == 0) throw Error(rt::db::errc::InvalidArgument, QStringLiteral("No key given."));
    QList<Value> values;
    for (qsizetype i = 0; i < used; ++i) values << keys[i].key;
    cvlUseIndex(rs, indexName);
    rs.seek(QStringLiteral(">="), values);
    for (; !rs.noMatch() && !rs.eof(); rs.moveNext()) {
        bool filed = true;
        bool equal = true;
        for (qsizetype i = 0; i < used && filed; ++i) {
            const Value field = qvNullValue(keys[i].field);
            filed = keys[i].key.isText() && field.isText()
                        ? rt::db::indexTextEquals(keys[i].key.toString(), field.toString())
                        : rt::db::keyEquals(keys[i].key, field);
            equal = equal && rt::db::keyEquals(keys[i].key, field);
        }
        if (!filed || !row(equal)) break;
    }
}

}   // namespace

std::int64_t qvCountRows(Recordset& rs, const QString& indexName, const KeyList& keys, bool exact)
{
    std::int64_t rows = 0;
    walkFiledRows(rs, indexName, keys, [&](bool equal) {
        if (equal || !exact) ++rows;
        return true;
    });
    return rows;
}

bool qvFindsOtherRow(Recordset& rs, const QString& indexName, const KeyList& keys, const QString& besides)
{
    bool found = false;
    walkFiledRows(rs, indexName, keys, [&](bool) {
        found = rs.bookmark() != besides;
        return !found;
    });
    return found;
}

QString qvGetNextBookmark(Recordset& rs, const QString& bookmark, const KeyList& keys)
{
    const KeyList range = keys.first(givenKeys(keys, 5));
    rs.setBookmark(bookmark);
    rs.moveNext();
    if (qvInbounds(rs, range)) return rs.bookmark();
    rs.setBookmark(bookmark);
    rs.movePrevious();
    if (qvInbounds(rs, range)) return rs.bookmark();
    return QStringLiteral(" ");
}

bool qvGoToBookmark(Recordset& rs, const QString& bookmark)
{
    try {
        rs.setBookmark(bookmark);
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// The definition qvZap re-creates a table from: its fields (name, type, size) in order and its
// indexes (name, keys), at most 201 fields and 201 index keys.
struct ZapDefinition {
    struct FieldDef {
        QString name;
        FieldType type;
        int size;
    };
    struct IndexDef {
        QString name;
        QStringList keys;
    };
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    explicit ZapDefinition(const rt::db::TableDef& old)
    {
        constexpr int kMaxEntries = 201;
        const auto tooMany = [] { throw Error(9, QStringLiteral("Subscript out of range")); };
        const rt::db::Fields oldFields = old.fields();
        for (int i = 0; i < oldFields.count(); ++i) {
            if (fields.size() == kMaxEntries) tooMany();
            const Field f = oldFields.item(i);
            fields.append({f.name(), f.type(), f.size()});
        }
        int entries = 0;
        const rt::db::Indexes oldIndexes = old.indexes();
        for (int i = 0; i < oldIndexes.count(); ++i) {
            const rt::db::Index ix = oldIndexes.item(i);
            IndexDef def{ix.name().trimmed(), {}};
            for (const QString& key : ix.fieldNames()) {
                if (entries == kMaxEntries) tooMany();
                ++entries;
                def.keys << key;
            }
            indexes.append(def);
        }
    }
};

// Re-creating a table changes the file's schema, which every session holding the file then reads
// again (hundreds of definitions in a user's work file), and attaches the file once more: a small
// table already standing as re-creation would leave it is emptied in the caller's own session
// instead, its rows deleted in one transaction, the definition untouched.
constexpr std::int64_t kZapDeleteRows = 2000;

// A table stands as re-creation would leave it when no field is required, text and memo allow
// empty text, the fields are in their own order, no index is unique or primary and index names
// are as trimmed; false as well for more fields or index keys than a definition holds, which the
// re-creation tells. Only what the check needs is read of the definition.
bool fieldsAsRecreated(const rt::db::TableDef& table)
{
    const rt::db::Fields fields = table.fields();
    if (fields.count() > 201) return false;
    for (int i = 0; i < fields.count(); ++i) {
        const Field f = fields.item(i);
        const bool text = f.type() == FieldType::Text || f.type() == FieldType::Memo;
        if (f.required() || f.allowZeroLength() != text || f.ordinalPosition() != i) return false;
    }
    return true;
}

bool indexesAsRecreated(const rt::db::TableDef& table)
{
    int entries = 0;
    const rt::db::Indexes indexes = table.indexes();
    for (int i = 0; i < indexes.count(); ++i) {
        const rt::db::Index ix = indexes.item(i);
        const QString name = ix.name();
        if (ix.unique() || ix.primary() || name.trimmed() != name) return false;
        entries += int(ix.fieldNames().size());
        if (entries > 201) return false;
    }
    return true;
}

// Deletes every row through `rs`, wherever it stands, inside the session's open transaction.
void deleteEveryRow(Recordset& rs)
{
    if (rs.recordCount() == 0) return;
    rs.moveFirst();
    while (!rs.eof()) {
        rs.remove();
        rs.moveNext();
    }
}

// Whether a table of `rows` rows is emptied by deleting them: small, and standing as re-creation
// would leave it.
bool emptiedByDeleting(const Database& db, const QString& table, std::int64_t rows)
{
    if (rows > kZapDeleteRows) return false;
    const rt::db::TableDef def = db.tableDefs().item(table);
    return fieldsAsRecreated(def) && indexesAsRecreated(def);
}

bool zapByDeleting(Workspace& own, const QString& path, const QString& table, std::int64_t rows)
{
    if (rows > kZapDeleteRows || !own.isOpen() || own.inTransaction()) return false;
    Database db = own.openDatabase(path);
    // The definition is checked in the transaction that deletes the rows: one lock of the file for
    // the dozens of reads of the definition, and no change of it between check and delete.
    rt::db::TransactionGuard trans(own);
    if (!emptiedByDeleting(db, table, rows)) return false;
    Recordset all = db.openRecordset(table);
    deleteEveryRow(all);
    all.close();
    trans.commit(true);
    return true;
}

bool markedNoZap(const QString& folder)
{
    return qvIsNotBlank(qvFindFile(rt::paths::join(folder.trimmed(), QStringLiteral("NOZAP.txt"))));
}

// A table marked "NOZAP.txt" is emptied row by row, each time from its first row.
void deleteFromFirst(Recordset& rs)
{
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.remove();
    }
}

// Drops `table` and creates it again from its own definition, inside the caller's transaction.
// The new definition carries its indexes when it is appended, so the file's schema changes twice
// (drop, create) rather than once more for every index, each change making the session read the
// file's definitions again.
void rebuildTable(Database& db, const QString& table)
{
    const ZapDefinition def(db.tableDefs().item(table));
    db.tableDefs().remove(table);
    rt::db::TableDef fresh = db.createTableDef(table);
    for (const ZapDefinition::FieldDef& f : def.fields) {
        Field nf = fresh.createField(f.name, f.type, f.size);
        if (f.type == FieldType::Text || f.type == FieldType::Memo) nf.setAllowZeroLength(true);
        fresh.fields().append(nf);
    }
    for (const ZapDefinition::IndexDef& d : def.indexes) {
        rt::db::Index ix = fresh.createIndex(d.name);
        for (const QString& key : d.keys) ix.fields().append(ix.createField(key));
        fresh.indexes().append(ix);
    }
    db.tableDefs().append(fresh);
}

// The rebuild in the recordset's own session when that session holds no transaction and no other
// recordset of the table: a session of its own would attach the file and read its definitions,
// and the caller's session would read them again after the change. False, with nothing changed,
// when the own session cannot take it (the table in use there); other failures are thrown.
bool rebuildInOwnSession(Workspace& own, const QString& path, const QString& table)
{
    if (!own.isOpen() || own.inTransaction()) return false;
    Database db = own.openDatabase(path);
    try {
        rt::db::TransactionGuard trans(own);
        rebuildTable(db, table);
        trans.commit(true);
    } catch (const Error& e) {
        if (e.number == rt::db::errc::TableInUse) return false;
        throw;
    }
    return true;
}

}   // namespace

bool qvZap(const QString& folder, const QString& dbFileName, Recordset& rs)
{
    QString table;
    Workspace ws;
    try {
        table = rs.name();
        const std::int64_t rows = rs.recordCount();
        if (rows == 0) return true;

        if (markedNoZap(folder)) {
            deleteFromFirst(rs);
            rs.close();
            return true;
        }

        Workspace own = rs.workspace();
        rs.close();
        const QString file = dbFileName.isEmpty() ? QStringLiteral("MAIN.mdb") : dbFileName;
        if (zapByDeleting(own, databaseIn(folder, file), table, rows)) return true;
        if (rebuildInOwnSession(own, databaseIn(folder, file), table)) return true;
        ws = Workspace::create(QStringLiteral("wksTEMP"));
        Database db = ws.openDatabase(databaseIn(folder, file));
        // Dropping and re-creating in one transaction: a failure anywhere leaves the old table.
        rt::db::TransactionGuard trans(ws);
        rebuildTable(db, table);
        trans.commit(true);
        ws.close();
        return true;
    } catch (const Error& e) {
        ws.close();   // an unfinished rebuild was rolled back
        if (rs.isOpen()) rs.close();
        qvShowZapFailure(table, e);
        return false;
    }
}

ZapInTransaction qvZapInTransaction(const QString& folder, const Database& db, Recordset& rs)
{
    const QString table = rs.name();
    const std::int64_t rows = rs.recordCount();
    if (rows == 0) return ZapInTransaction::Emptied;
    // A table that deleting empties loses its rows in this transaction whether or not the folder
    // is marked "NOZAP.txt": the marker, looked for in a listing of the folder when it is absent,
    // only decides for a table that would be re-created.
    if (emptiedByDeleting(db, table, rows)) {
        deleteEveryRow(rs);
        return ZapInTransaction::Emptied;
    }
    if (markedNoZap(folder)) {
        deleteFromFirst(rs);
        return ZapInTransaction::Emptied;
    }
    return ZapInTransaction::Rebuild;
}

void qvShowZapFailure(const QString& table, const Error& e)
{
    MsgBox(QStringLiteral("Cannot Empty the Table: ") + table + kCrLf + QStringLiteral("Error: ") + e.description,
           rt::ui::vbCritical, QStringLiteral("Error: qvZap"));
}

// ---- tag counters ------------------------------------------------------------------------------

namespace {

// Counter databases stay open between numbers: attaching a file and reading its definitions cost
// many times the number itself, and loops (uploads, copies) draw thousands. Between calls a session
// holds no transaction, so no lock of the file: only its in-use mark, which is let go once the
// session has been idle a while, at exit, or by qvCloseTagCounters. Used from the GUI thread only,
// as every workspace is.
struct TagSession {
    QString key;    // the path text as given, with what resolves it
    QString path;   // the file it named when opened
    dev_t device = 0;
    ino_t inode = 0;
    Workspace ws;
    Database db;
    std::int64_t lastUse = 0;
    bool busy = false;
};
using TagSessionPtr = std::shared_ptr<TagSession>;

constexpr int kMaxTagSessions = 4;
constexpr int kTagIdleMs = 30000;

std::vector<TagSessionPtr> g_tagSessions;
bool g_tagTimerPending = false;
bool g_tagExitHook = false;

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool fileIdentity(const QString& path, dev_t& device, ino_t& inode)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

void dropTagSession(const TagSessionPtr& session)
{
    session->ws.close();   // an open transaction is discarded with it
    std::erase(g_tagSessions, session);
}

void closeTagSessions(std::int64_t idleSince)
{
    const std::vector<TagSessionPtr> sessions = g_tagSessions;
    for (const TagSessionPtr& s : sessions)
        if (!s->busy && s->lastUse <= idleSince) dropTagSession(s);
}

// Without an event loop in this thread the mark is let go at exit.
void scheduleTagIdleCheck()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (g_tagTimerPending || !app || app->thread() != QThread::currentThread()) return;
    g_tagTimerPending = true;
    QTimer::singleShot(kTagIdleMs, app, [] {
        g_tagTimerPending = false;
        closeTagSessions(nowMs() - kTagIdleMs);
        if (!g_tagSessions.empty()) scheduleTagIdleCheck();
    });
}

// The open session of the file `pathText` names, or a new one. A session whose file was replaced
// or removed since it opened is closed: numbers come from the file that is there now.
TagSessionPtr tagSession(const QString& pathText)
{
    const QString key = pathText + QLatin1Char('\n') + QDir::currentPath() + QLatin1Char('\n') + rt::paths::home();
    for (const TagSessionPtr& s : g_tagSessions) {
        if (s->key != key) continue;
        dev_t device = 0;
        ino_t inode = 0;
        if (s->ws.isOpen() && fileIdentity(s->path, device, inode) && device == s->device && inode == s->inode)
            return s;
        dropTagSession(s);
        break;
    }
    if (!g_tagExitHook) {
        // Registered after the engine's own statics exist, so it runs before they are gone.
        std::atexit([] { qvCloseTagCounters(); });
        g_tagExitHook = true;
    }
    auto s = std::make_shared<TagSession>();
    s->key = key;
    s->ws = Workspace::create(QStringLiteral("wksMAIN"));
    try {
        s->db = s->ws.openDatabase(pathText);
        s->path = s->db.name();
        if (!fileIdentity(s->path, s->device, s->inode))
            throw Error(rt::db::errc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(s->path));
    } catch (...) {
        s->ws.close();
        throw;
    }
    if (int(g_tagSessions.size()) >= kMaxTagSessions) {
        const auto oldest = std::min_element(g_tagSessions.begin(), g_tagSessions.end(),
                                             [](const TagSessionPtr& a, const TagSessionPtr& b) {
                                                 return !a->busy && (b->busy || a->lastUse < b->lastUse);
                                             });
        if (!(*oldest)->busy) dropTagSession(*oldest);
    }
    g_tagSessions.push_back(s);
    return s;
}

}   // namespace

void qvCloseTagCounters()
{
    closeTagSessions(std::numeric_limits<std::int64_t>::max());
}

namespace {

// The counter step of qvGetNewTag, inside a transaction of the database's session. With `use`
// (one number only), the numbers that its table holds already are passed over: the first free one
// is handed out and the counter left after it.
std::int32_t takeNumber(const Database& db, const QString& table, const QString& tagField, std::int32_t base,
                        std::int32_t count = 1, std::int32_t limit = std::numeric_limits<std::int32_t>::max(),
                        const TagUse* use = nullptr)
{
    Recordset rs = db.openRecordset(table, rt::db::Table, rt::db::SeeChanges, rt::db::Pessimistic);
    if (rs.recordCount() == 0) {
        rs.addNew();
        rs.update();
    }
    rs.moveFirst();
    Field counterField = rs[tagField];
    // The edit takes the row's lock; the counter is read under it, so no other caller can
    // have handed out the same number meanwhile.
    rs.edit();
    std::int64_t counter = qvNullCheck(counterField).toLong();
    if (counter == 0) counter = 1;
    const std::int64_t scaled = std::int64_t(base) * 1000000;
    if (use && count <= 1) {
        // One seek, then a step for each number taken in a row: a counter far behind costs a walk
        // over the numbers it is behind, not a transaction each.
        Recordset held = db.openRecordset(use->table);
        held.setIndex(use->index);
        const Field number = held[use->field];
        held.seek(QStringLiteral(">="), {Value::longValue(std::int32_t(std::clamp<std::int64_t>(
                                            scaled + counter, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max())))});
        for (; !held.noMatch() && !held.eof(); held.moveNext()) {
            const std::int64_t taken = qvNullValue(number).toLong();
            if (taken > scaled + counter) break;
            if (taken == scaled + counter) ++counter;
        }
    }
    const std::int64_t next = counter + std::max<std::int32_t>(count, 1);
    const std::int64_t tag = scaled + counter;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (next > hi || scaled > hi || scaled < lo || tag > hi || tag < lo) overflow();
    if (next - 1 > limit)
        throw Error(rt::db::errc::NumericOverflow, QStringLiteral("Not Enough Tags Are Left: Tags End at ") +
                                                       QString::number(limit) + QStringLiteral("."));
    counterField.setValue(Value(int(next)));
    rs.update();
    return std::int32_t(tag);
}

}   // namespace

bool qvWriteGuarded(Workspace ws, const std::function<bool()>& writes, bool flush,
                    std::span<Recordset* const> edits)
{
    rt::db::TransactionGuard trans(std::move(ws));
    try {
        if (writes()) {
            trans.commit(flush);
            return true;
        }
    } catch (...) {
        // Before the guard rolls back, as the edits were opened inside its transaction.
        qvCancelOpenEdits(edits);
        throw;
    }
    qvCancelOpenEdits(edits);
    return false;
}

void qvWriteTogether(Workspace ws, const std::function<void()>& writes,
                     std::initializer_list<Recordset*> recordsets)
{
    qvWriteGuarded(
        std::move(ws),
        [&writes] {
            writes();
            return true;
        },
        false, {recordsets.begin(), recordsets.size()});
}

void qvCancelOpenEdits(std::span<Recordset* const> recordsets)
{
    for (Recordset* rs : recordsets)
        if (rs && rs->isOpen() && rs->editMode() != rt::db::EditNone) rs->cancelUpdate();
}

std::int32_t qvDrawTag(const Database& db, const QString& tagField, const QString& counterTable, std::int32_t base)
{
    std::int32_t tag = 0;
    qvWriteTogether(db.openRecordset(counterTable).workspace(),
                    [&] { tag = takeNumber(db, counterTable, tagField, base); });
    return tag;
}

void qvShowTagFailure(const Error& e)
{
    MsgBox(QStringLiteral("Attempt to Assign New Tag Number Failed.") + kCrLf + e.description, rt::ui::vbCritical,
           QStringLiteral("Error: qvGetNewTag"));
}

namespace {

std::int32_t drawTags(const QString& folder, const QString& tagField, std::int32_t count, const QString& dbFileName,
                      const QString& counterTable, std::int32_t base, std::int32_t limit, const TagUse* use)
{
    const QString file = dbFileName.isEmpty() ? QStringLiteral("MAIN.mdb") : dbFileName;
    const QString table = counterTable.isEmpty() ? QStringLiteral("SYSTAGS") : counterTable;
    TagSessionPtr s;
    // Whatever leaves before the commit closes the session: nothing stays locked or half done.
    struct Unfinished {
        TagSessionPtr& s;
        ~Unfinished()
        {
            if (s && s->busy) dropTagSession(s);
        }
    } unfinished{s};
    try {
        s = tagSession(databaseIn(folder, file));
        s->busy = true;
        s->lastUse = nowMs();
        scheduleTagIdleCheck();
        rt::db::TransactionGuard trans(s->ws);
        const std::int32_t tag = takeNumber(s->db, table, tagField, base, count, limit, use);
        trans.commit(true);
        s->busy = false;
        return std::int32_t(tag);
    } catch (const Error& e) {
        // The change was rolled back (the counter keeps its value); the next call starts from a
        // fresh session.
        if (s) dropTagSession(s);
        s.reset();
        qvShowTagFailure(e);
        return 0;
    }
}

}   // namespace

std::int32_t qvGetNewTag(const QString& folder, const QString& tagField, const QString& dbFileName,
                         const QString& counterTable, std::int32_t base)
{
    return qvGetNewTags(folder, tagField, 1, dbFileName, counterTable, base);
}

std::int32_t qvGetNewTag(const QString& folder, const QString& tagField, const QString& dbFileName,
                         const QString& counterTable, std::int32_t base, const TagUse& use)
{
    return drawTags(folder, tagField, 1, dbFileName, counterTable, base, std::numeric_limits<std::int32_t>::max(), &use);
}

std::int32_t qvGetNewTags(const QString& folder, const QString& tagField, std::int32_t count, const QString& dbFileName,
                          const QString& counterTable, std::int32_t base, std::int32_t limit)
{
    return drawTags(folder, tagField, count, dbFileName, counterTable, base, limit, nullptr);
}

std::int32_t qvGetNewTags(const Database& db, const QString& tagField, std::int32_t count, const QString& counterTable,
                          std::int32_t base, std::int32_t limit)
{
    const QString table = counterTable.isEmpty() ? QStringLiteral("SYSTAGS") : counterTable;
    try {
        const Workspace ws = db.openRecordset(table).workspace();
        if (ws.inTransaction()) {
            const QFileInfo file(db.name());
            return drawTags(file.path(), tagField, count, file.fileName(), table, base, limit, nullptr);
        }
        std::int32_t tag = 0;
        qvWriteTogether(ws, [&] { tag = takeNumber(db, table, tagField, base, count, limit); });
        return tag;
    } catch (const Error& e) {
        qvShowTagFailure(e);
        return 0;
    }
}

// ---- error boxes -------------------------------------------------------------------------------

void qvShowLoadError(rt::ui::Form& window, QWidget* exitButton, const QString& windowName, const QString& number,
                     const QString& description)
{
    MsgBox(QStringLiteral("Error Loading Form: ") + windowName + kCrLf + kCrLf + QStringLiteral("Error Number: ") +
               number + kCrLf + kCrLf + QStringLiteral("Error Description: ") + description,
           rt::ui::vbCritical, QStringLiteral("Error Displaying Form"));
    window.hideAllControlsExcept(exitButton);
}

void qvInstallLoadErrorHandler()
{
    rt::ui::Form::setLoadErrorHandler(
        [](rt::ui::Form& form, QWidget* exitButton, const QString& number, const QString& description) {
            qvShowLoadError(form, exitButton, form.name(), number, description);
        });
}

void qvShowError(const QString& place, const QString& number, const QString& description, bool inFunction)
{
    if (!inFunction) {
        rt::ui::showProcessingError(place, {number, description});
        return;
    }
    MsgBox(QStringLiteral("Error Encountered In Function: ") + place + kCrLf + QStringLiteral("Error: ") + number +
               kCrLf + description,
           rt::ui::vbCritical, QStringLiteral("Error During Processing"));
}

bool qvAskContinue(const QString& windowName, const QString& number, const QString& description)
{
    const int answer = MsgBox(QStringLiteral("Error Encountered In Form: ") + windowName + kCrLf +
                                  QStringLiteral("Error: ") + number + kCrLf + description + kCrLf + kCrLf +
                                  QStringLiteral("Continue Processing?"),
                              rt::ui::vbYesNo | rt::ui::vbCritical | rt::ui::vbDefaultButton1,
                              QStringLiteral("Error During Processing"));
    return answer != rt::ui::vbNo;
}

void qvShowNotReady()
{
    MsgBox(QStringLiteral("Development is Pending on this Option."), rt::ui::vbInformation,
           QStringLiteral("Option Not Ready"));
}

void qvShowLastUpdate(Recordset& rs, const QString& bookmark)
{
    rs.setBookmark(bookmark);
    const QString name = qvNullCheck(rs[QStringLiteral("UserName")]).toString().trimmed();
    const QString date = qvNullCheck(rs[QStringLiteral("EDITDATE")]).toString().trimmed();
    const QString time = qvNullCheck(rs[QStringLiteral("EDITTIME")]).toString().trimmed();
    MsgBox(QStringLiteral("User Name: ") + name + kCrLf + QStringLiteral("Edit Date: ") + date + kCrLf +
               QStringLiteral("Edit Time: ") + time,
           rt::ui::vbOKOnly, QStringLiteral("Last Update User Info"));
}
