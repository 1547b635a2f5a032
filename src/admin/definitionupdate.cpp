#include "definitionupdate.h"

#include "core/qvdate.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "platform/db/characters.h"
#include "platform/ui/seams.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt::dbu {

using rt::db::Database;
using rt::db::Error;
using rt::db::FieldType;
using rt::db::Recordset;
using rt::db::TableDef;
using rt::db::Value;
namespace errc = rt::db::errc;

namespace {

constexpr int kKeyColumns = 10;
constexpr int kKeyColumnBlanks = 20;

bool same(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }
bool less(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) < 0; }

QString keyColumn(int k) { return QStringLiteral("IKEY%1").arg(k, 2, 10, QLatin1Char('0')); }

bool knownOld(FieldType t)
{
    switch (t) {
    case FieldType::Boolean:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::Text:
        return true;
    default:
        return false;
    }
}

bool isNumber(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Long || t == FieldType::Currency || t == FieldType::Single ||
           t == FieldType::Double;
}

[[noreturn]] void overflow() { throw Error(errc::NumericOverflow, QStringLiteral("Overflow")); }

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundEven(double v) { return std::nearbyint(v); }

Value inNewNumber(double v, FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        if (!(v > -32768.5 && v < 32767.5)) overflow();
        return Value::integer(int(roundEven(v)));
    case FieldType::Long:
        if (!(v > -2147483648.5 && v < 2147483647.5)) overflow();
        return Value::longValue(std::int32_t(roundEven(v)));
    case FieldType::Currency:
        return Value::currency(v);
    case FieldType::Single:
        if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max())) overflow();
        return Value::single(float(v));
    default:
        return Value(v);
    }
}

QString fitting(const QString& text, int size)
{
    if (size > 0 && text.size() > size)
        throw Error(errc::FieldTooSmall,
                    QStringLiteral("Field is too small to accept the amount of data you attempted to add."));
    return text;
}

// The number at the start of a text: blanks, tabs and line feeds are ignored wherever they
// stand; a sign, digits, a decimal point and an exponent are read up to the first other
// character; no leading number reads as 0.
double leadingNumber(const QString& text)
{
    QByteArray s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype count = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0) return 0;
    qsizetype end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() > 0) end = i;
    }
    bool ok = false;
    const double v = s.left(end).toDouble(&ok);
    return ok ? v : 0;
}

QString dateText(const rt::db::DateTime& d)
{
    const QTime t = d.time();
    const QString day = d.date().toString(QStringLiteral("MM/dd/yyyy"));
    return t == QTime(0, 0) ? day : day + kBlank + t.toString(QStringLiteral("h:mm:ss AP"));
}

Value firstOf1900() { return Value(rt::db::DateTime::fromDate(QDate(1900, 1, 1))); }

// A value the change of a field's type would lose that the user was not asked about (another
// user stored it since the questions): the change is given up, nothing of it made.
struct UnaskedLoss {};

}   // namespace

Value DefaultOf(FieldType type, int size)
{
    switch (type) {
    case FieldType::Boolean: return Value(false);
    case FieldType::Byte: return Value(std::uint8_t(0));
    case FieldType::Integer: return Value::integer(0);
    case FieldType::Long: return Value::longValue(0);
    case FieldType::Currency: return Value::currency(0);
    case FieldType::Single: return Value::single(0);
    case FieldType::Double: return Value(0.0);
    case FieldType::Date: return firstOf1900();
    case FieldType::Text: return Value(QString(std::max(size, 1), QLatin1Char(' ')));
    case FieldType::Memo: return Value(kBlank);
    default: return Value();
    }
}

