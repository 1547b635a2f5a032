#pragma once
// "Equipment Work Order Activity Report - by WO Number": the work orders of one company and job
// that had labor or materials dated within a range of dates, one row each in work-order-number
// order with its equipment, dates, remark lines and the hours, burdened labor, materials and their
// sum within the range; landscape, with report totals.

#include "reports/frame/maintreport.h"

class frmRGTWOR2A : public WorkOrderActivityWindow {
    Q_OBJECT
public:
    explicit frmRGTWOR2A(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool RunSheet() override;   // PrintActivityByWO
};
