#pragma once
// "Equipment Work Order Activity Report - by Equipment Number": for every piece of equipment with
// work orders of one company and job that had labor or materials dated within a range of dates,
// one line with the hours, burdened labor, materials and their sum; portrait, with report totals.

#include "reports/frame/maintreport.h"

class frmRGTWOR2B : public WorkOrderActivityWindow {
    Q_OBJECT
public:
    explicit frmRGTWOR2B(QWidget* parent = nullptr);

protected:
    bool RunSheet() override;   // PrintActivityByEquipment
};
