#pragma once
// "Equipment Work Order Activity Report by Equipment Number - with Detail": equipment by equipment
// in equipment-number order, every work order of one company and job that had labor or materials
// dated within a range of dates, one row each with its dates, remark lines and the hours, burdened
// labor, materials and their sum within the range; equipment totals, report totals; portrait.

#include "reports/frame/maintreport.h"

class frmRGTWOR2C : public WorkOrderActivityWindow {
    Q_OBJECT
public:
    explicit frmRGTWOR2C(QWidget* parent = nullptr);

protected:
    bool RunSheet() override;   // PrintEquipmentActivityReport
};
