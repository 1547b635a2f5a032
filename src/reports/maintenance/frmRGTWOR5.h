#pragma once
// "Equipment Work Order Activity Report" (the allocation report): the work orders of one company and
// job that had labor or material lines dated within a range of dates, written one a row into the
// user's work table RGTWOALBUF and printed from it by allocation number, with a subtotal per
// allocation number ("(none)" for a blank one) and report totals; landscape. The work table is
// claimed for the run, so a second run of the same user folder is refused while one fills it.

#include "reports/frame/maintreport.h"

class frmRGTWOR5 : public WorkOrderActivityWindow {
    Q_OBJECT
public:
    explicit frmRGTWOR5(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool RunSheet() override;   // FillAllocationBuffer

private:
    bool FillAllocationBuffer();
    void PrintAllocationReport();
};
