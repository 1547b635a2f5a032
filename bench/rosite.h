#pragma once
// The repair orders of the benchmarks that walk many of them: 500 customers ("C1" ... named
// "Customer 1" ...), 5 types ("T1" ... named "Type 1" ...) and the orders, order i (0-based) tagged
// i + 1, numbered roNo(i), with status statuses[i % 4], type i % 5 + 1 and customer i % 500 + 1,
// plus the fields each benchmark adds per order. Written through the engine into "CVLRGT.mdb",
// committed every 1,000 orders.

#include "benchsite.h"

#include "platform/db/engine.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace rtbench {

constexpr int kRoCustomers = 500;
constexpr int kRoTypes = 5;

// Order i's number: six digits, so that text order is number order.
inline QString roNo(int i) { return QString::number(100000 + i); }

using RowFields = std::vector<std::pair<const char*, rt::db::Value>>;

inline void addRow(rt::db::Recordset& rs, const RowFields& fields)
{
    rs.addNew();
    for (const auto& [name, value] : fields) rs[QLatin1String(name)].setValue(value);
    rs.update();
}

// Adds the customers, the types and `orders` orders to `rgt`, open in `ws`. `more(i, fields)`
// adds order i's own fields; `after(i)` writes what belongs to order i in other tables (its lines),
// in the same transaction.
inline void addRepairOrders(rt::db::Workspace& ws, rt::db::Database& rgt, int orders, const char* const (&statuses)[4],
                            const std::function<void(int, RowFields&)>& more,
                            const std::function<void(int)>& after = {})
{
    using rt::db::Value;
    ws.beginTrans();
    auto ro = rgt.openRecordset(QStringLiteral("RGTROLIST"));
    auto cus = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
    auto typ = rgt.openRecordset(QStringLiteral("ROTYPES"));
    for (int c = 1; c <= kRoCustomers; ++c)
        addRow(cus, RowFields{{"CUSTAG", Value::longValue(c)},
                              {"CUSNO", QStringLiteral("C%1").arg(c)},
                              {"Name", QStringLiteral("Customer %1").arg(c)}});
    for (int t = 1; t <= kRoTypes; ++t)
        addRow(typ, RowFields{{"ROTTAG", Value::longValue(t)},
                              {"ROTYPE", QStringLiteral("T%1").arg(t)},
                              {"ROTNAME", QStringLiteral("Type %1").arg(t)}});
    RowFields fields;
    for (int i = 0; i < orders; ++i) {
        fields = {{"RGTROTAG", Value::longValue(i + 1)},
                  {"RGTRONO", roNo(i)},
                  {"ROSTATUS", QString::fromLatin1(statuses[i % 4])},
                  {"ROTTAG", Value::longValue(i % kRoTypes + 1)},
                  {"CUSTAG", Value::longValue(i % kRoCustomers + 1)}};
        more(i, fields);
        addRow(ro, fields);
        if (after) after(i);
        if (i % 1000 == 999) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
}

}   // namespace rtbench
