#pragma once
// "Open Equipment Work Orders Report": the work orders of one company and job without a completion
// date, one row each in work-order-number order with equipment, start date, remarks and the hours
// of all its time cards, and the total hours; portrait.

#include "reports/frame/maintreport.h"

class frmRGTWOR4 : public WorkOrderJobWindow {
    Q_OBJECT
public:
    explicit frmRGTWOR4(QWidget* parent = nullptr);

protected:
    bool RunSheet() override;   // PrintOpenWorkOrdersReport
};
