#pragma once
// The rule by which dated rate rows override a code's rates: start from the master row, then visit
// every history row of the code in the order of the history index and let each row dated on or
// before the work date replace the whole rate set. The last one visited wins, so an index that
// orders a code's rows by LDATE makes the latest row in force on the date win.
//
// Dates are sortable texts ("yyyymmdd") compared character by character; a history row whose
// LDATE is Null reads as blanks and so applies on every date. Engine failures reach the caller as
// rt::db::Error; qvSeek and qvInbounds show their own boxes.

#include "platform/db/engine.h"

#include "core/qvfunctions.h"   // cvlUseIndex

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Makes `indexName` the current index of `history`, finds the first row whose `codeField` equals
// `code`, and calls `apply` on each row of that code whose LDATE is on or before `date`, in index
// order. Leaves the recordset after the code's last row.
void cvlApplyDatedRows(rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                       const rt::db::Value& code, const QString& date, const std::function<void()>& apply);

// Makes `indexName` the current index of `history`, finds the first row whose `codeField` equals
// `code`, and calls `visit` with the LDATE text of each row of that code, in index order.
void cvlVisitCodeRows(rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                      const rt::db::Value& code, const std::function<void(const QString& ldate)>& visit);

// Every dated row of `code`, in index order, as its LDATE text and read(history): what a caller
// keeps to apply the date rule again on other dates without reading the rows again.
template <class Rates, class Read>
std::vector<std::pair<QString, Rates>> cvlReadDatedRows(rt::db::Recordset& history, const QString& indexName,
                                                        const QString& codeField, const rt::db::Value& code, Read read)
{
    std::vector<std::pair<QString, Rates>> rows;
    cvlVisitCodeRows(history, indexName, codeField, code,
                     [&](const QString& ldate) { rows.emplace_back(ldate, read(history)); });
    return rows;
}

// The rates in force on `date` by the kept rows of cvlReadDatedRows: the same rule as
// cvlRatesInForce.
template <class Rates>
Rates cvlRatesOnDate(Rates master, const std::vector<std::pair<QString, Rates>>& rows, const QString& date)
{
    for (const auto& [ldate, rates] : rows)
        if (ldate.compare(date) <= 0) master = rates;
    return master;
}

// The rates in force on `date`: `master`, replaced by read(history) for every dated row of `code`
// that applies (see cvlApplyDatedRows).
template <class Rates, class Read>
Rates cvlRatesInForce(Rates master, rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                      const rt::db::Value& code, const QString& date, Read read)
{
    cvlApplyDatedRows(history, indexName, codeField, code, date, [&] { master = read(history); });
    return master;
}