Converted ConvertValue(const Value& value, FieldType oldType, FieldType newType, int newSize)
{
    const Converted lost{Value(), true};
    if (!knownOld(oldType) || newType == oldType) return lost;
    if (newType == FieldType::Memo) {
        if (oldType == FieldType::Text) return {value, false};
        return lost;
    }
    switch (oldType) {
    case FieldType::Boolean: {
        const bool b = value.toBool();
        if (isNumber(newType)) return {inNewNumber(b ? 1 : 0, newType), false};
        if (newType == FieldType::Text) return {Value(fitting(b ? "T" : "F", newSize)), false};
        return lost;
    }
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double: {
        const double v = value.toDouble();
        if (newType == FieldType::Boolean) return {Value(v > 0), false};
        if (newType == FieldType::Integer) {
            if (v > -32767 && v < 32767) return {Value::integer(int(roundEven(v))), false};
            return {oldType == FieldType::Double ? Value::integer(0) : Value(), true};
        }
        if (isNumber(newType)) return {inNewNumber(v, newType), false};
        if (newType == FieldType::Date) {
            if (oldType == FieldType::Currency || oldType == FieldType::Double) return {firstOf1900(), true};
            return lost;
        }
        if (newType == FieldType::Text) {
            const QString text = value.toString().trimmed();
            if (oldType == FieldType::Integer) {
                fitting(text, newSize);
                return {Value(text.rightJustified(newSize, QLatin1Char(' '))), false};
            }
            return {Value(fitting(text, newSize)), false};
        }
        return lost;
    }
    case FieldType::Date:
        if (newType == FieldType::Boolean) return {Value(false), true};
        if (isNumber(newType)) return {inNewNumber(0, newType), true};
        if (newType == FieldType::Text) {
            if (newSize < 10) return {Value(kBlank), true};
            return {Value(fitting(dateText(*value.get<rt::db::DateTime>()), newSize)), false};
        }
        return lost;
    case FieldType::Text: {
        const QString text = value.toString();
        if (newType == FieldType::Boolean) return {Value(false), true};
        if (newType == FieldType::Integer) {
            const double v = leadingNumber(text);
            if (v > -32767 && v < 32767) return {Value::integer(int(roundEven(v))), false};
            return {Value::integer(0), true};
        }
        if (newType == FieldType::Long) return {inNewNumber(leadingNumber(text), FieldType::Long), false};
        if (isNumber(newType)) return {inNewNumber(0, newType), true};
        if (newType == FieldType::Date) {
            const QDate d = qvDateFromText(text.trimmed());
            if (!d.isValid()) throw Error(errc::ConversionError, QStringLiteral("Type mismatch"));
            const QString normal = qvFormatDate(d.toString(QStringLiteral("MM/dd/yyyy")), 0, 0);
            if (normal.trimmed().isEmpty()) return lost;
            return {Value(rt::db::DateTime::fromDate(qvDateFromText(normal))), false};
        }
        return lost;
    }
    default:
        return lost;
    }
}

// ---------------------------------------------------------------- DefinitionUpdate

DefinitionUpdate::DefinitionUpdate(const Database& cvldef, const QString& dbName, const QString& targetPath,
                                   UpdateHost host, bool& continueFlag)
    : cvldef_(cvldef), dbName_(dbName.trimmed().toUpper()), targetPath_(targetPath), host_(std::move(host)),
      continue_(continueFlag)
{
}

void DefinitionUpdate::log(const QString& table, const QString& index, const QString& field, const QString& action)
{
    if (host_.log) host_.log(table, index, field, action);
}

bool DefinitionUpdate::fail(const QString& procedure, const Error& e)
{
    // Whatever the answer, this database was not brought fully to its definitions.
    success = false;
    continue_ = host_.ask ? host_.ask(procedure, e) : false;
    return continue_;
}

void DefinitionUpdate::inOneChange(const std::function<void()>& change, const QString& table, const QString& index,
                                   const QString& field)
{
    try {
        qvWriteTogether(ws_, change);
    } catch (const Error& e) {
        if (rt::db::lockedByOthers(e)) logLocked(table, index, field);
        throw;
    }
}

void DefinitionUpdate::logLocked(const QString& table, const QString& index, const QString& field)
{
    const auto orBlank = [](const QString& name) { return name.isEmpty() ? kBlank : name; };
    log(orBlank(table), orBlank(index), orBlank(field), QStringLiteral("Locked by Another User. Not Changed."));
}

std::optional<TableDef> DefinitionUpdate::liveTable(const QString& name) const
{
    rt::db::TableDefs tds = target_.tableDefs();
    for (int i = 0; i < tds.count(); ++i) {
        TableDef td = tds.item(i);
        if (qvIsEngineTable(td.name().trimmed())) continue;
        if (same(td.name(), name)) return td;
    }
    return std::nullopt;
}

bool DefinitionUpdate::definedTable(const QString& table) const
{
    return std::any_of(defs_.begin(), defs_.end(), [&](const DefinitionRow& d) { return same(d.table, table); });
}

