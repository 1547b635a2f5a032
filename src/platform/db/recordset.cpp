#include "engine_p.h"

#include <algorithm>
#include <optional>
#include <cstring>
#include <ctime>
#include <utility>

namespace rt::db {

using namespace detail;

namespace detail {

namespace {
[[noreturn, gnu::cold, gnu::noinline]] void noCurrentRecord()
{
    throw Error(errc::NoCurrentRecord, QStringLiteral("No current record."));
}

[[noreturn, gnu::cold, gnu::noinline]] void recordDeleted()
{
    throw Error(errc::RecordDeleted, QStringLiteral("Record is deleted."));
}

// A field first read on a row that another user changed since its move read the row's other
// fields: it fails as a read of a row that moved away from under the recordset does (a walk
// starts again), without showing a value of another moment beside them.
[[noreturn, gnu::cold, gnu::noinline]] void changedSinceRead()
{
    throw Error(errc::RecordDeleted,
                QStringLiteral("The record was changed by another user after it was read; read it again."));
}

[[noreturn, gnu::cold, gnu::noinline]] void dataChanged()
{
    throw Error(errc::DataChanged, QStringLiteral("The database engine stopped the process because you and another "
                                                  "user are attempting to change the same data at the same time."));
}

// Whether a window wrote back `written` as it showed `loaded`, changing nothing: a box shows Null
// as blank (a number as 0, a check as unticked), and a text box may pad or lose trailing blanks.
bool sameAsShown(const Value& written, const Value& loaded)
{
    auto blank = [](const Value& v) {
        if (v.isNull()) return true;
        if (v.isText()) return v.toString().trimmed().isEmpty();
        if (v.isNumeric()) return v.toDouble() == 0;
        return false;
    };
    if (blank(written) && blank(loaded)) return true;
    if (!written.isText() || !loaded.isText()) return false;
    auto untrailed = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == u' ') --n;
        return QStringView(t).left(n);
    };
    const QString a = written.toString(), b = loaded.toString();
    return untrailed(a) == untrailed(b);
}

QString recordName(const QString& what)
{
    return what.trimmed().isEmpty() ? QStringLiteral("This record") : what.trimmed();
}

[[noreturn, gnu::cold, gnu::noinline]] void changedSinceLoad(const LoadedRow::State& row, const QStringList& fields)
{
    throw Error(errc::ChangedSinceLoad,
                QStringLiteral("%1 was changed by another user since you opened it: they changed %2.\r\n\r\n"
                               "Nothing was saved. The window now shows the record as they left it, with your "
                               "typing kept: check it and save again, or cancel to keep theirs.")
                    .arg(recordName(row.what), fields.join(QStringLiteral(", "))));
}

[[noreturn, gnu::cold, gnu::noinline]] void deletedSinceLoad(const LoadedRow::State& row)
{
    throw Error(errc::DeletedSinceLoad,
                rt::db::deletedSinceLoad(row.what).description +
                    QStringLiteral("\r\n\r\nNothing was saved, and the record is not made again."));
}

[[noreturn, gnu::cold, gnu::noinline]] void readOnlyRecordset()
{
    throw Error(errc::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

[[noreturn, gnu::cold, gnu::noinline]] void withoutEdit()
{
    throw Error(errc::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
}

[[noreturn, gnu::cold, gnu::noinline]] void requiredIsNull(const QString& field)
{
    throw Error(errc::RequiredIsNull, QStringLiteral("The field '%1' can't contain a Null value because the Required "
                                                     "property for this field is set to True.")
                                          .arg(field));
}

[[noreturn, gnu::cold, gnu::noinline]] void nullInPrimaryKey()
{
    throw Error(errc::NullInPrimaryKey, QStringLiteral("Index or primary key cannot contain a Null value."));
}

[[noreturn, gnu::cold, gnu::noinline]] void invalidBookmark()
{
    throw Error(errc::InvalidBookmark, QStringLiteral("Not a valid bookmark."));
}

// The row a bookmark names, as Bookmark gives it: its number, blanks around it allowed.
RowId bookmarkRow(const QString& bookmark)
{
    bool ok = false;
    const RowId id = bookmark.trimmed().toLongLong(&ok);
    if (!ok || id <= 0) invalidBookmark();
    return id;
}

// A seek key in the kind of its field. Keys that do not convert compare as their nearest value;
// text keys are never cut to the field's size.
Value keyFor(const Value& key, const FieldMeta& f)
{
    if (key.isNull()) return key;
    if (f.type == FieldType::Text || f.type == FieldType::Memo) return Value(key.toString());
    FieldMeta loose = f;
    try {
        return coerce(key, loose);
    } catch (const Error&) {
        return key.convertedTo(f.type);
    }
}

// Whether a key is of its field's kind (or Null), as the look-ups bring them: bound as it is,
// without a conversion.
bool keyAsIs(const Value& key, const FieldMeta& f)
{
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: return key.isText() || key.isNull();
    case FieldType::Long: return key.get<std::int32_t>() != nullptr || key.isNull();
    case FieldType::Integer: return key.get<std::int16_t>() != nullptr || key.isNull();
    default: return key.isNull();
    }
}

// keyFor into out; a key already of its field's kind is assigned as it is.
void keyInto(Value& out, const Value& key, const FieldMeta& f)
{
    if (keyAsIs(key, f)) out = key;
    else out = keyFor(key, f);
}
}   // namespace

void RecordsetImpl::buildPlan(const TableMeta& t, const IndexMeta* ix, std::int64_t version)
{
    plan = store().plan(slot, t, cols, ix, {}, version);
    planTable = t;
    planVersion = version;
    planIndex.reset();
    if (ix) planIndex = *ix;
    subStale = true;
    planDefinitions = store().definitions();
    indexName = ix ? ix->name : QString();
    indexId = ix ? ix->id : 0;
    ahead.forgetPlaces();
}

int RecordsetImpl::findPosition(const QString& name) const
{
    auto it = byName.constFind(name);   // the spelling of the definition, without folding
    const int i = it != byName.constEnd() ? it.value() : byName.value(name.trimmed().toUpper(), -1);
    if (i >= 0 && fields.at(i).name == name) {
        if (!namesSeen) namesSeen = std::make_unique<NameSeen[]>(kNamesSeen);
        namesSeen[nameSlot(name.constData())] = NameSeen{name.constData(), name.size(), i};
    }
    return i;
}

ReadPlan& RecordsetImpl::reading()
{
    if (!anyUsed) return *plan;   // nothing learnt yet: whole rows
    if (edits && store().readsStand()) return *plan;
    if (subStale) {
        subStale = false;
        QVector<bool> skip(used.size());
        subWhole = true;
        for (int i = 0; i < used.size(); ++i) {
            skip[i] = !used[i];   // a key left out is read from the index (see Store::plan)
            if (skip[i]) subWhole = false;
        }
        sub = subWhole ? nullptr
                       : store().plan(slot, planTable, cols, planIndex ? &*planIndex : nullptr, skip, planVersion);
        if (sub && plan->seeksCount) sub->seeksCount = true;
    }
    return subWhole ? *plan : *sub;
}

void RecordsetImpl::readWhole(bool sameMoment)
{
    Row whole;
    if (!store().fetchById(*plan, row.id, whole)) {
        pos = Pos::Deleted;
        recordDeleted();
    }
    // The row is read again at a later moment than its move: it stands for that moment only
    // while every field the move read still holds what it held then (their values are the same
    // row's at both moments). Otherwise another user changed it between: the move's row stays
    // current, and the field cannot be read as of its moment.
    if (sameMoment && !row.whole()) {
        const Value* was = row.values.constData();
        const Value* now = whole.values.constData();
        const bool* left = row.skipped.constData();
        for (qsizetype i = 0; i < row.values.size() && i < whole.values.size(); ++i)
            if (!left[i] && was[i] != now[i]) changedSinceRead();
    }
    row = std::move(whole);
    stampRow();
}

void RecordsetImpl::sizeBuffer(qsizetype values, qsizetype marks)
{
    buffer.resize(values);
    dirty.resize(marks);
}

void RecordsetImpl::refused(Store::Write done, bool checked)
{
    if (done == Store::Write::Changed) dataChanged();   // the edit stays open, as after any refused Update
    cancelEdit();
    pos = Pos::Deleted;
    if (checked) dataChanged();
    recordDeleted();
}

Store::LoadCheck RecordsetImpl::loadCheckOf(const LoadedRow::State& row, QVector<bool>& keepLast,
                                            QVector<bool>& declared) const
{
    keepLast = QVector<bool>(fields.size(), false);
    for (const QString& name : std::as_const(row.keepLast))
        if (const int i = findPosition(name); i >= 0) keepLast[i] = true;
    const bool declaring = !row.declared.isEmpty();
    if (declaring) {
        declared = QVector<bool>(fields.size(), false);
        for (const LoadedRow::Declared& d : std::as_const(row.declared))
            if (const int i = findPosition(d.field); i >= 0) declared[i] = true;
    }
    Store::LoadCheck check;
    check.loaded = &row.values;
    check.keepLast = &keepLast;
    check.declared = declaring ? &declared : nullptr;
    return check;
}

void RecordsetImpl::checkLoadedHere(const LoadedRow::State* row) const
{
    if (!row) throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation: no row was loaded."));
    if (row->path != db->path || row->table.compare(tableName, Qt::CaseInsensitive) != 0)
        throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation: the row was loaded from another table."));
}

QStringList RecordsetImpl::conflictNames(const LoadedRow::State& row, const QVector<int>& conflicts) const
{
    // named as the window labels them, in the order it declared them, the others (all of them,
    // declaring none) by their names in the table's order
    QStringList names;
    QVector<int> left = conflicts;
    auto name = [&](const QString& n) {
        if (!names.contains(n)) names.append(n);
    };
    for (const LoadedRow::Declared& d : std::as_const(row.declared))
        if (left.removeAll(findPosition(d.field)) > 0) name(d.label.isEmpty() ? d.field : d.label);
    for (int i : std::as_const(left)) name(fields.at(i).name);
    return names;
}

void RecordsetImpl::refusedLoaded(Store::Write done, const LoadedRow::State& row, const Store::LoadCheck& check)
{
    // the window reads the row again, so the image stays as it was, and so does the edit, as
    // after any refused Update
    if (done == Store::Write::Changed) changedSinceLoad(row, conflictNames(row, check.conflicts));
    cancelEdit();
    pos = Pos::Deleted;
    deletedSinceLoad(row);
}

void RecordsetImpl::readBack()
{
    Row fresh;
    try {
        if (!store().fetchById(*plan, row.id, fresh)) return;
    } catch (const Error& e) {
        // The update is stored: another user's lock on the read after it must not report it
        // refused (a user who tries again would count it twice). The row is what was written,
        // standing for nothing: the next Edit compares it with the file's.
        if (e.number != errc::CouldNotUpdate) throw;
        row.values = buffer;
        rowHold = 0;
        rowPin = 0;
        rowChanges = store().changes();
        return;
    }
    row = std::move(fresh);
    stampRow();
}

void RecordsetImpl::stampRow()
{
    rowHold = store().readHold();
    rowChanges = store().changes();
    rowPin = store().pinHold(slot);
}

bool RecordsetImpl::rowStands() const
{
    return rowStands(db->store().readHold());
}

bool RecordsetImpl::rowStands(std::uint64_t hold) const
{
    return rowHold != 0 && rowHold == hold && rowChanges == db->store().changes();
}

bool RecordsetImpl::rowPinned() const
{
    return rowPin != 0 && rowPin == db->store().pinHold(slot) && rowChanges == db->store().changes();
}

void RecordsetImpl::keepAhead(int n, bool backwards)
{
    // A placement that read none ahead (a look-up alone) has none to stamp: none stand since
    // before its read (ReadAhead::none), and the next move's batch takes stamps of its own.
    if (n <= 0) return;
    // read under the row's stamps, which stampRow has just taken
    ahead.kept(n, backwards, rowChanges, store().changesOf(slot, tableId), rowHold, rowPin);
}

void RecordsetImpl::placeFirst(bool last)
{
    countCache.reset();
    ahead.none();   // none stand should the read fail
    const int n = store().fetchFirst(
        reading(), last, row, ahead.startPlace(last ? ReadAhead::PlaceLast : ReadAhead::PlaceFirst), ahead.rows());
    if (n >= 0) {
        stampRow();
        keepAhead(n, last);
        pos = Pos::Row;
        bofFlag = eofFlag = false;
        keepCount(row.count);
        return;
    }
    ahead.none();
    pos = Pos::None;
    bofFlag = eofFlag = true;
}

void RecordsetImpl::standOnFirst()
{
    cancelEdit();
    countCache.reset();
    ahead.none();
    ahead.endPlace();   // what the placement before learnt, as the read's own placement would note it
    if (pos == Pos::FirstUnread) return;
    pos = Pos::FirstUnread;
    ++db->ws->unreadFirsts;
}

void RecordsetImpl::toFirst(bool last, bool failWhenEmpty)
{
    cancelEdit();
    placeFirst(last);
    if (failWhenEmpty && pos == Pos::None) noCurrentRecord();
}

void RecordsetImpl::step(bool backwards)
{
    cancelEdit();
    countCache.reset();
    ahead.moving(backwards);
    if (pos == Pos::Row || pos == Pos::Deleted) {
        Store& st = store();
        if (ahead.next(st, slot, tableId, row, backwards, [this]() -> ReadPlan& { return reading(); })) {
            rowHold = ahead.hold();
            rowChanges = ahead.changes();
            rowPin = ahead.pin();
            pos = Pos::Row;
            bofFlag = eofFlag = false;
            if (row.count >= 0) {   // as keepCount, the count reset above
                row.count -= ahead.gone();
                countCache = row.count;
                countChanges = st.changes();
            }
        } else {
            ahead.drop();
            pos = Pos::None;
            bofFlag = backwards;
            eofFlag = !backwards;
        }
        return;
    }
    if (pos == Pos::FirstUnread) {
        // read here rather than before every move of a walk; moved from as from a row read first
        placeFirst(false);
        step(backwards);
        return;
    }
    if (backwards ? bofFlag : eofFlag) noCurrentRecord();
    ahead.drop();
    // From before the first row forwards, or from after the last row backwards.
    ahead.endPlace();
    if (store().fetchFirst(reading(), backwards, row, 0, ahead.rows()) >= 0) {
        stampRow();
        pos = Pos::Row;
        bofFlag = eofFlag = false;
        keepCount(row.count);
    } else {
        bofFlag = eofFlag = true;
    }
}

Value RecordsetImpl::value(int i)
{
    readFirst();         // before the field is learnt: the row is read whole, as the placement read it
    if (!used.at(i)) {   // at(): a plain read, never a copy of shared storage
        used[i] = true;
        anyUsed = true;
        subStale = true;
    }
    if (mode != EditNone) {
        // the edit's own value, once set; the row's value that did not read fails as outside it
        if (mode == EditInProgress && !row.faults.isEmpty() && !dirty.at(i)) [[unlikely]]
            if (const Fault* f = row.faultAt(i)) unreadable(i, *f);
        return buffer.at(i);
    }
    if (pos == Pos::Row) {
        if (!row.faults.isEmpty()) [[unlikely]]
            if (const Fault* f = row.faultAt(i)) unreadable(i, *f);
        if (!row.whole() && row.skipped.at(i)) {
            readWhole(true);
            // The rows read ahead lack the field as well: the next move reads them again with it.
            ahead.cutAtTaken();
            if (!row.faults.isEmpty()) [[unlikely]]
                if (const Fault* f = row.faultAt(i)) unreadable(i, *f);
        }
        return row.values.at(i);
    }
    if (pos == Pos::Deleted) recordDeleted();
    noCurrentRecord();
}

void RecordsetImpl::faultsWrittenOver()
{
    row.faults.removeIf([&](const Fault& f) { return dirty.value(f.pos); });
    if (row.faults.isEmpty()) row.skipped.clear();   // Edit read the row whole
    else markFaults(row, {});
}

void RecordsetImpl::unreadable(int i, const Fault& f)
{
    // the row's key as stored, read whole for it: the placement may have read only some fields
    QStringList key;
    Row whole;
    // by its primary key, else by its first unique index's
    QVector<int> keys;
    for (int pass = 0; pass < 2 && keys.isEmpty(); ++pass)
        for (const IndexMeta& ix : std::as_const(planTable.indexes))
            if (keys.isEmpty() && (pass == 0 ? ix.primary : ix.unique))
                for (int c : ix.cols) keys.append(int(cols.indexOf(c)));
    try {
        if (!keys.isEmpty() && store().fetchById(*plan, row.id, whole))
            for (int k : std::as_const(keys)) {
                if (k < 0 || k >= whole.values.size()) continue;
                const Fault* bad = whole.faultAt(k);
                key.append(QStringLiteral("%1 %2").arg(fields.at(k).name,
                                                       bad ? bad->stored : whole.values.at(k).toString().trimmed()));
            }
    } catch (const Error&) {
        key.clear();   // the failure of the value is told all the same
    }
    const QString row = key.isEmpty() ? QStringLiteral("row %1").arg(this->row.id)
                                      : QStringLiteral("the row of %1").arg(key.join(QStringLiteral(", ")));
    const FieldMeta& field = fields.at(i);
    const QString stored = f.stored.size() > 40 ? f.stored.left(40) + QStringLiteral("...") : f.stored;
    QString why;
    switch (f.number) {
    case errc::FieldTooSmall:
        why = QStringLiteral("the text stored is longer than the field's size of %1").arg(field.size);
        break;
    case errc::NumericOverflow:
        why = QStringLiteral("the number stored (%1) lies beyond the field's kind").arg(stored);
        break;
    default:
        why = field.type == FieldType::Date
                  ? QStringLiteral("'%1' is stored, which is no date (a date is written as 2025-03-15 or "
                                   "2025-03-15 13:05:09)")
                        .arg(stored)
                  : QStringLiteral("'%1' is stored, which is no value of the field's kind").arg(stored);
        break;
    }
    throw Error(f.number, QStringLiteral("The value of field '%1' of table '%2' in %3 cannot be read: %4. A value "
                                         "written over it replaces it; \"Repair and compact\" lists every such value.")
                              .arg(field.name, tableName, row, why));
}

void RecordsetImpl::setValue(int i, const Value& v)
{
    if (mode == EditNone) [[unlikely]]
        withoutEdit();
    // data(): one check of sharing each, where each subscript checked twice
    try {
        coerceInto(buffer.data()[i], v, std::as_const(fields)[i]);
    } catch (const Error&) {
        // an empty text in a key field of any kind breaks the key's rule first, as the triggers say
        if (v.isText() && v.get<QString>()->isEmpty() && inPrimaryKey(i)) nullInPrimaryKey();
        throw;
    }
    dirty.data()[i] = true;
}

}   // namespace detail

namespace {
[[noreturn, gnu::cold, gnu::noinline]] void noValueHere()
{
    throw Error(errc::InvalidOperation, QStringLiteral("Invalid operation: the field has no value here."));
}
}   // namespace

// Beside RecordsetImpl::setValue, which every field written of every row goes through.
void Field::setValue(const Value& value) const
{
    if (!rs_) [[unlikely]]
        noValueHere();
    rs_->check();
    rs_->setValue(pos_, value);
}

namespace detail {

void RecordsetImpl::repeatedKey() const
{
    // SQLite names the key columns of the index: "UNIQUE constraint failed: T._rt_k1, T._rt_k2"
    QVector<int> cols;
    const QString said = lastRepeatedKey();
    for (qsizetype at = said.indexOf(QLatin1String("._rt_k")); at >= 0;
         at = said.indexOf(QLatin1String("._rt_k"), at + 1)) {
        qsizetype end = at + 6;
        while (end < said.size() && said.at(end).isDigit()) ++end;
        cols.append(said.mid(at + 6, end - at - 6).toInt());
    }
    std::sort(cols.begin(), cols.end());
    for (const IndexMeta& ix : planTable.indexes) {
        QVector<int> keys = ix.cols;
        std::sort(keys.begin(), keys.end());
        if ((ix.unique || ix.primary) && !cols.isEmpty() && keys == cols)
            throw Error(errc::Duplicate, repeatedKeyMessage({ix.name}));
    }
}

void RecordsetImpl::recordLocked()
{
    throw Error(errc::RecordLocked, QStringLiteral("Could not update; currently locked by another user."));
}

}   // namespace detail

// ---------------------------------------------------------------- Database::openRecordset

Recordset Database::openRecordset(const QString& table, RecordsetType /*type*/, int options, LockType lock) const
{
    if (!d_) closedObject();
    d_->check();
    // The catalogue and its version under one read lock of the file.
    const Store::ReadPin pin(&d_->store(), d_->slot);
    const Catalogue& cat = d_->catalogue();
    const TableMeta* t = cat.table(table);
    if (!t)
        throw Error(errc::TableNotFound,
                    QStringLiteral("The database engine cannot find the input table '%1'.").arg(table));
    const Handle<RecordsetImpl> r(new RecordsetImpl);
    r->db = d_;
    r->slot = d_->slot;
    r->tableId = t->id;
    r->tableName = t->name;
    r->fields = t->fields;
    r->byName = t->positions;
    // Written through their storage: an append a field checked and grew the lists each time.
    const qsizetype n = t->fields.size();
    r->cols.resize(n);
    r->types.resize(n);
    int* cols = r->cols.data();
    FieldType* types = r->types.data();
    const FieldMeta* fields = t->fields.constData();
    for (qsizetype i = 0; i < n; ++i) {
        cols[i] = fields[i].col;
        types[i] = fields[i].type;
    }
    if (t->positions.isEmpty()) {
        for (int i = 0; i < n; ++i) {
            r->byName.insert(fields[i].name.toUpper(), i);
            r->byName.insert(fields[i].name, i);
        }
    }
    for (const auto& ix : t->indexes) {
        if (!ix.primary) continue;
        QVector<int> keys;
        for (int c : ix.cols) keys.append(int(r->cols.indexOf(c)));
        r->primaryKeys.append(keys);
    }
    r->used.fill(false, t->fields.size());
    r->lendFields();
    r->lockOnEdit = lock == Pessimistic || (options & SeeChanges);
    r->readOnly = lock == ReadOnly;
    r->buildPlan(*t, nullptr, cat.version);
    d_->recordsets.push_back(r.get());
    r->standOnFirst();
    Recordset rs;
    rs.d_ = r;
    return rs;
}

// ---------------------------------------------------------------- Recordset

namespace {
// The recordset as it stands, a first row not read yet left unread: for the calls that place it
// anew (or fail leaving it where it was) and those that need no row.
Q_ALWAYS_INLINE RecordsetImpl& asPlaced(const Handle<RecordsetImpl>& d)
{
    if (!d) closedObject();
    d->check();
    return *d;
}

// The recordset with its current row read: every other call.
RecordsetImpl& impl(const Handle<RecordsetImpl>& d)
{
    RecordsetImpl& r = asPlaced(d);
    r.readFirst();
    return r;
}

// Both forms of Recordset::seek. Keys of their fields' kinds, as the look-ups bring them, are
// bound from the caller's own list; the others are converted into the recordset's own, kept from
// seek to seek, so a seek allocates nothing for them.
void seekWith(RecordsetImpl& r, const QString& comparison, const Value* keys, qsizetype count)
{
    if (r.indexId == 0)
        throw Error(errc::IndexNeeded, QStringLiteral("Operation invalid without a current index."));
    // every seek names its comparison: told from its characters, blanks around it allowed
    const QStringView op = comparison.size() == 1 ? QStringView(comparison) : QStringView(comparison).trimmed();
    const char16_t first = op.size() >= 1 ? op[0].unicode() : u'\0';
    const bool orEqual = op.size() == 2 && op[1] == u'=';
    Cmp cmp;
    if (op.size() == 1 && first == u'=') cmp = Cmp::Eq;
    else if (first == u'>' && (op.size() == 1 || orEqual)) cmp = orEqual ? Cmp::Ge : Cmp::Gt;
    else if (first == u'<' && (op.size() == 1 || orEqual)) cmp = orEqual ? Cmp::Le : Cmp::Lt;
    else throw Error(errc::InvalidArgument, QStringLiteral("Invalid argument: comparison '%1'.").arg(comparison));
    if (count == 0 || count > r.plan->keys.size())
        throw Error(errc::InvalidArgument,
                    QStringLiteral("Invalid argument: %1 key values for an index of %2 fields.")
                        .arg(QString::number(count), QString::number(r.plan->keys.size())));
    r.cancelEdit();
    r.countCache.reset();
    r.ahead.none();
    const FieldMeta* fields = r.fields.constData();   // never a copy of shared storage
    const int* keyAt = r.plan->keys.constData();
    const Value* bound = keys;
    for (qsizetype i = 0; i < count; ++i) {
        if (keyAsIs(keys[i], fields[keyAt[i]])) [[likely]]
            continue;
        QVector<Value>& k = r.seekKeys;
        k.resize(count);
        for (qsizetype j = 0; j < count; ++j) keyInto(k[j], keys[j], fields[keyAt[j]]);
        bound = k.constData();
        break;
    }
    const bool backwards = cmp == Cmp::Le || cmp == Cmp::Lt;
    const int more = r.ahead.startPlace(backwards        ? ReadAhead::PlaceSeekBackwards
                                        : cmp == Cmp::Eq ? ReadAhead::PlaceSeekEqual
                                                         : ReadAhead::PlaceSeekForwards);
    const int n = r.store().fetchSeek(r.reading(), cmp, bound, int(count), r.row, more, r.ahead.rows());
    if (n >= 0) {
        r.stampRow();
        r.keepAhead(n, backwards);
        r.pos = RecordsetImpl::Pos::Row;
        r.bofFlag = r.eofFlag = false;
        r.noMatch = false;
        r.keepCount(r.row.count);
        return;
    }
    r.ahead.drop();
    r.ahead.placeFailed();
    r.noMatch = true;
    r.pos = RecordsetImpl::Pos::None;
    r.bofFlag = backwards;
    r.eofFlag = !backwards;
}
}   // namespace

void Recordset::setIndex(const QString& name)
{
    RecordsetImpl& r = asPlaced(d_);
    r.cancelEdit();
    const QString wanted = name.trimmed();
    if (r.planDefinitions == r.store().definitions() && wanted.compare(r.indexName, Qt::CaseInsensitive) == 0 &&
        (r.indexId != 0 || wanted.isEmpty())) {
        // The plan made for this index still fits: this session changed no definition since.
        r.standOnFirst();
        return;
    }
    const Store::ReadPin pin(&r.store(), r.slot);   // the catalogue and its version: one read lock
    const Catalogue& cat = r.db->catalogue();
    const TableMeta* t = cat.tableById(r.tableId);
    if (!t) throw Error(errc::TableNotFound, QStringLiteral("The table '%1' no longer exists.").arg(r.tableName));
    if (name.trimmed().isEmpty()) {
        r.buildPlan(*t, nullptr, cat.version);
    } else {
        const IndexMeta* ix = t->index(name.trimmed());
        if (!ix)
            throw Error(errc::NotAnIndex, QStringLiteral("'%1' isn't an index in this table.").arg(name));
        for (int c : ix->cols)
            if (!r.cols.contains(c))
                throw Error(errc::NotAnIndex, QStringLiteral("'%1' isn't an index in this table.").arg(name));
        r.buildPlan(*t, ix, cat.version);
    }
    r.standOnFirst();
}

QString Recordset::index() const
{
    return asPlaced(d_).indexName;
}

void Recordset::seek(const QString& comparison, std::initializer_list<Value> keys)
{
    seekWith(asPlaced(d_), comparison, keys.begin(), qsizetype(keys.size()));
}

void Recordset::seek(const QString& comparison, const QList<Value>& keys)
{
    seekWith(asPlaced(d_), comparison, keys.constData(), keys.size());
}

bool Recordset::noMatch() const
{
    return asPlaced(d_).noMatch;
}

void Recordset::closed() const
{
    closedObject();
}

const detail::RecordsetCore& Recordset::firstRead() const
{
    return impl(d_);
}

std::int64_t Recordset::recordCount() const
{
    RecordsetImpl& r = impl(d_);
    if (!r.countCache || r.countChanges != r.store().changes()) {
        // asked after a seek or a bookmark that read no count: the next ones read it with their row
        if (!r.countCache && r.plan && r.pos == RecordsetImpl::Pos::Row && r.row.count < 0) {
            r.plan->seeksCount = true;
            if (r.sub) r.sub->seeksCount = true;
        }
        r.keepCount(r.store().count(r.slot, r.tableId));
    }
    return *r.countCache;
}

bool Recordset::isEmpty() const
{
    RecordsetImpl& r = impl(d_);
    if (r.pos == RecordsetImpl::Pos::Row && (r.rowStands() || r.rowPinned())) return false;
    return recordCount() == 0;
}

void Recordset::moveFirst() { asPlaced(d_).toFirst(false, true); }
bool Recordset::moveFirstIfAny()
{
    RecordsetImpl& r = asPlaced(d_);
    r.toFirst(false, false);
    return r.pos == RecordsetImpl::Pos::Row;
}
void Recordset::moveLast() { asPlaced(d_).toFirst(true, true); }
void Recordset::moveNext() { asPlaced(d_).step(false); }   // step reads a first row left unread
void Recordset::movePrevious() { asPlaced(d_).step(true); }
void Recordset::readAhead(int rows) { asPlaced(d_).ahead.startRunAt(rows); }

QStringList Recordset::bookmarksAfter(const QString& bookmark, int rows, bool backwards)
{
    RecordsetImpl& r = asPlaced(d_);   // it stays where it is
    const RowId id = bookmarkRow(bookmark);
    QVector<RowId> ids;
    if (r.store().fetchIds(*r.plan, id, backwards, rows, ids) < 0) invalidBookmark();
    QStringList marks;
    marks.reserve(ids.size());
    for (const RowId n : std::as_const(ids)) marks.append(QString::number(n));
    return marks;
}

int Recordset::rowsAfter(const QString& bookmark, int rows, const QString& until, bool& reached, bool backwards)
{
    RecordsetImpl& r = asPlaced(d_);
    const RowId id = bookmarkRow(bookmark);
    bool named = false;
    RowId end = until.trimmed().toLongLong(&named);
    if (!named || end <= 0) end = 0;
    QVector<RowId> ids;
    if (r.store().fetchIds(*r.plan, id, backwards, rows, ids, end) < 0) invalidBookmark();
    reached = end != 0 && !ids.isEmpty() && ids.constLast() == end;
    return int(ids.size());
}

QList<int> Recordset::fieldsRead() const
{
    const RecordsetImpl& r = asPlaced(d_);
    QList<int> read;
    if (!r.anyUsed) return read;
    for (int i = 0; i < r.used.size(); ++i)
        if (r.used.at(i)) read.append(i);
    return read;
}

void Recordset::readFields(const QList<int>& positions)
{
    // A first row not read yet is read with these fields, as every row from now on.
    RecordsetImpl& r = asPlaced(d_);
    QVector<bool> now(r.used.size(), false);
    bool more = false;   // a field the rows read ahead may lack
    for (int i : positions) {
        if (i < 0 || i >= now.size()) continue;
        now[i] = true;
        more = more || !r.used.at(i);
    }
    if (r.anyUsed && now == r.used) return;
    r.used = now;
    r.anyUsed = true;
    r.subStale = true;
    if (more) r.ahead.drop();   // read again with the fields, the next move starting a run
}

void Recordset::addNew()
{
    RecordsetImpl& r = impl(d_);
    if (r.readOnly) readOnlyRecordset();
    r.cancelEdit();
    // emptied in place: the buffer keeps its storage from row to row
    const qsizetype n = r.fields.size();
    if (r.buffer.size() != n || r.dirty.size() != n) [[unlikely]]
        r.sizeBuffer(n, n);
    Value* b = r.buffer.data();
    for (qsizetype i = 0; i < n; ++i) b[i] = Value();
    std::fill_n(r.dirty.data(), n, false);
    r.mode = EditAdd;
}

void Recordset::edit()
{
    RecordsetImpl& r = impl(d_);
    if (r.readOnly) readOnlyRecordset();
    r.cancelEdit();
    if (r.pos == RecordsetImpl::Pos::Deleted) recordDeleted();
    if (r.pos != RecordsetImpl::Pos::Row) noCurrentRecord();
    if (r.lockOnEdit && r.inTransaction()) r.store().lockForWrite(r.slot);
    // A whole row read in this transaction, or under a batch's pin that still stands, is the
    // file's row: nothing need be read again. Outside a transaction Update still checks it.
    r.edits = true;
    if (!(r.rowStands() || r.rowPinned()) || !r.row.whole()) r.readWhole(false);
    const qsizetype n = r.row.values.size();
    if (r.buffer.size() != n || r.dirty.size() != r.fields.size()) [[unlikely]]
        r.sizeBuffer(n, r.fields.size());
    const Value* from = r.row.values.constData();
    Value* to = r.buffer.data();
    // The buffer's texts in storage of their own, not shared with the row's: the row goes on to the
    // next batch's storage, and the buffer to the row's place after an Update (each then filled in
    // place, without a reference count moved or an allocation).
    for (qsizetype i = 0; i < n; ++i) copyInto(to[i], from[i], true);
    std::fill_n(r.dirty.data(), r.fields.size(), false);
    r.mode = EditInProgress;
}

void Recordset::update()
{
    RecordsetImpl& r = impl(d_);
    if (r.mode == EditNone) withoutEdit();
    const bool adding = r.mode == EditAdd;
    // read only: a list not read that way is copied for each access (an empty one made anew)
    const RecordsetImpl& cr = r;
    for (int i = 0; i < cr.fields.size(); ++i) {
        if (!adding && !cr.dirty[i]) continue;
        const FieldMeta& f = cr.fields[i];
        const Value& v = cr.buffer[i];
        if (f.required && v.isNull()) [[unlikely]]
            requiredIsNull(f.name);
    }
    // an empty text is no key either, as the file's triggers hold it for other tools
    for (const auto& keys : cr.primaryKeys)
        for (int k : keys)
            if (k >= 0 && (cr.buffer[k].isNull() || (cr.buffer[k].isText() && cr.buffer[k].get<QString>()->isEmpty())))
                [[unlikely]]
                nullInPrimaryKey();
    r.countCache.reset();
    if (adding) {
        RowId id = 0;
        r.writeGuarded([&] { id = r.store().insert(*r.plan, r.buffer); });
        r.lastModified = id;
        r.lastChanged = true;
        r.cancelEdit();
        return;
    }
    // A save against a load image writes only what the window changed since the load, and only
    // while no other user changed what the window shows (every field, declaring none).
    const std::shared_ptr<LoadedRow::State> loaded = r.loadedEdit;
    std::optional<Store::LoadCheck> loadCheck;
    QVector<bool> keepLast, declared;
    if (loaded && loaded->values.size() == cr.fields.size()) {
        loadCheck = r.loadCheckOf(*loaded, keepLast, declared);
        for (int i = 0; i < cr.fields.size(); ++i) {
            if (!cr.dirty[i] || keepLast[i]) continue;
            // a box left as loaded, or as it showed the value, writes nothing
            if (cr.buffer[i] == loaded->values[i] || sameAsShown(cr.buffer[i], loaded->values[i])) r.dirty[i] = false;
        }
    }
    // A row that nothing else can have changed since it was read is, after the write, exactly
    // the edit buffer; and the rows read ahead after it still follow it unless the write moved it.
    const std::uint64_t hold = r.store().readHold();
    const bool stands = r.rowStands(hold);
    // A row read whole in this transaction (editLoaded's), with nothing of this session written
    // since, is the row the write goes over: it is compared with the image, not read again.
    if (loadCheck && stands && r.row.whole() && r.row.values.size() == cr.fields.size())
        loadCheck->asRead = &r.row.values;
    bool moves = false;
    for (int k : std::as_const(r.plan->keys)) moves = moves || (k >= 0 && cr.dirty[k]);
    const bool aheadStands = stands && !moves && r.ahead.readUnder(r.rowHold, r.rowChanges);
    // A row that Edit read outside this transaction may have been changed or deleted by another
    // user since: it is written only while it still holds what Edit read, so that no one's change
    // is lost without a word. Within the transaction that read it, the file's locks keep it.
    // The load image's check stands for that one: it covers every field written.
    const bool checked = !loadCheck && (r.rowHold == 0 || r.rowHold != hold);
    Store::Write done = Store::Write::Gone;
    r.writeGuarded([&] {
        done = r.store().update(*r.plan, r.row.id, r.buffer, r.dirty, checked ? &r.row.values : nullptr,
                                loadCheck ? &*loadCheck : nullptr);
    });
    if (done != Store::Write::Done) [[unlikely]] {
        if (loadCheck) r.refusedLoaded(done, *loaded, *loadCheck);
        r.refused(done, checked);
    }
    // Whether a field written holds now another value than the row written over (as its write
    // lock found it; a field written without that read counts as changed).
    const bool compared = loadCheck && loadCheck->now.size() == cr.fields.size();
    bool changed = false;
    for (int i = 0; i < cr.fields.size() && !changed; ++i)
        changed = cr.dirty[i] && (!compared || !(cr.buffer[i] == loadCheck->now[i]));
    r.lastChanged = changed;
    // The image goes on standing for what the window shows, its boxes holding what it wrote:
    // the row as stored now, what this save read under the write lock (one with nothing to write
    // too) and what it wrote.
    if (compared) {
        loaded->values = loadCheck->now;
        for (int i = 0; i < cr.fields.size(); ++i)
            if (cr.dirty[i]) loaded->values[i] = cr.buffer[i];
    }
    const RowId id = r.row.id;
    if (stands) {
        std::swap(r.row.values, r.buffer);   // the former values' storage serves the next edit
        if (!r.row.faults.isEmpty()) [[unlikely]]
            r.faultsWrittenOver();
        r.stampRow();
    } else {
        r.readBack();
    }
    if (aheadStands) r.ahead.restamp(r.store().changes(), r.store().changesOf(r.slot, r.tableId));

    r.cancelEdit();
    r.pos = RecordsetImpl::Pos::Row;
    r.lastModified = id;
}

LoadedRow Recordset::loaded(const QString& what)
{
    RecordsetImpl& r = impl(d_);
    if (r.pos == RecordsetImpl::Pos::Deleted) recordDeleted();
    if (r.pos != RecordsetImpl::Pos::Row) noCurrentRecord();
    if (!r.row.whole()) r.readWhole(true);
    auto row = std::make_shared<LoadedRow::State>();
    row->path = r.db->path;
    row->table = r.tableName;
    row->id = r.row.id;
    row->values = r.row.values;
    row->what = what;
    LoadedRow l;
    l.d_ = std::move(row);
    return l;
}

void Recordset::editLoaded(const LoadedRow& row)
{
    RecordsetImpl& r = asPlaced(d_);   // placed at the row's bookmark
    r.checkLoadedHere(row.d_.get());
    try {
        // In a transaction the row is read whole at once, as Edit needs it and Update compares it.
        r.edits = true;
        setBookmark(QString::number(row.d_->id));
        edit();
    } catch (const Error& e) {
        if (e.number == errc::InvalidBookmark || e.number == errc::RecordDeleted) deletedSinceLoad(*row.d_);
        throw;
    }
    r.loadedEdit = row.d_;
}

void Recordset::seekLoaded(const QString& bookmark, const QString& what)
{
    try {
        setBookmark(bookmark);
    } catch (const Error& e) {
        if (rowGone(e)) throw deletedSinceLoad(what);
        throw;
    }
}

void Recordset::seekUnchanged(const LoadedRow& row)
{
    RecordsetImpl& r = asPlaced(d_);
    r.checkLoadedHere(row.d_.get());
    seekLoaded(QString::number(row.d_->id), row.d_->what);
    // A table whose definitions changed since the load has no image to compare with: it holds the
    // row as stored, as a plain delete would.
    if (row.d_->values.size() != r.fields.size()) return;
    QVector<bool> keepLast, declared;
    Store::LoadCheck check = r.loadCheckOf(*row.d_, keepLast, declared);
    Store::Write done = Store::Write::Gone;
    r.writeGuarded([&] { done = r.store().checkLoaded(*r.plan, r.row.id, check); });
    if (done == Store::Write::Done) return;
    if (done == Store::Write::Changed)
        throw changedBeforeDelete(row.d_->what, r.conflictNames(*row.d_, check.conflicts));
    r.pos = RecordsetImpl::Pos::Deleted;
    throw rt::db::deletedSinceLoad(row.d_->what);
}

Error changedBeforeDelete(const QString& what, const QStringList& fields)
{
    return Error(errc::ChangedSinceLoad,
                 QStringLiteral("%1 was changed by another user since you opened it: they changed %2.\r\n\r\n"
                                "Nothing was deleted. The window now shows the record as they left it: check it "
                                "and delete it again if it is to go.")
                     .arg(detail::recordName(what), fields.join(QStringLiteral(", "))));
}

Error deletedSinceLoad(const QString& what)
{
    return Error(errc::DeletedSinceLoad,
                 detail::recordName(what) + QStringLiteral(" was deleted by another user since you opened it."));
}

bool rowGone(const Error& e)
{
    return e.number == errc::InvalidBookmark || e.number == errc::RecordDeleted || e.number == errc::DeletedSinceLoad;
}

QString LoadedRow::bookmark() const
{
    return d_ ? QString::number(d_->id) : QString();
}

QString LoadedRow::what() const
{
    return d_ ? d_->what : QString();
}

void LoadedRow::keepLast(const QStringList& fields)
{
    if (d_) d_->keepLast = fields;
}

void LoadedRow::declare(const QList<Declared>& fields)
{
    if (d_) d_->declared = fields;
}

bool LoadedRow::declared() const
{
    return d_ && !d_->declared.isEmpty();
}

LoadedRow LoadedRow::copy() const
{
    LoadedRow l;
    if (d_) l.d_ = std::make_shared<State>(*d_);
    return l;
}

void Recordset::cancelUpdate()
{
    RecordsetImpl& r = asPlaced(d_);
    if (r.mode == EditNone) withoutEdit();
    r.cancelEdit();
}

void Recordset::remove()
{
    RecordsetImpl& r = impl(d_);
    if (r.readOnly) readOnlyRecordset();
    r.cancelEdit();
    if (r.pos == RecordsetImpl::Pos::Deleted) recordDeleted();
    if (r.pos != RecordsetImpl::Pos::Row) noCurrentRecord();
    r.countCache.reset();
    // Deleting the current row changes none of the rows read ahead after it: a walk that deletes
    // as it goes keeps reading ahead in batches. They stand only if they stood before.
    const bool aheadStands = r.pos == RecordsetImpl::Pos::Row && r.ahead.any() && r.rowStands() &&
                             r.ahead.readUnder(r.rowHold, r.rowChanges);
    bool found = false;
    r.writeGuarded([&] { found = r.store().remove(*r.plan, r.row.id); });
    r.pos = RecordsetImpl::Pos::Deleted;
    if (!found) recordDeleted();
    if (aheadStands) {
        r.ahead.restamp(r.store().changes(), r.store().changesOf(r.slot, r.tableId));
        r.ahead.rowGone();
    }
}

void Recordset::removeAll()
{
    RecordsetImpl& r = asPlaced(d_);
    if (r.readOnly) readOnlyRecordset();
    r.cancelEdit();
    r.countCache.reset();
    r.ahead.drop();
    r.ahead.endPlace();
    r.writeGuarded([&] { r.store().removeAll(*r.plan); });
    r.pos = RecordsetImpl::Pos::None;
    r.bofFlag = r.eofFlag = true;
}

std::int64_t Recordset::addCopies(const Recordset& source, const QVector<int>& fields, const QVector<Value>& nullAs,
                                  const QVector<Value>& equal)
{
    // Placed anew when it copies; the source stays where it is.
    RecordsetImpl& r = asPlaced(d_);
    RecordsetImpl& from = asPlaced(source.d_);
    if (r.readOnly) readOnlyRecordset();
    if (&from.store() != &r.store() || !r.inTransaction() || fields.size() != r.fields.size() ||
        nullAs.size() != r.fields.size() || equal.size() > from.plan->keys.size() ||
        (!equal.isEmpty() && from.indexId == 0) || (from.slot == r.slot && from.tableId == r.tableId))
        return -1;
    // Only what the copy row by row would write unchanged and take without a refusal.
    QVector<Value> standIn(r.fields.size());
    for (int i = 0; i < r.fields.size(); ++i) {
        const FieldMeta& f = r.fields[i];
        const int j = fields[i];
        if (j >= from.fields.size()) return -1;
        if (j >= 0) {
            const FieldMeta& g = from.fields[j];
            if (g.type != f.type || (f.type == FieldType::Text && f.size < g.size)) return -1;
            try {
                standIn[i] = coerce(nullAs[i], f);
            } catch (const Error&) {
                return -1;
            }
        }
        const bool mayBeNull = j < 0 || standIn[i].isNull();
        if (mayBeNull && f.required) return -1;
        const bool mayBeEmpty = f.type == FieldType::Text || f.type == FieldType::Memo;
        for (const auto& keys : std::as_const(r.primaryKeys))
            if ((mayBeNull || mayBeEmpty) && keys.contains(i)) return -1;
    }
    QVector<Value> keys(equal.size());
    for (int k = 0; k < equal.size(); ++k) keys[k] = keyFor(equal[k], from.fields[from.plan->keys[k]]);
    r.cancelEdit();
    r.countCache.reset();
    r.ahead.drop();
    r.ahead.endPlace();
    std::int64_t added = 0;
    r.writeGuarded([&] { added = r.store().copyRows(*r.plan, *from.plan, fields, standIn, keys); });
    r.pos = RecordsetImpl::Pos::None;
    r.bofFlag = r.eofFlag = true;
    return added;
}

EditMode Recordset::editMode() const
{
    return asPlaced(d_).mode;
}

QString Recordset::bookmark() const
{
    RecordsetImpl& r = impl(d_);
    if (r.pos == RecordsetImpl::Pos::Deleted) recordDeleted();
    if (r.pos != RecordsetImpl::Pos::Row) noCurrentRecord();
    return QString::number(r.row.id);
}

void Recordset::setBookmark(const QString& bookmark)
{
    RecordsetImpl& r = asPlaced(d_);
    const RowId id = bookmarkRow(bookmark);
    r.cancelEdit();
    r.countCache.reset();
    r.ahead.drop();
    r.ahead.endPlace();
    // Read as a seek reads: the fields read so far and the keys (a field read later reads the row
    // whole). The row before stays current until the new one is read whole.
    if (!r.store().fetchById(r.reading(), id, r.spare)) invalidBookmark();
    std::swap(r.row, r.spare);
    r.stampRow();
    r.pos = RecordsetImpl::Pos::Row;
    r.bofFlag = r.eofFlag = false;
    r.keepCount(r.row.count);
}

bool Recordset::changedRow() const
{
    return asPlaced(d_).lastChanged;
}

QString Recordset::lastModified() const
{
    RecordsetImpl& r = asPlaced(d_);
    if (r.lastModified == 0) noCurrentRecord();
    return QString::number(r.lastModified);
}

const Fields& Recordset::slowFields() const
{
    return *asPlaced(d_).heldAll;   // fails: closed
}

Field Recordset::operator[](const QString& name) const
{
    RecordsetImpl& r = asPlaced(d_);
    const int i = r.position(name);
    if (i < 0) itemNotFound(name);
    return Field(d_, i);
}

const Field& Recordset::operator[](int index) const
{
    RecordsetImpl& r = asPlaced(d_);
    if (index < 0 || index >= r.heldCount) itemNotFound();
    return r.held[index];
}

QString Recordset::name() const
{
    return asPlaced(d_).tableName;
}

Workspace Recordset::workspace() const
{
    Workspace w;
    w.d_ = asPlaced(d_).db->ws;
    return w;
}

void Recordset::close()
{
    if (!d_) return;
    d_->cancelEdit();
    d_->close();
    d_->keepRows();
}

bool Recordset::isOpen() const
{
    return d_ && d_->open && d_->db->open && d_->db->ws->open;
}

}   // namespace rt::db
