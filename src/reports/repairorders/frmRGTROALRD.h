#pragma once
// "Repair Order Allocation Report - Labor Detail": for the repair orders of one company and job,
// every labor line dated in the range (both ends included, any status) with the account it is
// charged to (its own company, job and cost codes A to C), under its repair order's date, number
// and allocation number; printed portrait grouped by allocation number (a blank row between
// groups, none at the top of a page), optionally also as the workbook
// "Repair Order Allocation Report - Labor Detail - <job>.xlsx". It prices nothing.

#include "reports/repairorders/allocationwindow.h"

class frmRGTROALRD : public AllocationWindow {
    Q_OBJECT
public:
    explicit frmRGTROALRD(QWidget* parent = nullptr);

protected:
    void OpenTables() override {}
    void CloseTables() override {}
    bool CheckSelection() override;
    bool Gather() override;
    void Print() override;
};