bool DefinitionUpdate::definedField(const QString& table, const QString& field) const
{
    return std::any_of(defs_.begin(), defs_.end(),
                       [&](const DefinitionRow& d) { return same(d.table, table) && same(d.field, field); });
}

void ReadDefinitions(const Database& cvldef, const QString& dbName, QList<DefinitionRow>& fields,
                     QList<IndexRow>& indexes)
{
    const QString db = dbName.trimmed().toUpper();
    Recordset nd = cvldef.openRecordset(QStringLiteral("NEWDEF"));
    nd.setIndex(QStringLiteral("NEWDEF"));
    for (nd.seek(QStringLiteral(">="), {db}); !nd.eof() && same(nd["DBNAME"].value().toString(), db); nd.moveNext())
        fields.append({qvNullValue(nd["TNAME"]).toString(), qvNullValue(nd["FNAME"]).toString().trimmed(),
                       int(qvNullValue(nd["FSIZE"]).toLong()), int(qvNullValue(nd["FTYPE"]).toLong()),
                       int(qvNullValue(nd["OPOS"]).toString().trimmed().toInt())});
    nd.close();
    Recordset ni = cvldef.openRecordset(QStringLiteral("NEWINDEXES"));
    ni.setIndex(QStringLiteral("NEWINDEXES"));
    for (ni.seek(QStringLiteral(">="), {db}); !ni.eof() && same(ni["DBNAME"].value().toString(), db); ni.moveNext()) {
        IndexRow ix{qvNullValue(ni["TNAME"]).toString().trimmed(),
                    qvNullValue(ni["IName"]).toString().trimmed(),
                    qvNullValue(ni["KEYSTRING"]).toString().trimmed(),
                    {},
                    qvNullValue(ni["IUNIQUE"]).toBool()};
        for (int k = 1; k <= kKeyColumns; ++k) {
            const QString key = ni[keyColumn(k)].value().toString().trimmed();   // a Null key column fails the pass
            if (!key.isEmpty()) ix.keys << key;
        }
        indexes.append(ix);
    }
}

QStringList TablesOf(const QList<DefinitionRow>& fields)
{
    QStringList tables;
    for (const DefinitionRow& f : fields) {
        const QString t = f.table.trimmed();
        if (!tables.contains(t, Qt::CaseInsensitive)) tables << t;
    }
    return tables;
}

void DefinitionUpdate::readDefinitions()
{
    defs_.clear();
    indexDefs_.clear();
    ReadDefinitions(cvldef_, dbName_, defs_, indexDefs_);
}

void DefinitionUpdate::UpdateDatabaseDefinition()
{
    try {
        readDefinitions();
        for (const char* table : {"OLDDEF", "OLDINDEXES"}) {
            Recordset rs = cvldef_.openRecordset(QString::fromLatin1(table));
            if (!qvZap(kBlank, QStringLiteral("CVLDEF.mdb"), rs)) {
                log(kBlank, kBlank, kBlank, QStringLiteral("Cannot Empty %1 Table.").arg(QString::fromLatin1(table)));
                success = false;
                process = false;
                return;
            }
        }
        ws_ = rt::db::Workspace::create(QStringLiteral("wksTARGET"));
        const bool exists = !qvFindFile(targetPath_).trimmed().isEmpty();
        target_ = exists ? ws_.openDatabase(targetPath_) : ws_.createDatabase(targetPath_);
    } catch (const Error& e) {
        success = false;
        if (continue_) fail(QStringLiteral("UpdateDatabaseDefinition"), e);
        if (ws_.isOpen()) ws_.close();
        return;
    }
    FillTableDef();
    FillIndexDef();
    if (defs_.isEmpty() && !oldDefs_.isEmpty()) {
        // Definitions without a table of a database that has tables are a faulty refresh, not a
        // wish to empty it: every table would be removed with its rows.
        success = false;
        log(kBlank, kBlank, kBlank, QStringLiteral("No Table Definitions Found. Database Not Changed."));
    } else {
        UpdateTableDefs();
        if (continue_ && process) UpdateIndexDefs();
        if (continue_ && process) UpdateOPOS();
    }
    if (host_.showTable) host_.showTable(kBlank);
    try {
        target_.close();
        ws_.close();
    } catch (const Error&) {
    }
}

