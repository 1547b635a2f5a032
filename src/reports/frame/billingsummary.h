#pragma once
// The summary sheet by cost-code levels: usage lines of one company and job priced into the
// per-user work table RGTIJC1BUF, then summed and printed by one, two or three cost-code levels
// (groups A, B, C chosen per level), optionally also written as a workbook. The summary windows by
// period endings and by date range run it; a report that fills RGTIJC1BUF its own way (the
// internal cost report) can print through print() alone.
//
// The two windows' sheets differ only in the switches of Variant. Everything the run needs comes
// in through Sources (the caller's open table recordsets, kept by the caller) and Selection; the
// run shows its own boxes (rate questions, a work table that cannot be emptied, a workbook that
// cannot be written) and lets engine failures reach the caller as rt::db::Error.
//
// Arithmetic: rates and hours are Single; an hourly amount is Round(hours x rate, 2) of the
// single-precision product; rounding takes halves to the even digit; amount sums are Currency.

#include "platform/db/engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace rt::report {
class ReportControl;
}
namespace rt::workbook {
class Workbook;
class Worksheet;
}   // namespace rt::workbook

namespace rt::reports {

// ---- pricing -----------------------------------------------------------------------------------

// Round(hours x rate, 2), the product formed in single precision.
double priceByHours(float hours, float rate);

// The seven tier rates of a line (12-hour daily, weekly, monthly; 24-hour the same; standby).
struct TierRates {
    float rate12D = 0, rate12W = 0, rate12M = 0, rate24D = 0, rate24W = 0, rate24M = 0, standby = 0;
};

// Rate method 2: the tier is chosen by the equipment's day count `tierDays` (daily up to 5, weekly
// up to 25, monthly from 26; standby at any count) of the shift code ("SS", "DS", "SB", exactly
// so); the line is priced at that tier for its own days `lineDays`. `lineRate` gets the tier rate
// applied (0 for another shift code). Weekly and monthly amounts are rate / 7.0 (30.4167) x days
// in double precision; daily and standby products are single precision.
double PriceByDayTiers(const QString& shiftCode, int tierDays, float lineDays, const TierRates& rates,
                       float& lineRate);

// A day count after adding a line's days: rounded to a whole number, halves to the even number.
int addToDayCount(int count, float days);

// ---- the run -----------------------------------------------------------------------------------

// The differences between the sheets of the two windows.
struct Variant {
    bool dateRange = false;        // the date-range sheet: hour sums in Currency, descriptions as
                                   // looked up (never trimmed), subtotal label without the final colon,
                                   // a progress step per printed line, quantity headed "Hours"
    bool rawDataDump = false;      // period endings only: every lowest-level group with all codes,
                                   // landscape cells, no subtotals or totals
    bool inHouse = false;          // usage sheet: in-house rates
    bool useMethod2 = false;       // period endings only: the job is priced by day tiers ("Days")
    bool createWorkbook = false;   // period endings only
    bool internalCost = false;     // period endings only: the internal cost report by cost codes. Every
                                   // line at its in-house rate (IHWORKING), non-reimbursable codes
                                   // included; titled "Equipment Job Cost by"; landscape pages ending at
                                   // 10720 twips, one level 1200 twips in with 4600-twip descriptions,
                                   // two and three levels at the margin with 3800; the workbook has the
                                   // group names in its head row and the codes in the first columns, its
                                   // head written with the first heading, and a stopped run saves none
};

// The caller's open table recordsets. The run sets their indexes and moves them.
struct Sources {
    // The workspaces of the databases below; the run reads and writes in batches of one
    // transaction each, ended before every yield. A workspace not given takes part in none.
    rt::db::Workspace userWorkspace, rgtWorkspace, mainWorkspace;
    rt::db::Database user;   // "CVLUSER.mdb": RGTIJC1BUF and RGTNOOFDAYS are opened afresh from it
    QString userFolder;                                      // folder of "CVLUSER.mdb" (emptying the work tables)
    rt::db::Recordset ETLIST, SUBCATS, SCRATES, SCRDETAIL;   // "CVLRGT.mdb"
    rt::db::Recordset CCALIST, CCBLIST, CCCLIST;             // "MAIN.mdb"
};

struct Selection {
    std::int16_t cono = 0;
    QString jobNo;                 // as stored
    std::int16_t firstPETag = 0;   // period-ending tags walked, both included
    std::int16_t lastPETag = 0;
    QString beginKey, endKey;   // date range only: usage dates yyyymmdd kept, both included
    std::array<QString, 3> groups{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};   // "A", "B", "C", " "
    std::array<QString, 3> groupNames;   // the job's names of groups A, B, C, untrimmed
    // Title block
    QString coName, jobName;
    QString periodLine;     // the fourth title line
    QString workbookPath;   // the workbook's name in the user folder (saved as .xlsx)
};

class CostCodeSummary {
public:
    // `step` steps the window's progress bar; `yield` lets the window system work and answers
    // false once the user asked to stop. The run yields after every 256 usage lines or buffer
    // rows (and after each period ending and page), and before every question it asks.
    CostCodeSummary(rt::report::ReportControl& vsp, std::function<void()> step, std::function<bool()> yield);
    ~CostCodeSummary();

    // Titles and level names, the level count; empties the work tables and fills RGTIJC1BUF
    // (steps 2 to 9); with a workbook, opens it and writes its head once the tables are empty;
    // then prints while the run goes on. False when the run was stopped (by the user, by a rate
    // question or by a work table that could not be emptied); the document is then still to be
    // ended as stopped. The caller has started the document.
    bool run(Sources& sources, const Selection& selection, const Variant& variant);

    // Prints the sheet from RGTIJC1BUF as it stands (opened on its index from its first row),
    // with the level names, title and layout of `selection` and `variant`. False when stopped.
    bool print(Sources& sources, const Selection& selection, const Variant& variant);

    // Saves and drops the workbook opened by run(), whether or not the run was stopped. A
    // workbook that cannot be written is told in a box. True when none was open or it was saved.
    bool finishWorkbook();

    int levelCount() const { return levelCount_; }
    const QString& sheetTitle() const { return sheetTitle_; }
    QString savedWorkbook() const;
    // The worksheet being written (null when none); for tests and the callers' own rows.
    rt::workbook::Worksheet* worksheet() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    int levelCount_ = 0;
    QString sheetTitle_;
};

}   // namespace rt::reports
