#pragma once
// "Equipment Billing Summary Sheets by Cost Codes - Date Range": the summary sheet of a company
// and job over a range of dates by one to three cost-code levels, at client rates or at in-house
// rates (bolInHouseRate). Each date is taken to the period ending it belongs to (the date itself
// or one of the 13 days after it), and only the usage lines dated within the range are priced,
// every one at hours times its hourly rate. Always portrait; no workbook. One report per window.

#include "reports/frame/costcodewindow.h"

namespace rt::ui {
class bwCoJobDateRange;
}

class frmRGTEBS02 : public CostCodeSummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS02(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void SaveSettings() override;
    bool CheckRange() override;
    void FillSelection(rt::reports::Selection& sel) override;
    rt::reports::Variant SheetVariant() const override;

private:
    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
};