void ReadSchema(const Database& db, QList<DefinitionRow>& fields, QList<IndexRow>& indexes, bool markEmptyTables)
{
    rt::db::TableDefs tds = db.tableDefs();
    for (int i = 0; i < tds.count(); ++i) {
        const TableDef td = tds.item(i);
        const QString name = td.name().trimmed();
        if (qvIsEngineTable(name)) continue;
        const rt::db::Fields fs = td.fields();
        if (fs.count() == 0 && markEmptyTables) fields.append({name, kBlank, 0, 0, 0});
        for (int f = 0; f < fs.count(); ++f)
            fields.append({name, fs.item(f).name(), fs.item(f).size(), int(fs.item(f).type()),
                           fs.item(f).ordinalPosition() + 1});
        const rt::db::Indexes ixs = td.indexes();
        for (int x = 0; x < ixs.count(); ++x) {
            const rt::db::Index ix = ixs.item(x);
            const QStringList keys = ix.fieldNames();
            indexes.append({name, ix.name().trimmed(), keys.join(QString()), keys, ix.unique()});
        }
    }
}

void AddIndexRow(Recordset& rs, const IndexRow& ix)
{
    static const QString blanks(kKeyColumnBlanks, QLatin1Char(' '));
    rs.addNew();
    rs["TNAME"].setValue(ix.table);
    rs["IName"].setValue(ix.name);
    rs["KEYSTRING"].setValue(ix.keyString);
    for (int k = 1; k <= kKeyColumns; ++k) rs[keyColumn(k)].setValue(k <= ix.keys.size() ? ix.keys[k - 1] : blanks);
    rs["IUNIQUE"].setValue(ix.unique);
}

void AddFieldRow(Recordset& rs, const DefinitionRow& field)
{
    rs.addNew();
    rs["TNAME"].setValue(field.table);
    rs["FNAME"].setValue(field.field);
    rs["FSIZE"].setValue(Value::integer(field.size));
    rs["FTYPE"].setValue(Value::integer(field.type));
    rs["OPOS"].setValue(Value::integer(field.opos));
}

void DefinitionUpdate::FillTableDef()
{
    oldDefs_.clear();
    oldIndexes_.clear();
    try {
        ReadSchema(target_, oldDefs_, oldIndexes_, true);
        std::stable_sort(oldDefs_.begin(), oldDefs_.end(), [](const DefinitionRow& a, const DefinitionRow& b) {
            return same(a.table, b.table) ? less(a.field, b.field) : less(a.table, b.table);
        });
        Recordset od = cvldef_.openRecordset(QStringLiteral("OLDDEF"));
        qvWriteTogether(od.workspace(), [&] {
            for (const DefinitionRow& d : oldDefs_) {
                AddFieldRow(od, d);
                od.update();
            }
        },
                        {&od});
    } catch (const Error& e) {
        oldIndexes_.clear();
        fail(QStringLiteral("FillTableDef"), e);
    }
}

// The indexes were read with the fields; they are recorded here.
void DefinitionUpdate::FillIndexDef()
{
    try {
        std::stable_sort(oldIndexes_.begin(), oldIndexes_.end(), [](const IndexRow& a, const IndexRow& b) {
            if (!same(a.table, b.table)) return less(a.table, b.table);
            return same(a.name, b.name) ? less(a.keyString, b.keyString) : less(a.name, b.name);
        });
        Recordset oi = cvldef_.openRecordset(QStringLiteral("OLDINDEXES"));
        qvWriteTogether(oi.workspace(), [&] {
            for (const IndexRow& ix : oldIndexes_) {
                AddIndexRow(oi, ix);
                oi.update();
            }
        },
                        {&oi});
    } catch (const Error& e) {
        fail(QStringLiteral("FillIndexDef"), e);
    }
}

// ---------------------------------------------------------------- tables and fields

void DefinitionUpdate::UpdateTableDefs()
{
    int i = 0;
    while (i < defs_.size() && continue_ && process) {
        const QString table = defs_[i].table;
        QList<DefinitionRow> rows;
        for (; i < defs_.size() && same(defs_[i].table, table); ++i) rows.append(defs_[i]);
        if (host_.showTable) host_.showTable(table);
        const bool known = std::any_of(oldDefs_.begin(), oldDefs_.end(),
                                       [&](const DefinitionRow& d) { return same(d.table, table); });
        if (known)
            ModifyTable(table, rows);
        else
            AddNewTable(table, rows);
        if (host_.yield) host_.yield();
    }
}

