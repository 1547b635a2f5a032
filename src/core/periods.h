#pragma once
// The period ending of a date, the one rule by which every dated row finds its period: the first
// period of PELIST whose end date (LDATE) is the date itself or one of the days after it.
//
// Quiet: no box is shown. Callers that tell the user wrap it with their own box.

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>

// The PETAG of the period that the date belongs to, trying `days` dates in all (the date and the
// days - 1 calendar days after it; usually 7, the date-range reports 14); 0 when the date is
// blank or no date, or none of those days ends a period. Sets `pelist` to its index "PELIST" and
// leaves it where the last seek stood. An engine failure reaches the caller as rt::db::Error.
std::int16_t cvlPeriodOfDate(rt::db::Recordset& pelist, const QString& date, int days = 7);
