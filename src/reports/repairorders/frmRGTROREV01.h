#pragma once
// "Repair Order Revenue Report with Options": the repair orders of a company and job of one type
// (typed in txtROTYPE, repairtypefield.h) and one target status ("Uninvoiced" at first, chosen
// with the "R/O Status" chooser, its label coloured by status while "Use Colors" is on) in a date
// range, one line each, and the report total; no subtotals. Begin without an accepted type does
// nothing. The type and status controls are disabled once a run starts.

#include "reports/frame/revenuereport.h"

class RepairTypeField;

class frmRGTROREV01 : public RevenueReport {
    Q_OBJECT
public:
    frmRGTROREV01();

    const QString& targetStatus() const { return strTargetStatus; }

protected:
    void LoadSelection() override;
    bool CheckSelection() override;
    void RunStarted() override;
    void RunReport() override;
    void Report_Unload() override;

private:
    void cmdStatus_Click();
    void ShowStatusColor();

    RepairTypeField* type_ = nullptr;
    rt::ui::Label* lblTARGETROSTATUS = nullptr;
    rt::ui::CommandButton* cmdStatus = nullptr;
    QString strTargetStatus = QStringLiteral("Uninvoiced");
    std::int16_t intUSESTATUSCOLORS = 0;
    bool bolTypeLoaded = false;
};
