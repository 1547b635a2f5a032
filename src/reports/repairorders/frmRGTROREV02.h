#pragma once
// "Repair Order Revenue Report - All Items": every repair order of a company and job in a date
// range, grouped by type and, within a type, by status (as the index RGTROREV keeps them), with a
// subtotal line after each status group and each type group that printed a line (the type's
// followed by an empty row), and the report total. A group without a line in the range prints
// nothing.

#include "reports/frame/revenuereport.h"

class frmRGTROREV02 : public RevenueReport {
    Q_OBJECT
public:
    frmRGTROREV02();

protected:
    void RunReport() override;
};
