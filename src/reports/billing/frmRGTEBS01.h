#pragma once
// "Equipment Billing Summary Sheets by Cost Codes - Period Endings": the summary sheet of a
// company and job over a range of period endings by one to three cost-code levels, at client
// rates (standard sheet or raw data dump, strREPORTTYPE "R") or at in-house rates (the usage
// sheet, bolInHouseRate), optionally also written as the workbook "Equipment Billing (Usage)
// Summary Sheet by PE.xlsx" in the user folder. One report per window.

#include "reports/frame/costcodewindow.h"

namespace rt::ui {
class bwCoJobPERange;
}

class frmRGTEBS01 : public CostCodeSummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS01(QWidget* parent = nullptr);

    QString strREPORTTYPE;   // "R": raw data dump; anything else: the standard sheet

protected:
    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void SaveSettings() override;
    void LoadRangeInfo() override { readPEDates(); }
    void FillSelection(rt::reports::Selection& sel) override;
    rt::reports::Variant SheetVariant() const override;
    bool ReadsMethodFlag() const override { return true; }

private:
    rt::ui::bwCoJobPERange* bwCoJobPERange1 = nullptr;

    bool bolRawDataDump = false;
};
