#pragma once
// The equipment summary sheets: the usage lines of one company and job, priced per line and
// listed per piece of equipment with their category, subcategory and rate, in four forms:
//   byEquipment       every reimbursable line (group-A code) of a date range, by equipment number,
//                     at client or in-house rates, by the hour or by day tiers (work table EBSBUFFER)
//   byCodeGroup       the lines of a date range whose code of one group lies in a code range, one
//                     section per code, subtotalled by equipment or by date (EBSBUFFER)
//   byTargetList      per code of the job's target list: the lines of a range of period endings
//                     whose code of the chosen group is that code and whose three codes are all
//                     reimbursable, by equipment, at the client hourly rate (EBSBUFFER, per code)
//   byTargetAndGroup  per code of the target list: the lines of a date range whose group-A code is
//                     that code and whose group-B or group-C code lies in a code range, by code and
//                     then by equipment or by date, at the client hourly rate (EBS09BUFFER, per code)
//   usageByEquipment  every usage line of a range of period endings with its in-house hourly rate
//                     (RGTIJC1BUF), printed portrait as one quantity total per equipment, in
//                     equipment-number order, with a report total; no amounts
//   jobCostByEquipment  the same with each line priced (its hours rounded to cents first), one
//                     line per equipment with its hours and in-house amount (RGTIJC1BUF)
//   jobCostByTargetList the same per code of the target list (group-A codes equal to it, hours as
//                     stored), a section each beginning a page, with its own totals (RGTIJC1BUF, per code)
//   internalUsage     the usage of each equipment on the job within a date range, one line per run
//                     of lines at one in-house rate, with mobilize and demobilize dates, priced as
//                     it prints (no work table), portrait
//   activity          every usage line of a range of period endings (those in a cost-code filter
//                     tree when one is given), one row each by date, with a quantity total; nothing
//                     priced (RGTACTIVITYBUF), landscape
//   usageHistory      every usage line of each company and job of a list over a range of period
//                     endings at the client hourly rate, into the work copy of the history table,
//                     then printed landscape one row each and written to the export copy
//   netUsage          the same lines landscape with the client rate, internal, client and net
//                     amounts summed per usage line; lines at in-house rate 0 go on into the next rate
// Each prints into the caller's started document (landscape) and, when asked, into a workbook
// saved by finishWorkbook(). The caller keeps the recordsets open and the document; a run shows
// its own boxes (rate questions, a work table that cannot be emptied) and lets engine failures
// reach the caller as rt::db::Error.
//
// Pricing: the hourly rate, client or in-house, as of the line's date; for a day-tier job the
// tier (daily, weekly, monthly, standby) comes from the equipment's day count and the line is
// charged for its own days at that tier (PriceByDayTiers). A line whose rate is missing is priced
// at 0 when the user goes on; Yes stops the run. Amounts are rounded to cents per line and summed
// in double precision; quantities are summed in single precision.

#include "platform/db/engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace rt::report {
class ReportControl;
}

namespace rt::reports {

// The caller's open databases and table recordsets. The run sets their indexes and moves them.
struct EquipmentSources {
    rt::db::Workspace userWorkspace, rgtWorkspace, mainWorkspace;
    rt::db::Database user;   // "CVLUSER.mdb": the work table is opened afresh from it
    rt::db::Database main;   // "MAIN.mdb": CVLTLCC is opened from it
    QString userFolder;      // folder of "CVLUSER.mdb" (emptying the work table)
    rt::db::Recordset ETLIST, EQUIPMENT, CATCODES, SUBCATS, SCRATES, SCRDETAIL;   // "CVLRGT.mdb"
    rt::db::Recordset CCALIST, CCBLIST, CCCLIST;                                  // "MAIN.mdb"
};

struct EquipmentSelection {
    std::int16_t cono = 0;
    QString jobNo;                 // as stored
    std::int16_t firstPETag = 0;   // period endings walked, both included
    std::int16_t lastPETag = 0;
    QString beginKey, endKey;     // usage dates kept (yyyymmdd), both included; blank: all
    QString beginDate, endDate;   // mm/dd/yyyy for the titles and the workbook
    QString coName, jobName;
    QString periodLine;                      // the fourth title line
    QString uom = QStringLiteral("Hours");   // the quantity heading
    bool inHouse = false;                    // in-house rates
    bool dayTiers = false;                   // the job's rate method 2
    // The activity report's cost-code filter: its tag (0: none), the group letters of its levels
    // and its code and name for the heading; the tree's levels are open in the caller.
    std::int32_t filterTag = 0;
    std::array<QString, 3> filterGroups;
    QString filterCode, filterName;
    rt::db::Recordset* filterLevels[3] = {nullptr, nullptr, nullptr};
    std::array<QString, 3> groupNames;   // the column headings of the three codes
    // Code ranges and target lists
    QString group = QStringLiteral("A");   // the group of the range or of the target codes' lines
    QString groupName;                     // its name on the job
    QString groupAName;                    // the name of group A (target list by group)
    QString beginCode, endCode;            // the range, formatted as stored, both included
    bool byDate = false;                   // subtotals by date instead of by equipment
    // Workbook
    bool workbook = false;
    QString workbookPath;
};

// The usage-history export's tables: the list of pairs and the companies ("MAIN.mdb"), and the
// work and export databases, each open in its own workspace, with their file names in the user
// folder (emptying their tables).
struct HistoryTables {
    rt::db::Recordset TJLIST, COLIST;
    rt::db::Workspace workWorkspace, exportWorkspace;
    rt::db::Database work, exported;
    QString workFile, exportFile;
};

class EquipmentSheets {
public:
    // `step` steps the window's progress bar; `yield` lets the window system work and answers
    // false once the user asked to stop. The runs yield every 256 usage lines or printed rows,
    // after each period ending and section, and before every question.
    EquipmentSheets(rt::report::ReportControl& vsp, std::function<void()> step, std::function<bool()> yield);
    ~EquipmentSheets();

    // Each answers false when the run stopped (the user, a rate question, a work table that could
    // not be emptied); the document is then to be ended as stopped.
    bool byEquipment(EquipmentSources& sources, const EquipmentSelection& selection);
    bool byCodeGroup(EquipmentSources& sources, const EquipmentSelection& selection);
    bool byTargetList(EquipmentSources& sources, const EquipmentSelection& selection);
    bool byTargetAndGroup(EquipmentSources& sources, const EquipmentSelection& selection);
    bool usageByEquipment(EquipmentSources& sources, const EquipmentSelection& selection);
    bool jobCostByEquipment(EquipmentSources& sources, const EquipmentSelection& selection);
    bool jobCostByTargetList(EquipmentSources& sources, const EquipmentSelection& selection);
    bool internalUsage(EquipmentSources& sources, const EquipmentSelection& selection);
    bool netUsage(EquipmentSources& sources, const EquipmentSelection& selection);
    bool activity(EquipmentSources& sources, const EquipmentSelection& selection);
    bool usageHistory(EquipmentSources& sources, const EquipmentSelection& selection, HistoryTables& history);

    const QString& sheetTitle() const;
    // Saves and drops the workbook; a workbook that cannot be written is told in a box.
    bool finishWorkbook();
    QString savedWorkbook() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The tier name of a day-tier line: "Daily", "Weekly", "Monthly", "Standby", or " " for a shift
// code other than "SS", "DS" and "SB".
QString dayTierName(const QString& shiftCode, int dayCount);

}   // namespace rt::reports
