#pragma once
// "Daily Equipment Usage": for one company, job and period ending, one line per equipment item
// with hours on the job in the period up to the chosen cut-off day, its hours per day and the
// period's sum, with report totals. One report per window.

#include "reports/frame/singleperiodwindow.h"

class frmRGTDEU : public SinglePeriodWindow {
    Q_OBJECT
public:
    explicit frmRGTDEU(QWidget* parent = nullptr);

protected:
    bool RunPeriod() override;
};