void DefinitionUpdate::AddNewTable(const QString& table, const QList<DefinitionRow>& rows)
{
    try {
        if (liveTable(table)) {
            success = false;
            log(table, kBlank, kBlank, QStringLiteral("ERROR CREATING TABLE.TABLE EXITS"));
            return;
        }
        TableDef td = target_.createTableDef(table.trimmed().toUpper());
        log(table, kBlank, kBlank, QStringLiteral("Added New Table."));
        changed = true;
        for (const DefinitionRow& d : rows) {
            log(table, kBlank, d.field, QStringLiteral("Added Field."));
            rt::db::Field f = td.createField(d.field, FieldType(d.type), d.size);
            if (d.type == int(FieldType::Text)) f.setAllowZeroLength(true);
            td.fields().append(f);
        }
        inOneChange([&] { target_.tableDefs().append(td); }, table);
    } catch (const Error& e) {
        fail(QStringLiteral("AddNewTable"), e);
    }
}

void DefinitionUpdate::ModifyTable(const QString& table, const QList<DefinitionRow>& rows)
{
    try {
        TableDef td = target_.tableDefs().item(table.trimmed());
        for (const DefinitionRow& d : rows) {
            if (!continue_ || !process) return;
            const bool known = std::any_of(oldDefs_.begin(), oldDefs_.end(), [&](const DefinitionRow& o) {
                return same(o.table, table) && same(o.field, d.field);
            });
            if (!known) {
                log(table, kBlank, d.field, QStringLiteral("Added New Field"));
                rt::db::Field f = td.createField(d.field, FieldType(d.type), d.size);
                if (d.type == int(FieldType::Text)) f.setAllowZeroLength(true);
                inOneChange([&] { td.fields().append(f); }, table, kBlank, d.field);
                changed = true;
                continue;
            }
            rt::db::Field f = td.fields().item(d.field);
            const FieldType type = f.type();
            const int size = f.size();
            if (int(type) != d.type)
                ConvertFieldType(td, d, type, size);
            else if (size != d.size)
                ChangeFieldSize(td, d, size);
            else if (d.type == int(FieldType::Text) && !f.allowZeroLength())
                f.setAllowZeroLength(true);
        }
    } catch (const Error& e) {
        fail(QStringLiteral("ModifyTable"), e);
    }
}

bool DefinitionUpdate::changeKeepingIndexes(TableDef& td, const DefinitionRow& def, const std::function<void()>& change)
{
    // The table keeps its indexes through the change: the engine carries them over the new
    // values, and a unique one that the new values break undoes the whole change.
    try {
        inOneChange(change, td.name(), kBlank, def.field);
        return true;
    } catch (const Error& e) {
        if (e.number != errc::Duplicate) throw;
        success = false;
        log(td.name(), kBlank, def.field, QStringLiteral("Duplicate Keys. Field Not Changed."));
        return false;
    }
}

void DefinitionUpdate::dropIndexes(TableDef& td)
{
    rt::db::Indexes ixs = td.indexes();
    while (ixs.count() > 0) ixs.remove(ixs.item(0).name());
}

void DefinitionUpdate::ChangeFieldSize(TableDef& td, const DefinitionRow& def, int oldSize)
{
    try {
        if (host_.showRows) host_.showRows(td.recordCount());
        const FieldType type = FieldType(def.type);
        const Value blank = DefaultOf(type, oldSize);
        const int size = def.size;
        // A Null comes back as the blanks it reads as; a text is cut to the new size. The indexes
        // follow the new values inside the change.
        const bool made = changeKeepingIndexes(td, def, [&] {
            td.fields().item(def.field).changeType(type, size, [&](const Value& v) {
                const Value in = v.isNull() ? blank : v;
                if (type == FieldType::Text && size > 0) return Value(rt::db::leftCharacters(in.toString(), size));
                return in;
            });
            if (type == FieldType::Text) td.fields().item(def.field).setAllowZeroLength(true);
        });
        if (made) {
            log(td.name(), kBlank, def.field,
                QStringLiteral("Changed Field Size. ") +
                    (oldSize > def.size ? QStringLiteral("Some Data may be lost.") : kBlank));
            changed = true;
        }
    } catch (const Error& e) {
        fail(QStringLiteral("ChangeFieldSize"), e);
    }
    if (host_.showRows) host_.showRows(-1);
}

