#pragma once
// "Internal Cost Report by Cost Codes - Range of Period Endings": what the equipment used on one
// job cost at in-house rates over a range of period endings, every usage line priced at the rate
// in force on its date into the user's work table RGTIJC1BUF and printed landscape by one to three
// cost-code levels with subtotals; optionally also written as the workbook "RGT Internal Cost
// Report by PE.xlsx" in the user folder, which a stopped run leaves absent. One report per window;
// its run takes the work table as the summary sheets do, so only one of them fills it at a time.

#include "reports/frame/costcodewindow.h"

namespace rt::ui {
class bwCoJobPERange;
}

class frmRGTIJC1 : public CostCodeSummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTIJC1(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void SaveSettings() override;
    void LoadRangeInfo() override { readPEDates(); }
    void FillSelection(rt::reports::Selection& sel) override;
    rt::reports::Variant SheetVariant() const override;
    bool RunSheet() override;

private:
    rt::ui::bwCoJobPERange* bwCoJobPERange1 = nullptr;
};
