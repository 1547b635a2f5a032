#pragma once
// The fully burdened cost of one labor line: the wages of its straight-time, overtime (1.5 times)
// and double-time (2 times) hours at the line's pay rate, plus the union and benefit burden of its
// position and class (CWLCalcUnionCost), the workers' compensation and general liability of its
// compensation code (CWLCalcWCCost), and the job's tax cost as a percentage of the wages.
//
// Contract:
// - The caller keeps the tables open; the routines set their indexes and move their rows, and
//   write nothing. Engine failures reach the caller as rt::db::Error.
// - Missing data is warned about through the box seam and counted as 0: a missing job cost
//   constant (the job's own TAXCOST stands in), a class code of 0 (its box every time), a missing
//   position code or compensation code. Each of the three switchable warnings asks "Warn Again";
//   a No turns its switch in `BurdenWarnings` off. The caller keeps one BurdenWarnings for as long
//   as one run should stay silenced (a print window: from load to unload).
// - Wages are rounded to `decimals` places, halves to even. With BurdenMoney::Double the tax cost
//   and the totals are not rounded (the printed repair orders); with BurdenMoney::Currency the
//   tax cost is kept to four decimals (halves to even) and the line's costs are added in
//   four-decimal fixed point (the work-order estimates).

#include "equipment/laborcost.h"
#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace rt::equipment {

struct BurdenWarnings {
    bool jobCost = true;        // warn when a job cost constant is missing
    bool positionCode = true;   // warn when a position code is missing
    bool workersComp = true;    // warn when a workers' compensation code is missing
};

// The tables of "MAIN.mdb" the two cost routines read (CCLIST is handed on unread).
struct BurdenTables {
    rt::db::Recordset& PCLIST;
    rt::db::Recordset& CCUNION;
    rt::db::Recordset& TIMECODES;
    rt::db::Recordset& WCLIST;
    rt::db::Recordset& WCRATES;
    rt::db::Recordset& CCLIST;
};

// What one labor line carries for its burden.
struct BurdenLine {
    std::int16_t PCTAG = 0;
    std::int16_t CCTAG = 0;   // 0: the line has no class code
    std::int16_t WCTAG = 0;
    std::int32_t TCTAG = 0;   // named in the warnings
    float PAYRATE = 0;
    float st = 0, OT = 0, DT = 0;
    QString LDATE;                            // yyyymmdd
    QString TIMECODE = QStringLiteral(" ");   // the time card's code; blank: both benefit parts apply
};

// How the tax cost and the sums of a line are kept.
enum class BurdenMoney { Double,
                         Currency };

struct LaborBurden {
    float hours = 0;   // st + OT + DT
    double wages = 0;
    double unionCost = 0;
    double insuranceCost = 0;
    double taxCost = 0;
    double otherCost = 0;   // union + insurance + tax
    double lineTotal = 0;   // wages + union + insurance + tax
};

// The tax cost percentage of company `cono`, job `jobNo` and period ending `peTag`: TAXCOST of its
// JCLIST row (index JCLIST), else the job's TAXCOST in JOBLIST (index JOBLIST), else 0, with the
// "Missing Job Cost Constant" warning while its switch is on.
double FindJobCostConstant(rt::db::Recordset& JCLIST, rt::db::Recordset& JOBLIST, std::int16_t cono,
                           const QString& jobNo, std::int16_t peTag, BurdenWarnings& warnings);
// TAXCOST of the job's JOBLIST row (index JOBLIST), 0 when the job has none.
double JobTaxCost(rt::db::Recordset& JOBLIST, std::int16_t cono, const QString& jobNo);

// The tax cost percentage of company `cono`, job `jobNo` and period ending `peTag`: TAXCOST of its
// JCLIST row (index JCLIST), else `defaultTax` (the job's, read once per run by JobTaxCost, or
// the report's own default), with the same warning while its switch is on. With `cache`, a row read
// (or found missing) once is not sought again; the warning still follows its switch.
double FindJobCostConstant(rt::db::Recordset& JCLIST, std::int16_t cono, const QString& jobNo, std::int16_t peTag,
                           double defaultTax, BurdenWarnings& warnings, BurdenCache* cache = nullptr);

// The burden of one line with the tax cost percentage `taxCost`; with `cache`, the codes and rate
// rows read for earlier lines are not read again (the boxes show as without it).
LaborBurden CalcLaborBurden(BurdenTables& tables, const BurdenLine& line, double taxCost, BurdenWarnings& warnings,
                            int decimals = 2, BurdenMoney money = BurdenMoney::Double, BurdenCache* cache = nullptr);

// The costing state a report keeps across the time items of one run: the warn-again switches (set
// by the report at the start of each run), the default tax cost percentage that stands in for a
// missing job cost constant (0 unless the report sets one), the tax cost percentage of the item
// in hand, its burden, and the running totals of cost and hours. A report that costs one time
// card at a time sets laborTotal to 0 before it and rounds what it takes as it needs; a report
// that lets the total run over several items reads it at the end. Costs stay doubles, unrounded
// past the wages. A report that costs many cards of the same employees and jobs asks keepLookups:
// from then on each run reads a code, rate row or job cost constant once and keeps it until the
// next startRun; the results and the boxes are the same as without it.
struct TimeItemCosting {
    BurdenWarnings warnings;
    double defaultTax = 0;
    double taxPercent = 0;
    LaborBurden item;
    double laborTotal = 0;
    float hoursTotal = 0;

    // Starts a run: the three switches to `warn`, the totals to 0, the kept lookups forgotten.
    void startRun(bool warn);
    // Keeps what the costing reads for the rest of each run (see above).
    void keepLookups()
    {
        if (!lookups) lookups = std::make_unique<BurdenCache>();
    }

    std::unique_ptr<BurdenCache> lookups;   // none: every item reads its codes again
    // FindJobTaxCost: the tax cost percentage of the item's company, job and period ending.
    void findJobTaxCost(rt::db::Recordset& JCLIST, std::int16_t cono, const QString& jobNo, std::int16_t peTag);
    // CalcTimeItemCost: costs the item at the tax cost percentage found last and adds its cost
    // and hours to the totals. Answers the item's cost.
    double calcTimeItemCost(BurdenTables& tables, const BurdenLine& line);
};

}   // namespace rt::equipment
