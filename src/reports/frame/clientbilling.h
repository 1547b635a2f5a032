#pragma once
// The billing summaries for client invoicing: usage lines of one company and job and a range of
// dates, each reimbursable in all three cost-code groups, priced at the client hourly rate of its
// subcategory and rate code on its date, in three forms:
//   invoiceCodes   the lines of one cost code of one group that the job's target list does not
//                  exclude, merged into invoice lines (EBS7BUFFER) per equipment, subcategory,
//                  line-item reference (the line's code of the target-list group), rate, vendor
//                  service number and comp type; printed and written to the invoice-line workbook
//                  of 21 fixed columns
//   costCodes      one row per usage line with its three cost codes (EBS08BUFFER)
//   costCodes with perPeriod: the lines of one period ending merged per equipment, category,
//                  subcategory, cost codes, rate and comp type, with the period's end date
// A merged row shows only values that all its lines share, so quantity times rate is its amount
// up to the cents of each line.
//
// Each prints into the caller's started document (landscape, legal) and, when asked, into a
// workbook saved by finishWorkbook(). A missing subcategory or rate row asks "Quit Processing?"
// naming the line's time-card item; No may silence both questions for the window's life
// (`warningsOff`, kept by the window). Engine failures reach the caller as rt::db::Error.

#include "reports/frame/equipmentsheets.h"

#include <array>

namespace rt::reports {

// The equipment sheets' sources and the rate codes and period endings.
struct ClientSources : EquipmentSources {
    rt::db::Recordset RATECODES;   // "CVLRGT.mdb"
    rt::db::Recordset PELIST;      // "MAIN.mdb"
};

struct ClientSelection : EquipmentSelection {
    // The job's cost-code groups: names, types ("C" or "N") and sizes.
    std::array<QString, 3> ccName, ccType;
    std::array<int, 3> ccSize{15, 15, 15};
    // Invoice codes: the single code of one group (formatted as stored) and its description, and
    // the group whose code of a line is its line-item reference.
    int singleGroup = 0;
    QString singleCode, singleDesc;
    int targetGroup = 0;
    // Cost codes: merged per period ending.
    bool perPeriod = false;
};

class ClientBilling {
public:
    // `step` steps the window's progress bar; `yield` lets the window system work and answers
    // false once the user asked to stop; `warningsOff` is the window's switch that silences the
    // missing-rate questions.
    ClientBilling(rt::report::ReportControl& vsp, std::function<void()> step, std::function<bool()> yield,
                  bool& warningsOff);
    ~ClientBilling();

    // Each answers false when the run stopped (the user, a question answered Yes, a work table
    // that could not be emptied); the document is then to be ended as stopped.
    bool invoiceCodes(ClientSources& sources, const ClientSelection& selection);
    bool costCodes(ClientSources& sources, const ClientSelection& selection);

    const QString& title() const;
    // Saves and drops the workbook; a workbook that cannot be written is told in a box.
    bool finishWorkbook();
    QString savedWorkbook() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}   // namespace rt::reports
