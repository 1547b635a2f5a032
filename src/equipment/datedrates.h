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

// Makes `indexName` the current index of `history`, finds the first row whose `codeField` equals
// `code`, and calls `apply` on each row of that code whose LDATE is on or before `date`, in index
// order. Leaves the recordset after the code's last row.
void cvlApplyDatedRows(rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                       const rt::db::Value& code, const QString& date, const std::function<void()>& apply);

// The rates in force on `date`: `master`, replaced by read(history) for every dated row of `code`
// that applies (see cvlApplyDatedRows).
template <class Rates, class Read>
Rates cvlRatesInForce(Rates master, rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                      const rt::db::Value& code, const QString& date, Read read)
{
    cvlApplyDatedRows(history, indexName, codeField, code, date, [&] { master = read(history); });
    return master;
}
