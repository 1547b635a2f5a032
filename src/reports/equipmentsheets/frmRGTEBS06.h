#pragma once
// "Billing Summary Sheets by Equipment No. and Target List of Cost Codes": for every code of the
// job's target list marked to print and not archived, one section of the usage lines of a range
// of period endings whose code of the chosen group is that code and whose three codes are all
// reimbursable, priced at the client hourly rate and listed per piece of equipment. The target
// list can be edited from here (a new target-list window for the chosen group). No workbook.

#include "reports/frame/summarywindow.h"

#include "platform/ui/controls.h"

class frmRGTEBS06 : public SummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS06(QWidget* parent = nullptr);

protected:
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    void SaveSettings() override;
    bool RunSheet() override;
    bool ReadsUnitOfMeasure() const override { return true; }
    void Report_Load() override;
    void Report_AfterResize() override;

private:
    void SetTargetGroup();
    void cmdTarget_Click();

    rt::ui::bwCoJobPERange* bwCoJobPERange1 = nullptr;
    rt::ui::Frame* frmTLCCGROUP = nullptr;
    rt::ui::ControlArray<rt::ui::OptionButton> optRGTTLCCGROUP;
    rt::ui::CommandButton* cmdTarget = nullptr;
    rt::ui::Label* lblNote = nullptr;

    int intTargetGroup = 0;
    QString strTargetGroup = QStringLiteral("A");
};
