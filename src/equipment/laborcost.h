#pragma once
// The cost of one payroll time-card line of repair-order or work-order labour: its union and
// benefit burden, its workers' compensation and general liability cost, and the pay rate of its
// class code on the work date. They read the labour module's rate tables of "MAIN.mdb" through the
// caller's table recordsets, whose indexes they set and whose rows they move; they write nothing.
//
// The master row of a code (PCLIST, WCLIST, CCLIST) gives its rates; its dated rows (CCUNION,
// WCRATES, CCRATES) dated on or before the work date replace them, the latest winning.
// Amounts: products of Single values are taken in single precision, products with money or a
// percentage in double; each term is rounded to cents (halves to even) and added to a Currency
// total. Engine failures reach the caller as rt::db::Error.

#include "platform/db/engine.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The result of the two burden routines when their master code (position code, workers'
// compensation code) does not exist; the caller warns and counts the cost as 0.
inline constexpr rt::db::Currency kBurdenCodeMissing{-9999900};   // -999.99

struct CWLUnionRates {
    float benHr, benGr, k401Hr, k401Gr;
};
struct CWLWCRates {
    float perHr, perGr, genLib;
};

// What the burden routines have read, kept for the rest of one run by a caller that asks for it,
// each under exactly the key its seek uses; a code that was not found is kept as not found, so
// its box still shows every time. The dated rows are kept whole and the date rule applied to them
// anew for each line.
struct BurdenCache {
    std::map<QString, std::optional<std::pair<bool, bool>>> timeCodes;                  // CalcBENEFITS, CALC401K
    std::map<std::int16_t, std::optional<CWLUnionRates>> positionCodes;                 // PCLIST by PCTAG
    std::map<std::int16_t, std::vector<std::pair<QString, CWLUnionRates>>> unionRows;   // CCUNION by CCTAG
    std::map<std::int16_t, std::optional<CWLWCRates>> compCodes;                        // WCLIST by WCTAG
    std::map<std::int16_t, std::vector<std::pair<QString, CWLWCRates>>> compRows;       // WCRATES by WCTAG
    // JCLIST TAXCOST: every time card asks, hashed rather than ordered by its text
    struct JobKey {
        std::int16_t cono;
        QString jobNo;
        std::int16_t peTag;
        bool operator==(const JobKey&) const = default;
        friend size_t qHash(const JobKey& k, size_t seed = 0) { return qHashMulti(seed, k.cono, k.jobNo, k.peTag); }
    };
    QHash<JobKey, std::optional<double>> jobCosts;
    void clear() { *this = BurdenCache{}; }
};

// Union burden: benefits (BENHR per hour, BENGR per cent of `benefitGross`) and 401K (FOUR01KHR
// per hour, FOUR01KGR per cent of `k401Gross`), each group only when the time code's
// CalcBENEFITS / CALC401K say so. A blank time code applies both; one missing from TIMECODES shows
// "Cannot Find Timecode" and applies both. `date` is the sortable work date. With `cache`, what was
// read once is not read again.
rt::db::Currency CWLCalcUnionCost(rt::db::Recordset& pclist, rt::db::Recordset& ccunion, rt::db::Recordset& timecodes,
                                  std::int16_t pcTag, std::int16_t ccTag, rt::db::Currency benefitGross,
                                  rt::db::Currency k401Gross, float hours, const QString& date,
                                  const QString& timeCode, BurdenCache* cache = nullptr);

// Workers' compensation (PERHR per hour, PERGR per cent of straight-time wages) and general
// liability (GENLIB per cent of gross wages, overtime at 1.5 and double time at 2 times the pay
// rate), plus both percentages of `additionalGross`. `cclist` and `ccTag` are accepted for the
// callers' sake and not read.
rt::db::Currency CWLCalcWCCost(rt::db::Recordset& wclist, rt::db::Recordset& wcrates, rt::db::Recordset& cclist,
                               std::int16_t wcTag, std::int16_t ccTag, float payRate, float straightHours,
                               float overtimeHours, float doubleHours, const QString& date,
                               rt::db::Currency additionalGross, BurdenCache* cache = nullptr);

// The class code's PAYRATE on the work date. A class code missing from CCLIST shows "Cannot Find
// Pay Rate" naming it and the time-card item (and, with `tessmont`, that Tessmont may need to be
// synchronized) and answers 0.
double cvlFindPAYRATE(rt::db::Recordset& cclist, rt::db::Recordset& ccrates, std::int16_t ccTag, const QString& date,
                      std::int32_t timeCardItem, bool tessmont);
