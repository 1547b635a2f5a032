#pragma once
// The period ending of a date, the one rule by which every dated row finds its period: the first
// period of PELIST whose end date (LDATE) is the date itself or one of the days after it.
//
// Quiet: no box is shown. Callers that tell the user wrap it with their own box.

#include "platform/db/engine.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

// The PETAG of the period that the date belongs to, trying `days` dates in all (the date and the
// days - 1 calendar days after it; usually 7, the date-range reports 14); 0 when the date is
// blank or no date, or none of those days ends a period. Sets `pelist` to its index "PELIST" and
// leaves it where the last seek stood. An engine failure reaches the caller as rt::db::Error.
std::int16_t cvlPeriodOfDate(rt::db::Recordset& pelist, const QString& date, int days = 7);

// One step of a walk that gives dated rows the tag of their period: moves `rows` on (but at the
// first step), and gives the row it reaches the tag `tagOf` answers for the row (0: none, and
// nothing is written), as one transaction of the rows' workspace. `tagOf` reads the periods
// through that same workspace, so the period it found holds when the tag lands: another user's
// change of the periods meanwhile waits for the step. `reached` sees the row first (the walk's
// captions). Answers false past the last row. Shows no box; an engine failure is thrown with
// nothing of the step written.
bool retagNextRow(rt::db::Recordset& rows, bool first, const std::function<std::int16_t(rt::db::Recordset&)>& tagOf,
                  const std::function<void(rt::db::Recordset&)>& reached, std::int16_t& tag);

// ---- the seven days of a period -----------------------------------------------------------------
// A period's seven days are its last day and the six days before it: index 0 is the earliest, 6
// the last day. Every window that shows a period day by day takes its dates and weekday names here.
struct PeriodWeek {
    QDate dates[7];   // invalid throughout when the last day was no date

    bool isValid() const { return dates[6].isValid(); }
    // "mm/dd/yyyy"; empty for an invalid week.
    QString caption(int i) const;
    // The sortable key "yyyymmdd" that usage lines carry in LDATE; empty for an invalid week.
    QString key(int i) const;
    // The weekday's English name, short ("Sat") or full ("Saturday"), whatever the machine's
    // locale; empty for an invalid week.
    QString dayName(int i, bool full = false) const;
};

// The week of the period whose last day is `lastDay`.
PeriodWeek cvlPeriodWeek(const QDate& lastDay);
