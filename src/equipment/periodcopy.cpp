#include "periodcopy.h"

#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "core/readscope.h"

#include <QList>
#include <QVector>

#include <utility>

using rt::db::Database;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

const QString kUsageIndex = QStringLiteral("ETLIST");
const QString kPeriodField = QStringLiteral("PETAG");

bool isUsageTable(const QString& name) { return name.left(6).compare(kUsageIndex, Qt::CaseInsensitive) == 0; }

// The position of the field of trimmed name `name` among `fields`, -1 when there is none.
int partnerOf(const rt::db::Fields& fields, const QString& name)
{
    for (int i = 0; i < fields.count(); ++i)
        if (fields.item(i).name().trimmed() == name) return i;
    return -1;
}

[[noreturn]] void definitionError(const QString& what)
{
    throw Error(rt::db::errc::ItemNotFound, what);
}

struct Walk {
    bool byIndex = false;   // by the period index: the walk ends at the first row of another period
    bool any = false;       // the recordset stands on a row
};

// Positions `rs` on the first row of its walk: the period's first usage line through the index
// "ETLIST" (first key PETAG) when the table has it, else the first row in stored order.
Walk startWalk(Recordset& rs, bool usage, std::int16_t peTag)
{
    if (usage && rs.fields().contains(kPeriodField)) {
        bool indexed = true;
        try {
            rs.setIndex(kUsageIndex);
        } catch (const Error&) {
            indexed = false;
        }
        if (indexed) {
            rs.seek(QStringLiteral("="), {Value::integer(peTag)});
            return {true, !rs.noMatch()};
        }
    }
    rs.setIndex(QString());
    if (rs.bof() && rs.eof()) return {false, false};
    rs.moveFirst();
    return {false, true};
}

bool ofPeriod(Recordset& rs, std::int16_t peTag) { return qvNullValue(rs[kPeriodField]).toInteger() == peTag; }

// Removes the target's rows: of the period for a usage table of the module database, else all.
void emptyTarget(Recordset& target, bool periodOnly, std::int16_t peTag)
{
    if (!periodOnly) {
        target.removeAll();
        return;
    }
    const Walk walk = startWalk(target, true, peTag);
    if (!walk.any) return;
    while (!target.eof()) {
        if (!ofPeriod(target, peTag)) {
            if (walk.byIndex) break;
        } else {
            target.remove();
        }
        target.moveNext();
    }
}

// Copies the rows of the walk inside the storage in one write, as the walk row by row writes them
// (target field t takes source field s, a Null as qvNullValue gives it): answers the rows copied,
// or -1, having written nothing, where a value would need converting.
std::int64_t copyInside(Recordset& source, Recordset& target, const QList<std::pair<int, int>>& map, bool usage,
                        std::int16_t peTag)
{
    const rt::db::Fields sf = source.fields();
    const int count = target.fields().count();
    QVector<int> fields(count, -1);
    QVector<Value> nullAs(count);
    for (const auto& [t, s] : map) {
        fields[t] = s;
        const rt::db::Field f = sf.item(s);
        nullAs[t] = qvNullDefault(f.type(), f.size());
    }
    QVector<Value> equal;
    if (usage) {
        // the period's lines through the period index, as the walk finds them
        if (!sf.contains(kPeriodField)) return -1;
        try {
            source.setIndex(kUsageIndex);
        } catch (const Error&) {
            return -1;
        }
        equal = {Value::integer(peTag)};
    } else {
        source.setIndex(QString());
    }
    return target.addCopies(source, fields, nullAs, equal);
}

bool copyTable(const Database& from, const Database& to, const QString& table, bool fill, std::int16_t peTag,
               const PeriodCopyEvents& events)
{
    const bool usage = isUsageTable(table);
    Recordset source = from.openRecordset(table);
    Recordset target = to.openRecordset(table);
    const bool loadUsage = usage && !fill;
    if (events.step)
        events.step(table, loadUsage ? QStringLiteral(" - Deleting Records for PE...")
                                     : QStringLiteral(" - Deleting Records..."));
    if (events.count) events.count((fill ? source : target).recordCount());
    // The fill empties the download table whole; the load keeps the other periods' usage lines.
    emptyTarget(target, loadUsage, peTag);
    if (events.step) events.step(table, QStringLiteral(" - Adding New Records..."));

    // Target field i takes source field map[i]; fields without a partner keep their default.
    const rt::db::Fields tf = target.fields();
    const rt::db::Fields sf = source.fields();
    QList<std::pair<int, int>> map;
    for (int i = 0; i < tf.count(); ++i) {
        const int j = partnerOf(sf, tf.item(i).name().trimmed());
        if (j >= 0) map.append({i, j});
    }

    if (const std::int64_t copied = copyInside(source, target, map, usage, peTag); copied >= 0) {
        for (std::int64_t n = 1; n <= copied; ++n)
            if (events.row && !events.row(n)) return false;
        return true;
    }
    const Walk walk = startWalk(source, usage, peTag);
    std::int64_t number = 0;
    while (walk.any && !source.eof()) {
        const bool take = !usage || ofPeriod(source, peTag);
        if (!take && walk.byIndex) break;
        if (take) {
            target.addNew();
            for (const auto& [t, s] : std::as_const(map)) target[t].setValue(qvNullValue(source[s]));
            target.update();
        }
        ++number;
        if (events.row && !events.row(number)) return false;
        source.moveNext();
    }
    return true;
}

}   // namespace

QStringList periodCopyTables(const Database& module)
{
    QStringList out;
    const rt::db::TableDefs defs = module.tableDefs();
    for (int i = 0; i < defs.count(); ++i) {
        const QString name = defs.item(i).name().trimmed();
        if (!qvIsEngineTable(name)) out << name;
    }
    return out;
}

void checkPeriodCopy(const Database& module, const Database& download, bool fill)
{
    const rt::db::TableDefs theirs = download.tableDefs();
    const rt::db::TableDefs ours = module.tableDefs();
    for (const QString& table : periodCopyTables(module)) {
        if (!theirs.contains(table)) definitionError(QStringLiteral("RGTDL.mdb has no table ") + table);
        if (fill) continue;
        const rt::db::Fields source = theirs.item(table).fields();
        const rt::db::Fields target = ours.item(table).fields();
        for (int i = 0; i < target.count(); ++i) {
            const QString field = target.item(i).name().trimmed();
            if (partnerOf(source, field) < 0)
                definitionError(QStringLiteral("Table ") + table + QStringLiteral(" of RGTDL.mdb has no field ") + field);
        }
    }
}

bool runPeriodCopy(rt::db::Workspace ws, const Database& module, const Database& download, bool fill,
                   std::int16_t peTag, const PeriodCopyEvents& events)
{
    QStringList tables;
    {
        // the two files' definitions read under one lock each, not one for every table's
        const ReadScope reads(ws);
        checkPeriodCopy(module, download, fill);
        tables = periodCopyTables(module);
    }
    const Database& from = fill ? module : download;
    const Database& to = fill ? download : module;
    // Its caller words every failure (the run's own box), so the error goes on to it after the rollback.
    const rt::core::TellFailure toCaller{[](const rt::db::Error& e) { throw e; }};
    const auto copied = rt::core::runUtilityWrite(ws, toCaller, [&] {
        for (const QString& table : tables)
            if (!copyTable(from, to, table, fill, peTag, events)) return false;
        return true;
    });
    return copied == rt::core::WriteOutcome::Done;
}
