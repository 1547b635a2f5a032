#pragma once
// The rate of a subcategory and rate code in force on a usage line's date, by which every report
// prices usage: the hourly rate (in-house or client) and the period rates of the second billing
// method. The current rates of SCRATES apply unless a dated copy in SCRDETAIL starting on or
// before the date overrides them (the latest such copy wins).
//
// The caller opens "CVLRGT.mdb" and passes its table recordsets on SUBCATS, SCRATES and SCRDETAIL;
// each call sets their indexes (SCTAG, SCRATES, SCRDETAIL) and moves their current rows, reading
// under one read lock when the three are of one workspace and no transaction is open.
// When the subcategory or its rate row is missing and `quiet` is off, the user is asked whether to
// quit processing ("Invalid Subcategory Code Tag" or "Cannot Find Rate", Yes/No); the answer comes
// back only in the result. Engine failures reach the caller as rt::db::Error.

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>

// Results besides a rate (a stored rate is never negative).
inline constexpr double kRateQuit = -1.11;         // the user answered Yes to "Quit Processing?"
inline constexpr double kRateGoOn = -2.22;         // the hourly lookup, answered No
inline constexpr float kPeriodRateQuit = -1.11f;   // the period lookup, answered Yes (No gives 0)

// The hourly rate: IHWORKING when `inHouse`, else HOURLY, widened from Single. `date` is the
// line's sortable date ("yyyymmdd"). Missing subcategory or rate: 0 when quiet, else kRateQuit or
// kRateGoOn.
double cvlRGTFindHourlyRate(rt::db::Recordset& subcats, rt::db::Recordset& scrates, rt::db::Recordset& scrdetail,
                            std::int16_t scTag, const QString& rateCode, const QString& date, bool inHouse,
                            bool quiet);

// The period rate of `periodCode`: "12D", "12W", "12M", "24D", "24W", "24M" or "SBY" (exactly so;
// any other code rates 0 without a question). Missing subcategory or rate: 0 when quiet, else
// kPeriodRateQuit or 0.
float cvlRGTFindPeriodRate(rt::db::Recordset& subcats, rt::db::Recordset& scrates, rt::db::Recordset& scrdetail,
                           std::int16_t scTag, const QString& rateCode, const QString& date,
                           const QString& periodCode, bool quiet);
