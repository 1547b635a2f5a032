#pragma once
// "Eq. Work Order Activity Report w/ Estimates": each work order of one company and job that had
// labor or materials dated within a range of dates, its actual hours, burdened labor and materials
// within the range set against its whole estimates, with the variances and totals; landscape.

#include "reports/frame/maintreport.h"

class frmRGTWOR3 : public WorkOrderActivityWindow {
    Q_OBJECT
public:
    explicit frmRGTWOR3(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool RunSheet() override;   // PrintEstimatesReport
};
