#pragma once
// "Equipment Billing Summary Sheets by Costcode Group": the usage lines of a company and job over
// a range of dates whose code of one chosen group (A, B or C) lies in a range of that group's
// codes, priced at client rates (or in-house, bolInHouseRate: the usage summary), one section per
// code with subtotals by equipment number or by date, optionally also written as a workbook. The
// code range is checked as Begin takes the focus; Begin then shows a failed check again under
// "Cannot Continue". One report per window.

#include "reports/frame/coderange.h"

class frmRGTEBS05 : public CodeRangeWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS05(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    bool Report_Validate() override;
    void SaveSettings() override;
    bool RunSheet() override;

private:
    QString reportTitle() const;

    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    rt::ui::Frame* Frame2 = nullptr;
    rt::ui::ControlArray<rt::ui::OptionButton> optRGTEBS0;
    int intSubtotal = 0;
};