void DefinitionUpdate::ConvertFieldType(TableDef& td, const DefinitionRow& def, FieldType oldType, int oldSize)
{
    const FieldType newType = FieldType(def.type);
    const Value oldDefault = DefaultOf(oldType, oldSize);
    const Value newDefault = DefaultOf(newType, def.size);
    bool warnAgain = true;
    bool fieldLost = false;
    // The values lost that the user let go, each as often as asked: while warnings are on, a value
    // the change loses must be one of them.
    QHash<QString, int> letGo;
    try {
        const QString table = td.name();
        if (host_.showRows) host_.showRows(td.recordCount());
        // Every row is converted once before anything changes, so the questions come first and a
        // No, a stop or a failure leaves the field as it was.
        Recordset rs = target_.openRecordset(table);
        rt::db::Field field = rs[def.field];
        for (bool any = rs.recordCount() > 0; any && !rs.eof(); rs.moveNext()) {
            const Value v = field.value();
            const Value in = v.isNull() ? oldDefault : v;
            const Converted c = ConvertValue(in, oldType, newType, def.size);
            if (c.lost) {
                fieldLost = true;
                if (warnAgain) {
                    ++letGo[in.toString()];
                    const int yes = rt::ui::MsgBox(
                        QStringLiteral("Unable to Convert Data in Field: ") + def.field.trimmed() +
                            QStringLiteral(" located in Table: ") + table.trimmed() +
                            QStringLiteral("\r\nDATA IN THIS FIELD WILL BE LOST.\r\n\r\nOK to Continue?"),
                        rt::ui::vbYesNo | rt::ui::vbQuestion, QStringLiteral("Data Will Be Lost"));
                    if (yes == rt::ui::vbNo) {
                        continue_ = false;
                        process = false;
                        break;
                    }
                    if (rt::ui::MsgBox(QStringLiteral("Warn Again if Unable to Convert Data?"),
                                       rt::ui::vbYesNo | rt::ui::vbQuestion,
                                       QStringLiteral("Continue Warning?")) == rt::ui::vbNo)
                        warnAgain = false;
                }
            }
            if (host_.yield) host_.yield();
            if (!continue_) break;
        }
        rs.close();
        if (continue_ && process) {
            // The rows as they stand inside the change: one another user changed since the
            // questions may lose a value nobody let go.
            bool made = false;
            try {
                made = changeKeepingIndexes(td, def, [&] {
                    QHash<QString, int> unmet = letGo;
                    td.fields().item(def.field).changeType(newType, def.size, [&](const Value& v) {
                        const Value in = v.isNull() ? oldDefault : v;
                        const Converted c = ConvertValue(in, oldType, newType, def.size);
                        if (c.lost) {
                            fieldLost = true;
                            if (warnAgain && --unmet[in.toString()] < 0) throw UnaskedLoss{};
                        }
                        return c.value.isNull() ? newDefault : c.value;
                    });
                    if (newType == FieldType::Text || newType == FieldType::Memo)
                        td.fields().item(def.field).setAllowZeroLength(true);
                });
            } catch (const UnaskedLoss&) {
                success = false;
                log(table, kBlank, def.field, QStringLiteral("Data Changed During Conversion. Field Not Changed."));
            }
            if (made) {
                log(table, kBlank, def.field,
                    QStringLiteral("Changed Field Type. ") + (fieldLost ? QStringLiteral("DATA MAY BE LOST") : kBlank));
                changed = true;
            }
        }
    } catch (const Error& e) {
        fail(QStringLiteral("ConvertFieldType"), e);
    }
    if (host_.showRows) host_.showRows(-1);
}

// ---------------------------------------------------------------- indexes and removals

void DefinitionUpdate::buildIndex(TableDef& td, const IndexRow& ix, bool replace)
{
    for (const QString& key : ix.keys) log(ix.table, ix.name, key, QStringLiteral("Added Field to Index Key."));
    rt::db::Index index = td.createIndex(ix.name);
    for (const QString& key : ix.keys) index.fields().append(index.createField(key));
    index.setUnique(ix.unique);
    changed = true;
    try {
        inOneChange(
            [&] {
                if (replace && td.indexes().contains(ix.name)) td.indexes().remove(ix.name);
                td.indexes().append(index);
            },
            ix.table, ix.name);
    } catch (const Error& e) {
        if (e.number != errc::Duplicate) throw;
        // Rows that break a unique key: the index stays as it was.
        success = false;
        log(ix.table, ix.name, kBlank, QStringLiteral("Duplicate Keys. Index Not Changed."));
    }
}

