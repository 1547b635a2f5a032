#pragma once
// "Equipment Billing Summary Sheet by CC Group with Target List": for every group-A code of the
// job's target list marked to print and not archived, one section of the usage lines of a range
// of dates whose group-A code is that code and whose group-B or group-C code lies in a chosen
// range, grouped by that code and subtotalled by equipment or by date, at the client hourly rate,
// optionally also written to one workbook. The target list can be edited from here.

#include "reports/frame/coderange.h"

class frmRGTEBS09 : public CodeRangeWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS09(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    bool CheckSelection() override;
    void SaveSettings() override;
    bool RunSheet() override;
    bool ReadsUnitOfMeasure() const override { return true; }
    void Report_AfterResize() override;

private:
    void cmdTarget_Click();

    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    rt::ui::Frame* Frame2 = nullptr;
    rt::ui::ControlArray<rt::ui::OptionButton> optEBS09;
    rt::ui::CommandButton* cmdTarget = nullptr;
    int intSubtotal = 0;
};
