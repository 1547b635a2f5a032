#pragma once
// "Repair Order Allocation Report": for one company, job and date range, every repair order of
// the job with labor or material lines dated in the range (both ends included, any status), with
// the hours and labor cost of those labor lines and the amount of those material lines, printed
// landscape grouped by allocation number with subtotals and report totals, and optionally written
// as the workbook "Repair Order Allocation Report - <job>.xlsx".
//
// Labor is costed at the fixed rate per hour ("Use Fixed Labor Rate") or at burdened payroll cost
// (TimeItemCosting, its warnings on at the start of each run; the job cost constant falls back
// on the line's own job's TAXCOST). The begin and the end date each need a period ending on them
// or within the 13 days after. F10 switches on, for the window's life, the comparison mode: from
// the next run on, each burdened line writes its parts into the user's CWLRGTDIFF by time card.

#include "reports/repairorders/allocationwindow.h"

#include "equipment/laborburden.h"

namespace rt::ui {
class CheckBox;
class Label;
class TextBox;
}   // namespace rt::ui

class frmRGTROALR : public AllocationWindow {
    Q_OBJECT
public:
    explicit frmRGTROALR(QWidget* parent = nullptr);

    bool comparisonMode() const { return bolDebug; }

protected:
    void OpenTables() override;
    void CloseTables() override;
    void ReadSettings() override;
    void SaveSettings() override;
    bool CheckSelection() override;
    bool Gather() override;
    void Print() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void ckbUseARLABORRATE_Click();
    void costLine(float& hours, double& labor);
    void writeComparison(std::int32_t tcTag);

    rt::ui::CheckBox* ckbUseARLABORRATE = nullptr;
    rt::ui::Label* lblARLABORRATE = nullptr;
    rt::ui::TextBox* txtARLABORRATE = nullptr;

    rt::db::Recordset rsJCLIST, rsPCLIST, rsCCLIST, rsCCRATES, rsCCUNION, rsWCLIST, rsWCRATES, rsTIMECODES;
    rt::db::Recordset rsRGTROMAT, rsROTYPES, rsCUSTOMERS, rsCWLRGTDIFF;
    rt::equipment::TimeItemCosting costing_;

    bool bolUseFixedRate = false;
    float sngFixedRate = 0;
    bool bolDebug = false;      // F10: for the window's life
    bool bolDebugRun = false;   // as it stood when the run began
};