void DefinitionUpdate::UpdateIndexDefs()
{
    try {
        // Removal of the tables and fields that are no longer defined.
        for (int i = 0; i < oldDefs_.size();) {
            const QString table = oldDefs_[i].table;
            int next = i;
            while (next < oldDefs_.size() && same(oldDefs_[next].table, table)) ++next;
            if (!definedTable(table)) {
                inOneChange([&] { target_.tableDefs().remove(table); }, table);
                log(table, kBlank, kBlank, QStringLiteral("Table: ") + table + QStringLiteral(" Removed."));
                changed = true;
                if (host_.yield) host_.yield();
                if (!continue_) return;
            } else {
                for (int f = i; f < next; ++f) {
                    const QString field = oldDefs_[f].field;
                    if (field.trimmed().isEmpty() || definedField(table, field)) continue;
                    TableDef td = target_.tableDefs().item(table);
                    inOneChange(
                        [&] {
                            dropIndexes(td);
                            td.fields().remove(field);
                        },
                        table, kBlank, field);
                    log(table, kBlank, field, QStringLiteral("Removed Old Field."));
                    changed = true;
                }
            }
            i = next;
        }
        // Indexes created or rebuilt to their definitions.
        for (const IndexRow& ix : indexDefs_) {
            const auto sameIndex = [&](const IndexRow& o) { return same(o.table, ix.table) && same(o.name, ix.name); };
            const auto old = std::find_if(oldIndexes_.begin(), oldIndexes_.end(), sameIndex);
            const std::optional<TableDef> live = liveTable(ix.table);
            const bool upToDate = old != oldIndexes_.end() && same(old->keyString, ix.keyString) &&
                                  old->unique == ix.unique;
            const bool present = live && live->indexes().contains(ix.name);
            if (upToDate && (present || !live)) continue;
            const bool rekeyed = old != oldIndexes_.end() && !upToDate;
            log(ix.table, ix.name, kBlank,
                rekeyed ? QStringLiteral("Changed Index Keys.") : QStringLiteral("Created New Index."));
            TableDef td = live ? *live : target_.tableDefs().item(ix.table);
            buildIndex(td, ix, rekeyed);
        }
        // Indexes no longer defined.
        for (const IndexRow& o : oldIndexes_) {
            const bool defined = std::any_of(indexDefs_.begin(), indexDefs_.end(), [&](const IndexRow& ix) {
                return same(ix.table, o.table) && same(ix.name, o.name);
            });
            if (defined) continue;
            std::optional<TableDef> live = liveTable(o.table);
            if (!live || !live->indexes().contains(o.name)) continue;
            inOneChange([&] { live->indexes().remove(o.name); }, o.table, o.name);
            log(o.table, o.name, kBlank, QStringLiteral("Index Removed."));
            changed = true;
        }
    } catch (const Error& e) {
        fail(QStringLiteral("UpdateIndexDefs"), e);
    }
}

void DefinitionUpdate::UpdateOPOS()
{
    QString table;
    try {
        for (int i = 0; i < defs_.size() && continue_;) {
            table = defs_[i].table.trimmed();
            if (host_.showTable) host_.showTable(table);
            TableDef td = target_.tableDefs().item(table);
            rt::db::Fields fs = td.fields();
            for (; i < defs_.size() && same(defs_[i].table, table); ++i) {
                rt::db::Field f = fs.item(defs_[i].field);
                // OPOS counts from 1, the engine's positions from 0.
                if (f.ordinalPosition() != defs_[i].opos - 1) f.setOrdinalPosition(defs_[i].opos - 1);
            }
            if (host_.yield) host_.yield();
        }
    } catch (const Error& e) {
        if (rt::db::lockedByOthers(e)) logLocked(table, QString(), QString());
        fail(QStringLiteral("UpdateOPOS Table: ") + table, e);
    }
}

}   // namespace rt::dbu
